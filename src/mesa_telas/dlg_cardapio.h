#pragma once
// The touch menu with its cart: groups, the products of a group or of a
// search over the whole menu, and a cart assembled before launching every
// line together on a table (options, weighing and the built-to-order wizard
// on the way in; quantity, a kitchen note or removal in the cart).

#include "plataforma/nucleo/gancho.h"
#include "domain/venda/estruturado.h"
#include "mesa/lancamento_v2.h"
#include "mesa_telas/dialogos_v2.h"

#include <QVector>
#include <functional>
#include <memory>

class QListWidget;
class QPushButton;

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::mesa {
class TController_Mesa;
class TDMComumRestV2;
}
namespace mesalto::controles {
class TEscalaTelaC;
class TListaCardsC;
}

namespace mesalto::mesa_telas {

struct TEscolhaCarrinho {
    QString Texto, CorTema;  // "Acento", "Sucesso", "Aviso" or empty
};

struct TItemCarrinho {
    int Id = 0, CodProduto = 0, CodProdutoCard = 0;
    QString Descricao, Observacao;
    double Preco = 0, Quantidade = 1;
    bool Montado = false;
    bool PorPeso = false; // sold by the kilogram: the box takes fractions
    domain::venda::TItemEstruturadoConfig Config;
    QVector<mesa::TOpcaoItemRestV2> Opcoes;
    QVector<TEscolhaCarrinho> Escolhas;
};

class TCarrinhoV2 {
public:
    // "2x Bacon" for a quantity other than 1; blank text gives no chip.
    static QString TextoChip(const QString& ATexto, double AQuantidade);
    // Kept when it starts with MESA or COMANDA, else "Mesa " before it.
    static QString NomeMesa(const QString& ANome);
    static QString TextoBotaoLancar(const QString& ANomeMesa);

    int AdicionarSimples(int ACodProduto, const QString& ADescricao, double APreco, double AQuantidade,
                         const QVector<mesa::TOpcaoItemRestV2>& AOpcoes);
    // The wizard's rows (the first names the line, the others become chips);
    // false when there are none.
    bool AdicionarMontado(int ACodProdutoCard, const domain::venda::TItemEstruturadoConfig& AConfig,
                          const QVector<domain::venda::TItemEstruturado>& ALinhas);
    bool Remover(int AId);
    void MudarQuantidade(int AId, double AQuantidade);
    void Observar(int AId, const QString& ANota);
    void Esvaziar() { FItens.clear(); }

    const QVector<TItemCarrinho>& Itens() const { return FItens; }
    TItemCarrinho* Item(int AId);
    // The chips a card shows: the line's own, then its note.
    QVector<TEscolhaCarrinho> ChipsDoCard(const TItemCarrinho& AItem) const;
    // A line's price as the launch writes it (quantity × price, rounded).
    static double TotalDaLinha(const TItemCarrinho& AItem);
    double Total() const;
    double Unidades() const;
    double Badge(int ACodProdutoCard) const;
    QString ResumoTotal() const;   // "2 itens  ·  3 unidades", "2 itens  ·  1 unidade  ·  0,450 kg"
    QString InfoPainel() const;    // "3 unidades"; weighed lines in kilograms
    QString PerguntaSair() const;  // "Há 2 itens no lançamento que ainda não foram gravados."
    QString DescricaoCliente() const;
    QString TextoAguarde() const;

private:
    QVector<TItemCarrinho> FItens;
    int FProximoId = 1;
};

// The questions of a cart launch (the board gives them).
struct TPerguntasCarrinhoV2 {
    std::function<bool(int ACodMesa, int& ACodVendedor)> Atendente;
    std::function<bool(const QString& AItem, double AValor, QString& ACliente)> Cliente;
};

// Launches every line of the cart on the table with immediate printing
// suspended, resumed once (also when a launch throws); the number of lines
// saved. AParou: a question was cancelled and nothing was launched.
int LancarCarrinhoV2(mesa::TController_Mesa& AControlador, const TCarrinhoV2& ACarrinho, int ACodMesa,
                     int ACodPedido, const TPerguntasCarrinhoV2& APerguntas, bool& AParou);

// Dialogs this screen uses that other parts build: the options of an option
// group (false when cancelled) and the kitchen note of a line.
inline TGancho<bool(const QString& ADescricao, int ACodGrupo, int AQtdOpcoes,
                          QVector<mesa::TOpcaoItemRestV2>& AOpcoes)> AbridorOpcoesItemV2{"mesa_telas::AbridorOpcoesItemV2"};
inline TGancho<bool(const QString& ADescricao, QString& ATexto, int AMaximo, int ACodProduto)> AbridorObservacaoItemV2{"mesa_telas::AbridorObservacaoItemV2"};
// The launch questions of the board (unset: the logged attendant, and the
// customer dialog only when the bill is split by person).
inline TPerguntasCarrinhoV2 GanchoPerguntasCarrinhoV2;

class TCachesComumRestV2;

// A product card of the touch menu.
struct TProdutoCardapioV2 {
    int CodProduto = 0, QtdOpcoes = 0, CodGrupoOpcoes = 0;
    QString Descricao, Unidade;
    double Preco = 0;
    bool Fachada = false, Adicionais = false;
    // "a partir de R$ 45,00" for a built-to-order facade; empty without a price.
    QString TextoPreco() const;
};

class TFCardapioRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFCardapioRestV2(bd::Conexao& AConexao, QWidget* APai = nullptr);
    ~TFCardapioRestV2() override;
    void Preparar(int ACodMesa, int ACodPedido, const QString& ANomeMesa);
    static int Executar(bd::Conexao& AConexao, int ACodMesa, int ACodPedido, const QString& ANomeMesa);

    // Closing with lines in the cart asks first (tests replace the question).
    std::function<bool(const QString& AMensagem)> ConfirmarSaida;
    TPerguntasCarrinhoV2 Perguntas;

    const TCarrinhoV2& Carrinho() const { return FCarrinho; }
    controles::TListaCardsC* Grupos() const { return FGrupos; }
    controles::TListaCardsC* Produtos() const { return FProdutos; }
    // The product behind a card (null out of range).
    TProdutoCardapioV2* Produto(int ALinha);
    // The quantity already in the cart for a card ("2", "1,5"); empty for none.
    QString TextoBadge(int ALinha) const;
    void EscolherGrupo(int ALinha);
    controles::TEscalaTelaC* Escala() const { return FEscala; }
    QListWidget* ListaCarrinho() const { return FListaCarrinho; }
    controles::TEditC* Busca() const { return FBusca; }
    QLabel* GrupoAtual() const { return FGrupoAtual; }
    QLabel* Total() const { return FTotal; }
    QLabel* TotalResumo() const { return FTotalResumo; }
    QLabel* Contador() const { return FContador; }
    int Lancados() const { return FLancados; }
    void TocarProduto(int ALinha);
    // The add button of a product card drawn in ACard.
    QRect BotaoLancarProduto(const QRect& ACard) const;
    void Lancar();
    void CarregarProdutos();
    // The search as it filters: shorter than two letters searches nothing.
    QString BuscaEfetiva() const;
    void MudarQuantidade(int AId, double AQuantidade);
    void RemoverDoCarrinho(int AId);

    // Esc, "Voltar" and the close button: asks first with lines in the cart.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The design size: the scaling narrows the columns again on a smaller window.
    QSize minimumSizeHint() const override { return minimumSize(); }
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // A design measure at the window's current scale.
    int E(int AMedida) const;
    void AtualizarCarrinho(bool AAoFim);
    void PintarProdutos();
    bd::Conexao& FConexao;
    std::unique_ptr<mesa::TDMComumRestV2> FComum;
    std::unique_ptr<TCachesComumRestV2> FFotos;
    QVector<TProdutoCardapioV2> FListaProdutos;
    QVector<int> FCodGrupos;
    QStringList FNomesGrupos;
    controles::TEscalaTelaC* FEscala;
    double FFatorCarrinho = 1;
    TCarrinhoV2 FCarrinho;
    int FCodMesa = 0, FCodPedido = 0, FCodGrupo = 0, FLancados = 0;
    QString FNomeMesa;
    // The search whose Enter last put a product in the cart (empty: none).
    QString FBuscaTocada;
    bool FLancando = false, FPreparando = false, FFechando = false;
    controles::TListaCardsC *FGrupos, *FProdutos;
    QListWidget* FListaCarrinho;
    controles::TEditC* FBusca;
    QLabel *FGrupoAtual, *FInfo, *FTotal, *FTotalResumo, *FContador, *FVazioCarrinho;
};

} // namespace mesalto::mesa_telas
