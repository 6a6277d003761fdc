/*
 * Holds the option groups of one product in memory, lets them be edited as cards and saves them in
 * one transaction. FGrupos mixes catalogue entries, which serve as templates, with the offered
 * copies made from them and with saved groups that were removed but still await deactivation. A
 * card number counts only offered entries, so the editing methods first translate it through
 * IndiceOferecido. Carregar must run first; edits then stay in memory until Gravar, and FPrevia is
 * refreshed along the way. DesativarTodos is the exception and writes to the database at once.
 */
#include "cardapio/opcoes_produto.h"
#include "plataforma/nucleo/contagem.h"

#include <algorithm>

namespace mesalto::cardapio {

OptionGroupsModel::OptionGroupsModel(bd::Conexao& c) : m_c(c), FTamanhos(c) {}

void OptionGroupsModel::carregarTamanhos()
{
    // Names and codes are parallel lists, and MudarTamanho turns a row of the first into a code of
    // the second. Without a size family the only entry has code 0, meaning no size restriction.
    const QString cabeca = QStringLiteral("(todos os tamanhos)");
    if (FTemFamiliaTamanhos) {
        FTamanhos.Recarregar();
        FTamanhos.Preencher(FTamNomes, FTamCods, cabeca);
    } else {
        FTamNomes = QStringList{cabeca};
        FTamCods = QList<int>{0};
    }
}

// Turns a catalogue entry into an independent offered group with default rules. CodRegistro stays
// 0, which makes Gravar insert it, and Catalogo stays false, so it is never used as a template.
// Every copy takes a new Id, so one catalogue group can be offered more than once.
TGrupoOpcaoC OptionGroupsModel::copiaOferecida(const TGrupoOpcaoC& catalogo)
{
    TGrupoOpcaoC g;
    g.CodGrupo = catalogo.CodGrupo;
    g.Nome = catalogo.Nome;
    g.Oferece = true;
    g.Id = ++FProximoId;
    // Products without a position sort as 9999, then by description.
    const auto r = m_c.executar(QStringLiteral("select codproduto, descricao, preco, posicao from produto where codgrupo = :codgrupo "
                                               "and inativo = false and eh_fachada = false order by coalesce(posicao, 9999), descricao"),
                                {{QStringLiteral("codgrupo"), g.CodGrupo}});
    for (int i = 0; i < r.linhas(); ++i) {
        TItemOpcaoC o;
        o.CodProduto = r.valor(i, 0).toInt();
        o.Descricao = r.valor(i, 1).toString();
        o.Preco = r.valor(i, 2).toDouble();
        // Both start equal; Gravar writes only the items where they differ.
        o.Posicao = o.PosicaoOriginal = r.valor(i, 3).toInt();
        g.Itens.push_back(o);
    }
    return g;
}

void OptionGroupsModel::Carregar(int ACodProduto, double APrecoBase)
{
    // The same product is already loaded: the groups are not read again, so unsaved edits survive.
    // Only the base price, the size list and the preview are refreshed.
    if (FCarregado && ACodProduto == FCodProduto) {
        FPrecoBase = APrecoBase;
        FPrevia.setPrecoBase(APrecoBase);
        carregarTamanhos();
        FPrevia.MontarPreview();
        return;
    }
    FCodProduto = ACodProduto;
    FPrecoBase = APrecoBase;
    FPrevia.setPrecoBase(APrecoBase);
    FPrevia.LimparEscolhas();

    // A forced flag skips the query. Otherwise the product has a size family when active products
    // point to it as their front product or when it has a size itself.
    FTemFamiliaTamanhos = FTemFamiliaForcado;
    if (!FTemFamiliaTamanhos && ACodProduto > 0) {
        const auto f = m_c.executar(QStringLiteral(
            "select (select count(*) from produto where codproduto_fachada = :cod and coalesce(inativo, false) = false) as filhos, "
            "coalesce((select codtamanho from produto where codproduto = :cod), 0) as meutamanho"),
                                    {{QStringLiteral("cod"), ACodProduto}});
        FTemFamiliaTamanhos = f.valor(0, 0).toLongLong() > 0 || f.valor(0, 1).toInt() > 0;
    }
    carregarTamanhos();

    // The catalogue holds the groups with at least one active product, and goes in before any
    // configured group.
    FGrupos.clear();
    const auto cat = m_c.executar(QStringLiteral(
        "select g.codgrupo, g.nomegrupo from grupo g where exists (select 1 from produto p where p.codgrupo = g.codgrupo "
        "and p.inativo = false) order by g.nomegrupo"));
    for (int i = 0; i < cat.linhas(); ++i) {
        TGrupoOpcaoC g;
        g.CodGrupo = cat.valor(i, 0).toInt();
        g.Nome = cat.valor(i, 1).toString();
        g.Catalogo = true;
        g.Id = ++FProximoId;
        FGrupos.push_back(g);
    }
    const auto cfg = m_c.executar(QStringLiteral(
        "select codprodutogrupoadicionais, codgrupo, modo_selecao, obs, quantidademinima, quantidademaxima, obrigatorio, "
        "posicao, codtamanho_aplicavel, tipo from produtogrupoadicionais where codproduto = :codproduto and inativo = false "
        "order by posicao"),
                                  {{QStringLiteral("codproduto"), ACodProduto}});
    // Fixed before the loop because offered copies are appended to the same vector. The search
    // stays within the first nCatalogo entries and so never takes a copy as its template. Its
    // iterators are built anew each pass, as push_back may move the storage.
    const size_t nCatalogo = FGrupos.size();
    for (int i = 0; i < cfg.linhas(); ++i) {
        const int codgrupo = cfg.valor(i, 1).toInt();
        const auto it = std::find_if(FGrupos.begin(), FGrupos.begin() + nCatalogo,
                                     [&](const TGrupoOpcaoC& g) { return g.CodGrupo == codgrupo; });
        // A configured group that is not in the catalogue is not loaded, so Gravar does not touch
        // its row either.
        if (it == FGrupos.begin() + nCatalogo)
            continue;
        TGrupoOpcaoC g = copiaOferecida(*it);
        g.CodRegistro = cfg.valor(i, 0).toInt();
        const QString modo = cfg.valor(i, 2).toString();
        // An empty mode is read as the single choice.
        g.Modo = modo.isEmpty() ? QStringLiteral("UNICO") : modo;
        g.Obs = cfg.valor(i, 3).toString();
        g.Minimo = cfg.valor(i, 4).toInt();
        g.Maximo = cfg.valor(i, 5).toInt();
        g.Obrigatorio = cfg.valor(i, 6).toBool();
        g.Posicao = cfg.valor(i, 7).toInt();
        g.CodTamanhoAplicavel = cfg.valor(i, 8).toInt();
        g.Tipo = cfg.valor(i, 9).toString();
        FGrupos.push_back(g);
    }
    ordenarPorPosicao();
    FCarregado = true;
    FPrevia.MontarPreview();
}

// Offered groups come first, by position and then name; the rest follow by name without regard to
// case. Positions are compared only between two offered groups, since catalogue entries have no
// meaningful one.
void OptionGroupsModel::ordenarPorPosicao()
{
    std::stable_sort(FGrupos.begin(), FGrupos.end(), [](const TGrupoOpcaoC& a, const TGrupoOpcaoC& b) {
        if (a.Oferece != b.Oferece)
            return a.Oferece;
        if (a.Oferece && a.Posicao != b.Posicao)
            return a.Posicao < b.Posicao;
        return a.Nome.compare(b.Nome, Qt::CaseInsensitive) < 0;
    });
}

// With Oferece values true, false, true, card 1 is index 2. A negative or too large card gives -1.
int OptionGroupsModel::IndiceOferecido(int card) const
{
    int n = -1;
    for (int i = 0; i < int(FGrupos.size()); ++i)
        if (FGrupos[i].Oferece && ++n == card)
            return i;
    return -1;
}

// The pointer goes into FGrupos and is valid only until the vector grows, shrinks or is reordered.
TGrupoOpcaoC* OptionGroupsModel::Oferecido(int card)
{
    const int i = IndiceOferecido(card);
    return i < 0 ? nullptr : &FGrupos[i];
}

int OptionGroupsModel::TotalOferecidos() const
{
    return int(std::count_if(FGrupos.begin(), FGrupos.end(), [](const TGrupoOpcaoC& g) { return g.Oferece; }));
}

QList<QPair<int, QString>> OptionGroupsModel::Catalogo() const
{
    QList<QPair<int, QString>> r;
    for (const auto& g : FGrupos)
        if (g.Catalogo)
            r.append({g.CodGrupo, g.Nome});
    return r;
}

int OptionGroupsModel::ContarAtivosNoBanco(int ACodProduto)
{
    if (ACodProduto <= 0)
        return 0;
    return m_c.executar(QStringLiteral("select count(*) from produtogrupoadicionais where codproduto = :cod and inativo = false"),
                        {{QStringLiteral("cod"), ACodProduto}})
        .unicoValor()
        .toInt();
}

void OptionGroupsModel::AtualizarTemAdicionais(int ACodProduto)
{
    if (ACodProduto <= 0)
        return;
    // the sale side offers the add-ons of a plain product by this flag
    m_c.executar(QStringLiteral("update produto set tem_adicionais = exists (select 1 from produtogrupoadicionais g "
                                "where g.codproduto = :cod and g.inativo = false), updated_at = now() "
                                "where codproduto = :cod and coalesce(tem_adicionais, false) is distinct from "
                                "exists (select 1 from produtogrupoadicionais g where g.codproduto = :cod "
                                "and g.inativo = false)"),
                 {{QStringLiteral("cod"), ACodProduto}});
}

// Returns the number of active rows counted before the update, 0 when there was nothing to do.
int OptionGroupsModel::DesativarTodos(int ACodProduto)
{
    const int n = ContarAtivosNoBanco(ACodProduto);
    if (n != 0) {
        bd::Transacao t(m_c);
        m_c.executar(QStringLiteral("update produtogrupoadicionais set inativo = true, updated_at = now() "
                                    "where codproduto = :cod and inativo = false"),
                     {{QStringLiteral("cod"), ACodProduto}});
        AtualizarTemAdicionais(ACodProduto);
        t.confirmar();
        // Forgets the loaded product so that the next Carregar reads the database instead of
        // keeping groups that are no longer active.
        if (ACodProduto == FCodProduto) {
            FCarregado = false;
            FCodProduto = 0;
        }
    }
    return n;
}

QStringList OptionGroupsModel::DescreverConfiguracao() const
{
    QStringList r;
    for (const auto& g : FGrupos) {
        if (!g.Oferece)
            continue;
        const int n = int(g.Itens.size());
        // The texts go in with one final arg call, so a "%1" typed in a name or note is shown as
        // it is and not replaced.
        if (!g.Obs.trimmed().isEmpty())
            r << QStringLiteral("%1. %2 · \"%3\"  (%4, %5)")
                     .arg(g.Posicao)
                     .arg(g.Nome, g.Obs.trimmed(), g.RegraTexto(), FormatarContagem(n, QStringLiteral("item"), QStringLiteral("itens")));
        else
            r << QStringLiteral("%1. %2  (%3, %4)")
                     .arg(g.Posicao)
                     .arg(g.Nome, g.RegraTexto(), FormatarContagem(n, QStringLiteral("item"), QStringLiteral("itens")));
    }
    return r;
}

// Gives the offered groups positions 1 to n in vector order. Methods that add, remove or move a
// card rely on this, because Gravar stores Posicao and not the place in the vector.
void OptionGroupsModel::renumerar()
{
    int n = 0;
    for (auto& g : FGrupos)
        if (g.Oferece)
            g.Posicao = ++n;
    FPrevia.MontarPreview();
}

bool OptionGroupsModel::Adicionar(int codGrupo)
{
    // Only catalogue entries are searched, since an offered copy has the same CodGrupo.
    const auto it = std::find_if(FGrupos.begin(), FGrupos.end(),
                                 [&](const TGrupoOpcaoC& g) { return g.Catalogo && g.CodGrupo == codGrupo; });
    if (it == FGrupos.end())
        return false;
    FGrupos.push_back(copiaOferecida(*it));
    renumerar();
    return true;
}

// Returns the card to select next: the same number, or the last card when the end was removed, or
// -1 when none is left. Removing card 2 of three leaves two, so the result is 1.
int OptionGroupsModel::Remover(int card)
{
    const int i = IndiceOferecido(card);
    if (i < 0)
        return card;
    // A saved group stays in the list, hidden from the cards, because Gravar needs its CodRegistro
    // to mark the row inactive. One never saved has no row and can simply go.
    if (FGrupos[i].CodRegistro != 0)
        FGrupos[i].Oferece = false; // deactivated on save
    else
        FGrupos.erase(FGrupos.begin() + i);
    renumerar();
    const int total = TotalOferecidos();
    return total == 0 ? -1 : std::min(card, total - 1);
}

int OptionGroupsModel::Subir(int card)
{
    const int i = IndiceOferecido(card);
    if (i < 0)
        return -1;
    // Neighbouring cards may have catalogue or removed entries between them, so the loop looks for
    // the nearest offered one. The result is the card's new number, or -1 when it is already the
    // first.
    for (int j = i - 1; j >= 0; --j)
        if (FGrupos[j].Oferece) {
            std::swap(FGrupos[i], FGrupos[j]);
            renumerar();
            return card - 1;
        }
    return -1;
}

int OptionGroupsModel::Descer(int card)
{
    const int i = IndiceOferecido(card);
    if (i < 0)
        return -1;
    // Same search as in Subir, towards the end; -1 when the card is already the last.
    for (int j = i + 1; j < int(FGrupos.size()); ++j)
        if (FGrupos[j].Oferece) {
            std::swap(FGrupos[i], FGrupos[j]);
            renumerar();
            return card + 1;
        }
    return -1;
}

void OptionGroupsModel::ReordenarCards(int de, int para)
{
    // Both indexes are taken before the erase. Inserting at b afterwards puts the group in the
    // target's old place in either direction: moving card 0 onto card 2 turns A, B, C into B, C,
    // A.
    const int a = IndiceOferecido(de), b = IndiceOferecido(para);
    if (a < 0 || b < 0 || a == b)
        return;
    TGrupoOpcaoC g = std::move(FGrupos[a]);
    FGrupos.erase(FGrupos.begin() + a);
    FGrupos.insert(FGrupos.begin() + b, std::move(g));
    renumerar();
}

// Index 1 is MULTIPLO, 2 is QUANTIDADE and anything else the single choice. The limits follow the
// mode: a maximum below 2 is raised to 5 for the first two, while the single choice forces 1 and
// lowers the minimum to at most 1.
void OptionGroupsModel::MudarModo(int card, int indice)
{
    TGrupoOpcaoC* g = Oferecido(card);
    if (!g)
        return;
    if (indice == 1 || indice == 2) {
        g->Modo = indice == 1 ? QStringLiteral("MULTIPLO") : QStringLiteral("QUANTIDADE");
        if (g->Maximo < 2)
            g->Maximo = 5;
    } else {
        g->Modo = QStringLiteral("UNICO");
        g->Maximo = 1;
        if (g->Minimo > 1)
            g->Minimo = 1;
    }
    // Receives the index in FGrupos, not the card number.
    FPrevia.MudouModo(IndiceOferecido(card));
    FPrevia.MontarPreview();
}

// Values below 1 are refused. A new maximum pulls the minimum down with it: with 3 to 5, setting 2
// gives 2 to 2.
void OptionGroupsModel::MudarLimite(int card, int valor)
{
    TGrupoOpcaoC* g = Oferecido(card);
    if (g && valor >= 1) {
        g->Maximo = valor;
        g->Minimo = std::min(g->Minimo, valor);
    }
    FPrevia.MontarPreview();
}

// Negative values are refused and larger ones are cut to the maximum, so a minimum set here never
// exceeds it.
void OptionGroupsModel::MudarMinimo(int card, int valor)
{
    TGrupoOpcaoC* g = Oferecido(card);
    if (g && valor >= 0)
        g->Minimo = std::min(valor, g->Maximo);
    FPrevia.MontarPreview();
}

void OptionGroupsModel::MudarObrigatorio(int card, bool obrigatorio)
{
    if (TGrupoOpcaoC* g = Oferecido(card)) {
        g->Obrigatorio = obrigatorio;
        // A required group needs at least one choice. Turning the requirement off again leaves the
        // minimum as it is.
        if (obrigatorio && g->Minimo == 0)
            g->Minimo = 1;
        FPrevia.MontarPreview();
    }
}

void OptionGroupsModel::MudarPago(int card, bool pago)
{
    if (TGrupoOpcaoC* g = Oferecido(card)) {
        g->Tipo = pago ? QStringLiteral("Pago") : QStringLiteral("Grátis");
        FPrevia.MontarPreview();
    }
}

void OptionGroupsModel::MudarTamanho(int card, int indiceTamanho)
{
    if (TGrupoOpcaoC* g = Oferecido(card)) {
        // An index outside the size list falls back to 0, no size restriction.
        g->CodTamanhoAplicavel = indiceTamanho >= 0 && indiceTamanho < FTamCods.size() ? FTamCods.at(indiceTamanho) : 0;
        FPrevia.MontarPreview();
    }
}

void OptionGroupsModel::MudarObs(int card, const QString& texto)
{
    if (TGrupoOpcaoC* g = Oferecido(card)) {
        g->Obs = texto;
        FPrevia.MontarPreview();
    }
}

// Offers menor to 10, then the current value if it lies outside that range, so it can still be
// shown as selected, and last an entry for typing another number.
QStringList OptionGroupsModel::ListaValores(const QString& prefixo, int menor, int valor)
{
    QStringList r;
    for (int v = menor; v <= 10; ++v)
        r << QStringLiteral("%1 %2").arg(prefixo).arg(v);
    if (valor > 10 || valor < menor)
        r << QStringLiteral("%1 %2").arg(prefixo).arg(valor);
    r << QStringLiteral("digitar...");
    return r;
}

// Reverses ListaValores by skipping the prefix and one space: "até 15" with prefix "até" gives 15.
// Text without a number, such as "digitar...", gives menor - 1, a value outside the valid range.
int OptionGroupsModel::ValorDoItem(const QString& item, const QString& prefixo, int menor)
{
    bool ok = false;
    const int v = item.mid(prefixo.size() + 1).trimmed().toInt(&ok);
    return ok ? v : menor - 1;
}

bool OptionGroupsModel::Gravar()
{
    struct Novo {
        size_t indice;
        int cod;
    };
    // New row codes wait here as indexes, which stay valid because FGrupos is not resized while
    // saving.
    std::vector<Novo> novos;
    {
        bd::Transacao t(m_c);
        for (size_t i = 0; i < FGrupos.size(); ++i) {
            const TGrupoOpcaoC& g = FGrupos[i];
            // Plain catalogue entries have no row and are not offered, so there is nothing to
            // save.
            if (g.CodRegistro == 0 && !g.Oferece)
                continue;
            const QString obs = g.Obs.trimmed();
            // An empty QVariant stores null: for the size when the product has no size family or
            // no size is chosen, and for a blank note.
            bd::Parametros p{
                {QStringLiteral("tipo"), g.Paga() ? QStringLiteral("Pago") : QStringLiteral("Grátis")},
                {QStringLiteral("minimo"), g.Minimo},
                {QStringLiteral("maximo"), g.Maximo},
                {QStringLiteral("posicao"), g.Posicao},
                {QStringLiteral("obrigatorio"), g.Obrigatorio},
                {QStringLiteral("modo"), g.Modo},
                {QStringLiteral("codtamanho"),
                 FTemFamiliaTamanhos && g.CodTamanhoAplicavel > 0 ? QVariant(g.CodTamanhoAplicavel) : QVariant()},
                {QStringLiteral("obs"), obs.isEmpty() ? QVariant() : QVariant(obs)},
                {QStringLiteral("preco"), QStringLiteral("SUBITEM_PAGO")},
            };
            if (g.CodRegistro != 0) {
                // This is where a removed card takes effect, as its row is updated to inactive
                // instead of deleted.
                p.definir(QStringLiteral("inativo"), !g.Oferece);
                p.definir(QStringLiteral("cod"), g.CodRegistro);
                m_c.executar(QStringLiteral(
                                 "update produtogrupoadicionais set tipo = :tipo, quantidademinima = :minimo, quantidademaxima = :maximo, "
                                 "posicao = :posicao, obrigatorio = :obrigatorio, modo_selecao = :modo, codtamanho_aplicavel = :codtamanho, "
                                 "obs = :obs, comportamento_preco = :preco, inativo = :inativo, updated_at = now() "
                                 "where codprodutogrupoadicionais = :cod"),
                             p);
            } else {
                p.definir(QStringLiteral("codproduto"), FCodProduto);
                p.definir(QStringLiteral("codgrupo"), g.CodGrupo);
                const auto r = m_c.executar(
                    QStringLiteral("insert into produtogrupoadicionais (codproduto, codgrupo, tipo, quantidademinima, quantidademaxima, "
                                   "posicao, comportamento_preco, obrigatorio, inativo, modo_selecao, codtamanho_aplicavel, obs) "
                                   "values (:codproduto, :codgrupo, :tipo, :minimo, :maximo, :posicao, :preco, :obrigatorio, false, "
                                   ":modo, :codtamanho, :obs) returning codprodutogrupoadicionais"),
                    p);
                novos.push_back({i, r.unicoValor().toInt()});
            }
        }
        for (const auto& g : FGrupos) {
            if (!g.Oferece)
                continue;
            // Item order is stored on the product itself, so a changed position applies wherever
            // that product is listed by it.
            for (const auto& o : g.Itens)
                if (o.Posicao != o.PosicaoOriginal)
                    m_c.executar(QStringLiteral("update produto set posicao = :pos, updated_at = now() where codproduto = :cod"),
                                 {{QStringLiteral("pos"), o.Posicao}, {QStringLiteral("cod"), o.CodProduto}});
        }
        // Runs after the group rows are written and inside the same transaction, so the flag is
        // computed from the new state and committed with it.
        AtualizarTemAdicionais(FCodProduto);
        t.confirmar();
    }
    // Only after the commit: a rolled-back save must insert again next time.
    for (const auto& n : novos)
        FGrupos[n.indice].CodRegistro = n.cod;
    // The saved positions become the new baseline, so the next save does not write them again.
    for (auto& g : FGrupos)
        if (g.Oferece)
            for (auto& o : g.Itens)
                o.PosicaoOriginal = o.Posicao;
    return true;
}

} // namespace mesalto::cardapio
