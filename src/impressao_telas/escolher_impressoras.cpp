/*
 * Two dialogs: one registers a printer under a logical name tied to an installed queue, the other
 * ticks which registered printers a target uses. The second opens the first through
 * NovaImpressora, with a connection from the function given to DefinirConexaoImpressoras, then has
 * the caller reload and redraws its list. The ticks live in FMarcados and not in the list widget,
 * so they survive each redraw. TFEscolherImpressoras only reads the links object; the chosen ids
 * go back to the caller of Executar.
 */
#include "impressao_telas/escolher_impressoras.h"

#include "impressao/saida_cups.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::impressao {

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }

std::function<bd::Conexao*()>& conexaoImpressoras() {
    // A local static is made on first use, so the setter can run at any point of the start-up.
    static std::function<bd::Conexao*()> f;
    return f;
}

// The layout comes back without a parent; the caller must add it to another layout, which then
// owns it.
QHBoxLayout* botoes(std::initializer_list<QPushButton*> l) {
    auto* h = new QHBoxLayout;
    h->addStretch();
    for (auto* b : l) {
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    return h;
}
} // namespace

// The function is stored and not its result, so the connection is asked for each time a printer is
// to be added. Until this is called, adding a printer from the list does nothing.
void DefinirConexaoImpressoras(std::function<bd::Conexao*()> AConexao) { conexaoImpressoras() = std::move(AConexao); }

// ---- New printer -----------------------------------------------------------------

TFNovaImpressora::TFNovaImpressora(bd::Conexao& c, const QStringList& Filas, const QString& Padrao, QWidget* APai)
    : QDialog(APai), m_c(c) {
    setObjectName(QStringLiteral("FNovaImpressora"));
    setWindowTitle(QStringLiteral("Nova impressora"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    edNome = new QLineEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setPlaceholderText(QStringLiteral("ex.: COZINHA, BAR, CHAPA"));
    edNome->setToolTip(QStringLiteral("ex.: COZINHA, BAR, CHAPA"));
    cbWindows = new QComboBox(this);
    cbWindows->setObjectName(QStringLiteral("cbWindows"));
    cbWindows->setPlaceholderText(QStringLiteral("escolha a impressora instalada"));
    f->addRow(T("Nome (o que o cliente vê)"), edNome);
    f->addRow(QStringLiteral("Impressora instalada"), cbWindows);
    v->addLayout(f);
    lblErro = new QLabel(this);
    lblErro->setObjectName(QStringLiteral("lblErro"));
    lblErro->setWordWrap(true);
    v->addWidget(lblErro);
    btnCadastrar = new QPushButton(QStringLiteral("Cadastrar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    v->addLayout(botoes({btnCadastrar, btnCancelar}));
    connect(btnCadastrar, &QPushButton::clicked, this, &TFNovaImpressora::Cadastrar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFNovaImpressora::reject);
    // textEdited fires for the operator's typing only. It clears an old error, but not the notice
    // that no printer is installed, which typing cannot solve.
    connect(edNome, &QLineEdit::textEdited, this, [this] {
        if (!FBloqueada)
            lblErro->clear();
    });
    cbWindows->addItems(Filas);
    if (Filas.isEmpty()) {
        FBloqueada = true;
        lblErro->setText(QStringLiteral("Nenhuma impressora instalada neste computador."));
        btnCadastrar->setEnabled(false);
    } else {
        // indexOf gives -1 when the default is empty or not among the queues, and max turns that
        // into the first queue. With BAR and COZINHA installed and COZINHA the default, the index
        // is 1.
        cbWindows->setCurrentIndex(std::max(0, int(Filas.indexOf(Padrao))));
    }
    setMinimumWidth(440);
}

void TFNovaImpressora::erro(const QString& t) { lblErro->setText(t); }

void TFNovaImpressora::Cadastrar() {
    // Disabling the button covers clicks only; this also covers a direct call.
    if (FBloqueada)
        return;
    const QString nome = edNome->text().trimmed();
    if (nome.isEmpty()) {
        erro(QStringLiteral("Informe o nome da impressora."));
        edNome->setFocus();
        return;
    }
    if (cbWindows->currentIndex() < 0) {
        erro(QStringLiteral("Escolha a impressora do Windows."));
        return;
    }
    try {
        // Names are compared without outer spaces and letter case, so "Bar" is refused when "BAR"
        // is registered. Inactive printers count too, as the query does not look at `ativo`.
        const bool existe = m_c.executar(QStringLiteral("select exists (select 1 from impressora "
                                                        "where upper(btrim(nome)) = upper(btrim(:nome)))"),
                                         {{QStringLiteral("nome"), nome}})
                                .unicoValor()
                                .toBool();
        if (existe) {
            erro(T("Já existe uma impressora chamada \"%1\".").arg(nome));
            edNome->setFocus();
            return;
        }
        // The insert itself returns the new id, which Executar hands on to the caller.
        FIdNovo = m_c.executar(QStringLiteral("insert into impressora (nome, impressora, ativo) values (:nome, :imp, true) "
                                              "returning id"),
                               {{QStringLiteral("nome"), nome}, {QStringLiteral("imp"), cbWindows->currentText()}})
                      .unicoValor()
                      .toInt();
    } catch (const std::exception& e) {
        // A failure of either query ends here. The dialog stays open with what was typed, so the
        // operator can try again.
        erro(T("Não foi possível cadastrar: ") +
             erros::RegistrarErroOperador(e, QStringLiteral("TFNovaImpressora.Cadastrar")));
        return;
    }
    // Reached only after the insert succeeded, so an accepted dialog means a registered printer.
    accept();
}

int TFNovaImpressora::Executar(bd::Conexao& c, QWidget* APai) {
    // The queues are read from CUPS here and passed in, so the dialog itself never asks CUPS and
    // its list stays fixed while it is open.
    TFNovaImpressora f(c, ImpressorasInstaladas(), ImpressoraPadrao(), APai);
    // 0 stands for cancelled; AcrescentarNova then leaves the list alone.
    return f.exec() == QDialog::Accepted ? f.IdNovo() : 0;
}

// ---- Ticking the printers -------------------------------------------------------------

TFEscolherImpressoras::TFEscolherImpressoras(TVinculosImpressora& Vinculos, const QString& NomeAlvo,
                                             std::function<void()> AoRecarregar, const QList<int>& Marcados,
                                             QWidget* APai)
    : QDialog(APai), FVinculos(Vinculos), FAoRecarregar(std::move(AoRecarregar)), FNomeAlvo(NomeAlvo) {
    setObjectName(QStringLiteral("FEscolherImpressoras"));
    setWindowTitle(QStringLiteral("Impressoras do grupo"));
    // The starting ticks are reduced to positive ids without repetitions, in the order given.
    for (int id : Marcados)
        if (id > 0 && !FMarcados.contains(id))
            FMarcados.append(id);
    auto* v = new QVBoxLayout(this);
    lstImpressoras = new QListWidget(this);
    lstImpressoras->setObjectName(QStringLiteral("lstImpressoras"));
    lstImpressoras->setMinimumHeight(220);
    lblVazio = new QLabel(
        T("Nenhuma impressora cadastrada\nUse o botão \"+ Nova impressora...\" abaixo para cadastrar."), this);
    lblVazio->setAlignment(Qt::AlignCenter);
    v->addWidget(lstImpressoras);
    v->addWidget(lblVazio);
    btnNova = new QPushButton(QStringLiteral("+ Nova impressora..."), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    auto* h = botoes({btnCancelar, btnConfirmar});
    btnNova->setAutoDefault(false);
    // Index 0 is before the stretch that `botoes` puts first, so this button sits at the left edge
    // and the other two at the right.
    h->insertWidget(0, btnNova);
    v->addLayout(h);
    connect(btnNova, &QPushButton::clicked, this, &TFEscolherImpressoras::AcrescentarNova);
    connect(btnCancelar, &QPushButton::clicked, this, &TFEscolherImpressoras::reject);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFEscolherImpressoras::accept);
    // itemChanged fires for any change of an item, not just its tick, so the handler reads the
    // state anew and adds an id only when it is absent. Newly ticked ids go to the end, so
    // FMarcados follows the order of ticking and not that of the list.
    connect(lstImpressoras, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        const int id = i->data(Qt::UserRole).toInt();
        if (id <= 0)
            return;
        if (i->checkState() == Qt::Checked && !FMarcados.contains(id))
            FMarcados.append(id);
        else if (i->checkState() != Qt::Checked)
            FMarcados.removeAll(id);
    });
    // Kept in a function member, so the way a printer is added can be replaced. The doubled call
    // first gets the stored function and then runs it; an unset function or a null connection
    // gives 0.
    NovaImpressora = [this]() -> int {
        bd::Conexao* c = conexaoImpressoras() ? conexaoImpressoras()() : nullptr;
        return c ? TFNovaImpressora::Executar(*c, this) : 0;
    };
    setMinimumWidth(420);
    Recarregar();
}

void TFEscolherImpressoras::Recarregar() {
    setWindowTitle(QStringLiteral("Impressoras de %1").arg(FNomeAlvo));
    // Signals must be blocked while the rows are built. Setting the id on a row that is still
    // unticked would run the itemChanged handler, which would remove that id from FMarcados before
    // the tick is restored from it.
    const QSignalBlocker b(lstImpressoras);
    lstImpressoras->clear();
    const QPalette p = palette();
    for (int i = 0; i < FVinculos.QuantidadeCadastro(); ++i) {
        const TImpressoraC imp = FVinculos.Impressora(i);
        const QString janela = imp.Windows.isEmpty() ? QStringLiteral("sem impressora do Windows definida") : imp.Windows;
        auto* item = new QListWidgetItem(
            imp.Nome + (imp.Ativo ? QString() : QStringLiteral("   (inativa)")) + QLatin1Char('\n') + janela,
            lstImpressoras);
        item->setData(Qt::UserRole, imp.Id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An id in FMarcados without a row in the register gets no box here, but it stays in
        // FMarcados.
        item->setCheckState(FMarcados.contains(imp.Id) ? Qt::Checked : Qt::Unchecked);
        // An inactive printer is only greyed; its box still works, so an existing link to it can
        // be removed.
        if (!imp.Ativo)
            item->setForeground(p.color(QPalette::Disabled, QPalette::Text));
    }
    // The list and the hint take turns: exactly one of them is set visible.
    lblVazio->setVisible(FVinculos.QuantidadeCadastro() == 0);
    lstImpressoras->setVisible(FVinculos.QuantidadeCadastro() > 0);
}

void TFEscolherImpressoras::AcrescentarNova() {
    const int id = NovaImpressora ? NovaImpressora() : 0;
    if (id <= 0)
        return;
    // The caller's reload comes before Recarregar, because the rows are drawn from FVinculos and a
    // new printer has to be in its register to appear.
    if (FAoRecarregar)
        FAoRecarregar();
    // The new printer starts ticked, since the redraw below takes its ticks from FMarcados.
    if (!FMarcados.contains(id))
        FMarcados.append(id);
    Recarregar();
}

bool TFEscolherImpressoras::Executar(TVinculosImpressora& Vinculos, const QString& NomeAlvo,
                                     std::function<void()> AoRecarregar, const QList<int>& Marcados, QList<int>& Ids) {
    // Emptied first, so after a cancel `Ids` is empty and does not hold earlier values; the false
    // result tells this from a confirmed empty choice.
    Ids.clear();
    TFEscolherImpressoras f(Vinculos, NomeAlvo, std::move(AoRecarregar), Marcados);
    if (f.exec() != QDialog::Accepted)
        return false;
    Ids = f.Marcados();
    return true;
}

} // namespace mesalto::impressao
