#pragma once
// The table page's action bar: a row of buttons with the icon on a coloured
// tile above the text and the shortcut in the upper corner.

#include "mesa_telas/acoes_mesa_v2.h"

#include <QAbstractButton>
#include <QWidget>

namespace mesalto::mesa_telas {

class TBotaoAcaoBarraV2 : public QAbstractButton {
    Q_OBJECT
public:
    TBotaoAcaoBarraV2(const TBotaoAcaoV2& ADados, QWidget* APai = nullptr);
    const TBotaoAcaoV2& Dados() const { return FDados; }
    QSize sizeHint() const override;
    // Narrow enough for the bar to fit 1024 px: the text breaks between
    // words, never inside one.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QFont fonteTexto() const;
    TBotaoAcaoV2 FDados;
    bool FSobMouse = false;
};

class TBarraAcoesV2 : public QWidget {
    Q_OBJECT
public:
    explicit TBarraAcoesV2(QWidget* APai = nullptr);
    TBotaoAcaoBarraV2* Botao(const QString& ANome) const;
    // Shows or hides "Ficha"; the buttons after it close or open its gap.
    // Nothing happens when it already is so.
    void MostrarBalcaoFicha(bool AMostrar);

    // A button was clicked (its name).
    std::function<void(const QString&)> OnAcao;

private:
    QList<TBotaoAcaoBarraV2*> FBotoes;
};

} // namespace mesalto::mesa_telas
