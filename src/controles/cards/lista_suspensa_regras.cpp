/*
 * Turns texts into comparison keys, keeps the typed-ahead text and does the integer arithmetic for
 * scrolling and column boxes. Prefix search, filter and type-ahead cycling compare through
 * ChaveDeBusca, so they agree on which letters are equal. TBuscaDigitadaC alone keeps state
 * between calls; the free functions depend on their arguments only.
 */
#include "controles/cards/lista_suspensa_regras.h"

#include <QDateTime>

namespace mesalto::controles {

QString SemAcentos(const QString& s)
{
    // The two strings pair by position: a letter added to one needs its plain letter at the same
    // place in the other, or sem.at(i) answers wrongly or runs past the end.
    static const QString com = QStringLiteral("áàâãäéèêëíìîïóòôõöúùûüçñÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ");
    static const QString sem = QStringLiteral("aaaaaeeeeiiiiooooouuuucnAAAAAEEEEIIIIOOOOOUUUUCN");
    QString r = s;
    for (QChar& c : r) {
        const int i = com.indexOf(c);
        if (i >= 0) c = sem.at(i);
    }
    return r;
}

QString ChaveDeBusca(const QString& s)
{
    // Folding comes first so that accented lower-case letters reach the ASCII step: "ção" becomes
    // "cao", then "CAO".
    QString r = SemAcentos(s);
    // ASCII letters only, as the folding leaves nothing else to fold.
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return r;
}

TBuscaDigitadaC::TBuscaDigitadaC(TRelogioMs relogio) : FRelogio(std::move(relogio)) {}

quint64 TBuscaDigitadaC::Agora() const
{
    return FRelogio ? FRelogio() : quint64(QDateTime::currentMSecsSinceEpoch());
}

void TBuscaDigitadaC::Zerar()
{
    FTexto.clear();
    FTique = 0;
}

void TBuscaDigitadaC::Apagar()
{
    if (!FTexto.isEmpty()) FTexto.chop(1);
    FTique = Agora();
}

QString TBuscaDigitadaC::Acrescentar(QChar ch, bool& ciclar, bool permitirCiclo)
{
    const quint64 agora = Agora();
    // With the last key at 5000, one at 6000 still extends the text and one at 6001 starts afresh.
    // The subtraction is unsigned, so a clock set back wraps to a huge pause and also empties it.
    if (!FTexto.isEmpty() && agora - FTique > 1000) FTexto.clear();
    FTique = agora;
    ciclar = permitirCiclo && FTexto.size() == 1 && ChaveDeBusca(FTexto) == ChaveDeBusca(QString(ch));
    if (!ciclar) FTexto += ch;
    return FTexto;
}

int TopoParaCentrar(int indice, int alturaItem, int alturaConteudo, int visivel)
{
    if (indice < 0 || visivel <= 0 || visivel >= alturaConteudo) return 0;
    // Row 10 of height 34 in a view of 170 over 680: 340 - 68 = 272. Row 0 gives -68, clamped to
    // 0. The return above keeps the upper bound positive.
    const int topo = indice * alturaItem - (visivel - alturaItem) / 2;
    return std::clamp(topo, 0, alturaConteudo - visivel);
}

int IndicePorPrefixo(const QStringList& itens, const QString& prefixo, int aPartirDe)
{
    if (itens.isEmpty() || prefixo.isEmpty()) return -1;
    const QString p = ChaveDeBusca(prefixo);
    const int n = itens.size();
    const int inicio = std::max(0, aPartirDe);
    for (int k = 0; k < n; ++k) {
        // Starting at 3 of 4 items tests 3, 0, 1, 2.
        const int i = (inicio + k) % n;
        if (ChaveDeBusca(itens[i]).startsWith(p)) return i;
    }
    return -1;
}

QVector<int> FiltrarItens(const QStringList& itens, const QString& filtro)
{
    QVector<int> r;
    r.reserve(itens.size());
    const QString f = ChaveDeBusca(filtro);
    for (int i = 0; i < itens.size(); ++i)
        if (f.isEmpty() || ChaveDeBusca(itens[i]).contains(f)) r << i;
    return r;
}

QVector<QRect> CaixasDasColunas(const QRect& r, const QVector<int>& larguras,
                                const QVector<TAlinhamentoColunaC>& alinhamentos, int vao)
{
    const int n = alinhamentos.size();
    QVector<QRect> caixas(n);
    if (n == 0) return caixas;
    auto largura = [&](int i) { return i < larguras.size() ? std::max(0, larguras[i]) : 0; };
    auto caixa = [&](int esquerda, int direita) {  // right exclusive
        return direita > esquerda ? QRect(esquerda, r.top(), direita - esquerda, r.height())
                                  : QRect(esquerda, r.top(), 0, r.height());
    };
    // Widths 50, 40, 30 aligned left, right, right in 0..200 with gap 10: column 2 gets 170..200,
    // column 1 120..160, and column 0 the remaining 0..110, whatever its own width.
    int primeiraDireita = n;  // the trailing right-aligned run, never column 0
    while (primeiraDireita - 1 >= 1 && alinhamentos[primeiraDireita - 1] == colDireita) --primeiraDireita;
    int direita = r.left() + r.width();
    for (int i = n - 1; i >= primeiraDireita; --i) {
        const int w = largura(i);
        // An empty column takes no gap either.
        if (w == 0) {
            caixas[i] = caixa(direita, direita);
            continue;
        }
        caixas[i] = caixa(direita - w, direita);
        direita -= w + vao;
    }
    int esquerda = r.left();
    for (int i = 0; i < primeiraDireita; ++i) {
        if (i == primeiraDireita - 1) {  // the last one takes what is left
            caixas[i] = caixa(esquerda, direita);
            break;
        }
        const int w = largura(i);
        if (w == 0) {
            caixas[i] = caixa(esquerda, esquerda);
            continue;
        }
        caixas[i] = caixa(esquerda, esquerda + w);
        esquerda += w + vao;
    }
    return caixas;
}

} // namespace mesalto::controles
