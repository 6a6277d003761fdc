#include "integracao_ligacao/ligacao_integracao.h"

#include "entrega/fechamento_entrega.h"
#include "integracao/cifood.h"
#include "plataforma/bd/conexao.h"
#include "shell/administrador.h"
#include "shell/log.h"
#include "shell/programa.h"
#include "shell/som.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace mesalto::integracao::ligacao {

std::optional<QString> NomeSomDoPrograma(const QString& arquivo) {
    if (arquivo.isEmpty())
        return std::nullopt;
    const QFileInfo f(arquivo);
    const QString pasta = QDir::cleanPath(f.absolutePath());
    const QString programa = QDir::cleanPath(QDir(shell::pastaPrograma()).absolutePath());
    if (pasta == programa && f.fileName() == QLatin1String("campainha.wav"))
        return QString();
    if (pasta == QDir::cleanPath(programa + QStringLiteral("/Sons")))
        return f.fileName();
    return std::nullopt;
}

void TocarSomDoPrograma(const QString& arquivo) {
    if (arquivo.isEmpty()) {
        shell::PararSom();
        return;
    }
    const auto nome = NomeSomDoPrograma(arquivo);
    if (!nome) {
        shell::GravarLog(QStringLiteral("TocarSom"), QStringLiteral("Som fora da pasta do programa: %1").arg(arquivo));
        return;
    }
    shell::TocarSom(*nome, true);
}

void LigarDMIntegracao(TDMIntegracao& dm, entrega::TDMEntrega& entrega) {
    entrega::TDMEntrega* e = &entrega;
    bd::Conexao* c = &e->Conexao();
    dm.TocarSom = TocarSomDoPrograma;
    dm.funCancelaEntrega = [e](int cod, bool perguntar) { entrega::CancelarEntrega(*e, cod, perguntar); };
    dm.funFinalizaEntrega = [e](int cod, bool confirmar) {
        return entrega::FecharPedidoEntregaLegado(*e, cod, confirmar);
    };
    // The delivery's own cancellation prints its cancellation guide: a
    // second hook here would print the ticket twice.
    dm.ImprimirGuiaCancelamento = nullptr;
    dm.AutorizarCancelamento = [c] { return shell::ValidarAdministrador(*c, shell::TTipoValidacao::Administrador); };
}

void LigarIntegracaoAnotaAI(TIntegracaoAnotaAI& integracao, entrega::TDMEntrega& entrega) {
    entrega::TDMEntrega* e = &entrega;
    integracao.funCancelaEntrega = [e](int cod, bool perguntar) { entrega::CancelarEntrega(*e, cod, perguntar); };
    integracao.funFinalizaEntrega = [e](int cod, bool perguntar) {
        entrega::FecharPedidoEntregaLegado(*e, cod, perguntar);
    };
}

void LigarDMAnotaAI(TDMAnotaAI& dm) { dm.TocarSom = TocarSomDoPrograma; }

namespace {
struct TIntegracoesPrograma {
    std::unique_ptr<TCIfood> Ifood;
    std::unique_ptr<TDMIntegracao> DMIntegracao;
    std::unique_ptr<TDMAnotaAI> DMAnotaAI;
};
TIntegracoesPrograma& Programa() {
    static TIntegracoesPrograma p;
    return p;
}
} // namespace

void InstalarIntegracoesLegado(bd::Conexao& c, entrega::TDMEntrega& entrega) {
    auto& p = Programa();
    if (!p.DMIntegracao) {
        bool ifood = false;
        try {
            ifood = c.executar(QStringLiteral("select coalesce((select integracaoifood from configuracao2 limit 1), false)"))
                        .unicoValor()
                        .toBool();
        } catch (const std::exception& e) {
            shell::GravarLog(QStringLiteral("InstalarIntegracoesLegado"), QString::fromUtf8(e.what()));
        }
        if (ifood) {
            p.Ifood = std::make_unique<TCIfood>(c);
            p.Ifood->CriaDM();
            p.DMIntegracao = std::make_unique<TDMIntegracao>(c, *p.Ifood);
            LigarDMIntegracao(*p.DMIntegracao, entrega);
            p.DMIntegracao->AtivarTimersIntegracao();
        }
    }
    if (!p.DMAnotaAI) {
        p.DMAnotaAI = std::make_unique<TDMAnotaAI>(c);
        LigarDMAnotaAI(*p.DMAnotaAI);
        p.DMAnotaAI->IniciarMonitorAnotaAI();
    }
}

} // namespace mesalto::integracao::ligacao
