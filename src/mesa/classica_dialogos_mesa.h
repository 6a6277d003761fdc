#pragma once
// The classic table dialogs: select a table by number, open a table, move a
// whole table, join tables (and undo a join), and pick an open table by its
// customer's name. Tables are typed by name; every refusal is a message built
// around the table word. Plain rules over the table controller.

#include "mesa/classica_utilidades.h"
#include "mesa/controller_mesa.h"

#include <QList>
#include <QString>
#include <QVector>
#include <memory>

namespace mesalto::mesa {

// "Selecionar Mesa / Comanda".
struct TSelecaoMesaClassica {
    enum TResultado { Recusada, PodeEntrar, SolicitaAbertura, Cancelada };
    TResultado Resultado = Recusada;  // Recusada: the edit is cleared and focused
    int CodMesa = 0;
};
TSelecaoMesaClassica SelecionarMesaClassica(TController_Mesa& AControlador, IPerguntasClassicas& APerguntas,
                                            const QString& ATexto);

// "Abertura de Mesa".
class TAberturaMesaClassica {
public:
    TAberturaMesaClassica(TController_Mesa& AControlador, IPerguntasClassicas& APerguntas)
        : m(AControlador), p(APerguntas) {}
    // Settings of the dialog.
    bool InformarAtendente() const;
    bool InformarPessoas() const;
    // Leaving the name: the table to open, or 0 after the message.
    int ConferirNome(const QString& ANome);
    enum TFoco { Nenhum, Nome, Atendente, Pessoas };
    // "Confirmar": the opened table (then OK); nothing when refused (AFoco
    // says where) or when the controller refused (AFoco Nenhum: close with Cancel).
    std::unique_ptr<domain::TMesa> Confirmar(const QString& ANome, int ACodAtendente, const QString& APessoas,
                                             int ACodVendedorLogado, TFoco& AFoco);

private:
    TController_Mesa& m;
    IPerguntasClassicas& p;
};

// "Transferir Mesa / Comanda": the destination table after the move, or
// nothing (the dialog stays) after the message.
std::unique_ptr<domain::TMesa> TransferirMesaClassica(TController_Mesa& AControlador,
                                                      IPerguntasClassicas& APerguntas, const QString& AOrigem,
                                                      const QString& ADestino);

// "Juntar Mesa / Comanda".
class TJuntarMesaClassica {
public:
    TJuntarMesaClassica(TController_Mesa& AControlador, IPerguntasClassicas& APerguntas)
        : m(AControlador), p(APerguntas) {}

    void Reiniciar() {
        FPrincipal.reset();
        FLista.clear();
        FDesfez = false;
    }
    // Leaving "Principal": false after the message.
    bool DefinirPrincipal(const QString& ANome);
    const domain::TMesa* Principal() const { return FPrincipal.get(); }
    // Add: the table typed in "A Juntar"; false after the message. A table
    // already listed stays listed once.
    bool Adicionar(const QString& ANome);
    void Remover(int ACodMesa);
    const QList<int>& ListaCodMesa() const { return FLista; }
    struct TLinha {
        int CodMesa = 0, CodPedido = 0;
        QString Nome;
    };
    // The listed tables by code (one statement, the codes bound as an array).
    QVector<TLinha> Linhas();
    // "Confirmar": true after the joined message (close with OK).
    bool Confirmar();

    // "Desfazer": the joins of the principal table, as the pop-up lists them.
    struct TEntradaDesfazer {
        int Id = 0;
        QString Texto;
        bool Habilitada = false;
    };
    QVector<TEntradaDesfazer> Juncoes();
    bool TemJuncoes();
    // Undoes one join; true when undone (Desfez).
    bool Desfazer(int AId);
    bool Desfez() const { return FDesfez; }

private:
    TController_Mesa& m;
    IPerguntasClassicas& p;
    std::unique_ptr<domain::TMesa> FPrincipal;
    QList<int> FLista;
    bool FDesfez = false;
};

// "Seleciona Mesa": open tables with a customer name, by that name.
struct TMesaPorNome {
    int CodMesa = 0;
    QString Exibicao;  // customer name, " - ", table name
};
QVector<TMesaPorNome> MesasAbertasComNome(bd::Conexao& AConexao);

} // namespace mesalto::mesa
