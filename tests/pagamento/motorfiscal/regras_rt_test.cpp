// Reform rules from the real PostgreSQL, through the cache.

#include "apoio.h"

#include "pagamento/motorfiscal/motor.h"
#include "pagamento/motorfiscal/regras_rt.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>
#include <thread>

namespace mesalto::motorfiscal {
namespace {

using teste::M;

// The key joins day, state and municipality, and the hour is dropped, so all operations of one day
// and place share an entry. State and municipality go in exactly as given, so " SP" and "SP" are
// two different entries.
TEST(CacheRT, ChaveDasAliquotasPorDia) {
    const QDateTime tarde(QDate(2026, 3, 5), QTime(15, 20));
    EXPECT_EQ(TCacheRT::ChaveAliquotas(tarde, QStringLiteral("SP"), QString()),
              QStringLiteral("20260305|SP|"));
    EXPECT_EQ(TCacheRT::ChaveAliquotas(QDateTime(QDate(2026, 3, 5), QTime(0, 0)),
                                       QStringLiteral("SP"), QString()),
              QStringLiteral("20260305|SP|"));
    // Untrimmed.
    EXPECT_EQ(TCacheRT::ChaveAliquotas(tarde, QStringLiteral(" SP"), QStringLiteral("35 ")),
              QStringLiteral("20260305| SP|35 "));
}

// Only lookups move the counters, while storing does not. The total adds up the three kinds of
// entry, here one CST, one class and one set of rates, and storing under an existing key leaves it
// unchanged.
TEST(CacheRT, ContadoresETotalDeItens) {
    TCacheRT cache;
    TRegraCST r;
    EXPECT_FALSE(cache.TentarCST(QStringLiteral("000"), r));
    // The braces fill the members by position: the code first, then IndIBSCBS. A new member placed
    // between them would change what this line sets.
    cache.GuardarCST(QStringLiteral("000"), TRegraCST{QStringLiteral("000"), true});
    EXPECT_EQ(cache.TotalItens(), 1);
    EXPECT_EQ(cache.Faltas(), 1);
    EXPECT_TRUE(cache.TentarCST(QStringLiteral("000"), r));
    EXPECT_TRUE(r.IndIBSCBS);
    EXPECT_FALSE(cache.TentarCST(QStringLiteral("000 "), r)); // keys are exact
    TRegraClassTrib ct;
    cache.GuardarClassTrib(QStringLiteral("000001"), ct);
    cache.GuardarAliquotas(QStringLiteral("20260305|SP|"), TAliquotasRT{});
    cache.GuardarAliquotas(QStringLiteral("20260305|SP|"), TAliquotasRT{}); // replaces
    EXPECT_EQ(cache.TotalItens(), 3);
    EXPECT_EQ(cache.Acertos(), 1);
    EXPECT_EQ(cache.Faltas(), 2);
}

// Four threads share 50 CST keys, so they collide on reads and writes, while their rate keys do
// not overlap. The split between hits and misses depends on timing, so only their sum is fixed: 4
// x 500 = 2000.
TEST(CacheRT, SeguroEntreThreads) {
    TCacheRT cache;
    std::vector<std::thread> ts;
    for (int t = 0; t < 4; ++t)
        ts.emplace_back([&cache, t] {
            for (int i = 0; i < 500; ++i) {
                const QString k = QString::number(i % 50);
                TRegraCST r;
                // The lookup and the store are separate steps, so two threads may both miss the
                // same key and both store it. That does no harm, because the second one replaces
                // the first and the count stays at 50.
                if (!cache.TentarCST(k, r))
                    cache.GuardarCST(k, TRegraCST{k});
                cache.GuardarAliquotas(QString::number(t * 1000 + i), TAliquotasRT{});
            }
        });
    // The threads hold a reference to the local cache, so they must end before the totals are read
    // and before the cache goes out of scope.
    for (auto& t : ts)
        t.join();
    EXPECT_EQ(cache.Acertos() + cache.Faltas(), 2000);
    EXPECT_EQ(cache.TotalItens(), 50 + 2000);
}

// Each test gets its own cache, so entries and counters start from zero and nothing leaks in from
// the process-wide one.
class RegrasRTNoBanco : public mesalto::teste::TesteComBanco {
protected:
    TCacheRT cache;

    // Inserts one row of rates. An empty end date becomes an invalid QDate, and such a row stays
    // in force with no end. The IBS rates are the same in every row, so the CBS rate is what tells
    // which row was chosen.
    void aliquota(const char* ini, const char* fim, const char* uf, const char* mun,
                  const char* cbs) {
        conn().executar(
            QStringLiteral("insert into rt_aliquota (dtinivig, dtfimvig, uf, "
                           "codmunicipio, pcbs, pibsuf, pibsmun, pis) "
                           "values (:ini, :fim, :uf, :mun, :cbs, 0.1, 0.05, 0)"),
            {{QStringLiteral("ini"), QDate::fromString(QLatin1String(ini), Qt::ISODate)},
             {QStringLiteral("fim"), QDate::fromString(QLatin1String(fim), Qt::ISODate)},
             {QStringLiteral("uf"), QString::fromLatin1(uf)},
             {QStringLiteral("mun"), QString::fromLatin1(mun)},
             {QStringLiteral("cbs"), QVariant::fromValue(M(cbs))}});
    }
    // Returns the CBS rate as the mark of the row that was picked. The lookup is made at 15:20, so
    // a row that ends on the same day would be lost if its end were compared as midnight.
    Currency cbs(TProvedorRegrasRT_ORM& p, const QDate& d, const char* uf, const char* mun) {
        return p
            .ObterAliquotasVigentes(QDateTime(d, QTime(15, 20)), QString::fromLatin1(uf),
                                    QString::fromLatin1(mun))
            .PCBS;
    }
};

// The narrowest match wins: municipality, then state, then national. Within one level the latest
// start already in force is taken, so 0.8 beats 0.9 in March but not on 15 January.
TEST_F(RegrasRTNoBanco, PrecedenciaDasAliquotas) {
    aliquota("2026-01-01", "", "", "", "0.9000");             // national
    aliquota("2026-02-01", "", "", "", "0.8000");             // national, later start
    aliquota("2026-01-01", "", "SP", "", "0.7000");           // state
    aliquota("2026-01-01", "", "SP", "3550308", "0.6000");    // municipality
    aliquota("2026-03-01", "2026-03-05", "RJ", "", "0.5000"); // state, ends on the 5th
    aliquota("2027-01-01", "", "", "", "0.1000");             // not yet in force
    TProvedorRegrasRT_ORM p(conn(), cache);
    const QDate d(2026, 3, 5);
    EXPECT_EQ(cbs(p, d, "SP", "3550308"), M("0.6"));
    EXPECT_EQ(cbs(p, d, "SP", ""), M("0.7"));
    // A municipality without a row of its own falls back to its state.
    EXPECT_EQ(cbs(p, d, "SP", "3509502"), M("0.7"));
    EXPECT_EQ(cbs(p, d, "MG", ""), M("0.8"));
    EXPECT_EQ(cbs(p, QDate(2026, 1, 15), "MG", ""), M("0.9"));
    // A row ending on the day counts for the whole day, whatever the hour.
    EXPECT_EQ(cbs(p, d, "RJ", ""), M("0.5"));
    // One day after the state row ends the lookup falls back to the national rate in force, 0.8.
    EXPECT_EQ(cbs(p, QDate(2026, 3, 6), "RJ", ""), M("0.8"));

    // Same day, state and municipality as the second lookup above, so the different hour still
    // leads to the same cache entry.
    const TAliquotasRT a =
        p.ObterAliquotasVigentes(QDateTime(d, QTime(8, 0)), QStringLiteral("SP"), QString());
    EXPECT_EQ(a.PIBSUF, M("0.1"));
    EXPECT_EQ(a.PIBSMun, M("0.05"));
    EXPECT_EQ(a.PIS, Currency());
}

// With no row at all the provider answers with built-in rates of 0.9, 0.1 and 0 instead of
// failing. That answer is cached like a real row, which is why rates added later stay unseen under
// the same key.
TEST_F(RegrasRTNoBanco, SemLinhaUsaAsAliquotasEmbutidasEGuarda) {
    conn().executar("delete from rt_aliquota"); // the upgrade seeds the national row
    TProvedorRegrasRT_ORM p(conn(), cache);
    const QDateTime d(QDate(2026, 3, 5), QTime(15, 20));
    TAliquotasRT a = p.ObterAliquotasVigentes(d, QStringLiteral("SP"), QString());
    EXPECT_EQ(a.PCBS, M("0.9"));
    EXPECT_EQ(a.PIBSUF, M("0.1"));
    EXPECT_EQ(a.PIBSMun, Currency());
    EXPECT_EQ(cache.Faltas(), 1);
    EXPECT_EQ(cache.TotalItens(), 1);
    // A row added later is not seen for a key already cached.
    aliquota("2026-01-01", "", "", "", "0.5000");
    a = p.ObterAliquotasVigentes(QDateTime(QDate(2026, 3, 5), QTime(9, 0)), QStringLiteral("SP"),
                                 QString());
    EXPECT_EQ(a.PCBS, M("0.9"));
    EXPECT_EQ(cache.Acertos(), 1);
}

TEST_F(RegrasRTNoBanco, CSTEClasseComCache) {
    conn().executar(
        QStringLiteral("insert into rt_cst (cst, descricaocst, indibscbs, indredaliq, inddif) "
                       "values ('000', 'Tributação integral', true, true, true)"));
    conn().executar(QStringLiteral(
        "insert into rt_cclasstrib (cst, cclasstrib, predibs, predcbs, indtribregular, "
        "monofasiapadrao, indpercentualdiferencabiocombustivel, tipoaliquota, anexo) "
        "values ('200', '200001', 60.00005, 33.33333, true, true, true, '2 - Padrão', 7)"));
    TProvedorRegrasRT_ORM p(conn(), cache);

    // A padded code finds the row of the trimmed one and is kept under that key.
    TRegraCST c = p.ObterCST(QStringLiteral(" 000 "));
    EXPECT_EQ(c.Cst, QStringLiteral("000"));
    EXPECT_TRUE(c.IndIBSCBS);
    EXPECT_TRUE(c.IndRedAliq);
    EXPECT_TRUE(c.IndDif);
    EXPECT_FALSE(c.IndRedBC);
    EXPECT_EQ(cache.Faltas(), 1);
    // The padded lookup stored the rule under "000", so this one is answered from the cache.
    c = p.ObterCST(QStringLiteral("000"));
    EXPECT_EQ(cache.Acertos(), 1);
    EXPECT_TRUE(c.IndIBSCBS);

    // Empty or blank codes return at once.
    c = p.ObterCST(QStringLiteral("   "));
    // The rule returned for a blank code carries the text as it was given, with its flags off.
    EXPECT_EQ(c.Cst, QStringLiteral("   "));
    EXPECT_FALSE(c.IndIBSCBS);
    EXPECT_EQ(p.ObterClassTrib(QString()).CClassTrib, QString());
    // Still one miss and one hit: blank codes touch neither the cache nor its counters.
    EXPECT_EQ(cache.Acertos() + cache.Faltas(), 2);

    const TRegraClassTrib ct = p.ObterClassTrib(QStringLiteral("200001"));
    EXPECT_EQ(ct.Cst, QStringLiteral("200"));
    // 60.00005 lies exactly between two steps of 1/10000 and goes to the even one, unlike the
    // rounding of tax amounts, which moves away from zero.
    EXPECT_EQ(ct.PRedIBS, M("60.0000")); // nearest 1/10000, ties to even
    EXPECT_EQ(ct.PRedCBS, M("33.3333"));
    EXPECT_TRUE(ct.IndTribRegular);
    EXPECT_TRUE(ct.MonofasiaPadrao);
    EXPECT_TRUE(ct.IndPercentualDiferencaBioCombustivel);
    EXPECT_EQ(ct.TipoAliquota, QStringLiteral("2 - Padrão"));
    EXPECT_EQ(ct.Anexo, 0);
    // This check takes the connection and not the cache, and a code without a row gives false. It
    // runs before the command count is read below, so it does not disturb that count.
    EXPECT_TRUE(TController_RT_CClasstrib::ExigeTribRegular(conn(), QStringLiteral("200001")));
    EXPECT_FALSE(TController_RT_CClasstrib::ExigeTribRegular(conn(), QStringLiteral("x")));

    // A missing code is looked up once, then hit as a blank rule.
    const auto antes = conn().contadorComandos();
    TRegraClassTrib falta = p.ObterClassTrib(QStringLiteral("999999"));
    EXPECT_TRUE(falta.Cst.isEmpty());
    EXPECT_TRUE(falta.CClassTrib.isEmpty());
    falta = p.ObterClassTrib(QStringLiteral("999999"));
    EXPECT_FALSE(falta.IndTribRegular);
    // Two lookups of the missing code cost one command, because the blank rule is cached as well.
    // Without that, each item with an unknown class would query the database again.
    EXPECT_EQ(conn().contadorComandos() - antes, 1);
    // One CST, the class 200001 and the blank rule for 999999.
    EXPECT_EQ(cache.TotalItens(), 3);
}

// Runs the engine over the database provider instead of the in-memory one. A single item asks for
// its class three times and for its CST and rates twice, so the cache already saves queries within
// the first run.
TEST_F(RegrasRTNoBanco, MotorComRegrasDoBanco) {
    conn().executar(QStringLiteral("insert into rt_cst (cst, indibscbs) values ('000', true)"));
    conn().executar(QStringLiteral("insert into rt_cclasstrib (cst, cclasstrib, tipoaliquota) "
                                   "values ('000', '000001', '2 - Padrão')"));
    auto prov = std::make_shared<TProvedorRegrasRT_ORM>(conn(), cache);
    TMotorFiscal motor(prov);
    TItemFiscal item;
    item.VProd = M("100");
    item.Reforma.CClassTrib = QStringLiteral("000001");
    TOperacaoFiscal op;
    op.Tributos = TTributos{tiIBSCBS};
    op.DataEmissao = QDateTime(QDate(2026, 3, 5), QTime(15, 20));
    const auto antes = conn().contadorComandos();
    for (int i = 0; i < 3; ++i) {
        auto r = motor.Calcular(item, {}, {}, op);
        EXPECT_EQ(r->IBSUF.VTrib, M("0.10"));
        EXPECT_EQ(r->CBS.VTrib, M("0.90"));
    }
    // Only the first item reaches the database: class, CST and rates.
    EXPECT_EQ(conn().contadorComandos() - antes, 3);
}

// A failing query is not treated like a missing row: the error reaches the caller instead of the
// built-in rates. Nothing is cached, so a later call tries the database again.
TEST_F(RegrasRTNoBanco, ErroDoBancoPassaENaoGuarda) {
    conn().executar(QStringLiteral("drop table rt_aliquota"));
    TProvedorRegrasRT_ORM p(conn(), cache);
    EXPECT_THROW(p.ObterAliquotasVigentes(QDateTime(QDate(2026, 3, 5), QTime()),
                                          QStringLiteral("SP"), QString()),
                 bd::ErroBD);
    EXPECT_EQ(cache.TotalItens(), 0);
}

// Comparing addresses shows that both calls return the same object, so whatever uses CacheRT() in
// the process shares its entries and counters.
TEST(CacheRTDoProcesso, UmaSoInstancia) {
    EXPECT_EQ(&CacheRT(), &CacheRT());
}

} // namespace
} // namespace mesalto::motorfiscal
