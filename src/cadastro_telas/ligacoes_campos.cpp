/*
 * Keeps field labels and check boxes in step with a dataset through its signals, and runs a plain
 * widget as a modal window. The bindings capture the dataset by reference, so it must outlive a
 * check box bound to it.
 */
#include "cadastro_telas/ligacoes_campos.h"

#include "plataforma/dados/campo.h"

#include <QCheckBox>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>

namespace mesalto::cadastro {

using dados::ConjuntoDados;
using dados::EstadoConjunto;

// Acts on the change to Navegacao, so it should be called before the query opens: one already open
// keeps its labels until the next such change. Names the query lacks are skipped.
void Rotular(ConjuntoDados& ds, std::vector<std::pair<QString, QString>> rotulos)
{
    QObject::connect(&ds, &ConjuntoDados::estadoMudou, &ds, [&ds, rotulos](EstadoConjunto e) {
        if (e != EstadoConjunto::Navegacao)
            return;
        for (const auto& [campo, rotulo] : rotulos)
            if (dados::Campo* f = ds.FindField(campo))
                f->SetDisplayLabel(rotulo);
    });
}

void LigarMarcacao(QCheckBox* cb, ConjuntoDados& ds, const QString& campo)
{
    // A row being inserted is not counted among the rows yet: it is read too.
    auto ler = [cb, &ds, campo] {
        const dados::Campo* f = ds.Active() ? ds.FindField(campo) : nullptr;
        const bool linha = ds.State() == EstadoConjunto::Insercao || !ds.IsEmpty();
        // Keeps toggled silent while the box follows the field; otherwise merely showing a row
        // would put the dataset in edit.
        const QSignalBlocker b(cb);
        cb->setChecked(f && linha && f->Value().toBool());
    };
    QObject::connect(&ds, &ConjuntoDados::cursorMoveu, cb, ler);
    QObject::connect(&ds, &ConjuntoDados::estadoMudou, cb, ler);
    QObject::connect(cb, &QCheckBox::toggled, cb, [&ds, campo](bool v) {
        // In browse state an empty dataset has no row to write to; during an insertion there is
        // one, even if IsEmpty() says otherwise.
        if (!ds.Active() || (ds.State() == EstadoConjunto::Navegacao && ds.IsEmpty()))
            return;
        if (ds.State() == EstadoConjunto::Navegacao)
            ds.Edit();
        ds.FieldByName(campo).SetValue(v);
    });
    ler();
}

namespace {
// Ends the loop when the watched window hides. It returns false so that the window still handles
// the event.
class FimDoLaco : public QObject {
public:
    explicit FimDoLaco(QEventLoop& l) : m_l(l) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            m_l.quit();
        return false;
    }

private:
    QEventLoop& m_l;
};
} // namespace

void MostrarModal(QWidget& janela)
{
    janela.setWindowModality(Qt::ApplicationModal);
    QEventLoop laco;
    FimDoLaco fim(laco);
    janela.installEventFilter(&fim);
    janela.show();
    // If the window was hidden again during show(), its Hide event has already passed and exec()
    // would wait for one that may never come.
    if (janela.isVisible())
        laco.exec();
    janela.removeEventFilter(&fim);
}

} // namespace mesalto::cadastro
