#pragma once
// Pieces shared by the list and search windows.

#include <QString>
#include <functional>

class QComboBox;
class QEvent;
class QObject;
class QWidget;

namespace mesalto::dados {
class Consulta;
}

namespace mesalto::controles {
class TDBGridC;
class TDBLookupComboBoxC;
}

namespace mesalto::cadastro {
}

namespace mesalto::cadastro::interno {

// Takes the focus off the active control so a pending text reaches its field.
void TirarFoco(QWidget* janela);

// Enter on a control of `janela` moves the focus on like Tab; on a button
// it clicks it. True when the key was taken.
bool EnterComoTab(QWidget* janela, QObject* o, QEvent* e);

// Focuses the first control that takes Tab in `painel` (the upper panel
// comes first in tab order); otherwise the window's first one.
void FocarPrimeiro(QWidget* janela, QWidget* painel);

// The saved-ordering lookup of a list or search window over `ordenacoes`
// (codordenacao shown as nomeordenacao); `aoMudar` runs on the operator's
// choice and when a title click clears it.
controles::TDBLookupComboBoxC* NovoLookupOrdenacao(QWidget* pai, std::function<void()> aoMudar);
// The lookup shows `chave` (nothing for 0) without counting as a choice.
void MostrarOrdenacao(controles::TDBLookupComboBoxC* combo, int chave);

// The ordering chosen in `combo` applied to `grade` (its row's
// posicionainiciolista); nothing for none.
void AplicarOrdenacaoEscolhida(controles::TDBLookupComboBoxC* combo, dados::Consulta& ordenacoes,
                               dados::Consulta& lista, controles::TDBGridC& grade, int& ultimaOrdenacao);

// The grid of the list, search and history windows: whole rows, read only,
// ordered by a title click.
controles::TDBGridC* NovaGradeLista(QWidget* pai);

// The employee's layout of `janela`'s grid, on the list query's connection.
void CarregarLayout(const QWidget* janela, dados::Consulta* lista, controles::TDBGridC* grade, int& ultimaOrdenacao);
void SalvarLayout(const QWidget* janela, dados::Consulta* lista, controles::TDBGridC* grade, int ultimaOrdenacao);

} // namespace mesalto::cadastro::interno
