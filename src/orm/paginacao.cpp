/*
 * Adds searching, ordering and paging to a query by wrapping its statement in an outer select. The
 * field, operator, text, page and order choices are kept as state, and AbrirLista turns that state
 * into a count statement and a page statement that share the same condition and values.
 * Navigation, search, limit and ordering calls change the state and then reopen the list. The free
 * functions do the parsing and arithmetic without touching that state. The unwrapped statement is
 * kept in SqlOriginal, and each opening starts again from it.
 */
#include "orm/paginacao.h"
#include "plataforma/nucleo/contagem.h"

#include "plataforma/dados/consulta.h"
#include "plataforma/nucleo/formatador.h"

#include <QRegularExpression>

namespace mesalto::orm {

using dados::TipoCampo;

namespace {
const QString kTodos = QStringLiteral("Todos");
const QString kEntre = QStringLiteral("Entre");

// Doubling the inner quotes keeps the name a single SQL identifier: a"b becomes _pag."a""b".
QString colunaEmbrulhada(const QString& nome) {
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("_pag.\"") + n + QLatin1Char('"');
}

// Makes the statement a subselect, so conditions can name its output columns, computed ones
// included. Trailing semicolons are removed because they would end the statement inside the
// parentheses. The line break before the closing parenthesis keeps a final "--" comment from
// swallowing it. A condition must start with a space, since it is appended directly to "where".
QString embrulhar(const QString& sql, const QString& condicao) {
    QString s = sql.trimmed();
    while (s.endsWith(QLatin1Char(';')))
        s = s.chopped(1).trimmed();
    QString r = QStringLiteral("select * from (\n") + s + QStringLiteral("\n) as _pag");
    if (!condicao.isEmpty())
        r += QStringLiteral(" where") + condicao;
    return r;
}

// A number for the pager: a non-zero number, or exactly "0" (so "0,0" and
// "0.0" are not numbers and add no condition).
bool numeroPesquisa(const QString& palavra, QVariant& valor) {
    if (palavra == QLatin1String("0")) {
        valor = 0;
        return true;
    }
    bool ok = false;
    // Whole numbers are read as integers first, so long codes do not lose digits in a double.
    const qlonglong n = palavra.toLongLong(&ok);
    if (ok) {
        if (n == 0)
            return false;
        valor = n;
        return true;
    }
    double d = 0;
    if (!TryStrToFloat(palavra, d) || d == 0)
        return false;
    valor = d;
    return true;
}

// The bound value follows the column type: a time for Hora, a date without time for Data, and a
// full timestamp otherwise. Text that does not parse returns false, and the caller then adds no
// condition.
bool dataPesquisa(const QString& palavra, TipoCampo tipo, QVariant& valor) {
    if (tipo == TipoCampo::Hora) {
        for (const char* f : {"HH:mm:ss", "HH:mm", "H:mm"}) {
            const QTime t = QTime::fromString(palavra, QLatin1String(f));
            if (t.isValid()) {
                valor = t;
                return true;
            }
        }
        return false;
    }
    const QDateTime dt = StrToDateTimeDef(palavra);
    if (!dt.isValid())
        return false;
    if (tipo == TipoCampo::Data)
        valor = dt.date();
    else
        valor = dt;
    return true;
}

// Gives the SQL operator, or an empty text that callers read as "no condition". For "Entre" the
// term number picks the bound: the first is >=, the second is <=, and a third or later term gets
// nothing.
QString comparacao(const QString& operador, int termo) {
    if (operador.isEmpty() || operador == QLatin1String("Igual") || operador == QStringLiteral("Contém"))
        return QStringLiteral(" = ");
    if (operador == QLatin1String("Maior"))
        return QStringLiteral(" > ");
    if (operador == QLatin1String("Maior ou Igual"))
        return QStringLiteral(" >= ");
    if (operador == QLatin1String("Menor"))
        return QStringLiteral(" < ");
    if (operador == QLatin1String("Menor ou Igual"))
        return QStringLiteral(" <= ");
    if (operador == kEntre)
        return termo == 1 ? QStringLiteral(" >= ") : termo == 2 ? QStringLiteral(" <= ") : QString();
    return {};
}

QString escaparLike(QString v) {
    // The backslash is escaped first; done later, it would double the backslashes just added for %
    // and _. A search for 50% becomes 50\% and matches a literal percent sign.
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return v;
}
} // namespace

GrupoPaginacao grupoPaginacao(TipoCampo t) {
    switch (t) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
        return GrupoPaginacao::Texto;
    case TipoCampo::Inteiro16:
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro64:
    case TipoCampo::Flutuante:
    case TipoCampo::Moeda:
        return GrupoPaginacao::Numero;
    case TipoCampo::Data:
    case TipoCampo::Hora:
    case TipoCampo::DataHora:
        return GrupoPaginacao::Data;
    case TipoCampo::Booleano:
        return GrupoPaginacao::Logico;
    case TipoCampo::Bytes:
        break;
    }
    return GrupoPaginacao::Outro;
}

// The order matters: EscolherCampo preselects the first entry, so text starts with "Contém" and
// numbers and dates with "Igual". Logical and other columns have no operators.
QStringList operadoresPaginacao(TipoCampo t) {
    switch (grupoPaginacao(t)) {
    case GrupoPaginacao::Texto:
        return {QStringLiteral("Contém"), QStringLiteral("Igual")};
    case GrupoPaginacao::Numero:
    case GrupoPaginacao::Data:
        return {QStringLiteral("Igual"), QStringLiteral("Maior"), QStringLiteral("Maior ou Igual"),
                QStringLiteral("Menor"), QStringLiteral("Menor ou Igual"), kEntre};
    default:
        return {};
    }
}

// Empty, non-numeric, zero or negative text falls back to the given default, and to 25 when that
// is not positive either.
int itensPorPagina(const QString& textoLimit, int padrao) {
    bool ok = false;
    const int n = textoLimit.trimmed().toInt(&ok);
    if (ok && n > 0)
        return n;
    return padrao > 0 ? padrao : 25;
}

FigurasPagina figurasPagina(int total, int pagina, int itens) {
    FigurasPagina f;
    if (itens <= 0)
        itens = 25;
    f.totalRegistros = std::max(total, 0);
    f.paginaAtual = std::max(pagina, 1);
    // Division rounded up: 53 records at 25 per page give (53 + 24) / 25 = 3 pages. Page 3 then
    // shows records 51 to 53.
    f.paginaTotal = (f.totalRegistros + itens - 1) / itens;
    if (f.totalRegistros == 0) {
        f.registroInicial = 0;
        f.registroFinal = 0;
    } else {
        f.registroInicial = f.paginaAtual < 2 ? 1 : (f.paginaAtual - 1) * itens + 1;
        f.registroFinal = f.paginaAtual >= f.paginaTotal ? f.totalRegistros : f.registroInicial + itens - 1;
        // A page past the end would start after the last record, so both ends are set to the
        // total: page 5 of those 53 records shows 53 to 53. paginaAtual itself stays at 5.
        if (f.registroInicial > f.totalRegistros)
            f.registroInicial = f.registroFinal = f.totalRegistros;
    }
    f.textoRegistros = QStringLiteral("Mostrando de %1 até %2 de %3")
                           .arg(f.registroInicial)
                           .arg(f.registroFinal)
                           .arg(FormatarContagem(f.totalRegistros, QStringLiteral("registro"), QStringLiteral("registros")));
    f.textoPagina = QStringLiteral("Pagina %1 / %2").arg(f.paginaAtual).arg(f.paginaTotal);
    return f;
}

// Slides a window of five page numbers that keeps the current page in the middle when it can. Page
// 5 of 10 gives 3 to 7, page 2 gives 1 to 5, and page 9 gives 6 to 10. With fewer than five pages,
// numbers outside the real range can appear: page 1 of 3 gives -1 to 3.
std::array<int, 5> paginasDosBotoes(int atual, int total) {
    std::array<int, 5> r{};
    for (int i = 1; i <= 5; ++i) {
        int tag;
        if (total - 3 < atual)
            tag = i + total - 5;
        else if (atual < 4)
            tag = i;
        else
            tag = i + atual - 3;
        r[size_t(i - 1)] = tag;
    }
    return r;
}

// Splits at spaces and asterisks, except between bars, where both are kept: "maria |rua nova|
// casa*azul" gives maria, rua nova, casa and azul. Empty pieces are dropped, and a bar left open
// runs to the end of the text.
QStringList palavrasPesquisa(const QString& texto) {
    QStringList r;
    QString atual;
    bool entreBarras = false;
    const QString t = texto.trimmed();
    auto fechar = [&] {
        if (!atual.isEmpty())
            r << atual;
        atual.clear();
    };
    for (QChar c : t) {
        if (c == QLatin1Char('|')) {
            fechar();
            entreBarras = !entreBarras;
        } else if (!entreBarras && (c == QLatin1Char('*') || c.isSpace())) {
            fechar();
        } else {
            atual += c;
        }
    }
    fechar();
    return r;
}

QString semSetasOrdenacao(QString rotulo) {
    rotulo.remove(QStringLiteral(" ↓"));
    rotulo.remove(QStringLiteral(" ↑"));
    return rotulo;
}

CondicaoPesquisa condicaoPesquisa(const std::vector<CampoPaginacao>& campos, const QString& campoPesquisar,
                                  const QString& operador, const QString& texto) {
    CondicaoPesquisa r;
    if (texto.trimmed().isEmpty())
        return r;
    const bool todos = campoPesquisar == kTodos;
    const bool entre = operador == kEntre;
    // Counts the number and date conditions made so far, across words, so that "Entre" knows which
    // bound comes next. It grows only when a condition is really added: a word that does not parse
    // uses up no bound.
    int termo = 1;
    int nPar = 0;
    auto parametro = [&](const QVariant& v) {
        // Each value gets its own numbered name, starting at mesalto_pq0. AbrirLista merges these
        // with the query's own parameters, where an equal name would overwrite the other value.
        const QString nome = QStringLiteral("mesalto_pq%1").arg(nPar++);
        r.valores.definir(nome, v);
        return QStringLiteral(":") + nome;
    };
    QStringList grupos;   // one per word (joined with " and ")
    QStringList todasEntre; // "Entre": every condition joined with " and "
    for (const QString& palavra : palavrasPesquisa(texto)) {
        QStringList conds;
        for (const CampoPaginacao& c : campos) {
            if (!todos && semSetasOrdenacao(c.rotulo) != campoPesquisar)
                continue;
            const QString col = colunaEmbrulhada(c.nome);
            QString cond;
            switch (grupoPaginacao(c.tipo)) {
            case GrupoPaginacao::Texto:
                // The cast to text lets the comparison work on column types that have no direct
                // match with a text parameter. Operators other than these two add nothing for text
                // columns.
                if (operador == QLatin1String("Igual"))
                    cond = col + QStringLiteral("::text = ") + parametro(palavra);
                else if (operador.isEmpty() || operador == QStringLiteral("Contém"))
                    cond = col + QStringLiteral("::text ilike ") +
                           parametro(QStringLiteral("%") + escaparLike(palavra) + QStringLiteral("%"));
                break;
            case GrupoPaginacao::Numero: {
                QVariant v;
                const QString op = comparacao(operador, termo);
                if (numeroPesquisa(palavra, v) && !op.isEmpty()) {
                    cond = col + op + parametro(v);
                    ++termo;
                }
                break;
            }
            case GrupoPaginacao::Data: {
                QVariant v;
                const QString op = comparacao(operador, termo);
                if (dataPesquisa(palavra, c.tipo, v) && !op.isEmpty()) {
                    cond = col + op + parametro(v);
                    ++termo;
                }
                break;
            }
            case GrupoPaginacao::Logico: {
                // The operator is ignored for logical columns; the word alone decides, and other
                // words add no condition.
                const QString u = palavra.toUpper();
                if (u == QLatin1String("SIM") || u == QLatin1String("TRUE"))
                    cond = col + QStringLiteral(" is true");
                else if (u == QStringLiteral("NÃO") || u == QLatin1String("NAO") || u == QLatin1String("FALSE"))
                    cond = col + QStringLiteral(" is false");
                break;
            }
            case GrupoPaginacao::Outro:
                break;
            }
            if (!cond.isEmpty())
                conds << QLatin1Char(' ') + cond + QLatin1Char(' ');
        }
        // A word that no chosen column can use is skipped and does not empty the result: "abc 10"
        // on a number column filters by 10 alone.
        if (conds.isEmpty())
            continue;
        // Words normally narrow and columns widen: with two columns, "ana rio" becomes ( c1 or c2
        // ) and ( c1 or c2 ). "Entre" needs both bounds to hold, so "10 20" becomes col >= 10 and
        // col <= 20.
        if (entre)
            todasEntre << conds;
        else
            grupos << QStringLiteral("( ") + conds.join(QStringLiteral(" or ")) + QStringLiteral(" )");
    }
    const QString res = entre ? todasEntre.join(QStringLiteral(" and ")) : grupos.join(QStringLiteral(" and "));
    if (!res.trimmed().isEmpty())
        r.sql = QLatin1Char(' ') + res;
    else
        r.valores.limpar();
    return r;
}

TPaginacao::TPaginacao(QObject* pai) : QObject(pai) {}

void TPaginacao::lerCampos() {
    // Without fields the earlier list is kept, so a query that is not described yet does not wipe
    // the known columns.
    if (!m_query || m_query->FieldCount() == 0)
        return;
    m_campos.clear();
    for (int i = 0; i < m_query->FieldCount(); ++i) {
        const dados::Campo& c = m_query->Field(i);
        if (!c.Visible())
            continue;
        m_campos.push_back({c.FieldName(), c.DisplayLabel(), c.Origin().isEmpty() ? c.FieldName() : c.Origin(),
                            c.DataType()});
    }
}

// The pointer refers into m_campos and is valid only until lerCampos refills it. With repeated
// labels the first column wins.
const CampoPaginacao* TPaginacao::campoPorRotulo(const QString& rotulo) const {
    for (const CampoPaginacao& c : m_campos)
        if (semSetasOrdenacao(c.rotulo) == rotulo)
            return &c;
    return nullptr;
}

const CampoPaginacao* TPaginacao::campoPorOrigem(const QString& origem) const {
    for (const CampoPaginacao& c : m_campos)
        if (c.origem.compare(origem, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList TPaginacao::ItensCampoPesquisa() const {
    QStringList r{kTodos};
    for (const CampoPaginacao& c : m_campos)
        r << semSetasOrdenacao(c.rotulo);
    return r;
}

// Changing the field resets the text and operator, which may not suit the new column type. A label
// that matches no column leaves the operator list empty, and the search then adds no condition.
void TPaginacao::EscolherCampo(const QString& rotulo) {
    TextoPesquisar.clear();
    FundoEdtPesquisa = QStringLiteral("  ");
    m_operadores.clear();
    OperadorPesquisa.clear();
    CampoPesquisar = rotulo.isEmpty() ? kTodos : rotulo;
    if (CampoPesquisar != kTodos) {
        if (const CampoPaginacao* c = campoPorRotulo(CampoPesquisar))
            m_operadores = operadoresPaginacao(c->tipo);
        if (!m_operadores.isEmpty())
            OperadorPesquisa = m_operadores.first();
    }
}

void TPaginacao::EscolherOperador(const QString& operador) {
    TextoPesquisar.clear();
    // An operator that the field does not offer is stored as empty, which the condition builder
    // treats as "Contém" for text and as equality for numbers and dates.
    OperadorPesquisa = m_operadores.contains(operador) ? operador : QString();
    FundoEdtPesquisa = OperadorPesquisa == kEntre
                           ? QStringLiteral("De: %1 Até: %1").arg(CampoPesquisar)
                           : QStringLiteral("  ");
}

// Each default is cleared once handled, so reopening the list does not undo what the user chose
// later. The field must come before the operator, because EscolherCampo rebuilds the operator list
// and clears the operator.
void TPaginacao::aplicarPadroes() {
    if (!CampoPesquisaPadrao.trimmed().isEmpty()) {
        const QString p = CampoPesquisaPadrao.trimmed();
        EscolherCampo(ItensCampoPesquisa().contains(p) ? p : kTodos);
        CampoPesquisaPadrao.clear();
    }
    if (!OperadorPadrao.trimmed().isEmpty()) {
        if (!m_operadores.isEmpty()) {
            const QString p = OperadorPadrao.trimmed();
            EscolherOperador(m_operadores.contains(p) ? p : m_operadores.first());
        }
        OperadorPadrao.clear();
    }
    if (!OrdenacaoPadrao.trimmed().isEmpty()) {
        CampoOrdenacao = OrdenacaoPadrao;
        QString o = OrdenacaoPadrao;
        o.remove(QRegularExpression(QStringLiteral(" (ASC|DESC)"), QRegularExpression::CaseInsensitiveOption));
        // The label is found only for an ordering by one column; "a ASC, b DESC" reduces to "a,
        // b", matches no origin, and leaves the label as it was.
        if (const CampoPaginacao* c = campoPorOrigem(o.trimmed()))
            TextoCampoOrdenado = c->rotulo;
        OrdenacaoPadrao.clear();
    }
}

// Reopens the list from the current state, in a fixed order: columns and defaults, ordering,
// original statement and its parameters, search condition, count, page. Without a query it does
// nothing.
void TPaginacao::AbrirLista() {
    if (!m_query)
        return;
    if (PaginaAtual <= 0)
        PaginaAtual = 1;
    lerCampos();
    aplicarPadroes();
    if (CampoOrdenacao.trimmed().isEmpty() && !m_campos.empty()) {
        CampoOrdenacao = m_campos.front().origem;
        TextoCampoOrdenado = m_campos.front().rotulo;
    }

    // Ordering: only columns of the result, only ASC or DESC; several
    // origins separated by "," (a saved ordering) keep their order.
    static const QRegularExpression reDirecao(QStringLiteral("\\s+(ASC|DESC)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList termos;
    for (const QString& parte : CampoOrdenacao.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString origem = parte.trimmed();
        QString direcao = QStringLiteral("ASC");
        const auto m = reDirecao.match(origem);
        if (m.hasMatch()) {
            direcao = m.captured(1).toUpper() == QLatin1String("DESC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
            origem = origem.left(m.capturedStart()).trimmed();
        }
        // Column names cannot be bound as parameters, so the text is only used to look up a known
        // column, whose quoted name goes into the SQL. With a column nome known and xyz unknown,
        // "nome desc, xyz" yields just _pag."nome" DESC.
        if (const CampoPaginacao* c = campoPorOrigem(origem))
            termos << colunaEmbrulhada(c->nome) + QLatin1Char(' ') + direcao;
    }
    // Position 1 sorts by the first output column, for an opening where no fields are known yet.
    QString ordem = QStringLiteral("1");
    if (!termos.isEmpty())
        ordem = termos.join(QStringLiteral(", "));
    else if (!m_campos.empty())
        ordem = colunaEmbrulhada(m_campos.front().nome) + QStringLiteral(" ASC");

    // Captured only while empty. After an opening the query holds the wrapped page statement, and
    // taking that as the original would nest one wrapper in another.
    if (SqlOriginal.trimmed().isEmpty())
        SqlOriginal = m_query->SQL();
    // Parameter values the screen set survive the rewrite (same names).
    m_query->SetSQL(SqlOriginal);
    // Runs after the original statement is back and before the values are collected below, so what
    // it sets reaches both the count and the page.
    if (PreencherParametros)
        PreencherParametros();
    bd::Parametros valores;
    for (const QString& n : m_query->ParamNames())
        valores.definir(n, m_query->ParamValue(n));

    const CondicaoPesquisa cond = condicaoPesquisa(m_campos, CampoPesquisar, OperadorPesquisa, TextoPesquisar);
    const QString base = embrulhar(SqlOriginal, cond.sql);
    for (const auto& [n, v] : cond.valores.itens())
        valores.definir(n, v);

    const int itens = ItensPorPagina();
    // Counts over the same filtered base with the same values, but without limit or order, so the
    // total covers the whole search and not one page.
    m_sqlContagem = QStringLiteral("select count(*) as totalregistros from ( ") + base + QStringLiteral(" ) as q1");
    const bd::Resultado rc = m_query->conexao().executar(m_sqlContagem, valores);
    const int total = rc.linhas() > 0 ? rc.valor(0, 0).toInt() : 0;

    // The offset skips the earlier pages: page 3 at 25 items skips 50 rows.
    m_sqlLista = base + QStringLiteral("\norder by ") + ordem +
                 QStringLiteral("\nlimit :mesalto_itens offset (:mesalto_pagina - 1) * :mesalto_itens");
    m_query->SetSQL(m_sqlLista);
    // Values are set only after SetSQL, because the parameters belong to the new statement, which
    // now includes the search and paging names.
    for (const auto& [n, v] : valores.itens())
        m_query->ParamByName(n, v);
    m_query->ParamByName(QStringLiteral("mesalto_itens"), itens);
    m_query->ParamByName(QStringLiteral("mesalto_pagina"), PaginaAtual);
    m_query->Open();

    // Read again because the open result now describes its fields, which may have been unknown at
    // the start.
    lerCampos();
    if (CampoOrdenacao.trimmed().isEmpty() && !m_campos.empty()) {
        // first opening: the fields are known only now ("order by 1" was sent)
        CampoOrdenacao = m_campos.front().origem;
        TextoCampoOrdenado = m_campos.front().rotulo;
    }
    m_figuras = figurasPagina(total, PaginaAtual, itens);
    // The callback runs before the signal, when rows and figures are both ready, so listeners of
    // Aberta see its effects.
    if (DepoisAbrirLista)
        DepoisAbrirLista();
    emit Aberta();
}

void TPaginacao::AdicionaPesquisa(const QString& texto) {
    TextoPesquisar = texto;
    // A new search can have fewer pages than the old one, so it starts again at the first.
    PaginaAtual = 1;
    AbrirLista();
}

// Only the lower end is limited here. A page past the last one opens an empty list, and callers
// that need an upper limit apply it themselves.
void TPaginacao::IrPara(int pagina) {
    PaginaAtual = std::max(1, pagina);
    AbrirLista();
}

void TPaginacao::Ir_Primeira() { IrPara(1); }
void TPaginacao::Ir_Anterior() { IrPara(PaginaAtual - 1); }
// The inner max covers an empty list: with 0 pages the target stays at 1.
void TPaginacao::Ir_Proxima() { IrPara(std::min(PaginaAtual + 1, std::max(PaginaTotal(), 1))); }
void TPaginacao::Ir_Ultima() { IrPara(PaginaTotal()); }

void TPaginacao::MudarLimite(const QString& textoLimit) {
    TextoLimit = textoLimit;
    PaginaAtual = 1;
    AbrirLista();
}

// An origin that matches no column does not fail; AbrirLista then orders by the first column,
// ascending.
void TPaginacao::Ordenar(const QString& origem, bool descendente, const QString& rotulo) {
    CampoOrdenacao = origem + (descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    TextoCampoOrdenado = rotulo;
    PaginaAtual = 1;
    AbrirLista();
}

// Puts the unwrapped statement back without running it. Before SqlOriginal has been filled, there
// is nothing to restore.
void TPaginacao::RestoreSqlQuery() {
    if (m_query && !SqlOriginal.isEmpty())
        m_query->SetSQL(SqlOriginal);
}

} // namespace mesalto::orm
