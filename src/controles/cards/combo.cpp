#include "controles/cards/combo.h"

#include "controles/cards/card_contexto.h"
#include "controles/cards/lista_suspensa.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {
int Esc(int v) { return controles::Escalar(v); }
} // namespace

TComboC::TComboC(QWidget* parent) : TControleJanelaC(parent), FBusca(std::make_unique<TBuscaDigitadaC>())
{
    resize(140, 28);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_Hover);
    FFonteRotulo.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, clWindowText);
    FFonteSelo = FonteDaPaleta(Paleta.TamanhoMiudo, true);
}

TComboC::~TComboC()
{
    // No callback may reach a freed combo.
    FecharListaSuspensaDe(this);
}

void TComboC::setRelogio(std::function<quint64()> relogio)
{
    FBusca = std::make_unique<TBuscaDigitadaC>(std::move(relogio));
}

// ---- items ------------------------------------------------------------------------

void TComboC::ItensMudaram()
{
    if (FIndice >= FItens.size()) FIndice = -1;
    update();
}

void TComboC::setItens(const QStringList& itens)
{
    FItens = itens;
    FCodigos = QVector<int>(FItens.size(), 0);
    ItensMudaram();
}

void TComboC::AcrescentarComCodigo(const QString& texto, int codigo)
{
    FItens.append(texto);
    FCodigos.append(codigo);
    ItensMudaram();
}

void TComboC::AcrescentarComCodigo(const QString& texto, int codigo, TColor cor)
{
    AcrescentarComCodigo(texto, codigo);
    while (FCoresItens.size() < FItens.size()) FCoresItens.append(clDefault);
    FCoresItens[FItens.size() - 1] = cor;
}

TColor TComboC::CorDoItem(int indice) const
{
    return indice >= 0 && indice < FCoresItens.size() ? FCoresItens[indice] : clDefault;
}

int TComboC::CodigoDe(int indice) const
{
    return indice >= 0 && indice < FCodigos.size() ? FCodigos[indice] : 0;
}

int TComboC::IndicePorCodigo(int codigo) const { return FCodigos.indexOf(codigo); }

int TComboC::CodigoSelecionado(int semEscolha) const { return FIndice < 0 ? semEscolha : CodigoDe(FIndice); }

bool TComboC::SelecionarPorCodigo(int codigo)
{
    const int i = IndicePorCodigo(codigo);
    if (i < 0) return false;
    setIndice(i);
    return true;
}

void TComboC::setIndice(int i)
{
    if (i < -1 || i >= FItens.size()) return;
    Trocar(FIndice, i);
}

QString TComboC::GetValor() const { return FIndice >= 0 && FIndice < FItens.size() ? FItens[FIndice] : QString(); }

void TComboC::SetValor(const QString& v)
{
    int achado = -1;
    for (int i = 0; i < FItens.size(); ++i)
        if (QString::compare(FItens[i], v, Qt::CaseInsensitive) == 0) {
            achado = i;
            break;
        }
    setIndice(achado);
}

void TComboC::EscolherIndice(int i)
{
    if (i == FIndice) return;
    setIndice(i);
    setErro(false);
    if (OnMudou) OnMudou(this);
}

// ---- properties ---------------------------------------------------------------------

void TComboC::setTextoVazio(const QString& t) { Trocar(FTextoVazio, t); }
void TComboC::setEstilo(TEstiloComboC e) { Trocar(FEstilo, e); }
void TComboC::setCorAcento(TColor c) { Trocar(FCorAcento, c); }
void TComboC::setRaioCanto(int r)
{
    if (r >= -1) Trocar(FRaioCanto, r);
}
void TComboC::setSomenteLeitura(bool s) { Trocar(FSomenteLeitura, s); }
void TComboC::setIcone(TIconeC i) { Trocar(FIcone, i); }
void TComboC::setMostrarAvatar(bool m) { Trocar(FMostrarAvatar, m); }
void TComboC::setCorSeta(TColor c) { Trocar(FCorSeta, c); }
void TComboC::setRecuoSeta(int v)
{
    if (v >= -1) Trocar(FRecuoSeta, v);
}
void TComboC::setLadoSeta(int v)
{
    if (v >= 0) Trocar(FLadoSeta, v);
}
void TComboC::setRecuoConteudo(int v)
{
    if (v >= -1) Trocar(FRecuoConteudo, v);
}
void TComboC::setVaoAvatar(int v)
{
    if (v >= -1) Trocar(FVaoAvatar, v);
}
void TComboC::setRotulo(const QString& r) { Trocar(FRotulo, r); }
void TComboC::setAlturaRotulo(int a)
{
    if (a >= 0) Trocar(FAlturaRotulo, a);
}
void TComboC::setObrigatorio(bool o) { Trocar(FObrigatorio, o); }
void TComboC::setErro(bool e) { Trocar(FErro, e); }

// ---- geometry -----------------------------------------------------------------------

QRect TComboC::AreaCampo() const
{
    QRect r = rect();
    if (TemRotulo()) r.setTop(std::min(r.top() + FAlturaRotulo, r.bottom() + 1));
    return r;
}

int TComboC::RecuoDoTexto() const
{
    int x = Esc(FRecuoConteudo < 0 ? 10 : FRecuoConteudo);
    if (FIcone != icNenhum) x += Esc(16) + Esc(6);
    if (FMostrarAvatar && !TextoExibido().isEmpty())
        x += DiametroDoAvatar(AreaCampo().height()) + Esc(FVaoAvatar < 0 ? 6 : FVaoAvatar);
    return x;
}

TColor TComboC::CorDaBorda() const
{
    if (!isEnabled()) return Paleta.DesabilitadoBorda;
    if (FErro) return Paleta.Erro;
    if ((FSobMouse || hasFocus()) && !FSomenteLeitura) return FCorAcento == clDefault ? Paleta.Acento : FCorAcento;
    return Paleta.BordaForte;
}

TColor TComboC::CorDoTexto() const
{
    if (!isEnabled()) return Paleta.TextoDesabilitado;
    return TextoExibido().isEmpty() ? Paleta.TextoMuted : Paleta.Texto;
}

// ---- choosing ----------------------------------------------------------------------

void TComboC::AbrirLista()
{
    if (!Ativo()) return;
    QStringList lista;
    PreencherLista(lista);
    if (lista.isEmpty()) return;
    const QRect campo = AreaCampo();
    const QRect ancora(mapToGlobal(campo.topLeft()), campo.size());
    QPointer<TComboC> eu(this);
    AbrirListaSuspensa(
        parentWidget(), ancora, lista, IndiceNaLista(), &font(), FCorAcento == clDefault ? Paleta.Acento : FCorAcento,
        [eu](int indice) {
            if (!eu || indice < 0) return;
            struct Limpa {
                TComboC* c;
                ~Limpa() { c->FEscolhaVeioDaLista = false; }
            } limpa{eu.data()};
            eu->FEscolhaVeioDaLista = true;
            eu->EscolherIndice(indice);
        },
        this, BuscaPorDigitacao, CoresDaLista(), FMostrarAvatar);
}

void TComboC::Passo(int passo)
{
    QStringList lista;
    PreencherLista(lista);
    const int alvo = IndiceNaLista() + passo;
    if (lista.isEmpty() || alvo < 0 || alvo >= lista.size()) return;
    EscolherIndice(alvo);
}

bool TComboC::EscolherPorPrefixo(int tecla, QChar ch)
{
    Q_UNUSED(tecla);
    QStringList lista;
    PreencherLista(lista);
    if (lista.isEmpty()) return false;
    bool ciclar = false;
    const QString texto = FBusca->Acrescentar(ch, ciclar, true);
    int inicio = std::max(0, IndiceNaLista());
    if (ciclar) ++inicio;
    const int i = IndicePorPrefixo(lista, texto, inicio % lista.size());
    if (i < 0) return false;
    EscolherIndice(i);
    return true;
}

// ---- events -------------------------------------------------------------------------

void TComboC::keyPressEvent(QKeyEvent* e)
{
    // While the drop-down is open its dispatcher takes the keys first.
    if (!Ativo() || ListaSuspensaAberta()) {
        QWidget::keyPressEvent(e);
        return;
    }
    const int k = e->key();
    const bool alt = e->modifiers() & Qt::AltModifier;
    if (k == Qt::Key_Space || k == Qt::Key_F4 || (alt && k == Qt::Key_Down)) {
        AbrirLista();
        e->accept();
        return;
    }
    if (k == Qt::Key_Up || k == Qt::Key_Down) {
        Passo(k == Qt::Key_Up ? -1 : 1);
        e->accept();
        return;
    }
    if (BuscaPorDigitacao && TeclaDeBuscaFechada(k) && !e->text().isEmpty()) {
        if (EscolherPorPrefixo(k, e->text().at(0))) {
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void TComboC::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    if (focusPolicy() != Qt::NoFocus && isEnabled()) setFocus(Qt::MouseFocusReason);
    const QPoint p = e->position().toPoint();
    FGesto.Iniciar(this, this, gaNoLimiarClique, p.x(), p.y());
}

void TComboC::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    const QPoint p = e->position().toPoint();
    FGesto.Mover(e->buttons(), p.x(), p.y());
}

void TComboC::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    if (!FGesto.FAtivo || FGesto.Terminar()) return;
    if (AreaCampo().contains(e->position().toPoint())) AbrirLista();
}

void TComboC::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    Trocar(FSobMouse, true);
}

void TComboC::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    Trocar(FSobMouse, false);
}

void TComboC::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
}

void TComboC::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

void TComboC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    if (FRaioCanto > 0) FRaioCanto = MulDiv(FRaioCanto, m, d);
    EscalarMedida(FAlturaRotulo, m, d);
    EscalarFonte(&FFonteRotulo, m, d);
    EscalarFonte(FFonteSelo, m, d);
    update();
}

// ---- painting -----------------------------------------------------------------------

void TComboC::PintarRotulo(QPainter& p)
{
    PintarRotuloObrigatorio(p, QRect(2, 0, width() - 4, AreaCampo().top()), FRotulo, FFonteRotulo.fonte(),
                            &FFonteSelo, FObrigatorio);
}

void TComboC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    PintarFundoDoConteiner(this, p);
    if (TemRotulo()) {
        PintarRotulo(p);
        r = AreaCampo();
    }
    if (r.height() <= 0) return;
    const TColor fundo = !isEnabled() ? Paleta.DesabilitadoFundo : FEstilo == ecPill ? Paleta.SuperficieAlt : Paleta.Superficie;
    const TColor texto = CorDoTexto();
    const int raio = FEstilo == ecPill ? r.height() / 2 : (FRaioCanto < 0 ? Paleta.RaioCampo() : Esc(FRaioCanto));
    DesenharRetanguloArredondado(p, r, raio, fundo, CorDaBorda(), LarguraDaBorda());

    const QString exibido = TextoExibido();
    p.setFont(font());
    p.setPen(ParaQColor(texto));
    int x = r.left() + Esc(FRecuoConteudo < 0 ? 10 : FRecuoConteudo);
    if (FIcone != icNenhum) {
        DesenharIcone(p, FIcone, QRect(x, r.top(), Esc(16), r.height()), texto, 1.0);
        x += Esc(16) + Esc(6);
    }
    if (FMostrarAvatar && !exibido.isEmpty()) PintarAvatarNaLinha(p, r, x, exibido);
    int esquerda = r.left() + RecuoDoTexto();
    if (!exibido.isEmpty()) esquerda += PintarEtiquetaDeCor(p, r, esquerda, CorDoItem(FIndice));
    p.setFont(font());
    p.setPen(ParaQColor(texto));
    DesenharTexto(p, exibido.isEmpty() ? FTextoVazio : exibido,
                  QRect(esquerda, r.top(), r.right() - Esc(24) - esquerda, r.height()), DT_LEFT | DT_VCENTER);

    TColor seta = texto;
    if (FSobMouse && Ativo())
        seta = FCorAcento == clDefault ? Paleta.Acento : FCorAcento;
    else if (isEnabled() && FCorSeta != clDefault)
        seta = FCorSeta;
    const int direita = r.right() + 1 - Esc(FRecuoSeta < 0 ? 6 : FRecuoSeta);
    const double escala = FLadoSeta == 0 ? 1.1 : (FLadoSeta / 1.2 - 2) / 10;
    DesenharIcone(p, icSetaBaixo, QRect(direita - Esc(18), r.top(), Esc(18), r.height()), seta, escala);
}

} // namespace mesalto::controles
