#pragma once
// The attendant chooser's rules: the current attendant starts chosen, a search
// that hides the choice clears it, and the confirm button follows the choice.

#include <QList>
#include <QPair>
#include <QString>

namespace mesalto::mesa {

class TRegrasSelecionarAtendenteV2 {
public:
    void Preparar(const QString& ATitulo, const QString& ANomeMesa, int ACodAtual);
    // The list after a reload (code, name, in order): the choice stays only
    // when the list still holds it.
    void Recarregado(const QList<QPair<int, QString>>& ALinhas);
    // A card marked (0: none).
    void Marcar(int ACodVendedor);

    const QString& Titulo() const { return FTitulo; }
    const QString& NomeMesa() const { return FNomeMesa; }
    int CodAtual() const { return FCodAtual; }
    int Escolhido() const { return FCodEscolhido; }
    const QString& NomeEscolhido() const { return FNomeEscolhido; }
    bool ConfirmarHabilitado() const { return FCodEscolhido > 0; }
    QString TextoConfirmar() const;
    // False with the toast when nothing is chosen.
    bool Confirmar(QString& AAviso) const;

private:
    QString FTitulo, FNomeMesa, FNomeEscolhido;
    int FCodAtual = 0, FCodEscolhido = 0;
    QList<QPair<int, QString>> FLinhas;
};

} // namespace mesalto::mesa
