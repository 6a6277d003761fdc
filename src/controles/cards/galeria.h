#pragma once
// TGaleriaBaseC: the abstract image gallery. A bar with the title, a counter
// and Add, Back, Forward and Remove; below it a vertically scrolling area of
// square tiles in rows. Files chosen in the file dialog or dropped on it are
// added; tiles are selected by mouse or keys, reordered by dragging, with
// Ctrl+arrows or the arrow buttons, removed with Delete or Remove and opened
// in the viewer by double click or Enter. Where items come from and where
// added, removed and reordered images go is the descendants' business.
//
// Deferred work is posted to the gallery (thumbnail fetch, reorder after a
// drop, the viewer after a double click); bursts of layout changes fold into
// one reload 50 ms after the last.

#include "controles/cards/botao.h"
#include "controles/foundation/controle_base.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/visualizador.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QMimeData;
class QScrollArea;
class QTimer;

namespace mesalto::controles {

class TFantasmaArrasteC;
class TGaleriaBaseC;
class TPngImage;

enum TEstadoItemGaleriaC : quint8 { eiNormal, eiPendente, eiAusente, eiInvalido };
enum TMarcaInsercaoC : quint8 { miNenhuma, miAntes, miDepois };

// Posted to the gallery: fetch pending thumbnails; reorder (WParam from-index,
// LParam insertion point); open the viewer at WParam.
inline const QEvent::Type EventoMiniaturasGaleria = QEvent::Type(QEvent::User + 46901);
inline const QEvent::Type EventoReordenarGaleria = QEvent::Type(QEvent::User + 46902);
inline const QEvent::Type EventoVisualizarGaleria = QEvent::Type(QEvent::User + 46903);

struct TItemGaleriaC {
    int Indice = 0;
    QString Identidade;  // compared without regard to case
    QString ChaveMiniatura;
    QString Rotulo;
    QString Hint;
    TEstadoItemGaleriaC Estado = eiNormal;
    qint64 Tag = 0;
};

class TListaItensGaleriaC {
public:
    TItemGaleriaC* Adicionar();
    void Limpar() { FItens.clear(); }
    // Ignored outside the range or for equal indexes; renumbers.
    void Mover(int de, int para);
    void Remover(int indice);
    int Quantidade() const { return int(FItens.size()); }
    TItemGaleriaC* Item(int indice) const;
    // −1 for an empty text or no match.
    int IndiceDe(const QString& identidade) const;

private:
    void Renumerar();
    std::vector<std::unique_ptr<TItemGaleriaC>> FItens;
};

// Where item de ends when dropped before the item that stands at insertion
// point para (para = quantidade: at the end); −1 when nothing moves.
int DestinoDaReordenacao(int de, int para, int quantidade);

// The questions a gallery asks; tests answer them. Defaults: QMessageBox,
// QFileDialog and the modal viewer.
struct TPerguntadorGaleriaC {
    std::function<void(QWidget* dono, const QString& texto)> Avisar;
    // "Sim"/"Não", titled "Confirmação", "Não" the default.
    std::function<bool(QWidget* dono, const QString& texto)> ConfirmarSimNao;
    // Filter in the form "Imagens|*.jpg;*.jpeg"; empty when cancelled.
    std::function<QStringList(QWidget* dono, const QString& filtro)> EscolherArquivos;
    std::function<int(QWidget* dono, IFonteVisualizadorC* fonte, int indice, int percentual)> Visualizar;
    static TPerguntadorGaleriaC Padrao();
};

// "Imagens|" and the accepted extensions as *.ext joined by ";".
QString FiltroDeImagens();

class TTileGaleriaC : public TControleGraficoC {
    Q_OBJECT
public:
    TTileGaleriaC(TGaleriaBaseC* galeria, int indice, QWidget* parent);

    int Indice() const { return FIndice; }
    TMarcaInsercaoC Marca() const { return FMarca; }
    void setMarca(TMarcaInsercaoC m);
    bool Arrastando() const { return FArrastando; }
    TEstadoItemGaleriaC Estado() const;
    bool Selecionado() const;
    // The tile without its drop mark, 24 bits per pixel; null for an empty size.
    QImage CopiarParaBitmap();

protected:
    void Pintar(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void PintarEm(QPainter& p, const QRect& r, bool comMarca);
    // The tile or area under a screen point during a drag.
    void Sobrevoar(const QPoint& global);
    void Soltar(const QPoint& global);
    void FimDoArraste();

    TGaleriaBaseC* FGaleria;
    int FIndice;
    TMarcaInsercaoC FMarca = miNenhuma;
    bool FArrastando = false;
    QPoint FPontoMouseDown;
    bool FBotaoAbaixo = false;
};

class TAreaGaleriaC : public TControleJanelaC {
    Q_OBJECT
public:
    TAreaGaleriaC(TGaleriaBaseC* galeria, QWidget* parent);

protected:
    void Pintar(QPainter& p) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void TeclaDaGaleria(QKeyEvent* e);
    TGaleriaBaseC* FGaleria;
};

// The gallery's bar: title, counter pill and the buttons laid out from the right.
class TBarraGaleriaC : public TControleJanelaC {
    Q_OBJECT
public:
    TBarraGaleriaC(TGaleriaBaseC* galeria, QWidget* parent);
    QString TextoDaPill() const;
    QString TextoDoTitulo() const;
    void AjustarAltura();
    void PosicionarBotoes();
    int FolgaGrupo() const { return FFolgaGrupo; }

protected:
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TGaleriaBaseC* FGaleria;
    int FFolgaGrupo = 10;
};

class TGaleriaBaseC : public TControleJanelaC, public IFonteVisualizadorC {
    Q_OBJECT
public:
    explicit TGaleriaBaseC(QWidget* parent = nullptr);
    ~TGaleriaBaseC() override;

    // ---- properties
    int ThumbSize() const { return FThumbSize; }
    void setThumbSize(int v);
    QString Titulo() const { return FTitulo.isNull() ? TituloPadrao() : FTitulo; }
    void setTitulo(const QString& v);
    bool MostrarRotulo() const { return FMostrarRotulo; }
    void setMostrarRotulo(bool v);
    bool MostrarOrdem() const { return FMostrarOrdem; }
    void setMostrarOrdem(bool v);
    bool SomenteLeitura() const { return FSomenteLeitura; }
    void setSomenteLeitura(bool v);
    int TamanhoVisualizador() const { return FTamanhoVisualizador; }
    void setTamanhoVisualizador(int v);
    TPerguntadorGaleriaC& Perguntador() { return FPerguntador; }

    // ---- operations
    void Recarregar();
    void AdicionarArquivos(const QStringList& arquivos);
    // The local files among the URLs go to AdicionarArquivos.
    void SoltarArquivos(const QMimeData& dados);
    // Opens the file dialog and adds what was chosen.
    void EscolherEAdicionar();
    int IndiceSelecionado() const { return FItens.IndiceDe(FIdentidadeSelecionada); }
    QString IdentidadeSelecionada() const { return FIdentidadeSelecionada; }
    void SelecionarIndice(int idx);
    void SelecionarIdentidade(const QString& identidade) { SelecionarIndice(FItens.IndiceDe(identidade)); }
    void AbrirVisualizador(int idx);
    void RemoverSelecionado();
    void MoverSelecionada(int delta);
    void ReordenarItem(int de, int para);
    void LimparMarcasInsercao();
    void MostrarGhost(TTileGaleriaC* tile);
    void MoverGhost(const QPoint& pontoTela);
    void EsconderGhost();
    TFantasmaArrasteC* Ghost() const { return FGhost.get(); }
    // The item's thumbnail now, queuing a fetch when it is missing.
    const TPngImage* MiniaturaDoItem(TItemGaleriaC* item);

    const TListaItensGaleriaC& Itens() const { return FItens; }
    TItemGaleriaC* Item(int i) const { return FItens.Item(i); }
    const std::vector<TTileGaleriaC*>& Tiles() const { return FTiles; }
    TBarraGaleriaC* Toolbar() const { return FToolbar; }
    TAreaGaleriaC* Area() const { return FArea; }
    QScrollArea* ScrollBox() const { return FScrollBox; }
    TBotaoC* BtnAdd() const { return FBtnAdd; }
    TBotaoC* BtnRemove() const { return FBtnRemove; }
    TBotaoC* BtnTras() const { return FBtnTras; }
    TBotaoC* BtnFrente() const { return FBtnFrente; }
    bool AtualizacaoAgendada() const;
    bool PedidoPosto() const { return FPedidoPosto; }
    // Runs the pending update now (the timer's tick).
    void AtualizarGaleria();
    void AtualizarBotoes();

    // ---- the viewer's source
    int Quantidade() override { return FItens.Quantidade(); }
    QString RotuloDe(int indice) override;
    bool CarregarImagem(int indice, QImage& destino, QString& erro) override;

    // ---- what descendants answer
    virtual QString TituloPadrao() const { return QStringLiteral("Imagens"); }
    virtual QString NomeDosItens(bool plural) const
    {
        return plural ? QStringLiteral("imagens") : QStringLiteral("imagem");
    }
    virtual QString TextoVazio() const { return QStringLiteral("Nenhuma imagem configurada"); }
    virtual QString SubtextoVazio() const;
    virtual int MaximoItens() const { return 0; }
    virtual bool PodeAdicionar() const { return true; }
    virtual QString MotivoSemAdicao() const { return {}; }
    virtual bool ArquivoAceito(const QString& nomeArquivo) const;

    std::function<void(TGaleriaBaseC*)> OnItensAlterados;
    std::function<void(TGaleriaBaseC*)> OnItemSelecionado;

protected:
    virtual void CarregarItens(TListaItensGaleriaC& lista) = 0;
    virtual const TPngImage* MiniaturaDe(TItemGaleriaC* item) = 0;
    virtual bool AdicionarArquivo(const QString& nomeArquivo) = 0;
    virtual bool ExcluirItem(TItemGaleriaC* item) = 0;
    virtual void GravarOrdem() = 0;
    virtual bool CarregarOriginal(TItemGaleriaC* item, QImage& destino, QString& erro) = 0;
    virtual bool CarregarMiniaturas(const QStringList& chaves)
    {
        Q_UNUSED(chaves);
        return false;
    }

    void AgendarAtualizacao();
    // Runs a user command; what the owner's events throw is shown, never
    // raised into the event loop.
    void Protegido(const std::function<void()>& comando);
    void Escalar(int m, int d) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    // Descendants' destructors call it first: nothing deferred runs afterwards.
    void Encerrar();
    bool Destruindo() const { return FDestruindo; }

private:
    friend class TTileGaleriaC;
    friend class TAreaGaleriaC;
    void ReconstruirTiles();
    void AvisarAlteracao();
    TBotaoC* CriarBotao(TEstiloBotaoC estilo, TIconeC icone, const QString& texto, int largura,
                        const QString& dica, std::function<void()> clique);

    TListaItensGaleriaC FItens;
    QString FIdentidadeSelecionada;
    std::vector<TTileGaleriaC*> FTiles;
    TBarraGaleriaC* FToolbar = nullptr;
    TBotaoC* FBtnAdd = nullptr;
    TBotaoC* FBtnRemove = nullptr;
    TBotaoC* FBtnTras = nullptr;
    TBotaoC* FBtnFrente = nullptr;
    QScrollArea* FScrollBox = nullptr;
    TAreaGaleriaC* FArea = nullptr;
    QTimer* FUpdateTimer = nullptr;
    std::unique_ptr<TFantasmaArrasteC> FGhost;
    int FThumbSize = 96;
    double FEscalaAcum = 1.0;
    QString FTitulo;
    bool FMostrarRotulo = true;
    bool FMostrarOrdem = true;
    bool FSomenteLeitura = false;
    int FTamanhoVisualizador = 80;
    QStringList FPendentes;
    bool FPedidoPosto = false;
    bool FDestruindo = false;
    TPerguntadorGaleriaC FPerguntador;
};

} // namespace mesalto::controles
