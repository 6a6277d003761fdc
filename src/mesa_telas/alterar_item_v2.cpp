/*
 * Runs the dialog that changes one value of a consumption line: quantity, unit price, discount or
 * surcharge. Preparar hands the line and the mode to FRegras, showEvent loads the line and fills
 * the widgets, each edit refreshes the preview through AtualizarResumo, and Confirmar saves
 * through the rules. Texts, permission and the outcome of a save come from FRegras; the widgets
 * only show them. Preparar has to run before the dialog is shown, because showEvent reads the mode
 * and loads the line at once. FMolduraValor and FValor follow the mode and are what the preview,
 * the save and the Enter key work on.
 */
#include "mesa_telas/alterar_item_v2.h"

#include "controles/cards/toolbar.h"
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/foto_card.h"
#include "controles/foundation/cor.h"
#include "controles/grid/teclado_layout.h"
#include "mesa_telas/caches_comum_v2.h"
#include "controles/foundation/aviso.h"
#include "controles/grid/teclado_numerico.h"
#include "controles/grid/icone_solto.h"
#include "controles/grid/marcador.h"
#include "controles/grid/valor.h"
#include "controles/grid/valores.h"
#include "controles/foundation/glifo_botao.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/nucleo/formatador.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace mesalto::mesa_telas {

namespace {
// The parent widget owns the label. Labels created with an empty text get theirs in showEvent or,
// for the reprint detail, in AtualizarResumo.
QLabel* texto(const QString& t, int px, const QString& cor, bool negrito, QWidget* pai) {
    auto* l = new QLabel(t, pai);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(negrito);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cor));
    return l;
}
} // namespace

// Builds the widgets for every mode once; what depends on the line waits for showEvent. An empty
// ATeclado takes the workstation's setting, while true or false overrides it. The choice is read
// only here, so a later change of the setting does not reach an open dialog.
TFAlterarItemRestV2::TFAlterarItemRestV2(mesa::TController_Mesa* AControlador, mesa::IItemEntregaV2* AEntrega,
                                         std::optional<bool> ATeclado, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Alterar item"), QStringLiteral("#33496B"), APai),
      FRegras(AControlador, AEntrega), FTecladoNaTela(ATeclado ? *ATeclado : RestV2().TecladoNaTela()) {
    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(0);
    auto* campos = new QWidget(Corpo());
    campos->setFixedWidth(400);
    auto* lc = new QVBoxLayout(campos);
    lc->setContentsMargins(16, 0, 16, 0);
    lc->setSpacing(6);
    FItemNome = texto({}, 14, QStringLiteral("#1B1F24"), true, campos);
    FItemAgora = texto({}, 12, QStringLiteral("#5C6470"), false, campos);
    // The line: product photo (through the dialog's own cache) beside the name and the current state.
    FCacheFotos = new controles::TCacheImagensC(this);
    FCacheFotos->setPedirAoConsultar(true);
    FFoto = new controles::TFotoCardC(campos);
    FFoto->setFixedSize(52, 53);
    FFoto->setImagens(FCacheFotos);
    FFoto->setCorSelo(controles::DeQColor(QColor(QStringLiteral("#1F3552"))));
    auto* linhaItem = new QHBoxLayout;
    linhaItem->setSpacing(10);
    auto* textosItem = new QVBoxLayout;
    textosItem->setSpacing(2);
    textosItem->addWidget(FItemNome);
    textosItem->addWidget(FItemAgora);
    linhaItem->addWidget(FFoto);
    linhaItem->addLayout(textosItem, 1);
    lc->addLayout(linhaItem);
    lc->addSpacing(4);
    // One value control per mode, typed by cents and starting empty; only the
    // mode's one shows. The old value is the seal inside the frame.
    static const char* const nomes[] = {"qtdNova", "vlPreco", "vlDesconto", "vlAcrescimo"};
    static const char* const rotulos[] = {"Nova quantidade", "Novo preço unitário", "Desconto (%)", "Acréscimo (%)"};
    // The position in these arrays is the integer value of TModoAlterarItemV2, which later indexes
    // FCampos directly. Names, labels and enum must keep the same order, and a new mode needs the
    // array size and the loop in showEvent to grow with them.
    for (int i = 0; i < 4; ++i) {
        auto* v = new controles::TValorC(campos);
        v->setObjectName(QLatin1String(nomes[i]));
        v->setRotulo(QString::fromUtf8(rotulos[i]));
        v->SetDigitacaoPorCentavos(true);
        v->SetComecarVazio(true);
        v->setPosicaoSelo(controles::psEsquerda);
        QFont fv = v->Campo()->font();
        fv.setPixelSize(18);
        v->Campo()->setFont(fv);
        // 60 pixels is a floor: an ideal height of 52 becomes 60, while one of 66 is kept.
        v->setFixedHeight(std::max(v->AlturaIdeal(), 60));
        v->OnChange = [this](controles::TValorC*) { AtualizarResumo(); };
        v->hide();
        lc->addWidget(v);
        FCampos[i] = v;
    }
    // Only limits that hold for any line are set here. The quantity's decimals, minimum and unit
    // depend on the loaded line and come in showEvent. The surcharge gets no maximum here, unlike
    // the discount, which stops at 100.
    FCampos[int(mesa::TModoAlterarItemV2::maQuantidade)]->SetMaximo(9999);
    FCampos[int(mesa::TModoAlterarItemV2::maPreco)]->SetMostrarMoeda(true);
    FCampos[int(mesa::TModoAlterarItemV2::maPreco)]->SetCasas(2);
    for (auto m : {mesa::TModoAlterarItemV2::maDesconto, mesa::TModoAlterarItemV2::maAcrescimo}) {
        FCampos[int(m)]->SetUnidade(QStringLiteral("%"));
        FCampos[int(m)]->SetCasas(2);
    }
    FCampos[int(mesa::TModoAlterarItemV2::maDesconto)]->SetMaximo(100);
    // Gives both pointers a valid target before the first show; showEvent moves them to the mode's
    // control.
    FMolduraValor = FCampos[0];
    FValor = FMolduraValor->Campo();
    lc->addSpacing(8);
    auto* totais = new QHBoxLayout;
    auto* agora = new QVBoxLayout;
    agora->addWidget(texto(QStringLiteral("TOTAL AGORA"), 11, QStringLiteral("#8A94A3"), true, campos));
    FTotalAgora = texto({}, 15, QStringLiteral("#1B1F24"), false, campos);
    agora->addWidget(FTotalAgora);
    auto* depois = new QVBoxLayout;
    auto* rotDepois = texto(QStringLiteral("TOTAL DEPOIS"), 11, QStringLiteral("#8A94A3"), true, campos);
    rotDepois->setAlignment(Qt::AlignRight);
    depois->addWidget(rotDepois);
    FTotalDepois = texto(QStringLiteral("—"), 19, QStringLiteral("#1B1F24"), true, campos);
    FTotalDepois->setAlignment(Qt::AlignRight);
    depois->addWidget(FTotalDepois);
    totais->addLayout(agora);
    auto* seta = new controles::TIconeSoltoC(campos);
    seta->setIcone(controles::icAvancar);
    seta->setCor(controles::DeQColor(QColor(QStringLiteral("#8A94A3"))));
    seta->setFixedSize(20, 20);
    totais->addWidget(seta);
    totais->addLayout(depois, 1);
    lc->addLayout(totais);
    FLinhaReimprimir = new QWidget(campos);
    FLinhaReimprimir->setObjectName(QStringLiteral("pnReimprimir"));
    FLinhaReimprimir->setFixedHeight(28);
    auto* lr = new QHBoxLayout(FLinhaReimprimir);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->setSpacing(6);
    auto* impressora = new controles::TIconeSoltoC(FLinhaReimprimir);
    impressora->setIcone(controles::icImpressora);
    impressora->setCor(controles::DeQColor(QColor(QStringLiteral("#5C6470"))));
    impressora->setFixedSize(20, 20);
    FIconeReimprimir = impressora;
    FRotuloReimprimir = texto(QStringLiteral("Reimprimir produção"), 13, QStringLiteral("#1B1F24"), false,
                              FLinhaReimprimir);
    FDetalhe = texto({}, 11, QStringLiteral("#5C6470"), false, FLinhaReimprimir);
    FReimprimir = new controles::TCheckFocoC(FLinhaReimprimir);
    FReimprimir->setObjectName(QStringLiteral("ckReimprimir"));
    // Starts marked even when the row ends up hidden, which is why Confirmar also tests the row's
    // visibility.
    FReimprimir->SetMarcado(true);
    FReimprimir->setFixedSize(FReimprimir->LarguraIdeal(), std::max(FReimprimir->AlturaIdeal(), 24));
    lr->addWidget(impressora);
    lr->addWidget(FRotuloReimprimir);
    lr->addWidget(FDetalhe, 1);
    lr->addWidget(FReimprimir);
    // The icon, the label and the detail toggle the check.
    for (QWidget* w : {static_cast<QWidget*>(impressora), static_cast<QWidget*>(FRotuloReimprimir),
                       static_cast<QWidget*>(FDetalhe)})
        w->installEventFilter(this);
    lc->addWidget(FLinhaReimprimir);
    lc->addStretch(1);
    colunas->addWidget(campos);

    FColTeclado = new QWidget(Corpo());
    FColTeclado->setFixedWidth(326);
    auto* lt = new QVBoxLayout(FColTeclado);
    lt->setContentsMargins(0, 0, 12, 0);
    FTeclado = new controles::TTecladoNumericoC(FColTeclado);
    FTeclado->DigitarNoFoco = true;
    FTeclado->SetAlturaTecla(48);
    FTeclado->SetEspacamento(6);
    FTeclado->SetMostrarVisor(false);
    FTeclado->SetPosicaoExtras(controles::peColuna);
    QFont fonteExtras = FTeclado->font();
    fonteExtras.setPixelSize(12); // "Próximo" and its arrow fit the narrow column
    FTeclado->SetFonteExtras(fonteExtras);
    auto& proximo = FTeclado->Acrescentar(QStringLiteral("Proximo"), QStringLiteral("Próximo"), controles::icSetaDireita);
    proximo.Acao = controles::aeEnter;
    proximo.IconeADireita = true;
    FTeclado->Acrescentar(QStringLiteral("Limpar"), QStringLiteral("Limpar")).Acao = controles::aeLimpar;
    // "Próximo" is the Enter key of the focused control: on the value it confirms.
    FTeclado->OnTeclaEnter = [this](controles::TTecladoNumericoC*) {
        // With no focused widget the key goes to the dialog itself. sendEvent delivers at once and
        // takes no ownership, so the event can live on the stack; a key the target ignores travels
        // up to its parents and so reaches keyPressEvent.
        QWidget* alvo = focusWidget() ? focusWidget() : this;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(alvo, &enter);
    };
    lt->addWidget(FTeclado);
    colunas->addWidget(FColTeclado);
    LayoutCorpo()->setContentsMargins(0, 14, 0, 8);
    LayoutCorpo()->addLayout(colunas);

    BotaoCancelar()->setFixedWidth(122);
    // A second confirm button for the layout without the keypad. It takes its style and accent
    // from the standard one so that both look alike, and showEvent leaves just one of the two
    // visible.
    FCompacto = new controles::TBotaoFocoC(BotaoCancelar()->parentWidget());
    FCompacto->setFixedWidth(246);
    FCompacto->setMinimumHeight(40);
    FCompacto->setEstilo(BotaoConfirmar()->Estilo());
    FCompacto->setCorAcento(BotaoConfirmar()->CorAcento());
    FCompacto->Glifo()->setIcone(controles::icCheck);
    BotaoConfirmar()->Glifo()->setIcone(controles::icCheck);
    // The pencil on the title; the pill says where the line is.
    Titulo()->setIconeTitulo(controles::icLapis);
    // Index 1 places it after the first entry of the button row. The cast is unchecked and relies
    // on the base dialog laying that row out with a QHBoxLayout.
    static_cast<QHBoxLayout*>(BotaoCancelar()->parentWidget()->layout())->insertWidget(1, FCompacto);

    BotaoConfirmar()->OnClick = [this] { Confirmar(); };
    FCompacto->OnClick = [this] { Confirmar(); };
}

// Returns the whole column with its margins, the widget that showEvent hides; TecladoNumerico()
// gives the keypad itself.
QWidget* TFAlterarItemRestV2::Teclado() const { return FColTeclado; }

// A mouse release on the icon, the label or the detail counts as a click on the check, which
// widens the touch target. Returning true ends the event there; everything else goes on to the
// base class.
bool TFAlterarItemRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease &&
        (o == FIconeReimprimir || o == FRotuloReimprimir || o == FDetalhe)) {
        FReimprimir->Alternar();
        return true;
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// The loader keeps a reference to ADM, so the data module must outlive this dialog. It has to be
// set before the dialog is shown, since showEvent is where the photo gets its key.
void TFAlterarItemRestV2::UsarFotosDe(mesa::TDMComumRestV2& ADM) {
    FCacheFotos->OnCarregarLote = [&ADM](controles::TCacheImagensC*, const QStringList& chaves,
                                         controles::TDestinoImagensC& destino) {
        TCachesComumRestV2::CarregarLoteDeProdutos(ADM, chaves, destino);
    };
}

// Only stores the request in the rules; no widget changes until the dialog is shown.
void TFAlterarItemRestV2::Preparar(int ASequencia, mesa::TModoAlterarItemV2 AModo, const QString& AUnidade,
                                   bool AFracionavel, mesa::TOrigemItemV2 AOrigem) {
    FRegras.Preparar(ASequencia, AModo, AUnidade, AFracionavel, AOrigem);
}

// Runs on every show, so showing the dialog again reloads the line and drops what was typed. The
// title and the reprint row are read before Carregar and must therefore be known from Preparar
// alone; the item's own data is read after it.
void TFAlterarItemRestV2::showEvent(QShowEvent* e) {
    using M = mesa::TModoAlterarItemV2;
    const M modo = FRegras.Modo();
    Titulo()->setTitulo(FRegras.Titulo());
    FLinhaReimprimir->setVisible(FRegras.ReimpressaoVisivel());
    FColTeclado->setVisible(FTecladoNaTela);
    BotaoConfirmar()->setVisible(FTecladoNaTela);
    FCompacto->setVisible(!FTecladoNaTela);
    // The widths follow the columns: 400 for the fields plus 326 for the keypad is 726 inside 728,
    // and 400 alone sits inside 402. Changing a column width means changing these too.
    setFixedSize(FTecladoNaTela ? 728 : 402, 350);
    // Problems met while loading appear as a notice inside the dialog: an error tone stays an
    // error, any other tone becomes a warning. The dialog stays open, and PodeConfirmar decides
    // below whether the buttons work.
    FRegras.Carregar([this](const QString& t, mesa::TTomAvisoV2 tom) {
        Aviso()->Mostrar(t, tom == mesa::TTomAvisoV2::taErro ? controles::TTomAvisoC::taErro
                                                             : controles::TTomAvisoC::taAlerta);
    });
    FItemNome->setText(FRegras.Descricao());
    // A code of zero or less means none: the photo gets an empty key and the seal an empty text.
    FFoto->setChave(FRegras.CodProduto() > 0 ? QString::number(FRegras.CodProduto()) : QString());
    FFoto->setTextoSelo(FRegras.CodProdutoPedido() > 0 ? QString::number(FRegras.CodProdutoPedido()) : QString());
    // The space belongs to the unit, so a line without one leaves no double gap before the × sign.
    // All four texts go into one arg call, which keeps a percent sequence inside the unit from
    // being taken as a placeholder.
    FItemAgora->setText(QStringLiteral("agora %1%2 × %3 = %4")
                            .arg(mesa::FormatarQuantidadeV2(FRegras.Quantidade()),
                                 FRegras.Unidade().isEmpty() ? QString() : QLatin1Char(' ') + FRegras.Unidade(),
                                 FormatarMoeda(FRegras.Preco()), FormatarMoeda(FRegras.ValorTotal())));
    FTotalAgora->setText(FormatarMoeda(FRegras.ValorTotal()));
    Titulo()->setTextoPill(FRegras.TextoPill());
    Titulo()->setCorPill(controles::TColor(FRegras.CorPill()));
    Titulo()->setMostrarPill(!FRegras.TextoPill().isEmpty());
    for (int i = 0; i < 4; ++i)
        FCampos[i]->setVisible(i == int(modo));
    // Moved before the settings below, so that a change reported by the quantity control is
    // previewed against the field of the current mode.
    FMolduraValor = FCampos[int(modo)];
    FValor = FMolduraValor->Campo();
    auto* qtd = FCampos[int(M::maQuantidade)];
    // These values come from the loaded line and are only right after Carregar.
    qtd->SetCasas(FRegras.CasasQuantidade());
    qtd->SetMinimo(FRegras.MinimoQuantidade());
    qtd->SetUnidade(FRegras.Unidade());
    qtd->setTextoSelo(FRegras.SeloQuantidade());
    FCampos[int(M::maPreco)]->setTextoSelo(FRegras.SeloPreco());
    FTeclado->SetModo(FRegras.TecladoInteiro() ? controles::tnInteiro : controles::tnDecimal);
    BotaoConfirmar()->setEnabled(FRegras.PodeConfirmar());
    FCompacto->setEnabled(FRegras.PodeConfirmar());
    // The field starts empty because the old value is shown by the seal. The explicit refresh is
    // needed since clearing an already empty field reports no change.
    FValor->clear();
    AtualizarResumo();
    TJanelaDialogoV2::showEvent(e);
    // Comes last, once the mode's field is visible, so typing goes straight to it and Enter
    // confirms.
    FValor->setFocus();
}

// What the field shows is the value (typed by cents or written whole).
double TFAlterarItemRestV2::ValorDigitado() const {
    // Empty or unreadable text counts as 0, both for the preview and for the save; what a 0 means
    // is left to the rules.
    double v = 0;
    return controles::TValoresC::Interpretar(FValor->text(), v) ? v : 0;
}

// Recomputes everything that depends on the typed value. Both confirm buttons get the same state
// and text, so it does not matter which one is on screen.
void TFAlterarItemRestV2::AtualizarResumo() {
    const auto r = FRegras.Resumo(ValorDigitado());
    FTotalDepois->setText(r.TotalDepois);
    // the value control's limit: above it nothing can be confirmed
    FMolduraValor->setErro(r.ForaDoLimite);
    FMolduraValor->setTextoErro(r.ForaDoLimite ? r.TextoLimite : QString());
    // Both conditions are needed: returning below the limit must not enable a line that the rules
    // refuse to change.
    BotaoConfirmar()->setEnabled(FRegras.PodeConfirmar() && !r.ForaDoLimite);
    FCompacto->setEnabled(FRegras.PodeConfirmar() && !r.ForaDoLimite);
    BotaoConfirmar()->setTexto(r.TextoConfirmar);
    FCompacto->setTexto(r.TextoConfirmar);
    FDetalhe->setText(r.DetalheReimpressao);
}

// The Enter key gets here without passing through a button, so a disabled button alone would not
// stop it; hence the check at the start.
void TFAlterarItemRestV2::Confirmar() {
    if (!FRegras.PodeConfirmar())
        return;
    // The visibility test keeps a hidden row, whose check is marked from the start, from asking
    // for a reprint. When the save is refused, the notice is shown and the dialog stays open with
    // the typed value.
    const bool ok = FRegras.Confirmar(ValorDigitado(), FReimprimir->isVisible() && FReimprimir->Marcado(),
                                      [this](const QString& t, mesa::TTomAvisoV2 tom) {
                                          Aviso()->Mostrar(t, tom == mesa::TTomAvisoV2::taErro
                                                                  ? controles::TTomAvisoC::taErro
                                                                  : controles::TTomAvisoC::taAlerta);
                                      });
    if (ok) {
        // Set before closing, because Executar reads it after the modal loop ends; a cancelled
        // dialog leaves it false.
        FAlterou = true;
        accept();
    }
}

void TFAlterarItemRestV2::keyPressEvent(QKeyEvent* e) {
    // Only Enter on the value field confirms; with the focus elsewhere the base class handles the
    // key. The keypad's "Próximo" takes this same path.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == FValor) {
        e->accept();
        Confirmar();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

// Blocks until the dialog closes and returns true only when a change was saved. A null ADM just
// leaves the photo without a loader.
bool TFAlterarItemRestV2::Executar(mesa::TController_Mesa* AControlador, mesa::IItemEntregaV2* AEntrega,
                                   int ASequencia, mesa::TModoAlterarItemV2 AModo, const QString& AUnidade,
                                   bool AFracionavel, mesa::TOrigemItemV2 AOrigem, mesa::TDMComumRestV2* ADM) {
    TFAlterarItemRestV2 f(AControlador, AEntrega);
    if (ADM)
        f.UsarFotosDe(*ADM);
    f.Preparar(ASequencia, AModo, AUnidade, AFracionavel, AOrigem);
    ExibirModalV2(&f);
    return f.Alterou();
}

} // namespace mesalto::mesa_telas
