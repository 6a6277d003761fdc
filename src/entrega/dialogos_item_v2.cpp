/*
 * Turns clicks, quantities and typed text into the options, surcharges and note of one order item.
 * Choices stay in memory, and the SQL here only reads what can be offered. The options and
 * surcharge classes hold choices by product or option code and look descriptions up in the offered
 * list when a result is asked for, so that list has to be set first. The note class holds
 * positions in its registered list, which Dividir sets, so Dividir comes before Alternar and
 * Compor. Labels and counters are worked out from this state on each call.
 */
#include "entrega/dialogos_item_v2.h"

#include "plataforma/nucleo/formatador.h"

namespace mesalto::entrega {

// The floor of 1 keeps an empty selection from counting as complete: with 0 here, CorContador and
// EnterNaLista would take "nothing marked" as done.
TRegrasOpcoesItemV2::TRegrasOpcoesItemV2(const QString& ANomeProduto, int ACodGrupo, int AQuantidade)
    : FNomeProduto(ANomeProduto), FCodGrupo(ACodGrupo), FQuantidade(AQuantidade < 1 ? 1 : AQuantidade) {}

QString TRegrasOpcoesItemV2::Cabecalho() const {
    return FQuantidade == 1 ? QStringLiteral("Escolha 1 opção") : QStringLiteral("Escolha %1 opções").arg(FQuantidade);
}

void TRegrasOpcoesItemV2::Alternar(int ACod, QString& AAviso) {
    AAviso.clear();
    // Unticking is tried before the limit is tested, so at 2 of 2 a marked code can still be
    // removed while a new one is refused.
    if (FMarcados.removeOne(ACod))
        return;
    if (FMarcados.size() >= FQuantidade) {
        AAviso = FQuantidade == 1 ? QStringLiteral("Esse item leva 1 opção. Desmarque a atual para trocar.")
                                  : QStringLiteral("Esse item leva %1 opções. Desmarque uma para trocar.").arg(FQuantidade);
        return;
    }
    FMarcados.append(ACod);
}

QString TRegrasOpcoesItemV2::Contador() const { return QStringLiteral("%1 de %2").arg(FMarcados.size()).arg(FQuantidade); }

int TRegrasOpcoesItemV2::CorContador() const {
    return FMarcados.size() == FQuantidade ? CorContagemCompleta : CorContagemMuda;
}

QString TRegrasOpcoesItemV2::TextoConfirmar() const {
    if (FOpcoes.isEmpty())
        return QStringLiteral("Continuar");
    if (FMarcados.isEmpty())
        return QStringLiteral("Confirmar sem opção");
    if (FMarcados.size() < FQuantidade)
        return QStringLiteral("Confirmar %1 de %2").arg(FMarcados.size()).arg(FQuantidade);
    return FQuantidade == 1 ? QStringLiteral("Confirmar 1 opção") : QStringLiteral("Confirmar %1 opções").arg(FQuantidade);
}

// With 2 to choose and 1 marked, Enter on an unmarked option marks it and returns true. With none
// marked, the same key marks the first and returns false with the notice.
bool TRegrasOpcoesItemV2::EnterNaLista(int AIndiceFoco, QString& AAviso) {
    AAviso.clear();
    if (FOpcoes.isEmpty())
        return true;
    // A focused option that is already marked stays marked: Enter never unticks, unlike Alternar.
    if (FMarcados.size() < FQuantidade && AIndiceFoco >= 0 && AIndiceFoco < FOpcoes.size()
        && !Marcado(FOpcoes[AIndiceFoco].first))
        FMarcados.append(FOpcoes[AIndiceFoco].first);
    if (FMarcados.size() >= FQuantidade)
        return true;
    AAviso = FQuantidade == 1 ? QStringLiteral("Escolha 1 opção para continuar.")
                              : QStringLiteral("Escolha %1 opções para continuar.").arg(FQuantidade);
    // No option has the keys yet: say how to reach one.
    if (AIndiceFoco < 0 || AIndiceFoco >= FOpcoes.size())
        AAviso += QStringLiteral(" As setas andam pelas opções; Enter marca.");
    return false;
}

QVector<mesa::TOpcaoItemRestV2> TRegrasOpcoesItemV2::Resultado() const {
    QVector<mesa::TOpcaoItemRestV2> r;
    for (int cod : FMarcados) {
        mesa::TOpcaoItemRestV2 o;
        o.Cod = cod;
        o.CodGrupo = FCodGrupo;
        // A marked code that is not in FOpcoes still gives a record, with its code and group but
        // no description from the list.
        for (const auto& p : FOpcoes)
            if (p.first == cod) {
                o.Descricao = p.second;
                break;
            }
        r.append(o);
    }
    return r;
}

QVector<TAcrescimoOfertadoV2> TRegrasAcrescimoEntregaV2::Carregar(bd::Conexao& AConexao) {
    // The code breaks ties between equal descriptions, so the list keeps the same order from one
    // load to the next.
    const auto r = AConexao.executar(QStringLiteral(
        "select codproduto, coalesce(descricao, ''), coalesce(preco, 0) from produto "
        "where tipo in ('Acréscimo', 'Produto Baixar') order by descricao, codproduto"));
    QVector<TAcrescimoOfertadoV2> l;
    for (int i = 0; i < r.linhas(); ++i) {
        TAcrescimoOfertadoV2 a;
        a.CodProduto = r.valor(i, 0).toInt();
        a.Descricao = r.valor(i, 1).toString();
        // The price goes from text to Currency without passing through a double.
        a.Preco = Currency::deTexto(r.texto(i, 2));
        a.PrecoTexto = QStringLiteral("R$ ") + FormatCurr(QStringLiteral("#,##0.00"), a.Preco);
        l.append(a);
    }
    return l;
}

void TRegrasAcrescimoEntregaV2::DefinirQuantidade(int ACodProduto, double AQuantidade) {
    if (AQuantidade > 0)
        FQtdPorCodigo[ACodProduto] = AQuantidade;
    else
        FQtdPorCodigo.remove(ACodProduto);
}

QVector<TAcrescimoEscolhidoRest> TRegrasAcrescimoEntregaV2::Escolhidos() const {
    QVector<TAcrescimoEscolhidoRest> r;
    // Walking the list rather than the map sets the order and leaves out quantities whose product
    // is not on offer. Selo and TextoConfirmar go through here too, so they agree with what is
    // returned.
    for (const auto& a : FLista) {
        const double q = FQtdPorCodigo.value(a.CodProduto, 0);
        if (q > 0)
            r.append({a.CodProduto, a.Descricao, a.Preco, q});
    }
    return r;
}

QString TRegrasAcrescimoEntregaV2::Selo() const {
    const auto e = Escolhidos();
    if (e.isEmpty())
        return QStringLiteral("nenhum");
    // The count is of products, not units: 2 x 3.50 plus 1 x 2.00 shows 2 and a sum of 9.00.
    Currency soma;
    for (const auto& a : e)
        soma += a.Preco * Currency::deDouble(a.Quantidade);
    return QStringLiteral("%1  ·  R$ %2").arg(e.size()).arg(FormatCurr(QStringLiteral("#,##0.00"), soma));
}

QString TRegrasAcrescimoEntregaV2::TextoConfirmar() const {
    return Escolhidos().isEmpty() ? QStringLiteral("Sem acréscimo") : QStringLiteral("Confirmar acréscimos");
}

QStringList TRegrasObservacaoItemV2::Registradas(bd::Conexao& AConexao, int ACodProduto) {
    QStringList l;
    if (ACodProduto < 1)
        return l;
    const auto r = AConexao.executar(QStringLiteral("select trim(observacao) from observacoes where codproduto = :p "
                                                    "and trim(coalesce(observacao, '')) <> '' order by codobservacao"),
                                     {{QStringLiteral("p"), ACodProduto}});
    for (int i = 0; i < r.linhas(); ++i)
        l << r.valor(i, 0).toString();
    return l;
}

// With "Sem cebola" registered, the text "sem cebola, pouco sal, SEM CEBOLA" marks index 0 once
// and leaves "pouco sal" as free text. Marks from an earlier call are dropped.
void TRegrasObservacaoItemV2::Dividir(const QStringList& ARegistradas, const QString& ATexto) {
    FRegistradas = ARegistradas;
    FMarcadas.clear();
    QStringList livres;
    for (const QString& parte : ATexto.split(QLatin1Char(','))) {
        const QString p = parte.trimmed();
        if (p.isEmpty())
            continue;
        int achou = -1;
        for (int i = 0; i < FRegistradas.size(); ++i)
            if (FRegistradas[i].compare(p, Qt::CaseInsensitive) == 0) {
                achou = i;
                break;
            }
        if (achou >= 0) {
            if (!FMarcadas.contains(achou))
                FMarcadas.append(achou);
        } else {
            livres << p;
        }
    }
    // Going through the setter applies the length limit to the leftover text as well.
    DefinirTextoLivre(livres.join(QStringLiteral(", ")));
}

void TRegrasObservacaoItemV2::DefinirTextoLivre(const QString& ATexto) {
    FLivre = FMaximo > 0 ? ATexto.left(FMaximo) : ATexto;
}

void TRegrasObservacaoItemV2::Alternar(int AIndice) {
    if (AIndice < 0 || AIndice >= FRegistradas.size())
        return;
    if (!FMarcadas.removeOne(AIndice))
        FMarcadas.append(AIndice);
}

QString TRegrasObservacaoItemV2::Selo() const {
    if (FMarcadas.isEmpty())
        return QStringLiteral("nenhuma");
    return FMarcadas.size() == 1 ? QStringLiteral("1 marcada") : QStringLiteral("%1 marcadas").arg(FMarcadas.size());
}

QString TRegrasObservacaoItemV2::Compor() const {
    QStringList partes;
    for (int i : FMarcadas) {
        // value() gives an empty string for an index outside the list, and blank parts are
        // skipped, so no stray comma is written.
        const QString t = FRegistradas.value(i).trimmed();
        if (!t.isEmpty())
            partes << t;
    }
    if (!FLivre.trimmed().isEmpty())
        partes << FLivre.trimmed();
    return partes.join(QStringLiteral(", "));
}

} // namespace mesalto::entrega
