/*
 * Guards a walk over a dataset and reads its fields with neutral fallbacks. A visit is a shared
 * object: its constructor suspends the controls and may bookmark the record, and its destructor
 * undoes this in a fixed order. The field readers go through CampoDaFonte, which depends on
 * TemRegistroAtual, and then convert by field type or through text.
 */
#include "controles/foundation/visitante_dataset.h"

#include "plataforma/dados/campo.h"
#include "plataforma/nucleo/formatador.h"

#include <QList>

namespace mesalto::controles {

using mesalto::dados::EstadoConjunto;
using mesalto::dados::Marcador;
using mesalto::dados::TipoCampo;

namespace {

QList<const ConjuntoDados*>& registroSoLeitura()
{
    // Shared by the whole process and not locked. A list rather than a set, so nested visits to
    // one dataset each add and remove their own entry.
    static QList<const ConjuntoDados*> r;
    return r;
}

class TVisitaDeDados : public IVisitaDeDadosC {
public:
    TVisitaDeDados(ConjuntoDados* ds, int* tranca, bool voltar, bool soLeitura)
        : ds_(ds), tranca_(tranca), soLeitura_(soLeitura)
    {
        // A null dataset makes an empty visit: the counter is not touched here nor in the
        // destructor.
        if (!ds_) return;
        if (tranca_) ++*tranca_;
        ds_->DisableControls();
        if (voltar) {
            try {
                if (ds_->Active() && !ds_->IsEmpty()) marca_ = ds_->GetBookmark();
            } catch (...) {
                // 0 means no bookmark, so a failure here only gives up the return to the record.
                marca_ = 0;
            }
        }
    }

    ~TVisitaDeDados() override
    {
        if (!ds_) return;
        // Goes back while the controls are still disabled, so they are enabled on the user's
        // record and not on the last one walked.
        VoltarAoMarcador(ds_, marca_);
        try {
            if (soLeitura_) {
                registroSoLeitura().append(ds_);
                try {
                    ds_->EnableControls();
                } catch (...) {
                    // The entry must also go when enabling fails, or DataSetEmVisita would stay
                    // true for this dataset.
                    registroSoLeitura().removeOne(ds_);
                    throw;
                }
                registroSoLeitura().removeOne(ds_);
            } else {
                ds_->EnableControls();
            }
        } catch (...) {
            // A destructor must not throw; the controls' own failure is dropped here.
        }
        // Lowered last, so code that runs during EnableControls still finds the counter raised.
        if (tranca_) --*tranca_;
    }

private:
    // Neither the dataset nor the counter is owned; both must outlive the last reference to the
    // visit.
    ConjuntoDados* ds_;
    int* tranca_;
    Marcador marca_ = 0;
    bool soLeitura_;
};

} // namespace

VisitaDeDados VisitarDados(ConjuntoDados* ds, int* tranca, bool voltar, bool soLeitura)
{
    return std::make_shared<TVisitaDeDados>(ds, tranca, voltar, soLeitura);
}

VisitaDeDados VisitarDadosSemTranca(ConjuntoDados* ds, bool voltar, bool soLeitura)
{
    return VisitarDados(ds, nullptr, voltar, soLeitura);
}

bool DataSetEmVisita(const ConjuntoDados* ds)
{
    return ds && registroSoLeitura().contains(ds);
}

void VoltarAoMarcador(ConjuntoDados* ds, Marcador& marca)
{
    if (!ds || marca == 0) return;
    try {
        if (ds->BookmarkValid(marca)) ds->GotoBookmark(marca);
    } catch (...) {
        // a bookmark that cannot be reached leaves the cursor where the walk left it
    }
    marca = 0;
}

bool DataSetNavegavel(const ConjuntoDados* ds)
{
    return ds && ds->Active() && ds->State() == EstadoConjunto::Navegacao;
}

bool TemRegistroAtual(const ConjuntoDados* ds, bool design)
{
    if (design || !ds || !ds->Active()) return false;
    // A record being inserted counts as current even when the dataset has no rows yet.
    return !ds->IsEmpty() || ds->State() == EstadoConjunto::Insercao;
}

Campo* CampoDaFonte(const ConjuntoDados* ds, const QString& nome, bool design)
{
    if (nome.isEmpty() || !TemRegistroAtual(ds, design)) return nullptr;
    return ds->FindField(nome);
}

QString TextoDoCampo(const ConjuntoDados* ds, const QString& nome, bool design)
{
    Campo* c = CampoDaFonte(ds, nome, design);
    if (!c) return {};
    try {
        return c->AsString();
    } catch (...) {
        return {};
    }
}

double NumeroDoTexto(const QString& texto)
{
    QString t = texto.trimmed();
    // "12.50" becomes "12,50" and reads as 12.5. A point is never a thousands separator here:
    // "1.234" reads as 1.234.
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    double v = 0;
    return mesalto::TryStrToFloat(t, v) ? v : 0;
}

double NumeroDoCampo(const ConjuntoDados* ds, const QString& nome, bool design)
{
    Campo* c = CampoDaFonte(ds, nome, design);
    if (!c) return 0;
    try {
        if (c->IsNull()) return 0;
        // Numeric types are read directly; other types go through their text, so a text field
        // holding "12.50" also gives a number.
        switch (c->DataType()) {
        case TipoCampo::Inteiro16:
        case TipoCampo::Inteiro32:
        case TipoCampo::Inteiro64:
        case TipoCampo::Flutuante:
        case TipoCampo::Moeda:
            return c->AsFloat();
        default:
            return NumeroDoTexto(c->AsString());
        }
    } catch (...) {
        return 0;
    }
}

bool BooleanoDoTexto(const QString& texto)
{
    const QString t = texto.trimmed().toUpper();
    if (t.isEmpty()) return false;
    static const QStringList verdadeiros = {
        QStringLiteral("S"), QStringLiteral("SIM"), QStringLiteral("TRUE"), QStringLiteral("T"),
        QStringLiteral("Y"), QStringLiteral("YES"), QStringLiteral("V"), QStringLiteral("VERDADEIRO")};
    if (verdadeiros.contains(t)) return true;
    // "2" is true and "0" is false; a word such as "N" does not convert, gives 0 and is false too.
    return NumeroDoTexto(t) != 0;
}

bool BooleanoDoCampo(const ConjuntoDados* ds, const QString& nome, bool design)
{
    if (design || nome.isEmpty()) return false;
    Campo* c = CampoDaFonte(ds, nome, design);
    if (!c) return false;
    try {
        if (c->IsNull()) return false;
        if (c->DataType() == TipoCampo::Booleano) return c->AsBoolean();
        return BooleanoDoTexto(c->AsString());
    } catch (...) {
        return false;
    }
}

bool CondicaoDoCampo(const ConjuntoDados* ds, const QString& nome, bool design)
{
    // Without a field name there is no condition to fail, so the answer is true, the opposite of
    // BooleanoDoCampo's default.
    if (design || nome.isEmpty()) return true;
    return BooleanoDoCampo(ds, nome, design);
}

} // namespace mesalto::controles
