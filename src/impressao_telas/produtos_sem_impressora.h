#pragma once
// The products the login finds without a printer, and giving one a printer.
// A printer is given through the product-to-printer links (on the facade
// when the product has one), the same links the login checks and production
// prints by, so the list empties as products are linked.

#include "plataforma/bd/conexao.h"

#include <QDialog>
#include <QList>
#include <functional>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace mesalto::impressao {

struct TProdutoSemImpressora {
    int CodProduto = 0;
    QString Descricao;
};
// Active products that reach no printer, by description.
QList<TProdutoSemImpressora> ProdutosSemImpressora(bd::Conexao& c);
// Links the product (its facade when it has one) to the registered printer;
// a link already there is kept. False when the product or printer is unknown.
bool VincularImpressoraProduto(bd::Conexao& c, int CodProduto, int ImpressoraId);

// "Lista de Impressoras": the usable registered printers for one product.
class TFListaImpressoras : public QDialog {
    Q_OBJECT
public:
    TFListaImpressoras(bd::Conexao& c, int CodProduto, QWidget* APai = nullptr);

    QComboBox* ComboBox1() const { return cbImpressoras; }
    QPushButton* BotaoGravar() const { return btnGravar; }
    void Gravar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bd::Conexao& m_c;
    int m_produto;
    QComboBox* cbImpressoras;
    QPushButton *btnGravar, *btnSair;
};

// "Lista de Produtos sem impressora", shown by the login.
class TFProdSemImpressora : public QDialog {
    Q_OBJECT
public:
    explicit TFProdSemImpressora(bd::Conexao& c, QWidget* APai = nullptr);

    // Left through "Sair": the login is abandoned.
    bool sair = false;

    QTableWidget* Produtos() const { return grdProdutos; }
    QPushButton* BotaoAlterar() const { return btnAlterar; }
    QPushButton* BotaoSair() const { return btnSair; }
    void Recarregar();
    void Alterar();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bd::Conexao& m_c;
    QList<TProdutoSemImpressora> m_produtos;
    QTableWidget* grdProdutos;
    QPushButton *btnAlterar, *btnSair;
};

// The login's opener: the list shown modally; true when left through "Sair".
void InstalarProdutosSemImpressora(std::function<bd::Conexao*()> AConexao);

} // namespace mesalto::impressao
