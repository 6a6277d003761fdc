/*
 * Runs the dialog that closes several delivery orders at once. FRegras holds the orders, the marks
 * and the count of closed ones; the grid displays its Tabela and keeps a visual copy of the marks.
 * A mark made by the user travels from grid to rules, while loading, marking the paid orders and
 * closing push the rules' state back to the grid. FDesmarcando is raised during those pushes so
 * they do not return as user actions, and Pintar then refreshes title, buttons and grid.
 */
#include "entrega_telas/fechar_lote_v2.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/grid/coluna.h"
#include "controles/grid/data.h"
#include "controles/grid/grid.h"
#include "entrega_telas/comum_telas.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/nucleo/relogio.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

TFFecharEmLoteRestV2::TFFecharEmLoteRestV2(entrega::TDMEntrega& ADM, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Fechar pedidos em lote"), QStringLiteral("#2E7D4F"), APai), FRegras(ADM) {
    resize(860, 620);
    Titulo()->setIconeTitulo(controles::icDinheiro);
    auto* filtro = new QWidget(Corpo());
    auto* lf = new QVBoxLayout(filtro);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(Rotulo(QStringLiteral("Pedidos em curso no quadro do delivery"), 16, true, QStringLiteral("#1B1F24"), filtro));
    lf->addWidget(Rotulo(QStringLiteral("só os quitados fecham aqui; o pagamento deles entra no caixa do operador"), 13, false,
                         QStringLiteral("#5C6470"), filtro));
    auto* linha = new QHBoxLayout;
    FBusca = new controles::TEditC(filtro);
    FBusca->setTextHint(QStringLiteral("Buscar nº ou cliente"));
    FBusca->setMinimumHeight(40);
    FDe = new controles::TDataC(filtro);
    FDe->setRotulo(QStringLiteral("De"));
    FAte = new controles::TDataC(filtro);
    FAte->setRotulo(QStringLiteral("Até"));
    for (auto* d : {FDe, FAte})
        d->setFixedSize(150, 58);
    linha->addWidget(FBusca, 1);
    linha->addWidget(FDe);
    linha->addWidget(FAte);
    lf->addLayout(linha);
    lf->addWidget(Rotulo(QStringLiteral("O Até começa em ontem: pedido de hoje só entra se você mudar. Data vazia não limita."), 12,
                         false, QStringLiteral("#5C6470"), filtro));
    LayoutCorpo()->addWidget(filtro);

    FGrade = new controles::TDBGridCv2(Corpo());
    FGrade->SetSelecao(controles::seMultipla);
    FGrade->SetDensidade(controles::dnCompacta);
    FGrade->SetZebrada(true);
    FGrade->SetPreencherLargura(false);
    FGrade->SetTextoVazio(QStringLiteral("Nenhum pedido em curso no quadro"));
    FGrade->SetSubtextoVazio(QStringLiteral("nada a fechar"));
    // The value of this column identifies the row: it is the key OnMarcar receives and
    // ChavesMarcadas returns.
    FGrade->Acrescentar(QStringLiteral("chave"), controles::tcMarcado, 40, QStringLiteral(" "));
    auto* pedido = FGrade->Acrescentar(QStringLiteral("pedido"), controles::tcTexto, 440, QStringLiteral("Pedido"));
    pedido->SetCampoSubtexto(QStringLiteral("detalhe"));
    pedido->SetElastica(true);
    auto* total = FGrade->Acrescentar(QStringLiteral("total"), controles::tcValor, 120, QStringLiteral("Total"));
    total->SetMoeda(true);
    total->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    auto* chip = FGrade->Acrescentar(QStringLiteral("situacao"), controles::tcChip, 170, QStringLiteral("Pagamento"));
    // The chip displays situacao but takes its colour from estado, so the wording can vary without
    // affecting the colour. A row whose estado is QUITADO gets CorQuitado, whatever its text says.
    for (auto [estado, cor] : {std::pair{"QUITADO", entrega::CorQuitado}, {"FALTA", entrega::CorFalta}, {"SEM", entrega::CorSemPagamento}}) {
        auto& r = chip->Regras().Add();
        r.Campo = QStringLiteral("estado");
        r.Valor = QString::fromLatin1(estado);
        r.Cor = cor;
        r.CorTexto = controles::clWhite;
    }
    FGrade->SetDataSource(&FRegras.Tabela);
    // The grid has already marked the row when this runs, and FRegras may refuse. The refusal is
    // undone with g->Marcar(chave, false), which can call this handler again; the flag makes that
    // second call return before it reaches the rules.
    FGrade->OnMarcar = [this](controles::TDBGridCv2* g, const QString& chave, bool marcado) {
        if (FDesmarcando)
            return;
        QString av;
        if (!FRegras.Marcar(chave, marcado, av)) {
            FDesmarcando = true;
            g->Marcar(chave, false);
            FDesmarcando = false;
            aviso(av, mesa::TTomAvisoV2::taAlerta);
        }
        Pintar();
    };
    LayoutCorpo()->addWidget(FGrade, 1);
    LayoutCorpo()->addWidget(Rotulo(QStringLiteral("Espaço marca a linha. Pedido com pagamento faltando não marca: feche pela "
                                                   "fila, cobrando. O que fechar sai do quadro do delivery."),
                                    12, false, QStringLiteral("#5C6470"), Corpo()));

    BotaoCancelar()->setTexto(QStringLiteral("Marcar quitados"));
    BotaoCancelar()->setAtalho(QStringLiteral("F2"));
    BotaoCancelar()->setFixedWidth(200);
    // The base dialog's cancel button serves here as the F2 action. Dropping its cancel role keeps
    // Escape from triggering it, and keyPressEvent handles that key.
    BotaoCancelar()->setCancel(false);
    BotaoCancelar()->OnClick = [this] { MarcarQuitados(); };
    BotaoConfirmar()->setAtalho(QStringLiteral("F3"));
    BotaoConfirmar()->OnClick = [this] { Fechar(); };

    // Done before OnValorMudou is connected, so filling in the initial date does not start a load
    // inside the constructor.
    if (FRegras.Ate.isValid())
        FAte->setValor(QDateTime(FRegras.Ate, QTime(0, 0)));
    // An empty field becomes a null QDate, meaning no limit on that side. Changing a date loads
    // the orders again, whereas the search below only narrows what FRegras already has.
    auto datas = [this](QObject*) {
        FRegras.De = FDe->Vazio() ? QDate() : FDe->Valor().date();
        FRegras.Ate = FAte->Vazio() ? QDate() : FAte->Valor().date();
        Carregar();
    };
    FDe->OnValorMudou = datas;
    FAte->OnValorMudou = datas;
    FBusca->OnChange = [this](controles::TEditC* e) {
        FRegras.DefinirBusca(e->Text());
        Pintar();
    };
    // While typing, keys reach the native edit first, so the dialog has to watch it to catch Enter
    // and the down arrow.
    FBusca->EditNativo()->installEventFilter(this);
}

void TFFecharEmLoteRestV2::aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom) {
    FUltimoAviso = ATexto;
    Aviso()->Mostrar(ATexto, TomC(ATom));
}

void TFFecharEmLoteRestV2::Carregar() {
    FRegras.Carregar();
    FDesmarcando = true;
    // Clears the grid's marks without reporting each one to FRegras, which has just loaded its own
    // state.
    FGrade->DesmarcarTodos();
    FDesmarcando = false;
    Pintar();
}

// Derives everything from FRegras and keeps nothing, so it can be called after any change. The
// grid's update() only schedules a repaint, which keeps it cheap on each keystroke of the search.
void TFFecharEmLoteRestV2::Pintar() {
    Titulo()->setTextoPill(FRegras.Pill());
    Titulo()->setMostrarPill(true);
    BotaoConfirmar()->setTexto(FRegras.TextoFechar());
    BotaoConfirmar()->setEnabled(FRegras.PodeFechar());
    BotaoCancelar()->setEnabled(FRegras.PodeMarcarQuitados());
    FGrade->viewport()->update();
}

// FRegras picks the orders first and the grid then copies its keys. This only adds marks to the
// grid and removes none.
void TFFecharEmLoteRestV2::MarcarQuitados() {
    FRegras.MarcarQuitados();
    FDesmarcando = true;
    for (const QString& k : FRegras.ChavesMarcadas())
        FGrade->Marcar(k, true);
    FDesmarcando = false;
    Pintar();
}

void TFFecharEmLoteRestV2::Fechar() {
    QString av;
    mesa::TTomAvisoV2 tom = mesa::TTomAvisoV2::taNormal;
    const int antes = FRegras.QtdFechada();
    FRegras.Fechar(av, tom);
    // The count tells whether anything closed: going from 3 to 5 means two orders did, even if av
    // also carries a message. The grid's marks are then rebuilt from the keys still marked in
    // FRegras. With the count unchanged and a message present, they stay as the user left them.
    if (FRegras.QtdFechada() != antes || av.isEmpty()) {
        FDesmarcando = true;
        FGrade->DesmarcarTodos();
        for (const QString& k : FRegras.ChavesMarcadas())
            FGrade->Marcar(k, true);
        FDesmarcando = false;
    }
    if (!av.isEmpty())
        aviso(av, tom);
    Pintar();
}

void TFFecharEmLoteRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    Carregar();
    FBusca->SetFocus();
}

bool TFFecharEmLoteRestV2::eventFilter(QObject* o, QEvent* e) {
    if (o == FBusca->EditNativo() && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // With rows present, Enter or the down arrow moves the focus to the grid, and returning
        // true keeps the key from the edit. With an empty table the key follows its normal course.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) && FRegras.Tabela.RecordCount() > 0) {
            FGrade->setFocus();
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

void TFFecharEmLoteRestV2::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        e->accept();
        // Escape works in two steps: it first clears a search in progress and closes the dialog
        // only when the search is empty. FRegras is updated directly, so clearing does not depend
        // on setText raising OnChange.
        if (!FBusca->Text().isEmpty()) {
            FBusca->setText(QString());
            FRegras.DefinirBusca(QString());
            FBusca->SetFocus();
            Pintar();
        } else {
            reject();
        }
        return;
    case Qt::Key_F2:
        e->accept();
        // The shortcut obeys the same condition as the button, whose state Pintar takes from
        // PodeMarcarQuitados.
        if (BotaoCancelar()->isEnabled())
            MarcarQuitados();
        return;
    case Qt::Key_F3:
        e->accept();
        Fechar();
        return;
    default:
        TJanelaDialogoV2::keyPressEvent(e);
    }
}

// Returns how many orders were closed while the dialog was open. The modal result is ignored, so
// leaving with Escape after closing two orders still returns 2.
int TFFecharEmLoteRestV2::Executar(entrega::TDMEntrega& ADM) {
    TFFecharEmLoteRestV2 f(ADM);
    mesa_telas::ExibirModalV2(&f);
    return f.Regras().QtdFechada();
}

} // namespace mesalto::entrega_telas
