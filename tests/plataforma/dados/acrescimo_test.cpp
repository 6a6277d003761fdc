// Appending row after row (bulk loading, a report's dataset) against a
// model of what the dataset must show: the rows that pass the filter, in the
// sort order with equal keys in load order, the cursor on the row posted,
// bookmarks valid, with edits and deletes in between.
#include "plataforma/dados/conjunto.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace mesalto;
using namespace mesalto::dados;

namespace {

struct Modelo {
    Marcador id;
    int codigo, grupo;
    double valor;
    bool ativo;
};

struct Cenario {
    const char* nome;
    QString ordem; // IndexFieldNames
    bool filtrar;  // only "ativo" rows
};

class Acrescimos : public ::testing::TestWithParam<Cenario> {};

// The view the model gives for the scenario.
std::vector<const Modelo*> Esperada(const std::vector<Modelo>& linhas, const Cenario& c) {
    std::vector<const Modelo*> r;
    for (const auto& l : linhas)
        if (!c.filtrar || l.ativo)
            r.push_back(&l);
    if (c.ordem == QLatin1String("grupo ASC, valor DESC"))
        std::stable_sort(r.begin(), r.end(), [](const Modelo* a, const Modelo* b) {
            return a->grupo != b->grupo ? a->grupo < b->grupo : a->valor > b->valor;
        });
    else if (c.ordem == QLatin1String("grupo"))
        std::stable_sort(r.begin(), r.end(), [](const Modelo* a, const Modelo* b) { return a->grupo < b->grupo; });
    return r;
}

void ConferirVisao(ConjuntoDados& ds, const std::vector<Modelo>& linhas, const Cenario& c, int passo) {
    const auto esperada = Esperada(linhas, c);
    ASSERT_EQ(ds.RecordCount(), int(esperada.size())) << "passo " << passo;
    for (int i = 0; i < int(esperada.size()); ++i) {
        ASSERT_EQ(ds.ValorNaLinha(i, 0).toInt(), esperada[size_t(i)]->codigo) << "linha " << i << " passo " << passo;
        ASSERT_EQ(ds.MarcadorNaLinha(i), esperada[size_t(i)]->id) << "linha " << i << " passo " << passo;
    }
}

TEST_P(Acrescimos, VisaoIgualAoModeloComEdicoesEExclusoesNoMeio) {
    const Cenario c = GetParam();
    ConjuntoDados ds;
    ds.AdicionarCampo("codigo", TipoCampo::Inteiro32);
    ds.AdicionarCampo("grupo", TipoCampo::Inteiro32);
    ds.AdicionarCampo("valor", TipoCampo::Flutuante);
    ds.AdicionarCampo("ativo", TipoCampo::Booleano);
    ds.Open();
    if (!c.ordem.isEmpty())
        ds.SetIndexFieldNames(c.ordem);
    if (c.filtrar)
        ds.DefinirFiltro("tela", [](const Registro& r) { return r.valor(3).toBool(); });

    std::vector<Modelo> linhas;
    unsigned semente = 12345;
    auto sorteio = [&](unsigned n) {
        semente = semente * 1103515245u + 12345u;
        return (semente >> 8) % n;
    };
    QSignalSpy dados(&ds, &ConjuntoDados::dadosMudaram);
    int acrescimos = 0;
    Marcador proximo = 1;
    for (int passo = 0; passo < 1500; ++passo) {
        const int codigo = passo + 1;
        const int grupo = int(sorteio(5));
        const double valor = double(sorteio(4)); // many equal keys
        const bool ativo = sorteio(3) != 0;
        const int sinaisAntes = dados.count();
        ds.AppendRecord({codigo, grupo, valor, ativo});
        ++acrescimos;
        EXPECT_EQ(dados.count(), sinaisAntes + 1) << "one notice per appended row";
        // bookmarks are given in load order
        linhas.push_back({proximo++, codigo, grupo, valor, ativo});
        if (!c.filtrar || ativo) {
            EXPECT_EQ(ds.GetBookmark(), linhas.back().id);
            ASSERT_EQ(ds.FieldByName("codigo").AsInteger(), codigo) << "the posted row is current";
            EXPECT_FALSE(ds.Eof());
            EXPECT_FALSE(ds.Bof());
        } else {
            EXPECT_FALSE(ds.BookmarkValid(linhas.back().id));
        }
        if (passo % 7 == 6 && !ds.IsEmpty()) {
            // edit a row somewhere: it may move or be hidden
            ds.SetRecNo(int(sorteio(unsigned(ds.RecordCount()))) + 1);
            const Marcador m = ds.GetBookmark();
            auto it = std::find_if(linhas.begin(), linhas.end(), [m](const Modelo& l) { return l.id == m; });
            ASSERT_NE(it, linhas.end());
            ds.Edit();
            it->grupo = int(sorteio(5));
            it->ativo = sorteio(4) != 0;
            ds.FieldByName("grupo").SetValue(it->grupo);
            ds.FieldByName("ativo").SetValue(it->ativo);
            ds.Post();
        }
        if (passo % 13 == 12 && !ds.IsEmpty()) {
            ds.SetRecNo(int(sorteio(unsigned(ds.RecordCount()))) + 1);
            const Marcador m = ds.GetBookmark();
            ds.Delete();
            linhas.erase(std::find_if(linhas.begin(), linhas.end(), [m](const Modelo& l) { return l.id == m; }));
            EXPECT_FALSE(ds.BookmarkValid(m));
        }
        if (passo % 100 == 99)
            ConferirVisao(ds, linhas, c, passo);
    }
    ConferirVisao(ds, linhas, c, -1);
    // every row still reachable by its bookmark, landing on its own values
    for (const auto& l : linhas) {
        if (c.filtrar && !l.ativo) {
            EXPECT_FALSE(ds.BookmarkValid(l.id));
            continue;
        }
        ASSERT_TRUE(ds.GotoBookmark(l.id)) << l.codigo;
        EXPECT_EQ(ds.FieldByName("codigo").AsInteger(), l.codigo);
        EXPECT_EQ(ds.FieldByName("grupo").AsInteger(), l.grupo);
    }
    // what a full rebuild gives is what the appends gave
    ds.Refresh();
    ConferirVisao(ds, linhas, c, -2);
    EXPECT_GE(acrescimos, 1500);
}

INSTANTIATE_TEST_SUITE_P(ConjuntoMemoria, Acrescimos,
                         ::testing::Values(Cenario{"SemOrdem", QString(), false},
                                           Cenario{"SemOrdemComFiltro", QString(), true},
                                           Cenario{"PorGrupo", QStringLiteral("grupo"), false},
                                           Cenario{"DuasChavesComFiltro", QStringLiteral("grupo ASC, valor DESC"), true}),
                         [](const auto& i) { return std::string(i.param.nome); });

// An append while the cursor sits on an earlier row of a filtered view whose
// new row is hidden leaves the cursor where it was.
TEST(ConjuntoMemoria, AcrescimoOcultoNaoMoveOCursor) {
    ConjuntoDados ds;
    ds.AdicionarCampo("codigo", TipoCampo::Inteiro32);
    ds.Open();
    ds.DefinirFiltro("pares", [](const Registro& r) { return r.valor(0).toInt() % 2 == 0; });
    for (int i = 1; i <= 10; ++i)
        ds.AppendRecord({i});
    ds.SetRecNo(2);
    ASSERT_EQ(ds.FieldByName("codigo").AsInteger(), 4);
    ds.AppendRecord({11});
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.FieldByName("codigo").AsInteger(), 4);
    EXPECT_EQ(ds.RecordCount(), 5);
    ds.AppendRecord({12});
    EXPECT_EQ(ds.RecNo(), 6);
    EXPECT_EQ(ds.FieldByName("codigo").AsInteger(), 12);
}

} // namespace
