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
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/nucleo/formatador.h"

#include <QCheckBox>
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
    FRotuloValor = texto({}, 12, QStringLiteral("#5C6470"), false, campos);
    auto* linhaValor = new QHBoxLayout;
    // The framed edit of the control library; the label above it changes with the mode.
    FMolduraValor = new controles::TEditC(campos);
    FValor = FMolduraValor->Campo();
    QFont fv = FValor->font();
    fv.setPixelSize(18);
    FValor->setFont(fv);
    FMolduraValor->setFixedHeight(std::max(FMolduraValor->AlturaIdeal(), 40));
    FSelo = texto({}, 12, QStringLiteral("#5C6470"), false, campos);
    linhaValor->addWidget(FMolduraValor, 1);
    linhaValor->addWidget(FSelo);
    lc->addWidget(FRotuloValor);
    lc->addLayout(linhaValor);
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
    totais->addWidget(texto(QStringLiteral("→"), 18, QStringLiteral("#8A94A3"), false, campos));
    totais->addLayout(depois, 1);
    lc->addLayout(totais);
    FLinhaReimprimir = new QWidget(campos);
    auto* lr = new QHBoxLayout(FLinhaReimprimir);
    lr->setContentsMargins(0, 0, 0, 0);
    FReimprimir = new QCheckBox(QStringLiteral("Reimprimir produção"), FLinhaReimprimir);
    FReimprimir->setChecked(true);
    FDetalhe = texto({}, 11, QStringLiteral("#5C6470"), false, FLinhaReimprimir);
    lr->addWidget(FReimprimir);
    lr->addWidget(FDetalhe, 1);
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
        QWidget* alvo = focusWidget() ? focusWidget() : this;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(alvo, &enter);
    };
    lt->addWidget(FTeclado);
    colunas->addWidget(FColTeclado);
    LayoutCorpo()->setContentsMargins(0, 14, 0, 8);
    LayoutCorpo()->addLayout(colunas);

    BotaoCancelar()->setFixedWidth(122);
    FCompacto = new controles::TBotaoFocoC(BotaoCancelar()->parentWidget());
    FCompacto->setFixedWidth(246);
    FCompacto->setMinimumHeight(40);
    FCompacto->setEstilo(BotaoConfirmar()->Estilo());
    FCompacto->setCorAcento(BotaoConfirmar()->CorAcento());
    static_cast<QHBoxLayout*>(BotaoCancelar()->parentWidget()->layout())->insertWidget(1, FCompacto);

    connect(FValor, &QLineEdit::textChanged, this, &TFAlterarItemRestV2::AtualizarResumo);
    BotaoConfirmar()->OnClick = [this] { Confirmar(); };
    FCompacto->OnClick = [this] { Confirmar(); };
}

QWidget* TFAlterarItemRestV2::Teclado() const { return FColTeclado; }

void TFAlterarItemRestV2::UsarFotosDe(mesa::TDMComumRestV2& ADM) {
    FCacheFotos->OnCarregarLote = [&ADM](controles::TCacheImagensC*, const QStringList& chaves,
                                         controles::TDestinoImagensC& destino) {
        TCachesComumRestV2::CarregarLoteDeProdutos(ADM, chaves, destino);
    };
}

void TFAlterarItemRestV2::Preparar(int ASequencia, mesa::TModoAlterarItemV2 AModo, const QString& AUnidade,
                                   bool AFracionavel, mesa::TOrigemItemV2 AOrigem) {
    FRegras.Preparar(ASequencia, AModo, AUnidade, AFracionavel, AOrigem);
}

void TFAlterarItemRestV2::showEvent(QShowEvent* e) {
    using M = mesa::TModoAlterarItemV2;
    const M modo = FRegras.Modo();
    Titulo()->setTitulo(FRegras.Titulo());
    FLinhaReimprimir->setVisible(FRegras.ReimpressaoVisivel());
    FColTeclado->setVisible(FTecladoNaTela);
    BotaoConfirmar()->setVisible(FTecladoNaTela);
    FCompacto->setVisible(!FTecladoNaTela);
    setFixedSize(FTecladoNaTela ? 728 : 402, 350);
    FRegras.Carregar([this](const QString& t, mesa::TTomAvisoV2 tom) {
        Aviso()->Mostrar(t, tom == mesa::TTomAvisoV2::taErro ? controles::TTomAvisoC::taErro
                                                             : controles::TTomAvisoC::taAlerta);
    });
    FItemNome->setText(FRegras.Descricao());
    FFoto->setChave(FRegras.CodProduto() > 0 ? QString::number(FRegras.CodProduto()) : QString());
    FFoto->setTextoSelo(FRegras.CodProdutoPedido() > 0 ? QString::number(FRegras.CodProdutoPedido()) : QString());
    FItemAgora->setText(QStringLiteral("agora %1%2 × %3 = %4")
                            .arg(mesa::FormatarQuantidadeV2(FRegras.Quantidade()),
                                 FRegras.Unidade().isEmpty() ? QString() : QLatin1Char(' ') + FRegras.Unidade(),
                                 FormatarMoeda(FRegras.Preco()), FormatarMoeda(FRegras.ValorTotal())));
    FTotalAgora->setText(FormatarMoeda(FRegras.ValorTotal()));
    switch (modo) {
    case M::maQuantidade:
        FRotuloValor->setText(QStringLiteral("Nova quantidade"));
        FSelo->setText(FRegras.SeloQuantidade());
        break;
    case M::maPreco:
        FRotuloValor->setText(QStringLiteral("Novo preço unitário"));
        FSelo->setText(FRegras.SeloPreco());
        break;
    case M::maDesconto:
        FRotuloValor->setText(QStringLiteral("Desconto (%)"));
        FSelo->setText(QStringLiteral("%"));
        break;
    case M::maAcrescimo:
        FRotuloValor->setText(QStringLiteral("Acréscimo (%)"));
        FSelo->setText(QStringLiteral("%"));
        break;
    }
    FTeclado->SetModo(FRegras.TecladoInteiro() ? controles::tnInteiro : controles::tnDecimal);
    BotaoConfirmar()->setEnabled(FRegras.PodeConfirmar());
    FCompacto->setEnabled(FRegras.PodeConfirmar());
    FValor->clear();
    AtualizarResumo();
    TJanelaDialogoV2::showEvent(e);
    FValor->setFocus();
}

double TFAlterarItemRestV2::ValorDigitado() const {
    double v = 0;
    QString t = FValor->text().trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return TryStrToFloat(t, v) ? v : 0;
}

void TFAlterarItemRestV2::AtualizarResumo() {
    const auto r = FRegras.Resumo(ValorDigitado());
    FTotalDepois->setText(r.TotalDepois);
    // the value control's limit: above it nothing can be confirmed
    FMolduraValor->setErro(r.ForaDoLimite);
    FMolduraValor->setTextoErro(r.ForaDoLimite ? r.TextoLimite : QString());
    BotaoConfirmar()->setEnabled(FRegras.PodeConfirmar() && !r.ForaDoLimite);
    FCompacto->setEnabled(FRegras.PodeConfirmar() && !r.ForaDoLimite);
    BotaoConfirmar()->setTexto(QStringLiteral("✓  ") + r.TextoConfirmar);
    FCompacto->setTexto(QStringLiteral("✓  ") + r.TextoConfirmar);
    FDetalhe->setText(r.DetalheReimpressao);
}

void TFAlterarItemRestV2::Confirmar() {
    if (!FRegras.PodeConfirmar())
        return;
    const bool ok = FRegras.Confirmar(ValorDigitado(), FReimprimir->isVisible() && FReimprimir->isChecked(),
                                      [this](const QString& t, mesa::TTomAvisoV2 tom) {
                                          Aviso()->Mostrar(t, tom == mesa::TTomAvisoV2::taErro
                                                                  ? controles::TTomAvisoC::taErro
                                                                  : controles::TTomAvisoC::taAlerta);
                                      });
    if (ok) {
        FAlterou = true;
        accept();
    }
}

void TFAlterarItemRestV2::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == FValor) {
        e->accept();
        Confirmar();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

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
