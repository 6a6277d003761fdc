// The operator's sentence of an error: by its cause, never the server's,
// the statement's or a library's text; the full text goes to the log.
#include "plataforma/bd/erro.h"
#include "plataforma/dados/erro_dados.h"
#include "plataforma/erros/erro_operador.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace mesalto::erros {
namespace {

const QString Generico = QStringLiteral("A operação não foi concluída. O erro foi registrado no log; tente de novo e, "
                                        "se persistir, chame o suporte.");

TEST(ErroOperador, CadaCausaTemSuaFraseEONadaDoServidorChegaATela) {
    const QString semConexao = QString::fromUtf8(bd::MensagemSemConexao) +
                               QStringLiteral(": a operação não foi concluída. Tente de novo quando a conexão voltar.");
    struct Caso {
        const char* nome;
        std::function<void()> lancar;
        QString esperado;
    } casos[] = {
        {"conexao caiu",
         [] {
             throw bd::ErroBD(bd::TipoErroBD::Conexao, QStringLiteral("server closed the connection unexpectedly"),
                              QStringLiteral("08006"), QStringLiteral("update mesa set status = 'LIVRE'"));
         },
         semConexao},
        {"registro preso",
         [] {
             throw bd::ErroBD(bd::TipoErroBD::RegistroOcupado,
                              QStringLiteral("canceling statement due to lock timeout"), QStringLiteral("55P03"));
         },
         QString::fromUtf8(bd::MensagemRegistroOcupado)},
        {"servidor parou de responder",
         [] {
             bd::ErroBD e(bd::TipoErroBD::Conexao,
                          QStringLiteral("O servidor do banco de dados (127.0.0.1:5432) parou de responder: "
                                         "connect: Connection timed out"),
                          {}, QStringLiteral("select 1"));
             e.definirSemResposta();
             throw e;
         },
         QString::fromUtf8(bd::MensagemSemResposta)},
        {"disco do servidor cheio",
         [] {
             throw bd::ErroBD(bd::TipoErroBD::Outro,
                              QStringLiteral("could not extend file \"base/16384/2619\": No space left on device"),
                              QStringLiteral("53100"), QStringLiteral("insert into xmlvenda (codvenda) values (1)"));
         },
         QString::fromUtf8(bd::MensagemDiscoCheio)},
        // carried on as its sentence by a controller, it stays that sentence
        {"disco cheio contado adiante", [] { throw std::runtime_error(bd::MensagemDiscoCheio); },
         QString::fromUtf8(bd::MensagemDiscoCheio)},
        {"limite do comando",
         [] {
             throw bd::ErroBD(bd::TipoErroBD::TempoEsgotado,
                              QStringLiteral("canceling statement due to statement timeout"), QStringLiteral("57014"));
         },
         QString::fromUtf8(bd::MensagemTempoEsgotado)},
        {"servidor parou de responder sob um conjunto",
         [] {
             bd::ErroBD b(bd::TipoErroBD::Conexao, QStringLiteral("parou de responder"));
             b.definirSemResposta();
             throw dados::ErroDados(b.paraOperador(), QStringLiteral("08006"), b.textoCompleto());
         },
         QString::fromUtf8(bd::MensagemSemResposta)},
        {"commit incerto sob um conjunto",
         [] {
             bd::ErroBD b(bd::TipoErroBD::Conexao, QStringLiteral("server closed the connection unexpectedly"));
             b.definirResultadoIncerto();
             throw dados::ErroDados(b.paraOperador(), QStringLiteral("08006"), b.textoCompleto());
         },
         QStringLiteral("A conexão com o banco de dados caiu ao gravar: confira se a operação foi concluída antes de "
                        "repeti-la.")},
        {"conexao caiu sob um conjunto",
         [] {
             throw dados::ErroDados(QStringLiteral("O registro não foi gravado."), QStringLiteral("08006"),
                                    QStringLiteral("server closed the connection unexpectedly"));
         },
         semConexao},
        {"gravacao recusada do conjunto",
         [] {
             throw dados::ErroDados(QStringLiteral("O registro não foi gravado."), QStringLiteral("23505"),
                                    QStringLiteral("duplicate key value violates unique constraint \"cliente_pkey\""));
         },
         QStringLiteral("Já existe um registro com estes dados.")},
        {"frase do conjunto",
         [] { throw dados::ErroDados(QStringLiteral("O campo \"Nome\" é obrigatório.")); },
         QStringLiteral("O campo \"Nome\" é obrigatório.")},
        {"texto do servidor embrulhado",
         [] { throw std::runtime_error("canceling statement due to lock timeout"); }, Generico},
        {"libpq embrulhado",
         [] { throw std::runtime_error("could not connect to server: Connection refused"); }, Generico},
        {"biblioteca", [] { throw std::out_of_range("vector::_M_range_check: __n (which is 5) >= this->size()"); },
         Generico},
        {"comando", [] { throw std::runtime_error("erro em: select codmesa from mesa where codmesa = 3"); }, Generico},
        {"vazio", [] { throw std::runtime_error("  "); }, Generico},
        {"frase do sistema", [] { throw std::runtime_error("A mesa 3 já está fechada."); },
         QStringLiteral("A mesa 3 já está fechada.")},
        {"frase do sistema noutro tipo", [] { throw std::invalid_argument("O certificado digital venceu em 01/12/2026."); },
         QStringLiteral("O certificado digital venceu em 01/12/2026.")},
        {"curl sem resposta",
         [] { throw std::runtime_error("Operation timed out after 30001 milliseconds with 0 bytes received"); }, Generico},
        {"curl certificado",
         [] { throw std::runtime_error("SSL certificate problem: unable to get local issuer certificate"); }, Generico},
        {"json", [] { throw std::runtime_error("[json.exception.type_error.302] type must be string, but is null"); },
         Generico},
        {"conversao da biblioteca", [] { throw std::invalid_argument("stoi"); }, Generico},
        {"optional vazio", [] { throw std::runtime_error("bad optional access"); }, Generico},
    };
    for (const auto& c : casos) {
        try {
            c.lancar();
            ADD_FAILURE() << c.nome;
        } catch (const std::exception& e) {
            EXPECT_EQ(TextoErroOperador(e), c.esperado) << c.nome;
            EXPECT_FALSE(TemTextoTecnico(TextoErroOperador(e))) << c.nome;
        }
    }
}

TEST(ErroOperador, RegistrarLevaOTextoInteiroAoLogSoQuandoOBancoNaoLevou) {
    QStringList log;
    GravadorErroOperador = [&](const QString& rotina, const QString& texto) { log << rotina + QLatin1Char('|') + texto; };
    const std::runtime_error lib("Failed to open /dev/ttyS9: Permission denied");
    EXPECT_EQ(RegistrarErroOperador(lib, QStringLiteral("Gaveta"), QStringLiteral("A gaveta não abriu.")),
              QStringLiteral("A gaveta não abriu.\n") + Generico);
    const bd::ErroBD banco(bd::TipoErroBD::RegistroOcupado, QStringLiteral("canceling statement due to lock timeout"),
                           QStringLiteral("55P03"));
    EXPECT_EQ(RegistrarErroOperador(banco, QStringLiteral("Liberar")), QString::fromUtf8(bd::MensagemRegistroOcupado));
    EXPECT_EQ(log, QStringList{QStringLiteral("Gaveta|Failed to open /dev/ttyS9: Permission denied")});
    GravadorErroOperador = nullptr;
}

// What the system, the C and C++ libraries, Qt, libcurl, OpenSSL, libxml2, an
// HTTP server or a Windows-era component write never reaches the operator,
// alone or inside one of our sentences; the operation's sentence stands for
// it and the original goes to the log.
TEST(ErroOperador, TextoDoSistemaOuDeBibliotecaViraAFraseDaOperacaoEVaiAoLog) {
    const char* textos[] = {
        // strerror
        "No space left on device", "Read-only file system", "Too many open files", "Permission denied",
        "No such file or directory", "Input/output error", "Disk quota exceeded", "Operation not permitted",
        "Resource temporarily unavailable", "Cannot allocate memory", "Connection reset by peer", "Broken pipe",
        "Network is unreachable", "Unknown error 512",
        // Qt network and files
        "Host not found", "The remote host closed the connection", "Socket operation timed out",
        "SSL handshake failed", "Unknown error", "Connection refused",
        // HTTP reason phrases
        "Internal Server Error", "Unauthorized", "Forbidden", "Not Found", "Bad Gateway", "Service Unavailable",
        "Bad Request", "Gateway Timeout",
        // Windows-era components
        "Invalid class typecast", "Access violation at address 004F3A2C in module 'x.exe'",
        "List index out of bounds (3)",
        // libcurl, OpenSSL, libxml2, zlib, the C++ library, JSON
        "Couldn't resolve host name", "Timeout was reached", "Failure when receiving data from the peer",
        "error:0308010C:digital envelope routines::unsupported", "mac verify failure",
        "Start tag expected, '<' not found", "incorrect header check", "basic_string::_M_create",
        "std::bad_alloc", "stoi", "vector::_M_range_check: __n (which is 5) >= this->size() (which is 2)",
        "[json.exception.type_error.302] type must be string, but is null",
        // ours with theirs inside
        "Falha ao gravar o arquivo: No space left on device", "Erro HTTP: 500 Internal Server Error",
        "A mesa 3 não foi aberta: Unauthorized", "Relatório fechamento: Invalid class typecast",
        "Não foi possível gravar /srv/mesalto/confrest.ini: No space left on device",
        "Erro ao conectar Connection refused", "Falha no pedido Internal Server Error",
        "O iFood respondeu 503 Service Unavailable",
    };
    QStringList log;
    GravadorErroOperador = [&](const QString& rotina, const QString& texto) { log << rotina + QLatin1Char('|') + texto; };
    const QString operacao = QStringLiteral("O arquivo não foi gravado.");
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        log.clear();
        EXPECT_FALSE(EhFraseDoSistema(texto)) << t;
        EXPECT_TRUE(TemTextoTecnico(texto)) << t;
        EXPECT_EQ(TextoSeguroOperador(texto, operacao), operacao + QLatin1Char('\n') + Generico) << t;
        EXPECT_EQ(TextoErroOperador(std::runtime_error(t)), Generico) << t;
        EXPECT_EQ(log, QStringList{QStringLiteral("TextoErroOperador|") + texto}) << t;
        log.clear();
        EXPECT_EQ(RegistrarErroOperador(std::runtime_error(t), QStringLiteral("Gravar"), operacao),
                  operacao + QLatin1Char('\n') + Generico)
            << t;
        EXPECT_EQ(log, QStringList{QStringLiteral("Gravar|") + texto}) << t;
    }
    GravadorErroOperador = nullptr;
}

// The project's own sentences pass as they are, with what they name: a
// figure, money, a date, a quoted name, a path, a file name; accents and
// capitals as written. Nothing goes to the log for them.
TEST(ErroOperador, FraseDoProprioSistemaPassaComoEstaComOQueEleNomeia) {
    const char* frases[] = {
        "A mesa 3 já está fechada.",
        "Informe a quantidade.",
        "Operação Realizada com Suscesso",
        "Periódo Inválido",
        "Intervalo Selecionado Superior ao Permitido.",
        "Impossível Utilizar A Configuração NOME AO ABRIR MESA E LOCALIZAÇÃO AO MESMO TEMPO!",
        "O produto \"X-Burger Duplo\" não tem impressora de produção.",
        "'12a' não é um número válido",
        "Não foi possível gravar o arquivo /srv/mesalto/confrest.ini: o disco está cheio. O arquivo anterior foi "
        "mantido.",
        "Porta do servidor de e-mail inválida: 99999",
        "Troco de R$ 5,13 para a conta de 15,40.",
        "A impressora Caixa Bar está parada.",
        "Não Foi Possível Realizar o Suprimento de Caixa.",
        "O garçom Zé Carlos não tem permissão para cancelamento de item.",
        "O certificado digital venceu em 01/12/2026.",
        "Sem conexão com o banco de dados: a operação não foi concluída. Tente de novo quando a conexão voltar.",
    };
    QStringList log;
    GravadorErroOperador = [&](const QString&, const QString& texto) { log << texto; };
    for (const char* f : frases) {
        const QString frase = QString::fromUtf8(f);
        EXPECT_TRUE(EhFraseDoSistema(frase)) << f << " " << PalavrasForaDoVocabulario(frase).join(' ').toStdString();
        EXPECT_EQ(TextoSeguroOperador(frase, QStringLiteral("O arquivo não foi gravado.")), frase) << f;
        EXPECT_EQ(TextoErroOperador(std::runtime_error(f)), frase) << f;
        EXPECT_EQ(TextoErroOperador(std::invalid_argument(f)), frase) << f;
    }
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
    GravadorErroOperador = nullptr;
    // The generic sentence is ours too.
    EXPECT_TRUE(EhFraseDoSistema(Generico));
    EXPECT_EQ(TextoGenericoOperador(), Generico);
}

// Every Portuguese sentence of the system passes the allow-list: each text
// literal of the sources that reads Portuguese and is no statement, markup or
// format pattern (a message, a refusal, a thrown error, a label). A new
// sentence with a word the vocabulary lacks fails here, with the words to add
// to src/plataforma/erros/vocabulario_pt.inc.
TEST(ErroOperadorFontes, CadaFraseDoSistemaPassa) {
    const QString raiz = QStringLiteral(MESALTO_FONTES);
    ASSERT_TRUE(QDir(raiz).exists()) << raiz.toStdString();
    // Our language: an accent or one of its little words ("no" and "a" are
    // English too).
    const QRegularExpression portugues(
        QStringLiteral("[áàâãéêíóôõúç]|\\b(não|de|do|da|dos|das|um|uma|para|com|em|na|ao|que|por|sem|foi|"
                       "está|é|ou|este|esta|seu|sua|já)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // SQL, markup, format patterns and letter tables are not sentences.
    const QRegularExpression naoFrase(
        QStringLiteral("\\b(select|insert|update|delete|from|where|join|values|case|when|then|else|end|coalesce|"
                       "cast|null|group by|order by|collate|between|conflict|over|is|and|or)\\b|<\\w+[ >/]|\\|\\||"
                       "::|\\b(yyyy|mmmm|dddd)\\b|[^\\x{0}-\\x{7f}]{3}|^[^\\x{0}-\\x{7f}]+$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    QStringList faltas;
    QSet<QString> palavrasFaltando;
    int frases = 0;
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int n = 0; n < linhas.size(); ++n) {
            if (linhas[n].trimmed().startsWith(QLatin1String("//")))
                continue;
            auto m = literal.globalMatch(linhas[n]);
            while (m.hasNext()) {
                QString l = m.next().captured(1);
                l.replace(QLatin1String("\\\""), QLatin1String("\""))
                    .replace(QLatin1String("\\n"), QLatin1String(" "))
                    .replace(QLatin1String("\\r"), QLatin1String(" "))
                    .replace(QLatin1String("\\t"), QLatin1String(" "));
                l.replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral("1"));
                if (!portugues.match(l).hasMatch() || naoFrase.match(l).hasMatch())
                    continue;
                ++frases;
                const QStringList fora = PalavrasForaDoVocabulario(l);
                if (fora.isEmpty())
                    continue;
                faltas << QStringLiteral("%1:%2: \"%3\": %4")
                              .arg(QDir(raiz).relativeFilePath(caminho))
                              .arg(n + 1)
                              .arg(l, fora.join(QLatin1Char(' ')));
                for (const QString& w : fora)
                    palavrasFaltando.insert(w);
            }
        }
    }
    EXPECT_GT(frases, 3000);
    QStringList todas(palavrasFaltando.begin(), palavrasFaltando.end());
    todas.sort();
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString() << "\nPalavras: "
                                  << todas.join(QLatin1Char(' ')).toStdString();
}

} // namespace
} // namespace mesalto::erros
