#pragma once
// Internal pieces shared by the delivery production guides, the order guide
// and the fichas.
#include "impressao/impressores.h"

#include <QString>

// Registers the built-in delivery templates (a static library's resources
// must be registered by a call). Idempotent.
void mesaltoRegistrarModelosEntrega();

namespace mesalto::impressao::entrega_p {

// Switches of the delivery papers, read at every operation.
struct ConfiguracaoEntrega {
    bool sequenciaDiaria = false;
    bool naoImprimirProducaoEntrega = false, naoImprimirProducaoBalcao = false;
    bool agrupadaEntrega = false, agrupadaBalcao = false;
    int viasEntrega = 1, viasBalcao = 1;
    bool promissoriaEntrega = false;
    QString modeloFicha;
    int tempoFicha = 0;
    QString logoFicha;
    bool informaDataFicha = false;
    // Mesalto only: questions and printer choices.
    bool perguntaGuiaBalcao = false, perguntaGuiaEntrega = false;
    bool perguntaProducaoEntrega = false, perguntaProducaoBalcao = false,
         perguntaFichaProducao = false;
    bool escolheProducaoEntrega = false, escolheProducaoBalcao = false;
    bool escolheGuiaEntrega = false, escolheGuiaBalcao = false;
};

// Also registers the built-in delivery templates.
ConfiguracaoEntrega lerConfiguracao(bd::Conexao& c);

// True when a person can answer a window here (a real display, not the
// offscreen or minimal platform of a background run).
bool haTela();

// The printer chosen by the operator through DialogoSelecionarImpressora;
// without the hook nobody is asked: empty, not cancelled.
QString selecionarImpressora(const QString& titulo, bool& cancelou);

// Prints a paper that keeps no item history (order guide, fichas): a preview
// when the settings ask for it and a person can see it, else the queue. A
// failure is logged under "ImpressaoV3.FALHA." + contexto; returns whether the
// paper went out (a preview counts).
bool imprimirPapel(const TImpressoresRestV3& u, const TDMImpressoesRestV3& dm,
                   relatorio::Relatorio& rel, const QString& fila, const QString& contexto);

void registrarLog(const QString& tag, const QString& mensagem);

} // namespace mesalto::impressao::entrega_p
