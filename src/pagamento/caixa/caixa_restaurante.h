#pragma once
// The till period of a workstation: which till (caixa) it uses, the opening
// and closing of its movement (movimentoacumulado), the check before
// sale-related work and the cash available in the movement.
//
// Opening and closing lock the caixa row exclusively; a payment reads the
// movement under a share lock of the same row, so every payment lands in
// exactly one movement and never after its end. A close is one transaction:
// a failure leaves the movement open and tells why. The operator is known by
// codfuncionario alone.

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace mesalto::pagamento::caixa {

// The screens of the till that other parts build: messages, the till and
// operator choosers, the count, the opening supply, the closing withdrawal's
// receipt and cash-book row, and the closing report.
class ITelasCaixa {
public:
    virtual ~ITelasCaixa() = default;
    virtual void Mensagem(const QString& Texto) = 0;
    // "Caixa Não Definido, Informe o Número do Caixa!" and the list of
    // restaurant tills; writes the choice to the INI itself. 0 when none.
    virtual int SelecionarCaixa() = 0;
    // The operator chosen on the supervision screen; 0 when cancelled.
    virtual int SelecionarOperador() = 0;
    // The count of the close; false when cancelled.
    virtual bool ConferirFechamento(int CodMovimento) = 0;
    // The supply command run after an opening.
    virtual void ExecutarSuprimento() = 0;
    // After the closing withdrawal was committed (its cash-book row with
    // it): its receipt (none when EmBranco).
    virtual void SangriaFechamentoGravada(int CodOperadorDeCaixa, bool EmBranco) = 0;
    virtual void ImprimirFechamentoOperador(int CodMovimento, bool EmBranco) = 0;
    virtual void EncerrarPrograma() = 0;
    // A yes/no question before closing; true goes on. Without a screen to
    // ask, the close goes on as before.
    virtual bool Confirmar(const QString& Texto) {
        (void)Texto;
        return true;
    }
};

// What the available-cash query gives for one movement.
struct TSaldoMovimento {
    Currency Suprimentos, Sangrias, Recargas, TrocoSolidario;
    Currency PagamentosVenda, ContasRecebidas, PagamentosEntrega, PagamentosMesa, Ajustes;
    Currency Disponivel, Conferido;
    QDateTime DataInicial, DataFinal;
};

// A delivery or counter order with payments of the movement that the
// available cash leaves out because it is not "Fechada" yet. The next
// movement opened on the same till takes those payments, so each payment is
// counted in exactly one period: the one in which its order is finished.
struct TPedidoForaDoSaldo {
    int CodEntrega = 0;
    QString Tipo, Status;
    Currency Dinheiro; // cash received less all change
    Currency Liquido;  // every method, less change
};

class TCaixaRestaurante {
public:
    explicit TCaixaRestaurante(bd::Conexao& c, ITelasCaixa* Telas = nullptr);

    // The workstation's till and the employee logged in.
    int CodCaixa = 0;
    int CodFuncionario = 0;
    // Who gave the latest supervisor authorisation; 0 when none.
    int CodFuncionarioLiberacao = 0;

    // Binds the workstation to its till from the INI's [RESTAURANTE] caixa
    // and codcaixa. False when the program must end (it was asked to).
    bool DefinirCaixaRestaurante(const QString& CaminhoIni);
    bool OperadorRestauranteAtivo();
    // Supervised mode with the till open: the opener's name, and the logged
    // employee becomes that operator; else empty.
    QString NomeOperadorAberto();
    bool VerificarOperadorAberto();
    void ExecutarAberturaOperador();
    bool AbrirOperador();
    bool FecharOperador(bool EmBranco);
    // False without a current movement or when the close failed (Motivo says why).
    bool FecharMovimento(bool EmBranco, QString* Motivo = nullptr);
    Currency SaldoDisponivelSangria();
    // The paid orders still open of a movement, by code (one statement).
    QList<TPedidoForaDoSaldo> PagosForaDoSaldo(int CodMovimento);
    // "Entrega 12 (Aberta): dinheiro 92,00, total 92,00" per order, one a line.
    static QString DescreverForaDoSaldo(const QList<TPedidoForaDoSaldo>& Pedidos);
    TSaldoMovimento SaldoMovimento(int CodMovimento);
    // The till's current movement; 0 when none.
    int CodMovimentoAtual();
    QString CriarCaixaRestaurante();
    QString CodigoCaixaPorNumero(const QString& Numero);

private:
    struct LinhaCaixa {
        bool existe = false;
        bool aberto = false;
        int movimento = 0;
        bool supervisor = false;
        QDateTime inicio;
    };
    LinhaCaixa lerCaixa(bool Travar);
    void mensagem(const QString& Texto);
    int abrirMovimento(int Operador, bool Supervisor);
    int fecharMovimento(int Movimento, bool& Supervisor);
    void depoisDoFechamento(int Movimento, bool Supervisor, int Sangria, bool EmBranco);

    bd::Conexao& m_c;
    ITelasCaixa* m_telas;
    bool m_escolhaCancelada = false; // the last opening's chooser was cancelled
    bool m_sangriaDoContado = false; // the close after a count withdraws the counted cash
};

} // namespace mesalto::pagamento::caixa
