/*
 * Holds a working copy of the menu's groups, products and printer links in memory, lets the
 * operator change it, and writes just the differences back in one transaction. Carregar fills the
 * copy and has to run first; records keep their loaded values beside the current ones, and
 * comparing the two tells what is pending. The selected group, selected product and search texts
 * are shared state: the listing methods return indexes filtered by them, and edits act on the
 * selection or on the list shown. Descartar and a successful Salvar load everything again, which
 * sets a new baseline.
 */
#include "cardapio/cardapio_config.h"
#include "plataforma/nucleo/frase_operador.h"

#include "shell/dialogos.h"
#include "shell/erro_operador.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace mesalto::cardapio {

MenuConfigModel::MenuConfigModel(bd::Conexao& c, TPublicoCardapioC publico) : m_c(c), FPublico(publico) {}

void MenuConfigModel::carregarProdutos()
{
    FProdutos.clear();
    // The inner join drops products without a group row. A null posicao counts as 999999, so such
    // products normally sort after the placed ones of their group, by description.
    const auto q = m_c.executar(QStringLiteral(
        "select p.codproduto, p.codgrupo, p.descricao, coalesce(p.preco, 0), coalesce(p.exibirtablet, false), "
        "coalesce(p.exibirnoappcliente, false), coalesce(p.codproduto_fachada, 0), coalesce(f.descricao, ''), "
        "coalesce(p.eh_fachada, false), coalesce(p.codgrupoopcoes, 0) > 0, coalesce(p.tem_adicionais, false) "
        "from produto p join grupo g on g.codgrupo = p.codgrupo left join produto f on f.codproduto = p.codproduto_fachada "
        "where not coalesce(g.ingresso, false) and not coalesce(p.inativo, false) and p.codproduto_fachada is null "
        "order by p.codgrupo, coalesce(p.posicao, 999999), p.descricao"));
    FProdutos.reserve(size_t(q.linhas()));
    int grupoAnterior = -1, pos = 0;
    for (int i = 0; i < q.linhas(); ++i) {
        TProdutoCardapio p;
        p.CodProduto = q.valor(i, 0).toInt();
        // The O fields keep the value as loaded; a difference from the live field marks the
        // product pending and puts the column in the update.
        p.CodGrupo = p.OGrupo = q.valor(i, 1).toInt();
        p.Descricao = q.valor(i, 2).toString();
        p.Preco = q.valor(i, 3).toDouble();
        p.ExibirOp = p.OOp = q.valor(i, 4).toBool();
        p.ExibirCli = p.OCli = q.valor(i, 5).toBool();
        p.CodFachada = q.valor(i, 6).toInt();
        p.NomeFachada = q.valor(i, 7).toString();
        p.EhFachada = q.valor(i, 8).toBool();
        p.Montado = q.valor(i, 9).toBool();
        p.Adicionais = q.valor(i, 10).toBool();
        // Pos is a rank counted from 1 within each group, not the stored posicao, and relies on
        // rows arriving grouped by codgrupo. Groups 3, 3, 5 give 1, 2, 1, even if the stored
        // values were 10, 40 and null.
        pos = p.CodGrupo == grupoAnterior ? pos + 1 : 1;
        grupoAnterior = p.CodGrupo;
        p.Pos = pos;
        FProdutos.push_back(std::move(p));
    }
}

void MenuConfigModel::carregarGrupos()
{
    FGrupos.clear();
    FNomesGrupo.clear();
    FCodsGrupo.clear();
    const auto q = m_c.executar(QStringLiteral(
        "select g.codgrupo, g.nomegrupo, coalesce(g.exibirgrupotablet, false), coalesce(g.exibirnoappcliente, false) "
        "from grupo g where not coalesce(g.ingresso, false) order by coalesce(g.posicaogrupotablet, 999999), g.nomegrupo"));
    for (int i = 0; i < q.linhas(); ++i) {
        TGrupoCardapio g;
        g.CodGrupo = q.valor(i, 0).toInt();
        g.Nome = q.valor(i, 1).toString();
        g.ExibirOp = g.OOp = q.valor(i, 2).toBool();
        g.ExibirCli = g.OCli = q.valor(i, 3).toBool();
        g.Pos = i + 1;
        FNomesGrupo << g.Nome;
        FCodsGrupo << g.CodGrupo;
        FGrupos.push_back(std::move(g));
    }
    // The counters come from FProdutos, so carregarProdutos has to run before this method.
    RecalcularContadores();
}

void MenuConfigModel::RecarregarCadastroImpressoras()
{
    // Inactive printers are loaded too, with their flag; ImpressorasParaAdicionar is what keeps
    // them from being offered.
    const auto imp = m_c.executar(QStringLiteral("select id, nome, impressora, coalesce(ativo, true) as ativo from impressora order by nome"));
    FVinculos.CarregarCadastro(&imp);
}

void MenuConfigModel::carregarImpressoras()
{
    RecarregarCadastroImpressoras();
    const auto vin = m_c.executar(QStringLiteral(
        "select ip.codproduto, ip.impressora_id from impressora_produto ip join produto p on p.codproduto = ip.codproduto "
        "join grupo g on g.codgrupo = p.codgrupo where not coalesce(p.inativo, false) and not coalesce(g.ingresso, false) "
        "and p.codproduto_fachada is null "
        "order by ip.codproduto, coalesce(ip.ordem, 1), ip.id"));
    FVinculos.CarregarVinculos(&vin);
}

void MenuConfigModel::Carregar()
{
    const int grupo = FCodGrupoAtual, produto = FCodProdutoAtual;
    carregarProdutos();
    carregarGrupos();
    carregarImpressoras();
    const QList<int> grupos = GruposMostrados();
    // GruposMostrados gives indexes, not codes, so the group's index has to be looked up, and
    // testing Grupo() first ensures that find_if hits. When the group is gone or the search hides
    // it, the first one shown takes over, or 0 when there is none.
    if (!Grupo(grupo) || !grupos.contains(int(std::find_if(FGrupos.begin(), FGrupos.end(), [&](const TGrupoCardapio& g) {
                                                  return g.CodGrupo == grupo;
                                              }) - FGrupos.begin())))
        FCodGrupoAtual = grupos.isEmpty() ? 0 : FGrupos[size_t(grupos.first())].CodGrupo;
    else
        FCodGrupoAtual = grupo;
    const QList<int> prods = ProdutosMostrados();
    const bool ficou = std::any_of(prods.cbegin(), prods.cend(), [&](int i) { return FProdutos[size_t(i)].CodProduto == produto; });
    FCodProdutoAtual = ficou ? produto : prods.isEmpty() ? 0 : FProdutos[size_t(prods.first())].CodProduto;
}

QString MenuConfigModel::NomeDoGrupo(int cod) const
{
    const int i = int(FCodsGrupo.indexOf(cod));
    return i >= 0 ? FNomesGrupo.at(i) : QStringLiteral("(grupo %1)").arg(cod);
}

// The pointer goes into FGrupos, so it must not be kept across Carregar, which empties and refills
// it.
TGrupoCardapio* MenuConfigModel::Grupo(int cod)
{
    for (auto& g : FGrupos)
        if (g.CodGrupo == cod)
            return &g;
    return nullptr;
}

TProdutoCardapio* MenuConfigModel::Produto(int cod)
{
    for (auto& p : FProdutos)
        if (p.CodProduto == cod)
            return &p;
    return nullptr;
}

// The code isn't checked against FGrupos. The product selection moves to the first product shown
// under the current search, even when the same group is chosen again.
void MenuConfigModel::SelecionarGrupo(int cod)
{
    FCodGrupoAtual = cod;
    const QList<int> prods = ProdutosMostrados();
    FCodProdutoAtual = prods.isEmpty() ? 0 : FProdutos[size_t(prods.first())].CodProduto;
}

void MenuConfigModel::AplicarBusca(const QString& buscaGrupo, const QString& buscaProduto)
{
    FBuscaGrupo = buscaGrupo;
    FBuscaProduto = buscaProduto;
    // Groups are settled before products, since the product list depends on the selected group. A
    // selection that survives the new texts is kept; otherwise the first row shown replaces it.
    const QList<int> grupos = GruposMostrados();
    const bool ficou = std::any_of(grupos.cbegin(), grupos.cend(), [&](int i) { return FGrupos[size_t(i)].CodGrupo == FCodGrupoAtual; });
    if (!ficou)
        FCodGrupoAtual = grupos.isEmpty() ? 0 : FGrupos[size_t(grupos.first())].CodGrupo;
    const QList<int> prods = ProdutosMostrados();
    const bool produtoFicou =
        std::any_of(prods.cbegin(), prods.cend(), [&](int i) { return FProdutos[size_t(i)].CodProduto == FCodProdutoAtual; });
    if (!produtoFicou)
        FCodProdutoAtual = prods.isEmpty() ? 0 : FProdutos[size_t(prods.first())].CodProduto;
}

// Returns indexes into FGrupos in screen order. The sort is needed because reordering changes Pos
// and leaves the records where they are.
QList<int> MenuConfigModel::GruposMostrados() const
{
    QList<int> r;
    for (int i = 0; i < int(FGrupos.size()); ++i)
        if (FBuscaGrupo.isEmpty() || FGrupos[size_t(i)].Nome.contains(FBuscaGrupo, Qt::CaseInsensitive))
            r << i;
    std::stable_sort(r.begin(), r.end(), [this](int a, int b) { return FGrupos[size_t(a)].Pos < FGrupos[size_t(b)].Pos; });
    return r;
}

QList<int> MenuConfigModel::ProdutosMostrados() const
{
    QList<int> r;
    const QString busca = FBuscaProduto.trimmed();
    for (int i = 0; i < int(FProdutos.size()); ++i) {
        const TProdutoCardapio& p = FProdutos[size_t(i)];
        // With no group selected (0), neither this filter nor the text below applies.
        if (FCodGrupoAtual > 0 && p.CodGrupo != FCodGrupoAtual)
            continue;
        // A description matches anywhere, a code only from its start: "12" finds product 120, but
        // 312 only if its description contains "12".
        if (FCodGrupoAtual > 0 && !busca.isEmpty() && !p.Descricao.contains(busca, Qt::CaseInsensitive) &&
            !QString::number(p.CodProduto).startsWith(busca, Qt::CaseInsensitive))
            continue;
        r << i;
    }
    // Pos restarts in each group, so the group code is compared first to keep groups from
    // interleaving.
    std::stable_sort(r.begin(), r.end(), [this](int a, int b) {
        const auto &x = FProdutos[size_t(a)], &y = FProdutos[size_t(b)];
        return x.CodGrupo != y.CodGrupo ? x.CodGrupo < y.CodGrupo : x.Pos < y.Pos;
    });
    return r;
}

bool MenuConfigModel::GrupoAtualAparece() const
{
    for (const auto& g : FGrupos)
        if (g.CodGrupo == FCodGrupoAtual)
            return Aparece(g);
    return false;
}

void MenuConfigModel::DefinirGrupoAparece(bool v)
{
    // One switch serves two columns: self-service edits ExibirCli, otherwise ExibirOp changes. No
    // recount follows, as the counters count product flags and not group ones.
    if (TGrupoCardapio* g = Grupo(FCodGrupoAtual))
        (EhAutoatendimento() ? g->ExibirCli : g->ExibirOp) = v;
}

void MenuConfigModel::DefinirProdutoAparece(bool v)
{
    if (TProdutoCardapio* p = Produto(FCodProdutoAtual)) {
        (EhAutoatendimento() ? p->ExibirCli : p->ExibirOp) = v;
        RecalcularContadores();
    }
}

void MenuConfigModel::RecalcularContadores()
{
    struct TContagem {
        int Total = 0, Op = 0, Cli = 0;
    };
    QHash<int, TContagem> k;
    for (const auto& p : FProdutos) {
        TContagem& c = k[p.CodGrupo];
        ++c.Total;
        c.Op += p.ExibirOp ? 1 : 0;
        c.Cli += p.ExibirCli ? 1 : 0;
    }
    for (auto& g : FGrupos) {
        // A group without products isn't in the hash and gets a zeroed TContagem, which clears
        // counters left from before a move.
        const TContagem c = k.value(g.CodGrupo);
        g.Prods = c.Total;
        g.VisOp = c.Op;
        g.VisCli = c.Cli;
    }
}

bool MenuConfigModel::GrupoPendente(const TGrupoCardapio& g) const
{
    // A flag switched on and off again equals its loaded value and is no longer pending. MudPos
    // has no such way back: it stays set until the records are loaded again.
    return g.ExibirOp != g.OOp || g.ExibirCli != g.OCli || g.MudPos;
}

bool MenuConfigModel::ProdutoPendente(const TProdutoCardapio& p) const
{
    // A product whose printer links alone changed is pending too, although its own row gets no
    // update in Salvar.
    return p.ExibirOp != p.OOp || p.ExibirCli != p.OCli || p.CodGrupo != p.OGrupo || p.MudPos || FVinculos.Alterado(p.CodProduto);
}

QPair<int, int> MenuConfigModel::ContarPendentes() const
{
    QPair<int, int> r{0, 0};
    for (const auto& g : FGrupos)
        r.first += GrupoPendente(g) ? 1 : 0;
    for (const auto& p : FProdutos)
        r.second += ProdutoPendente(p) ? 1 : 0;
    return r;
}

int MenuConfigModel::TotalPendentes() const
{
    const auto p = ContarPendentes();
    return p.first + p.second;
}

QString MenuConfigModel::TextoRodape() const
{
    int ligados = 0;
    for (const auto& g : FGrupos)
        ligados += Aparece(g) ? 1 : 0;
    const auto p = ContarPendentes();
    if (p.first + p.second > 0)
        return QStringLiteral("%1 de %2 grupos ligados.   %3 grupo(s) e %4 produto(s) por gravar.")
            .arg(ligados).arg(FGrupos.size()).arg(p.first).arg(p.second);
    return QStringLiteral("%1 de %2 grupos ligados neste cardápio.").arg(ligados).arg(FGrupos.size());
}

QString MenuConfigModel::SubtextoGrupo(const TGrupoCardapio& g) const
{
    // Empty groups are tested first, then switched-off ones. With 8 products of which 3 are on,
    // the text is "3 de 8 aparecem", or "8 · nenhum aparece" when the group itself is off,
    // whatever the product flags say.
    if (g.Prods == 0)
        return QStringLiteral("sem produtos");
    if (!Aparece(g))
        return QStringLiteral("%1 · nenhum aparece").arg(g.Prods);
    return QStringLiteral("%1 de %2 aparecem").arg(EhAutoatendimento() ? g.VisCli : g.VisOp).arg(g.Prods);
}

QString MenuConfigModel::TipoProduto(const TProdutoCardapio& p)
{
    QStringList t;
    if (p.CodFachada > 0)
        t << QStringLiteral("variação de ") + p.NomeFachada;
    if (p.EhFachada)
        t << QStringLiteral("com tamanhos");
    if (p.Montado)
        t << QStringLiteral("montado");
    if (p.Adicionais)
        t << QStringLiteral("com adicionais");
    return t.join(QStringLiteral(" · "));
}

QString MenuConfigModel::DicaTipoProduto(const TProdutoCardapio& p)
{
    // Tests the same four conditions as TipoProduto, in the same order, so each label has its line
    // of explanation.
    QStringList t;
    if (p.CodFachada > 0)
        t << QStringLiteral("Este produto não aparece sozinho no cardápio: ele é um tamanho de \"%1\", e o cliente chega nele "
                            "escolhendo o tamanho. Marcar \"aparece\" aqui não faz o que o nome promete.")
                 .arg(p.NomeFachada);
    if (p.EhFachada)
        t << QStringLiteral("É um produto com TAMANHOS: é ele que aparece no cardápio, e as variações vivem dentro dele.");
    if (p.Montado)
        t << QStringLiteral("É um produto MONTADO: o app pergunta um grupo de opções antes de fechar o item.");
    if (p.Adicionais)
        t << QStringLiteral("Tem ADICIONAIS: extras que o cliente pode somar ao item.");
    return t.join(QLatin1Char('\n'));
}

bool MenuConfigModel::reordenar(bool grupos, int de, int para)
{
    if (de == para)
        return false;
    QList<int> mostrados = grupos ? GruposMostrados() : ProdutosMostrados();
    if (de < 0 || para < 0 || de >= mostrados.size() || para >= mostrados.size())
        return false;
    // Dragging row 0 to 2 in A, B, C, D gives B, C, A, D with Pos 1 to 4. All four are marked, D
    // included, because Pos is a rank while stored positions may be null or have gaps; writing
    // just the rows that moved would mix the two scales.
    mostrados.move(de, para);
    for (int i = 0; i < mostrados.size(); ++i) {
        if (grupos) {
            FGrupos[size_t(mostrados[i])].Pos = i + 1;
            FGrupos[size_t(mostrados[i])].MudPos = true;
        } else {
            FProdutos[size_t(mostrados[i])].Pos = i + 1;
            FProdutos[size_t(mostrados[i])].MudPos = true;
        }
    }
    return true;
}

bool MenuConfigModel::ReordenarGrupos(int de, int para) { return reordenar(true, de, para); }
bool MenuConfigModel::ReordenarProdutos(int de, int para) { return reordenar(false, de, para); }

int MenuConfigModel::ProximaPosicaoNoGrupo(int codGrupo) const
{
    int maior = 0;
    for (const auto& p : FProdutos)
        if (p.CodGrupo == codGrupo)
            maior = std::max(maior, p.Pos);
    return maior + 1;
}

bool MenuConfigModel::MoverProdutoParaGrupo(int novoCod)
{
    TProdutoCardapio* p = Produto(FCodProdutoAtual);
    if (novoCod < 1 || !p || p->CodGrupo == novoCod)
        return false;
    // The position is taken before the group changes; afterwards the product would count itself.
    // Joining a group whose highest Pos is 3 gives 4, but with its own old Pos of 8 counted there
    // it would give 9.
    p->Pos = ProximaPosicaoNoGrupo(novoCod);
    p->CodGrupo = novoCod;
    p->MudPos = true;
    RecalcularContadores();
    const QList<int> prods = ProdutosMostrados();
    FCodProdutoAtual = prods.isEmpty() ? 0 : FProdutos[size_t(prods.first())].CodProduto;
    return true;
}

QList<impressao::TImpressoraC> MenuConfigModel::ImpressorasParaAdicionar(int codProduto) const
{
    QList<impressao::TImpressoraC> r;
    for (int i = 0; i < FVinculos.QuantidadeCadastro(); ++i) {
        const auto imp = FVinculos.Impressora(i);
        if (imp.Ativo && !FVinculos.Tem(codProduto, imp.Id))
            r << imp;
    }
    return r;
}

bool MenuConfigModel::AplicarImpressorasNoGrupo(const QList<int>& ids)
{
    bool mudou = false;
    // Definir stands on the left of || so that it runs for each product; the other way round, the
    // first change would short-circuit the rest. Only the products shown are touched, so a search
    // text narrows the reach.
    for (int i : ProdutosMostrados())
        mudou = FVinculos.Definir(FProdutos[size_t(i)].CodProduto, ids) || mudou;
    return mudou;
}

QList<QPair<QString, QByteArray>> MenuConfigModel::Fotos(bool grupos, const QStringList& chaves) const
{
    QList<QPair<QString, QByteArray>> r;
    QStringList cods;
    // Keys that aren't whole numbers from 1 up are dropped, so the text bound to :cods converts
    // cleanly to int[].
    for (const auto& k : chaves) {
        bool ok = false;
        const int v = k.toInt(&ok);
        if (ok && v >= 1)
            cods << QString::number(v);
    }
    if (cods.isEmpty())
        return r;
    // octet_length counts bytes, so the ceiling is 1 MiB; a null or empty photo fails the between
    // as well. Such keys are simply absent from the result, and rows come in no set order, so the
    // caller has to match by the returned code.
    const QString sql = grupos ? QStringLiteral("select codgrupo, foto from grupo where codgrupo = any(string_to_array(:cods, ',')::int[]) "
                                                "and octet_length(foto) between 1 and :teto")
                               : QStringLiteral("select codproduto, fotonobanco from produto where codproduto = "
                                                "any(string_to_array(:cods, ',')::int[]) and octet_length(fotonobanco) between 1 and :teto");
    const auto q = m_c.executar(sql, {{QStringLiteral("cods"), cods.join(QLatin1Char(','))}, {QStringLiteral("teto"), 1048576}});
    for (int i = 0; i < q.linhas(); ++i)
        r.append({q.valor(i, 0).toString(), q.valor(i, 1).toByteArray()});
    return r;
}

QString MenuConfigModel::RecusaMenuProduto() const
{
    const int n = TotalPendentes();
    if (n == 0)
        return {};
    return QStringLiteral("Há %1 alteração(ões) não gravada(s).\nGrave ou descarte antes de configurar tamanhos ou opções — os "
                          "assistentes escrevem direto no cadastro, e as duas gravações se atropelariam.")
        .arg(n);
}

bool MenuConfigModel::Salvar()
{
    // Counted before writing because the reload resets the pending marks and the final message
    // needs these numbers.
    const auto pendentes = ContarPendentes();
    if (pendentes.first + pendentes.second == 0) {
        shell::ExibirMensagem(QStringLiteral("Não há nada para gravar."));
        return false;
    }
    try {
        bd::Transacao t(m_c);
        // Only what the operator changed: another workstation's edits of the
        // other columns survive.
        for (const auto& g : FGrupos) {
            // A pending group has at least one of the three changes below, so sets is never empty
            // and the update is well formed.
            if (!GrupoPendente(g))
                continue;
            QStringList sets;
            bd::Parametros p{{QStringLiteral("cod"), g.CodGrupo}};
            if (g.ExibirOp != g.OOp) {
                sets << QStringLiteral("exibirgrupotablet = :op");
                p.definir(QStringLiteral("op"), g.ExibirOp);
            }
            if (g.ExibirCli != g.OCli) {
                sets << QStringLiteral("exibirnoappcliente = :cli");
                p.definir(QStringLiteral("cli"), g.ExibirCli);
            }
            if (g.MudPos) {
                sets << QStringLiteral("posicaogrupotablet = :pos");
                p.definir(QStringLiteral("pos"), g.Pos);
            }
            // No row affected means the group is gone from the table. The throw skips confirmar,
            // so the updates already sent for other groups aren't confirmed either.
            if (m_c.executar(QStringLiteral("update grupo set %1 where codgrupo = :cod").arg(sets.join(QStringLiteral(", "))), p)
                    .linhasAfetadas() == 0)
                throw erros::ErroOperador("O grupo {grupo} não existe mais.", {{"grupo", g.CodGrupo}});
        }
        for (const auto& pr : FProdutos) {
            QStringList sets;
            bd::Parametros p{{QStringLiteral("cod"), pr.CodProduto}};
            if (pr.ExibirOp != pr.OOp) {
                sets << QStringLiteral("exibirtablet = :op");
                p.definir(QStringLiteral("op"), pr.ExibirOp);
            }
            if (pr.ExibirCli != pr.OCli) {
                sets << QStringLiteral("exibirnoappcliente = :cli");
                p.definir(QStringLiteral("cli"), pr.ExibirCli);
            }
            if (pr.CodGrupo != pr.OGrupo) {
                sets << QStringLiteral("codgrupo = :grupo");
                p.definir(QStringLiteral("grupo"), pr.CodGrupo);
            }
            if (pr.MudPos) {
                sets << QStringLiteral("posicao = :pos");
                p.definir(QStringLiteral("pos"), pr.Pos);
            }
            // sets is empty for an unchanged product and for one with only printer changes, whose
            // links are written by the loop further down.
            if (!sets.isEmpty()) {
                const auto r = m_c.executar(QStringLiteral("update produto set %1 where codproduto = :cod").arg(sets.join(QStringLiteral(", "))), p);
                if (r.linhasAfetadas() == 0)
                    throw erros::ErroOperador("O produto {produto} não existe mais.", {{"produto", pr.CodProduto}});
            }
        }
        for (int cod : FVinculos.ProdutosAlterados()) {
            const auto diff = FVinculos.DiffDe(cod);
            for (int id : diff.Removidos)
                m_c.executar(QStringLiteral("delete from impressora_produto where codproduto = :cod and impressora_id = :imp"),
                             {{QStringLiteral("cod"), cod}, {QStringLiteral("imp"), id}});
            // ordem comes from the place in the full current list, not among the new links: with
            // printers 4, 7, 9 of which only 9 is new, 9 is inserted with ordem 3.
            const QList<int> atuais = FVinculos.IdsDe(cod);
            for (int i = 0; i < atuais.size(); ++i)
                if (diff.Inseridos.contains(atuais[i]))
                    m_c.executar(QStringLiteral("insert into impressora_produto (impressora_id, codproduto, ordem) values (:imp, :cod, :ordem)"),
                                 {{QStringLiteral("imp"), atuais[i]}, {QStringLiteral("cod"), cod}, {QStringLiteral("ordem"), i + 1}});
        }
        t.confirmar();
    } catch (const std::exception& e) {
        shell::ExibirMensagem(QStringLiteral("Não consegui gravar. Nada foi alterado.\n\n") +
                              shell::RegistrarErroOperador(e, QStringLiteral("CardapioConfig.Gravar")));
        return false;
    }
    FSalvou = true;
    // Runs after the commit and outside the try, so a failing reload can't produce the message
    // that nothing was changed.
    Carregar();
    shell::ExibirMensagem(QStringLiteral("Pronto: %1 grupo(s) e %2 produto(s) gravados.").arg(pendentes.first).arg(pendentes.second));
    return true;
}

bool MenuConfigModel::Descartar(bool perguntar)
{
    const int n = TotalPendentes();
    // Without perguntar, or with nothing pending, no question is asked but the data is still read
    // again, which also brings in what other workstations saved.
    if (perguntar && n > 0 &&
        !shell::ExibirMensagem(QStringLiteral("Descartar as %1 alteração(ões) e voltar ao que está gravado?").arg(n),
                               shell::TTipoAlerta::TASimNao))
        return false;
    Carregar();
    return true;
}

} // namespace mesalto::cardapio
