#pragma once
// Enumerations and rule records shared by the tax engine, its calculators and
// the reform-rule provider. Money, quantities and percentages are Currency
// (18.0000 means 18 %).

#include "plataforma/nucleo/currency.h"

#include <QString>
#include <cstdint>
#include <initializer_list>

namespace mesalto::motorfiscal {

using mesalto::Currency;

enum TTipoImposto : std::uint8_t {
    tiIPI,
    tiICMS,
    tiDIFAL,
    tiPISCOFINS,
    tiISS,
    tiIS,
    tiIBSCBS,
    tiRetencoes
};

// Set of TTipoImposto: one byte, bit n for ordinal n.
class TTributos {
public:
    constexpr TTributos() = default;
    constexpr TTributos(std::initializer_list<TTipoImposto> lista) {
        for (TTipoImposto t : lista)
            m_bits = std::uint8_t(m_bits | (1u << t));
    }
    static constexpr TTributos deBits(std::uint8_t bits) {
        TTributos t;
        t.m_bits = bits;
        return t;
    }
    // Every tax except the withholdings: the operation's default.
    static constexpr TTributos padrao() {
        return {tiIPI, tiICMS, tiDIFAL, tiPISCOFINS, tiISS, tiIS, tiIBSCBS};
    }

    constexpr bool contem(TTipoImposto t) const { return (m_bits >> t) & 1u; }
    constexpr bool vazio() const { return m_bits == 0; }
    constexpr std::uint8_t bits() const { return m_bits; }
    constexpr TTributos& incluir(TTipoImposto t) {
        m_bits = std::uint8_t(m_bits | (1u << t));
        return *this;
    }
    constexpr TTributos& excluir(TTipoImposto t) {
        m_bits = std::uint8_t(m_bits & ~(1u << t));
        return *this;
    }
    constexpr bool operator==(const TTributos&) const = default;

private:
    std::uint8_t m_bits = 0;
};

enum TRegimeTributario : std::uint8_t { rtSimplesNacional, rtNormal };
enum TTipoDocumento : std::uint8_t { tdNFe, tdNFCe, tdNFSe, tdCTe, tdNFCom, tdOutro };
enum TFinalidadeOperacao : std::uint8_t {
    foRevenda,
    foConsumoFinal,
    foAtivoImobilizado,
    foIndustrializacao
};
enum TModalidadeBCST : std::uint8_t {
    mbMargemValorAgregado,
    mbPauta,
    mbPrecoTabelado,
    mbValorOperacao
};
enum TModoIPI : std::uint8_t { miPercentual, miPorUnidade };
enum TRegimePISCOFINS : std::uint8_t { rpcCumulativo, rpcNaoCumulativo };

// What a reform CST implies.
struct TRegraCST {
    QString Cst;
    bool IndIBSCBS = false;
    bool IndRedBC = false;
    bool IndRedAliq = false;
    bool IndTransfCred = false;
    bool IndDif = false;
    bool IndAjusteCompet = false;
    bool IndIBSCBSMono = false;
    bool IndCredPresIBSZFM = false;
};

// What a classification code (cClassTrib) implies.
struct TRegraClassTrib {
    QString CClassTrib;
    QString Cst;
    Currency PRedIBS;
    Currency PRedCBS;
    bool IndTribRegular = false;
    bool IndCredPresOper = false;
    bool IndEstornoCred = false;
    bool MonofasiaPadrao = false;
    bool MonofasiaRetidaAnt = false;
    bool MonofasiaSujeitaRetencao = false;
    bool IndPercentualDiferencaBioCombustivel = false;
    QString TipoAliquota;
    int Anexo = 0;
};

// Reform rates in force; PIS is the Selective tax rate.
struct TAliquotasRT {
    Currency PCBS;
    Currency PIBSUF;
    Currency PIBSMun;
    Currency PIS;
};

} // namespace mesalto::motorfiscal
