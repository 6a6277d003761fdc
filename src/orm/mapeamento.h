#pragma once
// Moving values between records and entities: query records into entities
// (many at once with a column plan built once), an entity into the current
// record of a query in edit or insert state, spreadsheet rows into entities,
// entity copies, generated keys and the company column.
//
// A property's column is the record's column named GetNomeResultado (alias,
// else the dialect's column), case ignored; properties without one are left
// as they are.

#include "orm/acesso_consulta.h"
#include "orm/entidade.h"
#include "orm/planilha.h"

#include <QMap>
#include <QString>
#include <functional>
#include <memory>

namespace mesalto::orm::mapeamento {

// One new entity per record, from the first to the last, handed to `receber`.
// A conversion error frees the entity being filled and passes on.
void DataSetToEntityList(const TqvMetadados& m, bool Pg, Consulta& q,
                         const std::function<void(std::unique_ptr<TqvEntidade>)>& receber);
// The current record into the entity.
void DataSetToEntity(const TqvMetadados& m, bool Pg, const Consulta& q, TqvEntidade& e);
// The entity into the current record (edit or insert state), with the NULL
// rules of the declarations and image and certificate properties as the
// bytes their columns store; key columns skipped when IgnorePKPg (a new row
// then takes the key's default). "No value" is set as NULL, also on a new
// row, so it is stored as NULL rather than the column's default.
void EntityToDataSet(const TqvMetadados& m, bool Pg, Consulta& q, const TqvEntidade& e, bool IgnorePKPg);
// PostgreSQL: the non-null key columns of the record (empresa_id excluded) into the entity.
void SetPKPgNaEntidade(const TqvMetadados& m, bool Pg, const Consulta& q, TqvEntidade& e);
// Data fields of Source into Dest (same type: every property that is not a
// nested object or list; other type: properties of the same name and type).
void CopyObject(const TqvEntidade& Source, TqvEntidade& Dest);
// Spreadsheet rows: map from entity look-up name to column heading.
void ExcelToEntity(const TqvMetadados& m, TqvExcelReader& Excel, const QMap<QString, QString>& aMapFields,
                   TqvEntidade& e);
void ExcelToEntityList(const TqvMetadados& m, TqvExcelReader& Excel, const QMap<QString, QString>& aMapFields,
                       const std::function<void(std::unique_ptr<TqvEntidade>)>& receber);
// Stores the company id in the property found as "empresa_id", when any.
void SetEmpresaID(const TqvMetadados& m, int EmpresaID, TqvEntidade& e);
// The first integer PKPg property.
const TqvPropriedade* PropriedadePKPgInteira(const TqvMetadados& m);
// True (with the table without alias and the key column) when the entity's
// first integer PostgreSQL key is 0 and must be generated.
bool PKPgParaGerar(const TqvMetadados& m, bool Pg, const TqvEntidade& e, QString& aTabela, QString& aColuna);
void SetPKPg(const TqvMetadados& m, TqvEntidade& e, qint64 AId);
qint64 GetAutoIncMy(const TqvMetadados& m, const TqvEntidade& e);
void SetAutoIncMY(const TqvMetadados& m, qint64 idItem, TqvEntidade& e);

} // namespace mesalto::orm::mapeamento
