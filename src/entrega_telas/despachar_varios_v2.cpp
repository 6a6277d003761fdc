/*
 * Builds a modal dialog in which several deliveries are checked and sent out together, and a
 * second one that lists which left and which stayed. The first binds its card list to
 * FDM.QDespachaveis; the checks, the filter and the check-all button change state held in FRegras,
 * and the list is then repainted from it. Despachar collects two lists of lines from FRegras,
 * hands them to MostrarResumo and closes with accept. Closing runs done, which unbinds the list
 * before FRegras is closed. FDM is held by reference, so the data module must outlive the dialog.
 */
#include "entrega_telas/despachar_varios_v2.h"

#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/resumo.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/marcador.h"
#include "controles/grid/rotulo.h"
#include "entrega/cores_plataforma.h"
#include "entrega/regras_quadro_v2.h"
#include "entrega_telas/comum_telas.h"
#include "mesa/acoes_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

using namespace mesalto::entrega;

// ---- summary

TFResumoDespachoRestV2::TFResumoDespachoRestV2(const QString& ATitulo, const QString& AIntro, const QString& ARotuloFalhas,
                                               const QString& ARotuloSucessos, const QStringList* ASucessos,
                                               const QStringList* AFalhas, QWidget* APai)
    : TJanelaDialogoV2(ATitulo, QStringLiteral("#1F3552"), APai) {
    setWindowTitle(ATitulo);
    resize(560, 440);
    // Nothing here can be cancelled, so one button is left and it just closes the window.
    BotaoCancelar()->hide();
    BotaoConfirmar()->setTexto(QStringLiteral("Fechar"));
    BotaoConfirmar()->OnClick = [this] { accept(); };
    FIntro = entrega_telas::Rotulo(AIntro, 14, false, QStringLiteral("#1B1F24"), Corpo());
    FIntro->setWordWrap(true);
    LayoutCorpo()->addWidget(FIntro);
    FResumo = new controles::TResumoC(Corpo());
    FResumo->setTextoVazio(QStringLiteral("Nada a mostrar."));
    FResumo->setQuebrarLinha(true);
    LayoutCorpo()->addWidget(FResumo, 1);
    FResumo->Comecar();
    FResumo->Limpar();
    // Failures come first, and a null or empty list is skipped together with its heading.
    const bool falhas = AFalhas && !AFalhas->isEmpty();
    if (falhas) {
        FResumo->Titulo(ARotuloFalhas);
        for (const QString& f : *AFalhas)
            FResumo->Removido(f);
    }
    // The separator is drawn only between two blocks: with 0 failures and 3 successes the text
    // starts straight at the heading, followed by 3 lines.
    if (ASucessos && !ASucessos->isEmpty()) {
        if (falhas)
            FResumo->Separador();
        FResumo->Titulo(ARotuloSucessos);
        for (const QString& s : *ASucessos)
            FResumo->Novo(s);
    }
    FResumo->Terminar();
}

// Derives the wording from the counts, a null list counting as 0: three successes and null
// failures ask for the texts of (3, 0).
void TFResumoDespachoRestV2::Mostrar(const QStringList* ASucessos, const QStringList* AFalhas) {
    const auto t = TextosResumoDespacho(ASucessos ? int(ASucessos->size()) : 0, AFalhas ? int(AFalhas->size()) : 0);
    Mostrar(t.Titulo, t.Intro, t.RotuloFalhas, t.RotuloSucessos, ASucessos, AFalhas);
}

// The window lives on the stack and reads both lists in its constructor, so the caller's lists
// need to exist only during this call.
void TFResumoDespachoRestV2::Mostrar(const QString& ATitulo, const QString& AIntro, const QString& ARotuloFalhas,
                                     const QString& ARotuloSucessos, const QStringList* ASucessos,
                                     const QStringList* AFalhas) {
    TFResumoDespachoRestV2 f(ATitulo, AIntro, ARotuloFalhas, ARotuloSucessos, ASucessos, AFalhas);
    mesa_telas::ExibirModalV2(&f);
}

// ---- dispatch

TFDespacharVariosRestV2::TFDespacharVariosRestV2(TDMDeliveryRestV2& ADM, TcDeliveryRestV2& AServico, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Despachar vários"), QStringLiteral("#5856D6"), APai), FDM(ADM),
      FRegras(ADM, AServico) {
    setWindowTitle(QStringLiteral("Despachar vários"));
    resize(760, 640);
    // Default summary, set here so that a caller can replace it before dispatching. Despachar
    // skips the summary if the function is empty.
    MostrarResumo = [](const QStringList& s, const QStringList& f) { TFResumoDespachoRestV2::Mostrar(&s, &f); };

    FAjuda = entrega_telas::Rotulo({}, 13, false, QStringLiteral("#5C6470"), Corpo());
    FAjuda->setWordWrap(true);
    LayoutCorpo()->addWidget(FAjuda);
    auto* linha = new QHBoxLayout;
    FFiltro = new controles::TEditC(Corpo());
    FFiltro->setTextHint(QStringLiteral("Número, cliente, rua ou bairro..."));
    FFiltro->setFixedHeight(38);
    // FLista is created further down, so the filter text must not be changed before that point;
    // the handler reads the member only when it runs.
    FFiltro->OnChange = [this](controles::TEditC* e) {
        FRegras.DefinirFiltro(e->Text());
        FLista->update();
    };
    FMarcarTodos = new controles::TBotaoC(Corpo());
    FMarcarTodos->setTexto(QStringLiteral("Marcar todos"));
    FMarcarTodos->setEstilo(controles::ebSecundario);
    FMarcarTodos->setFixedSize(140, 38);
    FMarcarTodos->OnClick = [this] { MarcarTodos(); };
    linha->addWidget(FFiltro, 1);
    linha->addWidget(FMarcarTodos);
    LayoutCorpo()->addLayout(linha);

    FLista = new controles::TListaCardsC(Corpo());
    FLista->setLayout(controles::lcLista);
    FLista->setAlturaCard(92);
    // The check handlers get this field back as text and convert it with toInt, so it has to be
    // the integer delivery code.
    FLista->CampoChave = QStringLiteral("codentrega");
    // Card selection is off because the mark is the check control, whose state belongs to FRegras.
    FLista->setSelecao(controles::msNenhuma);
    FLista->setMostrarMarcador(false);
    FLista->setTextoVazio(QStringLiteral("Nenhuma entrega para despachar."));
    // One set of model controls serves all cards and is refilled row by row in prepararCard. That
    // method finds them by object name, so a name changed here must be changed there too, or the
    // control silently keeps its old content.
    auto* m = FLista->Modelo();
    auto* check = new controles::TCheckC(m);
    check->setObjectName(QStringLiteral("chkMarcado"));
    check->setGeometry(8, 10, 22, 22);
    // The check stores no state of its own: it asks FRegras for the mark, so a repaint is enough
    // to show a change made elsewhere, as by MarcarTodos.
    check->OnObterMarca = [this](QObject*, int, const QString& chave, bool& marcado) {
        marcado = FRegras.Marcado(chave.toInt());
    };
    check->OnMudou = [this](QObject*, int, const QString& chave, bool marcado) { Marcar(chave.toInt(), marcado); };
    auto* plat = new controles::TBadgeC(m);
    plat->setObjectName(QStringLiteral("bdgPlataforma"));
    plat->setGeometry(36, 10, 80, 20);
    auto* tipo = new controles::TBadgeC(m);
    tipo->setObjectName(QStringLiteral("bdgTipo"));
    tipo->setGeometry(122, 10, 120, 20);
    tipo->setEstilo(controles::beSuave);
    auto rotulo = [m](const char* nome, int x, int y, int w, controles::TVarianteRotuloC v) {
        return RotuloDeCard(m, QLatin1String(nome), {x, y, w, 18}, v);
    };
    rotulo("txtHora", 560, 11, 120, controles::trAjuda)->SetAlinhamento(Qt::AlignRight);
    rotulo("txtCliente", 36, 36, 400, controles::trTitulo);
    rotulo("txtValor", 560, 36, 120, controles::trCampo)->SetAlinhamento(Qt::AlignRight);
    rotulo("txtEndereco", 36, 58, 400, controles::trAjuda);
    auto* bairro = new controles::TBadgeC(m);
    bairro->setObjectName(QStringLiteral("bdgBairro"));
    bairro->setGeometry(450, 58, 110, 20);
    rotulo("txtEntregador", 560, 60, 120, controles::trAjuda)->SetAlinhamento(Qt::AlignRight);
    FLista->setDataSource(&FDM.QDespachaveis);
    FLista->OnPrepararCard = [this](controles::TListaCardsC*, int i, const controles::TDadosCardC&) { prepararCard(i); };
    LayoutCorpo()->addWidget(FLista, 1);

    auto* rodape = new QHBoxLayout;
    FRotuloEntregador = entrega_telas::Rotulo(QStringLiteral("ENTREGADOR (opcional)"), 11, true, QStringLiteral("#70645C"), Corpo());
    FEntregadores = new controles::TComboC(Corpo());
    FEntregadores->setTextoVazio(QStringLiteral("Selecione o entregador..."));
    FEntregadores->setFixedSize(260, 38);
    FContador = entrega_telas::Rotulo({}, 13, true, QStringLiteral("#1B1F24"), Corpo());
    rodape->addWidget(FRotuloEntregador);
    rodape->addWidget(FEntregadores);
    rodape->addStretch(1);
    rodape->addWidget(FContador);
    LayoutCorpo()->addLayout(rodape);

    BotaoCancelar()->setTexto(QStringLiteral("Fechar"));
    BotaoConfirmar()->setTexto(QStringLiteral("Despachar"));
    BotaoConfirmar()->OnClick = [this] { Despachar(); };
    DefinirAcento(QStringLiteral("#5856D6"));

    // Opened once the widgets exist; the help text and the counter below are read from the rules
    // afterwards.
    FRegras.Abrir();
    FAjuda->setText(FRegras.Ajuda());
    const TConfigQuadroV2 cfg = FDM.LerConfigQuadro();
    FRotuloEntregador->setVisible(cfg.SolicitarEntregador);
    FEntregadores->setVisible(cfg.SolicitarEntregador);
    if (cfg.SolicitarEntregador) {
        QStringList nomes;
        // Names and codes are parallel: EntregadorEscolhido uses the combo index to look up
        // FCodEntregadores, so sorting or filtering only one of them would pick the wrong courier.
        FDM.CarregarEntregadores(&nomes, FCodEntregadores);
        FEntregadores->setItens(nomes);
        // Starts with no courier chosen, which EntregadorEscolhido reports as 0.
        FEntregadores->setIndice(-1);
    }
    atualizarContador();
}

// Covers a dialog destroyed without passing through done; after a normal close both steps run a
// second time. The list is released here because Qt deletes child widgets in the base destructor,
// when FRegras is already gone.
TFDespacharVariosRestV2::~TFDespacharVariosRestV2() {
    FLista->setDataSource(nullptr);
    FRegras.Fechar();
}

// Accepting and rejecting a QDialog both end here, so one place releases the data for either way
// of closing. The list lets go of the dataset first, so it is not bound while the rules close it.
void TFDespacharVariosRestV2::done(int r) {
    FLista->setDataSource(nullptr);
    FRegras.Fechar();
    TJanelaDialogoV2::done(r);
}

bool TFDespacharVariosRestV2::Executar(bd::Conexao& c) {
    auto& dm = ObterDMDeliveryRestV2(c);
    TcDeliveryRestV2 servico(c, TAguardeV2{[](const QString& t) { mesa::MostrarAguarde(t, QString()); },
                                           [] { mesa::EsconderAguarde(); }});
    // Declared after the service, so the dialog is destroyed first and its rules never outlive the
    // service they were given.
    TFDespacharVariosRestV2 f(dm, servico);
    return mesa_telas::ExibirModalV2(&f) == QDialog::Accepted;
}

// Fills the shared model for row i, reading by row index instead of the current record. An index
// outside the open dataset leaves the model untouched.
void TFDespacharVariosRestV2::prepararCard(int i) {
    const auto& ds = FDM.QDespachaveis;
    if (!ds.Active() || i < 0 || i >= ds.RecordCount())
        return;
    auto* m = FLista->Modelo();
    if (auto* b = m->findChild<controles::TBadgeC*>(QStringLiteral("bdgPlataforma"))) {
        b->setTexto(TextoNaLinha(ds, i, "plataforma_label"));
        const qint32 cor = CorPlataformaOuOrigem(TextoNaLinha(ds, i, "canal"), TextoNaLinha(ds, i, "plataforma"));
        // CorPlataformaPadrao acts as a marker for "no colour of its own" and is swapped for the
        // palette's muted tone.
        b->setCor(cor == CorPlataformaPadrao ? controles::Paleta.TextoMuted : cor);
    }
    if (auto* b = m->findChild<controles::TBadgeC*>(QStringLiteral("bdgTipo"))) {
        // Matching the prefix makes the accent irrelevant: "Balcão" and "BALCAO" both count, and
        // number 57 then reads "BALCÃO 57". Other origins read "ENTREGA".
        const bool balcao = TextoNaLinha(ds, i, "origem").toUpper().startsWith(QLatin1String("BALC"));
        b->setTexto((balcao ? QStringLiteral("BALCÃO") : QStringLiteral("ENTREGA")) + QLatin1Char(' ') + TextoNaLinha(ds, i, "numero"));
        b->setCor(TextoNaLinha(ds, i, "status_v2").trimmed().toUpper() == QLatin1String("EM_PREPARO") ? controles::Paleta.Alerta
                                                                                             : controles::Paleta.Sucesso);
    }
    auto texto = [m](const char* nome, const QString& t) {
        if (auto* r = m->findChild<controles::TRotuloC*>(QLatin1String(nome)))
            r->SetTexto(t);
    };
    // A null time leaves the label empty; otherwise it shows day, month and time, such as "05/03
    // 14:07".
    const QVariant quando = ds.ValorNaLinha(i, ds.FieldByName(QStringLiteral("recebido_em")).Index());
    texto("txtHora", quando.isNull() ? QString() : quando.toDateTime().toString(QStringLiteral("dd/MM hh:mm")));
    texto("txtCliente", TextoNaLinha(ds, i, "numero") + QStringLiteral("  ·  ") + TextoNaLinha(ds, i, "cliente"));
    texto("txtValor", FormatarReais(ds.ValorNaLinha(i, ds.FieldByName(QStringLiteral("valor_total")).Index()).toDouble()));
    texto("txtEndereco", TextoNaLinha(ds, i, "endereco"));
    texto("txtEntregador", TextoNaLinha(ds, i, "entregador"));
    if (auto* b = m->findChild<controles::TBadgeC*>(QStringLiteral("bdgBairro"))) {
        const QString bairro = TextoNaLinha(ds, i, "bairro").trimmed();
        b->setTexto(bairro);
        // Visibility is set on each pass, both ways, because the same badge serves the next card:
        // one row without a neighbourhood would otherwise hide it for the rows after it.
        b->setVisible(!bairro.isEmpty());
        b->setCor(CorBairro(IndiceCorBairro(bairro)));
    }
}

// Common path for a mark set by the check or by code: change the rules first, then the counter and
// button, then repaint.
void TFDespacharVariosRestV2::Marcar(int ACodEntrega, bool AMarcado) {
    FRegras.Marcar(ACodEntrega, AMarcado);
    atualizarContador();
    FLista->update();
}

void TFDespacharVariosRestV2::MarcarTodos() {
    FRegras.MarcarTodos();
    atualizarContador();
    FLista->update();
}

// Keeps the counter and the confirm button in step, so the button is enabled only while at least
// one delivery is marked. Call it after each change of marks.
void TFDespacharVariosRestV2::atualizarContador() {
    FContador->setText(FRegras.TextoContador());
    BotaoConfirmar()->setEnabled(FRegras.Marcados() > 0);
}

// Tests isHidden, not isVisible, because the latter is also false while the dialog itself is not
// on screen yet. With codes {7, 12}, index 1 gives 12, while -1 or 2 gives 0.
int TFDespacharVariosRestV2::EntregadorEscolhido() const {
    if (FEntregadores->isHidden())
        return 0;
    const int i = FEntregadores->Indice();
    return i >= 0 && i < FCodEntregadores.size() ? FCodEntregadores[i] : 0;
}

// Public, so it checks the marks again instead of relying on the disabled button; with none marked
// it warns and stays open.
void TFDespacharVariosRestV2::Despachar() {
    if (FRegras.Marcados() == 0) {
        Aviso()->Mostrar(QStringLiteral("Marque ao menos uma entrega para despachar."), controles::TTomAvisoC::taAlerta);
        return;
    }
    QStringList sucessos, falhas;
    FRegras.Despachar(EntregadorEscolhido(), sucessos, falhas);
    if (MostrarResumo)
        MostrarResumo(sucessos, falhas);
    // Closes whatever the outcome, and last, because accept leads to done, which closes FRegras.
    accept();
}

} // namespace mesalto::entrega_telas
