#pragma once
// TEstadoPorChaveC<T>: one value per text key, for per-record state that the
// data does not hold (marks of a card list, quantities of an element). Keys
// are compared exactly, case included; an empty key is never stored. Every
// read names its own default.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace mesalto::controles {

template <typename T>
class TEstadoPorChaveC {
public:
    bool Tem(const QString& chave) const { return !chave.isEmpty() && FValores.contains(chave); }
    T Ler(const QString& chave, const T& padrao) const
    {
        if (chave.isEmpty()) return padrao;
        auto it = FValores.constFind(chave);
        return it == FValores.constEnd() ? padrao : it.value();
    }
    void Gravar(const QString& chave, const T& valor)
    {
        if (!chave.isEmpty()) FValores.insert(chave, valor);
    }
    void Esquecer(const QString& chave) { FValores.remove(chave); }
    void Limpar() { FValores.clear(); }
    int Quantidade() const { return int(FValores.size()); }
    // A snapshot; no order is promised.
    QStringList Chaves() const { return FValores.keys(); }
    // Replaces each value by f(value), over a snapshot of the keys.
    void Mapear(const std::function<T(const T&)>& f)
    {
        if (!f) return;
        for (const QString& k : Chaves()) FValores.insert(k, f(FValores.value(k)));
    }

private:
    QHash<QString, T> FValores;
};

} // namespace mesalto::controles
