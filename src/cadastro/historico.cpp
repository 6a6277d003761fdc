/*
 * Builds the readable text of a record's insert, change or deletion, stores it in
 * historicoregistro and supplies the query and date bounds to read it back. The text comes
 * straight from the dataset's current record, comparing old and new values for a change, so it
 * must be made before the edit is applied. The same text decides whether a change deserves a row
 * at all. The employee comes from a reader installed elsewhere in the program, and its absence is
 * allowed.
 */
#include "cadastro/historico.h"

#include "plataforma/dados/campo.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/gancho.h"
#include "plataforma/nucleo/relogio.h"


namespace mesalto::cadastro {

namespace {
// The program installs it at start (the login's employee).
TGancho<FuncionarioCadastro()> g_leitorFuncionario{"cadastro::FuncionarioLogado"};
TGancho<FuncionarioCadastro()>& leitorFuncionario() { return g_leitorFuncionario; }

const QString Tracos = QStringLiteral("-----------------------------");
} // namespace

QString NomeTipoAlteracao(TipoAlteracao t)
{
    switch (t) {
    case TipoAlteracao::Insercao:
        return QStringLiteral("Inserção");
    case TipoAlteracao::Alteracao:
        return QStringLiteral("Alteração");
    case TipoAlteracao::Exclusao:
        return QStringLiteral("Exclusão");
    }
    // Reached only by a value outside the enumeration, which gives an empty name.
    return {};
}

FuncionarioCadastro FuncionarioLogado()
{
    // The first pair of parentheses fetches the hook and the second calls it, so the reader is
    // asked again on each call and a change of login is seen.
    return leitorFuncionario() ? leitorFuncionario()() : FuncionarioCadastro{};
}

void DefinirFuncionarioLogado(std::function<FuncionarioCadastro()> leitor)
{
    leitorFuncionario() = std::move(leitor);
}

std::optional<QString> TextoHistorico(const dados::ConjuntoDados& ds, const DadosHistorico& d)
{
    QStringList l;
    l << QStringLiteral("Nome Funcionario.......: ") + d.Funcionario.Nome
      << QStringLiteral("Data / Hora Alteração..: ") + DateTimeToStr(d.Momento)
      << QStringLiteral("Modulo.................: ") + d.Modulo
      << QStringLiteral("Tabela Banco...........: ") + d.Tabela
      << QStringLiteral("Codigo.................: ") + QString::number(d.Codigo)
      << QStringLiteral("sequência..............: ") + QString::number(d.Sequencia) << QString();

    // Secret names must be stored in lower case, because the field name is lowered before the
    // search. The mask replaces the value in inserts and deletions as well as in changes. An
    // invalid value becomes an empty text.
    auto texto = [&](const dados::Campo& c, const QVariant& v) {
        if (d.Secretos.contains(c.FieldName().toLower()))
            return QStringLiteral("(alterado)");
        return v.isValid() ? c.textoSimples(v) : QString();
    };
    bool alterou = false;
    if (d.Tipo == TipoAlteracao::Alteracao) {
        l << QStringLiteral("---------- Informações Alteradas ----------") << QString();
    } else {
        l << (d.Tipo == TipoAlteracao::Insercao ? QStringLiteral("********** Registro Inserido **********")
                                                : QStringLiteral("********** REGISTRO EXCLUÍDO **********"));
    }
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const dados::Campo& c = ds.Field(i);
        // Binary fields are left out before the comparison, so a change to those alone counts as
        // no change.
        if (c.DataType() == dados::TipoCampo::Bytes)
            continue;
        if (d.Tipo == TipoAlteracao::Alteracao) {
            const QVariant antes = c.OldValue();
            const QVariant depois = c.Value();
            // Validity is compared first, so going from no value to an empty string is a change,
            // while two missing values are not. The test runs on the real values before masking,
            // so an altered secret field is listed with "(alterado)" on both lines.
            if (antes.isValid() == depois.isValid() && (!antes.isValid() || antes == depois))
                continue;
            alterou = true;
            l << QStringLiteral("Campo......: ") + c.DisplayLabel()
              << QStringLiteral("-Anterior..: ") + texto(c, antes)
              << QStringLiteral("-Novo......: ") + texto(c, depois) << Tracos;
        } else {
            l << QStringLiteral("Campo..: ") + c.DisplayLabel() << QStringLiteral(".......: ") + texto(c, c.Value())
              << Tracos;
        }
    }
    // Inserts and deletions get a text even when no field was listed; a change without differences
    // gets none, although the header lines were already built.
    if (d.Tipo == TipoAlteracao::Alteracao && !alterou)
        return std::nullopt;
    QString s;
    for (const QString& linha : l)
        s += linha + QStringLiteral("\r\n");
    return s;
}

// The insert runs on the connection it is given and starts no transaction, so the caller must open
// one for the history to share the fate of the record. An employee code of 0 is bound as an empty
// value rather than as employee 0.
bool GravarHistoricoAlteracao(bd::Conexao& c, const dados::ConjuntoDados& ds, const DadosHistorico& d)
{
    const auto texto = TextoHistorico(ds, d);
    if (!texto)
        return false;
    c.executar(QStringLiteral(
                   "insert into historicoregistro (codfuncionario, datahora, modulo, tabelabanco, codregistro, "
                   "sequenciaregistro, informacoes, tipoalteracao) values (:codfuncionario, :datahora, :modulo, "
                   ":tabelabanco, :codregistro, :sequenciaregistro, :informacoes, :tipoalteracao)"),
               {{QStringLiteral("codfuncionario"), d.Funcionario.Codigo > 0 ? QVariant(d.Funcionario.Codigo) : QVariant()},
                {QStringLiteral("datahora"), d.Momento},
                {QStringLiteral("modulo"), d.Modulo},
                {QStringLiteral("tabelabanco"), d.Tabela},
                {QStringLiteral("codregistro"), d.Codigo},
                {QStringLiteral("sequenciaregistro"), d.Sequencia},
                {QStringLiteral("informacoes"), *texto},
                {QStringLiteral("tipoalteracao"), NomeTipoAlteracao(d.Tipo)}});
    return true;
}

QString SqlHistorico(const QString& tabela, const QString& chave, const QString& colunaDescricao)
{
    return QStringLiteral(
               "select hr.codhistoricoregistro, hr.codfuncionario, "
               "cast(to_char(hr.datahora, 'DD/MM/YYYY HH24:MI:SS') as varchar(20)) as datahora, "
               "coalesce(f.nome, '') as fhnome, hr.modulo, hr.tabelabanco, hr.codregistro, hr.sequenciaregistro, "
               "hr.informacoes, "
               "case when t.%2 is null then cast('Excluído' as varchar) else cast(t.%3 as varchar) end as descricao, "
               "hr.tipoalteracao "
               "from historicoregistro hr "
               "left join funcionario f on f.codfuncionario = hr.codfuncionario "
               "left join %1 t on t.%2 = hr.codregistro "
               "where hr.datahora >= :d1 and hr.datahora < :d2 and hr.modulo = :modulo "
               "and (:tipofuncionario = 'Todos' or hr.codfuncionario = :codfuncionario) "
               "and (:tiporegistro = 'Todos' or hr.codregistro = :codigo) "
               "order by hr.datahora, hr.codhistoricoregistro")
        .arg(tabela, chave, colunaDescricao);
}

PeriodoHistorico PeriodoDoHistorico(const QDate& inicio, const QDate& fim)
{
    // With both dates on the 10th, the bounds are the 10th and the 11th at 00:00, which covers the
    // whole day under the query's "less than" test.
    return {QDateTime(inicio, QTime(0, 0)), QDateTime(fim.addDays(1), QTime(0, 0))};
}

PeriodoHistorico MesDoHistorico(const QDate& dia)
{
    const QDate primeiro(dia.year(), dia.month(), 1);
    // Stepping to the next month's first day and back one handles months of any length: a day in
    // April gives the 1st and the 30th, both at 00:00.
    return {QDateTime(primeiro, QTime(0, 0)), QDateTime(primeiro.addMonths(1).addDays(-1), QTime(0, 0))};
}

} // namespace mesalto::cadastro
