#pragma once
// The drop-down selector: a focusable field showing the chosen item of a
// string list (optionally a caption above it) that opens the shared drop-down
// list to choose another. It never edits text. Items may carry an integer code
// and a colour tag. OnMudou fires only for the user's choices (the list, the
// arrow keys, type-ahead), never for Indice, Valor or SelecionarPorCodigo.

#include "controles/cards/area_rolavel.h"
#include "controles/foundation/controle_base.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

class QPainter;
#include <functional>
#include <memory>

namespace mesalto::controles {

class TBuscaDigitadaC;

enum TEstiloComboC { ecCampo, ecPill };

class TComboC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TComboC(QWidget* parent = nullptr);
    ~TComboC() override;

    // ---- items; any change resets Indice to −1 once it is no longer an item
    const QStringList& Itens() const { return FItens; }
    void setItens(const QStringList& itens);
    void AcrescentarComCodigo(const QString& texto, int codigo);
    // Also extends the colour list with clDefault up to the item count.
    void AcrescentarComCodigo(const QString& texto, int codigo, TColor cor);
    TColor CorDoItem(int indice) const;
    int CodigoDe(int indice) const;
    int IndicePorCodigo(int codigo) const;
    int CodigoSelecionado(int semEscolha) const;
    // No event; false and nothing changed when the code is absent.
    bool SelecionarPorCodigo(int codigo);

    int Indice() const { return FIndice; }
    void setIndice(int i);  // below −1 or past the items: ignored
    QString Valor() const { return GetValor(); }
    void setValor(const QString& v) { SetValor(v); }
    bool EscolhaVeioDaLista() const { return FEscolhaVeioDaLista; }

    QString TextoVazio() const { return FTextoVazio; }
    void setTextoVazio(const QString& t);
    TEstiloComboC Estilo() const { return FEstilo; }
    void setEstilo(TEstiloComboC e);
    TColor CorAcento() const { return FCorAcento; }
    void setCorAcento(TColor c);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int r);
    bool SomenteLeitura() const { return FSomenteLeitura; }
    void setSomenteLeitura(bool s);
    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC i);
    bool MostrarAvatar() const { return FMostrarAvatar; }
    void setMostrarAvatar(bool m);
    TColor CorSeta() const { return FCorSeta; }
    void setCorSeta(TColor c);
    int RecuoSeta() const { return FRecuoSeta; }
    void setRecuoSeta(int v);
    int LadoSeta() const { return FLadoSeta; }
    void setLadoSeta(int v);
    int RecuoConteudo() const { return FRecuoConteudo; }
    void setRecuoConteudo(int v);
    int VaoAvatar() const { return FVaoAvatar; }
    void setVaoAvatar(int v);
    bool BuscaPorDigitacao = false;
    QString Rotulo() const { return FRotulo; }
    void setRotulo(const QString& r);
    TFonteTemaC& FonteRotulo() { return FFonteRotulo; }
    int AlturaRotulo() const { return FAlturaRotulo; }
    void setAlturaRotulo(int a);
    bool Obrigatorio() const { return FObrigatorio; }
    void setObrigatorio(bool o);
    bool Erro() const { return FErro; }
    void setErro(bool e);

    std::function<void(TComboC*)> OnMudou;

    void AbrirLista();
    QRect AreaCampo() const;
    int RecuoDoTexto() const;

    // What the painting chose, for the host and the tests.
    TColor CorDaBorda() const;
    int LarguraDaBorda() const { return FErro && isEnabled() ? 2 : 1; }
    TColor CorDoTexto() const;

    // The type-ahead clock (tests pin it).
    void setRelogio(std::function<quint64()> relogio);

protected:
    virtual QString GetValor() const;
    virtual void SetValor(const QString& v);
    virtual QString TextoExibido() const { return GetValor(); }
    virtual void PreencherLista(QStringList& lista) const { lista = FItens; }
    virtual QVector<TColor> CoresDaLista() const { return FCoresItens; }
    virtual int IndiceNaLista() const { return FIndice; }
    virtual void EscolherIndice(int i);

    // A form rescale: the corner radius, the caption height and both fonts follow.
    void Escalar(int m, int d) override;
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ItensMudaram();
    void Passo(int passo);
    bool EscolherPorPrefixo(int tecla, QChar ch);
    bool Ativo() const { return isEnabled() && !FSomenteLeitura; }
    void PintarRotulo(QPainter& p);
    bool TemRotulo() const { return !FRotulo.isEmpty() || FObrigatorio; }
    template <class T> void Trocar(T& campo, const T& valor)
    {
        if (campo == valor) return;
        campo = valor;
        update();
    }

    QStringList FItens;
    QVector<int> FCodigos;
    QVector<TColor> FCoresItens;
    int FIndice = -1;
    QString FTextoVazio = QStringLiteral("Selecione...");
    TEstiloComboC FEstilo = ecCampo;
    TColor FCorAcento = clDefault;
    int FRaioCanto = -1;
    bool FSomenteLeitura = false;
    bool FEscolhaVeioDaLista = false;
    std::unique_ptr<TBuscaDigitadaC> FBusca;
    TIconeC FIcone = icNenhum;
    bool FMostrarAvatar = false;
    TColor FCorSeta = clDefault;
    int FRecuoSeta = -1;
    int FLadoSeta = 0;
    int FRecuoConteudo = -1;
    int FVaoAvatar = -1;
    bool FSobMouse = false;
    TGestoRolagemFilho FGesto;
    QString FRotulo;
    TFonteTemaC FFonteRotulo;
    QFont FFonteSelo;
    int FAlturaRotulo = 16;
    bool FObrigatorio = false;
    bool FErro = false;
};

} // namespace mesalto::controles
