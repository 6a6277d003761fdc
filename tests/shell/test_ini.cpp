/*
 * Exercises the INI reader and writer, first on text in memory and then on a real file in a
 * temporary program folder. Reading ignores the case of names and falls back to defaults, while
 * writing changes one value and keeps everything around it. The connection settings are stricter
 * than ordinary keys: an unreadable file, a missing [bd] section, a missing login or a bad port is
 * an error, not a default. Time limits are more lenient and are brought back into range.
 */
#include "shell/arquivo_ini.h"
#include "shell/config_ini.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <tuple>
#include <unistd.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

struct CasoLeitura {
    const char* texto;
    const char* secao;
    const char* chave;
    const char* esperado; // nullptr: missing
};

// Points the program folder at a temporary one, so the INI path used by the functions under test
// and by these helpers is the same private file.
class PastaIni : public ::testing::Test {
protected:
    void SetUp() override { definirPastaPrograma(pasta.caminho()); }
    void TearDown() override { definirPastaPrograma({}); }
    // Replaces the whole file with these bytes, without any conversion, so tests can choose the
    // encoding and line ends. The file is closed on return, before anything reads it.
    void escrever(const QByteArray& bytes) {
        QFile f(caminhoArquivoIni());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Returns the raw bytes; a file that cannot be opened gives an empty array.
    QByteArray ler() {
        QFile f(caminhoArquivoIni());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    teste::PastaTemporaria pasta;
};

} // namespace

TEST(ArquivoIni, LeComoAsFuncoesDePerfilDoWindows) {
    const CasoLeitura casos[] = {
        {"[RESTAURANTE]\ncaixa=3\n", "restaurante", "CAIXA", "3"},             // names ignore case
        {"[bd]\n  nome  =  vianor  \n", "bd", "nome", "vianor"},               // blanks trimmed
        {"[bd]\nnome=\"minha base\"\n", "bd", "nome", "minha base"},           // one pair of quotes
        {"[bd]\nnome='x'\n", "bd", "nome", "x"},
        {"[bd]\nnome=\"\"x\"\"\n", "bd", "nome", "\"x\""},                     // only one pair
        {"[bd]\nnome=\"x'\n", "bd", "nome", "\"x'"},                           // unmatched stay
        {"[bd]\nnome=a=b\n", "bd", "nome", "a=b"},                             // first '=' splits
        {"[bd]\nnome=\n", "bd", "nome", ""},                                   // empty value
        {"[bd]\nnome=1\nnome=2\n", "bd", "nome", "1"},                         // first key wins
        {"[bd]\nnome=1\n[bd]\nnome=2\n", "bd", "nome", "1"},                   // first section wins
        {"[ bd ]\nnome=1\n", "bd", "nome", "1"},
        {"[bd]\r\nhost=10.0.0.1\r\n", "bd", "host", "10.0.0.1"},               // CRLF
        {";comentario\n[bd]\n;nome=x\nnome=y\n", "bd", "nome", "y"},
        {"[bd]\nnome\n", "bd", "nome", nullptr},                               // no '=': not a key
        {"nome=solto\n[bd]\n", "bd", "nome", nullptr},                         // outside the section
        {"[outra]\nnome=1\n", "bd", "nome", nullptr},
    };
    for (const auto& c : casos) {
        auto ini = ArquivoIni::deTexto(QString::fromUtf8(c.texto));
        // The default is a text that no case contains, which separates a missing key from a key
        // with an empty value.
        const QString v = ini->ler(QLatin1String(c.secao), QLatin1String(c.chave), QStringLiteral("<padrao>"));
        EXPECT_EQ(v, c.esperado ? QString::fromUtf8(c.esperado) : QStringLiteral("<padrao>")) << c.texto;
    }
}

TEST(ArquivoIni, InteirosEBooleanosComoOLeitorDeIni) {
    auto ini = ArquivoIni::deTexto("[a]\nn=42\nh=$1F\nx=abc\nb=1\nz=0\nt=true\n");
    EXPECT_EQ(ini->lerInteiro("a", "n", -1), 42);
    // A leading $ marks a hexadecimal number: $1F is 31.
    EXPECT_EQ(ini->lerInteiro("a", "h", -1), 31);
    EXPECT_EQ(ini->lerInteiro("a", "x", -1), -1);
    EXPECT_EQ(ini->lerInteiro("a", "falta", 7), 7);
    // Booleans are read as integers, so 1 and 0 override the default given.
    EXPECT_TRUE(ini->lerBooleano("a", "b", false));
    EXPECT_FALSE(ini->lerBooleano("a", "z", true));
    EXPECT_FALSE(ini->lerBooleano("a", "t", false)); // not a number: the default
}

TEST(ArquivoIni, EscreverSubstituiNoLugarAcrescentaNaSecaoOuNoFim) {
    // The text mixes a comment, blank lines and CRLF ends so that the final comparison shows what
    // survives. Nome keeps its spelling although it is written as "nome", host lands after the
    // last key of its section and before the blank line, and the new section is set off by a blank
    // line.
    auto ini = ArquivoIni::deTexto("; topo\r\n[BD]\r\nNome=velho\r\n\r\n[outra]\r\nx=1\r\n");
    ini->escrever("bd", "nome", "novo");
    ini->escrever("bd", "host", "h");
    ini->escrever("nova", "k", "v");
    EXPECT_EQ(ini->texto(), "; topo\r\n[BD]\r\nNome=novo\r\nhost=h\r\n\r\n[outra]\r\nx=1\r\n\r\n[nova]\r\nk=v\r\n");
}

TEST_F(PastaIni, SemArquivoTudoEPadraoMasAConexaoEErroQueDizOndeProcurou) {
    // An ordinary read without a file gives an empty string and raises nothing.
    EXPECT_EQ(LerArquivoIni("bd", "nome"), QString());
    // Returns the error's text, or an empty string if nothing was thrown, in which case the
    // contains checks fail.
    auto mensagem = [] {
        try {
            lerConexaoArquivoIni();
        } catch (const std::runtime_error& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    QString m = mensagem();
    EXPECT_TRUE(m.contains("não foi encontrado") && m.contains(caminhoArquivoIni())) << qPrintable(m);
    escrever("");
    m = mensagem();
    EXPECT_TRUE(m.contains("não tem a seção [bd]") && m.contains(caminhoArquivoIni())) << qPrintable(m);
    escrever("[dadosbanco]\nlogin=x\n");
    EXPECT_TRUE(mensagem().contains("não tem a seção [bd]"));
    // Takes away every permission, so the file exists but cannot be opened by an ordinary user.
    QFile::setPermissions(caminhoArquivoIni(), QFileDevice::Permissions());
    if (::geteuid() != 0) { // root reads it all the same
        EXPECT_TRUE(mensagem().contains("não pôde ser lido"));
    }
    QFile::remove(caminhoArquivoIni());
    // A folder in the file's place cannot be read as a file even by root, so this case is checked
    // for any user.
    QDir().mkpath(caminhoArquivoIni());
    EXPECT_TRUE(mensagem().contains("não pôde ser lido"));
    // The folder has to go before escrever can create a file at the same path.
    QDir(caminhoArquivoIni()).removeRecursively();

    // Without a login the programs never fall back to the superuser: the
    // error names the file and the key.
    for (const char* texto : {"[BD]\n", "[bd]\n[dadosbanco]\nlogin=  \nsenha=x\n"}) {
        // The first text has no [dadosbanco] section at all; the second has a login made only of
        // blanks, which counts as missing.
        escrever(texto);
        m = mensagem();
        EXPECT_TRUE(m.contains("[dadosbanco], chave login") && m.contains(caminhoArquivoIni())) << qPrintable(m);
    }

    // A [bd] section and a login: the installation's values fill in the rest.
    escrever("[BD]\n[dadosbanco]\nlogin=caixa1\n");
    // Only the login is given, so every other value here comes from the defaults.
    const auto p = lerConexaoArquivoIni();
    EXPECT_EQ(p.banco, "vianor");
    EXPECT_EQ(p.host, "127.0.0.1");
    EXPECT_EQ(p.porta, 5432);
    EXPECT_EQ(p.usuario, "caixa1");
    EXPECT_EQ(p.senha, "K7PRENTAW3XZ");
    // Drops the login too, so that each key in the list must return its own declared default.
    escrever("[BD]\n");
    for (const auto& k : chavesArquivoIni())
        EXPECT_EQ(lerChaveIni(k.secao, k.chave), QString::fromLatin1(k.padrao)) << k.chave;
    EXPECT_EQ(tempoComandaIni(), 3000);
    // Here -1 stands for a version that is not set.
    EXPECT_EQ(versaoBancoOfflineIni(), -1);
    EXPECT_FALSE(naoTentarAtualizarIni());
}

TEST_F(PastaIni, GravarCriaOArquivoEmCrlfEPreservaOResto) {
    GravarArquivoIni("RESTAURANTE", "codcaixa", "12");
    EXPECT_EQ(ler(), "[RESTAURANTE]\r\ncodcaixa=12\r\n");
    // The other case finds the existing section and key: the value changes, but the names keep the
    // spelling of the first write.
    GravarArquivoIni("restaurante", "CODCAIXA", "13");
    GravarArquivoIni("BIV2", "Classificacao", "setor");
    EXPECT_EQ(ler(), "[RESTAURANTE]\r\ncodcaixa=13\r\n\r\n[BIV2]\r\nClassificacao=setor\r\n");
    EXPECT_EQ(LerArquivoIni("biv2", "classificacao"), "setor");
}

TEST_F(PastaIni, ArquivoAnsiDoWindowsLidoEGravadoEmAnsi) {
    // Byte C9 is É in the Windows Latin code page, and followed by a line end it is not valid
    // UTF-8, so the reader has to recognise the older encoding.
    escrever("[RETAGUARDA]\r\nIMPRESSORA=Impressora Cozinha \xC9\r\n");
    EXPECT_EQ(LerArquivoIni("retaguarda", "impressora"), QStringLiteral("Impressora Cozinha É"));
    GravarArquivoIni("bd", "nome", "x");
    // Adding a key elsewhere rewrites the file, and the byte must still be C9, not the two bytes
    // of UTF-8.
    EXPECT_TRUE(ler().startsWith("[RETAGUARDA]\r\nIMPRESSORA=Impressora Cozinha \xC9\r\n"));
}

TEST_F(PastaIni, PortaQueNaoENumeroEErroESenhaEmbaralhadaEDesfeita) {
    escrever("[bd]\n[dadosbanco]\nlogin=mesalto\nporta=abc\n");
    // A port that is present but not a number is refused; the default applies only when the key is
    // missing.
    EXPECT_THROW(lerConexaoArquivoIni(), std::runtime_error);
    const QString emb = embaralharSenha(QStringLiteral("s3nh@ç"));
    EXPECT_NE(emb, QStringLiteral("s3nh@ç"));
    // The flag has to be exactly SIM for the stored password to be unscrambled; the lower-case
    // form at the end of this test leaves it as stored.
    escrever(("[bd]\n[dadosbanco]\nporta=5439\nsenha=" + emb + "\ncriptografada=SIM\nlogin=mesalto\n").toUtf8());
    auto p = lerConexaoArquivoIni();
    EXPECT_EQ(p.senha, QStringLiteral("s3nh@ç"));
    EXPECT_EQ(p.usuario, "mesalto");
    EXPECT_EQ(p.porta, 5439);
    // The lock wait: 10 s when unreadable, an hour at most.
    for (const auto& [texto, segundos] : {std::pair{"", 10}, {"abc", 10}, {"-3", 10}, {"0", 0}, {"25", 25},
                                          {"3000000", 3600}, {"99999999999999999999", 10}}) {
        // Zero is accepted here and kept. Text, negatives and a number too large for an integer
        // give 10, while a readable but excessive 3000000 is cut to 3600.
        escrever(QStringLiteral("[bd]\ntempolimitebloqueio=%1\n[dadosbanco]\nlogin=m\n").arg(QLatin1String(texto)).toUtf8());
        EXPECT_EQ(lerConexaoArquivoIni().tempoLimiteBloqueioSeg, segundos) << texto;
    }
    // The statement limits and the idle one: every session keeps them, so 0 is no setting.
    for (const auto& [texto, comando, longo, ocioso] :
         {std::tuple{"", 10, 600, 15}, {"abc", 10, 600, 15}, {"0", 10, 600, 15}, {"-5", 10, 600, 15},
          {" 25 ", 25, 25, 25}, {"3000000", 3600, 3600, 3600}}) {
        // arg replaces every %1, so all three keys get the same text and the results differ only
        // by their own defaults.
        escrever(QStringLiteral("[bd]\ntempolimitecomando=%1\ntempolimitelongo=%1\ntempolimiteocioso=%1\n"
                                "[dadosbanco]\nlogin=m\n")
                     .arg(QLatin1String(texto))
                     .toUtf8());
        const auto p = lerConexaoArquivoIni();
        // An unusable value, zero included, gives each limit its own default of 10, 600 or 15
        // seconds. Blanks around 25 are ignored, and 3600 is the ceiling for all three.
        EXPECT_EQ(p.tempoLimiteComandoSeg, comando) << texto;
        EXPECT_EQ(p.tempoLimiteLongoSeg, longo) << texto;
        EXPECT_EQ(p.tempoLimiteOciosoSeg, ocioso) << texto;
    }
    // Any other flag value: the stored text as it is.
    escrever(("[bd]\n[dadosbanco]\nlogin=mesalto\nsenha=" + emb + "\ncriptografada=sim\n").toUtf8());
    EXPECT_EQ(lerConexaoArquivoIni().senha, emb);
}

TEST_F(PastaIni, GravacaoRecusadaEErro) {
    // A folder where the file should be: the write cannot happen.
    QDir().mkpath(caminhoArquivoIni());
    // A failed write has to reach the caller as an exception, so a setting is not lost in silence.
    EXPECT_THROW(GravarArquivoIni("bd", "nome", "x"), std::runtime_error);
}
