#pragma once
// A sentence of the system for the operator. What the operator reads of an
// error is judged by where it comes from, not by its words: a sentence
// written in our sources and thrown as ErroOperador passes whole, with the
// names it carries (a product, a customer, a printer); the text of anything
// else (a library, the server, a platform, an outside service) never does:
// the operation's sentence stands for it and the original goes to the log
// (plataforma/erros/erro_operador.h).
//
//   throw erros::ErroOperador("Produto sem estoque: {produto}", {{"produto", nome}});
//   throw erros::ErroOperador("A mesa {mesa} já está fechada.", {{"mesa", codMesa}});
//   return erros::Frase("O cliente {cliente} já está cadastrado.", {{"cliente", nome}});
//   throw erros::ErroOperador(TextoDaRecusa(mesa)); // a routine returning erros::FraseSistema
//   throw erros::ErroOperador("O pedido não foi importado.").ComOriginal(respostaDaPlataforma);
//
// The sentence is a text literal (nothing else compiles); each {nome} in it
// takes the value given under that name. A value is data, shown as it is:
// never pass a library's or a server's text (e.what(), an HTTP body) as one:
// give it to ComOriginal, which keeps it for the error log only.

#include <QString>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace mesalto::erros {

// The sentence as written in the source: only a text literal (or a
// constexpr text) converts to it.
class ModeloFrase {
public:
    consteval ModeloFrase(const char* texto) : m_texto(texto) {}
    const char* texto() const { return m_texto; }

private:
    const char* m_texto;
};

// A value the sentence names: {nome} in the sentence.
struct ArgFrase {
    ArgFrase(const char* nome, const QString& valor) : Nome(nome), Valor(valor) {}
    ArgFrase(const char* nome, const char* valor) : Nome(nome), Valor(QString::fromUtf8(valor)) {}
    ArgFrase(const char* nome, int valor) : Nome(nome), Valor(QString::number(valor)) {}
    ArgFrase(const char* nome, qint64 valor) : Nome(nome), Valor(QString::number(valor)) {}
    const char* Nome;
    QString Valor;
};

namespace detalhe {
struct FabricaFrase;
}

// A sentence of the system with its values in place, as Frase makes it (or
// the judge of plataforma/erros/erro_operador.h gives it): a routine that
// puts a sentence together for more than one use returns this (it is a
// QString for every other use), and ErroOperador throws it as it is. No
// other text becomes one.
class FraseSistema : public QString {
public:
    FraseSistema() = default; // none (a check that found nothing to refuse)
    const QString& texto() const { return *this; }

private:
    friend FraseSistema Frase(ModeloFrase, std::initializer_list<ArgFrase>);
    friend struct detalhe::FabricaFrase;
    explicit FraseSistema(QString t) : QString(std::move(t)) {}
};

namespace detalhe {
// For the routines of plataforma/erros alone: the sentence they judged.
struct FabricaFrase {
    static FraseSistema Julgada(QString t) { return FraseSistema(std::move(t)); }
};
} // namespace detalhe

// The sentence with its values in place.
FraseSistema Frase(ModeloFrase modelo, std::initializer_list<ArgFrase> valores = {});

// What every error whose text is a sentence of the system carries: the
// judge (plataforma/erros/erro_operador.h) looks for it, not at the words.
class FraseDoErro {
public:
    virtual ~FraseDoErro() = default;
    const QString& frase() const { return m_frase; }
    // The text from outside behind the sentence (a platform's answer, a
    // library's error): for the error log only, never shown.
    const QString& original() const { return m_original; }

protected:
    explicit FraseDoErro(QString frase) : m_frase(std::move(frase)) {}
    void DefinirOriginal(const QString& original) { m_original = original; }

private:
    QString m_frase;
    QString m_original;
};

// An error whose text is a sentence of the system: what() and frase() give it
// with its values in place.
class ErroOperador : public std::runtime_error, public FraseDoErro {
public:
    ErroOperador(ModeloFrase modelo, std::initializer_list<ArgFrase> valores = {});
    explicit ErroOperador(const FraseSistema& frase);
    ErroOperador&& ComOriginal(const QString& original) && {
        DefinirOriginal(original);
        return std::move(*this);
    }

protected:
    // For a type of the project whose every text is a sentence of the system
    // put together by its own routines (and never a library's or a server's).
    struct FraseDoSistema {
        QString texto;
    };
    explicit ErroOperador(FraseDoSistema f);
};

// The same sentence thrown as a library type where callers tell errors apart
// by it (a table not found is std::out_of_range): rarely needed; ErroOperador
// is the way.
template <class Base>
class ErroOperadorComo : public Base, public FraseDoErro {
public:
    ErroOperadorComo(ModeloFrase modelo, std::initializer_list<ArgFrase> valores = {})
        : ErroOperadorComo(Frase(modelo, valores)) {}
    explicit ErroOperadorComo(const FraseSistema& frase) : Base(frase.texto().toStdString()), FraseDoErro(frase.texto()) {}
};

} // namespace mesalto::erros
