// The grid's marks (stored by key, so they survive sorts, filters and
// reopens), the tab-separated copy of rows and the type-ahead search.
// Marks, counts and copies read rows by index; only PercorrerMarcados moves
// the cursor, inside a visit that brings it back.
#include "controles/grid/grid.h"

#include "controles/foundation/paleta.h"
#include "controles/foundation/visitante_dataset.h"

#include <QApplication>
#include <QClipboard>
#include <cmath>

namespace mesalto::controles {

// Keeps marks as a set of text keys rather than row numbers, and derives the header state, the
// visits and the copied text from them. ChaveDaLinha turns a row into its key, using the column
// that ColunaDeMarcacao picks. A change to FMarcados is followed by the same steps: the cached
// count is made dirty, the totals and the view are refreshed, and only then does OnMarcar run.
// EstadoDosMarcados recounts lazily and puts the count off while the grid paints. The search at
// the end builds up typed text in FBusca and hands it to the data set's Locate.
TColunaGridCv2* TDBGridCv2::ColunaDeMarcacao() const
{
    TColunaGridCv2* primeira = nullptr;
    for (const auto& c : FColunas)
        if (c->Tipo() == tcMarcado) {
            // A visible mark column wins at once. The first hidden one is only remembered, so
            // marks keep a key column even when no mark column is shown.
            if (c->Visible())
                return c.get();
            if (!primeira)
                primeira = c.get();
        }
    return primeira;
}

TColunaGridCv2* TDBGridCv2::ColunaDoCampo(const QString& nome) const
{
    // Without this test an empty name would match the first column that has no field name.
    if (nome.isEmpty())
        return nullptr;
    for (const auto& c : FColunas)
        if (c->FieldName().compare(nome, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

// The key is the text of the column's field. Without a column or field it is the row number
// counted from 1, so row 0 gives "1", which names a position and not a record. A row out of range
// gives an empty key, which Marcar refuses.
QString TDBGridCv2::ChaveDaLinha(const TColunaGridCv2* c, int linha) const
{
    const dados::ConjuntoDados* ds = DataSet();
    if (!ds || linha < 0 || linha >= ds->RecordCount())
        return {};
    const dados::Campo* f = c ? c->Field() : nullptr;
    if (!f)
        return QString::number(linha + 1);
    return f->textoSimples(f->ValorNaLinha(linha));
}

void TDBGridCv2::Marcar(const QString& chave, bool valor)
{
    // Leaving when the state already matches keeps the handlers from running without a change.
    if (FSelecao == seNenhuma || chave.isEmpty() || EstaMarcado(chave) == valor)
        return;
    // Single selection holds one key at most, so the earlier one goes before the new one is
    // stored.
    if (valor && FSelecao == seUnica)
        FMarcados.Limpar();
    if (valor)
        FMarcados.Gravar(chave, true);
    else
        FMarcados.Esquecer(chave);
    SujarContagemDeMarcados();
    TotaisDosMarcadosMudaram();
    viewport()->update();
    if (OnMarcar)
        OnMarcar(this, chave, valor);
    AvisarMudancas();
}

void TDBGridCv2::MarcarTodos(TColunaGridCv2* c)
{
    if (!c)
        c = ColunaDeMarcacao();
    dados::ConjuntoDados* ds = DataSet();
    if (!c || FSelecao != seMultipla || !ds || !DataSetNavegavel(ds))
        return;
    // The new keys are stored in full before any OnMarcar call, so a handler sees the complete set
    // and cannot disturb the walk over the rows.
    QStringList novas;
    const int n = ds->RecordCount();
    for (int linha = 0; linha < n; ++linha) {
        const QString k = ChaveDaLinha(c, linha);
        if (!k.isEmpty() && !EstaMarcado(k)) {
            FMarcados.Gravar(k, true);
            novas << k;
        }
    }
    if (!novas.isEmpty()) {
        SujarContagemDeMarcados();
        TotaisDosMarcadosMudaram();
        viewport()->update();
        if (OnMarcar)
            for (const QString& k : novas)
                OnMarcar(this, k, true);
    }
    AvisarMudancas();
}

void TDBGridCv2::DesmarcarTodos()
{
    if (FMarcados.Quantidade() == 0)
        return;
    // The keys are copied first because Limpar empties the store and OnMarcar still needs them.
    const QStringList chaves = FMarcados.Chaves();
    FMarcados.Limpar();
    SujarContagemDeMarcados();
    TotaisDosMarcadosMudaram();
    viewport()->update();
    if (OnMarcar)
        for (const QString& k : chaves)
            OnMarcar(this, k, false);
    AvisarMudancas();
}

void TDBGridCv2::SetSelecao(TSelecaoGridCv2 v)
{
    if (v == FSelecao)
        return;
    FSelecao = v;
    // A single existing mark survives the change to seUnica; two or more are all removed. FSelecao
    // is already set, so the handlers see the new mode.
    if (v == seNenhuma || (v == seUnica && FMarcados.Quantidade() > 1))
        DesmarcarTodos();
    viewport()->update();
}

void TDBGridCv2::ContarMarcadosNaVista()
{
    dados::ConjuntoDados* ds = DataSet();
    if (!ds) {
        FMarcadosNaVista = FTotalNaVista = 0;
        FMarcadosNaVistaSujo = false;
        return;
    }
    // The dirty flag stays set here, so a later query tries the count again.
    if (!DataSetNavegavel(ds))
        return;
    ++FContagensDeMarcados;
    const TColunaGridCv2* c = ColunaDeMarcacao();
    int marcados = 0;
    const int n = ds->RecordCount();
    for (int linha = 0; linha < n; ++linha)
        if (EstaMarcado(ChaveDaLinha(c, linha)))
            ++marcados;
    FMarcadosNaVista = marcados;
    FTotalNaVista = n;
    FMarcadosNaVistaSujo = false;
}

TDBGridCv2::TEstadoMarcadosGridCv2 TDBGridCv2::EstadoDosMarcados()
{
    if (FMarcados.Quantidade() == 0)
        return emNenhum;
    if (FMarcadosNaVistaSujo) {
        // Counting reads every row, so during a paint it is only posted and this call answers with
        // the previous count.
        if (FPintando <= 0)
            ContarMarcadosNaVista();
        else if (!FDestruindo)
            Postar(mgMarcados);
    }
    // Marks may belong to records outside the current rows: three stored keys with none in view
    // give emNenhum, 2 of 5 rows give emParcial and 5 of 5 give emTodos.
    if (FMarcadosNaVista == 0)
        return emNenhum;
    return FMarcadosNaVista < FTotalNaVista ? emParcial : emTodos;
}

void TDBGridCv2::PercorrerMarcados(const std::function<void()>& acao)
{
    dados::ConjuntoDados* ds = DataSet();
    if (!acao || FMarcados.Quantidade() == 0 || !ds || !DataSetNavegavel(ds))
        return;
    const TColunaGridCv2* c = ColunaDeMarcacao();
    // the marked rows by bookmark first: the action may change what the rows are
    QList<dados::Marcador> alvos;
    for (int linha = 0; linha < ds->RecordCount(); ++linha)
        if (EstaMarcado(ChaveDaLinha(c, linha)))
            alvos << ds->MarcadorNaLinha(linha);
    const int topo = FTopo;
    {
        // The grid's walk guard (TVisitaDaGradeCv2) is the library's data visit.
        VisitaDeDados visita = VisitarDadosSemTranca(ds, true, false);
        // A bookmark that can no longer be reached is skipped and the visit goes on.
        for (dados::Marcador m : alvos)
            if (ds->GotoBookmark(m))
                acao();
    }
    SetTopo(topo);
}

void TDBGridCv2::AlternarMarca(TColunaGridCv2* c, bool shift)
{
    const int linha = RegistroCorrente();
    const int numero = linha + 1;
    // A range that MarcarIntervalo refuses falls through to the plain toggle. After a successful
    // range the anchor stays, so the next shift extends from the same row.
    if (shift && FSelecao == seMultipla && FAncoraMarcado > 0 && numero > 0 && numero != FAncoraMarcado &&
        MarcarIntervalo(c, FAncoraMarcado, numero))
        return;
    const QString chave = ChaveDaLinha(c, linha);
    const bool antes = EstaMarcado(chave);
    Marcar(chave, !antes);
    if (numero > 0) {
        FAncoraMarcado = numero;
        FAncoraChave = chave;
    }
    // Marcar may refuse the change, so OnMudou runs only if the mark really differs from before.
    if (c && EstaMarcado(chave) != antes && c->OnMudou)
        c->OnMudou(c);
}

bool TDBGridCv2::MarcarIntervalo(TColunaGridCv2* c, int de, int ate)
{
    dados::ConjuntoDados* ds = DataSet();
    if (!ds || !DataSetNavegavel(ds))
        return false;
    // the anchor must still be the same record (a re-sort moves other keys there)
    if (de < 1 || de > ds->RecordCount() || ChaveDaLinha(c, de - 1) != FAncoraChave)
        return false;
    // The ends may come in either order: from 6 to 2 gives rows 2 to 6. The loop only sets marks
    // and never clears one.
    const int lo = std::max(1, std::min(de, ate)), hi = std::min(ds->RecordCount(), std::max(de, ate));
    for (int n = lo; n <= hi; ++n)
        Marcar(ChaveDaLinha(c, n - 1), true);
    if (c && c->OnMudou)
        c->OnMudou(c);
    return true;
}

QString TDBGridCv2::TextoDaCelulaParaCopia(TColunaGridCv2* c, int linha)
{
    QString t;
    double v = 0;
    switch (c->Tipo()) {
    case tcTexto:
    case tcAvatar:
    case tcLink:
    case tcIcone: t = c->TextoPrincipal(linha); break;
    case tcValor:
        if (c->ValorDe(linha, v))
            t = c->TextoDoValor(v);
        break;
    case tcChip: {
        t = c->Field() ? c->Field()->TextoNaLinha(linha).trimmed() : QString();
        if (const TRegraGridCv2* r = c->RegraDoChip(linha); r && !r->Texto.isEmpty())
            t = r->Texto;
        break;
    }
    case tcLookup: t = c->TextoDaLista(c->Field() ? c->Field()->textoSimples(c->Field()->ValorNaLinha(linha)) : QString()); break;
    case tcCheck:
    case tcInterruptor: t = c->MarcadoNoCampo(linha) ? QStringLiteral("Sim") : QStringLiteral("Nao"); break;
    case tcData: {
        QDateTime d;
        if (c->DataDe(linha, d))
            t = c->FormatarData(d);
        break;
    }
    case tcProgresso:
        // The percentage is clamped as in the painted bar: 30 of 40 gives "75%" and 50 of 40 gives
        // "100%". A maximum of zero gives empty text and no division.
        if (c->ValorDe(linha, v) && c->Maximo() > 0)
            t = QString::number(std::lround(std::clamp(v / c->Maximo(), 0.0, 1.0) * 100)) + QLatin1Char('%');
        break;
    case tcEtiquetas: t = c->Etiquetas(linha).join(QStringLiteral("; ")); break;
    case tcDuracao:
        if (c->ValorDe(linha, v))
            t = c->TextoDaDuracaoDaColuna(v);
        break;
    case tcMarcado:
    case tcFoto:
    case tcAcoes: break;
    }
    // Tabs and line ends separate cells and rows in the copy, so inside a cell they become spaces.
    // The "\r\n" pair goes before the lone "\n", otherwise a stray "\r" would remain.
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

QString TDBGridCv2::TextoParaCopiar(bool soMarcadas)
{
    if (FColunas.empty())
        return {};
    std::vector<TColunaGridCv2*> copiaveis;
    for (const auto& c : FColunas)
        if (c->Visible() && c->Tipo() != tcMarcado && c->Tipo() != tcFoto && c->Tipo() != tcAcoes)
            copiaveis.push_back(c.get());
    QStringList linhas;
    if (FCopiarCabecalho) {
        QStringList t;
        for (auto* c : copiaveis)
            t << c->Titulo();
        linhas << t.join(QLatin1Char('\t'));
    }
    auto linhaDe = [&](int linha) {
        QStringList t;
        for (auto* c : copiaveis)
            t << TextoDaCelulaParaCopia(c, linha);
        linhas << t.join(QLatin1Char('\t'));
    };
    if (dados::ConjuntoDados* ds = DataSet()) {
        const TColunaGridCv2* marcas = ColunaDeMarcacao();
        // With no marks stored, or no mark column, the copy falls back to the current row.
        if (soMarcadas && FMarcados.Quantidade() > 0 && marcas && DataSetNavegavel(ds)) {
            for (int linha = 0; linha < ds->RecordCount(); ++linha)
                if (EstaMarcado(ChaveDaLinha(marcas, linha)))
                    linhaDe(linha);
        } else if (RegistroCorrente() >= 0) {
            linhaDe(RegistroCorrente());
        }
    }
    QString r = linhas.join(QStringLiteral("\r\n"));
    int fim = r.size();
    // Trailing blanks include the tabs of empty last cells, so "Ana", "5" and an empty cell end
    // right after the 5.
    while (fim > 0 && r.at(fim - 1).isSpace())
        --fim;
    r.truncate(fim);
    return r;
}

void TDBGridCv2::CopiarParaClipboard()
{
    const QString t = TextoParaCopiar(true);
    if (!t.isEmpty())
        QApplication::clipboard()->setText(t);
}

QString TDBGridCv2::CampoBuscaEfetivo() const
{
    const QString c = FCampoBusca.trimmed();
    if (!c.isEmpty())
        return c;
    for (const auto& col : FColunas)
        if (col->Visible() && col->Tipo() == tcTexto && !col->FieldName().isEmpty())
            return col->FieldName();
    return {};
}

bool TDBGridCv2::Localizar(const QString& texto)
{
    dados::ConjuntoDados* ds = DataSet();
    const QString campo = CampoBuscaEfetivo();
    if (!ds || campo.isEmpty() || texto.isEmpty() || !ds->FindField(campo))
        return false;
    try {
        // A failure inside Locate counts as nothing found, so typing never raises an error here.
        return ds->Locate(campo, texto, dados::LocSemCaixa | dados::LocChaveParcial);
    } catch (...) {
        return false;
    }
}

bool TDBGridCv2::DigitarBusca(const QString& texto, int tecla)
{
    // The flag is used up by the next key whatever it is, but only a space is swallowed.
    if (FIgnorarProximoChar) {
        FIgnorarProximoChar = false;
        if (texto == QStringLiteral(" "))
            return true;
    }
    if (!DataSet())
        return false;
    if (tecla == Qt::Key_Backspace) {
        FBusca.chop(1);
        FTickBusca = Ticks();
        if (!FBusca.isEmpty())
            FBuscaAchou = Localizar(FBusca);
        MostrarSeloDeBusca();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        FBusca.clear();
        const QRect a = AreaDeDados();
        // The top strip of 48 covers the search badge, which starts 8 below the area's top and is
        // 28 high.
        viewport()->update(QRect(a.left(), a.top(), a.width(), Escalar(48)));
        return true;
    }
    if (texto.isEmpty() || texto.at(0).unicode() <= 31)
        return false;
    const qint64 agora = Ticks();
    // A pause of more than 1500 ticks starts a new search: "a" then a quick "n" looks for "an", a
    // late "n" looks for "n" alone.
    if (agora - FTickBusca > 1500)
        FBusca.clear();
    FTickBusca = agora;
    FBusca += texto;
    FBuscaAchou = Localizar(FBusca);
    MostrarSeloDeBusca();
    return true;
}

} // namespace mesalto::controles
