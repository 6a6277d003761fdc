/*
 * Lets the operator choose an attendant, through a searchable card list or an older drop-down. In
 * the card dialog FRegras holds the choice; the marks in the list and the confirm button are kept
 * in step with it, and every search runs the query behind FDM.QAtendentes again. Preparar must be
 * called before the dialog is shown, because the first show reads the title, table and current
 * code from FRegras. The older dialog reads the sellers straight from the database each time it is
 * shown and keeps the choice in codvendedor. Both offer a static Executar that runs the dialog
 * modally and hands back the result.
 */
#include "mesa_telas/selecionar_atendente_v2.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/digitar_texto_touch.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::mesa_telas {

namespace {

// Takes the first letter of the first two words, in upper case: "Maria da Silva" gives "MD", "ana"
// gives "A". Skipping empty parts makes p.at(0) valid even with doubled spaces, and an empty name
// gives an empty string.
QString iniciais(const QString& nome) {
    QString r;
    for (const QString& p : nome.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        r += p.at(0).toUpper();
        if (r.size() == 2)
            break;
    }
    return r;
}

} // namespace

// ---------------------------------------------------------------- V2 chooser

TFSelecionarAtendenteRestV2::TFSelecionarAtendenteRestV2(mesa::TDMRestauranteV2& ADM, mesa::TDMComumRestV2* AComum,
                                                         QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Alterar atendente"), QStringLiteral("#2C5DA8"), APai), FDM(ADM),
      FComum(AComum) {
    setObjectName(QStringLiteral("FSelecionarAtendenteRestV2"));
    Titulo()->setIconeTitulo(controles::icCliente);
    Titulo()->setMostrarPill(true);
    edBusca = new controles::TEditC(Corpo());
    edBusca->setObjectName(QStringLiteral("edBusca"));
    edBusca->setTextHint(QStringLiteral("localizar atendente"));
    edBusca->setFixedHeight(std::max(edBusca->AlturaIdeal(), 40));
    // Each change of the text queries the attendants again through Recarregar, which also restores
    // the choice.
    edBusca->OnChange = [this](controles::TEditC*) { Recarregar(); };
    edBusca->OnClick = [this](controles::TEditC*) {
        if (!RestV2().TecladoNaTela())
            return;
        // The touch keyboard edits a copy, so cancelling it leaves the search as it was.
        // Recarregar is called directly, so the list follows the new text whether or not setText
        // raises OnChange.
        QString t = edBusca->Text();
        if (controles::TFDigitarTextoTouch::Executar(QStringLiteral("Atendente"), QStringLiteral("Nome do atendente"),
                                                     t, 0, false, {})) {
            edBusca->setText(t);
            Recarregar();
        }
    };
    LayoutCorpo()->addWidget(edBusca);
    lstAtendentes = new controles::TListaCardsC(Corpo());
    lstAtendentes->setObjectName(QStringLiteral("lstAtendentes"));
    lstAtendentes->setPreset(controles::prLista);
    lstAtendentes->setLayout(controles::lcLista);
    lstAtendentes->setAlturaCard(55);
    // These are columns of QAtendentes. The key is the seller's code, which the handlers below
    // turn back into a number, so it has to stay numeric.
    lstAtendentes->CampoChave = QStringLiteral("codvendedor");
    lstAtendentes->CampoTexto = QStringLiteral("nome");
    lstAtendentes->CampoSubtexto = QStringLiteral("subtexto");
    lstAtendentes->setSelecao(controles::msUnica);
    lstAtendentes->setMostrarMarcador(true);
    lstAtendentes->setMinimumHeight(300);
    lstAtendentes->setMaximumHeight(468);
    lstAtendentes->setTextoVazio(QStringLiteral("Nenhum atendente encontrado"));
    lstAtendentes->setSubtextoVazio(QStringLiteral("Limpe a busca para ver todos"));
    // The list holds the address of a query owned by the data module, so ADM must outlive this
    // dialog. Anything else that moves or reopens that query also affects this list.
    lstAtendentes->setDataSource(&FDM.QAtendentes);
    // Avatar with the initials, name, sub-text in its colour, "ATUAL" badge.
    lstAtendentes->OnDesenharCard = [this](controles::TListaCardsC* l, QPainter& p, const QRect& r,
                                           const controles::TDadosCardC& d, bool& tratado) {
        tratado = true;
        // The sub-text colour and the "atual" flag come from the query's current record, not from
        // d. They fit the card only while the query stands on the row being painted.
        auto& q = FDM.QAtendentes;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const bool marcado = d.Marcado;
        p.setPen(QColor(marcado ? QStringLiteral("#2C5DA8") : QStringLiteral("#D7DEE8")));
        p.setBrush(QColor(marcado ? QStringLiteral("#EEF4FC") : QStringLiteral("#FFFFFF")));
        // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it within
        // the card's rectangle.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        // Centres the 36-pixel avatar vertically: in a rectangle 55 high it starts (55 - 36) / 2 =
        // 9 pixels down.
        const QRect av(r.left() + 10, r.top() + (r.height() - 36) / 2, 36, 36);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(QStringLiteral("#CDDBF2")));
        p.drawEllipse(av);
        QFont f = l->font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(QStringLiteral("#2C5DA8")));
        p.drawText(av, Qt::AlignCenter, iniciais(d.Texto));
        const int x = av.right() + 12;
        p.setPen(QColor(QStringLiteral("#1B1F24")));
        p.drawText(QRect(x, r.top() + 8, r.width() - x - 90, 20), Qt::AlignLeft | Qt::AlignVCenter, d.Texto);
        f.setBold(false);
        p.setFont(f);
        p.setPen(controles::ParaQColor(controles::TColor(q.FieldByName(QStringLiteral("corsubtexto")).AsInteger())));
        p.drawText(QRect(x, r.top() + 28, r.width() - x - 90, 18), Qt::AlignLeft | Qt::AlignVCenter, d.Subtexto);
        if (q.FieldByName(QStringLiteral("atual")).AsInteger() == 1) {
            const QRect b(r.right() - 100, r.top() + (r.height() - 20) / 2, 50, 20);
            p.setBrush(QColor(QStringLiteral("#2C5DA8")));
            p.drawRoundedRect(b, 10, 10);
            p.setPen(Qt::white);
            p.drawText(b, Qt::AlignCenter, QStringLiteral("ATUAL"));
        }
        p.restore();
    };
    // Carries the list's mark over to the rules. No mark becomes code 0, meaning nobody chosen;
    // with single selection the first key is the only one.
    lstAtendentes->OnSelecaoMudou = [this](controles::TListaCardsC* l) {
        const QStringList k = l->ChavesMarcadas();
        FRegras.Marcar(k.isEmpty() ? 0 : k.first().toInt());
        seguirEscolha();
    };
    LayoutCorpo()->addWidget(lstAtendentes, 1);
    // The filter sees key presses before the list does, which lets Enter confirm the dialog.
    lstAtendentes->installEventFilter(this);
    BotaoConfirmar()->setObjectName(QStringLiteral("btConfirmar"));
    BotaoConfirmar()->OnClick = [this] { confirmar(); };
    BotaoCancelar()->setToolTip(QStringLiteral("Esc"));
    setMinimumWidth(440);
    // Nothing is loaded yet, so this gives the confirm button its initial state and text.
    seguirEscolha();
}

void TFSelecionarAtendenteRestV2::Preparar(const QString& ATitulo, const QString& ANomeMesa, int ACodAtual) {
    FRegras.Preparar(ATitulo, ANomeMesa, ACodAtual);
}

bool TFSelecionarAtendenteRestV2::Executar(mesa::TDMRestauranteV2& ADM, mesa::TDMComumRestV2* AComum,
                                           const QString& ATitulo, const QString& ANomeMesa, int ACodAtual,
                                           int& ACodVendedor, QString& ANome) {
    ACodVendedor = 0;
    ANome.clear();
    TFSelecionarAtendenteRestV2 f(ADM, AComum);
    f.Preparar(ATitulo, ANomeMesa, ACodAtual);
    // The choice is read only after acceptance, and while f still exists, since the rules are a
    // member of the dialog.
    if (ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    ACodVendedor = f.Regras().Escolhido();
    ANome = f.Regras().NomeEscolhido();
    return true;
}

void TFSelecionarAtendenteRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    // Qt can send a show event more than once, for instance after hiding and showing again.
    // Without this guard a later one would wipe the operator's search.
    if (FMostrado)
        return;
    FMostrado = true;
    if (!FRegras.Titulo().isEmpty())
        Titulo()->setTitulo(FRegras.Titulo());
    setWindowTitle(FRegras.Titulo().isEmpty() ? QStringLiteral("Alterar atendente") : FRegras.Titulo());
    // With FComum the pill takes its text and colour from the table's record, and stays untouched
    // when no record is found. The plain text, such as "Mesa 12", is used only when there is no
    // FComum.
    if (FComum && !FRegras.NomeMesa().isEmpty()) {
        FComum->CarregarMesaOrigem(FRegras.NomeMesa());
        auto& q = FComum->QMesaOrigem;
        if (q.Active() && !q.IsEmpty()) {
            Titulo()->setTextoPill(q.FieldByName(QStringLiteral("textopill")).AsString());
            Titulo()->setCorPill(controles::TColor(q.FieldByName(QStringLiteral("corestado")).AsInteger()));
        }
    } else if (!FRegras.NomeMesa().isEmpty())
        Titulo()->setTextoPill(QStringLiteral("Mesa ") + FRegras.NomeMesa());
    edBusca->setText(QString());
    Recarregar();
    // Focus starts on the cards rather than the search box, so that the Enter handling in
    // eventFilter works from the first key.
    lstAtendentes->setFocus();
}

bool TFSelecionarAtendenteRestV2::eventFilter(QObject* AObjeto, QEvent* AEvento) {
    // Enter on a card chooses it (never unticks it) and confirms: the current
    // attendant, chosen from the start, takes one key.
    if (AObjeto == lstAtendentes && AEvento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(AEvento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            const int i = lstAtendentes->IndiceFoco();
            if (i >= 0 && i < lstAtendentes->Quantidade()) {
                const int cod = lstAtendentes->ChaveDe(i).toInt();
                // Escolher is skipped for the card that is already chosen, so its mark is not
                // touched again.
                if (cod > 0 && cod != FRegras.Escolhido())
                    Escolher(cod);
            }
            // Reached even with no focused card: the rules then decide whether the standing choice
            // can be confirmed. Returning true keeps the list from handling the same key.
            confirmar();
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(AObjeto, AEvento);
}

void TFSelecionarAtendenteRestV2::Recarregar() {
    // Clearing the marks below tells the rules nothing is chosen: keep the choice.
    const int escolhido = FRegras.Escolhido();
    // The current attendant's code goes to the query together with the search text.
    FDM.AbrirAtendentes(FRegras.CodAtual(), edBusca->Text());
    QList<QPair<int, QString>> linhas;
    auto& q = FDM.QAtendentes;
    for (q.First(); !q.Eof(); q.Next())
        linhas.append({int(q.FieldByName(QStringLiteral("codvendedor")).AsInteger()),
                       q.FieldByName(QStringLiteral("nome")).AsString()});
    // The loop leaves the query at its end, so it is put back on the first record before the list
    // is used again.
    q.First();
    lstAtendentes->DesmarcarTodos();
    // The rules must learn the new rows before the old choice is put back. From here on the code
    // reads FRegras.Escolhido() instead of the saved value, so the rules have the last word on
    // what is chosen.
    FRegras.Recarregado(linhas);
    FRegras.Marcar(escolhido);
    if (FRegras.Escolhido() > 0) {
        const int i = lstAtendentes->IndiceDeChave(QString::number(FRegras.Escolhido()));
        // The chosen attendant may have no card under the present search; in that case nothing is
        // marked or focused.
        if (i >= 0) {
            lstAtendentes->Marcar(i, true);
            lstAtendentes->FocarPorIndice(i);
        }
    }
    seguirEscolha();
}

void TFSelecionarAtendenteRestV2::Escolher(int ACodVendedor) {
    const int i = lstAtendentes->IndiceDeChave(QString::number(ACodVendedor));
    if (i >= 0)
        lstAtendentes->Marcar(i, true);
    // The rules are told directly as well, so the choice holds even when the code has no card in
    // the list.
    FRegras.Marcar(ACodVendedor);
    seguirEscolha();
}

// Must follow every change to FRegras, because the button does not watch the rules by itself.
void TFSelecionarAtendenteRestV2::seguirEscolha() {
    BotaoConfirmar()->setEnabled(FRegras.ConfirmarHabilitado());
    BotaoConfirmar()->setTexto(FRegras.TextoConfirmar());
}

// The rules decide whether the choice stands. If refused, their reason is shown inside the dialog,
// which stays open for another choice.
void TFSelecionarAtendenteRestV2::confirmar() {
    QString aviso;
    if (FRegras.Confirmar(aviso))
        accept();
    else
        Aviso()->Mostrar(aviso, controles::TTomAvisoC::taAlerta);
}

// ---------------------------------------------------------------- older dialog

TFGetAtendente::TFGetAtendente(bd::Conexao& AConexao, QWidget* APai)
    : QDialog(APai, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FConexao(AConexao) {
    setObjectName(QStringLiteral("FGetAtendente"));
    setWindowTitle(QStringLiteral("Informe Atendente"));
    auto* col = new QVBoxLayout(this);
    col->addWidget(new QLabel(QStringLiteral("Atendente"), this));
    dblVendedor = new QComboBox(this);
    dblVendedor->setObjectName(QStringLiteral("dblVendedor"));
    dblVendedor->setMinimumWidth(260);
    col->addWidget(dblVendedor);
    auto* linha = new QHBoxLayout;
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Buttons in a QDialog are auto-default unless told otherwise and would react to Enter
    // themselves. Turning that off leaves Enter to keyPressEvent.
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    linha->addStretch();
    linha->addWidget(btnConfirmar);
    linha->addWidget(btnCancelar);
    col->addLayout(linha);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFGetAtendente::Confirmar);
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        // Cleared before closing, so that code reading the member directly also finds 0 after a
        // cancel.
        codvendedor = 0;
        reject();
    });
}

int TFGetAtendente::Executar(bd::Conexao& AConexao, int ACodVendedor, bool APodeCancelar) {
    TFGetAtendente f(AConexao);
    // Both members must be set before exec, because showEvent uses them to show the cancel button
    // and preselect the seller. With code 7 passed in, confirming unchanged returns 7 and
    // cancelling returns 0.
    f.PodeCancelar = APodeCancelar;
    f.codvendedor = ACodVendedor;
    return f.exec() == QDialog::Accepted ? f.codvendedor : 0;
}

void TFGetAtendente::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    btnCancelar->setVisible(PodeCancelar);
    dblVendedor->clear();
    // The blank row carries code 0, which Confirmar refuses, so the operator has to pick someone
    // when nothing was preselected.
    dblVendedor->addItem(QString(), 0);
    // The coalesce makes a null "inativo" count as active; without it, such sellers would drop out
    // of the list.
    const auto r = FConexao.executar(QStringLiteral(
        "select codvendedor, nome from vendedor where coalesce(inativo, false) = false order by nome"));
    for (int i = 0; i < r.linhas(); ++i)
        dblVendedor->addItem(r.valor(i, 1).toString(), r.valor(i, 0).toInt());
    // A code that is not listed, such as that of a seller now inactive, gives -1 and falls back to
    // the blank row.
    const int i = dblVendedor->findData(codvendedor);
    dblVendedor->setCurrentIndex(i >= 0 ? i : 0);
    dblVendedor->setFocus();
}

void TFGetAtendente::Confirmar() {
    const int cod = dblVendedor->currentData().toInt();
    if (cod > 0) {
        codvendedor = cod;
        accept();
        return;
    }
    // Reached with the blank row selected. The dialog stays open and focus returns to the
    // drop-down.
    shell::ExibirMensagem(QStringLiteral("Informe o Atendente."), shell::TTipoAlerta::TAPressioneESC);
    dblVendedor->setFocus();
}

void TFGetAtendente::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Escape is consumed even when cancelling is not allowed, because QDialog's own handling
        // would reject the dialog.
        e->accept();
        if (PodeCancelar) {
            codvendedor = 0;
            reject();
        }
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        // Enter acts on the focused button and otherwise moves on like Tab. From the drop-down,
        // one Enter reaches the confirm button and a second one confirms.
        if (focusWidget() == btnCancelar)
            btnCancelar->click();
        else if (focusWidget() == btnConfirmar)
            Confirmar();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFGetAtendente::closeEvent(QCloseEvent* e) {
    // Alt+F4 must not close it.
    if (QApplication::queryKeyboardModifiers() & Qt::AltModifier) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace mesalto::mesa_telas
