/*
 * Lets the operator pick or remove the courier of a delivery through two dialogs. In the card
 * picker a text change, a double click or a key ends in Recarregar, Escolher or SemEntregador,
 * which drive the rules object; the rules' query feeds the list, and Executar reports whether the
 * rules changed anything. The older dialog fills a combo box when it is shown and writes nothing
 * itself: Gerar stores the chosen code and Executar copies it out. Both load their couriers in
 * showEvent, so neither has choices before it is shown.
 */
#include "entrega_classica_telas/entregador.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "shell/dialogos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::entrega_classica_telas {

// ---------------------------------------------------------------- V2 picker

TFEntregadorRestV2::TFEntregadorRestV2(bd::Conexao& c, int ACodEntrega, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Entregador"), QStringLiteral("#2C5DA8"), APai), FRegras(c, ACodEntrega) {
    setObjectName(QStringLiteral("FEntregadorRestV2"));
    Titulo()->setIconeTitulo(controles::icPessoa);
    edBusca = new controles::TEditC(Corpo());
    edBusca->setObjectName(QStringLiteral("edBusca"));
    edBusca->setRotulo(QStringLiteral("Quem leva esta entrega"));
    edBusca->setTextHint(QStringLiteral("nome do entregador"));
    edBusca->setIcone(controles::icLupa);
    // Takes the edit's ideal height but at least 40 pixels: an ideal of 34 gives 40, one of 46
    // stays 46.
    edBusca->setFixedHeight(std::max(edBusca->AlturaIdeal(), 40));
    edBusca->OnChange = [this](controles::TEditC*) { Recarregar(); };
    // Key presses go to the inner native edit and not to its TEditC wrapper, so the filter has to
    // sit on the inner one to see F4, Enter or Down first.
    edBusca->EditNativo()->installEventFilter(this);
    LayoutCorpo()->addWidget(edBusca);

    lstEntregadores = new controles::TListaCardsC(Corpo());
    lstEntregadores->setObjectName(QStringLiteral("lstEntregadores"));
    lstEntregadores->setPreset(controles::prLista);
    lstEntregadores->setLayout(controles::lcLista);
    lstEntregadores->setAlturaCard(55);
    lstEntregadores->CampoChave = QStringLiteral("codfuncionario");
    lstEntregadores->CampoTexto = QStringLiteral("nome");
    lstEntregadores->CampoSubtexto = QStringLiteral("subtexto");
    lstEntregadores->setSubtextoVazio(QStringLiteral("cadastre o funcionário como entregador"));
    lstEntregadores->setTextoVazio(QStringLiteral("Nenhum entregador cadastrado"));
    lstEntregadores->setMostrarMarcador(false);
    lstEntregadores->setMinimumHeight(300);
    lstEntregadores->setDataSource(&FRegras.QEntregadores);
    lstEntregadores->installEventFilter(this);
    // Name, sub-text and the "ATUAL" badge; the focused card is outlined.
    lstEntregadores->OnDesenharCard = [this](controles::TListaCardsC* l, QPainter& p, const QRect& r,
                                             const controles::TDadosCardC& d, bool& tratado) {
        tratado = true;
        const QString selo = FRegras.QEntregadores.FieldByName(QStringLiteral("selo")).AsString();
        const bool foco = d.Corrente || d.Marcado;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(foco ? QStringLiteral("#2C5DA8") : QStringLiteral("#D7DEE8")));
        p.setBrush(QColor(foco ? QStringLiteral("#EEF4FC") : QStringLiteral("#FFFFFF")));
        // The half-pixel inset centres the one-pixel antialiased outline on whole pixels; without
        // it the border would blur over two and spill past the card.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        QFont f = l->font();
        f.setBold(true);
        p.setFont(f);
        // The text boxes are 110 pixels narrower than the card to make room for the badge. On a
        // card 480 wide starting at 0 they run from 14 to 384, and the badge starts at 479 - 74 =
        // 405, so a long name can't run under it.
        const int x = r.left() + 14;
        p.setPen(QColor(QStringLiteral("#1B1F24")));
        p.drawText(QRect(x, r.top() + 8, r.width() - 110, 20), Qt::AlignLeft | Qt::AlignVCenter, d.Texto);
        f.setBold(false);
        p.setFont(f);
        p.setPen(QColor(d.Subtexto.startsWith(QLatin1String("sem")) ? QStringLiteral("#8A93A0")
                                                                     : QStringLiteral("#B26B00")));
        p.drawText(QRect(x, r.top() + 28, r.width() - 110, 18), Qt::AlignLeft | Qt::AlignVCenter, d.Subtexto);
        if (!selo.isEmpty()) {
            const QRect b(r.right() - 74, r.top() + (r.height() - 20) / 2, 56, 20);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(QStringLiteral("#2C5DA8")));
            p.drawRoundedRect(b, 10, 10);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(b, Qt::AlignCenter, selo);
        }
        p.restore();
    };
    lstEntregadores->OnCardDuploClique = [this](controles::TListaCardsC*, int) { Escolher(); };
    LayoutCorpo()->addWidget(lstEntregadores, 1);

    BotaoCancelar()->setTexto(QStringLiteral("Voltar"));
    BotaoCancelar()->setToolTip(QStringLiteral("Esc"));
    BotaoConfirmar()->setTexto(QStringLiteral("Escolher"));
    BotaoConfirmar()->setToolTip(QStringLiteral("Enter"));
    BotaoConfirmar()->OnClick = [this] { Escolher(); };
    btSemEntregador = new controles::TBotaoFocoC(BotaoCancelar()->parentWidget());
    btSemEntregador->setObjectName(QStringLiteral("btSemEntregador"));
    btSemEntregador->setTexto(QStringLiteral("Sem entregador"));
    btSemEntregador->setToolTip(QStringLiteral("F4"));
    btSemEntregador->setEstilo(controles::ebSecundario);
    btSemEntregador->setFixedWidth(150);
    btSemEntregador->setMinimumHeight(40);
    btSemEntregador->OnClick = [this] { SemEntregador(); };
    // Index 1 puts the button after the first item of the footer row. If that layout isn't a
    // QHBoxLayout the cast gives null and the button gets no place in it.
    if (auto* lr = qobject_cast<QHBoxLayout*>(BotaoCancelar()->parentWidget()->layout()))
        lr->insertWidget(1, btSemEntregador);
    setMinimumWidth(480);
}

bool TFEntregadorRestV2::Executar(bd::Conexao& c, int ACodEntrega) {
    // A code of zero or less names no delivery, so nothing opens and the caller is told that
    // nothing changed.
    if (ACodEntrega <= 0)
        return false;
    TFEntregadorRestV2 f(c, ACodEntrega);
    mesa_telas::ExibirModalV2(&f);
    return f.Regras().Alterou();
}

void TFEntregadorRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    // Qt also sends a show event when a minimised window is restored; loading again then would
    // move the focus and the list position.
    if (FMostrado)
        return;
    FMostrado = true;
    FRegras.Mostrar();
    Recarregar();
    edBusca->SetFocus();
}

// Runs at the first show and after a change of the search text. The rules query first, because the
// empty-list text and the cards depend on the result; then the first card gets the focus mark, so
// Enter has a target.
void TFEntregadorRestV2::Recarregar() {
    FRegras.Carregar(edBusca->Text());
    lstEntregadores->setTextoVazio(FRegras.TextoVazio());
    lstEntregadores->Recarregar();
    if (lstEntregadores->Quantidade() > 0)
        lstEntregadores->setIndiceFoco(0);
}

// Picks the code by precedence: the first marked card, then the focused one, then the current one.
// With 7 and 9 marked and the focus on 12 it takes 7. An empty list or no position leaves 0, which
// is still handed to the rules. When they refuse, their text is shown and the dialog stays open.
void TFEntregadorRestV2::Escolher() {
    int cod = 0;
    if (FRegras.QEntregadores.Active() && lstEntregadores->Quantidade() > 0) {
        const QStringList marcados = lstEntregadores->ChavesMarcadas();
        int i = lstEntregadores->IndiceFoco();
        if (i < 0)
            i = lstEntregadores->IndiceCorrente();
        cod = !marcados.isEmpty() ? marcados.first().toInt() : (i >= 0 ? lstEntregadores->ChaveDe(i).toInt() : 0);
    }
    QString aviso;
    if (!FRegras.Escolher(cod, aviso)) {
        Aviso()->Mostrar(aviso, controles::TTomAvisoC::taAlerta);
        return;
    }
    accept();
}

// Declining the question leaves the dialog open with nothing written; agreeing removes the courier
// and closes it.
void TFEntregadorRestV2::SemEntregador() {
    if (!mesa_telas::TFConfirmarV2::Executar(QStringLiteral("Sem entregador"),
                                             QStringLiteral("Retirar o entregador desta entrega?"),
                                             QStringLiteral("Retirar"),
                                             QStringLiteral("A entrega fica sem ninguém responsável até você escolher outro."),
                                             false, QStringLiteral("Cancelar")))
        return;
    FRegras.RetirarEntregador();
    accept();
}

// Returns true when the key was used up, so both callers know to stop it there.
bool TFEntregadorRestV2::tratarTecla(QKeyEvent* e) {
    const bool naBusca = edBusca->EditNativo()->hasFocus();
    const bool temLinhas = lstEntregadores->Quantidade() > 0;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The only courier the search left is the one chosen ("Escolher"
        // answers Enter); among several the keys go to the list.
        if (naBusca && lstEntregadores->Quantidade() > 1 && lstEntregadores->focusPolicy() != Qt::NoFocus &&
            lstEntregadores->isEnabled())
            lstEntregadores->setFocus();
        else
            Escolher();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_F4:
        SemEntregador();
        return true;
    // Down is taken just to leave the search box for a list that has rows; elsewhere it returns
    // false, so the list can move its own cursor.
    case Qt::Key_Down:
        if (naBusca && temLinhas) {
            lstEntregadores->setFocus();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Sees the keys of the inner edit and the list before they do. Keys that reach the dialog itself
// come through keyPressEvent and share tratarTecla.
bool TFEntregadorRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && tratarTecla(static_cast<QKeyEvent*>(e)))
        return true;
    return TJanelaDialogoV2::eventFilter(o, e);
}

void TFEntregadorRestV2::keyPressEvent(QKeyEvent* e) {
    if (tratarTecla(e)) {
        e->accept();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

// ---------------------------------------------------------------- older dialog

TFInformarEntregador::TFInformarEntregador(bd::Conexao& c, QWidget* APai) : QDialog(APai), FConexao(c) {
    setObjectName(QStringLiteral("FInformarEntregador"));
    setWindowTitle(QStringLiteral("Selecionar Entregador "));
    auto* col = new QVBoxLayout(this);
    col->addWidget(new QLabel(QStringLiteral("Funcionário Tipo Entregador"), this));
    dblEntregador = new QComboBox(this);
    dblEntregador->setObjectName(QStringLiteral("dblEntregador"));
    dblEntregador->setMinimumWidth(300);
    col->addWidget(dblEntregador);
    auto* linha = new QHBoxLayout;
    btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    linha->addStretch();
    linha->addWidget(btnGerar);
    linha->addWidget(btnCancelar);
    col->addLayout(linha);
    connect(btnGerar, &QPushButton::clicked, this, &TFInformarEntregador::Gerar);
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        CodFuncionario = 0;
        reject();
    });
}

// ACodFuncionario is 0 after a cancel and can be 0 after an agreed removal, so the return value is
// what tells the two apart.
bool TFInformarEntregador::Executar(bd::Conexao& c, int& ACodFuncionario) {
    TFInformarEntregador f(c);
    const bool ok = f.exec() == QDialog::Accepted;
    ACodFuncionario = ok ? f.CodFuncionario : 0;
    return ok;
}

// Rebuilds the choices at each show and puts the selection back on a blank first row, so a code
// from an earlier use isn't carried over.
void TFInformarEntregador::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    CodFuncionario = 0;
    dblEntregador->clear();
    dblEntregador->addItem(QString(), QString());
    for (const auto& [cod, nome] : entrega::ListarEntregadoresLegado(FConexao))
        dblEntregador->addItem(nome, QString::number(cod));
    dblEntregador->setCurrentIndex(0);
    dblEntregador->setFocus();
}

// A positive code closes at once. Otherwise the operator is asked about removal: yes closes as
// accepted without a positive code, no keeps the dialog open for another choice.
void TFInformarEntregador::Gerar() {
    CodFuncionario = entrega::CodigoEntregadorEscolhido(dblEntregador->currentData().toString());
    if (CodFuncionario > 0) {
        accept();
        return;
    }
    if (shell::ExibirMensagem(QStringLiteral("Nenhum entregador selecionado.\nDeseja RETIRAR o entregador desta entrega?"),
                              shell::TTipoAlerta::TASimNao))
        accept();
}

} // namespace mesalto::entrega_classica_telas
