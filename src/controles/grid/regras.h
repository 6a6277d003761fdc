#pragma once
// Grid rules and row actions as plain code: matching a rule against a row
// read by index, the rule style of a cell with the per-pass row cache, the
// actions a row shows, their buttons' geometry and hit test.

#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mesalto::dados {
class ConjuntoDados;
}

namespace mesalto::controles {

enum TCondicaoRegraGridCv2 {
    rcIgual,
    rcDiferente,
    rcMaior,
    rcMenor,
    rcVazio,
    rcNaoVazio,
    rcContem,
    rcMaiorIgual,
    rcMenorIgual,
    rcEntre,
    rcForaDe,
};

// The word the display name of a rule uses for its condition.
QString PalavraDaCondicao(TCondicaoRegraGridCv2 c);

struct TRegraGridCv2 {
    QString Campo;  // blank: the column's own field
    TCondicaoRegraGridCv2 Condicao = rcIgual;
    QString Valor;
    QString Valor2;
    QString Texto;
    TColor Cor = clDefault;
    TColor CorTexto = clDefault;
    TColor CorFundo = clDefault;
    bool Negrito = false;
    bool Riscado = false;  // the cell's text struck through (a cancelled line)
    bool LinhaInteira = false;
    QString Acao;  // blank: every action of the column
    bool Visivel = true;
    bool Ativa = true;
    bool Parar = false;
    TIconeC Icone = icNenhum;
    TColor CorFaixa = clDefault;

    QString CampoEfetivo(const QString& campoDaColuna) const;
    // Whether the rule matches row `linha` (0-based among the visible rows) of
    // the dataset. Never throws: a missing field or an unreadable value is no match.
    bool Casa(const dados::ConjuntoDados* ds, int linha, const QString& campoDaColuna) const;
    bool ValeParaAcao(const QString& nome) const;
    // "status entre 1 e 5 (linha)"; in a chip column "PRONTO -> Pronto".
    QString NomeExibicao(bool colunaChip, const QString& campoDaColuna) const;
};

class TRegrasGridCv2 {
public:
    int Count() const { return int(FItens.size()); }
    TRegraGridCv2& operator[](int i) { return FItens[size_t(i)]; }
    const TRegraGridCv2& operator[](int i) const { return FItens[size_t(i)]; }
    TRegraGridCv2& Add();
    void Clear() { FItens.clear(); }
    // A chip rule: the column's own field equal to the value.
    TRegraGridCv2& Acrescentar(const QString& valor, const QString& texto, TColor cor);
    TRegraGridCv2& AcrescentarCondicao(const QString& campo, TCondicaoRegraGridCv2 condicao,
                                       const QString& valor, TColor corTexto, TColor corFundo, bool negrito,
                                       bool linhaInteira);
    // The first active rule that matches; null when none.
    const TRegraGridCv2* PrimeiraQueCasa(const dados::ConjuntoDados* ds, int linha,
                                         const QString& campoDaColuna) const;
    // The chip's cycle of values: Valor of every active own-field "=" rule.
    QStringList ValoresDoCiclo() const;

private:
    std::vector<TRegraGridCv2> FItens;
};

// The style of one cell the painter fills before the rules and draws after.
struct TEstiloCelulaGridCv2 {
    TColor CorFundo = clDefault;
    TColor CorTexto = clDefault;
    bool Negrito = false;
    bool Riscado = false;
    TIconeC Icone = icNenhum;
    TColor CorIcone = clDefault;
    TColor CorFaixa = clDefault;
    bool Oculto = false;
};

// What the rule engine needs of one column.
struct TColunaDeRegrasC {
    const TRegrasGridCv2* Regras = nullptr;
    QString Campo;
    bool Acoes = false;  // an action column: rules hide its actions one by one
};

// The rule style of cells, with whole-row rules tested once per painted row
// and paint pass.
class TMotorRegrasGridC {
public:
    // A new paint pass begins (the grid's paint routine).
    void NovaPassagem() { ++FSeriePintura; }
    void FimDaPassagem() { FEmPintura = false; }
    void IniciarPassagem()
    {
        NovaPassagem();
        FEmPintura = true;
    }
    bool EmPintura() const { return FEmPintura; }
    // Applies the rules of the columns to the style of column `coluna`'s cell in row `linha`.
    void AplicarRegrasNaCelula(const QList<TColunaDeRegrasC>& colunas, int coluna,
                               const dados::ConjuntoDados* ds, int linha, TEstiloCelulaGridCv2& estilo);
    int AvaliacoesDeRegrasDeLinha() const { return FAvaliacoesDeLinha; }

private:
    struct TRegraDaLinhaC {
        const TRegraGridCv2* Regra;
        int Coluna;
    };
    void AvaliarRegrasDaLinha(const QList<TColunaDeRegrasC>& colunas, const dados::ConjuntoDados* ds, int linha);

    int FSeriePintura = 0;
    bool FEmPintura = false;
    int FSerieDasRegras = -1;
    int FLinhaDasRegras = -1;
    QList<TRegraDaLinhaC> FRegrasDaLinha;
    bool FRegrasDaLinhaPararam = false;
    int FAvaliacoesDeLinha = 0;
};

struct TAcaoGridCv2 {
    TIconeC Icone = icNenhum;
    QString Nome;
    QString Dica;
    TColor Cor = clDefault;  // clDefault: the column's colour
    bool Visivel = true;
    QString Texto;
    TEstiloBotaoC Estilo = ebSutil;
    std::function<void(TAcaoGridCv2*)> OnClick;

    // Nome, else Texto.
    QString NomeExibicao() const { return Nome.isEmpty() ? Texto : Nome; }
    // The overflow menu's caption: Texto, else Dica, else Nome.
    QString Legenda() const;
    bool Destrutiva() const { return Estilo == ebPerigo || Estilo == ebPerigoSobreAcento; }
};

class TAcoesGridCv2 {
public:
    int Count() const { return int(FItens.size()); }
    TAcaoGridCv2& operator[](int i) { return FItens[size_t(i)]; }
    const TAcaoGridCv2& operator[](int i) const { return FItens[size_t(i)]; }
    TAcaoGridCv2& Add();
    void Clear() { FItens.clear(); }
    TAcaoGridCv2& Acrescentar(TIconeC icone, const QString& nome, const QString& dica, const QString& texto,
                              TEstiloBotaoC estilo);
    int Visiveis() const;

private:
    std::vector<TAcaoGridCv2> FItens;
};

// Index of the built-in "more" button wherever an action index is returned.
inline constexpr int kAcaoMais = -2;

// Indices, in `acoes`, of the actions row `linha` shows: the visible ones, then
// each decided by the last matching rule that applies to it.
QList<int> AcoesDaLinha(const TAcoesGridCv2& acoes, const TRegrasGridCv2& regras, const dados::ConjuntoDados* ds,
                        int linha, const QString& campoDaColuna);
// The buttons shown: all when maximo ≤ 0 or enough; else the first `maximo`
// and kAcaoMais.
QList<int> BotoesMostrados(const QList<int>& acoes, int maximo);
// The action's colour: its own, else the column's, then the last matching rule with a Cor.
TColor CorDaAcao(const TAcoesGridCv2& acoes, int indice, TColor corDaColuna, const TRegrasGridCv2& regras,
                 const dados::ConjuntoDados* ds, int linha, const QString& campoDaColuna);

// Button height in a cell: cell height − 10, between 20 and 30 (scaled).
int AlturaBotaoAcao(int alturaCelula);
// The rectangles of the shown buttons in a cell (kAcaoMais is square).
QList<QRect> RetangulosDosBotoes(const TAcoesGridCv2& acoes, const QList<int>& mostrados, const QRect& celula,
                                 Qt::Alignment alinhamento, const QFont& fonte);
// Index in `acoes` of the shown button under x, kAcaoMais for "more", −1 for none.
int AcaoEm(const QList<int>& mostrados, const QList<QRect>& retangulos, int x);

} // namespace mesalto::controles
