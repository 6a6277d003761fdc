#pragma once
// Finders of the fiscal records: a till's document model and series, the
// stored card-payment (TEF) response, the issuer's tax regime and the status
// of a sale's NFC-e. Each reads at most one row by its key; an entity
// returned is new and owned by the caller, an empty entity (key 0) when no
// row matches.

#include "domain/controllers/nfce_controllers.h"
#include "plataforma/nucleo/frase_operador.h"
#include "domain/entidades/fiscal.h"
#include "orm/dao.h"
#include "plataforma/bd/conexao.h"

#include <memory>
#include <vector>

namespace mesalto::domain {

// A number of a series below its next free one that no receipt used: held by
// a sale whose NFC-e was never authorised nor issued in contingency (CodVenda;
// CodVendaContingencia when a contingency copy took its place), or by no sale
// at all (CodVenda 0). Such a number is voided at the authority: a sale's
// with InutilizaVenda, one of no sale with InutilizarFaixa.
struct TNumeroSemCupom {
    int Numero = 0;
    int CodVenda = 0;
    int CodVendaContingencia = 0;
    QString Status; // the sale's NFC-e status ("" when never sent or without row)
};

class TController_ModeloSerie {
public:
    explicit TController_ModeloSerie(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TModeloSerie>> GetDao();
    std::unique_ptr<TModeloSerie> Buscar(int CodModeloSerie);
    // The series' current number, the next free one (read, not advanced);
    // std::out_of_range when the series has no row.
    int NumeroInicioNF(int CodModeloSerie);
    // Takes the series' next free number for a new document and advances the
    // series past it, under the series row's lock until the caller's
    // transaction ends (rolled back, the number is free again). Take it after
    // the stock rows the transaction locks. std::out_of_range when the series
    // has no row.
    int TomarNumeroNF(int CodModeloSerie);
    // The sale `CodVenda` (its row written, numeronf 0) takes its series'
    // next free number as the last statement of the outermost transaction,
    // sent with the commit, so the series row is locked for that round trip
    // alone: a number is never held through the rest of the sale, and a sale
    // rolled back takes none. Check the series first (NumeroInicioNF): the
    // commit fails, with nothing written, when the series has gone since.
    // Until the commit the sale's row holds no number.
    void NumerarVendaAoConfirmar(int CodVenda);
    // The series' numbers, from the lowest a sale of it holds to the one
    // before the next free, that no receipt used (authorised, cancelled,
    // voided or issued in contingency) nor a recorded voiding covers; in
    // number order.
    std::vector<TNumeroSemCupom> NumerosSemCupom(int CodModeloSerie);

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

// First half of the advisory lock's two-integer key that holds a sale while
// one terminal issues its NFC-e; the second half is the sale.
inline constexpr int ChaveReservaNFCe = 6501;

// True for a fiscal payment row (pgtomovimentoecf, alias p) of a sale made
// from a table's order or a delivery. The till's available cash and the
// closing reports leave such rows out: that money is counted once, from the
// account's own payments (pagamentoparcial), which the sale copied.
inline constexpr const char* SqlPagamentoFiscalDeConta =
    "(exists (select 1 from pedido d where d.codvenda = p.codvenda) "
    "or exists (select 1 from entrega e where e.codvenda = p.codvenda))";

// What a terminal is told when another one is issuing the sale's NFC-e.
erros::FraseSistema TextoEmissaoEmOutroTerminal(int CodVenda);

// Held by the terminal that makes a sale, taken inside the sale's
// transaction and kept until its NFC-e was tried: a terminal that waited on
// the table or delivery finds the issue in progress, never a gap in which it
// could send the sale itself. A session lock: the server drops it with the
// connection. Never throws on release.
class TReservaVendaGerada {
public:
    explicit TReservaVendaGerada(bd::Conexao& c) : m_c(c) {}
    ~TReservaVendaGerada();
    TReservaVendaGerada(const TReservaVendaGerada&) = delete;
    TReservaVendaGerada& operator=(const TReservaVendaGerada&) = delete;
    void Reservar(int CodVenda);
    void Soltar();

private:
    bd::Conexao& m_c;
    int m_venda = 0;
};

} // namespace mesalto::domain
