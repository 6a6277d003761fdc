/*
 * Holds a size family as working rows in memory and writes it to the database only in Gravar and
 * Desfazer. Iniciar settles which product is the facade, then CarregarCandidatos loads the rows
 * that marking, size assignment, counting and the review all work on. The positions given by
 * Visiveis index that same vector, so they hold only until the next load. The counter, the footer,
 * the refusal to advance and the review lines are computed from the rows at each call, while the
 * undo texts rely on the stored situation read by LerSituacaoNoBanco.
 */
#include "cardapio/familia_tamanhos.h"
#include "plataforma/nucleo/contagem.h"

#include "domain/controllers/catalogo.h"
#include "shell/dialogos.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace mesalto::cardapio {

// Only a reference to the connection is kept, so the connection must outlive the model.
SizeFamilyModel::SizeFamilyModel(bd::Conexao& c) : m_c(c), FTamanhos(c) {}

// CodProduto may end up different from the argument: opening product 12, whose facade is 7, leaves
// 7 there, and the later queries and writes use 7. Only one step is followed; the facade's own
// link is not looked at. CodProduto is set even when the result is false, but the facade fields
// are filled only on success.
bool SizeFamilyModel::Iniciar(int ACodProduto)
{
    domain::TController_Produto ctl(m_c);
    CodProduto = ACodProduto;
    auto p = ctl.Buscar(CodProduto);
    if (!p || p->Codproduto <= 0) {
        shell::ExibirMensagem(QStringLiteral("Produto não encontrado."));
        return false;
    }
    // A null link reads as 0, which means the product belongs to no family.
    const int fachada = p->Codproduto_fachada.GetValueOrDefault(0);
    if (fachada > 0) {
        CodProduto = fachada;
        p = ctl.Buscar(CodProduto);
        if (!p || p->Codproduto <= 0) {
            shell::ExibirMensagem(QStringLiteral("A fachada deste produto não foi encontrada."));
            return false;
        }
        shell::ExibirMensagem(QStringLiteral("Este produto pertence à família de \"%1\". Abrindo a configuração da fachada.")
                                  .arg(p->Descricao));
    }
    // By now p is the facade's record on both paths, either the product asked for or the one it
    // was swapped for.
    FCodGrupoFachada = p->Codgrupo;
    FDescricaoFachada = p->Descricao;
    FPrecoFachada = p->Preco;
    FEraFachada = p->Eh_fachada;
    return true;
}

// The query returns the code first and the name second, while the pair holds the name first.
QList<QPair<QString, int>> SizeFamilyModel::GruposDoCombo()
{
    QList<QPair<QString, int>> r{{QStringLiteral("(todos os grupos)"), 0}};
    const auto q = m_c.executar(QStringLiteral("select g.codgrupo, g.nomegrupo from grupo g order by g.nomegrupo"));
    for (int i = 0; i < q.linhas(); ++i)
        r.append({q.valor(i, 1).toString(), q.valor(i, 0).toInt()});
    return r;
}

// FVinculosExistentes counts only the links this query lists, so it changes with the chosen group.
// GerarResumo and Gravar depend on that count.
void SizeFamilyModel::CarregarCandidatos(int codGrupo)
{
    // The marks live in the rows about to be cleared, so they are saved first, by product code
    // because positions differ between loads.
    QSet<int> marcados;
    for (const auto& c : FCandidatos)
        if (c.Marcado)
            marcados.insert(c.CodProduto);
    FCandidatos.clear();
    FVinculosExistentes = 0;
    const auto q = m_c.executar(
        QStringLiteral("select codproduto, descricao, preco, codproduto_fachada, codtamanho from produto "
                       "where (:todososgrupos = 1 or codgrupo = :codgrupo) and inativo = false and eh_fachada = false "
                       "and (codproduto_fachada is null or codproduto_fachada = :codproduto_fachada) "
                       "and (codtamanho is null or codproduto_fachada = :codproduto_fachada) "
                       "and codproduto <> :codproduto_fachada order by descricao"),
        {{QStringLiteral("todososgrupos"), codGrupo < 1 ? 1 : 0},
         {QStringLiteral("codgrupo"), codGrupo},
         {QStringLiteral("codproduto_fachada"), CodProduto}});
    for (int i = 0; i < q.linhas(); ++i) {
        TCandidatoTamanho c;
        c.CodProduto = q.valor(i, 0).toInt();
        c.Descricao = q.valor(i, 1).toString();
        c.Preco = q.valor(i, 2).toDouble();
        // A stored link comes up marked by itself; any other row is marked only when its code was
        // marked before the reload.
        const bool vinculado = !q.valor(i, 3).isNull() && q.valor(i, 3).toInt() == CodProduto;
        c.Marcado = vinculado || marcados.contains(c.CodProduto);
        c.CodTamanho = q.valor(i, 4).isNull() ? 0 : q.valor(i, 4).toInt();
        c.NomeTamanho = NomeDoTamanho(c.CodTamanho);
        if (vinculado)
            ++FVinculosExistentes;
        FCandidatos.push_back(c);
    }
}

QList<int> SizeFamilyModel::Visiveis() const
{
    QList<int> r;
    // Trimmed as in Filtrado, so a filter of blanks lists every row and does not count as
    // filtered.
    const QString f = FFiltro.trimmed();
    for (int i = 0; i < int(FCandidatos.size()); ++i)
        if (f.isEmpty() || FCandidatos[size_t(i)].Descricao.contains(f, Qt::CaseInsensitive))
            r << i;
    return r;
}

// Com and Sem split the marked rows by whether they have a size, so they add up to Total: three
// marked rows with sizes 1, 2 and 0 give Total 3, Com 2, Sem 1.
SizeFamilyModel::Contagem SizeFamilyModel::ContaMarcados() const
{
    Contagem k;
    for (const auto& c : FCandidatos)
        if (c.Marcado) {
            ++k.Total;
            (c.CodTamanho > 0 ? k.Com : k.Sem)++;
        }
    return k;
}

// The row being edited is passed as codAtual and skipped, so giving a product the size it already
// has is no conflict.
QString SizeFamilyModel::ProdutoMarcadoComTamanho(int codTamanho, int codAtual) const
{
    // Code 0 means no size, which several rows may share.
    if (codTamanho <= 0)
        return {};
    for (const auto& c : FCandidatos)
        if (c.Marcado && c.CodTamanho == codTamanho && c.CodProduto != codAtual)
            return QStringLiteral("%1 - %2").arg(c.CodProduto).arg(c.Descricao);
    return {};
}

// Needed besides the check in AplicarTamanho, because that one compares only with marked rows: two
// unmarked rows can take the same size and then both be marked. Lines are appended to conflitos
// without clearing it. Size 3 on products 10 and 12 adds a heading, two product lines and a blank
// line.
bool SizeFamilyModel::DetectarTamanhosDuplicados(QStringList& conflitos) const
{
    QMap<int, QStringList> porTamanho;
    for (const auto& c : FCandidatos)
        if (c.Marcado && c.CodTamanho > 0)
            porTamanho[c.CodTamanho] << QStringLiteral("%1 - %2").arg(c.CodProduto).arg(c.Descricao);
    bool achou = false;
    for (auto it = porTamanho.cbegin(); it != porTamanho.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        achou = true;
        conflitos << QStringLiteral("Tamanho \"%1\" usado em %2 produtos:").arg(NomeDoTamanho(it.key())).arg(it.value().size());
        conflitos << it.value();
        conflitos << QString();
    }
    return achou;
}

// The total is the number of loaded rows, not of those the filter shows. With 5 rows, 3 marked and
// 1 of these unsized, the text says 3 of 5 marked, 2 with a size and 1 without.
QString SizeFamilyModel::TextoContador() const
{
    const Contagem k = ContaMarcados();
    const int linhas = int(FCandidatos.size());
    const QString sufixo = Filtrado() ? QStringLiteral("  (filtrado)") : QString();
    if (k.Total == 0)
        return QStringLiteral("0 de %1 marcados%2").arg(linhas).arg(sufixo);
    if (k.Sem != 0)
        return QStringLiteral("%1 de %2 marcados  ·  %3 com tamanho  ·  %4 sem tamanho%5")
            .arg(k.Total).arg(linhas).arg(k.Com).arg(k.Sem).arg(sufixo);
    return QStringLiteral("%1 de %2 marcados  ·  %3 com tamanho%4").arg(k.Total).arg(linhas).arg(k.Com).arg(sufixo);
}

SizeFamilyModel::Rodape SizeFamilyModel::RodapeDoPasso(int passo, bool fachadaConfirmada, int gruposOferecidos) const
{
    Rodape r;
    switch (passo) {
    case 0:
        r.PodeAvancar = fachadaConfirmada;
        r.Status = fachadaConfirmada ? QStringLiteral("Pronto para escolher os produtos")
                                     : QStringLiteral("Marque a confirmação para avançar");
        break;
    case 1: {
        const Contagem k = ContaMarcados();
        // Repeated sizes do not disable advancing here; RecusaAvanco finds them when the operator
        // tries to leave the step.
        r.PodeAvancar = k.Total > 0 && k.Sem == 0;
        if (k.Total == 0)
            r.Status = QStringLiteral("Marque ao menos 1 produto");
        else if (k.Sem == 0)
            r.Status = FormatarContagem(k.Total, QStringLiteral("marcado"), QStringLiteral("marcados")) + QStringLiteral(" · tudo pronto");
        else
            r.Status = FormatarContagem(k.Total, QStringLiteral("marcado"), QStringLiteral("marcados")) +
                       QStringLiteral(" · defina o tamanho de %1 para avançar").arg(k.Sem);
        break;
    }
    case 2:
        r.PodeAvancar = true;
        r.Status = gruposOferecidos != 0 ? QStringLiteral("%1 grupo(s) de opções configurado(s)").arg(gruposOferecidos)
                                         : QStringLiteral("Nenhuma opção de montagem — o cliente escolhe só o produto");
        break;
    default:
        r.PodeAvancar = true;
        r.Status = QStringLiteral("Confira e clique em Concluir");
    }
    return r;
}

// Steps other than 0 and 1 have nothing to refuse. In step 1 the order matters: duplicates are
// searched only once every marked row has a size, so the operator gets one kind of problem at a
// time.
QString SizeFamilyModel::RecusaAvanco(int passo, bool fachadaConfirmada) const
{
    if (passo == 0)
        return fachadaConfirmada ? QString() : QStringLiteral("Marque a opção para confirmar como fachada.");
    if (passo != 1)
        return {};
    const Contagem k = ContaMarcados();
    if (k.Total == 0)
        return QStringLiteral("Marque ao menos 1 produto antes de avançar.");
    if (k.Sem > 0)
        return QStringLiteral("%1 produto(s) marcado(s) ainda sem tamanho. Defina o tamanho de cada um para avançar.").arg(k.Sem);
    QStringList conflitos;
    if (DetectarTamanhosDuplicados(conflitos))
        return QStringLiteral("Conflito de tamanhos detectado. Cada tamanho só pode ser atribuído a um produto.\n\n") +
               conflitos.join(QLatin1Char('\n')) + QStringLiteral("\nVolte para a etapa anterior e ajuste antes de avançar.");
    return {};
}

// False also comes back, without a message, for a row out of range; avisar governs only the
// message about a size already taken.
bool SizeFamilyModel::AplicarTamanho(int linha, int codTamanho, bool avisar)
{
    if (linha < 0 || linha >= int(FCandidatos.size()))
        return false;
    TCandidatoTamanho& c = FCandidatos[size_t(linha)];
    // Clearing a size cannot clash with another row, so the search is skipped.
    if (codTamanho > 0) {
        const QString outro = ProdutoMarcadoComTamanho(codTamanho, c.CodProduto);
        if (!outro.isEmpty()) {
            if (avisar)
                shell::ExibirMensagem(QStringLiteral("O tamanho \"%1\" já está no produto %2. Cada tamanho só pode ficar em um "
                                                     "produto da família.")
                                          .arg(NomeDoTamanho(codTamanho), outro));
            return false;
        }
    }
    c.CodTamanho = codTamanho > 0 ? codTamanho : 0;
    c.NomeTamanho = codTamanho > 0 ? NomeDoTamanho(codTamanho) : QString();
    return true;
}

// Rows hidden by the filter keep their marks.
void SizeFamilyModel::MarcarVisiveis(bool marcado)
{
    for (int i : Visiveis())
        FCandidatos[size_t(i)].Marcado = marcado;
}

// Works only on loaded rows, so a newly created product must be brought in by CarregarCandidatos
// first; otherwise the result is false. The size is not compared with the other rows here.
bool SizeFamilyModel::MarcarProduto(int codProduto, int codTamanho, const QString& nomeTamanho)
{
    for (auto& c : FCandidatos)
        if (c.CodProduto == codProduto) {
            c.Marcado = true;
            // Without a size code the row keeps the size it already had.
            if (codTamanho > 0) {
                c.CodTamanho = codTamanho;
                c.NomeTamanho = nomeTamanho;
            }
            return true;
        }
    return false;
}

void SizeFamilyModel::LerSituacaoNoBanco(int opcoesNoBanco)
{
    // Reset first, so that without a product the situation reads as nothing configured instead of
    // keeping old values.
    FEraFachada = false;
    FVinculadosNoBanco = 0;
    FOpcoesNoBanco = 0;
    if (CodProduto <= 0)
        return;
    domain::TController_Produto ctl(m_c);
    const auto p = ctl.Buscar(CodProduto);
    FEraFachada = p && p->Codproduto > 0 && p->Eh_fachada;
    FVinculadosNoBanco = ctl.ContarVariacoesFachada(CodProduto);
    FOpcoesNoBanco = opcoesNoBanco;
}

// A facade with 3 linked sizes and no option groups gives two parts, the facade mark and the 3
// sizes; zero counts are left out.
QString SizeFamilyModel::TextoConfigAtual() const
{
    QStringList partes;
    if (FEraFachada)
        partes << QStringLiteral("marcado como fachada");
    if (FVinculadosNoBanco > 0)
        partes << QStringLiteral("%1 tamanho(s) vinculado(s)").arg(FVinculadosNoBanco);
    if (FOpcoesNoBanco > 0)
        partes << QStringLiteral("%1 grupo(s) de opções").arg(FOpcoesNoBanco);
    return QStringLiteral("Hoje: ") + partes.join(QStringLiteral("  ·  "));
}

QString SizeFamilyModel::TextoDesfazerExplica() const
{
    if (FEraFachada && FVinculadosNoBanco == 0)
        return QStringLiteral("Esta fachada não tem nenhum tamanho vinculado, então ela não pode ser vendida. Desfazendo, o "
                              "produto volta a ser vendido direto.");
    return QStringLiteral("Desfazer devolve o produto ao normal: nenhum produto é excluído, os tamanhos voltam a ser produtos "
                          "comuns e os pedidos antigos não mudam.");
}

QString SizeFamilyModel::TamanhosUtilizadosTexto() const
{
    if (FCandidatos.empty())
        return QStringLiteral("-");
    QStringList nomes;
    for (const auto& c : FCandidatos)
        if (c.Marcado && c.CodTamanho > 0 && !c.NomeTamanho.isEmpty()) {
            // Names differing only in case count as one, and the spelling met first is kept.
            const bool repetido = std::any_of(nomes.cbegin(), nomes.cend(), [&](const QString& n) {
                return n.compare(c.NomeTamanho, Qt::CaseInsensitive) == 0;
            });
            if (!repetido)
                nomes << c.NomeTamanho;
        }
    if (nomes.isEmpty())
        return QStringLiteral("-");
    std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QStringList partes;
    // Taken by copy, since the quoting below changes the name.
    for (QString n : nomes) {
        // Names with a space, comma or quote are wrapped in quotes, with inner quotes doubled, so
        // that a name of several words reads as one item. Grande and Extra Grande give "Extra
        // Grande" · Grande.
        if (n.contains(QLatin1Char(' ')) || n.contains(QLatin1Char(',')) || n.contains(QLatin1Char('"')))
            n = QLatin1Char('"') + n.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
        partes << n;
    }
    return partes.join(QLatin1Char(',')).replace(QLatin1Char(','), QStringLiteral(" · "));
}

QList<TLinhaResumo> SizeFamilyModel::GerarResumo(bool substituir, const QStringList& opcoes) const
{
    using T = TTipoLinhaResumo;
    const Contagem k = ContaMarcados();
    QList<TLinhaResumo> r;
    r << TLinhaResumo{T::Titulo, QStringLiteral("Fachada")}
      << TLinhaResumo{T::Novo, QStringLiteral("Produto %1 marcado como FACHADA").arg(CodProduto)}
      << TLinhaResumo{T::Separador, {}}
      << TLinhaResumo{T::Titulo, QStringLiteral("Produtos vinculados (%1)").arg(k.Total)};
    if (FCandidatos.empty())
        r << TLinhaResumo{T::Neutro, QStringLiteral("(Nenhum produto vinculado.)")};
    for (const auto& c : FCandidatos) {
        if (!c.Marcado)
            continue;
        // Description and size go in through a single arg call, so a percent sign followed by a
        // digit in the description is not taken for a placeholder.
        const QString t = QStringLiteral("%1  %2   →  %3")
                              .arg(c.CodProduto)
                              .arg(c.Descricao, c.CodTamanho > 0 ? c.NomeTamanho : QStringLiteral("sem tamanho"));
        // The missing size is tested first, so an unsized row shows as Pendente whether or not
        // links exist.
        r << TLinhaResumo{c.CodTamanho <= 0 ? T::Pendente : FVinculosExistentes != 0 ? T::Mantido : T::Novo, t};
    }
    // The count includes links that will be made again, because Gravar first undoes the listed
    // links and then links the marked rows.
    if (substituir && FVinculosExistentes > 0)
        r << TLinhaResumo{T::Separador, {}} << TLinhaResumo{T::Titulo, QStringLiteral("Removidos da fachada")}
          << TLinhaResumo{T::Removido, QStringLiteral("%1 vínculo(s) anterior(es) serão desfeito(s)").arg(FVinculosExistentes)};
    if (!opcoes.isEmpty()) {
        r << TLinhaResumo{T::Separador, {}} << TLinhaResumo{T::Titulo, QStringLiteral("Opções de montagem (%1)").arg(opcoes.size())};
        for (const auto& o : opcoes)
            r << TLinhaResumo{T::Novo, o};
    }
    r << TLinhaResumo{T::Separador, {}}
      << TLinhaResumo{T::Mantido, QStringLiteral("Total: 1 fachada · %1 vínculo(s) · nada é excluído").arg(k.Total)};
    return r;
}

// Uses the description read by Iniciar and the counts from LerSituacaoNoBanco, so both must have
// run before.
QList<TLinhaResumo> SizeFamilyModel::ResumoDesfazer() const
{
    using T = TTipoLinhaResumo;
    QList<TLinhaResumo> r{{T::Titulo, QStringLiteral("O que vai acontecer")}};
    if (FEraFachada)
        r << TLinhaResumo{T::Removido, QStringLiteral("\"%1\" deixa de ser fachada e volta a ser vendido direto").arg(FDescricaoFachada)};
    if (FVinculadosNoBanco > 0)
        r << TLinhaResumo{T::Removido, QStringLiteral("%1 produto(s) deixam de ser tamanho desta família").arg(FVinculadosNoBanco)};
    if (FOpcoesNoBanco > 0)
        r << TLinhaResumo{T::Removido, QStringLiteral("%1 grupo(s) de opções deixam de ser oferecidos").arg(FOpcoesNoBanco)};
    r << TLinhaResumo{T::Separador, {}}
      << TLinhaResumo{T::Neutro, QStringLiteral("Nenhum produto é excluído — os tamanhos viram produtos comuns e continuam no cadastro.")}
      << TLinhaResumo{T::Neutro, QStringLiteral("Pedidos e vendas antigas não mudam.")};
    return r;
}

// Sizes and duplicates are not checked here; that is the work of RecusaAvanco. Suppose 10 and 11
// are linked and listed, and the operator unmarks 11 and marks 12. With substituir, 10 and 11 are
// unlinked, then 10 and 12 are linked. Without it nothing is unlinked, so 11 stays in the family.
bool SizeFamilyModel::Gravar(bool substituir, const std::function<void()>& gravarOpcoes)
{
    domain::TController_Produto ctl(m_c);
    bd::Transacao t(m_c);
    if (substituir && FVinculosExistentes > 0) {
        const auto vinculados = ctl.ListarVariacoesFachada(CodProduto);
        for (const auto& v : vinculados) {
            // A linked product missing from the loaded rows, such as one of another group, was
            // never shown to the operator, so its link is left alone.
            const bool listado = std::any_of(FCandidatos.cbegin(), FCandidatos.cend(),
                                             [&](const TCandidatoTamanho& c) { return c.CodProduto == v->Codproduto; });
            if (listado)
                ctl.DesvincularFachada(v->Codproduto);
        }
    }
    // Under the transaction the facade is locked, so it cannot vanish between the check and the links.
    const bool existe =
        m_c.executar(QStringLiteral("select codproduto from produto where codproduto = :c for update"), {{QStringLiteral("c"), CodProduto}})
            .linhas() > 0;
    if (!existe) {
        // Takes back the unlinking already done above, before the message is shown.
        t.desfazer();
        shell::ExibirMensagem(QStringLiteral("Produto-fachada não encontrado. A gravação foi interrompida."));
        return false;
    }
    ctl.MarcarFachada(CodProduto);
    for (const auto& c : FCandidatos)
        if (c.Marcado)
            ctl.VincularFachada(c.CodProduto, CodProduto, c.CodTamanho);
    // Runs before the commit so that the options are saved together with the links; an empty
    // function means there are none to write.
    if (gravarOpcoes)
        gravarOpcoes();
    t.confirmar();
    return true;
}

// Works from CodProduto alone, whatever rows are loaded or marked. The fields read by
// LerSituacaoNoBanco are not refreshed here, so it must be called again before showing the
// situation.
void SizeFamilyModel::Desfazer(const std::function<void()>& desativarOpcoes)
{
    domain::TController_Produto ctl(m_c);
    bd::Transacao t(m_c);
    ctl.DesvincularVariacoesFachada(CodProduto);
    if (desativarOpcoes)
        desativarOpcoes();
    ctl.GravarDadosFachada(CodProduto);
    t.confirmar();
}

} // namespace mesalto::cardapio
