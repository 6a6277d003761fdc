#pragma once
// ConjuntoDados: the dataset every screen binds to. Used directly it is the
// in-memory dataset (define fields, Open, append rows); Consulta adds SQL.
//
// Cursor: RecNo is 1-based among the rows that pass the filters, in the sort
// order (0 when empty). Eof/Bof follow the Delphi rules (Next on the last row
// sets Eof; First sets Bof). Moving, sorting or filtering while editing posts
// the edit first.
// Filters: a stack of predicates, each with an owner name (a screen filter, a
// grid's column filters, a search box); a row is visible when every predicate
// accepts it. Filter expressions are read by the client (never SQL).
// Sort: IndexFieldNames "a ASC, b DESC" (also ";" separated), type-aware,
// text in pt_BR order without regard to case; equal keys keep load order.
// Bookmarks identify a row for its whole life, across sorts and filters.
// Cached updates: with CachedUpdates on, Post/Delete only mark rows; the
// subclass writes them in ApplyUpdates.
// Signals are held back while DisableControls is nested; EnableControls at
// depth 0 emits dadosMudaram once.

#include "plataforma/dados/campo.h"
#include "plataforma/dados/erro_dados.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace mesalto::dados {

enum class EstadoConjunto { Inativo, Navegacao, Edicao, Insercao };

enum OpcaoLocalizar { LocSemCaixa = 1, LocChaveParcial = 2 };

// Identifies a row; 0 means none.
using Marcador = qint64;

class ConjuntoDados;

// Read view of one stored row, given to filter predicates.
class Registro {
public:
    Registro(const ConjuntoDados& ds, const QVector<QVariant>& valores) : m_ds(ds), m_v(valores) {}
    const QVariant& valor(int campo) const { return m_v[campo]; }
    // ErroDados naming the field when there is no such field.
    const QVariant& valor(const QString& campo) const;
    const ConjuntoDados& conjunto() const { return m_ds; }

private:
    const ConjuntoDados& m_ds;
    const QVector<QVariant>& m_v;
};

using Predicado = std::function<bool(const Registro&)>;

class ConjuntoDados : public QObject {
    Q_OBJECT
public:
    explicit ConjuntoDados(QObject* pai = nullptr);
    ~ConjuntoDados() override;

    // ---- fields
    // Only while inactive; ErroDados for a repeated name.
    Campo& AdicionarCampo(const QString& nome, TipoCampo tipo, int tamanho = 0);
    void LimparCampos();
    int FieldCount() const { return int(m_campos.size()); }
    Campo& Field(int i) const { return *m_campos.at(i); }
    // Case-insensitive; nullptr when absent.
    Campo* FindField(const QString& nome) const;
    // Case-insensitive; ErroDados "Campo 'x' não encontrado" when absent.
    Campo& FieldByName(const QString& nome) const;
    QStringList FieldNames() const;

    // ---- life
    virtual void Open();
    void Close();
    bool Active() const { return m_estado != EstadoConjunto::Inativo; }
    EstadoConjunto State() const { return m_estado; }
    // Re-reads the data (Consulta) or re-applies filters and sort (memory),
    // keeping the current row by key fields, else by bookmark, else by RecNo.
    virtual void Refresh();
    // Removes every row (in memory; no writes).
    void EmptyDataSet();
    // Appends and posts one row with values in field order (bulk loading).
    void AppendRecord(const QVariantList& valores);

    // ---- cursor
    int RecordCount() const { return int(m_visao.size()); }
    bool IsEmpty() const { return m_visao.empty(); }
    int RecNo() const { return m_visao.empty() ? 0 : m_pos + 1; }
    void SetRecNo(int n);
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves up to n rows (negative: back); returns how many it moved.
    int MoveBy(int n);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    // Value of row `linha` (0-based, visible rows) without moving the cursor.
    QVariant ValorNaLinha(int linha, int campo) const;
    Marcador MarcadorNaLinha(int linha) const;

    // ---- bookmarks
    Marcador GetBookmark() const;
    // True when the row still exists and passes the filters.
    bool BookmarkValid(Marcador m) const;
    bool GotoBookmark(Marcador m);

    // ---- search. Fields "a;b" (or "a,b"), one value per field.
    bool Locate(const QString& campos, const QVariant& valores, int opcoes = 0);
    // Value(s) of `resultado` ("x" or "x;y" -> QVariantList) of the first row
    // matching exactly; NULL when none. Does not move.
    QVariant Lookup(const QString& campos, const QVariant& valores, const QString& resultado) const;

    // ---- controls
    void DisableControls() { ++m_desligados; }
    void EnableControls();
    bool ControlsDisabled() const { return m_desligados > 0; }

    // ---- editing
    void Edit();
    // New record at the end; defaults are evaluated now, then novoRegistro.
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Post when editing; nothing otherwise.
    void CheckBrowseMode();
    bool Modified() const { return m_modificado; }
    bool CachedUpdates() const { return m_cache; }
    void SetCachedUpdates(bool c);
    bool UpdatesPending() const;
    // Writes the pending rows (Consulta: in one transaction). In memory it
    // just accepts them. On failure nothing changes and ErroDados is thrown.
    virtual void ApplyUpdates();
    // Drops pending changes: rows return to their values when loaded.
    void CancelUpdates();

    // ---- filters
    void DefinirFiltro(const QString& dono, Predicado p);
    // Reads a filter expression: campo = 'x', qtd > 0, and/or/not, ( ),
    // like '%x%', <>, <=, >=, is [not] null. ErroDados naming the expression
    // when it cannot be read; the previous filter of `dono` stays then.
    void DefinirFiltroExpressao(const QString& dono, const QString& expressao,
                                bool semCaixa = true);
    void RemoverFiltro(const QString& dono);
    bool TemFiltro(const QString& dono) const;
    QStringList DonosDosFiltros() const;
    // Re-evaluates every predicate (they may read outside state).
    void Refiltrar();
    // Calls `f` for each row (sort order) that passes every filter except
    // those of `donoIgnorado`: the values a column filter may still offer.
    void PercorrerExceto(const QString& donoIgnorado,
                         const std::function<void(const Registro&)>& f) const;

    // ---- sort
    // ErroDados naming the field for an unknown one; the old order stays.
    void SetIndexFieldNames(const QString& texto);
    const QString& IndexFieldNames() const { return m_ordemTexto; }

signals:
    // State changed (inactive, browse, edit, insert).
    void estadoMudou(mesalto::dados::EstadoConjunto estado);
    // Rows, order or filters changed: views re-read everything.
    void dadosMudaram();
    // Values of visible row `linha` (0-based) changed; rows and order did not.
    void linhaMudou(int linha);
    // The current row changed.
    void cursorMoveu();
    // A field was set while editing.
    void campoMudou(mesalto::dados::Campo* campo);
    // After Append filled the defaults: handlers may set more values.
    void novoRegistro();

protected:
    enum class StatusLinha { Inalterada, Inserida, Modificada };
    struct Linha {
        Marcador id = 0;
        QVector<QVariant> valores;
        QVector<QVariant> originais;
        // Inserted rows: the fields given a value while inserting, NULL
        // included. An insert writes these and every non-NULL one; the rest
        // are left to the table's defaults.
        QVector<bool> atribuidos;
        StatusLinha status = StatusLinha::Inalterada;
        // Row of the subclass's result this row still equals (-1: none).
        // While `valores` is empty the values are read from it on first use.
        int linhaResultado = -1;
    };
    enum class Operacao { Inserir, Alterar, Excluir };

    // Subclass hooks.
    // Open: defines the fields (when it owns them) and fills rows via adicionarLinhaCarregada.
    virtual void carregar() {}
    // Defaults of a new record, in field order; base: each field's DefaultValue.
    virtual void preencherPadroes(QVector<QVariant>& valores);
    // Writes one row now (immediate updates). May update `linha.valores`
    // from the database (values the server computed). Throws on failure.
    virtual void gravarLinha(Operacao op, Linha& linha) {}
    // Writes all pending rows as one piece of work; throws on failure.
    virtual void gravarPendentes(std::vector<Linha*>& alteradas, std::vector<Linha>& excluidas) {}

    void adicionarLinhaCarregada(QVector<QVariant> valores);
    // A loaded row whose values lerLinha gives when they are first needed.
    void adicionarLinhaAdiada(int linhaResultado);
    // Values (field order) of result row `linhaResultado`, for rows added
    // with adicionarLinhaAdiada.
    virtual void lerLinha(int linhaResultado, QVector<QVariant>& valores) const {}
    // The result row the current record still equals: browsing, the row
    // neither edited nor inserted since it was loaded; -1 otherwise.
    int linhaResultadoCorrente() const;
    Campo& novoCampo(const QString& nome, TipoCampo tipo, int tamanho);
    std::vector<std::unique_ptr<Linha>>& linhas() { return m_linhas; }
    // Marks every row as loaded (after a successful write of pending rows).
    void confirmarPendentes();
    void reconstruir(Marcador manter, bool avisar = true);
    void acrescentarNaVisao(Linha& l);
    void avisarDados();
    void avisarCursor();
    void definirEstado(EstadoConjunto e);
    QVariantList valoresChaveCorrente() const;
    // Open accepts a load that defined no fields (a statement without columns).
    bool m_abreSemCampos = false;

private:
    friend class Campo;
    // The row with its values read (rows added with adicionarLinhaAdiada).
    Linha& pronta(const Linha& l) const;
    const QVariant& valorCorrente(int campo) const;
    void definirValorCorrente(Campo& c, const QVariant& v);
    QVariant valorOriginalCorrente(int campo) const;
    bool aceita(const Linha& l, const QString& ignorado = {}) const;
    bool menor(const Linha* a, const Linha* b) const;
    std::vector<std::pair<int, bool>> lerOrdem(const QString& texto) const;
    bool linhaCombina(const Linha& l, const std::vector<int>& campos, const QVariantList& valores,
                      int opcoes) const;
    std::vector<int> indicesCampos(const QString& campos) const;
    void exigirAtivo() const;

    std::vector<std::unique_ptr<Campo>> m_campos;
    std::vector<std::unique_ptr<Linha>> m_linhas;
    std::vector<Linha> m_excluidas;
    std::vector<Linha*> m_visao;
    // Bookmark -> view index, rebuilt on demand after the view moved.
    const std::unordered_map<Marcador, int>& posicoes() const;
    mutable std::unordered_map<Marcador, int> m_posicaoDe;
    mutable bool m_posicoesValidas = true;
    std::vector<std::pair<QString, Predicado>> m_filtros;
    std::vector<std::pair<int, bool>> m_ordem;
    QString m_ordemTexto;
    Marcador m_proximoId = 1;
    int m_pos = -1;
    bool m_eof = true, m_bof = true;
    EstadoConjunto m_estado = EstadoConjunto::Inativo;
    QVector<QVariant> m_buffer;
    QVector<bool> m_atribuidos;
    bool m_modificado = false;
    bool m_cache = false;
    int m_desligados = 0;
    bool m_avisoPendente = false;
};

} // namespace mesalto::dados
