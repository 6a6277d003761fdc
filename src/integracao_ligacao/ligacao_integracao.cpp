/*
 * Joins the legacy iFood and AnotaAI modules to the rest of the program by filling their callback
 * fields. InstalarIntegracoesLegado is the entry point: it registers the two panel openers with
 * the shell, creates the modules and passes them through the Ligar functions before their timers
 * start. The modules live in one static holder, which the panel openers read again each time they
 * run. The callbacks keep plain pointers to the connection and the delivery module, so both must
 * outlive the callbacks.
 */
#include "integracao_ligacao/ligacao_integracao.h"

#include "entrega/fechamento_entrega.h"
#include "integracao/cifood.h"
#include "integracao_legado_telas/cancelamento_ifood.h"
#include "integracao_legado_telas/ifood_lojas.h"
#include "integracao_legado_telas/painel_anotaai_tela.h"
#include "integracao_legado_telas/painel_integracao.h"
#include "plataforma/bd/conexao.h"
#include "shell/administrador.h"
#include "shell/config_ini.h"
#include "shell/log.h"
#include "shell/principal_servicos.h"
#include "shell/programa.h"
#include "shell/som.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace mesalto::integracao::ligacao {

// Compares cleaned absolute paths, so ".." and doubled separators make no difference, but letter
// case does. With the program in C:/App, "C:/App/Sons/novo.wav" gives "novo.wav", while
// "C:/App/Sons/x/novo.wav" gives nothing because subfolders do not match.
std::optional<QString> NomeSomDoPrograma(const QString& arquivo) {
    if (arquivo.isEmpty())
        return std::nullopt;
    const QFileInfo f(arquivo);
    const QString pasta = QDir::cleanPath(f.absolutePath());
    const QString programa = QDir::cleanPath(QDir(shell::pastaPrograma()).absolutePath());
    // The result here is an empty string inside a filled optional, which is not the same as
    // nullopt. Callers must test the optional, not the text.
    if (pasta == programa && f.fileName() == QLatin1String("campainha.wav"))
        return QString();
    if (pasta == QDir::cleanPath(programa + QStringLiteral("/Sons")))
        return f.fileName();
    return std::nullopt;
}

void TocarSomDoPrograma(const QString& arquivo) {
    // Has to come before the lookup: NomeSomDoPrograma answers nullopt for an empty name too, so a
    // stop request would otherwise be logged as a foreign path and the bell would keep ringing.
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
    // A missing or non-numeric setting becomes 0 through toInt.
    dm.CodCaixa = shell::LerArquivoIni(QStringLiteral("RESTAURANTE"), QStringLiteral("codcaixa")).trimmed().toInt();
    dm.funCancelaEntrega = [e](int cod, bool perguntar) { entrega::CancelarEntrega(*e, cod, perguntar); };
    dm.funFinalizaEntrega = [e](int cod, bool confirmar) {
        return entrega::FecharPedidoEntregaLegado(*e, cod, confirmar);
    };
    // The delivery's own cancellation prints its cancellation guide: a
    // second hook here would print the ticket twice.
    dm.ImprimirGuiaCancelamento = nullptr;
    dm.AutorizarCancelamento = [c] { return shell::ValidarAdministrador(*c, shell::TTipoValidacao::Administrador); };
    dm.EscolherMotivo = [] { return EscolherMotivoCancelamentoIfood(); };
}

void LigarIntegracaoAnotaAI(TIntegracaoAnotaAI& integracao, entrega::TDMEntrega& entrega) {
    entrega::TDMEntrega* e = &entrega;
    integracao.funCancelaEntrega = [e](int cod, bool perguntar) { entrega::CancelarEntrega(*e, cod, perguntar); };
    // The closing result is dropped here, whereas the hook set in LigarDMIntegracao returns it to
    // its caller.
    integracao.funFinalizaEntrega = [e](int cod, bool perguntar) {
        entrega::FecharPedidoEntregaLegado(*e, cod, perguntar);
    };
}

void LigarDMAnotaAI(TDMAnotaAI& dm) { dm.TocarSom = TocarSomDoPrograma; }

namespace {
// Members are destroyed in reverse order, so DMIntegracao goes before the Ifood object it was
// constructed with. Keep Ifood declared first.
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

namespace {
// Looked up at each opening instead of being stored, since the main window may not exist yet when
// the openers are registered; a null result just leaves the dialog without a parent.
QWidget* JanelaDoPrograma() {
    shell::IJanelaPrincipal* j = shell::JanelaPrincipal();
    return j ? j->Widget() : nullptr;
}
} // namespace

void InstalarIntegracoesLegado(bd::Conexao& c, entrega::TDMEntrega& entrega) {
    auto& p = Programa();
    bd::Conexao* conexao = &c;
    entrega::TDMEntrega* e = &entrega;
    shell::TServicosPrincipal& s = shell::ServicosPrincipal();
    // The module is tested when the opener runs, not when it is registered: at this point it has
    // not been created yet, and with iFood switched off it never is, so the opener then does
    // nothing.
    s.PainelIfood = [conexao] {
        if (Programa().DMIntegracao)
            AbrirPainelIntegracao(*conexao, *Programa().DMIntegracao, JanelaDoPrograma());
    };
    s.PainelAnotaAI = [conexao, e] {
        auto& prog = Programa();
        if (!prog.DMAnotaAI) {
            prog.DMAnotaAI = std::make_unique<TDMAnotaAI>(*conexao);
            LigarDMAnotaAI(*prog.DMAnotaAI);
        }
        AbrirPainelAnotaAI(
            *conexao, *prog.DMAnotaAI, [e](TIntegracaoAnotaAI& i) { LigarIntegracaoAnotaAI(i, *e); }, JanelaDoPrograma());
    };
    // A repeated call keeps the modules already running and only replaces the panel openers above.
    if (!p.DMIntegracao) {
        bool ifood = false;
        // A failed query is logged and counts as "off", so program start goes on without iFood.
        // The coalesce gives false both for an empty table and for a null column.
        try {
            ifood = c.executar(QStringLiteral("select coalesce((select integracaoifood from configuracao2 limit 1), false)"))
                        .unicoValor()
                        .toBool();
        } catch (const std::exception& ex) {
            shell::GravarLog(QStringLiteral("InstalarIntegracoesLegado"), QString::fromUtf8(ex.what()));
        }
        if (ifood) {
            p.Ifood = std::make_unique<TCIfood>(c);
            p.Ifood->EscolherLojas = [conexao] { return EscolherLojasIfood(*conexao, JanelaDoPrograma()); };
            p.Ifood->CriaDM();
            p.DMIntegracao = std::make_unique<TDMIntegracao>(c, *p.Ifood);
            // Hooks are filled before the timers start, so a first tick already finds the bell and
            // the delivery routines in place.
            LigarDMIntegracao(*p.DMIntegracao, entrega);
            p.DMIntegracao->AtivarTimersIntegracao();
            // An activated integration polls from the start; an inactive one
            // would only be refused by the platform.
            if (p.Ifood->VerificaAtivo())
                p.Ifood->AtivaPolling();
        }
    }
    if (!p.DMAnotaAI) {
        p.DMAnotaAI = std::make_unique<TDMAnotaAI>(c);
        LigarDMAnotaAI(*p.DMAnotaAI);
        p.DMAnotaAI->IniciarMonitorAnotaAI();
    }
}

} // namespace mesalto::integracao::ligacao
