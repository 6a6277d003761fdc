#pragma once
// The keyboard launching screen of one open table: a product typed by code,
// description, alternative code or scale label (with "3*" or "10/" before
// it), its quantity, price and note; each line is saved at once, held back
// from production. Concluding asks the batch's attendant and sends the lines
// to production, with or without a question.
//
// The batch is what this screen's own inserts returned: a line another
// terminal launches on the same order meanwhile never joins it.

#include "mesa/busca_lancamento_v2.h"
#include "mesa/lancamento_v2.h"
#include "mesa_telas/dialogos_v2.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QDoubleSpinBox;
class QListWidget;
class QPushButton;

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::controles {
class TListaCardsC;
}
namespace mesalto::mesa {
class TDMComumRestV2;
class TDMRestauranteV2;
struct TEntradaLancamentoV2;
}

namespace mesalto::mesa_telas {

// The product of the line being prepared: the search's product row.
using TProdutoDaLinhaV2 = mesa::TProdutoBuscaV2;

class TRegrasLancamentoMesaV2 {
public:
    static QString NotaProducao(bool AImprimirAoLancar, bool APerguntarAtendente);
    struct TCampos {
        bool Quantidade = true, Unitario = false, Observacao = true;
        QString DicaObservacao;
    };
    static TCampos Campos(const TProdutoDaLinhaV2& AProduto, bool APodeAlterarPreco);
    static double TotalItem(double AQuantidade, double AUnitario);
    static QString RotuloProduto(const TProdutoDaLinhaV2& AProduto);
    static QString RotuloEtiqueta(const TProdutoDaLinhaV2& AProduto);
    // The quantity typed for the product's price; 1 with ASemPreco when a
    // value was typed for a product without price.
    static double QuantidadeDigitada(const mesa::TEntradaLancamentoV2& AEntrada, double APreco, bool& ASemPreco);
    // Empty when the line may be inserted; AErro: the refusal is an error.
    static QString RecusaInsercao(const TProdutoDaLinhaV2& AProduto, double AQuantidade, bool& AErro);

    // ---- the batch
    void Acrescentar(const QList<int>& ASequencias);
    const QList<int>& Sequencias() const { return FSequencias; }
    bool Lancou() const { return !FSequencias.isEmpty(); }
    bool PrecisaAtendente() const { return FAtendidos < FSequencias.size(); }
    void Atendeu() { FAtendidos = int(FSequencias.size()); }
    bool Concluido() const { return FConcluido; }
    void Concluir() { FConcluido = true; }

    static QString TextoDaSessao(double AQuantidade, const QString& ADescricao);
    static QString TituloItens(int AQuantidade) { return QStringLiteral("Lançados agora   (%1)").arg(AQuantidade); }
    // The production question's detail.
    static QString DetalheProducao(const QStringList& ATextos, int ANaoImpressos, const QString& ANomeMesa);

private:
    QList<int> FSequencias;
    int FAtendidos = 0;
    bool FConcluido = false;
};

class TCachesComumRestV2;

class TFLancamentoMesaRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    // ADM: the board's restaurant data module whose consumption this screen
    // filters while open (none: a module of its own).
    TFLancamentoMesaRestV2(bd::Conexao& AConexao, int ACodMesa, mesa::TDMRestauranteV2* ADM = nullptr,
                           QWidget* APai = nullptr);
    ~TFLancamentoMesaRestV2() override;
    // ADM: the board's data module, whose consumption shows only this batch while open.
    static int Executar(bd::Conexao& AConexao, int ACodMesa, mesa::TDMRestauranteV2* ADM = nullptr);

    // The questions (the board gives them; tests replace them).
    std::function<bool(int ACodMesa, int& ACodVendedor)> EscolherAtendente;
    std::function<bool(const QString& AItem, double AValor, QString& ACliente)> EscolherCliente;
    std::function<bool(const QString& ATitulo, const QString& AMensagem, const QString& ASim, const QString& ADetalhe,
                       const QString& ANao)>
        Perguntar;

    static constexpr const char* DonoFiltro = "LancamentoMesaV2";

    const TRegrasLancamentoMesaV2& Regras() const { return FRegras; }
    const TProdutoDaLinhaV2& Produto() const { return FProduto; }
    controles::TEditC* Busca() const { return FBusca; }
    QDoubleSpinBox* Quantidade() const { return FQuantidade; }
    QDoubleSpinBox* Unitario() const { return FUnitario; }
    QLabel* TotalItem() const { return FTotalItem; }
    // The captions of quantity, unit price and total.
    const QList<QLabel*>& Legendas() const { return FLegendas; }
    controles::TEditC* Observacao() const { return FObs; }
    controles::TListaCardsC* Sugestoes() const { return FSugestoes; }
    // The suggestion Enter takes (−1 none).
    int SugestaoAtual() const;
    controles::TListaCardsC* Itens() const { return FItens; }
    QLabel* TituloItens() const { return FTituloItens; }
    QLabel* ValorSessao() const { return FValorSessao; }
    QLabel* NotaProducao() const { return FNotaProducao; }
    QLabel* Badge() const { return FBadge; }
    QLabel* Cliente() const { return FCliente; }
    QLabel* Atendente() const { return FAtendente; }
    int CodPedido() const { return FCodPedido; }
    bool Lancou() const { return FRegras.Lancou(); }

    bool Resolver();
    void Inserir();
    void Concluir();
    void EscolherSugestao(int ALinha);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void CarregarCabecalho();
    void Resumir();
    void LimparLinha();
    void AplicarCampos();
    void BuscaMudou();
    bool AplicarSugestao(int ALinha, const QString& ATexto);
    void Avancar();
    void InserirSimples();
    void InserirMontado();
    void AposLancar(const QList<int>& ASequencias);
    bd::Conexao& FConexao;
    std::unique_ptr<mesa::TDMComumRestV2> FComum;
    std::unique_ptr<mesa::TDMRestauranteV2> FDMProprio;
    mesa::TDMRestauranteV2* FDM;
    TRegrasLancamentoMesaV2 FRegras;
    TProdutoDaLinhaV2 FProduto;
    int FCodMesa, FCodPedido = 0;
    QString FNomeMesa, FTipoMesa;
    bool FPodeAlterarPreco = false, FLancarDireto = false, FCarregando = false;
    QLabel *FRotMesa, *FMesa, *FPedido, *FAtendente, *FCliente, *FBadge, *FAbertura, *FRotuloBusca, *FTotalItem,
        *FTituloItens, *FValorSessao, *FNotaProducao, *FTotais;
    controles::TEditC *FBusca, *FObs;
    QDoubleSpinBox *FQuantidade, *FUnitario;
    QList<QLabel*> FLegendas;
    controles::TListaCardsC *FSugestoes, *FItens;
    std::unique_ptr<TCachesComumRestV2> FFotos;
    QList<bool> FCancelados;
};

} // namespace mesalto::mesa_telas
