// Delivery, counter and app-ficha production guides.
#include "impressao/guia_producao_entrega.h"

#include "impressao/consultas_entrega.h"
#include "impressao/entrega_pendente.h"
#include "impressao/guias_entrega_p.h"
#include "impressao/impressores.h"
#include "plataforma/dados/conjunto.h"

namespace mesalto::impressao {

using namespace entrega_p;

namespace {

// The production papers of a delivery written down per printer (Comandor):
// a paper carries the delivery's pending rows, or one main row of an app ficha.
class PapelDaEntrega {
public:
    PapelDaEntrega(bd::Conexao& c, int codEntrega, bool registrar)
        : m_registro{QStringLiteral("produtoentrega"), codEntrega, QStringLiteral("PRODUCAO"), {}},
          m_registrar(registrar) {
        if (!registrar)
            return;
        EntregaPendente p = LerEntregaPendente(c, codEntrega);
        m_registro.itens = std::move(p.itens);
        m_feitos = std::move(p.feitos);
    }
    bool registrar() const { return m_registrar; }
    // Nothing left to print: another program printed and marked the rows.
    bool semPendentes() const { return m_registrar && m_registro.itens.isEmpty(); }
    // Printed, or out at CUPS, on printer `id` (`principal` 0: every pending row).
    bool fora(int id, int principal = 0) const { return m_registrar && em(m_feitos.fora, id, principal); }
    bool impresso(int id, int principal = 0) const { return m_registrar && em(m_feitos.impressos, id, principal); }
    // True when the paper printed (or, unregistered, went out).
    bool imprimir(TImpressoresRestV3& u, relatorio::Relatorio& rel, const QString& fila, const QString& contexto,
                  int id, int principal = 0) const {
        if (!m_registrar)
            return u.ImprimirEm(rel, fila, contexto, m_registro.tabela, m_registro.documento, id);
        RegistroPapel r = m_registro;
        if (principal)
            r.itens = {{principal, QStringLiteral("N")}};
        return u.ImprimirRegistrado(rel, fila, contexto, id, r) == TImpressoresRestV3::ResultadoPapel::Impresso;
    }

private:
    bool em(const QSet<QString>& conj, int id, int principal) const {
        if (principal)
            return conj.contains(papeis::chave(principal, QStringLiteral("N"), m_registro.papel, id));
        for (const ItemDoPapel& i : m_registro.itens)
            if (!conj.contains(papeis::chave(i.sequencia, i.estado, m_registro.papel, id)))
                return false;
        return true;
    }
    RegistroPapel m_registro;
    bool m_registrar = false;
    papeis::Feitos m_feitos;
};

} // namespace

bool ImprimirGuiaProducaoV3(TImpressoresRestV3& u, int codEntrega, bool cancelamento,
                            bool ehReimpressao, bool ehAlteracao) {
    TDMImpressoesRestV3& dm = u.CriaDM();
    bd::Conexao& con = dm.conexao();
    const bool mesalto = u.opcoes().programa == Programa::Mesalto;
    u.LimparHistoricoDaRodada(QStringLiteral("produtoentrega"), codEntrega);
    const ConfiguracaoEntrega cfg = lerConfiguracao(con);
    const bd::Resultado impressoras =
        con.executar(sql_entrega::QGuiaImpressorasV3, {{"codentrega", codEntrega}});
    if (impressoras.linhas() == 0)
        return true;

    const QString tipo = impressoras.valor(0, QStringLiteral("tipo")).toString();
    const bool entrega = tipo == u"ENTREGA", balcao = tipo == u"BALCAO";
    if ((balcao && cfg.naoImprimirProducaoBalcao) || (entrega && cfg.naoImprimirProducaoEntrega))
        return true;

    if (mesalto) {
        const bool ficha = impressoras.valor(0, QStringLiteral("ficha")).toBool();
        const bool fichaApp = impressoras.valor(0, QStringLiteral("fichaapp")).toBool();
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

    QString escolhida;
    if (mesalto &&
        ((entrega && cfg.escolheProducaoEntrega) || (balcao && cfg.escolheProducaoBalcao))) {
        bool cancelou = false;
        escolhida = selecionarImpressora(QStringLiteral("GUIA PRODUCAO - ") + tipo, cancelou);
        // the operator decided not to print: the order must not come back
        if (cancelou)
            return true;
    }

    // Comandor prints the queue: each printer prints the pending rows once
    const PapelDaEntrega papel(con, codEntrega, !mesalto && !cancelamento && !ehReimpressao && !ehAlteracao);
    if (papel.semPendentes())
        return true;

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
        if (papel.fora(id)) {
            todos = todos && papel.impresso(id);
            continue;
        }
        const bd::Resultado linhas =
            con.executar(sql_entrega::QGuiaProducaoV3,
                         {{"codentrega", codEntrega}, {"impressora_id", agrupada ? 0 : id}});
        if (linhas.linhas() == 0)
            continue;
        auto ds = conjuntoDe(linhas);
        relatorio::Relatorio rel = dm.Modelo(QStringLiteral("frxGuiaProducaoV3"));
        rel.registrarConjunto(QStringLiteral("GuiaProducaoV3"), ds.get());
        auto& alteracao = rel.banda(QStringLiteral("hAlteracaoV3"));
        auto& cancelado = rel.banda(QStringLiteral("hCanceladoV3"));
        alteracao.visivel = false;
        cancelado.visivel = false;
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
        const bool ok = papel.imprimir(u, rel, escolhida.isEmpty() ? fila : escolhida, contexto, id);
        algum = algum || ok;
        todos = todos && ok;
    }

    if (senhaNova)
        u.GuiaRetiradaV3(sql_entrega::QRetiradaBalcaoV3,
                         QStringLiteral("RetiradaBalcao.Entrega") + QString::number(codEntrega),
                         QStringLiteral("produtoentrega"), codEntrega, senha);
    return papel.registrar() ? todos : algum;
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
    const PapelDaEntrega papel(con, codEntrega, true);
    if (papel.semPendentes())
        return true;
    bool todos = true;
    for (int l = 0; l < pares.linhas(); ++l) {
        const int id = pares.valor(l, QStringLiteral("impressora_id")).toInt();
        const int principal = pares.valor(l, QStringLiteral("sequencia")).toInt();
        if (papel.fora(id, principal)) {
            todos = todos && papel.impresso(id, principal);
            continue;
        }
        const bd::Resultado bloco =
            con.executar(sql_entrega::QFichaAppProducaoV3,
                         {{"codentrega", codEntrega},
                          {"sequencia", pares.valor(l, QStringLiteral("sequencia")).toInt()},
                          {"impressora_id", cfg.agrupadaEntrega ? 0 : id}});
        if (bloco.linhas() == 0)
            continue;
        auto ds = conjuntoDe(bloco);
        relatorio::Relatorio rel = dm.Modelo(QStringLiteral("frxProducaoFichaAppV3"));
        rel.registrarConjunto(QStringLiteral("FichaAppProducaoV3"), ds.get());
        todos = papel.imprimir(u, rel, pares.valor(l, QStringLiteral("impressora")).toString(), contexto,
                               id, principal) &&
                todos;
    }
    return todos;
}

} // namespace mesalto::impressao
