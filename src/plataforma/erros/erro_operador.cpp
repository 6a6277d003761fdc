#include "plataforma/erros/erro_operador.h"

#include "plataforma/bd/erro.h"
#include "plataforma/dados/erro_dados.h"

#include <QRegularExpression>
#include <QSet>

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

namespace {

// Marks only the server, libpq, the standard library, a statement or HTTP
// write: a veto on top of the vocabulary (a word the project also uses,
// "Comando:", must not carry a statement through; an HTTP reason phrase must
// not pass as a name).
bool temMarcaTecnica(const QString& texto) {
    static const QRegularExpression marcas(
        QStringLiteral("Comando:|SQLSTATE|\\bERROR:|\\bFATAL:|::|basic_string|bad_alloc|\\[json\\.exception|"
                       "\\b(select|insert into|update|delete from)\\b.*\\b(from|set|values|where)\\b|"
                       // the reason phrases of HTTP are written in capitals, as names are
                       "\\b(Internal Server Error|Bad Gateway|Service Unavailable|Gateway Time-?out|Bad Request|"
                       "Not Found|Unauthorized|Forbidden|Not Implemented|Too Many Requests|Request Time-?out|"
                       "Method Not Allowed|Unprocessable Entity|Precondition Failed|Payload Too Large)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return marcas.match(texto).hasMatch();
}

const QSet<QString>& vocabulario() {
    static const QSet<QString> v = [] {
        static const char* const texto =
#include "plataforma/erros/vocabulario_pt.inc"
            ;
        QSet<QString> s;
        const QString t = QString::fromUtf8(texto);
        for (const QString& w : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            s.insert(w.toLower());
        return s;
    }();
    return v;
}

// What a sentence names rather than says: quoted text, and chunks that carry
// a figure, a path, an address or a file name.
QString semDados(const QString& texto) {
    static const QRegularExpression aspas(
        QStringLiteral("\"[^\"]*\"|\u201C[^\u201D]*\u201D|\u00AB[^\u00BB]*\u00BB|(?<![\\p{L}])'[^']*'(?![\\p{L}])"));
    QString t = texto;
    t.replace(aspas, QStringLiteral(" "));
    // A figure, a path, an address, a file name, a key in brackets, a
    // routine "X()", an identifier written in CamelCase ("TFormX"), a
    // two-letter code in capitals (a state, "SP"), a command option ("--x").
    static const QRegularExpression dado(
        QStringLiteral("[\\d/\\\\@_\\[\\]]|\\S\\.\\S|\\(\\)|\\p{Ll}\\p{Lu}|^\\p{Lu}{2,}\\p{Ll}|"
                       "^\\(?\\p{Lu}{2}[).,;:!?]*$|^--"));
    QStringList partes;
    for (const QString& p : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (!dado.match(p).hasMatch())
            partes << p;
        else if (QStringLiteral(".:;!?").contains(p.back()))
            partes << QString(p.back()); // the clause still ends there
    }
    return partes.join(QLatin1Char(' '));
}

// The words a sentence must have in the vocabulary, lower-cased. A word in
// capitals inside a clause (not its first word) is a name the sentence gives
// ("A impressora Caixa Bar está parada."): names pass. A clause starts the
// text and follows . : ; ! ? or a line break, so a system text appended after
// our sentence and a colon ("Falha: No space left on device") is judged word
// by word.
QStringList palavras(const QString& texto) {
    static const QRegularExpression palavra(QStringLiteral("\\p{L}+(?:[-'\u2019]\\p{L}+)*"));
    static const QRegularExpression fimDeOracao(QStringLiteral("[.:;!?\\n]"));
    const QString t = semDados(texto);
    QStringList r;
    qsizetype fimAnterior = 0;
    bool inicio = true;
    auto it = palavra.globalMatch(t);
    while (it.hasNext()) {
        const auto m = it.next();
        if (fimDeOracao.match(t.mid(fimAnterior, m.capturedStart() - fimAnterior)).hasMatch())
            inicio = true;
        fimAnterior = m.capturedEnd();
        const QString w = m.captured();
        if (!inicio && w.front().isUpper())
            continue;
        inicio = false;
        r << w.toLower();
    }
    return r;
}

// A database error was logged in full where it happened.
bool registradoNoBanco(const std::exception& e) {
    return dynamic_cast<const bd::ErroBD*>(&e) ||
           (dynamic_cast<const dados::ErroDados*>(&e) && !static_cast<const dados::ErroDados&>(e).detalhe().isEmpty());
}

void registrar(const QString& rotina, const QString& texto) {
    if (!GravadorErroOperador)
        return;
    try {
        GravadorErroOperador(rotina, texto);
    } catch (...) {
    }
}

// The sentence, without logging.
QString frase(const std::exception& e, bool& substituida) {
    substituida = false;
    if (auto* b = dynamic_cast<const bd::ErroBD*>(&e))
        return b->paraOperador();
    QString texto;
    if (auto* d = dynamic_cast<const dados::ErroDados*>(&e)) {
        // a write the database refused: the cause's sentence
        const bd::TipoErroBD tipo = bd::ErroBD::tipoDoSqlstate(d->sqlstate());
        if (!d->sqlstate().isEmpty() && tipo != bd::TipoErroBD::Outro) {
            bd::ErroBD causa(tipo, {}, d->sqlstate());
            // a hang or a commit that may have landed says so, not "no connection"
            causa.definirCausaPelaFrase(d->mensagem());
            return causa.paraOperador();
        }
        texto = d->mensagem();
    } else {
        texto = QString::fromUtf8(e.what());
    }
    if (EhFraseDoSistema(texto))
        return texto;
    substituida = true;
    return generico();
}

} // namespace

QStringList PalavrasForaDoVocabulario(const QString& texto) {
    QStringList fora;
    for (const QString& w : palavras(texto))
        if (w.size() > 1 && !vocabulario().contains(w) && !fora.contains(w))
            fora << w;
    return fora;
}

bool EhFraseDoSistema(const QString& texto) {
    if (texto.trimmed().isEmpty() || temMarcaTecnica(texto))
        return false;
    bool algumaPalavra = false;
    for (const QString& w : palavras(texto)) {
        if (w.size() <= 1)
            continue;
        if (!vocabulario().contains(w))
            return false;
        algumaPalavra = true;
    }
    return algumaPalavra;
}

bool TemTextoTecnico(const QString& texto) {
    return !texto.trimmed().isEmpty() && !EhFraseDoSistema(texto);
}

QString TextoGenericoOperador() { return generico(); }

QString TextoSeguroOperador(const QString& texto, const QString& frase) {
    if (EhFraseDoSistema(texto))
        return texto;
    return comContexto(frase, generico());
}

QString TextoErroOperador(const std::exception& e) {
    bool substituida = false;
    const QString t = frase(e, substituida);
    if (substituida && !registradoNoBanco(e))
        registrar(QStringLiteral("TextoErroOperador"), QString::fromUtf8(e.what()));
    return t;
}

QString TextoErroDesconhecido() {
    return QStringLiteral("A operação não foi concluída por um erro inesperado. O erro foi registrado no log.");
}

QString RegistrarErroOperador(const std::exception& e, const QString& rotina, const QString& contexto) {
    if (!registradoNoBanco(e))
        registrar(rotina, QString::fromUtf8(e.what()));
    bool substituida = false;
    return comContexto(contexto, frase(e, substituida));
}

QString TextoErroOperadorJaRegistrado(const std::exception& e) {
    bool substituida = false;
    return frase(e, substituida);
}

} // namespace mesalto::erros
