#pragma once
// Rules of the V2 receipt emission: three steps (sale, NFC-e, authority) with
// live progress, the outcome read back from the database (so a lost answer
// found by consultation still shows as authorised), retry and printing on the
// bill printer. The sale generation runs where the screen says (a worker with
// its own connection); everything else runs on the screen's connection.

#include "pagamento/nfce/qvnfe.h"
#include "pagamento_telas/regras_cupom_fiscal_rest_v2.h"
#include "plataforma/bd/conexao.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <array>
#include <atomic>
#include <functional>

namespace mesalto::pagamento_telas {

// ecOutroTerminal: another terminal holds the sale's NFC-e right now; nothing
// was sent from here.
enum class TEstadoCupomV2 {
    ecEmitindo,
    ecAutorizado,
    ecContingencia,
    ecSemResposta,
    ecRejeitado,
    ecSemVenda,
    ecOutroTerminal,
    // The database could not be read once the issue ended (the connection
    // dropped): what was stored is unknown here.
    ecSemBanco
};

struct TRetornoCupomV2 {
    TEstadoCupomV2 Estado = TEstadoCupomV2::ecEmitindo;
    int CodVenda = 0;
    int NumeroNF = 0;
    QString Serie, Protocolo;
    QDateTime DataRecibo;
    QString Motivo;
    // ecSemResposta: the till is in contingency now (its next issue goes
    // offline); false when the authority did not answer and the till is
    // still online.
    bool CaixaEmContingencia = false;
};

enum class TEstadoPassoV2 { epPendente, epAtivo, epConcluido, epAviso, epErro };
enum class TAnimacaoCupomV2 { acGirando, acSucesso, acAlerta, acErro };
enum class TTomCaixaCupomV2 { tcOculta, tcAviso, tcNeutra };
enum class TAcaoTeclaCupomV2 { atNada, atFecharOk, atFecharCancelar, atImprimir, atRepetir };

struct TPassoCupomV2 {
    QString Titulo, Detalhe, Tempo;
    TEstadoPassoV2 Estado = TEstadoPassoV2::epPendente;
    QElapsedTimer Cronometro;
};

// What the screen shows; the window only binds it.
struct TVistaCupomV2 {
    TAnimacaoCupomV2 Animacao = TAnimacaoCupomV2::acGirando;
    QString Titulo, CorTitulo, Subtitulo;
    TTomCaixaCupomV2 Caixa = TTomCaixaCupomV2::tcOculta;
    QString TextoCaixa;
    bool PassosVisiveis = true;
    std::array<TPassoCupomV2, 3> Passos;
    QString Nota; // hidden when empty
    bool ProgressoVisivel = false;
    int Barra = 0; // of 6
    QString Dica;
    bool BotaoImprimir = false, BotaoOk = false, BotaoFechar = false;
    QString TextoImprimir, TextoRepetir; // retry hidden when empty
};

// Generates the sale (table or delivery) and issues its NFC-e, reporting
// progress; throws with the reason: nfce::RejeicaoSefaz when the authority
// answered with a refusal, anything else for a failure that is not the
// authority's word (this workstation's database, its secrets' key, the
// document). Installed by the program.
using TGeradorCupomV2 = std::function<void(TOrigemCupomV2 AOrigem, int ACodigo, int ACodCaixa, const QString& ACnpjCpf,
                                           const QString& ANome, const nfce::TProgressoNFCe& AProgresso)>;
// Prints the sale's receipt on the bill printer; answers the printer's name
// (empty when unnamed); throws with the reason.
using TImpressorCupomV2 = std::function<QString(int ACodVenda)>;
inline TGeradorCupomV2 GeradorCupomV2;
inline TImpressorCupomV2 ImpressorCupomV2;

// configuracao2.rest_imprimir_venda_automaticamente; true without a row, for
// NULL and on errors (logged).
bool ImprimirVendaAutomaticamente(bd::Conexao& AConexao);

class TRegrasEmissaoCupomRestV2 {
public:
    TRegrasEmissaoCupomRestV2(bd::Conexao& AConexao, TOrigemCupomV2 AOrigem, int ACodigo, int ACodCaixa,
                              const QString& APill, double AValor, const TEscolhaCupomV2& AEscolha);

    void PrepararEmissao();
    void Progresso(nfce::TEtapaNFCe AEtapa, const QString& AMensagem);

    // Emitir in three parts so the generation can run on a worker:
    // Iniciar (screen thread), Gerar (any thread, own connection inside the
    // generator; answers the reason of a failure), Concluir (screen thread;
    // true when the receipt should now print by itself).
    void Iniciar();
    QString Gerar(const TGeradorCupomV2& AGerador, const nfce::TProgressoNFCe& AProgresso) const;
    bool Concluir(const QString& AMotivo);
    // All three on this thread with the installed generator, then the
    // automatic print.
    void Emitir();

    TRetornoCupomV2 LerRetorno(const QString& AMotivo);
    void MostrarResultado(const TRetornoCupomV2& ARetorno);
    // True when something was sent to the printer; the notice text or the
    // error told through InformarV2.
    bool ImprimirCupom(QString& AAviso);

    TAcaoTeclaCupomV2 Tecla(int AKey) const;
    bool PodeFechar() const { return !FEmitindo; }
    bool Emitindo() const { return FEmitindo; }
    TResultadoCupomV2 Resultado() const;

    const TVistaCupomV2& Vista() const { return FVista; }
    const TRetornoCupomV2& Retorno() const { return FRetorno; }
    int PassoAtivo() const { return FPassoAtivo; }
    bool ImprimeSozinho() const { return FImprimeSozinho; }
    void DefinirImprimeSozinho(bool AValor) { FImprimeSozinho = AValor; }
    const QString& TextoCaixa() const { return FTextoCaixa; }

private:
    void estadoPasso(int APasso, TEstadoPassoV2 AEstado);
    void passo(int APasso, TEstadoPassoV2 AEstado, const QString& ATitulo, const QString& ADetalhe);
    QString textoVenda() const;
    QString textoNota() const;
    QString textoConsumidor() const;

    bd::Conexao& FConexao;
    TOrigemCupomV2 FOrigem;
    int FCodigo, FCodCaixa;
    QString FCnpjCpf, FNome, FPill, FConsumidor, FNomeConsumidor, FTextoCaixa;
    double FValor;
    bool FEmitindo = false;
    // The issue failed here (this workstation's database, its secrets' key,
    // the document), not at the authority.
    mutable std::atomic<bool> FFalhaLocal{false};
    bool FImprimeSozinho = true;
    TRetornoCupomV2 FRetorno;
    int FPassoAtivo = 0;
    TVistaCupomV2 FVista;
};

} // namespace mesalto::pagamento_telas
