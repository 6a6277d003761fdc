// Runs the engine of one workstation for a while:
//   crm_estacao_teste <conninfo> <ca-bundle> <milliseconds> [read-time-out-ms]
// Waits are cut to 50 ms so that passes follow each other quickly; the send
// interval is still kept, because it is measured in the database.

#include "crm/motor.h"
#include "crm/relacionamento.h"
#include "crm/restaurante.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cstdio>

using namespace mesalto;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        std::fprintf(stderr, "uso: crm_estacao_teste <conninfo> <ca> <ms> [leitura-ms]\n");
        return 2;
    }
    crm::RegistrarRestaurante();
    bd::Conexao host(bd::ParametrosConexao::deConninfo(a[1]));
    crm::TRelacionamento::Ligar(&host, crm::SistemaRestaurante, nullptr, nullptr);
    crm::DefinirOpcoesRedeVozzi({a[2], 2000, a.size() > 4 ? a[4].toInt() : 5000});
    crm::TMotorCrm::DefinirDuracaoEspera(
        [](int ms) { return std::chrono::milliseconds(std::min(ms, 50)); });
    crm::TRelacionamento::Iniciar();
    std::printf("iniciado\n");
    std::fflush(stdout);
    QThread::msleep(a[3].toULong());
    crm::TMotorCrm::Finalizar();
    return 0;
}
