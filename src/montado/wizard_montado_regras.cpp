/*
 * Derives the steps, the limits, the blocking messages and the price of an assembled item from a
 * catalogue and the choices made on it, both passed as const references and neither changed. A
 * size index outside the list counts as no size chosen, and the rules then fall back to the whole
 * product. SaboresEscolhidos splits the flavour rules in two: either the size is itself a flavour,
 * or it takes all its flavours from the choices. Offer, limits, validation and price all ask it,
 * so they must change together. PrimeiroErro runs ValidarPasso over the steps MontarPassos builds,
 * in their order.
 */
#include "montado/wizard_montado_regras.h"

#include "domain/venda/estruturado.h"
#include "plataforma/nucleo/arredondamento.h"

#include <algorithm>

namespace mesalto::montado {

namespace {

// Guards each use of Tamanhos[E.IdxTamanho]; the index is -1 until a size is picked.
bool tamanhoValido(const TWizardCatalogo& C, const TWizardEscolhas& E) {
    return E.IdxTamanho >= 0 && E.IdxTamanho < C.Tamanhos.size();
}


bool ehBranco(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

bool ExigeWizardMontado(bool EhFachada, bool TemAdicionais) { return EhFachada || TemAdicionais; }

// Flavours are not looked at: a catalogue holding nothing but flavours counts as having no
// structure.
bool TemEstrutura(const TWizardCatalogo& C) {
    return !C.Tamanhos.isEmpty() || !C.Grupos.isEmpty() || !C.Opcoes.isEmpty();
}

// Returns positions in C.Grupos, in catalogue order. A group whose size code is zero or less fits
// every size: with codes 0, 7 and 9, size 7 gives positions 0 and 1, and size 0 gives position 0
// alone.
QVector<int> GruposAplicaveis(const TWizardCatalogo& C, int CodTamanho) {
    QVector<int> r;
    for (int i = 0; i < C.Grupos.size(); ++i) {
        const int t = C.Grupos[i].CodTamanhoAplicavel;
        if (t <= 0 || t == CodTamanho)
            r.append(i);
    }
    return r;
}

// The 0 given without a size matches no size-bound group, so GruposAplicaveis then keeps just the
// general ones.
int CodTamanhoEscolhido(const TWizardCatalogo& C, const TWizardEscolhas& E) {
    return tamanhoValido(C, E) ? C.Tamanhos[E.IdxTamanho].CodTamanho : 0;
}

// Before a size is chosen the largest maximum among the sizes stands in, so the flavours step can
// already be listed. With no sizes at all the answer is 0.
int MaxSaboresEfetivo(const TWizardCatalogo& C, const TWizardEscolhas& E) {
    if (tamanhoValido(C, E))
        return C.Tamanhos[E.IdxTamanho].MaxSabores;
    int m = 0;
    for (const auto& t : C.Tamanhos)
        m = std::max(m, t.MaxSabores);
    return m;
}

// The size's own flavour takes one place, so a maximum of 3 leaves 2 to add. A maximum of 0 or 1
// still gives 1.
int SaboresAdicionaisPermitidos(const TWizardCatalogo& C, const TWizardEscolhas& E) {
    const int m = MaxSaboresEfetivo(C, E);
    return m >= 2 ? m - 1 : 1;
}

// Compares product codes, not size codes. An empty flavour list also gives true, which is why
// SaboresEscolhidos checks for flavours first.
bool VarianteSoTamanho(const TWizardCatalogo& C, const TWizardTamanho& T) {
    for (const auto& s : C.Sabores)
        if (s.CodProduto == T.CodProduto)
            return false;
    return true;
}

bool SaboresEscolhidos(const TWizardCatalogo& C, const TWizardEscolhas& E) {
    return C.EhFachada && tamanhoValido(C, E) && !C.Sabores.isEmpty()
        && VarianteSoTamanho(C, C.Tamanhos[E.IdxTamanho]);
}

// Returns positions in C.Sabores. The size's own product is left out because it already counts as
// one of the flavours. Without a size the whole list is offered.
QVector<int> SaboresOferecidos(const TWizardCatalogo& C, const TWizardEscolhas& E) {
    QVector<int> r;
    if (!tamanhoValido(C, E)) {
        for (int i = 0; i < C.Sabores.size(); ++i)
            r.append(i);
        return r;
    }
    const auto& t = C.Tamanhos[E.IdxTamanho];
    for (int i = 0; i < C.Sabores.size(); ++i)
        if (C.Sabores[i].CodTamanho == t.CodTamanho && C.Sabores[i].CodProduto != t.CodProduto)
            r.append(i);
    // A size with no flavours of its own (a whole-only one) is still sold
    // in a flavour: every flavour is offered, at the size's price.
    if (r.isEmpty() && SaboresEscolhidos(C, E))
        for (int i = 0; i < C.Sabores.size(); ++i)
            r.append(i);
    return r;
}

// Counts entries in E.Sabores: 1 for a whole item, and at least 2 for half-and-half even where the
// size's maximum is lower.
int SaboresPermitidos(const TWizardCatalogo& C, const TWizardEscolhas& E) {
    if (!SaboresEscolhidos(C, E))
        return SaboresAdicionaisPermitidos(C, E);
    return E.MeioMeio ? std::max(2, MaxSaboresEfetivo(C, E)) : 1;
}

Currency PrecoPorRegra(const QVector<Currency>& Precos, const QString& Regra) {
    return domain::venda::PrecoPorRegraMeioMeio(Precos, Regra);
}

// The order of the appends is the order of the steps. The closing tpConferir is added without a
// condition, so the list is never empty.
QVector<TPassoWizard> MontarPassos(const TWizardCatalogo& C, const TWizardEscolhas& E) {
    QVector<TPassoWizard> r;
    if (C.EhFachada)
        r.append({tpTamanho, QStringLiteral("Tamanho"), -1});
    // A size that takes all its flavours from the choices needs the flavours step even when its
    // maximum is 1. With no size chosen yet, one such size in the catalogue is enough to list the
    // step.
    bool soTamanho = SaboresEscolhidos(C, E);
    if (!tamanhoValido(C, E))
        for (const auto& t : C.Tamanhos)
            soTamanho = soTamanho || (C.EhFachada && VarianteSoTamanho(C, t));
    if (!C.Sabores.isEmpty() && (MaxSaboresEfetivo(C, E) > 1 || soTamanho))
        r.append({tpSabores, QStringLiteral("Sabores"), -1});
    for (int i : GruposAplicaveis(C, CodTamanhoEscolhido(C, E)))
        r.append({tpGrupo, C.Grupos[i].Titulo(), i});
    if (C.QtdOpcoes > 0 && !C.Opcoes.isEmpty())
        r.append({tpOpcoes, C.TituloOpcoes, -1});
    if (C.OferecerObs)
        r.append({tpObservacao, QStringLiteral("Observação"), -1});
    r.append({tpConferir, QStringLiteral("Conferir"), -1});
    return r;
}

double TotalDoGrupo(const TWizardGrupo& G, const TWizardEscolhas& E) {
    double t = 0;
    for (const auto& a : E.Adicionais)
        if (a.CodProdutoGrupoAdicionais == G.CodProdutoGrupoAdicionais)
            t += a.Quantidade;
    return t;
}

// An empty text means the step does not block.
QString ValidarPasso(const TWizardCatalogo& C, const TWizardEscolhas& E, const TPassoWizard& Passo) {
    switch (Passo.Tipo) {
    case tpTamanho:
        return E.IdxTamanho < 0 ? QStringLiteral("Escolha um tamanho para continuar") : QString();
    case tpSabores:
        if (SaboresEscolhidos(C, E)) {
            // Here the chosen flavours are the whole item, so a half-and-half needs two; in the
            // other mode the size itself is the first half and one more is enough.
            if (E.MeioMeio && E.Sabores.size() < 2)
                return QStringLiteral("Escolha pelo menos 2 sabores");
            return E.Sabores.isEmpty() ? QStringLiteral("Escolha o sabor") : QString();
        }
        return E.MeioMeio && E.Sabores.isEmpty() ? QStringLiteral("Escolha pelo menos 1 sabor") : QString();
    case tpGrupo: {
        if (Passo.IdxGrupo < 0 || Passo.IdxGrupo >= C.Grupos.size())
            return {};
        const auto& g = C.Grupos[Passo.IdxGrupo];
        const int m = g.MinimoEfetivo();
        if (m <= 0)
            return {};
        // A loaded group with no items is let through, since its minimum could never be met. A
        // group not loaded yet blocks with a request to open its step.
        if (g.ItensCarregados) {
            if (!g.Itens.isEmpty() && TotalDoGrupo(g, E) < m)
                return QStringLiteral("Escolha ao menos %1 em \"%2\"").arg(m).arg(g.Titulo());
            return {};
        }
        return QStringLiteral("Passe por \"%1\" para escolher").arg(g.Titulo());
    }
    case tpOpcoes:
        return E.Opcoes.size() < C.OpcoesExigidas()
            ? QStringLiteral("Escolha %1 opção(ões)").arg(C.OpcoesExigidas())
            : QString();
    case tpObservacao:
    case tpConferir:
        break;
    }
    return {};
}

// Steps are built afresh from the current choices, so a group of another size cannot block.
QString PrimeiroErro(const TWizardCatalogo& C, const TWizardEscolhas& E) {
    for (const auto& p : MontarPassos(C, E)) {
        const QString m = ValidarPasso(C, E, p);
        if (!m.isEmpty())
            return m;
    }
    return {};
}

Currency PrecoBase(const TWizardCatalogo& C, const TWizardEscolhas& E) {
    return tamanhoValido(C, E) ? C.Tamanhos[E.IdxTamanho].Preco : C.Preco;
}

// A size that only names the size (no flavour of its own) takes real
// flavours, and its own price is no flavour's: "MEDIA" averages the chosen
// flavours alone. A size that is itself a flavour keeps the rule below, its
// own price counted as one of the flavours.
Currency PrecoComSabores(const TWizardCatalogo& C, const TWizardEscolhas& E) {
    const Currency base = PrecoBase(C, E);
    if (SaboresEscolhidos(C, E)) {
        const auto& t = C.Tamanhos[E.IdxTamanho];
        QVector<Currency> precos;
        for (int cod : E.Sabores)
            for (const auto& s : C.Sabores)
                if (s.CodProduto == cod) {
                    // With a size at 40.00, a flavour of that size at 30.00 enters as 30.00 and
                    // one of another size enters as 40.00.
                    precos.append(s.CodTamanho == t.CodTamanho ? s.Preco : base);
                    break;
                }
        // Codes not found in the catalogue add no price; if none is found, the size's price
        // stands.
        return precos.isEmpty() ? base : PrecoPorRegra(precos, t.ModoPrecoMeioMeio);
    }
    if (!E.MeioMeio || E.Sabores.isEmpty())
        return base;
    const QString regra =
        tamanhoValido(C, E) ? ChaveAscii(C.Tamanhos[E.IdxTamanho].ModoPrecoMeioMeio) : QStringLiteral("MAIOR");
    Currency soma;
    // Starts at 1 because the base price is the first flavour. Base 40.00 with 50.00 and 45.00
    // gives 135.00 / 3 = 45.00 under MEDIA, and 50.00 under any other rule text.
    int contagem = 1;
    Currency maior = base;
    for (int cod : E.Sabores)
        for (const auto& s : C.Sabores)
            if (s.CodProduto == cod) {
                soma += s.Preco;
                ++contagem;
                maior = std::max(maior, s.Preco);
            }
    if (regra == QLatin1String("MEDIA"))
        return DividirArredondado(base + soma, contagem);
    return maior;
}

Currency TotalDoItem(const TWizardCatalogo& C, const TWizardEscolhas& E) {
    const double q = E.Quantidade > 0 ? E.Quantidade : 1;
    // the priced part to cents, then the extras added exactly (1/10^8) and the
    // whole to cents once more, halves away from zero
    const Currency pizza = TotalDaLinha(q, PrecoComSabores(C, E), TRegraCentavos::AfastandoZero);
    // Raises the amount from 1/10^4 to 1/10^8, the unit of quantity times price below: 2 at 3.50
    // is 20000 * 35000 = 700000000, or 7.00.
    std::int64_t total = pizza.bruto() * 10000;
    // Extras kept from a group that does not fit the current size are passed over here, not
    // charged.
    for (int i : GruposAplicaveis(C, CodTamanhoEscolhido(C, E))) {
        const auto& g = C.Grupos[i];
        if (!g.Cobra())
            continue;
        for (const auto& item : g.Itens) {
            const double k = E.QuantidadeDoItem(g.CodProdutoGrupoAdicionais, item.CodProduto);
            if (k > 0)
                total += QuantidadeEmDecimosDeMilesimo(k) * item.Preco.bruto();
        }
    }
    return CentavosDeProdutos(total, TRegraCentavos::AfastandoZero);
}

int PosicaoNaLista(const QString& Lista, const QString& Item) {
    const QString item = Item.trimmed().toUpper();
    if (item.isEmpty() || Lista.trimmed().isEmpty())
        return 0;
    const QString lista = Lista.toUpper();
    const int n = int(lista.size());
    for (int de = 0;;) {
        const int p = int(lista.indexOf(item, de));
        if (p < 0)
            return 0;
        // Blanks are skipped on both sides, and a match counts only between commas or the ends of
        // the text. In "SEM SAL, GELO", GELO gives 10, while SAL gives 0 because an M comes before
        // it.
        int a = p - 1;
        while (a >= 0 && ehBranco(lista[a]))
            --a;
        int d = p + int(item.size());
        while (d < n && ehBranco(lista[d]))
            ++d;
        if ((a < 0 || lista[a] == QLatin1Char(',')) && (d >= n || lista[d] == QLatin1Char(',')))
            return p + 1;
        // Moves on by one character, so a rejected match is not found again and a later whole
        // entry still is.
        de = p + 1;
    }
}

bool ContemNaLista(const QString& Lista, const QString& Item) { return PosicaoNaLista(Lista, Item) > 0; }

} // namespace mesalto::montado
