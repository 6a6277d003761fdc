#include "entrega/dm_entrega.h"

#include "domain/controllers/cliente.h"
#include "domain/internos/acesso.h"
#include "entrega/controller_entrega.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::entrega {

TGanchoAvisoEntrega GanchoAvisoEntrega;
TGanchoPerguntaEntrega GanchoPerguntaEntrega;
TGanchoAvisoEntrega JanelaAvisoEntrega;
TGanchoPerguntaEntrega JanelaPerguntaEntrega;

void AvisarEntrega(const QString& Texto) {
    if (GanchoAvisoEntrega)
        GanchoAvisoEntrega(Texto);
    else if (JanelaAvisoEntrega)
        JanelaAvisoEntrega(Texto);
}

bool PerguntarEntrega(const QString& Texto) {
    if (GanchoPerguntaEntrega)
        return GanchoPerguntaEntrega(Texto);
    return JanelaPerguntaEntrega ? JanelaPerguntaEntrega(Texto) : false;
}

int TDMEntrega::CriarEntrega(int CodCliente, const QString& ATipo, bool Ficha) {
    const bool ehEntrega = ATipo == QLatin1String("ENTREGA");
    bd::Transacao t(m_c);
    // Numbered under the delivery controller's advisory lock; the code comes
    // from the sequence, which is never moved back.
    auto e = TController_Entrega(m_c).Nova(CodCliente, ATipo);
    e->Status = QStringLiteral("Aberta");
    e->Ficha = ehEntrega ? false : Ficha;
    if (!ehEntrega)
        e->Taxaentrega = 0;
    e->Taxatotalgeral = 0;
    e->DescontoEntrega = 0;
    e->AcrescimoEntrega = 0;
    e->Totalprodutos = 0;
    e->Troco = 0;
    domain::internos::inserirOuAtualizar(m_c, *e);
    t.confirmar();
    EmAlteracao = false;
    Tipo = ATipo;
    CarregarEntrega(e->Codentrega);
    return e->Codentrega;
}

void TDMEntrega::AtualizarTotaisEntrega() {
    if (m_codEntrega <= 0)
        return;
    try {
        // Add-on rows are folded into their main item; cancelled items charge nothing.
        m_c.executar(QStringLiteral(
                         "update entrega e set totalprodutos = s.total, "
                         "taxatotalgeral = s.total + coalesce(e.taxaentrega, 0) + coalesce(e.acrescimoentrega, 0) "
                         "- coalesce(e.descontoentrega, 0) "
                         "from (select greatest(coalesce(sum(valortotal), 0), 0) as total from produtoentrega "
                         "where codentrega = :e and coalesce(sequenciaacrescimo, 0) = 0 "
                         "and not coalesce(cancelado, false)) s where e.codentrega = :e"),
                     {{QStringLiteral("e"), m_codEntrega}});
    } catch (const bd::ErroBD& ex) {
        AvisarEntrega(QString::fromUtf8(ex.what()) + QStringLiteral(" Erro ao atualizar os valores da entrega. ErroBD"));
    } catch (const std::exception& ex) {
        AvisarEntrega(QString::fromUtf8(ex.what()) + QStringLiteral(" Erro ao atualizar os valores da entrega. Exception"));
    }
}

void TDMEntrega::ZerarSequenciaDiaria() {
    try {
        m_c.executar(QStringLiteral("update configuracao set zerarsequenciadiaria = true, zerarsequenciadiariabalcao = true"));
        AvisarEntrega(QStringLiteral("Operação realizada com sucesso."));
    } catch (const std::exception& ex) {
        AvisarEntrega(QStringLiteral("ErroBD Operação Não Pode Ser Realizada, ERRO : ") + QString::fromUtf8(ex.what()));
    }
}

int TDMEntrega::CodigoConsumidorFinal() {
    return domain::TController_Cliente(m_c).ConsumidorFinal();
}

bool AplicarTaxaDoBairroEntrega(TDMEntrega* DM, TTaxaDoBairro& Taxa) {
    Taxa = {};
    if (!DM || DM->CodEntrega() <= 0)
        return false;
    auto& c = DM->Conexao();
    const auto r = c.executar(QStringLiteral("select tipo, coalesce(codcliente, 0) from entrega where codentrega = :e"),
                              {{QStringLiteral("e"), DM->CodEntrega()}});
    if (!r.linhas() || r.valor(0, 0).toString().compare(QLatin1String("ENTREGA"), Qt::CaseInsensitive) != 0 ||
        EntregaDeIntegracao(c, DM->CodEntrega()))
        return false;
    Taxa = TaxaDoCliente(c, r.valor(0, 1).toInt());
    bd::Transacao t(c);
    c.executar(QStringLiteral("update entrega set taxaentrega = :t where codentrega = :e"),
               {{QStringLiteral("t"), Taxa.Taxa}, {QStringLiteral("e"), DM->CodEntrega()}});
    DM->AtualizarTotaisEntrega();
    t.confirmar();
    return true;
}

} // namespace mesalto::entrega
