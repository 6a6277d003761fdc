/*
 * Loads the settings of one chave into a hash at construction and answers the getters from it, so
 * later changes to the table show only in a new object. The typed getters fetch the raw text
 * through Valor and convert it, falling back to the caller's default for numbers, booleans and
 * hours they cannot read.
 */
#include "crm/config_gravada.h"

#include "crm/rotinas.h"

#include <QStringList>

namespace mesalto::crm {

QTime LerHora(const QString& texto, int horaPadrao) {
    // Parts after the minutes are ignored, so «8:30:15» reads 08:30; «8» and «24:00» fall to the
    // default hour.
    const QStringList partes = texto.trimmed().split(QLatin1Char(':'));
    if (partes.size() >= 2) {
        bool okH = false, okM = false;
        const int h = partes[0].toInt(&okH);
        const int m = partes[1].toInt(&okM);
        if (okH && okM && h >= 0 && h <= 23 && m >= 0 && m <= 59)
            return QTime(h, m);
    }
    return QTime(horaPadrao, 0);
}

TConfigGravada::TConfigGravada(bd::Conexao& conexao, const QString& chave) {
    auto q = NovaConsulta(conexao, QStringLiteral("select nome, identificador, conteudo from config "
                                                  "where chave = :chave order by codconfig"));
    q->ParamByName(QStringLiteral("chave"), chave);
    q->Open();
    for (; !q->Eof(); q->Next()) {
        const QString k = q->FieldByName(QStringLiteral("nome")).AsString().trimmed().toLower() +
                          QLatin1Char('|') +
                          q->FieldByName(QStringLiteral("identificador")).AsString().trimmed().toLower();
        // QHash::insert would replace the earlier row, so this test is what makes the lowest
        // codconfig win, even when its conteudo is blank.
        if (!m_valores.contains(k))
            m_valores.insert(k, q->FieldByName(QStringLiteral("conteudo")).AsString());
    }
}

QString TConfigGravada::Valor(const QString& nome, const QString& identificador) const {
    return m_valores.value(nome.toLower() + QLatin1Char('|') + identificador.toLower());
}

QString TConfigGravada::Texto(const domain::TConfigString& k) const {
    return Valor(k.Nome, k.Identificador).trimmed();
}

int TConfigGravada::Inteiro(const domain::TConfigInteger& k, int padrao) const {
    const auto n = domain::TextoParaInteiro(Valor(k.Nome, k.Identificador));
    // A stored 0 or negative number also gives the default, so a setting read here cannot be used
    // to store zero.
    return n && *n > 0 ? *n : padrao;
}

bool TConfigGravada::Logico(const domain::TConfigBool& k, bool padrao) const {
    return domain::TextoParaBooleano(Valor(k.Nome, k.Identificador)).value_or(padrao);
}

QTime TConfigGravada::Hora(const domain::TConfigString& k, int horaPadrao) const {
    return LerHora(Valor(k.Nome, k.Identificador), horaPadrao);
}

} // namespace mesalto::crm
