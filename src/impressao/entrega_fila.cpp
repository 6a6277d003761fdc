#include "impressao/entrega_fila.h"

#include "impressao/consultas_entrega.h"
#include "impressao/entrega_pendente.h"
#include "impressao/guia_producao_entrega.h"
#include "impressao/guias_entrega_p.h"
#include "impressao/impressores.h"
#include "impressao/registro_papeis.h"

namespace mesalto::impressao {

namespace {

const QString Tabela = QStringLiteral("produtoentrega");
// Longer than one run of an order takes, printer waits included.
constexpr int PrazoReservaMs = 120000;

const QString QMarcarImpressas = QStringLiteral(
    "UPDATE produtoentrega SET impressao = '1'"
    " WHERE codentrega = :codentrega AND impressao IS NULL"
    "   AND sequencia = ANY (string_to_array(CAST(:sequencias AS text), ',')::int[])");

const QString QTipoEntrega = QStringLiteral(
    "SELECT coalesce(e.tipo, '') AS tipo, coalesce(e.ficha, false) AS ficha, coalesce(e.fichaapp, false) AS fichaapp,"
    "       coalesce((SELECT visualizarimpressaorestaurante FROM configuracao2 ORDER BY codconfiguracao LIMIT 1),"
    "                false) AS visualizar"
    "  FROM entrega e WHERE e.codentrega = :codentrega");

} // namespace

ResultadoEntregaFila ImprimirEntregaDaFila(TImpressoresRestV3& u, bd::Conexao& c, int codEntrega, bool alteracao,
                                           const QString& dono) {
    ResultadoEntregaFila r;
    if (!reservas::Tomar(c, Tabela, codEntrega, dono, PrazoReservaMs)) {
        r.deOutro = true;
        return r;
    }
    struct Liberar {
        bd::Conexao& c;
        int cod;
        const QString& dono;
        ~Liberar() {
            try {
                reservas::Liberar(c, Tabela, cod, dono);
            } catch (...) {
                // the claim runs out by itself, or dies with its session
            }
        }
    } liberar{c, codEntrega, dono};

    // the papers before the rows, as the print server reads them
    const EntregaPendente pendente = LerEntregaPendente(c, codEntrega);
    if (pendente.vazia()) {
        r.impresso = true;
        return r;
    }
    const bool guia = ImprimirGuiaEntregaUmaVez(u, c, pendente);
    bool producao = ImprimirGuiaProducaoDaFila(u, codEntrega, alteracao);
    if (!producao) {
        // printed, or taken by its queue and still printing: out
        const papeis::Feitos feitos = papeis::Acertar(c, Tabela, codEntrega);
        const RegistroPapel papel = pendente.papel(QStringLiteral("PRODUCAO"));
        const bd::Resultado impressoras = c.executar(sql_entrega::QGuiaImpressorasV3, {{"codentrega", codEntrega}});
        producao = true;
        for (int l = 0; l < impressoras.linhas(); ++l)
            if (!papeis::Fora(feitos, papel, impressoras.valor(l, QStringLiteral("impressora_id")).toInt())) {
                producao = false;
                r.naoImprimiram << impressoras.valor(l, QStringLiteral("nome_impressora")).toString();
            }
    }
    if (!guia)
        r.naoImprimiram.prepend(QStringLiteral("a guia do pedido"));
    if (guia && producao) {
        c.executar(QMarcarImpressas, {{"codentrega", codEntrega}, {"sequencias", pendente.sequencias()}});
        r.impresso = true;
    }
    return r;
}

bool EntregaImprimeSemPerguntas(bd::Conexao& c, int codEntrega) {
    const bd::Resultado e = c.executar(QTipoEntrega, {{"codentrega", codEntrega}});
    if (e.linhas() == 0)
        return true;
    const QString tipo = e.valor(0, QStringLiteral("tipo")).toString();
    const bool ficha = e.valor(0, QStringLiteral("ficha")).toBool();
    if (e.valor(0, QStringLiteral("fichaapp")).toBool() || e.valor(0, QStringLiteral("visualizar")).toBool())
        return false;
    const entrega_p::ConfiguracaoEntrega g = entrega_p::lerConfiguracao(c);
    if (ficha && (g.perguntaFichaProducao || g.informaDataFicha))
        return false;
    if (tipo == u"ENTREGA")
        return !(g.perguntaGuiaEntrega || g.escolheGuiaEntrega || g.perguntaProducaoEntrega ||
                 g.escolheProducaoEntrega);
    if (tipo == u"BALCAO")
        return !(g.perguntaGuiaBalcao || g.escolheGuiaBalcao || g.perguntaProducaoBalcao || g.escolheProducaoBalcao);
    return true;
}

QString AvisoEntregaNaoImpressa(int codEntrega, const QStringList& naoImprimiram) {
    QString quem;
    for (int i = 0; i < naoImprimiram.size(); ++i) {
        const QString& n = naoImprimiram.at(i);
        const QString nome = n.startsWith(QLatin1String("a ")) ? n : QStringLiteral("a impressora ") + n;
        quem += i == 0 ? nome : (i + 1 == naoImprimiram.size() ? QStringLiteral(" e ") : QStringLiteral(", ")) + nome;
    }
    const bool uma = naoImprimiram.size() == 1;
    return QStringLiteral("Pedido %1: %2 %3. O Comandor imprime o que faltou assim que %4.")
        .arg(codEntrega)
        .arg(quem, uma ? QStringLiteral("não imprimiu") : QStringLiteral("não imprimiram"),
             uma ? QStringLiteral("ela voltar") : QStringLiteral("elas voltarem"));
}

} // namespace mesalto::impressao
