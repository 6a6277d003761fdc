#pragma once
// The restaurant's data sources: the routines' queries over deliveries and
// counter orders (entrega), table orders (pedido) and customers (cliente).
// Deliveries imported from iFood never take part (iFood does not pass the
// customer's phone on); other imported deliveries do.

#include "crm/rotina_pesquisa.h"
#include "crm/rotina_sumidos.h"

namespace mesalto::crm {

class TFonteGeralRestaurante : public TFonteGeralCrm {
public:
    QString PedidosPorDiaDaSemana() const override;
};

class TFonteSumidosRestaurante : public TFonteSumidos {
public:
    QString PedidosPorCliente() const override;
    // com_balcao = 0 when only deliveries count, else 1.
    void Preparar(dados::Consulta& consulta, const TConfigSumidos& config) const override;
    QString PedidosDepois() const override;
};

class TFontePesquisaRestaurante : public TFontePesquisa {
public:
    QString PedidosFechados() const override;
    void PrepararPedidos(dados::Consulta& q, const TConfigPesquisa& config, const QDateTime& desde,
                         const QDateTime& ate, bool fila) const override;
    void InformarOrigem(dados::Consulta& insercao, const dados::Consulta& pedidos) const override;
    QString UltimoDiaComMovimento() const override;
    QString DiaMaisForte() const override;
    void PrepararDiaMaisForte(dados::Consulta& q, const QDate& ultimo) const override;
    QString Proxima() const override;
    QString Resumo() const override;
    QString EnviadasDoDia() const override;
    QString ParaTratar() const override;
};

// The system name the restaurant binds with.
inline const QString SistemaRestaurante = QStringLiteral("RESTAURANTE");

// At program start, before the login binds the module: the three sources under
// "RESTAURANTE" and the two routines. Safe to call more than once.
void RegistrarRestaurante();

} // namespace mesalto::crm
