#pragma once
// The report layer: a template file (JSON, our own declarative format) with
// bands of objects, filled from ConjuntoDados and painted with QPainter on a
// QPrinter, a PDF file or the print preview.
//
// Template file:
//   { "nome": "frxContaV3", "titulo": "Conta",   // the preview's and the PDF's title (the name when absent)
//     "papel": { "largura": 0, "altura": 0, "margens": [2, 2, 2, 4],   // mm
//                "estreito": 60 },
//     "fonte": { "familia": "DejaVu Sans", "tamanho": 8 },
//     "bandas": [ <banda>, ... ] }
//   largura 0 takes the paper width the program sets (the thermal roll of the
//   settings, 80 mm by default); altura 0 is a roll: one page as tall as the
//   content. A positive altura paginates, repeating the page header.
// Band: { "tipo": "titulo" | "cabecalhoPagina" | "faixa" | "mestre" | "resumo"
//                 | "rodapePagina",
//         "nome": "...", "altura": 5, "visivel": true, "objetos": [ ... ],
//         mestre only: "conjunto": "<dataset name>", "cabecalho": <band>,
//           "rodape": <band>, "grupos": [ { "condicao": "<expr>",
//           "cabecalho": <band>, "rodape": <band> } ],
//           "detalhes": [ <band> with "conjunto", "campoMestre", "campoDetalhe" ] }
//   A mestre band prints once per row of its dataset; its cabecalho/rodape
//   print before/after the rows only when there are rows; a cabecalho with
//   "repetir": true heads again every page the rows run onto (the columns'
//   captions of a long list). A group header
//   prints when its condition's value changes, its footer before the change.
//   A detail band prints, under each master row, the rows of its dataset whose
//   campoDetalhe equals the master's campoMestre.
// Object: { "tipo": "texto" | "imagem" | "qrcode" | "codigobarras" | "linha"
//                   | "retangulo",
//           "nome": "Memo1", "x": 0, "y": 0, "largura": 0, "altura": 4,
//           "texto": "Pedido: [codpedido]", "mascara": "#,##0.00",
//           "fonte": { "tamanho": 10, "negrito": true, "italico": false },
//           "alinhamento": "esquerda" | "centro" | "direita",
//           "cor": "#000000", "fundo": "#ffffff", "esticar": true,
//           "quebra": true, "visivel": true, "espessura": 0.3,
//           "bordas": "todas" | ["esquerda", "topo", "direita", "base"],
//           "destaque": { "condicao": "<expr>", "fundo": "#e4e4e4" },
//           imagem: "arquivo": "<path>" or "campo": "<expr giving bytes or a path>" }
//   largura 0 runs to the band's right edge. A negative x counts from the
//   band's right edge (x -30: 30 mm left of it), a negative largura ends the
//   box that far left of the right edge: a roll template lays its value
//   columns out from the band's width, whatever the paper. Texts hold
//   expressions in brackets (expressao.h); the mask formats each bracketed
//   value. With "esticar" the object (and its band) grows to fit the wrapped
//   text; without it the box shows the lines that fit whole and no line is
//   ever painted half, and a text cut there ends in "…" (see
//   ElementoPronto::linhas); "reticencias": false cuts plainly (dot leaders).
//   "estreito": { "x", "y", "largura", "altura", "alinhamento" } is where the
//   object goes on a narrow paper (papel "estreito": the widest paper, mm,
//   that counts as narrow), and a band's "estreito": { "altura" } its height
//   there: a row whose columns do not fit puts its figures on a line of their
//   own. "alturaDaBanda": true runs the object down to the bottom of its band
//   as grown (a row's shading behind a name that took two lines).
//   Two texts side by side on a line keep FolgaEntreTextos apart: the one
//   whose free side faces the other gives up what the gap asks of its box (a
//   figure shrinks to its box minus the gap); boxes closer than the gap count
//   as side by side. A figure that even at the smallest size runs past its
//   box onto its neighbour goes down to a line of its own below it.
//   No box runs past the band's right edge: a wider one ends there.
//   "recuoPrimeiraLinha": mm the first line of a text starts in, the others
//   taking the whole box (a quantity column beside a description that then
//   runs under it on a narrow roll); also a narrow place's key.
//   "recuoPrimeiraLinhaDireita": mm the first line ends in from the box's
//   right edge (a figure beside a name's first line, the name's next line
//   running under it).
//   "recolhe": true on a picture: without a picture it gives up its room, the
//   objects under it moving up (a logo a store has not set) to where it
//   started or, with texts beside it, to just under those.
//   "tamanhoMinimo": points a figure of the text never shrinks under (a list's
//   own legible floor); past it the figure takes a line of its own.
//   "semImagem": { "imagem": "<picture's name>", "x", "largura", "alinhamento", ... }
//   is where a text goes when that picture of its band has nothing to show.
//   On a paper that is not narrow, a band with narrow places takes them on a
//   row they make shorter (a long name across the line, its figures under it,
//   instead of a name squeezed beside the figures in many lines).
// On the first page the title band prints before the page header.
// Besides fields and variables, texts read Pagina, TotalPaginas and Linha (the
// row number in the innermost master band) when no field has that name, and
// footers (master, group footers, resumo) sum with Sum(expr[, Banda]) over the
// rows they close. "destaque" fills the object while its condition holds
// (odd-row shading: Int(Linha / 2) * 2 <> Linha).
// Code changes objects and bands by name before printing (visibility, text,
// font, colours, pictures), as the report designer's objects are changed.
#include "plataforma/relatorio/expressao.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPrintPreviewDialog;
class QPainter;
class QPrinter;
class QWidget;

namespace mesalto::dados { class ConjuntoDados; }

namespace mesalto::relatorio {

enum class TipoObjeto { Texto, Imagem, QRCode, CodigoBarras, Linha, Retangulo };

// The least room between two texts side by side on a line (mm): about a
// blank of 8 pt, so "1" and "99.999,99" never read "199.999,99".
inline constexpr double FolgaEntreTextos = 1.0;

// Where an object goes on a narrow paper; what is not given stays.
struct GeometriaEstreita {
    std::optional<double> x, y, largura, altura, recuoPrimeiraLinha;
    std::optional<Qt::Alignment> alinhamento;
};

struct FonteObjeto {
    QString familia;          // empty: the template's
    double tamanho = 0;       // points; 0: the template's
    bool negrito = false;
    bool italico = false;
};

struct ObjetoRelatorio {
    QString nome;
    TipoObjeto tipo = TipoObjeto::Texto;
    double x = 0, y = 0, largura = 0, altura = 4; // mm
    QString texto;
    QString mascara;
    FonteObjeto fonte;
    QColor cor = Qt::black;
    QColor fundo;               // invalid: transparent
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool esticar = true;
    bool quebra = true;
    bool reticencias = true;    // a cut text ends in "…"
    bool alturaDaBanda = false; // runs down to the band's bottom, however tall the band grew
    double recuoPrimeiraLinha = 0; // mm the first line starts in
    double recuoPrimeiraLinhaDireita = 0; // mm the first line ends in from the right
    bool recolhe = false;       // a picture: none takes no room
    double tamanhoMinimo = 0;   // points a figure never shrinks under (0: the layer's own floor)
    bool visivel = true;
    double espessura = 0.3;     // lines, mm
    Qt::Edges bordas;           // frame sides of a text
    QString destaqueCondicao;   // fill with destaqueFundo while it holds
    QColor destaqueFundo;
    QString arquivo;            // picture file
    QString campo;              // picture expression
    QImage imagem;              // picture set from code (wins over file/field)
    GeometriaEstreita estreito;
    // Where the object goes when the band's picture of that name has nothing
    // to show (the issuer's name, centred, where a logo would stand beside it).
    QString semImagemDe;
    GeometriaEstreita semImagem;

    // Sets the text (a constant or with [expressions]).
    void definirTexto(const QString& t);

private:
    friend class Relatorio;
    friend struct Preparador;
    mutable std::shared_ptr<TextoComExpressoes> m_analisado;
    mutable QString m_textoAnalisado;
};

struct BandaRelatorio;

struct GrupoRelatorio {
    QString condicao;
    std::shared_ptr<BandaRelatorio> cabecalho, rodape;
};

enum class TipoBanda { Titulo, CabecalhoPagina, Faixa, Mestre, Detalhe, Resumo, RodapePagina,
                       CabecalhoMestre, RodapeMestre, CabecalhoGrupo, RodapeGrupo };

struct BandaRelatorio {
    QString nome;
    TipoBanda tipo = TipoBanda::Faixa;
    double altura = 0;
    std::optional<double> alturaEstreita; // on a narrow paper
    bool visivel = true;
    bool repetir = false; // a master's header: again at the top of every page its rows run onto
    QString conjunto;
    QString campoMestre, campoDetalhe;
    std::vector<ObjetoRelatorio> objetos;
    std::shared_ptr<BandaRelatorio> cabecalho, rodape;
    std::vector<GrupoRelatorio> grupos;
    std::vector<std::shared_ptr<BandaRelatorio>> detalhes;
};

class ErroRelatorio : public erros::ErroOperador {
public:
    // `original`: a library's words behind it, for the error log only.
    explicit ErroRelatorio(const QString& m, const QString& original = {}) : erros::ErroOperador(FraseDoSistema{m}) {
        DefinirOriginal(original);
    }
};

// A layout stopped by its progress (the operator cancelled).
class RelatorioCancelado : public ErroRelatorio {
public:
    using ErroRelatorio::ErroRelatorio;
};

// Progress of a layout: master rows laid out so far out of all of them;
// answering false stops it with RelatorioCancelado.
using AndamentoPreparo = std::function<bool(int linhas, int total)>;

// One painted element of a prepared report, in mm on its page.
struct ElementoPronto {
    const ObjetoRelatorio* objeto = nullptr;
    double x = 0, y = 0, largura = 0, altura = 0;
    QString texto;       // a carriage return alone, as CR LF, is a line break
    // A text's lines as painted: wrapped to the box at blanks (a word wider
    // than the box broken between two letters where it reaches the edge),
    // each as wide as the box at most, and joined they give the whole text
    // (a line is measured as it is painted, so no letter falls off a line);
    // a figure (money, quantity, percentage, date) is never broken: one wider
    // than the box makes the text smaller, down to a floor, and past the
    // floor keeps its line whole. In a box that cannot grow only the lines
    // that fit whole, the last one holding the rest of the text cut at the
    // box's edge (before a figure the edge would cut) and ended in "…".
    QStringList linhas;
    // The part of the box the lines are fitted to and painted in: the gap a
    // neighbouring text asks for comes off these sides (mm).
    double recuoEsquerda = 0, recuoDireita = 0;
    // The first line starts (and ends) this much further in (mm).
    double recuoPrimeiraLinha = 0, recuoPrimeiraLinhaDireita = 0;
    // The widest line (mm) when one runs past the box (a figure past the
    // smallest size kept whole), else 0.
    double larguraExcedente = 0;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    double alturaLinha = 0; // mm
    QImage imagem;
    FonteObjeto fonte; // resolved against the template's, at the size painted
    QColor fundo;      // the object's, or its highlight's when that held
};

struct PaginaPronta {
    std::vector<ElementoPronto> elementos;
};

// A report laid out for one device: its pages and their size in mm (a roll's
// height is its content's).
struct RelatorioPronto {
    std::vector<PaginaPronta> paginas;
    QSizeF tamanho;
    double margemEsquerda = 0;
};

class Relatorio {
public:
    Relatorio();
    ~Relatorio();
    Relatorio(Relatorio&&) noexcept;
    Relatorio& operator=(Relatorio&&) noexcept;

    // ErroRelatorio naming the file and the fault.
    static Relatorio carregar(const QString& caminho);
    static Relatorio deJson(const QByteArray& json, const QString& origem = {});

    const QString& nome() const;
    // What the operator reads on the preview and in the PDF: the template's
    // "titulo", else its name.
    QString titulo() const;
    void definirTitulo(const QString& t);
    // Paper width used when the template leaves it at 0.
    void definirLarguraPapel(double mm);
    double larguraPapel() const;
    // The band's width: the paper's less its left and right margins.
    double larguraUtil() const;

    // Datasets by the names the bands and expressions use. Not owned.
    void registrarConjunto(const QString& nome, dados::ConjuntoDados* ds);
    void definirVariavel(const QString& nome, const QVariant& valor);
    void limparVariaveis();

    // ErroRelatorio "Objeto X não existe no relatório Y" when absent.
    ObjetoRelatorio& objeto(const QString& nome);
    ObjetoRelatorio* acharObjeto(const QString& nome);
    BandaRelatorio& banda(const QString& nome);
    BandaRelatorio* acharBanda(const QString& nome);

    // Lays the report out for a device (fonts are measured on it). Throws
    // ErroRelatorio / ErroExpressao for template or data faults.
    RelatorioPronto preparar(QPaintDevice& medidor) const;
    // The same, reporting its progress. Runs on any thread when `medidor`
    // is an image (see medidorDe) and nothing else touches the report and
    // its datasets meanwhile.
    RelatorioPronto preparar(QPaintDevice& medidor, const AndamentoPreparo& andamento) const;
    // An image that measures fonts as a device of `dpi` does.
    static QImage medidorDe(int dpi);
    // Paints prepared pages on an active painter of a device of that size.
    static void pintar(QPainter& p, const PaginaPronta& pagina, double margemEsquerda);

    // Paints on a printer the caller configured (queue, copies): sets the
    // page size, prepares and paints. Returns false when the printer refused.
    bool imprimir(QPrinter& impressora) const;
    // Writes a PDF file (throws ErroRelatorio when it cannot be written).
    void exportarPdf(const QString& caminho) const;
    QByteArray gerarPdf() const;
    // The print preview dialog (modal); true when closed (always counts).
    bool visualizar(QWidget* pai = nullptr) const;
    // The preview of pages laid out beforehand (on a measurer of the
    // resolution `resolucaoPreview` gives), printing them as laid out. Its
    // print dialog starts on the queue `impressora` when one of that name is
    // installed, else on the system's default.
    bool visualizar(const RelatorioPronto& pronto, QWidget* pai = nullptr, const QString& impressora = {}) const;
    // The resolution the preview's printer paints at.
    static int resolucaoPreview();

private:
    friend struct Preparador;
    struct Dados;
    std::unique_ptr<Dados> d;
};

// The width a page `mm` wide really has on a printer or in a PDF: page sizes
// go there in whole points (1/72 in), so a 58 mm roll is a 164 pt page,
// 57.86 mm. A paper laid out to this width keeps every line on its page.
double LarguraDaPagina(double mm);

// The preview as the program shows it: "Print" first on its toolbar (a
// narrow screen hides the toolbar's end), "Fechar" beside it and no larger
// than its screen.
void PrepararVisualizacao(QPrintPreviewDialog& ADialogo);

} // namespace mesalto::relatorio
