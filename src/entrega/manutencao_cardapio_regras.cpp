/*
 * Builds the lines of the menu maintenance screen, each comparing a platform item with its linked
 * product, and decides what the screen shows for them. DefinirLoja comes first, because its store,
 * price level and permissions steer everything else. The lines are then filled either from a
 * downloaded menu or from the stored links; both ways collect the product codes, call Preparar on
 * the data source once and pass each line through PreencherVinculo. The filter only narrows what
 * Visiveis and Contador see, and Card derives a line's texts and colours from its status.
 */
#include "entrega/manutencao_cardapio_regras.h"

#include "plataforma/nucleo/formatador.h"

#include <cmath>

namespace mesalto::entrega {

namespace {
// These texts are stored as a line's status and also compared by the filter, the counter and Card,
// so status tests should go through these constants.
const QString Ok = QStringLiteral("OK");
const QString SemVinculo = QStringLiteral("Sem vinculo");
const QString Incorreto = QStringLiteral("Vinculo incorreto");
const QString Inativo = QStringLiteral("Inativo no Vianor");
} // namespace

QString TManutencaoCardapioRegras::FormatarPreco(double v) {
    return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), v);
}

// Dots are taken as thousands marks and removed: "R$ 1.234,50" becomes "1234,50" before the
// conversion. Text that does not convert gives 0.
double TManutencaoCardapioRegras::PrecoDoTexto(const QString& ATexto) {
    QString t = ATexto;
    t.remove(QStringLiteral("R$")).remove(QLatin1Char('.'));
    return StrToFloatDef(t.trimmed(), 0);
}

// An empty result means nothing is to be shown.
std::optional<QString> TManutencaoCardapioRegras::AvisoFalhaDownload(const QString& AMensagem, bool ASilencioso) {
    if (ASilencioso)
        return std::nullopt;
    return QStringLiteral("Falha ao baixar o cardápio da plataforma: ") + AMensagem +
           QStringLiteral("\nExibindo os vínculos já gravados.");
}

// Changes only the settings and drops a pending action; lines already filled stay until one of the
// Preencher methods runs again. The platform is trimmed and put in upper case because the other
// methods compare it with upper-case names.
void TManutencaoCardapioRegras::DefinirLoja(int ACodLoja, const QString& APlataforma, const QString& ANivelPreco,
                                            bool AUsarVendaSeZerado, bool APodePreco, bool APodePatch) {
    m_codLoja = ACodLoja;
    m_plataforma = APlataforma.trimmed().toUpper();
    m_nivel = ANivelPreco;
    m_usarVenda = AUsarVendaSeZerado;
    m_podePreco = APodePreco;
    m_podePatch = APodePatch;
    m_acao = acNada;
}

bool TManutencaoCardapioRegras::BaixarVisivel() const {
    return m_plataforma == QLatin1String("IFOOD") || m_plataforma == QLatin1String("ZAPETA") ||
           m_plataforma == QLatin1String("ANOTAAI");
}

QString TManutencaoCardapioRegras::Ajuda() const {
    if (m_podePreco)
        return QStringLiteral("Clique no card para vincular o produto. \"Enviar preço\" aparece quando o preço da "
                              "plataforma difere do cadastro.");
    // Reached only when prices cannot be sent, so an iFood store gets the text about its
    // configuration and other platforms the one about their portal.
    if (m_plataforma != QLatin1String("IFOOD"))
        return QStringLiteral("Nesta plataforma o cardápio é editado no portal dela; aqui você confere e corrige o "
                              "vínculo com o Vianor.");
    return QStringLiteral("Esta loja está sem \"Catálogo integrado no iFood\" na configuração da integração; aqui "
                          "você confere e corrige o vínculo.");
}

// Fills the product side of a line from code C, where 0 or less means no link. The product's price
// is the one to be sent at the store's level, or the plain sale price when no store is set.
void TManutencaoCardapioRegras::PreencherVinculo(TLinhaCardapioV2& l, int C, double APrecoPlataforma) const {
    std::optional<IDadosManutencaoCardapio::TProdutoInfo> info;
    double preco = 0;
    if (C >= 1) {
        info = m_dados.ProdutoInfo(C);
        if (info) {
            preco = info->PrecoVenda;
            if (m_codLoja > 0)
                preco = m_dados.PrecoDeEnvio(C, m_nivel, m_usarVenda, info->PrecoVenda);
        }
    }
    // The order matters: a code must exist before its product can be tested as inactive. An
    // inactive product still gets its description, price and price comparison below.
    if (C <= 0)
        l.status = SemVinculo;
    else if (!info)
        l.status = Incorreto;
    else if (info->Inativo)
        l.status = Inativo;
    else
        l.status = Ok;
    l.codproduto = C >= 1 ? QString::number(C) : QString();
    if (info) {
        l.produto = info->Descricao;
        l.preco_cadastro = FormatarPreco(preco);
        // Compared in cents: 10.00 against 10.005 is no difference.
        l.dif_preco = APrecoPlataforma > 0 && std::abs(APrecoPlataforma - preco) >= 0.01 - 1e-9;
    } else {
        l.produto.clear();
        l.preco_cadastro.clear();
        l.dif_preco = false;
    }
    l.cor = l.status == Ok ? m_cores.Sucesso : l.status == Inativo ? m_cores.Alerta : m_cores.Erro;
}

// Goes through the menu twice: first to collect the codes for Preparar, then to build the lines,
// so the lookups in the second pass need no statement per item.
void TManutencaoCardapioRegras::PreencherDoCardapio(const integracao::TCardapioDelivery& ACardapio) {
    m_linhas.clear();
    QList<int> codigos;
    for (const auto& cat : ACardapio.Categorias)
        for (const auto& it : cat->Itens)
            if (it->CodProduto >= 1)
                codigos << it->CodProduto;
    m_dados.Preparar(m_codLoja, codigos, m_nivel, m_usarVenda);
    for (const auto& cat : ACardapio.Categorias)
        for (const auto& it : cat->Itens) {
            int C = it->CodProduto;
            // The menu's own code wins when its product exists; otherwise the stored link is
            // tried. If code 40 is gone and the link says 12, the line uses 12; with no link it
            // keeps 40 and is marked as an incorrect link.
            if (!(C >= 1 && m_dados.ProdutoInfo(C))) {
                const int v = m_codLoja > 0 ? m_dados.CodProdutoVinculado(m_codLoja, it->IdExterno) : 0;
                if (v > 0)
                    C = v;
            }
            TLinhaCardapioV2 l;
            l.item = it->Descricao;
            l.preco_plataforma = FormatarPreco(it->Preco);
            l.id_externo = it->IdExterno;
            l.codigo_externo = it->CodigoExterno;
            PreencherVinculo(l, C, it->Preco);
            m_linhas << l;
        }
}

// Builds the lines from the stored links alone. They carry no platform price, so 0 is passed and
// no line shows a price difference. Without a store the list ends up empty.
void TManutencaoCardapioRegras::PreencherDosVinculos() {
    m_linhas.clear();
    if (m_codLoja <= 0)
        return;
    const auto vinculos = m_dados.VinculosDaLoja(m_codLoja);
    QList<int> codigos;
    for (const auto& v : vinculos)
        if (v.CodProduto >= 1)
            codigos << v.CodProduto;
    m_dados.Preparar(m_codLoja, codigos, m_nivel, m_usarVenda);
    for (const auto& v : vinculos) {
        TLinhaCardapioV2 l;
        l.item = v.NomeItemExterno;
        l.id_externo = v.IdItemExterno;
        l.codigo_externo = v.CodigoExterno;
        PreencherVinculo(l, v.CodProduto, 0);
        m_linhas << l;
    }
}

// Positions 1 to 4 pick a status, so 2 keeps only the unlinked lines; any other position removes
// the status filter.
void TManutencaoCardapioRegras::DefinirFiltro(int i, const QString& ABusca) {
    static const QStringList status = {QString(), Ok, SemVinculo, Incorreto, Inativo};
    m_filtroStatus = i >= 1 && i <= 4 ? status[i] : QString();
    m_filtroBusca = ABusca.trimmed().toLower();
}

// The search looks for one unbroken piece of text in the item, product, code and external id
// joined by spaces, so "12" also finds code 312. Both filters must match.
bool TManutencaoCardapioRegras::Passa(const TLinhaCardapioV2& l) const {
    if (!m_filtroStatus.isEmpty() && l.status.compare(m_filtroStatus, Qt::CaseInsensitive) != 0)
        return false;
    if (!m_filtroBusca.isEmpty()) {
        const QString t = l.item.toLower() + QLatin1Char(' ') + l.produto.toLower() + QLatin1Char(' ') + l.codproduto +
                          QLatin1Char(' ') + l.id_externo.toLower();
        if (!t.contains(m_filtroBusca))
            return false;
    }
    return true;
}

// The pointers lead into m_linhas and stop being valid when the lines are filled again.
QList<const TLinhaCardapioV2*> TManutencaoCardapioRegras::Visiveis() const {
    QList<const TLinhaCardapioV2*> r;
    for (const auto& l : m_linhas)
        if (Passa(l))
            r << &l;
    return r;
}

// Gives the first line with exactly this id, open to changes, or null when there is none.
TLinhaCardapioV2* TManutencaoCardapioRegras::Linha(const QString& AIdExterno) {
    for (auto& l : m_linhas)
        if (l.id_externo == AIdExterno)
            return &l;
    return nullptr;
}

// Counts only the lines that pass the filter, and everything but OK is to be resolved: three OK
// and two others give "2 a resolver · 3 ok". With no visible line the text is empty.
QString TManutencaoCardapioRegras::Contador() const {
    int ok = 0, outros = 0;
    for (const auto* l : Visiveis())
        (l->status == Ok ? ok : outros)++;
    if (ok + outros == 0)
        return QString();
    if (outros > 0)
        return QStringLiteral("%1 a resolver · %2 ok").arg(outros).arg(ok);
    return QStringLiteral("%1 vinculados").arg(ok);
}

TCardCardapioV2 TManutencaoCardapioRegras::Card(const TLinhaCardapioV2& l) const {
    TCardCardapioV2 c;
    const QString sep = QStringLiteral("  ·  ");
    if (l.status == SemVinculo) {
        c.Badge = QStringLiteral("SEM VÍNCULO");
        c.CorBadge = m_cores.Erro;
    } else if (l.status == Incorreto) {
        c.Badge = QStringLiteral("Cód. ") + l.codproduto + sep + QStringLiteral("produto não existe mais");
        c.CorBadge = m_cores.Erro;
    } else if (l.status == Inativo) {
        c.Badge = QStringLiteral("Cód. ") + l.codproduto + sep + l.produto + QStringLiteral("  (INATIVO)");
        c.CorBadge = m_cores.Alerta;
    } else {
        c.Badge = QStringLiteral("Cód. ") + l.codproduto + sep + l.produto;
        c.CorBadge = m_cores.Sucesso;
    }
    c.CorPrecoPlataforma = l.dif_preco ? m_cores.Alerta : m_cores.TextoMuted;
    c.CorPrecoCadastro = l.dif_preco ? m_cores.Alerta : m_cores.Texto;
    // Depends on the code and not on the status, so a line whose product no longer exists still
    // offers to change the link.
    const bool vinculado = !l.codproduto.trimmed().isEmpty();
    c.TextoVincular = vinculado ? QStringLiteral("Trocar vínculo") : QStringLiteral("Vincular produto");
    // With the patch permission the button appears on every linked line, even when prices agree;
    // otherwise it needs the price permission and a price difference.
    if (m_podePatch) {
        c.TextoPreco = QStringLiteral("Atualizar no iFood");
        c.PrecoVisivel = vinculado;
    } else {
        c.TextoPreco = QStringLiteral("Enviar preço");
        c.PrecoVisivel = m_podePreco && vinculado && l.dif_preco;
    }
    return c;
}

// Holds one action at a time: a request is refused while another waits, and acNada is never
// accepted. The slot opens again through TomarAcao or a new DefinirLoja.
bool TManutencaoCardapioRegras::SolicitarAcao(TAcaoCardapioV2 AAcao) {
    if (m_acao != acNada || AAcao == acNada)
        return false;
    m_acao = AAcao;
    return true;
}

// Reads and clears in one step, so an action is handed out once; the next call gives acNada until
// another request is accepted.
TAcaoCardapioV2 TManutencaoCardapioRegras::TomarAcao() {
    const TAcaoCardapioV2 a = m_acao;
    m_acao = acNada;
    return a;
}

} // namespace mesalto::entrega
