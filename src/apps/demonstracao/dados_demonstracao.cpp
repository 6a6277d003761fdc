/*
 * Fills an empty restaurant database from the SQL resource built into the program. The script is
 * read before the transaction opens; the inserts, password hashes, optional certificate and the
 * caller's sealing step then share that transaction. Only the last step confirms it, so a throw on
 * the way leaves it unconfirmed.
 */
#include "apps/demonstracao/dados_demonstracao.h"
#include "plataforma/nucleo/frase_operador.h"

#include "plataforma/bd/script.h"
#include "plataforma/seguranca/senha.h"

#include <QFile>
#include <stdexcept>

namespace mesalto::demonstracao {

namespace {
// Two loaders started at once on one database insert once.
constexpr qint64 ChaveCarga = 0x4d534c44454d4f31LL;
} // namespace

QString ScriptDemonstracao() {
    QFile f(QStringLiteral(":/db/demo/demonstracao.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw erros::ErroOperador("dados de demonstração ausentes do programa");
    return QString::fromUtf8(f.readAll());
}

ResultadoDemonstracao CarregarDemonstracao(bd::Conexao& c, const OpcoesDemonstracao& o) {
    const QString script = ScriptDemonstracao();
    bd::Transacao t(c);
    // Taken before the check below: otherwise two loaders could both find the tables empty and
    // both insert.
    c.bloquearConsultivoTransacao(ChaveCarga);
    const bool temDados = c.executar(QStringLiteral("select exists (select 1 from funcionario) or "
                                                    "exists (select 1 from produto)"))
                              .unicoValor()
                              .toBool();
    if (temDados)
        return ResultadoDemonstracao::BancoComDados;
    bd::executarScript(c, script);
    // An update touches existing rows only, so the script must already have inserted the user.
    const auto senha = [&c](const QString& usuario, const QString& s) {
        c.executar(
            QStringLiteral("update funcionario set senha = :s where usuario = :u"),
            {{QStringLiteral("s"), seguranca::gerarHashSenha(s)}, {QStringLiteral("u"), usuario}});
    };
    senha(QStringLiteral("admin"), o.SenhaAdministrador);
    senha(QStringLiteral("ana"), o.SenhaGarcom);
    if (!o.CertificadoPfx.isEmpty())
        c.executar(
            QStringLiteral("update configuracaonfce set certificadopfx = :p, senhapfx = :s"),
            {{QStringLiteral("p"), o.CertificadoPfx}, {QStringLiteral("s"), o.SenhaCertificado}});
    // Runs after the certificate update so that the sealing covers it too; an unset function skips
    // the step.
    if (o.SelarSegredos && !o.SelarSegredos(c))
        throw erros::ErroOperador("a chave dos segredos não está disponível; veja o log de erros");
    t.confirmar();
    return ResultadoDemonstracao::Carregada;
}

} // namespace mesalto::demonstracao
