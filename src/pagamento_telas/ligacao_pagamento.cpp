/*
 * Wires the payment and receipt screens to the rest of the program by filling the global factories
 * and openers they call through. Most of these callbacks keep a reference to the one connection
 * given at installation, so it must outlive them. The receipt generator instead holds connection
 * parameters and opens a connection for each call, since it runs on a worker. In it, the table or
 * delivery controller makes the sale, while a wrapped NFC-e object reports progress and leaves an
 * authority refusal in a slot shared with the generator.
 */
#include "pagamento_telas/ligacao_pagamento.h"
#include "plataforma/nucleo/frase_operador.h"

#include "controles/foundation/digitar_texto_touch.h"
#include "entrega/controller_entrega.h"
#include "impressao/impressores.h"
#include "mesa/acoes_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/funcoes_mesa_v2.h"
#include "nuvem/dashboard_programa.h"
#include "pagamento_telas/cashback_tickets.h"
#include "pagamento_telas/emissao_cupom_rest_v2.h"
#include "pagamento_telas/pagamento_rest_v2_tela.h"
#include "shell/config_ini.h"
#include "shell/log.h"

#include <QApplication>
#include <QThread>
#include <optional>
#include <stdexcept>

namespace mesalto::pagamento_telas {

namespace {

class TImpressaoPagamentoPrograma final : public pagamento::IImpressaoPagamento {
public:
    // The printer function may be empty; that is tested when a ticket prints, not here.
    TImpressaoPagamentoPrograma(bd::Conexao& c, std::function<QString()> impressora)
        : m_c(c), m_impressora(std::move(impressora)) {}
    bool TemPromissoria(const QString& Origem, int Codigo) override {
        return impressao::ImpressoresRestV3().TemPromissoria(Origem, Codigo);
    }
    // The bill printer is asked for on each call and not kept, so a changed choice applies to the
    // next print.
    void ImprimirPromissoria(const QString& Origem, int Codigo) override {
        auto& i = impressao::ImpressoresRestV3();
        i.ImprimirPromissoria(Origem, Codigo, i.GetImpressoraContaMesa());
    }
    void GuiaContaMesa(int CodPedido) override {
        auto& i = impressao::ImpressoresRestV3();
        i.GuiaContaMesa(CodPedido, {}, {}, i.GetImpressoraContaMesa());
    }
    void GuiaPagamentosMesa(int CodPedido) override { impressao::ImpressoresRestV3().GuiaPagamentosMesa(CodPedido); }
    // The earned ticket, then the spent one, each in the preview on the bill
    // printer; a movement without cashback shows nothing.
    void ImprimirCashback(int CodMovimento, int Origem) override {
        // The queue is resolved only when a ticket asks for it: the given function if there is
        // one, else the bill printer. It captures this, so it must not be kept beyond the object's
        // life.
        const TImpressoraCashback fila = [this] {
            return m_impressora ? m_impressora() : impressao::ImpressoresRestV3().GetImpressoraContaMesa();
        };
        ImprimirAcumulado(m_c, CodMovimento, Origem, fila, QApplication::activeWindow());
        ImprimirUtilizado(m_c, CodMovimento, Origem, fila, QApplication::activeWindow());
    }

private:
    bd::Conexao& m_c;
    std::function<QString()> m_impressora;
};

// The authority's refusal as the issuing object raised it: the table and
// delivery controllers carry every failure on as its sentence, and the
// receipt window must still tell the authority's answer from a failure here.
struct TRejeicaoVista {
    // Empty until Transmitir meets a refusal. It is shared because the controller and its context
    // are already destroyed by unwinding when the generator's catch reads it.
    std::optional<nfce::RejeicaoSefaz> rejeicao;
};

// The issuing object of the receipt screen: the screen follows the NFC-e's
// own stages (generating, sending, consulting, contingency), finer than the
// controllers' three.
template <class TInterface, class TProgresso>
class TNFCeCupomV2 final : public TInterface {
public:
    TNFCeCupomV2(bd::Conexao& c, const nfce::ligacao::OpcoesLigacao& o, nfce::TProgressoNFCe p,
                 std::shared_ptr<TRejeicaoVista> rejeicao)
        : m_servicos(c, o.venda), m_nfe(c, m_servicos, o.nfe), m_rejeicao(std::move(rejeicao)) {
        m_nfe.ImpressoraDireta = o.impressora;
        m_nfe.AoMensagem = o.aoMensagem;
        m_nfe.OnProgresso = std::move(p);
    }
    // Deliberately ignores the controller's callback: OnProgresso already carries the screen's
    // own, and taking this one would replace the finer stages.
    void DefinirProgresso(TProgresso) override {}
    void DefinirNaoAtualizarDataHora(bool v) override { m_nfe.NaoAtualizarDataHora = v; }
    bool Transmitir(int& CodVenda, bool PermitirDuplicidade) override {
        try {
            return m_nfe.Transmitir(CodVenda, PermitirDuplicidade);
        } catch (const nfce::RejeicaoSefaz& e) {
            // Keeps a typed copy, then rethrows the same exception, so the controller still
            // handles the failure its usual way.
            m_rejeicao->rejeicao = e;
            throw;
        }
    }
    void Imprimir80C(int CodVenda) override { m_nfe.Imprimir80C(CodVenda); }

private:
    // Must stay declared before m_nfe, which is constructed with a reference to it; members are
    // initialised in declaration order.
    nfce::ligacao::ServicosVendaDominio m_servicos;
    nfce::TqvNFe m_nfe;
    std::shared_ptr<TRejeicaoVista> m_rejeicao;
};

// The program's sale side with the receipt screen's issuing object.
class TVendaCupomV2 final : public mesa::IVendaMesa {
public:
    // Wraps the existing sale side: sale and customer calls go straight to base, and only the
    // creation of the NFC-e object is replaced.
    TVendaCupomV2(std::shared_ptr<mesa::IVendaMesa> base, std::function<std::unique_ptr<mesa::INFCeMesa>()> nfce)
        : m_base(std::move(base)), m_nfce(std::move(nfce)) {}
    int GerarVendaMesa(int CodCaixa, int CodPedido, bool ManterDatas, bool ValidarProdutos, const QString& Documento,
                       const QString& Nome) override {
        return m_base->GerarVendaMesa(CodCaixa, CodPedido, ManterDatas, ValidarProdutos, Documento, Nome);
    }
    void LimparCliente(int CodVenda) override { m_base->LimparCliente(CodVenda); }
    void GravarCliente(int CodVenda, const QString& Nome, const QString& Documento) override {
        m_base->GravarCliente(CodVenda, Nome, Documento);
    }
    // The flag is ignored; the object always comes from the given factory.
    std::unique_ptr<mesa::INFCeMesa> CriarNFCe(bool) override { return m_nfce(); }

private:
    std::shared_ptr<mesa::IVendaMesa> m_base;
    std::function<std::unique_ptr<mesa::INFCeMesa>()> m_nfce;
};

// Runs f on the screen thread, waiting for it when called from a worker.
mesa::TContextoMesa contextoNaTela(const std::function<mesa::TContextoMesa()>& f) {
    // Already on the screen thread, or with no application, f is called directly: a blocking
    // queued call to one's own thread would deadlock.
    if (!qApp || QThread::currentThread() == qApp->thread())
        return f();
    mesa::TContextoMesa ctx;
    // the failure itself, so its kind (a sentence of the system, a database
    // error) decides what the operator reads on the calling thread too
    std::exception_ptr erro;
    // The lambda may use this function's locals by reference because the caller waits until it has
    // run. The screen thread must keep processing events meanwhile; if it were waiting for this
    // worker, both would hang. The exception is caught inside, as it must not travel through the
    // Qt event loop, and is rethrown on the calling thread.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            try {
                ctx = f();
            } catch (...) {
                erro = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (erro)
        std::rethrow_exception(erro);
    return ctx;
}

} // namespace

// Returns a function that issues one receipt and reports failure only by throwing. An empty
// context function falls back to the program's own table context.
TGeradorCupomV2 GeradorCupomDoPrograma(bd::ParametrosConexao AParametros, nfce::ligacao::OpcoesLigacao AOpcoes,
                                       std::function<mesa::TContextoMesa(bd::Conexao&)> AContextoMesa) {
    if (!AContextoMesa)
        AContextoMesa = [](bd::Conexao& c) { return mesa::ContextoMesaDoPrograma(c); };
    return [p = std::move(AParametros), o = std::move(AOpcoes),
            contexto = std::move(AContextoMesa)](TOrigemCupomV2 AOrigem, int ACodigo, int ACodCaixa,
                                                 const QString& ACnpjCpf, const QString& ANome,
                                                 const nfce::TProgressoNFCe& AProgresso) {
        // Lives for this one call; the factories below capture it by reference, so none of them
        // may be used after the call ends.
        bd::Conexao c(p);
        // Passes on the sale stage alone. The controllers' later stages are filtered out below
        // because the NFC-e object reports those directly to AProgresso, and they would otherwise
        // appear twice.
        const auto venda = [AProgresso](const QString& t) {
            if (AProgresso)
                AProgresso(nfce::TEtapaNFCe::enVenda, t);
        };
        auto rejeicao = std::make_shared<TRejeicaoVista>();
        // Path of a refusal: Transmitir stores it and rethrows, the controller turns it into a
        // sentence, and the catch below finds the slot filled and throws the stored refusal in
        // place of that sentence.
        try {
            if (AOrigem == TOrigemCupomV2::ocMesa) {
                mesa::TContextoMesa ctx = contextoNaTela([&] { return contexto(c); });
                // A context without a sale side is left so. Otherwise the old one is handed to the
                // wrapper as its base before being replaced.
                if (ctx.Venda)
                    ctx.Venda =
                        std::make_shared<TVendaCupomV2>(ctx.Venda, [&c, o, AProgresso, rejeicao] {
                            return std::make_unique<
                                TNFCeCupomV2<mesa::INFCeMesa, mesa::TProgressoNFCe>>(
                                c, o, AProgresso, rejeicao);
                        });
                mesa::TController_Mesa ctrl(c, ctx);
                // A receipt not issued answers nothing: the screen reads what was stored.
                ctrl.GerarVendaMesa(ACodCaixa, ACodigo, false, false, false, true, ACnpjCpf, ANome,
                                    [venda](mesa::TEtapaNFCe e, const QString& t) {
                                        if (e == mesa::TEtapaNFCe::enVenda)
                                            venda(t);
                                    });
            } else {
                // Delivery starts from a blank context built on this thread, so only the NFC-e
                // factory and the dashboard are filled in; no visit to the screen thread is
                // needed.
                entrega::TContextoEntrega ctx;
                ctx.CriarNFCe = [&c, o, AProgresso,
                                 rejeicao](bool) -> std::unique_ptr<entrega::INFCeEntrega> {
                    return std::make_unique<
                        TNFCeCupomV2<entrega::INFCeEntrega, entrega::TProgressoNFCe>>(
                        c, o, AProgresso, rejeicao);
                };
                nuvem::LigarDashboard(ctx, c);
                entrega::TController_Entrega ctrl(c, ctx);
                ctrl.GerarVenda(ACodCaixa, ACodigo, false, false, false, true, ACnpjCpf, ANome,
                                [venda](entrega::TEtapaNFCe e, const QString& t) {
                                    if (e == entrega::TEtapaNFCe::enVenda)
                                        venda(t);
                                });
            }
        } catch (const std::exception&) {
            // the authority's refusal goes on as one; every other failure
            // as the controllers told it (its sentence)
            if (rejeicao->rejeicao)
                throw *rejeicao->rejeicao;
            // Reached when the slot is empty; a bare throw keeps the original exception type.
            throw;
        }
    };
}

// Returns a function that prints a stored receipt and answers with the queue used. It works on the
// given connection, not on one of its own, and an empty printer function means the bill printer.
TImpressorCupomV2 ImpressorCupomDoPrograma(bd::Conexao& c, nfce::ligacao::OpcoesLigacao AOpcoes,
                                           std::function<QString()> AImpressora) {
    if (!AImpressora)
        AImpressora = [] { return impressao::ImpressoresRestV3().GetImpressoraContaMesa(); };
    return [&c, o = std::move(AOpcoes), impressora = std::move(AImpressora)](int ACodVenda) {
        // Asked once, so the name returned is the one actually printed to, even if the setting
        // changes meanwhile.
        const QString fila = impressora();
        nfce::ligacao::ServicosVendaDominio servicos(c, o.venda);
        nfce::TqvNFe nfe(c, servicos, o.nfe);
        nfe.ImpressoraDireta = fila;
        // What the issuing object only tells (no receipt stored) is a failure here.
        QString motivo;
        // Must be set before printing. It takes the place of the options' own message callback,
        // and if several messages come, the last one is kept; an empty text counts as success.
        nfe.AoMensagem = [&motivo](const QString& m) { motivo = m; };
        nfe.Imprimir80C(ACodVenda);
        // Imprimir80C tells only sentences of its own
        if (!motivo.isEmpty())
            throw erros::ErroOperador("{motivo}", {{"motivo", motivo}});
        return fila;
    };
}

std::shared_ptr<pagamento::IImpressaoPagamento> ImpressaoPagamentoDoPrograma(bd::Conexao& c,
                                                                           std::function<QString()> AImpressora) {
    return std::make_shared<TImpressaoPagamentoPrograma>(c, std::move(AImpressora));
}

pagamento::TContextoPagamentoRestV2 ContextoPagamentoDoPrograma(bd::Conexao& c) {
    pagamento::TContextoPagamentoRestV2 ctx;
    // A missing or non-numeric entry gives 0, while " 3 " gives 3 after trimming.
    ctx.CodCaixa = shell::lerChaveIni(QStringLiteral("RESTAURANTE"), QStringLiteral("codcaixa")).trimmed().toInt();
    // Filled before the next two lines, which reuse its dashboard and error log so that payment
    // and table share them.
    ctx.ContextoMesa = mesa::ContextoMesaDoPrograma(c);
    ctx.Dashboard = ctx.ContextoMesa.Dashboard;
    ctx.RegistrarErro = ctx.ContextoMesa.RegistrarErro;
    ctx.AbrirGaveta = [](bool manual) { mesa::AbrirGavetaV2(manual); };
    ctx.Impressao = ImpressaoPagamentoDoPrograma(c);
    ctx.MarcarDesempenho = [](const QString& marca) { shell::MarcarLogDesempenho(marca); };
    ctx.IniciarDesempenho = [](const QString& titulo) { shell::IniciarLogDesempenho(titulo); };
    ctx.FinalizarDesempenho = [] { shell::FinalizarLogDesempenho(); };
    return ctx;
}

void InstalarPagamentoNoPrograma(bd::Conexao& c) {
    // The context is rebuilt for each payment object, so the register code is read again from the
    // settings each time.
    FabricaPagamentoRestV2 = [&c] {
        return std::make_unique<pagamento::TPagamentoRestV2>(c, ContextoPagamentoDoPrograma(c));
    };
    InstalarTelasCupomV2([&c] { return &c; });
    InstalarEmissaoCupomV2([&c] { return &c; });
    // The message callback must be set before the options are copied into the generator below; a
    // later change here would not reach it.
    nfce::ligacao::OpcoesLigacao nfce;
    // The worker never shows a window: what the issue only tells goes to the log.
    nfce.aoMensagem = [](const QString& m) { shell::GravarLog(QStringLiteral("EmissaoCupomV2"), m); };
    // Hands over the parameters and not the connection, which stays with the screen side.
    GeradorCupomV2 = GeradorCupomDoPrograma(c.parametros(), nfce);
    ImpressorCupomV2 = ImpressorCupomDoPrograma(c, nfce);
    // The touch text input of the payer's name, the received value and the consumer's name.
    AbridorDigitarTextoV2 = [](const QString& ATitulo, const QString& ARotulo, QString& AValor, int AMaximo) {
        return controles::TFDigitarTextoTouch::Executar(ATitulo, ARotulo, AValor, AMaximo, false, {});
    };
    // Payments opened from a table always use the table type; the order code, the per-customer
    // flag and the customer pass through unchanged.
    mesa::AbridorPagamentoMesaV2 = [](int ACodPedido, bool APorCliente, const QString& ACliente) {
        return AbrirPagamentoRestV2(ACodPedido, TTipoPagamentoRestV2::tprMesa, APorCliente, ACliente);
    };
}

} // namespace mesalto::pagamento_telas
