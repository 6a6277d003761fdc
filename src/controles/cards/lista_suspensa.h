#pragma once
// The one drop-down list of the program. Every control that needs a pop-up
// choice list opens this window through AbrirListaSuspensa; opening it for one
// control silently closes it for any other. It is a frameless tool window
// shown without activation, so the opener keeps the keyboard focus: keys
// reach it through the global key dispatcher and the mouse through a grab.
// The callback runs after the list closed, with the index in the caller's
// list, or −1 for a cancel (also when another widget takes the mouse grab or
// the program is left); a silent close never calls it.

#include "controles/cards/lista_suspensa_regras.h"
#include "controles/foundation/paleta.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QPainter;

namespace mesalto::controles {

class TJanelaSuaveC;

using TEscolhaSuspensaEvent = std::function<void(int indice)>;

class TListaSuspensaC : public QWidget {
    Q_OBJECT
public:
    TListaSuspensaC();
    ~TListaSuspensaC() override;

    // Opens (or, for the same opener while open, refreshes in place).
    void Mostrar(QWidget* dono, const QRect& ancoraTela, const QStringList& itens, int indiceAtual,
                 const QFont* fonte, TColor corAcento, TEscolhaSuspensaEvent aoEscolher, const QObject* donoAbertura);

    bool Aberta() const { return FAberta; }
    const QStringList& Visiveis() const { return FItens; }
    int ItensVisiveis() const { return FItens.size(); }
    // The caller's index of visible row i, −1 out of range.
    int OriginalDoVisivel(int i) const;
    // A key (Qt::Key) for the list; true when it consumed it. False when closed.
    bool EntregarTecla(int tecla);
    // The wheel (120 a notch); true when it scrolled.
    bool Rolar(int delta);
    // The visible row at a point of the window, −1 for none.
    int ItemEm(const QPoint& p) const;
    // Closes without telling anybody.
    void FecharSilenciosamente();

    bool BuscaPorDigitacao = false;
    bool MostrarAvatar = false;
    bool DestacarPrimeiro = false;
    // Opens above its anchor when the rows fit there (at least a few of
    // them): what lies under the anchor stays in sight.
    bool PreferirAcima = false;
    QVector<TAlinhamentoColunaC> Colunas;
    QVector<TColor> Cores;
    const QObject* DonoAbertura() const { return FDonoAbertura; }
    void setDonoAbertura(const QObject* o) { FDonoAbertura = o; }

    int Topo() const { return FTopo; }
    int IndiceDestacado() const { return FIndiceHover; }
    int IndiceAtual() const { return FIndiceAtual; }
    int AlturaItem() const { return FAlturaItem; }
    QString TextoDaBusca() const { return FBusca.Texto(); }
    // The clock of the type-ahead (tests pin it).
    void setRelogio(TBuscaDigitadaC::TRelogioMs relogio) { FBusca = TBuscaDigitadaC(std::move(relogio)); }
    int AlturaBusca() const;
    int TopoConteudo() const { return AlturaBusca() + FMargem; }
    int AlturaConteudo() const { return FItens.size() * FAlturaItem; }
    int AlturaVisivel() const;
    int MaxTopo() const { return std::max(0, AlturaConteudo() - AlturaVisivel()); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Preparar(const QRect& ancoraTela, const QStringList& itens, int indiceAtual, const QFont* fonte,
                  TColor corAcento, TEscolhaSuspensaEvent aoEscolher);
    void Posicionar(bool centrar);
    void Destacar();
    void Filtrar();
    void MoverDestaque(int delta);
    void FecharEInformar(int visivel);
    void Registrar();
    void Desregistrar();
    int LarguraNecessaria(int minimo);
    void PintarLinha(QPainter& p, int i, const QRect& linha);

    QStringList FTodos;
    QStringList FItens;
    QVector<int> FOriginais;
    int FIndiceAtual = -1;
    int FIndiceHover = -1;
    bool FHoverPorTeclado = false;
    int FTopo = 0;
    int FAlturaItem = 34;
    int FMargem = 8;
    TColor FCorAcento = clDefault;
    TEscolhaSuspensaEvent FAoEscolher;
    bool FArrastando = false;
    bool FArrastou = false;
    int FYPressionado = 0;
    int FTopoAoPressionar = 0;
    bool FBotaoDentro = false;
    bool FAberta = false;
    const QObject* FDonoAbertura = nullptr;
    TBuscaDigitadaC FBusca;
    QRect FAncora;
    int FLargura = 0;
    QVector<int> FLargurasColunas;
    TJanelaSuaveC* FSuave = nullptr;
    QTimer* FVigiaCaptura = nullptr;
};

// The single instance, created on first use.
TListaSuspensaC* ListaSuspensa();
void AbrirListaSuspensa(QWidget* dono, const QRect& ancoraTela, const QStringList& itens, int indiceAtual,
                        const QFont* fonte, TColor corAcento, TEscolhaSuspensaEvent aoEscolher,
                        const QObject* donoAbertura, bool buscaPorDigitacao, const QVector<TColor>& cores = {},
                        bool mostrarAvatar = false, const QVector<TAlinhamentoColunaC>& colunas = {},
                        bool destacarPrimeiro = false, bool preferirAcima = false);
bool ListaSuspensaAberta();
// Row marks the list and the fields that open it share. Each answers the width it took.
int DiametroDoAvatar(int alturaLinha);
int PintarAvatarNaLinha(QPainter& p, const QRect& linha, int x, const QString& nome);
// Nothing (0) for clDefault or clNone; else the tag and the gap after it.
int PintarEtiquetaDeCor(QPainter& p, const QRect& linha, int x, TColor cor);
// A key that types into a closed field's prefix search (letters and digits, no Ctrl/Alt).
bool TeclaDeBuscaFechada(int tecla);
void FecharListaSuspensa();
// Only when the list is open for that opener.
void FecharListaSuspensaDe(const QObject* controle);

} // namespace mesalto::controles
