/*
 * Two fixed-size modal dialogs for product sizes: one picks a size from a list or asks for a new
 * one, the other gathers group, price and size for a new product. Callers go through the static
 * Executar functions, which keep the dialog on the stack, run exec and copy the outcome out before
 * it is destroyed. Selections and edits lead to AtualizarRodape, which sets the footer's status
 * and whether it can advance. Confirming checks the state again, stores the result in members and
 * only then closes, because Executar reads those members afterwards.
 */
#include "cardapio_telas/dialogos_tamanho.h"

#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/rodape_assistente.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>

namespace mesalto::cardapio_telas {

using namespace controles;

namespace {

// Returns the label with no text; each dialog fills it in its showEvent. The label belongs to the
// strip and the strip to the dialog, so Qt frees both. The width is passed in because nothing here
// uses a layout: with 400 the label gets 376, 12 pixels free on each side.
QLabel* cabecalho(QDialog* d, const QString& nome, int largura)
{
    auto* faixa = new QWidget(d);
    faixa->setGeometry(0, 0, largura, 36);
    faixa->setAutoFillBackground(true);
    QPalette pal = faixa->palette();
    pal.setColor(QPalette::Window, QColor(31, 53, 82));
    faixa->setPalette(pal);
    auto* l = new QLabel(faixa);
    l->setObjectName(nome);
    l->setGeometry(12, 0, largura - 24, 36);
    l->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 14px"));
    return l;
}

// Call it after setFixedSize: the position is worked out once from the dialog's current height and
// width, and no layout corrects it later.
TWizardFooterC* rodape(QDialog* d, const QString& concluir)
{
    auto* f = new TWizardFooterC(d);
    f->setObjectName(QStringLiteral("ftrRodape"));
    f->setTotalPassos(1);
    f->setTextoConcluir(concluir);
    f->setGeometry(0, d->height() - f->height(), d->width(), f->height());
    return f;
}

void branco(QDialog* d)
{
    d->setAutoFillBackground(true);
    QPalette pal = d->palette();
    pal.setColor(QPalette::Window, Qt::white);
    d->setPalette(pal);
}

} // namespace

// ---- TFDialogDefinirTamanho

TFDialogDefinirTamanho::TFDialogDefinirTamanho(int codigoAtual, const QString& nomeProduto, const QList<int>& codigos,
                                               const QStringList& nomes, QWidget* pai)
    : QDialog(pai), FCodigoAtual(codigoAtual), FCodTamanhos(codigos), FNomesTamanhos(nomes), FNomeProduto(nomeProduto)
{
    setObjectName(QStringLiteral("FDialogDefinirTamanho"));
    setWindowTitle(QStringLiteral("Definir Tamanho"));
    setFixedSize(400, 420);
    branco(this);
    lblHeader = cabecalho(this, QStringLiteral("lblHeader"), 400);
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setGeometry(12, 44, 376, 20);
    lstTamanhos = new TListaCardsC(this);
    lstTamanhos->setObjectName(QStringLiteral("lstTamanhos"));
    lstTamanhos->setLayout(lcLista);
    lstTamanhos->setGeometry(12, 68, 376, 256);
    lstTamanhos->setAlturaCard(40);
    lstTamanhos->setEspacamento(6);
    lstTamanhos->setEspacoVertical(4);
    lstTamanhos->setMargem(6);
    lstTamanhos->setSelecao(msUnica);
    lstTamanhos->setMostrarMarcador(false);
    lstTamanhos->setBordaCard(true);
    lstTamanhos->setTextoVazio(QStringLiteral("Nenhum tamanho cadastrado"));
    lstTamanhos->setSubtextoVazio(QStringLiteral("Use \"Novo tamanho\" para criar"));
    // Paints the whole card, background included, and reports that through tratado. The Texto and
    // Chave it draws are the ones PreencherTamanhos stored.
    lstTamanhos->OnDesenharCard = [](TListaCardsC* l, QPainter& p, const QRect& r, const TDadosCardC& d, bool& tratado) {
        // lblTamNome on the left, lblTamCodigo on the right
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ParaQColor(d.Marcado ? Paleta.Acento : Paleta.Borda), d.Marcado ? 2 : 1));
        p.setBrush(ParaQColor(d.Marcado ? Paleta.Halo : Paleta.Superficie));
        // The one-pixel inset keeps the 2-pixel border of a marked card inside its rectangle,
        // since a pen is centred on the outline.
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
        const QRect rt = r.adjusted(12, 0, -12, 0);
        QFont f = l->font();
        f.setBold(d.Marcado);
        p.setFont(f);
        p.setPen(ParaQColor(Paleta.Texto));
        p.drawText(rt, Qt::AlignVCenter | Qt::AlignLeft, d.Texto);
        bool ok = false;
        const int cod = d.Chave.toInt(&ok);
        // The "(sem tamanho)" card has key "0", so it shows no code on the right.
        if (ok && cod > 0) {
            f.setBold(false);
            p.setFont(f);
            p.setPen(ParaQColor(Paleta.TextoMuted));
            p.drawText(rt, Qt::AlignVCenter | Qt::AlignRight, cardapio::RotuloCodigoTamanho(cod));
        }
        p.restore();
        tratado = true;
    };
    lstTamanhos->OnCardClick = [this](TListaCardsC*, int) { AtualizarRodape(); };
    lstTamanhos->OnSelecaoMudou = [this](TListaCardsC*) { AtualizarRodape(); };
    lstTamanhos->OnCardDuploClique = [this](TListaCardsC*, int) { Confirmar(); };
    // The list holds the focus, so it would receive Enter first; the filter lets the dialog
    // confirm before the list sees the key.
    lstTamanhos->installEventFilter(this);
    btnNovoTamanho = new TBotaoFocoC(this);
    btnNovoTamanho->setObjectName(QStringLiteral("btnNovoTamanho"));
    btnNovoTamanho->setTexto(QStringLiteral("Novo tamanho"));
    btnNovoTamanho->setEstilo(ebSecundario);
    btnNovoTamanho->Glifo()->setIcone(icAdicionar);
    btnNovoTamanho->setGeometry(248, 332, 140, 30);
    btnNovoTamanho->OnClick = [this] { PedirNovoTamanho(); };
    ftrRodape = rodape(this, QStringLiteral("Definir"));
    ftrRodape->OnConcluir = [this](QObject*) { Confirmar(); };
    // Reuses the handler assigned just above, so it must stay after that line. With a single step,
    // advancing and concluding both mean Confirmar.
    ftrRodape->OnAvancar = ftrRodape->OnConcluir;
    ftrRodape->OnCancelar = [this](QObject*) { reject(); };
    // Kept last because marking a card may reach AtualizarRodape through OnSelecaoMudou, and that
    // needs ftrRodape to exist.
    PreencherTamanhos();
}

// Callers must test the return value, not escolhido: 0 is left there on cancel and on a request
// for a new size, but it is also the valid answer when "(sem tamanho)" is confirmed.
TResultadoDefinirTamanho TFDialogDefinirTamanho::Executar(int codigoAtual, const QString& nomeProduto,
                                                          const QList<int>& codigos, const QStringList& nomes,
                                                          int& escolhido)
{
    escolhido = 0;
    TFDialogDefinirTamanho f(codigoAtual, nomeProduto, codigos, nomes, QApplication::activeWindow());
    const int r = f.exec();
    if (r == QDialog::Accepted) {
        escolhido = f.FCodigoSelecionado;
        return rdtEscolhido;
    }
    return r == ResultadoNovoTamanho ? rdtNovoTamanho : rdtCancelado;
}

void TFDialogDefinirTamanho::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Refilling the list then would throw away the user's current selection.
    if (e->spontaneous())
        return;
    lblHeader->setText(QStringLiteral("Definir Tamanho"));
    lblPrompt->setText(QStringLiteral("Escolha o tamanho para  %1 :").arg(FNomeProduto));
    PreencherTamanhos();
    AtualizarRodape();
    lstTamanhos->setFocus();
}

// Card 0 is "(sem tamanho)", so a size at position i of FCodTamanhos sits on card i + 1. With
// codes 5, 8, 9 and current code 8, indexOf gives 1 and card 2 is marked. A current code that is
// zero, negative or not in the list falls back to card 0. Names are matched to codes by position;
// value(i) yields an empty name if that list is shorter.
void TFDialogDefinirTamanho::PreencherTamanhos()
{
    lstTamanhos->Itens().Carregar([this](TItensCardC& itens) {
        itens.Clear();
        itens.Acrescentar(QStringLiteral("(sem tamanho)"), {}, QStringLiteral("0"));
        for (int i = 0; i < FCodTamanhos.size(); ++i)
            itens.Acrescentar(FNomesTamanhos.value(i), {}, QString::number(FCodTamanhos.at(i)));
    });
    int alvo = 0;
    if (FCodigoAtual > 0) {
        const int i = int(FCodTamanhos.indexOf(FCodigoAtual));
        alvo = i < 0 ? 0 : i + 1;
    }
    lstTamanhos->DesmarcarTodos();
    lstTamanhos->Marcar(alvo, true);
    lstTamanhos->setIndiceFoco(alvo);
}

// Reads the code back from the card's text key. 0 is a real result, "no size"; -1 means the index
// is out of range or the key is not a number.
int TFDialogDefinirTamanho::CodigoDoCard(int indice) const
{
    if (indice < 0 || indice >= lstTamanhos->Quantidade())
        return -1;
    bool ok = false;
    const int c = lstTamanhos->ChaveDe(indice).toInt(&ok);
    return ok ? c : -1;
}

void TFDialogDefinirTamanho::AtualizarRodape()
{
    const int i = lstTamanhos->IndiceSelecionado();
    // Having a card selected is enough, so "(sem tamanho)" can be confirmed too.
    ftrRodape->setPodeAvancar(i >= 0);
    if (i < 0)
        ftrRodape->setStatus(QStringLiteral("Escolha um tamanho na lista"));
    else if (CodigoDoCard(i) != 0)
        ftrRodape->setStatus(QStringLiteral("Tamanho: %1").arg(lstTamanhos->DadosDe(i).Texto));
    else
        ftrRodape->setStatus(QStringLiteral("O produto ficara SEM tamanho"));
}

// Double click and Enter come here without passing through the footer button, so the selection is
// checked again.
void TFDialogDefinirTamanho::Confirmar()
{
    const int i = lstTamanhos->IndiceSelecionado();
    if (i < 0) {
        ftrRodape->setStatus(QStringLiteral("Escolha um tamanho na lista"));
        return;
    }
    FCodigoSelecionado = CodigoDoCard(i);
    accept();
}

// Closes with its own result code, which Executar tells apart from accept and reject to return
// rdtNovoTamanho. The -1 only marks that no size was chosen; Executar does not read it on this
// path.
void TFDialogDefinirTamanho::PedirNovoTamanho()
{
    FCodigoSelecionado = -1;
    done(ResultadoNovoTamanho);
}

bool TFDialogDefinirTamanho::eventFilter(QObject* o, QEvent* e)
{
    if (o == lstTamanhos && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter on the numeric keypad also counts, as its keypad modifier is not in the excluded
        // set. Returning true stops the key there, so neither the list nor the dialog handles it a
        // second time.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            Confirmar();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- TFCriarProdutoTamanho

TFCriarProdutoTamanho::TFCriarProdutoTamanho(const cardapio::TDadosProdutoTamanho& base, const ListaCodigos& grupos,
                                             const ListaCodigos& tamanhos, QWidget* pai)
    : QDialog(pai), FDescricaoBase(base.Descricao)
{
    setObjectName(QStringLiteral("FCriarProdutoTamanho"));
    setWindowTitle(QStringLiteral("Criar produto para o tamanho"));
    setFixedSize(460, 300);
    branco(this);
    lblTitulo = cabecalho(this, QStringLiteral("lblTitulo"), 460);
    pnDados = new TPanelTituloC(this);
    pnDados->setObjectName(QStringLiteral("pnDados"));
    pnDados->setTitulo(QStringLiteral("Dados do produto novo"));
    pnDados->setGeometry(10, 44, 440, 196);
    edDescricao = new TEditC(pnDados);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setRotulo(QStringLiteral("Descrição (o tamanho entra no fim)"));
    // Read-only because MontarDescricao derives the text from the base description and the chosen
    // size.
    edDescricao->setReadOnly(true);
    edDescricao->setMaxLength(100);
    edDescricao->setGeometry(10, 30, 420, 46);
    auto* lg = new QLabel(QStringLiteral("Grupo"), pnDados);
    lg->setGeometry(10, 82, 200, 16);
    cbGrupo = new TComboC(pnDados);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    cbGrupo->setEstilo(ecCampo);
    cbGrupo->setTextoVazio(QStringLiteral("Escolha o grupo"));
    cbGrupo->setGeometry(10, 100, 200, 28);
    edPreco = new TEditC(pnDados);
    edPreco->setObjectName(QStringLiteral("edPreco"));
    edPreco->setRotulo(QStringLiteral("Preço (obrigatório)"));
    edPreco->setTextHint(QStringLiteral("0,00"));
    edPreco->setGeometry(230, 82, 200, 46);
    auto* lt = new QLabel(QStringLiteral("Tamanho"), pnDados);
    lt->setGeometry(10, 134, 200, 16);
    cbTamanho = new TComboC(pnDados);
    cbTamanho->setObjectName(QStringLiteral("cbTamanho"));
    cbTamanho->setEstilo(ecCampo);
    cbTamanho->setTextoVazio(QStringLiteral("Escolha o tamanho"));
    cbTamanho->setGeometry(10, 152, 200, 28);
    auto* dica = new QLabel(QStringLiteral("herda o fiscal da fachada"), pnDados);
    dica->setObjectName(QStringLiteral("lblHerda"));
    dica->setGeometry(230, 158, 200, 16);
    dica->setStyleSheet(QStringLiteral("color: %1").arg(ParaQColor(Paleta.TextoMuted).name()));
    for (const auto& [t, c] : grupos)
        cbGrupo->AcrescentarComCodigo(t, c);
    for (const auto& [t, c] : tamanhos)
        cbTamanho->AcrescentarComCodigo(t, c);
    // Starts on the base product's group, or on the first one if that code is not in the list.
    // With no groups nothing is selected, and Validar passes that on as a missing group.
    if (!grupos.isEmpty()) {
        const int i = cbGrupo->IndicePorCodigo(base.CodGrupo);
        cbGrupo->setIndice(i >= 0 ? i : 0);
    }
    if (!tamanhos.isEmpty())
        cbTamanho->setIndice(0);
    ftrRodape = rodape(this, QStringLiteral("Criar produto"));
    ftrRodape->OnConcluir = [this](QObject*) { Concluir(); };
    ftrRodape->OnAvancar = ftrRodape->OnConcluir;
    ftrRodape->OnCancelar = [this](QObject*) {
        FOk = false;
        reject();
    };
    // The change handlers are attached after the combos are filled and the footer exists, so the
    // initial selections above cannot call AtualizarRodape too early. The two calls at the end do
    // that first pass instead.
    edPreco->OnChange = [this](TEditC*) { AtualizarRodape(); };
    cbGrupo->OnMudou = [this](TComboC*) { AtualizarRodape(); };
    cbTamanho->OnMudou = [this](TComboC*) {
        // Must run before AtualizarRodape, because Validar reads the description field.
        MontarDescricao();
        AtualizarRodape();
    };
    MontarDescricao();
    AtualizarRodape();
}

// Success is judged by FOk, not by exec's result. When the dialog is cancelled, dados is left
// untouched.
bool TFCriarProdutoTamanho::Executar(const cardapio::TDadosProdutoTamanho& base, const ListaCodigos& grupos,
                                     const ListaCodigos& tamanhos, cardapio::TDadosProdutoTamanho& dados)
{
    TFCriarProdutoTamanho f(base, grupos, tamanhos, QApplication::activeWindow());
    f.exec();
    if (!f.FOk)
        return false;
    dados = f.FDados;
    return true;
}

void TFCriarProdutoTamanho::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    lblTitulo->setText(QStringLiteral("Novo produto do tamanho"));
    MontarDescricao();
    AtualizarRodape();
    // The price is the one input that starts blank; the base product's price is not carried over.
    edPreco->setFocus();
}

// Always builds from FDescricaoBase, never from the field's current text; otherwise each change of
// size would add to a description that already carries the previous one. With no size selected an
// empty name is passed.
void TFCriarProdutoTamanho::MontarDescricao()
{
    const QString tam = cbTamanho->Indice() >= 0 ? cbTamanho->Itens().value(cbTamanho->Indice()).trimmed() : QString();
    edDescricao->setText(cardapio::DescricaoComTamanho(FDescricaoBase, tam));
}

// Shared by the footer and Concluir, so both apply the same rules. It passes only whether a group
// and a size are selected, not which ones.
cardapio::ValidacaoProdutoTamanho TFCriarProdutoTamanho::Validar() const
{
    return cardapio::ValidarProdutoTamanho(edDescricao->Text(), cbGrupo->Indice() >= 0, cbTamanho->Indice() >= 0,
                                           edPreco->Text());
}

void TFCriarProdutoTamanho::AtualizarRodape()
{
    const auto v = Validar();
    ftrRodape->setPodeAvancar(v.Ok);
    ftrRodape->setStatus(v.Texto);
}

// On failure it shows the reason and leaves the dialog open with the input intact. The price comes
// from the validation result, so the text is not parsed a second time.
void TFCriarProdutoTamanho::Concluir()
{
    const auto v = Validar();
    if (!v.Ok) {
        shell::ExibirMensagem(v.Texto);
        return;
    }
    // Only these five fields are set. The base product is not copied into FDados, so a caller
    // needing anything else from it must take it from its own base.
    FDados.Descricao = edDescricao->Text().trimmed();
    FDados.CodGrupo = cbGrupo->CodigoDe(cbGrupo->Indice());
    FDados.Preco = v.Preco;
    FDados.CodTamanho = cbTamanho->CodigoDe(cbTamanho->Indice());
    FDados.NomeTamanho = cbTamanho->Itens().value(cbTamanho->Indice());
    FOk = true;
    accept();
}

// Esc cancels only when the focus is outside a text field. Inside one it is swallowed, because
// QDialog's own handler would close the dialog and lose what was typed.
void TFCriarProdutoTamanho::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && !TWizardFooterC::FocoEmCampoDeTexto()) {
        FOk = false;
        reject();
        return;
    }
    if (e->key() == Qt::Key_Escape)
        return; // a text edit keeps the Esc
    QDialog::keyPressEvent(e);
}

} // namespace mesalto::cardapio_telas
