/*
 * Declares Qt dialogs that collect a reason, product options or a customer, and an adapter that
 * offers them through mesa::IDialogosLegadoRest. Callers of that interface exchange plain values
 * and domain objects with it; no dialog type appears in its signatures. The dialogs that read data
 * keep a reference to a bd::Conexao, and some keep one to mesa::IPerguntasClassicas, so those
 * objects must outlive the dialog. Grid contents sit in dados::ConjuntoDados members, and
 * accessors expose the widgets so that outside code can read or drive them.
 */
#pragma once
// The classic customer, reason and option dialogs. Each only binds its rules
// (mesa/classica_utilidades.h) and the shared connection.

#include "mesa/classica_utilidades.h"
#include "mesa/dialogos_legado.h"
#include "plataforma/dados/conjunto.h"

#include <QDialog>
#include <functional>

// Forward declarations are enough because these widgets are used here as pointers;
// dados::ConjuntoDados is a by-value member and needs its full header.
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace mesalto::controles {
class TDBGridC;
}

namespace mesalto::mesa_classica_telas {

// "Motivo Cancelamento": free text, upper case; no cancel.
class TFMotivoCancelamento : public QDialog {
    Q_OBJECT
public:
    // Needs neither a connection nor mesa::IPerguntasClassicas: the outcome is the text that
    // Texto() returns.
    explicit TFMotivoCancelamento(QWidget* parent = nullptr);
    QPlainTextEdit* mMotivo() const { return m_motivo; }
    QPushButton* BtnConfirmar() const { return m_confirmar; }
    // Each line ended by a line break.
    QString Texto() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QPlainTextEdit* m_motivo;
    QPushButton* m_confirmar;
};

// "Opções Produto": tick the options of a product's group.
class TFGetOpcoesProduto : public QDialog {
    Q_OBJECT
public:
    TFGetOpcoesProduto(bd::Conexao& c, mesa::IPerguntasClassicas& p, QWidget* parent = nullptr);
    // Public state with zero defaults instead of constructor arguments, so it can be set between
    // construction and Preparar().
    int QtdOpcoes = 0, CodGrupoOpcoes = 0;
    bool rest_quebrarlinhaobsitens = false;
    QString StrOpcao;
    orm::ListaEntidades<domain::TOpcoesItens> ListOpcoes;

    void Preparar();  // what showing does: reads the setting and the options
    // Computed again on each call from ListOpcoes and the line-break setting as they stand at that
    // moment; nothing is cached, so a later change to either shows up in the next call.
    QString GetObsOpcoes() const { return mesa::GetObsOpcoes(&ListOpcoes, rest_quebrarlinhaobsitens); }
    QLabel* Panel3() const { return m_titulo; }
    controles::TDBGridC* DBGridC1() const { return m_grade; }
    QPushButton* btnConfirmar() const { return m_confirmar; }
    void Marcar(int linha, bool v);
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // References, not owned copies: both objects must live as long as the dialog, and holding them
    // makes the class non-assignable.
    bd::Conexao& m_c;
    mesa::IPerguntasClassicas& m_p;
    QVector<mesa::TOpcaoMarcavel> m_opcoes;
    dados::ConjuntoDados m_dsOpcoes;
    QLabel* m_titulo;
    controles::TDBGridC* m_grade;
    QPushButton* m_confirmar;
};

// "Motivo do cancelamento": the official reasons of a delivery platform.
class TFSelecionarMotivoCancelamento : public QDialog {
    Q_OBJECT
public:
    TFSelecionarMotivoCancelamento(mesa::IPerguntasClassicas& p, QWidget* parent = nullptr);
    void Carregar(const QStringList& AMotivos);
    QListWidget* lbMotivos() const { return m_lista; }
    QPushButton* btnConfirmar() const { return m_confirmar; }
    QPushButton* btnCancelar() const { return m_cancelar; }
    void Confirmar();
    // Const, with the two strings as outputs beside the bool, so the outcome can be read after the
    // dialog has closed without changing it.
    bool Resultado(QString& ACodigo, QString& ADescricao) const;

    // Static, so a caller needs no dialog object: reasons go in, and the bool and the two strings
    // come back from one call.
    static bool Escolher(mesa::IPerguntasClassicas& p, const QStringList& AMotivos, QString& ACodigo,
                         QString& ADescricao);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    mesa::IPerguntasClassicas& m_p;
    QStringList FCodigos;
    QListWidget* m_lista;
    QPushButton* m_confirmar;
    QPushButton* m_cancelar;
};

// "Cadastrar Cliente": quick registration.
class TFCadastraClienteRest : public QDialog {
    Q_OBJECT
public:
    TFCadastraClienteRest(bd::Conexao& c, mesa::IPerguntasClassicas& p, QWidget* parent = nullptr);
    int CodCliente = 0;
    QString Nome, Telefone;
    void Preparar();
    void Gravar();
    // The inputs are kept in one list, not in a member each, so outside code reaches one of them
    // by its name.
    QLineEdit* Campo(const QString& nome) const;
    QLabel* Rotulo(const QString& nome) const;
    QPushButton* BtnGravar() const { return m_gravar; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    bd::Conexao& m_c;
    mesa::IPerguntasClassicas& m_p;
    mesa::TClienteRapido m_cliente;
    QList<QLineEdit*> m_campos;
    QPushButton* m_gravar;
    QPushButton* m_cancelar;
};

// "Localizar Cliente": pick a customer, or register one with "+".
class TFLocalizarClienteRest : public QDialog {
    Q_OBJECT
public:
    // Registering a new customer comes in as a callback returning an int, which keeps this dialog
    // independent of the registration dialog's type.
    TFLocalizarClienteRest(bd::Conexao& c, std::function<int()> ANovo, QWidget* parent = nullptr);
    int CodCliente = 0;
    void Recarregar();
    void Localizar(const QString& texto);
    void Posicionar(int ACodCliente);
    QLineEdit* Edit1() const { return m_edit; }
    controles::TDBGridC* DBGrid1() const { return m_grade; }
    QPushButton* btnAddCliente() const { return m_novo; }
    QPushButton* btnConfirmar() const { return m_confirmar; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    bd::Conexao& m_c;
    std::function<int()> m_criar;
    QVector<QPair<int, QString>> m_linhas;
    dados::ConjuntoDados m_dsClientes;
    QLineEdit* m_edit;
    controles::TDBGridC* m_grade;
    QPushButton *m_novo, *m_confirmar, *m_cancelar;
};

// "Consulta Cliente": credit limit and what is still available.
class TFConsultaClienteRest : public QDialog {
    Q_OBJECT
public:
    TFConsultaClienteRest(bd::Conexao& c, QWidget* parent = nullptr);
    void Preparar();
    QLineEdit* Edit1() const { return m_nome; }
    QLineEdit* Edit2() const { return m_doc; }
    controles::TDBGridC* DBGrid1() const { return m_grade; }
    QLineEdit* Limite() const { return m_limite; }
    QLineEdit* Disponivel() const { return m_disponivel; }
    QWidget* pnTeclado() const { return m_teclado; }
    void Mostrar(int linha);
    // QWidget::show() and hide() go through setVisible(), so this override also sees the showing
    // done by exec().
    void setVisible(bool v) override;

protected:
    void showEvent(QShowEvent* e) override;
    // Receives events just from objects on which this dialog was installed as event filter;
    // returning true keeps the event from reaching them.
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bd::Conexao& m_c;
    QVector<mesa::TClienteLimite> m_lista;
    QLineEdit *m_nome, *m_doc, *m_limite, *m_disponivel;
    QLabel *m_rotNome, *m_rotDoc;
    QPlainTextEdit* m_obs;
    dados::ConjuntoDados m_dsClientes;
    controles::TDBGridC* m_grade;
    QWidget* m_teclado;
    bool m_preparado = false;
};

// The six dialogs behind the table service's interface.
class TDialogosLegadoQt : public mesa::IDialogosLegadoRest {
public:
    // Takes a provider, not a connection, so the connection can be fetched when it is needed
    // instead of being fixed at construction. The provider is moved in and owned here; APerguntas
    // is kept by reference and must outlive this object.
    TDialogosLegadoQt(std::function<bd::Conexao*()> AConexao, mesa::IPerguntasClassicas& APerguntas)
        : FConexao(std::move(AConexao)), FPerguntas(APerguntas) {}
    void ConsultarClienteRest() override;
    bool PedirMotivoCancelamento(QString& Motivo) override;
    QString EscolherOpcoesProduto(int CodProduto) override;
    // The product is read-only, while Item is a non-const reference and can be changed in place.
    bool EscolherOpcoesDoItem(const domain::TProduto& Produto, domain::TProdutoPedido& Item) override;
    int LocalizarClienteRest() override;
    int CadastrarClienteRapido(int CodCliente) override;
    int CadastrarClienteRapidoComDados(const QString& Telefone, const QString& Nome) override;
    bool EscolherMotivoCancelamento(const QStringList& Motivos, QString& Codigo, QString& Descricao) override;

private:
    std::function<bd::Conexao*()> FConexao;
    mesa::IPerguntasClassicas& FPerguntas;
};

} // namespace mesalto::mesa_classica_telas
