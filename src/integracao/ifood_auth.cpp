#include "integracao/ifood_auth.h"

#include "domain/controllers/config_chave.h"
#include "integracao/falha_plataforma.h"
#include "integracao/json_integracao.h"
#include "integracao/loja.h"
#include "orm/valores.h"
#include "plataforma/nucleo/relogio.h"

#include <QElapsedTimer>
#include <QThread>

namespace mesalto::integracao {

namespace {

const domain::TConfigString ChaveClientId{{QStringLiteral("integracao"), QStringLiteral("ifood_client_id"), QString()}};

} // namespace

bool RespostaSucesso(const TRetorno* r) {
    return r && r->StatusCode >= 200 && r->StatusCode <= 299;
}

QString ClientSecretPadraoIfood(bd::Conexao& c) {
    // sealed with the installation's key (shell/segredos.h)
    return domain::ChavesConfig::IfoodClientSecret.Ler(c).trimmed();
}

QString ClientIdIfood(bd::Conexao& c, const TIntegracaoDeliveryLoja& loja) {
    const QString v = loja.ClientId.trimmed();
    return v.isEmpty() ? ChaveClientId.Ler(c).trimmed() : v;
}

QString ClientSecretIfood(bd::Conexao& c, const TIntegracaoDeliveryLoja& loja) {
    const QString v = loja.ClientSecret.trimmed();
    return v.isEmpty() ? ClientSecretPadraoIfood(c) : v;
}

bool TokenIfoodPrecisaRenovar(const TIntegracaoDeliveryLoja& loja) {
    if (loja.AccessToken.trimmed().isEmpty() || !loja.TokenExpiraEm.HasValue())
        return true;
    return Relogio::agora().addMSecs(MargemRenovacaoIfoodMs) >= loja.TokenExpiraEm.Value();
}

void GravarTokenIfood(bd::Conexao& c, TIntegracaoDeliveryLoja& loja, const QString& accessToken,
                      const QString& refreshToken, int vidaSeg) {
    const QDateTime expira = Relogio::agora().addSecs(vidaSeg);
    loja.AccessToken = accessToken;
    loja.RefreshToken = refreshToken;
    loja.TokenExpiraEm = expira;
    TController_IntegracaoDeliveryLoja(c).AtualizarToken(loja.CodIntegracaoDeliveryLoja, accessToken, refreshToken,
                                                         expira);
}

TResultadoIntegracao RenovarTokenIfood(bd::Conexao& c, TIntegracaoDeliveryLoja& loja) {
    const QString refresh = loja.RefreshToken.trimmed();
    if (refresh.isEmpty())
        return TResultadoIntegracao::Falha(QStringLiteral("Refresh token iFood ausente. Reative a integracao."));
    const QString secret = ClientSecretIfood(c, loja);
    auto req = CriarRequestLojaForm(&loja, QStringLiteral("/authentication/v1.0/oauth/token"), TempoLimiteIntegracaoMs());
    req->AddField(QStringLiteral("grantType"), QStringLiteral("refresh_token"));
    req->AddField(QStringLiteral("clientId"), ClientIdIfood(c, loja));
    req->AddField(QStringLiteral("clientSecret"), secret);
    req->AddField(QStringLiteral("refreshToken"), refresh);
    const TRetorno ret = req->Post();
    if (!RespostaSucesso(&ret))
        return TResultadoIntegracao::Falha(
            QStringLiteral("Falha ao renovar token iFood: ") +
            MascararSegredos(TextoFalhaHttp(ret), SegredosDaLoja(&loja, {secret})));
    const auto j = json::Ler(ret.Mensagem);
    if (!j || !j->is_object())
        return TResultadoIntegracao::Falha(QStringLiteral("Resposta invalida da renovacao iFood."));
    const QString access = json::Texto(*j, "accessToken");
    const QString novoRefresh = json::Texto(*j, "refreshToken");
    bool ok = false;
    int vida = json::Texto(*j, "expiresIn").trimmed().toInt(&ok);
    if (!ok)
        vida = 0;
    if (access.trimmed().isEmpty())
        return TResultadoIntegracao::Falha(QStringLiteral("iFood nao retornou accessToken na renovacao."));
    // Without a new refresh token the stored one stays valid: emptying it
    // would stop the store at the next expiry.
    GravarTokenIfood(c, loja, access, novoRefresh.trimmed().isEmpty() ? loja.RefreshToken : novoRefresh, vida);
    return TResultadoIntegracao::Ok(QStringLiteral("Token iFood renovado."));
}

namespace {

enum class Vez { Renovar, JaRenovado, Ocupado, SemLinha };

// Under the row lock: re-reads the tokens into the store and, when a renewal
// is still needed and nobody holds the lease, takes it.
Vez tomarVez(bd::Conexao& c, TIntegracaoDeliveryLoja& loja, bool forcar, const QString& recusado) {
    bd::Transacao t(c);
    const auto r = c.executar(
        QStringLiteral("select access_token, refresh_token, token_expira_em, "
                       "coalesce(token_renovacao_ate > clock_timestamp(), false) as ocupado "
                       "from integracaodeliveryloja where codintegracaodeliveryloja = :c for update"),
        {{QStringLiteral("c"), loja.CodIntegracaoDeliveryLoja}});
    if (r.linhas() == 0) {
        t.confirmar();
        return Vez::SemLinha;
    }
    const QString linha = QString::number(loja.CodIntegracaoDeliveryLoja);
    loja.AccessToken = orm::AbrirSegredoDaColuna(r.valor(0, 0).toString(), QStringLiteral("access_token"), linha);
    loja.RefreshToken = orm::AbrirSegredoDaColuna(r.valor(0, 1).toString(), QStringLiteral("refresh_token"), linha);
    loja.TokenExpiraEm = orm::NDateTime(r.valor(0, 2));
    const bool precisa = forcar ? (loja.AccessToken.trimmed().isEmpty() ||
                                   loja.AccessToken.trimmed() == recusado.trimmed())
                                : TokenIfoodPrecisaRenovar(loja);
    if (!precisa) {
        t.confirmar();
        return Vez::JaRenovado;
    }
    if (r.valor(0, 3).toBool()) {
        t.confirmar();
        return Vez::Ocupado;
    }
    // The lease outlives one exchange, so a terminal that dies mid-renewal
    // blocks the others only that long.
    c.executar(QStringLiteral("update integracaodeliveryloja set token_renovacao_ate = clock_timestamp() + "
                              "make_interval(secs => :s) where codintegracaodeliveryloja = :c"),
               {{QStringLiteral("s"), 2.0 * TempoLimiteIntegracaoMs() / 1000.0 + 1.0},
                {QStringLiteral("c"), loja.CodIntegracaoDeliveryLoja}});
    t.confirmar();
    return Vez::Renovar;
}

void devolverVez(bd::Conexao& c, int cod) {
    c.executar(QStringLiteral("update integracaodeliveryloja set token_renovacao_ate = null "
                              "where codintegracaodeliveryloja = :c"),
               {{QStringLiteral("c"), cod}});
}

TResultadoIntegracao renovarCoordenado(bd::Conexao& c, TIntegracaoDeliveryLoja& loja, bool forcar,
                                       const QString& recusado) {
    if (loja.CodIntegracaoDeliveryLoja <= 0)
        return RenovarTokenIfood(c, loja);
    QElapsedTimer relogio;
    relogio.start();
    const qint64 limite = 2LL * TempoLimiteIntegracaoMs() + 2000;
    for (;;) {
        switch (tomarVez(c, loja, forcar, recusado)) {
        case Vez::SemLinha: return RenovarTokenIfood(c, loja);
        case Vez::JaRenovado: return TResultadoIntegracao::Ok(QStringLiteral("Token iFood renovado."));
        case Vez::Ocupado:
            if (relogio.elapsed() > limite)
                return TResultadoIntegracao::Falha(
                    QStringLiteral("Renovacao do token iFood em andamento em outro terminal. Tente novamente."));
            QThread::msleep(50);
            continue;
        case Vez::Renovar: break;
        }
        break;
    }
    TResultadoIntegracao r;
    try {
        r = RenovarTokenIfood(c, loja);
    } catch (...) {
        devolverVez(c, loja.CodIntegracaoDeliveryLoja);
        throw;
    }
    devolverVez(c, loja.CodIntegracaoDeliveryLoja);
    return r;
}

} // namespace

QString AccessTokenIfood(bd::Conexao& c, TIntegracaoDeliveryLoja& loja) {
    if (TokenIfoodPrecisaRenovar(loja)) {
        const TResultadoIntegracao r = renovarCoordenado(c, loja, false, QString());
        if (!r.Sucesso)
            throw ErroIntegracao(r.Mensagem);
    }
    const QString token = loja.AccessToken.trimmed();
    if (token.isEmpty())
        throw ErroIntegracao(QStringLiteral("Access token iFood indisponivel."));
    return token;
}

QString ForcarRenovacaoTokenIfood(bd::Conexao& c, TIntegracaoDeliveryLoja& loja, const QString& recusado) {
    const QString rec = recusado.trimmed().isEmpty() ? loja.AccessToken : recusado;
    const TResultadoIntegracao r = renovarCoordenado(c, loja, true, rec);
    if (!r.Sucesso)
        throw ErroIntegracao(r.Mensagem);
    return loja.AccessToken.trimmed();
}

} // namespace mesalto::integracao
