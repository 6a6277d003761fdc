/*
 * Validates what was typed in the settings form, then runs the save steps supplied by the caller
 * and tells the operator the result. The database steps share one transaction; the ini file, the
 * full-screen notice and AposGravar follow it. Each step is optional, an empty function being
 * skipped.
 */
#include "shell/gravacao_configuracao.h"

#include "shell/dialogos.h"
#include "shell/erro_operador.h"
#include "shell/log.h"

namespace mesalto::shell {

QString TextoConflitoNomeLocalizacao() {
    return QStringLiteral("Impossível Utilizar A Configuração NOME AO ABRIR MESA E LOCALIZAÇÃO AO MESMO TEMPO!");
}

TResultadoGravacao GravarConfiguracao(bd::Conexao& c, const TEntradaGravacaoConfiguracao& e,
                                      const TPassosGravacaoConfiguracao& passos) {
    if (e.UtilizarLocalizacao && e.InformarNomeAoAbrirMesa) {
        ExibirMensagem(TextoConflitoNomeLocalizacao());
        return TResultadoGravacao::Recusado;
    }
    // A blank field keeps the count seen on showing, which creates no tables.
    int mesas = e.QuantidadeMesasAoMostrar;
    if (!e.QuantidadeMesas.trimmed().isEmpty()) {
        bool ok = false;
        mesas = e.QuantidadeMesas.trimmed().toInt(&ok);
        if (!ok || mesas < 0) {
            ExibirMensagem(QStringLiteral("Quantidade de mesas inválida: informe somente números."));
            return TResultadoGravacao::Recusado;
        }
    }

    // Set before each step and declared outside the try, so the catch can name the one that threw.
    QString passo;
    try {
        bd::Transacao t(c);
        passo = QStringLiteral("gravar as configurações");
        if (passos.GravarLinhas)
            passos.GravarLinhas(c);
        passo = QStringLiteral("gravar as configurações por chave");
        if (passos.GravarChaves)
            passos.GravarChaves(c);
        passo = QStringLiteral("criar as mesas");
        // Fewer tables than before removes nothing.
        if (mesas > e.QuantidadeMesasAoMostrar && passos.CriarMesas)
            passos.CriarMesas(c, mesas);
        t.confirmar();
        // Comes after the commit, so a failed transaction leaves the file untouched; an exception
        // from here returns Falhou with the database already committed.
        passo = QStringLiteral("gravar o confrest.ini");
        if (passos.GravarIni)
            passos.GravarIni();
    } catch (const std::exception& ex) {
        const QString erro = QString::fromUtf8(ex.what());
        GravarLog(QStringLiteral("GravarConfiguracao"), passo + QStringLiteral(": ") + erro);
        ExibirMensagem(QStringLiteral("Operação Não Pode Ser Realizada: não foi possível ") + passo +
                       QStringLiteral(".\r\n") + TextoErroOperador(ex));
        return TResultadoGravacao::Falhou;
    }
    if (e.TelaCheia != e.TelaCheiaAoMostrar)
        ExibirMensagem(e.TelaCheia
                           ? QStringLiteral("Reinicie o Vianor Comanda para as configurações de tela cheia sejam validadas!")
                           : QStringLiteral("Reinicie o Vianor Comanda para as configurações de tela normal sejam validadas!"));
    // Outside the try: an exception here goes to the caller.
    if (passos.AposGravar)
        passos.AposGravar();
    ExibirMensagem(QStringLiteral("Operação Realizada com Suscesso"));
    return TResultadoGravacao::Gravado;
}

} // namespace mesalto::shell
