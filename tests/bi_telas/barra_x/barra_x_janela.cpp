// barra_x_janela: the management dashboard over the dashboard tests' seeded
// sales, in the program's application object, on a real X server, for the
// checking script to move by its title bar and maximise by double click with
// real pointer input. What the window does goes to stdout:
//   barra X Y W H            the title bar, in screen pixels (again after each change)
//   fechar X Y W H           its close button
//   janela X Y W H           the window, after every move or resize
//   pronto                   laid out, queried and shown
//   fechada                  the window closed; the program ends
// It ends by itself after 90 s.
#include "bi/dm_bi.h"
#include "bi_telas/tela_bi.h"
#include "controles/cards/botao.h"
#include "controles/cards/toolbar.h"
#include "shell/aplicacao.h"
#include "suporte/banco_teste.h"
#include "suporte/vendas_bi.h"

#include <QDir>
#include <QEvent>
#include <QFont>
#include <QTimer>
#include <cstdio>

using namespace mesalto;

namespace {

void dizer(const QString& s) {
    std::printf("%s\n", qPrintable(s));
    std::fflush(stdout);
}

QString retangulo(const QWidget* w) {
    const QPoint p = w->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1 %2 %3 %4").arg(p.x()).arg(p.y()).arg(w->width()).arg(w->height());
}

class Vigia : public QObject {
public:
    explicit Vigia(bi::TFBIV2& t) : m_tela(t) {}
    void contar() {
        dizer(QStringLiteral("barra ") + retangulo(m_tela.Topo()));
        dizer(QStringLiteral("fechar ") + retangulo(m_tela.BotaoFechar()));
        const QRect g = m_tela.frameGeometry();
        dizer(QStringLiteral("janela %1 %2 %3 %4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == &m_tela && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
            QTimer::singleShot(50, this, [this] { contar(); });
        if (o == &m_tela && e->type() == QEvent::Hide)
            QTimer::singleShot(0, qApp, [] {
                dizer(QStringLiteral("fechada"));
                qApp->quit();
            });
        return false;
    }

private:
    bi::TFBIV2& m_tela;
};

} // namespace

int main(int argc, char** argv) {
    shell::TAplicacao app(argc, argv);
    app.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    teste::BancoTeste banco;
    teste::SemearVendasBI(banco.conexao());
    bi::TDMBIV2 dm(banco.conexao());
    const QString ini = QDir::temp().filePath(QStringLiteral("barra_x_arquivo.ini"));
    bi::TFBIV2 tela(dm, nullptr, ini);
    tela.setWindowTitle(QStringLiteral("Inteligência do Negócio"));
    Vigia vigia(tela);
    tela.installEventFilter(&vigia);
    tela.setGeometry(100, 80, 800, 520);
    tela.show();
    tela.Atualizar();
    QTimer::singleShot(600, &vigia, [&] {
        vigia.contar();
        dizer(QStringLiteral("pronto"));
    });
    QTimer::singleShot(90000, &app, &QApplication::quit);
    return app.exec();
}
