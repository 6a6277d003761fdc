#pragma once
// The customer picker and the city picker of the classic screens. The lists
// and the way typing moves them are plain classes; the forms bind them.

#include "plataforma/bd/conexao.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace mesalto::shell {

struct TLinhaCliente {
    int CodCliente = 0;
    int CodigoFicha = 0;
    QString Nome, CnpjCpf, Telefone, TelefoneSemMascara;
    double Disponivel = 0;  // limit less the open receivables
};

// Active customers only; typing moves the current row, never filters.
class TListaClientes {
public:
    explicit TListaClientes(bd::Conexao& c) : m_c(c) {}
    // Reloads in the order 0 code, 1 name, 2 document; the first row becomes current.
    void AtivaListaCliente(int ordem);
    const QList<TLinhaCliente>& Linhas() const { return m_linhas; }
    int Atual = -1;
    // Each moves to the first row whose field begins with `texto` (letter case
    // ignored); false, and the row stays, when none does.
    bool LocalizarNome(const QString& texto);
    bool LocalizarDocumento(const QString& texto);
    bool LocalizarTelefone(const QString& texto);
    // The row whose code (card code when `ficha`) equals the whole text.
    bool LocalizarCodigo(const QString& texto, bool ficha);
    // The code of the current row (card code when `ficha`), 0 when none.
    int CodigoAtual(bool ficha) const;
    bool IrPara(int codcliente);

private:
    template <class F>
    bool localizar(const QString& texto, F campo);
    bd::Conexao& m_c;
    QList<TLinhaCliente> m_linhas;
};

struct TConfigSelecaoCliente {
    bool ExibeCodFicha = false;
    bool PesquisaDiretoNoNome = false;
    bool PesquisaDiretoNoTelefone = false;
    static TConfigSelecaoCliente Ler(bd::Conexao& c);
};

class TFSelecionaCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFSelecionaCliente(bd::Conexao& c, QWidget* parent = nullptr);
    int CodCliente = 0;
    TListaClientes& Lista() { return m_lista; }
    void AtivaListaCliente();

    QLineEdit* edtPesquisaCodigo;
    QLineEdit* edtpesquisa;
    QLineEdit* edtCPFCNPJ;
    QLineEdit* edtTelefone;
    QLabel* lbCodigo;
    QRadioButton* rgordenar[3];
    QTableWidget* DBGrid1;
    QPushButton* SpeedButton1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QWidget* pnTeclado;

    static QString MensagemCodigoInvalido();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostrarLista();
    void mostrarAtual();
    void novo();
    void alterar();
    void enterNoCodigo();
    bd::Conexao& m_c;
    TListaClientes m_lista;
    TConfigSelecaoCliente m_config;
    bool m_movendo = false;
};

// The picker, modally; the chosen code, 0 when none.
int SelecionarCliente(bd::Conexao& c);

// The picker lists active customers only.
inline bool SomenteClientesAtivos() { return true; }
// The self-service switch belongs to point-of-sale installations, never to the restaurant.
inline bool AutoAtendimentoAtivo() { return false; }

// Cities as "name - UF", moved by the typed beginning of the name.
class TFSelecaoCidade : public QDialog {
    Q_OBJECT
public:
    enum class TResultado { Nenhum, Escolheu, Cancelou, Limpou };
    explicit TFSelecaoCidade(bd::Conexao& c, QWidget* parent = nullptr);
    TResultado Resultado = TResultado::Nenhum;
    int CodCidade = 0;  // the chosen city when Escolheu

    QLineEdit* Edit1;
    QTableWidget* DBGrid1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    // Moves to the first city beginning with `texto`; false when none.
    bool Localizar(const QString& texto);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::shell
