// Every template the programs ship, filled with the largest ordinary figures
// (six-digit sales in a month, 100 % shares, weights with three decimals),
// long names and dates, every band and object shown: no figure may break
// across lines or run past its box, and the PDF read back must hold each one
// whole. Each paper is kept under snapshots/papeis/ to be looked at.
#include "plataforma/dados/campo.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/relatorio/relatorio.h"
#include "relatorio_usuario/impressao.h"
#include "suporte/papel_teste.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QTemporaryFile>
#include <QRegularExpression>
#include <array>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

using namespace mesalto;
using json = nlohmann::ordered_json;

namespace {

// Walks the source tree under MESALTO_FONTES for .json files and keeps those whose direct parent
// folder is called exactly "Report"; a file one folder deeper is left out. Two of the tests below
// run over this list, so a new template is covered as soon as it lies in such a folder.
QStringList Modelos() {
    QStringList r;
    QDirIterator it(QStringLiteral(MESALTO_FONTES), {QStringLiteral("*.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString c = it.next();
        if (QFileInfo(c).dir().dirName() == u"Report") r << c;
    }
    // QDirIterator promises no order, so the sort makes the run, and the order of the failures,
    // the same from one machine to the next.
    r.sort();
    return r;
}

// The names an expression reads: "Conjunto.campo" or a bare name.
void NomesDe(const QString& texto, std::vector<QString>& nomes) {
    // An expression runs from "[" to the first "]", so a bracket inside an expression would end it
    // early. Text outside brackets is plain caption and gives no names.
    static const QRegularExpression colchetes(QStringLiteral(R"(\[([^\]]*)\])"));
    static const QRegularExpression aspas(QStringLiteral("'[^']*'"));
    static const QRegularExpression nome(
        QStringLiteral(R"((?<![\w.])([A-Za-z_]\w*(?:\.[A-Za-z_]\w*)?)(?!\w)(?!\s*\())"));
    // Words of the expression language and the report's own counters; they are compared in lower
    // case, so "TotalPaginas" is not mistaken for a field or a variable.
    static const std::set<QString> reservadas{"and", "or", "not", "div", "mod", "true", "false", "null",
                                              "linha", "pagina", "totalpaginas"};
    auto ler = [&](const QString& expr) {
        // Quoted literals go first, or their words would count as names. In "[Soma(Itens.valor) =
        // 'Mesa']" what is left gives Itens.valor alone: Soma is refused because "(" follows it,
        // and the pattern cannot settle for "Som" because a letter would follow.
        const QString limpa = QString(expr).remove(aspas);
        for (auto m = nome.globalMatch(limpa); m.hasNext();) {
            const QString n = m.next().captured(1);
            // Names are appended with their case kept and may repeat; the caller stores them in
            // sets, which drops the repeats.
            if (!reservadas.count(n.toLower())) nomes.push_back(n);
        }
    };
    for (auto m = colchetes.globalMatch(texto); m.hasNext();) ler(m.next().captured(1));
}

// The largest ordinary values, by what a field's name says it holds.
enum class Tipo { Texto, Hora, Dinheiro, Quantidade, Percentual, DataHora, Codigo, Telefone, Documento };

// Guesses a field's kind from pieces of its name; the first test that matches wins, so the order
// of the tests is part of the rule. "percentual_desconto" is a share because "perc" is tried
// before "desconto", "total_itens" a quantity because "itens" is tried before "total", and
// "taxa_entrega" money because "taxa" is tried before "entrega".
Tipo TipoDe(QString n) {
    n = n.toLower();
    auto tem = [&](std::initializer_list<const char*> ps) {
        for (const char* p : ps)
            if (n.contains(QLatin1String(p))) return true;
        return false;
    };
    // Has to stand before the date test, which looks for "hora" anywhere in a name and would turn
    // this text field into a date and time.
    if (n == u"hora") return Tipo::Hora; // "hh:nn" text
    if (tem({"telefone", "celular", "fone"})) return Tipo::Telefone;
    if (tem({"cnpj", "cpf", "cep"})) return Tipo::Documento;
    if (tem({"data", "hora"}) || n.startsWith(u"dt") || n.startsWith(u"dh")) return Tipo::DataHora;
    if (tem({"porc", "perc", "acumulado", "margem"})) return Tipo::Percentual;
    if (tem({"qtd", "quant", "peso", "qtde", "itens"})) return Tipo::Quantidade;
    // the NF-e's own names of amounts: vProd, vUnCom, vNF, vPag, vTroco...
    static const QRegularExpression nfe(QStringLiteral("^v(prod|uncom|nf|desc|pag|troco|outro|frete|seg|tottrib)$"));
    // The pattern is tied to both ends of the lower-cased name, so it takes "vnf" but not a longer
    // word that starts alike. Without it "vNF" would match none of the later tests and be filled
    // as text.
    if (nfe.match(n).hasMatch()) return Tipo::Dinheiro;
    if (tem({"valor", "total", "preco", "unit", "troco", "desconto", "acresc", "frete", "saldo", "dispon", "pago",
             "taxa", "comiss", "liquido", "bruto", "soma", "custo", "lucro", "diferen", "informado", "restante",
             "entrada", "saida", "limite", "credito", "debito", "receita", "media", "ticket", "despesa", "servico",
             "cashback", "vlr", "vl_"}))
        return Tipo::Dinheiro;
    // Reached after the money words, so a name that holds both kinds is money. "id" and "nf" are
    // compared whole because as pieces they would turn up inside ordinary names: "cidade" contains
    // "id".
    if (tem({"cod", "numero", "sequencia", "pessoas", "mesa", "pedido", "entrega", "ecf", "senha", "ficha"}) ||
        n == u"id" || n == u"nf" || n.startsWith(u"num"))
        return Tipo::Codigo;
    return Tipo::Texto;
}

// The made-up value for a kind on a zero-based row. Money, quantities and shares repeat every
// three rows: money gives 99999.99, 148960.0, 1234.56, then 99999.99 again. The row must not be
// negative, as its remainder indexes the arrays. Codes go on rising with the row (123456, 123457,
// ...), so they stay distinct in long lists.
QVariant Valor(Tipo t, int linha) {
    switch (t) {
    case Tipo::Dinheiro: return QVariant(std::array{99999.99, 148960.0, 1234.56}[size_t(linha % 3)]);
    case Tipo::Quantidade: return QVariant(std::array{1000.0, 0.452, 12.345}[size_t(linha % 3)]);
    case Tipo::Percentual: return QVariant(std::array{100.0, 99.999, 0.452}[size_t(linha % 3)]);
    case Tipo::DataHora: return QDateTime(QDate(2026, 12, 31), QTime(23, 59));
    case Tipo::Codigo: return QVariant(123456 + linha);
    case Tipo::Telefone: return QStringLiteral("(11) 98765-4321");
    case Tipo::Documento: return QStringLiteral("12.345.678/0001-90");
    case Tipo::Hora: return QStringLiteral("23:59");
    // The one kind that leaves the switch; its value is built after it.
    case Tipo::Texto: break;
    }
    // 60 letters; the rows differ only in the last one
    return QString::fromUtf8("MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE GONÇALVE") + QChar(u"SZX"[linha % 3]);
}

// Pairs with Valor: the field type here has to suit the QVariant made there, so a new kind needs a
// case in both. Texto, Hora, Telefone and Documento share the default, Memo, which is declared
// here with no size to hold the 60-letter name.
dados::TipoCampo TipoCampoDe(Tipo t) {
    switch (t) {
    case Tipo::Dinheiro:
    case Tipo::Quantidade:
    case Tipo::Percentual: return dados::TipoCampo::Flutuante;
    case Tipo::DataHora: return dados::TipoCampo::DataHora;
    case Tipo::Codigo: return dados::TipoCampo::Inteiro32;
    default: return dados::TipoCampo::Memo;
    }
}

// A template with made-up datasets for every name its texts read.
struct Papel {
    // The report under test. Cases change it through definirLarguraPapel, an object's image or
    // definir, and do so before preparar, since what preparar returns is the layout they then
    // measure.
    relatorio::Relatorio r;
    std::map<QString, std::set<QString>> campos; // dataset (lower case) -> fields
    std::map<QString, QString> nomeConjunto;     // lower case -> as written
    // Bare names read where no dataset is in force. They keep the case they are written in, unlike
    // the keys of campos.
    std::set<QString> variaveis;
    // Font size for an object that sets none of its own; the template's "fonte" entry replaces it
    // when there is one.
    double tamanhoPadrao = 8;
    double larguraModelo = 0, alturaModelo = 0; // papel of the template, mm (0: the roll's)
    // In mm: left, top, right, bottom. The tests take [0] and [2] off the width, measure the top
    // from [1] and the page's end from [3]. These defaults stand when the template gives no list
    // of exactly four.
    std::array<double, 4> margens{2, 2, 2, 4};
    // Owns the datasets, while the report and porNome are handed plain pointers to them. The
    // vector may grow without harm, because the datasets themselves do not move, but they must
    // live as long as the report is prepared or printed.
    std::vector<std::unique_ptr<dados::ConjuntoDados>> conjuntos;
    std::map<QString, dados::ConjuntoDados*> porNome; // lower case

    // Every row's `campo` of `conjunto` holds `v`: the paper in the state a
    // case needs (no sub-items, one order for all rows).
    void definir(const QString& conjunto, const QString& campo, const QVariant& v) {
        // at() throws for a dataset the template does not read, so a mistyped name in a test stops
        // it instead of leaving the paper unchanged.
        dados::ConjuntoDados* c = porNome.at(conjunto.toLower());
        // Record numbers start at 1, while the row passed to Valor starts at 0.
        for (int l = 1; l <= c->RecordCount(); ++l) {
            c->SetRecNo(l);
            c->Edit();
            c->FieldByName(campo).SetValue(v);
            c->Post();
        }
        // The loop leaves the cursor on the last row; this takes it back to the first before the
        // report reads the dataset.
        c->First();
    }

    // Collects, band by band, the datasets and fields the template reads. `conjunto` is the
    // dataset of the enclosing band, empty at the top level; a band that names its own replaces it
    // for its objects, header, footer, groups and details. mostrar walks the same nesting, so a
    // new kind of nested band has to be added to both.
    void ler(const json& banda, const QString& conjunto) {
        QString atual = conjunto;
        if (auto c = banda.find("conjunto"); c != banda.end()) {
            atual = QString::fromStdString(c->get<std::string>());
            nomeConjunto[atual.toLower()] = atual;
            // Looking the key up creates it, so a band whose texts read no field still gets its
            // dataset, with rows to print.
            campos[atual.toLower()];
        }
        // Files each name of a text where it belongs. Under a band on Pedido, "[Itens.valor]
        // [obs]" adds valor to itens and obs to pedido; with no dataset in force, obs becomes a
        // report variable.
        auto usar = [&](const QString& texto, const QString& ds) {
            std::vector<QString> nomes;
            NomesDe(texto, nomes);
            for (const QString& n : nomes) {
                const int ponto = int(n.indexOf(u'.'));
                if (ponto > 0) {
                    // emplace keeps a spelling already recorded, whereas a band's own "conjunto"
                    // entry overwrites it, so the band's spelling wins whichever is read first.
                    nomeConjunto.emplace(n.left(ponto).toLower(), n.left(ponto));
                    campos[n.left(ponto).toLower()].insert(n.mid(ponto + 1).toLower());
                } else if (!ds.isEmpty()) {
                    campos[ds.toLower()].insert(n.toLower());
                } else {
                    variaveis.insert(n);
                }
            }
        };
        // The link between two bands reads one field on each side: campoMestre in the enclosing
        // band's dataset, campoDetalhe in this band's own. No text need mention them, so they are
        // added here or the datasets would lack their keys.
        for (const char* chave : {"campoMestre", "campoDetalhe"})
            if (auto c = banda.find(chave); c != banda.end())
                campos[(QLatin1String(chave) == QLatin1String("campoMestre") ? conjunto : atual).toLower()].insert(
                    QString::fromStdString(c->get<std::string>()).toLower());
        if (auto os = banda.find("objetos"); os != banda.end())
            for (const auto& o : *os) {
                for (const char* chave : {"texto", "campo"})
                    if (auto t = o.find(chave); t != o.end() && t->is_string()) {
                        const QString s = QString::fromStdString(t->get<std::string>());
                        // A "campo" entry is a bare expression, and NomesDe reads only what stands
                        // in brackets, so it is wrapped first; "texto" brings its own brackets.
                        // The highlight's condition below is wrapped for the same reason.
                        usar(QLatin1String(chave) == QLatin1String("campo") ? QLatin1Char('[') + s + QLatin1Char(']') : s, atual);
                    }
                if (auto d = o.find("destaque"); d != o.end() && d->contains("condicao"))
                    usar(QLatin1Char('[') + QString::fromStdString((*d)["condicao"].get<std::string>()) + QLatin1Char(']'), atual);
            }
        for (const char* chave : {"cabecalho", "rodape"})
            if (auto b = banda.find(chave); b != banda.end()) ler(*b, atual);
        if (auto gs = banda.find("grupos"); gs != banda.end())
            for (const auto& g : *gs) {
                // A group with no condition is read as "[]", which yields no names.
                usar(QLatin1Char('[') + QString::fromStdString(g.value("condicao", std::string())) + QLatin1Char(']'), atual);
                for (const char* chave : {"cabecalho", "rodape"})
                    if (auto b = g.find(chave); b != g.end()) ler(*b, atual);
            }
        // Details receive this band's dataset as their enclosing one, which is what their
        // campoMestre refers to.
        if (auto ds = banda.find("detalhes"); ds != banda.end())
            for (const auto& d : *ds) ler(d, atual);
    }

    // Goes in a fixed order: load the report, read every band for names, build and register the
    // datasets, set the variables, then switch everything on. `linhas` is the row count of each
    // dataset. The open is checked with EXPECT because googletest's fatal assertions cannot be
    // used in a constructor.
    explicit Papel(const QString& caminho, int linhas = 3) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        const QByteArray bytes = f.readAll();
        r = relatorio::Relatorio::deJson(bytes, caminho);
        // The same bytes are parsed a second time as plain JSON, because the names inside the
        // texts are collected from the raw entries, not from the report built above.
        const json j = json::parse(bytes.constData(), bytes.constData() + bytes.size());
        if (auto fj = j.find("fonte"); fj != j.end()) tamanhoPadrao = fj->value("tamanho", 8.0);
        if (auto pj = j.find("papel"); pj != j.end()) {
            larguraModelo = pj->value("largura", 0.0);
            alturaModelo = pj->value("altura", 0.0);
            // A list of another length is ignored as a whole, so the margins are never a mix of
            // the template's and the defaults.
            if (auto m = pj->find("margens"); m != pj->end() && m->is_array() && m->size() == 4)
                for (size_t i = 0; i < 4; ++i) margens[i] = (*m)[i].get<double>();
        }
        if (auto bs = j.find("bandas"); bs != j.end())
            for (const auto& b : *bs) ler(b, {});
        // the key fields that tie a detail to its master hold the same value
        for (auto& [ds, nomes] : campos) {
            // Built only after every band has been read: a dataset's fields may be named by
            // several bands, and here they are all added before Open.
            auto c = std::make_unique<dados::ConjuntoDados>();
            for (const QString& n : nomes) {
                const Tipo t = TipoDe(n);
                c->AdicionarCampo(n, TipoCampoDe(t));
            }
            c->Open();
            for (int l = 0; l < linhas; ++l) {
                QVariantList vs;
                // Follows the same sorted set as AdicionarCampo above, so values and fields line
                // up by position. A value depends on kind and row alone: two key fields that both
                // count as codes hold 123456 on the first row, 123457 on the second, and so each
                // master row meets one detail row.
                for (const QString& n : nomes) vs << Valor(TipoDe(n), l);
                c->AppendRecord(vs);
            }
            // Registered as the template spells it, with the lower-case key as fallback. The
            // pointer is taken here and on the next line, before the move that leaves `c` empty.
            r.registrarConjunto(nomeConjunto.count(ds) ? nomeConjunto[ds] : ds, c.get());
            porNome[ds] = c.get();
            conjuntos.push_back(std::move(c));
        }
        // Variables take row 0, where money is 99999.99, a quantity 1000 and a share 100.
        for (const QString& v : variaveis) r.definirVariavel(v, Valor(TipoDe(v), 0));
        // what the programs switch on and off, all on
        if (auto bs = j.find("bandas"); bs != j.end()) mostrar(*bs);
    }

    // Takes the names from the JSON and sets visivel on the matching band or object of the report.
    // A name the report does not find is passed over, and a band or object with no name keeps the
    // visibility it was loaded with.
    void mostrar(const json& bandas) {
        for (const auto& b : bandas) {
            if (auto n = b.find("nome"); n != b.end())
                if (auto* banda = r.acharBanda(QString::fromStdString(n->get<std::string>()))) banda->visivel = true;
            if (auto os = b.find("objetos"); os != b.end())
                for (const auto& o : *os)
                    if (auto n = o.find("nome"); n != o.end())
                        if (auto* ob = r.acharObjeto(QString::fromStdString(n->get<std::string>()))) ob->visivel = true;
            // A header or footer is a single object while this method loops over a list, so it is
            // wrapped in a list of one; iterating the object itself would visit its values
            // instead.
            for (const char* chave : {"cabecalho", "rodape"})
                if (auto c = b.find(chave); c != b.end()) mostrar(json::array({*c}));
            if (auto gs = b.find("grupos"); gs != b.end())
                for (const auto& g : *gs)
                    for (const char* chave : {"cabecalho", "rodape"})
                        if (auto c = g.find(chave); c != g.end()) mostrar(json::array({*c}));
            if (auto ds = b.find("detalhes"); ds != b.end()) mostrar(*ds);
        }
    }
};

// The figures of a text: money, quantities, shares, dates, times, numbers
// with their separators.
QStringList FigurasDe(const QString& t) {
    // A figure must stand between blanks and start, after an optional bracket, sign or "R$", with
    // a digit. "R$1.234,56" and "(100,00%)" are taken whole, "12x" is not a figure, and "(11)
    // 98765-4321" gives two.
    static const QRegularExpression figura(
        QStringLiteral(R"((?<!\S)[(\-+]?(?:R\$)?[-+]?\d[\d.,:/\-]*%?\)?(?!\S))"));
    QStringList r;
    for (auto m = figura.globalMatch(t); m.hasNext();) {
        // Punctuation that closes a sentence is not part of the figure: "12,50." becomes "12,50".
        QString f = m.next().captured(0);
        while (f.endsWith(u'.') || f.endsWith(u',') || f.endsWith(u':')) f.chop(1);
        // What is left needs three characters, so "42" is dropped and "1,5" kept; one or two
        // digits would be found by chance in almost any text.
        if (f.size() >= 3) r << f;
    }
    return r;
}

// The PDF's text as pdftotext -layout reads it.
QString TextoDoPdf(const QByteArray& pdf) {
    QTemporaryFile f;
    if (!f.open()) return {};
    f.write(pdf);
    // The other program opens the file by its name, so the bytes still in the buffer have to be
    // written out first.
    f.flush();
    QProcess p;
    // Needs pdftotext on the path; the final "-" sends the text to standard output. If the program
    // is missing, the result is an empty string, and the caller's search for its figures then
    // fails rather than passing unnoticed.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), f.fileName(), QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// For each template: lay it out, check every text element's lines against its box, then print it
// and look for the same figures in the PDF's text. The layout is judged with a font rebuilt from
// the element's own family, size and style, on the same device that preparar measured with.
TEST(PapeisComDadosExtremos, NenhumNumeroQuebraNemPassaDaCaixaEOPdfTrazCadaUmInteiro) {
    const QStringList modelos = Modelos();
    // Without a lower bound, a wrong source path would give an empty list, and the loop would pass
    // having checked nothing.
    ASSERT_GE(modelos.size(), 40) << "every shipped template";
    QImage medidor(10, 10, QImage::Format_RGB32);
    // 11811 dots per metre is 300 dpi (300 / 0.0254), which makes pxmm 11.811 pixels to the mm.
    // The image is never drawn on; it only gives the font metrics their resolution.
    medidor.setDotsPerMeterX(11811);
    medidor.setDotsPerMeterY(11811);
    const double pxmm = 11811 / 1000.0;
    for (const QString& caminho : modelos) {
        const QString nome = QFileInfo(caminho).completeBaseName();
        SCOPED_TRACE(nome.toStdString());
        Papel papel(caminho);
        relatorio::RelatorioPronto pronto;
        try {
            pronto = papel.r.preparar(medidor);
        } catch (const std::exception& e) {
            // A template that cannot be prepared counts as one failure and the loop goes on, so
            // the others are still checked.
            ADD_FAILURE() << e.what();
            continue;
        }
        QStringList figuras;
        for (const auto& pg : pronto.paginas)
            for (const auto& e : pg.elementos) {
                if (e.objeto->tipo != relatorio::TipoObjeto::Texto) continue;
                QFont f(e.fonte.familia);
                f.setPointSizeF(e.fonte.tamanho);
                f.setBold(e.fonte.negrito);
                f.setItalic(e.fonte.italico);
                const QFontMetricsF fm(f, &medidor);
                // the templates give a weight and a whole share their room: they print at full size
                const double propria = e.objeto->fonte.tamanho > 0 ? e.objeto->fonte.tamanho : papel.tamanhoPadrao;
                // These are made-up values as they print: 0.452 from the quantities and shares,
                // 100 from the first share. e.fonte is the font the layout settled on and may be
                // smaller than the template's; for these figures it may not be.
                for (const char* folgado : {"0,452", "100,000", "100,00"})
                    if (FigurasDe(e.texto).contains(QLatin1String(folgado))) {
                        EXPECT_GE(e.fonte.tamanho, propria - 0.01)
                            << "\"" << folgado << "\" shrunk to " << e.fonte.tamanho << " pt in a box of " << e.largura << " mm";
                    }
                for (const QString& fig : FigurasDe(e.texto)) {
                    figuras << fig;
                    // Looks for a line that holds the figure whole. A figure split over two lines
                    // appears in neither as itself, so none is found.
                    const auto linha = std::find_if(e.linhas.begin(), e.linhas.end(),
                                                    [&](const QString& l) { return FigurasDe(l).contains(fig); });
                    // No line holds the figure. If "1.234,56" was cut to "1.234", the piece is a
                    // proper start of the figure and fails in any box. A figure missing altogether
                    // is accepted here only in a box that does not grow (esticar false).
                    if (linha == e.linhas.end()) {
                        // a box that cannot grow may leave a figure out, never show part of one
                        for (const QString& l : e.linhas)
                            for (const QString& parte : FigurasDe(l))
                                EXPECT_FALSE(fig.startsWith(parte) && parte != fig)
                                    << "\"" << fig.toStdString() << "\" cut to \"" << parte.toStdString() << "\" in \""
                                    << e.texto.toStdString() << "\"";
                        EXPECT_TRUE(!e.objeto->esticar) << "\"" << fig.toStdString() << "\" broken across lines: "
                                                        << e.linhas.join(QStringLiteral(" | ")).toStdString();
                        // There is no line to measure, and reading through `linha` at the end of
                        // the list would be invalid.
                        continue;
                    }
                    // Both sides are in pixels: a box of 54 mm allows 54 * 11.811 + 1, about
                    // 638.8. The extra pixel absorbs rounding.
                    EXPECT_LE(fm.horizontalAdvance(*linha), e.largura * pxmm + 1)
                        << "\"" << fig.toStdString() << "\" past its box of " << e.largura << " mm: \""
                        << linha->toStdString() << "\"";
                }
            }
        const QByteArray pdf = papel.r.gerarPdf();
        teste::GuardarPapel(pdf, nome + QStringLiteral("_extremos"));
        const QString texto = TextoDoPdf(pdf);
        QString corrido = texto;
        corrido.replace(QChar::Nbsp, u' ');
        for (const QString& fig : figuras)
            EXPECT_TRUE(corrido.contains(fig)) << "\"" << fig.toStdString() << "\" not whole on the paper:\n"
                                               << texto.toStdString();
    }
}

namespace {

// Lines are broken at blanks, so texts are compared without them; otherwise each line break would
// look like a lost character.
QString SemBrancos(QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); }

// A word of the PDF without the punctuation that may close it.
QString SemPontuacaoFinal(QString t) {
    while (t.endsWith(u'.') || t.endsWith(u',') || t.endsWith(u':') || t.endsWith(u';')) t.chop(1);
    return t;
}

// The pattern of FigurasDe tied to a whole word, and the two should change together. There is no
// minimum length here, so "1" and "42" count as figures when the gaps between words are judged.
bool EhFigura(const QString& palavra) {
    static const QRegularExpression figura(QStringLiteral(R"(^[(\-+]?(?:R\$)?[-+]?\d[\d.,:/\-]*%?\)?$)"));
    return figura.match(SemPontuacaoFinal(palavra)).hasMatch();
}

// A text's lines as painted, each as a box in mm on its page.
struct LinhaPintada { QRectF caixa; const relatorio::ElementoPronto* e; };

// Works out where each line of an element falls from its position, indents, alignment and line
// height. The boxes keep a pointer to the element, so the prepared report must outlive them.
std::vector<LinhaPintada> LinhasPintadas(const relatorio::ElementoPronto& e, QImage& medidor, double pxmm) {
    QFont f(e.fonte.familia);
    f.setPointSizeF(e.fonte.tamanho);
    f.setBold(e.fonte.negrito);
    f.setItalic(e.fonte.italico);
    const QFontMetricsF fm(f, &medidor);
    const double esquerda = e.x + e.recuoEsquerda;
    const double largura = e.largura - e.recuoEsquerda - e.recuoDireita;
    std::vector<LinhaPintada> r;
    for (int i = 0; i < e.linhas.size(); ++i) {
        const double w = fm.horizontalAdvance(e.linhas[i]) / pxmm;
        // An empty line gets no box, so the result may be shorter than e.linhas; `i` still
        // advances, which keeps the lines after it at their right height.
        if (w <= 0) continue;
        // the first line may start further in
        const double recuo = i == 0 ? e.recuoPrimeiraLinha : 0, fim = i == 0 ? e.recuoPrimeiraLinhaDireita : 0;
        double x = esquerda + recuo;
        if (e.alinhamento & Qt::AlignRight) x = esquerda + largura - fim - w;
        else if (e.alinhamento & Qt::AlignHCenter) x = esquerda + recuo + (largura - recuo - fim - w) / 2;
        r.push_back({QRectF(x, e.y + i * e.alturaLinha, w, e.alturaLinha), &e});
    }
    return r;
}

} // namespace

// Every template with the extreme data, on the 58 and 80 mm rolls (and the
// 72 mm one) or on its own paper: no two texts of a line closer than the gap
// where one is a figure, measured on the PDF; every figure a word of its own
// there; the lines of a text joined give the text (no letter lost); a text
// cut in a box that does not grow ends in "…"; every box and value inside the
// paper and the page, and no text painted over another.
TEST(PapeisComDadosExtremos, FigurasApartadasTextoInteiroNomesMarcadosEValoresDentroDoPapel) {
    const QStringList modelos = Modelos();
    ASSERT_GE(modelos.size(), 40) << "every shipped template";
    QImage medidor = relatorio::Relatorio::medidorDe(300);
    const double pxmm = 300 / 25.4;
    // The report states the gap in mm while the PDF's words are placed in points, 72 to 25.4 mm.
    const double folgaPt = relatorio::FolgaEntreTextos * 72 / 25.4;
    const QChar reticencias(0x2026);
    for (const QString& caminho : modelos) {
        const QString nome = QFileInfo(caminho).completeBaseName();
        // A throwaway Papel, built to learn whether the template fixes its width. Zero means a
        // roll, which is tried at three widths; each run below builds a fresh Papel, so no width
        // or layout carries over.
        const double propria = Papel(caminho).larguraModelo;
        const std::vector<double> papeis = propria > 0 ? std::vector<double>{propria} : std::vector<double>{58, 72, 80};
        for (const double larguraPapel : papeis) {
            SCOPED_TRACE(QStringLiteral("%1 a %2 mm").arg(nome).arg(larguraPapel).toStdString());
            Papel papel(caminho);
            papel.r.definirLarguraPapel(larguraPapel);
            relatorio::RelatorioPronto pronto;
            try {
                pronto = papel.r.preparar(medidor);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            // x counts from the left margin, so the room runs from 0 to this width: with margins
            // of 2 mm, 54 on a 58 mm roll, 68 on 72 and 76 on 80. y counts from the top of the
            // paper, which is why only the bottom margin comes off the height below.
            const double util = larguraPapel - papel.margens[0] - papel.margens[2];
            // A roll has no set height, so its end is put out of reach.
            const double fundo = papel.alturaModelo > 0 ? papel.alturaModelo - papel.margens[3] : 1e9;
            std::set<std::pair<QString, QString>> vizinhasNoTexto; // words next to each other inside one text
            QStringList figuras;
            for (const auto& pg : pronto.paginas) {
                std::vector<LinhaPintada> pintadas;
                for (const auto& e : pg.elementos) {
                    if (e.objeto->tipo != relatorio::TipoObjeto::Texto || e.texto.trimmed().isEmpty()) continue;
                    const std::string onde = "\"" + e.texto.left(40).toStdString() + "\"";
                    EXPECT_GE(e.x, -0.01) << onde;
                    EXPECT_LE(e.x + e.largura, util + 0.01) << onde << " past the paper's edge: box from " << e.x
                                                            << " to " << e.x + e.largura << " mm of " << util;
                    // A box that both grows and wraps has room for any text, so nothing may be
                    // missing from it.
                    const bool inteiro = e.objeto->esticar && e.objeto->quebra;
                    QString mostrado = SemBrancos(e.linhas.join(QString()));
                    const QString texto = SemBrancos(e.texto);
                    if (inteiro || mostrado == texto) {
                        EXPECT_EQ(mostrado, texto) << "a letter lost: " << e.linhas.join(u'|').toStdString();
                    } else {
                        const bool marcado = mostrado.endsWith(reticencias);
                        // The mark must agree with the object's own setting both ways: a cut text
                        // with reticencias set ends in the mark, and one without it does not.
                        EXPECT_EQ(marcado, e.objeto->reticencias)
                            << onde << " cut with no mark: " << e.linhas.join(u'|').toStdString();
                        // The mark replaces letters, so it goes before the comparison: "MARIA
                        // APAR…" leaves "MARIAAPAR", which has to be the start of the text without
                        // blanks.
                        if (marcado) mostrado.chop(1);
                        EXPECT_TRUE(texto.startsWith(mostrado)) << e.linhas.join(u'|').toStdString();
                    }
                    // a caption of the template breaks at its blanks only, never inside a word
                    if (inteiro && !e.objeto->texto.contains(u'[')) {
                        // Here the lines are joined with a blank, so a break inside a word shows:
                        // "Vali" and "dado" give "Vali dado", not "Validado".
                        EXPECT_EQ(e.linhas.join(u' ').simplified(), QString(e.texto).replace(u'\n', u' ').simplified())
                            << "caption broken inside a word: " << e.linhas.join(u'|').toStdString();
                    }
                    for (const auto& l : LinhasPintadas(e, medidor, pxmm)) {
                        EXPECT_LE(l.caixa.right(), util + 0.05) << onde << " painted past the paper's edge";
                        EXPECT_GE(l.caixa.left(), e.x - 0.05) << onde << " painted left of its box";
                        EXPECT_LE(l.caixa.right(), e.x + e.largura + 0.05) << onde << " painted past its box";
                        EXPECT_LE(l.caixa.bottom(), fundo + 0.5) << onde << " painted under the page's end";
                        pintadas.push_back(l);
                    }
                    for (const QString& l : e.linhas) {
                        const QStringList ws = l.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
                        // Words that follow each other within one line of one text are set apart
                        // by an ordinary blank, not by the gap between boxes; the check on the
                        // PDF's words skips these pairs.
                        for (int i = 0; i + 1 < ws.size(); ++i) vizinhasNoTexto.insert({ws[i], ws[i + 1]});
                        for (const QString& f : FigurasDe(l)) figuras << f;
                    }
                }
                for (size_t a = 0; a < pintadas.size(); ++a)
                    for (size_t b = a + 1; b < pintadas.size(); ++b) {
                        // Lines of the same text stand directly under one another, so their boxes
                        // touch and are not compared.
                        if (pintadas[a].e == pintadas[b].e) continue;
                        const QRectF i = pintadas[a].caixa.intersected(pintadas[b].caixa);
                        // Line boxes include the space above and below the letters, so a slight
                        // overlap is no collision: it has to be over 0.1 mm wide and over 0.5 mm
                        // high to count.
                        EXPECT_FALSE(i.width() > 0.1 && i.height() > 0.5)
                            << "\"" << pintadas[a].e->texto.left(30).toStdString() << "\" painted over \""
                            << pintadas[b].e->texto.left(30).toStdString() << "\"";
                    }
            }
            const QByteArray pdf = papel.r.gerarPdf();
            teste::GuardarPapel(pdf, QStringLiteral("%1_extremos_%2mm").arg(nome).arg(larguraPapel));
            const auto palavras = teste::PalavrasDoPdf(pdf);
            std::set<QString> noPdf;
            // Closing punctuation comes off here and off the figure sought below, so "12,50," in
            // the PDF still answers to "12,50". Unlike the search in the first test, a figure run
            // together with its neighbour is not found.
            for (const auto& p : palavras) noPdf.insert(SemPontuacaoFinal(p.texto));
            for (const QString& f : figuras)
                EXPECT_TRUE(noPdf.count(SemPontuacaoFinal(f))) << "\"" << f.toStdString() << "\" not a word of its own on the paper";
            // words of different texts on one line keep the gap where one is a figure
            for (const auto& p : palavras) {
                // The nearest word to the right on the same page and line; null for the last word
                // of a line.
                const teste::PalavraPdf* seguinte = nullptr;
                for (const auto& q : palavras) {
                    if (q.pagina != p.pagina || q.x0 < p.x1 - 0.01 || &q == &p) continue;
                    // Two words share a line when they overlap by at least half the height of the
                    // lower one. For spans 100-110 and 104-114 the overlap is 6 of 10 and counts;
                    // for 100-110 and 106-116 it is 4 and does not. Words one above the other give
                    // a negative number.
                    const double cobre = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
                    if (cobre < 0.5 * std::min(p.y1 - p.y0, q.y1 - q.y0)) continue;
                    if (!seguinte || q.x0 < seguinte->x0) seguinte = &q;
                }
                if (!seguinte || !(EhFigura(p.texto) || EhFigura(seguinte->texto))) continue;
                if (vizinhasNoTexto.count({p.texto, seguinte->texto})) continue;
                // Measured in points, with 0.2 pt allowed for rounding in the PDF's positions.
                EXPECT_GE(seguinte->x0 - p.x1, folgaPt - 0.2)
                    << "\"" << p.texto.toStdString() << "\" and \"" << seguinte->texto.toStdString() << "\" "
                    << (seguinte->x0 - p.x1) * 25.4 / 72 << " mm apart";
            }
        }
    }
}

// A list longer than a page: its captions head every page, its title and
// issuer only the first (the ticket report and the profit report).
TEST(PapeisDeVariasPaginas, LegendasEmCadaPaginaETituloSoNaPrimeira) {
    // `titulo` is the start of the title's text and `legenda` the whole caption. Both are compared
    // letter for letter with what the template prints, accents included, so they change only
    // together with the template.
    struct Caso { const char *modelo, *titulo, *legenda; };
    const Caso casos[] = {
        {"impressao_telas/Report/frxRelTicket.json", "CNPJ: ", "Qtd. Validado"},
        {"relatorios/Report/frxRelatorioLucratividade.json", "Relátorio Lucro Restaurante", "% Lucro"},
    };
    QImage medidor = relatorio::Relatorio::medidorDe(300);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        // 150 rows make the list run over a page's end; the page count is asserted next, because
        // on a single page the checks for later pages would have nothing to look at.
        Papel papel(QStringLiteral(MESALTO_FONTES "/") + QString::fromUtf8(c.modelo), 150);
        const relatorio::RelatorioPronto pronto = papel.r.preparar(medidor);
        ASSERT_GE(pronto.paginas.size(), 2u);
        for (size_t i = 0; i < pronto.paginas.size(); ++i) {
            int titulos = 0, legendas = 0;
            for (const auto& e : pronto.paginas[i].elementos) {
                if (e.texto.startsWith(QString::fromUtf8(c.titulo))) ++titulos;
                if (e.texto == QString::fromUtf8(c.legenda)) ++legendas;
            }
            // Exactly one per page: zero would mean the header was not repeated, two that it was
            // printed again among the rows.
            EXPECT_EQ(legendas, 1) << "page " << i + 1;
            EXPECT_EQ(titulos, i == 0 ? 1 : 0) << "page " << i + 1;
        }
    }
}

namespace {

QString Modelo(const char* relativo) { return QStringLiteral(MESALTO_FONTES "/") + QString::fromUtf8(relativo); }

// From the top of the first to the bottom of the last element of a band's
// rows (mm): how much roll its rows take.
double AlturaDasLinhas(const relatorio::RelatorioPronto& p, const relatorio::BandaRelatorio& banda) {
    // Elements are matched to the band by the address of their object, so the band must come from
    // the very Papel that prepared the pages, still alive. If nothing matches, the start values
    // remain and the result is far below zero.
    double topo = 1e9, base = -1e9;
    for (const auto& pg : p.paginas)
        for (const auto& e : pg.elementos)
            for (const auto& o : banda.objetos)
                if (e.objeto == &o) {
                    topo = std::min(topo, e.y);
                    base = std::max(base, e.y + e.altura);
                }
    return base - topo;
}

} // namespace

// A roll's width is used: 40 items of 60-letter names and five-digit prices
// on the bill take less roll at 72 mm than at 58 mm (a name runs across the
// line and its figures under it, not squeezed beside them) and no more at
// 80 mm than at 72 mm; on the kitchen tickets at 58 mm the description and
// the note run under the quantity, the whole width of the roll.
TEST(PapeisNoRolo, ContaEGuiasDeProducaoUsamALarguraDoRolo) {
    QImage medidor = relatorio::Relatorio::medidorDe(300);
    // Lays out one template with 40 rows and returns the height of the band's rows and of the
    // whole paper, in mm. `estado` sets the data and the width is set before preparar; both
    // heights are taken while the Papel that owns the objects still exists.
    auto medir = [&](const char* modelo, const char* banda, double largura,
                     const std::function<void(Papel&)>& estado) {
        Papel papel(Modelo(modelo), 40);
        estado(papel);
        papel.r.definirLarguraPapel(largura);
        const auto pronto = papel.r.preparar(medidor);
        teste::GuardarPapel(papel.r.gerarPdf(), QStringLiteral("%1_40itens_%2mm")
                                                    .arg(QFileInfo(Modelo(modelo)).completeBaseName())
                                                    .arg(largura));
        return std::make_pair(AlturaDasLinhas(pronto, papel.r.banda(QString::fromUtf8(banda))), pronto.tamanho.height());
    };
    // The constructor fills every field it finds, so these two are emptied on each row; left
    // filled, they would be part of what the items print and blur the comparison of widths.
    auto conta = [](Papel& p) {
        p.definir("ItensConta", "referencia", QVariant());
        p.definir("ItensConta", "subitens_descricao", QVariant());
    };
    std::map<double, std::pair<double, double>> c;
    for (double l : {58.0, 72.0, 80.0}) c[l] = medir("impressao/Report/frxContaV3.json", "MasterItensContaV3", l, conta);
    std::cout << "[ medidas ] conta, 40 itens: itens / papel " << c[58].first << " / " << c[58].second << " mm a 58, "
              << c[72].first << " / " << c[72].second << " mm a 72, " << c[80].first << " / " << c[80].second
              << " mm a 80\n";
    // At least a fifth less: if the items took 400 mm at 58, they would have to stay under 320 at
    // 72. The 80 mm roll only has to be no longer than the 72 mm one.
    EXPECT_LT(c[72].first, 0.8 * c[58].first);
    EXPECT_LE(c[80].first, c[72].first + 0.01);

    struct Guia { const char *modelo, *banda, *conjunto, *descricao, *obs; };
    const Guia guias[] = {
        {"impressao/Report/frxProducaoMesaV3.json", "MasterData1MesaV3", "GuiaProducaoMesaV3", "MemoDescricaoMesaV3",
         "MemoObsMesaV3"},
        {"impressao/Report/frxGuiaProducaoV3.json", "MasterGuiaV3", "GuiaProducaoV3", "MemoDescV3", "MemoObsItemV3"},
        {"impressao/Report/frxProducaoFichaAppV3.json", "MasterFichaAppV3", "FichaAppProducaoV3", "MemoDescFichaV3",
         "MemoObsItemFichaV3"},
    };
    for (const Guia& g : guias) {
        SCOPED_TRACE(g.modelo);
        // one order: its header once, then the 40 items
        auto umPedido = [&](Papel& p) {
            // The key's name differs between templates, and a dataset holds just the fields its
            // template reads, so each name is looked up before it is set. With the same value on
            // all 40 rows the items belong to one order.
            for (const char* campo : {"codpedido", "codigo"})
                if (p.campos[QString::fromUtf8(g.conjunto).toLower()].count(QString::fromUtf8(campo)))
                    p.definir(QString::fromUtf8(g.conjunto), QString::fromUtf8(campo), 1);
        };
        // The bound below turns one height into the other by printable width: 76 mm on the 80
        // roll, 54 on the 58. Rows of 200 mm at 80 may thus take 200 * 76 / 54, about 281.5, plus
        // 4.5 mm for each of the 40 items, 461.5 in all.
        const auto a58 = medir(g.modelo, g.banda, 58, umPedido);
        const auto a80 = medir(g.modelo, g.banda, 80, umPedido);
        std::cout << "[ medidas ] " << g.modelo << ", 40 itens: " << a58.first << " mm a 58, " << a80.first
                  << " mm a 80\n";
        // no more roll than the 80 mm ticket's lines laid over the narrower
        // width, give or take a line (11 pt) per item
        EXPECT_LE(a58.first, a80.first * 76 / 54 + 40 * 4.5);
        // at 58 mm the lines after the first take the roll's whole width
        Papel papel(Modelo(g.modelo), 3);
        papel.r.definirLarguraPapel(58);
        const auto pronto = papel.r.preparar(medidor);
        for (const char* nome : {g.descricao, g.obs}) {
            SCOPED_TRACE(nome);
            // The reference is held because elements are recognised by the address of their
            // object, not by its name.
            const auto& objeto = papel.r.objeto(QString::fromUtf8(nome));
            int vistos = 0;
            for (const auto& e : pronto.paginas[0].elementos)
                if (e.objeto == &objeto) {
                    ++vistos;
                    EXPECT_NEAR(e.x, 0, 0.01);
                    EXPECT_NEAR(e.largura, 54, 0.01);
                }
            // One element for each of the three rows; without this count, an object that did not
            // print would pass the loop unchecked.
            EXPECT_EQ(vistos, 3);
        }
    }
}

// At 58 mm a rule line (the coupon's write-in lines, the promissory note's
// scissors line) runs to the paper's edge and is not taken for a cut text:
// no "…"; a label or coupon without a logo starts at the top, with one under
// it; the per-unit label gives the customer a second line, under the total.
TEST(PapeisNoRolo, LinhasDeEscreverLogoAusenteEClienteDaEtiquetaA58mm) {
    QImage medidor = relatorio::Relatorio::medidorDe(300);
    const double pxmm = 300 / 25.4;
    const QChar reticencias(0x2026);
    // `inicio` finds the line by how its text starts; `fim` is the character the rule is drawn
    // with, which must still be the last one after the text is fitted to the roll.
    struct Regua { const char *modelo, *inicio; QChar fim; };
    const Regua reguas[] = {
        {"impressao/Report/frxCupomPromocional.json", "Nome :", u'_'},
        {"impressao/Report/frxCupomPromocional.json", "Telefone :", u'_'},
        {"impressao/Report/frxPromissoriaPedido.json", "✂", u'-'},
        {"impressao/Report/frxPromissoriaEntrega.json", "✂", u'-'},
    };
    for (const Regua& g : reguas) {
        SCOPED_TRACE(std::string(g.modelo) + " " + g.inicio);
        Papel papel(Modelo(g.modelo), 1);
        papel.r.definirLarguraPapel(58);
        const auto pronto = papel.r.preparar(medidor);
        int vistas = 0;
        for (const auto& e : pronto.paginas[0].elementos) {
            if (!e.texto.startsWith(QString::fromUtf8(g.inicio))) continue;
            ++vistas;
            ASSERT_EQ(e.linhas.size(), 1);
            const QString& l = e.linhas[0];
            EXPECT_FALSE(l.contains(reticencias)) << l.toStdString();
            EXPECT_EQ(l.back(), g.fim) << l.toStdString();
            const auto pintadas = LinhasPintadas(e, medidor, pxmm);
            ASSERT_EQ(pintadas.size(), 1u);
            // 58 mm less the two margins of 2 leaves 54, so the rule has to end within the last 2
            // mm and not beyond them.
            EXPECT_GT(pintadas[0].caixa.right(), 54 - 2) << "the rule reaches the edge";
            EXPECT_LE(pintadas[0].caixa.right(), 54 + 0.05);
        }
        EXPECT_EQ(vistas, 1);
    }

    // no logo: the first text at the top margin; a logo: the text under it
    struct Logo { const char *modelo, *imagem, *texto; double abaixo; };
    // `abaixo` is how far, in mm, the logo pushes the text down: with a top margin of 2 and 15
    // here, the text is expected at 17, and at 2 with no logo.
    const Logo logos[] = {
        {"impressao/Report/frxEntregaMod01.json", "PictureLogo", "MemoTipo", 15},
        {"impressao/Report/frxEntregaMod02.json", "PictureLogo", "MemoTipo", 11.5},
        {"impressao/Report/frxCupomPromocional.json", "Picture1", "MemoEmitente", 15},
    };
    QImage logo(80, 40, QImage::Format_RGB32);
    logo.fill(Qt::black);
    for (const Logo& c : logos) {
        SCOPED_TRACE(c.modelo);
        for (const bool comLogo : {false, true}) {
            Papel papel(Modelo(c.modelo), 1);
            papel.r.definirLarguraPapel(58);
            // The image goes in before preparar, since the layout depends on whether there is one.
            if (comLogo) papel.r.objeto(QString::fromUtf8(c.imagem)).imagem = logo;
            const auto pronto = papel.r.preparar(medidor);
            const auto& texto = papel.r.objeto(QString::fromUtf8(c.texto));
            for (const auto& e : pronto.paginas[0].elementos) {
                if (e.objeto != &texto) continue;
                EXPECT_NEAR(e.y, papel.margens[1] + (comLogo ? c.abaixo : 0), 0.01) << "logo " << comLogo;
            }
        }
    }

    // the per-unit label: the customer's first line beside the total, the
    // second across the label; each label one page, nothing under its end
    Papel papel(Modelo("impressao/Report/frxEntregaMod02.json"), 3);
    papel.r.definirLarguraPapel(58);
    const auto pronto = papel.r.preparar(medidor);
    ASSERT_EQ(pronto.paginas.size(), 3u);
    const auto& cliente = papel.r.objeto(QStringLiteral("MemoCliente"));
    const auto& total = papel.r.objeto(QStringLiteral("MemoTotalItens"));
    for (const auto& pg : pronto.paginas) {
        const relatorio::ElementoPronto* c = nullptr;
        const relatorio::ElementoPronto* t = nullptr;
        for (const auto& e : pg.elementos) {
            if (e.objeto == &cliente) c = &e;
            if (e.objeto == &total) t = &e;
            // 60 is the label's height in mm; with a bottom margin of 4 nothing may reach below
            // 56.
            EXPECT_LE(e.y + e.altura, 60 - papel.margens[3] + 0.01) << e.texto.toStdString();
        }
        // Both pointers are read below, so a label that lacks either element has to end the test
        // here.
        ASSERT_TRUE(c && t);
        // The 60-letter name does not fit in two lines, so the second ends in the mark; the check
        // after it asks for at least 25 characters, blanks left out and the mark counted.
        ASSERT_EQ(c->linhas.size(), 2) << c->linhas.join(u'|').toStdString();
        EXPECT_TRUE(c->linhas[1].endsWith(reticencias)) << c->linhas.join(u'|').toStdString();
        EXPECT_GE(SemBrancos(c->linhas.join(QString())).size(), 25) << c->linhas.join(u'|').toStdString();
        const auto linhasCliente = LinhasPintadas(*c, medidor, pxmm);
        const auto linhasTotal = LinhasPintadas(*t, medidor, pxmm);
        ASSERT_EQ(linhasCliente.size(), 2u);
        ASSERT_EQ(linhasTotal.size(), 1u);
        EXPECT_GE(linhasTotal[0].caixa.left() - linhasCliente[0].caixa.right(), relatorio::FolgaEntreTextos - 0.01);
        // The second line is wider than the room beside the total: its right end lies past the
        // point where the total starts.
        EXPECT_GT(linhasCliente[1].caixa.right(), linhasTotal[0].caixa.left()) << "the second line runs under the total";
    }
}

namespace {

// The elements of an object on a page.
std::vector<const relatorio::ElementoPronto*> ElementosDe(const relatorio::PaginaPronta& pg, const relatorio::ObjetoRelatorio& o) {
    // Returns pointers into the page, in page order; they hold as long as the prepared report
    // does. The object has to come from the Papel that prepared the page, since the match is by
    // address.
    std::vector<const relatorio::ElementoPronto*> r;
    for (const auto& e : pg.elementos)
        if (e.objeto == &o) r.push_back(&e);
    return r;
}

} // namespace

// A ficha printed without a logo: the issuer's name across the ficha,
// centred, and the product right under it, no blank where the logo would
// be; with a logo the name stands beside it and the product under the logo.
TEST(PapeisNoRolo, FichaSemLogoCentraONomeEComLogoOPoeAoLado) {
    QImage medidor = relatorio::Relatorio::medidorDe(300);
    const double pxmm = 300 / 25.4;
    QImage logo(80, 48, QImage::Format_RGB32);
    logo.fill(Qt::black);
    for (const char* modelo : {"impressao/Report/frxFicha.json", "impressao/Report/frxFichaMod2.json",
                               "impressao/Report/frxFichaMod3.json", "impressao/Report/frxFichaMod4.json"}) {
        for (const double larguraPapel : {58.0, 80.0})
            for (const bool comLogo : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 a %2 mm, logo %3").arg(QString::fromUtf8(modelo)).arg(larguraPapel).arg(comLogo)
                                 .toStdString());
                Papel papel(Modelo(modelo), 1);
                // A short name takes the place of the 60-letter one, which would fill the line and
                // leave nothing to tell centred from left-aligned.
                papel.definir(QStringLiteral("ItensFicha"), QStringLiteral("nomefantasia"), QStringLiteral("CANTINA DO PORTO"));
                papel.r.definirLarguraPapel(larguraPapel);
                if (comLogo) papel.r.objeto(QStringLiteral("Picture1")).imagem = logo;
                const auto pronto = papel.r.preparar(medidor);
                const auto nomes = ElementosDe(pronto.paginas[0], papel.r.objeto(QStringLiteral("MemoEmitenteFicha")));
                const auto produtos = ElementosDe(pronto.paginas[0], papel.r.objeto(QStringLiteral("MemoDescricaoFicha")));
                ASSERT_EQ(nomes.size(), 1u);
                ASSERT_EQ(produtos.size(), 1u);
                const relatorio::ElementoPronto& nome = *nomes[0];
                const auto linhas = LinhasPintadas(nome, medidor, pxmm);
                ASSERT_GE(linhas.size(), 1u);
                const double util = larguraPapel - papel.margens[0] - papel.margens[2];
                if (comLogo) {
                    // With a logo the name's box starts at 22 mm, and its first line at the box's
                    // left edge, so the text is not centred there. The product stands at least 12
                    // mm under the top margin, clear of the image.
                    EXPECT_NEAR(nome.x, 22, 0.01);
                    EXPECT_NEAR(linhas[0].caixa.left(), 22, 0.01);
                    EXPECT_GE(produtos[0]->y, papel.margens[1] + 12);
                } else {
                    ASSERT_EQ(linhas.size(), 1u) << nome.linhas.join(u'|').toStdString();
                    // as far from either edge of the paper
                    EXPECT_NEAR(linhas[0].caixa.left(), util - linhas[0].caixa.right(), 0.2);
                    // The product's top may lie at most 1 mm under the bottom of the name's box; a
                    // space kept for the missing image would show up here.
                    EXPECT_LE(produtos[0]->y - (nome.y + nome.altura), 1.01) << "a blank where the logo would be";
                }
                teste::GuardarPapel(papel.r.gerarPdf(), QStringLiteral("%1_%2_%3mm")
                                                            .arg(QFileInfo(Modelo(modelo)).completeBaseName(),
                                                                 comLogo ? QStringLiteral("com_logo") : QStringLiteral("sem_logo"))
                                                            .arg(larguraPapel));
            }
    }
}

// The A4 receipt of a long sale: its items' captions head every page the
// items run onto, once, over the items; the issuer's block only the first.
TEST(PapeisDeVariasPaginas, ReciboA4ComLegendasDosItensEmCadaPagina) {
    QImage medidor = relatorio::Relatorio::medidorDe(300);
    Papel papel(Modelo("pagamento/nfce/Report/DANFeRetrato.json"), 150);
    const relatorio::RelatorioPronto pronto = papel.r.preparar(medidor);
    ASSERT_GE(pronto.paginas.size(), 3u);
    // The same band is held under two names: this one for the header that carries the captions,
    // `itens` for the objects of its own rows.
    const auto& legenda = papel.r.banda(QStringLiteral("BandaItens"));
    // The header is read through on every page below, so it must exist.
    ASSERT_TRUE(legenda.cabecalho);
    const auto& itens = papel.r.banda(QStringLiteral("BandaItens"));
    for (size_t i = 0; i < pronto.paginas.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const auto& pg = pronto.paginas[i];
        // Start values that the first element found replaces: the highest item on the page and the
        // lowest caption. The captions stand over the items when the second is not below the
        // first.
        double topoDosItens = 1e9, baseDasLegendas = -1;
        int codigos = 0, itensNaPagina = 0;
        for (const auto& e : pg.elementos) {
            for (const auto& o : legenda.cabecalho->objetos)
                if (e.objeto == &o) {
                    baseDasLegendas = std::max(baseDasLegendas, e.y + e.altura);
                    if (e.texto == QString::fromUtf8("CÓDIGO")) ++codigos;
                }
            for (const auto& o : itens.objetos)
                if (e.objeto == &o) {
                    topoDosItens = std::min(topoDosItens, e.y);
                    ++itensNaPagina;
                }
        }
        if (itensNaPagina == 0) continue;   // the totals alone on the last page
        EXPECT_EQ(codigos, 1);
        EXPECT_LE(baseDasLegendas, topoDosItens + 0.01);
    }
    const auto palavras = teste::PalavrasDoPdf(papel.r.gerarPdf());
    // The captions are checked a second time on the printed PDF, as a set of page numbers, so a
    // word repeated on one page counts once.
    std::set<int> paginasComLegenda;
    for (const auto& p : palavras)
        if (p.texto == QString::fromUtf8("DESCRIÇÃO")) paginasComLegenda.insert(p.pagina);
    EXPECT_GE(paginasComLegenda.size(), 3u);
    teste::GuardarPapel(papel.r.gerarPdf(), QStringLiteral("DANFeRetrato_150_itens"));
}

// A dense grid printed (eleven columns on portrait A4): a twelve-digit sum
// of money keeps the list's legible type (never under 6 pt) and, too wide
// for its column at that size, takes a line of its own under the row
// instead of shrinking; every figure whole on the paper, none over another.
TEST(PapeisDeVariasPaginas, GradeDensaNaoEncolheUmValorDeDozeDigitosAbaixoDoPiso) {
    dados::ConjuntoDados ds;
    const char* campos[] = {"codigo", "nome", "telefone", "celular", "cpf", "limite", "saldo", "vendas", "cidade",
                            "email", "total"};
    // In the order of `campos` and of the same length, since one index reads both. The last
    // column, 50 wide, is the one that receives the twelve-digit sum.
    const int larguras[] = {50, 200, 100, 100, 110, 80, 80, 60, 130, 180, 50};
    for (const char* c : campos) {
        const QString n = QString::fromLatin1(c);
        // These three are declared as floating-point fields and marked as currency; the loop over
        // the columns reads that mark back from the field, so it is set in one place.
        const bool dinheiro = n == u"limite" || n == u"saldo" || n == u"total";
        ds.AdicionarCampo(n, n == u"codigo" || n == u"vendas" ? dados::TipoCampo::Inteiro32
                             : dinheiro                       ? dados::TipoCampo::Flutuante
                                                              : dados::TipoCampo::Texto,
                          80)
            .SetCurrency(dinheiro);
    }
    ds.Open();
    // Three equal rows apart from the code, with the values in the order the fields were added.
    // 123456789012.34 has 14 significant digits, which a double still holds to the cent.
    for (int i = 0; i < 3; ++i)
        ds.AppendRecord({123456 + i, QStringLiteral("MARIA APARECIDA DOS SANTOS"), "(11) 98765-4321",
                         "(11) 91234-5678", "12.345.678/0001-90", 1234.56, -12.34, 42, QStringLiteral("CAMPINAS"),
                         "maria@exemplo.com.br", 123456789012.34});
    std::vector<relatorio_usuario::ColunaImpressao> colunas;
    for (size_t i = 0; i < std::size(campos); ++i) {
        relatorio_usuario::ColunaImpressao c;
        c.campo = QString::fromLatin1(campos[i]);
        c.titulo = c.campo.toUpper();
        c.largura = larguras[i];
        c.moeda = ds.FieldByName(c.campo).IsCurrency();
        c.mascara = relatorio_usuario::MascaraDoCampo(ds.FieldByName(c.campo));
        colunas.push_back(c);
    }
    const relatorio::Relatorio r =
        relatorio_usuario::MontarGrade(ds, colunas, QStringLiteral("Clientes"), {}, {}, false, QStringLiteral("Cantina"), 8);
    QImage medidor = relatorio::Relatorio::medidorDe(300);
    const auto pronto = r.preparar(medidor);
    // Asked for the same 8 that was passed to MontarGrade above; the two have to change together,
    // or the floor would belong to another grid.
    const double piso = relatorio_usuario::TamanhoMinimoColunas(8);
    int grandes = 0;
    for (const auto& pg : pronto.paginas)
        for (const auto& e : pg.elementos) {
            if (e.objeto->tipo != relatorio::TipoObjeto::Texto || e.texto.trimmed().isEmpty()) continue;
            EXPECT_GE(e.fonte.tamanho, piso - 0.01) << "\"" << e.texto.toStdString() << "\" at " << e.fonte.tamanho << " pt";
            // Counts the layout's elements that hold the formatted sum; three rows must give
            // three, so none was dropped or cut.
            if (e.texto.contains(QStringLiteral("123.456.789.012,34"))) ++grandes;
        }
    EXPECT_EQ(grandes, 3);
    const QByteArray pdf = r.gerarPdf();
    teste::GuardarPapel(pdf, QStringLiteral("frxBasicoRetrato_grade_densa"));
    const auto palavras = teste::PalavrasDoPdf(pdf);
    int inteiros = 0;
    // A whole word must equal the sum here, so a sum broken in two, or run together with its
    // neighbour, does not count.
    for (const auto& p : palavras)
        if (p.texto == QStringLiteral("123.456.789.012,34")) ++inteiros;
    EXPECT_EQ(inteiros, 3) << "the sum whole on the paper, on each row";
    for (size_t a = 0; a < palavras.size(); ++a)
        for (size_t b = a + 1; b < palavras.size(); ++b) {
            const auto& p = palavras[a];
            const auto& q = palavras[b];
            if (p.pagina != q.pagina) continue;
            // The overlap of the two words in points; either number is negative when they stand
            // apart. Spans 10-50 and 49.8-90 overlap by 0.2, within the 0.3 allowed, so words that
            // merely touch pass.
            const double w = std::min(p.x1, q.x1) - std::max(p.x0, q.x0), h = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
            EXPECT_FALSE(w > 0.3 && h > 0.5) << "\"" << p.texto.toStdString() << "\" over \"" << q.texto.toStdString() << "\"";
        }
}
