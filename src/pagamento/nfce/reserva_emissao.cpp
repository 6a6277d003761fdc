#include "pagamento/nfce/reserva_emissao.h"

#include "shell/log.h"

namespace mesalto::nfce {

EmissaoEmOutroTerminal::EmissaoEmOutroTerminal(int codvenda)
    : std::runtime_error(QStringLiteral("A NFC-e da venda %1 está sendo emitida em outro terminal. Aguarde a emissão "
                                        "terminar e tente de novo para ver o cupom.")
                             .arg(codvenda)
                             .toStdString()),
      m_codvenda(codvenda) {}

bool EmissaoEmAndamento(bd::Conexao& c, int codvenda) {
    return c.executar(QStringLiteral("SELECT count(*) FROM nfce_envio WHERE codvenda = :v"), {{"v", codvenda}})
               .unicoValor()
               .toInt() > 0;
}

ReservaEmissao::ReservaEmissao(bd::Conexao& c, int codvenda) : m_c(c), m_codvenda(codvenda) {
    const bd::Parametros p{{"k", ChaveReservaNFCe}, {"v", codvenda}};
    if (!m_c.executar(QStringLiteral("SELECT pg_try_advisory_lock(cast(:k AS integer), cast(:v AS integer))"), p)
             .unicoValor()
             .toBool())
        throw EmissaoEmOutroTerminal(codvenda);
    try {
        const auto r = m_c.executar(QStringLiteral("SELECT chnfe, arquivoxml FROM nfce_envio WHERE codvenda = :v"),
                                    {{"v", codvenda}});
        if (r.linhas() && !r.valor(0, 0).toString().trimmed().isEmpty() && !r.valor(0, 1).toByteArray().isEmpty())
            m_interrompido = EnvioInterrompido{r.valor(0, 0).toString().trimmed(), r.valor(0, 1).toByteArray()};
        // a row left behind keeps its document until it is recorded elsewhere
        m_c.executar(QStringLiteral("INSERT INTO nfce_envio (codvenda) VALUES (:v) ON CONFLICT (codvenda) DO UPDATE "
                                    "SET inicio = now()"),
                     {{"v", codvenda}});
    } catch (...) {
        m_c.executar(QStringLiteral("SELECT pg_advisory_unlock(cast(:k AS integer), cast(:v AS integer))"), p);
        throw;
    }
}

ReservaEmissao::~ReservaEmissao() {
    try {
        m_c.executar(QStringLiteral("DELETE FROM nfce_envio WHERE codvenda = :v"), {{"v", m_codvenda}});
    } catch (const std::exception& e) {
        // left behind, it only makes the next issue consult first
        shell::GravarLog(QStringLiteral("ReservaEmissao"), QString::fromUtf8(e.what()));
    }
    try {
        m_c.executar(QStringLiteral("SELECT pg_advisory_unlock(cast(:k AS integer), cast(:v AS integer))"),
                     {{"k", ChaveReservaNFCe}, {"v", m_codvenda}});
    } catch (const std::exception& e) {
        // a broken connection has already dropped the lock
        shell::GravarLog(QStringLiteral("ReservaEmissao"), QString::fromUtf8(e.what()));
    }
}

void ReservaEmissao::esquecerInterrompido() {
    m_c.executar(QStringLiteral("UPDATE nfce_envio SET chnfe = NULL, arquivoxml = NULL WHERE codvenda = :v"),
                 {{"v", m_codvenda}});
    m_interrompido.reset();
}

void ReservaEmissao::registrarEnvio(const QString& chave, const QByteArray& xml) {
    m_c.executar(QStringLiteral("UPDATE nfce_envio SET chnfe = :k, arquivoxml = :x WHERE codvenda = :v"),
                 {{"k", chave.left(44)}, {"x", xml}, {"v", m_codvenda}});
}

} // namespace mesalto::nfce
