#include "controles/grid/menu_coluna.h"

#include "controles/cards/pintor_celula.h"
#include "controles/foundation/barra_rolagem.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "controles/grid/valores.h"
#include "plataforma/nucleo/formatador.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QIntValidator>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

namespace mesalto::controles {

namespace {
const QEvent::Type kChecarFechamento = QEvent::Type(QEvent::User + 170);
const QDate kDiaZero(1899, 12, 30);

qint64 Agora()
{
    static QElapsedTimer t;
    if (!t.isValid())
        t.start();
    return t.elapsed();
}

QColor Q(TColor c) { return ParaQColor(c); }
} // namespace

// ---- value list ------------------------------------------------------------------------

TListaValoresFiltroC::TListaValoresFiltroC(QWidget* pai) : QWidget(pai)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void TListaValoresFiltroC::Carregar(const QList<TValorFiltroC>& valores, const QList<bool>& marcados, bool chips)
{
    FRegras.Carregar(valores, marcados);
    FChips = chips;
    FTopo = FFoco = 0;
    FSob = -1;
    update();
}

void TListaValoresFiltroC::Buscar(const QString& texto)
{
    if (!FRegras.Buscar(texto))
        return;
    FTopo = FFoco = 0;
    update();
    if (OnMudou)
        OnMudou();
}

int TListaValoresFiltroC::LinhasNaTela() const { return std::max(1, (height() - Escalar(2)) / Escalar(24)); }

void TListaValoresFiltroC::DefinirTopo(int t)
{
    t = std::clamp(t, 0, std::max(0, FRegras.QuantasLinhas() - LinhasNaTela()));
    if (t != FTopo) {
        FTopo = t;
        update();
    }
}

QRect TListaValoresFiltroC::RetanguloDaLinha(int linha) const
{
    return QRect(0, Escalar(2) + (linha - FTopo) * Escalar(24), width(), Escalar(24));
}

QRect TListaValoresFiltroC::Trilho() const
{
    if (FRegras.QuantasLinhas() <= LinhasNaTela())
        return {};
    return QRect(QPoint(width() - Escalar(4) - Escalar(2), Escalar(2)), QPoint(width() - Escalar(2) - 1, height() - Escalar(2) - 1));
}

QRect TListaValoresFiltroC::Polegar() const
{
    const QRect t = Trilho();
    if (t.isEmpty())
        return {};
    const int linhas = FRegras.QuantasLinhas(), tela = LinhasNaTela();
    const int h = std::max(Escalar(24), t.height() * tela / linhas);
    const int y = (t.height() - h) * FTopo / std::max(1, linhas - tela);
    return QRect(t.left(), t.top() + y, t.width(), h);
}

int TListaValoresFiltroC::LinhaEm(const QPoint& p) const
{
    if (p.x() < 0 || p.x() >= width() || p.y() < Escalar(2))
        return -1;
    if (!Trilho().isEmpty() && p.x() >= Trilho().left() - Escalar(4))
        return -1;
    const int l = FTopo + (p.y() - Escalar(2)) / Escalar(24);
    return l < FRegras.QuantasLinhas() ? l : -1;
}

void TListaValoresFiltroC::Clicar(int linha)
{
    if (linha < 0 || linha >= FRegras.QuantasLinhas())
        return;
    FRegras.Clicar(linha);
    update();
    if (OnMudou)
        OnMudou();
}

void TListaValoresFiltroC::Focar(int linha)
{
    FFoco = std::clamp(linha, 0, std::max(0, FRegras.QuantasLinhas() - 1));
    if (FFoco < FTopo)
        DefinirTopo(FFoco);
    else if (FFoco >= FTopo + LinhasNaTela())
        DefinirTopo(FFoco - LinhasNaTela() + 1);
    update();
}

void TListaValoresFiltroC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PreencherRetangulo(p, rect(), Paleta.Superficie);
    const bool comBarra = !Trilho().isEmpty();
    const int fimContagem = width() - Escalar(18) - (comBarra ? Escalar(4) : 0);
    for (int l = FTopo; l < std::min(FRegras.QuantasLinhas(), FTopo + LinhasNaTela() + 1); ++l) {
        const QRect r = RetanguloDaLinha(l);
        if (l == FFoco && hasFocus())
            PreencherRetangulo(p, r, Paleta.Halo);
        else if (l == FSob)
            PreencherRetangulo(p, r, MisturarCores(Paleta.Superficie, Paleta.Halo, 0.5));
        const TTipoLinhaListaC tipo = FRegras.TipoDaLinha(l);
        if (tipo == tlSomar)
            DesenharLinhaHorizontal(p, r.left() + Escalar(8), r.right() - Escalar(8), r.top(), Paleta.Separador, 1);
        const int lado = Escalar(16);
        const QRect caixa(r.left() + Escalar(11), r.top() + (r.height() - lado) / 2, lado, lado);
        const int estado = tipo == tlTodos ? FRegras.EstadoDoTodos() : FRegras.MarcaDaLinha(l) ? 2 : 0;
        PintarCaixaDeMarcacao(p, caixa, estado == 2, Paleta.Acento);
        if (estado == 1)
            PreencherRetangulo(p, QRect(QPoint(caixa.left() + Escalar(4), caixa.center().y() - Escalar(1)),
                                        QPoint(caixa.right() - Escalar(4), caixa.center().y() + Escalar(1))),
                               Paleta.Acento);
        const QRect texto(QPoint(r.left() + Escalar(34), r.top()),
                          QPoint((tipo == tlSomar ? width() - Escalar(8) : fimContagem - Escalar(58)) - Escalar(4), r.bottom()));
        const QRect contagem(QPoint(fimContagem - Escalar(58), r.top()), QPoint(fimContagem, r.bottom()));
        p.setFont(font());
        if (tipo == tlTodos) {
            p.setPen(Q(Paleta.Texto));
            DesenharTexto(p, FRegras.Buscando() ? QStringLiteral("(Selecionar os achados)") : QStringLiteral("(Selecionar tudo)"),
                          texto, DT_LEFT | DT_VCENTER);
            p.setPen(Q(Paleta.TextoMuted));
            DesenharTexto(p, FormatFloat(QStringLiteral("#,##0"), FRegras.QuantidadeDosAchados()), contagem,
                          DT_RIGHT | DT_VCENTER);
        } else if (tipo == tlSomar) {
            p.setPen(Q(Paleta.Texto));
            DesenharTexto(p, QStringLiteral("Somar ao que já estava marcado"), texto, DT_LEFT | DT_VCENTER);
        } else {
            const TValorFiltroC& v = FRegras.Valores()[FRegras.ValorDaLinha(l)];
            if (v.Nulo) {
                p.setPen(Q(Paleta.TextoMuted));
                DesenharTexto(p, QStringLiteral("(Vazios)"), texto, DT_LEFT | DT_VCENTER);
            } else if (FChips && v.Cor != clNone) {
                QRect pil = texto;
                pil.setWidth(std::min(texto.width(), Escalar(170)));
                { const QFont fp = font(); PintarPilulaNaLinha(p, pil, v.Texto, v.Cor, ebSolido, acEsquerda, &fp); }
            } else {
                p.setPen(Q(Paleta.Texto));
                DesenharTexto(p, v.Texto, texto, DT_LEFT | DT_VCENTER);
            }
            p.setPen(Q(Paleta.TextoMuted));
            DesenharTexto(p, FormatFloat(QStringLiteral("#,##0"), v.Quantidade), contagem, DT_RIGHT | DT_VCENTER);
        }
    }
    if (const QRect pol = Polegar(); !pol.isEmpty())
        DesenharPolegar(p, pol, FArrastando ? 2 : 0, clDefault, Escalar(2));
}

void TListaValoresFiltroC::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pt = e->position().toPoint();
    const QRect t = Trilho();
    if (!t.isEmpty() && pt.x() >= t.left() - Escalar(4)) {
        const QRect pol = Polegar();
        if (pol.contains(QPoint(pol.center().x(), pt.y()))) {
            FArrastando = true;
            FArrasteY = pt.y();
            FArrasteTopo = FTopo;
        } else {
            DefinirTopo(FTopo + (pt.y() < pol.top() ? -LinhasNaTela() : LinhasNaTela()));
        }
        return;
    }
    const int l = LinhaEm(pt);
    if (l >= 0) {
        FFoco = l;
        Clicar(l);
    }
}

void TListaValoresFiltroC::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (FArrastando) {
        const QRect t = Trilho(), pol = Polegar();
        const int curso = std::max(1, t.height() - pol.height());
        const int linhas = FRegras.QuantasLinhas() - LinhasNaTela();
        DefinirTopo(FArrasteTopo + int(std::lround(double(linhas) * (pt.y() - FArrasteY) / curso)));
        return;
    }
    const int l = LinhaEm(pt);
    if (l != FSob) {
        FSob = l;
        update();
    }
}

void TListaValoresFiltroC::mouseReleaseEvent(QMouseEvent*) { FArrastando = false; }

void TListaValoresFiltroC::leaveEvent(QEvent*)
{
    FSob = -1;
    update();
}

void TListaValoresFiltroC::wheelEvent(QWheelEvent* e)
{
    DefinirTopo(FTopo + (e->angleDelta().y() > 0 ? -3 : 3));
}

void TListaValoresFiltroC::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Space: Clicar(FFoco); break;
    case Qt::Key_Up: Focar(FFoco - 1); break;
    case Qt::Key_Down: Focar(FFoco + 1); break;
    case Qt::Key_PageUp: Focar(FFoco - LinhasNaTela()); break;
    case Qt::Key_PageDown: Focar(FFoco + LinhasNaTela()); break;
    case Qt::Key_Home: Focar(0); break;
    case Qt::Key_End: Focar(FRegras.QuantasLinhas() - 1); break;
    default: QWidget::keyPressEvent(e); return;
    }
}

// ---- condition row -----------------------------------------------------------------------

TLinhaCondicaoFiltroC::TLinhaCondicaoFiltroC(QWidget* pai) : QWidget(pai)
{
    resize(Escalar(280), Escalar(28));
    cbOperador = new QComboBox(this);
    cbOperador->setGeometry(0, 0, Escalar(124), Escalar(28));
    edTexto = new QLineEdit(this);
    edTexto->setGeometry(Escalar(128), 0, Escalar(116), Escalar(28));
    vlValor = new QLineEdit(this);
    vlValor->setGeometry(edTexto->geometry());
    lbE = new QLabel(QStringLiteral("e"), this);
    lbE->setAlignment(Qt::AlignCenter);
    lbE->setGeometry(Escalar(178), 0, Escalar(16), Escalar(28));
    vlAte = new QLineEdit(this);
    vlAte->setGeometry(Escalar(194), 0, Escalar(50), Escalar(28));
    dtValor = new QLineEdit(this);
    dtValor->setGeometry(edTexto->geometry());
    dtValor->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    dtValor->setInputMask(QStringLiteral("99/99/9999;_"));
    btRemover = new QPushButton(QStringLiteral("✕"), this);
    btRemover->setToolTip(QStringLiteral("Tirar esta condição"));
    btRemover->setFlat(true);
    btRemover->setGeometry(Escalar(248), 0, Escalar(32), Escalar(28));
    for (QWidget* w : {static_cast<QWidget*>(vlValor), static_cast<QWidget*>(lbE), static_cast<QWidget*>(vlAte),
                       static_cast<QWidget*>(dtValor)})
        w->hide();
    connect(cbOperador, &QComboBox::currentIndexChanged, this, [this] {
        if (FCarregando)
            return;
        Arrumar();
        if (OnOperadorMudou)
            OnOperadorMudou(this);
    });
    for (QLineEdit* e : {edTexto, vlValor, vlAte, dtValor})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!FCarregando && OnMudou)
                OnMudou(this);
        });
    connect(btRemover, &QPushButton::clicked, this, [this] {
        if (OnRemover)
            OnRemover(this);
    });
}

void TLinhaCondicaoFiltroC::Preparar(TTipoFiltroC tipo, int casas, bool milhar)
{
    FTipo = tipo;
    FCasas = casas;
    FMilhar = milhar;
    FCarregando = true;
    cbOperador->clear();
    for (TOperadorFiltroC op : OperadoresDoTipo(tipo))
        cbOperador->addItem(TextoDoOperador(op));
    FCarregando = false;
    Limpar();
}

void TLinhaCondicaoFiltroC::Limpar()
{
    FCarregando = true;
    cbOperador->setCurrentIndex(std::max(0, int(OperadoresDoTipo(FTipo).indexOf(OperadorInicial(FTipo)))));
    for (QLineEdit* e : {edTexto, vlValor, vlAte, dtValor})
        e->clear();
    FCarregando = false;
    Arrumar();
}

TOperadorFiltroC TLinhaCondicaoFiltroC::Operador() const
{
    const QList<TOperadorFiltroC> ops = OperadoresDoTipo(FTipo);
    const int i = cbOperador->currentIndex();
    return i >= 0 && i < ops.size() ? ops[i] : OperadorInicial(FTipo);
}

void TLinhaCondicaoFiltroC::Carregar(const TCondicaoFiltroC& c)
{
    FCarregando = true;
    cbOperador->setCurrentIndex(int(OperadoresDoTipo(FTipo).indexOf(c.Operador)));
    for (QLineEdit* e : {edTexto, vlValor, vlAte, dtValor})
        e->clear();
    FCarregando = false;
    Arrumar();
    FCarregando = true;
    if (FTipo == tfTexto)
        edTexto->setText(c.Texto);
    else if (FTipo == tfInteiro || FTipo == tfDecimal) {
        const int casas = c.Operador == ofMaiores ? 0 : FCasas;
        if (c.TemNumero)
            vlValor->setText(TValoresC::Formatar(c.Numero, casas, false, false));
        if (c.TemNumero2)
            vlAte->setText(TValoresC::Formatar(c.Numero2, casas, false, false));
    } else if (FTipo == tfData && c.TemNumero)
        dtValor->setText(kDiaZero.addDays(qint64(c.Numero)).toString(QStringLiteral("dd/MM/yyyy")));
    FCarregando = false;
}

TCondicaoFiltroC TLinhaCondicaoFiltroC::Condicao() const
{
    TCondicaoFiltroC c = NovaCondicao(Operador());
    auto numero = [](const QLineEdit* e, double& n) {
        const QString t = e->text().trimmed();
        return !t.isEmpty() && TValoresC::Interpretar(t, n);
    };
    switch (FTipo) {
    case tfTexto: c.Texto = edTexto->text(); break;
    case tfInteiro:
    case tfDecimal:
        c.TemNumero = numero(vlValor, c.Numero);
        c.TemNumero2 = numero(vlAte, c.Numero2);
        break;
    case tfData: {
        const QDate d = QDate::fromString(dtValor->text(), QStringLiteral("dd/MM/yyyy"));
        c.TemNumero = d.isValid();
        c.Numero = d.isValid() ? double(kDiaZero.daysTo(d)) : 0;
        break;
    }
    case tfLogico: break;
    }
    return c;
}

void TLinhaCondicaoFiltroC::Arrumar()
{
    const int n = OperandosDoOperador(Operador());
    edTexto->setVisible(FTipo == tfTexto && n > 0);
    dtValor->setVisible(FTipo == tfData && n > 0);
    const bool numero = FTipo == tfInteiro || FTipo == tfDecimal;
    vlValor->setVisible(numero && n > 0);
    lbE->setVisible(numero && n == 2);
    vlAte->setVisible(numero && n == 2);
    if (!numero)
        return;
    const QRect span = edTexto->geometry();
    if (n == 2) {
        const int w = (span.width() - lbE->width()) / 2;
        vlValor->setGeometry(span.left(), span.top(), w, span.height());
        lbE->move(span.left() + w, span.top());
        vlAte->setGeometry(lbE->geometry().right() + 1, span.top(), span.right() - lbE->geometry().right(), span.height());
    } else {
        vlValor->setGeometry(span);
    }
    // "os maiores" takes a whole count
    if (Operador() == ofMaiores) {
        vlValor->setPlaceholderText(QStringLiteral("quantos"));
        vlValor->setValidator(new QIntValidator(0, 1000000, vlValor));
    } else {
        vlValor->setPlaceholderText(QString());
        vlValor->setValidator(nullptr);
    }
}

// ---- the menu --------------------------------------------------------------------------------

TMenuColunaGridC::TMenuColunaGridC(QWidget* dono) : QWidget(dono, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Filtrar"));
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    resize(Escalar(304), Escalar(328));
    QFont f = font();
    f.setPixelSize(Escalar(12));
    setFont(f);
    lbTitulo = new QLabel(QStringLiteral("Filtrar"), this);
    lbTitulo->setGeometry(Escalar(14), 0, Escalar(172), Escalar(36));
    QFont ft = f;
    ft.setBold(true);
    ft.setPixelSize(Escalar(13));
    lbTitulo->setFont(ft);
    lbInfo = new QLabel(this);
    lbInfo->setGeometry(Escalar(186), 0, Escalar(110), Escalar(36));
    lbInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {lbTitulo, lbInfo})
        l->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    btCrescente = new QPushButton(this);
    btCrescente->setGeometry(Escalar(8), Escalar(44), Escalar(140), Escalar(26));
    btDecrescente = new QPushButton(this);
    btDecrescente->setGeometry(Escalar(156), Escalar(44), Escalar(140), Escalar(26));
    abValores = new QPushButton(QStringLiteral("Valores"), this);
    abValores->setGeometry(Escalar(8), Escalar(78), Escalar(144), Escalar(26));
    abCondicoes = new QPushButton(QStringLiteral("Condições"), this);
    abCondicoes->setGeometry(Escalar(152), Escalar(78), Escalar(144), Escalar(26));
    for (QPushButton* b : {abValores, abCondicoes})
        b->setCheckable(true);
    abValores->setChecked(true);

    pnValores = new QWidget(this);
    pnValores->setGeometry(0, Escalar(110), Escalar(304), Escalar(170));
    edBusca = new QLineEdit(pnValores);
    edBusca->setGeometry(Escalar(8), Escalar(2), Escalar(288), Escalar(26));
    edBusca->setPlaceholderText(QStringLiteral("Pesquisar"));
    edBusca->setClearButtonEnabled(true);
    lbSelo = new QLabel(edBusca);
    lbSelo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbSelo->setGeometry(Escalar(150), 0, Escalar(110), Escalar(26));
    lbSelo->setAttribute(Qt::WA_TransparentForMouseEvents);
    lbSelo->setStyleSheet(QStringLiteral("color: #6B7280; background: transparent"));
    lsValores = new TListaValoresFiltroC(pnValores);
    lsValores->setGeometry(Escalar(8), Escalar(34), Escalar(288), Escalar(130));

    pnCondicoes = new QWidget(this);
    pnCondicoes->setGeometry(pnValores->geometry());
    pnCondicoes->hide();
    lbAtender = new QLabel(QStringLiteral("Atender"), pnCondicoes);
    lbAtender->setGeometry(Escalar(8), Escalar(2), Escalar(50), Escalar(26));
    slJuncao = new QComboBox(pnCondicoes);
    slJuncao->addItems({QStringLiteral("todas"), QStringLiteral("qualquer uma")});
    slJuncao->setGeometry(Escalar(58), Escalar(2), Escalar(238), Escalar(26));
    rlCondicoes = new QScrollArea(pnCondicoes);
    rlCondicoes->setFrameShape(QFrame::NoFrame);
    rlCondicoes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rlCondicoes->setGeometry(Escalar(8), Escalar(36), Escalar(288), Escalar(96));
    FCaixaLinhas = new QWidget;
    rlCondicoes->setWidget(FCaixaLinhas);
    rlCondicoes->verticalScrollBar()->setSingleStep(Escalar(34));
    // a thin bar keeps the 280-pixel rows whole inside the 288-pixel box
    rlCondicoes->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: %1px; }").arg(Escalar(6)));
    btAdicionar = new QPushButton(QStringLiteral("Adicionar condição"), pnCondicoes);
    btAdicionar->setFlat(true);
    btAdicionar->setGeometry(Escalar(8), Escalar(138), Escalar(150), Escalar(26));
    lbContagem = new QLabel(pnCondicoes);
    lbContagem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbContagem->setFont(ft);
    lbContagem->setGeometry(Escalar(162), Escalar(138), Escalar(134), Escalar(26));

    btLimpar = new QPushButton(QStringLiteral("Limpar"), this);
    btLimpar->setGeometry(Escalar(8), Escalar(288), Escalar(88), Escalar(30));
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setGeometry(Escalar(100), Escalar(288), Escalar(96), Escalar(30));
    btFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    btFiltrar->setGeometry(Escalar(200), Escalar(288), Escalar(96), Escalar(30));
    btFiltrar->setDefault(true);

    connect(btCrescente, &QPushButton::clicked, this, [this] { Ordenar(true); });
    connect(btDecrescente, &QPushButton::clicked, this, [this] { Ordenar(false); });
    connect(abValores, &QPushButton::clicked, this, [this] { MostrarAba(false); });
    connect(abCondicoes, &QPushButton::clicked, this, [this] { MostrarAba(true); });
    connect(edBusca, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (FCarregando)
            return;
        lsValores->Buscar(t);
        AtualizarSeloDaBusca();
        AtualizarBotoes();
    });
    lsValores->OnMudou = [this] {
        if (!FCarregando)
            AtualizarBotoes();
    };
    connect(slJuncao, &QComboBox::currentIndexChanged, this, [this] {
        if (!FCarregando) {
            ContarCondicoes();
            AtualizarBotoes();
        }
    });
    connect(btAdicionar, &QPushButton::clicked, this, [this] { AdicionarCondicao(); });
    connect(btLimpar, &QPushButton::clicked, this, [this] { Limpar(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { Fechar(); });
    connect(btFiltrar, &QPushButton::clicked, this, [this] { Filtrar(); });
    MostrarLinhas(1);
}

TMenuColunaGridC::~TMenuColunaGridC()
{
    qApp->removeEventFilter(this);
}

void TMenuColunaGridC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DesenharRetanguloArredondado(p, rect(), 0, Paleta.Superficie, Paleta.Borda, 1);
    PreencherRetangulo(p, QRect(1, 1, width() - 2, Escalar(36) - 1), TColor(0x0052341F));  // RGB(31, 52, 82)
    DesenharLinhaHorizontal(p, Escalar(8), width() - Escalar(8), Escalar(280), Paleta.Separador, 1);
}

QPoint TMenuColunaGridC::PosicaoJuntoA(const QRect& ancora, const QSize& tamanho, const QRect& area, int folga)
{
    int x = std::min(ancora.left(), area.right() + 1 - tamanho.width());
    x = std::max(x, area.left());
    int y = ancora.bottom() + 1 + folga;
    if (y + tamanho.height() > area.bottom() + 1) {
        y = ancora.top() - folga - tamanho.height();
        if (y < area.top())
            y = std::max(area.top(), area.bottom() + 1 - tamanho.height());
    }
    return {x, y};
}

void TMenuColunaGridC::Abrir(std::unique_ptr<TDadosMenuColunaC> dados, const QRect& ancora)
{
    FDados = std::move(dados);
    FCarregando = true;
    PrepararTextos();
    CarregarValores();
    CarregarCondicoes();
    const bool condicoes = FDados->Filtro && FDados->Filtro->Modo() == mfCondicoes && FDados->Tipo != tfLogico;
    FCarregando = false;
    MostrarAba(condicoes);
    FCarregando = true;
    edBusca->clear();
    lsValores->Buscar(QString());
    FCarregando = false;
    AtualizarSeloDaBusca();
    ContarCondicoes();
    AtualizarBotoes();
    QScreen* tela = QGuiApplication::screenAt(ancora.center());
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1920, 1080);
    move(PosicaoJuntoA(ancora, size(), area, Escalar(3)));
    FAberto = true;
    FChaveFechada.clear();
    qApp->installEventFilter(this);
    show();
    raise();
    activateWindow();
    if (condicoes && FLinhas.value(0))
        FLinhas[0]->cbOperador->setFocus();
    else
        edBusca->setFocus();
}

void TMenuColunaGridC::PrepararTextos()
{
    const TDadosMenuColunaC& d = *FDados;
    lbTitulo->setText(QStringLiteral("Filtrar ") + d.Titulo);
    lbInfo->setText(TextoDeInfoDoMenu(d.Tipo, d.Casas, int(d.Valores.size())));
    btCrescente->setText(TextoOrdemCrescente(d.Tipo));
    btDecrescente->setText(TextoOrdemDecrescente(d.Tipo));
    btCrescente->setEnabled(d.PodeOrdenar);
    btDecrescente->setEnabled(d.PodeOrdenar);
    abCondicoes->setVisible(d.Tipo != tfLogico);
    abValores->setGeometry(Escalar(8), Escalar(78), d.Tipo == tfLogico ? Escalar(288) : Escalar(144), Escalar(26));
    for (TLinhaCondicaoFiltroC* l : FLinhas)
        l->Preparar(d.Tipo, d.Casas, d.Milhar);
}

void TMenuColunaGridC::CarregarValores()
{
    QList<bool> marcas;
    const TFiltroColunaC* f = FDados->Filtro.get();
    for (const auto& v : FDados->Valores)
        marcas << (!f || f->Modo() != mfValores || f->ValorPassa(v.Chave));
    lsValores->Carregar(FDados->Valores, marcas, FDados->Chips);
}

void TMenuColunaGridC::CarregarCondicoes()
{
    const TFiltroColunaC* f = FDados->Filtro.get();
    const QList<TCondicaoFiltroC> cs = f && f->Modo() == mfCondicoes ? f->Condicoes() : QList<TCondicaoFiltroC>();
    slJuncao->setCurrentIndex(f && f->Modo() == mfCondicoes && !f->Todas() ? 1 : 0);
    MostrarLinhas(std::max(1, int(cs.size())));
    for (TLinhaCondicaoFiltroC* l : FLinhas)
        l->Limpar();
    for (int i = 0; i < cs.size(); ++i)
        FLinhas[i]->Carregar(cs[i]);
}

TLinhaCondicaoFiltroC* TMenuColunaGridC::NovaLinha()
{
    auto* l = new TLinhaCondicaoFiltroC(FCaixaLinhas);
    l->setObjectName(QStringLiteral("lnCondicao%1").arg(FLinhas.size() + 1));
    l->OnMudou = [this](TLinhaCondicaoFiltroC*) {
        if (!FCarregando) {
            ContarCondicoes();
            AtualizarBotoes();
        }
    };
    l->OnOperadorMudou = [this](TLinhaCondicaoFiltroC*) {
        if (!FCarregando)
            ContarCondicoes();
    };
    l->OnRemover = [this](TLinhaCondicaoFiltroC* linha) { RemoverLinha(linha); };
    if (FDados)
        l->Preparar(FDados->Tipo, FDados->Casas, FDados->Milhar);
    if (FLinhas.isEmpty())
        FPasso = l->height() + l->height() * 6 / 28;
    FLinhas << l;
    return l;
}

void TMenuColunaGridC::MostrarLinhas(int n)
{
    FVisiveis = std::max(n, 1);
    while (FLinhas.size() < FVisiveis)
        NovaLinha();
    const int h = FLinhas[0]->height();
    for (int i = 0; i < FLinhas.size(); ++i) {
        FLinhas[i]->move(0, i * FPasso);
        FLinhas[i]->setVisible(i < FVisiveis);
    }
    FCaixaLinhas->resize(FLinhas[0]->width(), (FVisiveis - 1) * FPasso + h);
    // at most three rows show; more scroll
    const int mostradas = std::min(FVisiveis, 3);
    rlCondicoes->setFixedHeight(FPasso * mostradas + h - FPasso);
    rlCondicoes->verticalScrollBar()->setValue(0);
    btAdicionar->move(btAdicionar->x(), rlCondicoes->y() + FPasso * mostradas);
    lbContagem->move(lbContagem->x(), btAdicionar->y());
}

void TMenuColunaGridC::AdicionarCondicao()
{
    FCarregando = true;
    MostrarLinhas(FVisiveis + 1);
    FLinhas[FVisiveis - 1]->Limpar();
    FCarregando = false;
    rlCondicoes->ensureWidgetVisible(FLinhas[FVisiveis - 1], 0, 0);
    rlCondicoes->horizontalScrollBar()->setValue(0);
    FLinhas[FVisiveis - 1]->cbOperador->setFocus();
    ContarCondicoes();
}

void TMenuColunaGridC::RemoverLinha(TLinhaCondicaoFiltroC* linha)
{
    const int i = int(FLinhas.indexOf(linha));
    if (i < 0 || i >= FVisiveis)
        return;
    const QList<TCondicaoFiltroC> cs = [this] {
        QList<TCondicaoFiltroC> r;
        for (int k = 0; k < FVisiveis; ++k)
            r << FLinhas[k]->Condicao();
        return r;
    }();
    FCarregando = true;
    if (FVisiveis > 1) {
        for (int k = i; k < FVisiveis - 1; ++k)
            FLinhas[k]->Carregar(cs[k + 1]);
        FLinhas[FVisiveis - 1]->Limpar();
        MostrarLinhas(FVisiveis - 1);
    } else {
        FLinhas[0]->Limpar();
    }
    FCarregando = false;
    ContarCondicoes();
    AtualizarBotoes();
}

QList<TCondicaoFiltroC> TMenuColunaGridC::CondicoesNaTela() const
{
    QList<TCondicaoFiltroC> r;
    for (int k = 0; k < FVisiveis; ++k)
        r << FLinhas[k]->Condicao();
    return r;
}

void TMenuColunaGridC::ContarCondicoes()
{
    if (!FDados)
        return;
    const QList<TCondicaoFiltroC> cs = CondicoesNaTela();
    int completas = 0;
    for (const auto& c : cs)
        completas += CondicaoCompleta(c, FDados->Tipo) ? 1 : 0;
    TFiltroColunaC f(FDados->Tipo, FDados->Casas);
    f.FiltrarPorCondicoes(cs, slJuncao->currentIndex() == 0);
    f.CalcularLimites(FDados->Valores);
    lbContagem->setText(FDados->TextoDaQuantidade(f.Ativo() ? f.Contar(FDados->Valores) : FDados->Total()));
    abCondicoes->setText(completas > 0 ? QStringLiteral("Condições (%1)").arg(completas) : QStringLiteral("Condições"));
}

void TMenuColunaGridC::AtualizarSeloDaBusca()
{
    lbSelo->setText(edBusca->text().isEmpty()
                        ? QString()
                        : FormatFloat(QStringLiteral("#,##0"), lsValores->Regras().Achados()) + QStringLiteral(" de ") +
                              FormatFloat(QStringLiteral("#,##0"), lsValores->Regras().Total()));
}

void TMenuColunaGridC::AtualizarBotoes()
{
    btLimpar->setEnabled(FDados && FDados->Filtro && FDados->Filtro->Ativo());
    btFiltrar->setEnabled(NaAbaCondicoes() || lsValores->AlgumMarcado());
}

bool TMenuColunaGridC::NaAbaCondicoes() const { return abCondicoes->isChecked() && abCondicoes->isVisible(); }

void TMenuColunaGridC::MostrarAba(bool condicoes)
{
    if (FDados && FDados->Tipo == tfLogico)
        condicoes = false;
    abCondicoes->setChecked(condicoes);
    abValores->setChecked(!condicoes);
    pnCondicoes->setVisible(condicoes);
    pnValores->setVisible(!condicoes);
    if (!FCarregando)
        AtualizarBotoes();
}

void TMenuColunaGridC::Filtrar()
{
    if (!FDados || !btFiltrar->isEnabled())
        return;
    TFiltroColunaC f(FDados->Tipo, FDados->Casas);
    if (NaAbaCondicoes()) {
        f.FiltrarPorCondicoes(CondicoesNaTela(), slJuncao->currentIndex() == 0);
        f.CalcularLimites(FDados->Valores);
    } else {
        f.FiltrarPelaMarcacao(lsValores->Regras().Chaves(), lsValores->Resultado());
    }
    EsconderMenu();
    if (OnFiltrar)
        OnFiltrar(this, &f);
    if (OnFechou)
        OnFechou(this);
}

void TMenuColunaGridC::Ordenar(bool crescente)
{
    if (!FDados || !FDados->PodeOrdenar)
        return;
    EsconderMenu();
    if (OnOrdenar)
        OnOrdenar(this, crescente);
    if (OnFechou)
        OnFechou(this);
}

void TMenuColunaGridC::Limpar()
{
    if (!FDados)
        return;
    EsconderMenu();
    if (OnLimpar)
        OnLimpar(this);
    if (OnFechou)
        OnFechou(this);
}

void TMenuColunaGridC::Fechar()
{
    if (!FAberto)
        return;
    EsconderMenu();
    if (OnFechou)
        OnFechou(this);
}

void TMenuColunaGridC::EsconderMenu()
{
    if (!FAberto)
        return;
    FAberto = false;
    qApp->removeEventFilter(this);
    for (TLinhaCondicaoFiltroC* l : FLinhas)
        l->cbOperador->hidePopup();
    slJuncao->hidePopup();
    hide();
}

bool TMenuColunaGridC::ListaAberta() const
{
    if (slJuncao->view()->isVisible())
        return true;
    for (TLinhaCondicaoFiltroC* l : FLinhas)
        if (l->cbOperador->view()->isVisible())
            return true;
    return false;
}

void TMenuColunaGridC::PerdeuAtivacao()
{
    if (!FAberto)
        return;
    FFechouEm = Agora();
    FChaveFechada = FDados ? FDados->Chave : QString();
    QCoreApplication::postEvent(this, new QEvent(kChecarFechamento));
}

bool TMenuColunaGridC::event(QEvent* e)
{
    if (e->type() == kChecarFechamento) {
        if (FAberto && QApplication::activeWindow() != this && !ListaAberta())
            Fechar();
        return true;
    }
    if (e->type() == QEvent::WindowDeactivate)
        PerdeuAtivacao();
    return QWidget::event(e);
}

bool TMenuColunaGridC::eventFilter(QObject* o, QEvent* e)
{
    // the menu sees its keys first
    if (e->type() != QEvent::KeyPress || !FAberto)
        return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || (w != this && !isAncestorOf(w)) || ListaAberta())
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        Filtrar();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        Fechar();
        return true;
    }
    if (k->key() == Qt::Key_Down && (w == edBusca || edBusca->isAncestorOf(w))) {
        lsValores->setFocus();
        return true;
    }
    return false;
}

} // namespace mesalto::controles
