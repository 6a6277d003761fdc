#pragma once
// A small card element that shows how long ago a moment was ("12 min",
// "há 2 horas", "1:05:09") as text or as a pill, coloured by an alert and an
// error limit in minutes. The moment comes from a property or from a
// date-time field, so the element can sit in a card list's template. Every
// live element follows one shared clock that repaints it (or its card list,
// once) only when the shown second or minute changed; "now" is the
// injectable clock of the platform.

#include "controles/cards/card_dados.h"
#include "controles/foundation/icones.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVector>

class QTimer;

namespace mesalto::controles {

enum TFormatoTempoC { ftCurto, ftLongo, ftRelogio };
enum TEstiloTempoC { etTexto, etPilula };
enum TFaixaTempoC { fxNormal, fxAlerta, fxErro };

// Seconds rounded to whole ones, halves to even; negative counts as 0.
qint64 SegundosInteiros(double segundos);
QString TextoDoTempo(double segundos, TFormatoTempoC formato);
// The error limit is tested first; a limit of 0 is off.
TFaixaTempoC FaixaDe(double segundos, int limiteAlerta, int limiteErro);

class TTempoDecorridoC;

// The shared clock: one timer, 1 s while any element shows seconds, else 10 s,
// running while any element is registered.
class TRelogioC : public QObject {
    Q_OBJECT
public:
    static TRelogioC* Instancia();  // made on first use
    static TRelogioC* Existente();  // nullptr before the first use
    void Registrar(TTempoDecorridoC* e);
    void Desregistrar(TTempoDecorridoC* e);
    void Recalcular();
    int Intervalo() const;
    bool Ligado() const;
    int Quantidade() const { return FInstancias.size(); }
    // One tick: every registered element, last to first; answers how many
    // widgets it repainted (a card list counts once for all its elements).
    int Tique();

private:
    TRelogioC();
    QTimer* FTimer;
    QVector<TTempoDecorridoC*> FInstancias;
};

class TTempoDecorridoC : public TControleDeCardDBC {
    Q_OBJECT
public:
    explicit TTempoDecorridoC(QWidget* parent = nullptr);
    ~TTempoDecorridoC() override;

    QString CampoDataHora() const { return CampoLigado(); }
    void setCampoDataHora(const QString& v) { setCampoLigado(v); }
    // The moment when no field is linked; invalid: none.
    QDateTime Desde() const { return FDesde; }
    void setDesde(const QDateTime& v);
    TFormatoTempoC Formato() const { return FFormato; }
    void setFormato(TFormatoTempoC v);
    TEstiloTempoC Estilo() const { return FEstilo; }
    void setEstilo(TEstiloTempoC v);
    QString Prefixo() const { return FPrefixo; }
    void setPrefixo(const QString& v);
    QString Sufixo() const { return FSufixo; }
    void setSufixo(const QString& v);
    QString TextoVazio() const { return FTextoVazio; }
    void setTextoVazio(const QString& v);
    // 0 normal, 1 alert, 2 error; clDefault: the palette's.
    TColor Cor(int faixa) const;
    void setCor(int faixa, TColor c);
    int LimiteAlerta() const { return FLimiteAlerta; }
    void setLimiteAlerta(int v);  // negative becomes 0
    int LimiteErro() const { return FLimiteErro; }
    void setLimiteErro(int v);
    bool SoAlemDoAlerta() const { return FSoAlemDoAlerta; }
    void setSoAlemDoAlerta(bool v);
    Qt::Alignment Alinhamento() const { return FAlinhamento; }
    void setAlinhamento(Qt::Alignment v);
    bool AoVivo() const { return FAoVivo; }
    void setAoVivo(bool v);
    bool ChapadoNoLimite() const { return FChapadoNoLimite; }
    void setChapadoNoLimite(bool v);
    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC v);
    int RecuoLateral() const { return FRecuoLateral; }
    void setRecuoLateral(int v);  // −1: 9; below −1 ignored
    int AlturaPilula() const { return FAlturaPilula; }
    void setAlturaPilula(int v);  // 0: fits; negative ignored

    static QDateTime Agora();
    QDateTime DesdeEfetivo() const;
    double Decorrido() const;  // seconds; 0 without a moment
    TFaixaTempoC Faixa() const;
    QString TextoEfetivo() const;
    TColor CorEfetiva() const;
    // The clock's tick: repaints (or the card list) when the shown unit changed.
    void Bater();
    bool Registrado() const { return FRegistrado; }
    QRect RetanguloDoTempo() const;
    int InicioDoConteudo() const override;

protected:
    QString TextoDoCard() const override { return TextoEfetivo(); }
    QRect AreaDeFundo() const override;
    void PintarCard(QPainter& p) override;
    void Escalar(int m, int d) override;

private:
    friend class TRelogioC;
    QFont FonteDoCard() const;
    // Stamps the shown unit; the widget to repaint when it changed, else nullptr.
    QWidget* AlvoDaBatida();

    QDateTime FDesde;
    TFormatoTempoC FFormato = ftCurto;
    TEstiloTempoC FEstilo = etTexto;
    QString FPrefixo, FSufixo, FTextoVazio;
    TColor FCores[3] = {clDefault, clDefault, clDefault};
    int FLimiteAlerta = 0, FLimiteErro = 0;
    bool FSoAlemDoAlerta = false;
    Qt::Alignment FAlinhamento = Qt::AlignLeft;
    bool FAoVivo = true;
    bool FChapadoNoLimite = false;
    TIconeC FIcone = icNenhum;
    int FRecuoLateral = -1;
    int FAlturaPilula = 0;
    bool FRegistrado = false;
    qint64 FUltimaBatida = 0;
    bool FDestruindo = false;
};

} // namespace mesalto::controles
