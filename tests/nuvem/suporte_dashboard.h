/*
 * Builds table-order snapshots with predictable values and reads single values by SQL, so the
 * dashboard tests can save a payload and check the resulting rows in a line each.
 */
#pragma once
// Helpers of the dashboard sync tests: snapshot payloads and outbox reads.

#include "nuvem/dashboard_movimento.h"
#include "plataforma/bd/conexao.h"

#include <QString>
#include <memory>

namespace mesalto::teste {

// A table-order snapshot with `itens` item lines and one payment.
inline std::unique_ptr<nuvem::TDashboardMovimentoPayload> retratoMesa(const QString& chave, int codPedido,
                                                                      int itens = 1,
                                                                      const QString& cnpj = QStringLiteral("12345678000199")) {
    // The new payload already owns its Movimento, so the header can be filled at once, while item
    // and payment lines start empty and are added here.
    auto p = std::make_unique<nuvem::TDashboardMovimentoPayload>();
    auto& m = *p->Movimento;
    m.Chave_integracao = chave;
    m.Origem = QStringLiteral("MESA");
    m.Operacao = QStringLiteral("ATUALIZACAO");
    m.Tipo = QStringLiteral("MESA");
    m.Status_movimento = QStringLiteral("ABERTA");
    m.Cnpj_emitente = cnpj;
    m.Imei = QStringLiteral("CAIXA3");
    m.Cod_mesa = 4;
    m.Cod_pedido = codPedido;
    // Header total, item values and payment agree: 3 items give 30.0 in each. With 0 items the
    // total is 0.0 and a payment line of 0.0 is still added.
    m.Total_geral = 10.0 * itens;
    for (int i = 0; i < itens; ++i) {
        auto it = std::make_unique<nuvem::TDashboardMovimentoItem>();
        it->Sequencia = i + 1;
        it->Descricao = QStringLiteral("Item %1").arg(i + 1);
        it->Quantidade = 1.0;
        it->Valor_total = 10.0;
        p->Itens.push_back(std::move(it));
    }
    auto pg = std::make_unique<nuvem::TDashboardMovimentoPgto>();
    pg->Sequencia = 1;
    pg->Valor_pago = 10.0 * itens;
    p->Pagamentos.push_back(std::move(pg));
    return p;
}

// The query must yield a single value, such as a count.
inline int contar(bd::Conexao& c, const QString& sql) {
    return c.executar(sql).unicoValor().toInt();
}

inline QString valorTexto(bd::Conexao& c, const QString& sql) {
    return c.executar(sql).unicoValor().toString();
}

} // namespace mesalto::teste
