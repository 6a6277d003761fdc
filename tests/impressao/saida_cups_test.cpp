// What a paper's job is at CUPS when it is looked up by its name: a paper
// whose sender died before it knew the job id is settled this way, and one
// read as never got prints again.
#include "impressao/saida_cups.h"
#include "suporte/banco_teste.h"
#include "suporte/cups_teste.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::impressao;
using namespace mesalto::teste;

namespace {

// TrabalhoPeloTitulo on a thread of its own, whose CUPS server is `servidor`
// (CUPS keeps its server per thread; empty: the test's own).
EstadoTrabalho pelaCups(const QByteArray& servidor, const QString& fila, const QString& titulo, int& trabalho) {
    EstadoTrabalho e = EstadoTrabalho::Concluido;
    std::thread t([&] {
        if (!servidor.isEmpty())
            cupsSetServer(servidor.constData());
        e = TrabalhoPeloTitulo(fila, titulo, trabalho);
    });
    t.join();
    return e;
}

const char* nome(EstadoTrabalho e) {
    switch (e) {
    case EstadoTrabalho::NaoEncontrado: return "NaoEncontrado";
    case EstadoTrabalho::EmAndamento: return "EmAndamento";
    case EstadoTrabalho::Concluido: return "Concluido";
    default: return "Falhou";
    }
}

} // namespace

TEST(TrabalhoPeloTitulo, CupsCaladaNaoEhTrabalhoNuncaRecebido) {
    ASSERT_TRUE(exigirCups());
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("TITULO"), rede.porta());
    const QString titulo = QStringLiteral("PRODUCAO ") + nomeFilaUnico("t");
    const ResultadoEnvio envio = EnviarPdf(fila.nome(), QByteArrayLiteral("papel\n"), 1, titulo, 10000);
    ASSERT_TRUE(envio.ok && envio.concluido) << envio.erro.toStdString();
    ASSERT_TRUE(rede.esperar(1));

    PastaTemporaria pasta;
    const QByteArray morto = pasta.arquivo(QStringLiteral("cups.sock")).toUtf8();
    struct Caso {
        const char* oQue;
        QByteArray servidor;
        QString fila, titulo;
        EstadoTrabalho esperado;
        int trabalho;
    } casos[] = {
        {"the job CUPS completed", {}, fila.nome(), titulo, EstadoTrabalho::Concluido, envio.trabalho},
        {"a name CUPS never got", {}, fila.nome(), titulo + u'x', EstadoTrabalho::NaoEncontrado, 0},
        // its jobs went with it: nothing of it is printing any more
        {"a queue CUPS does not know", {}, fila.nome() + u'x', titulo, EstadoTrabalho::NaoEncontrado, 0},
        // never "not found": the paper would print again while CUPS may hold it
        {"CUPS that does not answer", morto, fila.nome(), titulo, EstadoTrabalho::EmAndamento, 0},
    };
    for (const Caso& c : casos) {
        int trabalho = -1;
        const EstadoTrabalho e = pelaCups(c.servidor, c.fila, c.titulo, trabalho);
        EXPECT_EQ(nome(e), std::string(nome(c.esperado))) << c.oQue;
        EXPECT_EQ(trabalho, c.trabalho) << c.oQue;
    }
}
