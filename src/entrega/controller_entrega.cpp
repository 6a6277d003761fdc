/*
 * Carries a delivery from its creation, with a daily number, to its closing, its sale and its
 * fiscal receipt. Work that must stand together runs in one transaction, and locks in the database
 * keep terminals from giving the same number or making two sales of one delivery. Dashboard
 * notices have two halves: prepared inside the transaction, announced after its commit, and a
 * failure in either does not stop the closing. The receipt comes after the sale is committed, so a
 * failed transmission leaves the sale in place.
 */
#include "entrega/controller_entrega.h"
#include "plataforma/erros/erro_operador.h"

#include "domain/controllers/cliente.h"
#include "domain/controllers/configuracao.h"
#include "domain/controllers/fiscal_controllers.h"
#include "domain/controllers/itens.h"
#include "domain/estoque/controladores.h"
#include "domain/estoque/estoque.h"
#include "domain/internos/acesso.h"
#include "domain/internos/arredondamento.h"
#include "domain/venda/controller_venda.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/bd/erro.h"
#include "plataforma/nucleo/relogio.h"

#include <stdexcept>

namespace mesalto::entrega {

using domain::internos::ArredondarABNT;
using domain::internos::inserirOuAtualizar;
using domain::internos::ler;
using domain::internos::primeiro;

namespace {
// Serialises the daily numbering across terminals.
constexpr qint64 ChaveSequenciaDiaria = ChaveSequenciaDiariaEntrega;
// Width of the sale's consumer name.
constexpr int TamanhoNomeVenda = 45;
} // namespace

// Dashboard, DashboardConfirmado and CriarNFCe may be left empty in the context; each is tested
// before it is called.
TController_Entrega::TController_Entrega(bd::Conexao& c, TContextoEntrega Contexto)
    : m_c(c), m_ctx(std::move(Contexto)) {}

// Callers here recognise a missing delivery by Codentrega <= 0, not by a null pointer.
std::unique_ptr<TEntrega> TController_Entrega::Get(int CodEntrega) {
    return primeiro<TEntrega>(m_c, QStringLiteral("where e.codentrega = :c"), {{QStringLiteral("c"), CodEntrega}});
}

// Only fills the number in; the caller saves the entity. It must run inside a transaction that
// holds the numbering lock, as Nova does, or two terminals could read the same last number.
// Without a configuration row the counters are separate and nothing is reset.
void TController_Entrega::AtribuirSequenciaDiaria(TEntrega& Entrega) {
    const auto cfg = m_c.executar(QStringLiteral(
        "select coalesce(sequenciaunificada,false), coalesce(zerarsequenciadiaria,false), "
        "coalesce(zerarsequenciadiariabalcao,false) from configuracao order by codconfiguracao limit 1"));
    const bool unificada = cfg.linhas() && cfg.valor(0, 0).toBool();
    const bool ehEntrega = Entrega.Tipo == QLatin1String("ENTREGA");
    // Column 1 is the reset flag for deliveries, column 2 the one for the other types.
    const bool zerar = cfg.linhas() && cfg.valor(0, ehEntrega ? 1 : 2).toBool();
    int numero = 1;
    // The flag is a request for one reset: it is cleared as it is used, and this order gets number
    // 1. Unified numbering clears both flags, or the other one would restart the shared count
    // again. If the caller's transaction fails, the flag comes back with it.
    if (zerar) {
        if (unificada)
            m_c.executar(QStringLiteral("update configuracao set zerarsequenciadiaria = false, "
                                        "zerarsequenciadiariabalcao = false"));
        else
            m_c.executar(ehEntrega ? QStringLiteral("update configuracao set zerarsequenciadiaria = false")
                                   : QStringLiteral("update configuracao set zerarsequenciadiariabalcao = false"));
    } else {
        // Under unified numbering both columns hold the same number, so reading one of them is
        // enough.
        const QString coluna = unificada || !ehEntrega ? QStringLiteral("sequenciadiariabalcao")
                                                       : QStringLiteral("sequenciadiariaentrega");
        // Takes the latest row, not the highest number: after 87 and a reset to 1, the next is 2,
        // where a maximum would give 88. The delivery itself is left out so that it cannot count
        // from its own number.
        const auto r = m_c.executar(
            QStringLiteral("select coalesce(%1, 0) from entrega where codentrega <> :proprio %2 "
                           "order by codentrega desc limit 1")
                .arg(coluna, unificada ? QString() : QStringLiteral("and tipo = :tipo")),
            unificada ? bd::Parametros{{QStringLiteral("proprio"), Entrega.Codentrega}}
                      : bd::Parametros{{QStringLiteral("proprio"), Entrega.Codentrega},
                                       {QStringLiteral("tipo"), Entrega.Tipo}});
        numero = (r.linhas() ? r.valor(0, 0).toInt() : 0) + 1;
    }
    // Unified numbering writes both columns, which is what lets the query above read a single one
    // for any type.
    if (unificada) {
        Entrega.Sequenciadiariaentrega = numero;
        Entrega.Sequenciadiariabalcao = numero;
    } else if (ehEntrega) {
        Entrega.Sequenciadiariaentrega = numero;
    } else {
        Entrega.Sequenciadiariabalcao = numero;
    }
}

// Creates and saves the delivery in one transaction, so the number, a used reset flag and the new
// row are kept or dropped together.
std::unique_ptr<TEntrega> TController_Entrega::Nova(int CodCliente, const QString& Tipo) {
    bd::Transacao t(m_c);
    // Taken before the last number is read and held to the end of the transaction: a second
    // terminal waits here, then finds the first one's row and counts on from it.
    m_c.bloquearConsultivoTransacao(ChaveSequenciaDiaria);
    auto e = std::make_unique<TEntrega>();
    e->DataUtilizacao = Relogio::hoje();
    e->Datahorasolicitacao = Relogio::agora();
    e->Etapa = QStringLiteral("EM_PREPARO");
    e->Datahoraetapa = Relogio::agora();
    e->Tipo = Tipo;
    e->Codcliente = CodCliente;
    AtribuirSequenciaDiaria(*e);
    if (Tipo == QLatin1String("ENTREGA"))
        e->Taxaentrega = domain::TController_Configuracao(m_c).Taxaentrega();
    // A counter order without a customer belongs to the final consumer at once; for other types
    // Salvar makes that replacement later.
    if (Tipo == QLatin1String("BALCAO") && CodCliente == 0)
        e->Codcliente = domain::TController_Cliente(m_c).ConsumidorFinal();
    inserirOuAtualizar(m_c, *e);
    t.confirmar();
    return e;
}

// The row, the release for printing and the return of stock share one transaction, so a failure in
// one undoes the others. The entity passed in may change: a customer code of 0 becomes the final
// consumer's.
void TController_Entrega::Salvar(TEntrega& Entrega, bool LiberarImpressao) {
    bd::Transacao t(m_c);
    if (Entrega.Codcliente == 0)
        Entrega.Codcliente = domain::TController_Cliente(m_c).ConsumidorFinal();
    inserirOuAtualizar(m_c, Entrega);
    // All conditions must hold: the caller asks for it, the order is an app ticket but not an app
    // admission, and it is already closed.
    if (LiberarImpressao && Entrega.Fichaapp && !Entrega.IngressoApp && Entrega.Status == QLatin1String("Fechada"))
        domain::TController_ProdutoEntrega(m_c).LiberarImpressao(Entrega.Codentrega);
    // The stock movements are found by operation type and delivery code, so no item list has to be
    // passed.
    if (Entrega.Status == QLatin1String("Cancelada"))
        domain::CriarEstoque(m_c)->Saida()->VoltaOperacao(domain::tmEntrega, Entrega.Codentrega, false);
    t.confirmar();
}

// The answer tells the caller whether there is something to announce after the commit; false
// covers both no callback and a failed one.
bool TController_Entrega::prepararDashboard(int CodEntrega, const QString& Operacao) {
    if (!m_ctx.Dashboard)
        return false;
    try {
        // A transaction nested in the caller's: if the callback throws, only its own work is given
        // up and the closing around it can still commit.
        bd::Transacao ponto(m_c);
        m_ctx.Dashboard(CodEntrega, Operacao);
        ponto.confirmar();
        return true;
    } catch (...) {
        return false;
    }
}

// Call it only after the commit. By then the closing is final, so an exception here is swallowed:
// passing it on would make a finished operation look failed.
void TController_Entrega::dashboardConfirmado() {
    if (!m_ctx.DashboardConfirmado)
        return;
    try {
        m_ctx.DashboardConfirmado();
    } catch (...) {
    }
}

// The inner block ends the transaction before the dashboard is told, and preparou is declared
// outside it to carry the answer across.
void TController_Entrega::Fechar(int CodEntrega, int CodVenda) {
    bool preparou = false;
    {
        bd::Transacao t(m_c);
        auto e = Get(CodEntrega);
        if (e->Codentrega <= 0)
            throw erros::ErroOperador("Entrega {entrega} não encontrada.", {{"entrega", CodEntrega}});
        e->Status = QStringLiteral("Fechada");
        e->CodVenda = CodVenda;
        // A closing time already recorded is kept, so closing again does not move it.
        if (!e->Datahorafechamento.isValid()) {
            // No item row: the closing moment is now (the stage trigger does the same).
            const QDateTime ultima = UltimaInsercaoItem(CodEntrega);
            e->Datahorafechamento = ultima.isValid() ? ultima : Relogio::agora();
        }
        // False: closing by this route does not release the items for printing.
        Salvar(*e, false);
        // the caller that holds an outer transaction sends its own word
        if (!t.aninhada())
            preparou = prepararDashboard(CodEntrega, QStringLiteral("FINALIZACAO"));
        t.confirmar();
    }
    if (preparou)
        dashboardConfirmado();
}

// Writes one column instead of saving the entity, so changes made to the rest of the row meanwhile
// are not overwritten. The other short updates below work the same way.
void TController_Entrega::VincularVenda(int CodEntrega, int CodVenda) {
    m_c.executar(QStringLiteral("update entrega set codvenda = :v where codentrega = :e"),
                 {{QStringLiteral("v"), CodVenda}, {QStringLiteral("e"), CodEntrega}});
}

// Goes by the sale, not the delivery: each delivery linked to it is released.
void TController_Entrega::DesvincularVenda(int CodVenda) {
    m_c.executar(QStringLiteral("update entrega set codvenda = null where codvenda = :v"),
                 {{QStringLiteral("v"), CodVenda}});
}

// Reads the delivery again after the update, so the caller gets the row as stored, not an older
// copy.
std::unique_ptr<TEntrega> TController_Entrega::DefinirEntregador(int CodEntrega, int CodFuncionario) {
    m_c.executar(QStringLiteral("update entrega set codfuncionarioentrega = :f where codentrega = :e"),
                 {{QStringLiteral("f"), CodFuncionario}, {QStringLiteral("e"), CodEntrega}});
    return Get(CodEntrega);
}

std::unique_ptr<TEntrega> TController_Entrega::RemoverEntregador(int CodEntrega) {
    m_c.executar(QStringLiteral("update entrega set codfuncionarioentrega = null where codentrega = :e"),
                 {{QStringLiteral("e"), CodEntrega}});
    return Get(CodEntrega);
}

void TController_Entrega::AtualizarTroco(int CodEntrega, double Valor) {
    m_c.executar(QStringLiteral("update entrega set troco = :t where codentrega = :e"),
                 {{QStringLiteral("t"), Valor}, {QStringLiteral("e"), CodEntrega}});
}

void TController_Entrega::AtualizarDataUtilizacao(int CodEntrega, const QDate& Data) {
    m_c.executar(QStringLiteral("update entrega set datautilizacao = :d where codentrega = :e"),
                 {{QStringLiteral("d"), Data}, {QStringLiteral("e"), CodEntrega}});
}

// A null flag counts as not cancelled, and a null add-on sequence as a main item, so rows without
// those values are still listed.
orm::ListaEntidades<TProdutoEntrega> TController_Entrega::ListarProdutos(int CodEntrega, bool IncluirCancelados,
                                                                        bool IncluirAcrescimos) {
    QString filtro = QStringLiteral("where pe.codentrega = :e");
    if (!IncluirCancelados)
        filtro += QStringLiteral(" and coalesce(pe.cancelado, false) = false");
    if (!IncluirAcrescimos)
        filtro += QStringLiteral(" and coalesce(pe.sequenciaacrescimo, 0) = 0");
    return ler<TProdutoEntrega>(m_c, filtro + QStringLiteral(" order by pe.sequencia"),
                                {{QStringLiteral("e"), CodEntrega}});
}

orm::ListaEntidades<TPagamentoParcial> TController_Entrega::ListarPagamentosParciais(int CodEntrega,
                                                                                    bool IncluirCancelados) {
    return ler<TPagamentoParcial>(
        m_c,
        QStringLiteral("where p.codentrega = :e") +
            (IncluirCancelados ? QString() : QStringLiteral(" and coalesce(p.cancelado, false) = false")) +
            QStringLiteral(" order by p.codpagamentoparcial"),
        {{QStringLiteral("e"), CodEntrega}});
}

// max() returns one row even when there are no items, so row 0 can be read and the null test
// decides. Cancelled items count too. The invalid date returned for no items is what Fechar tests.
QDateTime TController_Entrega::UltimaInsercaoItem(int CodEntrega) {
    const auto r = m_c.executar(QStringLiteral("select max(datahorainsercao) from produtoentrega where codentrega = :e"),
                                {{QStringLiteral("e"), CodEntrega}});
    return r.ehNulo(0, 0) ? QDateTime() : r.valor(0, 0).toDateTime();
}

// Turns delivery items into sale items. Add-ons are dropped or go at zero price, by configuration;
// a composite marked for it is replaced by its components; everything else passes unchanged. The
// components' totals add up to the composite's total.
orm::ListaEntidades<TProdutoEntrega> TController_Entrega::ProdutosParaVenda(int CodEntrega, bool IncluirCancelados,
                                                                           bool IncluirAcrescimos) {
    orm::ListaEntidades<TProdutoEntrega> r;
    const bool semAcrescimos = domain::TController_Configuracao2(m_c).NaoImportarAcrescimoEntrega();
    for (auto& i : ListarProdutos(CodEntrega, IncluirCancelados, IncluirAcrescimos)) {
        if (i->Sequenciaacrescimo >= 1) {
            if (semAcrescimos)
                continue;
            i->Valorunitario = 0;
            i->Valortotal = 0;
            r.push_back(std::move(i));
            continue;
        }
        orm::ListaEntidades<domain::TProdutoOrigemFinal> receita;
        if (i->Tipo == QLatin1String("Composto") && i->RegistrarItensCompostoIndividualmente)
            receita = domain::TController_ProdutoOrigemFinal(m_c).ListarPorProdutoFinal(i->Codproduto);
        // A composite without registered components is sold as itself, so the item is not lost.
        if (receita.empty()) {
            r.push_back(std::move(i));
            continue;
        }
        // The list already holds earlier items, so the search for the largest part must start
        // where this composite's parts begin.
        const size_t inicio = r.size();
        double soma = 0;
        size_t maior = inicio;
        for (const auto& linha : receita) {
            auto parte = std::make_unique<TProdutoEntrega>();
            parte->Sequencia = i->Sequencia;
            parte->Codentrega = i->Codentrega;
            parte->Codproduto = linha->Codprodutoorigem;
            parte->Quantidade = ArredondarABNT(linha->Quantidade * i->Quantidade, 4, 0);
            // Each part takes its percentage of the total, rounded to cents: three parts of 33.33
            // on 10.00 give 3.33 each, 9.99 together.
            parte->Valortotal = (i->Valortotal == 0 || linha->PercentualPreco == 0)
                                    ? 0
                                    : ArredondarABNT(i->Valortotal * linha->PercentualPreco / 100.0, 2, 0);
            // Ten decimals let quantity times unit price come back to the rounded total; a zero
            // quantity would divide by zero.
            parte->Valorunitario =
                parte->Quantidade == 0 ? 0 : ArredondarABNT(parte->Valortotal / parte->Quantidade, 10, 0);
            soma += parte->Valortotal;
            // The first part is taken without comparing, since r[maior] does not exist yet. The
            // strict comparison keeps the first of equal parts.
            if (r.size() == inicio || parte->Valortotal > r[maior]->Valortotal)
                maior = r.size();
            r.push_back(std::move(parte));
        }
        // What the parts lack goes to the largest one: the 0.01 above turns 3.33 into 3.34.
        // Percentages that do not reach 100 are settled the same way: 60 and 30 on 10.00 give 6.00
        // and 3.00, and the first becomes 7.00. Rounding the difference removes the residue of
        // floating-point sums.
        const double diferenca = ArredondarABNT(i->Valortotal - soma, 2, 0);
        if (diferenca != 0) {
            auto& p = *r[maior];
            p.Valortotal += diferenca;
            // The unit price follows the corrected total, or the two would disagree.
            p.Valorunitario = p.Quantidade == 0 ? 0 : ArredondarABNT(p.Valortotal / p.Quantidade, 10, 0);
        }
    }
    return r;
}

// Null does not mean that no sale was made: it is also returned when no receipt can be created or
// its transmission fails, after the sale was committed. Calling again finds that sale by its link
// and goes on to the receipt instead of selling twice.
std::unique_ptr<TEntrega> TController_Entrega::GerarVenda(int CodCaixa, int CodEntrega, bool UsarHoraFechamento,
                                                          bool MostrarStatus, bool Imprimir, bool Validar,
                                                          const QString& Documento, const QString& Nome,
                                                          TProgressoNFCe Progresso) {
    try {
        // A till code below 1 means none was chosen, and the one configured for the app is used.
        const int caixa = CodCaixa >= 1 ? CodCaixa : domain::TController_Configuracao2(m_c).AppCodCaixa();
        domain::venda::TContextoVenda ctx;
        ctx.MarcarDesempenho = m_ctx.MarcarDesempenho;
        ctx.VersaoApp = m_ctx.VersaoApp;
        // The sale controller wants a shared pointer, but this object is not its to free: the
        // empty deleter lends it. That holds because venda ends within this call.
        ctx.Entrega = std::shared_ptr<domain::venda::IOrigemEntrega>(this, [](domain::venda::IOrigemEntrega*) {});
        domain::venda::TController_Venda venda(m_c, ctx);
        int codVenda = 0;
        bool gerou = false, preparou = false;
        // Declared outside the transaction block so that it outlives the commit and still covers
        // the transmission.
        domain::TReservaVendaGerada reserva(m_c);
        {
            // The sale is read again under the delivery's lock: two terminals
            // closing one delivery make one sale; the second sees the first.
            bd::Transacao t(m_c);
            // Locks the row until the commit, so a terminal arriving later waits here. The
            // delivery must be read after this line; read before, it could still show no sale.
            m_c.executar(QStringLiteral("select codentrega from entrega where codentrega = :e for update"),
                         {{QStringLiteral("e"), CodEntrega}});
            auto e = Get(CodEntrega);
            if (e->Codentrega <= 0)
                throw erros::ErroOperador("Entrega {entrega} não encontrada.", {{"entrega", CodEntrega}});
            codVenda = e->CodVenda;
            if (codVenda > 0) {
                // an issued receipt (or one being issued) keeps its consumer
                if (!Documento.trimmed().isEmpty() &&
                    !domain::TController_NFce(m_c).NFCeEmitidaOuEmEmissao(codVenda)) {
                    // The old consumer is cleared before the new one is written, and the name is
                    // cut to the 45 characters the sale holds.
                    venda.LimparCliente(codVenda);
                    venda.GravarCliente(codVenda, Nome.trimmed().left(TamanhoNomeVenda), Documento);
                }
            } else {
                if (Progresso)
                    Progresso(TEtapaNFCe::enVenda, QStringLiteral("Gerando a venda do pedido"));
                codVenda = venda.GerarVendaEntrega(caixa, CodEntrega, UsarHoraFechamento, Validar, Documento, Nome);
                // Linked in the transaction that makes the sale, so the next terminal to get the
                // lock sees the code and makes no other.
                VincularVenda(CodEntrega, codVenda);
                // taken before the commit: the terminals waiting here find its issue in progress
                reserva.Reservar(codVenda);
                gerou = true;
            }
            if (gerou && prepararDashboard(CodEntrega, QStringLiteral("FINALIZACAO")))
                preparou = true;
            t.confirmar();
        }
        // Only a sale made by this call is announced, and only once it is committed.
        if (preparou)
            dashboardConfirmado();
        if (Progresso)
            Progresso(TEtapaNFCe::enVenda, QStringLiteral("Venda ") + QString::number(codVenda));
        // Without a receipt to issue here, the sale is the whole answer.
        if (!m_ctx.CriarNFCe)
            return nullptr;
        // A sale another terminal made is issued by that terminal only.
        const auto situacao = gerou ? domain::TSituacaoEmissaoNFCe::seLivre
                                    : domain::TController_NFce(m_c).SituacaoEmissao(codVenda);
        if (situacao == domain::TSituacaoEmissaoNFCe::seEmOutroTerminal)
            throw erros::ErroOperador(domain::TextoEmissaoEmOutroTerminal(codVenda));
        auto nfce = m_ctx.CriarNFCe(MostrarStatus);
        if (!nfce)
            return nullptr;
        nfce->DefinirProgresso(Progresso);
        if (UsarHoraFechamento)
            nfce->DefinirNaoAtualizarDataHora(true);
        // A receipt already issued is not sent again, but the flow goes on, so the delivery is
        // returned and can be printed once more.
        if (situacao == domain::TSituacaoEmissaoNFCe::seEmitida) {
            if (Progresso)
                Progresso(TEtapaNFCe::enVenda, QStringLiteral("A NFC-e da venda %1 já foi emitida.").arg(codVenda));
        } else if (!nfce->Transmitir(codVenda, false)) {
            return nullptr;
        }
        // Reached once the receipt is issued, when the sale no longer needs to be held for this
        // terminal.
        reserva.Soltar();
        VincularVenda(CodEntrega, codVenda);
        // Read before printing, so the entity returned reflects the link just written.
        auto recarregada = Get(CodEntrega);
        if (Imprimir)
            nfce->Imprimir80C(codVenda);
        return recarregada;
    } catch (const bd::ErroBD& ex) {
        // The operator's sentence, never the statement.
        throw erros::ErroOperador(erros::TextoErroOperador(ex));
    }
}

} // namespace mesalto::entrega
