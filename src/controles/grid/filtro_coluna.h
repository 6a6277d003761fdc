#pragma once
// The model of one grid column's filter: a set of value keys the column's
// values must (or must not) match, or conditions of which all, or any one,
// must hold. No interface and no dataset: the grid builds the values it tests.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace mesalto::controles {

enum TTipoFiltroC { tfTexto, tfInteiro, tfDecimal, tfData, tfLogico };
enum TModoFiltroC { mfNenhum, mfValores, mfCondicoes };
enum TOperadorFiltroC {
    ofIgual,
    ofDiferente,
    ofComecaCom,
    ofTerminaCom,
    ofContem,
    ofNaoContem,
    ofVazio,
    ofNaoVazio,
    ofMaior,
    ofAPartirDe,
    ofMenor,
    ofAte,
    ofEntre,
    ofMaiores,
    ofAcimaDaMedia,
    ofAbaixoDaMedia,
};

struct TCondicaoFiltroC {
    TOperadorFiltroC Operador = ofIgual;
    QString Texto;
    double Numero = 0;
    double Numero2 = 0;
    bool TemNumero = false;
    bool TemNumero2 = false;
    double Limite = 0;
    bool TemLimite = false;
};

struct TValorFiltroC {
    QString Chave;
    QString Texto;
    double Numero = 0;  // a date as whole days
    bool Nulo = false;
    int Quantidade = 0;
    quint32 Cor = 0x1FFFFFFF;  // clNone
};

// Trimmed, the 48 accented Latin letters folded to their base, ASCII letters
// in capitals; nothing else changes.
QString TextoComparavel(const QString& s);
QString TextoDoOperador(int op);
QList<TOperadorFiltroC> OperadoresDoTipo(TTipoFiltroC tipo);
int OperandosDoOperador(TOperadorFiltroC op);
TOperadorFiltroC OperadorInicial(TTipoFiltroC tipo);
TCondicaoFiltroC NovaCondicao(TOperadorFiltroC op);
bool CondicaoCompleta(const TCondicaoFiltroC& c, TTipoFiltroC tipo);

class TFiltroColunaC {
public:
    TFiltroColunaC(TTipoFiltroC tipo, int casas);

    TTipoFiltroC Tipo() const { return FTipo; }
    int Casas() const { return FCasas; }
    TModoFiltroC Modo() const { return FModo; }
    bool Incluir() const { return FIncluir; }
    bool Todas() const { return FTodas; }
    // The keys in the order they were first added.
    QStringList Chaves() const { return FOrdemDasChaves; }
    QList<TCondicaoFiltroC> Condicoes() const { return FCondicoes; }

    void Assign(const TFiltroColunaC* origem);
    TFiltroColunaC* Clone() const;
    void Limpar();
    bool Ativo() const;

    void FiltrarPorValores(const QStringList& chaves, bool incluir);
    // The shorter value filter for a list of marked values; all marked clears it.
    void FiltrarPelaMarcacao(const QStringList& chaves, const QList<bool>& marcado);
    bool ValorPassa(const QString& chave) const;

    void FiltrarPorCondicoes(const QList<TCondicaoFiltroC>& condicoes, bool todas);
    bool PrecisaDeLimites() const;
    bool PrecisaDoTexto() const;
    void CalcularLimites(const QList<TValorFiltroC>& valores);

    bool Aceita(const QString& chave, const QString& texto, double numero, bool nulo) const;
    bool Aceita(const TValorFiltroC& v) const { return Aceita(v.Chave, v.Texto, v.Numero, v.Nulo); }
    int Contar(const QList<TValorFiltroC>& valores) const;

    using TextoDaChaveFn = std::function<QString(const QString&)>;
    using FormatarFn = std::function<QString(double)>;
    QString Descricao(const TextoDaChaveFn& textoDaChave = {}, const FormatarFn& formatar = {}) const;

private:
    double Tolerancia() const;
    bool Iguais(double a, double b) const;
    bool CondicaoAceita(const TCondicaoFiltroC& c, const QString& texto, double numero, bool nulo) const;
    QString FormatarNumero(double x, const FormatarFn& formatar) const;

    TTipoFiltroC FTipo;
    int FCasas;
    TModoFiltroC FModo = mfNenhum;
    QHash<QString, bool> FChaves;
    QStringList FOrdemDasChaves;
    bool FIncluir = true;
    QList<TCondicaoFiltroC> FCondicoes;
    bool FTodas = true;
};

} // namespace mesalto::controles
