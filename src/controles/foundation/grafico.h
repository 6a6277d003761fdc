#pragma once
// TGraficoC: the library's chart (bars, lines, pie, sparkline) as a window.
// Points come from code (Acrescentar) or from a dataset through the data link,
// one series per value field; the model and painting live in grafico_modelo.h.
//
// Dataset notices only ask for a load: a burst of them posts one load event,
// and a notice that leaves the record count unchanged with nothing edited
// loads nothing.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/grafico_modelo.h"
#include "controles/foundation/ligacao_dados.h"

#include <QEvent>
#include <functional>

namespace mesalto::controles {

inline const QEvent::Type EventoRecargaGrafico = QEvent::Type(QEvent::User + 46170);

class TGraficoC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TGraficoC(QWidget* parent = nullptr);
    ~TGraficoC() override;

    TModeloGraficoC& Modelo() { return FModelo; }
    const TModeloGraficoC& Modelo() const { return FModelo; }

    // ---- code-filled points
    TPontoGraficoC* Acrescentar(const QString& rotulo, double valor, TColor cor = clDefault);
    TPontoGraficoC* Acrescentar(const QString& rotulo, const QVector<double>& valores);
    TSerieGraficoC* AcrescentarSerie(const QString& titulo, const QString& campoValor = {},
                                     TColor cor = clDefault);

    // ---- properties (each repaints)
    TTipoGraficoC Tipo() const { return FModelo.Tipo; }
    void setTipo(TTipoGraficoC v);
    void setMostrarValores(bool v);
    void setIncluirZero(bool v);
    void setMostrarEixo(bool v);
    void setMinigrafico(bool v);
    void setCorPorSinal(bool v);
    void setLegenda(TLegendaGraficoC v);
    void setFormatoValor(const QString& v);
    void setCores(const TCoresGraficoC& v);
    int PontoRealcado() const { return FModelo.PontoRealcado; }
    void setPontoRealcado(int v);

    // ---- data binding
    mesalto::dados::ConjuntoDados* DataSource() const { return FLigacao.Conjunto(); }
    void setDataSource(mesalto::dados::ConjuntoDados* ds);
    QString CampoRotulo() const { return FCampoRotulo; }
    void setCampoRotulo(const QString& v);
    QString CampoValor() const { return FCampoValor; }
    void setCampoValor(const QString& v);
    // Loads the points from the dataset now.
    void Recarregar();
    int RecargasDoDataset() const { return FRecargas; }
    bool EstaLigadoADados() const;

    int NumSeries() const { return FModelo.NumSeries(); }
    TFaixaGraficoC FaixaDosValores() const { return FModelo.FaixaDosValores(); }
    int PontoEm(int x, int y) const { return FModelo.PontoEm(x, y); }

    // Left-button release over a point: its index and its painted label.
    std::function<void(TGraficoC*, int indice, const QString& rotulo)> OnPontoClick;

protected:
    void Pintar(QPainter& p) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString CampoDaSerie(int s) const;
    void PedirRecarga(bool forcar);
    void AgendarRecarga();
    void CarregarDoDataSet();

    TModeloGraficoC FModelo;
    TLigacaoDadosC FLigacao;
    QString FCampoRotulo, FCampoValor;
    int FTrancaDS = 0;
    bool FAssinAtivo = false;
    int FAssinContagem = -1;
    bool FSujo = false;
    bool FRecarregar = false;
    bool FCarregando = false;
    bool FCargaPostada = false;
    bool FDestruindo = false;
    int FRecargas = 0;
};

} // namespace mesalto::controles
