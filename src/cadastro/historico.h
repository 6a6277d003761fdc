#pragma once
// Change history of the registers: the text written to historicoregistro for
// an insert, change or delete, and the history windows' query and period.

#include "plataforma/bd/conexao.h"
#include "plataforma/dados/conjunto.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace mesalto::cadastro {

enum class TipoAlteracao { Insercao = 0, Alteracao = 1, Exclusao = 2 };

// "Inserção", "Alteração", "Exclusão".
QString NomeTipoAlteracao(TipoAlteracao t);

// The logged employee the history and layouts belong to.
struct FuncionarioCadastro {
    int Codigo = 0;
    QString Nome;
};
// The installed reader (the program reads its logged employee; tests pin one).
// Without one: code 0, no name.
FuncionarioCadastro FuncionarioLogado();
void DefinirFuncionarioLogado(std::function<FuncionarioCadastro()> leitor);

struct DadosHistorico {
    QString Modulo, Tabela;
    int Codigo = 0;
    int Sequencia = 0;
    TipoAlteracao Tipo = TipoAlteracao::Insercao;
    FuncionarioCadastro Funcionario;
    QDateTime Momento;
    // Fields whose values are never written (credentials): "(alterado)".
    QSet<QString> Secretos;
};

// The text for the current record of `ds` (lines ending in CR LF). For a
// change, nullopt when no field differs from its value as loaded. Values go
// through the pt_BR formatter; binary fields are skipped, memos kept.
std::optional<QString> TextoHistorico(const dados::ConjuntoDados& ds, const DadosHistorico& d);

// Inserts the history row for `ds`'s current record on `c` (inside the
// caller's transaction). Returns false when a change altered nothing (no
// row). Database errors pass to the caller.
bool GravarHistoricoAlteracao(bd::Conexao& c, const dados::ConjuntoDados& ds, const DadosHistorico& d);

// SQL of a module's history window: parameters :d1, :d2 (timestamps,
// datahora >= d1 and < d2), :modulo, :tipofuncionario ("Logado"/"Todos"),
// :codfuncionario, :tiporegistro ("Selecionado"/"Todos"), :codigo. Names
// come from the register's declaration.
QString SqlHistorico(const QString& tabela, const QString& chave, const QString& colunaDescricao);

// The period as typed bounds: from 00:00:00 of `inicio` to the start of the
// day after `fim` (exclusive), so midnight changes of both days count.
struct PeriodoHistorico {
    QDateTime D1, D2;
};
PeriodoHistorico PeriodoDoHistorico(const QDate& inicio, const QDate& fim);

// First and last day of the month of `dia`.
PeriodoHistorico MesDoHistorico(const QDate& dia);

} // namespace mesalto::cadastro
