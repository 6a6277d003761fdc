#include "nuvem/verificar_atualizacao.h"

#include "nuvem/status_atualizacao.h"
#include "shell/config_ini.h"
#include "shell/log.h"

#include <QApplication>
#include <memory>

namespace mesalto::nuvem {

ResultadoAtualizacao VerificarAtualizacao(const QString& aplicacao) {
    ResultadoAtualizacao r;
    r.situacao = ResultadoAtualizacao::Situacao::SemConexao;
    try {
        const auto base = esquemaBaseEmbutido();
        const auto passos = passosEmbutidos();
        bd::Conexao c(shell::lerConexaoArquivoIni(aplicacao));

        std::unique_ptr<TFStatusAtualizacao> janela;
        ObservadorAtualizacao obs;
        // Only a real GUI application gets the window.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            obs.inicio = [&] {
                janela = std::make_unique<TFStatusAtualizacao>();
                janela->mostrar();
            };
            obs.etapa = [&](int passo, int ultimo) {
                if (janela)
                    janela->etapa(passo, ultimo);
            };
            obs.fim = [&] { janela.reset(); };
        }
        r = atualizarBanco(c, base, passos, obs);
    } catch (const std::exception& e) {
        r.erro = QString::fromUtf8(e.what());
        try {
            shell::GravarLogErro(QStringLiteral("AtualizacaoBanco"), QString(), QStringLiteral("VerificarAtualizacao"),
                                 r.erro);
        } catch (...) {
        }
    }
    return r;
}

} // namespace mesalto::nuvem
