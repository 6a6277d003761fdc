#pragma once
// Pieces shared by the list and search windows.

#include <QString>

class QComboBox;
class QEvent;
class QObject;
class QWidget;

namespace mesalto::dados {
class Consulta;
}

namespace mesalto::controles {
class TDBGridC;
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

// Fills the ordering lookup from `ordenacoes` and selects `chave` (none for 0).
void PreencherOrdenacoes(QComboBox* combo, dados::Consulta* ordenacoes, int chave);

// The ordering chosen in `combo` applied to `grade` (its row's
// posicionainiciolista); nothing for none.
void AplicarOrdenacaoEscolhida(QComboBox* combo, dados::Consulta& ordenacoes, dados::Consulta& lista,
                               controles::TDBGridC& grade, int& ultimaOrdenacao);

// The grid of the list, search and history windows: whole rows, read only,
// ordered by a title click.
controles::TDBGridC* NovaGradeLista(QWidget* pai);

// The employee's layout of `janela`'s grid, on the list query's connection.
void CarregarLayout(const QWidget* janela, dados::Consulta* lista, controles::TDBGridC* grade, int& ultimaOrdenacao);
void SalvarLayout(const QWidget* janela, dados::Consulta* lista, controles::TDBGridC* grade, int ultimaOrdenacao);

} // namespace mesalto::cadastro::interno
