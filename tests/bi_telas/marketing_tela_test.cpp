// The dashboard's marketing page offscreen over a month of customers (the
// period ends on 31/03/2025) and an empty month: cards, the action and profile
// lists, the products grid, and the detail sheet opened by a click on an
// action, on its button and on a profile, closed by its button and by a page
// or period change. Pictures in <build>/snapshots/bi/.
#include "suporte/retrato_verificado.h"
#include "bi_telas/tela_bi.h"
#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/folha.h"
#include "controles/foundation/menu_lateral.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/coluna.h"
#include "controles/grid/data.h"
#include "controles/grid/db_grid.h"
#include "controles/grid/grid.h"
#include "controles/grid/icone_solto.h"
#include "controles/grid/rotulo.h"
#include "suporte/banco_teste.h"
#include "suporte/marketing_bi.h"
#include "bi/texto_legivel.h"
#include "cards_acao_teste.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

using namespace mesalto::controles;
QString U(const char* s) { return QString::fromUtf8(s); }

class TelaMktBI : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        teste::SemearVendasBI(conn());
        teste::SemearMarketingBI(conn(), true);
        dm = std::make_unique<TDMBIV2>(conn());
        tela = std::make_unique<TFBIV2>(*dm, nullptr, pasta.arquivo(QStringLiteral("arquivo.ini")));
        tela->show();
        Periodo(QDate(2025, 3, 1), QDate(2025, 3, 31));
        tela->Atualizar();
        tela->Menu()->Selecionar(pbMarketing);
        QApplication::processEvents();
        m = tela->TelaMarketing();
        ASSERT_NE(m, nullptr);
        m->Detalhe->Folha->Duracao = 0;   // the pictures show the sheet in place
    }
    void Periodo(QDate a, QDate b) {
        tela->DataInicial()->setValor(QDateTime(a, QTime(0, 0)));
        tela->DataFinal()->setValor(QDateTime(b, QTime(23, 59)));
        tela->Moldura().dtPeriodoMudou(QDateTime(a, QTime(0, 0)), QDateTime(b, QTime(23, 59)));
    }
    void Foto(const char* nome) {
        QApplication::processEvents();
        // the detail sheets slide over the page with no curtain
        mesalto::teste::RegrasDoRetrato regras;
        for (const TFolhaC* f : tela->findChildren<TFolhaC*>())
            regras.sobrepoem << f;
        mesalto::teste::RetratarNasDuasTelas(tela.get(), QStringLiteral("bi"), QStringLiteral("%1").arg(U(nome)), regras);
    }
    static void Clicar(QWidget* w, QPoint p) {
        QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent solta(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &solta);
        QApplication::processEvents();
    }
    // A click in the middle of a card's upper half (away from its button).
    static void ClicarNoCard(TListaCardsC* l, int i) {
        const QRect r = l->TelaDe(l->RetanguloDe(i));
        Clicar(l, QPoint(r.left() + r.width() / 3, r.top() + 12));
    }
    QString Valor(int card) { return tela->Pagina(pbMarketing)->Cards[card]->Valor->Texto(); }
    TBadgeC* Badge(int card) { return tela->Pagina(pbMarketing)->Cards[card]->Badge; }
    TDBGridCv2* Grade(const char* nome) { return m->Detalhe->Grades.value(U(nome)); }
    QStringList Visiveis(TDBGridCv2* g) {
        QStringList r;
        for (int i = 0; i < g->ColumnCount(); ++i)
            if (g->Coluna(i)->Visible())
                r << g->Coluna(i)->FieldName();
        return r;
    }
    teste::PastaTemporaria pasta;
    std::unique_ptr<TDMBIV2> dm;
    std::unique_ptr<TFBIV2> tela;
    TTelaMarketingBI* m = nullptr;
};

TEST_F(TelaMktBI, PaginaDoMesEFolhaDaAcaoEDoPerfil) {
    ASSERT_EQ(tela->UltimoErro(), QString());
    EXPECT_TRUE(tela->Menu()->Itens().Item(pbMarketing)->Visivel());
    EXPECT_EQ(tela->Pagina(pbMarketing)->Cards[0]->Rotulo->Texto(), U("CLIENTES ATIVOS"));
    EXPECT_EQ(Valor(0), U("6"));
    EXPECT_EQ(Badge(0)->Texto(), U("+1 novo"));
    EXPECT_EQ(Badge(0)->Cor(), Paleta.Sucesso);
    EXPECT_EQ(Valor(1), U("19,6%"));
    EXPECT_EQ(Valor(2), U("3"));
    EXPECT_EQ(tela->Pagina(pbMarketing)->Cards[2]->Sub->Texto(), U("até 30/04"));
    EXPECT_EQ(Valor(3), U("R$ 67,98"));
    EXPECT_EQ(Valor(4), U("66,7%"));
    EXPECT_EQ(Badge(4)->Texto(), U("2 sem"));
    EXPECT_EQ(Badge(4)->Cor(), Paleta.Alerta);
    EXPECT_EQ(m->Acoes->Quantidade(), 14);
    EXPECT_EQ(m->PainelAcoes->Info(), U("14 ações · por prioridade"));
    EXPECT_EQ(m->Perfis->Lista->Quantidade(), 5);
    EXPECT_EQ(m->Perfis->Painel->Info(), U("7 clientes em 12 meses"));
    EXPECT_EQ(m->PainelProdutos->Info(), U("30 dias · 34 cupons"));
    EXPECT_EQ(dm->Q(U("QMktProdutos")).RecordCount(), 3);
    EXPECT_EQ(Grade("grMktDetData")->Coluna(1)->Titulo(), U("Semana 2024 (R$)"));
    Foto("bi-marketing");
    // the fourteen actions' titles on up to two lines, nothing else cut
    EXPECT_EQ(teste::DefeitosDosCardsDeAcao(m->Acoes, U("Mkt")).join(U(" | ")), QString());

    // a click on the birthday card opens its customers, nearest first
    ClicarNoCard(m->Acoes, 2);
    ASSERT_TRUE(m->Detalhe->Folha->Aberta());
    EXPECT_EQ(m->Detalhe->GradeVisivel(), Grade("grMktDetClientes"));
    EXPECT_EQ(Visiveis(Grade("grMktDetClientes")),
              (QStringList{"nome", "celular", "perfil", "valor_mes", "aniversario"}));
    EXPECT_EQ(m->Detalhe->Rotulo->Texto(), U("MENSAGEM"));
    EXPECT_EQ(m->Detalhe->Rotulo->Cor(), TColor(5209390));
    EXPECT_EQ(m->Detalhe->Icone->Icone(), icCubo);
    EXPECT_EQ(m->Detalhe->Quando->Texto(), U("Hoje"));
    EXPECT_EQ(m->Detalhe->Quando->CorTexto(), TColor(2960803));
    EXPECT_EQ(m->Detalhe->Titulo->Texto(), U("Parabenizar 3 aniversariantes até 30/04"));
    EXPECT_EQ(m->Detalhe->Impacto->Texto(), U("3 de 3"));
    EXPECT_EQ(m->Detalhe->PainelGrade->Titulo(), U("Aniversariantes dos próximos 30 dias"));
    EXPECT_EQ(m->Detalhe->PainelGrade->Info(), U("o mais próximo no topo"));
    EXPECT_EQ(dm->Q(U("QMktClientes")).FieldByName(U("nome")).AsString(), U("ANA LUIZA COSTA"));
    // the columns shown fit the sheet side by side, none pushed out of sight
    int largura = 0;
    for (int i = 0; i < Grade("grMktDetClientes")->ColumnCount(); ++i)
        if (Grade("grMktDetClientes")->Coluna(i)->Visible())
            largura += Grade("grMktDetClientes")->Coluna(i)->Width();
    EXPECT_LE(largura, Grade("grMktDetClientes")->LarguraDisponivel());
    Foto("bi-marketing-acao");

    // its close button
    Clicar(m->Detalhe->BotaoFechar, m->Detalhe->BotaoFechar->rect().center());
    EXPECT_FALSE(m->Detalhe->Folha->Aberta());

    // the button of the first card: the commemorative date's groups, the week in the caption
    const QRect r = m->Acoes->TelaDe(m->Acoes->RetanguloDe(0));
    Clicar(m->Acoes, QPoint(r.right() - 70, r.top() + 89));
    ASSERT_TRUE(m->Detalhe->Folha->Aberta());
    EXPECT_EQ(m->Detalhe->GradeVisivel(), Grade("grMktDetData"));
    EXPECT_EQ(m->Detalhe->Rotulo->Texto(), U("CALENDÁRIO"));
    EXPECT_EQ(m->Detalhe->Quando->Texto(), U("Faltam 20 dias"));
    EXPECT_EQ(m->Detalhe->PainelGrade->Info(), U("a semana até 31/03/2024 contra a média das 8 semanas antes"));
    EXPECT_EQ(Visiveis(Grade("grMktDetData")).size(), 5);

    // a profile card: its customers, the sheet in the profile's colour without timing
    ClicarNoCard(m->Perfis->Lista, 0);
    ASSERT_TRUE(m->Detalhe->Folha->Aberta());
    EXPECT_EQ(m->Detalhe->GradeVisivel(), Grade("grMktDetClientes"));
    EXPECT_EQ(Visiveis(Grade("grMktDetClientes")),
              (QStringList{"nome", "celular", "visitas_90", "valor_90", "ultima", "ritmo"}));
    EXPECT_EQ(m->Detalhe->Rotulo->Texto(), U("PERFIL"));
    EXPECT_EQ(m->Detalhe->Rotulo->Cor(), TColor(5209390));
    EXPECT_EQ(m->Detalhe->Quando->Texto(), QString());
    EXPECT_EQ(m->Detalhe->Titulo->Texto(), U("Fiéis: 2 clientes"));
    EXPECT_EQ(m->Detalhe->Impacto->Texto(), U("R$ 1.440"));
    EXPECT_EQ(m->Detalhe->PainelGrade->Titulo(), U("Os clientes do perfil"));
    EXPECT_EQ(dm->Q(U("QMktClientes")).RecordCount(), 2);
    Foto("bi-marketing-perfil");

    // another page closes it at once
    tela->Menu()->Selecionar(pbPdv);
    QApplication::processEvents();
    EXPECT_FALSE(m->Detalhe->Folha->Aberta());
    tela->Menu()->Selecionar(pbMarketing);
    QApplication::processEvents();
    ClicarNoCard(m->Acoes, 3);
    ASSERT_TRUE(m->Detalhe->Folha->Aberta());

    // so does another period; the empty month has nothing to open
    Periodo(QDate(2030, 1, 1), QDate(2030, 1, 31));
    tela->Atualizar();
    QApplication::processEvents();
    EXPECT_FALSE(m->Detalhe->Folha->Aberta());
    EXPECT_EQ(m->Acoes->Quantidade(), 0);
    EXPECT_EQ(m->Acoes->TextoVazio(), U("Nenhuma ação até esta data"));
    EXPECT_EQ(m->PainelAcoes->Info(), U("0 ações · por prioridade"));
    EXPECT_EQ(Valor(0), U("0"));
    EXPECT_EQ(Badge(0)->Texto(), U("nenhum novo"));
    EXPECT_EQ(Valor(3), U("—"));
    EXPECT_EQ(Valor(4), U("—"));
    EXPECT_EQ(m->PainelProdutos->Info(), U("30 dias"));
    ClicarNoCard(m->Perfis->Lista, 0);   // a profile of 0 customers
    EXPECT_FALSE(m->Detalhe->Folha->Aberta());
    Foto("bi-marketing-vazio");
}

} // namespace
} // namespace mesalto::bi
