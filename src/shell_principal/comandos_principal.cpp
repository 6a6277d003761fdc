/*
 * Carries out the commands of the main screen by joining the window (m_janela), which knows the
 * current table and item, with a set of replaceable hooks (m_s) that do the work. Executar is the
 * entry for the enumerated commands: it checks that the hooks exist, refuses table commands on
 * stale data, then runs the private step. The other public methods are called directly and test
 * their own hooks. Steps that change a table usually select it again afterwards, so that the
 * window shows the new state.
 */
#include "shell_principal/comandos_principal.h"

#include "plataforma/erros/erro_operador.h"
#include "shell/dialogos.h"

namespace mesalto::shell {

void TComandosPrincipal::aviso(const QString& texto) { ExibirMensagem(texto, TTipoAlerta::TAPressioneESC); }

bool TComandosPrincipal::pergunta(const QString& texto) { return ExibirMensagem(texto, TTipoAlerta::TAConfirmaCancela); }

// A command is available when the hooks its step cannot do without are set. The private steps rely
// on this and call those hooks untested, so a step that starts to need another hook must have it
// added here too.
bool TComandosPrincipal::Disponivel(TComandoPrincipal c) const {
    using C = TComandoPrincipal;
    switch (c) {
    case C::PesquisaPreco: return bool(m_s.PesquisaPreco);
    case C::AbrirMesa: return bool(m_s.AberturaMesa);
    case C::SelecionarMesa: return bool(m_s.SelecionarMesa);
    case C::TransferirGeral: return bool(m_s.TransferirMesa);
    case C::JuntarMesas: return bool(m_s.JuntarMesas);
    // Two hooks, because the step counts the valid items before it offers the transfer.
    case C::TransferirProduto: return m_s.TransferirProduto && m_s.ItensValidos;
    case C::EnviarProducao: return bool(m_s.EnviarItensProducao);
    case C::Conta: return bool(m_s.FecharContaMesaLegado);
    case C::LancarProduto: return bool(m_s.LancamentoProduto);
    case C::Atendimento: return m_s.VerificarOperadorAberto && m_s.AbrirMenuAtendimento;
    case C::CancelarItem: return m_s.CancelarItem && m_s.ItensValidos;
    case C::Configuracao: return m_s.Configuracao && m_s.SenhaAdministrador;
    // These two need no hook: they work through the window alone.
    case C::Sair:
    case C::AtualizarQuadro: return true;
    case C::MenuGeral: return bool(m_s.MenuGeral);
    case C::AlertaMesaAberta: return m_s.MesasAbertasHaMuitoTempo && m_s.AlertaMesaAberta;
    // Leaves the switch for the final false. Having no default lets a compiler warn when a new
    // command is not listed.
    case C::Nenhum: break;
    }
    return false;
}

// The commands that rely on the current table's data, which Executar refuses while that data is
// stale. SelecionarMesa is not among them: it takes its table from its own hook and not from the
// window.
bool ActuaNaMesa(TComandoPrincipal c) {
    using C = TComandoPrincipal;
    switch (c) {
    case C::AbrirMesa:
    case C::TransferirGeral:
    case C::JuntarMesas:
    case C::TransferirProduto:
    case C::EnviarProducao:
    case C::Conta:
    case C::LancarProduto:
    case C::CancelarItem: return true;
    default: return false;
    }
}

QString TextoMesasSemDados() {
    return QStringLiteral("A lista das mesas não está atualizada: a última leitura falhou. "
                          "Confira a conexão com o banco de dados e atualize a lista (Ctrl+A).");
}

// With LerConfig set, the settings are read at each call, so a change applies to the next command;
// otherwise the stored Config is used. The reader may throw, which Relatorio provides for.
TConfigPrincipal TComandosPrincipal::guardas() const { return LerConfig ? LerConfig() : Config; }

// Answers whether the command was taken, not whether it succeeded: a refusal shown to the operator
// or a cancelled form still gives true. False means no command, or one whose hooks are not set.
bool TComandosPrincipal::Executar(TComandoPrincipal c) {
    using C = TComandoPrincipal;
    if (c == C::Nenhum || !Disponivel(c))
        return false;
    // Checked before the step starts, so no table form opens on a status, order or code left over
    // from a failed read.
    if (ActuaNaMesa(c) && m_janela.MesaAtual().SemDados) {
        aviso(TextoMesasSemDados());
        return true;
    }
    switch (c) {
    case C::PesquisaPreco: m_s.PesquisaPreco(); break;
    case C::AbrirMesa: abrirMesa(); break;
    case C::SelecionarMesa: selecionarMesa(); break;
    case C::TransferirGeral: transferirGeral(); break;
    case C::JuntarMesas: juntar(); break;
    case C::TransferirProduto: transferirProduto(); break;
    case C::EnviarProducao: enviarProducao(); break;
    case C::Conta: conta(); break;
    case C::LancarProduto: ChamaLancamentoProduto(m_janela.MesaAtual().CodMesa); break;
    case C::Atendimento: atendimento(); break;
    case C::CancelarItem: cancelarItem(); break;
    case C::Configuracao: configuracao(); break;
    case C::Sair: sair(); break;
    case C::AtualizarQuadro: m_janela.AtualizaMesas(); break;
    case C::MenuGeral: m_s.MenuGeral(); break;
    case C::AlertaMesaAberta: AlertaMesaAberta(); break;
    case C::Nenhum: break;
    }
    return true;
}

void TComandosPrincipal::abrirMesa() {
    const TMesaAtual m = m_janela.MesaAtual();
    ChamaAberturaMesa(m.CodMesa, m.Status);
}

// Also reached from selecionarMesa, for a table that need not be the current one; that is why code
// and status come as parameters.
void TComandosPrincipal::ChamaAberturaMesa(int codmesa, const QString& status) {
    const bool livre = status == QLatin1String("LIVRE");
    // The direct opening needs all three: the setting, a free table and the hook. If one is
    // missing, the opening form is used instead.
    if (guardas().AbrirMesaComUsuarioLogado && livre && m_s.AbrirMesaComUsuarioLogado) {
        m_s.AbrirMesaComUsuarioLogado(codmesa);
        m_janela.SelecionaMesa(codmesa, false);
        return;
    }
    if (!m_s.AberturaMesa)
        return;
    // A free table 12 is handed over as 12; with a table in another state the form gets 0, no
    // table chosen in advance. The answer is the table opened, and zero or less leaves the
    // selection as it was.
    const int aberta = m_s.AberturaMesa(livre ? codmesa : 0);
    if (aberta > 0)
        m_janela.SelecionaMesa(aberta, true);
}

void TComandosPrincipal::selecionarMesa() {
    // An empty result means that nothing was chosen. Otherwise Acao tells whether the table can be
    // entered or has to be opened first; other values do nothing.
    const auto r = m_s.SelecionarMesa();
    if (!r)
        return;
    if (r->Acao == QLatin1String("PodeEntrarMesa"))
        m_janela.SelecionaMesa(r->CodMesa, false);
    // The status is given as "LIVRE" outright, so the opening treats the table as free without
    // looking at the window's current one.
    if (r->Acao == QLatin1String("SolicitaAbertura"))
        ChamaAberturaMesa(r->CodMesa, QStringLiteral("LIVRE"));
}

// Not one of Executar's commands, so the hook is tested here.
void TComandosPrincipal::SelecionarPorNome() {
    if (!m_s.SelecionarMesaPorNome)
        return;
    const int cod = m_s.SelecionarMesaPorNome();
    if (cod > 0)
        m_janela.SelecionaMesa(cod, false);
}

void TComandosPrincipal::transferirGeral() {
    // The hook answers the destination table; the selection follows the order there only when the
    // code is positive.
    const int destino = m_s.TransferirMesa(m_janela.MesaAtual().CodMesa);
    if (destino > 0)
        m_janela.SelecionaMesa(destino, false);
}

void TComandosPrincipal::juntar() {
    const TResultadoJuncao r = m_s.JuntarMesas();
    // Undoing a join counts as well as making one: both change the main table, which is then shown
    // again.
    if ((r.Ok || r.Desfez) && r.MesaPrincipal > 0)
        m_janela.SelecionaMesa(r.MesaPrincipal, false);
}

void TComandosPrincipal::transferirProduto() {
    const TMesaAtual m = m_janela.MesaAtual();
    // A free table counts as 0 items without asking the hook; the refusal text is then decided
    // from status, count and table type together.
    const int itens = m.Status == QLatin1String("LIVRE") ? 0 : m_s.ItensValidos(m.CodMesa);
    const QString recusa = RecusaTransferirItem(m.Status, itens, tipoMesa());
    if (!recusa.isEmpty()) {
        aviso(recusa);
        return;
    }
    // Read only after the refusal check, when the table is known to allow the transfer. The hook
    // takes the item's code as text.
    const TItemAtual item = m_janela.ItemAtual();
    const int destino = m_s.TransferirProduto(m.CodMesa, QString::number(item.CodProdutoPedido));
    if (destino > 0)
        m_janela.SelecionaMesa(destino, false);
}

void TComandosPrincipal::cancelarItem() {
    QString funcionario;
    // The release comes before the table is examined, so table and item are read after the prompt
    // has closed. If the setting asks for a password and no prompt is installed, the cancellation
    // stops here.
    if (guardas().CancelarItemComSenha) {
        if (!m_s.PedirLiberacaoUsuario)
            return;
        const auto lib = m_s.PedirLiberacaoUsuario(TCTipoUsuario::TCCancelamentoProduto);
        if (!lib.Liberado)
            return;
        // Names the employee who gave the release; without the password setting the hook receives
        // an empty name.
        funcionario = lib.NomeFuncionario;
    }
    const TMesaAtual m = m_janela.MesaAtual();
    const int itens = m.Status == QLatin1String("LIVRE") ? 0 : m_s.ItensValidos(m.CodMesa);
    const QString recusa = RecusaCancelarItem(m.Status, itens, tipoMesa());
    if (!recusa.isEmpty()) {
        aviso(recusa);
        return;
    }
    const TItemAtual item = m_janela.ItemAtual();
    // The table is shown again only when the hook reports that the item was cancelled.
    if (m_s.CancelarItem(m.CodMesa, funcionario, QString::number(item.CodProdutoPedido)))
        m_janela.SelecionaMesa(m.CodMesa, false);
}

void TComandosPrincipal::enviarProducao() {
    // Looks at the rows on screen, so an empty list is answered without calling the hook.
    if (m_janela.QuantidadeItensLista() <= 0) {
        aviso(QStringLiteral("Não existem produtos para enviar para produção"));
        return;
    }
    const TMesaAtual m = m_janela.MesaAtual();
    // An exception is recorded and shown, not passed on, so the selection below runs after a
    // failure too and the window shows the order as it now stands.
    try {
        m_s.EnviarItensProducao(m.CodPedido);
    } catch (const std::exception& e) {
        // the order was closed or cancelled on another terminal
        aviso(erros::RegistrarErroOperador(e, QStringLiteral("TComandosPrincipal.EnviarProducao")));
    }
    m_janela.SelecionaMesa(m.CodMesa, false);
}

void TComandosPrincipal::conta() {
    // A copy taken before the hook runs, so both arguments come from the same reading of the
    // window.
    const TMesaAtual m = m_janela.MesaAtual();
    m_s.FecharContaMesaLegado(m.CodMesa, m.CodPedido);
    // Refreshes the whole board, not just one table, since closing the account can change the
    // table's state on it.
    m_janela.AtualizaMesas();
}

// Status and closing flag come from the window's current table, not from `codmesa`, so a caller
// must pass the code of the table that is current, as Executar does.
void TComandosPrincipal::ChamaLancamentoProduto(int codmesa) {
    if (!m_s.LancamentoProduto)
        return;
    const TMesaAtual m = m_janela.MesaAtual();
    const QString recusa = RecusaLancamento(m.Status, m.FecharMesa, guardas().PermitirLancarItensMesaConta, tipoMesa());
    if (!recusa.isEmpty()) {
        aviso(recusa);
        return;
    }
    m_s.LancamentoProduto(codmesa);
    m_janela.SelecionaMesa(codmesa, false);
}

void TComandosPrincipal::atendimento() {
    // The service menu opens only when the operator check answers true; that hook is left to
    // explain a refusal.
    if (m_s.VerificarOperadorAberto())
        m_s.AbrirMenuAtendimento();
}

void TComandosPrincipal::Balcao() {
    if (m_s.Balcao)
        m_s.Balcao();
}

void TComandosPrincipal::configuracao() {
    if (!m_s.SenhaAdministrador(TCTipoUsuario::TCAdministrador))
        return;
    // Kept before the form opens and the settings are reloaded, so that the same table can be
    // selected again afterwards.
    const int codmesa = m_janela.MesaAtual().CodMesa;
    m_s.Configuracao();
    m_janela.RecarregarConfiguracao();
    m_janela.SelecionaMesa(codmesa, false);
}

void TComandosPrincipal::sair() {
    // Opened from the V2 board: Esc goes back to it, nothing ends.
    if (m_janela.DevolverAoQuadro())
        return;
    if (ExibirMensagem(QStringLiteral("Você deseja realmente sair do sistema ?"), TTipoAlerta::TASimNao,
                       QStringLiteral("Vianor Restaurante")))
        m_janela.Fechar();
}

void TComandosPrincipal::ExibirCodigoPedido() {
    aviso(QStringLiteral("Cód. Pedido Mesa: ") + QString::number(m_janela.MesaAtual().CodPedido));
}

void TComandosPrincipal::NomeCliente() {
    if (!m_s.NomeCliente)
        return;
    // The code is kept from before the form, so the table shown again is the one that was changed,
    // even if the current one moves meanwhile. AlterarGarcom and LiberarMesaLancamento follow the
    // same pattern.
    const int cod = m_janela.MesaAtual().CodMesa;
    m_s.NomeCliente(cod);
    m_janela.SelecionaMesa(cod, false);
}

void TComandosPrincipal::AlterarGarcom() {
    if (!m_s.AlterarGarcom)
        return;
    const int cod = m_janela.MesaAtual().CodMesa;
    m_s.AlterarGarcom(cod);
    m_janela.SelecionaMesa(cod, false);
}

void TComandosPrincipal::LiberarMesaLancamento() {
    if (!m_s.LiberarMesaLancamento)
        return;
    const int cod = m_janela.MesaAtual().CodMesa;
    m_s.LiberarMesaLancamento(cod);
    m_janela.SelecionaMesa(cod, false);
}

void TComandosPrincipal::ImprimirCupom() {
    if (!m_s.ImprimirCupom)
        return;
    const TMesaAtual m = m_janela.MesaAtual();
    // Only the status "ABERTA" passes; a free table and one in any other state get the notice.
    if (m.Status != QLatin1String("ABERTA")) {
        aviso(QStringLiteral("Operação Permitida Somente Para Mesa Aberta!"));
        return;
    }
    m_s.ImprimirCupom(m.CodPedido);
}

void TComandosPrincipal::CadastroVendedor() {
    // The order of the tests matters: both hooks are checked before the password is asked, so the
    // operator is not prompted for a form that cannot open.
    if (m_s.CadastroVendedor && m_s.SenhaAdministrador && m_s.SenhaAdministrador(TCTipoUsuario::TCAdministrador))
        m_s.CadastroVendedor();
}

void TComandosPrincipal::CancelarMesa() {
    if (!m_s.CancelarMesa)
        return;
    // Table and order codes are copied first, because the cancellation changes what the window
    // would answer afterwards.
    const TMesaAtual m = m_janela.MesaAtual();
    m_s.CancelarMesa(m.CodMesa, m.CodPedido);
    m_janela.SelecionaMesa(m.CodMesa, false);
}

void TComandosPrincipal::ConfigurarCardapio(bool autoAtendimento) {
    // What the apps offer is the administrator's to change.
    if (m_s.ConfigurarCardapio && m_s.SenhaAdministrador && m_s.SenhaAdministrador(TCTipoUsuario::TCAdministrador))
        m_s.ConfigurarCardapio(autoAtendimento);
}

void TComandosPrincipal::ReimprimirItem() {
    const TItemAtual i = m_janela.ItemAtual();
    // The question stands last in the chain, so it appears only when the hook is set and an item
    // is selected.
    if (m_s.ReimprimirItem && i.Existe && pergunta(QStringLiteral("Deseja Re-Imprimir Produção Do Item Selecionado?")))
        m_s.ReimprimirItem(i.Sequencia);
}

void TComandosPrincipal::ReimprimirTodos() {
    if (m_s.ReimprimirPedido &&
        pergunta(QStringLiteral("Deseja Re-Imprimir Produção Dessa Mesa / Comanda de todos itens?")))
        m_s.ReimprimirPedido(m_janela.MesaAtual().CodPedido);
}

void TComandosPrincipal::AlterarQuantidade() {
    const TItemAtual i = m_janela.ItemAtual();
    // The password prompt is the last test, so it opens only with the hook set and an item
    // selected. AlterarPrecoUnitario applies the same order.
    if (!m_s.AlterarQuantidadeItem || !i.Existe || !m_s.SenhaAdministrador ||
        !m_s.SenhaAdministrador(TCTipoUsuario::TCAdministrador))
        return;
    // Item payments are looked up after the password and before the form, since a new quantity
    // would no longer match what was paid. The lookup is made only when its hook is set.
    if (m_s.ItemTemPagamento && m_s.ItemTemPagamento(i.Sequencia)) {
        aviso(QStringLiteral("Já existe pagamento para este produto!"));
        return;
    }
    m_s.AlterarQuantidadeItem(i.Sequencia);
    // Selects by the item's sequence, so the cursor returns to the changed row after the reload
    // and not to the top of the list.
    m_janela.SelecionaItem(m_janela.MesaAtual().CodMesa, i.Sequencia);
}

void TComandosPrincipal::AlterarPrecoUnitario() {
    const TItemAtual i = m_janela.ItemAtual();
    if (!m_s.AlterarPrecoItem || !i.Existe || !m_s.SenhaAdministrador ||
        !m_s.SenhaAdministrador(TCTipoUsuario::TCAdministrador))
        return;
    // The same rule as for the quantity: an item with a payment keeps its price.
    if (m_s.ItemTemPagamento && m_s.ItemTemPagamento(i.Sequencia)) {
        aviso(QStringLiteral("Já existe pagamento para este produto!"));
        return;
    }
    m_s.AlterarPrecoItem(i.Sequencia);
    m_janela.SelecionaItem(m_janela.MesaAtual().CodMesa, i.Sequencia);
}

void TComandosPrincipal::IncluirNomeNoItem() {
    const TItemAtual i = m_janela.ItemAtual();
    if (!m_s.InformarReferenciaItem || !i.Existe ||
        !pergunta(QStringLiteral("Deseja Incluir uma Referência para esse Item ?")))
        return;
    // Hands over the item's present reference together with its sequence.
    m_s.InformarReferenciaItem(i.Sequencia, i.Referencia);
    m_janela.SelecionaItem(m_janela.MesaAtual().CodMesa, i.Sequencia);
}

void TComandosPrincipal::ApagarNomeDoItem() {
    const TItemAtual i = m_janela.ItemAtual();
    if (!m_s.LimparReferenciaItem || !i.Existe || !pergunta(QStringLiteral("Deseja Apagar a Referência desse Item ?")))
        return;
    m_s.LimparReferenciaItem(i.Sequencia);
    m_janela.SelecionaItem(m_janela.MesaAtual().CodMesa, i.Sequencia);
}

void TComandosPrincipal::ApagarTodosOsNomes() {
    // Used only to put the cursor back at the end. The command clears the whole order, so it does
    // not require a selected item.
    const TItemAtual i = m_janela.ItemAtual();
    if (!m_s.ExcluirReferenciasPedido ||
        !pergunta(QStringLiteral("Deseja Apagar a Referência De Todos Itens ?")))
        return;
    const TMesaAtual m = m_janela.MesaAtual();
    m_s.ExcluirReferenciasPedido(m.CodPedido);
    m_janela.SelecionaItem(m.CodMesa, i.Sequencia);
}

// The payment adjustment has its own hook and also needs the release prompt; the other entries
// share the one report hook.
bool TComandosPrincipal::RelatorioDisponivel(TEntradaRelatorio entrada) const {
    if (entrada == TEntradaRelatorio::AjusteFormaPagamento)
        return m_s.AjustarPagamentos && m_s.PedirLiberacaoUsuario;
    return bool(m_s.Relatorio);
}

void TComandosPrincipal::Relatorio(TEntradaRelatorio entrada) {
    if (!RelatorioDisponivel(entrada))
        return;
    // Starts as the logged user and is replaced below by the employee who gives the release, so
    // the report runs under the code of whoever authorised it.
    int funcionario = LerCodUsuario ? LerCodUsuario() : CodUsuario;
    bool senhaRelatorio = false;
    try {
        senhaRelatorio = guardas().SenhaRelatorio;
    } catch (const std::exception& e) {
        // a guard that cannot be read keeps the report closed
        aviso(erros::RegistrarErroOperador(e, QStringLiteral("TComandosPrincipal.Relatorio"),
                                           QStringLiteral("O relatório não foi aberto.")));
        return;
    }
    // An empty result means that this entry needs no release under the current setting. Otherwise
    // the prompt must exist and be granted, or nothing opens.
    if (const auto tipo = PermissaoRelatorio(entrada, senhaRelatorio)) {
        if (!m_s.PedirLiberacaoUsuario)
            return;
        const auto lib = m_s.PedirLiberacaoUsuario(*tipo);
        if (!lib.Liberado)
            return;
        funcionario = lib.CodFuncionario;
    }
    // The adjustment takes no arguments, so the employee's code reaches only the report hook.
    if (entrada == TEntradaRelatorio::AjusteFormaPagamento)
        m_s.AjustarPagamentos();
    else
        m_s.Relatorio(entrada, funcionario);
}

void TComandosPrincipal::DownloadAtualizador() {
    if (m_s.ExecutarAtualizador)
        m_s.ExecutarAtualizador();
}

void TComandosPrincipal::BloqueioTela() {
    if (m_s.BloqueioTela)
        m_s.BloqueioTela();
}

void TComandosPrincipal::ReabrirMesa() {
    if (m_s.ReabrirMesa)
        m_s.ReabrirMesa();
}

void TComandosPrincipal::AbrirGaveta() {
    // The setting is tested before the hook, so the operator gets the notice even where no drawer
    // hook is installed.
    if (guardas().DesabilitarGavetaPrincipal) {
        aviso(QStringLiteral("Função Desabilitada!"));
        return;
    }
    if (m_s.AbrirGaveta)
        m_s.AbrirGaveta();
}

void TComandosPrincipal::AlertaMesaAberta() {
    // The setting comes first and is explained to the operator; hooks that are not set end the
    // command silently.
    if (!guardas().ExibirAlertaMesaAberta) {
        aviso(QStringLiteral("A configuracao de exibir alerta de mesa está desabilitado"));
        return;
    }
    if (!m_s.MesasAbertasHaMuitoTempo || !m_s.AlertaMesaAberta)
        return;
    // Covers both the count and the alert form, so a failure in either is recorded and shown with
    // the same closing text.
    try {
        // With zero tables the form does not open and a notice takes its place, so the command
        // always gives a visible answer here.
        if (m_s.MesasAbertasHaMuitoTempo() <= 0) {
            aviso(QStringLiteral("Nenhuma mesa encontrada"));
            return;
        }
        m_s.AlertaMesaAberta();
    } catch (const std::exception& e) {
        aviso(erros::RegistrarErroOperador(e, QStringLiteral("TComandosPrincipal.AlertaMesaAberta")) +
              QStringLiteral(" Erro ao exibir comandas abertas por muito tempo"));
    }
}

void TComandosPrincipal::PainelIfood() {
    if (m_s.PainelIfood)
        m_s.PainelIfood();
}

void TComandosPrincipal::PainelAnotaAI() {
    if (m_s.PainelAnotaAI)
        m_s.PainelAnotaAI();
}

void TComandosPrincipal::Caixa() {
    if (!m_s.Caixa)
        return;
    m_s.Caixa();
    // Runs once the till hook returns, so that the window's caption reflects what was done there.
    m_janela.AtualizarCaption();
}

} // namespace mesalto::shell
