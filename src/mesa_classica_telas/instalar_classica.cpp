/*
 * Connects the classic table screens to the shell: InstalarMesaClassica fills the empty slots of
 * the shell's service table with lambdas that open a dialog or run a table function. Each lambda
 * fetches the connection from one shared Programa object when it is called and builds its
 * controller for that call alone. Answers go back as plain values, with 0, false or an empty
 * optional for a cancel or a missing connection. The rest adapts the rules' questions to shell
 * dialogs and turns the outcome of a typed code into steps on the main window.
 */
#include "mesa_classica_telas/instalar_classica.h"
#include "plataforma/erros/erro_operador.h"

#include "balanca/balanca.h"
#include "mesa/contexto_programa.h"
#include "mesa/controller_mesa.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/funcoes_mesa_v2.h"
#include "mesa_telas/dialogos_mesa_v2.h"
#include "impressao/impressores.h"
#include "mesa_classica_telas/dialogos_classicos.h"
#include "mesa_classica_telas/dialogos_item_mesa.h"
#include "mesa_classica_telas/dialogos_mesa.h"
#include "mesa_classica_telas/lancamento_produto.h"
#include "mesa_telas/dlg_transferir.h"
#include "mesa_classica_telas/menu_geral.h"
#include "mesa_classica_telas/reabrir_mesa.h"
#include "mesa_classica_telas/vendedores.h"
#include "mesa_classica_telas/mensalista.h"
#include "relatorios/dm_relatorio_rest.h"
#include "mesa_classica_telas/dialogos_itens.h"
#include "pagamento/caixa/reabrir_mesa.h"
#include "mesa_classica_telas/consultas_classicas.h"
#include "mesa_classica_telas/lista_dados.h"
#include "controles/grid/db_grid.h"
#include "shell/administrador.h"
#include "shell/dialogos.h"
#include "shell/obter_campo.h"
#include "shell/principal_servicos.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::mesa_classica_telas {

void TPerguntasClassicasQt::Mensagem(const QString& Texto) { shell::ExibirMensagem(Texto); }

// ANaoPrimeiro picks the alert type that names No first, for questions where Yes should not be the
// nearest answer.
bool TPerguntasClassicasQt::SimNao(const QString& Texto, bool ANaoPrimeiro) {
    return shell::ExibirMensagem(Texto, ANaoPrimeiro ? shell::TTipoAlerta::TANaoSim : shell::TTipoAlerta::TASimNao);
}

bool TPerguntasClassicasQt::ObterCampo(const QString& Titulo, const QString& Rotulo, mesa::TTipoCampoClassico Tipo,
                                       QString& Texto) {
    // A type that is neither double nor integer is asked as text.
    const auto t = Tipo == mesa::TTipoCampoClassico::tcDouble    ? shell::TCOperacaoCampo::tcDouble
                   : Tipo == mesa::TTipoCampoClassico::tcInteger ? shell::TCOperacaoCampo::tcInteger
                                                                 : shell::TCOperacaoCampo::tcString;
    return shell::ObterCampo(Titulo, Rotulo, Texto, 0, 0, t);
}

mesa::TDadosLiberacaoUsuario TPerguntasClassicasQt::PedirLiberacaoUsuario(mesa::TCTipoUsuario Tipo) {
    const auto& f = shell::ServicosPrincipal().PedirLiberacaoUsuario;
    // Without the shell's hook the answer is a value-initialised struct, and no question appears.
    if (!f)
        return {};
    // The two enums are matched by number, not by name. A value added or moved in one of them has
    // to be added or moved in the other, or another kind of user would be asked for.
    const auto r = f(shell::TCTipoUsuario(int(Tipo)));
    return {r.Liberado, r.CodFuncionario, r.NomeFuncionario};
}

bool TPerguntasClassicasQt::SenhaAdministrador(mesa::TCTipoUsuario Tipo) {
    const auto& f = shell::ServicosPrincipal().SenhaAdministrador;
    // Without the hook the shell's own administrator check is used, and Tipo plays no part in it.
    return f ? f(shell::TCTipoUsuario(int(Tipo))) : shell::ValidarAdministrador(shell::TTipoValidacao::Administrador);
}

int TPerguntasClassicasQt::MostrarDlgMelhorado(const QString& Mensagem, mesa::TTipoDlgMelhorado Tipo,
                                               const QString& Titulo, const QStringList& Opcoes) {
    // The standard buttons serve as keys to find the options again; their captions are replaced
    // below. The option at position i gets ordem[i], so this table and the loop that reads the
    // answer have to agree.
    static const QMessageBox::StandardButton ordem[] = {
        QMessageBox::Yes,   QMessageBox::No,     QMessageBox::Ok,   QMessageBox::Cancel,   QMessageBox::Abort,
        QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::YesAll, QMessageBox::NoToAll, QMessageBox::YesToAll};
    QMessageBox b(QApplication::activeWindow());
    b.setWindowTitle(Titulo);
    b.setText(Mensagem);
    b.setIcon(Tipo == mesa::TTipoDlgMelhorado::Confirmacao ? QMessageBox::Question
              : Tipo == mesa::TTipoDlgMelhorado::Aviso     ? QMessageBox::Warning
              : Tipo == mesa::TTipoDlgMelhorado::Erro      ? QMessageBox::Critical
                                                           : QMessageBox::Information);
    // Options beyond the tenth get no button, because the table ends there.
    for (int i = 0; i < Opcoes.size() && i < 10; ++i)
        b.addButton(ordem[i])->setText(Opcoes.at(i));
    b.exec();
    // The answer counts from 1. With the options Abrir, Juntar and Voltar, a click on Voltar
    // matches ordem[2] and returns 3. Zero means that no option was clicked.
    for (int i = 0; i < Opcoes.size() && i < 10; ++i)
        if (b.clickedButton() == b.button(ordem[i]))
            return i + 1;
    return 0;
}

TFSelecionaCodAlternativo::TFSelecionaCodAlternativo(const QString& ACodigo,
                                                     const QVector<mesa::TProdutoAlternativo>& AProdutos,
                                                     QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Selecionar Produto"));
    resize(520, 300);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Produtos com o código ") + ACodigo, this));
    CriarLista(m_ds, {{QStringLiteral("codproduto"), dados::TipoCampo::Inteiro32, QString()},
                      {QStringLiteral("descricao"), dados::TipoCampo::Texto, QStringLiteral("Descrição")},
                      {QStringLiteral("preco"), dados::TipoCampo::Flutuante, QStringLiteral("Preço"),
                       QStringLiteral("#,##0.00")}});
    m_ds.FieldByName(QStringLiteral("preco")).SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Filled with the controls disabled and then moved to the first record, so Enter right after
    // opening picks the first product.
    m_ds.DisableControls();
    for (const auto& p : AProdutos)
        m_ds.AppendRecord({p.CodProduto, p.Descricao, p.Preco});
    m_ds.EnableControls();
    m_ds.First();
    m_lista = GradeDeLista(this, m_ds);
    EsticarColuna(m_lista, QStringLiteral("descricao"));
    // Enter and the double click lead to the same method as the dialog's own key handling, so
    // there is one place where a product is chosen.
    m_lista->_OnEnter = [this] { Escolher(); };
    m_lista->_OnDblClick = [this] { Escolher(); };
    // Without the filter the grid would get Enter and Esc first.
    m_lista->installEventFilter(this);
    l->addWidget(m_lista, 1);
    l->addWidget(new QLabel(QStringLiteral("Enter : Selecionar            Esc : Cancelar"), this));
    m_lista->setFocus();
}

TFSelecionaCodAlternativo::~TFSelecionaCodAlternativo() = default;

int TFSelecionaCodAlternativo::Escolhido() const { return m_codproduto; }

void TFSelecionaCodAlternativo::Escolher() {
    // Takes the product of the data set's current record. An empty list gives 0, and the dialog
    // stays open until the operator cancels it.
    m_codproduto = m_ds.RecordCount() ? int(m_ds.FieldByName(QStringLiteral("codproduto")).AsInteger()) : 0;
    if (m_codproduto > 0)
        accept();
}

void TFSelecionaCodAlternativo::Desistir() {
    // Cleared before closing, so that Escolhido cannot return an earlier product after a cancel.
    m_codproduto = 0;
    reject();
}

bool TFSelecionaCodAlternativo::eventFilter(QObject* AObjeto, QEvent* AEvento) {
    // The dialog sees the keys before its grid.
    if (AObjeto == m_lista && AEvento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(AEvento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Escolher();
            // Returning true ends the key here; otherwise the grid would handle the same Enter as
            // well and Escolher could run twice.
            return true;
        }
        if (k == Qt::Key_Escape) {
            Desistir();
            return true;
        }
    }
    return QDialog::eventFilter(AObjeto, AEvento);
}

// Covers keys that reach the dialog itself, not through its grid. Esc is taken before the base
// class, which would reject without clearing the chosen product.
void TFSelecionaCodAlternativo::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Desistir();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Escolher();
        return;
    }
    QDialog::keyPressEvent(e);
}

int TPerguntasClassicasQt::EscolherCodAlternativo(const QString& Codigo,
                                                  const QVector<mesa::TProdutoAlternativo>& Produtos) {
    TFSelecionaCodAlternativo f(Codigo, Produtos, QApplication::activeWindow());
    // Zero tells the caller that no product was chosen; Escolher does not accept a code of 0 or
    // less, so the two cases cannot be confused.
    return f.exec() == QDialog::Accepted ? f.Escolhido() : 0;
}

bool ImprimirContaMesa(int ACodPedido, QString& AErro) {
    // Cleared first, so a text found after the call belongs to this attempt.
    AErro.clear();
    try {
        // There are two ways to fail: the printing answers false and AErro stays empty, or it
        // throws and AErro has a text. A caller that shows the error has to allow for the empty
        // one.
        return impressao::ImpressoresRestV3().GuiaContaMesa(ACodPedido, {}, {}, {});
    } catch (const std::exception& e) {
        AErro = erros::TextoErroOperador(e);
        if (AErro.isEmpty())
            AErro = QStringLiteral("Não foi possível imprimir a conta.");
        return false;
    }
}

// The first two actions touch just the product list and return. dcLancar goes on to the reaction
// to the launch result, whose steps run in a fixed order: the search text, then the list, then the
// table.
void AplicarDecisaoCodigo(IJanelaBusca& j, int ACodMesa, const mesa::TDecisaoCodigo& d, quint8 AResultado) {
    switch (d.Acao) {
    case mesa::TDecisaoCodigo::dcEsconderLista: j.MostrarLista(false); return;
    case mesa::TDecisaoCodigo::dcMostrarLista:
        // The list is filled before it is shown, so the former products do not appear, and focused
        // last, because a hidden widget cannot take the focus.
        j.PreencherLista(d.Lista);
        j.MostrarLista(true);
        if (d.FocarLista)
            j.FocarLista();
        return;
    case mesa::TDecisaoCodigo::dcLancar: break;
    }
    // 255 is the value LancarCodigoDigitado's caller starts with, and it means that there is no
    // launch result to react to. The window is then left as it is.
    if (AResultado == 255)
        return;
    const auto r = mesa::ReacaoLancamento(AResultado);
    if (r.LimparEdit)
        j.LimparEdit();
    if (r.SelecionarTexto)
        j.SelecionarTexto();
    if (r.EsconderLista)
        j.MostrarLista(false);
    // Comes last because selecting the table again also carries the decision about the focus,
    // which the earlier steps should not undo.
    if (r.ReselecionarMesa)
        j.Reselecionar(ACodMesa, r.FocarEdit);
}

namespace {

// The classic window through the shell's view of it.
class JanelaPrincipalBusca final : public IJanelaBusca {
public:
    // Borrows the window by reference and is built on the stack for a single reaction, so it
    // should not be kept.
    explicit JanelaPrincipalBusca(shell::IJanelaPrincipal& j) : w(j) {}
    void PreencherLista(const QVector<mesa::TProdutoLocalizado>& l) override {
        // The shell takes pairs of code and display text. For products 10 and 25 it gets (10,
        // text) and (25, text), and 10 becomes the selected product. An empty list leaves the
        // window's selected product as it was.
        QList<QPair<int, QString>> p;
        for (const auto& x : l)
            p.append({x.CodProduto, x.DescPreco});
        w.PreencherListaProdutos(p);
        if (!l.isEmpty())
            w.DefinirProdutoDaLista(l.first().CodProduto);
    }
    void MostrarLista(bool v) override { w.MostrarListaProdutos(v); }
    void FocarLista() override { w.FocarListaProdutos(); }
    void Reselecionar(int codmesa, bool focar) override { w.SelecionaMesa(codmesa, focar); }
    void LimparEdit() override { w.LimparTextoBusca(); }
    void SelecionarTexto() override { w.SelecionarTextoBusca(); }

private:
    shell::IJanelaPrincipal& w;
};

// State shared by the installed services for the whole run of the program. conexao comes from
// InstalarMesaClassica; the two delivery hooks may stay empty and are tested before use.
struct Programa {
    std::function<bd::Conexao*()> conexao;
    std::function<void(int)> novaEntrega;
    std::function<void()> listaEntregas;
    TPerguntasClassicasQt perguntas;
    std::unique_ptr<TDialogosLegadoQt> dialogos;

    // Passes the calls on to the program's scale object when a weight is needed, so nothing is
    // opened while Programa is being built.
    struct Balanca final : mesa::IBalancaClassica {
        bool LigarSeIntegrada() override { return balanca::BalancaRest().LigarSeIntegrada(); }
        double LePeso(int t) override { return balanca::BalancaRest().LePeso(t); }
    } balanca;

    template <class F>
    void comFuncoes(F&& f) {
        // Without a connection the function does nothing and says nothing; a caller that must know
        // has to keep a flag of its own, as LancamentoProduto does.
        bd::Conexao* c = conexao();
        if (!c)
            return;
        auto ctrl = mesa::CriarControllerMesa(*c);
        // This local hides the member dialogos, which is of another type. The lambda looks up the
        // seller screen when it is used, so a service installed later is still found.
        TDialogosMesaClassicaQt dialogos(*ctrl, perguntas, [] {
            if (shell::ServicosPrincipal().CadastroVendedor)
                shell::ServicosPrincipal().CadastroVendedor();
        });
        // The attendant question is the V2 board's chooser.
        mesa::TDMRestauranteV2 dm(*c);
        mesa_telas::TDialogosMesaV2Qt v2(*ctrl, dm);
        // Holds the objects above for this one call. F must not keep the reference, because all of
        // them are destroyed in reverse order when the call ends.
        mesa::TFuncoesMesaClassica funcoes(*ctrl, perguntas, &dialogos, &v2, &balanca);
        try {
            // An exception from F ends here as an operator message, so it does not pass through
            // the Qt event that started the service.
            f(funcoes);
        } catch (const std::exception& e) {
            perguntas.Mensagem(erros::TextoErroOperador(e));
        }
    }
};

Programa& programa() {
    // Created at the first use and kept until the program ends, which lets the installed lambdas
    // call programa() instead of holding a reference.
    static Programa p;
    return p;
}

QWidget* paiDasTelas() {
    // Null before there is a main window; the dialogs then open without a parent.
    auto* j = shell::JanelaPrincipal();
    return j ? j->Widget() : nullptr;
}

// Zero stands for no logged seller, also when no hook was set.
int vendedorLogado() { return mesa::GanchoCodVendedorLogado ? mesa::GanchoCodVendedorLogado() : 0; }

// Runs F with a controller on the program's connection; a failure is shown.
template <class R, class F>
R comControlador(R padrao, F&& f) {
    // padrao is the answer both without a connection and after an exception that was shown. The
    // controller is destroyed on return, so F has to hand back plain values and nothing that
    // points into it.
    bd::Conexao* c = programa().conexao();
    if (!c)
        return padrao;
    try {
        auto ctrl = mesa::CriarControllerMesa(*c);
        return f(*ctrl);
    } catch (const std::exception& e) {
        programa().perguntas.Mensagem(erros::TextoErroOperador(e));
    }
    return padrao;
}

// The table with its order and the order's valid items.
std::unique_ptr<domain::TMesa> mesaComItens(mesa::TController_Mesa& c, int codmesa) {
    auto m = c.CarregarMesa(codmesa, {}, true);
    // The code is compared because a loaded table that is not the one asked for must not be used.
    // Codpedido has to be above 0, since without an order there are no items to read.
    if (!m || m->Codmesa != codmesa || m->Codpedido <= 0)
        return nullptr;
    // After this step Pedido is not null in a returned table, and callers read Pedido->Produtos
    // without a test.
    if (!m->Pedido)
        m->Pedido = std::make_unique<domain::TPedido>();
    m->Pedido->Produtos = c.CarregarItensPedido(m->Codpedido, false, false);
    return m;
}

// Fills just the slots that are still empty, so a service set before this call stays in force. The
// dialogs live on the stack of each lambda and are gone when it returns.
void instalarDialogosMesa(shell::TServicosPrincipal& s) {
    if (!s.SelecionarMesa)
        s.SelecionarMesa = []() -> std::optional<shell::TAcaoMesaPrincipal> {
            return comControlador(std::optional<shell::TAcaoMesaPrincipal>{}, [](mesa::TController_Mesa& c) {
                TFMesaProduto f(c, programa().perguntas, paiDasTelas());
                // Stays empty after a cancel, which the window can tell apart from a chosen table.
                std::optional<shell::TAcaoMesaPrincipal> r;
                if (f.exec() == QDialog::Accepted)
                    r = shell::TAcaoMesaPrincipal{
                        f.AcaoMesa.Resultado == mesa::TSelecaoMesaClassica::PodeEntrar ? QStringLiteral("PodeEntrarMesa")
                                                                                     : QStringLiteral("SolicitaAbertura"),
                        f.AcaoMesa.CodMesa};
                return r;
            });
        };
    if (!s.AbrirMesaComUsuarioLogado)
        s.AbrirMesaComUsuarioLogado = [](int codmesa) {
            return comControlador(false, [codmesa](mesa::TController_Mesa& c) {
                // Opens without a dialog, under the logged seller and with 1 in the third
                // argument.
                auto r = c.AbrirMesa(codmesa, vendedorLogado(), 1, {}, {}, {});
                // A refusal comes back either as a null result or as an action that carries a
                // message. Both give false.
                if (!r || r->Acao == QLatin1String(domain::TAcaoMesa::AcaoMensagem)) {
                    programa().perguntas.Mensagem(r ? r->Mensagem : QString());
                    return false;
                }
                return true;
            });
        };
    if (!s.AberturaMesa)
        s.AberturaMesa = [](int codmesaLivre) {
            return comControlador(0, [codmesaLivre](mesa::TController_Mesa& c) {
                // Declared before the dialog, so it is destroyed after it: the dialog holds just a
                // raw pointer to this table. A code of 0 or less opens the dialog with no table
                // filled in.
                const auto livre = codmesaLivre > 0 ? c.CarregarMesa(codmesaLivre) : nullptr;
                TFAberturaMesa f(c, programa().perguntas, vendedorLogado, paiDasTelas());
                // A table with another code is treated as none, so the dialog does not offer the
                // wrong name.
                f.MesaSelecionada = livre && livre->Codmesa == codmesaLivre ? livre.get() : nullptr;
                return f.exec() == QDialog::Accepted && f.MesaAberta ? f.MesaAberta->Codmesa : 0;
            });
        };
    if (!s.TransferirMesa)
        s.TransferirMesa = [](int codmesaOrigem) {
            return comControlador(0, [codmesaOrigem](mesa::TController_Mesa& c) {
                const auto origem = codmesaOrigem > 0 ? c.CarregarMesa(codmesaOrigem) : nullptr;
                TFTransfMesa f(c, programa().perguntas, paiDasTelas());
                // The dialog tests the status itself and ignores an origin that is not open.
                f.MesaOrigemInicio = origem.get();
                return f.exec() == QDialog::Accepted && f.Mesa ? f.Mesa->Codmesa : 0;
            });
        };
    if (!s.JuntarMesas)
        s.JuntarMesas = [] {
            return comControlador(shell::TResultadoJuncao{}, [](mesa::TController_Mesa& c) {
                TFJuntarMesa f(c, programa().perguntas, paiDasTelas());
                shell::TResultadoJuncao r;
                r.Ok = f.exec() == QDialog::Accepted;
                // Filled in after a cancel as well, because an undone junction has already taken
                // effect and the window has to know about it and about its main table.
                r.Desfez = f.Desfez();
                r.MesaPrincipal = f.Regras().Principal() ? f.Regras().Principal()->Codmesa : 0;
                return r;
            });
        };
    if (!s.SelecionarMesaPorNome)
        s.SelecionarMesaPorNome = [] {
            return comControlador(0, [](mesa::TController_Mesa& c) {
                TFSelecionaMesaPorNome f(c, programa().perguntas, paiDasTelas());
                // The result can be 0 even when the dialog was accepted, namely when there was no
                // open table to pick.
                return f.exec() == QDialog::Accepted ? f.CodMesa : 0;
            });
        };
    if (!s.ItensValidos)
        s.ItensValidos = [](int codmesa) {
            return comControlador(0, [codmesa](mesa::TController_Mesa& c) {
                const auto m = mesaComItens(c, codmesa);
                // A missing table, or one without an order, counts as 0 items.
                return m ? static_cast<int>(m->Pedido->Produtos.size()) : 0;
            });
        };
    if (!s.TransferirProduto)
        s.TransferirProduto = [](int codmesa, const QString& codSelecionado) {
            // Capturing by reference works because comControlador runs the function before it
            // returns.
            return comControlador(0, [&](mesa::TController_Mesa& c) {
                const auto origem = mesaComItens(c, codmesa);
                if (!origem)
                    return 0;
                bd::Conexao* con = programa().conexao();
                TFtransfproduto f(
                    c, programa().perguntas, vendedorLogado,
                    [con](int m, int p) { mesa_telas::DesfazerAberturaVaziaV2(*con, m, p); }, paiDasTelas());
                // The dialog borrows the table and its items. origem was declared before f and so
                // outlives it.
                f.MesaOrigem = origem.get();
                f.CodSelecionado = codSelecionado;
                return f.exec() == QDialog::Accepted && f.Mesa_Dest ? f.Mesa_Dest->Codmesa : 0;
            });
        };
    if (!s.CancelarItem)
        s.CancelarItem = [](int codmesa, const QString& funcionario, const QString& codSelecionado) {
            return comControlador(false, [&](mesa::TController_Mesa& c) {
                const auto mesa = mesaComItens(c, codmesa);
                if (!mesa)
                    return false;
                TFApagaItem f(c, programa().perguntas, paiDasTelas());
                // Borrowed from the local pointer, which stays alive until exec has returned.
                f.Mesa = mesa.get();
                f.CodSelecionado = codSelecionado;
                f.FuncionarioCancelamento = funcionario;
                return f.exec() == QDialog::Accepted;
            });
        };
}

} // namespace

void InstalarEntregaNoMenuGeral(std::function<void(int)> ANovaEntrega, std::function<void()> AListaEntregas) {
    // May run before or after InstalarMesaClassica: the menu reads both hooks when an entry is
    // used, not when it is installed.
    programa().novaEntrega = std::move(ANovaEntrega);
    programa().listaEntregas = std::move(AListaEntregas);
}

void InstalarMesaClassica(std::function<bd::Conexao*()> AConexao) {
    auto& p = programa();
    // Set first, because the dialogs below are built from it and the installed services read it at
    // each call.
    p.conexao = std::move(AConexao);
    p.dialogos = std::make_unique<TDialogosLegadoQt>(p.conexao, p.perguntas);
    // The registry gets a raw pointer, while ownership stays with the Programa object. An
    // implementation that is already registered is kept.
    if (!mesa::DialogosLegadoRest())
        mesa::DefinirDialogosLegadoRest(p.dialogos.get());

    auto& s = shell::ServicosPrincipal();
    instalarDialogosMesa(s);
    if (!s.InterpretarQuantidadeCodigo)
        s.InterpretarQuantidadeCodigo = [](const QString& t) {
            // The rules split the text into quantity and code; this service returns the quantity,
            // and the code is dropped.
            QString codigo;
            return mesa::InterpretarQuantidadeCodigo(t, codigo);
        };
    if (!s.LancarCodigoDigitado)
        s.LancarCodigoDigitado = [](int codmesa, const QString& texto, const QString& tecla) {
            programa().comFuncoes([&](mesa::TFuncoesMesaClassica& f) {
                // Starts at 255 so that a decision without a launch, such as showing the list, is
                // not taken for a launch result.
                quint8 r = 255;
                const auto d = f.LancarCodigoDigitado(codmesa, texto, tecla, r);
                // The launch has already happened at this point. Without a main window just the
                // reaction on the screen is left out.
                if (auto* j = shell::JanelaPrincipal()) {
                    JanelaPrincipalBusca b(*j);
                    AplicarDecisaoCodigo(b, codmesa, d, r);
                }
            });
        };
    if (!s.LancarProdutoMesa)
        s.LancarProdutoMesa = [](int codmesa, double qtd, const QString& codproduto) {
            programa().comFuncoes([&](mesa::TFuncoesMesaClassica& f) {
                const quint8 r = f.LancarProdutoMesa(codmesa, qtd, codproduto, false, {}, false, 0);
                if (auto* j = shell::JanelaPrincipal()) {
                    JanelaPrincipalBusca b(*j);
                    // The product is already known here, so there is no code to decide about. A
                    // decision with dcLancar is made up to reuse the same reaction to the result
                    // that typed codes get.
                    mesa::TDecisaoCodigo d;
                    d.Acao = mesa::TDecisaoCodigo::dcLancar;
                    AplicarDecisaoCodigo(b, codmesa, d, r);
                }
            });
        };
    if (!s.AlterarGarcom)
        s.AlterarGarcom = [](int codmesa) { programa().comFuncoes([&](auto& f) { f.TrocarAtendenteMesa(codmesa); }); };
    if (!s.FecharContaMesaLegado)
        s.FecharContaMesaLegado = [](int codmesa, int codpedido) {
            programa().comFuncoes([&](mesa::TFuncoesMesaClassica& f) { f.FecharContaMesaLegado(codmesa, codpedido); });
        };
    // The window refuses a free table and one asking the bill before calling it.
    if (!s.LancamentoProduto)
        s.LancamentoProduto = [](int codmesa) {
            // comFuncoes returns nothing, so this flag carries the answer out. It stays false
            // without a connection and when the table has no order.
            bool aberto = false;
            programa().comFuncoes([&](mesa::TFuncoesMesaClassica& f) {
                auto* janela = shell::JanelaPrincipal();
                TFLancamentoProdutoMesa l(f.Controlador(), programa().perguntas, f, janela ? janela->Widget() : nullptr);
                l.Mesa = f.Controlador().CarregarMesa(codmesa, {}, true);
                // Leaves just the inner function; the service still returns aberto, which is false
                // here.
                if (!l.Mesa || l.Mesa->Codmesa != codmesa || l.Mesa->Codpedido <= 0)
                    return;
                // Set before exec, so the window hears that the screen was opened even if
                // something fails inside it later.
                aberto = true;
                l.exec();
            });
            return aberto;
        };
    if (!s.MenuGeral)
        s.MenuGeral = [] {
            bd::Conexao* c = programa().conexao();
            if (!c)
                return;
            // Has to outlive the menu, which works on this controller until exec returns.
            auto ctrl = mesa::CriarControllerMesa(*c);
            TServicosMenuGeral sm;
            sm.VendedorLogado = [] { return mesa::GanchoCodVendedorLogado ? mesa::GanchoCodVendedorLogado() : 0; };
            sm.ImprimirConta = ImprimirContaMesa;
            // The hooks are tested at the moment of use, so an entry without its hook does
            // nothing.
            sm.NovaEntrega = [](int cliente) {
                if (programa().novaEntrega)
                    programa().novaEntrega(cliente);
            };
            sm.ListaEntregas = [] {
                if (programa().listaEntregas)
                    programa().listaEntregas();
            };
            sm.CadastrarClienteComDados = [](const QString& telefone, const QString& nome) {
                auto* d = mesa::DialogosLegadoRest();
                // Without registered dialogs no customer can be created, and 0 says so.
                return d ? d->CadastrarClienteRapidoComDados(telefone, nome) : 0;
            };
            sm.AlterarCliente = [](int cliente) {
                auto* d = mesa::DialogosLegadoRest();
                // Here the fallback is the customer's own code, so the menu keeps the customer it
                // had.
                return d ? d->CadastrarClienteRapido(cliente) : cliente;
            };
            sm.Balcao = [] {
                if (shell::ServicosPrincipal().Balcao)
                    shell::ServicosPrincipal().Balcao();
            };
            auto* janela = shell::JanelaPrincipal();
            TFMenuGeral f(*ctrl, programa().perguntas, sm, janela ? janela->Widget() : nullptr);
            // The whole work area, shown by exec as the modal window in front
            // (a window shown first and made modal after takes no keyboard
            // where no window manager gives it one).
            if (QScreen* tela = QGuiApplication::primaryScreen())
                f.setGeometry(tela->availableGeometry());
            // Added to the present state instead of replacing it, so other state flags survive.
            f.setWindowState(f.windowState() | Qt::WindowMaximized);
            f.exec();
        };
    if (!s.MesasAbertasHaMuitoTempo)
        s.MesasAbertasHaMuitoTempo = [] {
            bd::Conexao* c = programa().conexao();
            // Counts the tables found; without a connection the answer is 0, the same as when
            // there are none.
            return c ? static_cast<int>(mesa::MesasAbertasHaMuitoTempo(*c).size()) : 0;
        };
    // The window checks the setting and the empty list before opening the form.
    if (!s.AlertaMesaAberta)
        s.AlertaMesaAberta = [] {
            bd::Conexao* c = programa().conexao();
            if (!c)
                return;
            auto* janela = shell::JanelaPrincipal();
            TFAlertaComanda f(*c, janela ? janela->Widget() : nullptr);
            f.Reabrir();
            f.exec();
        };
    if (!s.PesquisaPreco)
        s.PesquisaPreco = [] {
            bd::Conexao* c = programa().conexao();
            if (!c)
                return;
            auto* janela = shell::JanelaPrincipal();
            TFPesqPreco f(*c, janela ? janela->Widget() : nullptr);
            f.exec();
        };
    // The till's reopen command opens the classic list.
    if (!s.ReabrirMesa)
        pagamento::caixa::DefinirAbridorReabrirMesa([] {
            bd::Conexao* c = programa().conexao();
            if (!c)
                return;
            auto ctrl = mesa::CriarControllerMesa(*c);
            auto* janela = shell::JanelaPrincipal();
            TFReabrirMesa f(*ctrl, programa().perguntas, ImprimirContaMesa, janela ? janela->Widget() : nullptr);
            f.exec();
            // MesaReaberta above 0 names a table that was reopened. The window is asked for again
            // after the dialog and shows that table, with false for the focus.
            if (f.MesaReaberta > 0 && shell::JanelaPrincipal())
                shell::JanelaPrincipal()->SelecionaMesa(f.MesaReaberta, false);
        });
    // The window asks the administrator before opening it.
    if (!s.CadastroVendedor)
        s.CadastroVendedor = [] {
            bd::Conexao* c = programa().conexao();
            if (!c)
                return;
            // The connection was tested above; the form may still open without a parent when there
            // is no main window.
            auto* janela = shell::JanelaPrincipal();
            TFListaVendedorRapido f(*c, programa().perguntas, janela ? janela->Widget() : nullptr);
            f.exec();
        };
    if (!s.AlterarQuantidadeItem)
        s.AlterarQuantidadeItem = [](int seq) {
            // seq goes to the rules unchanged, and a failure there is shown by comFuncoes, so the
            // window gets no answer back.
            programa().comFuncoes([&](auto& f) { f.AlterarQuantidadeItemLegado(seq); });
        };
    if (!s.AlterarPrecoItem)
        s.AlterarPrecoItem = [](int seq) { programa().comFuncoes([&](auto& f) { f.AlterarPrecoItemLegado(seq); }); };
    if (!s.NomeCliente)
        s.NomeCliente = [](int codmesa) { programa().comFuncoes([&](auto& f) { f.AlterarNomeClienteMesa(codmesa); }); };
    // The statement among the window's reports (its permission is the window's).
    s.Relatorio = [anterior = s.Relatorio](shell::TEntradaRelatorio entrada, int codfuncionario) {
        // This slot is replaced even when it is filled. The former service is captured before the
        // assignment and receives the other reports, so they keep working; if there was none, they
        // do nothing.
        if (entrada != shell::TEntradaRelatorio::Mensalista) {
            if (anterior)
                anterior(entrada, codfuncionario);
            return;
        }
        bd::Conexao* c = programa().conexao();
        if (!c)
            return;
        auto* janela = shell::JanelaPrincipal();
        // The form gets the printing and the message as functions. The report module is created
        // when printing is asked for, not when the form opens.
        TFMensalista f(
            *c,
            [](int cliente, const QString& inicio, const QString& fim) {
                relatorios::CriarDMRelatorioRest()->ImprimirMensalista(cliente, inicio, fim);
            },
            [](const QString& m) { shell::ExibirMensagem(m); }, janela ? janela->Widget() : nullptr);
        f.exec();
    };
    if (!s.ReimprimirItem)
        s.ReimprimirItem = [](int seq) { programa().comFuncoes([&](auto& f) { f.ReimprimirItem(seq); }); };
    if (!s.ReimprimirPedido)
        s.ReimprimirPedido = [](int pedido) { programa().comFuncoes([&](auto& f) { f.ReimprimirPedido(pedido); }); };
    if (!s.InformarReferenciaItem)
        s.InformarReferenciaItem = [](int seq, const QString& atual) {
            // seq and atual are captured by reference, which holds because comFuncoes calls the
            // function before it returns.
            programa().comFuncoes([&](auto& f) { f.InformarReferenciaItem(seq, atual); });
        };
    if (!s.LimparReferenciaItem)
        s.LimparReferenciaItem = [](int seq) { programa().comFuncoes([&](auto& f) { f.LimparReferenciaItem(seq); }); };
    if (!s.ExcluirReferenciasPedido)
        s.ExcluirReferenciasPedido = [](int pedido) {
            // Works on a whole order, while the two services above take a single item; the number
            // passed is the order's and not the table's.
            programa().comFuncoes([&](auto& f) { f.ExcluirReferenciasPedido(pedido); });
        };
}

} // namespace mesalto::mesa_classica_telas
