#pragma once
// Single-line edits bound to a keyed setting (table config), loaded and saved
// by CarregarConfiguracoes/GravarConfiguracoes like the bound check box.
//
// TConfEditC: the content is the edit's text. A secret entry (a marketplace
// token) is shown masked by setting the echo mode to Password; the content is
// never written to a log.
//
// TConfCurrencyEditC: holds a number, Value, shown with two decimals in pt_BR
// ("1.234,50"). Its content is Value in the shortest pt_BR form ("12,5");
// content that is not a number loads as 0. What the operator types becomes
// Value as typed; text that is not a number counts as 0.
//
// Both put the caption label _Titulo in bold while focused and then call the
// form's _OnEnter/_OnExit, when set.

#include "domain/widgets/conf_componente.h"
#include "domain/widgets/titulo_foco.h"

#include <QLineEdit>
#include <functional>

namespace mesalto::domain {

class TConfEditC : public QLineEdit, public IconfComponenteC {
    Q_OBJECT
    Q_PROPERTY(QString _01_Chave READ GetChave WRITE SetChave)
    Q_PROPERTY(QString _02_Nome READ GetNome WRITE SetNome)
    Q_PROPERTY(QString _03_Identificador READ GetIdentificador WRITE SetIdentificador)
    Q_PROPERTY(QLabel* _Titulo READ _Titulo WRITE Set_Titulo)

public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TConfEditC(QWidget* parent = nullptr);

    void SetConteudo(const QString& AValor) override;
    QString GetConteudo() const override;
    QString GetChave() const override { return F_01_Chave; }
    QString GetNome() const override { return F_02_Nome; }
    QString GetIdentificador() const override { return F_03_Identificador; }
    void SetChave(const QString& AValor) override { F_01_Chave = AValor; }
    void SetNome(const QString& AValor) override { F_02_Nome = AValor; }
    void SetIdentificador(const QString& AValor) override { F_03_Identificador = AValor; }

    QLabel* _Titulo() const { return FTitulo.Titulo(); }
    void Set_Titulo(QLabel* ALabel) { FTitulo.SetTitulo(ALabel); }
    TNotifyEvent _OnEnter;
    TNotifyEvent _OnExit;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString F_01_Chave, F_02_Nome, F_03_Identificador;
    TTituloFocoC FTitulo;
};

class TConfCurrencyEditC : public TConfEditC {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)

public:
    explicit TConfCurrencyEditC(QWidget* parent = nullptr);

    double Value() const { return FValor; }
    void SetValue(double AValor);

    void SetConteudo(const QString& AValor) override;
    QString GetConteudo() const override;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Mostrar();
    double FValor = 0.0;
};

} // namespace mesalto::domain
