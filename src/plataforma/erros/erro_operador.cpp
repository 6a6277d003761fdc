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

// Marks only the server, libpq, the standard library or a statement write:
// a veto on top of the vocabulary (a word the project also uses, "Comando:",
// must not carry a statement through).
bool temMarcaTecnica(const QString& texto) {
    static const QRegularExpression marcas(
        QStringLiteral("Comando:|SQLSTATE|\\bERROR:|\\bFATAL:|::|basic_string|bad_alloc|\\[json\\.exception|"
                       "\\b(select|insert into|update|delete from)\\b.*\\b(from|set|values|where)\\b"),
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
    for (const QString& p : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (!dado.match(p).hasMatch())
            partes << p;
    return partes.join(QLatin1Char(' '));
}

QStringList palavras(const QString& texto) {
    static const QRegularExpression palavra(QStringLiteral("\\p{L}+(?:[-'\u2019]\\p{L}+)*"));
    QStringList r;
    auto it = palavra.globalMatch(semDados(texto));
    while (it.hasNext())
        r << it.next().captured().toLower();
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
        if (!d->sqlstate().isEmpty() && tipo != bd::TipoErroBD::Outro)
            return bd::ErroBD(tipo, {}, d->sqlstate()).paraOperador();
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
