#pragma once
// TqvDAO<T>: the one way the system reads and writes the table of entity T.
// Create it on a connection, shape and filter, read, take the results:
//
//   auto dao = TqvDAO<TCliente>::New(conn);
//   auto c = dao->AddWhere("codcliente", 7).Find().First();   // never null
//
// Filters (AddWhere*, Order) accumulate until the next Find / FindOffset /
// FindPage / FindField, which consume them; Count keeps them, so a page and
// its count use the same filter and parameters. Every value is bound as a
// parameter; statements come from TqvSQL<T>. Reading and writing draw their
// queries from the per-thread pool (statements with more than 200 parameters
// run unpooled). Multi-row writes (Insert of a list) run in one transaction;
// the bulk insert is bound in batches under PostgreSQL's parameter limit.
//
// One object per thread; entities reached through Itens belong to the object.
// Errors: bd::ErroBD (server type kept) or ErroOrm, messages starting with
// "<Entity>.<Operation>: ", the statement in ErroBD::comando().

#include "orm/compactacao.h"
#include "orm/funcoes_sql.h"
#include "orm/nucleo_dao.h"
#include "orm/pagina.h"

#include <QMap>
#include <QStringList>
#include <memory>
#include <optional>

namespace mesalto::orm {

template <class T>
class iqvDAO {
public:
    virtual ~iqvDAO() = default;

    virtual bool IsPg() const = 0;
    virtual bd::Conexao& Conn() const = 0;
    // A copy of the first entity read, or a default entity; never null.
    virtual std::unique_ptr<T> First() = 0;
    virtual QString FirstGzip() = 0;
    virtual QString FirstJson() = 0;
    virtual const ListaEntidades<T>& Itens() const = 0;
    virtual ListaEntidades<T> ItensCopia() const = 0;
    virtual QString ItensGzip() = 0;
    virtual QString ItensJson() = 0;
    virtual iqvDAO& AddEmpresaID(int aValue) = 0;
    virtual iqvDAO& AddWhere(const TCampoValor& aCampo) = 0;
    virtual iqvDAO& AddWhere(const std::vector<TCampoValor>& aCampos) = 0;
    virtual iqvDAO& AddWhere(const QString& aCampo, const QString& aValue, TCVWhere aTipoWhere = TCVWhere::twIgual) = 0;
    virtual iqvDAO& AddWhere(const QString& aCampo, const char* aValue, TCVWhere aTipoWhere = TCVWhere::twIgual) = 0;
    virtual iqvDAO& AddWhere(const QString& aCampo, int aValue, TCVWhere aTipoWhere = TCVWhere::twIgual) = 0;
    virtual iqvDAO& AddWhere(const QString& aCampo, double aValue, TCVWhere aTipoWhere = TCVWhere::twIgual) = 0;
    virtual iqvDAO& AddWhere(const QString& aCampo, const QDate& aValue, TCVWhere aTipoWhere = TCVWhere::twIgual) = 0;
    virtual iqvDAO& AddWhere(const QString& aCampo, const QDateTime& aValue,
                             TCVWhere aTipoWhere = TCVWhere::twIgual) = 0;
    virtual iqvDAO& AddWhere(const QString& aCampo, bool aValue, TCVWhere aTipoWhere = TCVWhere::twIgual) = 0;
    virtual iqvDAO& AddWhereIn(const QString& aCampo, const QStringList& aValues) = 0;
    virtual iqvDAO& AddWhereIn(const QString& aCampo, const QList<int>& aValues) = 0;
    virtual iqvDAO& AddWhereNotIn(const QString& aCampo, const QStringList& aValues) = 0;
    virtual iqvDAO& AddWhereNotIn(const QString& aCampo, const QList<int>& aValues) = 0;
    // The terms joined by " or " as one condition: (a) and ((b or c)).
    virtual iqvDAO& AddWhereOr(const std::vector<TCampoValor>& aCampos) = 0;
    virtual iqvDAO& AddWhereIsNull(const QString& aCampo) = 0;
    virtual iqvDAO& AddWhereIsNotNull(const QString& aCampo) = 0;
    // Limit above 0 caps the rows.
    virtual iqvDAO& Find(int Limit = 0) = 0;
    virtual iqvDAO& FindOffset(int Limit, int Offset) = 0;
    // Limit below 1 becomes 1, Offset below 0 becomes 0 (Offset counts rows).
    virtual std::unique_ptr<TPageResult<T>> FindPage(int Limit, int Offset) = 0;
    virtual int Count() = 0;
    // Stores the entity whether or not its row exists (a key 0 takes the next
    // value of the column's serial sequence) and reloads it from the row.
    virtual void InsertOrUpdate(T& aValue, int Empresa_Id = 0) = 0;
    // Adds updated_at > aValue unless aValue is "todos" or blank.
    virtual iqvDAO& AddWhereUpdateAt(const QString& aValue) = 0;
    virtual QString UltimoUpdate(int Empresa_Id = 0) = 0;
    virtual QString UltimoUpdateData(int Empresa_Id = 0) = 0;
    virtual QString UltimoUpdateCl(const QString& CnpjEmitente) = 0;
    virtual iqvDAO& Insert(bool IgnoreAutoInc, ListaEntidades<T>& Lista, int Empresa_Id = 0) = 0;
    virtual iqvDAO& InsertSemPkERetorno(const T& Item) = 0;
    virtual iqvDAO& Campos(const QStringList& aCampos) = 0;
    virtual iqvDAO& CamposAgrupado(const std::vector<TCampoAgrupado>& aCampos) = 0;
    virtual iqvDAO& Delete(const QString& aField, int aValue, int Empresa_Id = 0) = 0;
    virtual iqvDAO& Delete(const std::vector<TCampoValor>& aCampos, int Empresa_Id = 0) = 0;
    virtual iqvDAO& FindUpdate(TAtualizacaoApp<T>& att) = 0;
    virtual iqvDAO& Update(const T& aValue) = 0;
    virtual iqvDAO& Update(const QStringList& aCampos, const T& aValue) = 0;
    virtual iqvDAO& Update(const std::vector<TCampoValor>& aCampos, const std::vector<TCampoValor>& aChaves) = 0;
    virtual iqvDAO& Order(const std::vector<TCampoOrder>& aCampos) = 0;
    virtual iqvDAO& Order(const TCampoOrder& aCampo) = 0;
    virtual iqvDAO& Order(const QString& aCampo) = 0;
    // The column of the open result; valid until the next operation.
    virtual std::optional<CampoConsulta> FindField(const QString& aField) = 0;
    // The program's own statement text (never outside input), no parameters.
    virtual void ExecuteQuery(const QString& aQuery) = 0;
    // Spreadsheet rows into new entities (map: entity column or alias -> heading).
    virtual ListaEntidades<T> LoadFromExcel(const QString& aFileName, const QMap<QString, QString>& aMapFields) = 0;
};

template <class T>
class TqvDAO final : public iqvDAO<T> {
public:
    TqvDAO(bd::Conexao& aConnection, bool CriaConMy = true, const QString& provedor = QStringLiteral("PostgreSQL"))
        : N(T::qv_metadados(), aConnection, CriaConMy, provedor) {}
    static std::shared_ptr<iqvDAO<T>> New(bd::Conexao& aConnection, bool CriaConMy = true) {
        return std::make_shared<TqvDAO>(aConnection, CriaConMy);
    }

    bool IsPg() const override { return N.IsPg(); }
    bd::Conexao& Conn() const override { return N.Conn(); }
    NucleoDAO& Nucleo() { return N; }

    std::unique_ptr<T> First() override {
        auto r = std::make_unique<T>();
        if (!FList.empty())
            mapeamento::CopyObject(*FList.front(), *r);
        return r;
    }
    QString FirstJson() override { return First()->ToJSON(); }
    QString FirstGzip() override { return CompactarTexto(FirstJson()); }
    const ListaEntidades<T>& Itens() const override { return FList; }
    ListaEntidades<T> ItensCopia() const override {
        ListaEntidades<T> r;
        r.reserve(FList.size());
        for (const auto& e : FList) {
            auto c = std::make_unique<T>();
            mapeamento::CopyObject(*e, *c);
            r.push_back(std::move(c));
        }
        return r;
    }
    QString ItensJson() override {
        QString s = QStringLiteral("[");
        for (size_t i = 0; i < FList.size(); ++i)
            s += (i ? QStringLiteral(",") : QString()) + FList[i]->ToJSON();
        return s + QLatin1Char(']');
    }
    QString ItensGzip() override { return CompactarTexto(ItensJson()); }

    iqvDAO<T>& AddEmpresaID(int aValue) override { return (N.AddEmpresaID(aValue), *this); }
    iqvDAO<T>& AddWhere(const TCampoValor& aCampo) override { return AddWhere(std::vector<TCampoValor>{aCampo}); }
    iqvDAO<T>& AddWhere(const std::vector<TCampoValor>& aCampos) override {
        return (N.AddWhere(aCampos, TTipoAddWhere::tAddAnd), *this);
    }
    iqvDAO<T>& AddWhere(const QString& c, const QString& v, TCVWhere w = TCVWhere::twIgual) override {
        return AddWhere(TCampoValor::NewString(c, v, w));
    }
    iqvDAO<T>& AddWhere(const QString& c, const char* v, TCVWhere w = TCVWhere::twIgual) override {
        return AddWhere(TCampoValor::NewString(c, QString::fromUtf8(v), w));
    }
    iqvDAO<T>& AddWhere(const QString& c, int v, TCVWhere w = TCVWhere::twIgual) override {
        return AddWhere(TCampoValor::NewInteger(c, v, w));
    }
    iqvDAO<T>& AddWhere(const QString& c, double v, TCVWhere w = TCVWhere::twIgual) override {
        return AddWhere(TCampoValor::NewFloat(c, v, w));
    }
    iqvDAO<T>& AddWhere(const QString& c, const QDate& v, TCVWhere w = TCVWhere::twIgual) override {
        return AddWhere(TCampoValor::NewDate(c, v, w));
    }
    iqvDAO<T>& AddWhere(const QString& c, const QDateTime& v, TCVWhere w = TCVWhere::twIgual) override {
        return AddWhere(TCampoValor::NewDateTime(c, v, w));
    }
    iqvDAO<T>& AddWhere(const QString& c, bool v, TCVWhere w = TCVWhere::twIgual) override {
        return AddWhere(TCampoValor::NewBoolean(c, v, w));
    }
    iqvDAO<T>& AddWhereIn(const QString& c, const QStringList& v) override {
        return AddWhere(TCampoValor::NewArrayString(c, v, TCVWhere::twIn));
    }
    iqvDAO<T>& AddWhereIn(const QString& c, const QList<int>& v) override {
        return AddWhere(TCampoValor::NewArrayInteger(c, v, TCVWhere::twIn));
    }
    iqvDAO<T>& AddWhereNotIn(const QString& c, const QStringList& v) override {
        return AddWhere(TCampoValor::NewArrayString(c, v, TCVWhere::twNotIn));
    }
    iqvDAO<T>& AddWhereNotIn(const QString& c, const QList<int>& v) override {
        return AddWhere(TCampoValor::NewArrayInteger(c, v, TCVWhere::twNotIn));
    }
    iqvDAO<T>& AddWhereOr(const std::vector<TCampoValor>& aCampos) override {
        return (N.AddWhere(aCampos, TTipoAddWhere::tAddOr), *this);
    }
    iqvDAO<T>& AddWhereIsNull(const QString& c) override { return AddWhere(TCampoValor::NewNull(c)); }
    iqvDAO<T>& AddWhereIsNotNull(const QString& c) override { return AddWhere(TCampoValor::NewNotNull(c)); }

    iqvDAO<T>& Find(int Limit = 0) override {
        ListaEntidades<T> nova;
        N.Find(Limit, receptor(nova));
        FList = std::move(nova);
        return *this;
    }
    iqvDAO<T>& FindOffset(int Limit, int Offset) override {
        ListaEntidades<T> nova;
        N.FindOffset(Limit, Offset, receptor(nova));
        FList = std::move(nova);
        return *this;
    }
    std::unique_ptr<TPageResult<T>> FindPage(int Limit, int Offset) override {
        Limit = qMax(1, Limit);
        Offset = qMax(0, Offset);
        int total = 0;
        try {
            total = N.Count();
        } catch (...) {
            N.LimparCondicoes();
            throw;
        }
        auto pagina = std::make_unique<TPageResult<T>>();
        pagina->Limit = Limit;
        pagina->Offset = Offset;
        pagina->TotalItems = total;
        if (total == 0) {
            pagina->HasNextPage = false;
            N.LimparCondicoes();
            return pagina;
        }
        FindOffset(Limit, Offset);
        pagina->SetItems(ItensCopia());
        pagina->HasNextPage = Offset + int(pagina->Items.size()) < total;
        return pagina;
    }
    int Count() override { return N.Count(); }
    std::optional<CampoConsulta> FindField(const QString& aField) override { return N.FindField(aField); }

    void InsertOrUpdate(T& aValue, int Empresa_Id = 0) override { N.InsertOrUpdate(aValue, Empresa_Id); }
    iqvDAO<T>& Insert(bool IgnoreAutoInc, ListaEntidades<T>& Lista, int Empresa_Id = 0) override {
        std::vector<TqvEntidade*> l;
        l.reserve(Lista.size());
        for (auto& e : Lista)
            l.push_back(e.get());
        N.Insert(IgnoreAutoInc, l, Empresa_Id);
        return *this;
    }
    iqvDAO<T>& InsertSemPkERetorno(const T& Item) override { return (N.InsertSemPkERetorno(Item), *this); }
    iqvDAO<T>& Update(const T& aValue) override { return (N.Update(aValue), *this); }
    iqvDAO<T>& Update(const QStringList& aCampos, const T& aValue) override {
        return (N.Update(aCampos, aValue), *this);
    }
    iqvDAO<T>& Update(const std::vector<TCampoValor>& aCampos, const std::vector<TCampoValor>& aChaves) override {
        return (N.Update(aCampos, aChaves), *this);
    }
    iqvDAO<T>& Delete(const QString& aField, int aValue, int Empresa_Id = 0) override {
        return (N.Delete(aField, aValue, Empresa_Id), *this);
    }
    iqvDAO<T>& Delete(const std::vector<TCampoValor>& aCampos, int Empresa_Id = 0) override {
        return (N.Delete(aCampos, Empresa_Id), *this);
    }
    void ExecuteQuery(const QString& aQuery) override { N.ExecuteQuery(aQuery); }

    iqvDAO<T>& Campos(const QStringList& aCampos) override { return (N.Campos(aCampos), *this); }
    iqvDAO<T>& CamposAgrupado(const std::vector<TCampoAgrupado>& aCampos) override {
        return (N.CamposAgrupado(aCampos), *this);
    }
    iqvDAO<T>& Order(const std::vector<TCampoOrder>& aCampos) override { return (N.Order(aCampos), *this); }
    iqvDAO<T>& Order(const TCampoOrder& aCampo) override { return Order(std::vector<TCampoOrder>{aCampo}); }
    iqvDAO<T>& Order(const QString& aCampo) override {
        return Order(TCampoOrder::New(aCampo, TCOType::tcoCrescente, true));
    }

    iqvDAO<T>& AddWhereUpdateAt(const QString& aValue) override { return (N.AddWhereUpdateAt(aValue), *this); }
    QString UltimoUpdateData(int Empresa_Id = 0) override { return N.UltimoUpdateData(Empresa_Id); }
    QString UltimoUpdate(int Empresa_Id = 0) override { return CompactarTexto(N.UltimoUpdateData(Empresa_Id)); }
    QString UltimoUpdateCl(const QString& CnpjEmitente) override { return N.UltimoUpdateCl(CnpjEmitente); }
    iqvDAO<T>& FindUpdate(TAtualizacaoApp<T>& att) override {
        NucleoDAO::Atualizacao a{att.DataInicio, att.Pagina, att.Empresa_id, att.QtdPagina, att.QtdRegistros,
                                 att.MaxDate};
        ListaEntidades<T> nova;
        N.FindUpdate(a, receptor(nova));
        att.DataInicio = a.DataInicio;
        att.QtdPagina = a.QtdPagina;
        att.QtdRegistros = a.QtdRegistros;
        att.MaxDate = a.MaxDate;
        att.Dados = std::move(nova);
        return *this;
    }

    ListaEntidades<T> LoadFromExcel(const QString& aFileName, const QMap<QString, QString>& aMapFields) override {
        TqvExcelReader leitor(aFileName);
        ListaEntidades<T> r;
        mapeamento::ExcelToEntityList(T::qv_metadados(), leitor, aMapFields, receptor(r));
        return r;
    }

private:
    static NucleoDAO::Receptor receptor(ListaEntidades<T>& destino) {
        return [&destino](std::unique_ptr<TqvEntidade> e) {
            destino.push_back(std::unique_ptr<T>(static_cast<T*>(e.release())));
        };
    }

    NucleoDAO N;
    ListaEntidades<T> FList;
};

} // namespace mesalto::orm
