#pragma once
// Launching one product on a table's order: the table and product checks, the
// order line, the built-to-order branch, zero price and stock refusals, the
// questions the caller did not answer, the insert through the table
// controller, production and immediate printing. Also the small texts and
// attendant helpers the launching screens share. Plain rules: questions go
// through interfaces, each may be absent (the question is skipped).

#include "domain/entidades/mesa.h"
#include "domain/entidades/produto.h"
#include "domain/venda/estruturado.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <functional>

namespace mesalto::mesa {

class TController_Mesa;
class IDialogosLegadoRest;

// Result of a launch.
enum TResultadoLancamento : quint8 {
    rlLancado = 0,
    rlMesaFechada = 1,      // bill requested, launching on it not allowed
    rlMesaNaoAberta = 2,
    rlProdutoNaoEncontrado = 3,
    rlQuantidadeInvalida = 4,
    rlPrecoZerado = 5,
    rlSemEstoque = 6,
    rlCancelado = 7,        // the operator cancelled a question or the wizard
    rlFalha = 8,            // table not found or the line was not inserted
};

// The questions only the classic screen's routines answer.
class IPerguntasLancamentoRest {
public:
    virtual ~IPerguntasLancamentoRest() = default;
    // A free observation for the product; true when one was given.
    virtual bool Observacao(int CodProduto, QString& Texto) = 0;
    // The line's add-ons, stored in it.
    virtual void Acrescimos(domain::TProdutoPedido& Item) = 0;
    // The chosen attendant.
    virtual int Atendente(int CodAtual) = 0;
};

// An option chosen for the line.
struct TOpcaoItemRestV2 {
    int Cod = 0;
    int CodGrupo = 0;
    QString Descricao;
};

// The built-to-order sale wizard's entry, installed by the product options module.
enum class TWizardMontadoResultado { wrConfigurado, wrCancelado, wrSemEstrutura };
struct TParametrosMontadoMesa {
    int CodProduto = 0;
    double Quantidade = 1;
    QString Observacao;
    bool BancoUnificado = false;
    bool Toque = false;
    // Shown on the wizard's top bar ("Mesa 12"); empty shows the plain launch caption.
    QString RotuloDestino;
};
class IWizardMontadoMesa {
public:
    virtual ~IWizardMontadoMesa() = default;
    virtual bool Exige(bool EhFachada, bool TemAdicionais) = 0;
    virtual TWizardMontadoResultado Configurar(const TParametrosMontadoMesa& Parametros,
                                               domain::venda::TItemEstruturadoConfig& Config) = 0;
};

// Installed by the program (nullptr: no product needs the wizard / the option
// question is skipped). Tests install fakes.
void DefinirWizardMontadoMesa(IWizardMontadoMesa* AWizard);
IWizardMontadoMesa* WizardMontadoMesa();
void DefinirDialogosLegadoRest(IDialogosLegadoRest* ADialogos);
IDialogosLegadoRest* DialogosLegadoRest();
// The dashboard queue by order, "ATUALIZACAO" after the attendant of lines changed.
using TNotificadorPedido = std::function<void(int CodPedido, const QString& Operacao)>;
void DefinirNotificadorPedido(TNotificadorPedido ANotificador);
// Whether the on-screen keyboard is on (the wizard's touch mode).
inline std::function<bool()> GanchoTecladoNaTela;

class TLancamentoRest {
public:
    explicit TLancamentoRest(TController_Mesa& AControlador) : m(AControlador) {}

    // The sequences the last launch inserted (main lines and their
    // flavour/add-on rows), empty when it inserted nothing.
    const QList<int>& Lancados() const { return FLancados; }

    quint8 LancarProdutoRest(int ACodMesa, double AQtd, int ACodProduto, const QString& AObs, int ACodVendedor,
                             bool AConverterKU, IPerguntasLancamentoRest* APerguntas, bool AOpcoesInformadas,
                             const QVector<TOpcaoItemRestV2>& AOpcoes, const QString& AReferencia);
    quint8 LancarProdutoComPreco(int ACodMesa, double AQtd, double APreco, int ACodProduto, const QString& AObs,
                                 int ACodVendedor, bool AEnviarProducao, const QVector<TOpcaoItemRestV2>& AOpcoes,
                                 const QString& AReferencia);
    // APreco below 0: the product's own price.
    quint8 LancarProdutoNaMesa(int ACodMesa, double AQtd, int ACodProduto, const QString& AObs, int ACodVendedor,
                               bool AConverterKU, IPerguntasLancamentoRest* APerguntas, bool AOpcoesInformadas,
                               const QVector<TOpcaoItemRestV2>& AOpcoes, double APreco, bool AEnviarProducao,
                               const QString& AReferencia);
    // AProduto: the item's product as the caller just read it (read here when null).
    quint8 GravarItemLancado(const domain::TMesa& AMesa, domain::TProdutoPedido& AItem, bool AEnviarProducao,
                             bool APrecoZeroPermitido, int ACodVendedor, IPerguntasLancamentoRest* APerguntas,
                             bool AOpcoesInformadas, const domain::TProduto* AProduto = nullptr);

    bool LancarItemMontadoNaMesa(int ACodMesa, const domain::venda::TItemEstruturadoConfig& AConfig,
                                 int ACodVendedor);
    bool LancarItemMontadoComEnvio(int ACodMesa, const domain::venda::TItemEstruturadoConfig& AConfig,
                                   int ACodVendedor, bool AEnviarProducao);
    bool GravarItemMontado(const domain::TMesa& AMesa, const domain::venda::TItemEstruturadoConfig& AConfig,
                           bool AEnviarProducao, int ACodVendedor, IPerguntasLancamentoRest* APerguntas);

    // The attendant of the lines (and of their flavour and add-on rows).
    void AtualizarAtendenteItens(int ACodPedido, const QList<int>& ASequencias, int ACodVendedor);

private:
    TWizardMontadoResultado LancarItemMontado(const domain::TMesa& AMesa, const domain::TProdutoPedido& AItem,
                                              bool AEnviarProducao, int ACodVendedor,
                                              IPerguntasLancamentoRest* APerguntas);

    TController_Mesa& m;
    QList<int> FLancados;
};

// A line's total on the V2 table launch: quantity x unit price to cents by
// ABNT NBR 5891 (0,5 x 2,25 = 1,12). The screen shows this and the launch stores it.
double TotalDaLinhaMesaV2(double AQuantidade, double AUnitario);
// The same on the classic table (halves away from zero: 0,5 x 2,25 = 1,13).
double TotalDaLinhaMesaClassica(double AQuantidade, double AUnitario);

// Settings read by the launching screens (off when missing).
bool TotalPorCliente();
bool PerguntarAtendenteMesa();
bool PerguntarAtendenteLancamento();

// Empty for 0, 7 and unknown codes.
QString MensagemResultadoLancamento(quint8 AResultado, const QString& ATipoMesa);
// Trimmed, upper case, at most 100 characters.
QString NormalizarReferencia(const QString& ATexto);
// "2 × Coca", "0,5 × Picanha".
QString TextoQuantidadeDescricao(double AQtd, const QString& ADescricao);
QStringList OpcoesDoItem(const domain::TProdutoPedido& AItem);
// The observation without the parts that repeat an option's text.
QString ObservacaoSemOpcoes(const QString& AObs, const QStringList& AOpcoes);

} // namespace mesalto::mesa
