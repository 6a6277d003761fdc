/*
 * Builds and saves the settings dialog, whose pages are generated from the CamposConfiguracao
 * table. The constructor calls carregar, which reads the two configuration rows, makes a control
 * for each listed column found there and records in m_campos the value that control first shows.
 * Key-based settings, per-employee printer grids and the workstation's ini panel join the same tab
 * tree through pagina. Gravar compares the controls with those first values and hands
 * GravarConfiguracao a set of steps; the grids instead write to the database as soon as their
 * buttons are used.
 */
#include "shell_principal/configuracao_form.h"

#include "orm/valores.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/seguranca/cofre.h"
#include "shell/confrest_ini.h"
#include "shell/dialogos.h"
#include "shell/gaveta/painel_confrest.h"
#include "shell/rotinas_entrega.h"
#include "shell/gravacao_configuracao.h"
#include "shell/portao_encerramento.h"
#include "shell/principal_regras.h"
#include "shell_principal/campos_configuracao.h"
#include "shell/imagens.h"
#include "shell/log.h"
#include "cadastro_financeiro/plano_contas.h"
#include "controles/grid/db_controles.h"
#include "plataforma/dados/conjunto.h"
#include "domain/controllers/config_chave.h"
#include "domain/widgets/conf_check_box.h"
#include "domain/widgets/conf_edit.h"
#include "domain/widgets/configuracoes_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScreen>
#include <QGuiApplication>
#include <QTabBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <QStyle>
#include <QVBoxLayout>

namespace mesalto::shell {

namespace {
// PostgreSQL type OIDs, compared with the tipoOid of each column. criarControle picks the control
// and its validator by them, and valorDe uses the same groups to turn text back into a number, so
// a type added to one must be added to the other.
constexpr unsigned kBool = 16, kBytea = 17, kInt2 = 21, kInt4 = 23, kInt8 = 20, kNumeric = 1700, kFloat4 = 700, kFloat8 = 701;
// Columns of the form stored sealed with the installation's key.
bool ehSegredo(const QString& coluna) { return coluna == QLatin1String("restemailpass"); }

// The name itself is both what the combo box shows and what is stored in corgridmesa. carregar
// appends a stored colour that is not listed here.
const char* const kCores[] = {"clWhite", "clSilver", "clMoneyGreen", "clSkyBlue", "clCream", "clGray", "clTeal",
                              "clNavy", "clGreen", "clOlive", "clMaroon", "clBlack"};

// The titled group a column opens on its tab; empty for none.
QString grupoQueComeca(const QString& coluna) {
    // The heading is inserted just before the control of the column named here. What falls under
    // it depends on the order of CamposConfiguracao: the fields that follow on the same page,
    // until another heading. The caller trims the titles.
    static const std::map<QString, QString> grupos = {
        {QStringLiteral("restenviarreloperador"), QStringLiteral(" Relatórios Enviados Por E-Mail")},
        {QStringLiteral("integracao_dinheiro"), QStringLiteral(" Vínculo Forma de Pagamento ")},
        {QStringLiteral("app_ps_credito"), QStringLiteral(" F.P Pagamento Simpificado ")},
        {QStringLiteral("rest_imagemconta"), QStringLiteral(" Imagem da Conta ")},
        {QStringLiteral("titulo"), QStringLiteral("Cupom Promocional")},
        {QStringLiteral("pdvcodbalancaelgindtcodigo5"), QStringLiteral(" Etiqueta da balança (código de barras) ")},
        {QStringLiteral("logoetiquetarest"), QStringLiteral(" Logo da Etiqueta ")},
        {QStringLiteral("rest_modelo_guia_retirada"), QStringLiteral(" Modelo da Guia de Retirada ")},
    };
    const auto i = grupos.find(coluna);
    return i == grupos.end() ? QString() : i->second;
}
} // namespace

// The order of the steps matters. m_abas must exist before carregar adds pages to it, and the
// widths are measured after carregar, once the tabs and controls are in place.
TFConfiguracao::TFConfiguracao(bd::Conexao& c, TServicosPrincipal& servicos, QWidget* parent)
    : QDialog(parent), m_c(c), m_s(servicos) {
    setWindowTitle(QStringLiteral("Configuração"));
    m_abas = new QTabWidget;
    // No scroll arrows: every tab stays on show and whole, the window as wide as its tab rows.
    m_abas->setUsesScrollButtons(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_abas, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    m_gravar = new QPushButton(QStringLiteral("Gravar "));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    botoes->addWidget(m_gravar);
    botoes->addWidget(cancelar);
    layout->addLayout(botoes);
    // The dialog closes only when Gravar reports a completed save. Otherwise it stays open with
    // what the operator typed, ready for another try.
    connect(m_gravar, &QPushButton::clicked, this, [this] {
        if (Gravar())
            accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    carregar();
    // The pages scroll up and down, never sideways: each is as wide as its
    // widest row of tabs, the innermost first so the outer ones count them.
    // A row of tabs wider than a 1024 px terminal scrolls with the tab bar's
    // arrows instead of widening the form past the screen.
    const int largo = 1024 - 2 * 24;
    // The limit works out as 1024 - 48 - 60 = 916 pixels. A nested row of tabs that wants 950 gets
    // arrows and may shrink; one that wants 900 keeps its full width and so counts towards the
    // width of the pages around it.
    for (QTabWidget* t : findChildren<QTabWidget*>(QStringLiteral("filhas")))
        if (t->tabBar()->sizeHint().width() > largo - 60)
            t->setUsesScrollButtons(true);
    const QList<QScrollArea*> rolagens = findChildren<QScrollArea*>();
    for (auto i = rolagens.crbegin(); i != rolagens.crend(); ++i) {
        QScrollArea* r = *i;
        // Adds the frame on both sides and the vertical scroll bar to what the content needs.
        // Content 700 wide with a 1 pixel frame and a 17 pixel bar gives 719; without the extra,
        // the bar would take its space from the fields.
        r->setMinimumWidth(r->widget()->minimumSizeHint().width() + 2 * r->frameWidth() +
                           r->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    QSize tamanho(std::max(900, minimumSizeHint().width()), 620);
    // The minimum is applied last and so wins over the screen. With a minimum width of 980, a free
    // area of 1024 x 728 gives 980 x 620, while one of 800 x 600 still gives a window 980 wide.
    if (const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen())
        tamanho = tamanho.boundedTo(tela->availableGeometry().size()).expandedTo(minimumSizeHint());
    resize(tamanho);
}

// Returns the content widget of a tab given its path, creating the missing levels on the way.
// "Geral > Desktop > 02" makes or reuses "Geral", then "Geral > Desktop", then the full path, each
// kept in m_paginas under its prefix. Tabs therefore appear in the order in which their paths are
// first asked for, and a misspelt path makes a new tab instead of failing.
QWidget* TFConfiguracao::pagina(const QString& caminho) {
    if (auto i = m_paginas.find(caminho); i != m_paginas.end())
        return i->second;
    const QStringList partes = caminho.split(QStringLiteral(" > "));
    QTabWidget* dono = m_abas;
    QString prefixo;
    for (int i = 0; i < partes.size(); ++i) {
        prefixo = prefixo.isEmpty() ? partes[i] : prefixo + QStringLiteral(" > ") + partes[i];
        const bool ultima = i == partes.size() - 1;
        // A tab holds its own fields and, below them, the tabs nested in it.
        QWidget*& existente = m_paginas[prefixo];
        // The lookup above has just inserted a null entry for a new prefix, and existente refers
        // to that entry. Assigning it at the end of this block is what registers the page.
        if (!existente) {
            auto* rolagem = new QScrollArea;
            rolagem->setWidgetResizable(true);
            auto* conteudo = new QWidget;
            auto* v = new QVBoxLayout(conteudo);
            auto* campos = new QWidget;
            // Each page uses the same two object names, "campos" and "filhas". findChild returns
            // the match nearest to the page it is called on, so a search on an outer page finds
            // its own widgets and not those of a nested one. Keep both as direct children of
            // conteudo.
            campos->setObjectName(QStringLiteral("campos"));
            new QFormLayout(campos);
            v->addWidget(campos);
            auto* filhas = new QTabWidget;
            filhas->setObjectName(QStringLiteral("filhas"));
            filhas->setUsesScrollButtons(false);
            // A page without nested tabs would otherwise show an empty tab frame below its fields.
            // The first nested path that passes through here makes it visible.
            filhas->setVisible(false);
            v->addWidget(filhas, 1);
            rolagem->setWidget(conteudo);
            // The tab shows the scroll area, but the map keeps the content widget, since callers
            // search that for "campos".
            dono->addTab(rolagem, partes[i]);
            existente = conteudo;
        }
        if (!ultima) {
            auto* filhas = existente->findChild<QTabWidget*>(QStringLiteral("filhas"));
            filhas->setVisible(true);
            // The next part of the path is added inside this page.
            dono = filhas;
        }
    }
    return m_paginas[caminho];
}

// Fills the dialog once, from the constructor. The lists come first because lookup controls take
// them while being built. The configuration columns come before the extra controls, so a page's
// own fields stand above the buttons and grids added to it later, and before any step that looks a
// control up with Controle.
void TFConfiguracao::carregar() {
    carregarListas();
    const auto a = m_c.executar(QStringLiteral("select * from configuracao order by codconfiguracao limit 1"));
    const auto b = m_c.executar(QStringLiteral("select * from configuracao2 order by codconfiguracao limit 1"));
    for (const TCampoConfiguracao& cc : CamposConfiguracao()) {
        // Both rows are read once, before the loop, and each entry chooses between them by its
        // table name; a name other than "configuracao" is looked up in configuracao2.
        const bd::Resultado& r = QLatin1String(cc.Tabela) == QLatin1String("configuracao") ? a : b;
        const int col = r.indiceColuna(QLatin1String(cc.Coluna));
        // The board colour has its own colour box.
        if (col < 0 || QLatin1String(cc.Coluna) == QLatin1String("corgridmesa"))
            continue;
        // The type comes from the result's column description, so a control of the right kind is
        // made even when the table has no row; Original is then null and Linha empty. Linha is the
        // codconfiguracao of the row, needed to open and to seal a secret.
        Campo f{QLatin1String(cc.Tabela), QLatin1String(cc.Coluna), r.coluna(col).tipoOid, nullptr,
                r.linhas() ? r.valor(0, col) : QVariant(), QVariant(), QString(),
                r.linhas() ? r.valor(0, QStringLiteral("codconfiguracao")).toString() : QString()};
        if (ehSegredo(f.Coluna) && !f.Original.isNull()) {
            // Sealed with the installation's key: shown masked in the clear
            // only where the key is; elsewhere locked, saying why.
            try {
                // The column name and the row go in with the stored text, and Gravar passes the
                // same two when sealing. Both sides have to stay in step.
                f.Original = orm::AbrirSegredoDaColuna(f.Original.toString(), f.Coluna, f.Linha);
            } catch (const seguranca::ErroSegredo& e) {
                // With Original null the field shows blank and Inicial is recorded as blank too.
                // The locked control cannot change, so Gravar skips the column and the sealed
                // value in the database stays as it was.
                f.Original = QVariant();
                f.Recusa = erros::TextoErroOperador(e);
            }
        }
        // An entry without a caption shows its column name.
        const QString legenda = *cc.Legenda ? QString::fromUtf8(cc.Legenda) : f.Coluna;
        auto* form = static_cast<QFormLayout*>(
            pagina(QString::fromUtf8(cc.Aba))->findChild<QWidget*>(QStringLiteral("campos"))->layout());
        if (const QString grupo = grupoQueComeca(f.Coluna); !grupo.isEmpty()) {
            auto* titulo = new QLabel(grupo.trimmed());
            titulo->setObjectName(QStringLiteral("grupo"));
            QFont fonte = titulo->font();
            fonte.setBold(true);
            titulo->setFont(fonte);
            form->addRow(titulo);
        }
        criarControle(f, legenda, form);
        // Set after criarControle, which is what fills f.Controle. A column shown twice yields two
        // widgets with the same object name.
        f.Controle->setObjectName(f.Tabela + QLatin1Char('.') + f.Coluna);
        if (f.Coluna == QLatin1String("telacheiarestaurante"))
            m_telaCheiaAoMostrar = f.Original.toBool();
        // A column shown on two tabs: both controls show one value, saved once.
        if (QWidget* primeiro = Controle(f.Tabela + QLatin1Char('.') + f.Coluna)) {
            // f is not in m_campos yet, so Controle finds something here only when the same column
            // came up earlier. The continue below keeps the second control out of the list, and
            // Gravar reads the first one alone.
            if (auto* a1 = qobject_cast<QCheckBox*>(primeiro)) {
                auto* a2 = static_cast<QCheckBox*>(f.Controle);
                connect(a1, &QCheckBox::toggled, a2, &QCheckBox::setChecked);
                connect(a2, &QCheckBox::toggled, a1, &QCheckBox::setChecked);
            } else if (auto* e1 = qobject_cast<QLineEdit*>(primeiro)) {
                auto* e2 = static_cast<QLineEdit*>(f.Controle);
                // The comparison stops the echo. Without it, the second control's signal would
                // call setText on the field being typed in and send its cursor to the end after
                // each key.
                connect(e1, &QLineEdit::textChanged, e2, [e2](const QString& t) { if (e2->text() != t) e2->setText(t); });
                connect(e2, &QLineEdit::textChanged, e1, [e1](const QString& t) { if (e1->text() != t) e1->setText(t); });
            }
            continue;
        }
        // Taken from the control and not from Original, so that Gravar compares two values that
        // went through the same conversion. A NULL flag is recorded as false, an integer as a
        // 64-bit number and text without its outer spaces; none of these counts as a change by
        // itself.
        f.Inicial = valorDe(f);
        m_campos.push_back(f);
    }

    // The commission rate only counts while commission is on.
    if (auto* calcula = qobject_cast<QCheckBox*>(Controle(QStringLiteral("configuracao.calculacomissao"))))
        if (QWidget* taxa = Controle(QStringLiteral("configuracao.comissaopedido"))) {
            // The connection reports only later changes, so the starting state is set by hand.
            // Disabling affects editing alone: valorDe still reads the field.
            taxa->setEnabled(calcula->isChecked());
            connect(calcula, &QCheckBox::toggled, taxa, &QWidget::setEnabled);
        }

    // Number of tables (digits only) on "Geral".
    auto* geral = static_cast<QFormLayout*>(pagina(QStringLiteral("Geral"))->findChild<QWidget*>(QStringLiteral("campos"))->layout());
    m_qtdMesas = new QLineEdit;
    m_qtdMesas->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_qtdMesas));
    // Without the installed routine the count shows as 0. The number is kept because Gravar passes
    // it on together with the text, so that the count at load and the one wanted can be told
    // apart.
    m_qtdMesasAoMostrar = m_s.QuantidadeMesas ? m_s.QuantidadeMesas(m_c) : 0;
    m_qtdMesas->setText(QString::number(m_qtdMesasAoMostrar));
    // With no routine to create tables the number is for reading only.
    m_qtdMesas->setEnabled(bool(m_s.CriarMesas));
    geral->addRow(QStringLiteral("Quantidade de Mesas"), m_qtdMesas);

    // Board colour on "Fonte".
    auto* fonte = static_cast<QFormLayout*>(pagina(QStringLiteral("Fonte"))->findChild<QWidget*>(QStringLiteral("campos"))->layout());
    m_cor = new QComboBox;
    for (const char* c : kCores)
        m_cor->addItem(QLatin1String(c));
    const int ic = a.indiceColuna(QStringLiteral("corgridmesa"));
    // Kept outside m_campos, because the loop above skips this column; Gravar compares the combo
    // box with this text in a step of its own.
    m_corOriginal = ic >= 0 && a.linhas() ? a.valor(0, ic).toString() : QString();
    // setCurrentText on a list that is not editable ignores a text it does not contain. Adding the
    // stored name first keeps the box from showing another colour and saving that instead.
    if (!m_corOriginal.isEmpty() && m_cor->findText(m_corOriginal) < 0)
        m_cor->addItem(m_corOriginal);
    m_cor->setCurrentText(m_corOriginal.isEmpty() ? QStringLiteral("clWhite") : m_corOriginal);
    fonte->addRow(QStringLiteral("Cor da Grade de Mesas"), m_cor);

    carregarChaves();
    criarGradesFuncionario();

    // Resets the daily delivery and counter sequences; hidden until delivery
    // installs the routine.
    m_zerarSequencia = new QPushButton(QStringLiteral("Zerar Sequência"));
    m_zerarSequencia->setObjectName(QStringLiteral("btnZerarSequencia"));
    m_zerarSequencia->setVisible(bool(RotinasEntregaPrincipal().ZerarSequenciaDiaria));
    connect(m_zerarSequencia, &QPushButton::clicked, this, [] {
        // The routine is fetched again at the click, so the call uses what is installed then,
        // while the button's visibility was settled when the form was built.
        const auto zerar = RotinasEntregaPrincipal().ZerarSequenciaDiaria;
        if (!zerar)
            return;
        // An exception must not leave a slot and travel through Qt's event loop. It ends here as a
        // message that carries the text RegistrarErroOperador returns.
        try {
            zerar();
        } catch (const std::exception& ex) {
            ExibirMensagem(QStringLiteral("Não foi possível zerar a sequência diária.\r\n") +
                           erros::RegistrarErroOperador(ex, QStringLiteral("TFConfiguracao.carregar")));
        }
    });
    static_cast<QFormLayout*>(pagina(QStringLiteral("Geral > Desktop > Balcão / Entrega"))
                                  ->findChild<QWidget*>(QStringLiteral("campos"))
                                  ->layout())
        ->addRow(m_zerarSequencia);

    // The scale dialog belongs to the till; hidden until it is installed.
    auto* balanca = new QPushButton(QStringLiteral("Configurar Balança"));
    balanca->setObjectName(QStringLiteral("btnConfigurarBalanca"));
    balanca->setVisible(bool(m_s.ConfigurarBalanca));
    connect(balanca, &QPushButton::clicked, this, [this] {
        if (m_s.ConfigurarBalanca)
            m_s.ConfigurarBalanca();
    });
    static_cast<QFormLayout*>(pagina(QStringLiteral("Balança"))->findChild<QWidget*>(QStringLiteral("campos"))->layout())
        ->addRow(balanca);

    // The workstation's "confrest.ini": its start-up flags and touch keyboard
    // on "Abertura Automática", its printers and drawer on "Impressões > Geral".
    m_confRest = new TPainelConfRest;
    // The form's own showEvent calls CarregarIni, once each time the program shows the dialog.
    m_confRest->LerAoMostrar = false;
    auto* ab = static_cast<QFormLayout*>(
        pagina(QStringLiteral("Geral > Abertura Automática"))->findChild<QWidget*>(QStringLiteral("campos"))->layout());
    // addRow gives each group a new parent, which takes it out of the panel. findChildren returned
    // a separate list, so moving the groups during the loop is harmless to the iteration. The
    // group that holds cbPorta stays behind and is shown with the panel itself, on "Impressões >
    // Geral". The widgets are moved and not recreated, so the panel's pointers to them remain
    // valid.
    for (QGroupBox* g : m_confRest->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        if (g != m_confRest->cbPorta->parentWidget())
            ab->addRow(g);
    static_cast<QFormLayout*>(
        pagina(QStringLiteral("Impressões > Geral"))->findChild<QWidget*>(QStringLiteral("campos"))->layout())
        ->addRow(m_confRest);
}

namespace {

// The lookup list a column picks from; empty for none.
QString listaDaColuna(const QString& c) {
    // Columns that hold the code of a payment method. They are listed by name because their names
    // share no single pattern, unlike the impressora_..._id columns below. A column left out falls
    // through to the fixed options and then to a plain field chosen by its type.
    static const QStringList formas = {
        QStringLiteral("codformapagamentoutilizadescontoproduto"), QStringLiteral("integracao_dinheiro"),
        QStringLiteral("integracao_credito"), QStringLiteral("integracao_debito"), QStringLiteral("integracao_pix"),
        QStringLiteral("integracao_online"), QStringLiteral("integracao_refeicao"),
        QStringLiteral("integracao_alimentacao"), QStringLiteral("integracao_giftcard"),
        QStringLiteral("integracao_carteiradigital"), QStringLiteral("integracao_outros"),
        QStringLiteral("rest_ifood_codformapagamentodesconto"), QStringLiteral("pdvcomandatouchfpcredito"),
        QStringLiteral("pdvcomandatouchfpdebito"), QStringLiteral("pdvcomandatouchfppix"),
        QStringLiteral("app_ps_credito"), QStringLiteral("app_ps_debito"), QStringLiteral("app_ps_pix"),
        QStringLiteral("app_ps_dinheiro")};
    if (c == QLatin1String("restcodplanocontasangria"))
        return QStringLiteral("contasaida");
    if (c == QLatin1String("restcodplanocontasuprimento"))
        return QStringLiteral("contaentrada");
    if (c == QLatin1String("app_codcaixa"))
        return QStringLiteral("caixanfce");
    // Both ends are tested: impressora_conta_id, say, would match, while a name that merely starts
    // with "impressora_" would not.
    if (c.startsWith(QLatin1String("impressora_")) && c.endsWith(QLatin1String("_id")))
        return QStringLiteral("impressora");
    if (formas.contains(c))
        return QStringLiteral("formapagamento");
    return {};
}

// Columns that take one of a fixed set of values: value, text.
QList<QPair<QVariant, QString>> opcoesFixas(const QString& c) {
    // The first item of each pair is what the column stores, the second what the operator reads.
    // For most columns here they are the same text, so rewording one changes stored data too;
    // rest_modelo_guia_retirada stores the number 1 or 2, and only its text may be reworded
    // freely.
    auto t = [](const char* s) { return QString::fromUtf8(s); };
    if (c == QLatin1String("identificacaoacrescimo"))
        return {{t("ACRESC: "), t("ACRESC: ")}, {t("+ "), t("+ ")}};
    if (c == QLatin1String("modeloficha"))
        return {{t("MODELO 01"), t("MODELO 01")}, {t("MODELO 02"), t("MODELO 02")}, {t("MODELO 03"), t("MODELO 03")}};
    if (c == QLatin1String("modeloetiquetaentrega")) {
        QList<QPair<QVariant, QString>> r;
        for (const char* m : {"Nenhum", "Modelo 01 - Etiqueta 6x9cm (Etiqueta única com todos os itens)",
                              "Modelo 02 - Etiqueta 6x9cm (1 Etiqueta por item)"})
            r.append({t(m), t(m)});
        return r;
    }
    if (c == QLatin1String("rest_modelo_guia_retirada"))
        return {{1, t("1 - Só a senha e os dados do pedido")}, {2, t("2 - Senha, dados do pedido e os itens")}};
    return {};
}

// Zero stands for "none chosen" and becomes null; other keys become 64-bit numbers. It is used
// both to fill the lookup control and to read it back, so a stored 0 and a cleared choice compare
// as equal, and Gravar leaves such a column untouched.
QVariant chaveOuNulo(const QVariant& k) {
    return !k.isValid() || k.isNull() || k.toLongLong() == 0 ? QVariant() : QVariant(k.toLongLong());
}

} // namespace

// Prepares one in-memory set of code and description per kind of list, shared by the lookup
// controls of that kind. The names given to nova must cover each name listaDaColuna can return.
// The contents are read once, so a record added elsewhere while the dialog is open does not
// appear.
void TFConfiguracao::carregarListas() {
    auto nova = [this](const QString& tipo, const std::vector<QPair<int, QString>>& linhas) {
        // The form is the parent of each set, so the sets live as long as the controls that use
        // them.
        auto* ds = new dados::ConjuntoDados(this);
        ds->AdicionarCampo(QStringLiteral("codigo"), dados::TipoCampo::Inteiro32);
        ds->AdicionarCampo(QStringLiteral("descricao"), dados::TipoCampo::Texto, 200);
        ds->Open();
        for (const auto& [codigo, descricao] : linhas)
            ds->AppendRecord({codigo, descricao});
        m_listas[tipo] = ds;
    };
    auto deContas = [](const std::vector<cadastro_financeiro::ItemLista>& v) {
        std::vector<QPair<int, QString>> r;
        for (const auto& i : v)
            r.push_back({i.codigo, i.descricao});
        return r;
    };
    // Expects the code in the first column and the text in the second; further columns would be
    // ignored.
    auto deConsulta = [this](const QString& sql) {
        std::vector<QPair<int, QString>> r;
        const auto q = m_c.executar(sql);
        for (int l = 0; l < q.linhas(); ++l)
            r.push_back({q.valor(l, 0).toInt(), q.valor(l, 1).toString()});
        return r;
    };
    nova(QStringLiteral("contasaida"),
         deContas(cadastro_financeiro::ListaPlanoContas(m_c, cadastro_financeiro::ListaContas::Saida)));
    nova(QStringLiteral("contaentrada"),
         deContas(cadastro_financeiro::ListaPlanoContas(m_c, cadastro_financeiro::ListaContas::Entrada)));
    nova(QStringLiteral("formapagamento"),
         deConsulta(QStringLiteral("select codformapagamento, coalesce(descricao, '') from formapagamento "
                                   "order by codformapagamento")));
    // Only tills whose series has model 65 are offered. Number 2 with series 1 reads "2 (NFC-e
    // 1)"; the cast cuts the text at 40 characters.
    nova(QStringLiteral("caixanfce"),
         deConsulta(QStringLiteral("select c.codcaixa, cast(coalesce(c.numerocaixa, '') || ' (NFC-e ' || "
                                   "coalesce(trim(m.serie), '') || ')' as varchar(40)) "
                                   "from caixa c join modeloserie m on m.codmodeloserie = c.codmodeloserie "
                                   "where m.modelo = '65' order by c.numerocaixa, c.codcaixa")));
    // Inactive printers are left out of the choice.
    nova(QStringLiteral("impressora"),
         deConsulta(QStringLiteral("select id, nome from impressora where ativo order by nome, id")));
}

// Makes the control for one column, puts it in f.Controle and adds its row to the page. The tests
// run from the particular to the general: image columns, lookup columns and fixed options are
// recognised by name before the type is considered. Moving the type tests up would turn a payment
// code into a bare number field.
void TFConfiguracao::criarControle(Campo& f, const QString& legenda, QFormLayout* form) {
    if (f.Coluna == QLatin1String("rest_imagemconta") || f.Coluna == QLatin1String("logoetiquetarest") ||
        f.Coluna == QLatin1String("logoficha")) {
        criarImagem(f, legenda, form);
        return;
    }
    if (const QString lista = listaDaColuna(f.Coluna); !lista.isEmpty()) {
        auto* l = new controles::TDBLookupComboBoxC;
        // at throws when the name is unknown, so a list added to listaDaColuna must also be built
        // in carregarListas.
        l->SetListSource(m_listas.at(lista));
        l->SetKeyField(QStringLiteral("codigo"));
        l->SetListField(QStringLiteral("descricao"));
        l->SetKeyValue(chaveOuNulo(f.Original));
        f.Controle = l;
        auto* linha = new QWidget;
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(l, 1);
        const QString coluna = f.Coluna;
        // "conta" matches contasaida and contaentrada, the two lists the account search covers.
        // The button is made only when that search is installed; the lookup works without it.
        if (lista.startsWith(QLatin1String("conta")) && m_s.PesquisaPlanoContas) {
            auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"));
            pesquisar->setObjectName(QStringLiteral("pesquisar.") + coluna);
            // Worked out now and captured by value, since the local list name is gone when the
            // button is clicked.
            const bool entrada = lista == QLatin1String("contaentrada");
            connect(pesquisar, &QPushButton::clicked, this, [this, l, entrada] {
                // Only a positive code is taken as a choice; with zero or less the current
                // selection stays.
                if (const int cod = m_s.PesquisaPlanoContas(m_c, entrada); cod > 0)
                    l->SetKeyValue(cod);
            });
            h->addWidget(pesquisar);
        }
        if (lista.startsWith(QLatin1String("conta")) ||
            coluna == QLatin1String("codformapagamentoutilizadescontoproduto")) {
            auto* limpar = new QPushButton(QStringLiteral("Limpar"));
            limpar->setObjectName(QStringLiteral("limpar.") + coluna);
            connect(limpar, &QPushButton::clicked, l, &controles::TDBLookupComboBoxC::Limpar);
            h->addWidget(limpar);
        }
        form->addRow(legenda, linha);
        return;
    }
    if (const auto opcoes = opcoesFixas(f.Coluna); !opcoes.isEmpty()) {
        auto* cb = new QComboBox;
        for (const auto& [valor, texto] : opcoes)
            cb->addItem(texto, valor);
        // Index -1 means nothing chosen, and valorDe returns null for it. A NULL or empty column
        // ends up there. Values are compared as text, so a stored 2 matches the option 2 whatever
        // integer type each has.
        int i = -1;
        for (int k = 0; k < cb->count() && !f.Original.isNull(); ++k)
            if (cb->itemData(k).toString() == f.Original.toString())
                i = k;
        // A value outside the list is kept as it is, not replaced.
        if (i < 0 && !f.Original.isNull() && !f.Original.toString().isEmpty()) {
            cb->addItem(f.Original.toString(), f.Original);
            i = cb->count() - 1;
        }
        cb->setCurrentIndex(i);
        f.Controle = cb;
        form->addRow(legenda, cb);
        return;
    }
    // A check box has two states, so NULL shows as off. Inicial records that as false, which is
    // how Gravar knows not to write it.
    if (f.Tipo == kBool) {
        auto* cb = new QCheckBox(legenda);
        cb->setChecked(f.Original.toBool());
        f.Controle = cb;
        form->addRow(cb);
        return;
    }
    auto* e = new QLineEdit(f.Original.isNull() ? QString() : f.Original.toString());
    if (f.Tipo == kInt2 || f.Tipo == kInt4 || f.Tipo == kInt8)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,9}")), e));
    else if (f.Tipo == kNumeric || f.Tipo == kFloat4 || f.Tipo == kFloat8)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,12}([.,]\\d{0,4})?")), e));
    // Masked on screen only; the control holds the opened text, and Gravar seals it again before
    // writing.
    if (ehSegredo(f.Coluna))
        e->setEchoMode(QLineEdit::Password);
    // Recusa is filled only when the secret could not be opened. Read-only here keeps the field at
    // its blank first value, so the save passes over the column, and the tooltip gives the reason.
    if (!f.Recusa.isEmpty()) {
        e->setReadOnly(true);
        e->setPlaceholderText(QStringLiteral("Indisponível neste terminal"));
        e->setToolTip(f.Recusa);
    }
    f.Controle = e;
    form->addRow(legenda, e);
}

// The bill image and the ticket logo are file paths the printing reads; the
// label logo is the picture itself, shrunk to 420 x 420.
void TFConfiguracao::criarImagem(Campo& f, const QString& legenda, QFormLayout* form) {
    auto* linha = new QWidget;
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    const QString coluna = f.Coluna;
    // The column type tells the two kinds apart: bytea holds the picture itself, other types hold
    // a path. The control made here, a label or a line edit, is what valorDe, procurarImagem and
    // limparImagem later test to know which kind they have.
    if (f.Tipo == kBytea) {
        auto* quadro = new QLabel;
        // Fixed before the picture is loaded, because the preview is scaled to quadro->size(). A
        // 420 x 210 image shows as 140 x 70.
        quadro->setFixedSize(140, 140);
        quadro->setFrameShape(QFrame::Box);
        quadro->setAlignment(Qt::AlignCenter);
        const QByteArray b = f.Original.toByteArray();
        // The property holds the bytes that will be saved; the pixmap is just a preview. Bytes
        // that do not decode leave the frame empty but stay in the property, so saving does not
        // erase them.
        quadro->setProperty("imagem", b);
        QPixmap px;
        if (!b.isEmpty() && px.loadFromData(b))
            quadro->setPixmap(px.scaled(quadro->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        f.Controle = quadro;
        h->addWidget(quadro);
    } else {
        auto* e = new QLineEdit(f.Original.isNull() ? QString() : f.Original.toString());
        // The path is changed only through the buttons, which keeps hand-typed paths out of the
        // column.
        e->setReadOnly(true);
        f.Controle = e;
        h->addWidget(e, 1);
    }
    auto* procurar = new QPushButton(QStringLiteral("Procurar"));
    procurar->setObjectName(QStringLiteral("procurar.") + coluna);
    connect(procurar, &QPushButton::clicked, this, [this, coluna] { procurarImagem(coluna); });
    h->addWidget(procurar);
    // logoficha gets no clear button, and limparImagem relies on that by looking only in
    // configuracao2.
    if (coluna != QLatin1String("logoficha")) {
        auto* limpar = new QPushButton(QStringLiteral("Limpar"));
        limpar->setObjectName(QStringLiteral("limpar.") + coluna);
        connect(limpar, &QPushButton::clicked, this, [this, coluna] { limparImagem(coluna); });
        h->addWidget(limpar);
    }
    h->addStretch();
    form->addRow(legenda, linha);
}

// Lets the operator pick a file and puts the result in the control, to be stored when Gravar runs.
// The three columns differ: logoficha takes the path as it is, rest_imagemconta takes it once the
// file has proved readable, and logoetiquetarest, when its column is bytea, takes the image bytes.
// Cancelling or failing leaves the control as it was.
void TFConfiguracao::procurarImagem(const QString& coluna) {
    const QString tabelaColuna = QStringLiteral("configuracao%1.%2")
                                     .arg(coluna == QLatin1String("logoficha") ? QString() : QStringLiteral("2"), coluna);
    // The key becomes "configuracao.logoficha" or, for the other two, for example
    // "configuracao2.rest_imagemconta". It is null when the row has no such column.
    QWidget* controle = Controle(tabelaColuna);
    if (!controle)
        return;
    // EscolherImagem, when set, replaces the file dialog; in both cases an empty name means the
    // choice was cancelled.
    const QString arquivo = EscolherImagem ? EscolherImagem(this)
                                           : QFileDialog::getOpenFileName(
                                                 this, QString(), QString(),
                                                 QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp)"));
    if (arquivo.isEmpty())
        return;
    if (!QFileInfo::exists(arquivo)) {
        ExibirMensagem(QStringLiteral("File does not exist."));
        return;
    }
    // Made absolute so that the stored path does not depend on the program's working directory.
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    if (coluna == QLatin1String("logoficha")) {
        static_cast<QLineEdit*>(controle)->setText(caminho);
        return;
    }
    const bool logo = coluna == QLatin1String("logoetiquetarest");
    // Loaded even when only the path will be kept, since a null image is how an unreadable file is
    // found out.
    const QImage img = CarregarImagemArquivo(caminho, 420, 420, logo);
    if (img.isNull()) {
        const QString msg = QStringLiteral("Não foi possível ler a imagem \"%1\".").arg(QFileInfo(caminho).fileName());
        try {
            GravarLogErro(QStringLiteral("TCImagem"), QStringLiteral("Geral"), QStringLiteral("LocalizaImagem"), msg);
        } catch (const std::exception&) {
            // The message below still tells the operator.
        }
        ExibirMensagem(msg);
        return;
    }
    // The bytes come from the reduced image, not from the file, so the saved logo is the 420 x 420
    // version and the preview is scaled from that same image.
    if (auto* quadro = qobject_cast<QLabel*>(controle)) {
        quadro->setProperty("imagem", BytesDaImagem(img));
        quadro->setPixmap(QPixmap::fromImage(img).scaled(quadro->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        static_cast<QLineEdit*>(controle)->setText(caminho);
    }
}

// Clears the control only; the column changes when Gravar runs. An emptied picture is read back as
// null, while an emptied path is read back as an empty text.
void TFConfiguracao::limparImagem(const QString& coluna) {
    QWidget* controle = Controle(QStringLiteral("configuracao2.") + coluna);
    if (auto* quadro = qobject_cast<QLabel*>(controle)) {
        quadro->setProperty("imagem", QByteArray());
        quadro->clear();
    } else if (auto* e = qobject_cast<QLineEdit*>(controle)) {
        e->clear();
    }
}

// Builds two grids from one description: employee redirections and employee bill printers. Adding,
// editing and removing act on the database at once, apart from Gravar, and the grids are then read
// again so that they show what is stored.
void TFConfiguracao::criarGradesFuncionario() {
    auto* form = static_cast<QFormLayout*>(
        pagina(QStringLiteral("Impressões > Funcionário"))->findChild<QWidget*>(QStringLiteral("campos"))->layout());
    struct Grade {
        // A reference to the member pointer, so that assigning g.Tabela further down sets
        // m_redirecionamentos or m_impressorasConta, which carregarGradesFuncionario needs.
        QTableWidget*& Tabela;
        const char* Nome;
        const char* Titulo;
        QStringList Colunas;
        std::function<bool(bd::Conexao&, int)> Editar;
        const char* Tabela_;
        const char* Pergunta;
    };
    Grade grades[] = {
        {m_redirecionamentos, "gridRedirecionamento", "Redirecionamento de Produção por Funcionário",
         {QStringLiteral("Funcionario"), QStringLiteral("De (impressora)"), QStringLiteral("Para (impressora)")},
         m_s.EditarRedirecionamento, "impressora_funcionario", "Remover o redirecionamento selecionado?"},
        {m_impressorasConta, "gridImpressoraConta", "Impressora da Conta por Funcionário",
         {QStringLiteral("Funcionario"), QStringLiteral("Impressora da conta")}, m_s.EditarImpressoraConta,
         "impressora_conta_funcionario", "Remover a impressora de conta selecionada?"},
    };
    auto* painel = new QGroupBox(QStringLiteral("Por Funcionário (andar/setor)"));
    auto* v = new QVBoxLayout(painel);
    for (Grade& g : grades) {
        v->addWidget(new QLabel(QString::fromUtf8(g.Titulo)));
        auto* t = new QTableWidget(0, int(g.Colunas.size()));
        t->setObjectName(QLatin1String(g.Nome));
        t->setHorizontalHeaderLabels(g.Colunas);
        // Cells are never typed into; with single-row selection, the current row names exactly one
        // record for removal.
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->verticalHeader()->setVisible(false);
        t->horizontalHeader()->setStretchLastSection(true);
        t->setMinimumHeight(140);
        g.Tabela = t;
        v->addWidget(t);
        auto* h = new QHBoxLayout;
        auto* adicionar = new QPushButton(QStringLiteral("Adicionar"));
        adicionar->setObjectName(QLatin1String(g.Nome) + QStringLiteral(".adicionar"));
        auto* remover = new QPushButton(QStringLiteral("Remover"));
        remover->setObjectName(QLatin1String(g.Nome) + QStringLiteral(".remover"));
        h->addWidget(adicionar);
        h->addWidget(remover);
        h->addStretch();
        v->addLayout(h);
        // The dialogs belong to the till; without them rows can only be removed.
        adicionar->setVisible(bool(g.Editar));
        // Copied out because grades is local to this method, while the connections below live as
        // long as the widgets. The table pointer, table name and question are captured by value
        // for the same reason.
        const auto editar = g.Editar;
        if (editar) {
            connect(adicionar, &QPushButton::clicked, this, [this, editar] {
                // An id of 0 asks the dialog for a new record; the double click below passes the
                // id of the row. The grids are reloaded only when the dialog returns true.
                if (editar(m_c, 0))
                    carregarGradesFuncionario();
            });
            connect(t, &QTableWidget::cellDoubleClicked, this, [this, t, editar](int linha, int) {
                if (editar(m_c, t->item(linha, 0)->data(Qt::UserRole).toInt()))
                    carregarGradesFuncionario();
            });
        }
        const QString tabela = QLatin1String(g.Tabela_);
        const QString pergunta = QString::fromUtf8(g.Pergunta);
        connect(remover, &QPushButton::clicked, this, [this, t, tabela, pergunta] {
            const int linha = t->currentRow();
            // currentRow is -1 when nothing is selected, and then no question is asked.
            if (linha < 0 || !ExibirMensagem(pergunta, TTipoAlerta::TASimNao))
                return;
            try {
                // The table name is one of the two above, never typed.
                m_c.executar(QStringLiteral("delete from %1 where id = :id").arg(tabela),
                             {{QStringLiteral("id"), t->item(linha, 0)->data(Qt::UserRole).toInt()}});
            } catch (const std::exception& ex) {
                ExibirMensagem(
                    QStringLiteral("Não foi possível remover.\r\n") +
                    erros::RegistrarErroOperador(ex, QStringLiteral("TFConfiguracao.criarGradesFuncionario")));
            }
            // Runs after a failure too, so a row already removed at another workstation disappears
            // from the grid.
            carregarGradesFuncionario();
        });
    }
    form->addRow(painel);
    // Needs both member pointers, hence after the loop.
    carregarGradesFuncionario();
    // Another workstation may have changed them since.
    connect(m_abas, &QTabWidget::currentChanged, this, [this](int i) {
        // m_abas signals only changes between the outermost tabs, so moving between pages inside
        // "Impressões" does not reload. The test uses the visible title: renaming that tab means
        // changing it here as well.
        if (m_abas->tabText(i) == QLatin1String("Impressões"))
            carregarGradesFuncionario();
    });
}

// Replaces the contents of both grids with what the database holds now.
void TFConfiguracao::carregarGradesFuncionario() {
    auto preencher = [this](QTableWidget* t, const QString& sql) {
        const auto r = m_c.executar(sql);
        t->setRowCount(r.linhas());
        // Column 0 of each query is the record's id. It is not shown but goes into UserRole of
        // each cell, and the display starts at query column 1, placed in grid column 0. The edit
        // and remove actions read the id from the first cell, so a query changed here must keep
        // the id first.
        for (int l = 0; l < r.linhas(); ++l)
            for (int c = 1; c < r.colunas(); ++c) {
                auto* item = new QTableWidgetItem(r.valor(l, c).toString());
                item->setData(Qt::UserRole, r.valor(l, 0));
                t->setItem(l, c - 1, item);
            }
    };
    // The left join keeps a redirection whose employee no longer exists, with a blank name, so
    // that it can still be removed. The inner joins on impressora drop a row whose printer is
    // missing.
    preencher(m_redirecionamentos,
              QStringLiteral("select r.id, coalesce(f.nome, ''), o.nome, d.nome "
                             "from impressora_funcionario r "
                             "left join funcionario f on f.codfuncionario = r.codfuncionario "
                             "join impressora o on o.id = r.impressora_origem_id "
                             "join impressora d on d.id = r.impressora_destino_id "
                             "order by 2, 3, r.id"));
    preencher(m_impressorasConta,
              QStringLiteral("select r.id, coalesce(f.nome, ''), i.nome "
                             "from impressora_conta_funcionario r "
                             "left join funcionario f on f.codfuncionario = r.codfuncionario "
                             "join impressora i on i.id = r.impressora_id "
                             "order by 2, r.id"));
}

// Adds the settings stored as keys instead of columns. They carry their own key, name and
// identifier and stay out of m_campos; Gravar saves them in a separate step through
// GravarConfiguracoes.
void TFConfiguracao::carregarChaves() {
    auto formDe = [this](const char* aba) {
        return static_cast<QFormLayout*>(
            pagina(QString::fromUtf8(aba))->findChild<QWidget*>(QStringLiteral("campos"))->layout());
    };
    auto nomear = [](QWidget* w, domain::IconfComponenteC* k, const char* chave, const char* nome,
                     const char* identificador = "") {
        // w and k are the same control seen through its two base types. The object name follows
        // the key, for example config.anotaai.ativo, or config.anotaai.pagamento.pix when there is
        // an identifier. The identifier is what separates the three payment fields, which share
        // key and name.
        k->SetChave(QLatin1String(chave));
        k->SetNome(QLatin1String(nome));
        k->SetIdentificador(QLatin1String(identificador));
        w->setObjectName(QStringLiteral("config.%1.%2%3")
                             .arg(QLatin1String(chave), QLatin1String(nome),
                                  *identificador ? QLatin1Char('.') + QLatin1String(identificador) : QString()));
    };
    auto caixa = [&](QFormLayout* f, const QString& legenda, const char* chave, const char* nome,
                     const char* identificador = "") {
        auto* cb = new domain::TConfCheckBoxC(legenda);
        nomear(cb, cb, chave, nome, identificador);
        f->addRow(cb);
    };
    auto edicao = [&](QFormLayout* f, const QString& legenda, domain::TConfEditC* e, const char* chave,
                      const char* nome, const char* identificador = "") {
        nomear(e, e, chave, nome, identificador);
        auto* titulo = new QLabel(legenda);
        e->Set_Titulo(titulo);
        f->addRow(titulo, e);
        return e;
    };

    QFormLayout* anota = formDe("Geral > Desktop > Anota AI 01");
    caixa(anota, QStringLiteral("Integração Anota AI"), "anotaai", "ativo");
    caixa(anota, QStringLiteral("Aceite Automatico"), "anotaai", "aceiteautomatico");
    edicao(anota, QStringLiteral("ID"), new domain::TConfEditC, "anotaai", "id");
    // The token is a secret: masked here and never written to a log.
    edicao(anota, QStringLiteral("Token"), new domain::TConfEditC, "anotaai", "token")
        ->setEchoMode(QLineEdit::Password);
    const struct {
        const char* Identificador;
        const char* Legenda;
    } pagamentos[] = {{"dinheiro", "Forma de Pagamento Dinheiro"},
                      {"pix", "Forma de Pagamento PIX"},
                      {"online", "Forma de Pagamento Online"}};
    for (const auto& pg : pagamentos) {
        auto* e = edicao(anota, QString::fromUtf8(pg.Legenda), new domain::TConfEditC, "anotaai", "pagamento",
                         pg.Identificador);
        // Digits only, nine at most; the field may also be left empty.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
    }

    caixa(formDe("Geral > Desktop > 02"), QStringLiteral("Permitir Acréscimo Superior Ao Total "), "restaurante",
          "fechamento", "permitir_acrescimo_superior");
    edicao(formDe("Geral > Desktop > 03"), QStringLiteral("Valor Máximo de Desconto"),
           new domain::TConfCurrencyEditC, "restaurante", "valor_maximo_desconto");

    domain::TController_Config config(m_c);
    // Called last, when the controls exist and carry their keys: it receives the form itself, not
    // a list of them.
    domain::CarregarConfiguracoes(config, this);
}

// Valid once carregar has created the panel, so at any time after construction.
QCheckBox* TFConfiguracao::FlagImpressoes() const { return m_confRest->ckAbrirImpressoes; }

// A spontaneous event comes from the window system, for example when a minimised window is
// restored. Reading the ini again then would overwrite what the operator had changed but not
// saved, so only a show made by the program reloads it.
void TFConfiguracao::showEvent(QShowEvent* e) {
    // The file may have changed since the form was made (another program).
    if (!e->spontaneous())
        m_confRest->CarregarIni();
    QDialog::showEvent(e);
}

// Finds a control by "table.column", such as "configuracao.telacheiarestaurante". The result is
// null for a column the database lacks, one carregar skipped, or one not yet added to m_campos, so
// callers test it. For a column shown twice it gives the first control.
QWidget* TFConfiguracao::Controle(const QString& tabelaColuna) const {
    for (const Campo& f : m_campos)
        if (f.Tabela + QLatin1Char('.') + f.Coluna == tabelaColuna)
            return f.Controle;
    return nullptr;
}

// Reads a control back in the form its column takes. The kind of control decides first and the
// column type only for text fields. Whatever is not recognised before the last cast is treated as
// a line edit, so a new kind of control needs its own branch above it.
QVariant TFConfiguracao::valorDe(const Campo& f) const {
    if (auto* l = qobject_cast<controles::TDBLookupComboBoxC*>(f.Controle))
        return chaveOuNulo(l->KeyValue());
    if (auto* cb = qobject_cast<QComboBox*>(f.Controle))
        return cb->currentIndex() < 0 ? QVariant() : cb->currentData();
    if (auto* quadro = qobject_cast<QLabel*>(f.Controle)) {
        const QByteArray b = quadro->property("imagem").toByteArray();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    if (auto* cb = qobject_cast<QCheckBox*>(f.Controle))
        return cb->isChecked();
    // An empty numeric field gives null and not zero, while an empty text column gives an empty
    // text. In a decimal field, "12,5" has its comma changed to a point and becomes 12.5.
    const QString t = static_cast<QLineEdit*>(f.Controle)->text().trimmed();
    if (f.Tipo == kInt2 || f.Tipo == kInt4 || f.Tipo == kInt8)
        return t.isEmpty() ? QVariant() : QVariant(t.toLongLong());
    if (f.Tipo == kNumeric || f.Tipo == kFloat4 || f.Tipo == kFloat8)
        return t.isEmpty() ? QVariant() : QVariant(QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    return t;
}

// Collects what the form shows, describes each part of the save as a step and leaves the running
// to GravarConfiguracao. Returns true only for the result Gravado.
bool TFConfiguracao::Gravar() {
    TEntradaGravacaoConfiguracao e;
    auto marcado = [this](const char* nome) {
        // A missing column counts as not marked, so an absent flag does not stop the save.
        auto* cb = qobject_cast<QCheckBox*>(Controle(QString::fromLatin1(nome)));
        return cb && cb->isChecked();
    };
    e.UtilizarLocalizacao = marcado("configuracao.utilizarlocalizacaorestaurante");
    e.InformarNomeAoAbrirMesa = marcado("configuracao2.informarnomeaoabrirmesa");
    // Passed as typed, possibly empty, beside the count read at load. The full-screen flag is
    // likewise passed with its earlier value.
    e.QuantidadeMesas = m_qtdMesas->text();
    e.QuantidadeMesasAoMostrar = m_qtdMesasAoMostrar;
    e.TelaCheiaAoMostrar = m_telaCheiaAoMostrar;
    e.TelaCheia = marcado("configuracao.telacheiarestaurante");

    TPassosGravacaoConfiguracao p;
    // Uses the connection it is given and not m_c, so that the writes belong to whatever the
    // caller runs on that connection.
    p.GravarLinhas = [this](bd::Conexao& c) {
        // Column names come from the form's own list, checked against the row.
        for (const char* tabela : {"configuracao", "configuracao2"}) {
            // Starts afresh for each table, so parameter numbers begin at v0 in both. With two
            // changed columns the text reads "update configuracao set a = :v0, b = :v1"; the
            // values travel as parameters and never inside the text.
            QStringList sets;
            bd::Parametros valores;
            int n = 0;
            for (const Campo& f : m_campos) {
                if (f.Tabela != QLatin1String(tabela))
                    continue;
                // Only what the operator changed: a NULL shown as off stays NULL.
                const QVariant v = valorDe(f);
                // The null states are compared as well as the values, so going from a number to an
                // empty field, or back, counts as a change even where the two might compare as
                // equal.
                if (v == f.Inicial && v.isNull() == f.Inicial.isNull())
                    continue;
                const QString param = QStringLiteral("v%1").arg(n++);
                sets << f.Coluna + QStringLiteral(" = :") + param;
                // The secret is sealed only here, when it changed, and bound to the same column
                // and row used to open it.
                valores.definir(param, ehSegredo(f.Coluna) && !v.isNull()
                                           ? QVariant(orm::SelarSegredoDaColuna(v.toString(), f.Coluna, f.Linha))
                                           : v);
            }
            // The board colour is not in m_campos, so it is compared by itself and joins the same
            // statement.
            if (QLatin1String(tabela) == QLatin1String("configuracao") && m_cor->currentText() != m_corOriginal) {
                sets << QStringLiteral("corgridmesa = :cor");
                valores.definir(QStringLiteral("cor"), m_cor->currentText());
            }
            // With nothing changed there is no column to set, and an update without one would be a
            // syntax error.
            if (sets.isEmpty())
                continue;
            c.executar(QStringLiteral("update %1 set %2").arg(QLatin1String(tabela), sets.join(QStringLiteral(", "))),
                       valores);
        }
    };
    // Builds its controller on the connection received, as the row step does, and walks the same
    // form that CarregarConfiguracoes filled.
    p.GravarChaves = [this](bd::Conexao& c) {
        domain::TController_Config config(c);
        domain::GravarConfiguracoes(config, this);
    };
    // Left empty when no routine is installed; the number field is disabled in that case.
    if (m_s.CriarMesas)
        p.CriarMesas = m_s.CriarMesas;
    p.GravarIni = [this] {
        m_confRest->GravaIni();
    };
    // Takes the flags from the file as it stands, not from the controls on screen.
    p.AposGravar = [] { DefinirFlagsCompanheiros(LerConfRest()); };
    return GravarConfiguracao(m_c, e, p) == TResultadoGravacao::Gravado;
}

} // namespace mesalto::shell
