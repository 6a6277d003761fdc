/*
 * Shows the menu setup window: groups on the left, the current group's products on the right, and
 * a footer that saves or discards. The state being edited lives in FModelo; the cards carry just a
 * key, and FGruposCards and FProdutosCards translate a card position into a model index. A click
 * first selects the card in the model, then acts on the zone that was hit, and changes that affect
 * the cards end in RecarregarCards, which rebuilds both lists and the footer. The Zona functions
 * serve painting, clicks and hints alike, so a change of geometry there reaches all three.
 */
#include "cardapio_telas/configuracao_cardapio.h"

#include "cardapio_telas/galeria_imagens.h"
#include "cardapio_telas/wizard_montado.h"
#include "cardapio_telas/wizard_tamanhos.h"
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/lista_suspensa.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/cabecalho_assistente.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/imagem_png.h"
#include "controles/foundation/paleta.h"
#include "impressao_telas/escolher_impressoras.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/dialogos.h"
#include "shell/dm_conexao.h"
#include "shell/principal_servicos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QFontMetrics>
#include <QPainter>

namespace mesalto::cardapio_telas {

using namespace controles;
using cardapio::TGrupoCardapio;
using cardapio::TProdutoCardapio;

namespace {

QColor cor(TColor c) { return ParaQColor(c); }

// Draws a rounded label in one colour: border and text in full, with a fill at alpha 40 of 255
// when solida, else fully transparent. The text is cut with an ellipsis 8 pixels short of the
// width, to stay clear of the round ends.
void pilula(QPainter& p, const QRect& r, const QString& texto, TColor c, bool solida)
{
    QColor base = cor(c);
    QColor fundo = base;
    fundo.setAlpha(solida ? 40 : 0);
    p.setPen(QPen(base, 1));
    p.setBrush(fundo);
    p.drawRoundedRect(r, r.height() / 2.0, r.height() / 2.0);
    p.setPen(base);
    p.drawText(r, Qt::AlignCenter, p.fontMetrics().elidedText(texto, Qt::ElideRight, r.width() - 8));
}

// The settings both lists share; just the card height differs. Dragging is turned on here, which
// is why both lists also need an OnReordenar handler.
TListaCardsC* lista(QWidget* pai, const QString& nome, int altura)
{
    auto* l = new TListaCardsC(pai);
    l->setObjectName(nome);
    l->setLayout(lcLista);
    l->setAlturaCard(altura);
    l->setEspacamento(8);
    l->setEspacoVertical(6);
    l->setMargem(8);
    l->setMostrarMarcador(false);
    l->ReordenarPorArraste = true;
    return l;
}

} // namespace

// Builds the window at fixed coordinates, wires the handlers and the photo caches, and calls
// Carregar last, so that the first fill finds all of them in place.
TFConfiguracaoCardapio::TFConfiguracaoCardapio(bd::Conexao& c, cardapio::TPublicoCardapioC publico, QWidget* pai)
    : QDialog(pai), m_c(c), FModelo(c, publico)
{
    setObjectName(QStringLiteral("FConfiguracaoCardapio"));
    setWindowTitle(QStringLiteral("Configurar cardápio"));
    // Within a 1024 x 768 terminal, the footer's buttons whole.
    resize(1000, 680);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, cor(Paleta.SuperficieArea));
    setPalette(pal);

    // The windows opened from here are reached through function members, so the handlers below
    // depend on their result and not on a class. A true result means that something was changed or
    // chosen.
    FnGaleriaGrupo = [](int cod, const QString& n) { return AbrirGaleriaGrupo(cod, n); };
    FnGaleriaProduto = [](int cod, const QString& n) { return AbrirGaleriaProduto(cod, n); };
    FnTiposTamanhos = [](int cod) { return TFWizardTiposTamanhos::Executar(cod); };
    FnProdutoMontado = [](int cod) { return TFWizardProdutoMontado::Executar(cod); };
    FnEscolherImpressoras = [this](const QString& alvo, QList<int>& ids) {
        return impressao::TFEscolherImpressoras::Executar(FModelo.Vinculos(), alvo,
                                                          [this] { FModelo.RecarregarCadastroImpressoras(); }, {}, ids);
    };

    hdrTopo = new TWizardHeaderC(this);
    hdrTopo->setObjectName(QStringLiteral("hdrTopo"));
    hdrTopo->setEyebrow(QStringLiteral("CARDÁPIO"));
    hdrTopo->setTitulo(QStringLiteral("O que aparece, e em que ordem"));
    hdrTopo->setGeometry(0, 0, 1000, 64);

    pnGrupos = new TPanelTituloC(this);
    pnGrupos->setObjectName(QStringLiteral("pnGrupos"));
    pnGrupos->setTitulo(QStringLiteral("Grupos"));
    pnGrupos->setGeometry(12, 72, 380, 520);
    edBuscaGrupo = new TEditC(pnGrupos);
    edBuscaGrupo->setObjectName(QStringLiteral("edBuscaGrupo"));
    edBuscaGrupo->setTextHint(QStringLiteral("Pesquisar grupo..."));
    edBuscaGrupo->setGeometry(10, 32, 360, 30);
    // The printers button has a row of its own under the subtitle, which
    // then reads whole.
    lstGrupos = lista(pnGrupos, QStringLiteral("lstGrupos"), 92);
    lstGrupos->setGeometry(10, 68, 360, 444);
    lstGrupos->setImagens(&cacheFotoGrupo);
    lstGrupos->setTextoVazio(QStringLiteral("Nenhum grupo"));
    lstGrupos->setSubtextoVazio(QStringLiteral("Cadastre um grupo para parametrizar o cardápio"));

    pnProdutos = new TPanelTituloC(this);
    pnProdutos->setObjectName(QStringLiteral("pnProdutos"));
    pnProdutos->setTitulo(QStringLiteral("Produtos"));
    pnProdutos->setGeometry(400, 72, 588, 520);
    lblAviso = new QLabel(QStringLiteral("   Este grupo está desligado: nada daqui aparece, mesmo marcado."), pnProdutos);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setGeometry(10, 30, 568, 20);
    lblAviso->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(cor(Paleta.Alerta).name()));
    edBuscaProduto = new TEditC(pnProdutos);
    edBuscaProduto->setObjectName(QStringLiteral("edBuscaProduto"));
    edBuscaProduto->setTextHint(QStringLiteral("Pesquisar produto por nome ou código..."));
    edBuscaProduto->setGeometry(10, 54, 568, 30);
    lstProdutos = lista(pnProdutos, QStringLiteral("lstProdutos"), 84);
    lstProdutos->setGeometry(10, 90, 568, 422);
    lstProdutos->setImagens(&cacheFotoProduto);
    lstProdutos->setTextoVazio(QStringLiteral("Escolha um grupo"));
    lstProdutos->setSubtextoVazio(QStringLiteral("Os produtos do grupo selecionado aparecem aqui"));

    auto* lblFoto = new QLabel(QStringLiteral("A foto é a única coisa que grava na hora: clique nela no card para trocar."), this);
    lblFoto->setObjectName(QStringLiteral("lblFoto"));
    lblFoto->setGeometry(16, 600, 560, 20);
    lblRodape = new QLabel(this);
    lblRodape->setObjectName(QStringLiteral("lblRodape"));
    lblRodape->setGeometry(16, 630, 548, 34);
    lblRodape->setStyleSheet(QStringLiteral("font-weight: bold"));
    // The footer buttons share one row and height; only name, text, style, x and width vary.
    auto botao = [this](const QString& nome, const QString& texto, TEstiloBotaoC estilo, int x, int w) {
        auto* b = new TBotaoFocoC(this);
        b->setObjectName(nome);
        b->setTexto(texto);
        b->setEstilo(estilo);
        b->setGeometry(x, 626, w, 38);
        return b;
    };
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"), ebSecundario, 576, 110);
    btnDescartar = botao(QStringLiteral("btnDescartar"), QStringLiteral("Descartar"), ebSecundario, 694, 110);
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar alterações"), ebPrimario, 812, 176);
    btnSair->OnClick = [this] { close(); };
    btnDescartar->OnClick = [this] { Descartar(); };
    btnSalvar->OnClick = [this] { Salvar(); };

    // Cards
    lstGrupos->OnDesenharCard = [this](TListaCardsC*, QPainter& p, const QRect& r, const TDadosCardC& d, bool& t) {
        desenharGrupo(p, r, d.Indice);
        t = true;
    };
    lstProdutos->OnDesenharCard = [this](TListaCardsC*, QPainter& p, const QRect& r, const TDadosCardC& d, bool& t) {
        desenharProduto(p, r, d.Indice);
        t = true;
    };
    // The card is selected before the zones are tested, because the three actions work on the
    // model's current group and not on i. Selecting another group reloads the cards, yet i is
    // still used afterwards, so that reload has to keep the clicked group at the same position.
    lstGrupos->OnCardClickXY = [this](TListaCardsC* l, int i, int x, int y, bool& t) {
        lstGruposCardClick(i);
        if (ZonaChip(l, i).contains(x, y)) {
            t = true;
            // Passes the opposite of the current state, which makes the chip a toggle.
            chipGrupoVisivelMudou(!FModelo.GrupoAtualAparece());
        } else if (ZonaFoto(l, i).contains(x, y)) {
            t = true;
            TrocarFotoGrupo();
        } else if (ZonaBotao(l, i).contains(x, y)) {
            t = true;
            btnGrupoImpressorasClick();
        }
    };
    // As with groups, the product is selected first and the actions then use the current product.
    // t is set to true up front and put back to false only when no zone was hit, so the early
    // returns still report the click as taken.
    lstProdutos->OnCardClickXY = [this](TListaCardsC* l, int i, int x, int y, bool& t) {
        lstProdutosCardClick(i);
        const TProdutoCardapio* p = FModelo.Produto(FModelo.CodProdutoAtual());
        if (!p)
            return;
        t = true;
        if (ZonaChip(l, i).contains(x, y)) {
            chipProdutoVisivelMudou(!FModelo.Aparece(*p));
        } else if (ZonaFoto(l, i).contains(x, y)) {
            TrocarFotoProduto();
        } else if (ZonaBotao(l, i).contains(x, y)) {
            if (!PodeAbrirOpcoesDoProduto())
                return;
            // The order of these items is a contract with EscolherOpcaoDoProduto, which tests for
            // 0, 1 and 2. The -1 means that no item is marked as current.
            abrirLista(lstProdutos, lstProdutos->TelaDe(ZonaBotao(l, i)),
                       {QStringLiteral("Tipos e tamanhos..."), QStringLiteral("Opções de montagem..."), QStringLiteral("Mover para grupo...")}, -1,
                       [this](int e) { EscolherOpcaoDoProduto(e); });
        } else if (ZonaAdicionarImpressora(i).contains(x, y)) {
            const auto livres = FModelo.ImpressorasParaAdicionar(p->CodProduto);
            // An empty list has two causes, told apart by the size of the register: printers exist
            // but none is left to link, or none is registered at all.
            if (livres.isEmpty()) {
                shell::ExibirMensagem(FModelo.Vinculos().QuantidadeCadastro() > 0
                                          ? QStringLiteral("Não há outra impressora ATIVA para vincular a este produto.")
                                          : QStringLiteral("Nenhuma impressora cadastrada.\nCadastre em Configurações → Impressoras."));
                return;
            }
            QStringList nomes;
            for (const auto& imp : livres)
                nomes << imp.Nome;
            // livres is captured by value, so the chosen index still refers to the list that was
            // shown, even though the handler has returned by the time of the choice.
            abrirLista(lstProdutos, lstProdutos->TelaDe(ZonaAdicionarImpressora(i)), nomes, -1,
                       [this, livres](int e) {
                           if (e >= 0 && e < livres.size())
                               AdicionarImpressora(livres.at(e).Id);
                       });
        } else {
            // The whole chip removes the printer, not just its × mark. The loop must end right
            // after a removal, because the zones were computed from the links as they were before
            // it.
            for (const auto& [id, zona] : ZonasImpressoras(i))
                if (zona.contains(x, y)) {
                    RemoverImpressora(id);
                    return;
                }
            t = false;
        }
    };
    lstGrupos->OnDicaCard = [this](TListaCardsC* l, int i, int x, int y) {
        // The position may match no card, and the index is used on the model below, so it is
        // checked first.
        if (i < 0 || i >= FGruposCards.size())
            return QString();
        if (ZonaFoto(l, i).contains(x, y))
            return QStringLiteral("Clique para trocar a foto do grupo");
        if (ZonaBotao(l, i).contains(x, y))
            return QStringLiteral("Define as impressoras de TODOS os produtos deste grupo");
        if (ZonaChip(l, i).contains(x, y))
            return QStringLiteral("Liga e desliga o grupo inteiro neste cardápio");
        return QString();
    };
    lstProdutos->OnDicaCard = [this](TListaCardsC* l, int i, int x, int y) {
        if (i < 0 || i >= FProdutosCards.size())
            return QString();
        const TProdutoCardapio& pr = FModelo.Produtos()[size_t(FProdutosCards[i])];
        if (ZonaFoto(l, i).contains(x, y))
            return QStringLiteral("Clique para trocar a foto do produto");
        if (ZonaBotao(l, i).contains(x, y))
            return QStringLiteral("Mais opções de ") + pr.Descricao;
        if (ZonaChip(l, i).contains(x, y))
            return QStringLiteral("Liga e desliga este produto neste cardápio");
        // This zone spans all the printer chips and the add button, so one hint covers the row.
        if (ZonaImpressorasDoProduto(i).contains(x, y))
            return QStringLiteral("Impressoras deste produto");
        if (ZonaTipo(i).contains(x, y))
            return cardapio::MenuConfigModel::DicaTipoProduto(pr);
        return QString();
    };
    lstGrupos->OnReordenar = [this](TListaCardsC*, int de, int para) { lstGruposReordenar(de, para); };
    lstProdutos->OnReordenar = [this](TListaCardsC*, int de, int para) { lstProdutosReordenar(de, para); };
    edBuscaGrupo->OnChange = [this](TEditC*) { edBuscaChange(); };
    edBuscaProduto->OnChange = [this](TEditC*) { edBuscaChange(); };

    cacheFotoGrupo.setObjectName(QStringLiteral("cacheFotoGrupo"));
    cacheFotoProduto.setObjectName(QStringLiteral("cacheFotoProduto"));
    // The cache asks for photos by key through this callback, and carregarFotos answers from the
    // model; true selects the group photos, false the product ones.
    PlugarCache(&cacheFotoGrupo, this, [this](TCacheImagensC*, const QStringList& k, TDestinoImagensC& d) { carregarFotos(true, k, d); },
                QStringLiteral("tela"));
    PlugarCache(&cacheFotoProduto, this,
                [this](TCacheImagensC*, const QStringList& k, TDestinoImagensC& d) { carregarFotos(false, k, d); },
                QStringLiteral("tela"));
    // When a cache reports a change, the matching list is repainted, which replaces the
    // placeholder frames with the photos.
    cacheFotoGrupo.Assinar(this, [this](QObject*) { lstGrupos->update(); });
    cacheFotoProduto.Assinar(this, [this](QObject*) { lstProdutos->update(); });
    Carregar();
}

// The loaders and subscriptions capture this window, so they are removed before its members are
// destroyed.
TFConfiguracaoCardapio::~TFConfiguracaoCardapio()
{
    cacheFotoGrupo.Desassinar(this);
    cacheFotoProduto.Desassinar(this);
    DesplugarCache(&cacheFotoGrupo, this);
    DesplugarCache(&cacheFotoProduto, this);
}

// The entry object that opened the form (TConfiguracaoCardapioApp).
bool TFConfiguracaoCardapio::Executar(cardapio::TPublicoCardapioC publico)
{
    // Without a connection the window is not opened, and the result is the same false as for a
    // visit that saved nothing.
    auto* c = shell::ConexaoDMConexao();
    if (!c)
        return false;
    TFConfiguracaoCardapio f(*c, publico, QApplication::activeWindow());
    f.exec();
    // The result tells whether something was saved during the visit, however the window was
    // closed. A photo change alone already makes it true, through setSalvou.
    return f.FModelo.Salvou();
}

// The keys are the codes written as text, the same form RecarregarCards and the painters use.
void TFConfiguracaoCardapio::carregarFotos(bool grupo, const QStringList& chaves, TDestinoImagensC& destino)
{
    for (const auto& [k, bytes] : FModelo.Fotos(grupo, chaves))
        destino.Definir(k, bytes);
}

void TFConfiguracaoCardapio::Carregar()
{
    // While this flag is set, the search, chip and group printer handlers return at once, so none
    // of them acts on a model that is half loaded.
    FCarregando = true;
    FModelo.Carregar();
    FCarregando = false;
    // The titles depend on the audience, which the model knows.
    const bool auto_ = FModelo.EhAutoatendimento();
    pnGrupos->setTitulo(auto_ ? QStringLiteral("Grupos no Autoatendimento / Cardápio") : QStringLiteral("Grupos no App"));
    hdrTopo->setTitulo(auto_ ? QStringLiteral("O que o cliente vê no totem, e em que ordem")
                             : QStringLiteral("O que o operador vê no App, e em que ordem"));
    RecarregarCards();
}

// Rebuilds the position tables and both lists from the model. With FGruposCards holding 0, 2, 5,
// card 1 stands for Grupos()[2]. Run it after a change of filter, order or rows: the handlers and
// painters index the model through these tables, and stale positions would point at the wrong item
// or past the end.
void TFConfiguracaoCardapio::RecarregarCards()
{
    FGruposCards = FModelo.GruposMostrados();
    FProdutosCards = FModelo.ProdutosMostrados();
    // The cards get no text of their own, just the code as key; the painters read the rest from
    // the model. chave turns a model index into that code.
    auto encher = [](TListaCardsC* l, const QList<int>& idx, auto chave, int atual) {
        l->Itens().Carregar([&](TItensCardC& itens) {
            itens.Clear();
            for (int i : idx)
                itens.Acrescentar({}, {}, QString::number(chave(i)));
        });
        // The focus is found again by key, since the current item may have moved to another
        // position.
        const int foco = l->IndiceDeChave(QString::number(atual));
        l->setIndiceFoco(foco);
    };
    encher(lstGrupos, FGruposCards, [this](int i) { return FModelo.Grupos()[size_t(i)].CodGrupo; }, FModelo.CodGrupoAtual());
    encher(lstProdutos, FProdutosCards, [this](int i) { return FModelo.Produtos()[size_t(i)].CodProduto; },
           FModelo.CodProdutoAtual());
    AtualizarRodape();
}

// Pending changes enable save and discard and disable the exit button, so the user has to decide
// first. The warning about a switched-off group and the title over the products also follow the
// current group here. Both lists are repainted at the end, as their cards show model state.
void TFConfiguracaoCardapio::AtualizarRodape()
{
    lblRodape->setText(FModelo.TextoRodape());
    const bool pendente = FModelo.TotalPendentes() > 0;
    btnSalvar->setEnabled(pendente);
    btnDescartar->setEnabled(pendente);
    btnSair->setEnabled(!pendente);
    const TGrupoCardapio* g = FModelo.Grupo(FModelo.CodGrupoAtual());
    pnProdutos->setTitulo(g ? QStringLiteral("Produtos de ") + g->Nome : QStringLiteral("Produtos"));
    lblAviso->setVisible(!FModelo.GrupoAtualAparece());
    lstGrupos->update();
    lstProdutos->update();
}

void TFConfiguracaoCardapio::lstGruposCardClick(int card)
{
    if (card < 0 || card >= FGruposCards.size())
        return;
    const int cod = FModelo.Grupos()[size_t(FGruposCards[card])].CodGrupo;
    // A click on the current group changes nothing, so the product list is not rebuilt and keeps
    // its place.
    if (cod == FModelo.CodGrupoAtual())
        return;
    FModelo.SelecionarGrupo(cod);
    FProdutosCards = FModelo.ProdutosMostrados();
    RecarregarCards();
}

// Just moves the model's selection; the product actions read it back through CodProdutoAtual. A
// position outside the list leaves the selection as it was.
void TFConfiguracaoCardapio::lstProdutosCardClick(int card)
{
    if (card >= 0 && card < FProdutosCards.size())
        FModelo.SelecionarProduto(FModelo.Produtos()[size_t(FProdutosCards[card])].CodProduto);
}

void TFConfiguracaoCardapio::chipGrupoVisivelMudou(bool aparece)
{
    // Ignored during loading and when no group is selected. The cards are rebuilt afterwards
    // because the chip, the warning and the pending count depend on the new state.
    if (FCarregando || FModelo.CodGrupoAtual() <= 0)
        return;
    FModelo.DefinirGrupoAparece(aparece);
    RecarregarCards();
}

void TFConfiguracaoCardapio::chipProdutoVisivelMudou(bool aparece)
{
    if (FCarregando || FModelo.CodProdutoAtual() <= 0)
        return;
    FModelo.DefinirProdutoAparece(aparece);
    RecarregarCards();
}

void TFConfiguracaoCardapio::lstGruposReordenar(int de, int para)
{
    // de and para are card positions, which the model has to interpret against the rows it is
    // showing. A false result leaves the cards untouched.
    if (FModelo.ReordenarGrupos(de, para))
        RecarregarCards();
}

void TFConfiguracaoCardapio::lstProdutosReordenar(int de, int para)
{
    if (FModelo.ReordenarProdutos(de, para))
        RecarregarCards();
}

void TFConfiguracaoCardapio::edBuscaChange()
{
    if (FCarregando)
        return;
    // Both search texts go to the model together, whichever field changed, so one filter does not
    // undo the other.
    FModelo.AplicarBusca(edBuscaGrupo->Text(), edBuscaProduto->Text());
    RecarregarCards();
}

bool TFConfiguracaoCardapio::PodeAbrirOpcoesDoProduto()
{
    if (FModelo.CodProdutoAtual() <= 0)
        return false;
    // The model answers with the reason for a refusal; an empty text means the menu may open.
    const QString recusa = FModelo.RecusaMenuProduto();
    if (recusa.isEmpty())
        return true;
    shell::ExibirMensagem(recusa);
    return false;
}

// escolha is the index in the menu opened by the product's button. Any other value, such as -1,
// does nothing.
void TFConfiguracaoCardapio::EscolherOpcaoDoProduto(int escolha)
{
    const TProdutoCardapio* p = FModelo.Produto(FModelo.CodProdutoAtual());
    if (!p)
        return;
    if (escolha == 0 || escolha == 1) {
        // A wizard returning true has done its own saving, so the visit counts as saved and the
        // model's state is dropped before the cards are rebuilt. p must not be used past that
        // point, since the model's products may have been replaced.
        if ((escolha == 0 ? FnTiposTamanhos : FnProdutoMontado)(p->CodProduto)) {
            FModelo.setSalvou();
            FModelo.Descartar(false);
            RecarregarCards();
        }
    } else if (escolha == 2) {
        // Marks the product's present group in the list of names. NomesGrupo and CodsGrupo must
        // run in the same order, because the chosen index is turned back into a code below.
        const int atual = int(FModelo.CodsGrupo().indexOf(p->CodGrupo));
        // The card is found by key, so this second list opens at the same button as the menu
        // before it.
        int card = lstProdutos->IndiceDeChave(QString::number(p->CodProduto));
        abrirLista(lstProdutos, lstProdutos->TelaDe(ZonaBotao(lstProdutos, card)), FModelo.NomesGrupo(), atual,
                   [this](int e) {
                       if (e >= 0 && e < FModelo.CodsGrupo().size())
                           MoverProdutoParaGrupo(FModelo.CodsGrupo().at(e));
                   });
    }
}

void TFConfiguracaoCardapio::MoverProdutoParaGrupo(int codGrupo)
{
    const TProdutoCardapio* p = FModelo.Produto(FModelo.CodProdutoAtual());
    // Refuses a missing group, a missing product and a move to the group the product is already
    // in, so the question is not asked for nothing.
    if (codGrupo < 1 || !p || p->CodGrupo == codGrupo)
        return;
    // Both texts are copied before the move: p points into the model, which the move changes, and
    // the last message still needs them.
    const QString descricao = p->Descricao, grupo = FModelo.NomeDoGrupo(codGrupo);
    if (!shell::ExibirMensagem(QStringLiteral("Mover \"%1\" para o grupo %2?").arg(descricao, grupo), shell::TTipoAlerta::TASimNao))
        return;
    FModelo.MoverProdutoParaGrupo(codGrupo);
    RecarregarCards();
    shell::ExibirMensagem(QStringLiteral("\"%1\" agora está em %2.").arg(descricao, grupo));
}

// Changes the links held by the model; nothing is saved here. The reload is needed because the new
// chip shifts the add button and the pending state may change.
void TFConfiguracaoCardapio::AdicionarImpressora(int id)
{
    if (FModelo.CodProdutoAtual() <= 0)
        return;
    FModelo.Vinculos().Acrescentar(FModelo.CodProdutoAtual(), id);
    RecarregarCards();
}

void TFConfiguracaoCardapio::RemoverImpressora(int id)
{
    if (FModelo.CodProdutoAtual() <= 0)
        return;
    FModelo.Vinculos().Remover(FModelo.CodProdutoAtual(), id);
    RecarregarCards();
}

void TFConfiguracaoCardapio::btnGrupoImpressorasClick()
{
    if (FCarregando)
        return;
    // The choice applies to a whole group, so the window is not offered when there is no current
    // product or no product card.
    if (FModelo.CodProdutoAtual() <= 0 || FProdutosCards.isEmpty()) {
        shell::ExibirMensagem(QStringLiteral("Este grupo não tem produtos."));
        return;
    }
    QList<int> ids;
    // ids is filled by the chooser. Cancelling leaves before the model is touched.
    if (!FnEscolherImpressoras(FModelo.NomeDoGrupo(FModelo.CodGrupoAtual()), ids))
        return;
    // The answer is kept until the cards are rebuilt, so that they are up to date behind the
    // message.
    const bool mudou = FModelo.AplicarImpressorasNoGrupo(ids);
    RecarregarCards();
    if (!mudou)
        shell::ExibirMensagem(QStringLiteral("Os produtos deste grupo já estavam com essas impressoras."));
}

// The gallery stores the photo itself, apart from the pending changes. A true result therefore
// marks the visit as saved and drops one cached image; the repaint then asks the cache for it
// again. The cards need no rebuild, since neither order nor rows changed.
void TFConfiguracaoCardapio::TrocarFotoGrupo()
{
    const TGrupoCardapio* g = FModelo.Grupo(FModelo.CodGrupoAtual());
    if (g && g->CodGrupo > 0 && FnGaleriaGrupo(g->CodGrupo, g->Nome)) {
        FModelo.setSalvou();
        cacheFotoGrupo.Invalidar(QString::number(g->CodGrupo));
        lstGrupos->update();
    }
}

void TFConfiguracaoCardapio::TrocarFotoProduto()
{
    const TProdutoCardapio* p = FModelo.Produto(FModelo.CodProdutoAtual());
    // Works as for the group photo, with the product's code as the key in its own cache.
    if (p && p->CodProduto > 0 && FnGaleriaProduto(p->CodProduto, p->Descricao)) {
        FModelo.setSalvou();
        cacheFotoProduto.Invalidar(QString::number(p->CodProduto));
        lstProdutos->update();
    }
}

// The cards are rebuilt whether or not the save worked, so the footer and buttons show what is
// still pending. The result is passed on to the caller.
bool TFConfiguracaoCardapio::Salvar()
{
    const bool ok = FModelo.Salvar();
    RecarregarCards();
    return ok;
}

bool TFConfiguracaoCardapio::Descartar()
{
    const bool ok = FModelo.Descartar(true);
    RecarregarCards();
    return ok;
}

void TFConfiguracaoCardapio::closeEvent(QCloseEvent* e)
{
    const int n = FModelo.TotalPendentes();
    // The question appears only when something is pending. Answering no ignores the event, which
    // keeps the window open with the changes intact.
    if (n > 0 && !shell::ExibirMensagem(QStringLiteral("Há %1 alteração(ões) ainda não gravada(s).\nSair mesmo assim e perder tudo?").arg(n),
                                        shell::TTipoAlerta::TASimNao)) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// zona is in the anchor's own coordinates, as mapToGlobal expects, which is why callers pass their
// card zones through TelaDe first. With the zone's right edge at screen x 900, the list starts at
// 690.
void TFConfiguracaoCardapio::abrirLista(QWidget* ancora, const QRect& zona, const QStringList& itens, int atual,
                                        std::function<void(int)> escolha)
{
    // 210 wide, ending at the zone's right edge.
    const QPoint fim = ancora->mapToGlobal(QPoint(zona.right(), zona.top()));
    const QRect r(fim.x() - 210, fim.y(), 210, zona.height());
    AbrirListaSuspensa(ancora, r, itens, atual, nullptr, Paleta.Acento, std::move(escolha), this, false);
}

// ---- card zones and painting

QRect TFConfiguracaoCardapio::ZonaFoto(TListaCardsC* l, int card) const
{
    // A square with 8 pixels above and below: a card 84 high gives a side of 68, from 30 to 97
    // counted from the card's left edge. The texts beside it are placed from its right edge.
    const QRect r = l->RetanguloDe(card);
    return QRect(r.left() + 30, r.top() + 8, r.height() - 16, r.height() - 16);
}

// Fixed at 100 by 24 in the top right corner, so it covers 8 to 31 below the card's top. The group
// subtitle relies on that and starts at 32.
QRect TFConfiguracaoCardapio::ZonaChip(TListaCardsC* l, int card) const
{
    const QRect r = l->RetanguloDe(card);
    return QRect(r.right() - 12 - 100, r.top() + 8, 100, 24);
}

// Sits at the bottom right in both lists: a wide button with text on a group card, a small one on
// a product card. A list other than lstGrupos is treated as the product list.
QRect TFConfiguracaoCardapio::ZonaBotao(TListaCardsC* l, int card) const
{
    const QRect r = l->RetanguloDe(card);
    if (l == lstGrupos)
        return QRect(r.right() - 12 - 160, r.bottom() - 8 - 24, 160, 24);
    return QRect(r.right() - 12 - 32, r.bottom() - 8 - 26, 32, 26);
}

// Lays the chips out from left to right along the bottom of the card, starting 12 pixels after the
// photo. On a card 84 high at x 0 the first starts at 110; a name 60 pixels wide makes it 94 wide,
// and the next starts at 210. The 34 extra pixels hold the × mark and the round ends.
QList<QPair<int, QRect>> TFConfiguracaoCardapio::ZonasImpressoras(int card) const
{
    QList<QPair<int, QRect>> r;
    if (card < 0 || card >= FProdutosCards.size())
        return r;
    const QRect c = lstProdutos->RetanguloDe(card);
    // Uses the window's plain font, the one desenharProduto has set when it paints the chips, so
    // the measured and drawn widths agree.
    QFontMetrics fm(font());
    int x = c.left() + 30 + c.height() - 16 + 12;
    for (int id : FModelo.Vinculos().IdsDe(FModelo.Produtos()[size_t(FProdutosCards[card])].CodProduto)) {
        const int w = fm.horizontalAdvance(FModelo.Vinculos().NomeDe(id)) + 34;
        r.append({id, QRect(x, c.bottom() - 8 - 22, w, 22)});
        x += w + 6;
    }
    return r;
}

QRect TFConfiguracaoCardapio::ZonaImpressorasDoProduto(int card) const
{
    if (card < 0 || card >= FProdutosCards.size())
        return {};
    // From "sem impressora" or the first chip to the add button.
    const QRect c = lstProdutos->RetanguloDe(card);
    // The add button always comes last in the row, so its corner closes the area with or without
    // chips.
    const QRect mais = ZonaAdicionarImpressora(card);
    const int x = ZonaFoto(lstProdutos, card).right() + 12;
    return QRect(QPoint(x, c.bottom() - 8 - 22), mais.bottomRight());
}

QRect TFConfiguracaoCardapio::ZonaTipo(int card) const
{
    if (card < 0 || card >= FProdutosCards.size())
        return {};
    const TProdutoCardapio& pr = FModelo.Produtos()[size_t(FProdutosCards[card])];
    // A product without a type gives an empty rectangle, which contains no point, so no hint
    // appears.
    const QString tipo = cardapio::MenuConfigModel::TipoProduto(pr);
    if (tipo.isEmpty())
        return {};
    const QRect c = lstProdutos->RetanguloDe(card);
    const int x = ZonaFoto(lstProdutos, card).right() + 12;
    // As wide as the text itself, but stopping before the chip, so the hint does not answer over
    // blank space.
    const int largura = std::min(QFontMetrics(font()).horizontalAdvance(tipo), ZonaChip(lstProdutos, card).left() - x);
    return QRect(x, c.top() + 28, largura, 18);
}

QRect TFConfiguracaoCardapio::ZonaAdicionarImpressora(int card) const
{
    const auto zonas = ZonasImpressoras(card);
    const QRect c = lstProdutos->RetanguloDe(card);
    // Without chips, 110 pixels are left free for the "sem impressora" text that desenharProduto
    // draws at that width; change both together. Otherwise the button follows the last chip by 6.
    const int x = zonas.isEmpty() ? c.left() + 30 + c.height() - 16 + 12 + 110 : zonas.last().second.right() + 6;
    return QRect(x, c.bottom() - 8 - 22, 26, 22);
}

void TFConfiguracaoCardapio::desenharGrupo(QPainter& p, const QRect& r, int card)
{
    if (card < 0 || card >= FGruposCards.size())
        return;
    const TGrupoCardapio& g = FModelo.Grupos()[size_t(FGruposCards[card])];
    // The zones are based on RetanguloDe, but the painter may be given r at another place. This
    // difference moves them along: with RetanguloDe at y 200 and r at y 50, they are shifted by
    // -150.
    const QPoint d = r.topLeft() - lstGrupos->RetanguloDe(card).topLeft();
    const bool atual = g.CodGrupo == FModelo.CodGrupoAtual();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor(atual ? Paleta.Acento : Paleta.Borda), atual ? 2 : 1));
    p.setBrush(cor(atual ? Paleta.Halo : Paleta.Superficie));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 8, 8);
    const QRect rf = ZonaFoto(lstGrupos, card).translated(d);
    // The cache may have no image to give, and then an empty frame is drawn in its place. The
    // subscription made in the constructor repaints the list later.
    if (const auto* png = cacheFotoGrupo.ImagemDe(QString::number(g.CodGrupo), rf.height()))
        DesenharPng(p, png, rf, {});
    else {
        p.setPen(cor(Paleta.Borda));
        p.setBrush(cor(Paleta.SuperficieArea));
        p.drawRoundedRect(rf, 6, 6);
    }
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(cor(Paleta.Texto));
    const QRect rc = ZonaChip(lstGrupos, card).translated(d);
    // The name ends 6 pixels before the chip, as both share the same line.
    p.drawText(QRect(rf.right() + 10, r.top() + 8, rc.left() - rf.right() - 16, 22), Qt::AlignVCenter | Qt::AlignLeft, g.Nome);
    f.setBold(false);
    p.setFont(f);
    p.setPen(cor(Paleta.TextoMuted));
    const QRect rb = ZonaBotao(lstGrupos, card).translated(d);
    // This line lies below the chip, so it may run on to the chip's right edge.
    const QRect rs(rf.right() + 10, r.top() + 32, rc.right() - rf.right() - 10, 18);
    p.drawText(rs, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(FModelo.SubtextoGrupo(g), Qt::ElideRight, rs.width()));
    const bool aparece = FModelo.Aparece(g);
    pilula(p, rc, aparece ? QStringLiteral("aparece") : QStringLiteral("não aparece"), aparece ? Paleta.Sucesso : Paleta.TextoMuted, true);
    pilula(p, rb, QStringLiteral("Impressoras do grupo..."), Paleta.Acento, false);
    p.restore();
}

// Paints a product card with the same offset d as a group card. Positions taken from a Zona
// function are translated by d; those computed from r are already in the painter's coordinates and
// must not be.
void TFConfiguracaoCardapio::desenharProduto(QPainter& p, const QRect& r, int card)
{
    if (card < 0 || card >= FProdutosCards.size())
        return;
    const TProdutoCardapio& pr = FModelo.Produtos()[size_t(FProdutosCards[card])];
    const QPoint d = r.topLeft() - lstProdutos->RetanguloDe(card).topLeft();
    const bool atual = pr.CodProduto == FModelo.CodProdutoAtual();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor(atual ? Paleta.Acento : Paleta.Borda), atual ? 2 : 1));
    p.setBrush(cor(atual ? Paleta.Halo : Paleta.Superficie));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 8, 8);
    const QRect rf = ZonaFoto(lstProdutos, card).translated(d);
    if (const auto* png = cacheFotoProduto.ImagemDe(QString::number(pr.CodProduto), rf.height()))
        DesenharPng(p, png, rf, {});
    else {
        p.setPen(cor(Paleta.Borda));
        p.setBrush(cor(Paleta.SuperficieArea));
        p.drawRoundedRect(rf, 6, 6);
        p.setPen(cor(Paleta.TextoMuted));
        // Without a photo, the product's code stands in the frame.
        p.drawText(rf, Qt::AlignCenter, QString::number(pr.CodProduto));
    }
    const QRect rc = ZonaChip(lstProdutos, card).translated(d);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(cor(Paleta.Texto));
    const int x = rf.right() + 12;
    // The description stops 100 pixels before the chip, which leaves room for the 90 pixel price,
    // right-aligned between the two.
    p.drawText(QRect(x, r.top() + 8, rc.left() - x - 100, 20), Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(pr.Descricao, Qt::ElideRight, rc.left() - x - 100));
    p.drawText(QRect(rc.left() - 96, r.top() + 8, 90, 20), Qt::AlignVCenter | Qt::AlignRight,
               mesalto::FormatarMoeda(pr.Preco));
    f.setBold(false);
    p.setFont(f);
    const QString tipo = cardapio::MenuConfigModel::TipoProduto(pr);
    if (!tipo.isEmpty()) {
        p.setPen(cor(Paleta.Alerta));
        // Drawn at the top offset and height that ZonaTipo uses for its hint.
        p.drawText(QRect(x, r.top() + 28, rc.left() - x, 18), Qt::AlignVCenter | Qt::AlignLeft, tipo);
    }
    const bool aparece = FModelo.Aparece(pr);
    pilula(p, rc, aparece ? QStringLiteral("aparece") : QStringLiteral("não aparece"), aparece ? Paleta.Sucesso : Paleta.TextoMuted, true);
    const auto zonas = ZonasImpressoras(card);
    if (zonas.isEmpty()) {
        p.setPen(cor(Paleta.TextoMuted));
        p.drawText(QRect(x, r.bottom() - 8 - 22, 110, 22), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("sem impressora"));
    }
    // A linked printer that is no longer active keeps its chip, in the error colour, so the user
    // can see it and remove it.
    for (const auto& [id, zona] : zonas)
        pilula(p, zona.translated(d), FModelo.Vinculos().NomeDe(id) + QStringLiteral("  ×"),
               FModelo.Vinculos().Ativa(id) ? Paleta.Acento : Paleta.Erro, true);
    pilula(p, ZonaAdicionarImpressora(card).translated(d), QStringLiteral("+"), Paleta.Acento, false);
    pilula(p, ZonaBotao(lstProdutos, card).translated(d), QStringLiteral("⋯"), Paleta.TextoMuted, false);
    p.restore();
}

// Gives the shell a function that opens this window, so the main program needs no knowledge of the
// class. It has to run before the shell calls ConfigurarCardapio. The flag picks the audience, and
// the result of Executar is not used.
void InstalarCardapioNoPrograma()
{
    shell::ServicosPrincipal().ConfigurarCardapio = [](bool autoAtendimento) {
        TFConfiguracaoCardapio::Executar(autoAtendimento ? cardapio::TPublicoCardapioC::pcAutoatendimento
                                                         : cardapio::TPublicoCardapioC::pcApp);
    };
}

} // namespace mesalto::cardapio_telas
