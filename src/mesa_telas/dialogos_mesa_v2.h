#pragma once
// The table operations' dialogs as the program shows them. The open-table
// dialog and both attendant choosers live here; the other dialogs live in
// their own screens and are reached through their openers
// (mesa/abridores_dialogos_v2.h). Without an opener a question falls back to
// the plainest standard dialog (a text or number prompt, the V2 question);
// a screen that has no plain stand-in tells the operator and answers
// "cancelled".

#include "mesa/funcoes_mesa_v2.h"

#include <functional>

namespace mesalto::mesa {
class TDMRestauranteV2;
class TDMComumRestV2;
} // namespace mesalto::mesa

namespace mesalto::mesa_telas {

class TDialogosMesaV2Qt : public mesa::IDialogosMesaV2 {
public:
    TDialogosMesaV2Qt(mesa::TController_Mesa& AControlador, mesa::TDMRestauranteV2& ADM,
                      mesa::TDMComumRestV2* AComum = nullptr);

    std::unique_ptr<domain::TMesa> AbrirMesa(const QString& ANomeMesa, bool AMesaFixa) override;
    bool SelecionarAtendente(const QString& ATitulo, const QString& ANomeMesa, int ACodAtual, int& ACod,
                             QString& ANome) override;
    bool NomeCliente(const QString& ANomeMesa, QString& ANome, QString& ATelefone,
                     const QString& ATextoConfirmar) override;
    bool MotivoCancelamento(const QString& ATitulo, const QString& AAlvoRotulo, const QString& AAlvo,
                            const QString& AConsequencia, bool APedirMotivo, bool AObrigatorio, QString& AMotivo,
                            const QString& ATextoConfirmar, bool ADestrutiva, const QString& ANomeMesa) override;
    bool PerguntarInteiro(const QString& ATitulo, const QString& ARotulo, int& AValor, int AMinimo,
                          int AMaximo) override;
    bool QuemPaga(const QString& ANomeMesa, int ACodPedido, bool& APorCliente, QString& ACliente) override;
    bool Pagamento(int ACodPedido, bool APorCliente, const QString& ACliente) override;
    bool TransferirMesa(const domain::TMesa& AOrigem, int& ACodDestino) override;
    bool JuntarMesas(const QString& APrimeira, int& ACodPrincipal, bool& ADesfez) override;
    bool ReceberMesasJuntas(int& ACodPrincipal) override;
    bool TransferirProduto(const domain::TMesa& AOrigem, int ACodProdutoPedido, int& ACodDestino) override;
    int Cardapio(int ACodMesa, int ACodPedido, const QString& ANomeMesa) override;
    bool ClienteItem(const QString& ANomeMesa, int ACodPedido, const QString& AItem, double AValor, bool AAlterar,
                     QString& ANome) override;
    int GetAtendente(int ACodVendedor, bool APodeCancelar) override;
    std::optional<bool> EscolherItem(const QString& ATitulo, const QString& ANomeMesa, int ACodPedido,
                                     int ANumeroInicial, bool APedirMotivo, int& ANumero, int& ASequencia,
                                     QString& AMotivo) override;

    // The plain prompts behind the fallbacks (tests answer them).
    std::function<bool(const QString& ATitulo, const QString& ARotulo, QString& ATexto, int AMaximo)> Texto;
    std::function<bool(const QString& ATitulo, const QString& ARotulo, int& AValor, int AMinimo, int AMaximo)> Inteiro;

    // What the operator is told when a screen is not installed.
    static QString TextoIndisponivel(const QString& ATela);

private:
    // A destination typed by name; false with the message when not found.
    bool destinoDigitado(const QString& ATitulo, const domain::TMesa& AOrigem, int& ACodDestino);
    bool indisponivel(const QString& ATela);

    mesa::TController_Mesa& m;
    mesa::TDMRestauranteV2& FDM;
    mesa::TDMComumRestV2* FComum;
};

} // namespace mesalto::mesa_telas
