// The panel, the two settings forms and the Vozzi connection form, on screen
// (offscreen) with the database and the fake Vozzi service.

#include "crm_telas_teste.h"
#include "bi_telas/cards_acao_teste.h"

#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/card_valor.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/interruptor.h"
#include "controles/cards/lista_cards.h"
#include "controles/grid/data.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/resumo.h"
#include "controles/grid/progresso.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/barra_grid.h"
#include "controles/grid/coluna.h"
#include "controles/grid/grid.h"
#include "controles/grid/marcador.h"
#include "controles/grid/memo.h"
#include "controles/grid/menu_acoes.h"
#include "controles/grid/rotulo.h"
#include "controles/grid/valor.h"
#include "crm/relacionamento.h"
#include "crm_telas/config_pesquisa.h"
#include "crm_telas/config_sumidos.h"
#include "crm_telas/conexao_vozzi.h"
#include "crm_telas/instalar_crm.h"
#include "crm_telas/painel_crm.h"
#include "crm_telas/visao_pesquisa.h"
#include "crm_telas/visao_sumidos.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/segredos_teste.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace mesalto;
using namespace mesalto::crm_telas;
using namespace mesalto::teste;

namespace {

// Shared ground for the screen tests: the base class supplies the database, the recorded dialogs
// and the helpers that insert customers and orders. A test starts with Vozzi not configured and
// calls comVozzi() if it needs the service.
class TelasCrm : public TesteTelasCrm {
protected:
    // Qt's test mode sends the standard folders to test locations, so files written by the
    // connection form do not land in the real user's data.
    void SetUp() override {
        TesteTelasCrm::SetUp();
        foraDoUltimoMinuto();
        QStandardPaths::setTestModeEnabled(true);
    }
    // The clock is reset first because one test installs a function that refers to its own local
    // variables, which are gone by now. The fake service goes before the base takes down the rest.
    void TearDown() override {
        Relogio::fixar(QDateTime());
        vozzi.reset();
        TesteTelasCrm::TearDown();
    }
    // Starts a fake service for this test and points the stored settings at its address. Call it
    // before creating a form, since the forms read those settings.
    void comVozzi() {
        vozzi = std::make_unique<VozziFalso>();
        configurarVozzi(vozzi->base());
    }
    // Reads the situation column by row number. The customers' routine is row 0 and the survey is
    // row 1, the order in which the tests compare the list.
    QStringList situacoes(TFCrmPainel& p) {
        QStringList r;
        for (int i = 0; i < p.vtRotinas->RecordCount(); ++i)
            r << p.vtRotinas->ValorNaLinha(i, p.vtRotinas->FieldByName(QStringLiteral("situacao")).Index()).toString();
        return r;
    }
    // A config row that refuses to be written (a database error on save).
    void falharGravacao() {
        // The trigger raises an error before a row of config is inserted or updated, so reading
        // the settings still works and saving them fails. A test that wants to save afterwards
        // drops the trigger; the function may stay.
        sql("create function falha_crm() returns trigger as $$ begin raise exception 'falha simulada'; end $$ "
            "language plpgsql");
        sql("create trigger tg_falha_crm before insert or update on config for each row execute function falha_crm()");
    }
    std::unique_ptr<VozziFalso> vozzi;
};

} // namespace

TEST_F(TelasCrm, PainelSemVozziConfigurado) {
    config("crm", "sumidos", "ligada", "True");
    TFCrmPainel p;
    p.Atualizar();
    // Counts the requests to Vozzi. Zero proves that the panel decided from the settings alone.
    EXPECT_EQ(p.Testes(), 0); // no request without token and company
    EXPECT_EQ(p.tbTopo->TextoPill(), U("Vozzi não configurado"));
    EXPECT_EQ(p.bdWhats->Texto(), U("NÃO CONFIGURADO"));
    // isVisibleTo asks whether the label would show once the panel is shown. The panel is still
    // hidden here, so isVisible would be false whatever the state.
    EXPECT_TRUE(p.lbWhatsFalha->isVisibleTo(&p));
    EXPECT_FALSE(p.lbWhatsHorario->isVisibleTo(&p));
    EXPECT_EQ(p.btConexao->Texto(), QStringLiteral("Configurar a conexão"));
    // The same missing connection reads differently in the two rows: the routine that is on waits
    // for it, and the one that is off stays off.
    EXPECT_EQ(situacoes(p), (QStringList{QStringLiteral("ESPERANDO"), QStringLiteral("DESLIGADA")}));
    EXPECT_EQ(p.pnRotinas->InfoValor(), QStringLiteral("1"));
    EXPECT_TRUE(p.aviso->Texto().isEmpty());
    EXPECT_EQ(dialogos.aguardes, QStringList{U("Montando as filas de hoje…")});
    // The list above records that the wait message was shown once. This checks that it was also
    // taken away.
    EXPECT_FALSE(dialogos.aguardeVisivel);
    MostrarNaTela(&p);
    Retratar(&p, QStringLiteral("painel-nao-configurado"));
}

TEST_F(TelasCrm, PainelComErroDoBancoAoMontarAsFilas) {
    TFCrmPainel p;
    // Renaming a column makes the query that builds the queues fail with a real database error,
    // and the name can be put back later.
    sql("alter table crm_envio rename column pedidos to pedidos_antes");
    p.Atualizar();
    ASSERT_EQ(dialogos.informados.size(), 1);
    // Recorded dialogs are title, text and detail joined by bars. The comparison stops at the
    // second bar because the detail is the database's own message.
    EXPECT_TRUE(dialogos.informados[0].startsWith(
        QStringLiteral("Relacionamento com clientes|As filas de hoje não foram montadas.|")));
    // The wait message must go away on the failure path too, or it would stay over the panel.
    EXPECT_FALSE(dialogos.aguardeVisivel);
    // the panel stays usable: the next refresh works again
    sql("alter table crm_envio rename column pedidos_antes to pedidos");
    p.Atualizar();
    // Still one dialog, the one from before, so the second refresh brought no new error.
    EXPECT_EQ(dialogos.informados.size(), 1);
    EXPECT_EQ(p.vtRotinas->RecordCount(), 2);
}

TEST_F(TelasCrm, PainelComTokenRecusado) {
    comVozzi();
    // From here the service accepts another token, while the settings still hold "token-teste".
    // The panel is complete and sends its request, but is refused.
    vozzi->definirToken("outro-token");
    config("crm", "sumidos", "ligada", "True");
    TFCrmPainel p;
    p.aviso->setHospedeiro(p.pnJanela);
    p.Atualizar();
    EXPECT_EQ(p.Testes(), 1);
    EXPECT_EQ(p.aviso->Texto(), U("O Vozzi recusou o token — confira a conexão"));
    EXPECT_EQ(p.aviso->Tom(), controles::TTomAvisoC::taErro);
    EXPECT_EQ(p.lbWhatsFalha->Texto(),
              U("O Vozzi recusou o token às %1. Nada se perde: a fila espera a conexão voltar.")
                  .arg(crm::HoraCurta(p.Contexto().ConferidoEm)));
    EXPECT_EQ(p.bdWhats->Texto(), U("SEM CONEXÃO"));
    EXPECT_EQ(p.tbTopo->CorPill(), controles::Paleta.Erro);
    EXPECT_EQ(situacoes(p)[0], QStringLiteral("ESPERANDO"));
    // the token never reaches the hint
    EXPECT_FALSE(p.lbWhatsFalha->toolTip().contains(QStringLiteral("token-teste")));
    MostrarNaTela(&p);
    Retratar(&p, QStringLiteral("painel-token-recusado"));
    // the column has room for the whole summary: it shows every line
    EXPECT_GE(p.frSumidos->resumo->height(), p.frSumidos->resumo->AlturaIdeal());
    // The labels found at fault are joined and compared with an empty text, so a failure prints
    // their names instead of a bare number.
    EXPECT_EQ(FaixasSobRotulos(&p).join(U(", ")).toStdString(), "");   // the failure text too
}

TEST_F(TelasCrm, PainelConectadoTeclasETrocaDeVisao) {
    comVozzi();
    config("crm", "sumidos", "ligada", "True");
    // Four customers, 31 to 34 days without ordering, so they are in the range of the routine.
    // Names and phones differ, which the search further down relies on.
    for (int i = 0; i < 4; ++i)
        sumido(QStringLiteral("CLIENTE %1").arg(i), 31 + i, QStringLiteral("11 98765-000%1").arg(i));
    TFCrmPainel p;
    int configurou = 0;
    // Stands in for the settings form, which would otherwise open as a dialog and block the test.
    // Returning false says that nothing was saved.
    p.frSumidos->AbrirConfiguracao = [&](int, const QString&) {
        ++configurou;
        return false;
    };
    MostrarNaTela(&p);
    // The wait runs the event loop, and with it the refresh that was left for after the window
    // appears. Without it the checks below would see an empty panel.
    QTest::qWait(50); // the first refresh runs after the window is on screen
    EXPECT_EQ(p.tbTopo->TextoPill(), QStringLiteral("Vozzi conectado"));
    EXPECT_EQ(p.bdWhats->Texto(), QStringLiteral("CONECTADO"));
    EXPECT_TRUE(p.lbWhatsHorario->isVisibleTo(&p));
    EXPECT_EQ(p.lbWhatsIntervalo->Texto(), QStringLiteral("20 s entre uma mensagem e outra"));
    EXPECT_EQ(situacoes(p), (QStringList{QStringLiteral("LIGADA"), QStringLiteral("DESLIGADA")}));
    EXPECT_EQ(p.RotinaAtual(), QStringLiteral("SUMIDOS")); // the first view
    EXPECT_TRUE(p.frSumidos->isVisible());
    QTest::qWait(20);
    Retratar(&p, QStringLiteral("painel"));
    EXPECT_EQ(FaixasSobRotulos(&p).join(U(", ")).toStdString(), "");
    p.MostrarRotina(QStringLiteral("PESQUISA"));
    EXPECT_FALSE(p.frSumidos->isVisible());
    EXPECT_TRUE(p.frPesquisa->isVisible());
    // Changing the view also moves the current row of the routines, so the selected card and the
    // view on show stay the same.
    EXPECT_EQ(p.vtRotinas->FieldByName(QStringLiteral("rotina")).AsString(), QStringLiteral("PESQUISA"));
    QTest::qWait(20);
    Retratar(&p, QStringLiteral("painel-pesquisa"));
    EXPECT_EQ(FaixasSobRotulos(&p).join(U(", ")).toStdString(), "");
    // the survey's card and the grid's captions read whole
    QFont titulo = p.font();
    // Rebuilds the font of the card's title, bold at 14 pixels, to measure the text as drawn. If
    // the card's font changes, this has to change with it.
    titulo.setBold(true);
    titulo.setPixelSize(14);
    EXPECT_GE(TFCrmPainel::AreaDoTitulo(p.lstRotinas->RetanguloDe(1)).width(),
              QFontMetrics(titulo).horizontalAdvance(U("Pesquisa de satisfação")));
    controles::TDBGridCv2* g = p.frPesquisa->grPesquisas;
    // A column must be at least as wide as its heading needs; the heading is printed on failure to
    // show which one is short.
    for (int i = 0; i < g->ColumnCount(); ++i)
        EXPECT_GE(g->Coluna(i)->Width(), g->LarguraDoCabecalho(g->Coluna(i))) << g->Coluna(i)->Titulo().toStdString();
    p.MostrarRotina(QStringLiteral("SUMIDOS"));

    // F2 and F9 go to the view on show; F5 refreshes
    QTest::keyClick(p.frSumidos->grFila, Qt::Key_F2);
    EXPECT_EQ(configurou, 1);
    // The refreshes so far have already left entries, so the test compares against the count just
    // before the key.
    const int antes = dialogos.aguardes.size();
    QTest::keyClick(p.frSumidos->grFila, Qt::Key_F5);
    EXPECT_EQ(dialogos.aguardes.size(), antes + 1);
    // F9: "Enviar agora" asks, or says why it cannot (rows due at 10:00: before or after it)
    dialogos.responderSim = false;
    QTest::keyClick(p.frSumidos->grFila, Qt::Key_F9);
    // The outcome depends on the real hour of the run: with something scheduled the question
    // appears and is answered no, otherwise the toast explains. Both prove that F9 reached the
    // view.
    EXPECT_TRUE(!dialogos.confirmados.isEmpty() || p.aviso->Texto() == U("Nada marcado para mais tarde, hoje."));
    // Esc with a search clears it; the next Esc closes
    p.frSumidos->brFila->Busca()->setText(QStringLiteral("CLIENTE 2"));
    EXPECT_EQ(p.frSumidos->QFila()->RecordCount(), 1);
    // The first Esc is used up by the search: the text goes and the panel stays open. With no
    // search left, the next one closes it.
    QTest::keyClick(p.frSumidos->brFila->Busca(), Qt::Key_Escape);
    EXPECT_TRUE(p.frSumidos->brFila->Busca()->text().isEmpty());
    EXPECT_TRUE(p.isVisible());
    QTest::keyClick(p.frSumidos->grFila, Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible());
}

// At its size of 1024 x 700 the panel leaves each view's grid its columns at
// their widths, nothing shrunk (also for the view shown later) and nothing
// scrolled sideways: the customers' names and phones and the order numbers
// read whole with their footers, as do the queue's search hint, the value
// cards' lines and the WhatsApp lines, which keep the box's margins.
TEST_F(TelasCrm, PainelEm1024x700SemTextoCortado) {
    comVozzi();
    config("crm", "sumidos", "ligada", "True");
    // Each customer brings a different outcome into the queue: two can receive, one has a landline
    // and one has no phone. The status texts differ in length, which is what the narrow columns
    // have to bear.
    sumido(QStringLiteral("MARIA SANTOS"), 31, QStringLiteral("11 98765-0001"), 89.9);
    sumido(QStringLiteral("JOÃO"), 40, QStringLiteral("11 98765-0002"), 42);
    sumido(QStringLiteral("FABIO FIXO"), 32, QStringLiteral("(11) 3456-7890"), 55);
    sumido(QStringLiteral("SERGIO SEM"), 34, QString(), 60);
    const int erro = cliente(QStringLiteral("EDU ERRO"), QStringLiteral("11987650005"));
    // A failed row is inserted straight into the queue, with a reason and a ticket set after it.
    // Together with the four customers above it makes the five rows the test asks for.
    const int idErro = linha(QStringLiteral("SUMIDOS"), erro, QStringLiteral("ULTIMO:2020-01-02"), QStringLiteral("ERRO"),
                             QStringLiteral("5511987650005"));
    sql("update crm_envio set erro = 'sem saldo', ticket = 75 where codcrmenvio = :id", {{"id", idErro}});
    // yesterday's surveys: a great one, a bad one with a comment, one waiting
    const QDate ontem = QDate::currentDate().addDays(-1);
    // The grade is a QVariant so that an unanswered survey can hold none. 1 is the great answer
    // and 3 the bad one, which is what puts a single card in the list to be handled.
    struct Pesquisa {
        const char* nome;
        const char* status;
        QVariant nota;
        const char* comentario;
    } pesquisas[] = {{"ANA CAROLINA", "RESPONDIDA", 1, ""},
                     {"BRUNO", "RESPONDIDA", 3, "Chegou frio"},
                     {"CARLA", "ENVIADA", QVariant(), ""}};
    int hora = 11;
    for (const auto& k : pesquisas) {
        // The counter serves twice: padded to three digits it ends the phone (011, 012, 013), and
        // then it is the hour of the order. It is raised on the next line, after both uses.
        const int c = cliente(U(k.nome), QStringLiteral("11987651%1").arg(hora, 3, 10, QLatin1Char('0')));
        const int e = entrega(c, QDateTime(ontem, QTime(hora++, 0)), QStringLiteral("ENTREGA"), QStringLiteral("Fechada"), 98.5);
        const int id = pesquisaDoDia(ontem, U(k.status), k.nota, e, U(k.comentario));
        // Ties the survey row to its customer, so the grid has the name to show.
        sql("update crm_envio set codcliente = :c where codcrmenvio = :id", {{"c", c}, {"id", id}});
    }
    TFCrmPainel p;
    MostrarNaTela(&p);
    QTest::qWait(50);
    // Asserted, not just expected: the widths below mean nothing if the window came up at another
    // size.
    ASSERT_EQ(p.size(), QSize(1024, 700));
    TFrCrmSumidos* s = p.frSumidos;
    ASSERT_GE(s->QFila()->RecordCount(), 5);
    Retratar(&p, QStringLiteral("painel-1024"));
    // each column at least at its width, in the declared order
    auto larguras = [](controles::TDBGridCv2* g, std::initializer_list<std::pair<const char*, int>> colunas) {
        // Collects one line per column that is out of order or narrower than its minimum, and an
        // empty list means the grid is right. Checking the field name as well keeps a reordered
        // grid from passing by luck.
        QStringList d;
        int i = 0;
        for (const auto& [campo, largura] : colunas) {
            controles::TColunaGridCv2* c = g->Coluna(i++);
            if (c->FieldName() != QLatin1String(campo) || c->Width() < largura)
                d << QStringLiteral("%1: %2 px em vez de %3").arg(c->FieldName()).arg(c->Width()).arg(largura);
        }
        return d;
    };
    QStringList d = larguras(s->grFila, {{"cliente", 128}, {"pedidos", 58}, {"ultimo_pedido", 96}, {"ticket", 72}, {"status", 118}});
    d << CortesDaGrade(s->grFila, {U("cliente")});
    if (DicaCortada(s->brFila->Busca()))
        d << U("dica cortada: ") + s->brFila->Busca()->placeholderText();
    d << CortesDoCardValor(s->cvTicket) << CortesDoCardValor(s->cvSumidos);
    // the message reads whole; the summary below it scrolls, its box ending on a whole line
    if (RotuloCortado(s->lbMensagem))
        d << U("mensagem cortada");
    // The summary may be shorter than its text, since it scrolls. It then has to end exactly where
    // some line begins, so no line is seen cut in half.
    bool linhaInteira = s->resumo->height() >= s->resumo->AlturaIdeal();
    for (int i = 1; i <= s->resumo->Quantidade(); ++i)
        linhaInteira = linhaInteira || s->resumo->TopoDaLinha(i) == s->resumo->height();
    if (!linhaInteira)
        d << QStringLiteral("resumo termina no meio de uma linha: %1 px").arg(s->resumo->height());
    // the WhatsApp lines keep the margins of the box's header (title and info)
    const int esquerda = p.pnWhats->AreaConteudo().left() + p.pnWhats->RecuoTitulo();
    // QRect::right() is one pixel less than left plus width, so 1 is added to get the true edge.
    // The labels below are compared as x plus width, which needs that same edge.
    const int direita = p.pnWhats->AreaConteudo().right() + 1 - p.pnWhats->RecuoTitulo();
    for (controles::TRotuloC* r : {p.lbWhatsHorario, p.lbWhatsIntervalo, p.lbWhatsMaximo}) {
        if (RotuloCortado(r))
            d << U("cortado: ") + r->Texto();
        if (r->x() < esquerda || r->x() + r->width() > direita)
            d << U("fora da margem: ") + r->Texto();
    }
    // The findings are gathered first and compared once, so a single run lists every text that
    // does not fit.
    EXPECT_EQ(d.join(U("\n")).toStdString(), "");

    p.MostrarRotina(QStringLiteral("PESQUISA"));
    QTest::qWait(20);
    Retratar(&p, QStringLiteral("painel-1024-pesquisa"));
    TFrCrmPesquisa* q = p.frPesquisa;
    ASSERT_EQ(q->grPesquisas->DataSet()->RecordCount(), 3);
    // Short of room at 1024, the customers' column gives what it has beyond
    // its names to the titles, the chips and the footer: every column whole.
    d = larguras(q->grPesquisas, {{"numero", 66}, {"cliente", 0}, {"minutos", 72}, {"total", 82}, {"resposta", 112}});
    d << CortesDaGrade(q->grPesquisas);
    EXPECT_EQ(d.join(U("\n")).toStdString(), "");
    // the bad answer's card shows both of its buttons' texts whole
    ASSERT_EQ(q->lstTratar->Quantidade(), 1);
    QFont botao = q->font();
    botao.setPixelSize(12);
    const QRect card = q->lstTratar->RetanguloDe(0);
    // The text width plus 8 pixels of space must fit the button. The font is the view's own at 12
    // pixels, and the rectangles come from the same function for both buttons.
    EXPECT_LE(QFontMetrics(botao).horizontalAdvance(U("Responder no Vozzi")) + 8, TFrCrmPesquisa::RetanguloBotao(card, 0).width());
    EXPECT_LE(QFontMetrics(botao).horizontalAdvance(U("✓ Tratado")) + 8, TFrCrmPesquisa::RetanguloBotao(card, 1).width());
    EXPECT_LT(TFrCrmPesquisa::RetanguloBotao(card, 0).right(), TFrCrmPesquisa::RetanguloBotao(card, 1).left());
    // Eight pixels stay free at the card's right edge, so the second button does not touch the
    // border.
    EXPECT_LE(TFrCrmPesquisa::RetanguloBotao(card, 1).right(), card.right() - 8);
    // the answers' bar and satisfaction line keep the box's margins, as the WhatsApp lines do
    const int recuo = q->pnRespostas->AreaConteudo().left() + q->pnRespostas->RecuoTitulo();
    // The casts give both controls a common type, which the list in braces needs in order to be
    // looped over.
    for (QWidget* w : {static_cast<QWidget*>(q->pgRespostas), static_cast<QWidget*>(q->lbSatisfeitos)})
        EXPECT_GE(w->x(), recuo) << w->objectName().toStdString();
    EXPECT_FALSE(RotuloCortado(q->lbSatisfeitos));
}

TEST_F(TelasCrm, PainelDeHospedeiroSemPesquisaEBancoSemFila) {
    // Registers a host with sources for the general data and the missing customers but none for
    // the survey. What the panel offers follows from the sources registered under the host's name.
    crm::TFontesCrm::Registrar<crm::TFonteGeralRestaurante>(QStringLiteral("SO_SUMIDOS"));
    crm::TFontesCrm::Registrar<crm::TFonteSumidosRestaurante>(QStringLiteral("SO_SUMIDOS"));
    crm::LigarHospedeiro(&conn(), QStringLiteral("SO_SUMIDOS"), nullptr, nullptr);
    {
        TFCrmPainel p;
        ASSERT_EQ(p.Visoes().size(), 1u);
        // The survey frame still exists in the form, so code may refer to it, but it is hidden and
        // has no row among the routines.
        EXPECT_FALSE(p.frPesquisa->isVisibleTo(&p));
        p.Atualizar();
        EXPECT_EQ(p.vtRotinas->RecordCount(), 1);
        EXPECT_EQ(p.RotinaAtual(), QStringLiteral("SUMIDOS"));
    }
    // the menu entry: behind the administrator authorisation, then the module's entry
    InstalarTelasCrm();
    // Captured by reference, so changing it later changes the answer of the authorisation already
    // installed.
    bool autoriza = false;
    DefinirAutorizacaoCrm([&] { return autoriza; });
    // Replaces the running of a dialog: it gets the form and returns the result the user would
    // have given. Returning 7 for the panel shows nothing on screen.
    dialogos.modal = [](QDialog* d) { return qobject_cast<TFCrmPainel*>(d) ? 7 : 0; };
    ExecutarRelacionamento();
    // A refused authorisation stops before a form is opened.
    EXPECT_EQ(dialogos.modais, 0);
    autoriza = true;
    ExecutarRelacionamento();
    EXPECT_EQ(dialogos.modais, 1);
    dialogos.modal = [](QDialog* d) { return qobject_cast<TFCrmConexaoVozzi*>(d) ? int(QDialog::Accepted) : 0; };
    EXPECT_TRUE(crm::TRelacionamento::AbrirConexaoVozzi());
    ExecutarConexaoVozzi();
    // One panel from before and two connection forms: one opened by the module itself and one from
    // the menu.
    EXPECT_EQ(dialogos.modais, 3);
    // The authorisation outlives this test and refers to a local variable, so it has to be removed
    // before the test ends.
    DefinirAutorizacaoCrm({});

    // Without this column the database counts as not yet prepared. The panel is not opened, and
    // the message names the steps to run.
    sql("alter table crm_envio drop column tratada_por");
    crm::TRelacionamento::AbrirPainel();
    EXPECT_EQ(dialogos.modais, 3); // no panel shown
    EXPECT_EQ(dialogos.informados,
              QStringList{QStringLiteral("Relacionamento com clientes|Este banco ainda não tem a fila do CRM.|Falta "
                                         "rodar os passos 0940 e 0941 (crm_envio) neste banco.")});
}

TEST_F(TelasCrm, TesteSemConexaoConfiguradaNemPedeONumero) {
    TFCrmConfigSumidos f;
    MostrarNaTela(&f);
    // An answer is ready in case the form asks for the number. The empty list of requests below
    // proves that it did not ask.
    dialogos.textosDigitados = {QStringLiteral("98765-4321")};
    f.EnviarTeste();
    EXPECT_EQ(f.aviso->Texto(), U("Configure a conexão com o Vozzi antes do teste."));
    EXPECT_TRUE(dialogos.pedidos.isEmpty());
}

TEST_F(TelasCrm, ConfigSumidosValidaContaTestaEGrava) {
    comVozzi();
    sumido("ANA SOUZA", 31, "11 98765-0001");
    TFCrmConfigSumidos f;
    // Code 0 and an empty name stand for a queue with no customer selected, so the preview has
    // nobody to address.
    f.Preparar(0, QString());
    MostrarNaTela(&f);
    // The heading starts at zero although one customer fits the rule. The count is made later, and
    // the checks below wait for it.
    EXPECT_EQ(f.pnQuem->InfoValor(), QStringLiteral("0 clientes"));
    EXPECT_EQ(f.pnPrevia->Info(), QStringLiteral("sem cliente na fila"));
    EXPECT_EQ(f.tbTopo->TextoPill(), QStringLiteral("DESLIGADA"));
    EXPECT_FALSE(f.lbPrevia->Texto().contains(QStringLiteral("[Primeiro nome]")));
    EXPECT_FALSE(f.edCredito->isEnabled());
    Retratar(&f, QStringLiteral("config-sumidos"));

    // quick changes of the rule: one count, 400 ms after the last
    const int contagens = f.Contagens();
    // Calls the change handler directly, as three quick edits would. Each call restarts the wait,
    // so no count has been made right after the loop.
    for (int i = 0; i < 3; ++i)
        f.edDias->OnValorMudou(f.edDias);
    EXPECT_EQ(f.Contagens(), contagens);
    // 500 ms leaves a margin over the 400 ms of the delay. The single count that follows finds the
    // one customer, in the singular.
    QTest::qWait(500);
    EXPECT_EQ(f.Contagens(), contagens + 1);
    EXPECT_EQ(f.pnQuem->InfoValor(), QStringLiteral("1 cliente"));

    f.edDias->SetValor(0);
    f.ContarQuemRecebe();
    // With an invalid rule there is no number to show, so a dash replaces the old count, which
    // would belong to another rule.
    EXPECT_EQ(f.pnQuem->InfoValor(), U("—"));
    QTest::keyClick(f.mmMensagem->Campo(), Qt::Key_F3);
    EXPECT_EQ(f.aviso->Texto(), U("\"Sem pedir há\" vai de 1 a 150 dias."));
    // Result 0 means that the form was neither accepted nor closed by the failed save.
    EXPECT_EQ(f.result(), 0);
    f.edDias->SetValor(30);
    f.edDescanso->SetValor(6);
    EXPECT_FALSE(f.Validar());
    f.edDescanso->SetValor(7);
    EXPECT_TRUE(f.Validar());

    // F4 opens the field menu; the menu puts the placeholder at the cursor
    QTest::keyClick(f.mmMensagem->Campo(), Qt::Key_F4);
    EXPECT_TRUE(f.menuCampos->Aberto());
    f.menuCampos->Fechar();
    f.mmMensagem->SetText(QStringLiteral("Oi, !"));
    // textCursor() returns a copy, so moving it has no effect until it is set back. Position 4 is
    // just after "Oi, ", before the exclamation mark.
    QTextCursor cur = f.mmMensagem->Campo()->textCursor();
    cur.setPosition(4);
    f.mmMensagem->Campo()->setTextCursor(cur);
    f.InserirCampo(QStringLiteral("nome"));
    EXPECT_EQ(f.mmMensagem->Text(), QStringLiteral("Oi, [Primeiro nome]!"));
    EXPECT_EQ(f.lbPrevia->Texto(), QStringLiteral("Oi!"));
    // With no customer the preview is "Oi!", 3 characters; the blank line adds 2 and the footer
    // 58, which makes 63.
    EXPECT_EQ(f.pnMensagem->InfoValor(), QString::number(3 + 2 + 58));

    // a test sends the unsaved text with the footer; the number is remembered
    f.swLigada->SetLigado(true);
    dialogos.textosDigitados = {QStringLiteral("98765-4321")};
    f.EnviarTeste();
    ASSERT_EQ(vozzi->envios().size(), 1);
    // The number was typed without an area code. The form adds the house's 47 and the country's 55
    // before sending.
    EXPECT_EQ(vozzi->envios()[0].numero, QStringLiteral("5547987654321")); // the house's area code
    // The text sent is the one on screen, not yet saved, in the form the preview shows: name
    // dropped, then a blank line and the footer.
    EXPECT_TRUE(vozzi->envios()[0].texto.startsWith(QStringLiteral("Oi!\n\nPara não receber mais")));
    EXPECT_EQ(f.aviso->Texto(), U("Teste enviado: confira o WhatsApp do celular."));
    dialogos.textosDigitados = {QStringLiteral("123")};
    f.EnviarTeste();
    // The recorded request is the prompt followed by its starting value, which is the number used
    // last time. "123" is then refused and the count of messages stays at 1.
    EXPECT_EQ(dialogos.pedidos.last(), QStringLiteral("Celular com DDD=98765-4321"));
    EXPECT_EQ(f.aviso->Texto(), U("Informe um celular com DDD para receber o teste."));
    EXPECT_EQ(vozzi->envios().size(), 1);

    // a database error keeps the form open and writes nothing
    falharGravacao();
    QTest::keyClick(f.mmMensagem->Campo(), Qt::Key_F3);
    ASSERT_EQ(dialogos.informados.size(), 1);
    EXPECT_TRUE(dialogos.informados[0].startsWith(U("Rotina: Clientes sumidos|A rotina não foi gravada.|")));
    // The database's own message is passed on in the detail, so support can see why the save
    // failed.
    EXPECT_TRUE(dialogos.informados[0].contains(QStringLiteral("falha simulada")));
    EXPECT_EQ(f.result(), 0);
    EXPECT_TRUE(f.isVisible());
    sql("drop trigger tg_falha_crm on config");
    // The same form saves on the second try with what was typed before, so the failed attempt lost
    // nothing.
    QTest::keyClick(f.mmMensagem->Campo(), Qt::Key_F3);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // Read back from the database and not from the controls, to prove that the values were
    // written. 7 is the lowest rest accepted.
    const crm::TConfigSumidos gravado = crm::TConfigSumidos::LerDe(conn());
    EXPECT_TRUE(gravado.Ligada);
    EXPECT_EQ(gravado.DescansoDias, 7);
    EXPECT_EQ(gravado.Mensagem, QStringLiteral("Oi, [Primeiro nome]!"));
}

TEST_F(TelasCrm, ConfigPesquisaPreviaBotoesEGravacao) {
    comVozzi();
    TFCrmConfigPesquisa f;
    // The customer and the order come from the selected row of the survey grid, and the preview
    // uses both.
    f.Preparar(QStringLiteral("ANA SOUZA"), QStringLiteral("57"));
    MostrarNaTela(&f);
    EXPECT_EQ(f.pnPrevia->Info(), QStringLiteral("com"));
    EXPECT_EQ(f.pnPrevia->InfoValor(), U("Ana · pedido nº 57"));
    EXPECT_TRUE(f.lbPrevia->Texto().startsWith(U("Oi, Ana! Aqui é da Cantina da Nona. Seu pedido nº 57 chegou bem?")));
    EXPECT_EQ(f.btPrevia1->Texto(), U("Ótimo"));
    EXPECT_EQ(f.pnQuem->InfoValor(), QStringLiteral("0 de 0")); // no orders yet
    Retratar(&f, QStringLiteral("config-pesquisa"));

    // three quick clicks: one count after 400 ms; saving blocked on the first rule
    const int contagens = f.Contagens();
    for (auto* c : {f.ckEntrega, f.ckBalcao, f.ckMesa}) {
        // Sets the box and then calls its handler by hand, as a click would do both. After the
        // loop no kind of order is marked, which is the invalid state the save below needs.
        c->SetMarcado(false);
        c->OnMudou(c, 0, QString(), false);
    }
    EXPECT_EQ(f.Contagens(), contagens);
    QTest::qWait(500);
    EXPECT_EQ(f.Contagens(), contagens + 1);
    QTest::keyClick(f.mmMensagem->Campo(), Qt::Key_F3);
    EXPECT_EQ(f.aviso->Texto(), U("Marque de que pedidos a pesquisa sai: entrega, balcão ou mesa."));
    // The failure names a control, and the form puts the focus on the one with that object name.
    // The check for null avoids a crash when nothing has the focus.
    EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), QStringLiteral("ckEntrega"));
    // One kind of order is marked again, or the save at the end would still stop on this rule.
    f.ckEntrega->SetMarcado(true);

    // a button starting with a digit is refused before the test asks for a number
    f.edBotao1->setText(U("1 - Ótimo"));
    f.EnviarTeste();
    EXPECT_EQ(f.aviso->Texto(), U("O botão não começa com número: o 1, 2 ou 3 é de quem não vê os botões."));
    // The buttons are checked before the number is asked for, so the user does not type a phone
    // for a test that cannot go out.
    EXPECT_TRUE(dialogos.pedidos.isEmpty());
    f.edBotao1->setText(U("Adorei"));
    f.AtualizarBotoesPrevia();
    EXPECT_EQ(f.btPrevia1->Texto(), QStringLiteral("Adorei"));
    dialogos.textosDigitados = {QStringLiteral("(47) 98765-4321")};
    f.EnviarTeste();
    ASSERT_EQ(vozzi->envios().size(), 1);
    // Parsing first proves that the body is valid JSON. The search then looks for the new label
    // anywhere in it, without fixing the layout of the message.
    const auto corpo = nlohmann::json::parse(vozzi->envios()[0].corpo.toStdString());
    EXPECT_TRUE(corpo.dump().find("Adorei") != std::string::npos);

    // the counter counts the footer: past 1000
    f.mmMensagem->SetText(QString(1000, QLatin1Char('a')));
    f.AtualizarPrevia();
    EXPECT_EQ(f.pnMensagem->InfoValor(), QStringLiteral("1060"));
    f.mmMensagem->SetText(QStringLiteral("Oi, [Primeiro nome]! Pedido [Pedido]."));
    // Inserts a field at the cursor. The text may name the same field twice, and the save below
    // still accepts it.
    f.InserirCampo(QStringLiteral("pedido"));

    // One minute over the limit is refused with its own message; 45 lets the same form be saved.
    f.edMinutos->SetValor(721);
    EXPECT_FALSE(f.Validar());
    EXPECT_EQ(f.aviso->Texto(), U("\"Enviar depois de\" vai de 5 a 720 minutos."));
    f.edMinutos->SetValor(45);
    QTest::keyClick(f.mmMensagem->Campo(), Qt::Key_F3);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    const crm::TConfigPesquisa g = crm::TConfigPesquisa::LerDe(conn());
    EXPECT_EQ(g.Minutos, 45);
    EXPECT_EQ(g.Botoes[0], QStringLiteral("Adorei"));
    // Of the three kinds unmarked earlier, delivery alone was marked again, and the stored
    // settings show just that.
    EXPECT_TRUE(g.Entrega);
    EXPECT_FALSE(g.Balcao);
}

TEST_F(TelasCrm, ConexaoConfereAtendenteERecusaToken) {
    comVozzi();
    // one attendant: it is selected
    vozzi->definirEspecial([](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        // Answers the list of attendants for the right token only. Other requests get no special
        // answer and go on to the fake's normal handling, which is what refuses the wrong token
        // later.
        if (QString::fromUtf8(p.caminho).startsWith(QStringLiteral("/api/users/export")) &&
            p.cabecalho("Authorization") == "Bearer token-teste") {
            RespostaHttp r;
            r.status = 200;
            r.tipo = "application/json";
            r.corpo = R"({"users":[{"id":3,"name":"Bruna"}]})";
            return r;
        }
        return std::nullopt;
    });
    // weekday orders and none on Sunday in the last 28 days
    const int cli = cliente("ANA", "11987650001");
    // Two full weeks back, leaving out Sundays, gives orders on the other six weekdays whatever
    // day the test runs. QDate numbers Sunday as 7, unlike the 0 used by the text rule.
    for (int d = 1; d <= 14; ++d)
        if (QDate::currentDate().addDays(-d).dayOfWeek() != 7)
            entrega(cli, diasAtras(d));
    TFCrmConexaoVozzi f;
    MostrarNaTela(&f);
    QTest::qWait(30); // the check runs once the window is on screen
    EXPECT_EQ(f.tbTopo->TextoPill(), QStringLiteral("CONECTADO"));
    // A single attendant needs no choice, so its code 3 is selected; 0 is what the call gives back
    // when there is none.
    EXPECT_EQ(f.cbAtendente->CodigoSelecionado(0), 3);
    EXPECT_EQ(f.edToken->TextoSelo(), U("VÁLIDO"));
    EXPECT_EQ(f.lbConexao->Texto(), U("Conectado · o Vozzi devolveu 1 atendente."));
    // A checked token stays masked in its field.
    EXPECT_TRUE(f.edToken->Senha());
    EXPECT_TRUE(f.lbAjudaDomingo->isVisibleTo(&f));
    EXPECT_TRUE(f.lbAjudaDomingo->Texto().startsWith(U("A casa não teve pedidos aos domingos")));
    EXPECT_TRUE(dialogos.informados.isEmpty());
    Retratar(&f, QStringLiteral("conexao-vozzi"));

    // editing the token: not checked any more
    f.edToken->setText(QStringLiteral("outro"));
    // Runs the handler of an edited connection field. The earlier result no longer speaks for the
    // text in the field, so both the pill and the badge drop it.
    f.CampoDeConexaoMudou();
    EXPECT_EQ(f.tbTopo->TextoPill(), U("NÃO CONFERIDO"));
    EXPECT_TRUE(f.edToken->TextoSelo().isEmpty());
    QTest::keyClick(f.edTeste->Campo(), Qt::Key_F5);
    EXPECT_EQ(f.tbTopo->TextoPill(), U("SEM CONEXÃO"));
    EXPECT_EQ(f.edToken->TextoSelo(), QStringLiteral("RECUSADO"));
    EXPECT_EQ(f.edToken->CorSelo(), controles::Paleta.Erro);
    ASSERT_EQ(dialogos.informados.size(), 1);
    EXPECT_TRUE(dialogos.informados[0].startsWith(U("Conexão com o Vozzi|")));
    // The message about the refusal must not repeat the token that was typed.
    EXPECT_FALSE(dialogos.informados[0].contains(QStringLiteral("outro")));
    Retratar(&f, QStringLiteral("conexao-vozzi-recusado"));
}

TEST_F(TelasCrm, ConexaoTesteComRespostaEsperaEArquivoPrivado) {
    comVozzi();
    QDateTime agora = QDateTime::currentDateTime();
    int segundos = 0;
    // The form asks this function for the time, so raising the counter moves its clock without
    // waiting. The network and the event loop still run in real time, hence the waits below.
    Relogio::usar([&] { return agora.addSecs(segundos); });
    TFCrmConexaoVozzi f;
    MostrarNaTela(&f);
    QTest::qWait(20);
    f.edTeste->setText(QStringLiteral("123"));
    f.EnviarTeste();
    EXPECT_EQ(f.aviso->Texto(), QStringLiteral("Informe um celular com DDD para receber o teste."));
    f.edTeste->setText(QStringLiteral("98765-4321"));
    f.EnviarTeste();
    ASSERT_EQ(vozzi->envios().size(), 1);
    EXPECT_EQ(vozzi->envios()[0].numero, QStringLiteral("5547987654321"));
    // The confirmation shows the full number in a readable form, so the user can see which area
    // code was added.
    EXPECT_TRUE(f.lbTeste->Texto().startsWith(QStringLiteral("Enviado para (47) 9 8765-4321 às ")));
    EXPECT_TRUE(f.Sondando());

    // no reply yet: polling goes on, one read at a time
    segundos = 5;
    f.TickResposta();
    EXPECT_TRUE(f.Lendo());
    // A second tick while the first read is still running must not start another, so the count
    // stays at 1.
    f.TickResposta();
    EXPECT_EQ(f.LeiturasIniciadas(), 1);
    // The read ends on the event loop. It found no reply, so it is over while the polling stays
    // active.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Lendo(); }, 5000));
    EXPECT_TRUE(f.Sondando()) << f.lbTeste->Texto().toStdString();

    const QDateTime respondeu = QDateTime::currentDateTime();
    vozzi->responder(QStringLiteral("5547987654321"), QStringLiteral("Bom"), respondeu);
    segundos = 10;
    f.TickResposta();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Sondando(); }, 5000));
    // The hour shown is when the customer answered, as the service reports it, and not when the
    // form read it.
    EXPECT_EQ(f.lbTeste->Texto(),
              U("Resposta lida às %1: “Bom”.").arg(respondeu.toString(QStringLiteral("HH:mm"))));
    EXPECT_EQ(f.lbTeste->CorTexto(), controles::Paleta.Sucesso);
    EXPECT_EQ(f.aviso->Texto(), U("O Vozzi devolveu a resposta: o CRM consegue ler o que o cliente responde."));
    // the raw reply: in the user's private folder, the owner's only
    const QString arquivo = ArquivoRespostaBrutaVozzi();
    EXPECT_FALSE(arquivo.startsWith(QDir::tempPath()));
    ASSERT_TRUE(QFile::exists(arquivo));
    // Keeps the four bits for reading and writing by the group and by others, and expects none of
    // them. The file holds what a customer wrote, so it is for its owner alone.
    EXPECT_EQ(QFile::permissions(arquivo) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                             QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lido.readAll().contains("Bom"));

    // a second test, to another phone that never answers: up to the 181st second
    f.edTeste->setText(QStringLiteral("98765-1111"));
    f.EnviarTeste();
    // The second test starts at second 10 of the test clock, so its limits are 190 and 191. One
    // more read takes place at 190; at 191 the form gives up without reading.
    const int leituras = f.LeiturasIniciadas();
    segundos = 10 + 180;
    f.TickResposta();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Lendo(); }, 5000));
    EXPECT_TRUE(f.Sondando());
    segundos = 10 + 181;
    f.TickResposta();
    EXPECT_FALSE(f.Sondando());
    EXPECT_EQ(f.LeiturasIniciadas(), leituras + 1);
    EXPECT_EQ(f.lbTeste->Texto(), U("Sem resposta em 3 minutos · confira o WhatsApp do celular do teste."));
    EXPECT_EQ(f.lbTeste->CorTexto(), controles::Paleta.Alerta);
}

TEST_F(TelasCrm, ConexaoFechadaComLeituraEmCurso) {
    comVozzi();
    // Delays reads alone, so the test message goes out at normal speed and the poll is still
    // waiting for its answer 800 ms later.
    vozzi->definirEspecial([](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        if (p.metodo == "GET") {
            RespostaHttp r;
            r.status = 200;
            r.tipo = "application/json";
            r.corpo = R"({"tickets":[]})";
            r.atrasoMs = 800;
            return r;
        }
        return std::nullopt;
    });
    // Declared outside the block so that the read can still be looked at after the form is
    // destroyed.
    std::shared_ptr<ILeituraVozzi> leitura;
    {
        auto f = std::make_unique<TFCrmConexaoVozzi>();
        MostrarNaTela(f.get());
        f->edTeste->setText(QStringLiteral("47 98765-4321"));
        f->EnviarTeste();
        ASSERT_TRUE(f->Sondando());
        // Moves the clock five seconds ahead, enough for the next tick to start a read.
        Relogio::fixar(QDateTime::currentDateTime().addSecs(5));
        f->TickResposta();
        ASSERT_TRUE(f->Lendo());
        leitura = f->Leitura();
    }
    // Destroying the form at the end of the block cancels the read. Its result must not reach a
    // form that no longer exists.
    EXPECT_TRUE(leitura->Cancelada());
    // the late result arrives on the event loop and is dropped
    QTest::qWait(1500);
    EXPECT_TRUE(leitura->Cancelada());
}

TEST_F(TelasCrm, ConexaoGravaSoComEnderecoSeguroETudoOuNada) {
    comVozzi();
    TFCrmConexaoVozzi f;
    MostrarNaTela(&f);
    QTest::qWait(20);
    for (const char* url : {"http://api.vozzi.com.br", "HTTP://api.vozzi.com.br"}) {
        f.edUrl->setText(QString::fromLatin1(url));
        QTest::keyClick(f.edTeste->Campo(), Qt::Key_F3);
        EXPECT_EQ(f.aviso->Texto(), U("O endereço da API começa com https://.")) << url;
        // The focus lands on the line edit inside the field, so its parent is compared with the
        // field itself.
        EXPECT_EQ(f.focusWidget() ? f.focusWidget()->parentWidget() : nullptr, f.edUrl);
    }
    // Puts the fake's address back, so the checks that follow reach their own rules and do not
    // stop at the address.
    f.edUrl->setText(vozzi->base());
    // an hour out of range is refused on its field, nothing is read as midnight
    f.edHoraFim->setText(QStringLiteral("25:00"));
    f.Gravar();
    EXPECT_EQ(f.aviso->Texto(), U("Informe a hora no formato hh:mm, de 00:00 a 23:59."));
    // The field holds a date and time, but the hour alone matters; the date is just a fixed base.
    // 22:00 to 06:00 crosses midnight and is refused.
    f.edHoraInicio->setValor(QDateTime(QDate(1899, 12, 30), QTime(22, 0)));
    f.edHoraFim->setValor(QDateTime(QDate(1899, 12, 30), QTime(6, 0)));
    f.Gravar();
    EXPECT_EQ(f.aviso->Texto(), U("O horário final tem de ser depois do inicial."));
    f.edHoraInicio->setValor(QDateTime(QDate(1899, 12, 30), QTime(8, 0)));
    f.edHoraFim->setValor(QDateTime(QDate(1899, 12, 30), QTime(21, 0)));
    f.edIntervalo->SetValor(4);
    f.Gravar();
    EXPECT_EQ(f.aviso->Texto(), U("Deixe pelo menos 5 segundos entre uma mensagem e outra."));
    f.edIntervalo->SetValor(30);
    f.edToken->setText(QStringLiteral("token-novo"));

    falharGravacao();
    f.Gravar();
    ASSERT_EQ(dialogos.informados.size(), 1);
    EXPECT_TRUE(dialogos.informados[0].startsWith(U("Conexão com o Vozzi|A conexão não foi gravada.|")));
    EXPECT_EQ(f.result(), 0);
    // Token and settings are saved together or not at all. After the error both the old token and
    // the old interval of 20 seconds are still there, so a new token cannot end up beside old
    // settings.
    EXPECT_EQ(crm::LerTokenVozzi(conn()), QStringLiteral("token-teste"));
    EXPECT_EQ(crm::TConfigVozzi::LerDe(conn()).IntervaloSegundos, 20);

    sql("drop trigger tg_falha_crm on config");
    f.Gravar();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(crm::LerTokenVozzi(conn()), QStringLiteral("token-novo"));
    const crm::TConfigVozzi g = crm::TConfigVozzi::LerDe(conn());
    EXPECT_EQ(g.IntervaloSegundos, 30);
    EXPECT_EQ(g.HoraFim, QTime(21, 0));
    EXPECT_EQ(g.Atendente, 0); // two attendants listed and none chosen
}

// The token is sealed with the installation's key: a workstation without it
// cannot open the connection form; it says why and closes, nothing sent.
TEST_F(TelasCrm, ConexaoSemAChaveDosSegredosDizPorqueEFecha) {
    comVozzi();
    // Created after the settings were written, so the database holds a sealed token, and this
    // workstation then loses the key that opens it.
    EstacaoComSegredos estacao(conn());
    ASSERT_EQ(estacao.SemChave(), shell::TSituacaoSegredos::SemChave);
    TFCrmConexaoVozzi f;
    MostrarNaTela(&f);
    QTest::qWait(30);
    ASSERT_EQ(dialogos.informados.size(), 1);
    EXPECT_TRUE(dialogos.informados[0].startsWith(U("Conexão com o Vozzi|A conexão não foi lida.|Este terminal não "
                                                    "tem a chave dos segredos")))
        << dialogos.informados[0].toStdString();
    EXPECT_FALSE(f.isVisible());
    // The service received no request at all, so the form did not go on to check the connection
    // with an empty or unreadable token.
    EXPECT_TRUE(vozzi->pedidos().isEmpty());
}
