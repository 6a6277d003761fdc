#include "pagamento/nfce/servicos_venda.h"

#include "plataforma/nucleo/relogio.h"

#include <stdexcept>

namespace mesalto::nfce {

int ServicosVendaBD::duplicarVendaContingencia(int) {
    throw std::runtime_error("Cópia de venda em contingência indisponível");
}

void ServicosVendaBD::aoCancelarVenda(int codvenda) {
    if (codvenda <= 0) return;
    m_c.executar(QStringLiteral("UPDATE venda SET sincronizado = false WHERE codvenda = :cv"),
                 {{"cv", codvenda}});
}

int ServicosVendaBD::codCaixa(int codvenda) {
    const auto r = m_c.executar(QStringLiteral("SELECT codcaixa FROM venda WHERE codvenda = :cv"),
                                {{"cv", codvenda}});
    return r.linhas() ? r.valor(0, 0).toInt() : 0;
}

void ServicosVendaBD::atualizarDataEmissao(int codvenda) {
    const QDateTime agora = Relogio::agora();
    m_c.executar(QStringLiteral("UPDATE venda SET dataemisao = :d, datasaida = :d, horasaida = :h "
                                "WHERE codvenda = :cv"),
                 {{"d", agora.date()}, {"h", agora.toString(QStringLiteral("HH:mm"))}, {"cv", codvenda}});
}

void ServicosVendaBD::gravarCNF(int codvenda, int cnf) {
    m_c.executar(QStringLiteral("UPDATE venda SET cnfe = :c WHERE codvenda = :cv"),
                 {{"c", cnf}, {"cv", codvenda}});
}

void ServicosVendaBD::gravarJustificativaCancelamento(int codvenda, const QString& texto) {
    m_c.executar(QStringLiteral("UPDATE venda SET justificativacancelamento = :j WHERE codvenda = :cv"),
                 {{"j", texto}, {"cv", codvenda}});
}

void ServicosVendaBD::ajustarItens(int codvenda) {
    m_c.executar(QStringLiteral("UPDATE produtovenda p SET nitemnfe = n.ordem FROM "
                                "(SELECT sequencia, row_number() OVER (ORDER BY sequencia) AS ordem FROM produtovenda "
                                "WHERE codvenda = :cv AND statusatualizado IS NULL) n "
                                "WHERE p.sequencia = n.sequencia"),
                 {{"cv", codvenda}});
}

} // namespace mesalto::nfce
