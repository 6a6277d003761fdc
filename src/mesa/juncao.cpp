// Joining tables into a principal one, listing the joins and undoing one.
#include "mesa/controller_mesa.h"

#include "domain/estoque/estoque.h"
#include "domain/internos/acesso.h"
#include "domain/venda/travas_estoque.h"
#include "mesa/internos/suporte.h"
#include "mesa/internos/textos.h"
#include "mesa/internos/unidade.h"
#include "mesa/travas.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

#include <QSet>
#include <QStringList>
#include <cmath>
#include <nlohmann/json.hpp>

namespace mesalto::mesa {

using namespace domain::internos;
using internos::arrayInt;
using internos::recusar;

namespace {
// Must match the text stored in produtopedido.situacao letter for letter, accent included; the
// item query in ListarJuncoes spells the same value inside its SQL.
const QString Valido = QStringLiteral("Válido");

// Reduces a typed name to the plain number used for the lookup: " 07 " becomes "7". Text that is
// not an integer, is empty or overflows an int becomes "0".
QString nomeNormalizado(const QString& nome) {
    bool ok = false;
    const int n = nome.trimmed().toInt(&ok);
    return QString::number(ok ? n : 0);
}

// Writes the map as an array of pairs, so {10: 25} becomes [{"o":10,"n":25}]. The statements
// unpack it with jsonb_to_recordset as v(o int, n int), so the names o and n must stay the same on
// both sides. Key and value are the old and new sequence in the direction of the move.
QString jsonMapa(const TMapaSequencias& mapa) {
    nlohmann::ordered_json l = nlohmann::ordered_json::array();
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it)
        l.push_back({{"o", it.key()}, {"n", it.value()}});
    return QString::fromStdString(l.dump());
}
} // namespace

// The text is both the out parameter and the return value, and an empty one means the table is
// accepted. Texto is written on every path, so a message left from an earlier table cannot leak
// into the next check. The code is tested before the status, so a table that was not found gets
// its own message.
QString TController_Mesa::ValidarMesaJuncao(QString& Texto, const TMesa& Mesa) {
    if (Mesa.Codmesa <= 0)
        Texto = m_ctx.TipoMesa + QStringLiteral(" não encontrada!");
    else if (Mesa.Status == QLatin1String("LIVRE"))
        Texto = QStringLiteral("Somente ") + m_ctx.TipoMesa + QStringLiteral(" ABERTA pode ser adicionada");
    else
        Texto.clear();
    return Texto;
}

std::unique_ptr<TAcaoMesa> TController_Mesa::ValidarMesaJuncaoPorNome(const QString& NomeMesa) {
    auto r = std::make_unique<TAcaoMesa>();
    auto m = CarregarMesa(0, nomeNormalizado(NomeMesa));
    QString texto;
    // On a refusal the result carries just the message; the loaded table is handed over only when
    // it may be joined.
    if (!ValidarMesaJuncao(texto, *m).isEmpty()) {
        recusar(*r, texto);
        return r;
    }
    internos::sucesso(*r, TAcaoMesa::AcaoGetMesaJuntarOk);
    r->Mesa = std::move(m);
    return r;
}

// Saves what DesfazerJuncao needs to give the absorbed table back: its order, people, customer
// data and close mark. The row starts with completa = false and only RegistrarPagamentosJuncao
// turns that on. A failure is logged and answered with 0 instead of being thrown, and the two
// later recording steps do nothing for an id of 0.
int TController_Mesa::RegistrarJuncao(const TMesa& Principal, const TMesa& Absorvida) {
    try {
        Unidade u(*this);
        const auto r = m_c.executar(
            QStringLiteral("insert into juncao_mesa (codmesa_destino, codpedido_destino, codmesa_origem, "
                           "codpedido_origem, numpessoas_origem, situacao_origem, nomecliente_origem, "
                           "telefonecliente_origem, nomecliente2_origem, fecharmesa_origem, dataultimoitem_origem, "
                           "completa, desfeita) values (:md, :pd, :mo, :po, :np, :si, :nc, :tc, :n2, :fm, :du, false, false) "
                           "returning id"),
            {{QStringLiteral("md"), Principal.Codmesa},
             {QStringLiteral("pd"), Principal.Codpedido},
             {QStringLiteral("mo"), Absorvida.Codmesa},
             {QStringLiteral("po"), Absorvida.Codpedido},
             {QStringLiteral("np"), Absorvida.Pedido ? Absorvida.Pedido->Numpessoas : Absorvida.Numpessoas},
             {QStringLiteral("si"), Absorvida.Pedido ? Absorvida.Pedido->Situacao : QString()},
             {QStringLiteral("nc"), Absorvida.Nomecliente},
             {QStringLiteral("tc"), Absorvida.TelefoneCliente},
             {QStringLiteral("n2"), Absorvida.NomeCliente2},
             {QStringLiteral("fm"), Absorvida.Fecharmesa},
             {QStringLiteral("du"), Absorvida.DataUltimoItem.ToVariant()}});
        const int id = r.unicoValor().toInt();
        u.confirmar();
        return id;
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("Juntar: registro da junção"), QString::fromUtf8(e.what()));
        return 0;
    }
}

// Stores one row for each moved item, from its original sequence to that of its copy. On failure
// the caller's Id is set to 0, so RegistrarPagamentosJuncao is skipped and the record never
// becomes complete. An empty map inserts nothing and keeps the Id, since an order without items
// can still be joined.
void TController_Mesa::RegistrarItensJuncao(int& Id, const TMapaSequencias& Mapa) {
    if (Id == 0)
        return;
    try {
        Unidade u(*this);
        if (!Mapa.isEmpty())
            m_c.executar(QStringLiteral("insert into juncao_mesa_item (juncao_mesa_id, sequencia_origem, sequencia_destino) "
                                        "select :i, v.o, v.n from jsonb_to_recordset(cast(:j as jsonb)) as v(o int, n int) "
                                        "order by v.o"),
                         {{QStringLiteral("i"), Id}, {QStringLiteral("j"), jsonMapa(Mapa)}});
        u.confirmar();
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("Juntar: itens da junção %1").arg(Id), QString::fromUtf8(e.what()));
        Id = 0;
    }
}

// Has to be the last recording step, because it marks the record complete, and ListarJuncoes and
// DesfazerJuncao accept complete records only. A null or empty payment list skips the insert but
// still completes the record.
void TController_Mesa::RegistrarPagamentosJuncao(int& Id, const ListaPagamentos* Pagamentos) {
    if (Id == 0)
        return;
    try {
        Unidade u(*this);
        QList<int> codigos;
        if (Pagamentos)
            for (const auto& p : *Pagamentos)
                codigos << p->Codpagamentoparcial;
        if (!codigos.isEmpty())
            m_c.executar(QStringLiteral("insert into juncao_mesa_pagamento (juncao_mesa_id, codpagamentoparcial) "
                                        "select :i, unnest(cast(:c as int[]))"),
                         {{QStringLiteral("i"), Id}, {QStringLiteral("c"), arrayInt(codigos)}});
        m_c.executar(QStringLiteral("update juncao_mesa set completa = true where id = :i"), {{QStringLiteral("i"), Id}});
        u.confirmar();
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("Juntar: pagamentos da junção %1").arg(Id), QString::fromUtf8(e.what()));
        Id = 0;
    }
}

// Works in both directions: JuntarMesas passes original to copy, DesfazerJuncao passes copy to
// original. The keys are the rows being left behind, and CodPedidoDestino is the order that owns
// the rows in the values.
void TController_Mesa::moverFilaImpressao(const TMapaSequencias& Mapa, int CodPedidoDestino) {
    if (Mapa.isEmpty())
        return;
    // The papers written down of the rows go with their copies (a ticket at
    // CUPS is not printed again from the copy); then the rows leave the
    // queue, their copies asking for what they asked for.
    m_c.executar(QStringLiteral("update impressao_papel ip set sequencia = v.n, documento = :d "
                                "from jsonb_to_recordset(cast(:j as jsonb)) as v(o int, n int) "
                                "where ip.tabela = 'produtopedido' and ip.sequencia = v.o"),
                 {{QStringLiteral("d"), CodPedidoDestino}, {QStringLiteral("j"), jsonMapa(Mapa)}});
    // Only rows still at '0' are cleared; a row in another print state keeps it.
    m_c.executar(QStringLiteral("update produtopedido set impressao = null "
                                "where sequencia = any(cast(:s as int[])) and impressao = '0'"),
                 {{QStringLiteral("s"), arrayInt(Mapa.keys())}});
}

// Points the per-item payment rows at the new item sequence and its order together, so a payment
// does not stay attached to a row that is being abandoned. As with the print queue, the map's keys
// are the rows left and its values the rows that take over.
void TController_Mesa::MoverPagamentosItens(const TMapaSequencias& Mapa, int CodPedidoDestino) {
    if (Mapa.isEmpty())
        return;
    m_c.executar(QStringLiteral("update pagamentoprodutopedido p set sequencia = v.n, codpedido = :d "
                                "from jsonb_to_recordset(cast(:j as jsonb)) as v(o int, n int) where p.sequencia = v.o"),
                 {{QStringLiteral("d"), CodPedidoDestino}, {QStringLiteral("j"), jsonMapa(Mapa)}});
}

// Copies the items of each absorbed table into the principal's order, moves their payments and
// print papers, then frees the table and cancels its old order. Everything is validated under lock
// before the first write, and a refusal returns without confirmar, so nothing of it is kept.
// repetir may run the lambda again after a conflict, which is why the principal and every entry of
// Absorvidas are loaded afresh inside it.
std::unique_ptr<TAcaoMesa> TController_Mesa::JuntarMesas(const TMesa& Principal, ListaMesas& Absorvidas) {
    return repetir([&]() -> std::unique_ptr<TAcaoMesa> {
    auto r = std::make_unique<TAcaoMesa>();
    try {
        Unidade u(*this);
        // All table codes go to travarMesas in a single call before any table is loaded, so the
        // status and order checked below are read under the lock. Null entries have no code to
        // lock and are skipped here.
        QList<int> codigos{Principal.Codmesa};
        for (const auto& a : Absorvidas)
            if (a)
                codigos << a->Codmesa;
        travarMesas(codigos);

        auto p = CarregarMesa(Principal.Codmesa, {}, true);
        QString texto;
        if (!ValidarMesaJuncao(texto, *p).isEmpty()) {
            recusar(*r, m_ctx.TipoMesa + QStringLiteral(": ") + p->Nome + QLatin1Char('\n') + texto);
            return r;
        }
        // Starts with the principal's code, so one lookup catches both a table joined with itself
        // and a table given twice. With principal 5 and absorbed 8 and 8, the second 8 is refused
        // as already in the join; an absorbed 5 gets the other message.
        QSet<int> vistas{p->Codmesa};
        for (auto& a : Absorvidas) {
            const int cod = a ? a->Codmesa : 0;
            a = CarregarMesa(cod, {}, true, false, true);
            // ValidarMesaJuncao leaves texto empty for an accepted table, and only then is the
            // repeat check made. The test that follows thus sees either kind of refusal in the
            // same variable.
            if (ValidarMesaJuncao(texto, *a).isEmpty() && vistas.contains(a->Codmesa))
                texto = a->Codmesa == p->Codmesa
                            ? QStringLiteral("Uma ") + m_ctx.TipoMesa + QStringLiteral(" não pode ser juntada com ela mesma.")
                            : QStringLiteral("Esta ") + m_ctx.TipoMesa + QStringLiteral(" já está na junção.");
            if (!texto.isEmpty()) {
                recusar(*r, m_ctx.TipoMesa + QStringLiteral(": ") + a->Nome + QLatin1Char('\n') + texto);
                return r;
            }
            vistas.insert(a->Codmesa);
        }

        {
            // The locks go from tables to orders, then item rows, then stock, and DesfazerJuncao
            // takes them in the same order. Changing the order in one of them would let a join and
            // an undo wait for each other.
            QList<int> pedidos{p->Codpedido}, absorvidos;
            for (const auto& a : Absorvidas)
                absorvidos << a->Codpedido;
            TravarPedidos(m_c, pedidos + absorvidos);
            // Their rows before they are read: no print pass marks or writes
            // down a paper of one while its state is copied.
            m_c.executar(QStringLiteral("select 1 from produtopedido where codpedido = any(cast(:p as int[])) "
                                        "order by sequencia for update"),
                         {{QStringLiteral("p"), arrayInt(absorvidos)}});
            domain::venda::TravarEstoquePedidos(m_c, absorvidos);
        }
        auto saida = domain::CriarEstoque(m_c)->Saida();
        // The people are added up in memory and written once after the loop: a principal with 2
        // and absorbed tables with 3 and 4 end with 9.
        int pessoas = p->Pedido->Numpessoas;
        QStringList nomes;
        for (auto& a : Absorvidas) {
            const int pedidoA = a->Codpedido;
            pessoas += a->Pedido->Numpessoas;
            // The record is taken while the loaded table still holds its customer data and order,
            // before LiberarMesa gets it. An id of 0 does not stop the join; it only leaves it
            // without a usable record for DesfazerJuncao.
            int id = RegistrarJuncao(*p, *a);
            // The items are read before VoltaOperacao and ReinserirItens touch the order, so the
            // copies are made from the state the rows had on the absorbed table.
            ListaItens itens = CarregarItensPedido(pedidoA, false, true);
            TMapaSequencias mapa;
            saida->VoltaOperacao(domain::tmPedido, pedidoA, false);
            // Fills mapa with the sequence of each original and of its copy. The queue, the item
            // payments and the join record all depend on it, and with an empty map they would move
            // nothing, so they have to come after this call.
            ReinserirItens(itens, p->Codpedido, a->Codmesa, 2, {}, mapa);
            moverFilaImpressao(mapa, p->Codpedido);
            MoverPagamentosItens(mapa, p->Codpedido);
            RegistrarItensJuncao(id, mapa);
            LiberarMesa(*a);
            atualizar(m_c, *a);
            // The old order is kept as a cancelled one rather than deleted, because DesfazerJuncao
            // reopens it. That method also refuses to run unless it still finds the order
            // cancelled.
            m_c.executar(QStringLiteral("update pedido set fechado = true, cancelado = true, situacao = :s "
                                        "where codpedido = :p"),
                         {{QStringLiteral("s"), QStringLiteral("JUNTOU NA ") + m_ctx.TipoMesa + QStringLiteral(": ") + p->Nome},
                          {QStringLiteral("p"), pedidoA}});
            // The partial payments keep their codes and only change order, unlike the items, which
            // are copied. Their list comes from the order as loaded under lock, and the same list
            // is stored in the join record.
            QList<int> pagamentos;
            for (const auto& pg : a->Pedido->Pagamentos)
                pagamentos << pg->Codpagamentoparcial;
            if (!pagamentos.isEmpty())
                m_c.executar(QStringLiteral("update pagamentoparcial set codpedido = :p "
                                            "where codpagamentoparcial = any(cast(:c as int[]))"),
                             {{QStringLiteral("p"), p->Codpedido}, {QStringLiteral("c"), arrayInt(pagamentos)}});
            // Completes the record only after the items, the table and the payments have been
            // moved.
            RegistrarPagamentosJuncao(id, &a->Pedido->Pagamentos);
            notificar(a->Codmesa, pedidoA, QStringLiteral("CANCELAMENTO"));
            nomes << a->Nome;
        }
        // The situation text names the absorbed tables in the order they were given, for example
        // "3, 8" after the prefix. DesfazerJuncao builds the same form from the joins that remain.
        m_c.executar(QStringLiteral("update pedido set numpessoas = :n, situacao = :s where codpedido = :p"),
                     {{QStringLiteral("n"), pessoas},
                      {QStringLiteral("s"), QStringLiteral("JUNTOU DA ") + m_ctx.TipoMesa + QStringLiteral(": ") +
                                                nomes.join(QStringLiteral(", "))},
                      {QStringLiteral("p"), p->Codpedido}});
        notificar(p->Codmesa, p->Codpedido, QStringLiteral("ATUALIZACAO"));
        u.confirmar();
        // Reported after confirmar, so a commit that throws ends in the refusal below and not in a
        // success message.
        internos::sucesso(*r, TAcaoMesa::AcaoMesaJuntarOk, m_ctx.TipoMesa + QStringLiteral(" Juntada com sucesso!"));
    } catch (const std::exception& e) {
        recusar(*r, QStringLiteral("Ocorreu um erro ao Juntar - ") + textoFalha(e));
    }
    return r;
    });
}

// Lists the joins that can still be undone on the table's current order. The result is in both the
// parameter and the return value. An invalid code, a table without an open order and a failed read
// all give an empty list, so a caller cannot tell them apart.
QVector<TJuncaoResumo> TController_Mesa::ListarJuncoes(QVector<TJuncaoResumo>& Juncoes, int CodMesa) {
    Juncoes.clear();
    if (CodMesa <= 0)
        return Juncoes;
    try {
        Unidade u(*this);
        const auto m = m_c.executar(QStringLiteral("select codmesa, status, coalesce(codpedido, 0) from mesa "
                                                   "where codmesa = :m"),
                                    {{QStringLiteral("m"), CodMesa}});
        // The codpedido read here also filters the joins below. Joins made into an earlier order
        // of the same table therefore do not show up once the table has been closed and opened
        // again.
        if (m.linhas() == 0 || m.valor(0, 1).toString() != QLatin1String("ABERTA") || m.valor(0, 2).toInt() < 1)
            return Juncoes;
        // The left join keeps a join whose origin table no longer exists; it then has an empty
        // name and Livre is false.
        const auto j = m_c.executar(
            QStringLiteral("select jm.id, jm.codmesa_origem, coalesce(jm.numpessoas_origem, 0), jm.created_at, "
                           "coalesce(mo.nome, ''), coalesce(mo.status, '') from juncao_mesa jm "
                           "left join mesa mo on mo.codmesa = jm.codmesa_origem "
                           "where jm.codmesa_destino = :m and jm.codpedido_destino = :p and jm.completa = true "
                           "and jm.desfeita = false order by jm.id"),
            {{QStringLiteral("m"), CodMesa}, {QStringLiteral("p"), m.valor(0, 2).toInt()}});
        QList<int> ids;
        QHash<int, int> posicao;
        for (int i = 0; i < j.linhas(); ++i) {
            TJuncaoResumo jr;
            jr.Id = j.valor(i, 0).toInt();
            jr.CodMesaOrigem = j.valor(i, 1).toInt();
            jr.Pessoas = j.valor(i, 2).toInt();
            jr.Hora = j.valor(i, 3).toDateTime();
            jr.NomeOrigem = j.valor(i, 4).toString();
            jr.Livre = j.valor(i, 5).toString() == QLatin1String("LIVRE");
            // Taken before the push_back, so size() is the index the new entry is about to get:
            // the first join is stored at 0. The item rows use it to find their summary without a
            // search.
            posicao.insert(jr.Id, Juncoes.size());
            ids << jr.Id;
            Juncoes.push_back(jr);
        }
        if (!ids.isEmpty()) {
            // Only copies that are still valid are joined in, so cancelled items count neither in
            // the total nor in the description. The third column is true for a main item and false
            // for a row that hangs on another one, where a null link counts as 0.
            const auto it = m_c.executar(
                QStringLiteral("select ji.juncao_mesa_id, coalesce(pp.valortotal, 0), "
                               "coalesce(pp.sequenciaacrescimo, 0) = 0 and coalesce(pp.seq_principal_adicional, 0) = 0, "
                               "coalesce(pr.descricao, '') from juncao_mesa_item ji "
                               "join produtopedido pp on pp.sequencia = ji.sequencia_destino and pp.situacao = 'Válido' "
                               "join produto pr on pr.codproduto = pp.codproduto "
                               "where ji.juncao_mesa_id = any(cast(:i as int[])) order by ji.juncao_mesa_id, pp.sequencia"),
                {{QStringLiteral("i"), arrayInt(ids)}});
            QHash<int, QStringList> descricoes;
            QHash<int, int> principais;
            for (int i = 0; i < it.linhas(); ++i) {
                const int id = it.valor(i, 0).toInt();
                // Added before the main-item test, so the value of dependent rows is in the total
                // although they are left out of the count and the descriptions.
                Juncoes[posicao.value(id)].Total += it.valor(i, 1).toDouble();
                if (!it.valor(i, 2).toBool())
                    continue;
                principais[id] += 1;
                const QString d = it.valor(i, 3).toString();
                // Repeated descriptions are kept once, ignoring case, while principais has already
                // counted the row. Three equal items give one description and a count of 3.
                if (!descricoes[id].contains(d, Qt::CaseInsensitive))
                    descricoes[id] << d;
            }
            for (auto& jr : Juncoes) {
                // Shows at most two descriptions, an ellipsis when there are more, and the count
                // when there is more than one main item. Descriptions A, B and C over 4 main items
                // give "A, B… · 4 itens"; a single item shows its description alone.
                const QStringList d = descricoes.value(jr.Id);
                if (!d.isEmpty())
                    jr.Itens = d.at(0);
                if (d.size() >= 2)
                    jr.Itens += QStringLiteral(", ") + d.at(1);
                if (d.size() >= 3)
                    jr.Itens += QStringLiteral("…");
                if (principais.value(jr.Id) > 1)
                    jr.Itens += principais.value(jr.Id) == 1 ? QStringLiteral(" · 1 item")
                                                               : QStringLiteral(" · %1 itens").arg(principais.value(jr.Id));
            }
        }
        u.confirmar();
    } catch (...) {
        // A failure halfway could leave entries without totals or descriptions, so the partial
        // list is thrown away.
        Juncoes.clear();
    }
    return Juncoes;
}

// Reverses one join of JuntarMesas from its record. All the checks come first and return without
// confirmar; only then is the origin reopened, and payments, items, stock, totals and the record
// are put back in the same unit. The original item rows are revived and their copies cancelled, so
// each copy must still match its original in order, quantity and value. As in JuntarMesas, the
// lambda may run again after a conflict and reads everything anew.
std::unique_ptr<TAcaoMesa> TController_Mesa::DesfazerJuncao(int Id) {
    return repetir([&]() -> std::unique_ptr<TAcaoMesa> {
    auto r = std::make_unique<TAcaoMesa>();
    // Names the step in progress for the error message at the end, so it has to be set before the
    // statements of each step.
    QString etapa = QStringLiteral("a leitura da junção");
    try {
        Unidade u(*this);
        {
            // The tables of a join never change: lock them first, in the one
            // lock order, then the orders; then the record, so two terminals
            // undoing the same join are serialised on it.
            const auto t = m_c.executar(QStringLiteral("select codmesa_destino, codmesa_origem, codpedido_destino, "
                                                       "codpedido_origem from juncao_mesa where id = :i"),
                                        {{QStringLiteral("i"), Id}});
            // An unknown Id has no tables or orders to lock; it is refused further down, when the
            // record is loaded.
            if (t.linhas() > 0) {
                travarMesas({t.valor(0, 0).toInt(), t.valor(0, 1).toInt()});
                TravarPedidos(m_c, {t.valor(0, 2).toInt(), t.valor(0, 3).toInt()});
            }
        }
        // The record is loaded after this lock and not before. A terminal that waited here for
        // another undo then sees Desfeita as that one left it, and is refused instead of giving
        // the items back twice.
        m_c.executar(QStringLiteral("select id from juncao_mesa where id = :i for update"), {{QStringLiteral("i"), Id}});
        auto j = primeiro<TJuncaoMesa>(m_c, QStringLiteral("where jm.id = :i"), {{QStringLiteral("i"), Id}});
        // An Id of 0 in the loaded entity means no row was found. An incomplete record is refused
        // as well, because its list of items or payments may be missing.
        if (j->Id == 0 || !j->Completa) {
            recusar(*r, QStringLiteral("Junção não encontrada: ela foi feita antes da atualização, ou o registro dela "
                                       "ficou incompleto."));
            return r;
        }
        if (j->Desfeita) {
            recusar(*r, QStringLiteral("Esta junção já foi desfeita."));
            return r;
        }
        travarMesas({j->Codmesa_destino, j->Codmesa_origem});
        auto P = CarregarMesa(j->Codmesa_destino, {}, true);
        const QString nomeP = nomeTabela(*P);
        // Being open is not enough: the table must still hold the very order that received the
        // items. After a close and a new opening, the codes differ and the undo is refused.
        if (P->Codmesa != j->Codmesa_destino || P->Status != QLatin1String("ABERTA") ||
            P->Codpedido != j->Codpedido_destino) {
            recusar(*r, QStringLiteral("A ") + nomeP +
                            QStringLiteral(" não está mais com a conta desta junção (foi fechada ou transferida)."));
            return r;
        }
        auto O = CarregarMesa(j->Codmesa_origem);
        const QString nomeO = nomeTabela(*O);
        if (O->Codmesa != j->Codmesa_origem) {
            recusar(*r, m_ctx.TipoMesa + QStringLiteral(" de origem não encontrada."));
            return r;
        }
        // The origin's order and customer fields are overwritten below, so a table in use would
        // lose its current bill.
        if (O->Status != QLatin1String("LIVRE")) {
            recusar(*r, QStringLiteral("A ") + nomeO +
                            QStringLiteral(" está ocupada: ela precisa estar livre para receber o consumo de volta."));
            return r;
        }
        auto pedO = CarregarPedido(j->Codpedido_origem);
        // Reopening relies on the order being as JuntarMesas left it, that is, cancelled.
        if (pedO->CodPedido != j->Codpedido_origem || !pedO->Cancelado) {
            recusar(*r, QStringLiteral("O pedido da ") + nomeO + QStringLiteral(" não está mais como a junção o deixou."));
            return r;
        }

        QList<int> destinos, origens, pagamentos;
        // Maps the sequence of the copy to that of the original, the reverse of how the join
        // recorded it. A recorded pair 10 to 25 becomes the entry 25 to 10.
        QHash<int, int> destinoOrigem;
        {
            const auto it = m_c.executar(QStringLiteral("select sequencia_origem, sequencia_destino from juncao_mesa_item "
                                                        "where juncao_mesa_id = :i order by id"),
                                         {{QStringLiteral("i"), Id}});
            for (int i = 0; i < it.linhas(); ++i) {
                origens << it.valor(i, 0).toInt();
                destinos << it.valor(i, 1).toInt();
                destinoOrigem.insert(destinos.last(), origens.last());
            }
            pagamentos = internos::inteiros(m_c.executar(
                QStringLiteral("select codpagamentoparcial from juncao_mesa_pagamento where juncao_mesa_id = :i"),
                {{QStringLiteral("i"), Id}}));
        }
        ListaItens copias, absorvidos;
        if (!destinos.isEmpty()) {
            copias = ler<TProdutoPedido>(m_c, QStringLiteral("where pp.sequencia = any(cast(:s as int[]))"),
                                         {{QStringLiteral("s"), arrayInt(destinos)}});
            absorvidos = ler<TProdutoPedido>(m_c, QStringLiteral("where pp.sequencia = any(cast(:s as int[]))"),
                                             {{QStringLiteral("s"), arrayInt(origens)}});
        }
        // The queries return each existing row once, so a smaller count than the recorded list
        // means that a row is gone. A join without items has zero on both sides and passes.
        if (copias.size() != size_t(destinos.size()) || absorvidos.size() != size_t(origens.size())) {
            recusar(*r, QStringLiteral("Um item que veio da ") + nomeO + QStringLiteral(" não está mais na ") + nomeP +
                            QLatin1Char('.'));
            return r;
        }
        // Holds plain pointers into absorvidos, which keeps ownership, so that list must not be
        // changed while the map is in use.
        QHash<int, const TProdutoPedido*> porSequencia;
        for (const auto& a : absorvidos)
            porSequencia.insert(a->Sequencia, a.get());
        // A copy that was moved to another order or is no longer valid cannot be given back, and
        // one such item refuses the whole undo.
        for (const auto& c : copias) {
            if (c->Codpedido != j->Codpedido_destino || c->Situacao != Valido) {
                recusar(*r, QStringLiteral("O item ") + c->Descricao + QStringLiteral(", que veio da ") + nomeO +
                                QStringLiteral(", foi cancelado ou transferido na ") + nomeP +
                                QStringLiteral(" depois da junção."));
                return r;
            }
            // Each copy is compared with its original, because the original row is what returns to
            // the origin and a later change to the copy would be lost. The tolerances let rounding
            // pass: totals of 10.00 and 10.004 are equal here, 10.00 and 10.01 are not.
            const TProdutoPedido* a = porSequencia.value(destinoOrigem.value(c->Sequencia), nullptr);
            if (!a || internos::acima(std::fabs(a->Quantidade - c->Quantidade), 0.0001) ||
                internos::acima(std::fabs(a->Valortotal - c->Valortotal), 0.005)) {
                recusar(*r, QStringLiteral("O item ") + c->Descricao + QStringLiteral(", que veio da ") + nomeO +
                                QStringLiteral(", foi alterado na ") + nomeP +
                                QStringLiteral(" depois da junção (quantidade ou valor)."));
                return r;
            }
        }
        // Refuses when a copy was paid by a payment that did not come with the join. Items paid by
        // the moved payments are fine, since both go back together. A null payment code is read as
        // 0 and counts as foreign, and without moved payments any paid item refuses, because <>
        // all over an empty array is true.
        if (!copias.empty() &&
            m_c.executar(QStringLiteral("select exists (select 1 from pagamentoprodutopedido "
                                        "where sequencia = any(cast(:s as int[])) and pago = true "
                                        "and coalesce(codpagamentoparcial, 0) <> all(cast(:p as int[])))"),
                         {{QStringLiteral("s"), arrayInt(destinos)}, {QStringLiteral("p"), arrayInt(pagamentos)}})
                .unicoValor()
                .toBool()) {
            recusar(*r, QStringLiteral("Um item que veio da ") + nomeO + QStringLiteral(" já foi pago por item na ") +
                            nomeP + QLatin1Char('.'));
            return r;
        }
        // Counts only the moved payments that are still on the destination order and not
        // cancelled, net of change: 50 paid with 8 of change counts as 42.
        const double movido =
            m_c.executar(QStringLiteral("select coalesce(sum(coalesce(valorpago, 0) - coalesce(troco, 0)), 0) "
                                        "from pagamentoparcial where codpagamentoparcial = any(cast(:c as int[])) "
                                        "and codpedido = :p and coalesce(cancelado, false) = false"),
                         {{QStringLiteral("c"), arrayInt(pagamentos)}, {QStringLiteral("p"), j->Codpedido_destino}})
                .unicoValor()
                .toDouble();
        const double pago = totalPago(j->Codpedido_destino);
        const double resto = SomarItensPedido(*P->Pedido, destinos).TotalGeral;
        // What stays paid on the destination must not exceed what it still owes without the
        // returned items. With 120 paid, 42 of it moving back, 78 stays; a remaining total of 70
        // is refused, one of 78 passes.
        if (internos::acima(pago - movido - resto, 0.005)) {
            recusar(*r, QStringLiteral("A ") + nomeP + QStringLiteral(" já recebeu ") + FormatarMoeda(pago - movido) +
                            QStringLiteral(", mais do que fica nela sem o consumo da ") + nomeO + QStringLiteral(" (") +
                            FormatarMoeda(resto) + QStringLiteral("). Estorne um pagamento antes de desfazer."));
            return r;
        }

        // The rows under lock before their print state moves back (items
        // before stock, in the one lock order).
        m_c.executar(QStringLiteral("select 1 from produtopedido where sequencia = any(cast(:s as int[])) "
                                    "order by sequencia for update"),
                     {{QStringLiteral("s"), arrayInt(destinos + origens)}});
        // Originals and copies are locked together, since the stock of both is handled below.
        domain::venda::TravarEstoqueItensPedido(m_c, destinos + origens);
        auto saida = domain::CriarEstoque(m_c)->Saida();
        etapa = QStringLiteral("a reabertura da ") + nomeO;
        // Reverses the cancellation made by JuntarMesas and brings back the situation text stored
        // in the record.
        m_c.executar(QStringLiteral("update pedido set fechado = false, cancelado = false, situacao = :s "
                                    "where codpedido = :p"),
                     {{QStringLiteral("s"), j->Situacao_origem}, {QStringLiteral("p"), j->Codpedido_origem}});
        // The table gets back its order and customer data as they were recorded at the time of the
        // join. The loaded entity was free until now, so each of these fields has to be set before
        // atualizar saves it.
        O->Status = QStringLiteral("ABERTA");
        O->Codpedido = j->Codpedido_origem;
        O->Nomecliente = j->Nomecliente_origem;
        O->TelefoneCliente = j->Telefonecliente_origem;
        O->NomeCliente2 = j->Nomecliente2_origem;
        O->Fecharmesa = j->Fecharmesa_origem;
        O->DataUltimoItem = j->Dataultimoitem_origem;
        atualizar(m_c, *O);

        etapa = QStringLiteral("a volta dos pagamentos para a ") + nomeO;
        // The test on the current order leaves alone a payment that has since gone to some other
        // order.
        if (!pagamentos.isEmpty())
            m_c.executar(QStringLiteral("update pagamentoparcial set codpedido = :o "
                                        "where codpagamentoparcial = any(cast(:c as int[])) and codpedido = :d"),
                         {{QStringLiteral("o"), j->Codpedido_origem},
                          {QStringLiteral("c"), arrayInt(pagamentos)},
                          {QStringLiteral("d"), j->Codpedido_destino}});
        if (!destinos.isEmpty()) {
            TMapaSequencias volta;
            // The keys are the copies and the values the originals, so the per-item payments go
            // from the copies back to the originals.
            for (auto it = destinoOrigem.cbegin(); it != destinoOrigem.cend(); ++it)
                volta.insert(it.key(), it.value());
            MoverPagamentosItens(volta, j->Codpedido_origem);
        }

        etapa = QStringLiteral("o cancelamento dos itens na ") + nomeP;
        if (!destinos.isEmpty()) {
            // Each row comes back in the print state its copy reached (printed
            // there, or still queued with its papers); the copies leave the
            // queue, with no cancellation guide.
            TMapaSequencias volta;
            for (auto it = destinoOrigem.cbegin(); it != destinoOrigem.cend(); ++it)
                volta.insert(it.key(), it.value());
            // Here v.o is the copy and v.n the original. It must run before moverFilaImpressao,
            // which clears the '0' of the copies; afterwards, a row still waiting to print would
            // come back with null and never be queued again.
            m_c.executar(QStringLiteral("update produtopedido o set impressao = c.impressao, "
                                        "datahoraimpressao = c.datahoraimpressao "
                                        "from jsonb_to_recordset(cast(:j as jsonb)) as v(o int, n int) "
                                        "join produtopedido c on c.sequencia = v.o where o.sequencia = v.n"),
                         {{QStringLiteral("j"), jsonMapa(volta)}});
            moverFilaImpressao(volta, j->Codpedido_origem);
            m_c.executar(QStringLiteral("update produtopedido set situacao = 'Cancelado', "
                                        "motivocancelamento = 'Junção desfeita' where sequencia = any(cast(:s as int[]))"),
                         {{QStringLiteral("s"), arrayInt(destinos)}});
            // The stock of the copies is handled item by item and not through the whole order,
            // because the destination order keeps its own items.
            for (int s : destinos)
                saida->VoltaItem(domain::tmPedido, s, false);
        }

        etapa = QStringLiteral("o estoque dos itens da ") + nomeO;
        QList<int> rebaixar;
        // Picks the originals whose flags say that stock was both taken and given back. The flags
        // come from the rows loaded before any write; an item that never took stock is left out.
        for (const auto& a : absorvidos)
            if (a->BaixouEstoque && a->VoltouEstoque)
                rebaixar << a->Sequencia;
        if (!rebaixar.isEmpty()) {
            // The marks and links of the earlier stock movement are wiped before BaixaItens takes
            // the stock again for the same rows.
            m_c.executar(QStringLiteral("update produtopedido set baixouestoque = false, voltouestoque = false, "
                                        "codbaixar = null, codproducao = null, quantidadeproduto = 0 "
                                        "where sequencia = any(cast(:s as int[]))"),
                         {{QStringLiteral("s"), arrayInt(rebaixar)}});
            saida->BaixaItens(domain::tmPedido, rebaixar);
        }

        etapa = QStringLiteral("a atualização da ") + nomeP;
        // The count can have been lowered by hand since the join, so it stops at 0: 5 people minus
        // 3 leaves 2, while 2 minus 3 gives 0.
        const int pessoas = std::max(0, P->Pedido->Numpessoas - j->Numpessoas_origem);
        QVector<TJuncaoResumo> restantes;
        ListarJuncoes(restantes, P->Codmesa);
        QStringList nomes;
        // The record is flagged as undone only further down, so the list can still contain this
        // join and it is skipped by Id. When no other join remains, the situation text is cleared.
        for (const auto& jr : restantes)
            if (jr.Id != Id)
                nomes << jr.NomeOrigem;
        m_c.executar(QStringLiteral("update pedido set situacao = :s, numpessoas = :n where codpedido = :p"),
                     {{QStringLiteral("s"), nomes.isEmpty() ? QString() : QStringLiteral("JUNTOU DA ") + m_ctx.TipoMesa +
                                                                                QStringLiteral(": ") +
                                                                                nomes.join(QStringLiteral(", "))},
                      {QStringLiteral("n"), pessoas},
                      {QStringLiteral("p"), j->Codpedido_destino}});

        etapa = QStringLiteral("o total das contas");
        // Both orders are totalled only now, after their items and payments have reached their
        // final place.
        AtualizarTotaisPedido(j->Codpedido_destino);
        AtualizarTotaisPedido(j->Codpedido_origem);

        etapa = QStringLiteral("o registro da junção");
        // Flags the record in the same unit as the moves, so a rollback leaves the join open to
        // another attempt, and after the commit a second undo is refused.
        m_c.executar(QStringLiteral("update juncao_mesa set desfeita = true, datahora_desfeita = :d where id = :i"),
                     {{QStringLiteral("d"), Relogio::agora()}, {QStringLiteral("i"), Id}});

        // The origin is announced as an opening, the counterpart of the CANCELAMENTO notice that
        // JuntarMesas sent for it.
        notificar(j->Codmesa_origem, j->Codpedido_origem, QStringLiteral("ABERTURA"));
        notificar(j->Codmesa_destino, j->Codpedido_destino, QStringLiteral("ATUALIZACAO"));
        u.confirmar();
        internos::sucesso(*r, TAcaoMesa::AcaoDesfazerJuncaoOk, nomeO + QStringLiteral(" voltou com o consumo dela."));
    } catch (const std::exception& e) {
        recusar(*r, QStringLiteral("Ocorreu um erro ao desfazer a junção, em ") + etapa + QStringLiteral(" - ") +
                        textoFalha(e));
    }
    return r;
    });
}

} // namespace mesalto::mesa
