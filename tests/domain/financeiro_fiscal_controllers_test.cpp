// Payment-method finders, the finance records of a sale payment (receivables,
// cheques, exchange coupons, operator movements) and the fiscal finders.
#include "domain/controllers/financeiro_controllers.h"
#include "domain/controllers/fiscal_controllers.h"
#include "orm/pool_query.h"
#include "plataforma/bd/script.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

class Controladores : public teste::TesteComBanco {
protected:
    void TearDown() override {
        orm::TqvPoolQuery::LiberarConexao(&conn());
        TesteComBanco::TearDown();
    }
    QString linhas(const QString& sql) {
        const auto r = conn().executar(sql);
        QStringList l;
        for (int i = 0; i < r.linhas(); ++i) {
            QStringList c;
            for (int j = 0; j < r.colunas(); ++j)
                c << (r.valor(i, j).isNull() ? QStringLiteral("-") : r.valor(i, j).toString());
            l << c.join(QLatin1Char(' '));
        }
        return l.join(QStringLiteral(" | "));
    }
    static TPgtoVenda pagamento(int venda, int pgto) {
        TPgtoVenda p;
        p.Codvenda = venda;
        p.Codpgtomovimentoecf = pgto;
        return p;
    }
};

} // namespace

TEST_F(Controladores, FormasDePagamentoListaBuscaEDizSeExiste) {
    conn().executar(QStringLiteral(
        "insert into formapagamento (codformapagamento, descricao, permitetroco, utilizarcashback) "
        "values "
        "(1, 'Dinheiro', true, false), (2, 'Cartão', false, null), (3, 'Pix', false, true)"));
    TController_FormaPagamento fp(conn());
    const auto l = fp.Listar();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0]->Descricao, QStringLiteral("Cartão"));
    EXPECT_EQ(l[0]->Codformapagamento, 2);
    EXPECT_EQ(l[2]->Descricao, QStringLiteral("Pix"));
    EXPECT_FALSE(l[1]->Permitetroco); // only code and description are read

    const std::pair<const char*, bool> existe[] = {{"1", true},   {" 3 ", true}, {"4", false},
                                                   {"0", false},  {"", false},   {"x1", false},
                                                   {"1.0", false}};
    for (const auto& [texto, esperado] : existe)
        EXPECT_EQ(fp.Existe(QString::fromUtf8(texto)), esperado) << texto;

    EXPECT_EQ(fp.Descricao(1), QStringLiteral("Dinheiro"));
    EXPECT_EQ(fp.Descricao(9), QStringLiteral("Forma de Pagamento Não Localizada"));

    auto d = fp.Buscar(1);
    EXPECT_EQ(d->Descricao, QStringLiteral("Dinheiro"));
    EXPECT_TRUE(d->Permitetroco);
    EXPECT_EQ(fp.Buscar(9)->Codformapagamento, 0);
    EXPECT_EQ(fp.ListarComCashback()->Codformapagamento, 3);
    conn().executar(QStringLiteral("update formapagamento set utilizarcashback = false"));
    EXPECT_EQ(fp.ListarComCashback()->Codformapagamento, 0);
}

TEST_F(Controladores, RecebiveisEChequesDoPagamentoExcluidosDesvinculadosETransferidos) {
    bd::executarScript(
        conn(), QStringLiteral(
                    "insert into contasareceber (codcontasarecebeer, codvenda, "
                    "codpgtomovimentoecf, valor) values "
                    "(1, 10, 100, 1), (2, 10, 101, 2), (3, 11, 100, 3), (4, 10, 102, 4);"
                    "insert into cheque (codcheque, codvenda, codpgtomovimentoecf, valor) values "
                    "(1, 10, 100, 1), (2, 10, 101, 2), (3, 11, 100, 3), (4, 10, 102, 4)"));
    TController_ContasaReceber cr(conn());
    TController_Cheque ch(conn());
    for (const char* tabela : {"contasareceber", "cheque"}) {
        SCOPED_TRACE(tabela);
        const bool ehCr = QLatin1String(tabela) == QLatin1String("contasareceber");
        const auto p10_100 = pagamento(10, 100);
        const auto p10_101 = pagamento(10, 101);
        if (ehCr) {
            cr.ExcluirDoPagamento(p10_100);
            cr.DesvincularDoPagamento(p10_101);
            cr.TransferirPagamento(200, 102, 20);
        } else {
            ch.ExcluirDoPagamento(p10_100);
            ch.DesvincularDoPagamento(p10_101);
            ch.TransferirPagamento(200, 102, 20);
        }
        const QString chave =
            ehCr ? QStringLiteral("codcontasarecebeer") : QStringLiteral("codcheque");
        // Row 1 deleted (sale and payment match); row 3 (other sale) stays.
        EXPECT_EQ(
            linhas(QStringLiteral("select %1, codvenda, codpgtomovimentoecf from %2 order by 1")
                       .arg(chave, QLatin1String(tabela))),
            QStringLiteral("2 - - | 3 11 100 | 4 20 200"));
    }
}

TEST_F(Controladores, CupomLiberadoEMovimentosDoOperadorTransferidos) {
    bd::executarScript(
        conn(),
        QStringLiteral("insert into cupomdetroca (codcupomdetroca, codvenda, sequencia, status, "
                       "codpgtomovimentoecf) values "
                       "(1, 10, 1, 'Utilizado', 100), (2, 10, 2, 'Utilizado', 101);"
                       "insert into operadordecaixa (codoperadordecaixa, codvenda, tipo) values "
                       "(1, 10, 'Troco Solidário'), (2, 10, 'Sangria'), (3, 11, 'Troco "
                       "Solidário'), (4, 12, 'Troco Solidário')"));
    TController_CupomDeTroca(conn()).LiberarDoPagamento(100);
    EXPECT_EQ(linhas(QStringLiteral("select codcupomdetroca, status from cupomdetroca order by 1")),
              QStringLiteral("1 Não Utilizado | 2 Utilizado"));

    TController_OperadorDeCaixa op(conn());
    op.ExcluirTrocoSolidario(10);
    op.TransferirVenda(20, 11);
    EXPECT_EQ(linhas(QStringLiteral(
                  "select codoperadordecaixa, codvenda from operadordecaixa order by 1")),
              QStringLiteral("2 10 | 3 20 | 4 12"));
}

TEST_F(Controladores, ModeloSerieERespostaTefPorChave) {
    bd::executarScript(conn(),
                       QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie, "
                                      "numeroinicionf) values (7, '65', '3', 120);"
                                      "insert into respostatef (codrespostatef, autorizacao, "
                                      "cnpjcredenciadora, bandeira, nsu, valortotal) values "
                                      "(5, 'A1B2', '01.027.058/0001-91', 'VISA', '999', 42.5)"));
    auto ms = TController_ModeloSerie(conn()).Buscar(7);
    EXPECT_EQ(ms->Codmodeloserie, 7);
    EXPECT_EQ(ms->Modelo, QStringLiteral("65"));
    EXPECT_EQ(ms->Serie, QStringLiteral("3"));
    EXPECT_EQ(ms->Numeroinicionf, 120);
    EXPECT_EQ(TController_ModeloSerie(conn()).Buscar(8)->Codmodeloserie, 0);
    EXPECT_EQ(TController_ModeloSerie(conn()).NumeroInicioNF(7), 120);
    EXPECT_THROW(TController_ModeloSerie(conn()).NumeroInicioNF(8), std::out_of_range);

    auto r = TController_RespostaTEF(conn()).Buscar(5);
    EXPECT_EQ(r->Codrespostatef, 5);
    EXPECT_EQ(r->Autorizacao, QStringLiteral("A1B2"));
    EXPECT_EQ(r->Cnpjcredenciadora, QStringLiteral("01.027.058/0001-91"));
    EXPECT_EQ(r->Bandeira, QStringLiteral("VISA"));
    EXPECT_EQ(r->Nsu, QString()); // not read
    EXPECT_EQ(r->Valortotal, 0.0);
    EXPECT_EQ(TController_RespostaTEF(conn()).Buscar(6)->Codrespostatef, 0);
}

TEST_F(Controladores, StatusDaNFceDaVendaERegimeSemEmitente) {
    bd::executarScript(conn(), QStringLiteral("insert into nfce (codnfce, codvenda, status) values "
                                              "(1, 10, 'Contingência'), (2, 10, 'Transmitida'), "
                                              "(3, 11, 'Cancelada')"));
    TController_NFce nfce(conn());
    // the first row: the one the NFC-e issue updates
    EXPECT_EQ(nfce.StatusNFceVenda(10), QStringLiteral("Contingência"));
    EXPECT_EQ(nfce.StatusNFceVenda(11), QStringLiteral("Cancelada"));
    EXPECT_EQ(nfce.StatusNFceVenda(12), QString());
    EXPECT_EQ(TController_EmitenteDFe(conn()).CrtEmitente(), 0);
}
