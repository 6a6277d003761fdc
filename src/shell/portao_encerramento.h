#pragma once
// The closing gate's confirmations. A screen that brings its own confirmation
// dialog (the V2 restaurant screen) sets the hook for the duration of its close
// query; while it is set it answers every confirmation kind in place of the
// built-in notice, password and questions.

#include <QtGlobal>

#include <functional>

namespace mesalto::shell {

// Confirmation kinds of the closing gate, in the order the gate asks them.
enum TipoConfirmacaoEncerramento : quint8 {
    ConfirmaMesasAbertas = 0,
    ConfirmaServidorImpressao = 1,
    ConfirmaApiAplicativo = 2,
    ConfirmaIntegracaoDelivery = 3,
};

// Answers whether closing may go on past the confirmation of kind `tipo`.
using TPortaoEncerramento = std::function<bool(quint8 tipo)>;

// Empty by default: the built-in confirmations answer.
extern TPortaoEncerramento PortaoEncerramento;

// Sets the hook for one scope and empties it again on leaving, also when the
// close query throws.
class TPortaoEncerramentoAtivo {
public:
    explicit TPortaoEncerramentoAtivo(TPortaoEncerramento portao) { PortaoEncerramento = std::move(portao); }
    ~TPortaoEncerramentoAtivo() { PortaoEncerramento = nullptr; }
    TPortaoEncerramentoAtivo(const TPortaoEncerramentoAtivo&) = delete;
    TPortaoEncerramentoAtivo& operator=(const TPortaoEncerramentoAtivo&) = delete;
};

} // namespace mesalto::shell
