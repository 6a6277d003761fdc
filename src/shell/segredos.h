#pragma once
// The secrets the shared database keeps (the certificate and its passwords,
// the receipt's CSC, the e-mail passwords, the messaging, dashboard and
// iFood tokens, the marketplace stores' credentials, iFood's default client
// secret), encrypted at rest with the installation's key
// (plataforma/seguranca/cofre.h). The key lives in each workstation's "arquivo.ini" ([seguranca] chave), never in the database; the
// database holds only the key's identifier (table segredo_chave), so a
// workstation with another key or none knows it before it writes, and
// reading the tables with SQL alone gives no secret.
//
// At start PrepararSegredos, under an advisory lock: the first workstation of
// an installation makes the key, writes it to its arquivo.ini and records its
// identifier; one whose arquivo.ini has the key converts every secret still
// in the clear (rows an older program wrote) in one transaction. Every other
// workstation of the installation needs that line of arquivo.ini copied;
// until then it reads and writes no secret and says why in Portuguese.

#include "plataforma/bd/conexao.h"
#include "plataforma/seguranca/cofre.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace mesalto::shell {

// A secret column: its table, the table's key and the column; `filtro` (a
// fixed condition, its values bound from `parametros`) picks the rows that
// hold it when only some do (a config row); `nome` is the name sealed into
// the value (the column's by default); a binary column (bytea) is sealed as
// the text of its Base64 (seguranca::TextoDoBinario).
struct ColunaSegredo {
    QString tabela;
    QString chave;
    QString coluna;
    QString filtro;
    bd::Parametros parametros;
    QString nome;
    bool binario = false;
    QString Nome() const { return nome.isEmpty() ? coluna : nome; }
};
// Every secret the system keeps in the shared database, sealed at rest.
const std::vector<ColunaSegredo>& ColunasSegredo();

// A secret that could not be sealed or opened; what() is the operator's
// Portuguese sentence.
using ErroSegredo = seguranca::ErroSegredo;

enum class TSituacaoSegredos {
    NaoPreparado, // PrepararSegredos has not run: values pass as they are
    Pronto,       // this workstation has the installation's key
    SemChave,     // the database names a key this workstation does not have
    OutraChave,   // this workstation's key is not the installation's
    Falhou        // the preparation itself failed (see the error log)
};

struct ResultadoSegredos {
    TSituacaoSegredos Situacao = TSituacaoSegredos::NaoPreparado;
    bool ChaveCriada = false; // this start made the installation's key
    int Convertidos = 0;      // clear values encrypted by this start
};

// The start-up step (after the database upgrade). Never throws: a failure
// goes to the error log and leaves the workstation without secrets.
ResultadoSegredos PrepararSegredos(bd::Conexao& c);
TSituacaoSegredos SituacaoSegredos();

// The stored form of `texto` for `coluna` (empty stays empty). Before
// PrepararSegredos: `texto` as it is. Throws ErroSegredo when this
// workstation has no key or another installation's.
QString SelarSegredo(const QString& texto, const QString& coluna);
// The clear text of a stored value: a value still in the clear (an older
// program wrote it) is returned as it is. Throws ErroSegredo when the value
// was sealed with a key this workstation does not have, or is damaged.
QString AbrirSegredo(const QString& armazenado, const QString& coluna);
// The same for a binary secret (a certificate file): the stored bytes and
// the clear bytes back (bytes not in the stored form as they are).
QByteArray SelarSegredoBinario(const QByteArray& bytes, const QString& coluna);
QByteArray AbrirSegredoBinario(const QByteArray& armazenado, const QString& coluna);

// The persistence framework seals and opens the entities' Cifrado
// properties through SelarSegredo and AbrirSegredo.
void InstalarSegredosOrm();

// Tests: forgets the key and the state (as before PrepararSegredos).
void reiniciarSegredos();

} // namespace mesalto::shell
