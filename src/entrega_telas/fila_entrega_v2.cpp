/*
 * Shows the queue of counter and delivery orders over one rules object, FRegras, which holds the
 * rows, filters, counters and texts while the window binds widgets to it. The type, status, date
 * and search controls change a filter in FRegras and then call Pintar, which copies the counters
 * and titles back to the screen. Row icons, double click, the button bar, both menus and the
 * function keys all end in Acao with a text key, which FRegras executes. Keys arrive through
 * Tecla, from the event filter or from keyPressEvent. Abrir runs when the window is shown, so the
 * constructor builds and binds the widgets but loads no period itself.
 */
#include "entrega_telas/fila_entrega_v2.h"

#include "controles/cards/pintor_celula.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/grid/coluna.h"
#include "controles/grid/data.h"
#include "controles/grid/grid.h"
#include "controles/grid/menu_acoes.h"
#include "entrega_telas/comum_telas.h"
#include "mesa_telas/funcoes_rest_v2.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

namespace {

// Builds one toggle of a filter row. The type buttons share group 1 and the status buttons group
// 2, so the two choices stay independent, and showEvent marks the starting button of each group.
// The accent colour comes from the caller, which gives each filter its own.
controles::TBotaoC* alternar(const QString& texto, int grupo, int tag, const char* cor, QWidget* pai) {
    auto* b = new controles::TBotaoC(pai);
    b->setTexto(texto);
    b->setGroupIndex(grupo);
    b->setProperty("tag", tag);
    b->setEstilo(controles::ebSecundario);
    b->setEstiloMarcado(controles::ebPrimario);
    b->setCorAcento(Cor(cor));
    b->setFixedHeight(34);
    b->setMinimumWidth(78);
    return b;
}

// Maps one field value to the caption and background of its chip, with white text. AjustarLarguras
// later measures this caption instead of the raw value, so a longer one can widen its column.
void chip(controles::TColunaGridCv2* c, const char* valor, const char* texto, const char* cor) {
    c->Regras().Acrescentar(QString::fromUtf8(valor), QString::fromUtf8(texto), Cor(cor)).CorTexto = controles::clWhite;
}

} // namespace

TFListaEntregaBalcaoRestV2::TFListaEntregaBalcaoRestV2(entrega::TDMEntrega& ADM, const QString& ATipoInicial, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Entrega e balcão"), QStringLiteral("#1F3552"), APai), FTipoInicial(ATipoInicial) {
    resize(1024, 700);
    setStyleSheet(QStringLiteral("#janelaV2 { background: #EEF3F9; border: 1px solid #8FA0B4; }"));
    Titulo()->setIconeTitulo(controles::icSacola);
    // The base window's button row is hidden whole, through the parent of its cancel button,
    // because this window puts its own bar of eight actions at the bottom of the body.
    BotaoCancelar()->parentWidget()->hide();
    // The rules report to the user through this callback. The text is kept in FUltimoAviso as well
    // as shown, so UltimoAvisoDado() can still return it later. The lambda captures this, which
    // holds because the window owns FRegras.
    FRegras = std::make_unique<entrega::TRegrasFilaEntregaV2>(ADM, [this](const QString& t, mesa::TTomAvisoV2 tom) {
        FUltimoAviso = t;
        Aviso()->Mostrar(t, TomC(tom));
    });
    FRegistro = std::make_unique<entrega::TAvisoDialogosRegistrado>(Aviso());
    LayoutCorpo()->setContentsMargins(14, 10, 14, 10);

    auto* filtros = new QHBoxLayout;
    const char* coresTipo[] = {"#1F3552", "#2E7D4F", "#2C5DA8"};
    const char* textosTipo[] = {"Todos", "Balcão", "Entrega"};
    // The loop index is also the tag given to the rules, and showEvent and Pintar use the same
    // positions: 0 for all, 1 for counter, 2 for delivery. Reordering the captions means changing
    // those places too. The index is captured by value because the click comes long after the loop
    // has ended.
    for (int i = 0; i < 3; ++i) {
        FTipos[i] = alternar(QString::fromUtf8(textosTipo[i]), 1, i, coresTipo[i], Corpo());
        FTipos[i]->OnClick = [this, i] {
            FRegras->DefinirTipoPorTag(i);
            Pintar();
        };
        filtros->addWidget(FTipos[i]);
    }
    filtros->addSpacing(8);
    const char* coresStatus[] = {"#1F3552", "#1F7A8C", "#5A6472", "#A32D2D"};
    const char* textosStatus[] = {"Todas", "Abertas", "Fechadas", "Cancel."};
    // Same scheme for the status row, with tags 0 to 3. Pintar fills the counters by these
    // positions, so FStatus[3] must remain the cancelled orders.
    for (int i = 0; i < 4; ++i) {
        FStatus[i] = alternar(QString::fromUtf8(textosStatus[i]), 2, i, coresStatus[i], Corpo());
        FStatus[i]->OnClick = [this, i] {
            FRegras->DefinirStatusPorTag(i);
            Pintar();
        };
        filtros->addWidget(FStatus[i]);
    }
    filtros->addStretch(1);
    FDe = new controles::TDataC(Corpo());
    FDe->setRotulo(QStringLiteral("De"));
    FAte = new controles::TDataC(Corpo());
    FAte->setRotulo(QStringLiteral("Até"));
    for (auto* d : {FDe, FAte}) {
        d->setFormato(controles::TFormatoDataC::fdDataHora);
        d->setFixedSize(168, 58);
        // Both date fields share this handler, and a change in either sends both limits before the
        // reload. An empty field is skipped, so the rules keep the limit they had: clearing De
        // still filters from the earlier start.
        d->OnValorMudou = [this](QObject*) {
            if (!FDe->Vazio())
                FRegras->De = FDe->Valor();
            if (!FAte->Vazio())
                FRegras->Ate = FAte->Valor();
            FRegras->Recarregar();
            Pintar();
        };
        filtros->addWidget(d);
    }
    LayoutCorpo()->addLayout(filtros);

    auto* linhaBusca = new QHBoxLayout;
    FTituloLista = Rotulo(QStringLiteral("Pedidos"), 16, true, QStringLiteral("#1B1F24"), Corpo());
    FBusca = new controles::TEditC(Corpo());
    FBusca->setTextHint(QStringLiteral("cliente, nº do pedido ou código"));
    FBusca->setFixedHeight(40);
    FBusca->setMinimumWidth(360);
    // DefinirBusca takes the whole text at each change, and Pintar follows so that the titles,
    // empty-list texts and column widths match the rows that remain.
    FBusca->OnChange = [this](controles::TEditC* e) {
        FRegras->DefinirBusca(e->Text());
        Pintar();
    };
    linhaBusca->addWidget(FTituloLista, 1);
    linhaBusca->addWidget(FBusca);
    LayoutCorpo()->addLayout(linhaBusca);

    FGrade = new controles::TDBGridCv2(Corpo());
    FGrade->SetZebrada(true);
    FGrade->SetMostrarRodape(true);
    FGrade->SetSelecao(controles::seUnica);
    FGrade->SetAlturaLinha(42);
    FGrade->SetRealcarSobMouse(true);
    FGrade->SetBarrasFinas(true);
    FGrade->SetPreencherLargura(true);
    FGrade->SetEstiloCabecalho(controles::ecAcento);
    FGrade->SetCorCabecalho(Cor("#1F3552"));
    auto* numero = FGrade->Acrescentar(QStringLiteral("numero"), controles::tcTexto, 90, QStringLiteral("Nº / cód."));
    numero->SetNegrito(true);
    numero->SetCampoSubtexto(QStringLiteral("codigo"));
    // The order number takes its colour from another field, status, so the state can be read at
    // the left edge of the row without looking at the status chip.
    for (auto [st, cor] : {std::pair{"Aberta", "#1B7F4B"}, {"Fechada", "#1F4FA8"}, {"Cancelada", "#A32D2D"}})
        numero->Regras().AcrescentarCondicao(QStringLiteral("status"), controles::rcIgual, QString::fromLatin1(st), Cor(cor),
                                             controles::clDefault, true, false);
    auto* tipo = FGrade->Acrescentar(QStringLiteral("tipo"), controles::tcChip, 80, QStringLiteral("Tipo"));
    chip(tipo, "ENTREGA", "ENTREGA", "#2C5DA8");
    chip(tipo, "BALCAO", "BALCAO", "#2E7D4F");
    auto* cliente = FGrade->Acrescentar(QStringLiteral("cliente"), controles::tcTexto, 200, QStringLiteral("Cliente e endereço"));
    cliente->SetCampoSubtexto(QStringLiteral("apoio"));
    cliente->SetElastica(true);
    auto* status = FGrade->Acrescentar(QStringLiteral("status"), controles::tcChip, 85, QStringLiteral("Status"));
    chip(status, "Aberta", "Aberta", "#1F7A8C");
    chip(status, "Fechada", "Fechada", "#5A6472");
    chip(status, "Cancelada", "Cancelada", "#A32D2D");
    auto* tempo = FGrade->Acrescentar(QStringLiteral("minutos"), controles::tcDuracao, 80, QStringLiteral("Tempo"));
    tempo->SetNegrito(true);
    tempo->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    FGrade->Acrescentar(QStringLiteral("entregador"), controles::tcTexto, 120, QStringLiteral("Entregador"));
    auto* pdv = FGrade->Acrescentar(QStringLiteral("pdvstatus"), controles::tcChip, 120, QStringLiteral("PDV"));
    pdv->SetCampoSubtexto(QStringLiteral("pdvvenda"));
    // The first text is the value in pdvstatus and the second is what the user reads, so CONT_INUT
    // appears as "Cont. inutilizada". The three cancelled or voided states share one red.
    chip(pdv, "TRANSMITIDA", "Transmitida", "#2E7D4F");
    chip(pdv, "CONTINGENCIA", "Contingência", "#EF6C00");
    chip(pdv, "FECHADA", "Fechada", "#5A6472");
    chip(pdv, "PENDENTE", "Pendente", "#6B7280");
    chip(pdv, "CANCELADA", "Cancelada", "#A32D2D");
    chip(pdv, "INUTILIZADA", "Inutilizada", "#A32D2D");
    chip(pdv, "CONT_INUT", "Cont. inutilizada", "#A32D2D");
    auto* total = FGrade->Acrescentar(QStringLiteral("total"), controles::tcValor, 100, QStringLiteral("Total"));
    total->SetMoeda(true);
    total->SetNegrito(true);
    total->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    total->SetResumo(controles::rsSoma);
    total->SetRotuloResumo(QStringLiteral("total do período"));
    auto* acoes = FGrade->Acrescentar(QStringLiteral("codentrega"), controles::tcAcoes, 96, QStringLiteral("Ações"));
    acoes->Acoes().Acrescentar(controles::icLapis, QStringLiteral("editar"), QStringLiteral("Alterar o pedido (Enter)"), {},
                               controles::ebSutil);
    acoes->Acoes().Acrescentar(controles::icDinheiro, QStringLiteral("fechar"), QStringLiteral("Fechar o pedido"), {},
                               controles::ebSutil);
    acoes->Acoes().Acrescentar(controles::icRecibo, QStringLiteral("cupom"), QStringLiteral("Gerar o cupom fiscal (NFC-e)"), {},
                               controles::ebSutil);
    // Two rules, one for each icon, hide "editar" and "fechar" on rows whose status differs from
    // Aberta. A row with status Fechada therefore loses both, while its coupon icon depends on the
    // separate rule below.
    for (const char* a : {"editar", "fechar"}) {
        auto& r = acoes->Regras().Add();
        r.Campo = QStringLiteral("status");
        r.Condicao = controles::rcDiferente;
        r.Valor = QStringLiteral("Aberta");
        r.Acao = QString::fromLatin1(a);
        r.Visivel = false;
    }
    // The coupon icon follows the podecupom field instead of the status and is hidden at "0".
    // Condicao is not set here, so this rule relies on the default comparison of a new rule.
    auto& rc = acoes->Regras().Add();
    rc.Campo = QStringLiteral("podecupom");
    rc.Valor = QStringLiteral("0");
    rc.Acao = QStringLiteral("cupom");
    rc.Visivel = false;
    // The Nome of a row icon is the same text key the bar and menus use, so a new icon needs no
    // handler of its own, just a key that the rules know.
    FGrade->OnAcao = [this](controles::TDBGridCv2*, controles::TColunaGridCv2*, controles::TAcaoGridCv2* a) { Acao(a->Nome); };
    FGrade->OnDblClick = [this](controles::TDBGridCv2*) { Acao(QStringLiteral("editar")); };
    FGrade->SetDataSource(&FRegras->QFila);
    LayoutCorpo()->addWidget(FGrade, 1);

    auto* barra = new QHBoxLayout;
    const struct {
        const char *acao, *texto, *atalho;
    } botoes[] = {{"novobalcao", "Novo balcão", "F2"}, {"ficha", "Ficha", "F3"},          {"novaentrega", "Nova entrega", "F4"},
                  {"editar", "Alterar", "Enter"},     {"entregador", "Entregador", "F6"}, {"imprimir", "Imprimir", "F8"},
                  {"mais", "Mais", "F9"},             {"cancelar", "Cancelar pedido", "F11"}};
    // Tecla holds the same pairs of key and action, so a key changed in this table has to be
    // changed there as well. The cancel action is picked out by its name to get the danger style.
    for (const auto& b : botoes) {
        auto* w = new controles::TBotaoFocoC(Corpo());
        w->setTexto(QString::fromUtf8(b.texto));
        w->setAtalho(QString::fromLatin1(b.atalho));
        w->setEstilo(QLatin1String(b.acao) == QLatin1String("cancelar") ? controles::ebPerigo : controles::ebSecundario);
        w->setMinimumHeight(42);
        // Never narrower than its text and key caption ("Cancelar pedido F11").
        const QFontMetrics fm(w->font());
        // With a caption of 100 px and a key of 25 px the minimum is 100 + 25 + 24 = 149 px. The
        // text and key are set before this point because both are measured here.
        w->setMinimumWidth(fm.horizontalAdvance(w->Texto()) + fm.horizontalAdvance(w->Atalho()) + 24);
        const QString acao = QString::fromLatin1(b.acao);
        w->OnClick = [this, acao] { Acao(acao); };
        // Kept by key so that Botao can find the widget again; Acao needs the "mais" button as the
        // anchor of its menu.
        FBotoes.append({acao, w});
        barra->addWidget(w);
    }
    LayoutCorpo()->addLayout(barra);

    // Some actions, such as "fecharlote" and "reabrir", have no button in the bar and are reached
    // through these menus. The third argument is the key that comes back in OnAcao and goes
    // unchanged to Acao.
    FMenuMais = new controles::TMenuAcoesC(this);
    FMenuMais->Acrescentar(QStringLiteral("Fechar o pedido"), controles::icDinheiro, QStringLiteral("fechar"));
    FMenuMais->Acrescentar(QStringLiteral("Fechar pedidos em lote"), controles::icDinheiro, QStringLiteral("fecharlote"));
    FMenuMais->Acrescentar(QStringLiteral("Reabrir o pedido"), controles::icNenhum, QStringLiteral("reabrir"));
    FMenuMais->AcrescentarSeparador();
    FMenuMais->Acrescentar(QStringLiteral("Reimprimir a produção"), controles::icNenhum, QStringLiteral("producao"));
    FMenuMais->Acrescentar(QStringLiteral("Ficha em lote"), controles::icNenhum, QStringLiteral("fichalote"));
    FMenuMais->AcrescentarSeparador();
    FMenuMais->Acrescentar(QStringLiteral("Liberar para importar no PDV"), controles::icNenhum, QStringLiteral("liberarpdv"));
    FMenuLinha = new controles::TMenuAcoesC(this);
    FMenuLinha->Acrescentar(QStringLiteral("Alterar o pedido"), controles::icLapis, QStringLiteral("editar"));
    FMenuLinha->Acrescentar(QStringLiteral("Fechar o pedido"), controles::icDinheiro, QStringLiteral("fechar"));
    FMenuLinha->Acrescentar(QStringLiteral("Gerar cupom fiscal"), controles::icRecibo, QStringLiteral("cupom"));
    FMenuLinha->AcrescentarSeparador();
    FMenuLinha->Acrescentar(QStringLiteral("Entregador"), controles::icNenhum, QStringLiteral("entregador"));
    FMenuLinha->Acrescentar(QStringLiteral("Imprimir"), controles::icNenhum, QStringLiteral("imprimir"));
    FMenuLinha->Acrescentar(QStringLiteral("Reimprimir a produção"), controles::icNenhum, QStringLiteral("producao"));
    FMenuLinha->Acrescentar(QStringLiteral("Reabrir o pedido"), controles::icNenhum, QStringLiteral("reabrir"));
    FMenuLinha->AcrescentarSeparador();
    FMenuLinha->Acrescentar(QStringLiteral("Liberar para importar no PDV"), controles::icNenhum, QStringLiteral("liberarpdv"));
    FMenuLinha->AcrescentarSeparador();
    FMenuLinha->Acrescentar(QStringLiteral("Cancelar pedido"), controles::icNenhum, QStringLiteral("cancelar")).Destrutiva = true;
    for (auto* m : {FMenuMais, FMenuLinha})
        m->OnAcao = [this](controles::TMenuAcoesC*, const QString& chave, int) { Acao(chave); };

    // Keys are caught at the grid and at the native editor inside the search box, before those
    // widgets use them for themselves. The viewport is filtered as well because mouse events of
    // the grid arrive there.
    FGrade->installEventFilter(this);
    FGrade->viewport()->installEventFilter(this);
    FBusca->EditNativo()->installEventFilter(this);
}

TFListaEntregaBalcaoRestV2::~TFListaEntregaBalcaoRestV2() = default;

// Linear search through the bar's few buttons. It returns null for a key that has no button, such
// as "reabrir", so callers must pass a key from the bar or test the result.
controles::TBotaoFocoC* TFListaEntregaBalcaoRestV2::Botao(const QString& AAcao) const {
    for (const auto& b : FBotoes)
        if (b.first == AAcao)
            return b.second;
    return nullptr;
}

void TFListaEntregaBalcaoRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    // The rules open first because they set the period: De and Ate are read back from them into
    // the date fields on the next lines.
    FRegras->Abrir(FTipoInicial);
    FDe->setValor(FRegras->De);
    FAte->setValor(FRegras->Ate);
    // Turns the starting type into the tag of its button: BALCAO gives 1, ENTREGA gives 2, and
    // anything else, including an empty text, gives 0 for all types. The status row starts at 0.
    const int tag = FTipoInicial == QLatin1String("BALCAO") ? 1 : FTipoInicial == QLatin1String("ENTREGA") ? 2 : 0;
    FTipos[tag]->setDown(true);
    FStatus[0]->setDown(true);
    Pintar();
    FBusca->SetFocus();
}

void TFListaEntregaBalcaoRestV2::Recarregar() {
    FRegras->Recarregar();
    Pintar();
}

void TFListaEntregaBalcaoRestV2::Pintar() {
    auto& r = *FRegras;
    const auto contador = [](controles::TBotaoC* b, int n) { b->setContador(QString::number(n)); };
    contador(FTipos[0], r.Contador(QStringLiteral("TOTAL")));
    contador(FTipos[1], r.Contador(QStringLiteral("T_BALCAO")));
    contador(FTipos[2], r.Contador(QStringLiteral("T_ENTREGA")));
    contador(FStatus[0], r.Contador(QStringLiteral("TOTAL")));
    contador(FStatus[1], r.Contador(QStringLiteral("S_ABERTA")));
    contador(FStatus[2], r.Contador(QStringLiteral("S_FECHADA")));
    contador(FStatus[3], r.Contador(QStringLiteral("S_CANCELADA")));
    FTituloLista->setText(r.Titulo());
    FGrade->SetTextoVazio(r.TextoVazio());
    FGrade->SetSubtextoVazio(r.SubtextoVazio());
    FGrade->RecalcularTotais();
    AjustarLarguras();
    FGrade->viewport()->update();
}

void TFListaEntregaBalcaoRestV2::AjustarLarguras() {
    // The Part's widths are the least: a chip column takes the widest label
    // its rows show ("Cancelada"), the courier column its longest name with
    // the trip; the customer column, which stretches, gives up what they took
    // beyond their widths so that the queue still fits 1024 px.
    const struct {
        const char* campo;
        int largura;
    } colunas[] = {{"tipo", 80}, {"status", 85}, {"entregador", 120}, {"pdvstatus", 120}};
    // A closed queue counts as zero rows, which leaves the four columns at their least widths.
    const int linhas = FRegras->QFila.Active() ? FRegras->QFila.RecordCount() : 0;
    int acrescimo = 0;
    for (const auto& k : colunas) {
        auto* c = FGrade->ColunaDoCampo(QLatin1String(k.campo));
        if (!c)
            continue;
        // Measures with the font the cells use: the column's own if it has one, otherwise the
        // grid's, with the column's bold setting applied.
        QFont fonte = c->Fonte ? *c->Fonte : FGrade->font();
        fonte.setBold(c->Negrito());
        const QFontMetrics fm(fonte);
        int w = k.largura;
        for (int l = 0; l < linhas; ++l) {
            if (c->Tipo() == controles::tcChip) {
                // A chip is as wide as what it displays, so the caption of the matching rule comes
                // first and the raw text is used when there is no rule or its caption is empty.
                // Blank cells do not count.
                const auto* regra = c->RegraDoChip(l);
                const QString texto = regra && !regra->Texto.isEmpty() ? regra->Texto : c->TextoPrincipal(l).trimmed();
                if (!texto.isEmpty())
                    w = std::max(w, controles::LarguraDaPilula(texto, &fonte, c->Estilo(), controles::icNenhum) + 12);
            } else {
                w = std::max(w, fm.horizontalAdvance(c->TextoPrincipal(l)) + 18);
            }
        }
        // Sums what the columns took beyond their least widths. A courier text of 152 px needs 152
        // + 18 = 170 px, which is 50 more than its 120.
        acrescimo += w - k.largura;
        if (c->LarguraDefinida() != w)
            c->SetWidth(w);
    }
    if (auto* cliente = FGrade->ColunaDoCampo(QStringLiteral("cliente"))) {
        // With 50 px taken, the customer column may drop to 200 - 50 = 150. An ideal width of 120
        // gives 150, one of 170 gives 170, and one of 230 is cut to 200. The ideal width is the
        // floor that keeps a large sum from squeezing the column away, but 200 remains the
        // ceiling.
        const int w = std::max(FGrade->LarguraIdeal(cliente, 0), 200 - acrescimo);
        if (cliente->LarguraDefinida() != std::min(200, w))
            cliente->SetWidth(std::min(200, w));
    }
}

// The single entry for actions. "mais" is handled here because it just opens a menu and changes no
// order; the other keys go to the rules, followed by Pintar since the action may have altered rows
// or counters.
void TFListaEntregaBalcaoRestV2::Acao(const QString& AAcao) {
    if (AAcao == QLatin1String("mais")) {
        FMenuMais->Mostrar(Botao(QStringLiteral("mais")));
        return;
    }
    FRegras->Executar(AAcao);
    Pintar();
}

// Returns true when the key was used, which stops it from reaching the widget. AOrigem is the
// search editor, the grid or the window itself, and it decides what Enter, Down and plain typing
// do.
bool TFListaEntregaBalcaoRestV2::Tecla(QObject* AOrigem, QKeyEvent* e) {
    const int k = e->key();
    const bool naBusca = AOrigem == FBusca->EditNativo();
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In the search box Enter moves to the results instead of opening an order. With no rows
        // the focus stays put, yet the key still counts as used.
        if (naBusca) {
            if (!FRegras->QFila.IsEmpty())
                FGrade->setFocus();
        } else {
            Acao(QStringLiteral("editar"));
        }
        return true;
    case Qt::Key_Down:
        if (naBusca && !FRegras->QFila.IsEmpty()) {
            FGrade->setFocus();
            return true;
        }
        // Down from the grid is left unhandled so that the grid moves its own row.
        return false;
    case Qt::Key_Escape:
        // Esc works in two steps: with text in the search it clears the filter, and with the
        // search empty it closes the window. DefinirBusca is called directly, so the filter is
        // reset whether or not setText raises OnChange.
        if (!FBusca->Text().isEmpty()) {
            FBusca->setText(QString());
            FRegras->DefinirBusca(QString());
            FBusca->SetFocus();
            Pintar();
        } else {
            reject();
        }
        return true;
    case Qt::Key_F2: Acao(QStringLiteral("novobalcao")); return true;
    case Qt::Key_F3: Acao(QStringLiteral("ficha")); return true;
    case Qt::Key_F4: Acao(QStringLiteral("novaentrega")); return true;
    case Qt::Key_F5: Recarregar(); return true;
    case Qt::Key_F6: Acao(QStringLiteral("entregador")); return true;
    case Qt::Key_F8: Acao(QStringLiteral("imprimir")); return true;
    case Qt::Key_F9: Acao(QStringLiteral("mais")); return true;
    case Qt::Key_F11: Acao(QStringLiteral("cancelar")); return true;
    default:
        break;
    }
    // Typing over the list searches.
    if (AOrigem == FGrade && !e->text().isEmpty() && e->text().at(0).unicode() > 32 && !(e->modifiers() & Qt::ControlModifier)) {
        FBusca->SetFocus();
        FBusca->setText(e->text());
        FBusca->EditNativo()->end(false);
        FRegras->DefinirBusca(FBusca->Text());
        Pintar();
        return true;
    }
    return false;
}

bool TFListaEntregaBalcaoRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && (o == FGrade || o == FBusca->EditNativo()))
        return Tecla(o, static_cast<QKeyEvent*>(e));
    if (o == FGrade->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The row menu needs a current order, so a code of zero or less opens nothing and the
        // event goes on to the base class.
        if (m->button() == Qt::RightButton && FRegras->CodAtual() > 0) {
            FMenuLinha->MostrarEm(this, m->globalPosition().toPoint());
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// Receives the keys that neither filtered widget consumed, for instance with the focus on a
// button. The origin passed is the window, so Enter here means "editar" and typing does not start
// a search.
void TFListaEntregaBalcaoRestV2::keyPressEvent(QKeyEvent* e) {
    if (Tecla(this, e)) {
        e->accept();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

// The window is a local object, so it and its rules are destroyed as soon as the modal call
// returns.
void TFListaEntregaBalcaoRestV2::Executar(entrega::TDMEntrega& ADM, const QString& ATipoInicial) {
    TFListaEntregaBalcaoRestV2 f(ADM, ATipoInicial);
    mesa_telas::ExibirModalV2(&f);
}

} // namespace mesalto::entrega_telas
