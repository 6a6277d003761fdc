/*
 * Declares two Qt dialogs, each with a static Executar that hands its answer back through a
 * reference parameter beside a status return. The first has three outcomes, because asking for a
 * new size is neither a choice nor a cancel. The second takes a base record plus group and size
 * lists, and reports a plain yes or no. Controls and step methods are public, so a caller can also
 * build a dialog and drive it without Executar.
 */
#pragma once
// The two small dialogs of the size-family products step: picking the size
// of one product, and the data of a new product for one size of a family.

#include "cardapio/produto_tamanho.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QLabel;

namespace mesalto::controles {
// The members below are pointers, so forward declarations are enough here; a source that touches a
// control must include that control's own header.
class TListaCardsC;
class TWizardFooterC;
class TBotaoFocoC;
class TEditC;
class TComboC;
class TPanelTituloC;
} // namespace mesalto::controles

namespace mesalto::cardapio_telas {

enum TResultadoDefinirTamanho { rdtCancelado, rdtEscolhido, rdtNovoTamanho };

// (text, code) pairs of a combo.
using ListaCodigos = QList<QPair<QString, int>>;

class TFDialogDefinirTamanho : public QDialog {
    Q_OBJECT
public:
    // Differs from QDialog::Rejected (0) and QDialog::Accepted (1), so as a dialog result it can't
    // be mistaken for either.
    static constexpr int ResultadoNovoTamanho = 100;

    TFDialogDefinirTamanho(int codigoAtual, const QString& nomeProduto, const QList<int>& codigos,
                           const QStringList& nomes, QWidget* pai = nullptr);
    // `escolhido`: 0 for "(sem tamanho)".
    static TResultadoDefinirTamanho Executar(int codigoAtual, const QString& nomeProduto, const QList<int>& codigos,
                                             const QStringList& nomes, int& escolhido);

    void PreencherTamanhos();
    // -1 outside the list or for a key that is no number.
    int CodigoDoCard(int indice) const;
    void AtualizarRodape();
    void Confirmar();
    void PedirNovoTamanho();
    int CodigoSelecionado() const { return FCodigoSelecionado; }

    QLabel* lblHeader = nullptr;
    QLabel* lblPrompt = nullptr;
    controles::TListaCardsC* lstTamanhos = nullptr;
    controles::TBotaoFocoC* btnNovoTamanho = nullptr;
    controles::TWizardFooterC* ftrRodape = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int FCodigoAtual;
    QList<int> FCodTamanhos;
    QStringList FNomesTamanhos;
    QString FNomeProduto;
    // Starts at 0, which is also the code for "(sem tamanho)", so the code alone can't tell a
    // cancel from a choice of no size.
    int FCodigoSelecionado = 0;
};

class TFCriarProdutoTamanho : public QDialog {
    Q_OBJECT
public:
    TFCriarProdutoTamanho(const cardapio::TDadosProdutoTamanho& base, const ListaCodigos& grupos,
                          const ListaCodigos& tamanhos, QWidget* pai = nullptr);
    static bool Executar(const cardapio::TDadosProdutoTamanho& base, const ListaCodigos& grupos,
                         const ListaCodigos& tamanhos, cardapio::TDadosProdutoTamanho& dados);

    void MontarDescricao();
    cardapio::ValidacaoProdutoTamanho Validar() const;
    void AtualizarRodape();
    void Concluir();
    bool Ok() const { return FOk; }
    // Returns a reference to a member: copy the data before the dialog is destroyed.
    const cardapio::TDadosProdutoTamanho& Dados() const { return FDados; }

    QLabel* lblTitulo = nullptr;
    controles::TPanelTituloC* pnDados = nullptr;
    controles::TEditC* edDescricao = nullptr;
    controles::TComboC* cbGrupo = nullptr;
    controles::TEditC* edPreco = nullptr;
    controles::TComboC* cbTamanho = nullptr;
    controles::TWizardFooterC* ftrRodape = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString FDescricaoBase;
    cardapio::TDadosProdutoTamanho FDados;
    bool FOk = false;
};

} // namespace mesalto::cardapio_telas
