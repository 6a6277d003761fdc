#pragma once
// Settings of the Vozzi messaging service: config rows of chave "vozzi" and
// the token in configuracaonfce.tokenapiwhatsapp (row 1). The token is a
// secret: it is never logged or shown in the clear, and is stored sealed with
// the installation's key (reading or writing it on a workstation without the
// key throws seguranca::ErroSegredo, whose text is the operator's sentence).

#include "plataforma/bd/conexao.h"

#include <QDateTime>
#include <QString>
#include <QTime>

namespace mesalto::crm {

struct TConfigVozzi {
    // Used when Url is blank.
    static const QString EnderecoPadrao;

    QString Url = EnderecoPadrao;
    QString Token;
    QString Empresa;
    int Atendente = 0;
    QString NomeAtendente;
    QTime HoraInicio{10, 0};
    QTime HoraFim{20, 0};
    bool EnviarDomingo = true;
    bool Assinar = false;
    int IntervaloSegundos = 20;
    int MaximoPorDia = 120;

    // Reads the settings (defaults for what is missing or malformed).
    static TConfigVozzi LerDe(bd::Conexao& conexao);
    // LerDe on the host's connection.
    static TConfigVozzi Ler();
    // Writes the token and every setting on the host's connection, in one
    // transaction: all of it or nothing. Without the NFC-e settings row it
    // raises ErroCrm "A configuração da NFC-e não existe neste banco: ...".
    void Gravar() const;
    // Address, token and company filled.
    bool Completa() const;
    // The trimmed address (the default when blank) without trailing "/".
    QString Base() const;
    // The service's web panel page of a conversation (its ticket list when
    // the ticket is empty).
    QString UrlPainel(const QString& ticket) const;
    // From HoraInicio inclusive to HoraFim exclusive, not on Sunday unless
    // EnviarDomingo; a window whose end is not after its start never opens.
    bool DentroDoHorario(const QDateTime& momento) const;
};

// An id the service gave, as one path segment: "/", "?", "%" and the like
// escaped, so it can never point the call at another path.
QString SegmentoCaminho(const QString& id);

// The trimmed token of configuracaonfce row 1; empty without that row.
QString LerTokenVozzi(bd::Conexao& conexao);
// Writes the token on the host's connection; ErroCrm when the row is missing.
void GravarTokenVozzi(const QString& token);

} // namespace mesalto::crm
