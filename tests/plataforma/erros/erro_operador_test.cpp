// The operator's sentence of an error, judged by where it comes from: a
// sentence of the system thrown as ErroOperador passes whole with the names
// it carries; a database error gives its cause's sentence; the text of
// anything else (a library, the server, a platform), even in Portuguese, even
// inside one of our sentences, becomes the operation's sentence and goes to
// the log.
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

// Written out in full instead of taken from TextoGenericoOperador, so a change of wording there
// makes these tests fail.
const QString Generico = QStringLiteral("A operação não foi concluída. O erro foi registrado no log; tente de novo e, "
                                        "se persistir, chame o suporte.");

TEST(ErroOperador, CadaCausaTemSuaFraseEONadaDoServidorChegaATela) {
    // Built from the shared constant plus its ending, so the expected text follows the constant if
    // its wording changes.
    const QString semConexao = QString::fromUtf8(bd::MensagemSemConexao) +
                               QStringLiteral(": a operação não foi concluída. Tente de novo quando a conexão voltar.");
    struct Caso {
        const char* nome;
        // A function that throws, not a stored exception: each case raises its own concrete type,
        // and the loop catches it through the common base as real callers do.
        std::function<void()> lancar;
        QString esperado;
    } casos[] = {
        {"conexao caiu",
         [] {
             // The error carries the server's text, its state code and the SQL command; the
             // expected sentence contains none of the three.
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
             // The kind is the same as in the dropped-connection case, so this mark alone selects
             // the sentence about a server that stopped responding.
             e.definirSemResposta();
             throw e;
         },
         QString::fromUtf8(bd::MensagemSemResposta)},
        {"disco do servidor cheio",
         [] {
             // The kind here is the catch-all Outro, so the full-disk sentence has to be found
             // from the other details the error carries.
             throw bd::ErroBD(bd::TipoErroBD::Outro,
                              QStringLiteral("could not extend file \"base/16384/2619\": No space left on device"),
                              QStringLiteral("53100"), QStringLiteral("insert into xmlvenda (codvenda) values (1)"));
         },
         QString::fromUtf8(bd::MensagemDiscoCheio)},
        // carried on as its sentence by a controller (as the system's own), it stays that sentence
        {"disco cheio contado adiante", [] { throw ErroOperador(bd::MensagemDiscoCheio); },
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
             // The dataset error receives the sentence already chosen by the database error. The
             // code 08006 alone would lead to the plain no-connection sentence, as in a later
             // case, so the more precise sentence must win over the code.
             throw dados::ErroDados(b.paraOperador(), QStringLiteral("08006"), b.textoCompleto());
         },
         QString::fromUtf8(bd::MensagemSemResposta)},
        {"commit incerto sob um conjunto",
         [] {
             bd::ErroBD b(bd::TipoErroBD::Conexao, QStringLiteral("server closed the connection unexpectedly"));
             // With the outcome of the commit unknown, the sentence asks the operator to check
             // before repeating. The usual advice to try again could record the same operation
             // twice.
             b.definirResultadoIncerto();
             throw dados::ErroDados(b.paraOperador(), QStringLiteral("08006"), b.textoCompleto());
         },
         QStringLiteral("A conexão com o banco de dados caiu ao gravar: confira se a operação foi concluída antes de "
                        "repeti-la.")},
        {"conexao caiu sob um conjunto",
         [] {
             // Here the dataset's sentence says just that the record was not saved, so the
             // connection code takes precedence and the operator reads the cause.
             throw dados::ErroDados(QStringLiteral("O registro não foi gravado."), QStringLiteral("08006"),
                                    QStringLiteral("server closed the connection unexpectedly"));
         },
         semConexao},
        {"gravacao recusada do conjunto",
         [] {
             // The duplicate-key code likewise replaces the vague sentence with a precise one, and
             // the constraint name stays out of it.
             throw dados::ErroDados(QStringLiteral("O registro não foi gravado."), QStringLiteral("23505"),
                                    QStringLiteral("duplicate key value violates unique constraint \"cliente_pkey\""));
         },
         QStringLiteral("Já existe um registro com estes dados.")},
        {"frase do conjunto",
         [] { throw dados::ErroDados(QStringLiteral("O campo \"Nome\" é obrigatório.")); },
         QStringLiteral("O campo \"Nome\" é obrigatório.")},
        {"biblioteca dentro de um conjunto",
         [] { throw dados::ErroDados::DeFora(QStringLiteral("basic_string::_M_create")); }, Generico},
        {"frase do sistema", [] { throw ErroOperador("A mesa {mesa} já está fechada.", {{"mesa", 3}}); },
         QStringLiteral("A mesa 3 já está fechada.")},
        {"frase do sistema ja composta",
         [] { throw ErroOperador(Frase("O certificado digital venceu em {data}.", {{"data", "01/12/2026"}})); },
         QStringLiteral("O certificado digital venceu em 01/12/2026.")},
        {"texto do servidor embrulhado",
         [] { throw std::runtime_error("canceling statement due to lock timeout"); }, Generico},
        {"libpq embrulhado",
         [] { throw std::runtime_error("could not connect to server: Connection refused"); }, Generico},
        {"biblioteca", [] { throw std::out_of_range("vector::_M_range_check: __n (which is 5) >= this->size()"); },
         Generico},
        {"comando", [] { throw std::runtime_error("erro em: select codmesa from mesa where codmesa = 3"); }, Generico},
        {"vazio", [] { throw std::runtime_error("  "); }, Generico},
        // A sentence in our language that is not thrown as ours is not ours.
        {"portugues noutro tipo", [] { throw std::runtime_error("A mesa 3 já está fechada."); }, Generico},
        {"curl sem resposta",
         [] { throw std::runtime_error("Operation timed out after 30001 milliseconds with 0 bytes received"); }, Generico},
        {"json", [] { throw std::runtime_error("[json.exception.type_error.302] type must be string, but is null"); },
         Generico},
        {"conversao da biblioteca", [] { throw std::invalid_argument("stoi"); }, Generico},
    };
    // The table holds the same words twice, "A mesa 3 já está fechada.": thrown as ErroOperador
    // they pass, thrown as runtime_error they give the generic sentence. The type decides, not the
    // language or the wording.
    for (const auto& c : casos) {
        try {
            c.lancar();
            // Reached when a case fails to throw; the failure is recorded under its name and the
            // loop goes on with the others.
            ADD_FAILURE() << c.nome;
        } catch (const std::exception& e) {
            EXPECT_EQ(TextoErroOperador(e), c.esperado) << c.nome;
            // A second check, independent of the table: even if an expected text were written
            // wrongly, technical wording in the result would still be caught.
            EXPECT_FALSE(TemTextoTecnico(TextoErroOperador(e))) << c.nome;
        }
    }
}

TEST(ErroOperador, RegistrarLevaOTextoInteiroAoLogSoQuandoOBancoNaoLevou) {
    QStringList log;
    // The recorder is a global hook and this lambda refers to the local list, so it has to be
    // cleared before the list goes out of scope. The checks below are the non-fatal kind, so a
    // failed one does not skip that step.
    GravadorErroOperador = [&](const QString& rotina, const QString& texto) { log << rotina + QLatin1Char('|') + texto; };
    const std::runtime_error lib("Failed to open /dev/ttyS9: Permission denied");
    // The operation's sentence comes first, then a line break, then the sentence for the cause.
    // For a foreign error the cause is the generic sentence, and the device path goes to the log.
    EXPECT_EQ(RegistrarErroOperador(lib, QStringLiteral("Gaveta"), QStringLiteral("A gaveta não abriu.")).texto(),
              QStringLiteral("A gaveta não abriu.\n") + Generico);
    const bd::ErroBD banco(bd::TipoErroBD::RegistroOcupado, QStringLiteral("canceling statement due to lock timeout"),
                           QStringLiteral("55P03"));
    // Without an operation's sentence the result is the cause alone, with no leading line break.
    // The log comparison at the end has no entry for "Liberar", so this call must not record the
    // database error again.
    EXPECT_EQ(RegistrarErroOperador(banco, QStringLiteral("Liberar")).texto(),
              QString::fromUtf8(bd::MensagemRegistroOcupado));
    // A sentence of ours is not logged; what it carries from outside is.
    EXPECT_EQ(RegistrarErroOperador(ErroOperador("A impressora {fila} recusou o comando.", {{"fila", "bar"}}),
                                    QStringLiteral("Gaveta"))
                  .texto(),
              QStringLiteral("A impressora bar recusou o comando."));
    // Same sentence as before, now with an outside text attached: the operator sees no difference,
    // but the attached text is logged.
    EXPECT_EQ(RegistrarErroOperador(ErroOperador("A impressora {fila} recusou o comando.", {{"fila", "bar"}})
                                        .ComOriginal(QStringLiteral("client-error-not-possible")),
                                    QStringLiteral("Gaveta"))
                  .texto(),
              QStringLiteral("A impressora bar recusou o comando."));
    // Comparing the whole list checks the order and also the silence: four errors were registered
    // and just two left an entry, each under the routine that was passed in.
    EXPECT_EQ(log, (QStringList{QStringLiteral("Gaveta|Failed to open /dev/ttyS9: Permission denied"),
                                QStringLiteral("Gaveta|client-error-not-possible")}));
    GravadorErroOperador = nullptr;
}

// What the system, the C and C++ libraries, Qt, libcurl, OpenSSL, libxml2, an
// HTTP server, a marketplace or the tax authority write never reaches the
// operator, alone, quoted or after one of our clauses, in English or in
// Portuguese: the operation's sentence stands for it and the original goes to
// the log.
TEST(ErroOperador, TextoDeForaViraAFraseDaOperacaoEVaiAoLog) {
    // Each text is thrown below as a plain runtime_error. The list includes Portuguese sentences
    // and sentences that begin like the system's own, since neither may let a foreign text
    // through.
    const char* textos[] = {
        // strerror
        "No space left on device", "Read-only file system", "Too many open files", "Permission denied",
        "No such file or directory", "Input/output error", "Disk quota exceeded", "Operation not permitted",
        "Resource temporarily unavailable", "Cannot allocate memory", "Connection reset by peer", "Broken pipe",
        "Network is unreachable", "Unknown error 512",
        // Qt network and files
        "Host not found", "The remote host closed the connection", "Socket operation timed out",
        "SSL handshake failed", "Unknown error", "Connection refused",
        // HTTP, a browser-style code, a platform's token answer
        "Internal Server Error", "Unauthorized", "Forbidden", "Not Found", "Bad Gateway", "Service Unavailable",
        "Bad Request", "Gateway Timeout", "HTTP 500", "Erro: ERR_CONNECTION_REFUSED", "Token Expired",
        // Windows-era components
        "Invalid class typecast", "Access violation at address 004F3A2C in module 'x.exe'",
        "List index out of bounds (3)",
        // libcurl, OpenSSL, libxml2, zlib, the C++ library, JSON
        "Couldn't resolve host name", "Timeout was reached", "Failure when receiving data from the peer",
        "error:0308010C:digital envelope routines::unsupported", "mac verify failure",
        "Start tag expected, '<' not found", "incorrect header check", "basic_string::_M_create",
        "std::bad_alloc", "stoi", "vector::_M_range_check: __n (which is 5) >= this->size() (which is 2)",
        "[json.exception.type_error.302] type must be string, but is null",
        // ours with theirs inside, quoted or after a colon
        "O pedido não foi importado: \"relation pedido does not exist\"",
        "Falha ao gravar o arquivo: No space left on device", "Erro HTTP: 500 Internal Server Error",
        "A mesa 3 não foi aberta: Unauthorized", "Relatório fechamento: Invalid class typecast",
        "Não foi possível gravar /srv/mesalto/confrest.ini: No space left on device",
        "Erro ao conectar Connection refused", "Falha no pedido Internal Server Error",
        "O iFood respondeu 503 Service Unavailable",
        // a platform's or a server's own Portuguese
        "Pedido não encontrado", "Loja fechada para pedidos", "Rejeição 539: Duplicidade de NF-e",
        "não foi possível conectar ao servidor",
    };
    QStringList log;
    GravadorErroOperador = [&](const QString& rotina, const QString& texto) { log << rotina + QLatin1Char('|') + texto; };
    // The same operation sentence serves every text, so the expected result is fixed and just the
    // logged original varies.
    const QString operacao = QStringLiteral("O arquivo não foi gravado.");
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        // The log is emptied before each of the four routes below, so each comparison asks for
        // exactly one entry from that route.
        log.clear();
        // The question about origin must itself leave the log alone: it is asked between the
        // clearing and the comparison, and an entry from it would make two.
        EXPECT_FALSE(EhErroDoSistema(std::runtime_error(t))) << t;
        EXPECT_EQ(TextoErroOperador(std::runtime_error(t)).texto(), Generico) << t;
        // TextoErroOperador has no parameter for a routine, so its entry is filed under its own
        // name. Asking for the text is therefore not free of effects: each call on a foreign error
        // writes to the log.
        EXPECT_EQ(log, QStringList{QStringLiteral("TextoErroOperador|") + texto}) << t;
        log.clear();
        EXPECT_EQ(RegistrarErroOperador(std::runtime_error(t), QStringLiteral("Gravar"), operacao).texto(),
                  operacao + QLatin1Char('\n') + Generico)
            << t;
        // The text must arrive unchanged, accents and quotes included, because the log is the
        // place where the cause can still be read.
        EXPECT_EQ(log, QStringList{QStringLiteral("Gravar|") + texto}) << t;
        // Kept in a result object: the operation's sentence, the text to the log.
        log.clear();
        // This route takes a text instead of an exception, and its arguments come in another
        // order: operation first, then routine, whereas RegistrarErroOperador takes the routine
        // before the operation.
        EXPECT_EQ(FraseDaOperacao(operacao, QStringLiteral("Importar"), texto).texto(),
                  operacao + QLatin1Char('\n') + Generico)
            << t;
        EXPECT_EQ(log, QStringList{QStringLiteral("Importar|") + texto}) << t;
        // Carried by one of our sentences as its original: ours is shown, theirs logged.
        log.clear();
        // The system's sentence is specific enough to stand alone, so the generic one is not added
        // to it.
        EXPECT_EQ(TextoErroOperador(ErroOperador("O pedido não foi importado.").ComOriginal(texto)).texto(),
                  QStringLiteral("O pedido não foi importado."))
            << t;
        // The entry holds the attached original and not the sentence shown, so the two can be told
        // apart when reading the log.
        EXPECT_EQ(log, QStringList{QStringLiteral("TextoErroOperador|") + texto}) << t;
    }
    // Clears the global hook, since it refers to a list that ends with this test and later tests
    // share the same hook.
    GravadorErroOperador = nullptr;
}

// The system's own sentences pass whole with what they name: a product, a
// customer, a printer in lower case, a name that reads like a server's text
// or holds quotes and markup, figures, money, a date, a path. Nothing goes to
// the log for them.
TEST(ErroOperador, FraseDoProprioSistemaPassaInteiraComOsNomesQueLeva) {
    // Values are put in place of named markers, and an inserted value is not expanded again: a
    // product called "<b>X-Burger</b> {mesa}" keeps its braces and its markup. A marker with no
    // value given stays as written, as {nome} does. The figure 5000000000 exceeds 32 bits and must
    // come out whole.
    struct Caso {
        ErroOperador erro;
        const char* esperado;
    } casos[] = {
        {ErroOperador("Produto sem estoque: {produto}", {{"produto", "coca cola lata"}}),
         "Produto sem estoque: coca cola lata"},
        {ErroOperador("O cliente {cliente} já está cadastrado.", {{"cliente", "joão da silva"}}),
         "O cliente joão da silva já está cadastrado."},
        {ErroOperador("A impressora {impressora} está parada.", {{"impressora", "caixa bar"}}),
         "A impressora caixa bar está parada."},
        {ErroOperador("O garçom {garcom} não tem permissão para cancelamento de item.", {{"garcom", "zé carlos"}}),
         "O garçom zé carlos não tem permissão para cancelamento de item."},
        {ErroOperador("O produto \"{produto}\" não tem impressora de produção.", {{"produto", "Token Expired"}}),
         "O produto \"Token Expired\" não tem impressora de produção."},
        {ErroOperador("O produto \"{produto}\" não tem impressora de produção.", {{"produto", "<b>X-Burger</b> {mesa}"}}),
         "O produto \"<b>X-Burger</b> {mesa}\" não tem impressora de produção."},
        {ErroOperador("A mesa {mesa} já está fechada.", {{"mesa", 3}}), "A mesa 3 já está fechada."},
        {ErroOperador("Troco de R$ {troco} para a conta de {conta}.", {{"troco", "5,13"}, {"conta", "15,40"}}),
         "Troco de R$ 5,13 para a conta de 15,40."},
        {ErroOperador("Não foi possível gravar o arquivo {arquivo}: o disco está cheio. O arquivo anterior foi mantido.",
                      {{"arquivo", "/srv/mesalto/confrest.ini"}}),
         "Não foi possível gravar o arquivo /srv/mesalto/confrest.ini: o disco está cheio. O arquivo anterior foi "
         "mantido."},
        {ErroOperador("Impossível Utilizar A Configuração NOME AO ABRIR MESA E LOCALIZAÇÃO AO MESMO TEMPO!"),
         "Impossível Utilizar A Configuração NOME AO ABRIR MESA E LOCALIZAÇÃO AO MESMO TEMPO!"},
        {ErroOperador("Operação Realizada com Suscesso"), "Operação Realizada com Suscesso"},
        {ErroOperador("Valor {valor} com {nome} desconhecido.", {{"valor", qint64(5000000000)}}),
         "Valor 5000000000 com {nome} desconhecido."},
        {ErroOperador(Frase("Sem conexão com o banco de dados: a operação não foi concluída. Tente de novo quando a "
                            "conexão voltar.")),
         "Sem conexão com o banco de dados: a operação não foi concluída. Tente de novo quando a conexão voltar."},
    };
    QStringList log;
    // The routine is ignored here because the log is expected to stay empty; the text is kept so
    // that a failure can print what was written.
    GravadorErroOperador = [&](const QString&, const QString& texto) { log << texto; };
    for (const Caso& c : casos) {
        const QString esperado = QString::fromUtf8(c.esperado);
        EXPECT_EQ(c.erro.frase(), esperado);
        // what() must carry the same finished sentence in UTF-8, so code that knows just
        // std::exception still gets the names filled in.
        EXPECT_EQ(QString::fromUtf8(c.erro.what()), esperado);
        EXPECT_TRUE(EhErroDoSistema(c.erro)) << c.esperado;
        EXPECT_EQ(TextoErroOperador(c.erro).texto(), esperado);
        // The specific sentence takes the place that the generic one has for foreign errors, after
        // the operation's line.
        EXPECT_EQ(RegistrarErroOperador(c.erro, QStringLiteral("Lancar"), QStringLiteral("O item não foi lançado."))
                      .texto(),
                  QStringLiteral("O item não foi lançado.\n") + esperado);
        // Thrown and caught as any error, it is still the system's.
        try {
            // Throwing copies the error and the handler sees it through the base class, so this
            // shows that the origin survives both steps and does not depend on the static type.
            throw c.erro;
        } catch (const std::exception& e) {
            EXPECT_EQ(TextoErroOperador(e).texto(), esperado);
        }
    }
    // Covers every route taken in the loop at once: for each sentence, three texts were asked for
    // and nothing may have been recorded.
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
    GravadorErroOperador = nullptr;
    // The generic sentence is ours too.
    EXPECT_EQ(TextoGenericoOperador().texto(), Generico);
    // The generic sentence speaks of an error and a log, and still must not be taken for technical
    // text; otherwise the check in the first test would reject the very sentence that replaces
    // foreign texts.
    EXPECT_FALSE(TemTextoTecnico(Generico));
}

} // namespace
} // namespace mesalto::erros
