// A text on paper as the operator reads it: the line breaker never loses a
// letter (accents and combining marks included), texts side by side keep a
// gap, a cut text says so with "…", and value columns follow the band's width.
#include "plataforma/relatorio/relatorio.h"
#include "suporte/papel_teste.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::relatorio;

namespace {

QImage medidor() { return Relatorio::medidorDe(300); }
constexpr double PxMm = 300 / 25.4;

QString semBrancos(QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); }

QFontMetricsF metricaDe(const ElementoPronto& e, QImage& m) {
    QFont f(e.fonte.familia);
    f.setPointSizeF(e.fonte.tamanho);
    f.setBold(e.fonte.negrito);
    return QFontMetricsF(f, &m);
}

const ElementoPronto& unico(const RelatorioPronto& p, const QString& nome) {
    for (const auto& e : p.paginas.at(0).elementos)
        if (e.objeto->nome == nome) return e;
    throw std::runtime_error(nome.toStdString());
}

} // namespace

// One growing box, six texts, 7 to 9 pt, widths from 8 to 60 mm by 0,25 mm:
// every layout's lines joined give the text back, each fits its box as it
// is measured when painted, and no line starts with a mark torn from its
// letter.
TEST(QuebraDeLinha, NenhumaLetraSePerdeOndeAPalavraQuebra) {
    const QStringList textos{
        QString::fromUtf8("DOCE DE GOIABADA À MODA DA VOVÓ COM QUEIJO"),
        QString::fromUtf8("REFRIGERANTE LATA 350ML GUARANÁ ANTÁRCTICA"),
        QString::fromUtf8("ENTREGAR NO CONDOMÍNIOPRAÇADAVOVÓJOÃO BLOCO B"),
        QString::fromUtf8("FRITAS ACEBOLADAS PORÇÃO GRANDE"),
        // letters written with combining accents (as some keyboards send them)
        QString::fromUtf8("PA\u0303O DE QUEIJO MINEIRO E CAFE\u0301 COM LEITE A\u0300 VONTADE"),
        QString::fromUtf8("AÇAÍ1KGCOMLEITEEMPÓGRANOLAMORANGOBANANAELEITECONDENSADO"),
    };
    Relatorio r = Relatorio::deJson(R"({"papel":{"largura":80,"margens":[2,2,2,2]},"bandas":[
        {"tipo":"faixa","altura":4,"objetos":[{"nome":"t","largura":8,"texto":"[t]"}]}]})");
    QImage m = medidor();
    int layouts = 0;
    for (const QString& texto : textos)
        for (double pontos : {7.0, 8.0, 9.0})
            for (int q = 0; q <= (60 - 8) * 4; ++q) {
                const double largura = 8 + q * 0.25;
                r.definirVariavel("t", texto);
                r.objeto("t").largura = largura;
                r.objeto("t").fonte.tamanho = pontos;
                const RelatorioPronto p = r.preparar(m);
                const ElementoPronto& e = unico(p, "t");
                ++layouts;
                SCOPED_TRACE(QStringLiteral("%1 a %2 pt em %3 mm: %4")
                                 .arg(texto).arg(pontos).arg(largura).arg(e.linhas.join(u'|')).toStdString());
                ASSERT_EQ(semBrancos(e.linhas.join(QString())), semBrancos(texto));
                const QFontMetricsF fm = metricaDe(e, m);
                for (const QString& l : e.linhas) {
                    ASSERT_LE(fm.horizontalAdvance(l), largura * PxMm + 0.01) << l.toStdString();
                    ASSERT_FALSE(!l.isEmpty() && l[0].category() == QChar::Mark_NonSpacing) << l.toStdString();
                }
            }
    EXPECT_EQ(layouts, 3762);
}

// Two texts on one line: the figures of neighbouring columns never come
// closer than the gap, whatever the alignments, and a figure shrinks to its
// box minus the gap rather than to its box.
TEST(TextosLadoALado, DuasColunasGuardamAFolgaEntreSi) {
    struct Caso {
        const char *esquerda, *direita;
        const char *alinhaEsquerda, *alinhaDireita;
        double largura; // of both boxes, mm
    };
    const Caso casos[] = {
        {"1000", "99.999,99", "direita", "direita", 14.5},  // quantity and unit price
        {"123456", "MARIA", "esquerda", "esquerda", 11},    // a six-digit code and the description
        {"169.147,90", "170.419,97", "direita", "direita", 17}, // bold totals side by side
        {"1000", "PIZZA", "direita", "esquerda", 14},       // a figure set against a name
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.esquerda) + " | " + c.direita);
        Relatorio r = Relatorio::deJson(QStringLiteral(R"({"papel":{"largura":80,"margens":[2,2,2,2]},"bandas":[
            {"tipo":"faixa","altura":4,"objetos":[
              {"nome":"a","x":10,"largura":%1,"texto":"%2","alinhamento":"%3","fonte":{"negrito":true}},
              {"nome":"b","x":%4,"largura":%1,"texto":"%5","alinhamento":"%6","fonte":{"negrito":true}}]}]})")
                                            .arg(c.largura)
                                            .arg(QString::fromUtf8(c.esquerda), QString::fromUtf8(c.alinhaEsquerda))
                                            .arg(10 + c.largura)
                                            .arg(QString::fromUtf8(c.direita), QString::fromUtf8(c.alinhaDireita))
                                            .toUtf8());
        const auto ps = teste::PalavrasDoPdf(r.gerarPdf());
        const teste::PalavraPdf* a = nullptr;
        const teste::PalavraPdf* b = nullptr;
        for (const auto& p : ps) {
            if (p.texto == QString::fromUtf8(c.esquerda)) a = &p;
            if (p.texto == QString::fromUtf8(c.direita)) b = &p;
        }
        ASSERT_TRUE(a && b) << "read as one word";
        EXPECT_GE(b->x0 - a->x1, FolgaEntreTextos * 72 / 25.4 - 0.15);
        // each inside its own box
        EXPECT_GE(a->x0, (2 + 10) * 72 / 25.4 - 0.3);
        EXPECT_LE(b->x1, (2 + 10 + 2 * c.largura) * 72 / 25.4 + 0.3);
    }
    // alone on its line a text has its whole box
    Relatorio so = Relatorio::deJson(R"({"papel":{"largura":80},"bandas":[{"tipo":"faixa","altura":4,"objetos":[
        {"nome":"a","x":10,"largura":14.5,"texto":"99.999,99","alinhamento":"direita"}]}]})");
    QImage m = medidor();
    const RelatorioPronto pronto = so.preparar(m);
    const ElementoPronto& e = unico(pronto, "a");
    EXPECT_EQ(e.recuoEsquerda + e.recuoDireita, 0);
}

// A box that cannot grow shows what fits; a cut text ends in "…" so two
// names with a common start are told apart, except a dot leader, which is
// cut plainly; a text that fits is left as it is.
TEST(TextoCortado, TerminaEmReticencias) {
    struct Caso {
        const char* texto;
        double largura, altura;
        bool reticencias;
        const char* esperado; // the last line; "" when only checked for the mark
    };
    const Caso casos[] = {
        {"BANQUETE DE CASAMENTO COMPLETO", 30, 4, true, ""},
        {"CARTÃO DE CRÉDITO", 22, 4, true, ""},
        {"PIZZA", 30, 4, true, "PIZZA"},
        {"MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE GONÇALVES", 30, 8, true, ""},
        {"............................................................", 20, 4, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        Relatorio r = Relatorio::deJson(QStringLiteral(R"({"papel":{"largura":80},"bandas":[{"tipo":"faixa","altura":4,
            "objetos":[{"nome":"a","largura":%1,"altura":%2,"esticar":false,"reticencias":%3,"texto":"[t]"}]}]})")
                                            .arg(c.largura).arg(c.altura)
                                            .arg(c.reticencias ? "true" : "false")
                                            .toUtf8());
        r.definirVariavel("t", QString::fromUtf8(c.texto));
        QImage m = medidor();
        const RelatorioPronto pronto = r.preparar(m);
        const ElementoPronto& e = unico(pronto, "a");
        ASSERT_FALSE(e.linhas.isEmpty());
        const QString ultima = e.linhas.last();
        if (*c.esperado) {
            EXPECT_EQ(e.linhas, QStringList{QString::fromUtf8(c.esperado)});
            continue;
        }
        EXPECT_EQ(e.linhas.size(), qRound(c.altura / 4));
        EXPECT_EQ(ultima.endsWith(QChar(0x2026)), c.reticencias) << ultima.toStdString();
        // what shows is the text's start, and fits the box
        QString mostrado = e.linhas.join(u' ');
        mostrado.remove(QChar(0x2026));
        EXPECT_TRUE(semBrancos(QString::fromUtf8(c.texto)).startsWith(semBrancos(mostrado))) << mostrado.toStdString();
        for (const QString& l : e.linhas) EXPECT_LE(metricaDe(e, m).horizontalAdvance(l), c.largura * PxMm + 0.01);
    }
}

// Value columns counted from the band's right edge stay on any paper, and a
// narrow paper puts the objects where their narrow place says.
TEST(ColunasDoRolo, AcompanhamALarguraDaBandaENoPapelEstreitoMudamDeLugar) {
    const char* const modelo = R"({"papel":{"largura":0,"margens":[2,2,2,2],"estreito":60},"bandas":[
        {"tipo":"faixa","nome":"Linha","altura":4,"estreito":{"altura":8},"objetos":[
          {"nome":"desc","largura":-34,"texto":"PIZZA","estreito":{"largura":0}},
          {"nome":"unit","x":-34,"largura":16,"texto":"99.999,99","alinhamento":"direita","estreito":{"y":4}},
          {"nome":"total","x":-18,"texto":"148.960,00","alinhamento":"direita","estreito":{"y":4}}]},
        {"tipo":"faixa","altura":4,"objetos":[{"nome":"fim","texto":"FIM"}]}]})";
    for (double papel : {58.0, 72.0, 80.0}) {
        SCOPED_TRACE(papel);
        Relatorio r = Relatorio::deJson(modelo);
        r.definirLarguraPapel(papel);
        QImage m = medidor();
        const RelatorioPronto p = r.preparar(m);
        const double util = papel - 4;
        const ElementoPronto& total = unico(p, "total");
        const ElementoPronto& unit = unico(p, "unit");
        const ElementoPronto& desc = unico(p, "desc");
        EXPECT_NEAR(total.x + total.largura, util, 1e-9);
        EXPECT_NEAR(unit.x, util - 34, 1e-9);
        const bool estreito = papel <= 60;
        EXPECT_NEAR(desc.largura, estreito ? util : util - 34, 1e-9);
        EXPECT_NEAR(total.y, estreito ? 2 + 4 : 2, 1e-9);
        EXPECT_NEAR(unico(p, "fim").y, estreito ? 2 + 8 : 2 + 4, 1e-9);
        for (const ElementoPronto* e : {&total, &unit})
            EXPECT_EQ(e->fonte.tamanho, 8) << "room for the figure on every paper";
    }
}

// A colon set off by a blank ("TOTAL :") goes with its word: it never opens a
// line alone, whatever the width.
TEST(QuebraDeLinha, DoisPontosNaoFicamSozinhosNumaLinha) {
    Relatorio r = Relatorio::deJson(R"({"papel":{"largura":80,"margens":[2,2,2,2]},"bandas":[
        {"tipo":"faixa","altura":4,"objetos":[{"nome":"t","largura":30,"texto":"DINHEIRO FORA DO SALDO :",
          "fonte":{"negrito":true}}]}]})");
    QImage m = medidor();
    for (int q = 0; q <= 40; ++q) {
        r.objeto("t").largura = 20 + q * 0.5;
        const RelatorioPronto p = r.preparar(m);
        const ElementoPronto& e = unico(p, "t");
        SCOPED_TRACE(e.linhas.join(u'|').toStdString());
        for (const QString& l : e.linhas) EXPECT_FALSE(l.trimmed().startsWith(u':'));
        EXPECT_TRUE(e.linhas.last().endsWith(QStringLiteral("SALDO :")));
    }
}

// A band kept for a picture that has none (the logo of a store without one)
// takes no room; a row's shading runs down with the row that grew.
TEST(Bandas, LogoAusenteNaoDeixaBrancoESombraAcompanhaALinha) {
    Relatorio r = Relatorio::deJson(R"({"papel":{"largura":72,"margens":[2,2,2,2]},"bandas":[
        {"tipo":"faixa","nome":"MDLogo","altura":22,"objetos":[{"tipo":"imagem","nome":"Logo","largura":36,"altura":20}]},
        {"tipo":"titulo","altura":5,"objetos":[{"nome":"titulo","texto":"Relatório"}]},
        {"tipo":"faixa","altura":4,"objetos":[
          {"nome":"sombra","texto":"","altura":4,"alturaDaBanda":true,"fundo":"#EBEBEB"},
          {"nome":"nome","largura":30,"texto":"BANQUETE DE CASAMENTO COMPLETO PARA CEM PESSOAS"}]}]})");
    QImage m = medidor();
    {
        const RelatorioPronto p = r.preparar(m);
        EXPECT_NEAR(unico(p, "titulo").y, 2, 1e-9) << "the title at the top margin";
        const ElementoPronto& nome = unico(p, "nome");
        const ElementoPronto& sombra = unico(p, "sombra");
        ASSERT_GT(nome.linhas.size(), 1);
        EXPECT_GE(sombra.y + sombra.altura, nome.y + nome.altura - 0.01);
    }
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    r.objeto("Logo").imagem = logo;
    const RelatorioPronto p = r.preparar(m);
    EXPECT_NEAR(unico(p, "titulo").y, 2 + 22, 1e-9) << "with a logo, under it";
}

// Columns whose boxes are closer than the gap still keep it; a box laid past
// the band ends at its edge; a figure that at the smallest size still runs
// past its box onto its neighbour goes down to a line of its own, under its
// column, and what was under the line goes down with it.
TEST(TextosLadoALado, CaixasQuaseJuntasBordaDaBandaEFiguraQueNaoCabe) {
    QImage m = medidor();
    {
        // two grid columns 2 units (0,53 mm) apart, the first one full
        Relatorio r = Relatorio::deJson(R"({"papel":{"largura":80,"margens":[2,2,2,2]},"bandas":[
            {"tipo":"faixa","altura":4,"objetos":[
              {"nome":"a","x":0,"largura":20,"texto":"MARIA APARECIDA DOS SANTOS","esticar":false},
              {"nome":"b","x":20.53,"largura":20,"texto":"(11) 98765-4321","esticar":false},
              {"nome":"c","x":60,"largura":30,"texto":"123456789"}]}]})");
        const RelatorioPronto p = r.preparar(m);
        const ElementoPronto& a = unico(p, "a");
        const ElementoPronto& c = unico(p, "c");
        const QFontMetricsF fm = metricaDe(a, m);
        EXPECT_LE(a.x + fm.horizontalAdvance(a.linhas[0]) / PxMm, 20.53 - FolgaEntreTextos + 0.01) << a.linhas[0].toStdString();
        EXPECT_NEAR(c.x + c.largura, 76, 1e-9) << "ends at the band's edge";
        EXPECT_EQ(c.linhas, QStringList{"123456789"});
    }
    // the received and the change of a closing in 16 and 14 mm, bold
    const char* const modelo = R"({"papel":{"largura":72,"margens":[2,2,2,4]},"fonte":{"tamanho":7},"bandas":[
        {"tipo":"faixa","altura":5,"objetos":[
          {"nome":"rotulo","y":1,"largura":30,"texto":"TOTAL:","fonte":{"negrito":true}},
          {"nome":"recebido","x":38,"y":1,"largura":16,"texto":"[recebido]","alinhamento":"direita","fonte":{"negrito":true}},
          {"nome":"troco","x":54,"y":1,"texto":"[troco]","alinhamento":"direita","fonte":{"negrito":true}},
          {"nome":"abaixo","y":5,"texto":"FIM"}]}]})";
    struct Caso { const char *recebido, *troco; bool desce; };
    const Caso casos[] = {{"39.999.960,00", "11.663.797,36", true}, {"39.999.960,00", "0,00", false},
                          {"1.234,56", "99.999,99", false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.troco);
        Relatorio r = Relatorio::deJson(modelo);
        r.definirVariavel("recebido", QString::fromUtf8(k.recebido));
        r.definirVariavel("troco", QString::fromUtf8(k.troco));
        const RelatorioPronto p = r.preparar(m);
        const ElementoPronto& recebido = unico(p, "recebido");
        const ElementoPronto& troco = unico(p, "troco");
        const ElementoPronto& abaixo = unico(p, "abaixo");
        EXPECT_EQ(troco.y > recebido.y + 0.5, k.desce);
        EXPECT_GE(abaixo.y, troco.y + troco.altura - 0.01) << "what was under the line stays under it";
        const auto ps = teste::PalavrasDoPdf(r.gerarPdf());
        const teste::PalavraPdf* a = nullptr;
        const teste::PalavraPdf* b = nullptr;
        for (const auto& w : ps) {
            if (w.texto == QString::fromUtf8(k.recebido)) a = &w;
            if (w.texto == QString::fromUtf8(k.troco)) b = &w;
        }
        ASSERT_TRUE(a && b) << "each whole";
        EXPECT_LE(b->x1, 70 * 72 / 25.4 + 0.3) << "inside the paper";
        if (!k.desce) {
            EXPECT_GE(b->x0 - a->x1, FolgaEntreTextos * 72 / 25.4 - 0.15);
        }
    }
}
