/*
 * Shared helpers for the restaurant V2 screens: two cached yes/no settings, modal display under a
 * curtain, fitting windows to the screen, text and number prompts, and small control touches. The
 * on-screen keyboard setting held by the single TcRestV2 instance is what the prompts consult, and
 * the install function hands the same answer to the shell through a callback. Forms are prepared
 * control by control before the curtain shows them as modal.
 */
#include "mesa_telas/funcoes_rest_v2.h"

#include "shell/dialogos.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/foundation/digitar_texto_touch.h"
#include "controles/foundation/input.h"
#include "controles/grid/cortina.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/acoes_v2.h"
#include "shell/confrest_ini.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/log.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace mesalto::mesa_telas {

bool TcRestV2::UsarTelaV2() {
    if (FEstado < 0) {
        // Set to off before the read, so an exception leaves a settled "no" and the next call does
        // not try again. A negative state means not read yet.
        FEstado = 0;
        try {
            const auto v = domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Campo(
                QStringLiteral("usar_tela_restaurante_v2"));
            // A missing or null field counts as off.
            if (v && !v->isNull() && v->toBool())
                FEstado = 1;
        } catch (...) {
        }
    }
    return FEstado == 1;
}

bool TcRestV2::TecladoNaTela() {
    if (FTeclado < 0) {
        FTeclado = 0;
        try {
            if (shell::FlagLigada(shell::LerConfRest(QStringLiteral("teclado"), QStringLiteral("natela"))))
                FTeclado = 1;
        } catch (...) {
        }
    }
    return FTeclado == 1;
}

TcRestV2& RestV2() {
    static TcRestV2 instancia;
    return instancia;
}

void InstalarTecladoNaTelaV2() {
    shell::DefinirTecladoNaTela([] { return RestV2().TecladoNaTela(); });
    // The settings form may change the flag: read it again after a save.
    shell::DefinirAoGravarConfRest([] { RestV2().RecarregarDispositivo(); });
}

void RemoverTecladoNaTelaV2() {
    // An empty function takes the place of each callback set by the install function.
    shell::DefinirTecladoNaTela({});
    shell::DefinirAoGravarConfRest({});
}

void CriarJanelasControles(QWidget* AControle) {
    if (!AControle)
        return;
    // Qt keeps children alien (one native window per top level): the top level
    // gets its native window, every child its style and layout now.
    if (AControle->isWindow())
        AControle->winId();
    AControle->ensurePolished();
    // The recursion repeats the window test, so a child that is itself a top-level window also
    // gets its native window.
    for (QObject* o : AControle->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            CriarJanelasControles(w);
}

int ExibirModalV2(QDialog* AForm) {
    if (!AForm)
        return 0;
    CriarJanelasControles(AForm);
    shell::MarcarLogDesempenho(QStringLiteral("criou as janelas dos controles (tela invisivel)"));
    return controles::TCortinaDeAplicacaoC::ModalCoberto(AForm);
}

std::optional<QRect> AjustarJanelaAreaTrabalho(QSize d, bool AAtivo, const QRect& a) {
    // Besides being meaningless, a zero size would be a divisor below; the widget overload leaves
    // the geometry alone on an empty result.
    if (d.width() <= 0 || d.height() <= 0)
        return std::nullopt;
    int w, h;
    if (AAtivo) {
        // The smaller ratio keeps the proportions, and the cap at 1.0 means a form is never
        // enlarged. A 1280x1024 design in a 1024x768 area gives min(0.8, 0.75) = 0.75, so 960x768,
        // placed 32 pixels from the left edge of the area.
        double f = double(a.width()) / d.width();
        f = std::min(f, double(a.height()) / d.height());
        f = std::min(f, 1.0);
        w = int(std::lround(d.width() * f));
        h = int(std::lround(d.height() * f));
    } else {
        // Without scaling, each side is cut to the area on its own, so the proportions may change.
        w = std::min(d.width(), a.width());
        h = std::min(d.height(), a.height());
    }
    return QRect(a.left() + (a.width() - w) / 2, a.top() + (a.height() - h) / 2, w, h);
}

void AjustarJanelaAreaTrabalho(QWidget* AForm, QSize ADesenho, bool AAtivo) {
    if (!AForm)
        return;
    if (auto r = AjustarJanelaAreaTrabalho(ADesenho, AAtivo, MedirAreaTrabalho(AForm)))
        AForm->setGeometry(*r);
}

QRect MedirAreaTrabalho(QWidget* AForm) {
    QScreen* tela = AForm && AForm->screen() ? AForm->screen() : QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect();
}

bool PerguntarTexto(const QString& ATitulo, const QString& ARotulo, QString& ATexto, int AMaximo) {
    return controles::PedirTexto(ATitulo, ARotulo, ATexto, AMaximo, RestV2().TecladoNaTela());
}

bool PerguntarInteiro(const QString& ATitulo, const QString& ARotulo, int& AValor, int AMinimo, int AMaximo,
                      std::optional<bool> ATouch, TPromptTexto APrompt) {
    // An explicit choice by the caller wins over the setting, even when it is false.
    const bool touch = ATouch ? *ATouch : RestV2().TecladoNaTela();
    if (!touch)
        return controles::TInputC::Numero(ATitulo, ARotulo, AValor, AMinimo, AMaximo);
    if (!APrompt)
        APrompt = [](const QString& t, const QString& r, QString& v, int m) {
            return controles::PedirTexto(t, r, v, m, true);
        };
    QString texto = QString::number(AValor);
    QString rotulo = ARotulo;
    for (;;) {
        // Nine characters keep any typed number within a 32-bit int. The text carries over between
        // attempts, and cancelling leaves AValor untouched.
        if (!APrompt(ATitulo, rotulo, texto, 9))
            return false;
        bool ok = false;
        const int n = texto.trimmed().toInt(&ok);
        // A maximum of zero or less means no upper limit.
        if (ok && n >= AMinimo && (AMaximo <= 0 || n <= AMaximo)) {
            AValor = n;
            return true;
        }
        // Built from ARotulo, not from the previous label, so the range does not pile up on
        // repeated mistakes. With limits 1 and 10, typing 25 asks again with "(de 1 a 10)" after
        // the label.
        rotulo = AMaximo <= 0 ? QStringLiteral("%1 (a partir de %2)").arg(ARotulo).arg(AMinimo)
                              : QStringLiteral("%1 (de %2 a %3)").arg(ARotulo).arg(AMinimo).arg(AMaximo);
    }
}

void CobrirTelaRestV2() { controles::CobrirComCortina(); }
void DescobrirTelaRestV2() { controles::DescobrirCortina(); }

QString TextoNumeroEdit(double AValor, int ADecimais) {
    // Zero becomes an empty field rather than "0".
    if (AValor == 0)
        return {};
    // Two decimals give the mask "0.00".
    return FormatFloat(ADecimais <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(ADecimais, QLatin1Char('0')),
                       AValor);
}

void EscreverNumeroNoEdit(controles::TEditC* AEdit, double AValor, int ADecimais) {
    if (!AEdit)
        return;
    const QString t = TextoNumeroEdit(AValor, ADecimais);
    AEdit->setText(t);
    if (AEdit->Campo()) {
        AEdit->Campo()->deselect();
        AEdit->Campo()->setCursorPosition(int(t.size()));
    }
}

void DestacarBotaoConfirmar(controles::TBotaoFocoC* AConfirmar, controles::TBotaoFocoC* ACancelar) {
    controles::ColorirBotoesConfirmacao(AConfirmar, ACancelar);
    // Comes after the shared colouring so that this accent is the one that stays.
    if (ACancelar)
        ACancelar->setCorAcento(0);
}

shell::TPortaoEncerramento PortaoV2() {
    return [](quint8 tipo) { return mesa::PortaoEncerramentoV2(int(tipo)); };
}

} // namespace mesalto::mesa_telas
