#include "shell/documentos.h"

#include "shell/mensagens.h"

#include "plataforma/dados/conjunto.h"

namespace mesalto::shell {

QString ValidarEFormatarCPFCNPJ(const QString& documento) {
    const QString erro = ValidarCPFCNPJ(documento);
    if (!erro.isEmpty()) {
        exibirAviso(erro);
        return {};
    }
    return FormatarCPFCNPJ(documento);
}

bool ValidarCampoCPFCNPJ(dados::Campo& Campo) {
    const QString texto = Campo.AsString();
    const QString erro = ValidarCPFCNPJ(texto);
    if (!erro.isEmpty()) {
        exibirAviso(erro);
        return false;
    }
    const auto e = Campo.DataSet().State();
    if (e == dados::EstadoConjunto::Edicao || e == dados::EstadoConjunto::Insercao) {
        const QString formatado = FormatarCPFCNPJ(texto);
        if (formatado != texto)
            Campo.SetAsString(formatado);
    }
    return true;
}

} // namespace mesalto::shell
