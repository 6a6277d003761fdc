/*
 * Runs the panel in which a routine is picked and its queue worked. Atualizar drives a refresh:
 * Carregar fills the shared FContexto and the views, then Mostrar draws the service's state, the
 * cards and the views from them, so loading has to come first. The context is built with two
 * callbacks, one for a full refresh and one that only redraws. Cards are rows of vtRotinas, and
 * FRotinaAtual ties the highlighted card to the one visible view.
 */
#include "crm_telas/painel_crm.h"

#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/enter_tab.h"
#include "controles/grid/rotulo.h"
#include "crm/fila.h"
#include "crm/hospedeiro.h"
#include "crm_telas/conexao_vozzi.h"
#include "crm_telas/visao_pesquisa.h"
#include "crm_telas/visao_sumidos.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/relogio.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::crm_telas {

using namespace controles;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
const QString kTitulo = QStringLiteral("Relacionamento com clientes");
} // namespace

// The empty save text gives a frame without a footer. The views are bound last, once the widgets,
// vtRotinas and the context they depend on exist; the first load is left to showEvent.
TFCrmPainel::TFCrmPainel(QWidget* pai) : TJanelaCrm(kTitulo, icAtendimento, QString(), 1024, 700, pai) {
    setObjectName(QStringLiteral("FCrmPainel"));
    // Undoes what the base constructor turned on, so Enter is not turned into Tab in this window.
    enterTab->SetEnterAsTab(false);
    btAtualizar = new TBotaoC(tbTopo);
    btAtualizar->setObjectName(QStringLiteral("btAtualizar"));
    btAtualizar->setTexto(QStringLiteral("Atualizar"));
    btAtualizar->setAtalho(QStringLiteral("F5"));
    btAtualizar->Glifo()->setIcone(icAtualizar);
    btAtualizar->setToolTip(QStringLiteral("Remontar as filas de hoje (F5)"));
    btAtualizar->setEstilo(ebSutilSobreAcento);
    btAtualizar->OnClick = [this] { Atualizar(); };
    QWidget* corpo = Corpo();
    auto* lc = new QHBoxLayout(corpo);
    // Tight gutters: at 1024 px the view's grid needs every pixel for its columns.
    lc->setContentsMargins(4, 4, 4, 4);
    lc->setSpacing(4);
    auto* esquerda = new QVBoxLayout;
    esquerda->setSpacing(6);

    pnRotinas = new TPanelTituloC(corpo);
    pnRotinas->setObjectName(QStringLiteral("pnRotinas"));
    pnRotinas->setTitulo(QStringLiteral("ROTINAS"));
    pnRotinas->setInfo(QStringLiteral("ligadas"));
    pnRotinas->setInfoValor(QStringLiteral("0"));
    auto* lr = new QVBoxLayout(pnRotinas);
    lr->setContentsMargins(0, 0, 0, 0);
    lstRotinas = new TListaCardsC(pnRotinas);
    lstRotinas->setObjectName(QStringLiteral("lstRotinas"));
    lstRotinas->setLayout(lcLista);
    lstRotinas->setAlturaCard(112);
    lstRotinas->setEspacoVertical(6);
    // a narrow margin leaves the cards' titles their width in the narrower column
    lstRotinas->setMargem(6);
    lstRotinas->setMostrarMarcador(false);
    lstRotinas->setSelecao(msNenhuma);
    lstRotinas->setRealcarCorrente(true);
    lstRotinas->CampoChave = QStringLiteral("rotina");
    // PintarCard draws the whole card from the row number in d.Indice, and tratado reports the
    // drawing as done.
    lstRotinas->OnDesenharCard = [this](TListaCardsC*, QPainter& p, const QRect& r, const TDadosCardC& d,
                                        bool& tratado) {
        PintarCard(p, r, d.Indice);
        tratado = true;
    };
    lstRotinas->OnCorrenteMudou = [this](TListaCardsC*, int) { CorrenteMudou(); };
    lr->addWidget(lstRotinas, 1);
    esquerda->addWidget(pnRotinas, 1);

    pnWhats = new TPanelTituloC(corpo);
    pnWhats->setObjectName(QStringLiteral("pnWhats"));
    pnWhats->setTitulo(QStringLiteral("WHATSAPP"));
    pnWhats->setInfoValor(QStringLiteral("Vozzi"));
    auto* lw = new QVBoxLayout(pnWhats);
    // the lines start under the title, 10 in from the box's edge
    lw->setContentsMargins(7, 0, 7, 7);
    lw->setSpacing(4);
    bdWhats = new TBadgeC(pnWhats);
    bdWhats->setObjectName(QStringLiteral("bdWhats"));
    bdWhats->setAjustarLargura(true);
    bdWhats->setFixedHeight(24);
    // Each call also appends the label to lw, so the order of the calls is the order on screen;
    // bdWhats is added before the first one to stay on top.
    auto rotulo = [&](const char* nome) {
        auto* r = new TRotuloC(pnWhats);
        r->setObjectName(QString::fromLatin1(nome));
        r->setMinimumHeight(20);
        lw->addWidget(r);
        return r;
    };
    lw->addWidget(bdWhats);
    lbWhatsHorario = rotulo("lbWhatsHorario");
    lbWhatsIntervalo = rotulo("lbWhatsIntervalo");
    lbWhatsMaximo = rotulo("lbWhatsMaximo");
    lbWhatsFalha = rotulo("lbWhatsFalha");
    lbWhatsFalha->SetVariante(trAjuda);
    lbWhatsFalha->SetQuebrarLinha(true);
    lbWhatsFalha->setMinimumHeight(54);
    lbWhatsFalha->hide();
    btConexao = new TBotaoC(pnWhats);
    btConexao->setObjectName(QStringLiteral("btConexao"));
    btConexao->Glifo()->setIcone(icEngrenagem);
    btConexao->setMinimumHeight(38);
    btConexao->OnClick = [this] {
        if (AbrirConexao)
            AbrirConexao();
        else
            TFCrmConexaoVozzi::Executar();
        // The form's result is not looked at: settings are read and the service tested again even
        // after a cancel.
        Atualizar();
    };
    lw->addWidget(btConexao);
    esquerda->addWidget(pnWhats);
    QWidget* colunaEsquerda = new QWidget(corpo);
    colunaEsquerda->setLayout(esquerda);
    // Narrow enough to leave the queue grid its columns whole at 1024 px.
    colunaEsquerda->setFixedWidth(264);
    esquerda->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(colunaEsquerda);

    frSumidos = new TFrCrmSumidos(corpo);
    frPesquisa = new TFrCrmPesquisa(corpo);
    frPesquisa->hide();
    lc->addWidget(frSumidos, 1);
    lc->addWidget(frPesquisa, 1);

    // MontarCards fills these fields by position through AppendRecord, so a field added or moved
    // here needs the same change there. The two colours travel as integers.
    vtRotinas = new dados::ConjuntoDados(this);
    vtRotinas->AdicionarCampo(QStringLiteral("rotina"), dados::TipoCampo::Texto, 20);
    vtRotinas->AdicionarCampo(QStringLiteral("icone"), dados::TipoCampo::Texto, 20);
    vtRotinas->AdicionarCampo(QStringLiteral("titulo"), dados::TipoCampo::Texto, 40);
    vtRotinas->AdicionarCampo(QStringLiteral("regra"), dados::TipoCampo::Texto, 60);
    vtRotinas->AdicionarCampo(QStringLiteral("situacao"), dados::TipoCampo::Texto, 20);
    vtRotinas->AdicionarCampo(QStringLiteral("corsituacao"), dados::TipoCampo::Inteiro32);
    vtRotinas->AdicionarCampo(QStringLiteral("fila"), dados::TipoCampo::Texto, 40);
    vtRotinas->AdicionarCampo(QStringLiteral("detalhe"), dados::TipoCampo::Texto, 60);
    vtRotinas->AdicionarCampo(QStringLiteral("cordetalhe"), dados::TipoCampo::Inteiro32);
    lstRotinas->setDataSource(vtRotinas);

    FContexto = std::make_unique<TContextoPainelCrm>([this] { Atualizar(); }, [this] { Mostrar(); });
    FContexto->Conexao = &crm::ConexaoHospedeiro();
    FContexto->Aviso = aviso;
    // The order of this list sets the order of the cards and the routine picked at first:
    // frSumidos if its routine exists, else frPesquisa. A view whose routine does not exist gets
    // no context and stays out of FVisoes, so the loops over that vector pass it by, yet its
    // public pointer remains valid.
    for (TVisaoRotinaCrm* v : {static_cast<TVisaoRotinaCrm*>(frSumidos), static_cast<TVisaoRotinaCrm*>(frPesquisa)}) {
        if (crm::TRotinasCrm::Existe(v->Rotina())) {
            v->Ligar(FContexto.get());
            FVisoes.push_back(v);
        } else {
            v->hide();
        }
    }
    // With no view at all FRotinaAtual stays empty and VisaoAtual returns null.
    if (!FVisoes.empty())
        FRotinaAtual = FVisoes.front()->Rotina();
    MostrarVisaoAtual();
}

// Unlinks the list while it and vtRotinas both still exist; Qt deletes them later as children, one
// after the other.
TFCrmPainel::~TFCrmPainel() { lstRotinas->setDataSource(nullptr); }

void TFCrmPainel::Executar() {
    if (!crm::FilaInstalada(crm::ConexaoHospedeiro())) {
        InformarFalhaCrm(kTitulo, QStringLiteral("Este banco ainda não tem a fila do CRM."),
                         QStringLiteral("Falta rodar os passos 0940 e 0941 (crm_envio) neste banco."));
        return;
    }
    // A local object: each opening builds a new panel, and the picked routine and the test count
    // end with it.
    TFCrmPainel f(QApplication::activeWindow());
    MostrarModalCrm(&f);
}

void TFCrmPainel::showEvent(QShowEvent* e) {
    TJanelaCrm::showEvent(e);
    // Later show events, such as after the window was hidden, do not load again. The timer is
    // bound to this panel, so a panel destroyed before it fires gets no call.
    if (FMostrado)
        return;
    FMostrado = true;
    // The first load runs with the window already on screen.
    QTimer::singleShot(0, this, [this] {
        Atualizar();
        if (TVisaoRotinaCrm* v = VisaoAtual())
            v->Focar();
    });
}

void TFCrmPainel::Atualizar() {
    MostrarAguardeCrm(U("Montando as filas de hoje…"), QStringLiteral("conferindo o Vozzi e as rotinas"));
    try {
        Carregar();
        Mostrar();
        // Paints at once instead of waiting for the event loop, so the new queues are on screen
        // before the waiting notice goes away.
        repaint();
    } catch (const std::exception& e) {
        // The refresh ends here; the panel stays usable with what it showed.
        InformarFalhaCrm(kTitulo, QStringLiteral("As filas de hoje não foram montadas."),
                         erros::RegistrarErroOperador(e, QStringLiteral("TFCrmPainel.Atualizar")));
        return;
    }
    EsconderAguardeCrm();
    // A failed connection test held in RetornoVozzi does not stop the refresh: the queues are
    // shown first, and the notice follows only if there is a text for it.
    const QString t = AvisoDepoisDeAtualizar(FContexto->ConfigVozzi, FContexto->RetornoVozzi);
    if (!t.isEmpty())
        Avisar(aviso, t, TTomAvisoC::taErro);
}

// The order matters: the test needs the ConfigVozzi just read, and the views load last, when the
// settings, the house data and the test result are all in their shared context.
void TFCrmPainel::Carregar() {
    bd::Conexao& c = *FContexto->Conexao;
    FContexto->ConfigVozzi = crm::TConfigVozzi::LerDe(c);
    FContexto->Casa = crm::TCasaCrm::LerDe(c);
    TestarConexao();
    for (TVisaoRotinaCrm* v : FVisoes)
        v->Carregar();
}

void TFCrmPainel::TestarConexao() {
    // Clearing first keeps the result of an earlier test from surviving when the settings are now
    // incomplete. In that case no request is made and FTestes stays as it was, but ConferidoEm
    // still moves.
    FContexto->RetornoVozzi = {};
    FContexto->ConferidoEm = Relogio::agora();
    if (!FContexto->ConfigVozzi.Completa())
        return;
    ++FTestes;
    // The test fills a list of attendants that the panel has no use for; only the return is kept.
    std::vector<crm::TAtendenteVozzi> atendentes;
    crm::TVozzi vozzi(FContexto->ConfigVozzi);
    FContexto->RetornoVozzi = vozzi.TestarConexao(atendentes);
}

// Reads no settings and makes no test, which is what lets the views ask for a redraw alone. The
// cards are rebuilt too, because their queue and detail texts come from the views.
void TFCrmPainel::Mostrar() {
    MostrarWhats();
    MontarCards();
    for (TVisaoRotinaCrm* v : FVisoes)
        v->Mostrar();
    MostrarVisaoAtual();
}

void TFCrmPainel::MostrarWhats() {
    const TEstadoWhatsCrm e = EstadoWhats(FContexto->ConfigVozzi, FContexto->RetornoVozzi, FContexto->ConferidoEm);
    const TColor cor = ui::Cor(e.Tom);
    tbTopo->setTextoPill(e.Pill);
    tbTopo->setCorPill(cor);
    bdWhats->setTexto(e.Badge);
    bdWhats->setCor(cor);
    bdWhats->setIcone(e.Icone == TIconeSeloCrm::Check ? icCheck : e.Icone == TIconeSeloCrm::X ? icX : icNenhum);
    pnWhats->setCorPontoInfo(e.Ponto ? cor : clNone);
    // The three limit lines and the failure line exclude each other: MostrarLimites shows one
    // group and hides the other, though the texts of both are set either way.
    for (TRotuloC* r : {lbWhatsHorario, lbWhatsIntervalo, lbWhatsMaximo})
        r->setVisible(e.MostrarLimites);
    lbWhatsFalha->setVisible(!e.MostrarLimites);
    lbWhatsHorario->SetTexto(e.Horario);
    lbWhatsIntervalo->SetTexto(e.Intervalo);
    lbWhatsMaximo->SetTexto(e.Maximo);
    lbWhatsFalha->SetTexto(e.Falha);
    lbWhatsFalha->setToolTip(e.DicaFalha);
    btConexao->setTexto(e.TextoBotao);
    btConexao->setEstilo(e.BotaoPrimario ? ebPrimario : ebSecundario);
}

void TFCrmPainel::MontarCards() {
    // Emptying and refilling vtRotinas moves its current row. Without this flag CorrenteMudou
    // could take such a move for a pick: with the second routine open, appending the first row
    // might switch the panel to it.
    FMontandoRotinas = true;
    lstRotinas->setEnabled(false);
    vtRotinas->DisableControls();
    if (!vtRotinas->Active())
        vtRotinas->Open();
    // Refreshes reuse the same data set, so the old rows have to go or each routine would appear
    // twice.
    vtRotinas->EmptyDataSet();
    int ligadas = 0;
    for (TVisaoRotinaCrm* v : FVisoes) {
        const TCardRotinaCrm c = v->Card();
        // The pill combines the routine's own switch with the service's state, whereas the count
        // in the header looks at the switch alone: two routines on still count 2 while the service
        // is down.
        const TSituacaoCardCrm s = SituacaoDaRotina(c.Ligada, FContexto->RetornoVozzi.Ok);
        vtRotinas->AppendRecord({v->Rotina(), c.Icone, c.Titulo, c.Regra, s.Texto, int(ui::Cor(s.Tom)), c.Fila,
                                 c.Detalhe, int(Paleta.TextoMuted)});
        if (c.Ligada)
            ++ligadas;
    }
    // Puts the current row back on the open routine before the controls are enabled, so the list
    // comes back on the right card.
    vtRotinas->Locate(QStringLiteral("rotina"), FRotinaAtual);
    vtRotinas->EnableControls();
    lstRotinas->setEnabled(true);
    FMontandoRotinas = false;
    pnRotinas->setInfoValor(QString::number(ligadas));
}

// The title has the card's width beside the icon; the state pill goes down to
// the queue's row, where the texts are short.
QRect TFCrmPainel::AreaDoTitulo(const QRect& r) {
    // QRect::right() is left + width - 1, hence the -1. In a card at left 0 the title starts at 10
    // + 34 - 1 + 10 = 53, the same x PintarCard gets from the icon's square; at 240 px wide,
    // right() is 239 and the title has 239 - 10 - 53 = 176 px.
    const int x = r.left() + 10 + 34 - 1 + 10;
    return QRect(x, r.top() + 10, r.right() - 10 - x, 20);
}

// In a card 240 px wide at 0, a pill of 60 starts at 239 - 10 - 60 = 169. It covers 62 to 82 from
// the top, ending where the detail line begins.
QRect TFCrmPainel::AreaDoBadge(const QRect& r, int larguraBadge) {
    return QRect(r.right() - 10 - larguraBadge, r.top() + 62, larguraBadge, 20);
}

void TFCrmPainel::PintarCard(QPainter& p, const QRect& r, int i) {
    // Both helpers read row i by number rather than the current record, as the card being painted
    // need not be the current one.
    auto texto = [&](const char* campo) {
        return vtRotinas->ValorNaLinha(i, vtRotinas->FieldByName(QString::fromLatin1(campo)).Index()).toString();
    };
    auto cor = [&](const char* campo) {
        return ParaQColor(TColor(vtRotinas->ValorNaLinha(i, vtRotinas->FieldByName(QString::fromLatin1(campo)).Index()).toInt()));
    };
    // Compared with FRotinaAtual, not with the list's own current card, so the highlight marks the
    // routine whose view is shown.
    const bool corrente = texto("rotina") == FRotinaAtual;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath fundo;
    // The half-pixel inset puts the 1 px border on whole pixels; on the bare edge antialiasing
    // would smear it over two.
    fundo.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(fundo, ParaQColor(corrente ? Paleta.SuperficieAlt : Paleta.Superficie));
    p.setPen(QPen(ParaQColor(corrente ? Paleta.Acento : Paleta.Borda), corrente ? 2 : 1));
    p.drawPath(fundo);
    // the routine's icon, white on a filled square
    const QRect ri(r.left() + 10, r.top() + 12, 34, 34);
    QPainterPath pi;
    pi.addRoundedRect(ri, 8, 8);
    p.fillPath(pi, ParaQColor(Paleta.Acento));
    // Insetting the 34 px square by 7 on each side leaves 20 px, the side given to EscalaDoLado;
    // change them together.
    DesenharIcone(p, IconeDoNome(texto("icone")), ri.adjusted(7, 7, -7, -7), clWhite, EscalaDoLado(20));
    QFont f = font();
    QFont ft = f;
    ft.setBold(true);
    ft.setPixelSize(14);
    QFont fb = f;
    fb.setBold(true);
    fb.setPixelSize(10);
    const QString situacao = texto("situacao");
    // Measured with fb, the font the pill is drawn in, plus 7 px of padding on each side: a text
    // of 46 px makes a pill of 60.
    const QRect badge = AreaDoBadge(r, QFontMetrics(fb).horizontalAdvance(situacao) + 14);
    QPainterPath pb;
    pb.addRoundedRect(badge, 10, 10);
    // The radius of 10 is half the pill's 20 px height, which makes its ends fully round.
    p.fillPath(pb, cor("corsituacao"));
    p.setFont(fb);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, situacao);
    p.setFont(ft);
    p.setPen(ParaQColor(Paleta.Texto));
    const int x = ri.right() + 10;
    const QRect titulo = AreaDoTitulo(r);
    p.drawText(titulo, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(ft).elidedText(texto("titulo"), Qt::ElideRight, titulo.width()));
    QFont fa = f;
    fa.setPixelSize(12);
    p.setFont(fa);
    p.setPen(ParaQColor(Paleta.TextoMuted));
    p.drawText(QRect(x, r.top() + 30, r.right() - x - 10, 18), Qt::AlignLeft | Qt::AlignVCenter, texto("regra"));
    QFont ff = f;
    ff.setPixelSize(13);
    ff.setBold(true);
    p.setFont(ff);
    p.setPen(ParaQColor(Paleta.Texto));
    const QString fila = texto("fila");
    // The queue text shares its row with the pill and stops 6 px before it: with the pill at 169
    // in a card at 0, it has 169 - 6 - 12 = 151 px. A longer state text therefore narrows it.
    p.drawText(QRect(r.left() + 12, r.top() + 62, badge.left() - 6 - (r.left() + 12), 20),
               Qt::AlignLeft | Qt::AlignVCenter, fila);
    p.setFont(fa);
    p.setPen(cor("cordetalhe"));
    p.drawText(QRect(r.left() + 12, r.top() + 82, r.width() - 24, 18), Qt::AlignLeft | Qt::AlignVCenter,
               texto("detalhe"));
    p.restore();
}

void TFCrmPainel::CorrenteMudou() {
    // While the rows are being rebuilt, or when there are none, the current row says nothing about
    // what the user picked.
    if (FMontandoRotinas || !vtRotinas->Active() || vtRotinas->IsEmpty())
        return;
    const QString r = vtRotinas->FieldByName(QStringLiteral("rotina")).AsString();
    if (r != FRotinaAtual)
        MostrarRotina(r);
}

void TFCrmPainel::MostrarRotina(const QString& rotina) {
    // Set before Locate: the row change may come back through CorrenteMudou, which then finds the
    // same routine and stops there. Locate is skipped when the row is already right, as after a
    // click on a card.
    FRotinaAtual = rotina;
    if (vtRotinas->Active() && vtRotinas->FieldByName(QStringLiteral("rotina")).AsString() != rotina)
        vtRotinas->Locate(QStringLiteral("rotina"), rotina);
    MostrarVisaoAtual();
}

// Leaves one view visible at most; a routine with no entry in FVisoes hides them all.
void TFCrmPainel::MostrarVisaoAtual() {
    for (TVisaoRotinaCrm* v : FVisoes)
        v->setVisible(v->Rotina() == FRotinaAtual);
}

// Null when no view matches FRotinaAtual, so callers have to test the result.
TVisaoRotinaCrm* TFCrmPainel::VisaoAtual() const {
    for (TVisaoRotinaCrm* v : FVisoes)
        if (v->Rotina() == FRotinaAtual)
            return v;
    return nullptr;
}

// Replaces the frame's handling without calling it, so Esc is dealt with here and F3 is not taken.
bool TFCrmPainel::Tecla(int tecla) {
    TVisaoRotinaCrm* v = VisaoAtual();
    switch (tecla) {
    case Qt::Key_Escape:
        // LimparBusca returns true when it used the key, so with a search active the first Esc
        // clears it and the next one closes the panel. The title bar's close button skips this
        // step.
        if (!v || !v->LimparBusca())
            reject();
        return true;
    // F2 and F9 count as taken even without a view, which keeps them from the focused control.
    case Qt::Key_F2:
        if (v)
            v->Configurar();
        return true;
    case Qt::Key_F5:
        Atualizar();
        return true;
    case Qt::Key_F9:
        if (v)
            v->Agir();
        return true;
    default:
        return false;
    }
}

} // namespace mesalto::crm_telas
