/*
 * Gives each test a seeded database, four CUPS queues leading to printers the test can read, and a
 * print server whose passes run on request. SetUp ties them together: a queue's name goes into
 * impressora, and the id of that row links it to products and settings, so a database line ends as
 * a job at a known printer. Tests insert lines, run passes with tick or tickAte, then compare the
 * line's state with the printed text. iniciarComandor instead runs the program as a process of its
 * own, configured through an ini file.
 */
#include "fixture_comandor.h"

#include "comandor/opcoes_comandor.h"
#include "shell/dm_conexao.h"
#include "shell/log.h"
#include "suporte/cups_teste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <iostream>
#include <unistd.h>

namespace mesalto::teste {

// A failed ASSERT here returns from this function only. A derived SetUp must check
// HasFatalFailure() before going on, since servidor and the queues may still be null.
void ComandorTeste::SetUp() {
    TesteComBanco::SetUp();
    ASSERT_TRUE(exigirCups());
    shell::definirPastaPrograma(pasta.caminho());
    // CUPS queue names are shared by the whole machine, so a fixed name could collide with the
    // queue of another run.
    cozinha = std::make_unique<FilaCups>(nomeFilaUnico("COZ"), redeCozinha.porta());
    bar = std::make_unique<FilaCups>(nomeFilaUnico("BAR"), redeBar.porta());
    guia = std::make_unique<FilaCups>(nomeFilaUnico("GUIA"), redeGuia.porta());
    conta = std::make_unique<FilaCups>(nomeFilaUnico("CONTA"), redeConta.porta());
    auto& c = conn();
    // The UPDATE of configuracao2 further down has an effect only if a row exists, so row 1 is
    // ensured here and kept if already present.
    c.executar("INSERT INTO configuracao (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
    c.executar("INSERT INTO configuracao2 (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
    c.executar("INSERT INTO emitente (nomefantasia, razaosocial, telefone) VALUES ('CASA DO "
               "TESTE', 'CASA LTDA', '1130001000')");
    // Seller 3 and employee 7 are the ids that itemMesa and entrega write into their rows.
    c.executar("INSERT INTO funcionario (codfuncionario, nome) VALUES (7, 'JOANA')");
    c.executar("INSERT INTO vendedor (codvendedor, nome, codfuncionario) VALUES (3, 'JOANA', 7)");
    // Links use the returned id, not the queue name, so a test can move a printer to another queue
    // by updating this one column.
    auto registrar = [&](const char* nome, const QString& fila) {
        return c
            .executar("INSERT INTO impressora (nome, impressora) VALUES (:n, :f) RETURNING id",
                      {{"n", QString::fromLatin1(nome)}, {"f", fila}})
            .unicoValor()
            .toInt();
    };
    idCozinha = registrar("COZINHA", cozinha->nome());
    idBar = registrar("BAR", bar->nome());
    idGuia = registrar("GUIAS", guia->nome());
    idConta = registrar("CONTA", conta->nome());
    c.executar(
        "UPDATE configuracao2 SET impressora_guiaentrega_id = :g, impressora_guiabalcao_id = :g,"
        " impressora_conferencia_id = :c",
        {{"g", idGuia}, {"c", idConta}});
    // Products 1 and 5 go to the kitchen, 3 and 4 to the bar. Products 2 and 6 get no printer
    // here; a test that needs one adds it with ligar.
    c.executar(
        "INSERT INTO produto (codproduto, descricao, tipo) VALUES "
        "(1, 'PIZZA CALABRESA', 'Produto'), (2, 'BACON', 'Acréscimo'), (3, 'SUCO LARANJA', "
        "'Produto'),"
        "(4, 'CERVEJA', 'Produto'), (5, 'HAMBURGUER', 'Produto'), (6, 'REFRIGERANTE', 'Produto')");
    c.executar("INSERT INTO impressora_produto (impressora_id, codproduto) VALUES (:c, 1), (:b, "
               "3), (:b, 4), (:c, 5)",
               {{"c", idCozinha}, {"b", idBar}});
    // Table and order point at each other, so the table goes in first without its order and is
    // linked once order 500 exists.
    c.executar("INSERT INTO mesa (codmesa, nome, status) VALUES (12, '12', 'ABERTA')");
    c.executar("INSERT INTO pedido (codpedido, codmesa, codvendedor, dataemisao, datahoraabertura)"
               " VALUES (500, 12, 3, current_date, localtimestamp)");
    c.executar("UPDATE mesa SET codpedido = 500 WHERE codmesa = 12");
    c.executar(
        "INSERT INTO cliente (codcliente, razaosocialnome, logradouro, numero, bairro, telefone)"
        " VALUES (50, 'MARIA SILVA', 'RUA DAS FLORES', '10', 'CENTRO', '1133334444')");

    impressao::OpcoesImpressao o =
        comandor::OpcoesImpressaoComandor([this]() -> bd::Conexao& { return conn(); });
    o.esperaTrabalhoMs = 15000;
    unidade = std::make_unique<impressao::TImpressoresRestV3>(
        [this]() -> bd::Conexao& { return conn(); }, o);
    // The server is handed unidade by reference, so unidade is created first and TearDown destroys
    // it after the server.
    servidor = std::make_unique<comandor::TServidorImpressao>(
        [this]() -> bd::Conexao& { return conn(); }, *unidade);
    servidor->Timer1().stop();
    servidor->PrepararPasses();
}

// The order matters: the log is read while the program folder is still set, the server goes before
// the printing unit it was given, the queues go after both, and the database closes last because
// the lambdas reach it through conn().
void ComandorTeste::TearDown() {
    // the error log tells why a paper did not come out
    if (HasFailure()) {
        QFile log(shell::caminhoLogErro());
        if (log.open(QIODevice::ReadOnly))
            std::cerr << log.readAll().toStdString();
    }
    servidor.reset();
    unidade.reset();
    cozinha.reset();
    bar.reset();
    guia.reset();
    conta.reset();
    shell::definirPastaPrograma(QString());
    TesteComBanco::TearDown();
}

// Stopping the timer after the pass keeps another from starting by itself when a test processes Qt
// events.
void ComandorTeste::tick() {
    servidor->Tick();
    servidor->Timer1().stop();
}

// Runs a pass before each check, then pauses 100 ms, so 20000 ms allows about 200 passes at most.
// Time is checked only between passes, so a slow one can overrun the limit. The last check catches
// a condition met during the final pause; with ms at 0 it is the only thing that runs.
bool ComandorTeste::tickAte(const std::function<bool()>& pronto, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        tick();
        if (pronto()) return true;
        QThread::msleep(100);
    }
    return pronto();
}

// Keeps the order of trabalhos(), so at(1) is the text of the second job.
QStringList ComandorTeste::textos(const ImpressoraDeRede& r) {
    QStringList t;
    for (const QByteArray& j : r.trabalhos())
        t << textoDoPdf(j);
    return t;
}

// A null estado is stored as SQL NULL, which estadoMesa reads back as the text "NULL". The unit
// price is fixed at 10, so a quantity of 2 gives totals of 20. The casts matter for fractions:
// beside the integer 10, PostgreSQL would take an untyped parameter as an integer and refuse 0.5.
void ComandorTeste::itemMesa(int seq, int codpedido, int prod, double qtd, const char* estado,
                             const char* obs, int pai) {
    conn().executar("INSERT INTO produtopedido (sequencia, codpedido, codproduto, quantidade, "
                    "impressao, observacoes,"
                    " sequenciaacrescimo, codvendedor, situacao, datahorainsercao, prioridade, "
                    "valorunitario, valortotal, totalproduto)"
                    " VALUES (:s, :p, :prod, CAST(:q AS numeric), :e, :o, :pai, 3, 'Válido', "
                    "localtimestamp, '0', 10, 10 * CAST(:q AS numeric), 10 * CAST(:q AS numeric))",
                    {{"s", seq},
                     {"p", codpedido},
                     {"prod", prod},
                     {"q", qtd},
                     {"e", estado ? QVariant(QString::fromLatin1(estado)) : QVariant()},
                     {"o", QString::fromUtf8(obs)},
                     {"pai", pai}});
}

QString ComandorTeste::estadoMesa(int seq) {
    return conn()
        .executar("SELECT coalesce(impressao, 'NULL') FROM produtopedido WHERE sequencia = :s",
                  {{"s", seq}})
        .unicoValor()
        .toString();
}

// The amounts are fixed, 45 in products plus a fee of 5 making 50, and do not follow the lines
// itemEntrega adds.
void ComandorTeste::entrega(int cod, const char* tipo, bool ficha, bool fichaApp) {
    conn().executar(
        "INSERT INTO entrega (codentrega, codcliente, tipo, ficha, fichaapp, datahorasolicitacao, "
        "status,"
        " totalprodutos, taxaentrega, taxatotalgeral, troco, observacoes, codfuncionario)"
        " VALUES (:c, 50, :t, :f, :fa, localtimestamp, 'Aberta', 45, 5, 50, 0, 'SEM CEBOLA', 7)",
        {{"c", cod}, {"t", QString::fromLatin1(tipo)}, {"f", ficha}, {"fa", fichaApp}});
}

// At the fixed price of 15, a quantity of 3 gives 45, the product total that entrega writes.
// componenteDe takes the sequence of the main line this one belongs to.
void ComandorTeste::itemEntrega(int seq, int codentrega, int prod, double qtd, const char* obs,
                                int componenteDe, const char* estado) {
    conn().executar("INSERT INTO produtoentrega (sequencia, codentrega, codproduto, quantidade, "
                    "valorunitario, valortotal,"
                    " observacoes, seq_principal_adicional, impressao, datahorainsercao)"
                    " VALUES (:s, :c, :p, CAST(:q AS numeric), 15, 15 * CAST(:q AS numeric), :o, "
                    ":pai, :e, localtimestamp)",
                    {{"s", seq},
                     {"c", codentrega},
                     {"p", prod},
                     {"q", qtd},
                     {"o", QString::fromUtf8(obs)},
                     {"pai", componenteDe},
                     {"e", estado ? QVariant(QString::fromLatin1(estado)) : QVariant()}});
}

QString ComandorTeste::estadoEntrega(int seq) {
    return conn()
        .executar("SELECT coalesce(impressao, 'NULL') FROM produtoentrega WHERE sequencia = :s",
                  {{"s", seq}})
        .unicoValor()
        .toString();
}

// Adds to the links made in SetUp and replaces none: ligar(1, idBar) leaves the pizza with both
// the kitchen and the bar.
void ComandorTeste::ligar(int prod, int impressoraId) {
    conn().executar("INSERT INTO impressora_produto (impressora_id, codproduto, ordem) VALUES (:i, :p, 2)",
                    {{"i", impressoraId}, {"p", prod}});
}

// The caller owns the process and ends it with encerrar. Calling again with the same folder reuses
// the executable but rewrites the ini file. Failures are reported with EXPECT because ASSERT
// cannot be used in a function that returns a value.
std::unique_ptr<QProcess> ComandorTeste::iniciarComandor(PastaTemporaria& estacao, const bd::ParametrosConexao& p,
                                                         int tempoMs) {
    const QString exe = estacao.arquivo(QStringLiteral("Comandor"));
    // A hard link: a copy being written while another thread forks (a print
    // job's process) can leave the file busy when it is started.
    if (!QFile::exists(exe) && ::link(COMANDOR_EXECUTAVEL, QFile::encodeName(exe).constData()) != 0) {
        // A hard link cannot cross file systems, so a temporary folder on another one gets a copy.
        EXPECT_TRUE(QFile::copy(QStringLiteral(COMANDOR_EXECUTAVEL), exe)) << exe.toStdString();
    }
    QFile ini(estacao.arquivo(QStringLiteral("arquivo.ini")));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[bd]\r\nnome=%1\r\nhost=%2\r\n[dadosbanco]\r\nlogin=%3\r\nporta=%4\r\nsenha=%5\r\n"
                             "[comanda]\r\ntempo=%6\r\n")
                  .arg(p.banco, p.host, p.usuario)
                  .arg(p.porta)
                  .arg(p.senha)
                  .arg(tempoMs)
                  .toUtf8());
    ini.close();
    QDir().mkpath(estacao.arquivo(QStringLiteral("run")));
    // The XDG rules require the runtime folder to be accessible to its owner only.
    QFile::setPermissions(estacao.arquivo(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto proc = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child must not open windows on the desktop running the tests, nor inherit the platform
    // plugin chosen for the test process.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // another workstation: its own single-instance lock
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), estacao.arquivo(QStringLiteral("run")));
    // and its own temporary folder, so a test sees what it leaves there
    QDir().mkpath(estacao.arquivo(QStringLiteral("tmp")));
    env.insert(QStringLiteral("TMPDIR"), estacao.arquivo(QStringLiteral("tmp")));
    proc->setProcessEnvironment(env);
    proc->setProcessChannelMode(QProcess::MergedChannels);
    proc->start(exe, {});
    EXPECT_TRUE(proc->waitForStarted(10000));
    return proc;
}

// Asks first, so the program can shut down in order, and kills it only after 10 s. If it had
// already ended, waitForFinished returns false at once and the kill has no effect.
void ComandorTeste::encerrar(QProcess& programa) {
    programa.terminate();
    if (!programa.waitForFinished(10000)) {
        programa.kill();
        programa.waitForFinished(5000);
    }
}

// While this object lives, an update that sets impressao to 1 in the table raises an error and
// leaves the row unmarked, as if the program had stopped between printing and marking; other
// values pass. The cast to text lets one function serve both text and numeric columns.
ComandorTeste::MarcacaoFalha::MarcacaoFalha(bd::Conexao& c, const QString& tabela) : m_c(c), m_tabela(tabela) {
    m_c.executar("CREATE OR REPLACE FUNCTION teste_marcacao_falha() RETURNS trigger LANGUAGE plpgsql AS"
                 " $$ BEGIN IF CAST(NEW.impressao AS text) = '1' THEN"
                 " RAISE EXCEPTION 'o programa parou antes de marcar'; END IF; RETURN NEW; END $$");
    m_c.executar(QStringLiteral("CREATE TRIGGER teste_marcacao_falha BEFORE UPDATE OF impressao ON %1"
                                " FOR EACH ROW EXECUTE FUNCTION teste_marcacao_falha()")
                     .arg(m_tabela));
}

// An exception leaving a destructor would end the whole test program, so a failed DROP is
// swallowed. The function stays in the database, and CREATE OR REPLACE copes with that next time.
ComandorTeste::MarcacaoFalha::~MarcacaoFalha() {
    try {
        m_c.executar(QStringLiteral("DROP TRIGGER teste_marcacao_falha ON %1").arg(m_tabela));
    } catch (...) {
    }
}

// A NULL result also reads as 0, so a query that must tell the two apart needs its own coalesce.
int ComandorTeste::inteiro(const QString& sql, const bd::Parametros& p) {
    return conn().executar(sql, p).unicoValor().toInt();
}

} // namespace mesalto::teste
