#pragma once
// Delivery fee by the customer's neighbourhood. Customers type their
// neighbourhood freely, so names are compared through a key that ignores
// blanks, case and accents.

#include "plataforma/nucleo/currency.h"

#include <QString>
#include <QVector>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::entrega {

struct TTaxaDoBairro {
    Currency Taxa;
    QString BairroDoCliente;  // as found, blanks normalised
    QString BairroCadastrado; // registered name that matched; empty when none
};

struct TBairroCadastrado {
    int CodBairro = 0;
    QString Nome;
    Currency Taxa;
    QString Chave;
};

struct TGrafia {
    QString Texto;
    int Clientes = 0;
};

struct TBairroDosClientes {
    QString Chave;
    QString Nome;     // the most used spelling
    int Clientes = 0; // customers using any spelling of the key
    QString Grafias;  // the spellings, for the operator
};

// Trims and turns every inner run of blanks (codes up to 32) into one space.
QString NormalizarEspacosBairro(const QString& Texto);
QString ChaveBairro(const QString& Texto);

Currency TaxaEntregaPadrao(bd::Conexao& c);
QVector<TBairroCadastrado> BairrosCadastrados(bd::Conexao& c);
TTaxaDoBairro TaxaDoCliente(bd::Conexao& c, int CodCliente);
QString DescreverTaxaDoBairro(const TTaxaDoBairro& Taxa);
inline bool TaxaDoBairroTemCadastro(const TTaxaDoBairro& Taxa) { return !Taxa.BairroCadastrado.isEmpty(); }
bool EntregaDeIntegracao(bd::Conexao& c, int CodEntrega);
QVector<TBairroDosClientes> BairrosDosClientes(bd::Conexao& c);
// Rewrites every spelling of the key to Nome, in one transaction; the number
// of customers changed.
int UnificarGrafiaBairro(bd::Conexao& c, const QString& Chave, const QString& Nome);

} // namespace mesalto::entrega
