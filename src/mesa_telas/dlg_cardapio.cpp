/*
 * Shows the menu as a modal dialog, collects the chosen products in a cart held in memory and
 * writes that cart to the table's order in one go. Executar prepares the form, showEvent loads
 * groups and products, and TocarProduto turns a touched card into a cart line. The cart works
 * without widgets, so the form repaints from it after a change. Lancar passes it to
 * LancarCarrinhoV2, which asks its questions before writing. Two flags tie the handlers together:
 * FPreparando mutes signals caused by the code itself, and FLancando blocks a second touch or
 * launch while one is running.
 */
#include "mesa_telas/dlg_cardapio.h"

#include "controles/cards/botao.h"
#include "controles/cards/chips_card.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/acoes_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/funcoes_mesa_v2.h"
#include "mesa/lancamento_v2.h"
#include "mesa/producao_v2.h"
#include "mesa_telas/caches_comum_v2.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/toque_campo.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/nucleo/formatador.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace mesalto::mesa_telas {

using controles::TTomAvisoC;

namespace {
// The pattern allows up to three decimals and drops trailing zeros, so 2.0 reads "2" while a
// weight keeps its grams.
QString qtd(double v) { return FormatFloat(QStringLiteral("0.###"), v); }
// Rounding to four decimals first removes binary noise before the money text is made: 0.1 + 0.2,
// held as 0.30000000000000004, goes on as 0.3.
QString dinheiro(double v) { return MoedaDlg(std::round(v * 10000.0) / 10000.0); }
} // namespace

// A price of zero or less gives an empty text, so the card shows no price line at all. A Fachada
// product gets "a partir de " in front of its price.
QString TProdutoCardapioV2::TextoPreco() const {
    if (Preco <= 0)
        return {};
    return (Fachada ? QStringLiteral("a partir de ") : QString()) + dinheiro(Preco);
}

// ---------------------------------------------------------------- cart

QString TCarrinhoV2::TextoChip(const QString& ATexto, double AQuantidade) {
    if (ATexto.trimmed().isEmpty())
        return {};
    // A count is shown only when it tells something: zero, negative or one (within 1e-9) leaves
    // the bare text, while 2 and "Bacon" give "2x Bacon".
    if (AQuantidade <= 0 || std::abs(AQuantidade - 1.0) < 1e-9)
        return ATexto;
    return qtd(AQuantidade) + QStringLiteral("x ") + ATexto;
}

// Adds "Mesa " only when the name does not already start with MESA or COMANDA in any case: "12"
// becomes "Mesa 12", "Comanda 7" stays. The result passes the same test, so showEvent may run it
// again on its own output without doubling the word.
QString TCarrinhoV2::NomeMesa(const QString& ANome) {
    if (ANome.startsWith(QLatin1String("MESA"), Qt::CaseInsensitive) ||
        ANome.startsWith(QLatin1String("COMANDA"), Qt::CaseInsensitive))
        return ANome;
    return QStringLiteral("Mesa ") + ANome;
}

QString TCarrinhoV2::TextoBotaoLancar(const QString& ANomeMesa) {
    // This test is case-sensitive and matches the prefix NomeMesa adds. "Mesa 12" loses its first
    // five characters and gives "Lançar na mesa 12"; "COMANDA 7" takes the other branch and gives
    // "Lançar na COMANDA 7".
    if (ANomeMesa.startsWith(QLatin1String("Mesa ")))
        return QStringLiteral("Lançar na mesa ") + ANomeMesa.mid(5);
    return QStringLiteral("Lançar na ") + ANomeMesa;
}

int TCarrinhoV2::AdicionarSimples(int ACodProduto, const QString& ADescricao, double APreco, double AQuantidade,
                                  const QVector<mesa::TOpcaoItemRestV2>& AOpcoes) {
    TItemCarrinho i;
    // The id, not the position, is what the cards and their buttons keep, so removing one line
    // leaves the handlers of the others pointing at the right item.
    i.Id = FProximoId++;
    // For a simple product both codes are the same. They can differ in AdicionarMontado, where the
    // product launched may not be the card that was touched.
    i.CodProduto = i.CodProdutoCard = ACodProduto;
    i.Descricao = ADescricao;
    i.Preco = APreco;
    i.Quantidade = AQuantidade;
    i.Opcoes = AOpcoes;
    // An option with a blank description gets no chip, but it stays in Opcoes and is still passed
    // on at the launch.
    for (const auto& o : AOpcoes)
        if (!o.Descricao.trimmed().isEmpty())
            i.Escolhas << TEscolhaCarrinho{o.Descricao, {}};
    FItens << i;
    return i.Id;
}

// Adds a configured product from its built lines. The first line names the item and the later ones
// become chips; the extras and options of the configuration follow as chips of their own. Without
// lines it returns false before an id is used, and the cart is unchanged.
bool TCarrinhoV2::AdicionarMontado(int ACodProdutoCard, const domain::venda::TItemEstruturadoConfig& AConfig,
                                   const QVector<domain::venda::TItemEstruturado>& ALinhas) {
    if (ALinhas.isEmpty())
        return false;
    TItemCarrinho i;
    i.Id = FProximoId++;
    i.CodProduto = AConfig.CodProdutoPrincipal;
    i.CodProdutoCard = ACodProdutoCard;
    i.Montado = true;
    i.Config = AConfig;
    // The fallback to 1 also protects the division further down, which would otherwise divide by
    // zero.
    i.Quantidade = AConfig.Quantidade > 0 ? AConfig.Quantidade : 1;
    i.Observacao = AConfig.Observacoes;
    i.Descricao = ALinhas.first().Descricao;
    double soma = 0;
    for (int k = 0; k < ALinhas.size(); ++k) {
        soma += ALinhas[k].ValorTotal;
        if (k > 0) {
            const QString t = TextoChip(ALinhas[k].Descricao, ALinhas[k].Quantidade);
            if (!t.isEmpty())
                i.Escolhas << TEscolhaCarrinho{t, QStringLiteral("Acento")};
        }
    }
    // The lines carry totals for the whole quantity, while the cart keeps a price per unit. Lines
    // of 30 and 6 with quantity 2 give 36 / 2 = 18, which the line total multiplies back.
    i.Preco = soma / i.Quantidade;
    for (const auto& a : AConfig.Acrescimos) {
        const QString t = TextoChip(a.Descricao, a.Quantidade);
        if (!t.isEmpty())
            i.Escolhas << TEscolhaCarrinho{t, QStringLiteral("Sucesso")};
    }
    for (const auto& o : AConfig.Opcoes)
        if (!o.Descricao.trimmed().isEmpty())
            i.Escolhas << TEscolhaCarrinho{o.Descricao, {}};
    FItens << i;
    return true;
}

// Returns a pointer into the list itself, or null for an unknown id. Adding or removing an item
// may move the list's contents, so use the pointer at once and keep the id for later.
TItemCarrinho* TCarrinhoV2::Item(int AId) {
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

// The note joins the chips only when they are read and is not stored in Escolhas. Changing it
// through Observar therefore replaces the chip instead of leaving the old one beside the new.
QVector<TEscolhaCarrinho> TCarrinhoV2::ChipsDoCard(const TItemCarrinho& AItem) const {
    QVector<TEscolhaCarrinho> r = AItem.Escolhas;
    if (!AItem.Observacao.trimmed().isEmpty())
        r << TEscolhaCarrinho{AItem.Observacao.trimmed(), QStringLiteral("Aviso")};
    return r;
}

double TCarrinhoV2::TotalDaLinha(const TItemCarrinho& AItem) {
    return mesa::TotalDaLinhaMesaV2(AItem.Quantidade, AItem.Preco);
}

// Adds up the line totals as TotalDaLinha gives them, so the figure at the bottom agrees with the
// ones shown on the cards, including any rounding made per line.
double TCarrinhoV2::Total() const {
    double t = 0;
    for (const auto& i : FItens)
        t += TotalDaLinha(i);
    return t;
}

double TCarrinhoV2::Unidades() const {
    double u = 0;
    for (const auto& i : FItens)
        u += i.Quantidade;
    return u;
}

// Counts by the card touched, not by the product launched, so a built item shows on the card it
// came from. Two lines of the same card with 2 and 1 give 3.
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
    // The last arg call fills %2 and %3 in a single pass, so the text from InfoPainel is not
    // searched for markers. Three sodas on one line and two juices on another give "2 itens  ·  5
    // unidades".
    return QStringLiteral("%1 %2  ·  %3")
        .arg(FItens.size())
        .arg(FItens.size() == 1 ? QStringLiteral("item") : QStringLiteral("itens"), InfoPainel());
}

// A weighed line is kilograms, not units: the units of the others, then the
// weight of the weighed ones.
QString TCarrinhoV2::InfoPainel() const {
    double u = 0, kg = 0;
    // Tells "no unit lines" apart from a sum of zero: a cart holding only weighed products shows
    // just its kilograms, without "0 unidades" in front.
    bool unidades = false;
    for (const auto& i : FItens) {
        if (i.PorPeso) {
            kg += i.Quantidade;
        } else {
            u += i.Quantidade;
            unidades = true;
        }
    }
    QStringList partes;
    if (unidades)
        partes << QStringLiteral("%1 %2").arg(qtd(u), std::abs(u - 1.0) < 1e-9 ? QStringLiteral("unidade")
                                                                                 : QStringLiteral("unidades"));
    if (kg > 0)
        partes << FormatFloat(QStringLiteral("#,##0.000"), kg) + QStringLiteral(" kg");
    return partes.join(QStringLiteral("  ·  "));
}

QString TCarrinhoV2::PerguntaSair() const {
    // Each arg call fills the lowest markers still left, so the order of the calls matters: the
    // accent, the count, then the noun and the two letters together. Two lines give "Há 2 itens no
    // lançamento que ainda não foram gravados."
    return QStringLiteral("H%1 %2 %3 no lan%4amento que ainda n%5o foram gravados.")
        .arg(QStringLiteral("á"))
        .arg(FItens.size())
        .arg(FItens.size() == 1 ? QStringLiteral("item") : QStringLiteral("itens"), QStringLiteral("ç"),
             QStringLiteral("ã"));
}

// The text that stands for the cart in the customer question: one line is named with its quantity,
// several are only counted.
QString TCarrinhoV2::DescricaoCliente() const {
    if (FItens.size() == 1)
        return mesa::TextoQuantidadeDescricao(FItens.first().Quantidade, FItens.first().Descricao);
    return QStringLiteral("%1 itens do cardápio").arg(FItens.size());
}

QString TCarrinhoV2::TextoAguarde() const {
    return FItens.size() == 1 ? QStringLiteral("Lançando 1 item…") : QStringLiteral("Lançando %1 itens…").arg(FItens.size());
}

// Writes the cart to the table's order and returns how many lines were accepted. AParou becomes
// true only when one of the questions is refused, which lets the caller tell that apart from an
// empty cart or a launch where no line went in; those return 0 with AParou false.
int LancarCarrinhoV2(mesa::TController_Mesa& AControlador, const TCarrinhoV2& ACarrinho, int ACodMesa,
                     int ACodPedido, const TPerguntasCarrinhoV2& APerguntas, bool& AParou) {
    AParou = false;
    if (ACarrinho.Itens().isEmpty())
        return 0;
    int vendedor = 0;
    // Both questions come before printing is suspended and before the first line is written, so
    // refusing either one leaves the order untouched. A question that is not set is skipped,
    // leaving seller 0 or an empty customer.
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
    // Built before the launcher and so destroyed after it: printing resumes once the launcher is
    // gone, on a normal return as well as when an exception passes through.
    Retomar retomar{ACodPedido};
    mesa::TLancamentoRest l(AControlador);
    int salvos = 0;
    for (const TItemCarrinho& i : ACarrinho.Itens()) {
        if (i.Montado) {
            // The cart is const, so the configuration is copied, and the copy takes the quantity
            // and note from the cart. A note changed after the product was built would otherwise
            // be lost, since Config still holds the first one.
            auto cfg = i.Config;
            cfg.Quantidade = i.Quantidade;
            cfg.Observacoes = i.Observacao;
            cfg.Cliente = cliente;
            if (l.LancarItemMontadoNaMesa(ACodMesa, cfg, vendedor))
                ++salvos;
        } else if (l.LancarProdutoRest(ACodMesa, i.Quantidade, i.CodProduto, i.Observacao, vendedor, false, nullptr,
                                       true, i.Opcoes, cliente) == mesa::rlLancado) {
            // Only an accepted line is counted, and a refused one does not stop those after it.
            // The result can therefore be smaller than the number of lines in the cart.
            ++salvos;
        }
    }
    return salvos;
}

// ---------------------------------------------------------------- form

TFCardapioRestV2::TFCardapioRestV2(bd::Conexao& AConexao, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Cardápio"), QStringLiteral("#33496B"), APai), FConexao(AConexao) {
    // Must exist before the photo caches below, which are built on a reference to it.
    FComum = std::make_unique<mesa::TDMComumRestV2>(AConexao);
    Titulo()->setIconeTitulo(controles::icCardapio);
    if (BotaoFechar())
        BotaoFechar()->setToolTip(QStringLiteral("Fechar o cardápio (Esc)"));
    // Asked by reject() when the cart still holds items; true means discard them and leave. It is
    // a replaceable member, so the question can be answered without opening a dialog.
    ConfirmarSaida = [](const QString& m) {
        return TFConfirmarV2::Executar(QStringLiteral("Sair do cardápio"), m, QStringLiteral("Descartar e sair"),
                                       QStringLiteral("Sair agora descarta esses itens — eles não entram no pedido."),
                                       true, QStringLiteral("Voltar ao cardápio"));
    };
    // The hook is copied when the form is built, so one installed later does not reach this form.
    // Only the questions it leaves empty get the defaults below.
    Perguntas = GanchoPerguntasCarrinhoV2;
    if (!Perguntas.Atendente)
        Perguntas.Atendente = [](int, int& ACodVendedor) {
            // The default asks nothing: it takes the seller who is logged in, or 0 when that hook
            // is not installed, and never stops the launch.
            ACodVendedor = mesa::GanchoCodVendedorLogado ? mesa::GanchoCodVendedorLogado() : 0;
            return true;
        };
    if (!Perguntas.Cliente)
        Perguntas.Cliente = [this](const QString& AItem, double AValor, QString& ACliente) {
            // Returning true with ACliente untouched means "go on without a customer". That is the
            // answer when totals per customer are off or no dialog is installed to ask with.
            if (!mesa::TotalPorCliente() || !mesa::AbridorClienteItemV2)
                return true;
            return mesa::AbridorClienteItemV2(FNomeMesa, FCodPedido, AItem, AValor, false, ACliente);
        };
    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(12);
    FFotos = std::make_unique<TCachesComumRestV2>(*FComum);
    FFotos->cacheProdutos.setPedirAoConsultar(true);
    FFotos->cacheGrupos.setPedirAoConsultar(true);
    auto* grupos = new QVBoxLayout;
    grupos->addWidget(RotuloDlg(QStringLiteral("Grupos"), 13, QStringLiteral("#1B1F24"), true, Corpo()));
    FGrupos = new controles::TListaCardsC(Corpo());
    FGrupos->setObjectName(QStringLiteral("lstGrupos"));
    FGrupos->setFixedWidth(210);
    FGrupos->setLayout(controles::lcLista);
    FGrupos->setAlturaCard(58);
    FGrupos->setEspacoVertical(6);
    FGrupos->setImagens(&FFotos->cacheGrupos);
    FGrupos->setMostrarImagem(true);
    FGrupos->setLadoImagem(40);
    FGrupos->setSelecao(controles::msUnica);
    FGrupos->setMostrarMarcador(false);
    FGrupos->setTextoVazio(QStringLiteral("Nenhum grupo no cardápio"));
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
    FProdutos = new controles::TListaCardsC(Corpo());
    FProdutos->setObjectName(QStringLiteral("lstProdutos"));
    FProdutos->setLayout(controles::lcGrade);
    FProdutos->setLarguraCard(212);
    FProdutos->setAlturaCard(84);
    FProdutos->setEspacamento(8);
    FProdutos->setEspacoVertical(8);
    FProdutos->setImagens(&FFotos->cacheProdutos);
    FProdutos->setMostrarImagem(true);
    FProdutos->setLadoImagem(64);
    // A long name breaks onto a second line (a smaller font if need be), whole.
    FProdutos->setLinhasTexto(2);
    FProdutos->setSelecao(controles::msNenhuma);
    FProdutos->setTextoVazio(QStringLiteral("Nenhum produto neste grupo"));
    FProdutos->setSubtextoVazio(QStringLiteral("Escolha outro grupo ou busque pelo nome"));
    // The quantity already in the cart, as a badge in the card's corner.
    FProdutos->OnComplementarCard = [this](controles::TListaCardsC*, QPainter& p, const QRect& r,
                                           const controles::TDadosCardC& d, bool&) {
        // The add button: touching anywhere on the card launches it too.
        {
            // The same rectangle serves the drawing here and the hint in OnDicaCard, so the hint
            // appears exactly over the painted button.
            const QRect b = BotaoLancarProduto(r);
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(QStringLiteral("#2E7D4F")));
            p.drawEllipse(b);
            controles::DesenharIconeCentrado(p, controles::icAdicionar, b.adjusted(E(4), E(4), -E(4), -E(4)),
                                             controles::clWhite, controles::EscalaDoLado(b.width() - E(8)));
            p.restore();
        }
        const QString t = TextoBadge(d.Indice);
        if (t.isEmpty())
            return;
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(E(12));
        p.setFont(f);
        // The badge grows with its text but is never narrower than it is high. At factor 1 a
        // single digit gives 22 by 22, which the half-height corner radius turns into a circle;
        // longer texts make a pill.
        const int l = std::max(E(22), QFontMetrics(f).horizontalAdvance(t) + E(12));
        const QRect b(r.right() - l - E(6), r.top() + E(6), l, E(22));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(QStringLiteral("#33496B")));
        p.drawRoundedRect(b, b.height() / 2.0, b.height() / 2.0);
        p.setPen(Qt::white);
        p.drawText(b, Qt::AlignCenter, t);
    };
    FProdutos->OnDicaCard = [this](controles::TListaCardsC* l, int i, int x, int y) {
        return BotaoLancarProduto(l->RetanguloDe(i)).contains(x, y) ? QStringLiteral("Lançar este produto") : QString();
    };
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
    // A child of the list that sits in no layout. AtualizarCarrinho sizes it to cover the list and
    // shows it only while the cart is empty.
    FVazioCarrinho = RotuloDlg(QStringLiteral("<b>Carrinho vazio</b><br>O que você tocar aparece aqui"), 12,
                               QStringLiteral("#5C6470"), false, FListaCarrinho);
    FVazioCarrinho->setTextFormat(Qt::RichText);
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

    FGrupos->OnCardClick = [this](controles::TListaCardsC*, int r) { EscolherGrupo(r); };
    QObject::connect(FBusca->Campo(), &QLineEdit::textChanged, this, [this] {
        // Any change of the search is a new one: its Enter touches again.
        FBuscaTocada.clear();
        // While FPreparando is set, the code that changed the text loads the products itself, so a
        // load here would run the query twice.
        if (!FPreparando)
            CarregarProdutos();
    });
    FBusca->Campo()->installEventFilter(this);
    FProdutos->OnCardClick = [this](controles::TListaCardsC*, int r) { TocarProduto(r); };
    // By keys: typing on the products goes to the search, Enter on a
    // product touches it; the arrows on the groups change the group.
    FProdutos->setBuscaAoDigitar(FBusca);
    FProdutos->installEventFilter(this);
    // Moving to another group by keyboard loads it. The comparison with FCodGrupo ignores a row
    // that is already the chosen one, which spares a second load when the change came from
    // EscolherGrupo.
    FGrupos->OnCorrenteMudou = [this](controles::TListaCardsC*, int r) {
        if (r >= 0 && r < FCodGrupos.size() && FCodGrupos[r] != FCodGrupo)
            EscolherGrupo(r);
    };
    // Follows the window's size from its design size up (a maximised touch screen).
    setMinimumSize(1024, 700);
    resize(1024, 700);
    // The null tests in E() and resizeEvent cover the time before the scaler exists; until then
    // measures are taken at factor 1.
    FEscala = new controles::TEscalaTelaC(this);
    FEscala->setLarguraDesign(1024);
    FEscala->setAlturaDesign(700);
}

TFCardapioRestV2::~TFCardapioRestV2() = default;

// Places the launch button in the card's bottom right corner. QRect::right() and bottom() give the
// last pixel inside, hence the + 1. At factor 1 a card of 212 by 84 at the origin gives x = 212 -
// 6 - 24 = 182 and y = 84 - 6 - 24 = 54, with sides of 24.
QRect TFCardapioRestV2::BotaoLancarProduto(const QRect& ACard) const {
    const int lado = E(24);
    return QRect(ACard.right() + 1 - E(6) - lado, ACard.bottom() + 1 - E(6) - lado, lado, lado);
}

int TFCardapioRestV2::E(int AMedida) const {
    // Turns a design measure into pixels at the current factor, rounded to the nearest: 24 at 1.25
    // gives 30.
    return int(std::lround(AMedida * (FEscala ? FEscala->FatorAplicado() : 1.0)));
}

void TFCardapioRestV2::resizeEvent(QResizeEvent* e) {
    TJanelaDialogoV2::resizeEvent(e);
    if (!FEscala)
        return;
    // The scaler has already run (it filters the form's resize): the columns
    // kept at a fixed width and the cart's cards, built in code, follow it.
    FGrupos->setFixedWidth(E(210));
    FListaCarrinho->setFixedWidth(E(300));
    FBusca->setFixedHeight(std::max(FBusca->AlturaIdeal(), E(56)));
    // Rebuilding the cart recreates every card, so it waits for the factor to move by more than
    // 0.01. It comes after the widths above because the chips are measured against the width of
    // the cart list.
    if (std::abs(FEscala->FatorAplicado() - FFatorCarrinho) > 0.01) {
        FFatorCarrinho = FEscala->FatorAplicado();
        AtualizarCarrinho(false);
    }
}

bool TFCardapioRestV2::eventFilter(QObject* o, QEvent* e) {
    // On a touch workstation the search is typed on the touch keyboard.
    if (o == FBusca->Campo() && e->type() == QEvent::MouseButtonRelease && TecladoDlg(std::nullopt)) {
        // The form starts from the text already typed. Confirming sets the field, whose
        // textChanged handler reloads the products; cancelling leaves both alone. The release is
        // consumed either way.
        QString t = FBusca->Campo()->text();
        if (PerguntarTexto(QStringLiteral("Buscar produto"), QStringLiteral("Nome ou código do produto"), t, 60))
            FBusca->setText(t);
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (o == FBusca->Campo()) {
            // Enter on a search touches the first product it found (the
            // text stays selected for the next one); Enter again on that
            // same search, or with no search, launches the cart (a weighed
            // product is not weighed twice). Down goes to the products.
            if (enter) {
                const bool mesma = !FBuscaTocada.isEmpty() && FBusca->Campo()->text() == FBuscaTocada;
                if (!mesma && !BuscaEfetiva().isEmpty() && !FListaProdutos.isEmpty()) {
                    // TocarProduto may end without adding anything, as when options or weight are
                    // cancelled. Each product added makes a new line, so a larger count proves it
                    // went in. Only then is the search remembered as touched; after a cancel the
                    // next Enter tries the product again instead of launching the cart.
                    const int antes = int(FCarrinho.Itens().size());
                    TocarProduto(0);
                    FBusca->Campo()->selectAll();
                    if (int(FCarrinho.Itens().size()) > antes)
                        FBuscaTocada = FBusca->Campo()->text();
                } else {
                    Lancar();
                }
                return true;
            }
            if (k == Qt::Key_Down && FProdutos->Quantidade() > 0) {
                FProdutos->setFocus();
                // Focus starts on the first card if there was none, so Enter or Space has a
                // product to act on.
                if (FProdutos->IndiceFoco() < 0)
                    FProdutos->setIndiceFoco(0);
                return true;
            }
        } else if (o == FProdutos && (enter || k == Qt::Key_Space)) {
            // With no card in focus the index is negative; Produto then gives null and
            // TocarProduto leaves without doing anything.
            TocarProduto(FProdutos->IndiceFoco());
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// A search shorter than two characters after trimming counts as none, so typing "c" keeps the
// current group on screen and "co" starts searching.
QString TFCardapioRestV2::BuscaEfetiva() const {
    const QString busca = FBusca->Campo()->text().trimmed();
    return busca.size() < 2 ? QString() : busca;
}

void TFCardapioRestV2::keyPressEvent(QKeyEvent* e) {
    // "Lançar na mesa" is the default: Enter anywhere but on a button of its own.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !qobject_cast<controles::TBotaoFocoC*>(focusWidget())) {
        e->accept();
        Lancar();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

// Only stores the values. It must run before the form is shown, because showEvent builds the
// title, the button text and the lists from them.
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
    // Must come before FPreparando is set, since AtualizarCarrinho clears that flag when it ends.
    AtualizarCarrinho(false);
    // Keeps the group handlers quiet while the cards are replaced and the first one is marked; the
    // products are then loaded once, after the flag is cleared.
    FPreparando = true;
    FComum->AbrirGrupos();
    FCodGrupos.clear();
    FNomesGrupos.clear();
    auto& g = FComum->QGrupos;
    FGrupos->Itens().Carregar([&](controles::TItensCardC& itens) {
        itens.Clear();
        for (g.First(); !g.Eof(); g.Next()) {
            const int n = int(g.FieldByName(QStringLiteral("qtdprodutos")).AsInteger());
            const int cod = int(g.FieldByName(QStringLiteral("codgrupo")).AsInteger());
            const QString nome = g.FieldByName(QStringLiteral("nomegrupo")).AsString();
            auto* it = itens.Acrescentar(nome, {}, QString::number(cod));
            it->setSubtexto(QStringLiteral("%1 produto%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s")));
            // Codes and names are added in the order of the cards, so row r of the list is
            // FCodGrupos[r] and FNomesGrupos[r]. EscolherGrupo and CarregarProdutos depend on this
            // match.
            FCodGrupos << cod;
            FNomesGrupos << nome;
        }
    });
    FCodGrupo = FCodGrupos.isEmpty() ? 0 : FCodGrupos.first();
    if (!FCodGrupos.isEmpty())
        FGrupos->Marcar(0, true);
    FPreparando = false;
    CarregarProdutos();
    TJanelaDialogoV2::showEvent(e);
    // Capture starts once, with the lists filled and the base showEvent done; showing the form
    // again does not repeat it.
    if (!FEscala->Capturado())
        FEscala->Iniciar();
    // The keys start on the search: typing finds a product at once.
    FBusca->Campo()->setFocus();
}

void TFCardapioRestV2::EscolherGrupo(int ALinha) {
    if (FPreparando || ALinha < 0 || ALinha >= FCodGrupos.size())
        return;
    // Set before the row is marked: if marking reports a change of the current row,
    // OnCorrenteMudou finds the same group and does not come back here.
    FCodGrupo = FCodGrupos[ALinha];
    if (!FGrupos->EstaMarcado(ALinha))
        FGrupos->Marcar(ALinha, true);
    // Choosing a group ends the search. The flag keeps the clearing of the text from loading
    // products, so the single load is the one at the end.
    FPreparando = true;
    FBusca->setText({});
    FPreparando = false;
    CarregarProdutos();
}

// Gives a pointer into FListaProdutos, or null for a row outside it. The next CarregarProdutos
// empties that list, so the pointer must not outlive a reload.
TProdutoCardapioV2* TFCardapioRestV2::Produto(int ALinha) {
    return ALinha >= 0 && ALinha < FListaProdutos.size() ? &FListaProdutos[ALinha] : nullptr;
}

QString TFCardapioRestV2::TextoBadge(int ALinha) const {
    if (ALinha < 0 || ALinha >= FListaProdutos.size())
        return {};
    const double b = FCarrinho.Badge(FListaProdutos[ALinha].CodProduto);
    return b > 0 ? qtd(b) : QString();
}

void TFCardapioRestV2::CarregarProdutos() {
    const QString busca = BuscaEfetiva();
    // A search passes group 0 in place of the chosen one, so it is not tied to that group.
    // FCodGrupo keeps its value, and clearing the search brings the same group back.
    FComum->AbrirProdutos(busca.isEmpty() ? FCodGrupo : 0, busca, false);
    if (!busca.isEmpty()) {
        FGrupoAtual->setText(QStringLiteral("·  busca"));
        FProdutos->setTextoVazio(QStringLiteral("Nada encontrado"));
        FProdutos->setSubtextoVazio(QStringLiteral("Tente outro nome ou o código do produto"));
    } else {
        // The chosen group may be missing from the list, as when there are no groups at all; the
        // label then shows no name.
        const int g = FCodGrupos.indexOf(FCodGrupo);
        FGrupoAtual->setText(QStringLiteral("·  ") + (g >= 0 ? FNomesGrupos[g] : QString()));
        FProdutos->setTextoVazio(QStringLiteral("Nenhum produto neste grupo"));
        FProdutos->setSubtextoVazio(QStringLiteral("Escolha outro grupo ou busque pelo nome"));
    }
    FListaProdutos.clear();
    auto& q = FComum->QProdutos;
    for (q.First(); !q.Eof(); q.Next()) {
        TProdutoCardapioV2 p;
        p.CodProduto = int(q.FieldByName(QStringLiteral("codproduto")).AsInteger());
        p.Descricao = q.FieldByName(QStringLiteral("descricao")).AsString();
        p.Preco = q.FieldByName(QStringLiteral("preco")).AsFloat();
        p.Unidade = q.FieldByName(QStringLiteral("unidademedida")).AsString();
        p.Fachada = q.FieldByName(QStringLiteral("eh_fachada")).AsBoolean();
        p.Adicionais = q.FieldByName(QStringLiteral("tem_adicionais")).AsBoolean();
        p.QtdOpcoes = int(q.FieldByName(QStringLiteral("qtdopcoes")).AsInteger());
        p.CodGrupoOpcoes = int(q.FieldByName(QStringLiteral("codgrupoopcoes")).AsInteger());
        FListaProdutos << p;
    }
    // The cards are built from FListaProdutos in the same order, so a card's index finds its
    // product for the touch, the price and the badge.
    FProdutos->Itens().Carregar([this](controles::TItensCardC& itens) {
        itens.Clear();
        for (const auto& p : FListaProdutos) {
            auto* it = itens.Acrescentar(p.Descricao, {}, QString::number(p.CodProduto));
            it->setSubtexto(p.TextoPreco());
        }
    });
    FProdutos->RolarParaOInicio();
    FInfo->setText(FListaProdutos.size() == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 itens").arg(FListaProdutos.size()));
}

void TFCardapioRestV2::PintarProdutos() { FProdutos->update(); }

// Adds the product of a row to the cart by one of two ways: the wizard, for a Fachada product or
// one with extras, or directly, after asking for options and weight. It reads only what
// CarregarProdutos stored, and a row without a product does nothing.
void TFCardapioRestV2::TocarProduto(int ALinha) {
    const TProdutoCardapioV2* it = Produto(ALinha);
    const int cod = it ? it->CodProduto : 0;
    if (FLancando || cod <= 0)
        return;
    // The dialogs below run while this method is still active. The flag turns away another touch
    // or a launch meanwhile, so each return after this point must clear it.
    FLancando = true;
    // A copy: a dialog on the way may reload the list.
    const TProdutoCardapioV2 prod = *it;
    const QString descricao = prod.Descricao;
    const double preco = prod.Preco;
    const bool fachada = prod.Fachada, adicionais = prod.Adicionais;
    auto* wizard = mesa::WizardMontadoMesa();
    // Without a wizard installed such a product goes on below and is added as a simple one.
    if ((fachada || adicionais) && wizard) {
        mesa::TParametrosMontadoMesa p;
        p.CodProduto = cod;
        p.Quantidade = 1;
        p.Toque = TecladoDlg(std::nullopt);
        p.RotuloDestino = QStringLiteral("Mesa ") + QString::number(FCodMesa);
        domain::venda::TItemEstruturadoConfig cfg;
        const auto r = wizard->Configurar(p, cfg);
        // The wizard has three kinds of outcome here: no structure adds a simple item with
        // quantity 1, a finished configuration adds a built item, and anything else leaves the
        // cart as it was.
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
    const int qtdOpcoes = prod.QtdOpcoes, grupoOpcoes = prod.CodGrupoOpcoes;
    // Options are asked only when the product has both a number of options and a group for them
    // and a dialog is installed. A refusal gives up the whole product, not just its options.
    if (qtdOpcoes > 0 && grupoOpcoes > 0 && AbridorOpcoesItemV2 &&
        !AbridorOpcoesItemV2(descricao, grupoOpcoes, qtdOpcoes, opcoes)) {
        FLancando = false;
        return;
    }
    double quantidade = 1;
    // Sold by the kilogram: the scale's weight, or without one the weight
    // typed, as at the launch field; the cart's box only corrects it.
    if (!mesa::PesarItemNaBalanca(prod.Unidade, descricao, quantidade, true)) {
        FLancando = false;
        return;
    }
    const int id = FCarrinho.AdicionarSimples(cod, descricao, preco, quantidade, opcoes);
    // Marks the line as weighed when the unit is KG, ignoring case and outer spaces, so "kg "
    // counts too. The mark sets the range and step of the quantity box and makes InfoPainel report
    // kilograms.
    if (auto* i = FCarrinho.Item(id))
        i->PorPeso = prod.Unidade.trimmed().compare(QLatin1String("KG"), Qt::CaseInsensitive) == 0;
    FLancando = false;
    AtualizarCarrinho(true);
}

// Rebuilds all the cards from FCarrinho and then refreshes the totals, the counter, the empty
// notice, the confirm button and the product badges. Call it whenever lines or notes change;
// AAoFim scrolls down to a line just added.
void TFCardapioRestV2::AtualizarCarrinho(bool AAoFim) {
    // MudarQuantidade ignores changes while this is set, so filling the boxes cannot write back
    // into the cart.
    FPreparando = true;
    FListaCarrinho->clear();
    for (const TItemCarrinho& item : FCarrinho.Itens()) {
        auto* it = new QListWidgetItem(FListaCarrinho);
        // MudarQuantidade finds the row of a changed item through this id.
        it->setData(Qt::UserRole, item.Id);
        auto* card = new QWidget;
        QFont fonte = card->font();
        fonte.setPixelSize(E(13));
        card->setFont(fonte);
        auto* l = new QVBoxLayout(card);
        l->setContentsMargins(E(8), E(6), E(8), E(6));
        l->setSpacing(E(2));
        auto* linha = new QHBoxLayout;
        linha->addWidget(RotuloDlg(item.Descricao, E(13), QStringLiteral("#1B1F24"), true, card), 1);
        auto* totalLinha = RotuloDlg(dinheiro(TCarrinhoV2::TotalDaLinha(item)), E(13), QStringLiteral("#1B1F24"), true, card);
        totalLinha->setObjectName(QStringLiteral("totalLinhaCarrinho"));
        linha->addWidget(totalLinha);
        l->addLayout(linha);
        auto* chips = new controles::TChipsCardC(card);
        chips->setObjectName(QStringLiteral("chipsCarrinho"));
        chips->setQuebrar(true);
        chips->setMostrarRemover(false);
        chips->setMostrarAdicionar(controles::maNunca);
        chips->setTextoVazio(QStringLiteral("sem observação"));
        chips->Chips().Carregar([&](controles::TChipsC& cs) {
            for (const auto& c : FCarrinho.ChipsDoCard(item))
                cs.Acrescentar(c.Texto, {})->setCorTema(c.CorTema);
        });
        // The cart column is fixed: the wrapped height is known before layout,
        // measured at the narrowest the card gets (with the list's scroll bar).
        const int largura = FListaCarrinho->width() - 2 * FListaCarrinho->frameWidth() -
                            FListaCarrinho->verticalScrollBar()->sizeHint().width() - 2 * E(8);
        // With wrapping on, the ideal height depends on the width, so the width is set before the
        // height is read. At factor 1, a frame of 1 and a scroll bar of 16 leave 300 - 2 - 16 - 16
        // = 266.
        chips->resize(std::max(largura, E(120)), E(24));
        chips->setFixedHeight(std::max(E(22), chips->AlturaIdeal()) + E(2));
        l->addWidget(chips);
        auto* acoes = new QHBoxLayout;
        auto* q = new QDoubleSpinBox(card);
        q->setObjectName(QStringLiteral("qtdItem"));
        // pt_BR whatever the machine: "0,450" is 450 grams.
        q->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        q->setGroupSeparatorShown(false);
        q->setRange(item.PorPeso ? 0.001 : 1, 999);
        q->setDecimals(3);
        // A weight's arrows move by 100 g, never past the smallest weight
        // down to a gram.
        q->setSingleStep(item.PorPeso ? 0.1 : 1);
        // Range and decimals are set first: with Qt's default of two decimals a weight of 0.452
        // would be stored as 0.45. The signal is connected later, so this first value is not taken
        // for an edit.
        q->setValue(item.Quantidade);
        // A built item keeps the quantity its configuration gave it; the box exists but cannot be
        // reached.
        q->setVisible(!item.Montado);
        const int id = item.Id;
        QObject::connect(q, &QDoubleSpinBox::valueChanged, this, [this, id](double v) { MudarQuantidade(id, v); });
        // By touch the box opens the keypad: a weight in kilograms, else
        // the quantity.
        DigitarAoTocar(q, {item.Descricao, item.PorPeso ? QStringLiteral("Peso do item (kg)") : QStringLiteral("Quantidade"),
                           item.PorPeso ? TTipoToqueV2::Peso : TTipoToqueV2::Quantidade, 0, {}});
        auto* obs = new QPushButton(QStringLiteral("Obs."), card);
        obs->setToolTip(QStringLiteral("Recado para a cozinha"));
        QObject::connect(obs, &QPushButton::clicked, this, [this, id] {
            auto* i = FCarrinho.Item(id);
            if (!i)
                return;
            // The dialog edits a copy, so cancelling it leaves the note as it was.
            QString t = i->Observacao;
            const bool ok = AbridorObservacaoItemV2 ? AbridorObservacaoItemV2(i->Descricao, t, 200, i->CodProduto)
                                                    : PerguntarTexto(i->Descricao, QStringLiteral("Recado para a cozinha"), t, 200);
            if (ok) {
                // Goes through the id again instead of the pointer taken before the dialog, so it
                // does not depend on the list having stayed still meanwhile.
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
    // No layout moves this label, so its size is taken from the list again on each refresh.
    FVazioCarrinho->setGeometry(FListaCarrinho->rect());
    FVazioCarrinho->setVisible(vazio);
    BotaoConfirmar()->setEnabled(!vazio);
    PintarProdutos();
}

// Answers the quantity box. It corrects the line's label and the totals in place instead of
// calling AtualizarCarrinho, which would destroy the very box the operator is still typing in.
void TFCardapioRestV2::MudarQuantidade(int AId, double AQuantidade) {
    if (FPreparando)
        return;
    FCarrinho.MudarQuantidade(AId, AQuantidade);
    // The line says what the total says: the corrected weight's price.
    if (const auto* i = FCarrinho.Item(AId))
        for (int r = 0; r < FListaCarrinho->count(); ++r)
            if (FListaCarrinho->item(r)->data(Qt::UserRole).toInt() == AId)
                if (auto* card = FListaCarrinho->itemWidget(FListaCarrinho->item(r)))
                    if (auto* l = card->findChild<QLabel*>(QStringLiteral("totalLinhaCarrinho")))
                        l->setText(dinheiro(TCarrinhoV2::TotalDaLinha(*i)));
    const bool vazio = FCarrinho.Itens().isEmpty();
    FTotal->setText(vazio ? QStringLiteral("-") : dinheiro(FCarrinho.Total()));
    FTotalResumo->setText(FCarrinho.ResumoTotal());
    // The badges are drawn from the cart, so the product cards need a repaint after a change of
    // quantity.
    PintarProdutos();
}

void TFCardapioRestV2::RemoverDoCarrinho(int AId) {
    FCarrinho.Remover(AId);
    AtualizarCarrinho(false);
}

void TFCardapioRestV2::Lancar() {
    // The empty cart is tested here as well as by disabling the button, because Enter in the form
    // and in the search field calls this method directly.
    if (FLancando || FCarrinho.Itens().isEmpty())
        return;
    FLancando = true;
    auto controlador = mesa::CriarControllerMesa(FConexao);
    // The overlay goes up only once the questions were answered.
    TPerguntasCarrinhoV2 p = Perguntas;
    // The question is wrapped in a local copy, so Perguntas stays as it was and a later launch
    // does not wrap it twice. The first function is kept apart because p.Cliente is about to be
    // replaced by the lambda that calls it.
    const auto clienteOriginal = p.Cliente;
    p.Cliente = [this, clienteOriginal](const QString& d, double v, QString& c) {
        const bool ok = !clienteOriginal || clienteOriginal(d, v, c);
        // LancarCarrinhoV2 asks for the customer last, just before it writes. Raising the overlay
        // on a yes keeps it from covering either question.
        if (ok)
            mesa::MostrarAguarde(FCarrinho.TextoAguarde(), QStringLiteral("gravando no pedido da ") + FNomeMesa);
        return ok;
    };
    bool parou = false;
    int n = 0;
    try {
        n = LancarCarrinhoV2(*controlador, FCarrinho, FCodMesa, FCodPedido, p, parou);
    } catch (...) {
        // The form must be usable again before the exception goes on: the flag is cleared and the
        // overlay taken down. The cart is not emptied on this path.
        FLancando = false;
        mesa::EsconderAguarde();
        throw;
    }
    FLancando = false;
    // A refused question keeps the form open with its cart intact. There is no overlay to hide,
    // since it goes up only after the last question is accepted.
    if (parou)
        return;
    // After a launch the overlay changes its text and stays up while the form closes; nothing
    // further in this method hides it.
    if (n == 0)
        mesa::EsconderAguarde();
    else
        mesa::MostrarAguarde(QStringLiteral("Atualizando a mesa…"), QStringLiteral("lendo o consumo da ") + FNomeMesa);
    FLancados += n;
    FCarrinho.Esvaziar();
    AtualizarCarrinho(false);
    // Tells reject() that the form is closing on purpose, so it does not ask about unsaved items.
    FFechando = true;
    accept();
}

void TFCardapioRestV2::reject() {
    // Leaving with items in the cart needs a yes from ConfirmarSaida. If that function is not set
    // the answer counts as no and the form stays open; an empty cart closes without a question.
    if (!FFechando && !FCarrinho.Itens().isEmpty() && !(ConfirmarSaida && ConfirmarSaida(FCarrinho.PerguntaSair())))
        return;
    TJanelaDialogoV2::reject();
}

// Runs the whole dialog and returns the number of lines launched, which is 0 when the operator
// leaves without launching. The form lives only for this call, so a discarded cart disappears with
// it.
int TFCardapioRestV2::Executar(bd::Conexao& AConexao, int ACodMesa, int ACodPedido, const QString& ANomeMesa) {
    TFCardapioRestV2 f(AConexao);
    f.Preparar(ACodMesa, ACodPedido, ANomeMesa);
    ExibirModalV2(&f);
    return f.Lancados();
}

} // namespace mesalto::mesa_telas
