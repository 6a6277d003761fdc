#pragma once
// The suggestion rules on the sales mix, promotions, customers and the
// calendar: single-item coupons, promotions that paid their discount or not,
// regular customers who stopped coming, groups that rose in the same month
// last year and weak hours of the week. Each reads plain rows (readers of
// the query rows beside them), fills its card and adds at most one action.

#include "bi/acoes_bi.h"

#include <array>
#include <optional>

namespace mesalto::bi {

struct TSozinhoSug {
    QString Descricao;
    double CuponsSozinho = 0, Cupons = 0, CuponsUm = 0, TicketUm = 0, ValorItem = 0;
};
struct TCestaSug {
    QString GrupoA, GrupoB;
    double PctA = 0;
};
struct TPromocaoSug {
    QString Descricao;
    QDate Inicio;
    int Dias = 0;
    double Volume = 0, LucroDia = 0, LucroDiaAntes = 0;
    QString Resultado;   // "Pagou", "Não pagou", "Empatou"
};
struct TClienteSug {
    QString Telefone;
    double ValorMes = 0, PctIdentificadas = 0;
};
struct TAnoPassadoSug {
    QString Grupo;
    double Variacao = 0;
};
// One weekday (1 Monday .. 7 Sunday) of the hour grid, hours 8 to 19.
struct THorarioSug {
    int Ordem = 0;
    std::array<std::optional<double>, 12> V;
};

TSozinhoSug LerSozinhoSug(const dados::ConjuntoDados& q);
TCestaSug LerCestaSug(const dados::ConjuntoDados& q);
TPromocaoSug LerPromocaoSug(const dados::ConjuntoDados& q);
TClienteSug LerClienteSug(const dados::ConjuntoDados& q);
TAnoPassadoSug LerAnoPassadoSug(const dados::ConjuntoDados& q);
THorarioSug LerHorarioSug(const dados::ConjuntoDados& q);
// Every row of a query through a reader (controls disabled, back to the first row).
template <class T> QVector<T> LerLinhas(dados::ConjuntoDados& q, T (*ler)(const dados::ConjuntoDados&)) {
    QVector<T> v;
    if (!q.Active())
        return v;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next())
        v << ler(q);
    q.First();
    q.EnableControls();
    return v;
}

// Rule "um_item" and the card "CUPONS DE UM ITEM SÓ".
TCardBI SugerirPelosCuponsDeUmItem(const QVector<TSozinhoSug>& sozinhos, const QVector<TCestaSug>& cesta,
                                   dados::ConjuntoDados& vt);
// Rule "promocoes" and the card "PROMOÇÕES QUE PAGAM"; rows most recent first.
TCardBI SugerirPelasPromocoes(const QVector<TPromocaoSug>& promocoes, dados::ConjuntoDados& vt);
// Rule "clientes" and the card "CLIENTES QUE SUMIRAM".
TCardBI SugerirPelosClientes(const QVector<TClienteSug>& clientes, dados::ConjuntoDados& vt);
// Rule "ano_passado"; returns the captions of the detail grid's two month columns.
QStringList SugerirPeloAnoPassado(const QDate& d2, const QVector<TAnoPassadoSug>& grupos, dados::ConjuntoDados& vt);
// Rule "horario".
void SugerirPeloHorario(const QVector<THorarioSug>& dias, dados::ConjuntoDados& vt);

} // namespace mesalto::bi
