// Delivery, counter and app-ficha production guides.
#include "impressao/guia_producao_entrega.h"

#include "impressao/consultas_entrega.h"
#include "impressao/guias_entrega_p.h"
#include "impressao/impressores.h"
#include "plataforma/dados/conjunto.h"

namespace mesalto::impressao {

using namespace entrega_p;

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

    int senha = 0;
    bool senhaNova = false;
    if (balcao && dm.config().senhaRetiradaBalcao)
        u.LerSenhaBalcaoV3(codEntrega, !(ehAlteracao || cancelamento || ehReimpressao), senha,
                           senhaNova);

    const bool agrupada = (entrega && cfg.agrupadaEntrega) || (balcao && cfg.agrupadaBalcao);
    const QString contexto =
        QStringLiteral("ProducaoEntrega.Entrega") + QString::number(codEntrega);
    bool resultado = false;
    for (int l = 0; l < impressoras.linhas(); ++l) {
        const int id = impressoras.valor(l, QStringLiteral("impressora_id")).toInt();
        const QString fila = impressoras.valor(l, QStringLiteral("impressora")).toString();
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
        if (u.ImprimirEm(rel, escolhida.isEmpty() ? fila : escolhida, contexto,
                         QStringLiteral("produtoentrega"), codEntrega, id))
            resultado = true;
    }

    if (senhaNova)
        u.GuiaRetiradaV3(sql_entrega::QRetiradaBalcaoV3,
                         QStringLiteral("RetiradaBalcao.Entrega") + QString::number(codEntrega),
                         QStringLiteral("produtoentrega"), codEntrega, senha);
    return resultado;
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
    bool resultado = false;
    for (int l = 0; l < pares.linhas(); ++l) {
        const int id = pares.valor(l, QStringLiteral("impressora_id")).toInt();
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
        if (u.ImprimirEm(rel, pares.valor(l, QStringLiteral("impressora")).toString(), contexto,
                         QStringLiteral("produtoentrega"), codEntrega, id))
            resultado = true;
    }
    return resultado;
}

} // namespace mesalto::impressao
