#include "cadastro_telas/editar_lista.h"

#include "cadastro_telas/botao_p.h"
#include "controles/grid/db_grid.h"

#include "cadastro/funcoes.h"
#include "cadastro/regras.h"

#include <QCheckBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace mesalto::cadastro {

TFEditarLista::TFEditarLista(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FEditarLista"));
    setWindowTitle(QStringLiteral("Alterar Coluna"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    setFixedSize(164, 381);
    clCampos = new QListWidget(this);
    clCampos->setObjectName(QStringLiteral("clCampos"));
    clCampos->setGeometry(4, 4, 156, 250);
    Label3 = new QLabel(QStringLiteral("Tamanho da Fonte"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(6, 260, 150, 16);
    EdtFonte = new QLineEdit(this);
    EdtFonte->setObjectName(QStringLiteral("EdtFonte"));
    EdtFonte->setGeometry(6, 278, 60, 22);
    EdtFonte->setValidator(new QIntValidator(1, 99, EdtFonte));
    EdtFonte->installEventFilter(this);
    CBNegrito = new QCheckBox(QStringLiteral("Negrito"), this);
    CBNegrito->setObjectName(QStringLiteral("CBNegrito"));
    CBNegrito->setGeometry(76, 280, 80, 20);
    btnLimparXXX = interno::BotaoCadastro(this, QStringLiteral("btnLimparXXX"), QStringLiteral("Restaurar Padrão"),
                                          QString(), 6, 310);
    btnLimparXXX->setGeometry(6, 310, 152, 60);
    connect(btnLimparXXX, &QToolButton::clicked, this, [this] {
        Restaurar = true;
        accept();
    });
}

void TFEditarLista::Preencher(const controles::TDBGridC& grade)
{
    clCampos->clear();
    for (const ItemEditarLista& i : ItensEditarLista(grade.ColunasGrade())) {
        auto* item = new QListWidgetItem(i.Titulo, clCampos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i.Marcado ? Qt::Checked : Qt::Unchecked);
    }
    CBNegrito->setChecked(grade.Negrito());
    EdtFonte->setText(QString::number(grade.TamanhoFonte()));
    Restaurar = false;
}

void TFEditarLista::Aplicar(controles::TDBGridC& grade) const
{
    if (Restaurar) {
        grade.RestaurarPadrao();
        grade.SetTamanhoFonte(8);
        grade.SetNegrito(false);
        return;
    }
    std::vector<ItemEditarLista> itens;
    for (int i = 0; i < clCampos->count(); ++i)
        itens.push_back({clCampos->item(i)->text(), clCampos->item(i)->checkState() == Qt::Checked});
    std::vector<ColunaGrade> colunas = grade.ColunasGrade();
    AplicarEditarLista(colunas, itens);
    grade.AplicarColunasGrade(colunas);
    // An empty or odd size keeps the grid's font as it was.
    if (const int fonte = LerTamanhoFonte(EdtFonte->text()); fonte > 0)
        grade.SetTamanhoFonte(fonte);
    grade.SetNegrito(CBNegrito->isChecked());
}

void TFEditarLista::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    clCampos->setFocus();
    if (clCampos->count() > 0 && !clCampos->currentItem())
        clCampos->setCurrentRow(0);
}

void TFEditarLista::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFEditarLista::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtFonte && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void EditarLayoutGrid(const QString& modulo, controles::TDBGridC& grade, QWidget* pai)
{
    Q_UNUSED(modulo);
    {
        TFEditarLista f(pai);
        f.Preencher(grade);
        f.exec();
        f.Aplicar(grade);
    }
    LiberaMemoria();
}

} // namespace mesalto::cadastro
