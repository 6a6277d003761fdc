// Delivery, counter and app-ficha production guides.
#include "impressao/guia_producao_entrega.h"

#include "impressao/consultas_entrega.h"
#include "impressao/entrega_pendente.h"
#include "impressao/guias_entrega_p.h"
#include "impressao/entrega_fila.h"
#include "impressao/impressao_segundo_plano.h"
#include "impressao/impressores.h"
#include "plataforma/dados/conjunto.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QUuid>

namespace mesalto::impressao {

using namespace entrega_p;

namespace {

// The production papers of a delivery written down per printer (the queue's
// print): a paper carries the delivery's pending rows, or the pending rows of
// one app ficha's block.
class PapelDaEntrega {
public:
    // With `registrar` false nothing is read: the record keeps its table, order and title but no
    // items, `semPendentes`, `fora` and `impresso` answer false, and each guide goes out as a
    // plain print.
    PapelDaEntrega(bd::Conexao& c, int codEntrega, bool registrar)
        : m_registro{QStringLiteral("produtoentrega"), codEntrega, QStringLiteral("PRODUCAO"), {}},
          m_registrar(registrar) {
        if (!registrar)
            return;
        // The pending rows and the papers already written down come from one call, so the later
        // checks by printer compare both as they stood at that moment.
        EntregaPendente p = LerEntregaPendente(c, codEntrega);
        m_registro.itens = std::move(p.itens);
        m_feitos = std::move(p.feitos);
    }
    bool registrar() const { return m_registrar; }
    // Nothing left to print: another program printed and marked the rows.
    bool semPendentes() const { return m_registrar && m_registro.itens.isEmpty(); }
    // Every pending row.
    const RegistroPapel& pendentes() const { return m_registro; }
    // The pending rows among `bloco` ("1,2,3", a ficha's main row and its
    // children); none when the block printed on an earlier run.
    RegistroPapel doBloco(const QString& bloco) const {
        // Only rows in both lists are kept: with rows 2, 3 and 5 pending, the block "1,2,3" gives
        // 2 and 3. Row 1, printed earlier, stays out of the new record.
        QSet<int> seqs;
        for (const QString& s : bloco.split(u',', Qt::SkipEmptyParts))
            seqs.insert(s.toInt());
        RegistroPapel r = m_registro;
        r.itens.clear();
        for (const ItemDoPapel& i : m_registro.itens)
            if (seqs.contains(i.sequencia))
                r.itens.push_back(i);
        return r;
    }
    // Printed, or out at CUPS, on printer `id`.
    bool fora(const RegistroPapel& r, int id) const { return m_registrar && papeis::Fora(m_feitos, r, id); }
    bool impresso(const RegistroPapel& r, int id) const { return m_registrar && papeis::Impresso(m_feitos, r, id); }
    // True when the paper printed (or, unregistered, went out).
    bool imprimir(TImpressoresRestV3& u, relatorio::Relatorio& rel, const QString& fila, const QString& contexto,
                  int id, const RegistroPapel& r) const {
        // The plain way hands over the table and order only, not the rows, and leaves nothing that
        // a later run could find as printed.
        if (!m_registrar)
            return u.ImprimirEm(rel, fila, contexto, r.tabela, r.documento, id);
        // A paper still at CUPS counts as not printed here, just like a refused one, so the caller
        // does not mark the delivery before the paper is settled.
        return u.ImprimirRegistrado(rel, fila, contexto, id, r) == TImpressoresRestV3::ResultadoPapel::Impresso;
    }

private:
    RegistroPapel m_registro;
    bool m_registrar = false;
    papeis::Feitos m_feitos;
};

// `daFila`: the print of the rows waiting in the queue, written down per
// printer; otherwise every paper goes out as asked.
bool imprimirProducao(TImpressoresRestV3& u, int codEntrega, bool cancelamento, bool ehReimpressao,
                      bool ehAlteracao, bool daFila) {
    // Control runs from the settings to the questions, the printer choice, the pending rows and
    // then one guide per printer. An early return gives true when nothing is to print, so that the
    // caller takes the order as done instead of meeting it again.
    TDMImpressoesRestV3& dm = u.CriaDM();
    bd::Conexao& con = dm.conexao();
    const bool mesalto = u.opcoes().programa == Programa::Mesalto;
    u.LimparHistoricoDaRodada(QStringLiteral("produtoentrega"), codEntrega);
    const ConfiguracaoEntrega cfg = lerConfiguracao(con);
    const bd::Resultado impressoras =
        con.executar(sql_entrega::QGuiaImpressorasV3, {{"codentrega", codEntrega}});
    if (impressoras.linhas() == 0)
        return true;

    // The kind and the ficha flags are read from the first row alone; the rest of the function
    // relies on them holding for the whole order. A kind that is neither of the two passes every
    // switch below as off.
    const QString tipo = impressoras.valor(0, QStringLiteral("tipo")).toString();
    const bool entrega = tipo == u"ENTREGA", balcao = tipo == u"BALCAO";
    if ((balcao && cfg.naoImprimirProducaoBalcao) || (entrega && cfg.naoImprimirProducaoEntrega))
        return true;

    if (mesalto) {
        const bool ficha = impressoras.valor(0, QStringLiteral("ficha")).toBool();
        const bool fichaApp = impressoras.valor(0, QStringLiteral("fichaapp")).toBool();
        // The ficha question replaces the general question of the kind. Once it is answered with
        // yes, `perguntar` goes false and a counter ficha with both settings on is asked about
        // only once.
        bool perguntar = true;
        if (ficha && !fichaApp && !cancelamento && !ehReimpressao && !ehAlteracao &&
            cfg.perguntaFichaProducao) {
            if (!ConfirmarComGancho(QStringLiteral("Enviar esta ficha para a produção?")))
                return true;
            perguntar = false;
        }
        if (perguntar &&
            ((entrega && cfg.perguntaProducaoEntrega) || (balcao && cfg.perguntaProducaoBalcao))) {
            const QString q =
                entrega ? QStringLiteral("Deseja imprimir a guia de producao da Entrega ?")
                        : QStringLiteral("Deseja imprimir a guia de producao do Balcao ?");
            if (!ConfirmarComGancho(q))
                return true;
        }
    }

    // Left empty, each guide goes to its own printer's queue. A choice sends the guides of all
    // printers in the loop to that one queue, while the papers are still written down under each
    // printer's own id.
    QString escolhida;
    if (mesalto &&
        ((entrega && cfg.escolheProducaoEntrega) || (balcao && cfg.escolheProducaoBalcao))) {
        bool cancelou = false;
        escolhida = selecionarImpressora(QStringLiteral("GUIA PRODUCAO - ") + tipo, cancelou);
        // the operator decided not to print: the order must not come back
        if (cancelou)
            return true;
    }

    // the queue's print: each printer prints the pending rows once
    // (an alteration's rows too: its guide says "ALTERACAO")
    const PapelDaEntrega papel(con, codEntrega, daFila && !cancelamento && !ehReimpressao);
    // This comes after the questions, so Mesalto may ask about an order that another program has
    // finished meanwhile. It also comes before the pickup number is read, so no number is touched
    // for an order with nothing left.
    if (papel.semPendentes())
        return true;

    // Zero means no number and keeps the title band hidden, as it does for deliveries. The second
    // argument is true only for a plain print; alterations, cancellations and reprints pass false.
    int senha = 0;
    bool senhaNova = false;
    if (balcao && dm.config().senhaRetiradaBalcao)
        u.LerSenhaBalcaoV3(codEntrega, !(ehAlteracao || cancelamento || ehReimpressao), senha,
                           senhaNova);

    const bool agrupada = (entrega && cfg.agrupadaEntrega) || (balcao && cfg.agrupadaBalcao);
    const QString contexto =
        QStringLiteral("ProducaoEntrega.Entrega") + QString::number(codEntrega);
    bool algum = false, todos = true;
    for (int l = 0; l < impressoras.linhas(); ++l) {
        const int id = impressoras.valor(l, QStringLiteral("impressora_id")).toInt();
        const QString fila = impressoras.valor(l, QStringLiteral("impressora")).toString();
        if (papel.fora(papel.pendentes(), id)) {
            todos = todos && papel.impresso(papel.pendentes(), id);
            continue;
        }
        // Grouped orders query with printer 0 to get all blocks, yet the loop still makes one
        // guide per printer and keeps the real `id` for the record.
        const bd::Resultado linhas =
            con.executar(sql_entrega::QGuiaProducaoV3,
                         {{"codentrega", codEntrega}, {"impressora_id", agrupada ? 0 : id}});
        // A printer without rows to show changes neither tally, so it cannot hold the order back.
        if (linhas.linhas() == 0)
            continue;
        // The report gets a bare pointer to this set, so `ds` has to live until the guide is sent.
        // Declared before `rel`, it is also destroyed after it.
        auto ds = conjuntoDe(linhas);
        relatorio::Relatorio rel = dm.Modelo(QStringLiteral("frxGuiaProducaoV3"));
        rel.registrarConjunto(QStringLiteral("GuiaProducaoV3"), ds.get());
        auto& alteracao = rel.banda(QStringLiteral("hAlteracaoV3"));
        auto& cancelado = rel.banda(QStringLiteral("hCanceladoV3"));
        // Both header bands start hidden whatever the template says, so a guide shows one only
        // when its flag asks for it.
        alteracao.visivel = false;
        cancelado.visivel = false;
        // When both flags are set the reprint wins: the text is "REIMPRESSAO" at size 22, not
        // "ALTERACAO" at size 20.
        if ((ehAlteracao || ehReimpressao) && !cancelamento) {
            alteracao.visivel = true;
            auto& m = rel.objeto(QStringLiteral("mAlteracaoV3"));
            m.definirTexto(ehReimpressao ? QStringLiteral("REIMPRESSAO")
                                         : QStringLiteral("ALTERACAO"));
            m.fonte.tamanho = ehReimpressao ? 22 : 20;
        }
        if (cancelamento)
            cancelado.visivel = true;
        rel.banda(QStringLiteral("TitleSenhaV3")).visivel = senha > 0;
        rel.objeto(QStringLiteral("MemoSenhaV3"))
            .definirTexto(QStringLiteral("SENHA ") + QString::number(senha));
        // The record names every pending row of the delivery, not just the rows this printer
        // shows. The check with `fora` above uses the same set, so a later run with the same rows
        // pending recognises the paper.
        const bool ok =
            papel.imprimir(u, rel, escolhida.isEmpty() ? fila : escolhida, contexto, id, papel.pendentes());
        // The result is taken into `ok` first, so a failure on one printer does not keep the
        // guides of the next ones from being sent.
        algum = algum || ok;
        todos = todos && ok;
    }

    // The pickup guide follows the kitchen guides and goes out once, not per printer. Its outcome
    // does not enter the answer.
    if (senhaNova)
        u.GuiaRetiradaV3(sql_entrega::QRetiradaBalcaoV3,
                         QStringLiteral("RetiradaBalcao.Entrega") + QString::number(codEntrega),
                         QStringLiteral("produtoentrega"), codEntrega, senha);
    // With printer 1 printed and printer 2 refusing, a registered run answers false, and the next
    // one skips 1 and tries 2 again. The plain run answers true, since it could not tell 1 from 2
    // later and would repeat both.
    return papel.registrar() ? todos : algum;
}

// The columns are read by position: 0 is the order, 1 the printed mark. Keep their order when
// changing the query.
const QString QCancelamento = QStringLiteral(
    "SELECT codentrega, impressao FROM cancelamentoentrega WHERE codcancelamento = :codcancelamento");
const QString QCancelamentosPendentes = QStringLiteral(
    "SELECT codcancelamento FROM cancelamentoentrega WHERE codentrega = :codentrega AND impressao = 0"
    " ORDER BY codcancelamento");
// The trigger of the row forgets its papers.
const QString QMarcarCancelamento = QStringLiteral(
    "UPDATE cancelamentoentrega SET impressao = 1 WHERE codcancelamento = :codcancelamento AND impressao = 0");

// The cancellation guides of the order waiting in the queue, printed here
// under the order's claim; what did not print the print server prints.
bool imprimirCancelamentos(TImpressoresRestV3& u, int codEntrega) {
    // Built once per process, so taking and releasing the claim use the same name. The eight
    // random hex digits tell this process from a later one on the same machine that got the same
    // process id.
    static const QString dono = QStringLiteral("Mesalto:%1:%2:%3")
                                    .arg(QSysInfo::machineHostName())
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    bd::Conexao& con = u.CriaDM().conexao();
    const QString tabela = QStringLiteral("cancelamentoentrega");
    // The list is read before the claim and may be out of date once the claim is held. That does
    // no harm, as ImprimirCancelamentoEntrega reads each row again and returns at once for one
    // already marked.
    const bd::Resultado pendentes = con.executar(QCancelamentosPendentes, {{"codentrega", codEntrega}});
    if (pendentes.linhas() == 0)
        return true;
    // another program prints them now
    if (!reservas::Tomar(con, tabela, codEntrega, dono, 120000))
        return false;
    // Gives the claim back on every way out, including a query error thrown from the loop.
    // `tabela` is held by reference, which works because it is declared earlier and outlives this
    // object.
    struct Liberar {
        bd::Conexao& c;
        const QString& tabela;
        int documento;
        ~Liberar() {
            // An exception leaving a destructor would end the program, so a failed release is
            // swallowed.
            try {
                reservas::Liberar(c, tabela, documento, dono);
            } catch (...) {
                // the claim runs out by itself
            }
        }
    } liberar{con, tabela, codEntrega};
    bool todos = true;
    // Gathers the names over all cancellations without repeats: a printer that refuses two guides
    // of the order appears once in the notice.
    QStringList naoImprimiram;
    for (int l = 0; l < pendentes.linhas(); ++l) {
        const ResultadoCancelamentoEntrega r = ImprimirCancelamentoEntrega(u, pendentes.valor(l, 0).toInt());
        todos = todos && r.impresso;
        for (const QString& n : r.naoImprimiram)
            if (!naoImprimiram.contains(n))
                naoImprimiram << n;
    }
    // Only refusals are told to the operator. A paper still at CUPS makes the answer false but
    // gives no notice.
    if (!naoImprimiram.isEmpty()) {
        const QString texto = AvisoEntregaNaoImpressa(codEntrega, naoImprimiram);
        registrarLog(QStringLiteral("ImpressaoV3.Cancelamento.Entrega") + QString::number(codEntrega), texto);
        if (AvisoImpressaoEntrega)
            AvisoImpressaoEntrega(texto);
    }
    return todos;
}

} // namespace

// Reads the row, then the papers written down for it, sends the guide to the printers still
// lacking it and marks the row when none is left open. Query errors go to the caller and leave the
// row unmarked.
ResultadoCancelamentoEntrega ImprimirCancelamentoEntrega(TImpressoresRestV3& u, int codCancelamento) {
    TDMImpressoesRestV3& dm = u.CriaDM();
    bd::Conexao& con = dm.conexao();
    ResultadoCancelamentoEntrega res;
    const bd::Parametros p{{"codcancelamento", codCancelamento}};
    const bd::Resultado linha = con.executar(QCancelamento, p);
    // A row that no longer exists counts as printed, so the caller does not keep trying it.
    if (linha.linhas() == 0) {
        res.impresso = true;
        return res;
    }
    const int codEntrega = linha.valor(0, 0).toInt();
    // The record is made out to the order, with the cancellation's number in its only item, which
    // keeps two cancellations of one order apart.
    const RegistroPapel registro{QStringLiteral("cancelamentoentrega"), codEntrega, QStringLiteral("CANCELADO"),
                                 {{codCancelamento, QStringLiteral("0")}}};
    // the papers before the row, as the other queues read theirs
    const papeis::Pendentes pendente = papeis::LerPendentes(con, registro.tabela, codEntrega, QCancelamento, p);
    // The row is looked at again together with its papers: another program may have printed and
    // marked it since the first query.
    if (pendente.linhas.linhas() == 0 || pendente.linhas.valor(0, 1).toInt() != 0) {
        res.impresso = true;
        return res;
    }
    // Shared ending of each path that leaves nothing to print. The update only touches an unmarked
    // row, so marking twice changes nothing.
    const auto marcar = [&] {
        con.executar(QMarcarCancelamento, p);
        res.impresso = true;
        return res;
    };
    u.LimparHistoricoDaRodada(QStringLiteral("produtoentrega"), codEntrega);
    const ConfiguracaoEntrega cfg = lerConfiguracao(con);
    const bd::Resultado impressoras = con.executar(sql_entrega::QGuiaImpressorasV3, {{"codentrega", codEntrega}});
    if (impressoras.linhas() == 0)
        return marcar();
    const QString tipo = impressoras.valor(0, QStringLiteral("tipo")).toString();
    const bool entrega = tipo == u"ENTREGA", balcao = tipo == u"BALCAO";
    if ((balcao && cfg.naoImprimirProducaoBalcao) || (entrega && cfg.naoImprimirProducaoEntrega))
        return marcar();
    QString escolhida;
    if (u.opcoes().programa == Programa::Mesalto) {
        if ((entrega && cfg.perguntaProducaoEntrega) || (balcao && cfg.perguntaProducaoBalcao)) {
            const QString q = entrega ? QStringLiteral("Deseja imprimir a guia de producao da Entrega ?")
                                      : QStringLiteral("Deseja imprimir a guia de producao do Balcao ?");
            // A declined question marks the row too; otherwise the same question would return on
            // each pass over the queue.
            if (!ConfirmarComGancho(q))
                return marcar();
        }
        if ((entrega && cfg.escolheProducaoEntrega) || (balcao && cfg.escolheProducaoBalcao)) {
            bool cancelou = false;
            escolhida = selecionarImpressora(QStringLiteral("GUIA PRODUCAO - ") + tipo, cancelou);
            if (cancelou)
                return marcar();
        }
    }
    int senha = 0;
    bool senhaNova = false;
    // With false as second argument and `senhaNova` left unread, the guide shows a number the
    // order has, and no pickup guide follows.
    if (balcao && dm.config().senhaRetiradaBalcao)
        u.LerSenhaBalcaoV3(codEntrega, false, senha, senhaNova);
    const bool agrupada = (entrega && cfg.agrupadaEntrega) || (balcao && cfg.agrupadaBalcao);
    const QString contexto = QStringLiteral("CancelamentoEntrega.Entrega") + QString::number(codEntrega);
    const papeis::Feitos& feitos = pendente.feitos;
    for (int l = 0; l < impressoras.linhas(); ++l) {
        const int id = impressoras.valor(l, QStringLiteral("impressora_id")).toInt();
        const QString fila = impressoras.valor(l, QStringLiteral("impressora")).toString();
        // This test has to come before `Fora`, which is also true for printed papers. The other
        // way round, a printed paper would be reported as still at CUPS and the row would never be
        // marked.
        if (papeis::Impresso(feitos, registro, id))
            continue;
        // still at CUPS: settled by a later pass, never sent again
        if (papeis::Fora(feitos, registro, id)) {
            res.naCups = true;
            continue;
        }
        const bd::Resultado linhas = con.executar(
            sql_entrega::QGuiaProducaoV3, {{"codentrega", codEntrega}, {"impressora_id", agrupada ? 0 : id}});
        // A printer with nothing to show adds to neither list of open papers, so it does not stop
        // the row from being marked.
        if (linhas.linhas() == 0)
            continue;
        auto ds = conjuntoDe(linhas);
        relatorio::Relatorio rel = dm.Modelo(QStringLiteral("frxGuiaProducaoV3"));
        rel.registrarConjunto(QStringLiteral("GuiaProducaoV3"), ds.get());
        rel.banda(QStringLiteral("hAlteracaoV3")).visivel = false;
        rel.banda(QStringLiteral("hCanceladoV3")).visivel = true;
        rel.banda(QStringLiteral("TitleSenhaV3")).visivel = senha > 0;
        rel.objeto(QStringLiteral("MemoSenhaV3")).definirTexto(QStringLiteral("SENHA ") + QString::number(senha));
        // Printed needs no note, a paper left at CUPS sets `naCups`, and any other outcome puts
        // the printer's name on the list of refusals. The loop goes on in all three cases.
        switch (u.ImprimirRegistrado(rel, escolhida.isEmpty() ? fila : escolhida, contexto, id, registro)) {
        case TImpressoresRestV3::ResultadoPapel::Impresso:
            break;
        case TImpressoresRestV3::ResultadoPapel::Fora:
            res.naCups = true;
            break;
        default:
            res.naoImprimiram << papeis::NomeDaImpressora(con, id, fila);
        }
    }
    // One open printer keeps the row waiting. If printer 3 printed and 5 refused, the row stays
    // unmarked, and the next pass skips 3 through its record and sends only to 5.
    if (!res.naCups && res.naoImprimiram.isEmpty())
        return marcar();
    return res;
}

// A cancellation takes its own path and ignores the other two flags. For the rest, Comandor writes
// the papers down per printer and Mesalto prints them plainly.
bool ImprimirGuiaProducaoV3(TImpressoresRestV3& u, int codEntrega, bool cancelamento,
                            bool ehReimpressao, bool ehAlteracao) {
    if (cancelamento)
        return imprimirCancelamentos(u, codEntrega);
    return imprimirProducao(u, codEntrega, cancelamento, ehReimpressao, ehAlteracao,
                            u.opcoes().programa == Programa::Comandor);
}

// Passing true for `daFila` makes Mesalto write its papers down as well, so its answer needs every
// printer and not just one.
bool ImprimirGuiaProducaoDaFila(TImpressoresRestV3& u, int codEntrega, bool ehAlteracao) {
    return imprimirProducao(u, codEntrega, false, false, ehAlteracao, true);
}

bool ImprimirGuiaProducaoFichaAppV3(TImpressoresRestV3& u, int codEntrega) {
    TDMImpressoesRestV3& dm = u.CriaDM();
    if (u.opcoes().programa == Programa::Mesalto)
        return true;
    bd::Conexao& con = dm.conexao();
    const bd::Resultado pares =
        con.executar(sql_entrega::QFichaAppImpressorasV3, {{"codentrega", codEntrega}});
    if (pares.linhas() == 0)
        return true;
    const ConfiguracaoEntrega cfg = lerConfiguracao(con);
    const QString contexto = QStringLiteral("FichaApp.Entrega") + QString::number(codEntrega);
    // Always registered, since only Comandor gets this far.
    const PapelDaEntrega papel(con, codEntrega, true);
    if (papel.semPendentes())
        return true;
    bool todos = true;
    for (int l = 0; l < pares.linhas(); ++l) {
        const int id = pares.valor(l, QStringLiteral("impressora_id")).toInt();
        const int principal = pares.valor(l, QStringLiteral("sequencia")).toInt();
        // a ficha carries its block's pending rows: one that printed on an
        // earlier run of the delivery is not printed again
        const RegistroPapel registro = papel.doBloco(pares.valor(l, QStringLiteral("bloco")).toString());
        if (registro.itens.isEmpty())
            continue;
        // The check uses the block's own rows, so one ficha can be done on a printer while another
        // of the same order still has to go there.
        if (papel.fora(registro, id)) {
            todos = todos && papel.impresso(registro, id);
            continue;
        }
        // App fichas follow the delivery's grouped switch whatever the order's kind; with it on,
        // the block comes whole for each printer.
        const bd::Resultado bloco =
            con.executar(sql_entrega::QFichaAppProducaoV3,
                         {{"codentrega", codEntrega},
                          {"sequencia", principal},
                          {"impressora_id", cfg.agrupadaEntrega ? 0 : id}});
        if (bloco.linhas() == 0)
            continue;
        auto ds = conjuntoDe(bloco);
        relatorio::Relatorio rel = dm.Modelo(QStringLiteral("frxProducaoFichaAppV3"));
        rel.registrarConjunto(QStringLiteral("FichaAppProducaoV3"), ds.get());
        todos = papel.imprimir(u, rel, pares.valor(l, QStringLiteral("impressora")).toString(), contexto, id,
                               registro) &&
                todos;
    }
    return todos;
}

} // namespace mesalto::impressao
