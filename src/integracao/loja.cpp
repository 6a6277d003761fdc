/*
 * Loads and saves marketplace accounts, updates single groups of their columns, reads the list of
 * platform stores a token reaches, and masks an account's secrets in text. Whole rows go through
 * the DAO, while the narrow updates send their own SQL, so they leave the other columns and any
 * loaded entity as they were. Most of those updates share one helper that adds the key and the
 * change time. The store list travels as JSON text and is parsed afresh for each selection check.
 * Masking first builds an ordered list of secret values and then replaces them one by one.
 */
#include "integracao/loja.h"

#include "integracao/json_integracao.h"
#include "orm/valores.h"
#include "plataforma/nucleo/relogio.h"

#include <QUrl>
#include <algorithm>

namespace mesalto::integracao {

TIntegracaoDeliveryLoja::TIntegracaoDeliveryLoja() {
    Ativo = true;
    IntervaloPolling = 30;
    IntervaloEnvioProdutos = 30;
    ValidarCodProduto = true;
    PrecoEnvio = QStringLiteral("VENDA");
    PrecoZeradoUsaVenda = true;
    CreatedAt = Relogio::agora();
}

// The stored Plataforma keeps its spelling; compare platform codes through this result, where "
// ifood" and "IFOOD" are equal.
QString TIntegracaoDeliveryLoja::PlataformaNormalizada() const {
    return Plataforma.trimmed().toUpper();
}

std::shared_ptr<orm::iqvDAO<TIntegracaoDeliveryLoja>> TController_IntegracaoDeliveryLoja::GetDao() {
    return orm::TqvDAO<TIntegracaoDeliveryLoja>::New(m_c, true);
}

std::unique_ptr<TIntegracaoDeliveryLoja> TController_IntegracaoDeliveryLoja::Get(int cod) {
    return GetDao()->AddWhere(QStringLiteral("codintegracaodeliveryloja"), cod).Find(1).First();
}

TListaLojas TController_IntegracaoDeliveryLoja::ListarAtivas() {
    // Filter, order, query and result all belong to this one DAO object, and each GetDao call
    // makes another, so it is held until the items are copied out.
    auto dao = GetDao();
    dao->AddWhere(QStringLiteral("ativo"), true).Order(QStringLiteral("plataforma")).Find();
    return dao->ItensCopia();
}

// The stamp is set on the caller's object before the write, so the object and the row carry the
// same time.
void TController_IntegracaoDeliveryLoja::Salvar(TIntegracaoDeliveryLoja& loja) {
    loja.UpdatedAt = Relogio::agora();
    GetDao()->InsertOrUpdate(loja);
}

namespace {

// `sets` is joined into the SQL as it stands, so pass fixed text with placeholders and put every
// value in `p`. The names :cod and :agora are filled here: a caller may use :agora in `sets`
// without binding it, as AtualizaPolling does, but must not use either name for a value of its
// own. A `cod` that matches no row changes nothing.
void atualizar(bd::Conexao& c, int cod, const QString& sets, bd::Parametros p) {
    p.definir(QStringLiteral("cod"), cod);
    p.definir(QStringLiteral("agora"), Relogio::agora());
    c.executar(QStringLiteral("update integracaodeliveryloja set ") + sets +
                   QStringLiteral(", updated_at = :agora where codintegracaodeliveryloja = :cod"),
               p);
}

} // namespace

void TController_IntegracaoDeliveryLoja::AtualizaPolling(int cod, const QString& status, const QString& mensagem,
                                                         int intervaloSeg) {
    const QDateTime agora = Relogio::agora();
    // An interval of 0 at 12:00:00 puts the next pass at 12:00:30, so a store without a usable
    // interval is not due again at once. The status is cut to the 30 characters its field
    // declares; the message is kept whole.
    atualizar(m_c, cod,
              QStringLiteral("ultimo_polling_em = :agora, proximo_polling_em = :proximo, "
                             "ultimo_status_api = :status, ultima_mensagem = :msg"),
              {{QStringLiteral("proximo"), agora.addSecs(intervaloSeg > 0 ? intervaloSeg : 30)},
               {QStringLiteral("status"), status.left(30)},
               {QStringLiteral("msg"), mensagem}});
}

void TController_IntegracaoDeliveryLoja::AtualizarStatusApi(int cod, const QString& status, const QString& mensagem) {
    atualizar(m_c, cod, QStringLiteral("ultimo_status_api = :status, ultima_mensagem = :msg"),
              {{QStringLiteral("status"), status.left(30)}, {QStringLiteral("msg"), mensagem}});
}

void TController_IntegracaoDeliveryLoja::AtualizarImportarAutomatico(int cod, bool importar, bool aceitar) {
    atualizar(m_c, cod, QStringLiteral("importar_automatico = :imp, aceitar_automatico = :ace"),
              {{QStringLiteral("imp"), importar}, {QStringLiteral("ace"), aceitar}});
}

// This SQL does not pass through the entity, so the verifier and the code are sealed here by hand.
// Each seal takes the column name and the row key, which must match the column and row being
// written. The user code is not declared a secret and is stored as given. Emptying the tokens in
// the same statement means that no token of the former authorisation stays beside the new code.
void TController_IntegracaoDeliveryLoja::AtualizarAutorizacao(int cod, const QString& userCode,
                                                              const QString& verificador,
                                                              const QString& codigoAutorizacao) {
    atualizar(m_c, cod,
              QStringLiteral("user_code = :uc, authorization_code_verifier = :ver, authorization_code = :code, "
                             "access_token = '', refresh_token = ''"),
              {{QStringLiteral("uc"), userCode},
               {QStringLiteral("ver"), orm::SelarSegredoDaColuna(verificador, QStringLiteral("authorization_code_verifier"),
                                                                 QString::number(cod))},
               {QStringLiteral("code"), orm::SelarSegredoDaColuna(codigoAutorizacao, QStringLiteral("authorization_code"),
                                                                  QString::number(cod))}});
}

// Both token columns and the expiry are replaced on each call, so a caller that wants to keep the
// current refresh token must pass it again. The values arrive in the clear and are sealed for
// their own column and row, as in AtualizarAutorizacao.
void TController_IntegracaoDeliveryLoja::AtualizarToken(int cod, const QString& accessToken,
                                                        const QString& refreshToken, const orm::NDateTime& expiraEm) {
    atualizar(m_c, cod, QStringLiteral("access_token = :at, refresh_token = :rt, token_expira_em = :exp"),
              {{QStringLiteral("at"), orm::SelarSegredoDaColuna(accessToken, QStringLiteral("access_token"), QString::number(cod))},
               {QStringLiteral("rt"), orm::SelarSegredoDaColuna(refreshToken, QStringLiteral("refresh_token"), QString::number(cod))},
               {QStringLiteral("exp"), expiraEm.ToVariant()}});
}

// Writes the same codigo_externo_loja column as AtualizarLojas; the later call wins.
void TController_IntegracaoDeliveryLoja::AtualizarMerchant(int cod, const QString& idLoja, const QString& nome) {
    atualizar(m_c, cod, QStringLiteral("codigo_externo_loja = :id, descricao = :nome"),
              {{QStringLiteral("id"), idLoja}, {QStringLiteral("nome"), nome}});
}

void TController_IntegracaoDeliveryLoja::AtualizarStatusLoja(int cod, const QString& estado, const QString& motivo) {
    atualizar(m_c, cod, QStringLiteral("status_loja = :est, status_loja_msg = :mot, status_loja_em = :agora"),
              {{QStringLiteral("est"), estado.left(30)}, {QStringLiteral("mot"), motivo.left(250)}});
}

// There is no where clause: the state of every store is cleared, active or not, and updated_at
// stays as it was.
void TController_IntegracaoDeliveryLoja::LimparStatusLojas() {
    m_c.executar(QStringLiteral(
        "update integracaodeliveryloja set status_loja = null, status_loja_msg = null, status_loja_em = null"));
}

void TController_IntegracaoDeliveryLoja::AtualizarLojas(int cod, const QString& lojasJson, const QString& idLoja) {
    atualizar(m_c, cod, QStringLiteral("lojas_json = :lj, codigo_externo_loja = :id"),
              {{QStringLiteral("lj"), lojasJson}, {QStringLiteral("id"), idLoja}});
}

// Bypasses atualizar, so recording a product send does not move updated_at.
void TController_IntegracaoDeliveryLoja::AtualizarEnvioProdutos(int cod) {
    m_c.executar(QStringLiteral("update integracaodeliveryloja set ultimo_envio_produtos_em = :agora "
                                "where codintegracaodeliveryloja = :cod"),
                 {{QStringLiteral("agora"), Relogio::agora()}, {QStringLiteral("cod"), cod}});
}

QString TLojaIntegracao::Descricao() const {
    if (!Nome.trimmed().isEmpty())
        return Nome.trimmed();
    if (!Razao.trimmed().isEmpty())
        return Razao.trimmed();
    return Id.trimmed();
}

// The first-character test turns away blank text and other JSON before any parsing. A numeric id
// such as 123 is read as "123", and "selecionada" may be true, 1 or "1". Ids are stored untrimmed
// and duplicates are kept, so comparisons must trim, as LojaSelecionada does.
std::vector<TLojaIntegracao> ParseLojasIntegracao(const QString& texto) {
    std::vector<TLojaIntegracao> r;
    if (!texto.trimmed().startsWith(QLatin1Char('[')))
        return r;
    const auto j = json::Ler(texto);
    if (!j || !j->is_array())
        return r;
    for (const auto& e : *j) {
        if (!e.is_object())
            continue;
        TLojaIntegracao l;
        l.Id = json::Texto(e, "id");
        l.Nome = json::Texto(e, "nome");
        l.Razao = json::Texto(e, "razao");
        l.Selecionada = json::Booleano(e, "selecionada");
        if (!l.Id.trimmed().isEmpty())
            r.push_back(l);
    }
    return r;
}

int ContarLojasSelecionadas(const std::vector<TLojaIntegracao>& lojas) {
    return int(std::count_if(lojas.begin(), lojas.end(), [](const auto& l) { return l.Selecionada; }));
}

bool LojaSelecionada(const QString& texto, const QString& idLoja) {
    const auto lojas = ParseLojasIntegracao(texto);
    // Unreadable or empty text also counts as no selection, so it lets every id through, even a
    // blank one. With A selected and B not, "a " passes and "B" fails.
    if (ContarLojasSelecionadas(lojas) == 0)
        return true;
    const QString id = idLoja.trimmed();
    if (id.isEmpty())
        return false;
    return std::any_of(lojas.begin(), lojas.end(), [&](const auto& l) {
        return l.Selecionada && l.Id.trimmed().compare(id, Qt::CaseInsensitive) == 0;
    });
}

// A null `loja` leaves just the extras. Blank values are dropped because replacing an empty string
// would insert "***" between all characters of the text.
QStringList SegredosDaLoja(const TIntegracaoDeliveryLoja* loja, const QStringList& extras) {
    QStringList valores = extras;
    if (loja)
        valores << loja->ClientSecret << loja->ApiKey << loja->AccessToken << loja->RefreshToken
                << loja->AuthorizationCode << loja->AuthorizationCodeVerifier;
    QStringList r;
    for (const QString& v : valores) {
        const QString t = v.trimmed();
        if (t.isEmpty())
            continue;
        r << t;
        // A secret can also appear inside a URL, where "a+b" reads "a%2Bb"; the second form is
        // added only when it differs.
        const QString cod = QString::fromLatin1(QUrl::toPercentEncoding(t));
        if (cod != t)
            r << cod;
    }
    // Longest first, so a secret holding another is masked whole.
    std::sort(r.begin(), r.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // Keeps the first of equal values, so the length order holds.
    r.removeDuplicates();
    return r;
}

// Replaces in list order, so a caller's own list must have no empty entry and run from longest to
// shortest: with "ab" before "abc", the text "abc" would become "***c".
QString MascararSegredos(const QString& texto, const QStringList& segredos) {
    QString r = texto;
    for (const QString& s : segredos)
        r.replace(s, QStringLiteral("***"));
    return r;
}

QString MascararSegredos(const QString& texto, const TIntegracaoDeliveryLoja* loja) {
    return MascararSegredos(texto, SegredosDaLoja(loja));
}

} // namespace mesalto::integracao
