#include "shell/confrest_ini.h"

#include "shell/arquivo_ini.h"
#include "shell/programa.h"

#include <QFileInfo>
#include <QStringList>

namespace mesalto::shell {

namespace {
struct Chave {
    const char* secao;
    const char* chave;
    const char* padrao;
};
// In the order a new file is written.
const Chave kChaves[] = {
    {"impressora", "impressoes", "NAO"}, {"api", "apiaplicativo", "NAO"}, {"delivery", "importadorexportador", "NAO"},
    {"impressora", "conta", ""},         {"gaveta", "porta", ""},         {"gaveta", "modelo", ""},
    {"ficha", "impressorafichaindividual", ""},
};

QString padraoDe(const QString& secao, const QString& chave) {
    if (secao.compare(QLatin1String("teclado"), Qt::CaseInsensitive) == 0 &&
        chave.compare(QLatin1String("natela"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("NAO");
    for (const auto& c : kChaves)
        if (secao.compare(QLatin1String(c.secao), Qt::CaseInsensitive) == 0 &&
            chave.compare(QLatin1String(c.chave), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.padrao);
    return {};
}

QString simNao(const QString& v) { return FlagLigada(v) ? QStringLiteral("SIM") : QStringLiteral("NAO"); }
} // namespace

QString caminhoConfRest() { return arquivoNaPastaPrograma(QStringLiteral("confrest.ini")); }

void CriarConfRestSeFaltar() {
    if (QFileInfo::exists(caminhoConfRest()))
        return;
    ArquivoIni ini(caminhoConfRest());
    for (const auto& c : kChaves)
        ini.escrever(QString::fromLatin1(c.secao), QString::fromLatin1(c.chave), QString::fromLatin1(c.padrao));
    ini.gravar();
}

QString LerConfRest(const QString& secao, const QString& chave) {
    const ArquivoIni ini(caminhoConfRest());
    return ini.ler(secao, chave, padraoDe(secao, chave));
}

TConfRest LerConfRest() {
    const ArquivoIni ini(caminhoConfRest());
    auto ler = [&ini](const char* s, const char* k) {
        return ini.ler(QString::fromLatin1(s), QString::fromLatin1(k), padraoDe(QString::fromLatin1(s), QString::fromLatin1(k)));
    };
    TConfRest c;
    c.Impressoes = ler("impressora", "impressoes");
    c.ApiAplicativo = ler("api", "apiaplicativo");
    c.ImportadorExportador = ler("delivery", "importadorexportador");
    c.Conta = ler("impressora", "conta");
    c.Porta = ler("gaveta", "porta");
    c.Modelo = ler("gaveta", "modelo");
    c.ImpressoraFichaIndividual = ler("ficha", "impressorafichaindividual");
    c.NaTela = ler("teclado", "natela");
    return c;
}

namespace {
std::function<void()>& avisoGravacao() {
    static std::function<void()> f;
    return f;
}
} // namespace

void GravarConfRest(const TConfRest& c) {
    ArquivoIni ini(caminhoConfRest());
    ini.escrever(QStringLiteral("impressora"), QStringLiteral("conta"), c.Conta);
    ini.escrever(QStringLiteral("ficha"), QStringLiteral("impressorafichaindividual"), c.ImpressoraFichaIndividual);
    ini.escrever(QStringLiteral("gaveta"), QStringLiteral("porta"), c.Porta);
    ini.escrever(QStringLiteral("gaveta"), QStringLiteral("modelo"), c.Modelo);
    ini.escrever(QStringLiteral("impressora"), QStringLiteral("impressoes"), simNao(c.Impressoes));
    ini.escrever(QStringLiteral("api"), QStringLiteral("apiaplicativo"), simNao(c.ApiAplicativo));
    ini.escrever(QStringLiteral("delivery"), QStringLiteral("importadorexportador"), simNao(c.ImportadorExportador));
    ini.escrever(QStringLiteral("teclado"), QStringLiteral("natela"), simNao(c.NaTela));
    ini.gravar();
    if (avisoGravacao())
        avisoGravacao()();
}

void DefinirAoGravarConfRest(std::function<void()> aviso) { avisoGravacao() = std::move(aviso); }

bool TecladoNaTelaConfRest() {
    try {
        return FlagLigada(LerConfRest(QStringLiteral("teclado"), QStringLiteral("natela")));
    } catch (...) {
        return false;
    }
}

const QStringList& ModelosGaveta() {
    static const QStringList m = {QStringLiteral("Bematech"), QStringLiteral("Daruma"), QStringLiteral("Diebold"),
                                  QStringLiteral("Elgin"),    QStringLiteral("Epson"),  QStringLiteral("Texto")};
    return m;
}

bool GavetaDaTelaValida(const QString& porta, const QString& modelo, QString& motivo) {
    const QString p = porta.trimmed();
    motivo.clear();
    if (p.isEmpty())
        motivo = QStringLiteral("Escolha a porta da gaveta.");
    else if (p.left(4).compare(QLatin1String("TCP:"), Qt::CaseInsensitive) == 0 && p.toUpper().contains(QLatin1Char('X')))
        motivo = QStringLiteral("Troque o 192.168.X.XX pelo IP da impressora da gaveta.");
    else if (modelo.trimmed().isEmpty())
        motivo = QStringLiteral("Escolha o modelo da gaveta (o da impressora em que ela está ligada).");
    return motivo.isEmpty();
}

} // namespace mesalto::shell
