#pragma once
// SQL of the delivery and counter papers: production guides, app-ficha
// guides, the order guide, fichas and the payment adjustment. Every outside
// value is a ":name" parameter.
#include <QString>

namespace mesalto::impressao::sql_entrega {

// Switches of the delivery papers (one row).
extern const QString QConfiguracaoEntrega;
// Usable printers reached by the delivery's items (codentrega).
extern const QString QGuiaImpressorasV3;
// One row per main item (block) of the delivery (codentrega, impressora_id;
// 0 gives every block).
extern const QString QGuiaProducaoV3;
// (main item, printer) pairs of an app-ficha order (codentrega), with the
// rows of the main item's block (`bloco`, "1,2,3").
extern const QString QFichaAppImpressorasV3;
// The block of one main item (codentrega, sequencia, impressora_id).
extern const QString QFichaAppProducaoV3;
// Pickup guide rows of a counter order (codentrega, numero).
extern const QString QRetiradaBalcaoV3;

extern const QString QGuiaEntrega;
extern const QString QGuiaItensV2;
extern const QString QGuiaPagamentos;
extern const QString QCodigoFantasia;
extern const QString QItensFicha;
extern const QString QAtualizaUltimaSequenciaBalcao;
extern const QString QAtualizaDataUtilizacao;

// Payment adjustment.
extern const QString QTemPagamentoEntrega;
extern const QString QEntregaPagamentoLegado;
extern const QString QFormaPagamento;
extern const QString QInserePagamentoParcial;
extern const QString QInsereContaReceber;
extern const QString QLimpaPagamentoLegado;

} // namespace mesalto::impressao::sql_entrega
