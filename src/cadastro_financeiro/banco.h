#pragma once
// Banks and cities: the controls a boleto bank requires, the duplicate rules
// and the city lookup.

#include "cadastro/funcoes.h"
#include "cadastro_financeiro/plano_contas.h"

namespace mesalto::cadastro_financeiro {

// The bank register; the boleto credentials never reach the history.
cadastro::DeclaracaoCadastro DeclaracaoBanco();

// Labels of the bank form's required controls: "Carteira" and "Variação"
// always, the twelve boleto controls only with "Tipo Boleto".
QStringList ObrigatoriosBanco(bool tipoBoleto);

// The message of a duplicate, empty when none: another bank with the name
// or the agency number (upper case); another city with the name (in any
// state), the municipality code or the key.
QString DuplicadoBanco(bd::Conexao& c, int codbanco, const QString& nomebanco, const QString& agencia);
QString DuplicadoCidade(bd::Conexao& c, int codcidadeAtual, int codcidade, const QString& nomecidade,
                        int codigomunicipio);

// Cities as "<name> - <UF>", by name and then state.
std::vector<ItemLista> ListaCidade(bd::Conexao& c);

} // namespace mesalto::cadastro_financeiro
