/*
 * Covers a fiscal receipt up to the point where issuing starts: who the consumer is, whether a
 * typed document may go out, and whether a till is set up at all. Two tests question the rules
 * object directly; another replaces the two global opener hooks to count windows without opening
 * them; the last drives the dialog itself and takes its picture. A consumer known from the account
 * skips the typed document, while an unknown one goes through validation, and both end in the
 * choice record handed to the issue.
 */
#include "fixture.h"

#include "pagamento_telas/cupom_fiscal_rest_v2.h"
#include "pagamento_telas/regras_cupom_fiscal_rest_v2.h"
#include "retrato.h"

#include "controles/cards/edit.h"

#include <QTest>

namespace mesalto::pagamento_telas::teste {
namespace {

class CupomTeste : public TelaPagamentoTeste {
protected:
    // The openers are globals, and a test may leave lambdas in them that capture its locals by
    // reference. They are cleared so that no later test calls into a stack frame that has ended.
    void TearDown() override {
        AbridorCupomFiscalV2 = nullptr;
        AbridorEmissaoCupomV2 = nullptr;
        TelaPagamentoTeste::TearDown();
    }
};

TEST_F(CupomTeste, ConsumidorDaContaDoAppOuDigitado) {
    // Blanks surround the series here and the customer name below; the expected texts have them
    // trimmed.
    conn().executar(QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie) values (7, '65', ' 1 ')"));
    conn().executar(QStringLiteral("update caixa set numerocaixa = '3', codmodeloserie = 7 where codcaixa = 1"));
    conn().executar(QStringLiteral("insert into cliente (codcliente, razaosocialnome, cnpjcpf) values "
                                   "(21, ' Padaria Boa ', '11222333000181'), (22, 'Sem Documento', null)"));
    const int comCnpj = mesaCom(1, 10), doApp = mesaCom(2, 10), semDoc = entrega(30, QStringLiteral("ENTREGA"), 22);
    conn().executar(QStringLiteral("update pedido set codcliente = 21 where codpedido = :p"), {{QStringLiteral("p"), comCnpj}});
    conn().executar(QStringLiteral("update pedido set cnpjcpf = '52998224725', nomecliente2 = 'Rita' where codpedido = :p"),
                    {{QStringLiteral("p"), doApp}});
    // The source of the consumer decides the badge: a customer on the account with a document, or
    // a document given through the app. Customer 22 has a name but no document, so the consumer
    // stays undefined and the name merely prefills the field.
    struct Caso {
        TOrigemCupomV2 origem;
        int codigo;
        bool definido;
        const char* selo;
        const char* texto;
        const char* consumidor;
        const char* nomeInicial;
    } casos[] = {
        {TOrigemCupomV2::ocMesa, comCnpj, true, "CLIENTE DA CONTA", "Padaria Boa · 11.222.333/0001-81",
         "CNPJ 11.222.333/0001-81", ""},
        {TOrigemCupomV2::ocMesa, doApp, true, "INFORMADO NO APP", "Rita · 529.982.247-25", "CPF 529.982.247-25", ""},
        {TOrigemCupomV2::ocEntrega, semDoc, false, "", "", "sem CPF", "Sem Documento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.selo);
        TRegrasCupomFiscalRestV2 r(conn(), c.origem, c.codigo, 1);
        r.Carregar();
        EXPECT_EQ(r.TextoCaixa(), QString::fromUtf8("caixa 3 · série 1"));
        EXPECT_EQ(r.ConsumidorDefinido(), c.definido);
        EXPECT_EQ(r.SeloConsumidor(), QString::fromUtf8(c.selo));
        EXPECT_EQ(r.TextoConsumidor(), QString::fromUtf8(c.texto));
        EXPECT_EQ(r.Consumidor(), QString::fromUtf8(c.consumidor));
        EXPECT_EQ(r.NomeInicial(), QString::fromUtf8(c.nomeInicial));
        // A known consumer goes without a document: the sale's customer is used.
        EXPECT_TRUE(r.Escolha().CnpjCpf.isEmpty());
    }
    // NULL consumer columns and a missing till row read as empty.
    TRegrasCupomFiscalRestV2 r(conn(), TOrigemCupomV2::ocEntrega, entrega(5), 99);
    r.Carregar();
    EXPECT_EQ(r.TextoCaixa(), QStringLiteral("caixa 99"));
    EXPECT_EQ(r.Consumidor(), QStringLiteral("sem CPF"));
    EXPECT_TRUE(r.NomeInicial().isEmpty());
}

TEST_F(CupomTeste, SeloDoDocumentoEPodeEmitir) {
    TRegrasCupomFiscalRestV2 r(conn(), TOrigemCupomV2::ocEntrega, entrega(30), 1);
    r.Carregar();
    // Punctuation is ignored and digits counted. With 3 or 12 digits the entry may still grow into
    // an 11-digit CPF or a 14-digit CNPJ, so issuing is held back without an error; 15 fit neither
    // and are an error at once. At full length the check digits decide: for 529982247-2 the
    // weighted sum is 347, and 347 × 10 mod 11 = 5, so the ending 25 passes and 24 fails. An empty
    // field is allowed.
    struct Caso {
        const char* doc;
        TSeloCpfV2 selo;
        bool erro, pode;
    } casos[] = {
        {"", TSeloCpfV2::scNenhum, false, true},
        {"123", TSeloCpfV2::scNenhum, false, false},
        {"529982247251", TSeloCpfV2::scNenhum, false, false},  // 12 digits
        {"529982247251234", TSeloCpfV2::scNenhum, true, false},  // 15 digits
        {"529.982.247-25", TSeloCpfV2::scValido, false, true},
        {"11.222.333/0001-81", TSeloCpfV2::scValido, false, true},
        {"529.982.247-24", TSeloCpfV2::scInvalido, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.doc);
        r.DefinirDocumento(QString::fromLatin1(c.doc));
        EXPECT_EQ(r.Selo(), c.selo);
        EXPECT_EQ(r.ErroDocumento(), c.erro);
        QString aviso;
        EXPECT_EQ(r.PodeEmitir(aviso), c.pode);
        if (!c.pode) {
            EXPECT_TRUE(aviso.endsWith(QStringLiteral(". Corrija ou apague o campo para emitir sem CPF."))) << aviso.toStdString();
        }
    }
    // A typed valid CPF goes formatted with the name (45 characters at most).
    r.DefinirDocumento(QStringLiteral("52998224725"));
    EXPECT_EQ(r.SairDocumento(), QStringLiteral("529.982.247-25"));
    r.DefinirNome(QStringLiteral("  ") + QString(50, QLatin1Char('a')));
    const auto e = r.Escolha();
    EXPECT_EQ(e.CnpjCpf, QStringLiteral("529.982.247-25"));
    EXPECT_EQ(e.Nome.size(), 45);
    EXPECT_EQ(e.Consumidor, QStringLiteral("CPF 529.982.247-25"));
    EXPECT_EQ(e.NomeConsumidor, e.Nome);
    // A name without a document is not returned.
    r.DefinirDocumento({});
    EXPECT_TRUE(r.Escolha().Nome.isEmpty());
}

TEST_F(CupomTeste, EmitirCupomSoComCaixaConfigurado) {
    int telas = 0, emissoes = 0;
    // The window's result travels in the reference parameter e: what is set here must arrive
    // unchanged in the issuing hook below. Expecting till 4 also makes the test fail if the window
    // opens before a till is configured.
    AbridorCupomFiscalV2 = [&](TOrigemCupomV2, int, int caixa, const QString&, const QString&, double,
                               TEscolhaCupomV2& e) {
        EXPECT_EQ(caixa, 4);
        e.Consumidor = QStringLiteral("sem CPF");
        return ++telas > 1;  // the first time the operator declines
    };
    AbridorEmissaoCupomV2 = [&](TOrigemCupomV2, int codigo, int, const QString&, double, const TEscolhaCupomV2& e) {
        EXPECT_EQ(codigo, 7);
        EXPECT_EQ(e.Consumidor, QStringLiteral("sem CPF"));
        ++emissoes;
        return TResultadoCupomV2::rcEmitido;
    };
    // No till: silent without a notice, told with one.
    EXPECT_EQ(EmitirCupomV2(conn(), TOrigemCupomV2::ocMesa, 7, {}, {}, 10, false), TResultadoCupomV2::rcNaoEmitido);
    EXPECT_TRUE(dialogos.log.isEmpty());
    EXPECT_EQ(EmitirCupomV2(conn(), TOrigemCupomV2::ocMesa, 7, {}, {}, 10, true), TResultadoCupomV2::rcNaoEmitido);
    EXPECT_TRUE(logTem(QString::fromUtf8("informar|Cupom fiscal|O cupom não foi emitido.|Caixa para gerar o cupom não configurado")));
    EXPECT_FALSE(TemCaixaNFCe(conn()));
    EXPECT_EQ(telas, 0);

    conn().executar(QStringLiteral("update configuracao2 set app_codcaixa = 4"));
    EXPECT_TRUE(TemCaixaNFCe(conn()));
    // Two identical calls: the first returns early since the window answers false, the second goes
    // on to the issuing hook. Hence two windows and one issue.
    EXPECT_EQ(EmitirCupomV2(conn(), TOrigemCupomV2::ocMesa, 7, {}, {}, 10, true), TResultadoCupomV2::rcNaoEmitido);
    EXPECT_EQ(EmitirCupomV2(conn(), TOrigemCupomV2::ocMesa, 7, {}, {}, 10, true), TResultadoCupomV2::rcEmitido);
    EXPECT_EQ(telas, 2);
    EXPECT_EQ(emissoes, 1);
}

TEST_F(CupomTeste, TelaNosTresCasosDeConsumidor) {
    FonteDosRetratos();
    conn().executar(QStringLiteral("insert into cliente (codcliente, razaosocialnome, cnpjcpf) values "
                                   "(21, 'Padaria Boa', '11222333000181'), (22, 'Carla Mendes', null)"));
    const int comCnpj = mesaCom(1, 80), doApp = mesaCom(2, 45.9), semDoc = entrega(62.9, QStringLiteral("ENTREGA"), 22);
    conn().executar(QStringLiteral("update pedido set codcliente = 21 where codpedido = :p"), {{QStringLiteral("p"), comCnpj}});
    conn().executar(QStringLiteral("update pedido set cnpjcpf = '52998224725', nomecliente2 = 'Rita' where codpedido = :p"),
                    {{QStringLiteral("p"), doApp}});
    struct Caso {
        TOrigemCupomV2 origem;
        int codigo;
        double valor;
        const char* nome;
        const char* selo;
    } casos[] = {{TOrigemCupomV2::ocMesa, comCnpj, 80, "cupom_cliente_da_conta", "CLIENTE DA CONTA"},
                 {TOrigemCupomV2::ocMesa, doApp, 45.9, "cupom_informado_no_app", "INFORMADO NO APP"},
                 {TOrigemCupomV2::ocEntrega, semDoc, 62.9, "cupom_sem_documento", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TFCupomFiscalRestV2 d(conn(), true);
        d.Preparar(c.origem, c.codigo, 1, QStringLiteral("Mesa 1"), QString::fromUtf8("Mesa 1 fechada: conta paga."), c.valor);
        // isVisible() on a child is true only once its window is shown, so the dialog is shown and
        // events are processed before the checks.
        d.show();
        QCoreApplication::processEvents();
        // An empty badge marks the case with no known consumer, where the entry fields replace the
        // consumer panel.
        const bool definido = *c.selo != 0;
        EXPECT_EQ(d.PainelConsumidor()->isVisible(), definido);
        EXPECT_EQ(d.Documento()->isVisible(), !definido);
        EXPECT_EQ(d.Nota()->isVisible(), !definido);
        if (definido) {
            EXPECT_EQ(d.SeloConsumidor()->text(), QString::fromUtf8(c.selo));
        } else {
            EXPECT_EQ(d.Nome()->Text(), QStringLiteral("Carla Mendes"));
            // An invalid CPF blocks with its text; the red badge says so.
            QTest::keyClicks(d.Documento()->Campo(), QStringLiteral("52998224724"));
            EXPECT_EQ(d.SeloDocumento()->text(), QString::fromUtf8("INVÁLIDO"));
            EXPECT_TRUE(d.SeloDocumento()->styleSheet().contains(controles::ParaQColor(controles::Paleta.Erro).name()));
            d.Emitir();
            EXPECT_NE(d.result(), int(QDialog::Accepted));
            EXPECT_TRUE(d.UltimoAviso().endsWith(QStringLiteral("Corrija ou apague o campo para emitir sem CPF.")))
                << d.UltimoAviso().toStdString();
        }
        // Taken before the field is cleared, so the third picture shows the rejected document; the
        // accepted issue below closes the dialog.
        Retratar(&d, QString::fromLatin1(c.nome));
        if (!definido) {
            // Clearing the document is the way past the refusal: the same dialog then accepts and
            // hands on no document.
            d.Documento()->setText(QString());
            d.Emitir();
            EXPECT_EQ(d.result(), int(QDialog::Accepted));
            EXPECT_TRUE(d.Regras()->Escolha().CnpjCpf.isEmpty());
        }
    }
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
