#pragma once
// The classic general menu: the top bar ("M - MESA", "B - BALCAO",
// "E - ENTREGA"), the table dialog and the item launching tab, all driven by
// single-letter keys. The rules are TMenuGeralClassico's.

#include "mesa/classica_menu.h"
#include "mesa/classica_menu_entrega.h"
#include "plataforma/dados/consulta.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;
class QStackedWidget;

namespace mesalto::controles {
class TDBGridC;
}

namespace mesalto::mesa_classica_telas {

// "OPÇÕES ": the table number and the table commands.
class TFOpcoesMesa : public QDialog {
    Q_OBJECT
public:
    TFOpcoesMesa(mesa::TMenuGeralClassico& AMenu, std::function<int()> AVendedorLogado,
                 mesa::TImprimirContaClassica AImprimir, QWidget* parent = nullptr);
    QLineEdit* EdtMesa() const { return m_mesa; }
    QPushButton* Botao(QChar letra) const;
    // The table chosen by "L - LANÇAR" (empty otherwise).
    std::unique_ptr<domain::TMesa> Mesa;
    QString Numero;

    void Lancar();
    void ImprimirConta();
    void Pagar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    mesa::TMenuGeralClassico& m_menu;
    std::function<int()> m_vendedor;
    mesa::TImprimirContaClassica m_imprimir;
    QLineEdit* m_mesa;
    QPushButton *m_lancar, *m_conta, *m_pagar, *m_sair;
};

struct TServicosMenuGeral {
    std::function<int()> VendedorLogado;
    mesa::TImprimirContaClassica ImprimirConta;
    std::function<void()> Balcao;   // the counter list
    // The delivery tab: a new delivery for the customer, opened on the newer
    // entry form; the newer delivery list; the quick customer registration
    // (the saved customer's code, 0 when cancelled).
    std::function<void(int codcliente)> NovaEntrega;
    std::function<void()> ListaEntregas;
    std::function<int(const QString& telefone, const QString& nome)> CadastrarClienteComDados;
    std::function<int(int codcliente)> AlterarCliente;
    // The delivery product search: a product code, 0 when none.
    std::function<int()> PesquisarProduto;
    // Runs the table dialog (tests answer it); the default shows TFOpcoesMesa.
    std::function<std::unique_ptr<domain::TMesa>(QString& ANumero)> PerguntarMesa;
};

class TFMenuGeral : public QDialog {
    Q_OBJECT
public:
    TFMenuGeral(mesa::TController_Mesa& AControlador, mesa::IPerguntasClassicas& APerguntas,
                TServicosMenuGeral AServicos, QWidget* parent = nullptr);
    ~TFMenuGeral() override;

    // "M - MESA".
    void AbrirMesa();
    // The launching tab for the table.
    void AbrirLancamentoMesa(std::unique_ptr<domain::TMesa> AMesa, const QString& ANumero);
    void AtualizarPedido();
    void Voltar();

    bool LancamentoVisivel() const;
    bool EntregaVisivel() const;
    // "E - ENTREGA" and the delivery tab's commands.
    void AbrirEntrega();
    bool PesqClienteEntrega(const QString& texto);
    void NovaEntrega();
    void CadastrarCliente();
    void AlterarCliente();
    void ListaEntregas();
    void SairEntrega();
    // Esc: back from a tab to the menu, or out of the menu.
    void Escape();
    QString pesquisa() const { return m_entrega.pesquisa; }
    QLineEdit* EdtPesqNomeTelefone() const { return m_pesqCliente; }
    controles::TDBGridC* DBGridCliente() const { return m_gradeClientes; }
    QLineEdit* CampoCliente(const QString& rotulo) const;
    domain::TMesa* Mesa() const { return m_mesaAtual.get(); }
    QLabel* PanelTitulo() const { return m_titulo; }
    QLineEdit* EdtCodProduto() const { return m_codigo; }
    QComboBox* DBLookupProdutos() const { return m_produto; }
    QDoubleSpinBox* CEQuantidade() const { return m_qtd; }
    QLineEdit* CETotalProduto() const { return m_total; }
    QLineEdit* EdtCodFuncionario() const { return m_codGarcom; }
    QComboBox* DBLookupGarcom() const { return m_garcom; }
    QLineEdit* EditObservacoes() const { return m_obs; }
    controles::TDBGridC* DBGridProdutoPedido() const { return m_grade; }
    QLabel* Totais() const { return m_totais; }
    QPushButton* Botao(const QString& texto) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregarProdutos();
    void produtoDoCodigo(const QString& t);
    void recalcular();
    void gravar();
    void cancelarItemAtual();
    void mostrarTopo(bool v);
    void montarEntrega();
    void carregarClientes(int posicionar);
    void mostrarCliente(int linha);
    const mesa::TClienteEntregaMenu* clienteAtual() const;

    mesa::TController_Mesa& m;
    mesa::IPerguntasClassicas& p;
    TServicosMenuGeral s;
    std::unique_ptr<mesa::TFuncoesMesaClassica> m_funcoes;
    std::unique_ptr<mesa::TMenuGeralClassico> m_menu;
    std::unique_ptr<domain::TMesa> m_mesaAtual;
    QVector<QPair<int, double>> m_precos;  // code, price of each product row
    QPushButton *m_btnMesa, *m_btnBalcao, *m_btnEntrega, *m_btnConta, *m_btnBuscar;
    QPushButton* m_btnVoltar;  // what Esc does, for a touch terminal
    QStackedWidget* m_paginas;
    QWidget *m_pagLancamento, *m_pagEntrega;
    mesa::TEntregaMenuGeral m_entrega;
    QVector<mesa::TClienteEntregaMenu> m_clientes;
    QLineEdit* m_pesqCliente = nullptr;
    dados::ConjuntoDados m_listaClientes;  // m_clientes as the grid shows them
    controles::TDBGridC* m_gradeClientes = nullptr;
    QList<QPair<QString, QLineEdit*>> m_dadosCliente;
    QPushButton *m_btnNova = nullptr, *m_btnCliente = nullptr, *m_btnEntregas = nullptr, *m_btnSairEntrega = nullptr;
    QLabel *m_titulo, *m_totais;
    QLineEdit *m_codigo, *m_total, *m_codGarcom, *m_obs, *m_unit;
    QComboBox *m_produto, *m_garcom;
    QDoubleSpinBox* m_qtd;
    dados::Consulta m_itens;  // the order's lines, cancelled ones included
    controles::TDBGridC* m_grade;
};

} // namespace mesalto::mesa_classica_telas
