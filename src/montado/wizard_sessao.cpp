/*
 * Runs the wizard without drawing it: it holds the catalogue, the choices, the current step and
 * the steps visited, and answers what the screen should show. Preparar must come first, as it
 * fills all of that. Clicks and keys then change the choices, and the texts, cards and lines are
 * worked out again from them at each call. Picking a card rebuilds the steps, since a size can add
 * or remove some, and the place is found again by what the step is, not by its number. Moving to a
 * group step loads its items. Lancar checks the whole item and marks the session confirmed, which
 * PerguntarAoSair reads.
 */
#include "montado/wizard_sessao.h"
#include "plataforma/nucleo/contagem.h"

#include "montado/wizard_montado_regras.h"
#include "plataforma/nucleo/formatador.h"

#include <algorithm>
#include <cmath>

namespace mesalto::montado {

namespace {

bool tamanhoValido(const TWizardCatalogo& c, const TWizardEscolhas& e) {
    return e.IdxTamanho >= 0 && e.IdxTamanho < c.Tamanhos.size();
}

// The comma is included so that a separator left at the end of the note goes too.
bool ehRemovivelNoFim(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(' ') || c == QLatin1Char(',');
}

} // namespace

void WizardSession::Preparar(const TWizardCatalogo& Catalogo, double Quantidade, const QString& Observacao,
                             const QString& RotuloDestino, bool Touch, const QStringList& ObsCadastradas,
                             TCarregarGrupo CarregarGrupo) {
    m_cat = Catalogo;
    // Must precede the quantity and the note, because it resets both. A quantity of zero or less
    // leaves the 1 set here.
    m_esc.Limpar();
    if (Quantidade > 0)
        m_esc.Quantidade = Quantidade;
    m_esc.Observacao = Observacao;
    m_rotulo = RotuloDestino;
    m_touch = Touch;
    m_obsCadastradas = ObsCadastradas;
    m_carregarGrupo = std::move(CarregarGrupo);
    m_confirmou = false;
    m_visitados.clear();
    m_idx = 0;
    ReconstruirPassos();
    // The rebuild tries to keep the place of a step from an earlier use of this session, so the
    // index is set back to the start.
    m_idx = 0;
    // The first step is shown without passing through IrParaPasso, so it is marked as visited
    // here.
    if (!m_passos.isEmpty())
        m_visitados.append(IdentidadePasso(m_passos[0]));
    // Needs the steps and the loader in place, so it comes last.
    GarantirItensDoPasso();
}

TPassoWizard WizardSession::PassoAtual() const {
    if (m_idx >= 0 && m_idx < m_passos.size())
        return m_passos[m_idx];
    // With no steps, callers get a tpConferir step, which most switches on the type treat as
    // nothing to show.
    return TPassoWizard{tpConferir, QString(), -1};
}

// Built from the step's type and, for a group, its link code: link 12 gives "2-12". Positions
// shift when steps are rebuilt, but this text does not, so visited marks survive a change of size.
QString WizardSession::IdentidadePasso(const TPassoWizard& P) const {
    QString id = QString::number(int(P.Tipo));
    if (P.Tipo == tpGrupo && P.IdxGrupo >= 0 && P.IdxGrupo < m_cat.Grupos.size())
        id += QLatin1Char('-') + QString::number(m_cat.Grupos[P.IdxGrupo].CodProdutoGrupoAdicionais);
    return id;
}

bool WizardSession::Visitado(int Idx) const {
    return Idx >= 0 && Idx < m_passos.size() && m_visitados.contains(IdentidadePasso(m_passos[Idx]));
}

// Call it after a change to the choices that can add or remove steps. It keeps the operator on the
// same step where that step still exists.
void WizardSession::ReconstruirPassos() {
    // Read before the list is cleared, as it is what the new list is searched for.
    const TPassoWizard antes = PassoAtual();
    const bool tinha = m_idx >= 0 && m_idx < m_passos.size();
    const int vinculo = tinha && antes.Tipo == tpGrupo && antes.IdxGrupo >= 0 && antes.IdxGrupo < m_cat.Grupos.size()
        ? m_cat.Grupos[antes.IdxGrupo].CodProdutoGrupoAdicionais
        : 0;
    m_passos.clear();
    // The closing review step is left out: in the session the last remaining step is the one that
    // launches.
    for (const auto& p : MontarPassos(m_cat, m_esc))
        if (p.Tipo != tpConferir)
            m_passos.append(p);
    if (m_passos.isEmpty()) {
        m_idx = 0;
        return;
    }
    if (tinha)
        for (int i = 0; i < m_passos.size(); ++i) {
            const auto& p = m_passos[i];
            if (p.Tipo != antes.Tipo)
                continue;
            // Several steps can be groups, so the type alone would stop at the first; the link
            // code picks the right one.
            if (vinculo != 0 && m_cat.Grupos[p.IdxGrupo].CodProdutoGrupoAdicionais != vinculo)
                continue;
            m_idx = i;
            break;
        }
    // When the old step is gone the index stays near where it was: 4 in a list that now has 3
    // steps becomes 2.
    m_idx = std::clamp(m_idx, 0, int(m_passos.size()) - 1);
}

const TWizardGrupo* WizardSession::GrupoAtual() const {
    const auto p = PassoAtual();
    if (p.Tipo != tpGrupo || p.IdxGrupo < 0 || p.IdxGrupo >= m_cat.Grupos.size())
        return nullptr;
    return &m_cat.Grupos[p.IdxGrupo];
}

TWizardGrupo* WizardSession::GrupoAtual() {
    // Through the non-const index, so a catalogue still shared with the
    // caller's copy is detached before it is written.
    const auto p = PassoAtual();
    if (p.Tipo != tpGrupo || p.IdxGrupo < 0 || p.IdxGrupo >= m_cat.Grupos.size())
        return nullptr;
    return &m_cat.Grupos[p.IdxGrupo];
}

// Items are read when a group's step opens, not at the start. Until then a group with a minimum
// blocks the launch, because ValidarPasso cannot tell what it offers.
void WizardSession::GarantirItensDoPasso() {
    if (auto* g = GrupoAtual(); g && !g->ItensCarregados && m_carregarGrupo)
        m_carregarGrupo(*g);
}

// An empty text means nothing chosen, and EstadoDoPasso relies on that to tell a done step from a
// pending one.
QString WizardSession::ResumoDoPasso(int Idx) const {
    if (Idx < 0 || Idx >= m_passos.size())
        return {};
    const auto& p = m_passos[Idx];
    switch (p.Tipo) {
    case tpTamanho:
        return tamanhoValido(m_cat, m_esc) ? m_cat.Tamanhos[m_esc.IdxTamanho].Rotulo() : QString();
    case tpSabores:
        if (SaboresEscolhidos(m_cat, m_esc)) {
            // Here the list holds every flavour of the item, so its size is the count shown.
            if (m_esc.MeioMeio)
                return m_esc.Sabores.isEmpty() ? QString() : QStringLiteral("%1 sabores").arg(m_esc.Sabores.size());
            for (const auto& s : m_cat.Sabores)
                if (!m_esc.Sabores.isEmpty() && s.CodProduto == m_esc.Sabores.first())
                    return s.Descricao;
            return {};
        }
        // The size's own flavour is not in the list, hence the one added: 2 chosen flavours read
        // as 3.
        if (m_esc.MeioMeio && !m_esc.Sabores.isEmpty())
            return QStringLiteral("%1 sabores").arg(m_esc.Sabores.size() + 1);
        // A whole item is the starting state, so it counts as a choice only after the step was
        // opened.
        return Visitado(Idx) && !m_esc.MeioMeio ? QStringLiteral("inteira") : QString();
    case tpGrupo: {
        const auto& g = m_cat.Grupos[p.IdxGrupo];
        double soma = 0;
        QString nome;
        // The name kept is that of the first chosen item in catalogue order, not the first one
        // picked.
        for (const auto& item : g.Itens) {
            const double q = m_esc.QuantidadeDoItem(g.CodProdutoGrupoAdicionais, item.CodProduto);
            if (q > 0) {
                soma += q;
                if (nome.isEmpty())
                    nome = item.Nome;
            }
        }
        if (soma <= 0)
            return {};
        if (soma <= 1)
            return nome;
        // The named item accounts for one unit: 2 of the first and 1 of another total 3 and show
        // its name with "+2".
        return QStringLiteral("%1 +%2").arg(nome).arg(qint64(std::trunc(soma)) - 1);
    }
    case tpOpcoes:
        return m_esc.Opcoes.isEmpty()
            ? QString()
            : QStringLiteral("%1 de %2").arg(m_esc.Opcoes.size()).arg(m_cat.OpcoesExigidas());
    case tpObservacao:
        return m_esc.Observacao.trimmed().isEmpty() ? QString() : m_esc.Observacao;
    case tpConferir:
        break;
    }
    return {};
}

TEstadoPassoWizard WizardSession::EstadoDoPasso(int Idx) const {
    // The current step is shown as such even when it already has a choice.
    if (Idx == m_idx)
        return TEstadoPassoWizard::Atual;
    return ResumoDoPasso(Idx).isEmpty() ? TEstadoPassoWizard::Pendente : TEstadoPassoWizard::Feito;
}

// Idx must be a position in m_passos, as the pending texts index the list directly.
QString WizardSession::TextoEstadoDoPasso(int Idx) const {
    const QString resumo = ResumoDoPasso(Idx);
    switch (EstadoDoPasso(Idx)) {
    case TEstadoPassoWizard::Atual:
        return resumo.isEmpty() ? QStringLiteral("escolhendo") : resumo;
    case TEstadoPassoWizard::Feito:
        return resumo;
    case TEstadoPassoWizard::Pendente:
        break;
    }
    // Tested before the hints below, so a step that was opened and left empty no longer reads as
    // optional or waiting.
    if (Visitado(Idx))
        return QStringLiteral("nada escolhido");
    if (m_passos[Idx].Tipo == tpObservacao)
        return QStringLiteral("opcional");
    if (m_passos[Idx].Tipo == tpSabores && !tamanhoValido(m_cat, m_esc))
        return QStringLiteral("depende do tamanho");
    return QStringLiteral("aguardando");
}

QString WizardSession::ContagemPassos() const {
    return m_passos.isEmpty() ? QString() : QStringLiteral("%1 de %2").arg(m_idx + 1).arg(m_passos.size());
}

QString WizardSession::TituloCabecalho() const { return PassoAtual().Titulo; }

QString WizardSession::DetalheCabecalho() const {
    switch (PassoAtual().Tipo) {
    case tpTamanho:
    case tpOpcoes:
        return m_cat.Descricao;
    case tpSabores:
        return tamanhoValido(m_cat, m_esc) ? m_cat.Tamanhos[m_esc.IdxTamanho].Rotulo() : QString();
    case tpGrupo: {
        const auto* g = GrupoAtual();
        // When the observation serves as the title, the group's name goes here; otherwise the
        // title already shows the name.
        return g && !g->Obs.trimmed().isEmpty() ? g->NomeGrupo : QString();
    }
    case tpObservacao:
        return QStringLiteral("OPCIONAL");
    case tpConferir:
        break;
    }
    return {};
}

QString WizardSession::Ajuda() const {
    switch (PassoAtual().Tipo) {
    case tpTamanho:
        return QStringLiteral("O preço e a quantidade de sabores mudam com o tamanho.");
    case tpSabores: {
        // Defaults for when no size is chosen: one flavour, priced by the largest.
        int max = 1;
        QString regra = QStringLiteral("MAIOR");
        if (tamanhoValido(m_cat, m_esc)) {
            const auto& t = m_cat.Tamanhos[m_esc.IdxTamanho];
            max = std::max(1, t.MaxSabores);
            if (t.ModoPrecoMeioMeio.trimmed().toUpper() == QLatin1String("MEDIA"))
                regra = QStringLiteral("MÉDIA");
            // A maximum of 1 on a size that is no flavour still asks for one, so the general text
            // about several flavours would mislead.
            if (max == 1 && SaboresEscolhidos(m_cat, m_esc))
                return QStringLiteral("Este tamanho é de um sabor só: escolha o sabor.");
        }
        return QStringLiteral("Este tamanho aceita até %1 sabores. O preço segue a regra %2.").arg(max).arg(regra);
    }
    case tpGrupo: {
        const auto* g = GrupoAtual();
        if (!g)
            return {};
        switch (g->ModoSelecao) {
        case msUnico:
            return QStringLiteral("Só uma escolha — escolher outra troca a anterior.");
        case msMultiplo:
            return QStringLiteral("Marque quantos quiser, até %1. O alvo é o card inteiro.").arg(g->MaximoEfetivo());
        case msQuantidade:
            return QStringLiteral("Use o [-] e o [+] de cada card. O grupo aceita até %1 no total.")
                .arg(g->MaximoEfetivo());
        }
        return {};
    }
    case tpOpcoes:
        // The figure is capped by the options that exist, so the text does not promise more than
        // the step offers.
        return QStringLiteral("Escolha até %1. Não muda o preço — vai como recado para a cozinha.")
            .arg(m_cat.OpcoesExigidas());
    case tpObservacao:
        return QStringLiteral("Escolha uma observação do cadastro, digite a sua, ou as duas coisas.");
    case tpConferir:
        break;
    }
    return {};
}

// Branches on the same conditions as CorSelo, so a change to one usually needs the other.
QString WizardSession::TextoSelo() const {
    const auto p = PassoAtual();
    const QString padrao = QStringLiteral("passo %1 de %2").arg(m_idx + 1).arg(m_passos.size());
    switch (p.Tipo) {
    case tpSabores:
        if (SaboresEscolhidos(m_cat, m_esc))
            return m_esc.MeioMeio
                ? QStringLiteral("%1 de %2 sabores").arg(m_esc.Sabores.size()).arg(SaboresPermitidos(m_cat, m_esc))
                : padrao;
        // Both figures include the size's own flavour: with a maximum of 3 and one flavour added
        // it reads "2 de 3".
        return m_esc.MeioMeio ? QStringLiteral("%1 de %2 sabores")
                                    .arg(m_esc.Sabores.size() + 1)
                                    .arg(SaboresAdicionaisPermitidos(m_cat, m_esc) + 1)
                              : padrao;
    case tpGrupo: {
        const auto* g = GrupoAtual();
        // A group below its minimum says so instead of counting.
        if (!ValidarPasso(m_cat, m_esc, p).isEmpty())
            return QStringLiteral("falta escolher");
        // The total is cut to whole units, so 2.5 shows as 2.
        return QStringLiteral("%1 de %2").arg(qint64(std::trunc(TotalDoGrupo(*g, m_esc)))).arg(g->MaximoEfetivo());
    }
    case tpOpcoes:
        return QStringLiteral("%1 de %2").arg(m_esc.Opcoes.size()).arg(m_cat.OpcoesExigidas());
    case tpObservacao:
        return QStringLiteral("vai impressa");
    default:
        return padrao;
    }
}

QString WizardSession::CorSelo() const {
    const auto p = PassoAtual();
    const QString azul = QStringLiteral("#1F3552"), verde = QStringLiteral("#2E7D4F");
    switch (p.Tipo) {
    case tpSabores:
        return m_esc.MeioMeio ? verde : azul;
    case tpGrupo:
        // The same test as the seal's text, so this colour appears together with "falta escolher".
        if (!ValidarPasso(m_cat, m_esc, p).isEmpty())
            return QStringLiteral("#A32D2D");
        return TotalDoGrupo(*GrupoAtual(), m_esc) > 0 ? verde : azul;
    case tpOpcoes:
        // Turns green once the required number of options is reached, not at the first one.
        return ValidarPasso(m_cat, m_esc, p).isEmpty() ? verde : azul;
    case tpObservacao:
        return QStringLiteral("#8A4500");
    default:
        return azul;
    }
}

// Looks just at the steps before position N, and of those the size is the only one that stops the
// way. Gaps in the other steps are left for Lancar to report, so the operator can move around
// freely.
QString WizardSession::BloqueioAte(int N) const {
    for (int i = 0; i < std::min(N, int(m_passos.size())); ++i)
        if (m_passos[i].Tipo == tpTamanho)
            return ValidarPasso(m_cat, m_esc, m_passos[i]);
    return {};
}

QString WizardSession::IrParaPasso(int Idx) {
    // A position outside the list or equal to the current one is ignored with an empty text, the
    // same answer as a successful move. This lets callers pass the index plus or minus one without
    // checking the ends.
    if (Idx < 0 || Idx >= m_passos.size() || Idx == m_idx)
        return {};
    const QString bloqueio = BloqueioAte(Idx);
    if (!bloqueio.isEmpty())
        return bloqueio + QLatin1Char('.');
    m_idx = Idx;
    const QString id = IdentidadePasso(m_passos[Idx]);
    if (!m_visitados.contains(id))
        m_visitados.append(id);
    // Works on the current step, so it must follow the change of index.
    GarantirItensDoPasso();
    return {};
}

TListaWizard WizardSession::ListaAtual() const {
    if (m_passos.isEmpty())
        return TListaWizard::Nenhuma;
    switch (PassoAtual().Tipo) {
    case tpTamanho:
        return TListaWizard::Unica;
    case tpSabores:
        // A size that is itself a flavour has nothing to pick while the item is whole, so the
        // flavour cards do not respond until half-and-half is on.
        return m_esc.MeioMeio || SaboresEscolhidos(m_cat, m_esc) ? TListaWizard::Varias : TListaWizard::Nenhuma;
    case tpGrupo:
        // GrupoAtual is not null here: group steps are built from positions in this same
        // catalogue.
        switch (GrupoAtual()->ModoSelecao) {
        case msUnico:
            return TListaWizard::Unica;
        case msMultiplo:
            return TListaWizard::Varias;
        case msQuantidade:
            return TListaWizard::Quant;
        }
        break;
    case tpOpcoes:
        return TListaWizard::Linhas;
    case tpObservacao:
        return TListaWizard::Observacao;
    case tpConferir:
        break;
    }
    return TListaWizard::Nenhuma;
}

bool WizardSession::BarraMeioMeioVisivel() const { return !m_passos.isEmpty() && PassoAtual().Tipo == tpSabores; }

// Cards are built again at each call and their order is the one the screen's card numbers refer
// to. AlternarCard and Tecla turn a position back into a code through this list.
QVector<TCartaoWizard> WizardSession::Cartoes() const {
    QVector<TCartaoWizard> r;
    auto cartao = [](int cod) {
        TCartaoWizard c;
        c.Cod = cod;
        c.Chave = QString::number(cod);
        return c;
    };
    switch (PassoAtual().Tipo) {
    case tpTamanho:
        for (int i = 0; i < m_cat.Tamanhos.size(); ++i) {
            const auto& t = m_cat.Tamanhos[i];
            auto c = cartao(t.CodProduto);
            c.CodTamanho = t.CodTamanho;
            c.Texto = t.Rotulo();
            c.Apoio = t.MaxSabores > 1 ? QStringLiteral("até %1 sabores").arg(t.MaxSabores)
                                       : QStringLiteral("sabor único");
            c.Detalhe = FormatarMoeda(t.Preco);
            c.Preco = t.Preco;
            c.Marcado = tamanhoValido(m_cat, m_esc) && m_cat.Tamanhos[m_esc.IdxTamanho].CodProduto == t.CodProduto;
            r.append(c);
        }
        break;
    case tpSabores: {
        const int permitidos = SaboresPermitidos(m_cat, m_esc);
        // A whole item in a chosen flavour: another flavour replaces it.
        const bool troca = SaboresEscolhidos(m_cat, m_esc) && !m_esc.MeioMeio;
        // The limit and the offer both follow the chosen size, so the same catalogue gives
        // different cards after a change of size.
        for (int i : SaboresOferecidos(m_cat, m_esc)) {
            const auto& s = m_cat.Sabores[i];
            auto c = cartao(s.CodProduto);
            c.CodTamanho = s.CodTamanho;
            c.Texto = s.Descricao;
            // A flavour of another size is sold at the chosen size's price.
            const bool outroTamanho = troca && tamanhoValido(m_cat, m_esc)
                && s.CodTamanho != m_cat.Tamanhos[m_esc.IdxTamanho].CodTamanho;
            c.Preco = outroTamanho ? PrecoBase(m_cat, m_esc) : s.Preco;
            c.Detalhe = FormatarMoeda(c.Preco);
            c.Marcado = m_esc.TemSabor(s.CodProduto);
            // A marked card stays enabled when the limit is reached, or it could not be unmarked
            // to make room.
            c.Habilitado = troca || c.Marcado || m_esc.Sabores.size() < permitidos;
            r.append(c);
        }
        break;
    }
    case tpGrupo: {
        const auto& g = *GrupoAtual();
        // Only msMultiplo closes the other cards when full. In msUnico a new pick replaces the old
        // one, and in msQuantidade the limit is applied when the amount changes.
        const bool cheio = g.ModoSelecao == msMultiplo && TotalDoGrupo(g, m_esc) >= g.MaximoEfetivo();
        for (const auto& item : g.Itens) {
            auto c = cartao(item.CodProduto);
            c.Vinculo = g.CodProdutoGrupoAdicionais;
            c.Texto = item.Nome;
            // A group that does not charge says so whatever the item's price; a charged group with
            // a price of zero or less has its own text.
            c.Detalhe = !g.Cobra()                 ? QStringLiteral("incluso")
                : item.Preco <= Currency() ? QStringLiteral("sem custo")
                                                   : FormatarMoeda(item.Preco);
            c.Preco = item.Preco;
            c.Marcado = m_esc.QuantidadeDoItem(g.CodProdutoGrupoAdicionais, item.CodProduto) > 0;
            c.Habilitado = c.Marcado || !cheio;
            r.append(c);
        }
        break;
    }
    case tpOpcoes:
        for (const auto& o : m_cat.Opcoes) {
            auto c = cartao(o.CodOpcoesItens);
            c.Vinculo = o.CodGrupoOpcoes;
            c.Texto = o.Descricao;
            c.Marcado = m_esc.TemOpcao(o.CodOpcoesItens);
            // At the limit the marked options stay enabled, so one can be swapped for another.
            c.Habilitado = c.Marcado || m_esc.Opcoes.size() < m_cat.OpcoesExigidas();
            r.append(c);
        }
        break;
    default:
        break;
    }
    return r;
}

int WizardSession::MaximoStepper() const {
    const auto* g = GrupoAtual();
    // Zero outside a group step, where there is no amount to set.
    return g ? g->MaximoEfetivo() : 0;
}

// Acts on a card by its position in Cartoes for the current step. A pick beyond a limit is ignored
// without a message. It ends by rebuilding the steps.
void WizardSession::AlternarCard(int Indice) {
    const auto lista = ListaAtual();
    // Groups with amounts change through AjustarQuantidade and QuantidadeMudou, not by marking a
    // card.
    if (lista == TListaWizard::Nenhuma || lista == TListaWizard::Observacao || lista == TListaWizard::Quant)
        return;
    const auto cartoes = Cartoes();
    if (Indice < 0 || Indice >= cartoes.size())
        return;
    const int cod = cartoes[Indice].Cod;
    switch (PassoAtual().Tipo) {
    case tpTamanho:
        for (int i = 0; i < m_cat.Tamanhos.size(); ++i)
            if (m_cat.Tamanhos[i].CodProduto == cod) {
                m_esc.IdxTamanho = i;
                break;
            }
        // Flavours and their limit belong to the size, so a new pick starts them over. Extras are
        // kept, and those of groups that do not fit the new size are filtered out where they are
        // read.
        m_esc.Sabores.clear();
        m_esc.MeioMeio = false;
        break;
    case tpSabores:
        // A whole item holds exactly one flavour, so the new one replaces the list. Otherwise the
        // limit is checked here because AlternarSabor does not check it; removing is allowed even
        // when full.
        if (SaboresEscolhidos(m_cat, m_esc) && !m_esc.MeioMeio)
            m_esc.Sabores = {cod};
        else if (m_esc.TemSabor(cod) || m_esc.Sabores.size() < SaboresPermitidos(m_cat, m_esc))
            m_esc.AlternarSabor(cod);
        break;
    case tpGrupo: {
        const auto& g = *GrupoAtual();
        if (g.ModoSelecao == msUnico) {
            // Emptying the group first makes the pick a replacement. Picking the marked item again
            // therefore leaves it marked.
            m_esc.LimparGrupo(g);
            m_esc.DefinirQuantidadeDoItem(g.CodProdutoGrupoAdicionais, cod, 1);
        } else if (m_esc.QuantidadeDoItem(g.CodProdutoGrupoAdicionais, cod) > 0) {
            // A quantity of zero takes the item out of the choices.
            m_esc.DefinirQuantidadeDoItem(g.CodProdutoGrupoAdicionais, cod, 0);
        } else if (TotalDoGrupo(g, m_esc) < g.MaximoEfetivo()) {
            m_esc.DefinirQuantidadeDoItem(g.CodProdutoGrupoAdicionais, cod, 1);
        }
        break;
    }
    case tpOpcoes:
        if (m_esc.TemOpcao(cod) || m_esc.Opcoes.size() < m_cat.OpcoesExigidas())
            m_esc.AlternarOpcao(cod);
        break;
    default:
        break;
    }
    // A new size can bring in or drop group and flavour steps, so the list is rebuilt and the
    // place found again.
    ReconstruirPassos();
}

bool WizardSession::MeioMeioPermitido() const {
    // A size that is itself a flavour can be split whatever its maximum; one that takes all its
    // flavours from the choices needs a maximum above 1.
    return !SaboresEscolhidos(m_cat, m_esc) || MaxSaboresEfetivo(m_cat, m_esc) > 1;
}

void WizardSession::DefinirMeioMeio(bool Ligado) {
    // Turning it off is accepted even where turning it on would be refused.
    if (m_esc.MeioMeio == Ligado || (Ligado && !MeioMeioPermitido()))
        return;
    // The steps need no rebuilding, because MontarPassos does not depend on this flag. Turning it
    // on keeps a flavour already picked as the first part; turning it off clears them all.
    m_esc.MeioMeio = Ligado;
    if (!Ligado)
        m_esc.Sabores.clear();
}

// Gives back the amount really kept, which the screen should show in place of the one typed.
double WizardSession::QuantidadeMudou(int CodProduto, double Valor) {
    const auto* g = GrupoAtual();
    if (!g)
        return 0;
    // The item's own amount is taken off the total, so that it competes only with the others. With
    // a maximum of 5, 3 in other items and 4 asked for, 2 are kept.
    const double outros = TotalDoGrupo(*g, m_esc) - m_esc.QuantidadeDoItem(g->CodProdutoGrupoAdicionais, CodProduto);
    // Held at zero for when the other items already fill the group or exceed it.
    const double permitido = std::max(0.0, g->MaximoEfetivo() - outros);
    const double novo = std::min(Valor, permitido);
    m_esc.DefinirQuantidadeDoItem(g->CodProdutoGrupoAdicionais, CodProduto, novo);
    return m_esc.QuantidadeDoItem(g->CodProdutoGrupoAdicionais, CodProduto);
}

double WizardSession::AjustarQuantidade(int CodProduto, int Passo) {
    const auto* g = GrupoAtual();
    // Refuses groups of the other modes, where an item is marked and not counted.
    if (!g || g->ModoSelecao != msQuantidade)
        return 0;
    const double atual = m_esc.QuantidadeDoItem(g->CodProdutoGrupoAdicionais, CodProduto);
    // Stops at zero going down; the upper limit is left to QuantidadeMudou.
    return QuantidadeMudou(CodProduto, std::max(0.0, atual + Passo));
}

// Trimming alone would leave a closing comma: "sem sal, " becomes "sem sal," and then "sem sal".
QString WizardSession::ObservacaoDoMemo(const QString& Texto) {
    QString t = Texto.trimmed();
    while (!t.isEmpty() && ehRemovivelNoFim(t.back()))
        t.chop(1);
    return t;
}

void WizardSession::ObservacaoDigitada(const QString& TextoMemo) { m_esc.Observacao = ObservacaoDoMemo(TextoMemo); }

// Adds the registered note to the memo's text or takes it out, stores the result in the choices
// and returns it for the memo. A position outside the list returns the text untouched and stores
// nothing.
QString WizardSession::AlternarObsCadastrada(int Indice, const QString& TextoMemo) {
    if (Indice < 0 || Indice >= m_obsCadastradas.size())
        return TextoMemo;
    const QString obs = m_obsCadastradas[Indice].trimmed();
    QString texto = ObservacaoDoMemo(TextoMemo);
    // The whole entry is looked for, so a note that is part of a longer one is not mistaken for
    // it.
    const int pos = PosicaoNaLista(texto, obs);
    if (pos == 0) {
        texto = texto.isEmpty() ? obs : texto + QStringLiteral(", ") + obs;
    } else {
        // The position is 1-based, hence the minus one. The entry goes but its commas stay: "GELO,
        // LIMÃO, SAL" becomes "GELO, , SAL".
        texto.remove(pos - 1, obs.size());
        texto = texto.trimmed();
        // This order matters: closing the blank first gives "GELO,, SAL", and only then can the
        // double comma be joined into "GELO, SAL".
        texto.replace(QStringLiteral(" ,"), QStringLiteral(","));
        texto.replace(QStringLiteral(",,"), QStringLiteral(","));
        // Taking out the first entry leaves a comma in front, as in ", SAL"; the loop after this
        // one does the same for the last entry.
        while (!texto.isEmpty() && (texto.front() == QLatin1Char(',') || texto.front().isSpace()))
            texto.remove(0, 1);
        while (!texto.isEmpty() && (texto.back() == QLatin1Char(',') || texto.back().isSpace()))
            texto.chop(1);
    }
    m_esc.Observacao = texto;
    return texto;
}

bool WizardSession::ObsCadastradaMarcada(int Indice) const {
    // Read from the note's text and not stored, so a note typed by hand is marked as well.
    return Indice >= 0 && Indice < m_obsCadastradas.size() && ContemNaLista(m_esc.Observacao, m_obsCadastradas[Indice]);
}

// Lists the item as it stands: product or parts first, then extras, options and the note. A
// product with sizes but none chosen gets no product line yet.
QVector<TLinhaItemWizard> WizardSession::Linhas() const {
    QVector<TLinhaItemWizard> r;
    const QString azul = QStringLiteral("#1F3552");
    const bool comTamanho = tamanhoValido(m_cat, m_esc);
    if (SaboresEscolhidos(m_cat, m_esc)) {
        // The size at the item's price, then its flavours by their part.
        const QString nome = m_cat.Descricao + QLatin1Char(' ') + m_cat.Tamanhos[m_esc.IdxTamanho].Rotulo();
        r.append({QStringLiteral("icCheck"), azul, QStringLiteral("1×"), nome,
                  FormatarMoeda(PrecoComSabores(m_cat, m_esc))});
        const int n = int(m_esc.Sabores.size());
        // Lines follow the order in which the flavours were picked, each with its share: two
        // flavours read "1/2". A single one shows no share.
        for (int cod : m_esc.Sabores)
            for (const auto& s : m_cat.Sabores)
                if (s.CodProduto == cod) {
                    r.append({QStringLiteral("icPizza"), azul, n > 1 ? QStringLiteral("1/%1").arg(n) : QString(),
                              s.Descricao, QString()});
                    break;
                }
    } else if (comTamanho || m_cat.Tamanhos.isEmpty()) {
        // The size counts as one of the parts, so two added flavours make thirds.
        const int n = m_esc.MeioMeio ? int(m_esc.Sabores.size()) + 1 : 1;
        const Currency base = PrecoBase(m_cat, m_esc);
        if (n == 1) {
            QString nome = m_cat.Descricao;
            if (comTamanho)
                nome += QLatin1Char(' ') + m_cat.Tamanhos[m_esc.IdxTamanho].Rotulo();
            r.append({QStringLiteral("icCheck"), azul, QStringLiteral("1×"), nome, FormatarMoeda(base)});
        } else {
            // Each part shows the base price split; the total follows the rule.
            const QString qtd = QStringLiteral("1/%1").arg(n);
            const QString parte = FormatarMoeda(base / std::int64_t(n));
            r.append({QStringLiteral("icCheck"), azul, qtd, m_cat.Descricao, parte});
            for (int cod : m_esc.Sabores)
                for (const auto& s : m_cat.Sabores)
                    if (s.CodProduto == cod) {
                        r.append({QStringLiteral("icCheck"), azul, qtd, s.Descricao, parte});
                        break;
                    }
        }
    }
    // Applies the same filter as the total, so an extra kept from another size is neither listed
    // nor charged.
    for (int i : GruposAplicaveis(m_cat, CodTamanhoEscolhido(m_cat, m_esc))) {
        const auto& g = m_cat.Grupos[i];
        for (const auto& item : g.Itens) {
            const double k = m_esc.QuantidadeDoItem(g.CodProdutoGrupoAdicionais, item.CodProduto);
            if (k <= 0)
                continue;
            r.append({QStringLiteral("icAvancar"), QStringLiteral("#2E7D4F"),
                      FormatFloat(QStringLiteral("0.###"), k) + QStringLiteral("×"), item.Nome,
                      g.Cobra() ? FormatarMoeda(Currency::deDouble(k * item.Preco.paraDouble()))
                                : QStringLiteral("incluso")});
        }
    }
    // Goes through the catalogue, so options come in its order and not in the order picked.
    for (const auto& o : m_cat.Opcoes)
        if (m_esc.TemOpcao(o.CodOpcoesItens))
            r.append({QStringLiteral("icAjustes"), azul, QString(), o.Descricao, QString()});
    if (!m_esc.Observacao.trimmed().isEmpty())
        r.append({QStringLiteral("icObservacao"), QStringLiteral("#8A4500"), QString(), m_esc.Observacao, QString()});
    return r;
}

QString WizardSession::TextoInfo() const {
    // Cut to whole units and never below 1, so 0.5 reads as 1.
    const int unidades = std::max(1, int(std::trunc(m_esc.Quantidade)));
    int adicionais = 0;
    for (const auto& a : m_esc.Adicionais)
        adicionais += int(std::trunc(a.Quantidade));
    if (adicionais != 0)
        return QStringLiteral("%1 un · %2")
            .arg(unidades)
            .arg(FormatarContagem(adicionais, QStringLiteral("adicional"), QStringLiteral("adicionais")));
    return QStringLiteral("%1 un · sem adicionais").arg(unidades);
}

QString WizardSession::SubtituloProduto() const {
    if (tamanhoValido(m_cat, m_esc))
        return m_cat.Tamanhos[m_esc.IdxTamanho].Rotulo()
            + (m_esc.MeioMeio ? QStringLiteral(" · meio a meio") : QString());
    const int unidades = std::max(1, int(std::trunc(m_esc.Quantidade)));
    return QStringLiteral("montado · ") + FormatarContagem(unidades, QStringLiteral("unidade"), QStringLiteral("unidades"));
}

QString WizardSession::TextoTotal() const {
    // A facade has no meaningful price before its size is chosen, so a dash stands in for the
    // total; SubtituloTotal tests the same condition and asks for the size.
    if (!m_cat.EhFachada || tamanhoValido(m_cat, m_esc))
        return FormatarMoeda(TotalDoItem(m_cat, m_esc));
    return QStringLiteral("-");
}

QString WizardSession::SubtituloTotal() const {
    if (!m_cat.EhFachada || tamanhoValido(m_cat, m_esc))
        return TextoInfo();
    return QStringLiteral("escolha o tamanho");
}

bool WizardSession::UltimoPasso() const { return !m_passos.isEmpty() && m_idx == m_passos.size() - 1; }

// The same check that Lancar makes, so an empty hint means the launch would go through.
QString WizardSession::DicaLancar() const { return PrimeiroErro(m_cat, m_esc); }

QString WizardSession::TextoLancar() const {
    return m_rotulo.isEmpty() ? QStringLiteral("Lançar") : QStringLiteral("Lançar na ") + m_rotulo;
}

// The legend for Tecla: a key changed there must be changed here. The note step lists just Enter
// and Esc, because the other keys type into the memo.
QVector<TAtalhoWizard> WizardSession::Atalhos() const {
    QVector<TAtalhoWizard> r;
    const bool obs = !m_passos.isEmpty() && PassoAtual().Tipo == tpObservacao;
    if (!obs) {
        r.append({QStringLiteral("setas"), QStringLiteral("anda pelos cards")});
        if (ListaAtual() == TListaWizard::Quant) {
            r.append({QStringLiteral("1-9"), QStringLiteral("vai para o card")});
            r.append({QStringLiteral("- +"), QStringLiteral("muda a quantidade")});
        } else {
            r.append({QStringLiteral("1-9"), QStringLiteral("escolhe direto")});
            if (ListaAtual() != TListaWizard::Nenhuma)
                r.append({QStringLiteral("Esp"), QStringLiteral("marca e desmarca")});
        }
        // Shown where the key has an effect; DefinirMeioMeio applies the same condition again when
        // it is pressed.
        if (BarraMeioMeioVisivel() && MeioMeioPermitido())
            r.append({QStringLiteral("M"), QStringLiteral("inteira ou meio a meio")});
    }
    r.append({QStringLiteral("↵"), UltimoPasso() ? QStringLiteral("lança o item") : QStringLiteral("avança o passo")});
    r.append({QStringLiteral("Esc"), QStringLiteral("sai do wizard")});
    return r;
}

// Turns a key into an action and reports what the screen must do next: close, show a warning or a
// message, move the focus, or finish. TextoMemo must hold the current note, since a launch stores
// it whatever the step.
TRespostaTecla WizardSession::Tecla(TTeclaWizard T, int Numero, int CartaoFocado, const QString& TextoMemo) {
    TRespostaTecla r;
    // Handled apart and returned early, so digits, spaces and signs come back not consumed and
    // reach the text being typed.
    if (!m_passos.isEmpty() && PassoAtual().Tipo == tpObservacao) {
        // Typing goes to the memo; Enter does what the legend says.
        if (T == TTeclaWizard::Esc)
            r.Consumida = r.Fechar = true;
        if (T == TTeclaWizard::Enter) {
            r.Consumida = true;
            if (UltimoPasso()) {
                r.Mensagem = Lancar(TextoMemo);
                r.Lancado = r.Mensagem.isEmpty();
            } else {
                // Saved before moving on, or the typed note would not be in the choices when the
                // next step is drawn.
                ObservacaoDigitada(TextoMemo);
                r.Aviso = IrParaPasso(m_idx + 1);
            }
        }
        return r;
    }
    const bool quant = ListaAtual() == TListaWizard::Quant;
    // A known key counts as consumed even when it changes nothing, such as a number with no card.
    r.Consumida = T != TTeclaWizard::Outra;
    switch (T) {
    case TTeclaWizard::Enter:
        if (UltimoPasso()) {
            r.Mensagem = Lancar(TextoMemo);
            r.Lancado = r.Mensagem.isEmpty();
        } else if (const QString falta = m_passos.isEmpty() || PassoAtual().Tipo != tpSabores
                                             ? QString()
                                             : ValidarPasso(m_cat, m_esc, PassoAtual());
                   !falta.isEmpty()) {
            // Enter does not leave the flavours with none chosen: the item
            // could not be launched anyway, and the key would hide why.
            r.Aviso = falta + QLatin1Char('.');
        } else {
            r.Aviso = IrParaPasso(m_idx + 1);
        }
        break;
    case TTeclaWizard::Esc:
        r.Fechar = true;
        break;
    case TTeclaWizard::Espaco:
        AlternarCard(CartaoFocado);
        break;
    case TTeclaWizard::AltEsquerda:
        // On the first step this asks for position -1, which IrParaPasso ignores.
        r.Aviso = IrParaPasso(m_idx - 1);
        break;
    case TTeclaWizard::AltDireita:
        r.Aviso = IrParaPasso(m_idx + 1);
        break;
    case TTeclaWizard::Numero:
        if (ListaAtual() != TListaWizard::Nenhuma && Numero >= 1 && Numero <= 9 && Numero <= Cartoes().size()) {
            // Keys count from 1 and cards from 0, so key 3 means card 2. In a group with amounts
            // the key moves the focus alone; elsewhere it also picks the card.
            r.Foco = Numero - 1;
            if (!quant)
                AlternarCard(r.Foco);
        }
        break;
    case TTeclaWizard::Mais:
    case TTeclaWizard::Menos: {
        const auto cartoes = Cartoes();
        if (quant && CartaoFocado >= 0 && CartaoFocado < cartoes.size()) {
            AjustarQuantidade(cartoes[CartaoFocado].Cod, T == TTeclaWizard::Mais ? 1 : -1);
            // The focus stays on the same card so that the key can be pressed again.
            r.Foco = CartaoFocado;
        }
        break;
    }
    case TTeclaWizard::Modo:
        if (BarraMeioMeioVisivel())
            DefinirMeioMeio(!m_esc.MeioMeio);
        break;
    case TTeclaWizard::Outra:
        break;
    }
    return r;
}

QString WizardSession::Lancar(const QString& TextoMemo) {
    // Checks every step, including those never opened. On an error nothing is stored and the
    // session stays unconfirmed.
    const QString erro = PrimeiroErro(m_cat, m_esc);
    if (!erro.isEmpty())
        return erro;
    m_esc.Observacao = ObservacaoDoMemo(TextoMemo);
    // Turns off the question PerguntarAoSair would otherwise raise when the screen closes.
    m_confirmou = true;
    return {};
}

// Asks when a size, an extra, a flavour or an option would be lost. A note or a quantity alone
// does not count, as both can come from the values given to Preparar.
bool WizardSession::PerguntarAoSair() const {
    return !m_confirmou
        && (m_esc.IdxTamanho >= 0 || !m_esc.Adicionais.isEmpty() || !m_esc.Sabores.isEmpty() || !m_esc.Opcoes.isEmpty());
}

} // namespace mesalto::montado
