/*
 * Fills the wizard's catalogue from the database, and separately reads a group's items, a
 * product's notes and product photos. CarregarCatalogo looks up the product first, because its
 * codes drive the queries that follow, and the flavours depend on the sizes just read. Items of
 * the additional groups are not part of that load; CarregarItensDoGrupo brings them in group by
 * group. Nothing is kept here between calls: results live in the caller's structures, the returned
 * list or the photo callback.
 */
#include "montado/wizard_montado_dados.h"

#include "domain/controllers/catalogo.h"
#include "integracao/produto_montado_sql.h"
#include "plataforma/dados/consulta.h"

#include <QBuffer>
#include <memory>

namespace mesalto::montado {

namespace sql = integracao::produto_montado_sql;

namespace {

// The query comes back with its text set but not opened, so parameters are bound before Open. It
// refers to the connection, which must outlive it.
std::unique_ptr<dados::Consulta> CriarConsulta(bd::Conexao& c, const QString& texto) {
    auto q = std::make_unique<dados::Consulta>(c);
    q->SetSQL(texto);
    return q;
}

// A null column reads as 0, so callers cannot tell it from a stored 0.
int inteiro(const dados::Consulta& q, const char* campo) {
    const auto& f = q.FieldByName(QLatin1String(campo));
    return f.IsNull() ? 0 : int(f.AsInteger());
}

QString texto(const dados::Consulta& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsString(); }

Currency moeda(const dados::Consulta& q, const char* campo) {
    return q.FieldByName(QLatin1String(campo)).AsCurrency();
}

// Each size is a product row of its own, with its own code and price, found through the code of
// the product being assembled.
void carregarTamanhos(bd::Conexao& c, TWizardCatalogo& cat) {
    auto q = CriarConsulta(c, sql::SQLProdutoComTamanho());
    q->ParamByName(QStringLiteral("cf"), cat.CodProduto);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        TWizardTamanho t;
        t.CodProduto = inteiro(*q, "codproduto");
        t.Descricao = texto(*q, "descricao");
        t.Preco = moeda(*q, "preco");
        t.CodTamanho = inteiro(*q, "codtamanho");
        t.NomeTamanho = texto(*q, "nome_tamanho");
        t.MaxSabores = inteiro(*q, "max_sabores");
        t.ModoPrecoMeioMeio = texto(*q, "modo_preco_meio_meio");
        cat.Tamanhos.append(t);
    }
}

void carregarSabores(bd::Conexao& c, TWizardCatalogo& cat) {
    // Flavours are worth a query only when some size takes more than one: limits of 1, 1 and 2
    // load them, while 1 and 1, or no sizes at all, leave the list empty. The sizes must therefore
    // be loaded before.
    bool algumMeioMeio = false;
    for (const auto& t : cat.Tamanhos)
        algumMeioMeio = algumMeioMeio || t.MaxSabores > 1;
    if (!algumMeioMeio)
        return;
    auto q = CriarConsulta(c, sql::SQLProdutosDoGrupo());
    // The query is given only the group, not a size, so each flavour keeps its codtamanho to be
    // matched later.
    q->ParamByName(QStringLiteral("cg"), cat.CodGrupo);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        cat.Sabores.append(
            {inteiro(*q, "codproduto"), texto(*q, "descricao"), moeda(*q, "preco"), inteiro(*q, "codtamanho")});
}

// Reads the groups' rules but not their items; CodProdutoGrupoAdicionais is the key
// CarregarItensDoGrupo later uses to fetch those.
void carregarGrupos(bd::Conexao& c, TWizardCatalogo& cat) {
    auto q = CriarConsulta(c, sql::SQLGruposAdicionaisDoProduto());
    q->ParamByName(QStringLiteral("codproduto"), cat.CodProduto);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        TWizardGrupo g;
        g.CodProdutoGrupoAdicionais = inteiro(*q, "codprodutogrupoadicionais");
        g.NomeGrupo = texto(*q, "nomegrupo");
        g.Obs = texto(*q, "obs");
        g.Tipo = texto(*q, "tipo");
        g.QuantidadeMinima = inteiro(*q, "quantidademinima");
        g.QuantidadeMaxima = inteiro(*q, "quantidademaxima");
        g.Obrigatorio = q->FieldByName(QStringLiteral("obrigatorio")).AsBoolean();
        // A null size arrives as 0.
        g.CodTamanhoAplicavel = inteiro(*q, "codtamanho_aplicavel");
        g.ModoSelecao = ModoSelecaoDeTexto(texto(*q, "modo_selecao"));
        g.Comportamento = ComportamentoPrecoDeTexto(texto(*q, "comportamento_preco"));
        cat.Grupos.append(g);
    }
}

void carregarOpcoes(bd::Conexao& c, TWizardCatalogo& cat) {
    // Both are needed: a positive number of options and a group to take them from.
    if (cat.QtdOpcoes <= 0 || cat.CodGrupoOpcoes <= 0)
        return;
    auto g = CriarConsulta(c, sql::SQLGrupoOpcoes());
    g->ParamByName(QStringLiteral("codgrupoopcoes"), cat.CodGrupoOpcoes);
    g->Open();
    // A group that is missing, or whose flag is off, leaves both the options and the title as they
    // were.
    if (g->Eof() || !g->FieldByName(QStringLiteral("exibirassistente")).AsBoolean())
        return;
    QString titulo = texto(*g, "observacao").trimmed();
    // The title is the first non-blank of observacao and descricao: "  " and "Molhos" give
    // "Molhos". With both blank, the catalogue keeps its initial title.
    if (titulo.isEmpty())
        titulo = texto(*g, "descricao").trimmed();
    if (!titulo.isEmpty())
        cat.TituloOpcoes = titulo;
    auto q = CriarConsulta(c, sql::SQLItensDoGrupoOpcoes());
    q->ParamByName(QStringLiteral("codgrupoopcoes"), cat.CodGrupoOpcoes);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        cat.Opcoes.append({inteiro(*q, "codopcoesitens"), inteiro(*q, "codgrupoopcoes"), texto(*q, "descricao")});
}

} // namespace

// False means the product was not found; a product without sizes, groups or options still gives
// true. Errors from the queries are not caught here and reach the caller, with the catalogue
// possibly half filled.
bool TWizardMontadoDados::CarregarCatalogo(bd::Conexao& Conexao, int CodProduto, int EmpresaId, bool,
                                           TWizardCatalogo& Catalogo) {
    // The loaders append to the lists, so a reused catalogue must be emptied first or the previous
    // product's rows would stay. It also leaves an empty catalogue when the product is not found.
    Catalogo = TWizardCatalogo();
    {
        auto p = domain::TController_Produto(Conexao).Buscar(CodProduto, EmpresaId);
        if (!p || p->Codproduto <= 0)
            return false;
        Catalogo.CodProduto = p->Codproduto;
        Catalogo.Descricao = p->Descricao;
        Catalogo.Preco = Currency::deDouble(p->Preco);
        Catalogo.CodGrupo = p->Codgrupo;
        Catalogo.EhFachada = p->Eh_fachada;
        Catalogo.OferecerObs = p->OferecerObs;
        Catalogo.QtdOpcoes = p->QtdOpcoes;
        Catalogo.CodGrupoOpcoes = p->CodGrupoOpcoes;
    }
    // Other products skip both queries and keep empty size and flavour lists. The order matters:
    // carregarSabores reads the sizes' limits.
    if (Catalogo.EhFachada) {
        carregarTamanhos(Conexao, Catalogo);
        carregarSabores(Conexao, Catalogo);
    }
    carregarGrupos(Conexao, Catalogo);
    carregarOpcoes(Conexao, Catalogo);
    return true;
}

void TWizardMontadoDados::CarregarItensDoGrupo(bd::Conexao& Conexao, int, bool, TWizardGrupo& Grupo) {
    // A group is read once; later calls return without a query, so database changes made meanwhile
    // are not seen through this structure.
    if (Grupo.ItensCarregados)
        return;
    auto q = CriarConsulta(Conexao, sql::SQLItensDoGrupoAdicional());
    q->ParamByName(QStringLiteral("codprodutogrupoadicionais"), Grupo.CodProdutoGrupoAdicionais);
    q->Open();
    // Filled apart from the group, so a query that throws halfway leaves the group untouched and
    // the next call tries again.
    QVector<TWizardItemAdicional> itens;
    for (q->First(); !q->Eof(); q->Next())
        itens.append({inteiro(*q, "codproduto"), texto(*q, "nome"), moeda(*q, "preco")});
    Grupo.Itens = itens;
    // Set for an empty result too, so a group without items is not queried again.
    Grupo.ItensCarregados = true;
}

QStringList TWizardMontadoDados::CarregarObservacoes(bd::Conexao* Conexao, int CodProduto) {
    QStringList r;
    // A null connection or a code of 0 or less gives an empty list, not an error.
    if (!Conexao || CodProduto <= 0)
        return r;
    // The coalesce turns a null note into an empty one, so a single test drops both. The cast cuts
    // notes longer than 120 characters instead of failing.
    auto q = CriarConsulta(*Conexao,
                           QStringLiteral("select cast(trim(o.observacao) as varchar(120)) as observacao "
                                          "from observacoes o where o.codproduto = :codproduto "
                                          "and coalesce(trim(o.observacao), '') <> '' order by o.codobservacao"));
    q->ParamByName(QStringLiteral("codproduto"), CodProduto);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        // SQL's trim removes only spaces; this one also takes tabs and line breaks, so a note made
        // of a lone line break is dropped here.
        const QString o = texto(*q, "observacao").trimmed();
        if (!o.isEmpty())
            r.append(o);
    }
    return r;
}

// True means the batch ran, even if no photo was found. Any exception, the callback's included,
// ends it with false, and photos already handed over are not taken back.
bool TWizardMontadoDados::CarregarFotos(bd::Conexao* Conexao, const QString& Codigos, qint64 Teto,
                                        const TratarFoto& Callback) {
    if (!Conexao || Codigos.trimmed().isEmpty() || !Callback)
        return false;
    try {
        // Only whole numbers reach the integer array, so one odd key cannot
        // fail the batch.
        QStringList codigos;
        // "12, x,,30" leaves 12 and 30; a number too large for an int is dropped as well.
        for (const auto& parte : Codigos.split(QLatin1Char(','))) {
            bool ok = false;
            const int cod = parte.trimmed().toInt(&ok);
            if (ok)
                codigos.append(QString::number(cod));
        }
        // With no usable code there is nothing to fetch, which counts as success; the callback is
        // not called.
        if (codigos.isEmpty())
            return true;
        // The size test runs in the database, so photos above Teto are not transferred. Empty
        // photos fail the lower bound, and null ones fail the comparison.
        auto q = CriarConsulta(*Conexao, QStringLiteral("select codproduto, fotonobanco from produto "
                                                        "where codproduto = any(cast(:cods as int[])) "
                                                        "and octet_length(fotonobanco) between 1 and :teto"));
        // The codes travel as one PostgreSQL array literal, such as {12,30}, so the same statement
        // serves any number of them.
        q->ParamByName(QStringLiteral("cods"), QStringLiteral("{%1}").arg(codigos.join(QLatin1Char(','))));
        q->ParamByName(QStringLiteral("teto"), Teto);
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            QByteArray bytes = q->FieldByName(QStringLiteral("fotonobanco")).Value().toByteArray();
            // The buffer reads from bytes without copying, and both end with this turn of the
            // loop: the callback must read or copy the photo before returning. The query sets no
            // order, so photos are matched by the code passed along.
            QBuffer fluxo(&bytes);
            fluxo.open(QIODevice::ReadOnly);
            Callback(texto(*q, "codproduto"), fluxo);
        }
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace mesalto::montado
