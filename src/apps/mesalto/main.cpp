// Mesalto: the operator's program.

#include "crm/motor.h"
#include "crm/restaurante.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "entrega/ligacao/ligacao_entrega.h"
#include "nuvem/verificar_atualizacao.h"
#include "shell/dm1.h"
#include "shell/dm_conexao.h"
#include "shell/inicio.h"
#include "shell/instancia_unica.h"
#include "shell/login/login_form.h"
#include "shell/programa.h"
#include "shell/recursos_embutidos.h"

#include <QApplication>

using namespace mesalto;

int main(int argc, char** argv) {
    shell::ExtrairRecursosDoPrograma();
    shell::TInstanciaUnica::Garantir(QStringLiteral("Mesalto"));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vianor Comanda"));
    shell::instalarExibicaoAvisoPadrao();
    crm::RegistrarRestaurante();

    shell::TDM1 dm1;
    // The cached settings reader answers from the connection data module.
    domain::TcConfiguracaoRestV2::DefinirConexaoPadrao(&shell::ConexaoDMConexao);
    if (!shell::ConectarBancoArquivoIni(QStringLiteral("Mesalto")))
        return 1;
    const auto r = nuvem::VerificarAtualizacao(QStringLiteral("Mesalto"));
    shell::avisarInicio(QStringLiteral("banco na versão %1").arg(r.versaoFinal));
    shell::AtivarDB(0);
    entrega::ligacao::CriarDMEntrega(dm1.GetConn());

    int codigo = 0;
    {
        shell::TFLogin login(dm1.GetConn(), shell::arquivoNaPastaPrograma(QStringLiteral("arquivo.ini")));
        // No main screen yet, or Cancelar: the program ends after the login.
        login.AoEncerrar = [] { QApplication::exit(0); };
        login.show();
        codigo = app.exec();
    }

    crm::TMotorCrm::Finalizar();
    shell::LiberarDMConexao();
    return codigo;
}
