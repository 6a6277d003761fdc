#pragma once
// The built-to-order sale wizard's screen. Every decision lives in
// WizardSession; this form only shows it and passes clicks and keys on.

#include "montado/wizard_montado_venda.h"
#include "montado/wizard_sessao.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QFrame;

namespace mesalto::montado {

class TFWizardMontadoVendaV2 : public QDialog {
    Q_OBJECT
public:
    explicit TFWizardMontadoVendaV2(QWidget* APai = nullptr);
    ~TFWizardMontadoVendaV2() override;

    // The leave question; tests answer it without a modal box.
    using TPerguntarSaida = std::function<bool()>;
    static void DefinirPerguntarSaida(TPerguntarSaida APerguntar);

    void Preparar(bd::Conexao* AConexao, int AEmitenteID, bool ABancoUnificado, const QString& ARotuloDestino,
                  bool ATouch, const TWizardCatalogo& ACatalogo, double AQuantidade, const QString& AObservacao);

    static TWizardMontadoResultado Executar(const TWizardMontadoParams& Params, TWizardCatalogo& Catalogo,
                                            TWizardEscolhas& Escolhas);
    // Installs Executar as the wizard's screen.
    static void Instalar();

    WizardSession& Sessao() { return m_sessao; }
    int CartaoFocado() const { return m_foco; }
    QString TextoAviso() const;
    QString TextoBotaoLancar() const;
    bool LancarVisivel() const;
    bool AvancarVisivel() const;
    QList<QWidget*> CartoesVisiveis() const { return m_cartoes; }
    QPlainTextEdit* Memo() const { return m_memo; }
    // Drives the form's own key handling (the tests and the event filter).
    bool TratarTecla(int Tecla, Qt::KeyboardModifiers Mods);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void AtualizarTela();
    void MontarConteudo();
    void AtualizarItem();
    void Lancar();
    void IrPara(int Idx);
    bool PodeSair();
    void FocarCartao(int Idx);

    WizardSession m_sessao;
    bd::Conexao* m_conexao = nullptr;
    int m_emitente = 0;
    bool m_unificado = false;
    int m_foco = -1;
    bool m_montando = false;
    bool m_saindo = false;

    QLabel *m_pilula, *m_contagem, *m_cab, *m_selo, *m_ajuda, *m_aviso, *m_produto, *m_info, *m_total,
        *m_subTotal, *m_atalhos;
    QVBoxLayout *m_rail, *m_lista, *m_linhas;
    QPlainTextEdit* m_memo;
    QPushButton *m_voltar, *m_avancar, *m_lancar;
    QList<QWidget*> m_cartoes;
};

} // namespace mesalto::montado
