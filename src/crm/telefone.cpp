/*
 * Reduces phone numbers in free form to digits, classifies them and brings Brazilian mobiles to
 * the form 55, area code, nine digits. MelhorTelefone runs a customer's three fields through
 * NormalizarCelular and keeps the best result, whose class TextoDoTipoTelefone turns into a queue
 * status. The functions keep no state.
 */
#include "crm/telefone.h"

#include "plataforma/nucleo/documentos.h"

#include <algorithm>
#include <array>

namespace mesalto::crm {

namespace {

constexpr std::array<int, 67> kDDDs = {
    11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 27, 28, 31, 32, 33, 34, 35, 37, 38, 41, 42,
    43, 44, 45, 46, 47, 48, 49, 51, 53, 54, 55, 61, 62, 63, 64, 65, 66, 67, 68, 69, 71, 73, 74,
    75, 77, 79, 81, 82, 83, 84, 85, 86, 87, 88, 89, 91, 92, 93, 94, 95, 96, 97, 98, 99};

bool dddValido(const QString& ddd) {
    bool ok = false;
    const int n = ddd.toInt(&ok);
    return ok && std::find(kDDDs.begin(), kDDDs.end(), n) != kDDDs.end();
}

// Orders the classes by usefulness for MelhorTelefone; the values matter only relative to each
// other.
int rank(TTipoTelefoneCrm t) {
    switch (t) {
    case TTipoTelefoneCrm::tfCelular: return 3;
    case TTipoTelefoneCrm::tfFixo: return 2;
    case TTipoTelefoneCrm::tfInvalido: return 1;
    case TTipoTelefoneCrm::tfVazio: return 0;
    }
    return 0;
}

QString semZerosAEsquerda(QString s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char('0'))
        ++i;
    return s.mid(i);
}

} // namespace

QString SoDigitos(const QString& texto) { return SomenteNumeros(texto); }

// The country code goes only when 10 or 11 digits remain after it: 5511987654321 becomes
// 11987654321, while 55987654321 stays whole because there 55 is the area code.
QString DigitosNacionais(const QString& texto) {
    QString n = semZerosAEsquerda(SoDigitos(texto));
    if ((n.size() == 12 || n.size() == 13) && n.startsWith(QLatin1String("55")))
        n.remove(0, 2);
    return n;
}

// Up to 9 digits there is no area code to take, so the result is empty.
QString DDDDoTelefone(const QString& texto) {
    const QString n = DigitosNacionais(texto);
    return n.size() > 9 ? n.left(2) : QString();
}

// Keeping the last 8 digits drops the mobile's leading 9, so 11987654321 and 1187654321 share the
// key 1187654321.
QString ChaveTelefone(const QString& texto) {
    const QString n = DigitosNacionais(texto);
    return n.size() > 9 ? n.left(2) + n.right(8) : n;
}

bool DigitosRepetidos(const QString& texto) {
    if (texto.isEmpty())
        return false;
    return std::all_of(texto.begin(), texto.end(), [&](QChar c) { return c == texto[0]; });
}

// Expects the number without area code. Eight digits starting with 6 to 9 are a mobile in the old
// form, 2 to 5 a landline; a leading 0 or 1 falls through to invalid.
TTipoTelefoneCrm ClassificarNumeroLocal(const QString& local) {
    if (local.size() == 9)
        return local[0] == QLatin1Char('9') ? TTipoTelefoneCrm::tfCelular
                                            : TTipoTelefoneCrm::tfInvalido;
    if (local.size() == 8) {
        const char c = local[0].toLatin1();
        if (c >= '6' && c <= '9')
            return TTipoTelefoneCrm::tfCelular;
        if (c >= '2' && c <= '5')
            return TTipoTelefoneCrm::tfFixo;
    }
    return TTipoTelefoneCrm::tfInvalido;
}

TTelefoneClassificado NormalizarCelular(const QString& texto, const QString& dddPadrao) {
    TTelefoneClassificado r;
    QString n = DigitosNacionais(texto);
    if (n.isEmpty()) {
        r.Tipo = TTipoTelefoneCrm::tfVazio;
        return r;
    }
    // Without a two-digit default, a local number keeps its length and is rejected just below.
    if ((n.size() == 8 || n.size() == 9) && dddPadrao.size() == 2)
        n = dddPadrao + n;
    if (n.size() != 10 && n.size() != 11) {
        r.Tipo = TTipoTelefoneCrm::tfInvalido;
        return r;
    }
    const QString ddd = n.left(2);
    QString local = n.mid(2);
    // Only the local part is tested for repetition, so filler such as 11999999999 is rejected.
    if (!dddValido(ddd) || DigitosRepetidos(local)) {
        r.Tipo = TTipoTelefoneCrm::tfInvalido;
        return r;
    }
    r.Tipo = ClassificarNumeroLocal(local);
    if (r.Tipo != TTipoTelefoneCrm::tfCelular)
        return r;
    // Adds the ninth digit to an old mobile: 1187654321 ends as 5511987654321.
    if (local.size() == 8)
        local.prepend(QLatin1Char('9'));
    r.Numero = QStringLiteral("55") + ddd + local;
    return r;
}

TTelefoneClassificado MelhorTelefone(const TTelefonesCliente& telefones, const QString& dddPadrao) {
    TTelefoneClassificado melhor;
    for (const QString* campo : {&telefones.Fax, &telefones.Celular, &telefones.Telefone}) {
        const TTelefoneClassificado c = NormalizarCelular(*campo, dddPadrao);
        // Strictly greater, so on a tie the earlier field wins, in the order fax, mobile,
        // telephone.
        if (rank(c.Tipo) > rank(melhor.Tipo)) {
            melhor.Tipo = c.Tipo;
            // Numero is empty for anything but a mobile, so the field's own digits are kept
            // instead.
            melhor.Numero = c.Tipo == TTipoTelefoneCrm::tfCelular ? c.Numero
                                                                  : semZerosAEsquerda(SoDigitos(*campo));
        }
    }
    return melhor;
}

// Expects the 13 digits from NormalizarCelular: 5511987654321 gives (11) 9 8765-4321.
QString FormatarCelular(const QString& normalizado) {
    return QStringLiteral("(%1) %2 %3-%4")
        .arg(normalizado.mid(2, 2), normalizado.mid(4, 1), normalizado.mid(5, 4), normalizado.mid(9, 4));
}

QString TextoDoTipoTelefone(TTipoTelefoneCrm tipo) {
    switch (tipo) {
    case TTipoTelefoneCrm::tfCelular: return QStringLiteral("NA_FILA");
    case TTipoTelefoneCrm::tfFixo: return QStringLiteral("FIXO");
    case TTipoTelefoneCrm::tfInvalido: return QStringLiteral("INVALIDO");
    default: return QStringLiteral("SEM_CELULAR");
    }
}

} // namespace mesalto::crm
