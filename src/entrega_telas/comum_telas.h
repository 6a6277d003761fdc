#pragma once
// Small pieces the V2 delivery screens share.

#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/grid/rotulo.h"
#include "mesa/aviso_v2.h"
#include "plataforma/dados/conjunto.h"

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

// A field of row `linha` as text without moving the cursor (card painting);
// empty for NULL or a missing field.
inline QString TextoNaLinha(const dados::ConjuntoDados& ds, int linha, const char* campo) {
    const dados::Campo* f = ds.FindField(QLatin1String(campo));
    if (!f)
        return {};
    const QVariant v = ds.ValorNaLinha(linha, f->Index());
    return v.isNull() ? QString() : v.toString();
}

// A text label of a card template, bound to `campo` of `ds` when given.
inline controles::TRotuloC* RotuloDeCard(QWidget* AModelo, const QString& ANome, const QRect& AArea,
                                         controles::TVarianteRotuloC AVariante, dados::ConjuntoDados* ADados = nullptr,
                                         const char* ACampo = nullptr) {
    auto* l = new controles::TRotuloC(AModelo);
    l->setObjectName(ANome);
    l->setGeometry(AArea);
    l->SetVariante(AVariante);
    l->SetElidir(true);
    if (ADados && ACampo) {
        l->setDataSource(ADados);
        l->setCampoTexto(QLatin1String(ACampo));
    }
    return l;
}

} // namespace mesalto::entrega_telas
