/*
 * Lays out and assembles two kinds of tabular report on a common page template: user-defined
 * reports read from the database, and prints of a grid's dataset. ModeloPagina supplies the JSON
 * page, DisporColunas decides type size, column places and number of lines, prepararBandas sizes
 * the bands to match, and MontarRelatorio or MontarGrade then adds one caption and one value
 * object per column. Datasets are registered last, by pointer, under the names the expressions
 * use. Layout works in millimetres, while stored widths arrive in units of 1/96 inch. Bad
 * definitions of user reports are raised as ErroRelatorioUsuario.
 */
#include "relatorio_usuario/impressao.h"

#include "plataforma/bd/resultado.h"
#include "plataforma/dados/campo.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/relatorio/expressao.h"

#include <QRegularExpression>

#include <algorithm>

namespace mesalto::relatorio_usuario {

namespace {

// About 3.78 units per millimetre.
constexpr double UnidadesPorMm = 96.0 / 25.4;
// This and Mestre must equal the "conjunto" and "nome" of the master band in ModeloPagina, because
// value and total expressions are built from them.
const QString Conjunto = QStringLiteral("DSImprimeRelatorio");
const QString Mestre = QStringLiteral("MasterData1");

bool numerico(const QString& tipo) {
    return tipo == u"TIntegerField" || tipo == u"TFloatField" || tipo == u"TSmallintField"
           || tipo == u"TLargeintField" || tipo == u"TCurrencyField";
}
// A user's text printed as it is: "[" would start an expression.
QString literal(QString t) { return t.replace(u'[', QStringLiteral("[[")); }

bool data(const QString& tipo) { return tipo == u"TDateField" || tipo == u"TDateTimeField"; }

// Common base for captions, values and totals. x and width come from the column's place, y and
// height are in mm, and esticar is off so that a row keeps the height the bands were sized for.
relatorio::ObjetoRelatorio memo(const QString& nome, const LugarColuna& lugar, double y, double alturaMm,
                                const QString& texto, double tamanho) {
    relatorio::ObjetoRelatorio o;
    o.nome = nome;
    o.x = lugar.x;
    o.y = y;
    o.largura = lugar.largura;
    o.altura = alturaMm;
    o.texto = texto;
    o.esticar = false;
    o.quebra = true;
    o.fonte.tamanho = tamanho;
    return o;
}

// A row's height (mm) for a type size, as AlturaLinhaRelatorio gives it.
double alturaLinhaMm(double tamanho) { return UnidadesEmMm(tamanho * 17.00787402 / 10); }

// The columns laid on lines of the band at a scale (each `larguras` mm at
// scale 1, 2 units in and between): how many lines they take.
int colocarColunas(const std::vector<double>& larguras, double banda, double escala,
                   std::vector<LugarColuna>* lugares) {
    // The gap shrinks with the scale like the columns, so the whole row scales evenly.
    const double folga = UnidadesEmMm(2) * escala;
    int linha = 0;
    double x = folga;
    for (const double l : larguras) {
        const double w = l * escala;
        if (x > folga + 1e-9 && x + w > banda + 1e-9) {
            ++linha;
            x = folga;
        }
        // An over-wide column is clipped to the space left in the band and never gets a negative
        // width. The trial runs pass a null list and only count lines.
        if (lugares) lugares->push_back({x, std::max(0.0, std::min(w, banda - x)), linha});
        x += w + folga;
    }
    return linha + 1;
}

} // namespace

// The result is in 1/96 inch units: size 10 gives 17.00787402, which is 4.5 mm, and size 8 gives
// about 13.6, or 3.6 mm.
double AlturaLinhaRelatorio(int tamanho) {
    return tamanho == 10 ? 17.00787402 : tamanho * 17.00787402 / 10;
}

double UnidadesEmMm(double unidades) { return unidades / UnidadesPorMm; }

// The floor is 70 percent of the size but not under 6, and never larger than the size itself: 10
// gives 7, 8 gives 6 (not 5.6), and 5 stays 5.
double TamanhoMinimoColunas(double tamanho) { return std::min(tamanho, std::max(6.0, 0.7 * tamanho)); }

// Prefers one line at full size, then one line with smaller type, and only then several lines. The
// shrink factor applies to widths, gaps and type alike, so text keeps its proportion to its
// column.
DisposicaoColunas DisporColunas(const std::vector<double>& largurasUnidades, double banda, double tamanho) {
    DisposicaoColunas d;
    d.tamanho = tamanho;
    // No places are returned here, so callers may index colunas only while looping over the same
    // columns they passed in.
    if (largurasUnidades.empty() || tamanho <= 0) return d;
    std::vector<double> larguras;
    double total = UnidadesEmMm(2);
    for (const double u : largurasUnidades) {
        // A negative stored width counts as zero.
        larguras.push_back(UnidadesEmMm(std::max(0.0, u)));
        total += larguras.back() + UnidadesEmMm(2);
    }
    // Removes the gap after the last column: what remains is one gap in front of each column, the
    // extent colocarColunas gives a single line at scale 1.
    total -= UnidadesEmMm(2);
    double escala = 1;
    if (total > banda + 1e-9) {
        const double piso = TamanhoMinimoColunas(tamanho) / tamanho;
        // For size 10 and a band of 200 mm, a total of 250 gives scale 0.8 and type 8 on one line.
        // A total of 400 would need 0.5, so the floor of 0.7 holds and the columns, still 280 mm
        // wide, must break. The tiny reduction keeps rounding from pushing the last column over
        // the edge.
        escala = std::max(piso, banda / total * (1 - 1e-9));
        const int linhas = colocarColunas(larguras, banda, piso, nullptr);
        if (linhas > 1) {
            // as many lines as the floor needs, the type as large as they allow
            double cabe = piso, naoCabe = 1;
            // Bisection: cabe is a scale known to fit in that many lines and naoCabe is the upper
            // end. If full size fits too, cabe simply closes in on 1. Forty halvings leave a
            // negligible gap, and using cabe afterwards guarantees the line count.
            for (int i = 0; i < 40; ++i) {
                const double meio = (cabe + naoCabe) / 2;
                (colocarColunas(larguras, banda, meio, nullptr) <= linhas ? cabe : naoCabe) = meio;
            }
            escala = cabe;
        }
    }
    // Only this final pass records places; the earlier ones just tried scales.
    d.linhas = colocarColunas(larguras, banda, escala, &d.colunas);
    d.tamanho = tamanho * escala;
    return d;
}

// Unknown alignments fall back to left and unknown formats to an empty mask. MontarRelatorio reads
// that empty mask as permission to wrap the text.
void FormatarMemoRelatorio(relatorio::ObjetoRelatorio& o, const QString& alinhamento, const QString& formato) {
    if (alinhamento == u"Centralizado") o.alinhamento = Qt::AlignHCenter;
    else if (alinhamento == u"Direita") o.alinhamento = Qt::AlignRight;
    else o.alinhamento = Qt::AlignLeft;
    // the stored formats as masks of the pt_BR formatter
    if (formato == u"2 Casas Decimais") o.mascara = QStringLiteral("0.00");
    else if (formato == u"4 Casas Decimais") o.mascara = QStringLiteral("0.0000");
    else if (formato == u"R$ 2 Casas Decimais") o.mascara = QStringLiteral("R$ #,##0.00");
    else if (formato == u"R$ 4 Casas Decimais") o.mascara = QStringLiteral("R$ #,##0.0000");
    else o.mascara.clear();
}

// Replaces each quoted caption in the formula with the dataset field behind it and wraps the
// result as an expression. With a column captioned Valor on field valor, the formula "Valor" * 2
// becomes [DSImprimeRelatorio.valor * 2] in a row and [Sum(DSImprimeRelatorio.valor * 2,
// MasterData1)] in the footer.
QString ConverterFormulaRelatorio(const CampoRelatorio& coluna, const std::vector<CampoRelatorio>& numericas,
                                  bool rodape, const QString& conjunto, const QString& bandaMestre) {
    static const QRegularExpression aspas(QStringLiteral("\"([^\"]*)\""));
    QString f;
    // End of the last quoted name copied; the text between names is carried over unchanged.
    qsizetype fim = 0;
    auto it = aspas.globalMatch(coluna.formula);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString nome = m.captured(1);
        const CampoRelatorio* achada = nullptr;
        // There is no break, so when two visible columns share a caption the later one wins. Case
        // is ignored.
        for (const auto& n : numericas)
            if (n.visivel && numerico(n.tipocampo) && !n.campo.isEmpty()
                && n.caption.compare(nome, Qt::CaseInsensitive) == 0)
                achada = &n;
        if (!achada)
            throw ErroRelatorioUsuario(QStringLiteral("Campo calculado %1: a fórmula usa \"%2\", que não é um campo "
                                                      "numérico visível deste relatório")
                                           .arg(coluna.caption, nome));
        f += coluna.formula.mid(fim, m.capturedStart() - fim) + conjunto + u'.' + achada->campo;
        fim = m.capturedEnd();
    }
    f += coluna.formula.mid(fim);
    try {
        // Parsed only to check the syntax, the result being dropped, so that a bad formula is
        // reported with its column's caption while the report is being built.
        relatorio::Expressao::analisar(f);
    } catch (const relatorio::ErroExpressao& e) {
        throw ErroRelatorioUsuario(
            QStringLiteral("Campo calculado %1: fórmula inválida (%2)").arg(coluna.caption, e.frase()));
    }
    // Both values go into one arg call, so a "%" followed by a digit in the formula is not taken
    // for a marker.
    return rodape ? QStringLiteral("[Sum(%1, %2)]").arg(f, bandaMestre) : QStringLiteral("[%1]").arg(f);
}

// Each filter takes 40 pixels. Up to 14 filters fit the growing form (14 gives 649); from 15 on
// the size is fixed at 255 by 440 and the dialog scrolls.
QSize TamanhoFiltroRelatorio(int n) {
    const int y = 4 + 40 * n + 85;
    return y < 650 ? QSize(230, y) : QSize(255, 440);
}

// Turns the answered filters into query conditions. colunas must already be in lower case, since
// only the filter's field is lowered before the lookup. The field and operator are checked before
// the value, so a broken filter is reported even when left blank.
std::vector<dados::CondicaoExtra> CondicoesFiltro(const std::vector<FiltroPedido>& filtros, const QStringList& colunas) {
    using dados::OperadorCondicao;
    std::vector<dados::CondicaoExtra> r;
    for (const FiltroPedido& p : filtros) {
        const FiltroRelatorio& f = p.filtro;
        if (!colunas.contains(f.campo.toLower()))
            throw ErroRelatorioUsuario(
                QStringLiteral("O filtro %1 usa o campo \"%2\", que não existe na lista deste relatório")
                    .arg(f.caption, f.campo));
        if (!OperadoresFiltro(f.tipocampo).contains(f.filtro))
            throw ErroRelatorioUsuario(QStringLiteral("Filtro \"%1\" inválido para o campo %2").arg(f.filtro, f.caption));
        // Each operator that OperadoresFiltro accepts needs an entry here, because at() below
        // throws for a missing key.
        static const std::map<QString, OperadorCondicao> ops{
            {QStringLiteral("Maior ou Igual"), OperadorCondicao::MaiorIgual},
            {QStringLiteral("Menor ou Igual"), OperadorCondicao::MenorIgual},
            {QStringLiteral("Maior"), OperadorCondicao::Maior},
            {QStringLiteral("Menor"), OperadorCondicao::Menor},
            {QStringLiteral("Igual"), OperadorCondicao::Igual},
            {QStringLiteral("Diferente"), OperadorCondicao::Diferente},
            {QStringLiteral("Contém"), OperadorCondicao::Contem},
            {QStringLiteral("Não Contém"), OperadorCondicao::NaoContem}};
        const QString v = p.valor.trimmed();
        // A blank value means no restriction rather than a comparison with an empty text.
        if (v.isEmpty()) continue;
        dados::CondicaoExtra c;
        c.campo = f.campo.toLower();
        c.operador = ops.at(f.filtro);
        if (numerico(f.tipocampo)) {
            double d = 0;
            if (!TryStrToFloat(v, d))
                throw ErroRelatorioUsuario(QStringLiteral("Valor \"%1\" inválido no filtro %2: informe um número")
                                               .arg(v, f.caption));
            c.valor = d;
        } else if (data(f.tipocampo)) {
            const QDate d = StrToDateDef(v);
            if (!d.isValid())
                throw ErroRelatorioUsuario(QStringLiteral("Data \"%1\" inválida no filtro %2").arg(v, f.caption));
            c.valor = d;
        } else {
            // Text keeps the spaces as typed; the trimmed copy serves the blank test and the
            // number and date parsing.
            c.valor = p.valor;
        }
        r.push_back(c);
    }
    return r;
}

// Fields nome and data, the second descending, give " nome, data DESC". The leading space is
// trimmed by MontarRelatorio, and no sort keys give an empty text.
QString OrdemRelatorio(const std::vector<OrdenacaoRelatorio>& ordenacoes) {
    QStringList partes;
    for (const auto& o : ordenacoes) partes << o.campo + (o.decrescente ? QStringLiteral(" DESC") : QString());
    return partes.isEmpty() ? QString() : QStringLiteral(" ") + partes.join(QStringLiteral(", "));
}

QByteArray ModeloPagina(bool paisagem) {
    // geometry in mm from the 1/96 inch layout: the right-hand objects move
    // with the wider landscape band
    const double largura = paisagem ? 297 : 210, altura = paisagem ? 210 : 297;
    // Landscape is 87 mm wider, so each of these positions moves by 87. The time box, 15 mm wide
    // at 185, thus ends exactly at the edge of the 200 mm portrait band, and at 287 in landscape.
    const double data = paisagem ? 251.0 : 164.0, hora = paisagem ? 272.0 : 185.0;
    const double paginas = paisagem ? 261.0 : 174.0;
    // Takes off the left and right margins of 5 mm set in the template.
    const double banda = largura - 10;
    // Chained arg calls fill the lowest marker left, so their order must follow %1 to %8. Band and
    // object names are looked up by the functions below. The zebra condition shades odd rows: for
    // row 3, Int(1.5) * 2 is 2, which differs from 3, while row 4 gives 4 and stays plain.
    const QString json = QString::fromUtf8(R"J({
  "nome": "%1",
  "papel": { "largura": %2, "altura": %3, "margens": [5, 5, 5, 5] },
  "fonte": { "familia": "DejaVu Sans", "tamanho": 8 },
  "bandas": [
    { "tipo": "titulo", "nome": "ReportTitle1", "altura": 17.0, "objetos": [
      { "nome": "Shape1", "tipo": "retangulo", "x": 0, "y": 0, "largura": %4, "altura": 17.0 },
      { "nome": "TITULO", "texto": "TITULO", "y": 1.0, "altura": 6.0, "alinhamento": "centro",
        "esticar": false, "fonte": { "tamanho": 14.25 } },
      { "nome": "frxDBEmitenterazaosocial", "texto": "[frxDBEmitente.razaosocial]", "x": %5, "y": 7.0,
        "largura": 92.0, "altura": 6.0, "alinhamento": "centro", "esticar": false, "fonte": { "tamanho": 14.25 } },
      { "nome": "SysMemo2", "texto": "[Date()]", "x": %6, "y": 13.0, "largura": 20.0, "altura": 3.5,
        "esticar": false, "alinhamento": "direita", "fonte": { "tamanho": 8.25 } },
      { "nome": "SysMemo1", "texto": "[Time()]", "x": %7, "y": 13.0, "largura": 15.0, "altura": 3.5,
        "esticar": false, "alinhamento": "direita", "fonte": { "tamanho": 8.25 } } ] },
    { "tipo": "cabecalhoPagina", "nome": "PageHeader1", "altura": 4.5, "objetos": [] },
    { "tipo": "mestre", "nome": "MasterData1", "conjunto": "DSImprimeRelatorio", "altura": 4.5,
      "objetos": [ { "nome": "MemoZebra", "texto": "", "altura": 4.5, "esticar": false,
                     "destaque": { "condicao": "Zebrado and (Int(Linha / 2) * 2 <> Linha)", "fundo": "#e4e4e4" } } ],
      "rodape": { "nome": "Footer1", "altura": 4.5, "objetos": [] } },
    { "tipo": "rodapePagina", "nome": "PageFooter1", "altura": 4.5, "objetos": [
      { "nome": "SysMemo3", "texto": "[Pagina] de [TotalPaginas]", "x": %8, "largura": 25.0, "altura": 4.5,
        "alinhamento": "direita", "esticar": false, "fonte": { "tamanho": 9.75 } } ] }
  ]
})J")
                             .arg(paisagem ? QStringLiteral("frxBasicoPaisagem") : QStringLiteral("frxBasicoRetrato"))
                             .arg(largura)
                             .arg(altura)
                             .arg(banda)
                             .arg((banda - 92.0) / 2)
                             .arg(data)
                             .arg(hora)
                             .arg(paginas);
    return json.toUtf8();
}

namespace {

// Heights, header box and footer line shared by both prints: a row of the
// given type size, as many as the columns take lines.
void prepararBandas(relatorio::Relatorio& r, double tamanho, int linhas, bool rodapeMestre) {
    const double h = alturaLinhaMm(tamanho);
    // Four extra units leave room for the box around the captions: two lines at size 10 take 9 mm
    // plus about 1.06.
    const double cab = linhas * h + UnidadesEmMm(4);
    r.banda(QStringLiteral("PageHeader1")).altura = cab;
    r.banda(Mestre).altura = linhas * h;
    // The shading must be as tall as the whole row, or a row of several lines would be shaded only
    // in part.
    r.objeto(QStringLiteral("MemoZebra")).altura = linhas * h;
    // A grid print passes false and keeps the template's 4.5 mm for both footers.
    if (rodapeMestre) {
        r.banda(QStringLiteral("Footer1")).altura = linhas * h;
        r.banda(QStringLiteral("PageFooter1")).altura = h;
    }
    relatorio::ObjetoRelatorio caixa;
    caixa.nome = QStringLiteral("CaixaCabecalho");
    caixa.altura = cab - UnidadesEmMm(1);
    caixa.esticar = false;
    caixa.bordas = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    // Runs before the callers add captions, so the box stands ahead of them in the band's list.
    r.banda(QStringLiteral("PageHeader1")).objetos.push_back(caixa);
    relatorio::ObjetoRelatorio linha;
    linha.nome = QStringLiteral("LinhaRodape");
    // Read after the height was possibly changed above, so the line object matches the final
    // footer.
    linha.altura = r.banda(QStringLiteral("Footer1")).altura;
    linha.esticar = false;
    linha.bordas = Qt::TopEdge;
    r.banda(QStringLiteral("Footer1")).objetos.push_back(linha);
}

} // namespace

// Builds a stored report together with the datasets it reads. Returns null when filters exist and
// the user cancels or no callback was given; a missing report or an invalid definition throws
// instead.
std::unique_ptr<RelatorioMontado> MontarRelatorio(TDMRelatorio& dm, int cod, const ConsultaLista& lista,
                                                  const std::function<bool(std::vector<FiltroPedido>&)>& pedirFiltros,
                                                  const QString& razaoSocial) {
    const auto rel = cod > 0 ? dm.Relatorio(cod) : std::nullopt;
    if (!rel) throw ErroRelatorioUsuario(QStringLiteral("Não Existe Relatório Para Ser Impresso!"));
    const auto campos = dm.Campos(cod, true);
    const auto ordenacoes = dm.Ordenacoes(cod);
    std::vector<FiltroPedido> pedidos;
    // The stored default becomes the initial value, which the callback may overwrite.
    for (const auto& f : dm.Filtros(cod)) pedidos.push_back({f, f.valorpadrao});
    if (!pedidos.empty() && (!pedirFiltros || !pedirFiltros(pedidos))) return nullptr;

    // Rows, issuer and report share one heap object because the report is given raw pointers to
    // the two datasets; they must live as long as it does.
    auto m = std::make_unique<RelatorioMontado>();
    m->linhas = std::make_unique<dados::Consulta>(dm.conexao());
    m->linhas->SetSQL(lista.sql);
    for (const auto& [nome, valor] : lista.parametros) m->linhas->ParamByName(nome, valor);
    // the result's columns, to check the filters and sort keys against
    QStringList colunas;
    {
        bd::Parametros p;
        for (const auto& [nome, valor] : lista.parametros) p.definir(nome, valor);
        // Wrapping the list's query with limit 0 yields its column names without fetching rows.
        // Names are lowered for the comparisons that follow.
        const auto vazio = dm.conexao().executar(QStringLiteral("select * from (%1) as _base limit 0").arg(lista.sql), p);
        for (const QString& c : vazio.nomesColunas()) colunas << c.toLower();
    }
    // The conditions are added before Open, so they belong to the query that is run.
    for (const auto& c : CondicoesFiltro(pedidos, colunas)) m->linhas->AdicionarCondicao(c);
    for (const auto& o : ordenacoes)
        if (!colunas.contains(o.campo.toLower()))
            throw ErroRelatorioUsuario(
                QStringLiteral("A ordenação usa o campo \"%1\", que não existe na lista deste relatório").arg(o.campo));
    std::vector<CampoRelatorio> numericas;
    // Calculated columns are not in this list, so a formula cannot refer to another calculated
    // column.
    for (const auto& c : campos)
        if (numerico(c.tipocampo)) numericas.push_back(c);

    // Any orientation other than "Retrato" prints in landscape.
    m->relatorio = relatorio::Relatorio::deJson(ModeloPagina(rel->orientacao != u"Retrato"));
    relatorio::Relatorio& r = m->relatorio;
    r.objeto(QStringLiteral("TITULO")).definirTexto(literal(rel->nomerelatorio));
    r.definirVariavel(QStringLiteral("Zebrado"), rel->zebrado);
    std::vector<double> larguras;
    for (const CampoRelatorio& c : campos) larguras.push_back(c.largura);
    // One width goes in per field, in order, so dc.colunas can be indexed with the loop counter
    // below. A font size of zero or less becomes 10.
    const DisposicaoColunas dc =
        DisporColunas(larguras, r.larguraUtil(), rel->tamanhofonte > 0 ? rel->tamanhofonte : 10);
    const double tamanho = dc.tamanho;
    const double h = alturaLinhaMm(tamanho);
    prepararBandas(r, tamanho, dc.linhas, true);
    auto& cab = r.banda(QStringLiteral("PageHeader1"));
    auto& mestre = r.banda(Mestre);
    auto& rodape = r.banda(QStringLiteral("Footer1"));
    int n = 0;
    for (const CampoRelatorio& c : campos) {
        const LugarColuna& lugar = dc.colunas[size_t(n)];
        ++n;
        // y is the column's line times the row height. When all columns share one line, the
        // caption takes the full header height instead, which gives a long caption room to wrap.
        cab.objetos.push_back(memo(QStringLiteral("Caption%1").arg(n), lugar, lugar.linha * h,
                                   dc.linhas == 1 ? cab.altura : h, literal(c.caption), tamanho));
        const bool calculado = c.tipocampo == u"Calculado";
        // a field name goes into an expression only when it is a plain name
        if (!calculado && !QRegularExpression(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$")).match(c.campo).hasMatch())
            throw ErroRelatorioUsuario(QStringLiteral("Campo \"%1\" inválido no relatório").arg(c.campo));
        auto valor = memo(QStringLiteral("Valor%1").arg(n), lugar, lugar.linha * h, h,
                          calculado ? ConverterFormulaRelatorio(c, numericas, false)
                                    : QStringLiteral("[%1.%2]").arg(Conjunto, c.campo),
                          tamanho);
        FormatarMemoRelatorio(valor, c.alinhamento, c.formato);
        // a formatted amount stays on its line: "R$" never alone
        valor.quebra = valor.mascara.isEmpty();
        mestre.objetos.push_back(valor);
        QString total;
        // A calculated column gets a total whether or not totalizar is set. Other columns without
        // it get an object with empty text.
        if (calculado) total = ConverterFormulaRelatorio(c, numericas, true);
        else if (c.totalizar) total = QStringLiteral("[Sum(%1.%2, %3)]").arg(Conjunto, c.campo, Mestre);
        auto soma = memo(QStringLiteral("Total%1").arg(n), lugar, lugar.linha * h, h, total, tamanho);
        FormatarMemoRelatorio(soma, c.alinhamento, c.formato);
        soma.quebra = soma.mascara.isEmpty();
        rodape.objetos.push_back(soma);
    }

    m->linhas->Open();
    m->linhas->SetIndexFieldNames(OrdemRelatorio(ordenacoes).trimmed());
    // A one-row dataset that feeds [frxDBEmitente.razaosocial] in the page template.
    m->emitente = std::make_unique<dados::ConjuntoDados>();
    m->emitente->AdicionarCampo("razaosocial", dados::TipoCampo::Texto, 150);
    m->emitente->Open();
    m->emitente->AppendRecord({razaoSocial});
    // The names registered here are the prefixes used in the expressions; a mismatch would leave
    // them without data.
    r.registrarConjunto(Conjunto, m->linhas.get());
    r.registrarConjunto(QStringLiteral("frxDBEmitente"), m->emitente.get());
    return m;
}

// Order matters: an explicit format wins on numeric and date fields, then currency, then the
// two-decimal default for floating types. A format on a text field is ignored, and dates or
// integers without one get no mask.
QString MascaraDoCampo(const dados::Campo& f) {
    const bool numero = f.DataType() == dados::TipoCampo::Flutuante || f.DataType() == dados::TipoCampo::Moeda;
    const bool data = f.DataType() == dados::TipoCampo::Data || f.DataType() == dados::TipoCampo::DataHora
                      || f.DataType() == dados::TipoCampo::Hora;
    if (!f.DisplayFormat().isEmpty() && (numero || data || dados::tipoNumerico(f.DataType()))) return f.DisplayFormat();
    if (f.IsCurrency()) return QStringLiteral("R$ #,##0.00");
    if (numero) return QStringLiteral("#,##0.00");
    return {};
}

// Prints the grid's own dataset instead of running a query. The returned report keeps a pointer to
// ds, so the caller must keep ds alive until printing is done.
relatorio::Relatorio MontarGrade(dados::ConjuntoDados& ds, const std::vector<ColunaImpressao>& colunas,
                                 const QString& modulo, const QString& pesquisa, const QString& filtro,
                                 bool paisagem, const QString& razaoSocial, int tamanhoFonte,
                                 const QString& familiaFonte) {
    relatorio::Relatorio r = relatorio::Relatorio::deJson(ModeloPagina(paisagem));
    // The company name is written straight into the object, so this print needs no frxDBEmitente
    // dataset.
    r.objeto(QStringLiteral("frxDBEmitenterazaosocial")).definirTexto(literal(razaoSocial));
    r.objeto(QStringLiteral("TITULO")).definirTexto(literal(QStringLiteral("Relatório de ") + modulo));
    r.definirVariavel(QStringLiteral("Zebrado"), true);
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    std::vector<const ColunaImpressao*> impressas;
    std::vector<double> larguras;
    // A column whose field is not a plain name, such as one containing a space, is left out,
    // whereas MontarRelatorio throws. Both lists grow together, which keeps each place in line
    // with its column. The pointers refer to the caller's vector, which is not changed here.
    for (const ColunaImpressao& c : colunas)
        if (nomeSimples.match(c.campo).hasMatch()) {
            impressas.push_back(&c);
            larguras.push_back(c.largura);
        }
    const DisposicaoColunas dc = DisporColunas(larguras, r.larguraUtil(), tamanhoFonte);
    const double tamanho = dc.tamanho;
    const double h = alturaLinhaMm(tamanho);
    prepararBandas(r, tamanho, dc.linhas, false);
    auto& cab = r.banda(QStringLiteral("PageHeader1"));
    auto& mestre = r.banda(Mestre);
    int n = 0;
    for (const ColunaImpressao* pc : impressas) {
        const ColunaImpressao& c = *pc;
        const LugarColuna& lugar = dc.colunas[size_t(n)];
        ++n;
        auto titulo = memo(QStringLiteral("Caption%1").arg(n), lugar, lugar.linha * h,
                           dc.linhas == 1 ? cab.altura : h, literal(c.titulo), tamanho);
        titulo.fonte.familia = familiaFonte;
        cab.objetos.push_back(titulo);
        auto v = memo(QStringLiteral("Valor%1").arg(n), lugar, lugar.linha * h, h,
                      QStringLiteral("[%1.%2]").arg(Conjunto, c.campo), tamanho);
        v.fonte.familia = familiaFonte;
        // The column's own mask comes first, then the currency mask; otherwise the value prints
        // unformatted and may wrap.
        v.mascara = !c.mascara.isEmpty() ? c.mascara : c.moeda ? QStringLiteral("R$ #,##0.00") : QString();
        // a figure keeps the list's legible floor: past it, it takes a line of its own
        v.tamanhoMinimo = TamanhoMinimoColunas(tamanhoFonte);
        // an amount reads whole on one line, right-aligned like the grid's
        if (!v.mascara.isEmpty()) {
            v.quebra = false;
            // The field may be absent from the dataset, so it is tested before its type is read.
            // Masked dates keep the default alignment.
            if (ds.FindField(c.campo) && dados::tipoNumerico(ds.FindField(c.campo)->DataType()))
                v.alinhamento = Qt::AlignRight;
        }
        mestre.objetos.push_back(v);
    }
    if (!pesquisa.isEmpty() || !filtro.isEmpty()) {
        relatorio::ObjetoRelatorio f;
        f.nome = QStringLiteral("FiltroAplicado");
        // Search and filter text come from outside the template, so brackets in them are escaped
        // with the rest.
        f.texto = literal(QStringLiteral("Filtro Aplicado: ") + pesquisa + u' ' + filtro);
        f.altura = UnidadesEmMm(19);
        f.bordas = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
        r.banda(QStringLiteral("Footer1")).objetos.push_back(f);
        // 19 units are about 5.03 mm, more than the footer's 4.5, so the band grows to hold the
        // box.
        r.banda(QStringLiteral("Footer1")).altura = std::max(r.banda(QStringLiteral("Footer1")).altura, f.altura);
    }
    r.registrarConjunto(Conjunto, &ds);
    return r;
}

} // namespace mesalto::relatorio_usuario
