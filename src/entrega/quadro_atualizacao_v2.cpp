/*
 * Compares a freshly read signature with the one kept from the last good load and reloads the
 * board when they differ. Atualizar runs the steps in a fixed order: signature, overlay, summary,
 * board, overlay off, paint when the performance log is on. The board step goes through
 * recarregar, which turns a standard exception into false, so a failed load leaves a blank
 * signature and the next call tries again.
 */
#include "entrega/quadro_atualizacao_v2.h"

#include "plataforma/erros/erro_operador.h"
#include "shell/log.h"

#include <exception>

namespace mesalto::entrega {

QString AssinaturaDoQuadroAtual(const QString& AAssinaturaDados, const TConfigQuadroV2& AConfig, int ACodPlataforma,
                                const QDate& AHoje) {
    // The member calls bind before the plus, so a percent sign in AAssinaturaDados is never taken
    // for a placeholder. Flags 1, 0, 1, 0 and platform 3 give "#1010|3|" and then the day, so the
    // board also reloads when the day turns.
    return AAssinaturaDados + QStringLiteral("#%1%2%3%4|%5|%6")
                                  .arg(int(AConfig.EtapaPronto))
                                  .arg(int(AConfig.EtapaEmRota))
                                  .arg(int(AConfig.EtapaFinalizado))
                                  .arg(int(AConfig.OcultarBalcao))
                                  .arg(ACodPlataforma)
                                  .arg(AHoje.toString(QStringLiteral("yyyyMMdd")));
}

bool TAtualizacaoQuadroV2::Atualizar(bool AForcar, bool AComAguarde) {
    QString assinatura;
    try {
        if (LerAssinatura)
            assinatura = LerAssinatura();
    } catch (const std::exception&) {
        assinatura.clear();
    }
    shell::MarcarLogDesempenho(QStringLiteral("assinatura do quadro"));
    // A blank signature never counts as equal, even when the kept one is blank too.
    if (!AForcar && !assinatura.isEmpty() && assinatura == FAssinatura) {
        shell::MarcarLogDesempenho(QStringLiteral("nada mudou: o quadro fica como esta"));
        return false;
    }
    if (AComAguarde && MostrarAguarde)
        MostrarAguarde(QStringLiteral("Abrindo o delivery…"), QStringLiteral("carregando os pedidos"));
    bool ok = false;
    try {
        try {
            if (AtualizarResumo)
                AtualizarResumo();
        } catch (const std::exception&) {
            // the summary shows its own "não carregou"
        }
        shell::MarcarLogDesempenho(QStringLiteral("resumo do dia"));
        ok = recarregar();
    } catch (...) {
        // Reached only by what recarregar or the summary's own catch lets through; the overlay
        // must go before the rethrow or it would stay over the page.
        if (AComAguarde && EsconderAguarde)
            EsconderAguarde();
        throw;
    }
    if (AComAguarde && EsconderAguarde)
        EsconderAguarde();
    if (Pintar && shell::LogDesempenhoAtivo()) {
        Pintar();
        shell::MarcarLogDesempenho(QStringLiteral("pintou a aba"));
    }
    // This signature was read before the load, so data that changes during the load differs at the
    // next call and is loaded then.
    FAssinatura = ok ? assinatura : QString();
    return ok;
}

bool TAtualizacaoQuadroV2::recarregar() {
    try {
        // Loading nothing leaves FFalhou as it was: it neither starts nor ends a streak of
        // failures.
        if (!Recarregar || !Recarregar())
            return false;
        FFalhou = false;
        return true;
    } catch (const std::exception& e) {
        if (!FFalhou && AvisoErro)
            AvisoErro(QStringLiteral("O quadro não carregou: ") +
                      erros::RegistrarErroOperador(e, QStringLiteral("TAtualizacaoQuadroV2.recarregar")));
        FFalhou = true;
        return false;
    }
}

} // namespace mesalto::entrega
