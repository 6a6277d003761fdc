#pragma once
// The action menu: a list of actions shown in a frameless, rounded, shaded
// pop-up beside an anchor or at a screen point. It never takes the focus; a
// press outside closes it (and goes no further), Esc closes it. A chosen item
// is reported after the pop-up is hidden (OnAcao, then OnFechou); a checkable
// item toggles and keeps the menu open.

#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace mesalto::controles {

class TJanelaSuaveC;
class TMenuAcoesC;

struct TItemAcaoC {
    QString Texto;
    TIconeC Icone = icNenhum;
    QString Chave;
    bool Habilitado = true;
    bool Separador = false;
    bool Destrutiva = false;
    bool Visivel = true;
    bool Marcavel = false;
    bool Marcado = false;
    QString NomeExibicao() const { return Separador ? QStringLiteral("--------") : Texto; }
};

// Item geometry at design size: rows of 34 (separators 9) from y = 6.
int AlturaDoItem(const TItemAcaoC& item);
// The item under y (−1 none); rectangles are full width.
int ItemNaAltura(const std::vector<TItemAcaoC>& itens, int y, int largura, QRect* retangulo = nullptr);
// Height and width the pop-up takes (scaled): width from the widest text, the
// icon and check columns, LarguraMinima × fator, then kept within 120..420.
QSize TamanhoDoMenu(const std::vector<TItemAcaoC>& itens, const QFont& fonte, int larguraMinima, double fator);
// Where the pop-up goes: below the anchor, flipped above when it does not fit
// below, pushed inside the work area.
QPoint PosicaoDoMenu(const QSize& tamanho, const QRect& ancora, const QRect& areaDeTrabalho);

class TJanelaMenuAcoesC : public QWidget {
public:
    explicit TJanelaMenuAcoesC(TMenuAcoesC* menu);
    ~TJanelaMenuAcoesC() override;
    void Abrir(QWidget* dono, const QRect& ancoraTela);
    void Fechar(int escolheuIndice);
    bool Aberta() const { return FAberta; }
    int Sob() const { return FSob; }
    void Reposicionar();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    bool event(QEvent*) override;

private:
    void Tratar(int indice);
    TMenuAcoesC* FMenu;
    bool FAberta = false;
    QRect FAncora;
    int FSob = -1;
    double FFatorJanela = 1.0;
    std::unique_ptr<TJanelaSuaveC> FSuave;
};

class TMenuAcoesC : public QObject {
public:
    explicit TMenuAcoesC(QObject* dono = nullptr);
    ~TMenuAcoesC() override;

    std::vector<TItemAcaoC>& Acoes() { return FAcoes; }
    const std::vector<TItemAcaoC>& Acoes() const { return FAcoes; }
    TItemAcaoC& Acrescentar(const QString& texto, TIconeC icone, const QString& chave);
    TItemAcaoC& AcrescentarSeparador();
    // Case-insensitive; null when none.
    TItemAcaoC* AcaoDaChave(const QString& chave);
    // Changes an item while open: repaints.
    void ItemMudou();

    QFont Fonte;
    // clDefault: Superficie, Texto, Halo, Erro, Separador (Borda for the rim), TextoMuted.
    TColor CorFundo = clDefault, CorTexto = clDefault, CorHover = clDefault, CorDestrutiva = clDefault,
           CorSeparador = clDefault, CorDesabilitado = clDefault;
    int LarguraMinima = 0;
    std::function<void(TMenuAcoesC*, const QString& chave, int indice)> OnAcao;
    std::function<void(TMenuAcoesC*)> OnFechou;

    void Mostrar(QWidget* ancora);
    void MostrarEm(QWidget* dono, const QPoint& pontoTela);
    void Fechar();
    bool Aberto() const;
    TJanelaMenuAcoesC* Janela() const { return FJanela.get(); }

private:
    std::vector<TItemAcaoC> FAcoes;
    std::unique_ptr<TJanelaMenuAcoesC> FJanela;
};

} // namespace mesalto::controles
