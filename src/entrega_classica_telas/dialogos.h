/*
 * Declares four dialogs: three hold a rules object beside their widgets, while the alteration
 * dialog keeps just a quantity and its edit fields. The static Executar methods are the callers'
 * way in. The collecting dialogs hand their results back through reference parameters, whereas the
 * import takes a connection and an order code and returns nothing. Regras() and the widget getters
 * expose live members of the dialog, so a caller must not keep what they return after the dialog
 * is gone.
 */
#pragma once
// The classic entry's item dialogs (add-ons, observations, alteration) and
// the previous-order import. The first three only collect input; the import
// writes through its rules.

#include "entrega/classica_dialogos.h"
#include "entrega/classica_importacao.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace mesalto::controles {
class TDBGridC;
}

namespace mesalto::entrega_classica_telas {

class TFAcrescimoEntrega : public QDialog {
    Q_OBJECT
public:
    explicit TFAcrescimoEntrega(bd::Conexao& c, QWidget* APai = nullptr);
    static bool Executar(bd::Conexao& c, QVector<entrega::TAcrescimoEscolhidoRest>& AEscolhas);

    entrega::TRegrasAcrescimoEntrega& Regras() { return FRegras; }
    QLineEdit* Busca() const { return edBusca; }
    // QVector::value(i) yields a null pointer for an index outside the list, so a caller must
    // allow for it: with two rows, Mais(2) is null.
    QPushButton* Mais(int i) const { return FMais.value(i); }
    QPushButton* Menos(int i) const { return FMenos.value(i); }
    QLabel* Qtd(int i) const { return FQtd.value(i); }
    int Corrente() const { return FCorrente; }
    QPushButton *btConfirmar, *btCancelar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void irPara(int i);
    entrega::TRegrasAcrescimoEntrega FRegras;
    QLineEdit* edBusca;
    QScrollArea* FArea;
    QVector<QWidget*> FPaineis;
    QVector<QPushButton*> FMais, FMenos;
    QVector<QLabel*> FQtd;
    // Index of the current row. The initial -1 is no position in the lists, so Qtd(Corrente()) is
    // null until a row becomes current.
    int FCorrente = -1;
};

class TFObsProdEntrega : public QDialog {
    Q_OBJECT
public:
    TFObsProdEntrega(const QStringList& AObservacoes, QWidget* APai = nullptr);
    static bool Executar(const QStringList& AObservacoes, QStringList& AMarcadas);

    entrega::TRegrasObservacaoEntrega& Regras() { return FRegras; }
    QLineEdit* Busca() const { return edBusca; }
    // An index outside the list, such as the initial -1 of Corrente(), gives a null pointer.
    QCheckBox* Caixa(int i) const { return FCaixas.value(i); }
    int Corrente() const { return FCorrente; }
    QPushButton *btConfirmar, *btCancelar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void irPara(int i);
    entrega::TRegrasObservacaoEntrega FRegras;
    QLineEdit* edBusca;
    QScrollArea* FArea;
    QVector<QCheckBox*> FCaixas;
    int FCorrente = -1;
};

class TFAlteracaoProdEntrega : public QDialog {
    Q_OBJECT
public:
    explicit TFAlteracaoProdEntrega(QWidget* APai = nullptr);
    // False on "Voltar"; both values are the caller's until "Gravar".
    static bool Executar(double& AQuantidade, QString& AObservacao);

    QLineEdit* Quantidade() const { return edQuantidade; }
    QPlainTextEdit* Observacoes() const { return mmObservacoes; }
    QPushButton *btGravar, *btVoltar;
    void Preencher(double AQuantidade, const QString& AObservacao);
    // Returns the stored number; the text in edQuantidade is not parsed at this call.
    double ValorQuantidade() const { return FQuantidade; }
    void Gravar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* edQuantidade;
    QPlainTextEdit* mmObservacoes;
    double FQuantidade = 0;
};

class TFVisualizarEntregasCliente : public QDialog {
    Q_OBJECT
public:
    TFVisualizarEntregasCliente(bd::Conexao& c, int ACodEntrega, QWidget* APai = nullptr);
    static void Executar(bd::Conexao& c, int ACodEntrega);

    entrega::TImportacaoEntregaClassica& Regras() { return FRegras; }
    controles::TDBGridC* GradeEntregas() const { return FEntregas; }
    controles::TDBGridC* GradeItens() const { return FItens; }
    QLabel* Cliente() const { return FCliente; }
    QPushButton *btImportar, *btFechar;
    void Importar();
    void SelecionarEntrega(int ALinha);

private:
    entrega::TImportacaoEntregaClassica FRegras;
    controles::TDBGridC *FEntregas, *FItens;
    QLabel* FCliente;
};

} // namespace mesalto::entrega_classica_telas
