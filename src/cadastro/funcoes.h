#pragma once
// Record routines shared by every register: mandatory and duplicate checks,
// the key sequence after a cancelled insert, and the generic save, cancel and
// delete that write the change history in the same transaction as the row.

#include "cadastro/historico.h"
#include "plataforma/dados/consulta.h"

#include <QSet>
#include <QString>
#include <functional>
#include <vector>

namespace mesalto::cadastro {

// Edit query of a register: cached updates, column defaults (the key from
// its sequence) drawn when a row is appended. It also knows whether the
// current record is still a new one (an insert whose save failed).
class ConsultaCadastro : public dados::Consulta {
    Q_OBJECT
public:
    explicit ConsultaCadastro(bd::Conexao& c, QObject* pai = nullptr);
    // Inserting, or on an inserted row not yet written.
    bool RegistroNovo() const;
};

// What a register declares: module name M, table T, key field K, and the
// fields whose values never reach the history.
struct DeclaracaoCadastro {
    QString Modulo, Tabela, Chave;
    QSet<QString> Secretos; // lower case field names
};

// What the checks read of a data-aware control on an edit form.
struct ControleCadastro {
    enum class Classe { Edit, Memo, Combo, Lookup, DataEdit };
    Classe Tipo = Classe::Edit;
    dados::Campo* Campo = nullptr;        // bound field (nullptr: unbound)
    QString Texto;                         // text shown (lookup: list text)
    bool Obrigatorio = false;              // _01Obrigatorio
    QString Titulo;                        // caption of _02Titulo; empty: none
    bool VerificaDuplicado = false;        // _04VerificaDuplicado
    // Lookup: the list row's key field and its value.
    dados::Campo* CampoLista = nullptr;
    std::function<void()> Focar;
};

// False at once (silently) when `tabela` is given and is neither editing nor
// inserting. Otherwise the first mandatory control without text gets
// "<título> Não Informado" (or "Verifique Os Campos Em Negrito!") and focus.
bool VerificaCamposObrigatorios(const dados::ConjuntoDados* tabela, const std::vector<ControleCadastro>& controles);

// Looks for another row of `tabela` with the value of each control marked for
// duplicates (text without regard to case; the same `campoExtra` value when
// one is given). Values are bound; column names come from the fields' origin
// and are checked against the table. On a duplicate: "<rótulo> <valor> já
// Informado no <rótulo da chave> <chave>", focus, false. A database error
// counts as a duplicate and is logged.
bool VerificaRegistroExistente(bd::Conexao& c, const QString& tabela, const QString& campoChave,
                               const QString& campoExtra, const dados::ConjuntoDados& ds,
                               const std::vector<ControleCadastro>& controles);

// The key of another row holding `campo`'s value; 0 when none. Throws on a
// database error or an unknown column.
int ProcurarDuplicado(bd::Conexao& c, const QString& tabela, const dados::Campo& chave,
                      const dados::Campo& campo, const dados::Campo* extra);

// `nome` quoted as an SQL identifier after checking that `tabela` has that
// column (or, with an empty column, that the table exists). ErroBD(Uso) with a
// Portuguese message otherwise.
QString ColunaVerificada(bd::Conexao& c, const QString& tabela, const QString& coluna);

// Sets the key sequence of `tabela`.`campo` back to the highest key in use,
// only while the sequence still stands at `chaveSorteada` (the key this
// window drew): a key another terminal drew meanwhile is never handed out
// again. Returns true when it was set back. A table without a serial key
// gives a Portuguese error (logged and shown).
bool AtualizaSequencia(bd::Conexao& c, const QString& tabela, const QString& campo, qint64 chaveSorteada);

// The generic save: history and row written in one transaction (a refused
// row leaves no history). With `fechar`, `aoFechar` runs and "Operação
// realizada com sucesso!" is shown. `lista` (may be null) is refreshed and
// placed on the saved key. On failure the error is logged and shown, the
// record stays in edit and false is returned.
bool Gravar(dados::ConjuntoDados* lista, const DeclaracaoCadastro& d, ConsultaCadastro& tabela, bool fechar,
            const std::function<void()>& aoFechar = {});

// The generic cancel: a cancelled insert sets the sequence back (see
// AtualizaSequencia); "Operação Cancelada Com Sucesso!". The pending row is
// left for the caller's close to discard.
void Cancelar(const DeclaracaoCadastro& d, ConsultaCadastro& tabela);

// Deletes the current row of `tabela` with its history in one transaction.
// The sequence stays where it is. False (logged, "Não Foi Possível Excluir O
// Registro Selecionado!") when the delete was refused; the row stays.
bool ExcluirRegistro(const DeclaracaoCadastro& d, ConsultaCadastro& tabela);

// Trims the process's free memory and processes pending events.
void LiberaMemoria();

} // namespace mesalto::cadastro
