#pragma once
// "Configurar Tipos e Tamanhos": turns a product into the facade of a size
// family, links the products that are its sizes, configures the option groups
// and saves, or undoes a stored family. Rules: SizeFamilyModel.

#include "cardapio/familia_tamanhos.h"
#include "cardapio/galeria_banco.h"
#include "cardapio_telas/dialogos_tamanho.h"
#include "controles/foundation/cache_imagens.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QRadioButton;
class QStackedWidget;

namespace mesalto::controles {
class TWizardHeaderC;
class TWizardFooterC;
class TPanelTituloC;
class TChipC;
class TBotaoFocoC;
class TBotaoC;
class TEditC;
class TComboC;
class TListaCardsC;
class TCardValorC;
class TResumoC;
class TAvisoC;
} // namespace mesalto::controles

namespace mesalto::cardapio_telas {

class TFrameOpcoesProduto;

class TFWizardTiposTamanhos : public QDialog {
    Q_OBJECT
public:
    TFWizardTiposTamanhos(bd::Conexao& c, int codProduto, QWidget* pai = nullptr);
    ~TFWizardTiposTamanhos() override;

    // Shows the wizard; true after a save or an undo, however it was left.
    static bool Executar(int CodProduto);

    // Start-up; false (after its message) when the product or facade is missing.
    bool Iniciar();
    cardapio::SizeFamilyModel& Modelo() { return FModelo; }
    int CodProduto() const { return FModelo.CodProduto; }
    bool Concluido = false;
    // Something was written: a save, or an undo even when the wizard was cancelled afterwards.
    bool Alterou() const { return Concluido || FDesfez; }

    // Replaceable in tests.
    std::function<int()> FnPesquisaTamanho;
    std::function<TResultadoDefinirTamanho(int, const QString&, const QList<int>&, const QStringList&, int&)> FnDefinirTamanho;
    std::function<bool(const cardapio::TDadosProdutoTamanho&, const ListaCodigos&, const ListaCodigos&,
                       cardapio::TDadosProdutoTamanho&)>
        FnCriarProduto;
    std::function<int(int codFachada, const cardapio::TDadosProdutoTamanho&)> FnCriarProdutoDoTamanho;
    std::function<bool(int, const QString&)> FnGaleria;
    std::function<bool(const QList<cardapio::TLinhaResumo>&)> FnConfirmarDesfazer;

    bool FachadaConfirmada() const;
    int CodGrupoSelecionado() const;
    int Pagina() const;
    void CarregarCandidatos();
    void AplicarFiltro();
    void AtualizarContador();
    void SincronizarEtapa();
    void MostrarJaConfigurado();
    void GerarResumo();
    // The candidate row behind the focused card (-1 when none).
    int LinhaCorrente() const;
    void FocarProduto(int codProduto);

    void ftrWizardVoltar();
    void ftrWizardAvancar();
    void ftrWizardConcluir();
    void ftrWizardCancelar();
    void cbConfirmaFachadaClick();
    void cbGrupoChange();
    void lstProdutosSelecaoMudou();
    void lstProdutosDuploClique();
    void badTipoClick();
    // The drop-down's choice: 0 "— sem tamanho —", i the (i-1)-th size.
    void EscolherTamanhoNoBadge(int linha, int indice);
    void btnDefinirTamanhoClick();
    void btnCriarProdutoClick();
    void btnMarcarTodosClick();
    void btnDesmarcarTodosClick();
    void btnDesfazerClick();
    void TrocarFotoDoProduto();
    void hdrWizardClickImagem();
    bool AplicarTamanhoNoProduto(int codTamanho, bool avisar);
    // Where the size badge sits on a product card (content coordinates).
    QRect RetanguloBadge(int indiceCard) const;
    QRect RetanguloFotoCard(int indiceCard) const;

    controles::TWizardHeaderC* hdrWizard = nullptr;
    QStackedWidget* pcEtapas = nullptr;
    controles::TWizardFooterC* ftrWizard = nullptr;
    // page 0
    QLabel* lblNomeFachada = nullptr;
    controles::TChipC* chipFachadaTag = nullptr;
    controles::TChipC* cbConfirmaFachada = nullptr;
    controles::TPanelTituloC* pnJaConfigurado = nullptr;
    QLabel* lblConfigAtual = nullptr;
    QLabel* lblDesfazerExplica = nullptr;
    controles::TBotaoFocoC* btnDesfazer = nullptr;
    // page 1
    controles::TEditC* edFiltro = nullptr;
    controles::TBotaoC* btnLimparFiltro = nullptr;
    controles::TComboC* cbGrupo = nullptr;
    QLabel* lblContador = nullptr;
    controles::TListaCardsC* lstProdutos = nullptr;
    controles::TBotaoFocoC *btnDefinirTamanho = nullptr, *btnCriarProduto = nullptr, *btnMarcarTodos = nullptr,
                           *btnDesmarcarTodos = nullptr;
    // page 2
    TFrameOpcoesProduto* frOpcoes = nullptr;
    // page 3
    controles::TCardValorC *cardFachada = nullptr, *cardVinculados = nullptr, *cardTamanhos = nullptr,
                           *cardExistiam = nullptr;
    controles::TResumoC* lstResumo = nullptr;
    controles::TPanelTituloC* pnModo = nullptr;
    QRadioButton *rbAdicionar = nullptr, *rbSubstituir = nullptr;
    controles::TAvisoC* avisoTela = nullptr;
    controles::TCacheImagensC cacheFotos;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void criarPaginas();
    void preencherLista();
    void avancar();
    void desenharProduto(QPainter& p, const QRect& r, int indiceCard);

    bd::Conexao& m_c;
    cardapio::SizeFamilyModel FModelo;
    std::unique_ptr<cardapio::TFonteMiniaturasDonoC> FFotosProduto;
    QList<int> FVisiveis; // card -> candidate row
    bool FIniciado = false;
    bool FDesfez = false;
    bool FSincronizando = false;
};

} // namespace mesalto::cardapio_telas
