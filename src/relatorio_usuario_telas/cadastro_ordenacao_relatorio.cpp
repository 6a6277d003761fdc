// "Ordenação": a visible column of the report, ascending or descending.
#include "relatorio_usuario_telas/relatorio_telas.h"
#include "relatorio_usuario_telas/relatorio_telas_p.h"

#include "cadastro_telas/controles_formulario.h"
#include "controles/grid/db_grid.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"
#include "shell/log.h"

#include <QCheckBox>
#include <QComboBox>

namespace mesalto::relatorio_usuario {

using dados::ConjuntoDados;
using dados::EstadoConjunto;
using namespace interno;

// ---- TFCadastroOrdenacaoRelatorio

TFCadastroOrdenacaoRelatorio::TFCadastroOrdenacaoRelatorio(TDMRelatorio& dm, OrdenacaoRelatorio o, QWidget* pai)
    : cadastro::TFCadastroBasicoPadrao(pai), m_dm(dm), m_o(std::move(o))
{
    setObjectName(QStringLiteral("FCadastroOrdenacaoRelatorio"));
    setWindowTitle(QStringLiteral("Ordenação"));
    resize(344, 104 + 56);
    rotulo(PainelSuperior, QStringLiteral("Campo"), 8, 6);
    DBLookupComboBoxC1 = new QComboBox(PainelSuperior);
    DBLookupComboBoxC1->setObjectName(QStringLiteral("DBLookupComboBoxC1"));
    DBLookupComboBoxC1->setGeometry(8, 22, 326, 22);
    // A column can be chosen only if it has a field name and its type has at least one filter
    // operator. The operator sees the caption; the field name travels as item data and is the part
    // that gets stored.
    for (const CampoRelatorio& c : dm.Campos(m_o.codrelatorio, true))
        if (!c.campo.isEmpty() && !OperadoresFiltro(c.tipocampo).isEmpty())
            DBLookupComboBoxC1->addItem(c.caption, c.campo);
    // For a new ordering the field is blank and findData returns -1, since blank names were left
    // out above, so the box opens with nothing chosen. The same happens when the saved field is no
    // longer in the list.
    DBLookupComboBoxC1->setCurrentIndex(DBLookupComboBoxC1->findData(m_o.campo));
    DBCheckBox1 = new QCheckBox(QStringLiteral("Decrescente"), PainelSuperior);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->setGeometry(8, 52, 160, 18);
    DBCheckBox1->setChecked(m_o.decrescente);
}

void TFCadastroOrdenacaoRelatorio::BtnConfirmarClick()
{
    cadastro::TFCadastroBasicoPadrao::BtnConfirmarClick();
    // A repeated column is refused by throwing inside this block, so it ends in the warning below
    // with the window still open. The key comparison lets a record keep its own column: ordering 7
    // on "nome" can be saved again, while ordering 9 choosing "nome" stops with a message naming
    // code 7.
    try {
        m_o.campo = DBLookupComboBoxC1->currentData().toString();
        m_o.decrescente = DBCheckBox1->isChecked();
        // One column once per report's orderings.
        for (const OrdenacaoRelatorio& x : m_dm.Ordenacoes(m_o.codrelatorio))
            if (x.codrelatorioordenacao != m_o.codrelatorioordenacao && x.campo == m_o.campo)
                throw ErroRelatorioUsuario(QStringLiteral("Campo %1 já Informado no Código %2")
                                               .arg(x.caption)
                                               .arg(x.codrelatorioordenacao));
        // Gravado is set only after the store has returned without an exception; novaOrdenacao
        // reads it after exec() to decide whether its list must be reopened.
        m_o.codrelatorioordenacao = m_dm.OrdenacaoRelatorioGravar(m_o);
        Gravado = true;
        shell::ExibirMensagem(QStringLiteral("Operação realizada com sucesso!"));
        Fechar();
    } catch (const ErroRelatorioUsuario& e) {
        aviso(e.mensagem());
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("OrdenacaoRelatorio"), QStringLiteral("relatorioordenacao"),
                             QStringLiteral("OrdenacaoRelatorioGravar"), e, 1);
    }
}

void TFCadastroOrdenacaoRelatorio::BtnCancelarClick()
{
    cadastro::TFCadastroBasicoPadrao::BtnCancelarClick();
    aviso(QStringLiteral("Operação Cancelada Com Sucesso!"));
    Fechar();
}

} // namespace mesalto::relatorio_usuario
