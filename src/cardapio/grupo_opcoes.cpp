/*
 * Derives the display title, effective minimum, paid state and rule summary of an option group
 * from its stored fields, changing none of them.
 */
#include "cardapio/grupo_opcoes.h"

namespace mesalto::cardapio {

QString TGrupoOpcaoC::TituloNoApp() const
{
    const QString o = Obs.trimmed();
    return o.isEmpty() ? Nome : o;
}

int TGrupoOpcaoC::MinimoEfetivo() const
{
    return Obrigatorio && Minimo <= 0 ? 1 : Minimo;
}

bool TGrupoOpcaoC::Paga() const
{
    QString t = Tipo;
    // Both accented letters become a plain "a" before the uppercase comparison, so "Grátis",
    // "GRÁTIS" and "gratis" all match.
    t.replace(QChar(0x00E1), QLatin1Char('a')).replace(QChar(0x00C1), QLatin1Char('a'));
    return t.trimmed().toUpper() != QLatin1String("GRATIS");
}

QString TGrupoOpcaoC::RegraTexto() const
{
    QString r;
    if (Modo == QLatin1String("MULTIPLO"))
        r = QStringLiteral("múltiplo · %1 a %2").arg(Minimo).arg(Maximo);
    else if (Modo == QLatin1String("QUANTIDADE"))
        r = QStringLiteral("quantidade · até %1").arg(Maximo);
    else
        r = QStringLiteral("único");
    if (Obrigatorio)
        r += QStringLiteral(" · obrigatório");
    if (CodTamanhoAplicavel > 0)
        r += QStringLiteral(" · só num tamanho");
    return r;
}

} // namespace mesalto::cardapio
