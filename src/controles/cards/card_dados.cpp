/*
 * Turns dataset notifications into repaints and draws the avatar. The link's callbacks all end in
 * DadosMudaram, which compares a signature built from the virtual TextoDoCard and calls CampoMudou
 * when it differs. TAvatarC overrides TextoDoCard so that a change of key or name counts. Property
 * setters do not go through the signature and ask for a repaint directly. At paint time the avatar
 * resolves its key and name through fallbacks, asks the cache for a picture, and draws initials
 * when it gets none.
 */
#include "controles/cards/card_dados.h"
#include "controles/cards/trocar_p.h"

#include "controles/cards/card_contexto.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/imagem_png.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/visitante_dataset.h"
#include "plataforma/dados/campo.h"

#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace mesalto::controles {

using detalhe::Trocar;

// ---- TControleDeCardDBC -----------------------------------------------------------

TControleDeCardDBC::TControleDeCardDBC(QWidget* parent) : TControleDeCardC(parent)
{
    FFonte.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, clDefault);
    // The callbacks capture this, so they must not outlive the object; the destructor clears them.
    auto mudou = [this] { DadosMudaram(); };
    FLink.AoMudarAtivo = mudou;
    FLink.AoMudarDados = mudou;
    FLink.AoRolar = mudou;
    FLink.AoMudarRegistro = [this](int) { DadosMudaram(); };
}

TControleDeCardDBC::~TControleDeCardDBC()
{
    // The callbacks go before the dataset is detached. A notification raised by detaching would
    // otherwise enter DadosMudaram when the derived part of the object is already destroyed.
    FLink.AoMudarAtivo = nullptr;
    FLink.AoMudarDados = nullptr;
    FLink.AoRolar = nullptr;
    FLink.AoMudarRegistro = nullptr;
    FLink.DefinirConjunto(nullptr);
}

void TControleDeCardDBC::setDataSource(mesalto::dados::ConjuntoDados* ds)
{
    if (ds == FLink.Conjunto()) return;
    FLink.DefinirConjunto(ds);
    update();
}

void TControleDeCardDBC::setCampoLigado(const QString& v) { if (Trocar(FCampo, v)) update(); }
void TControleDeCardDBC::setCampoVisivel(const QString& v) { if (Trocar(FCampoVisivel, v)) update(); }

void TControleDeCardDBC::setFonte(const QFont& f)
{
    FFonte.setFonte(f);
    FonteMudou();
}

void TControleDeCardDBC::AplicarFontePadrao(int tamanho, bool negrito, TColor cor)
{
    FFonte.Padrao(Paleta.Fonte, tamanho, negrito, false, cor);
    FonteMudou();
}

mesalto::dados::Campo* TControleDeCardDBC::Field() const
{
    return FCampo.isEmpty() ? nullptr : CampoDaFonte(FLink.DataSet(), FCampo, false);
}

bool TControleDeCardDBC::CampoNulo() const
{
    if (FCampo.isEmpty()) return true;
    const Campo* c = CampoDaFonte(FLink.DataSet(), FCampo, false);
    // The order matters: IsNull is reached with an existing field and a current record.
    return !c || !TemRegistroAtual(FLink.DataSet(), false) || c->IsNull();
}

QString TControleDeCardDBC::TextoDoCampo() const
{
    if (FCampo.isEmpty()) return QString();
    // The namespace is spelled out because the member of the same name hides the free function
    // here.
    return controles::TextoDoCampo(FLink.DataSet(), FCampo, false);
}

bool TControleDeCardDBC::EstaVisivel() const
{
    return CondicaoDoCampo(FLink.Conjunto(), FCampoVisivel, false);
}

void TControleDeCardDBC::DadosMudaram()
{
    const auto* ds = FLink.DataSet();
    const bool ativo = ds != nullptr;
    const int rec = ativo ? ds->RecNo() : -1;
    QString texto = TextoDoCard();
    // With a visibility field set, "Ana" becomes "Ana", character 3, "1" while the condition holds
    // and ends in "0" when it does not. A flip of visibility alone therefore counts as a change.
    if (!FCampoVisivel.isEmpty()) texto += QChar(3) + QString(EstaVisivel() ? QStringLiteral("1") : QStringLiteral("0"));
    // The record number is kept but decides nothing: moving to a record that
    // shows the same text and visibility repaints nothing.
    if (ativo == FAssinAtivo && texto == FAssinatura) {
        FAssinRec = rec;
        return;
    }
    // The new signature is stored before CampoMudou runs, so a nested call to DadosMudaram
    // compares against the current state and stops.
    FAssinAtivo = ativo;
    FAssinRec = rec;
    FAssinatura = texto;
    CampoMudou();
}

void TControleDeCardDBC::CampoMudou()
{
    update();
    ConteudoMudou();
}

void TControleDeCardDBC::Escalar(int m, int d)
{
    TControleDeCardC::Escalar(m, d);
    EscalarFonte(&FFonte, m, d);
}

// ---- TAvatarC ---------------------------------------------------------------------

QString TAvatarC::IniciaisDe(const QString& nome)
{
    // Runs of spaces and tabs count as one separator. "Maria da Silva" gives "MS", and the single
    // word "Ana" gives "A".
    const QStringList partes = nome.trimmed().split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
    if (partes.isEmpty()) return QString();
    QString r = partes.first().left(1).toUpper();
    if (partes.size() >= 2) r += partes.last().left(1).toUpper();
    return r;
}

TColor TAvatarC::CorDoNome(const QString& nome)
{
    static constexpr TColor Tabela[8] = {0x9F4C6D, 0x7B8900, 0xAB4939, 0x5B18C2,
                                         0x7E6D5D, 0x227EE6, 0x327D2E, 0xBD7702};
    quint32 h = 0;
    // Trimming and upper-casing make "ab " and "AB" share a colour. For "AB" the hash is 65, then
    // 65 * 31 + 66 = 2081, and 2081 % 8 picks entry 1. A blank name leaves 0 and picks entry 0.
    // Changing the formula or the table's order recolours existing names.
    for (const QChar c : nome.trimmed().toUpper()) h = (h * 31u + c.unicode()) & 0x7FFFFFFFu;
    return Tabela[h % 8];
}

TAvatarC::TAvatarC(QWidget* parent) : TControleDeCardDBC(parent)
{
    FGestoPelaBase = true;
    FFonte.Padrao(Paleta.Fonte, Paleta.TamanhoSubtitulo, true, false, Paleta.SobreAcento);
    resize(40, 40);
}

TAvatarC::~TAvatarC()
{
    // The subscription holds a callback to this avatar, and the cache may live longer. If the
    // cache went first, the QPointer is already null.
    if (FImagens) FImagens->Desassinar(this);
}

void TAvatarC::setCampoNome(const QString& v) { if (Trocar(FCampoNome, v)) update(); }
void TAvatarC::setChave(const QString& v) { if (Trocar(FChave, v)) update(); }
void TAvatarC::setNome(const QString& v) { if (Trocar(FNome, v)) update(); }
void TAvatarC::setLado(int v) { if (Trocar(FLado, std::max(0, v))) update(); }
void TAvatarC::setFormato(TFormatoAvatarC v) { if (Trocar(FFormato, v)) update(); }
void TAvatarC::setCor(TColor v) { if (Trocar(FCor, v)) update(); }
void TAvatarC::setCorIniciais(TColor v) { if (Trocar(FCorIniciais, v)) update(); }
void TAvatarC::setCorMarca(TColor v) { if (Trocar(FCorMarca, v)) update(); }
void TAvatarC::setRaioCanto(int v) { if (Trocar(FRaioCanto, std::max(-1, v))) update(); }

void TAvatarC::setImagens(TCacheImagensC* c)
{
    if (c == FImagens) return;
    // The old cache must be left while FImagens still points to it; afterwards it could no longer
    // be reached.
    if (FImagens) FImagens->Desassinar(this);
    FImagens = c;
    // A picture that arrives replaces the initials.
    if (c) c->Assinar(this, [this](QObject*) { update(); });
    update();
}

QString TAvatarC::ChaveEfetiva() const
{
    // The field comes first, then the card being painted or the list's current card, then the
    // fixed key. A field text of "0" is not empty, so it ends the search, and PedeFoto then turns
    // it down in favour of initials.
    QString k = TextoDoCampo();
    if (k.isEmpty()) k = ObterContextoDoCard(this).Chave;
    if (k.isEmpty()) k = FChave;
    return k;
}

QString TAvatarC::NomeEfetivo() const
{
    QString n;
    // An empty text in the name field also falls back to FNome.
    if (!FCampoNome.isEmpty() && DataSource()) n = controles::TextoDoCampo(FLink.DataSet(), FCampoNome, false);
    return n.isEmpty() ? FNome : n;
}

TColor TAvatarC::CorEfetiva() const { return FCor == clDefault ? CorDoNome(NomeEfetivo()) : FCor; }

bool TAvatarC::PedeFoto() const
{
    if (!FImagens) return false;
    const QString k = ChaveEfetiva();
    return !k.isEmpty() && k != QStringLiteral("0");
}

// The key comes from the field alone here; a key taken from the card context or FChave is not part
// of the signature.
QString TAvatarC::TextoDoCard() const { return TextoDoCampo() + QLatin1Char('|') + NomeEfetivo(); }

QRect TAvatarC::AreaDoAvatar() const
{
    // The largest centred square: a 60 x 40 control gives side 40 starting at x = 10.
    const int s = std::min(width(), height());
    return QRect((width() - s) / 2, (height() - s) / 2, s, s);
}

// This is the size asked of the cache. The painted size comes from AreaDoAvatar, so FLado does not
// change how large the avatar appears.
int TAvatarC::LadoEfetivo() const { return FLado > 0 ? FLado : std::max(8, std::min(width(), height())); }

int TAvatarC::RaioEfetivo(int lado) const
{
    const int r = FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto;
    // Half the side is the limit: a radius of 30 on a side of 40 becomes 20.
    return std::clamp(r, 0, lado / 2);
}

QRect TAvatarC::AreaDaMarca() const
{
    if (FCorMarca == clNone) return {};
    const QRect q = AreaDoAvatar();
    // A quarter of the side, with a floor of 6 that meets the quarter exactly at 24. A side of 40
    // gives a dot of 10 in the lower right corner.
    const int d = q.width() >= 24 ? q.width() / 4 : 6;
    // right and bottom as exclusive edges
    return QRect(q.left() + q.width() - d, q.top() + q.height() - d, d, d);
}

QFont TAvatarC::FonteDasIniciais() const
{
    QFont f = FFonte.fonte();
    // A side of 40 gives 16 px. A font set by the user keeps its own size.
    if (!FonteDoUsuario()) f.setPixelSize(std::max(6, int(std::lround(AreaDoAvatar().width() * 0.4))));
    return f;
}

void TAvatarC::PintarCard(QPainter& p)
{
    PintarFundo(p);
    const QRect q = AreaDoAvatar();
    const int s = q.width();
    if (s <= 3) return;
    const int raio = FFormato == afQuadrado ? RaioEfetivo(s) : s / 2;
    // PedeFoto also guards the pointer: FImagens is used only after it has been found set.
    const TPngImage* img = PedeFoto() ? FImagens->ImagemDe(ChaveEfetiva(), LadoEfetivo()) : nullptr;
    if (img && !img->imagem().isNull()) {
        const QImage& im = img->imagem();
        // The larger ratio makes the picture cover the square, and the excess is centred outside
        // it. An 80 x 60 picture on a side of 40 uses 40 / 60, giving 53 x 40 with its left edge 6
        // px before the square.
        const double escala = std::max(double(s) / im.width(), double(s) / im.height());
        const int w = std::max(1, int(std::lround(im.width() * escala)));
        const int h = std::max(1, int(std::lround(im.height() * escala)));
        const QRect alvo(q.left() + (s - w) / 2, q.top() + (s - h) / 2, w, h);
        DesenharImagemArredondada(p, q, raio, CorDeFundo(), [&](QPainter& pp) {
            pp.setRenderHint(QPainter::SmoothPixmapTransform);
            pp.drawImage(alvo, im);
        });
    } else {
        const QString iniciais = IniciaisDe(NomeEfetivo());
        // Without a picture or a name only the background is painted; the status dot is left out
        // too.
        if (iniciais.isEmpty()) return;
        if (FFormato == afQuadrado) DesenharRetanguloArredondado(p, q, raio, CorEfetiva(), clNone, 0);
        else PreencherCirculo(p, q.left(), q.top(), s, CorEfetiva());
        p.setFont(FonteDasIniciais());
        p.setPen(ParaQColor(FCorIniciais == clDefault ? Paleta.SobreAcento : FCorIniciais));
        DesenharTextoCentrado(p, iniciais, q, DT_CENTER);
    }
    const QRect marca = AreaDaMarca();
    if (marca.isEmpty()) return;
    const int d = marca.width();
    // A disc 2 px wider in the background colour leaves a 1 px ring that separates the dot from
    // the avatar.
    PreencherCirculo(p, marca.left() - 1, marca.top() - 1, d + 2, CorDeFundo());
    PreencherCirculo(p, marca.left(), marca.top(), d, FCorMarca);
}

void TAvatarC::Escalar(int m, int d)
{
    TControleDeCardDBC::Escalar(m, d);
    EscalarMedida(FLado, m, d);
    EscalarMedida(FRaioCanto, m, d);
}

} // namespace mesalto::controles
