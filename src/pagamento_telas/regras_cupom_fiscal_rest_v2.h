#pragma once
// Rules of the V2 receipt entry: which till issues, who the consumer is (the
// account's customer, the document the ordering app stored, or one typed
// now), the document's badge, whether the receipt may be issued and the
// choice handed to the emission. EmitirCupomV2 runs the whole flow.

#include "plataforma/nucleo/gancho.h"
#include "mesa/acoes_v2.h"
#include "plataforma/bd/conexao.h"

#include <QString>
#include <functional>

namespace mesalto::pagamento_telas {

enum class TOrigemCupomV2 { ocMesa, ocEntrega };
enum class TResultadoCupomV2 { rcNaoEmitido, rcEmitido, rcFalhou };
enum class TSeloCpfV2 { scNenhum, scValido, scInvalido };

struct TEscolhaCupomV2 {
    QString CnpjCpf, Nome, Consumidor, NomeConsumidor, Caixa;
};

// "CNPJ " + formatted document for 14 characters, else "CPF " + formatted.
QString RotuloDocumento(const QString& ADocumento);

class TRegrasCupomFiscalRestV2 {
public:
    TRegrasCupomFiscalRestV2(bd::Conexao& AConexao, TOrigemCupomV2 AOrigem, int ACodigo, int ACodCaixa);

    // CarregarCaixa and CarregarConsumidor.
    void Carregar();
    const QString& TextoCaixa() const { return FTextoCaixa; }
    bool ConsumidorDefinido() const { return FDefinido; }
    const QString& Consumidor() const { return FConsumidor; }
    const QString& NomeConsumidor() const { return FNomeConsumidor; }
    // The consumer panel's line and badge ("CLIENTE DA CONTA", "INFORMADO NO APP").
    const QString& TextoConsumidor() const { return FTextoConsumidor; }
    const QString& SeloConsumidor() const { return FSeloConsumidor; }
    // The name edit's first text.
    const QString& NomeInicial() const { return FNomeInicial; }

    // ---- The document edit.
    void DefinirDocumento(const QString& ATexto);
    const QString& Documento() const { return FDocumento; }
    TSeloCpfV2 Selo() const { return FSelo; }
    QString TextoSelo() const;
    bool ErroDocumento() const { return FErro; }
    // Leaving the edit: a valid document is written formatted.
    QString SairDocumento();
    void DefinirNome(const QString& ANome) { FNome = ANome; }

    // False with the notice text when the typed document blocks the receipt.
    bool PodeEmitir(QString& AAviso) const;
    TEscolhaCupomV2 Escolha() const;

private:
    bd::Conexao& FConexao;
    TOrigemCupomV2 FOrigem;
    int FCodigo, FCodCaixa;
    QString FTextoCaixa, FConsumidor, FNomeConsumidor, FTextoConsumidor, FSeloConsumidor, FNomeInicial;
    bool FDefinido = false;
    QString FDocumento, FNome;
    TSeloCpfV2 FSelo = TSeloCpfV2::scNenhum;
    bool FErro = false;
};

// The consumer screen (true with the choice when the operator issues) and the
// emission screen; installed by the screens, replaced in tests.
inline TGancho<bool(TOrigemCupomV2, int, int, const QString&, const QString&, double, TEscolhaCupomV2&)> AbridorCupomFiscalV2{"pagamento_telas::AbridorCupomFiscalV2"};
inline TGancho<TResultadoCupomV2(TOrigemCupomV2, int, int, const QString&, double, const TEscolhaCupomV2&)> AbridorEmissaoCupomV2{"pagamento_telas::AbridorEmissaoCupomV2"};
// The application curtain around the flow.
inline TGancho<void()> CobrirCupomV2{"pagamento_telas::CobrirCupomV2"};
inline TGancho<void()> DescobrirCupomV2{"pagamento_telas::DescobrirCupomV2"};

// Finds the receipt till, asks the consumer, runs the emission. AAviso: tell
// the operator when no till is configured.
TResultadoCupomV2 EmitirCupomV2(bd::Conexao& AConexao, TOrigemCupomV2 AOrigem, int ACodigo, const QString& APill,
                                const QString& ASituacao, double AValor, bool AAviso);
bool TemCaixaNFCe(bd::Conexao& AConexao);

} // namespace mesalto::pagamento_telas
