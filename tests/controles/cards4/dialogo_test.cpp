// The generic dialog: validation keeps it open, confirm/cancel/close paths,
// Esc rules, adopted controls put back (or skipped when freed), and its look.
#include "controles/cards/dialogo.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/cards/botao.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/painel.h"
#include "controles/foundation/rodape_assistente.h"
#include "controles/retrato_teste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace mesalto::controles;
using namespace mesalto::teste;


// Drives the dialog through its public methods and a few sent keys, once in its modal loop and
// otherwise merely shown. The OnValidar handler reports through a message taken by reference: left
// empty it allows confirming, filled it becomes the status, disables the footer's advance and
// makes Confirmar refuse. Controls lent with Adotar move into the content area, and the end of the
// dialog's life gives them back to their old parent and layout position.
TEST(Dialogo, ValidacaoSegurAbertoEConfirmaDepois)
{
    std::unique_ptr<TDialogoC> d(TDialogoC::Novo(QStringLiteral("Tamanhos"), QStringLiteral("Pizza")));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Tamanhos"));
    d->Validar();
    EXPECT_TRUE(d->PodeConfirmar()); // no validation: always allowed
    EXPECT_EQ(d->Status(), QString());

    auto* nome = new QLineEdit(d->Conteudo());
    nome->setPlaceholderText(QStringLiteral("Nome do tamanho"));
    d->Conteudo()->layout()->addWidget(nome);
    // The stretch takes the spare height, which keeps the field at the top where its position is
    // checked. The cast relies on the content having a vertical box layout.
    static_cast<QVBoxLayout*>(d->Conteudo()->layout())->addStretch();
    int confirmou = 0;
    d->OnValidar = [&](TDialogoC*, QString& m) {
        if (nome->text().trimmed().isEmpty()) m = QStringLiteral("Informe o nome do tamanho.");
    };
    d->OnConfirmar = [&](TDialogoC*) { ++confirmou; };
    bool resultado = true;
    // Queued before Executar blocks, so the body runs inside the modal loop. Its last Confirmar is
    // what ends that loop; if it were refused, Executar would not return.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(d->PodeConfirmar()); // validated when shown
        d->Confirmar();                   // refused: stays open
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Status(), QStringLiteral("Informe o nome do tamanho."));
        const QImage img = d->grab().toImage();
        SalvarRetrato(img, QStringLiteral("dialogo"));
        EXPECT_EQ(nome->geometry().topLeft(), QPoint(14, 12)); // the content's padding
        EXPECT_FALSE(d->Rodape()->PodeAvancar());
        nome->setText(QStringLiteral("Família"));
        // Nothing here connects the text change to the dialog, so validation has to be asked for
        // again after the field is filled.
        d->Validar();
        EXPECT_TRUE(d->PodeConfirmar());
        d->Confirmar();
    });
    resultado = d->Executar();
    EXPECT_TRUE(resultado);
    // Confirmar was called twice, but the refused call must not reach OnConfirmar.
    EXPECT_EQ(confirmou, 1);
}

TEST(Dialogo, CancelarEscEFecharPeloTopo)
{
    // Here fechou says whether the action must close the dialog and cancelou how many times
    // OnCancelar must fire. The two differ for the close button, which closes without that notice.
    // Hiding the cancel button also turns Esc off.
    struct Caso {
        const char* nome;
        std::function<void(TDialogoC&)> agir;
        bool fechou;
        int cancelou;
    };
    const Caso casos[] = {
        {"esc", [](TDialogoC& d) { Tecla(&d, Qt::Key_Escape); }, true, 1},
        {"shift esc", [](TDialogoC& d) { Tecla(&d, Qt::Key_Escape, Qt::ShiftModifier); }, false, 0},
        {"esc sem cancelar", [](TDialogoC& d) { d.setMostrarCancelar(false); Tecla(&d, Qt::Key_Escape); }, false, 0},
        {"botao fechar", [](TDialogoC& d) { d.BotaoFechar()->Click(); }, true, 0},
        {"cancelar do rodape", [](TDialogoC& d) { d.Cancelar(); }, true, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogoC d;
        int cancelou = 0;
        d.OnCancelar = [&](TDialogoC*) { ++cancelou; };
        d.show();
        c.agir(d);
        EXPECT_EQ(!d.isVisible(), c.fechou);
        EXPECT_EQ(cancelou, c.cancelou);
        if (c.fechou) {
            // Checked only for the cases that close, since an open dialog has no outcome yet; both
            // ways of closing end as rejected.
            EXPECT_EQ(d.result(), QDialog::Rejected);
        }
    }
}

TEST(Dialogo, AdotadosVoltamAoLugarOuSaoPulados)
{
    QWidget form;
    auto* caixa = new QVBoxLayout(&form);
    auto* a = new QLabel(QStringLiteral("primeiro"), &form);
    auto* b = new QLineEdit(&form);
    auto* c = new QLabel(QStringLiteral("terceiro"), &form);
    caixa->addWidget(a);
    caixa->addWidget(b);
    caixa->addWidget(c);
    auto* outroPai = new QWidget(&form);
    auto* orfao = new QLabel(QStringLiteral("solto"), outroPai);
    orfao->setGeometry(5, 6, 70, 20);
    // QPointer turns null when its object is destroyed, so the fate of the label can be checked
    // after the dialog is gone without touching freed memory.
    QPointer<QLabel> vigia(orfao);
    auto* livre = new QLabel(QStringLiteral("livre"), &form);
    livre->setGeometry(200, 10, 50, 20);
    {
        // The inner scope ends the dialog's life before the checks below, because its destruction
        // is what returns the controls.
        TDialogoC d;
        d.Adotar(nullptr, true); // nothing
        d.Adotar(b, true);
        d.Adotar(orfao, false);
        d.Adotar(livre, false);
        EXPECT_EQ(b->parentWidget(), d.Conteudo());
        EXPECT_EQ(d.Conteudo()->layout()->indexOf(b), 0);
        // The label survives this delete because adoption has already moved it under the dialog.
        delete outroPai; // the old parent goes: nowhere to put its control back
        delete livre;    // an adopted control freed meanwhile
        // Of the two labels adopted, livre has just been deleted and orfao remains; the other two
        // never left the form.
        EXPECT_EQ(d.Conteudo()->findChildren<QLabel*>().size(), 1);
    }
    EXPECT_TRUE(vigia.isNull()); // not put back: it went with the dialog
    EXPECT_EQ(b->parentWidget(), &form);
    // Index 1 is between the two labels; a control simply added again would end at 2.
    EXPECT_EQ(caixa->indexOf(b), 1); // back in its place in the layout
}

TEST(Dialogo, DimensionarConteudoETitulo)
{
    TDialogoC d;
    d.setSubtitulo(QString());
    EXPECT_FALSE(d.Topo()->MostrarPill());
    d.setSubtitulo(QStringLiteral("Pizza"));
    EXPECT_TRUE(d.Topo()->MostrarPill());
    // The size given is that of the content area, not of the window: header and footer come on top
    // of it, and the content must still measure 520 by 214 once shown.
    d.DimensionarConteudo(520, 214);
    d.show();
    EXPECT_EQ(d.Conteudo()->size(), QSize(520, 214));
    EXPECT_EQ(d.Rodape()->TextoConcluir(), QStringLiteral("Confirmar"));
    EXPECT_EQ(d.Rodape()->height(), 56);
    EXPECT_EQ(d.Topo()->height(), 40);
}
