/*
 * Joins the NFC-e object to the sale and stock routines. ServicosVendaDominio forwards the
 * sale-side calls to the domain controllers, Emissor builds it together with the TqvNFe that works
 * on it, and the NFCe template puts that pair behind the table's or the delivery's interface. The
 * two factory functions return callables that build a new pair per call over one connection, which
 * must outlive the callables and the objects they make.
 */
#include "pagamento/nfce/ligacao/ligacao.h"

#include "domain/estoque/estoque.h"
#include "domain/venda/controller_venda.h"

namespace mesalto::nfce::ligacao {

using domain::venda::TController_ProdutoVenda;
using domain::venda::TController_Venda;

ServicosVendaDominio::ServicosVendaDominio(bd::Conexao& c, domain::venda::TContextoVenda Contexto)
    : ServicosVendaBD(c), m_ctx(std::move(Contexto)) {}

void ServicosVendaDominio::prepararVendaNFCe(int codvenda) {
    TController_Venda(m_c, m_ctx).PrepararVendaNFCe(codvenda, true, 65);
}

int ServicosVendaDominio::duplicarVendaContingencia(int codvenda) {
    return TController_Venda(m_c, m_ctx).DuplicarVendaContingencia(codvenda);
}

void ServicosVendaDominio::aoCancelarVenda(int codvenda) {
    TController_Venda(m_c, m_ctx).AoCancelarVenda(codvenda);
}

void ServicosVendaDominio::voltarEstoque(int codvenda) {
    domain::CriarEstoque(m_c)->Saida()->VoltaOperacao(domain::tmVenda, codvenda, false);
}

// Counterpart of voltarEstoque, for a sale whose stock had gone back and whose note turns out to
// be authorised.
void ServicosVendaDominio::baixarEstoqueNovamente(int codvenda) {
    domain::CriarEstoque(m_c)->Saida()->BaixaOperacaoQueJaVoltouEstoque(domain::tmVenda, codvenda);
}

void ServicosVendaDominio::desvincularVenda(int codvenda) {
    TController_Venda(m_c, m_ctx).DesvincularVenda(codvenda);
}

void ServicosVendaDominio::cancelarPagamentos(int codvenda) {
    TController_Venda(m_c, m_ctx).CancelarPagamentos(codvenda);
}

void ServicosVendaDominio::ajustarItens(int codvenda) {
    TController_ProdutoVenda(m_c, m_ctx).AjustarItens(codvenda);
}

namespace {

// One run: the services and the issuing object live together.
struct Emissor {
    Emissor(bd::Conexao& c, const OpcoesLigacao& o, bool MostrarStatus)
        : servicos(c, o.venda), nfe(c, servicos, o.nfe, MostrarStatus) {
        nfe.ImpressoraDireta = o.impressora;
        nfe.AoMensagem = o.aoMensagem;
    }
    // The order of these members matters: nfe is built on a reference to servicos, so servicos
    // must be constructed first and destroyed last.
    ServicosVendaDominio servicos;
    TqvNFe nfe;
};

// Narrows the NFC-e stages to three: generating, transmitting, consulting and contingency all
// arrive as enNFCe.
template <class TEtapa>
TEtapa etapa(TEtapaNFCe e) {
    switch (e) {
    case TEtapaNFCe::enVenda: return TEtapa::enVenda;
    case TEtapaNFCe::enImprimindo: return TEtapa::enImpressao;
    default: return TEtapa::enNFCe;
    }
}

// Table and delivery have interfaces of the same shape with their own progress and stage types, so
// one template implements both.
template <class TInterface, class TProgresso, class TEtapa>
class NFCe final : public TInterface {
public:
    NFCe(bd::Conexao& c, const OpcoesLigacao& o, bool MostrarStatus)
        : m_e(std::make_unique<Emissor>(c, o, MostrarStatus)) {}
    void DefinirProgresso(TProgresso Progresso) override {
        // An empty callback must not be wrapped: the lambda would make OnProgresso look set, and
        // the first progress report would call an empty function.
        if (!Progresso) {
            m_e->nfe.OnProgresso = nullptr;
            return;
        }
        m_e->nfe.OnProgresso = [p = std::move(Progresso)](TEtapaNFCe e, const QString& t) { p(etapa<TEtapa>(e), t); };
    }
    void DefinirNaoAtualizarDataHora(bool Valor) override { m_e->nfe.NaoAtualizarDataHora = Valor; }
    bool Transmitir(int& CodVenda, bool PermitirDuplicidade) override {
        return m_e->nfe.Transmitir(CodVenda, PermitirDuplicidade);
    }
    void Imprimir80C(int CodVenda) override { m_e->nfe.Imprimir80C(CodVenda); }

private:
    std::unique_ptr<Emissor> m_e;
};

} // namespace

FabricaNFCeMesa fabricaNFCeMesa(bd::Conexao& c, OpcoesLigacao opcoes) {
    return [&c, o = std::move(opcoes)](bool MostrarStatus) -> std::unique_ptr<mesa::INFCeMesa> {
        return std::make_unique<NFCe<mesa::INFCeMesa, mesa::TProgressoNFCe, mesa::TEtapaNFCe>>(c, o, MostrarStatus);
    };
}

FabricaNFCeEntrega fabricaNFCeEntrega(bd::Conexao& c, OpcoesLigacao opcoes) {
    return [&c, o = std::move(opcoes)](bool MostrarStatus) -> std::unique_ptr<entrega::INFCeEntrega> {
        return std::make_unique<NFCe<entrega::INFCeEntrega, entrega::TProgressoNFCe, entrega::TEtapaNFCe>>(
            c, o, MostrarStatus);
    };
}

} // namespace mesalto::nfce::ligacao
