#include "shell/config_ini.h"
#include "plataforma/nucleo/frase_operador.h"

#include "shell/arquivo_ini.h"
#include "shell/log.h"
#include "shell/programa.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <stdexcept>

namespace mesalto::shell {

namespace {
// One writer at a time inside the process: a read-modify-write of the file
// must not lose another thread's key.
std::mutex g_gravacao;

// Obfuscation key of the "criptografada" form (see the header).
constexpr char ChaveEmbaralhar[] = "Vianor#7";
} // namespace

QString caminhoArquivoIni() {
    return arquivoNaPastaPrograma(QStringLiteral("arquivo.ini"));
}

QString LerArquivoIni(const QString& secao, const QString& chave) {
    ArquivoIni ini(caminhoArquivoIni());
    return ini.ler(secao, chave);
}

void GravarArquivoIni(const QString& secao, const QString& chave, const QString& valor) {
    std::lock_guard l(g_gravacao);
    ArquivoIni ini(caminhoArquivoIni());
    ini.escrever(secao, chave, valor);
    ini.gravar();
}

const std::vector<ChaveIni>& chavesArquivoIni() {
    static const std::vector<ChaveIni> lista = {
        {"bd", "nome", "vianor"},
        {"bd", "host", "127.0.0.1"},
        // No default: a workstation names its database user; never a silent superuser.
        {"dadosbanco", "login", ""},
        {"dadosbanco", "senha", SenhaBancoPadrao},
        {"dadosbanco", "porta", "5432"},
        {"dadosbanco", "criptografada", ""},
        {"parametros", "logdesempenho", "0"},
        {"offline", "hostoffline", ""},
        {"offline", "nomeoffline", ""},
        {"RETAGUARDA", "IMPRESSORA", ""},
        {"RESTAURANTE", "caixa", ""},
        {"RESTAURANTE", "codcaixa", ""},
        {"condicao", "naotentaratualizar", "0"},
        {"PDVOFFLINE", "VERSAOBANCO", "-1"},
        {"PDVOFFLINE", "OPERAOFFLINE", ""},
        {"comanda", "tempo", "3000"},
        {"BIV2", "Classificacao", "grupo"},
        // CA bundle for the tax authority's TLS chain; empty: the system store.
        {"nfce", "cabundle", ""},
        // Cloud dashboard API (https:// only).
        {"dashboard", "url", "https://api.mesalto.com.br/"},
        // Update API (https:// only) and the SHA-256 values that downloaded
        // code must match before it is unpacked or started.
        {"atualizacao", "url", ""},
        {"atualizacao", "usuario", "quorvel"},
        {"atualizacao", "senha", ""},
        {"atualizacao", "sha256pacote", ""},
        {"atualizacao", "sha256atualizador", ""},
        {"atualizacao", "cabundle", ""},
    };
    return lista;
}

QString lerChaveIni(const QString& secao, const QString& chave) {
    for (const ChaveIni& c : chavesArquivoIni()) {
        if (secao.compare(QLatin1String(c.secao), Qt::CaseInsensitive) == 0 &&
            chave.compare(QLatin1String(c.chave), Qt::CaseInsensitive) == 0) {
            ArquivoIni ini(caminhoArquivoIni());
            return ini.ler(secao, chave, QString::fromLatin1(c.padrao));
        }
    }
    throw erros::ErroOperadorComo<std::invalid_argument>("chave desconhecida de arquivo.ini: {secao}/{chave}", {{"secao", secao}, {"chave", chave}});
}

bd::ParametrosConexao lerConexaoArquivoIni(const QString& aplicacao) {
    // Without the file the built-in defaults would point at a server the
    // workstation may not use, and the error would name only that server.
    const QString caminho = caminhoArquivoIni();
    const QFileInfo info(caminho);
    if (!info.exists())
        throw erros::ErroOperador("O arquivo de configuração arquivo.ini não foi encontrado (procurado em {caminho}).", {{"caminho", QDir::toNativeSeparators(caminho)}});
    {
        QFile f(caminho);
        if (info.isDir() || !f.open(QIODevice::ReadOnly))
            throw info.isDir() ? erros::ErroOperador("O arquivo de configuração {caminho} não pôde ser lido: é uma pasta",
                                                     {{"caminho", QDir::toNativeSeparators(caminho)}})
                               : erros::ErroOperador("O arquivo de configuração {caminho} não pôde ser lido.",
                                                     {{"caminho", QDir::toNativeSeparators(caminho)}})
                                     .ComOriginal(f.errorString());
    }
    ArquivoIni ini(caminho);
    bool temBd = false;
    for (const QString& s : ini.secoes())
        temBd = temBd || s.compare(QLatin1String("bd"), Qt::CaseInsensitive) == 0;
    if (!temBd)
        throw erros::ErroOperador("O arquivo de configuração {caminho} está vazio ou não tem a seção [bd] com o banco de dados.", {{"caminho", QDir::toNativeSeparators(caminho)}});
    bd::ParametrosConexao p;
    p.host = ini.ler(QStringLiteral("bd"), QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    p.banco = ini.ler(QStringLiteral("bd"), QStringLiteral("nome"), QStringLiteral("vianor"));
    p.usuario = ini.ler(QStringLiteral("dadosbanco"), QStringLiteral("login")).trimmed();
    if (p.usuario.isEmpty())
        throw erros::ErroOperador("O arquivo de configuração {caminho} não informa o usuário do banco de dados (seção [dadosbanco], chave login).", {{"caminho", QDir::toNativeSeparators(caminho)}});
    if (!ini.existe(QStringLiteral("dadosbanco"), QStringLiteral("senha"))) {
        // A default every copy of the program carries: said once per run.
        static std::once_flag aviso;
        std::call_once(aviso, [&] {
            GravarLog(QStringLiteral("lerConexaoArquivoIni"),
                      QStringLiteral("O arquivo %1 não informa a senha do banco de dados (seção [dadosbanco], "
                                     "chave senha): foi usada a senha padrão das instalações, que todos que têm o "
                                     "programa conhecem. Defina uma senha própria para o usuário do banco.")
                          .arg(QDir::toNativeSeparators(caminho)));
        });
    }
    p.senha = ini.ler(QStringLiteral("dadosbanco"), QStringLiteral("senha"), QString::fromLatin1(SenhaBancoPadrao));
    if (ini.ler(QStringLiteral("dadosbanco"), QStringLiteral("criptografada")) == QLatin1String("SIM"))
        p.senha = desembaralharSenha(p.senha);
    const QString porta = ini.ler(QStringLiteral("dadosbanco"), QStringLiteral("porta"), QStringLiteral("5432"));
    bool ok = false;
    p.porta = porta.trimmed().toInt(&ok);
    if (!ok)
        throw erros::ErroOperador("'{porta}' não é um número de porta válido (arquivo.ini, [dadosbanco] porta).", {{"porta", porta}});
    // Seconds a statement waits for a record another terminal holds ([bd]
    // tempolimitebloqueio, 10 by default; 0 waits without limit; at most an
    // hour, as longer values the server refuses and no connection opens).
    const QString bloqueio = ini.ler(QStringLiteral("bd"), QStringLiteral("tempolimitebloqueio"), QStringLiteral("10"));
    const qlonglong segundos = bloqueio.trimmed().toLongLong(&ok);
    p.tempoLimiteBloqueioSeg = !ok || segundos < 0
                                   ? 10
                                   : int(std::min<qlonglong>(segundos, 3600));
    // Seconds a statement may run ([bd] tempolimitecomando, 10) and long work
    // that asks for more ([bd] tempolimitelongo, 600: the schema upgrade, the
    // reports' session): every statement has a limit, so no value turns it off.
    const auto limite = [&](const char* chave, int padrao) {
        const qlonglong s = ini.ler(QStringLiteral("bd"), QLatin1String(chave)).trimmed().toLongLong(&ok);
        return !ok || s <= 0 ? padrao : int(std::min<qlonglong>(s, 3600));
    };
    p.tempoLimiteComandoSeg = limite("tempolimitecomando", 10);
    p.tempoLimiteLongoSeg = limite("tempolimitelongo", 600);
    // Seconds a session may stay idle inside a transaction before the server
    // ends it ([bd] tempolimiteocioso, 15): a frozen terminal's locks go back.
    p.tempoLimiteOciosoSeg = limite("tempolimiteocioso", 15);
    p.aplicacao = aplicacao;
    return p;
}

QString embaralharSenha(const QString& senha) {
    const QByteArray b = senha.toUtf8();
    const int n = int(sizeof(ChaveEmbaralhar)) - 1;
    QByteArray r(b.size(), '\0');
    for (int i = 0; i < b.size(); ++i)
        r[i] = char(quint8(b[i]) ^ quint8(ChaveEmbaralhar[i % n]) ^ quint8(i * 31));
    return QString::fromLatin1(r.toHex().toUpper());
}

QString desembaralharSenha(const QString& embaralhada) {
    const QString t = embaralhada.trimmed();
    if (t.isEmpty() || t.size() % 2 != 0)
        return embaralhada;
    for (QChar c : t)
        if (!c.isDigit() && !(c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F')))
            return embaralhada;
    const QByteArray b = QByteArray::fromHex(t.toLatin1());
    const int n = int(sizeof(ChaveEmbaralhar)) - 1;
    QByteArray r(b.size(), '\0');
    for (int i = 0; i < b.size(); ++i)
        r[i] = char(quint8(b[i]) ^ quint8(ChaveEmbaralhar[i % n]) ^ quint8(i * 31));
    return QString::fromUtf8(r);
}

bool logDesempenhoLigadoIni() {
    return LerArquivoIni(QStringLiteral("parametros"), QStringLiteral("logdesempenho")) == QLatin1String("1");
}

int tempoComandaIni() {
    ArquivoIni ini(caminhoArquivoIni());
    return ini.lerInteiro(QStringLiteral("comanda"), QStringLiteral("tempo"), 3000);
}

bool naoTentarAtualizarIni() {
    ArquivoIni ini(caminhoArquivoIni());
    return ini.lerBooleano(QStringLiteral("condicao"), QStringLiteral("naotentaratualizar"), false);
}

int versaoBancoOfflineIni() {
    ArquivoIni ini(caminhoArquivoIni());
    return ini.lerInteiro(QStringLiteral("PDVOFFLINE"), QStringLiteral("VERSAOBANCO"), -1);
}

} // namespace mesalto::shell
