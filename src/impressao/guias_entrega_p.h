#pragma once
// Internal pieces shared by the delivery production guides, the order guide
// and the fichas.
#include "impressao/impressores.h"
#include "impressao/registro_papeis.h"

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

// The papers of one step of a delivery run (the order guide with its copies,
// or the fichas) written down as one paper for printer 0: before its first
// job leaves, every job of the step named by it, settled from the last job
// CUPS took. A program killed once the first job left finds the step out at
// CUPS when it starts again, and does not print it again.
class PapelDoPasso {
public:
    PapelDoPasso(bd::Conexao& c, RegistroPapel registro, const QString& contexto);
    // The name of the next job, sent to `fila`; the first one writes the paper
    // down. Empty (the job is not to be sent) when the rows it carries changed
    // state meanwhile.
    QString antesDeEnviar(const QString& fila);
    void enviado(const QString& fila, int trabalho, bool concluido);
    // After the step: Impresso when its last job completed, or at once when
    // no job was to leave (nothing to print, a preview); Fora while CUPS
    // still prints it (a later run settles it); Falhou, the paper forgotten
    // so a later run prints it, when every send was refused.
    TImpressoresRestV3::ResultadoPapel concluir();

private:
    bd::Conexao& m_conexao;
    RegistroPapel m_registro;
    QString m_titulo, m_fila;
    int m_trabalho = 0;
    bool m_concluido = false;
    bool m_tentou = false; // a job was to leave
};

// Prints a paper that keeps no item history (order guide, fichas): a preview
// when the settings ask for it and a person can see it, else the queue (as a
// job of `passo` when given). A failure is logged under "ImpressaoV3.FALHA." +
// contexto; returns whether the paper went out (a preview counts).
bool imprimirPapel(const TImpressoresRestV3& u, const TDMImpressoesRestV3& dm,
                   relatorio::Relatorio& rel, const QString& fila, const QString& contexto,
                   PapelDoPasso* passo = nullptr);

// ImprimirGuiaEntrega and ImprimirFichas with their jobs as the jobs of
// `passo` (none: plain jobs).
void imprimirGuiaEntrega(TImpressoresRestV3& u, int codEntrega, PapelDoPasso* passo);
void imprimirFichas(TImpressoresRestV3& u, int codEntrega, PapelDoPasso* passo);

void registrarLog(const QString& tag, const QString& mensagem);

} // namespace mesalto::impressao::entrega_p
