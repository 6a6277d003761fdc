/*
 * Runs the modal screen where an operator finds products and launches them, one by one, on a
 * table's order. Typed text goes through BuscaMudou or Resolver into FProduto, Avancar and Inserir
 * carry that product to a simple or a wizard-built write, and AposLancar adds the new sequences to
 * FRegras and redraws. FRegras is the memory of this launch: a filter on the item dataset, which
 * may be shared with the caller, shows just its sequences. Leaving goes through Concluir, which
 * settles the attendant and production before closing. The rules at the top touch no widget, so
 * they can be exercised without the screen.
 */
#include "mesa_telas/dlg_lancamento_mesa.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "domain/entidades/produto.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/acoes_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/entrada_lancamento.h"
#include "mesa/funcoes_mesa_v2.h"
#include "mesa/producao_v2.h"
#include "mesa_telas/caches_comum_v2.h"
#include "mesa_telas/dlg_cardapio.h"
#include "mesa_telas/dlg_comum.h"
#include "controles/foundation/paleta.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace mesalto::mesa_telas {

using controles::TTomAvisoC;

namespace {
// Gives the number alone, with two decimals and no currency sign; callers that want "R$ " put it
// in front themselves.
QString moeda(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }
domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }

// A number box that reads and writes its text through the pt_BR formatter,
// never the machine's locale: one unit reads "1,000", not "1.000".
class CaixaNumeroPtBR : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // Follows the box's own decimals, so the quantity box shows three places and the price box
    // two.
    QString textFromValue(double v) const override { return FormatarNumero(v, decimals()); }
    // Text that does not parse counts as 0, which RecusaInsercao later turns down as a quantity.
    double valueFromText(const QString& t) const override { return StrToFloatDef(t, 0); }
    // Decides on each keystroke whether the text may stay. An empty box, a lone "-" or a trailing
    // comma such as "12," is Intermediate, because the operator is still typing; Invalid there
    // would make the comma impossible to enter. A number outside the range is Intermediate too, so
    // it can be corrected in place.
    QValidator::State validate(QString& t, int&) const override {
        const QString x = t.trimmed();
        if (x.isEmpty() || x == QLatin1String("-") || x.endsWith(QLatin1Char(',')))
            return QValidator::Intermediate;
        double v = 0;
        if (!TryStrToFloat(x, v))
            return QValidator::Invalid;
        return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }
};
} // namespace

// ---------------------------------------------------------------- rules

QString TRegrasLancamentoMesaV2::NotaProducao(bool AImprimirAoLancar, bool APerguntarAtendente) {
    // Covers the four combinations of the two settings. The wording has to match what Concluir
    // does: with printing at launch on, it sends without asking; with it off, it asks first.
    if (AImprimirAoLancar)
        return APerguntarAtendente
                   ? QStringLiteral("Ao concluir (F3), você escolhe o atendente e os itens vão para a produção.")
                   : QStringLiteral("Ao concluir (F3), os itens vão para a produção.");
    return APerguntarAtendente
               ? QStringLiteral("Ao concluir (F3), você escolhe o atendente e se os itens vão para a produção.")
               : QStringLiteral("Ao concluir (F3), pergunto se os itens vão para a produção.");
}

// Decides which boxes the operator may edit. A product built in the wizard locks all three, since
// quantity, price and note are not taken from this line; otherwise the unit price still needs the
// permission in APodeAlterarPreco.
TRegrasLancamentoMesaV2::TCampos TRegrasLancamentoMesaV2::Campos(const TProdutoDaLinhaV2& p, bool APodeAlterarPreco) {
    TCampos c;
    c.Quantidade = c.Observacao = !p.Montado;
    c.Unitario = APodeAlterarPreco && !p.Montado;
    c.DicaObservacao = p.Montado ? QStringLiteral("a observação vem do assistente") : QStringLiteral("Observação do item");
    return c;
}

double TRegrasLancamentoMesaV2::TotalItem(double AQuantidade, double AUnitario) {
    // Uses the line total function of the mesa layer instead of multiplying here, so that rounding
    // is decided in one place.
    return mesa::TotalDaLinhaMesaV2(AQuantidade, AUnitario);
}

QString TRegrasLancamentoMesaV2::RotuloProduto(const TProdutoDaLinhaV2& p) {
    // A wizard product shows no unit or price, because AplicarSugestao puts 0 in the price box for
    // it.
    if (p.Montado)
        return QStringLiteral("cód %1  ·  monta no assistente").arg(p.Codigo);
    // Unit and price go into a single arg call, so a percent sign inside the unit text is not
    // taken for another placeholder.
    return QStringLiteral("cód %1  ·  %2  ·  R$ %3").arg(p.Codigo).arg(p.Unidade, moeda(p.Preco));
}

QString TRegrasLancamentoMesaV2::RotuloEtiqueta(const TProdutoDaLinhaV2& p) {
    return RotuloProduto(p) + QStringLiteral("  ·  etiqueta");
}

// Turns the typed entry into a quantity once the price is known, as the entry needs the price for
// its answer. A result that is not above zero sets ASemPreco and falls back to 1: an entry
// yielding 3 gives 3 and false, one yielding 0 gives 1 and true. The caller then warns the
// operator.
double TRegrasLancamentoMesaV2::QuantidadeDigitada(const mesa::TEntradaLancamentoV2& AEntrada, double APreco,
                                                   bool& ASemPreco) {
    const double q = AEntrada.QuantidadeParaPreco(APreco);
    ASemPreco = !(q > 0);
    return ASemPreco ? 1 : q;
}

// Returns the reason for refusing the quantity, or an empty string when it may go in. AErro picks
// the tone of the notice: a quantity of zero is a mere warning, a fraction of a whole-unit product
// is an error.
QString TRegrasLancamentoMesaV2::RecusaInsercao(const TProdutoDaLinhaV2& p, double AQuantidade, bool& AErro) {
    AErro = false;
    // Written as a negation so that a NaN is refused as well.
    if (!(AQuantidade > 0))
        return QStringLiteral("A quantidade tem de ser maior que zero.");
    // The distance to the nearest whole number is compared with a tiny tolerance, because a double
    // may not hold an integer exactly. 1.5 is 0.5 away from 2 and is refused; 2.0000000001 passes
    // as 2.
    if (!p.Fracionavel && std::abs(AQuantidade - std::round(AQuantidade)) > 1e-9) {
        AErro = true;
        return QStringLiteral("\"%1\" é vendido por %2 e não aceita quantidade fracionada.").arg(p.Descricao, p.Unidade);
    }
    return {};
}

// Keeps the launched sequences unique, positive and in order of arrival: {12, 0, 12, 13} added to
// an empty list leaves 12, 13. The dataset filter and the count returned by Executar both read
// this list.
void TRegrasLancamentoMesaV2::Acrescentar(const QList<int>& ASequencias) {
    for (int s : ASequencias)
        if (s > 0 && !FSequencias.contains(s))
            FSequencias << s;
}

// Leaves the quantity out when it is one: 1 gives just the description, 2 gives "2× " before it.
QString TRegrasLancamentoMesaV2::TextoDaSessao(double AQuantidade, const QString& ADescricao) {
    if (std::abs(AQuantidade - 1.0) < 1e-9)
        return ADescricao;
    return FormatFloat(QStringLiteral("0.###"), AQuantidade) + QStringLiteral("× ") + ADescricao;
}

// Words the detail of the production question. If the unsent count equals the number of texts, the
// items are named; if not, as with 2 texts and 5 unsent, naming them would mislead, so just the
// count "5 itens" is given. The match is made by count, not by item.
QString TRegrasLancamentoMesaV2::DetalheProducao(const QStringList& ATextos, int ANaoImpressos,
                                                 const QString& ANomeMesa) {
    if (ANaoImpressos == ATextos.size())
        return ATextos.join(QStringLiteral(", ")) +
               (ATextos.size() == 1 ? QStringLiteral(", lançado agora na ") : QStringLiteral(", lançados agora na ")) +
               ANomeMesa + QLatin1Char('.');
    if (ANaoImpressos == 1)
        return QStringLiteral("1 item da %1 ainda não foi para a produção.").arg(ANomeMesa);
    return QStringLiteral("%1 itens da %2 ainda não foram para a produção.").arg(ANaoImpressos).arg(ANomeMesa);
}

// ---------------------------------------------------------------- form

TFLancamentoMesaRestV2::TFLancamentoMesaRestV2(bd::Conexao& AConexao, int ACodMesa, mesa::TDMRestauranteV2* ADM,
                                               QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Lançamento na mesa"), QStringLiteral("#33496B"), APai), FConexao(AConexao),
      FCodMesa(ACodMesa) {
    // Must exist before the two objects below, which are both built on it: the photo cache takes a
    // reference and the private data module a pointer.
    FComum = std::make_unique<mesa::TDMComumRestV2>(AConexao);
    FFotos = std::make_unique<TCachesComumRestV2>(*FComum);
    FFotos->cacheProdutos.setPedirAoConsultar(true);
    // Without a data module from the caller the dialog builds and owns one. With one, FDM merely
    // borrows it, so the caller must keep it alive until the destructor has run.
    if (!ADM)
        FDMProprio = std::make_unique<mesa::TDMRestauranteV2>(AConexao, FComum.get());
    FDM = ADM ? ADM : FDMProprio.get();
    // Design 1024 x 700 (a 1024 x 768 terminal less its task bar); the
    // layouts take a larger window from there, a smaller work area shrinks it.
    setMinimumSize(controles::Escalar(1024) * 6 / 10, controles::Escalar(700) * 6 / 10);
    resize(controles::Escalar(1024), controles::Escalar(700));
    Titulo()->setTitulo(QStringLiteral("Lançamento"));
    Titulo()->setIconeTitulo(controles::icMesa);
    // Default way to choose the attendant: the hook if it is set, otherwise the logged-in seller
    // when the setting asks for an attendant, otherwise 0. Concluir reads 0 as "leave the items as
    // they are", while returning false would stop the conclusion.
    EscolherAtendente = [](int ACodMesa, int& ACodVendedor) {
        if (GanchoPerguntasCarrinhoV2.Atendente)
            return GanchoPerguntasCarrinhoV2.Atendente(ACodMesa, ACodVendedor);
        ACodVendedor = mesa::PerguntarAtendenteLancamento() && mesa::GanchoCodVendedorLogado
                           ? mesa::GanchoCodVendedorLogado()
                           : 0;
        return true;
    };
    // Default way to choose the customer of an item. Returning true without touching ACliente
    // launches the item with no customer, which is what happens when totals per customer are off
    // or no dialog is registered; false abandons the insertion.
    EscolherCliente = [this](const QString& AItem, double AValor, QString& ACliente) {
        if (GanchoPerguntasCarrinhoV2.Cliente)
            return GanchoPerguntasCarrinhoV2.Cliente(AItem, AValor, ACliente);
        if (!mesa::TotalPorCliente() || !mesa::AbridorClienteItemV2)
            return true;
        return mesa::AbridorClienteItemV2(FNomeMesa, FCodPedido, AItem, AValor, false, ACliente);
    };
    Perguntar = [](const QString& t, const QString& m, const QString& s, const QString& d, const QString& n) {
        return TFConfirmarV2::Executar(t, m, s, d, false, n);
    };

    // header
    auto* cab = new QFrame(Corpo());
    cab->setObjectName(QStringLiteral("pnMesa"));
    cab->setAttribute(Qt::WA_StyledBackground, true);
    cab->setStyleSheet(QStringLiteral("#pnMesa { background: white; border: 1px solid #C8D4E5; border-radius: 8px; }"));
    auto* g = new QGridLayout(cab);
    g->setContentsMargins(12, 6, 12, 6);
    FRotMesa = RotuloDlg(QStringLiteral("MESA"), 10, QStringLiteral("#5C6470"), true, cab);
    FMesa = RotuloDlg({}, 20, QStringLiteral("#1B1F24"), true, cab);
    FPedido = RotuloDlg({}, 15, QStringLiteral("#1B1F24"), true, cab);
    FAtendente = RotuloDlg({}, 14, QStringLiteral("#1B1F24"), true, cab);
    // Attendant and customer are shown as rich text, so names from the database must be
    // HTML-escaped before they reach these labels.
    FAtendente->setTextFormat(Qt::RichText);
    FCliente = RotuloDlg({}, 14, QStringLiteral("#1B1F24"), true, cab);
    FCliente->setTextFormat(Qt::RichText);
    FBadge = RotuloDlg({}, 11, QStringLiteral("white"), true, cab);
    FAbertura = RotuloDlg({}, 12, QStringLiteral("#5C6470"), false, cab);
    g->addWidget(FRotMesa, 0, 0);
    g->addWidget(FMesa, 1, 0);
    g->addWidget(RotuloDlg(QStringLiteral("PEDIDO"), 10, QStringLiteral("#5C6470"), true, cab), 0, 1);
    g->addWidget(FPedido, 1, 1);
    g->addWidget(RotuloDlg(QStringLiteral("ATENDENTE"), 10, QStringLiteral("#5C6470"), true, cab), 0, 2);
    g->addWidget(FAtendente, 1, 2);
    g->addWidget(RotuloDlg(QStringLiteral("CLIENTE"), 10, QStringLiteral("#5C6470"), true, cab), 0, 3);
    g->addWidget(FCliente, 1, 3);
    g->addWidget(FBadge, 0, 4, Qt::AlignRight);
    g->addWidget(FAbertura, 1, 4, Qt::AlignRight);
    g->setColumnStretch(3, 1);
    LayoutCorpo()->addWidget(cab);

    // item row
    auto* item = new QHBoxLayout;
    auto* colBusca = new QVBoxLayout;
    FRotuloBusca = RotuloDlg({}, 11, QStringLiteral("#5C6470"), false, Corpo());
    FBusca = new controles::TEditC(Corpo());
    FBusca->setTextHint(QStringLiteral("código, descrição  |  3*120  |  10/120"));
    FBusca->setFixedHeight(std::max(FBusca->AlturaIdeal(), 46));
    colBusca->addWidget(FRotuloBusca);
    colBusca->addWidget(FBusca);
    item->addLayout(colBusca, 3);
    // Builds the quantity and price boxes alike. The range starts at 0 because an empty line shows
    // 0, so refusing zero is left to RecusaInsercao and not to the box.
    const auto numero = [this](const QString& rotulo, int casas) {
        auto* s = new CaixaNumeroPtBR(Corpo());
        s->setDecimals(casas);
        s->setRange(0, 999999);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
        s->setToolTip(rotulo);
        s->setMinimumHeight(40);
        return s;
    };
    FQuantidade = numero(QStringLiteral("Qtde"), 3);
    FUnitario = numero(QStringLiteral("R$ unit."), 2);
    FTotalItem = RotuloDlg({}, 15, QStringLiteral("#1B1F24"), true, Corpo());
    FTotalItem->setToolTip(QStringLiteral("R$ total"));
    FTotalItem->setMinimumWidth(90);
    FObs = new controles::TEditC(Corpo());
    FObs->setFixedHeight(std::max(FObs->AlturaIdeal(), 46));
    auto* inserir = new QPushButton(QStringLiteral("Inserir  (Enter)"), Corpo());
    inserir->setMinimumHeight(40);
    QObject::connect(inserir, &QPushButton::clicked, this, [this] { Inserir(); });
    // each box with its caption above, as the search has
    const auto legendado = [&](QWidget* w, const QString& legenda) {
        auto* col = new QVBoxLayout;
        auto* r = RotuloDlg(legenda, 11, QStringLiteral("#5C6470"), false, Corpo());
        r->setObjectName(w == FTotalItem ? QStringLiteral("lbTotalItem") : w == FQuantidade ? QStringLiteral("lbQuantidade")
                                                                                               : QStringLiteral("lbUnitario"));
        col->addWidget(r);
        col->addWidget(w);
        item->addLayout(col);
        FLegendas << r;
    };
    legendado(FQuantidade, QStringLiteral("Qtde"));
    legendado(FUnitario, QStringLiteral("R$ unit."));
    legendado(FTotalItem, QStringLiteral("R$ total"));
    item->addWidget(FObs, 2, Qt::AlignBottom);
    item->addWidget(inserir, 0, Qt::AlignBottom);
    LayoutCorpo()->addLayout(item);
    // The products the search finds, as cards with their photos; Enter takes the highlighted one.
    FSugestoes = new controles::TListaCardsC(Corpo());
    FSugestoes->setObjectName(QStringLiteral("lstSugestoes"));
    FSugestoes->setLayout(controles::lcGrade);
    FSugestoes->setLarguraCard(250);
    FSugestoes->setAlturaCard(60);
    FSugestoes->setEspacamento(6);
    FSugestoes->setEspacoVertical(6);
    FSugestoes->setImagens(&FFotos->cacheProdutos);
    FSugestoes->setMostrarImagem(true);
    FSugestoes->setLadoImagem(44);
    FSugestoes->setSelecao(controles::msUnica);
    FSugestoes->setMostrarMarcador(false);
    FSugestoes->setFixedHeight(150);
    FSugestoes->hide();
    LayoutCorpo()->addWidget(FSugestoes);

    // batch and side panel
    auto* baixo = new QHBoxLayout;
    auto* lista = new QVBoxLayout;
    FTituloItens = RotuloDlg({}, 13, QStringLiteral("#1B1F24"), true, Corpo());
    lista->addWidget(FTituloItens);
    FItens = new controles::TListaCardsC(Corpo());
    FItens->setObjectName(QStringLiteral("lstItens"));
    FItens->setLayout(controles::lcLista);
    FItens->setAlturaCard(58);
    FItens->setEspacoVertical(6);
    FItens->setImagens(&FFotos->cacheProdutos);
    FItens->setMostrarImagem(true);
    FItens->setLadoImagem(42);
    FItens->setEspacoAcessorio(100);
    FItens->setSelecao(controles::msNenhuma);
    FItens->setTextoVazio(QStringLiteral("Nenhum item lançado"));
    FItens->setSubtextoVazio(QStringLiteral("digite o código no campo acima"));
    // The value on the right; a cancelled line struck through.
    FItens->OnComplementarCard = [this](controles::TListaCardsC* l, QPainter& p, const QRect& r,
                                        const controles::TDadosCardC& d, bool&) {
        // FCancelados runs parallel to the cards, filled row by row in Resumir. An index outside
        // it is drawn as a normal, uncancelled line.
        const bool cancelado = d.Indice >= 0 && d.Indice < FCancelados.size() && FCancelados[d.Indice];
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(13);
        f.setStrikeOut(cancelado);
        p.setFont(f);
        p.setPen(QColor(cancelado ? QStringLiteral("#8A93A0") : QStringLiteral("#1B1F24")));
        p.drawText(r.adjusted(0, 0, -12, 0), Qt::AlignRight | Qt::AlignVCenter, MoedaDlg(d.Valor));
        if (cancelado) {
            // Through the name, on the first of the card's two text lines.
            const QRect ri = l->RetanguloImagem(d.Indice).translated(r.topLeft() - l->RetanguloDe(d.Indice).topLeft());
            const int x0 = ri.right() + 11;
            const int w = QFontMetrics(l->FonteTexto().fonte()).horizontalAdvance(d.Texto);
            // Aims at the middle of the first text line. In a card 58 high the line takes (58 -
            // 16) / 2 = 21, half of that is 10, and the stroke lands 18 below the top.
            const int y = r.top() + 8 + std::max(12, (r.height() - 16) / 2) / 2;
            p.setPen(QPen(QColor(QStringLiteral("#5C6470")), 1.5));
            p.drawLine(x0, y, x0 + w, y);
        }
    };
    lista->addWidget(FItens, 1);
    baixo->addLayout(lista, 3);
    auto* lado = new QFrame(Corpo());
    lado->setObjectName(QStringLiteral("pnLado"));
    lado->setAttribute(Qt::WA_StyledBackground, true);
    lado->setStyleSheet(QStringLiteral("#pnLado { background: #EEF3FA; border-radius: 8px; }"));
    lado->setFixedWidth(280);
    auto* ll = new QVBoxLayout(lado);
    ll->addWidget(RotuloDlg(QStringLiteral("Neste lançamento"), 12, QStringLiteral("#5C6470"), true, lado));
    FValorSessao = RotuloDlg({}, 24, QStringLiteral("#2E7D4F"), true, lado);
    ll->addWidget(FValorSessao);
    FNotaProducao = RotuloDlg({}, 12, QStringLiteral("#1B1F24"), false, lado);
    FNotaProducao->setWordWrap(true);
    ll->addWidget(FNotaProducao);
    FTotais = RotuloDlg({}, 12, QStringLiteral("#1B1F24"), false, lado);
    FTotais->setTextFormat(Qt::RichText);
    ll->addWidget(FTotais);
    ll->addStretch(1);
    baixo->addWidget(lado);
    LayoutCorpo()->addLayout(baixo, 1);
    // There is no way to cancel here, since items are written as they are inserted; the one button
    // left concludes.
    BotaoCancelar()->hide();
    BotaoConfirmar()->setTexto(QStringLiteral("Concluir lançamento  (F3)"));
    BotaoConfirmar()->OnClick = [this] { Concluir(); };

    // textChanged also fires when the code itself sets the text. FCarregando marks those writes;
    // without it, putting the chosen description in the box would start a new search and drop the
    // product just chosen.
    QObject::connect(FBusca->Campo(), &QLineEdit::textChanged, this, [this] {
        if (!FCarregando)
            BuscaMudou();
    });
    FSugestoes->OnCardClick = [this](controles::TListaCardsC*, int i) { EscolherSugestao(i); };
    // Keeps the total in step with both boxes. valueChanged is silent when a value is set to what
    // it already was, which is why other methods also write the total directly.
    for (QDoubleSpinBox* s : {FQuantidade, FUnitario})
        QObject::connect(s, &QDoubleSpinBox::valueChanged, this, [this] {
            FTotalItem->setText(moeda(TRegrasLancamentoMesaV2::TotalItem(FQuantidade->value(), FUnitario->value())));
        });
    // The edits are watched through their inner QLineEdit and the number boxes directly;
    // eventFilter compares against these same objects.
    for (QWidget* w : std::initializer_list<QWidget*>{FBusca->Campo(), FQuantidade, FUnitario, FObs->Campo()})
        w->installEventFilter(this);
}

// The filter's lambda holds this dialog's pointer. On a data module that outlives the dialog,
// leaving it in place would have the next filtering call into a destroyed object. A private data
// module is still alive here, as members go after this body.
TFLancamentoMesaRestV2::~TFLancamentoMesaRestV2() {
    // Only this screen's filter goes; the board's own filters stay.
    if (FDM)
        FDM->QItens.RemoverFiltro(QString::fromLatin1(DonoFiltro));
}

// The order of the steps counts. The table type is needed by the header, the header finds the
// order number that AbrirConsumo needs, and the filter is in place before the items open, so with
// no sequences yet the list starts empty. The price permission must be known before LimparLinha
// enables the boxes.
void TFLancamentoMesaRestV2::showEvent(QShowEvent* e) {
    FPodeAlterarPreco = FDM->PermitirAlterarValorUnitario();
    FTipoMesa = cfg().TipoMesa();
    CarregarCabecalho();
    FDM->QItens.DefinirFiltro(QString::fromLatin1(DonoFiltro), [this](const dados::Registro& r) {
        return FRegras.Sequencias().contains(r.valor(QStringLiteral("sequencia")).toInt());
    });
    FNotaProducao->setText(TRegrasLancamentoMesaV2::NotaProducao(
        cfg().Ligada2(QStringLiteral("restimprimiraolancarf9"), false), mesa::PerguntarAtendenteLancamento()));
    FDM->AbrirConsumo(FCodPedido);
    Resumir();
    LimparLinha();
    TJanelaDialogoV2::showEvent(e);
    FBusca->Campo()->setFocus();
}

// Reads table, order and attendant in one query and fills the header. It runs on show and again
// after each launch, so FCodPedido and the totals follow the order the table points to by then.
// The left joins keep a table without an order in the result, with order 0; if the table itself is
// not found, the header stays as it was.
void TFLancamentoMesaRestV2::CarregarCabecalho() {
    const auto r = FConexao.executar(
        QStringLiteral("select m.codmesa, left(m.nome, 30), coalesce(p.codpedido, 0), coalesce(m.fecharmesa, false), "
                       "coalesce(m.nomecliente, ''), p.datahoraabertura, coalesce(p.numpessoas, 0), "
                       "coalesce(v.nome, ''), round(coalesce(p.valortotalproduto, 0), 2), "
                       "round(coalesce(p.valortotalcomissao, 0), 2), round(coalesce(p.valortotalnf, 0), 2) "
                       "from mesa m left join pedido p on p.codpedido = m.codpedido "
                       "left join vendedor v on v.codvendedor = p.codvendedor where m.codmesa = :m"),
        {{QStringLiteral("m"), FCodMesa}});
    if (r.linhas() == 0)
        return;
    FCodPedido = r.valor(0, 2).toInt();
    const QString nome = r.valor(0, 1).toString().trimmed();
    FNomeMesa = FTipoMesa + QLatin1Char(' ') + nome;
    Titulo()->setMostrarPill(true);
    // Raises just the first letter: a type of "mesa" and a name of "12" give the pill "Mesa 12",
    // while the caption over the name is all capitals.
    Titulo()->setTextoPill(FTipoMesa.left(1).toUpper() + FTipoMesa.mid(1) + QLatin1Char(' ') + nome);
    FRotMesa->setText(FTipoMesa.toUpper());
    FMesa->setText(nome);
    FPedido->setText(QString::number(FCodPedido));
    const QString cliente = r.valor(0, 4).toString();
    const int pessoas = r.valor(0, 6).toInt();
    // The number of people is mentioned from two upwards; 0 and 1 show nothing.
    const QString pessoasTexto =
        pessoas >= 2 ? QStringLiteral(" <span style=\"color:#5C6470;font-weight:normal\">· %1 pessoas</span>").arg(pessoas)
                     : QString();
    FCliente->setText(cliente.trimmed().isEmpty()
                          ? QStringLiteral("<i style=\"color:#8A93A0;font-weight:normal\">sem nome</i>") + pessoasTexto
                          : cliente.toHtmlEscaped() + pessoasTexto);
    const bool conta = r.valor(0, 3).toBool();
    FBadge->setText(conta ? QStringLiteral("PEDIU CONTA") : QStringLiteral("ABERTA"));
    FBadge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 1px 6px;")
                              .arg(CorVclDlg(conta ? 27887 : 12608789)));
    const QDateTime abertura = r.valor(0, 5).toDateTime();
    FAbertura->setText(abertura.isValid() ? abertura.toString(QStringLiteral("dd/MM  hh:mm")) : QString());
    // The label stays untouched when FRegras reports both Lancou and PrecisaAtendente and there is
    // already text in it; in the other cases it shows the order's own attendant.
    if (!FRegras.Lancou() || !FRegras.PrecisaAtendente() || FAtendente->text().isEmpty())
        FAtendente->setText(r.valor(0, 7).toString().toHtmlEscaped() +
                            QStringLiteral(" <span style=\"color:#5C6470;font-weight:normal\">· garçom da mesa</span>"));
    const double servico = r.valor(0, 9).toDouble();
    // All values enter in a single arg call, matching the four placeholders. A service charge of
    // exactly zero is greyed out, not hidden.
    FTotais->setText(QStringLiteral("produtos <b>%1</b><br><span style=\"color:%2\">serviço <b>%3</b></span><br>total <b>%4</b>")
                         .arg(moeda(r.valor(0, 8).toDouble()), servico == 0 ? QStringLiteral("#8A93A0") : QStringLiteral("#1B1F24"),
                              moeda(servico), moeda(r.valor(0, 10).toDouble())));
}

// Rebuilds the item cards and the session total from the filtered dataset. Cancelled rows stay
// visible but count for neither sum nor title: one item of 10,00 and a cancelled one of 5,00 give
// "R$ 10,00" and a count of 1.
void TFLancamentoMesaRestV2::Resumir() {
    auto& q = FDM->QItens;
    double soma = 0;
    int textos = 0;
    FCancelados.clear();
    FItens->Itens().Carregar([&](controles::TItensCardC& itens) {
        itens.Clear();
        if (!q.Active())
            return;
        // The dataset may belong to the caller, so the walk remembers the current row and goes
        // back to it if the bookmark still holds.
        const auto marcador = q.GetBookmark();
        for (q.First(); !q.Eof(); q.Next()) {
            const bool cancelado = q.FieldByName(QStringLiteral("cancelado")).AsBoolean();
            const QString desc = q.FieldByName(QStringLiteral("descricao")).AsString();
            const double total = q.FieldByName(QStringLiteral("valortotalitem")).AsFloat();
            auto* it = itens.Acrescentar(desc, {}, QString::number(q.FieldByName(QStringLiteral("codproduto")).AsInteger()));
            it->setValor(total);
            it->setSubtexto(cancelado ? QStringLiteral("cancelado")
                                      : TRegrasLancamentoMesaV2::TextoDaSessao(
                                            q.FieldByName(QStringLiteral("quantidade")).AsFloat(), desc));
            // Appended for cancelled and normal rows alike, otherwise the flags would slip against
            // the card indexes used when painting.
            FCancelados << cancelado;
            if (!cancelado) {
                soma += total;
                ++textos;
            }
        }
        if (q.BookmarkValid(marcador))
            q.GotoBookmark(marcador);
    });
    // New items come at the end of the list, so the latest one is brought into view.
    FItens->RolarParaOFim();
    FTituloItens->setText(TRegrasLancamentoMesaV2::TituloItens(textos));
    FValorSessao->setText(QStringLiteral("R$ ") + moeda(soma));
    FValorSessao->setStyleSheet(QStringLiteral("color: %1;").arg(soma > 0 ? QStringLiteral("#2E7D4F")
                                                                          : QStringLiteral("#8A93A0")));
}

void TFLancamentoMesaRestV2::AplicarCampos() {
    const auto c = TRegrasLancamentoMesaV2::Campos(FProduto, FPodeAlterarPreco);
    FQuantidade->setEnabled(c.Quantidade);
    FUnitario->setEnabled(c.Unitario);
    FObs->setEnabled(c.Observacao);
    FObs->setTextHint(c.DicaObservacao);
}

// Returns the item line to its starting state after a launch or a refused weighing. The batch list
// and FRegras are not touched.
void TFLancamentoMesaRestV2::LimparLinha() {
    FProduto = {};
    FLancarDireto = false;
    AplicarCampos();
    // Clearing the box must not count as typing, or BuscaMudou would run a search for nothing.
    FCarregando = true;
    FBusca->setText({});
    FCarregando = false;
    FRotuloBusca->setText(QStringLiteral("F9 - Código, descrição ou código alternativo"));
    FSugestoes->hide();
    FQuantidade->setValue(0);
    FUnitario->setValue(0);
    // Set by hand because the two boxes may already be at 0, and then no change signal refreshes
    // the total.
    FTotalItem->setText(moeda(0));
    FObs->setText({});
}

// Runs on each edit of the search text. The product chosen earlier is forgotten first, because the
// text no longer stands for it and an Enter would otherwise launch the old one.
void TFLancamentoMesaRestV2::BuscaMudou() {
    FProduto = {};
    FLancarDireto = false;
    AplicarCampos();
    FRotuloBusca->setText(QStringLiteral("F9 - Código, descrição ou código alternativo"));
    const auto entrada = mesa::InterpretarQuantidadeDigitada(FBusca->Campo()->text());
    bool mostrar = false;
    // A term of digits is searched from the first digit, by code. Other text waits for a second
    // character, which spares the database a very broad search.
    if (mesa::SoDigitos(entrada.Termo)) {
        FComum->AbrirProdutos(0, entrada.Termo, true);
        mostrar = !FComum->QProdutos.IsEmpty();
    } else if (entrada.Termo.size() > 1) {
        FComum->AbrirProdutos(0, entrada.Termo, false);
        mostrar = true;
    }
    FSugestoes->Itens().Carregar([&](controles::TItensCardC& itens) {
        itens.Clear();
        if (!mostrar)
            return;
        auto& q = FComum->QProdutos;
        for (q.First(); !q.Eof(); q.Next()) {
            auto* it = itens.Acrescentar(q.FieldByName(QStringLiteral("descricao")).AsString(), {},
                                         QString::number(q.FieldByName(QStringLiteral("codproduto")).AsInteger()));
            // The shown price decides whether a price appears at all; the amount itself comes from
            // the preco field that the line will use.
            const QString preco = q.FieldByName(QStringLiteral("precoexibido")).IsNull()
                                      ? QString()
                                      : QStringLiteral("  ·  R$ ") + moeda(q.FieldByName(QStringLiteral("preco")).AsFloat());
            it->setSubtexto(QStringLiteral("cód. ") + q.FieldByName(QStringLiteral("codigoexibido")).AsString() + preco);
        }
    });
    // Marking the first card lets Enter take it without an arrow key.
    if (FSugestoes->Quantidade() > 0) {
        FSugestoes->Marcar(0, true);
        FSugestoes->RolarParaOInicio();
    }
    FSugestoes->setVisible(mostrar && FSugestoes->Quantidade() > 0);
}

// Gives the index of the marked card, or -1 when none is marked; callers test for that before
// using it.
int TFLancamentoMesaRestV2::SugestaoAtual() const {
    const QList<int> m = FSugestoes->Marcados();
    return m.isEmpty() ? -1 : m.first();
}

// Makes a row of QProdutos the current product and fills the line. ATexto is the text as typed,
// passed on its own because the search box is overwritten with the description before the quantity
// is read from it. Returns false for a row outside the result, or when the weighing step says no,
// in which case the line has been cleared.
bool TFLancamentoMesaRestV2::AplicarSugestao(int ALinha, const QString& ATexto) {
    auto& q = FComum->QProdutos;
    if (!q.Active() || ALinha < 0 || ALinha >= q.RecordCount())
        return false;
    // Cards count from 0 and records from 1.
    q.SetRecNo(ALinha + 1);
    TProdutoDaLinhaV2 p;
    p.Codigo = int(q.FieldByName(QStringLiteral("codproduto")).AsInteger());
    p.Descricao = q.FieldByName(QStringLiteral("descricao")).AsString();
    p.Unidade = q.FieldByName(QStringLiteral("unidademedida")).AsString();
    p.Preco = q.FieldByName(QStringLiteral("preco")).AsFloat();
    p.CodGrupoOpcoes = int(q.FieldByName(QStringLiteral("codgrupoopcoes")).AsInteger());
    p.QtdOpcoes = int(q.FieldByName(QStringLiteral("qtdopcoes")).AsInteger());
    // Either flag sends the product to the wizard, and with it to InserirMontado instead of the
    // simple write.
    p.Montado = q.FieldByName(QStringLiteral("eh_fachada")).AsBoolean() ||
                q.FieldByName(QStringLiteral("tem_adicionais")).AsBoolean();
    p.Fracionavel = q.FieldByName(QStringLiteral("fracionavel")).AsBoolean();
    FProduto = p;
    FCarregando = true;
    FBusca->setText(p.Descricao);
    FCarregando = false;
    FSugestoes->hide();
    AplicarCampos();
    FRotuloBusca->setText(TRegrasLancamentoMesaV2::RotuloProduto(p));
    // Price, typed quantity and weighing are all skipped here, since the wizard's configuration
    // brings the quantity. The total is written directly in case neither box changed.
    if (p.Montado) {
        FQuantidade->setValue(1);
        FUnitario->setValue(0);
        FTotalItem->setText(moeda(0));
        return true;
    }
    FUnitario->setValue(p.Preco);
    bool semPreco = false;
    double quantidade =
        TRegrasLancamentoMesaV2::QuantidadeDigitada(mesa::InterpretarQuantidadeDigitada(ATexto), p.Preco, semPreco);
    if (semPreco)
        Aviso()->Mostrar(QStringLiteral("Produto sem preço: informe a quantidade."), TTomAvisoC::taAlerta);
    // Comes before the quantity box is filled, so a refusal leaves no half-filled line behind.
    if (!mesa::PesarItemNaBalanca(p.Unidade, p.Descricao, quantidade)) {
        LimparLinha();
        return false;
    }
    FQuantidade->setValue(quantidade);
    return true;
}

// Turns the typed text into a product when none has been chosen. It tries the code lookup first,
// then a scale label, then a wider search, so a term that matches a product code is never read as
// a label. A single match in the wide search is taken; several go to BuscaMudou and resolve
// nothing. It returns true only with FProduto filled in.
bool TFLancamentoMesaRestV2::Resolver() {
    FLancarDireto = false;
    const QString texto = FBusca->Campo()->text().trimmed();
    const auto entrada = mesa::InterpretarQuantidadeDigitada(texto);
    if (entrada.Termo.isEmpty())
        return false;
    FComum->AbrirProdutos(0, entrada.Termo, true);
    if (!FComum->QProdutos.IsEmpty())
        return AplicarSugestao(0, texto);
    const auto etiqueta = mesa::DecodificarCodigoBalanca(entrada.Termo);
    if (!etiqueta.Valido) {
        FComum->AbrirProdutos(0, entrada.Termo, false);
        const int n = FComum->QProdutos.RecordCount();
        if (n == 1)
            return AplicarSugestao(0, texto);
        // With several candidates the operator has to choose, so BuscaMudou searches again and the
        // caller gets false.
        if (n > 1) {
            FCarregando = true;
            BuscaMudou();
            FCarregando = false;
            return false;
        }
        Aviso()->Mostrar(QStringLiteral("Nenhum produto encontrado para \"%1\".").arg(texto), TTomAvisoC::taAlerta);
        return false;
    }
    auto controlador = mesa::CriarControllerMesa(FConexao);
    const auto produto = controlador->DadosProdutoLancamento(etiqueta.CodigoProduto);
    // A label may decode properly and still name a product that is not registered; nothing has
    // been changed on the line at this point.
    if (!produto || produto->Codproduto <= 0) {
        mesa::InformarV2(QStringLiteral("Etiqueta de balança"), QStringLiteral("O item não foi lançado."),
                         QStringLiteral("O produto %1 da etiqueta não foi encontrado.").arg(etiqueta.CodigoProduto));
        return false;
    }
    TProdutoDaLinhaV2 p;
    p.Codigo = produto->Codproduto;
    p.Descricao = produto->Descricao;
    p.Unidade = produto->Unidademedida;
    p.Preco = produto->Preco;
    p.CodGrupoOpcoes = produto->CodGrupoOpcoes;
    p.QtdOpcoes = produto->QtdOpcoes;
    // Without a registered wizard a label product is handled as a simple one.
    p.Montado = mesa::WizardMontadoMesa() && mesa::WizardMontadoMesa()->Exige(produto->Eh_fachada, produto->tem_adicionais);
    // The label brings a measured quantity such as 0.350, which RecusaInsercao would refuse if the
    // product were held to whole units.
    p.Fracionavel = true;
    FProduto = p;
    FCarregando = true;
    FBusca->setText(p.Descricao);
    FCarregando = false;
    FSugestoes->hide();
    AplicarCampos();
    if (p.Montado) {
        // Even a wizard product skips the stop at the quantity box; Avancar goes straight to
        // Inserir, which opens the wizard.
        FLancarDireto = true;
        return true;
    }
    // The label's quantity is worked out with the current price, so a product without one may give
    // no usable quantity. In that case the line is cleared and nothing is launched.
    const double q = etiqueta.QuantidadePara(p.Preco);
    if (!(q > 0)) {
        mesa::InformarV2(QStringLiteral("Etiqueta de balança"), QStringLiteral("O item não foi lançado."),
                         QStringLiteral("O produto %1 da etiqueta está sem preço.").arg(p.Codigo));
        LimparLinha();
        return false;
    }
    FRotuloBusca->setText(TRegrasLancamentoMesaV2::RotuloEtiqueta(p));
    FUnitario->setValue(p.Preco);
    // The box rounds to three decimals and InserirSimples reads the box, so 0.3456 is launched as
    // 0.346.
    FQuantidade->setValue(q);
    FLancarDireto = true;
    return true;
}

// Chooses the step after a product is known. A label already carries its quantity and goes in at
// once; a simple product stops at the quantity box, with its content selected so that typing
// replaces it; a wizard product goes straight to Inserir.
void TFLancamentoMesaRestV2::Avancar() {
    if (FLancarDireto) {
        Inserir();
        return;
    }
    if (!FProduto.Montado && FQuantidade->isEnabled()) {
        FQuantidade->setFocus();
        FQuantidade->selectAll();
        return;
    }
    Inserir();
}

void TFLancamentoMesaRestV2::EscolherSugestao(int ALinha) {
    if (AplicarSugestao(ALinha, FBusca->Campo()->text()))
        Avancar();
}

// Entry point of the button and of Enter on the last box. Without a product it resolves the text
// first. Resolver gives its own messages for terms it cannot match, so the notice here is kept for
// an empty box.
void TFLancamentoMesaRestV2::Inserir() {
    if (FProduto.Codigo <= 0 && !Resolver()) {
        if (FBusca->Campo()->text().trimmed().isEmpty())
            Aviso()->Mostrar(QStringLiteral("Informe o produto."), TTomAvisoC::taAlerta);
        FBusca->Campo()->setFocus();
        return;
    }
    if (FProduto.Montado)
        InserirMontado();
    else
        InserirSimples();
}

// Launches a product that needs no wizard. Checks and questions come first, the write last, so
// giving up on the options or the customer leaves the order untouched and the line still filled.
void TFLancamentoMesaRestV2::InserirSimples() {
    const double q = FQuantidade->value();
    FTotalItem->setText(moeda(TRegrasLancamentoMesaV2::TotalItem(q, FUnitario->value())));
    bool erro = false;
    const QString recusa = TRegrasLancamentoMesaV2::RecusaInsercao(FProduto, q, erro);
    if (!recusa.isEmpty()) {
        Aviso()->Mostrar(recusa, erro ? TTomAvisoC::taErro : TTomAvisoC::taAlerta);
        FQuantidade->setFocus();
        return;
    }
    QVector<mesa::TOpcaoItemRestV2> opcoes;
    // Options are asked for only when the product has both a count and a group and a dialog is
    // registered; closing that dialog without confirming stops the insertion silently.
    if (FProduto.QtdOpcoes > 0 && FProduto.CodGrupoOpcoes > 0 && AbridorOpcoesItemV2 &&
        !AbridorOpcoesItemV2(FProduto.Descricao, FProduto.CodGrupoOpcoes, FProduto.QtdOpcoes, opcoes))
        return;
    // Without permission to change prices the box value is not sent; -1 goes in its place.
    const double preco = FPodeAlterarPreco ? FUnitario->value() : -1;
    QString cliente;
    if (EscolherCliente && !EscolherCliente(mesa::TextoQuantidadeDescricao(q, FProduto.Descricao),
                                            TRegrasLancamentoMesaV2::TotalItem(q, FUnitario->value()), cliente)) {
        FBusca->Campo()->setFocus();
        return;
    }
    mesa::MostrarAguarde(QStringLiteral("Lançando o item…"), QStringLiteral("gravando no pedido da ") + FNomeMesa);
    auto controlador = mesa::CriarControllerMesa(FConexao);
    mesa::TLancamentoRest l(*controlador);
    // Starts as a failure, so success has to be reported explicitly by the call.
    quint8 r = mesa::rlFalha;
    try {
        r = l.LancarProdutoComPreco(FCodMesa, q, preco, FProduto.Codigo, FObs->Campo()->text().trimmed(), 0, false,
                                    opcoes, mesa::NormalizarReferencia(cliente));
        if (r == mesa::rlLancado)
            AposLancar(l.Lancados());
    } catch (const std::exception& ex) {
        // The wait notice has to go before the message appears; the normal path below does the
        // same.
        mesa::EsconderAguarde();
        mesa::InformarV2(QStringLiteral("Lançar item"), QStringLiteral("O item não foi lançado."),
                         erros::RegistrarErroOperador(ex, QStringLiteral("TFLancamentoMesaRestV2.InserirSimples")));
        return;
    }
    mesa::EsconderAguarde();
    if (r == mesa::rlLancado) {
        Aviso()->Mostrar(QStringLiteral("Lançado."), TTomAvisoC::taSucesso);
        LimparLinha();
        FBusca->Campo()->setFocus();
        return;
    }
    // The line is kept on a refusal so the operator can correct it. An unknown product or a bad
    // quantity gets a passing notice, a cancellation says nothing, and other results open a
    // dialog.
    const QString texto = mesa::MensagemResultadoLancamento(r, FTipoMesa);
    if (r == mesa::rlProdutoNaoEncontrado || r == mesa::rlQuantidadeInvalida)
        Aviso()->Mostrar(texto, TTomAvisoC::taAlerta);
    else if (r != mesa::rlCancelado)
        mesa::InformarV2(QStringLiteral("Lançar item"), QStringLiteral("O item não foi lançado."), texto);
}

// Launches a product assembled in the wizard, which supplies the quantity and the rest of the
// configuration. The screen is covered before the wizard opens and stays so until the write is
// over, so each return after that point must uncover it first.
void TFLancamentoMesaRestV2::InserirMontado() {
    auto* wizard = mesa::WizardMontadoMesa();
    if (!wizard) {
        FBusca->Campo()->setFocus();
        return;
    }
    mesa::TParametrosMontadoMesa p;
    p.CodProduto = FProduto.Codigo;
    // Just the starting value handed to the wizard; from here on the quantity is read from config.
    p.Quantidade = 1;
    p.BancoUnificado = FDM->BancoUnificado();
    p.Toque = TecladoDlg(std::nullopt);
    domain::venda::TItemEstruturadoConfig config;
    CobrirTelaRestV2();
    const auto r = wizard->Configurar(p, config);
    if (r != mesa::TWizardMontadoResultado::wrConfigurado) {
        DescobrirTelaRestV2();
        FBusca->Campo()->setFocus();
        return;
    }
    QString cliente;
    // No amount is known for the assembled item at this point, so -1 is passed where the simple
    // path gives the line total.
    if (EscolherCliente && !EscolherCliente(mesa::TextoQuantidadeDescricao(config.Quantidade, FProduto.Descricao), -1,
                                            cliente)) {
        DescobrirTelaRestV2();
        FBusca->Campo()->setFocus();
        return;
    }
    config.Cliente = mesa::NormalizarReferencia(cliente);
    mesa::MostrarAguarde(QStringLiteral("Lançando o item…"), QStringLiteral("gravando no pedido da ") + FNomeMesa);
    bool ok = false;
    try {
        auto controlador = mesa::CriarControllerMesa(FConexao);
        mesa::TLancamentoRest l(*controlador);
        ok = l.LancarItemMontadoComEnvio(FCodMesa, config, 0, false);
        if (ok)
            AposLancar(l.Lancados());
    } catch (const std::exception&) {
        ok = false;
    }
    mesa::EsconderAguarde();
    DescobrirTelaRestV2();
    if (ok) {
        Aviso()->Mostrar(QStringLiteral("Lançado."), TTomAvisoC::taSucesso);
        LimparLinha();
        FBusca->Campo()->setFocus();
    } else {
        mesa::InformarV2(QStringLiteral("Lançar item"), QStringLiteral("Não foi possível lançar o item montado."));
    }
}

// Refreshes the screen after a successful write, and the order matters. The sequences go in first
// so the filter lets the new rows through, the header then brings the current order number, the
// items are reopened for it and filtered again, and Resumir reads the result.
void TFLancamentoMesaRestV2::AposLancar(const QList<int>& ASequencias) {
    FRegras.Acrescentar(ASequencias);
    CarregarCabecalho();
    FDM->AbrirConsumo(FCodPedido);
    FDM->QItens.Refiltrar();
    Resumir();
}

// Closes the launch in three steps: attendant, production, accept. A refusal or failure in the
// first, or a failure while sending, returns with the dialog still open, so the operator can try
// again. Once FRegras is marked as concluded, further calls do nothing.
void TFLancamentoMesaRestV2::Concluir() {
    if (FRegras.Concluido())
        return;
    auto controlador = mesa::CriarControllerMesa(FConexao);
    if (FRegras.PrecisaAtendente()) {
        int vendedor = 0;
        // Items are already on the order here, so declining to choose keeps the screen open
        // instead of undoing anything.
        if (!EscolherAtendente || !EscolherAtendente(FCodMesa, vendedor)) {
            Aviso()->Mostrar(QStringLiteral("Escolha o atendente para concluir o lançamento."), TTomAvisoC::taAlerta);
            return;
        }
        // A seller of 0 means that nobody was picked, and the items keep the attendant they have.
        if (vendedor > 0) {
            try {
                // Only the sequences of this launch are changed; other items of the same order
                // keep their attendant.
                mesa::TLancamentoRest(*controlador).AtualizarAtendenteItens(FCodPedido, FRegras.Sequencias(), vendedor);
            } catch (const std::exception& ex) {
                mesa::InformarV2(QStringLiteral("Atendente"), QStringLiteral("O atendente não foi gravado nos itens."),
                                 erros::RegistrarErroOperador(ex, QStringLiteral("TFLancamentoMesaRestV2.Concluir")));
                return;
            }
            const auto r = FConexao.executar(QStringLiteral("select nome from vendedor where codvendedor = :v"),
                                             {{QStringLiteral("v"), vendedor}});
            FAtendente->setText((r.linhas() ? r.valor(0, 0).toString().toHtmlEscaped() : QString()) +
                                QStringLiteral(" <span style=\"color:#5C6470;font-weight:normal\">· neste lançamento</span>"));
        }
        // Reached only after the choice was made and, where there was a seller, written. A failed
        // update returns earlier, so the question stays open.
        FRegras.Atendeu();
    }
    auto& q = FDM->QItens;
    // The filter shows this launch alone, so when nothing was launched the dataset is empty, the
    // count is 0 and production is not mentioned.
    const int naoImpressos = q.Active() && !q.IsEmpty() ? int(q.FieldByName(QStringLiteral("qtdnaoimpresso")).AsInteger()) : 0;
    if (naoImpressos > 0) {
        bool enviar = cfg().Ligada2(QStringLiteral("restimprimiraolancarf9"), false);
        if (!enviar) {
            // The question lists what will be sent, and cancelled items are left out of it.
            QStringList textos;
            for (q.First(); !q.Eof(); q.Next())
                if (!q.FieldByName(QStringLiteral("cancelado")).AsBoolean())
                    textos << TRegrasLancamentoMesaV2::TextoDaSessao(q.FieldByName(QStringLiteral("quantidade")).AsFloat(),
                                                                     q.FieldByName(QStringLiteral("descricao")).AsString());
            // If no question can be asked the items are not sent. Answering "Agora não" still
            // concludes the launch, leaving them pending.
            enviar = Perguntar && Perguntar(QStringLiteral("Produção"), QStringLiteral("Enviar os itens lançados para a produção?"),
                                            QStringLiteral("Enviar para a produção"),
                                            TRegrasLancamentoMesaV2::DetalheProducao(textos, naoImpressos, FNomeMesa),
                                            QStringLiteral("Agora não"));
        }
        if (enviar) {
            // Affects the wording of the wait notice alone; the sending call below does not
            // receive it.
            const bool imprime = cfg().Ligada2(QStringLiteral("restimprimirsemenviarproimpressoes"), false);
            mesa::MostrarAguarde(QStringLiteral("Enviando para a produção…"),
                                 (imprime ? QStringLiteral("imprimindo a guia da ") : QStringLiteral("marcando os itens da ")) +
                                     FNomeMesa);
            try {
                mesa::EnviarParaProducao(*controlador, FCodPedido);
            } catch (const std::exception& ex) {
                // Sending failed, so the dialog stays open and unconcluded, and another F3 comes
                // back to this step.
                mesa::EsconderAguarde();
                mesa::InformarV2(QStringLiteral("Produção"), QStringLiteral("Os itens não foram para a produção."),
                                 erros::RegistrarErroOperador(ex, QStringLiteral("TFLancamentoMesaRestV2.Concluir")));
                return;
            }
            mesa::EsconderAguarde();
        }
    }
    // Marked before accept, so that a reject arriving while the dialog closes finds the work done
    // and returns at once.
    FRegras.Concluir();
    accept();
}

// QDialog sends a window close here. Routing it to Concluir means that leaving the screen cannot
// skip the attendant or the production question.
void TFLancamentoMesaRestV2::reject() { Concluir(); }

// Escape is taken here before the base class sees it and does the same as F3. eventFilter also
// calls this method, for keys pressed inside the boxes.
void TFLancamentoMesaRestV2::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F9:
        e->accept();
        FBusca->Campo()->setFocus();
        return;
    case Qt::Key_F3:
    case Qt::Key_Escape:
        e->accept();
        Concluir();
        return;
    default:
        TJanelaDialogoV2::keyPressEvent(e);
    }
}

// Handles keys before the focused box gets them, making Enter walk through the line: search,
// quantity, price, note, insert. Returning true also keeps Enter away from QDialog, which would
// press a default button.
bool TFLancamentoMesaRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return TJanelaDialogoV2::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == FBusca->Campo()) {
        if (enter) {
            // The marked card is taken only while no product is chosen and the term is not all
            // digits. A numeric code goes to Resolver instead, so that the lookup by code decides
            // and not the card that happens to be marked.
            if (FSugestoes->isVisible() && SugestaoAtual() >= 0 && FProduto.Codigo <= 0 &&
                !mesa::SoDigitos(mesa::InterpretarQuantidadeDigitada(FBusca->Campo()->text()).Termo))
                EscolherSugestao(SugestaoAtual());
            else if (FProduto.Codigo > 0 || Resolver())
                Avancar();
            return true;
        }
        if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && FSugestoes->isVisible()) {
            // Down and Up walk the cards in reading order.
            const int i = std::clamp(SugestaoAtual() + (k->key() == Qt::Key_Down ? 1 : -1), 0,
                                     FSugestoes->Quantidade() - 1);
            FSugestoes->Marcar(i, true);
            FSugestoes->GarantirVisivel(i);
            return true;
        }
    }
    // Disabled boxes are skipped: without permission to change the price, Enter goes from quantity
    // straight to the note.
    if (enter && o == FQuantidade) {
        if (FUnitario->isEnabled())
            FUnitario->setFocus();
        else if (FObs->isEnabled())
            FObs->Campo()->setFocus();
        else
            Inserir();
        return true;
    }
    if (enter && o == FUnitario) {
        if (FObs->isEnabled())
            FObs->Campo()->setFocus();
        else
            Inserir();
        return true;
    }
    if (enter && o == FObs->Campo()) {
        Inserir();
        return true;
    }
    // The focused box might use up these keys itself, so they are passed to the dialog's handler
    // directly.
    if (k->key() == Qt::Key_F9 || k->key() == Qt::Key_F3 || k->key() == Qt::Key_Escape) {
        keyPressEvent(k);
        return true;
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// Shows the dialog and returns how many distinct items were launched, 0 if none. The caller may
// pass a null ADM, and the dialog then works with a data module of its own. A launched item that
// is cancelled later still counts, as sequences are only ever added.
int TFLancamentoMesaRestV2::Executar(bd::Conexao& AConexao, int ACodMesa, mesa::TDMRestauranteV2* ADM) {
    TFLancamentoMesaRestV2 f(AConexao, ACodMesa, ADM);
    ExibirModalV2(&f);
    return int(f.Regras().Sequencias().size());
}

} // namespace mesalto::mesa_telas
