#pragma once
// Dispatching several delivery orders at once, apart from its window: which
// orders are offered, the filter, the marks and their counter, the dispatch
// itself (the courier written only on orders that left) and the summary.

#include "entrega/delivery_rest_v2.h"
#include "entrega/dm_delivery_rest_v2.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mesalto::entrega {

struct TItemDespachavel {
    int CodEntrega = 0;
    int CodPedido = 0;
    QString Plataforma, Descricao;
    bool Marcado = false;
};

struct TResumoDespachoTextos {
    QString Titulo, Intro, RotuloFalhas, RotuloSucessos;
};
TResumoDespachoTextos TextosResumoDespacho(int ASucessos, int AFalhas);

// Index 0-5 of a neighbourhood's badge colour (-1: no neighbourhood).
int IndiceCorBairro(const QString& ABairro);
// The six badge colours as 0x00BBGGRR.
qint32 CorBairro(int AIndice);

class TRegrasDespacharVariosV2 {
public:
    TRegrasDespacharVariosV2(TDMDeliveryRestV2& ADM, TcDeliveryRestV2& AServico);
    ~TRegrasDespacharVariosV2();

    // Opens the dispatchable orders and builds the items.
    void Abrir();
    void Fechar();
    const QList<TItemDespachavel>& Itens() const { return FItens; }
    QString Ajuda() const;

    void DefinirFiltro(const QString& ATexto);
    void Marcar(int ACodEntrega, bool AMarcado);
    bool Marcado(int ACodEntrega) const;
    // Over the rows that pass the filter.
    void MarcarTodos();
    int Marcados() const;
    QString TextoContador() const;

    // Empty list: nothing marked (the caller warns). ACodEntregador 0: none.
    bool Despachar(int ACodEntregador, QStringList& ASucessos, QStringList& AFalhas);

private:
    bool Passa(const dados::Registro& r) const;
    TDMDeliveryRestV2& FDM;
    TcDeliveryRestV2& FServico;
    QList<TItemDespachavel> FItens;
    QString FFiltro;
};

} // namespace mesalto::entrega
