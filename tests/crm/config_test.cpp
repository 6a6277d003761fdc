/*
 * Checks how the customer-relationship settings are read from and saved to the database, and how
 * the module is bound to its host system. The database tests start from the TesteCrm fixture, put
 * rows in place with sql or config, and read them through TConfigGravada or the typed records
 * TConfigVozzi, TConfigSumidos and TConfigPesquisa. Missing or malformed values are expected to
 * give a default. A save that cannot finish is expected to throw and leave the stored rows as they
 * were, including the token, which lives in a different table from the other settings.
 */
#include "crm/config_gravada.h"
#include "crm/erro.h"
#include "crm/relacionamento.h"
#include "crm_teste.h"
#include "suporte/segredos_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::crm;
using namespace mesalto::teste;

// The second argument is the hour returned, on the dot, when the text is not a valid time. Outer
// blanks and one-digit parts are accepted and seconds are dropped, so "23:59:40" reads as 23:59.
// "24:00" and "12:60" are out of range and "8" and "19h30" have no colon, so they all give 10:00.
TEST(HoraCrm, LerHora) {
    struct Caso {
        const char* texto;
        QTime hora;
    };
    const Caso casos[] = {{"8:5", QTime(8, 5)},     {" 19:30 ", QTime(19, 30)}, {"0:00", QTime(0, 0)},
                          {"23:59:40", QTime(23, 59)}, {"24:00", QTime(10, 0)},  {"8", QTime(10, 0)},
                          {"19h30", QTime(10, 0)},  {"", QTime(10, 0)},         {"12:60", QTime(10, 0)},
                          {"-1:30", QTime(10, 0)},  {"a:b", QTime(10, 0)}};
    for (const Caso& c : casos)
        EXPECT_EQ(LerHora(QString::fromLatin1(c.texto), 10), c.hora) << c.texto;
}

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ConfigCrm : public TesteCrm {};

const domain::TConfigString kUrl{{"qualquer", "url", ""}};
const domain::TConfigInteger kIntervalo{{"vozzi", "intervalo_segundos", ""}};
const domain::TConfigBool kAssinar{{"vozzi", "assinar", ""}};
const domain::TConfigString kHora{{"vozzi", "hora_inicio", ""}};

} // namespace

TEST_F(ConfigCrm, ChavesMinusculasPrimeiraLinhaVenceEValoresMalFormados) {
    // The two url rows differ in case, blanks and a null identificador, yet both answer to "url".
    // The first one wins, so stored names are compared trimmed and in lower case, and null counts
    // as empty. The 'outra' row must stay out of the reading.
    sql("insert into config (chave, nome, identificador, conteudo) values "
        "('vozzi', ' URL', null, ' https://um '), ('vozzi', 'url', '', 'https://dois'), "
        "('vozzi', 'intervalo_segundos', '', '35'), ('vozzi', 'assinar', '', 'TRUE'), "
        "('vozzi', 'hora_inicio', '', '19h30'), ('outra', 'url', '', 'x')");
    const TConfigGravada g(conn(), QStringLiteral("vozzi"));
    EXPECT_EQ(g.Texto(kUrl), QStringLiteral("https://um")); // chave of the key record is ignored
    // Valor returns the content as stored, blanks included, whereas Texto above trims it.
    EXPECT_EQ(g.Valor(QStringLiteral("URL"), QString()), QStringLiteral(" https://um "));
    EXPECT_EQ(g.Valor(QStringLiteral(" url"), QString()), QString()); // a declared key is not trimmed
    EXPECT_EQ(g.Inteiro(kIntervalo, 20), 35);
    EXPECT_TRUE(g.Logico(kAssinar, false));
    EXPECT_EQ(g.Hora(kHora, 10), QTime(10, 0));
    struct Caso {
        const char* conteudo;
        int inteiro;
        bool logico;
    };
    // As a number, zero, negatives, words and empty content all give the default of 20, and only "
    // 7 " is taken. As a yes or no with a default of true, just "0" and "false" turn it off.
    for (const Caso& c : {Caso{"0", 20, false}, Caso{"-4", 20, true}, Caso{"vinte", 20, true}, Caso{"", 20, true},
                          Caso{" 7 ", 7, true}, Caso{"false", 20, false}}) {
        config("vozzi", "intervalo_segundos", "", c.conteudo);
        config("vozzi", "assinar", "", c.conteudo);
        // A new reader is made after the rows change, so the result does not depend on what an
        // earlier reader holds.
        const TConfigGravada h(conn(), QStringLiteral("vozzi"));
        EXPECT_EQ(h.Inteiro(kIntervalo, 20), c.inteiro) << c.conteudo;
        EXPECT_EQ(h.Logico(kAssinar, true), c.logico) << c.conteudo;
    }
}

TEST_F(ConfigCrm, LigacaoDoHospedeiro) {
    // The fixture bound the name as " restaurante "; it comes back trimmed and in upper case.
    EXPECT_EQ(SistemaHospedeiro(), QStringLiteral("RESTAURANTE"));
    EXPECT_EQ(UsuarioHospedeiro(), QStringLiteral("Operador Teste"));
    // The fixture passed no keyboard function, and that reads as false.
    EXPECT_FALSE(TecladoNaTelaHospedeiro());
    EXPECT_EQ(&ConexaoHospedeiro(), &conn());
    // Binding again replaces the earlier binding whole: the null user function now gives an empty
    // name instead of keeping the operator's.
    TRelacionamento::Ligar(&conn(), QStringLiteral("outro"), nullptr, [] { return true; });
    EXPECT_EQ(UsuarioHospedeiro(), QString());
    EXPECT_TRUE(TecladoNaTelaHospedeiro());
    EXPECT_FALSE(TRotinasCrm::Existe(QStringLiteral("pesquisa"))); // no source for that system
    TRelacionamento::Ligar(&conn(), QStringLiteral("Restaurante"), nullptr, nullptr);
    EXPECT_TRUE(TRotinasCrm::Existe(QStringLiteral("pesquisa")));
    const auto rotinas = TRotinasCrm::Disponiveis();
    ASSERT_EQ(rotinas.size(), 2u);
    EXPECT_EQ(rotinas[0].Codigo, QStringLiteral("PESQUISA"));
    EXPECT_EQ(rotinas[1].Codigo, QStringLiteral("SUMIDOS"));
    RegistrarRestaurante(); // again: nothing doubles
    EXPECT_EQ(TRotinasCrm::Disponiveis().size(), 2u);
    EXPECT_TRUE(TFontesCrm::Tem<TFonteGeralCrm>());
    // registered in lower case with blanks: found under the binding
    TFontesCrm::Registrar<TFonteGeralRestaurante>(QStringLiteral("  lojinha "));
    TRelacionamento::Ligar(&conn(), QStringLiteral("LOJINHA"), nullptr, nullptr);
    EXPECT_TRUE(TFontesCrm::Tem<TFonteGeralCrm>());
    // This system registered the general source alone, so the routines that need a source of their
    // own are not offered.
    EXPECT_FALSE(TFontesCrm::Tem<TFonteSumidos>());
    EXPECT_TRUE(TRotinasCrm::Disponiveis().empty());
    try {
        // Asking for a source the bound system lacks must throw, with the message naming that
        // system in its normalised form.
        CriarFonteSumidos();
        ADD_FAILURE() << "sem fonte";
    } catch (const ErroCrm& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O sistema LOJINHA não tem a rotina \"Clientes sumidos\"."));
    }
    // The fixture's TearDown unbinds once more, so unbinding has to tolerate being called twice.
    DesligarHospedeiro();
    try {
        ConexaoHospedeiro();
        ADD_FAILURE() << "sem ligação";
    } catch (const ErroCrm& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O módulo de relacionamento não foi ligado ao sistema: chame "
                                               "TRelacionamento.Ligar depois de conectar ao banco."));
    }
    EXPECT_THROW(TRelacionamento::AbrirPainel(), ErroCrm);
    // The result of the second callback is what AbrirConexaoVozzi returns, and it works with no
    // host bound.
    TRelacionamento::RegistrarTelas([] {}, [] { return true; });
    EXPECT_TRUE(TRelacionamento::AbrirConexaoVozzi());
    // Clears both callbacks so that later tests in the same process do not find these.
    TRelacionamento::RegistrarTelas(nullptr, nullptr);
}

TEST_F(ConfigCrm, ConfigVozziPadroesLeituraEGravacao) {
    TConfigVozzi c = TConfigVozzi::LerDe(conn());
    EXPECT_EQ(c.Url, TConfigVozzi::EnderecoPadrao);
    EXPECT_TRUE(c.Token.isEmpty()); // no NFC-e settings row
    EXPECT_EQ(c.HoraInicio, QTime(10, 0));
    EXPECT_EQ(c.HoraFim, QTime(20, 0));
    EXPECT_TRUE(c.EnviarDomingo);
    EXPECT_EQ(c.IntervaloSegundos, 20);
    EXPECT_EQ(c.MaximoPorDia, 120);
    EXPECT_FALSE(c.Completa());

    // without the NFC-e settings row nothing at all is saved
    c.Empresa = QStringLiteral("12");
    c.Token = QStringLiteral("segredo");
    try {
        c.Gravar();
        ADD_FAILURE() << "gravou sem a linha da NFC-e";
    } catch (const ErroCrm& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("A configuração da NFC-e não existe neste banco: não há onde "
                                               "gravar o token do Vozzi."));
    }
    // The token belongs in configuracaonfce and the rest in config, so an empty config shows that
    // the missing row stopped the whole save, not just the token.
    EXPECT_EQ(valor("select count(*) from config").toInt(), 0);

    sql("insert into configuracaonfce (codconfiguracao) values (1)");
    c.Url = QStringLiteral(" https://api.exemplo.test/ ");
    c.Token = QStringLiteral(" segredo ");
    c.Atendente = 4;
    c.NomeAtendente = QStringLiteral(" Bia ");
    c.HoraInicio = QTime(8, 5);
    c.HoraFim = QTime(22, 30);
    c.EnviarDomingo = false;
    c.Assinar = true;
    c.IntervaloSegundos = 45;
    c.MaximoPorDia = 80;
    c.Gravar();
    c.Gravar(); // a second save updates the same rows
    // Ten settings besides the token, one row each; a second save that inserted again would give
    // twenty.
    EXPECT_EQ(valor("select count(*) from config where chave = 'vozzi'").toInt(), 10);
    // The row holds the opposite of the field: EnviarDomingo is false, so "do not send" is True.
    EXPECT_EQ(valor("select conteudo from config where nome = 'nao_enviar_domingo'").toString(), "True");
    EXPECT_EQ(valor("select conteudo from config where nome = 'hora_inicio'").toString(), "08:05");
    const TConfigVozzi l = TConfigVozzi::LerDe(conn());
    EXPECT_EQ(l.Url, QStringLiteral("https://api.exemplo.test/"));
    // Base drops the closing slash that Url keeps.
    EXPECT_EQ(l.Base(), QStringLiteral("https://api.exemplo.test"));
    EXPECT_EQ(l.Token, QStringLiteral("segredo"));
    EXPECT_EQ(l.Empresa, QStringLiteral("12"));
    EXPECT_EQ(l.Atendente, 4);
    EXPECT_EQ(l.NomeAtendente, QStringLiteral("Bia"));
    EXPECT_EQ(l.HoraFim, QTime(22, 30));
    EXPECT_FALSE(l.EnviarDomingo);
    EXPECT_TRUE(l.Assinar);
    EXPECT_EQ(l.IntervaloSegundos, 45);
    EXPECT_EQ(l.MaximoPorDia, 80);
    EXPECT_TRUE(l.Completa());
}

// A failure half-way through a save leaves every row as it was.
TEST_F(ConfigCrm, FalhaNoMeioDeCadaGravarNaoDeixaMeiaGravacao) {
    sql("insert into configuracaonfce (codconfiguracao, tokenapiwhatsapp) values (1, 'antigo')");
    // Makes the database refuse particular rows, so that each of the three saves below runs into
    // one of them and has to undo what it already wrote.
    sql("create function falhar_config() returns trigger language plpgsql as $$ begin "
        "if new.identificador in ('maximo', 'espera_horas') or new.nome = 'maximo_dia' then "
        "raise exception 'falha injetada'; end if; return new; end $$");
    sql("create trigger falhar_config before insert or update on config for each row execute function "
        "falhar_config()");
    // Joins the config rows in order of their code and adds the token, so a changed, added or lost
    // row alters the text. The coalesce is needed because string_agg over no rows is null.
    const auto foto = [&] {
        return valor("select coalesce(string_agg(chave || nome || identificador || conteudo, ',' order by "
                     "codconfig), '') from config")
                   .toString() +
               valor("select tokenapiwhatsapp from configuracaonfce").toString();
    };
    // Gives the snapshot a value that a half-done save could overwrite: 33 here against the 40 set
    // below.
    config("crm", "sumidos", "dias", "33");
    const QString antes = foto();

    TConfigVozzi v = TConfigVozzi::LerDe(conn());
    v.Token = QStringLiteral("novo");
    v.Empresa = QStringLiteral("9");
    EXPECT_ANY_THROW(v.Gravar());
    EXPECT_EQ(foto(), antes);

    TConfigSumidos s;
    s.DiasSemPedir = 40;
    EXPECT_ANY_THROW(s.Gravar());
    EXPECT_EQ(foto(), antes);

    TConfigPesquisa p;
    p.Minutos = 50;
    EXPECT_ANY_THROW(p.Gravar());
    EXPECT_EQ(foto(), antes);
    // A failed save must also close its transaction, or later work on this connection would run
    // inside it.
    EXPECT_EQ(conn().profundidadeTransacao(), 0);
}

TEST_F(ConfigCrm, ConfigDasRotinasPadroesEIdaEVolta) {
    const TConfigSumidos s0 = TConfigSumidos::Ler();
    EXPECT_FALSE(s0.Ligada);
    EXPECT_EQ(s0.DiasSemPedir, 30);
    // With the default of 30 days the last day is 44, fourteen days later.
    EXPECT_EQ(s0.UltimoDia(), 44);
    EXPECT_EQ(s0.Mensagem, TConfigSumidos::MensagemPadrao());
    EXPECT_TRUE(s0.Mensagem.contains(QStringLiteral("falta.\r\n\r\nÉ só")));
    const TConfigPesquisa p0 = TConfigPesquisa::Ler();
    EXPECT_EQ(p0.Botoes[0], QStringLiteral("Ótimo"));
    EXPECT_EQ(p0.Minutos, 30);
    EXPECT_EQ(p0.EsperaHoras, 48);
    EXPECT_TRUE(p0.PerguntarMotivo);
    config("crm", "pesquisa", "minutos", "0"); // 0 reads as 30
    // A button text made of blanks counts as missing. The names count from one and the array from
    // zero, so botao2 is Botoes[1].
    config("crm", "pesquisa", "botao2", "  ");
    config("crm", "sumidos", "hora", "7:30");
    EXPECT_EQ(TConfigPesquisa::Ler().Minutos, 30);
    EXPECT_EQ(TConfigPesquisa::Ler().Botoes[1], QStringLiteral("Bom"));
    EXPECT_EQ(TConfigSumidos::Ler().HoraEnvio, QTime(7, 30));

    TConfigSumidos s;
    s.Ligada = true;
    s.SoEntrega = true;
    s.MaximoPorDia = 5;
    s.HoraEnvio = QTime(11, 15);
    s.Mensagem = QStringLiteral("  Oi!  ");
    s.Gravar();
    const TConfigSumidos s1 = TConfigSumidos::Ler();
    EXPECT_TRUE(s1.Ligada);
    EXPECT_TRUE(s1.SoEntrega);
    EXPECT_EQ(s1.MaximoPorDia, 5);
    EXPECT_EQ(s1.HoraEnvio, QTime(11, 15));
    EXPECT_EQ(s1.Mensagem, QStringLiteral("Oi!"));
    TConfigPesquisa p;
    p.Ligada = true;
    p.Mesa = false;
    p.Botoes = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    p.Gravar();
    const TConfigPesquisa p1 = TConfigPesquisa::Ler();
    EXPECT_TRUE(p1.Ligada);
    EXPECT_FALSE(p1.Mesa);
    EXPECT_EQ(p1.Botoes[2], QStringLiteral("C"));
    // The minutos and botao2 rows written by hand above are in this count, so a save that
    // duplicated them would exceed twelve.
    EXPECT_EQ(valor("select count(*) from config where chave = 'crm' and nome = 'pesquisa'").toInt(), 12);
    const auto botoes = p1.BotoesVozzi();
    ASSERT_EQ(botoes.size(), 3u);
    // Button ids count from one, so the first button ends in _1.
    EXPECT_EQ(botoes[0].Id, QStringLiteral("crm_pesquisa_1"));
    EXPECT_EQ(botoes[0].Texto, QStringLiteral("A"));
}

// Saved sealed with the installation's key, read back in the clear; a
// workstation without it refuses the save with the reason, nothing changed.
TEST_F(ConfigCrm, TokenGravadoSeladoELidoAbertoSemAChaveAGravacaoERecusada) {
    sql("insert into configuracaonfce (codconfiguracao) values (1)");
    EstacaoComSegredos estacao(conn());
    TConfigVozzi v = TConfigVozzi::LerDe(conn());
    v.Token = QStringLiteral(" token-novo-42 ");
    v.Empresa = QStringLiteral("12");
    v.Gravar();
    // Reads the raw column, past the class that opens the token, to see what is really stored.
    const QString guardado = valor("select tokenapiwhatsapp from configuracaonfce").toString();
    EXPECT_TRUE(guardado.startsWith(QLatin1String("cofre2:")));
    EXPECT_FALSE(guardado.contains(QLatin1String("token-novo-42")));
    EXPECT_EQ(TConfigVozzi::LerDe(conn()).Token, QStringLiteral("token-novo-42"));

    // The steps below mean something only once the station has lost its key, hence an assertion
    // that ends the test.
    ASSERT_EQ(estacao.SemChave(), shell::TSituacaoSegredos::SemChave);
    v.Token = QStringLiteral("token-que-ninguem-leria");
    // Changed together with the token, so the check on 'empresa' below shows that the refusal held
    // back the config rows too.
    v.Empresa = QStringLiteral("99");
    try {
        v.Gravar();
        ADD_FAILURE() << "gravou sem a chave";
    } catch (const seguranca::ErroSegredo& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Este terminal não tem a chave")));
    }
    EXPECT_EQ(valor("select tokenapiwhatsapp from configuracaonfce").toString(), guardado);
    EXPECT_EQ(valor("select conteudo from config where chave = 'vozzi' and nome = 'empresa'").toString(),
              QStringLiteral("12"));
    // Without the key, reading throws as well, rather than returning an empty token that would
    // look like one never set.
    EXPECT_THROW(TConfigVozzi::LerDe(conn()), seguranca::ErroSegredo);
}
