#pragma once
// A routine one library calls and the program installs at start-up (a dialog
// another screen library owns, a device, the logged employee). Every one is
// named in a registry the start-up test walks: a routine the program forgot
// to install is found there, not by an operator meeting a dead button.
//
// Declared as `inline TGancho<bool()> GanchoX{"ns::GanchoX"};` and used as a
// std::function (assigned, tested, called). A routine the program leaves
// empty on purpose (its caller has a sound default) says why in `opcional`.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mesalto {

struct TEntradaGancho {
    QString Nome;
    // Why it may stay empty in the program; empty: the program must install it.
    QString Opcional;
    std::function<bool()> Instalado;
};

// Every routine declared with TGancho in the libraries linked in, in order of
// declaration.
const std::vector<TEntradaGancho>& GanchosDoPrograma();
// The names of the required ones not installed now.
QStringList GanchosNaoInstalados();

namespace internos {
void RegistrarGancho(const char* nome, const char* opcional, std::function<bool()> instalado);
}

template <class Assinatura>
class TGancho : public std::function<Assinatura> {
public:
    using Base = std::function<Assinatura>;
    using Base::operator=;

    // Not registered (a copy, a local stand-in).
    TGancho() = default;
    TGancho(const TGancho&) = default;
    TGancho& operator=(const TGancho&) = default;

    explicit TGancho(const char* nome, const char* opcional = nullptr) {
        internos::RegistrarGancho(nome, opcional, [this] { return bool(*this); });
    }
};

} // namespace mesalto
