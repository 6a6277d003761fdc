#pragma once
// The frame both menu wizards share: header with its steps, pages without
// tabs, footer, and Esc that cancels unless a text field keeps it.

#include <QDialog>
#include <QStringList>
#include <functional>

class QKeyEvent;
class QStackedWidget;

namespace mesalto::controles {
class TWizardHeaderC;
class TWizardFooterC;
} // namespace mesalto::controles

namespace mesalto::cardapio_telas {

struct TMolduraAssistente {
    controles::TWizardHeaderC* Cabecalho = nullptr;
    QStackedWidget* Etapas = nullptr;
    controles::TWizardFooterC* Rodape = nullptr;
};

// A 900 x 620 wizard window titled `titulo` with `passos` steps.
TMolduraAssistente CriarMolduraAssistente(QDialog* d, const QString& nome, const QString& titulo, const QString& eyebrow,
                                          const QStringList& passos);
// True when the key was the wizard's Esc (cancelled or kept by a text field).
bool EscDoAssistente(QKeyEvent* e, const std::function<void()>& cancelar);

} // namespace mesalto::cardapio_telas
