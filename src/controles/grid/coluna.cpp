/*
 * Models a grid column: a type, a field name and the settings of each type, plus the readers that
 * turn the dataset's value at a row into the text, number, date, tags, colour or icon of a cell.
 * Readers find their field by name through Field() and DataSet() at each call, so no field pointer
 * is kept across a change of dataset. A top-level column owns one subitem of the same class,
 * limited to the types in kTiposDeSubitem. Changes are reported to the grid through Mudou. Lookup
 * texts are the one kind of cell value cached here, and they depend on the list source and its two
 * field names.
 */
#include "controles/grid/coluna.h"

#include "controles/cards/card_dados.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/grid.h"
#include "controles/grid/valores.h"
#include "plataforma/nucleo/currency.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

#include <cmath>

namespace mesalto::controles {

using dados::Campo;
using dados::TipoCampo;

namespace {

// Types whose raw value is read straight as a double and that may use the field's DisplayFormat.
// The others, booleans and dates included, reach ValorDe as text to be parsed.
bool CampoNumerico(TipoCampo t)
{
    switch (t) {
    case TipoCampo::Inteiro16:
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro64:
    case TipoCampo::Flutuante:
    case TipoCampo::Moeda:
        return true;
    default:
        return false;
    }
}

bool CampoDeTexto(TipoCampo t) { return t == TipoCampo::Texto || t == TipoCampo::Memo; }

bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

double ParaDouble(const Campo&, const QVariant& v)
{
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>().paraDouble();
    return v.toDouble();
}

// The order matters: the pointer and the open state are tested before the record count is asked
// for. Row readers rely on this to accept a null dataset or a row such as -1.
bool LinhaValida(const dados::ConjuntoDados* ds, int linha)
{
    return ds && ds->Active() && linha >= 0 && linha < ds->RecordCount();
}

// Indexed by the value of the column type in NomeDoTipo, so the order must follow the enumeration
// and a new type needs its name at the same position.
const char* const kNomesDosTipos[kQuantosTipos] = {
    "texto", "valor", "chip", "lookup", "check", "marcado", "foto", "acoes",
    "avatar", "data", "progresso", "etiquetas", "interruptor", "link", "icone", "duracao"};

} // namespace

TColunaGridCv2::TColunaGridCv2(TDBGridCv2* grid, TColunaGridCv2* mae) : FGrid(grid), FMae(mae)
{
    // The subitem gets this column as its parent and therefore creates none of its own, which ends
    // the recursion after one level.
    if (!mae)
        // The subitem (TSubitemGridCv2) is owned directly: no one-item collection (TSubitensGridCv2).
        FSubitem = std::make_unique<TColunaGridCv2>(grid, this);
}

TColunaGridCv2::~TColunaGridCv2() = default;

void TColunaGridCv2::Mudou()
{
    if (FGrid)
        FGrid->ColunaMudou(this);
}

// Copies settings, not place: the grid and the parent stay those of this column. The setters
// called on the way may notify the grid before the copy is complete; the final Mudou covers the
// fields assigned directly.
void TColunaGridCv2::Assign(const TColunaGridCv2& o)
{
    if (&o == this)
        return;
    FFieldName = o.FFieldName;
    FTitulo = o.FTitulo;
    FTituloDefinido = o.FTituloDefinido;
    FWidth = o.FWidth;
    FAjusteDoLayout = o.FAjusteDoLayout;
    FVisible = o.FVisible;
    FReadOnly = o.FReadOnly;
    FColor = o.FColor;
    Alignment = o.Alignment;
    AlinhamentoTitulo = o.AlinhamentoTitulo;
    Fonte = o.Fonte;
    // A subitem keeps its own type when the source's type is not allowed in a subitem; the
    // remaining settings are copied all the same.
    if (!EhSubitem() || TemTipo(kTiposDeSubitem, o.FTipo))
        FTipo = o.FTipo;
    if (FSubitem && o.FSubitem)
        FSubitem->Assign(*o.FSubitem);
    FLinhas = o.FLinhas;
    FNegrito = o.FNegrito;
    FCorTexto = o.FCorTexto;
    FCasas = o.FCasas;
    FMoeda = o.FMoeda;
    FMilhar = o.FMilhar;
    FResumo = o.FResumo;
    FRotuloResumo = o.FRotuloResumo;
    FResumoDe = o.FResumoDe;
    FCampoResumo = o.FCampoResumo;
    FFormatoResumo = o.FFormatoResumo;
    FRegras = o.FRegras;
    FCor = o.FCor;
    FEstilo = o.FEstilo;
    FEditavel = o.FEditavel;
    SetListSource(o.ListSource());
    // Goes through the setter because this column's grid has to subscribe to the image cache as
    // well.
    SetImagens(o.Imagens());
    FCampoChave = o.FCampoChave;
    FCampoLista = o.FCampoLista;
    // Needed because the key and list field names were written directly, bypassing the setters
    // that empty the cache.
    LimparCacheDaLista();
    FValorMarcado = o.FValorMarcado;
    FValorDesmarcado = o.FValorDesmarcado;
    FLado = o.FLado;
    FElastica = o.FElastica;
    FAcoes = o.FAcoes;
    OnClick = o.OnClick;
    OnMudou = o.OnMudou;
    FAcoesSoNaCorrente = o.FAcoesSoNaCorrente;
    FMaximoDeBotoes = o.FMaximoDeBotoes;
    FCampoFoto = o.FCampoFoto;
    FMostrarNome = o.FMostrarNome;
    FRelativoAHoje = o.FRelativoAHoje;
    FFormatoData = o.FFormatoData;
    FCorPorSinal = o.FCorPorSinal;
    FMostrarSinal = o.FMostrarSinal;
    FMaximo = o.FMaximo;
    FMostrarValor = o.FMostrarValor;
    FLimiteAlerta = o.FLimiteAlerta;
    FSeparador = o.FSeparador;
    FOcultarRepetidos = o.FOcultarRepetidos;
    FApararZeros = o.FApararZeros;
    FFiltravel = o.FFiltravel;
    FIcone = o.FIcone;
    FCampoIcone = o.FCampoIcone;
    FCampoCorFundo = o.FCampoCorFundo;
    FRaioCanto = o.FRaioCanto;
    FUnidadeDuracao = o.FUnidadeDuracao;
    Mudou();
}

QString TColunaGridCv2::Titulo() const
{
    // The flag, not the text, decides: a title set to an empty string stays empty instead of
    // falling back to the field's label.
    if (FTituloDefinido)
        return FTitulo;
    if (const Campo* c = Field())
        return c->DisplayLabel();
    return FFieldName;
}

void TColunaGridCv2::SetTitulo(const QString& t)
{
    if (FTituloDefinido && FTitulo == t)
        return;
    FTitulo = t;
    FTituloDefinido = true;
    Mudou();
}

void TColunaGridCv2::SetWidth(int v)
{
    if (v < 0)
        return;
    // An explicit width discards the layout's adjustment, even when the number itself is the same
    // as before.
    FAjusteDoLayout = 0;
    Trocar(FWidth, v);
}

void TColunaGridCv2::SetTipo(TTipoColunaGridCv2 t)
{
    if (t == FTipo || (EhSubitem() && !TemTipo(kTiposDeSubitem, t)))
        return;
    FTipo = t;
    Mudou();
}

void TColunaGridCv2::SetLinhas(int v)
{
    if (v >= 1)
        Trocar(FLinhas, v);
}

void TColunaGridCv2::SetCasas(int v)
{
    // Out-of-range values are dropped, not clamped: asking for 7 places keeps the previous
    // setting. The other numeric setters here do likewise with their own limits.
    if (v >= 0 && v <= 6)
        Trocar(FCasas, v);
}

void TColunaGridCv2::SetLado(int v)
{
    if (v >= 0)
        Trocar(FLado, v);
}

void TColunaGridCv2::SetRaioCanto(int v)
{
    // -1 asks for the automatic radius worked out in RaioDoTile, while 0 is a real value meaning
    // square corners.
    if (v >= -1)
        Trocar(FRaioCanto, v);
}

void TColunaGridCv2::SetMaximoDeBotoes(int v)
{
    if (v >= 0)
        Trocar(FMaximoDeBotoes, v);
}

void TColunaGridCv2::SetMaximo(double v)
{
    // The comparison also rejects NaN, so the maximum stays a positive number.
    if (v > 0)
        Trocar(FMaximo, v);
}

void TColunaGridCv2::SetSeparador(const QString& v)
{
    if (!v.isEmpty())
        Trocar(FSeparador, v);
}

void TColunaGridCv2::SetListSource(dados::ConjuntoDados* ds)
{
    if (ds == FListSource.data())
        return;
    // The text cache is not emptied here; TextoDaLista notices the different source on its next
    // use and empties it then.
    FListSource = ds;
    Mudou();
}

void TColunaGridCv2::SetCampoChave(const QString& c)
{
    if (c == FCampoChave)
        return;
    FCampoChave = c;
    LimparCacheDaLista();
    Mudou();
}

void TColunaGridCv2::SetCampoLista(const QString& c)
{
    if (c == FCampoLista)
        return;
    FCampoLista = c;
    LimparCacheDaLista();
    Mudou();
}

void TColunaGridCv2::SetImagens(TCacheImagensC* c)
{
    if (c == FImagens.data())
        return;
    FImagens = c;
    if (FGrid && c)
        FGrid->AssinarCache(c);
    Mudou();
}

QString TColunaGridCv2::CampoSubtexto() const { return FSubitem ? FSubitem->FieldName() : QString(); }

void TColunaGridCv2::SetCampoSubtexto(const QString& c)
{
    if (!FSubitem)
        return;
    FSubitem->SetFieldName(c);
    // TextoSecundario reads nothing but a tcTexto subitem, so naming a field also sets that type.
    // An empty name leaves the type as it was.
    if (!c.isEmpty())
        FSubitem->SetTipo(tcTexto);
    Mudou();
}

void TColunaGridCv2::LimparCacheDaLista()
{
    FTextosDaLista.clear();
    FListaDosTextos = nullptr;
}

dados::ConjuntoDados* TColunaGridCv2::DataSet() const
{
    // The first owner present answers, even with null: a column in a grid without a dataset does
    // not fall back to FConjunto.
    if (FGrid)
        return FGrid->DataSet();
    if (FMae)
        return FMae->DataSet();
    return FConjunto.data();
}

// Null when the name is empty, there is no dataset or the field is not found; callers have to test
// it each time.
Campo* TColunaGridCv2::Field() const
{
    if (FFieldName.isEmpty())
        return nullptr;
    const dados::ConjuntoDados* ds = DataSet();
    return ds ? ds->FindField(FFieldName) : nullptr;
}

// ---- catalogue -----------------------------------------------------------

QString TColunaGridCv2::NomeDoTipo(TTipoColunaGridCv2 t)
{
    return (t >= 0 && t < kQuantosTipos) ? QString::fromLatin1(kNomesDosTipos[t]) : QString();
}

TTiposColunaGridCv2 TColunaGridCv2::TiposParaCampo(TipoCampo tipo, bool temCampo)
{
    if (!temCampo)
        return Tipos({tcMarcado, tcAcoes});
    switch (tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
        return Tipos({tcTexto, tcChip, tcLookup, tcCheck, tcMarcado, tcFoto, tcAvatar, tcEtiquetas, tcInterruptor,
                      tcLink, tcIcone});
    case TipoCampo::Inteiro16:
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro64:
        return Tipos({tcTexto, tcValor, tcChip, tcLookup, tcCheck, tcMarcado, tcFoto, tcAvatar, tcProgresso,
                      tcInterruptor, tcIcone, tcDuracao});
    case TipoCampo::Booleano:
        return Tipos({tcTexto, tcChip, tcCheck, tcInterruptor});
    case TipoCampo::Flutuante:
    case TipoCampo::Moeda:
        return Tipos({tcTexto, tcValor, tcProgresso, tcDuracao});
    case TipoCampo::Data:
    case TipoCampo::Hora:
    case TipoCampo::DataHora:
        return Tipos({tcTexto, tcData});
    case TipoCampo::Bytes:
        return Tipos({tcTexto, tcFoto});
    }
    // Reached by a field type the switch does not list: everything is offered except actions,
    // which are for columns without a field.
    return kTodosOsTipos & ~Tipos({tcAcoes});
}

TTiposColunaGridCv2 TColunaGridCv2::TiposPossiveis() const
{
    TTiposColunaGridCv2 r;
    if (FFieldName.trimmed().isEmpty())
        r = TiposParaCampo(TipoCampo::Texto, false);
    else if (const Campo* c = Field())
        r = TiposParaCampo(c->DataType(), true);
    else
        r = kTodosOsTipos & ~Tipos({tcAcoes});
    return EhSubitem() ? (r & kTiposDeSubitem) : r;
}

// These lists also define which properties depend on the type. Adding a name to one list hides it
// from the types that do not list it, because PropriedadeVisivel treats a name found in no list as
// common to all.
QStringList TColunaGridCv2::PropriedadesDoTipo(TTipoColunaGridCv2 t)
{
    auto L = [](const char* s) { return QString::fromLatin1(s).split(QLatin1Char(','), Qt::SkipEmptyParts); };
    switch (t) {
    case tcTexto:
        return L("Subitem,Linhas,Negrito,CorTexto,Resumo,RotuloResumo,ResumoDe,CampoResumo,Alignment,ReadOnly,"
                 "OcultarRepetidos,Filtravel");
    case tcValor:
        return L("Subitem,Casas,Moeda,Milhar,ApararZeros,Resumo,RotuloResumo,FormatoResumo,ResumoDe,CampoResumo,"
                 "Negrito,CorTexto,CorPorSinal,MostrarSinal,Alignment,ReadOnly,OcultarRepetidos,Filtravel");
    case tcChip:
        return L("Estilo,CampoCorFundo,Editavel,Resumo,RotuloResumo,ResumoDe,CampoResumo,OnMudou,Alignment,ReadOnly,"
                 "OcultarRepetidos,Filtravel");
    case tcLookup:
        return L("ListSource,CampoChave,CampoLista,Editavel,CorTexto,Resumo,RotuloResumo,ResumoDe,CampoResumo,"
                 "OnMudou,Alignment,ReadOnly,OcultarRepetidos,Filtravel");
    case tcCheck:
    case tcInterruptor:
        return L("ValorMarcado,ValorDesmarcado,Editavel,Cor,OnMudou,ReadOnly,Filtravel");
    case tcMarcado:
        return L("Cor,OnMudou");
    case tcFoto:
        return L("Imagens,Lado");
    case tcAcoes:
        return L("Acoes,Cor,AcoesSoNaCorrente,MaximoDeBotoes");
    case tcAvatar:
        return L("Subitem,CampoFoto,MostrarNome,Lado,Imagens,Negrito,CorTexto,Filtravel");
    case tcData:
        return L("Subitem,RelativoAHoje,FormatoData,Negrito,CorTexto,Alignment,OcultarRepetidos,Filtravel");
    case tcProgresso:
        return L("Maximo,MostrarValor,LimiteAlerta,Cor,CampoCorFundo,CorTexto,Filtravel");
    case tcEtiquetas:
        return L("Separador,Cor,Alignment,Filtravel");
    case tcLink:
        return L("Negrito,CorTexto,Alignment,Filtravel");
    case tcIcone:
        return L("Subitem,Icone,CampoIcone,CampoCorFundo,Cor,RaioCanto,Lado,MostrarNome,Negrito,CorTexto,Alignment,"
                 "Filtravel");
    case tcDuracao:
        return L("Subitem,UnidadeDuracao,Negrito,CorTexto,Alignment,Resumo,RotuloResumo,ResumoDe,CampoResumo,"
                 "Filtravel");
    }
    return {};
}

QStringList TColunaGridCv2::PropriedadesTipadas()
{
    QStringList r;
    for (int t = 0; t < kQuantosTipos; ++t)
        for (const QString& n : PropriedadesDoTipo(TTipoColunaGridCv2(t)))
            if (!r.contains(n))
                r << n;
    return r;
}

bool TColunaGridCv2::PropriedadeVisivel(TTipoColunaGridCv2 t, const QString& nome)
{
    static const QStringList kOcultas = {"ButtonStyle", "DropDownRows", "Expanded", "ImeMode",
                                         "ImeName",     "PickList",     "CampoSubtexto", "AcoesSoNoHover"};
    if (kOcultas.contains(nome, Qt::CaseInsensitive))
        return false;
    // "Width" is in no list and shows for every type; "Casas" is listed for tcValor alone, so it
    // shows there and is hidden for tcChip.
    if (!PropriedadesTipadas().contains(nome, Qt::CaseInsensitive))
        return true;
    return PropriedadesDoTipo(t).contains(nome, Qt::CaseInsensitive);
}

bool TColunaGridCv2::PropriedadeVisivelNoSubitem(TTipoColunaGridCv2 t, const QString& nome)
{
    // Settings that belong to the whole column or its row, such as width, summary, actions and
    // editing, are left out before the type's own rule is asked.
    static const QStringList kFora = {"Subitem",      "Width",     "Visible",           "Title",
                                      "Elastica",     "Resumo",    "RotuloResumo",      "FormatoResumo",
                                      "ResumoDe",     "CampoResumo", "Linhas",          "Acoes",
                                      "AcoesSoNaCorrente", "MaximoDeBotoes", "Editavel", "ReadOnly", "Filtravel"};
    if (kFora.contains(nome, Qt::CaseInsensitive))
        return false;
    return PropriedadeVisivel(t, nome);
}

QString TColunaGridCv2::NomeExibicao() const
{
    // Field name first, then a title that was set, then the type name. A tcValor column on TOTAL
    // reads "TOTAL - valor"; a tcChip with neither reads just "chip", since the suffix is not
    // repeated.
    QString r = !FFieldName.isEmpty() ? FFieldName : FTituloDefinido ? FTitulo : NomeDoTipo(FTipo);
    if (FTipo != tcTexto && r != NomeDoTipo(FTipo))
        r += QStringLiteral(" - ") + NomeDoTipo(FTipo);
    return r;
}

QString TColunaGridCv2::CaminhoDoNome(const QString& nomeDaMae) const
{
    return EhSubitem() ? nomeDaMae + QStringLiteral(".Subitem") : nomeDaMae;
}

// ---- readers ---------------------------------------------------------------

QString TColunaGridCv2::TextoPrincipal(int linha) const
{
    const Campo* c = Field();
    if (!c || !LinhaValida(DataSet(), linha))
        return {};
    return c->TextoNaLinha(linha);
}

QString TColunaGridCv2::TextoSecundario(int linha) const
{
    if (!TemSubitem() || FSubitem->Tipo() != tcTexto)
        return {};
    const dados::ConjuntoDados* ds = DataSet();
    if (!LinhaValida(ds, linha))
        return {};
    // The subitem contributes its field name only; the lookup uses this column's dataset, the one
    // whose row was just checked.
    const Campo* c = ds->FindField(FSubitem->FieldName());
    return c ? c->TextoNaLinha(linha) : QString();
}

// False means there is no number (no field, bad row, null, blank or unreadable text), which a
// caller can tell apart from a true zero. v is 0 in all those cases.
bool TColunaGridCv2::ValorDe(int linha, double& v) const
{
    v = 0;
    const Campo* c = Field();
    if (!c || !LinhaValida(DataSet(), linha))
        return false;
    const QVariant bruto = c->ValorNaLinha(linha);
    if (Nulo(bruto))
        return false;
    if (CampoNumerico(c->DataType())) {
        v = ParaDouble(*c, bruto);
        return true;
    }
    const QString s = c->textoSimples(bruto).trimmed();
    if (s.isEmpty())
        return false;
    if (!TValoresC::Interpretar(s, v)) {
        // Clears whatever the parser may have left in v before failing.
        v = 0;
        return false;
    }
    return true;
}

QString TColunaGridCv2::FormatarNumero(double v) const
{
    // A column typed by its field obeys the field's DisplayFormat when it has one; places,
    // currency, thousands and zero trimming are then not applied.
    if (FTipadaPeloCampo) {
        const Campo* c = Field();
        if (c && CampoNumerico(c->DataType()) && !c->DisplayFormat().isEmpty())
            return FormatFloat(c->DisplayFormat(), v);
    }
    QString s = TValoresC::Formatar(v, FCasas, FMoeda, FMilhar);
    // Trims after the decimal comma only: "12,50" becomes "12,5" and "12,00" becomes "12". Without
    // the test for the comma, "100" would lose its zeros.
    if (FApararZeros && FCasas > 0 && s.contains(QLatin1Char(','))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
    }
    return s;
}

QString TColunaGridCv2::TextoDoValor(double v) const
{
    const QString s = FormatarNumero(v);
    return (FMostrarSinal && v > 0) ? QStringLiteral("+") + s : s;
}

bool TColunaGridCv2::DataDe(int linha, QDateTime& d) const
{
    d = {};
    const Campo* c = Field();
    if (!c || !LinhaValida(DataSet(), linha))
        return false;
    const QVariant bruto = c->ValorNaLinha(linha);
    if (Nulo(bruto))
        return false;
    switch (c->DataType()) {
    case TipoCampo::Data:
        d = QDateTime(bruto.toDate(), QTime(0, 0));
        break;
    case TipoCampo::Hora:
        // A time alone needs some day to form a valid QDateTime; 30/12/1899 is day zero of the
        // Delphi date type.
        d = QDateTime(QDate(1899, 12, 30), bruto.toTime());
        break;
    case TipoCampo::DataHora:
        d = bruto.toDateTime();
        break;
    default: {
        const QString s = c->textoSimples(bruto).trimmed();
        d = StrToDateTimeDef(s);
        break;
    }
    }
    return d.isValid();
}

QString TColunaGridCv2::FormatarData(const QDateTime& d) const
{
    if (!FFormatoData.isEmpty())
        return FormatDateTime(FFormatoData, d);
    // Midnight counts as "no time", so a date-time at 00:00 prints as a bare date.
    const bool temHora = d.time().isValid() && d.time() != QTime(0, 0);
    return FormatDateTime(temHora ? QStringLiteral("dd/mm/yyyy hh:nn") : QStringLiteral("dd/mm/yyyy"), d);
}

QString TColunaGridCv2::TextoDaData(int linha) const
{
    QDateTime d;
    if (!DataDe(linha, d))
        return {};
    return FRelativoAHoje ? TextoDataRelativa(d, Relogio::agora()) : FormatarData(d);
}

QString TColunaGridCv2::TextoDataRelativa(const QDateTime& d, const QDateTime& agora)
{
    // Counts calendar days, not 24-hour spans: 23:59 seen two minutes later, at 00:01, is already
    // "ontem".
    const qint64 dif = agora.date().daysTo(d.date());
    const bool temHora = d.time() != QTime(0, 0);
    const QString hora = temHora ? QLatin1Char(' ') + d.time().toString(QStringLiteral("HH:mm")) : QString();
    if (dif == 0)
        return QStringLiteral("hoje") + hora;
    if (dif == -1)
        return QStringLiteral("ontem") + hora;
    if (dif == 1)
        return QStringLiteral("amanhã") + hora;
    const qint64 n = dif < 0 ? -dif : dif;
    qint64 q;
    const char *um, *muitos;
    // Whole units, rounded down: 13 days are "1 semana", 29 are "4 semanas", 30 are "1 mês", 364
    // are "12 meses" and 365 are "1 ano". So 45 days ago reads "há 1 mês". The hour is shown just
    // for yesterday, today and tomorrow.
    if (n <= 6) {
        q = n, um = "dia", muitos = "dias";
    } else if (n < 30) {
        q = n / 7, um = "semana", muitos = "semanas";
    } else if (n > 364) {
        q = n / 365, um = "ano", muitos = "anos";
    } else {
        q = n / 30, um = "mês", muitos = "meses";
    }
    const QString conta = q == 1 ? QStringLiteral("1 ") + QString::fromUtf8(um)
                                 : QString::number(q) + QLatin1Char(' ') + QString::fromUtf8(muitos);
    return (dif < 0 ? QStringLiteral("há ") : QStringLiteral("em ")) + conta;
}

QString TColunaGridCv2::TextoDaDuracao(double valor, TUnidadeDuracaoGridCv2 unidade)
{
    // A unit other than seconds or hours is taken as minutes. 1.5 hours become 90 and read "1h
    // 30m"; 65 minutes read "1h 05m"; 150 seconds are 2.5 minutes and round to "2m".
    double minutos = unidade == duSegundos ? valor / 60.0 : unidade == duHoras ? valor * 60.0 : valor;
    qint64 m = qint64(std::nearbyint(minutos));  // default rounding mode: halves to even
    if (m < 0)
        m = 0;
    if (m < 60)
        return QStringLiteral("%1m").arg(m);
    return QStringLiteral("%1h %2m").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
}

QStringList TColunaGridCv2::Etiquetas(int linha) const
{
    if (FSeparador.isEmpty())
        return {};
    const QString texto = TextoPrincipal(linha);
    QStringList r;
    QString atual;
    auto fechar = [&] {
        const QString t = atual.trimmed();
        if (!t.isEmpty())
            r << t;
        atual.clear();
    };
    for (QChar ch : texto) {
        // Each character of the separator splits by itself; it is not matched as a whole string.
        // With ";," the text "a; b,,c" gives a, b and c, blanks trimmed and empty pieces dropped.
        // Repeated tags are kept.
        if (FSeparador.contains(ch))
            fechar();
        else
            atual += ch;
    }
    // The last tag has no separator after it and would be lost without this call.
    fechar();
    return r;
}

bool TColunaGridCv2::MarcadoNoCampo(int linha) const
{
    const Campo* c = Field();
    if (!c || !LinhaValida(DataSet(), linha))
        return false;
    const QVariant bruto = c->ValorNaLinha(linha);
    if (Nulo(bruto))
        return false;
    if (c->DataType() == TipoCampo::Booleano)
        return bruto.toBool();
    // The field's text is trimmed and the case ignored, but FValorMarcado is compared as it
    // stands.
    return c->textoSimples(bruto).trimmed().compare(FValorMarcado, Qt::CaseInsensitive) == 0;
}

QString TColunaGridCv2::TextoDaLista(const QString& chave)
{
    dados::ConjuntoDados* lista = FListSource.data();
    // Without a usable list the key itself is shown, so the cell still says something.
    if (!lista || !lista->Active() || FCampoChave.isEmpty() || FCampoLista.isEmpty())
        return chave;
    if (chave.trimmed().isEmpty())
        return {};
    // Texts belong to one list source; a different one makes them all stale.
    if (FListaDosTextos != lista) {
        FTextosDaLista.clear();
        FListaDosTextos = lista;
    }
    // While the list is being edited or inserted into, no Lookup is made on it: cached texts are
    // used, and an unknown key reads as itself without being stored.
    if (lista->State() != dados::EstadoConjunto::Navegacao)
        return FTextosDaLista.value(chave, chave);
    if (auto it = FTextosDaLista.constFind(chave); it != FTextosDaLista.constEnd())
        return it.value();
    if (!lista->FindField(FCampoChave) || !lista->FindField(FCampoLista))
        return chave;
    QString r = chave;
    ++FConsultasDaLista;
    try {
        const QVariant v = lista->Lookup(FCampoChave, chave, FCampoLista);
        if (!Nulo(v) && !v.toString().isEmpty())
            r = v.toString();
    } catch (...) {
        // an unreadable key reads as itself
    }
    // Keys not found, or whose lookup threw, are stored too, so they are not searched again on
    // later calls. They keep that text until the cache is emptied.
    FTextosDaLista.insert(chave, r);
    return r;
}

const TRegraGridCv2* TColunaGridCv2::RegraDoChip(int linha) const
{
    const dados::ConjuntoDados* ds = DataSet();
    if (FFieldName.isEmpty() || !ds)
        return nullptr;
    return FRegras.PrimeiraQueCasa(ds, linha, FFieldName);
}

QString TColunaGridCv2::ProximoValorDoChip(const QString& gravado) const
{
    const QStringList ciclo = FRegras.ValoresDoCiclo();
    if (ciclo.isEmpty())
        return {};
    const QString g = gravado.trimmed();
    // Steps to the value after the stored one and wraps round: with A, B, C the value "c" leads to
    // A. A value outside the cycle starts at the first, and an empty cycle gives an empty string.
    for (int i = 0; i < ciclo.size(); ++i)
        if (ciclo[i].trimmed().compare(g, Qt::CaseInsensitive) == 0)
            return ciclo[(i + 1) % ciclo.size()];
    return ciclo.first();
}

TColor TColunaGridCv2::CorDoCampo(int linha, TColor padrao) const
{
    if (FCampoCorFundo.isEmpty())
        return padrao;
    const dados::ConjuntoDados* ds = DataSet();
    if (!LinhaValida(ds, linha))
        return padrao;
    const Campo* c = ds->FindField(FCampoCorFundo);
    if (!c)
        return padrao;
    const QVariant bruto = c->ValorNaLinha(linha);
    if (Nulo(bruto))
        return padrao;
    // A text field gives a colour derived from the name, so equal texts share one; any other type
    // is converted to an integer and used as the colour itself. Null, blank or unconvertible
    // values leave the default.
    if (CampoDeTexto(c->DataType())) {
        const QString s = c->textoSimples(bruto).trimmed();
        return s.isEmpty() ? padrao : TAvatarC::CorDoNome(s);
    }
    bool ok = false;
    const qint64 n = bruto.toLongLong(&ok);
    return ok ? TColor(n) : padrao;
}

TColor TColunaGridCv2::CorDoTile(int linha) const
{
    const TColor c = CorDoCampo(linha, FCor);
    // The accent is resolved at the time of the call, so a column left at clDefault follows a
    // change of palette.
    return c == clDefault ? Paleta.Acento : c;
}

TIconeC TColunaGridCv2::IconeDoTile(int linha) const
{
    const dados::ConjuntoDados* ds = DataSet();
    if (!FCampoIcone.isEmpty() && LinhaValida(ds, linha))
        if (const Campo* c = ds->FindField(FCampoIcone)) {
            const QString s = c->TextoNaLinha(linha).trimmed();
            if (!s.isEmpty()) {
                const TIconeC i = IconeDoNome(s);
                // A name that matches no icon falls through to the column's fixed icon instead of
                // leaving the tile empty.
                if (i != icNenhum)
                    return i;
            }
        }
    return FIcone;
}

int TColunaGridCv2::RaioDoTile(int lado) const
{
    if (FRaioCanto >= 0)
        return Escalar(FRaioCanto);
    // Automatic corners are 22% of the side, at least 2: a side of 32 gives 7 and a side of 8
    // gives 2. An explicit radius is scaled instead, whatever the side.
    return std::max(2, int(std::lround(lado * 0.22)));
}

TColor TColunaGridCv2::CorDeTextoSobre(TColor fundo)
{
    // System colours have to become real RGB before their channels are read.
    const TColor c = ColorToRGB(fundo);
    // Perceived brightness from 0 to 255, green weighing most. Pure red gives 76 and takes the
    // on-accent colour; yellow gives 225 and takes the normal text colour.
    const int lum = (299 * Vermelho(c) + 587 * VerdeDe(c) + 114 * AzulDe(c)) / 1000;
    return lum < 151 ? Paleta.SobreAcento : Paleta.Texto;
}

Qt::Alignment TColunaGridCv2::AlinhamentoEfetivo() const
{
    if (Alignment)
        return *Alignment;
    switch (FTipo) {
    case tcValor:
    case tcAcoes:
    case tcDuracao:
        return Qt::AlignRight;
    case tcCheck:
    case tcMarcado:
    case tcFoto:
    case tcInterruptor:
        return Qt::AlignHCenter;
    case tcAvatar:
    case tcIcone:
        // With the name hidden, the picture stands alone in the cell and is centred.
        return FMostrarNome ? Qt::AlignLeft : Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

Qt::Alignment TColunaGridCv2::AlinhamentoDoTitulo() const
{
    // Without an alignment of its own the title follows the cells, including one set explicitly
    // for them.
    return AlinhamentoTitulo ? *AlinhamentoTitulo : AlinhamentoEfetivo();
}

QString TColunaGridCv2::RotuloEfetivo() const
{
    return FRotuloResumo.trimmed().isEmpty() ? Titulo() : FRotuloResumo;
}

TCacheImagensC* TColunaGridCv2::CacheEfetivo() const
{
    // The column's own cache wins over the grid's; the result is null when neither exists.
    if (FImagens)
        return FImagens.data();
    return FGrid ? FGrid->Imagens() : nullptr;
}

} // namespace mesalto::controles
