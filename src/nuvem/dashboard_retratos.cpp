/*
 * Builds dashboard snapshots, each one a payload with a header, item lines and payment lines, from
 * a table order, a delivery, a PDV sale or a row of the vw_dashboard_retaguarda views. Each
 * builder loads its rows, settles the values that lines borrow (IMEI, employee, cancellation),
 * fills the header and only then the lines, because lines copy from the header. The first three
 * throw when their main record is missing, while the last returns a null pointer. The small
 * lookups for names, tills and terminals swallow exceptions and fall back, so a missing detail
 * does not stop a snapshot.
 */
#include "nuvem/dashboard_retratos.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/controllers/cliente.h"
#include "domain/controllers/pessoas.h"
#include "entrega/controller_entrega.h"
#include "domain/controllers/caixa_contingencia.h"
#include "domain/controllers/venda_acesso.h"
#include "domain/controllers/venda_consultas.h"
#include "mesa/controller_mesa.h"
#include "plataforma/nucleo/currency.h"
#include "plataforma/nucleo/relogio.h"
#include "plataforma/nucleo/documentos.h"

#include <QMap>
#include <QRegularExpression>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace mesalto::nuvem {

namespace {

using Json = nlohmann::ordered_json;
using domain::TPagamentoParcial;

// Zero and negative codes mean "no code" and become null, so the payload does not carry a 0 that
// looks like a real reference.
orm::NInteger codigoOpcional(int v) {
    return v > 0 ? orm::NInteger(v) : orm::NInteger();
}

// An invalid date, or one at or before the Unix epoch, counts as not filled in and becomes null.
orm::NDateTime dataOpcional(const QDateTime& d) {
    return d.isValid() && d.toMSecsSinceEpoch() > 0 ? orm::NDateTime(d) : orm::NDateTime();
}

// The text counterpart of codigoOpcional: here a missing or negative code becomes "0" instead of
// null.
QString textoCodigo(int v) {
    return v > 0 ? QString::number(v) : QStringLiteral("0");
}

// The JSON library works on UTF-8 std::string, which is what toStdString produces, so every
// QString passes through here before it enters a Json object.
std::string s(const QString& t) {
    return t.toStdString();
}

// every character outside printable ASCII escaped
QString extras(const Json& j) {
    // The indent of -1 keeps the whole object on one line.
    return QString::fromStdString(j.dump(-1, ' ', true));
}

// Reads the first run of digits of a free text: "3/12" gives 3, "12x" gives 12, and a text without
// digits gives 0, which callers treat as no instalment number. Cutting the run to nine digits
// keeps it within an int, since 999999999 fits and ten digits might not.
int primeiraSequenciaDeDigitos(const QString& t) {
    static const QRegularExpression re(QStringLiteral("\\d+"));
    const auto m = re.match(t);
    return m.hasMatch() ? m.captured(0).left(9).toInt() : 0;
}

// The name is a decoration of the snapshot, so a code of zero or less, or a failed lookup, gives
// an empty name and the caller picks a substitute.
QString nomeFuncionario(bd::Conexao& conn, int cod) {
    if (cod <= 0)
        return {};
    try {
        return domain::TController_Funcionario(conn).Nome(cod).trimmed();
    } catch (...) {
        return {};
    }
}

// The workstation's own till wins. Without one, the till of the first configuracao2 row is used,
// and 0 comes back when there is no row, the column is null or the query fails.
int caixaDaEstacao(bd::Conexao& conn, const TContextoRetrato& ctx) {
    if (ctx.CaixaEstacao > 0)
        return ctx.CaixaEstacao;
    try {
        const auto r = conn.executar(
            QStringLiteral("select coalesce(app_codcaixa, 0) from configuracao2 order by codconfiguracao limit 1"));
        return r.linhas() ? r.valor(0, 0).toInt() : 0;
    } catch (...) {
        return 0;
    }
}

// Payment line shared by the table and delivery snapshots. The header in cab must already have its
// employee filled in, because the line falls back to it when nobody is logged in.
std::unique_ptr<TDashboardMovimentoPgto> linhaPagamento(bd::Conexao& conn, const TPagamentoParcial& p,
                                                        const QString& imei, const TDashboardMovimento& cab,
                                                        const TContextoRetrato& ctx) {
    auto l = std::make_unique<TDashboardMovimentoPgto>();
    l->Sequencia = p.Codpagamentoparcial;
    l->Cod_forma_pagamento = p.Codformapagamento;
    l->Descricao_forma_pagamento = p.Descformapgto.trimmed();
    l->Valor_pago = p.Valorpago;
    l->Troco = p.Troco;
    l->Data_pagamento = dataOpcional(p.Datahorainsercao);
    l->Cancelado = p.Cancelado;
    // A payment keeps its own terminal when it has one, and otherwise takes the one chosen for the
    // whole snapshot.
    l->Imei = p.Imei.trimmed().isEmpty() ? imei : p.Imei.trimmed();
    const QString logado = nomeFuncionario(conn, ctx.CodFuncionarioLogado);
    l->Cod_funcionario = ctx.CodFuncionarioLogado > 0 ? orm::NInteger(ctx.CodFuncionarioLogado) : cab.Cod_funcionario;
    l->Funcionario = logado.isEmpty() ? cab.Funcionario : logado;
    l->Nome_pagador = p.Nomepagador;
    l->Nsu = p.Pay_nsu;
    l->Bandeira = p.Pay_bandeira;
    l->Tipo_operacao = p.Pay_tipo_operacao;
    l->Documento_vinculado = p.Pay_DocumentoVinculado;
    l->Tef = p.Tef;
    // The instalment text is free-form, so Numero_parcela is set only when a positive number is
    // found in it and otherwise keeps its default.
    const int parcela = primeiraSequenciaDeDigitos(p.Pay_parcelas);
    if (parcela > 0)
        l->Numero_parcela = parcela;
    // Details without a column of their own travel as JSON in Extras. The ordered variant keeps
    // the keys in the order they are added here.
    Json e;
    e["codpagamentoparcial"] = p.Codpagamentoparcial;
    e["codapp"] = p.Codapp;
    e["codmovimentoapp"] = p.Codmovimentoapp;
    e["sequenciaapp"] = p.Sequenciaapp;
    e["pay_tipo"] = s(p.Pay_tipo);
    e["pay_cnpj"] = s(p.Pay_cnpj);
    e["pay_cartao"] = s(p.Pay_cartao);
    e["pay_atk"] = s(p.Pay_atk);
    e["pix_psp"] = s(p.Pix_psp);
    e["pix_chave"] = s(p.Pix_chave);
    e["pix_pagador"] = s(p.Pix_pagador);
    e["pix_pagador_documento"] = s(p.Pix_pagador_documento);
    e["pix_endtoendid"] = s(p.Pix_endtoendid);
    e["pix_txid"] = s(p.Pix_txid);
    l->Extras = extras(e);
    return l;
}

// Sum of the add-ons of each parent sequence; cancelled add-ons add nothing.
template <class Lista, class Cancelado>
QMap<int, double> somaAcrescimos(const Lista& itens, Cancelado cancelado) {
    // Sequenciaacrescimo holds the Sequencia of the parent item, and values below 1 mark an
    // ordinary item. With add-ons of 3.00 and 2.00 and a cancelled one of 4.00, all pointing at
    // item 1, the map holds 1 -> 5.00. The caller supplies the cancellation test because table and
    // delivery items record it differently.
    QMap<int, double> r;
    for (const auto& i : itens)
        if (i->Sequenciaacrescimo >= 1 && !cancelado(*i))
            r[i->Sequenciaacrescimo] += i->Valortotal;
    return r;
}

// The columns a table item and a delivery item fill alike.
template <class Item>
std::unique_ptr<TDashboardMovimentoItem> linhaItem(const Item& i) {
    // Discount, additions, cancellation, employee and IMEI are left unset, since the two kinds of
    // item get them by different rules and each caller must fill them in.
    auto l = std::make_unique<TDashboardMovimentoItem>();
    l->Sequencia = i.Sequencia;
    l->Cod_produto = i.Codproduto;
    l->Cod_grupo = codigoOpcional(i.Codgrupo);
    l->Grupo = i.Grupo.trimmed();
    l->Descricao = i.Descricao;
    l->Quantidade = i.Quantidade;
    l->Valor_unitario = i.Valorunitario;
    l->Valor_total = i.Valortotal;
    return l;
}

// The order of the arguments is the order of preference. Texts of blanks alone are passed over,
// and the chosen one comes back trimmed.
QString primeiroNaoVazio(std::initializer_list<QString> textos) {
    for (const auto& t : textos)
        if (!t.trimmed().isEmpty())
            return t.trimmed();
    return {};
}

} // namespace

// A failed read gives an empty text instead of an exception, so the snapshot is still built.
QString CnpjDoEmitente(bd::Conexao& conn) {
    try {
        return LimparDocumento(domain::TController_Emitente(conn).CnpjCpf());
    } catch (...) {
        return {};
    }
}

// Yields a text that is never empty, because it becomes part of the integration key. A code of
// zero or less gives "SEM_IMEI", and till 3 without a registered terminal, or with a failed
// lookup, gives "CAIXA3".
QString ImeiDoCaixa(bd::Conexao& conn, int codCaixa) {
    if (codCaixa <= 0)
        return QStringLiteral("SEM_IMEI");
    QString imei;
    try {
        imei = domain::TController_Dispositivos(conn).TerminalRecebimento(codCaixa).trimmed();
    } catch (...) {
    }
    return imei.isEmpty() ? QStringLiteral("CAIXA%1").arg(codCaixa) : imei;
}

// Snapshot of one table order. The table row supplies mostly names and people, the order row
// supplies values and state, and for several fields one fills in for the other when it is blank.
std::unique_ptr<TDashboardMovimentoPayload> MontarRetratoMesa(bd::Conexao& conn, int CodMesa, int CodPedido,
                                                              const QString& Operacao, const TContextoRetrato& ctx) {
    mesa::TController_Mesa cm(conn);
    auto mesaRow = cm.CarregarMesa(CodMesa);
    if (!mesaRow || mesaRow->Codmesa <= 0) {
        mesaRow = std::make_unique<domain::TMesa>();
        mesaRow->Codmesa = CodMesa;
        mesaRow->Nome = QString::number(CodMesa);
    }
    auto pedido = cm.CarregarPedido(CodPedido);
    if (!pedido || pedido->CodPedido < 1)
        throw erros::ErroOperador("Pedido da mesa nao localizado para dashboard");
    const auto itens = cm.CarregarItensPedido(CodPedido, true, true);
    const auto pagamentos = cm.CarregarPagamentosParciais(CodPedido, true);

    // The first payment with a till decides the till of the whole snapshot. When no payment has
    // one, caixaDaEstacao supplies it.
    int caixa = 0;
    for (const auto& p : pagamentos)
        if (p->Codcaixa > 0) {
            caixa = p->Codcaixa;
            break;
        }
    if (caixa <= 0)
        caixa = caixaDaEstacao(conn, ctx);
    // The terminal is searched in the payments first, then in the items, and last by till. The
    // isEmpty test inside the loops makes the first non-blank value stick, and ImeiDoCaixa
    // guarantees that something is there for the key.
    QString imei;
    for (const auto& p : pagamentos)
        if (imei.isEmpty())
            imei = p->Imei.trimmed();
    for (const auto& i : itens)
        if (imei.isEmpty())
            imei = i->Imei.trimmed();
    if (imei.isEmpty())
        imei = ImeiDoCaixa(conn, caixa);
    const QString cnpj = CnpjDoEmitente(conn);
    const auto& pd = *pedido;
    const auto& me = *mesaRow;

    auto payload = std::make_unique<TDashboardMovimentoPayload>();
    auto& m = *payload->Movimento;
    // The key identifies the order through issuer, terminal and order number. For order 42 on till
    // 3 without a terminal it ends in ":CAIXA3:MESA:42". The number goes in by a separate arg
    // call, which fills the lowest marker still left, %3.
    m.Chave_integracao = QStringLiteral("%1:%2:MESA:%3").arg(cnpj, imei).arg(CodPedido);
    m.Origem = m.Tipo = QStringLiteral("MESA");
    m.Operacao = Operacao.trimmed().toUpper();
    // Cancellation is tested first, so an order that is both cancelled and closed is reported as
    // CANCELADA.
    m.Status_movimento = pd.Cancelado ? QStringLiteral("CANCELADA")
                         : pd.Fechado ? QStringLiteral("FECHADA")
                                      : QStringLiteral("ABERTA");
    m.Cnpj_emitente = cnpj;
    m.Imei = imei;
    // front() is undefined on an empty list, hence the guard. An order without payments leaves the
    // field at its default.
    if (!pagamentos.empty())
        m.Cod_movimento_acumulado = codigoOpcional(pagamentos.front()->Codmovimentoacumulado);
    m.Cod_caixa = codigoOpcional(caixa);
    // The seller on the table row has priority, and the one on the order is used only when the
    // table has none. If neither is positive the field becomes null.
    m.Cod_funcionario = codigoOpcional(me.CodVendedor >= 1 ? me.CodVendedor : pd.Codvendedor);
    m.Funcionario = me.Garcom.trimmed();
    m.Cod_cliente = codigoOpcional(pd.CodCliente);
    // The name registered for the order's customer comes before the names typed for the table. The
    // order's NomeMesaCliente is the last resort, tried only when all four are blank.
    m.Cliente = primeiroNaoVazio({pd.RazaoSocialNome, me.NomeCliente2, pd.NomeCliente2, me.Nomecliente});
    if (m.Cliente.isEmpty())
        m.Cliente = pd.NomeMesaCliente;
    m.Cod_movimento_local = m.Cod_movimento_servidor = textoCodigo(pd.CodPedido);
    m.Cod_venda = codigoOpcional(pd.CodVenda);
    m.Cod_mesa = codigoOpcional(pd.Codmesa >= 1 ? pd.Codmesa : CodMesa);
    m.Cod_pedido = codigoOpcional(pd.CodPedido);
    m.Data_abertura = dataOpcional(pd.Datahoraabertura);
    m.Data_fechamento = dataOpcional(pd.Datahorafechamento);
    // A cancelled order has no cancellation time of its own here, so the closing time is used for
    // both dates.
    if (pd.Cancelado)
        m.Data_cancelamento = dataOpcional(pd.Datahorafechamento);
    m.Total_produtos = pd.Valortotalproduto;
    m.Taxa_entrega = 0.0;
    m.Acrescimo = pd.Acrescimo;
    m.Desconto = pd.Descontopedido;
    m.Total_geral = pd.Valortotalnf;
    m.Troco = pd.Troco;
    m.Cancelado = pd.Cancelado;
    // A cancelled order also counts as closed, whatever its own flag says.
    m.Fechado = pd.Fechado || pd.Cancelado;
    // The reason for cancelling replaces the location text only if the order is cancelled and a
    // reason was written. The location is kept in Extras either way.
    m.Observacoes = pd.Cancelado && !pd.MotivoCancelamentoPedido.trimmed().isEmpty() ? pd.MotivoCancelamentoPedido
                                                                                      : pd.Localizacao;
    Json e;
    e["codmesa"] = me.Codmesa;
    e["nome_mesa"] = s(me.Nome);
    e["status_mesa"] = s(me.Status);
    e["fecharmesa"] = me.Fecharmesa;
    // For these customer fields the table row goes first and the order row fills in when it is
    // empty.
    e["nome_mesa_cliente"] = s(me.Nomecliente.isEmpty() ? pd.NomeMesaCliente : me.Nomecliente);
    e["nome_cliente2"] = s(me.NomeCliente2.isEmpty() ? pd.NomeCliente2 : me.NomeCliente2);
    e["telefone_cliente"] = s(me.TelefoneCliente.isEmpty() ? pd.TelefoneCliente : me.TelefoneCliente);
    e["numpessoas"] = me.Numpessoas > 0 ? me.Numpessoas : pd.Numpessoas;
    e["qtdrodizio"] = pd.QtdRodizio;
    e["localizacao"] = s(pd.Localizacao);
    m.Extras = extras(e);

    // Table items record cancellation in a status text, so a case-insensitive search for the stem
    // accepts both "Cancelado" and "CANCELADA". The same test serves the add-on sums and the lines
    // below, which keeps the two consistent.
    auto cancelado = [](const domain::TProdutoPedido& i) {
        return i.Situacao.toUpper().contains(QLatin1String("CANCEL"));
    };
    // The sums are gathered before the loop because a parent's line needs the total of add-ons
    // that may come later in the list.
    const auto acrescimos = somaAcrescimos(itens, cancelado);
    for (const auto& ip : itens) {
        const auto& i = *ip;
        if (i.Sequenciaacrescimo >= 1)
            continue; // add-ons travel inside their parent's acrescimo
        auto l = linhaItem(i);
        l->Desconto = i.Desconto;
        // The item's own addition plus its add-ons: 1.00 on the item and add-ons worth 5.00 give
        // 6.00. An item without add-ons gets 0.0 from the map's default.
        l->Acrescimo = i.Acrescimo + acrescimos.value(i.Sequencia, 0.0);
        l->Observacao = i.Observacoes;
        l->Situacao = i.Situacao;
        l->Cancelado = cancelado(i);
        // An item served by somebody else keeps that person. Code and name each fall back to the
        // header's on their own, so the header must be complete before this loop.
        l->Cod_funcionario = i.Codvendedor >= 1 ? orm::NInteger(i.Codvendedor) : m.Cod_funcionario;
        l->Funcionario = i.Garcon.trimmed().isEmpty() ? m.Funcionario : i.Garcon.trimmed();
        l->Imei = i.Imei.trimmed().isEmpty() ? imei : i.Imei.trimmed();
        Json x;
        x["sequenciaapp"] = i.Sequenciaapp;
        x["sequenciaacrescimo"] = i.Sequenciaacrescimo;
        x["referencia"] = s(i.Referencia);
        x["prioridade"] = s(i.Prioridade);
        x["codmesaorigem"] = i.Codmesaorigem;
        x["motivocancelamento"] = s(i.MotivoCancelamento);
        // dataOpcional is used only as a test here, so that an unset date leaves the key out of
        // the JSON instead of writing an empty text.
        if (dataOpcional(i.Datahorainsercao).HasValue())
            x["datahorainsercao"] = s(i.Datahorainsercao.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        l->Extras = extras(x);
        payload->Itens.push_back(std::move(l));
    }
    // Runs after the header is filled, because linhaPagamento reads the employee from m.
    for (const auto& p : pagamentos)
        payload->Pagamentos.push_back(linhaPagamento(conn, *p, imei, m, ctx));
    return payload;
}

// Snapshot of one delivery record, which also covers counter sales, tokens and tickets. The type
// is worked out first, since the closed state and the integration key both depend on it.
std::unique_ptr<TDashboardMovimentoPayload> MontarRetratoEntrega(bd::Conexao& conn, int CodEntrega,
                                                                 const QString& Operacao,
                                                                 const TContextoRetrato& ctx) {
    entrega::TController_Entrega ce(conn);
    auto ent = ce.Get(CodEntrega);
    // Without the main record there is nothing to report, so the method throws before it reads
    // items or payments.
    if (!ent || ent->Codentrega < 1)
        throw erros::ErroOperador("Entrega nao localizada para dashboard");
    const auto itens = ce.ListarProdutos(CodEntrega, true, true);
    const auto pagamentos = ce.ListarPagamentosParciais(CodEntrega, true);
    const auto& en = *ent;

    // The flags take precedence over the type text, and the ticket flag over the two token flags.
    // A record with no flag and any type other than "ENTREGA", including a blank one, becomes
    // BALCAO.
    const QString tipo = en.IngressoApp                     ? QStringLiteral("INGRESSO")
                         : (en.Ficha || en.Fichaapp)        ? QStringLiteral("FICHA")
                         : en.Tipo.trimmed().toUpper() == QLatin1String("ENTREGA") ? QStringLiteral("ENTREGA")
                                                                                   : QStringLiteral("BALCAO");
    const QString status = en.Status.trimmed().toUpper();
    // The status text may be in either grammatical gender, so both spellings are accepted, after
    // trimming and upper-casing.
    const bool cancelada = status == QLatin1String("CANCELADA") || status == QLatin1String("CANCELADO");
    // FICHA and INGRESSO records count as closed from the start, whatever their status. The others
    // need the flag, a closed status or a cancellation.
    const bool fechada = cancelada || en.Fechada || tipo == QLatin1String("FICHA") || tipo == QLatin1String("INGRESSO") ||
                         status == QLatin1String("FECHADA") || status == QLatin1String("FECHADO");
    // Cancelled and closed records get a fixed word, while an open one keeps its own status. "Em
    // preparo" on an open delivery is sent as "EM PREPARO", the same status with Fechada set is
    // sent as "FECHADA", and a blank one becomes "ABERTA".
    const QString palavra = cancelada ? QStringLiteral("CANCELADA")
                            : fechada ? QStringLiteral("FECHADA")
                                      : (status.isEmpty() ? QStringLiteral("ABERTA") : status);
    // The delivery's own terminal comes first, then the items', then the payments', and last the
    // one found through the till.
    QString imei = en.Imei.trimmed();
    for (const auto& i : itens)
        if (imei.isEmpty())
            imei = i->Imei.trimmed();
    for (const auto& p : pagamentos)
        if (imei.isEmpty())
            imei = p->Imei.trimmed();
    if (imei.isEmpty())
        imei = ImeiDoCaixa(conn, en.Codcaixa);
    const QString cnpj = CnpjDoEmitente(conn);

    auto payload = std::make_unique<TDashboardMovimentoPayload>();
    auto& m = *payload->Movimento;
    // The type is part of the key together with both codes: app order 15 and delivery 42 end in
    // ":ENTREGA:15:42". Changing how tipo is derived would therefore change the key of existing
    // records.
    m.Chave_integracao = QStringLiteral("%1:%2:%3:%4:%5").arg(cnpj, imei, tipo).arg(en.Codpedidoapp).arg(en.Codentrega);
    m.Origem = m.Tipo = tipo;
    m.Operacao = Operacao.trimmed().toUpper();
    m.Status_movimento = palavra;
    m.Cnpj_emitente = cnpj;
    m.Imei = imei;
    m.Cod_movimento_app = en.Codpedidoapp;
    m.Cod_movimento_acumulado = codigoOpcional(en.Codmovimentoacumulado);
    m.Cod_caixa = codigoOpcional(en.Codcaixa);
    m.Cod_funcionario = codigoOpcional(en.CodFuncionario);
    m.Funcionario = en.Funcionario;
    m.Cod_cliente = codigoOpcional(en.Codcliente);
    m.Cliente = en.Cliente.GetValueOrDefault();
    // The local code is the app's order number and the server code is the delivery's. Either one
    // is "0" when absent, while the table snapshot uses one code for both.
    m.Cod_movimento_local = textoCodigo(en.Codpedidoapp);
    m.Cod_movimento_servidor = textoCodigo(en.Codentrega);
    m.Cod_venda = codigoOpcional(en.CodVenda);
    m.Sequencia = en.Sequencia;
    m.Data_abertura = dataOpcional(en.Datahorasolicitacao);
    m.Data_fechamento = dataOpcional(en.Datahorafechamento);
    // The closing time also serves as the cancellation time, as in the table snapshot.
    if (cancelada)
        m.Data_cancelamento = dataOpcional(en.Datahorafechamento);
    m.Total_produtos = en.Totalprodutos;
    m.Taxa_entrega = en.Taxaentrega;
    // the fee travels in both columns, as the dashboard expects
    m.Acrescimo = en.AcrescimoEntrega + en.Taxaentrega;
    m.Desconto = en.DescontoEntrega;
    m.Total_geral = en.Taxatotalgeral;
    m.Troco = en.Troco;
    m.Cancelado = cancelada;
    m.Fechado = fechada;
    m.Observacoes = en.Observacoes;
    Json e;
    e["codentrega"] = en.Codentrega;
    e["codpedidoapp"] = en.Codpedidoapp;
    e["codmovimentoapp"] = en.Codmovimentoapp;
    e["ficha"] = en.Ficha;
    e["fichaapp"] = en.Fichaapp;
    e["ingressoapp"] = en.IngressoApp;
    e["entregador"] = s(en.Entregador.GetValueOrDefault());
    e["endereco"] = s(en.Endereco.GetValueOrDefault());
    m.Extras = extras(e);

    // Delivery items carry a cancellation flag, so no status text has to be searched here.
    const auto acrescimos =
        somaAcrescimos(itens, [](const domain::TProdutoEntrega& i) { return i.Cancelado; });
    for (const auto& ip : itens) {
        const auto& i = *ip;
        // Add-ons get no line of their own, because their value is already inside the parent's
        // addition. Sending both would count it twice.
        if (i.Sequenciaacrescimo >= 1)
            continue;
        auto l = linhaItem(i);
        l->Desconto = 0.0;
        // Only the add-ons make up this value, so an item without them gets 0.0.
        l->Acrescimo = acrescimos.value(i.Sequencia, 0.0);
        l->Observacao = i.Observacoes;
        l->Situacao = i.StatusEntrega;
        l->Cancelado = i.Cancelado;
        // Delivery lines all take the header's employee, unlike table items, which may name their
        // own.
        l->Cod_funcionario = m.Cod_funcionario;
        l->Funcionario = m.Funcionario;
        l->Imei = i.Imei.trimmed().isEmpty() ? imei : i.Imei.trimmed();
        Json x;
        x["codapp"] = i.Codapp;
        x["codpedidoapp"] = i.Codpedidoapp;
        x["sequenciaapp"] = i.Sequenciaapp;
        x["sequenciaacrescimo"] = i.Sequenciaacrescimo;
        x["qtdficha"] = i.QtdFicha.GetValueOrDefault(0);
        x["statusentrega"] = s(i.StatusEntrega);
        l->Extras = extras(x);
        payload->Itens.push_back(std::move(l));
    }
    for (const auto& p : pagamentos)
        payload->Pagamentos.push_back(linhaPagamento(conn, *p, imei, m, ctx));
    return payload;
}

} // namespace mesalto::nuvem

namespace mesalto::nuvem {

namespace {

// A date and a time-of-day text; the date alone when the text is no time,
// invalid when the date is.
QDateTime combinarDataHora(const QDate& data, const QString& hora) {
    // QDateTime is built only from a valid date, so a time without a date gives an invalid result
    // that dataOpcional later turns into null.
    if (!data.isValid())
        return {};
    const QString h = hora.trimmed();
    // The longer format is tried first. "14:30:15" matches it, "14:30" matches only the second,
    // and a text that matches neither ends up at midnight.
    QTime t = QTime::fromString(h, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(h, QStringLiteral("HH:mm"));
    return QDateTime(data, t.isValid() ? t : QTime(0, 0));
}

// The comparison is exact, accents and case included, so the text must first pass through
// NormalizarStatusPdv.
bool classeCancelada(const QString& s) {
    return s == QStringLiteral("Cancelada") || s == QStringLiteral("Cancelado") ||
           s == QStringLiteral("Contingência Inut.") || s == QStringLiteral("Inutilizada");
}

bool classeFechada(const QString& s) {
    // Includes the cancelled statuses, so whatever is cancelled is also closed. A status outside
    // both lists, such as "Pendente", is neither.
    return classeCancelada(s) || s == QStringLiteral("Fechado") || s == QStringLiteral("Contingência") ||
           s == QStringLiteral("Transmitida");
}

struct NfceVenda {
    QString status, cstat, xmotivo, chave, protocolo;
    QDateTime recibo, contingencia;
};

// Takes the row with the lowest codnfce when a sale has several. No row and a failed query both
// give nullopt, so the caller cannot tell them apart.
std::optional<NfceVenda> nfceDaVenda(bd::Conexao& conn, int codVenda) {
    try {
        const auto r = conn.executar(
            QStringLiteral("select status, cstat, xmotivo, chnfe, nprot, dhrecibo, cont_dhcont from nfce "
                           "where codvenda = :v order by codnfce limit 1"),
            {{QStringLiteral("v"), codVenda}});
        if (r.linhas() == 0)
            return std::nullopt;
        NfceVenda n;
        n.status = r.valor(0, 0).toString().trimmed();
        n.cstat = r.valor(0, 1).toString();
        n.xmotivo = r.valor(0, 2).toString();
        n.chave = r.valor(0, 3).toString();
        n.protocolo = r.valor(0, 4).toString();
        n.recibo = r.valor(0, 5).toDateTime();
        n.contingencia = r.valor(0, 6).toDateTime();
        return n;
    } catch (...) {
        return std::nullopt; // the snapshot goes without NFC-e data
    }
}

// The same test that dataOpcional applies, for places that must choose between dates before any of
// them is stored.
bool positiva(const QDateTime& d) {
    return d.isValid() && d.toMSecsSinceEpoch() > 0;
}

// ":" separates the key's parts.
QString parteDaChave(const QString& t, const QString& vazio) {
    // A colon inside a part would shift the parts after it, so it becomes a hyphen: " CX:1 " turns
    // into "CX-1". A blank text is replaced by vazio so that the position is never left empty.
    const QString r = t.trimmed().replace(QLatin1Char(':'), QLatin1Char('-'));
    return r.isEmpty() ? vazio : r;
}

} // namespace

// Brings a status to the one spelling that classeCancelada and classeFechada compare against. "
// contingencia " becomes "Contingência", with or without the accent in the input. An unknown
// status comes back trimmed but otherwise unchanged.
QString NormalizarStatusPdv(const QString& status) {
    const QString t = status.trimmed();
    const QString u = t.toUpper();
    // Static, so the table is built on the first call only. A new canonical status must also be
    // considered in the two classe functions, or it will count as open.
    static const QList<QPair<QStringList, QString>> mapa{
        {{QStringLiteral("FECHADO")}, QStringLiteral("Fechado")},
        {{QStringLiteral("CONTINGÊNCIA"), QStringLiteral("CONTINGENCIA")}, QStringLiteral("Contingência")},
        {{QStringLiteral("TRANSMITIDA")}, QStringLiteral("Transmitida")},
        {{QStringLiteral("CANCELADA")}, QStringLiteral("Cancelada")},
        {{QStringLiteral("CANCELADO")}, QStringLiteral("Cancelado")},
        {{QStringLiteral("CONTINGÊNCIA INUT."), QStringLiteral("CONTINGENCIA INUT.")}, QStringLiteral("Contingência Inut.")},
        {{QStringLiteral("INUTILIZADA")}, QStringLiteral("Inutilizada")}};
    for (const auto& [formas, canonica] : mapa)
        if (formas.contains(u))
            return canonica;
    return t;
}

// Snapshot of one PDV sale. The status, the employee and the dates each come from a chain of
// sources tried in order, and they are settled before the header because several fields and all
// the lines depend on them.
std::unique_ptr<TDashboardMovimentoPayload> MontarRetratoVendaPdv(bd::Conexao& conn, int CodVenda,
                                                                  const QString& Operacao, const QString& Tipo,
                                                                  const TContextoRetrato& ctx) {
    auto venda = domain::TController_Venda(conn).Buscar(CodVenda);
    if (!venda || venda->Codvenda < 1)
        throw erros::ErroOperador("Venda PDV nao localizada para dashboard");
    const auto& v = *venda;
    const auto itens = domain::TController_ProdutoVenda(conn).ListarPorVenda(CodVenda, true);
    const auto pagamentos = domain::TController_PgtoVenda(conn).ListarPorVenda(CodVenda, true);
    const auto nfce = nfceDaVenda(conn, CodVenda);

    // Only payments are searched for the snapshot's terminal. An item's IMEI is used just on its
    // own line.
    QString imei;
    for (const auto& p : pagamentos)
        if (imei.isEmpty())
            imei = p->Imei.trimmed();
    if (imei.isEmpty())
        imei = ImeiDoCaixa(conn, v.CodCaixa);
    // The till number is a label for the key and Extras. When the lookup gives nothing, or throws,
    // the sale's ECF text takes its place.
    QString numeroCaixa;
    if (v.CodCaixa > 0) {
        try {
            numeroCaixa = domain::TController_Caixa(conn).NumeroCaixa(v.CodCaixa).trimmed();
        } catch (...) {
        }
    }
    const QString ecf = v.Ecf.GetValueOrDefault().trimmed();
    if (numeroCaixa.isEmpty())
        numeroCaixa = ecf;
    const QString tipo = Tipo.trimmed().isEmpty() ? QStringLiteral("PDV") : Tipo.trimmed().toUpper();
    const QString operacao = Operacao.trimmed().toUpper();

    // The fiscal document's status is the strongest evidence, followed by the sale's Dfe_Status
    // and Situacao. With a blank NFC-e status and a Dfe_Status of "transmitida" the result is
    // "Transmitida", which is closed and not cancelled.
    QString status = NormalizarStatusPdv(
        primeiroNaoVazio({nfce ? nfce->status : QString(), v.Dfe_Status, v.Situacao}));
    // With no status recorded anywhere, the operation being reported decides first, then the
    // contingency flag, and a plain sale is taken as closed.
    if (status.isEmpty())
        status = operacao == QStringLiteral("CANCELAMENTO") ? QStringLiteral("Cancelado")
                 : v.VendaEmContigencia                      ? QStringLiteral("Contingência")
                                                             : QStringLiteral("Fechado");
    const bool cancelado = classeCancelada(status);
    const bool fechado = classeFechada(status);

    // The employee is looked for in four places: the sale's operator, the employee of its
    // accumulated movement, the logged-in one, and the sale's seller. Each step runs only while
    // the code is still zero or negative, and a failed query simply moves on to the next.
    int funcionario = v.CodOperador;
    if (funcionario <= 0 && v.CodMovimentoAcumulado > 0) {
        try {
            const auto r = conn.executar(
                QStringLiteral("select codfuncionario from movimentoacumulado where codmovimentoacumulado = :m"),
                {{QStringLiteral("m"), v.CodMovimentoAcumulado}});
            if (r.linhas() > 0)
                funcionario = r.valor(0, 0).toInt();
        } catch (...) {
        }
    }
    if (funcionario <= 0)
        funcionario = ctx.CodFuncionarioLogado;
    if (funcionario <= 0)
        funcionario = v.Codvendedor;
    const QString nomeFunc = nomeFuncionario(conn, funcionario);

    // The issue date is preferred, and the exit date stands in when it is missing or not positive.
    // If both are missing, emissao stays invalid and the key says so.
    QDateTime emissao = combinarDataHora(v.Dataemisao, v.Horaemissao);
    if (!positiva(emissao))
        emissao = combinarDataHora(v.Datasaida.GetValueOrDefault(), v.Horasaida.GetValueOrDefault());
    // The moment of the event is the receipt of the NFC-e if there is one, then the start of
    // contingency, then the issue time, and finally the present. It therefore always has a value
    // and feeds both the closing and the cancellation date.
    QDateTime evento = nfce && positiva(nfce->recibo)         ? nfce->recibo
                       : nfce && positiva(nfce->contingencia) ? nfce->contingencia
                       : positiva(emissao)                    ? emissao
                                                              : Relogio::agora();
    const QString cnpj = CnpjDoEmitente(conn);
    const int codPedido = v.CodPedidoVenda > 0 ? v.CodPedidoVenda : v.CodPedido;

    auto payload = std::make_unique<TDashboardMovimentoPayload>();
    auto& m = *payload->Movimento;
    // A sale with a UUID is keyed by it alone after issuer and terminal. Otherwise till, issue
    // time, movement and daily sequence are combined: till 3, no date, movement 12 and sequence 5
    // end in ":PDV:3:SEM_DATA:12:5". The word PDV is fixed and does not follow the Tipo parameter,
    // so a different type leaves the key as it is.
    m.Chave_integracao =
        !v.Dashboard_uuid.trimmed().isEmpty()
            ? QStringLiteral("%1:%2:PDV:%3").arg(cnpj, imei, parteDaChave(v.Dashboard_uuid, QStringLiteral("SEM_UUID")))
            : QStringLiteral("%1:%2:PDV:%3:%4:%5:%6")
                  .arg(cnpj, imei, parteDaChave(numeroCaixa, QStringLiteral("SEM_CAIXA")),
                       positiva(emissao) ? emissao.toString(QStringLiteral("yyyyMMddHHmmss")) : QStringLiteral("SEM_DATA"))
                  .arg(v.CodMovimentoAcumulado)
                  .arg(v.SequenciaDiaria);
    m.Origem = QStringLiteral("PDV");
    m.Operacao = operacao;
    m.Tipo = tipo;
    m.Status_movimento = status;
    m.Cnpj_emitente = cnpj;
    m.Imei = imei;
    m.Cod_movimento_app = codigoOpcional(v.Codvenda);
    m.Cod_movimento_acumulado = codigoOpcional(v.CodMovimentoAcumulado);
    m.Cod_caixa = codigoOpcional(v.CodCaixa);
    m.Ecf = ecf;
    m.Cod_funcionario = codigoOpcional(funcionario);
    m.Funcionario = nomeFunc;
    m.Cod_cliente = codigoOpcional(v.Codcliente);
    // The closing literal means the customer name is never empty in this snapshot.
    m.Cliente = primeiroNaoVazio({v.Cli_RazaoSocialNome, v.Nome, QStringLiteral("Consumidor Final")});
    m.Cod_movimento_local = textoCodigo(v.Codvenda);
    m.Cod_movimento_servidor = textoCodigo(codPedido);
    m.Cod_venda = codigoOpcional(v.Codvenda);
    m.Cod_pedido = codigoOpcional(codPedido);
    m.Sequencia = codigoOpcional(v.SequenciaDiaria);
    m.Data_snapshot = Relogio::agora();
    m.Data_abertura = dataOpcional(emissao);
    m.Data_fechamento = dataOpcional(evento);
    if (cancelado)
        m.Data_cancelamento = dataOpcional(evento);
    m.Total_produtos = v.Valortotalproduto;
    m.Taxa_entrega = v.Valorfrete;
    m.Acrescimo = v.AcrescimoTotal();
    m.Desconto = v.DescontoTotal();
    m.Total_geral = v.Valortotalnf;
    double troco = 0;
    // The header's change is the sum over payments still in force, so one cancelled in the system
    // or on the card terminal adds nothing, although its own line below still shows its change.
    for (const auto& p : pagamentos)
        if (!p->Cancelado && !p->CanceladoPos)
            troco += p->Troco;
    m.Troco = troco;
    m.Cancelado = cancelado;
    m.Fechado = fechado;
    // The justification is used only for a cancelled sale that has one, and any other sale keeps
    // its additional information text.
    m.Observacoes = cancelado && !v.JustificativaCancelamento.trimmed().isEmpty() ? v.JustificativaCancelamento
                                                                                 : v.Informacaocomplementaradicional;
    Json e;
    e["tipo_documento_final"] = s(tipo);
    e["numero_caixa"] = s(numeroCaixa);
    e["ecf"] = s(ecf);
    e["dashboard_uuid"] = s(v.Dashboard_uuid);
    e["codpedido"] = v.CodPedido;
    e["codpedidovenda"] = v.CodPedidoVenda;
    e["codoperador"] = v.CodOperador;
    e["numeronf"] = v.Numeronf;
    e["numeronfmodelo0"] = v.NumeroNfModelo0.GetValueOrDefault();
    e["modelo"] = s(v.Modelo);
    e["serie"] = s(v.serie);
    e["dfe_status"] = s(v.Dfe_Status);
    e["contingencia"] = v.VendaEmContigencia;
    e["valor_frete"] = v.Valorfrete;
    e["valor_seguro"] = v.Valorseguro;
    e["pagopor"] = s(v.Pagopor);
    e["presenca_comprador"] = s(v.Presencacomprador);
    e["troco_solidario"] = v.TrocoSolidario;
    e["cliente_documento"] = s(v.CnpjCpf);
    e["informacao_fisco"] = s(v.Informacaocomplementarfisco);
    e["justificativa_cancelamento"] = s(v.JustificativaCancelamento);
    // These keys are absent when no NFC-e was found, which lets a reader tell that apart from an
    // NFC-e with blank fields.
    if (nfce) {
        e["nfce_status"] = s(nfce->status);
        e["nfce_cstat"] = s(nfce->cstat);
        e["nfce_xmotivo"] = s(nfce->xmotivo);
        e["nfce_chave"] = s(nfce->chave);
        e["nfce_protocolo"] = s(nfce->protocolo);
    }
    m.Extras = extras(e);

    // PDV items do not go through linhaItem, because their amounts come from the item's own
    // calculation methods and not from plain columns.
    for (const auto& i : itens) {
        auto l = std::make_unique<TDashboardMovimentoItem>();
        l->Sequencia = i->Sequencia;
        l->Cod_produto = i->Codproduto;
        l->Cod_grupo = codigoOpcional(i->Codgrupo);
        l->Grupo = i->Grupo.trimmed();
        l->Descricao = i->Descricao;
        l->Quantidade = i->Quantidade;
        l->Valor_unitario = i->UnitarioNFE();
        l->Valor_total = i->TotalNFE();
        l->Desconto = i->DescontoTotal();
        l->Acrescimo = i->AcrescimoTotal();
        l->Observacao = i->InfAdProd;
        const bool itemCancelado = cancelado || i->StatusAtualizado;
        l->Cancelado = itemCancelado;
        l->Situacao = itemCancelado ? QStringLiteral("CANCELADO") : QStringLiteral("ATIVO");
        l->Cod_funcionario = m.Cod_funcionario;
        l->Funcionario = m.Funcionario;
        const QString imeiItem = i->Imei.GetValueOrDefault().trimmed();
        l->Imei = imeiItem.isEmpty() ? imei : imeiItem;
        l->Unidade = i->UnidadeMedidaVenda;
        Json ei;
        ei["codprodutovenda"] = i->CodProdutoVenda;
        ei["nitemnfe"] = i->nItemNfe;
        ei["codbaixar"] = i->CodBaixar;
        ei["quantidadebaixar"] = i->QuantidadeBaixar;
        ei["sequenciaapp"] = i->Sequenciaapp.GetValueOrDefault();
        ei["sequenciapedido"] = i->SequenciaPedido;
        ei["sequenciaentrega"] = i->SequenciaEntrega;
        ei["imei"] = s(imeiItem);
        l->Extras = extras(ei);
        payload->Itens.push_back(std::move(l));
    }

    // Looked up once before the loop, since it is the same for every payment. It is used only when
    // the sale's employee has no name.
    const QString logado = nomeFuncionario(conn, ctx.CodFuncionarioLogado);
    for (const auto& p : pagamentos) {
        auto l = std::make_unique<TDashboardMovimentoPgto>();
        l->Sequencia = p->Codpgtomovimentoecf;
        l->Cod_forma_pagamento = p->Codformapagamento;
        l->Descricao_forma_pagamento = primeiroNaoVazio({p->FormaPagamento, p->NomePagamentoNfce});
        l->Valor_pago = p->Valorpago;
        l->Troco = p->Troco;
        l->Data_pagamento = dataOpcional(p->Datahora);
        // Cancelling the sale cancels all its payments, and a single payment can also be cancelled
        // by either of its own flags.
        l->Cancelado = cancelado || p->Cancelado || p->CanceladoPos;
        l->Imei = p->Imei.trimmed().isEmpty() ? imei : p->Imei.trimmed();
        l->Cod_funcionario = funcionario > 0 ? orm::NInteger(funcionario) : codigoOpcional(ctx.CodFuncionarioLogado);
        l->Funcionario = nomeFunc.isEmpty() ? logado : nomeFunc;
        l->Nome_pagador = p->pix_pagador;
        // The NSU given by the payment integration wins over the plain one. The operation type
        // below follows the same pattern with its two fields.
        l->Nsu = p->pay_nsu.trimmed().isEmpty() ? p->Nsu : p->pay_nsu;
        l->Bandeira = p->pay_bandeira;
        l->Tipo_operacao = p->Pay_tipo_operacao.trimmed().isEmpty() ? p->pay_operacao : p->Pay_tipo_operacao;
        l->Documento_vinculado = p->pay_documentovinculado;
        l->Tef = p->Tef;
        const int parcela = primeiraSequenciaDeDigitos(p->pay_parcelas);
        if (parcela > 0)
            l->Numero_parcela = parcela;
        Json ep;
        ep["codpgtomovimentoecf"] = p->Codpgtomovimentoecf;
        ep["ecf"] = s(p->Ecf);
        ep["codcaixa"] = p->Codcaixa;
        ep["status"] = s(p->Status);
        ep["prazo"] = p->Prazo;
        ep["cheque"] = p->Cheque;
        ep["guiacheque"] = p->Guiacheque;
        ep["cartaopos"] = p->Cartaopos;
        ep["pixpsp"] = p->PixPsp;
        ep["pay_tipo"] = s(p->pay_tipo);
        ep["pay_cnpj"] = s(p->pay_cnpj);
        ep["pay_cartao"] = s(p->pay_cartao);
        ep["pay_atk"] = s(p->pay_atk);
        ep["pay_aid"] = s(p->pay_aid);
        ep["pay_ns"] = s(p->pay_ns);
        ep["pay_operacao"] = s(p->pay_operacao);
        ep["pix_psp"] = s(p->pix_psp);
        ep["pix_chave"] = s(p->pix_chave);
        ep["pix_pagador"] = s(p->pix_pagador);
        ep["pix_pagador_documento"] = s(p->pix_pagador_documento);
        ep["pix_endtoendid"] = s(p->pix_endtoendid);
        ep["pix_txid"] = s(p->pix_txid);
        ep["respostasipag"] = s(p->RespostaSipag);
        ep["canceladopos"] = p->CanceladoPos;
        // HasValue is checked before the date is examined. Converting to an explicit offset makes
        // the ISO text carry it, for example "-03:00", which Qt leaves out for a plain local time.
        if (p->CanceladoPos_Data.HasValue() && positiva(p->CanceladoPos_Data.GetValueOrDefault()))
            ep["canceladopos_data"] = s(p->CanceladoPos_Data.GetValueOrDefault().toOffsetFromUtc(
                                            p->CanceladoPos_Data.GetValueOrDefault().offsetFromUtc())
                                            .toString(Qt::ISODateWithMs));
        l->Extras = extras(ep);
        payload->Pagamentos.push_back(std::move(l));
    }
    return payload;
}

} // namespace mesalto::nuvem

namespace mesalto::nuvem {

namespace {

// Half away from zero, to the cent.
Currency arredondarCentavos(Currency v) {
    // Works on the raw integer, where 100 units are one cent. A raw 12350 becomes 12400, so 1.235
    // gives 1.24, and 12345 becomes 12300. Rounding the absolute value and restoring the sign
    // afterwards makes -1.235 give -1.24.
    const std::int64_t b = v.bruto();
    const std::int64_t m = (std::llabs(b) + 50) / 100 * 100;
    return Currency::deBruto(b < 0 ? -m : m);
}

// Reads the amount from its text, so it does not pass through a floating-point number on the way
// in. NULL counts as zero.
Currency dinheiro(const bd::Resultado& r, int linha, const QString& coluna) {
    const int c = r.indiceColuna(coluna);
    return r.ehNulo(linha, c) ? Currency() : Currency::deTexto(r.texto(linha, c));
}

// NULL gives 0, which codigoOpcional then turns back into a null code.
int inteiro(const bd::Resultado& r, int linha, const QString& coluna) {
    const int c = r.indiceColuna(coluna);
    return r.ehNulo(linha, c) ? 0 : r.valor(linha, c).toInt();
}

QString texto(const bd::Resultado& r, int linha, const QString& coluna) {
    const int c = r.indiceColuna(coluna);
    return r.ehNulo(linha, c) ? QString() : r.texto(linha, c);
}

// NULL counts as false, so a flag must be explicitly true to have an effect.
bool booleano(const bd::Resultado& r, int linha, const QString& coluna) {
    const int c = r.indiceColuna(coluna);
    return !r.ehNulo(linha, c) && r.valor(linha, c).toBool();
}

QDateTime dataHora(const bd::Resultado& r, int linha, const QString& coluna) {
    const int c = r.indiceColuna(coluna);
    return r.ehNulo(linha, c) ? QDateTime() : r.valor(linha, c).toDateTime();
}

} // namespace

// Snapshot of a document read through three views, for header, items and payments. A code of zero
// or less, a blank CNPJ or a document that is not in the view gives a null pointer, which the
// caller must check.
std::unique_ptr<TDashboardMovimentoPayload> MontarRetratoRetaguarda(bd::Conexao& conn, const QString& Cnpj,
                                                                    const QString& Documento, int Codigo) {
    const QString cnpj = Cnpj.trimmed();
    if (Codigo <= 0 || cnpj.isEmpty())
        return nullptr;
    const QString documento = Documento.trimmed().toUpper();
    // The code is qualified by the document kind, as in "VENDA:12", so equal numbers of different
    // kinds do not collide in the integration key or the server code.
    const QString codigoServidor = QStringLiteral("%1:%2").arg(documento).arg(Codigo);
    // One set of parameters serves all three queries, which keeps header, items and payments on
    // the same document.
    const bd::Parametros chave{{QStringLiteral("documento"), documento}, {QStringLiteral("codigo"), Codigo}};

    const auto d = conn.executar(QStringLiteral("select * from vw_dashboard_retaguarda_documento "
                                                "where documento = :documento and codigo = :codigo limit 1"),
                                 chave);
    if (d.linhas() == 0)
        return nullptr;

    const int ci = d.indiceColuna(QStringLiteral("data_documento"));
    const QDate data = d.ehNulo(0, ci) ? QDate() : d.valor(0, ci).toDate();
    // Stays invalid when the document has no date, and the date fields that depend on it are then
    // null.
    const QDateTime evento = combinarDataHora(data, texto(d, 0, QStringLiteral("hora_documento")));
    const bool cancelado = booleano(d, 0, QStringLiteral("cancelado"));
    const bool valida = booleano(d, 0, QStringLiteral("valida"));
    const Currency valorVenda = dinheiro(d, 0, QStringLiteral("valor_venda"));

    auto payload = std::make_unique<TDashboardMovimentoPayload>();
    auto& m = *payload->Movimento;
    m.Chave_integracao = cnpj + QStringLiteral(":RETAGUARDA:") + codigoServidor;
    m.Origem = m.Imei = QStringLiteral("RETAGUARDA");
    // The operation is not passed in but derived from the document's flags. Cancelled is tested
    // first, then valid, and a document that is neither counts as an update.
    m.Operacao = cancelado ? QStringLiteral("CANCELAMENTO")
                 : valida  ? QStringLiteral("FINALIZACAO")
                           : QStringLiteral("ATUALIZACAO");
    m.Tipo = texto(d, 0, QStringLiteral("tipo"));
    m.Status_movimento = texto(d, 0, QStringLiteral("status_movimento"));
    m.Cnpj_emitente = cnpj;
    m.Cod_movimento_app = codigoOpcional(Codigo);
    m.Cod_funcionario = codigoOpcional(inteiro(d, 0, QStringLiteral("codvendedor")));
    m.Funcionario = texto(d, 0, QStringLiteral("vendedor")).trimmed();
    m.Cod_cliente = codigoOpcional(inteiro(d, 0, QStringLiteral("codcliente")));
    m.Cliente = texto(d, 0, QStringLiteral("cliente")).trimmed();
    m.Cod_movimento_local = QString::number(Codigo);
    m.Cod_movimento_servidor = codigoServidor;
    // Cod_venda is filled for sales only, because the code of another kind of document is not a
    // sale number.
    if (documento == QLatin1String("VENDA"))
        m.Cod_venda = codigoOpcional(Codigo);
    const int codPedidoVenda = inteiro(d, 0, QStringLiteral("codpedidovenda"));
    m.Cod_pedido = codigoOpcional(codPedidoVenda);
    m.Data_snapshot = Relogio::agora();
    m.Data_abertura = dataOpcional(evento);
    m.Data_fechamento = dataOpcional(evento);
    if (cancelado)
        m.Data_cancelamento = dataOpcional(evento);
    // Amounts stay in Currency while they are being read and calculated, and become double only
    // when they are stored in the payload.
    m.Total_produtos = dinheiro(d, 0, QStringLiteral("valor_produtos")).paraDouble();
    m.Taxa_entrega = dinheiro(d, 0, QStringLiteral("valor_frete")).paraDouble();
    m.Acrescimo = dinheiro(d, 0, QStringLiteral("valor_acrescimo")).paraDouble();
    m.Desconto = dinheiro(d, 0, QStringLiteral("valor_desconto")).paraDouble();
    m.Total_geral = valorVenda.paraDouble();
    m.Cancelado = cancelado;
    m.Fechado = valida;
    Json e;
    e["documento"] = s(documento);
    e["modelo"] = s(texto(d, 0, QStringLiteral("modelo")));
    e["serie"] = s(texto(d, 0, QStringLiteral("serie")));
    e["numero"] = inteiro(d, 0, QStringLiteral("numero"));
    e["chave_nfe"] = s(texto(d, 0, QStringLiteral("chave")));
    e["protocolo"] = s(texto(d, 0, QStringLiteral("protocolo")));
    e["situacao"] = s(m.Status_movimento);
    e["codpedidovenda"] = codPedidoVenda;
    m.Extras = extras(e);

    const auto itens = conn.executar(QStringLiteral("select * from vw_dashboard_retaguarda_item "
                                                    "where documento = :documento and codigo = :codigo order by sequencia"),
                                     chave);
    for (int l = 0; l < itens.linhas(); ++l) {
        auto i = std::make_unique<TDashboardMovimentoItem>();
        // A cancelled document marks all its lines as cancelled, here and on the payments.
        i->Cancelado = cancelado;
        i->Sequencia = codigoOpcional(inteiro(itens, l, QStringLiteral("sequencia")));
        i->Cod_produto = codigoOpcional(inteiro(itens, l, QStringLiteral("codproduto")));
        i->Cod_grupo = codigoOpcional(inteiro(itens, l, QStringLiteral("codgrupo")));
        i->Grupo = texto(itens, l, QStringLiteral("grupo")).trimmed();
        i->Descricao = texto(itens, l, QStringLiteral("descricao")).trimmed();
        i->Quantidade = dinheiro(itens, l, QStringLiteral("quantidade")).paraDouble();
        i->Valor_unitario = dinheiro(itens, l, QStringLiteral("valor_unitario")).paraDouble();
        i->Valor_total = dinheiro(itens, l, QStringLiteral("valor_total")).paraDouble();
        i->Desconto = dinheiro(itens, l, QStringLiteral("desconto")).paraDouble();
        i->Acrescimo = dinheiro(itens, l, QStringLiteral("acrescimo")).paraDouble();
        i->Situacao = cancelado ? QStringLiteral("CANCELADO") : QStringLiteral("ATIVO");
        i->Cod_funcionario = m.Cod_funcionario;
        i->Funcionario = m.Funcionario;
        i->Imei = QStringLiteral("RETAGUARDA");
        i->Unidade = texto(itens, l, QStringLiteral("unidade")).trimmed();
        payload->Itens.push_back(std::move(i));
    }

    const auto pg = conn.executar(QStringLiteral("select * from vw_dashboard_retaguarda_pagamento "
                                                 "where documento = :documento and codigo = :codigo order by sequencia"),
                                  chave);
    // rows with ratear carry weights: the document's value is spread over them
    Currency pesos;
    // A first pass adds up the weights, because the share of each row below needs the complete
    // total.
    for (int l = 0; l < pg.linhas(); ++l)
        if (booleano(pg, l, QStringLiteral("ratear")))
            pesos += dinheiro(pg, l, QStringLiteral("valor"));
    // Running sum of the shares, with the last share and its line remembered, so that the
    // remainder can be settled after the loop.
    Currency rateado, ultimoValor;
    TDashboardMovimentoPgto* ultimoRateado = nullptr;
    Currency troco;
    for (int l = 0; l < pg.linhas(); ++l) {
        const Currency valor = dinheiro(pg, l, QStringLiteral("valor"));
        Currency pago = valor;
        const bool ratear = booleano(pg, l, QStringLiteral("ratear"));
        // Rows without the flag keep their amount as read and stay out of rateado.
        if (ratear) {
            // A value of 10.00 over three weights of 1 gives 3.33 each, 9.99 in all, and the last
            // line then becomes 3.34. Multiplying before dividing avoids rounding the ratio
            // itself. If the weights add up to zero or less, each share is zero, which avoids
            // dividing by zero, and the whole value lands on the last flagged line.
            pago = pesos > Currency() ? arredondarCentavos(valor * valorVenda / pesos) : Currency();
            rateado += pago;
        }
        auto p = std::make_unique<TDashboardMovimentoPgto>();
        p->Sequencia = codigoOpcional(inteiro(pg, l, QStringLiteral("sequencia")));
        p->Cod_forma_pagamento = codigoOpcional(inteiro(pg, l, QStringLiteral("codformapagamento")));
        p->Descricao_forma_pagamento = texto(pg, l, QStringLiteral("forma_pagamento")).trimmed();
        p->Valor_pago = pago.paraDouble();
        const Currency trocoLinha = dinheiro(pg, l, QStringLiteral("troco"));
        troco += trocoLinha;
        p->Troco = trocoLinha.paraDouble();
        const QDateTime pagoEm = dataHora(pg, l, QStringLiteral("data_pagamento"));
        // A payment without a date of its own is taken as paid at the document's date and time.
        p->Data_pagamento = dataOpcional(pagoEm.isValid() ? pagoEm : evento);
        p->Cancelado = cancelado;
        p->Cod_funcionario = m.Cod_funcionario;
        p->Funcionario = m.Funcionario;
        p->Imei = QStringLiteral("RETAGUARDA");
        p->Tef = false;
        const int parcela = primeiraSequenciaDeDigitos(texto(pg, l, QStringLiteral("parcela")));
        if (parcela >= 1)
            p->Numero_parcela = parcela;
        p->Data_vencimento = dataOpcional(dataHora(pg, l, QStringLiteral("data_vencimento")));
        p->Extras = QStringLiteral("{\"origem_pagamento\":\"%1\"}").arg(texto(pg, l, QStringLiteral("origem_pagamento")));
        if (ratear) {
            // The raw pointer stays valid after the move below, since moving a unique_ptr into the
            // list changes its owner and not the object's address.
            ultimoRateado = p.get();
            ultimoValor = pago;
        }
        payload->Pagamentos.push_back(std::move(p));
    }
    // the cents lost to rounding go to the last apportioned line
    if (ultimoRateado)
        ultimoRateado->Valor_pago = arredondarCentavos(ultimoValor + (valorVenda - rateado)).paraDouble();
    // The header was filled before the payments were read, so its change can only be set here,
    // once every line has been added up.
    m.Troco = troco.paraDouble();
    return payload;
}

} // namespace mesalto::nuvem
