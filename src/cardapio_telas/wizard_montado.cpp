/*
 * Guides the user through four pages that set which option group a product offers: product,
 * add-ons, options and review. FModelo holds the choices, and the handlers change the model first
 * and then refill the widgets that show it. FCarregando marks those refills so that change events
 * are not taken for user edits. Iniciar has to load the product before the pages have content; the
 * footer events then move between pages and refresh header and footer. Only the finishing step
 * calls FModelo.Gravar, which also receives the add-ons frame's save.
 */
#include "cardapio_telas/wizard_montado.h"

#include "cardapio_telas/assistente_p.h"
#include "cardapio_telas/frame_opcoes.h"
#include "cardapio_telas/galeria_imagens.h"
#include "cardapio_telas/resumo_p.h"
#include "controles/cards/botao.h"
#include "controles/cards/card_valor.h"
#include "controles/cards/chip.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/cabecalho_assistente.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/input.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/rodape_assistente.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/dialogos.h"
#include "shell/dm_conexao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QStackedWidget>

namespace mesalto::cardapio_telas {

using namespace controles;

namespace {

QLabel* rotulo(QWidget* pai, const QString& texto, const QRect& g, const QString& nome = {})
{
    auto* l = new QLabel(texto, pai);
    l->setTextFormat(Qt::PlainText); // data shows as written
    l->setObjectName(nome);
    l->setGeometry(g);
    l->setWordWrap(true);
    return l;
}

TPanelTituloC* painel(QWidget* pai, const QString& nome, const QString& titulo, const QRect& g)
{
    auto* p = new TPanelTituloC(pai);
    p->setObjectName(nome);
    p->setTitulo(titulo);
    p->setGeometry(g);
    return p;
}

// These buttons get an icon and no caption here, so the tooltip is what explains them to the user.
TBotaoC* botao(QWidget* pai, const QString& nome, TIconeC icone, TEstiloBotaoC estilo, const QString& dica, const QRect& g)
{
    auto* b = new TBotaoC(pai);
    b->setObjectName(nome);
    b->Glifo()->setIcone(icone);
    b->setEstilo(estilo);
    b->setToolTip(dica);
    b->setGeometry(g);
    return b;
}

// The cards share top and height, so callers choose only position and width. The dash stands until
// MontarResumo puts in the real value.
TCardValorC* cardValor(QWidget* pai, const QString& nome, const QString& rotulo, const QString& sub, int x, int largura)
{
    auto* c = new TCardValorC(pai);
    c->setObjectName(nome);
    c->setRotulo(rotulo);
    c->setSubtitulo(sub);
    c->setValor(QStringLiteral("-"));
    c->setGeometry(x, 10, largura, 76);
    return c;
}

} // namespace

// Builds the window and its wiring only. The product is loaded by Iniciar, which Executar calls
// directly and showEvent calls when nobody has yet.
TFWizardProdutoMontado::TFWizardProdutoMontado(bd::Conexao& c, int codProduto, QWidget* pai)
    : QDialog(pai), m_c(c), FModelo(c), FCodProduto(codProduto)
{
    // The step names must keep the order in which criarPaginas adds the pages, because
    // SincronizarPasso passes the page index straight to the header.
    const TMolduraAssistente m = CriarMolduraAssistente(this, QStringLiteral("FWizardProdutoMontado"), QStringLiteral("Configurar Produto Montado"),
                                                        QStringLiteral("Configurar produto montado"),
                                                        {QStringLiteral("Produto"), QStringLiteral("Adicionais"), QStringLiteral("Opcoes"),
                                                         QStringLiteral("Conferir")});
    hdrWizard = m.Cabecalho;
    pcEtapas = m.Etapas;
    ftrWizard = m.Rodape;
    // Handlers reach these dialogs through function members, so a dialog can be swapped without
    // touching the handler. Here novo starts as the current name, so the user edits it instead of
    // typing it again.
    FnRenomear = [](const QString& atual, QString& novo) {
        novo = atual;
        return TInputC::Texto(QStringLiteral("Renomear opção"), QStringLiteral("Nome da opção:"), novo, 0, true);
    };
    FnLimite = [](int atual, int& valor) {
        // A limit of 0 or less opens the dialog at 1, and a limit of 3 opens it at 3.
        valor = atual > 0 ? atual : 1;
        return TInputC::Numero(QStringLiteral("Limite de opções"), QStringLiteral("No máximo quantas opções o cliente pode marcar?"),
                               valor, 1, 0);
    };
    FnGaleria = [](int cod, const QString& d) { return AbrirGaleriaProduto(cod, d); };

    hdrWizard->OnClickImagem = [this](TWizardHeaderC*) {
        if (FnGaleria(FModelo.CodProduto(), FModelo.DescricaoProduto())) {
            // The header draws from the frame's cache, as set in Iniciar, so dropping the
            // product's key there and repainting is enough to show the new photo.
            frOpcoes->CacheDeFotos()->Invalidar(QString::number(FModelo.CodProduto()));
            hdrWizard->update();
        }
    };
    ftrWizard->OnVoltar = [this](QObject*) { ftrWizardVoltar(); };
    ftrWizard->OnAvancar = [this](QObject*) { ftrWizardAvancar(); };
    ftrWizard->OnConcluir = [this](QObject*) { ftrWizardConcluir(); };
    ftrWizard->OnCancelar = [this](QObject*) { ftrWizardCancelar(); };
    criarPaginas();
}

// Pages are added in index order, and the footer handlers test those indexes by number: 1 loads
// the add-ons, 2 is validated on leaving, 3 builds the review. Inserting or moving a page means
// changing those tests and the step names too.
void TFWizardProdutoMontado::criarPaginas()
{
    // 0: product
    auto* p0 = new QWidget;
    p0->setObjectName(QStringLiteral("tabProduto"));
    auto* pnComoFica = painel(p0, QStringLiteral("pnComoFica"), QStringLiteral("O que e um produto montado"), QRect(16, 12, 868, 200));
    auto* tag = new TChipC(pnComoFica);
    tag->setObjectName(QStringLiteral("chipProdutoTag"));
    tag->setValores({QStringLiteral("PRODUTO MONTADO")});
    tag->setEstilo(chSolido);
    tag->setIndice(0);
    // The chip serves only as a label here, so clicks must not change it.
    tag->setSomenteLeitura(true);
    tag->setGeometry(20, 40, 150, 24);
    rotulo(pnComoFica, QStringLiteral("→"), QRect(180, 40, 24, 24), QStringLiteral("lblSetaMontado"));
    lblGrupoPreview = rotulo(pnComoFica, QString(), QRect(210, 40, 640, 24), QStringLiteral("lblGrupoPreview"));
    lblGrupoPreview->setStyleSheet(QStringLiteral("font-weight: bold"));
    rotulo(pnComoFica,
           QStringLiteral("No app o cliente escolhe as opcoes deste produto antes de adicionar ao carrinho. Voce define QUAL grupo ele "
                          "ve (ex.: PONTO DO HAMBURGUER) e ATE QUANTAS opcoes pode marcar. Opcao nao tem preco: vira observacao do "
                          "item. Item com preco e ADICIONAL, na etapa seguinte."),
           QRect(20, 80, 830, 90), QStringLiteral("lblExplicaMontado"));
    auto* pnProduto = painel(p0, QStringLiteral("pnProduto"), QStringLiteral("Produto"), QRect(16, 222, 868, 100));
    lblProdutoNome = rotulo(pnProduto, QString(), QRect(20, 38, 830, 24), QStringLiteral("lblProdutoNome"));
    lblProdutoNome->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px"));
    lblProdutoInfo = rotulo(pnProduto, QString(), QRect(20, 64, 830, 22), QStringLiteral("lblProdutoInfo"));
    pcEtapas->addWidget(p0);

    // 1: add-ons
    auto* p1 = new QWidget;
    p1->setObjectName(QStringLiteral("tabAdicionais"));
    // Only built here; its content is loaded when the user advances to this page.
    frOpcoes = new TFrameOpcoesProduto(m_c, p1);
    frOpcoes->move(8, 8);
    pcEtapas->addWidget(p1);

    // 2: options
    auto* p2 = new QWidget;
    p2->setObjectName(QStringLiteral("tabOpcoes"));
    auto* pnGrupos = painel(p2, QStringLiteral("pnGrupos"), QStringLiteral("Grupos de opcoes"), QRect(16, 8, 430, 260));
    cbGrupoOpcoes = new TComboC(pnGrupos);
    cbGrupoOpcoes->setObjectName(QStringLiteral("cbGrupoOpcoes"));
    cbGrupoOpcoes->setToolTip(QStringLiteral("Grupos de opções cadastrados"));
    cbGrupoOpcoes->setTextoVazio(QStringLiteral("escolher um grupo de opções..."));
    cbGrupoOpcoes->setGeometry(10, 32, 330, 28);
    cbGrupoOpcoes->OnMudou = [this](TComboC*) { cbGrupoOpcoesMudou(); };
    btnNovoGrupo = botao(pnGrupos, QStringLiteral("btnNovoGrupo"), icAdicionar, ebPrimario, QStringLiteral("Criar um grupo de opcoes novo"),
                         QRect(348, 33, 32, 26));
    btnExcluirGrupo = botao(pnGrupos, QStringLiteral("btnExcluirGrupo"), icRemover, ebPerigo,
                            QStringLiteral("Parar de usar este grupo neste produto"), QRect(388, 33, 32, 26));
    btnNovoGrupo->OnClick = [this] { btnNovoGrupoClick(); };
    btnExcluirGrupo->OnClick = [this] { btnExcluirGrupoClick(); };
    rotulo(pnGrupos, QStringLiteral("Escolha acima o grupo que este produto usa, ou crie um nóvo"), QRect(10, 64, 410, 18),
           QStringLiteral("lblDicaGrupo"));
    // Despite being a list, it holds at most one card: the group selected in the combo above.
    lstGrupos = new TListaCardsC(pnGrupos);
    lstGrupos->setObjectName(QStringLiteral("lstGrupos"));
    lstGrupos->setLayout(lcLista);
    lstGrupos->setGeometry(10, 86, 410, 164);
    lstGrupos->setAlturaCard(150);
    lstGrupos->setMargem(6);
    lstGrupos->setMostrarMarcador(false);
    lstGrupos->setTextoVazio(QStringLiteral("Este produto não usa grupo de opções"));
    lstGrupos->setSubtextoVazio(QStringLiteral("Escolha um no campo acima, ou clique em + para criar"));
    // The editors are children of the card template, so there is one set of them for the whole
    // list. OnPrepararCard copies the selected group into them before the card is shown.
    TPainelCardC* m = lstGrupos->Modelo();
    edCardNome = new TEditC(m);
    edCardNome->setObjectName(QStringLiteral("edCardNome"));
    edCardNome->setRotulo(QStringLiteral("Nome do grupo"));
    edCardNome->setTextHint(QStringLiteral("ex.: PONTO DO HAMBURGUER"));
    edCardNome->setGeometry(10, 6, 380, 46);
    edCardPergunta = new TEditC(m);
    edCardPergunta->setObjectName(QStringLiteral("edCardPergunta"));
    edCardPergunta->setRotulo(QStringLiteral("Pergunta que o app mostra"));
    edCardPergunta->setTextHint(QStringLiteral("ex.: ESCOLHA SEU PONTO"));
    edCardPergunta->setGeometry(10, 56, 380, 46);
    chipCardAtivo = new TChipC(m);
    chipCardAtivo->setObjectName(QStringLiteral("chipCardAtivo"));
    chipCardAtivo->setValores({QStringLiteral("ativo"), QStringLiteral("inativo")});
    chipCardAtivo->setCores({QStringLiteral("Sucesso"), QStringLiteral("TextoMuted")});
    chipCardAtivo->setToolTip(QStringLiteral("Ativo: o app mostra este passo. Inativo: o app pula."));
    chipCardAtivo->setGeometry(10, 112, 80, 24);
    lblCardOpcoes = rotulo(m, QString(), QRect(100, 114, 280, 20), QStringLiteral("lblCardOpcoes"));
    lstGrupos->OnPrepararCard = [this](TListaCardsC*, int, const TDadosCardC&) {
        const auto* g = FModelo.Selecionado();
        if (!g)
            return;
        // The former value is put back at the end instead of false. Should the card be prepared
        // during a larger refill, clearing the flag here would end that refill's guard too early.
        const bool antes = FCarregando;
        FCarregando = true;
        // Text is written only when it differs. While the user types, the model already follows
        // the field, so preparing the card again leaves the field alone.
        if (edCardNome->Text() != g->Descricao)
            edCardNome->setText(g->Descricao);
        if (edCardPergunta->Text() != g->Observacao)
            edCardPergunta->setText(g->Observacao);
        chipCardAtivo->setIndice(g->ExibirAssistente ? 0 : 1);
        lblCardOpcoes->setText(FModelo.RotuloOpcoesDoCard());
        FCarregando = antes;
    };
    edCardNome->OnChange = [this](TEditC* e) { edCardNomeChange(e->Text()); };
    edCardPergunta->OnChange = [this](TEditC* e) { edCardPerguntaChange(e->Text()); };
    chipCardAtivo->OnMudou = [this] { chipCardAtivoMudou(chipCardAtivo->Indice()); };

    pnItens = painel(p2, QStringLiteral("pnItens"), QStringLiteral("Opcoes do grupo selecionado"), QRect(456, 8, 428, 470));
    edNovoItem = new TEditC(pnItens);
    edNovoItem->setObjectName(QStringLiteral("edNovoItem"));
    edNovoItem->setRotulo(QStringLiteral("Nova opcao"));
    edNovoItem->setTextHint(QStringLiteral("ex.: AO PONTO — e Enter"));
    edNovoItem->setGeometry(10, 30, 320, 46);
    btnAddItem = botao(pnItens, QStringLiteral("btnAddItem"), icAdicionar, ebPrimario, QStringLiteral("Acrescentar esta opcao ao grupo"),
                       QRect(340, 48, 32, 26));
    btnRemoverItem = botao(pnItens, QStringLiteral("btnRemoverItem"), icRemover, ebPerigo, QStringLiteral("Tirar a opcao selecionada"),
                           QRect(384, 48, 32, 26));
    btnAddItem->OnClick = [this] { btnAddItemClick(); };
    btnRemoverItem->OnClick = [this] { btnRemoverItemClick(); };
    rotulo(pnItens, QStringLiteral("Arraste pelo pegador para mudar a ordem; duplo clique renomeia."), QRect(10, 80, 410, 18),
           QStringLiteral("lblDicaItens"));
    lstItens = new TListaCardsC(pnItens);
    lstItens->setObjectName(QStringLiteral("lstItens"));
    lstItens->setLayout(lcLista);
    lstItens->setGeometry(10, 102, 408, 360);
    lstItens->setAlturaCard(38);
    lstItens->setMargem(6);
    lstItens->setEspacoVertical(4);
    lstItens->setSelecao(msUnica);
    lstItens->setMostrarMarcador(false);
    // A drop is reported through OnReordenar; the order itself changes in the model, and the cards
    // are then rebuilt from it.
    lstItens->ReordenarPorArraste = true;
    lstItens->setTextoVazio(QStringLiteral("Nenhuma opcao neste grupo"));
    lstItens->setSubtextoVazio(QStringLiteral("Digite acima e clique em +"));
    // Draws the whole card by hand: outline and fill follow the selection, and the text starts 36
    // pixels in to leave the grip free.
    lstItens->OnDesenharCard = [](TListaCardsC* l, QPainter& p, const QRect& r, const TDadosCardC& d, bool& tratado) {
        // lblCardItemNome after the grip
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(ParaQColor(d.Marcado ? Paleta.Acento : Paleta.Borda));
        p.setBrush(ParaQColor(d.Marcado ? Paleta.Halo : Paleta.Superficie));
        // A one-pixel outline extends past the right and bottom of its rectangle, so the rectangle
        // is shrunk by one to keep it inside the card.
        p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 6, 6);
        QFont f = l->font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(ParaQColor(Paleta.Texto));
        p.drawText(r.adjusted(36, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, d.Texto);
        // Gives back pen, brush and font, so that the bold face does not carry over into whatever
        // is painted next.
        p.restore();
        // Tells the list that the card is already drawn.
        tratado = true;
    };
    lstItens->OnCardDuploClique = [this](TListaCardsC*, int) { lstItensDuploClique(); };
    lstItens->OnReordenar = [this](TListaCardsC*, int de, int para) { lstItensReordenar(de, para); };

    auto* pnQuantas = painel(p2, QStringLiteral("pnQuantas"), QStringLiteral("Limite de escolhas"), QRect(16, 278, 430, 200));
    rotulo(pnQuantas, QStringLiteral("Quantas opcoes o cliente marca: o app nao deixa passar deste numero. Para o app nao perguntar, tire o grupo."),
           QRect(10, 32, 410, 40), QStringLiteral("lblDicaQtd"));
    cbQtdOpcoes = new TComboC(pnQuantas);
    cbQtdOpcoes->setObjectName(QStringLiteral("cbQtdOpcoes"));
    cbQtdOpcoes->setTextoVazio(QStringLiteral("escolher..."));
    cbQtdOpcoes->setGeometry(10, 80, 160, 28);
    cbQtdOpcoes->OnMudou = [this](TComboC*) { cbQtdOpcoesMudou(); };
    pcEtapas->addWidget(p2);

    // 3: review
    auto* p3 = new QWidget;
    p3->setObjectName(QStringLiteral("tabResumo"));
    // The group's name is the long value: its card takes the room the three
    // counts do not need.
    cardGrupo = cardValor(p3, QStringLiteral("cardGrupo"), QStringLiteral("GRUPO DE OPÇÕES"), QString(), 16, 338);
    cardQtd = cardValor(p3, QStringLiteral("cardQtd"), QStringLiteral("LIMITE"), QStringLiteral("opcoes por item"), 364, 166);
    cardItens = cardValor(p3, QStringLiteral("cardItens"), QStringLiteral("OPÇÕES"), QStringLiteral("no grupo"), 541, 166);
    cardAdicionais = cardValor(p3, QStringLiteral("cardAdicionais"), QStringLiteral("ADICIONAIS"), QStringLiteral("grupos configurados"), 718, 166);
    auto* pnResumo = painel(p3, QStringLiteral("pnResumo"), QStringLiteral("O que sera gravado"), QRect(16, 96, 868, 380));
    lstResumo = new TResumoC(pnResumo);
    lstResumo->setObjectName(QStringLiteral("lstResumo"));
    lstResumo->setGeometry(8, 32, 852, 340);
    pcEtapas->addWidget(p3);
}

bool TFWizardProdutoMontado::Executar(int CodProduto)
{
    auto* c = shell::ConexaoDMConexao();
    if (!c)
        return false;
    TFWizardProdutoMontado f(*c, CodProduto, QApplication::activeWindow());
    // Loading before exec() means a product that cannot be loaded never shows a window. It also
    // sets FIniciado, so showEvent does not load a second time.
    if (!f.Iniciar())
        return false;
    f.exec();
    // Closing the window any other way than by a successful save leaves this false.
    return f.Concluido;
}

void TFWizardProdutoMontado::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; reloading then would throw away the user's choices.
    if (!e->spontaneous() && !FIniciado)
        Iniciar();
}

bool TFWizardProdutoMontado::Iniciar()
{
    FIniciado = true;
    Concluido = false;
    if (!FModelo.Carregar(FCodProduto)) {
        // Queued because this can run inside showEvent, where the dialog is still being shown. The
        // rejection happens once the event loop is back in control; if Executar destroys the
        // dialog first, Qt drops the pending call.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }
    hdrWizard->setTitulo(QStringLiteral("%1  -  %2").arg(FModelo.CodProduto()).arg(FModelo.DescricaoProduto()));
    // Header and add-ons frame share one cache, so a photo invalidated for one is invalidated for
    // both.
    hdrWizard->setImagens(frOpcoes->CacheDeFotos());
    hdrWizard->setChaveImagem(QString::number(FModelo.CodProduto()));
    lblProdutoNome->setText(FModelo.DescricaoProduto());
    lblProdutoInfo->setText(QStringLiteral("Código %1  ·  %2").arg(FModelo.CodProduto()).arg(FormatarMoeda(FModelo.PrecoProduto())));
    // Covers the whole group of refills. The ones that set the flag themselves restore the value
    // they found, so it stays true until the last has finished.
    FCarregando = true;
    PreencherLimites();
    PreencherComboGrupos();
    PreencherListaGrupos();
    AtualizarPainelItens();
    FCarregando = false;
    pcEtapas->setCurrentIndex(0);
    SincronizarPasso();
    return true;
}

int TFWizardProdutoMontado::Pagina() const { return pcEtapas->currentIndex(); }

void TFWizardProdutoMontado::PreencherComboGrupos()
{
    const bool antes = FCarregando;
    FCarregando = true;
    cbGrupoOpcoes->setItens(FModelo.NomesDoCombo());
    // A combo position is also the model's index for that group: cbGrupoOpcoesMudou hands it to
    // Escolher unchanged, so the names must not be sorted or filtered here.
    cbGrupoOpcoes->setIndice(FModelo.IndiceSel());
    FCarregando = antes;
}

void TFWizardProdutoMontado::PreencherListaGrupos()
{
    const auto* g = FModelo.Selecionado();
    lstGrupos->Itens().Carregar([g](TItensCardC& itens) {
        itens.Clear();
        if (g)
            itens.Acrescentar(g->Descricao, {}, QString::number(g->CodGrupo));
    });
    // With a group its single card takes the focus; without one, -1 leaves no card focused and the
    // list can show its empty text.
    lstGrupos->setIndiceFoco(g ? 0 : -1);
    lstGrupos->update();
}

// Rebuilds the option cards from the model and switches the panel off when no group is selected.
// Run it after anything that adds, removes, renames or moves an option, since both numbers and
// keys may have shifted.
void TFWizardProdutoMontado::AtualizarPainelItens()
{
    const auto* g = FModelo.Selecionado();
    pnItens->setEnabled(g);
    edNovoItem->setEnabled(g);
    btnAddItem->setEnabled(g);
    btnRemoverItem->setEnabled(g);
    pnItens->setTitulo(FModelo.TituloPainelItens());
    const QList<int> vivos = FModelo.ItensVivos();
    lstItens->Itens().Carregar([&](TItensCardC& itens) {
        itens.Clear();
        // The number shown is the place among the live options, while the key is the place in
        // g->Itens. If the live ones are 0 and 2, the cards read "1." and "2." but carry the keys
        // 0 and 2. The loop uses g untested, relying on ItensVivos being empty without a group.
        for (int n = 0; n < vivos.size(); ++n)
            itens.Acrescentar(QStringLiteral("%1. %2").arg(n + 1).arg(g->Itens[size_t(vivos[n])].Descricao), {},
                              QString::number(vivos[n]));
    });
}

void TFWizardProdutoMontado::PreencherLimites()
{
    const bool antes = FCarregando;
    FCarregando = true;
    cbQtdOpcoes->setItens(FModelo.ItensLimite());
    // The position comes from the model, so calling this also undoes a combo choice that the model
    // did not take.
    cbQtdOpcoes->setIndice(FModelo.IndiceLimite());
    FCarregando = antes;
}

void TFWizardProdutoMontado::AtualizarStatus()
{
    lblGrupoPreview->setText(FModelo.TextoGrupoPreview());
    // The model decides whether the user may advance and what the footer says, from the page and
    // the number of add-ons offered. Handlers that change either the page or the group end with
    // this call so the footer does not lag behind.
    const auto r = FModelo.RodapeDoPasso(Pagina(), frOpcoes->TotalOferecidos());
    ftrWizard->setPodeAvancar(r.PodeAvancar);
    ftrWizard->setStatus(r.Status);
}

// Call it after the page index has changed and the new page is loaded: header, footer and status
// all read the current state.
void TFWizardProdutoMontado::SincronizarPasso()
{
    hdrWizard->setPassoAtivo(Pagina());
    ftrWizard->setPasso(Pagina());
    AtualizarStatus();
}

// Translates the selected card into an index in the group's Itens, through the card's key and not
// its position. Gives -1 when no card is selected, the key is not a number, no group is selected
// or the index is out of range, so callers need only test for a negative result.
int TFWizardProdutoMontado::ItemSelecionado() const
{
    const int card = lstItens->IndiceSelecionado();
    if (card < 0)
        return -1;
    bool ok = false;
    const int i = lstItens->ChaveDe(card).toInt(&ok);
    const auto* g = const_cast<cardapio::BuiltToOrderModel&>(FModelo).Selecionado();
    return ok && g && i >= 0 && i < int(g->Itens.size()) ? i : -1;
}

void TFWizardProdutoMontado::cbGrupoOpcoesMudou()
{
    if (FCarregando)
        return;
    const int i = cbGrupoOpcoes->Indice();
    // Choosing the same group again changes nothing, so the lists keep their state.
    if (i < 0 || i == FModelo.IndiceSel())
        return;
    FModelo.Escolher(i);
    // The limit is refilled as well, since it is shown for the group just chosen. The combo is
    // left out because the choice came from it.
    PreencherLimites();
    PreencherListaGrupos();
    AtualizarPainelItens();
    AtualizarStatus();
}

void TFWizardProdutoMontado::btnNovoGrupoClick()
{
    FModelo.NovoGrupo();
    // The combo comes first among the refills, so the group just created appears there as the
    // selected one.
    PreencherComboGrupos();
    PreencherListaGrupos();
    AtualizarPainelItens();
    PreencherLimites();
    AtualizarStatus();
    // The focus goes to the name field so the user can type the new group's name straight away.
    edCardNome->setFocus();
}

void TFWizardProdutoMontado::btnExcluirGrupoClick()
{
    if (!FModelo.Selecionado())
        return;
    FModelo.TirarGrupo();
    // The selection is read back from the model after the removal, so the widgets show whatever
    // the model now holds as selected.
    PreencherComboGrupos();
    PreencherListaGrupos();
    AtualizarPainelItens();
    AtualizarStatus();
}

void TFWizardProdutoMontado::edCardNomeChange(const QString& t)
{
    if (FCarregando)
        return;
    FModelo.MudarNome(t);
    // Only preview and footer are refreshed. The text came from the card's own field, so refilling
    // the card on each keystroke would gain nothing.
    AtualizarStatus();
}

void TFWizardProdutoMontado::edCardPerguntaChange(const QString& t)
{
    if (!FCarregando)
        FModelo.MudarPergunta(t);
}

void TFWizardProdutoMontado::chipCardAtivoMudou(int indice)
{
    if (FCarregando)
        return;
    // Position 0 is "ativo" and 1 is "inativo", the order given to the chip in criarPaginas and
    // used when the card is prepared.
    FModelo.MudarAtivo(indice == 0);
    AtualizarStatus();
}

void TFWizardProdutoMontado::btnAddItemClick()
{
    if (FCarregando)
        return;
    const QString texto = edNovoItem->Text();
    const QString recusa = FModelo.AdicionarItem(texto);
    // An empty string means the model accepted the text; otherwise it is the message for the user.
    // After a refusal the field keeps its content so it can be corrected.
    if (!recusa.isEmpty()) {
        shell::ExibirMensagem(recusa);
        return;
    }
    if (!texto.trimmed().isEmpty())
        edNovoItem->setText(QString());
    AtualizarPainelItens();
    // The group card carries a label about its options, so it has to be repainted too.
    lstGrupos->update();
    AtualizarStatus();
    // Keeps the cursor in the field, so several options can be typed one after another.
    edNovoItem->setFocus();
}

void TFWizardProdutoMontado::btnRemoverItemClick()
{
    const int i = ItemSelecionado();
    if (i < 0) {
        shell::ExibirMensagem(QStringLiteral("Selecione a opção que quer tirar."));
        return;
    }
    FModelo.RemoverItem(i);
    AtualizarPainelItens();
    lstGrupos->update();
    AtualizarStatus();
}

void TFWizardProdutoMontado::lstItensDuploClique()
{
    const int i = ItemSelecionado();
    if (i < 0)
        return;
    QString novo;
    // Selecionado is not null here, because ItemSelecionado gives an index only when a group is
    // selected. A false from the dialog leaves the option as it was.
    if (!FnRenomear(FModelo.Selecionado()->Itens[size_t(i)].Descricao, novo))
        return;
    FModelo.RenomearItem(i, novo);
    AtualizarPainelItens();
    AtualizarStatus();
}

void TFWizardProdutoMontado::lstItensReordenar(int de, int para)
{
    if (de < 0 || para < 0 || de >= lstItens->Quantidade() || para >= lstItens->Quantidade())
        return;
    bool ok1 = false, ok2 = false;
    // The list reports card positions, but the model moves items by their index in Itens. With
    // live items 0, 2 and 3, dragging the third card to the top arrives as 2 and 0 and becomes
    // MoverItem(3, 0).
    const int a = lstItens->ChaveDe(de).toInt(&ok1), b = lstItens->ChaveDe(para).toInt(&ok2);
    if (!ok1 || !ok2 || a == b)
        return;
    FModelo.MoverItem(a, b);
    AtualizarPainelItens();
    AtualizarStatus();
}

void TFWizardProdutoMontado::cbQtdOpcoesMudou()
{
    if (FCarregando)
        return;
    const QString t = cbQtdOpcoes->Itens().value(cbQtdOpcoes->Indice());
    if (t != QLatin1String("digitar...")) {
        bool ok = false;
        // Reads what follows the first space: an entry such as "x 3" gives 3. Without a space
        // indexOf returns -1 and the whole text is read, so "5" gives 5. Text that is not a number
        // falls back to the position plus one.
        const int v = t.mid(t.indexOf(QLatin1Char(' ')) + 1).trimmed().toInt(&ok);
        FModelo.setQtdOpcoes(ok ? v : cbQtdOpcoes->Indice() + 1);
        AtualizarStatus();
        return;
    }
    int valor = 0;
    if (FnLimite(FModelo.QtdOpcoes(), valor) && valor >= 1)
        FModelo.setQtdOpcoes(valor);
    // Runs even if the dialog was given up, so the combo leaves "digitar..." and shows the model's
    // limit again.
    PreencherLimites();
    AtualizarStatus();
}

void TFWizardProdutoMontado::keyPressEvent(QKeyEvent* e)
{
    // Enter in the new option field adds the option and stops here. Passed on, QDialog would use
    // it to press its default button. With a blank field the key takes the normal path.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && edNovoItem->hasFocus() && !edNovoItem->Text().trimmed().isEmpty()) {
        btnAddItemClick();
        return;
    }
    // Esc is routed to the same cancel handler as the footer button; a key not taken there goes on
    // to QDialog.
    if (!EscDoAssistente(e, [this] { ftrWizardCancelar(); }))
        QDialog::keyPressEvent(e);
}

void TFWizardProdutoMontado::ftrWizardVoltar()
{
    if (Pagina() > 0)
        pcEtapas->setCurrentIndex(Pagina() - 1);
    // Going back only changes the page. The add-ons frame is not loaded again, so what was set in
    // it stays when returning from the options page.
    SincronizarPasso();
}

void TFWizardProdutoMontado::ftrWizardAvancar()
{
    // The options are checked on leaving their page, so the review is built only from a group that
    // passed. A refusal keeps the user here with the message.
    if (Pagina() == 2) {
        const QString v = FModelo.Validar();
        if (!v.isEmpty()) {
            shell::ExibirMensagem(v);
            return;
        }
    }
    if (Pagina() < 3)
        pcEtapas->setCurrentIndex(Pagina() + 1);
    // Tests the page just reached, not the one left. The review is rebuilt on each arrival, so it
    // includes changes made after going back.
    if (Pagina() == 1)
        frOpcoes->Carregar(FModelo.CodProduto(), FModelo.PrecoProduto());
    else if (Pagina() == 3)
        MontarResumo();
    // Comes after the loading above, because the footer status counts the add-ons held by the
    // frame.
    SincronizarPasso();
}

void TFWizardProdutoMontado::ftrWizardCancelar()
{
    Concluido = false;
    reject();
}

void TFWizardProdutoMontado::MontarResumo()
{
    const auto* g = FModelo.Selecionado();
    // Set outside the branches, as add-ons count whether or not the product uses an option group.
    cardAdicionais->setValor(QString::number(frOpcoes->TotalOferecidos()));
    if (!g) {
        cardGrupo->setValor(QStringLiteral("-"));
        cardGrupo->setSubtitulo(QStringLiteral("sem grupo"));
        cardQtd->setValor(QStringLiteral("0"));
        cardItens->setValor(QStringLiteral("0"));
    } else {
        cardGrupo->setValor(g->Descricao.isEmpty() ? QStringLiteral("-") : g->Descricao);
        // A code of 0 marks a group created in this window and not yet saved.
        cardGrupo->setSubtitulo(g->CodGrupo == 0 ? QStringLiteral("grupo novo") : QStringLiteral("grupo existente"));
        cardQtd->setValor(QString::number(FModelo.QtdOpcoes()));
        // Counts live options only, so those removed in this session are not included.
        cardItens->setValor(QString::number(g->TotalVivos()));
    }
    PreencherResumo(lstResumo, FModelo.Resumo());
}

void TFWizardProdutoMontado::ftrWizardConcluir()
{
    try {
        // The frame's save goes in as a callback, so the model decides at which point of its own
        // save it runs. A false result leaves the window open with the choices intact.
        if (!FModelo.Gravar([this] { frOpcoes->Gravar(); }))
            return;
    } catch (const std::exception& e) {
        // The error is recorded, its text shown, and the window stays open so the user can try
        // again.
        shell::ExibirMensagem(
            QStringLiteral("Erro ao gravar: ") +
            erros::RegistrarErroOperador(e, QStringLiteral("TFWizardProdutoMontado.ftrWizardConcluir")));
        return;
    }
    // Set only after the save has gone through, and before accept(), because Executar reads it as
    // soon as exec() returns.
    Concluido = true;
    shell::ExibirMensagem(QStringLiteral("Produto montado configurado."));
    accept();
}

} // namespace mesalto::cardapio_telas
