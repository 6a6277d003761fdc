#pragma once
// Rules of the V2 account adjustment dialog: the target tabs, R$ or %, the
// preview of the total before and after, the reason and supervisor lines,
// the confirm caption and the confirm steps. The adjustment itself is the
// payment rules'; refusals go through the V2 dialogs, warnings to the
// dialog's notice.

#include "mesa/acoes_v2.h"
#include "pagamento/conta/pagamento_rest_v2.h"

#include <QString>

namespace mesalto::pagamento_telas {

using pagamento::TAlvoAjusteRestV2;

// Which colour a caption takes: its target's, or the surcharge's or discount's tab.
enum class TCorAjusteV2 { caAlvo, caAcrescimo, caDesconto };

enum class TResultadoAjusteV2 { raFica, raCancela, raAplicou };

class TRegrasAjusteContaRestV2 {
public:
    TRegrasAjusteContaRestV2(pagamento::TPagamentoRestV2& AConta, TAlvoAjusteRestV2 AAlvo, const QString& ATextoAlvo,
                             mesa::TAvisoV2 AAviso = {});

    // ---- Showing.
    bool TaxaVisivel() const { return !FConta.ContaEhMesa(); }
    bool MotivoVisivel();
    const QString& TextoAlvo() const { return FTextoAlvo; }

    // ---- Target and unit.
    TAlvoAjusteRestV2 Alvo() const { return FAlvo; }
    // Prepares the target (tab change): unit, labels, value 0, reason cleared.
    void DefinirAlvo(TAlvoAjusteRestV2 AAlvo);
    // Left/Right among the visible tabs (no wrap).
    void MoverAlvo(int ADirecao);
    bool PercentualPermitido() const;
    bool EmPercentual() const { return FEmPercentual; }
    // Toggles R$/% where percentages are allowed; resets the value.
    void AlternarUnidade();
    // "− " for a discount, "+ " for a surcharge.
    QString Sinal() const;
    QString Prefixo() const { return Sinal() + (FEmPercentual ? QStringLiteral("%") : QStringLiteral("R$")); }
    QString RotuloValor() const;
    QString LinhaAtual();

    // ---- The value and the preview.
    Currency Digitado() const { return FDigitado; }
    void DefinirValor(Currency ADigitado);
    Currency ValorEfetivo();
    Currency TotalAgora() { return FConta.TotalConta(); }
    Currency TotalDepois();
    QString LegendaDepois();
    TCorAjusteV2 CorLegenda();
    QString RotuloMotivo();
    bool MotivoObrigatorio() { return FConta.AjusteExigeMotivo(FAlvo, ValorEfetivo()); }
    bool MotivoHabilitado() const { return FAlvo != TAlvoAjusteRestV2::alTaxa; }
    QString LinhaSupervisor();
    QString TextoConfirmar();

    // ---- The reason.
    const QString& Motivo() const { return FMotivo; }
    void DefinirMotivo(const QString& AMotivo);
    bool MotivoComErro() const { return FMotivoErro; }

    // ---- Confirming. raAplicou leaves the result message in Mensagem().
    TResultadoAjusteV2 Confirmar();
    const QString& Mensagem() const { return FMensagem; }
    // What to focus after a refusal: the reason (true) or the value.
    bool FocarMotivo() const { return FFocarMotivo; }

    // Left/Right and Shift+5 outside the reason field; true when used.
    bool Tecla(int AKey, Qt::KeyboardModifiers AMod, bool ANoMotivo);

private:
    QString textoValor(Currency AValor);
    void aviso(const QString& ATexto);

    pagamento::TPagamentoRestV2& FConta;
    QString FTextoAlvo;
    mesa::TAvisoV2 FAviso;
    TAlvoAjusteRestV2 FAlvo;
    bool FEmPercentual = false;
    Currency FDigitado;
    QString FMotivo;
    bool FMotivoErro = false, FFocarMotivo = false;
    QString FMensagem;
};

} // namespace mesalto::pagamento_telas
