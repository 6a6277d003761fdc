#include "cadastro_financeiro_telas/financeiro_telas.h"

#include "cadastro_financeiro/plano_contas.h"
#include "cadastro_telas/ligacoes_campos.h"
#include "controles/grid/db_controles.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace mesalto::cadastro_financeiro {

using dados::ConjuntoDados;
using dados::EstadoConjunto;

namespace {

void editar(ConjuntoDados& t)
{
    if (t.State() == EstadoConjunto::Navegacao)
        t.Edit();
}

cadastro::DeclaracaoModulo declaracao(const QString& modulo, const QString& tabela, const QString& chave,
                                      const QString& descricao, const QString& pesquisa)
{
    cadastro::DeclaracaoModulo d;
    d.Modulo = modulo;
    d.Tabela = tabela;
    d.Chave = chave;
    d.SqlTabela = QStringLiteral("select * from %1 where %2 = :%2").arg(tabela, chave);
    d.SqlLista = pesquisa;
    d.SqlPesquisa = pesquisa;
    d.SqlLookup = QStringLiteral("select %1, %2 from %3").arg(chave, descricao, tabela);
    d.Descricao = descricao;
    return d;
}

} // namespace

// ---- TFCadastroFinanceiro

TFCadastroFinanceiro::TFCadastroFinanceiro(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, const QString& titulo,
                                           int largura, int altura, QWidget* pai)
    : cadastro::TFCadastroModulo(m, pai), m_r(r)
{
    setObjectName(QStringLiteral("FCadastro") + QString(m.Declaracao().Modulo).remove(u' '));
    setWindowTitle(titulo);
    resize(largura, altura + 56);
}

QLabel* TFCadastroFinanceiro::Rotulo(const QString& texto, int x, int y, int largura)
{
    auto* l = new QLabel(texto, PainelSuperior);
    l->setGeometry(x, y, largura, 16);
    return l;
}

controles::TDBEditC* TFCadastroFinanceiro::Edicao(const QString& campo, const QString& titulo, int x, int y, int largura,
                                                  bool obrigatorio, bool duplicado, bool numeros)
{
    QLabel* l = Rotulo(titulo, x, y, std::max(largura, 160));
    auto* e = new controles::TDBEditC(PainelSuperior);
    e->setObjectName(QStringLiteral("ed_") + campo);
    e->setGeometry(x, y + 16, largura, 22);
    e->Set_02Titulo(l);
    e->Set_01Obrigatorio(obrigatorio);
    e->_04VerificaDuplicado = duplicado;
    e->_03SomenteNumeros = numeros;
    e->SetDataSource(&Modulo().Tabela());
    e->SetDataField(campo);
    m_controles.insert(campo, e);
    return e;
}

controles::TDBDateEditC* TFCadastroFinanceiro::Data(const QString& campo, const QString& titulo, int x, int y,
                                                     bool obrigatorio)
{
    QLabel* l = Rotulo(titulo, x, y);
    auto* e = new controles::TDBDateEditC(PainelSuperior);
    e->setObjectName(QStringLiteral("ed_") + campo);
    e->setGeometry(x, y + 16, 100, 22);
    e->Set_02Titulo(l);
    e->Set_01Obrigatorio(obrigatorio);
    e->SetDataSource(&Modulo().Tabela());
    e->SetDataField(campo);
    m_controles.insert(campo, e);
    return e;
}

controles::TDBComboBoxC* TFCadastroFinanceiro::Combo(const QString& campo, const QString& titulo, const QStringList& itens,
                                                     int x, int y, int largura)
{
    QLabel* l = Rotulo(titulo, x, y);
    auto* c = new controles::TDBComboBoxC(PainelSuperior);
    c->setObjectName(QStringLiteral("cb_") + campo);
    c->setGeometry(x, y + 16, largura, 22);
    c->addItems(itens);
    c->Set_02Titulo(l);
    c->SetDataSource(&Modulo().Tabela());
    c->SetDataField(campo);
    m_controles.insert(campo, c);
    return c;
}

controles::TDBLookupComboBoxC* TFCadastroFinanceiro::Lookup(const QString& campo, const QString& titulo,
                                                            ConjuntoDados& lista, const QString& chave,
                                                            const QString& descricao, int x, int y, int largura,
                                                            bool obrigatorio)
{
    QLabel* l = Rotulo(titulo, x, y, largura);
    auto* c = new controles::TDBLookupComboBoxC(PainelSuperior);
    c->setObjectName(QStringLiteral("lk_") + campo);
    c->setGeometry(x, y + 16, largura, 22);
    c->Set_02Titulo(l);
    c->Set_01Obrigatorio(obrigatorio);
    c->SetListSource(&lista);
    c->SetKeyField(chave);
    c->SetListField(descricao);
    c->SetDataSource(&Modulo().Tabela());
    c->SetDataField(campo);
    m_controles.insert(campo, c);
    return c;
}

controles::TDBMemoC* TFCadastroFinanceiro::Memo(const QString& campo, const QString& titulo, int x, int y, int largura,
                                                int altura)
{
    QLabel* l = Rotulo(titulo, x, y, largura);
    auto* m = new controles::TDBMemoC(PainelSuperior);
    m->setObjectName(QStringLiteral("mm_") + campo);
    m->setGeometry(x, y + 16, largura, altura);
    m->Set_02Titulo(l);
    m->SetDataSource(&Modulo().Tabela());
    m->SetDataField(campo);
    m_controles.insert(campo, m);
    return m;
}

QCheckBox* TFCadastroFinanceiro::Marcacao(const QString& campo, const QString& titulo, int x, int y, int largura)
{
    auto* cb = new QCheckBox(titulo, PainelSuperior);
    cb->setObjectName(QStringLiteral("ck_") + campo);
    cb->setGeometry(x, y, largura, 20);
    cadastro::LigarMarcacao(cb, Modulo().Tabela(), campo);
    m_controles.insert(campo, cb);
    return cb;
}

QToolButton* TFCadastroFinanceiro::Lupa(controles::TDBLookupComboBoxC* combo, std::function<int()> pesquisa)
{
    auto* b = new QToolButton(PainelSuperior);
    b->setObjectName(QStringLiteral("lupa_") + combo->DataField());
    b->setText(QStringLiteral("…"));
    b->setToolTip(QStringLiteral("Pesquisar"));
    const QRect g = combo->geometry();
    b->setGeometry(g.right() + 3, g.y(), 22, g.height());
    connect(b, &QToolButton::clicked, this, [combo, pesquisa] {
        const int k = pesquisa();
        if (k > 0)
            combo->SetKeyValue(k);
    });
    return b;
}

void TFCadastroFinanceiro::FormShow()
{
    m_r.AtualizarListas();
    cadastro::TFCadastroModulo::FormShow();
    // A reopened list leaves its combo on the first row: each shows its own key again.
    for (QWidget* w : std::as_const(m_controles))
        if (auto* c = qobject_cast<controles::TDBLookupComboBoxC*>(w))
            c->SetListSource(c->ListSource());
}

// ---- the three registers

TFCadastroCentro_de_Custo::TFCadastroCentro_de_Custo(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai)
    : TFCadastroFinanceiro(r, m, QStringLiteral("Cadastro Centro de Custo"), 413, 140, pai)
{
    Edicao(QStringLiteral("codcentrocusto"), QStringLiteral("Código"), 16, 12, 80, true, false, true)->setEnabled(false);
    Edicao(QStringLiteral("descricao"), QStringLiteral("Descrição"), 16, 56, 380, true, true)->setMaxLength(45);
    Data(QStringLiteral("datacadastro"), QStringLiteral("Data Cadastro"), 104, 12);
}

TFCadastroLancamento_Padrao::TFCadastroLancamento_Padrao(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m,
                                                         QWidget* pai)
    : TFCadastroFinanceiro(r, m, QStringLiteral("Cadastro Lançamento Padrão"), 413, 190, pai)
{
    Edicao(QStringLiteral("codlancamentopadrao"), QStringLiteral("Código"), 16, 12, 80, true, false, true)->setEnabled(false);
    Edicao(QStringLiteral("descricao"), QStringLiteral("Descrição"), 16, 56, 380, true)->setMaxLength(50);
    auto* debito = Lookup(QStringLiteral("codplanocontadebito"), QStringLiteral("Conta Débito"), r.ListaPlano_de_Contas(),
                          QStringLiteral("codplanoconta"), QStringLiteral("descicao"), 16, 100, 350, true);
    Lupa(debito, [&r, debito] { return r.PesquisaPlano_de_Contas(debito->Field()); });
    auto* credito = Lookup(QStringLiteral("codplanocontacredito"), QStringLiteral("Conta Crédito"), r.ListaPlano_de_Contas(),
                           QStringLiteral("codplanoconta"), QStringLiteral("descicao"), 16, 144, 350, true);
    Lupa(credito, [&r, credito] { return r.PesquisaPlano_de_Contas(credito->Field()); });
}

TFCadastroPlano_de_Contas::TFCadastroPlano_de_Contas(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai)
    : TFCadastroFinanceiro(r, m, QStringLiteral("Cadastro Plano de Contas"), 640, 470, pai)
{
    cadastro::ConsultaCadastro& t = m.Tabela();
    Edicao(QStringLiteral("codplanoconta"), QStringLiteral("Código"), 16, 8, 80, true, false, true)->setEnabled(false);
    Edicao(QStringLiteral("descicao"), QStringLiteral("Descrição"), 104, 8, 330, true, true)->setMaxLength(41);
    Data(QStringLiteral("datacadastro"), QStringLiteral("Data Cad./Alter."), 442, 8, true);

    // "Tipo" keeps the item's first letter in its one-character column.
    QLabel* lTipo = Rotulo(QStringLiteral("Tipo"), 16, 52);
    QFont obrigatorio = lTipo->font(); // styled as the required data controls style their labels
    obrigatorio.setBold(true);
    obrigatorio.setUnderline(true);
    lTipo->setFont(obrigatorio);
    cbTipo = new QComboBox(PainelSuperior);
    cbTipo->setObjectName(QStringLiteral("cb_tipo"));
    cbTipo->setGeometry(16, 68, 120, 22);
    cbTipo->addItems(ItensTipoPlanoConta());
    cbTipo->setCurrentIndex(-1);
    cbTipo->setProperty("_01Obrigatorio", true);
    cbTipo->setProperty("_02Titulo", QVariant::fromValue<QObject*>(lTipo));
    cbTipo->setProperty("DataSource", QVariant::fromValue<QObject*>(&t));
    cbTipo->setProperty("DataField", QStringLiteral("tipo"));
    m_controles.insert(QStringLiteral("tipo"), cbTipo);
    connect(cbTipo, &QComboBox::activated, this, [this, &t](int) {
        editar(t);
        t.FieldByName(QStringLiteral("tipo")).SetValue(TipoDoItem(cbTipo->currentText()));
    });

    cbNatureza = Combo(QStringLiteral("naturezaconta"), QStringLiteral("Natureza"), NaturezasConta(), 144, 52, 200);
    edNat = Edicao(QStringLiteral("cod_nat_cc"), QStringLiteral("C. NAT"), 352, 52, 50);
    edNat->setReadOnly(true);
    // The nature's number follows the combo; an empty combo clears it.
    connect(cbNatureza, &QComboBox::textActivated, this, [&t](const QString& texto) {
        editar(t);
        const std::optional<int> n = CodigoNatureza(texto);
        t.FieldByName(QStringLiteral("cod_nat_cc")).SetValue(n ? QVariant(*n) : QVariant());
    });
    Combo(QStringLiteral("ind_cta"), QStringLiteral("Indicador"), {QStringLiteral("Sintética"), QStringLiteral("Analítica")},
          410, 52, 120);
    Lookup(QStringLiteral("cod_cta"), QStringLiteral("Conta Analítica"), r.ListaPlano_de_Contas(),
           QStringLiteral("codplanoconta"), QStringLiteral("descicao"), 16, 96, 290);
    Edicao(QStringLiteral("nivelconta"), QStringLiteral("Nível Conta "), 320, 96, 120)->setMaxLength(45);
    Edicao(QStringLiteral("numeroplanocontacontabil"), QStringLiteral("Nº Plano Contas Contábil"), 448, 96, 176)
        ->setMaxLength(100);
    Memo(QStringLiteral("contarelacionada"), QStringLiteral("Conta Relacionada no Plano de Contas Ref. da RFB"), 16, 140,
         608, 44);
    auto* centro = Lookup(QStringLiteral("codcentrocusto"), QStringLiteral("Centro de Custo"), r.ListaCentro_de_Custo(),
                          QStringLiteral("codcentrocusto"), QStringLiteral("descricao"), 16, 204, 270);
    Lupa(centro, [&r, centro] { return r.PesquisaCentro_de_Custo(centro->Field()); });
    Lookup(QStringLiteral("codplanocontaambos"), QStringLiteral("Plano de Conta Ambos"), r.ListaPlano_de_Contas(),
           QStringLiteral("codplanoconta"), QStringLiteral("descicao"), 320, 204, 304);
    auto* banco = Lookup(QStringLiteral("codbanco"), QStringLiteral("Banco"), r.ListaBanco(), QStringLiteral("codbanco"),
                         QStringLiteral("nomebanco"), 16, 248, 270);
    auto* conta = Lookup(QStringLiteral("codcontabanco"), QStringLiteral("Conta Bancária"), r.ListaBanco_Conta(),
                         QStringLiteral("codconta"), QStringLiteral("numeroconta"), 320, 248, 304);
    // A bank chosen narrows the bank accounts to its own.
    banco->_OnChange = [&r, banco](QWidget*) {
        const int k = banco->KeyValue().toInt();
        if (k > 0)
            r.FiltraBanco(k);
    };
    conta->_OnEnter = [&r, banco](QWidget*) { r.FiltraBanco(banco->KeyValue().toInt()); };
    Lookup(QStringLiteral("codplanocontaestorno"), QStringLiteral("Plano de Conta Estorno"), r.ListaPlano_de_Contas(),
           QStringLiteral("codplanoconta"), QStringLiteral("descicao"), 16, 292, 290);
    const std::pair<const char*, const char*> marcas[] = {
        {"planoanual", "Anual"},
        {"influenciarelatoriofechamento", "Influência Rel. De Despesas"},
        {"influenciarelatoriogerencial", "Influência Rel. Gerencial"},
        {"influenciarelatoriocaixa", "Influência Rel. Caixa"},
        {"tipodinheiro", "Tipo Dinheiro"},
        {"inativo", "Inativo"},
        {"detalhamentorelatoriocaixa", "Plano de Conta Detalhado"},
        {"abrirgavetaaolancarnolivrocaixa", "Abrir Gaveta Livro Caixa"}};
    int i = 0;
    for (const auto& [campo, titulo] : marcas) {
        Marcacao(QString::fromLatin1(campo), QString::fromUtf8(titulo), 16 + (i % 3) * 205, 340 + (i / 3) * 24, 200);
        ++i;
    }
}

void TFCadastroPlano_de_Contas::FormShow()
{
    TFCadastroFinanceiro::FormShow();
    // An account being changed shows its kind; a new one starts with none.
    cadastro::ConsultaCadastro& t = Modulo().Tabela();
    cbTipo->setCurrentIndex(t.State() == EstadoConjunto::Edicao ? ItemDoTipo(t.FieldByName(QStringLiteral("tipo")).AsString())
                                                                : -1);
}

void TFCadastroPlano_de_Contas::BtnConfirmarClick()
{
    TFCadastroPadrao::BtnConfirmarClick();
    if (!Modulo().Gravar(true, ListaChamada))
        return;
    // Moving an account to another bank account changes the balances.
    try {
        AtualizaSaldoBanco_Conta(Modulo().Conexao());
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Conta"), QStringLiteral("contabanco"), QStringLiteral("AtualizaSaldoBanco_Conta"),
                             QString::fromUtf8(e.what()), 1);
    }
}

// ---- TCadastrosFinanceiros

TCadastrosFinanceiros::TCadastrosFinanceiros(bd::Conexao& c, QWidget* pai)
    : m_c(c), m_contas(std::make_unique<dados::Consulta>(c)), m_bancos(std::make_unique<dados::Consulta>(c)),
      m_contasBanco(std::make_unique<dados::Consulta>(c))
{
    auto janelas = [this, pai](const QString& nome, const QString& pesquisa,
                               std::function<cadastro::TFCadastroModulo*(cadastro::ModuloCadastro&, QWidget*)> criar) {
        auto j = std::make_unique<cadastro::JanelasCadastro>();
        j->Pai = pai;
        j->TituloPesquisa = pesquisa;
        j->CriarCadastro = std::move(criar);
        auto& r = *j;
        m_janelas[nome] = std::move(j);
        return std::ref(r);
    };
    m_centro = std::make_unique<cadastro::ModuloCadastro>(
        c,
        declaracao(QStringLiteral("Centro de Custo"), QStringLiteral("centrocusto"), QStringLiteral("codcentrocusto"),
                   QStringLiteral("descricao"),
                   QStringLiteral("select codcentrocusto, descricao, to_char(datacadastro, 'DD/MM/YYYY') as datacadastro "
                                  "from centrocusto order by codcentrocusto")),
        janelas(QStringLiteral("centro"), QStringLiteral("Pesquisa Centro de Custo"),
                [this](cadastro::ModuloCadastro& m, QWidget* p) { return new TFCadastroCentro_de_Custo(*this, m, p); }));
    m_lancamento = std::make_unique<cadastro::ModuloCadastro>(
        c,
        declaracao(QStringLiteral("Lançamento Padrão"), QStringLiteral("lancamentopadrao"),
                   QStringLiteral("codlancamentopadrao"), QStringLiteral("descricao"),
                   QStringLiteral("select l.codlancamentopadrao, l.codplanocontadebito, l.codplanocontacredito, l.descricao, "
                                  "d.descicao as contadebito, c.descicao as contacredito from lancamentopadrao l "
                                  "left join planoconta d on d.codplanoconta = l.codplanocontadebito "
                                  "left join planoconta c on c.codplanoconta = l.codplanocontacredito "
                                  "order by l.codlancamentopadrao")),
        janelas(QStringLiteral("lancamento"), QStringLiteral("Pesquisa Lançamento Padrão"),
                [this](cadastro::ModuloCadastro& m, QWidget* p) { return new TFCadastroLancamento_Padrao(*this, m, p); }));
    m_plano = std::make_unique<cadastro::ModuloCadastro>(
        c,
        declaracao(QStringLiteral("Plano de Contas"), QStringLiteral("planoconta"), QStringLiteral("codplanoconta"),
                   QStringLiteral("descicao"),
                   QStringLiteral("select codplanoconta, descicao, tipo, naturezaconta, tipoconta, nivelconta, "
                                  "to_char(datacadastro, 'DD/MM/YYYY') as datacadastro, cod_nat_cc, ind_cta, cod_cta, "
                                  "nome_cta, numeroplanocontacontabil, influenciarelatoriofechamento, planoanual, "
                                  "contarelacionada, codcentrocusto, codbanco, codcontabanco, codplanocontaambos, "
                                  "influenciarelatoriogerencial, influenciarelatoriocaixa, codplanocontaestorno, "
                                  "tipodinheiro from planoconta order by codplanoconta")),
        janelas(QStringLiteral("plano"), QStringLiteral("Pesquisa Plano de Contas"),
                [this](cadastro::ModuloCadastro& m, QWidget* p) { return new TFCadastroPlano_de_Contas(*this, m, p); }));

    cadastro::Rotular(m_centro->Tabela(), {{QStringLiteral("codcentrocusto"), QStringLiteral("Código")},
                                 {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                 {QStringLiteral("datacadastro"), QStringLiteral("Data Cadastro")}});
    cadastro::Rotular(m_centro->Pesquisa(), {{QStringLiteral("codcentrocusto"), QStringLiteral("Código")},
                                   {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                   {QStringLiteral("datacadastro"), QStringLiteral("Data Cadastro")}});
    cadastro::Rotular(m_lancamento->Tabela(), {{QStringLiteral("codlancamentopadrao"), QStringLiteral("Código")},
                                     {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                     {QStringLiteral("codplanocontadebito"), QStringLiteral("Conta Débito")},
                                     {QStringLiteral("codplanocontacredito"), QStringLiteral("Conta Crédito")}});
    cadastro::Rotular(m_lancamento->Pesquisa(), {{QStringLiteral("codlancamentopadrao"), QStringLiteral("Código")},
                                       {QStringLiteral("codplanocontadebito"), QStringLiteral("Cód. Plano Contas Débito")},
                                       {QStringLiteral("codplanocontacredito"), QStringLiteral("Cód. Plano Contas Crédito")},
                                       {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                       {QStringLiteral("contadebito"), QStringLiteral("Conta Débito")},
                                       {QStringLiteral("contacredito"), QStringLiteral("Conta Crédito")}});
    cadastro::Rotular(m_plano->Tabela(), {{QStringLiteral("codplanoconta"), QStringLiteral("Código")},
                                {QStringLiteral("descicao"), QStringLiteral("Descrição")},
                                {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                                {QStringLiteral("datacadastro"), QStringLiteral("Data Cad./Alter.")}});
    cadastro::Rotular(m_plano->Pesquisa(),
            {{QStringLiteral("codplanoconta"), QStringLiteral("Código")},
             {QStringLiteral("descicao"), QStringLiteral("Descrição")},
             {QStringLiteral("tipo"), QStringLiteral("Tipo")},
             {QStringLiteral("naturezaconta"), QStringLiteral("Natureza")},
             {QStringLiteral("tipoconta"), QStringLiteral("Tipo")},
             {QStringLiteral("nivelconta"), QStringLiteral("Nível")},
             {QStringLiteral("datacadastro"), QStringLiteral("Data Cadastro")},
             {QStringLiteral("cod_nat_cc"), QStringLiteral("C. NAT")},
             {QStringLiteral("ind_cta"), QStringLiteral("Indicador")},
             {QStringLiteral("cod_cta"), QStringLiteral("Conta Analítica")},
             {QStringLiteral("numeroplanocontacontabil"), QStringLiteral("Nº Plano Contas Contábil")},
             {QStringLiteral("influenciarelatoriofechamento"), QStringLiteral("Influência Rel. De Despesas")},
             {QStringLiteral("planoanual"), QStringLiteral("Anual")},
             {QStringLiteral("contarelacionada"), QStringLiteral("Conta Relacionada no Plano de Contas Referenciado da RFB")},
             {QStringLiteral("codcentrocusto"), QStringLiteral("Cód. Centro de Custo")},
             {QStringLiteral("codbanco"), QStringLiteral("Cód. Banco")},
             {QStringLiteral("codcontabanco"), QStringLiteral("Cód. Conta Bancária")},
             {QStringLiteral("codplanocontaambos"), QStringLiteral("Plano de Conta Ambos")},
             {QStringLiteral("influenciarelatoriogerencial"), QStringLiteral("Influência Rel. Gerencial")},
             {QStringLiteral("influenciarelatoriocaixa"), QStringLiteral("Influência Rel. Caixa")},
             {QStringLiteral("codplanocontaestorno"), QStringLiteral("Cód. Plano de Conta Estorno")},
             {QStringLiteral("tipodinheiro"), QStringLiteral("Tipo Dinheiro")}});

    m_contas->SetSQL(QStringLiteral("select codplanoconta, descicao from planoconta"));
    m_bancos->SetSQL(QStringLiteral("select codbanco, nomebanco from banco"));
    m_contasBanco->SetSQL(QStringLiteral("select codconta, numeroconta from contabanco "
                                         "where cast(:codbanco as integer) = 0 or codbanco = cast(:codbanco as integer)"));
    m_contasBanco->ParamByName(QStringLiteral("codbanco"), 0);
}

TCadastrosFinanceiros::~TCadastrosFinanceiros() = default;

int TCadastrosFinanceiros::PesquisaCentro_de_Custo(dados::Campo* campo) { return m_centro->PesquisaLookup(campo); }
int TCadastrosFinanceiros::PesquisaLancamento_Padrao(dados::Campo* campo) { return m_lancamento->PesquisaLookup(campo); }
int TCadastrosFinanceiros::PesquisaPlano_de_Contas(dados::Campo* campo)
{
    const int k = m_plano->PesquisaLookup(campo);
    if (k > 0)
        AtualizarListas();
    return k;
}

void TCadastrosFinanceiros::AtualizarListas()
{
    try {
        for (dados::Consulta* q : {m_contas.get(), m_bancos.get(), m_contasBanco.get()}) {
            if (q->Active())
                q->Refresh();
            else
                q->Open();
        }
        m_contas->SetIndexFieldNames(QStringLiteral("descicao"));
        m_bancos->SetIndexFieldNames(QStringLiteral("nomebanco"));
        m_contasBanco->SetIndexFieldNames(QStringLiteral("numeroconta"));
        m_centro->ListaLookup(nullptr);
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Plano de Contas"), QStringLiteral("planoconta"), QStringLiteral("Lista"),
                             QString::fromUtf8(e.what()), 1);
    }
}

void TCadastrosFinanceiros::FiltraBanco(int codbanco)
{
    try {
        m_contasBanco->Close();
        m_contasBanco->ParamByName(QStringLiteral("codbanco"), codbanco);
        m_contasBanco->Open();
        m_contasBanco->SetIndexFieldNames(QStringLiteral("numeroconta"));
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Conta"), QStringLiteral("contabanco"), QStringLiteral("FiltraBanco"),
                             QString::fromUtf8(e.what()), 1);
    }
}

} // namespace mesalto::cadastro_financeiro
