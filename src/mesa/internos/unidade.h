#pragma once
// One operation of the table controller as one transaction. The outermost
// unit reads the settings afresh and, once committed, sends the dashboard
// notices its operations queued; a unit that is not committed drops its own.

#include "mesa/controller_mesa.h"
#include "mesa/internos/textos.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/bd/erro.h"

#include <QRandomGenerator>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <type_traits>

namespace mesalto::mesa {

class TController_Mesa::Unidade {
public:
    explicit Unidade(TController_Mesa& c);
    ~Unidade();
    Unidade(const Unidade&) = delete;
    Unidade& operator=(const Unidade&) = delete;
    void confirmar();

private:
    TController_Mesa& m_ctrl;
    bool m_externa;
    size_t m_avisosInicio;
    bd::Transacao m_t;
    bool m_ok = false;
};

namespace internos {
// Tries of an operation that keeps losing conflicts; the last one answers.
constexpr int TentativasConflito = 5;
inline bool conflito(const std::exception& e) {
    const auto* b = dynamic_cast<const bd::ErroBD*>(&e);
    return b && b->tipo() == bd::TipoErroBD::Serializacao;
}
} // namespace internos

template <class F>
auto TController_Mesa::repetir(F&& f) -> decltype(f()) {
    if (m_c.profundidadeTransacao() > 0)
        return f(); // the outermost operation runs it again
    for (int tentativa = 1;; ++tentativa) {
        m_conflito = false;
        m_confirmou = false;
        const bool ultima = tentativa >= internos::TentativasConflito;
        try {
            if constexpr (std::is_void_v<decltype(f())>) {
                f();
                if (!m_conflito || m_confirmou || ultima)
                    return;
            } else {
                auto r = f();
                if (!m_conflito || m_confirmou || ultima)
                    return r;
            }
        } catch (const std::exception& e) {
            const bool perdeu = m_conflito || internos::conflito(e);
            if (!perdeu || m_confirmou)
                throw;
            if (ultima)
                throw erros::ErroOperador(internos::textoErro(e));
        }
        // A short random pause, so the terminals that collided do not collide again.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(QRandomGenerator::global()->bounded(5, 25) * tentativa));
    }
}

} // namespace mesalto::mesa
