#pragma once
// TCarregandoC: the busy spinner of the wait overlay and of long steps, in
// three styles with an optional caption under it. One turn takes 960 ms on
// the library's animation clock; while the GUI thread is blocked the on-duty
// watcher keeps it turning with an immutable frame painter (TQuadroCarregandoC)
// that holds copies of everything it draws. Stopped, hidden or disabled, it
// freezes at its phase and continues from there.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/plantao.h"

#include <memory>

namespace mesalto::controles {

enum TEstiloCarregandoC { ccGiro, ccPontos, ccAnel };

inline constexpr qint64 VoltaCarregandoMs = 960;

// The phase in [0, 1) at clock time agora for a turn started at origem.
double FaseCarregando(qint64 origem, qint64 agora);
// The spinner square for a control of this size and caption band height.
QRect QuadradoCarregando(int largura, int altura, int faixaTexto);

class TQuadroCarregandoC : public IQuadroDePlantaoC {
public:
    TQuadroCarregandoC(TEstiloCarregandoC estilo, TColor cor, TColor trilha, TColor fundo, qint64 origem)
        : FEstilo(estilo), FCor(cor), FTrilha(trilha), FFundo(fundo), FOrigem(origem) {}
    void Desenhar(QPainter& p, const QRect& r, qint64 agora) override;

private:
    const TEstiloCarregandoC FEstilo;
    const TColor FCor, FTrilha, FFundo;
    const qint64 FOrigem;
};

class TCarregandoC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TCarregandoC(QWidget* parent = nullptr);
    ~TCarregandoC() override;

    TEstiloCarregandoC Estilo() const { return FEstilo; }
    void SetEstilo(TEstiloCarregandoC e);
    TColor Cor() const { return FCor; }
    void SetCor(TColor c);
    void SetCorTrilha(TColor c);
    bool Ativo() const { return FAtivo; }
    void SetAtivo(bool b);
    QString Texto() const { return FTexto; }
    void SetTexto(const QString& t);
    double Fase() const;
    void SetFase(double x);
    bool Girando() const { return FGirando; }

    // Resolved colours of the current paint.
    TColor CorDeFundo() const;
    TColor CorDaTrilha() const;
    QRect Quadrado() const;
    TFichaDePlantaoC* Plantao() const { return FPlantao.get(); }
    // The painter handed to the watcher; rebuilt only when its key changes.
    std::shared_ptr<IQuadroDePlantaoC> Quadro() const { return FQuadro; }

protected:
    void Pintar(QPainter& p) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    bool Passo(qint64 agora);
    void AtualizarGiro();
    void LigarPlantao();
    void DesligarPlantao();
    void AtualizarQuadro(const QRect& q, TColor fundo, TColor cor, TColor trilha);
    TColor CorEfetiva() const { return FCor == clDefault ? Paleta.Acento : FCor; }
    int FaixaTexto() const;

    TEstiloCarregandoC FEstilo = ccGiro;
    TColor FCor = clDefault, FCorTrilha = clDefault;
    bool FAtivo = true;
    QString FTexto;
    double FFase = 0;
    qint64 FOrigem = 0;
    bool FGirando = false;
    bool FDestruindo = false;
    std::unique_ptr<TFichaDePlantaoC> FPlantao;
    std::shared_ptr<IQuadroDePlantaoC> FQuadro;
    QString FChaveQuadro;
};

} // namespace mesalto::controles
