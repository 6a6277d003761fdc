#pragma once
// The papers of finished counter and delivery orders, printed off the GUI
// thread: the close answers at once, whatever the printer does, and the
// papers are settled after. One thread of the program, with its own
// connection (made from the program's parameters) and its own print unit,
// which asks nothing (the questions the settings ask are asked before, on
// the GUI thread, by a close that then prints there). Orders print in the
// order given, each from the delivery queue (entrega_fila.h), no paper
// waiting on a printer: the thread follows the papers CUPS still prints and
// marks an order's lines once CUPS completed them all. What this workstation
// could not print (a queue that refused it, a job CUPS aborted or cancelled)
// the print server prints, and the operator is told which printer did not
// print.
#include "impressao/entrega_fila.h"
#include "impressao/impressores.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/gancho.h"

#include <QString>
#include <functional>
#include <memory>

namespace mesalto::impressao {

// Tells the operator (on the GUI thread) what a finished order did not
// print; unset: the text goes to the error log only.
inline TGancho<void(const QString& texto)> AvisoImpressaoEntrega{"impressao::AvisoImpressaoEntrega"};

class TImpressaoSegundoPlano {
public:
    // `parametros` is read on the caller's thread at each order (a program
    // connected again elsewhere follows it). `opcoes` for the thread's unit.
    TImpressaoSegundoPlano(std::function<bd::ParametrosConexao()> parametros, OpcoesImpressao opcoes = {});
    // Prints what was given, then ends the thread.
    ~TImpressaoSegundoPlano();

    // Queues the order's papers; returns at once.
    void ImprimirEntrega(int codEntrega, bool alteracao);
    // Follows the papers of a run printed elsewhere (on the GUI thread) that
    // CUPS still prints, as the thread follows its own.
    void Acompanhar(int codEntrega, const ResultadoEntregaFila& r);
    // Orders given and not sent yet.
    int Pendentes() const;
    // Waits until every order given was sent (false at the deadline).
    bool Esperar(int ms) const;
    // Orders whose papers CUPS still prints, followed by the thread.
    int Acompanhados() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

// The program's instance (none until started: the papers then print on the
// caller's thread).
TImpressaoSegundoPlano* ImpressaoSegundoPlano();
void IniciarImpressaoSegundoPlano(std::function<bd::ParametrosConexao()> parametros, OpcoesImpressao opcoes = {});
void EncerrarImpressaoSegundoPlano();

// The papers of a finished order from the delivery queue: on the program's
// thread of papers when the settings ask no question for it, else here, on
// the caller's thread through `unidade` (its questions asked) and `c`.
// What did not print is told through AvisoImpressaoEntrega.
void ImprimirEntregaFinalizada(TImpressoresRestV3& unidade, bd::Conexao& c, int codEntrega, bool alteracao);

} // namespace mesalto::impressao
