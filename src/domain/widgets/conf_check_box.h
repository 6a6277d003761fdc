#pragma once
// Check box bound to a keyed setting. Its value is "True" when ticked, else
// "False"; SetConteudo ticks it for text that reads as true by the Boolean
// rule of the key records ("True", or a non-zero number) and clears it
// otherwise, empty text included.
//
// While it has focus, the caption label _Titulo (not owned; may be none) is
// shown in bold; its earlier font comes back when focus leaves. _OnEnter and
// _OnExit are called after that, when set.

#include "domain/widgets/conf_componente.h"
#include "domain/widgets/titulo_foco.h"

#include <QCheckBox>
#include <functional>

namespace mesalto::domain {

class TConfCheckBoxC : public QCheckBox, public IconfComponenteC {
    Q_OBJECT
    Q_PROPERTY(QString _01_Chave READ GetChave WRITE SetChave)
    Q_PROPERTY(QString _02_Nome READ GetNome WRITE SetNome)
    Q_PROPERTY(QString _03_Identificador READ GetIdentificador WRITE SetIdentificador)
    Q_PROPERTY(QLabel* _Titulo READ _Titulo WRITE Set_Titulo)

public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TConfCheckBoxC(QWidget* parent = nullptr);
    explicit TConfCheckBoxC(const QString& texto, QWidget* parent = nullptr);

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

} // namespace mesalto::domain
