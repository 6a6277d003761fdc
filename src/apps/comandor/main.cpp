// Comandor: the print-control program.

#include "comandor/fcomandor.h"
#include "comandor/opcoes_comandor.h"
#include "comandor/servidor_impressao.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "impressao/impressores.h"
#include "nuvem/atualizador.h"
#include "plataforma/nucleo/fuso_horario.h"
#include "shell/programa.h"
#include "shell/aplicacao.h"
#include "shell/dm1.h"
#include "shell/dm_conexao.h"
#include "shell/inicio.h"
#include "shell/instancia_unica.h"
#include "shell/recursos_embutidos.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <memory>

using namespace mesalto;

namespace {

// Without a display the program runs in the background with the same passes.
bool semTela() {
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    // The zone read once, not per date-time converted (long reports).
    FixarFusoHorarioDoSistema();
    shell::ExtrairRecursosDoPrograma();
    shell::TInstanciaUnica::Garantir(QStringLiteral("Comandor"));
    if (semTela() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // No exception leaves an event handler: logged, told, the program goes on.
    shell::TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Comandor"));
    // This build's version values; the tray hint shows the major number.
    nuvem::DefinirInfoDoPrograma({{QStringLiteral("CompanyName"), QStringLiteral("Quorvel")},
                                  {QStringLiteral("FileDescription"), QStringLiteral("Comandor")},
                                  {QStringLiteral("InternalName"), QStringLiteral("Comandor")},
                                  {QStringLiteral("ProductName"), QStringLiteral("Comandor")},
                                  {QStringLiteral("FileVersion"), QStringLiteral("400.0.0.0")}});
    QApplication::setApplicationVersion(nuvem::VersaoDoExecutavel());
    QApplication::setQuitOnLastWindowClosed(false);
    shell::instalarExibicaoAvisoPadrao();

    shell::TDM1 dm1;
    // The cached settings reader answers from the connection data module.
    domain::TcConfiguracaoRestV2::DefinirConexaoPadrao(&shell::ConexaoDMConexao);
    dm1.TipoMesa = QStringLiteral("MESA");
    dm1.VersaoApp = QStringLiteral("Impressores");
    auto conexaoImpressao = []() -> bd::Conexao& {
        shell::TDMConexao* dm = shell::DMConexao();
        if (!dm)
            throw bd::ErroBD(bd::TipoErroBD::Uso,
                             QStringLiteral("A conexão de impressão não foi ativada."));
        return dm->DBPostgres();
    };
    impressao::IniciarImpressoesRestV3(conexaoImpressao,
                                       comandor::OpcoesImpressaoComandor(conexaoImpressao));
    comandor::TServidorImpressao servidor(conexaoImpressao, impressao::ImpressoresRestV3());

    std::unique_ptr<comandor::TFComandor> form;
    if (shell::TemTelaInterativa() && QSystemTrayIcon::isSystemTrayAvailable()) {
        form = std::make_unique<comandor::TFComandor>(servidor);
        form->show();
    } else {
        shell::avisarInicio(QStringLiteral("sem bandeja: servidor de impressão em segundo plano"));
        servidor.ConfigurarServidorImpressao();
    }
    const int r = app.exec();
    form.reset();
    impressao::EncerrarImpressoesRestV3();
    shell::LiberarDMConexao();
    return r;
}
