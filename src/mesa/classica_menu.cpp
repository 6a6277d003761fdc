/*
 * Runs the table commands of the classic menu: a typed name becomes a table code, the controller
 * supplies that table's current state, and the table is then opened, billed, paid or launched on.
 * Commands that take a name go through localizar first, which has already shown its message when
 * it returns 0. The methods load the table or item from the controller before acting on it instead
 * of relying on what the caller holds. A refusal comes back as nullptr or false, in some cases
 * without a message.
 */
#include "mesa/classica_menu.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/classica_lancamento.h"
#include "plataforma/nucleo/arredondamento.h"

namespace mesalto::mesa {

namespace {
domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
} // namespace

// Blank input and an unknown name both end in 0, so callers test cod <= 0 and leave without a
// second message. Only std::out_of_range counts as an unknown name; other exceptions pass through
// to the caller.
int TMenuGeralClassico::localizar(const QString& ANumero, const QString& AVazio, const QString& ANaoAchou) {
    const QString n = ANumero.trimmed();
    if (n.isEmpty()) {
        p.Mensagem(AVazio);
        return 0;
    }
    int cod = 0;
    try {
        cod = m.CodigoMesaPorNome(n);
    } catch (const std::out_of_range&) {
        cod = 0; // no table by that name
    }
    if (cod <= 0)
        p.Mensagem(ANaoAchou);
    return cod;
}

std::unique_ptr<domain::TMesa> TMenuGeralClassico::Lancar(const QString& ANumero, int ACodVendedorLogado) {
    const int cod = localizar(ANumero, QStringLiteral("Digite uma ") + m.TipoMesa(),
                              m.TipoMesa() + QStringLiteral(" Não Localizada!"));
    if (cod <= 0)
        return nullptr;
    auto r = m.PodeEntrarMesa(cod, ACodVendedorLogado);
    // The answer is used only when it carries the very table asked for; otherwise the command ends
    // without a message.
    if (!r || !r->Mesa || r->Mesa->Codmesa != cod)
        return nullptr;
    if (r->Mesa->Fecharmesa) {
        // The && stops at a No, so the table is released only after a Yes. It is then loaded
        // again, because r->Mesa still holds the state from before the release.
        if (p.SimNao(QStringLiteral("Está ") + m.TipoMesa() + QStringLiteral(" já pediu a conta, Deseja liberar?")) &&
            m.LiberarMesaLancamento(cod))
            return m.CarregarMesa(cod, {}, true);
        return nullptr;
    }
    // Another waiter's table: only with an administrator's permission.
    if (r->Acao == QLatin1String(domain::TAcaoMesa::AcaoSenhaEntrarMesa) &&
        !p.SenhaAdministrador(TCTipoUsuario::TCAdministrador)) {
        p.Mensagem(r->Mensagem);
        return nullptr;
    }
    // A table already in use is handed over as it stands; only a LIVRE one goes on to AbrirMesa.
    // The std::move is needed because Mesa is a member of r, which a plain return would not move
    // from.
    if (r->Mesa->Status != QLatin1String("LIVRE"))
        return std::move(r->Mesa);
    auto a = m.AbrirMesa(cod, ACodVendedorLogado, 1, {}, {}, {});
    if (!a || a->Acao == QLatin1String(domain::TAcaoMesa::AcaoMensagem)) {
        p.Mensagem(a ? a->Mensagem : QString::fromUtf8(domain::TAcaoMesa::MensagemSemResposta));
        return nullptr;
    }
    return a->Mesa ? std::move(a->Mesa) : m.CarregarMesa(cod, {}, true);
}

bool TMenuGeralClassico::ContaPedido(int ACodPedido, const TImprimirContaClassica& AImprimir) {
    m.AtualizarTotaisPedido(ACodPedido);
    QString erro;
    // Calling an empty std::function would throw, so it is tested first and ends in the same
    // message as a print that gave no error text.
    if (AImprimir && AImprimir(ACodPedido, erro))
        return true;
    p.Mensagem(erro.isEmpty() ? QStringLiteral("Nenhum produto encontrado.") : erro);
    return false;
}

bool TMenuGeralClassico::Conta(const QString& ANumero, const TImprimirContaClassica& AImprimir) {
    const int cod = localizar(ANumero, QStringLiteral("Digite uma mesa !"), QStringLiteral("Nenhuma mesa encontrada !"));
    if (cod <= 0)
        return false;
    auto mesa = m.CarregarMesa(cod);
    if (!mesa || mesa->Status != QLatin1String("ABERTA") || mesa->Codpedido <= 0) {
        p.Mensagem(QStringLiteral("Mesa não está aberta !"));
        return false;
    }
    return ContaPedido(mesa->Codpedido, AImprimir);
}

void TMenuGeralClassico::Pagar(const QString& ANumero) {
    const int cod = localizar(ANumero, QStringLiteral("Digite uma mesa !"), QStringLiteral("Nenhuma mesa encontrada !"));
    if (cod <= 0)
        return;
    auto mesa = m.CarregarMesa(cod);
    if (!mesa || mesa->Status != QLatin1String("ABERTA") || mesa->Codpedido <= 0) {
        p.Mensagem(QStringLiteral("Mesa não está aberta"));
        return;
    }
    f.FecharContaMesaLegado(cod, mesa->Codpedido);
}

bool TMenuGeralClassico::AdicionarProduto(domain::TMesa& AMesa, const TItemMenu& AItem, bool& AFechar) {
    AFechar = false;
    if (AItem.CodProduto <= 0) {
        p.Mensagem(QStringLiteral("Selecione um produto para gravar."));
        return false;
    }
    auto mesa = m.CarregarMesa(AMesa.Codmesa, {}, true);
    if (!mesa || mesa->Status == QLatin1String("LIVRE") || mesa->Codpedido <= 0) {
        p.Mensagem(QStringLiteral("Esta mesa Está Livre"));
        AFechar = true;
        return false;
    }
    auto prod = m.DadosProdutoLancamento(AItem.CodProduto);
    if (!prod || prod->Codproduto != AItem.CodProduto) {
        p.Mensagem(QStringLiteral("Selecione um produto para gravar."));
        return false;
    }
    // Both conditions are needed for a free line: a rodízio product priced 30 is launched at 0
    // when the table's QtdRodizio is 2, but at 30 when it is 0.
    const bool rodizio = prod->Rodizio && mesa->QtdRodizio > 0;
    // A zero price is refused only when neither the product nor the table is on rodízio.
    if (prod->Preco <= 0 && !prod->Rodizio && mesa->QtdRodizio == 0) {
        p.Mensagem(QStringLiteral("Impossível registrar esse produto com preço de venda ZERADO!"));
        return false;
    }
    if (AItem.CodVendedor <= 0) {
        p.Mensagem(QStringLiteral("Selecione um Atendente para gravar."));
        return false;
    }
    // Written as a negation so that NaN is refused along with zero and negative quantities.
    if (!(AItem.Quantidade > 0)) {
        p.Mensagem(QStringLiteral("Informe uma quantidade maior que zero."));
        return false;
    }
    domain::TProdutoPedido item;
    item.Codproduto = AItem.CodProduto;
    item.Codpedido = mesa->Codpedido;
    item.Quantidade = AItem.Quantidade;
    item.Valorunitario = rodizio ? 0 : prod->Preco;
    item.Totalproduto = item.Valortotal = rodizio ? 0 : TLancamentoProdutoMesaClassico::TotalDaLinha(prod->Preco, AItem.Quantidade);
    item.Observacoes = AItem.Observacao;
    item.Codvendedor = AItem.CodVendedor;
    const bool ok = f.LancarProdutoPedidoMesa(*mesa, item, cfg().Ligada(QStringLiteral("impressaoautomaticabalcao"), false),
                                              rodizio, false, 0);
    // Copied back even when the launch failed, so the caller's table names the order found by the
    // reload.
    AMesa.Codpedido = mesa->Codpedido;
    return ok;
}

bool TMenuGeralClassico::CancelarItem(const domain::TMesa& AMesa, int ASequencia) {
    auto item = m.CarregarItem(ASequencia);
    if (!item || item->Sequencia == 0 || item->Situacao == QLatin1String("Cancelado"))
        return false;
    if (!p.SimNao(QStringLiteral("Deseja cancelar este produto ?")))
        return false;
    if (cfg().Ligada(QStringLiteral("cancelarcomsenha"), false) && !p.SenhaAdministrador(TCTipoUsuario::TCAdministrador))
        return false;
    // The reason stays empty unless the setting demands one; then closing the prompt and typing
    // only spaces are refused alike.
    QString motivo;
    if (cfg().Ligada(QStringLiteral("motivocancelamentoobrigatorio"), false)) {
        if (!p.ObterCampo(QStringLiteral("Motivo Cancelamento"), QStringLiteral("Motivo Cancelamento"),
                          TTipoCampoClassico::tcString, motivo) ||
            motivo.trimmed().isEmpty()) {
            p.Mensagem(QStringLiteral("Motivo cancelamento é de preenchimento obrigatório !!!"));
            return false;
        }
        motivo = motivo.trimmed();
    }
    // The order number comes from the stored item, not from AMesa, whose copy may be older.
    auto r = m.CancelaItem(AMesa.Codmesa, item->Codpedido, ASequencia, motivo);
    if (!r || r->Acao == QLatin1String(domain::TAcaoMesa::AcaoMensagem)) {
        p.Mensagem(r ? r->Mensagem : QString::fromUtf8(domain::TAcaoMesa::MensagemSemResposta));
        return false;
    }
    return true;
}

} // namespace mesalto::mesa
