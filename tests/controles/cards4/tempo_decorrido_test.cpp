// The elapsed-time element: texts and bands, the shared clock's interval and
// repaint once per shown unit, and the pill.
#include "controles/cards/tempo_decorrido.h"

#include "controles/retrato_teste.h"
#include "plataforma/nucleo/relogio.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

TEST(TempoDecorrido, TextosNosTresFormatos)
{
    struct Caso {
        double segundos;
        const char *curto, *longo, *relogio;
    };
    // The short form pads minutes after an hour (3660 s is "1 h 01") and drops a zero part. The
    // long form keeps just the largest unit, so 27 hours read as one day. The clock form lets the
    // hours run past 24.
    const Caso casos[] = {
        {59, "agora", "agora mesmo", "0:00:59"},
        {60, "1 min", "há 1 minuto", "0:01:00"},
        {61 * 60, "1 h 01", "há 1 hora", "1:01:00"},
        {2 * 3600, "2 h", "há 2 horas", "2:00:00"},
        {27 * 3600, "1 d 3 h", "há 1 dia", "27:00:00"},
        {48 * 3600, "2 d", "há 2 dias", "48:00:00"},
        {-30, "agora", "agora mesmo", "0:00:00"},   // the future counts as now
        {59.5, "1 min", "há 1 minuto", "0:01:00"},  // 59.5 rounds to the even 60
        {58.5, "agora", "agora mesmo", "0:00:58"},  // and 58.5 to 58
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.segundos);
        EXPECT_EQ(TextoDoTempo(c.segundos, ftCurto), QString::fromUtf8(c.curto));
        EXPECT_EQ(TextoDoTempo(c.segundos, ftLongo), QString::fromUtf8(c.longo));
        EXPECT_EQ(TextoDoTempo(c.segundos, ftRelogio), QString::fromUtf8(c.relogio));
    }
}

TEST(TempoDecorrido, FaixasComErroPrimeiro)
{
    struct Caso {
        int minutos, alerta, erro;
        TFaixaTempoC faixa;
    };
    // A limit is reached at its own minute, so 15 is already fxAlerta. The error limit is tested
    // first: 12 with alert 20 and error 10 gives fxErro although the alert was not reached. A
    // limit of 0 is switched off, so 500 stays normal.
    const Caso casos[] = {
        {14, 15, 30, fxNormal}, {15, 15, 30, fxAlerta}, {29, 15, 30, fxAlerta},
        {30, 15, 30, fxErro},   {12, 20, 10, fxErro},   {500, 0, 0, fxNormal},
        {9, 20, 10, fxNormal},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.minutos);
        // The five extra seconds stay inside the minute: 14 becomes 845 s, still short of the 900
        // s of limit 15.
        EXPECT_EQ(FaixaDe(c.minutos * 60.0 + 5, c.alerta, c.erro), c.faixa);
    }
}

TEST(TempoDecorrido, ElementoTextoVazioCoresEPrefixo)
{
    const QDateTime agora(QDate(2026, 3, 6), QTime(20, 0, 0));
    // With the clock held still, 16 minutes back reads as exactly 16 however long the test runs.
    RelogioFixo relogio(agora);
    TTempoDecorridoC e;
    e.setTextoVazio(QStringLiteral("—"));
    EXPECT_EQ(e.TextoEfetivo(), QStringLiteral("—")); // no moment
    EXPECT_EQ(e.Faixa(), fxNormal);
    e.setLimiteAlerta(15);
    e.setLimiteErro(-5); // becomes 0
    EXPECT_EQ(e.LimiteErro(), 0);
    e.setDesde(agora.addSecs(-16 * 60));
    e.setPrefixo(QStringLiteral("aguarda "));
    EXPECT_EQ(e.TextoEfetivo(), QStringLiteral("aguarda 16 min"));
    EXPECT_EQ(e.CorEfetiva(), Paleta.Alerta);
    // The 16 minutes now reach both limits, and the error band wins over the alert.
    e.setLimiteErro(16);
    EXPECT_EQ(e.CorEfetiva(), Paleta.Erro);
    // Index 2 is the colour of the error band, the one in force here, and replaces the palette's.
    e.setCor(2, clRed);
    EXPECT_EQ(e.CorEfetiva(), clRed);

    // Five minutes are below the alert of 15, so the empty text takes the place of the time and of
    // the prefix.
    e.setSoAlemDoAlerta(true);
    e.setDesde(agora.addSecs(-5 * 60));
    EXPECT_EQ(e.TextoEfetivo(), QStringLiteral("—"));
    e.setTextoVazio(QString());
    EXPECT_EQ(e.InicioDoConteudo(), e.x() + e.width()); // blank: no content
}

TEST(TempoDecorrido, RelogioTroca1sE10sERepintaSoNaMudancaDaUnidade)
{
    QDateTime agora(QDate(2026, 3, 6), QTime(20, 0, 5));
    // The lambda reads agora by reference, so assigning to agora moves the clock. It must not be
    // called once agora is gone; the last line of the test sets the clock anew.
    Relogio::usar([&] { return agora; });
    {
        // Counts paint events and hands them on, so the base class still paints and registers
        // itself.
        struct Contado : TTempoDecorridoC {
            int pinturas = 0;
            using TTempoDecorridoC::TTempoDecorridoC;
            bool event(QEvent* ev) override
            {
                if (ev->type() == QEvent::Paint) ++pinturas;
                return TTempoDecorridoC::event(ev);
            }
        };
        QWidget janela;
        janela.resize(200, 60);
        auto* a = new Contado(&janela);
        auto* b = new Contado(&janela);
        b->move(0, 20);
        a->setDesde(agora.addSecs(-600));
        b->setDesde(agora.addSecs(-90));
        janela.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(a->Registrado()); // registered on the first paint
        TRelogioC* r = TRelogioC::Existente();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->Ligado());
        // The interval is shared and follows the finest unit shown: minutes are checked each 10 s,
        // but a single element in ftRelogio shows seconds and brings it to 1 s. Changing the
        // format back relaxes it again.
        EXPECT_EQ(r->Intervalo(), 10000);
        b->setFormato(ftRelogio);
        EXPECT_EQ(r->Intervalo(), 1000);
        b->setFormato(ftCurto);
        EXPECT_EQ(r->Intervalo(), 10000);

        r->Tique(); // first stamp
        QCoreApplication::processEvents();
        // Cleared after the first stamp, so that the opening paints don't enter the count.
        a->pinturas = 0;
        // Element a goes from 600 s to 620 s, still 10 min. The next step makes it 660 s, 11 min,
        // which is worth one repaint.
        agora = agora.addSecs(20); // same minute
        r->Tique();
        QCoreApplication::processEvents();
        EXPECT_EQ(a->pinturas, 0);
        agora = agora.addSecs(40); // the minute turned
        r->Tique();
        QCoreApplication::processEvents();
        EXPECT_EQ(a->pinturas, 1);
        // No longer live, a keeps its count although another minute passes.
        a->setAoVivo(false);
        agora = agora.addSecs(60);
        r->Tique();
        QCoreApplication::processEvents();
        EXPECT_EQ(a->pinturas, 1);
        delete a; // unregisters
        EXPECT_EQ(r->Quantidade(), 1);
    }
    // Leaving the block destroyed the window and b with it. The shared clock object remains, but
    // stops with nobody registered.
    EXPECT_FALSE(TRelogioC::Existente()->Ligado());
    Relogio::fixar(QDateTime());
}

TEST(TempoDecorrido, PilulaTingidaOuChapadaNoLimite)
{
    const QDateTime agora(QDate(2026, 3, 6), QTime(20, 0, 0));
    RelogioFixo relogio(agora);
    QWidget fundo;
    fundo.resize(120, 28);
    auto* e = new TTempoDecorridoC(&fundo);
    e->setGeometry(4, 2, 110, 24);
    e->setEstilo(etPilula);
    e->setIcone(icRelogio);
    e->setLimiteAlerta(15);
    e->setLimiteErro(30);
    e->setDesde(agora.addSecs(-42 * 60));
    e->setChapadoNoLimite(true);
    // The rectangle is in the element's own coordinates, whereas InicioDoConteudo answers in the
    // parent's, hence the x() added below.
    const QRect r = e->RetanguloDoTempo();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(e->InicioDoConteudo(), e->x() + r.left());
    // The picture is of the parent, so points of the element need its position, 4 and 2, added.
    const QImage img = Retratar(&fundo, QStringLiteral("tempo_decorrido_pilula"));
    // Solid in the error colour at the pill's left middle (past the rounding).
    EXPECT_EQ(img.pixelColor(4 + r.left() + r.height() / 2, 2 + r.top() + 2), ParaQColor(Paleta.Erro));
    e->setAlturaPilula(-1); // ignored
    e->setRecuoLateral(-4);
    EXPECT_EQ(e->AlturaPilula(), 0);
    EXPECT_EQ(e->RecuoLateral(), -1);
}
