#pragma once
// Read-only card of the current record of a dataset: for each field a small
// title and, under it, the value in bold, in two columns; a field marked
// LinhaInteira takes a whole row. Follows the dataset through its link and
// repaints on every record, data or activation change; holds no copy of data.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/ligacao_dados.h"

#include <QVector>

namespace mesalto::controles {

struct TCampoFichaC {
    QString Campo;
    QString Titulo;  // empty: Campo is shown
    bool LinhaInteira = false;
};

// Where each field's block starts: x, y and width; rows of two half-width
// fields, left then right; a whole-row field always starts a new row.
QVector<QRect> DisporFicha(const QVector<TCampoFichaC>& campos, int largura, int passo,
                           int margem, int vao);

class TFichaC : public TControleJanelaC, private TLigacaoDadosC {
    Q_OBJECT
public:
    explicit TFichaC(QWidget* parent = nullptr);

    void SetDataSource(mesalto::dados::ConjuntoDados* ds);
    mesalto::dados::ConjuntoDados* DataSource() const { return Conjunto(); }

    const QVector<TCampoFichaC>& Campos() const { return FCampos; }
    void SetCampos(const QVector<TCampoFichaC>& campos);
    TCampoFichaC& Acrescentar(const QString& campo, const QString& titulo, bool linhaInteira);

    // 0 title, 1 value, 2 background; clDefault: the palette's colour.
    TColor Cor(int indice) const;
    void SetCor(int indice, TColor cor);

    // The display text of that field of the current record; empty without an
    // open dataset or such a field.
    QString ValorDoCampo(const QString& nome) const;
    void Atualizar() { update(); }

protected:
    void Pintar(QPainter& p) override;
    void resizeEvent(QResizeEvent* e) override;
    // The card's own link (TFichaLinkC): every notice repaints it.
    void AtivoMudou() override { Atualizar(); }
    void DadosMudaram() override { Atualizar(); }
    void Rolou() override { Atualizar(); }
    void RegistroMudou(int) override { Atualizar(); }

private:
    QVector<TCampoFichaC> FCampos;
    TColor FCores[3] = {clDefault, clDefault, clDefault};
};

} // namespace mesalto::controles
