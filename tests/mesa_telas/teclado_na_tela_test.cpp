// Every typed field of the table dialogs on a touch workstation ("natela=SIM"
// in confrest.ini): a tap on a text field opens the touch keyboard, a number
// field has the keypad beside it, the keys fill the field and the keypad's
// "Próximo" carries on to the confirmation.

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/foundation/digitar_texto_touch.h"
#include "controles/grid/memo.h"
#include "controles/grid/teclado_numerico.h"
#include "domain/entidades/mesa.h"
#include "mesa/contexto_programa.h"
#include "mesa/salao_v2_fixture.h"
#include "mesa_telas/dlg_escolher_item.h"
#include "mesa_telas/dlg_transferir.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "mesa_telas/peso_digitado_v2.h"
#include "shell/programa.h"
#include "shell/telas/suporte_telas.h"
#include "suporte/banco_teste.h"
#include "suporte/toque_teclado.h"
#include "teclado_alfa_toque.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

class TecladoNaTela : public mesa::teste_salao::SalaoTeste {
protected:
    void SetUp() override {
        SalaoTeste::SetUp();
        QFile f(pasta.arquivo(QStringLiteral("confrest.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[teclado]\r\nnatela=SIM\r\n");
        f.close();
        shell::definirPastaPrograma(pasta.caminho());
        RestV2().RecarregarDispositivo();
        InstalarTecladoNaTelaV2();
        teste_toque::RegistrarTecladoAlfa();
    }
    void TearDown() override {
        RemoverTecladoNaTelaV2();
        // The other tests of this program see the touch input without a keyboard, as before.
        controles::RegistrarTecladoDeToque({});
        shell::definirPastaPrograma({});
        RestV2().RecarregarDispositivo();
        SalaoTeste::TearDown();
    }
    QVariant valor(const QString& sql) {
        const auto r = conn().executar(sql);
        return r.linhas() ? r.valor(0, 0) : QVariant();
    }
    teste::PastaTemporaria pasta;
};

// The touch keyboard that opens on a tap: its keys type `texto`, its Enter confirms.
// Its keys type into the focused field: they are tapped once the keyboard's
// window is active with the focus in it, as a finger finds it (on a busy
// machine the activation comes after the dialog shows).
void digitarNoToque(const QString& texto, QString* rotulo) {
    teste::quandoModal([texto, rotulo](QWidget* w) {
        auto* d = qobject_cast<controles::TFDigitarTextoTouch*>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        const bool ativo = QTest::qWaitFor(
            [d] { return d->isActiveWindow() && d->isAncestorOf(QApplication::focusWidget()); }, 20000);
        EXPECT_TRUE(ativo) << "the keyboard's window never got the focus";
        if (!ativo) {
            d->reject(); // the test goes on instead of waiting on it
            return;
        }
        EXPECT_TRUE(d->pnTeclado->isVisible());
        *rotulo = d->lbTexto->text();
        teste_toque::DigitarNoTecladoAlfa(d->tecAlfa, texto);
    });
}

TEST_F(TecladoNaTela, CadaCampoDigitadoAbreOTecladoEConfirma) {
    auto ctl = mesa::CriarControllerMesa(conn());
    std::unique_ptr<domain::TMesa> origem;
    const auto linhasDaMesa1 = [this] {
        return valor(QStringLiteral("select count(*) from produtopedido pp join mesa m on m.codpedido = "
                                    "pp.codpedido where m.codmesa = 1"))
            .toInt();
    };
    int antes = 0;
    struct Caso {
        const char* campo;
        std::function<QDialog*()> abrir;
        std::function<controles::TTecladoNumericoC*(QDialog*)> teclado;
        std::function<QLineEdit*(QDialog*)> campoNumero;
        QStringList teclas;
        QString esperado;
        // After the number: a text field tapped, with what its keyboard types.
        std::function<QWidget*(QDialog*)> campoTexto;
        QString texto, rotulo;
        int proximos;  // "Próximo" taps from the number to the confirmation
        std::function<void(QDialog*)> conferir;
    };
    using Escolher = TFEscolherItemRestV2;
    using Produto = TFTransferirProdutoRestV2;
    using Mesa = TFTransferirMesaRestV2;
    using Peso = TFPesoDigitadoRestV2;
    const auto numeroItem = [](QDialog* d) { return static_cast<Escolher*>(d)->Numero()->Campo(); };
    const auto tecladoItem = [](QDialog* d) {
        return static_cast<controles::TTecladoNumericoC*>(static_cast<Escolher*>(d)->Teclado());
    };
    const Caso casos[] = {
        {"Transferir mesa: mesa de destino",
         [&] {
             auto* f = new Mesa(conn());
             f->Preparar(QStringLiteral("7"));
             return f;
         },
         [](QDialog* d) { return static_cast<controles::TTecladoNumericoC*>(static_cast<Mesa*>(d)->Teclado()); },
         [](QDialog* d) { return static_cast<Mesa*>(d)->Destino()->Campo(); }, {QStringLiteral("1")},
         QStringLiteral("1"), {}, {}, {}, 2,
         [&](QDialog* d) {
             EXPECT_TRUE(static_cast<Mesa*>(d)->Transferiu());
             EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 7")).toString(),
                       QStringLiteral("LIVRE"));
         }},
        {"Transferir item: número do item",
         [&] {
             auto* f = new Escolher(conn());
             f->Preparar(QStringLiteral("Qual item transferir?"), QStringLiteral("3"), 30, 0, false);
             return f;
         },
         tecladoItem, numeroItem, {QStringLiteral("1")}, QStringLiteral("1"), {}, {}, {}, 1,
         [](QDialog* d) { EXPECT_EQ(static_cast<Escolher*>(d)->SequenciaEscolhida(), 101); }},
        {"Transferir item: mesa de destino",
         [&] {
             origem = ctl->CarregarMesa(3, {}, true, true);
             antes = linhasDaMesa1();
             auto* f = new Produto(conn());
             f->Preparar(origem.get(), 1);
             return f;
         },
         [](QDialog* d) { return static_cast<controles::TTecladoNumericoC*>(static_cast<Produto*>(d)->Teclado()); },
         [](QDialog* d) { return static_cast<Produto*>(d)->Busca()->Campo(); }, {QStringLiteral("1")},
         QStringLiteral("1"), {}, {}, {}, 2,
         [&](QDialog* d) {
             EXPECT_EQ(static_cast<Produto*>(d)->CodDestino(), 1);
             EXPECT_TRUE(static_cast<Produto*>(d)->Transferiu());
             EXPECT_GT(linhasDaMesa1(), antes);
         }},
        // The reason is a memo: the tap lands on its viewport.
        {"Cancelar item: número e motivo",
         [&] {
             auto* f = new Escolher(conn());
             f->Preparar(QStringLiteral("Cancelar item"), QStringLiteral("3"), 30, 0, true);
             return f;
         },
         tecladoItem, numeroItem, {QStringLiteral("6")}, QStringLiteral("6"),
         [](QDialog* d) { return static_cast<Escolher*>(d)->Motivo()->Campo()->viewport(); },
         QStringLiteral("pediu errado"), QStringLiteral("Por que este item está sendo cancelado"), 1,
         [](QDialog* d) {
             auto* f = static_cast<Escolher*>(d);
             EXPECT_EQ(f->NumeroEscolhido(), 6);
             EXPECT_EQ(f->MotivoEscolhido(), QStringLiteral("pediu errado"));
         }},
        // pt_BR: the comma key, three decimals.
        {"Peso do item",
         [] { return new Peso(QStringLiteral("Buffet por quilo")); },
         [](QDialog* d) { return static_cast<Peso*>(d)->Teclado(); },
         [](QDialog* d) { return static_cast<Peso*>(d)->Campo(); },
         {QStringLiteral("0"), QStringLiteral(","), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("0")},
         QStringLiteral("0,450"), {}, {}, {}, 1,
         [](QDialog* d) { EXPECT_DOUBLE_EQ(static_cast<Peso*>(d)->Peso(), 0.45); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        std::unique_ptr<QDialog> d(c.abrir());
        d->show();
        // The keypad's keys go to the focused field: the dialog's window active first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get(), 20000));
        QApplication::processEvents();
        auto* teclado = c.teclado(d.get());
        ASSERT_NE(teclado, nullptr);
        EXPECT_TRUE(teclado->isVisible());
        // Every key whole inside the keypad: none cut off by a short dialog.
        for (int i = 0; i < teclado->ContagemTeclas(); ++i)
            EXPECT_TRUE(teclado->rect().contains(teclado->RetanguloTecla(i)))
                << teclado->ChaveDaTecla(i).toStdString() << " " << teclado->height();
        // The dialog with its keypad keeps to a 1024 x 768 screen.
        EXPECT_LE(d->width(), 1024);
        EXPECT_LE(d->height(), 768);
        QLineEdit* numero = c.campoNumero(d.get());
        EXPECT_TRUE(numero->hasFocus());
        for (const QString& t : c.teclas)
            ::mesalto::teste::TocarTecla(teclado, t);
        EXPECT_EQ(numero->text(), c.esperado);
        if (c.campoTexto) {
            // "Próximo" goes on to the text field with its keyboard open.
            QString rotulo;
            digitarNoToque(c.texto, &rotulo);
            ::mesalto::teste::TocarTecla(teclado, QStringLiteral("Proximo"));
            QApplication::processEvents();
            EXPECT_EQ(rotulo, c.rotulo);
            // A tap on the field opens it again, on what was typed.
            rotulo.clear();
            digitarNoToque(QString(), &rotulo);
            QWidget* alvo = c.campoTexto(d.get());
            QTest::mouseClick(alvo, Qt::LeftButton, {}, alvo->rect().center());
            QApplication::processEvents();
            EXPECT_EQ(rotulo, c.rotulo);
        }
        for (int i = 0; i < c.proximos && d->result() == 0; ++i)
            ::mesalto::teste::TocarTecla(teclado, QStringLiteral("Proximo"));
        EXPECT_EQ(d->result(), QDialog::Accepted);
        c.conferir(d.get());
    }
}

// Off, the same dialogs keep the keypad hidden and stay narrow.
TEST_F(TecladoNaTela, SemTecladoNaTelaOTecladoFicaEscondido) {
    RestV2().RecarregarDispositivo();
    QFile f(pasta.arquivo(QStringLiteral("confrest.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[teclado]\r\nnatela=NAO\r\n");
    f.close();
    auto origem = mesa::CriarControllerMesa(conn())->CarregarMesa(3, {}, true, true);
    TFTransferirProdutoRestV2 produto(conn());
    produto.Preparar(origem.get(), 1);
    produto.show();
    TFPesoDigitadoRestV2 peso(QStringLiteral("Buffet por quilo"));
    peso.show();
    QApplication::processEvents();
    EXPECT_FALSE(produto.Teclado()->isVisible());
    EXPECT_EQ(produto.width(), 640);
    EXPECT_FALSE(peso.Teclado()->isVisible());
    EXPECT_EQ(peso.width(), 420);
}

} // namespace
} // namespace mesalto::mesa_telas
