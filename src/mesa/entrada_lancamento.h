#pragma once
// What an operator types into a product search box of the V2 screens:
// "3*123" (three of product 123), "10,50/123" (R$ 10,50 worth of 123) and the
// 13-digit labels printed by shop scales (product code plus weight or price).
// Both readers are total: malformed input gives the neutral record.

#include <QString>

namespace mesalto::mesa {

struct TEntradaLancamentoV2 {
    QString Termo;          // what is left to search for, trimmed
    double Quantidade = 1;  // multiplier typed before '*'
    bool QuantidadeDigitada = false; // the '*' form was typed
    double Valor = 0;       // money typed before '/'
    bool PorValor = false;  // the value form was typed

    // The multiplier, or Valor / APreco rounded half up to four decimals
    // (0 for a price <= 0) for the value form.
    double QuantidadeParaPreco(double APreco) const;
};

struct TCodigoBalanca {
    bool Valido = false;
    int CodigoProduto = 0;
    double Peso = 0;       // kilograms, weight labels
    bool PorPreco = false; // the label carries a price
    double Preco = 0;      // reais, price labels

    // The weight, or Preco / unit price rounded to three decimals with ties
    // to even (0 for a price <= 0) on price labels.
    double QuantidadePara(double APreco) const;
};

// The settings switches that choose the label layout.
struct TChavesBalanca {
    bool ProdutoImportado = false;  // utilizacodbarraprodimportado: no label is read
    bool ElginCodigo5 = false;      // pdvcodbalancaelgindtcodigo5
    bool Elgin = false;             // pdvcodbalancaelgindt
    bool Preco = false;             // pdvcodbarrabalancapreco
    bool PrecoSeisDigitos = false;  // pdvcodbarrabalancaseisdigitospreco

    // From the settings rows of the program (all off when unreadable).
    static TChavesBalanca Ler();
};

// The number typed before the first `ASinal` ('.' read as the decimal comma,
// blanks dropped; 0 when it does not convert); `ARestante` gets the trimmed
// text after the sign (empty when there is no sign).
double NumeroAntesDoSinal(QChar ASinal, const QString& ATexto, QString& ARestante);
// Not empty and only the digits 0-9.
bool SoDigitos(const QString& ATexto);

TEntradaLancamentoV2 InterpretarQuantidadeDigitada(const QString& ATexto);
TCodigoBalanca DecodificarCodigoBalanca(const QString& ATexto, const TChavesBalanca& AChaves);
// With the program's settings.
TCodigoBalanca DecodificarCodigoBalanca(const QString& ATexto);

} // namespace mesalto::mesa
