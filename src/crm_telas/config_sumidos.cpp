#include "crm_telas/config_sumidos.h"

#include "controles/cards/botao.h"
#include "controles/cards/interruptor.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/selecao.h"
#include "controles/foundation/painel.h"
#include "controles/grid/data.h"
#include "controles/grid/memo.h"
#include "controles/grid/menu_acoes.h"
#include "controles/grid/rotulo.h"
#include "controles/grid/valor.h"
#include "crm/hospedeiro.h"
#include "crm/texto.h"
#include "crm_telas/suporte_crm.h"
#include "crm_telas/visao_crm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cmath>

namespace mesalto::crm_telas {

using namespace controles;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
const QString kTitulo = QStringLiteral("Rotina: Clientes sumidos");
int Arredondar(double v) { return int(std::lround(v)); }
} // namespace

TFCrmConfigSumidos::TFCrmConfigSumidos(QWidget* pai)
    : TJanelaCrm(kTitulo, icRelogio, QStringLiteral("Gravar rotina"), 900, 600, pai) {
    setObjectName(QStringLiteral("FCrmConfigSumidos"));
    auto* grade = new QGridLayout(Corpo());
    grade->setContentsMargins(12, 10, 12, 6);
    grade->setSpacing(10);

    // who receives
    pnQuem = Secao(QStringLiteral("QUEM RECEBE"), Corpo());
    pnQuem->setObjectName(QStringLiteral("pnQuem"));
    pnQuem->setInfo(QStringLiteral("hoje"));
    auto* lq = new QGridLayout(pnQuem);
    lq->setContentsMargins(0, 0, 0, 0);
    edDias = NovoValor(pnQuem, "edDias", U("Sem pedir há"), QStringLiteral("dias"));
    edPedidos = NovoValor(pnQuem, "edPedidos", QStringLiteral("Pedidos antes"), QStringLiteral("ou mais"));
    edDescanso = NovoValor(pnQuem, "edDescanso", QStringLiteral("Descansa depois"), QStringLiteral("dias"));
    auto* lbContar = NovaAjuda(pnQuem, "lbContar", QStringLiteral("Contar os pedidos de"));
    slContar = new TSelecaoC(pnQuem);
    slContar->setObjectName(QStringLiteral("slContar"));
    slContar->setOpcoes({U("Entrega e balcão"), U("Só entrega")});
    slContar->setMinimumHeight(32);
    auto* lbAjudaIfood = NovaAjuda(pnQuem, "lbAjudaIfood",
                                   U("Pedido do iFood não conta: o iFood não repassa o telefone do cliente."));
    lq->addWidget(edDias, 0, 0);
    lq->addWidget(edPedidos, 0, 1);
    lq->addWidget(edDescanso, 0, 2);
    lq->addWidget(lbContar, 1, 0);
    lq->addWidget(slContar, 1, 1, 1, 2);
    lq->addWidget(lbAjudaIfood, 2, 0, 1, 3);

    // when
    pnQuando = Secao(QStringLiteral("QUANDO"), Corpo());
    pnQuando->setObjectName(QStringLiteral("pnQuando"));
    auto* lw = new QGridLayout(pnQuando);
    lw->setContentsMargins(0, 0, 0, 0);
    edHora = NovaHora(pnQuando, "edHora", U("Enviar às"));
    edMaximo = NovoValor(pnQuando, "edMaximo", U("No máximo"), QStringLiteral("por dia"));
    swLigada = NovoInterruptor(pnQuando, "swLigada", QStringLiteral("Rotina ligada"));
    auto* lbAjudaQuando = NovaAjuda(pnQuando, "lbAjudaQuando",
                                    U("Sai pelo restaurante aberto: com o sistema fechado, a fila espera e sai "
                                      "quando ele abrir, dentro do horário."));
    lw->addWidget(edHora, 0, 0);
    lw->addWidget(edMaximo, 0, 1);
    lw->addWidget(swLigada, 0, 2);
    lw->addWidget(lbAjudaQuando, 1, 0, 1, 3);

    // offer: shown only, never read or stored
    pnOferta = Secao(QStringLiteral("OFERTA"), Corpo());
    pnOferta->setObjectName(QStringLiteral("pnOferta"));
    auto* lo = new QGridLayout(pnOferta);
    lo->setContentsMargins(0, 0, 0, 0);
    slOferta = new TSelecaoC(pnOferta);
    slOferta->setObjectName(QStringLiteral("slOferta"));
    slOferta->setOpcoes({U("Crédito no cashback"), U("Só a mensagem")});
    slOferta->setIndice(1);
    slOferta->setSomenteLeitura(true);
    slOferta->setFocusPolicy(Qt::NoFocus);
    slOferta->setMinimumHeight(32);
    edCredito = NovoValor(pnOferta, "edCredito", U("Crédito"), QString());
    edCredito->SetCasas(2);
    edCredito->SetMostrarMoeda(true);
    edCredito->setEnabled(false);
    edValidade = NovoValor(pnOferta, "edValidade", QStringLiteral("Vale por"), QStringLiteral("dias"));
    edValidade->setEnabled(false);
    pnAvisoOferta = new TPainelC(pnOferta);
    pnAvisoOferta->setObjectName(QStringLiteral("pnAvisoOferta"));
    auto* la = new QVBoxLayout(pnAvisoOferta);
    la->setContentsMargins(8, 4, 8, 4);
    la->addWidget(NovaAjuda(pnAvisoOferta, "lbAvisoOferta",
                            U("O crédito no cashback ainda não sai pela rotina: por enquanto ela manda só a "
                              "mensagem, sem oferta.")));
    lo->addWidget(slOferta, 0, 0, 1, 2);
    lo->addWidget(edCredito, 1, 0);
    lo->addWidget(edValidade, 1, 1);
    lo->addWidget(pnAvisoOferta, 2, 0, 1, 2);

    // message
    pnMensagem = Secao(QStringLiteral("MENSAGEM"), Corpo());
    pnMensagem->setObjectName(QStringLiteral("pnMensagem"));
    pnMensagem->setInfo(QStringLiteral("caracteres"));
    auto* lm = new QVBoxLayout(pnMensagem);
    lm->setContentsMargins(0, 0, 0, 0);
    mmMensagem = new TMemoC(pnMensagem);
    mmMensagem->setObjectName(QStringLiteral("mmMensagem"));
    mmMensagem->SetMaxLength(600);
    auto* linhaCampo = new QHBoxLayout;
    btInserirCampo = new TBotaoC(pnMensagem);
    btInserirCampo->setObjectName(QStringLiteral("btInserirCampo"));
    btInserirCampo->setTexto(QStringLiteral("Inserir campo"));
    btInserirCampo->setAtalho(QStringLiteral("F4"));
    btInserirCampo->setToolTip(U("Inserir o nome do cliente ou da casa onde está o cursor (F4)"));
    btInserirCampo->Glifo()->setIcone(icAdicionar);
    btInserirCampo->setEstilo(ebSecundario);
    btInserirCampo->setMinimumSize(170, 32);
    linhaCampo->addWidget(btInserirCampo);
    linhaCampo->addWidget(NovaAjuda(pnMensagem, "lbAjudaParar", U("“Para não receber mais, responda PARAR” vai sempre no fim.")), 1);
    lm->addWidget(mmMensagem, 1);
    lm->addLayout(linhaCampo);

    // preview
    pnPrevia = Secao(U("PRÉVIA"), Corpo());
    pnPrevia->setObjectName(QStringLiteral("pnPrevia"));
    pnPrevia->setInfoValorDepois(true);
    auto* lp = new QVBoxLayout(pnPrevia);
    lp->setContentsMargins(0, 0, 0, 0);
    pnBalao = new TPainelC(pnPrevia);
    pnBalao->setObjectName(QStringLiteral("pnBalao"));
    pnBalao->setColor(ui::CorHex("#E6ECF4"));
    pnBalao->setRaioCanto(8);
    auto* lb = new QVBoxLayout(pnBalao);
    lb->setContentsMargins(10, 8, 10, 8);
    lbPrevia = new TRotuloC(pnBalao);
    lbPrevia->setObjectName(QStringLiteral("lbPrevia"));
    lbPrevia->SetQuebrarLinha(true);
    lbPreviaParar = NovaAjuda(pnBalao, "lbPreviaParar",
                              QStringLiteral("Para não receber mais mensagens como esta, responda PARAR."));
    lb->addWidget(lbPrevia, 1);
    lb->addWidget(lbPreviaParar);
    lp->addWidget(pnBalao);

    grade->addWidget(pnQuem, 0, 0);
    grade->addWidget(pnQuando, 1, 0);
    grade->addWidget(pnOferta, 2, 0);
    grade->addWidget(pnMensagem, 0, 1, 2, 1);
    grade->addWidget(pnPrevia, 2, 1);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(1, 1);

    btTeste = new TBotaoC(pnRodape);
    btTeste->setObjectName(QStringLiteral("btTeste"));
    btTeste->setTexto(QStringLiteral("Enviar um teste"));
    btTeste->setToolTip(QStringLiteral("Mandar a prévia para um celular"));
    btTeste->Glifo()->setIcone(icTelefone);
    btTeste->setEstilo(ebSutil);
    btTeste->setMinimumSize(150, 40);
    static_cast<QHBoxLayout*>(pnRodape->layout())->insertWidget(2, btTeste);

    menuCampos = new TMenuAcoesC(this);
    menuCampos->Acrescentar(QStringLiteral("Primeiro nome do cliente"), icPessoa, QStringLiteral("nome"));
    menuCampos->Acrescentar(QStringLiteral("Nome do restaurante"), icTalheres, QStringLiteral("restaurante"));
    menuCampos->OnAcao = [this](TMenuAcoesC*, const QString& chave, int) { InserirCampo(chave); };

    tmContar.setInterval(400);
    tmContar.setSingleShot(false);
    connect(&tmContar, &QTimer::timeout, this, [this] {
        tmContar.stop();
        ContarQuemRecebe();
    });

    for (TValorC* v : {edDias, edPedidos, edDescanso})
        v->OnValorMudou = [this](TValorC*) { RegraMudou(); };
    slContar->OnMudou = [this](TSelecaoC*) { RegraMudou(); };
    swLigada->OnMudou = [this](QObject*) { MostrarPilulaLigada(tbTopo, swLigada->Ligado()); };
    mmMensagem->OnChange = [this](TMemoC*) { AtualizarPrevia(); };
    btInserirCampo->OnClick = [this] { menuCampos->Mostrar(btInserirCampo); };
    btTeste->OnClick = [this] { EnviarTeste(); };
    btGravar->OnClick = [this] { Gravar(); };
}

bool TFCrmConfigSumidos::Executar(int naFila, const QString& clientePrevia) {
    TFCrmConfigSumidos f(QApplication::activeWindow());
    f.Preparar(naFila, clientePrevia);
    return MostrarModalCrm(&f) == QDialog::Accepted;
}

void TFCrmConfigSumidos::Preparar(int naFila, const QString& clientePrevia) {
    FNaFila = naFila;
    FClientePrevia = clientePrevia;
}

void TFCrmConfigSumidos::showEvent(QShowEvent* e) {
    TJanelaCrm::showEvent(e);
    if (FCarregado)
        return;
    FCarregado = true;
    Carregar();
    if (edDias->isEnabled())
        edDias->setFocus();
}

void TFCrmConfigSumidos::Carregar() {
    FCarregando = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{FCarregando};
    FConfig = crm::TConfigSumidos::Ler();
    FCasa = crm::TCasaCrm::LerDe(crm::ConexaoHospedeiro());
    edDias->SetValor(FConfig.DiasSemPedir);
    edPedidos->SetValor(FConfig.PedidosMinimos);
    edDescanso->SetValor(FConfig.DescansoDias);
    slContar->setIndice(FConfig.SoEntrega ? 1 : 0);
    edHora->setValor(QDateTime(QDate(2000, 1, 1), FConfig.HoraEnvio));
    edMaximo->SetValor(FConfig.MaximoPorDia);
    swLigada->SetLigado(FConfig.Ligada);
    mmMensagem->SetText(FConfig.Mensagem);
    pnQuem->setInfoValor(crm::Plural(FNaFila, QStringLiteral("cliente"), QStringLiteral("clientes")));
    MostrarPilulaLigada(tbTopo, swLigada->Ligado());
    AtualizarPrevia();
}

crm::TConfigSumidos TFCrmConfigSumidos::LerTela() const {
    crm::TConfigSumidos c = FConfig;
    c.Ligada = swLigada->Ligado();
    c.DiasSemPedir = Arredondar(edDias->Valor());
    c.PedidosMinimos = Arredondar(edPedidos->Valor());
    c.DescansoDias = Arredondar(edDescanso->Valor());
    c.MaximoPorDia = Arredondar(edMaximo->Valor());
    c.SoEntrega = slContar->Indice() == 1;
    c.HoraEnvio = edHora->Valor().isValid() ? edHora->Valor().time() : QTime(0, 0);
    c.Mensagem = mmMensagem->Text().trimmed();
    return c;
}

void TFCrmConfigSumidos::AtualizarPrevia() {
    const TPreviaCrm p = PreviaSumidos(mmMensagem->Text(), FClientePrevia, FCasa.Nome);
    pnPrevia->setInfo(p.Info);
    pnPrevia->setInfoValor(p.Valor);
    lbPrevia->SetTexto(p.Texto);
    pnMensagem->setInfoValor(QString::number(p.Caracteres));
}

void TFCrmConfigSumidos::RegraMudou() {
    if (FCarregando)
        return;
    tmContar.stop();
    tmContar.start();
}

void TFCrmConfigSumidos::ContarQuemRecebe() {
    ++FContagens;
    const crm::TConfigSumidos c = LerTela();
    if (c.DiasSemPedir <= 0 || c.PedidosMinimos <= 0) {
        pnQuem->setInfoValor(U("—"));
        return;
    }
    try {
        pnQuem->setInfoValor(crm::Plural(crm::ContarFilaSumidos(crm::ConexaoHospedeiro(), c),
                                         QStringLiteral("cliente"), QStringLiteral("clientes")));
    } catch (...) {
        pnQuem->setInfoValor(U("—"));
    }
}

void TFCrmConfigSumidos::InserirCampo(const QString& chave) {
    mmMensagem->SetSelText(CampoDoMenu(chave));
    AtualizarPrevia();
    if (mmMensagem->isEnabled() && mmMensagem->isVisible())
        mmMensagem->Campo()->setFocus();
}

crm::TMensagemVozzi TFCrmConfigSumidos::MensagemDeTeste(const QString& numero) const {
    crm::TMensagemVozzi m;
    m.Numero = numero;
    m.Texto = crm::AplicarModeloComRodape(mmMensagem->Text(), FClientePrevia, FCasa.Nome);
    return m;
}

void TFCrmConfigSumidos::EnviarTeste() {
    EnviarTesteCrm(aviso, FCasa.DDD, [this](const QString& n) { return MensagemDeTeste(n); });
}

bool TFCrmConfigSumidos::Validar() {
    if (const auto f = ValidarSumidos(LerTela())) {
        AvisarCampo(aviso, f->Mensagem, Campo(f->Campo));
        return false;
    }
    return true;
}

void TFCrmConfigSumidos::Gravar() {
    if (!Validar())
        return;
    try {
        LerTela().Gravar();
    } catch (const std::exception& e) {
        InformarFalhaCrm(kTitulo, U("A rotina não foi gravada."), QString::fromUtf8(e.what()));
        return;
    }
    accept();
}

bool TFCrmConfigSumidos::Tecla(int tecla) {
    switch (tecla) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_F3:
        Gravar();
        return true;
    case Qt::Key_F4:
        menuCampos->Mostrar(btInserirCampo);
        return true;
    default:
        return false;
    }
}

} // namespace mesalto::crm_telas
