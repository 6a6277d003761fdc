/*
 * Declares entities in two parts: a property-list macro, and a class that hands the list and its
 * table to QV_ENTIDADE. A row ties a C++ type and property name to a column on the Pg side, a
 * column on the My side and a set of marks, so a property is added or renamed in its row. Two of
 * the classes also compute a value from loaded properties; the others are plain records. The
 * records refer to one another through code columns such as Codvenda and Codformapagamento, not
 * through pointers, so related rows have to be loaded separately.
 */
#pragma once
// Payment methods and the finance records a sale's payments leave behind.

#include "orm/entidade.h"

namespace mesalto::domain {

using orm::NBoolean;
using orm::NDate;
using orm::NDateTime;
using orm::NDouble;
using orm::NInteger;
using orm::NString;

// The key differs by side: Codformapagamento alone is marked PKPg, while ID, Codformapagamento and
// Empresa_id together are marked PKMy. ID and Empresa_id also carry IgnorePg, so a record from the
// Pg side is identified by Codformapagamento. Rows marked IgnoreMy, such as Cheque, Troca and
// ValorMinimo, take no part on the My side. Property and column names may differ, as
// ParcelasMaximas and parcelas_maximas do. A two-slash comment must not be added between rows: the
// backslash joins the lines first, and the comment would swallow the rows after it.
#define PROPS_TFORMAPAGAMENTO(P) \
    P(int, ID, Campo("id", "id"), PKMy, AutoIncMy, IgnorePg) \
    P(int, Codformapagamento, Campo("codformapagamento", "codformapagamento"), PKPg, PKMy) \
    P(int, Empresa_id, Campo("empresa_id", "empresa_id"), PKMy, IgnorePg) \
    P(int, Posicao, Campo("posicao", "posicao")) \
    P(QString, Descricao, Campo("descricao", "descricao"), FormatField(40, 0)) \
    P(bool, Permitetroco, Campo("permitetroco", "permitetroco")) \
    P(bool, App_Restrita, Campo("app_restrita", "app_restrita")) \
    P(bool, NaoInfluenciarBI, Campo("naoinfluenciarbi", "naoinfluenciarbi"), IgnoreMy) \
    P(QString, Tipotratamento, Campo("tipotratamento", "tipotratamento"), FormatField(20, 0)) \
    P(bool, Tef, Campo("tef", "tef")) \
    P(QString, Quorvelpaytipo, Campo("quorvelpaytipo", "quorvelpaytipo"), FormatField(20, 0)) \
    P(QString, Chavepix, Campo("chavepix", "chavepix"), FormatField(100, 0)) \
    P(QDateTime, Updated_at, Campo("updated_at", "updated_at")) \
    P(QDateTime, Created_at, Campo("created_at", "created_at")) \
    P(QString, NomePagamentoNfce, Campo("nomepagamentonfce", "nomepagamentonfce"), FormatField(60, 0)) \
    P(bool, ExibirNoApp, Campo("exibirnoapp", "exibirnoapp")) \
    P(bool, App_Autoatendimento, Campo("app_autoatendimento", "app_autoatendimento")) \
    P(int, Intervalo, Campo("intervalo", "intervalo")) \
    P(int, Parcelas, Campo("parcelas", "parcelas")) \
    P(int, Qtdparcelasaprazo, Campo("qtdparcelasaprazo", "qtdparcelasaprazo"), IgnoreMy) \
    P(QString, Tipo_Pagamento, Campo("tipo_pagamento", "tipo_pagamento"), FormatField(2, 0), IgnorePg) \
    P(double, PorcentagemAcrescimo, Campo("porcentagemacrescimo", "porcentagemacrescimo")) \
    P(double, PorcentagemDesconto, Campo("porcentagemdesconto", "porcentagemdesconto")) \
    P(bool, Cheque, Campo("cheque", "cheque"), IgnoreMy) \
    P(bool, ContasReceber, Campo("contasreceber", "contasreceber"), IgnoreMy) \
    P(bool, VendaComImpedimento, Campo("vendacomimpedimento", "vendacomimpedimento"), IgnoreMy) \
    P(bool, BaixarLimite, Campo("baixarlimite", "baixarlimite"), IgnoreMy) \
    P(bool, PdvContasAReceberDireto, Campo("pdvcontasareceberdireto", "pdvcontasareceberdireto"), IgnoreMy) \
    P(int, CodPlanodeContasCaixa, Campo("codplanodecontascaixa", "codplanodecontascaixa"), FKPg, IgnoreMy) \
    P(bool, VendaSemCadastro, Campo("vendasemcadastro", "vendasemcadastro"), IgnoreMy) \
    P(bool, ObrigatorioSelecionarCliente, Campo("obrigatorioselecionarcliente", "obrigatorioselecionarcliente"), IgnoreMy) \
    P(bool, Formaexcluisivagrupoclientes, Campo("formaexcluisivagrupoclientes", "formaexcluisivagrupoclientes"), IgnoreMy) \
    P(bool, CartaoPos, Campo("cartaopos", "cartaopos"), IgnoreMy) \
    P(bool, ExibirQrcodeNaTela, Campo("exibirqrcodenatela", "exibirqrcodenatela"), IgnoreMy) \
    P(double, ValorMinimo, Campo("valorminimo", "valorminimo"), IgnoreMy) \
    P(QString, Tef_Tipo, Campo("tef_tipo", "tef_tipo")) \
    P(QString, Tef_Tipo_Parcelamento, Campo("tef_tipo_parcelamento", "tef_tipo_parcelamento")) \
    P(int, Tef_Parcelas, Campo("tef_parcelas", "tef_parcelas")) \
    P(bool, Troca, Campo("troca", "troca"), IgnoreMy) \
    P(QString, TipoPreco, Campo("tipopreco", "tipopreco")) \
    P(double, Cashback, Campo("cashback", "cashback"), IgnoreMy) \
    P(bool, UtilizarCashback, Campo("utilizarcashback", "utilizarcashback"), IgnoreMy) \
    P(int, codplanocontasaidaretaguarda, Campo("codplanocontasaidaretaguarda", "codplanocontasaidaretaguarda"), FKPg, IgnoreMy) \
    P(bool, abrirgaveta, Campo("abrirgaveta", "abrirgaveta"), IgnoreMy) \
    P(double, App_Valor_Minimo_Pedido, Campo("app_valor_minimo_pedido", "app_valor_minimo_pedido")) \
    P(QString, tipo_picpay, Campo("tipo_picpay", "tipo_picpay")) \
    P(QString, Modo, Campo("modo", "modo"), FormatField(16, 0)) \
    P(int, ParcelasMaximas, Campo("parcelas_maximas", "parcelas_maximas")) \
    P(QString, ModalidadeCreditoPadrao, Campo("modalidade_credito_padrao", "modalidade_credito_padrao"), FormatField(32, 0)) \
    P(QString, SubtipoVoucher, Campo("subtipo_voucher", "subtipo_voucher"), FormatField(16, 0))

// The second column name is empty throughout, so the coupon has a Pg side only. Rows with alias c
// belong to the coupon itself. Descricao comes from p, and ValorTotal, Desconto and Acrescimo from
// pv, which is why they are marked CampoJoinPg. Those two aliases exist only through the joins
// given in TCupomDeTroca, so an alias changed in one place must change in the other. Codvenda and
// Sequencia form the pair by which the join finds the sold item.
#define PROPS_TCUPOMDETROCA(P) \
    P(int, Codcupomdetroca, Campo("codcupomdetroca", "", "c"), PKPg) \
    P(int, Codvenda, Campo("codvenda", "", "c")) \
    P(QString, Cpfcupomdetroca, Campo("cpfcupomdetroca", "", "c"), FormatField(18, 0)) \
    P(QDate, Data, Campo("data", "", "c")) \
    P(QString, Status, Campo("status", "", "c"), FormatField(40, 0)) \
    P(int, Codpgtomovimentoecf, Campo("codpgtomovimentoecf", "", "c")) \
    P(int, Codproduto, Campo("codproduto", "", "c")) \
    P(int, Sequencia, Campo("sequencia", "", "c")) \
    P(QString, Descricao, Campo("descricao", "", "p"), CampoJoinPg) \
    P(double, ValorTotal, Campo("valortotal", "", "pv"), CampoJoinPg) \
    P(double, Desconto, Campo("desconto", "", "pv"), CampoJoinPg) \
    P(double, Acrescimo, Campo("acrescimo", "", "pv"), CampoJoinPg)

// Each row names a Pg column only. Codcheque is the key but, unlike Codcontasarecebeer, has no
// AutoIncPG mark, so the list does not declare it as generated. A cheque can refer to its origin
// through several columns, such as Codvenda, Codpedidovenda, Codpgtoncfe or Codpgtocontasareceber.
// Agencia, Conta and Numerocheque are text and so keep leading zeros: 00123 held as an int would
// come back as 123.
#define PROPS_TCHEQUE(P) \
    P(int, Codcheque, Campo("codcheque", ""), PKPg) \
    P(int, Codcliente, Campo("codcliente", ""), FKPg) \
    P(QString, Bandamagnetica, Campo("bandamagnetica", ""), FormatField(34, 0)) \
    P(QString, Cnpjcpfproprietario, Campo("cnpjcpfproprietario", ""), FormatField(18, 0)) \
    P(double, Valor, Campo("valor", "")) \
    P(QDate, Dataemissao, Campo("dataemissao", "")) \
    P(QString, Observacoes, Campo("observacoes", ""), FormatField(255, 0)) \
    P(QDate, Bompara, Campo("bompara", "")) \
    P(QString, Proprietario, Campo("proprietario", ""), FormatField(41, 0)) \
    P(QString, Status, Campo("status", ""), FormatField(41, 0)) \
    P(bool, Exportado, Campo("exportado", "")) \
    P(QString, Valorextenso, Campo("valorextenso", ""), FormatField(100, 0)) \
    P(QString, Tipocheque, Campo("tipocheque", ""), FormatField(10, 0)) \
    P(int, Codfornecedor, Campo("codfornecedor", ""), FKPg) \
    P(QDate, Datacompensado, Campo("datacompensado", "")) \
    P(QString, Numerocheque, Campo("numerocheque", ""), FormatField(10, 0)) \
    P(int, Codvenda, Campo("codvenda", ""), FKPg) \
    P(int, Numerosequenciacheque, Campo("numerosequenciacheque", "")) \
    P(bool, Marcador, Campo("marcador", "")) \
    P(int, Codgrupopagamentocheque, Campo("codgrupopagamentocheque", ""), FKPg) \
    P(int, Codbanco, Campo("codbanco", ""), FKPg) \
    P(bool, Devolucao, Campo("devolucao", "")) \
    P(QString, Linha, Campo("linha", "")) \
    P(int, Codpgtoncfe, Campo("codpgtoncfe", ""), FKPg) \
    P(int, Codpgtomovimentoecf, Campo("codpgtomovimentoecf", ""), FKPg) \
    P(QString, Nometerceiros, Campo("nometerceiros", ""), FormatField(100, 0)) \
    P(QString, Agencia, Campo("agencia", ""), FormatField(10, 0)) \
    P(QString, Conta, Campo("conta", ""), FormatField(10, 0)) \
    P(QString, Bancocheque, Campo("bancocheque", ""), FormatField(75, 0)) \
    P(QDate, Datadevolucao, Campo("datadevolucao", "")) \
    P(int, Codpedidovenda, Campo("codpedidovenda", ""), FKPg) \
    P(bool, Devolucaoressarcida, Campo("devolucaoressarcida", "")) \
    P(QString, Ressarcidopor, Campo("ressarcidopor", ""), FormatField(10, 0)) \
    P(QString, Chequeentregue, Campo("chequeentregue", ""), FormatField(10, 0)) \
    P(QDate, Dataterceiros, Campo("dataterceiros", "")) \
    P(QString, Documentocar, Campo("documentocar", "")) \
    P(int, Codpgtocontasareceber, Campo("codpgtocontasareceber", ""), FKPg) \
    P(QDate, Dataentrada, Campo("dataentrada", "")) \
    P(int, CodPgtoPedidoVenda, Campo("codpgtopedidovenda", ""), FKPg)

// Codcontasarecebeer is the whole key on the Pg side, but is paired with Empresa_id on the My
// side. Its spelling is also the column name on both sides, so respelling it in the row would
// break the mapping. DataRecebido, DataQuitacao, CodVendedorQuitacao and HoraQuitacao use the orm
// N types, unlike the plain QDate of Dataemissao and Datavencimento. Valor, Valortotal, Valorresto
// and ValorRecebido are separate stored columns that the class does not recalculate, so code that
// changes one has to bring the others into line.
#define PROPS_TCONTASARECEBER(P) \
    P(int, Empresa_id, Campo("empresa_id", "empresa_id", "cr"), PKMy, IgnorePg) \
    P(int, Codcontasarecebeer, Campo("codcontasarecebeer", "codcontasarecebeer", "cr"), PKPg, PKMy, AutoIncPG) \
    P(int, Codvenda, Campo("codvenda", "codvenda", "cr"), FKPg, FKMy) \
    P(int, Codnfcom, Campo("codnfcom", "codnfcom", "cr"), FKPg, IgnoreMy) \
    P(QString, Documento, Campo("documento", "documento", "cr"), FormatField(255, 0)) \
    P(int, Codplanoconta, Campo("codplanoconta", "codplanoconta", "cr"), FKPg, FKMy) \
    P(int, Codformapagamento, Campo("codformapagamento", "codformapagamento", "cr"), FKPg, FKMy) \
    P(int, Codcliente, Campo("codcliente", "codcliente", "cr"), FKPg, FKMy) \
    P(QDate, Dataemissao, Campo("dataemissao", "dataemissao", "cr")) \
    P(QDate, Datavencimento, Campo("datavencimento", "datavencimento", "cr")) \
    P(QString, Parcela, Campo("parcela", "parcela", "cr"), FormatField(10, 0)) \
    P(double, Valor, Campo("valor", "valor", "cr")) \
    P(double, Valortotal, Campo("valortotal", "valortotal", "cr")) \
    P(double, Valorresto, Campo("valorresto", "valorresto", "cr")) \
    P(QString, Situacao, Campo("situacao", "situacao", "cr"), FormatField(1, 0)) \
    P(QString, Portador, Campo("portador", "portador", "cr"), FormatField(41, 0)) \
    P(int, Codpgtomovimentoecf, Campo("codpgtomovimentoecf", "codpgtomovimentoecf", "cr"), FKPg, IgnoreMy) \
    P(int, Codpedidovenda, Campo("codpedidovenda", "codpedidovenda", "cr"), FKPg, IgnoreMy) \
    P(int, CodPgtoPedidoVenda, Campo("codpgtopedidovenda", "codpgtopedidovenda", "cr"), FKPg, IgnoreMy) \
    P(int, Resto, Campo("resto", "resto", "cr"), FKPg, IgnoreMy) \
    P(NDate, DataRecebido, Campo("datarecebido", "datarecebido", "cr")) \
    P(NInteger, CodVendedorQuitacao, Campo("codvendedorquitacao", "codvendedorquitacao", "cr"), IgnoreMy) \
    P(NDate, DataQuitacao, Campo("dataquitacao", "dataquitacao", "cr")) \
    P(NString, HoraQuitacao, Campo("horaquitacao", "horaquitacao", "cr")) \
    P(double, ValorRecebido, Campo("valorrecebido", "valorrecebido", "cr")) \
    P(bool, ParcelaReaberta, Campo("parcelareaberta", "parcelareaberta", "cr"), IgnoreMy) \
    P(bool, ParcelaReabertaGrupoQuitacao, Campo("parcelareabertagrupoquitacao", "parcelareabertagrupoquitacao", "cr"), IgnoreMy) \
    P(QDateTime, Created_at, Campo("created_at", "created_at", "cr")) \
    P(QDateTime, Updated_at, Campo("updated_at", "updated_at", "cr"))

// The spelling Datahoraaberutra matches the column name and has to stay as it is in both.
// Fechamento is a flag and Datahorafechamento a time; nothing here ties them together, so code
// that sets one must keep the other consistent. Codfuncionario and Codfuncionarioliberacao are two
// distinct references and must not be swapped.
#define PROPS_TOPERADORDECAIXA(P) \
    P(int, Codoperadordecaixa, Campo("codoperadordecaixa", ""), PKPg, AutoIncPG) \
    P(int, Codcaixa, Campo("codcaixa", ""), FKPg) \
    P(int, Codfuncionario, Campo("codfuncionario", ""), FKPg) \
    P(QDateTime, Datahoraaberutra, Campo("datahoraaberutra", "")) \
    P(QDateTime, Datahorafechamento, Campo("datahorafechamento", "")) \
    P(QString, Tipo, Campo("tipo", ""), FormatField(20, 0)) \
    P(int, Codformapagamento, Campo("codformapagamento", ""), FKPg) \
    P(QString, Motivo, Campo("motivo", ""), FormatField(100, 0)) \
    P(double, Valoroperacao, Campo("valoroperacao", "")) \
    P(int, Codfuncionarioliberacao, Campo("codfuncionarioliberacao", ""), FKPg) \
    P(int, Codvenda, Campo("codvenda", ""), FKPg) \
    P(bool, Offline, Campo("offline", "")) \
    P(int, Codmovimentoacumulado, Campo("codmovimentoacumulado", ""), FKPg) \
    P(bool, Fechamento, Campo("fechamento", "")) \
    P(int, Codcliente, Campo("codcliente", ""), FKPg) \
    P(int, CodRespostaTef, Campo("codrespostatef", ""), FKPg)


// Card financing mode for the TEF module.
enum class TModalidadeFinanciamento { tefmfNaoDefinido, tefmfAVista, tefmfParceladoEmissor, tefmfParceladoEstabelecimento };

// The table has a different name on each side, formapagamento and forma_pagamento_apps, under the
// one alias f.
class TFormaPagamento : public orm::TqvEntidade {
    QV_ENTIDADE(TFormaPagamento, PROPS_TFORMAPAGAMENTO, Tabela("formapagamento", "forma_pagamento_apps", "f"))
public:
    // Works the mode out from Tef_Tipo_Parcelamento on each call, so it follows any later change
    // to that property. The text is trimmed and then compared exactly, case included: "Parcelado
    // Emissor" with spaces around it gives tefmfParceladoEmissor, but "parcelado emissor" gives
    // tefmfNaoDefinido, as an empty text does. Callers therefore need a branch for
    // tefmfNaoDefinido.
    TModalidadeFinanciamento GetModalidadeFinanciamento() const;
};

class TCupomDeTroca : public orm::TqvEntidade {
    // Both joins are inner, so a coupon whose sold item or product row is gone is not returned at
    // all. The item is matched on sequencia and codvenda together, since a sequence number alone
    // could repeat in another sale. The adjacent string pieces are glued together with nothing in
    // between, so the spaces at their edges belong to the SQL and must be kept.
    QV_ENTIDADE(TCupomDeTroca, PROPS_TCUPOMDETROCA, Tabela("cupomdetroca", "", "c"),
                RelacionamentoPg(" inner join produtovenda pv on pv.sequencia = c.sequencia and pv.codvenda = "
                                 "c.codvenda  inner join produto p on p.codproduto = pv.codproduto "))
public:
    // ValorTotal - Desconto + Acrescimo, to the cent (ties to the even cent).
    double ValorLiquido() const;
};

// A plain record whose contents are set entirely by its property list; it has no table on the My
// side.
class TCheque : public orm::TqvEntidade {
    QV_ENTIDADE(TCheque, PROPS_TCHEQUE, Tabela("cheque", "", "ch"))
};

// The rows of its list repeat the alias cr given here, so a new row should name it too, and a
// changed alias must be changed in both places.
class TContasaReceber : public orm::TqvEntidade {
    QV_ENTIDADE(TContasaReceber, PROPS_TCONTASARECEBER, Tabela("contasareceber", "contasareceber", "cr"))
};

// Has a Pg table only, like the cheque and the exchange coupon.
class TOperadorDeCaixa : public orm::TqvEntidade {
    QV_ENTIDADE(TOperadorDeCaixa, PROPS_TOPERADORDECAIXA, Tabela("operadordecaixa ", "", "op"))
};

} // namespace mesalto::domain
