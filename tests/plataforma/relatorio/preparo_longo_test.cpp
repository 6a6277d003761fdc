// Laying out a long report: a text gets the same lines in row 1 and in row
// 100,000 (whatever the layer remembers or skips in between), the progress
// counts the master rows and stops the layout when answered false, and the
// layout runs on a worker thread over an image measurer.
#include "plataforma/dados/conjunto.h"
#include "plataforma/relatorio/relatorio.h"

#include <QImage>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::relatorio;

namespace {

// One narrow text per row, stretching and fixed, in a box of 30 mm.
const char* const Lista = R"({
  "nome": "lista", "papel": { "largura": 60 },
  "bandas": [
    { "tipo": "mestre", "nome": "Linhas", "conjunto": "Itens", "altura": 4, "objetos": [
      { "nome": "estica", "largura": 30, "texto": "[texto]" },
      { "nome": "fixo", "x": 31, "largura": 25, "esticar": false, "texto": "[texto]" } ] }
  ]
})";

struct Itens {
    dados::ConjuntoDados ds;
    explicit Itens(const QStringList& textos) {
        ds.AdicionarCampo("texto", dados::TipoCampo::Texto, 300);
        ds.Open();
        for (const QString& t : textos)
            ds.AppendRecord({t});
        ds.First();
    }
};

QImage medidor() { return Relatorio::medidorDe(300); }

// The lines of each object of the one-row report of `texto`.
std::vector<QStringList> sozinho(const QString& texto) {
    Relatorio r = Relatorio::deJson(Lista);
    Itens i({texto});
    r.registrarConjunto("Itens", &i.ds);
    QImage m = medidor();
    std::vector<QStringList> l;
    const RelatorioPronto pronto = r.preparar(m);
    for (const auto& e : pronto.paginas.at(0).elementos)
        l.push_back(e.linhas);
    return l;
}

TEST(PreparoLongo, UmTextoTemAsMesmasLinhasSozinhoOuDepoisDeMilOutros) {
    const QStringList casos = {
        "PIZZA CALABRESA",
        "01/02/2025 12:34:56",
        "Açaí com granola  ",
        "R$ 1.234,56",
        "",
        "um texto comprido o bastante para quebrar em mais de uma linha na caixa estreita",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "WWWWWWWWWWWWWWW",     // near the edge of the box
        "linha\nquebrada",
        "日本語のテキスト",
    };
    // every case, many times over and between plenty of other texts
    QStringList longa;
    for (int i = 0; i < 1000; ++i)
        longa << QStringLiteral("ITEM %1").arg(i);
    for (int volta = 0; volta < 3; ++volta)
        longa << casos;
    Relatorio r = Relatorio::deJson(Lista);
    Itens i(longa);
    r.registrarConjunto("Itens", &i.ds);
    QImage m = medidor();
    const auto pronto = r.preparar(m);
    const auto& els = pronto.paginas.at(0).elementos;
    ASSERT_EQ(els.size(), size_t(2 * longa.size()));
    for (int k = 0; k < longa.size(); ++k) {
        if (k < 1000 && k % 97 != 0)
            continue;
        const auto esperado = sozinho(longa[k]);
        ASSERT_EQ(esperado.size(), 2u);
        for (int o = 0; o < 2; ++o) {
            const auto& e = els[size_t(2 * k + o)];
            EXPECT_EQ(e.linhas, esperado[size_t(o)]) << longa[k].toStdString() << " object " << o;
        }
    }
    EXPECT_GT(els.back().y, els.front().y);
}

TEST(PreparoLongo, AndamentoContaAsLinhasEPodeParar) {
    QStringList textos;
    for (int i = 0; i < 5000; ++i)
        textos << QStringLiteral("LINHA %1").arg(i);
    Relatorio r = Relatorio::deJson(Lista);
    Itens i(textos);
    r.registrarConjunto("Itens", &i.ds);
    QImage m = medidor();

    int chamadas = 0, ultima = -1, total = 0;
    bool crescente = true;
    const auto pronto = r.preparar(m, [&](int feitas, int todas) {
        ++chamadas;
        crescente = crescente && feitas >= ultima;
        ultima = feitas;
        total = todas;
        return true;
    });
    EXPECT_EQ(pronto.paginas.at(0).elementos.size(), 10000u);
    EXPECT_GT(chamadas, 10);
    EXPECT_TRUE(crescente);
    EXPECT_EQ(total, 5000);
    EXPECT_EQ(ultima, 5000) << "the last call says the layout is whole";

    int vistas = 0;
    EXPECT_THROW(r.preparar(m,
                            [&](int feitas, int) {
                                vistas = feitas;
                                return feitas < 1000;
                            }),
                 RelatorioCancelado);
    EXPECT_GE(vistas, 1000);
    EXPECT_LT(vistas, 5000) << "it stops soon after the answer";
    // cancelled, the report lays out again from the start
    EXPECT_EQ(r.preparar(m).paginas.at(0).elementos.size(), 10000u);
}

TEST(PreparoLongo, PreparaNumaThreadDeTrabalhoComOMedidorDeImagem) {
    QStringList textos;
    for (int i = 0; i < 2000; ++i)
        textos << QStringLiteral("PRODUTO %1 - %2").arg(i).arg(i % 7 ? "MESA" : "um texto longo que quebra na caixa");
    Relatorio r = Relatorio::deJson(Lista);
    Itens i(textos);
    r.registrarConjunto("Itens", &i.ds);
    QImage m = medidor();
    const auto aqui = r.preparar(m);
    RelatorioPronto la;
    std::thread t([&] {
        QImage outro = medidor();
        la = r.preparar(outro);
    });
    t.join();
    ASSERT_EQ(la.paginas.at(0).elementos.size(), aqui.paginas.at(0).elementos.size());
    EXPECT_DOUBLE_EQ(la.tamanho.height(), aqui.tamanho.height());
    for (size_t k = 0; k < aqui.paginas[0].elementos.size(); k += 13)
        EXPECT_EQ(la.paginas[0].elementos[k].linhas, aqui.paginas[0].elementos[k].linhas);
}

} // namespace
