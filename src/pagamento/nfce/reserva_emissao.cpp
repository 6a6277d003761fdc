#include "pagamento/nfce/reserva_emissao.h"

#include "plataforma/bd/sessao_presa.h"
#include "shell/log.h"

namespace mesalto::nfce {

EmissaoEmOutroTerminal::EmissaoEmOutroTerminal(int codvenda)
    : erros::ErroOperador(domain::TextoEmissaoEmOutroTerminal(codvenda)), m_codvenda(codvenda) {}

bool EmissaoEmAndamento(bd::Conexao& c, int codvenda) {
    // a two-integer advisory key shows in pg_locks as classid, objid, objsubid 2
    return c.executar(QStringLiteral("SELECT exists (SELECT 1 FROM nfce_envio WHERE codvenda = cast(:v AS integer)) "
                                     "AND exists (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND granted AND "
                                     "classid = cast(:k AS integer)::oid AND objid = cast(:v AS integer)::oid AND "
                                     "objsubid = 2 AND pid <> pg_backend_pid() AND "
                                     "database = (SELECT oid FROM pg_database WHERE datname = current_database()))"),
                      {{"v", codvenda}, {"k", ChaveReservaNFCe}})
        .unicoValor()
        .toBool();
}

namespace {

void soltar(bd::Conexao& c, int codvenda) {
    c.executar(QStringLiteral("SELECT pg_advisory_unlock(cast(:k AS integer), cast(:v AS integer))"),
               {{"k", ChaveReservaNFCe}, {"v", codvenda}});
}

} // namespace

ReservaEmissao::ReservaEmissao(bd::Conexao& c, int codvenda) : m_c(c), m_codvenda(codvenda) {
    // inside a transaction the row would stay unseen and a failure would
    // leave the lock held until the connection closes
    if (m_c.profundidadeTransacao() > 0)
        throw bd::ErroBD(bd::TipoErroBD::Uso, QStringLiteral("A NFC-e não é emitida dentro de uma transação."));
    if (!m_c.executar(QStringLiteral("SELECT pg_try_advisory_lock(cast(:k AS integer), cast(:v AS integer))"),
                      {{"k", ChaveReservaNFCe}, {"v", codvenda}})
             .unicoValor()
             .toBool())
        throw EmissaoEmOutroTerminal(codvenda);
    // The lock lives in this session: if it drops, the issue must not go on
    // in a new one while another terminal may take the sale.
    bd::PrenderSessao(m_c);
    try {
        // A terminal whose machine vanishes keeps its session, and the sale,
        // until the server notices; over TCP it asks after a minute of silence.
        m_c.executar(QStringLiteral("SELECT set_config('tcp_keepalives_idle', '30', false), "
                                    "set_config('tcp_keepalives_interval', '10', false), "
                                    "set_config('tcp_keepalives_count', '3', false)"));
        const auto r = m_c.executar(QStringLiteral("SELECT chnfe, arquivoxml FROM nfce_envio WHERE codvenda = :v"),
                                    {{"v", codvenda}});
        if (r.linhas() && !r.valor(0, 0).toString().trimmed().isEmpty() && !r.valor(0, 1).toByteArray().isEmpty()) {
            m_interrompido = EnvioInterrompido{r.valor(0, 0).toString().trimmed(), r.valor(0, 1).toByteArray()};
            m_pendente = true;
        }
        // a row left behind keeps its document until it is recorded elsewhere
        m_c.executar(QStringLiteral("INSERT INTO nfce_envio (codvenda) VALUES (:v) ON CONFLICT (codvenda) DO UPDATE "
                                    "SET inicio = now()"),
                     {{"v", codvenda}});
    } catch (...) {
        try {
            soltar(m_c, codvenda);
        } catch (const std::exception&) {
            // a broken connection has already dropped the lock
        }
        bd::SoltarSessao(m_c);
        throw;
    }
}

ReservaEmissao::~ReservaEmissao() {
    try {
        // a document sent and not recorded elsewhere stays for the next issue
        if (!m_pendente)
            m_c.executar(QStringLiteral("DELETE FROM nfce_envio WHERE codvenda = :v"), {{"v", m_codvenda}});
    } catch (const std::exception& e) {
        // left behind, it only makes the next issue consult first
        shell::GravarLog(QStringLiteral("ReservaEmissao"), QString::fromUtf8(e.what()));
    }
    try {
        soltar(m_c, m_codvenda);
    } catch (const std::exception& e) {
        // a broken connection has already dropped the lock
        shell::GravarLog(QStringLiteral("ReservaEmissao"), QString::fromUtf8(e.what()));
    }
    bd::SoltarSessao(m_c);
}

void ReservaEmissao::esquecerInterrompido() {
    m_c.executar(QStringLiteral("UPDATE nfce_envio SET chnfe = NULL, arquivoxml = NULL WHERE codvenda = :v"),
                 {{"v", m_codvenda}});
    m_interrompido.reset();
    m_pendente = false;
}

void ReservaEmissao::registrarEnvio(const QString& chave, const QByteArray& xml) {
    m_c.executar(QStringLiteral("UPDATE nfce_envio SET chnfe = :k, arquivoxml = :x WHERE codvenda = :v"),
                 {{"k", chave.left(44)}, {"x", xml}, {"v", m_codvenda}});
    m_pendente = true;
}

} // namespace mesalto::nfce
