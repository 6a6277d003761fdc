/*
 * Covers image loading and the saving of the configuration screen. GravarConfiguracao receives its
 * work as callbacks, and the fixture supplies small ones that each leave a visible trace: a
 * changed flag, a key row, a table count or an INI file. The tests then read those traces to see
 * which steps took effect. A refused or failed save has to leave the database and the INI file as
 * they were, and the operator gets exactly one message about it.
 */
#include "plataforma/nucleo/frase_operador.h"
#include "shell/confrest_ini.h"
#include "shell/dialogos.h"
#include "shell/gravacao_configuracao.h"
#include "shell/erro_operador.h"
#include "shell/imagens.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

TEST(Imagens, TamanhosEArquivos) {
    struct Caso {
        QSize de;
        QSize para;
    };
    // Images are only shrunk, keeping their proportions, and fractions are cut: 430x100 scales by
    // 420/430, so the height 97.67 becomes 97. In 100x900 the height is the limit, and the width
    // 46.67 becomes 46. Smaller and empty sizes come back unchanged.
    const Caso casos[] = {
        {{1000, 500}, {420, 210}}, {{500, 1000}, {210, 420}}, {{420, 420}, {420, 420}}, {{300, 200}, {300, 200}},
        {{430, 100}, {420, 97}},   {{100, 900}, {46, 420}},   {{0, 0}, {0, 0}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TamanhoRedimensionado(c.de, 420, 420), c.para) << c.de.width() << "x" << c.de.height();

    teste::PastaTemporaria pasta;
    QImage grande(1000, 500, QImage::Format_RGB32);
    grande.fill(Qt::blue);
    ASSERT_TRUE(grande.save(pasta.arquivo("logo.jpg"), "JPEG"));
    EXPECT_EQ(CarregarImagemArquivo(pasta.arquivo("logo.jpg"), 420, 420, true).size(), QSize(420, 210));
    // With the last argument false the limits are ignored and the original size is kept.
    EXPECT_EQ(CarregarImagemArquivo(pasta.arquivo("logo.jpg"), 420, 420, false).size(), QSize(1000, 500));

    // Transparency has to be painted over white and the alpha channel dropped, both in the loaded
    // image and in its encoded bytes. The upper-case extension also checks that its case does not
    // matter.
    QImage transparente(40, 40, QImage::Format_ARGB32);
    transparente.fill(Qt::transparent);
    ASSERT_TRUE(transparente.save(pasta.arquivo("conta.PNG"), "PNG"));
    const QImage opaca = CarregarImagemArquivo(pasta.arquivo("conta.PNG"), 0, 0, false);
    EXPECT_FALSE(opaca.hasAlphaChannel());
    EXPECT_EQ(opaca.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_FALSE(QImage::fromData(BytesDaImagem(opaca)).hasAlphaChannel());

    QFile lixo(pasta.arquivo("quebrada.png"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("isto não é uma imagem");
    // Closing writes the buffered text to disk before the loader opens the file.
    lixo.close();
    EXPECT_TRUE(CarregarImagemArquivo(pasta.arquivo("quebrada.png"), 420, 420, true).isNull());
    // The same bytes loaded as logo.jpg above, so a null result here comes from the file's
    // extension, not from its content.
    QFile::copy(pasta.arquivo("logo.jpg"), pasta.arquivo("logo.tiff"));
    EXPECT_TRUE(CarregarImagemArquivo(pasta.arquivo("logo.tiff"), 420, 420, true).isNull());
    EXPECT_TRUE(CarregarImagemArquivo(pasta.arquivo("nao_existe.bmp"), 420, 420, true).isNull());
    EXPECT_TRUE(BytesDaImagem(QImage()).isEmpty());
}

namespace {
// Prepares known starting values and callbacks that change them, so each test can tell from the
// database and the INI file which steps lasted.
class GravacaoConfiguracao : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        definirPastaPrograma(pasta.caminho());
        // The update below needs a row to act on, so one is inserted if the table is empty. The
        // flag starts as true because GravarLinhas sets it to false.
        conn().executar("insert into configuracao (codconfiguracao) select 1 where not exists (select 1 from configuracao)");
        conn().executar("update configuracao set tipomesa = true");
        conn().executar("create table mesas_criadas (n integer)");
        passos.GravarLinhas = [this](bd::Conexao& c) { c.executar("update configuracao set tipomesa = false"); };
        passos.GravarChaves = [this](bd::Conexao& c) {
            c.executar("insert into config (chave, nome, identificador, conteudo) values "
                       "('anotaai', 'ativo', '', 'True')");
            // Thrown after the insert on purpose: the key row already exists inside the save, so a
            // count of zero afterwards shows that it was rolled back.
            if (falharChaves)
                throw erros::ErroOperador("sem espaço em disco");
        };
        passos.CriarMesas = [](bd::Conexao& c, int n) {
            // Stores the number received, which lets a test check the argument as well as whether
            // the step ran.
            c.executar("insert into mesas_criadas values (:n)", {{"n", n}});
        };
        passos.GravarIni = [] {
            TConfRest r;
            r.Impressoes = "SIM";
            GravarConfRest(r);
        };
    }
    void TearDown() override {
        definirPastaPrograma({});
        TesteComBanco::TearDown();
    }
    bool tipoMesa() { return conn().executar("select tipomesa from configuracao").valor(0, 0).toBool(); }
    int chaves() { return conn().executar("select count(*) from config").valor(0, 0).toInt(); }
    int criadas() { return conn().executar("select count(*) from mesas_criadas").valor(0, 0).toInt(); }
    teste::PastaTemporaria pasta;
    TPassosGravacaoConfiguracao passos;
    bool falharChaves = false;
    TDialogosGravados fake;
    // Declared after fake because it takes its address; members are destroyed in reverse order, so
    // the scope ends while fake still exists.
    EscopoDialogos escopo{&fake};
};
} // namespace

TEST_F(GravacaoConfiguracao, ConflitoBloqueiaTudoInclusiveOIni) {
    TEntradaGravacaoConfiguracao e;
    // Asking for a location and for a name when opening a table exclude each other, so this pair
    // alone is enough for a refusal.
    e.UtilizarLocalizacao = e.InformarNomeAoAbrirMesa = true;
    e.QuantidadeMesas = "30";
    e.QuantidadeMesasAoMostrar = 10;
    EXPECT_EQ(GravarConfiguracao(conn(), e, passos), TResultadoGravacao::Recusado);
    EXPECT_EQ(fake.Textos(), QStringList{TextoConflitoNomeLocalizacao()});
    EXPECT_TRUE(tipoMesa());
    EXPECT_EQ(chaves(), 0);
    EXPECT_EQ(criadas(), 0);
    // The INI file lies outside the database and no rollback could undo it, so its absence shows
    // the step was not reached.
    EXPECT_FALSE(QFile::exists(caminhoConfRest()));

    // Clears the first refusal's message, so the list compared below holds only the second one.
    fake.Mensagens.clear();
    e.UtilizarLocalizacao = false;
    e.QuantidadeMesas = "3O";  // a letter
    EXPECT_EQ(GravarConfiguracao(conn(), e, passos), TResultadoGravacao::Recusado);
    EXPECT_EQ(fake.Textos(), QStringList{"Quantidade de mesas inválida: informe somente números."});
    EXPECT_TRUE(tipoMesa());
}

TEST_F(GravacaoConfiguracao, FalhaNasChavesNaoDeixaNadaPelaMetade) {
    falharChaves = true;
    TEntradaGravacaoConfiguracao e;
    e.QuantidadeMesas = "30";
    e.QuantidadeMesasAoMostrar = 10;
    EXPECT_EQ(GravarConfiguracao(conn(), e, passos), TResultadoGravacao::Falhou);
    EXPECT_TRUE(tipoMesa());  // the rows rolled back
    EXPECT_EQ(chaves(), 0);
    EXPECT_EQ(criadas(), 0);
    EXPECT_FALSE(QFile::exists(caminhoConfRest()));
    ASSERT_EQ(fake.Mensagens.size(), 1);
    EXPECT_TRUE(fake.Ultimo().startsWith("Operação Não Pode Ser Realizada: não foi possível gravar as configurações por chave."));
    // The step threw the system's own exception type, so its sentence is passed on to the operator
    // after the fixed opening.
    EXPECT_TRUE(fake.Ultimo().contains("sem espaço em disco"));
    EXPECT_FALSE(fake.Textos().contains("Operação Realizada com Suscesso"));

    // A server error reaches the operator as its sentence, never as the server's text.
    fake.Mensagens.clear();
    falharChaves = false;
    // Replaces the step with one that fails in the server itself, whose message would name the
    // missing table.
    passos.GravarChaves = [](bd::Conexao& c) { c.executar("insert into tabela_que_nao_existe values (1)"); };
    EXPECT_EQ(GravarConfiguracao(conn(), e, passos), TResultadoGravacao::Falhou);
    EXPECT_TRUE(tipoMesa());
    ASSERT_EQ(fake.Mensagens.size(), 1);
    EXPECT_TRUE(fake.Ultimo().startsWith("Operação Não Pode Ser Realizada: não foi possível gravar as configurações por chave."));
    EXPECT_FALSE(TemTextoTecnico(fake.Ultimo())) << fake.Ultimo().toStdString();
    EXPECT_FALSE(fake.Ultimo().contains("tabela_que_nao_existe"));
}

TEST_F(GravacaoConfiguracao, SucessoMesasSoQuandoAumentamEAvisoDeTelaCheia) {
    TEntradaGravacaoConfiguracao e;
    // Tables are created only when the number asked for exceeds the number shown: 8 against 10
    // creates none, 12 against 10 does.
    e.QuantidadeMesas = "8";  // fewer: nothing created
    e.QuantidadeMesasAoMostrar = 10;
    e.TelaCheia = true;
    EXPECT_EQ(GravarConfiguracao(conn(), e, passos), TResultadoGravacao::Gravado);
    EXPECT_FALSE(tipoMesa());
    EXPECT_EQ(chaves(), 1);
    EXPECT_EQ(criadas(), 0);
    EXPECT_EQ(LerConfRest().Impressoes, "SIM");
    // The order counts: the restart notice comes before the success message.
    EXPECT_EQ(fake.Textos(), (QStringList{"Reinicie o Vianor Comanda para as configurações de tela cheia sejam validadas!",
                                          "Operação Realizada com Suscesso"}));

    // Removes the key row left by the first save, so the second starts without one.
    conn().executar("delete from config");
    e.QuantidadeMesas = "12";
    e.TelaCheia = false;
    EXPECT_EQ(GravarConfiguracao(conn(), e, passos), TResultadoGravacao::Gravado);
    // The step receives the full total, 12, not the 2 tables that are lacking.
    EXPECT_EQ(conn().executar("select n from mesas_criadas").valor(0, 0).toInt(), 12);
}
