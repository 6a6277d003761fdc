#pragma once
// What the customer-relationship panel, its views and the routines' forms
// share: the panel context, the dialogs (one interface, so tests record
// them), modal show under the curtain, the field notice, the ON/OFF pill
// and the flow that sends a test message. GUI thread only.

#include "crm/rotinas.h"
#include "crm/vozzi.h"
#include "crm_telas/regras_crm.h"

#include <QDateTime>
#include <QUrl>
#include <functional>

class QDialog;
class QWidget;

namespace mesalto::controles {
class TAvisoC;
class TToolbarC;
enum class TTomAvisoC;
} // namespace mesalto::controles

namespace mesalto::crm_telas {

// The dialogs the screens ask for. The real one uses the V2 dialogs, the
// text prompt of the control library and the desktop's browser.
class IDialogosCrm {
public:
    virtual ~IDialogosCrm() = default;
    virtual int Modal(QDialog* d) = 0;
    virtual void MostrarAguarde(const QString& texto, const QString& ajuda) = 0;
    virtual void EsconderAguarde() = 0;
    virtual void Informar(const QString& titulo, const QString& mensagem, const QString& detalhe,
                          const QString& ok) = 0;
    virtual bool Confirmar(const QString& titulo, const QString& mensagem, const QString& sim,
                           const QString& detalhe, bool destrutivo, const QString& nao) = 0;
    virtual bool PedirTexto(const QString& titulo, const QString& rotulo, QString& valor, int maximo,
                            bool toque) = 0;
    virtual void AbrirUrl(const QUrl& url) = 0;
};
IDialogosCrm& DialogosCrm();
// Null restores the real dialogs.
void DefinirDialogosCrm(IDialogosCrm* d);

// The shared state of one panel and its views.
class TContextoPainelCrm {
public:
    TContextoPainelCrm(std::function<void()> aoAtualizar, std::function<void()> aoMostrar)
        : FAoAtualizar(std::move(aoAtualizar)), FAoMostrar(std::move(aoMostrar)) {}

    bd::Conexao* Conexao = nullptr;
    crm::TConfigVozzi ConfigVozzi;
    crm::TRetornoVozzi RetornoVozzi;
    QDateTime ConferidoEm;
    crm::TCasaCrm Casa;
    controles::TAvisoC* Aviso = nullptr;

    void Atualizar() {
        if (FAoAtualizar)
            FAoAtualizar();
    }
    void Mostrar() {
        if (FAoMostrar)
            FAoMostrar();
    }
    bool SemConexao() const { return SemConexaoCrm(ConfigVozzi, RetornoVozzi); }
    // Opens the service's web panel (of the ticket's conversation); without
    // an address, the notice "Configure a conexão com o Vozzi primeiro.".
    void AbrirNoVozzi(const QString& ticket);

private:
    std::function<void()> FAoAtualizar, FAoMostrar;
};

// Creates the native windows of the control and its children.
void CriarJanelas(QWidget* w);
// 0 for none; else shown modally under the application curtain.
int MostrarModalCrm(QDialog* d);
void MostrarAguardeCrm(const QString& texto, const QString& ajuda);
void EsconderAguardeCrm();
// Hides the wait overlay, then the information dialog with "Entendi".
void InformarFalhaCrm(const QString& titulo, const QString& mensagem, const QString& detalhe);
bool PedirTextoCrm(const QString& titulo, const QString& rotulo, QString& valor, int maximo);
// Alert toast and focus on the field.
void AvisarCampo(controles::TAvisoC* aviso, const QString& texto, QWidget* campo);
void MostrarPilulaLigada(controles::TToolbarC* barra, bool ligada);
// Shows the toast when there is a notice component.
void Avisar(controles::TAvisoC* aviso, const QString& texto, controles::TTomAvisoC tom);

// Asks for a mobile with area code (the last one typed offered again).
bool PedirCelularTeste(controles::TAvisoC* aviso, const QString& ddd, QString& numero);
// Forgets the remembered number (tests; program end).
void EsquecerCelularTeste();

using TMontarMensagemCrm = std::function<crm::TMensagemVozzi(const QString& numero)>;
// Settings complete, the optional check, a number, then the message straight
// to the service (no queue row).
void EnviarTesteCrm(controles::TAvisoC* aviso, const QString& ddd, const TMontarMensagemCrm& montar,
                    const std::function<bool()>& antes = {});

} // namespace mesalto::crm_telas
