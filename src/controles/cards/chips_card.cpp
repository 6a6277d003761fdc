/*
 * Shows the chips of one card record in a row, wrapped rows or a column, and handles scrolling,
 * clicking, removing and adding. The work runs in two lazy stages: PrepararContexto resolves the
 * current record's chips into FResolvidos, then GarantirLayout turns them into rectangles in
 * FLayout, which painting and hit tests read. The chips come from an items dataset, a load event,
 * a text field or the card's own collection. Setters mark the stage they affect as stale and ask
 * for a repaint. Cached chips and scroll offsets are kept by record key, so one control can stand
 * for many records of a list in turn.
 */
#include "controles/cards/chips_card.h"

#include "controles/cards/card_contexto.h"
#include "controles/cards/lista_suspensa.h"
#include "controles/foundation/barra_rolagem.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/rolagem.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/visitante_dataset.h"
#include "plataforma/dados/campo.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

using mesalto::dados::ConjuntoDados;
using mesalto::dados::EstadoConjunto;

namespace {
// Inside TChipsCardC the member Escalar(m, d) hides the namespace function of the same name, so
// scaled measures go through this short name.
int Esc(int v) { return controles::Escalar(v); }
// AlvoDoPonto names what lies under the pointer by a text. These two hold no colon, so neither can
// equal a chip's target such as "chip:2:K7".
const QString AlvoExcedente = QStringLiteral("excedente");
const QString AlvoAdicionar = QStringLiteral("adicionar");

QFont Negrito(QFont f)
{
    f.setBold(true);
    return f;
}
} // namespace

// ---- items and collection -----------------------------------------------------------

void TItemChipC::Mudou()
{
    if (FColecao) FColecao->Mudou();
}

// Each setter made here returns early on an equal value, so writing the same data again causes no
// new resolution of the card.
#define MESALTO_CHIP_SETTER(Nome, Tipo, Campo)                                                               \
    void TItemChipC::set##Nome(Tipo v)                                                                       \
    {                                                                                                        \
        if (Campo == v) return;                                                                              \
        Campo = v;                                                                                           \
        Mudou();                                                                                             \
    }
MESALTO_CHIP_SETTER(Texto, const QString&, FTexto)
MESALTO_CHIP_SETTER(Chave, const QString&, FChave)
MESALTO_CHIP_SETTER(Valor, double, FValor)
MESALTO_CHIP_SETTER(Cor, TColor, FCor)
MESALTO_CHIP_SETTER(CorTema, const QString&, FCorTema)
MESALTO_CHIP_SETTER(Habilitado, bool, FHabilitado)
#undef MESALTO_CHIP_SETTER

void TItemChipC::Assign(const TItemChipC& o)
{
    // The fields are written directly and not through the setters, so the collection gets one
    // notice for the whole copy instead of one for each field.
    FTexto = o.FTexto;
    FChave = o.FChave;
    FValor = o.FValor;
    FCor = o.FCor;
    FCorTema = o.FCorTema;
    FHabilitado = o.FHabilitado;
    Objeto = o.Objeto;
    Mudou();
}

TChipDadoC TItemChipC::Dado() const
{
    TChipDadoC d;
    d.Texto = FTexto;
    d.Chave = FChave;
    d.Valor = FValor;
    d.Habilitado = FHabilitado;
    // Theme colour and fixed colour are folded into one value here; CorDoChip then has just d.Cor
    // to compare with clDefault.
    d.Cor = TextoParaCor(FCorTema, FCor);
    return d;
}

TItemChipC* TChipsC::Add()
{
    // Each item is held by its own pointer, so its address stays the same when the vector grows or
    // other items are deleted. Acrescentar and Excluir keep such an address while the collection
    // changes.
    FItens.push_back(std::make_unique<TItemChipC>(this));
    Mudou();
    return FItens.back().get();
}

TItemChipC* TChipsC::Acrescentar(const QString& texto, const QString& chave, TColor cor)
{
    // Add and the three setters could send four notices; the counter joins them into one. Inside
    // Carregar it goes from 1 to 2 and back to 1, so nothing is sent until the outer load ends.
    BeginUpdate();
    TItemChipC* i = Add();
    i->setTexto(texto);
    i->setChave(chave);
    i->setCor(cor);
    EndUpdate();
    return i;
}

void TChipsC::Carregar(const std::function<void(TChipsC&)>& preencher)
{
    BeginUpdate();
    // The counter must come down on both paths: left above 0 by an exception, it would silence
    // every later notice to the owner. Items added before the exception stay in the collection.
    try {
        FItens.clear();
        if (preencher) preencher(*this);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TChipsC::CarregarTextos(const QStringList& textos)
{
    Carregar([&](TChipsC& c) {
        for (const QString& t : textos) c.Acrescentar(t, QString(), clDefault);
    });
}

void TChipsC::Delete(int i)
{
    if (i < 0 || i >= Count()) return;
    FItens.erase(FItens.begin() + i);
    Mudou();
}

void TChipsC::Clear()
{
    FItens.clear();
    Mudou();
}

int TChipsC::IndexOf(const TItemChipC* item) const
{
    // Compares addresses and never reads through the pointer, so Excluir can ask about an item
    // that an event handler may have deleted meanwhile.
    for (int i = 0; i < Count(); ++i)
        if (FItens[size_t(i)].get() == item) return i;
    return -1;
}

void TChipsC::Assign(const TChipsC& o)
{
    // Carregar empties the target first, so assigning a collection to itself would lose the items
    // before they were copied.
    if (&o == this) return;
    Carregar([&](TChipsC& c) {
        for (int i = 0; i < o.Count(); ++i) c.Add()->Assign(*o.Items(i));
    });
}

void TChipsC::EndUpdate()
{
    // The notice goes out on the step from 1 to 0. A call without a matching BeginUpdate finds 0
    // and does nothing, so the counter never turns negative.
    if (FAtualizando > 0 && --FAtualizando == 0) Mudou();
}

void TChipsC::Mudou()
{
    if (FAtualizando == 0 && FDono) FDono->ColecaoMudou();
}

// ---- card ---------------------------------------------------------------------------

TChipsCardC::TChipsCardC(QWidget* parent) : TControleDeCardC(parent), FChips(std::make_unique<TChipsC>(this))
{
    resize(240, 26);
    setMouseTracking(true);
    // A key the cache reports through AoDespejar loses its scroll offset as well, so FOffsets
    // doesn't hold on to records the cache has let go.
    FCache.AoDespejar = [this](const QString& chave) { FOffsets.Remover(chave); };
    // The master link (TLinkMasterChipsC), the items link (TLinkItensChipsC)
    // and the marked-record link (TLinkMarcadoChipsC).
    FMaster.AoMudarAtivo = FMaster.AoMudarDados = [this] {
        ConjuntoDados* ds = FMaster.DataSet();
        // The pair says whether a dataset is there and which record it stands on. A notice that
        // leaves both as they were is dropped; going from record 3 to 4 changes the pair and
        // resolves the chips again.
        const QPair<bool, int> a(ds != nullptr, ds ? ds->RecNo() : -1);
        if (a == FAssinaturaMaster) return;
        FAssinaturaMaster = a;
        ResolucaoInvalida();
    };
    FItensLink.AoMudarAtivo = [this] { Recarregar(); };
    FItensLink.AoMudarDados = [this] {
        ConjuntoDados* ds = FItensLink.Conjunto();
        // During an edit or insert the notice is passed over, because ConstruirIndice walks the
        // dataset only in browse state.
        if (ds && ds->State() != EstadoConjunto::Navegacao && ds->State() != EstadoConjunto::Inativo) return;
        // Another chips card indexing the same items ends its read-only walk
        // with this notice: nothing changed, so no rebuild (else cards
        // sharing one items dataset rebuild each other on every paint).
        if (ds && DataSetEmVisita(ds)) return;
        // The card's own walk in ConstruirIndice moves the cursor; a notice from it must not clear
        // the cache that the walk is filling.
        if (!FIndexando) Recarregar();
    };
    // The marked record changes colours only, never a text or a width, so the chips and the layout
    // stay valid and a repaint is enough.
    FMarcadoLink.AoMudarAtivo = FMarcadoLink.AoMudarDados = FMarcadoLink.AoRolar = [this] { Repintar(); };
    FMarcadoLink.AoMudarRegistro = [this](int) { Repintar(); };
    RegistrarRoda(this, [this](int delta) { return RolarPelaRoda(delta); });
}

TChipsCardC::~TChipsCardC()
{
    FecharListaSuspensaDe(this);
    RemoverRoda(this);
    // The handlers capture this, so they are cleared before the link is detached; a notice sent by
    // DefinirConjunto(nullptr) then finds nothing to call on a card that is being destroyed.
    for (TLigacaoDadosC* l : {&FMaster, &FItensLink, &FMarcadoLink}) {
        l->AoMudarAtivo = nullptr;
        l->AoMudarDados = nullptr;
        l->AoRolar = nullptr;
        l->AoMudarRegistro = nullptr;
        l->DefinirConjunto(nullptr);
    }
}

quint64 TChipsCardC::Agora() const
{
    // Relogio, when set, replaces the timer. Its values must be milliseconds that don't go back,
    // since RolarPelaRoda subtracts two of them without sign and compares the result with 600.
    if (Relogio) return Relogio();
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    return quint64(t.elapsed()) + 1;  // never 0, which means "no tick"
}

void TChipsCardC::ResolucaoInvalida()
{
    InvalidarResolucao();
    InvalidarLayout();
    update();
}

void TChipsCardC::Repintar()
{
    // In a card list this control also stands for the other records, so the whole list is
    // repainted; update() alone would refresh just the control's own area.
    if (TListaDeCardsAncestralC* l = ListaDeCardsDe(this))
        l->update();
    else
        update();
}

void TChipsCardC::ColecaoMudou() { ResolucaoInvalida(); }

// ---- properties ---------------------------------------------------------------------

void TChipsCardC::setDataSource(ConjuntoDados* ds)
{
    if (ds == FMaster.Conjunto()) return;
    FMaster.DefinirConjunto(ds);
    ResolucaoInvalida();
}

void TChipsCardC::setDataSourceItens(ConjuntoDados* ds)
{
    if (ds == FItensLink.Conjunto()) return;
    FItensLink.DefinirConjunto(ds);
    Recarregar();
}

void TChipsCardC::setDataSourceMarcado(ConjuntoDados* ds)
{
    if (ds == FMarcadoLink.Conjunto()) return;
    FMarcadoLink.DefinirConjunto(ds);
    Repintar();
}

// The setters use four degrees of refresh. Recarregar drops index and cache, ResolucaoInvalida
// resolves the current record again, InvalidarLayout measures again, and Repintar only redraws.
// Trocar is the test in front: with an unchanged value nothing follows.
void TChipsCardC::setCampoVinculo(const QString& v)
{
    if (Trocar(FCampoVinculo, v)) Recarregar();
}
void TChipsCardC::setCampoTexto(const QString& v)
{
    if (Trocar(FCampoTexto, v)) ResolucaoInvalida();
}
void TChipsCardC::setCampoCor(const QString& v)
{
    if (Trocar(FCampoCor, v)) ResolucaoInvalida();
}
void TChipsCardC::setCampoChaves(const QString& v)
{
    if (Trocar(FCampoChaves, v)) ResolucaoInvalida();
}
void TChipsCardC::setCampoChave(const QString& v)
{
    if (Trocar(FCampoChave, v)) ResolucaoInvalida();
}
void TChipsCardC::setCampoMarcado(const QString& v)
{
    if (Trocar(FCampoMarcado, v)) Repintar();
}
void TChipsCardC::setSeparador(const QString& v)
{
    // An empty separator is refused and the previous one stays in force.
    if (!v.isEmpty() && Trocar(FSeparador, v)) ResolucaoInvalida();
}
void TChipsCardC::setQuebrar(bool v)
{
    // The comma keeps both calls under the if, so an unchanged value causes neither a new layout
    // nor a repaint.
    if (Trocar(FQuebrar, v)) InvalidarLayout(), update();
}
void TChipsCardC::setOrientacao(TOrientacaoChipsC v)
{
    if (Trocar(FOrientacao, v)) InvalidarLayout(), update();
}
void TChipsCardC::setAlinhamento(TAlinhamentoChipsC v)
{
    if (Trocar(FAlinhamento, v)) InvalidarLayout(), update();
}
void TChipsCardC::setFormato(TFormatoChipC v)
{
    if (Trocar(FFormato, v)) ResolucaoInvalida();
}
void TChipsCardC::setDecimais(int v)
{
    if (v >= 0 && v <= 8 && Trocar(FDecimais, v)) ResolucaoInvalida();
}
void TChipsCardC::setPrefixo(const QString& v)
{
    if (Trocar(FPrefixo, v)) InvalidarLayout(), update();
}
void TChipsCardC::setSufixo(const QString& v)
{
    if (Trocar(FSufixo, v)) InvalidarLayout(), update();
}
void TChipsCardC::setTextoVazio(const QString& v)
{
    if (Trocar(FTextoVazio, v)) InvalidarLayout(), update();
}
void TChipsCardC::setTextoAdicionar(const QString& v)
{
    if (Trocar(FTextoAdicionar, v)) InvalidarLayout(), update();
}
void TChipsCardC::setCorChip(TColor c)
{
    if (Trocar(FCorChip, c)) Repintar();
}
void TChipsCardC::setRaioCanto(int v)
{
    if (v >= -1 && Trocar(FRaioCanto, v)) Repintar();
}
void TChipsCardC::setEspacamento(int v)
{
    if (v >= 0 && v <= 40 && Trocar(FEspacamento, v)) InvalidarLayout(), update();
}
void TChipsCardC::setMostrarPonto(bool v)
{
    if (Trocar(FMostrarPonto, v)) InvalidarLayout(), update();
}
void TChipsCardC::setMostrarRemover(bool v)
{
    if (Trocar(FMostrarRemover, v)) InvalidarLayout(), update();
}
void TChipsCardC::setMostrarAdicionar(TMostrarAdicionarC v)
{
    if (Trocar(FMostrarAdicionar, v)) InvalidarLayout(), update();
}
void TChipsCardC::setAdicionarFixo(bool v)
{
    if (Trocar(FAdicionarFixo, v)) InvalidarLayout(), update();
}
void TChipsCardC::setMostrarTrilho(bool v)
{
    if (Trocar(FMostrarTrilho, v)) InvalidarLayout(), update();
}
void TChipsCardC::setExcedente(TExcedenteChipsC v)
{
    if (!Trocar(FExcedente, v)) return;
    // Offsets gathered under the old mode are dropped for every record, so a later return to
    // ecRolar starts at the first chip.
    FOffsets.Limpar();
    InvalidarLayout();
    update();
}
void TChipsCardC::setEstiloChip(TEstiloChipsC v)
{
    if (Trocar(FEstiloChip, v)) Repintar();
}
void TChipsCardC::setAlturaChip(int v)
{
    // 0 is a valid value and means automatic: AlturaDoChip then takes the height from the font.
    if (v >= 0 && Trocar(FAlturaChip, v)) InvalidarLayout(), update();
}
void TChipsCardC::setLarguraMinimaChip(int v)
{
    if (v >= 0 && Trocar(FLarguraMinimaChip, v)) InvalidarLayout(), update();
}
void TChipsCardC::setCorIndexada(int i, TColor c)
{
    // The slots as PintarCard reads them: 0 and 1 are fill and border of an outlined chip, 2 the
    // text of a marked chip, 3 to 5 the text, fill and border of the overflow pill. clDefault in a
    // slot leaves the colour to be derived.
    if (i >= 0 && i < 6 && Trocar(FCores[i], c)) Repintar();
}

// ---- resolution ---------------------------------------------------------------------

void TChipsCardC::Recarregar()
{
    // In items mode the cache is itself the index that ConstruirIndice fills, so it is emptied
    // together with the flag that has it built again at the next Resolver.
    FIndiceValido = false;
    FCache.Limpar();
    ResolucaoInvalida();
}

void TChipsCardC::Invalidar()
{
    FCache.Limpar();
    InvalidarResolucao();
    InvalidarLayout();
    Repintar();
}

void TChipsCardC::Invalidar(const QString& chave)
{
    FCache.Remover(chave);
    if (chave == ChaveCard()) {
        InvalidarResolucao();
        InvalidarLayout();
    }
    Repintar();
}

QString TChipsCardC::ChaveDoRegistro(int indice, const QString& chaveContexto) const
{
    QString chave = chaveContexto;
    // The key field replaces the context's key even when it is empty; the position then steps in,
    // so record 4 without a key becomes "#4". With no key and a negative index the key stays
    // empty. The "#" marks a key made here, which event handlers receive as an empty text.
    if (DataSource() && !FCampoChave.isEmpty()) chave = TextoDoCampo(FMaster.DataSet(), FCampoChave, false);
    if (chave.isEmpty() && indice >= 0) chave = QStringLiteral("#%1").arg(indice);
    return chave;
}

bool TChipsCardC::PrepararContexto()
{
    // While RodaNoCard works on a record of its choice, the context must not be asked, or the card
    // would switch back to its live record halfway through.
    if (FContextoForcado) return false;
    const TContextoCardC c = ObterContextoDoCard(this);
    const QString chave = ChaveDoRegistro(c.Indice, c.Chave);
    if (!MudouResolucao(c.Indice, chave)) return false;
    // A resolution that failed must not count as done: it is invalidated, so the next call tries
    // again instead of showing a half-filled list.
    try {
        Resolver(c.Indice, chave, false);
    } catch (...) {
        InvalidarResolucao();
        throw;
    }
    return true;
}

// Picks the source in a fixed order: items dataset, then OnCarregarChips, then the text field,
// then the collection. The layout is dropped first because its rectangles belong to the previous
// record's chips.
void TChipsCardC::Resolver(int indice, const QString& chave, bool forcado)
{
    InvalidarLayout();
    FResolvidos.clear();
    if (ModoItens()) {
        if (!FIndiceValido) ConstruirIndice();
        if (const TChipsDadosC* c = FCache.Achar(chave)) FResolvidos = *c;
    } else if (!OnCarregarChips) {
        if (ModoTexto()) {
            // The text comes from the record on which the master dataset stands. A forced call
            // names another record without moving the dataset, so in this mode the list stays
            // empty.
            if (!forcado) {
                ConjuntoDados* ds = FMaster.DataSet();
                FResolvidos = ChipsDoTexto(TextoDoCampo(ds, FCampoTexto, false), TextoDoCampo(ds, FCampoCor, false),
                                           TextoDoCampo(ds, FCampoChaves, false), FSeparador);
            }
        } else {
            for (int i = 0; i < FChips->Count(); ++i) FResolvidos.push_back(FChips->Items(i)->Dado());
        }
    } else if (const TChipsDadosC* c = FCache.Achar(chave)) {
        FResolvidos = *c;
    } else {
        FResolvidos = CarregarPeloEvento(indice, chave);
    }
    // FResolvidos is a copy, so the handler may change key, text and colour without touching the
    // cache or the collection. It runs again at each resolution and always starts from the
    // source's own values.
    if (OnPrepararChip) {
        for (int i = 0; i < FResolvidos.size(); ++i) {
            TChipDadoC& d = FResolvidos[i];
            OnPrepararChip(this, i, d.Chave, d.Texto, d.Cor);
        }
    }
}

void TChipsCardC::ConstruirIndice()
{
    ConjuntoDados* ds = FItensLink.DataSet();
    // Without a dataset or a link field the empty index is the complete answer; marking it valid
    // saves another attempt at every record.
    if (!ds || FCampoVinculo.isEmpty()) {
        FIndiceValido = true;
        FCache.Limpar();
        return;
    }
    // Walking would disturb a record being edited, so the chips cached so far stay in use. The
    // flag is set all the same, to stop each resolution from trying again; the notice that arrives
    // in browse state calls Recarregar, which clears it.
    if (ds->State() != EstadoConjunto::Navegacao) {
        FIndiceValido = true;
        return;
    }
    FIndiceValido = true;
    FCache.Limpar();
    mesalto::dados::Campo* vinculo = ds->FindField(FCampoVinculo);
    mesalto::dados::Campo* texto = ds->FindField(FCampoTexto);
    if (!vinculo || !texto) return;
    mesalto::dados::Campo* cor = FCampoCor.isEmpty() ? nullptr : ds->FindField(FCampoCor);
    mesalto::dados::Campo* chaves = FCampoChaves.isEmpty() ? nullptr : ds->FindField(FCampoChaves);
    // A numeric field supplies its number directly; for the other types the number is read out of
    // the chip's text.
    const bool numerico = mesalto::dados::tipoNumerico(texto->DataType());
    ++FIndexacoes;
    FIndexando = true;
    try {
        // The visit object lives inside the try block, so it ends before FIndexando is reset, also
        // when an exception leaves the block. Notices sent as the walk closes are thus still
        // ignored by this card.
        VisitaDeDados visita = VisitarDadosSemTranca(ds, true, true);
        for (ds->First(); !ds->Eof(); ds->Next()) {
            TChipDadoC d;
            d.Texto = texto->AsString();
            d.Valor = numerico ? texto->AsFloat() : NumeroDoTextoDoChip(d.Texto);
            d.Habilitado = true;
            d.Cor = cor ? TextoParaCor(cor->AsString(), clDefault) : clDefault;
            d.Chave = chaves ? chaves->AsString() : QString();
            // Without a key of its own the chip goes by its text, so events and targets still have
            // something to tell it by.
            if (d.Chave.isEmpty()) d.Chave = d.Texto;
            // One pass serves all records: rows 7/A, 9/B and 7/C put A and C under "7" and B under
            // "9". The link field's text must therefore equal the key that ChaveDoRegistro gives.
            FCache.Acrescentar(vinculo->AsString(), d);
        }
    } catch (...) {
        FIndexando = false;
        throw;
    }
    FIndexando = false;
}

TChipsDadosC TChipsCardC::CarregarPeloEvento(int indice, const QString& chave)
{
    // A handler that reads the card, for example through Quantidade, can lead back here. It then
    // gets no chips, instead of the event being called inside itself.
    if (FCarregando) return {};
    FCarregando = true;
    TChipsDadosC r;
    try {
        TChipsC temporaria;
        // A key made from the position is hidden from the handler, which has the index to go by in
        // that case. The collection is temporary and has no owner, so filling it sends no notice
        // to the card.
        OnCarregarChips(this, indice, chave.startsWith(QLatin1Char('#')) ? QString() : chave, temporaria);
        for (int i = 0; i < temporaria.Count(); ++i) r.push_back(temporaria.Items(i)->Dado());
    } catch (...) {
        FCarregando = false;
        throw;
    }
    FCarregando = false;
    // Stored under the internal key, "#4" included, and also when the list is empty. An exception
    // skips this step, so the event is called again next time.
    FCache.Guardar(chave, r);
    return r;
}

int TChipsCardC::Quantidade()
{
    PrepararContexto();
    return int(FResolvidos.size());
}

TChipDadoC TChipsCardC::ChipDe(int indice)
{
    PrepararContexto();
    return indice >= 0 && indice < FResolvidos.size() ? FResolvidos[indice] : TChipDadoC{};
}

QString TChipsCardC::TextoFormatado(const TChipDadoC& d) const
{
    return FormatarChip(d, FFormato, FDecimais, FPrefixo, FSufixo);
}

bool TChipsCardC::Marcado(const TChipDadoC& d) const
{
    if (FCampoMarcado.isEmpty()) return false;
    ConjuntoDados* ds = FMarcadoLink.DataSet();
    if (!ds || !TemRegistroAtual(ds, false)) return false;
    const QString m = TextoDoCampo(ds, FCampoMarcado, false).trimmed();
    // An empty mark is ruled out before the comparisons, or it would match every chip with an
    // empty text. After that " Blue " marks a chip whose text or key is "blue".
    if (m.isEmpty()) return false;
    if (QString::compare(m, d.Texto.trimmed(), Qt::CaseInsensitive) == 0) return true;
    return !d.Chave.isEmpty() && QString::compare(m, d.Chave.trimmed(), Qt::CaseInsensitive) == 0;
}

TColor TChipsCardC::CorDoChip(const TChipDadoC& d) const
{
    if (!isEnabled()) return Paleta.TextoDesabilitado;
    // clDefault means "not set" at both levels: the chip's own colour wins, then the card's, then
    // the accent.
    if (d.Cor != clDefault) return d.Cor;
    return FCorChip != clDefault ? FCorChip : Paleta.Acento;
}

// ---- measures and layout ------------------------------------------------------------

int TChipsCardC::AlturaDoChip() const
{
    if (FAlturaChip > 0) return FAlturaChip;
    const int texto = QFontMetrics(font()).height() + Esc(8);
    if (FOrientacao == coVertical) return std::max(Esc(20), texto);
    // In a row the control's height limits the chip, but not below 20. At scale 1 with a font 15
    // high, 15 + 8 = 23: a control 22 high gives 22, one 12 high gives 20. A column ignores the
    // height, as its chips run along it.
    return std::max(Esc(20), std::min(height(), texto));
}

int TChipsCardC::LarguraDoChip(const TChipDadoC& d) const
{
    // With a text 40 wide at scale 1, dot and remove mark included: 10 + 40 + 10 + 13 + 15 = 88.
    // LarguraDoTextoNoChip and PintarCard take off the same margins, so a change here must be made
    // there too.
    int w = Esc(10) + LarguraDoTexto(font(), TextoFormatado(d)) + Esc(10);
    if (FMostrarPonto) w += Esc(7) + Esc(6);
    if (FMostrarRemover) w += Esc(7) + Esc(8);
    return std::max(w, FLarguraMinimaChip);
}

int TChipsCardC::LarguraDoExcedente(int n) const
{
    if (FOrientacao == coVertical) return AlturaDoChip();
    // Measured in bold because PintarCard draws it in bold. The width depends on the count: "+10"
    // needs more room than "+9".
    return std::max(FLarguraMinimaChip, Esc(10) + LarguraDoTexto(Negrito(font()), QStringLiteral("+%1").arg(n)) + Esc(10));
}

int TChipsCardC::LarguraDoAdicionar() const
{
    // Once there are chips, the button shrinks to the plus sign between its margins, 28 at scale
    // 1. PintarCard draws the text under the same condition, so both tests must agree.
    if (!FResolvidos.isEmpty() || FTextoAdicionar.isEmpty()) return Esc(10) + Esc(8) + Esc(10);
    return Esc(10) + Esc(8) + Esc(6) + LarguraDoTexto(font(), FTextoAdicionar) + Esc(10);
}

int TChipsCardC::ExtensaoDoVazio() const
{
    // The room the empty text takes along the axis of the chips: a line's height in a column, the
    // text's width in a row, plus the gap before what follows. With chips present it is 0.
    if (!FResolvidos.isEmpty() || FTextoVazio.isEmpty()) return 0;
    const QFontMetrics fm(font());
    return (FOrientacao == coVertical ? fm.height() : LarguraDoTexto(font(), FTextoVazio)) + FEspacamento;
}

bool TChipsCardC::MostraAdicionar() const
{
    return FMostrarAdicionar == maSempre || (FMostrarAdicionar == maQuandoVazio && FResolvidos.isEmpty());
}

QRect TChipsCardC::Faixa() const
{
    QRect r = rect();
    if (TAreaRolavelC* area = AreaRolavelDe(this)) {
        const int barra = area->LarguraReservadaBarra();
        if (barra > 0) {
            // Only the part of the card that reaches under the area's scroll bar is cut. With an
            // area 300 wide, a bar of 12 and a gap of 6 the limit is 282; a card ending at 290
            // loses 8 on the right.
            const int canto = mapTo(area, QPoint(width(), 0)).x();
            const int excesso = canto - (area->width() - (barra + FEspacamento));
            if (excesso > 0) r.setRight(r.right() - excesso);
        }
    }
    if (MostraAdicionar() && FAdicionarFixo) {
        if (FOrientacao == coVertical)
            r.setBottom(r.bottom() - (AlturaDoChip() + FEspacamento));
        else
            r.setRight(r.right() - (LarguraDoAdicionar() + FEspacamento));
    }
    // Wrapping rows never scroll: no room kept for the rail.
    if (FMostrarTrilho && FExcedente == ecRolar && !(FQuebrar && FOrientacao == coHorizontal)) {
        // The strip is twice Esc(3): a gap and the rail itself. PintarCard places the rail just
        // outside this band by the same measure.
        if (FOrientacao == coVertical)
            r.setRight(r.right() - 2 * Esc(3));
        else
            r.setBottom(r.bottom() - 2 * Esc(3));
    }
    return r;
}

QRect TChipsCardC::RetanguloFaixa()
{
    PrepararContexto();
    return Faixa();
}

TEntradaLayoutChipsC TChipsCardC::EntradaDoLayout(const QRect& AFaixa, int AAlturaChip) const
{
    TEntradaLayoutChipsC e;
    e.Faixa = AFaixa;
    e.Orientacao = FOrientacao;
    e.Alinhamento = FAlinhamento;
    e.Excedente = FExcedente;
    e.Quebrar = FQuebrar;
    e.Altura = AAlturaChip;
    e.Espacamento = FEspacamento;
    for (const TChipDadoC& d : FResolvidos) e.Larguras.push_back(LarguraDoChip(d));
    // Wrapping rows: a chip wider than the band takes the band's width and
    // its text as many lines as it needs, never cut.
    if (FQuebrar && FOrientacao == coHorizontal && AFaixa.width() > 0) {
        // Alturas is handed over only when at least one chip is too wide; otherwise it stays empty
        // and Altura holds for all. When used, it has one entry per chip, in the order of
        // Larguras.
        bool algum = false;
        QVector<int> alturas;
        for (int i = 0; i < e.Larguras.size(); ++i) {
            int hc = AAlturaChip;
            if (e.Larguras[i] > AFaixa.width()) {
                e.Larguras[i] = AFaixa.width();
                const int texto = LarguraDoTextoNoChip(AFaixa.width());
                // The height of 100000 sets no practical limit, so only the width breaks the text.
                // In a band of 100 at scale 1, without dot or remove mark, the text gets 80; two
                // lines of 15 make a chip 30 + 8 = 38 high.
                const QRect b = QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(texto, 1), 100000),
                                                                  Qt::TextWordWrap, TextoFormatado(FResolvidos[i]));
                hc = std::max(AAlturaChip, b.height() + Esc(8));
                algum = true;
            }
            alturas.push_back(hc);
        }
        if (algum) e.Alturas = alturas;
    }
    // How many chips are hidden is known only while the layout is computed, so it gets a function
    // and not a number.
    e.LarguraExcedente = [this](int n) { return LarguraDoExcedente(n); };
    e.LarguraMinima = FLarguraMinimaChip;
    e.MostraAdicionar = MostraAdicionar();
    e.AdicionarFixo = FAdicionarFixo;
    e.LarguraAdicionar = LarguraDoAdicionar();
    e.ExtensaoVazio = ExtensaoDoVazio();
    e.MostrarRemover = FMostrarRemover;
    e.S8 = Esc(8);
    e.S10 = Esc(10);
    e.OffsetGuardado = FOffsets.Ler(ChaveCard());
    return e;
}

int TChipsCardC::LarguraDoTextoNoChip(int ALarguraChip) const
{
    int w = ALarguraChip - Esc(10) - Esc(10);
    if (FMostrarPonto) w -= Esc(7) + Esc(6);
    if (FMostrarRemover) w -= Esc(7) + Esc(8);
    return w;
}

void TChipsCardC::GarantirLayout()
{
    // Must come before the test of FLayoutValido: a change of record makes Resolver drop the
    // layout, and testing first would keep the rectangles of the previous record. The scale factor
    // is compared too, as the rectangles hold scaled measures.
    PrepararContexto();
    if (FLayoutValido && FFatorLayout == FatorCorrente()) return;
    if (!parentWidget()) return;
    const TEntradaLayoutChipsC e = EntradaDoLayout(Faixa(), AlturaDoChip());
    FLayout = CalcularLayoutChips(e);
    // The layout may settle on another offset than the stored one, for instance when fewer chips
    // leave less to scroll. It is written back so that Offset() and the next drag start from what
    // is on screen.
    if (FExcedente == ecRolar && !(FQuebrar && FOrientacao == coHorizontal) && FLayout.Offset != e.OffsetGuardado)
        FOffsets.Gravar(ChaveCard(), FLayout.Offset);
    FLayoutValido = true;
    FFatorLayout = FatorCorrente();
}

int TChipsCardC::Visiveis()
{
    GarantirLayout();
    return FLayout.Visiveis;
}

int TChipsCardC::Escondidos()
{
    GarantirLayout();
    return FLayout.Escondidos;
}

QRect TChipsCardC::RetanguloExcedente()
{
    GarantirLayout();
    return FLayout.Excedente;
}

QRect TChipsCardC::RetanguloChip(int indice)
{
    GarantirLayout();
    // The limit is the layout's own list and not FResolvidos: without a parent GarantirLayout
    // computes nothing, and the list can then be shorter.
    return indice >= 0 && indice < FLayout.Chips.size() ? FLayout.Chips[indice] : QRect();
}

QRect TChipsCardC::RetanguloRemover(int indice)
{
    GarantirLayout();
    return indice >= 0 && indice < FLayout.Remover.size() ? FLayout.Remover[indice] : QRect();
}

QRect TChipsCardC::RetanguloAdicionar()
{
    GarantirLayout();
    return FLayout.Adicionar;
}

bool TChipsCardC::TextoExcedenteCabe()
{
    GarantirLayout();
    if (FLayout.Excedente.isEmpty()) return true;
    const int w = LarguraDoTexto(Negrito(font()), QStringLiteral("+%1").arg(FLayout.Escondidos));
    return w <= FLayout.Excedente.width() - 2 * Esc(10);
}

int TChipsCardC::Alcance()
{
    GarantirLayout();
    return FLayout.Alcance;
}

int TChipsCardC::Offset()
{
    PrepararContexto();
    return FOffsets.Ler(ChaveCard());
}

void TChipsCardC::setOffset(int v)
{
    GarantirLayout();
    // Reach is 0 when everything fits, so any offset becomes 0. An unchanged result returns below
    // without a new layout or repaint.
    v = std::clamp(v, 0, FLayout.Alcance);
    if (v == FOffsets.Ler(ChaveCard())) return;
    FOffsets.Gravar(ChaveCard(), v);
    InvalidarLayout();
    update();
}

bool TChipsCardC::RolarPor(int delta)
{
    const int antes = Offset();
    setOffset(antes + delta);
    // Answers whether the chips really moved. With a reach of 50 and an offset of 40, a step of 30
    // stops at 50 and gives true; the same step again gives false, which lets RolarPelaRoda pass
    // the wheel on.
    return Offset() != antes;
}

bool TChipsCardC::Rolar(int passos) { return RolarPor(passos * (AlturaDoChip() + FEspacamento)); }

int TChipsCardC::AlturaIdeal()
{
    GarantirLayout();
    int h = AlturaDoChip();
    int r;
    if (FOrientacao == coVertical) {
        r = std::max(h, FLayout.Total);
        // Faixa cut the fixed button and its gap off the band, so Total doesn't include them and
        // they are added back.
        if (FAdicionarFixo && MostraAdicionar()) r += h + FEspacamento;
    } else if (FQuebrar) {
        // Every row the chips need at this width, whatever height the
        // control has now (which would stop the rows short).
        if (FAlturaChip <= 0) h = std::max(Esc(20), QFontMetrics(font()).height() + Esc(8));
        QRect faixa = Faixa();
        faixa.setHeight(100000);
        r = std::max(h, CalcularLayoutChips(EntradaDoLayout(faixa, h)).AlturaQuebrada);
    } else {
        r = h;
    }
    if (FMostrarTrilho && FLayout.Alcance > 0) r += 2 * Esc(3);
    return r;
}

int TChipsCardC::LarguraIdeal()
{
    GarantirLayout();
    if (FOrientacao == coVertical) return std::max(LarguraDoAdicionar(), 40);
    int r = FLayout.Total;
    if (FAdicionarFixo && MostraAdicionar()) r += FEspacamento + LarguraDoAdicionar();
    if (FMostrarTrilho) r += Paleta.RecuoBarra();
    return r;
}

void TChipsCardC::Escalar(int m, int d)
{
    TControleDeCardC::Escalar(m, d);
    EscalarMedida(FEspacamento, m, d);
    EscalarMedida(FRaioCanto, m, d);
    EscalarMedida(FAlturaChip, m, d);
    EscalarMedida(FLarguraMinimaChip, m, d);
    // The stored offsets are pixels as well; unscaled, each record would show other chips after
    // the scale changed.
    FOffsets.Escalar(m, d);
    InvalidarLayout();
}

// ---- painting -----------------------------------------------------------------------

void TChipsCardC::Pintar(QPainter& p)
{
    // A screen's OnCarregarChips that throws reaches Quantidade and ChipDe
    // callers; a paint cannot carry it, so that record paints without chips.
    try {
        TControleDeCardC::Pintar(p);
    } catch (const std::exception&) {
        InvalidarResolucao();
    }
}

void TChipsCardC::PintarCard(QPainter& p)
{
    GarantirLayout();
    const QRect r = Faixa();
    // A list that is painting uses this control for its other records too. The hover fields
    // describe the live control alone, so they are left out of such a copy.
    const bool copia = ListaEmPintura != nullptr;
    const TColor fundo = CorDeFundo();
    const bool vertical = FOrientacao == coVertical;
    auto raioDe = [&](const QRect& c) { return FRaioCanto >= 0 ? FRaioCanto : c.height() / 2; };
    p.setFont(font());

    if (!FResolvidos.isEmpty() || FTextoVazio.isEmpty()) {
        for (int i = 0; i < FResolvidos.size(); ++i) {
            const QRect c = FLayout.Chips.value(i);
            if (c.isEmpty()) continue;
            // Chips wholly outside the band are skipped; one that crosses its edge is drawn and
            // cut by the clip below.
            if (vertical ? (c.bottom() < r.top() || c.top() > r.bottom())
                         : (c.right() < r.left() || c.left() > r.right()))
                continue;
            const TChipDadoC& d = FResolvidos[i];
            TColor cor = d.Habilitado ? CorDoChip(d) : Paleta.TextoDesabilitado;
            TColor texto = cor, preenche, borda;
            const bool sob = i == FSobIndice && !copia;
            // The mark comes before the chosen style: a marked chip is filled with its colour and
            // doesn't change under the pointer. A disabled chip, or any chip of a disabled card,
            // doesn't show the mark.
            if (d.Habilitado && isEnabled() && Marcado(d)) {
                preenche = borda = cor;
                texto = FCores[2] != clDefault ? FCores[2] : Paleta.SobreAcento;
            } else if (FEstiloChip == esChipContorno) {
                preenche = FCores[0] != clDefault ? FCores[0] : fundo;
                borda = FCores[1] != clDefault ? FCores[1] : MisturarCores(preenche, cor, 0.45);
                if (sob) preenche = MisturarCores(preenche, cor, 0.08);
            } else {
                preenche = MisturarCores(fundo, cor, sob ? 0.18 : 0.10);
                borda = MisturarCores(fundo, cor, 0.35);
            }
            p.save();
            p.setClipRect(r, Qt::IntersectClip);
            DesenharRetanguloArredondado(p, c, raioDe(c), preenche, borda, 1);
            QRect t = c.adjusted(Esc(10), 0, -Esc(10), 0);
            const int natural = LarguraDoChip(d);
            if (FLarguraMinimaChip > 0 && c.width() > natural) {
                const int dif = c.width() - natural;
                t.adjust(dif / 2, 0, -(dif - dif / 2), 0);
            }
            const int cy = c.top() + c.height() / 2;
            if (FMostrarPonto) {
                PreencherCirculo(p, t.left(), cy - Esc(7) / 2, Esc(7), cor);
                t.setLeft(t.left() + Esc(7) + Esc(6));
            }
            if (FMostrarRemover) t.setRight(t.right() - (Esc(8) + Esc(7)));
            p.setPen(ParaQColor(texto));
            p.setBrush(Qt::NoBrush);
            // Only a chip that EntradaDoLayout made taller for wrapped text exceeds the common
            // height, so this test selects the drawing in several lines.
            if (c.height() > AlturaDoChip())
                p.drawText(t, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, TextoFormatado(d));
            else
                DesenharTexto(p, TextoFormatado(d), t, DT_LEFT | DT_VCENTER);
            if (FMostrarRemover) {
                const QRect x = FLayout.Remover.value(i);
                const double forca = sob && FSobRemover ? 1.0 : 0.55;
                const TColor cx = MisturarCores(preenche, texto, forca);
                const int s8 = Esc(8), meio = x.top() + x.height() / 2;
                DesenharPolilinha(p, {QPoint(x.left(), meio - s8 / 2), QPoint(x.left() + s8, meio + s8 / 2)}, cx, 1.4);
                DesenharPolilinha(p, {QPoint(x.left() + s8, meio - s8 / 2), QPoint(x.left(), meio + s8 / 2)}, cx, 1.4);
            }
            p.restore();
        }
    } else {
        QFont f = font();
        if (ItalicoNoVazio) f.setItalic(true);
        p.setFont(f);
        p.setPen(ParaQColor(CorTextoVazio != clDefault ? CorTextoVazio : Paleta.TextoDesabilitado));
        QRect v = r;
        quint32 flags = DT_LEFT | DT_VCENTER;
        if (vertical) {
            // The text keeps to the extent that ExtensaoDoVazio reported to the layout. The −1 is
            // needed because a QRect's bottom and right are the last pixel inside it.
            v.setBottom(std::min(r.bottom(), r.top() + ExtensaoDoVazio() - 1));
            TAlinhamentoChipsC al = FAlinhamento == apPadrao ? apInicio : FAlinhamento;
            flags = (al == apCentro ? DT_CENTER : al == apFim ? DT_RIGHT : DT_LEFT) | DT_VCENTER;
        } else {
            v.setRight(std::min(r.right(), r.left() + ExtensaoDoVazio() - 1));
        }
        DesenharTexto(p, FTextoVazio, v, flags);
        p.setFont(font());
    }

    if (!FLayout.Excedente.isEmpty()) {
        const QRect e = FLayout.Excedente;
        // This colour draws the count and is also the base from which fill and border are mixed
        // when slots 4 and 5 are unset.
        TColor b = !isEnabled() ? Paleta.TextoDesabilitado : FCores[3] != clDefault ? FCores[3]
                                                           : FCorChip != clDefault  ? FCorChip
                                                                                    : Paleta.Acento;
        TColor preenche = FCores[4] != clDefault ? FCores[4] : MisturarCores(fundo, b, 0.16);
        TColor borda = FCores[5] != clDefault ? FCores[5] : MisturarCores(fundo, b, 0.45);
        if (FSobExcedente && !copia) {
            preenche = FCores[4] != clDefault ? MisturarCores(FCores[4], b, 0.12) : MisturarCores(fundo, b, 0.28);
            borda = b;
        }
        DesenharRetanguloArredondado(p, e, raioDe(e), preenche, borda, 1);
        p.setFont(Negrito(font()));
        p.setPen(ParaQColor(b));
        DesenharTexto(p, QStringLiteral("+%1").arg(FLayout.Escondidos), e.adjusted(Esc(10), 0, -Esc(10), 0),
                      DT_CENTER | DT_VCENTER);
        p.setFont(font());
    }

    if (!FLayout.Adicionar.isEmpty()) {
        const QRect dr = FLayout.Adicionar;
        TColor k = Paleta.TextoMuted, borda = Paleta.Borda;
        if (FSobAdicionar && !copia) {
            k = FCorChip != clDefault ? FCorChip : Paleta.Acento;
            borda = MisturarCores(fundo, k, 0.45);
        }
        DesenharBordaArredondada(p, dr, raioDe(dr), borda, 1, true);
        const int l = dr.left() + Esc(10), y = dr.top() + dr.height() / 2, s8 = Esc(8);
        DesenharPolilinha(p, {QPoint(l, y), QPoint(l + s8, y)}, k, 1.4);
        DesenharPolilinha(p, {QPoint(l + s8 / 2, y - s8 / 2), QPoint(l + s8 / 2, y + s8 / 2)}, k, 1.4);
        // The text starts after margin, plus sign and gap, 10 + 8 + 6 = 24 from the left at scale
        // 1, the sum LarguraDoAdicionar reserved.
        if (FResolvidos.isEmpty() && !FTextoAdicionar.isEmpty()) {
            p.setPen(ParaQColor(k));
            DesenharTexto(p, FTextoAdicionar,
                          QRect(QPoint(dr.left() + Esc(10) + s8 + Esc(6), dr.top()), QPoint(dr.right() - Esc(10), dr.bottom())),
                          DT_LEFT | DT_VCENTER);
        }
    }

    // Fades at the scrolled edges.
    const int o = FLayout.Offset, a = FLayout.Alcance;
    // o is what is hidden before the band and a − o what is hidden after it. With a reach of 100,
    // offset 30 fades both edges and offset 100 only the first. Each fade tells the user that
    // there are more chips on that side.
    if (o > 0 || a - o > 0) {
        const QColor solido = ParaQColor(fundo);
        if (!vertical) {
            if (o > 0) {
                p.fillRect(QRect(r.left(), r.top(), Esc(2), r.height()), solido);
                DesenharEsmaecimentoHorizontal(p, QRect(r.left() + Esc(2), r.top(), Esc(22), r.height()), fundo, 255, 0);
            }
            if (a - o > 0) {
                DesenharEsmaecimentoHorizontal(p, QRect(r.right() + 1 - Esc(24), r.top(), Esc(22), r.height()), fundo, 0,
                                               255);
                p.fillRect(QRect(r.right() + 1 - Esc(2), r.top(), Esc(2), r.height()), solido);
            }
        } else {
            if (o > 0) {
                p.fillRect(QRect(r.left(), r.top(), r.width(), Esc(2)), solido);
                DesenharEsmaecimentoVertical(p, QRect(r.left(), r.top() + Esc(2), r.width(), Esc(24) / 2 - Esc(2)), fundo,
                                             255, 0);
            }
            if (a - o > 0) {
                DesenharEsmaecimentoVertical(p, QRect(r.left(), r.bottom() + 1 - Esc(24) / 2, r.width(), Esc(24) / 2 - Esc(2)),
                                             fundo, 0, 255);
                p.fillRect(QRect(r.left(), r.bottom() + 1 - Esc(2), r.width(), Esc(2)), solido);
            }
        }
    }

    // The rail in the strip cut off the band.
    if (FMostrarTrilho && a > 0) {
        const QRect trilho = vertical ? QRect(r.right() + 1 + Esc(3), r.top(), Esc(3), r.height())
                                      : QRect(r.left(), r.bottom() + 1 + Esc(3), r.width(), Esc(3));
        const int raio = Esc(3) / 2;
        DesenharRetanguloArredondado(p, trilho, raio, MisturarCores(fundo, Paleta.Borda, 0.45), clNone, 0);
        const int comprimento = vertical ? trilho.height() : trilho.width();
        const int l = TamanhoPolegar(comprimento, a);
        // The thumb's free path is spread over the reach: a rail of 100 with a thumb of 40 leaves
        // 60, so offset 50 of 200 gives 15, and the full offset puts the thumb exactly at the end.
        // The test above keeps a from being 0.
        const int inicio = MulDiv(o, comprimento - l, a);
        const QRect polegar = vertical ? QRect(trilho.left(), trilho.top() + inicio, trilho.width(), l)
                                       : QRect(trilho.left() + inicio, trilho.top(), l, trilho.height());
        DesenharRetanguloArredondado(p, polegar, raio, Paleta.Borda, clNone, 0);
    }
}

// ---- pointer ------------------------------------------------------------------------

QString TChipsCardC::AlvoDoPonto(const QPoint& pt)
{
    GarantirLayout();
    if (FLayout.Excedente.contains(pt)) return AlvoExcedente;
    if (FLayout.Adicionar.contains(pt)) return AlvoAdicionar;
    for (int i = 0; i < FResolvidos.size(); ++i) {
        if (!FLayout.Chips.value(i).contains(pt)) continue;
        const bool fechar = FMostrarRemover && FLayout.Remover.value(i).contains(pt);
        // The key is part of the target, so press and release must meet the same chip and not just
        // the same position: if "chip:2:K7" has become "chip:2:K9" in between, the release does
        // nothing.
        return QStringLiteral("%1:%2:%3").arg(fechar ? QStringLiteral("fechar") : QStringLiteral("chip")).arg(i).arg(FResolvidos[i].Chave);
    }
    return {};
}

void TChipsCardC::InvalidarNoPai(const QRect& r)
{
    if (r.isEmpty()) return;
    // Two pixels are added around the chip for the edge of its border, and pos() turns the
    // rectangle into the parent's coordinates.
    const QRect g = r.adjusted(-2, -2, 2, 2);
    if (QWidget* pai = parentWidget())
        pai->update(g.translated(pos()));
    else
        update(g);
}

void TChipsCardC::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (e->buttons() & Qt::LeftButton) {
        const int dx = pt.x() - FPontoPressao.x(), dy = pt.y() - FPontoPressao.y();
        // The card takes the drag once it runs along the chips far enough; until then MoverGesto
        // gets the moves, so a drag across them can scroll the area. Once taken, the drag stays
        // with the card until the next press or the release. With a limit of 5, dx = −8 and dy = 3
        // in a row take it, and the offset becomes the one at the press plus 8.
        if (!FGestoProprio && RolarPorArraste && Alcance() > 0) {
            const int limiar = Paleta.LimiarArraste;
            const bool horizontal = FOrientacao == coHorizontal;
            if ((horizontal && std::abs(dy) < std::abs(dx) && std::abs(dx) >= limiar) ||
                (!horizontal && std::abs(dy) >= std::abs(dx) && std::abs(dy) >= limiar))
                FGestoProprio = FArrastando = true;
        }
        if (FGestoProprio)
            setOffset(FOffsetPressao - (FOrientacao == coHorizontal ? dx : dy));
        else
            MoverGesto(e->buttons(), pt.x(), pt.y());
        TControleGraficoC::mouseMoveEvent(e);
        return;
    }
    TControleGraficoC::mouseMoveEvent(e);
    GarantirLayout();
    int sob = -1;
    for (int i = 0; i < FResolvidos.size(); ++i)
        if (FLayout.Chips.value(i).contains(pt)) {
            sob = i;
            break;
        }
    const bool remover = sob >= 0 && FMostrarRemover && FLayout.Remover.value(sob).contains(pt);
    const bool adicionar = FLayout.Adicionar.contains(pt), excedente = FLayout.Excedente.contains(pt);
    if (sob == FSobIndice && remover == FSobRemover && adicionar == FSobAdicionar && excedente == FSobExcedente) return;
    // Chip left and chip entered are both redrawn. An index of −1 yields an empty rectangle from
    // value(), which InvalidarNoPai ignores.
    InvalidarNoPai(FLayout.Chips.value(FSobIndice));
    InvalidarNoPai(FLayout.Chips.value(sob));
    if (adicionar != FSobAdicionar) InvalidarNoPai(FLayout.Adicionar);
    if (excedente != FSobExcedente) InvalidarNoPai(FLayout.Excedente);
    FSobIndice = sob;
    FSobRemover = remover;
    FSobAdicionar = adicionar;
    FSobExcedente = excedente;
}

void TChipsCardC::leaveEvent(QEvent* e)
{
    TControleGraficoC::leaveEvent(e);
    // FSobRemover needs no test here, as it is true only together with a chip under the pointer.
    if (FSobIndice < 0 && !FSobAdicionar && !FSobExcedente) return;
    InvalidarNoPai(FLayout.Chips.value(FSobIndice));
    InvalidarNoPai(FLayout.Adicionar);
    InvalidarNoPai(FLayout.Excedente);
    FSobIndice = -1;
    FSobRemover = FSobAdicionar = FSobExcedente = false;
}

void TChipsCardC::mousePressEvent(QMouseEvent* e)
{
    TControleDeCardC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    FPontoPressao = e->position().toPoint();
    // Dragging counts from this offset and not from the previous move, so a drag past the end and
    // back leaves no accumulated error.
    FOffsetPressao = Offset();
    FArrastando = FGestoProprio = false;
    FAlvoPressionado = AlvoDoPonto(FPontoPressao);
    IniciarGesto(FPontoPressao.x(), FPontoPressao.y());
}

void TChipsCardC::Click()
{
    if (FSuprimirClique) return;
    TControleDeCardC::Click();
}

void TChipsCardC::mouseReleaseEvent(QMouseEvent* e)
{
    const bool arraste = FGestoProprio || FArrastando;
    FGestoProprio = FArrastando = false;
    // Copied and cleared before any handler runs, so none of the early returns leaves an old
    // target behind for the next release.
    const QString alvo = FAlvoPressionado;
    FAlvoPressionado.clear();
    if (e->button() == Qt::LeftButton && TerminarGesto()) {
        TControleDeCardC::mouseReleaseEvent(e);
        return;
    }
    // Click() drops the call while this flag is set. It is raised only around the base handler, so
    // a drag of the chips isn't also taken for a click on the card.
    FSuprimirClique = arraste;
    TControleDeCardC::mouseReleaseEvent(e);
    FSuprimirClique = false;
    if (e->button() != Qt::LeftButton || arraste || alvo.isEmpty()) return;
    const QPoint pt = e->position().toPoint();
    if (AlvoDoPonto(pt) != alvo) return;
    if (alvo == AlvoExcedente) {
        if (ExcedenteAbreLista) AbrirListaDoExcedente();
        const QString chave = ChaveCard();
        if (OnExcedenteClique) OnExcedenteClique(this, chave.startsWith(QLatin1Char('#')) ? QString() : chave, FLayout.Escondidos);
        return;
    }
    if (alvo == AlvoAdicionar) {
        if (OnAdicionar) OnAdicionar(this);
        // The card can't see what the handler changed in the event's source, so the record's
        // cached chips are dropped and OnCarregarChips is asked again.
        if (RecarregarAoMudar && OnCarregarChips) Invalidar(ChaveCard());
        return;
    }
    // In "chip:2:K7" the part between the first two colons is the position. The key comes last, so
    // colons within it do no harm.
    const int i = alvo.section(QLatin1Char(':'), 1, 1).toInt();
    if (i < 0 || i >= FResolvidos.size() || !FResolvidos[i].Habilitado) return;
    if (alvo.startsWith(QStringLiteral("fechar:")))
        Excluir(i);
    else if (OnChipClique)
        OnChipClique(this, i, FResolvidos[i].Chave, FResolvidos[i].Texto);
}

void TChipsCardC::resizeEvent(QResizeEvent* e)
{
    TControleDeCardC::resizeEvent(e);
    InvalidarLayout();
    update();
}

bool TChipsCardC::ConsomeClique(const QPoint& p) const
{
    // The question is const for the caller, yet the answer needs a current layout, which may have
    // to be computed now.
    auto* eu = const_cast<TChipsCardC*>(this);
    if (!isEnabled() || !isVisible()) return false;
    eu->GarantirLayout();
    if (FLayout.Excedente.contains(p)) return ExcedenteAbreLista || bool(OnExcedenteClique);
    // Here and for the chips below, true is answered only when something would react to the click;
    // without a handler the point isn't claimed.
    if (FLayout.Adicionar.contains(p)) return bool(OnAdicionar);
    for (int i = 0; i < FResolvidos.size(); ++i) {
        if (!FLayout.Chips.value(i).contains(p)) continue;
        if (!FResolvidos[i].Habilitado) return false;
        if (FMostrarRemover && FLayout.Remover.value(i).contains(p))
            return bool(OnExcluir) ||
                   (ExcluirDaColecao && !OnCarregarChips && !ModoTexto() && !ModoItens() && i < FChips->Count());
        return bool(OnChipClique);
    }
    return false;
}

void TChipsCardC::Excluir(int indice)
{
    PrepararContexto();
    if (indice < 0 || indice >= FResolvidos.size()) return;
    // A copy, because the handler may make the card resolve its chips again and so replace the
    // list.
    const TChipDadoC d = FResolvidos[indice];
    auto podeExcluir = [&](int i) {
        return ExcluirDaColecao && !OnCarregarChips && !ModoTexto() && !ModoItens() && i >= 0 && i < FChips->Count();
    };
    // Positions in FResolvidos and FChips match only when the collection is the source, so nothing
    // is deleted from it in the other modes. The item's address is taken before the event, as its
    // position may change during it.
    TItemChipC* item = podeExcluir(indice) ? FChips->Items(indice) : nullptr;
    if (OnExcluir) OnExcluir(this, indice, d.Chave, d.Texto);
    if (item) {
        const int agora = FChips->IndexOf(item);
        // The handler runs first and may have altered the collection. If it deleted item 1 while
        // item 3 was being removed, the item is now found at 2; if it deleted the item itself,
        // IndexOf gives −1. Asking podeExcluir again also lets the handler prevent the deletion by
        // clearing ExcluirDaColecao.
        if (agora >= 0 && podeExcluir(agora)) {
            FChips->Delete(agora);
            ResolucaoInvalida();
        }
    }
    if (RecarregarAoMudar && OnCarregarChips) Invalidar(ChaveCard());
}

void TChipsCardC::AbrirListaDoExcedente()
{
    PrepararContexto();
    if (!parentWidget() || FResolvidos.isEmpty()) return;
    GarantirLayout();
    const QString chave = ChaveCard();
    QStringList chaves, textos, exibidos;
    QVector<TColor> cores;
    int marcado = -1;
    for (int i = 0; i < FResolvidos.size(); ++i) {
        const TChipDadoC& d = FResolvidos[i];
        chaves << d.Chave;
        textos << d.Texto;
        exibidos << TextoFormatado(d);
        cores << CorDoChip(d);
        // The list can highlight one line, so the first marked chip is taken.
        if (marcado < 0 && Marcado(d)) marcado = i;
    }
    const QRect ancora(mapToGlobal(FLayout.Excedente.topLeft()), FLayout.Excedente.size());
    // The choice arrives later, when the card may be gone; the QPointer is then null and the
    // choice is dropped.
    QPointer<TChipsCardC> eu(this);
    AbrirListaSuspensa(parentWidget(), ancora, exibidos, marcado, nullptr, clDefault,
                       [eu, chave, chaves, textos](int j) {
                           if (!eu || j < 0 || j >= chaves.size() || !eu->OnChipClique) return;
                           eu->PrepararContexto();
                           // The card may stand for another record by now, and its chips wouldn't
                           // be the ones listed.
                           if (eu->ChaveCard() != chave) return;
                           // Found again by key and text, not by position, since the chips may
                           // have been reloaded while the list was open. The event gets the
                           // present position; a chip that no longer exists or is disabled gives
                           // no event.
                           for (int i = 0; i < eu->FResolvidos.size(); ++i) {
                               const TChipDadoC& d = eu->FResolvidos[i];
                               if (d.Chave == chaves[j] && d.Texto == textos[j]) {
                                   if (d.Habilitado) eu->OnChipClique(eu, i, d.Chave, d.Texto);
                                   return;
                               }
                           }
                       },
                       this, false, cores);
}

// ---- wheel --------------------------------------------------------------------------

bool TChipsCardC::RolarPelaRoda(int delta)
{
    // false means the card didn't use the wheel. With nothing to scroll it is answered at once.
    if (!RolarComRoda || !isEnabled() || Alcance() == 0) return false;
    const int passo = AlturaDoChip() + FEspacamento;
    if (RolarPor(delta > 0 ? -passo : passo)) {
        FTiqueRoda = Agora();
        if (TAreaRolavelC* area = AreaRolavelDe(this)) area->PararRolagem();
        return true;
    }
    const quint64 agora = Agora();
    // At the end of the chips the wheel is still consumed for 600 ms after the last tick, and each
    // tick consumed starts the time anew, so one long turn doesn't run on outside the card. After
    // a scroll at 1000, ticks at 1500 and 2000 are held back, while one at 2700 passes.
    if (FTiqueRoda != 0 && agora - FTiqueRoda < 600) {
        FTiqueRoda = agora;
        return true;
    }
    return false;
}

bool TChipsCardC::RodaNoCard(int indice, const QString& chave, int delta)
{
    if (!RolarComRoda || !isEnabled()) return false;
    // Lends the card to another record for one wheel step. The flag must be set first, because the
    // layout calls below go through PrepararContexto, which would otherwise return to the live
    // record.
    FContextoForcado = true;
    bool rolou = false;
    try {
        const QString k = chave.isEmpty() ? QStringLiteral("#%1").arg(indice) : chave;
        // Stored before Resolver and the scroll, so that ChaveCard() names this record and the new
        // offset is saved under its key.
        GuardarResolucao(indice, k);
        Resolver(indice, k, true);
        rolou = RolarPelaRoda(delta);
        if (rolou) Repintar();
    } catch (...) {
        FContextoForcado = false;
        InvalidarResolucao();
        InvalidarLayout();
        throw;
    }
    FContextoForcado = false;
    // Chips and layout still belong to the borrowed record; both are dropped here and in the error
    // path, so the next use resolves the live record again.
    InvalidarResolucao();
    InvalidarLayout();
    return rolou;
}

} // namespace mesalto::controles
