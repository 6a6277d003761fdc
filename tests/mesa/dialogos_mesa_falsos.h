/*
 * Answers come from public fields a test sets beforehand, or are fixed in the method, and go back
 * through the reference parameters. Log lines go to a list the caller owns, so they keep their
 * order among anything else written there. AbrirMesa works through the real controller and
 * EscolherItem through the installed hook; the other methods use neither.
 */
#pragma once
// Recording stand-in for the table operations' dialogs.

#include "mesa/controller_mesa.h"
#include "plataforma/nucleo/frase_operador.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/funcoes_mesa_v2.h"

#include <QStringList>
#include <stdexcept>

namespace mesalto::mesa::teste_mesa {

// The operation dialogs: answers from the test, every call logged.
class DialogosMesaFalsos : public IDialogosMesaV2 {
public:
    // Both references are kept, not copied: the list and the controller must outlive this object.
    DialogosMesaFalsos(QStringList& l, TController_Mesa& c) : log(l), ctrl(c) {}
    std::unique_ptr<domain::TMesa> AbrirMesa(const QString& nome, bool fixa) override {
        log << QStringLiteral("abrir|%1|%2").arg(nome).arg(fixa);
        // With the default 0 no table is opened and the caller gets null. A positive code, not the
        // name asked for, picks the table, which is loaded again after opening so the caller sees
        // its stored state.
        if (abrirCod <= 0)
            return nullptr;
        ctrl.AbrirMesa(abrirCod, 1, 1, {}, {}, {});
        return ctrl.CarregarMesa(abrirCod);
    }
    bool SelecionarAtendente(const QString& t, const QString& mesa, int atual, int& cod, QString& nome) override {
        log << QStringLiteral("atendente|%1|%2|%3").arg(t, mesa).arg(atual);
        cod = atendente;
        // 2 gives BETO and any other value ANA; with 0 the outputs are still written, but the
        // choice is refused.
        nome = atendente == 2 ? QStringLiteral("BETO") : QStringLiteral("ANA");
        return atendente > 0;
    }
    bool NomeCliente(const QString&, QString& nome, QString& tel, const QString&) override {
        nome = QStringLiteral("Carla");
        tel = QStringLiteral("5511");
        return true;
    }
    bool MotivoCancelamento(const QString& t, const QString&, const QString&, const QString& cons, bool pedir,
                            bool obrig, QString& motivo, const QString& conf, bool destr, const QString& mesa) override {
        log << QStringLiteral("motivo|%1|%2|%3|%4|%5|%6|%7").arg(t, cons).arg(pedir).arg(obrig).arg(conf).arg(destr).arg(mesa);
        // The reason is filled in even when confirmar is false, and keeps its outer spaces, so
        // trimming is left to the caller.
        motivo = pedir ? motivoDigitado : QString();
        return confirmar;
    }
    bool PerguntarInteiro(const QString&, const QString&, int& v, int, int) override {
        v = 3;
        return true;
    }
    bool QuemPaga(const QString&, int, bool&, QString&) override { return true; }
    bool Pagamento(int pedido, bool, const QString&) override {
        // ganchos is 1 only if both hooks are set at the moment of the call. The line is logged
        // before the throw, so a failed payment leaves it too.
        log << QStringLiteral("pagamento|%1|ganchos=%2").arg(pedido).arg(CancelarMesaNoPagamento && LancarItensNoPagamento);
        if (pagamentoFalha)
            throw erros::ErroOperador("tela de pagamento caiu");
        return true;
    }
    bool TransferirMesa(const domain::TMesa&, int&) override { return false; }
    bool JuntarMesas(const QString& primeira, int& principal, bool&) override {
        log << QStringLiteral("juntar|%1").arg(primeira);
        principal = 1;
        return true;
    }
    // The table on screen the receiving was opened with.
    bool ReceberMesasJuntas(int& cod) override {
        recebeuNaTela = cod;
        return false;
    }
    // Stays -1 until the dialog is called, which tells "never opened" from "opened with 0".
    int recebeuNaTela = -1;
    // With a destination set, the dialog "moved" the item there (nothing is written).
    bool TransferirProduto(const domain::TMesa&, int, int& destino) override {
        // Written on a refusal too: with the default 0 the caller's destination becomes 0.
        destino = transferirPara;
        return transferirPara > 0;
    }
    int Cardapio(int, int, const QString&) override { return 0; }
    bool ClienteItem(const QString& mesa, int pedido, const QString& item, double v, bool alterar,
                     QString& nome) override {
        // Logs whether there is an order, not its number, so the expected line does not depend on
        // a generated code.
        log << QStringLiteral("clienteitem|%1|%2|%3|%4|%5").arg(mesa).arg(pedido > 0).arg(item).arg(v).arg(alterar);
        nome = QStringLiteral("  rita ");
        return true;
    }
    int GetAtendente(int cod, bool podeCancelar) override {
        log << QStringLiteral("getatendente|%1|%2").arg(cod).arg(podeCancelar);
        return 4;
    }
    // The installed picker, as the program's dialogs do.
    std::optional<bool> EscolherItem(const QString& t, const QString& nome, int pedido, int inicial, bool motivo,
                                     int& numero, int& seq, QString& m) override {
        // An empty result means no picker is installed, which is distinct from false, the answer
        // of a picker that ran.
        if (!AbridorEscolherItemV2)
            return std::nullopt;
        return AbridorEscolherItemV2(t, nome, pedido, inicial, motivo, numero, seq, m);
    }

    QStringList& log;
    TController_Mesa& ctrl;
    int abrirCod = 0;
    int transferirPara = 0;
    int atendente = 2;
    QString motivoDigitado = QStringLiteral("  cliente desistiu ");
    bool confirmar = true;
    bool pagamentoFalha = false;
};

} // namespace mesalto::mesa::teste_mesa
