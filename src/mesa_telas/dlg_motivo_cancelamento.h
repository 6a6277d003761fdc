#pragma once
// The one confirmation of the V2 screens for what undoes something
// (cancelling a table, an order, the service fee): what it acts on, what will
// happen, an optional written reason. It performs nothing: it answers whether
// the operator confirmed and the reason.

#include "mesa_telas/dialogos_v2.h"

#include <optional>

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::controles {
class TMemoC;
class TTecladoAlfaC;
}
namespace mesalto::mesa {
class TDMComumRestV2;
}

namespace mesalto::mesa_telas {

class TCartaoMesaDlg;

// "lead **bold** end": the part between the first two markers is the bold
// detail; a sentence without both markers is all lead.
struct TConsequenciaV2 {
    QString Lead, Detalhe, Fim;
};
TConsequenciaV2 DividirConsequenciaV2(const QString& ATexto);

class TRegrasMotivoCancelamentoV2 {
public:
    enum class TFoco { Motivo, Confirmar, Voltar };

    void Preparar(const QString& ATitulo, const QString& AAlvoRotulo, const QString& AAlvo,
                  const QString& AConsequencia, bool APedirMotivo, bool AObrigatorio, const QString& ATextoConfirmar,
                  bool ADestrutiva, const QString& ANomeMesa);

    QString Titulo() const { return FTitulo; }
    QString AlvoRotulo() const { return FAlvoRotulo; }
    QString Alvo() const { return FAlvo; }
    QString NomeMesa() const { return FNomeMesa; }
    QString TextoConfirmar() const { return FTextoConfirmar; }
    bool PedirMotivo() const { return FPedirMotivo; }
    bool Obrigatorio() const { return FPedirMotivo && FObrigatorio; }
    bool Destrutiva() const { return FDestrutiva; }
    TConsequenciaV2 Consequencia() const { return DividirConsequenciaV2(FConsequencia); }
    bool TemConsequencia() const { return !FConsequencia.trimmed().isEmpty(); }
    bool MostrarAlvoTexto() const { return !FAlvo.trimmed().isEmpty(); }
    bool MostrarCartaoMesa() const { return FAlvo.trimmed().isEmpty() && !FNomeMesa.isEmpty(); }
    bool MostrarTeclado(bool ATecladoNaTela) const { return FPedirMotivo && ATecladoNaTela; }
    TFoco FocoInicial(bool AMemoPodeFoco) const;
    // Empty when the dialog may close with OK; else the toast.
    QString Recusa(const QString& AMemo) const;
    // What the caller receives.
    QString Motivo(bool AConfirmou, const QString& AMemo) const;

private:
    QString FTitulo, FAlvoRotulo, FAlvo, FConsequencia, FTextoConfirmar, FNomeMesa;
    bool FPedirMotivo = false, FObrigatorio = false, FDestrutiva = true;
};

class TFMotivoCancelamentoRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    // AConexao: where the table card is read (none: no card).
    explicit TFMotivoCancelamentoRestV2(bd::Conexao* AConexao, std::optional<bool> ATeclado = std::nullopt,
                                        QWidget* APai = nullptr);
    ~TFMotivoCancelamentoRestV2() override;

    void Preparar(const QString& ATitulo, const QString& AAlvoRotulo, const QString& AAlvo,
                  const QString& AConsequencia, bool APedirMotivo, bool AObrigatorio, const QString& ATextoConfirmar,
                  bool ADestrutiva, const QString& ANomeMesa);
    static bool Executar(bd::Conexao* AConexao, const QString& ATitulo, const QString& AAlvoRotulo,
                         const QString& AAlvo, const QString& AConsequencia, bool APedirMotivo, bool AObrigatorio,
                         QString& AMotivo, const QString& ATextoConfirmar, bool ADestrutiva, const QString& ANomeMesa);

    const TRegrasMotivoCancelamentoV2& Regras() const { return FRegras; }
    controles::TMemoC* Memo() const { return FMemo; }
    TCartaoMesaDlg* CartaoMesa() const { return FCartao; }
    QWidget* PainelAlvoTexto() const { return FAlvoTexto; }
    QWidget* PainelConsequencia() const { return FConsequencia; }
    QLabel* Lead() const { return FLead; }
    QLabel* Fim() const { return FFim; }
    QWidget* Teclado() const { return FTeclado; }
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;
    // Enter in the reason moves on to the next control, as Tab does.
    bool eventFilter(QObject* AObjeto, QEvent* AEvento) override;

private:
    TRegrasMotivoCancelamentoV2 FRegras;
    std::unique_ptr<mesa::TDMComumRestV2> FDM;
    std::optional<bool> FTecladoForcado;
    TCartaoMesaDlg* FCartao;
    QWidget *FAlvoTexto, *FConsequencia, *FTeclado;
    QLabel *FAlvoRotulo, *FAlvo, *FIconeConsequencia, *FLead, *FFim;
    controles::TMemoC* FMemo;
};

} // namespace mesalto::mesa_telas
