/*
 * Turns registered texts into fixed modes, works out labels and limits of a group, and edits the
 * operator's choices. Unknown texts fall to a default instead of failing. The limits depend on the
 * loaded items, so they can change once a group is loaded. The editing methods keep extras keyed
 * by group and product together and drop those without a positive quantity.
 */
#include "montado/wizard_montado_tipos.h"

#include <algorithm>

namespace mesalto::montado {

QString ChaveAscii(const QString& texto) {
    QString r = texto.trimmed();
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

// Blank or unknown text gives msUnico, the mode that holds one item at a time.
TModoSelecaoWizard ModoSelecaoDeTexto(const QString& texto) {
    const QString k = ChaveAscii(texto);
    if (k == QLatin1String("MULTIPLO"))
        return msMultiplo;
    if (k == QLatin1String("QUANTIDADE"))
        return msQuantidade;
    return msUnico;
}

// Blank or unknown text gives cpSubitemPago, the one behaviour Cobra can charge for.
TComportamentoPrecoWizard ComportamentoPrecoDeTexto(const QString& texto) {
    const QString k = ChaveAscii(texto);
    if (k == QLatin1String("INCORPORADO"))
        return cpIncorporado;
    if (k == QLatin1String("NEUTRO"))
        return cpNeutro;
    return cpSubitemPago;
}

QString TWizardTamanho::Rotulo() const { return NomeTamanho.trimmed().isEmpty() ? Descricao : NomeTamanho; }

// The observation wins over the group's name as title; a blank one does not count.
QString TWizardGrupo::Titulo() const { return Obs.trimmed().isEmpty() ? NomeGrupo : Obs; }

// An optional group gives 0 even with a registered minimum of 2; a required one with a minimum of
// 0 gives 1.
int TWizardGrupo::MinimoEfetivo() const {
    if (!Obrigatorio)
        return 0;
    return QuantidadeMinima >= 1 ? QuantidadeMinima : 1;
}

// Without a registered maximum the item count is the limit, so a group of 5 items goes from 1
// before loading to 5 after it.
int TWizardGrupo::MaximoEfetivo() const {
    if (QuantidadeMaxima > 0)
        return QuantidadeMaxima;
    return Itens.isEmpty() ? 1 : int(Itens.size());
}

bool TWizardGrupo::Cobra() const {
    if (Comportamento != cpSubitemPago)
        return false;
    const QString t = Tipo.trimmed();
    // Both spellings are tested because ignoring case does not make "á" equal to "a".
    return t.compare(QStringLiteral("Grátis"), Qt::CaseInsensitive) != 0
        && t.compare(QLatin1String("Gratis"), Qt::CaseInsensitive) != 0;
}

// With 3 asked for and 2 registered the answer is 2, so the step can still be completed.
int TWizardCatalogo::OpcoesExigidas() const { return std::min(QtdOpcoes, int(Opcoes.size())); }

void TWizardEscolhas::Limpar() {
    IdxTamanho = -1;
    MeioMeio = false;
    Sabores.clear();
    Adicionais.clear();
    Opcoes.clear();
    Observacao.clear();
    Quantidade = 1;
}

double TWizardEscolhas::QuantidadeDoItem(int ACodGrupo, int ACodProduto) const {
    double q = 0;
    for (const auto& a : Adicionais)
        if (a.CodProdutoGrupoAdicionais == ACodGrupo && a.CodProduto == ACodProduto)
            q = a.Quantidade;
    return q;
}

void TWizardEscolhas::DefinirQuantidadeDoItem(int ACodGrupo, int ACodProduto, double AQuantidade) {
    bool achou = false;
    for (auto& a : Adicionais)
        if (a.CodProdutoGrupoAdicionais == ACodGrupo && a.CodProduto == ACodProduto) {
            a.Quantidade = AQuantidade;
            achou = true;
        }
    // A zero for an item not in the list adds nothing.
    if (!achou && AQuantidade > 0)
        Adicionais.append({ACodProduto, ACodGrupo, AQuantidade});
    // An entry just set to zero or less leaves here, so a listed extra has a positive quantity.
    Adicionais.removeIf([](const TWizardEscolhaAdicional& a) { return a.Quantidade <= 0; });
}

void TWizardEscolhas::LimparGrupo(const TWizardGrupo& AGrupo) {
    Adicionais.removeIf([&](const TWizardEscolhaAdicional& a) {
        return a.CodProdutoGrupoAdicionais == AGrupo.CodProdutoGrupoAdicionais;
    });
}

// New flavours go to the end, so the list keeps the order in which they were picked.
void TWizardEscolhas::AlternarSabor(int ACodProduto) {
    if (Sabores.contains(ACodProduto))
        Sabores.removeAll(ACodProduto);
    else
        Sabores.append(ACodProduto);
}

void TWizardEscolhas::AlternarOpcao(int ACodOpcoesItens) {
    if (Opcoes.contains(ACodOpcoesItens))
        Opcoes.removeAll(ACodOpcoesItens);
    else
        Opcoes.append(ACodOpcoesItens);
}

} // namespace mesalto::montado
