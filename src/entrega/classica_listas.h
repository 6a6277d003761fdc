#pragma once
// The classic service menu's screens as plain rules: the phone-order
// customer search, the two order lists over the data module's order list,
// a customer's delivery history and the item list of one order. Searches
// move the lists in memory; they never filter them nor query again.

#include "entrega/dm_entrega.h"
#include "plataforma/dados/consulta.h"

#include <QString>

namespace mesalto::mesa {
class IPerguntasClassicas;
}

namespace mesalto::entrega {

// ---------------------------------------------------------------- phone orders

enum class TBuscaClienteTele { Nome, Endereco, Telefone, Celular };
enum class TOrdemClienteTele { Codigo, Nome, Telefone };

class TRegrasTeleEntrega {
public:
    explicit TRegrasTeleEntrega(TDMEntrega& DM);

    // codcliente, razaosocialnome, endereco, numero, complemento, bairro,
    // telefone, celular, cnpjcpf, cep, codcidade, observacao, nomecidade, uf.
    dados::Consulta QListaClientes;

    void Abrir();
    TBuscaClienteTele Modo() const { return FModo; }
    TOrdemClienteTele Ordem() const { return FOrdem; }
    void DefinirModo(TBuscaClienteTele Modo);
    void DefinirOrdem(TOrdemClienteTele Ordem);
    QString Rotulo() const;
    // In phone mode the edit takes digits and backspace only.
    bool AceitaTecla(QChar Tecla) const;

    // Moves to the first row that begins with the text: names and streets
    // without accents and case, phones digit for digit whatever punctuation
    // either side has; false when none does (the list stays where it was).
    bool Buscar(const QString& Texto);
    // What the edit shows after a phone search (the formatted number).
    QString TextoFormatado() const { return FFormatado; }
    QString TextoDigitado() const { return FDigitado; }
    // Enter: a found customer gets a new order, else the quick registration.
    void Enter(const QString& Texto);

    int CodAtual() const;
    void NovaEntrega();
    void ClienteNovo(const QString& Texto);
    void EntregaCliente();
    void AlterarCliente();
    void TodasEntregas();
    // Asks, deletes through the customer controller and moves to the next
    // row; a refusal moves one row back and shows why.
    void DeletarCliente();

private:
    void reler(int CodCliente);
    TDMEntrega& FDM;
    TBuscaClienteTele FModo = TBuscaClienteTele::Telefone;
    TOrdemClienteTele FOrdem = TOrdemClienteTele::Telefone;
    QString FFormatado, FDigitado;
};

// ---------------------------------------------------------------- order lists

// Status text of a list's radio option (0 Todas, 1 Canceladas, 2 Fechadas,
// 3 Abertas) and of the type options (0 Todas, 1 Balcao, 2 Entrega).
QString StatusDaOpcao(int Opcao);
QString TipoDaOpcao(int Opcao);

class TRegrasListaEntrega {
public:
    // Nova: the delivery list of the classic main menu; else the older
    // counter / delivery list.
    TRegrasListaEntrega(TDMEntrega& DM, mesa::IPerguntasClassicas* Perguntas, bool Nova);

    dados::Consulta& Lista() { return FDM.QListaEntrega; }
    bool Nova() const { return FNova; }
    bool Balcao() const { return FBalcao; }

    QString Tipo, Status = QStringLiteral("TODOS");
    QString DataInicial, DataFinal, HoraInicial, HoraFinal;

    // Older list: counter mode (from the service menu) or delivery mode.
    void Abrir(bool Balcao);
    // Delivery list: every status, both dates empty (today).
    void AbrirNova();
    void Pesquisar();

    // Moves to the first row whose number / name begins with the text.
    bool LocalizarCodigo(const QString& Texto);
    bool LocalizarNome(const QString& Texto);
    // Enter in the delivery list's edits: the row whose number / name equals
    // the text, ignoring case, altered; false after "Entrega não encontrada.".
    bool AlterarPorCodigo(const QString& Texto);
    bool AlterarPorNome(const QString& Texto);

    int CodAtual();

    void Novo();
    void Ficha();
    void Fechar();
    void Reabrir();
    void Cancelar();
    void Alterar();
    void GuiaPedido();
    void ProdutosProducao();
    // The delivery list's choice between the order guide and production.
    void Reimprimir();
    void InformarEntregador();
    void RemoverEntregador();
    void Liberar();

private:
    bool alterarPor(const QString& Campo, const QString& Texto);
    bool exigirReimpressao(const QString& TextoCancelada, int& Cod);
    void relocalizar(int Cod);
    TDMEntrega& FDM;
    mesa::IPerguntasClassicas* FPerguntas;
    bool FNova;
    bool FBalcao = false;
};

// ---------------------------------------------------------------- history

class TRegrasVisualizaEntregas {
public:
    TRegrasVisualizaEntregas(TDMEntrega& DM, int CodCliente);
    dados::Consulta QEntregas;
    // Every item row of one order (add-ons and cancelled ones too).
    dados::Consulta QProdutos;

    void Abrir();
    // "Aberta", "Cancelada", "Fechada"; empty: every row.
    void Filtrar(const QString& Status);
    QString Filtro() const { return FFiltro; }
    void Fechou();
    int CodAtual() const;
    void Cancelar();
    void Alterar();
    void Reabrir();
    void AbrirProdutos(int CodEntrega);

private:
    void reler();
    TDMEntrega& FDM;
    int FCodCliente;
    QString FFiltro;
};

} // namespace mesalto::entrega
