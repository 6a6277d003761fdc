#pragma once
// Fixture of the customer-relationship screens: the module's database
// fixture, recorded dialogs, pictures under <build>/snapshots/ and small
// writers of queue and survey rows.

#include "crm/crm_teste.h"
#include "crm/vozzi_falso.h"
#include "controles/cards/card_contexto.h"
#include "controles/grid/rotulo.h"
#include "crm_telas/suporte_crm.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QTest>
#include <functional>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace mesalto::teste {

// Dialogs recorded instead of shown.
class DialogosGravados : public crm_telas::IDialogosCrm {
public:
    QStringList informados;    // "title|message|detail"
    QStringList confirmados;   // messages asked
    QStringList aguardes;
    QStringList pedidos;       // text prompts
    QList<QUrl> urls;
    bool responderSim = true;
    QStringList textosDigitados; // answers of the text prompts, in order (empty: cancel)
    std::function<int(QDialog*)> modal; // default: 0
    int modais = 0;
    bool aguardeVisivel = false;

    int Modal(QDialog* d) override {
        ++modais;
        return modal ? modal(d) : 0;
    }
    void MostrarAguarde(const QString& t, const QString&) override {
        aguardes << t;
        aguardeVisivel = true;
    }
    void EsconderAguarde() override { aguardeVisivel = false; }
    void Informar(const QString& t, const QString& m, const QString& d, const QString&) override {
        informados << t + QLatin1Char('|') + m + QLatin1Char('|') + d;
    }
    bool Confirmar(const QString&, const QString& m, const QString&, const QString&, bool, const QString&) override {
        confirmados << m;
        return responderSim;
    }
    bool PedirTexto(const QString&, const QString& rotulo, QString& valor, int, bool) override {
        pedidos << rotulo + QLatin1Char('=') + valor;
        if (textosDigitados.isEmpty())
            return false;
        valor = textosDigitados.takeFirst();
        return true;
    }
    void AbrirUrl(const QUrl& u) override { urls << u; }
};

inline QString U(const char* s) { return QString::fromUtf8(s); }

// <build>/snapshots/crm-<nome>.png
inline QImage Retratar(QWidget* w, const QString& nome) {
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    const QString pasta = d.absoluteFilePath(QStringLiteral("snapshots"));
    QDir().mkpath(pasta);
    QImage img = w->grab().toImage();
    img.save(pasta + QStringLiteral("/crm-") + nome + QStringLiteral(".png"));
    return img;
}

// Labels on show whose corner is not the colour under them: a band of another
// colour behind a text, which a user reads as a broken box.
inline QStringList FaixasSobRotulos(QWidget* janela) {
    QStringList d;
    for (auto* r : janela->findChildren<controles::TRotuloC*>()) {
        if (!r->isVisibleTo(janela) || r->width() <= 0 || controles::ListaDeCardsDe(r))
            continue;
        const QPoint canto = r->mapTo(janela, QPoint(0, 0));
        const QColor com = janela->grab(QRect(canto, QSize(1, 1))).toImage().pixelColor(0, 0);
        r->hide();
        const QColor sem = janela->grab(QRect(canto, QSize(1, 1))).toImage().pixelColor(0, 0);
        r->show();
        if (com != sem)
            d << r->objectName();
    }
    return d;
}

inline void MostrarNaTela(QWidget* w) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    QApplication::setFont(f);
    w->show();
    QApplication::setActiveWindow(w);
    QTest::qWait(20);
}

class TesteTelasCrm : public TesteCrm {
protected:
    void SetUp() override {
        TesteCrm::SetUp();
        crm_telas::DefinirDialogosCrm(&dialogos);
        crm_telas::EsquecerCelularTeste();
    }
    void TearDown() override {
        crm_telas::DefinirDialogosCrm(nullptr);
        TesteCrm::TearDown();
    }
    static QDateTime diasAtras(int dias, QTime hora = QTime(12, 0)) {
        return QDateTime(QDate::currentDate().addDays(-dias), hora);
    }
    // A customer with an older order and the last one `dias` days ago.
    int sumido(const QString& nome, int dias, const QString& celular, double total = 50) {
        const int c = cliente(nome, celular);
        entrega(c, diasAtras(dias + 20), QStringLiteral("ENTREGA"), QStringLiteral("Fechada"), total);
        entrega(c, diasAtras(dias), QStringLiteral("ENTREGA"), QStringLiteral("Fechada"), total);
        return c;
    }
    // A survey row of the day (sent when `enviada`), with its score.
    int pesquisaDoDia(const QDate& dia, const QString& status, const QVariant& nota, int codentrega,
                      const QString& comentario = {}, bool enviada = true) {
        return valor("insert into crm_envio (rotina, codcliente, referencia, status, telefone, ultimo_pedido, ticket, "
                     "nota, codentrega, enviada_em, respondida_em, comentario, ticket_vozzi) values ('PESQUISA', 0, "
                     ":r, :s, '5547987650001', :d, 55, :n, :e, case when :env then now() end, now(), :c, 'T77') "
                     "returning codcrmenvio",
                     {{"r", QStringLiteral("ENTREGA:%1").arg(codentrega)},
                      {"s", status},
                      {"d", dia},
                      {"n", nota},
                      {"e", codentrega},
                      {"env", enviada},
                      {"c", comentario}})
            .toInt();
    }
    DialogosGravados dialogos;
};

} // namespace mesalto::teste
