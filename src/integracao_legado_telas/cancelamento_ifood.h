#pragma once
// The cancellation-reason form ("Cancelamento") of the first-generation iFood
// integration: the twelve reasons, the reason text shown only for "Outros",
// Confirmar (F9) and Cancelar (F10). The rules checked on the answer are the
// data module's.

#include "integracao_legado/integracao_ifood.h"
#include "integracao_legado/painel_ifood.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace mesalto::integracao {

class TFIntegracaoCancelamento : public QDialog {
    Q_OBJECT
public:
    explicit TFIntegracaoCancelamento(QWidget* parent = nullptr);

    // Shows the form modally from no reason chosen; the answer after it closes.
    TRespostaMotivo Executar();

    QButtonGroup* Motivos() const { return m_grupo; }
    QPlainTextEdit* Memo() const { return m_memo; }
    QLabel* RotuloVazio() const { return m_vazio; }
    QLabel* RotuloQual() const { return m_qual; }
    QPushButton* Botao(const QString& nome) const;
    const TFormularioMotivo& Regras() const { return m_regras; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Escolher(int posicao);
    void Mostrar();

    TFormularioMotivo m_regras;
    QButtonGroup* m_grupo;
    QLabel *m_vazio, *m_qual;
    QPlainTextEdit* m_memo;
};

// The one form of the program, created on first use and kept until exit.
TRespostaMotivo EscolherMotivoCancelamentoIfood();

} // namespace mesalto::integracao
