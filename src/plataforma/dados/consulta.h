#pragma once
// Consulta: a ConjuntoDados filled by a SQL query through the database layer.
//
// The SQL text is the program's own; values come in as ":nome" parameters
// (ParamByName). Extra conditions (Condicoes) are structured, bound as
// parameters and applied by wrapping the query ("select * from (<sql>) as
// _base where ..."), so a filter never edits the SQL text.
// Fields are created at Open from the result (types from the PostgreSQL type;
// Origin "tabela.coluna", InKey from the primary key, Required from NOT NULL
// without default). Display settings a screen gave a field (label, format,
// currency, visible, read-only, alignment) survive a reopen.
// Writes go to one table (TabelaAtualizacao, default: the table of the first
// column that comes from a table), by key (KeyFields, default: its primary
// key), only for columns of that table. Immediate mode writes on Post/Delete;
// CachedUpdates writes everything in ApplyUpdates inside one transaction
// (joins an outer transaction as a savepoint). An UPDATE or DELETE that finds
// no row is an error ("alterado ou excluído por outro usuário").
// Append evaluates the table's column defaults (sequences included) at once,
// so the new key is known before Post (unless SetPadroesDoBanco(false)).
// Rows keep the result as the server sent it and convert a row's cells the
// first time something reads that row.

#include "plataforma/bd/conexao.h"
#include "plataforma/dados/conjunto.h"

#include <QHash>
#include <map>
#include <memory>
#include <optional>

namespace mesalto::dados {

enum class OperadorCondicao {
    Igual, Diferente, Maior, MaiorIgual, Menor, MenorIgual,
    IgualSemCaixa, DiferenteSemCaixa, // upper(col) = upper(valor)
    Contem, NaoContem,                // col ilike '%valor%'
    Verdadeiro, Falso, Nulo, NaoNulo  // no value
};

struct CondicaoExtra {
    // A column of the query's result, by name (letters, digits, '_').
    QString campo;
    OperadorCondicao operador = OperadorCondicao::Igual;
    QVariant valor;
};

class Consulta : public ConjuntoDados {
    Q_OBJECT
public:
    explicit Consulta(bd::Conexao& conexao, QObject* pai = nullptr);

    bd::Conexao& conexao() const { return *m_conexao; }
    void SetConexao(bd::Conexao& c);

    // Closes the dataset and keeps the parameter values whose names remain.
    void SetSQL(const QString& sql);
    const QString& SQL() const { return m_sql; }
    // ":nome" parameters of the SQL, lower case, in order of first use.
    QStringList ParamNames() const { return m_nomesParam; }
    // ErroDados when the SQL has no such parameter.
    void ParamByName(const QString& nome, const QVariant& valor);
    QVariant ParamValue(const QString& nome) const;
    // Every parameter back to no value (bound as NULL).
    void LimparParametros();

    void AdicionarCondicao(const CondicaoExtra& c);
    void LimparCondicoes();
    const std::vector<CondicaoExtra>& Condicoes() const { return m_condicoes; }

    // "tabela" or "esquema.tabela"; empty: automatic.
    void SetTabelaAtualizacao(const QString& t) { m_tabelaPedida = t; }
    // "a;b"; empty: the primary key.
    void SetKeyFields(const QString& k) { m_chavesPedidas = k; }
    // Off: Append fills only the fields' DefaultValue and leaves the table's
    // own defaults to the server at the insert. On by default.
    void SetPadroesDoBanco(bool p) { m_padroesDoBanco = p; }
    bool PadroesDoBanco() const { return m_padroesDoBanco; }

    // Runs the SQL with its parameters and keeps no rows (the dataset is not
    // opened); returns the rows the statement affected. ErroDados on failure.
    qlonglong ExecSQL();

    // For readers that take many cells straight from the result. Resultado:
    // the result of the last open (columns as the server described them;
    // field i is column i), nullptr before any; valid until the next
    // Open/Refresh. LinhaDoResultado: the row of that result the current
    // record is, when it is a row as the server sent it (browsing, not
    // edited, inserted or posted since the open); -1 otherwise.
    const bd::Resultado* Resultado() const { return m_resultado ? &*m_resultado : nullptr; }
    int LinhaDoResultado() const { return Active() && m_resultado ? linhaResultadoCorrente() : -1; }

    // A statement that returns no columns (an insert, say) runs and leaves
    // the dataset open with no fields and no rows.
    void Open() override;
    // Opens on a result read elsewhere (a part of one statement that read
    // several datasets at once) as if the SQL had returned it: fields, keys
    // and writes as after Open. The SQL is not run; Refresh runs it.
    void AbrirCom(bd::Resultado r);
    // Re-runs the query keeping the current row by key (ErroDados while
    // cached updates are pending).
    void Refresh() override;

protected:
    void carregar() override;
    void lerLinha(int linhaResultado, QVector<QVariant>& valores) const override;
    void preencherPadroes(QVector<QVariant>& valores) override;
    void gravarLinha(Operacao op, Linha& linha) override;
    void gravarPendentes(std::vector<Linha*>& alteradas, std::vector<Linha>& excluidas) override;

private:
    struct ColunaTabela {
        QString nome;
        QString padrao; // SQL default expression from the catalog
        bool naoNulo = false;
        bool chave = false;
    };
    struct InfoTabela {
        QString esquema, nome;
        std::map<int, ColunaTabela> colunas; // by attnum
    };
    // The catalog facts read on a connection, shared by all its datasets.
    struct CatalogoDaSessao {
        QHash<unsigned, std::shared_ptr<const InfoTabela>> tabelas;
    };
    // The table's facts; read again when they lack the column `attnum` (a
    // column added since they were read).
    const InfoTabela& infoTabela(unsigned oid, int attnum = 0);
    void executarLinha(Operacao op, Linha& linha);
    QString nomeQualificado() const;
    ErroDados traduzir(const std::exception& e) const;

    bd::Conexao* m_conexao;
    QString m_sql;
    QStringList m_nomesParam;
    QString m_sqlPosicional; // the text with $n, for runs without conditions
    QHash<QString, int> m_indiceParam;
    std::vector<QVariant> m_valoresParam; // by position in m_nomesParam
    bool m_padroesDoBanco = true;
    std::optional<bd::Resultado> m_resultado;
    std::optional<bd::Resultado> m_resultadoDado; // for AbrirCom
    std::vector<CondicaoExtra> m_condicoes;
    QString m_tabelaPedida, m_chavesPedidas;
    std::map<unsigned, std::shared_ptr<const InfoTabela>> m_infos;
    unsigned m_tabelaOid = 0;
    // per field: column name in the update table, empty when not from it
    std::vector<QString> m_colunaDoCampo;
    std::vector<QString> m_padraoDoCampo;
};

} // namespace mesalto::dados
