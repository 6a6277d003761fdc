#pragma once
// The plain rules of the shared drop-down list, apart from its window: accent
// folding, the type-ahead buffer, centring the current row, prefix search,
// filtering and the boxes of tab-separated columns.

#include <QRect>
#include <QStringList>
#include <QVector>
#include <functional>

namespace mesalto::controles {

// S with the 48 accented Portuguese and Spanish letters replaced by their
// plain letter of the same case; other characters stay.
QString SemAcentos(const QString& s);
// Accent-folded and upper-cased: the form the filter and the prefix search compare.
QString ChaveDeBusca(const QString& s);

// The typed-ahead text: a pause of more than 1000 ms starts it again.
class TBuscaDigitadaC {
public:
    using TRelogioMs = std::function<quint64()>;
    explicit TBuscaDigitadaC(TRelogioMs relogio = {});

    void Zerar();
    QString Texto() const { return FTexto; }
    // Removes the last character, if any, and stamps the time.
    void Apagar();
    // Appends ch (after emptying a stale text) and returns the text. With
    // permitirCiclo, a text that is exactly ch again (any ASCII case) is not
    // extended: ciclar tells the caller to move to the next match instead.
    QString Acrescentar(QChar ch, bool& ciclar, bool permitirCiclo);

private:
    quint64 Agora() const;
    TRelogioMs FRelogio;
    QString FTexto;
    quint64 FTique = 0;
};

// The scroll top that centres row indice; 0 without a row or when all fits.
int TopoParaCentrar(int indice, int alturaItem, int alturaConteudo, int visivel);
// The first item from aPartirDe on (wrapping once) whose folded text starts
// with the folded prefix; −1 for none.
int IndicePorPrefixo(const QStringList& itens, const QString& prefixo, int aPartirDe);
// The indices of the items whose folded text contains the folded filter (all for an empty filter).
QVector<int> FiltrarItens(const QStringList& itens, const QString& filtro);

enum TAlinhamentoColunaC { colEsquerda, colDireita, colCentro };
// One box per alignment, all with r's top and bottom: the trailing run of
// right-aligned columns (never column 0) from r's right edge leftwards, the
// others from the left edge; the last column not in that run takes the rest.
QVector<QRect> CaixasDasColunas(const QRect& r, const QVector<int>& larguras,
                                const QVector<TAlinhamentoColunaC>& alinhamentos, int vao);

} // namespace mesalto::controles
