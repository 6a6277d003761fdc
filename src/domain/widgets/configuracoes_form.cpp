/*
 * Walks the form's bound controls and moves their values from or to the configuration controller,
 * with the loading notice held by a scope object so that it ends on every exit.
 */
#include "domain/widgets/configuracoes_form.h"

#include "domain/widgets/conf_componente.h"

#include <vector>

namespace mesalto::domain {

namespace {

class JanelaCarregando {
public:
    // If this first call throws, the object was never built, so the destructor does not make the
    // closing call.
    explicit JanelaCarregando(const TCarregando& f) : m_f(f) {
        if (m_f)
            m_f(true);
    }
    ~JanelaCarregando() {
        if (!m_f)
            return;
        try {
            m_f(false);
        } catch (...) {
            // Closing the window must not hide the error that is on its way.
        }
    }
    JanelaCarregando(const JanelaCarregando&) = delete;
    JanelaCarregando& operator=(const JanelaCarregando&) = delete;

private:
    // A reference, not a copy: the callback must outlive this object, as the callers' parameter
    // does.
    const TCarregando& m_f;
};

// The interface is not a QObject, so every child is listed and tested by dynamic_cast. A null form
// gives an empty list, and the run then touches no key.
std::vector<IconfComponenteC*> componentes(QWidget* AForm) {
    std::vector<IconfComponenteC*> r;
    if (!AForm)
        return r;
    for (QObject* o : AForm->findChildren<QObject*>())
        if (auto* c = dynamic_cast<IconfComponenteC*>(o))
            r.push_back(c);
    return r;
}

} // namespace

void CarregarConfiguracoes(TController_Config& AController, QWidget* AForm,
                           const TCarregando& ACarregando) {
    JanelaCarregando janela(ACarregando);
    for (IconfComponenteC* c : componentes(AForm))
        c->SetConteudo(
            AController.LerConfig(0, c->GetChave(), c->GetNome(), c->GetIdentificador()));
}

void GravarConfiguracoes(TController_Config& AController, QWidget* AForm,
                         const TCarregando& ACarregando) {
    JanelaCarregando janela(ACarregando);
    // Declared after the window object and so destroyed before it: an unconfirmed transaction ends
    // before the closing call is made.
    bd::Transacao t(AController.Conexao());
    for (IconfComponenteC* c : componentes(AForm))
        AController.GravarConfig(0, c->GetChave(), c->GetNome(), c->GetIdentificador(),
                                 c->GetConteudo());
    t.confirmar();
}

} // namespace mesalto::domain
