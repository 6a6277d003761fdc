#pragma once
// The open-table dialog of the V2 board (it opens the table itself) and the
// service-mode chooser of its "Atendimento" button. Their rules live in
// src/mesa (TRegrasAbrirMesaV2); these windows only bind them.

#include "plataforma/nucleo/gancho.h"
#include "mesa/abrir_mesa_v2.h"
#include "mesa_telas/dialogos_v2.h"

#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QSpinBox;

namespace mesalto::mesa {
class TController_Mesa;
class TDMRestauranteV2;
} // namespace mesalto::mesa

namespace mesalto::controles {
class TComboC;
class TEditC;
}

namespace mesalto::mesa_telas {

class TFAbrirMesaRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFAbrirMesaRestV2(mesa::TController_Mesa& AControlador, mesa::TDMRestauranteV2& ADM, int ACodVendedorLogado,
                      QWidget* APai = nullptr);
    ~TFAbrirMesaRestV2() override;

    void Preparar(const QString& ANomeMesa, bool AMesaFixa);
    // The opened table (the caller owns it), or nothing when cancelled.
    static std::unique_ptr<domain::TMesa> Executar(mesa::TController_Mesa& AControlador, mesa::TDMRestauranteV2& ADM,
                                                   int ACodVendedorLogado, const QString& ANomeMesa, bool AMesaFixa);
    std::unique_ptr<domain::TMesa> TomarMesa() { return FRegras.TomarMesa(); }

    // The customer dialog of the opening (the program's opener by default).
    mesa::TPerguntarClienteAbertura PerguntarCliente;

    controles::TEditC* CampoMesa() const { return edMesa; }
    controles::TComboC* Atendente() const { return cbAtendente; }
    QWidget* PainelAtendente() const { return pnAtendente; }
    QWidget* PainelPessoas() const { return pnPessoas; }
    QWidget* Teclado() const { return pnColTeclado; }
    QSpinBox* Pessoas() const { return qtPessoas; }
    QLabel* DetalheAtendente() const { return lbLogado; }
    const mesa::TRegrasAbrirMesaV2& Regras() const { return FRegras; }
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void seguirMesaDigitada();
    void atendenteMudou();
    void focar(mesa::TCampoAbrirMesa ACampo);
    void tecla(const QString& ATecla);

    mesa::TDMRestauranteV2& FDM;
    mesa::TRegrasAbrirMesaV2 FRegras;
    bool FMostrado = false;
    controles::TEditC* edMesa;
    QWidget *pnAtendente, *pnPessoas, *pnColTeclado;
    controles::TComboC* cbAtendente;
    QLabel* lbLogado;
    QSpinBox* qtPessoas;
};

// The service-mode chooser: counter, delivery, the day's queue. Its targets
// are the delivery screens', reached through the openers below.
class TFAtendimentoRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    explicit TFAtendimentoRestV2(QWidget* APai = nullptr);
    static void Executar();

    controles::TBotaoFocoC* BotaoBalcao() const { return btBalcao; }
    controles::TBotaoFocoC* BotaoEntrega() const { return btEntrega; }
    controles::TBotaoFocoC* BotaoFila() const { return BotaoConfirmar(); }
    void Balcao();
    void Entrega();
    void Fila();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    controles::TBotaoFocoC *btBalcao, *btEntrega;
};

// The delivery screens the chooser opens (installed by the delivery screens).
// The order queue on an initial type ("BALCAO", or empty for all).
inline TGancho<void(const QString& ATipo)> AbridorFilaEntregaBalcaoV2{"mesa_telas::AbridorFilaEntregaBalcaoV2"};
// A new delivery order; its code, 0 when abandoned.
inline TGancho<int()> AbridorNovaEntregaV2{"mesa_telas::AbridorNovaEntregaV2"};
// A new counter order (a ficha sale when AFicha) opened in its entry screen;
// its code, 0 or less when none was created.
inline TGancho<int(bool AFicha)> AbridorNovoBalcaoV2{"mesa_telas::AbridorNovoBalcaoV2"};

} // namespace mesalto::mesa_telas
