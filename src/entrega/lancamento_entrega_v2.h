#pragma once
// Rules of the V2 counter and delivery order entry: the order on screen, its
// header, items and totals, the product search (code, description,
// "3*120", "10/120", scale labels), the value fields, launching with
// options and surcharges, changing and deleting items, changing the
// customer (and the neighbourhood fee), repeating an earlier order, closing
// through the payment and cancelling. Every write goes through the delivery
// routines; this class only decides and says what the screen shows.

#include "plataforma/nucleo/gancho.h"
#include "entrega/dm_entrega.h"
#include "mesa/acoes_v2.h"
#include "mesa/lancamento_v2.h"
#include "plataforma/dados/consulta.h"

#include <QString>
#include <QVector>
#include <functional>

namespace mesalto::mesa {
class TDMComumRestV2;
}

namespace mesalto::entrega {

// Openers the program installs; unset: cancelled / nothing chosen.
inline TGancho<bool(const QString& ANomeProduto, int ACodGrupo, int AQuantidade,
                          QVector<mesa::TOpcaoItemRestV2>& AOpcoes)> AbridorOpcoesItemEntregaV2{"entrega::AbridorOpcoesItemEntregaV2"};
inline TGancho<bool(const QString& ANomeProduto, QVector<TAcrescimoEscolhidoRest>& AEscolhidos)> AbridorAcrescimoEntregaV2{"entrega::AbridorAcrescimoEntregaV2"};
inline TGancho<bool(int ACodEntrega, int ACodCliente)> AbridorImportarPedidoV2{"entrega::AbridorImportarPedidoV2"};
// The V2 customer picker; the chosen code, 0 or less for none.
inline TGancho<int(const QString& ABusca)> AbridorSelecionarClienteEntregaV2{"entrega::AbridorSelecionarClienteEntregaV2"};
// The V2 item change dialog on a delivery line (quantity); true when changed.
inline TGancho<bool(int ASequencia, const QString& AUnidade, bool AFracionavel)> AbridorAlterarItemEntregaV2{"entrega::AbridorAlterarItemEntregaV2"};

// A new order of the type ("BALCAO" for the consumer-final customer, a
// ticket sale when AFicha; "ENTREGA" for the customer the picker gives, with
// the neighbourhood fee) opened in the entry screen; its code, 0 or less
// when none was created.
int NovoPedidoEntregaV2(TDMEntrega& DM, const QString& ATipo, bool AFicha);

enum class TCampoEntregaV2 { ceNenhum, ceNumero, ceBusca, ceQuantidade, ceUnitario, ceTotal, ceObservacao, ceLancar };
enum class TResultadoBuscaV2 { rbNada, rbFalhou, rbSugestoes, rbSucesso };

struct TCabecalhoEntregaV2 {
    QString Titulo, Numero, RotuloNumero, Cliente, Fone, Endereco, Tipo, Abertura;
    int CorTipo = 0;
    bool NumeroEditavel = false, RepetirVisivel = false, Preco2Visivel = false, Preco2 = false, Ficha = false;
    // A counter order has no delivery: its note is the order's and it has no fee line.
    QString RotuloObservacao = QStringLiteral("Observação da entrega");
    bool TaxaVisivel = true;
};

struct TTotaisEntregaV2 {
    Currency Produtos, Taxa, Desconto, Total;
};

// Colours of the item list (Windows values).
inline constexpr int CorCancelado = 2960803;
inline constexpr int CorNaoImpresso = 27887;
inline constexpr int SemCor = 536870911;
inline constexpr int CorMuda = 10720394;
inline constexpr int CorTipoEntrega = 11033900;
inline constexpr int CorTipoBalcao = 5209390;

class TRegrasLancamentoEntregaV2 {
public:
    TRegrasLancamentoEntregaV2(TDMEntrega& ADM, mesa::TDMComumRestV2& AComum, mesa::TAvisoV2 AAviso);

    // One line per main item: see the list's columns in the .cpp.
    dados::Consulta QItens, QProduto, QCliente;

    void Abrir(int ACodEntrega);
    int CodEntrega() const { return FCodEntrega; }
    TDMEntrega& DM() { return FDM; }

    void MostrarCabecalho();
    const TCabecalhoEntregaV2& Cabecalho() const { return FCabecalho; }
    TTotaisEntregaV2 Totais() const;
    void RecarregarItens();
    QString TituloItens() const;
    bool TemLinhas() const { return QItens.Active() && !QItens.IsEmpty(); }

    // ---- the item being entered
    int CodProduto() const { return FCodProduto; }
    bool ProdutoDoWizard() const { return FProdutoDoWizard; }
    bool LancarDireto() const { return FLancarDireto; }
    double Quantidade() const { return FQuantidade; }
    Currency Unitario() const { return FUnitario; }
    Currency Total() const { return FTotal; }
    const QString& RotuloProduto() const { return FRotulo; }
    const QString& TextoBusca() const { return FTextoBusca; }
    QString DicaObservacao() const;
    bool QuantidadeHabilitada() const { return FCodProduto > 0 && !FProdutoDoWizard; }
    bool ObservacaoHabilitada() const { return QuantidadeHabilitada(); }
    bool PrecoHabilitado() const { return FPodeAlterarPreco && !FProdutoDoWizard; }

    // Suggestions while typing: true when the list should show.
    bool MudouBusca(const QString& ATexto);
    TResultadoBuscaV2 ResolverBusca(const QString& ATexto);
    bool SelecionarProduto(int ACodProduto, const QString& ATextoDigitado);
    void MudouQuantidade(double AValor);
    void MudouUnitario(Currency AValor);
    void MudouTotal(Currency AValor);
    void LimparItem();

    // Where Enter goes from a field (ceLancar: launch); APodeFocar says
    // whether a field can take the focus and is enabled.
    static TCampoEntregaV2 ProximoCampo(TCampoEntregaV2 ADe, const std::function<bool(TCampoEntregaV2)>& APodeFocar);
    // After a product was chosen: the field to go to, or ceLancar.
    TCampoEntregaV2 CampoDepoisDeEscolher(const std::function<bool(TCampoEntregaV2)>& APodeFocar) const;

    // Launches the item; ACampo is the field with the focus (decides how the
    // values are recomputed). Answers where the focus goes.
    TCampoEntregaV2 LancarItem(const QString& AObservacao, TCampoEntregaV2 ACampo);

    // ---- order
    void DefinirPreco2(bool AValor);
    // The typed daily number on leaving its field; false when refused (restored).
    bool DefinirNumero(const QString& ATexto);
    void Alterar();
    void Apagar();
    void TrocarCliente();
    void Repetir();
    // True when the order went through the payment (the screen closes). An
    // order note longer than its column is refused with a sentence (nothing
    // written, nothing cut).
    bool Fechar(const QString& AObservacaoEntrega);
    // True when the screen leaves.
    bool Cancelar();
    bool Fechou() const { return FFechou; }

private:
    void aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom) const;
    void lerPreco();
    void complementar(int ACodProduto, int ASequencia, const QString& AObservacao, double AQuantidade);
    int sequenciaAtual() const;

    TDMEntrega& FDM;
    mesa::TDMComumRestV2& FComum;
    mesa::TAvisoV2 FAviso;
    int FCodEntrega = 0;
    bool FFechou = false, FPodeAlterarPreco = false, FSequenciaDoDia = false, FPodeAlterarSequencia = false;
    bool FConsumidorFinal = false;
    QString FSequenciaAnterior;
    TCabecalhoEntregaV2 FCabecalho;
    int FCodProduto = 0;
    bool FProdutoDoWizard = false, FLancarDireto = false;
    double FQuantidade = 0;
    Currency FUnitario, FTotal;
    QString FRotulo, FTextoBusca, FTextoDigitado;
};

} // namespace mesalto::entrega
