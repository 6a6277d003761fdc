/*
 * Lists, searches, creates and changes vendors in two modal dialogs that share one database
 * connection. The list reads joined employee and vendor rows, hands them to a rules object that
 * filters and counts them, and redraws its grid from the rows that pass. The form loads one
 * employee when it is shown, checks the typed values through a second set of rules and saves
 * through the employee controller. It hands back the saved code, and a code above zero makes the
 * list read the database again and reselect that row. A static table ties the form's check boxes
 * to the employee's flags by position, so building, filling and saving the form must all walk it
 * in the same order.
 */
#include "mesa_telas/dlg_vendedor.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"
#include "domain/controllers/pessoas.h"
#include "domain/entidades/pessoas.h"
#include "mesa/acoes_v2.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mesalto::mesa_telas {

using controles::TTomAvisoC;
using domain::TFuncionario;

// Returns a reference to the flag rather than its value, so one table entry serves both to fill a
// check box and to store its state back.
#define CAMPO(m) [](TFuncionario& f) -> bool& { return f.m; }

// The position of an entry is its identity: FCaixas holds the check boxes in this order, and
// showEvent and Gravar pair the two lists by index. The first text must equal a group title known
// to the form's constructor, since the box is looked up by it and used without a null test. The
// second becomes the object name that Caixa searches for, and a closing true is the state the flag
// gets in a new record.
const QVector<TCaixaVendedorV2>& CaixasVendedorV2() {
    static const QVector<TCaixaVendedorV2> caixas = {
        {"Dados", "chkInativo", "Inativo — sai das listas e do aplicativo", CAMPO(Inativo)},
        {"Funções", "chkEntregador", "Entregador — aparece na escolha do entregador", CAMPO(Entregador)},
        {"Funções", "chkAdministrador", "Administrador", CAMPO(Administrador)},
        {"Funções", "chkZerarComissao", "Pode zerar a comissão", CAMPO(rest_permitir_zerarcomissao)},
        {"Pode cancelar", "chkCancProduto", "Produto", CAMPO(rest_cancelamentoproduto)},
        {"Pode cancelar", "chkCancMesa", "Mesa", CAMPO(rest_cancelamentomesa)},
        {"Pode cancelar", "chkCancEntrega", "Entrega / balcão", CAMPO(rest_cancelamentoentrega)},
        {"Aplicativo", "chkAppAtivo", "Pode entrar no aplicativo", CAMPO(App_ativo), true},
        {"Aplicativo", "chkMesa", "Mesa", CAMPO(App_mesa), true},
        {"Aplicativo", "chkEntrega", "Entrega", CAMPO(App_entrega)},
        {"Aplicativo", "chkBalcao", "Balcão", CAMPO(App_balcao)},
        {"Aplicativo", "chkFicha", "Ficha", CAMPO(App_ficha)},
        {"Aplicativo", "chkIngresso", "Ingresso", CAMPO(App_ingresso)},
        {"Relatórios que pode abrir", "chkRelFechamento", "Fechamento", CAMPO(rest_rel_fechamento)},
        {"Relatórios que pode abrir", "chkRelEntrega", "Entrega", CAMPO(rest_rel_entrega)},
        {"Relatórios que pode abrir", "chkRelCurvaAbc", "Curva ABC", CAMPO(rest_rel_curvaabc)},
        {"Relatórios que pode abrir", "chkRelProdutos", "Produtos", CAMPO(rest_rel_produtos)},
        {"Relatórios que pode abrir", "chkRelMensalista", "Mensalista", CAMPO(rest_rel_mensalista)},
        {"Relatórios que pode abrir", "chkRelAjusteForma", "Ajuste de forma de pagamento",
         CAMPO(rest_rel_ajusteformapagamento)},
        {"Relatório de fechamento", "chkFecListaMesas", "Lista de mesas", CAMPO(rest_rel_fechamento_listamesa), true},
        {"Relatório de fechamento", "chkFecListaEntrega", "Lista de entrega / balcão",
         CAMPO(rest_rel_fechamento_listaentrega), true},
        {"Relatório de fechamento", "chkFecTotalizadores", "Totalizadores", CAMPO(rest_rel_fechamento_totalizadores),
         true},
        {"Relatório de fechamento", "chkFecTotalizadorPagamento", "Totalizadores por pagamento",
         CAMPO(rest_rel_fechamento_totalizadoresporpagamento), true},
        {"Relatório de fechamento", "chkFecPagamentoPorTipo", "Pagamento por tipo",
         CAMPO(rest_rel_fechamento_pagamentoportipo), true},
        {"Relatório de fechamento", "chkFecMovimentoCaixa", "Movimento do caixa",
         CAMPO(rest_rel_fechamento_movimentocaixa), true},
        {"Relatório de fechamento", "chkFecComissao", "Comissão do garçom", CAMPO(rest_rel_fechamento_comissao), true},
        {"Relatório de fechamento", "chkFecVendaPorVendedor", "Venda por vendedor",
         CAMPO(rest_rel_fechamento_vendaporvendedor), true},
        {"Relatório de fechamento", "chkFecProdutos", "Produtos", CAMPO(rest_rel_fechamento_produtos), true},
        {"Relatório de fechamento", "chkFecCancelamentos", "Cancelamentos", CAMPO(rest_rel_fechamento_cancelamentos),
         true},
        {"Relatório de fechamento", "chkFecProdutoCancelado", "Produtos cancelados",
         CAMPO(rest_rel_fechamento_produtocancelado), true},
        {"Relatório de fechamento", "chkFecPagamentoDetalhado", "Pagamento detalhado",
         CAMPO(rest_rel_fechamento_pagamentodetalhado), true},
        {"Relatório de fechamento", "chkFecComissaoZerada", "Pedido com comissão zerada",
         CAMPO(rest_rel_fechamento_comissaozerada), true},
        {"Relatório de fechamento", "chkFecDescontoAcrescimo", "Descontos e acréscimos",
         CAMPO(rest_rel_fechamento_descontoacrescimo), true},
    };
    return caixas;
}

#undef CAMPO

// Stops at the first failure, in the order name, user, repeated user, password, and returns the
// field to mark, with its message in AAviso. On success AAviso stays empty. AUsuarioDe is asked
// only once both texts are filled, so blank input costs no query; an empty function skips the
// repetition check.
TRegrasCadastroVendedorV2::TCampo TRegrasCadastroVendedorV2::Validar(
    const QString& ANome, const QString& AUsuario, const QString& ASenha, bool ANovo,
    const std::function<QString(const QString&)>& AUsuarioDe, QString& AAviso) {
    AAviso.clear();
    if (ANome.trimmed().isEmpty()) {
        AAviso = QStringLiteral("Informe o nome do vendedor.");
        return TCampo::Nome;
    }
    if (AUsuario.trimmed().isEmpty()) {
        AAviso = QStringLiteral("Informe o usuário.");
        return TCampo::Usuario;
    }
    // The comparison is exact, as typed.
    const QString outro = AUsuarioDe ? AUsuarioDe(AUsuario) : QString();
    if (!outro.isEmpty()) {
        AAviso = QStringLiteral("Este usuário já é do %1. Escolha outro.").arg(outro.trimmed());
        return TCampo::UsuarioRepetido;
    }
    // Only a new record must bring a password; for an existing one blank is valid, because Aplicar
    // then leaves the stored one alone. The text is not trimmed, so spaces count as typed
    // characters.
    if (ANovo && ASenha.isEmpty()) {
        AAviso = QStringLiteral("Informe a senha.");
        return TCampo::Senha;
    }
    return TCampo::Nenhum;
}

// Writes the flag of each table entry, not just those that start on, so whatever the record held
// in them before is replaced.
void TRegrasCadastroVendedorV2::PadroesNovo(TFuncionario& f) {
    for (const TCaixaVendedorV2& c : CaixasVendedorV2())
        c.Campo(f) = c.PadraoNovo;
}

// Must run after the check boxes were copied into the record, because the last rule reads Inativo
// and overrides App_ativo. Gravar keeps that order.
void TRegrasCadastroVendedorV2::Aplicar(TFuncionario& f, const QString& ANome, const QString& AUsuario,
                                        const QString& ASenha, int AIntervaloHoras, int ACidadeEmitente) {
    f.Nome = ANome;
    f.Usuario = AUsuario;
    if (!ASenha.isEmpty())
        f.Senha = ASenha;
    // A negative interval becomes 0, which the form presents as no limit; -3 is stored as 0 and 12
    // stays 12.
    f.rest_rel_fechamento_horas_maximo_intervalo = std::max(0, AIntervaloHoras);
    // The issuer's city only fills a gap: a record that already has a city keeps it, and a city of
    // 0 means none was found and changes nothing.
    if (f.CodCidade <= 0 && ACidadeEmitente > 0)
        f.CodCidade = ACidadeEmitente;
    // Inactive wins over the application permission: with both boxes checked, the record is saved
    // with Inativo true and App_ativo false.
    if (f.Inativo)
        f.App_ativo = false;
}

// Reduces text to a form in which case, accents and outer spaces don't matter, so " Conceição "
// becomes "conceicao". Inner spaces stay, so a search for two words must match them as they are
// spaced in the name.
QString NormalizarBuscaVendedorV2(const QString& ATexto) {
    static const QList<QPair<QString, QChar>> trocas = {
        {QStringLiteral("áàãâä"), u'a'}, {QStringLiteral("éèêë"), u'e'}, {QStringLiteral("íìîï"), u'i'},
        {QStringLiteral("óòõôö"), u'o'}, {QStringLiteral("úùûü"), u'u'}, {QStringLiteral("ç"), u'c'},
        {QStringLiteral("ñ"), u'n'},     {QStringLiteral("ýÿ"), u'y'},
    };
    // Lower case has to come first, because the replacement table lists only lower-case letters.
    QString r = ATexto.trimmed().toLower();
    for (QChar& c : r)
        for (const auto& [de, para] : trocas)
            if (de.contains(c))
                c = para;
    return r;
}

// A row must pass the situation filter and then contain the search in its name or its user. Only
// the row's side is normalized here, so FBusca has to be held already normalized, or a search
// typed with accents would find nothing.
bool TRegrasListaVendedorV2::Passa(const TLinhaVendedorV2& l) const {
    // Only the exact text "Inativo" counts as inactive. A row marked "Sem app" therefore belongs
    // with the active ones, both here and in the counts of TextoSituacao.
    const bool inativo = l.Situacao == QLatin1String("Inativo");
    if ((FSituacao == TSituacao::Ativos && inativo) || (FSituacao == TSituacao::Inativos && !inativo))
        return false;
    return FBusca.isEmpty() || NormalizarBuscaVendedorV2(l.Nome).contains(FBusca) ||
           NormalizarBuscaVendedorV2(l.Usuario).contains(FBusca);
}

// Keeps the order in which the rows were loaded, so the sorting done by the query is what the grid
// shows.
QVector<TLinhaVendedorV2> TRegrasListaVendedorV2::Visiveis() const {
    QVector<TLinhaVendedorV2> r;
    for (const TLinhaVendedorV2& l : FLinhas)
        if (Passa(l))
            r << l;
    return r;
}

QString TRegrasListaVendedorV2::TextoSituacao(TSituacao s) const {
    const auto inativos = std::count_if(FLinhas.begin(), FLinhas.end(),
                                        [](const TLinhaVendedorV2& l) { return l.Situacao == QLatin1String("Inativo"); });
    switch (s) {
    case TSituacao::Ativos:
        return QStringLiteral("Ativos %1").arg(FLinhas.size() - inativos);
    case TSituacao::Inativos:
        return QStringLiteral("Inativos %1").arg(inativos);
    case TSituacao::Todos:
        break;
    }
    return QStringLiteral("Todos %1").arg(FLinhas.size());
}

QString TRegrasListaVendedorV2::Pill() const { return QStringLiteral("%1 cadastrados").arg(FLinhas.size()); }

// The held search decides which message applies, but the text quoted is the one the operator
// typed, with its accents and capitals.
QString TRegrasListaVendedorV2::VazioTitulo(const QString& ABuscaDigitada) const {
    return FBusca.isEmpty() ? QStringLiteral("Nenhum vendedor nesta situação")
                            : QStringLiteral("Nenhum vendedor com \"%1\"").arg(ABuscaDigitada.trimmed());
}

QString TRegrasListaVendedorV2::VazioDetalhe() const {
    return FBusca.isEmpty() ? QStringLiteral("F2 cadastra um vendedor novo")
                            : QStringLiteral("nome ou usuário — Esc limpa");
}

// The inner join leaves out employees without a vendor row, and an employee with two vendor rows
// appears twice under the same employee code. The support text is filled only when the codes
// differ: employee 5 with vendor 9 gives "vendedor 9". An inactive vendor is reported as "Inativo"
// even if the application is also off, and a null flag reads as false. concat_ws skips nulls, so
// the enabled screens come out as "Mesa;Balcão" with no stray separators.
QVector<TLinhaVendedorV2> LerVendedoresV2(bd::Conexao& AConexao) {
    const auto r = AConexao.executar(QStringLiteral(
        "select f.codfuncionario, v.codvendedor, coalesce(f.nome, ''), coalesce(f.usuario, ''), "
        "case when v.codvendedor <> f.codfuncionario then 'vendedor ' || v.codvendedor else '' end, "
        "concat_ws(';', case when f.app_mesa then 'Mesa' end, case when f.app_entrega then 'Entrega' end, "
        "case when f.app_balcao then 'Balcão' end, case when f.app_ficha then 'Ficha' end, "
        "case when f.app_ingresso then 'Ingresso' end), "
        "coalesce(f.entregador, false), coalesce(f.administrador, false), "
        "case when coalesce(v.inativo, false) then 'Inativo' when not coalesce(f.app_ativo, false) then 'Sem app' "
        "else 'Ativo' end "
        "from funcionario f join vendedor v on v.codfuncionario = f.codfuncionario "
        "order by coalesce(v.inativo, false), f.nome, v.codvendedor"));
    QVector<TLinhaVendedorV2> linhas;
    // Columns are read by position, so a change to the select list has to be matched by the
    // indexes here.
    for (int i = 0; i < r.linhas(); ++i) {
        TLinhaVendedorV2 l;
        l.CodFuncionario = r.valor(i, 0).toInt();
        l.CodVendedor = r.valor(i, 1).toInt();
        l.Nome = r.valor(i, 2).toString();
        l.Usuario = r.valor(i, 3).toString();
        l.Apoio = r.valor(i, 4).toString();
        l.Aplicativo = r.valor(i, 5).toString();
        l.Entregador = r.valor(i, 6).toBool();
        l.Administrador = r.valor(i, 7).toBool();
        l.Situacao = r.valor(i, 8).toString();
        linhas << l;
    }
    return linhas;
}

// ---------------------------------------------------------------- form

namespace {
controles::TEditC* campoVendedor(const QString& rotulo, QWidget* pai) {
    auto* e = new controles::TEditC(pai);
    e->setRotulo(rotulo);
    // 56 is a minimum: a field whose ideal height is larger keeps that height instead of being
    // cut.
    e->setFixedHeight(std::max(e->AlturaIdeal(), 56));
    return e;
}
} // namespace

// Only builds the widgets and their handlers; no record is read here. The values arrive in
// showEvent, so the form has to be shown before Gravar can work on a record.
TFCadastroVendedorRestV2::TFCadastroVendedorRestV2(bd::Conexao& AConexao, int ACodFuncionario, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Vendedor"), QStringLiteral("#33496B"), APai), FConexao(AConexao),
      FCodFuncionario(ACodFuncionario) {
    // Three columns of groups, each as wide as its longest caption.
    setFixedSize(1000, 640);
    Titulo()->setIconeTitulo(controles::icGarcom);
    auto* grade = new QGridLayout;
    grade->setSpacing(10);
    auto* dados = new QGroupBox(QStringLiteral("Dados"), Corpo());
    auto* ld = new QVBoxLayout(dados);
    FNome = campoVendedor(QStringLiteral("Nome"), dados);
    FNome->setTextHint(QStringLiteral("Nome do vendedor"));
    FNome->setMaxLength(41);
    FNome->setObrigatorio(true);
    FUsuario = campoVendedor(QStringLiteral("Usuário"), dados);
    FUsuario->setObrigatorio(true);
    FSenha = campoVendedor(QStringLiteral("Senha"), dados);
    FSenha->setSenha(true);
    FSenha->setObrigatorio(true);
    ld->addWidget(FNome);
    ld->addWidget(FUsuario);
    ld->addWidget(FSenha);
    // Groups are found by their title, the same text the table entries carry. "Dados" is put in by
    // hand because it already has its fields above the check boxes.
    QHash<QString, QGroupBox*> grupos{{QStringLiteral("Dados"), dados}};
    const QStringList ordem = {QStringLiteral("Funções"), QStringLiteral("Pode cancelar"), QStringLiteral("Aplicativo"),
                               QStringLiteral("Relatórios que pode abrir"), QStringLiteral("Relatório de fechamento")};
    for (const QString& g : ordem) {
        auto* box = new QGroupBox(g, Corpo());
        // A layout created with the box as parent installs itself there, which is why it isn't
        // kept and is later reached through box->layout().
        new QVBoxLayout(box);
        grupos.insert(g, box);
    }
    auto* fech = grupos.value(QStringLiteral("Relatório de fechamento"));
    fech->layout()->addWidget(
        RotuloDlg(QStringLiteral("O que sai no papel do fechamento dele"), 11, QStringLiteral("#5C6470"), false, fech));
    auto* linhaIntervalo = new QHBoxLayout;
    linhaIntervalo->addWidget(new QLabel(QStringLiteral("Intervalo máximo (horas)"), fech));
    FIntervalo = new QSpinBox(fech);
    FIntervalo->setRange(0, 9999);
    FIntervalo->setToolTip(QStringLiteral("0 = sem limite"));
    linhaIntervalo->addWidget(FIntervalo);
    linhaIntervalo->addStretch(1);
    // QLayout itself has no addLayout, hence the cast; it holds because the group boxes of this
    // form are given a QVBoxLayout.
    static_cast<QVBoxLayout*>(fech->layout())->addLayout(linhaIntervalo);
    // Under the field: beside it the column would take the width the functions need.
    fech->layout()->addWidget(RotuloDlg(QStringLiteral("0 = sem limite"), 11, QStringLiteral("#5C6470"), false, fech));
    bool telas = false;
    for (const TCaixaVendedorV2& c : CaixasVendedorV2()) {
        QGroupBox* box = grupos.value(QString::fromUtf8(c.Grupo));
        // The subheading goes in just before the first screen permission, so chkMesa must stay
        // ahead of the other screens in the table and after the general application switch.
        if (QString::fromUtf8(c.Nome) == QLatin1String("chkMesa") && !telas) {
            box->layout()->addWidget(RotuloDlg(QStringLiteral("TELAS LIBERADAS"), 10, QStringLiteral("#5C6470"), true, box));
            telas = true;
        }
        auto* chk = new QCheckBox(QString::fromUtf8(c.Texto), box);
        chk->setObjectName(QString::fromUtf8(c.Nome));
        box->layout()->addWidget(chk);
        // One append for each table entry, in table order; skipping or reordering one here would
        // shift the flags of those that follow.
        FCaixas << chk;
    }
    // The stretch goes in after the last check box, so the spare height gathers at the bottom of
    // each group. The hash's order doesn't matter for this.
    for (auto* box : grupos)
        static_cast<QVBoxLayout*>(box->layout())->addStretch(1);
    grade->addWidget(dados, 0, 0);
    grade->addWidget(grupos.value(QStringLiteral("Funções")), 1, 0);
    grade->addWidget(grupos.value(QStringLiteral("Pode cancelar")), 2, 0);
    grade->addWidget(grupos.value(QStringLiteral("Aplicativo")), 0, 1);
    // The reports group spans rows 1 and 2 of the middle column, and the closing report group
    // fills the three rows of the last one, so the columns end level.
    grade->addWidget(grupos.value(QStringLiteral("Relatórios que pode abrir")), 1, 1, 2, 1);
    grade->addWidget(fech, 0, 2, 3, 1);
    LayoutCorpo()->addLayout(grade);
    BotaoConfirmar()->setTexto(QStringLiteral("Gravar vendedor"));
    BotaoConfirmar()->OnClick = [this] { Gravar(); };
    BotaoCancelar()->OnClick = [this] {
        // Clears the code so that Executar returns 0 and the caller sees that nothing was saved.
        FCodGravado = 0;
        reject();
    };
    QObject::connect(FNome->Campo(), &QLineEdit::textChanged, this, [this] { FNome->setErro(false); });
    QObject::connect(FSenha->Campo(), &QLineEdit::textChanged, this, [this] { FSenha->setErro(false); });
    // The user field can carry the repeated-user badge besides the error mark, so typing removes
    // both; the next Gravar checks the new text again.
    QObject::connect(FUsuario->Campo(), &QLineEdit::textChanged, this, [this] {
        FUsuario->setErro(false);
        FUsuario->setTextoSelo({});
    });
}

TFCadastroVendedorRestV2::~TFCadastroVendedorRestV2() = default;

// Finds a check box by the object name taken from the table and gives nullptr for an unknown name.
QCheckBox* TFCadastroVendedorRestV2::Caixa(const char* ANome) const {
    for (QCheckBox* c : FCaixas)
        if (c->objectName() == QLatin1String(ANome))
            return c;
    return nullptr;
}

void TFCadastroVendedorRestV2::showEvent(QShowEvent* e) {
    // The record is read each time the form is shown. When the search finds nothing, as for code
    // 0, an empty record takes its place, so FFuncionario is never null from here on.
    FFuncionario = domain::TController_Funcionario(FConexao).Buscar(FCodFuncionario);
    if (!FFuncionario)
        FFuncionario = std::make_unique<TFuncionario>();
    // A code of 0 or less is the mark of a new record, and Gravar applies the same test.
    const bool novo = FFuncionario->Codfuncionario <= 0;
    if (novo)
        TRegrasCadastroVendedorV2::PadroesNovo(*FFuncionario);
    Titulo()->setTitulo(novo ? QStringLiteral("Novo vendedor") : QStringLiteral("Vendedor"));
    Titulo()->setMostrarPill(!novo);
    if (!novo)
        Titulo()->setTextoPill(QStringLiteral("%1 · cód. %2").arg(FFuncionario->Nome).arg(FFuncionario->Codfuncionario));
    FNome->setText(FFuncionario->Nome);
    FUsuario->setText(FFuncionario->Usuario);
    // The stored password stays in the database: blank keeps it.
    FSenha->setText({});
    // The password is compulsory only for a new record, matching the rule in Validar.
    FSenha->setObrigatorio(novo);
    FSenha->setTextHint(novo ? QString() : QStringLiteral("em branco mantém a senha atual"));
    const auto& caixas = CaixasVendedorV2();
    // Also runs for a new record, whose flags were just set to the starting values above.
    for (int i = 0; i < caixas.size(); ++i)
        FCaixas[i]->setChecked(caixas[i].Campo(*FFuncionario));
    FIntervalo->setValue(FFuncionario->rest_rel_fechamento_horas_maximo_intervalo);
    TJanelaDialogoV2::showEvent(e);
    FNome->Campo()->setFocus();
}

// Checks, copies the form into the record, saves and closes. Each failure returns before accept,
// so the form stays open with what was typed.
void TFCadastroVendedorRestV2::Gravar() {
    const bool novo = FFuncionario->Codfuncionario <= 0;
    // Gives the name of another employee with this user, or an empty text when there is none. The
    // record's own code is excluded, so saving it with an unchanged user isn't taken for a
    // repetition. Should several match, the lowest code is named.
    const auto usuarioDe = [this](const QString& u) {
        const auto r = FConexao.executar(
            QStringLiteral("select nome from funcionario where usuario = :u and codfuncionario <> :f "
                           "order by codfuncionario limit 1"),
            {{QStringLiteral("u"), u}, {QStringLiteral("f"), FFuncionario->Codfuncionario}});
        return r.linhas() ? r.valor(0, 0).toString() : QString();
    };
    QString aviso;
    using C = TRegrasCadastroVendedorV2::TCampo;
    const C campo = TRegrasCadastroVendedorV2::Validar(FNome->Campo()->text(), FUsuario->Campo()->text(),
                                                      FSenha->Campo()->text(), novo, usuarioDe, aviso);
    if (campo != C::Nenhum) {
        // Whatever is neither name nor password falls to the user field, which covers both a
        // missing and a repeated user.
        controles::TEditC* e = campo == C::Nome ? FNome : campo == C::Senha ? FSenha : FUsuario;
        e->setErro(true);
        if (campo == C::UsuarioRepetido)
            FUsuario->setTextoSelo(QStringLiteral("JÁ EXISTE"));
        Aviso()->Mostrar(aviso, TTomAvisoC::taAlerta);
        e->Campo()->setFocus();
        return;
    }
    const auto& caixas = CaixasVendedorV2();
    // Has to come before Aplicar, which looks at Inativo to decide on App_ativo; in the reverse
    // order the check box would turn the application back on.
    for (int i = 0; i < caixas.size(); ++i)
        caixas[i].Campo(*FFuncionario) = FCaixas[i]->isChecked();
    int cidade = 0;
    // The issuer is consulted only when the record has no city. Without a suitable issuer the
    // value stays 0, which Aplicar ignores.
    if (FFuncionario->CodCidade <= 0) {
        const auto r = FConexao.executar(
            QStringLiteral("select codcidade from emitente where codcidade > 0 order by codemitente limit 1"));
        cidade = r.linhas() ? r.valor(0, 0).toInt() : 0;
    }
    TRegrasCadastroVendedorV2::Aplicar(*FFuncionario, FNome->Campo()->text(), FUsuario->Campo()->text(),
                                       FSenha->Campo()->text(), FIntervalo->value(), cidade);
    try {
        domain::TController_Funcionario(FConexao).Salvar(*FFuncionario);
    } catch (const std::exception& ex) {
        // The operator gets a fixed message, with the text returned by the error registration as
        // its detail. FCodGravado is left untouched.
        mesa::InformarV2(QStringLiteral("Vendedor"), QStringLiteral("O vendedor não foi gravado."),
                         erros::RegistrarErroOperador(ex, QStringLiteral("TFCadastroVendedorRestV2.Gravar")));
        return;
    }
    // Read from the record only after Salvar, because a new one still had a code of 0 or less
    // before it.
    FCodGravado = FFuncionario->Codfuncionario;
    accept();
}

// The form lives on the stack for the length of the modal call, so the result is taken from it
// before it is destroyed. Callers treat a value above 0 as saved.
int TFCadastroVendedorRestV2::Executar(bd::Conexao& AConexao, int ACodFuncionario) {
    TFCadastroVendedorRestV2 f(AConexao, ACodFuncionario);
    ExibirModalV2(&f);
    return f.CodGravado();
}

// ---------------------------------------------------------------- list

namespace {
// The last of the grid's eight columns, counted from 0. The click handler and Filtrar share it, so
// it moves together with the column count and the headings.
constexpr int kColunaEditar = 7;

// The control library's pencil, as a row action of a plain table.
QIcon IconeLapis() {
    // Painted once, on first use, and then shared by the rows. Being local to the function also
    // delays the pixmap until a row needs it, when the application object already exists. The
    // painter is ended before the pixmap is turned into an icon.
    static const QIcon icone = [] {
        QPixmap px(20, 20);
        px.fill(Qt::transparent);
        QPainter p(&px);
        p.setRenderHint(QPainter::Antialiasing);
        controles::DesenharIconeCentrado(p, controles::icLapis, px.rect(), controles::Paleta.TextoMuted,
                                         controles::EscalaDoLado(18));
        p.end();
        return QIcon(px);
    }();
    return icone;
}
} // namespace

TFListaVendedorRestV2::TFListaVendedorRestV2(bd::Conexao& AConexao, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Vendedores"), QStringLiteral("#33496B"), APai), FConexao(AConexao) {
    setFixedSize(900, 600);
    Titulo()->setIconeTitulo(controles::icGarcom);
    // Opening the form goes through a replaceable function that takes an employee code, 0 for a
    // new one, and returns the saved code. Alterar and Novo treat an empty function like a
    // cancelled form.
    AbrirCadastro = [this](int cod) { return TFCadastroVendedorRestV2::Executar(FConexao, cod); };
    auto* topo = new QHBoxLayout;
    FBusca = new controles::TEditC(Corpo());
    FBusca->setTextHint(QStringLiteral("Buscar por nome ou usuário"));
    FBusca->setMostrarLimpar(true);
    FBusca->setFixedHeight(std::max(FBusca->AlturaIdeal(), 44));
    topo->addWidget(FBusca, 1);
    for (int i = 0; i < 3; ++i) {
        FSituacoes[i] = new QPushButton(Corpo());
        FSituacoes[i]->setCheckable(true);
        // Keeps one of the three buttons checked at a time, and a click on the checked one doesn't
        // release it.
        FSituacoes[i]->setAutoExclusive(true);
        FSituacoes[i]->setMinimumHeight(36);
        FSituacoes[i]->setStyleSheet(QStringLiteral(
            "QPushButton { border: 1px solid #C8D4E5; border-radius: 6px; padding: 0 10px; background: white; }"
            "QPushButton:checked { background: #33496B; color: white; }"));
        topo->addWidget(FSituacoes[i]);
        // The button's index is cast to the situation, so the array follows the order of
        // TSituacao. The current code is passed on so the selected vendor stays selected if it is
        // still visible.
        QObject::connect(FSituacoes[i], &QPushButton::clicked, this, [this, i] {
            FRegras.DefinirSituacao(TRegrasListaVendedorV2::TSituacao(i));
            Filtrar(CodAtual());
        });
    }
    // setChecked doesn't emit clicked, so the handler above isn't run; the button marked here has
    // to agree with the situation FRegras starts with.
    FSituacoes[2]->setChecked(true);
    auto* novo = new QPushButton(QStringLiteral("Novo vendedor"), Corpo());
    novo->setToolTip(QStringLiteral("F2"));
    auto* alterar = new QPushButton(QStringLiteral("Alterar"), Corpo());
    alterar->setToolTip(QStringLiteral("Enter"));
    auto* atualizar = new QPushButton(QStringLiteral("Atualizar"), Corpo());
    atualizar->setToolTip(QStringLiteral("F5"));
    for (auto* b : {novo, alterar, atualizar}) {
        b->setMinimumHeight(36);
        topo->addWidget(b);
    }
    QObject::connect(novo, &QPushButton::clicked, this, [this] { Novo(); });
    QObject::connect(alterar, &QPushButton::clicked, this, [this] { Alterar(); });
    QObject::connect(atualizar, &QPushButton::clicked, this, [this] { Carregar(); });
    LayoutCorpo()->addLayout(topo);
    FGrade = new QTableWidget(0, 8, Corpo());
    // The headings follow the column numbers that Filtrar fills; the last is blank because that
    // column holds only the pencil.
    FGrade->setHorizontalHeaderLabels({QStringLiteral("Cód."), QStringLiteral("Nome"), QStringLiteral("Usuário"),
                                       QStringLiteral("Aplicativo"), QStringLiteral("Entregador"),
                                       QStringLiteral("Administrador"), QStringLiteral("Situação"), QString()});
    FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrade->setAlternatingRowColors(true);
    FGrade->verticalHeader()->hide();
    // Every column as wide as its heading and cells; the name takes the rest.
    FGrade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for the whole header, which would otherwise overwrite the name column's
    // own mode.
    FGrade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    FGrade->verticalHeader()->setDefaultSectionSize(40);
    LayoutCorpo()->addWidget(FGrade, 1);
    // A child of the grid that belongs to no layout, so it lies over the empty rows; Filtrar sets
    // its size, text and visibility.
    FVazio = RotuloDlg({}, 13, QStringLiteral("#5C6470"), false, FGrade);
    FVazio->setTextFormat(Qt::RichText);
    FVazio->setAlignment(Qt::AlignCenter);
    // There is nothing to confirm in the list, since the form does its own saving.
    BotaoConfirmar()->hide();
    BotaoCancelar()->setTexto(QStringLiteral("Fechar"));
    QObject::connect(FBusca->Campo(), &QLineEdit::textChanged, this, [this](const QString& t) {
        FRegras.DefinirBusca(t);
        Filtrar(CodAtual());
    });
    QObject::connect(FGrade, &QTableWidget::cellDoubleClicked, this, [this] { Alterar(); });
    // The row's pencil edits that row.
    QObject::connect(FGrade, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (coluna != kColunaEditar)
            return;
        // Makes the clicked row current first, because Alterar takes the vendor from the current
        // row through CodAtual.
        FGrade->setCurrentCell(linha, 1);
        Alterar();
    });
    // The search field and the grid receive keys before the dialog does, so eventFilter has to see
    // them there for the shortcuts to work from both.
    FBusca->Campo()->installEventFilter(this);
    FGrade->installEventFilter(this);
}

TFListaVendedorRestV2::~TFListaVendedorRestV2() = default;

// The code is kept as data of column 0 and gives 0 when no row is current. Other columns don't
// serve: the pencil's cell holds a text under the same role.
int TFListaVendedorRestV2::CodAtual() const {
    const int r = FGrade->currentRow();
    return r >= 0 && FGrade->item(r, 0) ? FGrade->item(r, 0)->data(Qt::UserRole).toInt() : 0;
}

void TFListaVendedorRestV2::showEvent(QShowEvent* e) {
    Carregar();
    TJanelaDialogoV2::showEvent(e);
    FBusca->Campo()->setFocus();
}

// Reads the database again. A positive argument names the row to select; otherwise the current one
// is remembered before the grid is refilled. The button captions are renewed only here, since
// their counts depend on the loaded rows and not on the filter.
void TFListaVendedorRestV2::Carregar(int ACodLocalizar) {
    const int cod = ACodLocalizar > 0 ? ACodLocalizar : CodAtual();
    FRegras.Carregar(LerVendedoresV2(FConexao));
    for (int i = 0; i < 3; ++i)
        FSituacoes[i]->setText(FRegras.TextoSituacao(TRegrasListaVendedorV2::TSituacao(i)));
    Titulo()->setMostrarPill(true);
    Titulo()->setTextoPill(FRegras.Pill());
    Filtrar(cod);
}

// Redraws the grid from the rows already in memory, without a query. The first row is selected
// unless ACodLocalizar is visible: with codes 4, 9 and 12, asking for 9 selects row 1, while 20
// selects row 0. If the code appears twice, the last match wins. setItem hands the cell to the
// table, which deletes the one it replaces.
void TFListaVendedorRestV2::Filtrar(int ACodLocalizar) {
    const auto linhas = FRegras.Visiveis();
    FGrade->setRowCount(int(linhas.size()));
    int atual = linhas.isEmpty() ? -1 : 0;
    for (int i = 0; i < linhas.size(); ++i) {
        const TLinhaVendedorV2& l = linhas[i];
        auto* cod = new QTableWidgetItem(QString::number(l.CodFuncionario));
        cod->setData(Qt::UserRole, l.CodFuncionario);
        FGrade->setItem(i, 0, cod);
        // The support text goes on a second line of the same cell.
        auto* nome = new QTableWidgetItem(l.Apoio.isEmpty() ? l.Nome : l.Nome + QLatin1Char('\n') + l.Apoio);
        QFont f = nome->font();
        f.setBold(true);
        nome->setFont(f);
        FGrade->setItem(i, 1, nome);
        FGrade->setItem(i, 2, new QTableWidgetItem(l.Usuario));
        // The row is const, so the separators are replaced in a copy: "Mesa;Balcão" is shown as
        // "Mesa · Balcão".
        FGrade->setItem(i, 3, new QTableWidgetItem(QString(l.Aplicativo).replace(QLatin1Char(';'), QStringLiteral(" · "))));
        FGrade->setItem(i, 4, new QTableWidgetItem(l.Entregador ? QStringLiteral("✓") : QString()));
        FGrade->setItem(i, 5, new QTableWidgetItem(l.Administrador ? QStringLiteral("✓") : QString()));
        auto* sit = new QTableWidgetItem(l.Situacao);
        sit->setForeground(Qt::white);
        // "Ativo" and "Inativo" have their own colours; the remaining one is for "Sem app", the
        // third text the query can produce.
        sit->setBackground(controles::ParaQColor(l.Situacao == QLatin1String("Ativo")     ? 5209390
                                                 : l.Situacao == QLatin1String("Inativo") ? 2960803
                                                                                          : 8285533));
        FGrade->setItem(i, 6, sit);
        auto* editar = new QTableWidgetItem(IconeLapis(), QString());
        editar->setToolTip(QStringLiteral("Alterar o vendedor (Enter)"));
        editar->setData(Qt::UserRole, QStringLiteral("editar"));
        FGrade->setItem(i, kColunaEditar, editar);
        if (l.CodFuncionario == ACodLocalizar)
            atual = i;
    }
    // With no rows both indexes are -1, which leaves no current cell, so CodAtual gives 0 and
    // Alterar asks for a choice.
    FGrade->setCurrentCell(atual, atual < 0 ? -1 : 1);
    // the search typed is data: escaped in the rich text
    FVazio->setText(QStringLiteral("<b>%1</b><br>%2").arg(FRegras.VazioTitulo(FBusca->Campo()->text()).toHtmlEscaped(),
                                                         FRegras.VazioDetalhe().toHtmlEscaped()));
    // No layout moves the label, so it is fitted to the grid's present size on each redraw.
    FVazio->setGeometry(FGrade->rect());
    FVazio->setVisible(linhas.isEmpty());
}

// Edits the current row. A result of 0 means nothing was saved, so the list is neither read again
// nor announces anything.
void TFListaVendedorRestV2::Alterar() {
    const int cod = CodAtual();
    if (cod <= 0) {
        Aviso()->Mostrar(QStringLiteral("Escolha um vendedor na lista."), TTomAvisoC::taAlerta);
        return;
    }
    const int gravado = AbrirCadastro ? AbrirCadastro(cod) : 0;
    if (gravado > 0) {
        // Reloading with the saved code keeps the vendor selected even if a new name moved it in
        // the order. If the filter now hides it, the first row is selected instead.
        Carregar(gravado);
        Aviso()->Mostrar(QStringLiteral("Vendedor gravado."), TTomAvisoC::taSucesso);
    }
}

void TFListaVendedorRestV2::Novo() {
    // Code 0 makes the form start an empty record; the code it returns is then used to find the
    // new row.
    const int gravado = AbrirCadastro ? AbrirCadastro(0) : 0;
    if (gravado > 0) {
        Carregar(gravado);
        Aviso()->Mostrar(QStringLiteral("Vendedor cadastrado."), TTomAvisoC::taSucesso);
    }
}

void TFListaVendedorRestV2::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F2:
        e->accept();
        Novo();
        return;
    case Qt::Key_F5:
        e->accept();
        Carregar();
        return;
    case Qt::Key_Escape:
        e->accept();
        // Esc works in two steps: with text in the search it clears the field and keeps the dialog
        // open, and with the field empty it closes the dialog.
        if (!FBusca->Campo()->text().isEmpty()) {
            FBusca->setText({});
            FBusca->Campo()->setFocus();
        } else {
            reject();
        }
        return;
    default:
        TJanelaDialogoV2::keyPressEvent(e);
    }
}

// Handles the keys typed in the search field and the grid. Returning true ends the event, so
// neither the widget nor the dialog acts on the same key a second time.
bool TFListaVendedorRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter or Down moves from the search to the grid, where Enter then edits the row. With no
        // row the focus stays, but the key is still consumed, so Enter in an empty result does
        // nothing.
        if (o == FBusca->Campo() && (enter || k->key() == Qt::Key_Down)) {
            if (FGrade->currentRow() >= 0)
                FGrade->setFocus();
            return true;
        }
        if (o == FGrade && enter) {
            Alterar();
            return true;
        }
        // Passed on to keyPressEvent directly, so that Esc, F2 and F5 have a single implementation
        // wherever the focus is.
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_F2 || k->key() == Qt::Key_F5) {
            keyPressEvent(k);
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// Returns nothing, as changes made from the list were already saved by the form.
void TFListaVendedorRestV2::Executar(bd::Conexao& AConexao) {
    TFListaVendedorRestV2 f(AConexao);
    ExibirModalV2(&f);
}

} // namespace mesalto::mesa_telas
