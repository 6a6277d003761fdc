/*
 * Shows a modal confirmation and hands back two answers: whether the operator confirmed, and the
 * reason typed. The wording and the decisions (what is visible, where the focus starts, what
 * refuses a confirmation, what reason goes out) sit in a rules class without widgets; the window
 * builds its controls once and fills them from those rules each time it is shown. Preparar
 * therefore has to run before the window opens, as Executar does. Confirming passes through the
 * rules' refusal before the dialog is accepted, and the database is used just to read the table
 * for the pill and the card.
 */
#include "mesa_telas/dlg_motivo_cancelamento.h"

#include "controles/cards/teclado_alfa.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/texto.h"
#include "controles/grid/cortina.h"
#include "controles/grid/memo.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/funcoes_rest_v2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace mesalto::mesa_telas {

// Cuts the sentence at the first two "**" markers. "Cancela **3 itens** agora." has them at 8 and
// 17, which gives Lead "Cancela", Detalhe "3 itens" and Fim "agora.". With no marker, or one
// alone, the text goes back whole in Lead, the lone marker included.
TConsequenciaV2 DividirConsequenciaV2(const QString& ATexto) {
    TConsequenciaV2 r;
    const qsizetype a = ATexto.indexOf(QLatin1String("**"));
    // The second search starts two characters after the first marker, otherwise it would find that
    // same marker again.
    const qsizetype b = a < 0 ? -1 : ATexto.indexOf(QLatin1String("**"), a + 2);
    if (a < 0 || b < 0) {
        r.Lead = ATexto;
        return r;
    }
    static const QRegularExpression finalBranco(QStringLiteral("\\s+$"));
    static const QRegularExpression inicioBranco(QStringLiteral("^\\s+"));
    // The blanks around the markers are dropped because the window puts its own space before the
    // bold part and shows the end in a separate label.
    r.Lead = ATexto.left(a).remove(finalBranco);
    r.Detalhe = ATexto.mid(a + 2, b - a - 2);
    r.Fim = ATexto.mid(b + 2).remove(inicioBranco);
    return r;
}

void TRegrasMotivoCancelamentoV2::Preparar(const QString& ATitulo, const QString& AAlvoRotulo, const QString& AAlvo,
                                           const QString& AConsequencia, bool APedirMotivo, bool AObrigatorio,
                                           const QString& ATextoConfirmar, bool ADestrutiva,
                                           const QString& ANomeMesa) {
    FTitulo = ATitulo;
    FAlvoRotulo = AAlvoRotulo;
    FAlvo = AAlvo;
    FConsequencia = AConsequencia;
    FPedirMotivo = APedirMotivo;
    FObrigatorio = AObrigatorio;
    // A blank confirm text falls back to the title, so the button is not left without a caption.
    FTextoConfirmar = ATextoConfirmar.trimmed().isEmpty() ? ATitulo : ATextoConfirmar;
    FDestrutiva = ADestrutiva;
    FNomeMesa = ANomeMesa;
}

// The reason gets the focus when it is asked for and its field can take it. Otherwise a
// destructive action starts on the button that goes back, and a harmless one on the button that
// confirms.
TRegrasMotivoCancelamentoV2::TFoco TRegrasMotivoCancelamentoV2::FocoInicial(bool AMemoPodeFoco) const {
    if (FPedirMotivo && AMemoPodeFoco)
        return TFoco::Motivo;
    return FDestrutiva ? TFoco::Voltar : TFoco::Confirmar;
}

// Obrigatorio() is already false when no reason is asked, so the mandatory flag alone cannot block
// a dialog that has no field to fill. A reason made of blanks counts as empty.
QString TRegrasMotivoCancelamentoV2::Recusa(const QString& AMemo) const {
    if (Obrigatorio() && AMemo.trimmed().isEmpty())
        return QStringLiteral("O preenchimento do motivo é obrigatório.");
    return {};
}

// Text typed before the operator gave up is dropped here: the reason goes out, trimmed, just when
// the dialog was confirmed and had asked for one.
QString TRegrasMotivoCancelamentoV2::Motivo(bool AConfirmou, const QString& AMemo) const {
    return AConfirmou && FPedirMotivo ? AMemo.trimmed() : QString();
}

// ---------------------------------------------------------------- form

TFMotivoCancelamentoRestV2::TFMotivoCancelamentoRestV2(bd::Conexao* AConexao, std::optional<bool> ATeclado,
                                                       QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Cancelamento"), QStringLiteral("#A32D2D"), APai), FTecladoForcado(ATeclado) {
    // Without a connection FDM stays null; showEvent tests for that before it reads the table.
    if (AConexao)
        FDM = std::make_unique<mesa::TDMComumRestV2>(*AConexao);
    setFixedWidth(520);
    auto* l = LayoutCorpo();
    l->setSpacing(10);

    FAlvoTexto = new QWidget(Corpo());
    auto* la = new QVBoxLayout(FAlvoTexto);
    la->setContentsMargins(0, 0, 0, 0);
    la->setSpacing(2);
    FAlvoRotulo = RotuloDlg({}, 11, QStringLiteral("#5C6470"), true, FAlvoTexto);
    FAlvo = RotuloDlg({}, 17, QStringLiteral("#1B1F24"), true, FAlvoTexto);
    FAlvo->setWordWrap(true);
    la->addWidget(FAlvoRotulo);
    la->addWidget(FAlvo);
    l->addWidget(FAlvoTexto);

    FCartao = new TCartaoMesaDlg(Corpo());
    l->addWidget(FCartao);

    FConsequencia = new QFrame(Corpo());
    FConsequencia->setObjectName(QStringLiteral("consequencia"));
    FConsequencia->setAttribute(Qt::WA_StyledBackground, true);
    auto* lc = new QHBoxLayout(FConsequencia);
    lc->setContentsMargins(12, 10, 12, 10);
    FIconeConsequencia = RotuloDlg({}, 18, QStringLiteral("white"), true, FConsequencia);
    FIconeConsequencia->setFixedSize(28, 28);
    FIconeConsequencia->setAlignment(Qt::AlignCenter);
    FLead = RotuloDlg({}, 14, QStringLiteral("#1B1F24"), false, FConsequencia);
    // The lead is rich text because showEvent joins the escaped sentence and a bold tag into it.
    FLead->setTextFormat(Qt::RichText);
    FLead->setWordWrap(true);
    FFim = RotuloDlg({}, 14, QStringLiteral("#1B1F24"), false, FConsequencia);
    FFim->setWordWrap(true);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    textos->addWidget(FLead);
    textos->addWidget(FFim);
    lc->addWidget(FIconeConsequencia, 0, Qt::AlignTop);
    lc->addLayout(textos, 1);
    l->addWidget(FConsequencia);

    FMemo = new controles::TMemoC(Corpo());
    FMemo->SetRotulo(QStringLiteral("Motivo do cancelamento"));
    FMemo->SetTextHint(QStringLiteral("escreva o motivo"));
    FMemo->SetMaxLength(200);
    FMemo->SetMostrarContador(true);
    FMemo->Campo()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMemo->Campo()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMemo->setFixedHeight(110);
    // Lets eventFilter see Enter before the field turns it into a line break.
    FMemo->Campo()->installEventFilter(this);
    l->addWidget(FMemo);

    auto* teclado = new controles::TTecladoAlfaC(Corpo());
    teclado->setAlturaTecla(42);
    teclado->setAlvo(FMemo->Campo());
    teclado->setMinimumHeight(4 * 42 + 30);
    FTeclado = teclado;
    l->addWidget(FTeclado);
    l->addStretch(1);

    BotaoCancelar()->setTexto(QStringLiteral("Voltar"));
    BotaoCancelar()->setToolTip(QStringLiteral("Esc"));
    // The click goes to Confirmar and not straight to accept, so a missing mandatory reason can
    // keep the window open.
    BotaoConfirmar()->OnClick = [this] { Confirmar(); };
    if (BotaoFechar())
        BotaoFechar()->setToolTip(QStringLiteral("Fechar sem confirmar (Esc)"));
}

// Defined here, where the data module's full type is included: the header only declares it, and
// the unique_ptr needs the complete type to delete it.
TFMotivoCancelamentoRestV2::~TFMotivoCancelamentoRestV2() = default;

void TFMotivoCancelamentoRestV2::Preparar(const QString& ATitulo, const QString& AAlvoRotulo, const QString& AAlvo,
                                          const QString& AConsequencia, bool APedirMotivo, bool AObrigatorio,
                                          const QString& ATextoConfirmar, bool ADestrutiva,
                                          const QString& ANomeMesa) {
    FRegras.Preparar(ATitulo, AAlvoRotulo, AAlvo, AConsequencia, APedirMotivo, AObrigatorio, ATextoConfirmar,
                     ADestrutiva, ANomeMesa);
}

// Fills the window from the rules before the base class handles the event. The steps are ordered:
// texts and visibility first, then the measuring that depends on them, then the focus.
void TFMotivoCancelamentoRestV2::showEvent(QShowEvent* e) {
    const auto& r = FRegras;
    setWindowTitle(r.Titulo());
    Titulo()->setTitulo(r.Titulo());
    Titulo()->setIconeTitulo(r.Destrutiva() ? controles::icRemover : controles::icCheck);
    Titulo()->setCorFundoIcone(controles::DeQColor(QColor(r.Destrutiva() ? "#A32D2D" : "#2E7D4F")));
    bool temMesa = false;
    // The table is read when there is a connection and a name. With a connection but no name the
    // query is closed, so a row from an earlier showing does not linger.
    if (FDM && !r.NomeMesa().isEmpty()) {
        FDM->CarregarMesaOrigem(r.NomeMesa());
        temMesa = !FDM->QMesaOrigem.IsEmpty();
    } else if (FDM) {
        FDM->QMesaOrigem.Close();
    }
    Titulo()->setMostrarPill(temMesa);
    // temMesa can be true only after FDM was used above, so the pointer is valid in this branch.
    Titulo()->setTextoPill(temMesa ? FDM->QMesaOrigem.FieldByName(QStringLiteral("textopill")).AsString() : QString());

    FAlvoTexto->setVisible(r.MostrarAlvoTexto());
    FAlvoRotulo->setText(r.AlvoRotulo());
    FAlvo->setText(r.Alvo());
    FCartao->setVisible(r.MostrarCartaoMesa());
    // Whether the card is visible depends on the prepared texts, whether it has data depends on
    // the query; a name that finds no table leaves the card cleared.
    if (temMesa)
        FCartao->Carregar(FDM->QMesaOrigem, QStringLiteral("detalheabertura"));
    else
        FCartao->Limpar({});

    const TConsequenciaV2 c = r.Consequencia();
    FConsequencia->setVisible(r.TemConsequencia());
    const QString corPainel = r.Destrutiva() ? QStringLiteral("#FBEAEA") : QStringLiteral("#E8F3EC");
    const QString corForte = r.Destrutiva() ? QStringLiteral("#A32D2D") : QStringLiteral("#2E7D4F");
    FConsequencia->setStyleSheet(
        QStringLiteral("#consequencia { background: %1; border-radius: 8px; }").arg(corPainel));
    FIconeConsequencia->setText(r.Destrutiva() ? QStringLiteral("!") : QStringLiteral("✓"));
    FIconeConsequencia->setStyleSheet(
        QStringLiteral("color: white; background: %1; border-radius: 14px;").arg(corForte));
    // Escaped before the tag is added, or a "<" in the sentence would be read as markup.
    QString lead = c.Lead.toHtmlEscaped();
    if (!c.Detalhe.isEmpty())
        lead += QStringLiteral(" <b style=\"color:%1\">%2</b>").arg(r.Destrutiva() ? corForte : "#1B1F24",
                                                                    c.Detalhe.toHtmlEscaped());
    // a sum wraps whole, never between "R$" and its figure
    FLead->setText(controles::ValoresSemQuebra(lead));
    FFim->setText(controles::ValoresSemQuebra(c.Fim));
    FFim->setVisible(!c.Fim.isEmpty());

    FMemo->setVisible(r.PedirMotivo());
    FMemo->setObrigatorio(r.Obrigatorio());
    // Empties the field on each showing, so an earlier reason is not offered again.
    FMemo->Clear();
    FTeclado->setVisible(r.MostrarTeclado(TecladoDlg(FTecladoForcado)));

    DefinirAcento(r.Destrutiva() ? QStringLiteral("#A32D2D") : QStringLiteral("#2E7D4F"));
    BotaoConfirmar()->setTexto((r.Destrutiva() ? QString() : QStringLiteral("✓  ")) + r.TextoConfirmar());
    if (FTeclado->isVisibleTo(this))
        setFixedWidth(720);
    // The texts just set are measured again, at the window's own width: a
    // layout that kept its first reading would cut a long consequence.
    for (QLayout* l : std::initializer_list<QLayout*>{FConsequencia->layout(), Corpo()->layout(), layout()}) {
        // The panel's layout comes first, then the body's, then the window's, because an outer
        // layout takes its sizes from the inner ones.
        l->invalidate();
        l->activate();
    }
    adjustSize();
    // Wrapped labels change height with the width, so the height is asked again for the final
    // width and kept at or above the minimum.
    resize(width(), std::max(minimumHeight(), layout()->totalHeightForWidth(width())));
    TJanelaDialogoV2::showEvent(e);
    // The focus is chosen after the base class's show handling, so this choice is the last one
    // made.
    switch (r.FocoInicial(FMemo->isVisible() && FMemo->isEnabled())) {
    case TRegrasMotivoCancelamentoV2::TFoco::Motivo:
        FMemo->Campo()->setFocus();
        break;
    case TRegrasMotivoCancelamentoV2::TFoco::Confirmar:
        BotaoConfirmar()->setFocus();
        break;
    case TRegrasMotivoCancelamentoV2::TFoco::Voltar:
        BotaoCancelar()->setFocus();
        break;
    }
}

// Returning true consumes the key, so neither Return nor the keypad Enter puts a line break in the
// reason. Other keys follow the normal path.
bool TFMotivoCancelamentoRestV2::eventFilter(QObject* AObjeto, QEvent* AEvento) {
    if (AObjeto == FMemo->Campo() && AEvento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(AEvento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(AObjeto, AEvento);
}

// A refusal shows the toast, returns the focus to the reason and leaves the window open; accept is
// reached with a valid reason or when none is required.
void TFMotivoCancelamentoRestV2::Confirmar() {
    const QString recusa = FRegras.Recusa(FMemo->Text());
    if (!recusa.isEmpty()) {
        Aviso()->Mostrar(recusa, controles::TTomAvisoC::taAlerta);
        FMemo->Campo()->setFocus();
        return;
    }
    accept();
}

// The window lives on this stack frame, so the reason is read after the modal loop ends and before
// the window is destroyed. AMotivo is cleared at the start and ends empty unless the operator
// confirmed.
bool TFMotivoCancelamentoRestV2::Executar(bd::Conexao* AConexao, const QString& ATitulo, const QString& AAlvoRotulo,
                                          const QString& AAlvo, const QString& AConsequencia, bool APedirMotivo,
                                          bool AObrigatorio, QString& AMotivo, const QString& ATextoConfirmar,
                                          bool ADestrutiva, const QString& ANomeMesa) {
    AMotivo.clear();
    TFMotivoCancelamentoRestV2 f(AConexao);
    f.Preparar(ATitulo, AAlvoRotulo, AAlvo, AConsequencia, APedirMotivo, AObrigatorio, ATextoConfirmar, ADestrutiva,
               ANomeMesa);
    const bool ok = ExibirModalV2(&f) == QDialog::Accepted;
    AMotivo = f.Regras().Motivo(ok, f.Memo()->Text());
    return ok;
}

} // namespace mesalto::mesa_telas
