#pragma once
// The frame of the panel, the routines' settings forms and the Vozzi
// connection form: a borderless window with a title bar (pill, close button),
// a body, a footer with "Cancelar" (Esc) and the save button (F3) (none
// without a save text), the form's toast, keys seen by the form first and
// Enter moving to the next field. Builders for the fields they share.

#include "crm_telas/regras_crm.h"

#include <QDialog>
#include <functional>
#include <optional>

class QGridLayout;
class QVBoxLayout;

namespace mesalto::controles {
class TAvisoC;
class TBotaoC;
class TBotaoFocoC;
class TDataC;
class TEditC;
class TEnterTabC;
class TPainelC;
class TPanelTituloC;
class TRotuloC;
class TToolbarC;
class TValorC;
class TInterruptorC;
enum TIconeC : int;
} // namespace mesalto::controles

namespace mesalto::crm_telas {

class TJanelaCrm : public QDialog {
    Q_OBJECT
public:
    TJanelaCrm(const QString& titulo, controles::TIconeC icone, const QString& textoGravar, int largura,
               int altura, QWidget* pai = nullptr);
    ~TJanelaCrm() override;

    controles::TPainelC* pnJanela = nullptr;
    controles::TToolbarC* tbTopo = nullptr;
    controles::TBotaoC* btFecharTopo = nullptr;
    QWidget* pnRodape = nullptr;
    controles::TBotaoFocoC* btCancelar = nullptr;
    controles::TBotaoFocoC* btGravar = nullptr;
    controles::TAvisoC* aviso = nullptr;
    controles::TEnterTabC* enterTab = nullptr;

    // The field of that object name (the rules name fields so).
    QWidget* Campo(const QString& nome) const;

protected:
    QWidget* Corpo() const { return FCorpo; }
    // F-keys and Esc of the form; true when taken. Here: Esc cancels, F3
    // clicks the save button when the form has one.
    virtual bool Tecla(int tecla);
    // A refused field gets its notice; else `gravar` runs and the form closes
    // with OK, unless it raises: then the failure dialog, and the form stays.
    void GravarValidado(const std::optional<TFalhaCampoCrm>& falha, const std::function<void()>& gravar,
                        const QString& titulo, const QString& mensagem);
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    controles::TPanelTituloC* Secao(const QString& titulo, QWidget* pai);
    controles::TValorC* NovoValor(QWidget* pai, const char* nome, const QString& rotulo, const QString& unidade);
    controles::TEditC* NovoEdit(QWidget* pai, const char* nome, const QString& rotulo);
    controles::TDataC* NovaHora(QWidget* pai, const char* nome, const QString& rotulo);
    // The refusal of a time field that holds no valid hour ("hh:mm").
    static std::optional<TFalhaCampoCrm> ConferirHora(const controles::TDataC* campo);
    controles::TRotuloC* NovaAjuda(QWidget* pai, const char* nome, const QString& texto);
    controles::TInterruptorC* NovoInterruptor(QWidget* pai, const char* nome, const QString& texto);

private:
    QWidget* FCorpo = nullptr;
};

} // namespace mesalto::crm_telas
