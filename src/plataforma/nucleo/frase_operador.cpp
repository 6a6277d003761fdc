/*
 * Fills the {nome} places of a sentence with the given values and builds the operator error from
 * the result. The constructors all end in the one taking FraseDoSistema, so what() and frase()
 * come from the same text.
 */
#include "plataforma/nucleo/frase_operador.h"

namespace mesalto::erros {

FraseSistema Frase(ModeloFrase modelo, std::initializer_list<ArgFrase> valores) {
    const QString t = QString::fromUtf8(modelo.texto());
    if (valores.size() == 0)
        return FraseSistema(t);
    // One pass, so a value holding "{x}" is never read as a place of its own.
    QString r;
    r.reserve(t.size() + 32);
    qsizetype i = 0;
    while (i < t.size()) {
        const qsizetype abre = t.indexOf(QLatin1Char('{'), i);
        const qsizetype fecha = abre < 0 ? -1 : t.indexOf(QLatin1Char('}'), abre + 1);
        if (fecha < 0) {
            r += QStringView(t).mid(i);
            break;
        }
        r += QStringView(t).mid(i, abre - i);
        const QStringView nome = QStringView(t).mid(abre + 1, fecha - abre - 1);
        const ArgFrase* achado = nullptr;
        // The search goes on after a match, so of two values with the same name the last one wins.
        for (const ArgFrase& v : valores)
            if (nome == QLatin1String(v.Nome))
                achado = &v;
        if (achado) {
            r += achado->Valor;
            i = fecha + 1;
        } else {
            // An unknown name copies only the brace and resumes right after it: in "{a {mesa}" the
            // first try reads "a {mesa", the next still finds "mesa".
            r += QLatin1Char('{');
            i = abre + 1;
        }
    }
    return FraseSistema(r);
}

ErroOperador::ErroOperador(ModeloFrase modelo, std::initializer_list<ArgFrase> valores)
    : ErroOperador(FraseDoSistema{Frase(modelo, valores).texto()}) {}

ErroOperador::ErroOperador(const FraseSistema& frase) : ErroOperador(FraseDoSistema{frase.texto()}) {}

ErroOperador::ErroOperador(FraseDoSistema f) : std::runtime_error(f.texto.toStdString()), FraseDoErro(f.texto) {}

} // namespace mesalto::erros
