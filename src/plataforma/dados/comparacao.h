#pragma once
// Value comparison shared by sort, Locate and filter expressions: typed, with
// text in pt_BR collation. Internal to the dataset layer.

#include "plataforma/dados/campo.h"

namespace mesalto::dados::interno {

// <0, 0, >0. NULL sorts before every value. Text uses the pt_BR collation,
// case-insensitive when `semCaixa` (accents still count).
int comparar(TipoCampo t, const QVariant& a, const QVariant& b, bool semCaixa = true);
// Case folding used for equality and like without regard to case.
QString dobrarCaixa(const QString& s);

} // namespace mesalto::dados::interno
