// A file replaced whole or not at all: on any failure of any step the old
// content stays, no temporary file is left, and the error names the file and
// the cause in Portuguese.
#include "plataforma/nucleo/gravacao_segura.h"
#include "suporte/banco_teste.h"
#include "suporte/disco_cheio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mesalto {
namespace {

// A file that can't be opened reads as the marker "<ausente>", so a lost file is told apart from
// an empty one: the check for "" after an empty write fails if the file is gone.
QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Hidden and system entries are listed too, so a temporary file left behind under a dot name would
// show up and break the comparison with the exact list of names.
QStringList arquivosDa(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The mask drops the file type bits and keeps the nine permission bits. The struct starts zeroed,
// so a stat that fails gives 0, which matches none of the modes expected below.
unsigned modo(const QString& caminho) {
    struct stat st {};
    ::stat(QFile::encodeName(caminho).constData(), &st);
    return st.st_mode & 0777;
}

TEST(GravacaoSegura, SubstituiInteiroComPermissaoDoDonoSo) {
    teste::PastaTemporaria pasta;
    const QString caminho = pasta.arquivo(QStringLiteral("confrest.ini"));
    GravarArquivoSeguro(caminho, "[impressora]\r\nconta=Caixa\r\n");
    EXPECT_EQ(ler(caminho), "[impressora]\r\nconta=Caixa\r\n");
    EXPECT_EQ(modo(caminho), 0600u);
    // A file others could read becomes the owner's only when rewritten.
    QFile(caminho).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // Empty content is a valid write: it must leave a file of zero bytes, neither refusing nor
    // keeping the old text.
    GravarArquivoSeguro(caminho, "");
    EXPECT_EQ(ler(caminho), "");
    EXPECT_EQ(modo(caminho), 0600u);
    // A data file others read keeps the permissions asked for.
    const QString xml = pasta.arquivo(QStringLiteral("1.xml"));
    GravarArquivoSeguro(xml, "<nfeProc/>", 0644);
    EXPECT_EQ(modo(xml), 0644u);
    EXPECT_EQ(arquivosDa(pasta.caminho()), (QStringList{QStringLiteral("1.xml"), QStringLiteral("confrest.ini")}));
}

TEST(GravacaoSegura, FalhaEmQualquerEtapaMantemOArquivoAnteriorEDizPorque) {
    struct Caso {
        // The step that is made to fail, the error number it reports and the cause the message
        // must then give. For Tamanho the cause is the size mismatch itself, so the 1 is not put
        // into words as a system error.
        EtapaGravacao etapa;
        int erro;
        const char* causa;
    } casos[] = {
        {EtapaGravacao::Criar, ENOSPC, "o disco está cheio"},
        {EtapaGravacao::Escrever, ENOSPC, "o disco está cheio"},
        {EtapaGravacao::Escrever, EDQUOT, "a cota de disco do usuário acabou"},
        {EtapaGravacao::Sincronizar, EIO, "erro de leitura e gravação no disco"},
        {EtapaGravacao::Tamanho, 1, "o tamanho gravado não confere com o conteúdo"},
        {EtapaGravacao::Fechar, ENOSPC, "o disco está cheio"},
        {EtapaGravacao::Renomear, EROFS, "o disco só permite leitura"},
    };
    teste::PastaTemporaria pasta;
    const QString caminho = pasta.arquivo(QStringLiteral("confrest.ini"));
    const QByteArray antigo = "[gaveta]\r\nporta=/dev/ttyS0\r\n[teclado]\r\nnatela=SIM\r\n";
    GravarArquivoSeguro(caminho, antigo);
    for (const Caso& c : casos) {
        // The hook is asked at each step and answers 0 to let it go on, or the case's error at the
        // chosen step. With Renomear, for example, creating, writing and closing really happen
        // first, so there is a temporary file to clean up.
        DefinirFalhaGravacaoParaTestes([&](EtapaGravacao e, const QString&) { return e == c.etapa ? c.erro : 0; });
        try {
            // The new content differs from the old in both length and bytes, so even a partial
            // replacement would be seen when the file is read back.
            GravarArquivoSeguro(caminho, QByteArray(20000, 'n'));
            ADD_FAILURE() << c.causa;
        } catch (const ErroGravacaoArquivo& e) {
            EXPECT_EQ(e.caminho(), caminho);
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Não foi possível gravar o arquivo %1: %2. O arquivo anterior foi mantido.")
                          .arg(caminho, QString::fromUtf8(c.causa)));
        }
        // The hook holds a reference to the local table of cases, so it must be removed before the
        // test returns. A hook left in place would also fail the writes of later tests.
        DefinirFalhaGravacaoParaTestes({});
        EXPECT_EQ(ler(caminho), antigo) << c.causa;
        EXPECT_EQ(arquivosDa(pasta.caminho()), QStringList{QStringLiteral("confrest.ini")}) << c.causa;
    }
    // A folder that does not exist, or a folder in the file's place.
    EXPECT_THROW(GravarArquivoSeguro(pasta.arquivo(QStringLiteral("nao/existe.ini")), "x"), ErroGravacaoArquivo);
    QDir().mkpath(pasta.arquivo(QStringLiteral("pasta.ini")));
    EXPECT_THROW(GravarArquivoSeguro(pasta.arquivo(QStringLiteral("pasta.ini")), "x"), ErroGravacaoArquivo);
}

// The disk really full: the kernel's ENOSPC, not a stand-in.
TEST(GravacaoSegura, DiscoRealmenteCheioMantemOArquivoAnterior) {
    teste::DiscoCheio disco;
    if (!disco.montado())
        GTEST_SKIP() << "sem permissão para montar um tmpfs aqui (as etapas falham pelo teste acima)";
    const QString caminho = disco.arquivo(QStringLiteral("confrest.ini"));
    // About 1 KB of old content (29 bytes 40 times, 1160 in total) goes in while there is room.
    // The 64 KB write that follows comes after the disk is filled.
    const QByteArray antigo = QByteArray("[impressora]\r\nconta=Caixa 1\r\n").repeated(40);
    GravarArquivoSeguro(caminho, antigo);
    ASSERT_TRUE(disco.encher());
    try {
        GravarArquivoSeguro(caminho, QByteArray(64 * 1024, 'n'));
        ADD_FAILURE() << "gravou num disco cheio";
    } catch (const ErroGravacaoArquivo& e) {
        EXPECT_EQ(e.erro(), ENOSPC);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("o disco está cheio")));
    }
    EXPECT_EQ(ler(caminho), antigo);
    // The hidden filler is still there because the disk is still full. Nothing else may stand
    // beside the old file.
    EXPECT_EQ(arquivosDa(disco.caminho()), (QStringList{QStringLiteral(".enchimento"), QStringLiteral("confrest.ini")}));
    // Room again: the same write goes through.
    disco.esvaziar();
    GravarArquivoSeguro(caminho, "novo");
    EXPECT_EQ(ler(caminho), "novo");
}

} // namespace
} // namespace mesalto
