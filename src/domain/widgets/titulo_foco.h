#pragma once
// The caption label of a settings control shown in bold while the control has
// focus; its earlier font comes back when focus leaves. The label is not
// owned and may be none or already freed.

#include <QFont>
#include <QLabel>
#include <QPointer>

namespace mesalto::domain {

class TTituloFocoC {
public:
    QLabel* Titulo() const { return FTitulo; }
    void SetTitulo(QLabel* ALabel) { FTitulo = ALabel; }

    void Entrar();
    void Sair();

private:
    QPointer<QLabel> FTitulo;
    QFont FFonte;
    bool FGuardada = false;
};

} // namespace mesalto::domain
