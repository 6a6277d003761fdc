/*
 * Joins the tables page, an optional delivery page, the action bar and the status bar in one
 * window, and answers for what is on screen to the frame that times the refreshes and to the table
 * actions. Clicks, function keys and menu choices end in the command registry, the map or the
 * actions object. One single-shot clock drives the periodic work and is re-armed after each tick.
 * Table commands work only after LigarAcoes has run. The process-wide hooks installed here capture
 * the window, so its destructor has to take them back.
 */
#include "mesa_telas/principal_rest_v2.h"
#include "plataforma/erros/erro_operador.h"

#include "shell/caixa_mudou.h"
#include "shell/principal_servicos.h"

#include "controles/cards/barra_status.h"
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/glifo_botao.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/controller_mesa.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/funcoes_mesa_v2.h"
#include "mesa/producao_v2.h"
#include "mesa_telas/abrir_mesa_v2.h"
#include "mesa_telas/alterar_item_v2.h"
#include "mesa_telas/barra_acoes_v2.h"
#include "mesa_telas/barra_status_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "mesa_telas/mapa_mesas_v2.h"
#include "mesa_telas/menu_toque_v2.h"
#include "mesa_telas/registro_comandos_v2.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa_telas/dlg_cardapio.h"
#include "mesa_telas/dlg_lancamento_mesa.h"
#include "shell/aplicacao.h"
#include "shell/dm1.h"
#include "shell/log.h"
#include "shell/monitor_conexao.h"
#include "plataforma/bd/erro.h"
#include "shell/portao_encerramento.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace mesalto::mesa_telas {

namespace {

controles::TBotaoC* botaoTopo(QWidget* pai, const char* nome, const QString& texto, controles::TIconeC icone,
                              const QString& dica) {
    auto* b = new controles::TBotaoC(pai);
    b->setObjectName(QLatin1String(nome));
    b->setTexto(texto);
    b->setToolTip(dica);
    b->setEstilo(controles::ebSutilSobreAcento);
    b->Glifo()->setIcone(icone);
    b->setAutoLargura(true);
    b->setFixedHeight(34);
    return b;
}

} // namespace

TFPrincipalRestV2::TFPrincipalRestV2(mesa::TDMRestauranteV2& ADM, std::function<qint64()> AAgoraMs, QWidget* AParent)
    : QWidget(AParent), FDM(ADM) {
    setObjectName(QStringLiteral("FPrincipalRestV2"));
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Vianor Comanda V2"));
    setStyleSheet(QStringLiteral("#FPrincipalRestV2 { background: #F4F1EC; }"));
    // A change of the link shows on the bar at once instead of waiting for the next tick. With
    // this as context, the connection ends with the window.
    connect(&shell::TMonitorConexao::Instancia(), &shell::TMonitorConexao::estadoMudou, this,
            [this] { AtualizarBarraStatus(); });
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The window keeps the screen's size across its pages: a page laid out
    // for the first time (the delivery board, its order panel) never grows
    // it past the screen, as a layout otherwise grows its window.
    col->setSizeConstraint(QLayout::SetNoConstraint);

    tbTopo = new controles::TToolbarC(this);
    tbTopo->setObjectName(QStringLiteral("tbTopo"));
    tbTopo->setTitulo(QStringLiteral("Comanda"));
    tbTopo->setMostrarPill(true);
    tbTopo->setTextoPill(QStringLiteral("mesas"));
    tbTopo->setBotoesJanela(controles::bjMinimizar | controles::bjMaximizar | controles::bjFechar);
    tbTopo->setArrastaJanela(true);
    tbTopo->setDuploCliqueMaximiza(true);
    tbTopo->setFixedHeight(48);
    // Laid out from the right edge: the last child stands at the left.
    btConfig = botaoTopo(tbTopo, "btConfig", {}, controles::icEngrenagem, QStringLiteral("Configuração"));
    btRelatorios = botaoTopo(tbTopo, "btRelatorios", {}, controles::icGrafico, QStringLiteral("Relatórios"));
    auto* btGaveta = botaoTopo(tbTopo, "btGaveta", {}, controles::icDinheiro, QStringLiteral("Abrir a gaveta"));
    auto* btAtualizar = botaoTopo(tbTopo, "btAtualizar", {}, controles::icAtualizar, QStringLiteral("Atualizar"));
    // The classic screen, for what only it offers (Esc there comes back).
    auto* btAcaoLegada = botaoTopo(tbTopo, "btAcaoLegada", {}, controles::icRestaurar, QStringLiteral("Tela clássica"));
    btAbaDelivery = botaoTopo(tbTopo, "btAbaDelivery", QStringLiteral("Delivery"), controles::icSacola,
                              QStringLiteral("O quadro dos pedidos de delivery"));
    // F12 is given to the tab that is not in front; MostrarAba moves it at each switch.
    btAbaDelivery->setAtalho(QStringLiteral("F12"));
    btAbaMesas = botaoTopo(tbTopo, "btAbaMesas", QStringLiteral("Mesas"), controles::icMesa,
                           QStringLiteral("O mapa de mesas"));
    for (auto* b : {btAbaMesas, btAbaDelivery}) {
        b->setGroupIndex(1);
        b->setEstiloMarcado(controles::ebSobreAcento);
    }
    btAbaMesas->setDown(true);
    // A click on the tab already in front does nothing, so it causes no reload.
    btAbaMesas->OnClick = [this] {
        if (FFrame->AbaDelivery())
            MostrarAba(false);
    };
    btAbaDelivery->OnClick = [this] {
        if (!FFrame->AbaDelivery())
            MostrarAba(true);
    };
    // Refreshes only the page in front. The forced map reload also keeps its consumption up to
    // date.
    btAtualizar->OnClick = [this] {
        if (FFrame->AbaDelivery())
            AtualizarAbaDelivery(true, false);
        else
            RecarregarMapa(true);
    };
    // The registered command comes first; the drawer is opened directly only when the registry
    // reports that it ran nothing.
    btGaveta->OnClick = [] {
        if (!RegistroComandosV2().Executar(QStringLiteral("gaveta")))
            mesa::AbrirGavetaV2(true);
    };
    btAcaoLegada->OnClick = [this] { IrParaTelaClassica(); };
    btRelatorios->OnClick = [this] { AbrirMenu(TMenuV2::Relatorios); };
    btConfig->OnClick = [this] { AbrirMenu(TMenuV2::Configuracao); };
    // Closing goes through close(), so the title bar's button meets the same PodeFechar check in
    // closeEvent as any other way of closing the window.
    tbTopo->OnBotaoJanela = [this](controles::TToolbarC*, controles::TBotaoJanelaC b) {
        if (b == controles::bjFechar)
            close();
    };
    col->addWidget(tbTopo);

    FAbas = new QStackedWidget(this);
    auto* pnAbaMesas = new QWidget(FAbas);
    pnAbaMesas->setObjectName(QStringLiteral("pnAbaMesasFrame"));
    auto* colMesas = new QVBoxLayout(pnAbaMesas);
    colMesas->setContentsMargins(0, 0, 0, 0);
    colMesas->setSpacing(0);
    FMapa = new TMapaMesasV2(FDM, pnAbaMesas);
    FMapa->Avisar = [this](const QString& t, mesa::TTomAvisoV2 tom) { Avisar(t, tom); };
    // The bar's till is read by the worker with the board: when asked, after
    // a periodic look found the board changed (or a failed one), or once a
    // minute; not after the program's own launches and moves.
    FMapa->BarraNoPedido = [this](bool AForcado) {
        using B = mesa::TPedidoQuadroV2::TBarra;
        // The exchange clears the request as it reads it, so one request is met by one reading. A
        // request made after this point stays up for AposLeitura to find.
        const bool pedida = std::exchange(FPedirBarra, false);
        if (pedida || FMapa->SemDados() || FAgoraMs() - FBarraLidaEm >= IntervaloBarraStatusMs)
            return B::Sim;
        // Here the bar is neither asked for nor old. A forced reload, such as the one after a
        // launch, leaves it out, while a periodic look brings it only if the board changed.
        return AForcado ? B::Nao : B::SeMudou;
    };
    // Passing the address marks that a reading took place, even when the optional inside holds no
    // till.
    FMapa->BarraLida = [this](const std::optional<mesa::TCaixaDaBarraV2>& ACaixa) { mostrarBarra(&ACaixa); };
    // Runs after each reading, with or without the till: the null pointer renews only the user and
    // the connection on the bar.
    FMapa->AposLeitura = [this](bool) {
        mostrarBarra(nullptr);
        // Asked while this reading was out: the next one brings it.
        if (FPedirBarra)
            AtualizarBarraStatus();
        atualizarPill();
    };
    // The setting is looked up at each question rather than copied into the map.
    FMapa->PermitirLancarComConta = [] {
        return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada(QStringLiteral("permitirlancaritensmesaconta"),
                                                                          false);
    };
    colMesas->addWidget(FMapa, 1);
    FBarraAcoes = new TBarraAcoesV2(pnAbaMesas);
    FBarraAcoes->OnAcao = [this](const QString& n) { shell::Protegido("TFPrincipalRestV2", [&] { acaoDaBarra(n); }); };
    colMesas->addWidget(FBarraAcoes);
    FAbas->addWidget(pnAbaMesas);
    col->addWidget(FAbas, 1);
    // The cancel button follows the map's launching state, so it is on only while the table on
    // screen allows launches.
    FMapa->LancamentoMudou = [this](bool pode) {
        if (auto* b = FBarraAcoes->Botao(QStringLiteral("btCancelarItem")))
            b->setEnabled(pode);
        atualizarPill();
    };
    FMapa->PillMudou = [this](const QString&) { atualizarPill(); };
    FMapa->AjustarCampoLancamento();

    // The delivery page, once the delivery screens registered it.
    if (FabricaPaginaDeliveryV2)
        FDelivery = FabricaPaginaDeliveryV2(FAbas);
    // Added second, the delivery page gets index 1, the index MostrarAba switches to. Adding
    // another page before it would break that.
    if (FDelivery && FDelivery->Widget())
        FAbas->addWidget(FDelivery->Widget());
    // Without a delivery page its tab is hidden, and MostrarAba refuses to go there.
    btAbaDelivery->setVisible(FDelivery != nullptr);
    // A stacked widget asks every page for its least size, shown or not: the
    // page in the back must not make the board taller than the one in front.
    const auto soAPaginaDaFrente = [this] {
        for (int i = 0; i < FAbas->count(); ++i) {
            QWidget* p = FAbas->widget(i);
            // With the Ignored policy a page's size hint no longer counts, so only the front page
            // shapes the stack.
            const auto pol = i == FAbas->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            p->setSizePolicy(pol, pol);
        }
    };
    connect(FAbas, &QStackedWidget::currentChanged, this, soAPaginaDaFrente);
    // The first page became current before the signal was connected, so the policies are set once
    // by hand.
    soAPaginaDaFrente();

    FBarra = new controles::TBarraStatusC(this);
    FBarra->setObjectName(QStringLiteral("sbStatus"));
    MontarBarraStatusV2(*FBarra);
    col->addWidget(FBarra);
    FAvisoC = new controles::TAvisoC(this);
    FAvisoC->setObjectName(QStringLiteral("aviso"));

    // Without a clock from the caller the system time in milliseconds is used. The frame's timers
    // and the age of the bar's figures are measured by the same clock.
    if (!AAgoraMs)
        AAgoraMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    FAgoraMs = AAgoraMs;
    // The board's interval is passed as a function, so the frame can ask for it again when the
    // configuration changes.
    FFrame = std::make_unique<mesa::TFramePrincipalV2>(*this, AAgoraMs, [this] { return FDM.TempoAtualizacaoMs(); });
    FRelogio = new QTimer(this);
    FRelogio->setSingleShot(true);
    connect(FRelogio, &QTimer::timeout, this, [this] {
        // a failing tick must not leave the one-shot clock unarmed
        shell::Protegido("TFPrincipalRestV2.Relogio", [this] { FFrame->Processar(); }, false);
        shell::Protegido("TFPrincipalRestV2.Relogio", [this] { agendar(); }, false);
    });
    // The function keys with any modifier reach the key map, which decides.
    for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
        for (const Qt::KeyboardModifiers mod :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
            // Twelve keys with four modifier states make 48 shortcuts. Two modifiers together,
            // such as Ctrl+Shift+F5, match none of them.
            auto* s = new QShortcut(QKeySequence(int(mod) | k), this);
            s->setContext(Qt::WindowShortcut);
            connect(s, &QShortcut::activated, this,
                    [this, k, mod] { shell::Protegido("TFPrincipalRestV2", [&] { ExecutarTecla(k, mod); }); });
        }
    // Enter in the table search is not a function key, so it reaches the key map through
    // eventFilter.
    FMapa->BuscaMesa()->installEventFilter(this);
    // The commands that change what the board shows reload it afterwards.
    RegistroComandosV2().RecarregarTela = [this] {
        // The configuration is applied before the reload, so the reloaded board is already drawn
        // with the new limits.
        AplicarConfiguracaoNaTela();
        RecarregarMapa(true);
    };
    RegistroComandosV2().Registrar(
        QStringLiteral("atendimento"),
        [] {
            // The service modes only with the operator's till open.
            if (mesa::GanchoVerificarOperadorAberto && !mesa::GanchoVerificarOperadorAberto())
                return;
            // Reached when the hook says the operator's till is open, or when no hook is installed
            // to ask.
            TFAtendimentoRestV2::Executar();
        },
        false, true);
    // A till opened or closed in the supervision shows on the bar at once.
    shell::GanchoCaixaMudou = [this] { AtualizarBarraStatus(); };
    PodeFechar = [] {
        // The V2 questions answer the closing gate only while it is asked.
        shell::TPortaoEncerramentoAtivo portao(PortaoV2());
        // The return value is worked out while the gate object still exists; the gate is released
        // only afterwards.
        return shell::EncerrarProgramasAuxiliares();
    };
    // The available geometry leaves the taskbar uncovered, which matters for a window without a
    // frame.
    if (QScreen* s = QGuiApplication::primaryScreen())
        setGeometry(s->availableGeometry());
    // Left to the end because it uses the map, the action bar and the frame, and the clock is
    // armed once they are all in place.
    AplicarConfiguracaoNaTela();
    agendar();
}

// The hooks and registry entries outlive the window and hold a pointer to it, so any left behind
// would call into a destroyed object.
TFPrincipalRestV2::~TFPrincipalRestV2() {
    shell::GanchoCaixaMudou = nullptr;
    auto& r = RegistroComandosV2();
    r.RecarregarTela = {};
    r.Remover(QStringLiteral("atendimento"));
    // These hooks exist only if LigarAcoes ran. The launch opener is put back to the one found
    // there, while the others are emptied.
    if (FAcoes) {
        r.Remover(QStringLiteral("reabrir"));
        mesa::GanchoAbrirMesaDestinoV2 = {};
        GanchoPerguntasCarrinhoV2 = {};
        mesa::AbridorLancamentoMesaV2 = FAbridorLancamentoAnterior;
    }
    // The clock stops before the frame does, so no tick can reach a frame that is being taken
    // down.
    FRelogio->stop();
    FFrame->Parar();
    if (FDelivery)
        FDelivery->PararCampainha();
}

// Connects the table operations to the window. The lambdas and hooks keep references to
// AControlador, AFuncoes and AComum, so these must outlive the window. Call it once per window: a
// second call would save this window's own launch opener as the one to restore.
void TFPrincipalRestV2::LigarAcoes(mesa::TController_Mesa& AControlador, mesa::TFuncoesMesaV2& AFuncoes,
                                   mesa::IDialogosMesaV2& ADialogos, mesa::TDMComumRestV2& AComum) {
    FControlador = &AControlador;
    FAcoes = std::make_unique<TAcoesMesaV2>(AControlador, AFuncoes, ADialogos, FDM, AComum, *this,
                                            [this](const QString& t, mesa::TTomAvisoV2 tom) { Avisar(t, tom); });
    // The common data module sends the line's product photo.
    FAcoes->AlterarItem = [this, &AComum](int seq, bool preco, const QString& unidade, bool fracionavel) {
        // The preco flag picks between the two modes of the same dialog, price or quantity.
        return TFAlterarItemRestV2::Executar(FControlador, nullptr, seq,
                                             preco ? mesa::TModoAlterarItemV2::maPreco
                                                   : mesa::TModoAlterarItemV2::maQuantidade,
                                             unidade, fracionavel, mesa::TOrigemItemV2::oiMesa, &AComum);
    };
    FAcoes->IrParaTelaClassica = [this] { IrParaTelaClassica(); };
    FMapa->AbrirMesaDoCard = [this] { FAcoes->AbrirMesa(); };
    FMapa->EnviarParaProducao = [this](int pedido) { mesa::EnviarParaProducao(*FControlador, pedido); };
    // "Reabrir mesa" of the menu on the table on screen; the reopened one comes on screen.
    RegistroComandosV2().Registrar(QStringLiteral("reabrir"), [this] { FAcoes->ReabrirMesa(); }, false, true);
    // The dialogs' questions answered by the board's table operations.
    mesa::GanchoAbrirMesaDestinoV2 = [this, &AFuncoes](int cod, std::unique_ptr<domain::TMesa>& mesa, bool& agora) {
        return AFuncoes.AbrirMesaDestino(cod, &FAcoes->Aviso(), mesa, agora);
    };
    // The launching screen filters the board's own consumption while it is open.
    FAbridorLancamentoAnterior = mesa::AbridorLancamentoMesaV2;
    // The earlier opener was saved just above, before this assignment replaces it, so that the
    // destructor can restore it.
    mesa::AbridorLancamentoMesaV2 = [this](int cod, int, const QString&) {
        return TFLancamentoMesaRestV2::Executar(FDM.Conexao(), cod, &FDM);
    };
    GanchoPerguntasCarrinhoV2.Atendente = [&AFuncoes](int cod, int& vendedor) {
        return AFuncoes.EscolherAtendenteLancamento(cod, vendedor);
    };
    // The table is the one on screen when the question is asked, not when the hook was installed.
    GanchoPerguntasCarrinhoV2.Cliente = [this, &AFuncoes](const QString& item, double valor, QString& cliente) {
        return AFuncoes.EscolherClienteItem(CodMesaNaTela(), item, valor, cliente);
    };
    // An empty key means the menu was dismissed, and then no action runs. The item menu below
    // follows the same rule.
    FMapa->OpcoesDaMesa = [this](const QPoint& p) {
        const QString k = escolher(FAcoes->MenuMesa(), p);
        if (!k.isEmpty())
            FAcoes->AcaoMenuMesa(k);
    };
    FMapa->OpcoesDoItem = [this](const QPoint& p) {
        const QString k = escolher(FAcoes->MenuItem(), p);
        if (!k.isEmpty())
            FAcoes->AcaoMenuItem(k);
    };
    FMapa->MostrarAdicionais = [this](const QStringList& partes, const QPoint& p) {
        QVector<TEntradaMenuV2> e;
        // Each add-on's key is its position in the list, so repeated names still make distinct
        // entries.
        for (int i = 0; i < partes.size(); ++i)
            e.append({partes[i], controles::icCubo, QString::number(i)});
        escolher(e, p); // the menu only lists the add-ons
    };
    auto* ed = FMapa->BuscaProduto();
    // The suggestions read the product query of the common data module directly, so the field
    // depends on that module staying alive.
    ed->setDataSourceSugestoes(&AComum.QProdutos);
    ed->setCamposSugestoes(QStringLiteral("codigoexibido;descricao;precoexibido"));
    ed->setCampoChaveSugestoes(QStringLiteral("codproduto"));
    ed->DestacarPrimeiraSugestao = true;
    // Below the field lies the consumption list, the item just launched at its top.
    ed->SugestoesAcima = true;
    // Each change of the text asks SugerirProdutos, whose answer decides whether the list is shown
    // or hidden; text that gives no suggestions closes a list left from the previous key.
    ed->OnChange = [this](controles::TEditC* e) {
        if (FAcoes->SugerirProdutos(e->Text()))
            e->MostrarSugestoes();
        else
            e->EsconderSugestoes();
    };
    ed->OnKeyDown = [this](controles::TEditC* e, QKeyEvent* k) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            k->accept();
            // The text is copied now and launched on the next turn of the event loop, after the
            // field has finished with this key. Launching may change the field, so the later call
            // must not read it again.
            const QString t = e->Text();
            QTimer::singleShot(0, this, [this, t] { FAcoes->LancarDigitado(t); });
        }
    };
    ed->OnEscolherSugestao = [this](controles::TEditC* e, const QString&) {
        // Deferred for the same reason as Enter: the field is still handling the choice while this
        // runs.
        const QString t = e->Text();
        QTimer::singleShot(0, this, [this, t] { FAcoes->LancarSugestao(t); });
    };
    ed->OnClick = [this](controles::TEditC* e) {
        // With a physical keyboard the click only places the cursor. With the on-screen one a
        // dialog asks for the text; cancelling it leaves the field as it was, and a blank answer
        // empties the field without launching anything.
        if (!RestV2().TecladoNaTela())
            return;
        QString t = e->Text();
        if (PerguntarTexto(QStringLiteral("Lançar produto"), QStringLiteral("Código, descrição ou código alternativo"),
                           t, 0)) {
            e->setText(t);
            if (!t.trimmed().isEmpty())
                FAcoes->LancarDigitado(t);
        }
    };
    FMapa->BotaoCardapio()->OnClick = [this] { FAcoes->Cardapio(); };
}

// Carries the configuration to the screen, at construction and again whenever a command asks for
// the screen to be reloaded.
void TFPrincipalRestV2::AplicarConfiguracaoNaTela() {
    const int alerta = FDM.MinutosSemPedirAlerta();
    // The second limit is twice the first: an alert of 20 minutes gives limits of 20 and 40.
    FMapa->DefinirLimitesSemPedir({alerta, alerta * 2});
    if (FFrame)
        FFrame->AjustarIntervaloDoQuadro();
    auto& cfg = domain::TcConfiguracaoRestV2::ConfiguracaoRestV2();
    // The comparison ignores case, and whatever is not "mesa" becomes "Comanda": "MESA" gives
    // "Mesa", an empty setting gives "Comanda".
    if (shell::TDM1* dm1 = shell::DM1())
        dm1->TipoMesa = cfg.TipoMesa().compare(QLatin1String("mesa"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("Mesa")
                            : QStringLiteral("Comanda");
    MostrarBalcaoFicha(cfg.Ligada2(QStringLiteral("rest_botao_ficha_principal"), false));
}

void TFPrincipalRestV2::MostrarBalcaoFicha(bool AMostrar) { FBarraAcoes->MostrarBalcaoFicha(AMostrar); }

// Switches the stack, the tabs and the frame together. A request for a delivery page that does not
// exist leaves everything as it was.
void TFPrincipalRestV2::MostrarAba(bool ADelivery) {
    if (ADelivery && !FDelivery)
        return;
    // Lives until the method returns, so it also spans the frame's own switch further down.
    std::optional<shell::TrechoDesempenho> trecho;
    if (ADelivery) {
        trecho.emplace(QStringLiteral("Delivery: abrir a aba"));
        // The frame gets the page's refresh interval before it is told that the page is in front.
        FFrame->DefinirRefreshSeg(FDelivery->RefreshSeg());
    }
    FAbas->setCurrentIndex(ADelivery ? 1 : 0);
    btAbaMesas->setDown(!ADelivery);
    btAbaDelivery->setDown(ADelivery);
    btAbaMesas->setAtalho(ADelivery ? QStringLiteral("F12") : QString());
    btAbaDelivery->setAtalho(ADelivery ? QString() : QStringLiteral("F12"));
    if (ADelivery) {
        // Opening the page silences the bell for the orders it is about to show.
        FDelivery->PararCampainha();
        tbTopo->setTextoPill(QStringLiteral("delivery"));
        // The board of the last load shows at once; the reload follows.
        if (FAbas->currentWidget() && FAbas->currentWidget()->isVisible())
            FAbas->currentWidget()->repaint();
        shell::MarcarLogDesempenho(QStringLiteral("mostrou a aba (quadro da ultima carga)"));
    }
    // From here on AbaDelivery() answers for the new page. The pill is refreshed after this call
    // because atualizarPill leaves the text alone while the frame still says delivery.
    FFrame->MostrarAba(ADelivery);
    if (!ADelivery) {
        FMapa->BuscaMesa()->setFocus();
        atualizarPill();
    }
}

void TFPrincipalRestV2::IniciarDesempenho(const QString& ATitulo) { shell::IniciarLogDesempenho(ATitulo); }
void TFPrincipalRestV2::FinalizarDesempenho() { shell::FinalizarLogDesempenho(); }

// Returns whether the key was used. The event filter depends on that answer to decide if the
// search field still gets its Enter.
bool TFPrincipalRestV2::ExecutarTecla(int ATecla, Qt::KeyboardModifiers AModificadores) {
    const bool delivery = FFrame->AbaDelivery();
    auto* busca = FMapa->BuscaMesa();
    const bool naBusca = busca->hasFocus();
    using C = TComandoTeclaV2;
    // The page and the focus go into the lookup, so one key can mean different things on each page
    // or inside the search field.
    const auto cmd = ComandoDaTeclaV2(ATecla, AModificadores, delivery ? TPaginaV2::Entregas : TPaginaV2::Mesas, naBusca);
    switch (cmd) {
    case C::Nenhum:
        return false;
    case C::TrocarPagina:
        MostrarAba(!delivery);
        // Without a delivery page MostrarAba changed nothing, so the key counts as not used.
        return FDelivery != nullptr;
    case C::NovoBalcao:
    case C::NovaEntrega:
        // The window's shortcuts take F2 and F3 before the page sees them.
        if (!FDelivery)
            return false;
        if (cmd == C::NovoBalcao)
            FDelivery->NovoBalcao();
        else
            FDelivery->NovaEntrega();
        return true;
    // The focus goes to the list only if it has cards, and to the first card when none had it. The
    // key counts as used even when the list is empty.
    case C::FocarMapa: {
        auto* lista = FMapa->ListaMesas();
        if (lista->isEnabled() && lista->Quantidade() > 0) {
            lista->setFocus();
            if (lista->IndiceFoco() < 0)
                lista->FocarPorIndice(0);
        }
        return true;
    }
    case C::FocarBuscaMesa:
        busca->setFocus();
        return true;
    case C::ImprimirProducaoPendente:
        // With no board data there is nothing reliable to print from, so the operator gets the
        // notice instead.
        if (FMapa->SemDados())
            Avisar(TMapaMesasV2::TextoComandoSemDados(), mesa::TTomAvisoV2::taErro);
        else
            FMapa->ImprimirProducaoPendente();
        return true;
    case C::LancarNaMesa:
        if (FMapa->SemDados())
            Avisar(TMapaMesasV2::TextoComandoSemDados(), mesa::TTomAvisoV2::taErro);
        else if (FAcoes)
            FAcoes->LancarNaMesa();
        return true;
    // These keys take the same path as the bar's buttons, so the checks in acaoDaBarra hold for
    // both.
    case C::Receber: acaoDaBarra(QStringLiteral("btReceber")); return true;
    case C::AbrirMesa: acaoDaBarra(QStringLiteral("btAbrir")); return true;
    case C::TransferirMesa: acaoDaBarra(QStringLiteral("btTransfGeral")); return true;
    case C::JuntarMesas: acaoDaBarra(QStringLiteral("btJuntar")); return true;
    case C::TransferirProduto: acaoDaBarra(QStringLiteral("btTransfProduto")); return true;
    case C::CancelarItem: acaoDaBarra(QStringLiteral("btCancelarItem")); return true;
    case C::Conta: acaoDaBarra(QStringLiteral("btConta")); return true;
    case C::Atendimento: acaoDaBarra(QStringLiteral("btAtendimento")); return true;
    }
    return false;
}

// Only Enter, main or keypad, is looked at. When the key map has no use for it, the event goes on
// to the field as usual.
bool TFPrincipalRestV2::eventFilter(QObject* AObjeto, QEvent* AEvento) {
    if (AObjeto == FMapa->BuscaMesa() && AEvento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(AEvento);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && ExecutarTecla(k->key(), k->modifiers()))
            return true;
    }
    return QWidget::eventFilter(AObjeto, AEvento);
}

void TFPrincipalRestV2::AbrirMenu(TMenuV2 AMenu, const QPoint& APonto) {
    auto* b = AMenu == TMenuV2::Relatorios ? btRelatorios : btConfig;
    // Without a point the menu opens under its button, aligned to its left edge. QPoint(0, 0) is a
    // null point, so it also means "under the button".
    const QPoint p = APonto.isNull() ? b->mapToGlobal(QPoint(0, b->height())) : APonto;
    // Only the commands the registry currently reports as visible are offered.
    const QString k = escolher(RegistroComandosV2().Visiveis(AMenu), p);
    if (!k.isEmpty())
        RegistroComandosV2().AcaoMenu(AMenu, k);
}

// Single entry for the bar's buttons and their keys, chosen by button name. Attendance, till and
// counter are handled before the checks on FAcoes and on the board's data, so they keep working
// while the board cannot be read. An unknown name does nothing.
void TFPrincipalRestV2::acaoDaBarra(const QString& n) {
    if (n == QLatin1String("btAtendimento")) {
        RegistroComandosV2().Executar(QStringLiteral("atendimento"));
        return;
    }
    if (n == QLatin1String("btCaixa")) {
        // AbrirCaixa is the fallback for when the registry ran no "caixa" command.
        if (!RegistroComandosV2().Executar(QStringLiteral("caixa")) && AbrirCaixa)
            AbrirCaixa();
        // the till may have been opened or closed there
        AtualizarBarraStatus();
        return;
    }
    if (n == QLatin1String("btBalcao") || n == QLatin1String("btBalcaoFicha")) {
        // The setting blocks only the ticket sale; the ordinary counter sale goes on past it.
        if (n == QLatin1String("btBalcaoFicha") &&
            domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada2(QStringLiteral("bloqueaemissaofichabalcao"), false)) {
            mesa::InformarV2(QStringLiteral("Ficha"), QStringLiteral("Venda de ficha bloqueada na configuração."));
            return;
        }
        if (!AbridorNovoBalcaoV2) {
            mesa::InformarV2(QStringLiteral("Balcão"), QStringLiteral("O balcão não está disponível nesta versão."));
            return;
        }
        // A failure in the counter becomes an error notice and does not leave this method, so the
        // refresh below still runs.
        try {
            AbridorNovoBalcaoV2(n == QLatin1String("btBalcaoFicha"));
        } catch (const std::exception& e) {
            Avisar(erros::TextoErroOperador(e), mesa::TTomAvisoV2::taErro);
        }
        if (FFrame->AbaDelivery())
            AtualizarAbaDelivery(true, false);
        return;
    }
    // Until LigarAcoes has run, the table buttons do nothing.
    if (!FAcoes)
        return;
    // The board's rows could not be read: nothing acts on what it showed before.
    if (FMapa->SemDados()) {
        Avisar(TMapaMesasV2::TextoComandoSemDados(), mesa::TTomAvisoV2::taErro);
        return;
    }
    if (n == QLatin1String("btAbrir"))
        FAcoes->AbrirMesa();
    else if (n == QLatin1String("btJuntar"))
        FAcoes->Juntar(0);
    else if (n == QLatin1String("btTransfGeral"))
        FAcoes->TransferirMesa();
    else if (n == QLatin1String("btTransfProduto"))
        FAcoes->TransferirItemDaMesa(0);
    else if (n == QLatin1String("btConta"))
        FAcoes->Conta();
    else if (n == QLatin1String("btReceber"))
        FAcoes->Receber();
    else if (n == QLatin1String("btCancelarItem"))
        FAcoes->CancelarItem();
}

// Shows the menu and returns the key of the chosen entry, or an empty string when it is dismissed.
// The texts offered are kept in FUltimoMenu before anything opens, and a set EscolherNoMenu
// answers in place of the real menu.
QString TFPrincipalRestV2::escolher(const QVector<TEntradaMenuV2>& AEntradas, const QPoint& APonto) {
    FUltimoMenu.clear();
    for (const auto& e : AEntradas)
        if (!e.Separador())
            FUltimoMenu << e.Texto;
    if (EscolherNoMenu)
        return EscolherNoMenu(AEntradas, APonto);
    QMenu* menu = MontarMenuV2(AEntradas, this);
    QAction* a = menu->exec(APonto);
    // The key is copied out before the menu goes, since the action belongs to the menu.
    const QString chave = a ? a->data().toString() : QString();
    // The window is the menu's parent, so without this each menu opened would stay in memory until
    // the window closes.
    menu->deleteLater();
    return chave;
}

void TFPrincipalRestV2::atualizarPill() {
    // The map can call this during construction, before the frame exists, so a missing frame
    // counts as the tables page. With delivery in front, its own pill text stays.
    if (!FFrame || !FFrame->AbaDelivery())
        tbTopo->setTextoPill(FMapa->Pill());
}

// Arms the clock for the frame's nearest deadline. A negative time means nothing is waiting and
// stops it; 0 fires on the next turn of the event loop, 1500 after a second and a half.
void TFPrincipalRestV2::agendar() {
    const qint64 ms = FFrame->Temporizadores().MsAteProximo();
    if (ms < 0)
        FRelogio->stop();
    else
        FRelogio->start(int(std::max<qint64>(ms, 0)));
}

// Also runs on the way back from the classic screen. The clock is armed last, so that it takes in
// the deadlines the frame sets in Mostrar.
void TFPrincipalRestV2::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    FFrame->Mostrar();
    FMapa->BuscaProduto()->DestacarPrimeiraSugestao = true;
    mostrarBarra(nullptr);
    atualizarPill();
    agendar();
}

void TFPrincipalRestV2::closeEvent(QCloseEvent* e) {
    // A refusal must ignore the event, or the window would close anyway. With no PodeFechar set,
    // closing is allowed.
    if (PodeFechar && !PodeFechar()) {
        e->ignore();
        return;
    }
    e->accept();
}

// ---------------------------------------------------------------- ITelaMesaV2

int TFPrincipalRestV2::CodMesaNaTela() { return FMapa->CodMesaNaTela(); }
QString TFPrincipalRestV2::NomeMesaNaTela() { return FMapa->NomeMesaNaTela(); }
bool TFPrincipalRestV2::MesaNaTelaAberta() { return FMapa->MesaNaTelaAberta(); }
bool TFPrincipalRestV2::MesaNaTelaTravada() { return FMapa->MesaNaTelaTravada(); }
// The order comes from the data module, while the table's code and state come from the map.
int TFPrincipalRestV2::CodPedidoNaTela() { return FDM.CodPedido(); }

// A query that is not open counts as no consumption.
bool TFPrincipalRestV2::TemConsumo() { return FDM.QItens.Active() && !FDM.QItens.IsEmpty(); }

// Copies the current row of the consumption query into a plain value, so the caller's item stays
// the same when the query later moves or reloads. With no current row the item is returned as
// constructed, without Existe being set here.
TItemNaTelaV2 TFPrincipalRestV2::ItemCorrente() {
    TItemNaTelaV2 it;
    auto& q = FDM.QItens;
    if (!q.Active() || q.IsEmpty() || q.Eof())
        return it;
    const auto c = [&q](const char* n) -> dados::Campo& { return q.FieldByName(QLatin1String(n)); };
    it.Existe = true;
    it.Sequencia = int(c("sequencia").AsInteger());
    it.CodProdutoPedido = int(c("codprodutopedido").AsInteger());
    it.QtdSubitens = int(c("qtdsubitens").AsInteger());
    it.Situacao = c("situacao").AsString();
    it.Cliente = c("cliente").AsString();
    it.Descricao = c("descricao").AsString();
    it.Unidade = c("unidademedida").AsString();
    it.Cancelado = c("cancelado").AsBoolean();
    it.Fracionavel = c("fracionavel").AsBoolean();
    it.Quantidade = c("quantidade").AsFloat();
    it.ValorTotal = c("valortotalitem").AsFloat();
    return it;
}

void TFPrincipalRestV2::IrParaMesa(int ACodMesa) {
    // With the worker the bar comes with the reload asked here.
    FPedirBarra = true;
    // The request flag goes up before this call because BarraNoPedido reads and clears it when the
    // map prepares a reading.
    FMapa->IrParaMesa(ACodMesa);
    if (!FMapa->Leitor())
        AtualizarBarraStatus();
    atualizarPill();
}

// Takes the same steps as IrParaMesa, with the map's second argument set.
void TFPrincipalRestV2::IrParaMesaAberta(int ACodMesa) {
    FPedirBarra = true;
    FMapa->IrParaMesa(ACodMesa, true);
    if (!FMapa->Leitor())
        AtualizarBarraStatus();
    atualizarPill();
}

void TFPrincipalRestV2::FocarBuscaProduto() {
    // After the table a command went to is on screen (its launch field on).
    FMapa->QuandoNaTela([this] {
        // Checked when the table arrives, not when the focus was asked for, because the field's
        // state depends on that table.
        if (FMapa->BuscaProduto()->isEnabled())
            FMapa->BuscaProduto()->SetFocus();
    });
}

void TFPrincipalRestV2::LimparBuscaProduto() { FMapa->BuscaProduto()->setText(QString()); }

void TFPrincipalRestV2::MostrarSugestoes(bool AMostrar) {
    if (AMostrar)
        FMapa->BuscaProduto()->MostrarSugestoes();
    else
        FMapa->BuscaProduto()->EsconderSugestoes();
}

// ---------------------------------------------------------------- frame pages

void TFPrincipalRestV2::RecarregarMapa(bool AForcarConsumo) {
    // Taken before the reload and compared after it. A count that goes from 4 to 5 means the tick
    // found nothing new; one that stays at 4 on an unforced reload makes the bar due.
    const int semMudanca = FMapa->TiquesSemMudanca();
    FMapa->RecarregarMapa(AForcarConsumo);
    // Read on the worker: the bar follows its answer (AposLeitura).
    if (FMapa->Leitor())
        return;
    // An unchanged board sends its one query: the bar (this workstation's
    // till, which the till screens refresh themselves) is read again when a
    // tick found the board changed, or once a minute; not after the
    // program's own launches and moves.
    const bool tiqueMudou = !AForcarConsumo && FMapa->TiquesSemMudanca() == semMudanca;
    // However quiet the board is, figures older than the interval are read again.
    if (tiqueMudou || FAgoraMs() - FBarraLidaEm >= IntervaloBarraStatusMs)
        AtualizarBarraStatus();
    atualizarPill();
}
void TFPrincipalRestV2::AbrirMapa() {
    FMapa->AbrirMapa();
    atualizarPill();
}
void TFPrincipalRestV2::AtualizarContadoresMapa() { FMapa->AtualizarContadoresMapa(); }
bool TFPrincipalRestV2::TemMesaNaTela() { return FMapa->CodMesaNaTela() > 0; }
void TFPrincipalRestV2::LimparMesaSelecionada() {
    FMapa->LimparMesaSelecionada();
    atualizarPill();
}

// Brings the bar up to date by one of two ways: through the worker's next reading when the map has
// one, or by a query made here and now when it has not.
void TFPrincipalRestV2::AtualizarBarraStatus() {
    if (FMapa->Leitor()) {
        // Read by the worker: with the reading out, or with one sent now
        // (none while the link is down: the monitor says when it is back).
        FPedirBarra = true;
        // With a reading already out none is sent: AposLeitura finds the flag still up and calls
        // this method again. The bar meanwhile gets the user and the connection right away.
        if (!FMapa->Leitor()->Lendo() && shell::TextoSemConexao().isEmpty() && !FMapa->SemDados())
            FMapa->RecarregarMapa(false);
        mostrarBarra(nullptr);
        return;
    }
    std::optional<mesa::TCaixaDaBarraV2> caixa;
    // Tells "read, and there is no till" from "not read": both leave the optional empty, but only
    // the first may replace the figures on the bar.
    bool lido = false;
    if (shell::TextoSemConexao().isEmpty() && !FMapa->SemDados()) {
        // A failed query also stamps the time, so the periodic check waits a full interval before
        // it tries again.
        try {
            caixa = mesa::TDMRestauranteV2::LerCaixaDaBarra(FDM.Conexao());
            lido = true;
        } catch (const std::exception&) {
            // the bar keeps what it showed; the monitor reports a lost server
            FBarraLidaEm = FAgoraMs();
        }
    }
    mostrarBarra(lido ? &caixa : nullptr);
}

// A null ACaixa means no till reading took place; a pointer to an empty optional is a reading that
// found no till.
void TFPrincipalRestV2::mostrarBarra(const std::optional<mesa::TCaixaDaBarraV2>* ACaixa) {
    QString semConexao = shell::TextoSemConexao();
    // The board's worker found the link gone before the monitor did.
    if (semConexao.isEmpty() && FMapa->SemConexao())
        semConexao = QString::fromUtf8(bd::MensagemSemConexao);
    // A reading is used only with the link up and the board's data present. Otherwise the old
    // figures stay and their time is not renewed, so they remain due.
    if (ACaixa && semConexao.isEmpty() && !FMapa->SemDados()) {
        QString usuario, caixa, abertura, servidor;
        bool aberto = false;
        FBarraLidaEm = FAgoraMs();
        FDM.DadosDaBarra(*ACaixa, usuario, caixa, abertura, servidor, aberto);
        MostrarBarraStatusV2(*FBarra, mesa::SegmentosDaBarra(usuario, caixa, abertura, servidor, aberto,
                                                             QCoreApplication::applicationVersion()));
    } else if (mesa::GanchoUsuarioLogado) {
        // Who is logged in is known here: after a new login the bar never
        // names the last operator while the till's figures are on their way.
        const QString usuario = mesa::GanchoUsuarioLogado();
        if (auto* i = FBarra->ItemDaChave(QStringLiteral("usuario"))) {
            // Only the user's segment changes here, hidden when nobody is logged in; the till's
            // segments wait for a reading.
            i->setValor(usuario);
            i->setVisivel(!usuario.trimmed().isEmpty());
        }
    }
    // Runs on every path, so the connection notice appears and clears even when no figures were
    // read. An empty text means there is a connection.
    MostrarConexaoBarraStatusV2(*FBarra, semConexao);
}

// The frame can call this and the delivery methods below without knowing whether a delivery page
// exists; without one they do nothing, and ArrastandoCartao answers false.
void TFPrincipalRestV2::AtualizarAbaDelivery(bool AForcar, bool AComAguarde) {
    if (FDelivery)
        FDelivery->AtualizarAbaDelivery(AForcar, AComAguarde);
}
void TFPrincipalRestV2::VerificarPedidosNovos() {
    if (FDelivery)
        FDelivery->VerificarPedidosNovos();
}
void TFPrincipalRestV2::VerificarCanceladosPlataforma() {
    if (FDelivery)
        FDelivery->VerificarCanceladosPlataforma();
}
bool TFPrincipalRestV2::ArrastandoCartao() { return FDelivery && FDelivery->ArrastandoCartao(); }

// Modal windows count, pop-up menus do not: Qt tracks those separately.
bool TFPrincipalRestV2::FormModalAtivo() { return QApplication::activeModalWidget() != nullptr; }

void TFPrincipalRestV2::ReabrirProgramasAuxiliares() { shell::ReabrirProgramasAuxiliares(); }

// A missing window, or one without a widget, counts as not visible.
bool TFPrincipalRestV2::TelaClassicaVisivel() {
    auto* j = shell::JanelaPrincipal();
    return j && j->Widget() && j->Widget()->isVisible();
}

void TFPrincipalRestV2::IrParaTelaClassica() {
    auto* j = shell::GarantirJanelaPrincipal();
    if (!j || !j->Widget())
        return;
    // The classic window opens on this screen no larger than it.
    QWidget* c = j->Widget();
    // The size is first raised to the window's minimum hint and then cut to the screen, so the
    // screen wins: 800x600 with a hint of 1100x700 on a 1024x768 area gives 1024x700.
    if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen())
        c->resize(c->size().expandedTo(c->minimumSizeHint()).boundedTo(tela->availableGeometry().size()));
    c->show();
    j->Widget()->raise();
    j->Widget()->activateWindow();
    // Marks that the classic screen was reached from here, which VoltarDaTelaClassica checks. This
    // window hides only after the other is up, so one of them stays visible.
    FNaTelaClassica = true;
    hide();
}

// Returns false when the classic screen was not opened from here, so the caller can tell that
// nothing was done. The flag is cleared first, and show() brings the refresh through showEvent.
bool TFPrincipalRestV2::VoltarDaTelaClassica() {
    if (!FNaTelaClassica)
        return false;
    FNaTelaClassica = false;
    show();
    raise();
    activateWindow();
    return true;
}

// The text is kept in FUltimoAviso and shown on the window's notice, then passed to OnAviso if
// someone listens.
void TFPrincipalRestV2::Avisar(const QString& ATexto, mesa::TTomAvisoV2 ATom) {
    FUltimoAviso = ATexto;
    FAvisoC->Mostrar(ATexto, TomDoAvisoC(ATom));
    if (OnAviso)
        OnAviso(ATexto, ATom);
}

} // namespace mesalto::mesa_telas
