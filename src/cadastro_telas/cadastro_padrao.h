#pragma once
// TFCadastroPadrao: the edit window every register derives from. The
// subclass fills PainelSuperior and overrides the handlers, calling the base
// handler first (it takes the focus off the active control so a pending
// text reaches its field). The bottom bar follows the edit query's state
// through the rules of BotoesCadastro.

#include "cadastro/regras.h"

#include <QDialog>
#include <QToolButton>

namespace mesalto::dados {
class ConjuntoDados;
}

namespace mesalto::cadastro {

class TFCadastroPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFCadastroPadrao(QWidget* pai = nullptr);

    QWidget* PainelSuperior = nullptr;
    QWidget* PainelInferior = nullptr;
    QToolButton* BtnConfirmar = nullptr;
    QToolButton* BtnCancelar = nullptr;
    QToolButton* BtnSair = nullptr;
    QToolButton* BtnSuporte = nullptr;
    QToolButton* BtnPrimeiro = nullptr;
    QToolButton* BtnAnterior = nullptr;
    QToolButton* BtnProximo = nullptr;
    QToolButton* BtnUltimo = nullptr;

    // The edit query (DSTabela's dataset) and the list that opened the window.
    void SetTabela(dados::ConjuntoDados* tabela);
    dados::ConjuntoDados* Tabela() const { return m_tabela; }
    dados::ConjuntoDados* ListaChamada = nullptr;

    void HabilitaBotoesNavegacao(bool mostrar);
    void NavegacaoPrimeiro();
    void NavegacaoAnterior();
    void NavegacaoProximo();
    void NavegacaoUltimo();
    void NavegacaoHabilitar();
    void NavegacaoDesabilitar();

    // Closes the window (the only way out: Alt+F4 and the title bar are refused).
    void Fechar();

protected:
    virtual void FormShow();
    virtual void DSTabelaStateChange();
    virtual void BtnConfirmarClick();
    virtual void BtnCancelarClick();
    virtual void BtnSairClick();
    virtual void BtnSuporteClick();
    virtual void BtnPrimeiroClick();
    virtual void BtnAnteriorClick();
    virtual void BtnProximoClick();
    virtual void BtnUltimoClick();

    // Takes the focus off the active control.
    void TirarFoco();

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override {}

private:
    void navegar(int direcao);
    void aplicar(const EstadoBotoesCadastro& b, bool navegacao);

    dados::ConjuntoDados* m_tabela = nullptr;
    QMetaObject::Connection m_ligacao;
    bool m_fechando = false;
};

// TFCadastroBasicoPadrao: the edit window of a child record (a line of a
// parent record): confirm, cancel and support only; it carries the parent's
// key for the subclass and its module. No state handling; closing after
// confirm or cancel is the subclass's work.
class TFCadastroBasicoPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFCadastroBasicoPadrao(QWidget* pai = nullptr);

    QWidget* PainelSuperior = nullptr;
    QWidget* PainelInferior = nullptr;
    QToolButton* BtnConfirmar = nullptr;
    QToolButton* BtnCancelar = nullptr;
    QToolButton* BtnSuporte = nullptr;

    int CodigoPai = 0;
    QString CampoPai;
    dados::ConjuntoDados* ListaChamada = nullptr;
    // DSTabela's dataset.
    dados::ConjuntoDados* Tabela = nullptr;

    // Closes the window (Alt+F4 and the title bar are refused).
    void Fechar();

protected:
    virtual void FormShow();
    virtual void BtnConfirmarClick();
    virtual void BtnCancelarClick();
    virtual void BtnSuporteClick();
    void TirarFoco();

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override {}

private:
    bool m_fechando = false;
};

} // namespace mesalto::cadastro
