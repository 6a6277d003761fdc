#include "shell/segredos.h"

#include "domain/controllers/config_chave.h"
#include "orm/cifrador.h"
#include "orm/valores.h"
#include "plataforma/seguranca/cofre.h"
#include "shell/config_ini.h"
#include "shell/log.h"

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
};
Estado& estado() {
    static Estado e;
    return e;
}

QString fraseSemChave() {
    return QStringLiteral("Este terminal não tem a chave dos segredos desta instalação (arquivo.ini, seção "
                          "[seguranca], chave): a senha do certificado e os tokens das integrações não podem ser "
                          "lidos nem gravados aqui. Copie essa linha do arquivo.ini de um terminal que emite a "
                          "NFC-e e reinicie o programa.");
}

QString fraseOutraChave() {
    return QStringLiteral("A chave dos segredos deste terminal (arquivo.ini, seção [seguranca], chave) não é a "
                          "desta instalação: a senha do certificado e os tokens das integrações não podem ser "
                          "lidos nem gravados aqui. Copie essa linha do arquivo.ini de um terminal que emite a "
                          "NFC-e e reinicie o programa.");
}

[[noreturn]] void recusar(TSituacaoSegredos s) {
    throw ErroSegredo((s == TSituacaoSegredos::OutraChave ? fraseOutraChave() : fraseSemChave()).toStdString());
}

QByteArray chaveDoIni() {
    const QByteArray t = LerArquivoIni(SecaoNoIni, ChaveNoIni).trimmed().toLatin1();
    if (t.isEmpty())
        return {};
    const auto r = QByteArray::fromBase64Encoding(t, QByteArray::AbortOnBase64DecodingErrors);
    return r && r.decoded.size() == seguranca::TamanhoChaveCofre ? r.decoded : QByteArray("invalida");
}

// The rows of `s` whose value is (or, with `selados` false, is not) in the
// stored form, locked for the conversion.
bd::Resultado linhas(bd::Conexao& c, const ColunaSegredo& s, bool selados) {
    // Names from the fixed lists below, never from input.
    const QString marcado = (s.binario ? QStringLiteral("substring(%1 from 1 for 7) = convert_to(:selado, 'UTF8')")
                                       : QStringLiteral("%1 like :selado || '%'"))
                                .arg(s.coluna);
    QString sql = QStringLiteral("select %1, %2 from %3 where %2 is not null and ").arg(s.chave, s.coluna, s.tabela);
    sql += selados ? marcado
                   : QStringLiteral("%1 <> %2 and not (%3)")
                         .arg(s.coluna, s.binario ? QStringLiteral("''::bytea") : QStringLiteral("''"), marcado);
    if (!s.filtro.isEmpty())
        sql += QStringLiteral(" and (") + s.filtro + QLatin1Char(')');
    bd::Parametros p = s.parametros;
    p.definir(QStringLiteral("selado"), QStringLiteral("cofre1:"));
    return c.executar(sql + QStringLiteral(" for update"), p);
}

void trocar(bd::Conexao& c, const ColunaSegredo& s, const QVariant& id, const QVariant& antigo, const QVariant& novo) {
    c.executar(QStringLiteral("update %1 set %2 = :novo where %3 = :id and %2 = :antigo").arg(s.tabela, s.coluna, s.chave),
               {{QStringLiteral("novo"), novo}, {QStringLiteral("id"), id}, {QStringLiteral("antigo"), antigo}});
}

int converter(bd::Conexao& c, const QByteArray& chave) {
    int n = 0;
    for (const ColunaSegredo& s : ColunasSegredo()) {
        const auto r = linhas(c, s, false);
        for (int i = 0; i < r.linhas(); ++i) {
            const QVariant antigo = r.valor(i, 1);
            const QVariant novo =
                s.binario ? QVariant(seguranca::CifrarSegredo(chave, seguranca::TextoDoBinario(antigo.toByteArray()),
                                                              s.Nome())
                                         .toLatin1())
                          : QVariant(seguranca::CifrarSegredo(chave, antigo.toString(), s.Nome()));
            trocar(c, s, r.valor(i, 0), antigo, novo);
            ++n;
        }
    }
    return n;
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
            v.push_back(s);
        }
        return v;
    }();
    return l;
}

ResultadoSegredos PrepararSegredos(bd::Conexao& c) {
    ResultadoSegredos res;
    Estado& e = estado();
    try {
        QByteArray chave = chaveDoIni();
        bd::Transacao t(c);
        c.executar(QStringLiteral("select pg_advisory_xact_lock(:k)"), {{QStringLiteral("k"), ChaveBloqueioSegredos}});
        const auto r = c.executar(QStringLiteral("select identificador from segredo_chave"));
        const QString idBanco = r.linhas() > 0 ? r.valor(0, 0).toString().trimmed() : QString();
        if (idBanco.isEmpty()) {
            if (chave.size() != seguranca::TamanhoChaveCofre) {
                // The installation's first workstation: its key, kept where
                // only this workstation's settings are.
                chave = seguranca::GerarChaveCofre();
                GravarArquivoIni(SecaoNoIni, ChaveNoIni, QString::fromLatin1(chave.toBase64()));
                res.ChaveCriada = true;
            }
            c.executar(QStringLiteral("insert into segredo_chave (identificador) values (:id)"),
                       {{QStringLiteral("id"), seguranca::IdentificadorChaveCofre(chave)}});
        } else if (chave.size() != seguranca::TamanhoChaveCofre ||
                   seguranca::IdentificadorChaveCofre(chave) != idBanco) {
            t.confirmar();
            res.Situacao = chave.isEmpty() ? TSituacaoSegredos::SemChave : TSituacaoSegredos::OutraChave;
            {
                std::lock_guard l(e.m);
                e.situacao = res.Situacao;
                e.chave.clear();
            }
            GravarLog(QStringLiteral("PrepararSegredos"),
                      res.Situacao == TSituacaoSegredos::SemChave ? fraseSemChave() : fraseOutraChave());
            return res;
        }
        res.Convertidos = converter(c, chave);
        t.confirmar();
        std::lock_guard l(e.m);
        e.chave = chave;
        e.situacao = res.Situacao = TSituacaoSegredos::Pronto;
    } catch (const std::exception& ex) {
        GravarLog(QStringLiteral("PrepararSegredos"), QString::fromUtf8(ex.what()));
        std::lock_guard l(e.m);
        e.chave.clear();
        e.situacao = res.Situacao = TSituacaoSegredos::Falhou;
    }
    return res;
}

TSituacaoSegredos SituacaoSegredos() {
    std::lock_guard l(estado().m);
    return estado().situacao;
}

QString SelarSegredo(const QString& texto, const QString& coluna) {
    if (texto.isEmpty())
        return texto;
    Estado& e = estado();
    QByteArray chave;
    TSituacaoSegredos s;
    {
        std::lock_guard l(e.m);
        s = e.situacao;
        chave = e.chave;
    }
    if (s == TSituacaoSegredos::NaoPreparado)
        return texto;
    if (s != TSituacaoSegredos::Pronto)
        recusar(s);
    // Never sealed twice: a value read back sealed stays as it is.
    if (seguranca::EhSegredoCifrado(texto))
        return texto;
    return seguranca::CifrarSegredo(chave, texto, coluna);
}

QString AbrirSegredo(const QString& armazenado, const QString& coluna) {
    if (!seguranca::EhSegredoCifrado(armazenado))
        return armazenado;
    Estado& e = estado();
    QByteArray chave;
    TSituacaoSegredos s;
    {
        std::lock_guard l(e.m);
        s = e.situacao;
        chave = e.chave;
    }
    if (s != TSituacaoSegredos::Pronto)
        recusar(s == TSituacaoSegredos::OutraChave ? s : TSituacaoSegredos::SemChave);
    const auto r = seguranca::DecifrarSegredo(chave, armazenado, coluna);
    if (r.texto)
        return *r.texto;
    if (r.falha == seguranca::FalhaCofre::OutraChave)
        recusar(TSituacaoSegredos::OutraChave);
    throw ErroSegredo(QStringLiteral("O segredo gravado no banco de dados (\"%1\") está danificado e não pôde ser "
                                     "lido. Grave-o de novo.")
                          .arg(coluna)
                          .toStdString());
}

QByteArray SelarSegredoBinario(const QByteArray& bytes, const QString& coluna) {
    if (bytes.isEmpty())
        return bytes;
    const QString selado = SelarSegredo(seguranca::TextoDoBinario(bytes), coluna);
    // Before PrepararSegredos SelarSegredo leaves the text as it is: the
    // bytes stay as they are too.
    return seguranca::EhSegredoCifrado(selado) ? selado.toLatin1() : bytes;
}

QByteArray AbrirSegredoBinario(const QByteArray& armazenado, const QString& coluna) {
    if (!armazenado.startsWith("cofre1:"))
        return armazenado;
    return seguranca::BinarioDoTexto(AbrirSegredo(QString::fromLatin1(armazenado), coluna));
}

void InstalarSegredosOrm() {
    orm::CifrarSegredoOrm = [](const QString& t, const QString& coluna) { return SelarSegredo(t, coluna); };
    orm::AbrirSegredoOrm = [](const QString& t, const QString& coluna) { return AbrirSegredo(t, coluna); };
}

void reiniciarSegredos() {
    std::lock_guard l(estado().m);
    estado().situacao = TSituacaoSegredos::NaoPreparado;
    estado().chave.clear();
}

} // namespace mesalto::shell
