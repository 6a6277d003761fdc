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
    : TFormRotinaCrm({kTitulo, QStringLiteral("Gravar pesquisa"), 1000, QStringLiteral("de 1.000 caracteres"),
                      U("Inserir o nome do cliente, da casa ou o nº do pedido onde está o cursor (F4)"),
                      U("Os botões e o “responda PARAR” vão sempre no fim."),
                      QStringLiteral("Mandar a prévia, com os botões, para um celular")},
                     icConferir, 960, 660, pai) {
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
        c->setMinimumWidth(c->LarguraIdeal());
        c->OnMudou = [this](QObject*, int, const QString&, bool) { RegraMudou(); };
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
    // The long option reads whole: its column takes the width, the preview beside it gives it.
    swAniversario->setMinimumWidth(swAniversario->LarguraIdeal());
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

    pnPrevia->setInfo(QStringLiteral("com"));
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
    LayoutDoBalao()->insertLayout(1, lbot);

    grade->addWidget(pnQuem, 0, 0);
    grade->addWidget(pnResposta, 1, 0);
    grade->addWidget(pnMensagem, 0, 1);
    grade->addWidget(pnPrevia, 1, 1);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(1, 1);

    menuCampos->Acrescentar(U("Número do pedido"), icRecibo, QStringLiteral("pedido"));

    swLigada->OnMudou = [this](QObject*) { MostrarPilulaLigada(tbTopo, swLigada->Ligado()); };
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

void TFCrmConfigPesquisa::FocoInicial() {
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

void TFCrmConfigPesquisa::AtualizarAlcance() {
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

bool TFCrmConfigPesquisa::Validar() {
    if (const auto f = ValidarPesquisa(LerTela())) {
        AvisarCampo(aviso, f->Mensagem, Campo(f->Campo));
        return false;
    }
    return true;
}

void TFCrmConfigPesquisa::Gravar() {
    const crm::TConfigPesquisa c = LerTela();
    GravarValidado(ValidarPesquisa(c), [&c] { c.Gravar(); }, kTitulo, U("A pesquisa não foi gravada."));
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

} // namespace mesalto::crm_telas
