// Reading and writing entities through the framework's statements on a
// connection: select lists by declared property name, keys of new rows,
// byte columns, NULL reading.
#include "domain/entidades/caixa_contingencia.h"
#include "domain/entidades/catalogo.h"
#include "domain/entidades/cliente.h"
#include "domain/entidades/configuracao.h"
#include "domain/entidades/entrega.h"
#include "domain/entidades/financeiro.h"
#include "domain/entidades/fiscal.h"
#include "domain/entidades/integracao_delivery.h"
#include "domain/entidades/mesa.h"
#include "domain/entidades/pedido_venda.h"
#include "domain/entidades/pessoas.h"
#include "domain/entidades/produto.h"
#include "domain/entidades/produto_pedido.h"
#include "domain/entidades/produto_venda.h"
#include "domain/entidades/venda.h"
#include "domain/internos/acesso.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::domain;
using orm::TipoValor;

namespace {

template <class... E> std::vector<const orm::TqvMetadados*> metadados() {
    return {&E::qv_metadados()...};
}

// Every entity with a table.
std::vector<const orm::TqvMetadados*> entidades() {
    return metadados<
        TCaixa, TMovimentoAcumulado, TTamanho, TProdutoGrupoAdicionais, TCfop, TObservacoes,
        TAcrescimo, TOpcoesItens, TCidade, TCliente, TEmitente, TConfiguracao, TConfiguracao2,
        TConfig, TEntrega, TProdutoEntrega, TPagamentoParcial, TFormaPagamento, TCupomDeTroca,
        TCheque, TContasaReceber, TOperadorDeCaixa, TModeloSerie, TNFce, TTransacao, TRespostaTEF,
        TEmitenteDFe, TConfiguracaoNfce, TXmlVenda, TIntegracaoDeliveryLog,
        TIntegracaoDeliveryPedido, TIntegracaoDeliveryCliente, TTicketValidacao,
        TPagamentoProdutoPedido, TTransfMesaImpressao, TPedido, TMesa, TPedidoVenda,
        TProdutoPedidoVenda, TFuncionario, TVendedor, TDispositivos, TProduto, TProdutoPedido,
        TProdutoVenda, TLoteProdutoVendaNF, TVenda, TPgtoVenda, TVTribProdutoPdv>();
}

} // namespace

// The framework picks columns by look-up name (alias or column); a property
// asked for by its declared name must still give its own column, and nested
// objects or lists must never reach the select list.
TEST(AcessoSemBanco, CadaPropriedadeSelecionadaPeloNomeDeclaradoENuncaObjetosOuListas) {
    for (const orm::TqvMetadados* m : entidades()) {
        for (const auto& p : m->Propriedades) {
            SCOPED_TRACE((m->NomeClasse + QLatin1Char('.') + p.Nome).toStdString());
            if (p.Tipo == TipoValor::Objeto || p.Tipo == TipoValor::Lista) {
                EXPECT_FALSE(p.IsCampoSelect(true));
                continue;
            }
            if (!p.IsCampoSelect(true))
                continue;
            const QString sql = internos::selectDe(*m, {p.Nome.toUpper()});
            EXPECT_TRUE(sql.startsWith(QStringLiteral("SELECT ") + p.GetCampoSelect(true) +
                                       QStringLiteral("  FROM ")))
                << sql.toStdString();
        }
    }
}

class Acesso : public teste::TesteComBanco {};

TEST_F(Acesso, ChaveNovaVemDaSequenciaChaveDadaFicaEFalhaDevolveZero) {
    auto& c = conn();
    TTamanho novo;
    novo.Nome = QStringLiteral("MEDIO");
    internos::inserir(c, novo);
    EXPECT_GT(novo.Codtamanho, 0);

    // An auto-increment key the caller gives is stored as given.
    TTamanho dado;
    dado.Codtamanho = novo.Codtamanho + 50;
    dado.Nome = QStringLiteral("GRANDE");
    internos::inserir(c, dado);
    EXPECT_EQ(dado.Codtamanho, novo.Codtamanho + 50);
    EXPECT_EQ(internos::primeiro<TTamanho>(c, QStringLiteral("where t.codtamanho = :c"),
                                           {{QStringLiteral("c"), dado.Codtamanho}})
                  ->Nome,
              QStringLiteral("GRANDE"));

    // A refused insert leaves the key at 0, so trying again inserts.
    c.executar(
        QStringLiteral("alter table tamanho add constraint tamanho_teste check (nome <> 'X')"));
    TTamanho recusado;
    recusado.Nome = QStringLiteral("X");
    EXPECT_ANY_THROW(internos::inserir(c, recusado));
    EXPECT_EQ(recusado.Codtamanho, 0);
    recusado.Nome = QStringLiteral("PEQUENO");
    internos::inserirOuAtualizar(c, recusado);
    EXPECT_GT(recusado.Codtamanho, 0);
    EXPECT_EQ(c.executar(QStringLiteral("select count(*) from tamanho")).unicoValor().toInt(), 3);
}

TEST_F(Acesso, CertificadoEImagemVoltamByteAByte) {
    auto& c = conn();
    const QByteArray der("\x30\x82\x00\xff\\x27'\x80", 9);
    TConfiguracaoNfce cfg;
    cfg.CertificadoPfx = QString::fromLatin1(der);
    internos::inserir(c, cfg);
    EXPECT_EQ(c.executar(QStringLiteral("select certificadopfx from configuracaonfce"))
                  .unicoValor()
                  .toByteArray(),
              der);
    auto lida = internos::primeiro<TConfiguracaoNfce>(c, QString());
    EXPECT_EQ(lida->CertificadoPfx.toLatin1(), der);

    cfg.CertificadoPfx = QString::fromLatin1(der.left(3));
    internos::atualizar(c, cfg);
    EXPECT_EQ(internos::primeiro<TConfiguracaoNfce>(c, QString())->CertificadoPfx.toLatin1(),
              der.left(3));

    TProduto p;
    p.Descricao = QStringLiteral("P");
    p.FotoNoBanco = QString::fromLatin1(der.toBase64());
    internos::inserir(c, p);
    EXPECT_EQ(
        c.executar(QStringLiteral("select fotonobanco from produto")).unicoValor().toByteArray(),
        der);
    p.FotoNoBanco.clear();
    internos::atualizar(c, p);
    EXPECT_TRUE(c.executar(QStringLiteral("select fotonobanco is null from produto"))
                    .unicoValor()
                    .toBool());
}

TEST_F(Acesso, NuloNaoApagaValorInicialDeDataENumeroETextoNuloFicaVazio) {
    RelogioFixo relogio(QDateTime(QDate(2025, 2, 3), QTime(14, 5)));
    auto& c = conn();
    c.executar(QStringLiteral(
        "insert into integracaodeliverypedido (codintegracaodeliverypedido) values (4)"));
    auto lido = internos::primeiro<TIntegracaoDeliveryPedido>(
        c, QStringLiteral("where idp.codintegracaodeliverypedido = 4"));
    EXPECT_EQ(lido->CodIntegracaoDeliveryPedido, 4);
    EXPECT_EQ(lido->RecebidoEm, QDateTime(QDate(2025, 2, 3), QTime(14, 5)));
    EXPECT_TRUE(lido->StatusV2.isEmpty());

    // Only the properties asked for (by declared name) are read.
    c.executar(QStringLiteral("update integracaodeliverypedido set status_v2 = 'LIDO'"));
    lido = internos::primeiro<TIntegracaoDeliveryPedido>(c, QString(), {},
                                                         {QStringLiteral("statusv2")});
    EXPECT_EQ(lido->CodIntegracaoDeliveryPedido, 0);
    EXPECT_EQ(lido->StatusV2, QStringLiteral("LIDO"));
}
