/*
 * Turns a table order or a delivery into a sale: header, items with tax data and stock, and
 * payments, all written under one outer transaction. GerarVendaMesa and GerarVendaEntrega drive
 * the work: they can check the products first, then lock the source, read it, create the sale
 * through CriarVenda, copy items and payments, and close the source with the sale's code. The
 * steps hand each other the sale's code and read the stored row again, so the sale has to be saved
 * before the next step runs. ValidarTributacaoItem both judges a product and supplies the tax
 * profile that the item steps use. Orders and deliveries are reached through the interfaces in
 * m_ctx, which may be absent.
 */
#include "domain/controllers/caixa_contingencia.h"
#include "plataforma/erros/erro_operador.h"
#include "domain/controllers/catalogo.h"
#include "domain/controllers/financeiro_controllers.h"
#include "domain/controllers/fiscal_controllers.h"
#include "domain/controllers/itens.h"
#include "domain/estoque/estoque.h"
#include "domain/internos/acesso.h"
#include "domain/internos/arredondamento.h"
#include "domain/internos/documento.h"
#include "domain/venda/controller_venda.h"
#include "domain/venda/travas_estoque.h"
#include "pagamento/motorfiscal/vtrib_produto_pdv.h"
#include "plataforma/nucleo/relogio.h"

#include <QSet>
#include <stdexcept>

namespace mesalto::domain::venda {

namespace {
// Without an AM/PM mark "hh" counts 24 hours, so five past nine in the evening gives "21:05:00".
QString horaLonga(const QDateTime& m) { return m.time().toString(QStringLiteral("hh:mm:ss")); }

// Replaces the current date and time that CriarVenda put in the sale with those of the closing;
// the caller checks that the closing time is valid and saves the sale afterwards.
void aplicarDataFechamento(TVenda& v, const QDateTime& fechamento) {
    v.Dataemisao = fechamento.date();
    v.Datasaida = fechamento.date();
    v.Horasaida = horaLonga(fechamento);
}

// Approximate tax inside a value, from the national rate of the NCM: 200.00 at 13.45 gives 26.90.
// An NCM with no row in the table gives 0 instead of an error, so the item is still sold.
double ibpt(bd::Conexao& c, const QString& ncm, double valor) {
    const auto r = c.executar(QStringLiteral("select codibpt, aliqnacional from ibpt where ncm = :ncm limit 1"),
                              {{QStringLiteral("ncm"), ncm}});
    if (r.linhas() == 0 || r.valor(0, 0).toInt() < 1)
        return 0;
    return domain::internos::ArredondarABNT(valor * r.valor(0, 1).toDouble() / 100.0, 2);
}
} // namespace

TController_Venda::TController_Venda(bd::Conexao& c, TContextoVenda Contexto)
    : domain::TController_Venda(c), m_ctx(std::move(Contexto)) {}

// The context may come without table access. The throw turns a null pointer into a readable error
// at the first use, so callers can use the reference without a test of their own.
IOrigemMesa& TController_Venda::mesa() {
    if (!m_ctx.Mesa)
        throw erros::ErroOperadorComo<std::logic_error>("TController_Venda: sem acesso aos pedidos de mesa");
    return *m_ctx.Mesa;
}

IOrigemEntrega& TController_Venda::entrega() {
    if (!m_ctx.Entrega)
        throw erros::ErroOperadorComo<std::logic_error>("TController_Venda: sem acesso às entregas");
    return *m_ctx.Entrega;
}

// The callback is optional; without one the mark is dropped.
void TController_Venda::marcar(const QString& texto) {
    if (m_ctx.MarcarDesempenho)
        m_ctx.MarcarDesempenho(texto);
}

// Adds to the text already there and never replaces it: "A" followed by "B" becomes "A", a line
// break, "B". Blank existing text gets no break, so the first note does not start with an empty
// line. The sale is changed in memory only; the caller saves it.
void TController_Venda::acrescentarNota(TVenda& v, const QString& nota) {
    // A real line break: the "#13" of the old screens was a character code.
    if (!v.Informacaocomplementaradicional.trimmed().isEmpty())
        v.Informacaocomplementaradicional += QLatin1Char('\n');
    v.Informacaocomplementaradicional += nota;
}

// Gives the code under which CFOP 5102 is registered in the database, which is what the Codcfop
// fields hold, not the number 5102 itself.
int TController_Venda::codCfop5102() { return TController_CFOP(m_c).ObterCodCfop(QStringLiteral("5102")); }

// Returns the code of the new sale. Documento decides the consumer when it is filled; Nome counts
// only together with it. Without a document the order's registered client is used, and failing
// that the CPF/CNPJ noted in the order.
int TController_Venda::GerarVendaMesa(int CodCaixa, int CodPedido, bool ManterDataFechamento, bool ValidarProdutos,
                                      const QString& Documento, const QString& Nome) {
    // The check runs before the transaction opens, so a long product list is examined with no
    // order or stock lock held.
    if (ValidarProdutos) {
        QString msg;
        if (!ValidarProdutosFiscais(TOrigemValidacao::Mesa, CodCaixa, CodPedido, true, msg))
            throw erros::ErroOperador("{produtos}", {{"produtos", msg}}); // the list of our refusals
    }
    bd::Transacao t(m_c);
    // Read again under the lock: two terminals closing one table make one sale.
    mesa().TravarPedido(CodPedido);
    auto pedido = mesa().CarregarPedido(CodPedido);
    // An order that does not exist is recognised by its code of zero or less, not by a null
    // pointer.
    if (pedido->CodPedido <= 0)
        throw erros::ErroOperador("Pedido {pedido} não encontrado.", {{"pedido", CodPedido}});
    if (pedido->CodVenda > 0)
        throw erros::ErroOperador("O pedido {pedido} já tem a venda {venda}.", {{"pedido", CodPedido}, {"venda", pedido->CodVenda}});
    if (pedido->Cancelado)
        throw erros::ErroOperador("O pedido {pedido} foi cancelado: ele não gera venda.", {{"pedido", CodPedido}});
    // The stock is locked here, before GerarItensMesa starts to move it item by item.
    TravarEstoquePedidos(m_c, {CodPedido});
    auto venda = CriarVenda(CodCaixa, pedido->Codvendedor);
    if (!Documento.trimmed().isEmpty())
        DefinirConsumidor(*venda, Documento, Nome);
    else if (pedido->CodCliente > 0)
        venda->Codcliente = pedido->CodCliente;
    else if (!pedido->CnpjCpf.trimmed().isEmpty())
        venda->CnpjCpf = pedido->CnpjCpf;
    // An order with no closing time keeps the current date that CriarVenda set.
    if (ManterDataFechamento && pedido->Datahorafechamento.isValid())
        aplicarDataFechamento(*venda, pedido->Datahorafechamento);
    // This save must come before AplicarDadosPedido, which loads the sale from the database:
    // consumer and dates not yet stored would be missing from the copy it changes and saves. After
    // that call the object held here is out of date, so only its code is used.
    Salvar(*venda, m_ctx.VersaoApp);
    const int cod = venda->Codvenda;
    AplicarDadosPedido(cod, *pedido);
    GerarItensMesa(CodCaixa, cod, CodPedido);
    GerarPagamentosMesa(cod, CodPedido);
    // Closing the order belongs to the same transaction as the sale. The CodVenda test above
    // depends on the order carrying the sale's code when a second terminal gets the lock.
    mesa().FinalizarPedidoVenda(*pedido, cod);
    t.confirmar();
    return cod;
}

// Same course as GerarVendaMesa, with the totals set before the single save because the delivery
// is already loaded. A fee of 8.00, an addition of 0 and a discount of 3.00 give
// DescontoAcrescimoProduto 5.00: positive raises the sale, negative lowers it.
int TController_Venda::GerarVendaEntrega(int CodCaixa, int CodEntrega, bool ManterDataFechamento,
                                         bool ValidarProdutos, const QString& Documento, const QString& Nome) {
    if (ValidarProdutos) {
        QString msg;
        if (!ValidarProdutosFiscais(TOrigemValidacao::Entrega, CodCaixa, CodEntrega, true, msg))
            throw erros::ErroOperador("{produtos}", {{"produtos", msg}}); // the list of our refusals
    }
    bd::Transacao t(m_c);
    // Read again under the lock: two terminals closing one delivery make one sale.
    m_c.executar(QStringLiteral("select codentrega from entrega where codentrega = :e for update"),
                 {{QStringLiteral("e"), CodEntrega}});
    auto e = entrega().Get(CodEntrega);
    if (e->Codentrega <= 0)
        throw erros::ErroOperador("Entrega {entrega} não encontrada.", {{"entrega", CodEntrega}});
    if (e->CodVenda > 0)
        throw erros::ErroOperador("A entrega {entrega} já tem a venda {venda}.", {{"entrega", CodEntrega}, {"venda", e->CodVenda}});
    if (e->Status == QLatin1String("Cancelada"))
        throw erros::ErroOperador("A entrega {entrega} foi cancelada: ela não gera venda.", {{"entrega", CodEntrega}});
    TravarEstoqueEntrega(m_c, CodEntrega);
    auto venda = CriarVenda(CodCaixa, 0);
    if (ManterDataFechamento && e->Datahorafechamento.isValid())
        aplicarDataFechamento(*venda, e->Datahorafechamento);
    // The delivery fee is an addition of the sale, not freight.
    venda->DescontoAcrescimoProduto = e->Taxaentrega + e->AcrescimoEntrega - e->DescontoEntrega;
    if (!Documento.trimmed().isEmpty())
        DefinirConsumidor(*venda, Documento, Nome);
    else
        venda->Codcliente = e->Codcliente;
    acrescentarNota(*venda, e->Tipo + QStringLiteral(": ") + QString::number(e->Codentrega));
    Salvar(*venda, m_ctx.VersaoApp);
    const int cod = venda->Codvenda;
    GerarItensEntrega(CodCaixa, cod, CodEntrega);
    GerarPagamentosEntrega(cod, CodEntrega);
    entrega().Fechar(CodEntrega, cod);
    t.confirmar();
    return cod;
}

// Inserts the header and returns it with Codvenda filled, so callers can attach items at once.
// Whatever std::exception occurs inside leaves as ErroOperador with an operator text; callers
// cannot tell the causes apart by type.
std::unique_ptr<TVenda> TController_Venda::CriarVenda(int CodCaixa, int CodVendedor) {
    try {
        bd::Transacao t(m_c);
        auto caixa = TController_Caixa(m_c).Buscar(CodCaixa);
        if (caixa->Codcaixa <= 0)
            throw erros::ErroOperador("Caixa {caixa} não encontrado.", {{"caixa", CodCaixa}});
        auto v = std::make_unique<TVenda>();
        const QDateTime agora = Relogio::agora();
        v->Codmodeloserie = caixa->Codmodeloserie;
        // A till with no series is refused here, with no lock taken; the
        // number itself is taken with the commit (NumerarVendaAoConfirmar),
        // so the series row is held for that round trip, not for the sale.
        TController_ModeloSerie serie(m_c);
        serie.NumeroInicioNF(caixa->Codmodeloserie);
        // Stays 0 in this object: the number is given at the commit, so steps that run before it
        // must identify the sale by Codvenda.
        v->Numeronf = 0;
        v->Codcfop = codCfop5102();
        v->Dataemisao = agora.date();
        v->Datasaida = agora.date();
        v->Ecf = caixa->Numerocaixa;
        v->CodCaixa = CodCaixa;
        v->Horasaida = horaLonga(agora);
        // DadosCaixa reads this and the till back from the sale, and pgtoDe copies them to each
        // payment.
        v->CodMovimentoAcumulado = caixa->Codmovimentoacumulado;
        v->Codvendedor = CodVendedor;
        v->CodOperador = caixa->CodFuncionarioAberturaDia;
        // Done before the insert so that the identifier is stored with the row.
        GarantirDashboardUuid(v.get());
        domain::internos::inserirOuAtualizar(m_c, *v);
        // Needs the code that the insert has just produced, hence its place after it.
        serie.NumerarVendaAoConfirmar(v->Codvenda);
        t.confirmar();
        return v;
    } catch (const std::exception& e) {
        // a simple error with the sentence of the system for it
        throw erros::ErroOperador(erros::TextoErroOperador(e));
    }
}

// Adds the order's adjustments to what the sale already has: from 0, a discount of 5.00, an
// addition of 2.00 and a commission of 10.00 leave 7.00. Calling it twice for one sale would count
// them twice and repeat the note.
void TController_Venda::AplicarDadosPedido(int CodVenda, const TPedido& Pedido) {
    bd::Transacao t(m_c);
    auto v = Buscar(CodVenda);
    v->DescontoAcrescimoProduto =
        v->DescontoAcrescimoProduto - Pedido.Descontopedido + Pedido.Acrescimopedido + Pedido.Valortotalcomissao;
    v->CodPedido = Pedido.CodPedido;
    acrescentarNota(*v, QStringLiteral("Mesa/Comanda: ") + mesa().NomeMesa(Pedido.Codmesa));
    Salvar(*v, m_ctx.VersaoApp);
    t.confirmar();
}

// Copies each order row to a sale row and moves its stock from the order to the sale. The total is
// updated once, after the last row is stored.
void TController_Venda::GerarItensMesa(int CodCaixa, int CodVenda, int CodPedido) {
    bd::Transacao t(m_c);
    auto itens = mesa().CarregarItensPedido(CodPedido);
    auto estoque = CriarEstoque(m_c);
    domain::TController_ProdutoVenda itensVenda(m_c);
    for (const auto& fonte : itens) {
        std::unique_ptr<TVTribProdutoPdv> perfil;
        QString msg;
        // Called here for the profile it fills, which is set even when the check fails. The
        // verdict is not looked at: refusing a product is the job of the ValidarProdutos step.
        ValidarTributacaoItem(CodCaixa, fonte->Codproduto, false, false, false, perfil, msg);
        TProdutoVenda item;
        item.Codvenda = CodVenda;
        item.Codproduto = fonte->Codproduto;
        item.Quantidade = fonte->Quantidade;
        item.SequenciaPedido = fonte->Sequencia;
        item.Codpedidocomanda = CodPedido;
        // A row that hangs on another one (Sequenciaacrescimo of 1 or more) gets no price from the
        // source, but its quantity and stock are still carried over.
        if (fonte->Sequenciaacrescimo < 1) {
            item.Valorunitario = fonte->Valorunitario;
            item.Valortotal = fonte->Valortotal;
        }
        item.StatusAtualizado = false;
        item.SetTributacao(*perfil, [this](const QString& ncm, double valor) { return ibpt(m_c, ncm, valor); });
        itensVenda.Salvar(item, m_ctx.VersaoApp);
        // The order's stock movement is undone before the sale's is made, so the same goods are
        // not taken out twice. BaixaItem needs item.Sequencia, which exists only after Salvar.
        estoque->Saida()->VoltaItem(tmPedido, fonte->Sequencia, false);
        estoque->Saida()->BaixaItem(tmVenda, item.Sequencia);
    }
    AtualizarTotalVenda(CodVenda);
    t.confirmar();
}

// Counterpart of GerarItensMesa for deliveries: the link goes in SequenciaEntrega, and the stock
// returned is that of tmEntrega. A change to pricing or stock order in one normally has to be made
// in the other.
void TController_Venda::GerarItensEntrega(int CodCaixa, int CodVenda, int CodEntrega) {
    bd::Transacao t(m_c);
    auto itens = entrega().ProdutosParaVenda(CodEntrega);
    auto estoque = CriarEstoque(m_c);
    domain::TController_ProdutoVenda itensVenda(m_c);
    for (const auto& fonte : itens) {
        std::unique_ptr<TVTribProdutoPdv> perfil;
        QString msg;
        ValidarTributacaoItem(CodCaixa, fonte->Codproduto, false, false, false, perfil, msg);
        TProdutoVenda item;
        item.Codvenda = CodVenda;
        item.Codproduto = fonte->Codproduto;
        item.Quantidade = fonte->Quantidade;
        item.SequenciaEntrega = fonte->Sequencia;
        if (fonte->Sequenciaacrescimo < 1) {
            item.Valorunitario = fonte->Valorunitario;
            item.Valortotal = fonte->Valortotal;
        }
        item.StatusAtualizado = false;
        item.SetTributacao(*perfil, [this](const QString& ncm, double valor) { return ibpt(m_c, ncm, valor); });
        itensVenda.Salvar(item, m_ctx.VersaoApp);
        estoque->Saida()->VoltaItem(tmEntrega, fonte->Sequencia, false);
        estoque->Saida()->BaixaItem(tmVenda, item.Sequencia);
    }
    AtualizarTotalVenda(CodVenda);
    t.confirmar();
}

namespace {
// Builds the part of a payment common to both origins, without saving it. Till, movement and ECF
// come from the sale, not from the partial payment, and the time is that of the conversion. An ECF
// with no value becomes its type's default.
std::unique_ptr<TPgtoVenda> pgtoDe(bd::Conexao& c, const TVenda& dados, int CodVenda, const TPagamentoParcial& p) {
    auto pg = std::make_unique<TPgtoVenda>();
    pg->Codvenda = CodVenda;
    pg->Codformapagamento = p.Codformapagamento;
    pg->FormaPagamento = TController_FormaPagamento(c).Descricao(p.Codformapagamento);
    pg->Valorpago = p.Valorpago;
    pg->Troco = p.Troco;
    pg->Datahora = Relogio::agora();
    pg->Pay_tipo_operacao = p.Pay_tipo_operacao;
    pg->Codmovimentoacumulado = dados.CodMovimentoAcumulado;
    pg->Codcaixa = dados.CodCaixa;
    pg->Ecf = dados.Ecf.GetValueOrDefault();
    return pg;
}
} // namespace

// Each partial payment of the order becomes a payment of the sale. Unlike the delivery version, it
// also carries the TEF fields, so the card answer stays linked to the payment.
void TController_Venda::GerarPagamentosMesa(int CodVenda, int CodPedido) {
    bd::Transacao t(m_c);
    auto dados = DadosCaixa(CodVenda);
    TController_PgtoVenda pagamentos(m_c);
    for (const auto& p : mesa().CarregarPagamentosParciais(CodPedido)) {
        auto pg = pgtoDe(m_c, *dados, CodVenda, *p);
        pg->Tef = p->Tef;
        pg->Vinculado = p->Vinculado;
        pg->CodRespostaTef = p->CodRespostaTef;
        pg->Codpedidocomanda = CodPedido;
        pagamentos.Salvar(*pg);
    }
    t.confirmar();
}

void TController_Venda::GerarPagamentosEntrega(int CodVenda, int CodEntrega) {
    bd::Transacao t(m_c);
    auto dados = DadosCaixa(CodVenda);
    TController_PgtoVenda pagamentos(m_c);
    for (const auto& p : entrega().ListarPagamentosParciais(CodEntrega)) {
        auto pg = pgtoDe(m_c, *dados, CodVenda, *p);
        pagamentos.Salvar(*pg);
    }
    t.confirmar();
}

// Clears the registered client, so a sale identified by a typed document does not also point to a
// client record. The name is trimmed before the cut to 45 characters, so leading spaces do not use
// up the limit.
void TController_Venda::DefinirConsumidor(TVenda& Venda, const QString& Documento, const QString& Nome) {
    Venda.Codcliente = 0;
    Venda.CnpjCpf = domain::internos::formatarCpfCnpj(Documento);
    Venda.Nome = Nome.trimmed().left(45);
}

// Checks the whole list instead of stopping at the first refusal, so the operator sees every
// product to correct in one message, one line each. An origin with no products passes with an
// empty message.
bool TController_Venda::ValidarProdutosFiscais(TOrigemValidacao Origem, int CodCaixa, int CodOrigem,
                                               bool ExigirUnidade, QString& Mensagem) {
    Mensagem.clear();
    QList<int> produtos;
    switch (Origem) {
    case TOrigemValidacao::Mesa:
        produtos = TController_ProdutoPedido(m_c).ProdutosDoPedido(CodOrigem);
        break;
    case TOrigemValidacao::Entrega:
        produtos = TController_ProdutoEntrega(m_c).ProdutosDaEntrega(CodOrigem);
        break;
    case TOrigemValidacao::PedidoVenda:
        TController_ProdutoPedidoVenda(m_c).ProdutosDoPedidoVenda(CodOrigem, produtos);
        break;
    }
    QString linhas;
    for (int cod : produtos) {
        std::unique_ptr<TVTribProdutoPdv> perfil;
        QString msg;
        if (!ValidarTributacaoItem(CodCaixa, cod, false, false, ExigirUnidade, perfil, msg))
            linhas += QStringLiteral("Cód. Produto: ") + QString::number(cod) + QLatin1Char(' ') + msg +
                      QStringLiteral("\r\n");
    }
    if (linhas.isEmpty())
        return true;
    Mensagem = linhas;
    return false;
}

// Perfil is filled on each path that returns, also with false, and Mensagem is empty exactly when
// the result is true. ExigirUnidade adds the unit of measure to the checks.
bool TController_Venda::ValidarTributacaoItem(int CodCaixa, int CodProduto, bool Fixo1, bool Fixo2,
                                              bool ExigirUnidade, std::unique_ptr<TVTribProdutoPdv>& Perfil,
                                              QString& Mensagem) {
    Mensagem.clear();
    // Both flags are needed for the fixed profile; with just one of them the product's own profile
    // is looked up as usual.
    if (Fixo1 && Fixo2) {
        Perfil = std::make_unique<TVTribProdutoPdv>();
        Perfil->Codproduto = CodProduto;
        Perfil->Cstcsosn = QStringLiteral("102");
        Perfil->Aliquotaicms = 0;
        Perfil->Codcfopsaida = codCfop5102();
        Perfil->Cti = QStringLiteral("TTT");
        return true;
    }
    Perfil = motorfiscal::TController_VTribProdutoPdv(m_c).BuscarVTribProdutoPdv(CodProduto);
    Perfil->Codproduto = CodProduto;
    auto& p = *Perfil;
    // In contingency the registration checks are skipped and only a missing CFOP is filled in, so
    // incomplete products can still be sold. A forced contingency in the profile settles it
    // without asking about the till.
    if (p.ContingenciaForcada || TController_Caixa(m_c).EmContingencia(CodCaixa, false)) {
        if (p.Codcfopsaida <= 0)
            p.Codcfopsaida = codCfop5102();
        return true;
    }
    // The first rule that fails gives the message, so a product with several gaps shows them one
    // at a time. The NCM needs exactly eight characters and a filled Ncmcorreto; the CEST is
    // required only when the CTI is "FFF", compared without case or outer spaces.
    if (p.Cti.isEmpty())
        Mensagem = QStringLiteral("Campo CTI no Cadastro do Produto Esta Vazio!");
    else if (p.Codcfopsaida <= 0)
        Mensagem = QStringLiteral("Campo CFOP Não esta Configurado!");
    else if (p.Ncm.length() != 8 || p.Ncmcorreto.isEmpty())
        Mensagem = QStringLiteral("Campo NCM no Cadastro do Produto Esta Vazio!");
    else if (p.Cti.trimmed().toUpper() == QLatin1String("FFF") && p.Cest.trimmed().isEmpty())
        Mensagem = QStringLiteral("Campo CEST no Cadastro do Produto Esta Vazio!");
    else if (ExigirUnidade && p.UnidadeMedida.trimmed().isEmpty())
        Mensagem = QStringLiteral("Campo Unidade Medida no Cadastro do Produto Esta Vazio!");
    return Mensagem.isEmpty();
}

} // namespace mesalto::domain::venda
