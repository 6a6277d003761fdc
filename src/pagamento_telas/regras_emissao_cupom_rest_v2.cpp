/*
 * Issues one fiscal receipt and keeps, in FVista, what the screen shows about it. Emitir runs the
 * cycle: Iniciar resets the view, Gerar calls the generator hook while Progresso moves the three
 * steps, and Concluir reads the stored outcome, turns it into texts and buttons and says whether
 * to print. The outcome is read from the database, with the failure text from Gerar as one more
 * input, so a receipt stored as authorised counts as such even if the call failed afterwards.
 * FRetorno holds that outcome, and printing and the final result depend on it. While FEmitindo is
 * set, keys are ignored.
 */
#include "pagamento_telas/regras_emissao_cupom_rest_v2.h"

#include "plataforma/bd/erro.h"
#include "plataforma/erros/erro_operador.h"

#include "mesa/acoes_v2.h"
#include "pagamento/nfce/reserva_emissao.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/log.h"

#include <Qt>

namespace mesalto::pagamento_telas {

namespace {
// Title colours the screen sets itself; the palette's names for the rest.
const QString kCorTexto = QStringLiteral("#1B1F24");
const QString kCorAlerta = QStringLiteral("#8A4500");
const QString kCorSucesso = QStringLiteral("sucesso");
const QString kCorErro = QStringLiteral("erro");
} // namespace

// Printing is the default: a missing row, a null and a failed query all give true. The failure is
// logged instead of thrown, so a setting that can't be read does not stop the receipt.
bool ImprimirVendaAutomaticamente(bd::Conexao& AConexao) {
    try {
        const auto r = AConexao.executar(
            QStringLiteral("select rest_imprimir_venda_automaticamente from configuracao2 limit 1"));
        if (r.linhas() == 0 || r.valor(0, 0).isNull())
            return true;
        return r.valor(0, 0).toBool();
    } catch (const std::exception& e) {
        shell::GravarLog(QStringLiteral("ImprimirVendaAutomaticamente"), QString::fromUtf8(e.what()));
        return true;
    }
}

TRegrasEmissaoCupomRestV2::TRegrasEmissaoCupomRestV2(bd::Conexao& AConexao, TOrigemCupomV2 AOrigem, int ACodigo,
                                                     int ACodCaixa, const QString& APill, double AValor,
                                                     const TEscolhaCupomV2& AEscolha)
    : FConexao(AConexao), FOrigem(AOrigem), FCodigo(ACodigo), FCodCaixa(ACodCaixa), FCnpjCpf(AEscolha.CnpjCpf),
      FNome(AEscolha.Nome), FPill(APill), FConsumidor(AEscolha.Consumidor), FNomeConsumidor(AEscolha.NomeConsumidor),
      FTextoCaixa(AEscolha.Caixa), FValor(AValor) {
    // Read once here, so the text MostrarResultado writes and the answer Concluir gives rest on
    // the same value for the life of the object.
    FImprimeSozinho = ImprimirVendaAutomaticamente(FConexao);
}

QString TRegrasEmissaoCupomRestV2::textoVenda() const { return FPill.toLower() + QString::fromUtf8(" · ") + FormatarMoeda(FValor); }

QString TRegrasEmissaoCupomRestV2::textoNota() const {
    const QString ponto = QString::fromUtf8(" · ");
    // A number above zero means the receipt got as far as being numbered, giving "NFC-e nº 152 ·
    // série 1" and the amount. Otherwise the line falls back to the account, the amount and the
    // consumer.
    if (FRetorno.NumeroNF > 0) {
        QString t = QString::fromUtf8("NFC-e nº ") + QString::number(FRetorno.NumeroNF);
        if (!FRetorno.Serie.isEmpty())
            t += QString::fromUtf8(" · série ") + FRetorno.Serie;
        return t + ponto + FormatarMoeda(FValor);
    }
    return FPill + ponto + FormatarMoeda(FValor) + ponto + FConsumidor;
}

QString TRegrasEmissaoCupomRestV2::textoConsumidor() const {
    // "sem CPF" is the caption the consumer rules use when there is no document. It works as a
    // marker here, so changing the wording there without changing it here would show it raw.
    if (FConsumidor.compare(QStringLiteral("sem CPF"), Qt::CaseInsensitive) == 0)
        return QString::fromUtf8("Consumidor não identificado");
    return FNomeConsumidor.isEmpty() ? FConsumidor : FConsumidor + QString::fromUtf8(" · ") + FNomeConsumidor;
}

// Steps are numbered from 1, while Passos is indexed from 0. The clock starts when a step becomes
// active and its time is written when it stops being active, so 1500 ms shows as one and a half
// seconds. Setting an active step active again does not restart its clock.
void TRegrasEmissaoCupomRestV2::estadoPasso(int APasso, TEstadoPassoV2 AEstado) {
    auto& p = FVista.Passos[APasso - 1];
    if (p.Estado == TEstadoPassoV2::epAtivo && AEstado != TEstadoPassoV2::epAtivo && p.Cronometro.isValid())
        p.Tempo = FormatarNumero(p.Cronometro.elapsed() / 1000.0, 1) + QStringLiteral(" s");
    else if (AEstado == TEstadoPassoV2::epAtivo && p.Estado != TEstadoPassoV2::epAtivo)
        p.Cronometro.start();
    p.Estado = AEstado;
}

void TRegrasEmissaoCupomRestV2::passo(int APasso, TEstadoPassoV2 AEstado, const QString& ATitulo,
                                      const QString& ADetalhe) {
    estadoPasso(APasso, AEstado);
    FVista.Passos[APasso - 1].Titulo = ATitulo;
    FVista.Passos[APasso - 1].Detalhe = ADetalhe;
}

void TRegrasEmissaoCupomRestV2::PrepararEmissao() {
    FRetorno = {};
    FPassoAtivo = 0;
    FVista = {};
    FVista.Animacao = TAnimacaoCupomV2::acGirando;
    FVista.Titulo = QStringLiteral("Emitindo o cupom fiscal");
    FVista.CorTitulo = kCorTexto;
    FVista.Subtitulo = FPill + QString::fromUtf8(" · ") + FormatarMoeda(FValor) + QString::fromUtf8(" · ") + FConsumidor;
    // All three steps get their pending captions first, because Progresso then activates step 1
    // and replaces its title.
    passo(1, TEstadoPassoV2::epPendente, QStringLiteral("Venda"), textoVenda());
    passo(2, TEstadoPassoV2::epPendente, QStringLiteral("NFC-e"), FTextoCaixa);
    passo(3, TEstadoPassoV2::epPendente, QStringLiteral("SEFAZ"), QString());
    Progresso(nfce::TEtapaNFCe::enVenda, QStringLiteral("Gerando a venda"));
    // Has to follow Progresso, which sets the bar to 1 for the first step; the window opens with
    // it at 0.
    FVista.Barra = 0;
    FVista.Dica = QString::fromUtf8("Não feche o sistema: a SEFAZ costuma responder em poucos segundos.");
    FVista.ProgressoVisivel = true;
}

void TRegrasEmissaoCupomRestV2::Progresso(nfce::TEtapaNFCe AEtapa, const QString& AMensagem) {
    using E = nfce::TEtapaNFCe;
    // Stages are grouped into three steps: the sale, the receipt's generation (normal or in
    // contingency) and the exchange with the authority.
    int n = 0;
    switch (AEtapa) {
    case E::enVenda: n = 1; break;
    case E::enGerando:
    case E::enContingencia: n = 2; break;
    case E::enTransmitindo:
    case E::enConsultando: n = 3; break;
    // Printing has no step of its own, so it changes only the hint and returns. Going on with n at
    // 0 would index before the first step.
    case E::enImprimindo: FVista.Dica = AMensagem; return;
    }
    // Earlier steps are closed even if their own stage was never reported. With enTransmitindo n
    // is 3, so steps 1 and 2 are concluded and step 3 becomes active.
    for (int i = 1; i < n; ++i)
        estadoPasso(i, TEstadoPassoV2::epConcluido);
    estadoPasso(n, TEstadoPassoV2::epAtivo);
    FVista.Passos[n - 1].Titulo = AMensagem;
    FPassoAtivo = n;
    // Gives 1, 3 or 5, the middle of each step if every step is two units wide.
    FVista.Barra = 2 * n - 1;
}

void TRegrasEmissaoCupomRestV2::Iniciar() {
    // From here until Concluir, Tecla answers atNada, so no key can close the window or repeat the
    // issue halfway.
    FEmitindo = true;
    PrepararEmissao();
}

// Returns an empty text on success and the operator's text on failure; standard exceptions do not
// leave it. The text alone does not say who refused, so FFalhaLocal records whether the failure
// happened here, and LerRetorno uses it to tell a rejection from a local fault.
QString TRegrasEmissaoCupomRestV2::Gerar(const TGeradorCupomV2& AGerador, const nfce::TProgressoNFCe& AProgresso) const {
    try {
        if (!AGerador)
            return QString::fromUtf8("A emissão do cupom não está disponível neste programa.");
        // Cleared before each call to the generator, so a local failure in one attempt does not
        // make the authority's refusal in the next look local.
        FFalhaLocal = false;
        AGerador(FOrigem, FCodigo, FCodCaixa, FCnpjCpf, FNome, AProgresso);
        return {};
    } catch (const nfce::RejeicaoSefaz& e) {
        // the authority's own answer: its code and its reason (quoted) are
        // what the operator corrects the sale by
        return erros::TextoErroOperador(e).trimmed();
    } catch (const std::exception& e) {
        // Anything else happened here, never at the authority: this
        // workstation's database (a full disk, a lost connection), its
        // secrets' key, the document itself. Its own sentence says which.
        FFalhaLocal = true;
        return erros::TextoErroOperador(e).trimmed();
    }
}

// Ends the attempt begun by Iniciar. The return value tells the caller whether the receipt should
// now be printed by itself; nothing is printed here.
bool TRegrasEmissaoCupomRestV2::Concluir(const QString& AMotivo) {
    FEmitindo = false;
    TRetornoCupomV2 r;
    try {
        r = LerRetorno(AMotivo);
    } catch (const std::exception& e) {
        // The window always ends with what happened and a way out.
        r = {};
        // With the outcome unreadable, the receipt may or may not exist, so this is a state of its
        // own and not a rejection. The reading error takes the place of the reason from Gerar.
        r.Estado = TEstadoCupomV2::ecSemBanco;
        r.Motivo = erros::TextoErroOperador(e);
    }
    MostrarResultado(r);
    // Tests FRetorno, which MostrarResultado has just stored. Both an authorised and a contingency
    // receipt have paper to print.
    return FImprimeSozinho &&
           (FRetorno.Estado == TEstadoCupomV2::ecAutorizado || FRetorno.Estado == TEstadoCupomV2::ecContingencia);
}

void TRegrasEmissaoCupomRestV2::Emitir() {
    Iniciar();
    // Progresso is called back from inside the generator, through a lambda holding this object, so
    // the object must outlive the call.
    const QString motivo =
        Gerar(GeradorCupomV2, [this](nfce::TEtapaNFCe e, const QString& m) { Progresso(e, m); });
    if (Concluir(motivo)) {
        // The success notice is dropped on this automatic path. A printing failure still reaches
        // the operator, because ImprimirCupom opens the dialog itself.
        QString aviso;
        ImprimirCupom(aviso);
    }
}

// Derives the state from what is stored, in order of certainty: no sale, authorised, contingency,
// another terminal issuing, a failure reported by Gerar, no answer, a stored refusal, and last a
// receipt that was never issued. The order matters, as several of these conditions can hold at
// once.
TRetornoCupomV2 TRegrasEmissaoCupomRestV2::LerRetorno(const QString& AMotivo) {
    TRetornoCupomV2 r;
    r.Motivo = AMotivo;
    // Read after the issue: a contingency copy can replace the order's sale.
    const auto v = FConexao.executar(
        FOrigem == TOrigemCupomV2::ocMesa
            ? QStringLiteral("select coalesce(codvenda, 0) from pedido where codpedido = :codigo")
            : QStringLiteral("select coalesce(codvenda, 0) from entrega where codentrega = :codigo"),
        {{QStringLiteral("codigo"), FCodigo}});
    // A missing order row and an order without a sale both become 0.
    r.CodVenda = v.linhas() > 0 ? v.valor(0, 0).toInt() : 0;
    if (r.CodVenda == 0) {
        r.Estado = TEstadoCupomV2::ecSemVenda;
        // A reason from Gerar says more than the generic sentence, so that sentence is used only
        // when there is none.
        if (r.Motivo.isEmpty())
            r.Motivo = QString::fromUtf8("A venda do cupom não foi gerada.");
        return r;
    }
    // The lateral join takes the newest receipt row of the sale, and as a left join it still
    // returns the sale when there is none. A blank status in that row falls back to the status
    // kept in the sale. The columns are read by position below.
    const auto q = FConexao.executar(
        QStringLiteral("select coalesce(v.numeronf, 0), coalesce(trim(m.serie), ''), "
                       "coalesce(nullif(trim(n.status), ''), trim(v.dfe_status), ''), coalesce(n.xmotivo, ''), "
                       "coalesce(n.nprot, ''), n.dhrecibo, coalesce(c.emcontigencia, false), "
                       "coalesce(trim(n.cstat), '') "
                       "from venda v left join modeloserie m on m.codmodeloserie = v.codmodeloserie "
                       "left join caixa c on c.codcaixa = v.codcaixa "
                       "left join lateral (select * from nfce where nfce.codvenda = v.codvenda "
                       "order by codnfce desc limit 1) n on true where v.codvenda = :codvenda"),
        {{QStringLiteral("codvenda"), r.CodVenda}});
    QString status, xmotivo, cstat;
    bool contingencia = false;
    if (q.linhas() > 0) {
        r.NumeroNF = q.valor(0, 0).toInt();
        r.Serie = q.valor(0, 1).toString();
        status = q.valor(0, 2).toString().toUpper();
        xmotivo = q.valor(0, 3).toString();
        r.Protocolo = q.valor(0, 4).toString();
        // A null date leaves DataRecibo unset, and MostrarResultado then shows the protocol
        // without a time.
        if (!q.valor(0, 5).isNull())
            r.DataRecibo = q.valor(0, 5).toDateTime();
        contingencia = q.valor(0, 6).toBool();
        cstat = q.valor(0, 7).toString();
    }
    r.CaixaEmContingencia = contingencia;
    // Compared by prefix, after the upper-casing above, so different endings of the same status
    // word match. It is tested before the reason, so a failure after authorisation does not turn
    // an issued receipt into a rejected one.
    if (status.startsWith(QStringLiteral("TRANSMIT")))
        r.Estado = TEstadoCupomV2::ecAutorizado;
    else if (status.startsWith(QStringLiteral("CONTING")))
        r.Estado = TEstadoCupomV2::ecContingencia;
    else if (nfce::EmissaoEmAndamento(FConexao, r.CodVenda))
        r.Estado = TEstadoCupomV2::ecOutroTerminal;
    // "rejected" only when the authority answered: its refusal came back
    // from the issue, or its code is stored in the receipt's row
    else if (!r.Motivo.isEmpty())
        r.Estado = FFalhaLocal ? TEstadoCupomV2::ecSemVenda : TEstadoCupomV2::ecRejeitado;
    else if (contingencia || (cstat.isEmpty() && !xmotivo.isEmpty())) {
        // no answer: the till went into contingency, or it tried online
        // again and stayed out of it
        r.Estado = TEstadoCupomV2::ecSemResposta;
        // The reason is still empty at this point, since a filled one was settled by an earlier
        // branch. What the receipt row recorded takes its place, and may be empty too.
        r.Motivo = xmotivo;
    } else if (!cstat.isEmpty()) {
        // Reached only with a stored code and a till out of contingency. An example is a filled
        // cstat with an empty xmotivo, which gets the generic sentence.
        r.Estado = TEstadoCupomV2::ecRejeitado;
        r.Motivo = xmotivo.isEmpty() ? QString::fromUtf8("A SEFAZ não autorizou o cupom.") : xmotivo;
    } else {
        // nothing reached the authority and nothing failed aloud here
        r.Estado = TEstadoCupomV2::ecSemVenda;
        // This state can therefore carry a sale: CodVenda is above 0 here. MostrarResultado checks
        // the code before saying whether the sale was stored.
        r.Motivo = QString::fromUtf8("A NFC-e da venda %1 não foi emitida.").arg(r.CodVenda);
    }
    return r;
}

// Stores the outcome and rebuilds the view from it. The parts that differ between states are reset
// before the switch, so each case sets only what it needs and nothing is left from an earlier
// result.
void TRegrasEmissaoCupomRestV2::MostrarResultado(const TRetornoCupomV2& ARetorno) {
    FRetorno = ARetorno;
    const QString ponto = QString::fromUtf8(" · ");
    const QString codigo = QString::number(FRetorno.CodVenda);
    // Without a sale the first step keeps the state Progresso gave it.
    if (FRetorno.CodVenda > 0)
        passo(1, TEstadoPassoV2::epConcluido, QStringLiteral("Venda gerada"),
              QStringLiteral("venda ") + codigo + ponto + FPill);
    const QString numero = QString::number(FRetorno.NumeroNF);
    // Names the place where the receipt can be issued later, which depends on the origin. The
    // cases that may leave the operator without a receipt use it in their note.
    const QString lugar = FOrigem == TOrigemCupomV2::ocEntrega ? QStringLiteral("pelo Gerar cupom da lista")
                                                               : QStringLiteral("pela Reabrir mesa");
    FVista.Caixa = TTomCaixaCupomV2::tcOculta;
    FVista.TextoCaixa.clear();
    FVista.Nota.clear();
    FVista.PassosVisiveis = true;
    FVista.BotaoImprimir = FVista.BotaoOk = FVista.BotaoFechar = false;
    FVista.TextoRepetir.clear();
    FVista.TextoImprimir = QStringLiteral("Imprimir");
    switch (FRetorno.Estado) {
    // Returns before the lines after the switch, so the progress and the subtitle stay as they
    // were during the issue.
    case TEstadoCupomV2::ecEmitindo: return;
    case TEstadoCupomV2::ecAutorizado: {
        FVista.Animacao = TAnimacaoCupomV2::acSucesso;
        FVista.Titulo = QStringLiteral("Cupom autorizado");
        FVista.CorTitulo = kCorSucesso;
        passo(2, TEstadoPassoV2::epConcluido, QString::fromUtf8("NFC-e nº ") + numero + QStringLiteral(" gerada"),
              FTextoCaixa);
        QString protocolo = QStringLiteral("protocolo ") + FRetorno.Protocolo;
        // The time is added only when the receipt row had one.
        if (FRetorno.DataRecibo.isValid())
            protocolo += ponto + FRetorno.DataRecibo.toString(QStringLiteral("dd/MM HH:mm"));
        passo(3, TEstadoPassoV2::epConcluido, QStringLiteral("Autorizada pela SEFAZ"), protocolo);
        // The note and the button must agree: with automatic printing the button offers another
        // copy, otherwise it offers the first.
        FVista.Nota = textoConsumidor() + (FImprimeSozinho ? QStringLiteral(". Para outra via, Reimprimir.")
                                                           : QStringLiteral(". Para imprimir o cupom, Imprimir."));
        FVista.BotaoImprimir = FVista.BotaoOk = true;
        if (FImprimeSozinho)
            FVista.TextoImprimir = QStringLiteral("Reimprimir");
        break;
    }
    case TEstadoCupomV2::ecContingencia:
        FVista.Animacao = TAnimacaoCupomV2::acAlerta;
        FVista.Titulo = QString::fromUtf8("Cupom emitido em contingência");
        FVista.CorTitulo = kCorAlerta;
        FVista.Caixa = TTomCaixaCupomV2::tcAviso;
        FVista.TextoCaixa = QString::fromUtf8(
            "A NFC-e saiu offline, com a marca de contingência no cupom. Ela ainda precisa ser transmitida: a "
            "Manutenção de NFC-e da retaguarda faz isso quando a SEFAZ voltar.");
        passo(2, TEstadoPassoV2::epConcluido, QString::fromUtf8("NFC-e nº ") + numero + QStringLiteral(" emitida offline"),
              FTextoCaixa);
        // Marked as a warning, not concluded, because the receipt exists but still has to be
        // transmitted.
        passo(3, TEstadoPassoV2::epAviso, QString::fromUtf8("Transmissão pendente"),
              QString::fromUtf8("sai pela Manutenção de NFC-e"));
        FVista.BotaoImprimir = FVista.BotaoOk = true;
        break;
    case TEstadoCupomV2::ecSemResposta:
        FVista.Animacao = TAnimacaoCupomV2::acAlerta;
        FVista.Titulo = QString::fromUtf8("A SEFAZ não respondeu");
        FVista.CorTitulo = kCorAlerta;
        FVista.Caixa = TTomCaixaCupomV2::tcAviso;
        // Changes the state alone, unlike passo, so the step keeps the title Progresso last gave
        // it.
        estadoPasso(2, TEstadoPassoV2::epConcluido);
        FVista.Passos[1].Detalhe = FTextoCaixa;
        passo(3, TEstadoPassoV2::epAviso, QStringLiteral("Sem resposta da SEFAZ"), FRetorno.Motivo);
        FVista.BotaoFechar = true;
        // The same repeat action is offered under two captions. With the till already in
        // contingency the button promises an offline receipt; otherwise it promises another online
        // attempt.
        if (FRetorno.CaixaEmContingencia) {
            FVista.TextoCaixa = QStringLiteral("O caixa entrou em contingência e a venda ") + codigo +
                                QString::fromUtf8(" está gravada, sem cupom. Emita em contingência para o cupom "
                                                  "sair offline agora.");
            FVista.TextoRepetir = QString::fromUtf8("Emitir em contingência");
        } else {
            FVista.TextoCaixa = QStringLiteral("A venda ") + codigo +
                                QString::fromUtf8(" está gravada, sem cupom. Tente de novo: sem resposta outra vez, "
                                                  "o caixa entra em contingência e o cupom sai offline.");
            FVista.TextoRepetir = QStringLiteral("Tentar de novo");
        }
        break;
    case TEstadoCupomV2::ecOutroTerminal:
        FVista.Animacao = TAnimacaoCupomV2::acAlerta;
        FVista.Titulo = QString::fromUtf8("Cupom em emissão em outro terminal");
        FVista.CorTitulo = kCorAlerta;
        FVista.Caixa = TTomCaixaCupomV2::tcAviso;
        FVista.TextoCaixa = QString::fromUtf8("Outro terminal está emitindo a NFC-e da venda ") + codigo +
                            QString::fromUtf8(". Nada foi enviado daqui: quando ele terminar, Tentar de novo mostra o "
                                              "cupom emitido.");
        // Shown as a warning because the receipt is being made elsewhere. The third step goes back
        // to pending, since this terminal has no answer to wait for.
        passo(2, TEstadoPassoV2::epAviso, QString::fromUtf8("NFC-e em outro terminal"), FTextoCaixa);
        passo(3, TEstadoPassoV2::epPendente, QStringLiteral("SEFAZ"), QStringLiteral("aguardando o outro terminal"));
        FVista.BotaoFechar = true;
        FVista.TextoRepetir = QStringLiteral("Tentar de novo");
        break;
    case TEstadoCupomV2::ecSemBanco:
        FVista.Animacao = TAnimacaoCupomV2::acErro;
        FVista.Titulo = QString::fromUtf8("Não foi possível confirmar o cupom");
        FVista.CorTitulo = kCorErro;
        FVista.Caixa = TTomCaixaCupomV2::tcNeutra;
        FVista.TextoCaixa = FRetorno.Motivo;
        // The steps are hidden because their progress can't be confirmed. No repeat caption is set
        // either, so Enter does nothing and closing is the way out.
        FVista.PassosVisiveis = false;
        FVista.Nota = QString::fromUtf8("O pagamento ficou gravado. Quando a conexão voltar, confira a venda e "
                                        "emita o cupom ") +
                      lugar + QStringLiteral(".");
        FVista.BotaoFechar = true;
        break;
    case TEstadoCupomV2::ecRejeitado:
    case TEstadoCupomV2::ecSemVenda: {
        // Both failures share the layout and differ in the title. A rejection means the authority
        // answered; the other state covers failures on this side.
        const bool rejeitado = FRetorno.Estado == TEstadoCupomV2::ecRejeitado;
        FVista.Animacao = TAnimacaoCupomV2::acErro;
        FVista.Titulo = rejeitado ? QStringLiteral("A SEFAZ rejeitou o cupom")
                                  : QString::fromUtf8("O cupom não foi gerado");
        FVista.CorTitulo = kCorErro;
        FVista.Caixa = TTomCaixaCupomV2::tcNeutra;
        FVista.TextoCaixa = FRetorno.Motivo;
        FVista.PassosVisiveis = false;
        const QString depois = QStringLiteral(" Depois de corrigir, tente de novo aqui ou ") + lugar + QStringLiteral(".");
        // Decided by the sale's code and not by the state, because ecSemVenda also covers a stored
        // sale whose receipt was not issued.
        FVista.Nota = FRetorno.CodVenda > 0
                          ? QStringLiteral("A venda ") + codigo + QStringLiteral(" ficou gravada, sem cupom.") + depois
                          : QString::fromUtf8("A venda não chegou a ser gerada.") + depois;
        FVista.BotaoFechar = true;
        FVista.TextoRepetir = QStringLiteral("Tentar de novo");
        break;
    }
    }
    // Written after the switch for every finished state. It uses the receipt number from FRetorno,
    // which is why FRetorno is stored at the top.
    FVista.Subtitulo = textoNota();
    FVista.ProgressoVisivel = false;
}

// Prints the receipt of the last outcome. True comes with a notice for the caller to show. False
// leaves the notice empty: either there is no sale to print, or the failure was already shown in a
// dialog here.
bool TRegrasEmissaoCupomRestV2::ImprimirCupom(QString& AAviso) {
    AAviso.clear();
    if (FRetorno.CodVenda <= 0)
        return false;
    try {
        // Thrown to the handler just below, so a missing print hook ends in the same dialog as a
        // failed print.
        if (!ImpressorCupomV2)
            throw erros::ErroOperador("Nenhuma impressora de conta configurada para o cupom.");
        const QString impressora = ImpressorCupomV2(FRetorno.CodVenda);
        // An empty printer name is not a failure; the notice then says only that the receipt was
        // sent to print.
        AAviso = impressora.isEmpty() ? QString::fromUtf8("Cupom enviado para a impressão.")
                                      : QStringLiteral("Cupom impresso na ") + impressora + QStringLiteral(".");
        return true;
    } catch (const std::exception& e) {
        // The sale and its receipt stay stored; only the paper is missing.
        mesa::InformarV2(QStringLiteral("Cupom fiscal"), QString::fromUtf8("O cupom não foi impresso."),
                         erros::TextoErroOperador(e).trimmed());
        return false;
    }
}

// Turns a key into an action for the screen to carry out, going by the buttons the last result
// enabled. After a rejection, for example, Enter repeats, Escape closes as cancelled and F8 does
// nothing; after an authorisation Enter and Escape both close as OK and F8 prints.
TAcaoTeclaCupomV2 TRegrasEmissaoCupomRestV2::Tecla(int AKey) const {
    if (FEmitindo)
        return TAcaoTeclaCupomV2::atNada;
    switch (AKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // OK wins over repeating, so Enter on an issued receipt can't start a second issue.
        if (FVista.BotaoOk)
            return TAcaoTeclaCupomV2::atFecharOk;
        return FVista.TextoRepetir.isEmpty() ? TAcaoTeclaCupomV2::atNada : TAcaoTeclaCupomV2::atRepetir;
    case Qt::Key_Escape:
        return FVista.BotaoOk ? TAcaoTeclaCupomV2::atFecharOk : TAcaoTeclaCupomV2::atFecharCancelar;
    case Qt::Key_F8:
        return FVista.BotaoImprimir ? TAcaoTeclaCupomV2::atImprimir : TAcaoTeclaCupomV2::atNada;
    default: return TAcaoTeclaCupomV2::atNada;
    }
}

// Reduces the state to what the caller of the flow needs. A receipt being issued at another
// terminal counts as not issued rather than failed, since nothing went wrong here. No answer, an
// unreadable outcome, a rejection and a missing receipt all count as failed.
TResultadoCupomV2 TRegrasEmissaoCupomRestV2::Resultado() const {
    switch (FRetorno.Estado) {
    case TEstadoCupomV2::ecEmitindo:
    case TEstadoCupomV2::ecOutroTerminal: return TResultadoCupomV2::rcNaoEmitido;
    case TEstadoCupomV2::ecAutorizado:
    case TEstadoCupomV2::ecContingencia: return TResultadoCupomV2::rcEmitido;
    default: return TResultadoCupomV2::rcFalhou;
    }
}

} // namespace mesalto::pagamento_telas
