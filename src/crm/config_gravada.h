#pragma once
// The module's settings: keyed rows of the table config, read once for one
// chave. A key is nome|identificador, lower-cased; the stored side is also
// trimmed, a declared key is not. The row with the lowest codconfig wins.
// Missing, blank or malformed settings never raise: they read as the default.

#include "domain/controllers/config_chave.h"
#include "plataforma/bd/conexao.h"

#include <QHash>
#include <QString>
#include <QTime>

namespace mesalto::crm {

// "h:m" with hours 0-23 and minutes 0-59 ("8:5" is 08:05); anything else the
// default hour with minute 0.
QTime LerHora(const QString& texto, int horaPadrao);

class TConfigGravada {
public:
    TConfigGravada(bd::Conexao& conexao, const QString& chave);

    // The stored text (not trimmed), empty when absent.
    QString Valor(const QString& nome, const QString& identificador) const;
    QString Texto(const domain::TConfigString& k) const;
    // An integer above 0, else the default.
    int Inteiro(const domain::TConfigInteger& k, int padrao) const;
    // "True"/"False" in any case or a number (0 false), else the default.
    bool Logico(const domain::TConfigBool& k, bool padrao) const;
    QTime Hora(const domain::TConfigString& k, int horaPadrao) const;

private:
    QHash<QString, QString> m_valores;
};

} // namespace mesalto::crm
