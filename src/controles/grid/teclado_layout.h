#pragma once
// The plain parts of the numeric keypad: where the keys go (both
// arrangements, extra keys in a column or below, empty cells) and the keypad's
// own typed value. No painting, no widgets.

#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"

#include <QRect>
#include <QString>
#include <QVector>

namespace mesalto::controles {

enum TModoTecladoC { tnMoeda, tnInteiro, tnDecimal };
enum TDisposicaoTecladoC { dtAndroid, dtPdv };
enum TPosicaoExtrasC { peAbaixo, peColuna };
enum TAcaoTeclaExtraC { aeEvento, aeEnter, aeApagar, aeLimpar };
enum TPapelTeclaC { ptDigito, ptApagar, ptExtra, ptEnter, ptVirgula };

struct TTeclaExtraC {
    QString Chave;
    QString Rotulo;
    TIconeC Icone = icNenhum;
    TColor Cor = clDefault;
    int Colunas = 1;
    bool Habilitado = true;
    bool Chapada = false;
    bool IconeADireita = false;
    TAcaoTeclaExtraC Acao = aeEvento;
    // Chave, or Rotulo when Chave is empty.
    QString ChaveEfetiva() const { return Chave.isEmpty() ? Rotulo : Chave; }
};

struct TTeclaC {
    QString Chave, Rotulo;
    TPapelTeclaC Papel = ptDigito;
    TIconeC Icone = icNenhum;
    TColor Cor = clDefault;
    bool Habilitada = true, Chapada = false, IconeADireita = false;
    TAcaoTeclaExtraC Acao = aeEvento;
    QRect Area;
    // Grid position, for tests and hit-testing.
    int Coluna = 0, Linha = 0, Vao = 1;
};

struct TConfigTecladoC {
    TDisposicaoTecladoC Disposicao = dtAndroid;
    TPosicaoExtrasC PosicaoExtras = peAbaixo;
    bool MostrarDuploZero = false, MostrarEnter = false, MostrarPonto = false, MostrarVirgula = false;
    bool MostrarVisor = true;
    int CasasDoModo = 2;
    int AlturaTecla = 0; // 0: automatic
    int Espacamento = 0; // 0: palette compact indent
    QVector<TTeclaExtraC> Extras;
};

struct TPosicoesTecladoC {
    QVector<TTeclaC> Teclas;
    QVector<QRect> Vazios;
    QVector<QPoint> CelulasVazias; // (column, row) of each empty cell
    QRect Visor;                   // empty without a display
    int Colunas = 0, LinhasPrincipais = 0, LinhasExtras = 0;
};

// Lays the keys out for a keypad of this size (sizes already scaled).
TPosicoesTecladoC MontarLayoutTeclado(const TConfigTecladoC& c, int largura, int altura);

// The keypad's own typed value: digits plus an optional pending comma.
class TValorTecladoC {
public:
    int Casas = 2;
    int MaximoDigitos = 12;
    // Digits typed without a comma are whole units, as a keyboard types them
    // into a value field ("5", "0" is 50); off, they fill the decimals first
    // ("5", "0" is 0,50).
    bool InteirosPrimeiro = false;

    double Valor() const;
    // False when nothing changed. A value with more digits than MaximoDigitos
    // is refused whole: cutting it would show a different amount.
    bool DefinirValor(double v);
    bool Digito(const QString& tecla);
    // Places the comma after the digits when allowed and none is pending.
    bool Virgula(bool aceita);
    bool Apagar();
    bool Limpar();
    // Ends a comma entry (a mode change).
    void FecharVirgula() { FPosVirgula = -1; }
    // Cuts the digits to the first n; true when they changed.
    bool Cortar(int n);
    QString Digitos() const { return FDigitos; }
    int PosVirgula() const { return FPosVirgula; }
    // The display text for the mode (tnDecimal uses Casas as its decimals).
    QString TextoDoVisor(TModoTecladoC modo) const;

private:
    QString FDigitos;
    int FPosVirgula = -1;
};

} // namespace mesalto::controles
