// The card list: items, the data link and its change filter, card records,
// keys and the key cache, reloading and properties.
#include "controles/cards/lista_cards.h"

#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/censo_mensagens.h"
#include "controles/foundation/lista_icones.h"
#include "controles/foundation/visitante_dataset.h"

#include <QCoreApplication>
#include <stdexcept>

namespace mesalto::controles {

namespace {
// Design size to device pixels (the classes hide the free function).
inline int S(int v) { return mesalto::controles::Escalar(v); }
} // namespace

using mesalto::dados::ConjuntoDados;

TListaCardsC* ListaEmPreparo = nullptr;

// ---- items -----------------------------------------------------------------

void TItemCardC::Mudou()
{
    if (FColecao) FColecao->Mudou();
}

// A setter given the value already held returns before Mudou, so writing the same text again costs
// no reload. A real change goes to the collection, which reloads at once or waits for the open
// update block.
#define MESALTO_SETTER_ITEM(Nome, Tipo, Campo)                                                                  \
    void TItemCardC::set##Nome(Tipo v)                                                                          \
    {                                                                                                           \
        if (Campo == v) return;                                                                                 \
        Campo = v;                                                                                              \
        Mudou();                                                                                                \
    }
MESALTO_SETTER_ITEM(Texto, const QString&, FTexto)
MESALTO_SETTER_ITEM(Subtexto, const QString&, FSubtexto)
MESALTO_SETTER_ITEM(Detalhe, const QString&, FDetalhe)
MESALTO_SETTER_ITEM(Valor, double, FValor)
MESALTO_SETTER_ITEM(Cor, TColor, FCor)
MESALTO_SETTER_ITEM(CorFundo, TColor, FCorFundo)
MESALTO_SETTER_ITEM(Icone, TIconeC, FIcone)
MESALTO_SETTER_ITEM(IndiceIcone, int, FIndiceIcone)
MESALTO_SETTER_ITEM(Marcado, bool, FMarcado)
MESALTO_SETTER_ITEM(Habilitado, bool, FHabilitado)
#undef MESALTO_SETTER_ITEM

void TItemCardC::Assign(const TItemCardC& o)
{
    // Fields are written directly instead of through the setters, so the copy gives one notice at
    // the end, not one per field. FColecao is left alone: the item stays in its own collection.
    Chave = o.Chave;
    FTexto = o.FTexto;
    FSubtexto = o.FSubtexto;
    FDetalhe = o.FDetalhe;
    FValor = o.FValor;
    FCor = o.FCor;
    FCorFundo = o.FCorFundo;
    FIcone = o.FIcone;
    FIndiceIcone = o.FIndiceIcone;
    FMarcado = o.FMarcado;
    FHabilitado = o.FHabilitado;
    // Only the pointer is copied, so both items then refer to the same caller object and neither
    // owns it.
    Objeto = o.Objeto;
    Mudou();
}

int TItemCardC::Indice() const { return FColecao ? FColecao->IndiceDe(this) : -1; }

QString TItemCardC::NomeExibido() const
{
    // The index counts from 0, so a first item without text reads "Card 0"; an item outside a
    // collection reads "Card -1".
    return FTexto.isEmpty() ? QStringLiteral("Card %1").arg(Indice()) : FTexto;
}

TItemCardC* TItensCardC::Add()
{
    // Items are held by unique_ptr, so the returned pointer stays good when the vector grows; it
    // dies when the item is erased.
    FItens.push_back(std::make_unique<TItemCardC>(this));
    Mudou();
    return FItens.back().get();
}

TItemCardC* TItensCardC::Acrescentar(const QString& texto, const QString& detalhe, const QString& chave)
{
    // Add and both setters each report a change; the block folds them into one reload. Called
    // inside Carregar the counter goes 1, 2, 1, so the reload still waits for the outer block.
    BeginUpdate();
    TItemCardC* item = Add();
    item->setTexto(texto);
    item->setDetalhe(detalhe);
    // Chave gives no notice of its own, so it must be set before EndUpdate for the reload to see
    // it.
    item->Chave = chave;
    EndUpdate();
    return item;
}

void TItensCardC::Carregar(const std::function<void(TItensCardC&)>& preencher)
{
    BeginUpdate();
    // The guard closes the block even when preencher throws. Otherwise the counter would stay
    // above zero and later changes would only be marked as pending.
    struct Fim {
        TItensCardC* c;
        ~Fim() { c->EndUpdate(); }
    } fim{this};
    preencher(*this);
}

void TItensCardC::EndUpdate()
{
    // Only the outermost close reloads, and only if something changed: with two blocks open, the
    // first close takes 2 to 1 and stops, the second takes 1 to 0 and calls Mudou. An EndUpdate
    // without a block leaves the counter at 0.
    if (FAtualizando > 0 && --FAtualizando == 0 && FPendente) Mudou();
}

void TItensCardC::Delete(int i)
{
    if (i < 0 || i >= Count()) return;
    // Marks named by position must go before the rows shift: after item 2 is erased, "i:3" would
    // name the item that used to be 4.
    if (FLista) FLista->LimparMarcasPorPosicao();
    FItens.erase(FItens.begin() + i);
    Mudou();
}

void TItensCardC::Clear()
{
    if (FItens.empty()) return;
    if (FLista) FLista->LimparMarcasPorPosicao();
    FItens.clear();
    Mudou();
}

void TItensCardC::Assign(const TItensCardC& outro)
{
    BeginUpdate();
    FItens.clear();
    for (const auto& it : outro.FItens) Add()->Assign(*it);
    EndUpdate();
}

int TItensCardC::IndiceDe(const TItemCardC* item) const
{
    // A linear search by address, so Indice and NomeExibido of an unnamed item cost more as the
    // list grows.
    for (int i = 0; i < Count(); ++i)
        if (FItens[size_t(i)].get() == item) return i;
    return -1;
}

void TItensCardC::Mudou()
{
    if (FAtualizando > 0) {
        FPendente = true;
        return;
    }
    FPendente = false;
    // During the list's destruction items may still report changes, and a reload would then touch
    // a half-dismantled list.
    if (!FLista || FLista->FDestruindo) return;
    // Keeps the focus inside the list: with focus 4 and four items left it becomes 3, and an
    // emptied list gives -1.
    if (FLista->FIndiceFoco >= Count()) FLista->FIndiceFoco = Count() - 1;
    FLista->Recarregar();
}

// ---- construction ----------------------------------------------------------

TListaCardsC::TListaCardsC(QWidget* parent) : TListaDeCardsAncestralC(parent), FItens(this)
{
    resize(400, 260);
    FModelo = new TPainelCardC(this);
    FModelo->hide();
    // The list's link (TLigacaoCards). The key cache goes stale when rows
    // change; the list's own walks and a cursor that only moved change no keys.
    FLigacao.AoMudarAtivo = [this] {
        if (FTranca == 0) FChavesValidas = false;
        // Opening or closing the data can put other rows at the same positions, so marks by
        // position are dropped; marks under a key survive.
        LimparMarcasPorPosicao();
        DadosMudaram();
        AvisarCorrenteMudou();
    };
    FLigacao.AoMudarDados = [this] {
        if (FTranca == 0) FChavesValidas = false;
        DadosMudaram();
        // Called even when DadosMudaram discards the notice as a repeat, so the current-card
        // notice does not depend on that filter.
        AvisarCorrenteMudou();
    };
    FLigacao.AoRolar = [this] {
        DadosMudaram();
        AvisarCorrenteMudou();
    };
    FSombraCard.OnChange = [this] { AtualizarRealce(); };
    FSombraRealce.OnChange = [this] { AtualizarRealce(); };
    FFonteTexto.Padrao(Paleta.Fonte, Paleta.TamanhoTexto + 1, true, false, Paleta.Texto);
    FFonteSubtexto.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, Paleta.TextoMuted);
    FFonteDetalhe.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, true, false, Paleta.Sucesso);
    // A virtual call inside a constructor reaches this class's version, so a subclass with its own
    // default text has to set it itself.
    setTextoVazio(TextoVazioPadrao());
    setSubtextoVazio(QString());
}

TListaCardsC::~TListaCardsC()
{
    // Set first because Recarregar, DadosMudaram and the collection's Mudou test it and return,
    // which silences notices raised while the parts below are taken down.
    FDestruindo = true;
    // The template's elements go while the list is still whole.
    delete FModelo;
    // A deleted child leaves its parent's list, so Qt does not delete it a second time; the null
    // keeps the dead address out of the members.
    FModelo = nullptr;
    // The cache and the icon list can outlive this list and hold callbacks into it, so both are
    // unsubscribed. The QPointers are null if either died first.
    if (FImagens) FImagens->Desassinar(this);
    if (FListaIcones) FListaIcones->Desassinar(TEventoAvisoC::De(this, &TListaCardsC::AoAvisoIcones));
    FLigacao.DefinirConjunto(nullptr);
}

void TListaCardsC::AoAvisoIcones(QObject*) { update(); }

QString TListaCardsC::TextoVazioPadrao() const { return QStringLiteral("Nenhum item"); }

void TListaCardsC::setDataSource(ConjuntoDados* ds)
{
    if (ds == FLigacao.Conjunto()) return;
    FLigacao.DefinirConjunto(ds);
    // Needed besides the link's own notices: two datasets both on row 1 of 10 have the same
    // signature, and DadosMudaram would drop the change.
    Recarregar();
}

// ---- records and keys ------------------------------------------------------

int TListaCardsC::Quantidade() const
{
    if (ConjuntoDados* ds = DataSet()) return ds->RecordCount();
    return FItens.Count();
}

int TListaCardsC::IndiceCorrente() const
{
    ConjuntoDados* ds = DataSet();
    if (!ds) return -1;
    // RecNo counts from 1 and card indexes from 0: record 3 is card 2, and a RecNo of 0 gives -1,
    // no current card.
    const int i = ds->RecNo() - 1;
    return i >= 0 ? i : -1;
}

int TListaCardsC::IndiceCorrenteEstavel() const
{
    // While the list walks the dataset to paint, RecNo follows the walk and every painted row
    // would look current; the index saved beforehand answers instead.
    return FAndando ? FIndiceCorrenteEstavel : IndiceCorrente();
}

void TListaCardsC::LerCampos(TDadosCardC& d) const
{
    // The dataset must already stand on the wanted row and d.Indice must be set, since the
    // in-memory mark below is looked up by it.
    ConjuntoDados* ds = DataSet();
    d.Texto = TextoDoCampo(ds, CampoTexto, false);
    d.Subtexto = TextoDoCampo(ds, CampoSubtexto, false);
    d.Detalhe = TextoDoCampo(ds, CampoDetalhe, false);
    d.Chave = TextoDoCampo(ds, CampoChave, false);
    if (Campo* c = CampoDaFonte(ds, CampoValor, false); c && !c->IsNull()) d.Valor = c->AsFloat();
    // An empty detail is filled with the value as currency, but a zero or null value leaves it
    // blank.
    if (d.Detalhe.isEmpty() && !CampoValor.isEmpty() && d.Valor != 0) d.Detalhe = FormatarMoeda(d.Valor);
    d.Cor = TextoParaCor(TextoDoCampo(ds, CampoCor, false), clDefault);
    d.CorFundo = TextoParaCor(TextoDoCampo(ds, CampoCorFundo, false), clDefault);
    d.CorBorda = TextoParaCor(TextoDoCampo(ds, CampoCorBorda, false), clDefault);
    // A missing or null field keeps the record's default, so the shadow stays on; CampoHabilitado
    // below works the same way and leaves the card enabled.
    if (Campo* c = CampoDaFonte(ds, CampoSombra, false); c && !c->IsNull())
        d.ComSombra = BooleanoDoCampo(ds, CampoSombra, false);
    if (Campo* c = CampoDaFonte(ds, CampoHabilitado, false); c && !c->IsNull())
        d.Habilitado = BooleanoDoCampo(ds, CampoHabilitado, false);
    d.Marcado = CampoMarcado.isEmpty() ? MarcaEmMemoria(d.Indice) : BooleanoDoCampo(ds, CampoMarcado, false);
}

TDadosCardC TListaCardsC::DadosDe(int indice, bool jaPosicionado) const
{
    TDadosCardC d;
    d.Indice = indice;
    d.SobMouse = indice == FIndiceSobMouse;
    ConjuntoDados* ds = DataSet();
    if (!ds) {
        // Out of range, the caller gets a default record carrying only the index and hover flag,
        // not an error.
        if (indice < 0 || indice >= FItens.Count()) return d;
        const TItemCardC* it = FItens[indice];
        d.Texto = it->Texto();
        d.Subtexto = it->Subtexto();
        d.Detalhe = it->Detalhe();
        d.Valor = it->Valor();
        d.Cor = it->Cor();
        d.CorFundo = it->CorFundo();
        d.Icone = it->Icone();
        d.Marcado = it->Marcado();
        d.Habilitado = it->Habilitado();
        d.Chave = it->Chave;
        // The icon is asked for at the card height less 24 design pixels: a height of 76 gives 52
        // on an unscaled display. A negative index means no image.
        if (FListaIcones && it->IndiceIcone() >= 0)
            d.Imagem = FListaIcones->ImagemPara(it->IndiceIcone(), FAlturaCard - S(24));
        return d;
    }
    d.Corrente = indice == IndiceCorrenteEstavel();
    // The caller vouches for the cursor's position: there is no range check and no move, which
    // lets a walk read each row as it passes.
    if (jaPosicionado) {
        LerCampos(d);
        return d;
    }
    if (indice < 0 || indice >= Quantidade()) return d;
    // The current row is read in place, without a visit, so it also works while that row is being
    // typed.
    if (indice == IndiceCorrente()) {
        LerCampos(d);
        return d;
    }
    // Moving off a row being typed would post it.
    if (!DataSetNavegavel(ds)) return d;
    // The dataset reads any row directly: go there inside a visit that returns.
    VisitaDeDados visita = VisitarDados(ds, &FTranca, true, true);
    // The index goes back to a record number counted from 1. LerCampos must run before visita
    // leaves scope, because its end brings the cursor back.
    ds->SetRecNo(indice + 1);
    LerCampos(d);
    return d;
}

QString TListaCardsC::ChaveDe(int indice) const
{
    if (indice < 0) return QString();
    ConjuntoDados* ds = DataSet();
    if (!ds) return indice < FItens.Count() ? FItens[indice]->Chave : QString();
    if (CampoChave.isEmpty()) return QString();
    if (indice == IndiceCorrente()) return TextoDoCampo(ds, CampoChave, false);
    // Builds the whole record for one key, and gives an empty key for another row while the
    // current one is being typed.
    return DadosDe(indice, false).Chave;
}

int TListaCardsC::IndiceDeChave(const QString& chave) const
{
    ConjuntoDados* ds = DataSet();
    if (!ds) {
        for (int i = 0; i < FItens.Count(); ++i)
            if (FItens[i]->Chave.compare(chave, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    if (CampoChave.isEmpty()) return -1;
    // No walk is possible while a row is being edited, so only the current row can match; a key
    // held by another row gives -1 even though it exists.
    if (!DataSetNavegavel(ds))
        return TextoDoCampo(ds, CampoChave, false).compare(chave, Qt::CaseInsensitive) == 0 ? IndiceCorrente() : -1;
    VisitaDeDados visita = VisitarDados(ds, &FTranca, true, true);
    int i = 0;
    // The counter moves with the cursor and so is the card index. Of duplicate keys the first row
    // wins, and returning from inside the loop still ends the visit.
    for (ds->First(); !ds->Eof(); ds->Next(), ++i)
        if (TextoDoCampo(ds, CampoChave, false).compare(chave, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TListaCardsC::IndiceDeObjeto(const void* objeto) const
{
    // Asking by object with an open dataset is a programming error and throws, while ObjetoDe
    // answers the same situation with nullptr.
    if (DataSet())
        throw std::logic_error("IndiceDeObjeto so existe no modo memoria (Itens); com DataSource, use IndiceDeChave");
    // Items start with a null Objeto, so without this test a null search would match the first
    // item that has none.
    if (!objeto) return -1;
    for (int i = 0; i < FItens.Count(); ++i)
        if (FItens[i]->Objeto == objeto) return i;
    return -1;
}

void* TListaCardsC::ObjetoDe(int indice) const
{
    if (DataSet() || indice < 0 || indice >= FItens.Count()) return nullptr;
    return FItens[indice]->Objeto;
}

bool TListaCardsC::MarcasPorPosicao() const
{
    // An attached dataset counts even while it is closed (a refresh reopens it).
    return !DataSource() || CampoChave.isEmpty();
}

QString TListaCardsC::ChaveDeMemoria(int indice) const
{
    const QString porPosicao = QStringLiteral("i:%1").arg(indice);
    if (MarcasPorPosicao()) return porPosicao;
    ConjuntoDados* ds = DataSet();
    QString chave;
    const int corrente = IndiceCorrente();
    const QString chaveCorrente = TextoDoCampo(ds, CampoChave, false);
    // While a row is typed the current key is the one being typed: it cannot
    // tell the cache is stale.
    const bool digitando = ds && !DataSetNavegavel(ds);
    // The current row's key comes from the dataset, not the cache. During a painting walk this is
    // skipped, since the cursor is then on whichever row is being painted.
    if (indice == corrente && !FAndando) {
        chave = chaveCorrente;
    } else {
        // The cache is rebuilt when flagged invalid, when its size differs from the row count, or
        // when its entry for the current row no longer equals the live key, which reveals a change
        // that came without a notice.
        const int n = Quantidade();
        if (!FChavesValidas || int(FChaves.size()) != n ||
            (!digitando && corrente >= 0 && corrente < int(FChaves.size()) && !FAndando &&
             FChaves[size_t(corrente)] != chaveCorrente))
            const_cast<TListaCardsC*>(this)->RecarregarChaves();
        // A key field that is not found leaves the cache empty, and the key is then asked for
        // through ChaveDe.
        chave = indice < int(FChaves.size()) ? FChaves[size_t(indice)] : ChaveDe(indice);
    }
    // A row with an empty key is remembered by position. The prefixes keep the two kinds apart:
    // key "3" is "k:3" while position 3 is "i:3".
    return chave.isEmpty() ? porPosicao : QStringLiteral("k:") + chave;
}

void TListaCardsC::RecarregarChaves()
{
    FChaves.clear();
    ConjuntoDados* ds = DataSet();
    const int n = Quantidade();
    Campo* c = ds && !CampoChave.isEmpty() ? ds->FindField(CampoChave) : nullptr;
    if (c && n > 0) {
        // Each row read where it lies: the cursor never moves, so a row
        // being typed stays the user's (a walk would post it).
        FChaves.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            try {
                FChaves.push_back(c->textoSimples(c->ValorNaLinha(i)));
            } catch (...) {
                // A row that cannot be read still takes a slot, so entry i stays the key of row i
                // and the size stays equal to the row count.
                FChaves.push_back(QString());
            }
        }
    }
    FChavesValidas = true;
}

void TListaCardsC::LimparMarcasPorPosicao()
{
    if (MarcasPorPosicao()) FMarcas.Limpar();
}

// ---- data link -------------------------------------------------------------

void TListaCardsC::DadosMudaram()
{
    // Notices caused by the list's own visits, which hold FTranca above zero, must not start a
    // reload.
    if (FTranca > 0 || FDestruindo) return;
    ConjuntoDados* ds = DataSet();
    const bool ativo = ds != nullptr;
    const int recno = ds ? ds->RecNo() : -1;
    const int qtd = ds ? ds->RecordCount() : -1;
    // A repeat with the same open state, record number and count ends here: going from row 3 to 4
    // of 10 passes once, and a second notice for row 4 does not. The flag lets the first notice
    // through.
    if (FAssinaturaValida && ativo == FAssinaturaAtiva && recno == FAssinaturaRecNo && qtd == FAssinaturaQtd) return;
    // A drag in progress holds card indexes that may name other rows after the reload.
    if (EstaLevantando()) CancelarArraste();
    // Without a key field a new count means rows may have shifted under their marks. This has to
    // precede the lines below, which overwrite the old count.
    if (ds && CampoChave.isEmpty() && qtd != FAssinaturaQtd) FMarcas.Limpar();
    FAssinaturaValida = true;
    FAssinaturaAtiva = ativo;
    FAssinaturaRecNo = recno;
    FAssinaturaQtd = qtd;
    // With a dataset the focus follows its cursor; in items mode it is left where it was.
    if (ds) FIndiceFoco = IndiceCorrente();
    if (TCensoMensagensC::Ativo()) TCensoMensagensC::Marcar(QStringLiteral("TListaCardsC.DadosMudaram (aceita)"));
    FIndicePreparado = -1;
    FRecargaDaLigacao = true;
    // Lowers the flag when the method ends, by exception too, so it covers the scrolling and first
    // selection below as well as the reload.
    struct Baixar {
        bool& f;
        ~Baixar() { f = false; }
    } baixar{FRecargaDaLigacao};
    Recarregar();
    GarantirVisivel(IndiceCorrente());
    SelecionarPrimeiro();
}

void TListaCardsC::Recarregar()
{
    FIndicePreparado = -1;
    if (FDestruindo) return;
    // Twice: the first update may show or hide the bar, changing width and columns.
    AtualizarAlturaConteudo(AlturaTotal());
    AtualizarAlturaConteudo(AlturaTotal());
    AjustarAlturaAoConteudo();
    // The template is placed only after the content height has settled, as its card's rectangle
    // depends on that geometry.
    ReposicionarModelo();
    update();
    ++FRecargas;
    // The board hears of every reload, whether or not the number of cards really changed.
    if (IQuadroDeListasC* q = QuadroDeListas()) q->QuantidadeMudou(this);
}

void TListaCardsC::RolarParaOFim()
{
    // The cursor goes to the last record only in browse state, because moving off a row being
    // edited would post it.
    if (ConjuntoDados* ds = DataSet();
        ds && ds->State() == mesalto::dados::EstadoConjunto::Navegacao && !ds->IsEmpty())
        ds->Last();
    // Reloading first brings the content height up to date, so the base class scrolls to the real
    // end.
    Recarregar();
    TListaDeCardsAncestralC::RolarParaOFim();
}

IQuadroDeListasC* TListaCardsC::QuadroDeListas() const
{
    // The search starts at the parent and stops at the nearest board, so with nested boards the
    // inner one wins.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* q = dynamic_cast<IQuadroDeListasC*>(p)) return q;
    return nullptr;
}

int TListaCardsC::LadoDoPrefetch() const { return FImagens && FMostrarImagem ? LadoMiniatura() : 0; }

bool TListaCardsC::CardRealcado(int indice) const
{
    // The sign test matters: with no current card the stable index is -1, and index -1 would
    // otherwise count as highlighted.
    return indice >= 0 && (EstaMarcado(indice) || (FRealcarCorrente && indice == IndiceCorrenteEstavel()));
}

// ---- properties ------------------------------------------------------------

void TListaCardsC::setPreset(TPresetCardsC v)
{
    // A preset is a one-time set of values: changing a property afterwards does not alter FPreset,
    // and applying the same preset again restores its values.
    FPreset = v;
    switch (v) {
    case prLista:
        setLayout(lcLista);
        setMostrarMarcador(true);
        setMostrarMoldura(true);
        break;
    case prGrade:
        setLayout(lcGrade);
        setMostrarMarcador(false);
        setMostrarMoldura(true);
        break;
    case prResumo:
        setLayout(lcLista);
        setMostrarMarcador(false);
        setMostrarMoldura(false);
        break;
    // Leaves layout, marker and frame as the previous preset or the caller set them.
    case prLivre:
        break;
    }
}

// A value under Minimo is ignored, not clamped: a LarguraCard of 19 keeps the old width. Where the
// minimum is -1, that value is accepted too. Acao is a reload for properties that move or resize
// cards, and a repaint or highlight refresh for the others.
#define MESALTO_SETTER(Nome, Tipo, Campo, Minimo, Acao)                                                         \
    void TListaCardsC::set##Nome(Tipo v)                                                                        \
    {                                                                                                           \
        if (v < Minimo || v == Campo) return;                                                                   \
        Campo = v;                                                                                              \
        Acao;                                                                                                   \
    }
MESALTO_SETTER(Layout, TLayoutCardsC, FLayout, lcGrade, Recarregar())
MESALTO_SETTER(LarguraCard, int, FLarguraCard, 20, Recarregar())
MESALTO_SETTER(AlturaCard, int, FAlturaCard, 20, Recarregar())
MESALTO_SETTER(Espacamento, int, FEspacamento, 0, Recarregar())
MESALTO_SETTER(EspacoVertical, int, FEspacoVertical, -1, Recarregar())
MESALTO_SETTER(Margem, int, FMargem, -1, Recarregar())
MESALTO_SETTER(ColunasFixas, int, FColunasFixas, 0, Recarregar())
MESALTO_SETTER(RaioCanto, int, FRaioCantoCard, -1, update())
MESALTO_SETTER(EncaixarCards, bool, FEncaixarCards, false, Recarregar())
MESALTO_SETTER(IndicadorRolagem, bool, FIndicadorRolagem, false, update())
MESALTO_SETTER(ElevacaoCard, int, FElevacaoCard, 0, update())
MESALTO_SETTER(RealcarCorrente, bool, FRealcarCorrente, false, AtualizarRealce())
MESALTO_SETTER(HaloNoCorrente, bool, FHaloNoCorrente, false, AtualizarRealce())
MESALTO_SETTER(BarraNaBorda, bool, FBarraNaBorda, false, AtualizarRealce())
MESALTO_SETTER(ConteudoDentroDaBorda, bool, FConteudoDentroDaBorda, false, AtualizarRealce())
MESALTO_SETTER(MostrarMarcador, bool, FMostrarMarcador, false, update())
MESALTO_SETTER(MostrarBarraCor, bool, FMostrarBarraCor, false, update())
MESALTO_SETTER(BordaCard, bool, FBordaCard, false, AtualizarRealce())
MESALTO_SETTER(AlturaPeloConteudo, bool, FAlturaPeloConteudo, false, Recarregar())
MESALTO_SETTER(AlturaMaximaConteudo, int, FAlturaMaximaConteudo, 0, Recarregar())
MESALTO_SETTER(EspacoAcessorio, int, FEspacoAcessorio, 0, update())
#undef MESALTO_SETTER

void TListaCardsC::setCorBordaCard(TColor v)
{
    if (v == FCorBordaCard) return;
    FCorBordaCard = v;
    AtualizarRealce();
}

void TListaCardsC::setCorCardRealcado(TColor v)
{
    if (v == FCorCardRealcado) return;
    FCorCardRealcado = v;
    AtualizarRealce();
}

void TListaCardsC::setImagens(TCacheImagensC* v)
{
    if (v == FImagens.data()) return;
    // The old cache must be left before the pointer changes, or it would keep calling back into
    // this list after nothing here refers to it.
    if (FImagens) FImagens->Desassinar(this);
    FImagens = v;
    if (v) v->Assinar(this, [this](QObject*) { update(); });
    // The waiting keys were collected for the previous cache.
    FImagensPendentes.clear();
    update();
}

void TListaCardsC::setListaIcones(TListaIconesC* v)
{
    if (v == FListaIcones.data()) return;
    // The notice is built from this object and method, so an equal one can be made anew to
    // unsubscribe, as the destructor does.
    const TEventoAvisoC aviso = TEventoAvisoC::De(this, &TListaCardsC::AoAvisoIcones);
    if (FListaIcones) FListaIcones->Desassinar(aviso);
    FListaIcones = v;
    if (v) v->Assinar(aviso);
    update();
}

void TListaCardsC::setLinhasTexto(int v)
{
    // Clamped, unlike the generated setters: 0 or a negative number becomes one line.
    v = std::max(1, v);
    if (v == FLinhasTexto) return;
    FLinhasTexto = v;
    update();
}

void TListaCardsC::setMostrarImagem(bool v)
{
    if (v == FMostrarImagem) return;
    FMostrarImagem = v;
    FImagensPendentes.clear();
    update();
}

void TListaCardsC::setLadoImagem(int v)
{
    if (v < 0 || v == FLadoImagem) return;
    FLadoImagem = v;
    // Requests still waiting were gathered for the old side, so painting has to collect them
    // again.
    FImagensPendentes.clear();
    update();
}

void TListaCardsC::setPermitirTrocarImagem(bool v)
{
    if (v == FPermitirTrocarImagem) return;
    FPermitirTrocarImagem = v;
    // Drops the hover state along with the permission, so turning it off leaves no hover on the
    // image behind.
    FSobreImagem = false;
    update();
}

void TListaCardsC::Escalar(int m, int d)
{
    TListaDeCardsAncestralC::Escalar(m, d);
    // Only lengths are scaled; counts such as FColunasFixas and FLinhasTexto do not depend on the
    // display.
    for (int* v : {&FLarguraCard, &FAlturaCard, &FEspacamento, &FEspacoVertical, &FMargem, &FLadoImagem,
                   &FEspacoAcessorio, &FRaioCantoCard, &FAlturaMaximaConteudo})
        EscalarMedida(*v, m, d);
    FSombraCard.Escalar(m, d);
    FSombraRealce.Escalar(m, d);
    EscalarFonte(&FFonteTexto, m, d);
    EscalarFonte(&FFonteSubtexto, m, d);
    EscalarFonte(&FFonteDetalhe, m, d);
}

void TListaCardsC::resizeEvent(QResizeEvent* e)
{
    TListaDeCardsAncestralC::resizeEvent(e);
    // The width decides how many columns fit, so a new size needs the whole geometry again, not
    // just a repaint.
    Recarregar();
}

} // namespace mesalto::controles
