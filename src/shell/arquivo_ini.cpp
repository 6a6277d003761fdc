/*
 * Keeps an INI file as a list of lines, each holding its raw text beside what was parsed from it.
 * Loading picks the encoding, splits the text and parses every line; lookups scan the list from
 * the top, so the first match wins. Edits rebuild or insert single lines, and texto() joins the
 * raw texts, which is why comments, blanks and odd lines survive. gravar() encodes that text as it
 * was read and hands it over to be written whole.
 */
#include "shell/arquivo_ini.h"
#include "plataforma/nucleo/frase_operador.h"

#include "plataforma/nucleo/gravacao_segura.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace mesalto::shell {

namespace {

// Found when the file is read and used again by gravar(); Utf8Bom is apart from Utf8 only so that
// the mark is written back.
enum class Codificacao { Utf8, Utf8Bom, Utf16Le, Utf16Be, Latin1 };

// A line of type Outra carries only bruta; nome and valor stay empty.
struct Linha {
    QString bruta;     // as read (without the line ending)
    enum Tipo { Outra, Secao, Chave } tipo = Outra;
    QString nome;      // section or key name, trimmed
    QString valor;     // key value as the profile functions return it
};

// Blanks inside the quotes survive, since the trim comes first: "' x '" in single quotes gives " x
// " with its blanks. Only the outer pair goes, and the size test keeps a lone quote as it is.
QString tirarAspas(QString v) {
    v = v.trimmed();
    if (v.size() >= 2) {
        const QChar a = v.front();
        if ((a == QLatin1Char('"') || a == QLatin1Char('\'')) && v.back() == a)
            v = v.mid(1, v.size() - 2);
    }
    return v;
}

// Sorts one line into section, key or other. A line opening with '[' but lacking ']' is never
// tried as a key, even if it holds '='; text after the ']' is ignored for the name but stays in
// bruta.
Linha analisar(const QString& bruta) {
    Linha l;
    l.bruta = bruta;
    const QString t = bruta.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return l;
    if (t.startsWith(QLatin1Char('['))) {
        const int fim = t.indexOf(QLatin1Char(']'));
        if (fim > 0) {
            l.tipo = Linha::Secao;
            l.nome = t.mid(1, fim - 1).trimmed();
        }
        return l;
    }
    // The first '=' splits the line, so "a=b=c" is key "a" with value "b=c". With nothing before
    // the '=' there is no name and the line is not a key.
    const int igual = t.indexOf(QLatin1Char('='));
    if (igual <= 0)
        return l;
    l.tipo = Linha::Chave;
    l.nome = t.left(igual).trimmed();
    l.valor = tirarAspas(t.mid(igual + 1));
    return l;
}

bool mesmoNome(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

struct ArquivoIni::Dados {
    QString caminho;
    std::vector<Linha> linhas;
    Codificacao codificacao = Codificacao::Utf8;
    // The defaults here are what a new file gets; loading text changes them only where the text
    // shows otherwise.
    QString fimLinha = QStringLiteral("\r\n");
    bool terminaComFimLinha = true;

    void carregarTexto(const QString& texto) {
        linhas.clear();
        // One ending serves the whole file on writing: a single CRLF anywhere selects CRLF, and LF
        // is taken only when there is none.
        if (!texto.contains(QStringLiteral("\r\n")) && texto.contains(QLatin1Char('\n')))
            fimLinha = QStringLiteral("\n");
        QString t = texto;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // "a=1\n" splits into "a=1" and an empty piece that is no line of the file, so that piece
        // is dropped. Empty text likewise ends with no lines at all.
        terminaComFimLinha = t.isEmpty() || t.endsWith(QLatin1Char('\n'));
        QStringList partes = t.split(QLatin1Char('\n'));
        if (terminaComFimLinha && !partes.isEmpty())
            partes.removeLast();
        for (const QString& p : partes)
            linhas.push_back(analisar(p));
    }

    // Index of the section header, -1 when absent.
    int secao(const QString& nome) const {
        for (size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i].tipo == Linha::Secao && mesmoNome(linhas[i].nome, nome))
                return int(i);
        return -1;
    }

    // Index of the key inside the section starting at `s`, -1 when absent.
    int chave(int s, const QString& nome) const {
        // `s` must come from a successful secao(): -1 would wrap round to 0 here and search the
        // lines above the first header.
        for (size_t i = size_t(s) + 1; i < linhas.size(); ++i) {
            if (linhas[i].tipo == Linha::Secao)
                break;
            if (linhas[i].tipo == Linha::Chave && mesmoNome(linhas[i].nome, nome))
                return int(i);
        }
        return -1;
    }
};

ArquivoIni::ArquivoIni() : d(std::make_unique<Dados>()) {}

ArquivoIni::ArquivoIni(const QString& caminho) : d(std::make_unique<Dados>()) {
    // Stored before the file is opened, so an INI that starts empty can still be written by
    // gravar().
    d->caminho = caminho;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = f.readAll();
    QString texto;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        d->codificacao = Codificacao::Utf8Bom;
        texto = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        d->codificacao = Codificacao::Utf16Le;
        QStringDecoder dec(QStringDecoder::Utf16LE);
        texto = dec(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        d->codificacao = Codificacao::Utf16Be;
        QStringDecoder dec(QStringDecoder::Utf16BE);
        texto = dec(bytes.mid(2));
    } else {
        // Without a byte order mark the text is tried as UTF-8 first, because Latin-1 accepts any
        // byte and could never be ruled out.
        QStringDecoder dec(QStringDecoder::Utf8);
        texto = dec(bytes);
        if (dec.hasError()) {
            // An ANSI file written on Windows.
            d->codificacao = Codificacao::Latin1;
            texto = QString::fromLatin1(bytes);
        }
    }
    d->carregarTexto(texto);
}

ArquivoIni::~ArquivoIni() = default;

// The result has no path, so gravar() throws on it; texto() gives its content. Plain new is needed
// because make_unique cannot reach the private constructor.
std::unique_ptr<ArquivoIni> ArquivoIni::deTexto(const QString& texto) {
    std::unique_ptr<ArquivoIni> a(new ArquivoIni());
    a->d->carregarTexto(texto);
    return a;
}

const QString& ArquivoIni::caminho() const {
    return d->caminho;
}

bool ArquivoIni::existe(const QString& secao, const QString& chave) const {
    const int s = d->secao(secao.trimmed());
    return s >= 0 && d->chave(s, chave.trimmed()) >= 0;
}

// The default stands for an absent section or key only; a key present with nothing after '=' gives
// an empty string.
QString ArquivoIni::ler(const QString& secao, const QString& chave, const QString& padrao) const {
    const int s = d->secao(secao.trimmed());
    if (s < 0)
        return padrao;
    const int k = d->chave(s, chave.trimmed());
    return k < 0 ? padrao : d->linhas[size_t(k)].valor;
}

// "$1F" and "0x1F" both give 31. Empty text, stray letters or a number too large for int give the
// default.
int ArquivoIni::lerInteiro(const QString& secao, const QString& chave, int padrao) const {
    const QString v = ler(secao, chave).trimmed();
    if (v.isEmpty())
        return padrao;
    bool ok = false;
    int n = 0;
    // Delphi's StrToIntDef also takes "$1F" and "0x1F".
    if (v.startsWith(QLatin1Char('$')))
        n = v.mid(1).toInt(&ok, 16);
    else if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = v.mid(2).toInt(&ok, 16);
    else
        n = v.toInt(&ok, 10);
    return ok ? n : padrao;
}

// Words such as "true" are not numbers and give the default; "-1" is true.
bool ArquivoIni::lerBooleano(const QString& secao, const QString& chave, bool padrao) const {
    return lerInteiro(secao, chave, padrao ? 1 : 0) != 0;
}

QStringList ArquivoIni::secoes() const {
    QStringList r;
    for (const Linha& l : d->linhas)
        if (l.tipo == Linha::Secao)
            r << l.nome;
    return r;
}

QStringList ArquivoIni::chaves(const QString& secao) const {
    QStringList r;
    const int s = d->secao(secao.trimmed());
    if (s < 0)
        return r;
    for (size_t i = size_t(s) + 1; i < d->linhas.size(); ++i) {
        if (d->linhas[i].tipo == Linha::Secao)
            break;
        if (d->linhas[i].tipo == Linha::Chave)
            r << d->linhas[i].nome;
    }
    return r;
}

void ArquivoIni::escrever(const QString& secao, const QString& chave, const QString& valor) {
    const QString sec = secao.trimmed();
    const QString ch = chave.trimmed();
    if (sec.isEmpty() || ch.isEmpty())
        throw erros::ErroOperadorComo<std::invalid_argument>("seção e chave do arquivo INI não podem ser vazias");
    int s = d->secao(sec);
    if (s < 0) {
        // One blank line separates the new section from what precedes it, unless the file is empty
        // or already ends in a blank line.
        if (!d->linhas.empty() && !d->linhas.back().bruta.trimmed().isEmpty())
            d->linhas.push_back(analisar(QString()));
        d->linhas.push_back(analisar(QLatin1Char('[') + sec + QLatin1Char(']')));
        d->linhas.push_back(analisar(ch + QLatin1Char('=') + valor));
        return;
    }
    const int k = d->chave(s, ch);
    if (k >= 0) {
        Linha& l = d->linhas[size_t(k)];
        // The new text goes through analisar() again, so ler() returns at once what a reload
        // would, with blanks and quotes stripped. Spacing round the '=' is not kept.
        l = analisar(l.nome + QLatin1Char('=') + valor);
        return;
    }
    // After the last key line of the section (blank lines and comments before
    // the next section stay where they are).
    size_t pos = size_t(s) + 1;
    // With the header at 4, keys at 5 and 6 and a blank at 7, pos ends as 7 and the new key goes
    // in before the blank. A section without keys gets it right under its header.
    for (size_t i = size_t(s) + 1; i < d->linhas.size(); ++i) {
        if (d->linhas[i].tipo == Linha::Secao)
            break;
        if (d->linhas[i].tipo == Linha::Chave)
            pos = i + 1;
    }
    d->linhas.insert(d->linhas.begin() + long(pos), analisar(ch + QLatin1Char('=') + valor));
}

QString ArquivoIni::texto() const {
    QString t;
    for (size_t i = 0; i < d->linhas.size(); ++i) {
        t += d->linhas[i].bruta;
        // A file that came without a final line ending is written without one.
        if (i + 1 < d->linhas.size() || d->terminaComFimLinha)
            t += d->fimLinha;
    }
    return t;
}

void ArquivoIni::gravar() {
    if (d->caminho.isEmpty())
        throw erros::ErroOperadorComo<std::logic_error>("arquivo INI sem caminho");
    QByteArray bytes;
    const QString t = texto();
    switch (d->codificacao) {
    case Codificacao::Utf8: bytes = t.toUtf8(); break;
    case Codificacao::Utf8Bom: bytes = QByteArray("\xEF\xBB\xBF") + t.toUtf8(); break;
    // The encoder writes no byte order mark by itself, so it is put in front by hand; without it
    // the constructor would not recognise UTF-16 next time.
    case Codificacao::Utf16Le: {
        QStringEncoder enc(QStringEncoder::Utf16LE);
        bytes = QByteArray("\xFF\xFE") + QByteArray(enc(t));
        break;
    }
    case Codificacao::Utf16Be: {
        QStringEncoder enc(QStringEncoder::Utf16BE);
        bytes = QByteArray("\xFE\xFF") + QByteArray(enc(t));
        break;
    }
    case Codificacao::Latin1: {
        // Keep an ANSI file ANSI unless a new value cannot be written in it.
        QStringEncoder enc(QStringEncoder::Latin1);
        bytes = enc(t);
        // hasError() tells something only after the text has gone through the encoder. The UTF-8
        // fallback has no mark, and the next load recognises it by decoding it.
        if (enc.hasError())
            bytes = t.toUtf8();
        break;
    }
    }
    // Whole or not at all: a full disk keeps the old file and says so.
    GravarArquivoSeguro(d->caminho, bytes);
}

} // namespace mesalto::shell
