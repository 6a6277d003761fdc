#pragma once
// The classic launching screen: items typed one at a time into an open
// table, held until the operator leaves the screen, then sent to production
// (asked, or at once when the workstation is set to). Plain rules; the form
// binds its entry panel, grid and footer to them.

#include "mesa/classica_funcoes.h"

#include <QString>
#include <QVector>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa {

// A product that can be launched (active, shown on the tablet, no surcharge).
struct TProdutoLancavel {
    int CodProduto = 0;
    QString CodAlternativoA, Descricao;
    double Preco = 0;
    bool Rodizio = false;
};
// By description.
QVector<TProdutoLancavel> ProdutosLancaveis(bd::Conexao& AConexao);

// A line of the order never sent to production (surcharge lines left out).
struct TItemNaoEnviado {
    int CodProdutoPedido = 0, Sequencia = 0;
    QString Descricao;
    double ValorUnitario = 0, Quantidade = 0, ValorTotal = 0;
};
QVector<TItemNaoEnviado> ItensNaoEnviados(bd::Conexao& AConexao, int ACodPedido);

// Header and totals of the table's order.
struct TDadosPedidoClassico {
    int CodPedido = 0;
    QString Mesa, Garcom;
    double Produtos = 0, Taxa = 0, Geral = 0;
};
TDadosPedidoClassico DadosPedidoClassico(bd::Conexao& AConexao, int ACodPedido);

class TLancamentoProdutoMesaClassico {
public:
    TLancamentoProdutoMesaClassico(TController_Mesa& AControlador, IPerguntasClassicas& APerguntas,
                                   TFuncoesMesaClassica& AFuncoes)
        : m(AControlador), p(APerguntas), f(AFuncoes) {}

    // Idle: only "Inserir"; editing: the entry panel, "Gravar" and "Cancelar".
    bool Editando() const { return FEditando; }
    void Inserir() { FEditando = true; }
    void Cancelar() { FEditando = false; }

    struct TEntrada {
        int CodProduto = 0;  // the lookup's key; 0 when none
        double Quantidade = 0;
        double ValorUnitario = 0, ValorTotal = 0;
        QString Observacao;
    };
    // "Gravar": true when the item was launched (held); the panel goes idle.
    // A refusal leaves the entries as typed.
    bool Gravar(const domain::TMesa& AMesa, const TEntrada& AEntrada);
    // "R$ Total": unit price times quantity to cents, as shown and as stored.
    static double TotalDaLinha(double ValorUnitario, double Quantidade);

    // "F3 - Voltar": the panel goes idle; when the order holds lines never
    // sent, sends them (asked unless the workstation sends at once). True
    // when something was sent.
    bool Voltar(int ACodPedido);

private:
    TController_Mesa& m;
    IPerguntasClassicas& p;
    TFuncoesMesaClassica& f;
    bool FEditando = false;
};

} // namespace mesalto::mesa
