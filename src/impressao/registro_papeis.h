#pragma once
// What each printer printed of the queue rows, and claims of documents.
//
// A paper that carries queue rows is written down per (row, queue state,
// paper kind, printer) before it goes to CUPS and settled from the state CUPS
// gives its job: a pass prints on a printer only what that printer has not
// printed, and a paper CUPS took is never sent again because it is slow or
// because the program that sent it died.
#include "impressao/papel_perdido.h"
#include "plataforma/bd/conexao.h"

#include <QList>
#include <QSet>
#include <QString>

#include <map>

namespace mesalto::impressao {

// One queue row on a paper, in the state it was printed in ('0', '2', or
// "N" for a delivery row still NULL).
struct ItemDoPapel {
    int sequencia = 0;
    QString estado;
};

// The rows a paper carries: `tabela` "produtopedido" or "produtoentrega",
// `documento` the order or delivery, `papel` the kind of paper
// ("PRODUCAO", "GUIA"); a transfer guide is one row of "transfmesaimpressao"
// (its codtransf as both `documento` and `sequencia`, state "0"), `papel`
// "TRANSF"; a counter or delivery order's cancellation guide is one row of
// "cancelamentoentrega" (its codcancelamento as `sequencia`, the order as
// `documento`, state "0"), `papel` "CANCELADO".
struct RegistroPapel {
    QString tabela;
    int documento = 0;
    QString papel;
    QList<ItemDoPapel> itens;
};

namespace papeis {

// Key of a (row, state, paper, printer) in the sets below.
QString chave(int sequencia, const QString& estado, const QString& papel, int impressoraId);

struct Feitos {
    QSet<QString> impressos; // CUPS completed the paper
    QSet<QString> fora;      // printed, or out at CUPS: not to be sent again
    // Papers this settling found ended by CUPS without printing (aborted,
    // cancelled): forgotten, so they print again; logged and collected
    // (papel_perdido.h).
    QList<PapelPerdido> perdidos;
};

// Settles the papers of the document still out against CUPS (completed:
// printed; cancelled, aborted, or never taken: forgotten, so they print
// again, a cancelled or aborted one told in `perdidos`; still printing or
// pending at a printer that fails: left out), then lists what is printed or
// out. One request to CUPS per paper still out.
// Papers sent through another CUPS server are left to that station.
Feitos Acertar(bd::Conexao& c, const QString& tabela, int documento);
// Acertar for several documents at once: their papers read in one statement,
// the ones out asked of CUPS, their new situations written in one more.
std::map<int, Feitos> AcertarVarios(bd::Conexao& c, const QString& tabela, const QList<int>& documentos);

// What a pass may print of a document: its papers (Acertar), then its rows
// read by `consulta`, in that order. A program that marks the rows forgets
// their papers in the same statement, so a row read here as pending comes
// with every paper printed of it, and a row marked before it was read is not
// read as pending; rows read before the papers could be pending with their
// papers already gone, and would print twice.
struct Pendentes {
    Feitos feitos;
    bd::Resultado linhas;
};
Pendentes LerPendentes(bd::Conexao& c, const QString& tabela, int documento, const QString& consulta,
                       const bd::Parametros& parametros);

// Writes the paper down before it is sent (situation ENVIANDO), when every
// row it carries is still in the state it is printed in (checked under the
// rows' lock); false, with nothing written, when one changed meanwhile: the
// paper is not to be sent (a later pass reads the rows again).
bool Anotar(bd::Conexao& c, const RegistroPapel& r, int impressoraId, const QString& fila,
            const QString& titulo);
// After the send: `trabalho` 0 (refused) forgets the paper; otherwise it is
// out as that job, printed when `concluido`.
void Concluir(bd::Conexao& c, const QString& titulo, int trabalho, bool concluido);
// Records the paper as printed at once (a paper CUPS did not carry).
void MarcarImpresso(bd::Conexao& c, const RegistroPapel& r, int impressoraId);

// Whether printer `impressoraId` printed every row of `r` (Impresso), or has
// every row printed or still out at CUPS (Fora), by the papers read with the
// rows. A paper without rows is neither.
bool Impresso(const Feitos& f, const RegistroPapel& r, int impressoraId);
bool Fora(const Feitos& f, const RegistroPapel& r, int impressoraId);

// A unique job name for a paper.
QString NovoTitulo(const QString& contexto);

} // namespace papeis

// Claims of documents among the programs that print (table "impressao_reserva").
namespace reservas {

// Takes `tabela`/`documento` for `dono` until `prazoMs` from now, naming this
// database session; false when another owner holds it, its deadline has not
// passed and the session that took it is still there (a program killed, its
// link lost or the server restarted leaves its claims to the next one at once).
bool Tomar(bd::Conexao& c, const QString& tabela, int documento, const QString& dono, int prazoMs);
void Liberar(bd::Conexao& c, const QString& tabela, int documento, const QString& dono);
// Tomar and Liberar for several documents in one statement each (taken in
// code order); TomarVarios answers the documents taken, in code order.
QList<int> TomarVarios(bd::Conexao& c, const QString& tabela, const QList<int>& documentos, const QString& dono,
                       int prazoMs);
void LiberarVarios(bd::Conexao& c, const QString& tabela, const QList<int>& documentos, const QString& dono);

} // namespace reservas

} // namespace mesalto::impressao
