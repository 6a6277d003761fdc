#pragma once
// The expression language of report templates. It only computes values: it
// reads fields and variables through a resolver and calls a fixed list of
// functions, so a template can never run code or reach files or the database.
//
//   literals   12  3,5 is NOT a number (use 3.5)  'text'  "text"  true false null
//   names      campo   conjunto.campo   variavel   (resolved by the caller)
//   operators  + - * /  = <> < > <= >=  and or not  ( )
//              '+' joins texts when either side is text
//   functions  FormatFloat(mask, v)  FormatDateTime(mask, v)  Trim(s)  Upper(s)
//              Lower(s)  Copy(s, start1, n)  Length(s)  IIF(c, a, b)  Round(v, n)
//              Now()  Date()  Time()  Coalesce(a, b, ...)  Str(v)  Int(v)  Empty(s)
//   aggregate  Sum(expr) or Sum(expr, Banda): expr summed over the rows a footer
//              closes (see EscopoAgregado); NULLs count as nothing
// Errors (unknown name handled by the resolver, unknown function, syntax) are
// ErroExpressao with a Portuguese message naming the expression.
#include <QString>
#include "plataforma/nucleo/frase_operador.h"
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

namespace mesalto::relatorio {

class ErroExpressao : public erros::ErroOperador {
public:
    explicit ErroExpressao(const QString& m) : erros::ErroOperador(FraseDoSistema{m}) {}
};

// Gives the value of a name ("campo" or "conjunto.campo"); sets `achou` false
// when the name is unknown.
using Resolvedor = std::function<QVariant(const QString& nome, bool& achou)>;

struct NoExpressao;

// Walks the rows an aggregate covers: calls `corpo` once per row with the row
// made current. `banda` is the band named in the aggregate (may be empty).
using PercorrerLinhas = std::function<void(const QString& banda, const std::function<void()>& corpo)>;

// While alive, aggregates evaluated on this thread walk the rows of `p`.
class EscopoAgregado {
public:
    explicit EscopoAgregado(const PercorrerLinhas& p);
    ~EscopoAgregado();
    EscopoAgregado(const EscopoAgregado&) = delete;
    EscopoAgregado& operator=(const EscopoAgregado&) = delete;

private:
    const PercorrerLinhas* m_anterior;
};

// A parsed expression; parse once, evaluate per row.
class Expressao {
public:
    Expressao();
    ~Expressao();
    Expressao(Expressao&&) noexcept;
    Expressao& operator=(Expressao&&) noexcept;
    // Throws ErroExpressao when the text does not parse.
    static Expressao analisar(const QString& texto);
    QVariant avaliar(const Resolvedor& r) const;
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
    std::shared_ptr<NoExpressao> m_raiz;
};

// Text of a value as a report shows it: numbers in pt_BR without grouping,
// dates dd/mm/yyyy (with hh:nn:ss when there is a time), Booleans
// "Sim"/"Não" (the dataset layer's rule), NULL empty. A mask formats numbers (FormatFloat) and dates
// (FormatDateTime).
QString textoDoValor(const QVariant& v, const QString& mascara = {});

// Texts with embedded expressions: "Pedido: [codpedido]". "[[" writes "[".
// Parsed once; each piece evaluated with the mask.
class TextoComExpressoes {
public:
    TextoComExpressoes() = default;
    explicit TextoComExpressoes(const QString& texto);
    QString avaliar(const Resolvedor& r, const QString& mascara = {}) const;
    bool constante() const { return m_expr.empty(); }

private:
    std::vector<QString> m_literais; // one more than expressions
    std::vector<Expressao> m_expr;
};

// Value helpers shared with the renderer.
bool valorNumerico(const QVariant& v);
double valorDouble(const QVariant& v);
bool valorVerdadeiro(const QVariant& v);

} // namespace mesalto::relatorio
