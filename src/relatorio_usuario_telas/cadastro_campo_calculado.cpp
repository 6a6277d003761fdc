// "Cadastro Campo": a calculated column.
#include "relatorio_usuario_telas/relatorio_telas.h"
#include "relatorio_usuario_telas/relatorio_telas_p.h"

#include "cadastro_telas/controles_formulario.h"
#include "controles/grid/db_grid.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"
#include "shell/log.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace mesalto::relatorio_usuario {

using dados::ConjuntoDados;
using dados::EstadoConjunto;
using namespace interno;

// ---- TFCadastroCampoCalculado

TFCadastroCampoCalculado::TFCadastroCampoCalculado(TDMRelatorio& dm, CampoRelatorio campo, QWidget* pai)
    : cadastro::TFCadastroBasicoPadrao(pai), m_dm(dm), m_campo(std::move(campo))
{
    setObjectName(QStringLiteral("FCadastroCampoCalculado"));
    setWindowTitle(QStringLiteral("Cadastro Campo"));
    resize(368, 251 + 56);
    QLabel* l1 = rotulo(PainelSuperior, QStringLiteral("Campo"), 8, 6);
    // The editors start from m_campo, so the same window serves a new column, with key 0, and a
    // change to an existing one.
    DBEditC1 = new QLineEdit(m_campo.caption, PainelSuperior);
    DBEditC1->setObjectName(QStringLiteral("DBEditC1"));
    DBEditC1->setGeometry(8, 22, 350, 22);
    DBEditC1->setProperty("_01Obrigatorio", true);
    DBEditC1->setProperty("_02Titulo", QVariant::fromValue<QObject*>(l1));
    rotulo(PainelSuperior, QStringLiteral("Lista de Campos"), 8, 50);
    // Lists captions because the formula names columns by caption. The column being edited is left
    // out, so that it cannot be picked into its own formula.
    DBLookupComboBoxC1 = new QComboBox(PainelSuperior);
    DBLookupComboBoxC1->setObjectName(QStringLiteral("DBLookupComboBoxC1"));
    DBLookupComboBoxC1->setGeometry(8, 66, 322, 22);
    // The numeric visible columns a formula can take.
    for (const CampoRelatorio& c : dm.Campos(m_campo.codrelatorio, true))
        if (numericoOuCalculado(c.tipocampo) && c.codrelatoriocampo != m_campo.codrelatoriocampo)
            DBLookupComboBoxC1->addItem(c.caption);
    btnAdicionarXXX = botao(PainelSuperior, "btnAdicionarXXX", QStringLiteral("+"), QStringLiteral("Adicionar"), 336, 66, 22, 21);
    btnAdicionarXXX->setAutoRaise(true);
    rotulo(PainelSuperior, QStringLiteral("Fórmula"), 8, 94);
    DBMemoC1 = new QPlainTextEdit(m_campo.formula, PainelSuperior);
    DBMemoC1->setObjectName(QStringLiteral("DBMemoC1"));
    DBMemoC1->setGeometry(8, 110, 350, 89);
    connect(btnAdicionarXXX, &QToolButton::clicked, this, [this] { btnAdicionarXXXClick(); });
}

// Appends the chosen caption, in quotes, to the end of the formula and not at the cursor. The
// spaces around it keep it apart from the operators typed beside it: "10 *" with Qtde chosen
// becomes 10 * "Qtde" followed by a space.
void TFCadastroCampoCalculado::btnAdicionarXXXClick()
{
    TirarFoco();
    // The index is -1 when the list is empty, as in a report with no suitable visible column; the
    // formula then stays unchanged.
    if (DBLookupComboBoxC1->currentIndex() < 0)
        return;
    DBMemoC1->setPlainText(DBMemoC1->toPlainText() + QStringLiteral(" \"") + DBLookupComboBoxC1->currentText() +
                           QStringLiteral("\" "));
}

void TFCadastroCampoCalculado::BtnConfirmarClick()
{
    cadastro::TFCadastroBasicoPadrao::BtnConfirmarClick();
    // A failed check returns with the window still open and the typed text intact.
    if (!cadastro::VerificaCamposObrigatorios(nullptr, this))
        return;
    try {
        // Outer spaces are dropped before the uniqueness test in CampoCalculadoGravar, so "Total "
        // is compared and stored as "Total". The formula goes as typed.
        m_campo.caption = DBEditC1->text().trimmed();
        m_campo.formula = DBMemoC1->toPlainText();
        // Keeps the key returned, so a new column stops being key 0. Gravado is set only after
        // this call returns; an exception leaves it as it was and skips Fechar.
        m_campo.codrelatoriocampo = m_dm.CampoCalculadoGravar(m_campo);
        Gravado = true;
        shell::ExibirMensagem(QStringLiteral("Operação realizada com sucesso!"));
        Fechar();
    } catch (const ErroRelatorioUsuario& e) {
        // A refusal, such as a repeated caption, is shown to the operator, who can correct it and
        // confirm again; other standard exceptions go to the log.
        aviso(e.mensagem());
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("CampoCalculado"), QStringLiteral("relatoriocampo"),
                             QStringLiteral("CampoCalculadoGravar"), e, 1);
    }
}

void TFCadastroCampoCalculado::BtnCancelarClick()
{
    // Edits live only in the editors until confirmation, so there is no stored column to restore
    // here.
    cadastro::TFCadastroBasicoPadrao::BtnCancelarClick();
    aviso(QStringLiteral("Operação Cancelada Com Sucesso!"));
    Fechar();
}

} // namespace mesalto::relatorio_usuario
