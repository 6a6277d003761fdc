/*
 * Runs the weighing dialog on two one-shot timers, one that paces the readings and one that delays
 * the closing. Showing the dialog clears the last weight and switches the scale on; each reading
 * then either re-arms the first timer or hands its weight to the capture, which starts the second.
 * Every way of closing passes through done(), which stops both. The static entry point wraps this
 * in a modal run and copies the weight out only when the dialog was accepted.
 */
#include "mesa_telas/peso_balanca_v2.h"
#include "controles/cards/toolbar.h"

#include "balanca/balanca.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/nucleo/formatador.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::mesa_telas {

namespace {
class TemporizadorQt : public ITemporizadorV2 {
public:
    TemporizadorQt() {
        t.setSingleShot(true);
        // The lambda may hold this without a context object, because the timer that fires it is a
        // member and dies with it.
        QObject::connect(&t, &QTimer::timeout, [this] {
            if (acao)
                acao();
        });
    }
    void Iniciar(int ms, std::function<void()> a) override {
        acao = std::move(a);
        t.start(ms);
    }
    void Parar() override { t.stop(); }
    bool Ativo() const override { return t.isActive(); }
    QTimer t;
    std::function<void()> acao;
};

QString kg(double v) { return FormatFloat(QStringLiteral("#,##0.000"), v) + QStringLiteral(" kg"); }
} // namespace

const QString TFPesoBalancaRestV2::AjudaPadrao =
    QStringLiteral("Coloque o item sobre a balança. O lançamento segue sozinho assim que o peso estabilizar.");

TFPesoBalancaRestV2::TFPesoBalancaRestV2(TBalancaDoDialogo ABalanca, std::unique_ptr<ITemporizadorV2> ALeitura,
                                         std::unique_ptr<ITemporizadorV2> AFechar, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Peso na balança"), QStringLiteral("#33496B"), APai),
      FBalanca(std::move(ABalanca)), FTmLeitura(ALeitura ? std::move(ALeitura) : std::make_unique<TemporizadorQt>()),
      FTmFechar(AFechar ? std::move(AFechar) : std::make_unique<TemporizadorQt>()) {
    // Each function gets its default separately, so a caller can replace the reading alone and
    // keep the real switching on.
    if (!FBalanca.LigarSeIntegrada)
        FBalanca.LigarSeIntegrada = [] { return balanca::BalancaRest().LigarSeIntegrada(); };
    if (!FBalanca.LePeso)
        FBalanca.LePeso = [](int t) { return balanca::BalancaRest().LePeso(t); };
    setFixedSize(440, 330);
    if (BotaoFechar())
        BotaoFechar()->setToolTip(QStringLiteral("Cancelar (Esc)"));
    // A captured weight accepts the dialog by itself, so the only button left is cancel, stretched
    // over the whole row.
    BotaoConfirmar()->hide();
    BotaoCancelar()->setTexto(QStringLiteral("Cancelar o lançamento"));
    BotaoCancelar()->setMinimumWidth(0);
    BotaoCancelar()->setMaximumWidth(QWIDGETSIZE_MAX);
    // The cast relies on the button's parent having a horizontal box layout.
    static_cast<QHBoxLayout*>(BotaoCancelar()->parentWidget()->layout())->setStretchFactor(BotaoCancelar(), 1);
    FIcone = new QLabel(QStringLiteral("⚖"), Corpo());
    FIcone->setFixedSize(72, 72);
    FIcone->setAlignment(Qt::AlignCenter);
    auto fonte = [](QLabel* l, int px, bool negrito, const QString& cor) {
        QFont f = l->font();
        f.setPixelSize(px);
        f.setBold(negrito);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: %1;").arg(cor));
    };
    FProduto = new QLabel(Corpo());
    fonte(FProduto, 13, false, QStringLiteral("#5C6470"));
    FRotuloPeso = new QLabel(Corpo());
    fonte(FRotuloPeso, 44, true, QStringLiteral("#1565C0"));
    FAjuda = new QLabel(AjudaPadrao, Corpo());
    fonte(FAjuda, 13, false, QStringLiteral("#5C6470"));
    FAjuda->setWordWrap(true);
    LayoutCorpo()->setContentsMargins(20, 10, 20, 6);
    LayoutCorpo()->setSpacing(4);
    LayoutCorpo()->addWidget(FIcone, 0, Qt::AlignHCenter);
    LayoutCorpo()->addWidget(FProduto);
    LayoutCorpo()->addWidget(FRotuloPeso);
    LayoutCorpo()->addWidget(FAjuda);
    Cor(QStringLiteral("#1F3552"));
    FRotuloPeso->setStyleSheet(QStringLiteral("color: #1565C0;"));
}

// The actions hold a pointer to this dialog, so neither timer may fire once it is being destroyed.
TFPesoBalancaRestV2::~TFPesoBalancaRestV2() {
    FTmLeitura->Parar();
    FTmFechar->Parar();
}

void TFPesoBalancaRestV2::Preparar(const QString& ADescricao) { FDescricao = ADescricao.trimmed(); }

// The radius of 36 is half the label's side of 72, which makes the background a circle.
void TFPesoBalancaRestV2::Cor(const QString& c) {
    FIcone->setStyleSheet(
        QStringLiteral("background: %1; color: white; border-radius: 36px; font-size: 36px;").arg(c));
}

void TFPesoBalancaRestV2::showEvent(QShowEvent* e) {
    FPeso = 0;
    FCapturado = false;
    FProduto->setText(FDescricao);
    FRotuloPeso->setText(kg(0));
    TJanelaDialogoV2::showEvent(e);
    // When the scale does not answer, no timer starts: the dialog stays as it is until the
    // operator cancels.
    if (FBalanca.LigarSeIntegrada()) {
        FTmLeitura->Iniciar(100, [this] { Ler(); });
        return;
    }
    FRotuloPeso->setText(QStringLiteral("-- kg"));
    FRotuloPeso->setStyleSheet(QStringLiteral("color: #A32D2D;"));
    Cor(QStringLiteral("#A32D2D"));
    FAjuda->setText(QStringLiteral("A balança não respondeu. Confira se ela está ligada e configurada "
                                   "(Configuração › Balança) e lance de novo."));
}

void TFPesoBalancaRestV2::Ler() {
    FTmLeitura->Parar();
    ++FLeituras;
    // A negative result is a code for a message, zero is shown but keeps the polling going, and a
    // positive weight is captured: 0 shows the empty scale, 0.45 ends the weighing.
    const double r = FBalanca.LePeso(400);
    if (r < 0) {
        const QString m = balanca::MensagemPesoInvalido(r);
        if (!m.isEmpty())
            FAjuda->setText(m);
    } else {
        FAjuda->setText(AjudaPadrao);
        FRotuloPeso->setText(kg(r));
        if (r != 0)
            Capturar(r);
    }
    // Cancelling leaves result() at 0 as well, so isVisible() is what stops the polling after a
    // cancel.
    if (!FCapturado && isVisible() && result() == 0)
        FTmLeitura->Iniciar(100, [this] { Ler(); });
}

void TFPesoBalancaRestV2::Capturar(double APeso) {
    FPeso = APeso;
    FCapturado = true;
    FTmLeitura->Parar();
    FRotuloPeso->setStyleSheet(QStringLiteral("color: #2E7D4F;"));
    Cor(QStringLiteral("#2E7D4F"));
    FAjuda->setText(QStringLiteral("Peso capturado."));
    // The delay leaves the green state on screen for a moment before the dialog closes.
    FTmFechar->Iniciar(450, [this] {
        FTmFechar->Parar();
        accept();
    });
}

// Cancelling during the closing delay must also stop that timer, or accept() would still run on a
// closed dialog.
void TFPesoBalancaRestV2::done(int r) {
    FTmLeitura->Parar();
    FTmFechar->Parar();
    TJanelaDialogoV2::done(r);
}

bool TFPesoBalancaRestV2::Executar(const QString& ADescricaoProduto, double& APeso) {
    APeso = 0;
    TFPesoBalancaRestV2 f;
    f.Preparar(ADescricaoProduto);
    if (ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    APeso = f.Peso();
    return true;
}

} // namespace mesalto::mesa_telas
