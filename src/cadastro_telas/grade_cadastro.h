#pragma once
// TGradeCadastro: the grid of the list, search and history windows. A table
// view over the dataset's visible fields with what those windows need of the
// older grid: ordering by a title click (" ↓" ascending, " ↑" descending, bold
// title), clearing the title marks, column captions and visibility, font size
// and bold, and the column text stored with the employee's layout.

#include "cadastro/configuracao.h"
#include "cadastro/regras.h"

#include <QTableView>
#include <functional>
#include <map>

namespace mesalto::dados {
class ConjuntoDados;
class ModeloConjunto;
} // namespace mesalto::dados

namespace mesalto::cadastro {

class ModeloTitulos;

class TGradeCadastro : public QTableView, public IGradeConfiguravel {
    Q_OBJECT
public:
    explicit TGradeCadastro(QWidget* pai = nullptr);
    ~TGradeCadastro() override;

    void SetDados(dados::ConjuntoDados* ds);

    // IGradeConfiguravel
    QString Nome() const override { return objectName(); }
    QString LayoutAtual() const override;
    bool AplicarLayout(const QString& texto) override;
    int TamanhoFonte() const override;
    void SetTamanhoFonte(int pontos) override;
    bool Negrito() const override;
    void SetNegrito(bool negrito) override;
    dados::ConjuntoDados* Dados() const override { return m_ds; }
    void LimparTitulos() override;

    // Columns, in view order (the dataset's visible fields).
    int Colunas() const;
    QString CampoDaColuna(int coluna) const;
    QString TituloDaColuna(int coluna) const;
    bool TituloNegrito(int coluna) const;
    bool ColunaVisivel(int coluna) const;
    // Field names of the visible columns, in order.
    QStringList ColunasVisiveis() const;
    std::vector<ColunaGrade> ColunasGrade() const;
    void AplicarColunasGrade(const std::vector<ColunaGrade>& colunas);
    // Default columns: captions from the fields' labels; a column captioned
    // with its bare field name hidden.
    void RestaurarPadrao();

    // Title-click ordering of column `coluna` (ascending, then descending).
    void OrdenarPelaColuna(int coluna);
    // The same for the first column of field `campo` (any case).
    void Ordenar(const QString& campo);

    bool OrdenaPorTitulo = true;              // _01OrdenaPorTitulo
    std::function<void()> DepoisDeOrdenar;    // _04DepoisdeOrdenarLista
    std::function<void()> LimparOrdenacaoSalva; // _09DBLookupOrdenacao set to none
    std::function<void()> DuploClique;
    std::function<void()> Enter;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    struct EstadoColuna {
        QString Titulo;
        bool Visivel = true;
        bool Negrito = false;
    };
    EstadoColuna& estado(int coluna);
    const EstadoColuna* estadoConst(int coluna) const;
    void aplicarVisibilidade();
    void seguirCursor(int linha);

    friend class ModeloTitulos;
    dados::ConjuntoDados* m_ds = nullptr;
    dados::ModeloConjunto* m_modelo = nullptr;
    ModeloTitulos* m_titulos = nullptr;
    std::map<QString, EstadoColuna> m_colunas; // by field name
    bool m_movendo = false;
};

} // namespace mesalto::cadastro
