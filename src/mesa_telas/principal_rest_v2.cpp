#include "mesa_telas/principal_rest_v2.h"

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
#include "shell/dm1.h"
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
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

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
    auto* btConfig = botaoTopo(tbTopo, "btConfig", {}, controles::icEngrenagem, QStringLiteral("Configuração"));
    auto* btRelatorios = botaoTopo(tbTopo, "btRelatorios", {}, controles::icGrafico, QStringLiteral("Relatórios"));
    auto* btGaveta = botaoTopo(tbTopo, "btGaveta", {}, controles::icDinheiro, QStringLiteral("Abrir a gaveta"));
    auto* btAtualizar = botaoTopo(tbTopo, "btAtualizar", {}, controles::icAtualizar, QStringLiteral("Atualizar"));
    btAbaDelivery = botaoTopo(tbTopo, "btAbaDelivery", QStringLiteral("Delivery"), controles::icSacola,
                              QStringLiteral("O quadro dos pedidos de delivery"));
    btAbaDelivery->setAtalho(QStringLiteral("F12"));
    btAbaMesas = botaoTopo(tbTopo, "btAbaMesas", QStringLiteral("Mesas"), controles::icMesa,
                           QStringLiteral("O mapa de mesas"));
    for (auto* b : {btAbaMesas, btAbaDelivery}) {
        b->setGroupIndex(1);
        b->setEstiloMarcado(controles::ebSobreAcento);
    }
    btAbaMesas->setDown(true);
    btAbaMesas->OnClick = [this] {
        if (FFrame->AbaDelivery())
            MostrarAba(false);
    };
    btAbaDelivery->OnClick = [this] {
        if (!FFrame->AbaDelivery())
            MostrarAba(true);
    };
    btAtualizar->OnClick = [this] {
        if (FFrame->AbaDelivery())
            AtualizarAbaDelivery(true, false);
        else
            RecarregarMapa(true);
    };
    btGaveta->OnClick = [this] {
        if (AbrirGaveta)
            AbrirGaveta();
        else
            mesa::AbrirGavetaV2(true);
    };
    btRelatorios->OnClick = [this] {
        if (AbrirRelatorios)
            AbrirRelatorios();
    };
    btConfig->OnClick = [this] {
        if (AbrirConfiguracao)
            AbrirConfiguracao();
        AplicarConfiguracaoNaTela();
    };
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
    FMapa->PermitirLancarComConta = [] {
        return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada(QStringLiteral("permitirlancaritensmesaconta"),
                                                                          false);
    };
    colMesas->addWidget(FMapa, 1);
    FBarraAcoes = new TBarraAcoesV2(pnAbaMesas);
    FBarraAcoes->OnAcao = [this](const QString& n) { acaoDaBarra(n); };
    colMesas->addWidget(FBarraAcoes);
    FAbas->addWidget(pnAbaMesas);
    col->addWidget(FAbas, 1);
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
    if (FDelivery && FDelivery->Widget())
        FAbas->addWidget(FDelivery->Widget());
    btAbaDelivery->setVisible(FDelivery != nullptr);

    FBarra = new controles::TBarraStatusC(this);
    FBarra->setObjectName(QStringLiteral("sbStatus"));
    MontarBarraStatusV2(*FBarra);
    col->addWidget(FBarra);
    FAvisoC = new controles::TAvisoC(this);
    FAvisoC->setObjectName(QStringLiteral("aviso"));

    if (!AAgoraMs)
        AAgoraMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    FFrame = std::make_unique<mesa::TFramePrincipalV2>(*this, AAgoraMs, [this] { return FDM.TempoAtualizacaoMs(); });
    FRelogio = new QTimer(this);
    FRelogio->setSingleShot(true);
    connect(FRelogio, &QTimer::timeout, this, [this] {
        FFrame->Processar();
        agendar();
    });
    for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k) {
        auto* s = new QShortcut(QKeySequence(k), this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, k] { ExecutarTecla(k); });
    }
    PodeFechar = [] {
        // The V2 questions answer the closing gate only while it is asked.
        shell::TPortaoEncerramentoAtivo portao(PortaoV2());
        return shell::EncerrarProgramasAuxiliares();
    };
    if (QScreen* s = QGuiApplication::primaryScreen())
        setGeometry(s->availableGeometry());
    AplicarConfiguracaoNaTela();
    agendar();
}

TFPrincipalRestV2::~TFPrincipalRestV2() {
    FRelogio->stop();
    FFrame->Parar();
    if (FDelivery)
        FDelivery->PararCampainha();
}

void TFPrincipalRestV2::LigarAcoes(mesa::TController_Mesa& AControlador, mesa::TFuncoesMesaV2& AFuncoes,
                                   mesa::IDialogosMesaV2& ADialogos, mesa::TDMComumRestV2& AComum) {
    FControlador = &AControlador;
    FAcoes = std::make_unique<TAcoesMesaV2>(AControlador, AFuncoes, ADialogos, FDM, AComum, *this,
                                            [this](const QString& t, mesa::TTomAvisoV2 tom) { Avisar(t, tom); });
    FAcoes->AlterarItem = [this](int seq, bool preco, const QString& unidade, bool fracionavel) {
        return TFAlterarItemRestV2::Executar(FControlador, nullptr, seq,
                                             preco ? mesa::TModoAlterarItemV2::maPreco
                                                   : mesa::TModoAlterarItemV2::maQuantidade,
                                             unidade, fracionavel, mesa::TOrigemItemV2::oiMesa);
    };
    FMapa->EnviarParaProducao = [this](int pedido) { mesa::EnviarParaProducao(*FControlador, pedido); };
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
        QList<TEntradaMenuMesaV2> e;
        for (int i = 0; i < partes.size(); ++i)
            e.append({partes[i], QString::number(i), QStringLiteral("icCubo")});
        escolher(e, p); // the menu only lists the add-ons
    };
    auto* ed = FMapa->BuscaProduto();
    ed->setDataSourceSugestoes(&AComum.QProdutos);
    ed->setCamposSugestoes(QStringLiteral("codigoexibido;descricao;precoexibido"));
    ed->setCampoChaveSugestoes(QStringLiteral("codproduto"));
    ed->DestacarPrimeiraSugestao = true;
    ed->OnChange = [this](controles::TEditC* e) {
        if (FAcoes->SugerirProdutos(e->Text()))
            e->MostrarSugestoes();
        else
            e->EsconderSugestoes();
    };
    ed->OnKeyDown = [this](controles::TEditC* e, QKeyEvent* k) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            k->accept();
            const QString t = e->Text();
            QTimer::singleShot(0, this, [this, t] { FAcoes->LancarDigitado(t); });
        }
    };
    ed->OnEscolherSugestao = [this](controles::TEditC* e, const QString&) {
        const QString t = e->Text();
        QTimer::singleShot(0, this, [this, t] { FAcoes->LancarSugestao(t); });
    };
    ed->OnClick = [this](controles::TEditC* e) {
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

void TFPrincipalRestV2::AplicarConfiguracaoNaTela() {
    const int alerta = FDM.MinutosSemPedirAlerta();
    FMapa->DefinirLimitesSemPedir({alerta, alerta * 2});
    if (FFrame)
        FFrame->AjustarIntervaloDoQuadro();
    auto& cfg = domain::TcConfiguracaoRestV2::ConfiguracaoRestV2();
    if (shell::TDM1* dm1 = shell::DM1())
        dm1->TipoMesa = cfg.TipoMesa().compare(QLatin1String("mesa"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("Mesa")
                            : QStringLiteral("Comanda");
    MostrarBalcaoFicha(cfg.Ligada2(QStringLiteral("rest_botao_ficha_principal"), false));
}

void TFPrincipalRestV2::MostrarBalcaoFicha(bool AMostrar) { FBarraAcoes->MostrarBalcaoFicha(AMostrar); }

void TFPrincipalRestV2::MostrarAba(bool ADelivery) {
    if (ADelivery && !FDelivery)
        return;
    if (ADelivery)
        FFrame->DefinirRefreshSeg(FDelivery->RefreshSeg());
    FFrame->MostrarAba(ADelivery);
    FAbas->setCurrentIndex(ADelivery ? 1 : 0);
    btAbaMesas->setDown(!ADelivery);
    btAbaDelivery->setDown(ADelivery);
    btAbaMesas->setAtalho(ADelivery ? QStringLiteral("F12") : QString());
    btAbaDelivery->setAtalho(ADelivery ? QString() : QStringLiteral("F12"));
    if (ADelivery) {
        FDelivery->PararCampainha();
        tbTopo->setTextoPill(QStringLiteral("delivery"));
    } else {
        FMapa->BuscaMesa()->setFocus();
        atualizarPill();
    }
}

bool TFPrincipalRestV2::ExecutarTecla(int ATecla) {
    if (ATecla == Qt::Key_F12) {
        MostrarAba(!FFrame->AbaDelivery());
        return FDelivery != nullptr;
    }
    if (FFrame->AbaDelivery())
        return false;
    if (ATecla == Qt::Key_F3) {
        FMapa->BuscaMesa()->setFocus();
        return true;
    }
    if (ATecla == Qt::Key_F7) {
        FMapa->ImprimirProducaoPendente();
        return true;
    }
    static const QList<QPair<int, QString>> teclas{
        {Qt::Key_F1, QStringLiteral("btReceber")},       {Qt::Key_F2, QStringLiteral("btAbrir")},
        {Qt::Key_F4, QStringLiteral("btTransfGeral")},   {Qt::Key_F5, QStringLiteral("btJuntar")},
        {Qt::Key_F6, QStringLiteral("btTransfProduto")}, {Qt::Key_F8, QStringLiteral("btConta")},
        {Qt::Key_F10, QStringLiteral("btAtendimento")},  {Qt::Key_F11, QStringLiteral("btCancelarItem")},
    };
    for (const auto& [k, n] : teclas)
        if (k == ATecla) {
            acaoDaBarra(n);
            return true;
        }
    if (ATecla == Qt::Key_F9 && FAcoes) {
        FAcoes->LancarNaMesa();
        return true;
    }
    return false;
}

void TFPrincipalRestV2::acaoDaBarra(const QString& n) {
    if (n == QLatin1String("btAtendimento")) {
        // The service modes only with the operator's till open.
        if (mesa::GanchoVerificarOperadorAberto && !mesa::GanchoVerificarOperadorAberto())
            return;
        TFAtendimentoRestV2::Executar();
        RecarregarMapa(true);
        return;
    }
    if (n == QLatin1String("btCaixa")) {
        if (AbrirCaixa)
            AbrirCaixa();
        return;
    }
    if (n == QLatin1String("btBalcao") || n == QLatin1String("btBalcaoFicha")) {
        if (n == QLatin1String("btBalcaoFicha") &&
            domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada2(QStringLiteral("bloqueaemissaofichabalcao"), false)) {
            mesa::InformarV2(QStringLiteral("Ficha"), QStringLiteral("Venda de ficha bloqueada na configuração."));
            return;
        }
        if (AbridorFilaEntregaBalcaoV2 || AbridorNovaEntregaV2)
            TFAtendimentoRestV2::Executar();
        else
            mesa::InformarV2(QStringLiteral("Balcão"), QStringLiteral("O balcão não está disponível nesta versão."));
        return;
    }
    if (!FAcoes)
        return;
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

QString TFPrincipalRestV2::escolher(const QList<TEntradaMenuMesaV2>& AEntradas, const QPoint& APonto) {
    FUltimoMenu.clear();
    for (const auto& e : AEntradas)
        if (!e.Separador)
            FUltimoMenu << e.Texto;
    if (EscolherNoMenu)
        return EscolherNoMenu(AEntradas, APonto);
    QMenu menu(this);
    for (const auto& e : AEntradas) {
        if (e.Separador) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(e.Texto);
        a->setData(e.Chave);
        if (e.Destrutiva) {
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
        }
    }
    QAction* a = menu.exec(APonto);
    return a ? a->data().toString() : QString();
}

void TFPrincipalRestV2::atualizarPill() {
    if (!FFrame || !FFrame->AbaDelivery())
        tbTopo->setTextoPill(FMapa->Pill());
}

void TFPrincipalRestV2::agendar() {
    const qint64 ms = FFrame->Temporizadores().MsAteProximo();
    if (ms < 0)
        FRelogio->stop();
    else
        FRelogio->start(int(std::max<qint64>(ms, 0)));
}

void TFPrincipalRestV2::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    FFrame->Mostrar();
    FMapa->BuscaProduto()->DestacarPrimeiraSugestao = true;
    atualizarPill();
    agendar();
}

void TFPrincipalRestV2::closeEvent(QCloseEvent* e) {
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
int TFPrincipalRestV2::CodPedidoNaTela() { return FDM.CodPedido(); }

bool TFPrincipalRestV2::TemConsumo() { return FDM.QItens.Active() && !FDM.QItens.IsEmpty(); }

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
    FMapa->IrParaMesa(ACodMesa);
    AtualizarBarraStatus();
    atualizarPill();
}

void TFPrincipalRestV2::FocarBuscaProduto() {
    if (FMapa->BuscaProduto()->isEnabled())
        FMapa->BuscaProduto()->SetFocus();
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
    FMapa->RecarregarMapa(AForcarConsumo);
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

void TFPrincipalRestV2::AtualizarBarraStatus() {
    QString usuario, caixa, abertura, servidor;
    bool aberto = false;
    FDM.DadosDaBarra(usuario, caixa, abertura, servidor, aberto);
    MostrarBarraStatusV2(*FBarra, mesa::SegmentosDaBarra(usuario, caixa, abertura, servidor, aberto,
                                                         QCoreApplication::applicationVersion()));
}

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

bool TFPrincipalRestV2::FormModalAtivo() { return QApplication::activeModalWidget() != nullptr; }

void TFPrincipalRestV2::ReabrirProgramasAuxiliares() { shell::ReabrirProgramasAuxiliares(); }

void TFPrincipalRestV2::Avisar(const QString& ATexto, mesa::TTomAvisoV2 ATom) {
    FUltimoAviso = ATexto;
    FAvisoC->Mostrar(ATexto, TomDoAvisoC(ATom));
    if (OnAviso)
        OnAviso(ATexto, ATom);
}

} // namespace mesalto::mesa_telas
