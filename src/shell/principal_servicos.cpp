#include "shell/principal_servicos.h"

namespace mesalto::shell {

namespace {
IJanelaPrincipal* g_janela = nullptr;
std::function<IJanelaPrincipal*()> g_criar;
} // namespace

TServicosPrincipal& ServicosPrincipal() {
    static TServicosPrincipal s;
    return s;
}

IJanelaPrincipal* JanelaPrincipal() { return g_janela; }

void DefinirJanelaPrincipal(IJanelaPrincipal* janela) { g_janela = janela; }

void DefinirCriadorJanelaPrincipal(std::function<IJanelaPrincipal*()> criar) { g_criar = std::move(criar); }

IJanelaPrincipal* GarantirJanelaPrincipal() {
    if (!g_janela && g_criar)
        g_janela = g_criar();
    return g_janela;
}

} // namespace mesalto::shell
