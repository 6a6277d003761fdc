#pragma once
// Internal to the cards library: the setters' change test.

namespace mesalto::controles::detalhe {

// Stores v and answers true when it differs from the field.
template <typename T> bool Trocar(T& campo, const T& v)
{
    if (campo == v) return false;
    campo = v;
    return true;
}

} // namespace mesalto::controles::detalhe
