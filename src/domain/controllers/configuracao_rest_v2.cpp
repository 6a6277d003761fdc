/*
 * Answers settings by column name from an in-memory copy of each table's result, with typed
 * readers that fall back to the caller's default. They go through Campo or CampoDe to Consulta,
 * which fetches a table on first need and keeps it. Changes made in the database stay unseen until
 * Recarregar or a change of connection.
 */
#include "domain/controllers/configuracao_rest_v2.h"

namespace mesalto::domain {

TcConfiguracaoRestV2& TcConfiguracaoRestV2::ConfiguracaoRestV2() {
    static TcConfiguracaoRestV2 instancia;
    return instancia;
}

namespace {
// A static inside a function is built on first use, so the default can be set even during program
// start-up.
std::function<bd::Conexao*()>& conexaoPadrao() {
    static std::function<bd::Conexao*()> f;
    return f;
}
} // namespace

void TcConfiguracaoRestV2::DefinirConexaoPadrao(std::function<bd::Conexao*()> f) {
    conexaoPadrao() = std::move(f);
}

// The pointer is borrowed, not owned; nullptr returns to the default connection.
void TcConfiguracaoRestV2::UsarConexao(bd::Conexao* AConexao) {
    if (AConexao == m_conexao)
        return;
    m_conexao = AConexao;
    m_config.reset();
    m_config2.reset();
}

void TcConfiguracaoRestV2::Recarregar() {
    m_config.reset();
    m_config2.reset();
}

// An empty result is cached too, but a failed read is not, though it still counts in m_leituras.
// The pointer returned is valid until the cache is reset.
const bd::Resultado* TcConfiguracaoRestV2::Consulta(bool AConfig2) {
    auto& cache = AConfig2 ? m_config2 : m_config;
    if (cache)
        return &*cache;
    bd::Conexao* c = m_conexao;
    if (!c && conexaoPadrao())
        c = conexaoPadrao()();
    if (!c)
        return nullptr;
    try {
        ++m_leituras;
        cache.emplace(c->executar(AConfig2 ? QStringLiteral("select * from configuracao2")
                                                   : QStringLiteral("select * from configuracao")));
    } catch (const std::exception&) {
        // Unreadable for this read; the next read tries again.
        return nullptr;
    }
    return &*cache;
}

std::optional<QVariant> TcConfiguracaoRestV2::CampoDe(bool AConfig2, const QString& ANome) {
    const bd::Resultado* r = Consulta(AConfig2);
    if (!r || r->linhas() == 0)
        return std::nullopt;
    const int col = r->indiceColuna(ANome.trimmed().toLower());
    if (col < 0)
        return std::nullopt;
    return r->valor(0, col);
}

// This tests whether the column was found, not its value: a NULL is still a found value and stops
// the search.
std::optional<QVariant> TcConfiguracaoRestV2::Campo(const QString& ANome) {
    auto v = CampoDe(false, ANome);
    return v ? v : CampoDe(true, ANome);
}

namespace {
bool nulo(const std::optional<QVariant>& v) { return !v || !v->isValid() || v->isNull(); }
} // namespace

bool TcConfiguracaoRestV2::Ligada(const QString& ANome, bool APadrao) {
    const auto v = Campo(ANome);
    return nulo(v) ? APadrao : v->toBool();
}

bool TcConfiguracaoRestV2::Ligada2(const QString& ANome, bool APadrao) {
    const auto v = CampoDe(true, ANome);
    return nulo(v) ? APadrao : v->toBool();
}

QString TcConfiguracaoRestV2::Texto(const QString& ANome, const QString& APadrao) {
    const auto v = Campo(ANome);
    if (nulo(v))
        return APadrao;
    const QString t = v->toString();
    return t.trimmed().isEmpty() ? APadrao : t;
}

// The default covers only absent or NULL values; text that is no number gives 0.
int TcConfiguracaoRestV2::Numero(const QString& ANome, int APadrao) {
    const auto v = Campo(ANome);
    return nulo(v) ? APadrao : v->toInt();
}

double TcConfiguracaoRestV2::Valor(const QString& ANome, double APadrao) {
    const auto v = Campo(ANome);
    return nulo(v) ? APadrao : v->toDouble();
}

QString TcConfiguracaoRestV2::TipoMesa() {
    return Ligada(QStringLiteral("tipomesa"), true) ? QStringLiteral("mesa") : QStringLiteral("comanda");
}

} // namespace mesalto::domain
