// Column sizing (ideal widths, user resizes that survive fill-width), header
// drag with a ghost and an insertion line, and the layout text a screen
// stores: "v1;densidade=...;key=width,visible;...".
#include "controles/grid/grid.h"

#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/sombra.h"
#include "controles/foundation/texto.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace mesalto::controles {

// Finds the width to store so that, once LargurasPreenchidas has shared out the spare room, the
// dragged column shows the width the user asked for. antes holds the visible columns only, and i
// is an index into it. Without elastic columns, all count as elastic.
int LarguraAposRedimensionar(const QVector<int>& antes, const QVector<bool>& elasticas, int i, int nova, int antiga,
                             int disponivel, bool barra)
{
    bool comElasticas = false;
    for (bool e : elasticas)
        comElasticas = comElasticas || e;
    int e = 0, s = 0;
    for (int k = 0; k < antes.size(); ++k) {
        if (k == i || antes[k] <= 0)
            continue;
        if (!comElasticas || elasticas.value(k))
            e += antes[k];
        else
            s += antes[k];
    }
    const int f = disponivel;
    const int folga = f - e - s;
    const bool elastica = comElasticas ? elasticas.value(i) : true;
    int g = nova;
    if (elastica) {
        if (e <= 0)
            g = nova + antes.value(i) - antiga;
        else if (nova < folga)
            g = int(std::lround(double(e) * nova / double(f - s - nova)));
        else if (!barra)
            g = folga;
    }
    // Without a horizontal bar the column stops at the free room, so the total does not pass the
    // available width.
    if (!barra && folga > 0 && folga < g)
        g = folga;
    return std::max(1, g);
}

// ---- ideal widths ------------------------------------------------------------------

int TDBGridCv2::LarguraIdeal(TColunaGridCv2* c, int larguraMaxima)
{
    // Measures the bold title and the content and keeps the larger. Columns of fixed content, such
    // as checks and switches, use a set size instead of reading rows.
    if (!c)
        return 0;
    QFont ft = font();
    ft.setBold(true);
    int w = LarguraDoTexto(ft, c->Titulo());
    if (c == FColunaOrdenada)
        w += LadoDoIcone(0.75) + Escalar(4);
    QFont fc = c->Fonte ? *c->Fonte : font();
    fc.setBold(c->Negrito());
    switch (c->Tipo()) {
    case tcCheck:
    case tcMarcado: w = std::max(w, Escalar(16)); break;
    case tcFoto: w = std::max(w, c->Lado() > 0 ? Escalar(c->Lado()) : AlturaLinhaEfetiva() - Escalar(8)); break;
    case tcAcoes: {
        const int registro = std::max(0, RegistroCorrente());
        const int col = int(std::find_if(FColunas.begin(), FColunas.end(), [c](const auto& p) { return p.get() == c; }) -
                            FColunas.begin());
        // The buttons are laid out in a row 4000 wide so that the present column width cannot
        // affect them; the span from first to last is what they need. With no current record,
        // record 0 is used.
        const QList<QRect> rs = RetangulosDasAcoes(col, registro, QRect(0, 0, 4000, AlturaLinhaEfetiva()));
        if (!rs.isEmpty())
            w = std::max(w, rs.last().right() - rs.first().left());
        break;
    }
    case tcProgresso: w = std::max(w, Escalar(110)); break;
    case tcInterruptor: w = std::max(w, Escalar(30)); break;
    default:
        if (DataSet()) {
            // only the rows in view are measured
            for (int l = 0; l < FLinhasVisiveis; ++l) {
                int conteudo = LarguraDoTexto(fc, TextoDaCelulaParaCopia(c, FTopo + l));
                // An editable lookup keeps room for an icon beside its text.
                if (c->Tipo() == tcLookup && c->Editavel())
                    conteudo += LadoDoIcone(0.75) + Escalar(4);
                w = std::max(w, conteudo);
            }
        } else if (MostrandoAmostra()) {
            w = std::max(w, LarguraDoTexto(fc, QLatin1Char('[') + c->FieldName() + QLatin1Char(']')));
        }
        break;
    }
    w += 2 * Escalar(8) + Escalar(2);
    // The limit covers the margins as well; zero or less means 400, scaled.
    const int limite = larguraMaxima > 0 ? larguraMaxima : Escalar(400);
    return std::min(w, limite);
}

void TDBGridCv2::AjustarLarguras(int larguraMaxima)
{
    // The flag is up while the widths are set one by one, and LayoutChanged runs once afterwards,
    // when all of them are in place.
    FDentroDoLayout = true;
    for (const auto& c : FColunas)
        if (c->Visible())
            c->SetWidth(LarguraIdeal(c.get(), larguraMaxima));
    FDentroDoLayout = false;
    LayoutChanged();
}

// Unlike LarguraIdeal, this reads the dataset from its first record instead of the rows in view,
// counts subitem and footer, and has no upper limit.
int TDBGridCv2::LarguraDoConteudo(TColunaGridCv2* c)
{
    if (!c)
        return 0;
    // the 8 on each side the cells keep, and the separator
    const int margens = 2 * Escalar(8) + Escalar(2);
    int w = LarguraDoCabecalho(c);
    const dados::ConjuntoDados* ds = DataSet();
    // A closed dataset has no text to measure, so the header alone decides.
    if (!ds || !ds->Active())
        return w;
    // At most 500 records are read, which bounds the cost on large datasets; a longer text further
    // down does not count.
    const int n = std::min(ds->RecordCount(), 500);
    // as the painter takes it: the column's own font, or the grid's, in the column's bold
    const auto fonteDe = [this](const TColunaGridCv2* coluna, bool miuda) {
        QFont f = coluna->Fonte ? *coluna->Fonte : font();
        // A subitem without a font of its own is measured in the small size.
        if (miuda && !coluna->Fonte)
            f.setPointSize(Paleta.TamanhoMiudo);
        f.setBold(coluna->Negrito());
        return f;
    };
    const QFont fonte = fonteDe(c, false);
    if (c->Tipo() == tcChip) {
        // The pill starts 8 in and stops 4 short of the cell's edge.
        for (int r = 0; r < n; ++r) {
            const TRegraGridCv2* regra = c->RegraDoChip(r);
            w = std::max(w, LarguraDaPilula(TextoDaCelulaParaCopia(c, r), &fonte, c->Estilo(),
                                            regra ? regra->Icone : icNenhum) +
                                Escalar(12));
        }
    } else {
        w = std::max(w, LarguraDoMaisLargo(fonte, n, [this, c](int r) { return TextoDaCelulaParaCopia(c, r); }) +
                            margens);
        // a support line that wraps takes the width the column has
        if (TColunaGridCv2* s = c->TemSubitem() && c->Subitem()->Linhas() < 2 ? c->Subitem() : nullptr)
            w = std::max(w, LarguraDoMaisLargo(fonteDe(s, true), n,
                                               [this, s](int r) { return TextoDaCelulaParaCopia(s, r); }) +
                                margens);
    }
    if (FMostrarRodape && c->Resumo() != rsNenhum) {
        // The summary is measured in bold, whatever the column's own font.
        QFont negrito = font();
        negrito.setBold(true);
        w = std::max(w, LarguraDoTexto(negrito, TextoDoResumo(c)) + margens);
    }
    return w;
}

int TDBGridCv2::LarguraDoCabecalho(const TColunaGridCv2* c) const
{
    if (!c)
        return 0;
    QFont f = font();
    f.setBold(true);
    // The flat style shows titles in capitals, which are wider, so the capitals are what gets
    // measured.
    const QString legenda = FEstiloCabecalho == ecFlat ? c->Titulo().toUpper() : c->Titulo();
    // as the header paints it: 8 on each side, the arrow takes 16 and its gap
    int w = LarguraDoTexto(f, legenda) + 2 * Escalar(8);
    if (ColunaComSeta(c))
        w += Escalar(16);
    if (c == ColunaDaOrdem())
        w += LadoDoIcone(0.75) + Escalar(4);
    return w;
}

void TDBGridCv2::DefinirLarguras(const QVector<int>& larguras)
{
    // Entries follow the column positions, hidden columns included. Surplus entries are ignored,
    // and zero, negative or hidden ones change nothing.
    const int n = std::min(int(larguras.size()), ColumnCount());
    bool muda = false;
    for (int i = 0; i < n; ++i)
        muda = muda || (Coluna(i)->Visible() && larguras[i] > 0 && Coluna(i)->Width() != larguras[i]);
    // Setting the same widths again stops here, without a new layout pass.
    if (!muda)
        return;
    FDentroDoLayout = true;
    for (int i = 0; i < n; ++i)
        if (Coluna(i)->Visible() && larguras[i] > 0)
            Coluna(i)->SetWidth(larguras[i]);
    FDentroDoLayout = false;
    LayoutChanged();
}

void TDBGridCv2::RedimensionarColuna(int i, int nova)
{
    if (i < 0 || i >= ColumnCount() || !Coluna(i)->Visible())
        return;
    nova = std::max(Escalar(16), nova);
    TColunaGridCv2* alvo = Coluna(i);
    // Without filling, the stored width is the shown one, so it is set directly.
    if (!FPreencherLargura) {
        alvo->SetWidth(nova);
        DispararLayoutMudou();
        return;
    }
    QVector<int> antes;
    QVector<bool> elasticas;
    int indice = -1;
    for (int k = 0; k < ColumnCount(); ++k)
        if (Coluna(k)->Visible()) {
            // what the user sees becomes what is set: a drag keeps the others as shown
            Coluna(k)->SetWidth(Coluna(k)->Width());
            // indice is the column's place among the visible ones, which differs from i when a
            // hidden column comes before it.
            if (k == i)
                indice = int(antes.size());
            antes << Coluna(k)->Width();
            elasticas << Coluna(k)->Elastica();
        }
    const int antiga = alvo->Width();
    // When the columns have been shrunk to fit there is no spare room to share, so the requested
    // width is stored without the fill formula.
    const int g = FEncolhidas ? std::max(Escalar(16), nova)
                              : LarguraAposRedimensionar(antes, elasticas, indice, nova, antiga, LarguraDisponivel(),
                                                         BarraHorizontalReservada());
    FDentroDoLayout = true;
    alvo->SetWidth(g);
    FDentroDoLayout = false;
    LayoutChanged();
    DispararLayoutMudou();
}

// ---- layout text -----------------------------------------------------------------------

QString TDBGridCv2::ChaveDeLayout(const TColunaGridCv2* c) const
{
    // A column without a field is identified by its title, with "#" in front to keep it apart from
    // field names.
    QString k = c->FieldName().isEmpty() ? QStringLiteral("#") + c->Titulo() : c->FieldName();
    // The three separators of the layout text become underscores, otherwise a name holding one
    // would split its own entry.
    for (QChar ch : {QLatin1Char(';'), QLatin1Char('='), QLatin1Char(',')})
        k.replace(ch, QLatin1Char('_'));
    return k;
}

QString TDBGridCv2::ChaveDeLayoutUnica(int indice) const
{
    const QString k = ChaveDeLayout(Coluna(indice));
    // Counts the earlier columns with the same key: the first keeps it bare, the third becomes
    // "nome~3". The suffix depends on the present order, so moving columns can change these keys.
    int n = 0;
    for (int i = 0; i < indice; ++i)
        if (ChaveDeLayout(Coluna(i)) == k)
            ++n;
    return n == 0 ? k : k + QLatin1Char('~') + QString::number(n + 1);
}

TColunaGridCv2* TDBGridCv2::ColunaDaChaveDeLayout(const QString& nome) const
{
    for (int i = 0; i < ColumnCount(); ++i)
        if (ChaveDeLayoutUnica(i) == nome)
            return Coluna(i);
    return nullptr;
}

QString TDBGridCv2::LayoutAtual() const
{
    QStringList itens{QStringLiteral("v1"),
                      QStringLiteral("densidade=") +
                          (FDensidade == dnCompacta ? QStringLiteral("compacta") : QStringLiteral("confortavel"))};
    for (int i = 0; i < ColumnCount(); ++i) {
        const TColunaGridCv2* c = Coluna(i);
        // A hidden column writes its remembered width, or -1 when it has none. AplicarLayout skips
        // a width that is not positive but still reads the visibility, as in "obs=-1,0".
        const int largura = c->Visible() ? c->Width() : (c->LarguraGuardada() > 0 ? c->LarguraGuardada() : -1);
        itens << ChaveDeLayoutUnica(i) + QLatin1Char('=') + QString::number(largura) + QLatin1Char(',') +
                     (c->Visible() ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return itens.join(QLatin1Char(';'));
}

void TDBGridCv2::AplicarLayout(const QString& layout)
{
    if (layout.isEmpty() || FColunas.empty())
        return;
    const QStringList itens = layout.split(QLatin1Char(';'));
    // Text with any other version mark leaves the grid as it was.
    if (itens.first() != QStringLiteral("v1"))
        return;
    // keys are matched against the order before anything moves
    QHash<QString, TColunaGridCv2*> porChave;
    for (int i = 0; i < ColumnCount(); ++i)
        porChave.insert(ChaveDeLayoutUnica(i), Coluna(i));
    // The counter silences OnLayoutMudou, so restoring a stored layout is not reported as a change
    // by the user.
    ++FAplicandoLayout;
    FDentroDoLayout = true;
    int posicao = 0;
    for (int k = 1; k < itens.size(); ++k) {
        const int igual = int(itens[k].indexOf(QLatin1Char('=')));
        if (igual < 0)
            continue;
        const QString nome = itens[k].left(igual), valor = itens[k].mid(igual + 1);
        if (nome == QStringLiteral("densidade")) {
            SetDensidade(valor == QStringLiteral("compacta") ? dnCompacta : dnConfortavel);
            continue;
        }
        TColunaGridCv2* c = porChave.value(nome);
        // An entry for a column the grid no longer has is skipped and does not use up a position.
        if (!c)
            continue;
        const QStringList partes = valor.split(QLatin1Char(','));
        bool ok = false;
        const int largura = partes.value(0).toInt(&ok);
        if (ok && largura > 0) {
            c->SetWidth(largura);
            // The width is also remembered apart, so a column hidden by this layout still has it
            // for LayoutAtual to write.
            c->GuardarLargura(largura);
        }
        // Anything but "0" shows the column; an entry without a second part leaves visibility as
        // it is.
        if (partes.size() > 1)
            c->SetVisible(partes[1] != QStringLiteral("0"));
        const int atual = int(std::find_if(FColunas.begin(), FColunas.end(), [c](const auto& p) { return p.get() == c; }) -
                              FColunas.begin());
        // Each matched column goes to the next place from the left, so columns the text does not
        // mention end up after the listed ones.
        if (atual != posicao)
            MoverColuna(atual, posicao);
        ++posicao;
    }
    FDentroDoLayout = false;
    --FAplicandoLayout;
    LayoutChanged();
}

void TDBGridCv2::DispararLayoutMudou()
{
    if (FAplicandoLayout == 0 && !FDestruindo && OnLayoutMudou)
        OnLayoutMudou(this);
}

void TDBGridCv2::MoverColuna(int de, int para)
{
    if (de < 0 || de >= ColumnCount() || para < 0 || para >= ColumnCount() || de == para)
        return;
    // The row predicates cache their column pointer; the new generation makes them look it up
    // again.
    ++FGeracaoColunas;
    auto coluna = std::move(FColunas[size_t(de)]);
    FColunas.erase(FColunas.begin() + de);
    // para is the final index, counted after the removal: moving 0 to 2 in A B C D gives B C A D.
    FColunas.insert(FColunas.begin() + para, std::move(coluna));
    LayoutChanged();
}

// ---- header drag and resize ---------------------------------------------------------------

int TDBGridCv2::AlvoNaPosicao(int x) const
{
    // Returns the column before which a drop would insert, or ColumnCount() for the end. Clamping
    // lets a pointer outside the grid still choose a target.
    x = std::clamp(x, 0, std::max(0, viewport()->width() - 1));
    const int col = ColunaNoPonto(x);
    if (col < 0) {
        // right of the last column
        int primeira = PrimeiraColunaVisivel();
        return x < viewport()->width() / 2 && primeira >= 0 ? primeira : ColumnCount();
    }
    const QRect r = RetanguloCelula(col, -1);
    // The right half of a column means after it; hidden columns are skipped so that the target is
    // one the user can see.
    if (x >= r.left() + r.width() / 2) {
        int prox = col + 1;
        while (prox < ColumnCount() && !Coluna(prox)->Visible())
            ++prox;
        return prox;
    }
    return col;
}

int TDBGridCv2::XDoAlvo(int alvo) const
{
    if (alvo < ColumnCount()) {
        const QRect r = RetanguloCelula(alvo, -1);
        if (!r.isEmpty())
            return r.left();
    }
    // The target is the end, hidden or out of view, so the line goes to the right edge of the
    // nearest earlier column that has a rectangle.
    for (int i = std::min(alvo, ColumnCount()) - 1; i >= 0; --i) {
        const QRect r = RetanguloCelula(i, -1);
        if (!r.isEmpty())
            return r.right() + 1;
    }
    return 0;
}

QRect TDBGridCv2::RetanguloFantasma() const
{
    if (!FArrastandoTitulo || FTituloPressionado < 0 || FTituloPressionado >= ColumnCount())
        return {};
    QRect r = RetanguloCelula(FTituloPressionado, -1);
    // Scrolling during a drag can take the dragged column out of view; the ghost then uses its
    // width alone.
    if (r.isEmpty())
        r = QRect(0, 0, Coluna(FTituloPressionado)->Width(), AlturaCabecalho());
    // FPegaX keeps the grabbed point of the title under the pointer. The left edge is corrected
    // last, so a ghost wider than the view still shows its beginning.
    r.moveLeft(FPontoArraste.x() - FPegaX);
    if (r.right() >= viewport()->width())
        r.moveRight(viewport()->width() - 1);
    if (r.left() < 0)
        r.moveLeft(0);
    return r;
}

void TDBGridCv2::InvalidarArraste() { viewport()->update(); }

void TDBGridCv2::IniciarPressaoDoTitulo(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (e->button() != Qt::LeftButton || pt.y() >= AlturaCabecalho())
        return;
    // Right edges are tested before the titles: within 4 scaled pixels of one, the press resizes
    // that column and cannot start a reorder.
    for (int i = 0; i < ColumnCount(); ++i) {
        const QRect r = RetanguloCelula(i, -1);
        if (!r.isEmpty() && std::abs(pt.x() - (r.right() + 1)) <= Escalar(4)) {
            FRedimensionando = i;
            FLarguraNaPressao = Coluna(i)->Width();
            FPontoPressao = pt;
            FTituloDoPressionar = -1;
            return;
        }
    }
    const int col = ColunaNoPonto(pt.x());
    if (col < 0 || !FReordenarColunas)
        return;
    FTituloPressionado = col;
    FPontoPressao = pt;
    FPegaX = pt.x() - RetanguloCelula(col, -1).left();
}

bool TDBGridCv2::MoverPressaoDoTitulo(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (FRedimensionando >= 0) {
        // The width is counted from the one at the press, not from the last move, so rounding does
        // not pile up along the drag.
        if (e->buttons() & Qt::LeftButton)
            RedimensionarColuna(FRedimensionando, FLarguraNaPressao + pt.x() - FPontoPressao.x());
        return true;
    }
    if (FTituloPressionado < 0)
        return false;
    // The button was released without the grid receiving it, so the drag is cancelled and nothing
    // moves.
    if (!(e->buttons() & Qt::LeftButton)) {
        if (FArrastandoTitulo)
            TerminarArrasteDoTitulo(false);
        FTituloPressionado = -1;
        return false;
    }
    if (!FArrastandoTitulo) {
        // The press becomes a drag once either axis passes the threshold; until then it can still
        // be a plain click.
        if (std::abs(pt.x() - FPontoPressao.x()) <= Paleta.LimiarArraste &&
            std::abs(pt.y() - FPontoPressao.y()) <= Paleta.LimiarArraste)
            return false;
        FArrastandoTitulo = true;
        FAlvoDoArraste = -1;
        FTimer3.start(60);
    }
    FPontoArraste = pt;
    FAlvoDoArraste = AlvoNaPosicao(pt.x());
    InvalidarArraste();
    return true;
}

bool TDBGridCv2::TerminarPressaoDoTitulo(QMouseEvent* e)
{
    if (FRedimensionando >= 0) {
        FRedimensionando = -1;
        FIgnorarTitleClick = false;
        return true;
    }
    if (FArrastandoTitulo) {
        // Releasing with another button cancels. FTituloPressionado is cleared only afterwards,
        // because TerminarArrasteDoTitulo reads it as the column to move.
        TerminarArrasteDoTitulo(e->button() == Qt::LeftButton);
        FTituloPressionado = -1;
        return true;
    }
    FTituloPressionado = -1;
    return false;
}

bool TDBGridCv2::TratarTeclaDeArraste(QKeyEvent* e)
{
    if (!FArrastandoTitulo || e->key() != Qt::Key_Escape)
        return false;
    TerminarArrasteDoTitulo(false);
    FTituloPressionado = -1;
    FIgnorarTitleClick = true;
    e->accept();
    return true;
}

void TDBGridCv2::RolarDuranteArraste()
{
    if (!FArrastandoTitulo)
        return;
    const int z = Escalar(16);
    // one column per tick: the next column's left edge becomes the scroll offset
    QVector<int> bordas{0};
    int soma = 0;
    // Fixed columns do not scroll, so edges are counted from the first one after them: widths 100
    // and 80 give 0, 100 and 180.
    for (int i = FFixasEfetivas; i < ColumnCount(); ++i)
        if (Coluna(i)->Visible()) {
            soma += Coluna(i)->Width();
            bordas << soma;
        }
    const int maximo = horizontalScrollBar()->maximum();
    if (FPontoArraste.x() < z && FDesloc > 0) {
        int alvo = 0;
        // Takes the last edge before the offset: at 130, with edges 0, 100 and 180, the view goes
        // back to 100. To the right it would go to 180, or to the maximum if that is smaller.
        for (int b : bordas)
            if (b < FDesloc)
                alvo = b;
        SetDeslocamentoHorizontal(alvo);
    } else if (FPontoArraste.x() > viewport()->width() - z && FDesloc < maximo) {
        int alvo = maximo;
        for (int b : bordas)
            if (b > FDesloc) {
                alvo = std::min(b, maximo);
                break;
            }
        SetDeslocamentoHorizontal(alvo);
    } else {
        return;
    }
    // The columns moved under a pointer that may be still, so the target must be found again.
    FAlvoDoArraste = AlvoNaPosicao(FPontoArraste.x());
    InvalidarArraste();
}

void TDBGridCv2::TerminarArrasteDoTitulo(bool confirmar)
{
    FTimer3.stop();
    FArrastandoTitulo = false;
    // Copied before the field is reset, since the move below still needs it.
    const int alvo = FAlvoDoArraste;
    FAlvoDoArraste = -1;
    InvalidarArraste();
    FIgnorarTitleClick = true;
    if (!confirmar || alvo < 0 || FColunas.empty())
        return;
    const int de = FTituloPressionado;
    int para = alvo < ColumnCount() ? alvo : ColumnCount();
    if (de < 0 || de >= ColumnCount())
        return;
    // Taking the column out shifts everything after it one place left: column 1 dropped before 3
    // ends at 2. A drop right before or after itself changes nothing.
    if (de < para)
        para -= 1;
    if (de == para)
        return;
    MoverColuna(de, para);
    if (OnColumnMoved)
        OnColumnMoved(this, de, para);
    // Told after OnColumnMoved, when the columns are already in their new order, so LayoutAtual
    // gives the text to store.
    DispararLayoutMudou();
}

void TDBGridCv2::PintarArraste(QPainter& p)
{
    if (!FArrastandoTitulo)
        return;
    if (FAlvoDoArraste >= 0) {
        const int x = XDoAlvo(FAlvoDoArraste);
        PreencherRetangulo(p, QRect(QPoint(x - Escalar(1), 0), QPoint(x + Escalar(1), viewport()->height())),
                           Paleta.Acento);
    }
    // The ghost is drawn after the insertion line and so covers it where they meet.
    const QRect g = RetanguloFantasma();
    if (g.isEmpty())
        return;
    DesenharSombraElevacao(p, g, Escalar(4), 2, clBlack);
    p.save();
    // Clipping holds the title painted by PintarCabecalhoEm inside the ghost.
    p.setClipRect(g);
    PintarCabecalhoEm(p, FTituloPressionado, g);
    p.restore();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ParaQColor(Paleta.Acento), 1));
    // The half-pixel inset centres the one-pixel pen on whole pixels, which keeps the straight
    // sides sharp under antialiasing.
    p.drawRoundedRect(QRectF(g).adjusted(0.5, 0.5, -0.5, -0.5), Escalar(4), Escalar(4));
    p.restore();
}

} // namespace mesalto::controles
