// "Cadastro Filtro": a column, its operator and default value.
#include "relatorio_usuario_telas/relatorio_telas.h"
#include "relatorio_usuario_telas/relatorio_telas_p.h"

#include "cadastro_telas/controles_formulario.h"
#include "controles/grid/db_grid.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"
#include "shell/log.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

namespace mesalto::relatorio_usuario {

using dados::ConjuntoDados;
using dados::EstadoConjunto;
using namespace interno;

// ---- TFCadastroFiltro

TFCadastroFiltro::TFCadastroFiltro(TDMRelatorio& dm, FiltroRelatorio filtro, QWidget* pai)
    : cadastro::TFCadastroBasicoPadrao(pai), m_dm(dm), m_filtro(std::move(filtro))
{
    setObjectName(QStringLiteral("FCadastroFiltro"));
    setWindowTitle(QStringLiteral("Cadastro Filtro"));
    resize(323, 159 + 56);
    QLabel* l1 = rotulo(PainelSuperior, QStringLiteral("Campo"), 8, 6);
    DBLookupComboBoxC1 = new QComboBox(PainelSuperior);
    DBLookupComboBoxC1->setObjectName(QStringLiteral("DBLookupComboBoxC1"));
    DBLookupComboBoxC1->setGeometry(8, 22, 305, 22);
    DBLookupComboBoxC1->setProperty("_01Obrigatorio", true);
    DBLookupComboBoxC1->setProperty("_02Titulo", QVariant::fromValue<QObject*>(l1));
    for (const CampoRelatorio& c : dm.Campos(m_filtro.codrelatorio))
        if (!c.campo.isEmpty() && !OperadoresFiltro(c.tipocampo).isEmpty()) {
            // m_colunas and the combo grow together, so a combo index is also an index into
            // m_colunas. TipoAtual relies on this; sorting the combo or adding an item to it alone
            // would pair columns with the wrong kind.
            m_colunas.push_back(c);
            DBLookupComboBoxC1->addItem(c.caption, c.campo);
        }
    PageControl1 = new QStackedWidget(PainelSuperior);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 52, 305, 55);
    // Builds one page and sets the member pointers passed by reference. The pages have to be
    // created in this order, since operadores(), valor() and the page switches use fixed indexes:
    // 0 numbers, 1 text, 2 dates.
    auto pagina = [this](const char* nome, QComboBox*& cb, QLineEdit*& ed, const QString& tipo) {
        auto* p = new QWidget;
        p->setObjectName(QString::fromLatin1(nome));
        rotulo(p, QStringLiteral("Filtro"), 0, 0);
        cb = new QComboBox(p);
        cb->setGeometry(0, 16, 150, 22);
        cb->addItems(OperadoresFiltro(tipo));
        // Starts with no operator chosen, so that BtnConfirmarClick can tell a missing choice from
        // a deliberate one; addItems alone would select the first.
        cb->setCurrentIndex(-1);
        rotulo(p, QStringLiteral("Valor Padrão"), 156, 0);
        ed = new QLineEdit(p);
        ed->setGeometry(156, 16, 148, 22);
        PageControl1->addWidget(p);
    };
    pagina("TabInteiroFloat", CBInteiro, edtInteiro, QStringLiteral("TIntegerField"));
    pagina("TabString", cbString, edtString, QStringLiteral("TStringField"));
    pagina("TabDate", cbDate, edtDate, QStringLiteral("TDateField"));
    CBInteiro->setObjectName(QStringLiteral("CBInteiro"));
    cbString->setObjectName(QStringLiteral("cbString"));
    cbDate->setObjectName(QStringLiteral("cbDate"));
    edtInteiro->setObjectName(QStringLiteral("edtInteiro"));
    edtString->setObjectName(QStringLiteral("edtString"));
    edtDate->setObjectName(QStringLiteral("edtDate"));
    // With this mask the editor's text keeps its slashes even when nothing is typed, which is why
    // BtnConfirmarClick strips them before testing for an empty value.
    edtDate->setInputMask(QStringLiteral("99/99/9999;_"));
    edtInteiro->installEventFilter(this);
    PageControl1->setCurrentIndex(1);

    // For an existing filter the page follows the kind saved with the filter, not the combo. If
    // the saved column is no longer offered, findData gives -1 and the combo shows nothing.
    if (m_filtro.codrelatoriofiltro > 0) {
        DBLookupComboBoxC1->setCurrentIndex(DBLookupComboBoxC1->findData(m_filtro.campo));
        const QString& t = m_filtro.tipocampo;
        if (t == u"TStringField") {
            PageControl1->setCurrentIndex(1);
            edtString->setText(m_filtro.valorpadrao);
        } else if (t == u"TIntegerField" || t == u"TFloatField") {
            PageControl1->setCurrentIndex(0);
            edtInteiro->setText(m_filtro.valorpadrao);
        } else if (t == u"TDateField") {
            PageControl1->setCurrentIndex(2);
            edtDate->setText(m_filtro.valorpadrao);
        }
        // Has to come after the page is set, because operadores() returns the combo of the current
        // page. An operator that page does not offer leaves it unselected.
        if (QComboBox* cb = operadores())
            cb->setCurrentIndex(cb->findText(m_filtro.filtro));
    } else {
        // Qt selects the first item added to an empty combo; this undoes it, so a new filter
        // starts without a column.
        DBLookupComboBoxC1->setCurrentIndex(-1);
    }
    // Connected only after the initial values are in place. Connected earlier, restoring the saved
    // column would run the handler, and a later reordering of these steps could wipe the saved
    // default value.
    connect(DBLookupComboBoxC1, &QComboBox::currentIndexChanged, this, [this] { DBLookupComboBoxC1_OnChange(); });
}

// Gives an empty kind when no column is chosen; the change handler then keeps the current page and
// eventFilter lets every key through.
QString TFCadastroFiltro::TipoAtual() const
{
    const int i = DBLookupComboBoxC1->currentIndex();
    return i >= 0 && size_t(i) < m_colunas.size() ? m_colunas[size_t(i)].tipocampo : QString();
}

QComboBox* TFCadastroFiltro::operadores() const
{
    switch (PageControl1->currentIndex()) {
    case 0: return CBInteiro;
    case 2: return cbDate;
    default: return cbString;
    }
}

QLineEdit* TFCadastroFiltro::valor() const
{
    switch (PageControl1->currentIndex()) {
    case 0: return edtInteiro;
    case 2: return edtDate;
    default: return edtString;
    }
}

// Shows the page for the chosen column's kind and clears that page's value, even when the kind is
// the same as before, since a default typed for one column need not suit another. The operator
// already chosen on that page stays.
void TFCadastroFiltro::DBLookupComboBoxC1_OnChange()
{
    const QString t = TipoAtual();
    if (t == u"TStringField") {
        PageControl1->setCurrentIndex(1);
        edtString->clear();
    } else if (t == u"TIntegerField" || t == u"TFloatField") {
        PageControl1->setCurrentIndex(0);
        edtInteiro->clear();
    } else if (t == u"TDateField") {
        PageControl1->setCurrentIndex(2);
        edtDate->clear();
    }
}

// Integers take digits, decimals a comma too; every other key is dropped.
bool TFCadastroFiltro::eventFilter(QObject* o, QEvent* e)
{
    if (o == edtInteiro && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = TipoAtual();
        const QString txt = k->text();
        // Keys without text, such as arrows, pass by the empty test; Backspace, Tab and Enter do
        // carry text and have to be named.
        const bool controle = k->key() == Qt::Key_Backspace || txt.isEmpty() || k->key() == Qt::Key_Tab ||
                              k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12);
        if (!controle && (t == u"TIntegerField" || t == u"TFloatField")) {
            // Returning true below stops the key before the editor sees it. Typing 1,5 leaves 15
            // for a TIntegerField column and 1,5 for a TFloatField one.
            const bool digito = txt.size() == 1 && txt[0].isDigit();
            const bool virgula = t == u"TFloatField" && txt == u",";
            if (!digito && !virgula)
                return true;
        }
    }
    return cadastro::TFCadastroBasicoPadrao::eventFilter(o, e);
}

void TFCadastroFiltro::BtnConfirmarClick()
{
    cadastro::TFCadastroBasicoPadrao::BtnConfirmarClick();
    // Looks at the current page only: an operator picked on a page that is now hidden does not
    // count.
    if (operadores()->currentIndex() < 0) {
        aviso(QStringLiteral("Selecione o Filtro Para Continuar!"));
        return;
    }
    if (!cadastro::VerificaCamposObrigatorios(nullptr, this))
        return;
    try {
        m_filtro.campo = DBLookupComboBoxC1->currentData().toString();
        m_filtro.filtro = operadores()->currentText();
        QString v = valor()->text();
        // An untouched date reads "//"; with the slashes removed nothing is left, and an empty
        // default is stored. The removal changes `v` itself, so a typed date would be left as
        // eight bare digits; the else branch therefore reads the editor again.
        if (valor() == edtDate && v.remove(QLatin1Char('/')).trimmed().isEmpty())
            v.clear();
        else
            v = valor()->text();
        // Partly filled dates and impossible ones, such as day 31 of month 02, fail to parse. The
        // exception is caught below and shown, and the window stays open.
        if (valor() == edtDate && !v.isEmpty() && !QDate::fromString(v, QStringLiteral("dd/MM/yyyy")).isValid())
            throw ErroRelatorioUsuario(QStringLiteral("Data Inválida: %1").arg(v));
        m_filtro.valorpadrao = v;
        // FiltroGravar can still refuse the column or operator; Gravado and Fechar are reached
        // only when it returns.
        m_filtro.codrelatoriofiltro = m_dm.FiltroGravar(m_filtro);
        Gravado = true;
        shell::ExibirMensagem(QStringLiteral("Operação realizada com sucesso!"));
        Fechar();
    } catch (const ErroRelatorioUsuario& e) {
        aviso(e.mensagem());
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Filtro"), QStringLiteral("relatoriofiltro"), QStringLiteral("FiltroGravar"),
                             e, 1);
    }
}

void TFCadastroFiltro::BtnCancelarClick()
{
    cadastro::TFCadastroBasicoPadrao::BtnCancelarClick();
    aviso(QStringLiteral("Operação Cancelada Com Sucesso!"));
    Fechar();
}

} // namespace mesalto::relatorio_usuario
