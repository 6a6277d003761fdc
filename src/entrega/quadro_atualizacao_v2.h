#pragma once
// When the delivery board reloads: only when its signature changed (or when
// forced), under the wait overlay when asked, with one error notice per
// streak of failed loads. Plain rules; the page gives the steps.

#include "entrega/dm_delivery_rest_v2.h"

#include <QDate>
#include <QString>
#include <functional>

namespace mesalto::entrega {

// The board's part of the signature besides the data: the stages shown, the
// counter filter, the platform filter and the day.
QString AssinaturaDoQuadroAtual(const QString& AAssinaturaDados, const TConfigQuadroV2& AConfig, int ACodPlataforma,
                                const QDate& AHoje);

class TAtualizacaoQuadroV2 {
public:
    // A throw gives a blank signature (which forces a reload).
    std::function<QString()> LerAssinatura;
    std::function<void()> AtualizarResumo;
    // False when it loaded nothing (a card is being dragged); a throw is a failure.
    std::function<bool()> Recarregar;
    std::function<void(const QString& texto)> AvisoErro;
    std::function<void(const QString& texto, const QString& ajuda)> MostrarAguarde;
    std::function<void()> EsconderAguarde;
    // Paints the page at once (the performance log times the paint).
    std::function<void()> Pintar;

    // Whether the board was reloaded.
    bool Atualizar(bool AForcar, bool AComAguarde);
    QString Assinatura() const { return FAssinatura; }
    bool Falhou() const { return FFalhou; }
    // Forgets the last signature so the next tick reloads.
    void Invalidar() { FAssinatura.clear(); }

private:
    bool recarregar();
    QString FAssinatura;
    bool FFalhou = false;
};

} // namespace mesalto::entrega
