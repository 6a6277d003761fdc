#include "relatorios_telas/fechamento_telas.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/relogio.h"
#include "relatorios/dm_relatorio_rest.h"
#include "shell/dialogos.h"
#include "shell/principal_servicos.h"
#include "suporte/banco_teste.h"
#include "apoio_telas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::relatorios {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

using telas_teste::Mostrar;
using telas_teste::Retratar;

class TelaFechamento : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Cantina Bella', "
                                       "'12.345.678/0001-90')"));
        // 1 administrator with no section granted; 2 limited to three
        // sections and 24 hours; 3 limited with no hour limit.
        conn().executar(QStringLiteral(
            "insert into funcionario (codfuncionario, nome, administrador, rest_rel_fechamento_horas_maximo_intervalo, "
            "rest_rel_fechamento_listamesa, rest_rel_fechamento_produtos, rest_rel_fechamento_movimentocaixa) values "
            "(1, 'GERENTE', true, 24, false, false, false), (2, 'CAIXA', false, 24, true, true, true), "
            "(3, 'GARCOM', false, 0, false, true, false)"));
        dm = std::make_unique<TDMRelatorioRest>(conn());
        dm->Visualizar = [this](relatorio::Relatorio&) { ++previas; };
    }
    std::unique_ptr<TDMRelatorioRest> dm;
    int previas = 0;
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo{&dialogos};
};

// What each employee's boxes show and allow, and the picture a user sees.
TEST_F(TelaFechamento, CaixasSeguemAsPermissoes) {
    using S = TSecaoFechamento;
    struct Caso {
        int funcionario;
        QList<S> marcadas;   // ticked on show
        bool todasHabilitadas;
        int intervalo;
        const char* retrato;
    } casos[] = {
        {1, {}, true, 0, "rel_fechamento_administrador"},
        {2, {S::ListaMesas, S::Produtos, S::LancamentosProduto, S::MovimentoCaixa}, false, 24,
         "rel_fechamento_limitado"},
        {3, {S::Produtos, S::LancamentosProduto}, false, 0, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.funcionario);
        TFRelFechamento f(conn(), *dm);
        f.CodFuncionario = c.funcionario;
        Mostrar(&f);
        EXPECT_EQ(f.windowTitle(), U("Relatório Fechamento"));
        EXPECT_EQ(f.IntervaloRel, c.intervalo);
        for (const auto& cx : CaixasSecoesFechamento()) {
            auto* box = f.Caixa(cx.Secao);
            EXPECT_EQ(box->text(), U(cx.Legenda));
            EXPECT_EQ(box->isChecked(), c.marcadas.contains(cx.Secao)) << cx.Nome;
            EXPECT_EQ(box->isEnabled(), c.todasHabilitadas || c.marcadas.contains(cx.Secao)) << cx.Nome;
        }
        // "Produtos" and "Lançamentos Por Produto" share one permission.
        EXPECT_EQ(f.Caixa(S::Produtos)->isEnabled(), f.Caixa(S::LancamentosProduto)->isEnabled());
        if (c.retrato) {
            const QImage img = Retratar(&f, QString::fromLatin1(c.retrato));
            EXPECT_FALSE(img.isNull());
        }
    }
}

// The limited employee's 24 hours: 24 h 59 min passes, 25 h is refused;
// a disabled box prints nothing even when ticked by code.
TEST_F(TelaFechamento, LimiteDeHorasESecoesPermitidas) {
    TFRelFechamento f(conn(), *dm);
    f.CodFuncionario = 2;
    Mostrar(&f);
    f.Inicio()->setText(U("01/03/2026 00:00:00"));
    f.Fim()->setText(U("02/03/2026 01:00:00"));
    f.BotaoGerar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Intervalo Selecionado Superior ao Permitido."));
    EXPECT_EQ(previas, 0);

    f.Fim()->setText(U("02/03/2026 00:59:00"));
    f.Caixa(TSecaoFechamento::Cancelamento)->setChecked(true);
    f.Caixa(TSecaoFechamento::MovimentoCaixa)->setChecked(false);
    f.BotaoGerar()->click();
    EXPECT_EQ(previas, 1);
    const auto s = f.Secoes();
    EXPECT_FALSE(s.marcada(TSecaoFechamento::Cancelamento));
    EXPECT_FALSE(s.marcada(TSecaoFechamento::MovimentoCaixa));
    EXPECT_TRUE(s.marcada(TSecaoFechamento::ListaMesas));

    // No digits, or no date: refused in Portuguese, nothing printed.
    for (const char* texto : {"  /  /       :  :  ", "31/02/2026 10:00:00"}) {
        f.Inicio()->setText(U(texto));
        f.BotaoGerar()->click();
        EXPECT_EQ(dialogos.Ultimo(), U("Periódo Inválido")) << texto;
    }
    EXPECT_EQ(previas, 1);
}

// The period starts on today whole, and a time typed to the minute (the
// seconds left blank in the mask) is a period, by keys as a user types it.
TEST_F(TelaFechamento, PeriodoComecaPreenchidoEAceitaMinutos) {
    TFRelFechamento f(conn(), *dm);
    f.CodFuncionario = 1;
    Mostrar(&f);
    const QString hoje = Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(f.Inicio()->text(), hoje + U(" 00:00:00"));
    EXPECT_EQ(f.Fim()->text(), hoje + U(" 23:59:59"));
    for (QLineEdit* e : {f.Inicio(), f.Fim()}) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->setCursorPosition(0);
    }
    QTest::keyClicks(f.Inicio(), U("281220260000"));
    QTest::keyClicks(f.Fim(), U("281220262359"));
    EXPECT_TRUE(f.Inicio()->text().startsWith(U("28/12/2026 00:00"))) << f.Inicio()->text().toStdString();
    // The administrator's boxes come unticked (no section granted): one ticked.
    f.Caixa(TSecaoFechamento::ListaMesas)->setChecked(true);
    f.BotaoGerar()->click();
    EXPECT_NE(dialogos.Ultimo(), U("Periódo Inválido"));
    EXPECT_EQ(previas, 1);
}

// No section to print: the dialog says why instead of printing the title
// alone, by the key and by the button; an employee granted none reads it
// under the greyed boxes before pressing anything.
TEST_F(TelaFechamento, SemSecaoParaImprimirDizPorQue) {
    conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome, administrador) values "
                                   "(4, 'AJUDANTE', false)"));
    TFRelFechamento semPermissao(conn(), *dm);
    semPermissao.CodFuncionario = 4;
    Mostrar(&semPermissao);
    EXPECT_TRUE(semPermissao.AvisoSemSecoes()->isVisible());
    EXPECT_EQ(semPermissao.AvisoSemSecoes()->text(), TextoSemSecoesFechamento());
    semPermissao.BotaoGerar()->setFocus();
    QTest::keyClick(semPermissao.BotaoGerar(), Qt::Key_Space);
    EXPECT_EQ(dialogos.Ultimo(), TextoSemSecoesFechamento());
    Retratar(&semPermissao, QStringLiteral("rel_fechamento_sem_secoes"));

    // The administrator may tick any box, and ticked none.
    TFRelFechamento admin(conn(), *dm);
    admin.CodFuncionario = 1;
    Mostrar(&admin);
    EXPECT_FALSE(admin.AvisoSemSecoes()->isVisible());
    QTest::mouseClick(admin.BotaoGerar(), Qt::LeftButton);
    EXPECT_EQ(dialogos.Ultimo(), U("Marque ao menos uma seção em Exibir para gerar o relatório."));
    EXPECT_EQ(previas, 0);
}

TEST_F(TelaFechamento, EscECancelarFecham) {
    TFRelFechamento f(conn(), *dm);
    f.CodFuncionario = 1;
    Mostrar(&f);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    Mostrar(&f);
    f.BotaoCancelar()->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(previas, 0);
}

// The menus' entry opens the dialog for the employee given; employee 0
// opens nothing; other entries reach what was installed before.
TEST_F(TelaFechamento, EntradaDoMenuAbreODialogo) {
    auto& s = shell::ServicosPrincipal();
    const auto guardado = s.Relatorio;
    QStringList outros;
    s.Relatorio = [&](shell::TEntradaRelatorio e, int f) { outros << QStringLiteral("%1/%2").arg(int(e)).arg(f); };
    InstalarRelatoriosTelas([this] { return &conn(); });
    QList<int> abertos;
    DefinirExibicaoRelFechamento([&](TFRelFechamento& f) { abertos << f.CodFuncionario; });

    s.Relatorio(shell::TEntradaRelatorio::Fechamento, 0);
    ChamaRelFechamento(0);
    EXPECT_TRUE(abertos.isEmpty());
    s.Relatorio(shell::TEntradaRelatorio::Fechamento, 2);
    EXPECT_EQ(abertos, QList<int>{2});
    s.Relatorio(shell::TEntradaRelatorio::Mensalista, 3);
    EXPECT_EQ(outros, QStringList{QStringLiteral("%1/3").arg(int(shell::TEntradaRelatorio::Mensalista))});

    DefinirExibicaoRelFechamento({});
    InstalarRelatoriosTelas({});
    DefinirConexaoRelatorios(nullptr);
    s.Relatorio = guardado;
}

class SeletorCaixas : public TelaFechamento {
protected:
    void SetUp() override {
        TelaFechamento::SetUp();
        conn().executar(QStringLiteral("insert into caixa (codcaixa, numerocaixa, restaurante) values (1, 1, true), "
                                       "(2, 2, false), (3, 3, true)"));
        conn().executar(QStringLiteral(
            "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, datafinal) "
            "values (10, 1, 2, '2026-03-14 08:00:00', '2026-03-14 16:00:00'), "
            "(11, 3, 3, '2026-03-14 17:30:00', '2026-03-15 01:10:00'), "
            "(12, 2, 2, '2026-03-14 07:00:00', '2026-03-14 23:00:00'), "
            "(13, 1, 2, '2026-03-15 08:00:00', '2026-03-15 16:00:00')"));
    }
};

// Opens on the program clock's day (not the machine's) with only its
// restaurant tills, all ticked; a click on a row unticks it; the period
// spans the ticked sessions.
TEST_F(SeletorCaixas, MarcaEPreencheOPeriodo) {
    {
        RelogioFixo relogio(QDateTime(QDate(2026, 3, 15), QTime(0, 20)));
        TFSelecionaPeriodo p(conn());
        EXPECT_EQ(p.Data()->date(), QDate(2026, 3, 15));
        ASSERT_EQ(p.Grade()->rowCount(), 1);
        EXPECT_EQ(p.Marcados(), QList<int>{13});
    }
    RelogioFixo relogio(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
    TFSelecionaPeriodo p(conn());
    Mostrar(&p);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Reimprimir Operador"));
    EXPECT_EQ(p.Data()->date(), QDate(2026, 3, 16));
    EXPECT_EQ(p.Grade()->rowCount(), 0);
    p.Data()->setDate(QDate(2026, 3, 14));
    ASSERT_EQ(p.Grade()->rowCount(), 2);
    EXPECT_EQ(p.Grade()->item(0, 4)->text(), QStringLiteral("CAIXA"));
    EXPECT_EQ(p.Grade()->item(1, 1)->text(), QStringLiteral("3"));
    EXPECT_EQ(p.Marcados(), (QList<int>{10, 11}));
    Retratar(&p, QStringLiteral("rel_fechamento_seletor_caixas"));
    const QRect celula = p.Grade()->visualItemRect(p.Grade()->item(0, 4));
    QTest::mouseClick(p.Grade()->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(p.Marcados(), QList<int>{11});

    const auto periodo = PeriodoDasSessoes(conn(), {10, 11});
    ASSERT_TRUE(periodo);
    EXPECT_EQ(periodo->first, QStringLiteral("14/03/2026 08:00:00"));
    EXPECT_EQ(periodo->second, QStringLiteral("15/03/2026 01:10:00"));
    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible());
}

// On a touch workstation its buttons and rows take a finger, also after
// another day is chosen.
TEST_F(SeletorCaixas, NoToqueBotoesELinhasDeDedo) {
    shell::DefinirTecladoNaTela([] { return true; });
    struct Volta {
        ~Volta() { shell::DefinirTecladoNaTela({}); }
    } volta;
    RelogioFixo relogio(QDateTime(QDate(2026, 3, 15), QTime(0, 20)));
    TFSelecionaPeriodo p(conn());
    Mostrar(&p);
    p.Data()->setDate(QDate(2026, 3, 14));
    ASSERT_EQ(p.Grade()->rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_GE(p.Grade()->rowHeight(r), 44) << r;
    for (QPushButton* b : {p.BotaoConfirmar(), p.findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)}) {
        EXPECT_GE(b->width(), 120) << b->text().toStdString();
        EXPECT_GE(b->height(), 44) << b->text().toStdString();
    }
    Retratar(&p, QStringLiteral("rel_fechamento_seletor_caixas_toque"));
}

// Cancelled, nothing ticked or unknown codes leave the edits as typed.
TEST_F(SeletorCaixas, SemMarcacaoNadaMuda) {
    TFRelFechamento f(conn(), *dm);
    f.CodFuncionario = 1;
    Mostrar(&f);
    f.Inicio()->setText(U("01/03/2026 00:00:00"));
    f.Fim()->setText(U("01/03/2026 23:00:00"));
    for (const auto& resposta : {std::optional<QList<int>>{}, std::optional<QList<int>>{QList<int>{}},
                                 std::optional<QList<int>>{QList<int>{999}}}) {
        f.Seletor = [&](bd::Conexao&) { return resposta; };
        f.BotaoCaixas()->click();
        EXPECT_EQ(f.Inicio()->text(), U("01/03/2026 00:00:00"));
        EXPECT_EQ(f.Fim()->text(), U("01/03/2026 23:00:00"));
    }
    f.Seletor = [](bd::Conexao&) { return std::optional<QList<int>>{QList<int>{10, 13}}; };
    f.BotaoCaixas()->click();
    EXPECT_EQ(f.Inicio()->text(), U("14/03/2026 08:00:00"));
    EXPECT_EQ(f.Fim()->text(), U("15/03/2026 16:00:00"));
}

} // namespace
} // namespace mesalto::relatorios
