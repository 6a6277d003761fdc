#pragma once
// The built-to-order sale wizard's screen. Every decision lives in
// WizardSession; this form only shows it and passes clicks and keys on.
// Design sizes (1024 × 700) go through the control library's Escalar at the
// form's factor, which shrinks it to fit a small display (60 to 100 per cent).

#include "montado/wizard_montado_venda.h"
#include "montado/wizard_sessao.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QFrame;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace mesalto::controles {
class TCacheImagensC;
class TDestinoImagensC;
class TFotoCardC;
class TTecladoAlfaC;
} // namespace mesalto::controles

namespace mesalto::montado {

// The form's factor for a display's available size: the design size fitted
// into it, never above 100 nor below 60 per cent.
double FatorDaTelaWizard(const QSize& Disponivel);

class TFWizardMontadoVendaV2 : public QDialog {
    Q_OBJECT
public:
    // AFator 0: fitted to the screen the form opens on.
    explicit TFWizardMontadoVendaV2(QWidget* APai = nullptr, double AFator = 0);
    ~TFWizardMontadoVendaV2() override;

    // The leave question; tests answer it without a modal box.
    using TPerguntarSaida = std::function<bool()>;
    static void DefinirPerguntarSaida(TPerguntarSaida APerguntar);

    void Preparar(bd::Conexao* AConexao, int AEmitenteID, bool ABancoUnificado,
                  const QString& ARotuloDestino, bool ATouch, const TWizardCatalogo& ACatalogo,
                  double AQuantidade, const QString& AObservacao);

    static TWizardMontadoResultado Executar(const TWizardMontadoParams& Params,
                                            TWizardCatalogo& Catalogo, TWizardEscolhas& Escolhas);
    // Installs Executar as the wizard's screen.
    static void Instalar();

    WizardSession& Sessao() { return m_sessao; }
    double Fator() const { return m_fator; }
    int CartaoFocado() const { return m_foco; }
    QString TextoAviso() const;
    QString TextoBotaoLancar() const;
    bool LancarVisivel() const;
    bool AvancarVisivel() const;
    QLabel* FaltaLancar() const { return m_faltaLancar; }
    QList<QWidget*> CartoesVisiveis() const { return m_cartoes; }
    QPlainTextEdit* Memo() const { return m_memo; }
    controles::TTecladoAlfaC* Teclado() const { return m_teclado; }
    controles::TCacheImagensC* CacheFotos() const { return m_fotos; }
    bool FotosIndisponiveis() const { return m_fotosIndisponiveis; }
    // Drives the form's own key handling (the tests and the event filter).
    bool TratarTecla(int Tecla, Qt::KeyboardModifiers Mods);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    int E(int Design) const;
    void AtualizarTela();
    void MontarConteudo();
    void MontarObservacao();
    void AtualizarItem();
    void Lancar();
    void IrPara(int Idx);
    void MostrarAviso(const QString& Texto);
    void OcultarAviso();
    bool PodeSair();
    void FocarCartao(int Idx);
    void PintarTeclaDoCartao(QLabel* Tecla, bool Atual) const;
    void CarregarLoteDeFotos(const QStringList& Chaves, controles::TDestinoImagensC& Destino);

    WizardSession m_sessao;
    double m_fator = 1;
    bd::Conexao* m_conexao = nullptr;
    int m_emitente = 0;
    bool m_unificado = false;
    int m_foco = -1;
    bool m_montando = false;
    bool m_saindo = false;
    bool m_enterDoTeclado = false;
    bool m_digitando = false;
    bool m_ajustandoQuantidade = false;
    bool m_fotosIndisponiveis = false;
    int m_alturaCadastradas = 0;
    QPoint m_origemArraste;

    QLabel *m_pilula, *m_contagem, *m_cab, *m_selo, *m_ajuda, *m_produto, *m_sub, *m_info, *m_total,
        *m_subTotal, *m_atalhos, *m_contador, *m_badgeCad;
    // Over a greyed "Lançar": what is still missing, in words.
    QLabel* m_faltaLancar = nullptr;
    QVBoxLayout *m_rail, *m_linhas, *m_listaObs;
    QGridLayout* m_grade;
    QScrollArea* m_rolagem;
    QWidget *m_barraMeio, *m_painelObs;
    QFrame* m_cadastradas;
    QPushButton *m_btInteira, *m_btMeioMeio;
    QPlainTextEdit* m_memo;
    QPushButton *m_voltar, *m_avancar, *m_lancar;
    QList<QWidget*> m_cartoes;
    QList<QLabel*> m_teclasCartoes;
    controles::TCacheImagensC* m_fotos;
    controles::TFotoCardC* m_fotoProduto;
    controles::TTecladoAlfaC* m_teclado;
};

} // namespace mesalto::montado
