/*
 * Shows a chart model in a window and fills it from a dataset when one is bound. Dataset notices
 * and binding changes go to PedirRecarga, which decides whether a load is due and posts an event;
 * event then runs CarregarDoDataSet, which walks the records into FModelo, and Pintar draws the
 * model. FRecarregar means a load is wanted, FCargaPostada that its event is queued, and FTrancaDS
 * above zero that the chart itself is moving through the records.
 */
#include "controles/foundation/grafico.h"

#include "controles/foundation/visitante_dataset.h"
#include "plataforma/dados/campo.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

TGraficoC::TGraficoC(QWidget* parent) : TControleJanelaC(parent)
{
    FRepintarNoHover = false;
    resize(mesalto::controles::Escalar(320), mesalto::controles::Escalar(200));
    setMouseTracking(true);
    // Silent during a load: the caller of CarregarDoDataSet repaints once when it is over.
    FModelo.AoMudarPontos = [this] {
        if (!FDestruindo && !FCarregando) update();
    };
    FModelo.AoMudarSeries = [this] {
        if (FDestruindo) return;
        PedirRecarga(true);
        update();
    };
    // The chart's link (TLinkGraficoC).
    FLigacao.AoMudarAtivo = [this] { PedirRecarga(true); };
    FLigacao.AoMudarDados = [this] { PedirRecarga(false); };
    // An edited record changes values without changing the count.
    FLigacao.AoMudarRegistro = [this](int) {
        // Notices raised while the chart walks the records must not mark it dirty, or a load would
        // ask for the next one.
        if (FTrancaDS > 0) return;
        FSujo = true;
        PedirRecarga(false);
    };
}

// The flag and the handlers go first, so that unlinking the dataset cannot start a load on a chart
// being torn down.
TGraficoC::~TGraficoC()
{
    FDestruindo = true;
    FLigacao.AoMudarAtivo = nullptr;
    FLigacao.AoMudarDados = nullptr;
    FLigacao.AoMudarRegistro = nullptr;
    FLigacao.DefinirConjunto(nullptr);
}

TPontoGraficoC* TGraficoC::Acrescentar(const QString& rotulo, double valor, TColor cor)
{
    return FModelo.Acrescentar(rotulo, valor, cor);
}
TPontoGraficoC* TGraficoC::Acrescentar(const QString& rotulo, const QVector<double>& valores)
{
    return FModelo.Acrescentar(rotulo, valores);
}
TSerieGraficoC* TGraficoC::AcrescentarSerie(const QString& titulo, const QString& campoValor, TColor cor)
{
    return FModelo.AcrescentarSerie(titulo, campoValor, cor);
}

// These settings are written straight into the model's fields, which raises no model notice, so
// the setter compares and repaints itself.
#define MESALTO_SETTER(nome, tipo, campo)                                                          \
    void TGraficoC::nome(tipo v)                                                                   \
    {                                                                                              \
        if (FModelo.campo == v) return;                                                            \
        FModelo.campo = v;                                                                         \
        update();                                                                                  \
    }
MESALTO_SETTER(setTipo, TTipoGraficoC, Tipo)
MESALTO_SETTER(setMostrarValores, bool, MostrarValores)
MESALTO_SETTER(setIncluirZero, bool, IncluirZero)
MESALTO_SETTER(setMostrarEixo, bool, MostrarEixo)
MESALTO_SETTER(setMinigrafico, bool, Minigrafico)
MESALTO_SETTER(setCorPorSinal, bool, CorPorSinal)
MESALTO_SETTER(setLegenda, TLegendaGraficoC, Legenda)
MESALTO_SETTER(setFormatoValor, const QString&, FormatoValor)
MESALTO_SETTER(setPontoRealcado, int, PontoRealcado)
#undef MESALTO_SETTER

void TGraficoC::setCores(const TCoresGraficoC& v)
{
    FModelo.Cores = v;
    update();
}

void TGraficoC::setDataSource(mesalto::dados::ConjuntoDados* ds)
{
    if (ds == FLigacao.Conjunto()) return;
    // The remembered state belongs to the old dataset; an equal record count in the new one must
    // not pass for unchanged.
    FAssinAtivo = false;
    FAssinContagem = -1;
    FLigacao.DefinirConjunto(ds);
    PedirRecarga(true);
    update();
}

void TGraficoC::setCampoRotulo(const QString& v)
{
    if (v == FCampoRotulo) return;
    FCampoRotulo = v;
    PedirRecarga(true);
    update();
}

void TGraficoC::setCampoValor(const QString& v)
{
    if (v == FCampoValor) return;
    FCampoValor = v;
    PedirRecarga(true);
    update();
}

bool TGraficoC::EstaLigadoADados() const
{
    if (!FLigacao.Conjunto()) return false;
    if (!FCampoValor.isEmpty()) return true;
    for (int s = 0; s < FModelo.NumDefinicoes(); ++s)
        if (!FModelo.Serie(s)->CampoValor().isEmpty()) return true;
    return false;
}

// FCampoValor stands in for series 0 alone: with it set to "valor" and series fields "" and
// "total", the results are "valor" and "total". A later series without a field gives an empty
// name.
QString TGraficoC::CampoDaSerie(int s) const
{
    QString c = s < FModelo.NumDefinicoes() ? FModelo.Serie(s)->CampoValor() : QString();
    if (c.isEmpty() && s == 0) c = FCampoValor;
    return c;
}

void TGraficoC::PedirRecarga(bool forcar)
{
    if (FTrancaDS >= 1 || FDestruindo || !EstaLigadoADados()) return;
    if (auto* ds = FLigacao.DataSet()) {
        const int contagem = ds->RecordCount();
        // An unforced request is dropped when a load was done, the count is the same and no edit
        // was reported: 12 records then and 12 now load nothing. An edit sets FSujo and so gets
        // through.
        if (!forcar && !FSujo && FAssinAtivo && contagem == FAssinContagem) return;
        FRecarregar = true;
        AgendarRecarga();
        return;
    }
    // Bound, but with no dataset to read: the points go, and the forgotten state makes the next
    // available dataset load afresh.
    FAssinAtivo = false;
    FAssinContagem = -1;
    FSujo = false;
    FRecarregar = false;
    FModelo.LimparPontos();
}

void TGraficoC::AgendarRecarga()
{
    // One queued event serves a whole burst of requests. Qt takes ownership of the posted event.
    if (!FRecarregar || FDestruindo || FCargaPostada) return;
    FCargaPostada = true;
    QCoreApplication::postEvent(this, new QEvent(EventoRecargaGrafico));
}

// Loads without waiting for the event loop; an event already queued then finds FRecarregar false
// and does nothing, unless an edit kept the load pending.
void TGraficoC::Recarregar()
{
    if (!EstaLigadoADados()) return;
    FRecarregar = true;
    CarregarDoDataSet();
    update();
}

void TGraficoC::CarregarDoDataSet()
{
    if (!FRecarregar) return;
    if (!EstaLigadoADados()) {
        FRecarregar = false;
        return;
    }
    auto* ds = FLigacao.DataSet();
    if (!ds) {
        FRecarregar = false;
        return;
    }
    if (!DataSetNavegavel(ds)) return;  // kept pending until the edit ends
    FRecarregar = false;
    FAssinAtivo = true;
    FAssinContagem = ds->RecordCount();
    FSujo = false;
    ++FRecargas;
    const int s = FModelo.NumSeries();
    QStringList campos;
    for (int k = 0; k < s; ++k) campos << CampoDaSerie(k);
    FCarregando = true;
    FModelo.IniciarAtualizacao();
    // Ends the batch even when the walk throws. TerminarAtualizacao runs before FCarregando is
    // cleared, so its notice still finds the load running and repaints nothing.
    struct Fim {
        TGraficoC* g;
        ~Fim()
        {
            g->FModelo.TerminarAtualizacao();
            g->FCarregando = false;
        }
    } fim{this};
    FModelo.LimparPontos();
    auto visita = VisitarDados(ds, &FTrancaDS, true, false);
    mesalto::dados::Campo* rotulo = FCampoRotulo.isEmpty() ? nullptr : ds->FindField(FCampoRotulo);
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QString texto;
        if (rotulo) {
            // A label that cannot be formatted stays empty, and its record still gets a point.
            try {
                texto = rotulo->DisplayText();
            } catch (...) {
            }
        }
        TPontoGraficoC* p = FModelo.Acrescentar(texto, 0.0);
        for (int k = 0; k < s; ++k) p->SetValores(k, NumeroDoCampo(ds, campos[k], false));
    }
    visita.reset();  // back to the user's record while the lock is held
}

void TGraficoC::Pintar(QPainter& p)
{
    FModelo.Pintar(p, rect(), font());
}

bool TGraficoC::event(QEvent* e)
{
    if (e->type() == EventoRecargaGrafico) {
        // Cleared before loading, so a later request can post again even if an edit holds this
        // load back.
        FCargaPostada = false;
        if (FRecarregar && !FDestruindo) {
            CarregarDoDataSet();
            update();
        }
        return true;
    }
    return TControleJanelaC::event(e);
}

void TGraficoC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    update();
}

void TGraficoC::mouseMoveEvent(QMouseEvent* e)
{
    TControleJanelaC::mouseMoveEvent(e);
    // The hand cursor signals a clickable point, so it is set only while a click handler exists.
    if (!OnPontoClick) return;
    const QPoint pt = e->position().toPoint();
    if (PontoEm(pt.x(), pt.y()) >= 0) setCursor(Qt::PointingHandCursor);
    else unsetCursor();
}

void TGraficoC::mouseReleaseEvent(QMouseEvent* e)
{
    TControleJanelaC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !OnPontoClick) return;
    const QPoint pt = e->position().toPoint();
    const int i = PontoEm(pt.x(), pt.y());
    if (i < 0) return;
    OnPontoClick(this, i, FModelo.RotulosPintados().value(i));
}

} // namespace mesalto::controles
