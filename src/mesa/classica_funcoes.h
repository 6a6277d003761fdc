#pragma once
// The classic table window's operations: the customer of a table, price and
// quantity of an item, attendant, references, reprints, the bill, creating
// the tables, and launching from the code typed in the window's search box.
// Launching itself is the launch core's (TLancamentoRest); the classic
// answers to its questions are TPerguntasLegado. Plain rules: the window
// applies the returned decisions to its edit and list.

#include "plataforma/nucleo/gancho.h"
#include "domain/entidades/catalogo.h"
#include "domain/entidades/mesa.h"
#include "mesa/classica_utilidades.h"
#include "mesa/controller_mesa.h"
#include "mesa/dm_mesa.h"
#include "mesa/lancamento_v2.h"

#include <QString>
#include <QVector>
#include <functional>

namespace mesalto::mesa {

class TController_Mesa;
class IDialogosMesaV2;

// The classic item and table dialogs the routines open.
class IDialogosMesaClassica {
public:
    virtual ~IDialogosMesaClassica() = default;
    virtual bool AlterarNomeCliente(const domain::TMesa& AMesa, QString& ANome, QString& ATelefone) = 0;
    // Edit the item in memory; false when cancelled.
    virtual bool AlterarPrecoItem(domain::TProdutoPedido& AItem) = 0;
    virtual bool AlterarQuantidadeItem(domain::TProdutoPedido& AItem) = 0;
    // The remark of the product (its MontaOBS text); false when cancelled.
    virtual bool ObservacaoProduto(int ACodProduto, QString& AObs) = 0;
    // The chosen surcharges and their value; false when cancelled.
    virtual bool AcrescimosProduto(int ACodProduto, orm::ListaEntidades<domain::TAcrescimo>& ALista,
                                   double& AValor) = 0;
    virtual void ListarVendedoresRapido() = 0;
};

// The integrated scale.
class IBalancaClassica {
public:
    virtual ~IBalancaClassica() = default;
    virtual bool LigarSeIntegrada() = 0;
    virtual double LePeso(int ATimeOut) = 0;
};

// The classic payment screen of a table order; true when it closed the bill.
inline TGancho<bool(int ACodPedido)> GanchoAbrirPagamentoLegado{"mesa::GanchoAbrirPagamentoLegado"};

// ---- Quantity typed before the code.
// The text before the first separator; "0" without one. ACodigo: the rest (the whole text without separator).
QString SepararQuantidadeCodigo(QChar ASeparador, const QString& ATexto, QString& ACodigo);
// "3*123" -> 3 and "123"; "0,5*x"/"0.5*x" -> 0.5; anything else -> 1 and the whole text.
double InterpretarQuantidadeCodigo(const QString& ATexto, QString& ACodigo);

// What the window's search edit and list do after a key.
struct TDecisaoCodigo {
    enum TAcao { dcEsconderLista, dcMostrarLista, dcLancar };
    TAcao Acao = dcEsconderLista;
    bool FocarLista = false;                 // "BAIXO": into the list
    QVector<TProdutoLocalizado> Lista;       // for dcMostrarLista
    // For dcLancar.
    QString CodProduto;                      // as text (a bad code launches nothing: not found)
    double Quantidade = 1;
    bool Pesado = false;                     // a scale label: the scale is not read
};

// What the window does after a launch from the search edit.
struct TReacaoLancamento {
    bool LimparEdit = false, SelecionarTexto = false, EsconderLista = false, ReselecionarMesa = false,
         FocarEdit = false;
};
TReacaoLancamento ReacaoLancamento(quint8 AResultado);

class TPerguntasLegado final : public IPerguntasLancamentoRest {
public:
    TPerguntasLegado(TController_Mesa& AControlador, IPerguntasClassicas& APerguntas,
                     IDialogosMesaClassica* ADialogos, IDialogosMesaV2* ADialogosV2)
        : m(AControlador), p(APerguntas), d(ADialogos), v2(ADialogosV2) {}
    bool Observacao(int ACodProduto, QString& ATexto) override;
    void Acrescimos(domain::TProdutoPedido& AItem) override;
    int Atendente(int ACodAtual) override;

private:
    TController_Mesa& m;
    IPerguntasClassicas& p;
    IDialogosMesaClassica* d;
    IDialogosMesaV2* v2;
};

class TFuncoesMesaClassica {
public:
    TFuncoesMesaClassica(TController_Mesa& AControlador, IPerguntasClassicas& APerguntas,
                         IDialogosMesaClassica* ADialogos = nullptr, IDialogosMesaV2* ADialogosV2 = nullptr,
                         IBalancaClassica* ABalanca = nullptr)
        : m(AControlador), p(APerguntas), d(ADialogos), v2(ADialogosV2), b(ABalanca), dm(AControlador.Conexao()) {}

    TController_Mesa& Controlador() const { return m; }

    void AlterarNomeClienteMesa(int ACodMesa);
    void AlterarPrecoItemLegado(int ASequencia);
    void AlterarQuantidadeItemLegado(int ASequencia);
    void TrocarAtendenteMesa(int ACodMesa);
    void InformarReferenciaItem(int ASequencia, const QString& AAtual);
    void LimparReferenciaItem(int ASequencia);
    void ExcluirReferenciasPedido(int ACodPedido);
    void ReimprimirPedido(int ACodPedido);
    void ReimprimirItem(int ASequencia);
    void ListarVendedoresRapido();
    void FecharContaMesaLegado(int ACodMesa, int ACodPedido);
    // Shows the message of a failure and swallows it.
    void CriarMesas(int AQtd);
    int QuantidadeMesas();

    bool MesaEstaLivre(int ACodMesa);
    bool PedidoSemItens(int ACodPedido);
    void CancelarMesaVazia(int ACodMesa);
    int PerguntarAtendente(int ACodAtual, bool APodeCancelar);
    QString InformarObservacaoProduto(int ACodProduto);
    void InformarAcrescimosItem(domain::TProdutoPedido& AItem);

    // The decision over the search queries (ATecla "ENTER", "BAIXO" or empty).
    TDecisaoCodigo DecidirCodigoDigitado(const QString& ATexto, const QString& ATecla);
    QVector<TProdutoLocalizado> PesquisarProdutoDigitado(const QString& ATexto);
    // Decides and, for dcLancar, launches; AResultado gets the launch's code (255: nothing launched).
    TDecisaoCodigo LancarCodigoDigitado(int ACodMesa, const QString& ATexto, const QString& ATecla,
                                        quint8& AResultado);
    quint8 LancarProdutoMesa(int ACodMesa, double AQuantidade, const QString& ACodigo, bool APesado,
                             const QString& AObs, bool ASemPerguntas, int ACodVendedor);
    bool LancarProdutoPedidoMesa(const domain::TMesa& AMesa, domain::TProdutoPedido& AItem,
                                 bool AImpressaoAutomatica, bool APermitirValorZerado, bool ASemPerguntas,
                                 int ACodVendedor);
    std::unique_ptr<IPerguntasLancamentoRest> CriarPerguntasLegado(bool ASemPerguntas);

private:
    // The product of a registered bar code (case-blind); 0 when none.
    int produtoPorCodigoBarra(const QString& ACodigo);
    bool usaCodAlternativo();

    TController_Mesa& m;
    IPerguntasClassicas& p;
    IDialogosMesaClassica* d;
    IDialogosMesaV2* v2;
    IBalancaClassica* b;
    TDMMesa dm;
};

} // namespace mesalto::mesa
