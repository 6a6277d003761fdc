/*
 * Runs the checks, the key sequence handling and the save, cancel and delete steps that a register
 * performs on its edit query. Edits stay in the query's cache until ApplyUpdates, so the history
 * row and the record can go to the database inside one transaction, with the history built first
 * from the values still in memory. The key is drawn when a row is appended, so it is known before
 * the save and may have to be returned to the sequence on cancel. Failures are caught and logged
 * in the form-level routines, which report them as false, while ColunaVerificada and
 * ProcurarDuplicado let exceptions pass to their caller.
 */
#include "cadastro/funcoes.h"

#include "plataforma/bd/erro.h"
#include "plataforma/dados/campo.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "shell/log.h"

#include <QCoreApplication>
#include <malloc.h>

namespace mesalto::cadastro {

using dados::Campo;
using dados::ConjuntoDados;
using dados::EstadoConjunto;

ConsultaCadastro::ConsultaCadastro(bd::Conexao& c, QObject* pai) : dados::Consulta(c, pai)
{
    // With cached updates, Post changes memory only and ApplyUpdates sends the row, which lets
    // Gravar and ExcluirRegistro choose the transaction it travels in.
    SetCachedUpdates(true);
    SetPadroesDoBanco(true);
}

// The dataset state alone is not enough: after a failed save Gravar puts the record back in edit,
// so an insert may then stand in Edicao. The cached row's status still says Inserida, and that
// decides between an insert and a change in the history.
bool ConsultaCadastro::RegistroNovo() const
{
    if (State() == EstadoConjunto::Insercao)
        return true;
    const dados::Marcador m = GetBookmark();
    // Without a current record there is no bookmark to look up, so the answer is false.
    if (!m)
        return false;
    for (const auto& l : const_cast<ConsultaCadastro*>(this)->linhas()) {
        if (l->id == m)
            return l->status == StatusLinha::Inserida;
    }
    return false;
}

namespace {

bool editando(const ConjuntoDados& ds)
{
    return ds.State() == EstadoConjunto::Edicao || ds.State() == EstadoConjunto::Insercao;
}

// Doubling inner quotes keeps the name one identifier: a"b becomes "a""b". Quoting also makes
// PostgreSQL compare case exactly, so the name must already have the catalog's spelling.
QString aspasIdentificador(const QString& nome)
{
    QString s = nome;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The table column a field comes from: its origin's column when the origin is
// this table, else the field name.
QString colunaDoCampo(const QString& tabela, const Campo& campo)
{
    const QString origem = campo.Origin();
    const int ponto = origem.lastIndexOf(QLatin1Char('.'));
    // For table cliente, origin public.cliente.nome splits at its last dot, the part before it
    // ends in cliente, and nome is returned. An origin of cidade.nome belongs to another table, so
    // the field name is used instead. Without a dot the index is -1 and the same fallback applies.
    if (ponto > 0 && origem.left(ponto).section(QLatin1Char('.'), -1).compare(tabela, Qt::CaseInsensitive) == 0)
        return origem.mid(ponto + 1);
    return campo.FieldName();
}

// Sequencia keeps its default of 0. Employee and time are read at this call, so the text and the
// columns written from one result agree.
DadosHistorico dadosHistorico(const DeclaracaoCadastro& d, int codigo, TipoAlteracao tipo)
{
    DadosHistorico h;
    h.Modulo = d.Modulo;
    h.Tabela = d.Tabela;
    h.Codigo = codigo;
    h.Tipo = tipo;
    h.Funcionario = FuncionarioLogado();
    h.Momento = Relogio::agora();
    h.Secretos = d.Secretos;
    return h;
}

QString mensagem(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

bool VerificaCamposObrigatorios(const ConjuntoDados* tabela, const std::vector<ControleCadastro>& controles)
{
    try {
        // A null dataset skips the state test and leaves just the control checks.
        if (tabela && !editando(*tabela))
            return false;
        for (const ControleCadastro& c : controles) {
            // Only an empty text counts as missing; one made of spaces passes, since nothing is
            // trimmed.
            if (!c.Obrigatorio || !c.Texto.isEmpty())
                continue;
            shell::ExibirMensagem(c.Titulo.isEmpty() ? QStringLiteral("Verifique Os Campos Em Negrito!")
                                                     : c.Titulo + QStringLiteral(" Não Informado"));
            if (c.Focar)
                c.Focar();
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("UFuncoesFormularioPadrao"), {},
                             QStringLiteral("VerificaCamposObrigatorios"), e, 1);
        return false;
    }
}

// The name returned is the catalog's own spelling, so asking for NOME where the column is nome
// yields "nome", which stays valid once quoted. An unknown table makes to_regclass null and gives
// no rows. Dropped and system columns are filtered out, and two columns that differ only in case
// give two rows, which is also refused.
QString ColunaVerificada(bd::Conexao& c, const QString& tabela, const QString& coluna)
{
    const bd::Resultado r = c.executar(
        QStringLiteral("select a.attname from pg_attribute a join pg_class t on t.oid = a.attrelid "
                       "where t.oid = to_regclass(:tabela) and a.attnum > 0 and not a.attisdropped "
                       "and lower(a.attname) = lower(:coluna)"),
        {{QStringLiteral("tabela"), tabela}, {QStringLiteral("coluna"), coluna}});
    if (r.linhas() != 1)
        throw bd::ErroBD(bd::TipoErroBD::Uso,
                         QStringLiteral("A coluna %1 não existe na tabela %2.").arg(coluna, tabela));
    return aspasIdentificador(r.valor(0, 0).toString());
}

// The edited row is excluded by its key. With key 7 and the text Ana, a row 3 holding ANA returns
// 3, while saving row 3 itself finds nothing. Among several matches the lowest key is returned.
int ProcurarDuplicado(bd::Conexao& c, const QString& tabela, const Campo& chave, const Campo& campo,
                      const Campo* extra)
{
    const QString t = aspasIdentificador(tabela);
    const QString k = ColunaVerificada(c, tabela, colunaDoCampo(tabela, chave));
    const QString f = ColunaVerificada(c, tabela, colunaDoCampo(tabela, campo));
    bd::Parametros p;
    QString sql = QStringLiteral("select %1 from %2 where ").arg(k, t);
    const bool texto = campo.DataType() == dados::TipoCampo::Texto || campo.DataType() == dados::TipoCampo::Memo;
    if (texto) {
        sql += QStringLiteral("upper(%1) = upper(cast(:valor as text))").arg(f);
        p.definir(QStringLiteral("valor"), campo.AsString());
    } else {
        // A null value matches no row here, because SQL equality with null is not true.
        sql += QStringLiteral("%1 = :valor").arg(f);
        p.definir(QStringLiteral("valor"), campo.Value());
    }
    // With a plain <>, a null key would make the condition null for each row and hide real
    // duplicates; "is distinct from" treats null as different from any stored key.
    sql += QStringLiteral(" and %1 is distinct from :chave").arg(k);
    p.definir(QStringLiteral("chave"), chave.Value());
    if (extra) {
        // Two null extra values count as the same group, which a plain = would not do.
        sql += QStringLiteral(" and %1 is not distinct from :extra")
                   .arg(ColunaVerificada(c, tabela, colunaDoCampo(tabela, *extra)));
        p.definir(QStringLiteral("extra"), extra->Value());
    }
    sql += QStringLiteral(" order by 1 limit 1");
    const bd::Resultado r = c.executar(sql, p);
    return r.linhas() > 0 ? r.valor(0, 0).toInt() : 0;
}

bool VerificaRegistroExistente(bd::Conexao& c, const QString& tabela, const QString& campoChave,
                               const QString& campoExtra, const ConjuntoDados& ds,
                               const std::vector<ControleCadastro>& controles)
{
    try {
        const Campo& chave = ds.FieldByName(campoChave);
        const Campo* extra = campoExtra.isEmpty() ? nullptr : &ds.FieldByName(campoExtra);
        for (const ControleCadastro& ctl : controles) {
            if (!ctl.VerificaDuplicado || ctl.Texto.isEmpty())
                continue;
            // A lookup is tested through its list's field when it has one, otherwise through the
            // bound field.
            const Campo* testado = ctl.Tipo == ControleCadastro::Classe::Lookup
                                       ? (ctl.CampoLista ? ctl.CampoLista : ctl.Campo)
                                       : ctl.Campo;
            // Memo, Combo and DataEdit controls are skipped even when marked for duplicates.
            if (ctl.Tipo != ControleCadastro::Classe::Edit && ctl.Tipo != ControleCadastro::Classe::Lookup)
                continue;
            if (!testado)
                continue;
            int outro = 0;
            // The inner handler knows which control was being tested and can focus it. The outer
            // one covers the rest, such as the lookup of the key and extra fields by name.
            try {
                outro = ProcurarDuplicado(c, tabela, chave, *testado, extra);
            } catch (const std::exception& e) {
                shell::GravarLogErro(QStringLiteral("FuncoesFormularioPadrao"), tabela,
                                     QStringLiteral("TestaCampoDuplicado"), e, 1);
                if (ctl.Focar)
                    ctl.Focar();
                return false;
            }
            if (outro > 0) {
                shell::ExibirMensagem(testado->DisplayLabel() + QLatin1Char(' ') + testado->AsString() +
                                      QStringLiteral(" já Informado no ") + chave.DisplayLabel() +
                                      QLatin1Char(' ') + QString::number(outro));
                if (ctl.Focar)
                    ctl.Focar();
                return false;
            }
        }
        return true;
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("FuncoesFormularioPadrao"), tabela,
                             QStringLiteral("VerificaRegistroExistente"), e, 1);
        return false;
    }
}

bool AtualizaSequencia(bd::Conexao& c, const QString& tabela, const QString& campo, qint64 chaveSorteada)
{
    try {
        const QString k = ColunaVerificada(c, tabela, campo);
        // pg_get_serial_sequence folds the unquoted table name to lower case but takes the column
        // name literally, hence the toLower on the column alone. It returns null when no sequence
        // belongs to the column.
        const bd::Resultado s =
            c.executar(QStringLiteral("select pg_get_serial_sequence(:tabela, :campo)"),
                       {{QStringLiteral("tabela"), tabela}, {QStringLiteral("campo"), campo.toLower()}});
        if (s.linhas() != 1 || s.ehNulo(0, 0))
            throw bd::ErroBD(bd::TipoErroBD::Uso,
                             QStringLiteral("A tabela %1 não tem chave sequencial em %2.").arg(tabela, campo));
        // One statement: the check and the reset see the same sequence state.
        const bd::Resultado r = c.executar(
            QStringLiteral("select setval(cast(:seq as regclass), m) from (select max(%1) as m from %2) x "
                           "where m is not null and pg_sequence_last_value(cast(:seq as regclass)) = :chave")
                .arg(k, aspasIdentificador(tabela)),
            {{QStringLiteral("seq"), s.valor(0, 0).toString()}, {QStringLiteral("chave"), chaveSorteada}});
        // A row comes back only when the reset happened. If this window drew 42 and the highest
        // stored key is 41, the sequence is set to 41 and the next key is 42 again. If another
        // terminal has since drawn 43, the last value no longer equals 42 and nothing changes. An
        // empty table has no maximum, so it is left alone too.
        return r.linhas() == 1;
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("FuncoesFormularioPadrao"), tabela, QStringLiteral("AtualizaSequencia"),
                             e, 1);
        return false;
    }
}

bool Gravar(ConjuntoDados* lista, const DeclaracaoCadastro& d, ConsultaCadastro& tabela, bool fechar,
            const std::function<void()>& aoFechar)
{
    try {
        // Read before the Edit, Post and ApplyUpdates below, which can change the state and row
        // status this answer depends on.
        const bool novo = tabela.RegistroNovo();
        // A record already posted to the cache but not yet written also counts as pending. With
        // nothing pending, the database work is skipped and the closing and list steps still run.
        const bool pendente = editando(tabela) || tabela.UpdatesPending();
        // The key is kept in a local because aoFechar may close the query before the list is
        // placed on it. A closed or empty query with nothing pending gives 0.
        const qint64 chave =
            tabela.Active() && (pendente || !tabela.IsEmpty()) ? tabela.FieldByName(d.Chave).AsInteger() : 0;
        if (pendente) {
            // The history must be read while the record still holds old and new values.
            if (tabela.State() == EstadoConjunto::Navegacao)
                tabela.Edit();
            const DadosHistorico h =
                dadosHistorico(d, int(chave), novo ? TipoAlteracao::Insercao : TipoAlteracao::Alteracao);
            const auto texto = TextoHistorico(tabela, h);
            bd::Transacao t(tabela.conexao());
            try {
                // No text means a change that altered no recorded field: the row is still posted,
                // without a history entry.
                if (texto)
                    GravarHistoricoAlteracao(tabela.conexao(), tabela, h);
                tabela.Post();
                tabela.ApplyUpdates();
                t.confirmar();
            } catch (...) {
                // If Post succeeded and the write failed, the dataset is already back in browse
                // with the row still cached. Reopening the edit lets the operator correct it and
                // save again, since VerificaCamposObrigatorios refuses a dataset that is not being
                // edited.
                if (tabela.State() == EstadoConjunto::Navegacao && tabela.UpdatesPending())
                    tabela.Edit();
                throw;
            }
        }
        if (fechar) {
            if (aoFechar)
                aoFechar();
            shell::ExibirMensagem(QStringLiteral("Operação realizada com sucesso!"));
        }
        if (lista && lista->Active()) {
            lista->Refresh();
            lista->Locate(d.Chave, chave);
        }
        return true;
    } catch (const std::exception& e) {
        shell::GravarLogErro(d.Modulo, d.Tabela, QStringLiteral("Gravar"), e, 1);
        return false;
    }
}

void Cancelar(const DeclaracaoCadastro& d, ConsultaCadastro& tabela)
{
    try {
        // The sequence result is ignored on purpose of the flow: the message appears whether or
        // not the key could be returned.
        if (tabela.State() == EstadoConjunto::Insercao)
            AtualizaSequencia(tabela.conexao(), d.Tabela, d.Chave, tabela.FieldByName(d.Chave).AsInteger());
        shell::ExibirMensagem(QStringLiteral("Operação Cancelada Com Sucesso!"));
    } catch (const std::exception& e) {
        shell::GravarLogErro(d.Modulo, d.Tabela, QStringLiteral("Cancelar"), e, 1);
    }
}

bool ExcluirRegistro(const DeclaracaoCadastro& d, ConsultaCadastro& tabela)
{
    try {
        const qint64 chave = tabela.FieldByName(d.Chave).AsInteger();
        bd::Transacao t(tabela.conexao());
        try {
            // The history text needs the record's values, so it is written while the row is still
            // current, before Delete removes it.
            GravarHistoricoAlteracao(tabela.conexao(), tabela, dadosHistorico(d, int(chave), TipoAlteracao::Exclusao));
            tabela.Delete();
            tabela.ApplyUpdates();
            t.confirmar();
        } catch (...) {
            // Dropping the cached delete brings the row back into the dataset, so it does not stay
            // marked for removal after a refusal.
            if (tabela.UpdatesPending())
                tabela.CancelUpdates();
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        shell::GravarLogErro(d.Modulo, d.Tabela, QStringLiteral("Excluir"), mensagem(e), 0);
        shell::ExibirMensagem(QStringLiteral("Não Foi Possível Excluir O Registro Selecionado!"));
        return false;
    }
}

void LiberaMemoria()
{
    try {
        malloc_trim(0);
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Funcoes"), {}, QStringLiteral("LiberaMemoria"), e, 1);
    }
    // Pending event handlers run inside this call, so a caller must expect its own windows and
    // data to change before it returns.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace mesalto::cadastro
