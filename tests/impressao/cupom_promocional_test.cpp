/*
 * Checks the promotional coupon from the typed quantity to the printed paper. One test covers how
 * the text becomes a number, one builds the coupon in memory and reads its PDF, and the last
 * prints through a CUPS queue to a test printer. That last one finds its queue through the printer
 * record that the settings point to, and gets the quantity from a global dialog hook, which it
 * must clear when it ends.
 */
#include "suporte/cups_teste.h"
#include "impressao/papeis.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::impressao;
using namespace mesalto::teste;

namespace {

class Cupom : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        shell::definirPastaPrograma(pasta.caminho());
        auto& c = conn();
        c.executar("INSERT INTO configuracao (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO configuracao2 (codconfiguracao, titulo, regulamento) VALUES (1, "
                   "'SORTEIO DE NATAL',"
                   " 'Preencha e deposite na urna. Sorteio em 24/12.') ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO emitente (razaosocial, nomefantasia) VALUES ('BAR DO ZE LTDA', "
                   "'BAR DO ZE')");
        c.executar("INSERT INTO mesa (codmesa, nome, status) VALUES (9, '9', 'ABERTA')");
        c.executar("INSERT INTO pedido (codpedido, codmesa) VALUES (600, 9)");
    }
    // A member, not a local of SetUp, so that the program folder lasts as long as the test using
    // it.
    PastaTemporaria pasta;
};

} // namespace

// Blanks around the number are ignored and zero is kept as zero, but text that is not a whole
// number counts as one coupon: "2,5" and "1e3" both give 1.
TEST(QuantidadeCupons, NumeroDigitadoOuUm) {
    struct Caso {
        const char* digitado;
        int quantidade;
    } casos[] = {{"3", 3}, {" 2 ", 2}, {"0", 0}, {"abc", 1}, {"", 1}, {"2,5", 1}, {"1e3", 1}};
    for (const Caso& c : casos)
        EXPECT_EQ(QuantidadeCupons(QString::fromUtf8(c.digitado)), c.quantidade) << c.digitado;
}

TEST_F(Cupom, CupomTemEmitenteMesaTituloERegulamento) {
    OpcoesImpressao opcoes;
    TDMImpressoesRestV3 dm(conn(), opcoes);
    // Loads the settings and must come before the coupon is built, which takes its title and rules
    // from them.
    dm.ReabrirConfiguracao();
    PapelPronto p = MontarCupomPromocional(dm, 600);
    const QString t = textoDoPdf(p.relatorio.gerarPdf());
    for (const char* e : {"BAR DO ZE", "MESA: 9", "Nome :", "Telefone : ", "SORTEIO DE NATAL",
                          "Preencha e deposite na urna. Sorteio em 24/12."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
}

TEST_F(Cupom, QuantidadePedidaSaiNaImpressoraDeFichas) {
    ASSERT_TRUE(exigirCups());
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("CUPOM"), rede.porta());
    const int id =
        conn()
            .executar(
                "INSERT INTO impressora (nome, impressora) VALUES ('BALCAO', :f) RETURNING id",
                {{"f", fila.nome()}})
            .unicoValor()
            .toInt();
    conn().executar("UPDATE configuracao2 SET impressora_guiabalcao_id = :i", {{"i", id}});
    QStringList avisos;
    TImpressoresRestV3 u(
        [this]() -> bd::Conexao& { return conn(); },
        OpcoesImpressao{Programa::Mesalto, {}, 15000, {}, [&](const QString& a) { avisos << a; }});
    // Clears the hook even when an ASSERT leaves the test early; the lambda set below refers to
    // locals that would be gone by then.
    struct Restaura {
        ~Restaura() { DialogoObterCampo = nullptr; }
    } restaura;

    // nobody to ask: cancelled
    u.CupomPromocional(600);
    // Without a dialog the request counts as cancelled: the user is told and no coupon is printed.
    EXPECT_EQ(avisos, QStringList{QString::fromUtf8("Operação Cancelada !")});

    QString digitado;
    DialogoObterCampo = [&](const QString& titulo, const QString& rotulo, QString& valor) {
        EXPECT_EQ(titulo, "Digite um valor");
        EXPECT_EQ(rotulo, "Quantidade de Cupons");
        // The field opens with 1 already filled in; the hook then replaces it as a user would.
        EXPECT_EQ(valor, "1");
        valor = digitado;
        return true;
    };
    // Zero is accepted by the dialog but prints nothing.
    digitado = "0";
    u.CupomPromocional(600);
    digitado = "2";
    u.CupomPromocional(600);
    ASSERT_TRUE(rede.esperar(2));
    // Each coupon is a job of its own, so two jobs in all, from the "2", show that neither the
    // cancelled request nor the zero printed.
    EXPECT_FALSE(rede.esperar(3, 300));
    EXPECT_TRUE(textoDoPdf(rede.trabalhos().at(1)).contains("SORTEIO DE NATAL"));
}
