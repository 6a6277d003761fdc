// The marketing page over a month of customers (the period ends on
// 31/03/2025): the rules' actions in priority order, the cards, the detail of
// an action or a profile with its query's filter and order, the restaurant
// part only where the database has restaurant movement, and an empty period.
#include "bi/paginas_bi.h"
#include "fixture_bi.h"
#include "suporte/marketing_bi.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class PaginaMktBI : public FixtureBI {
protected:
    void Carregar(bool restaurante) {
        teste::SemearMarketingBI(conn(), restaurante);
        f->SetCarregador(pbMarketing, [this](TMolduraBI& m) { p.PreencherMarketing(m); });
        f->AbrirNaPagina(pbMarketing);
        f->Atualizar();
        ASSERT_TRUE(f->FPaginaPronta[pbMarketing]);
    }
    QList<int> Ordens() { return FixtureBI::Ordens(p.Acoes); }
    QString Acao(int ordem, const char* campo) {
        EXPECT_TRUE(p.Acoes.Locate(U("ordem"), ordem)) << ordem;
        return p.Acoes.FieldByName(U(campo)).AsString();
    }
    // The codes of the rows a query shows, in its order.
    QList<int> Codigos(const char* consulta) {
        auto& q = dm->Q(U(consulta));
        QList<int> r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(U("codcliente")).AsInteger();
        q.First();
        return r;
    }
    bool Detalhe(int ordem) { return p.Acoes.Locate(U("ordem"), ordem) && p.AbrirDetalheAcaoMkt(*f); }
    bool Perfil(const char* codigo) { return p.Perfis.Locate(U("perfil"), U(codigo)) && p.AbrirDetalhePerfilMkt(*f); }
    TPaginaMarketingBI p;
};

TEST_F(PaginaMktBI, ComRestauranteAsAcoesEmOrdemECards) {
    Carregar(true);
    EXPECT_TRUE(f->FTemRestaurante);
    EXPECT_EQ(Ordens(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(p.InfoAcoes, U("14 ações · por prioridade"));
    EXPECT_EQ(p.InfoPerfis, U("7 clientes em 12 meses"));
    EXPECT_EQ(p.InfoProdutos, U("30 dias · 34 cupons"));
    EXPECT_EQ(p.ColunaSemana, U("Semana 2024 (R$)"));
    // Easter 20/04/2025, against last year's week up to 31/03/2024
    EXPECT_EQ(dm->FDataComemorativa, QDate(2024, 3, 31));
    EXPECT_EQ(Acao(0, "titulo"), U("Preparar a campanha da Páscoa (20/04)"));
    EXPECT_EQ(Acao(0, "quando"), U("Faltam 20 dias"));
    EXPECT_EQ(Acao(0, "cor_quando"), U("23480"));
    EXPECT_EQ(Acao(1, "titulo"), U("Promoção de terça no restaurante"));
    EXPECT_EQ(Acao(2, "quando"), U("Hoje"));   // Ana's birthday is tomorrow
    EXPECT_EQ(Acao(4, "titulo"), U("Chamar de volta 1 cliente do restaurante"));
    EXPECT_EQ(Acao(7, "titulo"), U("Fidelidade para 1 cliente que pede toda semana"));
    EXPECT_EQ(Acao(9, "titulo"), U("Brinde nas compras a partir de R$ 100"));
    EXPECT_EQ(Acao(12, "titulo"), U("Distribuir o encarte em Centro, Jardim America e Vila Nova"));
    EXPECT_EQ(Acao(13, "titulo"), U("Panfleto do delivery em Centro, Vila Nova e Jardim America"));
    EXPECT_EQ(Acao(11, "titulo"), U("Completar o celular de 2 clientes ativos"));

    EXPECT_EQ(p.Ativos.Valor, U("6"));
    EXPECT_EQ(p.Ativos.Badge.Texto, U("+1 novo"));
    EXPECT_EQ(p.Aniversario.Valor, U("3"));
    EXPECT_EQ(p.Aniversario.Badge.Texto, U("3 com celular"));
    EXPECT_EQ(p.Aniversario.Sub, U("até 30/04"));
    EXPECT_EQ(p.Celular.Valor, U("66,7%"));
    EXPECT_EQ(p.Celular.Badge.Texto, U("2 sem"));
    // 46 coupons of R$ 3.127,00 in 30 days, 9 of them with an identified customer
    EXPECT_EQ(p.Ticket.Valor, U("R$ 67,98"));
    EXPECT_EQ(p.Cupons.Valor, U("19,6%"));
    p.Perfis.First();
    EXPECT_EQ(p.Perfis.FieldByName(U("nome")).AsString(), U("Fiéis"));
    EXPECT_EQ(p.Perfis.FieldByName(U("clientes")).AsInteger(), 2);
}

TEST_F(PaginaMktBI, DetalheDaAcaoFiltraEOrdenaAConsulta) {
    Carregar(true);
    ASSERT_TRUE(Detalhe(2));
    EXPECT_EQ(p.Folha.Grade, U("grMktDetClientes"));
    EXPECT_EQ(p.Folha.Campos, (QStringList{"nome", "celular", "aniversario", "perfil", "valor_mes"}));
    EXPECT_EQ(p.Folha.Info, U("o mais próximo no topo"));
    EXPECT_EQ(p.Folha.Canal, U("MENSAGEM"));
    EXPECT_EQ(p.Folha.Cor, 5209390);
    EXPECT_EQ(p.Folha.Icone, U("cubo"));
    EXPECT_EQ(p.Folha.Ver, U("Aniversariantes dos próximos 30 dias"));
    EXPECT_EQ(Codigos("QMktClientes"), (QList<int>{803, 801, 808}));   // 1, 8 and 15 days ahead

    // the profile filter is read by the dataset layer, never SQL
    ASSERT_TRUE(Detalhe(3));
    EXPECT_EQ(Codigos("QMktClientes"), (QList<int>{805, 806}));
    EXPECT_EQ(p.Folha.Info, U("quem mais comprava no topo"));
    ASSERT_TRUE(Detalhe(5));
    EXPECT_EQ(Codigos("QMktClientes"), (QList<int>{804}));
    ASSERT_TRUE(Detalhe(11));
    EXPECT_EQ(Codigos("QMktClientes"), (QList<int>{806, 802}));   // R$ 140 a month against 560 over 231/30
    ASSERT_TRUE(Detalhe(4));
    EXPECT_EQ(p.Folha.Grade, U("grMktDetRestClientes"));
    EXPECT_EQ(Codigos("QMktRestClientes"), (QList<int>{807}));
    ASSERT_TRUE(Detalhe(7));
    EXPECT_EQ(Codigos("QMktRestClientes"), (QList<int>{801}));
    ASSERT_TRUE(Detalhe(0));
    EXPECT_EQ(p.Folha.Grade, U("grMktDetData"));
    EXPECT_EQ(p.Folha.Info, U("a semana até 31/03/2024 contra a média das 8 semanas antes"));
    EXPECT_TRUE(p.Folha.Campos.isEmpty());
    ASSERT_TRUE(Detalhe(9));
    EXPECT_EQ(p.Folha.Info, U("cupons dos 30 dias · valor da oferta R$ 100"));
    ASSERT_TRUE(Detalhe(13));
    EXPECT_EQ(p.Folha.Grade, U("grMktDetRestBairros"));

    // a profile: its customers, how many have a mobile and what they are worth
    ASSERT_TRUE(Perfil("Fiel"));
    EXPECT_EQ(Codigos("QMktClientes"), (QList<int>{801, 802}));
    EXPECT_EQ(p.Folha.Titulo, U("Fiéis: 2 clientes"));
    EXPECT_EQ(p.Folha.Porque, U("Vieram em 6 dias ou mais nos últimos 90 — a base da loja. 1 tem celular."));
    EXPECT_EQ(p.Folha.Impacto, U("R$ 1.440"));
    EXPECT_EQ(p.Folha.Legenda, U("em 90 dias"));
    EXPECT_EQ(p.Folha.Canal, U("PERFIL"));
    EXPECT_EQ(p.Folha.Quando, QString());
    EXPECT_EQ(p.Folha.CorQuando, -1);
    EXPECT_EQ(p.Folha.Campos, (QStringList{"nome", "celular", "visitas_90", "valor_90", "ultima", "ritmo"}));
    ASSERT_TRUE(Perfil("Em risco"));
    EXPECT_EQ(Codigos("QMktClientes"), (QList<int>{805, 806}));
    EXPECT_EQ(p.Folha.Impacto, U("R$ 360"));   // 300 over 41/30 months and 140
    EXPECT_EQ(p.Folha.Legenda, U("por mês que eles compravam"));
    EXPECT_EQ(p.Folha.Info, U("quem mais comprava no topo"));

    // the next load shows every customer again
    f->Atualizar();
    EXPECT_EQ(dm->Q(U("QMktClientes")).RecordCount(), 8);
    EXPECT_EQ(dm->Q(U("QMktRestClientes")).RecordCount(), 2);
}

TEST_F(PaginaMktBI, SemRestauranteAsConsultasDeleNaoAbrem) {
    Carregar(false);
    EXPECT_FALSE(f->FTemRestaurante);
    for (const char* q : {"QMktRestClientes", "QMktRestDias", "QMktRestBairros"})
        EXPECT_FALSE(dm->Q(U(q)).Active()) << q;
    EXPECT_EQ(Ordens(), (QList<int>{0, 2, 3, 5, 6, 8, 9, 10, 11, 12}));
}

TEST_F(PaginaMktBI, PeriodoVazio) {
    Carregar(true);
    Periodo(QDate(2030, 1, 1), QDate(2030, 1, 31));
    f->Atualizar();
    ASSERT_TRUE(f->FPaginaPronta[pbMarketing]);
    // Carnival 2030 is found, but nothing sold in last year's week
    EXPECT_TRUE(p.FMktTemData);
    EXPECT_EQ(p.Acoes.RecordCount(), 0);
    EXPECT_EQ(p.InfoAcoes, U("0 ações · por prioridade"));
    EXPECT_EQ(p.InfoPerfis, U("0 clientes em 12 meses"));
    EXPECT_EQ(p.InfoProdutos, U("30 dias"));
    EXPECT_EQ(p.Ativos.Valor, U("0"));
    EXPECT_EQ(p.Ativos.Badge.Texto, U("nenhum novo"));
    EXPECT_EQ(p.Celular.Valor, U("—"));
    EXPECT_EQ(p.Ticket.Valor, U("—"));
    EXPECT_EQ(p.Cupons.Valor, U("—"));
    EXPECT_EQ(p.Aniversario.Valor, U("0"));
    // nothing to open: an empty list, a profile without customers
    EXPECT_FALSE(p.AbrirDetalheAcaoMkt(*f));
    ASSERT_EQ(p.Perfis.RecordCount(), 5);
    for (p.Perfis.First(); !p.Perfis.Eof(); p.Perfis.Next())
        EXPECT_FALSE(p.AbrirDetalhePerfilMkt(*f));
    EXPECT_EQ(p.Folha.Titulo, QString());
    EXPECT_EQ(p.Folha.Grade, QString());
}

} // namespace
} // namespace mesalto::bi
