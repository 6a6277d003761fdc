/*
 * Keeps settings as text rows identified by company, chave, nome and identificador, and gives
 * typed access to them. The TConfig* types hold a key and pass it to LerConfig and GravarConfig,
 * converting the text on the way. The numeric and boolean readers turn a missing or unreadable
 * text into 0 or false instead of failing. Secrets are sealed before they are written and opened
 * after they are read. Writes to one key are serialised between terminals by a lock derived from
 * that key.
 */
#include "domain/controllers/config_chave.h"

#include "orm/valores.h"

#include <QLocale>

namespace mesalto::domain {

namespace {

// Reading and writing share this filter, so a saved row is found again. All four parts are needed:
// with one left out, Find(1) could return another setting's row.
void filtrarChave(orm::iqvDAO<TConfig>& dao, int AEmpresa, const QString& AChave,
                  const QString& ANome, const QString& AIdentificador) {
    dao.AddEmpresaID(AEmpresa)
        .AddWhere(QStringLiteral("chave"), AChave)
        .AddWhere(QStringLiteral("nome"), ANome)
        .AddWhere(QStringLiteral("identificador"), AIdentificador);
}

// The same number on every terminal for the same key (FNV-1a over the parts).
qint64 chaveBloqueio(int AEmpresa, const QString& AChave, const QString& ANome,
                     const QString& AIdentificador) {
    // The separator keeps the parts distinct: chave "ab" with nome "c" differs from "a" with "bc".
    // The company number is filled in before the other parts are added, so a "%1" inside a key
    // stays as it is.
    const QByteArray texto = (QStringLiteral("config\x1f%1\x1f").arg(AEmpresa) + AChave +
                              QChar(0x1f) + ANome + QChar(0x1f) + AIdentificador)
                                 .toUtf8();
    quint64 h = 14695981039346656037ULL;
    for (const char ch : texto) {
        // The cast keeps bytes of accented letters from being sign-extended. The multiplication
        // wraps at 64 bits by design of the hash; two keys that happen to share a value would
        // merely wait for each other.
        h ^= quint8(ch);
        h *= 1099511628211ULL;
    }
    return qint64(h);
}

} // namespace

std::shared_ptr<orm::iqvDAO<TConfig>> TController_Config::GetDao() {
    return orm::TqvDAO<TConfig>::New(m_c, true);
}

QString TController_Config::LerConfig(int AEmpresa, const QString& AChave, const QString& ANome,
                                      const QString& AIdentificador) {
    auto dao = GetDao();
    // Reads the content column alone, so this entity is not fit for saving; GravarConfig loads its
    // own.
    dao->Campos({QStringLiteral("conteudo")});
    filtrarChave(*dao, AEmpresa, AChave, ANome, AIdentificador);
    return dao->Find(1).First()->Conteudo;
}

void TController_Config::GravarConfig(int AEmpresa, const QString& AChave, const QString& ANome,
                                      const QString& AIdentificador, const QString& AConteudo) {
    // Look-up and write as one piece: two terminals saving a new key at once
    // would otherwise both insert it.
    bd::Transacao t(m_c);
    // Taken before the look-up, so a second terminal finds the row the first one inserted and
    // updates it.
    m_c.bloquearConsultivoTransacao(chaveBloqueio(AEmpresa, AChave, ANome, AIdentificador));
    auto dao = GetDao();
    filtrarChave(*dao, AEmpresa, AChave, ANome, AIdentificador);
    auto cfg = dao->Find(1).First();
    // The key is set again because an entity for a key not yet stored does not carry it.
    cfg->Empresa_id = AEmpresa;
    cfg->Chave = AChave;
    cfg->Nome = ANome;
    cfg->Identificador = AIdentificador;
    cfg->Conteudo = AConteudo;
    dao->InsertOrUpdate(*cfg, 0);
    t.confirmar();
}

// Tries the words first, in any case, then a number: "1" gives true, "0,0" gives false, and "sim"
// gives no value.
std::optional<bool> TextoParaBooleano(const QString& Texto) {
    const QString s = Texto.trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto n = TextoParaReal(s))
        return *n != 0.0;
    return std::nullopt;
}

// Base 10 is fixed, so "010" is 10. An empty text or "1,5" gives no value.
std::optional<int> TextoParaInteiro(const QString& Texto) {
    bool ok = false;
    const int n = Texto.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<double> TextoParaReal(const QString& Texto) {
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The comma is the decimal mark, so "1,5" is 1.5. Without this option "1.500" would be read as
    // 1500; with it the text is rejected.
    br.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double d = br.toDouble(Texto.trimmed(), &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QString TConfigString::Ler(bd::Conexao& c, int AEmpresa) const {
    return TController_Config(c).LerConfig(AEmpresa, Chave, Nome, Identificador);
}

void TConfigString::Gravar(bd::Conexao& c, const QString& AValor, int AEmpresa) const {
    TController_Config(c).GravarConfig(AEmpresa, Chave, Nome, Identificador, AValor);
}

// Chave "A" and nome "B" give "config:A/B", and identificador "C" makes it "config:A/B/C". Sealed
// contents are tied to this name, so a change of format would leave stored ones unreadable. The
// company is not part of it.
QString TConfigSegredo::NomeSegredo() const {
    return QStringLiteral("config:") + Chave + QLatin1Char('/') + Nome +
           (Identificador.isEmpty() ? QString() : QLatin1Char('/') + Identificador);
}

QString TConfigSegredo::Ler(bd::Conexao& c, int AEmpresa) const {
    // A config row is bound by its name alone (NomeSegredo names the row).
    return orm::AbrirSegredoDaColuna(TController_Config(c).LerConfig(AEmpresa, Chave, Nome, Identificador),
                                     NomeSegredo(), QString());
}

void TConfigSegredo::Gravar(bd::Conexao& c, const QString& AValor, int AEmpresa) const {
    // Seals with the same name and empty last argument that Ler opens with; the two must change
    // together.
    TController_Config(c).GravarConfig(AEmpresa, Chave, Nome, Identificador,
                                       orm::SelarSegredoDaColuna(AValor, NomeSegredo(), QString()));
}

int TConfigInteger::Ler(bd::Conexao& c, int AEmpresa) const {
    // A stored 0, a missing row and an unreadable text all give 0, so callers can't tell them
    // apart.
    return TextoParaInteiro(TController_Config(c).LerConfig(AEmpresa, Chave, Nome, Identificador))
        .value_or(0);
}

void TConfigInteger::Gravar(bd::Conexao& c, int AValor, int AEmpresa) const {
    TController_Config(c).GravarConfig(AEmpresa, Chave, Nome, Identificador,
                                       QString::number(AValor));
}

bool TConfigBool::Ler(bd::Conexao& c, int AEmpresa) const {
    return TextoParaBooleano(TController_Config(c).LerConfig(AEmpresa, Chave, Nome, Identificador))
        .value_or(false);
}

void TConfigBool::Gravar(bd::Conexao& c, bool AValor, int AEmpresa) const {
    // TextoParaBooleano ignores case, so these words read back as written.
    TController_Config(c).GravarConfig(AEmpresa, Chave, Nome, Identificador,
                                       AValor ? QStringLiteral("True") : QStringLiteral("False"));
}

double TConfigFloat::Ler(bd::Conexao& c, int AEmpresa) const {
    return TextoParaReal(TController_Config(c).LerConfig(AEmpresa, Chave, Nome, Identificador))
        .value_or(0.0);
}

} // namespace mesalto::domain
