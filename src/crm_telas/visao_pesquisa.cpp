/*
 * Builds the satisfaction survey screen of the customer panel: a grid of the surveys sent on one
 * day, the split of the answers, and a list of bad answers still waiting for a reply. The
 * constructor only lays out widgets; Ligar then creates the two queries on the panel's connection,
 * Carregar reads the data, and Mostrar draws what Carregar left in FDia and the queries, so they
 * must run in that order. The cards of the waiting list are painted by hand, and painting, clicks
 * and tooltips take the button positions from one function so that they agree. Actions that reload
 * or rebuild a control from inside its own callback are put off to the next turn of the event
 * loop.
 */
#include "crm_telas/visao_pesquisa.h"

#include "controles/cards/botao.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/ficha.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/barra_grid.h"
#include "controles/grid/grid.h"
#include "controles/grid/progresso.h"
#include "controles/grid/rotulo.h"
#include "crm/hospedeiro.h"
#include "crm/texto.h"
#include "crm_telas/config_pesquisa.h"
#include "plataforma/nucleo/relogio.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace mesalto::crm_telas {

using namespace controles;

namespace {
// For literals with accents or symbols: they are UTF-8 bytes, which fromLatin1 would turn into two
// or more wrong characters each.
QString U(const char* s) { return QString::fromUtf8(s); }
// Buscar sets and removes the row filter under this one name, so a new search takes the place of
// the last one.
const QString kBusca = QStringLiteral("busca");
// One red for the RUIM and NÃO SAIU chips, the bad slice of the answers bar and the badge on the
// cards.
const char* const kRuim = "#A32D2D";
} // namespace

TFrCrmPesquisa::TFrCrmPesquisa(QWidget* pai) : TVisaoRotinaCrm(pai) {
    setObjectName(QStringLiteral("frPesquisa"));
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(4);

    pnPesquisas = new TPanelTituloC(this);
    pnPesquisas->setObjectName(QStringLiteral("pnPesquisas"));
    pnPesquisas->setTitulo(QStringLiteral("PESQUISAS"));
    pnPesquisas->setInfo(QStringLiteral("enviadas"));
    pnPesquisas->setInfoValor(QStringLiteral("0"));
    auto* lp = new QVBoxLayout(pnPesquisas);
    lp->setContentsMargins(0, 0, 0, 0);
    brPesquisas = new TBarraGridC(pnPesquisas);
    brPesquisas->setObjectName(QStringLiteral("brPesquisas"));
    brPesquisas->setFixedHeight(44);
    grPesquisas = new TDBGridCv2(pnPesquisas);
    grPesquisas->setObjectName(QStringLiteral("grPesquisas"));
    grPesquisas->SetZebrada(true);
    grPesquisas->SetAlturaLinha(42);
    grPesquisas->SetMostrarRodape(true);
    grPesquisas->SetSelecao(seUnica);
    grPesquisas->SetPreencherLargura(true);
    grPesquisas->SetEncolherParaCaber(true);
    grPesquisas->SetTextoVazio(QStringLiteral("Nenhuma pesquisa enviada neste dia"));
    grPesquisas->SetSubtextoVazio(QStringLiteral("A pesquisa sai depois que o pedido fecha"));
    auto* c = grPesquisas->Acrescentar(QStringLiteral("numero"), tcTexto, 66, QStringLiteral("Pedido"));
    c->SetCampoSubtexto(QStringLiteral("hora"));
    c->SetResumo(rsContagem);
    // The only elastic column: it takes the spare width, and when the grid is short of room its
    // own width is the last to be given up.
    c = grPesquisas->Acrescentar(QStringLiteral("cliente"), tcTexto, 140, QStringLiteral("Cliente"));
    c->SetElastica(true);
    c->SetCampoSubtexto(QStringLiteral("apoio"));
    c = grPesquisas->Acrescentar(QStringLiteral("minutos"), tcDuracao, 72, U("Até fechar"));
    c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    c->SetResumo(rsMedia);
    c = grPesquisas->Acrescentar(QStringLiteral("total"), tcValor, 82, QStringLiteral("Total"));
    c->SetMoeda(true);
    c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    c->SetResumo(rsSoma);
    c = grPesquisas->Acrescentar(QStringLiteral("resposta"), tcChip, 112, QStringLiteral("Resposta"));
    // valor is the plain ASCII value the field is compared with, texto what the chip shows. Only
    // texto has accents, hence fromLatin1 for one and U for the other.
    struct Chip {
        const char* valor;
        const char* texto;
        const char* cor;
    } chips[] = {{"OTIMO", "ÓTIMO", "#2E7D4F"},       {"BOM", "BOM", "#1F3552"},
                 {"RUIM", "RUIM", kRuim},            {"AGUARDANDO", "AGUARDANDO", "#5C6470"},
                 {"SEM_RESPOSTA", "SEM RESPOSTA", "#5C6470"}, {"COMENTOU", "COMENTOU", "#5C6470"},
                 {"PAROU", "PAROU", "#B85B00"},      {"NAO_SAIU", "NÃO SAIU", kRuim}};
    for (const auto& k : chips)
        c->Regras().Acrescentar(QString::fromLatin1(k.valor), U(k.texto), ui::CorHex(k.cor)).CorTexto = clWhite;
    // Must come after the last column is added: the widths the columns have now are recorded as
    // the design widths, here 66 + 140 + 72 + 82 + 112 = 472. A column added later would have no
    // entry in those lists.
    GuardarLarguras(grPesquisas);
    brPesquisas->SetGrid(grPesquisas);
    for (int i = 1; i <= 3; ++i)
        brPesquisas->SetMostrar(i, false);
    brPesquisas->SetTextoBusca(QStringLiteral("Buscar cliente, telefone ou pedido"));
    brPesquisas->OnBuscar = [this](TBarraGridC*, const QString& t) { Buscar(t); };
    // The chips only tell which day is shown, so one that is removed is put back with a notice.
    // The work waits for the next turn because MostrarChips clears the bar's filters while the bar
    // is still reporting the removal. With this as the timer's context, the call is dropped if the
    // frame is destroyed first.
    brPesquisas->OnFiltroRemovido = [this](TBarraGridC*, TFiltroBarraC*) {
        QTimer::singleShot(0, this, [this] {
            MostrarChips();
            if (FContexto)
                Avisar(FContexto->Aviso, U("A grade mostra o último dia com pesquisa enviada."), TTomAvisoC::taAlerta);
        });
    };
    lp->addWidget(brPesquisas);
    lp->addWidget(grPesquisas, 1);
    raiz->addWidget(pnPesquisas, 1);

    auto* colunaLado = new QWidget(this);
    // Narrow enough for the grid beside it to keep its columns whole in the
    // panel at 1024 px; its buttons stack.
    colunaLado->setFixedWidth(228);
    auto* lado = new QVBoxLayout(colunaLado);
    lado->setContentsMargins(0, 0, 0, 0);
    lado->setSpacing(8);
    // Created on the frame, but adding it to lado moves it under colunaLado, the widget that
    // layout belongs to. The same happens to the other panel and the two buttons.
    pnRespostas = new TPanelTituloC(this);
    pnRespostas->setObjectName(QStringLiteral("pnRespostas"));
    pnRespostas->setTitulo(QStringLiteral("RESPOSTAS"));
    pnRespostas->setInfo(QStringLiteral("de 0"));
    pnRespostas->setInfoValor(QStringLiteral("0"));
    auto* lr = new QVBoxLayout(pnRespostas);
    lr->setContentsMargins(0, 0, 0, 0);
    pgRespostas = new TProgressoC(pnRespostas);
    pgRespostas->setObjectName(QStringLiteral("pgRespostas"));
    pgRespostas->setFixedHeight(14);
    fcRespostas = new TFichaC(pnRespostas);
    fcRespostas->setObjectName(QStringLiteral("fcRespostas"));
    fcRespostas->setMinimumHeight(104);
    fcRespostas->Acrescentar(QStringLiteral("otimo"), U("Ótimo"), false);
    fcRespostas->Acrescentar(QStringLiteral("bom"), QStringLiteral("Bom"), false);
    fcRespostas->Acrescentar(QStringLiteral("ruim"), QStringLiteral("Ruim"), false);
    fcRespostas->Acrescentar(QStringLiteral("sem_resposta"), QStringLiteral("Sem resposta"), false);
    lbSatisfeitos = new TRotuloC(pnRespostas);
    lbSatisfeitos->setObjectName(QStringLiteral("lbSatisfeitos"));
    QFont negrito = lbSatisfeitos->font();
    negrito.setBold(true);
    lbSatisfeitos->SetFonteRotulo(negrito);
    lbSatisfeitos->SetQuebrarLinha(true);
    lbSatisfeitos->setMinimumHeight(40);
    // the bar and the satisfaction line keep the title's margins; the sheet
    // of counts has its own
    auto comMargem = [lr](QWidget* w) {
        auto* l = new QVBoxLayout;
        l->setContentsMargins(7, 0, 7, 0);
        l->addWidget(w);
        lr->addLayout(l);
    };
    comMargem(pgRespostas);
    lr->addWidget(fcRespostas);
    comMargem(lbSatisfeitos);
    lado->addWidget(pnRespostas);

    pnParaTratar = new TPanelTituloC(this);
    pnParaTratar->setObjectName(QStringLiteral("pnParaTratar"));
    pnParaTratar->setTitulo(QStringLiteral("PARA TRATAR"));
    pnParaTratar->setInfo(QStringLiteral("ruins sem retorno"));
    pnParaTratar->setInfoValor(QStringLiteral("0"));
    auto* lt = new QVBoxLayout(pnParaTratar);
    lt->setContentsMargins(0, 0, 0, 0);
    lstTratar = new TListaCardsC(pnParaTratar);
    lstTratar->setObjectName(QStringLiteral("lstTratar"));
    lstTratar->setLayout(lcLista);
    lstTratar->setAlturaCard(116);
    lstTratar->setEspacoVertical(6);
    lstTratar->setMargem(0);
    lstTratar->setMostrarMarcador(false);
    lstTratar->setSelecao(msNenhuma);
    // ChaveDe returns this field, which is how a click on a card finds its record.
    lstTratar->CampoChave = QStringLiteral("codcrmenvio");
    lstTratar->setTextoVazio(QStringLiteral("Nenhuma resposta ruim esperando"));
    lstTratar->setSubtextoVazio(QStringLiteral("Quem responder Ruim aparece aqui"));
    // Setting tratado tells the list that the card is already drawn.
    lstTratar->OnDesenharCard = [this](TListaCardsC*, QPainter& p, const QRect& r, const TDadosCardC& d,
                                       bool& tratado) {
        PintarCard(p, r, d.Indice);
        tratado = true;
    };
    lstTratar->OnCardClickXY = [this](TListaCardsC* lista, int i, int x, int y, bool& tratado) {
        // The key is read now and captured by value, not the index: by the time the timer fires
        // the list may have been reloaded and the same index may be another customer. A key that
        // is not a number becomes 0, which both actions refuse.
        const int chave = lista->ChaveDe(i).toInt();
        // the card where it lies in the list, whichever card it is
        const QRect card = lista->RetanguloDe(i);
        for (int qual = 0; qual < 2; ++qual)
            if (RetanguloBotao(card, qual).contains(x, y)) {
                // Set only for a hit on one of the two buttons; a click elsewhere on the card
                // leaves the flag as it came.
                tratado = true;
                // After the click: the action reloads this list.
                QTimer::singleShot(0, this, [this, qual, chave] {
                    if (qual == 0)
                        ResponderNoVozzi(chave);
                    else
                        MarcarTratado(chave);
                });
                return;
            }
    };
    // the painted buttons tell what they do under the pointer, as real ones do
    lstTratar->installEventFilter(this);
    lt->addWidget(lstTratar, 1);
    lado->addWidget(pnParaTratar, 1);

    auto* botoes = new QVBoxLayout;
    botoes->setSpacing(6);
    btConfigurar = new TBotaoC(this);
    btConfigurar->setObjectName(QStringLiteral("btConfigurar"));
    btConfigurar->setTexto(QStringLiteral("Configurar"));
    btConfigurar->setAtalho(QStringLiteral("F2"));
    btConfigurar->Glifo()->setIcone(icEngrenagem);
    btConfigurar->setToolTip(QStringLiteral("Configurar a pesquisa (F2)"));
    btConfigurar->setEstilo(ebSecundario);
    btAbrirVozzi = new TBotaoFocoC(this);
    btAbrirVozzi->setObjectName(QStringLiteral("btAbrirVozzi"));
    btAbrirVozzi->setTexto(QStringLiteral("Abrir o Vozzi"));
    btAbrirVozzi->setAtalho(QStringLiteral("F9"));
    btAbrirVozzi->Glifo()->setIcone(icAtendimento);
    btAbrirVozzi->setToolTip(QStringLiteral("Abrir o Vozzi no navegador (F9)"));
    btAbrirVozzi->setEstilo(ebPrimario);
    for (QWidget* b : {static_cast<QWidget*>(btConfigurar), static_cast<QWidget*>(btAbrirVozzi)})
        b->setFixedHeight(40);
    // The buttons call the same methods the panel calls for F2 and F9, so key and click cannot
    // drift apart.
    btConfigurar->OnClick = [this] { Configurar(); };
    btAbrirVozzi->OnClick = [this] { Agir(); };
    botoes->addWidget(btConfigurar);
    botoes->addWidget(btAbrirVozzi);
    lado->addLayout(botoes);
    raiz->addWidget(colunaLado);

    // A small in-memory set that feeds the sheet of counts. It has no fields until Ligar adds
    // them, and MostrarRespostas opens it.
    vtRespostas = new dados::ConjuntoDados(this);
    fcRespostas->SetDataSource(vtRespostas);
}

// The controls hold plain pointers to the queries, and as child widgets they are deleted by the
// base destructor, after this class's own members are gone. Without detaching them here they would
// outlive the data they point to.
TFrCrmPesquisa::~TFrCrmPesquisa() {
    grPesquisas->SetDataSource(nullptr);
    lstTratar->setDataSource(nullptr);
    fcRespostas->SetDataSource(nullptr);
}

// Button 0 is the reply and takes what is left of the width; any other value gives "Tratado". In a
// card 220 wide at the origin, the first gets 220 - 20 - 6 - 70 = 124 and starts at 10, the second
// starts at 140. QRect's bottom() is the last row inside, so in a card 116 high it is 115 and the
// buttons cover rows 77 to 106.
QRect TFrCrmPesquisa::RetanguloBotao(const QRect& card, int qual) {
    // "Tratado" is short: the rest goes to "Responder no Vozzi"
    const int margem = 10, vao = 6, tratado = 70;
    const int responder = card.width() - 2 * margem - vao - tratado;
    return qual == 0 ? QRect(card.left() + margem, card.bottom() - 38, responder, 30)
                     : QRect(card.left() + margem + responder + vao, card.bottom() - 38, tratado, 30);
}

QString TFrCrmPesquisa::DicaDoBotao(int qual) {
    return qual == 0 ? QStringLiteral("Abrir a conversa no Vozzi") : QString::fromUtf8("O cliente já teve retorno");
}

// Takes a point in the widget's coordinates and returns the tip of the button under it, or an
// empty text. The cards are laid out in list coordinates, so the scroll position is added first:
// scrolled by 122, a pointer at y 90 is looked up at 212. area may be null and is written only
// when a button is hit.
QString TFrCrmPesquisa::DicaEm(const QPoint& ponto, QRect* area) const {
    const int y = ponto.y() + lstTratar->PosicaoRolagem();
    const int i = lstTratar->IndiceEmPonto(ponto.x(), y);
    if (i < 0 || i >= lstTratar->Quantidade())
        return {};
    for (int qual = 0; qual < 2; ++qual) {
        const QRect b = RetanguloBotao(lstTratar->RetanguloDe(i), qual);
        if (b.contains(ponto.x(), y)) {
            // The rectangle goes back the other way, from the list to what is on screen, because
            // showText expects it in the widget's coordinates.
            if (area)
                *area = lstTratar->TelaDe(b);
            return DicaDoBotao(qual);
        }
    }
    return {};
}

// Answers only the tooltip requests of the list; other events go on to the base class. Returning
// true stops the list from handling the request too. With area given, Qt hides the tip as soon as
// the pointer leaves that button, so moving to the neighbour does not keep the old text.
bool TFrCrmPesquisa::eventFilter(QObject* o, QEvent* e) {
    if (o == lstTratar && e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        QRect area;
        const QString dica = DicaEm(h->pos(), &area);
        if (dica.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(h->globalPos(), dica, lstTratar, area);
        return true;
    }
    return TVisaoRotinaCrm::eventFilter(o, e);
}

// Needs a context whose Conexao is already set, since the queries are built on it. Nothing is read
// here: the queries are only prepared and handed to the controls, which fill when Carregar opens
// them.
void TFrCrmPesquisa::Ligar(TContextoPainelCrm* contexto) {
    TVisaoRotinaCrm::Ligar(contexto);
    auto fonte = crm::CriarFontePesquisa();
    FPesquisas = std::make_unique<dados::Consulta>(*contexto->Conexao);
    FPesquisas->SetSQL(fonte->EnviadasDoDia());
    FTratar = std::make_unique<dados::Consulta>(*contexto->Conexao);
    FTratar->SetSQL(fonte->ParaTratar());
    // The names must match those given to fcRespostas in the constructor, and the order must match
    // the values MostrarRespostas appends, which go in by position.
    for (const char* f : {"otimo", "bom", "ruim", "sem_resposta"})
        vtRespostas->AdicionarCampo(QString::fromLatin1(f), dados::TipoCampo::Inteiro32);
    grPesquisas->SetDataSource(FPesquisas.get());
    lstTratar->setDataSource(FTratar.get());
}

// Reads everything afresh and draws nothing. It uses the context and both queries unchecked, so
// Ligar must have run.
void TFrCrmPesquisa::Carregar() {
    bd::Conexao& c = *FContexto->Conexao;
    FPesquisa = crm::TConfigPesquisa::LerDe(c);
    // The counts and the grid use the same day, the last one with a survey sent, so the totals
    // beside the grid speak of its rows. The list of bad answers takes no day.
    FDia = crm::ResumoDoDia(c, crm::UltimoDiaEnviado(c));
    // Closed before the parameter changes, so that Open runs the query again for the new day.
    FPesquisas->Close();
    FPesquisas->ParamByName(QStringLiteral("dia"), FDia.Dia);
    FPesquisas->Open();
    FTratar->Close();
    FTratar->Open();
}

// Draws the state of the last Carregar without reading the database again.
void TFrCrmPesquisa::Mostrar() {
    // "Até fechar" reads whole, also in a font wider than the design's
    for (int i = 0; i < grPesquisas->ColumnCount(); ++i)
        if (TColunaGridCv2* c = grPesquisas->Coluna(i); c->FieldName() == QLatin1String("minutos"))
            AlargarColuna(i, grPesquisas->LarguraDoCabecalho(c));
    pnPesquisas->setInfo(QStringLiteral("enviadas ") + crm::QuandoFoi(FDia.Dia));
    pnPesquisas->setInfoValor(QString::number(FDia.Enviadas));
    MostrarChips();
    MostrarRespostas();
    // Zero while the query does not exist or is closed, so the panel can be drawn before the first
    // load.
    pnParaTratar->setInfoValor(QString::number(FTratar && FTratar->Active() ? FTratar->RecordCount() : 0));
    btAbrirVozzi->setEnabled(FContexto && !FContexto->ConfigVozzi.Url.trimmed().isEmpty());
    // Last, because it measures what the grid shows now. The header width asked for above is only
    // a wish, met from the room left after the contents fit.
    AjustarAoConteudo();
}

// Clears first, so repeated refreshes do not pile up chips. When no valid day was found, today's
// date stands in.
void TFrCrmPesquisa::MostrarChips() {
    brPesquisas->LimparFiltros();
    for (const QString& c : ChipsPesquisa(FDia.Dia.isValid() ? FDia.Dia : Relogio::hoje()))
        brPesquisas->AcrescentarFiltro(c, c);
}

void TFrCrmPesquisa::MostrarRespostas() {
    pnRespostas->setInfo(QStringLiteral("de ") + QString::number(FDia.Enviadas));
    pnRespostas->setInfoValor(QString::number(FDia.Respondidas()));
    // Never below 1, so a day with nothing sent still gives the bar a valid scale. The scale is
    // what was sent, not what was answered: slices adding up to 8 of 10 leave a fifth of it
    // uncovered.
    pgRespostas->SetMaximo(std::max(FDia.Enviadas, 1));
    pgRespostas->DefinirFatias({{double(FDia.Otimo), ui::CorHex("#2E7D4F"), U("Ótimo")},
                                {double(FDia.Bom), ui::CorHex("#1F3552"), QStringLiteral("Bom")},
                                {double(FDia.Ruim), ui::CorHex(kRuim), QStringLiteral("Ruim")},
                                {double(FDia.SemResposta), ui::CorHex("#5C6470"), QStringLiteral("Sem resposta")}});
    // Emptied or opened, the set has no rows at this point, so after the append the sheet shows
    // exactly one record however often this runs.
    if (vtRespostas->Active())
        vtRespostas->EmptyDataSet();
    else
        vtRespostas->Open();
    vtRespostas->AppendRecord({FDia.Otimo, FDia.Bom, FDia.Ruim, FDia.SemResposta});
    const TSatisfacaoCrm s = Satisfacao(FDia);
    lbSatisfeitos->SetTexto(s.Texto);
    lbSatisfeitos->SetCorTexto(ui::Cor(s.Tom));
    lbSatisfeitos->SetDetalhe(s.Detalhe);
}

// Paints row indice of the waiting list inside r; FTratar must exist. Counted from the top of a
// 116 high card: name from 8 to 29, order from 30 to 47, comment from 48 to 71, buttons from 77 to
// 106. Changing the card height moves only the buttons, which hang from the bottom.
void TFrCrmPesquisa::PintarCard(QPainter& p, const QRect& r, int indice) {
    const dados::ConjuntoDados& q = *FTratar;
    // Reads by row number, so painting does not move the query's current record. A field the query
    // lacks gives an empty value: blank text, or false for the flags.
    auto valor = [&](const char* campo) {
        const dados::Campo* c = q.FindField(QString::fromLatin1(campo));
        return c ? q.ValorNaLinha(indice, c->Index()) : QVariant();
    };
    // The painter belongs to the list; font, pen and render hint are given back by the restore at
    // the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath fundo;
    // Half a pixel inwards puts the one pixel outline on pixel centres; on whole coordinates
    // antialiasing would smear it over two rows.
    fundo.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(fundo, ParaQColor(Paleta.Superficie));
    p.setPen(ParaQColor(Paleta.Borda));
    p.drawPath(fundo);
    QFont f = font();
    // badge "RUIM" at the right
    QFont fb = f;
    fb.setBold(true);
    fb.setPixelSize(11);
    p.setFont(fb);
    // The text plus 8 on each side. The badge is measured before the name is drawn because the
    // name must end 8 short of it: with r at 0 and 220 wide and a badge of 44, the badge starts at
    // 163 and the name gets 143, from 12 to 154.
    const int lb = QFontMetrics(fb).horizontalAdvance(QStringLiteral("RUIM")) + 16;
    const QRect badge(r.right() - 12 - lb, r.top() + 10, lb, 20);
    QPainterPath pb;
    pb.addRoundedRect(badge, 10, 10);
    p.fillPath(pb, QColor(QString::fromLatin1(kRuim)));
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, QStringLiteral("RUIM"));
    // customer, order, comment
    QFont fc = f;
    fc.setBold(true);
    fc.setPixelSize(14);
    p.setFont(fc);
    p.setPen(ParaQColor(Paleta.Texto));
    p.drawText(QRect(r.left() + 12, r.top() + 8, badge.left() - 8 - r.left() - 12, 22), Qt::AlignLeft | Qt::AlignVCenter,
               valor("cliente").toString());
    QFont fa = f;
    fa.setPixelSize(12);
    p.setFont(fa);
    p.setPen(ParaQColor(Paleta.TextoMuted));
    p.drawText(QRect(r.left() + 12, r.top() + 30, r.width() - 24, 18), Qt::AlignLeft | Qt::AlignVCenter,
               valor("pedido").toString());
    const QRect rc(r.left() + 12, r.top() + 48, r.width() - 24, 24);
    // Two separate flags: when neither is set the line stays blank.
    if (valor("tem_comentario").toBool()) {
        p.setPen(ParaQColor(Paleta.Texto));
        p.drawText(rc, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   U("“") + valor("comentario").toString() + U("”"));
    } else if (valor("sem_comentario").toBool()) {
        // Drawn with the muted pen still set from the order line above.
        p.drawText(rc, Qt::AlignLeft | Qt::AlignVCenter, U("sem comentário"));
    }
    // the two buttons
    const QString textos[] = {QStringLiteral("Responder no Vozzi"), QStringLiteral("Tratado")};
    for (int qual = 0; qual < 2; ++qual) {
        // The same rectangle the click and the tooltip test, so what is painted is what responds.
        const QRect b = RetanguloBotao(r, qual);
        QPainterPath pbt;
        pbt.addRoundedRect(QRectF(b).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.fillPath(pbt, qual == 1 ? ParaQColor(Paleta.Sucesso) : ParaQColor(Paleta.Superficie));
        p.setPen(qual == 1 ? QColor(Qt::white) : ParaQColor(Paleta.Texto));
        // Only the reply button has an outline, its fill being the same colour as the card. The
        // pen then goes back to the text colour for the label.
        if (qual == 0) {
            p.setPen(ParaQColor(Paleta.Borda));
            p.drawPath(pbt);
            p.setPen(ParaQColor(Paleta.Texto));
        }
        const QFont& fbt = fc.pixelSize() ? fa : f;
        p.setFont(fbt);
        // narrower than its text, it ends in "…" instead of losing both ends
        p.drawText(b, Qt::AlignCenter,
                   QFontMetrics(fbt).elidedText((qual == 1 ? U("✓ ") : QString()) + textos[qual], Qt::ElideRight,
                                                b.width() - 8));
    }
    p.restore();
}

// Filters the rows already loaded, without running the query again. The text is kept even before
// Ligar has created the query; only the filter is skipped then.
void TFrCrmPesquisa::Buscar(const QString& texto) {
    FBusca = texto.trimmed();
    if (!FPesquisas)
        return;
    if (FBusca.isEmpty()) {
        FPesquisas->RemoverFiltro(kBusca);
        return;
    }
    // The filter is stored by the query and runs after this method returns, so it owns a copy of
    // the text instead of reading the member.
    const QString busca = FBusca;
    FPesquisas->DefinirFiltro(kBusca, [busca](const dados::Registro& r) {
        return PassaBuscaPesquisa(busca, r.valor(QStringLiteral("cliente")).toString(),
                                  r.valor(QStringLiteral("pedido")).toString(),
                                  r.valor(QStringLiteral("telefone")).toString());
    });
}

// Built from the last Carregar; asking for the card costs no query.
TCardRotinaCrm TFrCrmPesquisa::Card() const { return CardPesquisa(FPesquisa, FDia); }

void TFrCrmPesquisa::Focar() {
    if (grPesquisas->isVisible() && grPesquisas->isEnabled())
        grPesquisas->setFocus();
}

// True only when there was text to clear, so the caller of Esc knows whether the key was used
// here.
bool TFrCrmPesquisa::LimparBusca() {
    if (brPesquisas->Busca() && !brPesquisas->Busca()->text().isEmpty()) {
        brPesquisas->Busca()->clear();
        // Called outright so that the filter goes away whether or not the bar reports a change
        // made by code.
        Buscar(QString());
        return true;
    }
    return false;
}

// Passes the customer and order of the grid's current row to the form, or two empty texts when
// there is no row. AbrirConfiguracao, when set, replaces the real form. The panel is refreshed
// only if something was saved.
void TFrCrmPesquisa::Configurar() {
    QString cliente, pedido;
    if (FPesquisas && FPesquisas->Active() && !FPesquisas->IsEmpty()) {
        cliente = FPesquisas->FieldByName(QStringLiteral("cliente")).AsString();
        pedido = FPesquisas->FieldByName(QStringLiteral("pedido")).AsString();
    }
    const bool gravou =
        AbrirConfiguracao ? AbrirConfiguracao(cliente, pedido) : TFCrmConfigPesquisa::Executar(cliente, pedido);
    if (gravou && FContexto)
        FContexto->Atualizar();
}

void TFrCrmPesquisa::Agir() {
    // An empty ticket opens the service's panel without going to a conversation.
    if (FContexto)
        FContexto->AbrirNoVozzi(QString());
}

// Runs a turn after the click, so the record is looked up again by key; if it has left the list
// meanwhile the result is invalid and nothing opens.
void TFrCrmPesquisa::ResponderNoVozzi(int codcrmenvio) {
    if (codcrmenvio <= 0 || !FTratar || !FTratar->Active())
        return;
    const QVariant ticket =
        FTratar->Lookup(QStringLiteral("codcrmenvio"), codcrmenvio, QStringLiteral("ticket_vozzi"));
    if (!ticket.isValid())
        return;
    FContexto->AbrirNoVozzi(ticket.toString());
}

// Saves first and then reopens the query, which is what takes the card off the list. Only this
// list is read again, not the whole panel, so its count has to be refreshed here as well.
void TFrCrmPesquisa::MarcarTratado(int codcrmenvio) {
    if (codcrmenvio <= 0)
        return;
    crm::MarcarTratada(*FContexto->Conexao, codcrmenvio, crm::UsuarioHospedeiro());
    FTratar->Close();
    FTratar->Open();
    pnParaTratar->setInfoValor(QString::number(FTratar->RecordCount()));
    Avisar(FContexto->Aviso, U("Resposta tratada: saiu da lista."), TTomAvisoC::taSucesso);
}

} // namespace mesalto::crm_telas
