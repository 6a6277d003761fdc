/*
 * Builds and drives the window that picks products and sends them to a store. Each show runs
 * Carregar, which fetches the products through FPortas, gives them to FRegras and copies the
 * resulting lines into cdsProdutos, the dataset the card list draws from. Marks and filter
 * criteria live in FRegras, keyed by product code, and the dataset holds no mark. Enviar hands the
 * confirmation and publication ports to FRegras, shows the summary and loads again. DefinirLoja
 * must come before the window is shown, since showEvent already reads the store.
 */
#include "entrega_telas/enviar_produtos_telas.h"

#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/resumo.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/marcador.h"
#include "controles/grid/rotulo.h"
#include "entrega/cores_plataforma.h"
#include "entrega/delivery_rest_v2.h"
#include "entrega/dm_delivery_rest_v2.h"
#include "entrega_telas/comum_telas.h"
#include "entrega_telas/despachar_varios_v2.h"
#include "integracao/loja.h"
#include "mesa_telas/dialogos_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/dados/conjunto.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

using namespace controles;

namespace {

TBotaoC* Botao(const QString& nome, const QString& texto, QWidget* pai) {
    auto* b = new TBotaoC(pai);
    b->setObjectName(nome);
    b->setTexto(texto);
    b->setMinimumHeight(36);
    return b;
}

// Turns a dataset row back into the rules' type for the filter predicate. Only code, label, group
// and inactive flag are filled; a filter criterion based on price or menu state would need its
// field copied here first, or it would see the default value.
entrega::TProdutoEnvioV2 DoRegistro(const dados::Registro& r) {
    entrega::TProdutoEnvioV2 p;
    p.codproduto = r.valor(QStringLiteral("codproduto")).toInt();
    p.rotulo = r.valor(QStringLiteral("rotulo")).toString();
    p.grupo = r.valor(QStringLiteral("grupo")).toString();
    p.inativo = r.valor(QStringLiteral("inativo")).toBool();
    return p;
}

} // namespace

// The closures keep the address of the connection, so it must outlive the returned ports and any
// window holding them.
TPortasEnviarProdutosV2 PortasEnviarProdutosPadrao(bd::Conexao& c) {
    TPortasEnviarProdutosV2 p;
    bd::Conexao* con = &c;
    p.Carregar = [con](integracao::TIntegracaoDeliveryLoja* loja) {
        // Without a store the answer is an empty list, which the window shows as having no
        // eligible products.
        if (!loja)
            return QList<entrega::TProdutoEnvioV2>();
        return entrega::ObterDMDeliveryRestV2(*con).CarregarProdutosParaEnvio(
            loja->CodIntegracaoDeliveryLoja, loja->PrecoEnvio, loja->PrecoZeradoUsaVenda);
    };
    p.Confirmar = [](const QString& titulo, const QString& mensagem) {
        return mesa_telas::TFConfirmarV2::Executar(titulo, mensagem, QStringLiteral("Enviar"), QString(), false,
                                                   QStringLiteral("Voltar"));
    };
    p.Publicar = [con](integracao::TIntegracaoDeliveryLoja* loja, const QList<int>& codigos) {
        // The service is created for one publication and gets two callbacks, one to show the wait
        // overlay with its text and one to hide it.
        entrega::TcDeliveryRestV2 servico(
            *con, {[](const QString& t) { mesa_telas::TFAguardeV2::Mostrar(t, QStringLiteral("falando com a plataforma")); },
                   [] { mesa_telas::TFAguardeV2::Esconder(); }});
        return servico.PublicarProdutos(loja, codigos);
    };
    p.MostrarResumo = [](const QString& titulo, const entrega::TResumoEnvioV2& r) {
        // The lists go as pointers into r, so they are valid only while the caller's summary
        // exists.
        TFResumoDespachoRestV2::Mostrar(titulo, r.Introducao, r.CabecalhoFalhas, QStringLiteral("Enviados"), &r.Sucessos,
                                        &r.Falhas);
    };
    return p;
}

// Assembles the controls but loads no products: the store arrives through DefinirLoja after
// construction, and loading waits for showEvent.
TFEnviarProdutosRestV2::TFEnviarProdutosRestV2(TPortasEnviarProdutosV2 APortas, QWidget* APai)
    : QDialog(APai, Qt::Dialog | Qt::FramelessWindowHint), FPortas(std::move(APortas)),
      FRegras(CoresDaPaleta<entrega::TCoresEnvioV2>()) {
    // tbTitulo gets its value from this call; no other line assigns it.
    auto* raiz = MolduraJanelaV2(this, QStringLiteral("FEnviarProdutosRestV2"), QStringLiteral("Enviar produtos"),
                                 QSize(880, 620), 40, tbTitulo);
    setAttribute(Qt::WA_OpaquePaintEvent, false);

    auto* pnlFiltro = new QWidget(this);
    auto* lf = GradeDeFiltro(pnlFiltro, 8);
    edtBusca = BuscaDeFiltro(pnlFiltro, QStringLiteral("Produto, código ou grupo..."), 280);
    cbGrupo = ComboDeFiltro(pnlFiltro, QStringLiteral("cbGrupo"), 200);
    cbSituacao = ComboDeFiltro(pnlFiltro, QStringLiteral("cbSituacao"), 170);
    // The order is a contract with FRegras: FiltroChange passes the index itself, so 0 is all, 1
    // active only and 2 inactive only. Reordering the texts would change what each one filters.
    cbSituacao->setItens({QStringLiteral("Todos"), QStringLiteral("Somente ativos"), QStringLiteral("Somente inativos")});
    cbSituacao->setIndice(0);
    lblContador = ContadorDeFiltro(pnlFiltro, 180);
    lf->addWidget(Legenda(QStringLiteral("BUSCAR"), pnlFiltro), 0, 0);
    lf->addWidget(Legenda(QStringLiteral("GRUPO"), pnlFiltro), 0, 1);
    lf->addWidget(Legenda(QStringLiteral("SITUAÇÃO"), pnlFiltro), 0, 2);
    lf->addWidget(edtBusca, 1, 0);
    lf->addWidget(cbGrupo, 1, 1);
    lf->addWidget(cbSituacao, 1, 2);
    // Column 3 stays empty and takes the spare width, which pushes the counter in column 4 to the
    // right edge.
    lf->setColumnStretch(3, 1);
    lf->addWidget(lblContador, 1, 4);
    raiz->addWidget(pnlFiltro);

    cdsProdutos = new dados::ConjuntoDados(this);
    // AppendRecord in Carregar fills the fields by position, so this order must match it: code,
    // label, group, price, the five booleans in the loop's order, then colour. A field added in
    // the middle has to be added in both places.
    cdsProdutos->AdicionarCampo(QStringLiteral("codproduto"), dados::TipoCampo::Inteiro32);
    cdsProdutos->AdicionarCampo(QStringLiteral("rotulo"), dados::TipoCampo::Texto, 300);
    cdsProdutos->AdicionarCampo(QStringLiteral("grupo"), dados::TipoCampo::Texto, 100);
    cdsProdutos->AdicionarCampo(QStringLiteral("preco"), dados::TipoCampo::Texto, 20);
    for (const char* f : {"inativo", "no_cardapio", "bloqueado", "eh_fachada", "tem_adicionais"})
        cdsProdutos->AdicionarCampo(QString::fromLatin1(f), dados::TipoCampo::Booleano);
    cdsProdutos->AdicionarCampo(QStringLiteral("cor"), dados::TipoCampo::Inteiro32);
    cdsProdutos->Open();

    lstProdutos = new TListaCardsC(this);
    PrepararListaV2(lstProdutos, QStringLiteral("lstProdutos"), 58, QStringLiteral("codproduto"),
                    QStringLiteral("Nenhum produto elegível para envio."));
    // The labels and the check are created once, on the model card. Bound labels read their field
    // from the dataset, while lblGrupo and lblDestino are rewritten by PrepararCard for the card
    // at hand.
    TPainelCardC* m = lstProdutos->Modelo();
    chkEnviar = new TCheckC(m);
    chkEnviar->setObjectName(QStringLiteral("chkEnviar"));
    chkEnviar->setGeometry(14, 17, 24, 24);
    txtProduto = RotuloDeCard(m, QStringLiteral("txtProduto"), {46, 8, 520, 22}, trTitulo, cdsProdutos, "rotulo");
    lblGrupo = RotuloDeCard(m, QStringLiteral("lblGrupo"), {46, 32, 520, 18}, trSubtexto);
    txtPreco = RotuloDeCard(m, QStringLiteral("txtPreco"), {600, 8, 220, 22}, trTitulo, cdsProdutos, "preco");
    txtPreco->SetElidir(false);
    txtPreco->SetAlinhamento(Qt::AlignRight);
    lblDestino = RotuloDeCard(m, QStringLiteral("lblDestino"), {600, 32, 220, 18}, trSubtexto);
    lblDestino->SetElidir(false);
    lblDestino->SetAlinhamento(Qt::AlignRight);
    // The key is the codproduto text, the field named in PrepararListaV2, and the mark is asked of
    // FRegras each time. A mark therefore belongs to a product and not to a row position, which
    // filtering changes.
    chkEnviar->OnObterMarca = [this](QObject*, int, const QString& chave, bool& marcado) {
        marcado = FRegras.Marcado(chave.toInt());
    };
    chkEnviar->OnMudou = [this](QObject*, int, const QString& chave, bool marcado) {
        FRegras.Marcar(chave.toInt(), marcado);
        AtualizarContador();
    };
    lstProdutos->OnPrepararCard = [this](TListaCardsC*, int i, const TDadosCardC&) { PrepararCard(i); };
    lstProdutos->setDataSource(cdsProdutos);
    auto* meio = new QWidget(this);
    auto* lm = new QVBoxLayout(meio);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->addWidget(lstProdutos);
    raiz->addWidget(meio, 1);

    QWidget* pnlAcoes = nullptr;
    auto* la = PainelDeAcoesV2(this, 56, &pnlAcoes);
    btnMarcarTodos = Botao(QStringLiteral("btnMarcarTodos"), QStringLiteral("Marcar todos"), pnlAcoes);
    btnMarcarTodos->setEstilo(ebSecundario);
    btnMarcarTodos->setMinimumWidth(140);
    btnDesmarcarTodos = Botao(QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar todos"), pnlAcoes);
    btnDesmarcarTodos->setEstilo(ebSecundario);
    btnDesmarcarTodos->setMinimumWidth(160);
    btnEnviar = Botao(QStringLiteral("btnEnviar"), QStringLiteral("Enviar produtos"), pnlAcoes);
    btnEnviar->setEstilo(ebPrimario);
    btnEnviar->Glifo()->setIcone(icSetaDireita);
    btnEnviar->setMinimumWidth(220);
    btnFechar = Botao(QStringLiteral("btnFechar"), QStringLiteral("Fechar"), pnlAcoes);
    btnFechar->setEstilo(ebSecundario);
    btnFechar->setMinimumWidth(110);
    la->addWidget(btnMarcarTodos);
    la->addWidget(btnDesmarcarTodos);
    la->addStretch(1);
    la->addWidget(btnEnviar);
    la->addWidget(btnFechar);
    raiz->addWidget(pnlAcoes);

    aviso = AvisoDaJanela(this);

    btnMarcarTodos->OnClick = [this] { MarcarTodos(true); };
    btnDesmarcarTodos->OnClick = [this] { MarcarTodos(false); };
    btnEnviar->OnClick = [this] { Enviar(); };
    btnFechar->OnClick = [this] { reject(); };
    edtBusca->OnChange = [this](TEditC*) { FiltroChange(); };
    cbGrupo->OnMudou = [this](TComboC*) { FiltroChange(); };
    cbSituacao->OnMudou = [this](TComboC*) { FiltroChange(); };
    // Puts the counter and the send button in line with the still empty rules, before any load.
    AtualizarContador();
}

// The body runs before the members are destroyed, and the child widgets are deleted later still,
// by the base class. Without this the list could call the hook, which uses FRegras, or read the
// dataset after they are gone. The hook is cleared first, so detaching the source cannot trigger
// it.
TFEnviarProdutosRestV2::~TFEnviarProdutosRestV2() {
    lstProdutos->OnPrepararCard = nullptr;
    lstProdutos->setDataSource(nullptr);
}

void TFEnviarProdutosRestV2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    const QString plataforma = FLoja ? FLoja->PlataformaNormalizada() : QString();
    tbTitulo->setTextoPill(plataforma);
    tbTitulo->setMostrarPill(!plataforma.isEmpty());
    const qint32 cor = entrega::CorPlataforma(plataforma);
    // A platform without a colour of its own yields CorPlataformaPadrao, which is swapped for the
    // palette's muted tone. With no store the name is empty and the pill stays hidden.
    tbTitulo->setCorPill(cor == entrega::CorPlataformaPadrao ? Paleta.TextoMuted : TColor(cor));
    tbTitulo->setCorTextoPill(clWhite);
    Carregar();
    edtBusca->SetFocus();
}

// Replaces the products and then reapplies the filter. Search text and situation survive a reload,
// while the group returns to the first entry.
void TFEnviarProdutosRestV2::Carregar() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt stacks override cursors, so each set needs one restore; the local object does it on every
    // way out, exceptions included.
    struct Restaurar {
        ~Restaurar() { QApplication::restoreOverrideCursor(); }
    } restaurar;
    // Refilling cbGrupo can raise OnMudou, and FiltroChange would then run against half-loaded
    // data. The flag makes it return at once until the load is complete.
    FCarregando = true;
    // The old predicate goes before the rows are replaced; FiltroChange at the end puts back
    // whatever still applies.
    cdsProdutos->RemoverFiltro(QStringLiteral("tela"));
    FRegras.Carregar(FLoja && FPortas.Carregar ? FPortas.Carregar(FLoja) : QList<entrega::TProdutoEnvioV2>());
    // Keeps the list from following each appended record; EnableControls after the loop lets it
    // catch up once.
    cdsProdutos->DisableControls();
    cdsProdutos->EmptyDataSet();
    for (const auto& p : FRegras.Linhas())
        cdsProdutos->AppendRecord({p.codproduto, p.rotulo, p.grupo, p.preco, p.inativo, p.no_cardapio, p.bloqueado,
                                   p.eh_fachada, p.tem_adicionais, p.cor});
    cdsProdutos->EnableControls();
    chkEnviar->Invalidar();
    cbGrupo->setItens(FRegras.Grupos());
    // The groups come from the products just loaded, so an old index could now point at a
    // different group.
    cbGrupo->setIndice(0);
    FCarregando = false;
    // Called directly because changes raised during the load were ignored; it must follow the
    // clearing of FCarregando.
    FiltroChange();
}

void TFEnviarProdutosRestV2::FiltroChange() {
    if (FCarregando)
        return;
    // A combo with nothing selected may report -1; max turns that into 0, the entry that lets
    // every situation through.
    FRegras.DefinirFiltro(edtBusca->Text(), cbGrupo->Indice(), std::max(0, cbSituacao->Indice()));
    AplicarFiltro();
}

// Expects FRegras.DefinirFiltro to have run. The predicate reads the criteria from FRegras when it
// is evaluated, and with no active criterion it is removed, sparing a conversion per row.
void TFEnviarProdutosRestV2::AplicarFiltro() {
    if (FRegras.FiltroAtivo())
        cdsProdutos->DefinirFiltro(QStringLiteral("tela"),
                                   [this](const dados::Registro& r) { return FRegras.Passa(DoRegistro(r)); });
    else
        cdsProdutos->RemoverFiltro(QStringLiteral("tela"));
    // The current record may have been filtered out, so the position goes to the first visible one
    // before the list is rebuilt.
    cdsProdutos->First();
    lstProdutos->Recarregar();
    AtualizarContador();
}

// Ignores the index and reads the dataset's current record, so it depends on the list having moved
// the dataset to the card being prepared.
void TFEnviarProdutosRestV2::PrepararCard(int) {
    const dados::ConjuntoDados& ds = *cdsProdutos;
    if (ds.RecordCount() == 0)
        return;
    // Carries just what FRegras.Card is given to choose texts and colours. Label and price are
    // absent because their controls are bound to the dataset directly.
    entrega::TProdutoEnvioV2 p;
    p.grupo = ds.FieldByName(QStringLiteral("grupo")).AsString();
    p.inativo = ds.FieldByName(QStringLiteral("inativo")).AsBoolean();
    p.no_cardapio = ds.FieldByName(QStringLiteral("no_cardapio")).AsBoolean();
    p.bloqueado = ds.FieldByName(QStringLiteral("bloqueado")).AsBoolean();
    p.eh_fachada = ds.FieldByName(QStringLiteral("eh_fachada")).AsBoolean();
    p.tem_adicionais = ds.FieldByName(QStringLiteral("tem_adicionais")).AsBoolean();
    const entrega::TCardEnvioV2 c = FRegras.Card(p);
    lblGrupo->SetTexto(c.LinhaGrupo);
    lblGrupo->SetCorTexto(c.CorGrupo);
    lblDestino->SetTexto(c.Destino);
    lblDestino->SetCorTexto(c.CorDestino);
    // Starts from the label's present font so that only the weight changes. It is set in both
    // directions, or a bold destination would carry over to the next card.
    QFont f = lblDestino->font();
    f.setBold(c.DestinoNegrito);
    lblDestino->SetFonteRotulo(f, c.CorDestino);
}

// Returns 0 when no row is visible, without touching the fields.
int TFEnviarProdutosRestV2::CodigoCorrente() const {
    return cdsProdutos->RecordCount() == 0 ? 0 : int(cdsProdutos->FieldByName(QStringLiteral("codproduto")).AsInteger());
}

// Must run after every change to marks or filter; counter, button text and enabled state all come
// from FRegras, so they change together.
void TFEnviarProdutosRestV2::AtualizarContador() {
    lblContador->SetTexto(FRegras.Contador());
    btnEnviar->setTexto(FRegras.TextoBotaoEnviar());
    btnEnviar->setEnabled(FRegras.BotaoEnviarHabilitado());
}

void TFEnviarProdutosRestV2::MarcarTodos(bool AMarcado) {
    const int rec = cdsProdutos->RecNo();
    FRegras.MarcarTodos(AMarcado);
    // The marks changed in FRegras without passing through the check's OnMudou, so the check has
    // to be told to ask for them again.
    chkEnviar->Invalidar();
    if (rec > 0)
        cdsProdutos->SetRecNo(rec);
    lstProdutos->Recarregar();
    AtualizarContador();
}

void TFEnviarProdutosRestV2::Avisar(const QString& ATexto) {
    FUltimoAviso = ATexto;
    aviso->Mostrar(ATexto, TTomAvisoC::taAlerta);
}

void TFEnviarProdutosRestV2::Enviar() {
    entrega::TResumoEnvioV2 resumo;
    QString texto;
    // FRegras decides if and when each callback runs. A missing Confirmar port counts as a
    // refusal, because the lambda then returns false.
    const bool enviou = FRegras.Enviar(
        FLoja != nullptr, FLoja ? FLoja->PlataformaNormalizada() : QString(),
        [this](const QString& m) { return FPortas.Confirmar && FPortas.Confirmar(QStringLiteral("Enviar produtos"), m); },
        [this](const QList<int>& codigos) { return FPortas.Publicar(FLoja, codigos); }, resumo, texto);
    // A text takes precedence over the returned value: it is shown as a warning and ends the call,
    // with the marks untouched here. False without a text ends it silently.
    if (!texto.isEmpty()) {
        Avisar(texto);
        return;
    }
    if (!enviou)
        return;
    if (FPortas.MostrarResumo)
        FPortas.MostrarResumo(QStringLiteral("Resultado do envio"), resumo);
    // Sending can change where each product lands, so the cards are rebuilt from fresh data once
    // the summary has been shown.
    Carregar();
}

void TFEnviarProdutosRestV2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFEnviarProdutosRestV2::Executar(bd::Conexao& c, integracao::TIntegracaoDeliveryLoja* ALoja) {
    entrega::ObterDMDeliveryRestV2(c);
    TFEnviarProdutosRestV2 f(PortasEnviarProdutosPadrao(c));
    // Has to precede ExibirModalV2, whose showing triggers the first load. The store is only
    // borrowed and must stay alive until the window closes.
    f.DefinirLoja(ALoja);
    mesa_telas::ExibirModalV2(&f);
}

} // namespace mesalto::entrega_telas
