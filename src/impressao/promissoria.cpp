// Promissory notes of credit sales.
#include "impressao/consultas_papeis.h"
#include "plataforma/nucleo/frase_operador.h"
#include "impressao/papeis.h"
#include "impressao/saida_cups.h"
#include "shell/log.h"

#include <stdexcept>

namespace mesalto::impressao {

namespace {
// Types are compared with exact, case-sensitive equality, so "pedido" in lower case matches
// neither constant and is treated as a type without a note.
const QString Pedido = QStringLiteral("PEDIDO");
const QString Entrega = QStringLiteral("ENTREGA");
} // namespace

// The order of the checks matters: zero copies ends the call before any preview, and a preview
// ends it before the queue is looked at, so previewing works with no printer set. Past that point
// a blank queue or a failed send is thrown to the caller.
void ImprimirPapel(relatorio::Relatorio& rel, bool visualizar, const QString& fila, int copias,
                   int esperaMs, const QString& titulo) {
    if (copias <= 0)
        return;
    if (visualizar) {
        rel.visualizar();
        return;
    }
    if (fila.trimmed().isEmpty())
        throw erros::ErroOperador("Nenhuma impressora para imprimir {titulo}.", {{"titulo", titulo}});
    const ResultadoEnvio r = EnviarPdf(fila, rel.gerarPdf(), copias, titulo, esperaMs);
    // An error that came from outside is attached as the original behind a general message; other
    // errors are worded into the message through {erro}.
    if (!r.ok)
        throw r.erroDeFora ? erros::ErroOperador("Falha ao imprimir {titulo} em {fila}.", {{"titulo", titulo}, {"fila", fila}})
                                 .ComOriginal(r.erro)
                           : erros::ErroOperador("Falha ao imprimir {titulo} em {fila}: {erro}",
                                                 {{"titulo", titulo}, {"fila", fila}, {"erro", r.erro}});
}

// Callers recognise "nothing to print" by copias == 0, so the early returns hand back the
// untouched PapelPronto and copias is set to 1 only once the data and the layout are in place.
PapelPronto MontarPromissoria(TDMImpressoesRestV3& dm, const QString& tipo, int codigo) {
    PapelPronto p;
    const bool pedido = tipo == Pedido;
    if (!pedido && tipo != Entrega)
        return p;
    const bd::Resultado r = dm.conexao().executar(pedido ? sql_papeis::QPromissoriaPedido
                                                         : sql_papeis::QPromissoriaEntrega,
                                                  {{"codigo", codigo}});
    if (r.linhas() == 0)
        return p;
    // The report is given a raw pointer to this data set while p.dados owns it, so the two must
    // stay together in PapelPronto until printing is over.
    p.dados.push_back(conjuntoDe(r));
    p.relatorio = dm.Modelo(pedido ? QStringLiteral("frxPromissoriaPedido")
                                   : QStringLiteral("frxPromissoriaEntrega"));
    p.relatorio.registrarConjunto(QStringLiteral("Promissoria"), p.dados.back().get());
    p.copias = 1;
    return p;
}

// Runs the same queries as MontarPromissoria, so true means that one would find rows for the note;
// printer and configuration play no part in the answer.
bool TImpressoresRestV3::TemPromissoria(const QString& tipo, int codigo) {
    TDMImpressoesRestV3& dm = CriaDM();
    if (tipo != Pedido && tipo != Entrega)
        return false;
    const bd::Resultado r = dm.conexao().executar(tipo == Pedido ? sql_papeis::QPromissoriaPedido
                                                                 : sql_papeis::QPromissoriaEntrega,
                                                  {{"codigo", codigo}});
    return r.linhas() > 0;
}

void TImpressoresRestV3::ImprimirPromissoria(const QString& tipo, int codigo,
                                             const QString& impressora) {
    TDMImpressoesRestV3& dm = CriaDM();
    if (tipo == Pedido) {
        // Built before the question below, so the operator is not asked about an order that has no
        // note.
        PapelPronto p = MontarPromissoria(dm, tipo, codigo);
        if (p.copias == 0)
            return;
        if (m_opcoes.programa == Programa::Mesalto &&
            !ConfirmarComGancho(QStringLiteral("Deseja Imprimir guia a prazo?")))
            return;
        // With this setting the table account guide takes the note's place, but still only for an
        // order whose note query returned rows.
        if (dm.config().contaAoInvesDaPromissoria) {
            GuiaContaMesa(codigo, QString(), QString(), impressora);
            return;
        }
        ImprimirPapel(p.relatorio, dm.config().visualizar, impressora, p.copias,
                      EsperaDoEnvio(),
                      QStringLiteral("a promissória do pedido %1").arg(codigo));
        return;
    }
    if (tipo != Entrega)
        return;

    // The register's printer wins over the guide's printer the caller passes;
    // when it is set but missing here, the note is not printed at all.
    const QString contexto = QStringLiteral("Promissoria.Entrega");
    const QString destino = dm.config().promissoria;
    PapelPronto p = MontarPromissoria(dm, tipo, codigo);
    if (p.copias == 0)
        return;
    QString fila = impressora;
    // A blank setting keeps the printer passed in.
    if (!destino.trimmed().isEmpty()) {
        if (!DestinoValido(destino, contexto))
            return;
        fila = destino;
    }
    // Called after the order guide went out: a failure here must not make
    // the caller print the guide again, so it is logged, not raised.
    try {
        ImprimirPapel(p.relatorio, dm.config().visualizar, fila, p.copias,
                      EsperaDoEnvio(),
                      QStringLiteral("a promissória da entrega %1").arg(codigo));
    } catch (const std::exception& e) {
        log(QStringLiteral("ImpressaoV3.FALHA.") + contexto, QString::fromUtf8(e.what()));
    }
}

} // namespace mesalto::impressao
