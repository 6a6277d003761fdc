/*
 * Builds the order entry window and connects its widgets to the rules object, which holds the
 * order, the current product and the arithmetic. An edit or key press calls a rule, and the Pintar
 * methods then copy the resulting state back to the screen. A product goes from the search box
 * through Resolver or a chosen suggestion to DepoisDeEscolher, then across the value fields to
 * Lancar. FPintando marks repaints, so that handlers checking it do not take painted values for
 * user input. The order is opened in showEvent, not in the constructor, and leaving runs through
 * the rules' cancellation or closing.
 */
#include "entrega_telas/lancamento_entrega_v2.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/paleta.h"
#include "controles/cards/lista_cards.h"
#include "controles/grid/memo.h"
#include "entrega/classica_entrada.h"
#include "entrega_telas/comum_telas.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa_telas/caches_comum_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "mesa_telas/toque_campo.h"
#include "plataforma/nucleo/formatador.h"

#include <QCheckBox>
#include <cmath>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

using entrega::TCampoEntregaV2;

namespace {

// Shared look of the value fields. A width of 0 leaves the horizontal size to the layout.
controles::TEditC* campo(const QString& rotulo, QWidget* pai, int largura = 0) {
    auto* e = new controles::TEditC(pai);
    e->setRotulo(rotulo);
    e->setFixedHeight(58);
    if (largura > 0)
        e->setFixedWidth(largura);
    return e;
}

// Reads a field as a number, ignoring surrounding blanks. Text that cannot be parsed, such as a
// half-typed value, counts as 0, so the change handlers need no error path.
double numero(controles::TEditC* e) {
    double v = 0;
    return TryStrToFloat(e->Text().trimmed(), v) ? v : 0;
}

} // namespace

// Creates the data objects first and the widgets after them, then connects the events. No order
// data is read here: the labels start empty and are filled when the window is shown.
TFLancamentoEntregaRestV2::TFLancamentoEntregaRestV2(entrega::TDMEntrega& ADM, int ACodEntrega, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Lançamento"), QStringLiteral("#1F3552"), APai), FDM(ADM), FCodEntrega(ACodEntrega) {
    // Design 1024 x 700 (a 1024 x 768 terminal less its task bar); the
    // layouts take a larger window from there, a smaller work area shrinks it.
    setMinimumSize(controles::Escalar(1024) * 6 / 10, controles::Escalar(700) * 6 / 10);
    resize(controles::Escalar(1024), controles::Escalar(700));
    Titulo()->setIconeTitulo(controles::icSacola);
    // The title bar's button takes the same route as Esc, so closing from there also asks the
    // rules to cancel.
    Titulo()->OnBotaoJanela = [this](controles::TToolbarC*, controles::TBotaoJanelaC) { reject(); };
    // Must come first: the photo cache and the rules both receive a reference to this module.
    FComum = std::make_unique<mesa::TDMComumRestV2>(ADM.Conexao());
    FFotos = std::make_unique<mesa_telas::TCachesComumRestV2>(*FComum);
    // The rules report through this callback and know nothing of the window. The last text is also
    // kept, so it can still be read through UltimoAvisoDado.
    FRegras = std::make_unique<entrega::TRegrasLancamentoEntregaV2>(ADM, *FComum, [this](const QString& t, mesa::TTomAvisoV2 tom) {
        FUltimoAviso = t;
        Aviso()->Mostrar(t, TomC(tom));
    });
    // Held as a member so that the registration of this window's notice area ends with the window.
    FRegistro = std::make_unique<entrega::TAvisoDialogosRegistrado>(Aviso());
    LayoutCorpo()->setContentsMargins(14, 8, 14, 8);

    // ---- header
    auto* cab = new QHBoxLayout;
    auto* colNumero = new QVBoxLayout;
    FRotuloNumero = Rotulo({}, 11, true, QStringLiteral("#5C6470"), Corpo());
    // The number has two widgets, a label and an edit. PintarCabecalho shows one of them,
    // depending on whether the number may be edited.
    FNumeroFixo = Rotulo({}, 26, true, QStringLiteral("#1B1F24"), Corpo());
    FNumero = new controles::TEditC(Corpo());
    FNumero->setFixedSize(110, 40);
    FNumero->setTextHint(QStringLiteral("Número da entrega — Enter vai para o lançamento"));
    FNumero->setToolTip(QStringLiteral("Número da entrega — Enter vai para o lançamento"));
    colNumero->addWidget(FRotuloNumero);
    colNumero->addWidget(FNumeroFixo);
    colNumero->addWidget(FNumero);
    cab->addLayout(colNumero);
    auto* colCliente = new QVBoxLayout;
    FCliente = Rotulo({}, 18, true, QStringLiteral("#1B1F24"), Corpo());
    FFone = Rotulo({}, 13, false, QStringLiteral("#5C6470"), Corpo());
    FEndereco = Rotulo({}, 13, false, QStringLiteral("#5C6470"), Corpo());
    colCliente->addWidget(FCliente);
    colCliente->addWidget(FFone);
    colCliente->addWidget(FEndereco);
    cab->addLayout(colCliente, 1);
    auto* colTipo = new QVBoxLayout;
    FTipo = Rotulo({}, 12, true, QStringLiteral("white"), Corpo());
    FTipo->setAlignment(Qt::AlignCenter);
    FAbertura = Rotulo({}, 13, false, QStringLiteral("#5C6470"), Corpo());
    FAplicativo = new QCheckBox(QStringLiteral("Aplicativo"), Corpo());
    FAplicativo->setToolTip(QStringLiteral("Preço 2 (revenda) neste pedido"));
    colTipo->addWidget(FTipo, 0, Qt::AlignRight);
    colTipo->addWidget(FAbertura, 0, Qt::AlignRight);
    colTipo->addWidget(FAplicativo, 0, Qt::AlignRight);
    cab->addLayout(colTipo);
    LayoutCorpo()->addLayout(cab);

    // ---- search and item fields
    FRotuloBusca = Rotulo(QStringLiteral("F9 - Código, descrição ou código alternativo"), 12, true, QStringLiteral("#33496B"), Corpo());
    LayoutCorpo()->addWidget(FRotuloBusca);
    auto* linha = new QHBoxLayout;
    FBusca = new controles::TEditC(Corpo());
    FBusca->setTextHint(QStringLiteral("código, descrição  |  3*120  |  10/120"));
    FBusca->setFixedHeight(44);
    // Suggestions are read straight from the rows that the search leaves in QProdutos. The key
    // column set below is what OnEscolherSugestao receives as text and converts to a product code.
    FBusca->setDataSourceSugestoes(&FComum->QProdutos);
    FBusca->setCamposSugestoes(QStringLiteral("codigoexibido;descricao;precoexibido"));
    FBusca->setCampoChaveSugestoes(QStringLiteral("codproduto"));
    FBusca->DestacarPrimeiraSugestao = true;
    FQtd = campo(QStringLiteral("Qtde"), Corpo(), 90);
    FUnit = campo(QStringLiteral("R$ unit."), Corpo(), 110);
    FTotal = campo(QStringLiteral("R$ total"), Corpo(), 110);
    FObs = campo(QStringLiteral("Obs."), Corpo(), 200);
    FObs->setTextHint(QStringLiteral("Observação do item"));
    auto* inserir = new controles::TBotaoFocoC(Corpo());
    inserir->setTexto(QStringLiteral("Inserir"));
    inserir->setAtalho(QStringLiteral("Enter"));
    inserir->setEstilo(controles::ebPrimario);
    inserir->setMinimumHeight(44);
    inserir->setMinimumWidth(120);
    inserir->OnClick = [this] { Lancar(); };
    // Registered by name so that Botao can find it; the four action buttons further down join the
    // same list.
    FBotoes.append({QStringLiteral("inserir"), inserir});
    linha->addWidget(FBusca, 1);
    linha->addWidget(FQtd);
    linha->addWidget(FUnit);
    linha->addWidget(FTotal);
    linha->addWidget(FObs);
    linha->addWidget(inserir);
    LayoutCorpo()->addLayout(linha);

    // ---- items and side panel
    auto* meio = new QHBoxLayout;
    auto* colItens = new QVBoxLayout;
    FTituloItens = Rotulo({}, 15, true, QStringLiteral("#1B1F24"), Corpo());
    colItens->addWidget(FTituloItens);
    // The cards are laid out on show, once the list has its width; photos
    // come in batches from the shared loader, and after one failure no more
    // are asked while the screen lives.
    FFotos->cacheProdutos.setPedirAoConsultar(true);
    FItens = new controles::TListaCardsC(Corpo());
    FItens->setObjectName(QStringLiteral("lstItens"));
    // The frame takes no focus: its inner edit receives what is typed on the list.
    FItens->setBuscaAoDigitar(FBusca->EditNativo());
    colItens->addWidget(FItens, 1);
    meio->addLayout(colItens, 1);

    auto* lateral = new QWidget(Corpo());
    lateral->setFixedWidth(260);
    auto* ll = new QVBoxLayout(lateral);
    ll->setContentsMargins(0, 0, 0, 0);
    FRotuloObs = Rotulo(QStringLiteral("Observação da entrega"), 13, true, QStringLiteral("#1B1F24"), lateral);
    ll->addWidget(FRotuloObs);
    FMemo = new controles::TMemoC(lateral);
    FMemo->setMinimumHeight(120);
    // The note stops at its column and its counter shows how much is left.
    FMemo->SetMaxLength(entrega::TamanhoObservacaoEntrega());
    FMemo->SetMostrarContador(true);
    ll->addWidget(FMemo, 1);
    auto* tot = new QGridLayout;
    // The positions matter: PintarItens writes its values in this same order, and PintarCabecalho
    // hides row 1 when there is no fee to show. Row 3, the total, gets the larger type.
    const char* nomes[] = {"produtos", "taxa de entrega", "desconto", "total"};
    for (int i = 0; i < 4; ++i) {
        FRotulosTotais[i] = Rotulo(QString::fromUtf8(nomes[i]), i == 3 ? 16 : 13, i == 3, QStringLiteral("#33496B"), lateral);
        tot->addWidget(FRotulosTotais[i], i, 0);
        FTotais[i] = Rotulo({}, i == 3 ? 20 : 14, true, QStringLiteral("#1B1F24"), lateral);
        FTotais[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tot->addWidget(FTotais[i], i, 1);
    }
    ll->addLayout(tot);
    meio->addWidget(lateral);
    LayoutCorpo()->addLayout(meio, 1);

    auto* acoes = new QHBoxLayout;
    const struct {
        const char *nome, *texto, *atalho;
    } botoes[] = {{"alterar", "Alterar", "F2"}, {"apagar", "Apagar", "Del"}, {"cliente", "Trocar cliente", "F4"},
                  {"repetir", "Repetir pedido", "F6"}};
    // The loop creates the buttons without handlers. The assignments after it find them by name,
    // so renaming an entry in the table means changing those lookups and the ones in the key
    // handlers too.
    for (const auto& b : botoes) {
        auto* w = new controles::TBotaoFocoC(Corpo());
        w->setTexto(QString::fromUtf8(b.texto));
        w->setAtalho(QString::fromLatin1(b.atalho));
        w->setEstilo(controles::ebSecundario);
        w->setMinimumHeight(40);
        w->setMinimumWidth(150);
        FBotoes.append({QString::fromLatin1(b.nome), w});
        acoes->addWidget(w);
    }
    acoes->addStretch(1);
    LayoutCorpo()->addLayout(acoes);
    Botao(QStringLiteral("alterar"))->OnClick = [this] {
        FRegras->Alterar();
        PintarItens();
    };
    Botao(QStringLiteral("apagar"))->OnClick = [this] {
        FRegras->Apagar();
        PintarItens();
        Focar(TCampoEntregaV2::ceBusca);
    };
    // Another customer can change the header as well as the totals, so both are painted again.
    Botao(QStringLiteral("cliente"))->OnClick = [this] {
        FRegras->TrocarCliente();
        PintarCabecalho();
        PintarItens();
    };
    Botao(QStringLiteral("repetir"))->OnClick = [this] {
        // Counted beforehand to tell whether the repeat added anything. With 3 lines before and 5
        // after, the list moves to its end; if the count is still 3, the selection and the scroll
        // position are left alone.
        const int antes = FRegras->TemLinhas() ? FRegras->QItens.RecordCount() : 0;
        FRegras->Repetir();
        PintarItens();
        // What came in is at the end of the list.
        if (FRegras->TemLinhas() && FRegras->QItens.RecordCount() > antes) {
            FRegras->QItens.Last();
            FItens->RolarParaOFim();
        }
        Focar(TCampoEntregaV2::ceBusca);
    };
    BotaoCancelar()->setTexto(QStringLiteral("Cancelar"));
    BotaoCancelar()->setAtalho(QStringLiteral("Esc"));
    BotaoCancelar()->OnClick = [this] { reject(); };
    BotaoConfirmar()->setTexto(QStringLiteral("Fechar o pedido"));
    BotaoConfirmar()->setAtalho(QStringLiteral("F3"));
    // On success the window ends through QDialog::done, which avoids the overridden reject and its
    // cancellation. On refusal the focus goes where the user can act: to the search while a
    // product is pending or the order has no lines, or to the note when it exceeds its limit.
    BotaoConfirmar()->OnClick = [this] {
        if (FRegras->Fechar(FMemo->Text()))
            QDialog::done(QDialog::Accepted);
        else if (FRegras->CodProduto() > 0 || !FRegras->TemLinhas()) {
            // Back on the search with its text selected: what is typed next
            // starts a new search instead of running into the product's name.
            Focar(TCampoEntregaV2::ceBusca);
            FBusca->SelectAll();
        } else if (FMemo->Text().size() > FMemo->MaxLength())
            FMemo->Campo()->setFocus();
    };

    // ---- field events
    FBusca->OnChange = [this](controles::TEditC* e) {
        if (FPintando)
            return;
        // The rules decide whether the typed text calls for suggestions. The label is refreshed in
        // both cases, because a change of text may also change which product is current.
        if (FRegras->MudouBusca(e->Text()))
            FBusca->MostrarSugestoes();
        else
            FBusca->EsconderSugestoes();
        FRotuloBusca->setText(FRegras->RotuloProduto());
    };
    FBusca->OnEscolherSugestao = [this](controles::TEditC*, const QString& chave) {
        // The key identifies the product, while the typed text goes along as well. If the rules
        // refuse the product, the fields stay as they are.
        if (FRegras->SelecionarProduto(chave.toInt(), FBusca->Text()))
            DepoisDeEscolher();
    };
    // The rules do the multiplication; the handler passes the quantity in and reads the new total
    // back, so no arithmetic is duplicated on the screen.
    FQtd->OnChange = [this](controles::TEditC* e) {
        FRegras->MudouQuantidade(numero(e));
        FPintando = true;
        mesa_telas::EscreverNumeroNoEdit(FTotal, FRegras->Total().paraDouble(), 2);
        FPintando = false;
    };
    // Unit price and total mirror each other: typing in one recalculates the other through the
    // rules. The field being typed in is not rewritten, which would disturb the cursor.
    FUnit->OnChange = [this](controles::TEditC* e) {
        FRegras->MudouUnitario(Currency::deDouble(numero(e)));
        mesa_telas::EscreverNumeroNoEdit(FTotal, FRegras->Total().paraDouble(), 2);
    };
    FTotal->OnChange = [this](controles::TEditC* e) {
        FRegras->MudouTotal(Currency::deDouble(numero(e)));
        mesa_telas::EscreverNumeroNoEdit(FUnit, FRegras->Unitario().paraDouble(), 2);
    };
    // Validated on leaving the field, not at each key. A refused number is replaced by the one the
    // header still holds, and the header is then repainted.
    FNumero->OnExit = [this](controles::TEditC* e) {
        if (!FRegras->DefinirNumero(e->Text()))
            e->setText(FRegras->Cabecalho().Numero);
        PintarCabecalho();
    };
    // PintarCabecalho also sets this box, and Qt emits toggled for that too. Without the guard,
    // painting would switch the price as if the user had clicked.
    connect(FAplicativo, &QCheckBox::toggled, this, [this](bool v) {
        if (FPintando)
            return;
        FRegras->DefinirPreco2(v);
        PintarItem();
    });
    // The filter sits on the inner edits because they are the widgets that receive the keys.
    // CampoDe compares against the same inner edits, so a new field has to be added in both
    // places.
    for (auto* e : {FBusca, FNumero, FQtd, FUnit, FTotal, FObs})
        e->EditNativo()->installEventFilter(this);
    FItens->installEventFilter(this);

    // A touch terminal types each field on the on-screen keyboard or keypad;
    // confirming there does what Enter does in the field.
    using mesa_telas::TTipoToqueV2;
    // Builds the confirm action for one field. The field is captured by value, since the action
    // runs long after this constructor has finished. It follows the same steps as the Enter branch
    // of eventFilter, so the two should be changed together.
    const auto enter = [this](TCampoEntregaV2 c) {
        return [this, c] {
            if (c == TCampoEntregaV2::ceBusca)
                Resolver();
            else if (c == TCampoEntregaV2::ceNumero)
                Focar(TCampoEntregaV2::ceBusca);
            else
                Focar(entrega::TRegrasLancamentoEntregaV2::ProximoCampo(c, [this](TCampoEntregaV2 x) { return PodeFocar(x); }));
        };
    };
    mesa_telas::DigitarAoTocar(FBusca, {QStringLiteral("Lançar produto"), QStringLiteral("Código, descrição ou código alternativo"),
                                        TTipoToqueV2::Texto, 0, enter(TCampoEntregaV2::ceBusca)});
    mesa_telas::DigitarAoTocar(FNumero, {QStringLiteral("Número da entrega"), QStringLiteral("Número da entrega"),
                                         TTipoToqueV2::Inteiro, 0, enter(TCampoEntregaV2::ceNumero)});
    mesa_telas::DigitarAoTocar(FQtd, {QStringLiteral("Quantidade"), QStringLiteral("Quantidade do item"), TTipoToqueV2::Quantidade,
                                      0, enter(TCampoEntregaV2::ceQuantidade)});
    mesa_telas::DigitarAoTocar(FUnit, {QStringLiteral("Valor unitário"), QStringLiteral("R$ unitário do item"), TTipoToqueV2::Moeda,
                                       0, enter(TCampoEntregaV2::ceUnitario)});
    mesa_telas::DigitarAoTocar(FTotal, {QStringLiteral("Valor total"), QStringLiteral("R$ total do item"), TTipoToqueV2::Moeda, 0,
                                        enter(TCampoEntregaV2::ceTotal)});
    mesa_telas::DigitarAoTocar(FObs, {QStringLiteral("Observação do item"), QStringLiteral("Observação do item"),
                                      TTipoToqueV2::Texto, 0, enter(TCampoEntregaV2::ceObservacao)});
    // No confirm action is given: the note is not part of the Enter sequence, so confirming moves
    // the focus nowhere. The keyboard gets the note's own length limit.
    mesa_telas::DigitarAoTocar(FMemo->Campo(), {QStringLiteral("Observação da entrega"), QStringLiteral("Observação da entrega"),
                                                TTipoToqueV2::Texto, FMemo->MaxLength(), {}});
}

// Defined here, where the types held by the unique_ptr members are complete; the header just
// forward-declares some of them.
TFLancamentoEntregaRestV2::~TFLancamentoEntregaRestV2() = default;

// Points into FFotos, so it is valid no longer than this window.
controles::TCacheImagensC* TFLancamentoEntregaRestV2::CacheFotos() const { return &FFotos->cacheProdutos; }

// Uses the window's own focus widget and accepts a child of the list as well as the list itself.
bool TFLancamentoEntregaRestV2::ListaTemFoco() const {
    const QWidget* foco = focusWidget();
    return foco && (foco == FItens || FItens->isAncestorOf(foco));
}

// Names are compared exactly. An unknown name gives nullptr, which the callers in this class do
// not test for, as they pass names registered in the constructor.
controles::TBotaoFocoC* TFLancamentoEntregaRestV2::Botao(const QString& ANome) const {
    for (const auto& b : FBotoes)
        if (b.first == ANome)
            return b.second;
    return nullptr;
}

// The cards are mounted once, guarded by FCards.Nome, but the order is opened and everything
// repainted each time the window is shown.
void TFLancamentoEntregaRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    if (!FCards.Nome) {
        // Forces the pending layout to be applied now, so that the list already has its real width
        // when the cards are measured.
        if (layout())
            layout()->activate();
        FCards = MontarCardsDeItensV2(FItens, &FRegras->QItens, &FFotos->cacheProdutos, true,
                                      QStringLiteral("Nenhum item lançado"), QStringLiteral("digite o código no campo acima"));
    }
    // Has to precede the lines below: the note is read from the module's current order, and the
    // Pintar methods show what the rules loaded.
    FRegras->Abrir(FCodEntrega);
    FMemo->SetText(FDM.Campo(QStringLiteral("observacoes")).toString());
    PintarCabecalho();
    PintarItem();
    PintarItens();
    // With an editable number the user starts there, and the selected text is replaced by the
    // first key typed. Otherwise entry begins at the search.
    if (FRegras->Cabecalho().NumeroEditavel) {
        FNumero->SetFocus();
        FNumero->SelectAll();
    } else {
        Focar(TCampoEntregaV2::ceBusca);
    }
}

// Copies the header from the rules to the widgets. FPintando covers the whole method, chiefly
// because of the setChecked call on the price box.
void TFLancamentoEntregaRestV2::PintarCabecalho() {
    const auto& h = FRegras->Cabecalho();
    FPintando = true;
    Titulo()->setTitulo(h.Titulo);
    FRotuloNumero->setText(h.RotuloNumero);
    FNumeroFixo->setText(h.Numero);
    FNumeroFixo->setVisible(!h.NumeroEditavel);
    FNumero->setVisible(h.NumeroEditavel);
    FNumero->setText(h.Numero);
    FCliente->setText(h.Cliente);
    FFone->setText(h.Fone);
    FEndereco->setText(h.Endereco);
    FTipo->setText(h.Tipo);
    FRotuloObs->setText(h.RotuloObservacao);
    // Caption and value of the fee row are hidden together; the total itself comes from the rules
    // and is not affected.
    FRotulosTotais[1]->setVisible(h.TaxaVisivel);
    FTotais[1]->setVisible(h.TaxaVisivel);
    FTipo->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 10px; padding: 3px 12px;")
                             .arg(controles::ParaQColor(h.CorTipo).name()));
    FAbertura->setText(h.Abertura);
    FAplicativo->setVisible(h.Preco2Visivel);
    FAplicativo->setChecked(h.Preco2);
    Botao(QStringLiteral("repetir"))->setVisible(h.RepetirVisivel);
    FPintando = false;
}

// Shows the product being entered, or the cleared fields when there is none. FPintando keeps the
// search handler from treating the text set here as a new search.
void TFLancamentoEntregaRestV2::PintarItem() {
    auto& r = *FRegras;
    FPintando = true;
    FRotuloBusca->setText(r.RotuloProduto());
    if (r.CodProduto() > 0) {
        FBusca->setText(r.TextoBusca());
        FBusca->EsconderSugestoes();
    } else {
        FBusca->setText(QString());
    }
    // Whole quantities are shown without decimals and others with three: 2 is written with 0
    // decimals, 1.5 with 3.
    mesa_telas::EscreverNumeroNoEdit(FQtd, r.Quantidade(), r.Quantidade() == std::floor(r.Quantidade()) ? 0 : 3);
    mesa_telas::EscreverNumeroNoEdit(FUnit, r.Unitario().paraDouble(), 2);
    mesa_telas::EscreverNumeroNoEdit(FTotal, r.Total().paraDouble(), 2);
    FQtd->setEnabled(r.QuantidadeHabilitada());
    FObs->setEnabled(r.ObservacaoHabilitada());
    // Prices need both the permission given by the rules and a chosen product; without a product
    // there is nothing to price.
    FUnit->setEnabled(r.PrecoHabilitado() && r.CodProduto() > 0);
    FTotal->setEnabled(r.PrecoHabilitado() && r.CodProduto() > 0);
    FObs->setTextHint(r.DicaObservacao());
    // Cleared just when no product is pending, so a remark typed before a refused insertion
    // survives the repaint. Lancar reads the remark before painting for the same reason.
    if (r.CodProduto() <= 0)
        FObs->setText(QString());
    FPintando = false;
}

// Refreshes the item title and the totals, then asks the list to redraw. The rows are not copied
// here: the cards were bound to the rules' QItens in showEvent.
void TFLancamentoEntregaRestV2::PintarItens() {
    FTituloItens->setText(FRegras->TituloItens());
    const auto t = FRegras->Totais();
    // Same order as the captions created in the constructor.
    const Currency valores[] = {t.Produtos, t.Taxa, t.Desconto, t.Total};
    for (int i = 0; i < 4; ++i)
        FTotais[i]->setText(FormatCurr(QStringLiteral("#,##0.00"), valores[i]));
    FItens->update();
}

// Tells the rules whether the focus may stop at a value field. Fields outside this mapping, such
// as the search or the number, yield false, and so do hidden or disabled ones.
bool TFLancamentoEntregaRestV2::PodeFocar(TCampoEntregaV2 ACampo) const {
    controles::TEditC* e = ACampo == TCampoEntregaV2::ceQuantidade ? FQtd
                           : ACampo == TCampoEntregaV2::ceUnitario ? FUnit
                           : ACampo == TCampoEntregaV2::ceTotal    ? FTotal
                           : ACampo == TCampoEntregaV2::ceObservacao ? FObs
                                                                   : nullptr;
    return e && e->isVisible() && e->isEnabled();
}

// Moves the focus to a field, except that ceLancar inserts the item. That is how Enter after the
// last usable field ends in an insertion. Values without a case, ceNumero among them, do nothing.
void TFLancamentoEntregaRestV2::Focar(TCampoEntregaV2 ACampo) {
    switch (ACampo) {
    case TCampoEntregaV2::ceBusca: FBusca->SetFocus(); break;
    case TCampoEntregaV2::ceQuantidade: FQtd->SetFocus(); FQtd->SelectAll(); break;
    case TCampoEntregaV2::ceUnitario: FUnit->SetFocus(); FUnit->SelectAll(); break;
    case TCampoEntregaV2::ceTotal: FTotal->SetFocus(); FTotal->SelectAll(); break;
    case TCampoEntregaV2::ceObservacao: FObs->SetFocus(); break;
    case TCampoEntregaV2::ceLancar: Lancar(); break;
    default: break;
    }
}

// Reverse of the mapping in Focar: from the inner edit that has the keys to the field it stands
// for. Anything else, including a null focus widget, gives ceNenhum.
TCampoEntregaV2 TFLancamentoEntregaRestV2::CampoDe(QObject* o) const {
    if (o == FQtd->EditNativo())
        return TCampoEntregaV2::ceQuantidade;
    if (o == FUnit->EditNativo())
        return TCampoEntregaV2::ceUnitario;
    if (o == FTotal->EditNativo())
        return TCampoEntregaV2::ceTotal;
    if (o == FObs->EditNativo())
        return TCampoEntregaV2::ceObservacao;
    if (o == FNumero->EditNativo())
        return TCampoEntregaV2::ceNumero;
    if (o == FBusca->EditNativo())
        return TCampoEntregaV2::ceBusca;
    return TCampoEntregaV2::ceNenhum;
}

// Paints first because that enables or disables the value fields, and PodeFocar depends on it. If
// the rules answer ceLancar, the item is inserted at once with no further typing.
void TFLancamentoEntregaRestV2::DepoisDeEscolher() {
    PintarItem();
    Focar(FRegras->CampoDepoisDeEscolher([this](TCampoEntregaV2 c) { return PodeFocar(c); }));
}

// Turns the typed text into a product. When that fails, the suggestions open only if no product is
// chosen and the search left rows to pick from.
void TFLancamentoEntregaRestV2::Resolver() {
    if (FRegras->ResolverBusca(FBusca->Text()) == entrega::TResultadoBuscaV2::rbSucesso)
        DepoisDeEscolher();
    else if (FRegras->CodProduto() <= 0 && !FComum->QProdutos.IsEmpty())
        FBusca->MostrarSugestoes();
}

// Inserts the current item. The focused field is noted first, because painting may disable it and
// move the focus; the rules use it to decide where the user goes next. The list is scrolled to its
// last line even when the insertion is refused.
void TFLancamentoEntregaRestV2::Lancar() {
    const TCampoEntregaV2 campo = CampoDe(focusWidget());
    const auto destino = FRegras->LancarItem(FObs->Text(), campo);
    PintarItem();
    PintarItens();
    if (FRegras->TemLinhas()) {
        FRegras->QItens.Last();
        FItens->RolarParaOFim();
    }
    // The destination goes through Focar, so an answer of ceLancar here would run this method
    // again.
    Focar(destino);
}

// Gives Enter its meaning inside the fields and Del its meaning on the list. Returning true ends
// the key there, so Enter does not go on to the dialog, where Qt would press the default button.
bool TFLancamentoEntregaRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return TJanelaDialogoV2::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Typing on the list goes to the search box (the list's own rule).
    if (o == FItens) {
        if (k->key() == Qt::Key_Delete) {
            Botao(QStringLiteral("apagar"))->Click();
            return true;
        }
        return TJanelaDialogoV2::eventFilter(o, e);
    }
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return TJanelaDialogoV2::eventFilter(o, e);
    const TCampoEntregaV2 c = CampoDe(o);
    if (c == TCampoEntregaV2::ceBusca) {
        Resolver();
        return true;
    }
    if (c == TCampoEntregaV2::ceNumero) {
        Focar(TCampoEntregaV2::ceBusca);
        return true;
    }
    // ProximoCampo asks PodeFocar which fields can be entered. If the two prices are disabled, for
    // instance, PodeFocar answers false for both and true for an enabled remark.
    if (c != TCampoEntregaV2::ceNenhum) {
        Focar(entrega::TRegrasLancamentoEntregaV2::ProximoCampo(c, [this](TCampoEntregaV2 x) { return PodeFocar(x); }));
        return true;
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// Receives the keys that the focused widget did not use. Accepting the event stops it from
// travelling on to a parent.
void TFLancamentoEntregaRestV2::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape: e->accept(); reject(); return;
    case Qt::Key_F2: e->accept(); Botao(QStringLiteral("alterar"))->Click(); return;
    case Qt::Key_F3: e->accept(); BotaoConfirmar()->Click(); return;
    case Qt::Key_F4: e->accept(); Botao(QStringLiteral("cliente"))->Click(); return;
    case Qt::Key_F6: e->accept(); Botao(QStringLiteral("repetir"))->OnClick(); return;
    case Qt::Key_F9: e->accept(); Focar(TCampoEntregaV2::ceBusca); return;
    // Del removes a line just while the list has the focus; elsewhere it goes on to the base
    // class, so that it cannot delete an item while the user is in a field.
    case Qt::Key_Delete:
        if (ListaTemFoco()) {
            e->accept();
            Botao(QStringLiteral("apagar"))->Click();
            return;
        }
        break;
    default: break;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

// Calls done directly because reject is overridden here to run the cancellation, which has already
// been settled when this is reached.
void TFLancamentoEntregaRestV2::Sair(bool AFechou) { QDialog::done(AFechou ? QDialog::Accepted : QDialog::Rejected); }

// Runs the window modally on the stack and takes the answer from the rules, not from the dialog's
// result code.
bool TFLancamentoEntregaRestV2::Executar(entrega::TDMEntrega& ADM, int ACodEntrega) {
    TFLancamentoEntregaRestV2 f(ADM, ACodEntrega);
    mesa_telas::ExibirModalV2(&f);
    return f.Regras().Fechou();
}

} // namespace mesalto::entrega_telas
