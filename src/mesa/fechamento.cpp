// Closing, cancelling and reopening a table, its sale, and the small updates
// of an open table's data.
#include "mesa/controller_mesa.h"

#include "domain/estoque/estoque.h"
#include "domain/internos/acesso.h"
#include "mesa/internos/suporte.h"
#include "mesa/internos/textos.h"
#include "mesa/internos/unidade.h"
#include "plataforma/nucleo/relogio.h"

#include <stdexcept>

namespace mesalto::mesa {

using namespace domain::internos;
using internos::recusar;

namespace {
// The sale keeps the customer's name in 45 characters.
constexpr int TamanhoNomeVenda = 45;
}

std::unique_ptr<TAcaoMesa> TController_Mesa::Fechar(int CodMesa, int CodPedido) {
    auto r = std::make_unique<TAcaoMesa>();
    try {
        Unidade u(*this);
        travarMesas({CodMesa});
        auto mesa = CarregarMesa(CodMesa);
        auto pedido = CarregarPedido(CodPedido);
        pedido->NomeMesaCliente = mesa->Nomecliente;
        pedido->TelefoneCliente = mesa->TelefoneCliente;
        pedido->NomeCliente2 = mesa->NomeCliente2;
        LiberarMesa(*mesa);
        atualizar(m_c, *mesa);
        pedido->CodPedido = CodPedido;
        pedido->Fechado = true;
        pedido->Cancelado = false;
        pedido->Datahorafechamento = Relogio::agora();
        atualizar(m_c, *pedido);
        notificar(CodMesa, CodPedido, QStringLiteral("FINALIZACAO"));
        u.confirmar();
        internos::sucesso(*r, TAcaoMesa::AcaoLancamentoFinalizado, m_ctx.TipoMesa + QStringLiteral(" Liberada"));
    } catch (const std::exception& e) {
        recusar(*r, QStringLiteral("Ocorreu um erro ao fechar a mesa - ") + internos::textoErro(e));
    }
    return r;
}

bool TController_Mesa::CancelarMesa(int CodMesa, const QString& Motivo, bool LevantarErro) {
    try {
        Unidade u(*this);
        travarMesas({CodMesa});
        auto mesa = CarregarMesa(CodMesa);
        const int codPedido = mesa->Codpedido;
        auto pedido = CarregarPedido(codPedido);
        LiberarMesa(*mesa);
        pedido->Fechado = true;
        pedido->Cancelado = true;
        pedido->MotivoCancelamentoPedido = Motivo;
        pedido->Datahorafechamento = Relogio::agora();
        atualizar(m_c, *mesa);
        atualizar(m_c, *pedido);
        domain::CriarEstoque(m_c)->Saida()->VoltaOperacao(domain::tmPedido, codPedido, false);
        if (m_ctx.LivroCaixa)
            m_ctx.LivroCaixa->ExcluirPorPedido(codPedido);
        notificar(CodMesa, codPedido, QStringLiteral("CANCELAMENTO"));
        u.confirmar();
        return true;
    } catch (const std::exception& e) {
        if (LevantarErro)
            throw std::runtime_error(internos::textoErro(e).toStdString());
        return false;
    }
}

void TController_Mesa::ReabrirMesa(int CodMesa, int CodPedido) {
    try {
        Unidade u(*this);
        travarMesas({CodMesa});
        auto mesa = CarregarMesa(CodMesa);
        mesa->Status = QStringLiteral("ABERTA");
        mesa->Fecharmesa = false;
        mesa->Codpedido = CodPedido;
        atualizar(m_c, *mesa);
        m_c.executar(QStringLiteral("update pedido set fechado = false, cancelado = false, datahorafechamento = null "
                                    "where codpedido = :p"),
                     {{QStringLiteral("p"), CodPedido}});
        if (m_ctx.LivroCaixa)
            m_ctx.LivroCaixa->LancarPagamentosPedido(CodPedido, mesa->Nome);
        notificar(CodMesa, CodPedido, QStringLiteral("ABERTURA"));
        u.confirmar();
    } catch (const std::exception& e) {
        throw std::runtime_error(internos::textoErro(e).toStdString());
    }
}

std::unique_ptr<TPedido> TController_Mesa::GerarVendaMesa(int CodCaixa, int CodPedido, bool ManterDatas,
                                                          bool MostrarStatus, bool ImprimirCupom, bool ValidarProdutos,
                                                          const QString& Documento, const QString& Nome,
                                                          TProgressoNFCe Progresso) {
    try {
        if (!m_ctx.Venda)
            throw std::runtime_error("A geração da venda não está disponível neste programa.");
        int codVenda = 0;
        {
            // The sale and the closing of the order are one piece of work; the
            // NFC-e is sent after it is committed.
            Unidade u(*this);
            auto pedido = CarregarPedido(CodPedido);
            const int caixa = CodCaixa >= 1 ? CodCaixa : Configuracao().AppCodCaixa;
            if (pedido->CodVenda > 0) {
                codVenda = pedido->CodVenda;
                if (!Documento.trimmed().isEmpty()) {
                    m_ctx.Venda->LimparCliente(codVenda);
                    m_ctx.Venda->GravarCliente(codVenda, Nome.trimmed().left(TamanhoNomeVenda), Documento.trimmed());
                }
            } else {
                if (Progresso)
                    Progresso(TEtapaNFCe::enVenda, QStringLiteral("Gerando a venda da mesa"));
                codVenda = m_ctx.Venda->GerarVendaMesa(caixa, CodPedido, ManterDatas, ValidarProdutos, Documento, Nome);
                VincularVendaPedido(CodPedido, codVenda);
            }
            u.confirmar();
        }
        if (Progresso)
            Progresso(TEtapaNFCe::enVenda, QStringLiteral("Venda %1").arg(codVenda));
        auto nfce = m_ctx.Venda->CriarNFCe(MostrarStatus);
        nfce->DefinirProgresso(Progresso);
        if (ManterDatas)
            nfce->DefinirNaoAtualizarDataHora(true);
        if (!nfce->Transmitir(codVenda, false))
            return nullptr;
        VincularVendaPedido(CodPedido, codVenda);
        auto recarregado = CarregarPedido(CodPedido);
        if (ImprimirCupom)
            nfce->Imprimir80C(codVenda);
        return recarregado;
    } catch (const std::exception& e) {
        throw std::runtime_error(internos::textoErro(e).toStdString());
    }
}

void TController_Mesa::FinalizarPedidoVenda(TPedido& Pedido, int CodVenda) {
    Unidade u(*this);
    // A table that meanwhile holds another order (or none) is left alone.
    const auto r = m_c.executar(QStringLiteral("select codmesa from mesa where codpedido = :p order by codmesa for update"),
                                {{QStringLiteral("p"), Pedido.CodPedido}});
    Pedido.Fechado = true;
    Pedido.CodVenda = CodVenda;
    if (!Pedido.Datahorafechamento.isValid())
        Pedido.Datahorafechamento = UltimaInsercaoPedido(Pedido.CodPedido);
    inserirOuAtualizar(m_c, Pedido);
    int codMesa = Pedido.Codmesa;
    if (r.linhas() > 0) {
        auto atual = CarregarMesa(r.valor(0, 0).toInt());
        codMesa = atual->Codmesa;
        LiberarMesa(*atual);
        atualizar(m_c, *atual);
    }
    notificar(codMesa, Pedido.CodPedido, QStringLiteral("FINALIZACAO"));
    u.confirmar();
}

void TController_Mesa::VincularVendaPedido(int CodPedido, int CodVenda) {
    m_c.executar(QStringLiteral("update pedido set codvenda = :v where codpedido = :p"),
                 {{QStringLiteral("v"), CodVenda > 0 ? QVariant(CodVenda) : QVariant()}, {QStringLiteral("p"), CodPedido}});
}

void TController_Mesa::DesvincularVendaPedidos(int CodVenda) {
    m_c.executar(QStringLiteral("update pedido set codvenda = null where codvenda = :v"), {{QStringLiteral("v"), CodVenda}});
}

std::unique_ptr<TAcaoMesa> TController_Mesa::AlterarNumPessoas(int CodPedido, int NumPessoas) {
    auto r = std::make_unique<TAcaoMesa>();
    try {
        Unidade u(*this);
        m_c.executar(QStringLiteral("update pedido set numpessoas = :n where codpedido = :p"),
                     {{QStringLiteral("n"), NumPessoas}, {QStringLiteral("p"), CodPedido}});
        notificarPorPedido(CodPedido, QStringLiteral("ATUALIZACAO"));
        u.confirmar();
        internos::sucesso(*r, TAcaoMesa::AcaoNumPessoasAlterada, QString::fromUtf8(TAcaoMesa::MensagemNumPessoasAlterada));
    } catch (const std::exception& e) {
        recusar(*r, QStringLiteral("Ocorreu um erro ao atualizar o número de pessoas - ") + internos::textoErro(e));
    }
    return r;
}

std::unique_ptr<TAcaoMesa> TController_Mesa::AlterarClienteMesa(int CodMesa, const QString& Nome,
                                                               const QString& Telefone) {
    auto r = std::make_unique<TAcaoMesa>();
    try {
        Unidade u(*this);
        const QString coluna = UsarNomeCliente2() ? QStringLiteral("nomecliente2") : QStringLiteral("nomecliente");
        m_c.executar(QStringLiteral("update mesa set ") + coluna +
                         QStringLiteral(" = :n, telefonecliente = :t where codmesa = :m"),
                     {{QStringLiteral("n"), internos::maiusculas(Nome)},
                      {QStringLiteral("t"), Telefone},
                      {QStringLiteral("m"), CodMesa}});
        notificarPorMesa(CodMesa, QStringLiteral("ATUALIZACAO"));
        u.confirmar();
        internos::sucesso(*r, TAcaoMesa::AcaoClienteAlterado, QString::fromUtf8(TAcaoMesa::MensagemClienteAlterado));
    } catch (const std::exception& e) {
        recusar(*r, QStringLiteral("Ocorreu um erro ao atualizar a localização - ") + internos::textoErro(e));
    }
    return r;
}

void TController_Mesa::AlterarAtendentePedido(int CodPedido, int CodVendedor) {
    Unidade u(*this);
    m_c.executar(QStringLiteral("update pedido set codvendedor = :v where codpedido = :p"),
                 {{QStringLiteral("v"), CodVendedor > 0 ? QVariant(CodVendedor) : QVariant()},
                  {QStringLiteral("p"), CodPedido}});
    notificarPorPedido(CodPedido, QStringLiteral("ATUALIZACAO"));
    u.confirmar();
}

std::unique_ptr<TPedido> TController_Mesa::AlterarClientePedido(int CodPedido, int CodCliente) {
    Unidade u(*this);
    m_c.executar(QStringLiteral("update pedido set codcliente = :c where codpedido = :p"),
                 {{QStringLiteral("c"), CodCliente > 0 ? QVariant(CodCliente) : QVariant()},
                  {QStringLiteral("p"), CodPedido}});
    notificarPorPedido(CodPedido, QStringLiteral("ATUALIZACAO"));
    auto p = CarregarPedido(CodPedido);
    u.confirmar();
    return p;
}

} // namespace mesalto::mesa
