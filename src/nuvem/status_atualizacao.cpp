#include "nuvem/status_atualizacao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace mesalto::nuvem {

TFStatusAtualizacao::TFStatusAtualizacao(QWidget* pai) : QWidget(pai, Qt::FramelessWindowHint | Qt::Dialog) {
    setFixedSize(593, 226);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto* texto = new QLabel(QStringLiteral("Aguarde Realizando Atualização do Sistema."), this);
    QFont f = texto->font();
    f.setPointSize(16);
    f.setBold(true);
    texto->setFont(f);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);

    auto* imagem = new QLabel(this);
    imagem->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(96, 96));
    imagem->setAlignment(Qt::AlignCenter);

    m_barra = new QProgressBar(this);
    m_barra->setTextVisible(false);
    m_barra->setFixedHeight(28);
    // The status line sits inside the bar and fills it.
    m_status = new QLabel(m_barra);
    QFont fs = m_status->font();
    fs.setBold(true);
    m_status->setFont(fs);
    m_status->setAlignment(Qt::AlignCenter);
    auto* dentro = new QHBoxLayout(m_barra);
    dentro->setContentsMargins(0, 0, 0, 0);
    dentro->addWidget(m_status);

    auto* topo = new QHBoxLayout;
    topo->addWidget(texto, 1);
    topo->addWidget(imagem);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo, 1);
    l->addWidget(m_barra);
}

void TFStatusAtualizacao::mostrar() {
    m_status->setText(QStringLiteral("Atualizando Banco de Dados"));
    m_barra->setRange(0, 1);
    m_barra->setValue(0);
    if (QScreen* tela = QApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    show();
    QApplication::processEvents();
}

void TFStatusAtualizacao::etapa(int passo, int ultimo) {
    m_status->setText(QStringLiteral("Atualizando Banco de Dados Etapa : %1 De : %2").arg(passo).arg(ultimo));
    m_barra->setRange(0, qMax(1, ultimo));
    m_barra->setValue(qBound(0, passo, qMax(1, ultimo)));
    QApplication::processEvents();
}

QString TFStatusAtualizacao::textoStatus() const {
    return m_status->text();
}

} // namespace mesalto::nuvem
