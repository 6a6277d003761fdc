/*
 * Keeps the state behind the send-products screen: the loaded rows, the marks by product code and
 * the current filter. Carregar resets all three, the filter decides which rows are visible and can
 * be marked in bulk, and Enviar turns the marks into a confirmed publication and its summary.
 * Marks are independent of the filter, so a marked row stays marked while hidden. Asking and
 * publishing go through the callbacks given to Enviar.
 */
#include "entrega/enviar_produtos_regras.h"
#include "plataforma/nucleo/contagem.h"

#include <QSet>

namespace mesalto::entrega {

// Replaces the rows and drops marks and filter, since both refer to the previous list. Pointers
// handed out earlier by Visiveis end here.
void TEnviarProdutosRegras::Carregar(QList<TProdutoEnvioV2> ALinhas) {
    m_linhas = std::move(ALinhas);
    m_marcas.clear();
    QStringList nomes;
    QSet<QString> vistos;
    for (auto& p : m_linhas) {
        // The first match wins: a product both blocked and inactive gets the Erro colour.
        p.cor = p.bloqueado ? m_cores.Erro : p.inativo ? m_cores.Alerta : p.no_cardapio ? m_cores.Borda : m_cores.Sucesso;
        const QString g = p.grupo.trimmed();
        // Groups are compared trimmed and without case, and the first spelling met is kept:
        // "Bebidas" and " bebidas " give one entry, "Bebidas".
        if (!g.isEmpty() && !vistos.contains(g.toLower())) {
            vistos << g.toLower();
            nomes << g;
        }
    }
    std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0;
    });
    m_grupos = QStringList{QStringLiteral("Todos")} + nomes;
    m_busca.clear();
    m_grupo.clear();
    m_situacao = 0;
}

// Values out of range mean no restriction. Situation 0 is all, 1 only active, 2 only inactive.
void TEnviarProdutosRegras::DefinirFiltro(const QString& ABusca, int AIndiceGrupo, int ASituacao) {
    m_busca = ABusca.trimmed().toLower();
    m_grupo = AIndiceGrupo > 0 && AIndiceGrupo < m_grupos.size() ? m_grupos[AIndiceGrupo].toLower() : QString();
    m_situacao = ASituacao >= 0 && ASituacao <= 2 ? ASituacao : 0;
}

bool TEnviarProdutosRegras::FiltroAtivo() const {
    return !m_busca.isEmpty() || !m_grupo.isEmpty() || m_situacao != 0;
}

// All the set conditions must hold together; an empty one is skipped.
bool TEnviarProdutosRegras::Passa(const TProdutoEnvioV2& p) const {
    if (!m_grupo.isEmpty() && p.grupo.trimmed().toLower() != m_grupo)
        return false;
    if ((m_situacao == 1 && p.inativo) || (m_situacao == 2 && !p.inativo))
        return false;
    // The space keeps the end of the label from joining the start of the group into a false match.
    if (!m_busca.isEmpty() && !(p.rotulo.toLower() + QLatin1Char(' ') + p.grupo.toLower()).contains(m_busca))
        return false;
    return true;
}

// The pointers refer to the rows held here, so they must not be kept past the next Carregar.
QList<const TProdutoEnvioV2*> TEnviarProdutosRegras::Visiveis() const {
    QList<const TProdutoEnvioV2*> r;
    for (const auto& p : m_linhas)
        if (!FiltroAtivo() || Passa(p))
            r << &p;
    return r;
}

// Code 0 is ignored. Unmarking stores false and leaves the key, so a key being present doesn't
// mean the product is marked.
void TEnviarProdutosRegras::Marcar(int ACodProduto, bool AMarcado) {
    if (ACodProduto != 0)
        m_marcas[ACodProduto] = AMarcado;
}

// Touches only the rows that pass the filter; marks on hidden rows stay as they were.
void TEnviarProdutosRegras::MarcarTodos(bool AMarcado) {
    for (const auto* p : Visiveis())
        Marcar(p->codproduto, AMarcado);
}

// Walks all the rows, not just the visible ones, so marked products hidden by the filter are sent
// as well, in list order.
QList<int> TEnviarProdutosRegras::CodigosMarcados() const {
    QList<int> r;
    for (const auto& p : m_linhas)
        if (Marcado(p.codproduto))
            r << p.codproduto;
    return r;
}

QString TEnviarProdutosRegras::Contador() const {
    return FormatarContagem(QuantidadeMarcados(), QStringLiteral("marcado"), QStringLiteral("marcados")) +
           QStringLiteral("  ·  %1 no filtro").arg(Visiveis().size());
}

QString TEnviarProdutosRegras::TextoBotaoEnviar() const {
    const int n = QuantidadeMarcados();
    return n == 0 ? QStringLiteral("Enviar produtos") : QStringLiteral("Enviar ") + FormatarContagem(n, QStringLiteral("produto"), QStringLiteral("produtos"));
}

// The group line describes the product's registration, while the destination tells what sending
// does to the menu. Being inactive changes only the group line and its colour.
TCardEnvioV2 TEnviarProdutosRegras::Card(const TProdutoEnvioV2& p) const {
    TCardEnvioV2 c;
    const QString sep = QStringLiteral("   ·   ");
    c.LinhaGrupo = p.grupo.trimmed().isEmpty() ? QStringLiteral("SEM GRUPO") : p.grupo.trimmed();
    if (p.eh_fachada && p.tem_adicionais)
        c.LinhaGrupo += sep + QStringLiteral("TAMANHOS + ADICIONAIS");
    else if (p.eh_fachada)
        c.LinhaGrupo += sep + QStringLiteral("TAMANHOS");
    else if (p.tem_adicionais)
        c.LinhaGrupo += sep + QStringLiteral("ADICIONAIS");
    if (p.inativo)
        c.LinhaGrupo += sep + QStringLiteral("INATIVO NO CADASTRO");
    c.CorGrupo = p.inativo ? m_cores.Alerta : m_cores.TextoMuted;
    // Blocked is tested before the menu flag, because a blocked product already on the menu must
    // read as leaving it.
    if (p.bloqueado) {
        c.Destino = QStringLiteral("SAI DO CARDÁPIO");
        c.CorDestino = m_cores.Erro;
        c.DestinoNegrito = true;
    } else if (p.no_cardapio) {
        c.Destino = QStringLiteral("já no cardápio");
        c.CorDestino = m_cores.TextoMuted;
    } else {
        c.Destino = QStringLiteral("NOVO NO CARDÁPIO");
        c.CorDestino = m_cores.Sucesso;
        c.DestinoNegrito = true;
    }
    return c;
}

QString TEnviarProdutosRegras::MensagemConfirmacao(int N, const QString& APlataforma) {
    return QStringLiteral("Enviar %1 produto(s) para %2?").arg(N).arg(APlataforma);
}

// N is the number of products submitted. With N = 5, 3 sent and 2 failed, the introduction reads
// "3 de 5 produtos foram enviados; 2 não passaram."
TResumoEnvioV2 TEnviarProdutosRegras::Resumo(const integracao::TResultadoPublicacaoLote& l, int N) {
    TResumoEnvioV2 r;
    if (l.Criados > 0)
        r.Sucessos << QStringLiteral("%1 criado(s) no cardápio da plataforma").arg(l.Criados);
    if (l.Atualizados > 0)
        r.Sucessos << QStringLiteral("%1 atualizado(s) no cardápio da plataforma").arg(l.Atualizados);
    r.Falhas = l.Erros;
    // Warnings follow the errors in the same list, and the prefix tells them apart.
    for (const QString& a : l.Avisos)
        r.Falhas << QStringLiteral("AVISO — ") + a;
    const int enviados = l.Enviados();
    if (l.Falhas == 0)
        r.Introducao = QStringLiteral("Envio concluído: %1 de %2 produtos chegaram ao cardápio.").arg(enviados).arg(N);
    else if (enviados > 0)
        r.Introducao = QStringLiteral("%1 de %2 produtos foram enviados; %3 não passaram.").arg(enviados).arg(N).arg(l.Falhas);
    else
        r.Introducao = QStringLiteral(
            "Nenhum produto foi enviado. O cadastro do Vianor não mudou — dá para corrigir e tentar de novo.");
    const int avisos = int(l.Avisos.size());
    if (avisos > 0)
        r.Introducao += QStringLiteral(" %1 parte(s) do cadastro não foram enviadas — veja abaixo.").arg(avisos);
    if (avisos > 0 && l.Falhas > 0)
        r.CabecalhoFalhas = QStringLiteral("%1 não enviado(s) e %2 aviso(s)").arg(l.Falhas).arg(avisos);
    else if (avisos > 0)
        r.CabecalhoFalhas = QStringLiteral("%1 aviso(s)").arg(avisos);
    else
        r.CabecalhoFalhas = QStringLiteral("%1 não enviado(s)").arg(l.Falhas);
    return r;
}

// Returns true only after publishing. False with a notice means a precondition failed; false with
// an empty notice means the user declined. AResumo is written only on success.
bool TEnviarProdutosRegras::Enviar(bool ATemLoja, const QString& APlataforma,
                                   const std::function<bool(const QString&)>& AConfirmar,
                                   const std::function<integracao::TResultadoPublicacaoLote(const QList<int>&)>& APublicar,
                                   TResumoEnvioV2& AResumo, QString& AAviso) {
    AAviso.clear();
    if (!ATemLoja) {
        AAviso = QStringLiteral("Loja de integração não definida.");
        return false;
    }
    const QList<int> codigos = CodigosMarcados();
    if (codigos.isEmpty()) {
        AAviso = QStringLiteral("Nenhum produto marcado para enviar.");
        return false;
    }
    if (!AConfirmar(MensagemConfirmacao(int(codigos.size()), APlataforma)))
        return false;
    AResumo = Resumo(APublicar(codigos), int(codigos.size()));
    // Marks are cleared even when some products failed, so a retry needs them marked again. If
    // publishing throws, this line isn't reached and the marks remain.
    m_marcas.clear();
    return true;
}

} // namespace mesalto::entrega
