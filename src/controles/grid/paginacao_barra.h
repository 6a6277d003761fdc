#pragma once
// TBarraPaginacaoC: the widgets of a list pager (field and operator combos,
// search edit, rows per page, range and page labels, first/previous/five
// numbered/next/last buttons) bound to one TPaginacao. The rules stay in
// the pager; this class only mirrors its state and forwards clicks.

#include "orm/paginacao.h"

#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace mesalto::controles {

class TBarraPaginacaoC : public QWidget {
    Q_OBJECT
public:
    explicit TBarraPaginacaoC(orm::TPaginacao& paginacao, QWidget* pai = nullptr);

    QComboBox* CbCampoPesquisa() const { return m_campo; }
    QComboBox* CbOperadorPesquisa() const { return m_operador; }
    QComboBox* CbLimit() const { return m_limite; }
    QLineEdit* EdtPesquisa() const { return m_pesquisa; }
    QLabel* LbRegistros() const { return m_registros; }
    QLabel* LbPagina() const { return m_pagina; }
    QToolButton* BtnPg(int i) const { return m_botoes.at(size_t(i)); }
    QToolButton* BtnPrimeira() const { return m_primeira; }
    QToolButton* BtnUltima() const { return m_ultima; }

    // Reads the pager's state into the widgets (after every opening).
    void Atualizar();

private:
    // Runs a pager move; a database failure is shown (RelatarControleDB),
    // never thrown through the event loop.
    void Abrir(const std::function<void()>& mover);

    orm::TPaginacao& m_pag;
    QComboBox* m_campo;
    QComboBox* m_operador;
    QComboBox* m_limite;
    QLineEdit* m_pesquisa;
    QLabel* m_registros;
    QLabel* m_pagina;
    QToolButton* m_primeira;
    QToolButton* m_anterior;
    QToolButton* m_proxima;
    QToolButton* m_ultima;
    std::array<QToolButton*, 5> m_botoes{};
    bool m_atualizando = false;
};

} // namespace mesalto::controles
