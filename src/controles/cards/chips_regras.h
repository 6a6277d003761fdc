#pragma once
// The plain rules of the chips card, apart from its widget: the resolved chip,
// the text-mode split, the per-key cache with its LRU bound, the per-record
// offsets, the display format and the geometry of a row, wrapped block or
// column of chips.

#include "controles/foundation/cor.h"

#include <QHash>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <functional>

namespace mesalto::controles {

struct TChipDadoC {
    QString Texto;
    QString Chave;
    double Valor = 0;
    TColor Cor = clDefault;
    bool Habilitado = false;
};
using TChipsDadosC = QVector<TChipDadoC>;

enum TOrientacaoChipsC { coHorizontal, coVertical };
enum TAlinhamentoChipsC { apPadrao, apInicio, apCentro, apFim };
enum TFormatoChipC { fcTexto, fcInteiro, fcDecimal, fcMoeda };
enum TMostrarAdicionarC { maNunca, maQuandoVazio, maSempre };
enum TExcedenteChipsC { ecRolar, ecResumir };
// Named apart from the framed field's seal style, which shares the namespace.
enum TEstiloChipsC { esChipSuave, esChipContorno };

// Text mode: texts, colours and keys split at the separator (empty parts
// kept); a single blank part means no chips. Numbers read "." as the decimal
// point; what does not convert gives 0.
TChipsDadosC ChipsDoTexto(const QString& textos, const QString& cores, const QString& chaves,
                          const QString& separador);
// A chip text as a number: "." or "," as the decimal separator; 0 when it does not convert.
double NumeroDoTextoDoChip(const QString& texto);
QString FormatarChip(const TChipDadoC& d, TFormatoChipC formato, int decimais, const QString& prefixo,
                     const QString& sufixo);

// Chip arrays by record key, the least recently used key evicted beyond the
// bound; evicting calls aoDespejar with the key.
class TCacheChipsC {
public:
    explicit TCacheChipsC(int limite = 200) : FLimite(limite) {}
    // Found keys move to the end of the LRU order.
    const TChipsDadosC* Achar(const QString& chave);
    // Stores and moves to the end, then evicts down to the bound.
    void Guardar(const QString& chave, const TChipsDadosC& chips);
    // Appends a chip to a key's array (the items index; no LRU bookkeeping).
    void Acrescentar(const QString& chave, const TChipDadoC& chip) { FMapa[chave].push_back(chip); }
    void Remover(const QString& chave);
    void Limpar();
    int Quantidade() const { return int(FMapa.size()); }
    bool Contem(const QString& chave) const { return FMapa.contains(chave); }
    std::function<void(const QString&)> AoDespejar;

private:
    int FLimite;
    QHash<QString, TChipsDadosC> FMapa;
    QStringList FLru;
};

// Scroll offsets by record key; a new key beyond the bound clears them all.
class TOffsetsChipsC {
public:
    explicit TOffsetsChipsC(int limite = 200) : FLimite(limite) {}
    int Ler(const QString& chave) const { return FMapa.value(chave, 0); }
    void Gravar(const QString& chave, int valor);
    void Remover(const QString& chave) { FMapa.remove(chave); }
    void Limpar() { FMapa.clear(); }
    int Quantidade() const { return int(FMapa.size()); }
    // Every stored offset × m / d.
    void Escalar(int m, int d);

private:
    int FLimite;
    QHash<QString, int> FMapa;
};

// What the layout needs, in pixels of the current scale.
struct TEntradaLayoutChipsC {
    QRect Faixa;  // the band rectangle
    TOrientacaoChipsC Orientacao = coHorizontal;
    TAlinhamentoChipsC Alinhamento = apPadrao;
    TExcedenteChipsC Excedente = ecRolar;
    bool Quebrar = false;
    int Altura = 20;  // chip height
    int Espacamento = 6;
    QVector<int> Larguras;  // chip widths
    // Chip heights when they differ (a wrapped chip's text in several lines);
    // empty: every chip is Altura high. Wrapping rows take their tallest chip.
    QVector<int> Alturas;
    std::function<int(int n)> LarguraExcedente;  // of "+n"
    int LarguraMinima = 0;
    bool MostraAdicionar = false;
    bool AdicionarFixo = false;
    int LarguraAdicionar = 0;
    int ExtensaoVazio = 0;
    bool MostrarRemover = true;
    int S8 = 8, S10 = 10;  // scaled 8 and 10
    int OffsetGuardado = 0;
};

struct TLayoutChipsC {
    QVector<QRect> Chips;
    QVector<QRect> Remover;
    QRect Adicionar;
    QRect Excedente;
    int Visiveis = 0;
    int Escondidos = 0;
    int Total = 0;
    int Linhas = 1;
    // Wrapping: from the first row's top to the last row's bottom.
    int AlturaQuebrada = 0;
    int Offset = 0;  // the stored offset clamped into range
    int Alcance = 0;
};

TLayoutChipsC CalcularLayoutChips(const TEntradaLayoutChipsC& e);

} // namespace mesalto::controles
