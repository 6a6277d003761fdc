/*
 * Runs the classic neighbourhood register on one shared data module. TCadastroBairro creates that
 * module on first need and lends it to both windows, so the search list and the edit form work on
 * the same datasets. New and change requests go from the search window back to TCadastroBairro,
 * which prepares the record in the module and only then opens the form. The form saves or cancels
 * through the module, and exceptions caught along the way are logged under one name.
 */
#include "entrega_telas/bairro_classico_telas.h"

#include "cadastro_telas/controles_formulario.h"
#include "controles/grid/db_controles.h"
#include "plataforma/dados/consulta.h"
#include "shell/administrador.h"
#include "shell/dm_conexao.h"
#include "shell/log.h"

#include <QLabel>

namespace mesalto::entrega_telas {

namespace {
// Shared by both windows and by TCadastroBairro::registrar, so their errors reach the log with the
// same module and table names.
void registrarErro(const QString& operacao, const std::exception& e) {
    shell::GravarLogErro(QStringLiteral("Bairro"), QStringLiteral("bairro"), operacao, e, 1);
}
} // namespace

// ---- TFCadastroBairro

TFCadastroBairro::TFCadastroBairro(entrega::TDMBairro& dm, QWidget* pai) : cadastro::TFCadastroPadrao(pai), m_dm(dm) {
    setObjectName(QStringLiteral("FCadastroBairro"));
    setWindowTitle(QStringLiteral("Cadastro Bairro"));
    resize(420, 150 + 56);
    auto& tab = m_dm.TabBairro();
    // Creates a label with its bound edit 16 pixels below it. With y = 6 the edit covers 22 to 44,
    // which clears the next row at y = 48. The label is at least 80 wide even over a narrower
    // edit.
    auto edicao = [&](const QString& nome, const QString& campo, const QString& titulo, int x, int y, int w) {
        auto* l = new QLabel(titulo, PainelSuperior);
        l->setGeometry(x, y, std::max(w, 80), 16);
        auto* e = new controles::TDBEditC(PainelSuperior);
        e->setObjectName(nome);
        e->setGeometry(x, y + 16, w, 22);
        e->Set_02Titulo(l);
        e->SetDataSource(&tab);
        e->SetDataField(campo);
        return e;
    };
    DBEditCodigo = edicao(QStringLiteral("DBEditCodigo"), QStringLiteral("codbairro"), QStringLiteral("Código"), 8, 6, 80);
    DBEditCodigo->Set_01Obrigatorio(true);
    DBEditCodigo->_03SomenteNumeros = true;
    DBEditCodigo->setReadOnly(true);
    DBEditNome = edicao(QStringLiteral("DBEditNome"), QStringLiteral("nome"), QStringLiteral("Descrição"), 8, 48, 396);
    DBEditNome->Set_01Obrigatorio(true);
    DBEditNome->_04VerificaDuplicado = true;
    DBEditNome->setMaxLength(100);
    DBEditTaxa = edicao(QStringLiteral("DBEditTaxa"), QStringLiteral("taxa"), QStringLiteral("Taxa"), 8, 90, 120);
    DBEditTaxa->_03SomenteNumeros = true;
    SetTabela(&tab);
}

// Focus goes to the name because the code edit before it is read-only.
void TFCadastroBairro::FormShow() {
    cadastro::TFCadastroPadrao::FormShow();
    HabilitaBotoesNavegacao(true);
    DBEditNome->setFocus();
}

// Gives the module two callbacks, one to close the window and one to return to the name, so the
// module decides which applies. An exception is logged and becomes false, which the navigation
// buttons read as a reason to stay on the record.
bool TFCadastroBairro::gravar(bool fechar) {
    try {
        return m_dm.BairroGravar(fechar, cadastro::ControlesDoFormulario(this), ListaChamada, [this] { Fechar(); },
                                 [this] { DBEditNome->setFocus(); });
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("Gravar"), e);
        return false;
    }
}

// The result is not needed here: closing is left to the callback passed to BairroGravar.
void TFCadastroBairro::BtnConfirmarClick() {
    cadastro::TFCadastroPadrao::BtnConfirmarClick();
    gravar(true);
}

// The window closes even when the cancel fails, after the error is logged.
void TFCadastroBairro::BtnCancelarClick() {
    cadastro::TFCadastroPadrao::BtnCancelarClick();
    try {
        m_dm.BairroCancelar();
        // If the module's own cancel leaves the table in an edit or insert state, the pending
        // record is dropped here, so the shared table does not carry it into the next window.
        if (m_dm.TabBairro().State() != dados::EstadoConjunto::Navegacao)
            m_dm.TabBairro().Cancel();
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("Cancelar"), e);
    }
    Fechar();
}

// A move to another record saves the one shown first; a refused save stays on it.
void TFCadastroBairro::BtnPrimeiroClick() {
    if (gravar(false))
        cadastro::TFCadastroPadrao::BtnPrimeiroClick();
}
void TFCadastroBairro::BtnAnteriorClick() {
    if (gravar(false))
        cadastro::TFCadastroPadrao::BtnAnteriorClick();
}
void TFCadastroBairro::BtnProximoClick() {
    if (gravar(false))
        cadastro::TFCadastroPadrao::BtnProximoClick();
}
void TFCadastroBairro::BtnUltimoClick() {
    if (gravar(false))
        cadastro::TFCadastroPadrao::BtnUltimoClick();
}

// ---- TFPesquisaBairro

TFPesquisaBairro::TFPesquisaBairro(TCadastroBairro& r, QWidget* pai) : cadastro::TFPesquisaPadrao(pai), m_r(r) {
    setObjectName(QStringLiteral("FPesquisaBairro"));
    setWindowTitle(QStringLiteral("Pesquisa Bairro"));
    resize(911, 443);
    CampoCodigo = QStringLiteral("codbairro");
    Modulo = QStringLiteral("Bairro");
    // The dataset belongs to the register's module, not to this window, so it remains after the
    // window is destroyed.
    SetPesquisa(&r.CriarDMBairro().QPesquisaBairro());
}

// The search dataset goes along as the calling list; it ends up in the form's ListaChamada and is
// handed to BairroGravar on saving.
void TFPesquisaBairro::BtnNovoClick() {
    cadastro::TFPesquisaPadrao::BtnNovoClick();
    m_r.BairroNovo(Pesquisa());
}

void TFPesquisaBairro::BtnAlterarClick() {
    cadastro::TFPesquisaPadrao::BtnAlterarClick();
    try {
        auto& dm = m_r.CriarDMBairro();
        // The administrator is asked for only when the module requires a password for changes. A
        // refusal or an exception in this check ends the request before any record is opened.
        if (dm.SenhaParaAlterar() &&
            !shell::ValidarAdministrador(dm.Conexao(), shell::TTipoValidacao::Administrador,
                                         QStringLiteral("Alterou o cadastro"), QStringLiteral("FPesquisaBairro")))
            return;
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("Alterar"), e);
        return;
    }
    m_r.BairroAlterar(Pesquisa());
}

// ---- TCadastroBairro

TCadastroBairro::TCadastroBairro(bd::Conexao& c, QWidget* pai) : m_c(c), m_pai(pai) {}
TCadastroBairro::~TCadastroBairro() = default;

void TCadastroBairro::registrar(const QString& operacao, const std::exception& e) { registrarErro(operacao, e); }

// Creates the module on the first call and returns the same one afterwards. References taken from
// it stay valid as long as this object lives.
entrega::TDMBairro& TCadastroBairro::CriarDMBairro() {
    if (!m_dm)
        m_dm = std::make_unique<entrega::TDMBairro>(m_c);
    return *m_dm;
}

// Expects the module to be already positioned on a new or existing record, as BairroNovo and
// BairroAlterar arrange. LiberaMemoria runs after a normal close and after a logged exception
// alike.
void TCadastroBairro::ChamaCadastroBairro(dados::ConjuntoDados* lista) {
    try {
        TFCadastroBairro f(CriarDMBairro(), m_pai);
        f.ListaChamada = lista;
        f.exec();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("ChamaCadastro"), e);
    }
    cadastro::LiberaMemoria();
}

void TCadastroBairro::BairroNovo(dados::ConjuntoDados* lista) {
    try {
        CriarDMBairro().BairroNovo();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("Novo"), e);
        return;
    }
    ChamaCadastroBairro(lista);
}

// A null list, or a false from the module, ends the request silently without opening the form.
void TCadastroBairro::BairroAlterar(dados::ConjuntoDados* lista) {
    try {
        if (!lista || !CriarDMBairro().BairroAlterar(*lista))
            return;
    } catch (const std::exception& e) {
        registrar(QStringLiteral("Alterar"), e);
        return;
    }
    ChamaCadastroBairro(lista);
}

bool TCadastroBairro::PesquisaBairro(controles::TDBEditC& edit, const QString& campo) {
    try {
        CriarDMBairro();
        if (edit.isReadOnly() || (edit.Field() && edit.Field()->ReadOnly()))
            return false;
        QString valor;
        int codigo = 0;
        {
            TFPesquisaBairro f(*this, m_pai);
            f.Campo = campo;
            f.exec();
            codigo = f.codigo;
            valor = f.ValorCampo;
        }
        if (codigo > 0)
            cadastro::PesquisaPadrao(valor, edit);
        cadastro::LiberaMemoria();
        return codigo > 0;
    } catch (const std::exception& e) {
        registrar(QStringLiteral("Pesquisa"), e);
        return false;
    }
}

bool PesquisaBairro(controles::TDBEditC& edit, const QString& campo) {
    auto* c = shell::ConexaoDMConexao();
    if (!c)
        return false;
    // Built on the first call that finds a connection and tied to that connection from then on. A
    // call without one returns earlier, so a later call can still build it.
    static TCadastroBairro modulo(*c);
    return modulo.PesquisaBairro(edit, campo);
}

} // namespace mesalto::entrega_telas
