#pragma once
// One operation of the table controller as one transaction. The outermost
// unit reads the settings afresh and, once committed, sends the dashboard
// notices its operations queued; a unit that is not committed drops its own.

#include "mesa/controller_mesa.h"
#include "plataforma/bd/conexao.h"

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

} // namespace mesalto::mesa
