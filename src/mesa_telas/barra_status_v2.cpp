/*
 * Builds the status bar's segments and later refreshes them by key, once from a whole frame and
 * once from the connection state. The key strings given at build time tie the three functions
 * together, and an update whose key finds no segment is skipped. The frame update sets the server
 * segment's text but not its point colour, so a connection notice has to be shown again after a
 * frame to keep its text.
 */
#include "mesa_telas/barra_status_v2.h"

namespace mesalto::mesa_telas {

using namespace controles;

void MontarBarraStatusV2(TBarraStatusC& b) {
    b.Acrescentar(QStringLiteral("Usuário:"), icPessoa, QStringLiteral("usuario"), false);
    // Open and closed till are two segments with fixed chips, so a change of state only swaps
    // texts and visibility. The frame decides which of them show; nothing here makes them
    // exclusive.
    auto* aberto = b.Acrescentar(QStringLiteral("Caixa"), icDinheiro, QStringLiteral("caixaaberto"), false);
    aberto->setChip(QStringLiteral("ABERTO"));
    aberto->setCorChip(CorCaixaAbertoV2);
    auto* fechado = b.Acrescentar(QStringLiteral("Caixa"), icCadeado, QStringLiteral("caixafechado"), false);
    fechado->setChip(QStringLiteral("FECHADO"));
    fechado->setCorChip(CorCaixaFechadoV2);
    fechado->setVisivel(false);
    b.Acrescentar(QStringLiteral("Caixa:"), icCadeado, QStringLiteral("caixasemestado"), false)->setVisivel(false);
    b.Acrescentar(QStringLiteral("Abertura:"), icNenhum, QStringLiteral("abertura"), false);
    auto* servidor = b.Acrescentar(QStringLiteral("Servidor"), icNenhum, QStringLiteral("servidor"), true);
    servidor->setCorPonto(CorCaixaAbertoV2);
    servidor->setHaloPonto(true);
    b.Acrescentar(QStringLiteral("Versão"), icNenhum, QStringLiteral("versao"), true);
}

void MostrarBarraStatusV2(TBarraStatusC& b, const mesa::TBarraStatusV2& d) {
    auto valor = [&](const char* chave, const mesa::TSegmentoBarraV2& s) {
        if (auto* i = b.ItemDaChave(QLatin1String(chave))) {
            i->setValor(s.Texto);
            i->setVisivel(s.Visivel);
        }
    };
    auto texto = [&](const char* chave, const mesa::TSegmentoBarraV2& s) {
        if (auto* i = b.ItemDaChave(QLatin1String(chave))) {
            i->setTexto(s.Texto);
            i->setVisivel(s.Visivel);
        }
    };
    valor("usuario", d.Usuario);
    texto("caixaaberto", d.CaixaAberto);
    texto("caixafechado", d.CaixaFechado);
    texto("caixasemestado", d.CaixaSemEstado);
    valor("abertura", d.Abertura);
    texto("servidor", d.Servidor);
    texto("versao", d.Versao);
}

void MostrarConexaoBarraStatusV2(TBarraStatusC& b, const QString& semConexao) {
    auto* i = b.ItemDaChave(QStringLiteral("servidor"));
    if (!i)
        return;
    if (semConexao.isEmpty()) {
        // Only the colour is restored: the notice's text stays until the next frame replaces it.
        i->setCorPonto(CorCaixaAbertoV2);
        return;
    }
    i->setTexto(semConexao);
    i->setVisivel(true);
    i->setCorPonto(CorCaixaFechadoV2);
}

} // namespace mesalto::mesa_telas
