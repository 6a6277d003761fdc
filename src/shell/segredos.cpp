#include "shell/segredos.h"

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

int converter(bd::Conexao& c, const QByteArray& chave) {
    int n = 0;
    for (const ColunaSegredo& s : ColunasSegredo()) {
        const QString tabela = QString::fromLatin1(s.tabela), pk = QString::fromLatin1(s.chave),
                      col = QString::fromLatin1(s.coluna);
        // Names from the fixed list above, never from input.
        const auto r = c.executar(QStringLiteral("select %1, %2 from %3 where coalesce(%2, '') <> '' "
                                                 "and %2 not like :selado for update")
                                      .arg(pk, col, tabela),
                                  {{QStringLiteral("selado"), QStringLiteral("cofre1:%")}});
        for (int i = 0; i < r.linhas(); ++i) {
            const QString claro = r.valor(i, 1).toString();
            c.executar(QStringLiteral("update %1 set %2 = :novo where %3 = :id and %2 = :antigo").arg(tabela, col, pk),
                       {{QStringLiteral("novo"), seguranca::CifrarSegredo(chave, claro, col)},
                        {QStringLiteral("id"), r.valor(i, 0)},
                        {QStringLiteral("antigo"), claro}});
            ++n;
        }
    }
    return n;
}

} // namespace

const std::vector<ColunaSegredo>& ColunasSegredo() {
    static const std::vector<ColunaSegredo> l = {
        {"configuracaonfce", "codconfiguracao", "senhapfx"},
        {"integracaodeliveryloja", "codintegracaodeliveryloja", "client_secret"},
        {"integracaodeliveryloja", "codintegracaodeliveryloja", "access_token"},
        {"integracaodeliveryloja", "codintegracaodeliveryloja", "refresh_token"},
    };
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
