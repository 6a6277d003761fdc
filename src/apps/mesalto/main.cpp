// Mesalto: the operator's program.

#include "apps/mesalto/programa/programa.h"
#include "nuvem/atualizador.h"
#include "nuvem/dashboard_sync.h"
#include "crm/motor.h"
#include "impressao/impressao_segundo_plano.h"
#include "impressao/impressores.h"
#include "shell/aplicacao.h"
#include "shell/dm1.h"
#include "shell/dm_conexao.h"
#include "shell/inicio.h"
#include "shell/instancia_unica.h"
#include "shell/login/login_form.h"
#include "shell/monitor_conexao.h"
#include "plataforma/nucleo/fuso_horario.h"
#include "shell/programa.h"
#include "shell/recursos_embutidos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

using namespace mesalto;

int main(int argc, char** argv) {
    // The zone read once, not per date-time converted (long reports).
    FixarFusoHorarioDoSistema();
    QElapsedTimer inicio;
    inicio.start();
    shell::ExtrairRecursosDoPrograma();
    shell::TInstanciaUnica::Garantir(QStringLiteral("Mesalto"));

    // No exception leaves an event handler: logged, told, the program goes on.
    shell::TAplicacao app(argc, argv);
    // Names, version, the shared controls and the CRM registration.
    programa::PrepararPrograma();

    shell::TDM1 dm1;
    // Lost connections are noticed and reconnected from the login on.
    shell::TMonitorConexao::Instancia();
    // The database of "arquivo.ini", brought up to date.
    if (!programa::ConectarPrograma())
        return 1;
    // Everything the program installs before the login.
    programa::InstalarPrograma(dm1);

    int codigo = 0;
    {
        shell::TFLogin login(dm1.GetConn(), shell::arquivoNaPastaPrograma(QStringLiteral("arquivo.ini")));
        // No main screen yet, or Cancelar: the program ends after the login.
        login.AoEncerrar = [] { QApplication::exit(0); };
        // The till, the main screens and their commands on the login.
        programa::InstalarTelasDoLogin(dm1, login);
        login.show();
        // a newer version published: the updater is checked and started
        nuvem::VerificarAtualizacaoDoPrograma();
        QTimer::singleShot(0, [&inicio] {
            shell::avisarInicio(QStringLiteral("login mostrado em %1 ms").arg(inicio.elapsed()));
        });
        codigo = app.exec();
    }

    nuvem::TDashboardSync::Finalizar();
    // the papers of the orders closed last still go out
    impressao::EncerrarImpressaoSegundoPlano();
    impressao::EncerrarImpressoesRestV3();
    crm::TMotorCrm::Finalizar();
    shell::LiberarDMConexao();
    return codigo;
}
