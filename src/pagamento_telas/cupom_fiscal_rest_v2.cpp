/*
 * Asks in a modal dialog whether to issue a fiscal receipt and collects the consumer's document
 * and name. Preparar stores the texts and creates the rules, showEvent loads them and picks the
 * layout, and Emitir closes the dialog only when the rules allow it. If the consumer is already
 * defined, a read-only panel takes the place of the input fields and the keypad. Each edit goes to
 * the rules first, and PintarSelo then reads back the seal and the error mark. Executar runs the
 * sequence and returns the choice.
 */
#include "pagamento_telas/cupom_fiscal_rest_v2.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/teclado_numerico.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "pagamento_telas/regras_pagamento_rest_v2.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace mesalto::pagamento_telas {

namespace {

// On a failed lookup c is set back to the default, whatever the call may have left in it.
QColor cor(const char* nome, controles::TColor padrao) {
    controles::TColor c = padrao;
    if (!controles::CorDoTemaPorNome(QString::fromLatin1(nome), c))
        c = padrao;
    return controles::ParaQColor(c);
}

QLabel* rotulo(const QString& t, int px, const QColor& c, bool negrito, QWidget* pai) {
    auto* l = new QLabel(t, pai);
    l->setTextFormat(Qt::PlainText); // data shows as written
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(negrito);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(c.name()));
    return l;
}

// White text on a coloured plate. The 6 px side padding set here is counted again in ajustarSelo,
// so the two have to change together.
void selo(QLabel* l, const QColor& fundo) {
    l->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 1px 6px;").arg(fundo.name()));
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    l->setAlignment(Qt::AlignCenter);
}

// The seal's width follows its text: a hint taken while it was empty or
// hidden would clip "VÁLIDO" to its first letters.
void ajustarSelo(QLabel* l) {
    // Polishing applies the style sheet first, so the font measured below is the one the label is
    // drawn with.
    l->ensurePolished();
    const QFontMetrics fm(l->font());
    // Text width plus the 6 px padding on both sides and 8 px to spare: a text 40 px wide gives a
    // seal of 40 + 12 + 8 = 60 px.
    l->setFixedSize(fm.horizontalAdvance(l->text()) + 2 * 6 + 8, fm.height() + 8);
}

} // namespace

// Lays out both variants, the consumer panel and the input fields; showEvent decides which one is
// seen. The connection is kept by reference until Preparar hands it to the rules, so it must
// outlive the dialog.
TFCupomFiscalRestV2::TFCupomFiscalRestV2(bd::Conexao& AConexao, std::optional<bool> ATeclado, QWidget* APai)
    : mesa_telas::TJanelaDialogoV2(QStringLiteral("Cupom fiscal"), QStringLiteral("#33496B"), APai), FConexao(AConexao),
      FTeclado(ATeclado ? *ATeclado : mesa_telas::RestV2().TecladoNaTela()) {
    const QColor texto = cor("Texto", controles::clBlack), muted = cor("TextoMuted", controles::RGBCor(128, 128, 128));
    auto* colunas = new QHBoxLayout;
    auto* campos = new QWidget(Corpo());
    campos->setFixedWidth(420);
    auto* l = new QVBoxLayout(campos);
    l->setContentsMargins(16, 4, 16, 4);
    l->setSpacing(6);
    FSituacao = rotulo({}, 12, cor("Alerta", controles::RGBCor(128, 128, 0)), true, campos);
    FSituacao->setWordWrap(true);
    l->addWidget(FSituacao);
    auto* linhaValor = new QHBoxLayout;
    FValor = rotulo({}, 26, texto, true, campos);
    linhaValor->addWidget(FValor);
    linhaValor->addStretch();
    FCaixa = rotulo({}, 12, muted, false, campos);
    linhaValor->addWidget(FCaixa);
    l->addLayout(linhaValor);

    FPainel = new QFrame(campos);
    FPainel->setObjectName(QStringLiteral("painel"));
    FPainel->setStyleSheet(QStringLiteral("QFrame#painel { background: %1; border: 1px solid %2; border-radius: 8px; }")
                               .arg(controles::ParaQColor(controles::Paleta.Halo).name(),
                                    controles::ParaQColor(controles::Paleta.Borda).name()));
    auto* lp = new QVBoxLayout(FPainel);
    lp->setContentsMargins(12, 8, 12, 8);
    auto* linhaSelo = new QHBoxLayout;
    linhaSelo->addWidget(rotulo(QStringLiteral("Consumidor"), 11, muted, false, FPainel));
    FSeloConsumidor = rotulo({}, 10, Qt::white, true, FPainel);
    selo(FSeloConsumidor, cor("Sucesso", controles::clGreen));
    linhaSelo->addWidget(FSeloConsumidor);
    linhaSelo->addStretch();
    lp->addLayout(linhaSelo);
    FTextoConsumidor = rotulo({}, 14, texto, true, FPainel);
    lp->addWidget(FTextoConsumidor);
    l->addWidget(FPainel);

    auto* linhaDoc = new QHBoxLayout;
    FDocumento = new controles::TEditC(campos);
    FDocumento->setRotulo(QStringLiteral("CPF ou CNPJ do consumidor"));
    FDocumento->setFixedHeight(56);
    FDocumento->setMaxLength(18);
    // The seal is refreshed at each change, so the operator sees the document's state while
    // typing.
    FDocumento->OnChange = [this](controles::TEditC* e) {
        FRegras->DefinirDocumento(e->Text());
        PintarSelo();
    };
    // On leaving the field the rules return the text to show. It is written back only when it
    // differs, which spares the field a needless change and another OnChange.
    FDocumento->OnExit = [this](controles::TEditC* e) {
        const QString t = FRegras->SairDocumento();
        if (t != e->Text())
            e->setText(t);
        PintarSelo();
    };
    linhaDoc->addWidget(FDocumento, 1);
    FSelo = rotulo({}, 10, Qt::white, true, campos);
    linhaDoc->addWidget(FSelo, 0, Qt::AlignBottom);
    l->addLayout(linhaDoc);
    FNome = new controles::TEditC(campos);
    FNome->setRotulo(QStringLiteral("Nome do consumidor"));
    FNome->setFixedHeight(56);
    FNome->setMaxLength(45);
    FNome->OnChange = [this](controles::TEditC* e) { FRegras->DefinirNome(e->Text()); };
    // A click opens the text entry screen only on workstations with the on-screen keyboard, and
    // only if an opener was installed. The limit of 45 repeats the field's own maximum. If the
    // entry is not confirmed, the name stays as it was.
    FNome->OnClick = [this](controles::TEditC* e) {
        if (!FTeclado || !AbridorDigitarTextoV2)
            return;
        QString t = e->Text();
        if (AbridorDigitarTextoV2(QStringLiteral("Nome no cupom"), QStringLiteral("Nome do consumidor"), t, 45)) {
            e->setText(t);
            FRegras->DefinirNome(t);
        }
    };
    l->addWidget(FNome);
    FNota = rotulo(QString::fromUtf8("Sem CPF, o cupom sai para consumidor não identificado. O nome só vai para o cupom "
                                     "junto com o CPF."),
                   11, muted, false, campos);
    FNota->setWordWrap(true);
    l->addWidget(FNota);
    l->addStretch();
    colunas->addWidget(campos);

    FTecladoNumerico = new controles::TTecladoNumericoC(Corpo());
    FTecladoNumerico->setFixedWidth(280);
    FTecladoNumerico->DigitarNoFoco = true;
    FTecladoNumerico->SetMostrarVisor(false);
    FTecladoNumerico->SetPintarVazios(false);
    colunas->addWidget(FTecladoNumerico);
    LayoutCorpo()->addLayout(colunas);

    BotaoConfirmar()->setTexto(QStringLiteral("Emitir cupom"));
    BotaoConfirmar()->setAtalho(QStringLiteral("F3"));
    BotaoConfirmar()->OnClick = [this] { Emitir(); };
    BotaoCancelar()->setTexto(QString::fromUtf8("Não emitir"));
    BotaoCancelar()->setAtalho(QStringLiteral("Esc"));
}

TFCupomFiscalRestV2::~TFCupomFiscalRestV2() = default;

// Only stores the data and creates the rules; nothing is read or painted until showEvent. Has to
// run before the dialog is shown.
void TFCupomFiscalRestV2::Preparar(TOrigemCupomV2 AOrigem, int ACodigo, int ACodCaixa, const QString& APill,
                                   const QString& ASituacao, double AValor) {
    FRegras = std::make_unique<TRegrasCupomFiscalRestV2>(FConexao, AOrigem, ACodigo, ACodCaixa);
    FPillTexto = APill;
    FSituacaoTexto = ASituacao;
    FValorConta = AValor;
}

void TFCupomFiscalRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    if (!FRegras)
        return;
    Titulo()->setTextoPill(FPillTexto);
    Titulo()->setMostrarPill(!FPillTexto.isEmpty());
    FSituacao->setText(FSituacaoTexto);
    FSituacao->setVisible(!FSituacaoTexto.isEmpty());
    FValor->setText(Moeda(Currency::deDouble(FValorConta)));
    // The rules load their data before the box text, the consumer and the initial name are asked
    // of them below.
    FRegras->Carregar();
    FCaixa->setText(FRegras->TextoCaixa());
    // One answer drives the whole layout: the panel and the document, name and note fields are
    // never shown together.
    const bool definido = FRegras->ConsumidorDefinido();
    FPainel->setVisible(definido);
    FSeloConsumidor->setText(FRegras->SeloConsumidor());
    ajustarSelo(FSeloConsumidor);
    FTextoConsumidor->setText(FRegras->TextoConsumidor());
    FDocumento->setVisible(!definido);
    FNome->setVisible(!definido);
    FNota->setVisible(!definido);
    FNome->setText(FRegras->NomeInicial());
    FDocumento->setText(QString());
    FTecladoNumerico->setVisible(FTeclado && !definido);
    // The wide size is for the keypad, which is needed only when there is a document to type: 740
    // with the keypad, 460 without it or with the consumer already defined.
    setFixedSize(FTeclado && !definido ? 740 : 460, 440);
    PintarSelo();
    // With the fields hidden there is nothing to type, so the focus goes to the confirm button.
    if (FDocumento->isVisible())
        FDocumento->SetFocus();
    else
        BotaoConfirmar()->setFocus();
}

// Shows the rules' verdict on the document. scNenhum hides the seal, scValido paints it in the
// success colour and other states in the error colour. The text is set before ajustarSelo, which
// measures it.
void TFCupomFiscalRestV2::PintarSelo() {
    const auto s = FRegras->Selo();
    FSelo->setText(FRegras->TextoSelo());
    FSelo->setVisible(s != TSeloCpfV2::scNenhum);
    if (s != TSeloCpfV2::scNenhum) {
        selo(FSelo, s == TSeloCpfV2::scValido ? cor("Sucesso", controles::clGreen) : cor("Erro", controles::clRed));
        ajustarSelo(FSelo);
    }
    FDocumento->setErro(FRegras->ErroDocumento());
}

// Both fields are read again because F3 or the button can arrive before the document's OnExit has
// run. When the rules refuse, their reason is shown, the focus returns to the document and the
// dialog stays open.
void TFCupomFiscalRestV2::Emitir() {
    FRegras->DefinirDocumento(FDocumento->Text());
    FRegras->DefinirNome(FNome->Text());
    QString aviso;
    if (!FRegras->PodeEmitir(aviso)) {
        Aviso()->Mostrar(aviso, controles::TTomAvisoC::taAlerta);
        FDocumento->SetFocus();
        return;
    }
    accept();
}

// F3 is handled here and is not passed on to the base dialog; other keys are.
void TFCupomFiscalRestV2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F3) {
        Emitir();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

// Returns false and leaves AEscolha untouched when the operator declines. The choice is copied out
// of the rules before the dialog, which owns them, goes away.
bool TFCupomFiscalRestV2::Executar(bd::Conexao& AConexao, TOrigemCupomV2 AOrigem, int ACodigo, int ACodCaixa,
                                   const QString& APill, const QString& ASituacao, double AValor,
                                   TEscolhaCupomV2& AEscolha) {
    TFCupomFiscalRestV2 f(AConexao);
    f.Preparar(AOrigem, ACodigo, ACodCaixa, APill, ASituacao, AValor);
    if (mesa_telas::ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    AEscolha = f.Regras()->Escolha();
    return true;
}

} // namespace mesalto::pagamento_telas
