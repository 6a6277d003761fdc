#pragma once
// The touch keyboard drawn as one control: letters (QWERTY or alphabetical),
// a symbols page and a page of Portuguese accented letters, an optional digit
// row, one-shot shift and caps lock. It never takes the focus: each key is
// sent as key events to the target (the focused edit, or a fixed one), so the
// text lands at the caret and the edit's own mask applies.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/digitar_texto_touch.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"

#include <QPointer>
#include <QVector>
#include <functional>

namespace mesalto::controles {

enum TLayoutTecladoC { tlQwerty, tlAbc };
enum TPaginaTecladoC { tpLetras, tpSimbolos, tpAcentos };
enum TPapelTeclaAlfaC { paTexto, paShift, paPagina, paEspaco, paBackspace, paEnter, paTab };

struct TTeclaAlfaC {
    QString Chave;   // a character, or SHIFT, BS, ENTER, TAB, ESPACO, 123, ABC, ACENTOS
    QString Rotulo;
    TPapelTeclaAlfaC Papel = paTexto;
    TIconeC Icone = icNenhum;
    double Largura = 1;  // in key units
    int Linha = 0;
    QRect Area;
};

struct TOpcoesTecladoC {
    TLayoutTecladoC Layout = tlQwerty;
    TPaginaTecladoC Pagina = tpLetras;
    bool Maiusculas = false;  // shift or caps lock
    bool MostrarNumeros = true;
    bool MostrarAcentos = true;
    bool MostrarTab = true;
    bool EnterDestacado = false;
    QString TextoEspaco;
    QString TextoEnter;
};

// The keys, row by row; each row is 10 units wide.
QVector<TTeclaAlfaC> MontarTeclasAlfa(const TOpcoesTecladoC& o);
// Lays the keys out in a control of size s (margin 2, gap espacamento or 4
// when 0, key height capped by alturaTecla when > 0).
void CalcularLayoutAlfa(QVector<TTeclaAlfaC>& teclas, const QSize& s, int espacamento, int alturaTecla);

class TTecladoAlfaC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TTecladoAlfaC(QWidget* parent = nullptr);
    ~TTecladoAlfaC() override;

    TLayoutTecladoC Layout() const { return FOpcoes.Layout; }
    void setLayout(TLayoutTecladoC v);
    TPaginaTecladoC Pagina() const { return FOpcoes.Pagina; }
    void setPagina(TPaginaTecladoC v);
    bool Maiusculas() const { return FMaiusculas; }
    void setMaiusculas(bool v);
    bool Fixas() const { return FFixas; }
    void setFixas(bool v);
    bool MostrarNumeros() const { return FOpcoes.MostrarNumeros; }
    void setMostrarNumeros(bool v);
    bool MostrarAcentos() const { return FOpcoes.MostrarAcentos; }
    void setMostrarAcentos(bool v);
    bool MostrarTab() const { return FOpcoes.MostrarTab; }
    void setMostrarTab(bool v);
    bool EnterDestacado() const { return FOpcoes.EnterDestacado; }
    void setEnterDestacado(bool v);
    QString TextoEspaco() const { return FOpcoes.TextoEspaco; }
    void setTextoEspaco(const QString& v);
    QString TextoEnter() const { return FOpcoes.TextoEnter; }
    void setTextoEnter(const QString& v);
    bool EnviarParaFoco() const { return FEnviarParaFoco; }
    void setEnviarParaFoco(bool v) { FEnviarParaFoco = v; }
    QWidget* Alvo() const { return FAlvo.data(); }
    void setAlvo(QWidget* w) { FAlvo = w; }
    int AlturaTecla() const { return FAlturaTecla; }
    void setAlturaTecla(int v);   // negative stored as 0
    int Espacamento() const { return FEspacamento; }
    void setEspacamento(int v);   // negative stored as 0
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int v);
    TElevacaoC Elevacao() const { return FElevacao; }
    void setElevacao(TElevacaoC v);
    TColor CorTecla() const { return FCorTecla; }
    void setCorTecla(TColor v);
    TColor CorTextoTecla() const { return FCorTextoTecla; }
    void setCorTextoTecla(TColor v);
    TColor CorAcento() const { return FCorAcento; }
    void setCorAcento(TColor v);
    const QFont& FonteTecla() const { return FFonteTecla.fonte(); }
    void setFonteTecla(const QFont& f);

    // Fired before a text or a command is sent, also without a target.
    std::function<void(TTecladoAlfaC*, const QString&)> OnTecla;
    std::function<void(TTecladoAlfaC*, TComandoTecladoC)> OnComando;

    // As if the key with that identity were pressed; nothing when disabled.
    void Pressionar(const QString& chave);
    int ContagemTeclas();
    QString ChaveDaTecla(int i);
    QString RotuloDaTecla(int i);
    QRect RetanguloTecla(int i);
    int TeclaEm(int x, int y);
    int IndiceDaChave(const QString& chave);
    // The widget keys go to now (null for none).
    QWidget* AlvoAtual() const;

protected:
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void Invalidar();
    void GarantirLayout();
    void RepintarTecla(int i);
    void EnviarTexto(const QString& texto);
    void EnviarComando(TComandoTecladoC c);

    TOpcoesTecladoC FOpcoes;
    bool FMaiusculas = false;
    bool FFixas = false;
    bool FEnviarParaFoco = true;
    QPointer<QWidget> FAlvo;
    int FAlturaTecla = 0;
    int FEspacamento = 0;
    int FRaioCanto = -1;
    TElevacaoC FElevacao = 0;
    TColor FCorTecla = clDefault;
    TColor FCorTextoTecla = clDefault;
    TColor FCorAcento = clDefault;
    TFonteTemaC FFonteTecla;

    QVector<TTeclaAlfaC> FTeclas;
    bool FLayoutValido = false;
    QSize FLayoutTamanho;
    int FIndiceSobMouse = -1;
    int FIndicePressionado = -1;
};

// Gives the touch text dialog of the foundation library this keyboard (the
// program calls it once at start).
void RegistrarTecladoAlfa();

} // namespace mesalto::controles
