// The data module's queries over a seeded month of sale documents: each figure
// against a sum the test takes from the base tables itself.
#include "bi/moldura_bi.h"
#include "plataforma/nucleo/relogio.h"
#include "fixture_bi.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

// Runs the data module's named queries over seeded sale documents and compares their figures with
// sums taken straight from the base tables or worked out by hand. Abrir opens a query for the
// current period, Periodo changes that period, and Soma totals a column. March 2025 is the main
// month and February serves as the earlier one. Many breakdowns must add up to the same period
// total, which shows that no sale is lost or counted twice.
QString U(const char* s) { return QString::fromUtf8(s); }
using V = teste::TVendasBI;

class ConsultasBI : public FixtureBI {
protected:
    // References returned here stay in use after later calls, so a test that changes rows without
    // changing the period closes the query before opening it again.
    dados::Consulta& Abrir(const char* nome) {
        f->AbrirConsulta(U(nome));
        return dm->Q(U(nome));
    }
    // Leaves the cursor past the last row; callers need First or Locate before they read a field
    // again.
    double Soma(dados::ConjuntoDados& q, const char* campo) {
        double s = 0;
        for (q.First(); !q.Eof(); q.Next())
            s += q.FieldByName(U(campo)).AsFloat();
        return s;
    }
    // The sale codes that expected sums leave out, as an SQL list for "not in". It is written out
    // here rather than taken from ListaForaDaVenda, so a mistake in the data module's own filter
    // would show up as a difference.
    QString Fora() const {
        return QStringLiteral("(%1,%2,%3,%4,%5,%6,%7)")
            .arg(V::Cancelada).arg(V::Inutilizada).arg(V::CfopExcluido).arg(V::NfeSemTransmitir)
            .arg(V::CupomImportado).arg(V::FormaForaDoBi).arg(V::NotaDebito);
    }
};

TEST_F(ConsultasBI, ListaForaDaVendaComESemNotaDeDebito) {
    // The list is in PostgreSQL array form, and of the excluded sales it names just the imported
    // coupon and the debit note.
    EXPECT_EQ(dm->ListaForaDaVenda(), QStringLiteral("{%1,%2}").arg(V::CupomImportado).arg(V::NotaDebito));
    EXPECT_EQ(dm->FNotaDebito, TColunaNotaDebito::cnTem);
    // cached until the next refresh
    const qint64 antes = conn().contadorComandos();
    dm->ListaForaDaVenda();
    EXPECT_EQ(conn().contadorComandos(), antes);
    conn().executar(QStringLiteral("alter table venda drop column tpnfdebito cascade"));
    // A new data module is needed because the first one has already recorded that the column
    // exists. Without the column the debit note can no longer be recognised, so its code leaves
    // the list.
    TDMBIV2 semColuna(conn());
    semColuna.FDesdeForaDaVenda = QDate(2024, 1, 1);
    EXPECT_EQ(semColuna.ListaForaDaVenda(), QStringLiteral("{%1}").arg(V::CupomImportado));
    EXPECT_EQ(semColuna.FNotaDebito, TColunaNotaDebito::cnNaoTem);
    conn().executar(QStringLiteral("delete from cupomimportado"));
    // Closing everything discards the cached list; the next call then sees the emptied import
    // table and gives an empty array.
    semColuna.FecharTudo();
    EXPECT_EQ(semColuna.ListaForaDaVenda(), U("{}"));
    // the check of the column runs once per data module
    EXPECT_EQ(semColuna.FNotaDebito, TColunaNotaDebito::cnNaoTem);
}

TEST_F(ConsultasBI, ResumoEProdutosSomamComoAsVendas) {
    // The text starts at "from" so that it can follow sum, count and codvenda alike, the last one
    // inside a subquery further down.
    const QString base = QStringLiteral("from venda where dataemisao between '2025-03-01' and '2025-03-31' and codvenda not in ") + Fora();
    const TResumoPeriodoBI r0 = f->LerResumoDoPeriodo(0), r1 = f->LerResumoDoPeriodo(1);
    EXPECT_DOUBLE_EQ(r0.Total, Valor(QStringLiteral("select sum(valortotalnf) ") + base));
    // 31 daily sales of 66 less a discount of 12, then three single sales: 2034 + 245 = 2279.
    EXPECT_DOUBLE_EQ(r0.Total, 31 * 66 - 12 + 120 + 90 + 35);
    EXPECT_DOUBLE_EQ(r0.Qtd, Valor(QStringLiteral("select count(*) ") + base));
    EXPECT_DOUBLE_EQ(r0.Desconto, 12);
    EXPECT_DOUBLE_EQ(r1.Total, 600);
    EXPECT_DOUBLE_EQ(r1.Qtd, 10);
    f->SomarProdutos();
    // Compared with the item rows that were not cancelled, not with the sale totals, as product
    // revenue is summed from the items.
    EXPECT_DOUBLE_EQ(f->FProdVenda,
                     Valor(QStringLiteral("select sum(valortotal) from produtovenda where datahoracancelamento is null "
                                          "and codvenda in (select codvenda ") + base + QStringLiteral(")")));
    EXPECT_DOUBLE_EQ(f->FProdQtd, 3);
    auto& p = dm->Q(U("QPdvProdutos"));
    ASSERT_TRUE(p.Locate(U("codproduto"), 1));
    EXPECT_EQ(p.FieldByName(U("classe")).AsString(), U("A"));
    // 33 units at a cost of 20 each.
    EXPECT_DOUBLE_EQ(p.FieldByName(U("custo")).AsFloat(), 33 * 20.0);
    // the juice takes the running sum from 72 % to 98 %: crossing 80 % it is still A
    ASSERT_TRUE(p.Locate(U("codproduto"), 2));
    EXPECT_EQ(p.FieldByName(U("classe")).AsString(), U("A"));
    EXPECT_DOUBLE_EQ(p.FieldByName(U("custo")).AsFloat(), (62 + 1 + 10) * 3.0);   // purchase cost when no real cost
    ASSERT_TRUE(p.Locate(U("codproduto"), 3));
    // The third product has neither group nor sector, and both get a substitute name instead of an
    // empty one.
    EXPECT_EQ(p.FieldByName(U("grupo")).AsString(), U("SEM GRUPO"));
    EXPECT_EQ(p.FieldByName(U("setor")).AsString(), U("SEM SETOR"));
    // The class depends on where the running sum stood before the product: it is at 98 % here,
    // past the A limit that the second product had yet to reach at 72 %.
    EXPECT_EQ(p.FieldByName(U("classe")).AsString(), U("C"));
    EXPECT_DOUBLE_EQ(p.FieldByName(U("margem")).AsFloat(), 100);
}

TEST_F(ConsultasBI, ChipsCortadosEm22) {
    Periodo(QDate(2025, 2, 1), QDate(2025, 2, 28));
    auto& p = Abrir("QPdvProdutos");
    ASSERT_TRUE(p.Locate(U("codproduto"), 4));
    // 21 characters plus the ellipsis make the 22; the short sector name below stays whole.
    EXPECT_EQ(p.FieldByName(U("grupo_chip")).AsString(), U("SOBREMESAS E DOCES DA…"));
    EXPECT_EQ(p.FieldByName(U("setor_chip")).AsString(), U("SALÃO"));
}

TEST_F(ConsultasBI, PagamentosComSubstitutos) {
    auto& q = Abrir("QPdvPagamentos");
    // Rows are gathered by payment name first, so the checks don't depend on the order the query
    // returns.
    QMap<QString, QPair<double, QString>> porForma;
    for (q.First(); !q.Eof(); q.Next())
        porForma[q.FieldByName(U("forma")).AsString()] = {q.FieldByName(U("valor")).AsFloat(),
                                                          q.FieldByName(U("icone")).AsString()};
    // cash net of change; the receivables of the billed sale; the sale itself for the last
    EXPECT_DOUBLE_EQ(porForma[U("DINHEIRO")].first, 31 * 40 - 12 + 120 + 35);
    EXPECT_EQ(porForma[U("DINHEIRO")].second, U("dinheiro"));
    // The daily sale of 66 is split into 40 in cash and 26 by card.
    EXPECT_DOUBLE_EQ(porForma[U("Cartão Débito TEF")].first, 31 * 26);
    EXPECT_EQ(porForma[U("Cartão Débito TEF")].second, U("cartao"));
    EXPECT_DOUBLE_EQ(porForma[U("BOLETO A PRAZO")].first, 90);
    EXPECT_EQ(porForma[U("BOLETO A PRAZO")].second, U("relogio"));
    // Tested with contains, because indexing a missing key in this map would insert it with a zero
    // value.
    EXPECT_FALSE(porForma.contains(U("VALE FUNCIONARIO")));
    EXPECT_FALSE(porForma.contains(U("PIX Crédito")));   // only a cancelled payment in March
    // 1383 in cash, 806 by card and 90 billed give the 2279 of the period, so the substitutes fill
    // exactly the sales that have no payment of their own.
    EXPECT_DOUBLE_EQ(Soma(q, "valor"), f->LerResumoDoPeriodo(0).Total);
    // Needed after Soma, which ended past the last row.
    q.First();
    EXPECT_EQ(q.FieldByName(U("cor")).AsInteger(), 5209390);
    Periodo(QDate(2025, 2, 1), QDate(2025, 2, 28));
    auto& fev = Abrir("QPdvPagamentos");
    EXPECT_EQ(fev.FieldByName(U("icone")).AsString(), U("pix"));   // the first rule wins over "CREDI"
}

TEST_F(ConsultasBI, CaixasHorariosEDiasDaSemana) {
    auto& c = Abrir("QPdvCaixas");
    ASSERT_TRUE(c.Locate(U("caixa"), U("Retaguarda")));
    EXPECT_EQ(c.FieldByName(U("icone")).AsString(), U("nuvem"));
    EXPECT_EQ(c.FieldByName(U("cor")).AsInteger(), 8285533);
    ASSERT_TRUE(c.Locate(U("caixa"), U("Caixa 001")));
    // 31 daily sales and the one of 120: 2154 / 32 = 67,31.
    EXPECT_EQ(c.FieldByName(U("detalhe")).AsString(), U("32 vendas · tkt 67,31"));
    EXPECT_DOUBLE_EQ(Soma(c, "valor"), f->LerResumoDoPeriodo(0).Total);
    auto& h = Abrir("QPdvHorario");
    ASSERT_TRUE(h.Locate(U("hora"), U("00h")));   // the sale without exit time
    EXPECT_DOUBLE_EQ(h.FieldByName(U("valor")).AsFloat(), 35);
    EXPECT_DOUBLE_EQ(Soma(h, "valor"), f->LerResumoDoPeriodo(0).Total);
    // February's sales are used for the weekdays; the rows must run from Monday to Sunday, not
    // from Sunday.
    Periodo(QDate(2025, 2, 1), QDate(2025, 2, 28));
    auto& d = Abrir("QGerDiaSemana");
    EXPECT_EQ(d.RecordCount(), 7);
    EXPECT_DOUBLE_EQ(Soma(d, "valor"), 600);
    d.First();
    EXPECT_EQ(d.FieldByName(U("dia")).AsString(), U("Seg"));
    d.Last();
    EXPECT_EQ(d.FieldByName(U("dia_nome")).AsString(), U("domingo"));
}

TEST_F(ConsultasBI, DocumentosMarcamOQueFicaDeFora) {
    auto& q = Abrir("QPdvDocumentos");
    ASSERT_TRUE(q.Locate(U("documento"), U("NFC-e")));
    // The coupon of 120 went into an NF-e. It is shown beside the coupons' own figures and its
    // value counts under the NF-e, once.
    EXPECT_EQ(q.FieldByName(U("qtd_na_nfe")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName(U("valor_na_nfe")).AsFloat(), 120);
    EXPECT_EQ(q.FieldByName(U("detalhe")).AsString(), U("modelo 65 · 1 dentro de NF-e (contam pela nota)"));
    ASSERT_TRUE(q.Locate(U("documento"), U("NF-e")));
    EXPECT_EQ(q.FieldByName(U("qtd_vendas")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName(U("valor")).AsFloat(), 120);
    EXPECT_EQ(q.FieldByName(U("detalhe")).AsString(),
              U("modelo 55 · 1 com cupom ou pedido importado · 1 sem transmitir (fora) · 1 nota de débito (fora)"));
    // Documents marked as left out appear in the detail text but add nothing to the value column.
    EXPECT_DOUBLE_EQ(Soma(q, "valor"), f->LerResumoDoPeriodo(0).Total);
}

TEST_F(ConsultasBI, GruposPorSetorReconsultamSoOAgrupado) {
    int cargas = 0;
    // The loader opens both queries of the page every time it runs, so the count of loads and the
    // count of commands can be checked apart.
    f->SetCarregador(pbGerencial, [&](TMolduraBI& m) {
        ++cargas;
        m.AbrirConsulta(U("QGerGrupos"));
        m.AbrirConsulta(U("QGerDiaSemana"));
    });
    f->menuSelecionar(pbGerencial);
    auto& g = dm->Q(U("QGerGrupos"));
    EXPECT_TRUE(g.Locate(U("categoria"), U("SEM GRUPO")));
    EXPECT_EQ(f->lbAtualizado.left(14), U("Atualizado às "));
    // what one opening of the grouped query costs
    qint64 umaAbertura = conn().contadorComandos();
    g.Close();
    f->AbrirConsulta(U("QGerGrupos"));
    umaAbertura = conn().contadorComandos() - umaAbertura;
    const qint64 antes = conn().contadorComandos();
    f->selClassificacaoMudou(1);
    // The loader ran a second time, yet the weekday query was still open and cost no command.
    EXPECT_EQ(cargas, 2);
    EXPECT_EQ(conn().contadorComandos() - antes, umaAbertura);   // only the grouped query ran again
    EXPECT_EQ(f->TituloDosGrupos(), U("Faturamento por setor"));
    EXPECT_TRUE(g.Locate(U("categoria"), U("SALÃO")));
    EXPECT_TRUE(g.Locate(U("categoria"), U("SEM SETOR")));
    // returning to the page queries nothing
    const qint64 depois = conn().contadorComandos();
    f->menuSelecionar(pbPdv);
    f->menuSelecionar(pbGerencial);
    EXPECT_EQ(conn().contadorComandos(), depois);
    // A second frame over the same ini file must come up with the choice made in the first one.
    TMolduraBI outra(*dm, pasta.arquivo(QStringLiteral("arquivo.ini")));
    outra.FormCreate();
    EXPECT_TRUE(outra.FPorSetor);
    EXPECT_EQ(outra.selClassificacao, 1);
}

TEST_F(ConsultasBI, OperadoresEComprasDosDoisPeriodos) {
    auto& o = Abrir("QGerOperadores");
    ASSERT_TRUE(o.Locate(U("operador"), U("MARIA")));
    EXPECT_DOUBLE_EQ(Soma(o, "valor"), f->LerResumoDoPeriodo(0).Total);
    EXPECT_TRUE(o.Locate(U("operador"), U("OPERADOR SEM ID")));
    // The note without a total still counts as a note: two notes, but a sum of 500.
    conn().executar(QStringLiteral("insert into compra (dataentrada, valortotalnf) values ('2025-03-02', 500), "
                                   "('2025-03-20', null), ('2025-02-10', 300)"));
    auto& c = Abrir("QGerCompras");
    ASSERT_TRUE(c.Locate(U("periodo"), 0));
    EXPECT_EQ(c.FieldByName(U("qtd_notas")).AsInteger(), 2);
    EXPECT_DOUBLE_EQ(c.FieldByName(U("total")).AsFloat(), 500);
    ASSERT_TRUE(c.Locate(U("periodo"), 1));
    EXPECT_DOUBLE_EQ(c.FieldByName(U("total")).AsFloat(), 300);
}

// The rankings' details count in singular and plural by the number.
TEST_F(ConsultasBI, DetalhesDosRankingsNoSingularENoPlural) {
    // The same query appears with counts of 1 and of 33, so both forms of the word are covered.
    // The averages follow from the seed: 2244 / 33 = 68,00.
    const struct {
        const char* consulta;
        const char* campo;
        const char* nome;
        const char* detalhe;
    } casos[] = {
        {"QPdvCaixas", "caixa", "Caixa 001", "32 vendas · tkt 67,31"},
        {"QGerGrupos", "categoria", "SEM GRUPO", "margem 100,0% · 1 venda"},
        {"QGerOperadores", "operador", "OPERADOR SEM ID", "1 cupom · ticket 35,00"},
        {"QGerOperadores", "operador", "MARIA", "33 cupons · ticket 68,00"},
    };
    for (const auto& c : casos) {
        auto& q = Abrir(c.consulta);
        ASSERT_TRUE(q.Locate(U(c.campo), U(c.nome))) << c.nome;
        EXPECT_EQ(q.FieldByName(U("detalhe")).AsString(), U(c.detalhe)) << c.nome;
    }
}

TEST_F(ConsultasBI, HistoricoMensal) {
    conn().executar(QStringLiteral("insert into compra (dataentrada, valortotalnf) values ('2025-01-05', 100), "
                                   "('2025-03-02', 150), ('2024-03-31', 70)"));
    auto& m = Abrir("QMensalFaturamento");
    ASSERT_EQ(m.RecordCount(), 2);   // months without sales are absent
    m.First();
    EXPECT_EQ(m.FieldByName(U("mes")).AsString(), U("fev/2025"));
    // The first month has nothing before it to compare with, so its trend is neutral.
    EXPECT_EQ(m.FieldByName(U("tendencia")).AsString(), U("Igual"));
    m.Next();
    EXPECT_DOUBLE_EQ(m.FieldByName(U("anterior")).AsFloat(), 600);
    EXPECT_EQ(m.FieldByName(U("tendencia")).AsString(), U("Subiu"));
    // 2279 over 34 sales, rounded to cents.
    EXPECT_DOUBLE_EQ(m.FieldByName(U("ticket")).AsFloat(), 67.03);
    auto& c = Abrir("QMensalCompras");
    // Three months have purchases but two are listed. March 2024 is left out of the rows and still
    // supplies January's earlier value of 70.
    ASSERT_EQ(c.RecordCount(), 2);
    c.First();
    EXPECT_EQ(c.FieldByName(U("ano_mes")).AsString(), U("2025-01"));
    // the month before is the previous month present, however far back in the grouping
    EXPECT_DOUBLE_EQ(c.FieldByName(U("anterior")).AsFloat(), 70);
    c.Next();
    EXPECT_DOUBLE_EQ(c.FieldByName(U("anterior")).AsFloat(), 100);   // the previous present month
    // From 100 to 150.
    EXPECT_DOUBLE_EQ(c.FieldByName(U("variacao")).AsFloat(), 50);
}

TEST_F(ConsultasBI, LucratividadeDiariaEMensal) {
    auto& d = Abrir("QLucPeriodo");
    // A period of one month gives one row per day; the longer period further down gives one row
    // per month.
    EXPECT_EQ(d.RecordCount(), 31);
    d.First();
    EXPECT_EQ(d.FieldByName(U("rotulo")).AsString(), U("01"));
    EXPECT_EQ(d.FieldByName(U("nome")).AsString(), U("01/03 sáb"));
    f->SomarProdutos();
    EXPECT_DOUBLE_EQ(Soma(d, "faturado"), f->FProdVenda);
    // monthly from 15/01: January partial and not comparable, nor is February; March compares
    teste::ExecutarBI(conn(), QStringLiteral("insert into venda (codvenda, dataemisao, dfe_status, codmodeloserie, codcfop, "
                                   "valortotalnf) values (300, '2025-01-10', 'Autorizada', 1, 1, 10), "
                                   "(301, '2025-01-20', 'Autorizada', 1, 1, 10);"
                                   "insert into produtovenda (codvenda, codproduto, quantidade, valortotal) values "
                                   "(300, 3, 1, 10), (301, 3, 1, 10)"));
    Periodo(QDate(2025, 1, 15), QDate(2025, 3, 31));
    auto& m = Abrir("QLucPeriodo");
    ASSERT_EQ(m.RecordCount(), 3);
    m.First();
    EXPECT_EQ(m.FieldByName(U("nome")).AsString(), U("jan/2025"));
    // The sale of 10 January lies before the start and is left out, leaving the one of the 20th.
    EXPECT_DOUBLE_EQ(m.FieldByName(U("faturado")).AsFloat(), 10);   // only from the 15th
    EXPECT_EQ(m.FieldByName(U("tendencia")).AsString(), U("Igual"));
    m.Next();
    EXPECT_EQ(m.FieldByName(U("tendencia")).AsString(), U("Igual"));
    // February sold far more than the 10 of January, but a partial month is no basis, so the
    // change stays at zero.
    EXPECT_DOUBLE_EQ(m.FieldByName(U("variacao")).AsFloat(), 0);
    m.Next();
    EXPECT_EQ(m.FieldByName(U("tendencia")).AsString(), U("Subiu"));
    EXPECT_NE(m.FieldByName(U("variacao")).AsFloat(), 0);
}

TEST_F(ConsultasBI, ContasAPagarPeloDiaDoServidor) {
    // Due dates are relative to the server's current date so that the overdue and weekly bands
    // hold on whichever day the test runs, while payment dates are fixed in March, the period.
    // Supplier 2 is flagged to stay out, and its 999 must not reach any figure.
    teste::ExecutarBI(conn(), U(
        "insert into fornecedor (codfornecedor, razaossocialnome, nomefantasia, naoinfluenciarbi) values "
        "(1, 'DISTRIBUIDORA DE BEBIDAS SOL LTDA', 'DISTRIBUIDORA DE BEBIDAS SOL LTDA', false), "
        "(2, 'SOCIO', null, true), (3, null, null, false);"
        "insert into contasapagar (codfornecedor, situacao, valor, valorpago, valorresto, datavencimento, datapagamento) "
        "values (1, '0', 100, 0, 100, current_date, null), "
        "(1, '0', 100, 30, 70, current_date - 3, '2025-03-10'), "
        "(1, '1', 80, 80, 0, current_date - 40, '2025-03-05'), "
        "(3, '0', 60, 0, 60, current_date + 7, null), "
        "(2, '0', 999, 0, 999, current_date - 1, null)"));
    auto& r = Abrir("QPagarResumo");
    // 30 of the partly paid title and 80 of the settled one.
    EXPECT_DOUBLE_EQ(r.FieldByName(U("total_pago")).AsFloat(), 110);
    EXPECT_EQ(r.FieldByName(U("titulos_pagos")).AsInteger(), 2);
    // What remains unpaid: 100 + 70 + 60. The three bands below split this same sum.
    EXPECT_DOUBLE_EQ(r.FieldByName(U("total_aberto")).AsFloat(), 230);
    EXPECT_DOUBLE_EQ(r.FieldByName(U("total_vencido")).AsFloat(), 70);
    EXPECT_DOUBLE_EQ(r.FieldByName(U("total_semana")).AsFloat(), 100);   // due today: this week
    // Due in exactly seven days already counts as later, so the week covers today and the six days
    // after it.
    EXPECT_DOUBLE_EQ(r.FieldByName(U("total_depois")).AsFloat(), 60);
    auto& s = Abrir("QPagarSituacao");
    ASSERT_EQ(s.RecordCount(), 3);
    s.First();
    EXPECT_EQ(s.FieldByName(U("detalhe")).AsString(), U("1 título"));
    {
        // one title reads in the singular, none and several in the plural
        bd::Conexao& c = conn();
        // The value of 10 is used by no other title, which lets the delete below remove just this
        // one.
        c.executar(QStringLiteral("insert into contasapagar (codfornecedor, situacao, valor, valorpago, "
                                  "valorresto, datavencimento) values (3, '0', 10, 0, 10, current_date + 8)"));
        s.Close();
        auto& s2 = Abrir("QPagarSituacao");
        s2.Last();
        EXPECT_TRUE(s2.FieldByName(U("detalhe")).AsString().startsWith(U("2 títulos · após "))) << s2.FieldByName(U("detalhe")).AsString().toStdString();
        c.executar(QStringLiteral("delete from contasapagar where valor = 10"));
        // Moves the one title due this week beyond it. The band must stay as a row with a zero
        // count, not disappear.
        c.executar(QStringLiteral("update contasapagar set datavencimento = current_date + 8 where valorresto = 100"));
        s2.Close();
        auto& s3 = Abrir("QPagarSituacao");
        s3.First();
        s3.Next();
        EXPECT_TRUE(s3.FieldByName(U("detalhe")).AsString().startsWith(U("0 títulos · até "))) << s3.FieldByName(U("detalhe")).AsString().toStdString();
        // Puts the title back on its seeded due date before the ranking is read.
        c.executar(QStringLiteral("update contasapagar set datavencimento = current_date where valorresto = 100"));
    }
    auto& k = Abrir("QPagarRanking");
    ASSERT_EQ(k.RecordCount(), 2);
    k.First();
    // The short name drops the generic first word with its connective and the company suffix.
    EXPECT_EQ(k.FieldByName(U("nome_curto")).AsString(), U("Bebidas Sol"));
    // Paid and open amounts together: 30 + 80, and 100 + 70.
    EXPECT_DOUBLE_EQ(k.FieldByName(U("total")).AsFloat(), 110 + 170);
    EXPECT_EQ(k.FieldByName(U("titulos")).AsInteger(), 4);   // the partly paid title in both
    // One overdue title, the one with 70 left; the settled title is also past its date but no
    // longer owes anything.
    EXPECT_EQ(k.FieldByName(U("detalhe")).AsString(), U("cód. 1 · 1 título vencido"));
    k.Next();
    // With neither trade name nor legal name, the supplier is shown by its code.
    EXPECT_EQ(k.FieldByName(U("nome")).AsString(), U("FORNECEDOR 3"));
    auto& rec = Abrir("QReceberResumo");
    EXPECT_DOUBLE_EQ(rec.FieldByName(U("total_aberto")).AsFloat(), 90);
}

TEST_F(ConsultasBI, LivroCaixaPorPlano) {
    // The first plan gets an entry and an exit, one entry has no plan, and the row of 1 April lies
    // outside the period.
    teste::ExecutarBI(conn(), U(
        "insert into planoconta (codplanoconta, descicao) values (1, 'VENDAS PIX'), (2, 'FORNECEDORES');"
        "insert into livrocaixa (codplanoconta, tipo, datalancamento, valor) values "
        "(1, 'E', '2025-03-02', 100), (1, 'S', '2025-03-03', 30), (2, 'S', '2025-03-04', 200), "
        "(null, 'E', '2025-03-05', 10), (2, 'S', '2025-04-01', 999)"));
    auto& p = Abrir("QCaixaPlanos");
    ASSERT_EQ(p.RecordCount(), 3);
    ASSERT_TRUE(p.Locate(U("plano"), U("VENDAS PIX")));
    // 100 in and 30 out under one plan make it mixed; it also appears in both lists below, each
    // with its own side.
    EXPECT_EQ(p.FieldByName(U("natureza")).AsString(), U("Misto"));
    EXPECT_EQ(p.FieldByName(U("cor")).AsInteger(), 5209390);
    EXPECT_TRUE(p.Locate(U("plano"), U("PLANO DE CONTA SEM PLANO")));
    auto& e = Abrir("QCaixaEntradas");
    EXPECT_DOUBLE_EQ(Soma(e, "valor"), 110);
    // The largest entry comes first, 100 against 10, and its icon follows from the plan's name.
    e.First();
    EXPECT_EQ(e.FieldByName(U("icone")).AsString(), U("pix"));
    auto& s = Abrir("QCaixaSaidas");
    s.First();
    EXPECT_EQ(s.FieldByName(U("icone")).AsString(), U("cubo"));
    // The second posting of this plan is in April, so one remains.
    EXPECT_EQ(s.FieldByName(U("detalhe")).AsString(), U("1 lançamento"));
    // 200 + 30, with the exit of the mixed plan included.
    EXPECT_DOUBLE_EQ(Soma(s, "valor"), 230);
}

} // namespace
} // namespace mesalto::bi
