// The dashboard window offscreen over the seeded month: each page's picture,
// what its cards say, the filter's behaviour and the placement rules.
#include "suporte/retrato_verificado.h"
#include "bi_telas/legenda_horas_bi.h"
#include "bi_telas/tela_bi.h"
#include "controles/cards/abas.h"
#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/menu_lateral.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/data.h"
#include "controles/grid/grid.h"
#include "controles/grid/coluna.h"
#include "controles/grid/regras.h"
#include "controles/cards/painel_titulo.h"
#include "controles/grid/rotulo.h"
#include "controles/grid/icone_solto.h"
#include "controles/grid/progresso.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/grafico.h"
#include "controles/foundation/folha.h"
#include "controles/cards/selecao.h"
#include "mesa_telas/dialogos_v2.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"
#include "suporte/vendas_bi.h"
#include "cards_acao_teste.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QScreen>
#include <QMouseEvent>
#include <QSet>
#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

using namespace mesalto::controles;
QString U(const char* s) { return QString::fromUtf8(s); }
int NaEscalaDe(const TFBIV2* t, int medida) { return qRound(medida * t->Fator()); }

class TelaBI : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        teste::SemearVendasBI(conn());
        teste::ExecutarBI(conn(), U(
            "insert into fornecedor (codfornecedor, razaossocialnome, nomefantasia) values "
            "(1, 'DISTRIBUIDORA DE BEBIDAS SOL LTDA', null), (2, 'HORTIFRUTI VERDE', null);"
            "insert into contasapagar (codfornecedor, situacao, valorpago, valorresto, datavencimento, datapagamento) "
            "values (1, '0', 0, 1200, current_date - 2, null), (1, '1', 800, 0, current_date, '2025-03-10'), "
            "(2, '0', 0, 450, current_date + 3, null);"
            "insert into compra (dataentrada, valortotalnf) values ('2025-03-02', 500), ('2025-02-10', 300);"
            "insert into planoconta (codplanoconta, descicao) values (1, 'RECEBIMENTOS CAIXA'), (2, 'FORNECEDORES');"
            "insert into livrocaixa (codplanoconta, tipo, datalancamento, valor) values "
            "(1, 'E', '2025-03-02', 1800), (2, 'S', '2025-03-03', 950), (2, 'E', '2025-03-04', 50)"));
        dm = std::make_unique<TDMBIV2>(conn());
        tela = std::make_unique<TFBIV2>(*dm, nullptr, pasta.arquivo(QStringLiteral("arquivo.ini")));
        tela->show();
        Periodo(QDate(2025, 3, 1), QDate(2025, 3, 31));
    }
    void Periodo(QDate a, QDate b) {
        tela->DataInicial()->setValor(QDateTime(a, QTime(0, 0)));
        tela->DataFinal()->setValor(QDateTime(b, QTime(23, 59)));
        tela->Moldura().dtPeriodoMudou(QDateTime(a, QTime(0, 0)), QDateTime(b, QTime(23, 59)));
    }
    // The picture at the window's size; with nasDuasTelas also cut to a
    // 1024 x 768 terminal.
    QImage Foto(const QString& nome, bool nasDuasTelas = false) {
        QApplication::processEvents();
        // the detail sheets slide over the page with no curtain
        mesalto::teste::RegrasDoRetrato regras;
        for (const TFolhaC* f : tela->findChildren<TFolhaC*>())
            regras.sobrepoem << f;
        // a grid with more rows than it shows scrolls down to the others: its
        // last row may show in part (never a grid cut sideways)
        for (const TDBGridCv2* g : tela->findChildren<TDBGridCv2*>())
            if (g->isVisibleTo(tela.get()) && g->DataSet() && g->DataSet()->RecordCount() > g->LinhasVisiveis() &&
                g->LarguraDasColunas() <= g->LarguraDisponivel())
                regras.rolam << g->viewport();
        regras.reticenciasProprias = reticenciasProprias;
        if (nasDuasTelas)
            return mesalto::teste::RetratarNasDuasTelas(tela.get(), QStringLiteral("bi_telas"), nome, regras);
        return mesalto::teste::RetratarVerificado(tela.get(), QStringLiteral("bi_telas"), nome, regras);
    }
    // What a manager would find cut, scrolled or left blank on the page shown:
    // panel titles and infos, grid titles and sideways scrolling, the cards'
    // texts, the selectors' options, ranking lists not at their first card and
    // their names and details, charts without points and without a text.
    QStringList Defeitos(int pagina) {
        QApplication::processEvents();
        QStringList d;
        auto largura = [](QFont f, bool negrito, const QString& t) {
            f.setBold(negrito);
            return QFontMetrics(f).horizontalAdvance(t);
        };
        QWidget* pg = tela->Pagina(pagina);
        for (auto* p : pg->findChildren<TPanelTituloC*>()) {
            if (!p->isVisibleTo(tela.get()))
                continue;
            const QFont f = p->FonteTitulo().fonte();
            if (p->AreaTitulo().width() < largura(f, true, p->Titulo()))
                d << U("título cortado: ") + p->Titulo();
            if (!p->Info().isEmpty() && p->InfoValor().isEmpty() &&
                p->AreaInfo().width() < largura(f, false, p->Info()))
                d << U("info cortada: ") + p->Info();
            // the content starts right under the header's line
            int topo = p->height();
            for (auto* w : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w->isVisibleTo(p))
                    topo = std::min(topo, w->y());
            if (topo < p->height() && topo - p->AreaUtil().top() > 10)
                d << U("faixa vazia sob o título: ") + p->Titulo();
        }
        for (auto* g : pg->findChildren<TDBGridCv2*>()) {
            if (!g->isVisibleTo(tela.get()))
                continue;
            for (int i = 0; i < g->ColumnCount(); ++i) {
                TColunaGridCv2* c = g->Coluna(i);
                if (c->Visible() && c->Width() < g->LarguraDoCabecalho(c))
                    d << g->objectName() + U(": coluna cortada: ") + c->Titulo();
            }
            // a week of rows, or fewer, shows without scrolling
            if (g->verticalScrollBar()->isVisible() && g->DataSet() && g->DataSet()->RecordCount() <= 7)
                d << g->objectName() + U(": rola para baixo");
            if (g->LarguraDasColunas() > g->LarguraDisponivel())
                d << g->objectName() + U(": rola de lado (%1 em %2)").arg(g->LarguraDasColunas()).arg(g->LarguraDisponivel());
        }
        for (TCardKpiBI* k : tela->Pagina(pagina)->Cards)
            if (k->isVisibleTo(tela.get()))
                for (TRotuloC* r : {k->Rotulo, k->Valor, k->Sub})
                    if (r->QuebrarLinha() ? QFontMetrics(r->FontePrincipal())
                                                    .boundingRect(QRect(0, 0, r->width(), 1000), Qt::TextWordWrap,
                                                                  r->TextoEfetivo())
                                                    .height() > r->height()
                                          : r->LarguraDoTexto() > r->width())
                        d << U("card cortado: ") + r->TextoEfetivo();
        for (TDataC* dt : {tela->DataInicial(), tela->DataFinal()}) {
            QLineEdit* c = dt->Campo();
            if (QFontMetrics(c->font()).horizontalAdvance(c->text()) + 4 > c->contentsRect().width())
                d << U("data cortada: ") + c->text();
        }
        for (auto* s : tela->findChildren<TSelecaoC*>())
            if (s->isVisibleTo(tela.get()))
                for (int i = 0; i < s->Quantidade(); ++i)
                    if (s->RetanguloDoSegmento(i).width() < largura(s->font(), true, s->Opcoes()[i]))
                        d << U("opção cortada: ") + s->Opcoes()[i];
        for (const auto& r : tela->Pagina(pagina)->Rankings) {
            if (!r->Lista->isVisibleTo(tela.get()))
                continue;
            if (r->Lista->PosicaoRolagem() != 0)
                d << r->Lista->objectName() + U(": aberta fora do primeiro card");
            // three cards or fewer read whole without scrolling
            if (r->Lista->Quantidade() <= 3)
                for (int i = 0; i < r->Lista->Quantidade(); ++i)
                    if (r->Lista->RetanguloDe(i).bottom() >= r->Lista->AlturaVisivel())
                        d << r->Lista->objectName() + U(": card %1 cortado pela borda").arg(i + 1);
            dados::ConjuntoDados* q = r->Lista->DataSet();
            // each card's texts at the width the card gives them
            for (int i = 0; q && i < r->Lista->Quantidade(); ++i) {
                q->SetRecNo(i + 1);
                r->Lista->PrepararCard(i, r->Lista->DadosDe(i, true));
                for (TRotuloC* rot : {r->Nome, r->Detalhe, r->Valor, r->Percentual})
                    if (rot && rot->LarguraDoTexto() > rot->width())
                        d << r->Lista->objectName() + U(": cortado: ") + rot->TextoEfetivo();
            }
            if (q && q->RecordCount() > 0)
                q->First();
            r->Lista->Recarregar();
        }
        for (TGraficoC* g : {tela->Pagina(pagina)->Grafico, tela->Pagina(pagina)->Grafico2})
            if (g && g->isVisibleTo(tela.get()) && g->Modelo().NumPontos() == 0 && VazioVisivelDoGrafico(g).isEmpty())
                d << g->objectName() + U(": vazio sem texto");
        return d;
    }
    // Each tab of a page, empty first and then over the month (see Defeitos),
    // with its picture, also on a 1024 x 768 terminal; the empty chart shows
    // its text.
    void CadaAbaSemDefeitos(int pagina, TAbasC* abas, const QString& prefixo, std::initializer_list<const char*> nomes,
                            const QString& vazioDoGrafico) {
        for (bool vazio : {true, false}) {
            Periodo(vazio ? QDate(2030, 1, 1) : QDate(2025, 3, 1), vazio ? QDate(2030, 1, 31) : QDate(2025, 3, 31));
            tela->Atualizar();
            Ir(pagina);
            ASSERT_EQ(tela->UltimoErro(), QString());
            int aba = 0;
            for (const char* nome : nomes) {
                abas->setIndiceAtivo(aba++);
                abas->OnMudou(abas);
                const QString foto = prefixo + U("-") + U(nome) + (vazio ? U("-vazio") : QString());
                Foto(foto, true);
                EXPECT_EQ(Defeitos(pagina).join(U(" | ")).toStdString(), std::string()) << foto.toStdString();
            }
            if (vazio) {
                EXPECT_EQ(VazioVisivelDoGrafico(tela->Pagina(pagina)->Grafico), vazioDoGrafico);
            }
            abas->setIndiceAtivo(0);
            abas->OnMudou(abas);
        }
    }
    QString Valor(int pagina, int card) { return tela->Pagina(pagina)->Cards[card]->Valor->Texto(); }
    TBadgeC* Badge(int pagina, int card) { return tela->Pagina(pagina)->Cards[card]->Badge; }
    void Ir(int pagina) {
        tela->Menu()->Selecionar(pagina);
        QApplication::processEvents();
    }
    teste::PastaTemporaria pasta;
    std::unique_ptr<TDMBIV2> dm;
    std::unique_ptr<TFBIV2> tela;
    // texts of the data that end in their own ellipsis
    QStringList reticenciasProprias;
};

TEST_F(TelaBI, PaginasDoMesEVazias) {
    tela->Atualizar();
    ASSERT_EQ(tela->UltimoErro(), QString());
    EXPECT_EQ(Valor(pbPdv, 0), U("R$ 2.279,00"));
    EXPECT_EQ(Badge(pbPdv, 0)->Texto(), U("▲ 279,8%"));
    EXPECT_EQ(Badge(pbPdv, 0)->Cor(), Paleta.Sucesso);
    EXPECT_EQ(tela->Topo()->TextoPill(), U("Março/2025"));
    EXPECT_TRUE(tela->Atualizado()->text().startsWith(U("Atualizado às ")));
    // no orders and no restaurant movement: both items leave the menu
    EXPECT_FALSE(tela->Menu()->Itens().Item(pbPedidos)->Visivel());
    EXPECT_FALSE(tela->Menu()->Itens().Item(pbRestaurante)->Visivel());
    Foto(U("pdv"));
    // the two on-demand tabs have no badge until shown
    EXPECT_EQ(tela->AbaPdv(0)->Badge(), U("3"));
    EXPECT_EQ(tela->AbaPdv(5)->Badge(), QString());
    tela->SelecionarAbaPdv(5);
    EXPECT_EQ(tela->AbaPdv(5)->Badge(), U("3"));
    EXPECT_TRUE(dm->Q(U("QPdvDocumentos")).Active());
    EXPECT_FALSE(dm->Q(U("QPdvAliquotas")).Active());
    Foto(U("pdv-documentos"));
    tela->SelecionarAbaPdv(0);
    const std::pair<int, const char*> paginas[] = {{pbGerencial, "gerencial"}, {pbFaturamento, "faturamento"},
                                                   {pbCompras, "compras"},     {pbLucratividade, "lucratividade"},
                                                   {pbPagar, "pagar"},         {pbReceber, "receber"},
                                                   {pbCaixa, "caixa"}};
    for (const auto& [p, nome] : paginas) {
        Ir(p);
        ASSERT_EQ(tela->UltimoErro(), QString()) << nome;
        EXPECT_TRUE(tela->Moldura().FPaginaPronta[size_t(p)]) << nome;
        Foto(U(nome));
    }
    EXPECT_EQ(Valor(pbGerencial, 2), U("R$ 500,00"));
    EXPECT_EQ(Badge(pbGerencial, 2)->Cor(), Paleta.TextoMuted);
    EXPECT_EQ(Valor(pbFaturamento, 0), U("R$ 2.879,00"));
    EXPECT_EQ(Valor(pbPagar, 2), U("R$ 1.200,00"));
    EXPECT_EQ(Badge(pbPagar, 2)->Cor(), Paleta.Erro);
    EXPECT_EQ(Valor(pbCaixa, 2), U("R$ 900,00"));
    EXPECT_TRUE(tela->Nota()->isHidden());   // only on the history pages
    Ir(pbFaturamento);
    EXPECT_FALSE(tela->Nota()->isHidden());
    EXPECT_EQ(tela->Nota()->text(), U("12 meses até 31/03/2025"));

    // an empty period, refreshed onto a window without months
    Ir(pbPdv);
    Periodo(QDate(2027, 1, 1), QDate(2027, 1, 31));
    tela->Atualizar();
    EXPECT_EQ(Valor(pbPdv, 0), U("R$ 0,00"));
    EXPECT_EQ(Badge(pbPdv, 0)->Texto(), U("—"));
    Foto(U("pdv-vazio"));
    // The refresh line sits on the dark top bar: painted in the colour meant for it.
    auto* atualizado = tela->findChild<QLabel*>(QStringLiteral("lbAtualizado"));
    ASSERT_NE(atualizado, nullptr);
    atualizado->ensurePolished();
    EXPECT_EQ(atualizado->palette().color(QPalette::WindowText), ParaQColor(Paleta.SobreAcento));
    Ir(pbFaturamento);
    for (int card : {2, 3, 4})
        EXPECT_EQ(Valor(pbFaturamento, card), U("—")) << card;
    EXPECT_EQ(tela->Pagina(pbFaturamento)->Grade->TextoVazio(), U("Sem vendas nos 12 meses"));
    Foto(U("faturamento-vazio"));
    Ir(pbCaixa);
    EXPECT_EQ(Valor(pbCaixa, 4), U("R$ 0,00"));
    Foto(U("caixa-vazio"));
}

// Every page as a manager sees it, over the month and over an empty period:
// nothing cut, scrolled sideways or blank without a text.
TEST_F(TelaBI, PaginasSemTextoCortadoNoMesENoVazio) {
    const std::pair<int, const char*> paginas[] = {
        {pbPdv, "pdv"},         {pbGerencial, "gerencial"}, {pbFaturamento, "faturamento"},
        {pbCompras, "compras"}, {pbLucratividade, "lucratividade"}, {pbPagar, "pagar"},
        {pbReceber, "receber"}, {pbCaixa, "caixa"},          {pbImpostos, "impostos"},
        {pbPanorama, "panorama"}, {pbSugestoes, "sugestoes"}};
    // empty first: the checks prepare the ranking cards by hand, which a list
    // emptied afterwards would still show in its picture
    for (bool vazio : {true, false}) {
        Periodo(vazio ? QDate(2030, 1, 1) : QDate(2025, 3, 1), vazio ? QDate(2030, 1, 31) : QDate(2025, 3, 31));
        tela->Atualizar();
        for (const auto& [p, nome] : paginas) {
            Ir(p);
            ASSERT_EQ(tela->UltimoErro(), QString()) << nome;
            const QString foto = U(nome) + (vazio ? U("-vazio") : QString());
            Foto(foto);
            EXPECT_EQ(Defeitos(p).join(U(" | ")).toStdString(), std::string()) << foto.toStdString();
        }
        if (vazio) {
            EXPECT_EQ(VazioVisivelDoGrafico(tela->Pagina(pbPdv)->Grafico), U("Sem vendas no período"));
        }
    }
    // the PDV's tabs, each grid shown
    Ir(pbPdv);
    for (int aba = 0; aba < 6; ++aba) {
        tela->SelecionarAbaPdv(aba);
        EXPECT_EQ(Defeitos(pbPdv).join(U(" | ")).toStdString(), std::string()) << aba;
    }
}

// A 1920 x 1080 screen and a 1024 x 768 terminal, every page over the month,
// each through the shared check: on the terminal every page fits the window,
// the cards' captions and sub-texts wrap rather than cut, and the date fields
// are tall enough for their digits.
TEST_F(TelaBI, PaginasNaTelaGrandeENoTerminal) {
    const std::pair<int, const char*> paginas[] = {
        {pbPdv, "pdv"},         {pbGerencial, "gerencial"}, {pbFaturamento, "faturamento"},
        {pbCompras, "compras"}, {pbLucratividade, "lucratividade"}, {pbPagar, "pagar"},
        {pbReceber, "receber"}, {pbCaixa, "caixa"},          {pbImpostos, "impostos"},
        {pbPanorama, "panorama"}, {pbSugestoes, "sugestoes"}};
    for (const QSize tamanho : {QSize(1920, 1080), QSize(1024, 768)}) {
        tela->resize(tamanho);
        QApplication::processEvents();
        tela->Atualizar();
        ASSERT_EQ(tela->size(), tamanho);
        const bool terminal = tamanho.width() == 1024;
        const QString sufixo = U("_%1x%2").arg(tamanho.width()).arg(tamanho.height());
        for (const auto& [p, nome] : paginas) {
            Ir(p);
            ASSERT_EQ(tela->UltimoErro(), QString()) << nome;
            Foto(U(nome) + sufixo);
            if (!terminal)
                continue;
            EXPECT_EQ(mesalto::teste::ForaDaJanela(tela.get()).join(U(" | ")), QString()) << nome;
            // the PDV's products read on their content widths, with no sideways scrolling
            if (p == pbPdv) {
                const TDBGridCv2* g = tela->Pagina(pbPdv)->Grade;
                EXPECT_LE(g->LarguraDasColunas(), g->LarguraDisponivel());
            }
            QStringList cortados;
            for (const QString& defeito : Defeitos(p))
                if (defeito.startsWith(U("card cortado")) || defeito.startsWith(U("data cortada")))
                    cortados << defeito;
            EXPECT_EQ(cortados.join(U(" | ")), QString()) << nome;
            // a caption or sub-text wraps between its words, never inside one
            for (TCardKpiBI* k : tela->Pagina(p)->Cards)
                for (TRotuloC* r : {k->Rotulo, k->Sub})
                    for (const QString& palavra : r->TextoEfetivo().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        EXPECT_LE(QFontMetrics(r->FontePrincipal()).horizontalAdvance(palavra), r->width())
                            << nome << " " << palavra.toStdString();
            for (TDataC* dt : {tela->DataInicial(), tela->DataFinal()}) {
                const QLineEdit* c = dt->Campo();
                EXPECT_GE(c->contentsRect().height(), QFontMetrics(c->font()).height()) << nome;
            }
        }
    }
}

// The title bar is the window's caption: minimise, maximise and close at its
// right end, clear of the update time; dragging it moves the window and a
// double click maximises it and restores it (a narrowed dashboard can be
// brought back). "Atualizar" is the filter's primary button with its icon.
TEST_F(TelaBI, BarraDeTituloMoveMaximizaEFecha) {
    tela->setGeometry(40, 30, 900, 600);
    tela->show();
    QApplication::processEvents();
    tela->Atualizar();
    TToolbarC* barra = tela->Topo();
    TBotaoC* botoes[] = {barra->BotaoMinimizar(), barra->BotaoMaximizar(), barra->BotaoFechar()};
    const QLabel* hora = tela->Atualizado();
    ASSERT_NE(hora, nullptr);
    const QRect areaHora(hora->mapTo(tela.get(), QPoint(0, 0)), hora->size());
    int esquerda = areaHora.right();
    for (TBotaoC* b : botoes) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        const QRect area(b->mapTo(tela.get(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), barra->size()).contains(b->geometry()));
        EXPECT_GT(area.left(), esquerda);   // in order, after the update time
        esquerda = area.right();
        EXPECT_GE(b->width(), NaEscalaDe(tela.get(), 32) - 1);
    }
    EXPECT_EQ(tela->BotaoFechar(), barra->BotaoFechar());
    EXPECT_EQ(barra->BotaoMinimizar()->Glifo()->Icone(), icMenos);
    EXPECT_EQ(barra->BotaoMaximizar()->Glifo()->Icone(), icQuadrado);
    EXPECT_EQ(barra->BotaoMaximizar()->toolTip(), U("Maximizar"));
    auto* atualizar = tela->findChild<TBotaoC*>(QStringLiteral("btAtualizar"));
    ASSERT_NE(atualizar, nullptr);
    EXPECT_EQ(atualizar->Glifo()->Icone(), icAtualizar);
    EXPECT_EQ(atualizar->Estilo(), ebPrimario);
    EXPECT_EQ(atualizar->CorAcento(), TColor(5209390));
    EXPECT_GE(atualizar->width(), atualizar->sizeHint().width());
    const QImage tudo = Foto(U("barra-de-titulo"));
    QDir pasta(QCoreApplication::applicationDirPath());
    pasta.cdUp();
    tudo.copy(QRect(barra->mapTo(tela.get(), QPoint(0, 0)), barra->size()))
        .save(pasta.absoluteFilePath(QStringLiteral("snapshots/bi_telas/barra-de-titulo-so.png")));

    // dragged by the bar, clear of its buttons
    const QPoint inicio = tela->pos();
    const QPoint agarrado = barra->mapToGlobal(QPoint(barra->width() / 2, barra->height() / 2));
    auto mouse = [barra](QEvent::Type tipo, QPoint global, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent e(tipo, QPointF(barra->mapFromGlobal(global)), QPointF(global), b, bs, Qt::NoModifier);
        QCoreApplication::sendEvent(barra, &e);
    };
    mouse(QEvent::MouseButtonPress, agarrado, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, agarrado + QPoint(30, 10), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, agarrado + QPoint(70, 40), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, agarrado + QPoint(70, 40), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(tela->pos(), inicio + QPoint(70, 40));

    // a double click on the bar maximises, another one restores where it was
    const QRect normal = tela->geometry();
    const QPoint meio = barra->mapToGlobal(barra->rect().center() - QPoint(barra->width() / 4, 0));
    auto duploClique = [&] {
        mouse(QEvent::MouseButtonPress, meio, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, meio, Qt::LeftButton, Qt::NoButton);
        mouse(QEvent::MouseButtonDblClick, meio, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, meio, Qt::LeftButton, Qt::NoButton);
    };
    duploClique();
    QApplication::processEvents();
    EXPECT_TRUE(TToolbarC::Maximizada(tela.get()));
    EXPECT_EQ(tela->geometry(), tela->screen()->availableGeometry());
    EXPECT_EQ(barra->BotaoMaximizar()->Glifo()->Icone(), icRestaurar);
    EXPECT_EQ(barra->BotaoMaximizar()->toolTip(), U("Restaurar"));
    duploClique();
    QApplication::processEvents();
    EXPECT_FALSE(TToolbarC::Maximizada(tela.get()));
    EXPECT_EQ(tela->geometry(), normal);
    // and its button does the same
    barra->BotaoMaximizar()->Click();
    QApplication::processEvents();
    EXPECT_TRUE(TToolbarC::Maximizada(tela.get()));
    barra->BotaoMaximizar()->Click();
    QApplication::processEvents();
    EXPECT_EQ(tela->geometry(), normal);

    // touch's way out: the close button
    tela->BotaoFechar()->Click();
    QApplication::processEvents();
    EXPECT_FALSE(tela->isVisible());
}

TEST_F(TelaBI, SetorTrocaAColunaEOTitulo) {
    tela->Atualizar();
    Ir(pbGerencial);
    tela->SelClassificacao()->setIndice(1);
    tela->SelClassificacao()->OnMudou(tela->SelClassificacao());
    EXPECT_EQ(tela->Ranking(U("lcGerGrupos"))->Painel->Titulo(), U("Faturamento por setor"));
    bool achou = false;
    auto* g = tela->Pagina(pbPdv)->Grade;
    for (int i = 0; i < g->ColumnCount(); ++i) {
        if (g->Coluna(i)->FieldName() == U("setor_chip")) {
            achou = true;
            EXPECT_EQ(g->Coluna(i)->Titulo(), U("Setor"));
        }
        // the chip and the share bar take the sector's colour
        EXPECT_NE(g->Coluna(i)->CampoCorFundo(), U("grupo")) << g->Coluna(i)->Titulo().toStdString();
    }
    EXPECT_TRUE(achou);
    Foto(U("gerencial-setor"));
}

TEST_F(TelaBI, ListasDeRankingSegundosGraficosEColunasDeIcone) {
    tela->Atualizar();
    ASSERT_EQ(tela->UltimoErro(), QString());
    // each card's bar takes its row's colour
    auto* pag = tela->Ranking(U("lcPdvPagamentos"));
    auto& q = dm->Q(U("QPdvPagamentos"));
    ASSERT_EQ(pag->Lista->Quantidade(), q.RecordCount());
    ASSERT_GT(q.RecordCount(), 1);
    EXPECT_EQ(BarraDaLista(pag->Lista), pag->Barra);
    EXPECT_EQ(BarraDaLista(nullptr), nullptr);
    for (int i = 0; i < q.RecordCount(); ++i) {
        q.SetRecNo(i + 1);
        pag->Lista->PrepararCard(i, pag->Lista->DadosDe(i, true));
        EXPECT_EQ(pag->Barra->CorEfetiva(), TColor(q.FieldByName(U("cor")).AsInteger())) << i;
    }
    EXPECT_EQ(pag->Painel->Info(), U("3 formas"));
    EXPECT_EQ(pag->Fatias->Fatias().size(), q.RecordCount());
    auto* cx = tela->Ranking(U("lcPdvCaixas"));
    auto& qc = dm->Q(U("QPdvCaixas"));
    ASSERT_TRUE(qc.Locate(U("caixa"), U("Retaguarda")));
    EXPECT_EQ(cx->Nome->TextoEfetivo(), U("Retaguarda"));
    EXPECT_EQ(cx->Detalhe->TextoEfetivo(), U("2 vendas · tkt 62,50"));
    EXPECT_EQ(cx->Valor->TextoEfetivo(), U("125,00"));
    EXPECT_EQ(cx->Painel->Info(), U("2 pontos"));
    // the till's grid shows each row's icon beside its name
    auto* gc = tela->GradePdv(1)->Coluna(0);
    EXPECT_EQ(gc->Tipo(), tcIcone);
    EXPECT_TRUE(gc->MostrarNome());
    EXPECT_EQ(gc->CampoIcone(), U("icone"));

    // management: groups coloured by their names, the operators' footer
    Ir(pbGerencial);
    auto* gr = tela->Ranking(U("lcGerGrupos"));
    auto& qg = dm->Q(U("QGerGrupos"));
    qg.First();
    gr->Lista->PrepararCard(0, gr->Lista->DadosDe(0, true));
    EXPECT_EQ(gr->Barra->CorEfetiva(), TAvatarC::CorDoNome(qg.FieldByName(U("categoria")).AsString()));
    EXPECT_EQ(gr->Painel->Info(), U("3 grupos"));
    auto* ops = tela->Ranking(U("lcGerOperadores"));
    EXPECT_EQ(ops->Lista->Quantidade(), 2);
    EXPECT_EQ(ops->Painel->Info(), U("2 no período"));
    EXPECT_EQ(ops->Rodape->Texto(), U("Descontos no período: R$ 12,00 · R$ 12,00 de MARIA"));
    EXPECT_EQ(ops->Rodape->objectName(), U("lbGerOpRodape"));

    // the second charts: variation by month and the margin line
    Ir(pbFaturamento);
    auto* fat = tela->Pagina(pbFaturamento);
    ASSERT_NE(fat->Grafico2, nullptr);
    EXPECT_EQ(fat->PainelGrafico2->Titulo(), U("Variação sobre o mês anterior (%)"));
    EXPECT_EQ(fat->Grafico2->Modelo().NumPontos(), tela->Faturamento.Variacao.size());
    EXPECT_EQ(fat->PainelGrafico2->Info(), tela->Faturamento.InfoVariacao);
    Foto(U("faturamento-variacao"));
    Ir(pbLucratividade);
    auto* luc = tela->Pagina(pbLucratividade);
    EXPECT_EQ(luc->Grafico2->objectName(), U("grLucMargem"));
    EXPECT_EQ(luc->Grafico2->Modelo().NumPontos(), tela->Lucratividade.Margens.size());
    EXPECT_TRUE(luc->PainelGrafico2->Info().startsWith(U("média ")));
    Ir(pbCaixa);
    auto* sai = tela->Ranking(U("lcCxSaidas"));
    EXPECT_EQ(sai->Lista->Quantidade(), 1);
    EXPECT_EQ(sai->Painel->Info(), U("R$ 950,00"));
    EXPECT_EQ(tela->Pagina(pbCaixa)->Grade->Coluna(0)->Tipo(), tcIcone);
    Ir(pbPagar);
    auto* sit = tela->Ranking(U("lcPagSituacao"));
    EXPECT_EQ(sit->Rodape->Texto(), U("Contas quitadas no período: 1 título · R$ 800,00"));
    Foto(U("pagar-situacao"));

    // an empty period: every list empty, with its own empty text
    Ir(pbPdv);
    Periodo(QDate(2027, 1, 1), QDate(2027, 1, 31));
    tela->Atualizar();
    EXPECT_EQ(pag->Lista->Quantidade(), 0);
    EXPECT_EQ(pag->Lista->TextoVazio(), U("Sem pagamentos no período"));
    EXPECT_TRUE(pag->Fatias->isHidden());
    EXPECT_EQ(cx->Lista->Quantidade(), 0);
}

// Each KPI card carries its page's name and its icon, a white glyph on the
// card's colour; the health card's square takes the status colour.
TEST_F(TelaBI, CardsComNomeEIcone) {
    struct Caso {
        int pagina, card;
        const char* nome;
        TIconeC icone;
        int cor;
    };
    const Caso casos[] = {
        {pbPdv, 0, "kpPdvVenda", icDinheiro, 5387551},          {pbPdv, 4, "kpPdvDesconto", icDesconto, 23480},
        {pbGerencial, 3, "kpGerReceber", icAlerta, 2960803},     {pbPedidos, 4, "kpPedNota", icCheck, 5209390},
        {pbRestaurante, 1, "kpRestMesas", icMesa, 5209390},      {pbFaturamento, 3, "kpFatPior", icSetaBaixo, 2960803},
        {pbCompras, 3, "kpComRelacao", icBalanca, 23480},        {pbCompras, 4, "kpComUltimo", icRelogio, 8096000},
        {pbLucratividade, 1, "kpLucMargem", icDesconto, 5387551}, {pbPagar, 0, "kpPagPago", icSetaCima, 5387551},
        {pbReceber, 0, "kpRecRecebido", icSetaBaixo, 5209390},   {pbReceber, 4, "kpRecDepois", icAvancar, 8096000},
        {pbCaixa, 4, "kpCxMaior", icCubo, 5387551},              {pbPromocoes, 4, "kpProQtd", icCardapio, 10439789},
        {pbImpostos, 1, "kpImpSt", icTransferir, 23480},         {pbPanorama, 4, "kpPanPagar", icSetaCima, 5970114},
        {pbSugestoes, 4, "kpSugClientes", icCliente, 10439789},  {pbMarketing, 4, "kpMktCelular", icTelefone, 8096000},
    };
    for (const Caso& c : casos) {
        TCardKpiBI* k = tela->Pagina(c.pagina)->Cards[c.card];
        EXPECT_EQ(k->objectName(), U(c.nome));
        EXPECT_EQ(k->Icone->objectName(), U("ic") + U(c.nome).mid(2));
        EXPECT_EQ(k->Icone->Icone(), c.icone) << c.nome;
        EXPECT_EQ(k->Icone->CorFundo(), TColor(c.cor)) << c.nome;
        EXPECT_EQ(k->Icone->Fundo(), fiQuadrado) << c.nome;
        EXPECT_EQ(k->Icone->Cor(), TColor(0xFFFFFF)) << c.nome;
    }
    // every card of every page has an icon of its own name
    QSet<QString> nomes;
    for (int p = 0; p < NumPaginasBI; ++p)
        for (TCardKpiBI* k : tela->Pagina(p)->Cards) {
            EXPECT_NE(k->Icone->Icone(), icNenhum) << k->objectName().toStdString();
            nomes << k->objectName();
        }
    EXPECT_EQ(nomes.size(), NumPaginasBI * 5);

    tela->Atualizar();
    Ir(pbPanorama);
    ASSERT_EQ(tela->UltimoErro(), QString());
    TCardKpiBI* saude = tela->Pagina(pbPanorama)->Cards[0];
    const int status = tela->Panorama.Saude.CorIcone;
    ASSERT_GE(status, 0);
    EXPECT_EQ(saude->Icone->CorFundo(), TColor(status));
    EXPECT_EQ(saude->Valor->CorTexto(), TColor(status));
    // the icon stands clear of the caption and the value
    for (TRotuloC* r : {saude->Rotulo, saude->Valor})
        EXPECT_FALSE(r->geometry().intersects(saude->Icone->geometry()));
    Foto(U("panorama-cards"));
}

// The columns the pages' grids list: the averages, the partner's avatar,
// detail line and share bar, signs and the grey of a zero overdue.
TEST_F(TelaBI, ColunasDasGrades) {
    auto coluna = [](TDBGridCv2* g, const QString& titulo) -> TColunaGridCv2* {
        for (int i = 0; i < g->ColumnCount(); ++i)
            if (g->Coluna(i)->Titulo() == titulo)
                return g->Coluna(i);
        return nullptr;
    };
    struct Caso {
        TDBGridCv2* grade;
        const char* titulo;
        const char* campo;
    };
    const Caso casos[] = {
        {tela->GradePdv(5), "Ticket (R$)", "ticket"},
        {tela->GradePdv(5), "", "documento"},   // the icon column, without a title
        {tela->Pagina(pbGerencial)->Grade, "Grupo", "grupo_chip"},
        {tela->Pagina(pbFaturamento)->Grade, "Ticket médio (R$)", "ticket"},
        {tela->Pagina(pbCompras)->Grade, "Nota média (R$)", "nota_media"},
        {tela->Pagina(pbPagar)->Grade, "Participação", "barra"},
        {tela->Pagina(pbReceber)->Grade, "Participação", "barra"},
    };
    for (const Caso& c : casos) {
        TColunaGridCv2* col = coluna(c.grade, U(c.titulo));
        ASSERT_NE(col, nullptr) << c.grade->objectName().toStdString() << " " << c.titulo;
        EXPECT_EQ(col->FieldName(), U(c.campo));
    }
    for (int p : {int(pbPagar), int(pbReceber)}) {
        TDBGridCv2* g = tela->Pagina(p)->Grade;
        EXPECT_EQ(coluna(g, U("Participação"))->CampoCorFundo(), U("nome"));
        TColunaGridCv2* avatar = g->Coluna(1);
        EXPECT_EQ(avatar->Tipo(), tcAvatar);
        EXPECT_EQ(avatar->FieldName(), U("nome"));
        EXPECT_EQ(avatar->Titulo(), QString());
        TColunaGridCv2* nome = coluna(g, p == pbPagar ? U("Fornecedor") : U("Cliente"));
        ASSERT_NE(nome, nullptr);
        EXPECT_EQ(nome->CampoSubtexto(), U("detalhe"));
    }
    for (auto [p, titulo] : {std::pair{int(pbFaturamento), "Diferença (R$)"}, {int(pbFaturamento), "Variação %"},
                             {int(pbCompras), "Variação %"}, {int(pbLucratividade), "Var. do lucro %"},
                             {int(pbCaixa), "Saldo (R$)"}}) {
        TColunaGridCv2* c = coluna(tela->Pagina(p)->Grade, U(titulo));
        ASSERT_NE(c, nullptr) << titulo;
        EXPECT_TRUE(c->MostrarSinal()) << titulo;
        EXPECT_TRUE(c->CorPorSinal()) << titulo;
    }

    tela->Atualizar();
    Ir(pbPagar);
    ASSERT_EQ(tela->UltimoErro(), QString());
    // the overdue figure in red, grey on a supplier with nothing overdue
    TDBGridCv2* g = tela->Pagina(pbPagar)->Grade;
    TColunaGridCv2* vencido = coluna(g, U("Vencido (R$)"));
    auto& q = dm->Q(U("QPagarRanking"));
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(vencido->CorTexto(), TColor(2960803));
    for (int i = 0; i < q.RecordCount(); ++i) {
        q.SetRecNo(i + 1);
        const TRegraGridCv2* r = vencido->Regras().PrimeiraQueCasa(&q, i, vencido->FieldName());
        if (q.FieldByName(U("vencido")).AsFloat() == 0) {
            ASSERT_NE(r, nullptr) << i;
            EXPECT_EQ(r->CorTexto, TColor(10720394));
        } else {
            EXPECT_EQ(r, nullptr) << i;
        }
    }
    q.First();
    Foto(U("pagar-ranking"));
    EXPECT_EQ(Defeitos(pbPagar).join(U(" | ")).toStdString(), std::string());

    // a period of months: the profitability grid counts months
    Ir(pbLucratividade);
    Periodo(QDate(2025, 1, 1), QDate(2025, 3, 31));
    tela->Atualizar();
    ASSERT_EQ(tela->UltimoErro(), QString());
    TColunaGridCv2* periodo = tela->Pagina(pbLucratividade)->Grade->Coluna(0);
    EXPECT_EQ(periodo->Titulo(), U("Mês"));
    EXPECT_EQ(periodo->RotuloResumo(), U("meses"));
    Periodo(QDate(2025, 3, 1), QDate(2025, 3, 31));
    tela->Atualizar();
    EXPECT_EQ(periodo->Titulo(), U("Dia"));
    EXPECT_EQ(periodo->RotuloResumo(), U("dias"));
}

TEST_F(TelaBI, SugestoesListaTemasEFolhaDeDetalhe) {
    teste::ExecutarBI(conn(), U(
        "update produto set quantidade = 5 where codproduto = 1;"
        "update produto set quantidade = -3 where codproduto = 2;"
        "insert into produto (codproduto, descricao, codgrupo, quantidade, custodecompra) values (30, 'VELA', 1, 10, 2)"));
    tela->Atualizar();
    Ir(pbSugestoes);
    ASSERT_EQ(tela->UltimoErro(), QString());
    TTelaSugestoesBI* s = tela->TelaSugestoes();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Lista->Quantidade(), 5);
    EXPECT_EQ(s->Tema->Opcoes().first(), U("Todas 5"));
    EXPECT_EQ(s->Tema->Opcoes().size(), 7);
    EXPECT_EQ(s->PainelAcoes->Info(), U("5 ações · por prioridade"));
    EXPECT_EQ(Valor(pbSugestoes, 0), U("1 produto"));
    EXPECT_EQ(Badge(pbSugestoes, 0)->Cor(), Paleta.Erro);
    EXPECT_EQ(Valor(pbSugestoes, 1), U("R$ 20"));
    EXPECT_TRUE(s->DiasMes->Texto().startsWith(U("Nos 6 meses fechados")));
    Foto(U("sugestoes"));
    // long titles wrap onto a second line, the reason follows them inside the card
    EXPECT_EQ(teste::DefeitosDosCardsDeAcao(s->Lista, U("Sug")).join(U(" | ")), QString());

    // "falta" then "parado": one grid, other columns, filter and order
    s->Folha->Duracao = 0;   // the picture shows the sheet in place
    s->AbrirDetalhe(0);
    QApplication::processEvents();
    ASSERT_EQ(s->GradeVisivel(), s->Grades.value(U("grSugDetProdutos")));
    auto* g = s->GradeVisivel();
    auto visivel = [g](const char* campo) {
        for (int i = 0; i < g->ColumnCount(); ++i)
            if (g->Coluna(i)->FieldName() == U(campo))
                return g->Coluna(i)->Visible();
        return false;
    };
    EXPECT_TRUE(visivel("comprar"));
    EXPECT_FALSE(visivel("capital"));
    EXPECT_EQ(dm->Q(U("QSugProdutos")).RecordCount(), 1);
    EXPECT_TRUE(s->DetTitulo->Texto().startsWith(U("Repor 1 produto")));
    EXPECT_EQ(s->PainelDetalhe->Info(), U("o que acaba primeiro no topo · comprar = 15 dias de venda"));
    EXPECT_TRUE(s->Folha->Aberta());
    Foto(U("sugestoes-falta"));
    // the sheet's titles whole (the sorted column's mark too), its texts on the sheet's colour
    for (int i = 0; i < g->ColumnCount(); ++i)
        if (g->Coluna(i)->Visible()) {
            EXPECT_GE(g->Coluna(i)->Width(), g->LarguraDoCabecalho(g->Coluna(i))) << g->Coluna(i)->Titulo().toStdString();
        }
    const QImage tudo = tela->grab().toImage();
    const QPoint canto = s->DetTitulo->mapTo(tela.get(), QPoint(1, 1));
    EXPECT_EQ(tudo.pixelColor(canto), ParaQColor(s->Folha->Color()));
    s->AbrirDetalhe(11);
    EXPECT_EQ(s->GradeVisivel(), g);
    EXPECT_TRUE(visivel("capital"));
    EXPECT_FALSE(visivel("comprar"));
    EXPECT_EQ(dm->Q(U("QSugProdutos")).FieldByName(U("descricao")).AsString(), U("VELA"));
    QApplication::processEvents();
    Foto(U("sugestoes-parado"));
    // fewer columns fill the sheet through the product's column; back on "falta"
    // it is as narrow as set again and the wider set scrolls
    TColunaGridCv2* produto = g->Coluna(0);
    EXPECT_EQ(g->LarguraDasColunas(), g->LarguraDisponivel());
    EXPECT_GT(produto->Width(), produto->LarguraDefinida());
    s->AbrirDetalhe(0);
    QApplication::processEvents();
    EXPECT_EQ(produto->Width(), produto->LarguraDefinida());
    EXPECT_GT(g->LarguraDasColunas(), g->LarguraDisponivel());
    s->AbrirDetalhe(11);
    QApplication::processEvents();

    // a theme: the list filters, the choice shows its count
    s->Tema->setIndice(5);
    s->Tema->OnMudou(s->Tema);
    EXPECT_EQ(s->Lista->Quantidade(), 0);
    EXPECT_EQ(s->Lista->TextoVazio(), U("Nenhuma sugestão neste tema"));

    // changing the page closes the sheet at once
    Ir(pbPdv);
    EXPECT_FALSE(s->Folha->Aberta());

    Periodo(QDate(2030, 1, 1), QDate(2030, 1, 31));
    tela->Atualizar();
    Ir(pbSugestoes);
    EXPECT_EQ(s->Lista->Quantidade(), 0);
    EXPECT_EQ(Valor(pbSugestoes, 0), U("0 produtos"));
    EXPECT_EQ(Badge(pbSugestoes, 0)->Texto(), U("nada"));
    Foto(U("sugestoes-vazio"));
}

// The heat map's legend under it, read off the painted legend at the design
// size and on a terminal: the scale between "menos" and "mais" in the map's
// own shades, and the orange of the hours well below their average, the same
// orange the map paints such a cell with.
TEST_F(TelaBI, SugestoesLegendaDoMapaDeHoras) {
    // 10h sells well every day of a week but Monday
    teste::ExecutarBI(conn(), U(
        "insert into venda (codvenda, dataemisao, horasaida, codmodeloserie, dfe_status, codcfop, valortotalnf) "
        "select 9100 + g, date '2025-03-03' + g, '10:15:00', 1, 'Autorizada', 1, case when g = 0 then 1 else 500 end "
        "from generate_series(0, 6) g"));
    for (QSize tamanho : {QSize(1280, 720), QSize(1024, 768)}) {
        tela->resize(tamanho);
        QApplication::processEvents();
        tela->Atualizar();
        Ir(pbSugestoes);
        ASSERT_EQ(tela->UltimoErro(), QString());
        TTelaSugestoesBI* s = tela->TelaSugestoes();
        TLegendaHorasBI* legenda = s->LegendaHoras;
        ASSERT_NE(legenda, nullptr);
        ASSERT_TRUE(legenda->isVisible());
        const auto pecas = legenda->Pecas();
        QStringList textos;
        QList<TColor> cores;
        for (const auto& p : pecas) {
            if (p.Texto.isEmpty())
                cores << p.Cor;
            else
                textos << p.Texto;
            // whole inside the legend, a text as wide as it reads in the legend's font
            EXPECT_TRUE(legenda->rect().contains(p.Area)) << p.Texto.toStdString();
            if (!p.Texto.isEmpty()) {
                EXPECT_GE(p.Area.width(), legenda->fontMetrics().horizontalAdvance(p.Texto));
                EXPECT_GE(p.Area.height(), legenda->fontMetrics().height());
            }
        }
        EXPECT_EQ(textos, (QStringList{U("menos"), U("mais"), U("40% ou mais abaixo da média da hora")}));
        EXPECT_EQ(cores, (QList<TColor>{16118254, 15259337, 13346702, 10251855, 5387551, 23480}));
        // "menos", the five shades, "mais", then the orange square before its caption
        EXPECT_EQ(pecas[0].Texto, U("menos"));
        EXPECT_EQ(pecas[6].Texto, U("mais"));
        EXPECT_EQ(pecas[7].Cor, TColor(23480));
        EXPECT_LT(pecas[7].Area.right(), pecas[8].Area.left());
        // under the map, above the days' sentence, inside the panel
        const QRect mapa(s->Horas->mapTo(s->PainelQuando, QPoint(0, 0)), s->Horas->size());
        const QRect area(legenda->mapTo(s->PainelQuando, QPoint(0, 0)), legenda->size());
        EXPECT_GE(area.top(), mapa.bottom());
        EXPECT_LE(area.bottom(), s->DiasMes->mapTo(s->PainelQuando, QPoint(0, 0)).y());
        EXPECT_TRUE(s->PainelQuando->rect().contains(area));
        EXPECT_GE(legenda->height(), legenda->heightForWidth(legenda->width()));
        // the map paints that Monday's 10h in the legend's orange
        auto& horas = dm->Q(U("QSugHorario"));
        ASSERT_TRUE(horas.Locate(U("dia"), U("Seg")));
        EXPECT_EQ(TColor(horas.FieldByName(U("c10")).AsInteger()), TLegendaHorasBI::CorAbaixo);
        Foto(tamanho.width() == 1024 ? U("sugestoes-legenda-1024") : U("sugestoes-legenda"));
    }
    // a narrow panel puts the orange mark on a second row, never cut
    TLegendaHorasBI estreita;
    estreita.setFont(tela->font());
    const int uma = estreita.sizeHint().width();
    EXPECT_EQ(estreita.Linhas(uma), 1);
    EXPECT_EQ(estreita.Linhas(uma - 1), 2);
    EXPECT_GT(estreita.heightForWidth(uma - 1), estreita.heightForWidth(uma));
    for (const auto& p : estreita.Pecas(estreita.minimumSizeHint().width()))
        EXPECT_LE(p.Area.right(), estreita.minimumSizeHint().width());
}

// The restaurant actions' detail grids carry their captions and empty texts.
TEST_F(TelaBI, SugestoesGradesDoRestaurante) {
    TTelaSugestoesBI* s = tela->TelaSugestoes();
    ASSERT_NE(s, nullptr);
    struct Caso {
        const char* grade;
        const char* vazio;
        QStringList titulos;
        QStringList negrito;
    };
    const Caso casos[] = {
        {"grSugDetRestGarcons", "Nenhum garçom no período",
         {U("Garçom"), U("Lançados"), U("Cancelados"), U("% cancelado"), U("Cancelado (R$)"), U("Mesas"),
          U("Sem serviço"), U("Sem motivo"), U("Serviço perdido (R$)")},
         {U("Cancelado (R$)"), U("Serviço perdido (R$)")}},
        {"grSugDetRestCanais", "Sem movimento no restaurante",
         {U("Canal"), U("Pedidos"), U("Antes"), U("Valor (R$)"), U("Antes (R$)"), U("Variação %"), U("Cancel."),
          U("Cancel. (R$)")},
         {U("Valor (R$)")}},
    };
    for (const Caso& c : casos) {
        TDBGridCv2* g = s->Grades.value(U(c.grade));
        ASSERT_NE(g, nullptr) << c.grade;
        EXPECT_EQ(g->TextoVazio(), U(c.vazio));
        QStringList titulos, negrito;
        for (int i = 0; i < g->ColumnCount(); ++i) {
            titulos << g->Coluna(i)->Titulo();
            if (g->Coluna(i)->Negrito())
                negrito << g->Coluna(i)->Titulo();
        }
        EXPECT_EQ(titulos, c.titulos) << c.grade;
        EXPECT_EQ(negrito, c.negrito) << c.grade;
    }
}

TEST_F(TelaBI, ImpostosCardsListasEAbas) {
    conn().executar(U("insert into produtovenda (codvenda, codproduto, quantidade, valortotal, cst, cstpisvenda, valorpis,"
                      " valorcofins) values (105, 2, 1, 10, '102', '1', 0.5, 1), (105, 3, 1, 20, '060', '04', 0, 0)"));
    tela->Atualizar();
    Ir(pbImpostos);
    ASSERT_EQ(tela->UltimoErro(), QString());
    EXPECT_EQ(Valor(pbImpostos, 1), U("R$ 20,00"));
    EXPECT_EQ(Badge(pbImpostos, 1)->Cor(), TColor(23480));
    EXPECT_EQ(tela->Pagina(pbImpostos)->Cards[0]->Rotulo->Texto(), U("VENDAS COM ICMS"));
    auto* icms = tela->Ranking(U("lcImpIcms"));
    EXPECT_EQ(icms->Lista->Quantidade(), dm->Q(U("QImpIcms")).RecordCount());
    EXPECT_TRUE(icms->Painel->Info().startsWith(U("ICMS destacado R$ ")));
    EXPECT_EQ(tela->Ranking(U("lcImpPis"))->Painel->Info(), U("PIS R$ 0,50 · COFINS R$ 1,00"));
    // the situation chips in their colours: the first product is taxed
    auto* g = tela->Pagina(pbImpostos)->Grade;
    for (int i = 0; i < g->ColumnCount(); ++i)
        if (g->Coluna(i)->FieldName() == U("icms")) {
            const TRegraGridCv2* r = g->Coluna(i)->RegraDoChip(0);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->Cor, TColor(12416770));
        }
    Foto(U("impostos"));
    // the S.T. tab: one product, the query not run again
    const qint64 antes = conn().contadorComandos();
    tela->AbasImpostos()->setIndiceAtivo(2);
    tela->AbasImpostos()->OnMudou(tela->AbasImpostos());
    EXPECT_EQ(conn().contadorComandos(), antes);
    EXPECT_EQ(dm->Q(U("QImpProdutos")).RecordCount(), 1);
    EXPECT_EQ(tela->AbasImpostos()->Abas().Items(2)->Badge(), U("1"));
    Foto(U("impostos-st"));
    Periodo(QDate(2030, 1, 1), QDate(2030, 1, 31));
    tela->Atualizar();
    EXPECT_EQ(Valor(pbImpostos, 0), U("R$ 0,00"));
    EXPECT_EQ(icms->Lista->Quantidade(), 0);
    EXPECT_EQ(tela->AbasImpostos()->IndiceAtivo(), 2);   // the tab survives the period change
    Foto(U("impostos-vazio"));
}

TEST_F(TelaBI, PanoramaAreasEAClique) {
    tela->Atualizar();
    Ir(pbPanorama);
    ASSERT_EQ(tela->UltimoErro(), QString());
    EXPECT_EQ(tela->ListaAreas()->Quantidade(), 6);
    EXPECT_EQ(tela->Pagina(pbPanorama)->Cards[0]->Rotulo->Texto(), U("SAÚDE FINANCEIRA"));
    EXPECT_EQ(Valor(pbPanorama, 1), U("R$ 2.279,00"));
    EXPECT_EQ(tela->Ranking(U("lcPanCaixa"))->Lista->Quantidade(), 3);
    Foto(U("panorama"));
    // the loose cash book says what it holds, whole, between its title and its list,
    // also on a terminal
    for (QSize tamanho : {QSize(1280, 720), QSize(1024, 768)}) {
        tela->resize(tamanho);
        QApplication::processEvents();
        TRotuloC* nota = tela->NotaDoCaixaAvulso();
        ASSERT_NE(nota, nullptr);
        EXPECT_TRUE(nota->isVisible());
        EXPECT_EQ(nota->Texto(), U("lançamentos que não vieram de contas a pagar nem de contas a receber"));
        const QRect texto = QFontMetrics(nota->FontePrincipal())
                                .boundingRect(QRect(0, 0, nota->width(), 1000), Qt::TextWordWrap, nota->Texto());
        EXPECT_LE(texto.height(), nota->height());
        TListaCardsC* lista = tela->Ranking(U("lcPanCaixa"))->Lista;
        EXPECT_LE(nota->mapTo(tela.get(), QPoint(0, nota->height())).y(), lista->mapTo(tela.get(), QPoint(0, 0)).y());
    }
    Foto(U("panorama-nota-1024"));
    tela->resize(1280, 720);
    // "Estoque" opens nothing; "Compras" opens its page
    tela->ListaAreas()->OnCardClick(tela->ListaAreas(), 5);
    EXPECT_EQ(tela->Moldura().PaginaAtiva(), int(pbPanorama));
    tela->ListaAreas()->OnCardClick(tela->ListaAreas(), 1);
    QApplication::processEvents();
    EXPECT_EQ(tela->Menu()->IndiceAtivo(), int(pbCompras));
    EXPECT_TRUE(tela->Moldura().FPaginaPronta[size_t(pbCompras)]);
    Periodo(QDate(2030, 1, 1), QDate(2030, 1, 31));
    Ir(pbPanorama);
    tela->Atualizar();
    EXPECT_EQ(tela->ListaAreas()->Quantidade(), 6);
    EXPECT_EQ(Valor(pbPanorama, 1), U("R$ 0,00"));
    Foto(U("panorama-vazio"));
}

TEST_F(TelaBI, DatasDigitadasSoRecarregamNoAtualizar) {
    tela->Atualizar();
    const QString antes = Valor(pbPdv, 0);
    tela->DataInicial()->setValor(QDateTime(QDate(2025, 2, 1), QTime(0, 0)));
    tela->DataInicial()->OnValorMudou(tela->DataInicial());
    EXPECT_EQ(tela->SelPeriodo()->Indice(), -1);
    EXPECT_EQ(Valor(pbPdv, 0), antes);
    EXPECT_TRUE(tela->Moldura().FPaginaPronta[pbPdv]);
    tela->Atualizar();
    EXPECT_EQ(Valor(pbPdv, 0), U("R$ 2.879,00"));
    EXPECT_EQ(tela->Topo()->TextoPill(), U("01/02 a 31/03/2025"));
}

TEST_F(TelaBI, ConsultaQueFalhaMostraAMensagemEDeixaAPaginaNaoPronta) {
    conn().executar(U("alter table livrocaixa rename to livrocaixa_fora"));
    tela->Atualizar();
    Ir(pbCaixa);
    EXPECT_FALSE(tela->UltimoErro().isEmpty());
    EXPECT_FALSE(tela->Moldura().FPaginaPronta[pbCaixa]);
    EXPECT_FALSE(tela->Moldura().EsperaDePe());
    EXPECT_EQ(tela->Atualizado()->text(), U("Consultando..."));
    conn().executar(U("alter table livrocaixa_fora rename to livrocaixa"));
    Ir(pbPdv);
    Ir(pbCaixa);
    EXPECT_EQ(tela->UltimoErro(), QString());
    EXPECT_TRUE(tela->Moldura().FPaginaPronta[pbCaixa]);
}

TEST_F(TelaBI, RedimensionarMantemABordaDireitaEOMinimo) {
    tela->Atualizar();
    tela->resize(1280, 720);
    QApplication::processEvents();
    // the design size: the factor 1, the form's text at its 8 points
    EXPECT_EQ(tela->Fator(), 1.0);
    EXPECT_EQ(QFontInfo(tela->font()).pixelSize(), 11);
    auto folgaDireita = [&] {
        const QRect r = tela->Atualizado()->geometry();
        return tela->Topo()->width() - (r.x() + r.width());
    };
    const int folga = folgaDireita();
    auto* grade = tela->Pagina(pbPdv)->Grade;
    const int larguraGrade = grade->width();
    const int codigo = grade->Coluna(0)->Width();
    const int menu = tela->Menu()->width();
    tela->resize(1920, 1080);
    QApplication::processEvents();
    // everything one and a half times the design: texts, the menu, margins, columns
    EXPECT_EQ(tela->Fator(), 1.5);
    EXPECT_EQ(QFontInfo(tela->font()).pixelSize(), 17);
    EXPECT_NEAR(tela->Menu()->width(), menu * 1.5, 1);
    EXPECT_NEAR(folgaDireita(), folga * 1.5, 1);        // the right-edge label stays attached
    EXPECT_GT(grade->width(), larguraGrade * 14 / 10);   // the grid and its filling columns grow
    EXPECT_NEAR(grade->Coluna(0)->Width(), codigo * 1.5, 2);
    EXPECT_EQ(grade->LarguraDasColunas(), grade->LarguraDisponivel());
    // the grid keeps room for its footer at the footer's new height
    EXPECT_LE(grade->viewport()->geometry().bottom() + 1 + NaEscalaDe(tela.get(), 26), grade->height());
    Foto(U("pdv-1920"));
    // back at the design size the columns fit again: no sideways scrolling
    tela->resize(1280, 720);
    QApplication::processEvents();
    EXPECT_EQ(tela->Fator(), 1.0);
    EXPECT_EQ(QFontInfo(tela->font()).pixelSize(), 11);
    EXPECT_EQ(folgaDireita(), folga);
    EXPECT_EQ(tela->Menu()->width(), menu);
    EXPECT_EQ(grade->LarguraDasColunas(), grade->LarguraDisponivel());
    EXPECT_EQ(grade->Coluna(0)->Width(), codigo);
    // several size changes before the window settles: one relayout, the overlay while it redraws
    const int antes = tela->Relayouts();
    tela->resize(1400, 800);
    tela->resize(1600, 900);
    EXPECT_TRUE(tela->EsperaDaEscala());
    EXPECT_EQ(mesa_telas::TFAguardeV2::TextoAtual(), U("Ajustando a tela…"));
    QApplication::processEvents();
    EXPECT_EQ(tela->Relayouts(), antes + 1);
    EXPECT_EQ(tela->FatorArrumado(), 1.25);
    EXPECT_FALSE(tela->EsperaDaEscala());
    EXPECT_FALSE(mesa_telas::TFAguardeV2::EstaVisivel());
    // a change of the factor under 0.02 re-lays out without the overlay
    tela->resize(1610, 905);
    EXPECT_FALSE(tela->EsperaDaEscala());
    QApplication::processEvents();
    EXPECT_EQ(tela->Relayouts(), antes + 2);
    // a 1024 x 768 terminal: the width rules, 0.8 of the design; every
    // control of the filter whole and inside it
    tela->resize(1024, 768);
    QApplication::processEvents();
    EXPECT_EQ(tela->size(), QSize(1024, 768));
    EXPECT_EQ(tela->Fator(), 0.8);
    EXPECT_EQ(QFontInfo(tela->font()).pixelSize(), 9);
    EXPECT_NEAR(tela->Menu()->width(), menu * 0.8, 1);
    auto* filtro = tela->findChild<QWidget*>(QStringLiteral("pnFiltro"));
    ASSERT_TRUE(filtro);
    for (QWidget* w : filtro->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(filtro) || w->objectName() == QStringLiteral("lbAte"))
            continue;
        EXPECT_TRUE(filtro->rect().contains(w->geometry())) << w->objectName().toStdString();
        EXPECT_GE(w->height(), 20) << w->objectName().toStdString();
        EXPECT_GE(w->height(), QFontMetrics(w->font()).height()) << w->objectName().toStdString();
    }
    tela->resize(500, 300);
    QApplication::processEvents();
    EXPECT_GE(tela->width(), 768);
    EXPECT_GE(tela->height(), 432);
    EXPECT_EQ(tela->Fator(), 0.6);
    // at the least factor the whole dashboard fits its least window
    const QSize minimo = tela->layout()->totalMinimumSize();
    EXPECT_LE(minimo.width(), 768);
    EXPECT_LE(minimo.height(), 432);
    EXPECT_LE(tela->minimumSizeHint().width(), 1024);
    EXPECT_LE(tela->minimumSizeHint().height(), 768);
    // placement: below the form above, never smaller than the minimum
    QWidget acima;
    acima.setGeometry(0, 0, 1920, 100);
    TFBIV2 outra(*dm, &acima, pasta.arquivo(QStringLiteral("arquivo.ini")));
    outra.OcuparAreaDeTrabalho(QRect(0, 0, 1920, 1040));
    EXPECT_GE(outra.geometry().top(), acima.frameGeometry().bottom());
    EXPECT_GE(outra.height(), 432);
}

} // namespace
} // namespace mesalto::bi

namespace mesalto::bi {
namespace {

class TelaRestBI : public TelaBI {
protected:
    void SetUp() override {
        TelaBI::SetUp();
        teste::ExecutarBI(conn(), U(
            "insert into setor (codsetor, setor) values (901, 'COZINHA'), (902, 'BAR');"
            "insert into grupo (codgrupo, nomegrupo, codsetor) values"
            " (901, 'PRATOS PRINCIPAIS DA CASA E DO CHEF', 901), (902, 'BEBIDAS', 902);"
            "insert into produto (codproduto, descricao, codgrupo) values (901, 'FILE', 901), (902, 'SUCO', 902);"
            "insert into vendedor (codvendedor, nome) values (901, 'JOAO PEREIRA LIMA'), (902, 'MARIA DA SILVA');"
            "insert into mesa (codmesa, nome) values (901, '7'), (902, 'VARANDA');"
            "insert into cliente (codcliente, razaosocialnome, bairro, celular) values"
            " (901, 'ANA LUIZA COSTA', 'centro', '11999990000');"
            "insert into pedido (codpedido, codmesa, codvendedor, codcliente, fechado, cancelado, valortotalnf,"
            " numpessoas, valortotalcomissao, dataemisao, datahoraabertura, datahorafechamento) values"
            " (901, 901, 901, 901, true, false, 100, 2, 10, '2025-03-10', '2025-03-10 19:00', '2025-03-10 20:00'),"
            " (902, 902, 902, null, true, false, 200, 3, 20, '2025-03-11', '2025-03-11 20:10', '2025-03-11 20:40'),"
            " (906, 902, 901, null, true, true, 80, 1, 0, '2025-03-15', '2025-03-15 20:00', '2025-03-15 21:00');"
            "insert into produtopedido (codpedido, codproduto, codvendedor, quantidade, valortotal, situacao) values"
            " (901, 901, 0, 2, 60, 'Válido'), (901, 902, 902, 1, 40, 'Válido'), (902, 902, null, 3, 120, 'Válido'),"
            " (902, 901, null, 1, 80, 'Válido');"
            "insert into entrega (codentrega, tipo, status, taxatotalgeral, taxaentrega, codcliente,"
            " datahorasolicitacao, datahorafechamento) values"
            " (911, 'ENTREGA', 'FECHADA', 60, 5, 901, '2025-03-10 19:30', '2025-03-10 20:10'),"
            " (912, 'BALCAO', 'FECHADA', 30, 0, null, '2025-03-11 12:00', '2025-03-11 12:05');"
            "insert into produtoentrega (codentrega, codproduto, quantidade, valortotal) values"
            " (911, 901, 1, 30), (912, 902, 2, 30)"));
        // the chip form the queries give a group name over 23 characters, and
        // the items' filter by it
        reticenciasProprias << U("PRATOS PRINCIPAIS DA C…") << U("1 produto · Grupo: PRATOS PRINCIPAIS DA C…");
        // a new window, so that its menu sees the restaurant's movement
        tela.reset();
        tela = std::make_unique<TFBIV2>(*dm, nullptr, pasta.arquivo(QStringLiteral("arquivo.ini")));
        tela->show();
        Periodo(QDate(2025, 3, 1), QDate(2025, 3, 31));
    }
    TDBGridCv2* G(int i) { return tela->GradeRestaurante(i); }
};

TEST_F(TelaRestBI, CardsListasAbasEOCliqueNoGrupo) {
    tela->Atualizar();
    Ir(pbRestaurante);
    ASSERT_EQ(tela->UltimoErro(), QString());
    EXPECT_TRUE(tela->Menu()->Itens().Item(pbRestaurante)->Visivel());
    EXPECT_EQ(Valor(pbRestaurante, 0), U("R$ 390,00"));
    EXPECT_EQ(tela->Pagina(pbRestaurante)->Cards[1]->Sub->Texto(), U("2 mesas"));
    auto* canais = tela->Ranking(U("lcRestCanais"));
    EXPECT_EQ(canais->Lista->Quantidade(), 3);
    EXPECT_EQ(canais->Painel->Info(), U("serviço R$ 30,00 · taxas R$ 5,00"));
    EXPECT_EQ(canais->Rodape->Texto(), U("Cancelados: 1 atendimento · R$ 80,00"));
    EXPECT_EQ(tela->Ranking(U("lcRestGarcons"))->Painel->Info(), U("Maria · 5 itens"));
    EXPECT_EQ(tela->Pagina(pbRestaurante)->PainelGrafico->Info(), U("pico às 20h · 51,3% do dia"));
    EXPECT_EQ(tela->AbasRestaurante()->Abas().Items(0)->Badge(), QString());
    EXPECT_EQ(tela->AbasRestaurante()->Abas().Items(1)->Badge(), U("2"));
    EXPECT_EQ(tela->Pagina(pbRestaurante)->PainelGrade->Info(), U("clique num grupo para ver os itens dele"));
    Foto(U("restaurante"));

    // a click on the cut group: the items of that group on their tab
    auto& grupos = dm->Q(U("QRestGrupos"));
    ASSERT_TRUE(grupos.Locate(U("grupo"), U("PRATOS PRINCIPAIS DA CASA E DO CHEF")));
    tela->GruposDoRestauranteClicados();
    EXPECT_EQ(tela->AbasRestaurante()->IndiceAtivo(), 1);
    EXPECT_EQ(dm->Q(U("QRestItens")).RecordCount(), 1);
    EXPECT_EQ(dm->Q(U("QRestItens")).FieldByName(U("descricao")).AsString(), U("FILE"));
    EXPECT_TRUE(G(2)->TemFiltrosDeColuna());
    EXPECT_TRUE(tela->Pagina(pbRestaurante)->PainelGrade->Info().startsWith(U("1 produto · ")));
    EXPECT_EQ(tela->AbasRestaurante()->Abas().Items(1)->Badge(), U("1"));
    Foto(U("restaurante-itens"));

    tela->AbasRestaurante()->setIndiceAtivo(3);
    tela->AbasRestaurante()->OnMudou(tela->AbasRestaurante());
    EXPECT_EQ(tela->Pagina(pbRestaurante)->PainelGrade->Info(), U("quem mais comandou: Maria da Silva · 5 itens"));
    Foto(U("restaurante-garcons"));
    // people are named beside their initials (customers, waiters, couriers)
    for (int i : {3, 4, 6}) {
        int pessoas = 0;
        for (int c = 0; c < G(i)->ColumnCount(); ++c)
            if (G(i)->Coluna(c)->Tipo() == tcAvatar) {
                ++pessoas;
                EXPECT_TRUE(G(i)->Coluna(c)->MostrarNome()) << i;
            }
        EXPECT_EQ(pessoas, 1) << i;
    }

    Periodo(QDate(2030, 1, 1), QDate(2030, 1, 31));
    tela->Atualizar();
    EXPECT_EQ(Valor(pbRestaurante, 0), U("R$ 0,00"));
    EXPECT_EQ(canais->Lista->Quantidade(), 0);
    EXPECT_EQ(canais->Rodape->Texto(), U("Nenhum cancelamento no período"));
    EXPECT_EQ(tela->Pagina(pbRestaurante)->PainelGrafico->Info(), QString());
    Foto(U("restaurante-vazio"));
}

// Opened on the restaurant page (as the restaurant screens open it), a refresh
// keeps the period's last day: the dates show their times there.
TEST_F(TelaRestBI, NoRestauranteORefrescoContaOUltimoDia) {
    teste::ExecutarBI(conn(), U(
        "insert into pedido (codpedido, codmesa, codvendedor, fechado, cancelado, valortotalnf, numpessoas,"
        " dataemisao, datahoraabertura, datahorafechamento) values"
        " (907, 901, 901, true, false, 50, 1, '2025-03-31', '2025-03-31 20:00', '2025-03-31 21:00')"));
    tela->AbrirNaPagina(pbRestaurante);
    Periodo(QDate(2025, 3, 1), QDate(2025, 3, 31));
    tela->Atualizar();
    ASSERT_EQ(tela->UltimoErro(), QString());
    EXPECT_EQ(tela->DataFinal()->Formato(), TFormatoDataC::fdDataHora);
    EXPECT_EQ(tela->Topo()->TextoPill(), U("Março/2025"));
    EXPECT_EQ(Valor(pbRestaurante, 0), U("R$ 440,00"));
    Ir(pbPdv);
    EXPECT_EQ(tela->DataFinal()->Formato(), TFormatoDataC::fdData);
}

// A channel list lower than its cards opens at its first channel: the list
// was scrolled while its page was not laid out yet. (A short window scales the
// cards down with it, so the list is held low here.)
TEST_F(TelaRestBI, ListaDeCanaisAbreNoPrimeiroCanal) {
    tela->resize(1280, 600);
    QApplication::processEvents();
    auto* canais = tela->Ranking(U("lcRestCanais"));
    canais->Lista->setMaximumHeight(NaEscalaDe(tela.get(), canais->Def().AlturaCard * 2));
    tela->Atualizar();
    Ir(pbRestaurante);
    ASSERT_EQ(canais->Lista->Quantidade(), 3);
    ASSERT_LT(canais->Lista->AlturaVisivel(), canais->Lista->RetanguloDe(2).bottom());
    EXPECT_EQ(canais->Lista->PosicaoRolagem(), 0);
    EXPECT_EQ(dm->Q(U("QRestCanais")).RecNo(), 1);
    Foto(U("restaurante-600"));
}

// The restaurant page and each of its tabs, over the month and empty.
TEST_F(TelaRestBI, CadaAbaSemTextoCortadoNoMesENoVazio) {
    CadaAbaSemDefeitos(pbRestaurante, tela->AbasRestaurante(), U("restaurante"),
                       {"resumo", "itens", "clientes", "garcons", "mesas", "entregadores"},
                       U("Sem movimento no período"));
}

TEST_F(TelaRestBI, SugestoesComOTemaRestaurante) {
    // three tables closed without service charge against five with it
    teste::ExecutarBI(conn(), U(
        "insert into pedido (codpedido, codvendedor, fechado, cancelado, valortotalnf, valortotalproduto,"
        " valortotalcomissao, dataemisao) values"
        " (921, 901, true, false, 100, 100, 0, '2025-03-20'), (922, 901, true, false, 100, 100, 0, '2025-03-21'),"
        " (923, 901, true, false, 100, 100, 0, '2025-03-22'), (924, 902, true, false, 220, 200, 20, '2025-03-20'),"
        " (925, 902, true, false, 220, 200, 20, '2025-03-21'), (926, 902, true, false, 220, 200, 20, '2025-03-22')"));
    tela->Atualizar();
    Ir(pbSugestoes);
    ASSERT_EQ(tela->UltimoErro(), QString());
    TTelaSugestoesBI* s = tela->TelaSugestoes();
    EXPECT_EQ(s->Tema->Opcoes().size(), 8);
    EXPECT_EQ(s->Tema->Opcoes().filter(U("Restaurante")).size(), 1);
    s->Folha->Duracao = 0;
    s->AbrirDetalhe(8);
    QApplication::processEvents();
    ASSERT_EQ(s->GradeVisivel(), s->Grades.value(U("grSugDetRestGarcons")));
    // only the waiters who closed tables without service, the most lost on top
    auto& g = dm->Q(U("QSugRestGarcons"));
    EXPECT_EQ(g.RecordCount(), 1);
    EXPECT_EQ(g.FieldByName(U("garcom")).AsString(), U("JOAO PEREIRA LIMA"));
    Foto(U("sugestoes-restaurante"));
}

TEST_F(TelaRestBI, PorSetorOCliqueListaOSetor) {
    tela->Atualizar();
    Ir(pbRestaurante);
    tela->SelClassificacao()->setIndice(1);
    tela->SelClassificacao()->OnMudou(tela->SelClassificacao());
    QApplication::processEvents();
    ASSERT_EQ(tela->UltimoErro(), QString());
    auto& grupos = dm->Q(U("QRestGrupos"));
    ASSERT_TRUE(grupos.Locate(U("grupo"), U("COZINHA")));
    tela->GruposDoRestauranteClicados();
    auto& itens = dm->Q(U("QRestItens"));
    ASSERT_EQ(itens.RecordCount(), 1);
    EXPECT_EQ(itens.FieldByName(U("setor")).AsString(), U("COZINHA"));
    Foto(U("restaurante-setor"));
}

} // namespace
} // namespace mesalto::bi

namespace mesalto::bi {
namespace {

class TelaPedBI : public TelaBI {
protected:
    void SetUp() override {
        TelaBI::SetUp();
        teste::ExecutarBI(conn(), U(
            "insert into vendedor (codvendedor, nome) values (901, 'JOAO PEREIRA LIMA'), (902, 'MARIA DA SILVA');"
            "insert into pedidovenda (codpedidovenda, tipo, status, valortotalpedido, codcliente, nomecliente,"
            " codvendedor, codformapagamento, datapedido) values"
            " (901, 'P', 'F', 100, null, 'BALCAO', 901, 1, '2025-03-05 10:00'),"
            " (902, 'P', 'E', 200, null, 'JOAO', 901, 3, '2025-03-06 10:00'),"
            " (903, 'P', 'A', 70, null, null, 902, 1, '2025-03-08 10:00'),"
            " (904, 'O', 'A', 80, null, null, 902, 1, '2025-03-10 11:00');"
            "insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valortotal) values"
            " (901, 1, 2, 100), (902, 2, 1, 200)"));
        tela.reset();
        tela = std::make_unique<TFBIV2>(*dm, nullptr, pasta.arquivo(QStringLiteral("arquivo.ini")));
        tela->show();
        Periodo(QDate(2025, 3, 1), QDate(2025, 3, 31));
    }
};

// The orders page and each of its tabs, over the month and empty.
TEST_F(TelaPedBI, CadaAbaSemTextoCortadoNoMesENoVazio) {
    CadaAbaSemDefeitos(pbPedidos, tela->AbasPedidos(), U("pedidos"), {"produtos", "clientes", "vendedores", "pagamentos"},
                       U("Sem pedidos fechados no período"));
}

TEST_F(TelaPedBI, CardsListasEAbas) {
    tela->Atualizar();
    Ir(pbPedidos);
    ASSERT_EQ(tela->UltimoErro(), QString());
    EXPECT_TRUE(tela->Menu()->Itens().Item(pbPedidos)->Visivel());
    EXPECT_EQ(Valor(pbPedidos, 0), U("R$ 300,00"));
    EXPECT_EQ(Valor(pbPedidos, 3), U("R$ 70,00"));
    EXPECT_EQ(Badge(pbPedidos, 3)->Texto(), U("18,9%"));
    EXPECT_EQ(Badge(pbPedidos, 3)->Cor(), Paleta.Alerta);
    auto* sit = tela->Ranking(U("lcPedSituacao"));
    EXPECT_EQ(sit->Lista->Quantidade(), 4);
    EXPECT_EQ(sit->Painel->Info(), U("R$ 370,00"));
    EXPECT_EQ(tela->Ranking(U("lcPedVendedores"))->Painel->Info(), U("2 vendedores"));
    EXPECT_EQ(tela->Pagina(pbPedidos)->PainelGrafico->Info(), U("pico em 06/03 · R$ 200,00"));
    EXPECT_EQ(tela->AbasPedidos()->Abas().Items(3)->Badge(), U("2"));
    Foto(U("pedidos"));
    tela->AbasPedidos()->setIndiceAtivo(1);
    tela->AbasPedidos()->OnMudou(tela->AbasPedidos());
    EXPECT_EQ(tela->Pagina(pbPedidos)->PainelGrade->Info(), U("maior cliente: Joao · R$ 200,00"));
    Foto(U("pedidos-clientes"));
    Periodo(QDate(2030, 1, 1), QDate(2030, 1, 31));
    tela->Atualizar();
    EXPECT_EQ(Valor(pbPedidos, 0), U("R$ 0,00"));
    EXPECT_EQ(sit->Lista->Quantidade(), 0);
    Foto(U("pedidos-vazio"));
}

} // namespace
} // namespace mesalto::bi
