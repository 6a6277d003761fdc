/*
 * Builds and checks access keys as fixed-width digit strings. montarChave() validates the parts,
 * pads them to 43 digits and appends the result of digitoChave(); chaveValida() recomputes that
 * digit to compare it. The other functions prepare inputs for a key or guard its use as a file
 * name.
 */
#include "plataforma/fiscal/chave.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QHash>
#include <QRandomGenerator>
#include <stdexcept>

namespace mesalto::fiscal {

int codigoUF(const QString& uf) {
    static const QHash<QString, int> codigos = {
        {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
        {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
        {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
        {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
    return codigos.value(uf.trimmed().toUpper(), 0);
}

// Expects digits only, as any other character would count as -1. Short example: "12" sums 2*2 +
// 1*3 = 7, and 11 - 7 gives 4.
int digitoChave(const QString& chave43) {
    int soma = 0, peso = 2;
    for (int i = chave43.size() - 1; i >= 0; --i) {
        soma += chave43.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so both become 0.
    return resto < 2 ? 0 : 11 - resto;
}

QString somenteDigitos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.isDigit()) r += c;
    return r;
}

QString montarChave(int cUF, const QDate& emissao, const QString& cnpj, int modelo, int serie,
                    int numero, int tpEmis, int cNF) {
    // An 11-digit CPF gets three leading zeros. Padding never shortens, so more than 14 digits
    // fail the size test below.
    const QString doc = somenteDigitos(cnpj).rightJustified(14, QLatin1Char('0'));
    if (cUF <= 0 || cUF > 99 || !emissao.isValid() || doc.size() != 14 || modelo < 0 ||
        modelo > 99 || serie < 0 || serie > 999 || numero <= 0 || numero > 999999999 ||
        tpEmis < 0 || tpEmis > 9 || cNF < 0 || cNF > 99999999)
        throw erros::ErroOperadorComo<std::invalid_argument>("Dados insuficientes para montar a chave de acesso");
    // The widths add up to 43 (2+4+14+2+3+9+1+8); the range checks above keep each number within
    // its width.
    const QString base = QStringLiteral("%1%2%3%4%5%6%7%8")
                             .arg(cUF, 2, 10, QLatin1Char('0'))
                             .arg(emissao.toString(QStringLiteral("yyMM")))
                             .arg(doc)
                             .arg(modelo, 2, 10, QLatin1Char('0'))
                             .arg(serie, 3, 10, QLatin1Char('0'))
                             .arg(numero, 9, 10, QLatin1Char('0'))
                             .arg(tpEmis)
                             .arg(cNF, 8, 10, QLatin1Char('0'));
    return base + QString::number(digitoChave(base));
}

bool chaveValida(const QString& chave) {
    if (chave.size() != 44) return false;
    for (QChar c : chave)
        if (!c.isDigit()) return false;
    return digitoChave(chave.left(43)) == chave.at(43).digitValue();
}

int gerarCodigoNumerico(int numero) {
    for (;;) {
        // The upper bound is exclusive, so codes run from 1 to 99999999; montarChave() pads short
        // ones with zeros.
        const int c = int(QRandomGenerator::global()->bounded(1, 100000000));
        if (c != numero) return c;
    }
}

QString chaveParaArquivo(const QString& chave) {
    // Both tests together demand 44 characters, all digits, which keeps path separators out. The
    // check digit is not tested here.
    if (chave.size() != 44 || somenteDigitos(chave).size() != 44)
        throw erros::ErroOperadorComo<std::invalid_argument>("Chave de acesso inválida para nome de arquivo");
    return chave;
}

} // namespace mesalto::fiscal
