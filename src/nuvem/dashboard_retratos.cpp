#include "nuvem/dashboard_retratos.h"

#include "domain/controllers/cliente.h"
#include "domain/controllers/pessoas.h"
#include "entrega/controller_entrega.h"
#include "mesa/controller_mesa.h"
#include "plataforma/nucleo/documentos.h"

#include <QMap>
#include <QRegularExpression>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace mesalto::nuvem {

namespace {

using Json = nlohmann::ordered_json;
using domain::TPagamentoParcial;

orm::NInteger codigoOpcional(int v) {
    return v > 0 ? orm::NInteger(v) : orm::NInteger();
}

orm::NDateTime dataOpcional(const QDateTime& d) {
    return d.isValid() && d.toMSecsSinceEpoch() > 0 ? orm::NDateTime(d) : orm::NDateTime();
}

QString textoCodigo(int v) {
    return v > 0 ? QString::number(v) : QStringLiteral("0");
}

std::string s(const QString& t) {
    return t.toStdString();
}

// every character outside printable ASCII escaped
QString extras(const Json& j) {
    return QString::fromStdString(j.dump(-1, ' ', true));
}

int primeiraSequenciaDeDigitos(const QString& t) {
    static const QRegularExpression re(QStringLiteral("\\d+"));
    const auto m = re.match(t);
    return m.hasMatch() ? m.captured(0).left(9).toInt() : 0;
}

QString nomeFuncionario(bd::Conexao& conn, int cod) {
    if (cod <= 0)
        return {};
    try {
        return domain::TController_Funcionario(conn).Nome(cod).trimmed();
    } catch (...) {
        return {};
    }
}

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
    const int parcela = primeiraSequenciaDeDigitos(p.Pay_parcelas);
    if (parcela > 0)
        l->Numero_parcela = parcela;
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
    QMap<int, double> r;
    for (const auto& i : itens)
        if (i->Sequenciaacrescimo >= 1 && !cancelado(*i))
            r[i->Sequenciaacrescimo] += i->Valortotal;
    return r;
}

// The columns a table item and a delivery item fill alike.
template <class Item>
std::unique_ptr<TDashboardMovimentoItem> linhaItem(const Item& i) {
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

QString primeiroNaoVazio(std::initializer_list<QString> textos) {
    for (const auto& t : textos)
        if (!t.trimmed().isEmpty())
            return t.trimmed();
    return {};
}

} // namespace

QString CnpjDoEmitente(bd::Conexao& conn) {
    try {
        return LimparDocumento(domain::TController_Emitente(conn).CnpjCpf());
    } catch (...) {
        return {};
    }
}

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
        throw std::runtime_error("Pedido da mesa nao localizado para dashboard");
    const auto itens = cm.CarregarItensPedido(CodPedido, true, true);
    const auto pagamentos = cm.CarregarPagamentosParciais(CodPedido, true);

    int caixa = 0;
    for (const auto& p : pagamentos)
        if (p->Codcaixa > 0) {
            caixa = p->Codcaixa;
            break;
        }
    if (caixa <= 0)
        caixa = caixaDaEstacao(conn, ctx);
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
    m.Chave_integracao = QStringLiteral("%1:%2:MESA:%3").arg(cnpj, imei).arg(CodPedido);
    m.Origem = m.Tipo = QStringLiteral("MESA");
    m.Operacao = Operacao.trimmed().toUpper();
    m.Status_movimento = pd.Cancelado ? QStringLiteral("CANCELADA")
                         : pd.Fechado ? QStringLiteral("FECHADA")
                                      : QStringLiteral("ABERTA");
    m.Cnpj_emitente = cnpj;
    m.Imei = imei;
    if (!pagamentos.empty())
        m.Cod_movimento_acumulado = codigoOpcional(pagamentos.front()->Codmovimentoacumulado);
    m.Cod_caixa = codigoOpcional(caixa);
    m.Cod_funcionario = codigoOpcional(me.CodVendedor >= 1 ? me.CodVendedor : pd.Codvendedor);
    m.Funcionario = me.Garcom.trimmed();
    m.Cod_cliente = codigoOpcional(pd.CodCliente);
    m.Cliente = primeiroNaoVazio({pd.RazaoSocialNome, me.NomeCliente2, pd.NomeCliente2, me.Nomecliente});
    if (m.Cliente.isEmpty())
        m.Cliente = pd.NomeMesaCliente;
    m.Cod_movimento_local = m.Cod_movimento_servidor = textoCodigo(pd.CodPedido);
    m.Cod_venda = codigoOpcional(pd.CodVenda);
    m.Cod_mesa = codigoOpcional(pd.Codmesa >= 1 ? pd.Codmesa : CodMesa);
    m.Cod_pedido = codigoOpcional(pd.CodPedido);
    m.Data_abertura = dataOpcional(pd.Datahoraabertura);
    m.Data_fechamento = dataOpcional(pd.Datahorafechamento);
    if (pd.Cancelado)
        m.Data_cancelamento = dataOpcional(pd.Datahorafechamento);
    m.Total_produtos = pd.Valortotalproduto;
    m.Taxa_entrega = 0.0;
    m.Acrescimo = pd.Acrescimo;
    m.Desconto = pd.Descontopedido;
    m.Total_geral = pd.Valortotalnf;
    m.Troco = pd.Troco;
    m.Cancelado = pd.Cancelado;
    m.Fechado = pd.Fechado || pd.Cancelado;
    m.Observacoes = pd.Cancelado && !pd.MotivoCancelamentoPedido.trimmed().isEmpty() ? pd.MotivoCancelamentoPedido
                                                                                      : pd.Localizacao;
    Json e;
    e["codmesa"] = me.Codmesa;
    e["nome_mesa"] = s(me.Nome);
    e["status_mesa"] = s(me.Status);
    e["fecharmesa"] = me.Fecharmesa;
    e["nome_mesa_cliente"] = s(me.Nomecliente.isEmpty() ? pd.NomeMesaCliente : me.Nomecliente);
    e["nome_cliente2"] = s(me.NomeCliente2.isEmpty() ? pd.NomeCliente2 : me.NomeCliente2);
    e["telefone_cliente"] = s(me.TelefoneCliente.isEmpty() ? pd.TelefoneCliente : me.TelefoneCliente);
    e["numpessoas"] = me.Numpessoas > 0 ? me.Numpessoas : pd.Numpessoas;
    e["qtdrodizio"] = pd.QtdRodizio;
    e["localizacao"] = s(pd.Localizacao);
    m.Extras = extras(e);

    auto cancelado = [](const domain::TProdutoPedido& i) {
        return i.Situacao.toUpper().contains(QLatin1String("CANCEL"));
    };
    const auto acrescimos = somaAcrescimos(itens, cancelado);
    for (const auto& ip : itens) {
        const auto& i = *ip;
        if (i.Sequenciaacrescimo >= 1)
            continue; // add-ons travel inside their parent's acrescimo
        auto l = linhaItem(i);
        l->Desconto = i.Desconto;
        l->Acrescimo = i.Acrescimo + acrescimos.value(i.Sequencia, 0.0);
        l->Observacao = i.Observacoes;
        l->Situacao = i.Situacao;
        l->Cancelado = cancelado(i);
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
        if (dataOpcional(i.Datahorainsercao).HasValue())
            x["datahorainsercao"] = s(i.Datahorainsercao.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        l->Extras = extras(x);
        payload->Itens.push_back(std::move(l));
    }
    for (const auto& p : pagamentos)
        payload->Pagamentos.push_back(linhaPagamento(conn, *p, imei, m, ctx));
    return payload;
}

std::unique_ptr<TDashboardMovimentoPayload> MontarRetratoEntrega(bd::Conexao& conn, int CodEntrega,
                                                                 const QString& Operacao,
                                                                 const TContextoRetrato& ctx) {
    entrega::TController_Entrega ce(conn);
    auto ent = ce.Get(CodEntrega);
    if (!ent || ent->Codentrega < 1)
        throw std::runtime_error("Entrega nao localizada para dashboard");
    const auto itens = ce.ListarProdutos(CodEntrega, true, true);
    const auto pagamentos = ce.ListarPagamentosParciais(CodEntrega, true);
    const auto& en = *ent;

    const QString tipo = en.IngressoApp                     ? QStringLiteral("INGRESSO")
                         : (en.Ficha || en.Fichaapp)        ? QStringLiteral("FICHA")
                         : en.Tipo.trimmed().toUpper() == QLatin1String("ENTREGA") ? QStringLiteral("ENTREGA")
                                                                                   : QStringLiteral("BALCAO");
    const QString status = en.Status.trimmed().toUpper();
    const bool cancelada = status == QLatin1String("CANCELADA") || status == QLatin1String("CANCELADO");
    const bool fechada = cancelada || en.Fechada || tipo == QLatin1String("FICHA") || tipo == QLatin1String("INGRESSO") ||
                         status == QLatin1String("FECHADA") || status == QLatin1String("FECHADO");
    const QString palavra = cancelada ? QStringLiteral("CANCELADA")
                            : fechada ? QStringLiteral("FECHADA")
                                      : (status.isEmpty() ? QStringLiteral("ABERTA") : status);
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
    m.Cod_movimento_local = textoCodigo(en.Codpedidoapp);
    m.Cod_movimento_servidor = textoCodigo(en.Codentrega);
    m.Cod_venda = codigoOpcional(en.CodVenda);
    m.Sequencia = en.Sequencia;
    m.Data_abertura = dataOpcional(en.Datahorasolicitacao);
    m.Data_fechamento = dataOpcional(en.Datahorafechamento);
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

    const auto acrescimos =
        somaAcrescimos(itens, [](const domain::TProdutoEntrega& i) { return i.Cancelado; });
    for (const auto& ip : itens) {
        const auto& i = *ip;
        if (i.Sequenciaacrescimo >= 1)
            continue;
        auto l = linhaItem(i);
        l->Desconto = 0.0;
        l->Acrescimo = acrescimos.value(i.Sequencia, 0.0);
        l->Observacao = i.Observacoes;
        l->Situacao = i.StatusEntrega;
        l->Cancelado = i.Cancelado;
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
