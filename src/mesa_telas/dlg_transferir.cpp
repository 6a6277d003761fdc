/*
 * Moves a table's whole consumption, or one item of it, to another table through two modal
 * dialogs. Each dialog's Executar builds it, hands it the origin through Preparar, shows it and
 * then reads back the flag and destination code that Confirmar left. Showing a dialog loads its
 * queries and resets the input, typing or tapping refreshes the destination, and the controller
 * makes the move only on confirmation. The item dialog may have to open a free destination first,
 * and when the move then fails it calls the undo function below to free that table again.
 */
#include "mesa_telas/dlg_transferir.h"

#include "controles/cards/badge.h"
#include "controles/cards/edit.h"
#include "controles/cards/foto_card.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/grid/teclado_numerico.h"
#include "domain/entidades/mesa.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/acoes_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/funcoes_mesa_v2.h"
#include "mesa/travas.h"
#include "mesa_telas/caches_comum_v2.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "mesa_telas/toque_campo.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/log.h"

#include <stdexcept>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::mesa_telas {

using controles::TTomAvisoC;
using domain::TAcaoMesa;

// Frees a table that was opened only to receive something that never arrived, and closes its order
// as cancelled. True means both updates were confirmed; each false return comes before any update,
// so the table and the order stay as they were.
bool DesfazerAberturaVaziaV2(bd::Conexao& AConexao, int ACodMesa, int ACodPedido) {
    if (ACodMesa <= 0 || ACodPedido <= 0)
        return false;
    bd::Transacao t(AConexao);
    // The table is locked before its state is read, so the check below and the updates after it
    // speak of the same state. Its order is locked only once the table is known to hold it.
    mesa::TravarMesas(AConexao, {ACodMesa});
    // All three conditions must hold: a table already freed, no longer 'ABERTA' or holding another
    // order gives no row, and nothing is undone.
    const auto r = AConexao.executar(
        QStringLiteral("select 1 from mesa where codmesa = :m and codpedido = :p and status = 'ABERTA'"),
        {{QStringLiteral("m"), ACodMesa}, {QStringLiteral("p"), ACodPedido}});
    if (r.linhas() == 0)
        return false;
    mesa::TravarPedidos(AConexao, {ACodPedido});
    // Any row counts, as the query does not look at the item's state: an order whose only item was
    // cancelled is not treated as empty.
    const auto itens = AConexao.executar(QStringLiteral("select 1 from produtopedido where codpedido = :p limit 1"),
                                         {{QStringLiteral("p"), ACodPedido}});
    if (itens.linhas() > 0)
        return false;
    // Clears the customer names, phone and last item time along with the order link, so the next
    // opening does not inherit them.
    AConexao.executar(QStringLiteral("update mesa set status = 'LIVRE', nomecliente = '', fecharmesa = false, "
                                     "codpedido = null, telefonecliente = '', nomecliente2 = '', dataultimoitem = null "
                                     "where codmesa = :m"),
                      {{QStringLiteral("m"), ACodMesa}});
    // The order row is kept and marked both closed and cancelled instead of being deleted. It
    // shares the table's transaction, so a free table is not left with its order still running.
    AConexao.executar(QStringLiteral("update pedido set fechado = true, cancelado = true where codpedido = :p"),
                      {{QStringLiteral("p"), ACodPedido}});
    t.confirmar();
    return true;
}

// ---------------------------------------------------------------- whole table

TRegrasTransferirMesaV2::TRecusa TRegrasTransferirMesaV2::Validar(
    const QString& AOrigem, const QString& ADestino, const std::function<int(const QString&)>& ACodigoPorNome,
    QString& AAviso) {
    // Both names are trimmed before any check, and the first refusal wins. With origin "Mesa 5"
    // and destination " mesa 5 ", trimming and the case-insensitive comparison give MesmaMesa, and
    // the lookup is not called.
    const QString origem = AOrigem.trimmed(), destino = ADestino.trimmed();
    AAviso.clear();
    if (origem.isEmpty()) {
        AAviso = QStringLiteral("Nenhuma mesa de origem informada.");
        return TRecusa::SemOrigem;
    }
    if (destino.isEmpty()) {
        AAviso = QStringLiteral("Informe a mesa de destino.");
        return TRecusa::SemDestino;
    }
    if (origem.compare(destino, Qt::CaseInsensitive) == 0) {
        AAviso = QStringLiteral("Origem e destino são a mesma mesa.");
        return TRecusa::MesmaMesa;
    }
    // The lookup comes last, so it only receives a non-blank name that differs from the origin.
    // Code 0 means no such table, and a missing lookup function is refused in the same way.
    if (!ACodigoPorNome || ACodigoPorNome(destino) == 0) {
        AAviso = QStringLiteral("Mesa \"%1\" não localizada.").arg(destino);
        return TRecusa::NaoLocalizada;
    }
    return TRecusa::Nenhuma;
}

// Builds the fixed layout only; the origin and destination data are read in showEvent. The common
// data module is created first because the restaurant module receives a pointer to it.
TFTransferirMesaRestV2::TFTransferirMesaRestV2(bd::Conexao& AConexao, std::optional<bool> ATeclado, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Transferir mesa"), QStringLiteral("#33496B"), APai), FConexao(AConexao),
      FTeclado(ATeclado) {
    FComum = std::make_unique<mesa::TDMComumRestV2>(AConexao);
    FDM = std::make_unique<mesa::TDMRestauranteV2>(AConexao, FComum.get());
    Titulo()->setIconeTitulo(controles::icTransferir);
    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(16);
    auto* esquerda = new QVBoxLayout;
    esquerda->setSpacing(8);
    esquerda->addWidget(RotuloDlg(QStringLiteral("SAI DA MESA"), 11, QStringLiteral("#5C6470"), true, Corpo()));
    FCartao = new TCartaoMesaDlg(Corpo());
    esquerda->addWidget(FCartao);
    esquerda->addWidget(
        RotuloDlg(QStringLiteral("↓  o consumo inteiro vai para"), 13, QStringLiteral("#5C6470"), false, Corpo()));
    FDestino = new controles::TEditC(Corpo());
    FDestino->setRotulo(QStringLiteral("Mesa de destino"));
    QFont f = FDestino->Campo()->font();
    f.setPixelSize(20);
    FDestino->Campo()->setFont(f);
    // The field gets at least 64 pixels: an ideal height of 58 becomes 64, while one of 70 is
    // kept.
    FDestino->setFixedHeight(std::max(FDestino->AlturaIdeal(), 64));
    esquerda->addWidget(FDestino);
    esquerda->addStretch(1);
    colunas->addLayout(esquerda, 1);
    FTecladoNum = TecladoInteiroDlg(this, Corpo());
    colunas->addWidget(FTecladoNum);
    LayoutCorpo()->addLayout(colunas);
    BotaoCancelar()->setToolTip(QStringLiteral("Esc"));
    BotaoConfirmar()->setTexto(QStringLiteral("Transferir"));
    BotaoConfirmar()->OnClick = [this] { Confirmar(); };
    QObject::connect(FDestino->Campo(), &QLineEdit::textChanged, this, [this] { AtualizarSelo(); });
    FDestino->Campo()->installEventFilter(this);
}

// Defaulted here, where the data module types are complete, as unique_ptr needs the full type to
// destroy what it holds.
TFTransferirMesaRestV2::~TFTransferirMesaRestV2() = default;

QWidget* TFTransferirMesaRestV2::Teclado() const { return FTecladoNum; }

// Runs on every show, so the origin card, the destination list and the typed text start fresh each
// time. FNomeOrigem must be set before the dialog is shown.
void TFTransferirMesaRestV2::showEvent(QShowEvent* e) {
    // Must precede the rest: the card and the pill read the origin query just below, and
    // AtualizarSelo searches the destination one.
    FDM->CarregarTransferencia(FNomeOrigem);
    const bool temOrigem = !FComum->QMesaOrigem.IsEmpty();
    if (temOrigem) {
        FCartao->Carregar(FComum->QMesaOrigem, QStringLiteral("detalhe"));
        Titulo()->setTextoPill(FComum->QMesaOrigem.FieldByName(QStringLiteral("textopill")).AsString());
    } else {
        FCartao->Limpar();
    }
    Titulo()->setMostrarPill(temOrigem);
    // The keypad's visibility and the dialog's width are decided together: 780 pixels with the
    // keypad, 460 without it.
    const bool teclado = TecladoDlg(FTeclado);
    FTecladoNum->setVisible(teclado);
    setFixedWidth(teclado ? 780 : 460);
    FDestino->setText({});
    // Called explicitly because clearing a field that is already empty emits no textChanged, and
    // the seal and button text would then keep their old values.
    AtualizarSelo();
    adjustSize();
    TJanelaDialogoV2::showEvent(e);
    FDestino->Campo()->setFocus();
}

// Gives the typed name immediate feedback in one of three states: blank shows no seal, a known
// table shows its own seal and button text, and an unknown one shows the not-found seal. It does
// not disable the button; Confirmar does the refusing.
void TFTransferirMesaRestV2::AtualizarSelo() {
    const QString nome = FDestino->Campo()->text().trimmed();
    auto& q = FDM->QMesaDestino;
    // Locate leaves the query on the row it found, and the field reads below depend on that. The
    // query must be active before it is searched.
    const bool achou = !nome.isEmpty() && q.Active() && q.Locate(QStringLiteral("nome"), nome);
    if (nome.isEmpty()) {
        FDestino->setTextoSelo({});
    } else if (achou) {
        FDestino->setTextoSelo(q.FieldByName(QStringLiteral("textoselo")).AsString());
        // Finding the table is not enough for green: a found table whose corselo is anything but
        // "Sucesso" gets the same red as an unknown name.
        FDestino->setCorSelo(q.FieldByName(QStringLiteral("corselo")).AsString() == QLatin1String("Sucesso")
                                 ? controles::DeQColor(QColor(QStringLiteral("#2E7D4F")))
                                 : controles::DeQColor(QColor(QStringLiteral("#A32D2D"))));
    } else {
        FDestino->setTextoSelo(QStringLiteral("✕ NÃO ENCONTRADA"));
        FDestino->setCorSelo(controles::DeQColor(QColor(QStringLiteral("#A32D2D"))));
    }
    BotaoConfirmar()->setTexto(achou ? q.FieldByName(QStringLiteral("textobotao")).AsString()
                                     : QStringLiteral("Transferir"));
}

// Enter in the destination field, from the keyboard or the number pad, only moves the focus to the
// confirm button. The key is consumed so the base dialog does not act on it as well.
bool TFTransferirMesaRestV2::eventFilter(QObject* o, QEvent* e) {
    if (o == FDestino->Campo() && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            BotaoConfirmar()->setFocus();
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// Validates the names, asks the controller for the transfer and closes only on the expected
// answer. Every refusal or failure leaves the dialog open with the typed name in place.
void TFTransferirMesaRestV2::Confirmar() {
    const QString titulo = QStringLiteral("Transferir mesa");
    const QString origem = FNomeOrigem.trimmed(), destino = FDestino->Campo()->text().trimmed();
    auto controlador = mesa::CriarControllerMesa(FConexao);
    QString aviso;
    const auto recusa = TRegrasTransferirMesaV2::Validar(
        origem, destino,
        [&](const QString& n) {
            // The controller raises for a name no table has: refused below as not found.
            try {
                return controlador->CodigoMesaPorNome(n);
            } catch (const std::out_of_range&) {
                return 0;
            }
        },
        aviso);
    // A missing origin cannot be corrected in this dialog, so it gets a message of its own. The
    // other refusals concern the typed name: they appear in the dialog's notice and put the focus
    // back on the field.
    switch (recusa) {
    case TRegrasTransferirMesaV2::TRecusa::SemOrigem:
        mesa::InformarV2(titulo, aviso);
        return;
    case TRegrasTransferirMesaV2::TRecusa::SemDestino:
    case TRegrasTransferirMesaV2::TRecusa::MesmaMesa:
    case TRegrasTransferirMesaV2::TRecusa::NaoLocalizada:
        Aviso()->Mostrar(aviso, recusa == TRegrasTransferirMesaV2::TRecusa::NaoLocalizada ? TTomAvisoC::taErro
                                                                                          : TTomAvisoC::taAlerta);
        FDestino->Campo()->setFocus();
        return;
    case TRegrasTransferirMesaV2::TRecusa::Nenhuma:
        break;
    }
    mesa::MostrarAguarde(QStringLiteral("Transferindo a mesa…"),
                         QStringLiteral("passando a conta da %1 para a %2").arg(origem, destino));
    std::unique_ptr<TAcaoMesa> r;
    try {
        // A raised error ends the attempt here: the text returned by RegistrarErroOperador goes
        // into the message as its detail, and neither FTransferiu nor FCodDestino is touched.
        r = controlador->TransferirMesa(origem, destino, 0);
    } catch (const std::exception& ex) {
        mesa::InformarV2(titulo, QStringLiteral("A mesa não foi transferida."),
                         erros::RegistrarErroOperador(ex, QStringLiteral("TFTransferirMesaRestV2.Confirmar")));
        return;
    }
    // Routes the messages of the answer check to this dialog's notice. The tone it receives is
    // ignored, so whatever arrives is shown as an error.
    const mesa::TAvisoV2 toast = [this](const QString& t, mesa::TTomAvisoV2) {
        Aviso()->Mostrar(t, TTomAvisoC::taErro);
    };
    if (!mesa::AcaoMesaOk(r.get(), &toast, titulo, QStringLiteral("A mesa não foi transferida."))) {
        mesa::TController_Mesa::DestruirAcaoMesa(r);
        mesa::EsconderAguarde();
        return;
    }
    // The result is copied out before the answer is destroyed on the next line. Passing AcaoMesaOk
    // is not sufficient: any action other than AcaoTransferenciaOk is reported as not concluded.
    const bool ok = r->Acao == QLatin1String(TAcaoMesa::AcaoTransferenciaOk);
    mesa::TController_Mesa::DestruirAcaoMesa(r);
    if (!ok) {
        mesa::InformarV2(titulo, QStringLiteral("A transferência não foi concluída."));
        return;
    }
    // The destination code and the flag are set before accept, because Executar reads both as soon
    // as the modal call returns.
    FCodDestino = controlador->CodigoMesaPorNome(destino);
    FTransferiu = true;
    accept();  // the overlay stays for the caller's reload
}

// The output code is zeroed before the null check, so a call without an origin returns false with
// 0 and shows no dialog.
bool TFTransferirMesaRestV2::Executar(bd::Conexao& AConexao, const domain::TMesa* AOrigem, int& ACodDestino) {
    ACodDestino = 0;
    if (!AOrigem)
        return false;
    TFTransferirMesaRestV2 f(AConexao);
    f.Preparar(AOrigem->Nome);
    ExibirModalV2(&f);
    ACodDestino = f.CodDestino();
    return f.Transferiu();
}

// ---------------------------------------------------------------- one item

TFTransferirProdutoRestV2::TFTransferirProdutoRestV2(bd::Conexao& AConexao, std::optional<bool> ATeclado,
                                                     QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Transferir produto"), QStringLiteral("#33496B"), APai), FConexao(AConexao),
      FTeclado(ATeclado) {
    // Same dependency as in the whole-table dialog: the restaurant module keeps working with the
    // common one, so the common one is created first.
    FComum = std::make_unique<mesa::TDMComumRestV2>(AConexao);
    FDM = std::make_unique<mesa::TDMRestauranteV2>(AConexao, FComum.get());
    setFixedSize(640, 600);
    Titulo()->setIconeTitulo(controles::icTransferirItem);
    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(16);
    auto* l = new QVBoxLayout;
    l->setSpacing(10);
    colunas->addLayout(l, 1);
    LayoutCorpo()->addLayout(colunas);
    auto* item = new QFrame(Corpo());
    item->setObjectName(QStringLiteral("itemMover"));
    item->setAttribute(Qt::WA_StyledBackground, true);
    item->setStyleSheet(
        QStringLiteral("#itemMover { background: white; border: 1px solid #C8D4E5; border-radius: 8px; }"));
    auto* g = new QGridLayout(item);
    g->setContentsMargins(12, 8, 12, 8);
    // The product's photo with the item number as its seal, in batches from the common data module.
    FCacheFotos = new controles::TCacheImagensC(this);
    FCacheFotos->setPedirAoConsultar(true);
    // The cache asks for product photos by key, in batches. The loader reads through FComum, which
    // must therefore outlive any request; the keys are the product codes that showEvent gives to
    // the photo card.
    FCacheFotos->OnCarregarLote = [this](controles::TCacheImagensC*, const QStringList& chaves,
                                         controles::TDestinoImagensC& destino) {
        TCachesComumRestV2::CarregarLoteDeProdutos(*FComum, chaves, destino);
    };
    FFoto = new controles::TFotoCardC(item);
    FFoto->setObjectName(QStringLiteral("fotoItem"));
    FFoto->setFixedSize(52, 53);
    FFoto->setImagens(FCacheFotos);
    FFoto->setCorSelo(controles::DeQColor(QColor(QStringLiteral("#1F3552"))));
    FItemDescricao = RotuloDlg({}, 16, QStringLiteral("#1B1F24"), true, item);
    FItemLinha = RotuloDlg({}, 12, QStringLiteral("#5C6470"), false, item);
    FItemValor = RotuloDlg({}, 16, QStringLiteral("#1B1F24"), true, item);
    FItemValor->setMinimumWidth(96);
    FItemValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The photo spans both rows on the left, the description and the value share the first row,
    // and the detail line runs under both.
    g->addWidget(FFoto, 0, 0, 2, 1);
    g->addWidget(FItemDescricao, 0, 1);
    g->addWidget(FItemValor, 0, 2, Qt::AlignRight);
    g->addWidget(FItemLinha, 1, 1, 1, 2);
    g->setColumnStretch(1, 1);
    l->addWidget(item);

    auto* linhaBusca = new QHBoxLayout;
    FBusca = new controles::TEditC(Corpo());
    FBusca->setRotulo(QStringLiteral("Mesa de destino"));
    FBusca->setTextHint(QStringLiteral("número ou nome da mesa"));
    FBusca->setFixedHeight(std::max(FBusca->AlturaIdeal(), 58));
    // edBuscaClick: on a touch workstation a table known by name is typed on
    // the on-screen keyboard; what is confirmed there reloads the grid.
    DigitarAoTocar(FBusca, {QStringLiteral("Mesa de destino"), QStringLiteral("Número ou nome da mesa"),
                            TTipoToqueV2::Texto, 0, {}});
    linhaBusca->addWidget(FBusca, 1);
    const char* rotulos[] = {"Todas", "Abertas", "Livres"};
    const char* dicas[] = {"Todas as mesas", "Só as mesas abertas", "Só as mesas livres"};
    auto* grupo = new QButtonGroup(this);
    grupo->setExclusive(true);
    // The index is the filter's number everywhere: 0 all, 1 open, 2 free. Recarregar relies on the
    // same order when it rewrites the captions with their counts, so the arrays have to change
    // together.
    for (int i = 0; i < 3; ++i) {
        FFiltros[i] = new QPushButton(QString::fromUtf8(rotulos[i]), Corpo());
        FFiltros[i]->setCheckable(true);
        FFiltros[i]->setToolTip(QString::fromUtf8(dicas[i]));
        FFiltros[i]->setMinimumHeight(40);
        FFiltros[i]->setStyleSheet(QStringLiteral(
            "QPushButton { border: 1px solid #C8D4E5; border-radius: 6px; padding: 0 10px; background: white; }"
            "QPushButton:checked { background: #33496B; color: white; }"));
        grupo->addButton(FFiltros[i], i);
        linhaBusca->addWidget(FFiltros[i], 0, Qt::AlignBottom);
        // Connected to clicked, which setChecked does not emit: checking the first button below,
        // or a button inside Filtrar, does not start another reload.
        QObject::connect(FFiltros[i], &QPushButton::clicked, this, [this, i] { Filtrar(i); });
    }
    FFiltros[0]->setChecked(true);
    l->addLayout(linhaBusca);

    FGrade = new QListWidget(Corpo());
    FGrade->setViewMode(QListView::IconMode);
    FGrade->setResizeMode(QListView::Adjust);
    FGrade->setMovement(QListView::Static);
    FGrade->setGridSize(QSize(190, 74));
    FGrade->setUniformItemSizes(true);
    FGrade->setSpacing(4);
    FGrade->setWordWrap(true);
    FGrade->setStyleSheet(QStringLiteral(
        "QListWidget { border: 1px solid #C8D4E5; border-radius: 6px; background: #F8F9FB; }"
        "QListWidget::item { background: white; border: 1px solid #DDE3EB; border-radius: 6px; }"
        "QListWidget::item:selected { border: 2px solid #2E7D4F; color: #1B1F24; background: #E8F3EC; }"));
    l->addWidget(FGrade, 1);
    // The empty message is a child of the grid and belongs to no layout, so Recarregar has to size
    // and show it.
    FVazio = RotuloDlg(QStringLiteral("<b>Nenhuma mesa encontrada</b><br>Limpe a busca para ver todas"), 13,
                       QStringLiteral("#5C6470"), false, FGrade);
    FVazio->setTextFormat(Qt::RichText);
    FVazio->setAlignment(Qt::AlignCenter);
    // The destination typed on the table dialogs' keypad: it filters the grid,
    // and "Próximo" takes the only table left.
    FTecladoNum = TecladoInteiroDlg(this, Corpo());
    colunas->addWidget(FTecladoNum);
    BotaoCancelar()->setToolTip(QStringLiteral("Esc"));
    BotaoConfirmar()->setTexto(QStringLiteral("Transferir"));
    // Stays disabled until Escolher receives a table with a valid code.
    BotaoConfirmar()->setEnabled(false);
    BotaoConfirmar()->OnClick = [this] { Confirmar(); };
    // Every change of the text reloads the grid, which also drops the destination chosen so far.
    QObject::connect(FBusca->Campo(), &QLineEdit::textChanged, this, [this] { Recarregar(); });
    FBusca->Campo()->installEventFilter(this);
    // Covers taps and arrow keys. FCarregando masks the row changes made by the code itself, so
    // rebuilding the grid does not choose a table.
    QObject::connect(FGrade, &QListWidget::currentRowChanged, this, [this](int r) {
        if (!FCarregando)
            Escolher(r);
    });
}

TFTransferirProdutoRestV2::~TFTransferirProdutoRestV2() = default;

QWidget* TFTransferirProdutoRestV2::Teclado() const { return FTecladoNum; }

// Keeps the pointer, not a copy: the origin table must stay alive while the dialog is in use. A
// null table is accepted here and reported by showEvent.
void TFTransferirProdutoRestV2::Preparar(const domain::TMesa* AMesaOrigem, int ACodProdutoPedido) {
    FMesaOrigem = AMesaOrigem;
    FCodMesaOrigem = AMesaOrigem ? AMesaOrigem->Codmesa : 0;
    FCodProdutoPedido = ACodProdutoPedido;
}

void TFTransferirProdutoRestV2::showEvent(QShowEvent* e) {
    // FItem points into the origin's own product list, so it is looked up again on every show and
    // stays null when there is no order or no matching item. Confirmar refuses on null.
    FItem = nullptr;
    if (!FMesaOrigem || !FMesaOrigem->Pedido) {
        Aviso()->Mostrar(QStringLiteral("Não foi possível ler o pedido desta mesa."), TTomAvisoC::taErro);
    } else {
        // The item is found by Codprodutopedido, the code the caller passed, while loading its
        // details and transferring it use its Sequencia. Null entries in the list are skipped.
        for (const auto& it : FMesaOrigem->Pedido->Produtos)
            if (it && it->Codprodutopedido == FCodProdutoPedido) {
                FItem = it.get();
                break;
            }
        if (!FItem)
            Aviso()->Mostrar(QStringLiteral("Item não encontrado na mesa."), TTomAvisoC::taErro);
    }
    // Independent of the item search: the origin's pill is shown even when the item was not found.
    if (FMesaOrigem) {
        FComum->CarregarMesaOrigem(FMesaOrigem->Nome);
        const bool pill = !FComum->QMesaOrigem.IsEmpty();
        Titulo()->setMostrarPill(pill);
        if (pill)
            Titulo()->setTextoPill(FComum->QMesaOrigem.FieldByName(QStringLiteral("textopill")).AsString());
    } else {
        Titulo()->setMostrarPill(false);
    }
    if (FItem) {
        FComum->CarregarItemAlterar(FItem->Sequencia);
        auto& q = FComum->QItemAlterar;
        // An empty details query blanks the photo and texts but leaves FItem set, and it is FItem
        // that decides whether Confirmar can go on.
        FFoto->setChave(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("codproduto")).AsString());
        FFoto->setTextoSelo(QString::number(FItem->Codprodutopedido));
        FItemDescricao->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("descricao")).AsString());
        FItemLinha->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("linhatransferir")).AsString());
        FItemValor->setText(q.IsEmpty() ? QString() : MoedaDlg(q.FieldByName(QStringLiteral("valortotal")).AsFloat()));
    } else {
        // Closing the query and clearing the fields keeps a previously shown item from remaining
        // on screen.
        FComum->QItemAlterar.Close();
        FFoto->setChave(QString());
        FFoto->setTextoSelo(QString());
        FItemDescricao->setText(QStringLiteral("—"));
        FItemLinha->clear();
        FItemValor->clear();
    }
    const bool teclado = TecladoDlg(FTeclado);
    FTecladoNum->setVisible(teclado);
    // The keypad widens the window instead of squeezing the grid: its width plus the 16 pixels
    // between the columns. A keypad 220 wide gives 640 + 220 + 16 = 876.
    setFixedSize(teclado ? 640 + FTecladoNum->width() + 16 : 640, 600);
    FCarregando = true;
    FBusca->setText({});
    FCarregando = false;
    // Explicit, since an already empty search emits no change and the grid would not be filled.
    Recarregar();
    TJanelaDialogoV2::showEvent(e);
    FBusca->Campo()->setFocus();
}

// Rebuilds the tiles from the search text and the current filter, and always ends with no
// destination chosen. A table picked earlier has to be picked again, even when it is still listed.
void TFTransferirProdutoRestV2::Recarregar() {
    // Clearing the grid and resetting its row emit currentRowChanged; the flag keeps those signals
    // from reaching Escolher during the rebuild.
    FCarregando = true;
    FDM->AbrirMesasDestino(FCodMesaOrigem, FBusca->Campo()->text(), FFiltro);
    FGrade->clear();
    auto& q = FDM->QMesasDestino;
    for (q.First(); !q.Eof(); q.Next()) {
        const bool livre = q.FieldByName(QStringLiteral("livre")).AsBoolean();
        // A free table has no total to show, so its second line says that it will be opened on
        // receiving the item, which Confirmar does.
        const QString linha2 = livre ? QStringLiteral("abre ao receber")
                                     : MoedaDlg(q.FieldByName(QStringLiteral("total")).AsFloat());
        auto* it = new QListWidgetItem(FGrade);
        // UserRole holds the table code that Escolher reads, and the next role the name that
        // LinhaDigitada compares. The item has no text of its own; what is seen is the tile
        // widget.
        it->setData(Qt::UserRole, int(q.FieldByName(QStringLiteral("codmesa")).AsInteger()));
        it->setData(Qt::UserRole + 1, q.FieldByName(QStringLiteral("nome")).AsString());
        // Eight pixels less than the grid cell in each direction, 182 x 66 inside 190 x 74, which
        // leaves a gap between tiles.
        it->setSizeHint(QSize(182, 66));
        // The tile: the table's name in its colour with its state badge, and the second line.
        auto* tile = new QWidget;
        // Lets clicks pass through to the list; otherwise the tile would take them and the row
        // would not be selected.
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* lt = new QGridLayout(tile);
        lt->setContentsMargins(10, 6, 10, 6);
        lt->setVerticalSpacing(2);
        auto* nome = RotuloDlg(q.FieldByName(QStringLiteral("nome")).AsString(), 15,
                               controles::ParaQColor(int(q.FieldByName(QStringLiteral("cornumero")).AsInteger()))
                                   .name(),
                               true, tile);
        auto* estado = new controles::TBadgeC(tile);
        estado->setObjectName(QStringLiteral("bdgEstado"));
        estado->setTexto(q.FieldByName(QStringLiteral("textoestado")).AsString());
        estado->setCor(controles::TColor(q.FieldByName(QStringLiteral("corchip")).AsInteger()));
        estado->setAjustarLargura(true);
        estado->setFixedSize(estado->LarguraIdeal(), std::max(estado->AlturaIdeal(), 18));
        auto* segunda = RotuloDlg(linha2, 12, QStringLiteral("#5C6470"), false, tile);
        lt->addWidget(nome, 0, 0);
        lt->addWidget(estado, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
        lt->addWidget(segunda, 1, 0, 1, 2);
        lt->setColumnStretch(0, 1);
        // The list takes ownership of the tile, so the clear at the next reload deletes it with
        // its labels and badge.
        FGrade->setItemWidget(it, tile);
    }
    auto& c = FDM->QContagemDestino;
    const char* rotulos[] = {"Todas", "Abertas", "Livres"};
    const char* campos[] = {"todas", "abertas", "livres"};
    // The captions carry the counts, such as "Abertas  3", and show 0 when the count query has no
    // row.
    for (int i = 0; i < 3; ++i)
        FFiltros[i]->setText(QStringLiteral("%1  %2").arg(QString::fromUtf8(rotulos[i]),
                                                          c.IsEmpty() ? QStringLiteral("0")
                                                                      : c.FieldByName(QString::fromUtf8(campos[i])).AsString()));
    // Row, code, destination query and button are reset together, so the button cannot stay
    // enabled for a table no longer selected.
    FGrade->setCurrentRow(-1);
    FGrade->clearSelection();
    FCodDestino = 0;
    FDM->CarregarDestinoEscolhido(0);
    BotaoConfirmar()->setEnabled(false);
    BotaoConfirmar()->setTexto(QStringLiteral("Transferir"));
    // Measured at every reload, because no layout makes the label follow the grid's size.
    FVazio->setGeometry(FGrade->rect());
    FVazio->setVisible(FGrade->count() == 0);
    FCarregando = false;
}

// Finds the row that Enter should take: an exact name first, ignoring case, then the only table
// left. With "1", "10" and "11" listed, typing "1" gives the row of "1"; typing "var" with just
// "Varanda 2" left gives 0; several tables without an exact match give -1. A blank search also
// gives 0 when the grid holds a single table.
int TFTransferirProdutoRestV2::LinhaDigitada() const {
    const QString nome = FBusca->Campo()->text().trimmed();
    for (int i = 0; !nome.isEmpty() && i < FGrade->count(); ++i)
        if (FGrade->item(i)->data(Qt::UserRole + 1).toString().compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return FGrade->count() == 1 ? 0 : -1;
}

// Enter in the search (the keypad's "Próximo") takes the typed table and
// goes to the confirm button, whose Enter transfers.
bool TFTransferirProdutoRestV2::eventFilter(QObject* o, QEvent* e) {
    if (o == FBusca->Campo() && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (const int linha = LinhaDigitada(); linha >= 0)
                Escolher(linha);
            // Tests the code, not the row just found: when the text settles on no row, a table
            // tapped earlier still counts and the focus moves on. Without any destination, Enter
            // is consumed and the focus stays.
            if (FCodDestino > 0)
                BotaoConfirmar()->setFocus();
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// Finds a tile's state badge by the object name given in Recarregar. A negative row, a missing
// item or an item without a tile gives null.
controles::TBadgeC* TFTransferirProdutoRestV2::EstadoDoDestino(int ALinha) const {
    QListWidgetItem* it = ALinha >= 0 ? FGrade->item(ALinha) : nullptr;
    QWidget* tile = it ? FGrade->itemWidget(it) : nullptr;
    return tile ? tile->findChild<controles::TBadgeC*>(QStringLiteral("bdgEstado")) : nullptr;
}

void TFTransferirProdutoRestV2::Filtrar(int AFiltro) {
    // Checked first so that a call from code moves the button as well. Repeating the current
    // filter returns without a reload and so keeps the chosen destination.
    FFiltros[AFiltro]->setChecked(true);
    if (AFiltro == FFiltro)
        return;
    FFiltro = AFiltro;
    Recarregar();
}

// Makes a row the destination, whether it was tapped or came from Enter in the search. A negative
// or missing row gives code 0, which disables the button and restores its default text.
void TFTransferirProdutoRestV2::Escolher(int ALinha) {
    QListWidgetItem* it = ALinha >= 0 ? FGrade->item(ALinha) : nullptr;
    FCodDestino = it ? it->data(Qt::UserRole).toInt() : 0;
    // Coming from the search, the grid has not moved to the row yet. The flag stops this change
    // from calling Escolher a second time.
    if (it && FGrade->currentRow() != ALinha) {
        FCarregando = true;
        FGrade->setCurrentRow(ALinha);
        FCarregando = false;
    }
    FDM->CarregarDestinoEscolhido(FCodDestino);
    auto& q = FDM->QDestinoEscolhido;
    // Enabling depends on the code alone; the query only supplies the caption, with a default when
    // it has no row.
    BotaoConfirmar()->setEnabled(FCodDestino > 0);
    BotaoConfirmar()->setTexto(FCodDestino > 0 && q.Active() && !q.IsEmpty()
                                   ? q.FieldByName(QStringLiteral("textobotao")).AsString()
                                   : QStringLiteral("Transferir"));
}

// Works in three stages: obtain an open destination, move the item, and undo the opening if the
// move failed. Until the move succeeds, every way out leaves the dialog open.
void TFTransferirProdutoRestV2::Confirmar() {
    const QString titulo = QStringLiteral("Transferir item");
    if (!FItem) {
        mesa::InformarV2(titulo, QStringLiteral("Nenhum item para transferir."));
        return;
    }
    if (FCodDestino <= 0) {
        Aviso()->Mostrar(QStringLiteral("Toque na mesa de destino."), TTomAvisoC::taAlerta);
        return;
    }
    auto controlador = mesa::CriarControllerMesa(FConexao);
    std::unique_ptr<domain::TMesa> destino;
    bool abertaAgora = false;
    // When installed, the hook delivers the destination ready for use and tells whether it was
    // opened just now. If it fails or delivers no table, the dialog simply stays, with no message
    // from here.
    if (mesa::GanchoAbrirMesaDestinoV2) {
        if (!mesa::GanchoAbrirMesaDestinoV2(FCodDestino, destino, abertaAgora) || !destino)
            return;
    } else {
        // Without the board's operations: an open table as it is, a free one
        // opened directly.
        destino = controlador->CarregarMesa(FCodDestino);
        // The loaded table must carry the requested code; a null or different one is treated as
        // not found.
        if (!destino || destino->Codmesa != FCodDestino) {
            Aviso()->Mostrar(QStringLiteral("Mesa não localizada."), TTomAvisoC::taErro);
            return;
        }
        if (destino->Status == QLatin1String("LIVRE")) {
            // The opening is made under the logged seller's code, or 0 when no hook provides one.
            const int logado = mesa::GanchoCodVendedorLogado ? mesa::GanchoCodVendedorLogado() : 0;
            std::unique_ptr<TAcaoMesa> r;
            try {
                r = controlador->AbrirMesa(FCodDestino, logado, 1, {}, {}, {});
            } catch (const std::exception& ex) {
                mesa::InformarV2(
                    QStringLiteral("Abrir mesa"), QStringLiteral("A mesa %1 não foi aberta.").arg(destino->Nome),
                    erros::RegistrarErroOperador(ex, QStringLiteral("TFTransferirProdutoRestV2.Confirmar")));
                return;
            }
            // No toast or texts are passed, as the failure is told right below with the table's
            // name and the answer's own message. The answer may be null, and then the detail is
            // empty.
            if (!mesa::AcaoMesaOk(r.get(), nullptr, {}, {})) {
                mesa::InformarV2(QStringLiteral("Abrir mesa"),
                                 QStringLiteral("A mesa %1 não foi aberta.").arg(destino->Nome),
                                 r ? r->Mensagem : QString());
                return;
            }
            // Loaded again because the copy in hand was read while the table was free; the undo
            // below needs the code of the order just opened.
            destino = controlador->CarregarMesa(FCodDestino);
            abertaAgora = true;
        }
    }
    shell::MarcarLogDesempenho(QStringLiteral("  destino pronto (aberto se estava livre)"));
    mesa::MostrarAguarde(QStringLiteral("Transferindo o item…"), QStringLiteral("para a ") + destino->Nome);
    QString erro;
    bool ok = false;
    try {
        auto r = controlador->TransferirItem(FCodMesaOrigem, destino->Codmesa, FItem->Sequencia);
        // Only the item transfer's own success action counts. No answer at all is a failure too,
        // with the standard no-response text as its detail.
        ok = r && r->Acao == QLatin1String(TAcaoMesa::AcaoTransferenciaItemOk);
        if (!ok)
            erro = r ? r->Mensagem : QString::fromUtf8(TAcaoMesa::MensagemSemResposta);
    } catch (const std::exception& ex) {
        // The error is kept instead of returning here, so the undo and the hiding of the wait
        // overlay below still run.
        erro = erros::RegistrarErroOperador(ex, QStringLiteral("TFTransferirProdutoRestV2.Confirmar"));
    }
    shell::MarcarLogDesempenho(QStringLiteral("  transferiu (estrutura inteira)"));
    // Only a table opened by this attempt is freed; one that was already open is left alone. The
    // undo also checks for itself that the order has no items.
    if (!ok && abertaAgora) {
        try {
            DesfazerAberturaVaziaV2(FConexao, destino->Codmesa, destino->Codpedido);
        } catch (const std::exception&) {
            // the table stays open with an empty order; the board shows it
        }
    }
    // Hidden on success and on failure alike, before the failure message appears. The whole-table
    // dialog differs: it leaves the overlay up on success.
    mesa::EsconderAguarde();
    if (!ok) {
        mesa::InformarV2(titulo, QStringLiteral("O item não foi transferido."), erro);
        return;
    }
    FTransferiu = true;
    accept();
}

// The caller's ACodDestino is written only after a transfer; on cancel or failure it keeps the
// value it came with, unlike the whole-table version, which zeroes it first.
bool TFTransferirProdutoRestV2::Executar(bd::Conexao& AConexao, const domain::TMesa* AMesaOrigem,
                                         int ACodProdutoPedido, int& ACodDestino) {
    TFTransferirProdutoRestV2 f(AConexao);
    f.Preparar(AMesaOrigem, ACodProdutoPedido);
    ExibirModalV2(&f);
    if (f.Transferiu())
        ACodDestino = f.CodDestino();
    return f.Transferiu();
}

} // namespace mesalto::mesa_telas
