// "Bairros dos clientes" over customers that write their neighbourhoods in
// several ways.
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/grid/coluna.h"
#include "controles/grid/grid.h"
#include "entrega/bairro_regras.h"
#include "entrega_telas/bairro_sugestao_v2_telas.h"
#include "plataforma/bd/conexao.h"
#include "retrato.h"
#include "suporte/banco_teste.h"

#include <QTest>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

// Drives the neighbourhood suggestion form against a test database, through its keys, clicks and
// public methods, then checks the grid, the notices and the stored rows. SetUp leaves one
// configuration row with fee 6, one registered neighbourhood and seven customers. Each test builds
// its own form on that connection, and questions that would open a dialog are answered by
// replacing the form's callbacks before it is shown.
class SugestaoBairroTela : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrega_telas::teste::FonteDosRetratos();
        conn().executar(QStringLiteral("delete from configuracao"));
        conn().executar(QStringLiteral("insert into configuracao (taxaentrega) values (6)"));
        conn().executar(QStringLiteral("insert into bairro (nome, taxa) values ('Jardim América', 5)"));
        // Seven customers fall into four groups: Vila Rica (3), Jd America (1), Morro Azul (1) and
        // Lagoa (2). "Jd America" is an abbreviation that does not match the registered Jardim
        // América, so it counts as unregistered.
        for (const char* b : {"Vila Rica", "vila rica", "Vila Rica", "Jd America", "Morro Azul", "Lagoa", "LAGOA"})
            conn().executar(QStringLiteral("insert into cliente (razaosocialnome, bairro) values ('C', :b)"),
                            {{"b", QString::fromUtf8(b)}});
    }
    int contar(const QString& sql) { return conn().executar(sql).unicoValor().toInt(); }
};

TEST_F(SugestaoBairroTela, MarcaECadastraComUmaTaxa) {
    TFSugestaoBairroRestV2 f(conn());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Titulo()->TextoPill(), "4 sem cadastro");
    // The fee starts from taxaentrega in the configuration row, 6.
    EXPECT_EQ(f.Taxa()->Text(), "6,00");
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), "Cadastrar");
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    // The most used spelling names the group: "Vila Rica" appears twice, "vila rica" once.
    ASSERT_TRUE(f.Sugestoes().Locate("nome", "Vila Rica"));
    EXPECT_EQ(f.Sugestoes().FieldByName("grafias").AsString(), "escrito como: Vila Rica · vila rica");
    // The name in bold under the accent header; the search clears with its own button.
    EXPECT_EQ(f.Grade()->EstiloCabecalho(), controles::ecAcento);
    for (int c = 0; c < f.Grade()->ColumnCount(); ++c) {
        if (f.Grade()->Coluna(c)->FieldName() == QLatin1String("nome")) {
            EXPECT_TRUE(f.Grade()->Coluna(c)->Negrito());
        }
    }
    QTest::keyClicks(f.Busca()->EditNativo(), "vila");
    EXPECT_EQ(f.Sugestoes().RecordCount(), 1);
    ASSERT_TRUE(f.Busca()->MostrarLimpar());
    QTest::mouseClick(f.Busca(), Qt::LeftButton, {}, f.Busca()->RetanguloLimpar().center());
    EXPECT_TRUE(f.Busca()->Text().isEmpty());
    EXPECT_EQ(f.Sugestoes().RecordCount(), 4);
    // Space marks the current row, so each Locate has to come before its key.
    ASSERT_TRUE(f.Sugestoes().Locate("nome", "Vila Rica"));
    f.Grade()->setFocus();
    QTest::keyClick(f.Grade(), Qt::Key_Space);
    ASSERT_TRUE(f.Sugestoes().Locate("nome", "LAGOA")) << "ties go by text";
    QTest::keyClick(f.Grade(), Qt::Key_Space);
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), "Cadastrar 2 bairros");
    EXPECT_TRUE(f.BotaoConfirmar()->isEnabled());
    entrega_telas::teste::Retratar(&f, "sugestoes_bairro");
    f.Taxa()->setText(QStringLiteral("0"));
    f.Cadastrar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.QtdCadastrada(), 2);
    // The zero fee is stored as 0, and Lagoa's group gives one row although customers spell it two
    // ways.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from bairro where taxa = 0 and nome in ('Vila Rica', 'LAGOA', 'Lagoa')")), 2);
}

TEST_F(SugestaoBairroTela, CorrigeParaOBairroCadastrado) {
    TFSugestaoBairroRestV2 f(conn());
    QString pergunta, detalhe;
    // Stands in for the text prompt: what it writes in t is the typed answer and true accepts it.
    // The double space, capitals and missing accent still have to lead to Jardim América.
    f.PerguntarTexto = [](const QString&, const QString&, QString& t, int max) {
        EXPECT_EQ(max, entrega::TamanhoBairroCliente) << "the size of the customer's column";
        t = QStringLiteral("jardim  AMERICA");
        return true;
    };
    f.Confirmar = [&](const QString&, const QString& p, const QString& d) {
        pergunta = p;
        detalhe = d;
        return true;
    };
    f.show();
    QApplication::processEvents();
    // Narrows the grid to one row, so F2 acts on Jd America.
    QTest::keyClicks(f.Busca()->EditNativo(), "jd");
    ASSERT_EQ(f.Sugestoes().RecordCount(), 1);
    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_EQ(pergunta, "Trocar \"Jd America\" por \"Jardim América\"?");
    EXPECT_EQ(detalhe, "1 cliente passa a ter o bairro Jardim América. Ele já está cadastrado, com taxa de R$ 5,00.");
    EXPECT_EQ(f.UltimoAvisoDado(), "1 cliente corrigido para Jardim América.");
    // The corrected customer now matches a registered neighbourhood, so its group leaves the list:
    // 4 - 1 = 3.
    EXPECT_EQ(f.Titulo()->TextoPill(), "3 sem cadastro");
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << "Esc first empties the search";
    EXPECT_EQ(f.Sugestoes().RecordCount(), 3);
    // Nothing is marked here, so the call ends in a notice.
    f.Cadastrar();
    EXPECT_EQ(f.UltimoAvisoDado(), "Marque os bairros que vai cadastrar.");
}

} // namespace
