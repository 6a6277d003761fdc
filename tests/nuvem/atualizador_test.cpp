/*
 * Exercises the update chain end to end: asking the API for the published version, downloading the
 * package over HTTPS, checking hashes, unpacking, and starting the updater. A local HTTPS server
 * answers from fields of the fixture, and a temporary folder plays the program's folder, so a test
 * sets versions, package and status, runs the chain, and then looks at the files, the requests
 * received and the lines written by a shell script that takes the updater's place. Transfers
 * advance through the Qt event loop of the test's thread, so waits have to process events rather
 * than just sleep. The program information, folder and configuration are global, which is why the
 * fixture sets them before each test and clears them afterwards.
 */
#include "nuvem/arquivo_info.h"
#include "nuvem/atualizador.h"
#include "nuvem/download.h"
#include "plataforma/http/servidor_https_teste.h"
#include "shell/log.h"
#include "shell/mensagens.h"
#include "shell/programa.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <mutex>

using namespace mesalto;
using namespace mesalto::nuvem;
using teste::PedidoHttp;
using teste::RespostaHttp;

namespace {

struct EntradaZip {
    QString nome;
    QByteArray conteudo;
    bool executavel = false;
};

// Writes the archive to caminho and returns its bytes. The file stays on disk, so callers remove
// it once they have the bytes. Entry names are stored as given, "../" and leading slashes
// included, which is how the tests build archives that must be refused.
QByteArray criarZip(const QString& caminho, const std::vector<EntradaZip>& entradas) {
    zipFile z = zipOpen64(QFile::encodeName(caminho).constData(), APPEND_STATUS_CREATE);
    EXPECT_NE(z, nullptr);
    for (const auto& e : entradas) {
        zip_fileinfo info{};
        // The upper 16 bits of external_fa hold the Unix mode: 0100755 is a regular file with
        // execute permission, 0100644 one without. An extractor that honours the mode can run the
        // script straight after unpacking.
        info.external_fa = uLong(e.executavel ? 0100755 : 0100644) << 16;
        zipOpenNewFileInZip(z, e.nome.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(z, e.conteudo.constData(), unsigned(e.conteudo.size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QString hex(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// The stand-in updater: appends a line to "iniciado.txt" beside it.
QByteArray scriptAtualizador(const QByteArray& marca) {
    // $0 is the script's own path, so the line lands in the script's folder whatever the working
    // directory is. Appending keeps one line per start, which lets tests count runs, and marca
    // tells which copy ran. A different marca also gives the script a different SHA-256.
    return "#!/bin/sh\necho " + marca + " >> \"$(dirname \"$0\")/iniciado.txt\"\n";
}

QByteArray sidecar(const QString& produto, int versao) {
    return QStringLiteral("CompanyName=Quorvel\nProductName=%1\nFileVersion=%2.0.0.0\n").arg(produto).arg(versao).toUtf8();
}

// A failed ASSERT_TRUE leaves only this helper, not the calling test, so the test goes on with the
// file missing and fails again further down.
void gravar(const QString& caminho, const QByteArray& dados, bool executavel = false) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
    f.close();
    if (executavel)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// The starting state is "nothing to update": the running program and the published one are both
// 400, and the published updater is 21. Each test moves away from that by changing a field or
// putting files in the folder.
class Atualizacao : public ::testing::Test {
protected:
    void SetUp() override {
        shell::definirPastaPrograma(pasta.caminho());
        ReiniciarEstadoAtualizacao();
        DefinirInfoDoPrograma({{QStringLiteral("InternalName"), QStringLiteral("Mesalto")},
                               {QStringLiteral("FileDescription"), QStringLiteral("Mesalto")},
                               {QStringLiteral("FileVersion"), QStringLiteral("400.0.0.0")}});
        // Holds the updater script and its version file, at the same version 21 the server
        // publishes, so unpacking it leaves an updater that counts as current. The archive is
        // deleted after reading, so the folder starts without any package.
        pacote = criarZip(pasta.arquivo(QStringLiteral("modelo.zip")),
                          {{NomeAtualizador, scriptAtualizador("novo"), true},
                           {NomeAtualizador + QStringLiteral(".versao"), sidecar(NomeAtualizador, 21)}});
        QFile::remove(pasta.arquivo(QStringLiteral("modelo.zip")));
        cfg.endereco = servidor.url(QStringLiteral("/api/"));
        cfg.usuario = QStringLiteral("quorvel");
        cfg.senha = QStringLiteral("segredo-da-api");
        cfg.caBundle = teste::cadeiaTeste().ca;
        cfg.sha256Pacote = hex(pacote);
        // Matches only the script marked "novo"; a test that wants another script started has to
        // configure that script's hash.
        cfg.sha256Atualizador = hex(scriptAtualizador("novo"));
        cfg.tempoMs = 3000;
        DefinirConfiguracaoAtualizacao(&cfg);
    }
    void TearDown() override {
        // A transfer still running would need the configuration, folder and server that are about
        // to go, so it is waited for before anything is cleared.
        esperarDownload();
        DefinirConfiguracaoAtualizacao(nullptr);
        DefinirInfoDoPrograma({});
        shell::definirPastaPrograma({});
    }

    // Answers are chosen by path prefix and built from the fields at the time of the request, so a
    // test can publish a new version between two calls. Paths that match no prefix get a 404. The
    // lock lets one request at a time build its answer.
    RespostaHttp atender(const PedidoHttp& p) {
        std::lock_guard g(m);
        RespostaHttp r;
        r.tipo = "application/json";
        if (p.caminho.startsWith("/api/getversao?projeto=Mesalto")) {
            r.corpo = QStringLiteral("{\"codprogramas\":1,\"nomeprograma\":\"Mesalto\",\"versao\":%1}").arg(versaoMesalto).toUtf8();
        } else if (p.caminho.startsWith("/api/getversao?projeto=VianorAtualizacao")) {
            r.corpo = QStringLiteral("{\"codprogramas\":2,\"versao\":%1,\"url\":\"%2\"}")
                          .arg(versaoAtualizador)
                          .arg(servidor.url(QStringLiteral("/pacotes/qualquer-nome.zip?t=1")))
                          .toUtf8();
        } else if (p.caminho.startsWith("/pacotes/")) {
            r.status = statusPacote;
            r.tipo = "application/zip";
            r.corpo = statusPacote == 200 ? pacoteServido : QByteArray("nao achei");
        } else {
            r.status = 404;
        }
        return r;
    }
    int pedidosA(const QByteArray& prefixo) const {
        int n = 0;
        for (const auto& p : servidor.pedidos())
            if (p.caminho.startsWith(prefixo))
                ++n;
        return n;
    }
    // Processes events until no download is running, for at least 50 ms and at most 10 s. The
    // minimum gives a chain that starts its transfer from a queued event time to do so: after 20
    // ms with nothing running, the loop still goes on.
    void esperarDownload() {
        QElapsedTimer t;
        t.start();
        while ((BaixandoAtualizador() || t.elapsed() < 50) && t.elapsed() < 10000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        QCoreApplication::processEvents();
    }
    // Lines the stand-in updater wrote (it runs detached: wait a moment).
    QStringList iniciados(int esperados) {
        QElapsedTimer t;
        t.start();
        QStringList l;
        do {
            QFile f(pasta.arquivo(QStringLiteral("iniciado.txt")));
            if (f.open(QIODevice::ReadOnly))
                l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // With esperados at 1 the loop ends as soon as one line is there. With 0 the size test
            // is true from the start, so the elapsed time decides: only after 300 ms without
            // waiting for lines does an empty list count as "not started". After 5 s whatever was
            // found is returned.
            if (l.size() >= esperados && (esperados > 0 || t.elapsed() > 300))
                break;
            QThread::msleep(10);
        } while (t.elapsed() < 5000);
        return l;
    }
    // The product name in the version file is the same whatever nome is, so a file placed under
    // another name is still recognised as a second updater.
    void colocarAtualizador(const QString& nome, int versao, const QByteArray& marca) {
        gravar(pasta.arquivo(nome), scriptAtualizador(marca), true);
        gravar(pasta.arquivo(nome + QStringLiteral(".versao")), sidecar(NomeAtualizador, versao));
    }

    teste::PastaTemporaria pasta;
    std::mutex m;
    int versaoMesalto = 400;
    int versaoAtualizador = 21;
    int statusPacote = 200;
    // pacote is the good package and pacoteServido what the server hands out. The second starts
    // empty, so a test that expects a successful download has to fill it.
    QByteArray pacote, pacoteServido;
    ConfiguracaoAtualizacao cfg;
    // Declared last, so it is built after the fields its handler reads and destroyed before them.
    teste::ServidorHttpsTeste servidor{[this](const PedidoHttp& p) { return atender(p); },
                                       teste::ServidorHttpsTeste::Opcoes{true, false, 120000}};
};

} // namespace

TEST(ArquivoInfo, VersaoEPublicacaoVemDoArquivoAoLado) {
    teste::PastaTemporaria p;
    struct Caso {
        const char* fileVersion;
        int versao;
    };
    const Caso casos[] = {{"144.0.0.0", 144}, {"abc.1.0", 0}, {"", 0}, {"7", 7}};
    for (const auto& c : casos) {
        gravar(p.arquivo(QStringLiteral("prog")), "x");
        gravar(p.arquivo(QStringLiteral("prog.versao")), QByteArray("FileVersion=") + c.fileVersion + "\n");
        EXPECT_EQ(TArquivoInfo(p.arquivo(QStringLiteral("prog"))).Versao(), c.versao) << c.fileVersion;
    }
    EXPECT_EQ(TArquivoInfo(p.arquivo(QStringLiteral("nao-existe"))).Versao(), 0);
    EXPECT_EQ(TArquivoInfo(p.arquivo(QStringLiteral("nao-existe"))).ProductName(), QString());

    gravar(p.arquivo(QStringLiteral("prog.versao")), "FileVersion=400.0.0.0\n");
    TArquivoInfo info(p.arquivo(QStringLiteral("prog")));
    // Without a published program attached there is nothing to compare with, so no update is
    // reported. After that only a higher number counts: 400 against 400 is false, 401 against 400
    // is true.
    EXPECT_FALSE(info.PossuiAtualizacao());
    TPrograma publicado;
    publicado.Versao = 400;
    info.Programa = &publicado;
    EXPECT_FALSE(info.PossuiAtualizacao());
    publicado.Versao = 401;
    EXPECT_TRUE(info.PossuiAtualizacao());
}

TEST(ArquivoInfo, ListaSoDaFamiliaEUnicoPorProduto) {
    teste::PastaTemporaria p;
    const auto colocar = [&](const QString& nome, const QByteArray& valores) {
        gravar(p.arquivo(nome), "x");
        gravar(p.arquivo(nome + QStringLiteral(".versao")), valores);
    };
    colocar(QStringLiteral("a"), "ProductName=VianorAtualizacao\n");
    colocar(QStringLiteral("b"), "ProductName=VIANORATUALIZACAO\n");
    colocar(QStringLiteral("c"), "ProductName=Outro\nCompanyName=Quorvel Sistemas\n");
    colocar(QStringLiteral("d"), "ProductName=Editor\nCompanyName=Outra\n");
    gravar(p.arquivo(QStringLiteral("e")), "sem arquivo de versao");
    ListaArquivoInfo unicos, todos;
    // a and b match by product name, ignoring case, and c by a company name that has a further
    // word after it; d, e and the empty path do not qualify. The full list therefore has three
    // entries, and the unique one drops b as a repeat of a, leaving a and c.
    for (const char* n : {"a", "b", "c", "d", "e", ""}) {
        AdicionarArquivoInfo(&unicos, n[0] ? p.arquivo(QString::fromLatin1(n)) : QString(), true);
        AdicionarArquivoInfo(&todos, n[0] ? p.arquivo(QString::fromLatin1(n)) : QString(), false);
    }
    // No assertion goes with this call: it only has to return normally when there is no list.
    AdicionarArquivoInfo(nullptr, p.arquivo(QStringLiteral("a")), false);
    ASSERT_EQ(unicos.size(), 2u);
    EXPECT_EQ(unicos[0]->Filename(), p.arquivo(QStringLiteral("a")));
    EXPECT_EQ(unicos[1]->Filename(), p.arquivo(QStringLiteral("c")));
    EXPECT_EQ(todos.size(), 3u);
}

TEST(Download, NomeDoArquivoEVelocidade) {
    EXPECT_EQ(TCDownload::NomeDaUrl(QStringLiteral("https://h/x/pacote.zip")), QStringLiteral("pacote.zip"));
    // The slash inside the query must not be taken for a path separator, which would give "c" as
    // the name.
    EXPECT_EQ(TCDownload::NomeDaUrl(QStringLiteral("https://h/x/pacote.zip?a=b/c")), QStringLiteral("pacote.zip"));
    EXPECT_EQ(TCDownload::NomeDaUrl(QStringLiteral("pacote.zip")), QStringLiteral("pacote.zip"));
    // no time elapsed since the start: no progress
    EXPECT_EQ(TCDownload::VelocidadeKBs(5000, 0), -1);
    // 2,048,000 bytes in 1000 ms is 2,048,000 / 1024 = 2000 KB per second.
    EXPECT_EQ(TCDownload::VelocidadeKBs(2048 * 1000, 1000), 2000);
}

TEST_F(Atualizacao, DownloadGravaNaPastaDoProgramaSubstituindoEFalhaSemArquivo) {
    pacoteServido = QByteArray(300000, 'z');
    // An older file under the same name, to show that the download replaces its contents.
    gravar(pasta.arquivo(QStringLiteral("qualquer-nome.zip")), "antigo");
    TCDownload d;
    d.CaBundle = cfg.caBundle;
    struct Fim {
        bool cancelado, sucesso;
        QString arquivo;
    };
    std::vector<Fim> fim;
    std::vector<qint64> inicio;
    QObject::connect(&d, &TCDownload::IniciaDownload, [&](const QString&, qint64 total) { inicio.push_back(total); });
    QObject::connect(&d, &TCDownload::TerminarDownload,
                     [&](bool c, bool s, const QString& a) { fim.push_back({c, s, a}); });
    // n is the total of finished transfers since the test began, not the number still to come, so
    // the second wait asks for 2.
    const auto esperarFim = [&](size_t n) {
        QElapsedTimer t;
        t.start();
        while (fim.size() < n && t.elapsed() < 10000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return fim.size() >= n;
    };
    ASSERT_TRUE(d.Baixar(servidor.url(QStringLiteral("/pacotes/qualquer-nome.zip?t=1"))));
    EXPECT_FALSE(d.Baixar(servidor.url(QStringLiteral("/pacotes/outro.zip")))); // one transfer at a time
    ASSERT_TRUE(esperarFim(1));
    EXPECT_FALSE(fim[0].cancelado);
    EXPECT_TRUE(fim[0].sucesso);
    EXPECT_EQ(fim[0].arquivo, pasta.arquivo(QStringLiteral("qualquer-nome.zip")));
    ASSERT_EQ(inicio.size(), 1u);
    // The size announced at the start is that of the body, 300000 bytes, and it is announced once.
    EXPECT_EQ(inicio[0], 300000);
    QFile f(pasta.arquivo(QStringLiteral("qualquer-nome.zip")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pacoteServido);
    f.close();

    statusPacote = 404;
    ASSERT_TRUE(d.Baixar(servidor.url(QStringLiteral("/pacotes/p.zip"))));
    ASSERT_TRUE(esperarFim(2));
    EXPECT_FALSE(fim[1].sucesso);
    // A failed transfer reports no file name, so a receiver has no path to open by mistake.
    EXPECT_EQ(fim[1].arquivo, QString());

    // plain http is refused before any request
    const int antes = int(servidor.pedidos().size());
    ASSERT_TRUE(d.Baixar(QStringLiteral("http://127.0.0.1:%1/pacotes/p.zip").arg(servidor.porta())));
    // Baixar returned true although the address was refused: the failure comes through the signal,
    // already emitted when the call returns, so no wait is needed here.
    ASSERT_EQ(fim.size(), 3u);
    EXPECT_FALSE(fim[2].sucesso);
    EXPECT_EQ(int(servidor.pedidos().size()), antes);
}

TEST_F(Atualizacao, MesmaVersaoPublicadaNaoAtualizaEAVersaoDoPrograma) {
    EXPECT_FALSE(TemAtualizacao());
    EXPECT_EQ(VersaoDoExecutavel(), QStringLiteral("400"));
    EXPECT_EQ(DescricaoDaVersao(), QStringLiteral("Mesalto : 400"));
    // the credentials go as basic authentication, the name URL-encoded
    const auto ps = servidor.pedidos();
    // One request in all: the version and description above came from the local program
    // information, not from the API.
    ASSERT_EQ(ps.size(), 1);
    EXPECT_EQ(ps[0].cabecalho("Authorization"), "Basic " + QByteArray("quorvel:segredo-da-api").toBase64());
    versaoMesalto = 401;
    EXPECT_TRUE(TemAtualizacao());
    DefinirInfoDoPrograma({});
    EXPECT_EQ(VersaoDoExecutavel(), QString());
}

TEST_F(Atualizacao, EnderecoSemHttpsOuApiForaDoArNaoAtualiza) {
    versaoMesalto = 401;
    cfg.endereco = QStringLiteral("http://127.0.0.1:%1/api/").arg(servidor.porta());
    DefinirConfiguracaoAtualizacao(&cfg);
    EXPECT_FALSE(TemAtualizacao());
    // The address is turned down before a connection is made, so the credentials never travel
    // unencrypted.
    EXPECT_EQ(servidor.pedidos().size(), 0);
    // Nothing listens on this port, so the address passes the https rule and the failure comes
    // from the connection instead.
    cfg.endereco = QStringLiteral("https://127.0.0.1:%1/api/").arg(teste::portaLivreSemServidor());
    DefinirConfiguracaoAtualizacao(&cfg);
    EXPECT_FALSE(TemAtualizacao());
    EXPECT_EQ(ConsultarVersao(QString()), nullptr);
}

TEST_F(Atualizacao, AtualizadorAtualPresenteEIniciadoSemDownload) {
    versaoMesalto = 401;
    // Version 21 equals the published one and the "novo" script matches the configured hash; both
    // are needed for a start without a download.
    colocarAtualizador(NomeAtualizador, 21, "novo");
    ASSERT_TRUE(TemAtualizacao());
    ExecutarAtualizador();
    esperarDownload();
    EXPECT_EQ(iniciados(1), QStringList{QStringLiteral("novo")});
    EXPECT_EQ(pedidosA("/pacotes/"), 0);
}

TEST_F(Atualizacao, SemAtualizadorBaixaConfereExtraiEInicia) {
    // No updater is in the folder, and the package served is the one whose hash SetUp configured,
    // so every check along the chain can pass.
    pacoteServido = pacote;
    ExecutarAtualizador();
    esperarDownload();
    EXPECT_EQ(iniciados(1), QStringList{QStringLiteral("novo")});
    EXPECT_EQ(pedidosA("/pacotes/"), 2); // HEAD and GET
    // saved under the fixed name, deleted after unpacking
    EXPECT_FALSE(QFile::exists(pasta.arquivo(NomePacoteAtualizador)));
    EXPECT_FALSE(QFile::exists(pasta.arquivo(QStringLiteral("qualquer-nome.zip"))));
    EXPECT_TRUE(QFile::exists(pasta.arquivo(NomeAtualizador + QStringLiteral(".versao"))));
}

TEST_F(Atualizacao, DoisAtualizadoresFazemBaixarEOAntigoVaiEmbora) {
    pacoteServido = pacote;
    // Both copies are at the published version, so it is their number, not their age, that makes
    // the chain download.
    colocarAtualizador(NomeAtualizador, 21, "velho1");
    colocarAtualizador(QStringLiteral("copia-do-atualizador"), 21, "velho2");
    ExecutarAtualizador();
    esperarDownload();
    // The chain fetches twice; the second wait covers a transfer that begins after the first wait
    // has ended.
    esperarDownload();
    // the copy stays, so the unpacked package still leaves two: one more
    // download, then the run stops fetching (HEAD and GET each)
    EXPECT_EQ(pedidosA("/pacotes/"), 4);
    EXPECT_TRUE(iniciados(0).isEmpty());
    // the one named after the product was set aside and replaced; its copy was deleted
    QFile f(pasta.arquivo(NomeAtualizador));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), scriptAtualizador("novo"));
    EXPECT_FALSE(QFile::exists(pasta.arquivo(NomeAtualizador + QStringLiteral("_VianorAtualizacao_21"))));
}

TEST_F(Atualizacao, PacoteRuimNadaExtraiNemRoda) {
    struct Caso {
        const char* nome;
        std::vector<EntradaZip> entradas;
        bool hashCerto;
        int status;
    };
    // Each case spoils one thing. In the second the harmless "leiame.txt" comes before the entry
    // that leaves the folder, so its absence shows that one bad name keeps the whole archive from
    // being unpacked. An empty entry list stands for plain text served with a matching hash, which
    // gets past the hash check and has to fail as an archive.
    const std::vector<Caso> casos{
        {"hash diferente", {{NomeAtualizador, scriptAtualizador("intruso"), true}}, false, 200},
        {"entrada saindo da pasta",
         {{QStringLiteral("leiame.txt"), "x"}, {QStringLiteral("../fora.txt"), "x"}, {NomeAtualizador, scriptAtualizador("intruso"), true}},
         true,
         200},
        {"entrada absoluta", {{QStringLiteral("/tmp/absoluto-mesalto.txt"), "x"}}, true, 200},
        {"nao e zip", {}, true, 200},
        {"404", {{NomeAtualizador, scriptAtualizador("intruso"), true}}, true, 404},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // State kept from the previous case could stop this one from downloading, so each case
        // begins afresh.
        ReiniciarEstadoAtualizacao();
        // Version 19 is below the published 21, which is what sets off the download.
        colocarAtualizador(NomeAtualizador, 19, "velho");
        QFile::remove(pasta.arquivo(QStringLiteral("iniciado.txt")));
        pacoteServido = c.entradas.empty() ? QByteArray("isto nao e um zip")
                                           : criarZip(pasta.arquivo(QStringLiteral("tmp.zip")), c.entradas);
        QFile::remove(pasta.arquivo(QStringLiteral("tmp.zip")));
        statusPacote = c.status;
        cfg.sha256Pacote = c.hashCerto ? hex(pacoteServido) : hex("outro");
        // The old updater's own hash is configured, so if it does not start, the failed download
        // is the cause and not a hash mismatch.
        cfg.sha256Atualizador = hex(scriptAtualizador("velho"));
        DefinirConfiguracaoAtualizacao(&cfg);
        ExecutarAtualizador(); // old updater: a download is started
        esperarDownload();
        EXPECT_FALSE(QFile::exists(pasta.arquivo(QStringLiteral("leiame.txt"))));
        EXPECT_FALSE(QFile::exists(pasta.caminho() + QStringLiteral("/../fora.txt")));
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/absoluto-mesalto.txt")));
        // the old updater is back under its name and was not started by that chain
        QFile f(pasta.arquivo(NomeAtualizador));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), scriptAtualizador("velho"));
        EXPECT_TRUE(iniciados(0).isEmpty());
    }
}

TEST_F(Atualizacao, AtualizadorAntigoComApiForaTentaUmaVezEDepoisInicia) {
    colocarAtualizador(NomeAtualizador, 19, "velho");
    cfg.sha256Atualizador = hex(scriptAtualizador("velho"));
    // With the API out of reach no newer package can be found, so the old updater is started
    // rather than none. Its hash is configured above because that check applies here as well.
    cfg.endereco = QStringLiteral("https://127.0.0.1:%1/api/").arg(teste::portaLivreSemServidor());
    DefinirConfiguracaoAtualizacao(&cfg);
    ExecutarAtualizador();
    EXPECT_EQ(iniciados(1), QStringList{QStringLiteral("velho")});
    ExecutarAtualizador();
    // The file is appended to, so two lines mean one start per call.
    EXPECT_EQ(iniciados(2), (QStringList{QStringLiteral("velho"), QStringLiteral("velho")}));
}

TEST_F(Atualizacao, AtualizadorComHashErradoOuSemHashNaoInicia) {
    // The version is current, so no download comes into play and the hash check alone decides.
    colocarAtualizador(NomeAtualizador, 21, "adulterado");
    ExecutarAtualizador(); // configured hash is the genuine script's
    cfg.sha256Atualizador.clear();
    DefinirConfiguracaoAtualizacao(&cfg);
    ExecutarAtualizador();
    // Covers both calls above: one line from either of them would make the list non-empty.
    EXPECT_TRUE(iniciados(0).isEmpty());
    QFile log(shell::caminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("SHA-256 do atualizador difere do configurado")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SHA-256 do atualizador nao configurado")));
    // The log may name the failed check but must not contain the API password.
    EXPECT_FALSE(texto.contains(QStringLiteral("segredo-da-api")));
}

TEST_F(Atualizacao, HashQueNaoConfereDizAoOperadorQualConferenciaFalhou) {
    QStringList avisos;
    shell::definirExibicaoAviso([&](const QString& m) { avisos << m; });
    // Resets the global handler even when an ASSERT ends the test early. It is declared after
    // avisos and so destroyed before it, which keeps the handler from outliving the list it writes
    // to.
    struct Restaurar {
        ~Restaurar() { shell::definirExibicaoAviso({}); }
    } restaurar;
    colocarAtualizador(NomeAtualizador, 21, "adulterado");
    ExecutarAtualizador(); // configured hash is the genuine script's
    // Exactly one warning per call: the operator is told once, with the setting and section to
    // correct.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("não confere"))) << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("\"sha256atualizador\"")));
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("[atualizacao] do arquivo.ini")));
    cfg.sha256Atualizador.clear();
    DefinirConfiguracaoAtualizacao(&cfg);
    ExecutarAtualizador();
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[1].contains(QStringLiteral("falta o SHA-256 do atualizador")));
    // a package that does not match names its own setting
    colocarAtualizador(NomeAtualizador, 19, "velho");
    pacoteServido = criarZip(pasta.arquivo(QStringLiteral("tmp.zip")), {{NomeAtualizador, scriptAtualizador("novo"), true}});
    QFile::remove(pasta.arquivo(QStringLiteral("tmp.zip")));
    cfg.sha256Pacote = hex("outro");
    // The old updater's hash is made valid, leaving the package hash as the only one that does not
    // match.
    cfg.sha256Atualizador = hex(scriptAtualizador("velho"));
    DefinirConfiguracaoAtualizacao(&cfg);
    // Clears what the two earlier runs left behind, so that this run can download.
    ReiniciarEstadoAtualizacao();
    ExecutarAtualizador();
    esperarDownload();
    // The chain may add further warnings after the download, so a minimum is checked and the last
    // one is inspected.
    ASSERT_GE(avisos.size(), 3);
    EXPECT_TRUE(avisos.last().contains(QStringLiteral("\"sha256pacote\""))) << avisos.last().toStdString();
    for (const QString& a : avisos) EXPECT_FALSE(a.contains(QStringLiteral("segredo-da-api")));
}

TEST_F(Atualizacao, CopiaAfastadaGanhaNomeLivreEVoltaPeloNomeOriginal) {
    colocarAtualizador(NomeAtualizador, 20, "a");
    const QString original = pasta.arquivo(NomeAtualizador);
    const QString b1 = RenomearParaBackup(original);
    // The backup name is the original name, the product and the version, joined by underscores.
    // With that name taken, the second copy, also version 20, gets "_1" at the end.
    EXPECT_EQ(b1, original + QStringLiteral("_VianorAtualizacao_20"));
    colocarAtualizador(NomeAtualizador, 20, "b");
    const QString b2 = RenomearParaBackup(original);
    EXPECT_EQ(b2, original + QStringLiteral("_VianorAtualizacao_20_1"));
    EXPECT_EQ(RenomearParaBackup(pasta.arquivo(QStringLiteral("nao-existe"))), QString());
    // Going back to the original name means removing the counter "_1" as well as the product and
    // version.
    RestaurarBackup(b2);
    EXPECT_TRUE(QFile::exists(original));
    EXPECT_FALSE(QFile::exists(b2));
    RestaurarBackup(b1); // the name is taken: stays aside
    EXPECT_TRUE(QFile::exists(b1));
    // the Windows form of the name
    gravar(pasta.arquivo(QStringLiteral("Vianor.exe_VianorAtualizacao_20")), "x");
    RestaurarBackup(pasta.arquivo(QStringLiteral("Vianor.exe_VianorAtualizacao_20")));
    EXPECT_TRUE(QFile::exists(pasta.arquivo(QStringLiteral("Vianor.exe"))));
}

TEST_F(Atualizacao, VerificacaoDoLoginNaoPrendeATelaEIniciaOAtualizador) {
    versaoMesalto = 401;
    pacoteServido = pacote;
    // nothing in place: the check runs on a worker, the chain goes on here
    VerificarAtualizacaoDoPrograma();
    QElapsedTimer t;
    t.start();
    // Waits for the script's file instead of using esperarDownload: while the worker is still
    // asking for the version no download is running, and that helper could return after 50 ms, too
    // early.
    while (!QFile::exists(pasta.arquivo(QStringLiteral("iniciado.txt"))) && t.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(iniciados(1), QStringList{QStringLiteral("novo")});
    // The whole chain, from login check to started updater, asks for the program's version once.
    EXPECT_EQ(pedidosA("/api/getversao?projeto=Mesalto"), 1);
}
