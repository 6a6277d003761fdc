/*
 * Prints the pending papers of a queued delivery and marks its lines only when each paper is known
 * to be out. A run claims the delivery, reads what is pending, prints the guide and the production
 * guides, then consults the paper register about whatever did not finish. Papers still at CUPS go
 * back to the caller, who passes that result to a later settling call, which sends nothing again.
 * Both steps need the same claim, so two programs do not work on one delivery at once. The
 * remaining functions tell whether an order prints without asking the operator and word the notice
 * of what failed.
 */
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

// Touches only the listed lines that are still null, so a line added after the run began stays
// pending and one already marked keeps its value. "3,4" becomes the array {3,4}; an empty list
// matches nothing.
const QString QMarcarImpressas = QStringLiteral(
    "UPDATE produtoentrega SET impressao = '1'"
    " WHERE codentrega = :codentrega AND impressao IS NULL"
    "   AND sequencia = ANY (string_to_array(CAST(:sequencias AS text), ',')::int[])");

// Same filter as the update above; keep the two alike, since no row here is taken to mean that
// nothing is left to mark.
const QString QLinhasPendentes = QStringLiteral(
    "SELECT sequencia FROM produtoentrega"
    " WHERE codentrega = :codentrega AND impressao IS NULL"
    "   AND sequencia = ANY (string_to_array(CAST(:sequencias AS text), ',')::int[])");

const QString QTipoEntrega = QStringLiteral(
    "SELECT coalesce(e.tipo, '') AS tipo, coalesce(e.ficha, false) AS ficha, coalesce(e.fichaapp, false) AS fichaapp,"
    "       coalesce((SELECT visualizarimpressaorestaurante FROM configuracao2 ORDER BY codconfiguracao LIMIT 1),"
    "                false) AS visualizar"
    "  FROM entrega e WHERE e.codentrega = :codentrega");

} // namespace

namespace {

// Paper names used as keys in the register. The guide is looked up with printer id 0, the
// production guides with the id of each printer.
const QString Guia = QStringLiteral("GUIA"), Producao = QStringLiteral("PRODUCAO");
const QString NomeGuia = QStringLiteral("a guia do pedido");

// The claim of the delivery, given back at the end of the scope.
class Reserva {
public:
    // Does not raise when another program holds the claim; tomada() must be checked before any
    // work.
    Reserva(bd::Conexao& c, int cod, const QString& dono)
        : m_c(c), m_cod(cod), m_dono(dono), m_tomada(reservas::Tomar(c, Tabela, cod, dono, PrazoReservaMs)) {}
    ~Reserva() {
        if (!m_tomada)
            return;
        // An exception leaving a destructor would end the program.
        try {
            reservas::Liberar(m_c, Tabela, m_cod, m_dono);
        } catch (...) {
            // the claim runs out by itself, or dies with its session
        }
    }
    bool tomada() const { return m_tomada; }

private:
    bd::Conexao& m_c;
    int m_cod;
    // Only a reference: the owner's string must outlive the claim, as the functions' own parameter
    // does.
    const QString& m_dono;
    bool m_tomada;
};

QString sequencias(const QList<ItemDoPapel>& itens) {
    QStringList s;
    for (const ItemDoPapel& i : itens)
        s << QString::number(i.sequencia);
    return s.join(u',');
}

} // namespace

// Ends in one of three ways: deOutro when another program holds the claim, impresso when nothing
// is left to do, or the lists of papers at CUPS and papers that did not print. The lines are
// marked only in the second case.
ResultadoEntregaFila ImprimirEntregaDaFila(TImpressoresRestV3& u, bd::Conexao& c, int codEntrega, bool alteracao,
                                           const QString& dono) {
    using Resultado = TImpressoresRestV3::ResultadoPapel;
    ResultadoEntregaFila r;
    const Reserva reserva(c, codEntrega, dono);
    if (!reserva.tomada()) {
        r.deOutro = true;
        return r;
    }

    // the papers before the rows, as the print server reads them
    const EntregaPendente pendente = LerEntregaPendente(c, codEntrega);
    if (pendente.vazia()) {
        r.impresso = true;
        return r;
    }
    r.itens = pendente.itens;
    // The guide has a result of its own, but production answers with one bool for all its
    // printers, so a false has to be worked out printer by printer below.
    Resultado guia = ImprimirGuiaEntregaDaFila(u, c, pendente);
    bool producao = ImprimirGuiaProducaoDaFila(u, codEntrega, alteracao);
    if (guia != Resultado::Impresso || !producao) {
        // what each paper is now: printed, still at CUPS, or not out
        const papeis::Feitos feitos = papeis::Acertar(c, Tabela, codEntrega);
        // A guide reported as failed stays failed. Any other result is checked against the
        // register, and one found there neither as printed nor as out turns into a failure.
        if (guia != Resultado::Falhou) {
            if (papeis::Impresso(feitos, pendente.papel(Guia), 0))
                guia = Resultado::Impresso;
            else if (papeis::Fora(feitos, pendente.papel(Guia), 0))
                r.naCups.push_back({Guia, 0, NomeGuia});
            else
                guia = Resultado::Falhou;
        }
        if (!producao) {
            const RegistroPapel papel = pendente.papel(Producao);
            const bd::Resultado impressoras =
                c.executar(sql_entrega::QGuiaImpressorasV3, {{"codentrega", codEntrega}});
            // Starts again from true and is cleared by any printer without its paper. With 2
            // printed, 5 at CUPS and 8 in neither state, 5 goes to naCups, 8 to naoImprimiram, and
            // the lines stay pending.
            producao = true;
            for (int l = 0; l < impressoras.linhas(); ++l) {
                const int id = impressoras.valor(l, QStringLiteral("impressora_id")).toInt();
                const QString nome = impressoras.valor(l, QStringLiteral("nome_impressora")).toString();
                if (papeis::Impresso(feitos, papel, id))
                    continue;
                producao = false;
                if (papeis::Fora(feitos, papel, id))
                    r.naCups.push_back({Producao, id, nome});
                else
                    r.naoImprimiram << nome;
            }
        }
    }
    // Put first so that the notice names the guide before the printers.
    if (guia == Resultado::Falhou)
        r.naoImprimiram.prepend(NomeGuia);
    if (guia == Resultado::Impresso && producao) {
        // Marks the lines read at the start, not those the delivery has now.
        c.executar(QMarcarImpressas, {{"codentrega", codEntrega}, {"sequencias", pendente.sequencias()}});
        r.impresso = true;
    }
    return r;
}

// Follow-up to a run that left papers at CUPS; it only reads their outcome and never prints. Lines
// are marked when both lists end empty, so a paper that had already failed in `anterior` keeps
// them pending.
ResultadoEntregaFila AcertarEntregaDaFila(bd::Conexao& c, int codEntrega, const ResultadoEntregaFila& anterior,
                                          const QString& dono) {
    ResultadoEntregaFila r;
    r.itens = anterior.itens;
    // what did not print stays missing: its lines wait for the print server
    r.naoImprimiram = anterior.naoImprimiram;
    const Reserva reserva(c, codEntrega, dono);
    if (!reserva.tomada()) {
        // the print server settles it right now; looked at again later
        r.deOutro = true;
        // Hands the same papers back so the next call still knows what to look for.
        r.naCups = anterior.naCups;
        return r;
    }
    const papeis::Feitos feitos = papeis::Acertar(c, Tabela, codEntrega);
    const QString seqs = sequencias(anterior.itens);
    if (c.executar(QLinhasPendentes, {{"codentrega", codEntrega}, {"sequencias", seqs}}).linhas() == 0) {
        r.impresso = true; // marked by another program
        return r;
    }
    for (const PapelNaCups& p : anterior.naCups) {
        // Rebuilt with the items of the first run, because the register is searched by paper and
        // items.
        const RegistroPapel papel{Tabela, codEntrega, p.papel, anterior.itens};
        if (papeis::Impresso(feitos, papel, p.impressoraId))
            continue;
        if (papeis::Fora(feitos, papel, p.impressoraId))
            r.naCups.push_back(p);
        else
            r.naoImprimiram << p.nome; // CUPS ended it without printing: back to the queue
    }
    if (r.naCups.isEmpty() && r.naoImprimiram.isEmpty()) {
        c.executar(QMarcarImpressas, {{"codentrega", codEntrega}, {"sequencias", seqs}});
        r.impresso = true;
    }
    return r;
}

// True when the order can print unattended: no preview and no switch that asks or offers a choice.
// An order that does not exist also gives true.
bool EntregaImprimeSemPerguntas(bd::Conexao& c, int codEntrega) {
    const bd::Resultado e = c.executar(QTipoEntrega, {{"codentrega", codEntrega}});
    if (e.linhas() == 0)
        return true;
    const QString tipo = e.valor(0, QStringLiteral("tipo")).toString();
    const bool ficha = e.valor(0, QStringLiteral("ficha")).toBool();
    if (e.valor(0, QStringLiteral("fichaapp")).toBool() || e.valor(0, QStringLiteral("visualizar")).toBool())
        return false;
    const entrega_p::ConfiguracaoEntrega g = entrega_p::lerConfiguracao(c);
    // The ficha switches count for any order type, so they come before the type is looked at.
    if (ficha && (g.perguntaFichaProducao || g.informaDataFicha))
        return false;
    if (tipo == u"ENTREGA")
        return !(g.perguntaGuiaEntrega || g.escolheGuiaEntrega || g.perguntaProducaoEntrega ||
                 g.escolheProducaoEntrega);
    if (tipo == u"BALCAO")
        return !(g.perguntaGuiaBalcao || g.escolheGuiaBalcao || g.perguntaProducaoBalcao || g.escolheProducaoBalcao);
    // Other types have no switches of their own; only the checks above apply to them.
    return true;
}

// Expects at least one name. The guide, "Cozinha" and "Bar" give "a guia do pedido, a impressora
// Cozinha e a impressora Bar".
QString AvisoEntregaNaoImpressa(int codEntrega, const QStringList& naoImprimiram) {
    QString quem;
    for (int i = 0; i < naoImprimiram.size(); ++i) {
        const QString& n = naoImprimiram.at(i);
        // A name that starts with "a " already carries its article, as the guide's does; the rest
        // are taken as printer names.
        const QString nome = n.startsWith(QLatin1String("a ")) ? n : QStringLiteral("a impressora ") + n;
        quem += i == 0 ? nome : (i + 1 == naoImprimiram.size() ? QStringLiteral(" e ") : QStringLiteral(", ")) + nome;
    }
    const bool uma = naoImprimiram.size() == 1;
    // The last three texts go in with a single arg() call, so a "%" followed by a digit in a
    // printer name is not taken for a placeholder.
    return QStringLiteral("Pedido %1: %2 %3. O Comandor imprime o que faltou assim que %4.")
        .arg(codEntrega)
        .arg(quem, uma ? QStringLiteral("não imprimiu") : QStringLiteral("não imprimiram"),
             uma ? QStringLiteral("ela voltar") : QStringLiteral("elas voltarem"));
}

} // namespace mesalto::impressao
