#pragma once
// TDBGridC: the data grid of the registers and classic screens, a table view
// over a dataset. A title click orders by that column (an arrow " ↓" or " ↑"
// on the caption and a bold title), either in memory (IndexFieldNames) or
// through the list pager; rows are zebra striped; "marker" columns show a
// Boolean field as a picture and toggle it with a left click.
// Its columns follow the dataset's visible fields; their captions belong to
// the grid and are matched by field name, so they survive a reopen.

#include "cadastro/configuracao.h"
#include "cadastro/regras.h"
#include "controles/foundation/ligacao_dados.h"

#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mesalto::dados {
class Campo;
class ModeloConjunto;
} // namespace mesalto::dados

namespace mesalto::orm {
class TPaginacao;
}

namespace mesalto::controles {

class TDBLookupComboBoxC;

struct TColunaDBGridC {
    QString FieldName;
    QString Caption;
    bool Negrito = false;
    bool Visivel = true;
    // Position in the view (model column).
    int Indice = -1;
};

// How TDBGridC::LargurasPeloConteudo measures and keeps the widths.
struct TLargurasPeloConteudoC {
    // The screen paints the rows bold (its own _OnDrawColumnCell).
    bool Negrito = false;
    // This field's column takes the room the grid has over; empty: none.
    QString Elastica = {};
    // Measured again whenever rows arrive or change and the columns are rebuilt.
    bool AoChegarLinhas = false;
};

class TDBGridC : public QTableView, public cadastro::IGradeConfiguravel {
    Q_OBJECT
public:
    explicit TDBGridC(QWidget* pai = nullptr);
    ~TDBGridC() override;

    void SetDataSource(dados::ConjuntoDados* ds);
    dados::ConjuntoDados* DataSet() const { return FLink.DataSet(); }
    dados::ModeloConjunto* Modelo() const { return FModelo; }

    // The columns in view order.
    const std::vector<TColunaDBGridC*>& Columns() const { return FColunas; }
    TColunaDBGridC* Coluna(const QString& campo) const;

    bool _01OrdenaPorTitulo = false;
    std::function<void(TColunaDBGridC*)> _03AntesdeOrdenarLista;
    std::function<void(TColunaDBGridC*)> _04DepoisdeOrdenarLista;
    QPointer<TDBLookupComboBoxC> _09DBLookupOrdenacao;
    bool _10UsaCampoMarcador = false;
    // Marker field names separated by ",".
    QString _11CampoMarcador;
    bool _11ApplyAposMarcador = false;
    QPixmap _12ImgTrue, _13ImgFalse;
    // Called after the grid painted a cell (painter, cell, column, selected).
    std::function<void(QPainter&, const QRect&, TColunaDBGridC*, bool)> _OnDrawColumnCell;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, const QPoint&)> _OnMouseUP;
    std::function<void()> _OnDepoisExecutarMarcador;
    QPointer<orm::TPaginacao> _Paginacao;
    // Double click anywhere on the grid; Enter / Return (the key is then taken).
    std::function<void()> _OnDblClick;
    std::function<void()> _OnEnter;

    // What the registers' layout routines use: the column text stored with
    // the employee's layout (one line per column: field, visible 0/1, width
    // and caption, tab-separated), font size and bold, and the visible columns.
    QString Nome() const override { return objectName(); }
    QString LayoutAtual() const override;
    bool AplicarLayout(const QString& texto) override;
    int TamanhoFonte() const override;
    void SetTamanhoFonte(int pontos) override;
    bool Negrito() const override;
    void SetNegrito(bool negrito) override;
    dados::ConjuntoDados* Dados() const override { return DataSet(); }

    // By view column (model column).
    int Colunas() const { return int(FColunas.size()); }
    QString CampoDaColuna(int coluna) const;
    QString TituloDaColuna(int coluna) const;
    bool TituloNegrito(int coluna) const;
    bool ColunaVisivel(int coluna) const;
    // Field names of the visible columns, in order.
    QStringList ColunasVisiveis() const;
    std::vector<cadastro::ColunaGrade> ColunasGrade() const;
    void AplicarColunasGrade(const std::vector<cadastro::ColunaGrade>& colunas);
    // Default columns: captions from the fields' labels; a column captioned
    // with its bare field name hidden.
    void RestaurarPadrao();
    void OrdenarPelaColuna(int coluna);

    // Captions lose their arrows and titles their bold.
    void LimparTitulos() override;
    // With a pager, a saved ordering reopens the list on the database,
    // sorted by the fields' origins; without one, false (sorted in memory).
    bool OrdenarPor(const std::vector<std::pair<QString, bool>>& campos, bool posicionarNoInicio) override;
    // Orders by the first column of that field (names compared in upper case).
    void Ordenar(const QString& campo);
    // The title-click ordering: ascending first, then descending, and so on.
    void OrdenarPelaColuna(TColunaDBGridC* coluna);
    // Whether the field is one of the marker fields.
    bool EhMarcador(const QString& campo) const;

    // Each shown column as wide as its title, in the font the header paints
    // it, and the widest text of every row, in the grid's font or bold; the
    // grid scrolls sideways when they outgrow it. Call after SetDataSource:
    // the re-measure must follow the header's own reset.
    void LargurasPeloConteudo(const TLargurasPeloConteudoC& opcoes = {});

    // Background of a data row (0-based view row): odd record numbers grey.
    static QColor CorDaLinha(int linha);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    class TModeloTitulosC;
    class TDelegadoC;
    void Reconstruir();
    void CliqueNoTitulo(int secao);
    void ExecutarMarcador();
    void SincronizarCursor();
    void AplicarVisibilidade();
    void MedirPeloConteudo(const TLargurasPeloConteudoC& opcoes);

    TLigacaoDadosC FLink;
    dados::ModeloConjunto* FModelo = nullptr;
    TModeloTitulosC* FTitulos = nullptr;
    std::vector<std::unique_ptr<TColunaDBGridC>> FTodas;
    std::vector<TColunaDBGridC*> FColunas;
    bool FSincronizando = false;
    std::optional<TLargurasPeloConteudoC> FLargurasPeloConteudo;
    bool FMedidaLigada = false;
};

} // namespace mesalto::controles
