#pragma once
// A control of the settings form that binds itself to a keyed setting (table
// config): its three key parts and its value as text. The controls are owned
// by their form; a pointer to this interface does not extend their life.

#include <QString>

namespace mesalto::domain {

class IconfComponenteC {
public:
    static constexpr const char* IID = "{E9A3D654-0C83-44C1-8982-13AF50F376C3}";

    virtual ~IconfComponenteC() = default;
    virtual void SetConteudo(const QString& AValor) = 0;
    virtual QString GetConteudo() const = 0;
    virtual QString GetChave() const = 0;
    virtual QString GetNome() const = 0;
    virtual QString GetIdentificador() const = 0;
    virtual void SetChave(const QString& AValor) = 0;
    virtual void SetNome(const QString& AValor) = 0;
    virtual void SetIdentificador(const QString& AValor) = 0;
};

} // namespace mesalto::domain
