#pragma once
// The board's table and item actions: the action bar, the table and item
// menus, the launch from the product search box and the keys that reach them.
// A plain class: it decides what is passed to the table operations, what is
// checked first and which table ends up on screen; the board binds it to its
// buttons, menus and keys through ITelaMesaV2.

#include "mesa/acoes_v2.h"
#include "mesa_telas/registro_comandos_v2.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace mesalto::mesa {
class TController_Mesa;
class TFuncoesMesaV2;
class TDMRestauranteV2;
class TDMComumRestV2;
class TBuscaLancamentoV2;
class IDialogosMesaV2;
} // namespace mesalto::mesa

namespace mesalto::mesa_telas {

// The consumption line under the cursor.
struct TItemNaTelaV2 {
    bool Existe = false;
    int Sequencia = 0, CodProdutoPedido = 0, QtdSubitens = 0;
    QString Situacao, Cliente, Descricao, Unidade;
    bool Cancelado = false, Fracionavel = false;
    double Quantidade = 0, ValorTotal = 0;
};

// What the actions need of the board.
class ITelaMesaV2 {
public:
    virtual ~ITelaMesaV2() = default;
    virtual int CodMesaNaTela() = 0;
    virtual QString NomeMesaNaTela() = 0;
    virtual bool MesaNaTelaAberta() = 0;
    virtual bool MesaNaTelaTravada() = 0;
    virtual int CodPedidoNaTela() = 0;
    virtual bool TemConsumo() = 0;
    virtual TItemNaTelaV2 ItemCorrente() = 0;
    virtual void RecarregarMapa(bool AForcarConsumo) = 0;
    virtual void IrParaMesa(int ACodMesa) = 0;
    // The same for a table just opened, timing its two steps in the performance log.
    virtual void IrParaMesaAberta(int ACodMesa) = 0;
    virtual void FocarBuscaProduto() = 0;
    virtual void LimparBuscaProduto() = 0;
    virtual void MostrarSugestoes(bool AMostrar) = 0;
};

// "Alterar garçom" … "Cancelar mesa"; "desfazerjuncao" only with a join to undo.
QVector<TEntradaMenuV2> EntradasMenuMesa(bool ATemJuncao);
// "preco" only with the unit price change on, "cliente" only with the bill by person.
QVector<TEntradaMenuV2> EntradasMenuItem(bool APreco, bool ACliente);

// One button of the action bar.
struct TBotaoAcaoV2 {
    QString Nome, Texto, Atalho, Icone, CorTile, CorIcone;
    QString Dica{}; // most buttons have none
    bool Perigo = false;
    bool SeparadorAntes = false;
};
QList<TBotaoAcaoV2> BotoesDaBarraV2();

class TAcoesMesaV2 {
public:
    TAcoesMesaV2(mesa::TController_Mesa& AControlador, mesa::TFuncoesMesaV2& AFuncoes,
                 mesa::IDialogosMesaV2& ADialogos, mesa::TDMRestauranteV2& ADM, mesa::TDMComumRestV2& AComum,
                 ITelaMesaV2& ATela, mesa::TAvisoV2 AAviso);
    ~TAcoesMesaV2();

    // ---- action bar
    void AbrirMesa();                 // F2
    void TransferirMesa();            // F4
    void Juntar(int ACodMesa);        // F5 with 0
    void Receber();                   // F1
    void Conta();                     // F8
    void CancelarItem();              // F11
    void TransferirItemDaMesa(int ACodProdutoPedido);  // F6 with 0
    void CancelarItemDaMesa(int ACodProdutoPedido);
    void DefinirClienteDoItem(int ASequencia);
    void ReabrirMesa();

    // ---- menus
    bool MesaTemJuncao();
    void AcaoMenuMesa(const QString& AChave);
    void AcaoMenuItem(const QString& AChave);
    QVector<TEntradaMenuV2> MenuMesa();
    QVector<TEntradaMenuV2> MenuItem();

    // ---- launching from the search box
    bool PodeLancarNaMesa();
    // Enter in the search box; the number of lines launched.
    int LancarDigitado(const QString& ATexto);
    // A suggestion picked: the product query stands on it.
    int LancarSugestao(const QString& ATexto);
    // The typed text's suggestions: whether to show them.
    bool SugerirProdutos(const QString& ATexto);
    void LancarNaMesa();   // F9
    void Cardapio();

    // Item change (quantity or price) of the item dialog; true when saved.
    std::function<bool(int ASequencia, bool APreco, const QString& AUnidade, bool AFracionavel)> AlterarItem;
    // An item menu key of the classic screen's: the operator goes over to it.
    std::function<void()> IrParaTelaClassica;
    // The wait overlay's hide between steps (tests count it).
    const mesa::TAvisoV2& Aviso() const { return FAviso; }

private:
    void avisar(const QString& ATexto, mesa::TTomAvisoV2 ATom);
    int lancarProdutoCorrente(const QString& ATexto);
    bool escolherItem(const QString& ATitulo, int ACodInicial, bool APedirMotivo, int& AItem, int& ASeq,
                      QString& AMotivo);

    mesa::TController_Mesa& m;
    mesa::TFuncoesMesaV2& f;
    mesa::IDialogosMesaV2& d;
    mesa::TDMRestauranteV2& FDM;
    mesa::TDMComumRestV2& FComum;
    ITelaMesaV2& FTela;
    mesa::TAvisoV2 FAviso;
    std::unique_ptr<mesa::TBuscaLancamentoV2> FBusca;
};

} // namespace mesalto::mesa_telas
