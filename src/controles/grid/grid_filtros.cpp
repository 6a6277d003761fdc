// Column filters of the grid. Each filtered column owns one predicate on the
// dataset's filter stack (owner "coluna:<grid>:<key>"), so the screen's own
// filters stay as they are and the values a column can still offer are the
// rows that pass every other owner. Everything runs in memory: no query is
// sent and nothing typed reaches SQL.
#include "controles/grid/grid.h"

#include "controles/grid/menu_coluna.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/visitante_dataset.h"
#include "plataforma/nucleo/formatador.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mesalto::controles {

namespace {
// Day zero of the numeric date scale. ValorDoCampo stores a date as the days counted from here and
// FormatarNumeroDoFiltro adds them back, so both must use this constant; 1 January 1900 is stored
// as 2.
const QDate kDiaZero(1899, 12, 30);

bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The first active equality rule of a chip column whose value is the key.
const TRegraGridCv2* RegraDaChave(const TColunaGridCv2* c, const QString& chave)
{
    const TRegrasGridCv2& rs = c->Regras();
    for (int i = 0; i < rs.Count(); ++i) {
        const TRegraGridCv2& r = rs[i];
        // A rule without text has nothing to show, and one tied to another field tests another
        // value; an empty Campo counts as the column's own field. Both sides are trimmed and case
        // is ignored, so " ativo" matches "ATIVO".
        if (r.Ativa && r.Condicao == rcIgual && !r.Texto.isEmpty() &&
            (r.Campo.isEmpty() || r.Campo.compare(c->FieldName(), Qt::CaseInsensitive) == 0) &&
            r.Valor.trimmed().compare(chave.trimmed(), Qt::CaseInsensitive) == 0)
            return &r;
    }
    return nullptr;
}
} // namespace

// ---- kinds, keys and texts ------------------------------------------------------------

TTipoFiltroC TDBGridCv2::TipoFiltroDaColuna(const TColunaGridCv2* c) { return TipoFiltroPeloCampo(c, c->Field()); }

// The column type decides first and the field's data type only when the column type leaves it
// open: a chip over an integer field is filtered as text. The field is passed in so that the row
// predicate can use the one it has already found.
TTipoFiltroC TDBGridCv2::TipoFiltroPeloCampo(const TColunaGridCv2* c, const dados::Campo* f)
{
    switch (c->Tipo()) {
    case tcChip:
    case tcLookup:
    case tcAvatar:
    case tcEtiquetas:
    case tcLink:
    case tcIcone: return tfTexto;
    case tcCheck:
    case tcInterruptor: return tfLogico;
    case tcData: return tfData;
    default: break;
    }
    if (!f)
        return tfTexto;
    using dados::TipoCampo;
    switch (f->DataType()) {
    case TipoCampo::Inteiro16:
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro64: return tfInteiro;
    case TipoCampo::Booleano: return tfLogico;
    case TipoCampo::Flutuante:
    case TipoCampo::Moeda: return tfDecimal;
    case TipoCampo::Data:
    case TipoCampo::DataHora: return tfData;
    default: return tfTexto;
    }
}

// Gives the decimal places of the filter, zero for kinds that are not decimal. The choice between
// Casas() and 2 is repeated in ValorDoCampo, where keys are rounded; change both together, or the
// menu and the keys disagree on precision.
int TDBGridCv2::CasasDoFiltro(const TColunaGridCv2* c)
{
    if (TipoFiltroDaColuna(c) != tfDecimal)
        return 0;
    return (c->Tipo() == tcValor || c->Tipo() == tcProgresso || c->Tipo() == tcDuracao) ? c->Casas() : 2;
}

// The order of the tests matters: a duration is written by the column whatever its numeric kind,
// and an integer shown as value or progress skips the plain "0" format to reach the column's own
// one.
QString TDBGridCv2::FormatarNumeroDoFiltro(const TColunaGridCv2* c, double valor)
{
    const TTipoFiltroC tipo = TipoFiltroDaColuna(c);
    const bool valorOuProgresso = c->Tipo() == tcValor || c->Tipo() == tcProgresso;
    if (c->Tipo() == tcDuracao)
        return c->TextoDaDuracaoDaColuna(valor);
    if (tipo == tfInteiro && !valorOuProgresso)
        return FormatFloat(QStringLiteral("0"), valor);
    // Only whole days count, so floor drops a time fraction: 45000.75 is read as 45000 and gives
    // 15/03/2023.
    if (tipo == tfData)
        return kDiaZero.addDays(qint64(std::floor(valor))).toString(QStringLiteral("dd/MM/yyyy"));
    if (valorOuProgresso)
        return c->FormatarNumero(valor);
    // The mask gets one zero per decimal place: 3 gives "#,##0.000", and 0 leaves the decimal
    // point out.
    const int casas = CasasDoFiltro(c);
    return FormatFloat(casas == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(casas, QLatin1Char('0')),
                       valor);
}

// Turns a raw field value into key, number and, on request, text and chip colour. ColetarValores
// and the row predicate both come through here, so a value picked in the menu has the same key as
// the rows that hold it. Any change to how a key is built must serve both.
TValorFiltroC TDBGridCv2::ValorDoCampo(TColunaGridCv2* c, const dados::Campo* f, const QVariant& bruto, bool comTexto)
{
    TValorFiltroC v;
    const TTipoFiltroC tipo = TipoFiltroPeloCampo(c, f);
    // The null field is tested first because the later terms use f. Text made only of blanks
    // counts as null, so it shares the entry of real nulls; the other kinds are null only when the
    // raw value is.
    v.Nulo = !f || Nulo(bruto) || (tipo == tfTexto && f->textoSimples(bruto).trimmed().isEmpty());
    if (v.Nulo)
        return v;
    switch (tipo) {
    case tfInteiro:
        v.Numero = bruto.toDouble();
        v.Chave = FormatFloat(QStringLiteral("0"), v.Numero);
        if (comTexto)
            v.Texto = FormatarNumeroDoFiltro(c, v.Numero);
        break;
    case tfDecimal: {
        v.Numero = bruto.toDouble();
        const int casas = (c->Tipo() == tcValor || c->Tipo() == tcProgresso || c->Tipo() == tcDuracao) ? c->Casas() : 2;
        const double fator = std::pow(10.0, casas);
        // The key is rounded to the column's places while Numero keeps the full value: with 2
        // places, 10.004 and 10 share the key "10". The C locale keeps the decimal point the same
        // in every language, and TextoDaChaveDoFiltro reads the key back with that locale.
        v.Chave = QLocale::c().toString(std::round(v.Numero * fator) / fator, 'g', QLocale::FloatingPointShortest);
        if (comTexto)
            v.Texto = FormatarNumeroDoFiltro(c, v.Numero);
        break;
    }
    case tfData: {
        // The time of day is dropped, so rows from different hours of one day become a single
        // value.
        const QDate d = bruto.typeId() == QMetaType::QDate ? bruto.toDate() : bruto.toDateTime().date();
        v.Numero = double(kDiaZero.daysTo(d));
        v.Chave = d.toString(QStringLiteral("yyyyMMdd"));
        if (comTexto)
            v.Texto = d.toString(QStringLiteral("dd/MM/yyyy"));
        break;
    }
    case tfLogico: {
        // A field that is not boolean is on when its text equals ValorMarcado, ignoring case, and
        // off for any other text. Null has already returned above, so it is neither on nor off.
        const bool ligado = f->DataType() == dados::TipoCampo::Booleano
                                ? bruto.toBool()
                                : f->textoSimples(bruto).trimmed().compare(c->ValorMarcado(), Qt::CaseInsensitive) == 0;
        v.Chave = ligado ? QStringLiteral("1") : QStringLiteral("0");
        if (comTexto)
            v.Texto = TextoDaChaveDoFiltro(c, v.Chave);
        break;
    }
    case tfTexto: {
        const QString texto = f->textoSimples(bruto);
        // The key keeps the raw text, blanks at the ends included; trimming and replacing below
        // touch only what is shown.
        v.Chave = texto;
        if (comTexto) {
            if (c->Tipo() == tcChip) {
                v.Texto = texto.trimmed();
                const TRegraGridCv2* r = RegraDaChave(c, texto);
                if (r && !r->Texto.isEmpty())
                    v.Texto = r->Texto;
                const TColor padrao = c->Cor() != clDefault ? c->Cor() : Paleta.Acento;
                // Colour falls back in steps: the rule's own, then the column's, then the accent.
                v.Cor = r ? (r->Cor != clDefault ? r->Cor : padrao) : padrao;
            } else if (c->Tipo() == tcLookup) {
                v.Texto = c->TextoDaLista(texto);
            } else {
                v.Texto = f->textoExibicao(bruto);
                // Tabs and line feeds become blanks so the value reads as one line in a list.
                v.Texto.replace(QLatin1Char('\t'), QLatin1Char(' '));
                v.Texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
            }
            // A lookup without a matching item, for example, still shows its raw text instead of
            // an empty entry.
            if (v.Texto.isEmpty())
                v.Texto = texto;
        }
        break;
    }
    }
    return v;
}

// Rebuilds the shown text from a key alone, with no row at hand, as the filter descriptions need.
// A key that does not parse for its kind comes back unchanged.
QString TDBGridCv2::TextoDaChaveDoFiltro(TColunaGridCv2* c, const QString& chave)
{
    if (!c)
        return chave;
    switch (TipoFiltroDaColuna(c)) {
    case tfInteiro:
    case tfDecimal: {
        bool ok = false;
        const double n = QLocale::c().toDouble(chave, &ok);
        return ok ? FormatarNumeroDoFiltro(c, n) : chave;
    }
    case tfData:
        // Cuts the yyyyMMdd key by position: "20240305" gives "05", "03" and "2024", joined as
        // 05/03/2024.
        return chave.size() == 8 ? chave.mid(6, 2) + QLatin1Char('/') + chave.mid(4, 2) + QLatin1Char('/') + chave.left(4)
                                 : chave;
    case tfLogico: return chave == QStringLiteral("1") ? QStringLiteral("Sim") : QStringLiteral("Não");
    case tfTexto:
        if (c->Tipo() == tcChip) {
            const TRegraGridCv2* r = RegraDaChave(c, chave);
            // A rule found here has text, because RegraDaChave skips those without it.
            return r ? r->Texto : chave;
        }
        if (c->Tipo() == tcLookup)
            return c->TextoDaLista(chave);
        return chave;
    }
    return chave;
}

// Builds the key that indexes FFiltros and FInstalados and names the dataset owner. Two columns on
// the same field therefore share one filter. An empty result means the column has no field and
// cannot be filtered.
QString TDBGridCv2::ChaveDoFiltro(const TColunaGridCv2* c)
{
    if (!c)
        return {};
    QString k = c->FieldName();
    // Only A to Z are lowered, by adding 32 to the code, so the result does not depend on the
    // language; accented letters stay as they are.
    for (QChar& ch : k)
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            ch = QChar(ch.unicode() + 32);
    return k;
}

QString TDBGridCv2::DonoDoFiltro(const QString& chave) const
{
    // The grid's address in hexadecimal keeps two grids on the same dataset from replacing each
    // other's predicates.
    return QStringLiteral("coluna:%1:%2").arg(quintptr(this), 0, 16).arg(chave);
}

// ---- store and apply ------------------------------------------------------------------------

const TFiltroColunaC* TDBGridCv2::FiltroDaColuna(const TColunaGridCv2* c) const
{
    const QString k = ChaveDoFiltro(c);
    if (k.isEmpty())
        return nullptr;
    auto it = FFiltros.constFind(k);
    // The pointer belongs to FFiltros: it must not be kept across a change, which may drop or
    // replace the stored filter.
    return it == FFiltros.constEnd() ? nullptr : it.value().get();
}

QList<TColunaGridCv2*> TDBGridCv2::ColunasComFiltro() const
{
    QList<TColunaGridCv2*> r;
    for (const auto& c : FColunas)
        if (FiltroDaColuna(c.get()))
            r << c.get();
    return r;
}

// Stores a clone, so the caller keeps its own filter; a null or inactive one removes the entry.
// This touches neither the dataset nor the screen: callers follow it with FiltrosMudaram.
void TDBGridCv2::GuardarFiltro(TColunaGridCv2* c, const QString& chave, const TFiltroColunaC* filtro)
{
    if (filtro && filtro->Ativo()) {
        // Every store makes a new object. AplicarFiltrosNoDataSet compares pointers to find out
        // what changed, so editing the stored filter in place would leave the old predicate
        // running.
        std::shared_ptr<TFiltroColunaC> copia(filtro->Clone());
        // Limits are computed before the filter is stored. The column may be null when a key no
        // longer has one, and then the limits are left alone.
        if (copia->PrecisaDeLimites() && c)
            copia->CalcularLimites(ColetarValores(c, false));  // limits read numbers only
        FFiltros.insert(chave, copia);
    } else {
        FFiltros.remove(chave);
    }
}

void TDBGridCv2::FiltrarColuna(TColunaGridCv2* c, const TFiltroColunaC* filtro)
{
    const QString k = ChaveDoFiltro(c);
    // Clearing a column that has no filter stops here, so OnFiltrar does not fire for nothing.
    if (k.isEmpty() || ((!filtro || !filtro->Ativo()) && !FFiltros.contains(k)))
        return;
    GuardarFiltro(c, k, filtro);
    FiltrosMudaram();
}

void TDBGridCv2::LimparFiltroDaColuna(TColunaGridCv2* c)
{
    if (c)
        LimparFiltroDoCampo(c->FieldName());
}

void TDBGridCv2::LimparFiltroDoCampo(const QString& campo)
{
    // A temporary column lets ChaveDoFiltro build the key, so the filter can be cleared even when
    // the grid no longer has a column for the field.
    TColunaGridCv2 tmp;
    tmp.SetFieldName(campo);
    const QString k = ChaveDoFiltro(&tmp);
    if (!FFiltros.remove(k))
        return;
    FiltrosMudaram();
}

void TDBGridCv2::LimparFiltros()
{
    if (FFiltros.isEmpty())
        return;
    FFiltros.clear();
    FiltrosMudaram();
}

// Takes the predicates off the dataset that received them, which may no longer be the grid's
// current one. FFiltros is kept, so the same filters can be installed on the next dataset.
void TDBGridCv2::DesinstalarFiltros()
{
    if (FDataSetFiltrado) {
        // The flag makes PedirReafirmacao ignore changes the grid itself causes. The earlier value
        // is restored, not cleared, because an outer call may have raised it.
        const bool aplicando = FAplicandoFiltros;
        FAplicandoFiltros = true;
        FDataSetFiltrado->DisableControls();
        for (const QString& dono : FDonosInstalados)
            FDataSetFiltrado->RemoverFiltro(dono);
        FDataSetFiltrado->EnableControls();
        FAplicandoFiltros = aplicando;
    }
    FDonosInstalados.clear();
    FInstalados.clear();
    FDataSetFiltrado = nullptr;
}

void TDBGridCv2::AplicarFiltrosNoDataSet()
{
    dados::ConjuntoDados* ds = DataSet();
    if (FDataSetFiltrado && FDataSetFiltrado != ds)
        DesinstalarFiltros();
    if (!ds)
        return;
    const bool aplicando = FAplicandoFiltros;
    FAplicandoFiltros = true;
    // Restores the flag on every way out, an exception included.
    struct Fim {
        bool& f;
        bool v;
        ~Fim() { f = v; }
    } fim{FAplicandoFiltros, aplicando};
    // one notice for all owners; the dataset keeps the current row by bookmark
    ds->DisableControls();
    // Declared after fim and so destroyed before it: the controls come back on, with the notice
    // that brings, while FAplicandoFiltros is still raised.
    struct Religar {
        dados::ConjuntoDados* ds;
        ~Religar() { ds->EnableControls(); }
    } religar{ds};
    // owners whose column lost its filter go; changed or missing ones are (re)defined
    for (auto it = FInstalados.begin(); it != FInstalados.end();) {
        const QString chave = it.key();
        if (!FFiltros.contains(chave)) {
            ds->RemoverFiltro(DonoDoFiltro(chave));
            // erase already returns the next entry, so only the other branch advances.
            it = FInstalados.erase(it);
        } else {
            ++it;
        }
    }
    // The predicate lives in the dataset and may outlast the grid; the guarded pointer then turns
    // null and the rows pass.
    QPointer<TDBGridCv2> grade(this);
    for (auto it = FFiltros.constBegin(); it != FFiltros.constEnd(); ++it) {
        const QString chave = it.key();
        std::shared_ptr<const TFiltroColunaC> filtro = it.value();
        const QString dono = DonoDoFiltro(chave);
        // The same pointer means the same filter, as stored filters are replaced and never edited.
        // The dataset is asked as well, because its stack may have lost the owner in the meantime.
        if (FInstalados.value(chave) == filtro && ds->TemFiltro(dono))
            continue;
        // the column and the field are looked up again only when the columns or the dataset changed
        struct Cache {
            int geracao = -1;
            const dados::ConjuntoDados* ds = nullptr;
            TColunaGridCv2* col = nullptr;
            // No index yet, so f is null on the first row and the first lookup is forced.
            int campo = -1;
        };
        // Shared, so that copies of the lambda use one cache and its const call operator can still
        // write to it.
        auto cache = std::make_shared<Cache>();
        ds->DefinirFiltro(dono, [grade, chave, filtro, cache](const dados::Registro& r) {
            // Suspending works here: the predicate stays installed and lets every row through
            // while the counter is above zero.
            if (!grade || grade->FSuspensos > 0)
                return true;
            try {
                const dados::ConjuntoDados& conj = r.conjunto();
                // a reopen may rebuild the fields: the index is checked by name on every row
                const dados::Campo* f = cache->campo >= 0 && cache->campo < conj.FieldCount() &&
                                                cache->ds == &conj
                                            ? &conj.Field(cache->campo)
                                            : nullptr;
                // MoverColuna raises FGeracaoColunas, which makes the cached column pointer stale;
                // a field whose name differs from the key shows that the index now points
                // elsewhere.
                if (cache->geracao != grade->FGeracaoColunas || !f ||
                    f->FieldName().compare(chave, Qt::CaseInsensitive) != 0) {
                    cache->geracao = grade->FGeracaoColunas;
                    cache->ds = &conj;
                    cache->col = grade->ColunaDoCampo(chave);
                    f = conj.FindField(chave);
                    cache->campo = f ? f->Index() : -1;
                }
                // With no column or field to test, the filter stands aside instead of hiding every
                // row.
                if (!cache->col || !f)
                    return true;
                // The text is built only for filters that compare it, since this runs once per
                // row.
                return filtro->Aceita(ValorDoCampo(cache->col, f, r.valor(f->Index()), filtro->PrecisaDoTexto()));
            } catch (...) {
                return true;  // a row that cannot be tested passes
            }
        });
        FInstalados.insert(chave, filtro);
    }
    FDonosInstalados.clear();
    for (auto it = FInstalados.constBegin(); it != FInstalados.constEnd(); ++it)
        FDonosInstalados << DonoDoFiltro(it.key());
    // Null when nothing is installed; the other methods read this pointer to learn which dataset
    // carries the grid's predicates.
    FDataSetFiltrado = FDonosInstalados.isEmpty() ? nullptr : ds;
}

// Carries an edit of FFiltros to the dataset, the header and the screen; callers change the map
// first. OnFiltrar comes last, when the rows already reflect the new filters.
void TDBGridCv2::FiltrosMudaram()
{
    dados::ConjuntoDados* ds = DataSet();
    // Done here too because the apply step below is skipped when the new dataset is null or not
    // navigable, and the old one must not stay filtered.
    if (FDataSetFiltrado && FDataSetFiltrado != ds)
        DesinstalarFiltros();
    // An empty FFiltros still has to be applied while owners are installed, or the last predicate
    // would never be removed.
    if (ds && DataSetNavegavel(ds) && (!FFiltros.isEmpty() || !FDonosInstalados.isEmpty()))
        AplicarFiltrosNoDataSet();
    viewport()->update(0, 0, viewport()->width(), AlturaCabecalho());
    AvisarMudancas();
    if (OnFiltrar)
        OnFiltrar(this);
}

void TDBGridCv2::RecalcularLimites()
{
    ++FRecalculosDeLimites;
    for (auto it = FFiltros.begin(); it != FFiltros.end(); ++it) {
        if (!it.value()->PrecisaDeLimites())
            continue;
        TColunaGridCv2* c = ColunaDoCampo(it.key());
        if (!c)
            continue;
        // stored filters never change in place: a fresh copy takes the limits
        std::shared_ptr<TFiltroColunaC> copia(it.value()->Clone());
        // The column's own filter is ignored while collecting, so the limits come from the rows
        // the others keep and not from its own narrowed result. The new pointer then makes
        // AplicarFiltrosNoDataSet redefine the predicate.
        copia->CalcularLimites(ColetarValores(c, false));
        it.value() = copia;
    }
}

// Checks whether the stored filters still stand on the dataset and, if not, posts a request
// instead of applying at once. Nothing is posted while one is pending, while the grid applies its
// own filters or during destruction.
void TDBGridCv2::PedirReafirmacao()
{
    dados::ConjuntoDados* ds = DataSet();
    if (FFiltros.isEmpty() || Pendente(mgFiltros) || !ds || FAplicandoFiltros || FDestruindo)
        return;
    bool instalados = FDataSetFiltrado == ds;
    for (const QString& dono : FDonosInstalados)
        instalados = instalados && ds->TemFiltro(dono);
    // All known owners being present is not enough: the counts must match too, since a stored
    // filter may never have been installed.
    if (!FLimitesSujos && instalados && FDonosInstalados.size() == FFiltros.size())
        return;
    Postar(mgFiltros);
}

// Puts the stored filters back without calling OnFiltrar, as the user's choice did not change.
// With a dataset that cannot be navigated it returns before touching FLimitesSujos, so the work
// stays due.
void TDBGridCv2::ReafirmarFiltros()
{
    dados::ConjuntoDados* ds = DataSet();
    if (FFiltros.isEmpty() || !ds || !DataSetNavegavel(ds))
        return;
    if (FLimitesSujos) {
        FLimitesSujos = false;
        bool precisa = false;
        // Limits must be renewed before the apply step, which picks up the replaced filters by
        // their pointers.
        for (const auto& f : FFiltros)
            precisa = precisa || f->PrecisaDeLimites();
        if (precisa)
            RecalcularLimites();
    }
    AplicarFiltrosNoDataSet();
    viewport()->update(0, 0, viewport()->width(), AlturaCabecalho());
}

void TDBGridCv2::SuspenderFiltrosDeColuna()
{
    // Suspensions nest: only the step from 0 to 1 refilters, and two calls need two of
    // RetomarFiltrosDeColuna before the filters count again.
    if (++FSuspensos == 1 && FDataSetFiltrado && FDataSetFiltrado == DataSet() && DataSetNavegavel(DataSet()))
        DataSet()->Refiltrar();
}

void TDBGridCv2::RetomarFiltrosDeColuna()
{
    // A resume without a matching suspension is ignored, so the counter never goes negative.
    if (FSuspensos <= 0)
        return;
    if (--FSuspensos == 0 && FDataSetFiltrado && FDataSetFiltrado == DataSet() && DataSetNavegavel(DataSet()))
        DataSet()->Refiltrar();
}

bool TDBGridCv2::FiltrosDeColunaValendo() const
{
    return FSuspensos == 0 && !FFiltros.isEmpty() && DataSet() && FDataSetFiltrado == DataSet() &&
           !FDonosInstalados.isEmpty();
}

void TDBGridCv2::SetFiltroPorColuna(bool v)
{
    if (v == FFiltroPorColuna)
        return;
    FFiltroPorColuna = v;
    // Without the option ColunaComSeta is false for every column, so a filter left active would
    // have no arrow to clear it with.
    if (!v && !FFiltros.isEmpty()) {
        FFiltros.clear();
        FiltrosMudaram();
    }
    viewport()->update(0, 0, viewport()->width(), AlturaCabecalho());
}

// ---- values, words and descriptions ----------------------------------------------------------

QList<TValorFiltroC> TDBGridCv2::ColetarValores(TColunaGridCv2* c, bool comTexto)
{
    // Gathers the distinct values with their row counts, nulls last. Rows A, B, null, A give A
    // with 2, B with 1 and one null entry with 1.
    QList<TValorFiltroC> valores;
    dados::ConjuntoDados* ds = DataSet();
    if (!c || !ds || !DataSetNavegavel(ds))
        return valores;
    const QString chave = ChaveDoFiltro(c);
    const dados::Campo* f = ds->FindField(c->FieldName());
    QHash<QString, int> indice;
    int nulos = -1;
    // every row the other filters (the screen's too) keep, this column's own filter ignored
    ds->PercorrerExceto(DonoDoFiltro(chave), [&](const dados::Registro& r) {
        const TValorFiltroC v = ValorDoCampo(c, f, f ? r.valor(f->Index()) : QVariant(), comTexto);
        // null and blank values share one entry
        int pos;
        if (v.Nulo) {
            if (nulos < 0) {
                nulos = int(valores.size());
                valores << v;
            }
            pos = nulos;
        } else {
            auto it = indice.constFind(v.Chave);
            if (it == indice.constEnd()) {
                pos = int(valores.size());
                indice.insert(v.Chave, pos);
                valores << v;
            } else {
                pos = it.value();
            }
        }
        ++valores[pos].Quantidade;
    });
    const TTipoFiltroC tipo = TipoFiltroDaColuna(c);
    const bool numerico = tipo == tfInteiro || tipo == tfDecimal || tipo == tfData;
    // Each value's comparable text by key (TValorOrdenavelGridCv2), numeric kinds by number.
    QHash<QString, QString> ordem;
    // The comparable text is prepared once per value instead of at every comparison. When comTexto
    // is false the texts are all empty, and the stable sort keeps such values in the order the
    // rows brought them.
    if (!numerico)
        for (const TValorFiltroC& v : valores)
            ordem.insert(v.Chave, TextoComparavel(v.Texto));
    std::stable_sort(valores.begin(), valores.end(), [&](const TValorFiltroC& a, const TValorFiltroC& b) {
        if (a.Nulo != b.Nulo)
            return !a.Nulo;
        // Both are null here; neither may come before the other, as the sort requires.
        if (a.Nulo)
            return false;
        if (numerico)
            return a.Numero < b.Numero;
        return ordem.value(a.Chave) < ordem.value(b.Chave);
    });
    return valores;
}

void TDBGridCv2::NomesDoRegistro(QString& singular, QString& plural) const
{
    // These names stay unless a column has a labelled count summary; the first such column decides
    // both.
    singular = QStringLiteral("registro");
    plural = QStringLiteral("registros");
    for (const auto& c : FColunas) {
        if (c->Resumo() != rsContagem || c->RotuloResumo().trimmed().isEmpty())
            continue;
        plural = c->RotuloResumo().trimmed();
        const QString m = plural.toLower();
        // The ending is tested in lower case but cut from the label itself, so its capitals
        // survive: "Cartões" gives "Cartão", "Itens" gives "Item". The "res" group comes before
        // the plain "s", or "Valores" would lose one letter instead of two.
        if (m.endsWith(QStringLiteral("ões")) || m.endsWith(QStringLiteral("ães")))
            singular = plural.left(plural.size() - 3) + QStringLiteral("ão");
        else if (m.endsWith(QStringLiteral("ns")))
            singular = plural.left(plural.size() - 2) + QLatin1Char('m');
        else if (m.endsWith(QStringLiteral("res")) || m.endsWith(QStringLiteral("zes")) || m.endsWith(QStringLiteral("ses")))
            singular = plural.left(plural.size() - 2);
        else if (m.endsWith(QLatin1Char('s')))
            singular = plural.left(plural.size() - 1);
        else
            singular = plural;
        return;
    }
}

QString TDBGridCv2::DescricaoDoFiltro(TColunaGridCv2* c)
{
    const TFiltroColunaC* f = FiltroDaColuna(c);
    if (!f)
        return {};
    return c->Titulo() + QStringLiteral(": ") +
           f->Descricao([c](const QString& k) { return TextoDaChaveDoFiltro(c, k); },
                        [c](double v) { return FormatarNumeroDoFiltro(c, v); });
}

QString TDBGridCv2::DescricaoDosFiltros()
{
    QStringList partes;
    for (TColunaGridCv2* c : ColunasComFiltro())
        partes << DescricaoDoFiltro(c);
    return partes.join(QStringLiteral(" · "));
}

// ---- the header arrow ----------------------------------------------------------------------

bool TDBGridCv2::ColunaComSeta(const TColunaGridCv2* c) const
{
    return FFiltroPorColuna && c && c->Visible() && c->Filtravel() && !c->FieldName().isEmpty() &&
           c->Tipo() != tcMarcado && c->Tipo() != tcFoto && c->Tipo() != tcAcoes;
}

QRect TDBGridCv2::RetanguloDaSeta(const TColunaGridCv2* c) const
{
    if (!ColunaComSeta(c))
        return {};
    const int col = int(std::find_if(FColunas.begin(), FColunas.end(), [c](const auto& p) { return p.get() == c; }) -
                        FColunas.begin());
    const QRect cel = RetanguloCelula(col, -1);
    if (cel.isEmpty())
        return {};
    const int lado = Escalar(16);
    // QRect::right() is the last pixel inside, hence the + 1. At scale 1 a cell ending at pixel 99
    // gets its arrow from 80 to 95, with 4 pixels free after it.
    return QRect(cel.right() - Escalar(4) - lado + 1, (cel.top() + cel.bottom() - lado - 1) / 2, lado, lado);
}

int TDBGridCv2::SetaEm(const QPoint& pv) const
{
    if (!FFiltroPorColuna || FColunas.empty() || pv.y() >= AlturaCabecalho())
        return -1;
    const int col = ColunaNoPonto(pv.x());
    if (col < 0)
        return -1;
    // The clickable area is larger than the painted one: at scale 1 the 16-pixel square answers
    // over 20 by 24.
    const QRect r = RetanguloDaSeta(Coluna(col)).adjusted(-Escalar(2), -Escalar(4), Escalar(2), Escalar(4));
    return r.contains(pv) ? col : -1;
}

void TDBGridCv2::MarcarSetaQuente(int col)
{
    if (col == FSetaQuente)
        return;
    FSetaQuente = col;
    viewport()->update(0, 0, viewport()->width(), AlturaCabecalho());
}

void TDBGridCv2::PintarSeta(QPainter& p, TColunaGridCv2* c, const QRect& r, TColor corBase)
{
    const int col = int(std::find_if(FColunas.begin(), FColunas.end(), [c](const auto& p) { return p.get() == c; }) -
                        FColunas.begin());
    // The open menu is remembered by key, not by column; the empty test keeps a column without a
    // field from matching when no menu is open.
    const bool aberto = !FCampoDoMenuAberto.isEmpty() && FCampoDoMenuAberto == ChaveDoFiltro(c);
    const bool realce = aberto || FSetaQuente == col;
    const bool filtrada = ColunaFiltrada(c);
    TColor fundo = clNone, glifo;
    // On an accent header the colour pair is swapped, since an accent square would vanish there.
    // In both styles filtered wins over hovered or open, and an idle arrow has no background.
    if (FEstiloCabecalho != ecAcento) {
        if (filtrada) {
            fundo = Paleta.Acento;
            glifo = Paleta.SobreAcento;
        } else if (realce) {
            fundo = Paleta.SuperficieAlt;
            glifo = Paleta.Texto;
        } else {
            glifo = Paleta.TextoMuted;
        }
    } else {
        if (filtrada) {
            fundo = Paleta.SobreAcento;
            glifo = corBase;
        } else if (realce) {
            fundo = MisturarCores(corBase, Paleta.SobreAcento, 0.25);
            glifo = Paleta.SobreAcento;
        } else {
            glifo = MisturarCores(corBase, Paleta.SobreAcento, 0.7);
        }
    }
    if (fundo != clNone)
        DesenharRetanguloArredondado(p, r, Escalar(4), fundo, clNone, 0);
    DesenharIcone(p, icSetaBaixo, r, glifo, 1.0);
}

TMenuColunaGridC* TDBGridCv2::MenuDaColuna() const { return FJanelaMenuColuna ? FMenuColuna : nullptr; }

void TDBGridCv2::RegistrarMenuFechado(const QString& chave)
{
    FChaveFechada = chave;
    FFechouEm = Ticks();
}

bool TDBGridCv2::MenuFechouAgora(const TColunaGridCv2* c) const
{
    // True for 400 ticks after the menu of this same column closed, so a caller can tell the click
    // that closed it from one meant to open it.
    return !FChaveFechada.isEmpty() && FChaveFechada == ChaveDoFiltro(c) && Ticks() - FFechouEm < 400;
}

void TDBGridCv2::AbrirMenuDaColuna(TColunaGridCv2* c)
{
    if (!ColunaComSeta(c) || !DataSet() || RetanguloDaSeta(c).isEmpty())
        return;
    // A handler replaces the built-in menu completely: nothing below runs and no column is marked
    // as open.
    if (OnAbrirMenuDaColuna) {
        OnAbrirMenuDaColuna(this, c);
        return;
    }
    auto dados = std::make_unique<TDadosMenuColunaC>();
    dados->Chave = ChaveDoFiltro(c);
    dados->Titulo = c->Titulo();
    dados->Tipo = TipoFiltroDaColuna(c);
    dados->Casas = CasasDoFiltro(c);
    dados->Milhar = (c->Tipo() == tcValor || c->Tipo() == tcProgresso) && c->Milhar();
    dados->Chips = c->Tipo() == tcChip;
    dados->Valores = ColetarValores(c);
    // The menu works on its own clone; the stored filter changes only through OnFiltrar.
    if (const TFiltroColunaC* f = FiltroDaColuna(c))
        dados->Filtro.reset(f->Clone());
    dados->PodeOrdenar = bool(OnOrdenar);
    NomesDoRegistro(dados->NomeRegistro, dados->NomeRegistros);
    // The window is created once and reused. Its callbacks read the key from the menu's current
    // data instead of capturing c, which belongs to this one opening.
    if (!FJanelaMenuColuna) {
        FMenuColuna = new TMenuColunaGridC(window());
        FJanelaMenuColuna = FMenuColuna;
        FMenuColuna->OnFiltrar = [this](TMenuColunaGridC* m, const TFiltroColunaC* filtro) {
            if (!m->Dados())
                return;
            const QString chave = m->Dados()->Chave;
            GuardarFiltro(ColunaDoCampo(chave), chave, filtro);
            FiltrosMudaram();
        };
        FMenuColuna->OnOrdenar = [this](TMenuColunaGridC* m, bool crescente) {
            TColunaGridCv2* col = m->Dados() ? ColunaDoCampo(m->Dados()->Chave) : nullptr;
            if (!col || !OnOrdenar)
                return;
            // The grid only records the order and repaints the header; sorting the rows is left to
            // the OnOrdenar handler.
            FColunaOrdenada = col;
            FOrdemCrescente = crescente;
            viewport()->update(0, 0, viewport()->width(), AlturaCabecalho());
            OnOrdenar(this, col, crescente);
        };
        FMenuColuna->OnLimpar = [this](TMenuColunaGridC* m) {
            if (m->Dados())
                LimparFiltroDoCampo(m->Dados()->Chave);
        };
        FMenuColuna->OnFechou = [this](TMenuColunaGridC* m) {
            if (!m->ChaveFechada().isEmpty())
                RegistrarMenuFechado(m->ChaveFechada());
            FCampoDoMenuAberto.clear();
            viewport()->update(0, 0, viewport()->width(), AlturaCabecalho());
        };
    }
    // The key must be read before dados is moved into Abrir, and set before the repaint so the
    // arrow is drawn as open.
    FCampoDoMenuAberto = dados->Chave;
    viewport()->update(0, 0, viewport()->width(), AlturaCabecalho());
    const int col = int(std::find_if(FColunas.begin(), FColunas.end(), [c](const auto& p) { return p.get() == c; }) -
                        FColunas.begin());
    const QRect cel = RetanguloCelula(col, -1);
    FMenuColuna->Abrir(std::move(dados), QRect(viewport()->mapToGlobal(cel.topLeft()), cel.size()));
}

} // namespace mesalto::controles
