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
    : TFormRotinaCrm({kTitulo, QStringLiteral("Gravar rotina"), 600, QStringLiteral("caracteres"),
                      U("Inserir o nome do cliente ou da casa onde está o cursor (F4)"),
                      U("“Para não receber mais, responda PARAR” vai sempre no fim."),
                      QStringLiteral("Mandar a prévia para um celular")},
                     icRelogio, 900, 600, pai) {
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
    // The switch carries its caption beside it: give it the room the time field does not need.
    lw->setColumnStretch(0, 4);
    lw->setColumnStretch(1, 4);
    lw->setColumnStretch(2, 5);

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

    grade->addWidget(pnQuem, 0, 0);
    grade->addWidget(pnQuando, 1, 0);
    grade->addWidget(pnOferta, 2, 0);
    grade->addWidget(pnMensagem, 0, 1, 2, 1);
    grade->addWidget(pnPrevia, 2, 1);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(1, 1);

    for (TValorC* v : {edDias, edPedidos, edDescanso})
        v->OnValorMudou = [this](TValorC*) { RegraMudou(); };
    slContar->OnMudou = [this](TSelecaoC*) { RegraMudou(); };
    swLigada->OnMudou = [this](QObject*) { MostrarPilulaLigada(tbTopo, swLigada->Ligado()); };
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

void TFCrmConfigSumidos::FocoInicial() {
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
    pnQuem->setInfoValor(FormatarContagem(FNaFila, QStringLiteral("cliente"), QStringLiteral("clientes")));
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

void TFCrmConfigSumidos::ContarQuemRecebe() {
    const crm::TConfigSumidos c = LerTela();
    if (c.DiasSemPedir <= 0 || c.PedidosMinimos <= 0) {
        pnQuem->setInfoValor(U("—"));
        return;
    }
    try {
        pnQuem->setInfoValor(FormatarContagem(crm::ContarFilaSumidos(crm::ConexaoHospedeiro(), c),
                                         QStringLiteral("cliente"), QStringLiteral("clientes")));
    } catch (...) {
        pnQuem->setInfoValor(U("—"));
    }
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
    const crm::TConfigSumidos c = LerTela();
    auto falha = ValidarSumidos(c);
    if (!falha)
        falha = ConferirHora(edHora);
    GravarValidado(falha, [&c] { c.Gravar(); }, kTitulo, U("A rotina não foi gravada."));
}

} // namespace mesalto::crm_telas
