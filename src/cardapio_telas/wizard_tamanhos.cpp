/*
 * Runs a four-step dialog that turns a product into a facade sold through other products, one for
 * each size: confirm the facade, mark products and give them sizes, choose options, then review
 * and save. FModelo holds the candidate rows and does the saving, while this class moves marks and
 * choices between it and the widgets. The list shows cards, and FVisiveis maps a card position to
 * a candidate row, so it has to be rebuilt by preencherLista when the rows or the filter change.
 * AtualizarContador then brings the counter and the footer up to date. Iniciar must succeed before
 * the steps are used, and the photos in the header, the list and the options frame share
 * cacheFotos.
 */
#include "cardapio_telas/wizard_tamanhos.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/contagem.h"

#include "cardapio/galeria_banco.h"
#include "cardapio/produto_tamanho.h"
#include "cardapio_telas/assistente_p.h"
#include "cardapio_telas/frame_opcoes.h"
#include "cardapio_telas/galeria_imagens.h"
#include "cardapio_telas/resumo_p.h"
#include "cardapio_telas/tamanho_telas.h"
#include "controles/cards/botao.h"
#include "controles/cards/card_valor.h"
#include "controles/cards/chip.h"
#include "controles/cards/combo.h"
#include "controles/cards/dialogo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/lista_suspensa.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/resumo.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cabecalho_assistente.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/imagem_png.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/rodape_assistente.h"
#include "shell/dialogos.h"
#include "shell/dm_conexao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>

namespace mesalto::cardapio_telas {

using namespace controles;
using cardapio::TLinhaResumo;
using cardapio::TTipoLinhaResumo;

namespace {

QColor cor(TColor c) { return ParaQColor(c); }

QLabel* rotulo(QWidget* pai, const QString& texto, const QRect& g, const QString& nome = {})
{
    auto* l = new QLabel(texto, pai);
    l->setTextFormat(Qt::PlainText); // data shows as written
    l->setObjectName(nome);
    l->setGeometry(g);
    l->setWordWrap(true);
    return l;
}

TBotaoFocoC* botaoFoco(QWidget* pai, const QString& nome, const QString& texto, TIconeC icone, TEstiloBotaoC estilo,
                       const QRect& g)
{
    auto* b = new TBotaoFocoC(pai);
    b->setObjectName(nome);
    b->setTexto(texto);
    b->Glifo()->setIcone(icone);
    b->setEstilo(estilo);
    b->setGeometry(g);
    return b;
}

// The caller gives only x because the four cards share one row. Each is 205 wide and the step
// between them is 217, which leaves a gap of 12: 16, 233, 450, 667.
TCardValorC* cardValor(QWidget* pai, const QString& nome, const QString& titulo, int x)
{
    auto* c = new TCardValorC(pai);
    c->setObjectName(nome);
    c->setRotulo(titulo);
    c->setValor(QStringLiteral("-"));
    c->setGeometry(x, 10, 205, 76);
    return c;
}

} // namespace

// Builds the widgets and the default handlers; the product itself is loaded later by Iniciar. The
// connection is kept by reference and must outlive the dialog.
TFWizardTiposTamanhos::TFWizardTiposTamanhos(bd::Conexao& c, int codProduto, QWidget* pai)
    : QDialog(pai), m_c(c), FModelo(c)
{
    FModelo.CodProduto = codProduto;
    const TMolduraAssistente m = CriarMolduraAssistente(this, QStringLiteral("FWizardTiposTamanhos"), QStringLiteral("Configurar Tipos e Tamanhos"),
                                                        QStringLiteral("Configurar tipos e tamanhos"),
                                                        {QStringLiteral("Fachada"), QStringLiteral("Produtos"), QStringLiteral("Opções"),
                                                         QStringLiteral("Conferir")});
    hdrWizard = m.Cabecalho;
    pcEtapas = m.Etapas;
    ftrWizard = m.Rodape;
    cacheFotos.setObjectName(QStringLiteral("cacheFotos"));

    // The Fn members hold the steps that open another window or create a product. They are plain
    // std::function values set here, so a caller can replace them after construction and before
    // the buttons are used.
    FnPesquisaTamanho = [this] {
        TCadastroTamanho r(m_c, this);
        return r.PesquisaTamanho();
    };
    FnDefinirTamanho = &TFDialogDefinirTamanho::Executar;
    FnCriarProduto = &TFCriarProdutoTamanho::Executar;
    FnCriarProdutoDoTamanho = [this](int f, const cardapio::TDadosProdutoTamanho& d) {
        return cardapio::ProductCopier(m_c).CriarProdutoDoTamanho(f, d);
    };
    FnGaleria = [](int cod, const QString& d) { return AbrirGaleriaProduto(cod, d); };
    // Shows what the undo will remove and returns the user's answer. The unique_ptr destroys the
    // dialog on return, and the summary widget goes with it as a child of its content area.
    FnConfirmarDesfazer = [this](const QList<TLinhaResumo>& linhas) {
        std::unique_ptr<TDialogoC> d(TDialogoC::Novo(QStringLiteral("Desfazer a configuração?"), FModelo.FDescricaoFachada));
        d->setTextoConfirmar(QStringLiteral("Desfazer"));
        d->setTextoCancelar(QStringLiteral("Manter como está"));
        d->DimensionarConteudo(520, 214);
        auto* r = new TResumoC(d->Conteudo());
        r->setGeometry(0, 0, 520, 214);
        r->setQuebrarLinha(true);
        PreencherResumo(r, linhas);
        return d->Executar();
    };

    hdrWizard->setTitulo(QStringLiteral("Produto"));
    hdrWizard->OnClickImagem = [this](TWizardHeaderC*) { hdrWizardClickImagem(); };
    ftrWizard->OnVoltar = [this](QObject*) { ftrWizardVoltar(); };
    ftrWizard->OnAvancar = [this](QObject*) { ftrWizardAvancar(); };
    ftrWizard->OnConcluir = [this](QObject*) { ftrWizardConcluir(); };
    ftrWizard->OnCancelar = [this](QObject*) { ftrWizardCancelar(); };
    avisoTela = new TAvisoC(this);
    avisoTela->setHospedeiro(this);
    avisoTela->setMargemTopo(84);
    // Comes last because the pages are added to pcEtapas and their handlers use the header, the
    // footer and the Fn members set above.
    criarPaginas();
}

TFWizardTiposTamanhos::~TFWizardTiposTamanhos()
{
    // The loader plugged in by Iniciar captures this and reads through FFotosProduto. The
    // destructor body runs before the members are destroyed, so the cache is detached while both
    // still exist.
    DesplugarCache(&cacheFotos, FFotosProduto.get());
}

// Builds the four pages in step order. The order of the addWidget calls is the page number that
// avancar, RodapeDoPasso and RecusaAvanco work with, and it must match the step names given in the
// constructor. Moving a page means changing all of them.
void TFWizardTiposTamanhos::criarPaginas()
{
    // ---- 0: facade
    auto* p0 = new QWidget;
    p0->setObjectName(QStringLiteral("tabIntro"));
    auto* pnComoFica = new TPanelTituloC(p0);
    pnComoFica->setObjectName(QStringLiteral("pnComoFica"));
    pnComoFica->setTitulo(QStringLiteral("O que vai acontecer"));
    pnComoFica->setGeometry(16, 12, 868, 170);
    lblNomeFachada = rotulo(pnComoFica, QString(), QRect(20, 40, 300, 24), QStringLiteral("lblNomeFachada"));
    lblNomeFachada->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px"));
    chipFachadaTag = new TChipC(pnComoFica);
    chipFachadaTag->setObjectName(QStringLiteral("chipFachadaTag"));
    chipFachadaTag->setValores({QStringLiteral("FACHADA")});
    chipFachadaTag->setIndice(0);
    chipFachadaTag->setSomenteLeitura(true);
    chipFachadaTag->setGeometry(20, 68, 90, 22);
    rotulo(pnComoFica, QStringLiteral("→"), QRect(330, 40, 30, 24));
    rotulo(pnComoFica, QStringLiteral("(os tamanhos aparecem aqui conforme você marca na etapa 2)"), QRect(370, 40, 480, 40));
    rotulo(pnComoFica,
           QStringLiteral("No App o vendedor escolhe UM destes tamanhos ao vender a fachada. A fachada em si nunca e vendida direto."),
           QRect(20, 110, 830, 40));
    auto* pnConfirma = new TPanelTituloC(p0);
    pnConfirma->setObjectName(QStringLiteral("pnConfirma"));
    pnConfirma->setTitulo(QStringLiteral("Confirmação"));
    pnConfirma->setGeometry(16, 192, 868, 80);
    cbConfirmaFachada = new TChipC(pnConfirma);
    cbConfirmaFachada->setObjectName(QStringLiteral("cbConfirmaFachada"));
    // The position carries the meaning: 0 is not confirmed and 1 is confirmed, which is what
    // FachadaConfirmada tests. Iniciar and btnDesfazerClick replace the texts but keep this order.
    cbConfirmaFachada->setValores({QStringLiteral("ainda NAO confirmei"), QStringLiteral("confirmo: este produto vira a fachada")});
    cbConfirmaFachada->setCores({QStringLiteral("TextoMuted"), QStringLiteral("Alerta")});
    cbConfirmaFachada->setIndice(0);
    cbConfirmaFachada->setGeometry(20, 40, 330, 26);
    // Set after the first setIndice on purpose. The handler reaches AtualizarContador, which uses
    // lblContador and frOpcoes, and neither exists yet at this point of the build.
    cbConfirmaFachada->OnMudou = [this] { cbConfirmaFachadaClick(); };
    pnJaConfigurado = new TPanelTituloC(p0);
    pnJaConfigurado->setObjectName(QStringLiteral("pnJaConfigurado"));
    pnJaConfigurado->setTitulo(QStringLiteral("Já configurado"));
    pnJaConfigurado->setGeometry(16, 282, 868, 190);
    pnJaConfigurado->hide();
    lblConfigAtual = rotulo(pnJaConfigurado, QString(), QRect(20, 40, 830, 22), QStringLiteral("lblConfigAtual"));
    lblDesfazerExplica = rotulo(pnJaConfigurado, QString(), QRect(20, 66, 830, 40), QStringLiteral("lblDesfazerExplica"));
    btnDesfazer = botaoFoco(pnJaConfigurado, QStringLiteral("btnDesfazer"), QStringLiteral("Desfazer configuração"), icAtualizar,
                            ebPerigo, QRect(20, 116, 220, 32));
    btnDesfazer->OnClick = [this] { btnDesfazerClick(); };
    pcEtapas->addWidget(p0);

    // ---- 1: products
    auto* p1 = new QWidget;
    p1->setObjectName(QStringLiteral("tabProdutos"));
    edFiltro = new TEditC(p1);
    edFiltro->setObjectName(QStringLiteral("edFiltro"));
    edFiltro->setTextHint(QStringLiteral("filtrar por descrição"));
    edFiltro->setGeometry(16, 10, 300, 30);
    edFiltro->OnChange = [this](TEditC*) { AplicarFiltro(); };
    // Esc in the filter box clears the text. Accepting the key marks it as handled here, because
    // in keyPressEvent the same key cancels the whole wizard.
    edFiltro->OnKeyDown = [this](TEditC*, QKeyEvent* k) {
        if (k->key() == Qt::Key_Escape) {
            k->accept();
            edFiltro->setText(QString());
        }
    };
    btnLimparFiltro = new TBotaoC(p1);
    btnLimparFiltro->setObjectName(QStringLiteral("btnLimparFiltro"));
    btnLimparFiltro->Glifo()->setIcone(icX);
    btnLimparFiltro->setEstilo(ebSutil);
    btnLimparFiltro->setToolTip(QStringLiteral("Limpar o filtro"));
    btnLimparFiltro->setGeometry(320, 12, 26, 26);
    btnLimparFiltro->hide();
    btnLimparFiltro->OnClick = [this] {
        edFiltro->setText(QString());
        edFiltro->setFocus();
    };
    cbGrupo = new TComboC(p1);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    cbGrupo->setTextoVazio(QStringLiteral("Grupo"));
    cbGrupo->setGeometry(356, 10, 220, 30);
    cbGrupo->OnMudou = [this](TComboC*) { cbGrupoChange(); };
    lblContador = rotulo(p1, QString(), QRect(590, 14, 300, 22), QStringLiteral("lblContador"));
    lstProdutos = new TListaCardsC(p1);
    lstProdutos->setObjectName(QStringLiteral("lstProdutos"));
    lstProdutos->setLayout(lcLista);
    lstProdutos->setGeometry(16, 48, 690, 430);
    lstProdutos->setAlturaCard(64);
    lstProdutos->setEspacamento(8);
    lstProdutos->setEspacoVertical(6);
    lstProdutos->setMargem(8);
    lstProdutos->setBordaCard(true);
    lstProdutos->setSelecao(msMultipla);
    lstProdutos->setMostrarMarcador(false); // the card paints its own mark
    lstProdutos->setImagens(&cacheFotos);
    lstProdutos->setTextoVazio(QStringLiteral("Nenhum produto encontrado"));
    lstProdutos->setSubtextoVazio(QStringLiteral("Ajuste o filtro ou troque o grupo"));
    // The list passes a card position, not a candidate row; desenharProduto translates it. Setting
    // tratado tells the list that the card has already been drawn.
    lstProdutos->OnDesenharCard = [this](TListaCardsC*, QPainter& p, const QRect& r, const TDadosCardC& d, bool& tratado) {
        desenharProduto(p, r, d.Indice);
        tratado = true;
    };
    // Splits a click by where it lands: the photo opens the gallery and the badge opens the size
    // list. Anywhere else tratado stays untouched and the list handles the click itself. The badge
    // is tested only on marked rows because desenharProduto paints it only there; without that
    // test an unmarked card would react to an invisible button.
    lstProdutos->OnCardClickXY = [this](TListaCardsC*, int i, int x, int y, bool& tratado) {
        if (i < 0 || i >= FVisiveis.size())
            return;
        if (RetanguloFotoCard(i).contains(x, y)) {
            tratado = true;
            TrocarFotoDoProduto();
        } else if (FModelo.Candidatos()[size_t(FVisiveis[i])].Marcado && RetanguloBadge(i).contains(x, y)) {
            tratado = true;
            badTipoClick();
        }
    };
    lstProdutos->OnDicaCard = [this](TListaCardsC*, int i, int x, int y) {
        return i >= 0 && i < FVisiveis.size() && RetanguloFotoCard(i).contains(x, y)
                   ? QStringLiteral("Clique para trocar a foto deste produto")
                   : QString();
    };
    lstProdutos->OnSelecaoMudou = [this](TListaCardsC*) { lstProdutosSelecaoMudou(); };
    lstProdutos->OnCardDuploClique = [this](TListaCardsC*, int) { lstProdutosDuploClique(); };
    // A photo can become available after the card was painted with its placeholder, so a notice
    // from the cache repaints both places that show photos.
    cacheFotos.Assinar(this, [this](QObject*) {
        lstProdutos->update();
        hdrWizard->update();
    });
    btnDefinirTamanho = botaoFoco(p1, QStringLiteral("btnDefinirTamanho"), QStringLiteral("Definir tamanho..."), icAjustes,
                                  ebPrimario, QRect(718, 48, 166, 34));
    btnCriarProduto = botaoFoco(p1, QStringLiteral("btnCriarProduto"), QStringLiteral("Criar produto..."), icAdicionar,
                                ebSecundario, QRect(718, 90, 166, 34));
    btnMarcarTodos = botaoFoco(p1, QStringLiteral("btnMarcarTodos"), QStringLiteral("Marcar todos"), icCheck, ebSecundario,
                               QRect(718, 150, 166, 34));
    btnDesmarcarTodos = botaoFoco(p1, QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar todos"), icX, ebSutil,
                                  QRect(718, 192, 166, 34));
    btnDefinirTamanho->OnClick = [this] { btnDefinirTamanhoClick(); };
    btnCriarProduto->OnClick = [this] { btnCriarProdutoClick(); };
    btnMarcarTodos->OnClick = [this] { btnMarcarTodosClick(); };
    btnDesmarcarTodos->OnClick = [this] { btnDesmarcarTodosClick(); };
    pcEtapas->addWidget(p1);

    // ---- 2: options
    auto* p2 = new QWidget;
    p2->setObjectName(QStringLiteral("tabOpcoes"));
    // Must exist before AtualizarContador first runs, since the footer state depends on its
    // TotalOferecidos, even on the earlier steps.
    frOpcoes = new TFrameOpcoesProduto(m_c, p2);
    frOpcoes->move(8, 8);
    pcEtapas->addWidget(p2);

    // ---- 3: review
    auto* p3 = new QWidget;
    p3->setObjectName(QStringLiteral("tabResumo"));
    cardFachada = cardValor(p3, QStringLiteral("cardFachada"), QStringLiteral("Fachada"), 16);
    cardVinculados = cardValor(p3, QStringLiteral("cardVinculados"), QStringLiteral("Vinculados"), 233);
    cardTamanhos = cardValor(p3, QStringLiteral("cardTamanhos"), QStringLiteral("Tamanhos"), 450);
    cardExistiam = cardValor(p3, QStringLiteral("cardExistiam"), QStringLiteral("Já existiam"), 667);
    auto* pnResumo = new TPanelTituloC(p3);
    pnResumo->setObjectName(QStringLiteral("pnResumo"));
    pnResumo->setTitulo(QStringLiteral("O que será gravado"));
    pnResumo->setGeometry(16, 96, 560, 380);
    lstResumo = new TResumoC(pnResumo);
    lstResumo->setObjectName(QStringLiteral("lstResumo"));
    lstResumo->setGeometry(8, 32, 544, 340);
    pnModo = new TPanelTituloC(p3);
    pnModo->setObjectName(QStringLiteral("pnModo"));
    pnModo->setTitulo(QStringLiteral("Modo de gravação"));
    pnModo->setGeometry(588, 96, 296, 120);
    rbAdicionar = new QRadioButton(QStringLiteral("Adicionar - mantém os vínculos atuais"), pnModo);
    rbAdicionar->setObjectName(QStringLiteral("rbAdicionar"));
    rbAdicionar->setGeometry(12, 40, 276, 24);
    rbAdicionar->setChecked(true);
    rbSubstituir = new QRadioButton(QStringLiteral("Substituir - desfaz os vínculos anteriores"), pnModo);
    rbSubstituir->setObjectName(QStringLiteral("rbSubstituir"));
    rbSubstituir->setGeometry(12, 70, 276, 24);
    // Connected after the default choice is set, so building the page does not trigger a summary.
    // Listening to one button is enough: the two exclude each other, so a change of either toggles
    // this one.
    connect(rbAdicionar, &QRadioButton::toggled, this, [this](bool) { GerarResumo(); });
    pnModo->hide();
    pcEtapas->addWidget(p3);
}

// The entry object that opened the wizard (TWizardTiposTamanhos).
bool TFWizardTiposTamanhos::Executar(int CodProduto)
{
    // Opens the wizard on the application's shared connection and returns false when there is none
    // or when the product cannot be loaded.
    auto* c = shell::ConexaoDMConexao();
    if (!c)
        return false;
    TFWizardTiposTamanhos f(*c, CodProduto, QApplication::activeWindow());
    if (!f.Iniciar())
        return false;
    f.exec();
    // The answer comes from Alterou rather than from the result of exec, because an undo may
    // already have been written before the user cancels.
    return f.Alterou();
}

void TFWizardTiposTamanhos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored, and must not reload anything. FIniciado covers the path through Executar, where
    // Iniciar has already run before the window appears.
    if (!e->spontaneous() && !FIniciado)
        Iniciar();
}

// Loads the product and fills the steps in dependency order: photo source, model, sizes, group
// combo, candidates, then the state stored in the database. Returns false when the model cannot
// load the product, and the later steps are then skipped.
bool TFWizardTiposTamanhos::Iniciar()
{
    // Set before any work, so a failed start is not tried again by showEvent.
    FIniciado = true;
    Concluido = false;
    FFotosProduto = std::make_unique<cardapio::TFonteMiniaturasDonoC>(&m_c, cardapio::TMapaImagensC::Polimorfica(QStringLiteral("produto")));
    // The cache asks for photos by key, where a key is the product code as text. The loader
    // fetches the whole batch through FFotosProduto, which therefore has to be created first.
    PlugarCache(&cacheFotos, FFotosProduto.get(),
                [this](TCacheImagensC*, const QStringList& k, TDestinoImagensC& d) {
                    for (const auto& [chave, bytes] : FFotosProduto->CarregarLote(k))
                        d.Definir(chave, bytes);
                },
                QStringLiteral("tela"));
    frOpcoes->UsarCacheImagens(&cacheFotos);
    if (!FModelo.Iniciar(FModelo.CodProduto)) {
        // Queued because this may run inside showEvent: the dialog closes once control is back in
        // the event loop. If Executar destroys the dialog before that, Qt drops the pending call.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }
    hdrWizard->setTitulo(QStringLiteral("%1  -  %2").arg(FModelo.CodProduto).arg(FModelo.FDescricaoFachada));
    hdrWizard->setImagens(&cacheFotos);
    hdrWizard->setChaveImagem(QString::number(FModelo.CodProduto));
    lblNomeFachada->setText(FModelo.FDescricaoFachada);
    // A product that is already a facade starts as confirmed, so the user is not asked to confirm
    // it again.
    const bool fachada = FModelo.EraFachada();
    cbConfirmaFachada->setValores({QStringLiteral("ainda NAO confirmei"), fachada ? QStringLiteral("confirmado: este produto é a fachada")
                                                                                    : QStringLiteral("confirmo: este produto vira a fachada")});
    cbConfirmaFachada->setIndice(fachada ? 1 : 0);
    FModelo.RecarregarTamanhos();
    cbGrupo->setItens({});
    const auto grupos = FModelo.GruposDoCombo();
    for (const auto& [nome, cod] : grupos)
        cbGrupo->AcrescentarComCodigo(nome, cod);
    // Looks for the facade's own group and falls back to the first entry. With group codes 0, 7, 9
    // and a facade in group 9, sel becomes 2; with a facade in group 4 it stays 0. The loop starts
    // at 1 because 0 is already the fallback.
    int sel = 0;
    for (int i = 1; i < grupos.size(); ++i)
        if (grupos[i].second == FModelo.FCodGrupoFachada) {
            sel = i;
            break;
        }
    // While the flag is up cbGrupoChange returns at once, so the candidates are loaded one time,
    // by the explicit call below.
    FSincronizando = true;
    cbGrupo->setIndice(sel);
    FSincronizando = false;
    CarregarCandidatos();
    FModelo.LerSituacaoNoBanco(frOpcoes->ContarAtivosNoBanco(FModelo.CodProduto));
    MostrarJaConfigurado();
    pcEtapas->setCurrentIndex(0);
    SincronizarEtapa();
    return true;
}

bool TFWizardTiposTamanhos::FachadaConfirmada() const { return cbConfirmaFachada->Indice() == 1; }

// Returns 0 when nothing is selected. Callers that need a real group test for a code above zero.
int TFWizardTiposTamanhos::CodGrupoSelecionado() const
{
    const int i = cbGrupo->Indice();
    return i < 0 ? 0 : cbGrupo->CodigoDe(i);
}

int TFWizardTiposTamanhos::Pagina() const { return pcEtapas->currentIndex(); }

// Reloads the rows for the chosen group, then rebuilds the cards through AplicarFiltro. The focus
// and the photo requests come after that because they depend on the new FVisiveis.
void TFWizardTiposTamanhos::CarregarCandidatos()
{
    FModelo.CarregarCandidatos(CodGrupoSelecionado());
    AplicarFiltro();
    // Stand on the first marked row.
    int alvo = FVisiveis.isEmpty() ? -1 : 0;
    // With visible rows 2, 5, 8 and only row 5 marked, the focus goes to card 1. With none marked
    // it goes to card 0, and an empty list gets -1.
    for (int i = 0; i < FVisiveis.size(); ++i)
        if (FModelo.Candidatos()[size_t(FVisiveis[i])].Marcado) {
            alvo = i;
            break;
        }
    lstProdutos->setIndiceFoco(alvo);
    QStringList chaves;
    // Only the first 12 visible photos are requested ahead of painting, which bounds the work for
    // a large group.
    for (int i = 0; i < FVisiveis.size() && i < 12; ++i)
        chaves << QString::number(FModelo.Candidatos()[size_t(FVisiveis[i])].CodProduto);
    if (!chaves.isEmpty())
        cacheFotos.Garantir(chaves, lstProdutos->LadoMiniatura());
    // The choice between adding and replacing has a meaning only when there are links to keep or
    // undo.
    pnModo->setVisible(FModelo.VinculosExistentes() > 0);
}

// The button looks at the trimmed text, so a filter made only of spaces does not show it, while
// the model receives the text exactly as typed.
void TFWizardTiposTamanhos::AplicarFiltro()
{
    btnLimparFiltro->setVisible(!edFiltro->Text().trimmed().isEmpty());
    FModelo.setFiltro(edFiltro->Text());
    preencherLista();
    AtualizarContador();
}

// Rebuilds FVisiveis and the cards from the model, keeping the focus on the same product row where
// possible. Call it after changing marks, sizes or the filter. It lowers FSincronizando at the
// end, so it must not be called from inside another section that relies on that flag.
void TFWizardTiposTamanhos::preencherLista()
{
    // Remembers the candidate row, not the card position, because positions shift with the filter.
    // If rows 0, 3, 7 are visible and card 1 has the focus, the row is 3; when the filter leaves 3
    // and 7, the focus returns to card 0.
    const int linhaAntes = LinhaCorrente();
    FVisiveis = FModelo.Visiveis();
    // Writing the marks into the cards can raise a selection change. Without the flag,
    // lstProdutosSelecaoMudou would copy a half-filled list back over the marks in the model.
    FSincronizando = true;
    lstProdutos->Itens().Carregar([this](TItensCardC& itens) {
        itens.Clear();
        for (int linha : FVisiveis) {
            const auto& c = FModelo.Candidatos()[size_t(linha)];
            auto* it = itens.Add();
            it->setTexto(c.Descricao);
            it->setValor(c.Preco);
            it->Chave = QString::number(c.CodProduto);
            it->GravarMarcado(c.Marcado);
        }
    });
    const int card = int(FVisiveis.indexOf(linhaAntes));
    if (card >= 0)
        lstProdutos->setIndiceFoco(card);
    FSincronizando = false;
    lstProdutos->update();
}

// Translates the focused card into a candidate row, or -1 when there is no valid focus. The size,
// photo and double-click actions depend on this, so they act on the focused card.
int TFWizardTiposTamanhos::LinhaCorrente() const
{
    const int i = lstProdutos->IndiceFoco();
    return i >= 0 && i < FVisiveis.size() ? FVisiveis[i] : -1;
}

// Leaves the focus where it was when the product is hidden by the filter or not in the list.
void TFWizardTiposTamanhos::FocarProduto(int codProduto)
{
    for (int i = 0; i < FVisiveis.size(); ++i)
        if (FModelo.Candidatos()[size_t(FVisiveis[i])].CodProduto == codProduto)
            lstProdutos->setIndiceFoco(i);
}

// Refreshes the counter and lets the model decide whether the footer may advance and which status
// it shows. That decision depends on the page, the confirmation, the marks and the options
// offered, so call this after changing one of them.
void TFWizardTiposTamanhos::AtualizarContador()
{
    lblContador->setText(FModelo.TextoContador());
    const auto r = FModelo.RodapeDoPasso(Pagina(), FachadaConfirmada(), frOpcoes->TotalOferecidos());
    ftrWizard->setPodeAvancar(r.PodeAvancar);
    ftrWizard->setStatus(r.Status);
}

// Has to follow a change of page, because the header and the footer do not watch pcEtapas here.
void TFWizardTiposTamanhos::SincronizarEtapa()
{
    hdrWizard->setPassoAtivo(Pagina());
    ftrWizard->setPasso(Pagina());
    AtualizarContador();
}

void TFWizardTiposTamanhos::MostrarJaConfigurado()
{
    pnJaConfigurado->setVisible(FModelo.JaConfigurado());
    if (!FModelo.JaConfigurado())
        return;
    lblConfigAtual->setText(FModelo.TextoConfigAtual());
    lblDesfazerExplica->setText(FModelo.TextoDesfazerExplica());
}

void TFWizardTiposTamanhos::cbConfirmaFachadaClick() { AtualizarContador(); }

void TFWizardTiposTamanhos::ftrWizardVoltar()
{
    // Going back checks nothing and reloads nothing, so returning from the review to the options
    // leaves the frame as the user left it.
    if (Pagina() > 0)
        pcEtapas->setCurrentIndex(Pagina() - 1);
    SincronizarEtapa();
}

// The model may refuse to leave the current step. Its text is shown as the reason, and an empty
// text means the way is free.
void TFWizardTiposTamanhos::ftrWizardAvancar()
{
    const QString recusa = FModelo.RecusaAvanco(Pagina(), FachadaConfirmada());
    if (!recusa.isEmpty()) {
        shell::ExibirMensagem(recusa);
        return;
    }
    avancar();
}

// Moves without checking; ftrWizardAvancar is the one that asks the model first. The new page is
// prepared after the move, so Pagina() below is the step just reached. From step 1 it becomes 2
// and the options are loaded; from step 2 it becomes 3 and the summary is built.
void TFWizardTiposTamanhos::avancar()
{
    if (Pagina() < 3)
        pcEtapas->setCurrentIndex(Pagina() + 1);
    if (Pagina() == 2) {
        // Whether the product has sizes is not saved yet at this point, so the frame is told from
        // the marks in memory. This comes before Carregar so that the load can take it into
        // account.
        frOpcoes->setTemFamiliaForcado(FModelo.ContaMarcados().Com > 0);
        frOpcoes->Carregar(FModelo.CodProduto, FModelo.FPrecoFachada);
    } else if (Pagina() == 3) {
        GerarResumo();
    }
    SincronizarEtapa();
}

void TFWizardTiposTamanhos::ftrWizardCancelar()
{
    // Clears only Concluido. FDesfez keeps its value, so an undo that was already written is not
    // forgotten by cancelling.
    Concluido = false;
    reject();
}

void TFWizardTiposTamanhos::keyPressEvent(QKeyEvent* e)
{
    // Esc goes through the same path as the cancel button. Keys that the helper does not take are
    // passed on to QDialog.
    if (!EscDoAssistente(e, [this] { ftrWizardCancelar(); }))
        QDialog::keyPressEvent(e);
}

// ---- products step

void TFWizardTiposTamanhos::cbGrupoChange()
{
    if (FSincronizando)
        return;
    CarregarCandidatos();
    AtualizarContador();
}

// Copies the marks from the cards to the model. Only visible rows are touched: if rows 0 and 4 are
// marked and the filter shows only row 4, clearing it leaves row 0 marked.
void TFWizardTiposTamanhos::lstProdutosSelecaoMudou()
{
    if (FSincronizando)
        return;
    for (int i = 0; i < FVisiveis.size(); ++i)
        FModelo.Candidatos()[size_t(FVisiveis[i])].Marcado = lstProdutos->EstaMarcado(i);
    AtualizarContador();
    lstProdutos->update();
}

// Marks the row if needed and goes on to choose its size. It never removes a mark, so
// double-clicking a marked product only opens the size choice.
void TFWizardTiposTamanhos::lstProdutosDuploClique()
{
    const int linha = LinhaCorrente();
    if (linha >= 0 && !FModelo.Candidatos()[size_t(linha)].Marcado) {
        FModelo.Candidatos()[size_t(linha)].Marcado = true;
        preencherLista();
        AtualizarContador();
    }
    btnDefinirTamanhoClick();
}

// Applies a size to the focused row and returns false when there is no such row or the model
// refuses. The widgets are refreshed only after the model has accepted the change.
bool TFWizardTiposTamanhos::AplicarTamanhoNoProduto(int codTamanho, bool avisar)
{
    const int linha = LinhaCorrente();
    if (linha < 0 || !FModelo.AplicarTamanho(linha, codTamanho, avisar))
        return false;
    AtualizarContador();
    preencherLista();
    return true;
}

// Opens the size list right on the badge of the focused card. The first entry means no size, so
// the sizes themselves sit one position further down, and EscolherTamanhoNoBadge takes that shift
// back.
void TFWizardTiposTamanhos::badTipoClick()
{
    const int linha = LinhaCorrente();
    if (linha < 0)
        return;
    auto& t = FModelo.Tamanhos();
    QStringList itens{QStringLiteral("— sem tamanho —")};
    QStringList nomes;
    QList<int> cods;
    t.Preencher(nomes, cods, QString());
    itens << nomes;
    const int cod = FModelo.Candidatos()[size_t(linha)].CodTamanho;
    // A size at position 2 in the table is entry 3 in the list. A product without a size, or whose
    // code is no longer in the table, starts on entry 0.
    const int atual = cod > 0 && t.IndiceDe(cod) >= 0 ? t.IndiceDe(cod) + 1 : 0;
    const int card = lstProdutos->IndiceFoco();
    // The badge rectangle is in the list's content coordinates. TelaDe turns it into widget
    // coordinates before the conversion to global ones, otherwise the popup would ignore
    // scrolling.
    const QRect rb = lstProdutos->TelaDe(RetanguloBadge(card));
    const QPoint topo = lstProdutos->mapToGlobal(rb.topLeft());
    // The row is captured by value, so the choice applies to the product whose badge was clicked
    // even if the focus moves while the list is open.
    AbrirListaSuspensa(lstProdutos, QRect(topo, rb.size()), itens, atual, nullptr, Paleta.Acento,
                       [this, linha](int i) { EscolherTamanhoNoBadge(linha, i); }, this, false);
}

void TFWizardTiposTamanhos::EscolherTamanhoNoBadge(int linha, int indice)
{
    // A negative index means nothing was chosen. The row is checked again because the candidates
    // may have changed since the list was opened.
    if (indice < 0 || linha < 0 || linha >= int(FModelo.Candidatos().size()))
        return;
    // Entry 0 gives code 0, which means no size; entry 3 gives the code at position 2.
    const int cod = indice > 0 ? FModelo.Tamanhos().CodDe(indice - 1) : 0;
    if (!FModelo.AplicarTamanho(linha, cod, true))
        return;
    AtualizarContador();
    preencherLista();
}

// Asks for the size of the focused product. With no sizes registered it first offers to open their
// registration, and gives up if the table is still empty afterwards.
void TFWizardTiposTamanhos::btnDefinirTamanhoClick()
{
    const int linha = LinhaCorrente();
    if (linha < 0)
        return;
    if (FModelo.Tamanhos().Quantidade() == 0) {
        if (!shell::ExibirMensagem(QStringLiteral("Nenhum tamanho cadastrado. Deseja abrir o cadastro de tamanhos agora?"),
                                   shell::TTipoAlerta::TASimNao))
            return;
        FnPesquisaTamanho();
        FModelo.RecarregarTamanhos();
        if (FModelo.Tamanhos().Quantidade() == 0)
            return;
    }
    const auto& c = FModelo.Candidatos()[size_t(linha)];
    const QString titulo = QStringLiteral("%1  %2").arg(c.CodProduto).arg(c.Descricao);
    // Repeats so that a user who asks for a new size but registers none returns to the choice
    // instead of losing it. The names and codes are read again on each pass because the
    // registration may have changed them. Cancelling or applying a size ends the loop.
    while (true) {
        QStringList nomes;
        QList<int> cods;
        FModelo.Tamanhos().Preencher(nomes, cods, QString());
        int escolhido = 0;
        const auto r = FnDefinirTamanho(FModelo.Candidatos()[size_t(linha)].CodTamanho, titulo, cods, nomes, escolhido);
        if (r == rdtCancelado)
            return;
        if (r == rdtNovoTamanho) {
            const int novo = FnPesquisaTamanho();
            FModelo.RecarregarTamanhos();
            if (novo <= 0)
                continue;
            escolhido = novo;
        }
        // The model may still refuse this size. The dialog is not opened again in that case.
        AplicarTamanhoNoProduto(escolhido, true);
        return;
    }
}

// Creates a product for one size and leaves it marked in the list. At least one size must exist,
// because the new product is meant to carry one.
void TFWizardTiposTamanhos::btnCriarProdutoClick()
{
    if (FModelo.Tamanhos().Quantidade() == 0) {
        shell::ExibirMensagem(QStringLiteral("Cadastre ao menos um tamanho antes de criar o produto."));
        return;
    }
    // The form opens with the facade's description and price, and with the group chosen in the
    // combo or, when that has no real code, the facade's own group.
    cardapio::TDadosProdutoTamanho base;
    base.Descricao = FModelo.FDescricaoFachada;
    base.CodGrupo = CodGrupoSelecionado() > 0 ? CodGrupoSelecionado() : FModelo.FCodGrupoFachada;
    base.Preco = FModelo.FPrecoFachada;
    ListaCodigos grupos, tamanhos;
    // Combo entries without a positive code are not real groups and cannot receive a product, so
    // they are left out of the form.
    for (int i = 0; i < cbGrupo->Itens().size(); ++i)
        if (cbGrupo->CodigoDe(i) > 0)
            grupos.append({cbGrupo->Itens().at(i), cbGrupo->CodigoDe(i)});
    QStringList nomes;
    QList<int> cods;
    FModelo.Tamanhos().Preencher(nomes, cods, QString());
    for (int i = 0; i < nomes.size(); ++i)
        tamanhos.append({nomes.at(i), cods.at(i)});
    cardapio::TDadosProdutoTamanho dados;
    if (!FnCriarProduto(base, grupos, tamanhos, dados))
        return;
    const int novo = FnCriarProdutoDoTamanho(FModelo.CodProduto, dados);
    if (novo <= 0)
        return;
    // The new product must be among the rows before MarcarProduto can find it. The list is then
    // refilled to show the mark, and FocarProduto runs last because it searches the rebuilt
    // FVisiveis.
    CarregarCandidatos();
    FModelo.MarcarProduto(novo, dados.CodTamanho, dados.NomeTamanho);
    preencherLista();
    FocarProduto(novo);
    AtualizarContador();
    shell::ExibirMensagem(QStringLiteral("Produto %1 criado e vinculado.").arg(novo));
}

void TFWizardTiposTamanhos::btnMarcarTodosClick()
{
    // Without a current row there is nothing visible to act on. The marking itself is left to the
    // model, which knows the current filter.
    if (LinhaCorrente() < 0)
        return;
    FModelo.MarcarVisiveis(true);
    preencherLista();
    AtualizarContador();
}

void TFWizardTiposTamanhos::btnDesmarcarTodosClick()
{
    if (LinhaCorrente() < 0)
        return;
    FModelo.MarcarVisiveis(false);
    preencherLista();
    AtualizarContador();
}

void TFWizardTiposTamanhos::TrocarFotoDoProduto()
{
    const int linha = LinhaCorrente();
    if (linha < 0)
        return;
    const auto& c = FModelo.Candidatos()[size_t(linha)];
    // The cached photo is dropped only when the gallery reports a change, so closing it without
    // one costs no reload.
    if (c.CodProduto > 0 && FnGaleria(c.CodProduto, c.Descricao)) {
        cacheFotos.Invalidar(QString::number(c.CodProduto));
        lstProdutos->update();
    }
}

void TFWizardTiposTamanhos::hdrWizardClickImagem()
{
    if (FnGaleria(FModelo.CodProduto, FModelo.FDescricaoFachada)) {
        cacheFotos.Invalidar(QString::number(FModelo.CodProduto));
        // The key is the same product code as before. Emptying it first makes the second call a
        // real change of value for the header.
        hdrWizard->setChaveImagem(QString());
        hdrWizard->setChaveImagem(QString::number(FModelo.CodProduto));
        lstProdutos->update();
    }
}

// Painting, clicks and hints share this rectangle, so the active area matches what is drawn. The 8
// above and below the 48 photo add up to the card height of 64; a new height in criarPaginas needs
// new numbers here.
QRect TFWizardTiposTamanhos::RetanguloFotoCard(int indiceCard) const
{
    const QRect r = lstProdutos->RetanguloDe(indiceCard);
    return QRect(r.left() + 36, r.top() + 8, 48, 48);
}

// Keeps the badge 12 from the right edge and centred in height. For a card at (8, 8) of 674 by 64,
// right() is 681, so the badge starts at x 519 and y 28. The popup and the click test use the same
// rectangle.
QRect TFWizardTiposTamanhos::RetanguloBadge(int indiceCard) const
{
    const QRect r = lstProdutos->RetanguloDe(indiceCard);
    return QRect(r.right() - 12 - 150, r.top() + (r.height() - 24) / 2, 150, 24);
}

void TFWizardTiposTamanhos::desenharProduto(QPainter& p, const QRect& r, int indiceCard)
{
    // The bounds are checked against FVisiveis, which is what makes the row lookup below valid.
    if (indiceCard < 0 || indiceCard >= FVisiveis.size())
        return;
    const auto& c = FModelo.Candidatos()[size_t(FVisiveis[indiceCard])];
    // The rectangle given for painting may be offset from the one the list reports for the card.
    // This difference moves the photo and the badge along with it.
    const QPoint d = r.topLeft() - lstProdutos->RetanguloDe(indiceCard).topLeft();
    const bool foco = indiceCard == lstProdutos->IndiceFoco();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The colour shows the mark and the line width shows the focus, so both states can be seen on
    // the same card.
    p.setPen(QPen(cor(c.Marcado ? Paleta.Acento : Paleta.Borda), foco ? 2 : 1));
    p.setBrush(cor(c.Marcado ? Paleta.Halo : Paleta.Superficie));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 8, 8);
    // mark
    const QRect rm(r.left() + 10, r.top() + (r.height() - 18) / 2, 18, 18);
    p.setPen(QPen(cor(c.Marcado ? Paleta.Acento : Paleta.BordaForte), 1.5));
    p.setBrush(c.Marcado ? cor(Paleta.Acento) : QColor(Qt::white));
    p.drawRoundedRect(rm, 4, 4);
    if (c.Marcado) {
        p.setPen(QPen(Qt::white, 2));
        p.drawPolyline(QPolygon({rm.topLeft() + QPoint(4, 9), rm.topLeft() + QPoint(8, 13), rm.topLeft() + QPoint(14, 5)}));
    }
    const QRect rf = RetanguloFotoCard(indiceCard).translated(d);
    const auto* png = cacheFotos.ImagemDe(QString::number(c.CodProduto), lstProdutos->LadoMiniatura());
    // While the cache has no picture for this product, an empty frame of the same size is drawn,
    // so the text does not move when the photo arrives.
    if (png)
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
    const QRect rb = RetanguloBadge(indiceCard).translated(d);
    // Leaves 12 on each side of the text. With the photo ending at x 91 and the badge starting at
    // 519, the text starts at 103 and is 404 wide. Long descriptions are cut with an ellipsis to
    // fit.
    const QRect rt(rf.right() + 12, r.top() + 10, rb.left() - rf.right() - 24, 22);
    p.drawText(rt, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(QStringLiteral("%1  %2").arg(c.CodProduto).arg(c.Descricao), Qt::ElideRight, rt.width()));
    f.setBold(false);
    p.setFont(f);
    p.setPen(cor(Paleta.TextoMuted));
    p.drawText(rt.translated(0, 22), Qt::AlignVCenter | Qt::AlignLeft, FormatarMoeda(c.Preco));
    if (c.Marcado) {
        // A marked product without a size gets the alert colour and an invitation to choose one;
        // with a size it shows the name and an arrow. The fill is the same colour made nearly
        // transparent, so the text stays readable on it.
        const bool tem = !c.NomeTamanho.isEmpty();
        const QColor cb = cor(tem ? Paleta.Acento : Paleta.Alerta);
        QColor fundo = cb;
        fundo.setAlpha(tem ? 28 : 36);
        p.setPen(tem ? QPen(cb, 1) : QPen(Qt::NoPen));
        p.setBrush(fundo);
        p.drawRoundedRect(rb, 12, 12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(cb);
        p.drawText(rb, Qt::AlignCenter, tem ? c.NomeTamanho + QStringLiteral("  ▾") : QStringLiteral("Definir tamanho..."));
    }
    p.restore();
}

// ---- review, save, undo

void TFWizardTiposTamanhos::GerarResumo()
{
    // Counts from the marks in memory, so the review shows what would be saved now. With five
    // products marked and four of them sized, the card reads "4 de 5" in the alert colour, because
    // one is still without a size.
    const auto k = FModelo.ContaMarcados();
    cardFachada->setValor(QString::number(FModelo.CodProduto));
    cardVinculados->setValor(FormatarContagem(k.Total, QStringLiteral("produto"), QStringLiteral("produtos")));
    cardTamanhos->setValor(QStringLiteral("%1 de %2").arg(k.Com).arg(k.Total));
    cardTamanhos->setCorValor(k.Sem <= 0 ? Paleta.Sucesso : Paleta.Alerta);
    cardTamanhos->setSubtitulo(FModelo.TamanhosUtilizadosTexto());
    cardExistiam->setValor(QStringLiteral("%1 vínculos").arg(FModelo.VinculosExistentes()));
    // The options are described only when some are offered; otherwise the model gets an empty
    // list.
    PreencherResumo(lstResumo, FModelo.GerarResumo(rbSubstituir->isChecked(),
                                                   frOpcoes->TotalOferecidos() > 0 ? frOpcoes->DescreverConfiguracao() : QStringList()));
}

// Saves and closes the dialog only on success. When Gravar returns false or throws, the dialog
// stays open with the choices intact, so the user can correct them and try again.
void TFWizardTiposTamanhos::ftrWizardConcluir()
{
    QStringList conflitos;
    // Two products cannot answer for the same size, so conflicts are listed and stop the save
    // before anything is written.
    if (FModelo.DetectarTamanhosDuplicados(conflitos)) {
        shell::ExibirMensagem(QStringLiteral("Não dá pra concluir ainda. Existe(m) conflito(s) de tamanho:\n\n") +
                              conflitos.join(QLatin1Char('\n')));
        return;
    }
    try {
        // Replacing needs both the choice and existing links, since the radio button keeps its
        // state while its panel is hidden. The options are passed as a callback, so the model
        // decides at which point of its own save they are written.
        if (FModelo.Gravar(rbSubstituir->isChecked() && FModelo.VinculosExistentes() > 0, [this] { frOpcoes->Gravar(); })) {
            Concluido = true;
            shell::ExibirMensagem(QStringLiteral("Configuração salva com sucesso."));
            accept();
        }
    } catch (const std::exception& e) {
        // The exception is registered under the method's name, and the text returned by that call
        // is what the user reads.
        shell::ExibirMensagem(
            QStringLiteral("Erro ao salvar: ") +
            erros::RegistrarErroOperador(e, QStringLiteral("TFWizardTiposTamanhos.ftrWizardConcluir")));
        Concluido = false;
    }
}

// Undoes a saved configuration and returns the wizard to its first step, ready for a new one.
// Unlike the other choices in this dialog, this is written at once and not on Concluir.
void TFWizardTiposTamanhos::btnDesfazerClick()
{
    // The state is read again from the database because it may have changed since the wizard
    // opened. If there is nothing left to undo, the panel is refreshed and the user is told.
    FModelo.LerSituacaoNoBanco(frOpcoes->ContarAtivosNoBanco(FModelo.CodProduto));
    if (!FModelo.JaConfigurado()) {
        avisoTela->Mostrar(QStringLiteral("Este produto não está configurado com tipos e tamanhos."), TTomAvisoC::taAlerta);
        MostrarJaConfigurado();
        return;
    }
    if (!FnConfirmarDesfazer(FModelo.ResumoDesfazer()))
        return;
    try {
        FModelo.Desfazer([this] { frOpcoes->DesativarTodos(FModelo.CodProduto); });
        Concluido = true;
        // Kept apart from Concluido, which ftrWizardCancelar clears, so the caller can still learn
        // that the product changed.
        FDesfez = true;
    } catch (const std::exception& e) {
        shell::ExibirMensagem(
            QStringLiteral("Erro ao desfazer: ") +
            erros::RegistrarErroOperador(e, QStringLiteral("TFWizardTiposTamanhos.btnDesfazerClick")));
        // After a failure the panel is filled from the database again, so it shows what is really
        // stored.
        FModelo.LerSituacaoNoBanco(frOpcoes->ContarAtivosNoBanco(FModelo.CodProduto));
        MostrarJaConfigurado();
        return;
    }
    // The product is no longer a facade, so the chip returns to its first wording and the user has
    // to confirm again before going on.
    cbConfirmaFachada->setValores({QStringLiteral("ainda NAO confirmei"), QStringLiteral("confirmo: este produto vira a fachada")});
    cbConfirmaFachada->setIndice(0);
    // Empties the rows so that no mark or size from before the undo is there when the list is
    // loaded again. FVisiveis still points at the old rows until CarregarCandidatos rebuilds it,
    // so nothing may read a candidate between the two calls.
    FModelo.Candidatos().clear();
    CarregarCandidatos();
    // The stored state is read after the undo and before the panel is shown, since
    // MostrarJaConfigurado hides it based on what the model last read.
    FModelo.LerSituacaoNoBanco(frOpcoes->ContarAtivosNoBanco(FModelo.CodProduto));
    MostrarJaConfigurado();
    pcEtapas->setCurrentIndex(0);
    SincronizarEtapa();
    avisoTela->Mostrar(QStringLiteral("Configuração desfeita — o produto voltou ao normal."), TTomAvisoC::taSucesso);
}

} // namespace mesalto::cardapio_telas
