#include "mesa_telas/tela_principal_v2.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/controller_mesa.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/acoes_v2.h"
#include "mesa/funcoes_mesa_v2.h"
#include "mesa_telas/dialogos_mesa_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "mesa_telas/principal_rest_v2.h"
#include "mesa_telas/mapa_mesas_v2.h"
#include "shell/config_ini.h"
#include "shell/dm1.h"
#include "shell/log.h"
#include "shell/login/login.h"
#include "shell/principal_servicos.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>
#include <atomic>
#include <memory>
#include <optional>

namespace mesalto::mesa_telas {

namespace {

// Everything the board holds, alive until the program ends.
struct TTelaV2 {
    explicit TTelaV2(bd::Conexao& c)
        : comum(c), dm(c, &comum), controlador(mesa::CriarControllerMesa(c)), dialogos(*controlador, dm, &comum),
          funcoes(*controlador, dialogos) {}
    mesa::TDMComumRestV2 comum;
    mesa::TDMRestauranteV2 dm;
    std::unique_ptr<mesa::TController_Mesa> controlador;
    TDialogosMesaV2Qt dialogos;
    mesa::TFuncoesMesaV2 funcoes;
    QPointer<TFPrincipalRestV2> janela;
};

std::unique_ptr<TTelaV2>& tela() {
    static std::unique_ptr<TTelaV2> t;
    return t;
}

} // namespace

TFPrincipalRestV2* TelaPrincipalV2() { return tela() ? tela()->janela.data() : nullptr; }

void LiberarTelaPrincipalV2() {
    if (tela() && tela()->janela)
        delete tela()->janela.data();
    tela().reset();
    mesa::GanchoCaixaBarra = nullptr;
}

void RegistrarTelaPrincipalV2(bd::Conexao& AConexao) {
    // The status bar's till: this workstation's ("codcaixa" of the settings
    // file, read here and when the settings change, not at every tick), open
    // while an operator holds it.
    auto lerCodCaixa = [] {
        return shell::lerChaveIni(QStringLiteral("RESTAURANTE"), QStringLiteral("codcaixa")).trimmed().toInt();
    };
    // Read by the board's worker too: kept where both threads see it whole
    // (-1: not read yet; read on this thread when the board opens).
    auto caixaDoTerminal = std::make_shared<std::atomic<int>>(-1);
    auto codCaixa = [caixaDoTerminal, lerCodCaixa] {
        int c = caixaDoTerminal->load();
        if (c < 0) {
            c = lerCodCaixa();
            caixaDoTerminal->store(c);
        }
        return c;
    };
    mesa::GanchoCaixaBarra = [codCaixa](bd::Conexao& AConexao) -> std::optional<mesa::TCaixaDaBarraV2> {
        const int cod = codCaixa();
        const shell::TDM1::TLinhaCaixa l = shell::LerLinhaCaixa(AConexao, cod);
        mesa::TCaixaDaBarraV2 b;
        b.Ativo = l.Aberto;
        b.Numero = l.Numero.isEmpty() ? QString::number(cod) : l.Numero;
        b.Aberto = l.OperadorAberto;
        return b;
    };
    // Esc or closing on the classic screen the board handed over to: back to the board.
    shell::ServicosPrincipal().VoltarAoQuadro = [] {
        auto* q = TelaPrincipalV2();
        return q && q->VoltarDaTelaClassica();
    };
    // With the V2 board a counter or delivery order goes to payment only with
    // the operator's till open or a supervisor's consent (the check tells why not).
    mesa::GanchoPagamentoEntrega = [] {
        return mesa::GanchoVerificarOperadorAberto ? mesa::GanchoVerificarOperadorAberto() : true;
    };
    shell::TTelaPrincipal t;
    t.Nome = QStringLiteral("V2");
    t.Configurada = [caixaDoTerminal, lerCodCaixa] {
        // The settings as they are now (the settings form may have changed them).
        caixaDoTerminal->store(lerCodCaixa());
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
        RestV2().Recarregar();
        return RestV2().UsarTelaV2();
    };
    t.Abrir = [&AConexao, codCaixa] {
        // Timed in the performance log; the overlay goes and the run ends on
        // every way out, a failure included.
        shell::TrechoDesempenho trecho(QStringLiteral("Login -> comanda V2"));
        struct TFimAguarde {
            ~TFimAguarde() { mesa::EsconderAguarde(); }
        } fimAguarde;
        const QString abrindo = QStringLiteral("Abrindo a comanda…");
        mesa::MostrarAguarde(abrindo, QStringLiteral("preparando o mapa das mesas"));
        codCaixa();
        if (!tela()) {
            tela() = std::make_unique<TTelaV2>(AConexao);
            // Freed while the program's connection still exists.
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                             [] { LiberarTelaPrincipalV2(); });
        }
        shell::MarcarLogDesempenho(QStringLiteral("DataModule da comanda"));
        auto& s = *tela();
        if (!s.janela) {
            s.janela = new TFPrincipalRestV2(s.dm);
            s.janela->setAttribute(Qt::WA_DeleteOnClose, false);
            s.janela->LigarAcoes(*s.controlador, s.funcoes, s.dialogos, s.comum);
            // The board's periodic look never waits on the network on this thread.
            s.janela->Mapa()->LerQuadroEmSegundoPlano();
            // The till's supervision screen of the shell when no "caixa" command is registered.
            s.janela->AbrirCaixa = [] {
                if (shell::ServicosPrincipal().Caixa)
                    shell::ServicosPrincipal().Caixa();
            };
            // Closing the board ends the program (the gate already agreed),
            // unless the operator works on the classic screen meanwhile.
            auto podeFechar = s.janela->PodeFechar;
            s.janela->PodeFechar = [podeFechar] {
                auto* classica = shell::JanelaPrincipal();
                if (classica && classica->Widget() && classica->Widget()->isVisible())
                    return true;
                if (podeFechar && !podeFechar())
                    return false;
                QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                                          Qt::QueuedConnection);
                return true;
            };
        }
        shell::MarcarLogDesempenho(QStringLiteral("criou a tela da comanda (streaming do DFM)"));
        // Styles and layouts settled while the board is still hidden.
        s.janela->ensurePolished();
        for (QWidget* w : s.janela->findChildren<QWidget*>())
            w->ensurePolished();
        if (s.janela->layout())
            s.janela->layout()->activate();
        shell::MarcarLogDesempenho(QStringLiteral("criou as janelas dos controles (tela invisivel)"));
        s.janela->show();
        mesa::MostrarAguarde(abrindo, QStringLiteral("desenhando o mapa das mesas"));
        s.janela->repaint();
        shell::MarcarLogDesempenho(QStringLiteral("mostrou e pintou a comanda"));
        // Gone before the board takes the keyboard: hiding it hands the
        // focus back to the login.
        mesa::EsconderAguarde();
        s.janela->raise();
        // The keyboard goes to the board (no window manager gives it one).
        s.janela->activateWindow();
        return true;
    };
    shell::RegistrarTelaPrincipal(t);
}

} // namespace mesalto::mesa_telas
