/*
 * Builds the screen of one routine and keeps it in step with its queue in the database. Ligar must
 * come first: it stores the context and creates the query that Carregar and Recarregar use without
 * a check. Carregar reads the settings, rebuilds the queue and fills FRotina, FSituacao and
 * FSumidos; Mostrar then paints the chips, summary, cards and button from those fields. The cursor
 * of the query drives the message balloon. Configurar and EnviarAgora change data and then ask the
 * context to refresh or repaint the panel.
 */
#include "crm_telas/visao_sumidos.h"

#include "controles/cards/botao.h"
#include "controles/cards/card_valor.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/resumo.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "controles/grid/barra_grid.h"
#include "controles/grid/grid.h"
#include "controles/grid/rotulo.h"
#include "crm/fila.h"
#include "crm/motor.h"
#include "crm/texto.h"
#include "crm_telas/config_sumidos.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::crm_telas {

using namespace controles;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
// Name of the search filter on the query. Buscar sets and removes the filter under it, and
// CalcularSituacao leaves out the same name, so both must use this constant.
const QString kBusca = QStringLiteral("busca");
} // namespace

// Creates and wires the widgets without touching data: there is no query until Ligar, and texts
// that depend on the queue wait for Mostrar or MostrarMensagem.
TFrCrmSumidos::TFrCrmSumidos(QWidget* pai) : TVisaoRotinaCrm(pai) {
    setObjectName(QStringLiteral("frSumidos"));
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(4);

    pnFila = new TPanelTituloC(this);
    pnFila->setObjectName(QStringLiteral("pnFila"));
    pnFila->setTitulo(QStringLiteral("CLIENTES SUMIDOS"));
    pnFila->setInfo(QStringLiteral("na fila de hoje"));
    pnFila->setInfoValor(QStringLiteral("0"));
    auto* lf = new QVBoxLayout(pnFila);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->setSpacing(4);
    brFila = new TBarraGridC(pnFila);
    brFila->setObjectName(QStringLiteral("brFila"));
    brFila->setFixedHeight(44);
    grFila = new TDBGridCv2(pnFila);
    grFila->setObjectName(QStringLiteral("grFila"));
    grFila->SetZebrada(true);
    grFila->SetMostrarRodape(true);
    grFila->SetSelecao(seUnica);
    grFila->SetPreencherLargura(true);
    grFila->SetEncolherParaCaber(true);
    grFila->SetAlturaLinha(42);
    grFila->SetTextoVazio(U("Ninguém na fila de hoje"));
    grFila->SetSubtextoVazio(QStringLiteral("Quem passar do prazo sem pedir entra aqui"));
    auto* c = grFila->Acrescentar(QStringLiteral("cliente"), tcTexto, 128, QStringLiteral("Cliente"));
    c->SetElastica(true);
    c->SetCampoSubtexto(QStringLiteral("apoio"));
    c->SetResumo(rsContagem);
    c->SetFormatoResumo(QStringLiteral("0 \"clientes\""));
    c = grFila->Acrescentar(QStringLiteral("pedidos"), tcValor, 74, QStringLiteral("Pedidos"));
    c->SetCasas(0);
    c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    c = grFila->Acrescentar(QStringLiteral("ultimo_pedido"), tcData, 122, U("Último pedido"));
    c->SetCampoSubtexto(QStringLiteral("ha_dias"));
    c = grFila->Acrescentar(QStringLiteral("ticket"), tcValor, 84, QStringLiteral("Ticket"));
    c->SetMoeda(true);
    c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    c->SetResumo(rsMedia);
    c = grFila->Acrescentar(QStringLiteral("status"), tcChip, 118, U("Situação"));
    // The footer here counts the rows with the "recebe" field marked, while the footer of the
    // "cliente" column counts rows. The two can differ, as rows without a usable phone stay in the
    // queue.
    c->SetResumo(rsContagem);
    c->SetResumoDe(reCampoMarcado);
    c->SetCampoResumo(QStringLiteral("recebe"));
    c->SetFormatoResumo(QStringLiteral("0 \"recebem\""));
    struct Chip {
        const char* valor;
        const char* texto;
        const char* cor;
    } chips[] = {{"NA_FILA", "NA FILA", "#1F3552"},         {"ENVIANDO", "ENVIANDO", "#1F3552"},
                 {"ENVIADA", "ENVIADA", "#2E7D4F"},         {"PAROU", "PAROU", "#B85B00"},
                 {"SEM_CELULAR", "SEM CELULAR", "#5C6470"}, {"FIXO", "TELEFONE FIXO", "#5C6470"},
                 {"INVALIDO", "INVÁLIDO", "#5C6470"},       {"SEM_WHATSAPP", "SEM WHATSAPP", "#5C6470"},
                 {"ERRO", "NÃO SAIU", "#A32D2D"}};
    // Each rule ties a value of the status field to its label and colour. A new status needs an
    // entry in this table, or it gets no label or colour from here.
    for (const auto& k : chips)
        c->Regras().Acrescentar(QString::fromLatin1(k.valor), U(k.texto), ui::CorHex(k.cor)).CorTexto = clWhite;
    GuardarLarguras(grFila);
    brFila->SetGrid(grFila);
    for (int i = 1; i <= 3; ++i)
        brFila->SetMostrar(i, false);
    brFila->SetTextoBusca(QStringLiteral("Buscar cliente ou telefone"));
    brFila->OnBuscar = [this](TBarraGridC*, const QString& t) { Buscar(t); };
    // These chips only display the routine's settings and filter nothing in the query. Removing
    // one therefore leaves the queue as it was, and MostrarChips draws the full set again.
    brFila->OnFiltroRemovido = [this](TBarraGridC*, TFiltroBarraC*) {
        // The bar frees the chip after this handler: put the rule back after it.
        QTimer::singleShot(0, this, [this] {
            MostrarChips();
            if (FContexto)
                Avisar(FContexto->Aviso, U("Os chips são a regra da rotina: mude em Configurar (F2)."),
                       TTomAvisoC::taAlerta);
        });
    };
    lf->addWidget(brFila);
    lf->addWidget(grFila, 1);
    raiz->addWidget(pnFila, 1);

    auto* colunaLado = new QWidget(this);
    // Narrow enough for the grid beside it to keep its titles and values
    // whole in the panel at 1024 px (wider than their first design, for the
    // screens' font); its value cards and buttons stack.
    colunaLado->setFixedWidth(184);
    auto* lado = new QVBoxLayout(colunaLado);
    lado->setContentsMargins(0, 0, 0, 0);
    lado->setSpacing(8);
    pnMensagem = new TPanelTituloC(this);
    pnMensagem->setObjectName(QStringLiteral("pnMensagem"));
    pnMensagem->setTitulo(QStringLiteral("MENSAGEM"));
    pnMensagem->setInfoValorDepois(true);
    auto* lm = new QVBoxLayout(pnMensagem);
    lm->setContentsMargins(0, 0, 0, 0);
    pnBalao = new TPainelC(pnMensagem);
    pnBalao->setObjectName(QStringLiteral("pnBalao"));
    pnBalao->setColor(ui::CorHex("#E6ECF4"));
    pnBalao->setRaioCanto(8);
    pnBalao->setLarguraBorda(0);
    auto* lb = new QVBoxLayout(pnBalao);
    lb->setContentsMargins(10, 8, 10, 8);
    lbMensagem = new TRotuloC(pnBalao);
    lbMensagem->setObjectName(QStringLiteral("lbMensagem"));
    lbMensagem->SetQuebrarLinha(true);
    // Starting height only. AjustarAlturaDoResumo changes it later and uses the same 70 as its
    // lower bound, so the two numbers belong together.
    lbMensagem->setMinimumHeight(70);
    lbMensagemParar = new TRotuloC(pnBalao);
    lbMensagemParar->setObjectName(QStringLiteral("lbMensagemParar"));
    lbMensagemParar->SetVariante(trAjuda);
    lbMensagemParar->SetQuebrarLinha(true);
    lbMensagemParar->SetTexto(QStringLiteral("Para não receber mais mensagens como esta, responda PARAR."));
    lbMensagemParar->setMinimumHeight(50); // three lines in the narrow column
    lbMensagemHora = new TRotuloC(pnBalao);
    lbMensagemHora->setObjectName(QStringLiteral("lbMensagemHora"));
    lbMensagemHora->SetVariante(trAjuda);
    lbMensagemHora->SetAlinhamento(Qt::AlignRight);
    lbMensagemHora->setMinimumHeight(18);
    lb->addWidget(lbMensagem, 1);
    lb->addWidget(lbMensagemParar);
    lb->addWidget(lbMensagemHora);
    lm->addWidget(pnBalao);
    lado->addWidget(pnMensagem, 3);

    resumo = new TResumoC(this);
    resumo->setObjectName(QStringLiteral("resumo"));
    resumo->setQuebrarLinha(true);
    // Adding the summary to this layout makes colunaLado its parent, although it was created with
    // the view as parent. eventFilter and AjustarAlturaDoResumo rely on that to reach the column
    // through resumo->parentWidget(). The stretch counts only until a fixed height is set.
    lado->addWidget(resumo, 1);
    // its width settles with the column's layout: the lines' height follows it
    resumo->installEventFilter(this);
    lbMensagem->installEventFilter(this);
    colunaLado->installEventFilter(this);

    auto* cards = new QVBoxLayout;
    cards->setSpacing(8);
    cvTicket = new TCardValorC(this);
    cvTicket->setObjectName(QStringLiteral("cvTicket"));
    cvTicket->setRotulo(U("Ticket médio da fila"));
    cvSumidos = new TCardValorC(this);
    cvSumidos->setObjectName(QStringLiteral("cvSumidos"));
    cvSumidos->setSubtitulo(QStringLiteral("entram na fila dia a dia"));
    for (auto* cv : {cvTicket, cvSumidos}) {
        cv->setMinimumHeight(66);
        cards->addWidget(cv);
    }
    lado->addLayout(cards);

    auto* botoes = new QVBoxLayout;
    botoes->setSpacing(6);
    btConfigurar = new TBotaoC(this);
    btConfigurar->setObjectName(QStringLiteral("btConfigurar"));
    btConfigurar->setTexto(QStringLiteral("Configurar"));
    btConfigurar->setAtalho(QStringLiteral("F2"));
    btConfigurar->setToolTip(QStringLiteral("Configurar a rotina (F2)"));
    btConfigurar->Glifo()->setIcone(icEngrenagem);
    btConfigurar->setEstilo(ebSecundario);
    btEnviarAgora = new TBotaoFocoC(this);
    btEnviarAgora->setObjectName(QStringLiteral("btEnviarAgora"));
    btEnviarAgora->setTexto(QStringLiteral("Enviar agora"));
    btEnviarAgora->setAtalho(QStringLiteral("F9"));
    btEnviarAgora->Glifo()->setIcone(icAvancar);
    btEnviarAgora->setEstilo(ebPrimario);
    for (QWidget* b : {static_cast<QWidget*>(btConfigurar), static_cast<QWidget*>(btEnviarAgora)})
        b->setFixedHeight(40);
    btConfigurar->OnClick = [this] { Configurar(); };
    // The click goes through Agir and not straight to EnviarAgora, so the conditions are checked
    // again at that moment.
    btEnviarAgora->OnClick = [this] { Agir(); };
    botoes->addWidget(btConfigurar);
    botoes->addWidget(btEnviarAgora);
    lado->addLayout(botoes);
    raiz->addWidget(colunaLado);
}

// Watches the summary, the message label and their column for size changes and for being shown,
// and schedules one height adjustment. The event itself is passed on to the base class.
bool TFrCrmSumidos::eventFilter(QObject* o, QEvent* e) {
    // After the layout pass: in the middle of it the box and its label may not
    // have their new heights yet. A view refilled while hidden settles on show.
    if ((e->type() == QEvent::Resize || e->type() == QEvent::Show) && resumo && (o == resumo || o == lbMensagem || o == resumo->parentWidget()) &&
        !FAjustePendente) {
        // One layout pass can resize all three widgets. The flag folds those events into a single
        // adjustment.
        FAjustePendente = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the adjustment, so that a resize caused by it can schedule another
            // pass. This settles, because heights are set only when they differ.
            FAjustePendente = false;
            AjustarAlturaDoResumo();
        });
    }
    return TVisaoRotinaCrm::eventFilter(o, e);
}

// Shares the height of the side column between the message and the summary; cards and buttons keep
// their minimum. It does nothing while the column is hidden, and the Show event caught by
// eventFilter runs it later. FAjustandoAlturas stops it from entering itself when a height set
// here triggers another call.
void TFrCrmSumidos::AjustarAlturaDoResumo() {
    QWidget* coluna = resumo->parentWidget();
    auto* lado = coluna ? qobject_cast<QBoxLayout*>(coluna->layout()) : nullptr;
    if (!lado || FAjustandoAlturas || !coluna->isVisible())
        return;
    FAjustandoAlturas = true;
    // the heights below are read from a settled layout
    for (QLayout* l : {static_cast<QLayout*>(lado), pnMensagem->layout(), pnBalao->layout()})
        l->activate();
    // What the cards and buttons keep, with the gaps between the column's items.
    int fixos = 0, itens = 0;
    // Empty items take no room and no gap, so they are left out of both sums. With two cards of 66
    // and a gap of 8 (140), and two buttons of 40 and a gap of 6 (86), fixos is 226 and itens is 4
    // with the message and the summary.
    for (int i = 0; i < lado->count(); ++i) {
        QLayoutItem* item = lado->itemAt(i);
        if (item->isEmpty())
            continue;
        ++itens;
        if (item->widget() != resumo && item->widget() != pnMensagem)
            fixos += item->minimumSize().height();
    }
    const QMargins m = lado->contentsMargins();
    // For a column 600 high with no margins, fixos 226 and three gaps of 8, this leaves 350 for
    // the message box and the summary.
    const int resto = coluna->height() - m.top() - m.bottom() - fixos - lado->spacing() * std::max(0, itens - 1);
    // The message first, its lines whole, short of what the summary's title
    // needs. Around it (the box's title, the balloon's margins, the opt-out
    // and hour lines) the box keeps what it has now: the label takes the rest.
    const int moldura = pnMensagem->height() - lbMensagem->height();
    // The width is kept at 1 or more, since the label may not have been laid out yet.
    const int texto = controles::MedirTextoQuebrado(lbMensagem->FontePrincipal(), lbMensagem->TextoEfetivo(),
                                                    std::max(1, lbMensagem->width()), lbMensagem->MaximoLinhas())
                          .Altura;
    const int minimoResumo = resumo->Quantidade() > 0 ? resumo->TopoDaLinha(1) + resumo->Margem() : 0;
    // The inner max keeps the upper bound from falling below 70, as std::clamp is undefined when
    // the bounds cross. With resto 350, moldura 110 and minimoResumo 40 the bound is 200: a text
    // of 120 gets 120, one of 260 gets 200.
    const int mensagem = std::clamp(texto, 70, std::max(70, resto - moldura - minimoResumo));
    // Set only on a real change; otherwise each pass would cause new layout events and come back
    // through eventFilter.
    if (lbMensagem->minimumHeight() != mensagem)
        lbMensagem->setMinimumHeight(mensagem);
    // The summary in the rest, up to its whole height, ending on a whole line.
    const int livre = resto - (moldura + mensagem);
    int altura = resumo->AlturaIdeal();
    if (altura > livre) {
        altura = resumo->Margem();
        // TopoDaLinha(i) is also where line i - 1 ends, so the height stops at a line boundary.
        // With tops 30, 52 and 74 for i = 1 to 3 and 60 free, the result is 52. If not even the
        // first line fits, only the margin is left.
        for (int i = 1; i <= resumo->Quantidade() && resumo->TopoDaLinha(i) <= livre; ++i)
            altura = resumo->TopoDaLinha(i);
    }
    altura = std::max(0, altura);
    if (resumo->minimumHeight() != altura || resumo->maximumHeight() != altura)
        resumo->setFixedHeight(altura);
    FAjustandoAlturas = false;
}

// FFila is destroyed with the members, before the base class deletes the child widgets. The grid
// has to let go of the query first, or it would outlive its data source.
TFrCrmSumidos::~TFrCrmSumidos() {
    if (grFila)
        grFila->SetDataSource(nullptr);
}

// Connects the view to the panel's context and prepares the queue's query, which is first opened
// in Recarregar.
void TFrCrmSumidos::Ligar(TContextoPainelCrm* contexto) {
    TVisaoRotinaCrm::Ligar(contexto);
    FFila = std::make_unique<dados::Consulta>(*contexto->Conexao);
    FFila->SetSQL(SqlFilaSumidos());
    // The balloon follows the current row.
    connect(FFila.get(), &dados::ConjuntoDados::cursorMoveu, this, [this] {
        // The signal can come again for the same record, so the balloon is redrawn only when the
        // record number changes.
        const int r = FFila->RecNo();
        if (r != FUltimaLinha) {
            FUltimaLinha = r;
            MostrarMensagem();
        }
    });
    grFila->SetDataSource(FFila.get());
}

// The order matters: the settings are read first because both the queue and the count depend on
// them, and the queue is rebuilt before Recarregar reads it. Chips, summary and cards keep their
// old content until Mostrar runs.
void TFrCrmSumidos::Carregar() {
    bd::Conexao& c = *FContexto->Conexao;
    FRotina = crm::TConfigSumidos::LerDe(c);
    crm::MontarFilaSumidos(c, FRotina, FContexto->Casa);
    FSumidos = crm::ContarSumidos(c, FRotina);
    Recarregar();
}

// Reads the queue again without rebuilding it and keeps the user on the same row where possible.
// EnviarAgora uses it alone after changing the rows.
void TFrCrmSumidos::Recarregar() {
    dados::Consulta& q = *FFila;
    // Stays invalid when no row was selected. The key has to be taken before Close, while the old
    // row can still be read.
    QVariant lembrado;
    if (q.Active() && !q.IsEmpty())
        lembrado = q.FieldByName(QStringLiteral("codcrmenvio")).Value();
    q.Close();
    q.ParamByName(QStringLiteral("rotina"), Rotina());
    q.Open();
    CalcularSituacao();
    // Goes back to the remembered row; if it is gone, to the first one still waiting, and failing
    // that to the top of the grid.
    if (!(lembrado.isValid() && q.Locate(QStringLiteral("codcrmenvio"), lembrado)))
        if (!q.Locate(QStringLiteral("status"), QStringLiteral("NA_FILA")))
            q.First();
    // Forgets the last row shown. After a reload the same record number may hold another customer,
    // and the next cursor move must redraw the balloon.
    FUltimaLinha = -2;
}

// Adds up the open query's rows into FSituacao, which feeds the summary, the ticket card, the
// panel card and the check for sending. It starts from an empty value, so repeated calls do not
// accumulate.
void TFrCrmSumidos::CalcularSituacao() {
    FSituacao = {};
    // Taken once, so that all rows are judged against the same instant.
    const QDateTime agora = Relogio::agora();
    // Every row counts, whatever the search hides.
    FFila->PercorrerExceto(kBusca, [&](const dados::Registro& r) {
        TLinhaFilaSumidos l;
        l.Status = r.valor(QStringLiteral("status")).toString();
        const QVariant ag = r.valor(QStringLiteral("agendar_para"));
        // A row without a scheduled time keeps the field's default value.
        if (ag.isValid() && !ag.isNull())
            l.AgendarPara = ag.toDateTime();
        l.Recebe = r.valor(QStringLiteral("recebe")).toBool();
        l.Ticket = r.valor(QStringLiteral("ticket")).toDouble();
        FSituacao.Acumular(l, agora);
    });
}

// Answers false while there is no context, which lets Card ask before Ligar has run.
bool TFrCrmSumidos::SemConexao() const { return FContexto && FContexto->SemConexao(); }

// Narrows the rows by customer name or phone. The totals in FSituacao do not change: with 40
// customers in the queue and 3 matches, the panel's title still counts 40.
void TFrCrmSumidos::Buscar(const QString& texto) {
    FBusca = texto.trimmed();
    if (!FFila)
        return;
    if (FBusca.isEmpty()) {
        FFila->RemoverFiltro(kBusca);
        return;
    }
    // The filter keeps its own copy of the text, so it does not depend on FBusca after this call.
    const QString busca = FBusca;
    FFila->DefinirFiltro(kBusca, [busca](const dados::Registro& r) {
        return PassaBuscaSumidos(busca, r.valor(QStringLiteral("cliente")).toString(),
                                 r.valor(QStringLiteral("telefone")).toString());
    });
}

// Paints what Carregar or Recarregar left in the fields and runs no count of its own, so it can be
// called again at any time after them.
void TFrCrmSumidos::Mostrar() {
    MostrarChips();
    MostrarResumo();
    cvTicket->setValor(TicketMedio(FSituacao));
    cvTicket->setSubtitulo(FormatarContagem(FSituacao.Total, QStringLiteral("cliente"), QStringLiteral("clientes")));
    // The lower end follows the settings, but the upper end is written here as 179. DiasSemPedir
    // 30 gives "Sumidos de 30 a 179 dias".
    cvSumidos->setRotulo(QStringLiteral("Sumidos de %1 a %2 dias").arg(FRotina.DiasSemPedir).arg(179));
    cvSumidos->setValor(FormatFloat(QStringLiteral("#,##0"), FSumidos));
    MostrarMensagem();
    pnFila->setInfoValor(QString::number(FSituacao.Total));
    QString motivo;
    // This call also fills motivo, so it must come before the tooltip is set.
    btEnviarAgora->setEnabled(PodeEnviarAgora(motivo));
    btEnviarAgora->setToolTip(motivo);
    AjustarAoConteudo();
}

// Clears the bar before adding, so calling it again does not duplicate chips. Both Mostrar and the
// handler for a removed chip use it.
void TFrCrmSumidos::MostrarChips() {
    brFila->LimparFiltros();
    for (const QString& c : ChipsSumidos(FRotina))
        brFila->AcrescentarFiltro(c, c);
}

void TFrCrmSumidos::MostrarResumo() {
    if (!FContexto)
        return;
    resumo->Comecar();
    for (const auto& l : ResumoSumidos(FRotina, FSituacao, FContexto->ConfigVozzi, FContexto->RetornoVozzi,
                                       Relogio::agora())) {
        // There is no default branch: a line of a type not listed here would be left out of the
        // summary without notice.
        switch (l.Tipo) {
        case TTipoResumoCrm::Titulo:
            resumo->Titulo(l.Texto);
            break;
        case TTipoResumoCrm::Novo:
            resumo->Novo(l.Texto);
            break;
        case TTipoResumoCrm::Pendente:
            resumo->Pendente(l.Texto);
            break;
        case TTipoResumoCrm::Mantido:
            resumo->Mantido(l.Texto);
            break;
        case TTipoResumoCrm::Removido:
            resumo->Removido(l.Texto);
            break;
        }
    }
    resumo->Terminar();
    // The height depends on the lines just added, so it is worked out after Terminar.
    AjustarAlturaDoResumo();
}

// Fills the balloon in one of two ways: with the routine's template when there is no current row,
// or with the text for the selected customer.
void TFrCrmSumidos::MostrarMensagem() {
    // a longer or shorter message moves the summary's room
    const auto ajustar = qScopeGuard([this] { AjustarAlturaDoResumo(); });
    if (!FContexto)
        return;
    const QString casa = FContexto->Casa.Nome;
    if (!FFila || !FFila->Active() || FFila->IsEmpty()) {
        pnMensagem->setInfo(QStringLiteral("modelo"));
        pnMensagem->setInfoValor(QString());
        // With no row there is no customer, so the template is applied with an empty name, and the
        // hour line and its tooltip are cleared.
        lbMensagem->SetTexto(crm::AplicarModelo(FRotina.Mensagem, QString(), casa));
        lbMensagemHora->SetTexto(QString());
        lbMensagemHora->setToolTip(QString());
        return;
    }
    const QString cliente = FFila->FieldByName(QStringLiteral("cliente")).AsString();
    const QString mensagem = FFila->FieldByName(QStringLiteral("mensagem")).AsString();
    pnMensagem->setInfo(QStringLiteral("para"));
    pnMensagem->setInfoValor(crm::PrimeiraPalavra(cliente));
    // The message stored in the row wins, since the template may have changed after it was
    // written. A blank one falls back to the current template with this customer's name.
    lbMensagem->SetTexto(!mensagem.trimmed().isEmpty() ? crm::TirarRodape(mensagem)
                                                        : crm::AplicarModelo(FRotina.Mensagem, cliente, casa));
    // RecNo counts from 1 and the row index from 0, so record 1 is read as index 0.
    const TLinhaFilaSumidos l = LinhaFilaDe(*FFila, FFila->RecNo() - 1);
    lbMensagemHora->SetTexto(LinhaSituacao(l, SemConexao(), Relogio::agora()));
    lbMensagemHora->setToolTip(l.Erro);
}

TCardRotinaCrm TFrCrmSumidos::Card() const { return CardSumidos(FRotina, FSituacao, SemConexao()); }

void TFrCrmSumidos::Focar() {
    if (grFila->isVisible() && grFila->isEnabled())
        grFila->setFocus();
}

// Returns true only if there was text to clear, so the caller can tell whether anything was done.
// Buscar is called here directly and does not wait for the bar to report the change.
bool TFrCrmSumidos::LimparBusca() {
    if (brFila->Busca() && !brFila->Busca()->text().isEmpty()) {
        brFila->Busca()->clear();
        Buscar(QString());
        return true;
    }
    return false;
}

// Opens the settings with the queue's size and the selected customer as the preview; the name is
// empty when no row is selected. The panel is refreshed only if the form reports that it saved.
void TFrCrmSumidos::Configurar() {
    QString cliente;
    if (FFila && FFila->Active() && !FFila->IsEmpty())
        cliente = FFila->FieldByName(QStringLiteral("cliente")).AsString();
    const bool gravou = AbrirConfiguracao ? AbrirConfiguracao(FSituacao.Total, cliente)
                                          : TFCrmConfigSumidos::Executar(FSituacao.Total, cliente);
    if (gravou && FContexto)
        FContexto->Atualizar();
}

bool TFrCrmSumidos::PodeEnviarAgora(QString& motivo) const {
    if (!FContexto) {
        motivo.clear();
        return false;
    }
    // The namespace is needed: without it the name would resolve to this method and not to the
    // free function that holds the rules.
    return crm_telas::PodeEnviarAgora(FRotina, FSituacao, FContexto->ConfigVozzi, FContexto->RetornoVozzi,
                                      Relogio::agora(), motivo);
}

// The button's state dates from the last Mostrar, while the rules also depend on the current time.
// The check is therefore repeated, and a refusal shows its reason as a notice.
void TFrCrmSumidos::Agir() {
    QString motivo;
    if (PodeEnviarAgora(motivo)) {
        EnviarAgora();
        return;
    }
    if (FContexto)
        Avisar(FContexto->Aviso, motivo, TTomAvisoC::taAlerta);
}

// Sends after a confirmation. It uses FContexto without a check and does not test the rules
// itself, so callers go through PodeEnviarAgora first, as Agir does.
void TFrCrmSumidos::EnviarAgora() {
    const crm::TConfigVozzi& vozzi = FContexto->ConfigVozzi;
    if (!DialogosCrm().Confirmar(QStringLiteral("Enviar agora"), PerguntaEnviarAgora(FSituacao),
                                 QStringLiteral("Enviar agora"), DetalheEnviarAgora(FSituacao, vozzi), false,
                                 QString()))
        return;
    // The final notice uses this result and not the earlier total, as the queue may have changed
    // while the question was open.
    const int n = crm::AnteciparFila(*FContexto->Conexao, Rotina());
    // Signalled after the rows are changed, so that the engine finds them ready. The reload and
    // the repaint follow, to show the new state.
    crm::TMotorCrm::Sinalizar();
    Recarregar();
    FContexto->Mostrar();
    Avisar(FContexto->Aviso, AvisoEnviadasAgora(n), TTomAvisoC::taSucesso);
}

} // namespace mesalto::crm_telas
