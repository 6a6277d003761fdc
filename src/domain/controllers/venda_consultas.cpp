/*
 * Reads parts of a sale row through a DAO or a direct condition, and changes it either by narrow
 * updates or by storing a whole entity. The short finders share colunasDaVenda, which decides
 * whether a missing sale is an error; the setters share atualizar, which keys the UPDATE by
 * codvenda. A setter touches the database only, so a TVenda read earlier keeps its old values.
 * Salvar works the other way round: it completes the caller's object first and then writes it.
 */
#include "domain/controllers/venda_consultas.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/internos/acesso.h"
#include "domain/internos/documento.h"
#include "plataforma/nucleo/relogio.h"

#include <QUuid>
#include <stdexcept>

namespace mesalto::domain {

using orm::TCampoValor;
using orm::TCVWhere;

std::shared_ptr<orm::iqvDAO<TVenda>> TController_Venda::GetDao() {
    return orm::TqvDAO<TVenda>::New(m_c, true);
}

namespace {

// Only the named columns are asked for, so the other members of the returned sale do not reflect
// the stored row. With exigir a missing sale throws; without it the caller gets an empty sale and
// must check the code itself.
std::unique_ptr<TVenda> colunasDaVenda(orm::iqvDAO<TVenda>& dao, int CodVenda,
                                       const QStringList& colunas, bool exigir) {
    dao.Campos(colunas).AddWhere(QStringLiteral("codvenda"), CodVenda).Find(1);
    // Tested before First, whose empty sale would otherwise make a missing sale look like one with
    // till 0 or number 0.
    if (exigir && dao.Itens().empty())
        throw erros::ErroOperadorComo<std::out_of_range>("Índice fora do intervalo: venda {venda} não encontrada.", {{"venda", CodVenda}});
    return dao.First();
}

} // namespace

std::unique_ptr<TVenda> TController_Venda::Buscar(int CodVenda) {
    return internos::primeiro<TVenda>(m_c, QStringLiteral("where v.codvenda = :cod"),
                                      {{QStringLiteral("cod"), CodVenda}});
}

int TController_Venda::CodCaixa(int CodVenda) {
    return colunasDaVenda(*GetDao(), CodVenda, {QStringLiteral("codcaixa")}, true)->CodCaixa;
}

int TController_Venda::NumeroNF(int CodVenda) {
    return colunasDaVenda(*GetDao(), CodVenda, {QStringLiteral("numeronf")}, true)->Numeronf;
}

std::unique_ptr<TVenda> TController_Venda::DadosCaixa(int CodVenda) {
    return colunasDaVenda(*GetDao(), CodVenda,
                          {QStringLiteral("CodMovimentoAcumulado"), QStringLiteral("CodCaixa"),
                           QStringLiteral("Ecf")},
                          false);
}

std::unique_ptr<TVenda> TController_Venda::DadosDocumento(int CodVenda) {
    return colunasDaVenda(*GetDao(), CodVenda,
                          {QStringLiteral("Codvenda"), QStringLiteral("Dataemisao"),
                           QStringLiteral("serie"), QStringLiteral("Modelo"),
                           QStringLiteral("Numeronf"), QStringLiteral("Cnfe")},
                          false);
}

orm::ListaEntidades<TVenda> TController_Venda::ListarNfcePendentes(int CodCaixa,
                                                                   const QString& Status) {
    auto dao = GetDao();
    // chnfe is no column of the sale row; the select of named columns skips it.
    dao->Campos({QStringLiteral("codvenda"), QStringLiteral("numeronf"), QStringLiteral("chnfe")})
        .AddWhere(QStringLiteral("modelo"), QStringLiteral("65"))
        .AddWhere(QStringLiteral("dfe_status"), Status);
    // Zero or a negative till code adds no condition, so the sales of every till are listed.
    if (CodCaixa > 0)
        dao->AddWhere(QStringLiteral("codcaixa"), CodCaixa);
    dao->Order(QStringLiteral("codvenda"));
    return dao->Find().ItensCopia();
}

// Sets holds the new values and the second list the row condition; both use TCampoValor, but only
// the latter selects the row.
void TController_Venda::atualizar(const std::vector<TCampoValor>& Sets, int CodVenda) {
    GetDao()->Update(
        Sets, {TCampoValor::NewInteger(QStringLiteral("codvenda"), CodVenda, TCVWhere::twIgual)});
}

void TController_Venda::GravarCNF(int CodVenda, int CNF) {
    atualizar({TCampoValor::NewInteger(QStringLiteral("cnfe"), CNF, TCVWhere::twIgual)}, CodVenda);
}

void TController_Venda::AtualizarDataEmissao(int CodVenda) {
    // The clock is read once so that date and time belong to the same instant. At 23:59:58 the row
    // gets the ending day with "23:59"; a second reading could pair that day with "00:00". Seconds
    // are cut, not rounded.
    const QDateTime agora = Relogio::agora();
    atualizar(
        {TCampoValor::NewDate(QStringLiteral("dataemisao"), agora.date(), TCVWhere::twIgual),
         TCampoValor::NewDate(QStringLiteral("datasaida"), agora.date(), TCVWhere::twIgual),
         TCampoValor::NewString(QStringLiteral("horasaida"),
                                agora.time().toString(QStringLiteral("HH:mm")), TCVWhere::twIgual)},
        CodVenda);
}

void TController_Venda::MarcarNaoSincronizada(int CodVenda) {
    atualizar({TCampoValor::NewBoolean(QStringLiteral("sincronizado"), false, TCVWhere::twIgual)},
              CodVenda);
}

void TController_Venda::LimparCliente(int CodVenda) {
    // The customer link is removed with NULL because 0 would be a real value in the column.
    atualizar({TCampoValor::NewNull(QStringLiteral("codcliente")),
               TCampoValor::NewString(QStringLiteral("cnpjcpf"), QString(), TCVWhere::twIgual),
               TCampoValor::NewString(QStringLiteral("nome"), QString(), TCVWhere::twIgual)},
              CodVenda);
}

// codcliente is not touched: a sale already linked to a customer stays linked, and LimparCliente
// is what removes the link.
void TController_Venda::GravarCliente(int CodVenda, const QString& Nome, const QString& Documento) {
    atualizar({TCampoValor::NewString(QStringLiteral("cnpjcpf"),
                                      internos::formatarCpfCnpj(Documento), TCVWhere::twIgual),
               TCampoValor::NewString(QStringLiteral("nome"), Nome, TCVWhere::twIgual)},
              CodVenda);
}

void TController_Venda::GravarJustificativaCancelamento(int CodVenda, const QString& Texto) {
    atualizar({TCampoValor::NewString(QStringLiteral("justificativacancelamento"), Texto,
                                      TCVWhere::twIgual)},
              CodVenda);
}

void TController_Venda::Salvar(TVenda& Venda, const QString& VersaoApp) {
    // These steps change the caller's object and must come before the write to be stored with it.
    // If the write throws, the object keeps the changes.
    Venda.AjustaValorTotal();
    GarantirDashboardUuid(&Venda);
    if (Venda.VersaoApp.isEmpty())
        Venda.VersaoApp = VersaoApp;
    internos::inserirOuAtualizar(m_c, Venda);
}

void TController_Venda::GarantirDashboardUuid(TVenda* Venda) {
    // Text made only of spaces counts as blank. An identity already present is kept, so storing
    // the sale again does not change it.
    if (Venda && Venda->Dashboard_uuid.trimmed().isEmpty())
        Venda->Dashboard_uuid = NovoUuid();
}

QString TController_Venda::NovoUuid() {
    // Without braces the text has 32 hex digits and 4 hyphens, 36 characters instead of 38.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

} // namespace mesalto::domain
