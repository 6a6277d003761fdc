#pragma once
// A till's NFC-e contingency state and its open operator shift. "Now" comes
// from Relogio. Reads of a till without a row throw std::out_of_range where
// noted.

#include "domain/entidades/caixa_contingencia.h"
#include "plataforma/bd/conexao.h"

#include <memory>

namespace mesalto::domain {

class TController_Caixa {
public:
    explicit TController_Caixa(bd::Conexao& c) : m_c(c) {}

    bool Existe(int CodCaixa);
    // Identity, series, shift, opening employee and controlacaixa; empty when none.
    std::unique_ptr<TCaixa> Buscar(int CodCaixa);
    QString NumeroCaixa(int CodCaixa);                  // throws when no row
    QDateTime DataHoraEntradaContingencia(int CodCaixa); // throws when no row
    // Forced contingency (when counted) wins; else the till's flag (throws when no row).
    bool EmContingencia(int CodCaixa, bool ConsiderarForcada);
    void EntrarContingencia(int CodCaixa);
    // Renews the entry moment once 24 whole hours have passed; never throws.
    void RenovarEntradaContingencia(int CodCaixa);
    void IncrementarQtdContingencia(int CodCaixa); // throws when no row
    // Time (minutes above the NFC-e setting) or count reached; never while forced.
    bool TempoContingenciaEsgotado(int CodCaixa);
    // Leaves contingency (offline receipts left to send) and ends a forced
    // contingency, in one transaction.
    void SairContingencia(int CodCaixa);
    // The sale code as text; empty for 0 or less.
    void GravarVendaAtual(int CodCaixa, int CodVenda);

private:
    std::unique_ptr<TCaixa> linha(int CodCaixa, const QStringList& colunas);
    bd::Conexao& m_c;
};

class TController_MovimentoAcumulado {
public:
    explicit TController_MovimentoAcumulado(bd::Conexao& c) : m_c(c) {}
    // True when the till has an open operator with a shift; CodMovimento gets
    // the till's shift (0 when the till does not exist).
    bool MovimentoAberto(int CodCaixa, int& CodMovimento);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
