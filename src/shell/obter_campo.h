#pragma once
// Operator prompts: one value (text, decimal, whole number or password) and a
// date. The rules live in TRegrasObterCampo; the forms only bind them.

#include <QDateTime>
#include <QDialog>
#include <QString>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mesalto::shell {

enum class TCOperacaoCampo { tcString, tcDouble, tcInteger, tcSenha };

struct TRegrasObterCampo {
    TCOperacaoCampo Operacao = TCOperacaoCampo::tcString;
    int TamanhoMinimo = 0;  // of the trimmed text on confirming; 0 = none
    int TamanhoMaximo = 0;  // of the trimmed text while typing; 0 = none
    double ValorInicial = 0;
    QString TextoInicial;  // a caller's text, shown as it is

    // From the caller's value: a decimal above 0 becomes ValorInicial; any
    // other non-empty text is shown as it is.
    void DefinirValor(const QString& valor);
    // What the edit shows when the prompt opens: an empty decimal "0,00", a
    // blank whole number "0", a password always empty.
    QString TextoAoMostrar() const;
    // Whether `c` typed into `textoAtual` is kept.
    bool AceitaCaractere(QChar c, const QString& textoAtual) const;
    // Empty when Confirmar may close; otherwise the message to show.
    QString ConferirConfirmacao(const QString& texto) const;

    static QString FormatarDecimal(double v);
    // Reads "12,5" (or "12.5"); text that is not a number gives 0.
    static double LerDecimal(const QString& texto);
};

class TFObterCampo : public QDialog {
    Q_OBJECT
public:
    explicit TFObterCampo(QWidget* parent = nullptr);
    TRegrasObterCampo Regras;

    QLabel* lbTitulo() const { return m_titulo; }
    QLineEdit* Edit1() const { return m_edit; }
    QPushButton* BtnConfirmar() const { return m_confirmar; }
    QPushButton* BtnCancelar() const { return m_cancelar; }
    QWidget* PainelTeclado() const { return m_teclado; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLabel* m_titulo;
    QLineEdit* m_edit;
    QPushButton* m_confirmar;
    QPushButton* m_cancelar;
    QWidget* m_teclado;
};

// Asks for one value. On Confirmar `valor` is the trimmed text and the answer
// is true; otherwise `valor` is emptied and the answer is false.
bool ObterCampo(const QString& titulo, const QString& pergunta, QString& valor, int tamanhoMaximo,
                int tamanhoMinimo, TCOperacaoCampo tipo);

class TFObterData : public QDialog {
    Q_OBJECT
public:
    explicit TFObterData(QWidget* parent = nullptr);
    QDateTimeEdit* edtData() const { return m_data; }
    QPushButton* BtnConfirmar() const { return m_confirmar; }
    QPushButton* BtnCancelar() const { return m_cancelar; }

private:
    QDateTimeEdit* m_data;
    QPushButton* m_confirmar;
    QPushButton* m_cancelar;
};

// Asks for a date: proposes `data` when valid, else now. On Confirmar `data`
// is the chosen date and the answer is true; otherwise `data` becomes invalid.
bool ObterData(QDateTime& data);

} // namespace mesalto::shell
