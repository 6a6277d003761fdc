/*
 * Runs a modal dialog that sets a discount, surcharge, total or fee on an account. The decisions
 * sit in a TRegrasAjusteContaRestV2 object and the widgets only show its answers. Input from the
 * value field, the keypad, the tabs or a shortcut key goes into the rules first, then Pintar or
 * PrepararAlvo reads the outcome back into the labels. The value field and the keypad mirror each
 * other, and FCarregandoTeclado stops one from echoing the other. Preparar creates the rules, so
 * it has to run before the dialog is shown, and the account is held by reference, so it must
 * outlive the dialog.
 */
#include "pagamento_telas/ajuste_conta_rest_v2.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/teclado_layout.h"
#include "controles/grid/teclado_numerico.h"
#include "mesa_telas/toque_campo.h"
#include "controles/grid/valor.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "pagamento_telas/regras_pagamento_rest_v2.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace mesalto::pagamento_telas {

namespace {

// The lookup writes into c, so on failure c is put back to the default and nothing the lookup may
// have left there is used.
QColor cor(const char* nome, controles::TColor padrao) {
    controles::TColor c = padrao;
    if (!controles::CorDoTemaPorNome(QString::fromLatin1(nome), c))
        c = padrao;
    return controles::ParaQColor(c);
}

// Discount money leaves the account (error colour); a surcharge is a warning; the rest the accent.
QColor corDoAlvo(TAlvoAjusteRestV2 a) {
    switch (a) {
    case TAlvoAjusteRestV2::alDesconto: return cor("Erro", controles::clRed);
    case TAlvoAjusteRestV2::alAcrescimo: return cor("Alerta", controles::RGBCor(128, 128, 0));
    default: return cor("Acento", controles::RGBCor(0, 0, 128));
    }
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

// A new style sheet replaces the old one whole, which is why the transparent background is written
// again with the colour.
void pintarCor(QLabel* l, const QColor& c) {
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(c.name()));
}

controles::TBotaoFocoC* aba(const QString& t, QWidget* pai) {
    auto* b = new controles::TBotaoFocoC(pai);
    b->setTexto(t);
    b->setMinimumHeight(34);
    return b;
}

} // namespace

// Builds the widgets once, mostly without text; showEvent and the painting methods fill them from
// the rules. The handlers capture this and read FRegras only when they fire, so they can be wired
// before Preparar has created it. A keypad choice passed in ATeclado wins over the workstation
// setting.
TFAjusteContaRestV2::TFAjusteContaRestV2(pagamento::TPagamentoRestV2& AConta, std::optional<bool> ATeclado,
                                         QWidget* APai)
    : mesa_telas::TJanelaDialogoV2(QStringLiteral("Desconto e acréscimo"), QStringLiteral("#33496B"), APai),
      FConta(AConta), FTeclado(ATeclado ? *ATeclado : mesa_telas::RestV2().TecladoNaTela()) {
    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(12);
    colunas->setContentsMargins(0, 0, 12, 0);
    auto* campos = new QWidget(Corpo());
    campos->setFixedWidth(410);
    auto* l = new QVBoxLayout(campos);
    l->setContentsMargins(16, 4, 16, 4);
    l->setSpacing(6);
    const QColor texto = cor("Texto", controles::clBlack);
    const QColor muted = cor("TextoMuted", controles::RGBCor(128, 128, 128));

    FPill = rotulo({}, 12, muted, true, campos);
    l->addWidget(FPill);
    auto* abas = new QHBoxLayout;
    const char* nomes[] = {"Desconto", "Acréscimo", "Total", "Taxa"};
    for (int i = 0; i < 4; ++i) {
        FAbas[i] = aba(QString::fromUtf8(nomes[i]), campos);
        // The tab's index is cast straight to the target, so the order of nomes has to match the
        // enum's numeric order. PrepararAlvo and Aba rely on the same match.
        const auto alvo = TAlvoAjusteRestV2(i);
        FAbas[i]->OnClick = [this, alvo] {
            FRegras->DefinirAlvo(alvo);
            PrepararAlvo();
        };
        abas->addWidget(FAbas[i]);
    }
    l->addLayout(abas);
    auto* unidades = new QHBoxLayout;
    FReais = aba(QStringLiteral("R$"), campos);
    FPercentual = aba(QStringLiteral("%"), campos);
    // AlternarUnidade only flips the unit, so the current one is tested first; pressing R$ while
    // already in reais must not switch to percent. PrepararAlvo runs in either case, so the press
    // still clears the value and the reason.
    FReais->OnClick = [this] {
        if (FRegras->EmPercentual())
            FRegras->AlternarUnidade();
        PrepararAlvo();
    };
    FPercentual->OnClick = [this] {
        if (!FRegras->EmPercentual())
            FRegras->AlternarUnidade();
        PrepararAlvo();
    };
    FReais->setFixedWidth(64);
    FPercentual->setFixedWidth(64);
    unidades->addWidget(FReais);
    unidades->addWidget(FPercentual);
    unidades->addStretch();
    l->addLayout(unidades);

    FRotulo = rotulo({}, 13, texto, true, campos);
    l->addWidget(FRotulo);
    auto* linhaValor = new QHBoxLayout;
    FPrefixo = rotulo({}, 18, texto, true, campos);
    linhaValor->addWidget(FPrefixo);
    FValor = new controles::TValorC(campos);
    FValor->SetCasas(2);
    FValor->setFixedHeight(44);
    // Typing path: the field's value goes to the rules, then to the keypad, then to the preview.
    // With 12,50 typed, the rules get 12.50 as Currency and the keypad is loaded with 12.5. The
    // flag is up around SetValor so that a change reported by the keypad is not written back into
    // the field being edited.
    FValor->OnChange = [this](controles::TValorC* v) {
        if (FCarregandoTeclado)
            return;
        FRegras->DefinirValor(Currency::deDouble(v->Valor()));
        FCarregandoTeclado = true;
        FTecladoNumerico->SetValor(v->Valor());
        FCarregandoTeclado = false;
        Pintar();
    };
    // The filter sees the line edit's keys before the line edit does; keyPressEvent alone would
    // only get the ones it leaves over.
    FValor->Edit()->installEventFilter(this);
    linhaValor->addWidget(FValor, 1);
    l->addLayout(linhaValor);
    FAtual = rotulo({}, 11, muted, false, campos);
    l->addWidget(FAtual);

    auto* previa = new QHBoxLayout;
    auto* agora = new QVBoxLayout;
    agora->addWidget(rotulo(QStringLiteral("TOTAL AGORA"), 11, muted, true, campos));
    FAgora = rotulo({}, 18, texto, true, campos);
    agora->addWidget(FAgora);
    previa->addLayout(agora);
    previa->addStretch();
    auto* depois = new QVBoxLayout;
    FLegenda = rotulo({}, 11, texto, true, campos);
    FLegenda->setAlignment(Qt::AlignRight);
    depois->addWidget(FLegenda);
    FDepois = rotulo({}, 18, texto, true, campos);
    FDepois->setAlignment(Qt::AlignRight);
    depois->addWidget(FDepois);
    previa->addLayout(depois);
    l->addLayout(previa);

    FRotuloMotivo = rotulo({}, 12, muted, false, campos);
    l->addWidget(FRotuloMotivo);
    FMotivo = new controles::TEditC(campos);
    FMotivo->setMaxLength(255);
    FMotivo->setFixedHeight(40);
    // The rules follow the reason at each change, and the error mark set by Confirmar goes away
    // with the first edit instead of waiting for the next confirmation.
    FMotivo->OnChange = [this](controles::TEditC* e) {
        FRegras->DefinirMotivo(e->Text());
        FMotivo->setErro(false);
    };
    l->addWidget(FMotivo);
    FSupervisor = rotulo({}, 12, cor("Alerta", controles::RGBCor(128, 128, 0)), true, campos);
    FSupervisor->setWordWrap(true);
    l->addWidget(FSupervisor);
    l->addStretch();
    colunas->addWidget(campos);

    FTecladoNumerico = new controles::TTecladoNumericoC(Corpo());
    FTecladoNumerico->setFixedWidth(290);
    FTecladoNumerico->SetMostrarVisor(false);
    // Money as on the payment's keypad: reais as typed, the comma for cents.
    mesa_telas::ConfigurarTecladoMoeda(FTecladoNumerico);
    FTecladoNumerico->SetPintarVazios(false);
    FTecladoNumerico->DefinirExtras({controles::TTeclaExtraC{QStringLiteral("LIMPAR"), QStringLiteral("Limpar")}});
    // With the flag up, the value has just come from the field or from a reset, and the code that
    // raised the flag updates the rules itself.
    FTecladoNumerico->OnValorMudou = [this](controles::TTecladoNumericoC* t) {
        if (FCarregandoTeclado)
            return;
        DigitarValor(t->Valor());
    };
    // DigitarValor(0) is called outright after Limpar, so the field, the rules and the preview
    // reach zero whether or not clearing the keypad reports a change.
    FTecladoNumerico->OnTeclaExtra = [this](controles::TTecladoNumericoC* t, const QString& k) {
        if (k == QLatin1String("LIMPAR")) {
            t->Limpar();
            DigitarValor(0);
        }
    };
    colunas->addWidget(FTecladoNumerico);
    LayoutCorpo()->addLayout(colunas);

    BotaoConfirmar()->OnClick = [this] { Confirmar(); };
}

TFAjusteContaRestV2::~TFAjusteContaRestV2() = default;

// Each call builds new rules for the account and target, dropping the earlier ones. The callback
// ignores the tone it receives and shows each message as an alert in the dialog's own notice.
void TFAjusteContaRestV2::Preparar(TAlvoAjusteRestV2 AAlvo, const QString& ATextoAlvo) {
    FRegras = std::make_unique<TRegrasAjusteContaRestV2>(FConta, AAlvo, ATextoAlvo,
                                                         [this](const QString& t, mesa::TTomAvisoV2) {
                                                             Aviso()->Mostrar(t, controles::TTomAvisoC::taAlerta);
                                                         });
}

// Takes a value from the keypad. The field is written with the flag up, so its OnChange returns at
// once and the value reaches the rules a single time, from here. The keypad is not written back,
// since the value normally starts there.
void TFAjusteContaRestV2::DigitarValor(double AValor) {
    FCarregandoTeclado = true;
    FValor->SetValor(AValor);
    FCarregandoTeclado = false;
    FRegras->DefinirValor(Currency::deDouble(AValor));
    Pintar();
}

// Fills in what depends on the rules. Without Preparar there are none, and the dialog stays as the
// constructor left it.
void TFAjusteContaRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    if (!FRegras)
        return;
    FPill->setText(FRegras->TextoAlvo());
    FAbas[int(TAlvoAjusteRestV2::alTaxa)]->setVisible(FRegras->TaxaVisivel());
    const bool motivo = FRegras->MotivoVisivel();
    FRotuloMotivo->setVisible(motivo);
    FMotivo->setVisible(motivo);
    FTecladoNumerico->setVisible(FTeclado);
    // The height follows the fields shown, the supervisor line counted always.
    setFixedSize(FTeclado ? 740 : 440, motivo ? 520 : 450);
    // Needs the visibility set above only for layout, but must come before the operator can type:
    // it resets the value, so each showing starts from zero.
    PrepararAlvo();
    FValor->Edit()->setFocus();
}

// Starts the entry over after the target or the unit changed. The amount is never carried across,
// so 10 typed as reais cannot turn into 10 percent. The accent colour marks the chosen tab and
// unit, and the strong border colour marks the others.
void TFAjusteContaRestV2::PrepararAlvo() {
    const auto alvo = FRegras->Alvo();
    for (int i = 0; i < 4; ++i)
        FAbas[i]->setCorAcento(controles::DeQColor(i == int(alvo) ? corDoAlvo(alvo)
                                                                  : controles::ParaQColor(controles::Paleta.BordaForte)));
    FPercentual->setEnabled(FRegras->PercentualPermitido());
    FReais->setCorAcento(controles::DeQColor(!FRegras->EmPercentual() ? corDoAlvo(alvo)
                                                                      : controles::ParaQColor(controles::Paleta.BordaForte)));
    FPercentual->setCorAcento(controles::DeQColor(FRegras->EmPercentual() ? corDoAlvo(alvo)
                                                                          : controles::ParaQColor(controles::Paleta.BordaForte)));
    FPrefixo->setText(FRegras->Prefixo());
    pintarCor(FPrefixo, corDoAlvo(alvo));
    FRotulo->setText(FRegras->RotuloValor());
    FAtual->setText(FRegras->LinhaAtual());
    // The flag silences the value field and the keypad during the reset. The reason's OnChange
    // does not test it, so clearing that text may still reach DefinirMotivo.
    FCarregandoTeclado = true;
    FMotivo->setText(QString());
    FMotivo->setErro(false);
    FMotivo->setEnabled(FRegras->MotivoHabilitado());
    FValor->SetValor(0);
    FTecladoNumerico->Limpar();
    FCarregandoTeclado = false;
    // The silenced handlers did not pass the zero on, so the rules get it here, before Pintar asks
    // them for the new total.
    FRegras->DefinirValor(Currency());
    Pintar();
}

// Copies the rules' current state to the screen and computes no amounts itself, so it has to
// follow each change made to them.
void TFAjusteContaRestV2::Pintar() {
    FAgora->setText(Moeda(FRegras->TotalAgora()));
    FDepois->setText(Moeda(FRegras->TotalDepois()));
    FLegenda->setText(FRegras->LegendaDepois());
    const auto c = FRegras->CorLegenda();
    // The legend's colour follows the effect and not the tab: when the rules answer caDesconto
    // under another target, the legend and the new total still take the discount colour. Other
    // answers fall back to the target's colour.
    const QColor corLegenda = c == TCorAjusteV2::caAcrescimo ? corDoAlvo(TAlvoAjusteRestV2::alAcrescimo)
                              : c == TCorAjusteV2::caDesconto ? corDoAlvo(TAlvoAjusteRestV2::alDesconto)
                                                              : corDoAlvo(FRegras->Alvo());
    pintarCor(FLegenda, corLegenda);
    pintarCor(FDepois, corLegenda);
    FRotuloMotivo->setText(FRegras->RotuloMotivo() + (FRegras->MotivoObrigatorio() ? QStringLiteral(" *") : QString()));
    FSupervisor->setText(FRegras->LinhaSupervisor());
    FSupervisor->setVisible(!FSupervisor->text().isEmpty());
    BotaoConfirmar()->setTexto(FRegras->TextoConfirmar());
    DefinirAcento(corDoAlvo(FRegras->Alvo()).name());
}

// Hands over the reason as it stands in the field, then lets the rules decide. raAplicou closes
// with Accepted, which Executar reports as a change; raCancela closes without one; raFica keeps
// the dialog open, with the focus on the field the rules point to.
void TFAjusteContaRestV2::Confirmar() {
    FRegras->DefinirMotivo(FMotivo->Text());
    switch (FRegras->Confirmar()) {
    case TResultadoAjusteV2::raAplicou: accept(); return;
    case TResultadoAjusteV2::raCancela: reject(); return;
    case TResultadoAjusteV2::raFica:
        FMotivo->setErro(FRegras->MotivoComErro());
        if (FRegras->FocarMotivo())
            FMotivo->SetFocus();
        else
            FValor->Edit()->setFocus();
        return;
    }
}

void TFAjusteContaRestV2::keyPressEvent(QKeyEvent* e) {
    // The rules are told whether the reason has the focus, so they can tell text being typed from
    // a shortcut.
    const bool noMotivo = FMotivo->Campo()->hasFocus();
    if (FRegras && FRegras->Tecla(e->key(), e->modifiers(), noMotivo)) {
        PrepararAlvo();
        e->accept();
        return;
    }
    // Enter comes second: it confirms only when the rules did not take the key for themselves.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && FRegras) {
        e->accept();
        Confirmar();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

// The value field would take Left/Right and '%' for itself.
bool TFAjusteContaRestV2::eventFilter(QObject* o, QEvent* e) {
    // Only the value field is filtered, so the reason is known not to have the focus and false is
    // passed. Returning true keeps the key from the line edit.
    if (e->type() == QEvent::KeyPress && o == FValor->Edit() && FRegras) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (FRegras->Tecla(k->key(), k->modifiers(), false)) {
            PrepararAlvo();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Confirmar();
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// Runs the whole sequence on a dialog that lives only for this call. AMensagem is written only
// after acceptance and keeps its old content when the operator gives up.
bool TFAjusteContaRestV2::Executar(pagamento::TPagamentoRestV2& AConta, TAlvoAjusteRestV2 AAlvo,
                                   const QString& ATextoAlvo, QString& AMensagem) {
    TFAjusteContaRestV2 f(AConta);
    f.Preparar(AAlvo, ATextoAlvo);
    if (mesa_telas::ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    AMensagem = f.Regras()->Mensagem();
    return true;
}

} // namespace mesalto::pagamento_telas
