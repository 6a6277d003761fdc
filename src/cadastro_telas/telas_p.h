#pragma once
// Pieces shared by the list and search windows.

#include <QString>

class QComboBox;
class QWidget;

namespace mesalto::dados {
class Consulta;
}

namespace mesalto::cadastro {
class TGradeCadastro;
}

namespace mesalto::cadastro::interno {

// Takes the focus off the active control so a pending text reaches its field.
void TirarFoco(QWidget* janela);

// Fills the ordering lookup from `ordenacoes` and selects `chave` (none for 0).
void PreencherOrdenacoes(QComboBox* combo, dados::Consulta* ordenacoes, int chave);

// The ordering chosen in `combo` applied to `grade` (its row's
// posicionainiciolista); nothing for none.
void AplicarOrdenacaoEscolhida(QComboBox* combo, dados::Consulta& ordenacoes, dados::Consulta& lista,
                               TGradeCadastro& grade, int& ultimaOrdenacao);

// The employee's layout of `janela`'s grid, on the list query's connection.
void CarregarLayout(const QWidget* janela, dados::Consulta* lista, TGradeCadastro* grade, int& ultimaOrdenacao);
void SalvarLayout(const QWidget* janela, dados::Consulta* lista, TGradeCadastro* grade, int ultimaOrdenacao);

} // namespace mesalto::cadastro::interno
