// Closing, cancelling and reopening a table, its sale, and the small updates
// of an open table's data.
#include "mesa/controller_mesa.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/controllers/fiscal_controllers.h"
#include "domain/estoque/estoque.h"
#include "domain/internos/acesso.h"
#include "domain/venda/travas_estoque.h"
#include "mesa/internos/suporte.h"
#include "mesa/internos/textos.h"
#include "mesa/internos/unidade.h"
#include "mesa/travas.h"
#include "plataforma/nucleo/relogio.h"

#include <stdexcept>

namespace mesalto::mesa {

using namespace domain::internos;
using internos::recusar;

namespace {
// The sale keeps the customer's name in 45 characters.
constexpr int TamanhoNomeVenda = 45;
}

// Closes the order in a unit of its own: locks the table and the order, lets fecharTravada do the
// work and confirms. An exception comes back as a refusal with its text, so the caller looks at
// Acao and needs no handler for ordinary failures.
std::unique_ptr<TAcaoMesa> TController_Mesa::Fechar(int CodMesa, int CodPedido) {
    return repetir([&]() -> std::unique_ptr<TAcaoMesa> {
        try {
            Unidade u(*this);
            TravarMesasEPedidos(m_c, {CodMesa}, {CodPedido});
            auto r = fecharTravada(CodMesa, CodPedido, nullptr);
            // A refusal is a normal return, not an exception, so it has to be told apart here: the
            // unit is confirmed just when the order was really closed.
            if (r->Acao == QLatin1String(TAcaoMesa::AcaoLancamentoFinalizado))
                u.confirmar();
            return r;
        } catch (const std::exception& e) {
            auto r = std::make_unique<TAcaoMesa>();
            recusar(*r, QStringLiteral("Ocorreu um erro ao fechar a mesa - ") + textoFalha(e));
            return r;
        }
    });
}

// For a caller that already holds the locks of the table and the order inside its own unit:
// nothing is locked or confirmed here. Since a failure is returned as a refusal and not thrown,
// the caller has to check Acao before confirming its unit. Troco is stored on the order.
std::unique_ptr<TAcaoMesa> TController_Mesa::FecharSobTrava(int CodMesa, int CodPedido, double Troco) {
    try {
        return fecharTravada(CodMesa, CodPedido, &Troco);
    } catch (const std::exception& e) {
        auto r = std::make_unique<TAcaoMesa>();
        recusar(*r, QStringLiteral("Ocorreu um erro ao fechar a mesa - ") + textoFalha(e));
        return r;
    }
}

// Shared body of Fechar and FecharSobTrava, to be run with the table and the order locked. Both
// rows are loaded again and have to agree: the table must point at this order and the order must
// be neither closed nor cancelled. For example, if table 5 now holds order 81 and the screen still
// asks to close order 80, the answer is a refusal and nothing is written.
std::unique_ptr<TAcaoMesa> TController_Mesa::fecharTravada(int CodMesa, int CodPedido, const double* Troco) {
    auto r = std::make_unique<TAcaoMesa>();
    auto mesa = CarregarMesa(CodMesa);
    auto pedido = CarregarPedido(CodPedido);
    // A stale screen: an order that a join absorbed, or the table's
    // previous order, must not be closed (nor made live again).
    if (mesa->Codmesa != CodMesa || CodPedido <= 0 || mesa->Codpedido != CodPedido ||
        pedido->CodPedido != CodPedido || pedido->Fechado || pedido->Cancelado) {
        recusar(*r, QStringLiteral("Esta ") + m_ctx.TipoMesa +
                        QStringLiteral(" não está mais com este pedido aberto: atualize a lista."));
        return r;
    }
    // The customer's data lives on the table row while the table is in use. It is copied to the
    // order before LiberarMesa frees that row, so that the closed order keeps it.
    pedido->NomeMesaCliente = mesa->Nomecliente;
    pedido->TelefoneCliente = mesa->TelefoneCliente;
    pedido->NomeCliente2 = mesa->NomeCliente2;
    LiberarMesa(*mesa);
    atualizar(m_c, *mesa);
    pedido->CodPedido = CodPedido;
    pedido->Fechado = true;
    pedido->Cancelado = false;
    pedido->Datahorafechamento = Relogio::agora();
    // Fechar passes no change, and the order then keeps the value it was loaded with; a change of
    // 0 given by pointer is written as 0.
    if (Troco)
        pedido->Troco = *Troco;
    atualizar(m_c, *pedido);
    notificar(CodMesa, CodPedido, QStringLiteral("FINALIZACAO"));
    internos::sucesso(*r, TAcaoMesa::AcaoLancamentoFinalizado, m_ctx.TipoMesa + QStringLiteral(" Liberada"));
    return r;
}

erros::FraseSistema TextoCancelarComPagamentos(const QString& TipoMesa) {
    return erros::Frase("Já foram informados pagamentos. Para cancelar a {tipo}, exclua os pagamentos.",
                        {{"tipo", TipoMesa.toLower()}});
}

// A payment whose cancelado is null counts as live, so it blocks a cancellation just as one marked
// false does. A code of 0 or less answers false without a query. The answer holds for later steps
// only while the order is locked, which is why CancelarMesa asks after taking its locks.
bool TController_Mesa::PedidoComPagamentos(int CodPedido) {
    return CodPedido > 0 && m_c.executar(QStringLiteral("select exists (select 1 from pagamentoparcial "
                                                        "where codpedido = :p and not coalesce(cancelado, false))"),
                                         {{QStringLiteral("p"), CodPedido}})
                                .unicoValor()
                                .toBool();
}

// Cancels the order that the table holds at this moment; the caller names the table alone. In one
// unit it frees the table, marks the order, takes its tickets off the kitchen queue, gives the
// stock back and removes its cash book entries. The result is true once all of that is confirmed.
// On failure, LevantarErro chooses between an ErroOperador with the reason and a plain false,
// which drops the reason.
bool TController_Mesa::CancelarMesa(int CodMesa, const QString& Motivo, bool LevantarErro) {
    return repetir([&]() -> bool {
        try {
            Unidade u(*this);
            // The table is locked first because the order's code is read from its row; the order
            // can be locked only once that code is known. Table before order is also the sequence
            // in FinalizarPedidoVenda, and keeping to it avoids two terminals waiting for each
            // other.
            travarMesas({CodMesa});
            auto mesa = CarregarMesa(CodMesa);
            const int codPedido = mesa->Codpedido;
            if (mesa->Codmesa != CodMesa || codPedido <= 0)
                throw erros::ErroOperador("Esta {tipo} não tem pedido aberto: atualize a lista.", {{"tipo", m_ctx.TipoMesa}});
            TravarPedidos(m_c, {codPedido});
            auto pedido = CarregarPedido(codPedido);
            if (pedido->Fechado || pedido->Cancelado)
                throw erros::ErroOperador(conferirPedidoAberto(codPedido, CodMesa));
            // Read under the locks: money received stays with an open bill
            // until its payments are deleted (and handed back) on purpose.
            if (PedidoComPagamentos(codPedido))
                throw erros::ErroOperador(TextoCancelarComPagamentos(m_ctx.TipoMesa));
            LiberarMesa(*mesa);
            // A cancelled order is closed as well, so a test of Fechado alone does not tell a paid
            // order from a cancelled one. ReabrirMesa has to reset both marks.
            pedido->Fechado = true;
            pedido->Cancelado = true;
            pedido->MotivoCancelamentoPedido = Motivo;
            pedido->Datahorafechamento = Relogio::agora();
            atualizar(m_c, *mesa);
            atualizar(m_c, *pedido);
            // Its queued tickets leave the queue (nobody is to cook them): one
            // no paper carries goes back to held, one whose paper may be out
            // (written down, at a slow printer) counts as printed, so neither
            // a later send nor a reopening prints it again. Its cancellations
            // stay and print. The rows are locked before the papers are read,
            // as an item's cancellation does (cozinhaPodeTerOPapel): a pass
            // writing one down meanwhile is waited for and seen.
            m_c.executar(QStringLiteral("select 1 from produtopedido where codpedido = :p and impressao = '0' "
                                        "order by sequencia for update"),
                         {{QStringLiteral("p"), codPedido}});
            // The case has no else, so a row without a paper gets null, the held state. If items
            // 10 and 11 are queued and 11 alone has a paper in estado '0', item 10 becomes null
            // and keeps its datahoraimpressao, while 11 becomes '1' with the current time.
            m_c.executar(QStringLiteral("update produtopedido pp set impressao = case when x.fora then '1' end, "
                                        "datahoraimpressao = case when x.fora then localtimestamp "
                                        "else pp.datahoraimpressao end "
                                        "from (select q.sequencia, exists (select 1 from impressao_papel ip "
                                        "where ip.tabela = 'produtopedido' and ip.sequencia = q.sequencia "
                                        "and ip.estado = '0') as fora from produtopedido q "
                                        "where q.codpedido = :p and q.impressao = '0') x "
                                        "where pp.sequencia = x.sequencia and pp.impressao = '0'"),
                         {{QStringLiteral("p"), codPedido}});
            // The stock rows of the order are locked before VoltaOperacao changes them, as
            // ReabrirMesa does before taking the stock again.
            domain::venda::TravarEstoquePedidos(m_c, {codPedido});
            domain::CriarEstoque(m_c)->Saida()->VoltaOperacao(domain::tmPedido, codPedido, false);
            // LivroCaixa is optional in the context; without one the cancellation goes on and
            // there are no entries to remove.
            if (m_ctx.LivroCaixa)
                m_ctx.LivroCaixa->ExcluirPorPedido(codPedido);
            notificar(CodMesa, codPedido, QStringLiteral("CANCELAMENTO"));
            u.confirmar();
            return true;
        } catch (const std::exception& e) {
            // The unit was declared inside the try block, so it has already been destroyed,
            // unconfirmed, when this handler runs. The new exception therefore leaves with no unit
            // of this method still open.
            const erros::FraseSistema texto = textoFalha(e);
            if (LevantarErro)
                throw erros::ErroOperador(texto);
            return false;
        }
    });
}

// Puts a closed or cancelled order back on its table, undoing what closing or CancelarMesa did.
// The table has to be free or already hold this same order; the order must not be open on another
// table nor be the source of a join still in force. Any failure reaches the caller as an
// ErroOperador, since there is no result to carry a refusal.
void TController_Mesa::ReabrirMesa(int CodMesa, int CodPedido) {
    repetir([&] {
        try {
            Unidade u(*this);
            TravarMesasEPedidos(m_c, {CodMesa}, {CodPedido});
            auto mesa = CarregarMesa(CodMesa);
            auto pedido = CarregarPedido(CodPedido);
            // What the caller was to make sure of is checked again here, under the locks.
            if (mesa->Codmesa != CodMesa)
                throw erros::ErroOperador("{tipo} não encontrada!", {{"tipo", m_ctx.TipoMesa}});
            if (pedido->CodPedido != CodPedido || CodPedido <= 0)
                throw erros::ErroOperador("Pedido {pedido} não encontrado.", {{"pedido", CodPedido}});
            // A table that already points at this order passes, so repeating the call for the same
            // pair is not refused here.
            if (mesa->Codpedido > 0 && mesa->Codpedido != CodPedido)
                throw erros::ErroOperador("Esta {tipo} já tem outro pedido aberto: feche-o antes de reabrir este.",
                                          {{"tipo", m_ctx.TipoMesa}});
            // One row with two answers: column 0 tells whether another table holds the order,
            // column 1 whether a join absorbed it. They are tested in that sequence, so the first
            // one decides the message.
            const auto r = m_c.executar(
                QStringLiteral("select exists (select 1 from mesa where codpedido = :p and codmesa <> :m), "
                               "exists (select 1 from juncao_mesa where codpedido_origem = :p and desfeita = false)"),
                {{QStringLiteral("p"), CodPedido}, {QStringLiteral("m"), CodMesa}});
            if (r.valor(0, 0).toBool())
                throw erros::ErroOperador("Este pedido está aberto em outra {tipo}.", {{"tipo", m_ctx.TipoMesa}});
            if (r.valor(0, 1).toBool())
                throw erros::ErroOperador("Este pedido foi juntado a outra {tipo}: desfaça a junção em vez de reabrir.",
                                          {{"tipo", m_ctx.TipoMesa}});
            mesa->Status = QStringLiteral("ABERTA");
            mesa->Fecharmesa = false;
            mesa->Codpedido = CodPedido;
            atualizar(m_c, *mesa);
            // Written by a direct statement, so the loaded pedido object keeps its old marks. The
            // test of pedido->Cancelado below depends on this: it must see the state before the
            // reopening.
            m_c.executar(QStringLiteral("update pedido set fechado = false, cancelado = false, datahorafechamento = null "
                                        "where codpedido = :p"),
                         {{QStringLiteral("p"), CodPedido}});
            if (pedido->Cancelado) {
                // The cancel gave the stock of the valid rows back; they are live again.
                domain::venda::TravarEstoquePedidos(m_c, {CodPedido});
                // Picks the valid items whose stock was both taken and given back, clears those
                // marks and returns their sequencia, so that BaixaItens takes the stock once more
                // for exactly these. An item with baixouestoque true and voltouestoque true is
                // reset and listed; one whose stock was never taken stays as it is and is not
                // listed.
                const QList<int> rebaixar = internos::inteiros(m_c.executar(
                    QStringLiteral("update produtopedido set baixouestoque = false, voltouestoque = false, "
                                   "codbaixar = null, codproducao = null, quantidadeproduto = 0 "
                                   "where codpedido = :p and situacao = 'Válido' and coalesce(baixouestoque, false) "
                                   "and coalesce(voltouestoque, false) returning sequencia"),
                    {{QStringLiteral("p"), CodPedido}}));
                auto saida = domain::CriarEstoque(m_c)->Saida();
                saida->BaixaItens(domain::tmPedido, rebaixar);
            }
            // CancelarMesa removes the order's entries from the cash book, so they are entered
            // again here, under the table's name.
            if (m_ctx.LivroCaixa)
                m_ctx.LivroCaixa->LancarPagamentosPedido(CodPedido, mesa->Nome);
            notificar(CodMesa, CodPedido, QStringLiteral("ABERTURA"));
            u.confirmar();
        } catch (const std::exception& e) {
            throw erros::ErroOperador(textoFalha(e));
        }
    });
}

// Works in two stages. First, under locks, it finds the order's sale or makes one, links it and
// commits; then it issues the NFC-e for that sale without locks. Null means that the receipt was
// not issued, although the sale exists and stays linked: the next call finds CodVenda above 0 and
// continues with the same sale instead of making a second one. Other failures are thrown as
// ErroOperador, and success returns the order read again.
std::unique_ptr<TPedido> TController_Mesa::GerarVendaMesa(int CodCaixa, int CodPedido, bool ManterDatas,
                                                          bool MostrarStatus, bool ImprimirCupom, bool ValidarProdutos,
                                                          const QString& Documento, const QString& Nome,
                                                          TProgressoNFCe Progresso) {
    try {
        if (!m_ctx.Venda)
            throw erros::ErroOperador("A geração da venda não está disponível neste programa.");
        // Declared outside the unit because the reservation has to outlive the commit and cover
        // the transmission that follows.
        domain::TReservaVendaGerada reserva(m_c);
        bool gerou = false;
        const int codVenda0 = repetir([&]() -> int {
            // The sale and the closing of the order are one piece of work,
            // under the table's and the order's locks: a second terminal waits
            // here and then finds the first one's sale. The NFC-e is sent
            // after it is committed, with no lock held.
            Unidade u(*this);
            TravarMesaEPedido(m_c, CodPedido);
            auto pedido = CarregarPedido(CodPedido);
            if (pedido->CodPedido <= 0 || CodPedido <= 0)
                throw erros::ErroOperador("Pedido {pedido} não encontrado.", {{"pedido", CodPedido}});
            // A till code below 1 means none was given, and the configured one is used.
            const int caixa = CodCaixa >= 1 ? CodCaixa : Configuracao().AppCodCaixa;
            int cod = pedido->CodVenda;
            if (cod > 0) {
                // an issued receipt (or one being issued) keeps its consumer
                if (!Documento.trimmed().isEmpty() && !domain::TController_NFce(m_c).NFCeEmitidaOuEmEmissao(cod)) {
                    m_ctx.Venda->LimparCliente(cod);
                    m_ctx.Venda->GravarCliente(cod, Nome.trimmed().left(TamanhoNomeVenda), Documento.trimmed());
                }
            } else {
                // Only an order still without a sale is refused for being cancelled; one already
                // linked continues with its sale.
                if (pedido->Cancelado)
                    throw erros::ErroOperador("O pedido {pedido} foi cancelado: ele não gera venda.", {{"pedido", CodPedido}});
                if (Progresso)
                    Progresso(TEtapaNFCe::enVenda, QStringLiteral("Gerando a venda da mesa"));
                cod = m_ctx.Venda->GerarVendaMesa(caixa, CodPedido, ManterDatas, ValidarProdutos, Documento, Nome);
                // The link belongs to the same unit as the sale. A terminal waiting for the lock
                // then reads codvenda already filled and takes the branch above.
                VincularVendaPedido(CodPedido, cod);
                // taken before the commit: the terminals waiting here find its issue in progress
                reserva.Reservar(cod);
            }
            // pedido was loaded before the sale was made, and VincularVendaPedido changes the row
            // but not this object. Its CodVenda is thus still 0 or less exactly when this call
            // generated the sale.
            gerou = pedido->CodVenda <= 0;
            u.confirmar();
            return cod;
        });
        int codVenda = codVenda0;
        // A sale another terminal made is issued by that terminal only.
        const auto situacao = gerou ? domain::TSituacaoEmissaoNFCe::seLivre
                                    : domain::TController_NFce(m_c).SituacaoEmissao(codVenda);
        if (situacao == domain::TSituacaoEmissaoNFCe::seEmOutroTerminal)
            throw erros::ErroOperador(domain::TextoEmissaoEmOutroTerminal(codVenda));
        if (Progresso)
            Progresso(TEtapaNFCe::enVenda, QStringLiteral("Venda %1").arg(codVenda));
        auto nfce = m_ctx.Venda->CriarNFCe(MostrarStatus);
        if (!nfce) {
            // No issuing object: the sale stays linked to the order for the next attempt.
            registrarErro(QStringLiteral("GerarVendaMesa"),
                          QStringLiteral("A NFC-e da venda %1 não pôde ser criada.").arg(codVenda));
            return nullptr;
        }
        nfce->DefinirProgresso(Progresso);
        if (ManterDatas)
            nfce->DefinirNaoAtualizarDataHora(true);
        // An issued receipt is not transmitted again, but the steps after this still run, so the
        // call can be used to print its coupon once more.
        if (situacao == domain::TSituacaoEmissaoNFCe::seEmitida) {
            if (Progresso)
                Progresso(TEtapaNFCe::enVenda, QStringLiteral("A NFC-e da venda %1 já foi emitida.").arg(codVenda));
        } else if (!nfce->Transmitir(codVenda, false)) {
            return nullptr;
        }
        // Reached after a transmission that succeeded or a receipt found already issued; the early
        // returns above do not pass here.
        reserva.Soltar();
        VincularVendaPedido(CodPedido, codVenda);
        // The object loaded under the locks ended with the lambda and did not carry the new link,
        // so the caller gets a fresh copy.
        auto recarregado = CarregarPedido(CodPedido);
        if (ImprimirCupom)
            nfce->Imprimir80C(codVenda);
        return recarregado;
    } catch (const std::exception& e) {
        throw erros::ErroOperador(textoFalha(e));
    }
}

// Closes the caller's order with its sale and frees the table that holds it, in one unit. Pedido
// itself is changed before the writing, so after an exception, which is passed on untouched, the
// caller's object already says closed although the database may not.
void TController_Mesa::FinalizarPedidoVenda(TPedido& Pedido, int CodVenda) {
    Unidade u(*this);
    // A table that meanwhile holds another order (or none) is left alone.
    const auto r = m_c.executar(QStringLiteral("select codmesa from mesa where codpedido = :p order by codmesa for update"),
                                {{QStringLiteral("p"), Pedido.CodPedido}});
    Pedido.Fechado = true;
    Pedido.CodVenda = CodVenda;
    // A closing time already set is kept; without one, the time of the order's last insertion is
    // used instead of the current clock.
    if (!Pedido.Datahorafechamento.isValid())
        Pedido.Datahorafechamento = UltimaInsercaoPedido(Pedido.CodPedido);
    inserirOuAtualizar(m_c, Pedido);
    // The table found by the query takes precedence over the one noted in the order. If
    // Pedido.Codmesa is 3 but table 8 holds the order, table 8 is freed and named in the notice;
    // if no table holds it, none is freed and the notice names 3.
    int codMesa = Pedido.Codmesa;
    if (r.linhas() > 0) {
        auto atual = CarregarMesa(r.valor(0, 0).toInt());
        codMesa = atual->Codmesa;
        LiberarMesa(*atual);
        atualizar(m_c, *atual);
    }
    notificar(codMesa, Pedido.CodPedido, QStringLiteral("FINALIZACAO"));
    u.confirmar();
}

// A sale code of 0 or less stores null, which removes the link. It opens no unit and sends no
// notice, so it takes part in whatever unit the caller has open, as in GerarVendaMesa.
void TController_Mesa::VincularVendaPedido(int CodPedido, int CodVenda) {
    m_c.executar(QStringLiteral("update pedido set codvenda = :v where codpedido = :p"),
                 {{QStringLiteral("v"), CodVenda > 0 ? QVariant(CodVenda) : QVariant()}, {QStringLiteral("p"), CodPedido}});
}

// Clears the link on every order that carries this sale; their closed and cancelled marks stay as
// they are.
void TController_Mesa::DesvincularVendaPedidos(int CodVenda) {
    m_c.executar(QStringLiteral("update pedido set codvenda = null where codvenda = :v"), {{QStringLiteral("v"), CodVenda}});
}

// The result is created outside the try block so that the handler can turn it into a refusal.
// Success is filled in after the unit is confirmed, so a failed confirmation is never reported as
// a change made.
std::unique_ptr<TAcaoMesa> TController_Mesa::AlterarNumPessoas(int CodPedido, int NumPessoas) {
    return repetir([&]() -> std::unique_ptr<TAcaoMesa> {
        auto r = std::make_unique<TAcaoMesa>();
        try {
            Unidade u(*this);
            TravarMesaEPedido(m_c, CodPedido);
            // An empty text means that the order accepts the change; otherwise the text itself is
            // the refusal shown, and the unit is left unconfirmed.
            const QString recusa = conferirPedidoAberto(CodPedido, 0);
            if (!recusa.isEmpty()) {
                recusar(*r, recusa);
                return r;
            }
            m_c.executar(QStringLiteral("update pedido set numpessoas = :n where codpedido = :p"),
                         {{QStringLiteral("n"), NumPessoas}, {QStringLiteral("p"), CodPedido}});
            notificarPorPedido(CodPedido, QStringLiteral("ATUALIZACAO"));
            u.confirmar();
            internos::sucesso(*r, TAcaoMesa::AcaoNumPessoasAlterada,
                              QString::fromUtf8(TAcaoMesa::MensagemNumPessoasAlterada));
        } catch (const std::exception& e) {
            recusar(*r, QStringLiteral("Ocorreu um erro ao atualizar o número de pessoas - ") + textoFalha(e));
        }
        return r;
    });
}

// Changes the table row and not the order: fecharTravada copies these fields to the order when it
// closes. A name typed here therefore reaches the order at that point.
std::unique_ptr<TAcaoMesa> TController_Mesa::AlterarClienteMesa(int CodMesa, const QString& Nome,
                                                               const QString& Telefone) {
    return repetir([&]() -> std::unique_ptr<TAcaoMesa> {
        auto r = std::make_unique<TAcaoMesa>();
        try {
            Unidade u(*this);
            travarMesas({CodMesa});
            const auto m = m_c.executar(QStringLiteral("select coalesce(codpedido, 0) from mesa where codmesa = :m"),
                                        {{QStringLiteral("m"), CodMesa}});
            // A table that does not exist and one without an order get the same refusal; the
            // coalesce makes a null order count as 0.
            if (m.linhas() == 0 || m.valor(0, 0).toInt() <= 0) {
                recusar(*r, QStringLiteral("Esta ") + m_ctx.TipoMesa +
                                QStringLiteral(" não está mais aberta: atualize a lista."));
                return r;
            }
            // The column name is one of two fixed literals, so joining it into the statement puts
            // no typed text there; the name, in capitals, and the telephone go as bound values.
            const QString coluna = UsarNomeCliente2() ? QStringLiteral("nomecliente2") : QStringLiteral("nomecliente");
            m_c.executar(QStringLiteral("update mesa set ") + coluna +
                             QStringLiteral(" = :n, telefonecliente = :t where codmesa = :m"),
                         {{QStringLiteral("n"), internos::maiusculas(Nome)},
                          {QStringLiteral("t"), Telefone},
                          {QStringLiteral("m"), CodMesa}});
            notificarPorMesa(CodMesa, QStringLiteral("ATUALIZACAO"));
            u.confirmar();
            internos::sucesso(*r, TAcaoMesa::AcaoClienteAlterado, QString::fromUtf8(TAcaoMesa::MensagemClienteAlterado));
        } catch (const std::exception& e) {
            recusar(*r, QStringLiteral("Ocorreu um erro ao atualizar a localização - ") + textoFalha(e));
        }
        return r;
    });
}

// A seller code of 0 or less stores null, leaving the order without an attendant. Failures are
// passed to the caller as they come, unlike the methods that answer with a TAcaoMesa.
void TController_Mesa::AlterarAtendentePedido(int CodPedido, int CodVendedor) {
    Unidade u(*this);
    m_c.executar(QStringLiteral("update pedido set codvendedor = :v where codpedido = :p"),
                 {{QStringLiteral("v"), CodVendedor > 0 ? QVariant(CodVendedor) : QVariant()},
                  {QStringLiteral("p"), CodPedido}});
    notificarPorPedido(CodPedido, QStringLiteral("ATUALIZACAO"));
    u.confirmar();
}

std::unique_ptr<TPedido> TController_Mesa::AlterarClientePedido(int CodPedido, int CodCliente) {
    Unidade u(*this);
    m_c.executar(QStringLiteral("update pedido set codcliente = :c where codpedido = :p"),
                 {{QStringLiteral("c"), CodCliente > 0 ? QVariant(CodCliente) : QVariant()},
                  {QStringLiteral("p"), CodPedido}});
    notificarPorPedido(CodPedido, QStringLiteral("ATUALIZACAO"));
    // Read after the update and inside the same unit, so the returned order already shows the new
    // customer, or none when CodCliente was 0 or less.
    auto p = CarregarPedido(CodPedido);
    u.confirmar();
    return p;
}

} // namespace mesalto::mesa
