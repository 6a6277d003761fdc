#include "domain/controllers/fiscal_controllers.h"
#include "plataforma/nucleo/frase_operador.h"

#include <stdexcept>

namespace mesalto::domain {

std::shared_ptr<orm::iqvDAO<TModeloSerie>> TController_ModeloSerie::GetDao() {
    return orm::TqvDAO<TModeloSerie>::New(m_c, true);
}

std::unique_ptr<TModeloSerie> TController_ModeloSerie::Buscar(int CodModeloSerie) {
    return GetDao()->AddWhere(QStringLiteral("codmodeloserie"), CodModeloSerie).Find(1).First();
}

int TController_ModeloSerie::NumeroInicioNF(int CodModeloSerie) {
    auto dao = GetDao();
    dao->Campos({QStringLiteral("codmodeloserie"), QStringLiteral("numeroinicionf")})
        .AddWhere(QStringLiteral("codmodeloserie"), CodModeloSerie)
        .Find(1);
    if (dao->Itens().empty())
        throw erros::ErroOperadorComo<std::out_of_range>("Índice fora do intervalo: modelo e série {modeloserie} não encontrados.", {{"modeloserie", CodModeloSerie}});
    return dao->Itens().front()->Numeroinicionf;
}

std::shared_ptr<orm::iqvDAO<TRespostaTEF>> TController_RespostaTEF::GetDao() {
    return orm::TqvDAO<TRespostaTEF>::New(m_c, true);
}

std::unique_ptr<TRespostaTEF> TController_RespostaTEF::Buscar(int CodRespostaTEF) {
    return GetDao()
        ->Campos({QStringLiteral("codrespostatef"), QStringLiteral("autorizacao"),
                  QStringLiteral("cnpjcredenciadora"), QStringLiteral("bandeira")})
        .AddWhere(QStringLiteral("codrespostatef"), CodRespostaTEF)
        .Find(1)
        .First();
}

erros::FraseSistema TextoEmissaoEmOutroTerminal(int CodVenda) {
    return erros::Frase("A NFC-e da venda {venda} está sendo emitida em outro terminal. Aguarde a emissão terminar e "
                        "tente de novo para ver o cupom.",
                        {{"venda", CodVenda}});
}

TSituacaoEmissaoNFCe TController_NFce::SituacaoEmissao(int CodVenda) {
    const QString st = StatusNFceVenda(CodVenda).trimmed();
    if (st == QStringLiteral("Transmitida") || st == QString::fromUtf8("Contingência"))
        return TSituacaoEmissaoNFCe::seEmitida;
    const bool livre = m_c.executar(QStringLiteral("select pg_try_advisory_lock(cast(:k as integer), cast(:v as integer))"),
                                    {{QStringLiteral("k"), ChaveReservaNFCe}, {QStringLiteral("v"), CodVenda}})
                           .unicoValor()
                           .toBool();
    if (!livre)
        return TSituacaoEmissaoNFCe::seEmOutroTerminal;
    m_c.executar(QStringLiteral("select pg_advisory_unlock(cast(:k as integer), cast(:v as integer))"),
                 {{QStringLiteral("k"), ChaveReservaNFCe}, {QStringLiteral("v"), CodVenda}});
    return TSituacaoEmissaoNFCe::seLivre;
}

void TReservaVendaGerada::Reservar(int CodVenda) {
    Soltar();
    // a new sale: nobody else can hold it yet
    if (m_c.executar(QStringLiteral("select pg_try_advisory_lock(cast(:k as integer), cast(:v as integer))"),
                     {{QStringLiteral("k"), ChaveReservaNFCe}, {QStringLiteral("v"), CodVenda}})
            .unicoValor()
            .toBool())
        m_venda = CodVenda;
}

void TReservaVendaGerada::Soltar() {
    if (m_venda <= 0)
        return;
    const int v = m_venda;
    m_venda = 0;
    try {
        m_c.executar(QStringLiteral("select pg_advisory_unlock(cast(:k as integer), cast(:v as integer))"),
                     {{QStringLiteral("k"), ChaveReservaNFCe}, {QStringLiteral("v"), v}});
    } catch (const std::exception&) {
        // a broken connection has already dropped the lock
    }
}

TReservaVendaGerada::~TReservaVendaGerada() { Soltar(); }

} // namespace mesalto::domain
