/*
 * Turns what was chosen in a filter dialog into a bound query condition and a readable line. The
 * field class selects the dialog kind, the kind fixes the operators offered, and confirming checks
 * operator and value together before building the condition. Accepted results are added to the
 * query one at a time, with memo and count following only after the query has opened. Report
 * filters share the operator names and number reading but signal a bad number with an exception
 * instead of an empty result.
 */
#include "cadastro/filtros.h"

#include "plataforma/nucleo/formatador.h"

#include <QRegularExpression>

namespace mesalto::cadastro {

using dados::CondicaoExtra;
using dados::OperadorCondicao;

// The comparison is exact, including case. A class outside this list, such as "TDateTimeField",
// gives Nenhum, and ConfirmarFiltro then yields no condition.
TipoDialogoFiltro DialogoParaClasse(const QString& classeCampo)
{
    if (classeCampo == QLatin1String("TStringField"))
        return TipoDialogoFiltro::Texto;
    if (classeCampo == QLatin1String("TIntegerField"))
        return TipoDialogoFiltro::Inteiro;
    if (classeCampo == QLatin1String("TFloatField"))
        return TipoDialogoFiltro::Decimal;
    if (classeCampo == QLatin1String("TDateField"))
        return TipoDialogoFiltro::Data;
    if (classeCampo == QLatin1String("TBooleanField"))
        return TipoDialogoFiltro::Booleano;
    return TipoDialogoFiltro::Nenhum;
}

QStringList OperadoresPadrao()
{
    return {QStringLiteral("Igual"), QStringLiteral("Contém"), QStringLiteral("Menor ou Igual"),
            QStringLiteral("Menor"), QStringLiteral("Maior"), QStringLiteral("Maior ou Igual")};
}

// Each operator text is both what the dialog shows and the key operadorDoNome looks up, so a
// changed spelling here must be changed there too.
DescricaoDialogoFiltro DescreverDialogo(TipoDialogoFiltro tipo)
{
    const QStringList numeros{QStringLiteral("Maior ou Igual"), QStringLiteral("Menor ou Igual"),
                              QStringLiteral("Maior"), QStringLiteral("Menor"), QStringLiteral("Igual"),
                              QStringLiteral("Diferente")};
    switch (tipo) {
    case TipoDialogoFiltro::Texto:
        return {QStringLiteral("Filtrar Texto"), 428,
                {QStringLiteral("Igual"), QStringLiteral("Diferente"), QStringLiteral("Contém")}};
    case TipoDialogoFiltro::Inteiro:
    case TipoDialogoFiltro::Decimal:
        return {QStringLiteral("Filtrar Valor"), 340, numeros};
    case TipoDialogoFiltro::Data:
        return {QStringLiteral("Filtro Data"), 265,
                {QStringLiteral("Igual"), QStringLiteral("Menor ou Igual"), QStringLiteral("Menor"),
                 QStringLiteral("Maior"), QStringLiteral("Maior ou Igual")}};
    // No operators: the condition comes from the check mark alone.
    case TipoDialogoFiltro::Booleano:
        return {QStringLiteral("Filtrar Opção"), 260, {}};
    case TipoDialogoFiltro::Nenhum:
        break;
    }
    // Reached by Nenhum, which gets the base dialog's settings.
    return {QStringLiteral("FFiltroPadrao"), 365, OperadoresPadrao()};
}

namespace {

// Matching is exact: "contém" in lower case or without its accent gives nullopt, the same as no
// operator chosen.
std::optional<OperadorCondicao> operadorDoNome(const QString& nome)
{
    if (nome == QLatin1String("Maior ou Igual"))
        return OperadorCondicao::MaiorIgual;
    if (nome == QLatin1String("Menor ou Igual"))
        return OperadorCondicao::MenorIgual;
    if (nome == QLatin1String("Maior"))
        return OperadorCondicao::Maior;
    if (nome == QLatin1String("Menor"))
        return OperadorCondicao::Menor;
    if (nome == QLatin1String("Igual"))
        return OperadorCondicao::Igual;
    if (nome == QLatin1String("Diferente"))
        return OperadorCondicao::Diferente;
    // The accent needs a UTF-16 literal; as Latin-1, the two UTF-8 bytes of "é" would be read as
    // two characters and never match.
    if (nome == QStringLiteral("Contém"))
        return OperadorCondicao::Contem;
    return std::nullopt;
}

QString descrever(const QString& caption, const QString& operador, const QString& valor)
{
    return caption + QLatin1Char(' ') + operador + QLatin1Char(' ') + valor;
}

} // namespace

std::optional<QVariant> LerNumeroFiltro(const QString& texto, bool inteiro)
{
    const QString t = texto.trimmed();
    if (inteiro) {
        // Digits only, so a sign is refused as well as a separator: "007" gives 7, "-7" gives
        // nullopt.
        static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
        if (!digitos.match(t).hasMatch())
            return std::nullopt;
        // The pattern sets no length limit, so the conversion still has to catch values above
        // 9223372036854775807.
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(v);
    }
    // A single separator is allowed, with digits on both sides, and it always marks the fraction:
    // "1.234" is a little over one, while "1.234,5" and ",5" are refused.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+([.,][0-9]+)?$"));
    if (!decimal.match(t).hasMatch())
        return std::nullopt;
    QString p = t;
    p.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = p.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return QVariant(v);
}

ResultadoFiltro ConfirmarFiltro(TipoDialogoFiltro tipo, const QString& coluna, const QString& caption,
                                const EntradaFiltro& e)
{
    // Starts empty, so each early return below means no condition and no memo line.
    ResultadoFiltro r;
    const auto op = operadorDoNome(e.Operador);
    switch (tipo) {
    case TipoDialogoFiltro::Nenhum:
        return r;
    case TipoDialogoFiltro::Booleano:
        // The operator is ignored and there is always a condition: an unmarked box filters for
        // false rather than switching the filter off.
        r.Condicao = CondicaoExtra{coluna, e.Marcado ? OperadorCondicao::Verdadeiro : OperadorCondicao::Falso, {}};
        r.Descricao = caption + QLatin1Char(' ') + (e.Marcado ? QStringLiteral("Sim") : QStringLiteral("Não"));
        return r;
    case TipoDialogoFiltro::Texto: {
        if (e.Valor.isEmpty() || !op)
            return r;
        // Text equality is switched to the forms that ignore case, and ordering operators are
        // refused. The memo line keeps the operator name the user chose.
        OperadorCondicao o = *op;
        if (o == OperadorCondicao::Igual)
            o = OperadorCondicao::IgualSemCaixa;
        else if (o == OperadorCondicao::Diferente)
            o = OperadorCondicao::DiferenteSemCaixa;
        else if (o != OperadorCondicao::Contem)
            return r;
        r.Condicao = CondicaoExtra{coluna, o, e.Valor};
        r.Descricao = descrever(caption, e.Operador, e.Valor);
        return r;
    }
    case TipoDialogoFiltro::Inteiro:
    case TipoDialogoFiltro::Decimal: {
        const auto n = LerNumeroFiltro(e.Valor, tipo == TipoDialogoFiltro::Inteiro);
        if (!n || !op || *op == OperadorCondicao::Contem)
            return r;
        // The condition binds the parsed number while the memo shows the typed text: "3,5" binds
        // 3.5 and is described as "3,5".
        r.Condicao = CondicaoExtra{coluna, *op, *n};
        r.Descricao = descrever(caption, e.Operador, e.Valor);
        return r;
    }
    case TipoDialogoFiltro::Data: {
        if (!e.Data.isValid() || !op || *op == OperadorCondicao::Contem)
            return r;
        r.Condicao = CondicaoExtra{coluna, *op, e.Data};
        r.Descricao = descrever(caption, e.Operador, DateToStr(e.Data));
        return r;
    }
    }
    return r;
}

// Every line ends with a line break, and later ones start with the separator: adding A and then B
// to an empty memo gives "A\n | B\n".
QString AcrescentarDescricao(const QString& memo, const QString& descricao)
{
    if (descricao.isEmpty())
        return memo;
    if (memo.isEmpty())
        return descricao + QLatin1Char('\n');
    return memo + QStringLiteral(" | ") + descricao + QLatin1Char('\n');
}

void FiltrosAplicados::Adicionar(dados::Consulta& consulta, const ResultadoFiltro& r)
{
    // Without a condition the query is not even closed, and memo and count stay as they are.
    if (!r.Condicao)
        return;
    consulta.Close();
    consulta.AdicionarCondicao(*r.Condicao);
    try {
        consulta.Open();
    } catch (...) {
        // A condition the query refuses must not stay behind the next open.
        auto resto = consulta.Condicoes();
        // The refused condition was added last, so it is the one dropped. `resto` is a copy and
        // survives the clearing that follows.
        resto.pop_back();
        consulta.LimparCondicoes();
        for (const auto& c : resto)
            consulta.AdicionarCondicao(c);
        throw;
    }
    // Placed after the open so that a refused filter is neither listed nor counted.
    m_memo = AcrescentarDescricao(m_memo, r.Descricao);
    ++m_quantidade;
}

void FiltrosAplicados::Limpar(dados::Consulta& consulta)
{
    // Removes every condition the query holds, including any added to it elsewhere. Memo and count
    // are reset once it has reopened.
    consulta.Close();
    consulta.LimparCondicoes();
    consulta.Open();
    m_memo.clear();
    m_quantidade = 0;
}

std::optional<CondicaoExtra> TEditFiltroC::FormulaWhare() const
{
    // Checked before the text, so an unknown operator gives nullopt and never a conversion error.
    const auto op = operadorDoNome(Filtro);
    if (!op)
        return std::nullopt;
    // Text is bound as it stands, even when empty, and "Igual" stays Igual here instead of
    // becoming the form that ignores case.
    if (TipoValor == TTipoValor::TNenhum)
        return CondicaoExtra{Campo, *op, Texto};
    if (Texto.isEmpty())
        return std::nullopt;
    // Only truly empty text was let off above; a lone space is trimmed to nothing by the reader
    // and ends in the exception.
    const auto n = LerNumeroFiltro(Texto, TipoValor == TTipoValor::TInteiro);
    if (!n || *op == OperadorCondicao::Contem)
        throw ErroConversaoFiltro(
            QStringLiteral("'%1' não é um número válido").arg(Texto).toStdString());
    return CondicaoExtra{Campo, *op, *n};
}

bool TEditFiltroC::AceitaTecla(QChar tecla) const
{
    if (TipoValor == TTipoValor::TNenhum)
        return true;
    // Character 8 is backspace, which has to pass for typed digits to be erased.
    if (tecla == QChar(8) || (tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9')))
        return true;
    // LerNumeroFiltro accepts more than these keys, so text set in another way may also hold a
    // point or a minus sign.
    return TipoValor == TTipoValor::TFloat && tecla == QLatin1Char(',');
}

} // namespace mesalto::cadastro
