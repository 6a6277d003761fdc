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
// an installation (nothing sealed in the database yet) makes the key, writes
// it to its arquivo.ini and records its identifier; one whose arquivo.ini has
// the key converts every secret still in the clear (rows an older program
// wrote) and seals again those an earlier program bound to the column alone,
// in one transaction; from then on (table segredo_forma_atual) that earlier
// form is refused, as a value taken from an old copy would be. Every other
// workstation of the installation needs that line of arquivo.ini copied;
// until then it reads and writes no secret and says, in Portuguese, which
// key it needs. With the identifier's row gone while values are sealed no
// key is made: the row comes back from a workstation whose key opens every
// one of them (else the values need the key that sealed most of them).
//
// A sealed value is bound to its column and to its row's key (the table's
// key as text; empty for a config row, whose name already is the place), so
// a value copied into another row or column does not open.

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
// the text of its Base64 (seguranca::TextoDoBinario); `porLinha`: the value is
// bound to the row's key too (a config row is bound by its name alone).
struct ColunaSegredo {
    QString tabela;
    QString chave;
    QString coluna;
    QString filtro;
    bd::Parametros parametros;
    QString nome;
    bool binario = false;
    bool porLinha = true;
    QString Nome() const { return nome.isEmpty() ? coluna : nome; }
    // The row binding of the row whose key is `valorChave`.
    QString Linha(const QVariant& valorChave) const { return porLinha ? valorChave.toString() : QString(); }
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
    bool ChaveCriada = false;  // this start made the installation's key
    bool RegistroRefeito = false; // the key's identifier row was gone and came back
    int Convertidos = 0;       // clear values encrypted by this start
    int Migrados = 0;          // values of the earlier form sealed again, bound to their row
    int NaoAbrem = 0;          // sealed values this key does not open (left as they are)
    // SemChave, OutraChave: the identifier of the key the installation's
    // values need (what the operator compares with the other terminals').
    QString ChaveNecessaria;
    // The sentence the operator must read at start (the key's file could
    // not be made private), empty when none.
    QString Aviso;
};

// The start-up step (after the database upgrade). Never throws: a failure
// goes to the error log and leaves the workstation without secrets.
ResultadoSegredos PrepararSegredos(bd::Conexao& c);
TSituacaoSegredos SituacaoSegredos();

// An arquivo.ini that holds the key line is made readable by its owner
// only. Empty when it is (or holds no key); else the operator's sentence
// saying it could not be, also written to the error log. Part of
// PrepararSegredos; Comandor, which reads the same file, calls it at start.
QString ProtegerArquivoDaChave();

// The stored form of `texto` for `coluna` of the row `linha` (empty stays
// empty); a value that already opens there stays as it is (decided by
// opening it, never by how it begins). Before PrepararSegredos: `texto` as it
// is. Throws ErroSegredo when this workstation has no key or another
// installation's.
QString SelarSegredo(const QString& texto, const QString& coluna, const QString& linha);
// The clear text of a stored value: a value not in the stored form (an
// older program, or the marketplace importer, wrote it) is returned as it
// is. Throws ErroSegredo when the value was sealed with a key this
// workstation does not have, or is damaged (altered, cut short, moved from
// another row or column, or of the earlier form once the installation's
// values are all in the current one).
QString AbrirSegredo(const QString& armazenado, const QString& coluna, const QString& linha);
// The same for a binary secret (a certificate file): the stored bytes and
// the clear bytes back (bytes not in the stored form as they are).
QByteArray SelarSegredoBinario(const QByteArray& bytes, const QString& coluna, const QString& linha);
QByteArray AbrirSegredoBinario(const QByteArray& armazenado, const QString& coluna, const QString& linha);

// The persistence framework seals and opens the entities' Cifrado
// properties through SelarSegredo and AbrirSegredo.
void InstalarSegredosOrm();

// Tests: forgets the key and the state (as before PrepararSegredos).
void reiniciarSegredos();

} // namespace mesalto::shell
