#include "mesa_telas/principal_rest_v2.h"

#include "controles/cards/barra_status.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa_telas/barra_status_v2.h"
#include "mesa_telas/mapa_mesas_v2.h"

#include <QApplication>
#include <QDateTime>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::mesa_telas {

TFPrincipalRestV2::TFPrincipalRestV2(mesa::TDMRestauranteV2& ADM, std::function<qint64()> AAgoraMs, QWidget* AParent)
    : QWidget(AParent), FDM(ADM) {
    setObjectName(QStringLiteral("FPrincipalRestV2"));
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Mesalto"));
    setStyleSheet(QStringLiteral("#FPrincipalRestV2 { background: #F4F1EC; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    FMapa = new TMapaMesasV2(FDM, this);
    FMapa->Avisar = [this](const QString& t, mesa::TTomAvisoV2 tom) { Avisar(t, tom); };
    col->addWidget(FMapa, 1);
    FBarra = new controles::TBarraStatusC(this);
    FBarra->setObjectName(QStringLiteral("sbStatus"));
    MontarBarraStatusV2(*FBarra);
    col->addWidget(FBarra);
    if (!AAgoraMs)
        AAgoraMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    FFrame = std::make_unique<mesa::TFramePrincipalV2>(*this, AAgoraMs, [this] { return FDM.TempoAtualizacaoMs(); });
    FRelogio = new QTimer(this);
    FRelogio->setSingleShot(true);
    connect(FRelogio, &QTimer::timeout, this, [this] {
        FFrame->Processar();
        agendar();
    });
    if (QScreen* s = QGuiApplication::primaryScreen())
        setGeometry(s->availableGeometry());
    agendar();
}

TFPrincipalRestV2::~TFPrincipalRestV2() {
    FRelogio->stop();
    FFrame->Parar();
}

void TFPrincipalRestV2::agendar() {
    const qint64 ms = FFrame->Temporizadores().MsAteProximo();
    if (ms < 0)
        FRelogio->stop();
    else
        FRelogio->start(int(std::max<qint64>(ms, 0)));
}

void TFPrincipalRestV2::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    FFrame->Mostrar();
    agendar();
}

void TFPrincipalRestV2::RecarregarMapa(bool AForcarConsumo) {
    FMapa->RecarregarMapa(AForcarConsumo);
    AtualizarBarraStatus();
}
void TFPrincipalRestV2::AbrirMapa() { FMapa->AbrirMapa(); }
void TFPrincipalRestV2::AtualizarContadoresMapa() { FMapa->AtualizarContadoresMapa(); }
bool TFPrincipalRestV2::TemMesaNaTela() { return FMapa->CodMesaNaTela() > 0; }
void TFPrincipalRestV2::LimparMesaSelecionada() { FMapa->LimparMesaSelecionada(); }

void TFPrincipalRestV2::AtualizarBarraStatus() {
    QString usuario, caixa, abertura, servidor;
    bool aberto = false;
    FDM.DadosDaBarra(usuario, caixa, abertura, servidor, aberto);
    MostrarBarraStatusV2(*FBarra, mesa::SegmentosDaBarra(usuario, caixa, abertura, servidor, aberto,
                                                         QCoreApplication::applicationVersion()));
}

bool TFPrincipalRestV2::FormModalAtivo() { return QApplication::activeModalWidget() != nullptr; }

void TFPrincipalRestV2::Avisar(const QString& ATexto, mesa::TTomAvisoV2 ATom) {
    FUltimoAviso = ATexto;
    if (OnAviso)
        OnAviso(ATexto, ATom);
}

} // namespace mesalto::mesa_telas
