#pragma once
// The rules under the built-to-order sale wizard: its steps, what blocks each
// one, and the price of the assembled item as the wizard shows it. Pure.

#include "montado/wizard_montado_tipos.h"

namespace mesalto::montado {

bool ExigeWizardMontado(bool EhFachada, bool TemAdicionais);
bool TemEstrutura(const TWizardCatalogo& C);
QVector<int> GruposAplicaveis(const TWizardCatalogo& C, int CodTamanho);
int CodTamanhoEscolhido(const TWizardCatalogo& C, const TWizardEscolhas& E);
int MaxSaboresEfetivo(const TWizardCatalogo& C, const TWizardEscolhas& E);
int SaboresAdicionaisPermitidos(const TWizardCatalogo& C, const TWizardEscolhas& E);
// A size variant that is not one of the flavours names only the size: its
// flavours are all chosen (one for a whole item, two up to the size's
// maximum for half-and-half) and it does not count as one of them.
bool VarianteSoTamanho(const TWizardCatalogo& C, const TWizardTamanho& T);
bool SaboresEscolhidos(const TWizardCatalogo& C, const TWizardEscolhas& E);
// Indexes of the catalogue flavours offered for the choices' size.
QVector<int> SaboresOferecidos(const TWizardCatalogo& C, const TWizardEscolhas& E);
// How many flavours may be in the choices' Sabores.
int SaboresPermitidos(const TWizardCatalogo& C, const TWizardEscolhas& E);
// The price of a size sold in flavours: the flavours' prices (a flavour of
// another size at the size's own price) by the size's half-and-half rule.
Currency PrecoPorRegra(const QVector<Currency>& Precos, const QString& Regra);
QVector<TPassoWizard> MontarPassos(const TWizardCatalogo& C, const TWizardEscolhas& E);
double TotalDoGrupo(const TWizardGrupo& G, const TWizardEscolhas& E);
QString ValidarPasso(const TWizardCatalogo& C, const TWizardEscolhas& E, const TPassoWizard& Passo);
QString PrimeiroErro(const TWizardCatalogo& C, const TWizardEscolhas& E);
Currency PrecoBase(const TWizardCatalogo& C, const TWizardEscolhas& E);
Currency PrecoComSabores(const TWizardCatalogo& C, const TWizardEscolhas& E);
Currency TotalDoItem(const TWizardCatalogo& C, const TWizardEscolhas& E);
// 1-based position of the item as a whole entry of a comma-separated list, 0
// when absent; case-insensitive, blanks around entries ignored.
int PosicaoNaLista(const QString& Lista, const QString& Item);
bool ContemNaLista(const QString& Lista, const QString& Item);

} // namespace mesalto::montado
