// Mesalto: the operator's program.

#include "nuvem/verificar_atualizacao.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "shell/dm1.h"
#include "shell/dm_conexao.h"
#include "shell/inicio.h"
#include "shell/instancia_unica.h"
#include "shell/recursos_embutidos.h"

#include <QApplication>

using namespace mesalto;

int main(int argc, char** argv) {
    shell::ExtrairRecursosDoPrograma();
    shell::TInstanciaUnica::Garantir(QStringLiteral("Mesalto"));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vianor Comanda"));
    shell::instalarExibicaoAvisoPadrao();

    shell::TDM1 dm1;
    // The cached settings reader answers from the connection data module.
    domain::TcConfiguracaoRestV2::DefinirConexaoPadrao(&shell::ConexaoDMConexao);
    if (!shell::ConectarBancoArquivoIni(QStringLiteral("Mesalto")))
        return 1;
    const auto r = nuvem::VerificarAtualizacao(QStringLiteral("Mesalto"));
    shell::avisarInicio(QStringLiteral("banco na versão %1").arg(r.versaoFinal));
    shell::AtivarDB(0);

    // The login screen comes next; it is not part of this build yet.
    shell::avisarInicio(QStringLiteral("conectado; a tela de login ainda não existe nesta versão, encerrando."));
    shell::LiberarDMConexao();
    return 0;
}
