#pragma once
// Quick customer registration from the customer picker: the form on the
// program's database and the one that writes to the offline till's server,
// with the server's city picker.

#include "cadastro/funcoes.h"
#include "entrega/cliente_cadastro_regras.h"
#include "shell/selecao_cliente.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;

namespace mesalto::controles {
class TDBEditC;
class TDBDateEditC;
class TDBComboBoxC;
class TDBLookupComboBoxC;
} // namespace mesalto::controles

namespace mesalto::entrega_telas {

class TFCadastroClienteUtilBase : public QDialog {
    Q_OBJECT
public:
    // Opens the customer `codcliente` in edit, or appends a new one for 0.
    // ErroCadastroCliente("Cliente não encontrado.") when it does not exist.
    void Abrir(int codcliente);

    QString Nome, CPF;     // written into the record on show when set
    bool confirmou = false;
    int CodCliente = 0;    // the confirmed code

    cadastro::ConsultaCadastro& TabCliente() { return *m_tab; }
    dados::Consulta& QListaCidade() { return *m_cidades; }
    const entrega::TConfigCadastroCliente& Config() const { return m_cfg; }

    QLabel* lbCodigo = nullptr;
    controles::TDBEditC* edCodigo = nullptr;
    controles::TDBEditC* edNome = nullptr;
    controles::TDBEditC* edCnpjCpf = nullptr;
    controles::TDBEditC* edRg = nullptr;
    controles::TDBEditC* edOrgaoEmissor = nullptr;
    controles::TDBComboBoxC* cbUf = nullptr;
    controles::TDBEditC* edLogradouro = nullptr;
    controles::TDBEditC* edNumero = nullptr;
    controles::TDBEditC* edComplemento = nullptr;
    controles::TDBEditC* edBairro = nullptr;
    controles::TDBLookupComboBoxC* cbCidade = nullptr;
    controles::TDBEditC* edCep = nullptr;
    controles::TDBEditC* edTelefone = nullptr;
    controles::TDBEditC* edCelular = nullptr;
    controles::TDBEditC* edContato = nullptr;
    controles::TDBEditC* edEmail = nullptr;
    controles::TDBDateEditC* edNascimento = nullptr;
    controles::TDBEditC* edPontoReferencia = nullptr;
    QPushButton* btnCidade = nullptr;
    QPushButton* btnConfirmar = nullptr;
    QPushButton* btnCancelar = nullptr;

    // The label of a field's control, by column name.
    QLabel* Rotulo(const QString& coluna) const { return m_rotulos.value(coluna); }

    void Confirmar();
    void Cancelar();
    // Leaving the document field: validated and stored formatted, or emptied.
    void SairDocumento();

protected:
    TFCadastroClienteUtilBase(bd::Conexao& c, bool servidor, QWidget* parent);
    // The columns beyond the shared ones, for the record's query.
    virtual QString ColunasExtras() const { return {}; }
    virtual void AoMostrar() {}
    // The city picker of this form's database.
    virtual std::unique_ptr<shell::TFSelecaoCidade> NovaSelecaoCidade() = 0;
    void EscolherCidade();
    // The grid the form fills, and where the shared fields end.
    void montar();
    template <class T>
    T* campo(const QString& coluna, const QString& rotulo, int linha, int col, int largura = 1);
    QGridLayout* m_grade = nullptr;
    int m_linhas = 0;

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    bd::Conexao& m_c;
    const bool m_servidor;
    entrega::TConfigCadastroCliente m_cfg;
    std::unique_ptr<cadastro::ConsultaCadastro> m_tab;
    std::unique_ptr<dados::Consulta> m_cidades;
    QHash<QString, QLabel*> m_rotulos;
    QList<QWidget*> m_ordem;
};

// On the program's database.
class TFCadastroClienteUtil : public TFCadastroClienteUtilBase {
    Q_OBJECT
public:
    explicit TFCadastroClienteUtil(bd::Conexao& c, QWidget* parent = nullptr);
    bool CamposFacultativos = false;

    controles::TDBEditC* edLimite = nullptr;
    controles::TDBEditC* edDiaFixo = nullptr;
    controles::TDBLookupComboBoxC* cbEstilo = nullptr;
    controles::TDBLookupComboBoxC* cbTipo = nullptr;
    QPushButton* btnBairro = nullptr;
    QWidget* pnTeclado = nullptr;

protected:
    QString ColunasExtras() const override;
    void AoMostrar() override;
    std::unique_ptr<shell::TFSelecaoCidade> NovaSelecaoCidade() override;

private:
    std::unique_ptr<dados::Consulta> m_estilos, m_tipos;
};

// On the offline till's server connection.
class TFCadastroClienteUtilOffline : public TFCadastroClienteUtilBase {
    Q_OBJECT
public:
    explicit TFCadastroClienteUtilOffline(bd::Conexao& servidor, QWidget* parent = nullptr);

protected:
    std::unique_ptr<shell::TFSelecaoCidade> NovaSelecaoCidade() override;
};

// The server's cities, moved by the typed beginning of "name - UF".
class TFSelecaoCidadeOffline : public shell::TFSelecaoCidade {
    Q_OBJECT
public:
    explicit TFSelecaoCidadeOffline(bd::Conexao& servidor, QWidget* parent = nullptr);
};

// Opens the form modally on `c` (0: a new customer); the confirmed code, 0 otherwise.
int CadastrarClienteUtil(bd::Conexao& c, int codcliente);
int CadastrarClienteUtilOffline(bd::Conexao& servidor, int codcliente);

// Installs both forms into the customer picker's registration.
void InstalarCadastroClienteUtil();

} // namespace mesalto::entrega_telas
