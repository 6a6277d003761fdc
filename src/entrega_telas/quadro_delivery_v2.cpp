/*
 * Draws the delivery board as five kanban columns, each with a data set of its own, beside a panel
 * for the chosen order and a bar of actions, and keeps all of it fresh. A forced refresh reads on
 * the GUI thread; a timer tick, once the readers exist, reads on a worker and hands plain results
 * back to be applied here. Both routes end in FAtualizacao, which compares board signatures and
 * calls the hooks set in the constructor. FPedido is the order the panel shows and the actions
 * work on, while FPedidoArraste is the one being dragged. The build steps in the constructor
 * depend on their order, because the panel is added to the row the board created.
 */
#include "entrega_telas/quadro_delivery_v2.h"

#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/card_dados.h"
#include "controles/cards/card_valor.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/kanban.h"
#include "controles/cards/linha_do_tempo.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/selecao.h"
#include "controles/cards/tempo_decorrido.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/barra_rolagem.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/foundation/glifo_botao.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/som.h"
#include "controles/grid/rotulo.h"
#include "entrega/avisos_dialogos_v2.h"
#include "entrega/cores_plataforma.h"
#include "entrega/importacao_pedido.h"
#include "entrega_telas/comum_telas.h"
#include "integracao/falha_plataforma.h"
#include "integracao/loja.h"
#include "mesa/acoes_v2.h"
#include "mesa/autorizacao.h"
#include "mesa_telas/principal_rest_v2.h"
#include "mesa_telas/toque_campo.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/aplicacao.h"
#include "shell/leitor_segundo_plano.h"
#include "shell/log.h"
#include "shell/config_ini.h"
#include "shell/programa.h"
#include "shell/som.h"

#include <algorithm>
#include <array>
#include <QResizeEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

using namespace mesalto::entrega;
using controles::TColor;

namespace {

// The width the card templates below are drawn for: the design card, and
// the narrow one a column takes when it is narrower than that (its least width).
constexpr int LarguraDesenhoCard = 150;
constexpr int LarguraCardEstreito = 112;
// What a column leaves on each side between its frame and its list.
constexpr int RecuoDaLista = 1;

// These five arrays run in parallel and are indexed by TColunaQuadroV2, so index 2 is the ready
// column in all of them. A change of order must be made in the enum and in every array together.
const char* const TitulosColunas[] = {"Novos", "Em preparo", "Prontos", "Em rota", "Finalizados"};
const char* const CoresColunas[] = {"#007AFF", "#FF9500", "#009688", "#5856D6", "#636E78"};
// The stage a column stands for. carregarColunas and lerQuadroEmSegundoPlano compare against the
// literals NOVO and FINALIZADO, so a change of spelling here has to reach them too.
const char* const EtapasColunas[] = {"NOVO", "EM_PREPARO", "PRONTO", "DESPACHADO", "FINALIZADO"};
const char* const VaziosColunas[] = {"Nenhum pedido novo", "Nada em preparo", "Nada pronto", "Nada em rota",
                                     "Nada finalizado hoje"};
// Part of the object names of lists and card children: index 0 gives "colNov", "lstNov" and
// "bdgNovTipo". disporCard and prepararCard find the children again by these names, and a child
// not found is passed over without an error.
const char* const Prefixos[] = {"Nov", "Pre", "Pro", "Rot", "Fin"};

// What a card list's vertical bar takes at its right edge when it shows.
int LarguraDaBarraDaLista() {
    // The 200 by 200 rectangle is just a sample to ask the bar's geometry with. As it starts at x
    // = 0, its width less the bar's left edge is the room taken from that edge to the right
    // border.
    const QRect r(0, 0, 200, 200);
    return r.width() - controles::RetanguloBarraVertical(r, -1, -1).left();
}

// A TColor holds blue in the high byte and red in the low one, the reverse of the web notation:
// #2C5DA8 is 168 * 65536 + 93 * 256 + 44 = 11033900.
constexpr TColor CorEntrega = 11033900; // #2C5DA8
constexpr TColor CorBalcao = 5209390;   // #2E7D4F

// The default platform colour counts as "no colour of its own" and gives way to the muted text
// colour; other colours pass unchanged.
TColor CorOuNeutra(TColor c) { return c == CorPlataformaPadrao ? controles::Paleta.TextoMuted : c; }

// Text made only of spaces counts as blank and gives the dash; other text comes back trimmed.
QString TextoOuTraco(const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("-") : s.trimmed(); }

// The type badge: "ALERTA" for a row in trouble (when asked), else the order's kind.
void PrepararBadgeTipo(controles::TBadgeC* b, const QString& AOrigem, const QString& AErro, const QString& AStatus,
                       bool AAlertas) {
    // Trimmed and in capitals, so that " erro" in the row still matches ERRO below.
    const QString st = AStatus.trimmed().toUpper();
    // Trouble wins over the kind of order: an error text is enough by itself, whatever the status
    // says. The cards ask for this; the order panel passes false, because it shows the error text
    // in a line of its own.
    if (AAlertas && (!AErro.trimmed().isEmpty() || st == QLatin1String("COM_ALERTA") || st == QLatin1String("ERRO"))) {
        b->setTexto(QStringLiteral("ALERTA"));
        b->setCor(controles::Paleta.Erro);
        return;
    }
    // The label is compared in the case TipoPedidoLabel returns; only the text on the badge is put
    // in capitals.
    const QString rotulo = TipoPedidoLabel(AOrigem);
    b->setTexto(rotulo.toUpper());
    b->setCor(rotulo == QLatin1String("Entrega")  ? CorEntrega
              : rotulo == QLatin1String("Balcão") ? CorBalcao
                                                   : controles::Paleta.TextoMuted);
}

// The object name is more than a tag: preencherDetalhe reaches the panel's labels through
// Rotulo(name), so a name given here must match the one used there.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, int px, bool negrito, const char* cor) {
    auto* l = entrega_telas::Rotulo(texto, px, negrito, QString::fromLatin1(cor), pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// Common shape of the page's buttons. The object name is what Botao() and ajustarLarguras search
// for, and the height set here is a default that montarAcoes raises to 54 for its bar.
controles::TBotaoC* botao(QWidget* pai, const char* nome, const QString& texto, controles::TIconeC icone,
                          controles::TEstiloBotaoC estilo = controles::ebSecundario) {
    auto* b = new controles::TBotaoC(pai);
    b->setObjectName(QLatin1String(nome));
    b->setTexto(texto);
    b->setEstilo(estilo);
    if (icone != controles::icNenhum)
        b->Glifo()->setIcone(icone);
    b->setFixedHeight(38);
    return b;
}

} // namespace

// Gives the till code of this station, or 0 when there is none to use. A negative ACodCaixa means
// "read it from the ini": with -1 and codcaixa=3 the result is 3 if the caixa table has that code,
// else 0. Passing 0 does not fall back to the ini; it returns 0 at once. An ini value that is not
// a number also becomes 0.
int CaixaDaEstacao(bd::Conexao& c, int ACodCaixa) {
    const int cod = ACodCaixa >= 0 ? ACodCaixa
                                   : shell::lerChaveIni(QStringLiteral("RESTAURANTE"), QStringLiteral("codcaixa")).trimmed().toInt();
    // Codes of zero or less never reach the database.
    if (cod <= 0)
        return 0;
    return c.executar(QStringLiteral("select count(*) from caixa where codcaixa = :c"), {{QStringLiteral("c"), cod}})
                       .unicoValor()
                       .toInt() > 0
               ? cod
               : 0;
}

// Looks for the sound under Sons, then beside the program, and falls back to the notice tone when
// neither file is there, so the bell is heard on a station with no wav installed.
void TocarCampainha() {
    const QDir pasta(shell::pastaPrograma());
    if (QFileInfo(pasta.absoluteFilePath(QStringLiteral("Sons/campainha.wav"))).isFile())
        shell::TocarSom(QStringLiteral("campainha.wav"), true);
    else if (QFileInfo(pasta.absoluteFilePath(QStringLiteral("campainha.wav"))).isFile())
        shell::TocarSom(QString(), true);
    else
        controles::TocarTomDoAviso(quint8(controles::TTomAvisoC::taSucesso));
}

// Hooks are set first and widgets built after. montarTopo, montarQuadro and montarPainel must run
// in this order: the panel takes item 1 of the root layout and casts it to the board's row, so
// another row added before it would make that cast wrong.
TFQuadroDeliveryRestV2::TFQuadroDeliveryRestV2(TDMDeliveryRestV2& ADM, QWidget* APai) : QWidget(APai), FDM(ADM) {
    setObjectName(QStringLiteral("pnAbaDelivery"));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#pnAbaDelivery { background: #EEF3F9; }"));
    FServico = std::make_unique<TcDeliveryRestV2>(
        ADM.Conexao(), TAguardeV2{[](const QString& t) { mesa::MostrarAguarde(t, QString()); },
                                  [] { mesa::EsconderAguarde(); }});
    FAviso = new controles::TAvisoC(this);
    FAviso->setHospedeiro(this);
    // At the top the notice would hide the search and the type filter.
    FAviso->setPosicao(controles::TPosicaoAvisoC::apRodapeDireita);
    // TocarSom, PararSom and Contador are replaceable. The lambdas given to FCampainha below read
    // them at the moment of the call, so one assigned later takes effect and an empty one is
    // skipped.
    TocarSom = [] { TocarCampainha(); };
    PararSom = [] { shell::PararSom(); };
    // The tab button belongs to the window, not to this page, so it is searched for by name at
    // each call; a page shown without that window simply has no counter. A count of zero clears
    // the badge text instead of showing 0.
    Contador = [this](int n) {
        auto* b = window() ? window()->findChild<controles::TBotaoC*>(QStringLiteral("btAbaDelivery")) : nullptr;
        if (!b)
            return;
        b->setContador(n > 0 ? QString::number(n) : QString());
        b->setCorContador(controles::Paleta.Erro);
    };
    Agora = [] { return Relogio::agora(); };

    FCampainha.Tocar = [this] {
        if (TocarSom)
            TocarSom();
    };
    FCampainha.Parar = [this] {
        if (PararSom)
            PararSom();
    };
    FCampainha.Contador = [this](int n) {
        if (Contador)
            Contador(n);
    };
    FCampainha.AvisoNovo = [this](const QString& t) { avisar(t, int(controles::TTomAvisoC::taAlerta)); };
    // The duration is set to 0 for this one notice and put back right after, so the notices that
    // follow close after their usual time.
    FCampainha.AvisoCancelado = [this](const QString& t) {
        // Stays until dismissed.
        const int antes = FAviso->Duracao();
        FAviso->setDuracao(0);
        avisar(t, int(controles::TTomAvisoC::taErro));
        FAviso->setDuracao(antes);
    };

    // Besides the database signature it takes the settings, the chosen platform and today's date,
    // since carregarColunas depends on those as well: the columns are opened from midnight of the
    // current day.
    FAtualizacao.LerAssinatura = [this] {
        return AssinaturaDoQuadroAtual(FDM.AssinaturaDoQuadro(), FConfig, codPlataformaSelecionada(), Agora().date());
    };
    FAtualizacao.AtualizarResumo = [this] { atualizarResumoDoDia(); };
    // Called without a loader, recarregarQuadro reads the columns on this thread.
    // aplicarQuadroLido swaps this hook, LerAssinatura and AtualizarResumo for a moment to feed in
    // what the worker read.
    FAtualizacao.Recarregar = [this] { return recarregarQuadro(); };
    FAtualizacao.AvisoErro = [this](const QString& t) { avisar(t, int(controles::TTomAvisoC::taErro)); };
    FAtualizacao.MostrarAguarde = [](const QString& t, const QString& a) { mesa::MostrarAguarde(t, a); };
    FAtualizacao.EsconderAguarde = [] { mesa::EsconderAguarde(); };
    // repaint draws at once, while update would wait for the event loop, which does not turn while
    // a refresh is still running on this thread. A hidden page is left alone.
    FAtualizacao.Pintar = [this] {
        if (isVisible())
            repaint();
    };

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(8, 8, 8, 8);
    raiz->setSpacing(8);
    montarTopo();
    montarQuadro();
    montarPainel();
    montarAcoes();
    // Needs the panel's widgets, so it comes after montarPainel; it leaves the panel in its
    // "choose an order" state.
    LimparPedido();
}

// FCampainha is a member and is destroyed after this body, so its Parar hook is emptied first and
// cannot call back into a page half taken down. The sound is then stopped directly, and only if
// the bell is ringing.
TFQuadroDeliveryRestV2::~TFQuadroDeliveryRestV2() {
    FCampainha.Parar = nullptr;
    if (FCampainha.Tocando() && PararSom)
        PararSom();
}

void TFQuadroDeliveryRestV2::montarTopo() {
    auto* topo = new QHBoxLayout;
    edBuscaPedido = new controles::TEditC(this);
    edBuscaPedido->setObjectName(QStringLiteral("edBuscaPedido"));
    edBuscaPedido->setTextHint(QStringLiteral("Número ou cliente"));
    edBuscaPedido->setFixedSize(300, 38);
    // Typing filters the rows already loaded and asks the database for nothing. It goes through
    // the board's Recarregar because the lists change under it, and a failure becomes a notice
    // instead of leaving the event handler.
    edBuscaPedido->OnChange = [this](controles::TEditC*) {
        try {
            kbPedidos->Recarregar([this] { FDM.AplicarFiltros(edBuscaPedido->Text(), tipoDoFiltro()); });
        } catch (const std::exception& e) {
            avisar(QStringLiteral("O quadro não carregou: ") +
                       erros::RegistrarErroOperador(e, QStringLiteral("TFQuadroDeliveryRestV2.montarTopo")),
                   int(controles::TTomAvisoC::taErro));
        }
    };
    mesa_telas::DigitarAoTocar(edBuscaPedido, {QStringLiteral("Procurar pedido"), QStringLiteral("Número ou cliente"),
                                                mesa_telas::TTipoToqueV2::Texto, 0, {}});
    selTipoPedido = new controles::TSelecaoC(this);
    selTipoPedido->setObjectName(QStringLiteral("selTipoPedido"));
    selTipoPedido->setOpcoes({QStringLiteral("Todos"), QStringLiteral("Entrega"), QStringLiteral("Balcão")});
    selTipoPedido->setIndice(0);
    selTipoPedido->setFixedSize(260, 38);
    // Unlike the search, a change of type forces a full refresh, which applies the search and the
    // type again at its end.
    selTipoPedido->OnMudou = [this](controles::TSelecaoC*) { AtualizarAbaDelivery(true, false); };
    cbPlataformaPedido = new controles::TComboC(this);
    cbPlataformaPedido->setObjectName(QStringLiteral("cbPlataformaPedido"));
    // Only the entry for all platforms exists until the first refresh, when carregarPlataformas
    // builds the complete list. Code 0 means no platform filter.
    cbPlataformaPedido->AcrescentarComCodigo(QStringLiteral("Todas as plataformas"), 0);
    cbPlataformaPedido->setIndice(0);
    cbPlataformaPedido->setFixedSize(240, 38);
    cbPlataformaPedido->OnMudou = [this](controles::TComboC*) { AtualizarAbaDelivery(true, false); };
    topo->addWidget(edBuscaPedido);
    topo->addWidget(selTipoPedido);
    topo->addWidget(cbPlataformaPedido);
    topo->addStretch(1);
    // The constructor gave the page a QVBoxLayout, which is what makes this cast valid here and in
    // the other build methods.
    static_cast<QVBoxLayout*>(layout())->addLayout(topo);
}

void TFQuadroDeliveryRestV2::montarQuadro() {
    auto* meio = new QHBoxLayout;
    meio->setSpacing(6);
    kbPedidos = new controles::TKanbanC(this);
    kbPedidos->setObjectName(QStringLiteral("kbPedidos"));
    kbPedidos->setAviso(FAviso);
    kbPedidos->setEspacoColunas(4);
    // The loop index is the TColunaQuadroV2 value, and it also picks the data set in
    // FDM.Colunas().
    for (int c = 0; c < 5; ++c) {
        auto* col = new controles::TColunaKanbanC(kbPedidos);
        col->setObjectName(QStringLiteral("col%1").arg(QString::fromLatin1(Prefixos[c])));
        col->setTitulo(QString::fromUtf8(TitulosColunas[c]));
        col->FonteTitulo().setNegrito(true);
        col->FonteTitulo().setCor(Cor(CoresColunas[c]));
        col->FontesMudaram();
        col->Valor = QString::fromLatin1(EtapasColunas[c]);
        col->setMostrarContagem(true);
        col->move(c, 0);
        auto* l = new controles::TListaCardsC(col);
        l->setObjectName(QStringLiteral("lst%1").arg(QString::fromLatin1(Prefixos[c])));
        l->setLayout(controles::lcLista);
        // Room for a customer's name, or the courier line, on two lines.
        l->setAlturaCard(c == 0 || c == 1 || c == 2 ? 132 : 112);
        l->CampoChave = QStringLiteral("chave");
        l->setMargem(5);
        l->setSelecao(controles::msNenhuma);
        l->setMostrarMarcador(false);
        l->setTextoVazio(QString::fromUtf8(VaziosColunas[c]));
        // Only the side margins shrink, to 1 px; top and bottom keep the room the column reserved.
        // larguraMinimaColuna reads these margins back, so they must be set before it is called.
        const QMargins mc = col->layout()->contentsMargins();
        col->layout()->setContentsMargins(RecuoDaLista, mc.top(), RecuoDaLista, mc.bottom());
        col->layout()->addWidget(l);
        // Stored before montarCard, which finds its list through FListas[c].
        FColunas[c] = col;
        FListas[c] = l;
        montarCard(TColunaQuadroV2(c));
        l->setDataSource(FDM.Colunas()[c]);
        // Fields bound to the data set fill themselves; prepararCard supplies what has to be
        // computed or joined for a row.
        l->OnPrepararCard = [this](controles::TListaCardsC* lista, int i, const controles::TDadosCardC&) {
            prepararCard(lista, i);
        };
    }
    // Five columns fit beside the order panel on a 1024 px terminal: a column
    // narrower than the design card lays its cards out narrow, and holds one
    // of those beside its list's bar.
    kbPedidos->setLarguraMinimaColuna(larguraMinimaColuna());
    // Touching a card counts as having seen the orders, so the bell stops before the detail, which
    // may take a while to read, is loaded.
    kbPedidos->OnCardClick = [this](controles::TKanbanC*, controles::TColunaKanbanC* c, int) {
        PararCampainha();
        MostrarPedido(c);
    };
    // Opens the order held in FPedido, not the card passed in; the click handler above is what
    // puts the card's order there.
    kbPedidos->OnCardDuploClique = [this](controles::TKanbanC*, controles::TColunaKanbanC*, int) { AbrirPedidoCompleto(); };
    // With no column selected there is no order to act on, so the panel is emptied and the actions
    // lose their target.
    kbPedidos->OnSelecaoMudou = [this](controles::TKanbanC* k) {
        if (!k->ColunaSelecionada())
            LimparPedido();
    };
    // Takes a picture of the order as the card is lifted. OnPodeMover then judges the target
    // columns from it, and the missing links are looked up once per drag instead of at each column
    // the card passes over.
    kbPedidos->OnLevantarCard = [this](controles::TKanbanC*, controles::TColunaKanbanC* c, bool& pode) {
        FPedidoArraste = PedidoDaColuna(c);
        FMotivoBloqueioNovo.clear();
        const TColunaQuadroV2 i = indiceDe(c);
        // Finished orders stay where they are, and a column without a current order has nothing to
        // lift.
        if (i == cqFinalizados || FPedidoArraste.Vazio()) {
            pode = false;
            return;
        }
        // Missing links matter only to a new order with a platform record (Cod above 0). If the
        // lookup fails the reason stays empty, so a failed read does not by itself block the drag.
        if (i == cqNovos && FPedidoArraste.Cod > 0) {
            try {
                FMotivoBloqueioNovo = FServico->PendenciasDeVinculo(FPedidoArraste.Cod);
            } catch (const std::exception&) {
                FMotivoBloqueioNovo.clear();
            }
        }
    };
    kbPedidos->OnPodeMover = [this](controles::TKanbanC*, controles::TColunaKanbanC* de, controles::TColunaKanbanC* para,
                                    bool& aceita, QString& motivo) {
        const TMovimentoQuadroV2 m = PodeMover(de, para);
        aceita = m.Permitido;
        motivo = m.Motivo;
    };
    // The order is read again from the source column and copied to FPedido, because
    // ExecutarAcaoPedido works on FPedido. The move is judged once more before acting; the reason
    // for missing links is still the one read at the lift.
    kbPedidos->OnMover = [this](controles::TKanbanC*, controles::TColunaKanbanC* de, controles::TColunaKanbanC* para, int) {
        FPedidoArraste = PedidoDaColuna(de);
        FPedido = FPedidoArraste;
        const TMovimentoQuadroV2 m = PodeMover(de, para);
        if (m.Permitido)
            ExecutarAcaoPedido(m.Acao);
        else if (!m.Motivo.isEmpty())
            avisar(m.Motivo, int(controles::TTomAvisoC::taAlerta));
    };
    // The stretch gives the board whatever width the fixed panel leaves.
    meio->addWidget(kbPedidos, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(meio, 1);
}

// Builds the one template all cards of a column are drawn from. Texts bound to a field (number,
// customer, neighbourhood, payment) follow the data set; the badges, time, value, platform code
// and courier line are left without a field for prepararCard to fill.
void TFQuadroDeliveryRestV2::montarCard(TColunaQuadroV2 c) {
    auto* m = FListas[c]->Modelo();
    const QString p = QString::fromLatin1(Prefixos[c]);
    dados::ConjuntoDados* ds = FDM.Colunas()[c];
    // Where each child sits is disporCard's: a wide card and a narrow one
    // place them differently.
    auto* plat = new controles::TBadgeC(m);
    plat->setObjectName(QStringLiteral("bdg%1Plataforma").arg(p));
    plat->setAjustarLargura(true);
    auto* hora = RotuloDeCard(m, QStringLiteral("txt%1Hora").arg(p), {}, controles::trAjuda);
    hora->SetElidir(false);
    hora->setApos(plat);
    hora->setVaoApos(4);
    auto* tipo = new controles::TBadgeC(m);
    tipo->setObjectName(QStringLiteral("bdg%1Tipo").arg(p));
    tipo->setAjustarLargura(true);
    tipo->setEstilo(controles::beSuave);
    // The neighbourhood breaks onto a second line rather than elide.
    auto* bairro = RotuloDeCard(m, QStringLiteral("txt%1Bairro").arg(p), {}, controles::trAjuda, ds, "bairro");
    bairro->SetElidir(false);
    bairro->SetQuebrarLinha(true);
    bairro->SetMaximoLinhas(2);
    bairro->SetAlinhamentoVertical(Qt::AlignTop);
    // The number and the platform code keep fixed boxes: a label that fits its
    // width to each card's text moves on the shared template, and the card
    // then takes that move, made at whatever size it had, for its design.
    // The code follows the number's text, not its box.
    auto* numero = RotuloDeCard(m, QStringLiteral("txt%1Numero").arg(p), {}, controles::trTitulo, ds, "numero");
    numero->SetElidir(false);
    auto* codPlat = RotuloDeCard(m, QStringLiteral("txt%1CodPlat").arg(p), {}, controles::trAjuda);
    codPlat->SetElidir(false);
    codPlat->setApos(numero);
    codPlat->setVaoApos(4);
    auto* valor = RotuloDeCard(m, QStringLiteral("txt%1Valor").arg(p), {}, controles::trCampo);
    valor->SetAlinhamento(Qt::AlignRight);
    valor->SetElidir(false);
    // A long name ("Maria da Silva Santos") breaks onto more lines rather than elide.
    auto* cliente = RotuloDeCard(m, QStringLiteral("txt%1Cliente").arg(p), {}, controles::trCampo, ds, "cliente");
    cliente->SetQuebrarLinha(true);
    cliente->SetAlinhamentoVertical(Qt::AlignTop);
    // A finished order no longer ages, so its card has no elapsed time; disporCard skips the
    // missing child.
    if (c != cqFinalizados) {
        auto* tempo = new controles::TTempoDecorridoC(m);
        tempo->setObjectName(QStringLiteral("tmp%1").arg(p));
        tempo->setAlinhamento(Qt::AlignRight);
        tempo->setDataSource(ds);
        tempo->setCampoDataHora(QStringLiteral("recebido_em"));
        // The same limits, 30 and 45, are set on tmpPedido in montarPainel. Change both, or the
        // card and the panel will colour the same order differently.
        tempo->setLimiteAlerta(30);
        tempo->setLimiteErro(45);
        tempo->setChapadoNoLimite(true);
    }
    // The first three columns show customer and payment. In the other two the courier's avatar and
    // a footer take that space, and prepararCard joins courier and payment in the footer.
    if (c == cqNovos || c == cqPreparo || c == cqProntos) {
        auto* pag = new controles::TRotuloC(m);
        pag->setObjectName(QStringLiteral("txt%1Pagamento").arg(p));
        pag->SetVariante(controles::trAjuda);
        pag->SetElidir(true);
        pag->setDataSource(ds);
        pag->setCampoTexto(QStringLiteral("pagamento"));
    } else {
        auto* av = new controles::TAvatarC(m);
        av->setObjectName(QStringLiteral("av%1Entregador").arg(p));
        av->setLado(20);
        av->setDataSource(ds);
        av->setCampoNome(QStringLiteral("entregador"));
        cliente->hide(); // the courier line takes its place
        auto* rodape = new controles::TRotuloC(m);
        rodape->setObjectName(QStringLiteral("txt%1Rodape").arg(p));
        rodape->SetVariante(controles::trAjuda);
        rodape->SetElidir(true);
        rodape->SetQuebrarLinha(true);
        rodape->SetMaximoLinhas(2);
    }
    // Starts with the wide layout, as the list has no real width yet. The filter installed next
    // switches to the narrow one when the list is resized and its cards turn out narrower than 150
    // px.
    disporCard(c, false);
    FListas[c]->installEventFilter(this);
}

// Places the children of a column's template for one of two designs and then fixes that as the
// design the list stretches from. Called when the card is built and again when eventFilter finds
// that the list crossed the width limit.
void TFQuadroDeliveryRestV2::disporCard(TColunaQuadroV2 c, bool AEstreito) {
    auto* l = FListas[c];
    auto* m = l->Modelo();
    // eventFilter compares against this flag. The resizes made below queue another check, which
    // finds flag and width in agreement and does nothing, so there is no loop.
    FCardEstreito[c] = AEstreito;
    // The children are laid out on a card of the design width: that is the
    // template's design, whatever size the list has when its first card is
    // painted (a page not yet shown is not laid out).
    struct Desenho {
        controles::TListaCardsC* l;
        int largura;
        // Runs on both ways out, after the children and the card height are set. It resizes the
        // list until its first card has the design width, fixes the design, and gives the list its
        // size back. With a list of 170 whose card is 158 and a design of 150, the temporary list
        // width is 150 + 170 - 158 = 162.
        ~Desenho() {
            const QSize antes = l->size();
            l->resize(largura + l->width() - l->RetanguloDe(0).width(), l->height());
            l->Modelo()->FixarDesenho();
            l->resize(antes);
        }
    } desenho{l, AEstreito ? LarguraCardEstreito : LarguraDesenhoCard};
    const QString p = QString::fromLatin1(Prefixos[c]);
    // Must agree with the columns for which montarCard creates the payment label.
    const bool comCliente = c == cqNovos || c == cqPreparo || c == cqProntos;
    // What sits on the right follows the card's right edge; what stretches
    // follows both edges.
    enum { Esquerda = 0, Direita = 1, Esticar = 2 };
    // Places a child by its name pattern. A name the column does not have is skipped, which lets
    // one set of calls serve the five columns although the elapsed time, payment, avatar and
    // footer exist only in some.
    const auto por = [&](const char* nome, const QRect& r, int ancora) {
        auto* w = m->findChild<QWidget*>(QString::fromLatin1(nome).arg(p));
        if (!w)
            return;
        w->setGeometry(r);
        controles::DefinirAncoras(w, ancora == Esquerda ? controles::akTop | controles::akLeft
                                     : ancora == Direita ? controles::akTop | controles::akRight
                                                         : controles::akTop | controles::akLeft | controles::akRight);
    };
    auto* cliente = m->findChild<controles::TRotuloC*>(QStringLiteral("txt%1Cliente").arg(p));
    // The time follows the platform badge on the design card; a narrow card
    // puts it under the type.
    if (auto* hora = m->findChild<controles::TRotuloC*>(QStringLiteral("txt%1Hora").arg(p)))
        hora->setApos(AEstreito ? nullptr : m->findChild<controles::TBadgeC*>(QStringLiteral("bdg%1Plataforma").arg(p)));
    if (!AEstreito) {
        // The design card (150 px): platform, time and elapsed pill on a row;
        // type and neighbourhood; number, code and value; then the customer.
        por("bdg%1Plataforma", {8, 8, 62, 20}, Esquerda);
        por("txt%1Hora", {72, 9, 34, 18}, Esquerda);
        // On this design the right-hand boxes end at 142, that is 8 px inside the 150: 100 + 42
        // here, 78 + 64 for neighbourhood and value, 8 + 134 for the customer.
        por("tmp%1", {100, 8, 42, 20}, Direita);
        por("bdg%1Tipo", {8, 32, 66, 18}, Esquerda);
        por("txt%1Bairro", {78, 30, 64, 28}, Esticar);
        por("txt%1Numero", {8, 56, 60, 20}, Esquerda);
        por("txt%1CodPlat", {52, 58, 40, 18}, Esquerda);
        // The value takes the width "R$ 000,00" needs in bold.
        por("txt%1Valor", {78, 56, 64, 20}, Direita);
        // The last two columns hide the customer, so its box gets no height and the courier line
        // uses the space.
        por("txt%1Cliente", {8, 76, 134, comCliente ? 34 : 0}, Esticar);
        por("txt%1Pagamento", {8, 112, 134, 16}, Esticar);
        por("av%1Entregador", {8, 82, 20, 20}, Esquerda);
        por("txt%1Rodape", {32, 78, 110, 28}, Esticar);
        if (cliente)
            cliente->SetMaximoLinhas(2);
        // The height has to hold the lowest row: the payment ends at 112 + 16 = 128 of 132, the
        // courier footer at 78 + 28 = 106 of 112.
        l->setAlturaCard(comCliente ? 132 : 112);
        return;
    }
    // A narrow card (five columns beside the order panel on a 1024 px
    // terminal) stacks what the design card sets side by side: no row holds
    // more than fits its least width.
    // The type badge has its row to itself: the elapsed time beside it would
    // cover its end once a scroll bar narrows the card. Time and age share
    // the next row.
    constexpr int W = LarguraCardEstreito;
    por("bdg%1Plataforma", {6, 8, 62, 20}, Esquerda);
    por("bdg%1Tipo", {6, 32, 66, 18}, Esquerda);
    por("txt%1Hora", {6, 55, 44, 18}, Esquerda);
    // Written from W so that it ends 6 px inside the edge: 112 - 48 + 42 = 106.
    por("tmp%1", {W - 48, 54, 42, 20}, Direita);
    por("txt%1Bairro", {6, 76, W - 12, 28}, Esticar);
    por("txt%1Numero", {6, 104, 60, 20}, Esquerda);
    por("txt%1CodPlat", {52, 106, 40, 18}, Esquerda);
    por("txt%1Valor", {6, 124, W - 12, 20}, Esticar);
    // The rows are tight: the neighbourhood ends at 104, where the number starts, and the customer
    // at 194, just above the payment at 196. A taller row means moving the ones below it and the
    // card height.
    por("txt%1Cliente", {6, 144, W - 12, comCliente ? 50 : 0}, Esticar);
    por("txt%1Pagamento", {6, 196, W - 12, 16}, Esticar);
    por("av%1Entregador", {6, 150, 20, 20}, Esquerda);
    por("txt%1Rodape", {30, 146, W - 36, 28}, Esticar);
    if (cliente)
        cliente->SetMaximoLinhas(3);
    // Payment ends at 196 + 16 = 212 of 216, and the courier footer at 146 + 28 = 174 of 178.
    l->setAlturaCard(comCliente ? 216 : 178);
}

// Fills the shared template for row i just before that card is drawn. Whatever is set here must be
// set for all rows, visibility included, or a card would show what the one before it left. Values
// are read by row number and the data set's cursor stays put, because PedidoDaColuna takes the
// cursor's row as the chosen order.
void TFQuadroDeliveryRestV2::prepararCard(controles::TListaCardsC* l, int i) {
    const auto* ds = l->DataSet();
    // A list may ask for a card while its data set is closed or has just lost rows.
    if (!ds || !ds->Active() || i < 0 || i >= ds->RecordCount())
        return;
    auto* m = l->Modelo();
    // The list leads to its column, the column to its index, and the index to the prefix of the
    // children's names.
    const TColunaQuadroV2 c = indiceDe(kbPedidos->ColunaDaLista(l));
    const QString p = QString::fromLatin1(Prefixos[c]);
    if (auto* b = m->findChild<controles::TBadgeC*>(QStringLiteral("bdg%1Plataforma").arg(p))) {
        b->setTexto(TextoNaLinha(*ds, i, "plataforma_label"));
        b->setCor(CorOuNeutra(CorPlataformaOuOrigem(TextoNaLinha(*ds, i, "canal"), TextoNaLinha(*ds, i, "plataforma"))));
    }
    if (auto* b = m->findChild<controles::TBadgeC*>(QStringLiteral("bdg%1Tipo").arg(p)))
        PrepararBadgeTipo(b, TextoNaLinha(*ds, i, "origem"), TextoNaLinha(*ds, i, "erro"), TextoNaLinha(*ds, i, "status_v2"), true);
    if (auto* h = m->findChild<controles::TRotuloC*>(QStringLiteral("txt%1Hora").arg(p))) {
        const QVariant v = ds->ValorNaLinha(i, ds->FieldByName(QStringLiteral("recebido_em")).Index());
        // A row without a receipt time gets an empty label, not a zero hour.
        h->SetTexto(v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("hh:mm")));
    }
    if (auto* v = m->findChild<controles::TRotuloC*>(QStringLiteral("txt%1Valor").arg(p))) {
        const QVariant x = ds->ValorNaLinha(i, ds->FieldByName(QStringLiteral("valor_total")).Index());
        // A null total converts to 0 and is shown as zero reais.
        v->SetTexto(FormatarReais(x.toDouble()));
    }
    if (auto* t = m->findChild<controles::TRotuloC*>(QStringLiteral("txt%1CodPlat").arg(p))) {
        const QString cod = TextoNaLinha(*ds, i, "cod_plataforma").trimmed();
        const QString num = TextoNaLinha(*ds, i, "numero").trimmed();
        t->SetTexto(cod);
        // The platform code is hidden when it is blank or only repeats the number, whatever the
        // case of its letters: with number "A12", a code "a12" is hidden and "9F3" is shown.
        // setVisible runs for both outcomes because the label is shared.
        t->setVisible(!cod.isEmpty() && cod.compare(num, Qt::CaseInsensitive) != 0);
    }
    if (auto* r = m->findChild<controles::TRotuloC*>(QStringLiteral("txt%1Rodape").arg(p))) {
        QString entregador = TextoNaLinha(*ds, i, "entregador").trimmed();
        // Only on the road is a missing courier worth a text; a finished order without one shows
        // its payment alone.
        if (c == cqEmRota && entregador.isEmpty())
            entregador = QStringLiteral("sem entregador");
        const QString pagamento = TextoNaLinha(*ds, i, "pagamento").trimmed();
        // The dot is used only between two texts, as in "sem entregador · Pix". If one is empty,
        // the plain sum is just the other.
        r->SetTexto(!entregador.isEmpty() && !pagamento.isEmpty() ? entregador + QStringLiteral(" · ") + pagamento
                                                                  : entregador + pagamento);
    }
}

// Watches two kinds of object: the parent, whose width picks the page's narrow or wide measures at
// 1300 px, and the five lists, whose width picks the card design. The list check is queued, so it
// runs after the list's own handling of the resize. Events are observed and passed on, not
// consumed.
bool TFQuadroDeliveryRestV2::eventFilter(QObject* o, QEvent* e) {
    // The pages' holder follows the window also while the table page is on:
    // a hidden page is not resized, yet its minimum is the window's.
    if (o == parentWidget() && e->type() == QEvent::Resize)
        ajustarLarguras(parentWidget()->width() < 1300);
    // A list's cards follow the width it has, once its own layout took the new size.
    if (e->type() == QEvent::Resize)
        for (int c = 0; c < 5; ++c)
            if (o == FListas[c])
                QMetaObject::invokeMethod(
                    this,
                    [this, c] {
                        const TColunaQuadroV2 col = TColunaQuadroV2(c);
                        // Several resizes in a row queue several checks; after the first one that
                        // changes the design the others find nothing to do.
                        if (cardEstreito(col) != FCardEstreito[c]) {
                            disporCard(col, cardEstreito(col));
                            FListas[c]->update();
                        }
                    },
                    Qt::QueuedConnection);
    return QWidget::eventFilter(o, e);
}

// With the margin of 5 set in montarQuadro, the list needs 160 px of usable width for the wide
// design: 160 - 10 = 150 stays wide, 158 - 10 = 148 goes narrow.
bool TFQuadroDeliveryRestV2::cardEstreito(TColunaQuadroV2 c) const {
    auto* l = FListas[c];
    return l->LarguraUtil() - 2 * l->Margem() < LarguraDesenhoCard;
}

// Adds up what stands between a column's outer edge and its card: the column's margins, its
// layout's 1 px per side, the list's margin twice, the 112 px card and the scroll bar. Without the
// bar's share, a column at its least width would cut its cards as soon as the list scrolled.
// Column 0 speaks for the five, which are built alike.
int TFQuadroDeliveryRestV2::larguraMinimaColuna() const {
    auto* col = FColunas[0];
    auto* l = FListas[0];
    const QMargins mc = col->contentsMargins(), ml = col->layout()->contentsMargins();
    return mc.left() + mc.right() + ml.left() + ml.right() + 2 * l->Margem() + LarguraCardEstreito + LarguraDaBarraDaLista();
}

void TFQuadroDeliveryRestV2::montarPainel() {
    // Item 0 of the root layout is the filter row and item 1 the board's row, where the panel goes
    // to the right of the columns.
    auto* meio = static_cast<QHBoxLayout*>(static_cast<QVBoxLayout*>(layout())->itemAt(1)->layout());
    ptPedido = new controles::TPanelTituloC(this);
    ptPedido->setObjectName(QStringLiteral("ptPedido"));
    ptPedido->setFixedWidth(320);
    ptPedido->setInfoValorDepois(true);
    auto* lp = new QVBoxLayout;
    // The panel's own margins already leave its title row free.
    lp->setContentsMargins(12, 8, 12, 10);
    ptPedido->setLayout(lp);

    // The panel holds two pages, this hint and the detail; LimparPedido and MostrarPedido show one
    // and hide the other.
    pnPedidoVazio = new QWidget(ptPedido);
    pnPedidoVazio->setObjectName(QStringLiteral("pnPedidoVazio"));
    auto* lv = new QVBoxLayout(pnPedidoVazio);
    // One part of the free height above and two below put the hint a third of the way down.
    lv->addStretch(1);
    auto* v1 = rotulo(pnPedidoVazio, "lblVazio", QStringLiteral("Escolha um pedido no quadro"), 15, true, "#1B1F24");
    auto* v2 = rotulo(pnPedidoVazio, "lblVazioAjuda", QStringLiteral("o detalhe e as ações do pedido aparecem aqui"), 12,
                      false, "#70645C");
    v1->setAlignment(Qt::AlignCenter);
    v2->setAlignment(Qt::AlignCenter);
    v1->setWordWrap(true);
    v2->setWordWrap(true);
    lv->addWidget(v1);
    lv->addWidget(v2);
    lv->addStretch(2);
    lp->addWidget(pnPedidoVazio, 1);

    pnPedidoDetalhe = new QWidget(ptPedido);
    pnPedidoDetalhe->setObjectName(QStringLiteral("pnPedidoDetalhe"));
    auto* ld = new QVBoxLayout(pnPedidoDetalhe);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(4);
    auto* badges = new QHBoxLayout;
    bdgPedPlataforma = new controles::TBadgeC(pnPedidoDetalhe);
    bdgPedPlataforma->setObjectName(QStringLiteral("bdgPedPlataforma"));
    bdgPedPlataforma->setFixedSize(96, 22);
    bdgPedPlataforma->setAjustarLargura(true);
    bdgPedTipo = new controles::TBadgeC(pnPedidoDetalhe);
    bdgPedTipo->setObjectName(QStringLiteral("bdgPedTipo"));
    bdgPedTipo->setFixedSize(80, 22);
    bdgPedTipo->setAjustarLargura(true);
    bdgPedTipo->setEstilo(controles::beSuave);
    tmpPedido = new controles::TTempoDecorridoC(pnPedidoDetalhe);
    tmpPedido->setObjectName(QStringLiteral("tmpPedido"));
    tmpPedido->setFixedSize(64, 22);
    tmpPedido->setLimiteAlerta(30);
    tmpPedido->setLimiteErro(45);
    tmpPedido->setChapadoNoLimite(true);
    badges->addWidget(bdgPedPlataforma);
    badges->addWidget(bdgPedTipo);
    badges->addStretch(1);
    badges->addWidget(tmpPedido);
    ld->addLayout(badges);
    auto* cod = rotulo(pnPedidoDetalhe, "lblPedCodPlat", {}, 12, false, "#70645C");
    cod->setWordWrap(true);
    ld->addWidget(cod);
    ltPedEtapas = new controles::TLinhaDoTempoC(pnPedidoDetalhe);
    ltPedEtapas->setObjectName(QStringLiteral("ltPedEtapas"));
    ltPedEtapas->setMostrarRotulos(true);
    ltPedEtapas->setFixedHeight(58); // room for a step's name on two lines
    ld->addWidget(ltPedEtapas);
    // The order's texts scroll inside the panel when a long address or name
    // takes more lines than the window has room for; the actions stay below.
    rlPedCorpo = new QScrollArea(pnPedidoDetalhe);
    rlPedCorpo->setObjectName(QStringLiteral("rlPedCorpo"));
    rlPedCorpo->setFrameShape(QFrame::NoFrame);
    // With a resizable body and no horizontal bar, the texts wrap to the panel's width and the
    // body grows only in height.
    rlPedCorpo->setWidgetResizable(true);
    rlPedCorpo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* corpo = new QWidget;
    corpo->setObjectName(QStringLiteral("pnPedCorpo"));
    corpo->setAutoFillBackground(false);
    auto* lc = new QVBoxLayout(corpo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(4);
    // Adds a caption and, below it, a wrapping value that starts empty. The caption has its own
    // name so that it can be hidden with the value, as is done for the courier.
    auto campo = [&](const char* nomeRot, const char* textoRot, const char* nome) {
        lc->addWidget(rotulo(corpo, nomeRot, QString::fromUtf8(textoRot), 10, true, "#70645C"));
        auto* l = rotulo(corpo, nome, {}, 13, false, "#1B1F24");
        l->setWordWrap(true);
        lc->addWidget(l);
        return l;
    };
    campo("lblRotCliente", "CLIENTE", "lblPedCliente");
    lc->addWidget(rotulo(corpo, "lblPedTelefone", {}, 12, false, "#70645C"));
    campo("lblRotEndereco", "ENDEREÇO", "lblPedEndereco");
    campo("lblRotOrigem", "ORIGEM", "lblPedOrigem");
    campo("lblRotEntregador", "ENTREGADOR", "lblPedEntregador");
    campo("lblRotPagamento", "PAGAMENTO", "lblPedPagamento");
    // Amount rows: each in its own strip so a hidden one leaves no gap.
    auto linha = [&](const char* nomeRot, const char* textoRot, const char* nome, bool negrito = false) {
        auto* w = new QWidget(corpo);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        // A long caption ("Pix online (pago pelo ...)") breaks onto a second line.
        auto* r = rotulo(w, nomeRot, QString::fromUtf8(textoRot), 13, negrito, "#1B1F24");
        r->setWordWrap(true);
        h->addWidget(r, 1);
        auto* v = rotulo(w, nome, {}, 13, negrito, "#1B1F24");
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(v);
        lc->addWidget(w);
        return w;
    };
    linha("lblRotProdutos", "Produtos", "lblPedProdutos");
    linha("lblRotTaxa", "Taxa de entrega", "lblPedTaxa");
    // Only the rows that can be hidden are kept in fields; the others are reached through their
    // labels' names.
    FLinhaAjuste = linha("lblRotAcrescimo", "Acréscimo", "lblPedAcrescimo");
    linha("lblRotTotal", "Total", "lblPedTotal", true);
    // The caption is empty here because it depends on the order; preencherDetalhe writes it, or
    // hides the row when there is nothing prepaid to show.
    FLinhaPrePago = linha("lblPedExtra", "", "lblPedExtraValor");
    FLinhaReceber = linha("lblRotReceber", "A receber na entrega", "lblPedReceber", true);
    auto* troco = rotulo(corpo, "lblPedTroco", {}, 12, true, "#B85B00");
    troco->setWordWrap(true);
    lc->addWidget(troco);
    lc->addStretch(1);
    rlPedCorpo->setWidget(corpo);
    corpo->setStyleSheet(QStringLiteral("#pnPedCorpo { background: transparent; }"));
    rlPedCorpo->viewport()->setAutoFillBackground(false);
    rlPedCorpo->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    ld->addWidget(rlPedCorpo, 1);
    auto* b1 = new QHBoxLayout;
    b1->addWidget(botao(pnPedidoDetalhe, "btPedAlterar", QStringLiteral("Alterar"), controles::icNenhum));
    b1->addWidget(botao(pnPedidoDetalhe, "btPedImprimir", QStringLiteral("Imprimir"), controles::icNenhum));
    b1->addWidget(botao(pnPedidoDetalhe, "btPedCancelar", QStringLiteral("Cancelar"), controles::icNenhum,
                        controles::ebPerigo));
    b1->addWidget(botao(pnPedidoDetalhe, "btPedRecusar", QStringLiteral("Recusar"), controles::icNenhum,
                        controles::ebPerigo));
    ld->addLayout(b1);
    auto* b2 = new QHBoxLayout;
    b2->addWidget(botao(pnPedidoDetalhe, "btPedAvancar", QStringLiteral("Marcar pronto"), controles::icCheck,
                        controles::ebPrimario), 1);
    b2->addWidget(botao(pnPedidoDetalhe, "btPedDespachar", QStringLiteral("Despachar"), controles::icAvancar,
                        controles::ebPrimario), 1);
    b2->addWidget(botao(pnPedidoDetalhe, "btPedAceitar", QStringLiteral("Aceitar pedido"), controles::icCheck,
                        controles::ebPrimario), 1);
    ld->addLayout(b2);
    lp->addWidget(pnPedidoDetalhe, 1);
    // The five action buttons share one handler that reads the action from the "tag" property at
    // click time, so ajustarBotoes can give a button another action without reconnecting it. A
    // property never set reads as 0, which is within the accepted range, so a button needs its tag
    // before it is shown.
    for (const char* n : {"btPedCancelar", "btPedAvancar", "btPedDespachar", "btPedRecusar", "btPedAceitar"}) {
        auto* b = Botao(QLatin1String(n));
        b->OnClick = [this, b] {
            const int tag = b->property("tag").toInt();
            if (tag >= 0 && tag <= 5)
                ExecutarAcaoPedido(TAcaoPedidoV2(tag));
        };
    }
    // Refusing and cancelling run the same action; BotoesDoPedido decides which of the two buttons
    // an order gets.
    Botao(QStringLiteral("btPedRecusar"))->setProperty("tag", int(apCancelar));
    Botao(QStringLiteral("btPedCancelar"))->setProperty("tag", int(apCancelar));
    Botao(QStringLiteral("btPedAceitar"))->setProperty("tag", int(apAceitar));
    Botao(QStringLiteral("btPedAlterar"))->OnClick = [this] {
        // Changing needs a delivery record, which a platform order has only after import, and a
        // registered opener.
        if (FPedido.CodEntrega <= 0 || !AbridorAlterarPedidoQuadroV2)
            return;
        // While this object lives, the dialogs' notices go to this page's FAviso.
        TAvisoDialogosRegistrado registro(FAviso);
        mesa::InstalarDialogosImpressaoV2();
        bool mudou = false;
        try {
            mudou = AbridorAlterarPedidoQuadroV2(FPedido.CodEntrega);
        } catch (const std::exception& e) {
            avisar(erros::RegistrarErroOperador(e, QStringLiteral("TFQuadroDeliveryRestV2.montarPainel")),
                   int(controles::TTomAvisoC::taErro));
        }
        // Reached after a caught failure as well, so the print dialogs do not stay installed. In
        // that case mudou is still false and the board is not refreshed.
        mesa::RemoverDialogosImpressaoV2();
        if (mudou)
            AposAcaoNoPedido(true);
    };
    Botao(QStringLiteral("btPedImprimir"))->OnClick = [this] {
        if (FPedido.CodEntrega <= 0)
            return;
        mesa::InstalarDialogosImpressaoV2();
        try {
            if (ImprimirGuiaEntregaV2)
                ImprimirGuiaEntregaV2(FPedido.CodEntrega);
        } catch (const std::exception& e) {
            // The failing path leaves early, so it has to remove the dialogs itself before showing
            // its notice.
            mesa::RemoverDialogosImpressaoV2();
            avisar(QStringLiteral("A guia não foi impressa: ") +
                       erros::RegistrarErroOperador(e, QStringLiteral("TFQuadroDeliveryRestV2.montarPainel")),
                   int(controles::TTomAvisoC::taErro));
            return;
        }
        mesa::RemoverDialogosImpressaoV2();
        avisar(QStringLiteral("Guia enviada para a impressora."), int(controles::TTomAvisoC::taSucesso));
    };
    meio->addWidget(ptPedido);
}

void TFQuadroDeliveryRestV2::montarAcoes() {
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("pnAcoesDelivery"));
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    auto* balcao = botao(barra, "btDelBalcao", QStringLiteral("Balcão"), controles::icSacola);
    // The key shown on the button is answered in keyPressEvent with the same NovoPedido call; the
    // F3 of the next button too. Change label and key together.
    balcao->setAtalho(QStringLiteral("F2"));
    balcao->OnClick = [this] { NovoPedido(true); };
    auto* entrega = botao(barra, "btDelEntrega", QStringLiteral("Entrega"), controles::icAvancar);
    entrega->setAtalho(QStringLiteral("F3"));
    entrega->OnClick = [this] { NovoPedido(false); };
    auto* despachar = botao(barra, "btDespacharVarios", QStringLiteral("Despachar vários"), controles::icAvancar);
    despachar->setToolTip(QStringLiteral("Despachar de uma vez as entregas em preparo e as prontas"));
    despachar->OnClick = [this] {
        if (!AbridorDespacharVariosV2)
            return;
        // Stays false if the dialog throws, so the board is refreshed only when the dialog
        // reported a change.
        bool mudou = false;
        try {
            TAvisoDialogosRegistrado registro(FAviso);
            mudou = AbridorDespacharVariosV2();
        } catch (const std::exception& e) {
            avisar(erros::RegistrarErroOperador(e, QStringLiteral("TFQuadroDeliveryRestV2.montarAcoes")),
                   int(controles::TTomAvisoC::taErro));
        }
        if (mudou)
            AposAcaoNoPedido(true);
    };
    auto* dia = botao(barra, "btPedidosDia", QStringLiteral("Pedidos do dia"), controles::icNenhum);
    dia->OnClick = [this] {
        if (AbridorPedidosDoDiaV2)
            AbridorPedidosDoDiaV2();
        // Nothing is asked about what happened in that window, so the board is read again in any
        // case.
        AtualizarAbaDelivery(true, false);
    };
    auto* caixa = botao(barra, "btDelCaixa", QStringLiteral("Caixa"), controles::icDinheiro);
    caixa->OnClick = [] {
        if (AbridorCaixaQuadroV2)
            AbridorCaixaQuadroV2();
    };
    auto* plat = botao(barra, "btPlataformas", QStringLiteral("Plataformas"), controles::icEngrenagem);
    plat->setToolTip(QStringLiteral("Cardápio, aceite automático e configuração do delivery"));
    plat->OnClick = [this, plat] {
        // The bottom left corner of the button in screen coordinates, so the menu opens right
        // under it.
        const QPoint p = plat->mapToGlobal(QPoint(0, plat->height()));
        QString k;
        // When set, this hook chooses the key in place of the menu. It has to return one of the
        // three keys used below; AcaoPlataformas ignores others.
        if (EscolherPlataformas) {
            k = EscolherPlataformas(p);
        } else {
            QMenu menu(this);
            menu.addAction(QStringLiteral("Cardápio nas plataformas"))->setData(QStringLiteral("cardapio"));
            menu.addAction(QStringLiteral("Aceite automático"))->setData(QStringLiteral("aceite"));
            menu.addSeparator();
            menu.addAction(QStringLiteral("Configuração do delivery"))->setData(QStringLiteral("configuracao"));
            if (QAction* a = menu.exec(p))
                k = a->data().toString();
        }
        // An empty key means the menu was closed without a choice.
        if (!k.isEmpty())
            AcaoPlataformas(k);
    };
    // Replaces the 38 px that botao() set. The widths come from ajustarLarguras, which finds these
    // buttons by name.
    for (auto* b : {balcao, entrega, despachar, dia, caixa, plat}) {
        b->setFixedHeight(54);
        h->addWidget(b);
    }
    h->addStretch(1);
    cardHoje = new controles::TCardValorC(barra);
    cardHoje->setObjectName(QStringLiteral("cardHoje"));
    cardHoje->setRotulo(QStringLiteral("Hoje"));
    cardHoje->setValor(QStringLiteral("-"));
    cardHoje->setFixedHeight(64);
    cardAndamento = new controles::TCardValorC(barra);
    cardAndamento->setObjectName(QStringLiteral("cardAndamento"));
    cardAndamento->setRotulo(QStringLiteral("Em andamento"));
    cardAndamento->setValor(QStringLiteral("-"));
    cardAndamento->setFixedHeight(64);
    h->addWidget(cardHoje);
    h->addWidget(cardAndamento);
    static_cast<QVBoxLayout*>(layout())->addWidget(barra);
    // Narrow until the window is known wide: the page's least width fits 1024 px.
    ajustarLarguras(true);
    // The parent is watched because it follows the window even while this page is hidden and gets
    // no resize of its own.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
}

void TFQuadroDeliveryRestV2::ajustarLarguras(bool AEstreito) {
    // Below 1300 px the order panel, the buttons and the day's cards narrow
    // so that the page, and the board's five columns beside the panel, fit a
    // 1024 px terminal; their texts still fit.
    if (ptPedido)
        ptPedido->setFixedWidth(AEstreito ? 260 : 320);
    // The narrow buttons add up to 660 px and the two cards to 280, so 940 before gaps and
    // margins, within 1024. The wide ones need 728 + 380 = 1108, which would not fit.
    const struct {
        const char* nome;
        int largo, estreito;
    } botoes[] = {{"btDelBalcao", 112, 100}, {"btDelEntrega", 112, 100}, {"btDespacharVarios", 150, 140},
                  {"btPedidosDia", 130, 120}, {"btDelCaixa", 112, 100},  {"btPlataformas", 112, 100}};
    for (const auto& b : botoes)
        if (auto* w = findChild<QWidget*>(QLatin1String(b.nome)))
            w->setFixedWidth(AEstreito ? b.estreito : b.largo);
    for (auto* c : {cardHoje, cardAndamento})
        if (c)
            c->setFixedWidth(AEstreito ? 140 : 190);
    // Measured only after the narrow widths are in place; minimumSizeHint uses it as its ceiling.
    // Measuring in the wide state would stop the window from shrinking back below the wide
    // layout's needs.
    if (AEstreito && layout())
        FLarguraMinimaEstreita = layout()->totalMinimumSize().width();
}

void TFQuadroDeliveryRestV2::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A notice on show keeps to the corner of the page as it is now.
    if (FAviso && FAviso->Visivel())
        FAviso->setPosicao(FAviso->Posicao());
}

QSize TFQuadroDeliveryRestV2::minimumSizeHint() const {
    // The wide widths are a large window's choice, not a need: the page
    // asks for no more than its narrow widths, which fit a 1024 px terminal.
    QSize s = QWidget::minimumSizeHint();
    // The smaller of the two is kept, so a page that already asks for less than the narrow measure
    // is not widened.
    if (FLarguraMinimaEstreita > 0)
        s.setWidth(std::min(s.width(), FLarguraMinimaEstreita));
    return s;
}

// Shared by the buttons, the F2 and F3 keys and the page interface. The refresh comes after a
// failure too, as the order may have been recorded before the error.
void TFQuadroDeliveryRestV2::NovoPedido(bool balcao) {
    try {
        if (AbridorNovoPedidoQuadroV2)
            AbridorNovoPedidoQuadroV2(balcao);
    } catch (const std::exception& e) {
        avisar(erros::RegistrarErroOperador(e, QStringLiteral("TFQuadroDeliveryRestV2.NovoPedido")),
               int(controles::TTomAvisoC::taErro));
    }
    AtualizarAbaDelivery(true, false);
}

void TFQuadroDeliveryRestV2::keyPressEvent(QKeyEvent* e) {
    // Only the bare key counts; with Ctrl, Shift or Alt held it goes on to the base class like the
    // rest of the keys.
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        NovoPedido(true);
        return;
    }
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        NovoPedido(false);
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFQuadroDeliveryRestV2::AcaoPlataformas(const QString& AChave) {
    // Asked once for the three choices, before the key is looked at; a refusal ends here without
    // changing anything.
    if (!mesa::AutorizarV2(mesa::TCTipoUsuario::TCAdministrador))
        return;
    if (AChave == QLatin1String("cardapio")) {
        TcDeliveryRestV2::AbrirManutencaoCardapio();
    } else if (AChave == QLatin1String("aceite")) {
        if (entrega::AbridorAceiteAutomaticoV2 && entrega::AbridorAceiteAutomaticoV2())
            avisar(QStringLiteral("Aceite automático salvo."), int(controles::TTomAvisoC::taSucesso));
    } else if (AChave == QLatin1String("configuracao")) {
        if (TcDeliveryRestV2::AbrirConfiguracaoGeral()) {
            // The settings decide which columns exist and which orders they take, so the board
            // reads them again at once instead of waiting for the next tick.
            AtualizarAbaDelivery(true, false);
            avisar(QStringLiteral("Configuração do delivery salva."), int(controles::TTomAvisoC::taSucesso));
        }
    }
}

// The one way this page puts up a notice, which keeps FUltimoAviso equal to the last text shown.
// The tone travels as an int and is cast back here, so callers must pass a TTomAvisoC value.
void TFQuadroDeliveryRestV2::avisar(const QString& texto, int tom) {
    FUltimoAviso = texto;
    FAviso->Mostrar(texto, controles::TTomAvisoC(tom));
}

// A column not on the board, null included, comes out as cqNovos. Where that would mislead, the
// caller tests the pointer first, as PedidoDaColuna and AssinaturaDoPedido do.
TColunaQuadroV2 TFQuadroDeliveryRestV2::indiceDe(const controles::TColunaKanbanC* c) const {
    for (int i = 0; i < 5; ++i)
        if (FColunas[i] == c)
            return TColunaQuadroV2(i);
    return cqNovos;
}

// Searches the whole tree of children and gives null for an unknown name. The callers in this file
// use the result without a test, so renaming a label or button means changing its lookups too.
QLabel* TFQuadroDeliveryRestV2::Rotulo(const QString& ANome) const { return findChild<QLabel*>(ANome); }
controles::TBotaoC* TFQuadroDeliveryRestV2::Botao(const QString& ANome) const {
    return findChild<controles::TBotaoC*>(ANome);
}

bool TFQuadroDeliveryRestV2::ArrastandoCartao() const { return kbPedidos->Arrastando(); }

// ---- refresh

QString TFQuadroDeliveryRestV2::tipoDoFiltro() const {
    return selTipoPedido->Indice() <= 0 ? QString() : selTipoPedido->Valor();
}

// 0 stands for all platforms, and also for no selection; -1 for the second fixed entry, which
// filters by platform name; other codes are those of a store.
int TFQuadroDeliveryRestV2::codPlataformaSelecionada() const {
    const int i = cbPlataformaPedido->Indice();
    return i < 0 ? 0 : cbPlataformaPedido->CodigoDe(i);
}

void TFQuadroDeliveryRestV2::carregarPlataformas() {
    // The choice is remembered by code, not by position, because the store list may come back in
    // another order or with other stores.
    const int antes = codPlataformaSelecionada();
    cbPlataformaPedido->setItens({});
    cbPlataformaPedido->AcrescentarComCodigo(QStringLiteral("Todas as plataformas"), 0);
    cbPlataformaPedido->AcrescentarComCodigo(QStringLiteral("Vianor"), -1);
    try {
        // A database without the integration table has no stores to list, and asking for them
        // would fail.
        if (FDM.TemTabelaIntegracao()) {
            integracao::TController_IntegracaoDeliveryLoja lojas(FDM.Conexao());
            for (const auto& l : lojas.ListarAtivas())
                cbPlataformaPedido->AcrescentarComCodigo(DescricaoPlataformaLoja(l->Plataforma, l->Descricao),
                                                         l->CodIntegracaoDeliveryLoja,
                                                         CorOuNeutra(CorPlataforma(l->Plataforma)));
        }
    } catch (const std::exception&) {
        // only the two fixed entries
    }
    // A store that is no longer active cannot be selected again, so the filter goes back to all
    // platforms.
    if (!cbPlataformaPedido->SelecionarPorCodigo(antes))
        cbPlataformaPedido->setIndice(0);
}

// Runs before the columns are loaded: carregarColunas closes the data set of a hidden column, so
// the visibility must already match the settings. aplicarQuadroLido repeats these assignments with
// the settings the worker read.
void TFQuadroDeliveryRestV2::lerConfigDoQuadro() {
    FConfig = FDM.LerConfigQuadro();
    FEtapas = {FConfig.EtapaPronto, FConfig.EtapaEmRota, FConfig.EtapaFinalizado};
    FColunas[cqProntos]->setVisible(FEtapas.Pronto);
    FColunas[cqEmRota]->setVisible(FEtapas.EmRota);
    FColunas[cqFinalizados]->setVisible(FEtapas.Finalizado);
}

// There are two routes. A plain tick goes to the worker; a forced refresh, one with a wait window,
// or the first one, which still has to load the platform filter, runs here on the GUI thread.
void TFQuadroDeliveryRestV2::AtualizarAbaDelivery(bool AForcar, bool AComAguarde) {
    // the timer's tick, once the platforms are there: read off the GUI thread
    if (FLeitorQuadro && !AForcar && !AComAguarde && FPlataformasCarregadas) {
        lerQuadroEmSegundoPlano();
        return;
    }
    shell::TrechoDesempenho trecho(QStringLiteral("Delivery: atualizar a aba"));
    try {
        if (!FPlataformasCarregadas) {
            carregarPlataformas();
            FPlataformasCarregadas = true;
            shell::MarcarLogDesempenho(QStringLiteral("filtro de plataformas"));
        }
        lerConfigDoQuadro();
        shell::MarcarLogDesempenho(QStringLiteral("chaves do quadro (configuracao2)"));
    } catch (const std::exception& e) {
        // Without settings the columns cannot be chosen, so the refresh ends here and the board
        // keeps what it was showing.
        avisarQuadroNaoCarregou(e);
        return;
    }
    FAtualizacao.Atualizar(AForcar, AComAguarde);
}

void TFQuadroDeliveryRestV2::avisarQuadroNaoCarregou(const std::exception& e) {
    // While an earlier refresh is still marked as failed, the operator has been told; the timer
    // would otherwise repeat the notice, and the error record, at each tick.
    if (!FAtualizacao.Falhou())
        avisar(QStringLiteral("O quadro não carregou: ") +
                   erros::RegistrarErroOperador(e, QStringLiteral("TFQuadroDeliveryRestV2.AtualizarAbaDelivery")),
               int(controles::TTomAvisoC::taErro));
}

// A failure is shown on the cards and not thrown, so the orders still load when only the summary
// fails.
void TFQuadroDeliveryRestV2::atualizarResumoDoDia() {
    TResumoDeliveryV2 r;
    try {
        r = FDM.ResumoDoDelivery();
    } catch (const std::exception&) {
        mostrarResumo(nullptr);
        return;
    }
    mostrarResumo(&r);
}

// A null pointer means the summary could not be read, which is different from a day with nothing
// sold: that one arrives as a summary of zeros.
void TFQuadroDeliveryRestV2::mostrarResumo(const TResumoDeliveryV2* AResumo) {
    if (!AResumo) {
        cardHoje->setValor(QStringLiteral("-"));
        cardHoje->setSubtitulo(QStringLiteral("não carregou"));
        cardAndamento->setValor(QStringLiteral("-"));
        cardAndamento->setSubtitulo(QString());
        return;
    }
    const TResumoDeliveryV2& r = *AResumo;
    cardHoje->setValor(FormatarReais(r.Valor));
    cardHoje->setSubtitulo(SubtituloHoje(r));
    // New orders count as in progress: with 2 new and 5 under way the card shows 7.
    cardAndamento->setValor(QString::number(r.Novos + r.Andamento));
    cardAndamento->setSubtitulo(SubtituloAndamento(r));
}

// Reloads inside the board's Recarregar, using ACarregar when given (the worker's results) and the
// direct queries when not. Returns false when the board refused the reload; the panel is then left
// alone.
bool TFQuadroDeliveryRestV2::recarregarQuadro(const std::function<void()>& ACarregar) {
    if (!kbPedidos->Recarregar([this, &ACarregar] {
            if (ACarregar)
                ACarregar();
            else
                carregarColunas();
        }))
        return false;
    shell::MarcarLogDesempenho(QStringLiteral("quadro devolveu escolha, rolagem e contagens"));
    // The detail costs a read of the delivery and of the platform's order, so it is filled again
    // only if the selected row changed in one of the fields AssinaturaDoPedido covers.
    if (auto* c = kbPedidos->ColunaSelecionada())
        if (AssinaturaDoPedido(c) != FAssinaturaPedido)
            MostrarPedido(c);
    return true;
}

// Opens the five columns on this thread. The filter code splits in two: 7 gives store 7 and no
// platform name, -1 gives the platform name and store 0, and 0 filters by neither.
// lerQuadroEmSegundoPlano follows the same rules, so change both together.
void TFQuadroDeliveryRestV2::carregarColunas() {
    const int cod = codPlataformaSelecionada();
    const QString plataforma = cod == -1 ? QStringLiteral("VIANOR") : QString();
    const int loja = cod >= 0 ? cod : 0;
    const QDateTime inicio(Agora().date(), QTime(0, 0));
    for (int c = 0; c < 5; ++c) {
        auto* q = FDM.Colunas()[c];
        // isHidden is true only for a column switched off itself. isVisible would also be false
        // while the whole page is hidden, and no column would load then.
        if (FColunas[c]->isHidden()) {
            q->Close();
            shell::MarcarLogDesempenho(QStringLiteral("coluna ") + QString::fromUtf8(TitulosColunas[c]));
            continue;
        }
        // The stages are taken from the board's column values, leaving out NOVO and FINALIZADO,
        // and go to the query as a comma-separated list; the column under preparation passes
        // "EM_PREPARO".
        QStringList etapas;
        for (const QString& v : kbPedidos->ValoresDaColuna(FColunas[c]))
            if (v != QLatin1String("NOVO") && v != QLatin1String("FINALIZADO"))
                etapas << v;
        // The finished column's query filters by its stage too.
        if (c == cqFinalizados)
            etapas = QStringList{QStringLiteral("FINALIZADO")};
        FDM.AbrirColuna(*q, etapas.join(QLatin1Char(',')), plataforma, inicio, loja, FConfig.OcultarBalcao);
        shell::MarcarLogDesempenho(QStringLiteral("coluna ") + QString::fromUtf8(TitulosColunas[c]));
    }
    // Works on the rows in memory, so it has to follow the opening of the last column; otherwise
    // the search and type the operator chose would not apply to the new rows.
    FDM.AplicarFiltros(edBuscaPedido->Text(), tipoDoFiltro());
    shell::MarcarLogDesempenho(QStringLiteral("busca e tipo em memoria"));
}

// ---- drag and drop

TPedidoQuadroV2 TFQuadroDeliveryRestV2::PedidoDaColuna(controles::TColunaKanbanC* AColuna) const {
    if (!AColuna)
        return {};
    // Takes the data set's current row, so the cursor must be on the card in question.
    auto* ds = FDM.Colunas()[indiceDe(AColuna)];
    return TPedidoQuadroV2::DaLinha(*ds);
}

// A short text of the row's key, status, delivery code, total, courier, payment and error.
// MostrarPedido keeps it and recarregarQuadro compares it, so a field left out of it can change
// without the open panel being filled again.
QString TFQuadroDeliveryRestV2::AssinaturaDoPedido(controles::TColunaKanbanC* AColuna) const {
    if (!AColuna)
        return {};
    const auto* ds = FDM.Colunas()[indiceDe(AColuna)];
    // A closed or empty column gives an empty signature, which differs from that of an order on
    // show.
    if (!ds->Active() || ds->IsEmpty())
        return {};
    auto t = [ds](const char* c) {
        const dados::Campo* f = ds->FindField(QLatin1String(c));
        return f ? f->AsString() : QString();
    };
    const dados::Campo* v = ds->FindField(QStringLiteral("valor_total"));
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(t("chave"), t("status_v2"), t("codentrega"))
        .arg(v ? v->AsFloat() : 0.0, 0, 'f', 2)
        .arg(t("entregador"), t("pagamento"), t("erro"));
}

// Judges FPedidoArraste, not the column's current row, so OnLevantarCard or OnMover must have set
// it first. The actions come from a callback; if working them out fails, an empty set of actions
// is handed over and nothing is thrown into the drag.
TMovimentoQuadroV2 TFQuadroDeliveryRestV2::PodeMover(controles::TColunaKanbanC* ADe,
                                                     controles::TColunaKanbanC* APara) const {
    const TColunaQuadroV2 de = indiceDe(ADe), para = indiceDe(APara);
    const TEtapasLigadasV2 etapas = FEtapas;
    return PodeMoverPedido(FPedidoArraste, de, para, FMotivoBloqueioNovo, [etapas](const TPedidoQuadroV2& p) {
        try {
            return TcDeliveryRestV2::AcoesDoPedido(p, etapas);
        } catch (const std::exception&) {
            return TAcoesPedidoV2{};
        }
    });
}

// Runs an action on FPedido, from a panel button or from a dropped card. The refresh follows
// whether or not the action succeeded, because the order may have changed elsewhere, and a dropped
// card has to be drawn where the database says it is.
void TFQuadroDeliveryRestV2::ExecutarAcaoPedido(TAcaoPedidoV2 AAcao) {
    if (FPedido.Vazio()) {
        avisar(QStringLiteral("Escolha um pedido no quadro."), int(controles::TTomAvisoC::taNormal));
        return;
    }
    shell::TrechoDesempenho trecho(QStringLiteral("Delivery: acao no pedido ") + FPedido.Numero);
    bool mudou = false;
    {
        // The inner block ends the registration of the dialogs' notices, and the print dialogs are
        // removed with it, before the board is refreshed.
        TAvisoDialogosRegistrado registro(FAviso);
        mesa::InstalarDialogosImpressaoV2();
        // Passed by address, so it is valid only during the ExecutarAcao call; it must not be
        // kept.
        const mesa::TAvisoV2 aviso = [this](const QString& t, mesa::TTomAvisoV2 tom) { avisar(t, int(TomC(tom))); };
        try {
            mudou = FServico->ExecutarAcao(AAcao, FPedido, FConfig.SolicitarEntregador, &aviso);
        } catch (const std::exception& e) {
            // Uses the platform's failure text, unlike most other handlers here, since an action
            // may be turned down by the platform. mudou stays false.
            avisar(integracao::TextoFalhaOperador(e), int(controles::TTomAvisoC::taErro));
        }
        mesa::RemoverDialogosImpressaoV2();
    }
    shell::MarcarLogDesempenho(QStringLiteral("acao (com o tempo do operador)"));
    AposAcaoNoPedido(mudou);
}

// Refreshes by force in both cases; a real change also shows the wait window, because the operator
// expects to see the card move.
void TFQuadroDeliveryRestV2::AposAcaoNoPedido(bool AMudou) {
    if (!AMudou) {
        AtualizarAbaDelivery(true, false);
        return;
    }
    mesa::MostrarAguarde(QStringLiteral("Atualizando o quadro…"), QStringLiteral("o pedido muda de etapa"));
    try {
        AtualizarAbaDelivery(true, false);
    } catch (...) {
        // The wait window must not stay up over the screen if the refresh throws; the error then
        // goes on to the caller.
        mesa::EsconderAguarde();
        throw;
    }
    mesa::EsconderAguarde();
}

// ---- the order panel

void TFQuadroDeliveryRestV2::LimparPedido() {
    // The order and its signature are cleared together: a leftover signature could match the same
    // row later, and the panel would not be filled.
    FPedido = {};
    FAssinaturaPedido.clear();
    ptPedido->setTitulo(QStringLiteral("Pedido"));
    ptPedido->setInfo(QString());
    ptPedido->setInfoValor(QString());
    pnPedidoDetalhe->hide();
    pnPedidoVazio->show();
}

// FPedido is set first because preencherDetalhe and ajustarBotoes read it.
void TFQuadroDeliveryRestV2::MostrarPedido(controles::TColunaKanbanC* AColuna) {
    FPedido = PedidoDaColuna(AColuna);
    if (FPedido.Vazio()) {
        LimparPedido();
        return;
    }
    shell::TrechoDesempenho trecho(QStringLiteral("Delivery: detalhe do pedido ") + FPedido.Numero);
    // Kept before the detail is read. If that read fails, the next refresh does not try again, and
    // does not repeat the notice, until the row itself changes.
    FAssinaturaPedido = AssinaturaDoPedido(AColuna);
    try {
        preencherDetalhe(AColuna);
    } catch (const std::exception& e) {
        avisar(QStringLiteral("O detalhe do pedido não carregou: ") +
                   erros::RegistrarErroOperador(e, QStringLiteral("TFQuadroDeliveryRestV2.MostrarPedido")),
               int(controles::TTomAvisoC::taErro));
    }
    shell::MarcarLogDesempenho(QStringLiteral("valores (entrega e JSON da plataforma)"));
    // Runs even when the detail failed, so the buttons belong to this order and not to the one
    // shown before.
    ajustarBotoes();
    shell::MarcarLogDesempenho(QStringLiteral("botoes (regras da plataforma)"));
    pnPedidoVazio->hide();
    pnPedidoDetalhe->show();
}

// Fills the panel from the column's current row, then adds the delivery record and the platform's
// order for the amounts. The local t and d turn a missing or null field into empty text or 0, so a
// query without one of the columns does not fail here.
void TFQuadroDeliveryRestV2::preencherDetalhe(controles::TColunaKanbanC* c) {
    const auto& ds = *FDM.Colunas()[indiceDe(c)];
    auto t = [&ds](const char* n) {
        const dados::Campo* f = ds.FindField(QLatin1String(n));
        return f && !f->IsNull() ? f->AsString() : QString();
    };
    auto d = [&ds](const char* n) {
        const dados::Campo* f = ds.FindField(QLatin1String(n));
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    const bool entrega = FPedido.EhEntrega();
    const QString etapa = FPedido.Etapa.trimmed().toUpper();
    const bool finalizado = etapa == QLatin1String("FINALIZADO");

    ptPedido->setTitulo(QStringLiteral("Pedido ") + t("numero").trimmed());
    const dados::Campo* rec = ds.FindField(QStringLiteral("recebido_em"));
    if (!rec || rec->IsNull()) {
        ptPedido->setInfo(QString());
        ptPedido->setInfoValor(QString());
        tmpPedido->hide();
    } else {
        const QDateTime quando = rec->AsDateTime();
        // An order received today shows only the hour; one from an earlier day shows day and month
        // too, or its hour would read as today's.
        const bool hoje = quando.date() == Agora().date();
        ptPedido->setInfo(hoje ? QStringLiteral("recebido às") : QStringLiteral("recebido em"));
        ptPedido->setInfoValor(quando.toString(hoje ? QStringLiteral("hh:mm") : QStringLiteral("dd/MM hh:mm")));
        tmpPedido->setDesde(quando);
        tmpPedido->setVisible(!finalizado);
    }
    bdgPedPlataforma->setTexto(t("plataforma_label"));
    bdgPedPlataforma->setCor(CorOuNeutra(CorPlataformaOuOrigem(t("canal"), t("plataforma"))));
    PrepararBadgeTipo(bdgPedTipo, t("origem"), t("erro"), t("status_v2"), false);

    auto* cod = Rotulo(QStringLiteral("lblPedCodPlat"));
    const QString erro = t("erro").trimmed();
    // An error takes the place of the order's note in the same line, and the colour set next tells
    // the two apart.
    cod->setText(erro.isEmpty() ? NotaDoPedido(FPedido, erro, t("cod_plataforma")) : erro);
    cod->setStyleSheet(QStringLiteral("color: %1;").arg(erro.isEmpty() ? QStringLiteral("#5C6470") : QStringLiteral("#A32D2D")));

    // The list of steps and the current position must come from the same FEtapas, or the mark
    // would fall on the wrong step when a stage is switched off.
    ltPedEtapas->setPassos(PassosDoPedido(entrega, FEtapas));
    ltPedEtapas->setPassoAtual(PassoAtualDoPedido(FPedido, FEtapas));

    Rotulo(QStringLiteral("lblPedCliente"))->setText(TextoOuTraco(t("cliente")));
    Rotulo(QStringLiteral("lblPedTelefone"))->setText(t("telefone").trimmed());
    Rotulo(QStringLiteral("lblPedOrigem"))->setText(TextoOuTraco(t("origem").trimmed().toUpper()));
    Rotulo(QStringLiteral("lblRotEntregador"))->setVisible(entrega);
    auto* ent = Rotulo(QStringLiteral("lblPedEntregador"));
    ent->setVisible(entrega);
    const QString entregador = t("entregador").trimmed();
    // Before the road the courier is named at dispatch; once on it, a
    // missing one is said as such.
    const bool saiu = etapa == QLatin1String("DESPACHADO") || finalizado;
    ent->setText(!entregador.isEmpty() ? entregador
                 : saiu                ? QStringLiteral("não informado")
                                       : QStringLiteral("ao despachar"));
    ent->setStyleSheet(entregador.isEmpty() ? QStringLiteral("color: #C0B6AF;") : QStringLiteral("color: #1B1F24;"));
    Rotulo(QStringLiteral("lblPedPagamento"))->setText(TextoOuTraco(t("pagamento")));

    // Amounts: the board row, the delivery record once imported, the platform's order.
    TEntradaValoresPedidoV2 e;
    // The entry is filled in layers: the board row first, then the delivery record if the order
    // has one, then the platform's order. CalcularValoresPedido weighs them, so a layer that
    // cannot be read is just left out.
    e.Entrega = entrega;
    e.Plataforma = !FPedido.Proprio();
    e.Origem = FPedido.Origem;
    e.Total = Currency::deDouble(d("valor_total"));
    e.Taxa = Currency::deDouble(d("taxa_entrega"));
    e.Importado = FPedido.CodEntrega > 0;
    if (FPedido.CodEntrega > 0 && FDM.AbrirEntregaDetalhe(FPedido.CodEntrega))
        LerDetalheEntrega(FDM.QEntregaDetalhe, e);
    if (FPedido.Cod > 0) {
        std::unique_ptr<integracao::TPedidoDelivery> p;
        try {
            p = FServico->PedidoNormalizado(FPedido.Cod);
        } catch (const std::exception&) {
            // The platform's order is only an extra here: without it TemPedidoPlataforma is not
            // set, and the amounts come from the row and the delivery record.
            p.reset();
        }
        if (p) {
            e.TemPedidoPlataforma = true;
            e.PlatTotal = Currency::deDouble(p->ValorTotal);
            e.PlatTaxa = Currency::deDouble(p->TaxaEntrega);
            e.PlatAcrescimo = Currency::deDouble(p->Acrescimo);
            e.PlatDesconto = Currency::deDouble(p->Desconto);
            // The platform's order may come without an address; the address fields then keep what
            // the earlier layers gave.
            if (p->Endereco) {
                e.Logradouro = p->Endereco->Logradouro;
                e.Numero = p->Endereco->Numero;
                e.Bairro = p->Endereco->Bairro;
                e.Complemento = p->Endereco->Complemento;
            }
            for (const auto& pg : p->Pagamentos)
                e.Pagamentos << TPagamentoPainelV2{pg->Descricao, Currency::deDouble(pg->Valor),
                                                  Currency::deDouble(pg->TrocoPara), pg->PrePago};
        }
    }
    const TValoresPedidoV2 v = CalcularValoresPedido(e);
    const TTextosValoresPedidoV2 tx = TextosValoresPedido(v, entrega, finalizado, t("plataforma_label"));
    Rotulo(QStringLiteral("lblPedEndereco"))->setText(TextoOuTraco(v.Endereco));
    Rotulo(QStringLiteral("lblPedProdutos"))->setText(FormatarReais(v.Produtos.paraDouble()));
    Rotulo(QStringLiteral("lblPedTaxa"))->setText(FormatarReais(v.Taxa.paraDouble()));
    Rotulo(QStringLiteral("lblPedTotal"))->setText(FormatarReais(v.Total.paraDouble()));
    // An empty caption means the row does not apply to this order, and the whole strip is hidden
    // so that it leaves no gap. The prepaid and to-receive rows follow the same rule.
    FLinhaAjuste->setVisible(!tx.RotuloAjuste.isEmpty());
    Rotulo(QStringLiteral("lblRotAcrescimo"))->setText(tx.RotuloAjuste);
    Rotulo(QStringLiteral("lblPedAcrescimo"))->setText(tx.Ajuste);
    FLinhaPrePago->setVisible(!tx.RotuloPrePago.isEmpty());
    Rotulo(QStringLiteral("lblPedExtra"))->setText(tx.RotuloPrePago);
    Rotulo(QStringLiteral("lblPedExtraValor"))->setText(tx.PrePago);
    FLinhaReceber->setVisible(!tx.RotuloReceber.isEmpty());
    Rotulo(QStringLiteral("lblRotReceber"))->setText(tx.RotuloReceber);
    Rotulo(QStringLiteral("lblPedReceber"))->setText(tx.Receber);
    auto* troco = Rotulo(QStringLiteral("lblPedTroco"));
    // Narrow, the line breaks between its words, never inside a figure.
    troco->setText(controles::ValoresSemQuebra(tx.Troco));
    troco->setVisible(!tx.Troco.isEmpty());
}

// Shows the buttons the order's stage and platform allow. If the rules cannot be worked out, the
// set of actions is left empty and BotoesDoPedido decides from that.
void TFQuadroDeliveryRestV2::ajustarBotoes() {
    TAcoesPedidoV2 acoes;
    if (!FPedido.Vazio()) {
        try {
            acoes = TcDeliveryRestV2::AcoesDoPedido(FPedido, FEtapas);
        } catch (const std::exception&) {
            acoes = {};
        }
    }
    const TBotoesPedidoV2 b = BotoesDoPedido(FPedido, acoes);
    Botao(QStringLiteral("btPedRecusar"))->setVisible(b.Recusar);
    auto* aceitar = Botao(QStringLiteral("btPedAceitar"));
    aceitar->setVisible(b.Aceitar);
    // The text is written again each time, since the button may still carry the wording of the
    // order shown before.
    aceitar->setTexto(b.TextoAceitar.isEmpty() ? QStringLiteral("Aceitar pedido") : b.TextoAceitar);
    auto* alterar = Botao(QStringLiteral("btPedAlterar"));
    alterar->setVisible(b.Alterar);
    alterar->setEnabled(b.AlterarHabilitado);
    auto* imprimir = Botao(QStringLiteral("btPedImprimir"));
    imprimir->setVisible(b.Imprimir);
    imprimir->setEnabled(b.ImprimirHabilitado);
    auto* cancelar = Botao(QStringLiteral("btPedCancelar"));
    cancelar->setVisible(b.Cancelar);
    cancelar->setEnabled(b.CancelarHabilitado);
    // A negative action hides the button. Otherwise the action goes into the "tag" that the click
    // handler reads, together with its text and icon, so what the button says and what it does
    // change together.
    auto dar = [](controles::TBotaoC* bt, int acao) {
        bt->setVisible(acao >= 0);
        if (acao < 0)
            return;
        const TAcaoPedidoV2 a = TAcaoPedidoV2(acao);
        bt->setProperty("tag", acao);
        bt->setTexto(TextoDaAcao(a));
        bt->Glifo()->setIcone(a == apDespachar ? controles::icAvancar
                              : a == apReabrir ? controles::icAtualizar
                                               : controles::icCheck);
    };
    // While the order waits to be accepted, both are hidden and the accept and refuse buttons take
    // their place.
    dar(Botao(QStringLiteral("btPedAvancar")), b.ModoAceite ? -1 : b.Avancar);
    dar(Botao(QStringLiteral("btPedDespachar")), b.ModoAceite ? -1 : b.Segundo);
}

void TFQuadroDeliveryRestV2::AbrirPedidoCompleto() {
    if (FPedido.Vazio()) {
        avisar(QStringLiteral("Escolha um pedido no quadro."), int(controles::TTomAvisoC::taNormal));
        return;
    }
    bool mudou = false;
    {
        TAvisoDialogosRegistrado registro(FAviso);
        mesa::InstalarDialogosImpressaoV2();
        try {
            // An order without a platform record opens through the internal delivery window, whose
            // outcome is not used, so no refresh follows. A platform order opens its own detail,
            // which tells whether something changed.
            if (FPedido.Cod <= 0) {
                if (AbridorEntregaInternaV2)
                    AbridorEntregaInternaV2(FPedido.CodEntrega, FPedido.Numero);
            } else {
                mudou = TcDeliveryRestV2::AbrirDetalhePedido(FPedido.Cod);
            }
        } catch (const std::exception& e) {
            avisar(QStringLiteral("O detalhe do pedido não carregou: ") +
                       erros::RegistrarErroOperador(e, QStringLiteral("TFQuadroDeliveryRestV2.AbrirPedidoCompleto")),
                   int(controles::TTomAvisoC::taErro));
        }
        mesa::RemoverDialogosImpressaoV2();
    }
    if (mudou)
        AposAcaoNoPedido(true);
}

// ---- bell and cancellations

void TFQuadroDeliveryRestV2::VerificarPedidosNovos() {
    // With the worker in place the check is only a request, and the answer arrives in
    // aplicarLeituraNovos. What follows is the direct route, run on this thread.
    if (FLeitorNovos) {
        pedirLeituraNovos(true, false);
        return;
    }
    // Acceptances the platform did not take, for stores that accept on their
    // own, go again off the GUI thread.
    try {
        // Has its own try so that a failure to send acceptances does not keep the bell from
        // checking for new orders.
        ReenviarAceitesPendentesEmSegundoPlano(FDM.Conexao());
    } catch (const std::exception&) {
        // the next check tries again
    }
    TNovosAguardandoV2 n;
    try {
        n = FDM.NovosAguardando();
    } catch (const std::exception&) {
        // On a failed read the bell stays as it was, ringing or silent.
        return;
    }
    FCampainha.VerificarNovos(n);
}

void TFQuadroDeliveryRestV2::VerificarCanceladosPlataforma() {
    if (FLeitorNovos) {
        pedirLeituraNovos(false, true);
        return;
    }
    try {
        // The first check only sets the starting point: the last log entry becomes the marker and
        // the notices already waiting are dropped, so opening the program does not announce old
        // cancellations.
        if (!FCampainha.MarcoLido()) {
            FCampainha.MarcarInicioCancelados(FDM.UltimoLogIntegracao());
            FServico->AvisosDeCancelamento(FUltimoAvisoCancelamento);
            return;
        }
        auto& q = FDM.QCanceladosPlataforma;
        FDM.AbrirCanceladosPlataforma(FCampainha.UltimoLog());
        // The rows are copied out so that the data set can be closed before the bell and its
        // notices run.
        QList<TCampainhaV2::TCancelado> linhas;
        for (q.First(); !q.Eof(); q.Next())
            linhas << TCampainhaV2::TCancelado{int(q.FieldByName(QStringLiteral("codlog")).AsInteger()),
                                               int(q.FieldByName(QStringLiteral("codentrega")).AsInteger()),
                                               q.FieldByName(QStringLiteral("canal")).AsString(),
                                               q.FieldByName(QStringLiteral("plataforma")).AsString(),
                                               q.FieldByName(QStringLiteral("numero")).AsString(),
                                               q.FieldByName(QStringLiteral("cliente")).AsString()};
        q.Close();
        FCampainha.VerificarCancelados(linhas);
        // Refusals and disputes of a cancellation stay on screen until read.
        const QStringList avisos = FServico->AvisosDeCancelamento(FUltimoAvisoCancelamento);
        if (!avisos.isEmpty())
            avisar(avisos.join(QLatin1Char('\n')), int(controles::TTomAvisoC::taAlerta));
    } catch (const std::exception&) {
        // silent: the next check tries again
    }
}

// What the worker read for the bell and the cancellations.
struct TFQuadroDeliveryRestV2::TLeituraNovosV2 {
    // Plain results only, with no widget or data set, because it is filled on the worker and used
    // on the GUI thread. The flags Novos and Cancelados tell "read" from "not asked or failed";
    // the values beside them count only when the flag is set.
    bool TemTabela = false;
    bool Novos = false;      // read: the waiting orders and the acceptances to send again
    int AceitesPendentes = 0;
    TNovosAguardandoV2 Aguardando;
    bool Cancelados = false; // read: the cancellations' marker or rows, and the notices
    int UltimoLog = 0;
    bd::Resultado Linhas, Avisos;
};

// Switches the page to background reading; a second call does nothing. The bell and the board get
// a reader each, so a long board read does not delay the bell. The readers ask FDM's connection
// for its parameters through a plain pointer, so that connection has to outlive them.
void TFQuadroDeliveryRestV2::LerNovosEmSegundoPlano() {
    if (FLeitorNovos)
        return;
    bd::Conexao* c = &FDM.Conexao();
    FLeitorNovos = std::make_unique<shell::TLeitorSegundoPlano>([c] { return c->parametros(); });
    FLeitorQuadro = std::make_unique<shell::TLeitorSegundoPlano>([c] { return c->parametros(); });
}

bool TFQuadroDeliveryRestV2::LendoNovos() const { return FLeitorNovos && FLeitorNovos->Lendo(); }
bool TFQuadroDeliveryRestV2::LendoQuadro() const { return FLeitorQuadro && FLeitorQuadro->Lendo(); }

namespace {
// The board's data module on the readings' connection, for its session.
struct TDMDoLeitor {
    std::unique_ptr<TDMDeliveryRestV2> p;
    TDMDeliveryRestV2& dm(bd::Conexao& c) {
        // Made at the first reading and kept in the session's memory, so later ticks use it again.
        // It is separate from FDM, whose data sets belong to the GUI thread.
        if (!p)
            p = std::make_unique<TDMDeliveryRestV2>(c);
        return *p;
    }
};
} // namespace

// What the worker read for a tick of the board.
struct TFQuadroDeliveryRestV2::TQuadroDeliveryLido {
    // Exceptions cross from the worker as pointers and are thrown again on the GUI thread, where
    // notices can be shown. Without FalhaConfig and with Mudou false, only Config and Assinatura
    // were read.
    std::exception_ptr FalhaConfig, FalhaColunas;
    TConfigQuadroV2 Config;
    QString Assinatura;
    bool Mudou = false;
    bool ResumoLido = false;
    TResumoDeliveryV2 Resumo;
    // False for a column switched off, or not reached because an earlier one failed; its result
    // must not be used.
    bool Lida[5] = {};
    bd::Parametros Parametros[5];
    bd::Resultado Colunas[5];
};

// Runs a tick in three parts: copy what the widgets hold, read on the worker, and apply on the GUI
// thread. The worker's lambda captures by value and touches no widget.
void TFQuadroDeliveryRestV2::lerQuadroEmSegundoPlano() {
    if (FLeitorQuadro->Lendo())
        return; // this tick skips
    const int cod = codPlataformaSelecionada();
    const QString plataforma = cod == -1 ? QStringLiteral("VIANOR") : QString();
    const int loja = cod >= 0 ? cod : 0;
    const QDate hoje = Agora().date();
    const QDateTime inicio(hoje, QTime(0, 0));
    // each column's stages, as carregarColunas takes them
    std::array<QString, 5> etapas;
    for (int c = 0; c < 5; ++c) {
        QStringList e;
        for (const QString& v : kbPedidos->ValoresDaColuna(FColunas[c]))
            if (v != QLatin1String("NOVO") && v != QLatin1String("FINALIZADO"))
                e << v;
        if (c == cqFinalizados)
            e = QStringList{QStringLiteral("FINALIZADO")};
        etapas[size_t(c)] = e.join(QLatin1Char(','));
    }
    // The signature the board has now; the worker compares with it to decide whether the rows need
    // reading at all.
    const QString anterior = FAtualizacao.Assinatura();
    FLeitorQuadro->Ler<TQuadroDeliveryLido>(
        [=](bd::Conexao& c) {
            TDMDeliveryRestV2& dm = c.memoriaDaSessao<TDMDoLeitor>().dm(c);
            TQuadroDeliveryLido l;
            try {
                l.Config = dm.LerConfigQuadro();
            } catch (...) {
                // Carried back instead of thrown, so that the GUI side can report it in the same
                // way as the direct route.
                l.FalhaConfig = std::current_exception();
                return l;
            }
            try {
                l.Assinatura = AssinaturaDoQuadroAtual(dm.AssinaturaDoQuadro(), l.Config, cod, hoje);
            } catch (const std::exception&) {
                l.Assinatura.clear(); // a blank signature reloads
            }
            // This is what makes a quiet tick cheap: if the signature is the same, the worker
            // returns without reading the summary or the columns.
            l.Mudou = l.Assinatura.isEmpty() || l.Assinatura != anterior;
            if (!l.Mudou)
                return l;
            try {
                l.Resumo = dm.ResumoDoDelivery();
                l.ResumoLido = true;
            } catch (const std::exception&) {
                // the summary shows its own "não carregou"
            }
            // Worked out from the settings just read, not from the widgets, which may still follow
            // the old ones. The first two columns cannot be switched off.
            const bool visivel[5] = {true, true, l.Config.EtapaPronto, l.Config.EtapaEmRota, l.Config.EtapaFinalizado};
            try {
                for (int i = 0; i < 5; ++i) {
                    if (!visivel[i])
                        continue;
                    dados::Consulta& q = *dm.Colunas()[i];
                    // The parameters travel with the rows because AbrirColunaCom takes both when
                    // it fills the GUI's data set.
                    l.Parametros[i] = TDMDeliveryRestV2::ParametrosDaColuna(q, etapas[size_t(i)], plataforma, inicio,
                                                                            loja, l.Config.OcultarBalcao);
                    l.Colunas[i] = c.executar(q.SQL(), l.Parametros[i]);
                    l.Lida[i] = true;
                }
            } catch (...) {
                // Columns read before the failure are kept in the result but not shown: the reload
                // hook throws this again before touching the board, so it does not end up half new
                // and half old.
                l.FalhaColunas = std::current_exception();
            }
            return l;
        },
        [this](std::optional<TQuadroDeliveryLido>& l, std::exception_ptr falha) {
            // Either a result or a failure arrives. Failures inside the reading come within the
            // result; the other branch is for a reading that gave none.
            if (l) {
                shell::Protegido("TFQuadroDeliveryRestV2.AtualizarAbaDelivery", [&] { aplicarQuadroLido(*l); }, false);
                return;
            }
            // the readings' connection could not be made: as a failed settings read
            try {
                std::rethrow_exception(falha);
            } catch (const std::exception& e) {
                if (!FAtualizacao.Falhou())
                    avisar(QStringLiteral("O quadro não carregou: ") +
                               erros::RegistrarErroOperador(e, QStringLiteral("TFQuadroDeliveryRestV2.AtualizarAbaDelivery")),
                           int(controles::TTomAvisoC::taErro));
            } catch (...) {
            }
        });
}

// Applies a tick on the GUI thread. It does not reload by itself: it swaps three hooks of
// FAtualizacao for ones that answer from L and lets Atualizar run its usual rules on them.
void TFQuadroDeliveryRestV2::aplicarQuadroLido(TQuadroDeliveryLido& L) {
    shell::TrechoDesempenho trecho(QStringLiteral("Delivery: atualizar a aba"));
    if (L.FalhaConfig) {
        try {
            std::rethrow_exception(L.FalhaConfig);
        } catch (const std::exception& e) {
            avisarQuadroNaoCarregou(e);
        }
        return;
    }
    // the board reloaded meanwhile from something else: the next tick looks again
    if (!L.Mudou && L.Assinatura != FAtualizacao.Assinatura())
        return;
    // The same assignments as lerConfigDoQuadro, without reading. The visibility must be right
    // before the columns are filled below.
    FConfig = L.Config;
    FEtapas = {FConfig.EtapaPronto, FConfig.EtapaEmRota, FConfig.EtapaFinalizado};
    FColunas[cqProntos]->setVisible(FEtapas.Pronto);
    FColunas[cqEmRota]->setVisible(FEtapas.EmRota);
    FColunas[cqFinalizados]->setVisible(FEtapas.Finalizado);
    // the refresh's own rules, answered from what was read
    struct Ganchos {
        // Saves the three hooks when created and puts them back when the method ends, also by
        // exception. The temporary hooks refer to L, which does not live past this tick, so none
        // of them may remain. The reference a has to stay the first member, since the others are
        // initialised from it.
        TAtualizacaoQuadroV2& a;
        std::function<QString()> assinatura = a.LerAssinatura;
        std::function<void()> resumo = a.AtualizarResumo;
        std::function<bool()> recarregar = a.Recarregar;
        ~Ganchos() {
            a.LerAssinatura = assinatura;
            a.AtualizarResumo = resumo;
            a.Recarregar = recarregar;
        }
    } ganchos{FAtualizacao};
    FAtualizacao.LerAssinatura = [&L] { return L.Assinatura; };
    FAtualizacao.AtualizarResumo = [this, &L] { mostrarResumo(L.ResumoLido ? &L.Resumo : nullptr); };
    FAtualizacao.Recarregar = [this, &L] {
        // Thrown from inside the hook, so that Atualizar meets it just as it would a query failing
        // on the direct route.
        if (L.FalhaColunas)
            std::rethrow_exception(L.FalhaColunas);
        return recarregarQuadro([this, &L] {
            for (int c = 0; c < 5; ++c) {
                auto* q = FDM.Colunas()[c];
                if (FColunas[c]->isHidden() || !L.Lida[c]) {
                    q->Close();
                    continue;
                }
                // The rows are moved out, so L.Colunas[c] can be used only once.
                FDM.AbrirColunaCom(*q, L.Parametros[c], std::move(L.Colunas[c]));
            }
            FDM.AplicarFiltros(edBuscaPedido->Text(), tipoDoFiltro());
        });
    };
    // Not forced: FAtualizacao compares the signature from the worker with its own and reloads
    // only if they differ.
    FAtualizacao.Atualizar(false, false);
}

// Requests add up in two flags, so one made during a reading is not lost. If the bell asks while
// the cancellations are being read, FPedirNovos stays set and the end of that reading sends it.
void TFQuadroDeliveryRestV2::pedirLeituraNovos(bool ANovos, bool ACancelados) {
    FPedirNovos = FPedirNovos || ANovos;
    FPedirCancelados = FPedirCancelados || ACancelados;
    if (FLeitorNovos->Lendo())
        return; // the next reading takes it
    const bool novos = FPedirNovos, cancelados = FPedirCancelados;
    // what the reading starts from, as the GUI thread has it now
    const bool marcoLido = FCampainha.MarcoLido();
    // Copied here because the bell belongs to the GUI thread and the worker must not read it.
    // FTemTabelaLida is a number with three states: negative for not known yet, 0 for no table, 1
    // for table present.
    const int ultimoLog = FCampainha.UltimoLog(), ultimoAviso = FUltimoAvisoCancelamento, temTabela = FTemTabelaLida;
    const QString sqlCancelados = FDM.QCanceladosPlataforma.SQL();
    const bool enviado = FLeitorNovos->Ler<TLeituraNovosV2>(
        [=](bd::Conexao& c) {
            TLeituraNovosV2 l;
            // The table is looked for only until the first answer, which aplicarLeituraNovos keeps
            // for the readings that follow.
            l.TemTabela = temTabela >= 0 ? temTabela == 1 : TDMDeliveryRestV2::TemTabelaIntegracaoEm(c);
            if (novos) {
                try {
                    // The worker only counts the acceptances to send again; aplicarLeituraNovos
                    // starts the sending. A failure here leaves the count at 0 and the waiting
                    // orders are still read.
                    l.AceitesPendentes = TImportacaoPedido(c).AceitesPendentesAutomaticos();
                } catch (const std::exception&) {
                    // the next check tries again
                }
                if (l.TemTabela)
                    l.Aguardando = TDMDeliveryRestV2::NovosAguardandoEm(c);
                // Set even without the integration table; the bell then receives an empty count.
                l.Novos = true;
            }
            if (cancelados) {
                try {
                    // The first reading takes only the last log number as the marker; later ones
                    // read the cancellations against that marker.
                    if (!marcoLido)
                        l.UltimoLog = l.TemTabela ? TDMDeliveryRestV2::UltimoLogIntegracaoEm(c) : 0;
                    else if (l.TemTabela)
                        l.Linhas = c.executar(sqlCancelados,
                                              {{QStringLiteral("marcador"), ultimoLog},
                                               {QStringLiteral("evento"), QStringLiteral("ETAPA")},
                                               {QStringLiteral("mensagem"), QStringLiteral("Pedido cancelado pela plataforma.")}});
                    l.Avisos = TcDeliveryRestV2::LerAvisosDeCancelamento(c, ultimoAviso);
                    // Set last, so a failure in either read leaves it false and the GUI side
                    // applies neither rows nor notices.
                    l.Cancelados = true;
                } catch (const std::exception&) {
                    // silent: the next check tries again
                }
            }
            return l;
        },
        [this](std::optional<TLeituraNovosV2>& l, std::exception_ptr) {
            // A reading that failed as a whole applies nothing. The call with two false values
            // below adds no request; it only sends those already marked.
            if (l)
                aplicarLeituraNovos(*l);
            // what was asked meanwhile goes now
            if (FPedirNovos || FPedirCancelados)
                pedirLeituraNovos(false, false);
        });
    // The flags are cleared only if the reading was really handed over; otherwise they wait for
    // the next request.
    if (enviado) {
        FPedirNovos = false;
        FPedirCancelados = false;
    }
}

void TFQuadroDeliveryRestV2::aplicarLeituraNovos(const TLeituraNovosV2& L) {
    FTemTabelaLida = L.TemTabela ? 1 : 0;
    if (L.Novos) {
        // Starting the resend has a cost, so it is done only when the worker counted something to
        // send. It gets the connection's parameters, not the connection itself.
        if (L.AceitesPendentes > 0)
            ReenviarAceitesPendentesEmSegundoPlano(FDM.Conexao().parametros());
        FCampainha.VerificarNovos(L.Aguardando);
    }
    if (!L.Cancelados)
        return;
    try {
        if (!FCampainha.MarcoLido()) {
            // The first reading sets the marker and drops the notices already waiting, as the
            // direct route does, so only what comes later is announced.
            FCampainha.MarcarInicioCancelados(L.UltimoLog);
            TcDeliveryRestV2::AvisosDeCancelamento(L.Avisos, FUltimoAvisoCancelamento);
            return;
        }
        QList<TCampainhaV2::TCancelado> linhas;
        const bd::Resultado& r = L.Linhas;
        // Columns are found by name, so their order in the query can change, but these names
        // cannot.
        const auto coluna = [&r](const char* n) { return r.indiceColuna(QLatin1String(n)); };
        for (int i = 0; i < r.linhas(); ++i)
            linhas << TCampainhaV2::TCancelado{r.valor(i, coluna("codlog")).toInt(),
                                               r.valor(i, coluna("codentrega")).toInt(),
                                               r.valor(i, coluna("canal")).toString(),
                                               r.valor(i, coluna("plataforma")).toString(),
                                               r.valor(i, coluna("numero")).toString(),
                                               r.valor(i, coluna("cliente")).toString()};
        aplicarCancelados(linhas, L.Avisos);
    } catch (const std::exception&) {
        // silent: the next check tries again
    }
}

void TFQuadroDeliveryRestV2::aplicarCancelados(const QList<TCampainhaV2::TCancelado>& ALinhas,
                                               const bd::Resultado& AAvisos) {
    // Cancellations go to the bell before the platform's notices, in the same order as on the
    // direct route in VerificarCanceladosPlataforma.
    FCampainha.VerificarCancelados(ALinhas);
    // Refusals and disputes of a cancellation stay on screen until read.
    const QStringList avisos = TcDeliveryRestV2::AvisosDeCancelamento(AAvisos, FUltimoAvisoCancelamento);
    if (!avisos.isEmpty())
        avisar(avisos.join(QLatin1Char('\n')), int(controles::TTomAvisoC::taAlerta));
}

void TFQuadroDeliveryRestV2::PararCampainha() { FCampainha.PararCampainha(); }

// ---- the screen's registration

namespace {
// Lets the main window drive the page without knowing its class. It does not own the page: the
// parent widget does, and may destroy it first, which is why the calls test the pointer and do
// nothing once the page is gone.
class TPaginaDeliveryV2 : public mesa_telas::IPaginaDeliveryV2 {
public:
    explicit TPaginaDeliveryV2(TFQuadroDeliveryRestV2* p) : FPagina(p) {}
    QWidget* Widget() override { return FPagina; }
    void AtualizarAbaDelivery(bool AForcar, bool AComAguarde) override {
        if (FPagina)
            FPagina->AtualizarAbaDelivery(AForcar, AComAguarde);
    }
    void VerificarPedidosNovos() override {
        if (FPagina)
            FPagina->VerificarPedidosNovos();
    }
    void VerificarCanceladosPlataforma() override {
        if (FPagina)
            FPagina->VerificarCanceladosPlataforma();
    }
    bool ArrastandoCartao() override { return FPagina && FPagina->ArrastandoCartao(); }
    void PararCampainha() override {
        if (FPagina)
            FPagina->PararCampainha();
    }
    // 10 is the interval answered when the page no longer exists, so the caller still gets a
    // usable number.
    int RefreshSeg() override { return FPagina ? FPagina->RefreshSeg() : 10; }
    void NovoBalcao() override {
        if (FPagina)
            FPagina->NovoPedido(true);
    }
    void NovaEntrega() override {
        if (FPagina)
            FPagina->NovoPedido(false);
    }

private:
    // A QPointer turns null by itself when the page is destroyed; a plain pointer would be left
    // dangling.
    QPointer<TFQuadroDeliveryRestV2> FPagina;
};
} // namespace

// Registers the factory the main window uses to create the page. Only the address of the
// connection is kept, so it must stay alive for as long as pages can be made or used.
void InstalarQuadroDeliveryV2(bd::Conexao& c) {
    bd::Conexao* conexao = &c;
    mesa_telas::FabricaPaginaDeliveryV2 = [conexao](QWidget* APai) -> std::unique_ptr<mesa_telas::IPaginaDeliveryV2> {
        // The parent widget owns the page; the adapter returned below only points to it.
        auto* p = new TFQuadroDeliveryRestV2(ObterDMDeliveryRestV2(*conexao), APai);
        // the board's timers never wait on the database for the bell
        p->LerNovosEmSegundoPlano();
        return std::make_unique<TPaginaDeliveryV2>(p);
    };
}

} // namespace mesalto::entrega_telas
