/*
 * Moves the consumption of several tables onto one, optionally on the way to payment, and sends it
 * back again. Each of the two windows leaves its decisions to a rules class without widgets. When
 * joining, one ordered list holds everything: its first table is the principal and the others are
 * the queue, and after a change Atualizar reloads the datasets and repaints from that list. When
 * splitting, the rules keep one mark per join and each marked join is undone by a separate call.
 * SepararMesasV2 checks the table before opening the split window and is also what the join window
 * uses to undo.
 */
#include "mesa_telas/dlg_juntar.h"

#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/grid/rotulo.h"
#include "controles/grid/teclado_numerico.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "domain/entidades/mesa.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::mesa_telas {

using controles::TTomAvisoC;
using domain::TAcaoMesa;

// ---------------------------------------------------------------- join rules

void TRegrasJuntarMesasV2::Preparar(bool AReceber, const QString& ATipo) {
    FReceber = AReceber;
    // An empty type falls back to "mesa", because the type is set inside titles, labels and
    // buttons that would otherwise read with a gap.
    FTipo = ATipo.isEmpty() ? QStringLiteral("mesa") : ATipo;
    FMesas.clear();
    FNomes.clear();
}

// The duplicate checks come after validation because only the validator turns typed text into a
// code: two different texts that lead to the same table count as one. Only the last step changes
// the list, so every other answer leaves it as it was.
TRegrasJuntarMesasV2::TAdicao TRegrasJuntarMesasV2::Acrescentar(const QString& ANome, const TValidar& AValidar,
                                                                QString& AAviso) {
    AAviso.clear();
    const QString nome = ANome.trimmed();
    if (nome.isEmpty())
        return TAdicao::Ignorada;
    int cod = 0;
    QString nomeMesa, erro;
    // A missing validator refuses as well, and so does a code of zero or less even if the
    // validator agreed, since a principal above zero is how the window knows that one is set.
    if (!AValidar || !AValidar(nome, cod, nomeMesa, erro) || cod <= 0) {
        AAviso = erro;
        return TAdicao::Recusada;
    }
    // The principal is also an element of FMesas, so this test must come before the search in the
    // list; the other way round, typing the principal again would be answered as a plain
    // repetition.
    if (cod == Principal()) {
        AAviso = QStringLiteral("Essa já é a mesa principal.");
        return TAdicao::JaPrincipal;
    }
    if (FMesas.contains(cod)) {
        AAviso = QStringLiteral("Mesa %1 já está na lista.").arg(nomeMesa);
        return TAdicao::Repetida;
    }
    // Order of entry is kept and has a meaning: a table added to an empty list becomes the
    // principal.
    FMesas << cod;
    FNomes.insert(cod, nomeMesa);
    return TAdicao::Acrescentada;
}

// Taking out the first code promotes the next one, and a code that isn't listed changes nothing.
// The name stays in FNomes, where adding the table again overwrites it.
void TRegrasJuntarMesasV2::Tirar(int ACod) { FMesas.removeAll(ACod); }

void TRegrasJuntarMesasV2::TirarPrincipal() {
    // The next table takes over by position alone: with 7, 9, 12 in the list, removing 7 leaves 9
    // as the principal and 12 as the queue.
    if (!FMesas.isEmpty())
        FMesas.removeFirst();
}

QString TRegrasJuntarMesasV2::CodsFila() const {
    QStringList cods;
    // Starts at 1 to leave the principal out: 7, 9, 12 gives "9,12", and a list with one table or
    // none gives an empty string.
    for (int i = 1; i < FMesas.size(); ++i)
        cods << QString::number(FMesas[i]);
    return cods.join(QLatin1Char(','));
}

// Decides by the size of the list. Nothing listed is refused in both modes; a single table is
// enough for receiving, as there is nothing to join, but not for joining; two or more always go on
// to the join.
TRegrasJuntarMesasV2::TConfirmacao TRegrasJuntarMesasV2::Confirmacao(QString& AAviso) const {
    AAviso.clear();
    if (FMesas.isEmpty()) {
        AAviso = FReceber ? QStringLiteral("Leia ou digite a %1.").arg(FTipo)
                          : QStringLiteral("Informe a mesa principal.");
        return TConfirmacao::Vazia;
    }
    if (FMesas.size() == 1) {
        if (FReceber)
            return TConfirmacao::ReceberUma;
        AAviso = QStringLiteral("Acrescente ao menos uma mesa à lista.");
        return TConfirmacao::Falta;
    }
    return TConfirmacao::Juntar;
}

QString TRegrasJuntarMesasV2::TituloJanela() const {
    // The plural is the type with an "s" added, so a type with an irregular plural would need
    // another way to build the title.
    return FReceber ? QStringLiteral("Receber %1s").arg(FTipo) : QStringLiteral("Juntar mesas");
}

QString TRegrasJuntarMesasV2::RotuloEntrada() const {
    if (Principal() > 0)
        return FReceber ? QStringLiteral("Mais uma %1 (junta na principal)").arg(FTipo)
                        : QStringLiteral("Juntar à principal");
    return FReceber ? QStringLiteral("Leia ou digite a %1").arg(FTipo) : QStringLiteral("Mesa principal");
}

QString TRegrasJuntarMesasV2::DetalheSemPrincipal() const {
    return FReceber ? QStringLiteral("a primeira %1 lida vai para o pagamento").arg(FTipo)
                    : QStringLiteral("a primeira mesa que entrar recebe o consumo");
}

QString TRegrasJuntarMesasV2::RotuloTotal() const {
    return FReceber ? QStringLiteral("TOTAL A RECEBER") : QStringLiteral("TOTAL DEPOIS DE JUNTAR");
}

QString TRegrasJuntarMesasV2::TextoConfirmarReceber() const {
    if (FMesas.isEmpty())
        return QStringLiteral("Receber");
    // Both texts go into one arg call, which replaces them in a single pass; a table name that
    // contains a percent mark and a digit is therefore not taken for a placeholder.
    if (FMesas.size() == 1)
        return QStringLiteral("Receber a %1 %2").arg(FTipo, NomePrincipal());
    // The number includes the principal: a principal with two tables in the queue reads "Juntar 3
    // mesas e receber".
    return QStringLiteral("Juntar %1 %2s e receber").arg(FMesas.size()).arg(FTipo);
}

// ---------------------------------------------------------------- join form

TFJuntarMesasRestV2::TFJuntarMesasRestV2(bd::Conexao& AConexao, std::optional<bool> ATeclado, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Juntar mesas"), QStringLiteral("#33496B"), APai), FConexao(AConexao),
      FTeclado(ATeclado) {
    // FComum has to exist before FDM, which is given its raw pointer, and must outlive it.
    FComum = std::make_unique<mesa::TDMComumRestV2>(AConexao);
    FDM = std::make_unique<mesa::TDMRestauranteV2>(AConexao, FComum.get());
    FControlador = mesa::CriarControllerMesa(AConexao);
    Titulo()->setIconeTitulo(controles::icJuntar);
    FDesfazer = new controles::TBotaoFocoC(Titulo());
    FDesfazer->setTexto(QStringLiteral("Desfazer junção"));
    FDesfazer->setToolTip(QStringLiteral("Devolver o consumo de uma mesa juntada nesta"));
    FDesfazer->setEstilo(controles::ebSecundario);
    FDesfazer->setGeometry(0, 4, 150, 32);
    // Stays hidden until Atualizar finds that the principal has joins that can be undone.
    FDesfazer->hide();
    FDesfazer->OnClick = [this] { Desfazer(); };

    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(16);
    auto* esquerda = new QVBoxLayout;
    esquerda->setSpacing(8);
    esquerda->addWidget(RotuloDlg(QStringLiteral("RECEBE O CONSUMO"), 11, QStringLiteral("#5C6470"), true, Corpo()));
    auto* linhaPrincipal = new QHBoxLayout;
    FCartao = new TCartaoMesaDlg(Corpo());
    linhaPrincipal->addWidget(FCartao, 1);
    auto* tirar = new QPushButton(QStringLiteral("✕"), Corpo());
    tirar->setToolTip(QStringLiteral("Tirar a principal (a seguinte da lista assume)"));
    tirar->setFixedSize(36, 36);
    QObject::connect(tirar, &QPushButton::clicked, this, [this] { TirarPrincipal(); });
    FTirarPrincipal = tirar;
    linhaPrincipal->addWidget(tirar);
    esquerda->addLayout(linhaPrincipal);
    auto* linhaEntrada = new QHBoxLayout;
    FEntrada = new controles::TEditC(Corpo());
    QFont f = FEntrada->Campo()->font();
    f.setPixelSize(18);
    FEntrada->Campo()->setFont(f);
    FEntrada->setFixedHeight(std::max(FEntrada->AlturaIdeal(), 60));
    linhaEntrada->addWidget(FEntrada, 1);
    auto* adicionar = new QPushButton(QStringLiteral("Adicionar"), Corpo());
    adicionar->setMinimumHeight(40);
    // The field is cleared whether or not the table was taken, so the next reading never gets
    // appended to a refused text.
    QObject::connect(adicionar, &QPushButton::clicked, this, [this] {
        Acrescentar(FEntrada->Campo()->text());
        VoltarParaEntrada();
    });
    linhaEntrada->addWidget(adicionar, 0, Qt::AlignBottom);
    esquerda->addLayout(linhaEntrada);
    FFila = new controles::TListaCardsC(Corpo());
    FFila->setObjectName(QStringLiteral("lstFila"));
    FFila->setLayout(controles::lcLista);
    // Three cards of 44 with two gaps of 4 make 3 x 44 + 2 x 4 = 140, the figure used for the
    // fixed height below; change the three values together.
    FFila->setAlturaCard(44);
    FFila->setEspacoVertical(4);
    FFila->setSelecao(controles::msNenhuma);
    FFila->setMostrarMarcador(false);
    // three cards in view (140 of content); more scroll
    FFila->setFixedHeight(140 + 2 * 4);
    FFila->setMargem(4);
    // The remove button reads this key through ChaveDe to learn which table its card stands for.
    FFila->CampoChave = QStringLiteral("codmesa");
    FFila->setTextoVazio(QStringLiteral("Nenhuma mesa na lista"));
    // Tapping the list must not take the focus from the entry field, where the next number is
    // typed or read.
    FFila->setFocusPolicy(Qt::NoFocus);
    // The labels and the button are built once, on the model card; OnPrepararCard refills them for
    // each row, so they hold no state of their own.
    auto* mf = FFila->Modelo();
    const auto rotulo = [](QWidget* pai, const char* nome, controles::TVarianteRotuloC v) {
        auto* r = new controles::TRotuloC(pai);
        r->setObjectName(QLatin1String(nome));
        r->SetVariante(v);
        return r;
    };
    FFilaNome = rotulo(mf, "txtFilaNome", controles::trTitulo);
    FFilaCliente = rotulo(mf, "txtFilaCliente", controles::trAjuda);
    FFilaTotal = rotulo(mf, "txtFilaTotal", controles::trCampo);
    FFilaTotal->SetAlinhamento(Qt::AlignRight);
    FTirarDaFila = new controles::TBotaoC(mf);
    FTirarDaFila->setObjectName(QStringLiteral("btTirar"));
    FTirarDaFila->setTexto(QStringLiteral("Tirar da lista"));
    FTirarDaFila->setEstilo(controles::ebSecundario);
    // the template stands on the card that was clicked
    FTirarDaFila->OnClick = [this] {
        const int i = FFila->IndiceCorrente();
        if (i >= 0)
            Tirar(FFila->ChaveDe(i).toInt());
    };
    FFila->OnPrepararCard = [this](controles::TListaCardsC*, int i, const controles::TDadosCardC&) {
        PrepararCardFila(i);
    };
    FFila->setDataSource(&FDM->QFilaJuntar);
    esquerda->addWidget(FFila);
    auto* total = new QFrame(Corpo());
    total->setObjectName(QStringLiteral("totalJuntar"));
    total->setAttribute(Qt::WA_StyledBackground, true);
    total->setStyleSheet(QStringLiteral("#totalJuntar { background: #EEF3FA; border-radius: 8px; }"));
    auto* lt = new QVBoxLayout(total);
    lt->setContentsMargins(12, 8, 12, 8);
    FTotalRotulo = RotuloDlg({}, 11, QStringLiteral("#5C6470"), true, total);
    FTotal = RotuloDlg({}, 22, QStringLiteral("#1B1F24"), true, total);
    FTotalResumo = RotuloDlg({}, 12, QStringLiteral("#5C6470"), false, total);
    lt->addWidget(FTotalRotulo);
    lt->addWidget(FTotal);
    lt->addWidget(FTotalResumo);
    esquerda->addWidget(total);
    esquerda->addStretch(1);
    colunas->addLayout(esquerda, 1);
    FTecladoNum = TecladoInteiroDlg(this, Corpo());
    colunas->addWidget(FTecladoNum);
    LayoutCorpo()->addLayout(colunas);
    BotaoCancelar()->setToolTip(QStringLiteral("Esc"));
    BotaoConfirmar()->setTexto(QStringLiteral("Juntar"));
    // Disabled from the start because the list is empty; from then on Atualizar sets it from the
    // rules.
    BotaoConfirmar()->setEnabled(false);
    BotaoConfirmar()->OnClick = [this] { Confirmar(); };
    // Enter would otherwise go to the line edit first; the filter hands it to this window's key
    // handling.
    FEntrada->Campo()->installEventFilter(this);
}

TFJuntarMesasRestV2::~TFJuntarMesasRestV2() {
    // The list is a child widget and is deleted by the base class, after the members. FDM, which
    // owns the dataset, is already gone by then, so the list must let go of the dataset and of the
    // callback here.
    FFila->OnPrepararCard = nullptr;
    FFila->setDataSource(nullptr);
}

void TFJuntarMesasRestV2::MontarModeloFila() {
    // laid out for the cards' real width; the right-hand pieces keep to the right
    const int w = std::max(360, FFila->RetanguloDe(0).width());
    const int h = FFila->AlturaCard();
    FFila->Modelo()->resize(w, h);
    // Pieces are placed from the right edge. At the minimum width of 360 the button covers 238 to
    // 352, the total 134 to 230, and the name starts at 12 with a width of 122, ending at 134
    // where the total begins.
    FTirarDaFila->setGeometry(w - 122, (h - 30) / 2, 114, 30);
    FFilaTotal->setGeometry(w - 122 - 104, 12, 96, 20);
    FFilaNome->setGeometry(12, 3, w - 122 - 116, 20);
    FFilaCliente->setGeometry(12, 23, w - 122 - 116, 18);
    const int direita = controles::akTop | controles::akRight, estica = controles::akLeft | controles::akTop | controles::akRight;
    controles::DefinirAncoras(FTirarDaFila, direita);
    controles::DefinirAncoras(FFilaTotal, direita);
    controles::DefinirAncoras(FFilaNome, estica);
    controles::DefinirAncoras(FFilaCliente, estica);
    FFila->Modelo()->FixarDesenho();
}

void TFJuntarMesasRestV2::PrepararCardFila(int AIndice) {
    const auto& q = FDM->QFilaJuntar;
    // The list may ask for a card while the dataset is closed or has fewer rows than the list last
    // saw; the model is then left as it is.
    if (!q.Active() || AIndice < 0 || AIndice >= q.RecordCount())
        return;
    const auto campo = [&q, AIndice](const char* nome) {
        // Reads by row index instead of moving the dataset's cursor, so preparing a card doesn't
        // depend on the current row.
        return q.ValorNaLinha(AIndice, q.FieldByName(QLatin1String(nome)).Index());
    };
    FFilaNome->SetTexto(campo("nome").toString());
    FFilaNome->SetCorTexto(controles::TColor(campo("corestado").toInt()));
    FFilaCliente->SetTexto(campo("cliente").toString());
    FFilaTotal->SetTexto(MoedaDlg(campo("total").toDouble()));
}

// Only stores the request; the first table is looked up in showEvent, so this has to be called
// before the window is shown.
void TFJuntarMesasRestV2::Preparar(const QString& APrimeira, bool AReceber) {
    FPrimeira = APrimeira;
    FRegras.Preparar(AReceber, domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().TipoMesa());
}

// The order matters. The width is fixed and the first table added before adjustSize, because both
// affect the layout, and the card model is laid out after it because it measures the real card
// width. The undo button is placed last, once the base class has shown the window.
void TFJuntarMesasRestV2::showEvent(QShowEvent* e) {
    const bool teclado = TecladoDlg(FTeclado);
    FTecladoNum->setVisible(teclado);
    setFixedWidth(teclado ? 860 : 540);
    setWindowTitle(FRegras.TituloJanela());
    Titulo()->setTitulo(FRegras.TituloJanela());
    if (FRegras.Receber())
        Titulo()->setIconeTitulo(controles::icCartao);
    FTotalRotulo->setText(FRegras.RotuloTotal());
    FEntrada->setText({});
    Atualizar();
    // This goes through the same checks as a typed table; if it is refused, the window still
    // opens, with the notice and an empty list.
    if (!FPrimeira.isEmpty())
        Acrescentar(FPrimeira);
    adjustSize();
    MontarModeloFila();
    TJanelaDialogoV2::showEvent(e);
    // Keeps 48 pixels free at the right end of the title bar: with a bar of 860 and a button of
    // 150, the button starts at 662.
    FDesfazer->move(Titulo()->width() - FDesfazer->width() - 48, 4);
    FEntrada->Campo()->setFocus();
}

bool TFJuntarMesasRestV2::Acrescentar(const QString& ANome) {
    QString aviso;
    // Adapts the controller to the validator the rules expect. Exceptions stop here and become the
    // refusal text, so to the rules a failed read and a refused table look the same.
    const auto validar = [this](const QString& nome, int& cod, QString& nomeMesa, QString& erro) {
        try {
            auto r = FControlador->ValidarMesaJuncaoPorNome(nome);
            // Success needs an answer, the right action and a table object; without any one of
            // them the code and name below can't be read.
            if (!r || r->Acao != QLatin1String(TAcaoMesa::AcaoGetMesaJuntarOk) || !r->Mesa) {
                erro = r ? r->Mensagem : QString::fromUtf8(TAcaoMesa::MensagemSemResposta);
                return false;
            }
            cod = r->Mesa->Codmesa;
            nomeMesa = r->Mesa->Nome;
            return true;
        } catch (const std::exception& ex) {
            erro = erros::RegistrarErroOperador(ex, QStringLiteral("TFJuntarMesasRestV2.Acrescentar"));
            return false;
        }
    };
    const auto r = FRegras.Acrescentar(ANome, validar, aviso);
    switch (r) {
    case TRegrasJuntarMesasV2::TAdicao::Ignorada:
        return false;
    case TRegrasJuntarMesasV2::TAdicao::Recusada:
        Aviso()->Mostrar(aviso, TTomAvisoC::taErro);
        return false;
    case TRegrasJuntarMesasV2::TAdicao::JaPrincipal:
    // A table that is already there is only an alert, whereas one that failed validation is shown
    // as an error.
    case TRegrasJuntarMesasV2::TAdicao::Repetida:
        Aviso()->Mostrar(aviso, TTomAvisoC::taAlerta);
        return false;
    case TRegrasJuntarMesasV2::TAdicao::Acrescentada:
        break;
    }
    // Repaints only when the list has changed, then scrolls down because a new table goes to the
    // end of the queue.
    Atualizar();
    FFila->RolarParaOFim();
    return true;
}

// Rebuilds everything on screen from FRegras: principal card, undo button, queue, totals and
// confirm button. Whoever changes the list has to call it afterwards, as nothing here follows the
// rules by itself.
void TFJuntarMesasRestV2::Atualizar() {
    const int principal = FRegras.Principal();
    FTirarPrincipal->setVisible(!FRegras.Mesas().isEmpty());
    if (principal > 0) {
        FComum->CarregarMesaOrigem(FRegras.NomePrincipal());
        FCartao->Carregar(FComum->QMesaOrigem, QStringLiteral("detalhe"), QStringLiteral("PRINCIPAL"));
        Titulo()->setMostrarPill(true);
        Titulo()->setTextoPill(FComum->QMesaOrigem.IsEmpty()
                                   ? QString()
                                   : FComum->QMesaOrigem.FieldByName(QStringLiteral("textopilljuntar")).AsString());
    } else {
        // Closing the dataset keeps the former principal's data from being read once there is no
        // principal.
        FComum->QMesaOrigem.Close();
        FCartao->Limpar(QStringLiteral("—"), FRegras.DetalheSemPrincipal());
        Titulo()->setMostrarPill(false);
    }
    FEntrada->setRotulo(FRegras.RotuloEntrada());

    if (!FRegras.Receber() && principal > 0) {
        // Joins are listed only when the principal differs from the last one checked. Adding a
        // second table behind table 7 changes no principal and so costs no new query.
        if (principal != FCodJuncoesVisto) {
            QVector<mesa::TJuncaoResumo> j;
            FDesfazer->setVisible(!FControlador->ListarJuncoes(j, principal).isEmpty());
            FCodJuncoesVisto = principal;
        }
    } else {
        FDesfazer->hide();
        // No real table has this code, so the next principal is always checked, even if it is the
        // same table as before.
        FCodJuncoesVisto = -1;
    }

    // The principal is passed apart from the queue codes; with just one table listed the code
    // string is empty.
    FDM->CarregarFilaJuntar(principal, FRegras.NomePrincipal(), FRegras.CodsFila());
    auto& q = FDM->QFilaJuntar;
    FFila->Recarregar();
    const bool temFila = q.Active() && !q.IsEmpty();
    if (FRegras.Receber()) {
        if (FRegras.Mesas().isEmpty()) {
            FTotal->setText(QStringLiteral("—"));
            FTotalResumo->setText(QStringLiteral("nenhuma %1 na lista").arg(FRegras.Tipo()));
        } else if (!temFila) {
            // With no queue rows there is no combined total to read, so the amount comes from the
            // principal's own record, or a dash if that record wasn't found.
            FTotal->setText(FComum->QMesaOrigem.IsEmpty()
                                ? QStringLiteral("—")
                                : MoedaDlg(FComum->QMesaOrigem.FieldByName(QStringLiteral("valortotalnf")).AsFloat()));
            FTotalResumo->setText(QStringLiteral("1 ") + FRegras.Tipo());
        } else {
            // The combined total, the summary and the button text are fields of the queue rows
            // themselves, so the cursor is put on the first row before they are read.
            q.First();
            FTotal->setText(MoedaDlg(q.FieldByName(QStringLiteral("totaldepois")).AsFloat()));
            FTotalResumo->setText(q.FieldByName(QStringLiteral("resumo")).AsString());
        }
        BotaoConfirmar()->setTexto(FRegras.TextoConfirmarReceber());
    } else if (temFila) {
        q.First();
        FTotal->setText(MoedaDlg(q.FieldByName(QStringLiteral("totaldepois")).AsFloat()));
        FTotalResumo->setText(q.FieldByName(QStringLiteral("resumo")).AsString());
        BotaoConfirmar()->setTexto(q.FieldByName(QStringLiteral("textobotao")).AsString());
    } else {
        FTotal->setText(QStringLiteral("—"));
        FTotalResumo->setText(QStringLiteral("nenhuma mesa na lista"));
        BotaoConfirmar()->setTexto(QStringLiteral("Juntar"));
    }
    BotaoConfirmar()->setEnabled(FRegras.PodeConfirmar());
}

void TFJuntarMesasRestV2::VoltarParaEntrada() {
    FEntrada->setText({});
    // The zero delay lets the click or key event in progress finish first; focus set directly
    // could be taken away again by what that event still does.
    QTimer::singleShot(0, this, [this] { FEntrada->Campo()->setFocus(); });
}

void TFJuntarMesasRestV2::Tirar(int ACod) {
    FRegras.Tirar(ACod);
    Atualizar();
    VoltarParaEntrada();
}

void TFJuntarMesasRestV2::TirarPrincipal() {
    FRegras.TirarPrincipal();
    Atualizar();
    VoltarParaEntrada();
}

void TFJuntarMesasRestV2::Desfazer() {
    const int principal = FRegras.Principal();
    // Undoing belongs to joining only and needs a principal; the button is hidden in the other
    // cases, and this guards direct calls.
    if (FRegras.Receber() || principal <= 0)
        return;
    // Translates the tones of the shared notice type to this window's own, so messages from
    // SepararMesasV2 appear here. It is a local object passed by address, which works because it
    // is used only during that call.
    const mesa::TAvisoV2 toast = [this](const QString& t, mesa::TTomAvisoV2 tom) {
        Aviso()->Mostrar(t, tom == mesa::TTomAvisoV2::taErro     ? TTomAvisoC::taErro
                            : tom == mesa::TTomAvisoV2::taAlerta ? TTomAvisoC::taAlerta
                            : tom == mesa::TTomAvisoV2::taSucesso ? TTomAvisoC::taSucesso
                                                                  : TTomAvisoC::taNormal);
    };
    // The reload callback is empty because this window refreshes itself below.
    if (SepararMesasV2(FConexao, principal, &toast, {})) {
        // Remembered apart from the confirmation: Executar reports it even if the user then
        // cancels the join, since the tables have changed anyway.
        FDesfez = true;
        // The principal is still the same table, so without this reset Atualizar would skip the
        // query and leave the undo button as it was.
        FCodJuncoesVisto = -1;
        Atualizar();
    }
    VoltarParaEntrada();
}

void TFJuntarMesasRestV2::Confirmar() {
    QString aviso;
    switch (FRegras.Confirmacao(aviso)) {
    case TRegrasJuntarMesasV2::TConfirmacao::Vazia:
    case TRegrasJuntarMesasV2::TConfirmacao::Falta:
        Aviso()->Mostrar(aviso, TTomAvisoC::taAlerta);
        return;
    case TRegrasJuntarMesasV2::TConfirmacao::ReceberUma:
        // A single table to receive involves no join, so nothing is written: the window closes and
        // the caller gets that table as the principal.
        FConfirmou = true;
        accept();
        return;
    case TRegrasJuntarMesasV2::TConfirmacao::Juntar:
        break;
    }
    const QString titulo = QStringLiteral("Juntar mesas"), mensagem = QStringLiteral("As mesas não foram juntadas.");
    mesa::MostrarAguarde(QStringLiteral("Juntando as mesas…"), QStringLiteral("passando o consumo para a principal"));
    std::unique_ptr<TAcaoMesa> r;
    try {
        auto principal = FControlador->CarregarMesa(FRegras.Principal());
        mesa::ListaMesas outras;
        // Index 0 is the principal, loaded just above, so the tables to be moved start at 1.
        for (int i = 1; i < FRegras.Mesas().size(); ++i)
            outras.push_back(FControlador->CarregarMesa(FRegras.Mesas()[i]));
        r = FControlador->JuntarMesas(*principal, outras);
        mesa::TController_Mesa::DestruirListaMesas(outras);
        mesa::TController_Mesa::DestruirMesa(principal);
    } catch (const std::exception& ex) {
        mesa::InformarV2(titulo, mensagem,
                         erros::RegistrarErroOperador(ex, QStringLiteral("TFJuntarMesasRestV2.Confirmar")));
        return;
    }
    const mesa::TAvisoV2 toast = [this](const QString& t, mesa::TTomAvisoV2) { Aviso()->Mostrar(t, TTomAvisoC::taErro); };
    // Both tests are needed: the first handles and shows a failed answer, the second makes sure
    // the answer really is a finished join and not some other accepted action.
    if (mesa::AcaoMesaOk(r.get(), &toast, titulo, mensagem) &&
        r->Acao == QLatin1String(TAcaoMesa::AcaoMesaJuntarOk)) {
        mesa::TController_Mesa::DestruirAcaoMesa(r);
        FConfirmou = true;
        accept();  // the overlay stays for the caller's reload
        return;
    }
    // Reached when the join was not accepted: the wait overlay goes and the window stays open with
    // its list intact, so the user can change it or try again.
    mesa::EsconderAguarde();
}

// Enter does one of two things. With text in the field it adds that table, and with an empty field
// it confirms if the button allows it, so typing a number and pressing Enter twice adds and then
// joins. The key stops here in both cases, even when there is nothing to confirm.
void TFJuntarMesasRestV2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        if (!FEntrada->Campo()->text().trimmed().isEmpty()) {
            Acrescentar(FEntrada->Campo()->text());
            VoltarParaEntrada();
        } else if (BotaoConfirmar()->isEnabled()) {
            Confirmar();
        }
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

bool TFJuntarMesasRestV2::eventFilter(QObject* o, QEvent* e) {
    if (o == FEntrada->Campo() && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            keyPressEvent(static_cast<QKeyEvent*>(e));
            // Returning true ends the event; a line edit lets Enter pass on to its parent, and the
            // same key press would then be handled twice.
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// The undo result is set on cancel too, so the caller must look at it separately from the return
// value. The principal is 0 unless the user confirmed.
bool TFJuntarMesasRestV2::Executar(bd::Conexao& AConexao, const QString& APrimeira, int& ACodPrincipal,
                                   bool& ADesfez) {
    TFJuntarMesasRestV2 f(AConexao);
    f.Preparar(APrimeira, false);
    ExibirModalV2(&f);
    ADesfez = f.Desfez();
    ACodPrincipal = f.Confirmou() ? f.Regras().Principal() : 0;
    return f.Confirmou();
}

bool TFJuntarMesasRestV2::Receber(bd::Conexao& AConexao, int ACodMesaNaTela, int& ACodPrincipal) {
    TFJuntarMesasRestV2 f(AConexao);
    // A free table on the board has no tab to read; the dialog checks the open one as any typed.
    QString primeira;
    // The table on screen is offered as the first one only if it can be loaded, has the same code
    // and is open; in any other case the window starts empty.
    if (ACodMesaNaTela > 0)
        if (const auto m = mesa::CriarControllerMesa(AConexao)->CarregarMesa(ACodMesaNaTela);
            m && m->Codmesa == ACodMesaNaTela && m->Status == QLatin1String("ABERTA"))
            primeira = m->Nome;
    f.Preparar(primeira, true);
    ExibirModalV2(&f);
    ACodPrincipal = f.Confirmou() ? f.Regras().Principal() : 0;
    return f.Confirmou();
}

// ---------------------------------------------------------------- split rules

void TRegrasSepararMesasV2::Carregar(const QVector<mesa::TJuncaoResumo>& AJuncoes) {
    FLinhas.clear();
    for (const mesa::TJuncaoResumo& j : AJuncoes) {
        TLinhaJuntadaV2 l;
        l.Id = j.Id;
        // The cuts at 30 and 200 characters match the sizes of the text fields declared for the
        // list's dataset; change them together.
        l.Nome = j.NomeOrigem.left(30);
        l.Itens = j.Itens.left(200);
        l.Total = j.Total;
        l.Livre = j.Livre;
        if (j.Livre) {
            // Four people and a valid time give "4 pessoas · juntou às 19:30"; without a valid
            // time only the people are shown.
            l.Detalhe = j.Pessoas == 1 ? QStringLiteral("1 pessoa") : QStringLiteral("%1 pessoas").arg(j.Pessoas);
            if (j.Hora.isValid())
                l.Detalhe += QStringLiteral(" · juntou às ") + j.Hora.toString(QStringLiteral("hh:mm"));
        } else {
            l.Detalhe = QStringLiteral("aberta de novo — não recebe o consumo de volta");
        }
        FLinhas << l;
    }
    // FMarcas runs parallel to FLinhas, one mark for each line at the same index. Loading rebuilds
    // both, so earlier marks are lost.
    FMarcas = QVector<bool>(FLinhas.size(), false);
    int livres = 0, unica = -1;
    for (int i = 0; i < FLinhas.size(); ++i)
        if (FLinhas[i].Livre) {
            ++livres;
            unica = i;
        }
    // A lone free line is marked in advance because it is the only possible choice. With lines
    // taken, free, taken, unica is 1 and that line starts marked; with two free lines none is, and
    // the user has to choose.
    if (livres == 1)
        FMarcas[unica] = true;
}

bool TRegrasSepararMesasV2::Marcar(int ALinha, bool AMarcada) {
    // A line that isn't free can't be marked, but it may be unmarked. A false answer means that
    // nothing was changed.
    if (ALinha < 0 || ALinha >= FLinhas.size() || (AMarcada && !FLinhas[ALinha].Livre))
        return false;
    FMarcas[ALinha] = AMarcada;
    return true;
}

QList<int> TRegrasSepararMesasV2::IdsMarcados() const {
    QList<int> r;
    for (int i = 0; i < FLinhas.size(); ++i)
        if (FMarcas[i])
            r << FLinhas[i].Id;
    return r;
}

int TRegrasSepararMesasV2::QtdMarcadas() const { return int(std::count(FMarcas.begin(), FMarcas.end(), true)); }

double TRegrasSepararMesasV2::TotalMarcado() const {
    double t = 0;
    for (int i = 0; i < FLinhas.size(); ++i)
        if (FMarcas[i])
            t += FLinhas[i].Total;
    return t;
}

QString TRegrasSepararMesasV2::TextoTotal() const {
    return QtdMarcadas() > 0 ? MoedaDlg(TotalMarcado()) : QStringLiteral("—");
}

QString TRegrasSepararMesasV2::TextoResumo(const QString& ANomeMesa) const {
    const int n = QtdMarcadas();
    if (n == 0)
        return QStringLiteral("nenhuma mesa marcada — toque nas que voltam");
    // The name goes in with the last arg call, so a percent mark in it is not read as a
    // placeholder. Two marks in table 5 give "2 mesas marcadas · o resto fica na mesa 5".
    return QStringLiteral("%1 %2 · o resto fica na mesa %3")
        .arg(n)
        .arg(n == 1 ? QStringLiteral("mesa marcada") : QStringLiteral("mesas marcadas"), ANomeMesa);
}

QString TRegrasSepararMesasV2::TextoBotao() const {
    const int n = QtdMarcadas();
    if (n == 0)
        return QStringLiteral("Separar");
    return QStringLiteral("Separar %1 %2").arg(n).arg(n == 1 ? QStringLiteral("mesa") : QStringLiteral("mesas"));
}

// Undoes the joins one by one and goes on after a failure, so part of them may succeed. With three
// ids of which the second is refused, Separadas is 2 and Erro holds the message of that one; a
// thrown exception is recorded in the same way.
TRegrasSepararMesasV2::TResultado TRegrasSepararMesasV2::Separar(
    const QList<int>& AIds, const std::function<std::unique_ptr<domain::TAcaoMesa>(int)>& ADesfazer) {
    TResultado r;
    for (int id : AIds) {
        try {
            auto a = ADesfazer(id);
            if (a && a->Acao == QLatin1String(TAcaoMesa::AcaoDesfazerJuncaoOk))
                ++r.Separadas;
            else
                r.Erro += (a ? a->Mensagem : QString::fromUtf8(TAcaoMesa::MensagemSemResposta)) + QLatin1Char('\n');
        } catch (const std::exception& ex) {
            r.Erro +=
                erros::RegistrarErroOperador(ex, QStringLiteral("TRegrasSepararMesasV2.Separar")) + QLatin1Char('\n');
        }
    }
    // Takes off the line break left after the last message.
    r.Erro = r.Erro.trimmed();
    return r;
}

// The caller passes the total separated since the window opened, with the round just finished
// included, so one success is enough to turn the message into "not all".
QString TRegrasSepararMesasV2::MensagemFalha(int ASeparadasAntes) {
    return ASeparadasAntes > 0 ? QStringLiteral("Nem todas as mesas foram separadas.")
                               : QStringLiteral("As mesas não foram separadas.");
}

// ---------------------------------------------------------------- split form

TFSepararMesasRestV2::TFSepararMesasRestV2(bd::Conexao& AConexao, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Separar mesas"), QStringLiteral("#33496B"), APai), FConexao(AConexao) {
    FComum = std::make_unique<mesa::TDMComumRestV2>(AConexao);
    FControlador = mesa::CriarControllerMesa(AConexao);
    setFixedSize(540, 620);
    Titulo()->setIconeTitulo(controles::icRestaurar);
    auto* l = LayoutCorpo();
    l->setSpacing(8);
    l->addWidget(RotuloDlg(QStringLiteral("RECEBEU O CONSUMO"), 11, QStringLiteral("#5C6470"), true, Corpo()));
    FCartao = new TCartaoMesaDlg(Corpo());
    l->addWidget(FCartao);
    auto* cab = new QHBoxLayout;
    cab->addWidget(RotuloDlg(QStringLiteral("JUNTADAS NESTA MESA"), 11, QStringLiteral("#5C6470"), true, Corpo()));
    cab->addStretch(1);
    cab->addWidget(RotuloDlg(QStringLiteral("toque nas que voltam"), 11, QStringLiteral("#5C6470"), false, Corpo()));
    l->addLayout(cab);
    // The order of these fields is the order of the values in the AppendRecord call of Carregar; a
    // new field has to go into both at the same place.
    FJuntadas.AdicionarCampo(QStringLiteral("id"), dados::TipoCampo::Inteiro32);
    FJuntadas.AdicionarCampo(QStringLiteral("nome"), dados::TipoCampo::Texto, 30);
    FJuntadas.AdicionarCampo(QStringLiteral("itens"), dados::TipoCampo::Texto, 200);
    FJuntadas.AdicionarCampo(QStringLiteral("detalhe"), dados::TipoCampo::Texto, 120);
    FJuntadas.AdicionarCampo(QStringLiteral("total"), dados::TipoCampo::Flutuante);
    FJuntadas.AdicionarCampo(QStringLiteral("livre"), dados::TipoCampo::Booleano);
    FJuntadas.AdicionarCampo(QStringLiteral("corestado"), dados::TipoCampo::Inteiro32);
    // the marks live in the rows: a reload of the list keeps them
    FJuntadas.AdicionarCampo(QStringLiteral("marcado"), dados::TipoCampo::Booleano);
    FJuntadas.Open();
    FLista = new controles::TListaCardsC(Corpo());
    FLista->setObjectName(QStringLiteral("lstJuntadas"));
    FLista->setLayout(controles::lcLista);
    FLista->setAlturaCard(60);
    FLista->setEspacoVertical(6);
    FLista->setSelecao(controles::msMultipla);
    FLista->CampoChave = QStringLiteral("id");
    FLista->CampoMarcado = QStringLiteral("marcado");
    FLista->setTextoVazio(QStringLiteral("Nenhuma junção para desfazer"));
    auto* m = FLista->Modelo();
    const auto rotulo = [m](const char* nome, controles::TVarianteRotuloC v) {
        auto* r = new controles::TRotuloC(m);
        r->setObjectName(QLatin1String(nome));
        r->SetVariante(v);
        return r;
    };
    FJNome = rotulo("txtNome", controles::trTitulo);
    FJItens = rotulo("txtItens", controles::trSubtexto);
    FJDetalhe = rotulo("txtDetalhe", controles::trAjuda);
    FJTotal = rotulo("txtTotal", controles::trCampo);
    FJTotal->SetAlinhamento(Qt::AlignRight);
    FJAberta = new controles::TBadgeC(m);
    FJAberta->setObjectName(QStringLiteral("bdgAberta"));
    FJAberta->setTexto(QStringLiteral("ABERTA"));
    FJAberta->setCor(controles::Paleta.Alerta);
    // a tap anywhere on the card marks it: the texts only paint
    for (QObject* o : m->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    FLista->OnPrepararCard = [this](controles::TListaCardsC*, int i, const controles::TDadosCardC&) {
        lstJuntadasPrepararCard(i);
    };
    // The list applies the same rule as TRegrasSepararMesasV2::Marcar, so a tap on a line that
    // isn't free is turned down before any mark changes.
    FLista->OnPodeMarcar = [this](controles::TListaCardsC*, int i, bool& pode) {
        pode = i >= 0 && i < FRegras.Linhas().size() && FRegras.Linhas()[i].Livre;
    };
    FLista->OnSelecaoMudou = [this](controles::TListaCardsC*) { lstJuntadasSelecaoMudou(); };
    FLista->setDataSource(&FJuntadas);
    l->addWidget(FLista, 1);
    auto* total = new QFrame(Corpo());
    total->setObjectName(QStringLiteral("totalSeparar"));
    total->setAttribute(Qt::WA_StyledBackground, true);
    total->setStyleSheet(QStringLiteral("#totalSeparar { background: #EEF3FA; border-radius: 8px; }"));
    auto* lt = new QVBoxLayout(total);
    lt->setContentsMargins(12, 8, 12, 8);
    lt->addWidget(RotuloDlg(QStringLiteral("VOLTA PARA AS MESAS"), 11, QStringLiteral("#5C6470"), true, total));
    FTotal = RotuloDlg({}, 22, QStringLiteral("#1B1F24"), true, total);
    FResumo = RotuloDlg({}, 12, QStringLiteral("#5C6470"), false, total);
    lt->addWidget(FTotal);
    lt->addWidget(FResumo);
    l->addWidget(total);
    BotaoConfirmar()->setTexto(QStringLiteral("Separar"));
    BotaoConfirmar()->setEnabled(false);
    BotaoConfirmar()->OnClick = [this] { Separar(); };
}

TFSepararMesasRestV2::~TFSepararMesasRestV2() {
    // FJuntadas is a member and is destroyed before the child widgets, so the list has to be
    // detached from it, and from callbacks that use this object, while both still exist.
    FLista->OnPrepararCard = nullptr;
    FLista->OnSelecaoMudou = nullptr;
    FLista->setDataSource(nullptr);
}

void TFSepararMesasRestV2::MontarModelo() {
    const int w = std::max(360, FLista->RetanguloDe(0).width()), h = FLista->AlturaCard();
    // the list's marker takes the card's right edge
    const int x = 14, direita = w - 46;
    FLista->Modelo()->resize(w, h);
    // The total and the badge share the right end, as only one of them is shown. At a width of 360
    // the right limit is 314: the total covers 204 to 314, the badge 244 to 314, and the name 14
    // to 196.
    FJTotal->setGeometry(direita - 110, 6, 110, 20);
    FJAberta->setGeometry(direita - 70, 6, 70, 20);
    FJNome->setGeometry(x, 6, direita - 110 - x - 8, 20);
    FJItens->setGeometry(x, 26, direita - x, 16);
    FJDetalhe->setGeometry(x, 42, direita - x, 16);
    const int d = controles::akTop | controles::akRight, e = controles::akLeft | controles::akTop | controles::akRight;
    controles::DefinirAncoras(FJTotal, d);
    controles::DefinirAncoras(FJAberta, d);
    for (QWidget* w2 : {static_cast<QWidget*>(FJNome), static_cast<QWidget*>(FJItens), static_cast<QWidget*>(FJDetalhe)})
        controles::DefinirAncoras(w2, e);
    FLista->Modelo()->FixarDesenho();
}

void TFSepararMesasRestV2::lstJuntadasPrepararCard(int AIndice) {
    if (AIndice < 0 || AIndice >= FRegras.Linhas().size())
        return;
    const TLinhaJuntadaV2& l = FRegras.Linhas()[AIndice];
    FJNome->SetTexto(l.Nome);
    FJItens->SetTexto(l.Itens);
    FJDetalhe->SetTexto(l.Detalhe);
    // an origin opened again shows the badge instead of what would go back
    FJTotal->SetTexto(MoedaDlg(l.Total));
    FJTotal->setVisible(l.Livre);
    FJAberta->setVisible(!l.Livre);
}

// Copies the list's marks into the rules, which hold the marks that count. Where the rules refuse
// a line the list still shows as marked, the list is corrected; FCarregando is set around that so
// the correction doesn't start this method again.
void TFSepararMesasRestV2::lstJuntadasSelecaoMudou() {
    if (FCarregando)
        return;
    for (int i = 0; i < FRegras.Linhas().size(); ++i)
        if (!FRegras.Marcar(i, FLista->EstaMarcado(i)) && FLista->EstaMarcado(i)) {
            FCarregando = true;
            FLista->Marcar(i, false);
            FCarregando = false;
        }
    Pintar();
}

void TFSepararMesasRestV2::showEvent(QShowEvent* e) {
    Titulo()->setMostrarPill(true);
    Titulo()->setTextoPill(QStringLiteral("da mesa ") + FNomeMesa);
    // Activating the layout gives the list its final width before the window is visible;
    // MontarModelo measures the cards right after.
    if (auto* lc = layout())
        lc->activate();
    MontarModelo();
    Carregar();
    TJanelaDialogoV2::showEvent(e);
}

// Runs when the window shows and again after a round with failures. The joins are read anew each
// time and the rules are filled first, because the rows and the card texts are both taken from
// them.
void TFSepararMesasRestV2::Carregar() {
    QVector<mesa::TJuncaoResumo> j;
    FRegras.Carregar(FControlador->ListarJuncoes(j, FCodMesa));
    FComum->CarregarMesaOrigem(FNomeMesa);
    FCartao->Carregar(FComum->QMesaOrigem, QStringLiteral("detalhe"), QStringLiteral("PRINCIPAL"));
    // Silences the selection event while the rows are replaced; otherwise a half-filled list would
    // overwrite the marks just computed by the rules.
    FCarregando = true;
    FJuntadas.DisableControls();
    FJuntadas.EmptyDataSet();
    for (int i = 0; i < FRegras.Linhas().size(); ++i) {
        const TLinhaJuntadaV2& l = FRegras.Linhas()[i];
        FJuntadas.AppendRecord({l.Id, l.Nome, l.Itens, l.Detalhe, l.Total, l.Livre, 12608789, FRegras.Marcada(i)});
    }
    FJuntadas.First();
    FJuntadas.EnableControls();
    FLista->Recarregar();
    FCarregando = false;
    Pintar();
}

void TFSepararMesasRestV2::Marcar(int ALinha, bool AMarcada) { FLista->Marcar(ALinha, AMarcada); }

// Reads only from the rules, never from the list, so the marks must have been copied there before
// this is called.
void TFSepararMesasRestV2::Pintar() {
    FTotal->setText(FRegras.TextoTotal());
    FResumo->setText(FRegras.TextoResumo(FNomeMesa));
    BotaoConfirmar()->setTexto(FRegras.TextoBotao());
    BotaoConfirmar()->setEnabled(FRegras.QtdMarcadas() > 0);
}

void TFSepararMesasRestV2::Separar() {
    // Also covers calls that don't come from the button, which is disabled while nothing is
    // marked.
    if (FRegras.QtdMarcadas() == 0) {
        Aviso()->Mostrar(QStringLiteral("Toque nas mesas que voltam."), TTomAvisoC::taAlerta);
        return;
    }
    mesa::MostrarAguarde(QStringLiteral("Separando as mesas…"), QStringLiteral("o consumo volta para cada mesa"));
    // FSeparadas adds up over all rounds of this window. The earlier total is kept so that the
    // failure message counts both: 2 before and 0 now still reads as "not all".
    const int antes = FSeparadas;
    const auto r = TRegrasSepararMesasV2::Separar(FRegras.IdsMarcados(),
                                                  [this](int id) { return FControlador->DesfazerJuncao(id); });
    FSeparadas += r.Separadas;
    if (r.Erro.isEmpty()) {
        // The window closes with the wait overlay still showing; SepararMesasV2 hides it once the
        // caller has reloaded.
        accept();
        return;
    }
    mesa::InformarV2(QStringLiteral("Separar mesas"), TRegrasSepararMesasV2::MensagemFalha(antes + r.Separadas),
                     r.Erro);
    // After a partial failure the window stays open with a fresh list, so joins that were already
    // undone are not sent a second time.
    Carregar();
}

void TFSepararMesasRestV2::keyPressEvent(QKeyEvent* e) {
    // Unlike in the join window, Enter goes on to the base class while the button is disabled.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && BotaoConfirmar()->isEnabled()) {
        e->accept();
        Separar();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

bool TFSepararMesasRestV2::Executar(bd::Conexao& AConexao, int ACodMesa, const QString& ANomeMesa, int& ASeparadas) {
    TFSepararMesasRestV2 f(AConexao);
    f.Preparar(ACodMesa, ANomeMesa);
    ExibirModalV2(&f);
    ASeparadas = f.Separadas();
    // Success is judged by the count and not by how the window was closed: if two joins were
    // undone, one failed and the user then cancelled, the answer is still true with 2.
    return f.Separadas() > 0;
}

// Checks in turn that a table is selected, can be read, isn't free and has joins; each failure
// tells the user why and returns false before any window opens. It returns true only when at least
// one join was undone, as the window reports it.
bool SepararMesasV2(bd::Conexao& AConexao, int ACodMesa, const mesa::TAvisoV2* AAviso,
                    const std::function<void()>& ARecarregar) {
    // Accepts both a null pointer and an empty function, so callers without a place for notices
    // can leave it out.
    const auto avisar = [AAviso](const QString& t, mesa::TTomAvisoV2 tom) {
        if (AAviso && *AAviso)
            (*AAviso)(t, tom);
    };
    auto controlador = mesa::CriarControllerMesa(AConexao);
    QString nome;
    {
        std::unique_ptr<domain::TMesa> m;
        if (ACodMesa <= 0) {
            avisar(QStringLiteral("Selecione uma mesa no mapa antes de separar mesas."), mesa::TTomAvisoV2::taAlerta);
            return false;
        }
        try {
            m = controlador->CarregarMesa(ACodMesa);
        } catch (const std::exception& ex) {
            mesa::InformarV2(QStringLiteral("Mesa"), QStringLiteral("Não foi possível ler a mesa."),
                             erros::RegistrarErroOperador(ex, QStringLiteral("SepararMesasV2")));
            return false;
        }
        // A table with a different code counts as not found, just like a null result.
        if (!m || m->Codmesa != ACodMesa) {
            avisar(QStringLiteral("Mesa não localizada."), mesa::TTomAvisoV2::taErro);
            return false;
        }
        if (m->Status == QLatin1String("LIVRE")) {
            avisar(QStringLiteral("Mesa %1 está livre.").arg(m->Nome), mesa::TTomAvisoV2::taAlerta);
            return false;
        }
        // Only the name is needed from here on; the table object is released at the end of this
        // block, before the window opens.
        nome = m->Nome;
    }
    QVector<mesa::TJuncaoResumo> j;
    // Asked before opening, so the user gets a notice instead of a window with an empty list.
    if (controlador->ListarJuncoes(j, ACodMesa).isEmpty()) {
        avisar(QStringLiteral("Nenhuma junção para desfazer nesta %1.")
                   .arg(domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().TipoMesa()),
               mesa::TTomAvisoV2::taAlerta);
        return false;
    }
    int separadas = 0;
    // Uses the installed opener if there is one, which lets it be replaced; otherwise the window
    // is opened directly, so this also works before installation or after removal.
    const bool ok = mesa::AbridorSepararMesasV2 ? mesa::AbridorSepararMesasV2(ACodMesa, nome, separadas)
                                                 : TFSepararMesasRestV2::Executar(AConexao, ACodMesa, nome, separadas);
    // The reload runs before the overlay is hidden, so the user doesn't see the old state of the
    // tables in between.
    if (ok && ARecarregar)
        ARecarregar();
    mesa::EsconderAguarde();
    if (ok)
        avisar(separadas == 1 ? QStringLiteral("1 mesa separada.") : QStringLiteral("%1 mesas separadas.").arg(separadas),
               mesa::TTomAvisoV2::taSucesso);
    return ok;
}

} // namespace mesalto::mesa_telas
