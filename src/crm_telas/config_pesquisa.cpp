#include "crm_telas/config_pesquisa.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/interruptor.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/painel.h"
#include "controles/grid/marcador.h"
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
const QString kTitulo = QString::fromUtf8("Rotina: Pesquisa de satisfação");
int Arredondar(double v) { return int(std::lround(v)); }
} // namespace

TFCrmConfigPesquisa::TFCrmConfigPesquisa(QWidget* pai)
    : TJanelaCrm(kTitulo, icConferir, QStringLiteral("Gravar pesquisa"), 960, 660, pai) {
    setObjectName(QStringLiteral("FCrmConfigPesquisa"));
    MostrarPilulaLigada(tbTopo, false);
    auto* grade = new QGridLayout(Corpo());
    grade->setContentsMargins(12, 10, 12, 6);
    grade->setSpacing(10);

    pnQuem = Secao(QStringLiteral("QUEM RECEBE"), Corpo());
    pnQuem->setObjectName(QStringLiteral("pnQuem"));
    auto* lq = new QGridLayout(pnQuem);
    lq->setContentsMargins(0, 0, 0, 0);
    lq->addWidget(NovaAjuda(pnQuem, "lbPedidosDe", QStringLiteral("Pedidos de")), 0, 0);
    auto check = [&](const char* nome, const QString& texto) {
        auto* c = new TCheckFocoC(pnQuem);
        c->setObjectName(QString::fromLatin1(nome));
        c->SetTexto(texto);
        c->setMinimumHeight(30);
        c->OnMudou = [this](QObject*, int, const QString&, bool) { MarcaMudou(); };
        return c;
    };
    ckEntrega = check("ckEntrega", QStringLiteral("Entrega"));
    ckBalcao = check("ckBalcao", U("Balcão"));
    ckMesa = check("ckMesa", QStringLiteral("Mesa com telefone"));
    lq->addWidget(ckEntrega, 0, 1);
    lq->addWidget(ckBalcao, 0, 2);
    lq->addWidget(ckMesa, 0, 3);
    lq->addWidget(NovaAjuda(pnQuem, "lbAjudaMesa",
                            U("Na mesa vale o telefone informado ao abrir a mesa. O Consumidor Final do balcão "
                              "nunca recebe.")),
                  1, 0, 1, 4);
    edMinutos = NovoValor(pnQuem, "edMinutos", QStringLiteral("Enviar depois de"), QStringLiteral("min do fechamento"));
    edIntervalo = NovoValor(pnQuem, "edIntervalo", U("No máximo uma a cada"), QStringLiteral("dias por cliente"));
    lq->addWidget(edMinutos, 2, 0, 1, 2);
    lq->addWidget(edIntervalo, 2, 2, 1, 2);

    pnResposta = Secao(QStringLiteral("RESPOSTA"), Corpo());
    pnResposta->setObjectName(QStringLiteral("pnResposta"));
    auto* lr = new QGridLayout(pnResposta);
    lr->setContentsMargins(0, 0, 0, 0);
    edBotao1 = NovoEdit(pnResposta, "edBotao1", QStringLiteral("Botão 1"));
    edBotao2 = NovoEdit(pnResposta, "edBotao2", QStringLiteral("Botão 2"));
    edBotao3 = NovoEdit(pnResposta, "edBotao3", QStringLiteral("Botão 3"));
    int col = 0;
    for (TEditC* e : {edBotao1, edBotao2, edBotao3}) {
        e->setMaxLength(20);
        e->OnChange = [this](TEditC*) { AtualizarBotoesPrevia(); };
        lr->addWidget(e, 0, col++);
    }
    lr->addWidget(NovaAjuda(pnResposta, "lbAjudaBotoes",
                            U("O WhatsApp aceita até 3 botões de 20 letras. Quem não vê os botões responde 1, 2 "
                              "ou 3 — a mensagem já diz isso.")),
                  1, 0, 1, 3);
    swMotivo = NovoInterruptor(pnResposta, "swMotivo", QStringLiteral("Se responder Ruim, perguntar o que aconteceu"));
    swAniversario = NovoInterruptor(pnResposta, "swAniversario",
                                    U("Depois da resposta, pedir a data de aniversário a quem não tem"));
    swAniversario->setEnabled(false);
    edEspera = NovoValor(pnResposta, "edEspera", QStringLiteral("Esperar a resposta por"), QStringLiteral("horas"));
    swLigada = NovoInterruptor(pnResposta, "swLigada", QStringLiteral("Pesquisa ligada"));
    lr->addWidget(swMotivo, 2, 0, 1, 3);
    lr->addWidget(swAniversario, 3, 0, 1, 3);
    lr->addWidget(edEspera, 4, 0);
    lr->addWidget(swLigada, 4, 1, 1, 2);
    lr->addWidget(NovaAjuda(pnResposta, "lbAjudaLeitura",
                            U("O restaurante aberto lê a resposta no Vozzi, a cada 5 minutos no começo. A conversa "
                              "continua no Vozzi, com o atendente.")),
                  5, 0, 1, 3);

    pnMensagem = Secao(QStringLiteral("MENSAGEM"), Corpo());
    pnMensagem->setObjectName(QStringLiteral("pnMensagem"));
    pnMensagem->setInfo(QStringLiteral("de 1.000 caracteres"));
    auto* lm = new QVBoxLayout(pnMensagem);
    lm->setContentsMargins(0, 0, 0, 0);
    mmMensagem = new TMemoC(pnMensagem);
    mmMensagem->setObjectName(QStringLiteral("mmMensagem"));
    mmMensagem->SetMaxLength(1000);
    auto* linhaCampo = new QHBoxLayout;
    btInserirCampo = new TBotaoC(pnMensagem);
    btInserirCampo->setObjectName(QStringLiteral("btInserirCampo"));
    btInserirCampo->setTexto(QStringLiteral("Inserir campo"));
    btInserirCampo->setAtalho(QStringLiteral("F4"));
    btInserirCampo->setToolTip(U("Inserir o nome do cliente, da casa ou o nº do pedido onde está o cursor (F4)"));
    btInserirCampo->Glifo()->setIcone(icAdicionar);
    btInserirCampo->setEstilo(ebSecundario);
    btInserirCampo->setMinimumSize(170, 32);
    linhaCampo->addWidget(btInserirCampo);
    linhaCampo->addWidget(NovaAjuda(pnMensagem, "lbAjudaParar", U("Os botões e o “responda PARAR” vão sempre no fim.")), 1);
    lm->addWidget(mmMensagem, 1);
    lm->addLayout(linhaCampo);

    pnPrevia = Secao(U("PRÉVIA"), Corpo());
    pnPrevia->setObjectName(QStringLiteral("pnPrevia"));
    pnPrevia->setInfo(QStringLiteral("com"));
    pnPrevia->setInfoValorDepois(true);
    auto* lp = new QVBoxLayout(pnPrevia);
    lp->setContentsMargins(0, 0, 0, 0);
    pnBalao = new TPainelC(pnPrevia);
    pnBalao->setObjectName(QStringLiteral("pnBalao"));
    pnBalao->setColor(ui::CorHex("#E6ECF4"));
    pnBalao->setRaioCanto(8);
    pnBalao->setLarguraBorda(0);
    auto* lb = new QVBoxLayout(pnBalao);
    lb->setContentsMargins(10, 8, 10, 8);
    lbPrevia = new TRotuloC(pnBalao);
    lbPrevia->setObjectName(QStringLiteral("lbPrevia"));
    lbPrevia->SetQuebrarLinha(true);
    lb->addWidget(lbPrevia, 1);
    auto* lbot = new QHBoxLayout;
    const char* nomes[] = {"btPrevia1", "btPrevia2", "btPrevia3"};
    const QString textos[] = {U("Ótimo"), QStringLiteral("Bom"), QStringLiteral("Ruim")};
    TBotaoC** botoes[] = {&btPrevia1, &btPrevia2, &btPrevia3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new TBotaoC(pnBalao);
        b->setObjectName(QString::fromLatin1(nomes[i]));
        b->setTexto(textos[i]);
        b->setEstilo(ebSecundario);
        b->setMinimumHeight(30);
        *botoes[i] = b;
        lbot->addWidget(b, 1);
    }
    lb->addLayout(lbot);
    lbPreviaParar = NovaAjuda(pnBalao, "lbPreviaParar",
                              QStringLiteral("Para não receber mais mensagens como esta, responda PARAR."));
    lb->addWidget(lbPreviaParar);
    lp->addWidget(pnBalao);

    grade->addWidget(pnQuem, 0, 0);
    grade->addWidget(pnResposta, 1, 0);
    grade->addWidget(pnMensagem, 0, 1);
    grade->addWidget(pnPrevia, 1, 1);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(1, 1);

    btTeste = new TBotaoC(pnRodape);
    btTeste->setObjectName(QStringLiteral("btTeste"));
    btTeste->setTexto(QStringLiteral("Enviar um teste"));
    btTeste->setToolTip(QStringLiteral("Mandar a prévia, com os botões, para um celular"));
    btTeste->Glifo()->setIcone(icTelefone);
    btTeste->setEstilo(ebSutil);
    btTeste->setMinimumSize(150, 40);
    static_cast<QHBoxLayout*>(pnRodape->layout())->insertWidget(2, btTeste);

    menuCampos = new TMenuAcoesC(this);
    menuCampos->Acrescentar(QStringLiteral("Primeiro nome do cliente"), icPessoa, QStringLiteral("nome"));
    menuCampos->Acrescentar(QStringLiteral("Nome do restaurante"), icTalheres, QStringLiteral("restaurante"));
    menuCampos->Acrescentar(U("Número do pedido"), icRecibo, QStringLiteral("pedido"));
    menuCampos->OnAcao = [this](TMenuAcoesC*, const QString& chave, int) { InserirCampo(chave); };

    tmContar.setInterval(400);
    connect(&tmContar, &QTimer::timeout, this, [this] {
        tmContar.stop();
        AtualizarAlcance();
    });
    swLigada->OnMudou = [this](QObject*) { MostrarPilulaLigada(tbTopo, swLigada->Ligado()); };
    mmMensagem->OnChange = [this](TMemoC*) { AtualizarPrevia(); };
    btInserirCampo->OnClick = [this] { menuCampos->Mostrar(btInserirCampo); };
    btTeste->OnClick = [this] { EnviarTeste(); };
    btGravar->OnClick = [this] { Gravar(); };
}

bool TFCrmConfigPesquisa::Executar(const QString& cliente, const QString& pedido) {
    TFCrmConfigPesquisa f(QApplication::activeWindow());
    f.Preparar(cliente, pedido);
    return MostrarModalCrm(&f) == QDialog::Accepted;
}

void TFCrmConfigPesquisa::Preparar(const QString& cliente, const QString& pedido) {
    FClientePrevia = cliente;
    FPedidoPrevia = pedido;
}

void TFCrmConfigPesquisa::showEvent(QShowEvent* e) {
    TJanelaCrm::showEvent(e);
    if (FCarregado)
        return;
    FCarregado = true;
    Carregar();
    if (ckEntrega->isEnabled())
        ckEntrega->setFocus();
}

void TFCrmConfigPesquisa::Carregar() {
    {
        FCarregando = true;
        struct Fim {
            bool& f;
            ~Fim() { f = false; }
        } fim{FCarregando};
        FConfig = crm::TConfigPesquisa::Ler();
        FCasa = crm::TCasaCrm::LerDe(crm::ConexaoHospedeiro());
        ckEntrega->SetMarcado(FConfig.Entrega);
        ckBalcao->SetMarcado(FConfig.Balcao);
        ckMesa->SetMarcado(FConfig.Mesa);
        edMinutos->SetValor(FConfig.Minutos);
        edIntervalo->SetValor(FConfig.IntervaloDias);
        edBotao1->setText(FConfig.Botoes[0]);
        edBotao2->setText(FConfig.Botoes[1]);
        edBotao3->setText(FConfig.Botoes[2]);
        swMotivo->SetLigado(FConfig.PerguntarMotivo);
        edEspera->SetValor(FConfig.EsperaHoras);
        swLigada->SetLigado(FConfig.Ligada);
        mmMensagem->SetText(FConfig.Mensagem);
    }
    MostrarPilulaLigada(tbTopo, swLigada->Ligado());
    AtualizarBotoesPrevia();
    AtualizarPrevia();
    try {
        FDiaReferencia = crm::DiaDeReferencia(crm::ConexaoHospedeiro());
    } catch (...) {
        FDiaReferencia = QDate();
    }
    AtualizarAlcance();
}

crm::TConfigPesquisa TFCrmConfigPesquisa::LerTela() const {
    crm::TConfigPesquisa c = FConfig;
    c.Ligada = swLigada->Ligado();
    c.Entrega = ckEntrega->Marcado();
    c.Balcao = ckBalcao->Marcado();
    c.Mesa = ckMesa->Marcado();
    c.Minutos = Arredondar(edMinutos->Valor());
    c.IntervaloDias = Arredondar(edIntervalo->Valor());
    c.EsperaHoras = Arredondar(edEspera->Valor());
    c.Botoes = {edBotao1->Text().trimmed(), edBotao2->Text().trimmed(), edBotao3->Text().trimmed()};
    c.PerguntarMotivo = swMotivo->Ligado();
    c.Mensagem = mmMensagem->Text().trimmed();
    return c;
}

void TFCrmConfigPesquisa::AtualizarBotoesPrevia() {
    btPrevia1->setTexto(edBotao1->Text().trimmed());
    btPrevia2->setTexto(edBotao2->Text().trimmed());
    btPrevia3->setTexto(edBotao3->Text().trimmed());
}

void TFCrmConfigPesquisa::AtualizarPrevia() {
    const TPreviaCrm p = PreviaPesquisa(mmMensagem->Text(), FClientePrevia, FPedidoPrevia, FCasa.Nome);
    pnPrevia->setInfo(p.Info);
    pnPrevia->setInfoValor(p.Valor);
    lbPrevia->SetTexto(p.Texto);
    pnMensagem->setInfoValor(QString::number(p.Caracteres));
}

void TFCrmConfigPesquisa::MarcaMudou() {
    if (FCarregando)
        return;
    tmContar.stop();
    tmContar.start();
}

void TFCrmConfigPesquisa::AtualizarAlcance() {
    ++FContagens;
    if (!FDiaReferencia.isValid()) {
        pnQuem->setInfo(QString());
        pnQuem->setInfoValor(U("—"));
        return;
    }
    pnQuem->setInfo(crm::QuandoFoi(FDiaReferencia));
    try {
        const crm::TResumoTelefonesCrm r = crm::ContarAlcance(crm::ConexaoHospedeiro(), LerTela(), FDiaReferencia);
        pnQuem->setInfoValor(QStringLiteral("%1 de %2").arg(r.NaFila).arg(r.Total()));
    } catch (...) {
        pnQuem->setInfoValor(U("—"));
    }
}

void TFCrmConfigPesquisa::InserirCampo(const QString& chave) {
    mmMensagem->SetSelText(CampoDoMenu(chave));
    AtualizarPrevia();
    if (mmMensagem->isEnabled() && mmMensagem->isVisible())
        mmMensagem->Campo()->setFocus();
}

bool TFCrmConfigPesquisa::Validar() {
    if (const auto f = ValidarPesquisa(LerTela())) {
        AvisarCampo(aviso, f->Mensagem, Campo(f->Campo));
        return false;
    }
    return true;
}

void TFCrmConfigPesquisa::Gravar() {
    if (!Validar())
        return;
    try {
        LerTela().Gravar();
    } catch (const std::exception& e) {
        InformarFalhaCrm(kTitulo, U("A pesquisa não foi gravada."), QString::fromUtf8(e.what()));
        return;
    }
    accept();
}

void TFCrmConfigPesquisa::EnviarTeste() {
    const auto antes = [this] {
        if (const auto f = ValidarBotoesPesquisa(LerTela())) {
            AvisarCampo(aviso, f->Mensagem, Campo(f->Campo));
            return false;
        }
        return true;
    };
    const auto montar = [this](const QString& numero) {
        crm::TEnvioCrm envio;
        envio.Nome = FClientePrevia;
        envio.Pedido = FPedidoPrevia.isEmpty() ? QStringLiteral("[Pedido]") : FPedidoPrevia;
        envio.Telefone = numero;
        return crm::MontarMensagemPesquisa(LerTela(), envio, FCasa);
    };
    EnviarTesteCrm(aviso, FCasa.DDD, montar, antes);
}

bool TFCrmConfigPesquisa::Tecla(int tecla) {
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
