/*
 * Runs each finance operation as one call on the access object that GetDao supplies: a Find for
 * the look-ups, an Update or a Delete for the rest. Receivables and cheques go through the same
 * three templates, so changing a key or a column there changes both tables. No transaction is
 * opened here; a caller that needs several of these operations to succeed or fail together has to
 * hold one around them.
 */
#include "domain/controllers/financeiro_controllers.h"

namespace mesalto::domain {

using orm::TCampoValor;
using orm::TCVWhere;

namespace {

// The same pair plays two roles: in the first list of Update it is the value to store, in the
// second list, or in Delete, it is the condition to match.
TCampoValor igual(const char* campo, int valor) {
    return TCampoValor::NewInteger(QString::fromLatin1(campo), valor, TCVWhere::twIgual);
}

// Both codes are conditions, so a row that carries this payment but another sale is left alone.
std::vector<TCampoValor> chavesDoPagamento(const TPgtoVenda& p) {
    return {igual("codvenda", p.Codvenda), igual("codpgtomovimentoecf", p.Codpgtomovimentoecf)};
}

// Once both columns are NULL, chavesDoPagamento no longer matches the row, since NULL equals
// nothing in SQL. A delete or transfer meant for the same rows has to run before the unlink.
std::vector<TCampoValor> semVenda() {
    return {TCampoValor::NewNull(QStringLiteral("codvenda")),
            TCampoValor::NewNull(QStringLiteral("codpgtomovimentoecf"))};
}

// Receivables and cheques take the same three operations.
template <class T> void excluirDoPagamento(orm::iqvDAO<T>& dao, const TPgtoVenda& p) {
    dao.Delete(chavesDoPagamento(p), 0);
}

template <class T> void desvincularDoPagamento(orm::iqvDAO<T>& dao, const TPgtoVenda& p) {
    dao.Update(semVenda(), chavesDoPagamento(p));
}

// Matches on the old payment alone, whatever sale the row had. With CodPgtoNovo 55, CodPgtoAntigo
// 40 and CodVenda 12, the rows of payment 40 end with payment 55 and sale 12. All three codes are
// plain ints, new before old, so swapped arguments still compile.
template <class T>
void transferirPagamento(orm::iqvDAO<T>& dao, int CodPgtoNovo, int CodPgtoAntigo, int CodVenda) {
    dao.Update({igual("codvenda", CodVenda), igual("codpgtomovimentoecf", CodPgtoNovo)},
               {igual("codpgtomovimentoecf", CodPgtoAntigo)});
}

} // namespace

// ---- TController_FormaPagamento

std::shared_ptr<orm::iqvDAO<TFormaPagamento>> TController_FormaPagamento::GetDao() {
    return orm::TqvDAO<TFormaPagamento>::New(m_c, true);
}

orm::ListaEntidades<TFormaPagamento> TController_FormaPagamento::Listar() {
    auto dao = GetDao();
    dao->Campos({QStringLiteral("codformapagamento"), QStringLiteral("descricao")})
        .Order(QStringLiteral("descricao"));
    // The access object ends with this method, so the caller gets a copy of the items.
    return dao->Find().ItensCopia();
}

bool TController_FormaPagamento::Existe(const QString& Texto) {
    bool ok = false;
    // " 12 " gives 12, while "", "12a" and a number too large for int leave ok false. A negative
    // number passes the test below and is looked up.
    const int cod = Texto.trimmed().toInt(&ok);
    if (!ok || cod == 0)
        return false;
    auto dao = GetDao();
    dao->Campos({QStringLiteral("codformapagamento")})
        .AddWhere(QStringLiteral("codformapagamento"), cod);
    return !dao->Find(1).Itens().empty();
}

std::unique_ptr<TFormaPagamento> TController_FormaPagamento::Buscar(int CodFormaPagamento) {
    return GetDao()
        ->AddWhere(QStringLiteral("codformapagamento"), CodFormaPagamento)
        .Find(1)
        .First();
}

QString TController_FormaPagamento::Descricao(int CodFormaPagamento) {
    auto dao = GetDao();
    dao->Campos({QStringLiteral("codformapagamento"), QStringLiteral("descricao")})
        .AddWhere(QStringLiteral("codformapagamento"), CodFormaPagamento)
        .Find(1);
    // Guards front(), which needs at least one item.
    if (dao->Itens().empty())
        return QStringLiteral("Forma de Pagamento Não Localizada");
    return dao->Itens().front()->Descricao;
}

std::unique_ptr<TFormaPagamento> TController_FormaPagamento::ListarComCashback() {
    return GetDao()->AddWhere(QStringLiteral("utilizarcashback"), true).Find(1).First();
}

// ---- TController_CupomDeTroca

std::shared_ptr<orm::iqvDAO<TCupomDeTroca>> TController_CupomDeTroca::GetDao() {
    return orm::TqvDAO<TCupomDeTroca>::New(m_c, true);
}

void TController_CupomDeTroca::LiberarDoPagamento(int CodPgtoMovimentoEcf) {
    // Only the status changes. The coupon keeps its payment code, so repeating the call finds the
    // same rows and leaves them the same.
    GetDao()->Update({TCampoValor::NewString(QStringLiteral("status"),
                                             QStringLiteral("Não Utilizado"), TCVWhere::twIgual)},
                     {igual("codpgtomovimentoecf", CodPgtoMovimentoEcf)});
}

// ---- TController_ContasaReceber

std::shared_ptr<orm::iqvDAO<TContasaReceber>> TController_ContasaReceber::GetDao() {
    return orm::TqvDAO<TContasaReceber>::New(m_c, true);
}

void TController_ContasaReceber::ExcluirDoPagamento(const TPgtoVenda& Pagamento) {
    excluirDoPagamento(*GetDao(), Pagamento);
}

void TController_ContasaReceber::DesvincularDoPagamento(const TPgtoVenda& Pagamento) {
    desvincularDoPagamento(*GetDao(), Pagamento);
}

void TController_ContasaReceber::TransferirPagamento(int CodPgtoNovo, int CodPgtoAntigo,
                                                     int CodVenda) {
    transferirPagamento(*GetDao(), CodPgtoNovo, CodPgtoAntigo, CodVenda);
}

// ---- TController_Cheque

std::shared_ptr<orm::iqvDAO<TCheque>> TController_Cheque::GetDao() {
    return orm::TqvDAO<TCheque>::New(m_c, true);
}

void TController_Cheque::ExcluirDoPagamento(const TPgtoVenda& Pagamento) {
    excluirDoPagamento(*GetDao(), Pagamento);
}

void TController_Cheque::DesvincularDoPagamento(const TPgtoVenda& Pagamento) {
    desvincularDoPagamento(*GetDao(), Pagamento);
}

void TController_Cheque::TransferirPagamento(int CodPgtoNovo, int CodPgtoAntigo, int CodVenda) {
    transferirPagamento(*GetDao(), CodPgtoNovo, CodPgtoAntigo, CodVenda);
}

// ---- TController_OperadorDeCaixa

std::shared_ptr<orm::iqvDAO<TOperadorDeCaixa>> TController_OperadorDeCaixa::GetDao() {
    return orm::TqvDAO<TOperadorDeCaixa>::New(m_c, true);
}

void TController_OperadorDeCaixa::ExcluirTrocoSolidario(int CodVenda) {
    // The type is a condition besides the sale, so the sale's other movements stay. The text has
    // to equal the stored one, accent included.
    GetDao()->Delete({igual("codvenda", CodVenda),
                      TCampoValor::NewString(QStringLiteral("tipo"),
                                             QStringLiteral("Troco Solidário"), TCVWhere::twIgual)},
                     0);
}

// Moves movements of every type. After TransferirVenda(9, 7) nothing is left under sale 7, so
// ExcluirTrocoSolidario must then be given 9.
void TController_OperadorDeCaixa::TransferirVenda(int CodVendaNova, int CodVendaAntiga) {
    GetDao()->Update({igual("codvenda", CodVendaNova)}, {igual("codvenda", CodVendaAntiga)});
}

} // namespace mesalto::domain
