/*
 * Tests the logic behind the window that issues a fiscal receipt. A generator hook set by the test
 * writes the rows an issue would leave, and may then throw; Emitir runs it, reads the outcome back
 * from the database and builds the view of title, steps, box, note and buttons. The printer is a
 * second global hook, which counts its calls. Stored rows win over thrown errors: an error after
 * an authorised row still counts as issued. The sale has to be written and linked to its account
 * before the receipt row, because the rules start from the account.
 */
#include "fixture.h"

#include "pagamento/nfce/reserva_emissao.h"
#include "pagamento_telas/regras_emissao_cupom_rest_v2.h"
#include "plataforma/bd/erro.h"
#include "plataforma/erros/erro_operador.h"
#include "suporte/proxy_banco.h"

#include <functional>
#include <stdexcept>

namespace mesalto::pagamento_telas::teste {
namespace {

using nfce::TEtapaNFCe;

class EmissaoTeste : public TelaPagamentoTeste {
protected:
    // The base runs first because the inserts need its connection. Model row 7 is the one
    // gravarVenda gives its sales; its padded series is shown trimmed, as série 1.
    void SetUp() override {
        TelaPagamentoTeste::SetUp();
        conn().executar(QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie) values (7, '65', ' 1 ')"));
        escolha.Consumidor = QStringLiteral("CPF 529.982.247-25");
        escolha.NomeConsumidor = QStringLiteral("Rita");
        escolha.Caixa = QString::fromUtf8("caixa 3 · série 1");
        imprimiu = 0;
        // Counts the attempt before any throw, so a printer that fails still raises imprimiu. The
        // two error texts are separate because the window shows an operator error in its own words
        // but hides the text of a library exception; erroImpressora is tried first. The returned
        // name ends up in the success notice.
        ImpressorCupomV2 = [this](int v) {
            ++imprimiu;
            impressoVenda = v;
            // the printing routine's own sentence, as the program's printer throws it
            if (!erroImpressora.isEmpty())
                throw erros::ErroOperador("{motivo}", {{"motivo", erroImpressora}});
            // what a library would say: never the operator's to read
            if (!erroBiblioteca.isEmpty())
                throw std::runtime_error(erroBiblioteca.toStdString());
            return QStringLiteral("Caixa Bar");
        };
    }
    void TearDown() override {
        GeradorCupomV2 = nullptr;
        ImpressorCupomV2 = nullptr;
        TelaPagamentoTeste::TearDown();
    }
    // What the issue leaves behind: the sale linked to the order and, when
    // status is not null, its NFC-e row (the trigger copies the status).
    int gravarVenda(TOrigemCupomV2 origem, int codigo, int numero) {
        // The new code comes back from the insert itself and is then written to the account: to
        // pedido for a table, to entrega otherwise. That link is how the rules, given just the
        // account, find the sale.
        const int v = valor(QStringLiteral("insert into venda (codcaixa, codmodeloserie, numeronf) values (1, 7, :n) "
                                           "returning codvenda"),
                            {{QStringLiteral("n"), numero}})
                          .toInt();
        conn().executar(origem == TOrigemCupomV2::ocMesa
                            ? QStringLiteral("update pedido set codvenda = :v where codpedido = :c")
                            : QStringLiteral("update entrega set codvenda = :v where codentrega = :c"),
                        {{QStringLiteral("v"), v}, {QStringLiteral("c"), codigo}});
        return v;
    }
    // cstat: the authority's code, when it answered.
    void gravarNfce(int venda, const QString& status, const QString& xmotivo, const QString& nprot = {},
                    const QString& cstat = {}) {
        // An empty cstat is stored as NULL, which means that no answer arrived. The receipt time
        // is filled in when there is a protocol, with a fixed 18/12 20:41 that a later test
        // expects in the text.
        conn().executar(QStringLiteral("insert into nfce (codvenda, status, xmotivo, nprot, dhrecibo, cstat) values "
                                       "(:v, :s, :x, :p, :d, nullif(:c, ''))"),
                        {{QStringLiteral("v"), venda}, {QStringLiteral("s"), status}, {QStringLiteral("x"), xmotivo},
                         {QStringLiteral("p"), nprot}, {QStringLiteral("c"), cstat},
                         {QStringLiteral("d"), nprot.isEmpty() ? QVariant() : QVariant(QDateTime(QDate(2026, 12, 18),
                                                                                              QTime(20, 41)))}});
    }
    void caixaEmContingencia(bool sim) {
        conn().executar(QStringLiteral("update caixa set emcontigencia = :s where codcaixa = 1"),
                        {{QStringLiteral("s"), sim}});
    }
    // Takes a QVariant because the setting has three states: true, false and NULL.
    void imprimirSozinho(const QVariant& v) {
        conn().executar(QStringLiteral("update configuracao2 set rest_imprimir_venda_automaticamente = :v"),
                        {{QStringLiteral("v"), v}});
    }

    TEscolhaCupomV2 escolha;
    int imprimiu = 0, impressoVenda = 0;
    QString erroImpressora, erroBiblioteca;
};

// Each outcome as the issue stores it, with the reason the call reported.
TEST_F(EmissaoTeste, OResultadoVemDoBancoNosCincoCasos) {
    imprimirSozinho(false);
    // One row per way an issue can end. estado is the detailed state and resultado what the caller
    // gets: contingency counts as issued, while no answer, refusal and no sale count as failed. An
    // error text can go with a stored success, as in the lost answer, and then stays as the reason
    // without changing the state.
    struct Caso {
        const char* nome;
        TOrigemCupomV2 origem;
        bool gravaVenda;
        const char* status; // null: no NFC-e row
        const char* xmotivo;
        const char* cstat; // the authority's code in the row
        bool contingencia;
        erros::ModeloFrase erro; // thrown by the issue as its own sentence ("": none)
        TEstadoCupomV2 estado;
        TResultadoCupomV2 resultado;
        const char* titulo;
        const char* motivo;
        const char* repetir;
    } casos[] = {
        {"autorizado", TOrigemCupomV2::ocMesa, true, "Transmitida", "Autorizado o uso da NF-e", "100", false, "",
         TEstadoCupomV2::ecAutorizado, TResultadoCupomV2::rcEmitido, "Cupom autorizado", "", ""},
        // The answer was lost, the consultation stored it: still authorised.
        {"resposta perdida", TOrigemCupomV2::ocMesa, true, "Transmitida", "", "100", false, "Tempo esgotado",
         TEstadoCupomV2::ecAutorizado, TResultadoCupomV2::rcEmitido, "Cupom autorizado", "Tempo esgotado", ""},
        {"contingencia", TOrigemCupomV2::ocEntrega, true, "Contingência", "", "", true, "",
         TEstadoCupomV2::ecContingencia, TResultadoCupomV2::rcEmitido, "Cupom emitido em contingência", "", ""},
        {"sem resposta", TOrigemCupomV2::ocMesa, true, "", "Falha de conexão com a SEFAZ", "", true, "",
         TEstadoCupomV2::ecSemResposta, TResultadoCupomV2::rcFalhou, "A SEFAZ não respondeu",
         "Falha de conexão com a SEFAZ", "Emitir em contingência"},
        {"rejeitado", TOrigemCupomV2::ocMesa, true, "", "Rejeição: NCM inexistente", "778", false, "",
         TEstadoCupomV2::ecRejeitado, TResultadoCupomV2::rcFalhou, "A SEFAZ rejeitou o cupom",
         "Rejeição: NCM inexistente", "Tentar de novo"},
        {"rejeitado sem texto", TOrigemCupomV2::ocMesa, true, "", "", "110", false, "", TEstadoCupomV2::ecRejeitado,
         TResultadoCupomV2::rcFalhou, "A SEFAZ rejeitou o cupom", "A SEFAZ não autorizou o cupom.", "Tentar de novo"},
        {"sem venda", TOrigemCupomV2::ocEntrega, false, nullptr, "", "", false, "  Produto 12 sem NCM  ",
         TEstadoCupomV2::ecSemVenda, TResultadoCupomV2::rcFalhou, "O cupom não foi gerado", "Produto 12 sem NCM",
         "Tentar de novo"},
    };
    int mesa = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set anew for each case, since the previous one leaves its value behind; with no answer,
        // an offline till is what turns the retry into Emitir em contingência.
        caixaEmContingencia(c.contingencia);
        const int codigo = c.origem == TOrigemCupomV2::ocMesa ? mesaCom(mesa++, 35.5) : entrega(35.5);
        int venda = 0;
        // Plays the issue in order: progress, sale, receipt row and at last the error. Throwing
        // last is what makes the lost answer case work, as the authorised row is already stored
        // when the call fails.
        GeradorCupomV2 = [&](TOrigemCupomV2 o, int cod, int caixa, const QString&, const QString&,
                             const nfce::TProgressoNFCe& p) {
            EXPECT_EQ(o, c.origem);
            EXPECT_EQ(cod, codigo);
            EXPECT_EQ(caixa, 1);
            p(TEtapaNFCe::enGerando, QStringLiteral("Gerando a NFC-e"));
            if (c.gravaVenda)
                venda = gravarVenda(o, cod, 118);
            if (c.status)
                gravarNfce(venda, QString::fromUtf8(c.status), QString::fromUtf8(c.xmotivo),
                           QStringLiteral("135260000123456"), QString::fromUtf8(c.cstat));
            if (*c.erro.texto())
                throw erros::ErroOperador(c.erro);
        };
        TRegrasEmissaoCupomRestV2 r(conn(), c.origem, codigo, 1, QStringLiteral("Mesa 4"), 35.5, escolha);
        r.Emitir();
        EXPECT_FALSE(r.Emitindo());
        EXPECT_EQ(r.Retorno().Estado, c.estado);
        EXPECT_EQ(r.Retorno().CodVenda, venda);
        EXPECT_EQ(r.Resultado(), c.resultado);
        // The reason comes from the row or from the thrown text, trimmed. A refusal without a text
        // gets a fixed sentence, and a plain authorisation gets none, although its row holds one.
        EXPECT_EQ(r.Retorno().Motivo, QString::fromUtf8(c.motivo));
        const auto& v = r.Vista();
        EXPECT_EQ(v.Titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(v.TextoRepetir, QString::fromUtf8(c.repetir));
        EXPECT_FALSE(v.ProgressoVisivel);
        EXPECT_EQ(v.BotaoOk, c.resultado == TResultadoCupomV2::rcEmitido);
        EXPECT_EQ(v.BotaoFechar, c.resultado != TResultadoCupomV2::rcEmitido);
        EXPECT_EQ(imprimiu, 0); // automatic printing is off
        if (c.gravaVenda) {
            EXPECT_EQ(v.Passos[0].Titulo, QStringLiteral("Venda gerada"));
            EXPECT_EQ(v.Passos[0].Detalhe, QString::fromUtf8("venda %1 · Mesa 4").arg(venda));
            EXPECT_EQ(v.Subtitulo, QString::fromUtf8("NFC-e nº 118 · série 1 · R$ 35,50"));
        } else {
            EXPECT_EQ(v.Subtitulo, QString::fromUtf8("Mesa 4 · R$ 35,50 · CPF 529.982.247-25"));
        }
    }
}

// This workstation's database failing is not the authority's refusal, and a
// connection lost right after the issue still ends the window with a way out.
TEST_F(EmissaoTeste, FalhaDoBancoLocalNaoEhRejeicaoEQuedaTerminaComMensagem) {
    imprimirSozinho(false);
    // An offline till must not make this look like a missing answer: with no receipt row stored,
    // the state is ecSemVenda even though a sale exists.
    caixaEmContingencia(true);
    const int mesa = mesaCom(1, 35.5);
    int venda = 0;
    GeradorCupomV2 = [&](TOrigemCupomV2 o, int cod, int, const QString&, const QString&, const nfce::TProgressoNFCe&) {
        venda = gravarVenda(o, cod, 120);
        // SQLSTATE 53100 is PostgreSQL's disk full. The text names a server path, which the screen
        // must replace with words for the operator.
        throw bd::ErroBD(bd::TipoErroBD::Outro, QStringLiteral("could not extend file \"base/16384/2619\": No space left on device"),
                         QStringLiteral("53100"));
    };
    {
        TRegrasEmissaoCupomRestV2 r(conn(), TOrigemCupomV2::ocMesa, mesa, 1, QStringLiteral("Mesa 1"), 35.5, escolha);
        r.Emitir();
        EXPECT_EQ(r.Retorno().Estado, TEstadoCupomV2::ecSemVenda);
        EXPECT_EQ(r.Vista().Titulo, QString::fromUtf8("O cupom não foi gerado"));
        EXPECT_FALSE(erros::TemTextoTecnico(r.Vista().TextoCaixa)) << r.Vista().TextoCaixa.toStdString();
        EXPECT_TRUE(r.Vista().Nota.contains(QStringLiteral("A venda %1 ficou gravada, sem cupom.").arg(venda)));
        EXPECT_TRUE(r.Vista().BotaoFechar);
    }

    // The issue ends, then the connection of the screen is gone.
    caixaEmContingencia(false);
    const int outra = mesaCom(2, 20);
    // The rules read through the proxy while the generator writes through conn() directly. Cutting
    // the proxy at the end of the issue leaves the sale linked and makes the reading that follows
    // fail, which is the moment under test.
    mesalto::teste::ProxyBanco proxy(conn().parametros());
    bd::Conexao tela(proxy.parametros());
    GeradorCupomV2 = [&](TOrigemCupomV2 o, int cod, int, const QString&, const QString&, const nfce::TProgressoNFCe&) {
        gravarVenda(o, cod, 121);
        proxy.desligar();
    };
    TRegrasEmissaoCupomRestV2 r(tela, TOrigemCupomV2::ocMesa, outra, 1, QStringLiteral("Mesa 2"), 20, escolha);
    r.Emitir();
    EXPECT_FALSE(r.Emitindo());
    // Unknown is not refused: with no database to read, the state says that the receipt could not
    // be confirmed, and Esc must still close the window.
    EXPECT_EQ(r.Retorno().Estado, TEstadoCupomV2::ecSemBanco);
    EXPECT_EQ(r.Resultado(), TResultadoCupomV2::rcFalhou);
    const auto& v = r.Vista();
    EXPECT_EQ(v.Titulo, QString::fromUtf8("Não foi possível confirmar o cupom"));
    EXPECT_TRUE(v.TextoCaixa.startsWith(QString::fromUtf8(bd::MensagemSemConexao))) << v.TextoCaixa.toStdString();
    EXPECT_TRUE(v.Nota.contains(QStringLiteral("pela Reabrir mesa"))) << v.Nota.toStdString();
    EXPECT_TRUE(v.BotaoFechar);
    EXPECT_FALSE(v.ProgressoVisivel);
    EXPECT_EQ(r.Tecla(Qt::Key_Escape), TAcaoTeclaCupomV2::atFecharCancelar);
    proxy.ligar();
}

// "A SEFAZ rejeitou o cupom" only when the authority answered: its refusal
// thrown by the issue, or its code stored in the row. A failure here, a row
// with only a connection reason, or nothing at all, each say what they are.
TEST_F(EmissaoTeste, SoARespostaDaSefazEhRejeicao) {
    imprimirSozinho(false);
    // The sale exists in all four cases and the till is online. They differ in what is thrown and
    // in whether a row without the authority's code was stored. A refusal can arrive by exception
    // alone, so RejeicaoSefaz with no row still counts as one; a std::runtime_error with no row
    // does not.
    struct Caso {
        const char* nome;
        std::function<void()> falha; // thrown by the issue, after the sale
        const char* xmotivo;         // of a row without the authority's code; null: no row
        TEstadoCupomV2 estado;
        const char* titulo;
        const char* repetir;
    };
    const Caso casos[] = {
        {"recusa da SEFAZ", [] { throw nfce::RejeicaoSefaz(778, QStringLiteral("Rejeicao: Informado NCM inexistente")); },
         nullptr, TEstadoCupomV2::ecRejeitado, "A SEFAZ rejeitou o cupom", "Tentar de novo"},
        {"falha aqui", [] { throw std::runtime_error("Sem conexão com o banco de dados: a operação não foi concluída."); },
         nullptr, TEstadoCupomV2::ecSemVenda, "O cupom não foi gerado", "Tentar de novo"},
        {"nada enviado", nullptr, nullptr, TEstadoCupomV2::ecSemVenda, "O cupom não foi gerado", "Tentar de novo"},
        {"sem resposta, caixa online", nullptr, "12007 - ERRO DE CONEXÃO COM O SERVIDOR", TEstadoCupomV2::ecSemResposta,
         "A SEFAZ não respondeu", "Tentar de novo"},
    };
    int mesa = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        caixaEmContingencia(false);
        const int codigo = mesaCom(mesa++, 35.5);
        int venda = 0;
        GeradorCupomV2 = [&](TOrigemCupomV2 o, int cod, int, const QString&, const QString&,
                             const nfce::TProgressoNFCe&) {
            // mesa was already incremented and is captured by reference, so the first case uses
            // number 120 + 2 = 122 and each case gets its own.
            venda = gravarVenda(o, cod, 120 + mesa);
            if (c.xmotivo)
                gravarNfce(venda, QString(), QString::fromUtf8(c.xmotivo));
            // A case built with nullptr holds an empty function, which tests false; calling it
            // would throw std::bad_function_call.
            if (c.falha)
                c.falha();
        };
        TRegrasEmissaoCupomRestV2 r(conn(), TOrigemCupomV2::ocMesa, codigo, 1, QStringLiteral("Mesa 4"), 35.5, escolha);
        r.Emitir();
        EXPECT_EQ(r.Retorno().Estado, c.estado);
        EXPECT_EQ(r.Vista().Titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(r.Vista().TextoRepetir, QString::fromUtf8(c.repetir));
        EXPECT_EQ(r.Resultado(), TResultadoCupomV2::rcFalhou);
        switch (c.estado) {
        case TEstadoCupomV2::ecRejeitado:
            // The code and the sentence come from the exception here, as no receipt row holds
            // them.
            EXPECT_EQ(r.Vista().TextoCaixa,
                      QString::fromUtf8("A SEFAZ recusou a NFC-e com o código 778: \"Rejeicao: Informado NCM "
                                        "inexistente\"."));
            break;
        case TEstadoCupomV2::ecSemVenda:
            // A failure on this side must not mention the authority in the box, and the note names
            // the sale all the same.
            EXPECT_FALSE(r.Vista().TextoCaixa.contains(QStringLiteral("SEFAZ"))) << r.Vista().TextoCaixa.toStdString();
            EXPECT_TRUE(r.Vista().Nota.contains(QStringLiteral("A venda %1 ficou gravada, sem cupom.").arg(venda)));
            break;
        // The remaining state is no answer with the till still online. Here the retry stays Tentar
        // de novo, and the text announces that another silence takes the till offline.
        default:
            EXPECT_EQ(r.Vista().TextoCaixa,
                      QString::fromUtf8("A venda %1 está gravada, sem cupom. Tente de novo: sem resposta outra vez, o "
                                        "caixa entra em contingência e o cupom sai offline.")
                          .arg(venda));
            EXPECT_EQ(r.Vista().Passos[2].Detalhe, QString::fromUtf8(c.xmotivo));
            break;
        }
    }
}

TEST_F(EmissaoTeste, TextosDosPassosNotasEBotoes) {
    const int pedido = mesaCom(1, 35.5), ent = entrega(20);
    // Emitir is not run here: rows are written by hand, LerRetorno reads them and MostrarResultado
    // builds the view. The two go together, as a row written later does not show until both are
    // called again.
    TRegrasEmissaoCupomRestV2 r(conn(), TOrigemCupomV2::ocMesa, pedido, 1, QStringLiteral("Mesa 4"), 35.5, escolha);
    const int venda = gravarVenda(TOrigemCupomV2::ocMesa, pedido, 118);
    gravarNfce(venda, QStringLiteral("Transmitida"), {}, QStringLiteral("135260000123456"));
    r.MostrarResultado(r.LerRetorno({}));
    auto v = r.Vista();
    EXPECT_EQ(v.Passos[1].Titulo, QString::fromUtf8("NFC-e nº 118 gerada"));
    EXPECT_EQ(v.Passos[1].Detalhe, QString::fromUtf8("caixa 3 · série 1"));
    EXPECT_EQ(v.Passos[2].Detalhe, QString::fromUtf8("protocolo 135260000123456 · 18/12 20:41"));
    EXPECT_EQ(v.Nota, QString::fromUtf8("CPF 529.982.247-25 · Rita. Para outra via, Reimprimir."));
    EXPECT_EQ(v.TextoImprimir, QStringLiteral("Reimprimir"));
    // After an issue Esc closes as OK, as the receipt exists; after a failure, further down, the
    // same key closes as cancelled.
    EXPECT_EQ(r.Tecla(Qt::Key_Escape), TAcaoTeclaCupomV2::atFecharOk);
    EXPECT_EQ(r.Tecla(Qt::Key_F8), TAcaoTeclaCupomV2::atImprimir);

    // Unidentified consumer, printing by hand.
    TEscolhaCupomV2 sem = escolha;
    // Compared without regard to case: SEM cpf must count as no consumer, and the name Rita is
    // then left out.
    sem.Consumidor = QStringLiteral("SEM cpf");
    TRegrasEmissaoCupomRestV2 s(conn(), TOrigemCupomV2::ocMesa, pedido, 1, QStringLiteral("Mesa 4"), 35.5, sem);
    // The wording follows this setting: with automatic printing off, both the note and the button
    // say Imprimir instead of Reimprimir.
    s.DefinirImprimeSozinho(false);
    s.MostrarResultado(s.LerRetorno({}));
    EXPECT_EQ(s.Vista().Nota, QString::fromUtf8("Consumidor não identificado. Para imprimir o cupom, Imprimir."));
    EXPECT_EQ(s.Vista().TextoImprimir, QStringLiteral("Imprimir"));

    // Failures name the sale and where to try again.
    gravarNfce(venda, QString(), QStringLiteral("Rejeição 778"), {}, QStringLiteral("778"));
    // The sale now has a second row. This new reading has to report the refusal and not the
    // authorisation stored earlier.
    r.MostrarResultado(r.LerRetorno({}));
    EXPECT_EQ(r.Vista().Nota, QString::fromUtf8("A venda %1 ficou gravada, sem cupom. Depois de corrigir, tente de "
                                                "novo aqui ou pela Reabrir mesa.")
                                  .arg(venda));
    EXPECT_FALSE(r.Vista().PassosVisiveis);
    EXPECT_EQ(r.Vista().Caixa, TTomCaixaCupomV2::tcNeutra);
    EXPECT_EQ(r.Tecla(Qt::Key_Return), TAcaoTeclaCupomV2::atRepetir);
    EXPECT_EQ(r.Tecla(Qt::Key_Escape), TAcaoTeclaCupomV2::atFecharCancelar);
    EXPECT_EQ(r.Tecla(Qt::Key_F8), TAcaoTeclaCupomV2::atNada);
    TRegrasEmissaoCupomRestV2 e(conn(), TOrigemCupomV2::ocEntrega, ent, 1, QStringLiteral("Entrega 9"), 20, escolha);
    // LerRetorno takes the error text of the call, empty when there was none. This delivery never
    // got a sale, so the note says so and points to the list instead of Reabrir mesa.
    e.MostrarResultado(e.LerRetorno(QStringLiteral("Sem estoque")));
    EXPECT_EQ(e.Vista().Nota, QString::fromUtf8("A venda não chegou a ser gerada. Depois de corrigir, tente de novo "
                                                "aqui ou pelo Gerar cupom da lista."));
}

// Steps advance with the issue, the bar is 2 x step - 1 of 6, and nothing
// closes the screen while it works.
TEST_F(EmissaoTeste, ProgressoETelaPresaDuranteAEmissao) {
    const int pedido = mesaCom(1, 35.5);
    TRegrasEmissaoCupomRestV2 r(conn(), TOrigemCupomV2::ocMesa, pedido, 1, QStringLiteral("Mesa 4"), 35.5, escolha);
    // Sets the starting view without issuing: the first step active, the next one pending, and the
    // bar at 0 until a stage is reported.
    r.PrepararEmissao();
    EXPECT_EQ(r.Vista().Barra, 0);
    EXPECT_EQ(r.Vista().Passos[0].Titulo, QStringLiteral("Gerando a venda"));
    EXPECT_EQ(r.Vista().Passos[1].Detalhe, QString::fromUtf8("caixa 3 · série 1"));
    EXPECT_EQ(r.Vista().Passos[0].Estado, TEstadoPassoV2::epAtivo);
    EXPECT_EQ(r.Vista().Passos[1].Estado, TEstadoPassoV2::epPendente);
    // Five stages map to three steps. Contingency shares step 2 with generating, and consulting
    // shares step 3 with transmitting, so the bar goes 1, 3, 3, 5, 5: for step 2, 2 × 2 − 1 = 3.
    struct Passo {
        TEtapaNFCe etapa;
        int ativo, barra;
    } passos[] = {{TEtapaNFCe::enVenda, 1, 1},          {TEtapaNFCe::enGerando, 2, 3},
                  {TEtapaNFCe::enContingencia, 2, 3},   {TEtapaNFCe::enTransmitindo, 3, 5},
                  {TEtapaNFCe::enConsultando, 3, 5}};
    for (const auto& p : passos) {
        r.Progresso(p.etapa, QStringLiteral("passo %1").arg(int(p.etapa)));
        EXPECT_EQ(r.PassoAtivo(), p.ativo);
        EXPECT_EQ(r.Vista().Barra, p.barra);
        EXPECT_EQ(r.Vista().Passos[p.ativo - 1].Titulo, QStringLiteral("passo %1").arg(int(p.etapa)));
        for (int i = 0; i < p.ativo - 1; ++i) {
            EXPECT_EQ(r.Vista().Passos[i].Estado, TEstadoPassoV2::epConcluido);
            EXPECT_TRUE(r.Vista().Passos[i].Tempo.endsWith(QStringLiteral(" s")));
        }
    }
    // Printing has no step of its own: its text goes to the hint and step 3 stays active.
    r.Progresso(TEtapaNFCe::enImprimindo, QStringLiteral("Imprimindo"));
    EXPECT_EQ(r.PassoAtivo(), 3);
    EXPECT_EQ(r.Vista().Dica, QStringLiteral("Imprimindo"));

    bool viuPreso = false;
    GeradorCupomV2 = [&](TOrigemCupomV2, int, int, const QString&, const QString&, const nfce::TProgressoNFCe&) {
        // Checked from inside the generator, the one point where the issue is still running. Esc
        // and F8 must do nothing there, otherwise the window could close or print halfway through.
        viuPreso = r.Emitindo() && !r.PodeFechar() && r.Tecla(Qt::Key_Escape) == TAcaoTeclaCupomV2::atNada &&
                   r.Tecla(Qt::Key_F8) == TAcaoTeclaCupomV2::atNada;
        // Ending by an exception shows that the lock is lifted on failure too.
        throw std::runtime_error("fora do ar");
    };
    r.Emitir();
    EXPECT_TRUE(viuPreso);
    EXPECT_TRUE(r.PodeFechar());
}

// First run: no answer, the till went offline; the retry issues offline and,
// with automatic printing, prints once by itself.
TEST_F(EmissaoTeste, SemRespostaDepoisContingenciaImprimeUmaVez) {
    imprimirSozinho(QVariant());
    const int pedido = mesaCom(1, 35.5);
    int venda = 0, execucoes = 0;
    GeradorCupomV2 = [&](TOrigemCupomV2 o, int cod, int, const QString&, const QString&, const nfce::TProgressoNFCe&) {
        // The first run stores the sale, takes the till offline and leaves a row with no status.
        // The second adds a contingency row to that same sale, so the number stays 118 across the
        // retry.
        if (++execucoes == 1) {
            venda = gravarVenda(o, cod, 118);
            caixaEmContingencia(true);
            gravarNfce(venda, {}, QString::fromUtf8("Falha de conexão"));
        } else {
            gravarNfce(venda, QString::fromUtf8("Contingência"), {});
        }
    };
    TRegrasEmissaoCupomRestV2 r(conn(), TOrigemCupomV2::ocMesa, pedido, 1, QStringLiteral("Mesa 4"), 35.5, escolha);
    EXPECT_TRUE(r.ImprimeSozinho());
    r.Emitir();
    EXPECT_EQ(r.Retorno().Estado, TEstadoCupomV2::ecSemResposta);
    EXPECT_EQ(r.Vista().TextoCaixa,
              QString::fromUtf8("O caixa entrou em contingência e a venda %1 está gravada, sem cupom. Emita em "
                                "contingência para o cupom sair offline agora.")
                  .arg(venda));
    EXPECT_EQ(r.Vista().Passos[2].Estado, TEstadoPassoV2::epAviso);
    EXPECT_EQ(imprimiu, 0);
    // Tecla just returns the action for the window to carry out, so the test calls Emitir itself.
    ASSERT_EQ(r.Tecla(Qt::Key_Return), TAcaoTeclaCupomV2::atRepetir);
    r.Emitir();
    EXPECT_EQ(r.Retorno().Estado, TEstadoCupomV2::ecContingencia);
    EXPECT_EQ(r.Vista().Passos[1].Titulo, QString::fromUtf8("NFC-e nº 118 emitida offline"));
    EXPECT_EQ(r.Vista().Passos[2].Titulo, QString::fromUtf8("Transmissão pendente"));
    EXPECT_EQ(imprimiu, 1);
    EXPECT_EQ(impressoVenda, venda);
}

// Another terminal holds the sale's receipt: the screen says so (nothing
// went out from here) and offers the retry, which, once that terminal is
// done, shows its receipt as any issued one and prints it by itself.
TEST_F(EmissaoTeste, OutroTerminalEmitindoAvisaEARepeticaoMostraOCupomDele) {
    imprimirSozinho(true);
    const int pedido = mesaCom(1, 35.5);
    int venda = 0, execucoes = 0;
    // the other terminal: its own session holds the sale while it issues
    auto outro = banco().novaConexao();
    GeradorCupomV2 = [&](TOrigemCupomV2 o, int cod, int, const QString&, const QString&, const nfce::TProgressoNFCe&) {
        if (++execucoes == 1) {
            venda = gravarVenda(o, cod, 118);
            // Advisory locks belong to a session, and the session that holds one may take it
            // again. A lock taken through conn() would therefore not stand in the way of this
            // terminal, so it is taken on a second connection. The two-integer form pairs the
            // reservation key with the sale.
            outro->executar(QStringLiteral("select pg_advisory_lock(cast(:k as integer), cast(:v as integer))"),
                            {{QStringLiteral("k"), nfce::ChaveReservaNFCe}, {QStringLiteral("v"), venda}});
            // The sending mark goes in before the exception, so the reading after the failure
            // finds the sale both held and marked.
            conn().executar(QStringLiteral("insert into nfce_envio (codvenda) values (:v)"), {{QStringLiteral("v"), venda}});
            throw nfce::EmissaoEmOutroTerminal(venda);
        }
        // The other terminal finishes: the lock and the mark go before its authorised row appears,
        // so the retry meets a finished receipt and not one still being sent.
        outro->executar(QStringLiteral("select pg_advisory_unlock_all()"));
        conn().executar(QStringLiteral("delete from nfce_envio"));
        gravarNfce(venda, QStringLiteral("Transmitida"), QStringLiteral("Autorizado o uso da NF-e"),
                   QStringLiteral("135260000123456"));
    };
    TRegrasEmissaoCupomRestV2 r(conn(), TOrigemCupomV2::ocMesa, pedido, 1, QStringLiteral("Mesa 4"), 35.5, escolha);
    r.Emitir();
    EXPECT_EQ(r.Retorno().Estado, TEstadoCupomV2::ecOutroTerminal);
    // Not a failure: nothing was sent from here, hence rcNaoEmitido and a warning box instead of
    // rcFalhou.
    EXPECT_EQ(r.Resultado(), TResultadoCupomV2::rcNaoEmitido);
    const auto& v = r.Vista();
    EXPECT_EQ(v.Titulo, QString::fromUtf8("Cupom em emissão em outro terminal"));
    EXPECT_EQ(v.CorTitulo, QStringLiteral("#8A4500"));
    EXPECT_EQ(v.Caixa, TTomCaixaCupomV2::tcAviso);
    EXPECT_EQ(v.TextoCaixa, QString::fromUtf8("Outro terminal está emitindo a NFC-e da venda %1. Nada foi enviado "
                                              "daqui: quando ele terminar, Tentar de novo mostra o cupom emitido.")
                                .arg(venda));
    EXPECT_EQ(v.Passos[0].Titulo, QStringLiteral("Venda gerada"));
    EXPECT_EQ(v.Passos[1].Estado, TEstadoPassoV2::epAviso);
    EXPECT_EQ(v.Passos[1].Titulo, QStringLiteral("NFC-e em outro terminal"));
    EXPECT_EQ(v.Passos[2].Estado, TEstadoPassoV2::epPendente);
    EXPECT_TRUE(v.BotaoFechar);
    EXPECT_FALSE(v.BotaoOk || v.BotaoImprimir);
    EXPECT_EQ(v.TextoRepetir, QStringLiteral("Tentar de novo"));
    EXPECT_EQ(r.Tecla(Qt::Key_Return), TAcaoTeclaCupomV2::atRepetir);
    EXPECT_EQ(r.Tecla(Qt::Key_Escape), TAcaoTeclaCupomV2::atFecharCancelar);
    EXPECT_EQ(imprimiu, 0);

    r.Emitir();
    EXPECT_EQ(r.Retorno().Estado, TEstadoCupomV2::ecAutorizado);
    EXPECT_EQ(r.Resultado(), TResultadoCupomV2::rcEmitido);
    EXPECT_EQ(imprimiu, 1);
}

TEST_F(EmissaoTeste, ImpressoraMortaAvisaEGuardaAVenda) {
    const int pedido = mesaCom(1, 35.5);
    TRegrasEmissaoCupomRestV2 r(conn(), TOrigemCupomV2::ocMesa, pedido, 1, QStringLiteral("Mesa 4"), 35.5, escolha);
    QString aviso;
    EXPECT_FALSE(r.ImprimirCupom(aviso)); // no sale yet: nothing to print
    EXPECT_EQ(imprimiu, 0);
    const int venda = gravarVenda(TOrigemCupomV2::ocMesa, pedido, 118);
    gravarNfce(venda, QStringLiteral("Transmitida"), {}, QStringLiteral("1"));
    // This reading gives r the sale that ImprimirCupom needs; without it the call would be refused
    // as above.
    r.MostrarResultado(r.LerRetorno({}));
    EXPECT_TRUE(r.ImprimirCupom(aviso));
    EXPECT_EQ(aviso, QStringLiteral("Cupom impresso na Caixa Bar."));
    erroImpressora = QStringLiteral("Impressora Caixa Bar desligada ");
    EXPECT_FALSE(r.ImprimirCupom(aviso));
    EXPECT_TRUE(logTem(QString::fromUtf8("informar|Cupom fiscal|O cupom não foi impresso.|Impressora Caixa Bar "
                                         "desligada|")));
    // The printing library's own words: the operation's sentence instead.
    erroImpressora.clear();
    // erroImpressora had to be emptied first, as the hook would throw the operator error before
    // reaching this one.
    erroBiblioteca = QStringLiteral("client-error-not-found: The printer or class does not exist.");
    EXPECT_FALSE(r.ImprimirCupom(aviso));
    EXPECT_FALSE(logTem(QStringLiteral("informar|Cupom fiscal|O cupom não foi impresso.|client-error")));
    EXPECT_TRUE(logTem(QStringLiteral("informar|Cupom fiscal|O cupom não foi impresso.|") +
                       erros::TextoGenericoOperador()));
    // A failed print changes neither the receipt's state nor the sale linked to the order, so
    // printing can be tried again.
    EXPECT_EQ(r.Retorno().Estado, TEstadoCupomV2::ecAutorizado);
    EXPECT_EQ(valor(QStringLiteral("select codvenda from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}})
                  .toInt(),
              venda);
}

// Nothing but an explicit false turns automatic printing off: NULL and a missing configuration row
// both read as true.
TEST_F(EmissaoTeste, ImprimirSozinhoLidoDaConfiguracao) {
    imprimirSozinho(false);
    EXPECT_FALSE(ImprimirVendaAutomaticamente(conn()));
    imprimirSozinho(true);
    EXPECT_TRUE(ImprimirVendaAutomaticamente(conn()));
    imprimirSozinho(QVariant());
    EXPECT_TRUE(ImprimirVendaAutomaticamente(conn()));
    conn().executar(QStringLiteral("delete from configuracao2"));
    EXPECT_TRUE(ImprimirVendaAutomaticamente(conn()));
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
