/*
 * Keeps the state of an attendant chooser and derives the confirm button's text and outcome from
 * it. Preparar starts with the current code but no name; Recarregado brings the list and runs
 * Marcar again, which finds the name or drops the choice. Marcar reads the list last stored, so a
 * list has to arrive before a mark can hold.
 */
#include "mesa/selecionar_atendente_v2.h"

namespace mesalto::mesa {

void TRegrasSelecionarAtendenteV2::Preparar(const QString& ATitulo, const QString& ANomeMesa, int ACodAtual) {
    FTitulo = ATitulo;
    FNomeMesa = ANomeMesa;
    FCodAtual = ACodAtual;
    FCodEscolhido = ACodAtual;
    FNomeEscolhido.clear();
}

void TRegrasSelecionarAtendenteV2::Recarregado(const QList<QPair<int, QString>>& ALinhas) {
    const int lembrado = FCodEscolhido;
    FLinhas = ALinhas;
    Marcar(lembrado);
}

void TRegrasSelecionarAtendenteV2::Marcar(int ACodVendedor) {
    // Cleared before the search, so a code absent from the list leaves nothing chosen: with only 7
    // listed, Marcar(9) ends at 0.
    FCodEscolhido = 0;
    FNomeEscolhido.clear();
    if (ACodVendedor <= 0)
        return;
    for (const auto& [cod, nome] : FLinhas)
        if (cod == ACodVendedor) {
            FCodEscolhido = cod;
            FNomeEscolhido = nome;
            return;
        }
}

QString TRegrasSelecionarAtendenteV2::TextoConfirmar() const {
    // The attendant already in charge is kept, not swapped for itself.
    if (FCodEscolhido > 0 && FCodEscolhido == FCodAtual && !FNomeEscolhido.isEmpty())
        return QStringLiteral("Manter ") + FNomeEscolhido;
    return FCodEscolhido > 0 && !FNomeEscolhido.isEmpty() ? QStringLiteral("Trocar para ") + FNomeEscolhido
                                                          : QStringLiteral("Trocar atendente");
}

bool TRegrasSelecionarAtendenteV2::Confirmar(QString& AAviso) const {
    AAviso.clear();
    if (FCodEscolhido > 0)
        return true;
    AAviso = QStringLiteral("Escolha um atendente na lista.");
    return false;
}

} // namespace mesalto::mesa
