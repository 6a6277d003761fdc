#pragma once
// How the persistence framework uses the platform's query (dados::Consulta):
// the settings of the queries it creates, cells read as the database layer
// gives them, and errors passed on as bd::ErroBD (the framework's callers
// catch those).

#include "plataforma/dados/consulta.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace mesalto::orm {

using dados::Consulta;

// A column of the current record; valid while its query stays open.
class CampoConsulta {
public:
    CampoConsulta(const Consulta* q, int indice) : m_q(q), m_i(indice) {}
    int indice() const { return m_i; }
    QString nome() const;
    unsigned tipoOid() const;
    bool ehNulo() const;
    QVariant valor() const;
    // The text as the server sent it ("" for NULL); for edited records the
    // value's text.
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;

private:
    const Consulta* m_q;
    int m_i;
};

namespace consulta {

// Cached updates on; Append leaves the table's defaults to the server.
void configurar(Consulta& q);
// Column index by name (case ignored); -1 when absent or closed.
int indice(const Consulta& q, const QString& nome);
std::optional<CampoConsulta> campo(const Consulta& q, const QString& nome);
// Name and type oid of column c of the open result.
const bd::ColunaResultado& coluna(const Consulta& q, int c);
// Cells of the current record: as the database layer gives them for a row as
// the server sent it, else the record's value.
bool ehNulo(const Consulta& q, int c);
QVariant valor(const Consulta& q, int c);
QString texto(const Consulta& q, int c);

// Closes and opens again (the text and parameter values stay).
void abrir(Consulta& q);
qlonglong executar(Consulta& q);
void aplicarAtualizacoes(Consulta& q);
void definirTabela(Consulta& q, const QString& tabela, const QStringList& chaves);
// Sets the value of a parameter; a name the text does not use is ignored.
void definirParametro(Consulta& q, const QString& nome, const QVariant& valor);
// Back to a closed query without pending changes, parameter values or
// disabled controls.
void reiniciar(Consulta& q);

} // namespace consulta

} // namespace mesalto::orm
