#include "cardapio/previa_opcoes.h"

#include "plataforma/nucleo/formatador.h"

#include <cmath>

namespace mesalto::cardapio {

namespace {
bool ehQuantidade(const TGrupoOpcaoC& g) { return g.Modo == QLatin1String("QUANTIDADE"); }
bool ehUnico(const TGrupoOpcaoC& g) { return g.Modo != QLatin1String("MULTIPLO") && !ehQuantidade(g); }
} // namespace

QString PreviewModel::Chave(const TGrupoOpcaoC& g, const TItemOpcaoC& o)
{
    return QStringLiteral("%1:%2").arg(g.Id).arg(o.CodProduto);
}

void PreviewModel::LimparEscolhas()
{
    m_escolhas.clear();
    m_qtds.clear();
}

void PreviewModel::MontarPreview()
{
    m_linhas.clear();
    for (int g = 0; g < int(m_grupos.size()); ++g) {
        if (!m_grupos[g].Oferece)
            continue;
        m_linhas.append({g, -1});
        for (int o = 0; o < int(m_grupos[g].Itens.size()); ++o)
            m_linhas.append({g, o});
    }
    calcularTotal();
}

bool PreviewModel::EhCabecalho(int linha) const
{
    return valida(linha) && m_linhas[linha].Opcao < 0;
}

int PreviewModel::Contagem(int grupo) const
{
    const TGrupoOpcaoC& g = m_grupos[grupo];
    if (ehQuantidade(g)) {
        double soma = 0;
        for (const auto& o : g.Itens)
            soma += std::nearbyint(m_qtds.value(Chave(g, o), 0.0)); // ties to even
        return int(soma);
    }
    int n = 0;
    for (const auto& o : g.Itens)
        n += m_escolhas.value(Chave(g, o), false) ? 1 : 0;
    return n;
}

PreviewModel::Selo PreviewModel::SeloDe(int linha) const
{
    Selo s;
    if (!EhCabecalho(linha))
        return s;
    const int g = m_linhas[linha].Grupo;
    const int minimo = m_grupos[g].MinimoEfetivo();
    if (minimo <= 0)
        return s;
    s.Visivel = true;
    const int n = Contagem(g);
    s.Falta = n < minimo;
    s.Texto = s.Falta ? QStringLiteral("FALTA %1").arg(minimo - n) : QStringLiteral("OK");
    return s;
}

bool PreviewModel::Marcado(int linha) const
{
    if (!valida(linha) || EhCabecalho(linha))
        return false;
    const auto& l = m_linhas[linha];
    return m_escolhas.value(Chave(m_grupos[l.Grupo], m_grupos[l.Grupo].Itens[l.Opcao]), false);
}

double PreviewModel::Quantidade(int linha) const
{
    if (!valida(linha) || EhCabecalho(linha))
        return 0;
    const auto& l = m_linhas[linha];
    return m_qtds.value(Chave(m_grupos[l.Grupo], m_grupos[l.Grupo].Itens[l.Opcao]), 0.0);
}

QString PreviewModel::PrecoTexto(int linha) const
{
    if (!valida(linha) || EhCabecalho(linha))
        return {};
    const auto& l = m_linhas[linha];
    const auto& g = m_grupos[l.Grupo];
    const double preco = g.Itens[l.Opcao].Preco;
    return g.Paga() && preco > 0 ? QStringLiteral("+ ") + FormatarMoeda(preco) : QStringLiteral("grátis");
}

void PreviewModel::avisoRegra(const TGrupoOpcaoC& g)
{
    m_aviso = QStringLiteral("\"%1\" aceita no máximo %2.").arg(g.TituloNoApp()).arg(g.Maximo);
    m_tipoAviso = TipoAviso::Alerta;
}

void PreviewModel::limparAviso()
{
    m_aviso.clear();
    m_tipoAviso = TipoAviso::Nenhum;
}

void PreviewModel::Clicar(int linha)
{
    if (!valida(linha) || EhCabecalho(linha))
        return;
    const auto& l = m_linhas[linha];
    TGrupoOpcaoC& g = m_grupos[l.Grupo];
    if (ehQuantidade(g))
        return;
    const QString chave = Chave(g, g.Itens[l.Opcao]);
    if (m_escolhas.value(chave, false)) {
        m_escolhas.insert(chave, false);
    } else {
        if (!ehUnico(g)) {
            if (Contagem(l.Grupo) >= g.Maximo) {
                avisoRegra(g);
                return;
            }
        } else {
            for (const auto& o : g.Itens)
                m_escolhas.remove(Chave(g, o));
        }
        m_escolhas.insert(chave, true);
    }
    limparAviso();
    calcularTotal();
}

double PreviewModel::MudarQuantidade(int linha, double valor)
{
    if (!valida(linha) || EhCabecalho(linha))
        return 0;
    const auto& l = m_linhas[linha];
    const TGrupoOpcaoC& g = m_grupos[l.Grupo];
    const QString chave = Chave(g, g.Itens[l.Opcao]);
    m_qtds.insert(chave, valor);
    if (g.Maximo > 0) {
        double soma = 0;
        for (const auto& o : g.Itens)
            soma += m_qtds.value(Chave(g, o), 0.0);
        if (soma > g.Maximo) {
            valor -= soma - g.Maximo;
            m_qtds.insert(chave, valor);
            avisoRegra(g);
            calcularTotal();
            return valor;
        }
    }
    limparAviso();
    calcularTotal();
    return valor;
}

bool PreviewModel::Reordenar(int de, int para)
{
    if (!valida(de) || !valida(para))
        return false;
    const Linha a = m_linhas[de], b = m_linhas[para];
    if (a.Opcao < 0 || b.Opcao < 0 || a.Grupo != b.Grupo) {
        m_aviso = QStringLiteral("A ordem só muda dentro do mesmo grupo.");
        m_tipoAviso = TipoAviso::Alerta;
        return false;
    }
    auto& itens = m_grupos[a.Grupo].Itens;
    TItemOpcaoC movido = itens[a.Opcao];
    itens.erase(itens.begin() + a.Opcao);
    itens.insert(itens.begin() + b.Opcao, movido);
    for (int i = 0; i < int(itens.size()); ++i)
        itens[i].Posicao = i + 1;
    limparAviso();
    MontarPreview();
    return true;
}

void PreviewModel::MudouModo(int grupo)
{
    const TGrupoOpcaoC& g = m_grupos[grupo];
    for (const auto& o : g.Itens) {
        m_escolhas.remove(Chave(g, o));
        m_qtds.remove(Chave(g, o));
    }
}

QString PreviewModel::TextoTotal() const
{
    return QStringLiteral("Total do item: ") + FormatarMoeda(m_total);
}

void PreviewModel::calcularTotal()
{
    m_total = m_precoBase;
    QString falta;
    for (int gi = 0; gi < int(m_grupos.size()); ++gi) {
        const TGrupoOpcaoC& g = m_grupos[gi];
        if (!g.Oferece)
            continue;
        if (g.Paga()) {
            for (const auto& o : g.Itens) {
                if (ehQuantidade(g))
                    m_total += o.Preco * m_qtds.value(Chave(g, o), 0.0);
                else if (m_escolhas.value(Chave(g, o), false))
                    m_total += o.Preco;
            }
        }
        if (falta.isEmpty() && g.MinimoEfetivo() > 0 && Contagem(gi) < g.MinimoEfetivo())
            falta = QStringLiteral("Falta escolher: %1. %2").arg(g.Posicao).arg(g.TituloNoApp());
    }
    if (!falta.isEmpty()) {
        m_aviso = falta;
        m_tipoAviso = TipoAviso::Erro;
    } else if (m_tipoAviso == TipoAviso::Erro) {
        limparAviso();
    }
}

} // namespace mesalto::cardapio
