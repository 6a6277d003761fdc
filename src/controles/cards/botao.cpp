#include "controles/cards/botao.h"

#include "controles/cards/card_contexto.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/visitante_dataset.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace mesalto::controles {

namespace {
template <typename T> bool Trocar(T& campo, const T& v)
{
    if (campo == v) return false;
    campo = v;
    return true;
}

bool TeclaDeApertar(int k)
{
    return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
}

TColor CorHospedeira(const QWidget* w, TColor propria)
{
    if (propria != clDefault) return propria;
    return w->parentWidget() ? CorDeFundoDoConteiner(w) : clNone;
}

// The one dialog-key filter of a top-level window (a child of the window).
class TTeclasDialogoC : public QObject {
public:
    explicit TTeclasDialogoC(QWidget* janela) : QObject(janela), FJanela(janela)
    {
        setObjectName(QStringLiteral("TTeclasDialogoC"));
        janela->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (FJanela) TBotaoFocoC::FocoMudou(FJanela, agora);
        });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Keys no control took travel up to the window: Enter and Esc there are dialog keys.
        if (o == FJanela && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (TBotaoFocoC::TeclaDeDialogo(FJanela, k->key(), k->modifiers())) return true;
        }
        return false;
    }

private:
    QPointer<QWidget> FJanela;
};
} // namespace

QString TextoLigadoOu(const TLigacaoDadosC& link, const QString& campo, const QString& literal)
{
    if (campo.isEmpty()) return literal;
    const auto* ds = link.DataSet();
    if (!ds || !TemRegistroAtual(ds, false)) return literal;
    return TextoDoCampo(ds, campo, false);
}

QRect AreaComMargem(const QRect& r, int margem)
{
    return margem > 0 ? r.adjusted(margem, margem, -margem, -margem) : r;
}

TConteudoBotaoC MontarConteudoBotao(const TTextosBotaoC& t, const TLigacaoDadosC& link, const TGlifoBotaoC& glifo,
                                    const QFont& fonte, int altura, int recuoSombra)
{
    TConteudoBotaoC c = ConteudoBotao(TextoLigadoOu(link, t.CampoTexto, t.Texto), icNenhum, &fonte);
    glifo.AplicarEm(c, altura, recuoSombra);
    c.Atalho = t.Atalho;
    c.PosicaoAtalho = t.PosicaoAtalho;
    c.Subtexto = t.Subtexto;
    c.Contador = TextoLigadoOu(link, t.CampoContador, t.Contador);
    c.CorContador = t.CorContador;
    c.QuebrarTexto = t.QuebrarTexto;
    c.Recuo = t.RecuoLateral;
    c.RecuoDireito = t.RecuoDireito;
    return c;
}

TColor CorDoAnelDeFoco(TEstiloBotaoC estilo, TColor corAcento)
{
    if (estilo == ebSecundario || estilo == ebSutil || estilo == ebPerigo)
        return corAcento == clDefault ? Paleta.Acento : corAcento;
    return Paleta.SobreAcento;
}

// ---- TBotaoC -----------------------------------------------------------------

TBotaoC::TBotaoC(QWidget* parent)
    : TControleGraficoC(parent),
      FGlifo(std::make_unique<TGlifoBotaoC>(this, [this](QObject*) { Ajustar(); }))
{
    resize(96, 30);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    FFonte.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, Paleta.Texto);
    FGlifo->setOpcoesPngDesabilitado({TOpcaoImagemC::oiEsmaecer, TOpcaoImagemC::oiTonsDeCinza});
    auto atualizar = [this] { Ajustar(); };
    FLink.AoMudarAtivo = atualizar;
    FLink.AoMudarDados = atualizar;
    FLink.AoRolar = atualizar;
    FLink.AoMudarRegistro = [this](int) { Ajustar(); };
}

TBotaoC::~TBotaoC()
{
    FLink.AoMudarAtivo = nullptr;
    FLink.AoMudarDados = nullptr;
    FLink.AoRolar = nullptr;
    FLink.AoMudarRegistro = nullptr;
    FLink.DefinirConjunto(nullptr);
}

void TBotaoC::Ajustar()
{
    if (FAutoLargura && !FCarregando) AjustarLargura();
    update();
}

void TBotaoC::setTexto(const QString& v) { if (Trocar(FTextos.Texto, v)) Ajustar(); }
void TBotaoC::setAtalho(const QString& v) { if (Trocar(FTextos.Atalho, v)) Ajustar(); }
void TBotaoC::setPosicaoAtalho(TPosicaoAtalhoC v) { if (Trocar(FTextos.PosicaoAtalho, v)) Ajustar(); }
void TBotaoC::setSubtexto(const QString& v) { if (Trocar(FTextos.Subtexto, v)) Ajustar(); }
void TBotaoC::setContador(const QString& v) { if (Trocar(FTextos.Contador, v)) Ajustar(); }
void TBotaoC::setCorContador(TColor v) { if (Trocar(FTextos.CorContador, v)) update(); }
void TBotaoC::setCampoTexto(const QString& v) { if (Trocar(FTextos.CampoTexto, v)) Ajustar(); }
void TBotaoC::setCampoContador(const QString& v) { if (Trocar(FTextos.CampoContador, v)) Ajustar(); }
void TBotaoC::setQuebrarTexto(bool v) { if (Trocar(FTextos.QuebrarTexto, v)) update(); }
void TBotaoC::setBordaTracejada(bool v) { if (Trocar(FBordaTracejada, v)) update(); }
void TBotaoC::setEstilo(TEstiloBotaoC v) { if (Trocar(FEstilo, v)) update(); }
void TBotaoC::setCorAcento(TColor v) { if (Trocar(FCorAcento, v)) update(); }
void TBotaoC::setCorFundo(TColor v) { if (Trocar(FCorFundo, v)) update(); }
void TBotaoC::setCorBorda(TColor v) { if (Trocar(FCorBorda, v)) update(); }
void TBotaoC::setCorFundoHospedeiro(TColor v) { if (Trocar(FCorFundoHospedeiro, v)) update(); }
void TBotaoC::setRaioCanto(int v) { if (Trocar(FRaioCanto, v)) update(); }
void TBotaoC::setElevacao(TElevacaoC v) { if (Trocar(FElevacao, std::clamp(v, 0, 4))) update(); }

void TBotaoC::setDataSource(mesalto::dados::ConjuntoDados* ds)
{
    if (ds == FLink.Conjunto()) return;
    FLink.DefinirConjunto(ds);
    Ajustar();
}

void TBotaoC::setMargemToque(int v)
{
    if (v < 0 || !Trocar(FMargemToque, v)) return;
    // Opaque only while the whole rectangle is painted.
    setAttribute(Qt::WA_OpaquePaintEvent, FMargemToque == 0);
    Ajustar();
}

void TBotaoC::setRecuoLateral(int v)
{
    if (v >= -1 && Trocar(FTextos.RecuoLateral, v)) Ajustar();
}

void TBotaoC::setRecuoDireito(int v)
{
    if (v >= -1 && Trocar(FTextos.RecuoDireito, v)) Ajustar();
}

void TBotaoC::setFonteBotao(const QFont& f)
{
    FFonte.setFonte(f);
    Ajustar();
}

void TBotaoC::setAutoLargura(bool v)
{
    if (!Trocar(FAutoLargura, v)) return;
    if (v && !FCarregando) AjustarLargura();
}

void TBotaoC::Loaded()
{
    FCarregando = false;
    if (FAutoLargura) AjustarLargura();
}

void TBotaoC::SoltarOutrosDoGrupo()
{
    if (!parentWidget()) return;
    for (auto* irmao : parentWidget()->findChildren<TBotaoC*>(Qt::FindDirectChildrenOnly)) {
        if (irmao == this || irmao->FGroupIndex != FGroupIndex || !irmao->FDown) continue;
        irmao->FDown = false;
        irmao->update();
    }
}

void TBotaoC::setDown(bool v)
{
    if (FGroupIndex == 0) v = false;
    if (!Trocar(FDown, v)) return;
    if (FDown) SoltarOutrosDoGrupo();
    update();
}

void TBotaoC::setGroupIndex(int v)
{
    if (!Trocar(FGroupIndex, v)) return;
    if (v == 0) FDown = false;
    if (FDown) SoltarOutrosDoGrupo();
    update();
}

void TBotaoC::setEstiloMarcado(TEstiloBotaoC v)
{
    FTemEstiloMarcado = true;
    if (Trocar(FEstiloMarcado, v) && FDown) update();
}

QRect TBotaoC::AreaDesenhada() const { return AreaComMargem(rect(), FMargemToque); }
QString TBotaoC::TextoEfetivo() const { return TextoLigadoOu(FLink, FTextos.CampoTexto, FTextos.Texto); }
QString TBotaoC::ContadorEfetivo() const { return TextoLigadoOu(FLink, FTextos.CampoContador, FTextos.Contador); }

TEstiloBotaoC TBotaoC::EstiloEfetivo() const
{
    return FDown && FTemEstiloMarcado ? FEstiloMarcado : FEstilo;
}

TConteudoBotaoC TBotaoC::Conteudo() const
{
    TConteudoBotaoC c = MontarConteudoBotao(FTextos, FLink, *FGlifo, FFonte.fonte(), AreaDesenhada().height(),
                                            AlcanceSombra(FElevacao));
    if (FDown && FTemEstiloMarcado) c.CorContador = clDefault;
    return c;
}

void TBotaoC::AjustarLargura()
{
    if (!parentWidget()) return;
    EscopoFatorCorrente escopo(this, FatorJanelaDe(this));
    const int w = LarguraIdealBotao(Conteudo()) + 2 * AlcanceSombra(FElevacao) + 2 * FMargemToque;
    if (w == width()) return;
    resize(w, height());
    NotificarFormularios(this);
}

void TBotaoC::DefinirNome(const QString& nome)
{
    const bool segue = TextoSegueNome(this, FTextos.Texto);
    setObjectName(nome);
    if (segue) setTexto(nome);
}

quint8 TBotaoC::EstadoVisual() const
{
    quint8 e = TControleGraficoC::EstadoVisual();
    // Replicas in a card list never look hovered or pressed.
    if (ListaEmPintura && (e == evHover || e == evPressionado)) e = evNormal;
    if (FDown && !FTemEstiloMarcado && e == evNormal) e = evPressionado;
    return e;
}

void TBotaoC::Click()
{
    if (FGroupIndex != 0 && (!FDown || FAllowAllUp)) setDown(!FDown);
    const auto acao = OnClick;  // the handler may free the button's form
    if (acao) acao();
}

void TBotaoC::mouseReleaseEvent(QMouseEvent* e)
{
    const bool estava = Pressionado();
    QPointer<TBotaoC> vivo(this);
    TControleGraficoC::mouseReleaseEvent(e);
    if (vivo && estava && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Click();
}

bool TBotaoC::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange && FAutoLargura && !FCarregando && parentWidget()) AjustarLargura();
    return TControleGraficoC::event(e);
}

void TBotaoC::Pintar(QPainter& p)
{
    const TColor hospedeiro = CorHospedeira(this, FCorFundoHospedeiro);
    const QRect area = AreaDesenhada();
    if (FMargemToque > 0 && hospedeiro != clNone) PreencherRecortadoNoCard(this, p, rect(), hospedeiro);
    else PreencherRecortadoNoCard(this, p, area, hospedeiro);
    const bool marcado = FDown && FTemEstiloMarcado;
    DesenharBotao(p, area, Conteudo(), EstiloEfetivo(), EstadoVisual(), FCorAcento, FRaioCanto, FElevacao,
                  marcado ? clDefault : FCorFundo, hospedeiro, FBordaTracejada, marcado ? clDefault : FCorBorda);
}

void TBotaoC::Escalar(int m, int d)
{
    TControleGraficoC::Escalar(m, d);
    QFont f = FFonte.fonte();
    EscalarFonte(f, m, d);
    const bool tocada = FFonte.Tocada();
    FFonte.setFonte(f);
    FFonte.setTocada(tocada);
    FGlifo->Escalar(m, d);
    EscalarMedida(FRaioCanto, m, d);
    EscalarMedida(FMargemToque, m, d);
    EscalarMedida(FTextos.RecuoLateral, m, d);
    EscalarMedida(FTextos.RecuoDireito, m, d);
    if (FAutoLargura && !FCarregando) AjustarLargura();
}

// ---- TBotaoFocoC -------------------------------------------------------------

TBotaoFocoC::TBotaoFocoC(QWidget* parent)
    : TControleJanelaC(parent),
      FGlifo(std::make_unique<TGlifoBotaoC>(this, [this](QObject*) { update(); }))
{
    resize(110, 30);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    FFonte.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, Paleta.Texto);
    FGlifo->setOpcoesPngDesabilitado({TOpcaoImagemC::oiEsmaecer, TOpcaoImagemC::oiTonsDeCinza});
    FSombra.OnChange = [this] { update(); };
    auto atualizar = [this] { update(); };
    FLink.AoMudarAtivo = atualizar;
    FLink.AoMudarDados = atualizar;
    FLink.AoRolar = atualizar;
    FLink.AoMudarRegistro = [this](int) { update(); };
    LigarJanela();
}

TBotaoFocoC::~TBotaoFocoC()
{
    FSombra.OnChange = nullptr;
    FLink.AoMudarAtivo = nullptr;
    FLink.AoMudarDados = nullptr;
    FLink.AoRolar = nullptr;
    FLink.AoMudarRegistro = nullptr;
    FLink.DefinirConjunto(nullptr);
}

void TBotaoFocoC::setTexto(const QString& v) { if (Trocar(FTextos.Texto, v)) update(); }
void TBotaoFocoC::setAtalho(const QString& v) { if (Trocar(FTextos.Atalho, v)) update(); }
void TBotaoFocoC::setPosicaoAtalho(TPosicaoAtalhoC v) { if (Trocar(FTextos.PosicaoAtalho, v)) update(); }
void TBotaoFocoC::setSubtexto(const QString& v) { if (Trocar(FTextos.Subtexto, v)) update(); }
void TBotaoFocoC::setContador(const QString& v) { if (Trocar(FTextos.Contador, v)) update(); }
void TBotaoFocoC::setCorContador(TColor v) { if (Trocar(FTextos.CorContador, v)) update(); }
void TBotaoFocoC::setCampoTexto(const QString& v) { if (Trocar(FTextos.CampoTexto, v)) update(); }
void TBotaoFocoC::setCampoContador(const QString& v) { if (Trocar(FTextos.CampoContador, v)) update(); }
void TBotaoFocoC::setQuebrarTexto(bool v) { if (Trocar(FTextos.QuebrarTexto, v)) update(); }
void TBotaoFocoC::setBordaTracejada(bool v) { if (Trocar(FBordaTracejada, v)) update(); }
void TBotaoFocoC::setEstilo(TEstiloBotaoC v) { if (Trocar(FEstilo, v)) update(); }
void TBotaoFocoC::setCorAcento(TColor v) { if (Trocar(FCorAcento, v)) update(); }
void TBotaoFocoC::setCorFundo(TColor v) { if (Trocar(FCorFundo, v)) update(); }
void TBotaoFocoC::setCorBorda(TColor v) { if (Trocar(FCorBorda, v)) update(); }
void TBotaoFocoC::setCorFundoHospedeiro(TColor v) { if (Trocar(FCorFundoHospedeiro, v)) update(); }
void TBotaoFocoC::setRaioCanto(int v) { if (Trocar(FRaioCanto, v)) update(); }
void TBotaoFocoC::setElevacao(TElevacaoC v) { if (Trocar(FElevacao, std::clamp(v, 0, 4))) update(); }
void TBotaoFocoC::setPadding(const QMargins& m) { if (Trocar(FPadding, m)) update(); }
void TBotaoFocoC::setMostrarFoco(bool v) { if (Trocar(FMostrarFoco, v)) update(); }

void TBotaoFocoC::setDataSource(mesalto::dados::ConjuntoDados* ds)
{
    if (ds == FLink.Conjunto()) return;
    FLink.DefinirConjunto(ds);
    update();
}

void TBotaoFocoC::setMargemToque(int v)
{
    if (v >= 0 && Trocar(FMargemToque, v)) update();
}

void TBotaoFocoC::setRecuoLateral(int v)
{
    if (v >= -1 && Trocar(FTextos.RecuoLateral, v)) update();
}

void TBotaoFocoC::setRecuoDireito(int v)
{
    if (v >= -1 && Trocar(FTextos.RecuoDireito, v)) update();
}

void TBotaoFocoC::setFonteBotao(const QFont& f)
{
    FFonte.setFonte(f);
    update();
}

void TBotaoFocoC::setDefault(bool v)
{
    FDefault = v;
    LigarJanela();
    FocoMudou(window(), QApplication::focusWidget());
}

QRect TBotaoFocoC::AreaDesenhada() const
{
    QRect r = AreaComMargem(rect(), FMargemToque);
    r.adjust(FPadding.left(), FPadding.top(), -FPadding.right(), -FPadding.bottom());
    // Never inverted.
    if (r.right() < r.left()) r.setRight(r.left() - 1);
    if (r.bottom() < r.top()) r.setBottom(r.top() - 1);
    return r;
}

QString TBotaoFocoC::TextoEfetivo() const { return TextoLigadoOu(FLink, FTextos.CampoTexto, FTextos.Texto); }
QString TBotaoFocoC::ContadorEfetivo() const
{
    return TextoLigadoOu(FLink, FTextos.CampoContador, FTextos.Contador);
}

TConteudoBotaoC TBotaoFocoC::Conteudo() const
{
    return MontarConteudoBotao(FTextos, FLink, *FGlifo, FFonte.fonte(), AreaDesenhada().height(),
                               FSombra.Ativa() ? 0 : AlcanceSombra(FElevacao));
}

void TBotaoFocoC::DefinirNome(const QString& nome)
{
    const bool segue = TextoSegueNome(this, FTextos.Texto);
    setObjectName(nome);
    if (segue) setTexto(nome);
}

void TBotaoFocoC::Click()
{
    QPointer<TBotaoFocoC> vivo(this);
    const auto acao = OnClick;
    if (acao) acao();
    if (!vivo || FModalResult == mrNone) return;
    if (auto* dialogo = qobject_cast<QDialog*>(window())) dialogo->done(FModalResult);
}

void TBotaoFocoC::LigarJanela()
{
    QWidget* janela = window();
    if (!janela || janela == this) return;
    const auto filtros = janela->findChildren<QObject*>(QStringLiteral("TTeclasDialogoC"), Qt::FindDirectChildrenOnly);
    if (filtros.isEmpty()) new TTeclasDialogoC(janela);
}

bool TBotaoFocoC::TeclaDeDialogo(QWidget* janela, int tecla, Qt::KeyboardModifiers mods)
{
    if (!janela || (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) return false;
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (!enter && tecla != Qt::Key_Escape) return false;
    for (auto* b : janela->findChildren<TBotaoFocoC*>()) {
        if (!b->isEnabled() || !b->isVisibleTo(janela) || b->window() != janela) continue;
        if (enter ? b->FAtivo : b->FCancel) {
            b->Click();
            return true;
        }
    }
    return false;
}

void TBotaoFocoC::FocoMudou(QWidget* janela, QWidget* focado)
{
    if (!janela) return;
    auto* focoBotao = qobject_cast<TBotaoFocoC*>(focado);
    if (focoBotao && focoBotao->window() != janela) focoBotao = nullptr;
    for (auto* b : janela->findChildren<TBotaoFocoC*>()) {
        const bool ativo = focoBotao ? b == focoBotao : b->FDefault;
        if (Trocar(b->FAtivo, ativo) && b->FMostrarFoco) b->update();
    }
}

void TBotaoFocoC::SimularMouse(QEvent::Type tipo)
{
    const QPointF centro(width() / 2, height() / 2);
    QMouseEvent ev(tipo, centro, mapToGlobal(centro), Qt::LeftButton,
                   tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    if (tipo == QEvent::MouseButtonPress) TControleJanelaC::mousePressEvent(&ev);
    else TControleJanelaC::mouseReleaseEvent(&ev);
}

void TBotaoFocoC::keyPressEvent(QKeyEvent* e)
{
    if (OnKeyDown) {
        OnKeyDown(e);
        if (e->isAccepted() && e->key() == 0) return;
    }
    const int k = e->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        // Enter on the focused button is its dialog key: a click at once.
        e->accept();
        Click();
        return;
    }
    if (k == Qt::Key_Space) {
        e->accept();
        if (e->isAutoRepeat()) return;
        FTeclaApertada = true;
        SimularMouse(QEvent::MouseButtonPress);
        return;
    }
    TControleJanelaC::keyPressEvent(e);
}

void TBotaoFocoC::keyReleaseEvent(QKeyEvent* e)
{
    if (TeclaDeApertar(e->key())) {
        e->accept();
        if (e->isAutoRepeat()) return;
        SimularMouse(QEvent::MouseButtonRelease);
        if (FTeclaApertada) {
            FTeclaApertada = false;
            Click();
        }
        return;
    }
    if (OnKeyUp) OnKeyUp(e);
    TControleJanelaC::keyReleaseEvent(e);
}

void TBotaoFocoC::focusInEvent(QFocusEvent* e)
{
    TControleJanelaC::focusInEvent(e);
    update();
}

void TBotaoFocoC::focusOutEvent(QFocusEvent* e)
{
    if (FTeclaApertada) {
        FTeclaApertada = false;
        SimularMouse(QEvent::MouseButtonRelease);
    }
    TControleJanelaC::focusOutEvent(e);
    update();
}

void TBotaoFocoC::mouseReleaseEvent(QMouseEvent* e)
{
    const bool estava = Pressionado();
    QPointer<TBotaoFocoC> vivo(this);
    TControleJanelaC::mouseReleaseEvent(e);
    if (vivo && estava && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Click();
}

bool TBotaoFocoC::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) LigarJanela();
    return TControleJanelaC::event(e);
}

void TBotaoFocoC::Pintar(QPainter& p)
{
    const TColor hospedeiro = CorHospedeira(this, FCorFundoHospedeiro);
    if (hospedeiro != clNone) PreencherRetangulo(p, rect(), hospedeiro);
    const QRect area = AreaDesenhada();
    const int raio = FRaioCanto < 0 ? Paleta.RaioBotao() : FRaioCanto;
    const TColor acento = FCorAcento == clDefault ? Paleta.Acento : FCorAcento;
    if (FSombra.Ativa() && isEnabled() && !area.isEmpty()) DesenharSombra(p, area, raio, FSombra.Css(acento));
    DesenharBotao(p, area, Conteudo(), FEstilo, EstadoVisual(), FCorAcento, FRaioCanto,
                  FSombra.Ativa() ? 0 : FElevacao, FCorFundo, hospedeiro, FBordaTracejada, FCorBorda);
    if (FMostrarFoco && hasFocus() && isEnabled()) {
        QRect anel = FSombra.Ativa() ? area : AreaSemSombra(area, FElevacao);
        anel.adjust(2, 2, -2, -2);
        if (!anel.isEmpty())
            DesenharBordaArredondada(p, anel, raio - 2, CorDoAnelDeFoco(FEstilo, FCorAcento), 1.4, false, 150);
    }
}

void TBotaoFocoC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    QFont f = FFonte.fonte();
    EscalarFonte(f, m, d);
    const bool tocada = FFonte.Tocada();
    FFonte.setFonte(f);
    FFonte.setTocada(tocada);
    FGlifo->Escalar(m, d);
    EscalarMedida(FRaioCanto, m, d);
    EscalarMedida(FMargemToque, m, d);
    EscalarMedida(FTextos.RecuoLateral, m, d);
    EscalarMedida(FTextos.RecuoDireito, m, d);
    FSombra.Escalar(m, d);
}

} // namespace mesalto::controles
