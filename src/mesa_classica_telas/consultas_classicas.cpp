/*
 * Two dialogs that load their rows from the database into an in-memory list shown in a grid. The
 * first lists tabs open for a long time and reloads when the sort option changes. The second loads
 * the whole price list each time it is shown, then narrows it in memory as the user types. Its
 * filter reads both the loaded list and the typed text, so these must be set before the grid is
 * filtered.
 */
#include "mesa_classica_telas/consultas_classicas.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa_classica_telas/lista_dados.h"
#include "plataforma/dados/modelo_conjunto.h"
#include "plataforma/nucleo/currency.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mesalto::mesa_classica_telas {

TFAlertaComanda::TFAlertaComanda(bd::Conexao& c, QWidget* parent) : QDialog(parent), m_c(c) {
    setWindowTitle(QStringLiteral("Comandas em aberto"));
    resize(460, 420);
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Comandas que estão abertas por mais de 02:00:00 Horas"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight:bold; color:#b00000;"));
    auto* ordem = new QGroupBox(QStringLiteral("Ordenação"), this);
    auto* ol = new QHBoxLayout(ordem);
    m_duracao = new QRadioButton(QStringLiteral("Duração"), ordem);
    m_mesa = new QRadioButton(QStringLiteral("Mesa"), ordem);
    m_duracao->setChecked(true);
    ol->addWidget(m_duracao);
    ol->addWidget(m_mesa);
    CriarLista(m_lista, {{QStringLiteral("nome"), dados::TipoCampo::Texto, QStringLiteral("Comanda")},
                         {QStringLiteral("duracao"), dados::TipoCampo::Texto, QStringLiteral("Tempo Aberta")}});
    m_grade = GradeDeLista(this, m_lista);
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* barra = new QHBoxLayout;
    auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    barra->addStretch();
    barra->addWidget(confirmar);
    barra->addWidget(cancelar);
    l->addWidget(titulo);
    l->addWidget(ordem);
    l->addWidget(m_grade, 1);
    l->addLayout(barra);
    // One button's signal is enough: the two exclude each other, so any change of order toggles
    // m_mesa exactly once. The constructor loads nothing; the first fill needs a call to Reabrir.
    connect(m_mesa, &QRadioButton::toggled, this, [this] { Reabrir(); });
}

// Returns the number of tabs found, so the caller can tell whether there is anything to show.
int TFAlertaComanda::Reabrir() {
    const auto l = mesa::MesasAbertasHaMuitoTempo(m_c, m_mesa->isChecked());
    // The controls are held off during the refill, so the grid does not follow each record as it
    // is added.
    m_lista.DisableControls();
    m_lista.EmptyDataSet();
    for (const auto& x : l)
        m_lista.AppendRecord({x.Nome, x.Duracao});
    m_lista.EnableControls();
    m_lista.First();
    return l.size();
}

TFPesqPreco::TFPesqPreco(bd::Conexao& c, QWidget* parent) : QDialog(parent), m_c(c) {
    setWindowTitle(QStringLiteral("Pesquisa Preço"));
    resize(720, 480);
    auto* l = new QVBoxLayout(this);
    m_busca = new QLineEdit(this);
    m_busca->setPlaceholderText(QStringLiteral("Digite aqui para pesquisar"));
    QFont f = m_busca->font();
    f.setPointSize(f.pointSize() + 4);
    m_busca->setFont(f);
    // indice holds the record's position in m_lista; the filter uses it to get back to the full
    // price entry.
    CriarLista(m_precos, {{QStringLiteral("indice"), dados::TipoCampo::Inteiro32, QString()},
                          {QStringLiteral("codalternativoa"), dados::TipoCampo::Texto, QStringLiteral("Cód Alternativo")},
                          {QStringLiteral("codproduto"), dados::TipoCampo::Inteiro32, QStringLiteral("Código")},
                          {QStringLiteral("descricao"), dados::TipoCampo::Texto, QStringLiteral("Descrição")},
                          {QStringLiteral("unidade"), dados::TipoCampo::Texto, QStringLiteral("UND")},
                          {QStringLiteral("preco"), dados::TipoCampo::Moeda, QStringLiteral("Preço"), QStringLiteral("#,##0.00")}});
    // The typed text as a predicate over the loaded list (never SQL).
    m_precos.DefinirFiltro(QStringLiteral("busca"), [this](const dados::Registro& r) {
        const int i = r.valor(0).toInt();
        // The range check matters while the list is being replaced: a record left from a longer
        // list may carry a position that no longer exists.
        return i >= 0 && i < m_lista.size() && mesa::PrecoContem(m_lista[i], m_texto);
    });
    m_grade = GradeDeLista(this, m_precos);
    // Every second row (record numbers 2, 4, ...) in the highlight colour.
    CoresPorLinha(m_grade, [this](int i) {
        // i counts from 0, so i = 1 is record 2 and gets the colour, while i = 0 keeps the
        // default.
        return (i + 1) % 2 == 0 ? TCoresLinha{palette().color(QPalette::Highlight), QColor(Qt::white)} : TCoresLinha{};
    });
    l->addWidget(m_busca);
    l->addWidget(m_grade, 1);
    connect(m_busca, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Uppercases what is typed. setText emits textChanged but not textEdited, so this handler
        // does not call itself again. It also moves the cursor to the end, hence the saved
        // position, without which typing in the middle of a word would jump.
        if (t != t.toUpper()) {
            const int pos = m_busca->cursorPosition();
            m_busca->setText(t.toUpper());
            m_busca->setCursorPosition(pos);
        }
    });
    // Uses textChanged rather than textEdited, so the uppercased text and a cleared box are
    // filtered as well.
    connect(m_busca, &QLineEdit::textChanged, this, &TFPesqPreco::Filtrar);
    m_busca->installEventFilter(this);
}

void TFPesqPreco::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The option is read at each showing and exactly one of the two code columns is visible: the
    // alternative code when it is on, the product code otherwise.
    const bool alternativo =
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada(QStringLiteral("exibircodalternativoa"), false);
    m_precos.FieldByName(QStringLiteral("codalternativoa")).SetVisible(alternativo);
    m_precos.FieldByName(QStringLiteral("codproduto")).SetVisible(!alternativo);
    m_busca->clear();
    m_texto.clear();
    // Replaced before any record is appended, since each record's position is looked up in this
    // new list.
    m_lista = mesa::ListaPrecos(m_c);
    m_precos.DisableControls();
    m_precos.EmptyDataSet();
    for (int i = 0; i < m_lista.size(); ++i) {
        const auto& p = m_lista[i];
        m_precos.AppendRecord({i, p.CodAlternativoA, p.CodProduto, p.Descricao, p.Unidade,
                               QVariant::fromValue(Currency::deDouble(p.Preco))});
    }
    m_precos.EnableControls();
    // The description takes the room left, whichever code column is shown.
    auto* cab = m_grade->horizontalHeader();
    // All columns are reset first, so that a stretch set at an earlier showing does not stay on
    // another column. The description is then found by field name, and a negative answer means it
    // has no column.
    cab->setSectionResizeMode(QHeaderView::Interactive);
    const int descricao = m_grade->Modelo()->colunaDoCampo(QStringLiteral("descricao"));
    if (descricao >= 0)
        cab->setSectionResizeMode(descricao, QHeaderView::Stretch);
    // Called directly because clearing a box that was already empty emits no textChanged.
    Filtrar({});
    m_busca->setFocus();
}

void TFPesqPreco::Filtrar(const QString& texto) {
    // Stored before Refiltrar because the filter compares against m_texto, not against the box.
    m_texto = texto;
    m_precos.Refiltrar();
    // The selected row may have just been filtered out, so no selection survives a search.
    m_grade->clearSelection();
}

void TFPesqPreco::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace mesalto::mesa_classica_telas
