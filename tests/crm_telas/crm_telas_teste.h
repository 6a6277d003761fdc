#pragma once
// Fixture of the customer-relationship screens: the module's database
// fixture, recorded dialogs, pictures under <build>/snapshots/ and small
// writers of queue and survey rows.

#include "suporte/retrato_verificado.h"
#include "crm/crm_teste.h"
#include "crm/vozzi_falso.h"
#include "controles/cards/card_contexto.h"
#include "controles/cards/card_valor.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/coluna.h"
#include "controles/grid/grid.h"
#include "controles/grid/rotulo.h"
#include "crm_telas/suporte_crm.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QLineEdit>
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

// <build>/snapshots/crm_telas/<nome>.png, through the snapshot check
inline QImage Retratar(QWidget* w, const QString& nome, const ::mesalto::teste::RegrasDoRetrato& regras = {}) {
    return ::mesalto::teste::RetratarVerificado(w, QStringLiteral("crm_telas"), nome, regras);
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

// What a user finds cut in a grid: columns that run past the grid's width and,
// in the columns of `campos` (all when empty), a title, a value, its sub-line,
// a chip or a footer that does not read whole. The rows in view are measured
// as the grid paints them: texts 8 in from each side, a chip 8 in and ending
// 4 before the edge.
inline QStringList CortesDaGrade(controles::TDBGridCv2* g, const QStringList& campos = {}) {
    using namespace controles;
    QStringList d;
    if (g->LarguraDasColunas() > g->LarguraDisponivel())
        d << g->objectName() + QStringLiteral(": rola de lado (%1 em %2)").arg(g->LarguraDasColunas()).arg(g->LarguraDisponivel());
    auto cabe = [](const QFont& f, const QString& t, int largura) { return QFontMetrics(f).horizontalAdvance(t) <= largura; };
    for (int i = 0; i < g->ColumnCount(); ++i) {
        TColunaGridCv2* c = g->Coluna(i);
        if (!c->Visible() || (!campos.isEmpty() && !campos.contains(c->FieldName())))
            continue;
        const QString nome = g->objectName() + QStringLiteral(": ") + c->Titulo();
        if (c->Width() < g->LarguraDoCabecalho(c))
            d << nome + QStringLiteral(" (título)");
        const int texto = c->Width() - 2 * Escalar(8);
        QFont f = c->Fonte ? *c->Fonte : g->font();
        f.setBold(c->Negrito());
        for (int l = g->Topo(); l < g->Topo() + g->LinhasVisiveis(); ++l) {
            const QString t = g->TextoDaCelulaParaCopia(c, l);
            if (c->Tipo() == tcChip) {
                const TRegraGridCv2* r = c->RegraDoChip(l);
                if (!t.isEmpty() && LarguraDaPilula(t, &f, c->Estilo(), r ? r->Icone : icNenhum) + Escalar(12) > c->Width())
                    d << nome + QStringLiteral(": ") + t;
            } else if (!cabe(f, t, texto)) {
                d << nome + QStringLiteral(": ") + t;
            }
            if (c->TemSubitem()) {
                QFont fs = g->font();
                fs.setPointSize(Paleta.TamanhoMiudo);
                fs.setBold(c->Subitem()->Negrito());
                const QString s = g->TextoDaCelulaParaCopia(c->Subitem(), l);
                if (!cabe(fs, s, texto))
                    d << nome + QStringLiteral(": ") + s;
            }
        }
        if (c->Resumo() != rsNenhum) {
            QFont fr = g->font();
            fr.setBold(true);
            const QString t = g->TextoDoResumo(c);
            if (!cabe(fr, t, texto))
                d << nome + QStringLiteral(" (rodapé): ") + t;
        }
    }
    return d;
}

// The search box's hint reads whole (a frameless line edit keeps 2 px each side).
inline bool DicaCortada(const QLineEdit* e) {
    return QFontMetrics(e->font()).horizontalAdvance(e->placeholderText()) + 4 > e->contentsRect().width();
}

// The value card's caption (painted in capitals), value and subtitle, each on its line.
inline QStringList CortesDoCardValor(const controles::TCardValorC* cv) {
    QStringList d;
    const controles::TLinhasCardValorC l = cv->Linhas();
    auto ver = [&](const QString& t, const QRect& faixa, const QFont& f) {
        if (!t.isEmpty() && QFontMetrics(f).horizontalAdvance(t) > faixa.width())
            d << cv->objectName() + QStringLiteral(": ") + t;
    };
    ver(cv->Rotulo().toUpper(), l.Rotulo, cv->FonteRotulo());
    ver(cv->Valor(), l.Valor, cv->FonteValor());
    ver(cv->Subtitulo(), l.Subtitulo, cv->FonteSubtitulo());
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
        // The pictures' font before any widget is built, whatever ran before.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(13);
        QApplication::setFont(f);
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
