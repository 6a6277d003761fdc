#pragma once
// Rules of the classic main window that need no widget: the caption, how a
// table's panel looks, the colours of the item rows, when the board refresh
// may run, the keys, the report permissions and the refusals of the table
// commands. The window only binds them.

#include <QColor>
#include <QDateTime>
#include <QString>
#include <Qt>
#include <optional>

namespace mesalto::shell {

// ---- caption ----
// The design caption followed by " Versão: " and the executable's major version.
QString TituloBasePrincipal(const QString& legendaAtual, const QString& versaoMaior);

struct TCaixaLegenda {
    bool Aberto = false;  // the till query is open
    QString Numero;
    bool OperadorAberto = false;
    QString Abridor;      // who opened the till
};
QString LegendaPrincipal(const QString& tituloBase, const QString& usuario, const TCaixaLegenda& caixa,
                         const QString& servidor);

// ---- "Mesa" / "Comanda" ----
struct TTextosTipoMesa {
    QString Palavra;        // TipoMesa of the messages
    QString RotuloNumero;   // "Nº. Mesa:"
    QString LegendaQuadro;  // " Mesas "
    bool MostrarPessoas = true;
};
TTextosTipoMesa TextosTipoMesa(bool tipoMesa);

// ---- board panels ----
enum class TEstadoPainelMesa { Livre, Aberta, ContaPedida, AbertaSemPedir, Outro };
// `minutosDestaque` <= 0 never highlights; an open table is highlighted once
// the whole minutes since its last item exceed the setting.
TEstadoPainelMesa EstadoPainelMesa(const QString& status, bool fecharMesa, const QDateTime& dataUltimoItem,
                                   const QDateTime& agora, int minutosDestaque);

enum class TImagemPainel { Livre, Aberta, PediuConta, SemPedir };
struct TAparenciaPainel {
    QColor Marcador;
    QColor Texto;
    TImagemPainel Imagem;
};
// Nothing for TEstadoPainelMesa::Outro: the panel keeps what the previous one set.
std::optional<TAparenciaPainel> AparenciaPainel(TEstadoPainelMesa estado);

// ---- item grid ----
// Background of an item row: red when cancelled; pink when a valid launched
// item was never released to production; nothing (the default) otherwise.
std::optional<QColor> CorFundoItem(const QString& situacao, int codProdutoPedido, const QString& impressao);

// ---- board refresh ----
struct TFocoPrincipal {
    bool JanelaAtiva = true;
    bool BuscaComFoco = false;   // edtLocalizaProduto
    bool ListaComFoco = false;   // dblLocalizaProduto
    bool GradeComFoco = false;   // dgItensMesa
    bool ListaVisivel = false;
};
bool PodeAtualizarQuadro(const TFocoPrincipal& f);

// ---- settings that shape the window ----
// A colour name as the settings store it ("clRed", "clMoneyGreen", a
// decimal or "$00BBGGRR" number); unknown or empty: `padrao`.
QColor CorDoNome(const QString& nome, const QColor& padrao);
// The name stored for a colour: the named one when there is one, else "$00BBGGRR".
QString NomeDaCor(const QColor& cor);
// A button caption from its setting; empty keeps the design caption.
QString LegendaBotao(const QString& configurada, const QString& padrao);

// ---- keys ----
enum class TComandoPrincipal {
    Nenhum,
    PesquisaPreco,       // F1
    AbrirMesa,           // F2
    SelecionarMesa,      // F3
    TransferirGeral,     // F4
    JuntarMesas,         // F5
    TransferirProduto,   // F6
    EnviarProducao,      // F7
    Conta,               // F8
    LancarProduto,       // F9
    Atendimento,         // F10
    CancelarItem,        // F11, Delete in the item grid
    Configuracao,        // F12
    Sair,                // Esc
    AtualizarQuadro,     // Ctrl+A
    MenuGeral,           // Ctrl+M
    AlertaMesaAberta,    // Ctrl+G
};
TComandoPrincipal ComandoDaTecla(int tecla, Qt::KeyboardModifiers modificadores, bool gradeItensComFoco);

// A key typed in the product lookup list that goes to the search edit:
// printable "!" to "~" except ",", ".", "?" and the backslash.
bool CaractereVaiParaBusca(QChar c);

// ---- permissions ----
// Permission kinds of the supervisor password dialog, in their declared order.
enum class TCTipoUsuario : int {
    TcGeral = 0,
    TCAdministrador = 1,
    TCDescontoAcrescimo = 2,
    TCCancelamentoProduto = 3,
    TCCancelamentoMesa = 4,
    TCCancelamentoEntrega = 5,
    TCRel_Fechamento = 6,
    TCRel_Entrega = 7,
    TCRel_CurvaAbc = 8,
    TCRel_Mensalista = 9,
    TCRel_Produtos = 10,
    TCRel_AjusteFormaPagamento = 11,
    TCZerarComissao = 12,
};

enum class TEntradaRelatorio {
    Fechamento,
    FechamentoPOS,
    Entregas,
    RankingEntregas,
    CurvaABC,
    AjusteFormaPagamento,
    Mensalista,
    LucratividadeGeral,
    PorTipoMovimento,
    MesaPorVendedor,
    PagamentoDetalhado,
    ConsultarTicket,
    TicketGeral,
};
// The permission a report entry asks for; nothing when it opens directly.
// "Ajuste de Forma de Pagamento" always asks; the other guarded entries
// only while the report-password setting is on.
std::optional<TCTipoUsuario> PermissaoRelatorio(TEntradaRelatorio entrada, bool senhaRelatorio);

// ---- refusals of the table commands (empty: go on) ----
QString RecusaLancamento(const QString& status, bool fecharMesa, bool permitirLancarComConta,
                         const QString& tipoMesa);
// F6: a free table; a table without valid items.
QString RecusaTransferirItem(const QString& status, int itensValidos, const QString& tipoMesa);
// F11: a free table; a table without valid items.
QString RecusaCancelarItem(const QString& status, int itensValidos, const QString& tipoMesa);

} // namespace mesalto::shell
