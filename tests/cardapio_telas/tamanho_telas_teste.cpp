// The size register's search and edit windows on PostgreSQL, offscreen.

#include "cardapio_telas/tamanho_telas.h"

#include "cadastro/historico.h"
#include "cadastro_telas/telas_teste.h"
#include "controles/grid/db_controles.h"
#include "plataforma/dados/consulta.h"
#include "retrato.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio_telas;
using teste::AoAbrirModal;

namespace {

class TelasTamanho : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        cadastro::DefinirFuncionarioLogado([] { return cadastro::FuncionarioCadastro{1, QStringLiteral("Ana")}; });
        conn().executar(QStringLiteral("insert into tamanho (nome, posicao, max_sabores, modo_preco_meio_meio) values "
                                       "('Broto', 1, 1, null), ('Grande', 3, 2, 'MEDIA')"));
    }
    void TearDown() override
    {
        cadastro::DefinirFuncionarioLogado({});
        escopo.reset();
        TesteComBanco::TearDown();
    }
    int contar(const QString& onde)
    {
        return conn().executar(QStringLiteral("select count(*) from tamanho where ") + onde).unicoValor().toInt();
    }
    shell::TDialogosGravados dialogos;
    std::unique_ptr<shell::EscopoDialogos> escopo;
};

TEST_F(TelasTamanho, NewSizeFromTheSearchIsSavedAndPicked)
{
    TCadastroTamanho r(conn());
    bool cadastro = false, pesquisa = false;
    AoAbrirModal<TFPesquisaTamanho>(
        [&](TFPesquisaTamanho& p) {
            EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisa Tamanho"));
            EXPECT_EQ(p.Pesquisa()->RecordCount(), 2);
            teste::RetratarCardapio(&p, QStringLiteral("tamanho_pesquisa"));
            AoAbrirModal<TFCadastroTamanho>(
                [&](TFCadastroTamanho& f) {
                    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro Tamanho"));
                    EXPECT_FALSE(f.BtnPrimeiro->isVisible());
                    EXPECT_EQ(f.cbxModoPreco->count(), 3);
                    QTest::keyClicks(f.DBEditNome, QStringLiteral("Media"));
                    QTest::keyClicks(f.DBEditPosicao, QStringLiteral("2"));
                    QTest::keyClicks(f.DBEditMaxSabores, QStringLiteral("2"));
                    f.cbxModoPreco->setCurrentIndex(1);
                    emit f.cbxModoPreco->textActivated(QStringLiteral("MAIOR"));
                    teste::RetratarCardapio(&f, QStringLiteral("tamanho_cadastro"));
                    f.Confirmar();
                },
                &cadastro);
            p.Novo();
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação realizada com sucesso!"));
            // The list stands on the saved size; confirming answers its code.
            p.BtnConfirmaClick();
        },
        &pesquisa);
    const int codigo = r.PesquisaTamanho();
    EXPECT_TRUE(pesquisa);
    EXPECT_TRUE(cadastro);
    EXPECT_EQ(conn().executar(QStringLiteral("select nome || '/' || coalesce(posicao::text, '-') || '/' || coalesce(max_sabores::text, '-') || '/' || coalesce(modo_preco_meio_meio, '-') from tamanho where nome = 'Media'")).unicoValor().toString(), QStringLiteral("Media/2/2/MAIOR"));
    EXPECT_EQ(codigo, conn().executar(QStringLiteral("select codtamanho from tamanho where nome = 'Media'")).unicoValor().toInt());
}

TEST_F(TelasTamanho, RepeatedOrEmptyNameKeepsTheFormAndCancelWritesNothing)
{
    TCadastroTamanho r(conn());
    bool aberto = false;
    AoAbrirModal<TFCadastroTamanho>(
        [&](TFCadastroTamanho& f) {
            f.Confirmar();
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Nome Não Informado"));
            EXPECT_TRUE(f.isVisible());
            QTest::keyClicks(f.DBEditNome, QStringLiteral("grande"));
            f.Confirmar();
            const int grande = conn().executar(QStringLiteral("select codtamanho from tamanho where nome = 'Grande'")).unicoValor().toInt();
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Nome grande já Informado no Código %1").arg(grande));
            EXPECT_TRUE(f.isVisible());
            f.Cancelar();
        },
        &aberto);
    r.DM().QPesquisaTamanho().Open();
    r.TamanhoNovo(&r.DM().QPesquisaTamanho());
    EXPECT_TRUE(aberto);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação Cancelada Com Sucesso!"));
    EXPECT_EQ(contar(QStringLiteral("true")), 2);

    // Altering an existing size through the search list.
    bool alterado = false;
    AoAbrirModal<TFCadastroTamanho>(
        [&](TFCadastroTamanho& f) {
            EXPECT_EQ(f.DBEditNome->text(), QStringLiteral("Broto"));
            f.cbInativo->click();
            f.Confirmar();
        },
        &alterado);
    r.DM().QPesquisaTamanho().Close();
    r.DM().QPesquisaTamanho().Open();
    r.TamanhoAlterar(&r.DM().QPesquisaTamanho());
    EXPECT_TRUE(alterado);
    EXPECT_EQ(contar(QStringLiteral("nome = 'Broto' and inativo")), 1);
}

} // namespace
