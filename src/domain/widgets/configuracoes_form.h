#pragma once
// Loading and saving every control of the settings form that binds itself to
// a keyed setting (IconfComponenteC), in the order of the form's children
// (depth first, creation order), always for company 0.
//
// ACarregando, when set, is called with true before the first control and with
// false at the end, also when a control failed (the loading window of the
// program). The first failing control stops the run and its error reaches the
// caller. Saving rewrites every bound key, changed or not, in one transaction:
// a failure leaves every key as it was. Two controls with the same key load
// the same value; on saving, the later one wins.

#include "domain/controllers/config_chave.h"

#include <QWidget>
#include <functional>

namespace mesalto::domain {

using TCarregando = std::function<void(bool Inicio)>;

void CarregarConfiguracoes(TController_Config& AController, QWidget* AForm,
                           const TCarregando& ACarregando = {});
void GravarConfiguracoes(TController_Config& AController, QWidget* AForm,
                         const TCarregando& ACarregando = {});

} // namespace mesalto::domain
