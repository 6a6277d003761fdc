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

} // namespace

bool TemTextoTecnico(const QString& texto) {
    // libpq, server and library texts are English; statements carry SQL keywords
    static const QRegularExpression marcas(
        QStringLiteral("Comando:|SQLSTATE|server closed|connection to server|could not connect|"
                       "terminating connection|No such file or directory|Connection refused|"
                       "no connection to the server|server did not respond|timeout expired|"
                       "Permission denied|Broken pipe|Connection reset|Connection timed out|"
                       "Network is unreachable|No route to host|Couldn't|Could not|Failed to|"
                       "duplicate key|violates|does not exist|syntax error|invalid input|"
                       "canceling statement|lock timeout|deadlock detected|\\bERROR:|\\bFATAL:|"
                       "::|basic_string|bad_alloc|out of range|timed out|SSL|certificate|Empty reply|"
                       "Recv failure|Send failure|\\[json\\.exception|parse error|"
                       "bad optional access|bad_function_call|bad_variant_access|^\\s*sto(i|l|ul|ll|ull|f|d|ld)\\s*$|"
                       "\\b(select|insert into|update|delete from)\\b.*\\b(from|set|values|where)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return marcas.match(texto).hasMatch();
}

QString TextoSeguroOperador(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return generico();
    return TemTextoTecnico(texto) ? generico() : texto;
}

QString TextoErroOperador(const std::exception& e) {
    if (auto* b = dynamic_cast<const bd::ErroBD*>(&e))
        return b->paraOperador();
    if (auto* d = dynamic_cast<const dados::ErroDados*>(&e)) {
        // a write the database refused: the cause's sentence
        const bd::TipoErroBD tipo = bd::ErroBD::tipoDoSqlstate(d->sqlstate());
        if (!d->sqlstate().isEmpty() && tipo != bd::TipoErroBD::Outro)
            return bd::ErroBD(tipo, {}, d->sqlstate()).paraOperador();
        return TextoSeguroOperador(d->mensagem());
    }
    return TextoSeguroOperador(QString::fromUtf8(e.what()));
}

QString TextoErroDesconhecido() {
    return QStringLiteral("A operação não foi concluída por um erro inesperado. O erro foi registrado no log.");
}

QString RegistrarErroOperador(const std::exception& e, const QString& rotina, const QString& contexto) {
    // database errors were logged in full where they happened
    const bool doBanco = dynamic_cast<const bd::ErroBD*>(&e) ||
                         (dynamic_cast<const dados::ErroDados*>(&e) &&
                          !static_cast<const dados::ErroDados&>(e).detalhe().isEmpty());
    if (!doBanco && GravadorErroOperador) {
        try {
            GravadorErroOperador(rotina, QString::fromUtf8(e.what()));
        } catch (...) {
        }
    }
    return comContexto(contexto, TextoErroOperador(e));
}

} // namespace mesalto::erros
