// Launching rows, release to production, references, saved observations and
// the order's totals.
#include "mesa/controller_mesa.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/estoque/estoque.h"
#include "domain/internos/acesso.h"
#include "domain/internos/arredondamento.h"
#include "domain/venda/travas_estoque.h"
#include "mesa/internos/suporte.h"
#include "mesa/internos/textos.h"
#include "mesa/internos/unidade.h"
#include "mesa/travas.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/relogio.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace mesalto::mesa {

using namespace domain::internos;
using internos::arrayInt;

namespace {
const QString Valido = QStringLiteral("Válido");
// Saved observations are varchar(100); longer texts are not offered as standard ones.
constexpr int TamanhoObservacao = 100;
// pedido.localizacao is varchar(10).
constexpr int TamanhoLocalizacao = 10;

erros::ErroOperador erroSimples(const std::exception& e) { return erros::ErroOperador(internos::textoErro(e)); }
} // namespace

bool TController_Mesa::LancarItensMesa(int CodMesa, int CodPedido, ListaItens& Itens, bool LiberarLancados,
                                       bool LiberarOutros, int CodMesaOrigem, const QString& Cliente,
                                       bool Notificar) {
    // A try that lost a conflict changed the rows in memory; the next one starts from the caller's.
    struct Copia {
        int Sequencia, Codpedido, Codmesaorigem;
        QString Observacoes, impressao, Prioridade, Referencia;
        QDateTime Datahorainsercao, Datahoraimpressao;
        bool BaixouEstoque, VoltouEstoque;
        int CodBaixar, CodProducao;
        double QuantidadeProduto;
    };
    std::vector<Copia> copias;
    for (const auto& it : Itens)
        if (it)
            copias.push_back({it->Sequencia, it->Codpedido, it->Codmesaorigem, it->Observacoes, it->impressao,
                              it->Prioridade, it->Referencia, it->Datahorainsercao, it->Datahoraimpressao,
                              it->BaixouEstoque, it->VoltouEstoque, it->CodBaixar, it->CodProducao,
                              it->QuantidadeProduto});
    return repetir([&] {
        size_t i = 0;
        for (auto& it : Itens) {
            if (!it)
                continue;
            const Copia& c = copias[i++];
            it->Sequencia = c.Sequencia;
            it->Codpedido = c.Codpedido;
            it->Codmesaorigem = c.Codmesaorigem;
            it->Observacoes = c.Observacoes;
            it->impressao = c.impressao;
            it->Prioridade = c.Prioridade;
            it->Referencia = c.Referencia;
            it->Datahorainsercao = c.Datahorainsercao;
            it->Datahoraimpressao = c.Datahoraimpressao;
            it->BaixouEstoque = c.BaixouEstoque;
            it->VoltouEstoque = c.VoltouEstoque;
            it->CodBaixar = c.CodBaixar;
            it->CodProducao = c.CodProducao;
            it->QuantidadeProduto = c.QuantidadeProduto;
        }
        return lancarItensMesa(CodMesa, CodPedido, Itens, LiberarLancados, LiberarOutros, CodMesaOrigem, Cliente,
                               Notificar);
    });
}

bool TController_Mesa::lancarItensMesa(int CodMesa, int CodPedido, ListaItens& Itens, bool LiberarLancados,
                                       bool LiberarOutros, int CodMesaOrigem, const QString& Cliente,
                                       bool Notificar) {
    Unidade u(*this);
    // A launch racing a close, a transfer or the sale waits for it on these
    // locks, then lands before it or is refused here.
    // With the table given, its row is locked first and the order's row (one,
    // so in code order) is locked by the statement that checks it.
    if (CodMesa > 0)
        TravarMesas(m_c, {CodMesa});
    else
        TravarMesaEPedido(m_c, CodPedido);
    {
        // The settings come with the check, for the whole launch.
        const auto r = m_c.executar(
            QStringLiteral("select coalesce(p.fechado, false) or coalesce(p.cancelado, false), "
                           "(select m.codpedido from mesa m where m.codmesa = :m)") +
                internos::colunasConfiguracao() + QStringLiteral(" from pedido p") + internos::juncaoConfiguracao() +
                QStringLiteral(" where p.codpedido = :p for update of p"),
            {{QStringLiteral("m"), CodMesa}, {QStringLiteral("p"), CodPedido}});
        if (r.linhas() == 0 || r.valor(0, 0).toBool() || (CodMesa > 0 && r.valor(0, 1).toInt() != CodPedido))
            throw erros::ErroOperador(
                "O pedido desta {tipo} não está mais aberto: atualize a lista e lance os itens de novo.",
                {{"tipo", m_ctx.TipoMesa}});
        adotarConfiguracao(r, 2);
    }
    gravarLancamento(CodMesa, CodPedido, Itens, LiberarLancados, LiberarOutros, CodMesaOrigem, Cliente, Notificar, {},
                     nullptr);
    u.confirmar();
    return true;
}

namespace {
// The columns the conferred launch reads after leituraTotais' twelve.
enum ColunaConferida {
    ccQtdRodizio = 12,
    ccVendedor,
    ccConfiguracao, // colunasConfiguracao: fifteen
    ccEstoqueNegativo = ccConfiguracao + 15,
    ccTotalPago,
    ccProduto,
};
const QString ColunasConferidas = QStringLiteral(
    ", coalesce(o.qtdrodizio, 0), (select v.codvendedor from vendedor v where v.codvendedor = o.codvendedor)");
// The product as DadosProdutoLancamento reads it (only one of a group found),
// and naocobrartaxa for the totals.
const QString ColunasProduto = QStringLiteral(
    ", pr.codproduto, coalesce(pr.codalternativoa, ''), coalesce(pr.descricao, ''), coalesce(pr.preco, 0), "
    "coalesce(pr.ofereceracrescimo, false), coalesce(pr.oferecerobs, false), coalesce(pr.codgrupoopcoes, 0), "
    "coalesce(pr.indicadorrodizio, false), coalesce(pr.rodizio, false), coalesce(pr.qtdopcoes, 0), "
    "coalesce(pr.unidademedida, ''), coalesce(pr.eh_fachada, false), coalesce(pr.tem_adicionais, false), "
    "coalesce(pr.naocobrartaxa, false)");
const QString JuncaoProduto = QStringLiteral(
    " left join lateral (select p.codproduto, p.codalternativoa, p.descricao, p.preco, p.ofereceracrescimo, "
    "p.oferecerobs, p.codgrupoopcoes, p.indicadorrodizio, p.rodizio, p.qtdopcoes, p.unidademedida, p.eh_fachada, "
    "p.tem_adicionais, p.naocobrartaxa from produto p inner join grupo g on g.codgrupo = p.codgrupo "
    "where p.codproduto = :produto limit 1) pr on true");
} // namespace

int TController_Mesa::LancarProdutoConferido(int CodMesa, const TLancamentoConferido& Lancamento,
                                             std::unique_ptr<TProdutoPedido>& Item, TMesa& Mesa) {
    return repetir([&] { return lancarProdutoConferido(CodMesa, Lancamento, Item, Mesa); });
}

int TController_Mesa::lancarProdutoConferido(int CodMesa, const TLancamentoConferido& L,
                                             std::unique_ptr<TProdutoPedido>& Item, TMesa& Mesa) {
    Unidade u(*this);
    Item.reset();
    // The table's lock answers what its checks read.
    const auto rm = m_c.executar(QStringLiteral("select codmesa, coalesce(nome, ''), coalesce(status, ''), "
                                                "coalesce(fecharmesa, false), coalesce(codpedido, 0), "
                                                "coalesce(nomecliente, '') from mesa where codmesa = :m for update"),
                                 {{QStringLiteral("m"), CodMesa}});
    Mesa.Codmesa = rm.linhas() > 0 ? rm.valor(0, 0).toInt() : 0;
    Mesa.Nome = rm.linhas() > 0 ? rm.valor(0, 1).toString() : QString();
    Mesa.Status = rm.linhas() > 0 ? rm.valor(0, 2).toString() : QString();
    Mesa.Fecharmesa = rm.linhas() > 0 && rm.valor(0, 3).toBool();
    Mesa.Codpedido = rm.linhas() > 0 ? rm.valor(0, 4).toInt() : 0;
    Mesa.Nomecliente = rm.linhas() > 0 ? rm.valor(0, 5).toString() : QString();
    Mesa.CodVendedor = 0;
    Mesa.QtdRodizio = 0;
    if (const int recusa = L.ConferirMesa ? L.ConferirMesa(Mesa) : 0)
        return recusa;
    // The order's lock reads its lines for the totals, the settings and the product.
    const auto r = m_c.executar(leituraTotais(ColunasConferidas + internos::colunasConfiguracao() +
                                              QStringLiteral(", coalesce(c.estoquenegativo, false), "
                                                             "(select coalesce(sum(coalesce(pg.valorpago, 0) - "
                                                             "coalesce(pg.troco, 0)), 0) from pagamentoparcial pg "
                                                             "where pg.codpedido = o.codpedido "
                                                             "and coalesce(pg.cancelado, false) = false)") +
                                              ColunasProduto) +
                                    internos::juncaoConfiguracao() + JuncaoProduto +
                                    QStringLiteral(" where o.codpedido = :p for update of o"),
                                {{QStringLiteral("p"), Mesa.Codpedido}, {QStringLiteral("produto"), L.CodProduto}});
    if (r.linhas() == 0 || r.valor(0, 0).toBool() || r.valor(0, 1).toBool())
        throw erros::ErroOperador(
            "O pedido desta {tipo} não está mais aberto: atualize a lista e lance os itens de novo.",
            {{"tipo", m_ctx.TipoMesa}});
    adotarConfiguracao(r, ccConfiguracao);
    Mesa.QtdRodizio = r.valor(0, ccQtdRodizio).toInt();
    Mesa.CodVendedor = r.valor(0, ccVendedor).toInt();
    std::unique_ptr<TProduto> produto;
    if (!r.valor(0, ccProduto).isNull()) {
        produto = std::make_unique<TProduto>();
        produto->Codproduto = r.valor(0, ccProduto).toInt();
        produto->Codalternativoa = r.valor(0, ccProduto + 1).toString();
        produto->Descricao = r.valor(0, ccProduto + 2).toString();
        produto->Preco = r.valor(0, ccProduto + 3).toDouble();
        produto->OferecerAcrescimo = r.valor(0, ccProduto + 4).toBool();
        produto->OferecerObs = r.valor(0, ccProduto + 5).toBool();
        produto->CodGrupoOpcoes = r.valor(0, ccProduto + 6).toInt();
        produto->IndicadorRodizio = r.valor(0, ccProduto + 7).toBool();
        produto->Rodizio = r.valor(0, ccProduto + 8).toBool();
        produto->QtdOpcoes = r.valor(0, ccProduto + 9).toInt();
        produto->Unidademedida = r.valor(0, ccProduto + 10).toString();
        produto->Eh_fachada = r.valor(0, ccProduto + 11).toBool();
        produto->tem_adicionais = r.valor(0, ccProduto + 12).toBool();
    }
    auto item = std::make_unique<TProdutoPedido>();
    if (const int recusa = L.Montar ? L.Montar(Mesa, produto.get(), *item) : 0)
        return recusa;
    const bool estoqueLivre = r.valor(0, ccEstoqueNegativo).toBool() || !Configuracao().BaixaEstoqueRestaurante;
    const int codProduto = item->Codproduto;
    const double quantidade = item->Quantidade;
    const auto conferirEstoque = [&] {
        return domain::CriarEstoque(m_c)->Saida()->VerificarQuantidade(domain::tmPedido, codProduto, quantidade);
    };
    TTotaisLidos totais;
    totais.Lidos = &r;
    totais.TotalPago = r.valor(0, ccTotalPago).toDouble();
    totais.NaoCobrarTaxa = r.valor(0, ccProduto + 13).toBool();
    totais.IndicadorRodizio = produto && produto->IndicadorRodizio;
    ListaItens lista;
    lista.push_back(std::move(item));
    const bool ok = gravarLancamento(Mesa.Codmesa, Mesa.Codpedido, lista, L.LiberarLancado, false, 0, Mesa.Nomecliente,
                                     true, estoqueLivre ? std::function<bool()>() : conferirEstoque, &totais);
    if (!ok)
        return L.SemEstoque;
    Item = std::move(lista.front());
    u.confirmar();
    return 0;
}

bool TController_Mesa::gravarLancamento(int CodMesa, int CodPedido, ListaItens& Itens, bool LiberarLancados,
                                        bool LiberarOutros, int CodMesaOrigem, const QString& Cliente, bool Notificar,
                                        const std::function<bool()>& ConferirEstoque, const TTotaisLidos* Totais) {
    const auto& k = Configuracao();
    auto saida = domain::CriarEstoque(m_c)->Saida();
    // Any failure rolls the whole launch back.
    saida->MoverNaUnidadeDoChamador(true);

    std::vector<TProdutoPedido*> validos;
    for (auto& it : Itens)
        if (it && it->Situacao == Valido)
            validos.push_back(it.get());

    // Rows sent again by the ordering app update the row stored the first time.
    QHash<QPair<int, QString>, int> doApp;
    {
        QList<int> seqApp;
        for (auto* it : validos)
            if (it->Sequenciaapp > 0 && !it->Imei.isEmpty())
                seqApp << it->Sequenciaapp;
        if (!seqApp.isEmpty()) {
            const auto r = m_c.executar(QStringLiteral("select sequencia, sequenciaapp, imei from produtopedido "
                                                       "where codpedido = :p and sequenciaapp = any(cast(:s as int[])) "
                                                       "order by sequencia desc"),
                                        {{QStringLiteral("p"), CodPedido}, {QStringLiteral("s"), arrayInt(seqApp)}});
            for (int i = 0; i < r.linhas(); ++i)
                doApp.insert({r.valor(i, 1).toInt(), r.valor(i, 2).toString()}, r.valor(i, 0).toInt());
        }
    }

    QList<QPair<int, QString>> observacoes;
    std::vector<orm::TqvEntidade*> novos;
    std::vector<TProdutoPedido*> existentes;
    const QDateTime agora = Relogio::agora();
    for (auto* it : validos) {
        it->Sequencia = (it->Sequenciaapp > 0 && !it->Imei.isEmpty())
                            ? doApp.value({it->Sequenciaapp, it->Imei}, 0)
                            : 0;
        it->Codpedido = CodPedido;
        observacoes << qMakePair(it->Codproduto, it->Observacoes);
        it->Observacoes = it->GetObs(k.IdentificacaoAcrescimo, k.Rest_QuebrarLinhaObsItens);
        if (CodMesaOrigem > 0) {
            it->Codmesaorigem = CodMesaOrigem;
            it->impressao = QStringLiteral("1");
        }
        it->Prioridade = it->Prioridade == QLatin1String("true") ? QStringLiteral("1") : QStringLiteral("0");
        it->Referencia = internos::maiusculas(it->Referencia).trimmed();
        if (!it->Datahorainsercao.isValid())
            it->Datahorainsercao = agora;
        if (it->Sequencia == 0)
            novos.push_back(it);
        else
            existentes.push_back(it);
    }
    // Without the restaurant's stock setting no balance moves, unless a row
    // sent again gives back what it took before.
    QList<int> produtos;
    for (auto* it : validos) {
        produtos << it->Codproduto;
        for (const auto& a : it->Acrescimos)
            produtos << a->Codproduto;
    }
    const bool moveEstoque = k.BaixaEstoqueRestaurante || !existentes.empty();
    // The stock rows are the last locks and every terminal selling the same
    // dish waits on them: taken at the end, just before the balances move,
    // and held only to the commit. A row sent again may give stock back
    // while its rows are written, so then they are taken first.
    bool estoqueTravado = false;
    auto travarEstoque = [&] {
        if (estoqueTravado)
            return true;
        estoqueTravado = true;
        if (moveEstoque)
            domain::venda::TravarEstoqueProdutos(m_c, produtos);
        return !ConferirEstoque || ConferirEstoque();
    };
    if (!existentes.empty() && !travarEstoque())
        return false;
    // A row sent again is the row stored the first time: its stock and print
    // state stay as they are (a printed row is not printed again, its stock is
    // not taken twice), and a row cancelled or moved meanwhile stays so.
    QSet<TProdutoPedido*> ignorados;
    for (auto* it : existentes) {
        auto salvo = CarregarItem(it->Sequencia);
        if (salvo->Situacao != Valido) {
            ignorados.insert(it);
            continue;
        }
        it->impressao = salvo->impressao;
        it->Datahoraimpressao = salvo->Datahoraimpressao;
        it->BaixouEstoque = salvo->BaixouEstoque;
        it->VoltouEstoque = salvo->VoltouEstoque;
        it->CodBaixar = salvo->CodBaixar;
        it->CodProducao = salvo->CodProducao;
        it->QuantidadeProduto = salvo->QuantidadeProduto;
        if (salvo->BaixouEstoque && !salvo->VoltouEstoque &&
            internos::acima(std::fabs(salvo->Quantidade - it->Quantidade), 0.0001)) {
            // Another quantity: the stock of the stored one comes back, the new one is taken below.
            saida->VoltaItem(domain::tmPedido, it->Sequencia, true);
            it->BaixouEstoque = false;
            it->VoltouEstoque = false;
            it->CodBaixar = 0;
            it->CodProducao = 0;
            it->QuantidadeProduto = 0;
        }
    }
    if (!ignorados.isEmpty()) {
        existentes.erase(std::remove_if(existentes.begin(), existentes.end(),
                                        [&](TProdutoPedido* it) { return ignorados.contains(it); }),
                         existentes.end());
        validos.erase(std::remove_if(validos.begin(), validos.end(),
                                     [&](TProdutoPedido* it) { return ignorados.contains(it); }),
                      validos.end());
    }
    gravarObservacoes(observacoes);
    // Item numbers given by the insert trigger: surcharge rows share their main row's.
    QHash<int, int> numeros;
    auto lerNumeros = [&](const bd::Resultado& r) {
        for (int i = 0; i < r.linhas(); ++i)
            numeros.insert(r.valor(i, 0).toInt(), r.valor(i, 1).toInt());
    };
    // With the order's lines read under its lock, the insert writes the totals too.
    QString comTotais;
    bd::Parametros parametrosTotais;
    if (Totais && existentes.empty() && !novos.empty()) {
        std::vector<TLinhaNova> linhas;
        for (auto* it : validos)
            if (!it->Rodizio)
                linhas.push_back({it->Sequenciaacrescimo, it->Totalproduto, it->Quantidade, Totais->NaoCobrarTaxa,
                                  Totais->IndicadorRodizio});
        auto [sql, par] = atualizacaoTotais(CodPedido, *Totais->Lidos, {}, Totais->TotalPago, linhas);
        comTotais = QStringLiteral("with totais as (") + sql + QLatin1Char(')');
        parametrosTotais = std::move(par);
    }
    domain::internos::inserirVarios(m_c, novos, QStringLiteral("sequencia, codprodutopedido"), lerNumeros, comTotais,
                                    parametrosTotais);
    for (auto* it : existentes)
        atualizar(m_c, *it);

    QList<int> lancados;
    for (auto* it : validos)
        lancados << it->Sequencia;
    if (!existentes.empty()) {
        QList<int> seqs;
        for (auto* it : existentes)
            seqs << it->Sequencia;
        lerNumeros(m_c.executar(QStringLiteral("select sequencia, codprodutopedido from produtopedido "
                                               "where sequencia = any(cast(:s as int[]))"),
                                {{QStringLiteral("s"), arrayInt(seqs)}}));
    }

    // Surcharge rows already stored exist only under rows that were updated.
    QHash<QPair<int, int>, int> acrescimosGravados;
    if (!existentes.empty()) {
        QList<int> seqs;
        for (auto* it : existentes)
            seqs << it->Sequencia;
        const auto r = m_c.executar(QStringLiteral("select sequencia, sequenciaacrescimo, codproduto from produtopedido "
                                                   "where codpedido = :p and sequenciaacrescimo = any(cast(:s as int[]))"),
                                    {{QStringLiteral("p"), CodPedido}, {QStringLiteral("s"), arrayInt(seqs)}});
        for (int i = 0; i < r.linhas(); ++i)
            acrescimosGravados.insert({r.valor(i, 1).toInt(), r.valor(i, 2).toInt()}, r.valor(i, 0).toInt());
    }
    ListaItens linhasAcrescimo;
    std::vector<orm::TqvEntidade*> acrescimosNovos;
    for (auto* it : validos) {
        for (const auto& a : it->Acrescimos) {
            const int gravado = acrescimosGravados.value({it->Sequencia, a->Codproduto}, 0);
            auto l = gravado > 0 ? CarregarItem(gravado) : std::make_unique<TProdutoPedido>();
            l->Codprodutopedido = numeros.value(it->Sequencia, it->Codprodutopedido);
            l->Codproduto = a->Codproduto;
            l->Sequenciaacrescimo = it->Sequencia;
            l->Codpedido = CodPedido;
            l->Quantidade = a->Quantidade;
            l->Valorunitario = a->Preco;
            l->Valortotal = a->Total;
            l->Totalproduto = 0;
            l->Situacao = Valido;
            l->Codvendedor = it->Codvendedor;
            l->VersaoApp = it->VersaoApp;
            if (!l->Datahorainsercao.isValid())
                l->Datahorainsercao = it->Datahorainsercao;
            if (gravado > 0)
                atualizar(m_c, *l);
            else
                acrescimosNovos.push_back(l.get());
            linhasAcrescimo.push_back(std::move(l));
        }
    }
    internos::inserirLote(m_c, acrescimosNovos);

    AlterarDadosClienteMesa(CodMesa, Cliente, false);
    if (comTotais.isEmpty())
        AtualizarTotaisPedido(CodPedido);
    // the order was found open under its lock above
    liberarParaProducao(CodPedido, lancados, LiberarLancados, LiberarOutros);
    if (Notificar)
        notificar(CodMesa, CodPedido, QStringLiteral("ATUALIZACAO"));

    // Last, the stock. A check of the balance needs the rows first; plain
    // lowerings take them in the statement that moves them.
    if (ConferirEstoque && !travarEstoque())
        return false;
    // The rows, then their surcharges, lowered as one movement; a launch that
    // is the whole operation lowers them with its commit.
    QList<int> baixar = lancados;
    for (const auto& l : linhasAcrescimo)
        baixar << l->Sequencia;
    const bool baixa = k.BaixaEstoqueRestaurante;
    if (m_c.profundidadeTransacao() == 1 && !estoqueTravado)
        m_baixaAoConfirmar = [saida, baixar, baixa](bd::Transacao& t) {
            saida->BaixaItensEConfirmar(domain::tmPedido, baixar, t, baixa);
        };
    else
        saida->BaixaItens(domain::tmPedido, baixar, baixa);
    return true;
}

bool TController_Mesa::EnviarItensProducao(int CodPedido, const QList<int>& Sequencias, bool LiberarListados,
                                           bool LiberarOutros) {
    if (!LiberarListados && !LiberarOutros)
        return true; // nothing asked
    return repetir([&]() -> bool {
        Unidade u(*this);
        // Under the order's lock: a send for an order closed, cancelled or
        // joined away (a screen that showed it before) turns nothing held
        // into a ticket, not even one under its table's next party.
        const auto r = m_c.executar(QStringLiteral("select coalesce(fechado, false) or coalesce(cancelado, false) "
                                                   "from pedido where codpedido = :p for update"),
                                    {{QStringLiteral("p"), CodPedido}});
        const bool aberto = r.linhas() > 0 && !r.valor(0, 0).toBool();
        if (aberto)
            liberarParaProducao(CodPedido, Sequencias, LiberarListados, LiberarOutros);
        u.confirmar();
        return aberto;
    });
}

void TController_Mesa::liberarParaProducao(int CodPedido, const QList<int>& Sequencias, bool LiberarListados,
                                           bool LiberarOutros) {
    if (!LiberarListados && !LiberarOutros)
        return;
    QString sql = QStringLiteral("update produtopedido set impressao = '0' where codpedido = :p "
                                 "and situacao = 'Válido' and impressao is null");
    bd::Parametros par{{QStringLiteral("p"), CodPedido}};
    if (LiberarListados != LiberarOutros) {
        if (Sequencias.isEmpty())
            return;
        sql += LiberarListados ? QStringLiteral(" and sequencia = any(cast(:s as int[]))")
                               : QStringLiteral(" and sequencia <> all(cast(:s as int[]))");
        par.definir(QStringLiteral("s"), arrayInt(Sequencias));
    }
    m_c.executar(sql, par);
}

void TController_Mesa::ReimprimirItensPedido(int CodPedido) {
    try {
        m_c.executar(QStringLiteral("update produtopedido set impressao = '0' where codpedido = :p "
                                    "and situacao = 'Válido' and impressao = '1'"),
                     {{QStringLiteral("p"), CodPedido}});
    } catch (const std::exception& e) {
        throw erroSimples(e);
    }
}

void TController_Mesa::ReimprimirItemPedido(int Sequencia) {
    try {
        m_c.executar(QStringLiteral("update produtopedido set impressao = '0' where sequencia = :s "
                                    "and situacao = 'Válido'"),
                     {{QStringLiteral("s"), Sequencia}});
    } catch (const std::exception& e) {
        throw erroSimples(e);
    }
}

void TController_Mesa::DefinirReferenciaItem(int Sequencia, const QString& Referencia) {
    m_c.executar(QStringLiteral("update produtopedido set referencia = :r where sequencia = :s"),
                 {{QStringLiteral("r"), internos::maiusculas(Referencia)}, {QStringLiteral("s"), Sequencia}});
}

void TController_Mesa::LimparReferenciasPedido(int CodPedido) {
    m_c.executar(QStringLiteral("update produtopedido set referencia = '' where codpedido = :p"),
                 {{QStringLiteral("p"), CodPedido}});
}

void TController_Mesa::GravarObservacaoProduto(int CodProduto, const QString& Observacao) {
    try {
        gravarObservacoes({qMakePair(CodProduto, Observacao)});
    } catch (const std::exception& e) {
        throw erroSimples(e);
    }
}

void TController_Mesa::gravarObservacoes(const QList<QPair<int, QString>>& Observacoes) {
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    QSet<QPair<int, QString>> vistas;
    for (const auto& [produto, texto] : Observacoes) {
        if (texto.trimmed().isEmpty())
            continue;
        // Looked up the way it is stored, so one text is saved once per product.
        const QString gravada = internos::maiusculasAscii(texto);
        if (gravada.size() > TamanhoObservacao || vistas.contains({produto, gravada}))
            continue;
        vistas.insert({produto, gravada});
        lista.push_back({{"o", gravada.toStdString()}, {"p", produto}});
    }
    if (lista.empty() || !Configuracao().GravarObsPedidoComandaMobile)
        return;
    m_c.executar(QStringLiteral("insert into observacoes (observacao, codproduto) "
                                "select v.o, v.p from jsonb_to_recordset(cast(:j as jsonb)) as v(o text, p int) "
                                "where not exists (select 1 from observacoes o "
                                "where o.observacao = v.o and o.codproduto = v.p)"),
                 {{QStringLiteral("j"), QString::fromStdString(lista.dump())}});
}

std::unique_ptr<TProduto> TController_Mesa::DadosProdutoLancamento(int CodProduto) {
    return primeiro<TProduto>(
        m_c, QStringLiteral("where p.codproduto = :c"), {{QStringLiteral("c"), CodProduto}},
        {QStringLiteral("Codproduto"), QStringLiteral("Codalternativoa"), QStringLiteral("Descricao"),
         QStringLiteral("Preco"), QStringLiteral("OferecerAcrescimo"), QStringLiteral("OferecerObs"),
         QStringLiteral("CodGrupoOpcoes"), QStringLiteral("IndicadorRodizio"), QStringLiteral("Rodizio"),
         QStringLiteral("QtdOpcoes"), QStringLiteral("Unidademedida"), QStringLiteral("Eh_fachada"),
         QStringLiteral("tem_adicionais")});
}

bool TController_Mesa::AlterarDadosClienteMesa(int CodMesa, const QString& Cliente, bool Notificar) {
    if (Cliente.trimmed().isEmpty())
        return false;
    const QString texto = internos::maiusculas(Cliente);
    Unidade u(*this);
    const auto r = m_c.executar(QStringLiteral("update mesa set nomecliente = :n where codmesa = :m returning codpedido"),
                                {{QStringLiteral("n"), texto}, {QStringLiteral("m"), CodMesa}});
    const int pedido = r.linhas() > 0 ? r.valor(0, 0).toInt() : 0;
    // The table's text is where its order pad is served only in a house that
    // uses locations; elsewhere it is the customer's name, and the kitchen's
    // ticket would read it as a table ("NA MESA: ").
    if (pedido > 0 && Configuracao().UtilizarLocalizacaoRestaurante)
        m_c.executar(QStringLiteral("update pedido set localizacao = :l where codpedido = :p"),
                     {{QStringLiteral("l"), texto.left(TamanhoLocalizacao)}, {QStringLiteral("p"), pedido}});
    if (Notificar)
        notificarPorMesa(CodMesa, QStringLiteral("ATUALIZACAO"));
    u.confirmar();
    return true;
}

bool TController_Mesa::LiberarMesaLancamento(int CodMesa) {
    try {
        m_c.executar(QStringLiteral("update mesa set fecharmesa = false where codmesa = :m"),
                     {{QStringLiteral("m"), CodMesa}});
    } catch (const std::exception& e) {
        throw erroSimples(e);
    }
    return true;
}

namespace {

// The order's lines as the totals read them: six columns from `col` on; a row
// whose first one is NULL is no line (the order without lines).
const QString ColunasDoTotal = QStringLiteral(
    "pp.sequencia, coalesce(pp.sequenciaacrescimo, 0), coalesce(pp.totalproduto, 0), "
    "coalesce(p.naocobrartaxa, false), coalesce(p.indicadorrodizio, false), coalesce(pp.quantidade, 0)");
const QString LinhasDoTotal = QStringLiteral(
    "from produtopedido pp inner join produto p on p.codproduto = pp.codproduto "
    "where pp.codpedido = %1 and coalesce(pp.rodizio, false) = false and pp.situacao = 'Válido'");

template <class Nova>
TTotaisPedido somarLinhas(const TConfiguracaoMesa& k, bool Zerarcomissao, double Acrescimopedido,
                          double Descontopedido, const bd::Resultado& r, int col, const QList<int>& Deixar,
                          const TProdutoPedido* Substituto, const std::vector<Nova>& Novas = {}) {
    TTotaisPedido t;
    double base = 0;
    const bool cobra = k.CalculaComissao && !Zerarcomissao && k.ComissaoPedido > 0;
    const auto somar = [&](double valor, bool naoCobra, bool rodizio, double quantidade) {
        t.TotalProdutos += valor;
        if (rodizio)
            t.QtdRodizio += static_cast<int>(quantidade);
        if (cobra && !naoCobra)
            base += valor;
    };
    for (int i = 0; i < r.linhas(); ++i) {
        if (r.valor(i, col).isNull())
            continue;
        const int seq = r.valor(i, col).toInt();
        if (r.valor(i, col + 1).toInt() != 0 || Deixar.contains(seq))
            continue;
        const double valor =
            (Substituto && Substituto->Sequencia == seq) ? Substituto->Totalproduto : r.valor(i, col + 2).toDouble();
        somar(valor, r.valor(i, col + 3).toBool(), r.valor(i, col + 4).toBool(), r.valor(i, col + 5).toDouble());
    }
    for (const auto& n : Novas)
        if (n.Sequenciaacrescimo == 0)
            somar(n.Totalproduto, n.NaoCobrarTaxa, n.IndicadorRodizio, n.Quantidade);
    t.Comissao = base > 0 ? PercentualDe(Currency::deDouble(base), k.ComissaoPedido, TRegraCentavos::ABNT).paraDouble() : 0;
    t.TotalGeral = t.TotalProdutos + t.Comissao + Acrescimopedido - Descontopedido;
    return t;
}

} // namespace

TTotaisPedido TController_Mesa::SomarItensPedido(const TPedido& Pedido, const QList<int>& Deixar,
                                                 const TProdutoPedido* Substituto) {
    const auto& k = Configuracao();
    const auto r = m_c.executar(QStringLiteral("select ") + ColunasDoTotal + QLatin1Char(' ') +
                                    LinhasDoTotal.arg(QStringLiteral(":p")),
                                {{QStringLiteral("p"), Pedido.CodPedido}});
    return somarLinhas<TLinhaNova>(k, Pedido.Zerarcomissao, Pedido.Acrescimopedido, Pedido.Descontopedido, r, 0,
                                   Deixar, Substituto);
}

double TController_Mesa::TotalGeralPedido(int CodPedido, const QList<int>& Deixar, const TProdutoPedido* Substituto) {
    return SomarItensPedido(*CarregarPedido(CodPedido), Deixar, Substituto).TotalGeral;
}

QString TController_Mesa::leituraTotais(const QString& Extras) {
    // The order's columns the totals need and its lines, in one read; the
    // caller's own columns after them.
    return QStringLiteral("select coalesce(o.fechado, false), coalesce(o.cancelado, false), "
                          "coalesce(o.zerarcomissao, false), coalesce(o.motivocomissaozerada, ''), "
                          "coalesce(o.acrescimopedido, 0), coalesce(o.descontopedido, 0), l.*") +
           Extras + QStringLiteral(" from pedido o left join lateral (select ") + ColunasDoTotal + QLatin1Char(' ') +
           LinhasDoTotal.arg(QStringLiteral("o.codpedido")) + QStringLiteral(") l on true");
}

double TController_Mesa::totalGeralLido(const bd::Resultado& r, const QList<int>& Deixar) {
    if (r.linhas() == 0)
        return 0;
    return somarLinhas<TLinhaNova>(Configuracao(), r.valor(0, 2).toBool(), r.valor(0, 4).toDouble(),
                                   r.valor(0, 5).toDouble(), r, 6, Deixar, nullptr)
        .TotalGeral;
}

void TController_Mesa::gravarTotais(int CodPedido, const bd::Resultado& r, const QList<int>& Deixar,
                                    std::optional<double> TotalPago) {
    if (r.linhas() == 0)
        return; // no such order: nothing to write
    const auto [sql, par] = atualizacaoTotais(CodPedido, r, Deixar, TotalPago);
    m_c.executar(sql, par);
}

std::pair<QString, bd::Parametros> TController_Mesa::atualizacaoTotais(int CodPedido, const bd::Resultado& r,
                                                                       const QList<int>& Deixar,
                                                                       std::optional<double> TotalPago,
                                                                       const std::vector<TLinhaNova>& Novas) {
    const auto& k = Configuracao();
    bool zerar = r.valor(0, 2).toBool();
    QString motivo = r.valor(0, 3).toString();
    if (!r.valor(0, 0).toBool() && !r.valor(0, 1).toBool() && !zerar && motivo.trimmed().isEmpty()) {
        QString texto;
        if (HorarioSemComissao(Relogio::agora(), texto) &&
            !internos::acima(TotalPago ? *TotalPago : totalPago(CodPedido), 0.005)) {
            zerar = true;
            motivo = texto;
        }
    }
    const TTotaisPedido t =
        somarLinhas(k, zerar, r.valor(0, 4).toDouble(), r.valor(0, 5).toDouble(), r, 6, Deixar, nullptr, Novas);
    return {QStringLiteral("update pedido set valortotalproduto = :t_a, valortotalprod = :t_a, acrescimo = :t_c, "
                           "valortotalcomissao = :t_c, valortotalgeral = :t_g, valortotalnf = :t_g, "
                           "qtdrodizio = :t_q, zerarcomissao = :t_z, motivocomissaozerada = :t_m "
                           "where codpedido = :t_p"),
            {{QStringLiteral("t_a"), t.TotalProdutos},
             {QStringLiteral("t_c"), t.Comissao},
             {QStringLiteral("t_g"), t.TotalGeral},
             {QStringLiteral("t_q"), t.QtdRodizio},
             {QStringLiteral("t_z"), zerar},
             {QStringLiteral("t_m"), motivo},
             {QStringLiteral("t_p"), CodPedido}}};
}

void TController_Mesa::AtualizarTotaisPedido(int CodPedido) {
    try {
        // Called on its own (a bill shown or printed, a close about to ask),
        // the lines are read under the table's and the order's locks: a launch
        // committing between the read and the write would otherwise have its
        // line left out of the total written after it. Inside a unit the
        // caller holds them already.
        std::optional<bd::Transacao> unidade;
        if (m_c.profundidadeTransacao() == 0) {
            unidade.emplace(m_c);
            TravarMesaEPedido(m_c, CodPedido);
        }
        const auto r = m_c.executar(leituraTotais({}) + QStringLiteral(" where o.codpedido = :p"),
                                    {{QStringLiteral("p"), CodPedido}});
        gravarTotais(CodPedido, r, {}, std::nullopt);
        if (unidade)
            unidade->confirmar();
    } catch (const std::exception& e) {
        throw erroSimples(e);
    }
}

} // namespace mesalto::mesa
