/*
 * Shows one order in tabs for items, payments, history and raw JSON, and lets the operator correct
 * product and payment links and import the order. FRegras loads the order and decides texts and
 * permissions; mostrar copies its results into local datasets, to which the card lists are bound.
 * Clicks on cards and chips go through PedirAcao, which defers the work to executarPendente and
 * from there to one of the two correction methods. These call FServico, reload FRegras, refill the
 * datasets and refresh the footer, which may change whether import is enabled. One of the Carregar
 * methods has to run before the window is shown, or it stays blank.
 */
#include "entrega_telas/detalhe_pedido_v2.h"
#include "plataforma/nucleo/gravacao_segura.h"

#include "cadastro_financeiro_telas/financeiro_telas.h"
#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/chips_card.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/resumo.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/botao_card.h"
#include "controles/grid/rotulo.h"
#include "entrega/avisos_dialogos_v2.h"
#include "entrega/cores_plataforma.h"
#include "entrega/dm_delivery_rest_v2.h"
#include "entrega_telas/comum_telas.h"
#include "entrega_telas/pendencias_vinculo_v2.h"
#include "integracao/falha_plataforma.h"
#include "mesa/acoes_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

using namespace mesalto::entrega;

namespace {

// Whatever is neither "OK" nor "CONFERIR" gets the error colour, including "SEM" and an empty or
// unknown status.
controles::TColor CorDoStatus(const QString& s) {
    if (s == QLatin1String("OK"))
        return controles::Paleta.Sucesso;
    if (s == QLatin1String("CONFERIR"))
        return controles::Paleta.Alerta;
    return controles::Paleta.Erro;
}

} // namespace

// Builds the whole window with no order in it. Dataset fields are defined before Open, and the
// lists are bound to the datasets after that.
TFDetalhePedidoRestV2::TFDetalhePedidoRestV2(bd::Conexao& c, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Pedido"), QStringLiteral("#1F3552"), APai), FRegras(ObterDMDeliveryRestV2(c)) {
    setWindowTitle(QStringLiteral("Detalhe do Pedido"));
    resize(794, 520);
    FServico = std::make_unique<TcDeliveryRestV2>(c, TAguardeV2{[](const QString& t) { mesa::MostrarAguarde(t, QString()); },
                                                                [] { mesa::EsconderAguarde(); }});
    // The three choosers are replaceable functions. The correction methods read a code below 1 as
    // "nothing chosen", and SalvarJson reads an empty path the same way. The first two capture the
    // connection by reference, so it must outlive the window.
    EscolherProduto = [this, &c] { return TFPesquisaProdutoDelivery::Escolher(c, this); };
    EscolherForma = [this, &c] { return cadastro_financeiro::TCadastrosFinanceiros(c, this).PesquisaForma_Pagamento(); };
    EscolherArquivo = [this](const QString& sugestao) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar .json"), sugestao, QStringLiteral("JSON (*.json)"));
    };

    // Field order is a contract with preencherItens, which appends values by position, with "cor"
    // last. Add or move a field in both places.
    for (auto [nome, tam] : {std::pair{"item", 10}, {"qtd", 12}, {"descricao", 160}, {"valor", 20}, {"codigo", 30},
                             {"nome_vinculo", 120}, {"status", 12}, {"id_externo", 60}})
        cdsItens.AdicionarCampo(QLatin1String(nome), dados::TipoCampo::Texto, tam);
    cdsItens.AdicionarCampo(QStringLiteral("cor"), dados::TipoCampo::Inteiro32);
    // item_pai holds the parent's item value and ties each sub-item to its card. The order again
    // matches the append in preencherItens.
    for (auto [nome, tam] :
         {std::pair{"item_pai", 10}, {"chip", 160}, {"cor_tema", 20}, {"id_externo", 60}, {"descricao", 160}})
        cdsSubItens.AdicionarCampo(QLatin1String(nome), dados::TipoCampo::Texto, tam);
    // Same positional contract, here with preencherPagamentos.
    for (auto [nome, tam] : {std::pair{"forma", 60}, {"valor", 20}, {"codigo", 20}, {"nome_vinculo", 120},
                             {"status", 12}, {"id_externo", 60}})
        cdsPagamentos.AdicionarCampo(QLatin1String(nome), dados::TipoCampo::Texto, tam);
    cdsPagamentos.AdicionarCampo(QStringLiteral("cor"), dados::TipoCampo::Inteiro32);
    for (auto* ds : {&cdsItens, &cdsSubItens, &cdsPagamentos})
        ds->Open();

    bdgPlataforma = new controles::TBadgeC(Titulo());
    bdgPlataforma->setObjectName(QStringLiteral("bdgPlataforma"));
    bdgPlataforma->setGeometry(470, 10, 150, 22);
    bdgStatus = new controles::TBadgeC(Titulo());
    bdgStatus->setObjectName(QStringLiteral("bdgStatus"));
    bdgStatus->setGeometry(200, 10, 200, 22);

    pcDetalhe = new QTabWidget(Corpo());
    pcDetalhe->setObjectName(QStringLiteral("pcDetalhe"));
    LayoutCorpo()->setContentsMargins(12, 8, 12, 8);
    LayoutCorpo()->addWidget(pcDetalhe, 1);

    // Items
    auto* tsItens = new QWidget;
    auto* li = new QVBoxLayout(tsItens);
    lstItens = new controles::TListaCardsC(tsItens);
    lstItens->setObjectName(QStringLiteral("lstItens"));
    lstItens->setLayout(controles::lcLista);
    lstItens->setAlturaCard(124);
    lstItens->CampoChave = QStringLiteral("item");
    lstItens->CampoCor = QStringLiteral("cor");
    lstItens->setMostrarBarraCor(true);
    lstItens->setSelecao(controles::msNenhuma);
    lstItens->setTextoVazio(QStringLiteral("Este pedido não tem itens."));
    auto* mi = lstItens->Modelo();
    RotuloDeCard(mi, QStringLiteral("txtQtd"), {14, 10, 50, 20}, controles::trTitulo, &cdsItens, "qtd");
    RotuloDeCard(mi, QStringLiteral("txtDescricao"), {66, 10, 440, 20}, controles::trTitulo, &cdsItens, "descricao");
    RotuloDeCard(mi, QStringLiteral("txtValorItem"), {570, 10, 130, 20}, controles::trCampo, &cdsItens, "valor")
        ->SetAlinhamento(Qt::AlignRight);
    auto* bdgVinculo = new controles::TBadgeC(mi);
    bdgVinculo->setObjectName(QStringLiteral("bdgVinculo"));
    bdgVinculo->setGeometry(14, 36, 420, 20);
    auto* btnItem = new controles::TBotaoCardC(mi);
    btnItem->setObjectName(QStringLiteral("btnVincularItem"));
    btnItem->SetTexto(QStringLiteral("Vincular produto"));
    btnItem->setGeometry(560, 34, 140, 26);
    // Passes no key: executarPendente takes the item from the current record of cdsItens.
    btnItem->OnClick = [this](controles::TControleDeCardC*) { PedirAcao(acItem); };
    chpAdicionais = new controles::TChipsCardC(mi);
    chpAdicionais->setObjectName(QStringLiteral("chpAdicionais"));
    chpAdicionais->setGeometry(14, 62, 686, 56);
    chpAdicionais->setMostrarRemover(false);
    chpAdicionais->setMostrarAdicionar(controles::maNunca);
    chpAdicionais->setOrientacao(controles::coVertical);
    chpAdicionais->setTextoVazio(QStringLiteral("sem adicionais"));
    chpAdicionais->setCampoVinculo(QStringLiteral("item_pai"));
    chpAdicionais->setCampoTexto(QStringLiteral("chip"));
    // This key comes back as "chave" in the two chip handlers below, which use it to find the chip
    // in FRegras.
    chpAdicionais->setCampoChave(QStringLiteral("id_externo"));
    chpAdicionais->setDataSourceItens(&cdsSubItens);
    // Looks the chip up in FRegras by external id. A theme other than "Sucesso" becomes the alert
    // colour, and a chip that is not found keeps the colour it came with.
    chpAdicionais->OnPrepararChip = [this](controles::TChipsCardC*, int, const QString& chave, QString&, controles::TColor& cor) {
        for (const auto& c : FRegras.Chips())
            if (c.IdExterno == chave)
                cor = c.CorTema == QLatin1String("Sucesso") ? controles::Paleta.Sucesso : controles::Paleta.Alerta;
    };
    chpAdicionais->OnChipClique = [this](controles::TChipsCardC*, int, const QString& chave, const QString&) {
        PedirAcao(acSubItem, chave);
    };
    lstItens->setDataSource(&cdsItens);
    // The captured badge and button belong to the list's model and are shared by its cards, so
    // text, colour and visibility are set for each row in every case. Status "SEM" gives "SEM
    // VÍNCULO" and "Vincular produto"; status "OK" with code 15 and name Pizza gives "Cód. 15  ·
    // Pizza" and "Trocar vínculo".
    lstItens->OnPrepararCard = [this, bdgVinculo, btnItem](controles::TListaCardsC*, int i, const controles::TDadosCardC&) {
        const QString st = TextoNaLinha(cdsItens, i, "status");
        if (st == QLatin1String("SEM"))
            bdgVinculo->setTexto(QStringLiteral("SEM VÍNCULO"));
        else
            bdgVinculo->setTexto(QStringLiteral("Cód. ") + TextoNaLinha(cdsItens, i, "codigo") + QStringLiteral("  ·  ") +
                                 TextoNaLinha(cdsItens, i, "nome_vinculo"));
        bdgVinculo->setCor(CorDoStatus(st));
        btnItem->SetTexto(st == QLatin1String("SEM") ? QStringLiteral("Vincular produto") : QStringLiteral("Trocar vínculo"));
        btnItem->setVisible(!FRegras.SomenteLeitura());
    };
    li->addWidget(lstItens);
    // Tabs are addressed by position later: 0 items, 1 payments, 2 history, 3 JSON. mostrar and
    // atualizarRodape depend on this order of addTab calls.
    pcDetalhe->addTab(tsItens, QStringLiteral("Itens"));

    // Payments
    auto* tsPag = new QWidget;
    auto* lpg = new QVBoxLayout(tsPag);
    lstPagamentos = new controles::TListaCardsC(tsPag);
    lstPagamentos->setObjectName(QStringLiteral("lstPagamentos"));
    lstPagamentos->setLayout(controles::lcLista);
    lstPagamentos->setAlturaCard(70);
    // Payments are keyed by their text, which corrigirVinculoForma also uses to return to the same
    // row after a refill.
    lstPagamentos->CampoChave = QStringLiteral("forma");
    lstPagamentos->CampoCor = QStringLiteral("cor");
    lstPagamentos->setMostrarBarraCor(true);
    lstPagamentos->setSelecao(controles::msNenhuma);
    lstPagamentos->setTextoVazio(QStringLiteral("Este pedido não tem formas de pagamento."));
    auto* mp = lstPagamentos->Modelo();
    RotuloDeCard(mp, QStringLiteral("txtForma"), {14, 10, 470, 20}, controles::trTitulo, &cdsPagamentos, "forma");
    RotuloDeCard(mp, QStringLiteral("txtValorPag"), {570, 10, 130, 20}, controles::trCampo, &cdsPagamentos, "valor")
        ->SetAlinhamento(Qt::AlignRight);
    auto* bdgForma = new controles::TBadgeC(mp);
    bdgForma->setObjectName(QStringLiteral("bdgForma"));
    bdgForma->setGeometry(14, 38, 420, 20);
    auto* btnForma = new controles::TBotaoCardC(mp);
    btnForma->setObjectName(QStringLiteral("btnVincularForma"));
    btnForma->SetTexto(QStringLiteral("Vincular forma"));
    btnForma->setGeometry(560, 36, 140, 26);
    // Like the item button, it relies on the current record, here the one of cdsPagamentos.
    btnForma->OnClick = [this](controles::TControleDeCardC*) { PedirAcao(acForma); };
    lstPagamentos->setDataSource(&cdsPagamentos);
    lstPagamentos->OnPrepararCard = [this, bdgForma, btnForma](controles::TListaCardsC*, int i, const controles::TDadosCardC&) {
        const QString st = TextoNaLinha(cdsPagamentos, i, "status");
        const QString cod = TextoNaLinha(cdsPagamentos, i, "codigo");
        // Three cases: no link; a link with a local code, shown as on the items; and a link
        // without a code, shown as "OK" plus the name. In the last one trimming leaves a bare "OK"
        // when the name is empty.
        if (st == QLatin1String("SEM"))
            bdgForma->setTexto(QStringLiteral("SEM VÍNCULO"));
        else if (!cod.isEmpty())
            bdgForma->setTexto(QStringLiteral("Cód. ") + cod + QStringLiteral("  ·  ") + TextoNaLinha(cdsPagamentos, i, "nome_vinculo"));
        else
            bdgForma->setTexto((QStringLiteral("OK  ") + TextoNaLinha(cdsPagamentos, i, "nome_vinculo")).trimmed());
        bdgForma->setCor(CorDoStatus(st));
        btnForma->SetTexto(st == QLatin1String("SEM") ? QStringLiteral("Vincular forma") : QStringLiteral("Trocar forma"));
        btnForma->setVisible(!FRegras.SomenteLeitura());
    };
    lpg->addWidget(lstPagamentos, 1);
    lblSomaFormas = entrega_telas::Rotulo({}, 12, false, QStringLiteral("#5C6470"), tsPag);
    lblSomaFormas->setObjectName(QStringLiteral("lblSomaFormas"));
    lblSomaFormas->setAlignment(Qt::AlignRight);
    lpg->addWidget(lblSomaFormas);
    pcDetalhe->addTab(tsPag, QStringLiteral("Pagamentos"));

    // History
    auto* tsHist = new QWidget;
    auto* lh = new QVBoxLayout(tsHist);
    rsmHistorico = new controles::TResumoC(tsHist);
    rsmHistorico->setAlturaLinha(24);
    rsmHistorico->setQuebrarLinha(true);
    rsmHistorico->setTextoVazio(QStringLiteral("Sem eventos para este pedido."));
    lh->addWidget(rsmHistorico);
    pcDetalhe->addTab(tsHist, QStringLiteral("Histórico"));

    // JSON
    auto* tsJson = new QWidget;
    auto* lj = new QVBoxLayout(tsJson);
    auto* topo = new QHBoxLayout;
    topo->addWidget(entrega_telas::Rotulo(QStringLiteral("Payload cru gravado na importação — leitura apenas."), 12, false,
                                          QStringLiteral("#5C6470"), tsJson),
                    1);
    btnCopiarJson = new controles::TBotaoC(tsJson);
    btnCopiarJson->setTexto(QStringLiteral("Copiar"));
    btnCopiarJson->setFixedSize(100, 32);
    btnCopiarJson->OnClick = [this] { CopiarJson(); };
    btnSalvarJson = new controles::TBotaoC(tsJson);
    btnSalvarJson->setTexto(QStringLiteral("Salvar .json"));
    btnSalvarJson->setFixedSize(120, 32);
    btnSalvarJson->OnClick = [this] { SalvarJson(); };
    topo->addWidget(btnCopiarJson);
    topo->addWidget(btnSalvarJson);
    lj->addLayout(topo);
    mmJson = new QPlainTextEdit(tsJson);
    // The text shown is also the source for copying and saving, so it is kept read-only.
    mmJson->setReadOnly(true);
    mmJson->setLineWrapMode(QPlainTextEdit::NoWrap);
    lj->addWidget(mmJson, 1);
    pcDetalhe->addTab(tsJson, QStringLiteral("JSON recebido"));

    auto* rodape = new QHBoxLayout;
    lblAviso = entrega_telas::Rotulo({}, 12, false, QStringLiteral("#B85B00"), Corpo());
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblBloqueio = entrega_telas::Rotulo({}, 13, true, QStringLiteral("#A32D2D"), Corpo());
    lblBloqueio->setObjectName(QStringLiteral("lblBloqueio"));
    lblBloqueio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(lblAviso, 1);
    rodape->addWidget(lblBloqueio, 1);
    LayoutCorpo()->addLayout(rodape);

    BotaoCancelar()->setTexto(QStringLiteral("Fechar"));
    BotaoConfirmar()->setTexto(QStringLiteral("Importar pedido"));
    // Replaces the click with the import, so the window is accepted only when Importar succeeds.
    BotaoConfirmar()->OnClick = [this] { Importar(); };
}

// The datasets are members and are destroyed before Qt deletes the child widgets in the base
// destructor. Unbinding here keeps the lists and chips from holding pointers to datasets that are
// gone.
TFDetalhePedidoRestV2::~TFDetalhePedidoRestV2() {
    lstItens->setDataSource(nullptr);
    lstPagamentos->setDataSource(nullptr);
    chpAdicionais->setDataSourceItens(nullptr);
}

// Loads before showing, so the modal opens already filled. True means the order was imported,
// since accept is called only from Importar.
bool TFDetalhePedidoRestV2::ExecutarPedido(bd::Conexao& c, int ACodPedido) {
    TFDetalhePedidoRestV2 f(c);
    f.CarregarPedido(ACodPedido);
    return mesa_telas::ExibirModalV2(&f) == QDialog::Accepted;
}

// Returns nothing because mostrar hides the import button for an internal delivery, leaving only
// viewing and closing.
void TFDetalhePedidoRestV2::ExecutarEntregaInterna(bd::Conexao& c, int ACodEntrega, const QString& ANumero) {
    TFDetalhePedidoRestV2 f(c);
    f.CarregarEntregaInterna(ACodEntrega, ANumero);
    mesa_telas::ExibirModalV2(&f);
}

void TFDetalhePedidoRestV2::CarregarPedido(int ACodPedido) {
    FRegras.CarregarPedido(ACodPedido);
    mostrar();
}

void TFDetalhePedidoRestV2::CarregarEntregaInterna(int ACodEntrega, const QString& ANumero) {
    FRegras.CarregarEntregaInterna(ACodEntrega, ANumero);
    mostrar();
}

// Redraws everything from FRegras, which must already be loaded. It can run again for another
// order, since it resets visibility both ways and clears the history before writing it.
void TFDetalhePedidoRestV2::mostrar() {
    Titulo()->setTitulo(FRegras.Titulo());
    bdgPlataforma->setTexto(FRegras.TextoPlataforma());
    const qint32 cor = FRegras.CorPlataforma();
    bdgPlataforma->setCor(cor == CorPlataformaPadrao ? controles::Paleta.TextoMuted : cor);
    // Despite its name, this badge carries the customer, and it is hidden when there is none.
    bdgStatus->setTexto(FRegras.Cliente());
    bdgStatus->setCor(controles::MisturarCores(controles::Paleta.Acento, controles::clWhite, 0.16));
    bdgStatus->setVisible(!FRegras.Cliente().isEmpty());
    mmJson->setPlainText(FRegras.Json());
    const bool interna = FRegras.EntregaInterna();
    // An internal delivery shows neither history nor JSON, nor the import button and chips below.
    pcDetalhe->setTabVisible(2, !interna);
    pcDetalhe->setTabVisible(3, !interna);
    // Returns to the items tab, so a tab just hidden is not left as the current one.
    pcDetalhe->setCurrentIndex(0);
    BotaoConfirmar()->setVisible(!interna);
    chpAdicionais->setVisible(!interna);
    rsmHistorico->Comecar();
    rsmHistorico->Limpar();
    for (const auto& h : FRegras.Historico()) {
        // Maps each kind of history entry to the matching line style. There is no default case, so
        // a kind added to the enum shows nothing until it gets a case here.
        switch (h.Tipo) {
        case THistoricoDetalheV2::hdSeparador: rsmHistorico->Separador(); break;
        case THistoricoDetalheV2::hdTitulo: rsmHistorico->Titulo(h.Texto); break;
        case THistoricoDetalheV2::hdRemovido: rsmHistorico->Removido(h.Texto); break;
        case THistoricoDetalheV2::hdPendente: rsmHistorico->Pendente(h.Texto); break;
        case THistoricoDetalheV2::hdNovo: rsmHistorico->Novo(h.Texto); break;
        case THistoricoDetalheV2::hdMantido: rsmHistorico->Mantido(h.Texto); break;
        }
    }
    rsmHistorico->Terminar();
    preencherItens();
    preencherPagamentos();
    atualizarRodape();
}

// Rebuilds items and sub-items from FRegras. Controls are disabled on both datasets first, so the
// list does not react to half-filled data, and sub-items are enabled before items, so the chips'
// rows are complete when the cards refresh.
void TFDetalhePedidoRestV2::preencherItens() {
    cdsItens.DisableControls();
    cdsSubItens.DisableControls();
    cdsItens.EmptyDataSet();
    cdsSubItens.EmptyDataSet();
    // Values go by position in the order the constructor defined the fields; the status colour is
    // worked out here and stored with the row for the card's colour bar.
    for (const auto& i : FRegras.Itens())
        cdsItens.AppendRecord({i.Item, i.Qtd, i.Descricao, i.Valor, i.Codigo, i.NomeVinculo, i.Status, i.IdExterno,
                               int(CorDoStatus(i.Status))});
    for (const auto& c : FRegras.Chips())
        cdsSubItens.AppendRecord({c.ItemPai, c.Chip, c.CorTema, c.IdExterno, c.Descricao});
    // Makes the first item current. A caller that wants to keep the operator's row must locate it
    // again afterwards.
    cdsItens.First();
    cdsSubItens.EnableControls();
    cdsItens.EnableControls();
}

// Same pattern as preencherItens for the payments, and it also refreshes the total, which depends
// on the same rows.
void TFDetalhePedidoRestV2::preencherPagamentos() {
    cdsPagamentos.DisableControls();
    cdsPagamentos.EmptyDataSet();
    for (const auto& p : FRegras.Pagamentos())
        cdsPagamentos.AppendRecord({p.Forma, p.Valor, p.Codigo, p.NomeVinculo, p.Status, p.IdExterno, int(CorDoStatus(p.Status))});
    cdsPagamentos.First();
    cdsPagamentos.EnableControls();
    lblSomaFormas->setText(FRegras.SomaFormas());
}

// Applies what FRegras decides about tab captions, warnings and import. Run it after each reload:
// a corrected link can change the blocking text and the button together.
void TFDetalhePedidoRestV2::atualizarRodape() {
    const TRodapeDetalheV2 r = FRegras.Rodape();
    pcDetalhe->setTabText(0, r.AbaItens);
    pcDetalhe->setTabText(1, r.AbaPagamentos);
    lblBloqueio->setText(r.Bloqueio);
    lblAviso->setText(r.Aviso);
    BotaoConfirmar()->setEnabled(r.ImportarHabilitado);
}

// Accepts one action at a time and returns false if the order is read-only or another action is
// waiting, so a double click leads to a single chooser. The queued call runs after the click
// handler has returned; the correction empties the very dataset behind the clicked card, which
// should not happen while that card is still handling the click.
bool TFDetalhePedidoRestV2::PedirAcao(TAcaoVinculoV2 AAcao, const QString& AChave) {
    if (FRegras.SomenteLeitura() || FAcaoPendente != acNada)
        return false;
    FAcaoPendente = AAcao;
    FChavePendente = AChave;
    QMetaObject::invokeMethod(this, [this] { executarPendente(); }, Qt::QueuedConnection);
    return true;
}

// Copies the request and clears it before acting, because the chooser may keep the window waiting
// for long and a request left in place would make PedirAcao refuse later clicks.
void TFDetalhePedidoRestV2::executarPendente() {
    const TAcaoVinculoV2 a = FAcaoPendente;
    const QString chave = FChavePendente;
    FAcaoPendente = acNada;
    FChavePendente.clear();
    if (a == acItem) {
        // With no items there is no current record to read, so the request is dropped.
        if (!cdsItens.IsEmpty())
            corrigirVinculoItem(cdsItens.FieldByName(QStringLiteral("id_externo")).AsString().trimmed(),
                                cdsItens.FieldByName(QStringLiteral("descricao")).AsString());
    } else if (a == acSubItem) {
        // The chip is looked up again by key, since the queued call carries only the id. If it is
        // no longer there nothing happens, and the first match ends the search.
        for (const auto& c : FRegras.Chips())
            if (c.IdExterno == chave) {
                corrigirVinculoItem(chave, c.Descricao);
                break;
            }
    } else if (a == acForma) {
        corrigirVinculoForma();
    }
}

// Links a platform item or sub-item to a local product. It needs a store and an external id,
// because the service identifies the link by both; without either it warns before opening the
// chooser.
void TFDetalhePedidoRestV2::corrigirVinculoItem(const QString& AIdExterno, const QString& ANome) {
    if (!FRegras.Loja()) {
        Aviso()->Mostrar(QStringLiteral("Pedido sem loja de integração vinculada."), controles::TTomAvisoC::taAlerta);
        return;
    }
    if (AIdExterno.isEmpty()) {
        Aviso()->Mostrar(QStringLiteral("Este item não possui identificador externo para corrigir o vínculo."),
                         controles::TTomAvisoC::taAlerta);
        return;
    }
    // A second correction is refused while one is in progress, for instance while the chooser is
    // open.
    if (FCorrigindo)
        return;
    FCorrigindo = true;
    // Resets the flag on each way out, including early returns and exceptions; without it one
    // cancelled choice would block later corrections.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{FCorrigindo};
    const int cod = EscolherProduto ? EscolherProduto() : 0;
    if (cod < 1)
        return;
    const auto r = FServico->CorrigirVinculoProduto(FRegras.Loja(), AIdExterno, ANome, cod);
    if (!r.Sucesso) {
        Aviso()->Mostrar(r.Mensagem, controles::TTomAvisoC::taErro);
        return;
    }
    // Remembers the current item, because refilling empties the dataset and goes back to the first
    // row. If item "3" was current, Locate returns to "3" after the refill.
    const QString atual = cdsItens.IsEmpty() ? QString() : cdsItens.FieldByName(QStringLiteral("item")).AsString();
    // The items are reloaded in FRegras first, because preencherItens and atualizarRodape only
    // copy what it holds.
    FRegras.CarregarItens();
    preencherItens();
    if (!atual.isEmpty())
        cdsItens.Locate(QStringLiteral("item"), atual);
    atualizarRodape();
}

// Counterpart of corrigirVinculoItem for the current payment row, with the same guard flag, so the
// two kinds of correction also exclude each other.
void TFDetalhePedidoRestV2::corrigirVinculoForma() {
    if (cdsPagamentos.IsEmpty())
        return;
    if (!FRegras.Loja()) {
        Aviso()->Mostrar(QStringLiteral("Pedido sem loja de integração vinculada."), controles::TTomAvisoC::taAlerta);
        return;
    }
    if (FCorrigindo)
        return;
    FCorrigindo = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{FCorrigindo};
    const int forma = EscolherForma ? EscolherForma() : 0;
    if (forma < 1)
        return;
    // Copied before the refill, which discards the row it comes from; it is also the key used to
    // find the row again.
    const QString texto = cdsPagamentos.FieldByName(QStringLiteral("forma")).AsString();
    const auto r = FServico->CorrigirVinculoFormaPagamento(
        FRegras.Loja(), cdsPagamentos.FieldByName(QStringLiteral("id_externo")).AsString().trimmed(), texto, texto, forma);
    if (!r.Sucesso) {
        Aviso()->Mostrar(r.Mensagem, controles::TTomAvisoC::taErro);
        return;
    }
    // Drops the payment configuration held by the data module before the reload, so the rows are
    // not rebuilt from what was held before the change.
    FRegras.DM().DescartarConfigPagamento();
    FRegras.CarregarPagamentos();
    preencherPagamentos();
    cdsPagamentos.Locate(QStringLiteral("forma"), texto);
    atualizarRodape();
}

// Does nothing for a read-only order or one without a positive code, even if called without the
// button.
void TFDetalhePedidoRestV2::Importar() {
    if (FRegras.SomenteLeitura() || FRegras.CodPedido() <= 0)
        return;
    bool ok = false;
    {
        // Registers this window's notice area for the duration of the service call. The inner
        // block ends the registration before accept closes the window.
        TAvisoDialogosRegistrado registro(Aviso());
        // An exception leaves ok false: the operator gets a message and the window stays open with
        // the order still loaded.
        try {
            ok = FServico->AceitarPedido(FRegras.CodPedido());
        } catch (const std::exception& e) {
            mesa::InformarV2(QStringLiteral("Importar pedido"), QStringLiteral("O pedido não foi importado."),
                             integracao::TextoFalhaOperador(e));
        }
    }
    // A plain false result also keeps the window open, so the links can be corrected and the
    // import tried again.
    if (ok)
        accept();
}

// Blank text is ignored, so an order without JSON does not overwrite the clipboard.
void TFDetalhePedidoRestV2::CopiarJson() {
    if (mmJson->toPlainText().trimmed().isEmpty())
        return;
    QApplication::clipboard()->setText(mmJson->toPlainText());
    Aviso()->Mostrar(QStringLiteral("JSON copiado para a área de transferência."), controles::TTomAvisoC::taSucesso);
}

void TFDetalhePedidoRestV2::SalvarJson() {
    if (mmJson->toPlainText().trimmed().isEmpty() || !EscolherArquivo)
        return;
    // The order number shapes the suggested name; an empty answer means the operator gave up, and
    // nothing is written.
    QString arquivo = EscolherArquivo(NomeArquivoJsonPedido(FRegras.Numero()));
    if (arquivo.isEmpty())
        return;
    // Adds the extension only when missing, ignoring case: "pedido" becomes "pedido.json", while
    // "pedido.JSON" stays as it is.
    if (!arquivo.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".json");
    // Written whole and checked (a full disk keeps the old file and says so),
    // the cause in our sentence, never Qt's text.
    try {
        // Writes UTF-8 with one newline added at the end. The mode is octal: the owner may read
        // and write, others only read.
        GravarArquivoSeguro(arquivo, (mmJson->toPlainText() + QLatin1Char('\n')).toUtf8(), 0644);
    } catch (const ErroGravacaoArquivo& e) {
        Aviso()->Mostrar(e.frase(), controles::TTomAvisoC::taErro);
        return;
    }
    Aviso()->Mostrar(QStringLiteral("JSON do pedido gravado em %1.").arg(arquivo), controles::TTomAvisoC::taSucesso);
}

// Escape closes as a rejection, so ExecutarPedido returns false; other keys go on to the base
// window.
void TFDetalhePedidoRestV2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

} // namespace mesalto::entrega_telas
