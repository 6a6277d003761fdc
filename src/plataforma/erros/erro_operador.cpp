#include "plataforma/erros/erro_operador.h"

#include "plataforma/bd/erro.h"
#include "plataforma/dados/erro_dados.h"

#include <QRegularExpression>

namespace mesalto::erros {

namespace {

const QString& generico() {
    static const QString t = QStringLiteral("A operação não foi concluída. O erro foi registrado no log; "
                                            "tente de novo e, se persistir, chame o suporte.");
    return t;
}

QString comContexto(const QString& contexto, const QString& texto) {
    if (contexto.trimmed().isEmpty())
        return texto;
    return contexto.trimmed() + QLatin1Char('\n') + texto;
}

void registrar(const QString& rotina, const QString& texto) {
    if (!GravadorErroOperador || texto.trimmed().isEmpty())
        return;
    try {
        GravadorErroOperador(rotina, texto);
    } catch (...) {
    }
}

// What the operator reads of `e`, and what the error log still needs of it
// (empty: nothing, it is the system's own or was logged where it happened).
struct Juizo {
    QString frase;
    QString paraLog;
    bool doSistema = false;
};

Juizo julgar(const std::exception& e) {
    if (auto* b = dynamic_cast<const bd::ErroBD*>(&e))
        return {b->paraOperador(), {}, true};
    if (auto* d = dynamic_cast<const dados::ErroDados*>(&e)) {
        // a write the database refused: the cause's sentence (logged by the
        // database layer)
        const bd::TipoErroBD tipo = bd::ErroBD::tipoDoSqlstate(d->sqlstate());
        if (!d->sqlstate().isEmpty() && tipo != bd::TipoErroBD::Outro) {
            bd::ErroBD causa(tipo, {}, d->sqlstate());
            // a hang or a commit that may have landed says so, not "no connection"
            causa.definirCausaPelaFrase(d->mensagem());
            return {causa.paraOperador(), {}, true};
        }
        // an error from outside the dataset, carried by it
        if (d->mensagem().trimmed().isEmpty())
            return {generico(), d->detalhe(), false};
        return {d->mensagem(), {}, true};
    }
    if (auto* o = dynamic_cast<const FraseDoErro*>(&e))
        return {o->frase(), o->original(), true};
    return {generico(), QString::fromUtf8(e.what()), false};
}

} // namespace

bool EhErroDoSistema(const std::exception& e) { return julgar(e).doSistema; }

using detalhe::FabricaFrase;

FraseSistema TextoErroOperador(const std::exception& e) {
    const Juizo j = julgar(e);
    registrar(QStringLiteral("TextoErroOperador"), j.paraLog);
    return FabricaFrase::Julgada(j.frase);
}

FraseSistema TextoErroDesconhecido() {
    return Frase("A operação não foi concluída por um erro inesperado. O erro foi registrado no log.");
}

FraseSistema RegistrarErroOperador(const std::exception& e, const QString& rotina, const QString& contexto) {
    const Juizo j = julgar(e);
    registrar(rotina, j.paraLog);
    return FabricaFrase::Julgada(comContexto(contexto, j.frase));
}

FraseSistema TextoErroOperadorJaRegistrado(const std::exception& e) {
    return FabricaFrase::Julgada(julgar(e).frase);
}

FraseSistema FraseDaOperacao(const QString& contexto, const QString& rotina, const QString& original) {
    if (!rotina.isEmpty())
        registrar(rotina, original);
    return FabricaFrase::Julgada(comContexto(contexto, generico()));
}

void RegistrarOriginal(const QString& rotina, const QString& texto) { registrar(rotina, texto); }

FraseSistema TextoGenericoOperador() { return FabricaFrase::Julgada(generico()); }

bool TemTextoTecnico(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return false;
    // The server, libpq, the C++ library, a statement, HTTP, libcurl and
    // OpenSSL, an error code in capitals, and English error wording.
    static const QRegularExpression marcas(
        QStringLiteral("Comando:|SQLSTATE|\\bERROR:|\\bFATAL:|::|basic_string|bad_alloc|\\[json\\.exception|"
                       "\\b(select|insert into|update|delete from)\\b.*\\b(from|set|values|where)\\b|"
                       "\\bHTTP/\\d|\\bHTTP \\d{3}\\b|\\b[A-Z]{2,}(_[A-Z0-9]+)+\\b|\\berror:[0-9A-F]{6,}|"
                       "\\b(error|errors|failed|failure|exception|timeout|timed out|refused|denied|invalid|"
                       "unauthorized|forbidden|expired|not found|not exist|does not|no such|unable|cannot|"
                       "could not|couldn't|unexpected|internal server|bad request|bad gateway|service "
                       "unavailable|unknown|permission|connection|relation|column|syntax|violates|duplicate "
                       "key|null value|socket|certificate|handshake|host)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return marcas.match(texto).hasMatch();
}

} // namespace mesalto::erros
