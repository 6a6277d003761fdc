#include "suporte/retrato_verificado.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mesalto::teste {

namespace {

// Antialiased edges, rounding of fractional boxes and the overhang of a
// glyph past its advance (a "T" drawn in a rectangle its exact width).
constexpr double kFolga = 2.0;
// Above, only the rounding of a fractional box: an accent's top ("É", "Ã")
// is ink, and half a pixel of it cut is already seen. Below, the same margin
// as sideways (a comma's or a cedilla's tail antialiased at a cell's edge).
constexpr double kFolgaTopo = 0.5;
constexpr double kFolgaBase = kFolga;

class MotorDeTextos : public QPaintEngine {
public:
    MotorDeTextos() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<TextoPintado> textos;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

    void drawTextItem(const QPointF& p, const QTextItem& ti) override {
        QPainter* pt = painter();
        if (!pt)
            return;
        const QTransform m = state->transform();
        QPaintDevice* dev = pt->device();
        QFontMetricsF fm(ti.font(), dev);
        const QString t = ti.text();
        QRectF caixa;
        if (!t.trimmed().isEmpty()) {
            caixa = fm.tightBoundingRect(t).translated(p);
        } else if (t.isEmpty()) {
            caixa = QRectF(p.x(), p.y() - fm.capHeight(), ti.width(), fm.capHeight());
        } else {
            return; // blanks only
        }
        TextoPintado r;
        r.texto = t;
        r.caixa = m.mapRect(caixa);
        QRectF visivel(QPointF(0, 0), QSizeF(largura, altura));
        if (pt->hasClipping())
            visivel &= m.map(pt->clipPath()).boundingRect();
        r.recortePintor = visivel;
        const QRegion sistema = systemClip();
        if (!sistema.isEmpty())
            r.recorteSistema = sistema.boundingRect();
        r.autor = dynamic_cast<QWidget*>(dev);
        r.origemAutor = m.map(QPointF(0, 0));
        textos << r;
    }

    int largura = 0;
    int altura = 0;
};

class FolhaDeTextos : public QPaintDevice {
public:
    explicit FolhaDeTextos(QSize s) : FTamanho(s) {
        motor.largura = s.width();
        motor.altura = s.height();
        const QPixmap modelo(1, 1);
        FDpiX = modelo.logicalDpiX();
        FDpiY = modelo.logicalDpiY();
    }
    QPaintEngine* paintEngine() const override { return &motor; }
    mutable MotorDeTextos motor;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return FTamanho.width();
        case PdmHeight: return FTamanho.height();
        case PdmWidthMM: return qRound(FTamanho.width() * 25.4 / FDpiX);
        case PdmHeightMM: return qRound(FTamanho.height() * 25.4 / FDpiY);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return FDpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY: return FDpiY;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize FTamanho;
    int FDpiX = 96;
    int FDpiY = 96;
};

bool DentroDe(const QRectF& caixa, const QRectF& limite) {
    return caixa.left() >= limite.left() - kFolga && caixa.right() <= limite.right() + kFolga &&
           caixa.top() >= limite.top() - kFolgaTopo && caixa.bottom() <= limite.bottom() + kFolgaBase;
}

bool RolaEm(const QWidget* autor, const RegrasDoRetrato& regras) {
    for (const QWidget* w = autor; w; w = w->parentWidget())
        if (regras.rolam.contains(w))
            return true;
    return false;
}

// A card list paints every card but the current one from its template
// (render() at the card's place, inside the list's own painting): the text
// lands in the list's frame while its widget sits on the live card, and
// the window's clips say nothing of it. Such a text is whole when it fits
// its widget where the painter put the widget (at the size that card gave
// it, when the window's clip for it starts there).
bool InteiroNaReplica(const TextoPintado& t) {
    const QWidget* autor = t.autor.data();
    bool deCard = false;
    for (const QWidget* w = autor; w && !w->isWindow(); w = w->parentWidget())
        if (w->inherits("mesalto::controles::TPainelCardC"))
            deCard = true;
    if (!deCard)
        return false;
    if (DentroDe(t.caixa, QRectF(t.origemAutor, QSizeF(autor->size()))))
        return true;
    const QRectF& s = t.recorteSistema;
    return !s.isNull() && std::abs(s.left() - t.origemAutor.x()) < 1 && std::abs(s.top() - t.origemAutor.y()) < 1 &&
           DentroDe(t.caixa, s);
}

// A text the window's clip cuts only where a panel laid over the screen
// hides it: the rest of it is on show whole.
bool CobertoPorSobreposto(const TextoPintado& t, QWidget* janela, const RegrasDoRetrato& regras) {
    const QWidget* autor = t.autor.data();
    if (!autor || t.recorteSistema.isNull() || regras.sobrepoem.isEmpty())
        return false;
    if (!DentroDe(t.caixa, QRectF(autor->mapTo(janela, QPoint(0, 0)), QSizeF(autor->size()))))
        return false;
    // a widget may clip its painting to what is exposed: the same edge
    const QRectF visivel = t.recortePintor & t.recorteSistema;
    const QRectF miolo = t.caixa.adjusted(kFolga, kFolga, -kFolga, -kFolga);
    QRegion resto = QRegion(miolo.toAlignedRect()) - QRegion(visivel.toAlignedRect());
    for (const QWidget* s : regras.sobrepoem) {
        if (!s || !s->isVisible() || s == autor || s->isAncestorOf(autor))
            continue;
        resto -= QRegion(QRect(s->mapTo(janela, QPoint(0, 0)), s->size()));
    }
    return resto.isEmpty();
}

// A password edit scrolls a long secret inside its own box, as any edit
// does; its mask cut at the box's sides hides nothing anyone could read.
// Only the mask (not a secret shown while typed), cut only sideways, by a
// clip inside the edit, with the edit itself whole on the screen.
bool RolagemDeSenha(const TextoPintado& t, QWidget* janela) {
    const auto* e = qobject_cast<const QLineEdit*>(t.autor.data());
    if (!e || e->echoMode() == QLineEdit::Normal || t.texto != e->displayText() || e->displayText() == e->text())
        return false;
    const QRectF caixa(e->mapTo(janela, QPoint(0, 0)), QSizeF(e->size()));
    QRectF visivel(QPointF(0, 0), QSizeF(janela->size()));
    if (!t.recorteSistema.isNull())
        visivel &= t.recorteSistema;
    const QRectF& c = t.recortePintor;
    return DentroDe(caixa, visivel) && DentroDe(c, caixa) && t.caixa.top() >= c.top() - kFolga &&
           t.caixa.bottom() <= c.bottom() + kFolga;
}

QString NomeDe(const QWidget* w) {
    if (!w)
        return QStringLiteral("?");
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        n += QLatin1Char('#') + w->objectName();
    return n;
}

QString Reticencia() { return QString(QChar(0x2026)); }

// A button's own label ("Caixas...") or an edit's own hint ("Pesquisar
// grupo...") ends in an ellipsis by its wording, not by an elision.
bool ReticenciaDoProprioTexto(const QWidget* autor, const QString& aparado) {
    for (const QWidget* w = autor; w; w = w->parentWidget()) {
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            if (e->placeholderText().trimmed() == aparado || e->text().trimmed() == aparado)
                return true;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            if (b->text().trimmed() == aparado)
                return true;
        if (w->isWindow())
            break;
    }
    return false;
}

// Dates, times and counts shown vary with the day the tests run: a known
// fault is matched with its digits left out.
QString SemDigitos(QString s) {
    for (QChar& c : s)
        if (c.isDigit())
            c = QLatin1Char('#');
    return s;
}

QStringList CortesConhecidos() {
    static const QStringList lista = [] {
        QStringList l;
        QFile f(QStringLiteral(MESALTO_SOURCE_DIR "/tests/suporte/cortes_conhecidos.txt"));
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&f);
            in.setEncoding(QStringConverter::Utf8);
            while (!in.atEnd()) {
                const QString linha = in.readLine();
                if (!linha.trimmed().isEmpty() && !linha.startsWith(QLatin1String("# ")))
                    l << SemDigitos(linha);
            }
        }
        return l;
    }();
    return lista;
}

} // namespace

bool EhEmoji(char32_t c) {
    if (c >= 0x1F000 && c <= 0x1FAFF)
        return true; // pictographs, emoticons, transport, symbols and flags
    if (c == 0xFE0F || c == 0x200D || c == 0x20E3)
        return true; // emoji presentation, joiner, keycap
    static const QSet<char32_t> bmp = {0x231A, 0x231B, 0x23E9, 0x23EA, 0x23EB, 0x23EC, 0x23F0, 0x23F3, 0x25FD,
                                       0x25FE, 0x2614, 0x2615, 0x267F, 0x2693, 0x26A1, 0x26AA, 0x26AB, 0x26BD,
                                       0x26BE, 0x26C4, 0x26C5, 0x26CE, 0x26D4, 0x26EA, 0x26F2, 0x26F3, 0x26F5,
                                       0x26FA, 0x26FD, 0x2705, 0x270A, 0x270B, 0x2728, 0x274C, 0x274E, 0x2753,
                                       0x2754, 0x2755, 0x2757, 0x2795, 0x2796, 0x2797, 0x27B0, 0x27BF, 0x2B1B,
                                       0x2B1C, 0x2B50, 0x2B55};
    if (bmp.contains(c))
        return true;
    return c >= 0x2648 && c <= 0x2653; // zodiac
}

QList<TextoPintado> TextosPintados(QWidget* janela) {
    if (!janela)
        return {};
    FolhaDeTextos folha(janela->size());
    janela->render(&folha, QPoint(), QRegion(), QWidget::DrawChildren);
    return folha.motor.textos;
}

QStringList TextosCortados(QWidget* janela, const RegrasDoRetrato& regras) {
    QStringList d;
    if (!janela)
        return d;
    const bool listar = !qEnvironmentVariableIsEmpty("MESALTO_RETRATO_TEXTOS");
    const QList<TextoPintado> textos = TextosPintados(janela);
    // An edit repaints the text under its cursor or selection with a narrow
    // clip, over the same text drawn whole: that is no cut.
    const auto chave = [](const TextoPintado& t) {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(quintptr(t.autor.data()))
            .arg(t.texto)
            .arg(qRound(t.caixa.left()))
            .arg(qRound(t.caixa.top()));
    };
    const auto limiteDe = [&](const TextoPintado& t) {
        QRectF limite = t.recortePintor;
        const QWidget* autor = t.autor.data();
        // A list that scrolls by painting its own content (a card list) is
        // its own viewport.
        if (autor && ((autor->objectName() == QLatin1String("qt_scrollarea_viewport") && RolaEm(autor, regras)) ||
                      regras.rolam.contains(autor))) {
            // A viewport of a scrolling element (a grid that scrolls sideways,
            // its header) paints its content past its own edges: that cut is
            // the scrolling's. A cell's or section's clip inside it still holds;
            // one that reaches the edge or past it (a last section the window's
            // own edge clips) ends where the scrolling cuts.
            const QRectF v(autor->mapTo(janela, QPoint(0, 0)), QSizeF(autor->size()));
            const qreal longe = 1e6;
            if (limite.left() <= v.left() + kFolga)
                limite.setLeft(-longe);
            if (limite.right() >= v.right() - kFolga)
                limite.setRight(longe);
            if (limite.top() <= v.top() + kFolga)
                limite.setTop(-longe);
            if (limite.bottom() >= v.bottom() - kFolga)
                limite.setBottom(longe);
        } else if (autor) {
            limite &= QRectF(autor->mapTo(janela, QPoint(0, 0)), QSizeF(autor->size()));
        }
        if (!t.recorteSistema.isNull() && !RolaEm(t.autor.data(), regras))
            limite &= t.recorteSistema;
        return limite;
    };
    // A selection draws the same text in pieces (the selected run, the
    // rest), each under its own clip: together they show it whole.
    QHash<QString, QRectF> juntos;
    for (const TextoPintado& t : textos) {
        QRectF& u = juntos[chave(t)];
        u = u.isNull() ? limiteDe(t) : u.united(limiteDe(t));
    }
    QSet<QString> inteiros;
    for (const TextoPintado& t : textos)
        if (DentroDe(t.caixa, limiteDe(t)) || DentroDe(t.caixa, juntos.value(chave(t))))
            inteiros.insert(chave(t));
    for (const TextoPintado& t : textos) {
        if (listar)
            qInfo().noquote() << NomeDe(t.autor.data()) << t.texto << t.caixa << t.recortePintor << t.recorteSistema
                              << t.origemAutor;
        const QWidget* autor = t.autor.data();
        const QString onde = NomeDe(autor);
        const QString texto = t.texto.isEmpty() ? QStringLiteral("(glifos)") : t.texto;
        const QString aparado = t.texto.trimmed();
        // Qt elides with "…", the control library with "...".
        const bool elidido = (aparado.size() > 1 && aparado.endsWith(Reticencia())) ||
                             (aparado.size() > 3 && aparado.endsWith(QLatin1String("...")));
        if (elidido && !regras.reticenciasProprias.contains(aparado) && !ReticenciaDoProprioTexto(autor, aparado))
            d << QStringLiteral("reticências: %1 \"%2\"").arg(onde, aparado);
        const QList<uint> pontos = t.texto.toUcs4();
        if (std::any_of(pontos.begin(), pontos.end(), [](uint c) { return EhEmoji(char32_t(c)); }))
            d << QStringLiteral("emoji: %1 \"%2\"").arg(onde, texto);
        // A text must fit the painter's clip (a cell, a chip), its widget and
        // what the window shows of the widget; inside a scrolling element
        // the last one is the scrolling's to cut.
        const QRectF& sistema = t.recorteSistema;
        if (!sistema.isNull() && !t.caixa.intersects(sistema))
            continue; // not on show (scrolled away)
        if (!DentroDe(t.caixa, limiteDe(t)) && !inteiros.contains(chave(t)) && !InteiroNaReplica(t) &&
            !CobertoPorSobreposto(t, janela, regras) && !RolagemDeSenha(t, janela))
            d << QStringLiteral("cortado: %1 \"%2\"").arg(onde, texto);
    }
    d.removeDuplicates();
    return d;
}

QStringList ForaDaJanela(QWidget* janela, const RegrasDoRetrato& regras) {
    QStringList d;
    if (!janela)
        return d;
    const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    if (janela->isWindow() && (minimo.width() > 1024 || minimo.height() > 768))
        d << QStringLiteral("não cabe em 1024 x 768: mínimo %1 x %2").arg(minimo.width()).arg(minimo.height());
    const QRect dentro(QPoint(0, 0), janela->size());
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(janela) || w->isWindow() || w->size().isEmpty())
            continue;
        // Only what the window shows: a child inside a scrolling viewport
        // is measured against that viewport by its own parent.
        const QWidget* pai = w->parentWidget();
        if (pai && pai != janela && RolaEm(pai, regras))
            continue; // laid out beyond its scrolling element on purpose
        if (pai != janela && pai) {
            const QRect r(w->mapTo(pai, QPoint(0, 0)), w->size());
            const QRect area(QPoint(0, 0), pai->size());
            if (!area.contains(r) && !pai->inherits("QAbstractScrollArea") &&
                pai->objectName() != QLatin1String("qt_scrollarea_viewport"))
                d << QStringLiteral("fora de %1: %2").arg(NomeDe(pai), NomeDe(w));
            continue;
        }
        const QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
        if (!dentro.contains(r))
            d << QStringLiteral("fora da janela: %1").arg(NomeDe(w));
    }
    d.removeDuplicates();
    return d;
}

class VigiaDaTela::Filtro : public QObject {
public:
    explicit Filtro(VigiaDaTela& v) : FVigia(v) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // Measured once the change settles: a layout may pass through a
        // larger size on its way, what counts is the size the window keeps.
        if (o == FVigia.FJanela.data() && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
            QTimer::singleShot(0, this, [this] { FVigia.Medir(); });
        return false;
    }

private:
    VigiaDaTela& FVigia;
};

VigiaDaTela::VigiaDaTela(QWidget* janela, QSize tela) : FJanela(janela), FTela(tela), FMomento(QStringLiteral("aberta")) {
    if (!janela)
        return;
    // The window as the program opened it: its own size is the first measure.
    FFiltro = new Filtro(*this);
    janela->installEventFilter(FFiltro);
    Medir();
}

VigiaDaTela::~VigiaDaTela() {
    if (FJanela && FFiltro)
        FJanela->removeEventFilter(FFiltro);
    delete FFiltro;
}

void VigiaDaTela::Conferir(const QString& momento) {
    FMomento = momento;
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    Medir();
}

void VigiaDaTela::Medir() {
    if (!FJanela)
        return;
    const QSize s = FJanela->size();
    const QSize minimo = FJanela->minimumSize().expandedTo(FJanela->minimumSizeHint());
    const QSize maior = s.expandedTo(FJanela->isVisible() ? minimo : QSize());
    if (maior.width() <= FTela.width() && maior.height() <= FTela.height())
        return;
    const QString d = QStringLiteral("%1: janela de %2 x %3 numa tela de %4 x %5")
                          .arg(FMomento)
                          .arg(maior.width())
                          .arg(maior.height())
                          .arg(FTela.width())
                          .arg(FTela.height());
    if (!FDefeitos.contains(d))
        FDefeitos << d;

}

QStringList DefeitosDoRetrato(QWidget* w, const RegrasDoRetrato& regras) {
    // Layouts still pending (a busy machine delays them) are settled first:
    // the check judges the screen as it ends up, not half laid out.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList d = TextosCortados(w, regras);
    if (regras.conferirTamanho)
        d << ForaDaJanela(w, regras);
    return d;
}

QImage RetratarVerificado(QWidget* w, const QString& pasta, const QString& nome, const RegrasDoRetrato& regras) {
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    const QString destino = d.absoluteFilePath(QStringLiteral("snapshots/") + pasta);
    QDir().mkpath(destino);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QImage img = w->grab().toImage();
    img.save(destino + QLatin1Char('/') + nome + QStringLiteral(".png"));
    const QString chave = pasta + QLatin1Char('/') + nome + QStringLiteral(": ");
    const QStringList conhecidos = CortesConhecidos();
    const bool registrar = !qEnvironmentVariableIsEmpty("MESALTO_REGISTRAR_CORTES");
    for (const QString& defeito : DefeitosDoRetrato(w, regras)) {
        const QString linha = chave + defeito;
        if (conhecidos.contains(SemDigitos(linha)))
            continue;
        if (registrar) {
            QFile f(qEnvironmentVariable("MESALTO_REGISTRAR_CORTES"));
            if (f.open(QIODevice::Append | QIODevice::Text))
                f.write(linha.toUtf8() + '\n');
            continue;
        }
        ADD_FAILURE() << "no retrato " << linha.toStdString();
    }
    return img;
}

QImage RetratarNasDuasTelas(QWidget* w, const QString& pasta, const QString& nome, const RegrasDoRetrato& regras) {
    QImage img = RetratarVerificado(w, pasta, nome, regras);
    if (!w || !w->isWindow())
        return img;
    const QSize proprio = w->size();
    const auto medir = [w](QSize s) {
        if (w->size() != s) {
            w->resize(s);
            QCoreApplication::processEvents();
        }
    };
    const QSize pequena(1024, 768), grande(1920, 1080);
    if (proprio.width() > pequena.width() || proprio.height() > pequena.height()) {
        // Larger than the terminal: cut to it, never below its least size.
        medir(proprio.boundedTo(pequena).expandedTo(w->minimumSize()));
        RetratarVerificado(w, pasta, nome + QStringLiteral("_1024x768"), regras);
    } else if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        medir(grande);
        RetratarVerificado(w, pasta, nome + QStringLiteral("_1920x1080"), regras);
    } else {
        // Laid out the same on the large screen: checked once, saved twice.
        QDir d(QCoreApplication::applicationDirPath());
        d.cdUp();
        img.save(d.absoluteFilePath(QStringLiteral("snapshots/") + pasta + QLatin1Char('/') + nome +
                                    QStringLiteral("_1920x1080.png")));
    }
    medir(proprio);
    return img;
}

} // namespace mesalto::teste
