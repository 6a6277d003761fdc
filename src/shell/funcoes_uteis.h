#pragma once
// Small pure helpers used across the business code: sale origins,
// percentages with the fiscal rounding rule (ABNT NBR 5891), GTIN, telephone
// masks, hour and date texts of masked edits, numbers for SQL text, arrays
// and the rounding of splits.

#include <QDateTime>
#include <QList>
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/tipos_comuns.h"

#include <QString>
#include <QStringList>

namespace mesalto::dados {
class Campo;
}

namespace mesalto::shell {

// Shared with the stock rules (plataforma/nucleo/tipos_comuns.h).
using mesalto::TTipoMovimentacao;
using mesalto::tmVenda;
using mesalto::tmPedido;
using mesalto::tmEntrega;
using mesalto::tmPedidoVenda;
using mesalto::tmCompra;
using mesalto::tmOrdemProducao;
using mesalto::TTipoProduto;
using mesalto::pNormal;
using mesalto::pGrade;
using mesalto::pBaixar;
using mesalto::pComposto;
using mesalto::pAcrescimo;

// 0 "MESA", 1 "ENTREGA", 2 "BALCAO", 3 "VENDA", 4 "PEDIDO"; other codes give "".
QString TipoVendaParaTexto(int codigo);
// Exact (case-sensitive) match of the five texts; anything else gives 0.
int TextoParaTipoVenda(const QString& texto);

// Rounds to `casas` decimals by ABNT NBR 5891 (a 5 followed by nothing goes to
// the even neighbour; followed by more than `tolerancia` goes up).
using mesalto::ArredondarABNT;
// 0 when either is 0; else valor × taxa / 100 rounded by ArredondarABNT.
double CalcularPercentual(double valor, double taxa);

// GTIN-8, -12, -13 or -14 (trimmed): digits only, right check digit, and a GS1
// prefix that may circulate (not a restricted, in-store or coupon number).
bool GTINValido(const QString& texto);

// Doubles apostrophes and backslashes (the apostrophe kept). Only for SQL text the
// program produces as a result (never run: values are bound as parameters).
QString EscaparTextoSQL(const QString& texto);

// Digits only, then by count: 8 "(  )NNNN-NNNN", 9 "(  )NNNNN-NNNN",
// 10 "(NN)NNNN-NNNN", 11 "(NN)NNNNN-NNNN"; other counts give "".
QString FormatarTelefone(const QString& texto);
// Without ". ,-/()" and blanks.
QString RemoverSeparadoresTelefone(const QString& texto);
// The registration form's mask: the shapes above from RemoverSeparadoresTelefone,
// and any other length left as typed.
QString MascararTelefoneCadastro(const QString& texto);
// Only while the field's dataset is editing or inserting: the field's text
// becomes FormatarTelefone of it (so a number of another length is emptied).
void FormatarCampoTelefone(dados::Campo& Campo);
// Only while the field's dataset is editing or inserting: the field's text
// becomes MascararTelefoneCadastro of it. A field whose text would not change
// is not touched.
void FormatarCampoTelefoneCadastro(dados::Campo& Campo);

// "hh:mm" masked text: false for the mask's empty states.
bool HoraInformada(const QString& texto);
// The time typed ("hh:mm" gets ":59"); empty or unparsable text gives the
// current time of day (Relogio).
QTime TextoParaHora(const QString& texto);
// `momento` with the time of TextoParaHora(texto), milliseconds 0. Throws
// std::invalid_argument "Hora inválida: <texto>" when the text is no time.
QDateTime AplicarHora(const QDateTime& momento, const QString& texto);
// "dd/mm/yy" or "dd/mm/yyyy" typed into a date mask: a real date (yy is 19yy).
bool DataValida(const QString& texto);

// The number with a decimal point and no grouping, as Delphi's FloatToStr
// writes it ("1234.5", "0.1", "3", "1E-5").
QString NumeroParaSQL(double valor);

bool ExisteNoArray(const QString& valor, const QStringList& lista);
void AdicionarInteiro(QList<int>& lista, int valor);
// Removes the first occurrence only; nothing when absent.
void RemoverInteiro(QList<int>& lista, int valor);

// Splits of a quantity or an amount that add up to the whole, and the two
// roundings under them (plataforma/nucleo/arredondamento.h).
using mesalto::Arredondar3Par;
using mesalto::DividirArredondado;
using mesalto::MultiplicarArredondado;
using mesalto::QuantidadePorParte;
using mesalto::QuantidadeUltimaParte;
using mesalto::SubtrairDoProdutoArredondado;

} // namespace mesalto::shell
