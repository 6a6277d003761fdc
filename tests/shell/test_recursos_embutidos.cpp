#include "shell/recursos_embutidos.h"
#include "suporte/banco_teste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

// A program's resources: two shipped files and their index.
struct Pacote {
    std::map<QString, QByteArray> recursos;
    std::map<QString, QByteArray> conteudos;
    void acrescentar(const QString& nome, const QByteArray& c, qint64 dataHora, bool corromper = false) {
        conteudos[nome] = c;
        const int n = int(conteudos.size());
        recursos[QStringLiteral("DLL_INDICE")] += (linhaIndiceDLL(nome, c, dataHora) + "\n").toUtf8();
        QByteArray dados = c;
        if (corromper)
            dados[dados.size() - 1] = char(dados.back() ^ 1);
        recursos[QStringLiteral("DLL_%1").arg(n)] = compactarZlib(dados);
    }
};

struct Execucao {
    QStringList log;
    QString escolhida;
};

Execucao extrair(const Pacote& p, const QString& pasta, const QString& usuario) {
    Execucao e;
    OpcoesExtracao o;
    o.pastaPrograma = pasta;
    o.pastaDadosUsuario = usuario;
    o.recurso = [&](const QString& n) {
        auto it = p.recursos.find(n);
        return it == p.recursos.end() ? QByteArray() : it->second;
    };
    o.log = [&](const QString& l) { e.log << l; };
    e.escolhida = ExtrairRecursos(o);
    return e;
}

QByteArray ler(const QString& c) {
    QFile f(c);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escrever(const QString& c, const QByteArray& b) {
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

constexpr qint64 Hora = 133800000000000000LL; // a file time in 2025

} // namespace

TEST(RecursosEmbutidos, GravaOQueFaltaEDepoisNaoRegravaNada) {
    teste::PastaTemporaria pasta;
    Pacote p;
    p.acrescentar("NFCe_Pos.fr3", QByteArray(3000000, 'a') + "fim", Hora); // larger than the copy buffer
    p.acrescentar("alerta.wav", "RIFF....WAVE", Hora + 10);
    auto e = extrair(p, pasta.caminho(), pasta.arquivo("usuario"));
    EXPECT_TRUE(e.escolhida.isEmpty());
    EXPECT_EQ(ler(pasta.arquivo("NFCe_Pos.fr3")), p.conteudos["NFCe_Pos.fr3"]);
    EXPECT_EQ(dataHoraDoArquivo(pasta.arquivo("alerta.wav")), Hora + 10);
    EXPECT_TRUE(e.log.contains("uDLL64: alerta.wav: gravada"));
    EXPECT_TRUE(e.log.contains("uDLL64: " + pasta.caminho() + ": 0 de 2 já estavam lá"));
    EXPECT_EQ(QDir(pasta.caminho()).entryList(QDir::Files, QDir::Name), (QStringList{"NFCe_Pos.fr3", "alerta.wav"}));

    // Same size, another time, right digest: present, not rewritten.
    QFile f(pasta.arquivo("alerta.wav"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    f.close();
    const qint64 antes = dataHoraDoArquivo(pasta.arquivo("alerta.wav"));
    e = extrair(p, pasta.caminho(), pasta.arquivo("usuario"));
    EXPECT_EQ(e.log, QStringList{"uDLL64: " + pasta.caminho() + ": 2 de 2 já estavam lá"});
    EXPECT_EQ(dataHoraDoArquivo(pasta.arquivo("alerta.wav")), antes);
}

TEST(RecursosEmbutidos, RecursoCorrompidoDeixaOArquivoAntigo) {
    teste::PastaTemporaria pasta;
    Pacote p;
    p.acrescentar("logo.json", "{\"v\":2}", Hora, true);
    escrever(pasta.arquivo("logo.json"), "{\"v\":1}");
    const auto e = extrair(p, pasta.caminho(), pasta.arquivo("usuario"));
    EXPECT_TRUE(e.log.contains("uDLL64: logo.json: falhou"));
    EXPECT_EQ(ler(pasta.arquivo("logo.json")), "{\"v\":1}");
    EXPECT_EQ(QDir(pasta.caminho()).entryList(QDir::Files), QStringList{"logo.json"});
}

TEST(RecursosEmbutidos, LinkPlantadoNoNomeTemporarioNaoEhSeguido) {
    teste::PastaTemporaria pasta;
    Pacote p;
    p.acrescentar("alerta.wav", "RIFF....WAVE", Hora);
    // Another user's link at a name a writer could guess, pointing at a file
    // of ours: the unpacking must not write through it.
    QDir().mkpath(pasta.arquivo("prog"));
    escrever(pasta.arquivo("alvo"), "meu");
    ASSERT_TRUE(QFile::link(pasta.arquivo("alvo"),
                            pasta.arquivo(QStringLiteral("prog/alerta.wav.%1.tmp").arg(::getpid()))));
    const auto e = extrair(p, pasta.arquivo("prog"), pasta.arquivo("usuario"));
    EXPECT_EQ(ler(pasta.arquivo("alvo")), "meu");
    EXPECT_EQ(ler(pasta.arquivo("prog/alerta.wav")), "RIFF....WAVE");
    EXPECT_FALSE(QFileInfo(pasta.arquivo("prog/alerta.wav")).isSymLink());
}

TEST(RecursosEmbutidos, ArquivoDeOutraPlataformaFicaEOEnviadoVaiParaDLL64) {
    teste::PastaTemporaria pasta;
    Pacote p;
    p.acrescentar("libajuda.so", "conteudo novo", Hora);
    // An ELF image for AArch64 (machine 183) where ours should go.
    QByteArray elf(64, '\0');
    elf.replace(0, 4, "\x7f" "ELF");
    elf[4] = 2;
    elf[5] = 1;
    elf[18] = char(183);
    escrever(pasta.arquivo("libajuda.so"), elf);
    const auto e = extrair(p, pasta.caminho(), pasta.arquivo("usuario"));
    EXPECT_EQ(e.escolhida, pasta.arquivo("DLL64"));
    EXPECT_EQ(ler(pasta.arquivo("libajuda.so")), elf);
    EXPECT_EQ(ler(pasta.arquivo("DLL64/libajuda.so")), "conteudo novo");
    EXPECT_TRUE(e.log.contains("uDLL64: libajuda.so: na pasta do exe está a da outra plataforma, que fica lá"));
    EXPECT_TRUE(e.log.contains("uDLL64: essas DLLs serão carregadas de " + pasta.arquivo("DLL64")));
}

TEST(RecursosEmbutidos, PastaDoProgramaSemGravacaoUsaAPastaDoUsuario) {
    teste::PastaTemporaria pasta;
    Pacote p;
    p.acrescentar("a.wav", "A", Hora);
    p.acrescentar("b.wav", "B", Hora);
    // The program "folder" is a file: nothing can be created in it or under it.
    escrever(pasta.arquivo("programa"), "x");
    const auto e = extrair(p, pasta.arquivo("programa"), pasta.arquivo("usuario"));
    EXPECT_EQ(e.escolhida, pasta.arquivo("usuario/Vianor/DLL64"));
    EXPECT_EQ(ler(pasta.arquivo("usuario/Vianor/DLL64/b.wav")), "B");
    // The first refusal queues every later file without trying it.
    EXPECT_EQ(e.log.filter("sem permissão de gravação").size(), 1);
}

TEST(RecursosEmbutidos, IndiceComBomFlagEVariante) {
    const auto itens = lerIndiceDLL("\xEF\xBB\xBF" "a.dll|10|ABCDEF|5|0\nb.dll|20|abc|6\nc.dll|1|x|7|1|win7\n");
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_FALSE(itens[0].Substituir);
    EXPECT_TRUE(itens[1].Substituir);
    EXPECT_EQ(itens[2].Variante, "win7");
    EXPECT_EQ(itens[2].Recurso, "DLL_3");
    // A broken index is logged and start-up goes on.
    OpcoesExtracao o;
    QStringList log;
    o.recurso = [](const QString&) { return QByteArray("so|um campo"); };
    o.log = [&](const QString& l) { log << l; };
    EXPECT_TRUE(ExtrairRecursos(o).isEmpty());
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("uDLL64: falha ao extrair as DLLs (DLL): "));
}
