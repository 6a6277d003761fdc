/*
 * Shows the hall's tables as cards and, beside them, the header, consumption and totals of the
 * table on screen, from the data module's row sets QMesas and QItens. Rows are read at once on the
 * data module's connection or, after LerQuadroEmSegundoPlano, by a reader thread whose answer
 * comes to aoLer; both ways end in aplicar, which reloads when something changed. FCodMesaNaTela,
 * not the list's cursor, says which table is on screen, so cursor moves made by code run under
 * TMovendoOMapa. After a failed reading the last board stays, marked stale, until another
 * succeeds.
 */
#include "controles/foundation/paleta.h"
#include "mesa_telas/mapa_mesas_v2.h"

#include "mesa/acoes_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/bd/erro.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/currency.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/aplicacao.h"
#include "shell/log.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace mesalto::mesa_telas {

using mesa::TFiltroMesasV2;

namespace {

// The object name is the key Rotulo() finds a label by, so a name changed here must change for its
// callers too. The label belongs to its parent.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& estilo = {}) {
    auto* l = new QLabel(pai);
    l->setTextFormat(Qt::PlainText); // data shows as written
    l->setObjectName(QLatin1String(nome));
    if (!estilo.isEmpty())
        l->setStyleSheet(estilo);
    return l;
}

// Word-wrapped, yet asking for its text on one line: it breaks only where
// the board has no room for that line (QLabel would ask for a narrow block).
class TRotuloQuebraV2 : public QLabel {
public:
    using QLabel::QLabel;
    // A text 200 px wide with no margins asks for 201 px, the extra pixel keeping the last word
    // from wrapping, and for the height that width needs. A layout that gives less still gets a
    // wrapped label.
    QSize sizeHint() const override {
        if (text().isEmpty())
            return QLabel::sizeHint();
        const QMargins m = contentsMargins();
        const int largura = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 2 * std::max(0, margin()) + 1;
        return {largura, heightForWidth(largura)};
    }
};

// Same as rotulo() but for text that may need a second line. The wrap is switched on here, since
// sizeHint() relies on heightForWidth.
QLabel* rotuloQuebra(QWidget* pai, const char* nome, const QString& estilo = {}) {
    auto* l = new TRotuloQuebraV2(pai);
    l->setTextFormat(Qt::PlainText); // data shows as written
    l->setObjectName(QLatin1String(nome));
    if (!estilo.isEmpty())
        l->setStyleSheet(estilo);
    l->setWordWrap(true);
    return l;
}

QString campo(dados::ConjuntoDados& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); }

// True when a current row can be read and the set is merely being browsed. Callers test it before
// reading fields, so an empty map, a cursor past the end or a row being edited counts as no choice
// at all.
bool naLinha(dados::ConjuntoDados& q) {
    return q.Active() && !q.IsEmpty() && !q.Eof() && q.State() == dados::EstadoConjunto::Navegacao;
}

} // namespace

// While the board moves the map's cursor itself. A notice still on its way
// when the work starts is the operator's choice and is heard first; the
// work's own notices are heard, and passed over, before it ends, so nothing
// the operator does afterwards is taken for them.
struct TMapaMesasV2::TMovendoOMapa {
    // Guards nest: IrParaMesa holds one while irPara and recarregarMudado make their own. Each
    // saves the flag it found, so an inner guard that ends puts back true and the outer work stays
    // covered.
    TMapaMesasV2& m;
    const bool antes;
    explicit TMovendoOMapa(TMapaMesasV2& AMapa) : m(AMapa), antes(AMapa.FRecarregando) {
        // Runs with the flag still false, so escolherCorrente acts on the notice and the table on
        // screen may change right here. An inner guard skips it, because the pending notice then
        // comes from the outer work.
        if (!antes)
            m.lstMesas->EntregarAvisoCorrente();
        m.FRecarregando = true;
    }
    ~TMovendoOMapa() {
        // The order matters: the notice must be delivered while FRecarregando is still true, or
        // escolherCorrente would take the cursor's last move by code for a choice of the operator.
        m.lstMesas->EntregarAvisoCorrente();
        m.FRecarregando = antes;
    }
};

// Builds the map on the left and the table on screen on the right, in widths of 7 to 5, then
// connects the events. The last two calls fill labels and fields of both sides, so they must come
// after all of these exist.
TMapaMesasV2::TMapaMesasV2(mesa::TDMRestauranteV2& ADM, QWidget* AParent) : QWidget(AParent), FDM(ADM) {
    setObjectName(QStringLiteral("pnAbaMesas"));
    auto* raiz = new QHBoxLayout(this);

    // Map
    ptMesas = new controles::TPanelTituloC(this);
    ptMesas->setObjectName(QStringLiteral("ptMesas"));
    ptMesas->setTitulo(QStringLiteral("Mesas"));
    ptMesas->setInfo(QStringLiteral("em aberto no salão"));
    auto* colMapa = new QVBoxLayout(ptMesas);
    // The top margin starts the content 4 px below the panel's own header; with a smaller one the
    // search line would lie over the title.
    colMapa->setContentsMargins(12, ptMesas->AlturaCabecalho() + 4, 12, 12);
    auto* linhaBusca = new QHBoxLayout;
    edBuscaMesa = new QLineEdit(ptMesas);
    edBuscaMesa->setObjectName(QStringLiteral("edBuscaMesa"));
    edBuscaMesa->setPlaceholderText(QStringLiteral("mesa ou cliente"));
    edBuscaMesa->setToolTip(QStringLiteral("F3 - Localizar mesa"));
    edBuscaMesa->setClearButtonEnabled(true);
    linhaBusca->addWidget(edBuscaMesa, 1);
    const char* textos[] = {"Todas", "Ocupadas", "Conta", "Livres"};
    const char* dicas[] = {"Todas as mesas", "Só as mesas abertas", "Só as mesas que pediram a conta",
                           "Só as mesas livres"};
    const char* nomes[] = {"btFiltroTodas", "btFiltroOcupadas", "btFiltroConta", "btFiltroLivres"};
    // The index is also the filter's value, cast to TFiltroMesasV2 on a click, so these arrays,
    // the enum and the figures in AtualizarContadoresMapa must keep one order: all, occupied, bill
    // asked, free.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(textos[i]), ptMesas);
        b->setObjectName(QLatin1String(nomes[i]));
        b->setToolTip(QString::fromUtf8(dicas[i]));
        b->setCheckable(true);
        // Qt makes auto-exclusive buttons exclude one another when they share a parent, which is
        // why all four hang on ptMesas itself.
        b->setAutoExclusive(true);
        b->setProperty("tag", i);
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 10px; border: 1px solid #D0C8BC; border-radius: 6px;"
                                        " background: #FFFFFF; color: #3A3530; }"
                                        "QPushButton:checked { background: #2E5E8C; color: #FFFFFF; }"));
        // Connected to clicked, not toggled: irPara checks the first button by code and filters by
        // itself, and toggled would run filtrar on top of that.
        connect(b, &QPushButton::clicked, this, [this, i] { filtrar(TFiltroMesasV2(i)); });
        linhaBusca->addWidget(b);
        FBotoes[i] = b;
    }
    FBotoes[0]->setChecked(true);
    colMapa->addLayout(linhaBusca);
    lblDesatualizado = rotulo(ptMesas, "lblDesatualizado",
                              QStringLiteral("background: #FCE8C8; color: #6B3A00; border: 1px solid #E8B060;"
                                             " border-radius: 6px; padding: 4px 8px; font-weight: bold"));
    lblDesatualizado->setWordWrap(true);
    lblDesatualizado->hide();
    colMapa->addWidget(lblDesatualizado);
    lstMesas = new controles::TListaCardsC(ptMesas);
    lstMesas->setObjectName(QStringLiteral("lstMesas"));
    lstMesas->setPreset(controles::prGrade);
    lstMesas->setLarguraCard(150);
    lstMesas->setAlturaCard(96);
    lstMesas->setTextoVazio(QStringLiteral("Nenhuma mesa cadastrada"));
    // These are column names of QMesas. The key is compared as text, so FocarPorChave and
    // IndiceDeChave are given the table's code through QString::number.
    lstMesas->CampoChave = QStringLiteral("codmesa");
    lstMesas->CampoTexto = QStringLiteral("nome");
    lstMesas->CampoSubtexto = QStringLiteral("clientecard");
    lstMesas->CampoDetalhe = QStringLiteral("statustexto");
    lstMesas->CampoValor = QStringLiteral("valortotalnf");
    lstMesas->CampoCor = QStringLiteral("corfaixa");
    lstMesas->CampoCorFundo = QStringLiteral("corfundo");
    lstMesas->CampoCorBorda = QStringLiteral("corborda");
    lstMesas->CampoSombra = QStringLiteral("ocupada");
    lstMesas->setMostrarMarcador(false);
    lstMesas->setSelecao(controles::msUnica);
    lstMesas->setBuscaAoDigitar(edBuscaMesa);
    lstMesas->setDataSource(&FDM.QMesas);
    // Kept before anything replaces them: mostrarSemDados puts a failure text on the empty list
    // and restores these when the map has no rows open yet.
    FTextoVazioMesas = lstMesas->TextoVazio();
    FSubtextoVazioMesas = lstMesas->SubtextoVazio();
    colMapa->addWidget(lstMesas, 1);
    raiz->addWidget(ptMesas, 7);

    // Table on screen
    auto* lado = new QVBoxLayout;
    auto* pnMesaSel = new QWidget(this);
    pnMesaSel->setObjectName(QStringLiteral("pnMesaSel"));
    pnMesaSel->setStyleSheet(QStringLiteral("#pnMesaSel { background: #FFFFFF; border: 1px solid #E2DCD2; }"));
    auto* sel = new QVBoxLayout(pnMesaSel);
    auto* l1 = new QHBoxLayout;
    lblSelNumero = rotulo(pnMesaSel, "lblSelNumero", QStringLiteral("font-size: 22px; font-weight: bold"));
    bdgSelEstado = rotulo(pnMesaSel, "bdgSelEstado", QStringLiteral("font-weight: bold; padding: 2px 8px"));
    l1->addWidget(lblSelNumero);
    l1->addWidget(bdgSelEstado);
    l1->addStretch();
    sel->addLayout(l1);
    lblSelAbertura = rotulo(pnMesaSel, "lblSelAbertura", QStringLiteral("color: #6B645C"));
    sel->addWidget(lblSelAbertura);
    auto* l2 = new QHBoxLayout;
    // A waiter's name takes up to 41 characters: where the panel is narrow
    // (1024 px) it breaks onto a second line rather than widen the board.
    lblSelGarcom = rotuloQuebra(pnMesaSel, "lblSelGarcom");
    lblSelPessoas = rotulo(pnMesaSel, "lblSelPessoas");
    l2->addWidget(lblSelGarcom);
    l2->addWidget(lblSelPessoas);
    l2->addStretch();
    sel->addLayout(l2);
    auto* l3 = new QHBoxLayout;
    auto* rotTotal = rotulo(pnMesaSel, "lblSelTotalRotulo", QStringLiteral("color: #6B645C"));
    rotTotal->setText(QStringLiteral("TOTAL DA MESA"));
    lblSelTotal = rotulo(pnMesaSel, "lblSelTotal", QStringLiteral("font-size: 18px; font-weight: bold"));
    lblSelPorPessoa = rotulo(pnMesaSel, "lblSelPorPessoa", QStringLiteral("color: #6B645C"));
    l3->addWidget(rotTotal);
    l3->addWidget(lblSelTotal);
    l3->addStretch();
    l3->addWidget(lblSelPorPessoa);
    sel->addLayout(l3);
    lado->addWidget(pnMesaSel);

    ptConsumo = new controles::TPanelTituloC(this);
    ptConsumo->setObjectName(QStringLiteral("ptConsumo"));
    ptConsumo->setTitulo(QStringLiteral("Consumo"));
    ptConsumo->setSeparadorInfo(QStringLiteral("·"));
    ptConsumo->setPontoSoComValor(true);
    auto* colCons = new QVBoxLayout(ptConsumo);
    colCons->setContentsMargins(12, ptConsumo->AlturaCabecalho() + 4, 12, 12);
    auto* linhaLanc = new QHBoxLayout;
    edBusca = new controles::TEditC(ptConsumo);
    edBusca->setObjectName(QStringLiteral("edBusca"));
    edBusca->setTextHint(QStringLiteral("código, descrição  |  3*120  |  10/120"));
    edBusca->setToolTip(QStringLiteral("Código, descrição ou alternativo  ·  F9 lançamento"));
    // At least 40 px high: an ideal height of 32 gives 40, one of 48 stays 48.
    edBusca->setFixedHeight(std::max(edBusca->AlturaIdeal(), 40));
    linhaLanc->addWidget(edBusca, 1);
    btCardapio = new controles::TBotaoFocoC(ptConsumo);
    btCardapio->setObjectName(QStringLiteral("btCardapio"));
    btCardapio->setTexto(QStringLiteral("Cardápio"));
    btCardapio->setToolTip(QStringLiteral("Abrir o cardápio em blocos (tela de toque)"));
    btCardapio->setEstilo(controles::ebSecundario);
    // As wide as its text: at 1024 px the search beside it shows its whole hint.
    btCardapio->setFixedSize(btCardapio->fontMetrics().horizontalAdvance(btCardapio->Texto()) + controles::Escalar(36),
                             controles::Escalar(40));
    linhaLanc->addWidget(btCardapio);
    colCons->addLayout(linhaLanc);
    lstItens = new controles::TListaCardsC(ptConsumo);
    lstItens->setObjectName(QStringLiteral("lstItens"));
    lstItens->setPreset(controles::prLista);
    lstItens->setLayout(controles::lcLista);
    lstItens->CampoChave = QStringLiteral("sequencia");
    lstItens->CampoTexto = QStringLiteral("descricao");
    lstItens->CampoDetalhe = QStringLiteral("situacaotexto");
    lstItens->CampoValor = QStringLiteral("valortotalitem");
    lstItens->CampoCor = QStringLiteral("corfaixa");
    lstItens->setAlturaCard(104);
    lstItens->setSelecao(controles::msNenhuma);
    lstItens->setTextoVazio(QStringLiteral("Mesa sem itens"));
    lstItens->setSubtextoVazio(QStringLiteral("Selecione uma mesa aberta no mapa"));
    lstItens->setMostrarMarcador(false);
    lstItens->setBuscaAoDigitar(edBusca);
    lstItens->setDataSource(&FDM.QItens);
    colCons->addWidget(lstItens, 1);
    lado->addWidget(ptConsumo, 1);

    auto* pnTotais = new QWidget(this);
    pnTotais->setObjectName(QStringLiteral("pnTotais"));
    auto* colTot = new QVBoxLayout(pnTotais);
    colTot->setSpacing(2);
    auto* tot = new QHBoxLayout;
    tot->setContentsMargins(0, 0, 0, 0);
    tot->setSpacing(6);
    auto* rotProd = rotulo(pnTotais, "lblTotProdutosRotulo", QStringLiteral("color: #6B645C"));
    rotProd->setText(QStringLiteral("PRODUTOS"));
    lblTotProdutos = rotulo(pnTotais, "lblTotProdutos", QStringLiteral("font-weight: bold"));
    lblTotItens = rotulo(pnTotais, "lblTotItens", QStringLiteral("color: #6B645C"));
    auto* mais = rotulo(pnTotais, "lblTotMais");
    mais->setText(QStringLiteral("+"));
    lblTotServicoRotulo = rotulo(pnTotais, "lblTotServicoRotulo", QStringLiteral("color: #6B645C"));
    lblTotServico = rotulo(pnTotais, "lblTotServico", QStringLiteral("font-weight: bold"));
    lblTotComissao = rotuloQuebra(pnTotais, "lblTotComissao", QStringLiteral("color: #6B645C"));
    for (QWidget* w : {static_cast<QWidget*>(rotProd), static_cast<QWidget*>(lblTotProdutos),
                       static_cast<QWidget*>(lblTotItens), static_cast<QWidget*>(mais),
                       static_cast<QWidget*>(lblTotServicoRotulo), static_cast<QWidget*>(lblTotServico)})
        tot->addWidget(w);
    tot->addStretch();
    colTot->addLayout(tot);
    // A waiter's name takes up to 41 characters: beside the figures it would
    // be cut, so the commission gets a line of its own, two where the panel is narrow.
    colTot->addWidget(lblTotComissao);
    lado->addWidget(pnTotais);
    raiz->addLayout(lado, 5);

    // Text set by code fires this too, so the touch prompt in eventFilter filters merely by
    // calling setText. Code that must not filter has to block the signal, as irPara does.
    connect(edBuscaMesa, &QLineEdit::textChanged, this, [this] { filtrar(FFiltro); });
    // The reloads, filters and locates of code hear their own notices before
    // they end (TMovendoOMapa) and pass them over: they never move the table on screen.
    lstMesas->OnCorrenteMudou = [this](controles::TListaCardsC*, int) { escolherCorrente(); };
    // A click chooses its card also when the cursor already stood on it (where
    // a filter left it): that card's notice was the filter's own.
    lstMesas->OnCardClick = [this](controles::TListaCardsC*, int) { escolherCorrente(); };
    edBuscaMesa->installEventFilter(this);
    lstMesas->installEventFilter(this);
    montarCards();
    FRelogioCards = new QTimer(this);
    // Single shot because the wait differs each time: agendarTempos works out the next turn of a
    // minute and starts the timer again.
    FRelogioCards->setSingleShot(true);
    connect(FRelogioCards, &QTimer::timeout, this, [this] {
        // Two separate calls on purpose. In one, an exception from the repaint would skip
        // agendarTempos, and the single-shot timer would stay stopped until the next reload or
        // show.
        shell::Protegido("TMapaMesasV2.Tempos", [this] { AtualizarTemposDosCards(); }, false);
        shell::Protegido("TMapaMesasV2.Tempos", [this] { agendarTempos(); }, false);
    });
    LimparMesaSelecionada();
    AjustarCampoLancamento();
}

// Replaces the card sizes given in the constructor and hooks the drawing and the clicks of both
// lists. Setting tratado tells the list that the hook did the work; a click that meets none of the
// conditions leaves it as it came.
void TMapaMesasV2::montarCards() {
    lstMesas->setAlturaCard(kAlturaCardMesa);
    lstMesas->setLarguraCard(176);
    lstMesas->setEncaixarCards(true);
    lstMesas->OnDesenharCard = [this](controles::TListaCardsC*, QPainter& p, const QRect& r,
                                      const controles::TDadosCardC& d, bool& tratado) {
        tratado = true;
        // The clock and the limits are read at the moment of painting, so a card repainted for its
        // time alone shows the current minute without a new reading.
        DesenharCardMesaV2(p, r, FDM.QMesas, Agora(), FLimites, d.Marcado, d.SobMouse);
    };
    lstMesas->OnCardClickXY = [this](controles::TListaCardsC* l, int i, int x, int y, bool& tratado) {
        const QRect rc = l->RetanguloDe(i);
        auto& q = FDM.QMesas;
        // "+ abrir" on a free table opens it.
        if (RetanguloAbrirMesa(rc).contains(x, y) && AbrirMesaDoCard) {
            // The card becomes the current row and goes on screen at once, without waiting for the
            // list's notice, since AbrirMesaDoCard is called without an argument and has to find
            // its table there.
            l->FocarPorIndice(i);
            escolherCorrente();
            // Tested again after the choice, on the row that is now current: a table that is no
            // longer free is not opened, and the click goes on to the test for the menu.
            if (naLinha(q) && campo(q, "status") == QLatin1String("LIVRE") && CodMesaNaTela() > 0) {
                tratado = true;
                AbrirMesaDoCard();
                return;
            }
        }
        if (!RetanguloOpcoesMesa(rc).contains(x, y))
            return;
        if (!naLinha(q) || campo(q, "status") != QLatin1String("ABERTA"))
            return;
        tratado = true;
        // The card's table goes on screen first (its menu acts on it).
        MostrarMesaSelecionada(true);
        // Click positions count from the top of the whole list, not of the visible part. With the
        // list scrolled by 300, a click at y 500 lies at 200 in the widget, and that is the point
        // the menu needs.
        if (OpcoesDaMesa)
            OpcoesDaMesa(l->mapToGlobal(QPoint(x, y - l->PosicaoRolagem())));
    };
    // The ellipsis of an open table names its menu.
    lstMesas->OnDicaCard = [this](controles::TListaCardsC* l, int i, int x, int y) {
        // Reads the status at row i instead of moving the cursor: the mouse passes over cards that
        // are not the chosen one, and a move would count as a choice.
        auto& q = FDM.QMesas;
        if (!q.Active() || !RetanguloOpcoesMesa(l->RetanguloDe(i)).contains(x, y))
            return QString();
        const QString status = q.ValorNaLinha(i, q.FieldByName(QStringLiteral("status")).Index()).toString();
        return status == QLatin1String("ABERTA") ? QStringLiteral("Opções da mesa") : QString();
    };
    lstItens->OnDesenharCard = [this](controles::TListaCardsC*, QPainter& p, const QRect& r,
                                      const controles::TDadosCardC&, bool& tratado) {
        // The text comes from the current row of QItens and from LinhasDoItem, so this relies on
        // the list having placed the cursor on the card's row before it calls.
        tratado = true;
        auto& q = FDM.QItens;
        TTextosCardItemV2 t;
        t.Descricao = campo(q, "descricao");
        if (const int numero = int(q.FieldByName(QStringLiteral("codprodutopedido")).AsInteger()); numero > 0)
            t.Numero = QString::number(numero);
        t.Total = FormatarMoeda(q.FieldByName(QStringLiteral("valortotalitem")).AsFloat());
        const auto linhas = FDM.LinhasDoItem();
        t.Linha2 = linhas.Quantidade;
        // The trace joins the tracking text with a dot between them: "A" and "B" give "A  ·  B",
        // while an empty trace leaves "A" without a hanging separator.
        t.Linha3 = linhas.Rastro.isEmpty() ? linhas.Rastreio : linhas.Rastreio + QStringLiteral("  ·  ") + linhas.Rastro;
        t.Situacao = campo(q, "situacaotexto");
        t.Motivo = campo(q, "motivotexto");
        t.Cancelado = q.FieldByName(QStringLiteral("cancelado")).AsBoolean();
        t.Ativo = q.FieldByName(QStringLiteral("ativo")).AsBoolean();
        // The same condition as in the click handler below. Keep both alike, or a card would show
        // an options button that does not answer, or answer where none is drawn.
        t.Opcoes = campo(q, "situacao") != QLatin1String("Cancelado") && !FMesaNaTelaTravada;
        // Blank pieces are dropped: "sem sal| |gelo" gives the two chips "sem sal" and "gelo". The
        // click handler splits the same way, so its list matches what the card shows.
        for (const QString& c : campo(q, "chipstexto").split(QLatin1Char('|')))
            if (!c.trimmed().isEmpty())
                t.Chips << c.trimmed();
        DesenharCardItemV2(p, r, t, q);
    };
    lstItens->OnCardClickXY = [this](controles::TListaCardsC* l, int i, int x, int y, bool& tratado) {
        const QRect rc = l->RetanguloDe(i);
        auto& q = FDM.QItens;
        const QPoint global = l->mapToGlobal(QPoint(x, y - l->PosicaoRolagem()));
        if (RetanguloOpcoesItem(rc).contains(x, y)) {
            // A cancelled item, or a table locked by its bill, has no options: the click ends here
            // and tratado stays unset.
            if (campo(q, "situacao") == QLatin1String("Cancelado") || FMesaNaTelaTravada)
                return;
            tratado = true;
            if (OpcoesDoItem)
                OpcoesDoItem(global);
            return;
        }
        const QString chips = campo(q, "chipstexto");
        if (chips.isEmpty() || !RetanguloChipsItem(rc).contains(x, y))
            return;
        // Only separators and blanks: handled, no menu.
        tratado = true;
        QStringList partes;
        for (const QString& c : chips.split(QLatin1Char('|')))
            if (!c.trimmed().isEmpty())
                partes << c.trimmed();
        if (!partes.isEmpty() && MostrarAdicionais)
            MostrarAdicionais(partes, global);
    };
}

// On a touch workstation a tap on the table search opens the touch text input.
bool TMapaMesasV2::eventFilter(QObject* AObjeto, QEvent* AEvento) {
    // The release is consumed whether the prompt is confirmed or cancelled, so it does not reach
    // the edit. A cancelled prompt leaves the search as it was; a confirmed one filters through
    // textChanged.
    if (AObjeto == edBuscaMesa && AEvento->type() == QEvent::MouseButtonRelease && RestV2().TecladoNaTela()) {
        QString t = edBuscaMesa->text();
        if (PerguntarTexto(QStringLiteral("Localizar mesa"), QStringLiteral("Número da mesa ou nome do cliente"), t, 0))
            edBuscaMesa->setText(t);
        return true;
    }
    // Enter and Space on the map choose the focused card as a click does, also
    // when the cursor already stood on it (where a search or filter left it);
    // the list goes on to mark it.
    // Narrower cards may need more lines for a waiter's name.
    if (AObjeto == lstMesas && AEvento->type() == QEvent::Resize)
        ajustarAlturaDosCards();
    // The focused card and the current row can differ, so the row is moved first and then chosen.
    // Both bounds are tested before DadosDe, as there may be no focused card. The key is not
    // consumed here.
    if (AObjeto == lstMesas && AEvento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(AEvento)->key();
        const int i = lstMesas->IndiceFoco();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) && i >= 0 &&
            i < lstMesas->Quantidade() && lstMesas->DadosDe(i).Habilitado) {
            lstMesas->MoverRegistroPara(i);
            escolherCorrente();
        }
    }
    return QWidget::eventFilter(AObjeto, AEvento);
}

// The update repaints all cards with the new limits. The times are therefore stored without
// repainting; left old, they would make the next tick repaint the same cards once more.
void TMapaMesasV2::DefinirLimitesSemPedir(const TLimitesSemPedirV2& ALimites) {
    FLimites = ALimites;
    lstMesas->update();
    lerTemposDosCards(false);
}

// Time passed while the map was hidden and the timer stood still, so the stored times are
// refreshed before it starts again.
void TMapaMesasV2::showEvent(QShowEvent* AEvento) {
    QWidget::showEvent(AEvento);
    lerTemposDosCards(false);
    agendarTempos();
}

// A hidden map needs no minute ticks. agendarTempos also refuses to start the timer while the
// widget is not visible, so a reload in the meantime does not revive it.
void TMapaMesasV2::hideEvent(QHideEvent* AEvento) {
    FRelogioCards->stop();
    QWidget::hideEvent(AEvento);
}

// Works out the time without orders of each table and compares it with the one stored under the
// same table code. With ARepintar the cards whose time changed are repainted; the answer is how
// many. A table not seen before is stored without a repaint.
int TMapaMesasV2::lerTemposDosCards(bool ARepintar) {
    auto& q = FDM.QMesas;
    QHash<qint64, TTempoSemPedirV2> novos;
    int repintados = 0;
    if (q.Active()) {
        const dados::Campo* cod = q.FindField(QStringLiteral("codmesa"));
        const dados::Campo* ocupada = q.FindField(QStringLiteral("ocupada"));
        const dados::Campo* ultimo = q.FindField(QStringLiteral("dataultimoitem"));
        if (cod && ocupada && ultimo) {
            // One moment for the whole pass, so two tables with the same last item cannot fall on
            // different sides of a limit.
            const QDateTime agora = Agora();
            // The rows as the list shows them, read in place: the cursor stays.
            for (int i = 0; i < q.RecordCount(); ++i) {
                const qint64 chave = q.ValorNaLinha(i, cod->Index()).toLongLong();
                const TTempoSemPedirV2 t = TempoSemPedir(q.ValorNaLinha(i, ocupada->Index()).toBool(),
                                                         q.ValorNaLinha(i, ultimo->Index()).toDateTime(), agora, FLimites);
                novos.insert(chave, t);
                const auto antes = FTemposNosCards.constFind(chave);
                // The row must also have a card: the list may hold fewer cards than the set has
                // rows.
                if (ARepintar && antes != FTemposNosCards.constEnd() && *antes != t && i < lstMesas->Quantidade()) {
                    // RetanguloDe counts from the top of the whole list, and TelaDe turns that
                    // into the visible position update() expects. Repainting this rectangle alone
                    // leaves the other cards untouched.
                    lstMesas->update(lstMesas->TelaDe(lstMesas->RetanguloDe(i)));
                    ++repintados;
                }
            }
        }
    }
    // Replaced as a whole, not merged, so tables that left the rows are forgotten. A closed set
    // leaves it empty.
    FTemposNosCards = std::move(novos);
    return repintados;
}

int TMapaMesasV2::AtualizarTemposDosCards() { return lerTemposDosCards(true); }

// The height depends on the rows and on the card width, so this runs after a reload, a filter and
// a resize. With the set closed or one of the four columns missing, the standard height applies.
void TMapaMesasV2::ajustarAlturaDosCards() {
    auto& q = FDM.QMesas;
    int altura = kAlturaCardMesa;
    const dados::Campo* garcom = q.Active() ? q.FindField(QStringLiteral("garcom")) : nullptr;
    const dados::Campo* status = q.Active() ? q.FindField(QStringLiteral("statustexto")) : nullptr;
    const dados::Campo* ocupada = q.Active() ? q.FindField(QStringLiteral("ocupada")) : nullptr;
    const dados::Campo* total = q.Active() ? q.FindField(QStringLiteral("valortotalnf")) : nullptr;
    if (garcom && status && ocupada && total) {
        // Every card of the map as tall as the one with the longest waiter's
        // name needs, at the width the cards have now.
        const int largura = lstMesas->Geometria().LarguraDoItem();
        const QFont f = lstMesas->font();
        for (int i = 0; i < q.RecordCount(); ++i) {
            const QString nome = q.ValorNaLinha(i, garcom->Index()).toString();
            if (nome.trimmed().isEmpty())
                continue;
            const QVariant v = q.ValorNaLinha(i, total->Index());
            const double soma = v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().paraDouble() : v.toDouble();
            // A free table is measured with no amount, so its name has the whole line to itself.
            const QString valor = q.ValorNaLinha(i, ocupada->Index()).toBool() ? FormatarMoeda(soma) : QString();
            // The standard height is the floor. Were it 100, names needing 90, 130 and 110 would
            // make all cards 130 high.
            altura = std::max(altura, AlturaCardMesa(f, largura, nome, q.ValorNaLinha(i, status->Index()).toString(),
                                                     valor));
        }
    }
    // Set on every pass, also when smaller, so the cards shrink back once the long name has left
    // the map.
    lstMesas->setAlturaCard(altura);
}

void TMapaMesasV2::agendarTempos() {
    if (!isVisible())
        return;
    // The next moment a card's minute count turns, from the rows already read.
    auto& q = FDM.QMesas;
    // A full minute is the longest wait, used when no row has a valid last item.
    qint64 proximo = 60000;
    const dados::Campo* ultimo = q.Active() ? q.FindField(QStringLiteral("dataultimoitem")) : nullptr;
    if (ultimo) {
        const QDateTime agora = Agora();
        for (int i = 0; i < q.RecordCount(); ++i) {
            const QDateTime u = q.ValorNaLinha(i, ultimo->Index()).toDateTime();
            if (!u.isValid())
                continue;
            // With the last item 2 min 45 s ago, 165000 ms have passed; the remainder by 60000 is
            // 45000, so this card turns in 15000 ms. The nearest turn among the rows wins. A time
            // ahead of this clock is negative and is skipped.
            const qint64 passou = u.msecsTo(agora);
            if (passou >= 0)
                proximo = std::min(proximo, 60000 - passou % 60000);
        }
    }
    // The 20 ms make the timer fire just after the turn and not just before it: 15000 becomes
    // 15020. The lower bound of 50 keeps a turn 1 ms away from causing a burst of ticks.
    FRelogioCards->start(int(std::clamp<qint64>(proximo + 20, 50, 60000)));
}

// Opens or closes the launch field and the menu button after a change of table or of the stale
// state. The flags FMesaNaTelaAberta, FMesaNaTelaTravada and FSemDados must be set before the
// call.
void TMapaMesasV2::AjustarCampoLancamento() {
    const bool pode = PodeLancarAgora();
    // Taken before setEnabled, because Qt takes the focus away from a widget as it is disabled. It
    // covers a close caused by stale data, not one caused by choosing another table.
    const bool fechaComFoco = !pode && FSemDados && edBusca->isEnabled() && edBusca->Focused();
    edBusca->setEnabled(pode);
    btCardapio->setEnabled(pode);
    // After the close, the widget Qt moved the focus to is noted. On reopening, the focus returns
    // if it is still there and no modal window is open. The flag is cleared at the first reopening
    // even when those tests fail, so the caret is not pulled back later, when the operator is
    // elsewhere.
    if (fechaComFoco) {
        FDevolverFoco = true;
        FFocoAoFechar = QApplication::focusWidget();
    } else if (pode && std::exchange(FDevolverFoco, false) && !QApplication::activeModalWidget() &&
               QApplication::focusWidget() == FFocoAoFechar.data())
        edBusca->SetFocus();
    // The lock comes first: a table that asked for the bill is still open, and would otherwise get
    // the ordinary typing hint.
    if (FMesaNaTelaTravada)
        edBusca->setTextHint(QStringLiteral("mesa com a conta pedida"));
    else if (FMesaNaTelaAberta)
        edBusca->setTextHint(QStringLiteral("código, descrição  |  3*120  |  10/120"));
    else
        edBusca->setTextHint(QStringLiteral("mesa livre — abra a mesa para lançar"));
    if (LancamentoMudou)
        LancamentoMudou(pode);
}

// Puts a table on screen after a reload. The code is stored before the reading so that pedido()
// asks for this table's consumption along with the board. Zero or less reloads and leaves the
// table on screen as it is.
void TMapaMesasV2::IrParaMesa(int ACodMesa, bool AMarcarPassos) {
    if (ACodMesa > 0)
        FCodMesaNaTela = ACodMesa;
    // With the reader nothing has arrived yet when this returns. The destination waits in FIrPara,
    // where -1 means none and 0 is a reload without a move, and aoLer finishes the job with the
    // forced answer.
    if (FLeitor) {
        FIrPara = ACodMesa;
        FMarcarPassos = AMarcarPassos;
        RecarregarMapa(true);
        return;
    }
    // One guard over both steps, so no notice between the reload and the move is taken for a
    // choice.
    TMovendoOMapa movendo(*this);
    RecarregarMapa(true);
    irPara(ACodMesa, AMarcarPassos);
}

// Runs the action once the move asked by IrParaMesa is done, or at once when none is waiting.
// There is one slot: a second action replaces the first, and if the reading fails the action is
// dropped without running.
void TMapaMesasV2::QuandoNaTela(std::function<void()> AFazer) {
    if (FIrPara >= 0)
        FQuandoNaTela = std::move(AFazer);
    else if (AFazer)
        AFazer();
}

void TMapaMesasV2::irPara(int ACodMesa, bool AMarcarPassos) {
    TMovendoOMapa movendo(*this);
    if (ACodMesa <= 0) {
        if (AMarcarPassos)
            shell::MarcarLogDesempenho(QStringLiteral("recarregou o mapa e o consumo"));
        return;
    }
    // When the table is among the rows, the reload has already put it on screen. When it is not,
    // the search or the filter hides it, so both are lifted before looking again.
    if (!FDM.QMesas.Locate(QStringLiteral("codmesa"), ACodMesa)) {
        {
            // Without the blocker, clearing the text would run filtrar with the old filter, while
            // the button and FFiltro still wait to change.
            QSignalBlocker b(edBuscaMesa);
            edBuscaMesa->clear();
        }
        FBotoes[0]->setChecked(true);
        FFiltro = TFiltroMesasV2::fmTodas;
        // The filter is the rows' own: nothing read again. The consumption
        // came with the board, read for this table.
        FDM.FiltrarMesas(QString(), TFiltroMesasV2::fmTodas);
        ajustarAlturaDosCards();
        AtualizarPillMapa();
        if (FDM.QMesas.Locate(QStringLiteral("codmesa"), ACodMesa))
            mostrarMesa(TConsumo::Lido);
    }
    if (AMarcarPassos)
        shell::MarcarLogDesempenho(QStringLiteral("recarregou o mapa e o consumo"));
    // Done after the filter and the card height are settled, since both move the cards the list
    // has to scroll to.
    lstMesas->FocarPorChave(QString::number(ACodMesa));
    if (AMarcarPassos)
        shell::MarcarLogDesempenho(QStringLiteral("rolou ate a mesa aberta"));
}

QLabel* TMapaMesasV2::Rotulo(const QString& ANome) const { return findChild<QLabel*>(ANome); }

// The one way from a cursor notice, a click or a key to the table on screen. It passes over moves
// made by code and, in the next test, the table already shown, so a notice followed by a click on
// the same card reads its consumption once.
void TMapaMesasV2::escolherCorrente() {
    if (FRecarregando || !naLinha(FDM.QMesas))
        return;
    if (FDM.QMesas.FieldByName(QStringLiteral("codmesa")).AsInteger() == FCodMesaNaTela)
        return;
    // With the reader the header changes at once and the lines follow with its answer; without it,
    // this waits for the query.
    mostrarMesa(FLeitor ? TConsumo::Pedir : TConsumo::Ler);
}

QString TMapaMesasV2::TextoComandoSemDados() {
    return QStringLiteral("O mapa de mesas não está atualizado: a última leitura falhou. "
                          "Confira a conexão com o banco de dados e clique em Atualizar.");
}

// Switches between the current and the stale state. A first failure before any good board empties
// everything; a later one keeps the rows under a warning strip.
void TMapaMesasV2::mostrarSemDados(bool ASemDados, bool ASemConexao) {
    // Good after good has nothing to do. Failure after failure goes on, because the reason may
    // have changed from a refused statement to a lost connection.
    if (ASemDados == FSemDados && !ASemDados)
        return;
    FSemDados = ASemDados;
    FSemConexao = ASemDados && (ASemConexao || FDM.Conexao().perdida());
    if (ASemDados && FDM.QMesas.Active()) {
        // The last good board stays, marked stale with the time it was read:
        // its figures are the last known, never zeros standing for them.
        lblDesatualizado->setText(
            (FSemConexao ? QStringLiteral("Mapa de mesas das %1, desatualizado: sem conexão com o banco de dados.")
                         : QStringLiteral("Mapa de mesas das %1, desatualizado: a última leitura falhou."))
                .arg(FLidoEm.isValid() ? FLidoEm.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("--:--:--")) +
            QStringLiteral(" Ele se atualiza sozinho quando a conexão voltar."));
        // The strip still hidden marks the first failure of a series, so the log gets one entry
        // and not one per tick. isHidden is used because isVisible would also be false when just
        // the parent is hidden.
        if (lblDesatualizado->isHidden())
            shell::GravarLog(QStringLiteral("TMapaMesasV2"),
                             QStringLiteral("Mapa de mesas mantido, desatualizado (%1): %2.")
                                 .arg(FSemConexao ? QStringLiteral("sem conexão") : QStringLiteral("leitura falhou"),
                                      TextoDasFiguras()));
        lblDesatualizado->show();
        AjustarCampoLancamento();
        return;
    }
    const bool voltou = !lblDesatualizado->isHidden() && !ASemDados;
    lblDesatualizado->hide();
    if (voltou) {
        // the end of a failure, for whoever reads the log afterwards; the
        // launch field opens again for the table on screen
        shell::GravarLog(QStringLiteral("TMapaMesasV2"),
                         QStringLiteral("Mapa de mesas lido de novo depois da falha: %1.").arg(TextoDasFiguras()));
        AjustarCampoLancamento();
    }
    // The fields about the table on screen are reset together with the closed sets, so that no
    // command finds a table whose rows are gone.
    if (ASemDados) {
        // No good board read yet: the list empties and names why.
        FDM.QMesas.Close();
        lstMesas->setTextoVazio(FSemConexao ? QString::fromUtf8(bd::MensagemSemConexao)
                                                        : QStringLiteral("Não foi possível ler as mesas"));
        lstMesas->setSubtextoVazio(QStringLiteral("As mesas voltam quando a conexão voltar (Atualizar)."));
        FDM.QItens.Close();
        FCodMesaNaTela = 0;
        FNomeMesaNaTela.clear();
        FMesaNaTelaAberta = FMesaNaTelaTravada = false;
        FTemDadosNaTela = false;
        // Forgotten too, so that the next table shown marks its card again, even if it is the same
        // one as before.
        FMesaMarcada = 0;
        LimparMesaSelecionada();
        AjustarCampoLancamento();
        AtualizarContadoresMapa();
        AtualizarCabecalhoConsumo();
    } else if (FDM.QMesas.Active()) {
        // Read again: the empty map says why as it does for the rows read
        // (the search typed meanwhile, the filter), never "no table".
        AtualizarPillMapa();
    } else {
        lstMesas->setTextoVazio(FTextoVazioMesas);
        lstMesas->setSubtextoVazio(FSubtextoVazioMesas);
    }
}

// Opens the rows if they are not open yet; on a map already open it refreshes the figures and
// texts without a query. A failure is shown on the map first and then passed on to the caller.
void TMapaMesasV2::AbrirMapa() {
    if (!FDM.QMesas.Active()) {
        try {
            FDM.AbrirMesas();
        } catch (...) {
            mostrarSemDados(true);
            throw;
        }
    }
    FLidoEm = Agora();
    // Before mostrarSemDados, whose log entry about the recovery takes its figures from the
    // buttons and the panel; the other way round it would log the old ones.
    AtualizarContadoresMapa();
    mostrarSemDados(false);
    AtualizarPillMapa();
    ajustarAlturaDosCards();
    lerTemposDosCards(false);
    agendarTempos();
}

// The signature of the consumption last shown goes along so that the reading can tell whether the
// lines changed. Forcing asks for them regardless.
mesa::TPedidoQuadroV2 TMapaMesasV2::pedido(bool AForcarConsumo) {
    return FDM.PedidoQuadro(FCodMesaNaTela, FAssinaturaDoConsumo, AForcarConsumo);
}

// The board's query once (and the consumption's when the table on screen
// changed): when its rows are those already on screen nothing reloads, so an
// unchanged tick rebuilds and repaints no card.
void TMapaMesasV2::RecarregarMapa(bool AForcarConsumo) {
    // With the reader this returns before anything was read, so a caller that needs the new rows
    // has to wait through QuandoNaTela or AposLeitura.
    if (FLeitor) {
        pedirAoLeitor(AForcarConsumo);
        return;
    }
    mesa::TQuadroLidoV2 lido;
    try {
        lido = mesa::TDMRestauranteV2::LerQuadro(FDM.Conexao(), pedido(AForcarConsumo));
    } catch (...) {
        // Cleared so that the next good reading counts as changed even if its rows are the same,
        // which reloads the map and takes the stale strip away.
        FAssinaturaQuadro.clear();
        mostrarSemDados(true);
        throw;
    }
    aplicar(lido, AForcarConsumo);
}

bool TMapaMesasV2::aplicar(mesa::TQuadroLidoV2& ALido, bool AForcado) {
    FLidoEm = Agora();
    // Any one reason is enough. Same signature, not forced, no lines read and no stale strip gives
    // false, and just the times move on. FSemDados is in the list because only the reload leads to
    // mostrarSemDados(false).
    const bool mudou = AForcado || FSemDados || !FDM.QMesas.Active() || ALido.Assinatura != FAssinaturaQuadro ||
                       ALido.ComConsumo;
    // Stored before the reload; if that fails, recarregarMudado clears it again, so the same rows
    // are tried once more at the next reading.
    FAssinaturaQuadro = ALido.Assinatura;
    if (!mudou) {
        semMudanca();
        return false;
    }
    recarregarMudado(ALido);
    return true;
}

void TMapaMesasV2::semMudanca() {
    // Only the elapsed times of the header move on.
    if (FCodMesaNaTela > 0 && FTemDadosNaTela)
        preencher(mesa::TextosMesaNaTela(FDadosNaTela, Agora()), true);
    AtualizarTemposDosCards();
    ++FTiquesSemMudanca;
}

// A one-way switch: the first call makes the reader, later ones do nothing. It connects with the
// same parameters as the data module and is a child of this widget, ending with it.
void TMapaMesasV2::LerQuadroEmSegundoPlano() {
    if (!FLeitor)
        FLeitor = new TLeitorQuadroV2(FDM.Conexao().parametros(), this);
}

void TMapaMesasV2::pedirAoLeitor(bool AForcar) {
    // A command that comes while a reading is out is remembered, since that reading may have
    // started before its change was saved. Five commands in that time still lead to one further
    // reading.
    if (FLeitor->Lendo()) {
        // One waits at most; a tick needs none.
        if (AForcar)
            FForcarPendente = true;
        return;
    }
    mesa::TPedidoQuadroV2 p = pedido(AForcar);
    if (BarraNoPedido) {
        p.Barra = BarraNoPedido(AForcar);
        p.AssinaturaQuadro = FAssinaturaQuadro;
    }
    // The answer runs on this thread through the event loop. AForcar is captured because aoLer
    // must know what this reading was asked for, not what came later.
    FLeitor->Ler(p, [this, AForcar](TLeitorQuadroV2::TLeitura& r) {
        shell::Protegido("TMapaMesasV2.Quadro", [&] { aoLer(r, AForcar); }, false);
    });
}

void TMapaMesasV2::aoLer(TLeitorQuadroV2::TLeitura& r, bool AForcado) {
    // The move in FIrPara and its action are left alone here: they belong to the reading asked for
    // next, whose answer will be forced.
    if (FForcarPendente) {
        // Read before the command that asked again: the next answer is the
        // one to show (the bar's till, read with it, is as current).
        FForcarPendente = false;
        if (r.Ok && r.Quadro.ComBarra && BarraLida)
            BarraLida(r.Quadro.Caixa);
        pedirAoLeitor(true);
        return;
    }
    // Emptied before any step that may fail, so a move that could not be made is not repeated by a
    // later tick. An answer to a tick takes nothing from these slots.
    const int destino = AForcado ? std::exchange(FIrPara, -1) : -1;
    const bool marcar = AForcado && std::exchange(FMarcarPassos, false);
    const auto quandoNaTela = destino >= 0 ? std::exchange(FQuandoNaTela, {}) : std::function<void()>();
    if (!r.Ok) {
        FAssinaturaQuadro.clear();
        mostrarSemDados(true, r.SemConexao);
        QString motivo;
        // Rethrown to recover its type, which the text for the operator depends on. A failure
        // without an exception leaves the reason empty, and the notice then stays at its first
        // sentence.
        try {
            if (r.Falha)
                std::rethrow_exception(r.Falha);
        } catch (const std::exception& e) {
            motivo = erros::TextoErroOperador(e);
        } catch (...) {
            motivo = erros::TextoErroDesconhecido();
        }
        // The operator who asked hears why; the ticks say it once.
        if ((AForcado || !FLeituraFalhou) && Avisar)
            Avisar(AForcado && !motivo.isEmpty() ? QStringLiteral("Não foi possível atualizar o mapa de mesas.\n") + motivo
                                                 : QStringLiteral("Não foi possível atualizar o mapa de mesas."),
                   mesa::TTomAvisoV2::taErro);
        // Set after the notice, which tests it: the first failed tick speaks, the next ones stay
        // silent until a good reading clears the flag.
        FLeituraFalhou = true;
        if (AposLeitura)
            AposLeitura(false);
        return;
    }
    FLeituraFalhou = false;
    bool mudou = false;
    // The order counts: the rows first, then the bar, then the move that needs those rows, and
    // last the action that expects its table on screen. An exception skips the steps after it and
    // is told to the operator.
    try {
        mudou = aplicar(r.Quadro, AForcado);
        if (r.Quadro.ComBarra && BarraLida)
            BarraLida(r.Quadro.Caixa);
        if (destino >= 0)
            irPara(destino, marcar);
        if (quandoNaTela)
            quandoNaTela();
    } catch (const std::exception& e) {
        if (Avisar)
            Avisar(QStringLiteral("Não foi possível atualizar o mapa de mesas.\n") + erros::TextoErroOperador(e),
                   mesa::TTomAvisoV2::taErro);
    }
    // Told true just for a change that a tick brought in. A forced reading passes false even when
    // the map was reloaded, as does one that failed to apply.
    if (AposLeitura)
        AposLeitura(mudou && !AForcado);
}

void TMapaMesasV2::recarregarMudado(mesa::TQuadroLidoV2& ALido) {
    TMovendoOMapa movendo(*this);
    // Both positions are saved before the rows change and must be given back on the failing way
    // out too.
    lstMesas->GuardarRolagem();
    lstItens->GuardarRolagem();
    bool recarregou = false;
    try {
        FDM.AplicarMesas(ALido);
        // The consumption read for the table still on screen.
        if (ALido.ComConsumo && ALido.CodMesa == FCodMesaNaTela) {
            // Reached when the answer is still about the table on screen. If table 5 was asked for
            // and the operator has moved to table 8, its lines are left out, or they would appear
            // under the wrong header.
            FDM.AplicarConsumo(ALido);
            ++FCargasConsumo;
            // Stored after the lines were applied: had that thrown, the old signature would remain
            // and the next request would still see a difference.
            FAssinaturaDoConsumo = ALido.AssinaturaConsumo;
            recarregou = true;
        }
        AtualizarContadoresMapa();
        // Before the scroll comes back: taller cards move the rows.
        ajustarAlturaDosCards();
        // A search or filter may have left the table out of the rows; its panel then stays as it
        // was. Lido says the new lines are already in QItens, Manter that the old ones still hold.
        if (FCodMesaNaTela > 0 && FDM.QMesas.Locate(QStringLiteral("codmesa"), FCodMesaNaTela))
            mostrarMesa(recarregou ? TConsumo::Lido : TConsumo::Manter);
    } catch (...) {
        FAssinaturaQuadro.clear();
        lstMesas->RestaurarRolagem();
        if (!recarregou)
            lstItens->RestaurarRolagem();
        // Rows that could not be read again are not shown as current.
        mostrarSemDados(true);
        throw;
    }
    mostrarSemDados(false);
    // Comes after the card height was adjusted, so the saved position is applied to the final
    // layout. New item lines keep the end of the list, where mostrarMesa scrolled them.
    lstMesas->RestaurarRolagem();
    if (!recarregou)
        lstItens->RestaurarRolagem();
    // The reload repainted every card.
    lerTemposDosCards(false);
    agendarTempos();
}

// Ler queries on this thread even when the reader exists, so the lines are there when the call
// returns; the card's menu depends on that.
void TMapaMesasV2::MostrarMesaSelecionada(bool ARecarregarConsumo) {
    mostrarMesa(ARecarregarConsumo ? TConsumo::Ler : TConsumo::Manter);
}

// Puts the current row of the map on screen. AConsumo says where the item lines come from: Ler
// queries them now, Pedir asks the reader, Lido finds them already applied and Manter keeps those
// shown. Without a readable row nothing changes.
void TMapaMesasV2::mostrarMesa(TConsumo AConsumo) {
    auto& q = FDM.QMesas;
    if (!naLinha(q))
        return;
    FCodMesaNaTela = int(q.FieldByName(QStringLiteral("codmesa")).AsInteger());
    FNomeMesaNaTela = campo(q, "nome");
    mesa::TDadosDaMesa d;
    d.Nome = FNomeMesaNaTela;
    d.Cliente = campo(q, "nomecliente");
    d.Garcom = campo(q, "garcom");
    d.Pessoas = int(q.FieldByName(QStringLiteral("numpessoas")).AsInteger());
    d.Aberta = campo(q, "status") == QLatin1String("ABERTA");
    FMesaNaTelaAberta = d.Aberta;
    // Asking for the bill locks the table unless the setting allows launching with the bill out.
    // It must be known before AjustarCampoLancamento, which picks the hint by it.
    FMesaNaTelaTravada = q.FieldByName(QStringLiteral("fecharmesa")).AsBoolean() && !PermitirLancarComConta();
    AjustarCampoLancamento();
    const auto dinheiro = [&](const char* c) {
        auto& f = q.FieldByName(QLatin1String(c));
        // A null amount becomes an empty text, while a zero is shown as money.
        return f.IsNull() ? QString() : FormatarMoeda(f.AsFloat());
    };
    d.TotalProduto = dinheiro("valortotalproduto");
    d.TotalComissao = dinheiro("valortotalcomissao");
    d.TotalNF = dinheiro("valortotalnf");
    d.Abertura = q.FieldByName(QStringLiteral("datahoraabertura")).Value().toDateTime();
    d.ValorNF = q.FieldByName(QStringLiteral("valortotalnf")).AsFloat();
    d.ValorProduto = q.FieldByName(QStringLiteral("valortotalproduto")).AsFloat();
    d.ValorComissao = q.FieldByName(QStringLiteral("valortotalcomissao")).AsFloat();
    // Taken before CopiarMesaSel: what follows needs this row's order, wherever the copy leaves
    // the cursor.
    const int codPedido = int(q.FieldByName(QStringLiteral("codpedido")).AsInteger());
    FDM.CopiarMesaSel();
    auto& s = FDM.cdsMesaSel;
    lblSelNumero->setText(campo(s, "nome"));
    const QString corEstado = controles::ParaQColor(controles::TColor(s.FieldByName(QStringLiteral("corestado")).AsInteger())).name();
    const QString corChip = controles::ParaQColor(controles::TColor(s.FieldByName(QStringLiteral("corchip")).AsInteger())).name();
    lblSelNumero->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold; color: %1").arg(corEstado));
    bdgSelEstado->setText(campo(s, "statustexto"));
    bdgSelEstado->setStyleSheet(QStringLiteral("font-weight: bold; padding: 2px 8px; color: %1").arg(corChip));
    if (AConsumo == TConsumo::Ler) {
        // The copy may have moved nothing, but read the signature on the table row.
        q.Locate(QStringLiteral("codmesa"), FCodMesaNaTela);
        FDM.AbrirConsumo(codPedido);
        ++FCargasConsumo;
        // Kept as the state the lines belong to; the next request compares with it and can leave
        // the consumption out when nothing changed.
        FAssinaturaDoConsumo = FDM.AssinaturaMesaCorrente();
    } else if (AConsumo == TConsumo::Pedir) {
        // No former table's lines under this one meanwhile; a command finds its order.
        FDM.EsperarConsumo(codPedido);
        // No lines are held for this table yet, so no signature may claim they are current. If a
        // reading is already out, the forced request waits for its end.
        FAssinaturaDoConsumo.clear();
        pedirAoLeitor(true);
    }
    // After Pedir this counts what EsperarConsumo left, and is set right when the answer brings
    // this method back with Lido.
    d.QtdItens = FDM.QItens.Active() ? FDM.QItens.RecordCount() : 0;
    FDadosNaTela = d;
    FTemDadosNaTela = true;
    AtualizarCabecalhoConsumo();
    preencher(mesa::TextosMesaNaTela(d, Agora()), true);
    // The card is marked when the table changes, not at every refresh. If it is filtered out,
    // FMesaMarcada keeps its old value, so the marking is tried again later.
    if (FCodMesaNaTela != FMesaMarcada) {
        const int i = lstMesas->IndiceDeChave(QString::number(FCodMesaNaTela));
        if (i >= 0) {
            lstMesas->Marcar(i, true);
            FMesaMarcada = FCodMesaNaTela;
        }
    }
    if (AConsumo == TConsumo::Ler || AConsumo == TConsumo::Lido)
        lstItens->RolarParaOFim();
}

// Writes the texts of the side panel in one go, for a table and for none. With a table,
// mostrarMesa has already set the number and the badge; without one, the number becomes "-" and
// the badge is hidden.
void TMapaMesasV2::preencher(const mesa::TTextosMesaNaTela& t, bool AComMesa) {
    // AtualizarPillMapa writes the same pill, so the last of the two calls decides what it shows.
    FPill = t.Pill;
    if (PillMudou)
        PillMudou(FPill);
    bdgSelEstado->setVisible(AComMesa);
    if (!AComMesa)
        lblSelNumero->setText(QStringLiteral("-"));
    lblSelAbertura->setText(t.Abertura);
    lblSelGarcom->setText(t.Garcom);
    lblSelGarcom->setVisible(t.GarcomVisivel);
    lblSelPessoas->setText(t.Pessoas);
    lblSelPessoas->setVisible(t.PessoasVisivel);
    lblSelTotal->setText(t.Total);
    lblSelPorPessoa->setText(t.PorPessoa);
    lblTotProdutos->setText(t.TotProdutos);
    lblTotItens->setText(t.TotItens);
    lblTotServicoRotulo->setText(t.ServicoRotulo);
    lblTotServico->setText(t.Servico);
    lblTotComissao->setText(t.Comissao);
    lstItens->setSubtextoVazio(t.SubtextoSemItens);
}

// Clears the labels alone; FCodMesaNaTela and the flags stay as they are, and a caller that drops
// the table resets them itself, as mostrarSemDados does.
void TMapaMesasV2::LimparMesaSelecionada() { preencher(mesa::TextosSemMesa(), false); }

// Builds the log text from what the screen shows, so the log matches what the operator saw. "Todas
// 30" has its double space reduced, giving "Todas 30, Ocupadas 12" and so on, with the hall's
// total at the end.
QString TMapaMesasV2::TextoDasFiguras() {
    QStringList t;
    for (int i = 0; i < 4; ++i)
        t << FBotoes[i]->text().simplified();
    return t.join(QStringLiteral(", ")) + QStringLiteral(", ") + ptMesas->InfoValor() + QLatin1Char(' ') +
           ptMesas->Info();
}

void TMapaMesasV2::AtualizarContadoresMapa() {
    // The hall's figures, never those of the rows a search leaves on the map.
    const auto c = FDM.ContadoresMesas();
    ptMesas->setInfoValor(FormatarMoeda(c.TotalSalao));
    // The free tables are the remainder: 30 in all with 12 occupied leave 18. Those that asked for
    // the bill are not taken off again.
    const int n[] = {c.Todas, c.Ocupadas, c.Conta, c.Todas - c.Ocupadas};
    const char* textos[] = {"Todas", "Ocupadas", "Conta", "Livres"};
    for (int i = 0; i < 4; ++i)
        FBotoes[i]->setText(QStringLiteral("%1  %2").arg(QString::fromUtf8(textos[i])).arg(n[i]));
}

void TMapaMesasV2::AtualizarCabecalhoConsumo() {
    auto& q = FDM.QItens;
    // Removed first and put back just when production is pending; otherwise the header of a table
    // with nothing to print would keep the former table's click.
    ptConsumo->OnClickInfo = nullptr;
    if (!q.Active()) {
        ptConsumo->setInfo({});
        ptConsumo->setInfoValor({});
        return;
    }
    const int n = q.RecordCount();
    // With no current row the field cannot be read, so an empty list counts as nothing pending.
    const int p = (q.IsEmpty() || q.Eof()) ? 0 : int(q.FieldByName(QStringLiteral("qtdnaoimpresso")).AsInteger());
    if (p < 1) {
        ptConsumo->setInfoValor({});
        ptConsumo->setInfo(n == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 itens").arg(n));
        return;
    }
    ptConsumo->setInfoValor(QStringLiteral("Imprimir produção pendente (F7)"));
    ptConsumo->setInfo(n == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 itens").arg(n));
    ptConsumo->OnClickInfo = [this](controles::TPanelTituloC*) { ImprimirProducaoPendente(); };
}

// Sends what the order on screen has not printed yet, then reloads the map. The outcome is
// collected in recusa and told at the end.
void TMapaMesasV2::ImprimirProducaoPendente() {
    const auto avisar = [this](const QString& t, mesa::TTomAvisoV2 tom) {
        if (Avisar)
            Avisar(t, tom);
    };
    if (FCodMesaNaTela <= 0) {
        avisar(QStringLiteral("Selecione uma mesa no mapa."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    auto& q = FDM.QItens;
    if (q.Active() && !q.IsEmpty() && !q.Eof() && q.FieldByName(QStringLiteral("qtdnaoimpresso")).AsInteger() != 0) {
        QString recusa;
        {
            // The overlay goes on every way out, also when sending fails.
            struct Fim {
                ~Fim() { mesa::EsconderAguardeSeVisivel(); }
            } fim;
            mesa::MostrarAguarde(QStringLiteral("Imprimindo a produção pendente…"),
                                 QStringLiteral("enviando para a produção"));
            try {
                if (EnviarParaProducao)
                    EnviarParaProducao(FDM.CodPedido());
            } catch (const std::exception& e) {
                // closed or cancelled on another terminal: the map shows it now
                recusa = erros::RegistrarErroOperador(e, QStringLiteral("TMapaMesasV2.ImprimirProducaoPendente"));
            }
            // Runs after a refusal as well, because the refusal often means the order changed
            // elsewhere. An exception from here goes on to the caller.
            RecarregarMapa(true);
        }
        // Outside the block on purpose: the waiting overlay has been hidden by then and does not
        // cover the notice.
        if (!recusa.isEmpty())
            avisar(recusa, mesa::TTomAvisoV2::taAlerta);
        else
            avisar(QStringLiteral("Produção pendente enviada."), mesa::TTomAvisoV2::taNormal);
    } else
        avisar(QStringLiteral("Esta mesa não tem produção pendente."), mesa::TTomAvisoV2::taAlerta);
}

// The filter is stored first because a later change of the search text passes FFiltro back in. The
// search and the filter apply together.
void TMapaMesasV2::filtrar(TFiltroMesasV2 AFiltro) {
    FFiltro = AFiltro;
    {
        TMovendoOMapa movendo(*this);
        FDM.FiltrarMesas(edBuscaMesa->text(), AFiltro);
        // The filter may leave the cursor on another row. It returns to the table on screen if
        // that is still listed; if not, the side panel keeps showing the table while the cursor
        // stands elsewhere.
        localizarMesaNaTela();
    }
    // A different set of rows may have a longer or shorter longest name, so the height is measured
    // again.
    ajustarAlturaDosCards();
    AtualizarPillMapa();
}

void TMapaMesasV2::localizarMesaNaTela() {
    if (FCodMesaNaTela > 0)
        FDM.QMesas.Locate(QStringLiteral("codmesa"), FCodMesaNaTela);
}

void TMapaMesasV2::AtualizarPillMapa() {
    const int visiveis = FDM.QMesas.Active() ? FDM.QMesas.RecordCount() : 0;
    const QString busca = edBuscaMesa->text().trimmed();
    // A search that leaves 3 of 40 tables reads "3 de 40"; a filter without a search gives just "3
    // mesas", or "1 mesa" for one.
    if (!busca.isEmpty())
        FPill = QStringLiteral("%1 de %2").arg(visiveis).arg(FDM.TotalDeMesas());
    else
        FPill = visiveis == 1 ? QStringLiteral("1 mesa") : QStringLiteral("%1 mesas").arg(visiveis);
    // An empty map says why: no table at all, none matching the search, or
    // none in the chosen filter.
    QString vazio = QStringLiteral("Nenhuma mesa cadastrada"), dica;
    // TotalDeMesas is compared here, not the visible rows: zero means there is no table at all,
    // and then neither the search nor the filter is to blame.
    if (FDM.TotalDeMesas() > 0) {
        if (!busca.isEmpty()) {
            vazio = QStringLiteral("Nenhuma mesa com \"%1\"").arg(busca);
            dica = QStringLiteral("Busque pelo número da mesa ou pelo nome do cliente");
        } else {
            switch (FFiltro) {
            case TFiltroMesasV2::fmOcupadas: vazio = QStringLiteral("Nenhuma mesa ocupada"); break;
            case TFiltroMesasV2::fmConta: vazio = QStringLiteral("Nenhuma mesa pediu a conta"); break;
            case TFiltroMesasV2::fmLivres: vazio = QStringLiteral("Nenhuma mesa livre"); break;
            case TFiltroMesasV2::fmTodas: break;
            }
        }
        // The hint about the filter is given when the search left none, so with both in use the
        // operator is told about the search.
        if (FFiltro != TFiltroMesasV2::fmTodas && dica.isEmpty())
            dica = QStringLiteral("\"Todas\" mostra o salão inteiro");
    }
    lstMesas->setTextoVazio(vazio);
    lstMesas->setSubtextoVazio(dica);
    if (PillMudou)
        PillMudou(FPill);
}

} // namespace mesalto::mesa_telas
