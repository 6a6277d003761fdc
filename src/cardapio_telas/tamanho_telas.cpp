/*
 * Connects the size search window, the edit window and the data module behind them.
 * TCadastroTamanho owns the module and creates it on first use; both windows only borrow it, so it
 * must outlive them. New and edit requests go from the search window to TCadastroTamanho, which
 * prepares the record first and opens the edit window only if that worked. The search's dataset
 * travels along as the calling list and reaches the save step. Exceptions caught here are logged,
 * and the caller gets a plain result.
 */
#include "cardapio_telas/tamanho_telas.h"

#include "cadastro/funcoes.h"
#include "cadastro_telas/ligacoes_campos.h"
#include "controles/grid/db_controles.h"
#include "plataforma/dados/consulta.h"
#include "shell/dm_conexao.h"
#include "shell/log.h"

#include <QCheckBox>
#include <QLabel>

namespace mesalto::cardapio_telas {

namespace {

// The catch blocks of both the edit window and TCadastroTamanho end here, so the routine name is
// what tells their log entries apart.
void registrar(const QString& rotina, const std::exception& e)
{
    shell::GravarLogErro(QStringLiteral("Tamanho"), QStringLiteral("tamanho"), rotina, e, 1);
}

} // namespace

// ---- TFCadastroTamanho

TFCadastroTamanho::TFCadastroTamanho(cardapio::TDMTamanho& dm, QWidget* pai) : cadastro::TFCadastroPadrao(pai), m_dm(dm)
{
    setObjectName(QStringLiteral("FCadastroTamanho"));
    setWindowTitle(QStringLiteral("Cadastro Tamanho"));
    resize(328, 149 + 56);
    auto& tab = m_dm.TabTamanho();
    auto rotulo = [this](const QString& t, int x, int y, int w) {
        auto* l = new QLabel(t, PainelSuperior);
        l->setGeometry(x, y, w, 16);
        return l;
    };
    // y is the top of the title, and the field sits 16 lower. The title is at least 118 wide even
    // over a narrow field: DBEditPosicao, with y 48 and w 70, gets a 118 wide title at 48 and its
    // field at 64.
    auto edicao = [&](const QString& nome, const QString& campo, const QString& titulo, int x, int y, int w) {
        auto* e = new controles::TDBEditC(PainelSuperior);
        e->setObjectName(nome);
        e->setGeometry(x, y + 16, w, 22);
        e->Set_02Titulo(rotulo(titulo, x, y, std::max(w, 118)));
        e->SetDataSource(&tab);
        e->SetDataField(campo);
        return e;
    };
    DBEditNome = edicao(QStringLiteral("DBEditNome"), QStringLiteral("nome"), QStringLiteral("Nome"), 8, 6, 300);
    DBEditNome->Set_01Obrigatorio(true);
    DBEditNome->_04VerificaDuplicado = true;
    DBEditNome->setMaxLength(50);
    DBEditPosicao = edicao(QStringLiteral("DBEditPosicao"), QStringLiteral("posicao"), QStringLiteral("Posição"), 8, 48, 70);
    DBEditPosicao->_03SomenteNumeros = true;
    DBEditMaxSabores = edicao(QStringLiteral("DBEditMaxSabores"), QStringLiteral("max_sabores"),
                              QStringLiteral("Máx. Sabores Meio"), 84, 48, 110);
    DBEditMaxSabores->_03SomenteNumeros = true;
    cbxModoPreco = new controles::TDBComboBoxC(PainelSuperior);
    cbxModoPreco->setObjectName(QStringLiteral("cbxModoPreco"));
    // The combo does not go through the helper, so its 64 is the same 48 + 16 worked out by hand
    // to stay level with the row.
    cbxModoPreco->setGeometry(206, 64, 110, 22);
    cbxModoPreco->addItems(cardapio::ModosPrecoMeioMeio());
    cbxModoPreco->Set_02Titulo(rotulo(QStringLiteral("Modo Preço Meio"), 206, 48, 110));
    cbxModoPreco->SetDataSource(&tab);
    cbxModoPreco->SetDataField(QStringLiteral("modo_preco_meio_meio"));
    cbInativo = new QCheckBox(QStringLiteral("Inativo"), PainelSuperior);
    cbInativo->setObjectName(QStringLiteral("cbInativo"));
    cbInativo->setGeometry(8, 96, 120, 20);
    cadastro::LigarMarcacao(cbInativo, tab, QStringLiteral("inativo"));
    SetTabela(&tab);
}

void TFCadastroTamanho::FormShow()
{
    cadastro::TFCadastroPadrao::FormShow();
    // Runs after the base handler so that this setting has the last word.
    HabilitaBotoesNavegacao(false);
}

bool TFCadastroTamanho::gravar(bool fechar)
{
    try {
        // The module gets the closing and the focus change as callbacks, so it decides when either
        // happens without knowing the window. An exception is logged and becomes false.
        return m_dm.TamanhoGravar(fechar, DBEditNome->text(), ListaChamada, [this] { Fechar(); },
                                  [this] { DBEditNome->setFocus(); });
    } catch (const std::exception& e) {
        registrar(QStringLiteral("Gravar"), e);
        return false;
    }
}

void TFCadastroTamanho::BtnConfirmarClick()
{
    cadastro::TFCadastroPadrao::BtnConfirmarClick();
    gravar(true);
}

void TFCadastroTamanho::BtnCancelarClick()
{
    cadastro::TFCadastroPadrao::BtnCancelarClick();
    try {
        // Cancel applies only to a table that has left browsing state; the module's own cancel
        // runs in both cases.
        if (m_dm.TabTamanho().State() != dados::EstadoConjunto::Navegacao)
            m_dm.TabTamanho().Cancel();
        m_dm.TamanhoCancelar();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("Cancelar"), e);
    }
    // Outside the try, so the window closes even when cancelling failed.
    Fechar();
}

void TFCadastroTamanho::BtnPrimeiroClick()
{
    // The save comes before the base class's step, while the edited record is still the current
    // one; false keeps the window open. The other three navigation handlers follow the same order.
    gravar(false);
    cadastro::TFCadastroPadrao::BtnPrimeiroClick();
}
void TFCadastroTamanho::BtnAnteriorClick()
{
    gravar(false);
    cadastro::TFCadastroPadrao::BtnAnteriorClick();
}
void TFCadastroTamanho::BtnProximoClick()
{
    gravar(false);
    cadastro::TFCadastroPadrao::BtnProximoClick();
}
void TFCadastroTamanho::BtnUltimoClick()
{
    gravar(false);
    cadastro::TFCadastroPadrao::BtnUltimoClick();
}

// ---- TFPesquisaTamanho

TFPesquisaTamanho::TFPesquisaTamanho(TCadastroTamanho& r, QWidget* pai) : cadastro::TFPesquisaPadrao(pai), m_r(r)
{
    setObjectName(QStringLiteral("FPesquisaTamanho"));
    setWindowTitle(QStringLiteral("Pesquisa Tamanho"));
    resize(911, 443);
    CampoCodigo = QStringLiteral("codtamanho");
    Modulo = QStringLiteral("Tamanho");
    // The query belongs to the module held by r, so r has to outlive this window.
    SetPesquisa(&r.DM().QPesquisaTamanho());
}

void TFPesquisaTamanho::BtnNovoClick()
{
    cadastro::TFPesquisaPadrao::BtnNovoClick();
    m_r.TamanhoNovo(Pesquisa());
}

void TFPesquisaTamanho::BtnAlterarClick()
{
    cadastro::TFPesquisaPadrao::BtnAlterarClick();
    m_r.TamanhoAlterar(Pesquisa());
}

// ---- TCadastroTamanho

TCadastroTamanho::TCadastroTamanho(bd::Conexao& c, QWidget* pai) : m_c(c), m_pai(pai) {}
TCadastroTamanho::~TCadastroTamanho() = default;

cardapio::TDMTamanho& TCadastroTamanho::DM()
{
    if (!m_dm)
        m_dm = std::make_unique<cardapio::TDMTamanho>(m_c);
    return *m_dm;
}

int TCadastroTamanho::PesquisaTamanho()
{
    try {
        // Creates the module inside the try, before a window exists, so a failure is logged and
        // gives 0.
        DM();
        int codigo = 0;
        {
            // The inner block destroys the window before memory is released, which is why the code
            // is copied out first.
            TFPesquisaTamanho f(*this, m_pai);
            f.exec();
            codigo = f.codigo;
        }
        cadastro::LiberaMemoria();
        return codigo;
    } catch (const std::exception& e) {
        registrar(QStringLiteral("Pesquisa"), e);
        return 0;
    }
}

void TCadastroTamanho::ChamaCadastroTamanho(dados::ConjuntoDados* lista)
{
    try {
        TFCadastroTamanho f(DM(), m_pai);
        f.ListaChamada = lista;
        f.exec();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("ChamaCadastro"), e);
    }
    cadastro::LiberaMemoria();
}

void TCadastroTamanho::TamanhoNovo(dados::ConjuntoDados* lista)
{
    try {
        // The new record is prepared before the window opens; if that fails, no window appears.
        DM().TamanhoNovo();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("Novo"), e);
        return;
    }
    ChamaCadastroTamanho(lista);
}

void TCadastroTamanho::TamanhoAlterar(dados::ConjuntoDados* lista)
{
    try {
        // The null test comes first, so without a list the module is not even created. A false
        // from the module also ends here with no window.
        if (!lista || !DM().TamanhoAlterar(*lista))
            return;
    } catch (const std::exception& e) {
        registrar(QStringLiteral("Alterar"), e);
        return;
    }
    ChamaCadastroTamanho(lista);
}

int PesquisaTamanho()
{
    auto* c = shell::ConexaoDMConexao();
    if (!c)
        return 0;
    // The register and its module last for this one search; only the code outlives them.
    TCadastroTamanho r(*c);
    return r.PesquisaTamanho();
}

} // namespace mesalto::cardapio_telas
