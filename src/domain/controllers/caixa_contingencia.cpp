/*
 * Reads and updates the row of a till, above all its contingency state, in which receipts are
 * issued offline. EntrarContingencia starts a period by storing the time and zeroing the counter,
 * IncrementarQtdContingencia counts receipts, TempoContingenciaEsgotado compares both with the
 * settings, and SairContingencia ends the period. The state lives in the database and not in the
 * object, next to a forced mode kept in the general configuration.
 */
#include "domain/controllers/caixa_contingencia.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/controllers/configuracao.h"
#include "domain/controllers/nfce_controllers.h"
#include "domain/entidades/fiscal.h"
#include "orm/dao.h"
#include "domain/internos/termos_bd.h"
#include "plataforma/nucleo/relogio.h"

#include <stdexcept>

namespace mesalto::domain {

using orm::TCampoValor;
using orm::TCVWhere;

namespace {

// Shared by the reads below; its parameter must be passed under the name "c".
const QString kOnde = QStringLiteral("where codcaixa = :c");

// The same condition as kOnde, in the form the update calls take.
std::vector<TCampoValor> doCaixa(int CodCaixa) {
    return {TCampoValor::NewInteger(QStringLiteral("codcaixa"), CodCaixa, TCVWhere::twIgual)};
}

} // namespace

// Reads only the listed columns, so a method that starts using another field must add it to its
// list.
std::unique_ptr<TCaixa> TController_Caixa::linha(int CodCaixa, const QStringList& colunas) {
    return internos::primeiraLinha<TCaixa>(m_c, kOnde, {{QStringLiteral("c"), CodCaixa}}, colunas);
}

bool TController_Caixa::Existe(int CodCaixa) {
    return !internos::ler<TCaixa>(m_c, kOnde + QStringLiteral(" limit 1"), {{QStringLiteral("c"), CodCaixa}},
                                  {QStringLiteral("Codcaixa")})
                .empty();
}

std::unique_ptr<TCaixa> TController_Caixa::Buscar(int CodCaixa) {
    return internos::primeiro<TCaixa>(m_c, kOnde, {{QStringLiteral("c"), CodCaixa}},
                                      {QStringLiteral("Codcaixa"), QStringLiteral("Codmodeloserie"),
                                       QStringLiteral("Numerocaixa"), QStringLiteral("Codmovimentoacumulado"),
                                       QStringLiteral("CodFuncionarioAberturaDia"), QStringLiteral("ControlaCaixa")});
}

QString TController_Caixa::NumeroCaixa(int CodCaixa) {
    return linha(CodCaixa, {QStringLiteral("Numerocaixa")})->Numerocaixa;
}

// The column names are spelled "contigencia", unlike the method names, and the strings here have
// to match the columns.
QDateTime TController_Caixa::DataHoraEntradaContingencia(int CodCaixa) {
    return linha(CodCaixa, {QStringLiteral("DataHoraEntradaContigencia")})->DataHoraEntradaContigencia;
}

// The forced mode answers first, without reading the till. Passing false gives the till's own
// state alone.
bool TController_Caixa::EmContingencia(int CodCaixa, bool ConsiderarForcada) {
    if (ConsiderarForcada && TController_Configuracao(m_c).EmContingenciaForcada())
        return true;
    return linha(CodCaixa, {QStringLiteral("EmContigencia")})->EmContigencia;
}

// Calling this for a till already in contingency restarts both limits, because the entry time and
// the counter are written again.
void TController_Caixa::EntrarContingencia(int CodCaixa) {
    internos::atualizarPorTermos<TCaixa>(
        m_c,
        {TCampoValor::NewDateTime(QStringLiteral("datahoraentradacontigencia"), Relogio::agora(), TCVWhere::twIgual),
         TCampoValor::NewBoolean(QStringLiteral("emcontigencia"), true, TCVWhere::twIgual),
         TCampoValor::NewInteger(QStringLiteral("qtdemcontigencia"), 0, TCVWhere::twIgual),
         TCampoValor::NewBoolean(QStringLiteral("atualizarcontigencia"), false, TCVWhere::twIgual)},
        doCaixa(CodCaixa));
}

// Moves the entry time forward once it is a full day old and leaves the counter alone.
void TController_Caixa::RenovarEntradaContingencia(int CodCaixa) {
    try {
        const QDateTime entrada = DataHoraEntradaContingencia(CodCaixa);
        // Whole hours, rounded down: 23 h 59 min gives 23 and changes nothing, 24 h gives 24 and
        // renews. Without a valid entry time secsTo returns 0, so nothing is renewed.
        const qint64 horas = std::llabs(entrada.secsTo(Relogio::agora())) / 3600;
        if (horas > 23)
            internos::atualizarPorTermos<TCaixa>(
                m_c,
                {TCampoValor::NewDateTime(QStringLiteral("datahoraentradacontigencia"), Relogio::agora(),
                                          TCVWhere::twIgual)},
                doCaixa(CodCaixa));
    } catch (...) {
        // An offline issue must never fail because of the renewal.
    }
}

void TController_Caixa::IncrementarQtdContingencia(int CodCaixa) {
    // One statement: two offline receipts at once both count.
    const auto r = m_c.executar(QStringLiteral("update caixa set qtdemcontigencia = coalesce(qtdemcontigencia, 0) + 1 "
                                               "where codcaixa = :c returning qtdemcontigencia"),
                                {{QStringLiteral("c"), CodCaixa}});
    // The update returns a row only if the till exists, so an empty result means an unknown
    // number. A null counter becomes 1.
    if (r.linhas() == 0)
        throw erros::ErroOperador("Caixa {caixa} não encontrado.", {{"caixa", CodCaixa}});
}

// Tells whether the till has used up its time or its number of receipts. The forced mode has no
// such limit.
bool TController_Caixa::TempoContingenciaEsgotado(int CodCaixa) {
    if (TController_Configuracao(m_c).EmContingenciaForcada())
        return false;
    auto caixa = linha(CodCaixa, {QStringLiteral("DataHoraEntradaContigencia"), QStringLiteral("QtdEmContigencia")});
    // The settings through the NFC-e unit (no row: both limits 0).
    auto dao = TController_ConfiguracaoNfce(m_c).AbrirDaoConfiguracaoNfce();
    dao->Campos({QStringLiteral("codconfiguracao"), QStringLiteral("temposaidacontigencia"),
                 QStringLiteral("qtdemcontigencia")})
        .Order(QStringLiteral("codconfiguracao"))
        .Find(1);
    const auto cfg = dao->First();
    const int tempo = cfg->Temposaidacontigencia;
    const int limite = cfg->Qtdemcontigencia;
    const qint64 minutos = std::llabs(caixa->DataHoraEntradaContigencia.secsTo(Relogio::agora())) / 60;
    // The time must be exceeded, the count only reached: with limits of 30 minutes and 10
    // receipts, minute 30 still passes, while minute 31 or the 10th receipt ends it. A limit of 0
    // receipts is reached at once, even with none issued.
    return tempo < minutos || caixa->QtdEmContigencia >= limite;
}

void TController_Caixa::SairContingencia(int CodCaixa) {
    // The till's row and the forced mode change in one transaction, so that one is not saved
    // without the other.
    bd::Transacao t(m_c);
    internos::atualizarPorTermos<TCaixa>(
        m_c,
        {TCampoValor::NewNull(QStringLiteral("datahoraentradacontigencia")),
         TCampoValor::NewBoolean(QStringLiteral("emcontigencia"), false, TCVWhere::twIgual),
         TCampoValor::NewInteger(QStringLiteral("qtdemcontigencia"), 0, TCVWhere::twIgual),
         TCampoValor::NewBoolean(QStringLiteral("atualizarcontigencia"), true, TCVWhere::twIgual)},
        doCaixa(CodCaixa));
    // Left on, the forced mode would keep EmContingencia true by default. It takes no till number,
    // so it is not limited to this till.
    TController_Configuracao(m_c).SetContingenciaForcada(false);
    t.confirmar();
}

// The sale is stored as text: 57 becomes "57", while 0 or a negative number clears the field.
void TController_Caixa::GravarVendaAtual(int CodCaixa, int CodVenda) {
    internos::atualizarPorTermos<TCaixa>(
        m_c,
        {TCampoValor::NewString(QStringLiteral("codvenda"), CodVenda > 0 ? QString::number(CodVenda) : QString(),
                                TCVWhere::twIgual)},
        doCaixa(CodCaixa));
}

// CodMovimento is filled even when the answer is false: a till with movement 12 and no open
// operator gives false and 12. It is 0 when the till does not exist.
bool TController_MovimentoAcumulado::MovimentoAberto(int CodCaixa, int& CodMovimento) {
    CodMovimento = 0;
    auto c = internos::primeiro<TCaixa>(
        m_c, kOnde, {{QStringLiteral("c"), CodCaixa}},
        {QStringLiteral("Codcaixa"), QStringLiteral("OperadorAberto"), QStringLiteral("Codmovimentoacumulado")});
    // Codcaixa is among the columns read so that a missing till can be told from a closed one.
    if (c->Codcaixa <= 0)
        return false;
    CodMovimento = c->Codmovimentoacumulado;
    return c->OperadorAberto && c->Codmovimentoacumulado > 0;
}

} // namespace mesalto::domain
