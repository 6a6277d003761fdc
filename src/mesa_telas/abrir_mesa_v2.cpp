/*
 * Implements two modal windows for starting service: one opens a table, the other chooses between
 * counter, delivery and the day's orders. In the first, the rules object decides which fields
 * appear, what they start with and whether the opening is accepted, while the window moves values
 * and focus. Typing by keyboard or keypad leads to the same lookup, which updates the pill and the
 * confirm button. Preparar() must run before the window is shown, because the first show reads the
 * rules. The second window keeps no state and passes each choice on to an opener function
 * installed elsewhere.
 */
#include "mesa_telas/abrir_mesa_v2.h"

#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mesalto::mesa_telas {

namespace {

QLabel* legenda(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setStyleSheet(QStringLiteral("color: #3A4350; font-weight: 600; background: transparent;"));
    return l;
}

} // namespace

// ---------------------------------------------------------------- open table

TFAbrirMesaRestV2::TFAbrirMesaRestV2(mesa::TController_Mesa& AControlador, mesa::TDMRestauranteV2& ADM,
                                     int ACodVendedorLogado, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Abrir mesa"), QStringLiteral("#2E7D4F"), APai), FDM(ADM),
      FRegras(AControlador, ACodVendedorLogado) {
    setObjectName(QStringLiteral("FAbrirMesaRestV2"));
    Titulo()->setMostrarPill(true);
    auto* colunas = new QHBoxLayout;
    LayoutCorpo()->addLayout(colunas);
    auto* pnColCampos = new QWidget(Corpo());
    pnColCampos->setObjectName(QStringLiteral("pnColCampos"));
    auto* campos = new QVBoxLayout(pnColCampos);
    campos->setContentsMargins(0, 0, 0, 0);
    edMesa = new controles::TEditC(pnColCampos);
    edMesa->setObjectName(QStringLiteral("edMesa"));
    edMesa->setRotulo(QStringLiteral("Mesa / comanda"));
    // Never lower than 58: an ideal height of 50 gives 58, and one of 64 stays 64.
    edMesa->setFixedHeight(std::max(edMesa->AlturaIdeal(), 58));
    // The edit looks its text up by nome in this dataset and takes the badge's text, colour and
    // icon from the row found. The "ausente" settings cover a name without a row.
    edMesa->setDataSourceBusca(&FDM.QMesaDigitada);
    edMesa->setCampoBusca(QStringLiteral("nome"));
    edMesa->setCampoTextoSelo(QStringLiteral("textoselo"));
    edMesa->setCampoCorSelo(QStringLiteral("corselo"));
    edMesa->setCampoIconeSelo(QStringLiteral("iconeselo"));
    edMesa->setTextoSeloAusente(QStringLiteral("NÃO ENCONTRADA"));
    edMesa->setIconeSeloAusente(controles::icX);
    edMesa->OnChange = [this](controles::TEditC*) { seguirMesaDigitada(); };
    campos->addWidget(edMesa);

    pnAtendente = new QWidget(pnColCampos);
    pnAtendente->setObjectName(QStringLiteral("pnAtendente"));
    auto* la = new QVBoxLayout(pnAtendente);
    la->setContentsMargins(0, 6, 0, 0);
    auto* linhaRotulo = new QHBoxLayout;
    linhaRotulo->addWidget(legenda(QStringLiteral("Atendente"), pnAtendente));
    lbLogado = new QLabel(QStringLiteral("· logado"), pnAtendente);
    lbLogado->setObjectName(QStringLiteral("lbLogado"));
    lbLogado->setStyleSheet(QStringLiteral("color: #2E7D4F; background: transparent;"));
    linhaRotulo->addWidget(lbLogado);
    linhaRotulo->addStretch();
    la->addLayout(linhaRotulo);
    cbAtendente = new controles::TComboC(pnAtendente);
    cbAtendente->setObjectName(QStringLiteral("cbAtendente"));
    cbAtendente->setTextoVazio(QStringLiteral("selecione o atendente"));
    cbAtendente->setMostrarAvatar(true);
    cbAtendente->setMinimumHeight(36);
    la->addWidget(cbAtendente);
    // The "logado" mark is updated on every change, but focus moves on only when the choice came
    // from the list. Setting the index from code, as showEvent() does, is then not meant to drag
    // the focus along.
    cbAtendente->OnMudou = [this](controles::TComboC* c) {
        atendenteMudou();
        if (c->EscolhaVeioDaLista() && pnPessoas->isVisible())
            qtPessoas->setFocus();
    };
    campos->addWidget(pnAtendente);

    pnPessoas = new QWidget(pnColCampos);
    pnPessoas->setObjectName(QStringLiteral("pnPessoas"));
    auto* lp = new QVBoxLayout(pnPessoas);
    lp->setContentsMargins(0, 6, 0, 0);
    lp->addWidget(legenda(QStringLiteral("Pessoas"), pnPessoas));
    qtPessoas = new QSpinBox(pnPessoas);
    qtPessoas->setObjectName(QStringLiteral("qtPessoas"));
    // The upper limit is repeated in tecla(), which caps keypad input at 999; change both
    // together.
    qtPessoas->setRange(1, 999);
    qtPessoas->setValue(1);
    qtPessoas->setMinimumHeight(36);
    lp->addWidget(qtPessoas);
    campos->addWidget(pnPessoas);
    campos->addStretch();
    colunas->addWidget(pnColCampos, 1);

    // Integer keypad typing into the focused control; shown on touch
    // workstations. 1-2-3 on top, as on every other keypad of the screens.
    pnColTeclado = new QWidget(Corpo());
    pnColTeclado->setObjectName(QStringLiteral("pnColTeclado"));
    auto* grade = new QGridLayout(pnColTeclado);
    const QStringList teclas{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                             QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                             QStringLiteral("Limpar"), QStringLiteral("0"), QStringLiteral("Próximo")};
    for (int i = 0; i < teclas.size(); ++i) {
        auto* b = new QPushButton(teclas[i], pnColTeclado);
        // The keys must not take focus: tecla() asks which control has it to decide where a digit
        // goes, and a focused key would hide that control.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(64, 48);
        // The caption is copied into the lambda because teclas is gone once the constructor ends.
        connect(b, &QPushButton::clicked, this, [this, t = teclas[i]] { tecla(t); });
        grade->addWidget(b, i / 3, i % 3);
    }
    colunas->addWidget(pnColTeclado);

    BotaoConfirmar()->setTexto(QStringLiteral("Abrir mesa"));
    BotaoConfirmar()->OnClick = [this] { Confirmar(); };
    // The installed opener is looked up when the question is asked, not now, so it may be
    // installed after this window is created. The plain fallback asks for the name only and leaves
    // ATelefone as it was.
    PerguntarCliente = [](const QString& AMesa, QString& ANome, QString& ATelefone, const QString& AConfirmar) {
        if (mesa::AbridorNomeClienteV2)
            return mesa::AbridorNomeClienteV2(AMesa, ANome, ATelefone, AConfirmar);
        return PerguntarTexto(QStringLiteral("Nome do cliente"), QStringLiteral("Nome do cliente"), ANome, 60);
    };
    setMinimumWidth(460);
}

TFAbrirMesaRestV2::~TFAbrirMesaRestV2() = default;

// Call it before showing: showEvent() reads the starting name and the fixed flag from the rules
// once.
void TFAbrirMesaRestV2::Preparar(const QString& ANomeMesa, bool AMesaFixa) { FRegras.Preparar(ANomeMesa, AMesaFixa); }

// Runs the whole dialog and gives the caller ownership of the opened table, or null when it was
// not confirmed. The table must be taken out before f goes out of scope, since the rules that hold
// it are part of f.
std::unique_ptr<domain::TMesa> TFAbrirMesaRestV2::Executar(mesa::TController_Mesa& AControlador,
                                                           mesa::TDMRestauranteV2& ADM, int ACodVendedorLogado,
                                                           const QString& ANomeMesa, bool AMesaFixa) {
    TFAbrirMesaRestV2 f(AControlador, ADM, ACodVendedorLogado);
    f.Preparar(ANomeMesa, AMesaFixa);
    if (ExibirModalV2(&f) != QDialog::Accepted)
        return nullptr;
    return f.TomarMesa();
}

void TFAbrirMesaRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    if (FMostrado)
        return;
    // Set at once so that a later show does not run the setup again and wipe what the operator has
    // entered.
    FMostrado = true;
    // Comes before the search and the lookup further down, which both read this dataset.
    FDM.RecarregarMesaDigitada();
    pnAtendente->setVisible(FRegras.AtendenteVisivel());
    pnPessoas->setVisible(FRegras.PessoasVisivel());
    pnColTeclado->setVisible(RestV2().TecladoNaTela());
    if (FRegras.AtendenteVisivel()) {
        FDM.AbrirVendedores();
        QList<int> codigos;
        QStringList nomes;
        auto& q = FDM.QVendedores;
        // Codes and names are collected in the same pass, so position i in the combo is position i
        // in the rules' code list. Confirmar() passes only the combo index, so filtering or
        // sorting one list alone would pick the wrong attendant.
        for (q.First(); !q.Eof(); q.Next()) {
            codigos << int(q.FieldByName(QStringLiteral("codvendedor")).AsInteger());
            nomes << q.FieldByName(QStringLiteral("nome")).AsString();
        }
        FRegras.DefinirVendedores(codigos);
        cbAtendente->setItens(nomes);
        cbAtendente->setIndice(FRegras.IndiceInicial());
    }
    // Called directly so that the mark is right even when no attendant was loaded and the combo
    // reported no change.
    atendenteMudou();
    edMesa->setText(FRegras.NomeInicial());
    edMesa->AplicarBusca();
    edMesa->setReadOnly(FRegras.MesaFixa());
    seguirMesaDigitada();
    // Focus starts on the first field the operator can still fill in: the table unless it is
    // fixed, then the attendant, then the number of people.
    if (!FRegras.MesaFixa())
        focar(mesa::TCampoAbrirMesa::cfMesa);
    else if (FRegras.AtendenteVisivel())
        focar(mesa::TCampoAbrirMesa::cfAtendente);
    else if (FRegras.PessoasVisivel())
        focar(mesa::TCampoAbrirMesa::cfPessoas);
}

// The pill and the confirm button follow the typed table's row.
void TFAbrirMesaRestV2::seguirMesaDigitada() {
    // Locate() moves the dataset to the row it finds, and the fields read below come from that
    // row. A closed dataset or a blank name counts as not found, which clears the pill text and
    // restores the default caption; otherwise the data of the previous table would remain on
    // screen.
    auto& q = FDM.QMesaDigitada;
    const QString nome = edMesa->Text().trimmed();
    bool achou = false;
    if (q.Active() && !nome.isEmpty()) {
        achou = q.Locate(QStringLiteral("nome"), nome);
    }
    if (achou) {
        Titulo()->setTextoPill(q.FieldByName(QStringLiteral("textopill")).AsString());
        Titulo()->setCorPill(controles::TColor(q.FieldByName(QStringLiteral("corselo")).AsInteger()));
        BotaoConfirmar()->setTexto(q.FieldByName(QStringLiteral("textobotao")).AsString());
    } else {
        Titulo()->setTextoPill(QString());
        BotaoConfirmar()->setTexto(QStringLiteral("Abrir mesa"));
    }
}

void TFAbrirMesaRestV2::atendenteMudou() { lbLogado->setVisible(FRegras.MostrarLogado(cbAtendente->Indice())); }

void TFAbrirMesaRestV2::focar(mesa::TCampoAbrirMesa ACampo) {
    switch (ACampo) {
    case mesa::TCampoAbrirMesa::cfMesa:
        edMesa->SetFocus();
        break;
    case mesa::TCampoAbrirMesa::cfAtendente:
        cbAtendente->setFocus();
        break;
    case mesa::TCampoAbrirMesa::cfPessoas:
        qtPessoas->setFocus();
        break;
    // Other values leave the focus where it is.
    default:
        break;
    }
}

// Reached from the button and from Enter on the last field. The rules receive the raw controls and
// the client question, and may use the latter before they decide. On refusal they supply text,
// tone and field to return to; a refusal without text only moves the focus, and the window stays
// open in both cases.
void TFAbrirMesaRestV2::Confirmar() {
    mesa::TRecusaAbrirMesa recusa;
    if (FRegras.Confirmar(edMesa->Text(), cbAtendente->Indice(), qtPessoas->value(), PerguntarCliente,
                          recusa)) {
        accept();
        return;
    }
    // A refused opening never leaves the overlay up.
    mesa::EsconderAguardeSeVisivel();
    if (!recusa.Texto.isEmpty())
        Aviso()->Mostrar(recusa.Texto, TomDoAvisoC(recusa.Tom));
    focar(recusa.Foco);
}

void TFAbrirMesaRestV2::tecla(const QString& ATecla) {
    // Still the field the operator was in, because the keypad buttons do not accept focus.
    QWidget* alvo = focusWidget();
    if (ATecla == QLatin1String("Próximo")) {
        focusNextChild();
        return;
    }
    // The focus may be on the spin box or on the line edit inside it, so both are tested.
    if (alvo == qtPessoas || (alvo && alvo->parent() == qtPessoas)) {
        // Digits are appended in decimal: 12 followed by 5 gives 12 * 10 + 5 = 125, and another 5
        // gives 1255, which is cut to 999. "Limpar" goes to 1, the lowest value the field allows.
        if (ATecla == QLatin1String("Limpar"))
            qtPessoas->setValue(1);
        else
            qtPessoas->setValue(std::min(999, qtPessoas->value() * 10 + ATecla.toInt()));
        return;
    }
    // A fixed table's name must not change. The edit being read-only stops the keyboard, but
    // setText() from code would still get through, so the keypad needs its own check. From here on
    // digits go to the table field, even when the attendant has the focus.
    if (FRegras.MesaFixa())
        return;
    if (ATecla == QLatin1String("Limpar"))
        edMesa->setText(QString());
    else
        edMesa->setText(edMesa->Text() + ATecla);
    // Repeats the steps showEvent() takes after setting the text, so badge, pill and button match
    // the new name.
    edMesa->AplicarBusca();
    seguirMesaDigitada();
}

// A focused TBotaoFocoC is left out so that Enter on a button reaches the base class and is not
// taken as a move to the next field.
void TFAbrirMesaRestV2::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !qobject_cast<controles::TBotaoFocoC*>(focusWidget())) {
        // Enter moves on like Tab; past the last field it confirms.
        e->accept();
        QWidget* antes = focusWidget();
        // The last field depends on what is visible: the number of people when shown, otherwise
        // the attendant. With both hidden the table is the only field, and Enter confirms straight
        // away.
        const bool ultimo = (pnPessoas->isVisible() && (antes == qtPessoas || (antes && antes->parent() == qtPessoas))) ||
                            (!pnPessoas->isVisible() && antes == cbAtendente) ||
                            (!pnPessoas->isVisible() && !pnAtendente->isVisible());
        if (ultimo)
            Confirmar();
        else
            focusNextChild();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

// ---------------------------------------------------------------- service mode

TFAtendimentoRestV2::TFAtendimentoRestV2(QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Atendimento"), QStringLiteral("#2C5DA8"), APai) {
    setObjectName(QStringLiteral("FAtendimentoRestV2"));
    auto* linha = new QHBoxLayout;
    LayoutCorpo()->addLayout(linha);
    btBalcao = new controles::TBotaoFocoC(Corpo());
    btBalcao->setObjectName(QStringLiteral("btBalcao"));
    btBalcao->setTexto(QStringLiteral("Balcão"));
    btBalcao->setAtalho(QStringLiteral("F2"));
    btEntrega = new controles::TBotaoFocoC(Corpo());
    btEntrega->setObjectName(QStringLiteral("btEntrega"));
    btEntrega->setTexto(QStringLiteral("Entrega"));
    btEntrega->setAtalho(QStringLiteral("F3"));
    for (auto* b : {btBalcao, btEntrega}) {
        b->setEstilo(controles::ebSecundario);
        b->setMinimumSize(180, 120);
        linha->addWidget(b);
    }
    btBalcao->OnClick = [this] { Balcao(); };
    btEntrega->OnClick = [this] { Entrega(); };
    BotaoCancelar()->setTexto(QStringLiteral("Voltar"));
    BotaoCancelar()->setToolTip(QStringLiteral("Esc"));
    // The base window's confirm button serves as a third choice here; it opens the order queue and
    // does not confirm anything typed.
    BotaoConfirmar()->setObjectName(QStringLiteral("btFila"));
    BotaoConfirmar()->setTexto(QStringLiteral("Pedidos do dia"));
    BotaoConfirmar()->setAtalho(QStringLiteral("F4"));
    BotaoConfirmar()->OnClick = [this] { Fila(); };
}

void TFAtendimentoRestV2::Executar() {
    TFAtendimentoRestV2 f;
    ExibirModalV2(&f);
}

void TFAtendimentoRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    // Enter or Space can then act on the counter button without the mouse.
    btBalcao->setFocus();
}

// The window closes even when no opener is installed.
void TFAtendimentoRestV2::Balcao() {
    if (AbridorFilaEntregaBalcaoV2)
        AbridorFilaEntregaBalcaoV2(QStringLiteral("BALCAO"));
    accept();
}

// Closes only when the opener returns a value above 0; without an opener nothing happens.
void TFAtendimentoRestV2::Entrega() {
    // Abandoning the new order leaves the chooser open.
    if (AbridorNovaEntregaV2 && AbridorNovaEntregaV2() > 0)
        accept();
}

// Shares the opener with Balcao() but names no kind of order.
void TFAtendimentoRestV2::Fila() {
    if (AbridorFilaEntregaBalcaoV2)
        AbridorFilaEntregaBalcaoV2(QString());
    accept();
}

// These keys must match the shortcuts shown on the buttons in the constructor. Each event is
// accepted before its action, which may run another window and close this one. Everything else,
// Esc included, goes to the base class.
void TFAtendimentoRestV2::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F2:
        e->accept();
        Balcao();
        return;
    case Qt::Key_F3:
        e->accept();
        Entrega();
        return;
    case Qt::Key_F4:
        e->accept();
        Fila();
        return;
    default:
        TJanelaDialogoV2::keyPressEvent(e);
    }
}

} // namespace mesalto::mesa_telas
