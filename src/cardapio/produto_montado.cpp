#include "cardapio/produto_montado.h"

#include "domain/controllers/catalogo.h"
#include "domain/entidades/catalogo.h"
#include "orm/dao.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/dialogos.h"

#include <algorithm>

namespace mesalto::cardapio {

int TGrupoMontadoC::TotalVivos() const
{
    return int(std::count_if(Itens.cbegin(), Itens.cend(), [](const TItemMontadoC& i) { return !i.Excluido; }));
}

BuiltToOrderModel::BuiltToOrderModel(bd::Conexao& c) : m_c(c) {}

bool BuiltToOrderModel::Carregar(int codProduto)
{
    const auto p = domain::TController_Produto(m_c).Buscar(codProduto);
    if (!p || p->Codproduto <= 0) {
        shell::ExibirMensagem(QStringLiteral("Produto não encontrado."));
        FCodProduto = 0;
        return false;
    }
    FCodProduto = p->Codproduto;
    FDescricaoProduto = p->Descricao;
    FPrecoProduto = p->Preco;
    FCodGrupoOriginal = p->CodGrupoOpcoes;
    FQtdOriginal = FQtdOpcoes = p->QtdOpcoes;
    FGrupos.clear();
    FIndiceSel = -1;
    auto dao = orm::TqvDAO<TGrupoOpcoes>::New(m_c, true);
    dao->Find();
    for (const auto& r : dao->Itens()) {
        TGrupoMontadoC g;
        g.CodGrupo = r->Codgrupoopcoes;
        g.Descricao = r->Descricao;
        g.Observacao = r->Observacao;
        g.ExibirAssistente = r->Exibirassistente;
        if (FCodGrupoOriginal > 0 && g.CodGrupo == FCodGrupoOriginal)
            FIndiceSel = int(FGrupos.size());
        FGrupos.push_back(std::move(g));
    }
    if (TGrupoMontadoC* g = Selecionado())
        carregarItens(*g);
    return true;
}

void BuiltToOrderModel::carregarItens(TGrupoMontadoC& g)
{
    if (g.CodGrupo <= 0 || g.ItensCarregados)
        return;
    auto dao = orm::TqvDAO<domain::TOpcoesItens>::New(m_c, true);
    dao->AddWhere(QStringLiteral("codgrupoopcoes"), g.CodGrupo).Find();
    for (const auto& r : dao->Itens())
        g.Itens.push_back({r->Codopcoesitens, r->Descricao, r->Posicao, false});
    std::stable_sort(g.Itens.begin(), g.Itens.end(), [](const TItemMontadoC& a, const TItemMontadoC& b) {
        return a.Posicao != b.Posicao ? a.Posicao < b.Posicao : a.Descricao.compare(b.Descricao, Qt::CaseInsensitive) < 0;
    });
    g.ItensCarregados = true;
}

QStringList BuiltToOrderModel::NomesDoCombo() const
{
    QStringList r;
    for (const auto& g : FGrupos)
        r << (g.CodGrupo == 0 && g.Descricao.trimmed().isEmpty() ? QStringLiteral("(grupo novo)") : g.Descricao);
    return r;
}

void BuiltToOrderModel::Escolher(int indice)
{
    if (indice < 0 || indice >= int(FGrupos.size()) || indice == FIndiceSel)
        return;
    FIndiceSel = indice;
    carregarItens(FGrupos[size_t(indice)]);
    GarantirLimite();
}

void BuiltToOrderModel::NovoGrupo()
{
    TGrupoMontadoC g;
    g.ItensCarregados = true;
    g.Alterado = true;
    FGrupos.push_back(std::move(g));
    FIndiceSel = int(FGrupos.size()) - 1;
    GarantirLimite();
}

void BuiltToOrderModel::TirarGrupo()
{
    const TGrupoMontadoC* g = Selecionado();
    if (!g)
        return;
    if (g->CodGrupo == 0)
        FGrupos.erase(FGrupos.begin() + FIndiceSel);
    FIndiceSel = -1;
}

void BuiltToOrderModel::MudarNome(const QString& t)
{
    if (TGrupoMontadoC* g = Selecionado()) {
        g->Descricao = t;
        g->Alterado = true;
    }
}

void BuiltToOrderModel::MudarPergunta(const QString& t)
{
    if (TGrupoMontadoC* g = Selecionado()) {
        g->Observacao = t;
        g->Alterado = true;
    }
}

void BuiltToOrderModel::MudarAtivo(bool ativo)
{
    if (TGrupoMontadoC* g = Selecionado()) {
        g->ExibirAssistente = ativo;
        g->Alterado = true;
    }
}

void BuiltToOrderModel::renumerar(TGrupoMontadoC& g)
{
    int n = 0;
    for (auto& i : g.Itens)
        if (!i.Excluido)
            i.Posicao = ++n;
}

QString BuiltToOrderModel::AdicionarItem(const QString& texto)
{
    TGrupoMontadoC* g = Selecionado();
    if (!g)
        return QStringLiteral("Escolha (ou crie) um grupo antes de acrescentar opções.");
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    for (const auto& i : g->Itens)
        if (!i.Excluido && i.Descricao.compare(t, Qt::CaseInsensitive) == 0)
            return QStringLiteral("\"%1\" já está neste grupo.").arg(t);
    g->Itens.push_back({0, t, 0, false});
    renumerar(*g);
    return {};
}

bool BuiltToOrderModel::RemoverItem(int indice)
{
    TGrupoMontadoC* g = Selecionado();
    if (!g || indice < 0 || indice >= int(g->Itens.size()) || g->Itens[size_t(indice)].Excluido)
        return false;
    if (g->Itens[size_t(indice)].CodItem == 0)
        g->Itens.erase(g->Itens.begin() + indice);
    else
        g->Itens[size_t(indice)].Excluido = true;
    renumerar(*g);
    return true;
}

void BuiltToOrderModel::RenomearItem(int indice, const QString& texto)
{
    TGrupoMontadoC* g = Selecionado();
    if (g && indice >= 0 && indice < int(g->Itens.size()) && !texto.trimmed().isEmpty())
        g->Itens[size_t(indice)].Descricao = texto.trimmed();
}

void BuiltToOrderModel::MoverItem(int deIndice, int paraIndice)
{
    TGrupoMontadoC* g = Selecionado();
    if (!g || deIndice == paraIndice || deIndice < 0 || paraIndice < 0 || deIndice >= int(g->Itens.size()) ||
        paraIndice >= int(g->Itens.size()))
        return;
    TItemMontadoC i = g->Itens[size_t(deIndice)];
    g->Itens.erase(g->Itens.begin() + deIndice);
    g->Itens.insert(g->Itens.begin() + paraIndice, i);
    renumerar(*g);
}

QList<int> BuiltToOrderModel::ItensVivos() const
{
    QList<int> r;
    if (const TGrupoMontadoC* g = Selecionado())
        for (int i = 0; i < int(g->Itens.size()); ++i)
            if (!g->Itens[size_t(i)].Excluido)
                r << i;
    return r;
}

void BuiltToOrderModel::GarantirLimite()
{
    if (FQtdOpcoes <= 0)
        FQtdOpcoes = 1;
}

QStringList BuiltToOrderModel::ItensLimite() const
{
    QStringList r;
    for (int v = 1; v <= 10; ++v)
        r << QStringLiteral("até %1").arg(v);
    if (FQtdOpcoes > 10)
        r << QStringLiteral("até %1").arg(FQtdOpcoes);
    r << QStringLiteral("digitar...");
    return r;
}

int BuiltToOrderModel::IndiceLimite() const
{
    return FQtdOpcoes > 0 ? int(ItensLimite().indexOf(QStringLiteral("até %1").arg(FQtdOpcoes))) : -1;
}

QString BuiltToOrderModel::Validar() const
{
    const TGrupoMontadoC* g = Selecionado();
    if (!g)
        return {};
    if (g->Descricao.trimmed().isEmpty())
        return QStringLiteral("Dê um nome ao grupo de opções.");
    const int vivos = g->TotalVivos();
    if (vivos == 0)
        return QStringLiteral("O grupo precisa de pelo menos uma opção.");
    if (FQtdOpcoes <= 0)
        return QStringLiteral("Diga quantas opções o cliente escolhe em \"%1\" (1 a %2).").arg(g->Descricao).arg(vivos);
    if (vivos < FQtdOpcoes)
        return QStringLiteral("O limite (%1) é maior que as %2 opção(ões) do grupo.").arg(FQtdOpcoes).arg(vivos);
    return {};
}

QString BuiltToOrderModel::TextoGrupoPreview() const
{
    const TGrupoMontadoC* g = Selecionado();
    if (!g)
        return QStringLiteral("(o grupo de opções aparece aqui quando você escolher na etapa 3)");
    return QStringLiteral("%1  (%2 opção(ões))").arg(g->Descricao.isEmpty() ? QStringLiteral("(sem nome)") : g->Descricao).arg(g->TotalVivos());
}

BuiltToOrderModel::Rodape BuiltToOrderModel::RodapeDoPasso(int passo, int adicionais) const
{
    Rodape r;
    switch (passo) {
    case 0:
        r.Status = QStringLiteral("Confira o produto e avance");
        break;
    case 1:
        r.Status = adicionais > 0 ? QStringLiteral("%1 grupo(s) de adicionais").arg(adicionais)
                                  : QStringLiteral("Nenhum adicional — o cliente só escolhe as opções");
        break;
    case 2: {
        const QString v = Validar();
        r.PodeAvancar = v.isEmpty();
        const TGrupoMontadoC* g = Selecionado();
        if (!v.isEmpty())
            r.Status = v;
        else if (g)
            r.Status = QStringLiteral("%1 · cliente marca até %2 de %3 opção(ões)").arg(g->Descricao).arg(FQtdOpcoes).arg(g->TotalVivos());
        else
            r.Status = QStringLiteral("Sem grupo de opções — este produto não vai perguntar nada");
        break;
    }
    default:
        r.Status = QStringLiteral("Confira e clique em Concluir");
    }
    return r;
}

QString BuiltToOrderModel::RotuloOpcoesDoCard() const
{
    const TGrupoMontadoC* g = Selecionado();
    if (!g)
        return {};
    if (g->CodGrupo == 0)
        return QStringLiteral("novo · %1 opção(ões)").arg(g->TotalVivos());
    return g->ItensCarregados ? QStringLiteral("%1 opção(ões)").arg(g->TotalVivos()) : QStringLiteral("ver opções...");
}

QString BuiltToOrderModel::TituloPainelItens() const
{
    const TGrupoMontadoC* g = Selecionado();
    if (!g)
        return QStringLiteral("Opções — nenhum grupo escolhido");
    return g->Descricao.trimmed().isEmpty() ? QStringLiteral("Opções do grupo novo") : QStringLiteral("Opções de ") + g->Descricao;
}

QList<TLinhaResumo> BuiltToOrderModel::Resumo() const
{
    using T = TTipoLinhaResumo;
    QList<TLinhaResumo> r{{T::Titulo, QStringLiteral("Grupo de opções")}};
    const TGrupoMontadoC* g = Selecionado();
    if (!g) {
        r << (FCodGrupoOriginal <= 0
                  ? TLinhaResumo{T::Neutro, QStringLiteral("Este produto não usa grupo de opções")}
                  : TLinhaResumo{T::Novo, QStringLiteral("Este produto deixa de usar grupo de opções (o grupo continua no cadastro)")});
        return r;
    }
    if (g->CodGrupo == 0)
        r << TLinhaResumo{T::Novo, QStringLiteral("Criar o grupo \"%1\"").arg(g->Descricao)};
    else if (g->Alterado)
        r << TLinhaResumo{T::Novo, QStringLiteral("Atualizar o grupo \"%1\"").arg(g->Descricao)};
    else
        r << TLinhaResumo{T::Mantido, QStringLiteral("Grupo \"%1\" (sem alteração)").arg(g->Descricao)};
    if (!g->Observacao.isEmpty())
        r << TLinhaResumo{T::Mantido, QStringLiteral("Pergunta no app: ") + g->Observacao};
    if (!g->ExibirAssistente)
        r << TLinhaResumo{T::Pendente, QStringLiteral("Grupo NÃO aparece no assistente de venda")};
    r << TLinhaResumo{T::Separador, {}} << TLinhaResumo{T::Titulo, QStringLiteral("Opções do grupo")};
    int novas = 0, removidas = 0;
    for (const auto& i : g->Itens) {
        if (i.Excluido) {
            r << TLinhaResumo{T::Removido, i.Descricao};
            ++removidas;
        } else if (i.CodItem > 0) {
            r << TLinhaResumo{T::Mantido, QStringLiteral("%1. %2").arg(i.Posicao).arg(i.Descricao)};
        } else {
            r << TLinhaResumo{T::Novo, QStringLiteral("%1. %2").arg(i.Posicao).arg(i.Descricao)};
            ++novas;
        }
    }
    r << TLinhaResumo{T::Separador, {}} << TLinhaResumo{T::Titulo, QStringLiteral("Produto")};
    if (g->CodGrupo > 0 && g->CodGrupo == FCodGrupoOriginal)
        r << TLinhaResumo{T::Mantido, QStringLiteral("Grupo do produto sem alteração")};
    else
        r << TLinhaResumo{T::Novo, QStringLiteral("%1 passa a usar o grupo \"%2\"").arg(FDescricaoProduto, g->Descricao)};
    if (FQtdOpcoes == FQtdOriginal)
        r << TLinhaResumo{T::Mantido, QStringLiteral("O cliente escolhe %1 opção(ões)").arg(FQtdOpcoes)};
    else
        r << TLinhaResumo{T::Novo, QStringLiteral("O cliente escolherá %1 opção(ões) (antes: %2)").arg(FQtdOpcoes).arg(FQtdOriginal)};
    if (novas || removidas) {
        r << TLinhaResumo{T::Separador, {}};
        if (novas)
            r << TLinhaResumo{T::Titulo, QStringLiteral("%1 opção(ões) nova(s)").arg(novas)};
        if (removidas)
            r << TLinhaResumo{T::Titulo, QStringLiteral("%1 opção(ões) removida(s)").arg(removidas)};
    }
    return r;
}

bool BuiltToOrderModel::Gravar(const std::function<void()>& gravarAdicionais)
{
    const QString v = Validar();
    if (!v.isEmpty()) {
        shell::ExibirMensagem(v);
        return false;
    }
    domain::TController_Produto ctl(m_c);
    TGrupoMontadoC* g = Selecionado();
    // The model's keys change only after the commit: a rolled-back write inserts again next time.
    TGrupoMontadoC escrito = g ? *g : TGrupoMontadoC{};
    bd::Transacao t(m_c);
    if (!g) {
        if (!ctl.Existe(QString::number(FCodProduto))) {
            t.desfazer();
            shell::ExibirMensagem(QStringLiteral("Produto não encontrado na gravação."));
            return false;
        }
        ctl.GravarGrupoOpcoes(FCodProduto, 0, 0);
        if (gravarAdicionais)
            gravarAdicionais();
        t.confirmar();
        FCodGrupoOriginal = 0;
        FQtdOriginal = 0;
        return true;
    }
    const QDateTime agora = QDateTime::currentDateTime();
    if (escrito.CodGrupo == 0 || escrito.Alterado) {
        auto dao = orm::TqvDAO<TGrupoOpcoes>::New(m_c, true);
        std::unique_ptr<TGrupoOpcoes> e;
        if (escrito.CodGrupo == 0) {
            e = std::make_unique<TGrupoOpcoes>();
            e->Created_at = agora;
        } else {
            dao->AddWhere(QStringLiteral("codgrupoopcoes"), escrito.CodGrupo).Find(1);
            if (dao->Itens().empty()) {
                t.desfazer();
                shell::ExibirMensagem(QStringLiteral("O grupo de opções não foi encontrado para atualizar."));
                return false;
            }
            e = dao->First();
        }
        e->Descricao = escrito.Descricao.trimmed();
        e->Observacao = escrito.Observacao.trimmed();
        e->Exibirassistente = escrito.ExibirAssistente;
        e->Updated_at = agora;
        dao->InsertOrUpdate(*e);
        escrito.CodGrupo = e->Codgrupoopcoes;
    }
    if (escrito.CodGrupo <= 0) {
        t.desfazer();
        shell::ExibirMensagem(QStringLiteral("Não foi possível gravar o grupo de opções."));
        return false;
    }
    auto daoItens = orm::TqvDAO<domain::TOpcoesItens>::New(m_c, true);
    std::vector<TItemMontadoC> vivos;
    for (auto& i : escrito.Itens) {
        if (i.Excluido) {
            if (i.CodItem > 0)
                daoItens->Delete(QStringLiteral("codopcoesitens"), i.CodItem);
            continue;
        }
        std::unique_ptr<domain::TOpcoesItens> e;
        if (i.CodItem == 0) {
            e = std::make_unique<domain::TOpcoesItens>();
            e->Created_at = agora;
        } else {
            daoItens->AddWhere(QStringLiteral("codopcoesitens"), i.CodItem).Find(1);
            if (daoItens->Itens().empty())
                continue; // removed elsewhere meanwhile
            e = daoItens->First();
        }
        e->Codgrupoopcoes = escrito.CodGrupo;
        e->Descricao = i.Descricao;
        e->Posicao = i.Posicao;
        e->Updated_at = agora;
        daoItens->InsertOrUpdate(*e);
        i.CodItem = e->Codopcoesitens;
        vivos.push_back(i);
    }
    if (!ctl.Existe(QString::number(FCodProduto))) {
        t.desfazer();
        shell::ExibirMensagem(QStringLiteral("Produto não encontrado na gravação."));
        return false;
    }
    ctl.GravarGrupoOpcoes(FCodProduto, escrito.CodGrupo, FQtdOpcoes);
    if (gravarAdicionais)
        gravarAdicionais();
    t.confirmar();
    escrito.Itens = vivos;
    escrito.Alterado = false;
    *g = escrito;
    FCodGrupoOriginal = escrito.CodGrupo;
    FQtdOriginal = FQtdOpcoes;
    return true;
}

} // namespace mesalto::cardapio
