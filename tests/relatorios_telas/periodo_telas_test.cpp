/*
 * Drives the report dialogs offscreen against a seeded test database, filling in dates, choosing
 * filters and generating by button or key. The dialogs print through the fixture's
 * TDMRelatorioRest, whose Visualizar hook only notes the report's name in previas, while dialogos
 * records the messages shown. After an action a test therefore looks at previas for what was
 * printed, at dialogos for what was refused, and at dm->Conjunto for the rows a report read. The
 * last test goes in through the menu service instead; it replaces hooks shared by the whole
 * program and has to put them back.
 */
#include "relatorios_telas/periodo_telas.h"

#include "controles/grid/db_controles.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/relatorio/relatorio.h"
#include "relatorios/dm_relatorio_rest.h"
#include "relatorios_telas/fechamento_telas.h"
#include "shell/dialogos.h"
#include "shell/principal_servicos.h"
#include "suporte/banco_teste.h"
#include "apoio_telas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::relatorios {
namespace {

// Accented texts in this source are UTF-8. It also converts the SQL strings of the loop in SetUp,
// which are run-time pointers that QStringLiteral cannot take.
QString U(const char* s) { return QString::fromUtf8(s); }

using telas_teste::Mostrar;
using telas_teste::Retratar;

// The seeded rows all fall on 2 and 3 March 2026, and the counts expected by the tests depend on
// them, so a row added here can change the result of several tests.
class TelasPeriodo : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Order 1 totals 100: two PIZZA for 80 and one SUCO for 20, both sold by vendedor 13, who
        // is employee 903. Delivery 5 was carried by 903, while 6 is a BALCAO sale with no
        // courier. The closing update has to follow the inserts of both tables, as it ties the
        // existing deliveries to the client.
        for (const char* sql : {
                 "insert into emitente (razaosocial, cnpjcpf) values ('Cantina Bella', '12.345.678/0001-90')",
                 "insert into formapagamento (codformapagamento, descricao, nomepagamentonfce, exibirpdv, "
                 "utilizarcashback, cartao) values (1, 'Dinheiro', 'Dinheiro', true, false, false), "
                 "(2, 'CARTAO', 'Cartao', true, false, true)",
                 "insert into funcionario (codfuncionario, nome, administrador, "
                 "rest_rel_fechamento_horas_maximo_intervalo) values (1, 'GERENTE', true, 24), "
                 "(2, 'CAIXA', false, 24), (903, 'CARLOS', false, 0)",
                 "insert into vendedor (codvendedor, nome, codfuncionario) values (13, 'CARLOS', 903)",
                 "insert into grupo (codgrupo, nomegrupo) values (1, 'COZINHA'), (2, 'BAR')",
                 "insert into produto (codproduto, descricao, codgrupo) values (1, 'PIZZA', 1), (2, 'SUCO', 2)",
                 "insert into pedido (codpedido, fechado, cancelado, datahorafechamento, valortotalgeral) values "
                 "(1, true, false, '2026-03-02 20:00', 100)",
                 "insert into produtopedido (codpedido, codproduto, codvendedor, quantidade, valortotal, situacao, "
                 "sequenciaacrescimo, rodizio) values (1, 1, 13, 2, 80, 'Válido', 0, false), "
                 "(1, 2, 13, 1, 20, 'Válido', 0, false)",
                 "insert into entrega (codentrega, tipo, status, datahorasolicitacao, datahorafechamento, "
                 "taxatotalgeral, codfuncionarioentrega) values (5, 'ENTREGA', 'Fechada', '2026-03-03 11:00', "
                 "'2026-03-03 12:00', 45, 903), (6, 'BALCAO', 'Fechada', '2026-03-03 11:00', '2026-03-03 12:00', 10, null)",
                 "insert into cliente (codcliente, razaosocialnome) values (1, 'Maria')",
                 "update entrega set codcliente = 1"})
            conn().executar(U(sql));
        dm = std::make_unique<TDMRelatorioRest>(conn());
        // Keeps the name alone, so a test can tell which report came out and how many times, in
        // order.
        dm->Visualizar = [this](relatorio::Relatorio& r) { previas << r.nome(); };
    }
    // All of March 2026, which takes in each seeded order and delivery. It serves the dialogs
    // whose edits hold date and time; the ranking and profit dialogs take plain dates and are
    // filled in by their own test.
    void Periodo(TFRelPeriodo& f) {
        f.Inicio()->setText(U("01/03/2026 00:00:00"));
        f.Fim()->setText(U("31/03/2026 23:59:59"));
    }
    std::unique_ptr<TDMRelatorioRest> dm;
    QStringList previas;
    shell::TDialogosGravados dialogos;
    // Declared after dialogos because it points to it: members are destroyed in reverse order, so
    // the scope ends while the recorder still exists.
    shell::EscopoDialogos escopo{&dialogos};
};

// Kind, group and the two actions; the export goes to the path asked for
// and lists every group.
TEST_F(TelasPeriodo, CurvaABCGeraEExporta) {
    TFRelCurvaABC f(conn(), *dm);
    Mostrar(&f);
    EXPECT_EQ(f.windowTitle(), U("Relatório Curva ABC"));
    EXPECT_TRUE(f.Valor()->isChecked());
    EXPECT_EQ(f.Grupo()->currentText(), QStringLiteral("Todos"));
    EXPECT_EQ(f.Grupo()->KeyValue().toInt(), 0);
    EXPECT_EQ(f.BotaoExportar()->text(), QStringLiteral("Exportar"));
    Periodo(f);
    f.Quantidade()->setChecked(true);
    f.Grupo()->SetKeyValue(2);
    EXPECT_EQ(f.Grupo()->currentText(), QStringLiteral("BAR"));
    Retratar(&f, QStringLiteral("rel_curva_abc"));
    f.BotaoGerar()->click();
    EXPECT_EQ(previas, QStringList{QStringLiteral("Curva_ABC")});

    // The hook answers the choice of file with a path inside a temporary directory, which is
    // deleted with its contents when the test ends.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("curva.xlsx"));
    dm->EscolherArquivo = [&](const QString&, const QString&, const QString&) { return arquivo; };
    f.BotaoExportar()->click();
    ASSERT_TRUE(QFile::exists(arquivo));
    EXPECT_TRUE(dialogos.Textos().isEmpty());

    // An empty start is refused before anything prints: previas still holds the single report
    // generated above.
    f.Inicio()->setText(QString());
    f.BotaoGerar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Periódo Inválido"));
    EXPECT_EQ(previas.size(), 1);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(TelasPeriodo, EntregaPorStatusEEntregador) {
    TFRelEntrega f(conn(), *dm);
    Mostrar(&f);
    EXPECT_EQ(f.windowTitle(), U("Relatório Entrega"));
    EXPECT_TRUE(f.Status(0)->isChecked());
    EXPECT_EQ(f.Status(2)->text(), QStringLiteral("Encaminhado"));
    EXPECT_EQ(f.Funcionario()->KeyValue().toInt(), 0);
    Periodo(f);
    f.Status(1)->setChecked(true);
    f.Funcionario()->SetKeyValue(903);
    EXPECT_EQ(f.Funcionario()->currentText(), QStringLiteral("CARLOS"));
    Retratar(&f, QStringLiteral("rel_entrega"));
    f.BotaoGerar()->click();
    EXPECT_EQ(previas, QStringList{QStringLiteral("frxEntrega")});
    // Only delivery 5 has courier 903, hence one row of the two seeded deliveries.
    EXPECT_EQ(dm->Conjunto(QStringLiteral("QListaEntrega")).RecordCount(), 1);
    f.Funcionario()->SetKeyValue(1);
    f.BotaoGerar()->click();
    // The set is read again after the second run. Employee 1 carried no delivery, so the same
    // period and status now give no rows.
    EXPECT_EQ(dm->Conjunto(QStringLiteral("QListaEntrega")).RecordCount(), 0);
    f.BotaoCancelar()->click();
    EXPECT_FALSE(f.isVisible());
}

// The first method is chosen when shown; a limited employee's hours apply;
// no method gives its message.
TEST_F(TelasPeriodo, PagamentoDetalhadoFormaELimite) {
    TFRelPagamentoDetalhado f(conn(), *dm);
    // Set before showing, because IntervaloRel is expected to hold this employee's limit as soon
    // as the dialog is visible.
    f.CodFuncionario = 2;
    Mostrar(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pagamento Detalhado"));
    EXPECT_EQ(f.IntervaloRel, 24);
    EXPECT_EQ(f.FormaPagamento()->currentText(), QStringLiteral("Dinheiro"));
    Retratar(&f, QStringLiteral("rel_pagamento_detalhado"));
    // The limit counts whole hours: from 00:00 on the 1st to 00:59 on the 2nd is 24 h 59 min and
    // passes with a limit of 24, while 01:00 makes 25 h and is refused.
    f.Inicio()->setText(U("01/03/2026 00:00:00"));
    f.Fim()->setText(U("02/03/2026 00:59:00"));
    f.BotaoGerar()->click();
    EXPECT_EQ(previas, QStringList{QStringLiteral("frxPagamentoDetalhado")});
    f.Fim()->setText(U("02/03/2026 01:00:00"));
    f.BotaoGerar()->click();
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Intervalo Selecionado Superior ao Permitido."));
    // The end goes back to exactly 24 h so that the period is accepted and the message can only
    // come from the missing payment method.
    f.FormaPagamento()->Limpar();
    f.Fim()->setText(U("02/03/2026 00:00:00"));
    f.BotaoGerar()->click();
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Selecione uma Forma de Pagamento"));
    EXPECT_EQ(previas.size(), 1);

    // Employee 1 also has 24 in the table, so the 0 shows that being an administrator overrides
    // the stored hours.
    TFRelPagamentoDetalhado adm(conn(), *dm);
    adm.CodFuncionario = 1;
    Mostrar(&adm);
    EXPECT_EQ(adm.IntervaloRel, 0);   // an administrator has no limit
}

TEST_F(TelasPeriodo, ProdutosMesaPorVendedor) {
    TFRelProdutoMesaProVendedor f(conn(), *dm);
    // Ticked before showing to prove that the show clears both boxes; a choice meant to count must
    // be made after Mostrar, as is done further down.
    f.Detalhado()->setChecked(true);
    f.Periodo()->setChecked(true);
    Mostrar(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Produtos Mesa Por Vendedor"));
    EXPECT_FALSE(f.Detalhado()->isChecked());
    EXPECT_FALSE(f.Periodo()->isChecked());
    Periodo(f);
    // The list is keyed by the employee's code, 903, and not by the vendedor's own code, 13.
    f.Vendedor()->SetKeyValue(903);
    EXPECT_EQ(f.Vendedor()->currentText(), QStringLiteral("CARLOS"));
    f.Detalhado()->setChecked(true);
    Retratar(&f, QStringLiteral("rel_produto_mesa_vendedor"));
    f.BotaoGerar()->click();
    EXPECT_EQ(previas, QStringList{QStringLiteral("frxProdutoMesaPorVendedorDetalhado")});
    // One row for each item of order 1, PIZZA and SUCO.
    EXPECT_EQ(dm->Conjunto(QStringLiteral("QProdutoMesaPorVendedorDetalhado")).RecordCount(), 2);
}

TEST_F(TelasPeriodo, ProdutosPorTipoMovimento) {
    TFRelProdutoPorTipoMovimento f(conn(), *dm);
    Mostrar(&f);
    EXPECT_EQ(f.windowTitle(), U("Relatório de Produtos Por Tipo de Movimento"));
    for (auto* cb : {f.Mesa(), f.Entrega(), f.Balcao()})
        EXPECT_TRUE(cb->isChecked());
    EXPECT_FALSE(f.SemValores()->isChecked());
    Periodo(f);
    Retratar(&f, QStringLiteral("rel_produto_tipo_movimento"));
    // With no type ticked the report is still printed, and its first row is labelled "Geral"
    // instead of the run being refused.
    for (auto* cb : {f.Mesa(), f.Entrega(), f.Balcao()})
        cb->setChecked(false);
    f.SemValores()->setChecked(true);
    f.BotaoGerar()->click();
    EXPECT_EQ(previas, QStringList{QStringLiteral("frxProdutoPorTipoMovimentoSemValor")});
    auto& q = dm->Conjunto(QStringLiteral("QProdutoPorTipoMovimento"));
    // Goes to the first row explicitly, so the check does not depend on where the report left the
    // cursor.
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("rotulo")).AsString(), QStringLiteral("Geral"));
}

// F9 generates, F10 cancels; the start date takes the focus.
TEST_F(TelasPeriodo, RankingELucroPorTeclas) {
    conn().executar(QStringLiteral("update entrega set status = 'Fechada'"));
    TFRankingDeEntregas r(*dm);
    Mostrar(&r);
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Ranking De Entregas"));
    EXPECT_EQ(r.BotaoGerar()->toolTip(), QStringLiteral("F9"));
    EXPECT_EQ(r.BotaoCancelar()->toolTip(), QStringLiteral("F10"));
    EXPECT_TRUE(r.Ordem(0)->isChecked());
    EXPECT_EQ(r.Ordem(1)->text(), QStringLiteral("Total Entregas"));
    r.DataInicial()->setText(QStringLiteral("01/03/2026"));
    r.DataFinal()->setText(QStringLiteral("31/03/2026"));
    Retratar(&r, QStringLiteral("rel_ranking_entregas"));
    QTest::keyClick(&r, Qt::Key_F9);
    EXPECT_EQ(previas, QStringList{QStringLiteral("frxRankingEntregas")});
    // February has no 31st, so the text is complete but is not a date. These dialogs have their
    // own message for it, different from the one of the period dialogs.
    r.DataFinal()->setText(QStringLiteral("31/02/2026"));
    QTest::keyClick(&r, Qt::Key_F9);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Data Invalida!"));
    QTest::keyClick(&r, Qt::Key_F10);
    EXPECT_FALSE(r.isVisible());

    TFRelatorioLucroRestaurante l(*dm);
    Mostrar(&l);
    EXPECT_EQ(l.windowTitle(), U("Relatório Produto Por Lucro Restaurante"));
    // A widget only has focus in the active window, which Mostrar arranges by activating the
    // dialog.
    EXPECT_TRUE(l.DataInicial()->hasFocus());
    EXPECT_EQ(l.Ordem(2)->text(), QStringLiteral("Lucro"));
    // Nothing is seeded in May, so a valid period without rows gives a message; March then finds
    // order 1.
    l.DataInicial()->setText(QStringLiteral("01/05/2026"));
    l.DataFinal()->setText(QStringLiteral("31/05/2026"));
    Retratar(&l, QStringLiteral("rel_lucro_restaurante"));
    l.BotaoGerar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Não existe Registros nesse período!"));
    l.DataInicial()->setText(QStringLiteral("01/03/2026"));
    l.DataFinal()->setText(QStringLiteral("31/03/2026"));
    l.BotaoGerar()->click();
    // previas already holds the ranking's name from the first half of the test, so only the last
    // entry is compared.
    EXPECT_EQ(previas.last(), QStringLiteral("frxRelatorioLucratividade"));
}

// Each report entry of the classic menu opens its dialog; the payment
// dialog gets the employee the menu passes; the statement stays with what
// was installed before.
TEST_F(TelasPeriodo, EntradasDoMenu) {
    auto& s = shell::ServicosPrincipal();
    const auto guardado = s.Relatorio;
    QStringList outros;
    // Has to be in place before InstalarRelatoriosTelas, which passes the entries it does not
    // handle on to the handler it finds.
    s.Relatorio = [&](shell::TEntradaRelatorio e, int) { outros << QString::number(int(e)); };
    InstalarRelatoriosTelas([this] { return &conn(); });
    QStringList abertos;
    // Receives each dialog in place of showing it, so no modal window blocks the test. The
    // employee is appended for the payment dialog alone, giving "FRelPagamentoDetalhado/2".
    DefinirExibicaoDialogoRelatorio([&](QDialog& d) {
        QString nome = d.objectName();
        if (auto* p = qobject_cast<TFRelPagamentoDetalhado*>(&d))
            nome += QStringLiteral("/%1").arg(p->CodFuncionario);
        abertos << nome;
    });
    using E = shell::TEntradaRelatorio;
    // Eight entries are sent: seven open a dialog, in this order, and Mensalista ends up in
    // outros.
    for (E e : {E::CurvaABC, E::Entregas, E::RankingEntregas, E::LucratividadeGeral, E::PorTipoMovimento,
                E::MesaPorVendedor, E::PagamentoDetalhado, E::Mensalista})
        s.Relatorio(e, 2);
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("FRelCurvaABC"), QStringLiteral("FRelEntrega"),
                                    QStringLiteral("FRankingDeEntregas"), QStringLiteral("FRelatorioLucroRestaurante"),
                                    QStringLiteral("FRelProdutoPorTipoMovimento"),
                                    QStringLiteral("FRelProdutoMesaProVendedor"),
                                    QStringLiteral("FRelPagamentoDetalhado/2")}));
    EXPECT_EQ(outros, QStringList{QString::number(int(E::Mensalista))});
    // The hooks hold references to this test's locals and to the fixture, so they must be gone
    // before the test returns. The checks above are EXPECT, which carries on after a failure, so a
    // failed one does not skip this.
    DefinirExibicaoDialogoRelatorio({});
    InstalarRelatoriosTelas({});
    DefinirConexaoRelatorios(nullptr);
    s.Relatorio = guardado;
}

} // namespace
} // namespace mesalto::relatorios
