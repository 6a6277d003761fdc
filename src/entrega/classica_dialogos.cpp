/*
 * Keeps the state behind the add-on and observation dialogs in memory and reads the altered
 * quantity. Carregar fills a list, the user's actions change quantities or ticks by row index, and
 * Escolhas or Marcadas collects the result. Out-of-range indexes are ignored when changing a row.
 */
#include "entrega/classica_dialogos.h"

#include "plataforma/bd/conexao.h"

namespace mesalto::entrega {

// Loading again drops the quantities chosen so far, since the rows are rebuilt with 0.
void TRegrasAcrescimoEntrega::Carregar(bd::Conexao& c) {
    FLinhas.clear();
    const auto r = c.executar(QStringLiteral(
        "select codproduto, descricao, preco, 0 as qtd from produto "
        "where tipo = 'Acréscimo' or tipo = 'Produto Baixar' order by descricao"));
    for (int i = 0; i < r.linhas(); ++i)
        FLinhas.append({r.valor(i, 0).toInt(), r.valor(i, 1).toString(), Currency::deDouble(r.valor(i, 2).toDouble()), 0});
}

void TRegrasAcrescimoEntrega::Mais(int Indice) {
    if (Indice >= 0 && Indice < FLinhas.size())
        FLinhas[Indice].Qtd += 1;
}

void TRegrasAcrescimoEntrega::Menos(int Indice) {
    if (Indice >= 0 && Indice < FLinhas.size() && FLinhas[Indice].Qtd > 0)
        FLinhas[Indice].Qtd -= 1;
}

// Empty text goes back to the first row, or gives -1 when the list is empty. The rows come ordered
// by description, so the first match is also the first in that order.
int TRegrasAcrescimoEntrega::Localizar(const QString& Texto) const {
    if (Texto.isEmpty())
        return FLinhas.isEmpty() ? -1 : 0;
    for (int i = 0; i < FLinhas.size(); ++i)
        if (FLinhas[i].Descricao.startsWith(Texto, Qt::CaseInsensitive))
            return i;
    return -1;
}

QVector<TAcrescimoEscolhidoRest> TRegrasAcrescimoEntrega::Escolhas() const {
    QVector<TAcrescimoEscolhidoRest> r;
    for (const auto& l : FLinhas)
        if (l.Qtd > 0)
            r.append({l.CodProduto, l.Descricao, l.Preco, l.Qtd});
    return r;
}

// Both lists get the same size here, and Marcadas() relies on it when it uses one index for the
// two.
void TRegrasObservacaoEntrega::Carregar(const QStringList& Observacoes) {
    FTextos = Observacoes;
    FMarcadas = QVector<bool>(Observacoes.size(), false);
}

void TRegrasObservacaoEntrega::Marcar(int i, bool Valor) {
    if (i >= 0 && i < FMarcadas.size())
        FMarcadas[i] = Valor;
}

int TRegrasObservacaoEntrega::Localizar(const QString& Texto) const {
    if (Texto.isEmpty())
        return FTextos.isEmpty() ? -1 : 0;
    for (int i = 0; i < FTextos.size(); ++i)
        if (FTextos[i].startsWith(Texto, Qt::CaseInsensitive))
            return i;
    return -1;
}

QStringList TRegrasObservacaoEntrega::Marcadas() const {
    QStringList r;
    for (int i = 0; i < FTextos.size(); ++i)
        if (FMarcadas[i])
            r << FTextos[i];
    return r;
}

// "1,5" becomes "1.5" and is accepted. "1.234,5" becomes "1.234.5", which is no number, and is
// refused. The test is written !(v > 0) so that NaN, for which every comparison is false, is
// refused along with 0 and negatives. Quantidade changes just on success, and Mensagem just on
// refusal.
bool LerQuantidadeAlteracao(const QString& Texto, double& Quantidade, QString& Mensagem) {
    QString t = Texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !(v > 0)) {
        Mensagem = QStringLiteral("Quantidade inválida. Informe um número maior que zero.");
        return false;
    }
    Quantidade = v;
    return true;
}

} // namespace mesalto::entrega
