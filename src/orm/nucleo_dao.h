#pragma once
// The untyped work of TqvDAO<T> (dao.h): filter state, statement composition,
// reading through the query pool, writing, the change feed. Use TqvDAO<T>.
//
// Every statement that runs binds its values. Errors leave as bd::ErroBD (the
// server's type and SQLSTATE kept) or ErroOrm, with a message that starts with
// the entity and the operation ("TCliente.Find: ...") and, for ErroBD, the
// statement in comando().

#include "orm/mapeamento.h"
#include "orm/query.h"
#include "orm/sql.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mesalto::orm {

// Process-wide timing hook of Find: when set, called with
// "DAO <T>: <n> reg | monta SQL <ms> ms, banco <ms> ms, monta DTO <ms> ms".
void DefinirMedidorDAO(std::function<void(const QString&)> medidor);

class NucleoDAO {
public:
    using Receptor = std::function<void(std::unique_ptr<TqvEntidade>)>;
    // Above this many parameters a statement does not use the pool.
    static constexpr int LimiteParametrosPool = 200;
    // PostgreSQL's limit of parameters in one statement.
    static constexpr int LimiteParametrosComando = 65535;

    NucleoDAO(const TqvMetadados& m, bd::Conexao& c, bool CriaConMy, const QString& provedor);

    bool IsPg() const { return !FQuery->IsMySQL(); }
    bd::Conexao& Conn() const { return FQuery->Conn(); }
    TqvQuery& Query() { return *FQuery; }
    TqvSQLBase& Sql() { return FSQl; }
    const TqvMetadados& Metadados() const { return FSQl.Metadados(); }
    QString NomeEntidade() const { return Metadados().NomeClasse; }

    // Filters and shape.
    void AddWhere(const std::vector<TCampoValor>& aCampos, TTipoAddWhere tipo);
    void AddEmpresaID(int aValue);
    void Campos(const QStringList& aCampos);
    void CamposAgrupado(const std::vector<TCampoAgrupado>& aCampos);
    void Order(const std::vector<TCampoOrder>& aCampos);
    void AddWhereUpdateAt(const QString& aValue);
    void LimparCondicoes();
    const QString& Where() const { return FWhere; }
    const ListaParametros& Params() const { return FParams; }
    // The statement the next reading operation runs (base select, WHERE
    // spliced before the last top-level GROUP BY / ORDER BY, then FOrder).
    QString MontarSQL();

    // Reading.
    void Find(int Limit, const Receptor& receber);
    void FindOffset(int Limit, int Offset, const Receptor& receber);
    int Count();
    std::optional<CampoConsulta> FindField(const QString& aField);

    // Writing.
    void Insert(bool IgnoreAutoInc, const std::vector<TqvEntidade*>& Lista, int Empresa_Id);
    void InsertOrUpdate(TqvEntidade& aValue, int Empresa_Id);
    void InsertSemPkERetorno(const TqvEntidade& Item);
    void Update(const TqvEntidade& aValue);
    void Update(const QStringList& aCampos, const TqvEntidade& aValue);
    void Update(const std::vector<TCampoValor>& aCampos, const std::vector<TCampoValor>& aChaves);
    void Delete(const QString& aField, int aValue, int Empresa_Id);
    void Delete(const std::vector<TCampoValor>& aCampos, int Empresa_Id);
    // The program's own statement text, without parameters. Never outside input.
    void ExecuteQuery(const QString& aQuery);

    // Change feed.
    QString UltimoUpdateData(int Empresa_Id);
    QString UltimoUpdateCl(const QString& CnpjEmitente);
    struct Atualizacao {
        QDateTime DataInicio;
        int Pagina = 1;
        int Empresa_id = 0;
        int QtdPagina = 0;
        int QtdRegistros = 0;
        QDateTime MaxDate;
    };
    void FindUpdate(Atualizacao& att, const Receptor& receber);

    // Runs a statement with its own parameter list through the pool.
    void ExecutarComParametros(const QString& sql, const ListaParametros& params);
    static void AplicarParametros(Consulta& q, const ListaParametros& params);

    // Wraps errors of `f` with the entity, the operation and the statement.
    template <class F>
    auto Protegido(const char* operacao, const QString& sql, F&& f) -> decltype(f());

private:
    void GarantirSelect();
    void IncluirWhere(const QString& condicao);
    void ExigirChave(const char* operacao) const;
    void ExigirPropriedade(const QString& nome, const char* operacao) const;
    QString lerDataMaxima(const QString& coluna);
    [[noreturn]] void relancar(const char* operacao, const QString& sql) const;

    std::unique_ptr<TqvQuery> FQuery;
    TqvSQLBase FSQl;
    QString FBase; // base select of the next reading operation ("" = the full default select)
    QString FWhere;
    QString FOrder;
    ListaParametros FParams;
};

template <class F>
auto NucleoDAO::Protegido(const char* operacao, const QString& sql, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (...) {
        relancar(operacao, sql);
    }
}

} // namespace mesalto::orm
