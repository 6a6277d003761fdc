#pragma once
// The V2 dialogs: the yes/no question and one-button notice, the single wait
// overlay, the date of a ficha and the supervisor prompt. Borderless windows
// with a title bar, a body and a footer (cancel on the left, confirm filling
// the rest). Their rules live in src/mesa; these classes only bind them.

#include "mesa/autorizacao.h"
#include "mesa/aviso_v2.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace mesalto::controles {
enum class TTomAvisoC;
class TAvisoC;
class TCarregandoC;
class TBotaoC;
class TDataC;
class TIconeSoltoC;
class TBotaoFocoC;
class TEditC;
class TToolbarC;
}

namespace mesalto::mesa_telas {

// The tone of a V2 notice as the control library's toast plays it.
controles::TTomAvisoC TomDoAvisoC(mesa::TTomAvisoV2 ATom);

// Frame shared by the dialogs: title bar with a close button (Esc), body,
// footer with the cancel and confirm buttons.
class TJanelaDialogoV2 : public QDialog {
    Q_OBJECT
public:
    explicit TJanelaDialogoV2(const QString& ATitulo, const QString& ACorIcone, QWidget* APai = nullptr);
    ~TJanelaDialogoV2() override;

    controles::TToolbarC* Titulo() const { return FTitulo; }
    controles::TBotaoC* BotaoFechar() const { return FFechar; }
    controles::TBotaoFocoC* BotaoCancelar() const { return FCancelar; }
    controles::TBotaoFocoC* BotaoConfirmar() const { return FConfirmar; }
    // The accent of the confirm button (RGB text "#2E7D4F").
    void DefinirAcento(const QString& ACor);
    QString Acento() const { return FAcento; }
    // The last toast of the dialog's notice (texts the operator saw).
    QString UltimoAviso() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    QWidget* Corpo() const { return FCorpo; }
    QVBoxLayout* LayoutCorpo() const { return FLayoutCorpo; }
    controles::TAvisoC* Aviso() const { return FAviso; }

private:
    controles::TToolbarC* FTitulo;
    controles::TBotaoC* FFechar = nullptr;
    controles::TBotaoFocoC *FCancelar, *FConfirmar;
    QWidget* FCorpo;
    QVBoxLayout* FLayoutCorpo;
    controles::TAvisoC* FAviso;
    QString FAcento;
};

class TFConfirmarV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    explicit TFConfirmarV2(QWidget* APai = nullptr);

    // Empty title and button texts keep "Confirmar" / "Cancelar".
    void Preparar(const QString& ATitulo, const QString& AMensagem, const QString& ATextoSim, const QString& ADetalhe,
                  bool ADestrutivo, const QString& ATextoNao);
    // AFeito: the notice of something done, with the success icon.
    void PrepararAviso(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe,
                       const QString& ATextoOk, bool AFeito = false);

    static bool Executar(const QString& ATitulo, const QString& AMensagem, const QString& ATextoSim,
                         const QString& ADetalhe, bool ADestrutivo, const QString& ATextoNao);
    static void Informar(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe,
                         const QString& ATextoOk, bool AFeito = false);

    QLabel* Mensagem() const { return FMensagem; }
    QLabel* Detalhe() const { return FDetalhe; }
    controles::TIconeSoltoC* Icone() const { return FIcone; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AjustarAltura();

    QString FTituloTexto, FMensagemTexto, FDetalheTexto, FTextoSim, FTextoNao;
    bool FDestrutivo = false, FSoAviso = false, FFeito = false;
    QLabel *FMensagem, *FDetalhe;
    controles::TIconeSoltoC* FIcone;
};

// The wait overlay: one per process, never stacked.
class TFAguardeV2 : public QDialog {
    Q_OBJECT
public:
    static void Mostrar(const QString& ATexto, const QString& AAjuda);
    // Drops the keys and clicks queued while it was up, then gives the focus
    // back to the window that was active.
    static void Esconder();
    static bool EstaVisivel();
    static QString TextoAtual();
    static QString AjudaAtual();
    static TFAguardeV2* Instancia();

    QLabel* Texto() const { return FTexto; }
    QLabel* Ajuda() const { return FAjuda; }
    controles::TCarregandoC* Carregando() const { return FCarregando; }

private:
    TFAguardeV2();
    QLabel *FTexto, *FAjuda;
    controles::TCarregandoC* FCarregando;
    QPointer<QWidget> FDono;
};

class TFInformarDataRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    explicit TFInformarDataRestV2(QWidget* APai = nullptr);
    void Preparar(const QString& ATitulo, const QString& APergunta, const QDate& AData);
    static bool Executar(const QString& ATitulo, const QString& APergunta, QDate& AData);

    QLineEdit* Campo() const { return FCampo; }
    controles::TDataC* CampoData() const { return FCampoData; }
    QLabel* Pergunta() const { return FPergunta; }
    QDate Data() const { return FData; }
    // The clock for "today" (tests pin it).
    static void DefinirHoje(std::function<QDate()> AHoje);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Confirmar();
    QString FTituloTexto, FPerguntaTexto;
    QDate FData;
    QLabel* FPergunta;
    controles::TDataC* FCampoData;
    QLineEdit* FCampo;
};

class TFSenhaAdmRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    // The touch text form (caption, label, value in/out, masked) -> confirmed.
    using TPromptToque = std::function<bool(const QString&, const QString&, QString&, bool)>;

    TFSenhaAdmRestV2(bd::Conexao& AConexao, mesa::ITentativasSenha* ATentativas, QWidget* APai = nullptr);
    // With the on-screen keyboard on, a click on a field opens the touch form
    // (ATeclado: the keyboard setting, else the workstation's; APrompt: the form).
    void UsarToque(std::optional<bool> ATeclado, TPromptToque APrompt = {});
    void Preparar(mesa::TCTipoUsuario ATipo);
    static bool Executar(bd::Conexao& AConexao, mesa::ITentativasSenha* ATentativas, mesa::TCTipoUsuario ATipo,
                         int& ACodFuncionario, QString& ANomeFuncionario);

    QLineEdit* Usuario() const { return FUsuario; }
    controles::TEditC* MolduraUsuario() const { return FMolduraUsuario; }
    controles::TEditC* MolduraSenha() const { return FMolduraSenha; }
    QLineEdit* Senha() const { return FSenha; }
    QLabel* Liberar() const { return FLiberar; }
    QLabel* Erro() const { return FErro; }
    const mesa::TRegrasSenhaAdmRestV2& Regras() const { return FRegras; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Verificar();
    void MostrarErro();
    void ToqueUsuario();
    void ToqueSenha();
    std::optional<bool> FTeclado;
    TPromptToque FPrompt;
    mesa::TRegrasSenhaAdmRestV2 FRegras;
    QLabel *FLiberar, *FErro;
    controles::TEditC *FMolduraUsuario, *FMolduraSenha;
    QLineEdit *FUsuario, *FSenha;
};

} // namespace mesalto::mesa_telas
