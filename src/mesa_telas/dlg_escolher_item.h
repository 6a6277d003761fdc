/*
 * Declares a dialog that looks up one consumption line of an order by a typed number and hands
 * back the number, its sequence and the reason, together with the rules that can refuse that
 * choice. The rules class keeps two flags and takes the lookup results as arguments, so it needs
 * neither widgets nor a connection. The dialog holds the lookup state and the chosen values, which
 * callers read through the accessors or receive from the static Executar.
 */
#pragma once
// Picks one line of a table's consumption by the number on its seal, before
// it is cancelled (with the reason) or moved to another table.

#include "mesa_telas/dialogos_v2.h"

#include <memory>
#include <optional>

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::controles {
class TMemoC;
class TTecladoNumericoC;
}
namespace mesalto::mesa {
class TDMComumRestV2;
class TDMRestauranteV2;
}

namespace mesalto::mesa_telas {

class TRegrasEscolherItemV2 {
public:
    enum class TRecusa { Nenhuma, Numero, Motivo };
    // Digits only, at most 6 of them; anything else reads as 0.
    static int LerNumero(const QString& ATexto);
    void Preparar(bool APedirMotivo, bool AMotivoObrigatorio) {
        FPedirMotivo = APedirMotivo;
        FObrigatorio = AMotivoObrigatorio;
    }
    bool PedirMotivo() const { return FPedirMotivo; }
    // Needs both flags: after Preparar(false, true) this is still false, so a reason that isn't
    // asked for is not reported as required.
    bool MotivoObrigatorio() const { return FPedirMotivo && FObrigatorio; }
    static bool Valido(bool AAchou, bool ACancelado) { return AAchou && !ACancelado; }
    // Zero is what unreadable text gives, so it doesn't count as an error: 0 answers false
    // although nothing was found, while 12 answers true when it is not found or already cancelled.
    static bool NumeroEmErro(int ANumero, bool AAchou, bool ACancelado) {
        return ANumero > 0 && !Valido(AAchou, ACancelado);
    }
    static QString TextoVazio(int ANumero);
    TRecusa Recusa(int ANumero, bool AAchou, bool ACancelado, const QString& AMotivo, QString& AAviso) const;

private:
    bool FPedirMotivo = true, FObrigatorio = false;
};

class TFEscolherItemRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFEscolherItemRestV2(bd::Conexao& AConexao, std::optional<bool> ATeclado = std::nullopt, QWidget* APai = nullptr);
    // Defined out of line because the unique_ptr members point to types that are only
    // forward-declared here; destroying them needs the complete types.
    ~TFEscolherItemRestV2() override;
    void Preparar(const QString& ATitulo, const QString& APill, int ACodPedido, int ANumeroInicial, bool APedirMotivo);
    static bool Executar(bd::Conexao& AConexao, const QString& ATitulo, const QString& APill, int ACodPedido,
                         int ANumeroInicial, bool APedirMotivo, int& ANumero, int& ASequencia, QString& AMotivo);

    controles::TEditC* Numero() const { return FNumero; }
    controles::TMemoC* Motivo() const { return FMotivo; }
    QWidget* CartaoItem() const { return FCartao; }
    QLabel* Vazio() const { return FVazio; }
    QLabel* Descricao() const { return FDescricao; }
    QLabel* Linha() const { return FLinha; }
    QLabel* Situacao() const { return FSituacao; }
    QWidget* Teclado() const;
    int NumeroEscolhido() const { return FNumeroEscolhido; }
    int SequenciaEscolhida() const { return FSequencia; }
    QString MotivoEscolhido() const { return FMotivoEscolhido; }
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Atualizar();
    // The reason on the touch text input (a tap on it, or "Próximo" from the number).
    void DigitarMotivoPorToque();
    // Keep this ahead of FDM: members are destroyed in reverse order, so a TDMRestauranteV2 built
    // on this raw pointer, as in the join dialog, goes first.
    std::unique_ptr<mesa::TDMComumRestV2> FComum;
    std::unique_ptr<mesa::TDMRestauranteV2> FDM;
    std::optional<bool> FTeclado;
    TRegrasEscolherItemV2 FRegras;
    QString FTituloTexto, FPill, FMotivoEscolhido;
    int FCodPedido = 0, FNumeroInicial = 0, FNumeroEscolhido = 0, FSequencia = 0;
    bool FCarregandoTeclado = false, FAchou = false, FCancelado = false;
    controles::TEditC* FNumero;
    controles::TMemoC* FMotivo;
    controles::TTecladoNumericoC* FTecladoNum;
    QWidget* FCartao;
    QLabel *FVazio, *FDescricao, *FLinha, *FValor, *FSituacao, *FSeloItem;
};

} // namespace mesalto::mesa_telas
