#pragma once
// Internal pieces shared by the built-to-order wizard's files: the design
// limits, the card style and the small builders of labels and icons.

#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace mesalto::montado::interno {

inline constexpr int kMaxObservacao = 200;
inline constexpr int kColunas = 3;

inline QLabel* rotulo(const QString& estilo, QWidget* pai = nullptr) {
    auto* l = new QLabel(pai);
    l->setStyleSheet(estilo);
    l->setWordWrap(true);
    return l;
}

inline void limpar(QLayout* l) {
    while (auto* item = l->takeAt(0)) {
        // Later: the widget may be the one whose click is being handled.
        if (auto* w = item->widget()) {
            w->hide();
            w->deleteLater();
        } else if (auto* sub = item->layout()) {
            limpar(sub);
        }
        delete item;
    }
}

inline QPixmap pixIcone(const QString& nome, const QString& cor, int lado) {
    QPixmap px(lado, lado);
    px.fill(Qt::transparent);
    const auto icone = controles::IconeDoNome(nome);
    if (icone == controles::icNenhum)
        return px;
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    controles::DesenharIconeCentrado(p, icone, QRect(0, 0, lado, lado),
                                     controles::DeQColor(QColor(cor)),
                                     controles::EscalaDoLado(lado));
    return px;
}

inline const char* const kCartao =
    "QFrame#cartao{background:#FFFFFF;border:1px solid #D9DEE5;border-radius:8px;}"
    "QFrame#cartao[marcado=\"true\"]{border:2px solid #1F3552;background:#EEF3F9;}"
    "QFrame#cartao[foco=\"true\"]{border:2px solid #E0A100;}"
    "QFrame#cartao:disabled{background:#F3F5F8;}";

} // namespace mesalto::montado::interno
