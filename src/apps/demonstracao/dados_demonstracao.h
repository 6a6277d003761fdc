#pragma once
// The demonstration restaurant (db/demo/demonstracao.sql): loaded into a new
// database only, in one transaction, with the operators' passwords stored
// as hashes and the issuer's certificate.

#include "plataforma/bd/conexao.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace mesalto::demonstracao {

struct OpcoesDemonstracao {
    QString SenhaAdministrador = QStringLiteral("admin"); // user "admin"
    QString SenhaGarcom = QStringLiteral("1234");         // user "ana"
    QByteArray CertificadoPfx; // empty: the issuer has no certificate yet
    QString SenhaCertificado;
    // Run inside the load's transaction once the data set is in: seals what
    // it holds in the clear (the receipt's CSC, the certificate and its
    // password) with the installation's key, so no secret is ever committed
    // in the clear. False undoes the whole load. Empty: left as loaded.
    std::function<bool(bd::Conexao&)> SelarSegredos;
};

enum class ResultadoDemonstracao {
    Carregada,    // the data set was inserted
    BancoComDados // the database already had operators or products: nothing done
};

// The schema must be up to date (the program's upgrade). Throws bd::ErroBD
// when a statement fails, std::runtime_error when the secrets could not be
// sealed; nothing is left half loaded.
ResultadoDemonstracao CarregarDemonstracao(bd::Conexao& c, const OpcoesDemonstracao& o = {});

// The data set's SQL, as built into the program.
QString ScriptDemonstracao();

} // namespace mesalto::demonstracao
