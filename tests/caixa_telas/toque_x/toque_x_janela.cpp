// toque_x_janela: the till's dialogs on a touch workstation ("[teclado]
// natela" on), in the program's application object and with its real
// question boxes, on a real X server, one after the other as a close goes:
// the count ("Gravar" asks "Confirma os Valores Informados?"), the question
// "Deseja Fechar o Operador?", then "Reimprimir Operador", whose "Confirmar"
// previews the operator's paper; the preview's print button opens Qt's print
// dialog. The checking script answers them with real pointer clicks. Each
// window, when it shows, and what came of each step go to stdout:
//   janela CLASSE WID X Y W H       a window shown (X window id, frame in screen pixels)
//   botao CLASSE TEXTO X Y W H      a button of that window, in screen pixels
//   linha N X Y W H                 a row of the reprint's list
//   contagem aceita|recusada        the count's result
//   fechar sim|nao                  the close question's answer
//   previa FECHAR X Y W H           the preview's print (IMPRIMIR) and close (FECHAR) buttons
//   movimento N                     the movement whose paper the preview shows
//   fim                             the reprint window closed; the program ends
// It ends by itself after 120 s.
#include "pagamento/caixa/caixa_restaurante.h"
#include "pagamento/caixa/fechamento_operador.h"
#include "pagamento/caixa/reimprimir_operador.h"
#include "pagamento_caixa_telas/dialogos_caixa.h"
#include "controles/grid/db_grid.h"
#include "shell/alerta.h"
#include "shell/aplicacao.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <cstdio>

using namespace mesalto;

namespace {

QPointer<pagamento::caixa::TFReimprimirOperador> g_reimprimir;

void dizer(const QString& s) {
    std::printf("%s\n", qPrintable(s));
    std::fflush(stdout);
}

QString retangulo(const QWidget* w) {
    const QPoint p = w->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1 %2 %3 %4").arg(p.x()).arg(p.y()).arg(w->width()).arg(w->height());
}

QString semEspaco(QString t) { return t.remove(QLatin1Char('&')).replace(QLatin1Char(' '), QLatin1Char('_')); }

// Tells every window that shows, with its buttons once it is laid out.
class Vigia : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::Show && w && w->isWindow() && !w->inherits("QMenu") &&
            !w->inherits("QTipLabel"))
            QTimer::singleShot(300, w, [w] { contar(w); });
        return false;
    }
    static void contar(QWidget* w) {
        const QString classe = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
        const QRect g = w->frameGeometry();
        dizer(QStringLiteral("janela %1 %2 %3 %4 %5 %6")
                  .arg(classe)
                  .arg(w->winId())
                  .arg(g.x())
                  .arg(g.y())
                  .arg(g.width())
                  .arg(g.height()));
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisible() && !b->text().isEmpty())
                dizer(QStringLiteral("botao %1 %2 %3").arg(classe, semEspaco(b->text()), retangulo(b)));
        if (auto* p = qobject_cast<QPrintPreviewDialog*>(w); p && g_reimprimir && g_reimprimir->Grade()->DataSet())
            dizer(QStringLiteral("movimento %1").arg(
                g_reimprimir->Grade()->DataSet()->FieldByName(QStringLiteral("codmovimentoacumulado")).AsInteger()));
        if (auto* p = qobject_cast<QPrintPreviewDialog*>(w))
            if (auto* barra = p->findChild<QToolBar*>()) {
                // the print action leads the bar; "Fechar" follows it
                const auto acoes = barra->actions();
                for (QAction* a : acoes) {
                    if (a->isSeparator())
                        continue;
                    if (QWidget* b = barra->widgetForAction(a))
                        dizer(QStringLiteral("previa IMPRIMIR ") + retangulo(b));
                    break;
                }
                if (auto* fechar = barra->findChild<QAction*>(QStringLiteral("acFecharVisualizacao")))
                    if (QWidget* b = barra->widgetForAction(fechar))
                        dizer(QStringLiteral("previa FECHAR ") + retangulo(b));
            }
        if (auto* r = qobject_cast<pagamento::caixa::TFReimprimirOperador*>(w)) {
            auto* g2 = r->Grade();
            for (int i = 0; g2->model() && i < g2->model()->rowCount(); ++i) {
                const QRect c = g2->visualRect(g2->model()->index(i, 1));
                const QPoint p = g2->viewport()->mapToGlobal(QPoint(0, c.top()));
                dizer(QStringLiteral("linha %1 %2 %3 %4 %5").arg(i + 1).arg(p.x()).arg(p.y()).arg(g2->viewport()->width())
                          .arg(g2->rowHeight(i)));
            }
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    shell::TAplicacao app(argc, argv);
    app.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    shell::DefinirTecladoNaTela([] { return true; });
    static shell::TDialogosQt dialogos;
    shell::DefinirDialogos(&dialogos);
    Vigia vigia;
    app.installEventFilter(&vigia);

    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    c.executar(QStringLiteral("insert into caixa (codcaixa, numerocaixa, restaurante) values (1, '1', true)"));
    c.executar(QStringLiteral("insert into funcionario (codfuncionario, nome) values (1, 'CAIXA'), (2, 'JOANA PRADO')"));
    c.executar(QStringLiteral("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, "
                              "datainicial, datafinal) values (10, 1, 1, now() - interval '3 hours', now() - interval "
                              "'2 hours'), (11, 1, 2, now() - interval '1 hour', null)"));
    pagamento::caixa::TCaixaRestaurante caixa(c);
    caixa.CodCaixa = 1;
    pagamento::caixa::TFechamentoOperador fechamento(c, caixa);

    QTimer::singleShot(200, &app, [&] {
        pagamento::caixa_telas::TFConferenciaFechamento contagem;
        contagem.MontarCampos({{1, QStringLiteral("Dinheiro"), QStringLiteral("0,00")},
                               {2, QStringLiteral("Cartão de Crédito"), QStringLiteral("0,00")}});
        contagem.move(40, 40);
        dizer(contagem.exec() == QDialog::Accepted ? QStringLiteral("contagem aceita")
                                                   : QStringLiteral("contagem recusada"));
        dizer(shell::ExibirMensagem(QStringLiteral("Deseja Fechar o Operador?"), shell::TTipoAlerta::TASimNao)
                  ? QStringLiteral("fechar sim")
                  : QStringLiteral("fechar nao"));
        pagamento::caixa::TFReimprimirOperador reimprimir(c, fechamento);
        reimprimir.move(60, 60);
        g_reimprimir = &reimprimir;
        reimprimir.exec();
        dizer(QStringLiteral("fim"));
        app.quit();
    });
    QTimer::singleShot(120000, &app, &QApplication::quit);
    return app.exec();
}
