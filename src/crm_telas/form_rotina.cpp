#include "crm_telas/form_rotina.h"

#include "controles/cards/botao.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/painel.h"
#include "controles/grid/memo.h"
#include "controles/grid/menu_acoes.h"
#include "controles/grid/rotulo.h"
#include "crm_telas/regras_crm.h"
#include "crm_telas/visao_crm.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace mesalto::crm_telas {

using namespace controles;

TFormRotinaCrm::TFormRotinaCrm(const TTextosFormRotinaCrm& t, TIconeC icone, int largura, int altura, QWidget* pai)
    : TJanelaCrm(t.Titulo, icone, t.Gravar, largura, altura, pai) {
    pnMensagem = Secao(QStringLiteral("MENSAGEM"), Corpo());
    pnMensagem->setObjectName(QStringLiteral("pnMensagem"));
    pnMensagem->setInfo(t.InfoMensagem);
    auto* lm = new QVBoxLayout(pnMensagem);
    lm->setContentsMargins(0, 0, 0, 0);
    mmMensagem = new TMemoC(pnMensagem);
    mmMensagem->setObjectName(QStringLiteral("mmMensagem"));
    mmMensagem->SetMaxLength(t.MaximoMensagem);
    auto* linhaCampo = new QHBoxLayout;
    btInserirCampo = new TBotaoC(pnMensagem);
    btInserirCampo->setObjectName(QStringLiteral("btInserirCampo"));
    btInserirCampo->setTexto(QStringLiteral("Inserir campo"));
    btInserirCampo->setAtalho(QStringLiteral("F4"));
    btInserirCampo->setToolTip(t.DicaInserir);
    btInserirCampo->Glifo()->setIcone(icAdicionar);
    btInserirCampo->setEstilo(ebSecundario);
    btInserirCampo->setMinimumSize(170, 32);
    linhaCampo->addWidget(btInserirCampo);
    linhaCampo->addWidget(NovaAjuda(pnMensagem, "lbAjudaParar", t.AjudaParar), 1);
    lm->addWidget(mmMensagem, 1);
    lm->addLayout(linhaCampo);

    pnPrevia = Secao(QString::fromUtf8("PRÉVIA"), Corpo());
    pnPrevia->setObjectName(QStringLiteral("pnPrevia"));
    pnPrevia->setInfoValorDepois(true);
    auto* lp = new QVBoxLayout(pnPrevia);
    lp->setContentsMargins(0, 0, 0, 0);
    pnBalao = new TPainelC(pnPrevia);
    pnBalao->setObjectName(QStringLiteral("pnBalao"));
    pnBalao->setColor(ui::CorHex("#E6ECF4"));
    pnBalao->setRaioCanto(8);
    pnBalao->setLarguraBorda(0);
    FLayoutBalao = new QVBoxLayout(pnBalao);
    FLayoutBalao->setContentsMargins(10, 8, 10, 8);
    lbPrevia = new TRotuloC(pnBalao);
    lbPrevia->setObjectName(QStringLiteral("lbPrevia"));
    lbPrevia->SetQuebrarLinha(true);
    lbPreviaParar = NovaAjuda(pnBalao, "lbPreviaParar",
                              QStringLiteral("Para não receber mais mensagens como esta, responda PARAR."));
    FLayoutBalao->addWidget(lbPrevia, 1);
    FLayoutBalao->addWidget(lbPreviaParar);
    lp->addWidget(pnBalao);

    btTeste = new TBotaoC(pnRodape);
    btTeste->setObjectName(QStringLiteral("btTeste"));
    btTeste->setTexto(QStringLiteral("Enviar um teste"));
    btTeste->setToolTip(t.DicaTeste);
    btTeste->Glifo()->setIcone(icTelefone);
    btTeste->setEstilo(ebSutil);
    btTeste->setMinimumSize(150, 40);
    static_cast<QHBoxLayout*>(pnRodape->layout())->insertWidget(2, btTeste);

    menuCampos = new TMenuAcoesC(this);
    menuCampos->Acrescentar(QStringLiteral("Primeiro nome do cliente"), icPessoa, QStringLiteral("nome"));
    menuCampos->Acrescentar(QStringLiteral("Nome do restaurante"), icTalheres, QStringLiteral("restaurante"));
    menuCampos->OnAcao = [this](TMenuAcoesC*, const QString& chave, int) { InserirCampo(chave); };

    tmContar.setInterval(400);
    connect(&tmContar, &QTimer::timeout, this, [this] {
        tmContar.stop();
        ++FContagens;
        Contar();
    });
    mmMensagem->OnChange = [this](TMemoC*) { AtualizarPrevia(); };
    btInserirCampo->OnClick = [this] { menuCampos->Mostrar(btInserirCampo); };
    btTeste->OnClick = [this] { EnviarTeste(); };
    btGravar->OnClick = [this] { Gravar(); };
}

void TFormRotinaCrm::showEvent(QShowEvent* e) {
    TJanelaCrm::showEvent(e);
    if (FCarregado)
        return;
    FCarregado = true;
    Carregar();
    FocoInicial();
}

void TFormRotinaCrm::RegraMudou() {
    if (FCarregando)
        return;
    tmContar.stop();
    tmContar.start();
}

void TFormRotinaCrm::InserirCampo(const QString& chave) {
    mmMensagem->SetSelText(CampoDoMenu(chave));
    AtualizarPrevia();
    if (mmMensagem->isEnabled() && mmMensagem->isVisible())
        mmMensagem->Campo()->setFocus();
}

bool TFormRotinaCrm::Tecla(int tecla) {
    if (tecla == Qt::Key_F4) {
        menuCampos->Mostrar(btInserirCampo);
        return true;
    }
    return TJanelaCrm::Tecla(tecla);
}

} // namespace mesalto::crm_telas
