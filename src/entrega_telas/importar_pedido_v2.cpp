/*
 * Lets the user pick an earlier order of a customer and copy its items into the order being
 * edited. FRegras holds two datasets: moving the cursor of QPedidos triggers PedidoMudou, which
 * opens the items of that order and refreshes the titles and the confirm button. Trazer does the
 * copy, from the button or from Enter, and closes the window when it succeeds. Executar then
 * reports through FImportou whether anything was brought.
 */
#include "entrega_telas/importar_pedido_v2.h"

#include "controles/cards/botao.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/toolbar.h"
#include "entrega_telas/comum_telas.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa_telas/caches_comum_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

// The photo cache is built on *FComum, so FComum has to be created first and destroyed last.
// Members follow their order of declaration in the class, which must keep FComum ahead of FFotos.
TFImportarPedidoRestV2::TFImportarPedidoRestV2(bd::Conexao& AConexao, int ACodEntrega, int ACodCliente, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Repetir pedido do cliente"), QStringLiteral("#33496B"), APai),
      FRegras(AConexao, ACodEntrega, ACodCliente), FComum(std::make_unique<mesa::TDMComumRestV2>(AConexao)),
      FFotos(std::make_unique<mesa_telas::TCachesComumRestV2>(*FComum)) {
    setWindowTitle(QStringLiteral("Repetir pedido"));
    resize(1000, 620);
    Titulo()->setIconeTitulo(controles::icRecibo);
    auto* colunas = new QHBoxLayout;
    auto* esq = new QVBoxLayout;
    esq->setContentsMargins(0, 0, 0, 0);
    FTituloPedidos = Rotulo({}, 15, true, QStringLiteral("#1B1F24"), Corpo());
    esq->addWidget(FTituloPedidos);
    // One card per earlier order: number and date, the type as a soft badge, the total.
    FPedidos = new controles::TListaCardsC(Corpo());
    FPedidos->setObjectName(QStringLiteral("lstPedidos"));
    FPedidos->setLayout(controles::lcLista);
    FPedidos->setAlturaCard(58);
    FPedidos->setEspacoVertical(6);
    FPedidos->setRealcarCorrente(true);
    FPedidos->setSelecao(controles::msNenhuma);
    FPedidos->setEspacoAcessorio(110);
    FPedidos->setTextoVazio(QStringLiteral("Este cliente não tem pedido anterior"));
    FPedidos->CampoTexto = QStringLiteral("numero");
    FPedidos->CampoSubtexto = QStringLiteral("quando");
    FPedidos->CampoChave = QStringLiteral("codentrega");
    // Draws over a card the list has already laid out. Values are read by the card's row index
    // because the cursor marks the chosen order; moving it here would fire cursorMoveu and reload
    // the items during painting. A missing field yields an empty text.
    FPedidos->OnComplementarCard = [this](controles::TListaCardsC*, QPainter& p, const QRect& r,
                                          const controles::TDadosCardC& d, bool&) {
        const dados::Campo* campo = FRegras.QPedidos.FindField(QStringLiteral("tipo"));
        const QString tipo = campo ? campo->ValorNaLinha(d.Indice).toString() : QString();
        const dados::Campo* campoTotal = FRegras.QPedidos.FindField(QStringLiteral("totaltexto"));
        const QString total = campoTotal ? campoTotal->ValorNaLinha(d.Indice).toString() : QString();
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(QColor(QStringLiteral("#1B1F24")));
        p.drawText(QRect(r.right() - 120, r.top() + 6, 110, 22), Qt::AlignRight | Qt::AlignVCenter, total);
        if (tipo.isEmpty())
            return;
        f.setPixelSize(10);
        p.setFont(f);
        const int l = QFontMetrics(f).horizontalAdvance(tipo) + 14;
        // The badge ends 10 px from the right edge, level with the total above it. A type 46 px
        // wide gives 46 + 14 = 60, so the badge starts 70 px from the edge; the radius of 9 is
        // half its height of 18, which rounds the ends fully.
        const QRect b(r.right() - 10 - l, r.bottom() - 26, l, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(QStringLiteral("#E3EAF5")));
        p.drawRoundedRect(b, 9, 9);
        p.setPen(QColor(QStringLiteral("#33496B")));
        p.drawText(b, Qt::AlignCenter, tipo);
    };
    FPedidos->setDataSource(&FRegras.QPedidos);
    esq->addWidget(FPedidos, 1);
    auto* ladoEsq = new QWidget(Corpo());
    ladoEsq->setLayout(esq);
    ladoEsq->setFixedWidth(330);
    colunas->addWidget(ladoEsq);

    auto* dir = new QVBoxLayout;
    FTituloItens = Rotulo({}, 15, true, QStringLiteral("#1B1F24"), Corpo());
    dir->addWidget(FTituloItens);
    // The items as cards (laid out on show, once the list has its width),
    // their photos in batches from the shared loader.
    FFotos->cacheProdutos.setPedirAoConsultar(true);
    FItens = new controles::TListaCardsC(Corpo());
    dir->addWidget(FItens, 1);
    colunas->addLayout(dir, 1);
    LayoutCorpo()->addLayout(colunas, 1);

    BotaoCancelar()->setTexto(QStringLiteral("Voltar"));
    BotaoCancelar()->setAtalho(QStringLiteral("Esc"));
    BotaoConfirmar()->setTexto(QStringLiteral("Trazer os itens"));
    BotaoConfirmar()->setAtalho(QStringLiteral("Enter"));
    BotaoConfirmar()->OnClick = [this] { Trazer(); };
    // Mouse and keyboard selection need no handlers of their own, since whatever moves the cursor
    // of the orders ends in PedidoMudou.
    connect(&FRegras.QPedidos, &dados::ConjuntoDados::cursorMoveu, this, [this] { PedidoMudou(); });
    // A card list takes Enter for itself; here it brings the items.
    FPedidos->installEventFilter(this);
    FItens->installEventFilter(this);
}

// Defined here because the header just forward-declares the types held by the two unique_ptr
// members, and deleting them needs the full definitions.
TFImportarPedidoRestV2::~TFImportarPedidoRestV2() = default;

controles::TCacheImagensC* TFImportarPedidoRestV2::CacheFotos() const { return &FFotos->cacheProdutos; }

void TFImportarPedidoRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    // The cards are mounted once, with Nome as the mark that it has been done, while the orders
    // are opened again at each show. Activating the layout first gives the item list its real
    // width before the card template is laid out.
    if (!FCards.Nome) {
        if (layout())
            layout()->activate();
        FCards = MontarCardsDeItensV2(FItens, &FRegras.QItens, &FFotos->cacheProdutos, false,
                                      QStringLiteral("Nenhum item neste pedido"),
                                      QStringLiteral("escolha outro pedido na lista ao lado"));
    }
    FRegras.AbrirPedidos();
    // Called directly so that the titles and the button are set even if opening the orders moved
    // no cursor, as with a customer who has none.
    PedidoMudou();
    FPedidos->setFocus();
}

void TFImportarPedidoRestV2::PedidoMudou() {
    const int cod = FRegras.QPedidos.Active() && !FRegras.QPedidos.IsEmpty()
                        ? int(FRegras.QPedidos.FieldByName(QStringLiteral("codentrega")).AsInteger())
                        : 0;
    // The items are opened again when the order differs from the loaded one or when nothing is
    // open yet. Without orders the code is 0, and the first call still opens the items for 0. A
    // repeated signal for the same order just refreshes the texts.
    if (cod != FRegras.CodOrigem() || !FRegras.QItens.Active())
        FRegras.AbrirItens(cod);
    FTituloPedidos->setText(FRegras.TituloPedidos());
    FTituloItens->setText(FRegras.TituloItens());
    BotaoConfirmar()->setEnabled(FRegras.PodeTrazer());
    FItens->update();
}

// An order without items leaves the window open with a notice so another can be chosen. FImportou
// is set before accept() and on success alone; any other result changes nothing on the screen.
void TFImportarPedidoRestV2::Trazer() {
    switch (FRegras.Trazer()) {
    case entrega::TResultadoImportarV2::riSemItens:
        FUltimoAviso = QStringLiteral("Este pedido não tem itens para importar.");
        Aviso()->Mostrar(FUltimoAviso, controles::TTomAvisoC::taAlerta);
        break;
    case entrega::TResultadoImportarV2::riTrouxe:
        FImportou = true;
        accept();
        break;
    default:
        break;
    }
}

// Enter goes straight to Trazer without looking at whether the confirm button is enabled, so the
// result for an order without items is handled there.
void TFImportarPedidoRestV2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        Trazer();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

bool TFImportarPedidoRestV2::eventFilter(QObject* o, QEvent* e) {
    if ((o == FPedidos || o == FItens) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Trazer();
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// Both codes must be positive; otherwise, as with an order that has no customer and passes 0, it
// returns false without opening the window. False also covers leaving without bringing items.
bool TFImportarPedidoRestV2::Executar(bd::Conexao& AConexao, int ACodEntrega, int ACodCliente) {
    if (ACodEntrega <= 0 || ACodCliente <= 0)
        return false;
    TFImportarPedidoRestV2 f(AConexao, ACodEntrega, ACodCliente);
    mesa_telas::ExibirModalV2(&f);
    return f.Importou();
}

} // namespace mesalto::entrega_telas
