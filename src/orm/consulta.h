#pragma once
// The query of the database layer that the persistence framework pools and
// wraps: one SQL text with ":name" parameters on one connection, all rows
// fetched at open, a cursor, fields by name, and cached updates (edit or append
// records in memory, then write them with aplicarAtualizacoes in one
// transaction). Used by one thread at a time.

#include "plataforma/bd/conexao.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

namespace mesalto::orm {

class Consulta;

// A column of the current record; valid while its query stays open.
class CampoConsulta {
public:
    CampoConsulta(const Consulta* q, int indice) : m_q(q), m_i(indice) {}
    int indice() const { return m_i; }
    QString nome() const;
    unsigned tipoOid() const;
    bool ehNulo() const;
    QVariant valor() const;
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;

private:
    const Consulta* m_q;
    int m_i;
};

class Consulta {
public:
    enum class Estado { Inativa, Navegacao, Edicao, Insercao };

    // `preparada`: kept for reuse by the pool (the same text runs again).
    explicit Consulta(bd::Conexao* conexao, const QString& sql = {}, bool preparada = false);
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    bd::Conexao* conexao() const { return m_conexao; }
    void definirConexao(bd::Conexao* c);
    bool preparada() const { return m_preparada; }

    const QString& sql() const { return m_sql; }
    // Replaces the text; the query must be closed (it is closed first).
    void definirSql(const QString& sql);

    // ":name" values; a name the text does not use is ignored at execution.
    void definirParametro(const QString& nome, const QVariant& valor);
    // Values by position: valores[i] binds ":p_i" (the framework's own names).
    void definirParametrosP(QVariantList valores);
    void limparParametros();
    const bd::Parametros& parametros() const { return m_params; }

    // Runs the text and keeps every row; the cursor is on the first one.
    void abrir();
    // Runs the text without keeping rows.
    void executar();
    void fechar();
    bool ativa() const { return m_estado != Estado::Inativa; }
    Estado estado() const { return m_estado; }
    qlonglong linhasAfetadas() const { return m_afetadas; }

    // Cursor.
    int totalRegistros() const;
    bool fim() const;
    void primeiro();
    void proximo();
    int registroAtual() const { return m_linha; }

    // Columns of the open result.
    int totalCampos() const;
    int indiceCampo(const QString& nome) const; // -1 when absent, case ignored
    const bd::ColunaResultado& coluna(int i) const;
    std::optional<CampoConsulta> campo(const QString& nome) const;

    // Values of the current record.
    bool ehNulo(int coluna) const;
    QVariant valor(int coluna) const;
    // Raw text as the server sent it ("" for NULL); for edited records the
    // QVariant's text.
    QString texto(int coluna) const;
    // The result holding the current record when that record is a row as the
    // server sent it (not edited, not inserted), else null: for readers that
    // take many cells straight from the result (row registroAtual()).
    const bd::Resultado* resultadoDoRegistro() const;

    // Controls: counted, for the callers that switch them off while reading.
    void desabilitarControles() { ++m_semControles; }
    void habilitarControles() { if (m_semControles > 0) --m_semControles; }
    bool controlesDesabilitados() const { return m_semControles > 0; }

    // Cached updates. The table and key columns written by
    // aplicarAtualizacoes (its rows' original key values select the row).
    void definirTabelaAtualizacao(const QString& tabela, const QStringList& colunasChave);
    void editar();   // current record into edit state
    void anexar();   // new empty record at the end, in insert state
    void definirValor(int coluna, const QVariant& valor);
    void definirValor(const QString& coluna, const QVariant& valor);
    void gravar();   // post: the change is kept as pending
    void cancelar(); // drops the edit in progress
    bool atualizacoesPendentes() const;
    void cancelarAtualizacoes();
    // Writes the pending changes (UPDATE by key, INSERT ... RETURNING) in one
    // transaction; an inserted record gets the row the server stored.
    void aplicarAtualizacoes();

private:
    struct Pendente {
        bool insercao = false;
        int linha = -1;
        std::vector<QVariant> chaveOriginal;
        std::vector<bool> alterados;
    };
    const std::vector<QVariant>* linhaEditada(int linha) const;
    void exigirAberta(const char* operacao) const;
    void executarInterno(bool guardar);

    bd::Conexao* m_conexao;
    QString m_sql;
    bool m_preparada;
    bd::Parametros m_params;
    QVariantList m_paramsP;
    bool m_usaParamsP = false;
    std::optional<bd::Resultado> m_res;
    Estado m_estado = Estado::Inativa;
    int m_linha = 0;
    qlonglong m_afetadas = 0;
    int m_semControles = 0;

    QString m_tabela;
    QStringList m_chaves;
    std::map<int, std::vector<QVariant>> m_editadas; // record -> values (edited or inserted)
    int m_inseridas = 0;
    std::vector<Pendente> m_pendentes;
    std::vector<QVariant> m_buffer; // values being edited
    std::vector<bool> m_bufferAlterado;
    friend class CampoConsulta;
};

// Rewrites the framework's ":p_N" markers to "$N+1" in one pass (quoted text,
// quoted names and "::" casts left alone). Linear, for statements with tens of
// thousands of parameters.
QString marcadoresParaPosicional(const QString& sql);

} // namespace mesalto::orm
