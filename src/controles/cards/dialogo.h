#pragma once
// The library's ready-made modal dialog: a borderless window with a title bar
// (title, optional subtitle pill, close button), an empty content panel for the
// caller's controls and a footer with confirm and cancel. A validation event
// turns confirming off with a status message. Controls adopted from another
// form for the dialog's lifetime go back where they were when it is destroyed.

#include "controles/foundation/cor.h"

#include <QDialog>
#include <QPointer>
#include <functional>

namespace mesalto::controles {

class TPainelC;
class TToolbarC;
class TBotaoC;
class TWizardFooterC;

class TDialogoC : public QDialog {
    Q_OBJECT
public:
    explicit TDialogoC(QWidget* parent = nullptr);
    // Puts the adopted controls back (those whose control and old parent still exist).
    ~TDialogoC() override;

    // A dialog with that title and subtitle; the caller frees it.
    static TDialogoC* Novo(const QString& titulo, const QString& subtitulo = {});

    QString Titulo() const;
    void setTitulo(const QString& v);  // also the window title
    QString Subtitulo() const;
    void setSubtitulo(const QString& v);  // the pill shows only with a text
    QString TextoConfirmar() const;
    void setTextoConfirmar(const QString& v);
    QString TextoCancelar() const;
    void setTextoCancelar(const QString& v);
    bool MostrarCancelar() const;
    void setMostrarCancelar(bool v);
    QString Status() const;
    bool PodeConfirmar() const;

    // Mensagem left empty allows confirming; else it is the footer's status.
    std::function<void(TDialogoC*, QString& mensagem)> OnValidar;
    std::function<void(TDialogoC*)> OnConfirmar;
    std::function<void(TDialogoC*)> OnCancelar;

    // Runs modally; true when the operator confirmed.
    bool Executar();
    TPainelC* Conteudo() const { return FConteudo; }
    // Moves a control of another form into the content for the dialog's life;
    // Preencher makes it fill the content inside its padding.
    void Adotar(QWidget* controle, bool preencher);
    // Sizes the window so that the content gets largura × altura.
    void DimensionarConteudo(int largura, int altura);
    void Validar();
    // The footer's actions and the close button.
    void Confirmar();
    void Cancelar();
    void FecharPeloTopo();

    TToolbarC* Topo() const { return FTopo; }
    TBotaoC* BotaoFechar() const { return FFecharTopo; }
    TWizardFooterC* Rodape() const { return FRodape; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct TAdotadoC {
        QPointer<QWidget> Ctrl;
        QPointer<QWidget> Pai;
        QRect Area;
        int IndiceNoLayout = -1;  // place in the old parent's box layout, −1 none
        bool Visivel = true;
    };
    TPainelC* FJanela;
    TToolbarC* FTopo;
    TBotaoC* FFecharTopo;
    TWizardFooterC* FRodape;
    TPainelC* FConteudo;
    QVector<TAdotadoC> FAdotados;
};

} // namespace mesalto::controles
