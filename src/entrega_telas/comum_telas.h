#pragma once
// Small pieces the V2 delivery screens share.

#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "mesa/aviso_v2.h"

#include <QColor>
#include <QFont>
#include <QLabel>

namespace mesalto::entrega_telas {

inline controles::TColor Cor(const char* hex) { return controles::DeQColor(QColor(QLatin1String(hex))); }

inline controles::TTomAvisoC TomC(mesa::TTomAvisoV2 t) {
    switch (t) {
    case mesa::TTomAvisoV2::taSucesso:
        return controles::TTomAvisoC::taSucesso;
    case mesa::TTomAvisoV2::taAlerta:
        return controles::TTomAvisoC::taAlerta;
    case mesa::TTomAvisoV2::taErro:
        return controles::TTomAvisoC::taErro;
    default:
        return controles::TTomAvisoC::taNormal;
    }
}

inline QLabel* Rotulo(const QString& t, int px, bool negrito, const QString& cor, QWidget* pai) {
    auto* l = new QLabel(t, pai);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(negrito);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(cor));
    return l;
}

} // namespace mesalto::entrega_telas
