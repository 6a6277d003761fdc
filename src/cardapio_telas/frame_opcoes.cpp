/*
 * Binds the option-group model to two card lists: editable group cards on the left and a
 * hand-drawn app preview on the right. An edit goes from a control to the model, and the cards and
 * preview are then refilled from the model, so the widgets hold no rules of their own. FPreparando
 * marks the time when code, not the user, is filling controls, and the edit handlers return early
 * while it is set. Group handlers work on the focused card, while preview handlers work on a row
 * index that counts headers too. Photos come through an image cache, the frame's own or one lent
 * by the host.
 */
#include "cardapio_telas/frame_opcoes.h"

#include "cardapio/galeria_banco.h"
#include "cardapio_telas/galeria_imagens.h"
#include "controles/cards/botao.h"
#include "controles/cards/chip.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/imagem_png.h"
#include "controles/foundation/input.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "shell/dm_conexao.h"

#include <QLabel>
#include <QPainter>

namespace mesalto::cardapio_telas {

using namespace controles;
using cardapio::PreviewModel;
using cardapio::TGrupoOpcaoC;

namespace {

QColor cor(TColor c) { return ParaQColor(c); }

// The label belongs to its Qt parent, so the frame doesn't delete it.
QLabel* rotulo(QWidget* pai, const QString& nome, const QRect& g)
{
    auto* l = new QLabel(pai);
    l->setTextFormat(Qt::PlainText); // data shows as written
    l->setObjectName(nome);
    l->setGeometry(g);
    return l;
}

// Position and size are fixed except for x, which keeps the buttons on one row with cbNovoGrupo,
// also at y 30 and 25 px high.
TBotaoC* botao(QWidget* pai, const QString& nome, TIconeC icone, const QString& dica, int x, TEstiloBotaoC estilo)
{
    auto* b = new TBotaoC(pai);
    b->setObjectName(nome);
    b->setGeometry(x, 30, 32, 25);
    b->Glifo()->setIcone(icone);
    b->setEstilo(estilo);
    b->setToolTip(dica);
    return b;
}

TComboC* pilula(QWidget* pai, const QString& nome, const QString& vazio, const QRect& g)
{
    auto* c = new TComboC(pai);
    c->setObjectName(nome);
    c->setEstilo(ecPill);
    c->setTextoVazio(vazio);
    c->setGeometry(g);
    return c;
}

// The mode is stored as text. The drawing and click code treats a mode that is neither of these
// two as single choice.
bool ehQuantidade(const TGrupoOpcaoC& g) { return g.Modo == QLatin1String("QUANTIDADE"); }
bool ehMultiplo(const TGrupoOpcaoC& g) { return g.Modo == QLatin1String("MULTIPLO"); }

} // namespace

TFrameOpcoesProduto::TFrameOpcoesProduto(bd::Conexao& c, QWidget* parent)
    : QWidget(parent), m_c(c), FModelo(std::make_unique<cardapio::OptionGroupsModel>(c))
{
    setObjectName(QStringLiteral("frOpcoes"));
    resize(884, 422);
    cacheFotosOpc.setObjectName(QStringLiteral("cacheFotosOpc"));
    FFotos = std::make_unique<cardapio::TFonteMiniaturasDonoC>(&m_c, cardapio::TMapaImagensC::Polimorfica(QStringLiteral("produto")));
    FFotos->setTetoBytes(1048576);
    // The loader captures `this`, so the destructor has to unplug it with the same owner.
    PlugarCache(&cacheFotosOpc, this,
                [this](TCacheImagensC*, const QStringList& k, TDestinoImagensC& d) { carregarFotos(k, d); },
                QStringLiteral("tela"));
    // Both dialogs are held as std::function so they can be replaced. The value is reset first, so
    // the number dialog starts from 0 whatever the caller passed.
    PedirNumero = [](const QString& titulo, int& valor, int minimo) {
        valor = 0;
        return TInputC::Numero(titulo, QStringLiteral("Informe o valor:"), valor, minimo, 0);
    };
    AbrirGaleria = [](int cod, const QString& d) { return AbrirGaleriaProduto(cod, d); };

    // ---- groups
    pnGrupos = new TPanelTituloC(this);
    pnGrupos->setObjectName(QStringLiteral("pnGrupos"));
    pnGrupos->setTitulo(QStringLiteral("O que este produto oferece"));
    pnGrupos->setGeometry(0, 0, 436, 422);
    cbNovoGrupo = new TComboC(pnGrupos);
    cbNovoGrupo->setObjectName(QStringLiteral("cbNovoGrupo"));
    cbNovoGrupo->setTextoVazio(QStringLiteral("Escolha um grupo"));
    cbNovoGrupo->setGeometry(10, 30, 234, 25);
    btnAdicionarGrupo = botao(pnGrupos, QStringLiteral("btnAdicionarGrupo"), icAdicionar,
                              QStringLiteral("Adicionar este grupo ao produto"), 250, ebPrimario);
    btnRemoverGrupo = botao(pnGrupos, QStringLiteral("btnRemoverGrupo"), icRemover,
                            QStringLiteral("Tirar o grupo selecionado"), 288, ebPerigo);
    btnSubir = botao(pnGrupos, QStringLiteral("btnSubir"), icSetaCima, QStringLiteral("Perguntar antes"), 352, ebSecundario);
    btnDescer = botao(pnGrupos, QStringLiteral("btnDescer"), icSetaBaixo, QStringLiteral("Perguntar depois"), 390, ebSecundario);
    btnAdicionarGrupo->OnClick = [this] { btnAdicionarGrupoClick(); };
    btnRemoverGrupo->OnClick = [this] { btnRemoverGrupoClick(); };
    btnSubir->OnClick = [this] { btnSubirClick(); };
    btnDescer->OnClick = [this] { btnDescerClick(); };

    lstGrupos = new TListaCardsC(pnGrupos);
    lstGrupos->setObjectName(QStringLiteral("lstGrupos"));
    lstGrupos->setLayout(lcLista);
    lstGrupos->setGeometry(10, 62, 416, 350);
    lstGrupos->setAlturaCard(110);
    lstGrupos->setEspacamento(8);
    lstGrupos->setEspacoVertical(5);
    lstGrupos->setMargem(8);
    lstGrupos->setMostrarBarraCor(true);
    lstGrupos->setMostrarMarcador(false);
    lstGrupos->ReordenarPorArraste = true;
    lstGrupos->setTextoVazio(QStringLiteral("Nenhuma opção de montagem"));
    lstGrupos->setSubtextoVazio(QStringLiteral("Escolha um grupo acima e clique em +"));
    // One set of controls on the model card serves the whole list: prepararCardGrupo refills them
    // for the card at hand. Their values therefore belong to the card last prepared, and lasting
    // state has to live in FModelo.
    TPainelCardC* m = lstGrupos->Modelo();
    lblCardNome = rotulo(m, QStringLiteral("lblCardNome"), QRect(38, 6, 186, 18));
    lblCardNome->setStyleSheet(QStringLiteral("font-weight: bold"));
    edCardObs = new TEditC(m);
    edCardObs->setObjectName(QStringLiteral("edCardObs"));
    edCardObs->setRotulo(QStringLiteral("Título no app (vazio = nome do grupo)"));
    edCardObs->setTextHint(QStringLiteral("ex.: Escolha a borda"));
    // The Part's label is longer than the column: it takes two lines over a 30 px box.
    edCardObs->setAlturaRotulo(2 * AlturaDaLinha(edCardObs->FonteRotulo()) + 2);
    // With a 13 px text line the label takes 2 * 13 + 2 = 28 px and the control 58, so it ends at
    // y 82, above lblCardOpcoes at 86. Lines up to 15 px still fit.
    edCardObs->setGeometry(38, 24, 182, edCardObs->AlturaRotulo() + 30);
    lblCardOpcoes = rotulo(m, QStringLiteral("lblCardOpcoes"), QRect(38, 86, 186, 18));
    cbCardModo = pilula(m, QStringLiteral("cbCardModo"), QStringLiteral("modo"), QRect(226, 6, 166, 22));
    // The order matters: prepararCardGrupo selects 0, 1 or 2 by mode, and the chosen index goes to
    // MudarModo as it is.
    cbCardModo->setItens({QStringLiteral("um"), QStringLiteral("vários"), QStringLiteral("quantidade")});
    cbCardMin = pilula(m, QStringLiteral("cbCardMin"), QStringLiteral("mín..."), QRect(226, 32, 80, 22));
    cbCardLimite = pilula(m, QStringLiteral("cbCardLimite"), QStringLiteral("até..."), QRect(310, 32, 82, 22));
    cbCardTam = pilula(m, QStringLiteral("cbCardTam"), QStringLiteral("todos"), QRect(226, 58, 166, 22));
    chipCardObrig = new TChipC(m);
    chipCardObrig->setObjectName(QStringLiteral("chipCardObrig"));
    // Index 0 has to stay "obrigatório", and "pago" on the other chip, since the handlers test for
    // index 0.
    chipCardObrig->setValores({QStringLiteral("obrigatório"), QStringLiteral("opcional")});
    chipCardObrig->setCores({QStringLiteral("Erro"), QStringLiteral("TextoMuted")});
    chipCardObrig->setGeometry(226, 84, 100, 22);
    chipCardPago = new TChipC(m);
    chipCardPago->setObjectName(QStringLiteral("chipCardPago"));
    chipCardPago->setEstilo(chContorno);
    chipCardPago->setValores({QStringLiteral("pago"), QStringLiteral("grátis")});
    chipCardPago->setCores({QStringLiteral("Sucesso"), QStringLiteral("Alerta")});
    chipCardPago->setGeometry(332, 84, 60, 22);

    lstGrupos->OnPrepararCard = [this](TListaCardsC*, int i, const TDadosCardC&) { prepararCardGrupo(i); };
    lstGrupos->OnReordenar = [this](TListaCardsC*, int de, int para) { lstGruposReordenar(de, para); };
    edCardObs->OnChange = [this](TEditC* e) { edCardObsChange(e->Text()); };
    cbCardModo->OnMudou = [this](TComboC* c) { cbCardModoMudou(c->Indice()); };
    cbCardMin->OnMudou = [this](TComboC* c) { cbCardMinMudou(c->Indice()); };
    cbCardLimite->OnMudou = [this](TComboC* c) { cbCardLimiteMudou(c->Indice()); };
    cbCardTam->OnMudou = [this](TComboC* c) { cbCardTamMudou(c->Indice()); };
    chipCardObrig->OnMudou = [this] { chipCardObrigMudou(chipCardObrig->Indice()); };
    chipCardPago->OnMudou = [this] { chipCardPagoMudou(chipCardPago->Indice()); };

    // ---- preview
    pnPreview = new TPanelTituloC(this);
    pnPreview->setObjectName(QStringLiteral("pnPreview"));
    pnPreview->setTitulo(QStringLiteral("Como fica no app"));
    pnPreview->setGeometry(444, 0, 440, 422);
    lstPreview = new TListaCardsC(pnPreview);
    lstPreview->setObjectName(QStringLiteral("lstPreview"));
    lstPreview->setLayout(lcLista);
    // The list's own selection is off because the marks belong to PreviewModel; clicks reach it
    // through OnCardClickXY below.
    lstPreview->setSelecao(msNenhuma);
    lstPreview->setGeometry(10, 34, 420, 324);
    lstPreview->setAlturaCard(42);
    lstPreview->setEspacamento(8);
    lstPreview->setEspacoVertical(4);
    lstPreview->setMargem(8);
    lstPreview->setMostrarMarcador(false);
    lstPreview->ReordenarPorArraste = true;
    lstPreview->setImagens(&cacheFotosOpc);
    lstPreview->setTextoVazio(QStringLiteral("Nada a montar"));
    lstPreview->setSubtextoVazio(QStringLiteral("Adicione um grupo ao lado para ver a tela do app"));
    // The card is painted entirely by desenharPreview, and `tratado` reports that back to the
    // list.
    lstPreview->OnDesenharCard = [this](TListaCardsC*, QPainter& p, const QRect& r, const TDadosCardC& d, bool& tratado) {
        desenharPreview(p, r, d.Indice);
        tratado = true;
    };
    // One click handler serves three targets, tested in order: the photo, then the stepper in a
    // quantity group, then the whole card. The photo comes first because it lies inside the card
    // and would otherwise toggle the option. In a quantity group a click outside the photo and
    // both buttons is consumed without effect. Headers and rows out of range leave `tratado`
    // untouched.
    lstPreview->OnCardClickXY = [this](TListaCardsC*, int i, int x, int y, bool& tratado) {
        const auto& linhas = FModelo->Previa().Linhas();
        if (i < 0 || i >= linhas.size() || FModelo->Previa().EhCabecalho(i))
            return;
        tratado = true;
        const TGrupoOpcaoC& g = FModelo->Grupos()[size_t(linhas[i].Grupo)];
        if (RetanguloFoto(i).contains(x, y)) {
            fotoOpcClick(i);
        } else if (ehQuantidade(g)) {
            // Minus stops at zero: from 0 it asks for max(0, -1) = 0. Plus has no ceiling here and
            // hands q + 1 to the model.
            const double q = FModelo->Previa().Quantidade(i);
            if (RetanguloMenos(i).contains(x, y))
                qtdOpcMudou(i, std::max(0.0, q - 1));
            else if (RetanguloMais(i).contains(x, y))
                qtdOpcMudou(i, q + 1);
        } else {
            lstPreviewCardClick(i);
        }
    };
    lstPreview->OnDicaCard = [this](TListaCardsC*, int i, int x, int y) {
        const bool opcao = i >= 0 && i < FModelo->Previa().Linhas().size() && !FModelo->Previa().EhCabecalho(i);
        return opcao && RetanguloFoto(i).contains(x, y) ? QStringLiteral("Clique para trocar a foto desta opção")
                                                         : QString();
    };
    lstPreview->OnReordenar = [this](TListaCardsC*, int de, int para) { lstPreviewReordenar(de, para); };
    // Only options are dragged: a header has no grip.
    lstPreview->OnTemPegador = [this](TListaCardsC*, int i, bool& tem) { tem = !FModelo->Previa().EhCabecalho(i); };
    // Repaints when the cache notifies, so a photo that was missing at the first paint can replace
    // its placeholder.
    cacheFotosOpc.Assinar(this, [this](QObject*) { lstPreview->update(); });
    lblTotalPreview = rotulo(pnPreview, QStringLiteral("lblTotalPreview"), QRect(14, 366, 416, 20));
    lblTotalPreview->setText(QStringLiteral("Total do item: R$ 0,00"));
    lblTotalPreview->setStyleSheet(QStringLiteral("font-weight: bold"));
    lblAvisoPreview = rotulo(pnPreview, QStringLiteral("lblAvisoPreview"), QRect(14, 390, 416, 20));
    // Has to come last: it ends in MontarPreview, which writes to lstPreview and both footer
    // labels.
    PreencherListaGrupos();
}

TFrameOpcoesProduto::~TFrameOpcoesProduto()
{
    // Unsubscribing happens in the body, while the members are still alive, because the callbacks
    // capture `this` and use FFotos and lstPreview. The host's cache may outlive this frame; if it
    // died first, the QPointer is already null and the block is skipped.
    cacheFotosOpc.Desassinar(this);
    if (FCacheHospedeiro) {
        FCacheHospedeiro->Desassinar(this);
        DesplugarCache(FCacheHospedeiro, this);
    }
    DesplugarCache(&cacheFotosOpc, this);
}

void TFrameOpcoesProduto::carregarFotos(const QStringList& chaves, TDestinoImagensC& destino)
{
    // A key for which the batch returns no entry is not reported to the destination here.
    for (const auto& [k, bytes] : FFotos->CarregarLote(chaves))
        destino.Definir(k, bytes);
}

void TFrameOpcoesProduto::UsarCacheImagens(TCacheImagensC* cache)
{
    // A null cache changes nothing: the frame goes on using its own.
    if (!cache)
        return;
    // From here on CacheDeFotos() returns the host's cache, so drawing and invalidation both move
    // to it.
    FCacheHospedeiro = cache;
    lstPreview->setImagens(cache);
    // This frame's loader stays: replace whatever the host had wired.
    cache->OnCarregarLote = nullptr;
    cache->setProperty("mesalto_dono_carregador", QVariant());
    PlugarCache(cache, this, [this](TCacheImagensC*, const QStringList& k, TDestinoImagensC& d) { carregarFotos(k, d); },
                QStringLiteral("tela"));
    cache->Assinar(this, [this](QObject*) { lstPreview->update(); });
}

void TFrameOpcoesProduto::Carregar(int ACodProduto, double APrecoBase)
{
    // Control changes during the load must not be taken for user edits. The flag is cleared on the
    // failure path too, since left on it would silence the edit handlers for good; the exception
    // still reaches the caller, and the cards are not refilled.
    FPreparando = true;
    try {
        FModelo->Carregar(ACodProduto, APrecoBase);
    } catch (...) {
        FPreparando = false;
        throw;
    }
    FPreparando = false;
    // The size names go in before the cards are filled, because prepararCardGrupo selects a size
    // by its position in TamCods, which has to match the position of its name here.
    cbCardTam->setItens(FModelo->TamNomes());
    cbCardTam->setVisible(FModelo->TemFamiliaTamanhos());
    PreencherListaGrupos();
}

bool TFrameOpcoesProduto::Gravar()
{
    return FModelo->Gravar();
}

// A card index counts offered groups, not positions in Grupos(). If groups 0 and 2 are offered and
// 1 is not, card 1 is group 2. The upper check covers a focus left beyond the current number of
// offered groups.
int TFrameOpcoesProduto::CardAtual() const
{
    const int i = lstGrupos->IndiceFoco();
    return i >= 0 && i < FModelo->TotalOferecidos() ? i : -1;
}

void TFrameOpcoesProduto::PreencherListaGrupos()
{
    // Refilling may lose the focus, so its position is kept and put back if it still exists. With
    // focus 2 and two cards left, it is not restored.
    const int foco = lstGrupos->IndiceFoco();
    lstGrupos->Itens().Carregar([this](TItensCardC& itens) {
        itens.Clear();
        int card = 0;
        for (const auto& g : FModelo->Grupos()) {
            if (!g.Oferece)
                continue;
            auto* it = itens.Add();
            it->setTexto(QStringLiteral("%1. %2").arg(g.Posicao).arg(g.Nome));
            it->setSubtexto(g.Itens.size() == 1 ? QStringLiteral("1 opção") : QStringLiteral("%1 opções").arg(g.Itens.size()));
            // The dot keeps keys apart: group 1 with id 12 gives "1.12" and group 11 with id 2
            // gives "11.2", where plain joining would give "112" for both.
            it->Chave = QStringLiteral("%1.%2").arg(g.CodGrupo).arg(g.Id);
            it->setCor(Paleta.Acento);
            ++card;
        }
    });
    if (foco >= 0 && foco < lstGrupos->Quantidade())
        lstGrupos->setIndiceFoco(foco);
    // The combo keeps its position, not its group code, so after an addition the same position may
    // hold another group. A position past the new end falls back to 0.
    const int sel = cbNovoGrupo->Indice();
    cbNovoGrupo->setItens({});
    for (const auto& [cod, nome] : FModelo->Catalogo())
        cbNovoGrupo->AcrescentarComCodigo(nome, cod);
    if (!cbNovoGrupo->Itens().isEmpty())
        cbNovoGrupo->setIndice(sel >= 0 && sel < cbNovoGrupo->Itens().size() ? sel : 0);
    // With no group left to offer, the combo and its button are disabled together.
    cbNovoGrupo->setEnabled(!cbNovoGrupo->Itens().isEmpty());
    btnAdicionarGrupo->setEnabled(cbNovoGrupo->isEnabled());
    MontarPreview();
}

// Fills the shared card controls from the group at this card index. The previous flag value is
// saved and restored, not just cleared, so a call made while the flag is already set doesn't end
// that protection early.
void TFrameOpcoesProduto::prepararCardGrupo(int indice)
{
    const TGrupoOpcaoC* g = FModelo->Oferecido(indice);
    if (!g)
        return;
    const bool antes = FPreparando;
    FPreparando = true;
    lblCardNome->setText(QStringLiteral("%1. %2").arg(g->Posicao).arg(g->Nome));
    lblCardOpcoes->setText(g->Itens.size() == 1 ? QStringLiteral("1 opção")
                                                : QStringLiteral("%1 opções").arg(g->Itens.size()));
    cbCardModo->setIndice(ehMultiplo(*g) ? 1 : ehQuantidade(*g) ? 2 : 0);
    // The text is written only when it differs, so a field that already matches the model is left
    // alone.
    if (edCardObs->Text() != g->Obs)
        edCardObs->setText(g->Obs);
    // Rebuilds a limit combo only when its items differ, then selects the current value by its
    // text: prefix "até" and value 3 look for "até 3". A value missing from the list gives index
    // -1.
    auto lista = [](TComboC* c, const QString& prefixo, int menor, int valor) {
        const QStringList itens = cardapio::OptionGroupsModel::ListaValores(prefixo, menor, valor);
        if (c->Itens() != itens)
            c->setItens(itens);
        c->setIndice(int(itens.indexOf(QStringLiteral("%1 %2").arg(prefixo).arg(valor))));
    };
    lista(cbCardLimite, QStringLiteral("até"), 1, g->Maximo);
    lista(cbCardMin, QStringLiteral("mín"), 0, g->Minimo);
    // The maximum can be edited only in multiple and quantity groups.
    cbCardLimite->setSomenteLeitura(g->Modo != QLatin1String("MULTIPLO") && !ehQuantidade(*g));
    // An unknown size code gives -1, meaning no item is chosen.
    cbCardTam->setIndice(int(FModelo->TamCods().indexOf(g->CodTamanhoAplicavel)));
    chipCardObrig->setIndice(g->Obrigatorio ? 0 : 1);
    chipCardPago->setIndice(g->Paga() ? 0 : 1);
    FPreparando = antes;
}

void TFrameOpcoesProduto::focarCard(int card)
{
    if (card >= 0 && card < lstGrupos->Quantidade())
        lstGrupos->setIndiceFoco(card);
}

// For edits that leave the set and order of groups as they were. Adding, removing or moving a
// group goes through PreencherListaGrupos instead, which also renews the titles and the catalogue
// combo.
void TFrameOpcoesProduto::aposEdicao()
{
    lstGrupos->Recarregar();
    MontarPreview();
}

void TFrameOpcoesProduto::btnAdicionarGrupoClick()
{
    const int i = cbNovoGrupo->Indice();
    if (i < 0)
        return;
    if (FModelo->Adicionar(cbNovoGrupo->CodigoDe(i))) {
        // Refill before focusing, because focarCard ignores an index the list doesn't have yet.
        // With four groups now offered, the new card is number 3.
        PreencherListaGrupos();
        focarCard(FModelo->TotalOferecidos() - 1);
    }
}

void TFrameOpcoesProduto::btnRemoverGrupoClick()
{
    const int card = CardAtual();
    if (card < 0)
        return;
    // The model says which card gets the focus next. It is set after the refill, which would
    // otherwise leave the old position focused; a negative answer clears the focus.
    const int foco = FModelo->Remover(card);
    PreencherListaGrupos();
    if (foco >= 0)
        focarCard(foco);
    else
        lstGrupos->setIndiceFoco(-1);
}

void TFrameOpcoesProduto::btnSubirClick()
{
    // A negative answer means there is no new position, so neither the cards nor the focus are
    // touched.
    const int novo = FModelo->Subir(CardAtual());
    if (novo >= 0) {
        PreencherListaGrupos();
        focarCard(novo);
    }
}

void TFrameOpcoesProduto::btnDescerClick()
{
    const int novo = FModelo->Descer(CardAtual());
    if (novo >= 0) {
        PreencherListaGrupos();
        focarCard(novo);
    }
}

void TFrameOpcoesProduto::lstGruposReordenar(int de, int para)
{
    FModelo->ReordenarCards(de, para);
    // The titles carry each group's Posicao, so the cards are refilled to show the numbers the
    // model now holds.
    PreencherListaGrupos();
}

void TFrameOpcoesProduto::edCardObsChange(const QString& texto)
{
    if (FPreparando)
        return;
    // Only the preview is rebuilt. Reloading the group cards on a keystroke would refill the very
    // field being typed in.
    FModelo->MudarObs(CardAtual(), texto);
    MontarPreview();
}

void TFrameOpcoesProduto::cbCardModoMudou(int indice)
{
    if (FPreparando || CardAtual() < 0)
        return;
    FModelo->MudarModo(CardAtual(), indice);
    aposEdicao();
}

// Returns the chosen limit, or menor - 1 for "nothing chosen": 0 for "até", whose minimum is 1,
// and -1 for "mín", where 0 is a real choice. The result lies below the valid range, so the model
// can tell it from a value.
int TFrameOpcoesProduto::escolherValor(TComboC* combo, const QString& prefixo, int menor, const QString& titulo)
{
    const int i = combo->Indice();
    if (i < 0)
        return menor - 1;
    const QString item = combo->Itens().value(i);
    // The entry is recognised by its text, so this wording has to match the item in the combo's
    // list.
    if (item != QLatin1String("digitar..."))
        return cardapio::OptionGroupsModel::ValorDoItem(item, prefixo, menor);
    int valor = 0;
    // An unset PedirNumero counts the same as a cancelled dialog.
    if (!PedirNumero || !PedirNumero(titulo, valor, menor))
        return menor - 1;
    return valor;
}

void TFrameOpcoesProduto::cbCardLimiteMudou(int)
{
    if (FPreparando || CardAtual() < 0)
        return;
    FModelo->MudarLimite(CardAtual(), escolherValor(cbCardLimite, QStringLiteral("até"), 1, QStringLiteral("Máximo do grupo")));
    // Runs after a cancelled number dialog too: the combo still stands on "digitar...", and
    // preparing the card again selects the value held by the model.
    aposEdicao();
}

void TFrameOpcoesProduto::cbCardMinMudou(int)
{
    if (FPreparando || CardAtual() < 0)
        return;
    FModelo->MudarMinimo(CardAtual(), escolherValor(cbCardMin, QStringLiteral("mín"), 0, QStringLiteral("Mínimo do grupo")));
    aposEdicao();
}

void TFrameOpcoesProduto::cbCardTamMudou(int indice)
{
    if (FPreparando || CardAtual() < 0)
        return;
    // Passes the combo position, not the size code; the model is left to map it.
    FModelo->MudarTamanho(CardAtual(), indice);
    aposEdicao();
}

void TFrameOpcoesProduto::chipCardObrigMudou(int indice)
{
    if (FPreparando || CardAtual() < 0)
        return;
    FModelo->MudarObrigatorio(CardAtual(), indice == 0);
    aposEdicao();
}

void TFrameOpcoesProduto::chipCardPagoMudou(int indice)
{
    if (FPreparando || CardAtual() < 0)
        return;
    FModelo->MudarPago(CardAtual(), indice == 0);
    aposEdicao();
}

// ---- preview

void TFrameOpcoesProduto::MontarPreview()
{
    PreviewModel& pv = FModelo->Previa();
    // The model rebuilds its rows first, and the cards are then made one per row, headers
    // included. The card index therefore equals the row index, which the click, drag and drawing
    // code relies on. Grupo indexes the full Grupos() list, and a negative Opcao marks a header.
    pv.MontarPreview();
    const auto& linhas = pv.Linhas();
    const auto& grupos = FModelo->Grupos();
    lstPreview->Itens().Carregar([&](TItensCardC& itens) {
        itens.Clear();
        for (int i = 0; i < linhas.size(); ++i) {
            const TGrupoOpcaoC& g = grupos[size_t(linhas[i].Grupo)];
            auto* it = itens.Add();
            if (linhas[i].Opcao < 0) {
                it->setTexto(g.TituloNoApp());
                it->setSubtexto(g.RegraTexto());
                it->setHabilitado(false);
            } else {
                const auto& o = g.Itens[size_t(linhas[i].Opcao)];
                it->setTexto(o.Descricao);
                it->setValor(o.Preco);
                // The product code is also the photo key used by desenharPreview and fotoOpcClick,
                // so a product offered in two groups shares one photo.
                it->Chave = QString::number(o.CodProduto);
                it->GravarMarcado(pv.Marcado(i));
            }
        }
    });
    atualizarRodapePreview();
}

void TFrameOpcoesProduto::atualizarRodapePreview()
{
    const PreviewModel& pv = FModelo->Previa();
    lblTotalPreview->setText(pv.TextoTotal());
    lblAvisoPreview->setText(pv.Aviso());
    // Every notice type other than Erro gets the alert colour.
    const TColor c = pv.Tipo() == PreviewModel::TipoAviso::Erro ? Paleta.Erro : Paleta.Alerta;
    lblAvisoPreview->setStyleSheet(QStringLiteral("color: %1").arg(cor(c).name()));
    // Quantities and header badges are drawn straight from the model, so a repaint is enough to
    // show their new values.
    lstPreview->update();
}

// In list content coordinates. For a card at x 0, 400 wide and 42 high, right() is 399, so plus
// starts at x 361 and y 7. Minus starts at 299 and ends at 326, leaving a gap for the number.
// Clicks and drawing share these rectangles, so they move together.
QRect TFrameOpcoesProduto::RetanguloMais(int linha) const
{
    const QRect r = lstPreview->RetanguloDe(linha);
    return QRect(r.right() - 10 - 28, r.top() + (r.height() - 28) / 2, 28, 28);
}

QRect TFrameOpcoesProduto::RetanguloMenos(int linha) const
{
    const QRect r = lstPreview->RetanguloDe(linha);
    return QRect(r.right() - 10 - 90, r.top() + (r.height() - 28) / 2, 28, 28);
}

QRect TFrameOpcoesProduto::RetanguloFoto(int linha) const
{
    const auto& linhas = FModelo->Previa().Linhas();
    const QRect r = lstPreview->RetanguloDe(linha);
    const bool qtd = linha >= 0 && linha < linhas.size() && ehQuantidade(FModelo->Grupos()[size_t(linhas[linha].Grupo)]);
    // Quantity rows have no check mark, so the photo starts at 48. In other rows the mark ends by
    // 64 and the photo starts at 76. Its 32 px leave 5 px above and below in a 42 px card.
    return QRect(r.left() + (qtd ? 48 : 76), r.top() + 5, 32, 32);
}

// Paints one preview row inside `r`. Header rows finish early with their own restore(); option
// rows are laid out as mark, photo, name, price and, in quantity groups, the stepper.
void TFrameOpcoesProduto::desenharPreview(QPainter& p, const QRect& r, int linha)
{
    const PreviewModel& pv = FModelo->Previa();
    const auto& linhas = pv.Linhas();
    if (linha < 0 || linha >= linhas.size())
        return;
    const TGrupoOpcaoC& g = FModelo->Grupos()[size_t(linhas[linha].Grupo)];
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    if (linhas[linha].Opcao < 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(cor(Paleta.SuperficieAlt));
        p.drawRoundedRect(r, 6, 6);
        f.setBold(true);
        p.setFont(f);
        p.setPen(cor(Paleta.Texto));
        // The text stops 100 px short of the card's right edge to leave room for the badge.
        p.drawText(QRect(r.left() + 10, r.top() + 3, r.width() - 110, 18), Qt::AlignVCenter | Qt::AlignLeft, g.TituloNoApp());
        f.setBold(false);
        f.setPointSizeF(f.pointSizeF() * 0.9);
        p.setFont(f);
        p.setPen(cor(Paleta.TextoMuted));
        p.drawText(QRect(r.left() + 10, r.top() + 21, r.width() - 110, 16), Qt::AlignVCenter | Qt::AlignLeft, g.RegraTexto());
        const PreviewModel::Selo s = pv.SeloDe(linha);
        if (s.Visivel) {
            const QColor c = cor(s.Falta ? Paleta.Erro : Paleta.Sucesso);
            const int w = p.fontMetrics().horizontalAdvance(s.Texto) + 16;
            const QRect rb(r.right() - 10 - w, r.top() + 6, w, 20);
            // The badge background is its text colour at alpha 40 of 255, so one colour choice
            // sets both.
            QColor fundo = c;
            fundo.setAlpha(40);
            p.setPen(Qt::NoPen);
            p.setBrush(fundo);
            p.drawRoundedRect(rb, 10, 10);
            f.setBold(true);
            p.setFont(f);
            p.setPen(c);
            p.drawText(rb, Qt::AlignCenter, s.Texto);
        }
        p.restore();
        return;
    }
    const auto& o = g.Itens[size_t(linhas[linha].Opcao)];
    const bool marcado = pv.Marcado(linha);
    p.setPen(cor(marcado ? Paleta.Acento : Paleta.Borda));
    p.setBrush(cor(marcado ? Paleta.Halo : Paleta.Superficie));
    // A pen outline reaches one pixel past the rectangle's right and bottom, so it is shrunk to
    // keep the border inside the card.
    p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 6, 6);
    const bool qtd = ehQuantidade(g);
    if (!qtd) {
        // Multiple choice gets a rounded square and single choice a circle, as with check boxes
        // and radio buttons.
        const QRect rm(r.left() + (ehMultiplo(g) ? 48 : 44), r.top() + (r.height() - 16) / 2, 16, 16);
        p.setPen(QPen(cor(marcado ? Paleta.Acento : Paleta.BordaForte), 1.5));
        p.setBrush(marcado ? cor(Paleta.Acento) : QColor(Qt::white));
        if (ehMultiplo(g))
            p.drawRoundedRect(rm, 3, 3);
        else
            p.drawEllipse(rm);
        if (marcado) {
            p.setPen(QPen(Qt::white, 2));
            if (ehMultiplo(g))
                p.drawPolyline(QPolygon({rm.topLeft() + QPoint(3, 8), rm.topLeft() + QPoint(7, 12), rm.topLeft() + QPoint(13, 4)}));
            else {
                p.setBrush(Qt::white);
                // QRect::center() rounds down: in a 16 px box it gives offset 7, and the added
                // point moves the dot to 8, the true middle.
                p.drawEllipse(rm.center() + QPoint(1, 1), 3, 3);
            }
        }
    }
    // RetanguloFoto answers in content coordinates, while `r` is where the card is being painted.
    // Shifting by the difference lines them up: a card at content y 300 painted at y 100 moves its
    // photo up 200.
    const QRect rf = RetanguloFoto(linha).translated(r.topLeft() - lstPreview->RetanguloDe(linha).topLeft());
    // Without an image yet, a plain box holds the place, so the text doesn't shift when the photo
    // arrives.
    const auto* png = CacheDeFotos()->ImagemDe(QString::number(o.CodProduto), 32);
    if (png)
        DesenharPng(p, png, rf, {});
    else {
        p.setPen(cor(Paleta.Borda));
        p.setBrush(cor(Paleta.SuperficieArea));
        p.drawRoundedRect(rf, 4, 4);
    }
    // Columns are set from the right, so the name gets what is left. In a 400 px card without a
    // stepper, the price spans 299 to 386, the photo ends at 107, and the name gets 174 px from
    // 117. With a stepper the price ends 8 px before the minus button.
    const int direita = qtd ? r.right() - 10 - 90 - 8 : r.right() - 12;
    const QRect rp(direita - 88, r.top(), 88, r.height());
    const QRect rd(rf.right() + 10, r.top(), rp.left() - 8 - rf.right() - 10, r.height());
    p.setFont(f);
    p.setPen(cor(Paleta.Texto));
    p.drawText(rd, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(o.Descricao, Qt::ElideRight, rd.width()));
    // A zero price stays muted even in a paid group.
    const bool paga = g.Paga() && o.Preco > 0;
    QFont fp = f;
    fp.setBold(paga);
    p.setFont(fp);
    p.setPen(cor(paga ? Paleta.Sucesso : Paleta.TextoMuted));
    p.drawText(rp, Qt::AlignVCenter | Qt::AlignRight, pv.PrecoTexto(linha));
    if (qtd) {
        // Same shift from content to paint coordinates as for the photo.
        const QPoint d = r.topLeft() - lstPreview->RetanguloDe(linha).topLeft();
        const QRect menos = RetanguloMenos(linha).translated(d), mais = RetanguloMais(linha).translated(d);
        p.setPen(cor(Paleta.Borda));
        p.setBrush(cor(Paleta.SuperficieArea));
        p.drawRoundedRect(menos, 4, 4);
        p.drawRoundedRect(mais, 4, 4);
        p.setFont(f);
        p.setPen(cor(Paleta.Texto));
        p.drawText(menos, Qt::AlignCenter, QStringLiteral("−"));
        p.drawText(mais, Qt::AlignCenter, QStringLiteral("+"));
        // The number is centred between the buttons with a Brazilian decimal comma: 1.5 shows as
        // "1,5" and 2 as "2".
        p.drawText(QRect(menos.right(), menos.top(), mais.left() - menos.right(), menos.height()), Qt::AlignCenter,
                   QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pv.Quantidade(linha), 'g', 6));
    }
    p.restore();
}

void TFrameOpcoesProduto::lstPreviewCardClick(int linha)
{
    FModelo->Previa().Clicar(linha);
    // Marks are copied into the cards, so a click needs a full rebuild.
    MontarPreview();
}

void TFrameOpcoesProduto::qtdOpcMudou(int linha, double valor)
{
    FModelo->Previa().MudarQuantidade(linha, valor);
    // No rebuild is needed: the stepper number is read from the model while painting, and the
    // footer update ends with a repaint.
    atualizarRodapePreview();
}

void TFrameOpcoesProduto::lstPreviewReordenar(int de, int para)
{
    // Both indexes are preview rows, so headers count in them.
    FModelo->Previa().Reordenar(de, para);
    MontarPreview();
}

void TFrameOpcoesProduto::fotoOpcClick(int linha)
{
    const auto& linhas = FModelo->Previa().Linhas();
    if (linha < 0 || linha >= linhas.size() || linhas[linha].Opcao < 0)
        return;
    const auto& o = FModelo->Grupos()[size_t(linhas[linha].Grupo)].Itens[size_t(linhas[linha].Opcao)];
    // `o` refers into the model and is read again after the gallery closes, so AbrirGaleria must
    // not reload the groups. An unset function or a false answer leaves the photo as it is.
    if (AbrirGaleria && AbrirGaleria(o.CodProduto, o.Descricao)) {
        // Drops the entry from the cache in use, so the repaint asks for the photo again instead
        // of drawing the old one.
        CacheDeFotos()->Invalidar(QString::number(o.CodProduto));
        lstPreview->update();
    }
}

} // namespace mesalto::cardapio_telas
