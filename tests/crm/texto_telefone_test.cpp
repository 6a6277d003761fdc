/*
 * Checks the CRM helpers that classify phone numbers and prepare message text, comparing return
 * values without a database. The phone tests go from one number, to a comparison key, to the
 * choice among several numbers of a customer. The text tests cover recognising stop answers,
 * shortening names, filling templates with and without the opt-out footer, and wording dates. The
 * relative-day functions receive no current date, so their test runs under a fixed clock.
 */
#include "crm/telefone.h"
#include "crm/texto.h"
#include "plataforma/nucleo/relogio.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::crm;

namespace {

// Turns the type into a word so that a failed comparison prints "fixo" or "invalido" instead of a
// bare number.
const char* nomeTipo(TTipoTelefoneCrm t) {
    switch (t) {
    case TTipoTelefoneCrm::tfCelular: return "celular";
    case TTipoTelefoneCrm::tfVazio: return "vazio";
    case TTipoTelefoneCrm::tfFixo: return "fixo";
    case TTipoTelefoneCrm::tfInvalido: return "invalido";
    }
    // Reached only for a value outside the four enumerators. With no default in the switch,
    // compilers can warn when a new enumerator is not handled.
    return "?";
}

} // namespace

TEST(TelefoneCrm, NormalizarCelularComDDDPadrao11) {
    // numero is empty for everything but mobiles: NormalizarCelular gives a number only when a
    // message can go to it.
    struct Caso {
        const char* entrada;
        TTipoTelefoneCrm tipo;
        const char* numero;
    };
    // After the area code the first digit decides for eight-digit numbers: 1187654321 leaves
    // 87654321, an old mobile that gains a 9, 7654-3210 likewise, 3456-7890 is a landline, and
    // 1234-5678 is neither. Leading zeros are dropped, so "0000" ends up empty rather than
    // invalid.
    const Caso casos[] = {
        {"(11) 98765-4321", TTipoTelefoneCrm::tfCelular, "5511987654321"},
        {"+55 11 98765-4321", TTipoTelefoneCrm::tfCelular, "5511987654321"},
        {"011 98765 4321", TTipoTelefoneCrm::tfCelular, "5511987654321"},
        {"98765-4321", TTipoTelefoneCrm::tfCelular, "5511987654321"},
        {"1187654321", TTipoTelefoneCrm::tfCelular, "5511987654321"}, // old 8-digit mobile
        {"(21) 7654-3210", TTipoTelefoneCrm::tfCelular, "5521976543210"},
        {"(11) 3456-7890", TTipoTelefoneCrm::tfFixo, ""},
        {"(20) 98765-4321", TTipoTelefoneCrm::tfInvalido, ""},         // no such area code
        {"(11) 99999-9999", TTipoTelefoneCrm::tfInvalido, ""},         // repeated digits
        {"(11) 88765-4321", TTipoTelefoneCrm::tfInvalido, ""},         // nine digits not 9...
        {"(11) 1234-5678", TTipoTelefoneCrm::tfInvalido, ""},
        {"12345", TTipoTelefoneCrm::tfInvalido, ""},
        {"abc(11)9876x54321", TTipoTelefoneCrm::tfCelular, "5511987654321"}, // letters ignored
        {"", TTipoTelefoneCrm::tfVazio, ""},
        {"() - ", TTipoTelefoneCrm::tfVazio, ""},
        {"0000", TTipoTelefoneCrm::tfVazio, ""},
    };
    for (const Caso& c : casos) {
        const TTelefoneClassificado r = NormalizarCelular(QString::fromUtf8(c.entrada), QStringLiteral("11"));
        // The input is added to the failure message because the loop would not otherwise tell
        // which row failed.
        EXPECT_STREQ(nomeTipo(r.Tipo), nomeTipo(c.tipo)) << c.entrada;
        EXPECT_EQ(r.Numero, QString::fromLatin1(c.numero)) << c.entrada;
    }
    // The same digits are a mobile when 11 is the default area code; with no default they cannot
    // be completed and are invalid.
    EXPECT_EQ(NormalizarCelular(QStringLiteral("98765-4321"), QString()).Tipo, TTipoTelefoneCrm::tfInvalido);
    EXPECT_EQ(FormatarCelular(QStringLiteral("5511987654321")), QStringLiteral("(11) 9 8765-4321"));
}

TEST(TelefoneCrm, ChaveTelefoneIgualaComESemPaisENonoDigito) {
    // The key drops country code 55 and the mobile's extra 9: 5511987654321 becomes 11987654321,
    // then 1187654321. Old and new spellings of one phone therefore compare equal.
    const QString k = ChaveTelefone(QStringLiteral("5511987654321"));
    EXPECT_EQ(k, QStringLiteral("1187654321"));
    EXPECT_EQ(ChaveTelefone(QStringLiteral("11987654321")), k);
    EXPECT_EQ(ChaveTelefone(QStringLiteral("(11) 8765-4321")), k);
    // Without an area code the leading 9 is kept, so this key does not match that of the full
    // number.
    EXPECT_EQ(ChaveTelefone(QStringLiteral("987654321")), QStringLiteral("987654321"));
    EXPECT_EQ(DDDDoTelefone(QStringLiteral("(47) 3333-4444")), QStringLiteral("47"));
    EXPECT_EQ(DDDDoTelefone(QStringLiteral("3333-4444")), QString());
    EXPECT_FALSE(DigitosRepetidos(QString()));
}

// The order of preference is mobile, landline, invalid, empty. Position in the list matters only
// between numbers of the same kind.
TEST(TelefoneCrm, MelhorTelefoneEscolheOMelhorEOPrimeiroNoEmpate) {
    // invalid fax, landline phone, empty mobile: the landline's digits
    TTelefoneClassificado r = MelhorTelefone({"(20) 9999-1234", "", "011 3456-7890"}, "11");
    EXPECT_EQ(r.Tipo, TTipoTelefoneCrm::tfFixo);
    // Unlike NormalizarCelular, a landline keeps its digits here: 011 3456-7890 loses the leading
    // zero and gets no 55.
    EXPECT_EQ(r.Numero, QStringLiteral("1134567890"));
    // two mobiles: the fax wins
    r = MelhorTelefone({"11 98888-1111", "", "11 97777-2222"}, "11");
    EXPECT_EQ(r.Numero, QStringLiteral("5511988881111"));
    // a mobile beats an earlier landline
    r = MelhorTelefone({"11 3456-7890", "", "97777-2222"}, "11");
    EXPECT_EQ(r.Numero, QStringLiteral("5511977772222"));
    // nothing at all, and NULL-like empty fields
    r = MelhorTelefone({}, "11");
    EXPECT_EQ(r.Tipo, TTipoTelefoneCrm::tfVazio);
    EXPECT_EQ(TextoDoTipoTelefone(r.Tipo), QStringLiteral("SEM_CELULAR"));
    // 9 is none of the enumerators; an unknown type falls back to the same text as an empty phone.
    EXPECT_EQ(TextoDoTipoTelefone(TTipoTelefoneCrm(9)), QStringLiteral("SEM_CELULAR"));
    // invalid only: its digits stored
    r = MelhorTelefone({"", "abc 123", ""}, "11");
    EXPECT_EQ(r.Tipo, TTipoTelefoneCrm::tfInvalido);
    EXPECT_EQ(r.Numero, QStringLiteral("123"));
}

TEST(TextoCrm, PediuParaParar) {
    struct Caso {
        const char* resposta;
        bool parar;
    };
    // Case, accents, punctuation and extra spaces do not matter, but a matching start is not
    // enough: "parabéns" is no request, and "Pare agora" is refused although "pare!" and "Pare de
    // mandar mensagem" are accepted.
    const Caso casos[] = {{"Parar", true},
                          {"pare!", true},
                          {"Sair da lista", true},
                          {"não quero mais receber", true},
                          {"STOP", true},
                          {"parabéns", false},
                          {"Pare de mandar mensagem", true},
                          {"Pare agora", false},
                          {"  PARAR   por favor", true},
                          {"nao me mande isso", true},
                          {"1", false},
                          {"", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(PediuParaParar(QString::fromUtf8(c.resposta)), c.parar) << c.resposta;
}

TEST(TextoCrm, NomesPrimeiroNomeENomeProprio) {
    // Titles and single initials are skipped to find the first name; when nothing else is left, as
    // with "Sr.", the result is empty.
    EXPECT_EQ(PrimeiroNome(QStringLiteral("DR. JOÃO SILVA")), QStringLiteral("João"));
    EXPECT_EQ(PrimeiroNome(QStringLiteral("J. Souza")), QStringLiteral("Souza"));
    EXPECT_EQ(PrimeiroNome(QStringLiteral("Sr.")), QString());
    EXPECT_EQ(PrimeiroNome(QString()), QString());
    // Only names typed in capitals are recased; this one stays as written.
    EXPECT_EQ(PrimeiroNome(QStringLiteral("  maria  da silva")), QStringLiteral("maria"));
    // With nothing but connecting words, the first of them is returned rather than an empty name.
    EXPECT_EQ(PrimeiroNome(QStringLiteral("de da")), QStringLiteral("de"));
    EXPECT_EQ(PrimeiroNome(QStringLiteral("ANA-MARIA D'ÁVILA")), QStringLiteral("Ana-maria"));
    EXPECT_EQ(NomeProprio(QStringLiteral("MARIA DAS DORES")), QStringLiteral("Maria das Dores"));
    EXPECT_EQ(NomeProprio(QStringLiteral("maria das dores")), QStringLiteral("maria das dores"));
    EXPECT_EQ(NomeProprio(QStringLiteral("JOSE E SILVA")), QStringLiteral("Jose e Silva"));
    // A connecting word goes to lower case inside a name but keeps its capital at the start.
    EXPECT_EQ(NomeProprio(QStringLiteral("DE SOUZA")), QStringLiteral("De Souza"));
    EXPECT_EQ(NomeProprio(QStringLiteral(" PIZZARIA   DO  ZÉ ")), QStringLiteral("Pizzaria do Zé"));
    EXPECT_EQ(PrimeiraPalavra(QStringLiteral("  Ana Paula ")), QStringLiteral("Ana"));
    // Digits are removed along with punctuation, so "2x" leaves only "X".
    EXPECT_EQ(NormalizarTexto(QStringLiteral("  Não!! quero, 2x ")), QStringLiteral("NAO QUERO X"));
}

TEST(TextoCrm, ModeloSemNomeERodapeIdaEVolta) {
    // The placeholder goes together with the comma before it; otherwise the text would read "Olá,
    // , tudo bem?".
    EXPECT_EQ(AplicarModelo(QStringLiteral("Olá, [Primeiro nome], tudo bem?"), QString(), "Casa"),
              QStringLiteral("Olá, tudo bem?"));
    // "Sr." holds no first name, so it is treated like an empty one. Placeholders match in any mix
    // of upper and lower case.
    EXPECT_EQ(AplicarModelo(QStringLiteral("Oi, [primeiro NOME]! Aqui é da [RESTAURANTE]."), QStringLiteral("Sr."),
                            QStringLiteral("Cantina")),
              QStringLiteral("Oi! Aqui é da Cantina."));
    // Windows line ends become plain \n and the trailing space is cut, while the blank line
    // between paragraphs survives.
    EXPECT_EQ(AplicarModelo(QStringLiteral("Oi, [Primeiro nome]!\r\n\r\nTchau "), QStringLiteral("ANA LIMA"), "X"),
              QStringLiteral("Oi, Ana!\n\nTchau"));
    // size() counts UTF-16 units, so this fixes the length of the footer, not its wording.
    EXPECT_EQ(RodapeOptOut.size(), 58);
    const QString modelo = QStringLiteral("Oi, [Primeiro nome]! Aqui é da [Restaurante].");
    const QString com = AplicarModeloComRodape(modelo, QStringLiteral("PAULO"), QStringLiteral("Cantina"));
    EXPECT_TRUE(com.endsWith(QStringLiteral("\n\n") + RodapeOptOut));
    // Removing the footer must also take the blank line before it, or the result would differ from
    // the template filled without one.
    EXPECT_EQ(TirarRodape(com), AplicarModelo(modelo, QStringLiteral("PAULO"), QStringLiteral("Cantina")));
    EXPECT_EQ(TirarRodape(QStringLiteral(" sem rodapé ")), QStringLiteral("sem rodapé"));
    EXPECT_EQ(TrocarPedido(QStringLiteral("nº [PEDIDO] e [pedido]"), QStringLiteral("42")),
              QStringLiteral("nº 42 e 42"));
}

TEST(TextoCrm, DuracaoPluralEDias) {
    EXPECT_EQ(DuracaoMinutos(59), QStringLiteral("59 min"));
    EXPECT_EQ(DuracaoMinutos(60), QStringLiteral("1h 00m"));
    // 65 minutes is one hour and 5 left over, padded to two digits.
    EXPECT_EQ(DuracaoMinutos(65), QStringLiteral("1h 05m"));
    // Zero takes the plural; only 1 is singular.
    EXPECT_EQ(FormatarContagem(0, "cliente", "clientes"), QStringLiteral("0 clientes"));
    EXPECT_EQ(FormatarContagem(1, "cliente", "clientes"), QStringLiteral("1 cliente"));
    EXPECT_EQ(FormatarContagem(3, "cliente", "clientes"), QStringLiteral("3 clientes"));

    // Wednesday 17/06/2026
    RelogioFixo relogio(QDateTime(QDate(2026, 6, 17), QTime(15, 0)));
    // The same day as the fixed clock above, so every expected weekday below can be worked out
    // from Wednesday the 17th.
    const QDate hoje(2026, 6, 17);
    EXPECT_EQ(DiaRelativo(QDateTime(hoje, QTime(0, 0))), QStringLiteral("Hoje"));
    // The time of day counts: today at 00:00 is "Hoje", but today at 09:30 gives the weekday name.
    EXPECT_EQ(DiaRelativo(QDateTime(hoje, QTime(9, 30))), QStringLiteral("Quarta"));
    EXPECT_EQ(DiaRelativo(QDateTime(hoje.addDays(-1), QTime(0, 0))), QStringLiteral("Ontem"));
    EXPECT_EQ(DiaRelativo(QDateTime(QDate(2026, 6, 14), QTime(0, 0))), QStringLiteral("Domingo"));
    EXPECT_EQ(DiaRelativoComData(QDateTime(QDate(2026, 6, 13), QTime(0, 0))), QStringLiteral("Sábado 13/06"));
    // The date is added to weekday names only, not to "Ontem".
    EXPECT_EQ(DiaRelativoComData(QDateTime(hoje.addDays(-1), QTime(0, 0))), QStringLiteral("Ontem"));
    EXPECT_EQ(QuandoFoi(hoje), QStringLiteral("hoje"));
    EXPECT_EQ(QuandoFoi(hoje.addDays(-1)), QStringLiteral("ontem"));
    EXPECT_EQ(QuandoFoi(QDate(2026, 6, 13)), QStringLiteral("no sábado 13/06"));
    // The preposition follows the gender of the weekday, "no sábado" but "na terça". Eight days
    // back, the date tells this Tuesday from yesterday's, the 16th.
    EXPECT_EQ(QuandoFoi(QDate(2026, 6, 9)), QStringLiteral("na terça 09/06"));
    EXPECT_EQ(HoraCurta(QDateTime(hoje, QTime(8, 5))), QStringLiteral("08:05"));
}
