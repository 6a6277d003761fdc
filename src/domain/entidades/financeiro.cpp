/*
 * Derives two values from entity properties without changing them: the financing mode from its
 * stored text and a coupon's net amount.
 */
#include "domain/entidades/financeiro.h"

#include "domain/internos/arredondamento.h"

namespace mesalto::domain {

TModalidadeFinanciamento TFormaPagamento::GetModalidadeFinanciamento() const {
    const QString t = Tef_Tipo_Parcelamento.trimmed();
    // The accented texts use QStringLiteral because QLatin1String would take each UTF-8 byte as a
    // separate character.
    if (t == QStringLiteral("À Vista") || t == QStringLiteral("Á Vista"))
        return TModalidadeFinanciamento::tefmfAVista;
    if (t == QLatin1String("Parcelado Emissor"))
        return TModalidadeFinanciamento::tefmfParceladoEmissor;
    if (t == QLatin1String("Parcelado Estabelecimento"))
        return TModalidadeFinanciamento::tefmfParceladoEstabelecimento;
    return TModalidadeFinanciamento::tefmfNaoDefinido;
}

// Rounds once, after the sum: 100.00 - 10.00 + 2.50 gives 92.50.
double TCupomDeTroca::ValorLiquido() const {
    return internos::ArredondarABNT(ValorTotal - Desconto + Acrescimo, 2);
}

} // namespace mesalto::domain
