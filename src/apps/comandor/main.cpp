// Comandor: the print-control program.

#include "nuvem/verificar_atualizacao.h"
#include "shell/config_ini.h"
#include "shell/dm1.h"
#include "shell/dm_conexao.h"
#include "shell/inicio.h"
#include "shell/instancia_unica.h"
#include "shell/recursos_embutidos.h"

#include <QApplication>

using namespace mesalto;

int main(int argc, char** argv) {
    shell::ExtrairRecursosDoPrograma();
    shell::TInstanciaUnica::Garantir(QStringLiteral("Comandor"));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Comandor"));
    shell::instalarExibicaoAvisoPadrao();

    shell::TDM1 dm1;
    if (!shell::ConectarBancoArquivoIni(QStringLiteral("Comandor")))
        return 1;
    const auto r = nuvem::VerificarAtualizacao(QStringLiteral("Comandor"));
    shell::avisarInicio(QStringLiteral("banco na versão %1; intervalo de impressão %2 ms")
                            .arg(r.versaoFinal)
                            .arg(shell::tempoComandaIni()));
    shell::AtivarDB(0);

    // The tray form and its print passes come next; not part of this build yet.
    shell::avisarInicio(QStringLiteral("conectado; o formulário de bandeja ainda não existe nesta versão, encerrando."));
    shell::LiberarDMConexao();
    return 0;
}
