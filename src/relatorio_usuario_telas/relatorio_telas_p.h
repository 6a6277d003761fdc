/*
 * Places child widgets at absolute pixel positions and hands back raw pointers that the Qt parent
 * owns, so callers never delete them. No layout manager is involved: the caller picks coordinates
 * that fit together. A grid is bound to its dataset by grade, and mostrarSo then narrows the
 * columns that grid already holds.
 */
#pragma once
// Internal pieces shared by the report designer's screens: the module's name
// and register declaration, and the small builders of their fixed layouts.

#include "cadastro_telas/controles_formulario.h"
#include "controles/grid/db_grid.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QToolButton>

namespace mesalto::relatorio_usuario::interno {

inline const QString kModulo = QStringLiteral("Relatório");

inline cadastro::DeclaracaoCadastro declaracao()
{
    cadastro::DeclaracaoCadastro d;
    d.Modulo = kModulo;
    d.Tabela = QStringLiteral("relatorio");
    d.Chave = QStringLiteral("codrelatorio");
    return d;
}

// The height is fixed at 16 pixels and the width does not follow the text, so a caption longer
// than 120 pixels needs its own largura.
inline QLabel* rotulo(QWidget* pai, const QString& texto, int x, int y, int largura = 120)
{
    auto* l = new QLabel(texto, pai);
    l->setGeometry(x, y, largura, 16);
    return l;
}

inline QToolButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica, int x, int y,
                          int largura = 57, int altura = 49)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setGeometry(x, y, largura, altura);
    return b;
}

// Text and tooltip are left empty because the arrow is the button's whole face; the width is fixed
// at 31.
inline QToolButton* seta(QWidget* pai, const char* nome, Qt::ArrowType a, int x, int y, int altura)
{
    auto* b = botao(pai, nome, {}, {}, x, y, 31, altura);
    b->setArrowType(a);
    b->setAutoRaise(true);
    return b;
}

// A grid listing `q`, read-only, whole rows.
inline controles::TDBGridC* grade(QWidget* pai, const char* nome, dados::Consulta& q, int x, int y, int l, int a)
{
    auto* g = new controles::TDBGridC(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setGeometry(x, y, l, a);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->SetDataSource(&q);
    return g;
}

// Only the labelled columns are shown.
inline void mostrarSo(controles::TDBGridC* g, const QStringList& campos)
{
    // This is a copy of the grid's columns, so nothing changes on screen until
    // AplicarColunasGrade. The name match is case-sensitive.
    auto colunas = g->ColunasGrade();
    for (auto& c : colunas)
        c.Visivel = campos.contains(c.Campo);
    g->AplicarColunasGrade(colunas);
    g->resizeColumnsToContents();
}

inline void aviso(const QString& m) { shell::ExibirMensagem(m); }

inline bool numericoOuCalculado(const QString& tipo)
{
    return tipo == u"TFloatField" || tipo == u"Calculado";
}

} // namespace mesalto::relatorio_usuario::interno
