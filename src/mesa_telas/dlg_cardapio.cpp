#include "mesa_telas/dlg_cardapio.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/acoes_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/funcoes_mesa_v2.h"
#include "mesa/producao_v2.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/nucleo/formatador.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace mesalto::mesa_telas {

using controles::TTomAvisoC;

namespace {
QString qtd(double v) { return FormatFloat(QStringLiteral("0.###"), v); }
QString dinheiro(double v) { return MoedaDlg(std::round(v * 10000.0) / 10000.0); }
} // namespace

// ---------------------------------------------------------------- cart

QString TCarrinhoV2::TextoChip(const QString& ATexto, double AQuantidade) {
    if (ATexto.trimmed().isEmpty())
        return {};
    if (AQuantidade <= 0 || std::abs(AQuantidade - 1.0) < 1e-9)
        return ATexto;
    return qtd(AQuantidade) + QStringLiteral("x ") + ATexto;
}

QString TCarrinhoV2::NomeMesa(const QString& ANome) {
    if (ANome.startsWith(QLatin1String("MESA"), Qt::CaseInsensitive) ||
        ANome.startsWith(QLatin1String("COMANDA"), Qt::CaseInsensitive))
        return ANome;
    return QStringLiteral("Mesa ") + ANome;
}

QString TCarrinhoV2::TextoBotaoLancar(const QString& ANomeMesa) {
    if (ANomeMesa.startsWith(QLatin1String("Mesa ")))
        return QStringLiteral("Lançar na mesa ") + ANomeMesa.mid(5);
    return QStringLiteral("Lançar na ") + ANomeMesa;
}

int TCarrinhoV2::AdicionarSimples(int ACodProduto, const QString& ADescricao, double APreco, double AQuantidade,
                                  const QVector<mesa::TOpcaoItemRestV2>& AOpcoes) {
    TItemCarrinhoV2 i;
    i.Id = FProximoId++;
    i.CodProduto = i.CodProdutoCard = ACodProduto;
    i.Descricao = ADescricao;
    i.Preco = APreco;
    i.Quantidade = AQuantidade;
    i.Opcoes = AOpcoes;
    for (const auto& o : AOpcoes)
        if (!o.Descricao.trimmed().isEmpty())
            i.Escolhas << TEscolhaCarrinhoV2{o.Descricao, {}};
    FItens << i;
    return i.Id;
}

bool TCarrinhoV2::AdicionarMontado(int ACodProdutoCard, const domain::venda::TItemEstruturadoConfig& AConfig,
                                   const QVector<domain::venda::TItemEstruturado>& ALinhas) {
    if (ALinhas.isEmpty())
        return false;
    TItemCarrinhoV2 i;
    i.Id = FProximoId++;
    i.CodProduto = AConfig.CodProdutoPrincipal;
    i.CodProdutoCard = ACodProdutoCard;
    i.Montado = true;
    i.Config = AConfig;
    i.Quantidade = AConfig.Quantidade > 0 ? AConfig.Quantidade : 1;
    i.Observacao = AConfig.Observacoes;
    i.Descricao = ALinhas.first().Descricao;
    double soma = 0;
    for (int k = 0; k < ALinhas.size(); ++k) {
        soma += ALinhas[k].ValorTotal;
        if (k > 0) {
            const QString t = TextoChip(ALinhas[k].Descricao, ALinhas[k].Quantidade);
            if (!t.isEmpty())
                i.Escolhas << TEscolhaCarrinhoV2{t, QStringLiteral("Acento")};
        }
    }
    i.Preco = soma / i.Quantidade;
    for (const auto& a : AConfig.Acrescimos) {
        const QString t = TextoChip(a.Descricao, a.Quantidade);
        if (!t.isEmpty())
            i.Escolhas << TEscolhaCarrinhoV2{t, QStringLiteral("Sucesso")};
    }
    for (const auto& o : AConfig.Opcoes)
        if (!o.Descricao.trimmed().isEmpty())
            i.Escolhas << TEscolhaCarrinhoV2{o.Descricao, {}};
    FItens << i;
    return true;
}

TItemCarrinhoV2* TCarrinhoV2::Item(int AId) {
    for (auto& i : FItens)
        if (i.Id == AId)
            return &i;
    return nullptr;
}

bool TCarrinhoV2::Remover(int AId) {
    for (int k = 0; k < FItens.size(); ++k)
        if (FItens[k].Id == AId) {
            FItens.remove(k);
            return true;
        }
    return false;
}

void TCarrinhoV2::MudarQuantidade(int AId, double AQuantidade) {
    if (auto* i = Item(AId))
        i->Quantidade = AQuantidade;
}

void TCarrinhoV2::Observar(int AId, const QString& ANota) {
    if (auto* i = Item(AId))
        i->Observacao = ANota.trimmed();
}

QVector<TEscolhaCarrinhoV2> TCarrinhoV2::ChipsDoCard(const TItemCarrinhoV2& AItem) const {
    QVector<TEscolhaCarrinhoV2> r = AItem.Escolhas;
    if (!AItem.Observacao.trimmed().isEmpty())
        r << TEscolhaCarrinhoV2{AItem.Observacao.trimmed(), QStringLiteral("Aviso")};
    return r;
}

double TCarrinhoV2::Total() const {
    double t = 0;
    for (const auto& i : FItens)
        t += i.Quantidade * i.Preco;
    return t;
}

double TCarrinhoV2::Unidades() const {
    double u = 0;
    for (const auto& i : FItens)
        u += i.Quantidade;
    return u;
}

double TCarrinhoV2::Badge(int ACodProdutoCard) const {
    double b = 0;
    for (const auto& i : FItens)
        if (i.CodProdutoCard == ACodProdutoCard)
            b += i.Quantidade;
    return b;
}

QString TCarrinhoV2::ResumoTotal() const {
    if (FItens.isEmpty())
        return QStringLiteral("toque no produto para montar");
    const double u = Unidades();
    return QStringLiteral("%1 %2  ·  %3 %4")
        .arg(FItens.size())
        .arg(FItens.size() == 1 ? QStringLiteral("item") : QStringLiteral("itens"), qtd(u),
             std::abs(u - 1.0) < 1e-9 ? QStringLiteral("unidade") : QStringLiteral("unidades"));
}

QString TCarrinhoV2::InfoPainel() const {
    if (FItens.isEmpty())
        return {};
    const double u = Unidades();
    return QStringLiteral("%1 %2").arg(qtd(u), std::abs(u - 1.0) < 1e-9 ? QStringLiteral("unidade")
                                                                         : QStringLiteral("unidades"));
}

QString TCarrinhoV2::PerguntaSair() const {
    return QStringLiteral("H%1 %2 %3 no lan%4amento que ainda n%5o foram gravados.")
        .arg(QStringLiteral("á"))
        .arg(FItens.size())
        .arg(FItens.size() == 1 ? QStringLiteral("item") : QStringLiteral("itens"), QStringLiteral("ç"),
             QStringLiteral("ã"));
}

QString TCarrinhoV2::DescricaoCliente() const {
    if (FItens.size() == 1)
        return mesa::TextoQuantidadeDescricao(FItens.first().Quantidade, FItens.first().Descricao);
    return QStringLiteral("%1 itens do cardápio").arg(FItens.size());
}

QString TCarrinhoV2::TextoAguarde() const {
    return FItens.size() == 1 ? QStringLiteral("Lançando 1 item…") : QStringLiteral("Lançando %1 itens…").arg(FItens.size());
}

int LancarCarrinhoV2(mesa::TController_Mesa& AControlador, const TCarrinhoV2& ACarrinho, int ACodMesa,
                     int ACodPedido, const TPerguntasCarrinhoV2& APerguntas, bool& AParou) {
    AParou = false;
    if (ACarrinho.Itens().isEmpty())
        return 0;
    int vendedor = 0;
    if (APerguntas.Atendente && !APerguntas.Atendente(ACodMesa, vendedor)) {
        AParou = true;
        return 0;
    }
    QString cliente;
    if (APerguntas.Cliente && !APerguntas.Cliente(ACarrinho.DescricaoCliente(), ACarrinho.Total(), cliente)) {
        AParou = true;
        return 0;
    }
    cliente = mesa::NormalizarReferencia(cliente);
    // One production print after the whole cart, also when a launch throws.
    struct Retomar {
        int Pedido;
        ~Retomar() { mesa::RetomarImpressaoImediata(Pedido); }
    };
    mesa::SuspenderImpressaoImediata();
    Retomar retomar{ACodPedido};
    mesa::TLancamentoRest l(AControlador);
    int salvos = 0;
    for (const TItemCarrinhoV2& i : ACarrinho.Itens()) {
        if (i.Montado) {
            auto cfg = i.Config;
            cfg.Quantidade = i.Quantidade;
            cfg.Observacoes = i.Observacao;
            cfg.Cliente = cliente;
            if (l.LancarItemMontadoNaMesa(ACodMesa, cfg, vendedor))
                ++salvos;
        } else if (l.LancarProdutoRest(ACodMesa, i.Quantidade, i.CodProduto, i.Observacao, vendedor, false, nullptr,
                                       true, i.Opcoes, cliente) == mesa::rlLancado) {
            ++salvos;
        }
    }
    return salvos;
}

// ---------------------------------------------------------------- form

TFCardapioRestV2::TFCardapioRestV2(bd::Conexao& AConexao, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Cardápio"), QStringLiteral("#33496B"), APai), FConexao(AConexao) {
    FComum = std::make_unique<mesa::TDMComumRestV2>(AConexao);
    setFixedSize(1024, 700);
    Titulo()->setIconeTitulo(controles::icCardapio);
    if (BotaoFechar())
        BotaoFechar()->setToolTip(QStringLiteral("Fechar o cardápio (Esc)"));
    ConfirmarSaida = [](const QString& m) {
        return TFConfirmarV2::Executar(QStringLiteral("Sair do cardápio"), m, QStringLiteral("Descartar e sair"),
                                       QStringLiteral("Sair agora descarta esses itens — eles não entram no pedido."),
                                       true, QStringLiteral("Voltar ao cardápio"));
    };
    Perguntas = GanchoPerguntasCarrinhoV2;
    if (!Perguntas.Atendente)
        Perguntas.Atendente = [](int, int& ACodVendedor) {
            ACodVendedor = mesa::GanchoCodVendedorLogado ? mesa::GanchoCodVendedorLogado() : 0;
            return true;
        };
    if (!Perguntas.Cliente)
        Perguntas.Cliente = [this](const QString& AItem, double AValor, QString& ACliente) {
            if (!mesa::TotalPorCliente() || !mesa::AbridorClienteItemV2)
                return true;
            return mesa::AbridorClienteItemV2(FNomeMesa, FCodPedido, AItem, AValor, false, ACliente);
        };
    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(12);
    auto* grupos = new QVBoxLayout;
    grupos->addWidget(RotuloDlg(QStringLiteral("Grupos"), 13, QStringLiteral("#1B1F24"), true, Corpo()));
    FGrupos = new QListWidget(Corpo());
    FGrupos->setFixedWidth(190);
    grupos->addWidget(FGrupos, 1);
    colunas->addLayout(grupos);

    auto* produtos = new QVBoxLayout;
    auto* cab = new QHBoxLayout;
    cab->addWidget(RotuloDlg(QStringLiteral("Produtos"), 13, QStringLiteral("#1B1F24"), true, Corpo()));
    FGrupoAtual = RotuloDlg({}, 13, QStringLiteral("#5C6470"), false, Corpo());
    cab->addWidget(FGrupoAtual, 1);
    FInfo = RotuloDlg({}, 11, QStringLiteral("#5C6470"), false, Corpo());
    cab->addWidget(FInfo);
    produtos->addLayout(cab);
    FBusca = new controles::TEditC(Corpo());
    FBusca->setRotulo(QStringLiteral("Buscar no cardápio inteiro"));
    FBusca->setTextHint(QStringLiteral("nome ou código do produto"));
    FBusca->setMostrarLimpar(true);
    FBusca->setFixedHeight(std::max(FBusca->AlturaIdeal(), 56));
    produtos->addWidget(FBusca);
    FProdutos = new QListWidget(Corpo());
    FProdutos->setViewMode(QListView::IconMode);
    FProdutos->setResizeMode(QListView::Adjust);
    FProdutos->setMovement(QListView::Static);
    FProdutos->setGridSize(QSize(164, 100));
    FProdutos->setWordWrap(true);
    FProdutos->setSelectionMode(QAbstractItemView::NoSelection);
    FProdutos->setUniformItemSizes(true);
    FProdutos->setStyleSheet(QStringLiteral(
        "QListWidget { background: #F3F5F8; border: none; }"
        "QListWidget::item { background: white; border: 1px solid #DDE3EB; border-radius: 8px; margin: 3px; }"));
    produtos->addWidget(FProdutos, 1);
    colunas->addLayout(produtos, 1);

    auto* carrinho = new QVBoxLayout;
    auto* cabCar = new QHBoxLayout;
    cabCar->addWidget(RotuloDlg(QStringLiteral("A lançar"), 13, QStringLiteral("#1B1F24"), true, Corpo()));
    FContador = RotuloDlg({}, 11, QStringLiteral("white"), true, Corpo());
    FContador->setStyleSheet(QStringLiteral("color: white; background: #33496B; border-radius: 8px; padding: 0 6px;"));
    cabCar->addWidget(FContador);
    cabCar->addStretch(1);
    carrinho->addLayout(cabCar);
    FListaCarrinho = new QListWidget(Corpo());
    FListaCarrinho->setFixedWidth(300);
    FListaCarrinho->setSelectionMode(QAbstractItemView::NoSelection);
    carrinho->addWidget(FListaCarrinho, 1);
    FVazioCarrinho = RotuloDlg(QStringLiteral("<b>Carrinho vazio</b><br>O que você tocar aparece aqui"), 12,
                               QStringLiteral("#5C6470"), false, FListaCarrinho);
    FVazioCarrinho->setAlignment(Qt::AlignCenter);
    auto* total = new QFrame(Corpo());
    total->setObjectName(QStringLiteral("totalCarrinho"));
    total->setAttribute(Qt::WA_StyledBackground, true);
    total->setStyleSheet(QStringLiteral("#totalCarrinho { background: #EEF3FA; border-radius: 8px; }"));
    auto* lt = new QVBoxLayout(total);
    lt->addWidget(RotuloDlg(QStringLiteral("Total a lançar"), 11, QStringLiteral("#5C6470"), true, total));
    FTotal = RotuloDlg({}, 22, QStringLiteral("#1B1F24"), true, total);
    FTotalResumo = RotuloDlg({}, 11, QStringLiteral("#5C6470"), false, total);
    lt->addWidget(FTotal);
    lt->addWidget(FTotalResumo);
    carrinho->addWidget(total);
    colunas->addLayout(carrinho);
    LayoutCorpo()->addLayout(colunas);
    BotaoCancelar()->setTexto(QStringLiteral("Voltar"));
    BotaoConfirmar()->setTexto(QStringLiteral("Lançar na mesa"));
    BotaoConfirmar()->OnClick = [this] { Lancar(); };

    QObject::connect(FGrupos, &QListWidget::currentRowChanged, this, [this](int r) {
        if (FPreparando || r < 0)
            return;
        FCodGrupo = FGrupos->item(r)->data(Qt::UserRole).toInt();
        FPreparando = true;
        FBusca->setText({});
        FPreparando = false;
        CarregarProdutos();
    });
    QObject::connect(FBusca->Campo(), &QLineEdit::textChanged, this, [this] {
        if (!FPreparando)
            CarregarProdutos();
    });
    FBusca->Campo()->installEventFilter(this);
    QObject::connect(FProdutos, &QListWidget::itemClicked, this,
                     [this](QListWidgetItem* it) { TocarProduto(FProdutos->row(it)); });
}

TFCardapioRestV2::~TFCardapioRestV2() = default;

bool TFCardapioRestV2::eventFilter(QObject* o, QEvent* e) {
    // On a touch workstation the search is typed on the touch keyboard.
    if (o == FBusca->Campo() && e->type() == QEvent::MouseButtonRelease && TecladoDlg(std::nullopt)) {
        QString t = FBusca->Campo()->text();
        if (PerguntarTexto(QStringLiteral("Buscar produto"), QStringLiteral("Nome ou código do produto"), t, 60))
            FBusca->setText(t);
        return true;
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

void TFCardapioRestV2::Preparar(int ACodMesa, int ACodPedido, const QString& ANomeMesa) {
    FCodMesa = ACodMesa;
    FCodPedido = ACodPedido;
    FNomeMesa = ANomeMesa;
}

void TFCardapioRestV2::showEvent(QShowEvent* e) {
    FNomeMesa = TCarrinhoV2::NomeMesa(FNomeMesa);
    Titulo()->setMostrarPill(true);
    Titulo()->setTextoPill(FNomeMesa);
    BotaoConfirmar()->setTexto(TCarrinhoV2::TextoBotaoLancar(FNomeMesa));
    AtualizarCarrinho(false);
    FPreparando = true;
    FComum->AbrirGrupos();
    FGrupos->clear();
    auto& g = FComum->QGrupos;
    for (g.First(); !g.Eof(); g.Next()) {
        const int n = int(g.FieldByName(QStringLiteral("qtdprodutos")).AsInteger());
        auto* it = new QListWidgetItem(QStringLiteral("%1\n%2 produto%3")
                                           .arg(g.FieldByName(QStringLiteral("nomegrupo")).AsString())
                                           .arg(n)
                                           .arg(n == 1 ? QString() : QStringLiteral("s")),
                                       FGrupos);
        it->setData(Qt::UserRole, int(g.FieldByName(QStringLiteral("codgrupo")).AsInteger()));
        it->setSizeHint(QSize(0, 48));
    }
    FCodGrupo = FGrupos->count() ? FGrupos->item(0)->data(Qt::UserRole).toInt() : 0;
    FGrupos->setCurrentRow(FGrupos->count() ? 0 : -1);
    FPreparando = false;
    CarregarProdutos();
    TJanelaDialogoV2::showEvent(e);
}

void TFCardapioRestV2::CarregarProdutos() {
    QString busca = FBusca->Campo()->text().trimmed();
    if (busca.size() < 2)
        busca.clear();
    FComum->AbrirProdutos(busca.isEmpty() ? FCodGrupo : 0, busca, false);
    if (!busca.isEmpty()) {
        FGrupoAtual->setText(QStringLiteral("·  busca"));
        FProdutos->setToolTip(QStringLiteral("Nada encontrado\nTente outro nome ou o código do produto"));
    } else {
        const QString grupo = FGrupos->currentItem() ? FGrupos->currentItem()->text().section(QLatin1Char('\n'), 0, 0)
                                                     : QString();
        FGrupoAtual->setText(QStringLiteral("·  ") + grupo);
        FProdutos->setToolTip(QStringLiteral("Nenhum produto neste grupo\nEscolha outro grupo ou busque pelo nome"));
    }
    FProdutos->clear();
    auto& q = FComum->QProdutos;
    for (q.First(); !q.Eof(); q.Next()) {
        auto* it = new QListWidgetItem(FProdutos);
        it->setData(Qt::UserRole, int(q.FieldByName(QStringLiteral("codproduto")).AsInteger()));
        it->setData(Qt::UserRole + 1, q.FieldByName(QStringLiteral("descricao")).AsString());
        it->setData(Qt::UserRole + 2, q.FieldByName(QStringLiteral("preco")).AsFloat());
        it->setData(Qt::UserRole + 3, q.FieldByName(QStringLiteral("unidademedida")).AsString());
        it->setData(Qt::UserRole + 4, q.FieldByName(QStringLiteral("eh_fachada")).AsBoolean());
        it->setData(Qt::UserRole + 5, q.FieldByName(QStringLiteral("tem_adicionais")).AsBoolean());
        it->setData(Qt::UserRole + 6, int(q.FieldByName(QStringLiteral("qtdopcoes")).AsInteger()));
        it->setData(Qt::UserRole + 7, int(q.FieldByName(QStringLiteral("codgrupoopcoes")).AsInteger()));
        it->setSizeHint(QSize(156, 92));
        it->setTextAlignment(Qt::AlignCenter);
        it->setToolTip(QStringLiteral("Lançar este produto"));
    }
    FInfo->setText(QStringLiteral("%1 itens").arg(FProdutos->count()));
    PintarProdutos();
}

void TFCardapioRestV2::PintarProdutos() {
    for (int i = 0; i < FProdutos->count(); ++i) {
        QListWidgetItem* it = FProdutos->item(i);
        const double badge = FCarrinho.Badge(it->data(Qt::UserRole).toInt());
        const bool fachada = it->data(Qt::UserRole + 4).toBool();
        it->setText(QStringLiteral("%1%2\n%3%4")
                        .arg(badge > 0 ? QStringLiteral("[%1]  ").arg(qtd(badge)) : QString(),
                             it->data(Qt::UserRole + 1).toString(),
                             fachada ? QStringLiteral("a partir de ") : QString(),
                             it->data(Qt::UserRole + 2).toDouble() > 0 ? dinheiro(it->data(Qt::UserRole + 2).toDouble())
                                                                       : QString()));
    }
}

void TFCardapioRestV2::TocarProduto(int ALinha) {
    QListWidgetItem* it = ALinha >= 0 ? FProdutos->item(ALinha) : nullptr;
    const int cod = it ? it->data(Qt::UserRole).toInt() : 0;
    if (FLancando || cod <= 0)
        return;
    FLancando = true;
    const QString descricao = it->data(Qt::UserRole + 1).toString();
    const double preco = it->data(Qt::UserRole + 2).toDouble();
    const bool fachada = it->data(Qt::UserRole + 4).toBool(), adicionais = it->data(Qt::UserRole + 5).toBool();
    auto* wizard = mesa::WizardMontadoMesa();
    if ((fachada || adicionais) && wizard) {
        mesa::TParametrosMontadoMesa p;
        p.CodProduto = cod;
        p.Quantidade = 1;
        p.Toque = TecladoDlg(std::nullopt);
        p.RotuloDestino = QStringLiteral("Mesa ") + QString::number(FCodMesa);
        domain::venda::TItemEstruturadoConfig cfg;
        const auto r = wizard->Configurar(p, cfg);
        if (r == mesa::TWizardMontadoResultado::wrSemEstrutura) {
            FCarrinho.AdicionarSimples(cod, descricao, preco, 1, {});
        } else if (r == mesa::TWizardMontadoResultado::wrConfigurado) {
            FCarrinho.AdicionarMontado(cod, cfg, domain::venda::TController_ProdutoEstruturadoBuilder(FConexao).Montar(cfg));
        }
        FLancando = false;
        AtualizarCarrinho(true);
        return;
    }
    QVector<mesa::TOpcaoItemRestV2> opcoes;
    const int qtdOpcoes = it->data(Qt::UserRole + 6).toInt(), grupoOpcoes = it->data(Qt::UserRole + 7).toInt();
    if (qtdOpcoes > 0 && grupoOpcoes > 0 && AbridorOpcoesItemV2 &&
        !AbridorOpcoesItemV2(descricao, grupoOpcoes, qtdOpcoes, opcoes)) {
        FLancando = false;
        return;
    }
    double quantidade = 1;
    if (!mesa::PesarItemNaBalanca(it->data(Qt::UserRole + 3).toString(), descricao, quantidade)) {
        FLancando = false;
        return;
    }
    FCarrinho.AdicionarSimples(cod, descricao, preco, quantidade, opcoes);
    FLancando = false;
    AtualizarCarrinho(true);
}

void TFCardapioRestV2::AtualizarCarrinho(bool AAoFim) {
    FPreparando = true;
    FListaCarrinho->clear();
    for (const TItemCarrinhoV2& item : FCarrinho.Itens()) {
        auto* it = new QListWidgetItem(FListaCarrinho);
        it->setData(Qt::UserRole, item.Id);
        auto* card = new QWidget;
        auto* l = new QVBoxLayout(card);
        l->setContentsMargins(8, 6, 8, 6);
        l->setSpacing(2);
        auto* linha = new QHBoxLayout;
        linha->addWidget(RotuloDlg(item.Descricao, 13, QStringLiteral("#1B1F24"), true, card), 1);
        linha->addWidget(RotuloDlg(dinheiro(item.Quantidade * item.Preco), 13, QStringLiteral("#1B1F24"), true, card));
        l->addLayout(linha);
        QStringList chips;
        for (const auto& c : FCarrinho.ChipsDoCard(item))
            chips << c.Texto;
        auto* lbChips = RotuloDlg(chips.isEmpty() ? QStringLiteral("sem observação") : chips.join(QStringLiteral(" · ")),
                                  11, QStringLiteral("#5C6470"), false, card);
        lbChips->setWordWrap(true);
        l->addWidget(lbChips);
        auto* acoes = new QHBoxLayout;
        auto* q = new QDoubleSpinBox(card);
        q->setRange(1, 999);
        q->setDecimals(3);
        q->setValue(item.Quantidade);
        q->setVisible(!item.Montado);
        const int id = item.Id;
        QObject::connect(q, &QDoubleSpinBox::valueChanged, this, [this, id](double v) { MudarQuantidade(id, v); });
        auto* obs = new QPushButton(QStringLiteral("Obs."), card);
        obs->setToolTip(QStringLiteral("Recado para a cozinha"));
        QObject::connect(obs, &QPushButton::clicked, this, [this, id] {
            auto* i = FCarrinho.Item(id);
            if (!i)
                return;
            QString t = i->Observacao;
            const bool ok = AbridorObservacaoItemV2 ? AbridorObservacaoItemV2(i->Descricao, t, 200, i->CodProduto)
                                                    : PerguntarTexto(i->Descricao, QStringLiteral("Recado para a cozinha"), t, 200);
            if (ok) {
                FCarrinho.Observar(id, t);
                AtualizarCarrinho(false);
            }
        });
        auto* remover = new QPushButton(QStringLiteral("✕"), card);
        remover->setToolTip(QStringLiteral("Tirar do lançamento"));
        QObject::connect(remover, &QPushButton::clicked, this, [this, id] { RemoverDoCarrinho(id); });
        acoes->addWidget(q);
        acoes->addStretch(1);
        acoes->addWidget(obs);
        acoes->addWidget(remover);
        l->addLayout(acoes);
        it->setSizeHint(QSize(0, card->sizeHint().height() + 4));
        FListaCarrinho->setItemWidget(it, card);
    }
    FPreparando = false;
    if (AAoFim)
        FListaCarrinho->scrollToBottom();
    const bool vazio = FCarrinho.Itens().isEmpty();
    FTotal->setText(vazio ? QStringLiteral("-") : dinheiro(FCarrinho.Total()));
    FTotalResumo->setText(FCarrinho.ResumoTotal());
    FContador->setText(QString::number(FCarrinho.Itens().size()));
    FContador->setVisible(!vazio);
    FVazioCarrinho->setGeometry(FListaCarrinho->rect());
    FVazioCarrinho->setVisible(vazio);
    BotaoConfirmar()->setEnabled(!vazio);
    PintarProdutos();
}

void TFCardapioRestV2::MudarQuantidade(int AId, double AQuantidade) {
    if (FPreparando)
        return;
    FCarrinho.MudarQuantidade(AId, AQuantidade);
    const bool vazio = FCarrinho.Itens().isEmpty();
    FTotal->setText(vazio ? QStringLiteral("-") : dinheiro(FCarrinho.Total()));
    FTotalResumo->setText(FCarrinho.ResumoTotal());
    PintarProdutos();
}

void TFCardapioRestV2::RemoverDoCarrinho(int AId) {
    FCarrinho.Remover(AId);
    AtualizarCarrinho(false);
}

void TFCardapioRestV2::Lancar() {
    if (FLancando || FCarrinho.Itens().isEmpty())
        return;
    FLancando = true;
    auto controlador = mesa::CriarControllerMesa(FConexao);
    // The overlay goes up only once the questions were answered.
    TPerguntasCarrinhoV2 p = Perguntas;
    const auto clienteOriginal = p.Cliente;
    p.Cliente = [this, clienteOriginal](const QString& d, double v, QString& c) {
        const bool ok = !clienteOriginal || clienteOriginal(d, v, c);
        if (ok)
            mesa::MostrarAguarde(FCarrinho.TextoAguarde(), QStringLiteral("gravando no pedido da ") + FNomeMesa);
        return ok;
    };
    bool parou = false;
    int n = 0;
    try {
        n = LancarCarrinhoV2(*controlador, FCarrinho, FCodMesa, FCodPedido, p, parou);
    } catch (...) {
        FLancando = false;
        mesa::EsconderAguarde();
        throw;
    }
    FLancando = false;
    if (parou)
        return;
    if (n == 0)
        mesa::EsconderAguarde();
    else
        mesa::MostrarAguarde(QStringLiteral("Atualizando a mesa…"), QStringLiteral("lendo o consumo da ") + FNomeMesa);
    FLancados += n;
    FCarrinho.Esvaziar();
    AtualizarCarrinho(false);
    FFechando = true;
    accept();
}

void TFCardapioRestV2::reject() {
    if (!FFechando && !FCarrinho.Itens().isEmpty() && !(ConfirmarSaida && ConfirmarSaida(FCarrinho.PerguntaSair())))
        return;
    TJanelaDialogoV2::reject();
}

int TFCardapioRestV2::Executar(bd::Conexao& AConexao, int ACodMesa, int ACodPedido, const QString& ANomeMesa) {
    TFCardapioRestV2 f(AConexao);
    f.Preparar(ACodMesa, ACodPedido, ANomeMesa);
    ExibirModalV2(&f);
    return f.Lancados();
}

} // namespace mesalto::mesa_telas
