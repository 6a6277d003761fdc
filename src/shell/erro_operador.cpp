#include "shell/erro_operador.h"

#include "plataforma/bd/erro.h"
#include "plataforma/dados/erro_dados.h"
#include "shell/log.h"

#include <QRegularExpression>

namespace mesalto::shell {

namespace {

const QString& generico() {
    static const QString t = QStringLiteral("O banco de dados não concluiu a operação. O erro foi registrado no log.");
    return t;
}

QString comContexto(const QString& contexto, const QString& texto) {
    if (contexto.trimmed().isEmpty())
        return texto;
    return contexto.trimmed() + QLatin1Char('\n') + texto;
}

} // namespace

bool TemTextoTecnico(const QString& texto) {
    // libpq and server texts are English; statements carry SQL keywords
    static const QRegularExpression marcas(
        QStringLiteral("Comando:|SQLSTATE|server closed|connection to server|could not connect|"
                       "terminating connection|No such file or directory|Connection refused|"
                       "duplicate key|violates|does not exist|syntax error|invalid input|"
                       "canceling statement|lock timeout|deadlock detected|\\bERROR:|\\bFATAL:|"
                       "\\b(select|insert into|update|delete from)\\b.*\\b(from|set|values|where)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return marcas.match(texto).hasMatch();
}

QString TextoSeguroOperador(const QString& texto) {
    return TemTextoTecnico(texto) ? generico() : texto;
}

QString TextoErroOperador(const std::exception& e) {
    if (auto* b = dynamic_cast<const bd::ErroBD*>(&e))
        return b->paraOperador();
    if (auto* d = dynamic_cast<const dados::ErroDados*>(&e))
        return TextoSeguroOperador(d->mensagem());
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
    if (!doBanco)
        GravarLog(rotina, QString::fromUtf8(e.what()));
    return comContexto(contexto, TextoErroOperador(e));
}

} // namespace mesalto::shell
