#pragma once
// "Despachar vários": the delivery orders in preparation or ready, marked
// with a check, filtered by number, customer, street or neighbourhood, sent
// out at once with an optional courier; and "Resultado do despacho", the
// summary of what left and what stayed. Binds TRegrasDespacharVariosV2.

#include "entrega/delivery_rest_v2.h"
#include "entrega/despachar_varios_v2.h"
#include "mesa_telas/dialogos_v2.h"

#include <QStringList>
#include <functional>
#include <memory>

class QLabel;

namespace mesalto::controles {
class TBotaoC;
class TComboC;
class TEditC;
class TListaCardsC;
class TResumoC;
} // namespace mesalto::controles

namespace mesalto::entrega_telas {

class TFResumoDespachoRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFResumoDespachoRestV2(const QString& ATitulo, const QString& AIntro, const QString& ARotuloFalhas,
                           const QString& ARotuloSucessos, const QStringList* ASucessos, const QStringList* AFalhas,
                           QWidget* APai = nullptr);
    // The dispatch summary.
    static void Mostrar(const QStringList* ASucessos, const QStringList* AFalhas);
    // The general summary (also of the send-products screen).
    static void Mostrar(const QString& ATitulo, const QString& AIntro, const QString& ARotuloFalhas,
                        const QString& ARotuloSucessos, const QStringList* ASucessos, const QStringList* AFalhas);
    controles::TResumoC* Resumo() const { return FResumo; }
    QLabel* Intro() const { return FIntro; }

private:
    controles::TResumoC* FResumo;
    QLabel* FIntro;
};

class TFDespacharVariosRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFDespacharVariosRestV2(entrega::TDMDeliveryRestV2& ADM, entrega::TcDeliveryRestV2& AServico, QWidget* APai = nullptr);
    ~TFDespacharVariosRestV2() override;
    // True when closed by a dispatch (even one where every order failed).
    static bool Executar(bd::Conexao& c);

    entrega::TRegrasDespacharVariosV2& Regras() { return FRegras; }
    controles::TListaCardsC* Lista() const { return FLista; }
    controles::TEditC* Filtro() const { return FFiltro; }
    controles::TComboC* Entregadores() const { return FEntregadores; }
    QLabel* RotuloEntregador() const { return FRotuloEntregador; }
    QLabel* Ajuda() const { return FAjuda; }
    QLabel* Contador() const { return FContador; }
    controles::TBotaoC* BotaoMarcarTodos() const { return FMarcarTodos; }
    void Despachar();
    void MarcarTodos();
    void Marcar(int ACodEntrega, bool AMarcado);
    // The courier chosen (0: none).
    int EntregadorEscolhido() const;
    // Shows the summary (tests record it).
    std::function<void(const QStringList& ASucessos, const QStringList& AFalhas)> MostrarResumo;

protected:
    void done(int r) override;

private:
    void atualizarContador();
    void prepararCard(int indice);
    entrega::TDMDeliveryRestV2& FDM;
    entrega::TRegrasDespacharVariosV2 FRegras;
    controles::TListaCardsC* FLista;
    controles::TEditC* FFiltro;
    controles::TComboC* FEntregadores;
    QLabel *FRotuloEntregador, *FAjuda, *FContador;
    controles::TBotaoC* FMarcarTodos;
    QVector<int> FCodEntregadores;
    bool FFechado = false;
};

} // namespace mesalto::entrega_telas
