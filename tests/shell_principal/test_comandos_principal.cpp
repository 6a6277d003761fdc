/*
 * Tests the main window's commands without a window or a database. A fake host supplies the
 * current table and item and records what the commands ask of it, while a table of service
 * functions records the calls and gives the answers each test sets. The tests compare both lists
 * in order, so they check which service ran, with which arguments, and which table was selected
 * afterwards. Messages to the operator go to a third recorder, which also supplies the replies to
 * questions.
 */
#include "plataforma/nucleo/frase_operador.h"
#include "shell/dialogos.h"
#include "shell_principal/comandos_principal.h"

#include <gtest/gtest.h>

using namespace mesalto::shell;

namespace {

// The window as the commands see it: what it re-selected, in order.
struct JanelaFalsa : IHospedeComandos {
    // Table 7 is open with order 70, and the last flag says that the bill was requested. The two
    // numbers differ so that the expected calls show which one a command passed on.
    TMesaAtual mesa{7, 70, "ABERTA", false};
    // Commands use different numbers of the item: transfer and cancel pass 3, while changing the
    // quantity passes 701.
    TItemAtual item{true, 701, 3, 70, "Pai"};
    int itensLista = 2;
    QStringList eventos;
    TMesaAtual MesaAtual() const override { return mesa; }
    TItemAtual ItemAtual() const override { return item; }
    int QuantidadeItensLista() const override { return itensLista; }
    // The "edit" suffix records the second argument, which lets the tests tell a table selected
    // for editing from one merely shown again.
    void SelecionaMesa(int c, bool e) override { eventos << QString("mesa %1%2").arg(c).arg(e ? " edit" : ""); }
    void SelecionaItem(int c, int s) override { eventos << QString("item %1/%2").arg(c).arg(s); }
    void AtualizaMesas() override { eventos << "atualiza"; }
    void AtualizarCaption() override { eventos << "caption"; }
    void RecarregarConfiguracao() override { eventos << "recarrega"; }
    void Fechar() override { eventos << "fechar"; }
};

class Comandos : public ::testing::Test {
protected:
    // The commands are built before the services are filled in, and some tests change a service
    // later. This works because the commands look at s when they run. janela and s are declared
    // before cmd, so they exist when it is built.
    Comandos() : cmd(janela, s) {
        // Every entry records its call.
        s.PedirLiberacaoUsuario = [this](TCTipoUsuario t) {
            chamadas << QString("liberacao %1").arg(int(t));
            return liberacao;
        };
        s.SenhaAdministrador = [this](TCTipoUsuario t) {
            chamadas << QString("senha %1").arg(int(t));
            return adm;
        };
        s.AbrirMesaComUsuarioLogado = [this](int c) { chamadas << QString("abrir direto %1").arg(c); return true; };
        s.AberturaMesa = [this](int c) { chamadas << QString("abertura %1").arg(c); return resposta; };
        // An empty optional stands for a selection that was cancelled.
        s.SelecionarMesa = [this]() { chamadas << "selecionar"; return acao; };
        s.SelecionarMesaPorNome = [this]() { chamadas << "por nome"; return resposta; };
        s.TransferirMesa = [this](int c) { chamadas << QString("transferir %1").arg(c); return resposta; };
        s.JuntarMesas = [this]() { chamadas << "juntar"; return juncao; };
        s.ItensValidos = [this](int c) { chamadas << QString("itens %1").arg(c); return itensValidos; };
        s.TransferirProduto = [this](int c, const QString& i) {
            chamadas << QString("transf prod %1 %2").arg(c).arg(i);
            return resposta;
        };
        // The two texts go in with a single arg call, so a percent sign inside the first one could
        // not be taken for the place of the second.
        s.CancelarItem = [this](int c, const QString& f, const QString& i) {
            chamadas << QString("cancelar %1 '%2' %3").arg(c).arg(f, i);
            return true;
        };
        s.EnviarItensProducao = [this](int p) { chamadas << QString("producao %1").arg(p); };
        s.FecharContaMesaLegado = [this](int c, int p) { chamadas << QString("conta %1 %2").arg(c).arg(p); };
        s.LancamentoProduto = [this](int c) { chamadas << QString("lancar %1").arg(c); return true; };
        s.Relatorio = [this](TEntradaRelatorio e, int f) { chamadas << QString("rel %1 func %2").arg(int(e)).arg(f); };
        s.AjustarPagamentos = [this]() { chamadas << "ajuste"; };
        s.Configuracao = [this]() { chamadas << "configuracao"; };
        // This answer is not added to chamadas, so the expected lists do not show the payment
        // check.
        s.ItemTemPagamento = [this](int) { return temPagamento; };
        s.AlterarQuantidadeItem = [this](int q) { chamadas << QString("quantidade %1").arg(q); };
        // Depending on the flags it throws the operator's error or gives the number of tables
        // found. It leaves no trace in chamadas either; the "alerta" entry comes from the list
        // that opens afterwards.
        s.MesasAbertasHaMuitoTempo = [this]() -> int {
            if (alertaFalha)
                throw mesalto::erros::ErroOperador("conexão perdida.");
            return alertaLinhas;
        };
        s.AlertaMesaAberta = [this]() { chamadas << "alerta"; };
    }
    JanelaFalsa janela;
    TServicosPrincipal s;
    TComandosPrincipal cmd;
    TDialogosGravados fake;
    EscopoDialogos escopo{&fake};
    QStringList chamadas;
    // By default the permission is granted by employee 9, GERENTE. The cancel command passes on
    // the name and the reports pass on the number.
    TDadosLiberacaoUsuario liberacao{true, 9, "GERENTE"};
    bool adm = true;
    int resposta = 0;
    std::optional<TAcaoMesaPrincipal> acao;
    TResultadoJuncao juncao;
    int itensValidos = 2;
    bool temPagamento = false;
    bool alertaFalha = false;
    int alertaLinhas = 0;
};

} // namespace

TEST_F(Comandos, AbrirSelecionarTransferirEJuntarReselecionamAMesaCerta) {
    using C = TComandoPrincipal;
    janela.mesa = {4, 0, "LIVRE", false};
    resposta = 4;
    EXPECT_TRUE(cmd.Executar(C::AbrirMesa));  // free: the dialog gets the table
    janela.mesa = {5, 50, "ABERTA", false};
    cmd.Executar(C::AbrirMesa);               // open: no table given
    cmd.Config.AbrirMesaComUsuarioLogado = true;
    janela.mesa = {6, 0, "LIVRE", false};
    cmd.Executar(C::AbrirMesa);               // opened straight by the logged seller
    EXPECT_EQ(chamadas, (QStringList{"abertura 4", "abertura 0", "abrir direto 6"}));
    // The dialog's answer decides the table selected: with resposta at 4, table 4 is selected even
    // when the command started on table 5. Opening straight as the logged user selects table 6
    // without editing.
    EXPECT_EQ(janela.eventos, (QStringList{"mesa 4 edit", "mesa 4 edit", "mesa 6"}));

    chamadas.clear();
    janela.eventos.clear();
    // A table that may be entered is selected at once. SolicitaAbertura goes through the opening
    // dialog first, and its answer, 13, is the table then selected for editing.
    acao = TAcaoMesaPrincipal{"PodeEntrarMesa", 12};
    cmd.Executar(C::SelecionarMesa);
    acao = TAcaoMesaPrincipal{"SolicitaAbertura", 13};
    resposta = 13;
    cmd.Config.AbrirMesaComUsuarioLogado = false;
    cmd.Executar(C::SelecionarMesa);
    acao.reset();  // cancelled
    cmd.Executar(C::SelecionarMesa);
    EXPECT_EQ(janela.eventos, (QStringList{"mesa 12", "mesa 13 edit"}));

    janela.eventos.clear();
    janela.mesa = {7, 70, "ABERTA", false};
    resposta = 0;
    cmd.Executar(C::TransferirGeral);  // cancelled: nothing re-selected
    resposta = 9;
    cmd.Executar(C::TransferirGeral);
    // The first flag is the OK, the second says that a join was undone and the number is the table
    // to show. Table 21 is selected because data changed even without an OK; 22 is not, because
    // nothing did.
    juncao = {false, true, 21};  // closed without OK after undoing a join
    cmd.Executar(C::JuntarMesas);
    juncao = {false, false, 22};
    cmd.Executar(C::JuntarMesas);
    EXPECT_EQ(janela.eventos, (QStringList{"mesa 9", "mesa 21"}));
    EXPECT_TRUE(chamadas.contains("transferir 7"));
}

TEST_F(Comandos, ItemTransferidoECanceladoComSenhaEMesaLivre) {
    using C = TComandoPrincipal;
    resposta = 8;
    cmd.Executar(C::TransferirProduto);
    // The valid items are counted before the transfer dialog opens, and the answer 8 is the
    // destination table, which becomes the selected one.
    EXPECT_EQ(chamadas, (QStringList{"itens 7", "transf prod 7 3"}));
    EXPECT_EQ(janela.eventos, QStringList{"mesa 8"});

    chamadas.clear();
    cmd.Executar(C::CancelarItem);  // no password setting: empty employee
    cmd.Config.CancelarItemComSenha = true;
    cmd.Executar(C::CancelarItem);
    liberacao.Liberado = false;
    cmd.Executar(C::CancelarItem);  // refused: silent
    // The permission is asked before the items are counted. A refusal therefore leaves just
    // "liberacao 3" as the last call, with no count and no cancellation.
    EXPECT_EQ(chamadas, (QStringList{"itens 7", "cancelar 7 '' 3", "liberacao 3", "itens 7", "cancelar 7 'GERENTE' 3",
                                     "liberacao 3"}));
    EXPECT_TRUE(fake.Mensagens.isEmpty());

    // F6 and F11 on a free table; a table without items.
    chamadas.clear();
    cmd.Config.CancelarItemComSenha = false;
    // With TipoMesa off the messages say Comanda instead of Mesa.
    cmd.Config.TipoMesa = false;
    janela.mesa = {3, 0, "LIVRE", false};
    cmd.Executar(C::TransferirProduto);
    cmd.Executar(C::CancelarItem);
    janela.mesa = {3, 30, "ABERTA", false};
    itensValidos = 0;
    cmd.Executar(C::CancelarItem);
    EXPECT_EQ(fake.Textos(), (QStringList{"Comanda está Livre!", "Comanda está Livre!",
                                          "Esta Comanda não possui produtos para serem cancelados!"}));
    // The free table is refused before its items are counted, so of the three commands only the
    // last reaches the service.
    EXPECT_EQ(chamadas, QStringList{"itens 3"});
    EXPECT_EQ(fake.Mensagens[0].Tipo, TTipoAlerta::TAPressioneESC);
}

TEST_F(Comandos, LancarProducaoContaEConfiguracao) {
    using C = TComandoPrincipal;
    janela.mesa = {7, 70, "ABERTA", true};  // bill requested
    cmd.Executar(C::LancarProduto);
    cmd.Config.PermitirLancarItensMesaConta = true;
    cmd.Executar(C::LancarProduto);
    janela.mesa = {2, 0, "LIVRE", false};
    cmd.Executar(C::LancarProduto);
    EXPECT_EQ(fake.Textos(), (QStringList{"Mesa está bloqueada para lançamento. Por favor, libere-a para continuar.",
                                          "Mesa não esta aberta."}));
    // One launch out of three attempts goes through: the requested bill blocks the first, the
    // setting lets the second pass and the free table stops the third.
    EXPECT_EQ(chamadas, QStringList{"lancar 7"});

    chamadas.clear();
    janela.eventos.clear();
    fake.Mensagens.clear();
    cmd.Executar(C::Conta);  // a free table goes to the bill routine, which handles it
    janela.itensLista = 0;
    cmd.Executar(C::EnviarProducao);
    janela.mesa = {7, 70, "ABERTA", false};
    janela.itensLista = 3;
    cmd.Executar(C::EnviarProducao);
    // The bill routine gets the table and the order, 2 and 0 for the free table. Production gets
    // just the order, 70, and is not called while the list is empty.
    EXPECT_EQ(chamadas, (QStringList{"conta 2 0", "producao 70"}));
    EXPECT_EQ(fake.Textos(), QStringList{"Não existem produtos para enviar para produção"});

    chamadas.clear();
    janela.eventos.clear();
    adm = false;
    cmd.Executar(C::Configuracao);
    adm = true;
    cmd.Executar(C::Configuracao);
    EXPECT_EQ(chamadas, (QStringList{"senha 1", "senha 1", "configuracao"}));
    // After the settings close, the configuration is reloaded before the table is shown again. The
    // refused password leaves no event.
    EXPECT_EQ(janela.eventos, (QStringList{"recarrega", "mesa 7"}));
}

// The order was closed or cancelled on another terminal: the send refuses
// with its sentence, the window says it and shows the table again.
TEST_F(Comandos, EnvioRecusadoDizPorQueEMostraAMesaDeNovo) {
    // Replaces the recording entry with one that fails. Executar has to catch the error itself,
    // since the test expects nothing to leave it.
    s.EnviarItensProducao = [](int) {
        throw mesalto::erros::ErroOperador("O pedido desta mesa não está mais aberto: nada foi para a produção.");
    };
    janela.itensLista = 3;
    EXPECT_NO_THROW(cmd.Executar(TComandoPrincipal::EnviarProducao));
    EXPECT_EQ(fake.Textos(), QStringList{"O pedido desta mesa não está mais aberto: nada foi para a produção."});
    EXPECT_EQ(janela.eventos, QStringList{"mesa 7"});
}

TEST_F(Comandos, RelatoriosComESemSenha) {
    cmd.CodUsuario = 4;
    cmd.Relatorio(TEntradaRelatorio::Fechamento);
    cmd.Relatorio(TEntradaRelatorio::CurvaABC);
    cmd.Relatorio(TEntradaRelatorio::AjusteFormaPagamento);  // always asks
    // Without the password setting a report runs for the logged user, 4. The payment adjustment
    // asks for permission even so.
    EXPECT_EQ(chamadas, (QStringList{"rel 0 func 4", "rel 4 func 4", "liberacao 11", "ajuste"}));

    chamadas.clear();
    cmd.Config.SenhaRelatorio = true;
    cmd.Relatorio(TEntradaRelatorio::Fechamento);  // runs for the employee who granted
    cmd.Relatorio(TEntradaRelatorio::FechamentoPOS);
    liberacao.Liberado = false;
    cmd.Relatorio(TEntradaRelatorio::Entregas);
    cmd.Relatorio(TEntradaRelatorio::AjusteFormaPagamento);
    // Fechamento now runs for employee 9, who granted it, while FechamentoPOS asks nothing and
    // keeps user 4. The two refused requests leave their permission call and nothing after it.
    EXPECT_EQ(chamadas, (QStringList{"liberacao 6", "rel 0 func 9", "rel 1 func 4", "liberacao 7", "liberacao 11"}));
    EXPECT_TRUE(fake.Mensagens.isEmpty());
}

TEST_F(Comandos, EntradasSemServicoFicamOcultasEMensagensDoMenu) {
    TServicosPrincipal vazio;
    JanelaFalsa j;
    TComandosPrincipal nada(j, vazio);
    for (auto c : {TComandoPrincipal::AbrirMesa, TComandoPrincipal::Conta, TComandoPrincipal::LancarProduto,
                   TComandoPrincipal::Configuracao, TComandoPrincipal::PesquisaPreco}) {
        // Disponivel and Executar must agree: a command whose service is empty is neither offered
        // nor run. Sair needs no service, only the host.
        EXPECT_FALSE(nada.Disponivel(c));
        EXPECT_FALSE(nada.Executar(c));
    }
    EXPECT_TRUE(nada.Disponivel(TComandoPrincipal::Sair));
    EXPECT_FALSE(nada.RelatorioDisponivel(TEntradaRelatorio::Fechamento));

    // Esc asks; No keeps the window.
    fake.Respostas = {false, true};
    nada.Executar(TComandoPrincipal::Sair);
    nada.Executar(TComandoPrincipal::Sair);
    EXPECT_EQ(j.eventos, QStringList{"fechar"});
    EXPECT_EQ(fake.Mensagens[0].Texto, "Você deseja realmente sair do sistema ?");
    EXPECT_EQ(fake.Mensagens[0].Tipo, TTipoAlerta::TASimNao);

    fake.Mensagens.clear();
    cmd.ExibirCodigoPedido();
    cmd.AlertaMesaAberta();  // setting off
    cmd.Config.ExibirAlertaMesaAberta = true;
    cmd.AlertaMesaAberta();  // no rows
    alertaFalha = true;
    cmd.AlertaMesaAberta();
    alertaFalha = false;
    alertaLinhas = 2;
    cmd.AlertaMesaAberta();
    cmd.Config.DesabilitarGavetaPrincipal = true;
    cmd.AbrirGaveta();
    // The five texts come from six calls. The alert that finds 2 tables opens the list instead of
    // giving a message, which is the lone "alerta" below. When the query fails, the operator's
    // sentence comes first and the context is added after it.
    EXPECT_EQ(fake.Textos(), (QStringList{"Cód. Pedido Mesa: 70", "A configuracao de exibir alerta de mesa está desabilitado",
                                          "Nenhuma mesa encontrada",
                                          "conexão perdida. Erro ao exibir comandas abertas por muito tempo",
                                          "Função Desabilitada!"}));
    EXPECT_EQ(chamadas, QStringList{"alerta"});

    // Quantity: administrator, then refused when the item has a payment.
    fake.Mensagens.clear();
    chamadas.clear();
    // The password is asked in both attempts, but a paid item stops before the quantity dialog.
    // The second attempt passes item 701 and then selects it again on table 7.
    temPagamento = true;
    cmd.AlterarQuantidade();
    temPagamento = false;
    cmd.AlterarQuantidade();
    EXPECT_EQ(fake.Textos(), QStringList{"Já existe pagamento para este produto!"});
    EXPECT_EQ(chamadas, (QStringList{"senha 1", "senha 1", "quantidade 701"}));
    EXPECT_EQ(janela.eventos.last(), "item 7/701");
}
