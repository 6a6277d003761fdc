/*
 * Builds the fixed frame of a wizard dialog and decides what its Esc key does.
 * CriarMolduraAssistente stacks header, pages and footer and returns pointers to them; the caller
 * adds the pages, since the stack starts empty.
 */
#include "cardapio_telas/assistente_p.h"

#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/cabecalho_assistente.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/rodape_assistente.h"

#include <QKeyEvent>
#include <QStackedWidget>

namespace mesalto::cardapio_telas {

using namespace controles;

TMolduraAssistente CriarMolduraAssistente(QDialog* d, const QString& nome, const QString& titulo, const QString& eyebrow,
                                          const QStringList& passos)
{
    d->setObjectName(nome);
    d->setWindowTitle(titulo);
    d->resize(900, 620);
    d->setAutoFillBackground(true);
    QPalette pal = d->palette();
    pal.setColor(QPalette::Window, ParaQColor(Paleta.SuperficieArea));
    d->setPalette(pal);
    // The three widgets are children of d, which deletes them. There is no layout: 76 for the
    // header and 56 for the footer leave 488 of the 620 for the pages.
    TMolduraAssistente m;
    m.Cabecalho = new TWizardHeaderC(d);
    m.Cabecalho->setObjectName(QStringLiteral("hdrWizard"));
    m.Cabecalho->setEyebrow(eyebrow);
    m.Cabecalho->setPassos(passos);
    m.Cabecalho->setGeometry(0, 0, 900, 76);
    m.Etapas = new QStackedWidget(d);
    m.Etapas->setObjectName(QStringLiteral("pcEtapas"));
    m.Etapas->setGeometry(0, 76, 900, 620 - 76 - 56);
    m.Rodape = new TWizardFooterC(d);
    m.Rodape->setObjectName(QStringLiteral("ftrWizard"));
    m.Rodape->setTotalPassos(int(passos.size()));
    m.Rodape->setGeometry(0, 620 - 56, 900, 56);
    return m;
}

bool EscDoAssistente(QKeyEvent* e, const std::function<void()>& cancelar)
{
    if (e->key() != Qt::Key_Escape)
        return false;
    // Still returns true when a text field keeps the key, so the caller can stop it before
    // QDialog's own Esc handling closes the window.
    if (!TWizardFooterC::FocoEmCampoDeTexto())
        cancelar();
    return true;
}

} // namespace mesalto::cardapio_telas
