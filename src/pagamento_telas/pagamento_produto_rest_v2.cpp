/*
 * Builds the pay-by-item window and keeps it as a thin view over FRegras. Clicks, keys and combo
 * choices are passed to the rules, which report back through Mudou; that runs Pintar, which reads
 * the state again and rebuilds the combo and the cards from scratch. A card is known only by its
 * index in Grupos(), carried in the card's "indice" property and in FFoco, the card that F5, F6
 * and Space act on. Executar prepares the order's rows first, then builds the window and shows it
 * modally.
 */
#include "pagamento_telas/pagamento_produto_rest_v2.h"

#include "controles/cards/botao.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "pagamento_telas/regras_pagamento_rest_v2.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mesalto::pagamento_telas {

namespace {

using controles::Paleta;

// Looks a theme colour up by name and falls back to padrao when the theme has none. The fallback
// is assigned again after a failed lookup, so the result doesn't depend on what the lookup left in
// c.
QColor cor(const char* nome, controles::TColor padrao) {
    controles::TColor c = padrao;
    if (!controles::CorDoTemaPorNome(QString::fromLatin1(nome), c))
        c = padrao;
    return controles::ParaQColor(c);
}

// The style sheet sets only the colours; size and weight come from the font. A caller that later
// sets its own sheet, as the pill and the card badge do, replaces this one whole and so has to
// state the text colour again.
QLabel* rotulo(const QString& t, int px, const QColor& c, bool negrito, QWidget* pai) {
    auto* l = new QLabel(t, pai);
    l->setTextFormat(Qt::PlainText); // data shows as written
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(negrito);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(c.name()));
    return l;
}

} // namespace

// The actions are completed inside the initialiser list because FRegras takes them at
// construction. Only unset members get a default, so a caller can replace one question and keep
// the window's own for the others.
TFPagamentoProdutoRestV2::TFPagamentoProdutoRestV2(pagamento::TPagamentoRestV2& AConta,
                                                   pagamento::TPagamentoLegado& ALegado, int ACodPedido,
                                                   const QString& ANomeMesa, bool APorCliente, const QString& ACliente,
                                                   TAcoesPagamentoProdutoV2 AAcoes, QWidget* APai)
    : QDialog(APai), FRegras(AConta, ALegado, ACodPedido, ANomeMesa, APorCliente, ACliente, [&] {
          // Captures the window, not FAviso's value: the notice widget is created at the end of
          // the constructor body, so this must not be called before then. Any tone other than
          // success is shown as an alert.
          if (!AAcoes.Aviso)
              AAcoes.Aviso = [this](const QString& t, mesa::TTomAvisoV2 tom) {
                  FAviso->Mostrar(t, tom == mesa::TTomAvisoV2::taSucesso ? controles::TTomAvisoC::taSucesso
                                                                        : controles::TTomAvisoC::taAlerta);
              };
          if (!AAcoes.DigitarTexto)
              AAcoes.DigitarTexto = [](const QString& t, const QString& r, QString& v, int m) {
                  // The hook is tested at each call, not when the window is built, so one
                  // installed later still takes effect.
                  return AbridorDigitarTextoV2 ? AbridorDigitarTextoV2(t, r, v, m)
                                               : mesa_telas::PerguntarTexto(t, r, v, m);
              };
          if (!AAcoes.PerguntarInteiro)
              AAcoes.PerguntarInteiro = [](const QString& t, const QString& r, int& v, int mn, int mx) {
                  return mesa_telas::PerguntarInteiro(t, r, v, mn, mx);
              };
          if (!AAcoes.SelecionarCliente)
              AAcoes.SelecionarCliente = [] { return AbridorSelecionarClienteV2 ? AbridorSelecionarClienteV2() : 0; };
          // Without an installed hook the answer is 0.
          return AAcoes;
      }()) {
    setObjectName(QStringLiteral("TFPagamentoProdutoRestV2"));
    setWindowTitle(QStringLiteral("Pagamento por item"));
    setStyleSheet(QStringLiteral("QDialog#TFPagamentoProdutoRestV2 { background: %1; }")
                      .arg(controles::ParaQColor(Paleta.SuperficieArea).name()));
    const QColor texto = cor("Texto", controles::clBlack), muted = cor("TextoMuted", controles::RGBCor(128, 128, 128)),
                 acento = cor("Acento", controles::RGBCor(0, 0, 128)), sucesso = cor("Sucesso", controles::clGreen);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(16, 12, 16, 12);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("Pagamento por item"), 20, texto, true, this));
    FPill = rotulo({}, 13, Qt::white, true, this);
    FPill->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 2px 8px;").arg(acento.name()));
    topo->addWidget(FPill);
    FContagem = rotulo({}, 13, muted, false, this);
    topo->addWidget(FContagem);
    topo->addStretch();
    raiz->addLayout(topo);

    auto* colunas = new QHBoxLayout;
    auto* rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    FCards = new QWidget(rolagem);
    FLayoutCards = new QVBoxLayout(FCards);
    FLayoutCards->setContentsMargins(0, 0, 0, 0);
    FLayoutCards->setSpacing(6);
    rolagem->setWidget(FCards);
    colunas->addWidget(rolagem, 1);

    auto* lado = new QFrame(this);
    lado->setFixedWidth(300);
    lado->setObjectName(QStringLiteral("lado"));
    // The selector names the object so that the border stays on this panel; QLabel derives from
    // QFrame, and a plain QFrame rule would frame the labels inside it too.
    lado->setStyleSheet(QStringLiteral("QFrame#lado { background: %1; border: 1px solid %2; border-radius: 8px; }")
                            .arg(controles::ParaQColor(Paleta.Superficie).name(),
                                 controles::ParaQColor(Paleta.Borda).name()));
    auto* ll = new QVBoxLayout(lado);
    ll->setContentsMargins(14, 12, 14, 12);
    ll->addWidget(rotulo(QStringLiteral("Forma de pagamento"), 12, muted, false, lado));
    FFormas = new QComboBox(lado);
    FFormas->setMinimumHeight(36);
    // Each entry carries the form's code as item data, and that code, not the row, goes to the
    // rules. Clearing the combo emits -1 and filling it emits row changes; FPintando keeps those
    // from being taken as the user's choice.
    connect(FFormas, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FPintando && i >= 0)
            FRegras.EscolherForma(FFormas->itemData(i).toInt());
    });
    ll->addWidget(FFormas);
    FDica = rotulo({}, 11, muted, false, lado);
    ll->addWidget(FDica);
    ll->addSpacing(10);
    FMarcados = rotulo({}, 11, muted, true, lado);
    ll->addWidget(FMarcados);
    FValor = rotulo({}, 28, acento, true, lado);
    ll->addWidget(FValor);
    FRecebido = rotulo({}, 14, texto, false, lado);
    FRecebido->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal for plain text, so eventFilter turns a mouse release on it into
    // the question for the received value.
    FRecebido->installEventFilter(this);
    ll->addWidget(FRecebido);
    FTroco = rotulo({}, 14, sucesso, true, lado);
    ll->addWidget(FTroco);
    ll->addStretch();
    auto* dividir = new controles::TBotaoFocoC(lado);
    dividir->setTexto(QStringLiteral("Dividir"));
    dividir->setAtalho(QStringLiteral("F5"));
    dividir->setMinimumHeight(34);
    dividir->OnClick = [this] { FRegras.Dividir(FFoco); };
    auto* reverter = new controles::TBotaoFocoC(lado);
    reverter->setTexto(QStringLiteral("Reverter"));
    reverter->setAtalho(QStringLiteral("F6"));
    reverter->setMinimumHeight(34);
    reverter->OnClick = [this] { FRegras.Reverter(FFoco); };
    auto* linhaAcoes = new QHBoxLayout;
    linhaAcoes->addWidget(dividir);
    linhaAcoes->addWidget(reverter);
    ll->addLayout(linhaAcoes);
    FPagar = new controles::TBotaoFocoC(lado);
    FPagar->setMinimumHeight(44);
    FPagar->setCorAcento(controles::DeQColor(sucesso));
    FPagar->OnClick = [this] { FRegras.Pagar(); };
    ll->addWidget(FPagar);
    auto* voltar = new controles::TBotaoFocoC(lado);
    voltar->setTexto(QStringLiteral("Voltar"));
    voltar->setAtalho(QStringLiteral("Esc"));
    voltar->setMinimumHeight(36);
    // Closes with accept(), as Escape does in keyPressEvent, so both ways out give the same dialog
    // result.
    voltar->OnClick = [this] { accept(); };
    ll->addWidget(voltar);
    colunas->addWidget(lado);
    raiz->addLayout(colunas, 1);

    FAviso = new controles::TAvisoC(this);
    FAviso->setHospedeiro(this);
    // Connected last, because Pintar uses the labels, the combo, the pay button and the card
    // layout, which must all exist by then.
    FRegras.Mudou = [this] { Pintar(); };
}

TFPagamentoProdutoRestV2::~TFPagamentoProdutoRestV2() = default;

void TFPagamentoProdutoRestV2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    mesa_telas::AjustarJanelaAreaTrabalho(this, QSize(900, 620), true);
    FPill->setText(FRegras.NomeMesa());
    // The rules are started here rather than in the constructor, when the widgets and the Mudou
    // callback are in place.
    FRegras.Mostrar();
}

// Moves the focus index along with the mark, so a following F5 or F6 acts on the card just
// clicked. The mark is toggled from the rules' present state; the window keeps no copy of it.
void TFPagamentoProdutoRestV2::ClicarCard(int AIndice) {
    FFoco = AIndice;
    FRegras.Marcar(AIndice, !FRegras.Marcado(AIndice));
}

// Redraws everything from the rules and changes nothing in them. FPintando must stay true while
// the combo is refilled: addItem on an empty combo already selects row 0, which would otherwise
// reach EscolherForma as a choice.
void TFPagamentoProdutoRestV2::Pintar() {
    FPintando = true;
    FContagem->setText(FRegras.ContagemItens());
    FFormas->clear();
    for (const auto& f : FRegras.Formas()) {
        FFormas->addItem(f.Descricao, f.Codigo);
        if (f.Codigo == FRegras.FormaEscolhida())
            FFormas->setCurrentIndex(FFormas->count() - 1);
    }
    FDica->setText(FRegras.DicaForma());
    FMarcados->setText(FRegras.TextoMarcados());
    FValor->setText(Moeda(FRegras.ValorPagar()));
    FPagar->setTexto(FRegras.TextoPagar());
    FPagar->setEnabled(FRegras.PagarHabilitado());
    FRecebido->setVisible(FRegras.RecebidoVisivel());
    FRecebido->setText(QStringLiteral("Recebido ") + Moeda(FRegras.Recebido()));
    FTroco->setVisible(FRegras.TrocoVisivel());
    FTroco->setText(QStringLiteral("Troco ") + Moeda(FRegras.Troco()));

    // Empties the layout, including the final stretch, which has no widget. Cards are hidden at
    // once but deleted later, since a repaint can be started by a click on one of these cards or
    // its "⋯" button, whose handler is still running. takeAt hands over the layout item, so it is
    // deleted here.
    while (auto* item = FLayoutCards->takeAt(0)) {
        if (auto* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const QColor texto = cor("Texto", controles::clBlack), muted = cor("TextoMuted", controles::RGBCor(128, 128, 128)),
                 zero = cor("TextoDesabilitado", controles::RGBCor(192, 192, 192)),
                 sucesso = cor("Sucesso", controles::clGreen), alerta = cor("Alerta", controles::RGBCor(128, 128, 0));
    const auto& grupos = FRegras.Grupos();
    for (int i = 0; i < grupos.size(); ++i) {
        const auto& g = grupos[i];
        const bool marcado = FRegras.Marcado(i);
        auto* c = new QFrame(FCards);
        c->setObjectName(QStringLiteral("card"));
        // Ties the card to its position in Grupos() for eventFilter. It holds until the next
        // repaint, which makes new cards with new indexes.
        c->setProperty("indice", i);
        c->installEventFilter(this);
        c->setCursor(Qt::PointingHandCursor);
        // A marked card gets the halo background and a 2px border in the success colour; an
        // unmarked one gets the plain surface and a 1px border.
        c->setStyleSheet(QStringLiteral("QFrame#card { background: %1; border: %2px solid %3; border-radius: 8px; }")
                             .arg(controles::ParaQColor(marcado ? Paleta.Halo : Paleta.Superficie).name())
                             .arg(marcado ? 2 : 1)
                             .arg((marcado ? sucesso : controles::ParaQColor(Paleta.Borda)).name()));
        auto* l = new QHBoxLayout(c);
        l->setContentsMargins(10, 6, 10, 6);
        l->addWidget(rotulo(marcado ? QStringLiteral("☑") : QStringLiteral("☐"), 18, marcado ? sucesso : muted, false, c));
        auto* meio = new QVBoxLayout;
        meio->addWidget(rotulo(g.Descricao, 14, g.Pago ? zero : texto, true, c));
        meio->addWidget(rotulo(g.Linha2(), 11, g.Pago ? zero : muted, false, c));
        l->addLayout(meio, 1);
        // A group with an empty seal gets no badge. Otherwise the badge is in the success colour
        // when the group is paid and in the alert colour when it isn't.
        if (!g.Selo().isEmpty()) {
            auto* s = rotulo(g.Selo(), 10, Qt::white, true, c);
            s->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 1px 6px;")
                                 .arg((g.Pago ? sucesso : alerta).name()));
            s->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            l->addWidget(s);
        }
        l->addWidget(rotulo(Moeda(g.ValorTotal), 14, g.Pago ? zero : texto, true, c));
        auto* acoes = new controles::TBotaoFocoC(c);
        acoes->setTexto(QStringLiteral("⋯"));
        acoes->setFixedSize(30, 28);
        acoes->OnClick = [this, acoes, i] {
            FFoco = i;
            // Parented to the window, not to the card, because the chosen action may cause a
            // repaint that discards the card.
            QMenu menu(this);
            auto* dividir = menu.addAction(QStringLiteral("Dividir item"));
            auto* reverter = menu.addAction(QString::fromUtf8("Reverter divisão"));
            // Opens just below the button. exec returns null when the menu is dismissed, which
            // matches neither action, so nothing happens.
            auto* escolha = menu.exec(acoes->mapToGlobal(QPoint(0, acoes->height())));
            if (escolha == dividir)
                FRegras.Dividir(i);
            else if (escolha == reverter)
                FRegras.Reverter(i);
        };
        l->addWidget(acoes);
        FLayoutCards->addWidget(c);
    }
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    FLayoutCards->addStretch();
    FPintando = false;
}

bool TFPagamentoProdutoRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == FRecebido) {
            FRegras.PerguntarRecebido();
            return true;
        }
        // Only cards carry this property; on other watched objects it is invalid and the event
        // goes on to QDialog. The labels in a card ignore the mouse, so a release on them reaches
        // the card as well.
        const QVariant i = o->property("indice");
        if (i.isValid()) {
            ClicarCard(i.toInt());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Sees only keys the focused child didn't use: with the combo focused after F1, Up, Down and Space
// work the combo, not the cards.
void TFPagamentoProdutoRestV2::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape: accept(); return;
    case Qt::Key_F1: FFormas->setFocus(); return;
    case Qt::Key_F5: FRegras.Dividir(FFoco); return;
    case Qt::Key_F6: FRegras.Reverter(FFoco); return;
    case Qt::Key_Up: FFoco = std::max(0, FFoco - 1); return;
    // Stops at the last card: with 3 groups, Down at index 2 stays at 2, just as Up stays at 0.
    case Qt::Key_Down: FFoco = std::min(int(FRegras.Grupos().size()) - 1, FFoco + 1); return;
    case Qt::Key_Space: ClicarCard(FFoco); return;
    default: QDialog::keyPressEvent(e);
    }
}

bool TFPagamentoProdutoRestV2::Executar(pagamento::TPagamentoRestV2& AConta, int ACodPedido, const QString& ANomeMesa,
                                        bool APorCliente, const QString& ACliente) {
    // Works on the same connection as AConta. Declared before the window so that it is destroyed
    // after it, because the window's rules are built on it.
    pagamento::TPagamentoLegado legado(AConta.DM().Conexao());
    // Must come before the window is built and shown, so that the rules find the order's rows
    // ready.
    TRegrasPagamentoProdutoRestV2::PrepararItens(legado, ACodPedido);
    TFPagamentoProdutoRestV2 f(AConta, legado, ACodPedido, ANomeMesa, APorCliente, ACliente);
    mesa_telas::ExibirModalV2(&f);
    return true;
}

} // namespace mesalto::pagamento_telas
