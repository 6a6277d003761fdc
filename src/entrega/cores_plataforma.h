#pragma once
// One display name and one colour per delivery platform or channel, so a
// platform looks the same on every delivery screen. Colours are Windows
// colour values (0x00BBGGRR); an unknown platform gets the toolkit's
// "default" value, which callers replace with a colour of their own.

#include <QString>
#include <QtGlobal>

namespace mesalto::entrega {

// The same value as the control library's clDefault.
inline constexpr qint32 CorPlataformaPadrao = 0x20000000;

qint32 CorPlataforma(const QString& ACodigo);
QString NomePlataforma(const QString& ACodigo);
// The channel's colour when it has one of its own, else the platform's.
qint32 CorPlataformaOuOrigem(const QString& ACanal, const QString& APlataforma);
// "iFood - Loja Centro", or the description alone when it already names the platform.
QString DescricaoPlataformaLoja(const QString& APlataforma, const QString& ADescricaoLoja);

} // namespace mesalto::entrega
