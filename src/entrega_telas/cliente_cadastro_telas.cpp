/*
 * Edits or adds one customer record in a modal dialog, either on the program's database or on the
 * offline till's server. The openers at the end build the concrete form, call Abrir and then run
 * it; the show event reads the configuration, fills in defaults and marks the required fields. The
 * controls are bound to m_tab, so Confirmar validates and saves what the record holds, not what
 * the widgets show. It leaves the code in CodCliente with confirmou set, while Cancelar throws the
 * edit away.
 */
#include "entrega_telas/cliente_cadastro_telas.h"

#include "controles/grid/db_controles.h"
#include "domain/controllers/cliente.h"
#include "entrega/cliente_v2_regras.h"
#include "entrega_telas/bairro_classico_telas.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/cadastro_cliente.h"
#include "shell/dialogos.h"
#include "shell/documentos.h"
#include "shell/log.h"
#include "shell/teclado_tela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

namespace {

// codigoficha has no control of its own and appears through edCodigo when the configuration asks
// for it. The list ends without a comma because ColunasExtras brings its own: "..., inativo,
// limite, ..." in the full form, "..., inativo from cliente" in the offline one.
const char* const kColunas =
    "codcliente, codigoficha, razaosocialnome, nomefantasia, cnpjcpf, inscricaoestadualrg, orgaoemissor, ufexpeditor, "
    "logradouro, numero, complemento, bairro, codcidade, cep, telefone, celular, contato, email, nascimento, "
    "pontoreferencia, observacao, datacadastro, inativo";

void mensagem(const QString& texto) { shell::ExibirMensagem(texto, shell::TTipoAlerta::TAPressioneESC); }

bool editando(const dados::ConjuntoDados& ds) {
    return ds.State() == dados::EstadoConjunto::Edicao || ds.State() == dados::EstadoConjunto::Insercao;
}

// Writes one field from code, entering edit first when the record is only being browsed. A record
// in insertion stays in insertion, which matters because Confirmar and the show event read that
// state to tell a new customer from an old one.
void definir(dados::ConjuntoDados& ds, const QString& campo, const QVariant& v) {
    if (!editando(ds))
        ds.Edit();
    ds.FieldByName(campo).SetValue(v);
}

// The label says how much the field takes unless told not to (numbers).
void limitar(QLineEdit* e, QLabel* rotulo, const QString& coluna, bool mostrar = true) {
    shell::LimitarCampoCliente(e, mostrar ? rotulo : nullptr, coluna);
}

} // namespace

// ---- shared layout and behaviour

TFCadastroClienteUtilBase::TFCadastroClienteUtilBase(bd::Conexao& c, bool servidor, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_c(c), m_servidor(servidor),
      m_tab(std::make_unique<cadastro::ConsultaCadastro>(c)), m_cidades(std::make_unique<dados::Consulta>(c)) {
    // montar is not called here: it uses the virtual ColunasExtras, and during this constructor
    // the call would reach the base version and lose the derived form's columns.
    setWindowTitle(QStringLiteral("Cadastrar Cliente"));
    // The state is joined to the name so that cities with the same name can be told apart.
    // coalesce keeps a null name or state from turning the whole text null.
    m_cidades->SetSQL(QStringLiteral("select codcidade, coalesce(nomecidade, '') || ' - ' || coalesce(uf, '') as nomecidade, "
                                     "uf, codigomunicipio from cidade order by nomecidade, uf"));
}

// Creates a label and its control, binds the control to a column of m_tab and registers both. Each
// logical row takes two grid rows, label above control: linha 4 puts the label in grid row 8 and
// the control in row 9. The show event finds the control again by the object name "ed_" plus the
// column, and Enter follows the order in which these calls were made.
template <class T>
T* TFCadastroClienteUtilBase::campo(const QString& coluna, const QString& rotulo, int linha, int col, int largura) {
    auto* l = new QLabel(rotulo, this);
    auto* w = new T(this);
    w->setObjectName(QStringLiteral("ed_") + coluna);
    w->Set_02Titulo(l);
    w->SetDataSource(m_tab.get());
    w->SetDataField(coluna);
    m_grade->addWidget(l, linha * 2, col, 1, largura);
    m_grade->addWidget(w, linha * 2 + 1, col, 1, largura);
    m_rotulos.insert(coluna, l);
    m_ordem << w;
    w->installEventFilter(this);
    return w;
}

// Builds the record's query and the controls shared by both forms. It is meant for one call, from
// the derived constructor, where ColunasExtras already resolves to that class.
void TFCadastroClienteUtilBase::montar() {
    m_tab->SetSQL(QStringLiteral("select %1%2 from cliente where codcliente = :codcliente")
                      .arg(QString::fromLatin1(kColunas), ColunasExtras()));
    auto* v = new QVBoxLayout(this);
    m_grade = new QGridLayout;
    m_grade->setHorizontalSpacing(8);
    m_grade->setVerticalSpacing(2);
    v->addLayout(m_grade);
    edCodigo = campo<controles::TDBEditC>(QStringLiteral("codcliente"), QStringLiteral("Código"), 0, 0);
    edCodigo->setReadOnly(true);
    // Kept because the show event changes this caption together with the column edCodigo displays.
    lbCodigo = Rotulo(QStringLiteral("codcliente"));
    edNome = campo<controles::TDBEditC>(QStringLiteral("razaosocialnome"), QStringLiteral("Razão Social / Nome"), 0, 1, 3);
    limitar(edNome, Rotulo(QStringLiteral("razaosocialnome")), QStringLiteral("razaosocialnome"));
    edCnpjCpf = campo<controles::TDBEditC>(QStringLiteral("cnpjcpf"), QStringLiteral("CPF / CNPJ"), 1, 0);
    edCnpjCpf->_03SomenteNumeros = true;
    // With false, the label handed on is null, so the field is limited and its caption stays as
    // written.
    limitar(edCnpjCpf, nullptr, QStringLiteral("cnpjcpf"), false);
    edRg = campo<controles::TDBEditC>(QStringLiteral("inscricaoestadualrg"), QStringLiteral("Insc. Est. / RG"), 1, 1);
    edOrgaoEmissor = campo<controles::TDBEditC>(QStringLiteral("orgaoemissor"), QStringLiteral("Órg. Emissor"), 1, 2);
    edOrgaoEmissor->setMaxLength(5);
    cbUf = campo<controles::TDBComboBoxC>(QStringLiteral("ufexpeditor"), QStringLiteral("UF"), 1, 3);
    cbUf->addItems(entrega::UFsCadastroCliente());
    edLogradouro = campo<controles::TDBEditC>(QStringLiteral("logradouro"), QStringLiteral("Endereço"), 2, 0, 3);
    limitar(edLogradouro, Rotulo(QStringLiteral("logradouro")), QStringLiteral("logradouro"));
    edNumero = campo<controles::TDBEditC>(QStringLiteral("numero"), QStringLiteral("Nº"), 2, 3);
    edComplemento = campo<controles::TDBEditC>(QStringLiteral("complemento"), QStringLiteral("Complemento"), 3, 0, 2);
    limitar(edComplemento, Rotulo(QStringLiteral("complemento")), QStringLiteral("complemento"));
    edBairro = campo<controles::TDBEditC>(QStringLiteral("bairro"), QStringLiteral("Bairro"), 3, 2, 2);
    limitar(edBairro, Rotulo(QStringLiteral("bairro")), QStringLiteral("bairro"));
    cbCidade = campo<controles::TDBLookupComboBoxC>(QStringLiteral("codcidade"), QStringLiteral("Cidade"), 4, 0, 3);
    cbCidade->SetListSource(m_cidades.get());
    cbCidade->SetKeyField(QStringLiteral("codcidade"));
    cbCidade->SetListField(QStringLiteral("nomecidade"));
    btnCidade = new QPushButton(QStringLiteral("..."), this);
    btnCidade->setObjectName(QStringLiteral("btnCidade"));
    btnCidade->setToolTip(QStringLiteral("Pesquisar cidade"));
    btnCidade->setFixedWidth(32);
    // Grid row 9 is the control row of linha 4 (4 * 2 + 1). The city spans columns 0 to 2, so the
    // button stands beside it in column 3.
    m_grade->addWidget(btnCidade, 9, 3, Qt::AlignLeft);
    connect(btnCidade, &QPushButton::clicked, this, [this] { EscolherCidade(); });
    edCep = campo<controles::TDBEditC>(QStringLiteral("cep"), QStringLiteral("CEP"), 5, 0);
    edCep->_03SomenteNumeros = true;
    // Nine characters fit the eight digits and the dash of the placeholder. Confirmar passes the
    // value through CepComTraco before saving.
    edCep->setMaxLength(9);
    edCep->setPlaceholderText(QStringLiteral("00000-000"));
    edTelefone = campo<controles::TDBEditC>(QStringLiteral("telefone"), QStringLiteral("Telefone"), 5, 1);
    edTelefone->_03SomenteNumeros = true;
    limitar(edTelefone, nullptr, QStringLiteral("telefone"), false);
    edCelular = campo<controles::TDBEditC>(QStringLiteral("celular"), QStringLiteral("Celular"), 5, 2);
    edCelular->_03SomenteNumeros = true;
    limitar(edCelular, nullptr, QStringLiteral("celular"), false);
    edContato = campo<controles::TDBEditC>(QStringLiteral("contato"), QStringLiteral("Contato"), 5, 3);
    limitar(edContato, Rotulo(QStringLiteral("contato")), QStringLiteral("contato"));
    edEmail = campo<controles::TDBEditC>(QStringLiteral("email"), QStringLiteral("E-Mail"), 6, 0, 2);
    limitar(edEmail, Rotulo(QStringLiteral("email")), QStringLiteral("email"));
    edNascimento = campo<controles::TDBDateEditC>(QStringLiteral("nascimento"), QStringLiteral("Data Nascimento"), 6, 2);
    edPontoReferencia =
        campo<controles::TDBEditC>(QStringLiteral("pontoreferencia"), QStringLiteral("Ponto de Referência"), 7, 0, 4);
    limitar(edPontoReferencia, Rotulo(QStringLiteral("pontoreferencia")), QStringLiteral("pontoreferencia"));
    // Rows 0 to 7 are taken by the fields above; 8 is the first row a derived form may use.
    m_linhas = 8;
    // Also fires when focus is lost, so a document left with Tab or the mouse is checked too, not
    // just one left with Enter.
    connect(edCnpjCpf, &QLineEdit::editingFinished, this, [this] { SairDocumento(); });

    auto* botoes = new QHBoxLayout;
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch(1);
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    v->addLayout(botoes);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
}

// Closes the set first so that the query runs again with the new parameter, and leaves the record
// in insertion or edit, ready for the controls to write. Negative codes count as a new customer,
// just like 0. The test for a missing customer comes before Edit, which needs a row.
void TFCadastroClienteUtilBase::Abrir(int codcliente) {
    m_tab->Close();
    m_tab->ParamByName(QStringLiteral("codcliente"), codcliente);
    m_tab->Open();
    if (codcliente <= 0) {
        m_tab->Append();
        return;
    }
    if (m_tab->IsEmpty())
        throw entrega::ErroCadastroCliente(entrega::MensagemClienteNaoEncontrado);
    m_tab->Edit();
}

void TFCadastroClienteUtilBase::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The result is cleared on each show, so a form shown again cannot return an earlier
    // confirmation.
    CodCliente = 0;
    confirmou = false;
    try {
        // Read before AoMostrar, whose override takes CamposFacultativos from this configuration.
        m_cfg = entrega::LerConfigCadastroCliente(m_c, m_servidor);
        if (m_cidades->Active())
            m_cidades->Refresh();
        else
            m_cidades->Open();
        AoMostrar();
        // Serves a form shown without a call to Abrir; a record already opened is kept.
        if (!m_tab->Active())
            Abrir(0);
        // A file code is assigned to a new customer that has none yet. An existing customer with a
        // null codigoficha keeps it null.
        if (m_tab->State() == dados::EstadoConjunto::Insercao && m_cfg.ExibeCodFicha &&
            m_tab->FieldByName(QStringLiteral("codigoficha")).IsNull())
            definir(*m_tab, QStringLiteral("codigoficha"), entrega::ProximoCodigoFicha(m_c));
        // A value set from code does not pass through the line edit's length limit, so it is cut
        // to the column's size here. It replaces a name the record already has.
        if (!Nome.isEmpty())
            definir(*m_tab, QStringLiteral("razaosocialnome"), Nome.left(domain::TamanhoColunaCliente(QStringLiteral("razaosocialnome"))));
        if (!CPF.isEmpty())
            definir(*m_tab, QStringLiteral("cnpjcpf"), CPF.left(18));
    } catch (const std::exception& ex) {
        // A failure is logged and the form still opens: the steps after the failing one are
        // skipped, but the marking below runs with whatever m_cfg holds.
        shell::GravarLogErro(QStringLiteral("Cliente"), QStringLiteral("cliente"), QStringLiteral("FormShow"),
                             ex, 1);
    }
    const QSet<QString> marcados = entrega::CamposMarcadosCliente(m_cfg, m_servidor);
    // Finds each control again by its label's key. Unmarked fields are set to false as well, which
    // clears marks left from a previous show.
    for (auto it = m_rotulos.constBegin(); it != m_rotulos.constEnd(); ++it)
        if (auto* w = findChild<QWidget*>(QStringLiteral("ed_") + it.key()))
            if (auto* b = dynamic_cast<controles::TComportamentoDBC*>(w))
                b->Set_01Obrigatorio(marcados.contains(it.key()));
    // One control serves both codes. Its object name and label key stay at codcliente whichever
    // column it displays, so lookups by name keep working.
    edCodigo->SetDataField(m_cfg.ExibeCodFicha ? QStringLiteral("codigoficha") : QStringLiteral("codcliente"));
    lbCodigo->setText(m_cfg.ExibeCodFicha ? QStringLiteral("Cód. Ficha") : QStringLiteral("Código"));
    edNome->setFocus();
}

// Starts from the control's text and writes the formatted value to the record and back to the
// control. An empty control returns without touching the record. When ValidarEFormatarCPFCNPJ
// throws, the record keeps its earlier value; when it returns an empty text, null is stored.
void TFCadastroClienteUtilBase::SairDocumento() {
    auto& f = m_tab->FieldByName(QStringLiteral("cnpjcpf"));
    const QString texto = edCnpjCpf->text().trimmed();
    if (texto.isEmpty())
        return;
    try {
        const QString formatado = shell::ValidarEFormatarCPFCNPJ(texto);
        definir(*m_tab, QStringLiteral("cnpjcpf"), formatado.isEmpty() ? QVariant() : QVariant(formatado));
        edCnpjCpf->setText(f.AsString());
    } catch (const std::exception&) {
        mensagem(QStringLiteral("Valor digitado incorreto."));
        edContato->setFocus();
    }
}

// Goes from the cheap checks to the write: required fields, similar customer, postcode, then lock,
// document check, post and commit. A refused check leaves the dialog open with the record still in
// edit; accepting a similar customer closes it with that customer's code.
void TFCadastroClienteUtilBase::Confirmar() {
    try {
        if (!editando(*m_tab))
            m_tab->Edit();
        auto texto = [this](const char* c) { return m_tab->FieldByName(QString::fromLatin1(c)).AsString(); };
        entrega::TCamposObrigatoriosCliente campos;
        campos.Nome = texto("razaosocialnome");
        campos.Logradouro = texto("logradouro");
        campos.Numero = texto("numero");
        campos.Bairro = texto("bairro");
        campos.Cep = texto("cep");
        campos.Telefone = texto("telefone");
        campos.CodCidade = m_tab->FieldByName(QStringLiteral("codcidade")).AsInteger();
        campos.Nascimento = m_tab->FieldByName(QStringLiteral("nascimento")).Value().toDate();
        const QString erro = entrega::ValidarCamposCliente(m_cfg, m_servidor, campos);
        if (!erro.isEmpty()) {
            mensagem(erro);
            return;
        }
        // A new customer whose name or telephone another already has: that
        // one is offered ("Usar este" leaves with its code); "Cadastrar
        // outro" goes on registering.
        if (!m_servidor && m_tab->State() == dados::EstadoConjunto::Insercao) {
            if (const int existente = entrega::UsarClienteParecido(m_c, campos.Nome, campos.Telefone, texto("celular"));
                existente > 0) {
                // What was typed is dropped, because the result is a customer that already exists
                // and nothing may be written for this one.
                m_tab->Cancel();
                CodCliente = existente;
                confirmou = true;
                accept();
                return;
            }
        }
        const QString cep = entrega::CepComTraco(campos.Cep);
        if (cep != campos.Cep)
            definir(*m_tab, QStringLiteral("cep"), cep);
        const int cod = m_tab->FieldByName(QStringLiteral("codcliente")).AsInteger();
        const bool novo = m_tab->State() == dados::EstadoConjunto::Insercao;
        // The lock and the document check share the transaction with the write, so an existing
        // customer's row is held from before the check until the commit. A new customer has no row
        // to lock yet.
        bd::Transacao t(m_c);
        if (!novo)
            entrega::TravarClienteCadastro(m_c, cod);
        if (entrega::ClienteComDocumento(m_c, cod, texto("cnpjcpf"), m_servidor) > 0) {
            // the customer's row lock goes before the notice
            t.desfazer();
            mensagem(QString::fromUtf8(entrega::MensagemDocumentoCadastrado));
            return;
        }
        m_tab->Post();
        try {
            m_tab->ApplyUpdates();
            t.confirmar();
        } catch (...) {
            // Puts the record back in edit after a failed write, so the operator can go on
            // changing it, and rethrows so that the handlers below report the cause. The
            // transaction leaves scope without being confirmed.
            m_tab->Edit();
            throw;
        }
        CodCliente = cod;
        mensagem(QStringLiteral("Operação Realizada Com Sucesso!"));
        confirmou = true;
        accept();
    } catch (const entrega::ErroCadastroCliente& e) {
        // Rule errors carry a text for the operator and are shown; the next handler logs other
        // failures. Neither closes the form.
        mensagem(erros::TextoErroOperador(e));
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Cliente"), QStringLiteral("cliente"), QStringLiteral("Confirmar"),
                             e, 1);
    }
}

// Undoes the record in two steps: Cancel drops the edit in progress, CancelUpdates the changes
// posted but not yet applied. An error here is logged and the dialog closes anyway, with confirmou
// false so that the opener returns 0.
void TFCadastroClienteUtilBase::Cancelar() {
    confirmou = false;
    try {
        if (editando(*m_tab))
            m_tab->Cancel();
        if (m_tab->UpdatesPending())
            m_tab->CancelUpdates();
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Cliente"), QStringLiteral("cliente"), QStringLiteral("Cancelar"),
                             QString::fromUtf8(e.what()), 0);
    }
    mensagem(QStringLiteral("Operação Cancelada Com Sucesso!"));
    reject();
}

// Writes the choice to both the record and the combo. Clearing stores null in the record and key 0
// in the combo; a picker closed with neither result leaves both as they were.
void TFCadastroClienteUtilBase::EscolherCidade() {
    const auto f = NovaSelecaoCidade();
    f->exec();
    if (f->Resultado == shell::TFSelecaoCidade::TResultado::Escolheu) {
        definir(*m_tab, QStringLiteral("codcidade"), f->CodCidade);
        cbCidade->SetKeyValue(f->CodCidade);
    } else if (f->Resultado == shell::TFSelecaoCidade::TResultado::Limpou) {
        definir(*m_tab, QStringLiteral("codcidade"), QVariant());
        cbCidade->SetKeyValue(0);
    }
    cbCidade->setFocus();
}

// Esc is caught here because QDialog would reject by itself, without undoing the edit or showing
// the notice.
void TFCadastroClienteUtilBase::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Cancelar();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Enter moves to the next field.
bool TFCadastroClienteUtilBase::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // An object outside m_ordem gives -1 and its key goes on to QDialog. The last field
            // has no successor, so Enter there moves to btnConfirmar.
            const int i = int(m_ordem.indexOf(static_cast<QWidget*>(o)));
            if (i >= 0) {
                if (o == edCnpjCpf)
                    SairDocumento();
                (i + 1 < m_ordem.size() ? m_ordem[i + 1] : static_cast<QWidget*>(btnConfirmar))->setFocus();
                // Consumed because QDialog answers Enter by clicking a default button, which could
                // end the form halfway through typing.
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- on the program's database

TFCadastroClienteUtil::TFCadastroClienteUtil(bd::Conexao& c, QWidget* parent)
    : TFCadastroClienteUtilBase(c, false, parent), m_estilos(std::make_unique<dados::Consulta>(c)),
      m_tipos(std::make_unique<dados::Consulta>(c)) {
    setObjectName(QStringLiteral("FCadastroClienteUtil"));
    // Must come before the code below, which uses the grid, the layout and the row count it sets
    // up.
    montar();
    // The blank row with code 0 lets the operator choose no style. The parentheses confine the
    // ordering to the real rows, so the blank one is not sorted among them. The list is opened in
    // AoMostrar.
    m_estilos->SetSQL(QStringLiteral("select 0 as codestilocliente, '' as descricao union all "
                                     "(select codestilocliente, coalesce(descricao, '') from estilocliente order by 2)"));
    m_tipos->SetSQL(QStringLiteral("select 0 as codtipocliente, '' as descricao union all "
                                   "(select codtipocliente, coalesce(descricao, '') from tipocliente order by 2)"));
    btnBairro = new QPushButton(QStringLiteral("..."), this);
    btnBairro->setObjectName(QStringLiteral("btnBairro"));
    btnBairro->setToolTip(QStringLiteral("Pesquisar bairro"));
    btnBairro->setFixedWidth(32);
    // Row 7 is the control row of linha 3, where the neighbourhood ends in column 3, so the button
    // takes a fifth column.
    m_grade->addWidget(btnBairro, 7, 4);
    connect(btnBairro, &QPushButton::clicked, this, [this] { PesquisaBairro(*edBairro, QStringLiteral("nome")); });
    edLimite = campo<controles::TDBEditC>(QStringLiteral("limite"), QStringLiteral("Limite"), m_linhas, 0);
    edLimite->_03SomenteNumeros = true;
    edDiaFixo = campo<controles::TDBEditC>(QStringLiteral("diafixoareceber"), QStringLiteral("Dia Fixo A Receber"), m_linhas, 1);
    edDiaFixo->_03SomenteNumeros = true;
    cbEstilo = campo<controles::TDBLookupComboBoxC>(QStringLiteral("codestilocliente"), QStringLiteral("Estilo Cliente"),
                                                     m_linhas, 2);
    cbEstilo->SetListSource(m_estilos.get());
    cbEstilo->SetKeyField(QStringLiteral("codestilocliente"));
    cbEstilo->SetListField(QStringLiteral("descricao"));
    cbTipo = campo<controles::TDBLookupComboBoxC>(QStringLiteral("codtipocliente"), QStringLiteral("Tipo Cliente"),
                                                   m_linhas, 3);
    cbTipo->SetListSource(m_tipos.get());
    cbTipo->SetKeyField(QStringLiteral("codtipocliente"));
    cbTipo->SetListField(QStringLiteral("descricao"));
    ++m_linhas;
    auto* teclado = new shell::TTecladoTela(shell::TTecladoTela::Layout::Completo, this);
    teclado->setObjectName(QStringLiteral("pnTeclado"));
    // montar leaves the grid at index 0 and the buttons at 1, so inserting at 1 puts the keyboard
    // between them. The cast holds because montar installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, teclado);
    pnTeclado = teclado;
    resize(640, 420 + teclado->sizeHint().height());
}

QString TFCadastroClienteUtil::ColunasExtras() const {
    return QStringLiteral(", limite, diafixoareceber, codestilocliente, codtipocliente");
}

// Runs inside the try block of the base show event: an exception here is logged there, and the
// file code and the Nome and CPF values that follow are skipped.
void TFCadastroClienteUtil::AoMostrar() {
    shell::OcultarTecladoNaTela(this, false);
    CamposFacultativos = Config().CamposFacultativos;
    for (auto* q : {m_estilos.get(), m_tipos.get()})
        q->Active() ? q->Refresh() : q->Open();
    // The base opens a missing record only after this method, but the default city below needs the
    // record's state, so it is opened here first.
    if (!TabCliente().Active())
        Abrir(0);
    if (TabCliente().State() == dados::EstadoConjunto::Insercao &&
        TabCliente().FieldByName(QStringLiteral("codcidade")).IsNull()) {
        // Suggests the city of the issuer with the lowest code to a new customer that has none.
        // With no issuer row, or a null city, the field stays blank.
        const auto r = m_c.executar(QStringLiteral("select codcidade from emitente order by codemitente limit 1"));
        if (r.linhas() > 0 && !r.ehNulo(0, 0))
            definir(TabCliente(), QStringLiteral("codcidade"), r.valor(0, 0));
    }
}

std::unique_ptr<shell::TFSelecaoCidade> TFCadastroClienteUtil::NovaSelecaoCidade() {
    return std::make_unique<shell::TFSelecaoCidade>(m_c, this);
}

// ---- on the offline till's server

TFCadastroClienteUtilOffline::TFCadastroClienteUtilOffline(bd::Conexao& servidor, QWidget* parent)
    : TFCadastroClienteUtilBase(servidor, true, parent) {
    // Adds no columns, lists or on-screen keyboard. The true given to the base skips the offer of
    // a similar customer and is passed on to the configuration, required field and document rules.
    setObjectName(QStringLiteral("FCadastroClienteUtilOffline"));
    montar();
    resize(640, 420);
}

std::unique_ptr<shell::TFSelecaoCidade> TFCadastroClienteUtilOffline::NovaSelecaoCidade() {
    return std::make_unique<TFSelecaoCidadeOffline>(m_c, this);
}

TFSelecaoCidadeOffline::TFSelecaoCidadeOffline(bd::Conexao& servidor, QWidget* parent)
    : shell::TFSelecaoCidade(servidor, parent) {
    setObjectName(QStringLiteral("FSelecaoCidadeOffline"));
}

// ---- openers

namespace {
// Abrir runs before exec, so an unknown code is reported before a window appears. The 0 returned
// covers cancelling, an unknown customer and a logged failure alike, and callers cannot tell them
// apart.
template <class F>
int abrirForm(bd::Conexao& c, int codcliente) {
    try {
        F f(c);
        f.Abrir(codcliente);
        f.exec();
        return f.confirmou ? f.CodCliente : 0;
    } catch (const entrega::ErroCadastroCliente& e) {
        mensagem(erros::TextoErroOperador(e));
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Cliente"), QStringLiteral("cliente"), QStringLiteral("Cadastrar"),
                             e, 1);
    }
    return 0;
}
} // namespace

int CadastrarClienteUtil(bd::Conexao& c, int codcliente) { return abrirForm<TFCadastroClienteUtil>(c, codcliente); }

int CadastrarClienteUtilOffline(bd::Conexao& servidor, int codcliente) {
    return abrirForm<TFCadastroClienteUtilOffline>(servidor, codcliente);
}

// Both openers have the same signature, so swapping them would still compile and would open the
// wrong form for each connection.
void InstalarCadastroClienteUtil() {
    shell::DefinirAbridorCadastroCliente(CadastrarClienteUtil);
    shell::DefinirAbridorCadastroClienteServidor(CadastrarClienteUtilOffline);
}

} // namespace mesalto::entrega_telas
