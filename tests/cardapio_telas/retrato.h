#pragma once
// Snapshots of the menu screens under <build>/snapshots/cardapio.

#include "suporte/retrato_verificado.h"
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

namespace mesalto::teste {

// Labels of these screens that end in an ellipsis by their own wording: the
// buttons that open a choice, the pills' empty texts.
inline QImage RetratarCardapio(QWidget* w, const QString& nome)
{
    RegrasDoRetrato r;
    r.reticenciasProprias << QStringLiteral("Impressoras do grupo...") << QStringLiteral("Criar produto...")
                          << QStringLiteral("Definir tamanho...") << QStringLiteral("mín...") << QStringLiteral("até...")
                          << QStringLiteral("escolher...");
    return RetratarVerificado(w, QStringLiteral("cardapio"), nome, r);
}

} // namespace mesalto::teste
