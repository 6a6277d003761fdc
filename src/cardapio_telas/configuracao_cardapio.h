#pragma once
// "Configurar cardápio": which groups and products the ordering apps show,
// in which order, in which group and on which printers. Rules:
// MenuConfigModel; photos and the per-product wizards write at once.

#include "cardapio/cardapio_config.h"
#include "controles/foundation/cache_imagens.h"

#include <QDialog>
#include <functional>

class QLabel;

namespace mesalto::controles {
class TWizardHeaderC;
class TPanelTituloC;
class TEditC;
class TListaCardsC;
class TBotaoFocoC;
} // namespace mesalto::controles

namespace mesalto::cardapio_telas {

class TFConfiguracaoCardapio : public QDialog {
    Q_OBJECT
public:
    TFConfiguracaoCardapio(bd::Conexao& c, cardapio::TPublicoCardapioC publico, QWidget* pai = nullptr);
    ~TFConfiguracaoCardapio() override;

    // Shows the window; true when something was written while it was open.
    static bool Executar(cardapio::TPublicoCardapioC publico);

    cardapio::MenuConfigModel& Modelo() { return FModelo; }
    void Carregar();
    void AtualizarRodape();
    void RecarregarCards();

    // Replaceable in tests.
    std::function<bool(int, const QString&)> FnGaleriaGrupo, FnGaleriaProduto;
    std::function<bool(int)> FnTiposTamanhos, FnProdutoMontado;
    std::function<bool(const QString& alvo, QList<int>& ids)> FnEscolherImpressoras;

    void lstGruposCardClick(int card);
    void lstProdutosCardClick(int card);
    void chipGrupoVisivelMudou(bool aparece);
    void chipProdutoVisivelMudou(bool aparece);
    void lstGruposReordenar(int de, int para);
    void lstProdutosReordenar(int de, int para);
    void edBuscaChange();
    // The per-product menu: 0 "Tipos e tamanhos...", 1 "Opções de montagem...", 2 "Mover para grupo...".
    bool PodeAbrirOpcoesDoProduto();
    void EscolherOpcaoDoProduto(int escolha);
    // Asks, then moves the current product to the end of the group.
    void MoverProdutoParaGrupo(int codGrupo);
    void AdicionarImpressora(int id);
    void RemoverImpressora(int id);
    void btnGrupoImpressorasClick();
    void TrocarFotoGrupo();
    void TrocarFotoProduto();
    bool Salvar();
    bool Descartar();

    // Click zones on the cards (content coordinates).
    QRect ZonaChip(controles::TListaCardsC* l, int card) const;
    QRect ZonaFoto(controles::TListaCardsC* l, int card) const;
    QRect ZonaBotao(controles::TListaCardsC* l, int card) const;   // group printers / product menu
    QRect ZonaAdicionarImpressora(int card) const;
    QRect ZonaImpressorasDoProduto(int card) const;                 // the printers' chip row
    QRect ZonaTipo(int card) const;                                 // the kind line; empty without one
    QList<QPair<int, QRect>> ZonasImpressoras(int card) const;      // printer id -> its chip's remove zone

    controles::TWizardHeaderC* hdrTopo = nullptr;
    controles::TPanelTituloC *pnGrupos = nullptr, *pnProdutos = nullptr;
    controles::TEditC *edBuscaGrupo = nullptr, *edBuscaProduto = nullptr;
    controles::TListaCardsC *lstGrupos = nullptr, *lstProdutos = nullptr;
    QLabel* lblAviso = nullptr;
    QLabel* lblRodape = nullptr;
    controles::TBotaoFocoC *btnSair = nullptr, *btnDescartar = nullptr, *btnSalvar = nullptr;
    controles::TCacheImagensC cacheFotoGrupo, cacheFotoProduto;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void desenharGrupo(QPainter& p, const QRect& r, int card);
    void desenharProduto(QPainter& p, const QRect& r, int card);
    void abrirLista(QWidget* ancora, const QRect& zona, const QStringList& itens, int atual, std::function<void(int)> escolha);
    void carregarFotos(bool grupo, const QStringList& chaves, controles::TDestinoImagensC& destino);

    bd::Conexao& m_c;
    cardapio::MenuConfigModel FModelo;
    QList<int> FGruposCards, FProdutosCards;
    bool FCarregando = false;
};

// "Configurar Cardápio" > "APP" / "APP Auto Atendimento" of the classic window.
void InstalarCardapioNoPrograma();

} // namespace mesalto::cardapio_telas
