#pragma once
// Finders of the fiscal records: a till's document model and series, the
// stored card-payment (TEF) response, the issuer's tax regime and the status
// of a sale's NFC-e. Each reads at most one row by its key; an entity
// returned is new and owned by the caller, an empty entity (key 0) when no
// row matches.

#include "domain/controllers/nfce_controllers.h"
#include "domain/entidades/fiscal.h"
#include "orm/dao.h"
#include "plataforma/bd/conexao.h"

#include <memory>

namespace mesalto::domain {

class TController_ModeloSerie {
public:
    explicit TController_ModeloSerie(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TModeloSerie>> GetDao();
    std::unique_ptr<TModeloSerie> Buscar(int CodModeloSerie);
    // The series' current number (read, not advanced); std::out_of_range when
    // the series has no row.
    int NumeroInicioNF(int CodModeloSerie);

private:
    bd::Conexao& m_c;
};

class TController_RespostaTEF {
public:
    explicit TController_RespostaTEF(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TRespostaTEF>> GetDao();
    // Only Codrespostatef, Autorizacao, Cnpjcredenciadora and Bandeira are read.
    std::unique_ptr<TRespostaTEF> Buscar(int CodRespostaTEF);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
