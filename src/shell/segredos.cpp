#include "shell/segredos.h"

#include "domain/controllers/config_chave.h"
#include "orm/cifrador.h"
#include "orm/valores.h"
#include "plataforma/seguranca/cofre.h"
#include "shell/config_ini.h"
#include "shell/log.h"
#include "plataforma/nucleo/frase_operador.h"
#include "plataforma/nucleo/gravacao_segura.h"

#include <QHash>

#include <mutex>

namespace mesalto::shell {

namespace {

// Advisory lock of the preparation: two workstations starting together make
// one key and convert each value once.
constexpr qint64 ChaveBloqueioSegredos = 0x4d534c5345475245LL;

const QString SecaoNoIni = QStringLiteral("seguranca");
const QString ChaveNoIni = QStringLiteral("chave");

struct Estado {
    std::mutex m;
    TSituacaoSegredos situacao = TSituacaoSegredos::NaoPreparado;
    QByteArray chave;
    QString necessaria; // the identifier the installation's values need
    QString deste;      // this workstation's key's (empty without a valid one)
    bool formaAtual = false; // every value is in the current form: the earlier one is refused
};
Estado& estado() {
    static Estado e;
    return e;
}

[[noreturn]] void recusar(TSituacaoSegredos s, const QString& necessaria, const QString& deste) {
    if (s != TSituacaoSegredos::OutraChave)
        throw ErroSegredo("Este terminal não tem a chave dos segredos desta instalação (arquivo.ini, seção "
                          "[seguranca], chave; a desta instalação tem o identificador {necessaria}): a senha do "
                          "certificado e os tokens das integrações não podem ser lidos nem gravados aqui. Copie essa "
                          "linha do arquivo.ini de um terminal que emite a NFC-e e reinicie o programa.",
                          {{"necessaria", necessaria}});
    if (deste.isEmpty())
        throw ErroSegredo("A chave dos segredos deste terminal (arquivo.ini, seção [seguranca], chave) não é válida "
                          "(a desta instalação tem o identificador {necessaria}): a senha do certificado e os tokens "
                          "das integrações não podem ser lidos nem gravados aqui. Copie essa linha do arquivo.ini de "
                          "um terminal que emite a NFC-e e reinicie o programa.",
                          {{"necessaria", necessaria}});
    throw ErroSegredo("A chave dos segredos deste terminal (arquivo.ini, seção [seguranca], chave; identificador "
                      "{deste}) não é a desta instalação (identificador {necessaria}): a senha do certificado e os "
                      "tokens das integrações não podem ser lidos nem gravados aqui. Copie essa linha do arquivo.ini "
                      "de um terminal que emite a NFC-e e reinicie o programa.",
                      {{"deste", deste}, {"necessaria", necessaria}});
}

// The sentence of a refusal, for the log.
QString fraseDaRecusa(TSituacaoSegredos s, const QString& necessaria, const QString& deste) {
    try {
        recusar(s, necessaria, deste);
    } catch (const ErroSegredo& e) {
        return e.frase();
    }
}

QByteArray chaveDoIni() {
    const QByteArray t = LerArquivoIni(SecaoNoIni, ChaveNoIni).trimmed().toLatin1();
    if (t.isEmpty())
        return {};
    const auto r = QByteArray::fromBase64Encoding(t, QByteArray::AbortOnBase64DecodingErrors);
    return r && r.decoded.size() == seguranca::TamanhoChaveCofre ? r.decoded : QByteArray("invalida");
}

// Every non-empty value of `s` with its row's key.
bd::Resultado valores(bd::Conexao& c, const ColunaSegredo& s) {
    // Names from the fixed lists below, never from input.
    QString sql = QStringLiteral("select %1, %2 from %3 where %2 is not null and %2 <> %4")
                      .arg(s.chave, s.coluna, s.tabela, s.binario ? QStringLiteral("''::bytea") : QStringLiteral("''"));
    if (!s.filtro.isEmpty())
        sql += QStringLiteral(" and (") + s.filtro + QLatin1Char(')');
    return c.executar(sql, s.parametros);
}

// The stored text of a value of `s` (a binary column keeps it as its bytes).
QString textoArmazenado(const ColunaSegredo& s, const QVariant& v) {
    return s.binario ? QString::fromLatin1(v.toByteArray()) : v.toString();
}

// The identifiers of the keys the sealed values were sealed with, and how
// many values each.
QHash<QString, int> chavesDosSelados(bd::Conexao& c) {
    QHash<QString, int> ids;
    for (const ColunaSegredo& s : ColunasSegredo()) {
        const auto r = valores(c, s);
        for (int i = 0; i < r.linhas(); ++i) {
            const QString id = seguranca::IdentificadorDoSegredo(textoArmazenado(s, r.valor(i, 1)));
            if (!id.isEmpty())
                ++ids[id];
        }
    }
    return ids;
}

// Opens a stored value with `chave`; once the installation's values are all
// in the current form (formaAtual) a value of the earlier form, bound to its
// column alone, is one taken from an old copy into this row: damaged.
seguranca::SegredoAberto abrirComChave(const QByteArray& chave, const QString& armazenado, const QString& coluna,
                                       const QString& linha, bool formaAtual) {
    seguranca::SegredoAberto a = seguranca::DecifrarSegredo(chave, armazenado, coluna, linha);
    if (formaAtual && a.legado && a.falha != seguranca::FalhaCofre::NaoSelado) {
        a.texto.reset();
        a.falha = seguranca::FalhaCofre::Danificado;
    }
    return a;
}

// True when `chave` opens every sealed value of the installation (each for
// its own row and column): only then may it become the installation's key.
bool abreTodos(bd::Conexao& c, const QByteArray& chave, bool formaAtual) {
    for (const ColunaSegredo& s : ColunasSegredo()) {
        const auto r = valores(c, s);
        for (int i = 0; i < r.linhas(); ++i) {
            const QString armazenado = textoArmazenado(s, r.valor(i, 1));
            if (!seguranca::EhSegredoCifrado(armazenado))
                continue;
            if (!abrirComChave(chave, armazenado, s.Nome(), s.Linha(r.valor(i, 0)), formaAtual).texto)
                return false;
        }
    }
    return true;
}

// Only when it still holds what was read: a value written meanwhile stays.
void trocar(bd::Conexao& c, const ColunaSegredo& s, const QVariant& id, const QVariant& antigo, const QVariant& novo) {
    c.executar(QStringLiteral("update %1 set %2 = :novo where %3 = :id and %2 = :antigo").arg(s.tabela, s.coluna, s.chave),
               {{QStringLiteral("novo"), novo}, {QStringLiteral("id"), id}, {QStringLiteral("antigo"), antigo}});
}

// Seals what is in the clear, seals again what an earlier program bound to
// the column alone (until every value is in the current form); a value this
// key does not open stays as it is.
void converter(bd::Conexao& c, const QByteArray& chave, bool formaAtual, ResultadoSegredos& res) {
    for (const ColunaSegredo& s : ColunasSegredo()) {
        const auto r = valores(c, s);
        for (int i = 0; i < r.linhas(); ++i) {
            const QVariant antigo = r.valor(i, 1);
            const QString linha = s.Linha(r.valor(i, 0));
            const QString armazenado = textoArmazenado(s, antigo);
            const auto a = abrirComChave(chave, armazenado, s.Nome(), linha, formaAtual);
            QString claro;
            if (a.falha == seguranca::FalhaCofre::NaoSelado) {
                claro = s.binario ? seguranca::TextoDoBinario(antigo.toByteArray()) : armazenado;
                ++res.Convertidos;
            } else if (a.texto && a.legado) {
                claro = *a.texto;
                ++res.Migrados;
            } else if (a.texto) {
                continue;
            } else {
                ++res.NaoAbrem;
                GravarLog(QStringLiteral("PrepararSegredos"),
                          QStringLiteral("O segredo %1.%2 da linha %3 não abre com a chave deste terminal (%4); "
                                         "ficou como está.")
                              .arg(s.tabela, s.Nome(), r.valor(i, 0).toString(),
                                   a.falha == seguranca::FalhaCofre::OutraChave ? QStringLiteral("outra chave")
                                   : a.legado && formaAtual
                                       ? QStringLiteral("forma anterior, de uma cópia antiga")
                                       : QStringLiteral("danificado")));
                continue;
            }
            const QString novo = seguranca::CifrarSegredo(chave, claro, s.Nome(), linha);
            trocar(c, s, r.valor(i, 0), antigo, s.binario ? QVariant(novo.toLatin1()) : QVariant(novo));
        }
    }
}

ColunaSegredo coluna(const char* tabela, const char* chave, const char* col, bool binario = false) {
    ColunaSegredo s;
    s.tabela = QString::fromLatin1(tabela);
    s.chave = QString::fromLatin1(chave);
    s.coluna = QString::fromLatin1(col);
    s.binario = binario;
    return s;
}

} // namespace

const std::vector<ColunaSegredo>& ColunasSegredo() {
    static const std::vector<ColunaSegredo> l = [] {
        std::vector<ColunaSegredo> v;
        // The NFC-e settings: the certificate file and its passwords, the
        // receipt's CSC, the receipt e-mail's password, the messaging token.
        for (const char* col :
             {"senhapfx", "certificadosenha", "senhacertificado", "geraltoken", "emailpass", "tokenapiwhatsapp"})
            v.push_back(coluna("configuracaonfce", "codconfiguracao", col));
        v.push_back(coluna("configuracaonfce", "codconfiguracao", "certificadopfx", true));
        // The closing e-mail's password, the cloud dashboard's key, the
        // card-payment token.
        for (const char* col : {"restemailpass", "apikeydashboard", "mp_token"})
            v.push_back(coluna("configuracao2", "codconfiguracao", col));
        // The first-generation iFood integration's codes and tokens (its own
        // table, read by this program alone).
        for (const char* col :
             {"if_authorizationcode", "if_authorizationcodeverifier", "if_accesstoken", "if_refreshtoken"})
            v.push_back(coluna("integracao", "codintegracao", col));
        // The marketplace stores' credentials and tokens. The marketplace
        // importer shares the table: a value it writes in the clear is read
        // as it is and sealed at the next start.
        for (const char* col : {"client_secret", "api_key", "access_token", "refresh_token", "authorization_code",
                                "authorization_code_verifier"})
            v.push_back(coluna("integracaodeliveryloja", "codintegracaodeliveryloja", col));
        // Secrets kept as config rows.
        for (const domain::TConfigSegredo* k : {&domain::ChavesConfig::IfoodClientSecret}) {
            ColunaSegredo s = coluna("config", "codconfig", "conteudo");
            s.filtro = QStringLiteral("chave = :k_chave and nome = :k_nome and coalesce(identificador, '') = :k_id");
            s.parametros = {{QStringLiteral("k_chave"), k->Chave},
                            {QStringLiteral("k_nome"), k->Nome},
                            {QStringLiteral("k_id"), k->Identificador}};
            s.nome = k->NomeSegredo();
            s.porLinha = false;
            v.push_back(s);
        }
        return v;
    }();
    return l;
}

QString ProtegerArquivoDaChave() {
    if (LerArquivoIni(SecaoNoIni, ChaveNoIni).trimmed().isEmpty())
        return {};
    const QString caminho = caminhoArquivoIni();
    const int erro = RestringirAoDono(caminho);
    if (erro == 0)
        return {};
    const QString frase = erros::Frase("O arquivo {arquivo} guarda a chave dos segredos desta instalação e pode ser "
                                       "lido por outros usuários deste computador, mas o programa não conseguiu "
                                       "deixá-lo só para o seu dono ({causa}). Peça ao responsável pelo computador "
                                       "que o deixe legível apenas pelo usuário do programa.",
                                       {{"arquivo", caminho}, {"causa", CausaFalhaGravacao(erro)}});
    GravarLog(QStringLiteral("ProtegerArquivoDaChave"), frase);
    return frase;
}

ResultadoSegredos PrepararSegredos(bd::Conexao& c) {
    ResultadoSegredos res;
    Estado& e = estado();
    const auto definir = [&](TSituacaoSegredos s, const QByteArray& chave, const QString& necessaria,
                             const QString& deste, bool formaAtual) {
        std::lock_guard l(e.m);
        e.situacao = res.Situacao = s;
        e.chave = chave;
        e.necessaria = res.ChaveNecessaria = necessaria;
        e.deste = deste;
        e.formaAtual = formaAtual;
    };
    res.Aviso = ProtegerArquivoDaChave();
    try {
        QByteArray chave = chaveDoIni();
        bool valida = chave.size() == seguranca::TamanhoChaveCofre;
        QString deste = valida ? seguranca::IdentificadorChaveCofre(chave) : QString();
        bd::Transacao t(c);
        c.executar(QStringLiteral("select pg_advisory_xact_lock(:k)"), {{QStringLiteral("k"), ChaveBloqueioSegredos}});
        const auto r = c.executar(QStringLiteral("select identificador from segredo_chave"));
        QString necessaria = r.linhas() > 0 ? r.valor(0, 0).toString().trimmed() : QString();
        bool formaAtual = c.executar(QStringLiteral("select count(*) from segredo_forma_atual")).unicoValor().toInt() > 0;
        if (necessaria.isEmpty()) {
            // The row may be gone while values stay sealed: a new key then
            // would split the installation's secrets between two keys.
            const QHash<QString, int> selados = chavesDosSelados(c);
            if (selados.isEmpty()) {
                if (!valida) {
                    // The installation's first workstation: its key, kept
                    // where only this workstation's settings are.
                    chave = seguranca::GerarChaveCofre();
                    deste = seguranca::IdentificadorChaveCofre(chave);
                    valida = true;
                    GravarArquivoIni(SecaoNoIni, ChaveNoIni, QString::fromLatin1(chave.toBase64()));
                    res.ChaveCriada = true;
                }
            } else if (valida && selados.contains(deste) && abreTodos(c, chave, formaAtual)) {
                // Only a key that opens every sealed value is the
                // installation's: one that opens a value planted among them
                // is not.
                res.RegistroRefeito = true;
                GravarLog(QStringLiteral("PrepararSegredos"),
                          QStringLiteral("O registro da chave dos segredos (segredo_chave) não existia; refeito com "
                                         "a chave deste terminal (identificador %1), a dos segredos gravados.")
                              .arg(deste));
            } else {
                // The row stays gone: the values need the key that sealed
                // most of them (the same on every terminal, ties to the lower
                // identifier), which opens them here without becoming the
                // installation's; one value it does not open stays as it is.
                for (auto it = selados.cbegin(); it != selados.cend(); ++it)
                    if (necessaria.isEmpty() || it.value() > selados.value(necessaria) ||
                        (it.value() == selados.value(necessaria) && it.key() < necessaria))
                        necessaria = it.key();
                if (valida && deste == necessaria)
                    GravarLog(QStringLiteral("PrepararSegredos"),
                              QStringLiteral("O registro da chave dos segredos (segredo_chave) não existe e a chave "
                                             "deste terminal (identificador %1) não abre todos os segredos gravados: "
                                             "o registro não foi refeito.")
                                  .arg(deste));
            }
            if (necessaria.isEmpty()) {
                necessaria = deste;
                c.executar(QStringLiteral("insert into segredo_chave (identificador) values (:id)"),
                           {{QStringLiteral("id"), deste}});
            }
        }
        if (!valida || deste != necessaria) {
            t.confirmar();
            const TSituacaoSegredos s = chave.isEmpty() ? TSituacaoSegredos::SemChave : TSituacaoSegredos::OutraChave;
            definir(s, {}, necessaria, deste, formaAtual);
            GravarLog(QStringLiteral("PrepararSegredos"), fraseDaRecusa(s, necessaria, deste));
            return res;
        }
        converter(c, chave, formaAtual, res);
        if (!formaAtual) {
            // Every value the installation's key opens is in the current form
            // now (one it does not open is no value of this installation):
            // from now on the earlier form is refused, whatever row it is in.
            c.executar(QStringLiteral("insert into segredo_forma_atual (unica) values (true) on conflict do nothing"));
            formaAtual = true;
        }
        t.confirmar();
        definir(TSituacaoSegredos::Pronto, chave, necessaria, deste, formaAtual);
    } catch (const std::exception& ex) {
        GravarLog(QStringLiteral("PrepararSegredos"), QString::fromUtf8(ex.what()));
        definir(TSituacaoSegredos::Falhou, {}, {}, {}, false);
        res.Convertidos = res.Migrados = 0;
    }
    return res;
}

namespace {
struct Vista {
    TSituacaoSegredos situacao;
    QByteArray chave;
    QString necessaria, deste;
    bool formaAtual = false;
};
// The state and the key taken together, so a conversion running meanwhile
// never pairs one with the other's old value.
Vista vista() {
    Estado& e = estado();
    std::lock_guard l(e.m);
    return {e.situacao, e.chave, e.necessaria, e.deste, e.formaAtual};
}

[[noreturn]] void recusar(const Vista& v) {
    recusar(v.situacao == TSituacaoSegredos::OutraChave ? v.situacao : TSituacaoSegredos::SemChave, v.necessaria,
            v.deste);
}

[[noreturn]] void danificado(const QString& coluna) {
    throw ErroSegredo("O segredo gravado no banco de dados (\"{coluna}\") está danificado e não pôde ser lido. "
                      "Grave-o de novo.",
                      {{"coluna", coluna}});
}
} // namespace

TSituacaoSegredos SituacaoSegredos() {
    std::lock_guard l(estado().m);
    return estado().situacao;
}

QString SelarSegredo(const QString& texto, const QString& coluna, const QString& linha) {
    if (texto.isEmpty())
        return texto;
    const Vista v = vista();
    if (v.situacao == TSituacaoSegredos::NaoPreparado)
        return texto;
    if (v.situacao != TSituacaoSegredos::Pronto)
        recusar(v);
    // Never sealed twice: a value that opens here is already this place's
    // sealed value (one of the earlier form is sealed again, bound to the row).
    const auto a = abrirComChave(v.chave, texto, coluna, linha, v.formaAtual);
    if (a.texto && !a.legado)
        return texto;
    return seguranca::CifrarSegredo(v.chave, a.texto ? *a.texto : texto, coluna, linha);
}

QString AbrirSegredo(const QString& armazenado, const QString& coluna, const QString& linha) {
    if (!seguranca::EhSegredoCifrado(armazenado))
        return armazenado;
    const Vista v = vista();
    if (v.situacao != TSituacaoSegredos::Pronto)
        recusar(v);
    const auto r = abrirComChave(v.chave, armazenado, coluna, linha, v.formaAtual);
    if (r.texto)
        return *r.texto;
    // Sealed with another key while this terminal has the installation's:
    // a value that is none of this installation's (planted, or from another
    // installation), not a terminal with the wrong key.
    if (r.falha == seguranca::FalhaCofre::OutraChave && v.deste != v.necessaria)
        recusar(Vista{TSituacaoSegredos::OutraChave, {}, v.necessaria, v.deste});
    danificado(coluna);
}

QByteArray SelarSegredoBinario(const QByteArray& bytes, const QString& coluna, const QString& linha) {
    if (bytes.isEmpty())
        return bytes;
    const Vista v = vista();
    if (v.situacao == TSituacaoSegredos::NaoPreparado)
        return bytes;
    if (v.situacao != TSituacaoSegredos::Pronto)
        recusar(v);
    const QString comoTexto = QString::fromLatin1(bytes);
    const auto a = abrirComChave(v.chave, comoTexto, coluna, linha, v.formaAtual);
    if (a.texto && !a.legado)
        return bytes;
    return seguranca::CifrarSegredo(v.chave, a.texto ? *a.texto : seguranca::TextoDoBinario(bytes), coluna, linha)
        .toLatin1();
}

QByteArray AbrirSegredoBinario(const QByteArray& armazenado, const QString& coluna, const QString& linha) {
    const QString texto = QString::fromLatin1(armazenado);
    if (!seguranca::EhSegredoCifrado(texto))
        return armazenado;
    return seguranca::BinarioDoTexto(AbrirSegredo(texto, coluna, linha));
}

void InstalarSegredosOrm() {
    orm::CifrarSegredoOrm = [](const QString& t, const QString& coluna, const QString& linha) {
        return SelarSegredo(t, coluna, linha);
    };
    orm::AbrirSegredoOrm = [](const QString& t, const QString& coluna, const QString& linha) {
        return AbrirSegredo(t, coluna, linha);
    };
}

void reiniciarSegredos() {
    std::lock_guard l(estado().m);
    estado().situacao = TSituacaoSegredos::NaoPreparado;
    estado().chave.clear();
    estado().necessaria.clear();
    estado().deste.clear();
    estado().formaAtual = false;
}

} // namespace mesalto::shell
