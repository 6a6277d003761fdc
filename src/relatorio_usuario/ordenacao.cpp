/*
 * Stores named orderings in ordenacao and their fields in ordenacaocampo, and turns a stored
 * ordering into sort-key text. Gravar has to write the header row before GravarCampo accepts
 * fields under it, and the fields have to be gone before Excluir accepts the header.
 * MontarCamposGrid builds the column list that GravarCampo checks a field against. The posicao
 * column, filled on insert and swapped through MoverPosicao, decides the order in which Campos
 * reads the fields, and so the order of the keys Ordem passes on.
 */
#include "relatorio_usuario/ordenacao.h"

#include "plataforma/bd/resultado.h"
#include "relatorio_usuario/impressao.h"

#include <algorithm>

namespace mesalto::relatorio_usuario {

std::vector<ColunaEscolha> MontarCamposGrid(const std::vector<ColunaGrade>& grade) {
    std::vector<ColunaEscolha> v;
    for (const auto& g : grade)
        if (g.visivel && !g.campo.isEmpty()) v.push_back({g.campo, g.titulo});
    // Titles are compared by the user's locale, so accented ones sort where the reader expects
    // them; columns with equal titles keep their grid order because the sort is stable.
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        return a.caption.localeAwareCompare(b.caption) < 0;
    });
    return v;
}

TDMOrdenacao::TDMOrdenacao(bd::Conexao& c) : m_c(c) {}

std::vector<Ordenacao> TDMOrdenacao::Lista(const QString& modulo) const {
    // Values are read by index and fill Ordenacao in member order, so the select list, the indexes
    // and the struct have to change together.
    const auto r = m_c.executar(QStringLiteral("select codordenacao, modulo, nomeordenacao, posicionainiciolista from ordenacao "
                                               "where modulo = :m and tipo = 'ordenacao' order by codordenacao"),
                                {{QStringLiteral("m"), modulo}});
    std::vector<Ordenacao> v;
    for (int l = 0; l < r.linhas(); ++l)
        v.push_back({r.valor(l, 0).toInt(), r.valor(l, 1).toString(), r.valor(l, 2).toString(), r.valor(l, 3).toBool()});
    return v;
}

std::vector<CampoOrdenacao> TDMOrdenacao::Campos(int cod) const {
    // The key breaks ties in posicao, so fields sharing a position still list in a fixed order,
    // the same one MoverPosicao goes by.
    const auto r = m_c.executar(QStringLiteral("select codordenacaocampo, campo, caption, decrescente, posicao from "
                                               "ordenacaocampo where codordenacao = :c order by posicao, codordenacaocampo"),
                                {{QStringLiteral("c"), cod}});
    std::vector<CampoOrdenacao> v;
    for (int l = 0; l < r.linhas(); ++l)
        v.push_back({r.valor(l, 0).toInt(), cod, r.valor(l, 1).toString(), r.valor(l, 2).toString(),
                     r.valor(l, 3).toBool(), r.valor(l, 4).toInt()});
    return v;
}

int TDMOrdenacao::Gravar(const Ordenacao& o) {
    if (o.nomeordenacao.trimmed().isEmpty()) throw ErroRelatorioUsuario(QStringLiteral("Nome Ordenação Não Informado"));
    // The row's own key is left out of the search: renaming ordering 5 from "Nome" to "NOME" finds
    // only itself and passes, while the same name on ordering 7 is refused with that code in the
    // message.
    const auto dup = m_c.executar(QStringLiteral("select codordenacao from ordenacao where upper(nomeordenacao) = upper(:n) "
                                                 "and codordenacao <> :k limit 1"),
                                  {{QStringLiteral("n"), o.nomeordenacao}, {QStringLiteral("k"), o.codordenacao}});
    if (dup.linhas() > 0)
        throw ErroRelatorioUsuario(QStringLiteral("Nome Ordenação %1 já Informado no Código %2")
                                       .arg(o.nomeordenacao, dup.valor(0, 0).toString()));
    // One parameter list serves both statements: the insert has no use for :k and the update none
    // for :m, so an existing ordering stays in its module whatever o.modulo holds.
    const bd::Parametros p{{QStringLiteral("m"), o.modulo}, {QStringLiteral("n"), o.nomeordenacao},
                           {QStringLiteral("i"), o.posicionainiciolista}, {QStringLiteral("k"), o.codordenacao}};
    if (o.codordenacao == 0)
        return m_c.executar(QStringLiteral("insert into ordenacao (modulo, nomeordenacao, posicionainiciolista) "
                                           "values (:m, :n, :i) returning codordenacao"),
                            p).valor(0, 0).toInt();
    m_c.executar(QStringLiteral("update ordenacao set nomeordenacao = :n, posicionainiciolista = :i where codordenacao = :k"),
                 p);
    return o.codordenacao;
}

void TDMOrdenacao::Excluir(int cod) {
    // A refusal throws before the delete and before confirmar, so the ordering and its fields stay
    // as they were.
    bd::Transacao t(m_c);
    const auto n = m_c.executar(QStringLiteral("select count(*) from ordenacaocampo where codordenacao = :c"),
                                {{QStringLiteral("c"), cod}});
    if (n.valor(0, 0).toInt() > 0)
        throw ErroRelatorioUsuario(QStringLiteral("Não Foi Possível Excluir o Registro Selecionado!"));
    m_c.executar(QStringLiteral("delete from ordenacao where codordenacao = :c"), {{QStringLiteral("c"), cod}});
    t.confirmar();
}

int TDMOrdenacao::GravarCampo(CampoOrdenacao c, const std::vector<ColunaEscolha>& escolha) {
    const auto pai = m_c.executar(QStringLiteral("select 1 from ordenacao where codordenacao = :c"),
                                  {{QStringLiteral("c"), c.codordenacao}});
    if (pai.linhas() == 0) throw ErroRelatorioUsuario(QStringLiteral("Grave a ordenação antes de incluir campos"));
    // The match on campo is exact, unlike the duplicate test below, which ignores case. The
    // caption comes from the matched column, so whatever caption the caller put in `c` is
    // overwritten.
    auto it = std::find_if(escolha.begin(), escolha.end(), [&](const auto& e) { return e.campo == c.campo; });
    if (it == escolha.end()) throw ErroRelatorioUsuario(QStringLiteral("Coluna Não Informada"));
    c.caption = it->caption;
    bd::Transacao t(m_c);
    // Locks the ordering's row until the transaction ends, so two calls for the same ordering run
    // the duplicate test and the write one after the other. Without it both could pass the test
    // with the same column, or both compute the same next position.
    m_c.executar(QStringLiteral("select 1 from ordenacao where codordenacao = :c for update"),
                 {{QStringLiteral("c"), c.codordenacao}});
    const auto dup = m_c.executar(QStringLiteral("select codordenacaocampo from ordenacaocampo where codordenacao = :c "
                                                 "and upper(campo) = upper(:f) and codordenacaocampo <> :k limit 1"),
                                  {{QStringLiteral("c"), c.codordenacao}, {QStringLiteral("f"), c.campo},
                                   {QStringLiteral("k"), c.codordenacaocampo}});
    if (dup.linhas() > 0)
        throw ErroRelatorioUsuario(QStringLiteral("Coluna %1 já Informado no Código %2")
                                       .arg(c.caption, dup.valor(0, 0).toString()));
    int k = c.codordenacaocampo;
    if (k == 0) {
        // An aggregate without group by returns one row even when the ordering has no fields, so
        // the insert still happens: max is null, coalesce makes it 0 and the first field gets 1.
        // Positions 1, 2 and 5 give 6; gaps are not filled.
        k = m_c.executar(QStringLiteral("insert into ordenacaocampo (codordenacao, campo, caption, decrescente, posicao) "
                                        "select :c, :f, :cap, :d, greatest(coalesce(max(posicao), 0), 0) + 1 "
                                        "from ordenacaocampo where codordenacao = :c returning codordenacaocampo"),
                         {{QStringLiteral("c"), c.codordenacao}, {QStringLiteral("f"), c.campo},
                          {QStringLiteral("cap"), c.caption}, {QStringLiteral("d"), c.decrescente}})
                .valor(0, 0)
                .toInt();
    } else {
        // Position and parent are left alone: changing a field's column or direction keeps its
        // place among the keys.
        m_c.executar(QStringLiteral("update ordenacaocampo set campo = :f, caption = :cap, decrescente = :d "
                                    "where codordenacaocampo = :k"),
                     {{QStringLiteral("f"), c.campo}, {QStringLiteral("cap"), c.caption},
                      {QStringLiteral("d"), c.decrescente}, {QStringLiteral("k"), k}});
    }
    t.confirmar();
    return k;
}

// The remaining fields are not renumbered. A gap does no harm, since Campos only sorts by posicao
// and new fields go after the maximum.
void TDMOrdenacao::ExcluirCampo(int k) {
    m_c.executar(QStringLiteral("delete from ordenacaocampo where codordenacaocampo = :k"), {{QStringLiteral("k"), k}});
}

// The parent column passed here keeps the swap among the fields of one ordering; -1 moves towards
// the first key, which takes precedence in the sort.
void TDMOrdenacao::SubirCampo(int k) {
    MoverPosicao(m_c, QStringLiteral("ordenacaocampo"), QStringLiteral("codordenacaocampo"), QStringLiteral("codordenacao"), k, -1);
}

void TDMOrdenacao::DescerCampo(int k) {
    MoverPosicao(m_c, QStringLiteral("ordenacaocampo"), QStringLiteral("codordenacaocampo"), QStringLiteral("codordenacao"), k, 1);
}

// Copies the fields into the reports' own key type, in Campos order, so that saved orderings and
// report orderings get their text from the same OrdemRelatorio.
QString TDMOrdenacao::Ordem(int cod) const {
    std::vector<OrdenacaoRelatorio> chaves;
    for (const auto& c : Campos(cod)) chaves.push_back({c.codordenacaocampo, cod, c.campo, c.caption, c.decrescente, c.posicao});
    return OrdemRelatorio(chaves);
}

} // namespace mesalto::relatorio_usuario
