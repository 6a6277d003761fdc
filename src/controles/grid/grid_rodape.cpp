// The grid's footer: per-column totals read by row index (the cursor never
// moves), cached until the data or the marks change, recomputed from one
// posted refresh and painted only when the footer's text changed.
#include "controles/grid/grid.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/visitante_dataset.h"
#include "controles/grid/valores.h"
#include "plataforma/nucleo/formatador.h"

#include <QPainter>
#include <cmath>

namespace mesalto::controles {

// Accumulates, formats and paints the totals band under the grid. RecalcularTotais walks the
// records once and feeds the values that count into one accumulator per summarised column;
// TextoDoResumo then formats the figure a column asks for. FTotaisSujos marks the cache as stale.
// While FNaPinturaMoldura is above zero a paint is running, so stale totals are shown as they are
// and a refresh is posted. CMAtualizarRodape compares the new signature with the one PintarRodape
// stored and repaints if they differ.
void AcumularResumo(TResumoCalculadoGridCv2& t, bool temNumero, double v)
{
    // Contagem takes every value and Numeros only the numeric ones: "abc", 5 and 3 give Contagem
    // 3, Numeros 2, Soma 8, Minimo 3 and Maximo 5.
    t.Contagem += 1;
    if (!temNumero)
        return;
    t.Soma += v;
    // min and max start from the first number, whatever text rows came before it
    t.Numeros += 1;
    if (t.Numeros == 1) {
        t.Minimo = v;
        t.Maximo = v;
    } else {
        t.Minimo = std::min(t.Minimo, v);
        t.Maximo = std::max(t.Maximo, v);
    }
}

double ValorDoResumoCalculado(const TResumoCalculadoGridCv2& t, TResumoGridCv2 r)
{
    switch (r) {
    case rsSoma: return t.Soma;
    case rsContagem: return t.Contagem;
    // The mean divides by Numeros, so text values don't pull it down: a sum of 8 from two numbers
    // and one text gives 4. Without numbers it is 0, not a division by zero.
    case rsMedia: return t.Numeros > 0 ? t.Soma / t.Numeros : 0;
    case rsMinimo: return t.Minimo;
    case rsMaximo: return t.Maximo;
    case rsNenhum: break;
    }
    return 0;
}

namespace {
bool PalavraVerdadeira(const QString& s)
{
    static const QStringList sim = {QStringLiteral("S"),    QStringLiteral("1"),   QStringLiteral("T"),
                                    QStringLiteral("TRUE"), QStringLiteral("SIM"), QStringLiteral("Y"),
                                    QStringLiteral("V")};
    return sim.contains(s.trimmed().toUpper());
}
} // namespace

// The field tested is the column's CampoResumo or, when that is blank, the field of the first
// check or switch column. With no dataset, no columns or no field name to go by, the row counts; a
// field that can't be found or a null value leaves it out.
bool TDBGridCv2::CampoMarcadoLigado(TColunaGridCv2* col, int linha) const
{
    const dados::ConjuntoDados* ds = DataSet();
    if (!ds || FColunas.empty())
        return true;
    QString nome = col ? col->CampoResumo().trimmed() : QString();
    const TColunaGridCv2* check = nullptr;
    // A field named in CampoResumo may have no check column showing it. check then stays null, and
    // the text is judged by the word list instead of ValorMarcado.
    for (const auto& c : FColunas)
        if ((c->Tipo() == tcCheck || c->Tipo() == tcInterruptor) &&
            (nome.isEmpty() || c->FieldName().compare(nome, Qt::CaseInsensitive) == 0)) {
            check = c.get();
            break;
        }
    if (nome.isEmpty() && check)
        nome = check->FieldName();
    if (nome.isEmpty())
        return true;
    const dados::Campo* campo = ds->FindField(nome);
    if (!campo)
        return false;
    const QVariant v = campo->ValorNaLinha(linha);
    if (!v.isValid() || v.isNull())
        return false;
    if (campo->DataType() == dados::TipoCampo::Booleano)
        return v.toBool();
    const QString texto = campo->textoSimples(v).trimmed();
    if (check && !check->ValorMarcado().trimmed().isEmpty())
        return texto.compare(check->ValorMarcado().trimmed(), Qt::CaseInsensitive) == 0;
    return PalavraVerdadeira(texto);
}

bool TDBGridCv2::RegistroContaNoResumo(TColunaGridCv2* c, int linha)
{
    switch (c->ResumoDe()) {
    case reTodos: return true;
    case reMarcados: return EstaMarcado(ChaveDaLinha(ColunaDeMarcacao(), linha));
    case reCampoMarcado: return CampoMarcadoLigado(c, linha);
    }
    return true;
}

void TDBGridCv2::RecalcularTotais()
{
    dados::ConjuntoDados* ds = DataSet();
    if (!ds || FColunas.empty()) {
        FTotais.clear();
        FTotaisSujos = false;
        return;
    }
    // while a record is inserted or edited the previous totals stay (and stay stale)
    if (!DataSetNavegavel(ds))
        return;
    FTotais.clear();
    // Cleared before the rows are read, so a change flagged during the loop leaves the totals
    // stale for the next refresh instead of being wiped at the end.
    FTotaisSujos = false;
    ++FRecalculos;
    FRecalculando = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{FRecalculando};
    std::vector<TColunaGridCv2*> comResumo;
    for (const auto& c : FColunas)
        if (c->Resumo() != rsNenhum)
            comResumo.push_back(c.get());
    // acc, campos and numericos run parallel to comResumo: index i is the same column in all four.
    std::vector<TResumoCalculadoGridCv2> acc(comResumo.size());
    // fields resolved once; numeric fields read their raw value
    std::vector<const dados::Campo*> campos;
    std::vector<bool> numericos;
    for (TColunaGridCv2* c : comResumo) {
        const dados::Campo* f = c->Field();
        campos.push_back(f);
        numericos.push_back(f && dados::tipoNumerico(f->DataType()));
    }
    const int n = ds->RecordCount();
    for (int linha = 0; linha < n; ++linha)
        for (size_t i = 0; i < comResumo.size(); ++i) {
            TColunaGridCv2* c = comResumo[i];
            if (c->ResumoDe() != reTodos && !RegistroContaNoResumo(c, linha))
                continue;
            if (numericos[i]) {
                // Nulls are skipped, so a count is of filled values, not of records: 10 records
                // with 3 nulls give 7.
                const QVariant bruto = campos[i]->ValorNaLinha(linha);
                if (bruto.isValid() && !bruto.isNull())
                    AcumularResumo(acc[i], true, bruto.toDouble());
                continue;
            }
            const dados::Campo* f = campos[i];
            if (!f)
                continue;
            const QVariant bruto = f->ValorNaLinha(linha);
            if (!bruto.isValid() || bruto.isNull())
                continue;
            const bool ehTexto = f->DataType() == dados::TipoCampo::Texto || f->DataType() == dados::TipoCampo::Memo;
            if (!ehTexto) {
                // dates, times and Booleans are counted, never read as numbers
                AcumularResumo(acc[i], false, 0);
                continue;
            }
            const QString texto = f->textoSimples(bruto).trimmed();
            if (texto.isEmpty())
                continue;
            // only a text that starts like a number is read as one
            const QChar p = texto.at(0);
            double v = 0;
            // This test only opens the way to Interpretar. A word such as "Rua" passes on its R;
            // if Interpretar refuses it, it is counted but adds nothing to the sum.
            const bool pareceNumero = p.isDigit() || p == QLatin1Char('-') || p == QLatin1Char('+') ||
                                      p == QLatin1Char(',') || p == QLatin1Char('.') || p == QLatin1Char('R') ||
                                      p == QLatin1Char('(');
            if (pareceNumero && TValoresC::Interpretar(texto, v))
                AcumularResumo(acc[i], true, v);
            else
                AcumularResumo(acc[i], false, 0);
        }
    // Columns that accumulated nothing are stored too, so FTotais.contains means "calculated", not
    // "has values". TextoDoResumo relies on that.
    for (size_t i = 0; i < comResumo.size(); ++i)
        FTotais.insert(comResumo[i], acc[i]);
}

double TDBGridCv2::ValorDoResumo(TColunaGridCv2* c)
{
    if (!c)
        return 0;
    // Outside a paint a stale cache is rebuilt on the spot, unless the dataset is being edited;
    // inside one the old figure is returned and a refresh posted.
    if (FTotaisSujos) {
        if (FNaPinturaMoldura <= 0)
            RecalcularTotais();
        else
            AgendarRodape();
    }
    return ValorDoResumoCalculado(FTotais.value(c), c->Resumo());
}

// The column's own mask wins over everything, counts included. Without one, counts are written as
// whole numbers and the other summaries follow the column type.
QString TDBGridCv2::TextoDoResumo(TColunaGridCv2* c)
{
    if (!c || c->Resumo() == rsNenhum)
        return {};
    double v;
    if (MostrandoAmostra()) {
        v = c->Resumo() == rsContagem ? 3 : 1336.4;
    } else {
        // A column not yet in the cache stays blank during a paint, because ValorDoResumo would
        // read it as a default accumulator and show a false figure.
        if (FNaPinturaMoldura > 0 && FTotaisSujos && !FTotais.contains(c)) {
            AgendarRodape();
            return {};
        }
        v = ValorDoResumo(c);
    }
    if (!c->FormatoResumo().trimmed().isEmpty())
        return FormatFloat(c->FormatoResumo(), v);
    if (c->Resumo() == rsContagem)
        return QString::number(qint64(std::llround(v)));
    switch (c->Tipo()) {
    case tcDuracao: return c->TextoDaDuracaoDaColuna(v);
    case tcValor: return c->FormatarNumero(v);
    default: return TValoresC::Formatar(v, 2, false, true);
    }
}

QString TDBGridCv2::TextoDoRodape()
{
    QStringList partes;
    for (const auto& c : FColunas)
        if (c->Resumo() != rsNenhum)
            partes << c->RotuloEfetivo() + QStringLiteral(": ") + TextoDoResumo(c.get());
    QString texto = partes.join(QStringLiteral("     "));
    if (OnTextoRodape)
        OnTextoRodape(this, texto);
    return texto;
}

// With a handler, the text it leaves is the signature. Otherwise the visible columns are joined by
// index: counts of 12 and 7 in columns 0 and 2 give "0=12|2=7|", so hiding a column changes it as
// much as a new total does.
QString TDBGridCv2::AssinaturaDoRodape()
{
    if (OnTextoRodape)
        return TextoDoRodape();
    QString s;
    for (int i = 0; i < ColumnCount(); ++i) {
        TColunaGridCv2* c = Coluna(i);
        if (c->Visible() && c->Resumo() != rsNenhum)
            s += QString::number(i) + QLatin1Char('=') + TextoDoResumo(c) + QLatin1Char('|');
    }
    return s;
}

void TDBGridCv2::AgendarRodape()
{
    if (FMostrarRodape && !FDestruindo)
        Postar(mgRodape);
}

// Outside a paint, building the signature is what recalculates stale totals. FAssinaturaRodape is
// left alone here: PintarRodape sets it, so it describes what was last drawn. The flags are tested
// again because they may have changed since AgendarRodape posted.
void TDBGridCv2::CMAtualizarRodape()
{
    if (!FMostrarRodape || FDestruindo)
        return;
    const QString s = AssinaturaDoRodape();
    if (s != FAssinaturaRodape) {
        ++FRepinturasDoRodape;
        RepintarMoldura();
    }
}

bool TDBGridCv2::TemResumoDeMarcados() const
{
    for (const auto& c : FColunas)
        if (c->Resumo() != rsNenhum && c->ResumoDe() == reMarcados)
            return true;
    return false;
}

// Marks affect only reMarcados summaries; without one the cache stays valid and nothing is posted.
void TDBGridCv2::TotaisDosMarcadosMudaram()
{
    if (!TemResumoDeMarcados())
        return;
    FTotaisSujos = true;
    AgendarRodape();
}

// Columns without a field, and those whose field type isn't listed, keep the type they had.
void TDBGridCv2::TiparColunasPeloCampo()
{
    using dados::TipoCampo;
    for (const auto& c : FColunas) {
        const dados::Campo* f = c->Field();
        if (!f)
            continue;
        switch (f->DataType()) {
        case TipoCampo::Inteiro16:
        case TipoCampo::Inteiro32:
        case TipoCampo::Inteiro64:
            c->SetTipo(tcValor);
            c->SetCasas(0);
            c->SetMilhar(false);
            c->MarcarTipadaPeloCampo(true);
            break;
        case TipoCampo::Booleano: c->SetTipo(tcCheck); break;
        case TipoCampo::Flutuante:
        case TipoCampo::Moeda:
            c->SetTipo(tcValor);
            c->SetMoeda(f->DataType() == TipoCampo::Moeda);
            c->MarcarTipadaPeloCampo(true);
            break;
        case TipoCampo::Data:
        case TipoCampo::DataHora: c->SetTipo(tcData); break;
        default: break;
        }
    }
    viewport()->update();
}

QRect TDBGridCv2::RetanguloRodape() const
{
    if (!FMostrarRodape)
        return {};
    // Right under the rows (and the thin bar's gutter): a native horizontal
    // bar sits at the widget's bottom edge, below the margins, and would
    // cover a band anchored there.
    const QRect r = rect();
    const QRect vp = viewport()->geometry();
    // bottom() is the last pixel row inside the viewport, hence the + 1: with bottom 299, no
    // reserved gutter and a footer 30 high, the band covers rows 300 to 329.
    const int topo = vp.bottom() + 1 + (FReservaHorizontal ? LarguraDaBarraFina() : 0);
    return QRect(QPoint(r.left() + 1, topo), QPoint(vp.right() + LarguraDaBarraFina(), topo + AlturaRodape() - 1));
}

void TDBGridCv2::PintarRodape(QPainter& p)
{
    // Raised before any text is asked for, so ValorDoResumo can't recalculate in the middle of
    // painting; the destructor lowers it on every exit.
    ++FNaPinturaMoldura;
    struct Fim {
        int& n;
        ~Fim() { --n; }
    } fim{FNaPinturaMoldura};
    // Taken from the same cached totals that are drawn below. If they were stale, the refresh
    // finds a different signature once the figures change, and repaints.
    FAssinaturaRodape = AssinaturaDoRodape();
    const QRect banda = RetanguloRodape();
    PreencherRetangulo(p, banda, Paleta.SuperficieArea);
    DesenharLinhaHorizontal(p, banda.left(), banda.right() + 1, banda.top(), Paleta.Borda, 1);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(ParaQColor(Paleta.Texto));
    if (!OnTextoRodape) {
        const QPoint origem = viewport()->geometry().topLeft();
        for (int i = 0; i < ColumnCount(); ++i) {
            TColunaGridCv2* c = Coluna(i);
            if (!c->Visible() || c->Resumo() == rsNenhum)
                continue;
            // Only the left and right edges of this cell are used, so any row would do; -1 is
            // passed when no row is visible.
            QRect cel = RetanguloCelula(i, FLinhasVisiveis > 0 ? 0 : -1);
            if (cel.isEmpty())
                continue;
            // Cell rectangles are relative to the viewport, while the band is in widget
            // coordinates.
            cel.translate(origem);
            const QRect t(QPoint(cel.left() + Escalar(8) + 1, banda.top() + 1),
                          QPoint(cel.right() - Escalar(8) + 1, banda.bottom()));
            if (t.width() > 0)
                DesenharTexto(p, TextoDoResumo(c), t,
                              (c->AlinhamentoEfetivo() & Qt::AlignRight    ? DT_RIGHT
                               : c->AlinhamentoEfetivo() & Qt::AlignHCenter ? DT_CENTER
                                                                             : DT_LEFT) |
                                  DT_VCENTER);
        }
    } else {
        const QString texto = TextoDoRodape();
        if (!texto.isEmpty())
            DesenharTexto(p, texto,
                          QRect(QPoint(banda.left() + Escalar(12), banda.top() + 1),
                                QPoint(banda.right() - Escalar(12), banda.bottom())),
                          DT_RIGHT | DT_VCENTER);
    }
}

} // namespace mesalto::controles
