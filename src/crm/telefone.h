#pragma once
// Customers' phone numbers in the one form the messaging service accepts: a
// Brazilian mobile with country and area code, 13 digits ("55", area code,
// "9" and eight digits). Numbers that cannot be messaged are classified; the
// class gives the queue status of a new row. Pure functions; nothing raises.

#include <QString>

namespace mesalto::crm {

enum class TTipoTelefoneCrm { tfCelular = 0, tfVazio = 1, tfFixo = 2, tfInvalido = 3 };

// The three numbers of a customer record, in this order.
struct TTelefonesCliente {
    QString Fax;
    QString Celular;
    QString Telefone;
};

// A classification and the number that goes with it.
struct TTelefoneClassificado {
    TTipoTelefoneCrm Tipo = TTipoTelefoneCrm::tfVazio;
    QString Numero;
};

// The digits 0-9 of the text, in order.
QString SoDigitos(const QString& texto);
// SoDigitos without leading zeros; a leading "55" of 12 or 13 digits removed.
QString DigitosNacionais(const QString& texto);
// The area code of a number with more than 9 national digits, else empty.
QString DDDDoTelefone(const QString& texto);
// Area code plus the last eight digits (more than 9 national digits), else the
// national digits: the same line whether or not "55" or the ninth digit were typed.
QString ChaveTelefone(const QString& texto);
// Not empty and every character equal to the first.
bool DigitosRepetidos(const QString& texto);
// The digits after the area code: 9 digits starting with 9, or 8 starting
// with 6-9, are a mobile; 8 starting with 2-5 a landline; else invalid.
TTipoTelefoneCrm ClassificarNumeroLocal(const QString& local);
// The class and, for a mobile, the normalised number. A number of 8 or 9
// digits takes the default area code when that has exactly two characters.
TTelefoneClassificado NormalizarCelular(const QString& texto, const QString& dddPadrao);
// The best of fax, mobile and phone (mobile > landline > invalid > empty, the
// earlier field on a tie) and the number to store: the normalised mobile, or
// the field's digits without leading zeros.
TTelefoneClassificado MelhorTelefone(const TTelefonesCliente& telefones, const QString& dddPadrao);
// "(11) 9 ABCD-EFGH" from a normalised number.
QString FormatarCelular(const QString& normalizado);
// "NA_FILA", "SEM_CELULAR", "FIXO" or "INVALIDO".
QString TextoDoTipoTelefone(TTipoTelefoneCrm tipo);

} // namespace mesalto::crm
