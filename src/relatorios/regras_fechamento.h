#pragma once
// Which sections of the closing report an employee may print, and the
// longest period a limited employee may ask for.

#include "relatorios/periodo.h"

#include <QVariantMap>
#include <array>

namespace mesalto::bd { class Conexao; }

namespace mesalto::relatorios {

enum class TSecaoFechamento {
    ListaMesas, ListaEntrega, Totalizadores, TotalizadorPagamento, PagamentoPorTipo, MovimentoCaixa,
    ComissaoGarcom, VendaPorVendedor, Produtos, LancamentosProduto, Cancelamento, ProdutoCancelado,
    PagamentoDetalhado, PedidoComissaoZerada, PedidoDescontoAcrescimo
};
inline constexpr int QtdSecoesFechamento = 15;

struct TCaixaSecaoFechamento {
    TSecaoFechamento Secao;
    const char* Nome;       // the check box
    const char* Legenda;    // UTF-8
    const char* Permissao;  // the funcionario column
};
// In the order of the dialog.
const std::array<TCaixaSecaoFechamento, QtdSecoesFechamento>& CaixasSecoesFechamento();

struct TEstadoFechamento {
    std::array<bool, QtdSecoesFechamento> Marcada, Habilitada;
    int IntervaloRel = 0;   // hours; 0 = no limit
    TEstadoFechamento() { Marcada.fill(true); Habilitada.fill(true); }
    bool marcada(TSecaoFechamento s) const { return Marcada[int(s)]; }
};

// The dialog's boxes for an employee row (funcionario columns by name); an
// empty row (no employee) leaves every box ticked and enabled, no limit.
TEstadoFechamento EstadoFechamento(const QVariantMap& funcionario);
TEstadoFechamento CarregarEstadoFechamento(bd::Conexao& c, int codfuncionario);

// With a limit: the whole hours between the texts (truncated) above it give
// "Intervalo Selecionado Superior ao Permitido."; empty when allowed. A text
// that is no date-time raises "Periódo Inválido".
QString VerificarIntervalo(const QString& inicio, const QString& fim, int intervaloRel);

} // namespace mesalto::relatorios
