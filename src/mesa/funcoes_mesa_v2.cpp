/*
 * Runs the operations a user starts on one restaurant table: opening, changing attendant or
 * customer, cancelling, joining, transferring, launching items and paying. Most take a table code,
 * reload that table through the controller m, ask their questions through the dialogs d, then
 * write through m or let the dialog do it. Outcomes go out through two channels: short toasts for
 * success and simple refusals, a fuller notice for failures with detail. The wait overlay is
 * shared screen state, so the paths that raise it must hide it before a notice or hand that duty
 * to the caller. Payment also lends two operations to the bill screen through global hooks.
 */
#include "mesa/funcoes_mesa_v2.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/controller_mesa.h"
#include "mesa/dm_mesa.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/lancamento_v2.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"

namespace mesalto::mesa {

namespace {

using domain::TMesa;

// Stays silent both for a null pointer and for an empty function, so callers can pass their toast
// on without testing it.
void avisar(const TAvisoV2* a, const QString& texto, TTomAvisoV2 tom = TTomAvisoV2::taSucesso) {
    if (a && *a)
        (*a)(texto, tom);
}

// The notice only when the caller gave a toast component: without one the
// operation reports nothing.
void informar(const TAvisoV2* a, const QString& titulo, const QString& mensagem, const QString& detalhe) {
    // Only the pointer is tested, not the function inside it: an empty toast component still lets
    // the notice appear, while avisar would say nothing.
    if (a)
        InformarV2(titulo, mensagem, detalhe);
}

// Registers the exception under this unit's tag and gives back the text that the notices show as
// their detail.
QString erro(const std::exception& e) { return erros::RegistrarErroOperador(e, QStringLiteral("FuncoesMesaV2")); }

// Clears the payment hooks on every way out of the payment screen.
struct GanchosPagamento {
    // Both lambdas keep a reference to f, so the hooks must not outlive it; the destructor
    // guarantees that as long as the guard is a local of one of f's own methods.
    GanchosPagamento(TFuncoesMesaV2& f) {
        CancelarMesaNoPagamento = [&f](int cod, const TAvisoV2* a) { return f.CancelarMesaV2(cod, a); };
        LancarItensNoPagamento = [&f](int cod, int pedido, const QString& nome, const TAvisoV2* a) {
            return f.LancarItensPelaConta(cod, pedido, nome, a);
        };
    }
    // Resets the hooks to empty instead of restoring earlier values, so two of these guards must
    // not be nested: the inner one would leave the outer bill without hooks.
    ~GanchosPagamento() {
        CancelarMesaNoPagamento = nullptr;
        LancarItensNoPagamento = nullptr;
    }
};

} // namespace

// Common gate of the operations on an occupied table. A non-null result has the requested code and
// a status other than LIVRE; on null the user has already been told, so callers just return. AAcao
// is placed inside a sentence, so it must be an infinitive phrase: "transferir" gives "Selecione
// uma mesa no mapa antes de transferir."
std::unique_ptr<TMesa> TFuncoesMesaV2::CarregarMesaParaAcao(int ACodMesa, const TAvisoV2* AAviso,
                                                            const QString& AAcao) {
    if (ACodMesa <= 0) {
        avisar(AAviso, QStringLiteral("Selecione uma mesa no mapa antes de %1.").arg(AAcao), TTomAvisoV2::taAlerta);
        return nullptr;
    }
    std::unique_ptr<TMesa> mesa;
    try {
        mesa = m.CarregarMesa(ACodMesa, {}, true);
    } catch (const std::exception& e) {
        // A read error becomes a notice and a null result, so callers need no try of their own
        // around this call.
        informar(AAviso, QStringLiteral("Mesa"), QStringLiteral("Não foi possível ler a mesa."), erro(e));
        return nullptr;
    }
    // The code is compared as well, because a returned object that is not the requested table must
    // not be acted on.
    if (!mesa || mesa->Codmesa != ACodMesa) {
        avisar(AAviso, QStringLiteral("Mesa não localizada."), TTomAvisoV2::taErro);
        return nullptr;
    }
    if (mesa->Status == QLatin1String("LIVRE")) {
        avisar(AAviso, QStringLiteral("Mesa %1 está livre.").arg(mesa->Nome), TTomAvisoV2::taAlerta);
        return nullptr;
    }
    return mesa;
}

// Direct opening records one person and no customer, so it is allowed only when the settings ask
// for neither and the logged attendant is to be used. With an unset hook or a code of 0 the answer
// is false and the opening dialog is used.
bool TFuncoesMesaV2::RegraAberturaDireta() {
    TDMRestauranteV2 dm(m.Conexao());
    const int logado = GanchoCodVendedorLogado ? GanchoCodVendedorLogado() : 0;
    return dm.AbrirMesaComUsuarioLogado() && logado > 0 && !dm.InformarQtdPessoas() && !dm.PedirClienteNaAbertura();
}

// Expects a table already known to be free and allowed by RegraAberturaDireta; neither is checked
// again here. The overlay is hidden only on the two failing paths.
bool TFuncoesMesaV2::AbrirMesaDireto(const TMesa& AMesa, const TAvisoV2* AAviso) {
    MostrarAguarde(QStringLiteral("Abrindo a %1…").arg(AMesa.Nome), QStringLiteral("gravando o pedido da mesa"));
    const QString titulo = QStringLiteral("Abrir mesa");
    const QString texto = QStringLiteral("A mesa %1 não foi aberta.").arg(AMesa.Nome);
    try {
        const int logado = GanchoCodVendedorLogado ? GanchoCodVendedorLogado() : 0;
        const auto r = m.AbrirMesa(AMesa.Codmesa, logado, 1, {}, {}, {});
        if (!AcaoMesaOk(r.get(), AAviso, titulo, texto)) {
            EsconderAguarde();
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        // The overlay goes down before the notice opens, so the wait message does not stay up
        // while the user reads the error.
        EsconderAguarde();
        informar(AAviso, titulo, texto, erro(e));
        return false;
    }
}

// Makes sure a destination table is open, opening it when free. The return value says whether
// AMesa can be used, AAbertaAgora whether this call opened it: an occupied table gives true with
// the flag false, a free one opened here gives true and true, a cancelled dialog false and false.
bool TFuncoesMesaV2::AbrirMesaDestino(int ACodMesa, const TAvisoV2* AAviso, std::unique_ptr<TMesa>& AMesa,
                                      bool& AAbertaAgora) {
    AMesa.reset();
    AAbertaAgora = false;
    if (ACodMesa <= 0) {
        avisar(AAviso, QStringLiteral("Selecione a mesa de destino."), TTomAvisoV2::taAlerta);
        return false;
    }
    auto mesa = m.CarregarMesa(ACodMesa);
    if (!mesa || mesa->Codmesa != ACodMesa) {
        avisar(AAviso, QStringLiteral("Mesa não localizada."), TTomAvisoV2::taErro);
        return false;
    }
    // An occupied table is handed over as it was read, with no question and no write.
    if (mesa->Status != QLatin1String("LIVRE")) {
        AMesa = std::move(mesa);
        return true;
    }
    if (RegraAberturaDireta()) {
        const QString titulo = QStringLiteral("Abrir mesa");
        const QString texto = QStringLiteral("A mesa %1 não foi aberta.").arg(mesa->Nome);
        MostrarAguarde(QStringLiteral("Abrindo a %1…").arg(mesa->Nome), QStringLiteral("gravando o pedido da mesa"));
        try {
            const int logado = GanchoCodVendedorLogado ? GanchoCodVendedorLogado() : 0;
            const auto r = m.AbrirMesa(mesa->Codmesa, logado, 1, {}, {}, {});
            // The table is read again after opening because the copy in hand still describes it as
            // free. When the opening is refused AMesa stays null, and that alone makes the method
            // return false.
            if (AcaoMesaOk(r.get(), AAviso, titulo, texto))
                AMesa = m.CarregarMesa(mesa->Codmesa);
        } catch (const std::exception& e) {
            EsconderAguarde();
            informar(AAviso, titulo, texto, erro(e));
        }
        EsconderAguarde();
    } else {
        // The second argument fixes the table in the dialog, since the destination was already
        // chosen; AbrirMesaV2 passes false there.
        AMesa = d.AbrirMesa(mesa->Nome, true);
        EsconderAguarde();
    }
    AAbertaAgora = AMesa != nullptr;
    return AAbertaAgora;
}

// Moves one item and shows nothing itself: on refusal ATexto carries the controller's message for
// the caller to show, and it is empty when there was no answer at all. Exceptions pass through to
// the caller.
bool TFuncoesMesaV2::TransferirItemParaMesa(const TMesa& AOrigem, const TMesa& ADestino, int ASequencia,
                                            QString& ATexto) {
    ATexto.clear();
    const auto r = m.TransferirItem(AOrigem.Codmesa, ADestino.Codmesa, ASequencia);
    if (r && r->Acao == domain::TAcaoMesa::AcaoTransferenciaItemOk)
        return true;
    ATexto = r ? r->Mensagem : QString();
    return false;
}

bool TFuncoesMesaV2::MesaTemJuncao(int ACodMesa) {
    QVector<TJuncaoResumo> j;
    // Only whether the returned list is empty matters; the summaries filled into j are dropped.
    return !m.ListarJuncoes(j, ACodMesa).isEmpty();
}

// Opens a table directly when it is free and the rule allows it, otherwise through the dialog.
// After a direct opening the overlay is still up on return, as AbrirMesaDireto left it, so the
// caller has to hide it.
bool TFuncoesMesaV2::AbrirMesaV2(int ACodMesa, const TAvisoV2* AAviso, int& ACodAberta) {
    ACodAberta = 0;
    QString nome;
    if (ACodMesa > 0) {
        const auto mesa = m.CarregarMesa(ACodMesa);
        if (mesa && mesa->Codmesa == ACodMesa && mesa->Status == QLatin1String("LIVRE")) {
            nome = mesa->Nome;
            if (RegraAberturaDireta()) {
                if (!AbrirMesaDireto(*mesa, AAviso))
                    return false;
                ACodAberta = mesa->Codmesa;
                avisar(AAviso, QStringLiteral("Mesa %1 aberta.").arg(nome));
                return true;
            }
        }
    }
    // The name is still empty here when no table was given, it was not found or it is not free;
    // the dialog then starts without a table. The user may also open another one, which is why the
    // code and the toast come from the returned table.
    const auto aberta = d.AbrirMesa(nome, false);
    if (!aberta)
        return false;
    ACodAberta = aberta->Codmesa;
    avisar(AAviso, QStringLiteral("Mesa %1 aberta.").arg(aberta->Nome));
    return true;
}

bool TFuncoesMesaV2::AlterarAtendenteMesaV2(int ACodMesa, const TAvisoV2* AAviso) {
    const auto mesa = CarregarMesaParaAcao(ACodMesa, AAviso, QStringLiteral("alterar o atendente"));
    if (!mesa)
        return false;
    int cod = 0;
    QString nome;
    try {
        // Picking the attendant the table already has counts as no change: nothing is written, no
        // toast appears and the result is false, just as for a cancel.
        if (!d.SelecionarAtendente(QStringLiteral("Alterar atendente"), mesa->Nome, mesa->CodVendedor, cod, nome) ||
            cod == mesa->CodVendedor)
            return false;
        m.AlterarAtendentePedido(mesa->Codpedido, cod);
    } catch (const std::exception& e) {
        informar(AAviso, QStringLiteral("Alterar atendente"), QStringLiteral("O atendente não foi alterado."), erro(e));
        return false;
    }
    avisar(AAviso, QStringLiteral("Atendente da mesa %1 agora é %2.").arg(mesa->Nome, nome));
    return true;
}

bool TFuncoesMesaV2::InformarClienteMesaV2(int ACodMesa, const TAvisoV2* AAviso) {
    const auto mesa = CarregarMesaParaAcao(ACodMesa, AAviso, QStringLiteral("informar o cliente"));
    if (!mesa)
        return false;
    const QString titulo = QStringLiteral("Cliente da mesa");
    const QString falha = QStringLiteral("O cliente não foi gravado.");
    try {
        // The setting decides which of the two stored names the dialog starts from; the write
        // below passes only the edited name and telephone.
        QString nome = m.UsarNomeCliente2() ? mesa->NomeCliente2 : mesa->Nomecliente;
        QString telefone = mesa->TelefoneCliente;
        if (!d.NomeCliente(mesa->Nome, nome, telefone, {}))
            return false;
        const auto r = m.AlterarClienteMesa(mesa->Codmesa, nome, telefone);
        if (!AcaoMesaOk(r.get(), AAviso, titulo, falha))
            return false;
        // The controller's own message wins; a blank one, spaces included, falls back to the
        // standard text.
        avisar(AAviso, r->Mensagem.trimmed().isEmpty()
                           ? QStringLiteral("Cliente da mesa %1 atualizado.").arg(mesa->Nome)
                           : r->Mensagem);
        return true;
    } catch (const std::exception& e) {
        informar(AAviso, titulo, falha, erro(e));
        return false;
    }
}

bool TFuncoesMesaV2::LiberarLancamentoMesaV2(int ACodMesa, const TAvisoV2* AAviso) {
    const auto mesa = CarregarMesaParaAcao(ACodMesa, AAviso, QStringLiteral("liberar o lançamento"));
    if (!mesa)
        return false;
    try {
        m.LiberarMesaLancamento(mesa->Codmesa);
    } catch (const std::exception& e) {
        informar(AAviso, QStringLiteral("Liberar lançamento"), QStringLiteral("A mesa não foi liberada."), erro(e));
        return false;
    }
    avisar(AAviso, QStringLiteral("Mesa %1 liberada para lançamento.").arg(mesa->Nome));
    return true;
}

bool TFuncoesMesaV2::ImprimirCupomPromocionalMesa(int ACodMesa, const TAvisoV2* AAviso) {
    const auto mesa = CarregarMesaParaAcao(ACodMesa, AAviso, QStringLiteral("imprimir o cupom"));
    if (!mesa)
        return false;
    int qtd = 1;
    if (!d.PerguntarInteiro(QStringLiteral("Cupom promocional"), QStringLiteral("Quantidade de cupons"), qtd, 1, 0) ||
        qtd < 1)
        return false;
    MostrarAguarde(qtd == 1 ? QStringLiteral("Imprimindo o cupom…")
                            : QStringLiteral("Imprimindo %1 cupons…").arg(qtd),
                   QStringLiteral("enviando para a impressora"));
    try {
        // The missing hook is raised as an operator error inside the try, so it takes the same way
        // out as a printing failure: overlay hidden, notice shown, false returned.
        if (!GanchoImprimirCupomPromocional)
            throw erros::ErroOperador("A impressão de cupons não está disponível.");
        GanchoImprimirCupomPromocional(mesa->Codpedido, qtd);
    } catch (const std::exception& e) {
        EsconderAguarde();
        informar(AAviso, QStringLiteral("Cupom promocional"), QStringLiteral("O cupom não foi impresso."), erro(e));
        return false;
    }
    EsconderAguarde();
    return true;
}

// Cancels the whole table after a fixed sequence: payments, password, reason, then the write. Each
// step can stop it with nothing written. It also serves the payment screen through the hook, so it
// reads the table itself instead of relying on what the caller has on screen.
bool TFuncoesMesaV2::CancelarMesaV2(int ACodMesa, const TAvisoV2* AAviso) {
    const auto mesa = CarregarMesaParaAcao(ACodMesa, AAviso, QStringLiteral("cancelar a mesa"));
    if (!mesa)
        return false;
    const QString titulo = QStringLiteral("Cancelar mesa");
    try {
        // Before any question: the bill holds money that must go back first.
        if (m.PedidoComPagamentos(mesa->Codpedido)) {
            informar(AAviso, titulo, QStringLiteral("A mesa %1 não foi cancelada.").arg(mesa->Nome),
                     TextoCancelarComPagamentos(m.TipoMesa()));
            return false;
        }
        TDMRestauranteV2 dm(m.Conexao());
        QString autorizador;
        // The password is asked only when the setting demands it; otherwise autorizador stays
        // empty and the reason gets no prefix.
        if (dm.CancelarMesaComSenha() && !PedirAutorizacaoV2(TCTipoUsuario::TCCancelamentoMesa, autorizador))
            return false;
        const double total = mesa->ValorTotalGeral;
        const QString consequencia = QStringLiteral("O consumo de **%1** será cancelado.")
                                         .arg(FormatFloat(QStringLiteral("\"R$ \"#,##0.00"), total));
        const bool obrigatorio = dm.MotivoCancelamentoObrigatorio();
        // A mandatory reason overrides the setting that suppresses the question: with both set,
        // the reason is still asked.
        const bool pedir = obrigatorio || !dm.NaoInformarMotivoCancelamentoMesa();
        QString motivo;
        if (!d.MotivoCancelamento(titulo, {}, {}, consequencia, pedir, obrigatorio, motivo,
                                  QStringLiteral("Cancelar a mesa ") + mesa->Nome, true, mesa->Nome))
            return false;
        // The authorizer is kept in front of the reason: authorizer "CAIXA" and reason " desistiu
        // " give "(CAIXA) desistiu". With no reason the outer trim leaves just "(CAIXA)".
        if (!autorizador.isEmpty())
            motivo = (QStringLiteral("(%1) ").arg(autorizador) + motivo.trimmed()).trimmed();
        MostrarAguarde(QStringLiteral("Cancelando a %1…").arg(mesa->Nome),
                       QStringLiteral("cancelando os itens e a conta"));
        const bool ok = m.CancelarMesa(mesa->Codmesa, motivo, true);
        EsconderAguarde();
        if (ok)
            avisar(AAviso, QStringLiteral("Mesa %1 cancelada.").arg(mesa->Nome));
        else
            informar(AAviso, titulo, QStringLiteral("Não foi possível cancelar a mesa %1.").arg(mesa->Nome), {});
        return ok;
    } catch (const std::exception& e) {
        EsconderAguarde();
        informar(AAviso, titulo, QStringLiteral("A mesa %1 não foi cancelada.").arg(mesa->Nome), erro(e));
        return false;
    }
}

// Opens the menu for a table and returns the number of items launched, 0 also when the table was
// refused. The order code and name are the caller's, not those of the table read here, which
// serves only for the checks.
int TFuncoesMesaV2::LancarItensPelaConta(int ACodMesa, int ACodPedido, const QString& ANomeMesa,
                                         const TAvisoV2* AAviso) {
    {
        const auto mesa = CarregarMesaParaAcao(ACodMesa, AAviso, QStringLiteral("lançar itens"));
        if (!mesa)
            return 0;
        // A table that has asked for its bill accepts items only if the setting allows it; when
        // the setting is absent the default false refuses them.
        if (mesa->Fecharmesa &&
            !domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada(QStringLiteral("permitirlancaritensmesaconta"),
                                                                       false)) {
            informar(AAviso, QStringLiteral("Lançar item"),
                     QStringLiteral("Esta mesa pediu a conta — não aceita mais lançamento."), {});
            return 0;
        }
    }
    const int n = d.Cardapio(ACodMesa, ACodPedido, ANomeMesa);
    // Totals are recalculated only when something was launched, so leaving the menu empty-handed
    // writes nothing.
    if (n > 0)
        m.AtualizarTotaisPedido(ACodPedido);
    return n;
}

bool TFuncoesMesaV2::FecharContaMesaV2(int ACodMesa, const TAvisoV2* AAviso) {
    // The till check comes before the table is read. Its refusal returns silently here because the
    // hook shows its own message; with no hook installed the check is skipped.
    if (GanchoVerificarOperadorAberto && !GanchoVerificarOperadorAberto())
        return false;
    return fecharConta(ACodMesa, AAviso);
}

// Takes the bill from the table to the payment screen. True means only that the payment dialog
// answered true; every other way out, including cancelling an empty table, gives false.
bool TFuncoesMesaV2::fecharConta(int ACodMesa, const TAvisoV2* AAviso) {
    int pedido = 0;
    QString nome;
    {
        const auto mesa = CarregarMesaParaAcao(ACodMesa, AAviso, QStringLiteral("fechar a conta"));
        if (!mesa)
            return false;
        pedido = mesa->Codpedido;
        nome = mesa->Nome;
    }
    try {
        // An order without valid items has nothing to charge, so the only offer is to cancel the
        // table. The conditions run in order: confirmation, then administrator permission, then
        // the cancellation, and a refusal at one skips the rest.
        if (TDMMesa(m.Conexao()).QtdItensValidos(pedido) < 1) {
            QString motivo;
            if (d.MotivoCancelamento(QStringLiteral("Mesa sem consumo"), {}, {},
                                     QStringLiteral("Não há item para cobrar. Deseja cancelar esta mesa?"), false,
                                     false, motivo, QStringLiteral("Cancelar a mesa ") + nome, true, nome) &&
                AutorizarV2(TCTipoUsuario::TCAdministrador) && m.CancelarMesa(ACodMesa, {}, true))
                avisar(AAviso, QStringLiteral("Mesa %1 cancelada.").arg(nome));
            return false;
        }
        // Totals are brought up to date before the payer question and the payment screen, which
        // work from the order code.
        m.AtualizarTotaisPedido(pedido);
        bool porCliente = false;
        QString cliente;
        if (TotalPorCliente() && !d.QuemPaga(nome, pedido, porCliente, cliente))
            return false;
        // Must stay a named local: it keeps the hooks set while Pagamento runs and clears them
        // when it returns or throws.
        GanchosPagamento ganchos(*this);
        return d.Pagamento(pedido, porCliente, cliente);
    } catch (const std::exception& e) {
        informar(AAviso, QStringLiteral("Conta da mesa"),
                 QStringLiteral("Ocorreu um erro na conta da mesa %1.").arg(nome), erro(e));
        return false;
    }
}

// Reloads after the bill whatever the outcome, since items may have been launched or the table
// cancelled from the payment screen even when nothing was paid.
bool TFuncoesMesaV2::FecharContaERecarregar(int ACodMesa, const TAvisoV2* AAviso,
                                            const std::function<void()>& ARecarregar) {
    struct AoSair {
        const std::function<void()>& r;
        // Runs after the result has been computed. The reload's exceptions are swallowed because
        // one leaving a destructor would end the program; the overlay is hidden last so that it
        // covers the reload.
        ~AoSair() {
            try {
                if (r)
                    r();
            } catch (...) {
            }
            EsconderAguarde();
        }
    } aoSair{ARecarregar};
    return FecharContaMesaV2(ACodMesa, AAviso);
}

bool TFuncoesMesaV2::TransferirMesaV2(int ACodMesa, const TAvisoV2* AAviso, int& ACodDestino,
                                      const std::function<void()>& ARecarregar) {
    ACodDestino = 0;
    bool ok = false;
    {
        const auto origem = CarregarMesaParaAcao(ACodMesa, AAviso, QStringLiteral("transferir"));
        if (!origem)
            return false;
        // The dialog does the transfer and fills in the destination; this method adds the reload,
        // the overlay and the toast.
        ok = d.TransferirMesa(*origem, ACodDestino);
    }
    try {
        if (ok && ARecarregar)
            ARecarregar();
    } catch (...) {
        // A failed reload must not leave the overlay up, so it is hidden before the exception goes
        // on to the caller.
        EsconderAguarde();
        throw;
    }
    EsconderAguarde();
    if (ok)
        avisar(AAviso, QStringLiteral("Mesa transferida."));
    return ok;
}

// Joins tables and, if the setting asks, goes straight to the bill of the principal one. True
// means the tables were joined, even if the payment that follows is abandoned.
bool TFuncoesMesaV2::JuntarMesasV2(int ACodMesa, const TAvisoV2* AAviso, int& ACodPrincipal,
                                   const std::function<void()>& ARecarregar) {
    ACodPrincipal = 0;
    QString primeira;
    // Joining can start with no table selected: the check is then skipped and the dialog opens
    // with an empty first name.
    if (ACodMesa > 0) {
        const auto mesa = CarregarMesaParaAcao(ACodMesa, AAviso, QStringLiteral("juntar"));
        if (!mesa)
            return false;
        primeira = mesa->Nome;
    }
    bool desfez = false;
    bool juntou = false;
    try {
        juntou = d.JuntarMesas(primeira, ACodPrincipal, desfez);
        // A join undone inside the dialog changes the board too, so it is reloaded even when the
        // dialog ends without a new join.
        if ((juntou || desfez) && ARecarregar)
            ARecarregar();
    } catch (...) {
        EsconderAguarde();
        throw;
    }
    EsconderAguarde();
    if (!juntou)
        return false;
    if (domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada2(QStringLiteral("rest_juntar_mesa_abrir_pagamento"),
                                                                   false)) {
        // This reloads a second time, after the bill; the reload above showed the join before the
        // payment screen opened.
        if (FecharContaERecarregar(ACodPrincipal, AAviso, ARecarregar))
            avisar(AAviso, QStringLiteral("Mesa fechada."));
    } else {
        avisar(AAviso, QStringLiteral("Mesas juntadas."));
    }
    return true;
}

// Joins and receives in one go. Unlike JuntarMesasV2, the result is that of the payment: tables
// joined but not paid give false, with ACodPrincipal still holding the principal table.
bool TFuncoesMesaV2::ReceberMesasJuntas(const TAvisoV2* AAviso, int& ACodPrincipal,
                                        const std::function<void()>& ARecarregar) {
    // The incoming code is saved before the output is cleared, so a refused till check returns 0.
    // Negative codes count as no table: -1 becomes 0.
    const int naTela = std::max(0, ACodPrincipal);
    ACodPrincipal = 0;
    if (GanchoVerificarOperadorAberto && !GanchoVerificarOperadorAberto())
        return false;
    bool juntou = false;
    try {
        ACodPrincipal = naTela;
        juntou = d.ReceberMesasJuntas(ACodPrincipal);
        if (!juntou)
            ACodPrincipal = 0;
        if (juntou && ARecarregar)
            ARecarregar();
    } catch (...) {
        EsconderAguarde();
        throw;
    }
    EsconderAguarde();
    if (!juntou)
        return false;
    // Goes through FecharContaMesaV2, so the till check runs again before the bill opens.
    const bool fechou = FecharContaERecarregar(ACodPrincipal, AAviso, ARecarregar);
    if (fechou)
        avisar(AAviso, QStringLiteral("Mesa fechada."));
    return fechou;
}

bool TFuncoesMesaV2::TransferirItemV2(int ACodMesa, int ACodProdutoPedido, const TAvisoV2* AAviso, int& ACodDestino) {
    ACodDestino = 0;
    // The item is checked before the table is read, so a missing choice is reported without a
    // query.
    if (ACodProdutoPedido <= 0) {
        avisar(AAviso, QStringLiteral("Escolha no consumo o item que vai ser transferido."), TTomAvisoV2::taAlerta);
        return false;
    }
    if (!CarregarMesaParaAcao(ACodMesa, AAviso, QStringLiteral("transferir o item")))
        return false;
    const auto origem = m.CarregarMesa(ACodMesa, {}, true, true);
    const bool ok = d.TransferirProduto(*origem, ACodProdutoPedido, ACodDestino);
    if (ok)
        avisar(AAviso, QStringLiteral("Item transferido."));
    return ok;
}

bool TFuncoesMesaV2::EscolherAtendenteLancamento(int ACodMesa, int& ACodVendedor) {
    ACodVendedor = 0;
    // True with ACodVendedor at 0 means that no question was due and no attendant was chosen;
    // callers must not take 0 for a cancel without looking at the result.
    if (!PerguntarAtendenteLancamento())
        return true;
    const auto mesa = m.CarregarMesa(ACodMesa);
    if (ACodMesa <= 0 || !mesa || mesa->Codmesa != ACodMesa)
        return false;
    ACodVendedor = SelecionarAtendenteLancamento(mesa->CodVendedor, mesa->Nome);
    return ACodVendedor > 0;
}

int TFuncoesMesaV2::SelecionarAtendenteLancamento(int ACodAtual, const QString& ANomeMesa) {
    int cod = 0;
    QString nome;
    // The dialog's code counts only when it was confirmed; a cancel becomes 0, which
    // EscolherAtendenteLancamento turns into false.
    return d.SelecionarAtendente(QStringLiteral("Atendente do lançamento"), ANomeMesa, ACodAtual, cod, nome) ? cod : 0;
}

int TFuncoesMesaV2::PerguntarAtendenteLegado(int ACodVendedor, bool APodeCancelar) {
    return d.GetAtendente(ACodVendedor, APodeCancelar);
}

bool TFuncoesMesaV2::EscolherClienteItem(int ACodMesa, const QString& AItem, double AValor, QString& ACliente) {
    ACliente.clear();
    // When the bill is not split by person the launch goes on with an empty name, so an empty
    // ACliente with true is a normal result.
    if (!TotalPorCliente())
        return true;
    const auto mesa = m.CarregarMesa(ACodMesa);
    // An order is required as well as the table, because the dialog works on the order code.
    if (ACodMesa <= 0 || !mesa || mesa->Codmesa != ACodMesa || mesa->Codpedido <= 0)
        return false;
    QString nome;
    const bool ok = d.ClienteItem(mesa->Nome, mesa->Codpedido, AItem, AValor, false, nome);
    // The name is normalized before it is handed back, and it is set even when the dialog was
    // cancelled, so the result must be checked before ACliente is used.
    ACliente = NormalizarReferencia(nome);
    return ok;
}

} // namespace mesalto::mesa
