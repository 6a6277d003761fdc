#pragma once
// Who takes a delivery out. The V2 picker lists the active couriers with how
// many orders each has on the road (the order's current courier first) and
// writes the choice itself; the older dialog only returns the chosen employee
// and InformarEntregador writes it.

#include "plataforma/dados/consulta.h"

#include <QList>
#include <QPair>
#include <QString>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::entrega {

class TRegrasEntregadorV2 {
public:
    TRegrasEntregadorV2(bd::Conexao& c, int CodEntrega);

    // codfuncionario, nome, emrota, subtexto, selo.
    dados::Consulta QEntregadores;

    // The order's courier becomes the current one (0 when none).
    void Mostrar();
    // Reloads the list for the typed text.
    void Carregar(const QString& Busca);
    QString TextoVazio() const { return FTextoVazio; }
    int CodAtual() const { return FCodAtual; }
    int CodEntrega() const { return FCodEntrega; }
    // True once a courier was set or removed.
    bool Alterou() const { return FAlterou; }

    // Writes the chosen courier; false with the notice when none is chosen.
    bool Escolher(int CodFuncionario, QString& Aviso);
    // Removes the courier of the order.
    void RetirarEntregador();

private:
    bd::Conexao& FConexao;
    int FCodEntrega;
    int FCodAtual = 0;
    bool FAlterou = false;
    QString FTextoVazio;
};

// The couriers of the older dialog (code, name), ordered by name.
QList<QPair<int, QString>> ListarEntregadoresLegado(bd::Conexao& c);

// "Gerar" of the older dialog: the lookup's key read as a number (0 when
// empty or not a number).
int CodigoEntregadorEscolhido(const QString& Chave);

} // namespace mesalto::entrega
