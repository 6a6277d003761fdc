#pragma once
// The older data-aware edits of the registers and classic screens: a line
// edit, a date edit, a combo box, a lookup combo box and a memo, each bound to
// one field of a dataset through the one dataset link. Each adds the same few
// things: a link to the label that captions it (bold while the control has the
// focus), a mandatory flag that styles that label (bold and underlined) and
// that the form's checks read, and enter and exit handlers of its own.
// Values are written into the field as the user changes them (the dataset
// goes into edit first); text that does not convert is never written: the
// control is marked and, when the focus leaves it, the field's value comes
// back with a Portuguese message.

#include "controles/foundation/ligacao_dados.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

class QMenu;
class QAction;

namespace mesalto::dados {
class Campo;
class ModeloConjunto;
} // namespace mesalto::dados

namespace mesalto::controles {

// Where the older controls show an error (a date that is not a date, a
// refused write). The program routes it to its dialogs; the default logs it.
void DefinirRelatorControlesDB(std::function<void(QWidget*, const QString&)> relator);
void RelatarControleDB(QWidget* w, const QString& texto);

// One field of a dataset, as an older control sees it.
class TLigacaoCampoC : public TLigacaoDadosC {
public:
    TLigacaoCampoC() = default;
    ~TLigacaoCampoC() override;
    QString DataField;
    // The bound field while the dataset is open and has it; nullptr otherwise.
    dados::Campo* Field() const;
    // Puts the dataset in edit when it is browsing and runs `gravar` on the
    // field; false when there is no writable field or the dataset refused
    // (reported, and the control shows the field again).
    bool Gravar(QWidget* w, const std::function<void(dados::Campo&)>& gravar);
    // Called to show the field's value again (rows moved, data changed, the
    // field was set by code, the edit was cancelled).
    std::function<void()> AoReler;

protected:
    void AtivoMudou() override;
    void DadosMudaram() override;
    void Rolou() override;
    void RegistroMudou(int linha) override;

private:
    void Reler();
    void Religar();
    bool FEscrevendo = false;
    QPointer<dados::ConjuntoDados> FOuvido;
    QList<QMetaObject::Connection> FConexoesCampo;
};

// Label, mandatory flag and enter/exit handlers shared by the family.
class TComportamentoDBC {
public:
    virtual ~TComportamentoDBC() = default;
    bool _01Obrigatorio() const { return FObrigatorio; }
    // Restyles the linked label: bold and underlined when mandatory, regular otherwise.
    void Set_01Obrigatorio(bool v);
    QLabel* _02Titulo() const { return FTitulo; }
    void Set_02Titulo(QLabel* rotulo) { FTitulo = rotulo; }
    std::function<void(QWidget*)> _OnEnter;
    std::function<void(QWidget*)> _OnExit;

protected:
    void Entrou(QWidget* self);
    void Saiu(QWidget* self);
    // Focus changes that are not an enter or exit of the form's control
    // (a pop-up of the control itself, another window).
    static bool RazaoIgnorada(Qt::FocusReason r, bool saida);

private:
    QPointer<QLabel> FTitulo;
    bool FObrigatorio = false;
    bool FDentro = false;
    bool FNegritoSalvo = false, FSublinhadoSalvo = false, FItalicoSalvo = false, FRiscadoSalvo = false;
};

// What every control of the family shares: the field link, the label
// styling and the enter and exit handlers on focus changes.
template <class Base>
class TControleDBC : public Base, public TComportamentoDBC {
public:
    explicit TControleDBC(QWidget* pai = nullptr) : Base(pai) { FLink.AoReler = [this] { Ler(); }; }
    void SetDataSource(dados::ConjuntoDados* ds) { FLink.DefinirConjunto(ds); }
    void SetDataField(const QString& campo)
    {
        FLink.DataField = campo;
        Ler();
    }
    const QString& DataField() const { return FLink.DataField; }
    // The bound dataset, as the form's property walk reads it.
    QObject* DataSourceObjeto() const { return FLink.DataSet(); }
    dados::Campo* Field() const { return FLink.Field(); }

protected:
    // Shows the field's value.
    virtual void Ler() = 0;
    virtual void AoEntrar() { Entrou(this); }
    virtual void AoSair() { Saiu(this); }
    void focusInEvent(QFocusEvent* e) override
    {
        Base::focusInEvent(e);
        if (!RazaoIgnorada(e->reason(), false)) AoEntrar();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        Base::focusOutEvent(e);
        if (!RazaoIgnorada(e->reason(), true)) AoSair();
    }
    TLigacaoCampoC FLink;
};

class TDBEditC : public TControleDBC<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(bool _01Obrigatorio READ _01Obrigatorio WRITE Set_01Obrigatorio)
    Q_PROPERTY(QLabel* _02Titulo READ _02Titulo WRITE Set_02Titulo)
    Q_PROPERTY(QObject* DataSource READ DataSourceObjeto)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool _04VerificaDuplicado MEMBER _04VerificaDuplicado)
public:
    explicit TDBEditC(QWidget* pai = nullptr);

    // Only backspace, ",", "." and the digits are taken.
    bool _03SomenteNumeros = false;
    bool _04VerificaDuplicado = false;
    // Stored with the form; nothing reads them.
    QString _05FormulaEntrada, _06FormulaSaida;
    // The text does not convert to the field's type (it was not written).
    bool Invalido() const { return FInvalido; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void AoEntrar() override;
    void AoSair() override;

private:
    void Ler() override;
    void Escrever(const QString& texto);
    void Marcar(bool invalido);
    bool FInvalido = false;
};

class TDBDateEditC : public TControleDBC<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(bool _01Obrigatorio READ _01Obrigatorio WRITE Set_01Obrigatorio)
    Q_PROPERTY(QLabel* _02Titulo READ _02Titulo WRITE Set_02Titulo)
    Q_PROPERTY(QObject* DataSource READ DataSourceObjeto)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    explicit TDBDateEditC(QWidget* pai = nullptr);

    // Only backspace, "," and the digits are taken (the "/" comes by itself).
    bool _03SomenteNumeros = false;
    // The date typed, invalid when empty or not a date.
    QDate Data() const;
    bool Invalido() const { return FInvalido; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void AoSair() override;

private:
    void Ler() override;
    void Escrever(const QString& texto);
    // An invalid date leaving the field is cleared, with a message.
    void Conferir();
    bool FInvalido = false;
};

class TDBComboBoxC : public TControleDBC<QComboBox> {
    Q_OBJECT
    Q_PROPERTY(bool _01Obrigatorio READ _01Obrigatorio WRITE Set_01Obrigatorio)
    Q_PROPERTY(QLabel* _02Titulo READ _02Titulo WRITE Set_02Titulo)
    Q_PROPERTY(QObject* DataSource READ DataSourceObjeto)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    explicit TDBComboBoxC(QWidget* pai = nullptr);

protected:
    void AoSair() override;

private:
    void Ler() override;
    void Escrever(const QString& texto);
};

// Shows the ListField of the list dataset and keeps the KeyField value; when
// bound, the key is the field's value.
class TDBLookupComboBoxC : public TControleDBC<QComboBox> {
    Q_OBJECT
    Q_PROPERTY(bool _01Obrigatorio READ _01Obrigatorio WRITE Set_01Obrigatorio)
    Q_PROPERTY(QLabel* _02Titulo READ _02Titulo WRITE Set_02Titulo)
    Q_PROPERTY(QObject* DataSource READ DataSourceObjeto)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool _04VerificaDuplicado MEMBER _04VerificaDuplicado)
    Q_PROPERTY(QObject* ListSource READ ListSourceObjeto)
    Q_PROPERTY(QString KeyField READ KeyField)
public:
    explicit TDBLookupComboBoxC(QWidget* pai = nullptr);
    void SetListSource(dados::ConjuntoDados* lista);
    dados::ConjuntoDados* ListSource() const { return FLista.Conjunto(); }
    QObject* ListSourceObjeto() const { return ListSource(); }
    void SetKeyField(const QString& campo);
    void SetListField(const QString& campo);
    const QString& KeyField() const { return FCampoChave; }
    const QString& ListField() const { return FCampoLista; }

    QVariant KeyValue() const { return FChave; }
    // Shows the list text of the key (nothing when no row has it); _OnChange
    // when the key changed.
    void SetKeyValue(const QVariant& v);
    // Key 0 and, when bound to a field, that field cleared.
    void Limpar();
    // The pop-up menu "pm" with its one item "Limpar" ("mi").
    QMenu* Menu() const { return FMenu; }

    bool _04VerificaDuplicado = false;
    std::function<void(QWidget*)> _OnChange;

private:
    void Ler() override;
    void Mostrar();
    void Escolhido(int linha);
    int ColunaDe(const QString& campo) const;
    TLigacaoDadosC FLista;
    dados::ModeloConjunto* FModelo = nullptr;
    QString FCampoChave, FCampoLista;
    QVariant FChave;
    bool FMostrando = false;
    bool FLimpando = false;
    QMenu* FMenu = nullptr;
};

class TDBMemoC : public TControleDBC<QPlainTextEdit> {
    Q_OBJECT
    Q_PROPERTY(bool _01Obrigatorio READ _01Obrigatorio WRITE Set_01Obrigatorio)
    Q_PROPERTY(QLabel* _02Titulo READ _02Titulo WRITE Set_02Titulo)
    Q_PROPERTY(QObject* DataSource READ DataSourceObjeto)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    explicit TDBMemoC(QWidget* pai = nullptr);

private:
    void Ler() override;
    bool FLendo = false;
};

// Two keys values are the same key (numbers by value, NULL only with NULL).
bool MesmaChave(const QVariant& a, const QVariant& b);

} // namespace mesalto::controles
