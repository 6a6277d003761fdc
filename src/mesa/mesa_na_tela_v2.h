#pragma once
// The board's selected table as texts: the opening line, people, per-person
// share, service percentage and totals, the elapsed-time text, and the
// signature that tells whether a table's consumption must be read again (a
// refresh tick reloads it only when the signature changed).

#include <QDateTime>
#include <QString>

namespace mesalto::mesa {

// "-" for a text blank after trimming.
QString TextoOuTraco(const QString& ATexto);
// "há 5 min", "há 1 h 5 min", "há 2 h", "há 1 d 3 h".
QString TempoDecorridoTexto(const QDateTime& ADesde, const QDateTime& AAgora);

// "codpedido|status|fecharmesa|valortotalproduto|dataultimoitem".
QString AssinaturaDaMesa(int ACodPedido, const QString& AStatus, bool AFecharMesa, double AValorTotalProduto,
                         const QString& ADataUltimoItem);

struct TDadosDaMesa {
    QString Nome, Cliente, Garcom;
    int Pessoas = 0;
    bool Aberta = false;
    QDateTime Abertura;
    QString TotalProduto, TotalComissao, TotalNF;  // display texts
    double ValorNF = 0, ValorProduto = 0, ValorComissao = 0;
    int QtdItens = 0;
};

struct TTextosMesaNaTela {
    QString Pill, Abertura, Garcom, Pessoas, Total, PorPessoa, TotProdutos, TotItens, ServicoRotulo, Servico,
        Comissao;
    // Under "Mesa sem itens" on the consumption list.
    QString SubtextoSemItens;
    bool GarcomVisivel = false, PessoasVisivel = false;
};

TTextosMesaNaTela TextosMesaNaTela(const TDadosDaMesa& AMesa, const QDateTime& AAgora);
// No table selected.
TTextosMesaNaTela TextosSemMesa();

} // namespace mesalto::mesa
