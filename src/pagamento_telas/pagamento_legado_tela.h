#pragma once
// The classic payment windows: "Pagamentos" (TFPagamento) with its reason
// dialog (TFMotivoDescontoAcrescimo) and "Pagamento Item"
// (TFPagamentoProduto). Keyboard-driven: Enter moves on as Tab does, and the
// window sees every key before its controls. They bind the classic payment
// rules through TRegrasTelaPagamentoLegado; the rules drive them back
// through IVisaoPagamentoLegado.

#include "mesa/classica_utilidades.h"
#include "pagamento_telas/regras_pagamento_legado_tela.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace mesalto::controles {
class TDBGridC;
class TDBLookupComboBoxC;
} // namespace mesalto::controles

namespace mesalto::entrega {
class TDMEntrega;
}

namespace mesalto::pagamento_telas {

class TFMotivoDescontoAcrescimo : public QDialog {
    Q_OBJECT
public:
    explicit TFMotivoDescontoAcrescimo(QWidget* APai = nullptr);
    void Preparar(const QString& ATexto);
    // The typed reason (in capitals, at most 255); empty when none.
    static QString Executar(bool AAcrescimo);
    QLabel* Rotulo() const { return FRotulo; }
    QPlainTextEdit* Memo() const { return FMemo; }
    QPushButton* Confirmar() const { return FConfirmar; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLabel* FRotulo;
    QPlainTextEdit* FMemo;
    QPushButton* FConfirmar;
};

class TFPagamentoProduto;

class TFPagamento : public QDialog, public pagamento::IVisaoPagamentoLegado {
    Q_OBJECT
public:
    explicit TFPagamento(QWidget* APai = nullptr);
    ~TFPagamento() override;
    // Binds the rules (made with this window as their view).
    void Ligar(pagamento::TPagamentoLegado& ARegras, TAcoesTelaPagamentoLegado AAcoes = {});
    // Shows the window without a modal loop (tests); Exibir is the modal one.
    void Preparar(int ALargura, const QString& ATextoCancelar);

    bool Resultado() const { return FResultado; }
    TRegrasTelaPagamentoLegado* Tela() const { return FTela.get(); }
    controles::TDBLookupComboBoxC* Forma() const { return FForma; }
    QLineEdit* Valor() const { return FValor; }
    QLineEdit* Campo(TCampoAjusteLegado ACampo) const;
    QLabel* RotuloTaxa() const { return FRotuloTaxa; }
    controles::TDBGridC* GradePagamentos() const { return FPagamentos; }
    controles::TDBGridC* GradeItens() const { return FItens; }
    QLabel *TotalRecebido() const { return FRecebido; }
    QLabel* Restante() const { return FRestante; }
    QLabel* Troco() const { return FTroco; }
    QLabel* Consumidor() const { return FConsumidor; }
    QLabel* Documento() const { return FDocumento; }
    QLabel* ComissaoZerada() const { return FComissaoZerada; }
    QWidget* PainelLateral() const { return FLateral; }
    QPushButton* BotaoGravar() const { return FGravar; }
    QPushButton* BotaoCancelar() const { return FCancelar; }
    QMenu* MenuPagamentos() const { return FMenuPagamentos; }
    // The consumption grid's menu: "Acréscimo" and "Desconto".
    QMenu* MenuItens() const { return FMenuItens; }
    QLabel* Legenda() const { return FLegenda; }
    // "Excluir Pagamento Selecionado".
    void ExcluirSelecionado();
    // Shows the rows the rules read again.
    void Atualizar();

    // ---- IVisaoPagamentoLegado.
    bool Exibir(int Largura, const QString& TextoCancelar) override;
    void DefinirCabecalho(const QString& Titulo, const QString& RotuloTaxa, bool TaxaHabilitada) override;
    void MostrarValores(Currency Taxa, Currency Acrescimo, Currency Desconto, Currency Total) override;
    void MostrarComissaoZerada(bool Visivel) override;
    void FocarFormaPagamento() override;
    void SelecionarFormaPagamento(int CodFormaPagamento) override;
    void DefinirValorAPagar(Currency Valor) override;
    int FormaPagamentoSelecionada() override;
    void Fechar(bool Resultado) override;
    void ExibirPagamentoPorItem(int CodFormaPagamento) override;

    // The pay-by-item window's questions; unset members use the program's dialogs.
    TAcoesTelaPagamentoProdutoLegado AcoesPorItem;
    // The pay-by-item window while it is shown (tests answer it).
    static inline std::function<void(TFPagamentoProduto&)> AoMostrarPagamentoProduto;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Tecla(QObject* AAlvo, QKeyEvent* e);
    void SairAjuste(TCampoAjusteLegado ACampo);
    void MostrarGuardado(TCampoAjusteLegado ACampo);
    void AtualizarLegenda();

    pagamento::TPagamentoLegado* FRegras = nullptr;
    std::unique_ptr<TRegrasTelaPagamentoLegado> FTela;
    // A second Ligar replaces, never doubles, the items grid's refresh.
    QMetaObject::Connection FConexaoItens;
    bool FResultado = false;
    bool FSaindo = false;
    controles::TDBLookupComboBoxC* FForma;
    QLineEdit* FValor;
    QLineEdit *FAcrescimo, *FDesconto, *FTotal, *FTaxa;
    QLabel* FRotuloTaxa;
    controles::TDBGridC *FPagamentos, *FItens;
    QLabel *FRecebido, *FRestante, *FTroco, *FConsumidor, *FDocumento;
    QWidget* FLateral;
    QLabel *FMesa, *FPessoas, *FPorPessoa, *FComissaoZerada, *FObservacoes, *FDescontoItem, *FAcrescimoItem, *FLegenda;
    QPushButton *FGravar, *FCancelar;
    QMenu *FMenuPagamentos, *FMenuItens;
};

class TFPagamentoProduto : public QDialog {
    Q_OBJECT
public:
    TFPagamentoProduto(pagamento::TPagamentoLegado& ARegras, TAcoesTelaPagamentoProdutoLegado AAcoes,
                       QWidget* APai = nullptr);
    TRegrasTelaPagamentoProdutoLegado& Tela() { return FTela; }
    controles::TDBGridC* Lista() const { return FLista; }
    controles::TDBLookupComboBoxC* Forma() const { return FForma; }
    QLabel* Total() const { return FTotal; }
    QLabel* RotuloDinheiro() const { return FRotuloDinheiro; }
    QLineEdit* Dinheiro() const { return FDinheiro; }
    QLabel* Troco() const { return FTroco; }
    QPushButton* BotaoPagar() const { return FPagar; }
    QMenu* Menu() const { return FMenu; }
    // Toggles the mark of the list's row (0-based), as a click on its check.
    void Marcar(int ALinha);
    void Pagar();
    void Mostrar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Pintar();

    pagamento::TPagamentoLegado& FRegras;
    TRegrasTelaPagamentoProdutoLegado FTela;
    controles::TDBGridC* FLista;
    controles::TDBLookupComboBoxC* FForma;
    QLabel *FTotal, *FRotuloDinheiro, *FTroco, *FRotuloTroco;
    QLineEdit* FDinheiro;
    QPushButton *FPagar, *FVoltar;
    QMenu* FMenu;
};

// The classic questions of the payment through the program's dialogs.
class TPerguntasPagamentoLegadoTela : public pagamento::IPerguntasPagamentoLegado {
public:
    explicit TPerguntasPagamentoLegadoTela(bd::Conexao& c) : m_c(c) {}
    void Mensagem(const QString& Texto) override;
    bool Confirmar(const QString& Texto) override;
    bool ObterCampo(const QString& Titulo, const QString& Rotulo, QString& Texto) override;
    QString PedirMotivoDescontoAcrescimo(bool Acrescimo) override;
    bool PedirLiberacaoZerarComissao(QString& Nome) override;
    bool ValidarAdministrador() override;
    int SelecionarCliente() override;
    void ExibirSaldoCashback(int CodCliente) override;
    void InformarNumPessoas(int CodPedido) override;
    void AcrescimoPercentualItem(int Sequencia) override;
    void DescontoPercentualItem(int Sequencia) override;
    bool CancelarMesaLegado(int CodMesa, int CodPedido) override;

private:
    void comUtilidades(const std::function<void(mesa::TUtilidadesClassicas&)>& f);
    bd::Conexao& m_c;
};

// Opens the classic payment of a table order or a delivery on `c` with the
// program's questions; true as the window's result.
bool AbrirPagamentoLegadoTela(bd::Conexao& c, int ACodigo, pagamento::tTipoPagamento ATipo);

// The classic delivery routines open this window for a delivery's payment,
// and the classic table's bill for the table's.
void InstalarPagamentoLegadoNoPrograma(bd::Conexao& c, entrega::TDMEntrega& ADM);

} // namespace mesalto::pagamento_telas
