/*
 * Declares a step-by-step dialog that keeps its rules in a BuiltToOrderModel held by value and its
 * steps in a QStackedWidget between a wizard header and footer. The handlers are grouped by what
 * raises them: the footer buttons, the group combo and its buttons, the option list, and the card
 * fields. The rename, limit and gallery prompts go through std::function members, so a caller can
 * answer them without opening a window. Handlers and widget pointers are public, which lets
 * outside code drive the dialog directly.
 */
#pragma once
// "Configurar Produto Montado": the option group a product asks in the
// ordering app, its options and limit, and the product's add-ons, written
// together on Concluir. Rules: BuiltToOrderModel.

#include "cardapio/produto_montado.h"

#include <QDialog>
#include <functional>

// Forward declarations are enough here because the header holds only pointers to these types. A
// source file that calls into one of them must include its full header.
class QLabel;
class QStackedWidget;

namespace mesalto::controles {
class TWizardHeaderC;
class TWizardFooterC;
class TPanelTituloC;
class TChipC;
class TBotaoC;
class TEditC;
class TComboC;
class TListaCardsC;
class TCardValorC;
class TResumoC;
} // namespace mesalto::controles

namespace mesalto::cardapio_telas {

class TFrameOpcoesProduto;

class TFWizardProdutoMontado : public QDialog {
    Q_OBJECT
public:
    TFWizardProdutoMontado(bd::Conexao& c, int codProduto, QWidget* pai = nullptr);

    // True only after a successful write.
    static bool Executar(int CodProduto);
    bool Iniciar();
    cardapio::BuiltToOrderModel& Modelo() { return FModelo; }
    bool Concluido = false;
    int Pagina() const;

    // Replaceable in tests.
    std::function<bool(const QString& atual, QString& novo)> FnRenomear;
    // The answer comes back through the reference parameter, and the bool says whether there is
    // one to use.
    std::function<bool(int atual, int& valor)> FnLimite;
    std::function<bool(int, const QString&)> FnGaleria;

    void PreencherComboGrupos();
    void PreencherListaGrupos();
    void AtualizarPainelItens();
    void PreencherLimites();
    void AtualizarStatus();
    void SincronizarPasso();
    void MontarResumo();
    // The option marked in the option list (index into the group's options; -1).
    int ItemSelecionado() const;

    void ftrWizardVoltar();
    void ftrWizardAvancar();
    void ftrWizardConcluir();
    void ftrWizardCancelar();
    void cbGrupoOpcoesMudou();
    void btnNovoGrupoClick();
    void btnExcluirGrupoClick();
    void btnAddItemClick();
    void btnRemoverItemClick();
    void lstItensDuploClique();
    void lstItensReordenar(int de, int para);
    void cbQtdOpcoesMudou();
    void edCardNomeChange(const QString& t);
    void edCardPerguntaChange(const QString& t);
    void chipCardAtivoMudou(int indice);

    // The widget pointers start as null, so nothing may go through them until the pages have been
    // built.
    controles::TWizardHeaderC* hdrWizard = nullptr;
    QStackedWidget* pcEtapas = nullptr;
    controles::TWizardFooterC* ftrWizard = nullptr;
    QLabel *lblGrupoPreview = nullptr, *lblProdutoNome = nullptr, *lblProdutoInfo = nullptr;
    TFrameOpcoesProduto* frOpcoes = nullptr;
    controles::TComboC* cbGrupoOpcoes = nullptr;
    controles::TBotaoC *btnNovoGrupo = nullptr, *btnExcluirGrupo = nullptr, *btnAddItem = nullptr, *btnRemoverItem = nullptr;
    controles::TListaCardsC *lstGrupos = nullptr, *lstItens = nullptr;
    controles::TEditC *edCardNome = nullptr, *edCardPergunta = nullptr, *edNovoItem = nullptr;
    controles::TChipC* chipCardAtivo = nullptr;
    QLabel* lblCardOpcoes = nullptr;
    controles::TPanelTituloC *pnItens = nullptr;
    controles::TComboC* cbQtdOpcoes = nullptr;
    controles::TCardValorC *cardGrupo = nullptr, *cardQtd = nullptr, *cardItens = nullptr, *cardAdicionais = nullptr;
    controles::TResumoC* lstResumo = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void criarPaginas();

    // Held by reference: the connection must outlive the dialog.
    bd::Conexao& m_c;
    cardapio::BuiltToOrderModel FModelo;
    int FCodProduto;
    bool FCarregando = false;
    bool FIniciado = false;
};

} // namespace mesalto::cardapio_telas
