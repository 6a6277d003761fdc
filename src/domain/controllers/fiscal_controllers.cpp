#include "domain/controllers/fiscal_controllers.h"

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
        throw std::out_of_range(
            QStringLiteral("Índice fora do intervalo: modelo e série %1 não encontrados.")
                .arg(CodModeloSerie)
                .toStdString());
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

} // namespace mesalto::domain
