#pragma once
// What the V2 screens share on top of the table controller: the dialogs they
// ask through (one interface, the widgets' implementation installed by the
// program, a recording fake in tests), the result and authorisation
// wrappers, the wait-overlay wrappers, the closing-gate texts, the counted
// install of the print unit's dialog hooks, the drawer, the scale and direct
// production printing. Plain rules: nothing here draws.

#include "plataforma/nucleo/gancho.h"
#include "mesa/aviso_v2.h"
#include "mesa/autorizacao.h"

#include <QDate>
#include <QString>
#include <functional>

namespace mesalto::domain {
class TAcaoMesa;
}

namespace mesalto::mesa {


// A toast on a screen's notice component.
using TAvisoV2 = std::function<void(const QString& ATexto, TTomAvisoV2 ATom)>;

class IDialogosV2 {
public:
    virtual ~IDialogosV2() = default;
    // The yes/no question (empty texts keep "Confirmar"/"Cancelar").
    virtual bool Confirmar(const QString& ATitulo, const QString& AMensagem, const QString& ATextoSim,
                           const QString& ADetalhe, bool ADestrutivo, const QString& ATextoNao) = 0;
    // The one-button notice.
    virtual void Informar(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe,
                          const QString& ATextoOk) = 0;
    // The notice of something done ("Pedido fechado."): the success icon,
    // never the alert; dialogs without one show it as Informar.
    virtual void InformarFeito(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe,
                               const QString& ATextoOk) {
        Informar(ATitulo, AMensagem, ADetalhe, ATextoOk);
    }
    // The supervisor prompt; the authoriser's code and name when granted.
    virtual bool Autorizar(TCTipoUsuario ATipo, int& ACodFuncionario, QString& ANomeFuncionario) = 0;
    virtual bool InformarData(const QString& ATitulo, const QString& APergunta, QDate& AData) = 0;
    // The weighing dialog: true with the weight, false when cancelled.
    virtual bool Pesar(const QString& ADescricao, double& APeso) = 0;
    // The weight typed in kilograms where no scale is integrated: true with
    // a weight above 0, false when cancelled.
    virtual bool DigitarPeso(const QString& ADescricao, double& APeso) = 0;
    // The single wait overlay.
    virtual void MostrarAguarde(const QString& ATexto, const QString& AAjuda) = 0;
    virtual void EsconderAguarde() = 0;
    virtual bool AguardeVisivel() const = 0;
    virtual QString TextoAguarde() const = 0;
    virtual QString AjudaAguarde() const = 0;
};

// The dialogs in use (installed by the program or a test); without one every
// question is refused and nothing is shown.
void DefinirDialogosV2(IDialogosV2* ADialogos);
IDialogosV2* DialogosV2();

// ---- wait overlay
void MostrarAguarde(const QString& ATexto, const QString& AAjuda);
void EsconderAguarde();
// Hides the overlay when visible; whether it was.
bool EsconderAguardeSeVisivel();
void ReexibirAguarde(bool AEstavaVisivel, const QString& ATexto, const QString& AAjuda);

// ---- messages
// Hides the overlay and shows the notice with the button "Entendi".
void InformarV2(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe = {});
// The same for something done, with the success icon.
void InformarFeitoV2(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe = {});
// True when the result exists and is not a refusal. A refusal (or no result)
// is shown unless AAviso is null: as a red toast without a title, else as a
// notice (the controller's text as detail under AMensagem, or as the message
// when AMensagem is empty). The caller still owns the result.
bool AcaoMesaOk(const domain::TAcaoMesa* AAcao, const TAvisoV2* AAviso, const QString& ATitulo,
                const QString& AMensagem);

// ---- authorisation
bool PedirAutorizacaoV2(TCTipoUsuario ATipo, QString& ANomeAutorizador);
bool AutorizarV2(TCTipoUsuario ATipo);

// ---- closing gate
struct TTextosDoPortaoV2 {
    QString Titulo, Mensagem, Detalhe, Confirmar, Cancelar;
    bool Destrutivo = false;
};
// Kinds 0 (open tables), 1 (print server), 2 (app API), 3 (delivery
// integration); other kinds give empty texts.
TTextosDoPortaoV2 TextosDoPortaoV2(int ATipo);
// May the system close? Kind 0 confirmed still needs an administrator;
// unknown kinds refuse without asking.
bool PortaoEncerramentoV2(int ATipo);

// ---- print hooks, installed for as long as any V2 print bracket is open
class TGanchosImpressaoV2 {
public:
    // AInstalar sets the print unit's three hooks to the V2 dialogs;
    // ALimpar clears them (the classic questions come back).
    static void Configurar(std::function<void()> AInstalar, std::function<void()> ALimpar);
    static void Instalar();
    static void Remover();
    static int Contador();
};
inline void InstalarDialogosImpressaoV2() { TGanchosImpressaoV2::Instalar(); }
inline void RemoverDialogosImpressaoV2() { TGanchosImpressaoV2::Remover(); }
// The print unit's questions as the V2 dialogs ask them.
bool PerguntarImpressaoV2(const QString& AMensagem);
bool InformarDataFichaV2(QDate& AData);

// ---- other wrappers
// Set by the V2 restaurant screen; unset: deliveries may go to payment.
inline TGancho<bool()> GanchoPagamentoEntrega{"mesa::GanchoPagamentoEntrega"};
bool PagamentoEntregaLiberado();

// The drawer routines (wired by the program).
inline TGancho<bool()> GanchoGavetaConfigurada{"mesa::GanchoGavetaConfigurada"};
inline TGancho<void()> GanchoAbrirGaveta{"mesa::GanchoAbrirGaveta"}; // throws std::exception on failure
// Never raises: failures become the "A gaveta não abriu." notice.
void AbrirGavetaV2(bool APorMao);

// Whether this workstation's scale is integrated (the scale service).
inline TGancho<bool()> GanchoBalancaIntegrada{"mesa::GanchoBalancaIntegrada"};
// "KG" with an integrated scale asks the weighing dialog (false when
// cancelled); any other unit goes on with the quantity it had (true).
// Without a scale, ADigitarSemBalanca asks the weight typed instead (a
// screen with its own quantity box leaves it off).
bool PesarItemNaBalanca(const QString& AUnidade, const QString& ADescricao, double& APeso,
                        bool ADigitarSemBalanca = false);
// A kilogram weight as typed in pt_BR ("0,450"; "0.450" too): 0 when the
// text is not a weight above 0.
double PesoDigitado(const QString& ATexto);

// Prints an order's production guides at once (the print unit).
inline TGancho<void(int ACodPedido)> GanchoGuiaProducaoMesa{"mesa::GanchoGuiaProducaoMesa"};
// With restimprimirsemenviarproimpressoes on and a code above 0.
void ImprimirProducaoSemFila(int ACodPedido);

} // namespace mesalto::mesa
