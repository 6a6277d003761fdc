/*
 * Marks an order's lines through the table controller, then prints them if no suspension is active
 * and the workstation's setting is on. The suspension depth is one counter for the whole process,
 * so nested suspensions add up and printing waits for the outermost resume.
 */
#include "mesa/producao_v2.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/acoes_v2.h"
#include "mesa/controller_mesa.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/frase_operador.h"

namespace mesalto::mesa {

namespace {
int g_suspensao = 0;
} // namespace

void EnviarParaProducao(TController_Mesa& AControlador, int ACodPedido) {
    if (ACodPedido <= 0)
        return;
    // an order closed or cancelled meanwhile has nothing new to print
    if (!AControlador.EnviarItensProducao(ACodPedido, {}, true, true))
        throw erros::ErroOperador("O pedido desta {tipo} não está mais aberto: nada foi para a produção.",
                                  {{"tipo", AControlador.TipoMesa().toLower()}});
    ImprimirProducaoImediata(ACodPedido);
}

void SuspenderImpressaoImediata() { ++g_suspensao; }

void RetomarImpressaoImediata(int ACodPedido) {
    // Stops at 0 on a resume without a suspend; a negative depth would fail the "== 0" test in
    // ImpressaoImediataPermitida and block printing.
    if (g_suspensao > 0)
        --g_suspensao;
    if (g_suspensao <= 0)
        ImprimirProducaoImediata(ACodPedido);
}

bool ImpressaoImediataPermitida() {
    return g_suspensao == 0 && domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada2(
                                   QStringLiteral("restimprimirsemenviarproimpressoes"), false);
}

int ProfundidadeSuspensaoImpressao() { return g_suspensao; }

void ImprimirProducaoImediata(int ACodPedido) {
    if (ACodPedido <= 0 || !ImpressaoImediataPermitida())
        return;
    // A printing exception ends here as a notice to the operator, so a caller such as
    // EnviarParaProducao still returns normally after marking the lines.
    try {
        ImprimirProducaoSemFila(ACodPedido);
    } catch (const std::exception& e) {
        InformarV2(QStringLiteral("Produção"), QStringLiteral("Não foi possível imprimir a produção agora."),
                   erros::RegistrarErroOperador(e, QStringLiteral("ImprimirProducaoImediata")));
    }
}

} // namespace mesalto::mesa
