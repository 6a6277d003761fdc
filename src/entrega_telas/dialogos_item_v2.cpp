/*
 * Runs three modal dialogs for an order item: its options, its surcharges with quantities, and its
 * kitchen note. In each one the rules object FRegras holds the state. Clicks, keys and quantity
 * changes are passed to it, and Pintar then redraws ticks, counters and captions from what it
 * answers, so the widgets are not the source of the result. The static Executar functions build
 * the dialog on the stack, show it, and copy the result out of the rules only when it was
 * accepted. The option and note lists share the helpers below for ticking, keyboard handling and
 * painting.
 */
#include "entrega_telas/dialogos_item_v2.h"

#include "controles/cards/lista_cards.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/foto_card.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/grid/quantidade.h"
#include "entrega_telas/comum_telas.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa_telas/caches_comum_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "shell/teclado_tela.h"

#include <QKeyEvent>
#include <QPainter>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

namespace {

// The width is measured again on each call, with the label's current font, so the badge follows
// its text both ways. The 28 extra pixels cover the 10 px side paddings of the style sheet and
// leave 8 to spare.
void selo(QLabel* l, const QString& texto, int cor) {
    l->setText(texto);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(texto) + 28);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 10px; padding: 2px 10px;")
                         .arg(controles::ParaQColor(cor).name()));
}


// An empty text hides the pill instead of leaving an empty shape on the title bar.
void pill(controles::TToolbarC* t, const QString& texto) {
    t->setTextoPill(texto);
    t->setMostrarPill(!texto.isEmpty());
}

// A list of ticked cards whose every tick goes through the dialog's rules:
// a click or Space on the focused card asks them; Enter confirms the dialog.
class TeclasDaLista : public QObject {
public:
    // The list becomes this filter's parent, so the filter lives exactly as long as the list and
    // nobody has to keep a pointer to it.
    TeclasDaLista(controles::TListaCardsC* l, std::function<void(int)> alternar, std::function<void()> confirmar)
        : QObject(l), FLista(l), FAlternar(std::move(alternar)), FConfirmar(std::move(confirmar)) {
        l->installEventFilter(this);
    }
    // Returning true keeps the key from the list; returning false lets it through, which is how
    // the arrow keys still move the focused card.
    bool eventFilter(QObject*, QEvent* e) override {
        // The focus ring follows the list's keyboard focus.
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            FLista->update();
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        // With no focused card the index is -1 and Space goes on to the list itself. Enter has no
        // such test: the confirm callback runs even at -1 and has to cope with it.
        if (k == Qt::Key_Space && FLista->IndiceFoco() >= 0) {
            FAlternar(FLista->IndiceFoco());
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            FConfirmar();
            return true;
        }
        return false;
    }

private:
    controles::TListaCardsC* FLista;
    std::function<void(int)> FAlternar;
    std::function<void()> FConfirmar;
};

// AFocoNoPrimeiro: the keys start on the first card; else on none until an
// arrow key picks one.
controles::TListaCardsC* listaMarcavel(QWidget* pai, const QStringList& textos, std::function<void(int)> alternar,
                                       std::function<void()> confirmar, bool AFocoNoPrimeiro) {
    auto* l = new controles::TListaCardsC(pai);
    l->setLayout(controles::lcLista);
    // 48 of card plus 6 of spacing make the 54 per row used for the minimum height further down:
    // one card asks for 54 + 24 = 78, three or more for 3 * 54 + 24 = 186.
    l->setAlturaCard(48);
    l->setEspacoVertical(6);
    l->setSelecao(controles::msMultipla);
    l->setMostrarMarcador(true);
    // The click is reported as handled because the tick is not the list's to change: the callback
    // asks the rules, and marcar then writes their answer on the cards. The lambda keeps its own
    // copy of the callback, which matters because the original is moved into the key filter at the
    // end.
    l->OnCardClickXY = [alternar](controles::TListaCardsC*, int i, int, int, bool& tratado) {
        tratado = true;
        alternar(i);
    };
    // Cards are added in the order of the texts, so a card's index is also its row in the caller's
    // data. Alternar and marcar rely on that.
    l->Itens().Carregar([&](controles::TItensCardC& itens) {
        for (int i = 0; i < textos.size(); ++i)
            itens.Acrescentar(textos[i], {}, QString::number(i));
    });
    l->setIndiceFoco(textos.isEmpty() || !AFocoNoPrimeiro ? -1 : 0);
    // The card Enter and Space act on is ringed while the list has the keyboard.
    l->OnComplementarCard = [](controles::TListaCardsC* lista, QPainter& p, const QRect& r,
                               const controles::TDadosCardC& d, bool&) {
        if (!lista->hasFocus() || d.Indice != lista->IndiceFoco())
            return;
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(controles::ParaQColor(controles::Paleta.Acento), 3));
        // The pen is 3 px wide and is centred on the path, so an inset of 1.5 keeps the whole ring
        // inside the card's rectangle.
        p.drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 10, 10);
    };
    // Up to three cards in sight however the dialog is sized.
    l->setMinimumHeight(std::min(int(textos.size()), 3) * 54 + 24);
    new TeclasDaLista(l, std::move(alternar), std::move(confirmar));
    return l;
}

// Rewrites the mark of each card from the predicate, so a tick the rules refused disappears here
// too. The predicate gets card indexes and must be able to answer for all of them.
void marcar(controles::TListaCardsC* l, const std::function<bool(int)>& marcada) {
    l->Itens().BeginUpdate();
    for (int i = 0; i < l->Itens().Count(); ++i)
        l->Itens()[i]->setMarcado(marcada(i));
    l->Itens().EndUpdate();
    l->update();
}

} // namespace

// ---------------------------------------------------------------- options

TFOpcoesItemRestV2::TFOpcoesItemRestV2(bd::Conexao& AConexao, const QString& ANomeProduto, int ACodGrupo, int AQuantidade,
                                       QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Opções do item"), QStringLiteral("#1F3552"), APai),
      FRegras(ANomeProduto, ACodGrupo, AQuantidade) {
    resize(480, 560);
    pill(Titulo(), ANomeProduto);
    auto* topo = new QHBoxLayout;
    FCabecalho = Rotulo(FRegras.Cabecalho(), 18, true, QStringLiteral("#1B1F24"), Corpo());
    FContador = Rotulo({}, 13, true, QStringLiteral("white"), Corpo());
    topo->addWidget(FCabecalho, 1);
    topo->addWidget(FContador);
    LayoutCorpo()->addLayout(topo);
    FGrupo = Rotulo({}, 13, false, QStringLiteral("#5C6470"), Corpo());
    LayoutCorpo()->addWidget(FGrupo);
    FVazio = Rotulo(QStringLiteral("Esse grupo não tem opções cadastradas\nConfirme para lançar o item sem opção"), 14, false,
                    QStringLiteral("#5C6470"), Corpo());
    FVazio->setAlignment(Qt::AlignCenter);
    LayoutCorpo()->addWidget(FVazio, 1);

    // The data module lasts only for this constructor, so the rows are copied into a local vector
    // and nothing later reads the query.
    mesa::TDMComumRestV2 dm(AConexao);
    dm.AbrirOpcoesItem(ACodGrupo);
    QVector<QPair<int, QString>> opcoes;
    for (dm.QOpcoesItem.First(); !dm.QOpcoesItem.Eof(); dm.QOpcoesItem.Next()) {
        opcoes.append({int(dm.QOpcoesItem.FieldByName(QStringLiteral("codopcoesitens")).AsInteger()),
                       dm.QOpcoesItem.FieldByName(QStringLiteral("descricao")).AsString()});
        // The group name comes with the option rows and is written on each pass, so the last row's
        // value stays. A group with no options leaves the label blank.
        FGrupo->setText(dm.QOpcoesItem.FieldByName(QStringLiteral("grupo")).AsString());
    }
    // The rules and the card texts are both filled from the same vector; Pintar and Alternar use a
    // card's index directly on FRegras.Opcoes(), so the two must stay in the same order.
    FRegras.DefinirOpcoes(opcoes);
    QStringList textos;
    for (const auto& o : opcoes)
        textos << o.second;
    // One card per option with its check box; the rules decide every tick (the limit).
    // Enter takes the focused option; it confirms only once the item has
    // the options it asks for (the button still confirms fewer on purpose).
    // No card has the keys until the waiter moves onto one: Enter never
    // takes an option nobody chose.
    FLista = listaMarcavel(Corpo(), textos, [this](int i) { Alternar(i); }, [this] {
        QString aviso;
        // The focused index is -1 until a card is picked, and the rules receive it as it is. They
        // may change a tick here, so the repaint comes before either confirming or showing the
        // notice.
        const bool pronto = FRegras.EnterNaLista(FLista->IndiceFoco(), aviso);
        Pintar();
        if (pronto) {
            BotaoConfirmar()->Click();
            return;
        }
        Avisar(aviso);
    }, false);
    FLista->setObjectName(QStringLiteral("lstOpcoes"));
    // The list goes in at the position of the empty-group message. Pintar shows one or the other,
    // so both use the same area of the dialog.
    LayoutCorpo()->insertWidget(LayoutCorpo()->indexOf(FVazio), FLista, 1);
    BotaoConfirmar()->OnClick = [this] { accept(); };
    Pintar();
    FLista->setFocus();
}

// Takes a card index and hands the rules the option's code. The repaint happens even when they
// answer with a notice, so the cards show what was really accepted.
void TFOpcoesItemRestV2::Alternar(int ALinha) {
    if (ALinha < 0 || ALinha >= FRegras.Opcoes().size())
        return;
    QString aviso;
    FRegras.Alternar(FRegras.Opcoes()[ALinha].first, aviso);
    if (!aviso.isEmpty())
        Avisar(aviso);
    Pintar();
}

// The limit's notice over the top of the options, under the heading, the
// group and the "2 de 2" counter it speaks of.
void TFOpcoesItemRestV2::Avisar(const QString& ATexto) {
    FUltimoAviso = ATexto;
    // The list is not visible when the group has no options, nor before the dialog is shown; the
    // group label is the anchor then. The margin is in dialog coordinates: a list starting at y =
    // 150 gives 156, while a label at y = 120 with height 18 gives 120 + 18 + 6 = 144.
    QWidget* abaixo = FLista->isVisible() ? static_cast<QWidget*>(FLista) : FGrupo;
    Aviso()->setMargemTopo(abaixo->mapTo(this, QPoint(0, 0)).y() + (abaixo == FGrupo ? FGrupo->height() : 0) + 6);
    Aviso()->Mostrar(ATexto, controles::TTomAvisoC::taAlerta);
}

void TFOpcoesItemRestV2::Pintar() {
    marcar(FLista, [this](int i) { return FRegras.Marcado(FRegras.Opcoes()[i].first); });
    selo(FContador, FRegras.Contador(), FRegras.CorContador());
    BotaoConfirmar()->setTexto(FRegras.TextoConfirmar());
    FLista->setVisible(!FRegras.Opcoes().isEmpty());
    FVazio->setVisible(FRegras.Opcoes().isEmpty());
}

// The output is cleared first, so a cancelled dialog leaves it empty. Test the return value and
// not the list, since confirming without any option is allowed.
bool TFOpcoesItemRestV2::Executar(bd::Conexao& AConexao, const QString& ANomeProduto, int ACodGrupo, int AQuantidade,
                                  QVector<mesa::TOpcaoItemRestV2>& AOpcoes) {
    AOpcoes.clear();
    TFOpcoesItemRestV2 f(AConexao, ANomeProduto, ACodGrupo, AQuantidade);
    if (mesa_telas::ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    AOpcoes = f.Regras().Resultado();
    return true;
}

// ---------------------------------------------------------------- surcharges

TFAcrescimoEntregaRestV2::TFAcrescimoEntregaRestV2(bd::Conexao& AConexao, const QString& ANomeProduto, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Acréscimos"), QStringLiteral("#2E7D4F"), APai), FRegras(ANomeProduto) {
    resize(520, 580);
    auto* topo = new QHBoxLayout;
    auto* nome = Rotulo(ANomeProduto, 18, true, QStringLiteral("#1B1F24"), Corpo());
    FSelo = Rotulo({}, 13, true, QStringLiteral("white"), Corpo());
    topo->addWidget(nome, 1);
    topo->addWidget(FSelo);
    LayoutCorpo()->addLayout(topo);
    LayoutCorpo()->addWidget(Rotulo(QStringLiteral("toque no + para somar; o total acompanha"), 13, false,
                                    QStringLiteral("#5C6470"), Corpo()));
    // Must run before the cards are built, because the loop below creates one card per entry of
    // the rules' list.
    FRegras.DefinirLista(entrega::TRegrasAcrescimoEntregaV2::Carregar(AConexao));
    // One card per surcharge: its photo, name and price, and the quantity
    // control; photos come in batches from the shared loader, and a failed
    // batch does not keep the later ones from being asked.
    FComum = std::make_unique<mesa::TDMComumRestV2>(AConexao);
    // Built on top of *FComum, which therefore has to exist first. Both are members because the
    // photo cards keep pointing at cacheProdutos after the constructor ends.
    FFotos = std::make_unique<mesa_telas::TCachesComumRestV2>(*FComum, mesa::TFalhaFotosV2::ffIgnorar);
    FFotos->cacheProdutos.setPedirAoConsultar(true);
    auto* area = new QScrollArea(Corpo());
    area->setObjectName(QStringLiteral("lstAcrescimos"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* conteudo = new QWidget(area);
    conteudo->setObjectName(QStringLiteral("conteudoAcrescimos"));
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(2, 4, 2, 4);
    coluna->setSpacing(8);
    for (const auto& a : FRegras.Lista()) {
        auto* card = new QFrame(conteudo);
        card->setObjectName(QStringLiteral("cardAcrescimo"));
        card->setStyleSheet(QStringLiteral("QFrame#cardAcrescimo { background: white; border: 1px solid #DCE3EC; border-radius: 10px; }"));
        card->setMinimumHeight(76);
        auto* h = new QHBoxLayout(card);
        h->setContentsMargins(10, 8, 12, 8);
        h->setSpacing(12);
        auto* foto = new controles::TFotoCardC(card);
        foto->setImagens(&FFotos->cacheProdutos);
        foto->setChave(QString::number(a.CodProduto));
        foto->setAjuste(controles::afPreencher);
        foto->setRaioCanto(8);
        foto->setFixedSize(58, 58);
        h->addWidget(foto);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(2);
        auto* nome = Rotulo(a.Descricao, 14, true, QStringLiteral("#1B1F24"), card);
        nome->setWordWrap(true);
        textos->addWidget(nome);
        textos->addWidget(Rotulo(a.PrecoTexto, 13, false, QStringLiteral("#2E7D4F"), card));
        h->addLayout(textos, 1);
        auto* q = new controles::TQuantidadeC(card);
        q->SetMinimo(0);
        q->SetMaximo(99);
        q->setFixedSize(120, 36);
        // Copied because the handler runs long after the loop reference is gone. It identifies the
        // surcharge by product code, not by row.
        const int cod = a.CodProduto;
        q->OnMudou = [this, cod](QObject*, int, const QString&, double v) {
            FRegras.DefinirQuantidade(cod, v);
            Pintar();
        };
        h->addWidget(q, 0, Qt::AlignVCenter);
        // Appended in list order, so entry n here belongs to entry n of FRegras.Lista();
        // DefinirQuantidade uses one row number for both.
        FQuantidades.append(q);
        FFotosCards.append(foto);
        coluna->addWidget(card);
    }
    // Takes up the spare height so that a short list stays at the top instead of spreading out.
    coluna->addStretch(1);
    area->setWidget(conteudo);
    LayoutCorpo()->addWidget(area, 1);
    BotaoConfirmar()->OnClick = [this] { accept(); };
    // Cancelling swaps in new rules for the same product, which drops the quantities already
    // entered. The new object has not been through DefinirLista, so a cancelled dialog is not
    // ready to be shown again.
    BotaoCancelar()->OnClick = [this] {
        FRegras = entrega::TRegrasAcrescimoEntregaV2(FRegras.NomeProduto());
        reject();
    };
    Pintar();
}

// Defined here, where the types held by the smart pointers are complete, as their deletion
// requires.
TFAcrescimoEntregaRestV2::~TFAcrescimoEntregaRestV2() = default;

controles::TCacheImagensC* TFAcrescimoEntregaRestV2::CacheFotos() const { return &FFotos->cacheProdutos; }

// Sets the control and then the rules directly, so the result does not depend on the control
// raising OnMudou for a value set by code. A row outside the list changes no quantity in the
// rules.
void TFAcrescimoEntregaRestV2::DefinirQuantidade(int ALinha, double AValor) {
    if (auto* q = Quantidade(ALinha))
        q->SetValor(AValor);
    if (ALinha >= 0 && ALinha < FRegras.Lista().size())
        FRegras.DefinirQuantidade(FRegras.Lista()[ALinha].CodProduto, AValor);
    Pintar();
}

void TFAcrescimoEntregaRestV2::Pintar() {
    const bool nada = FRegras.Escolhidos().isEmpty();
    selo(FSelo, FRegras.Selo(), nada ? entrega::CorContagemMuda : entrega::CorContagemCompleta);
    BotaoConfirmar()->setTexto(FRegras.TextoConfirmar());
}

void TFAcrescimoEntregaRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    if (FRegras.Lista().isEmpty()) {
        Aviso()->Mostrar(QStringLiteral("Nenhum acréscimo cadastrado."), controles::TTomAvisoC::taAlerta);
        // The rejection waits for the event loop, so the dialog is not closed from inside its own
        // show event. Executar tests for an empty list beforehand; this covers a dialog shown by
        // other means.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    if (!FQuantidades.isEmpty())
        FQuantidades.first()->setFocus();
}

// Enter and F3 confirm from wherever the key was left unhandled by the focused control. Escape
// goes through the cancel button's handler and not straight to reject(), because that handler also
// discards the quantities.
void TFAcrescimoEntregaRestV2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_F3) {
        e->accept();
        accept();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        BotaoCancelar()->OnClick();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

bool TFAcrescimoEntregaRestV2::Executar(bd::Conexao& AConexao, const QString& ANomeProduto,
                                        QVector<entrega::TAcrescimoEscolhidoRest>& AEscolhidos) {
    AEscolhidos.clear();
    TFAcrescimoEntregaRestV2 f(AConexao, ANomeProduto);
    // The empty-list test comes first, so with no surcharges registered no window opens and the
    // caller gets false, just as on cancel. An accepted dialog can still return an empty list when
    // nothing was chosen.
    if (f.ListaVazia() || mesa_telas::ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    AEscolhidos = f.Regras().Escolhidos();
    return true;
}

// ---------------------------------------------------------------- note

TFObservacaoItemRestV2::TFObservacaoItemRestV2(bd::Conexao& AConexao, const QString& ANomeProduto, const QString& ATexto,
                                               int AMaximo, int ACodProduto, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Observação"), QStringLiteral("#33496B"), APai), FRegras(ANomeProduto, AMaximo) {
    resize(500, 560);
    pill(Titulo(), ANomeProduto);
    const QStringList registradas = entrega::TRegrasObservacaoItemV2::Registradas(AConexao, ACodProduto);
    // Separates the saved note into the registered phrases, which come back ticked, and the rest,
    // which fills the free text box. Compor joins both again on confirmation.
    FRegras.Dividir(registradas, ATexto);
    FPainel = new QWidget(Corpo());
    auto* lp = new QVBoxLayout(FPainel);
    lp->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QHBoxLayout;
    topo->addWidget(Rotulo(QStringLiteral("Do cadastro deste item"), 14, true, QStringLiteral("#1B1F24"), FPainel), 1);
    FSelo = Rotulo({}, 13, true, QStringLiteral("white"), FPainel);
    topo->addWidget(FSelo);
    lp->addLayout(topo);
    FLista = listaMarcavel(FPainel, registradas, [this](int i) { Alternar(i); }, [this] { BotaoConfirmar()->Click(); }, true);
    FLista->setObjectName(QStringLiteral("lstObservacoes"));
    lp->addWidget(FLista, 1);
    LayoutCorpo()->addWidget(FPainel, 1);
    // The panel is only hidden, not skipped, when nothing is registered: Pintar uses its list and
    // badge regardless.
    FPainel->setVisible(!registradas.isEmpty());
    if (registradas.isEmpty()) {
        auto* vazio = Rotulo(QStringLiteral("Este item não tem observações cadastradas"), 14, false, QStringLiteral("#5C6470"), Corpo());
        vazio->setAlignment(Qt::AlignCenter);
        LayoutCorpo()->addWidget(vazio, 1);
    }
    FLivre = new controles::TEditC(Corpo());
    FLivre->setRotulo(QStringLiteral("Recado para a cozinha"));
    FLivre->setTextHint(QStringLiteral("sem cebola, ao ponto, para viagem..."));
    // Zero or a negative maximum leaves the box without a limit. The limit set here covers only
    // the typed part, not the ticked phrases.
    if (AMaximo > 0)
        FLivre->setMaxLength(AMaximo);
    FLivre->setText(FRegras.TextoLivre());
    FLivre->setMinimumHeight(58);
    // Attached after the initial text is set, so filling the box does not count as an edit.
    FLivre->OnChange = [this](controles::TEditC* e) { FRegras.DefinirTextoLivre(e->Text()); };
    LayoutCorpo()->addWidget(FLivre);
    // Touch workstations type the note here; the others lose the panel on show.
    FTeclado = new shell::TTecladoTela(shell::TTecladoTela::Layout::Completo, Corpo());
    LayoutCorpo()->addWidget(FTeclado, 0, Qt::AlignHCenter);
    BotaoConfirmar()->setTexto(QStringLiteral("Salvar observação"));
    BotaoConfirmar()->OnClick = [this] {
        // The text is read once more on confirmation, so the result does not hinge on a change
        // event having arrived for the last edit.
        FRegras.DefinirTextoLivre(FLivre->Text());
        accept();
    };
    Pintar();
    FLivre->SetFocus();
}

void TFObservacaoItemRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    shell::OcultarTecladoNaTela(this, false);
}

// The row is passed on unchecked; it comes from a card's index, and the cards follow the order of
// the registered phrases given to Dividir.
void TFObservacaoItemRestV2::Alternar(int ALinha) {
    FRegras.Alternar(ALinha);
    Pintar();
}

void TFObservacaoItemRestV2::Pintar() {
    marcar(FLista, [this](int i) { return FRegras.Marcada(i); });
    selo(FSelo, FRegras.Selo(), FRegras.CorSelo());
}

// ATexto is both input and output. Cancelling leaves the caller's note as it was, unlike the other
// two Executar functions, which clear their output first; accepting replaces it entirely, possibly
// with an empty text.
bool TFObservacaoItemRestV2::Executar(bd::Conexao& AConexao, const QString& ANomeProduto, QString& ATexto, int AMaximo,
                                      int ACodProduto) {
    TFObservacaoItemRestV2 f(AConexao, ANomeProduto, ATexto, AMaximo, ACodProduto);
    if (mesa_telas::ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    ATexto = f.Regras().Compor();
    return true;
}

} // namespace mesalto::entrega_telas
