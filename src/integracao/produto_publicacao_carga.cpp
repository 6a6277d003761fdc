/*
 * Builds the publication tree of one product from the database. Carregar reads the product, its
 * category, sector and photo in a single row, then hands the tree to CarregarTamanhos and
 * CarregarAdicionais, which add children and warnings to it. Both ask Bloqueado whether a child
 * product may go to delivery, and that answer comes from a set read once and shared. The prices
 * filled in here are the catalogue's sale prices; AplicarPrecoEnvio can replace them afterwards on
 * the finished tree.
 */
#include "integracao/produto_montado_sql.h"
#include "integracao/produto_publicacao_precos.h"

#include "orm/blob.h"
#include "plataforma/bd/conexao.h"

#include <QMap>
#include <algorithm>

namespace mesalto::integracao {

namespace {

const QString FotoNaoImagem = QStringLiteral("o arquivo do cadastro nao e uma imagem");

// The stored photo in Base64 (76-character lines); false for none, and for
// bytes that are no image, which no platform would show.
bool LerFoto(const QVariant& valor, QString& base64, bool& naoImagem) {
    // Cleared first, so that a false result with naoImagem still false means there is no photo,
    // which needs no warning. On a false result base64 is left as it was.
    naoImagem = false;
    const QByteArray bytes = valor.toByteArray();
    if (valor.isNull() || bytes.isEmpty())
        return false;
    if (orm::ClasseDaImagem(bytes) == orm::ClasseImagem::Nenhuma) {
        naoImagem = true;
        return false;
    }
    base64 = orm::Base64ComQuebras(bytes);
    return true;
}

// Left joins keep the row when the product has no group, sector or view entry. The price comes
// from the view whenever the view has the product, even if that price is null and becomes 0;
// p.preco is used only when the view has no row. Columns are read by position through
// ColunaProduto.
const QString SqlProduto = QStringLiteral(
    "select p.codproduto, left(p.descricao, 120), left(p.aplicacao, 255), "
    "case when v.codproduto is not null then coalesce(v.preco_efetivo, 0) else coalesce(p.preco, 0) end, "
    "coalesce(v.eh_fachada, false), coalesce(p.posicao, 0), coalesce(p.produtoempromocao, false), "
    "coalesce(p.precopor, 0), left(p.unidademedida, 30), coalesce(p.quantidade, 0), coalesce(p.qtddelivery, 0), "
    "coalesce(p.inativo, false), coalesce(p.naoenviardelivery, false), left(p.classe, 30), "
    "left(p.observacaofixa, 255), left(p.dias_semana, 120), coalesce(p.qtdminimacompra, 0), "
    "coalesce(p.qtdmaximacompra, 0), coalesce(p.qtdacrescimocompra, 0), p.fotonobanco, "
    "g.codgrupo, left(g.nomegrupo, 80), g.codsetor, left(g.dias_semana, 120), left(g.observacao, 255), "
    "coalesce(g.naoenviardelivery, false), left(s.setor, 80), "
    "left((select string_agg(cb.codigobarra, ',' order by cb.codcodigobarra) from codigobarra cb "
    "       where cb.codproduto = p.codproduto), 500) "
    "from produto p "
    "left join grupo g on g.codgrupo = p.codgrupo "
    "left join setor s on s.codsetor = g.codsetor "
    "left join vw_produto_pesquisa v on v.codproduto = p.codproduto "
    "where p.codproduto = :cod");

// Positions in the select list of SqlProduto, counted from 0: cpCod is 0 and cpBarras is 27. A
// column added to or moved in the query needs the same change at the same place here, or each
// later field reads its neighbour's value.
enum ColunaProduto {
    cpCod, cpDescricao, cpAplicacao, cpPreco, cpFachada, cpPosicao, cpPromocao, cpPrecoPor, cpUnidade,
    cpQuantidade, cpQtdDelivery, cpInativo, cpNaoEnviar, cpClasse, cpObservacao, cpDias, cpQtdMinima,
    cpQtdMaxima, cpQtdAcrescimo, cpFoto, cpCodGrupo, cpNomeGrupo, cpCodSetor, cpDiasGrupo, cpObsGrupo,
    cpGrupoNaoEnviar, cpSetor, cpBarras
};

} // namespace

// The first call reads every blocked product in one query and later calls only look in the set, so
// a long list of sizes and options costs no query per item. A change made to the catalogue after
// that first call is not seen by this object. A code that is not in the table counts as not
// blocked.
bool TIntegracaoV2ProdutoPublicacao::Bloqueado(int ACodProduto) {
    if (!m_bloqueadosDelivery) {
        // The class as stored, lower-cased and not trimmed; a null class is empty.
        const auto r = m_c.executar(QStringLiteral(
            "select codproduto from produto where coalesce(naoenviardelivery, false) "
            "or lower(coalesce(classe, '')) not like 'comercializ%'"));
        QSet<int> bloqueados;
        bloqueados.reserve(r.linhas());
        for (int i = 0; i < r.linhas(); ++i)
            bloqueados.insert(r.valor(i, 0).toInt());
        // Stored only once it is complete: if the query throws, the next call tries again. An
        // empty set also counts as loaded.
        m_bloqueadosDelivery = std::move(bloqueados);
    }
    return m_bloqueadosDelivery->contains(ACodProduto);
}

// Returns null for a code that is not positive or has no row. An inactive or blocked product is
// still returned, with Ativo false, so the caller has to look at that flag. The caller owns the
// result.
std::unique_ptr<TProdutoPublicacaoDelivery> TIntegracaoV2ProdutoPublicacao::Carregar(int ACodProduto) {
    if (ACodProduto <= 0)
        return nullptr;
    const auto r = m_c.executar(SqlProduto, {{QStringLiteral("cod"), ACodProduto}});
    if (r.linhas() == 0)
        return nullptr;
    auto texto = [&](int col) { return r.valor(0, col).toString(); };
    auto real = [&](int col) { return r.valor(0, col).toDouble(); };
    auto logico = [&](int col) { return r.valor(0, col).toBool(); };

    auto p = std::make_unique<TProdutoPublicacaoDelivery>();
    p->CodProduto = r.valor(0, cpCod).toInt();
    p->Nome = texto(cpDescricao);
    p->Descricao = texto(cpAplicacao).trimmed().isEmpty() ? p->Nome : texto(cpAplicacao);
    p->Preco = real(cpPreco);
    // The promotion needs both the flag and a price above zero; a flagged product with precopor 0
    // goes out at its normal price only.
    if (logico(cpPromocao) && real(cpPrecoPor) > 0) {
        p->TemPromocional = true;
        p->PrecoPromocional = real(cpPrecoPor);
    }
    p->Unidade = texto(cpUnidade);
    // What is held in qtddelivery is taken off the stock, never below zero: 5 in stock with 8 in
    // qtddelivery gives 0, not -3.
    p->Estoque = std::max(0.0, real(cpQuantidade) - real(cpQtdDelivery));
    // Zero or negative minimum and step both become 1. A negative maximum is ignored and leaves
    // the field at 0, which means no maximum.
    p->QtdMinima = real(cpQtdMinima) > 0 ? real(cpQtdMinima) : 1;
    if (real(cpQtdMaxima) >= 0)
        p->QtdMaxima = real(cpQtdMaxima);
    p->Incremento = real(cpQtdAcrescimo) > 0 ? real(cpQtdAcrescimo) : 1;
    const bool naoEnviar = logico(cpNaoEnviar);
    p->Ativo = !logico(cpInativo) && !naoEnviar &&
               texto(cpClasse).trimmed().toLower().startsWith(QLatin1String("comercializ"));
    p->PermiteVenda = p->Ativo;
    // Kept apart from Ativo so a reader can tell a product barred from delivery from one that is
    // merely inactive.
    p->BloqueiaDelivery = naoEnviar;
    p->Observacao = texto(cpObservacao);
    p->DiasSemana = texto(cpDias);
    p->CodigosBarras = texto(cpBarras);

    auto& cat = p->Categoria();
    // Without a group the external code stays empty instead of becoming "0", which a null
    // converted to a number would give.
    if (!r.ehNulo(0, cpCodGrupo))
        cat.CodigoExterno = QString::number(r.valor(0, cpCodGrupo).toInt());
    cat.Nome = texto(cpNomeGrupo);
    cat.Descricao = texto(cpObsGrupo);
    cat.Bloqueada = logico(cpGrupoNaoEnviar);
    cat.Ativo = !cat.Bloqueada;
    cat.DiasSemana = texto(cpDiasGrupo);
    // The sector object is created only for a name that is not blank, so Setor() stays null for a
    // group without a usable sector.
    if (!texto(cpSetor).trimmed().isEmpty()) {
        auto& setor = cat.GarantirSetor();
        setor.CodigoExterno = r.ehNulo(0, cpCodSetor) ? QString() : QString::number(r.valor(0, cpCodSetor).toInt());
        setor.Nome = texto(cpSetor);
    }

    bool naoImagem = false;
    p->TemImagem = LerFoto(r.valor(0, cpFoto), p->ImagemBase64, naoImagem);
    if (naoImagem)
        p->Avisos() << QStringLiteral("foto nao enviada: ") + FotoNaoImagem;

    // The code in brackets keeps the size groups of two products with the same name apart, as in
    // "Tamanho Pizza (12)" and "Tamanho Pizza (15)".
    p->NomeGrupoTamanho = QStringLiteral("Tamanho ") + p->Nome + QStringLiteral(" (") +
                          QString::number(p->CodProduto) + QLatin1Char(')');
    p->EhFachada = logico(cpFachada);
    p->Ordem = r.valor(0, cpPosicao).toInt();

    // Both calls need CodProduto already set, since they query by it. Sizes are read for every
    // product, facade or not; EmitirTamanhos checks EhFachada later.
    CarregarTamanhos(*p);
    CarregarAdicionais(*p);
    return p;
}

void TIntegracaoV2ProdutoPublicacao::CarregarTamanhos(TProdutoPublicacaoDelivery& p) {
    const auto r = m_c.executar(produto_montado_sql::SQLProdutoComTamanho(), {{QStringLiteral("cf"), p.CodProduto}});
    const int cCod = r.indiceColuna(QStringLiteral("codproduto")), cPreco = r.indiceColuna(QStringLiteral("preco")),
              cNome = r.indiceColuna(QStringLiteral("nome_tamanho")),
              cSabores = r.indiceColuna(QStringLiteral("max_sabores")),
              cModo = r.indiceColuna(QStringLiteral("modo_preco_meio_meio"));
    for (int i = 0; i < r.linhas(); ++i) {
        const int cod = r.valor(i, cCod).toInt();
        const QString nome = r.valor(i, cNome).toString().trimmed();
        const double preco = r.valor(i, cPreco).toDouble();
        // A single size left out here gives no warning of its own; a warning comes only when none
        // is left, at the end of the method.
        if (nome.isEmpty() || preco <= 0 || Bloqueado(cod))
            continue;
        auto t = std::make_unique<TOpcaoTamanhoPublicacaoDelivery>();
        t->CodigoExterno = cod;
        t->Nome = nome;
        t->Preco = preco;
        t->MaxSabores = r.ehNulo(i, cSabores) ? 1 : r.valor(i, cSabores).toInt();
        t->ModoPrecoMeioMeio =
            r.ehNulo(i, cModo) ? QStringLiteral("MAIOR") : r.valor(i, cModo).toString().trimmed();
        // Numbered from the sizes kept, so there are no gaps: if the second of three is skipped,
        // the third gets 2.
        t->Ordem = int(p.Tamanhos.size()) + 1;
        p.Tamanhos.push_back(std::move(t));
    }
    // Set after the query even when it returned no rows. A facade without any size in the
    // catalogue therefore still has EmitirTamanhos true, with an empty list.
    p.ConsultouTamanhos = true;
    // Rows were found but none survived. TamanhosFiltrados turns EmitirTamanhos off, so adapters
    // send no size section at all rather than an empty one.
    if (r.linhas() > 0 && p.Tamanhos.empty()) {
        p.TamanhosFiltrados = true;
        p.Avisos() << QStringLiteral("os tamanhos nao foram enviados: os ") + QString::number(r.linhas()) +
                          QStringLiteral(" do cadastro estao inativos, bloqueados ") +
                          QStringLiteral("para delivery, sem nome ou com preco zerado");
    }
}

// Works in three steps: number the links of each group, build the groups with their options, then
// fetch the photos of the options that were kept. A group that cannot be published is dropped with
// a warning and the others go on.
void TIntegracaoV2ProdutoPublicacao::CarregarAdicionais(TProdutoPublicacaoDelivery& p) {
    const auto r =
        m_c.executar(produto_montado_sql::SQLGruposAdicionaisDoProduto(), {{QStringLiteral("codproduto"), p.CodProduto}});
    const int cLink = r.indiceColuna(QStringLiteral("codprodutogrupoadicionais")),
              cGrupo = r.indiceColuna(QStringLiteral("codgrupo")), cTipo = r.indiceColuna(QStringLiteral("tipo")),
              cNomeGrupo = r.indiceColuna(QStringLiteral("nomegrupo")), cObs = r.indiceColuna(QStringLiteral("obs")),
              cMaximo = r.indiceColuna(QStringLiteral("quantidademaxima")),
              cPosicao = r.indiceColuna(QStringLiteral("posicao")),
              cObrigatorio = r.indiceColuna(QStringLiteral("obrigatorio")),
              cTamanho = r.indiceColuna(QStringLiteral("codtamanho_aplicavel")),
              cModo = r.indiceColuna(QStringLiteral("modo_selecao"));

    // A group linked twice to the product is numbered by link id; only the
    // later links carry their id in the external code, so it stays unique.
    QMap<int, QList<int>> linksPorGrupo;
    for (int i = 0; i < r.linhas(); ++i)
        linksPorGrupo[r.valor(i, cGrupo).toInt()] << r.valor(i, cLink).toInt();
    QHash<int, int> ocorrencia;
    // Sorting by link id makes the numbering independent of the position order of the query, so
    // rearranging groups on the product does not change external codes. Links left out further
    // down are counted too, so dropping the first link does not rename the second.
    for (auto it = linksPorGrupo.begin(); it != linksPorGrupo.end(); ++it) {
        std::sort(it->begin(), it->end());
        for (int n = 0; n < it->size(); ++n)
            ocorrencia.insert(it->at(n), n + 1);
    }

    for (int i = 0; i < r.linhas(); ++i) {
        const int link = r.valor(i, cLink).toInt(), codGrupo = r.valor(i, cGrupo).toInt();
        const QString nomeGrupo = r.valor(i, cNomeGrupo).toString().trimmed();
        if (r.valor(i, cTamanho).toInt() > 0) {
            p.Avisos() << QStringLiteral("grupo \"") + nomeGrupo +
                              QStringLiteral("\" ficou de fora: no cadastro ele vale so para um tamanho, e na ") +
                              QStringLiteral("plataforma o grupo vale para o produto inteiro");
            continue;
        }
        // The text on the link wins over the group's own name, which lets the same group appear
        // under different names.
        QString nome = r.valor(i, cObs).toString().trimmed();
        if (nome.isEmpty())
            nome = nomeGrupo;
        if (nome.isEmpty()) {
            p.Avisos() << QStringLiteral("um grupo de adicional (categoria ") + QString::number(codGrupo) +
                              QStringLiteral(") ficou de fora: esta sem nome no cadastro");
            continue;
        }
        auto g = std::make_unique<TGrupoAdicionalPublicacaoDelivery>();
        // Links 7 and 9 from product 50 to group 3 give "3-50" for link 7 and "3-50-9" for link 9.
        g->CodigoExterno = QString::number(codGrupo) + QLatin1Char('-') + QString::number(p.CodProduto);
        if (ocorrencia.value(link) > 1)
            g->CodigoExterno += QLatin1Char('-') + QString::number(link);
        g->Nome = nome;
        g->Ordem = r.valor(i, cPosicao).toInt();
        g->ModoSelecao = r.ehNulo(i, cModo) ? QStringLiteral("UNICO") : r.valor(i, cModo).toString().trimmed();
        g->Obrigatorio = r.valor(i, cObrigatorio).toBool();
        // Two letters are enough to recognise 'Grátis' with or without the accent and in either
        // case, because the accented letter comes third.
        g->Gratis = r.valor(i, cTipo).toString().trimmed().left(2).toUpper() == QLatin1String("GR");
        // Single choice limits the group to 1 whatever quantidademaxima says. In other modes a
        // maximum of 0, null or less becomes -1, no limit.
        if (g->ModoSelecao.compare(QLatin1String("UNICO"), Qt::CaseInsensitive) == 0)
            g->Limite = 1;
        else
            g->Limite = r.valor(i, cMaximo).toInt() > 0 ? r.valor(i, cMaximo).toInt() : -1;

        const auto itens = m_c.executar(produto_montado_sql::SQLItensDoGrupoAdicional(),
                                        {{QStringLiteral("codprodutogrupoadicionais"), link}});
        const int iCod = itens.indiceColuna(QStringLiteral("codproduto")),
                  iNome = itens.indiceColuna(QStringLiteral("nome")), iPreco = itens.indiceColuna(QStringLiteral("preco"));
        for (int k = 0; k < itens.linhas(); ++k) {
            const int cod = itens.valor(k, iCod).toInt();
            const QString nomeOpcao = itens.valor(k, iNome).toString().trimmed();
            // Skipped without a warning; only a group left with no option at all is reported.
            // Unlike a size, an option priced 0 is kept.
            if (nomeOpcao.isEmpty() || Bloqueado(cod))
                continue;
            auto o = std::make_unique<TOpcaoAdicionalPublicacaoDelivery>();
            o->CodigoExterno = cod;
            o->Nome = nomeOpcao;
            o->Preco = itens.valor(k, iPreco).toDouble();
            g->Opcoes.push_back(std::move(o));
        }
        if (g->Opcoes.empty()) {
            p.Avisos() << QStringLiteral("grupo \"") + nome +
                              QStringLiteral("\" ficou de fora: nenhum item dele pode ir ao delivery");
            continue;
        }
        p.GruposAdicionais.push_back(std::move(g));
    }

    // Every option's photo in one query.
    QList<int> codigos;
    // Collected after the groups are settled, so photos of dropped groups are not read. Each code
    // is listed once, even when several groups offer the same product.
    for (const auto& g : p.GruposAdicionais)
        for (const auto& o : g->Opcoes)
            if (o->CodigoExterno >= 1 && !codigos.contains(o->CodigoExterno))
                codigos << o->CodigoExterno;
    if (!codigos.isEmpty()) {
        const auto fotos = m_c.executar(QStringLiteral("select codproduto, fotonobanco from produto "
                                                       "where codproduto = any(cast(:codigos as integer[])) "
                                                       "and fotonobanco is not null"),
                                        {{QStringLiteral("codigos"), ArrayCodigos(codigos)}});
        QHash<int, QVariant> porCodigo;
        for (int i = 0; i < fotos.linhas(); ++i)
            porCodigo.insert(fotos.valor(i, 0).toInt(), fotos.valor(i, 1));
        QSet<int> avisadas; // an option in two groups is one photo
        for (const auto& g : p.GruposAdicionais)
            for (const auto& o : g->Opcoes) {
                // Products without a stored photo are not in the result, and their options keep
                // TemImagem false.
                const auto it = porCodigo.constFind(o->CodigoExterno);
                if (it == porCodigo.constEnd())
                    continue;
                bool naoImagem = false;
                o->TemImagem = LerFoto(*it, o->ImagemBase64, naoImagem);
                // The photo is read again for each option that uses it, so without this set the
                // same bad file would be reported once per group.
                if (naoImagem && !avisadas.contains(o->CodigoExterno)) {
                    avisadas.insert(o->CodigoExterno);
                    p.Avisos() << QStringLiteral("foto do complemento \"") + o->Nome +
                                      QStringLiteral("\" nao enviada: ") + FotoNaoImagem;
                }
            }
    }
    // Set last, so a query that throws leaves it false. With no groups it is still true, and
    // adapters then send an empty add-on section.
    p.ConsultouAdicionais = true;
}

} // namespace mesalto::integracao
