/*
 * Builds a modal settings window with four tabs, fills it from the database when it is shown and
 * writes it back on confirmation. Carregar reads one settings record into the check boxes, the
 * text field and the combos; Salvar rebuilds a record from those same controls, validates it,
 * stores it and accepts the dialog. Both depend on FFormas, the payment list loaded from the
 * database, because the combos hold positions in that list and not codes. The installer at the end
 * places openers for this window and for the automatic acceptance window in the delivery module's
 * hooks, bound to one connection.
 */
#include "entrega_telas/configuracao_geral_v2_telas.h"

#include "controles/cards/abas.h"
#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/grid/marcador.h"
#include "entrega/delivery_rest_v2.h"
#include "entrega/delivery_rest_v2_quadro.h"
#include "entrega_telas/aceite_automatico_v2_telas.h"
#include "entrega_telas/comum_telas.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/erros/erro_operador.h"

#include <QGridLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

using namespace controles;

namespace {

// The hints are whole sentences, so the label wraps; without it a long text would push the
// window's minimum width out.
QLabel* ajuda(const QString& t, QWidget* pai) {
    auto* l = Rotulo(t, 12, false, QStringLiteral("#5C6470"), pai);
    l->setWordWrap(true);
    return l;
}

QLabel* secao(const QString& t, QWidget* pai) { return Rotulo(t, 11, true, QStringLiteral("#33496B"), pai); }

// Gives each check box its object name and a minimum height, so that rows keep the same spacing;
// the caller still has to add the box to a layout.
TCheckC* marca(const QString& nome, const QString& t, QWidget* pai) {
    auto* c = new TCheckC(pai);
    c->setObjectName(nome);
    c->SetTexto(t);
    c->setMinimumHeight(28);
    return c;
}

} // namespace

TFConfiguracaoGeralV2::TFConfiguracaoGeralV2(bd::Conexao& AConexao, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Configurações gerais da integração"), QStringLiteral("#33496B"), APai),
      FConexao(AConexao) {
    setObjectName(QStringLiteral("FConfiguracaoGeralV2"));
    setWindowTitle(QStringLiteral("Configurações gerais da integração"));
    resize(720, 640);
    FAbas = new TAbasC(Corpo());
    FAbas->setObjectName(QStringLiteral("pcAbas"));
    FAbas->setEstilo(eaCartoes);
    FAbas->setFixedHeight(36);
    FPaginas = new QStackedWidget(Corpo());
    LayoutCorpo()->addWidget(FAbas);
    LayoutCorpo()->addWidget(FPaginas, 1);
    // Adds the page to the stack and its tab to the strip in one call, which keeps tab n and page
    // n together. The order of the calls below therefore fixes the indexes: Geral is 0, the
    // payment page 1, the discount page 2 and printing 3. The constants abGeral and abDesconto
    // have to agree with this order, so a page inserted in the middle shifts those after it.
    auto pagina = [this](const QString& titulo) {
        auto* p = new QWidget(FPaginas);
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(4, 12, 4, 4);
        l->setSpacing(6);
        FPaginas->addWidget(p);
        FAbas->Abas().Acrescentar(titulo, nullptr);
        return std::make_pair(p, l);
    };

    // Geral
    auto [geral, lg] = pagina(QStringLiteral("Geral"));
    chkSolicitarEntregador = marca(QStringLiteral("chkSolicitarEntregador"),
                                   QStringLiteral("Solicitar o entregador ao despachar (passar de Pronto para Em Rota)"), geral);
    chkOcultarBalcao = marca(QStringLiteral("chkOcultarBalcao"),
                             QStringLiteral("Não exibir o balcão no painel (a retirada das plataformas continua aparecendo)"),
                             geral);
    lg->addWidget(chkSolicitarEntregador);
    lg->addWidget(chkOcultarBalcao);
    lg->addSpacing(8);
    lg->addWidget(secao(QStringLiteral("ATUALIZAR O PAINEL A CADA (SEG)"), geral));
    edRefresh = new TEditC(geral);
    edRefresh->setObjectName(QStringLiteral("edRefresh"));
    edRefresh->setTextHint(QStringLiteral("10"));
    edRefresh->setFixedSize(140, 40);
    lg->addWidget(edRefresh);
    lg->addSpacing(8);
    lg->addWidget(secao(QStringLiteral("ETAPAS DO QUADRO (NOVOS E EM PREPARO APARECEM SEMPRE)"), geral));
    chkPronto = marca(QStringLiteral("chkPronto"), QStringLiteral("Prontos"), geral);
    chkEmRota = marca(QStringLiteral("chkEmRota"), QStringLiteral("Em rota"), geral);
    chkFinalizado = marca(QStringLiteral("chkFinalizado"), QStringLiteral("Finalizados"), geral);
    for (auto* c : {chkPronto, chkEmRota, chkFinalizado})
        lg->addWidget(c);
    lg->addWidget(ajuda(QStringLiteral("A etapa desmarcada sai do quadro: o pedido que estiver nela aparece na etapa anterior. "
                                       "Sem Finalizados, o pedido encerrado some do quadro."),
                        geral));
    lg->addStretch(1);

    // Formas de pagamento
    auto [formas, lf] = pagina(QStringLiteral("Formas de pagamento"));
    lf->addWidget(ajuda(QStringLiteral("Toda forma que a plataforma manda precisa de um vínculo aqui. \"Outros\" recebe qualquer "
                                       "descrição que o sistema não reconhece. Deixada em (nenhuma), o pedido fica bloqueado na "
                                       "importação."),
                        formas));
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(12);
    grade->setVerticalSpacing(4);
    // One row per payment type, in the order of this list. cbFormas keeps the same order, and
    // Carregar and Salvar match combo and stored code by position alone: the type at index 2 sits
    // in row 2, in cbFormas[2], and its code in g.Formas at index 2. Reordering the list without
    // reordering the stored codes would cross the links.
    const auto& tipos = entrega::TiposPagamentoIntegracao();
    for (int i = 0; i < tipos.size(); ++i) {
        grade->addWidget(secao(tipos[i].Rotulo, formas), i, 0);
        auto* cb = new TComboC(formas);
        // The name carries the type's column, so a combo can be found by it whatever its row.
        cb->setObjectName(QStringLiteral("cb_") + tipos[i].Coluna);
        cb->setFixedHeight(34);
        grade->addWidget(cb, i, 1);
        cbFormas << cb;
    }
    grade->setColumnStretch(1, 1);
    lf->addLayout(grade);
    lf->addStretch(1);

    // Desconto da plataforma
    auto [desconto, ld] = pagina(QStringLiteral("Desconto da plataforma"));
    chkDescontoComoPagamento = marca(QStringLiteral("chkDescontoComoPagamento"),
                                     QStringLiteral("Lançar o desconto da plataforma como pagamento"), desconto);
    ld->addWidget(chkDescontoComoPagamento);
    ld->addWidget(secao(QStringLiteral("FORMA DE PAGAMENTO DO DESCONTO"), desconto));
    // Takes its items from the same payment list as the combos of the previous tab, but is kept
    // out of cbFormas because its code goes to a field of its own.
    cbFormaDesconto = new TComboC(desconto);
    cbFormaDesconto->setObjectName(QStringLiteral("cbFormaDesconto"));
    cbFormaDesconto->setFixedHeight(34);
    ld->addWidget(cbFormaDesconto);
    ld->addWidget(ajuda(QStringLiteral("A plataforma banca o desconto e repassa o valor cheio. Com a marca ligada, o desconto entra "
                                       "como um pagamento nesta forma, o total da entrega fecha com o do pedido e o caixa não "
                                       "acusa diferença."),
                        desconto));
    ld->addStretch(1);

    // Impressão
    auto [impressao, li] = pagina(QStringLiteral("Impressão"));
    li->addWidget(secao(QStringLiteral("PEDIDO IMPORTADO SOZINHO PELO INTEGRADOR"), impressao));
    chkImpressaoIntegrador =
        marca(QStringLiteral("chkImpressaoIntegrador"), QStringLiteral("O próprio integrador imprime"), impressao);
    li->addWidget(chkImpressaoIntegrador);
    li->addWidget(secao(QStringLiteral("PEDIDO ACEITO NA MÃO NO QUADRO DO RESTAURANTE"), impressao));
    chkImpressaoPainel = marca(QStringLiteral("chkImpressaoPainel"), QStringLiteral("O próprio Restaurante imprime"), impressao);
    li->addWidget(chkImpressaoPainel);
    li->addWidget(ajuda(QStringLiteral("Com a caixa desmarcada (o padrão), o pedido entra na fila de impressão e o Comandor o "
                                       "imprime; para isso o Comandor precisa estar rodando na rede. Com a caixa marcada, o "
                                       "programa imprime na hora, sem ele. São duas escolhas porque o integrador roda no "
                                       "servidor e este programa, no balcão."),
                        impressao));
    li->addStretch(1);

    btnZerarSequencia = new TBotaoC(Corpo());
    btnZerarSequencia->setObjectName(QStringLiteral("btnZerarSequencia"));
    btnZerarSequencia->setTexto(QStringLiteral("Zerar sequência diária"));
    btnZerarSequencia->setEstilo(ebSecundario);
    btnZerarSequencia->setFixedSize(220, 36);
    // The handler is looked up at the click, since it is assigned after the constructor has run.
    // It receives this window as the sender.
    btnZerarSequencia->OnClick = [this] {
        if (OnZerarSequencia)
            OnZerarSequencia(this);
    };
    LayoutCorpo()->addWidget(btnZerarSequencia, 0, Qt::AlignLeft);

    // Carries a change of tab over to the stack; it relies on both having the same indexes.
    FAbas->OnMudou = [this](TAbasC* a) { FPaginas->setCurrentIndex(a->IndiceAtivo()); };
    BotaoConfirmar()->setTexto(QStringLiteral("Salvar"));
    // The click does not close the window by itself: Salvar accepts it after a successful write,
    // so refused values stay on screen to be corrected.
    BotaoConfirmar()->OnClick = [this] { Salvar(); };
    // Default way of showing a message, a dialog with a single button. Salvar goes through this
    // member for its validation and write errors, while a load error uses the window's own notice.
    Informar = [](const QString& t, const QString& m, const QString& d) {
        mesa_telas::TFConfirmarV2::Informar(t, m, d, QStringLiteral("Entendi"));
    };
}

int TFConfiguracaoGeralV2::AbaAtiva() const { return FAbas->IndiceAtivo(); }

// Sets the strip and the stack explicitly, so the page is right whether or not the strip reports a
// change made by code.
void TFConfiguracaoGeralV2::AtivarAba(int AAba) {
    FAbas->setIndiceAtivo(AAba);
    FPaginas->setCurrentIndex(AAba);
}

// Runs at each show and overwrites the controls with the stored values, so edits that were not
// saved do not survive a new showing.
void TFConfiguracaoGeralV2::Carregar() {
    AtivarAba(abGeral);
    // Without a handler the button would do nothing, so it is hidden.
    btnZerarSequencia->setVisible(bool(OnZerarSequencia));
    try {
        const auto g = entrega::LerConfiguracaoGeral(FConexao);
        chkSolicitarEntregador->SetMarcado(g.SolicitarEntregador);
        chkOcultarBalcao->SetMarcado(g.OcultarBalcao);
        edRefresh->setText(QString::number(g.RefreshSeg));
        chkPronto->SetMarcado(g.EtapaPronto);
        chkEmRota->SetMarcado(g.EtapaEmRota);
        chkFinalizado->SetMarcado(g.EtapaFinalizado);
        chkDescontoComoPagamento->SetMarcado(g.DescontoComoPagamento);
        chkImpressaoIntegrador->SetMarcado(g.ImpressaoLocalIntegrador);
        chkImpressaoPainel->SetMarcado(g.ImpressaoLocalPainel);
        // Kept as a member because Salvar turns combo positions back into codes with this very
        // list; it has to be loaded before the combos are filled.
        FFormas = entrega::FormasPagamentoIntegracao(FConexao);
        QStringList textos;
        for (const auto& f : FFormas)
            textos << f.Texto;
        // Items go in before the index, which points into them. The stored code is translated to
        // its position in FFormas.
        auto preencher = [&](TComboC* cb, int codigo) {
            cb->setItens(textos);
            cb->setIndice(entrega::IndiceDaForma(FFormas, codigo));
        };
        for (int i = 0; i < cbFormas.size(); ++i)
            preencher(cbFormas[i], g.Formas.value(i));
        preencher(cbFormaDesconto, g.CodFormaDesconto);
    } catch (const std::exception& e) {
        // The error is registered and the text returned is shown in the notice; the window stays
        // open.
        Aviso()->Mostrar(erros::RegistrarErroOperador(e, QStringLiteral("TFConfiguracaoGeralV2.Carregar")),
                         TTomAvisoC::taErro);
    }
}

void TFConfiguracaoGeralV2::Salvar() {
    // The reverse of the filling in Carregar: position 2 gives FFormas[2].Codigo. With nothing
    // selected (a negative index) or a position beyond the list, the code is 0.
    auto codigo = [this](TComboC* cb) {
        const int i = cb->Indice();
        return i >= 0 && i < FFormas.size() ? FFormas[i].Codigo : 0;
    };
    entrega::TConfiguracaoGeralIntegracao g;
    g.SolicitarEntregador = chkSolicitarEntregador->Marcado();
    g.OcultarBalcao = chkOcultarBalcao->Marcado();
    g.RefreshSeg = entrega::RefreshDoTexto(edRefresh->Text());
    g.EtapaPronto = chkPronto->Marcado();
    g.EtapaEmRota = chkEmRota->Marcado();
    g.EtapaFinalizado = chkFinalizado->Marcado();
    // Appends in the order of cbFormas, the order in which Carregar reads the codes back.
    for (auto* cb : cbFormas)
        g.Formas << codigo(cb);
    g.DescontoComoPagamento = chkDescontoComoPagamento->Marcado();
    g.CodFormaDesconto = codigo(cbFormaDesconto);
    g.ImpressaoLocalIntegrador = chkImpressaoIntegrador->Marcado();
    g.ImpressaoLocalPainel = chkImpressaoPainel->Marcado();
    const auto v = entrega::ValidarConfiguracaoGeral(g);
    if (!v.ok()) {
        Informar(QStringLiteral("Configuração geral"), v.Mensagem, v.Detalhe);
        // After the message the operator is taken to the tab at fault. The tab is changed before
        // the focus is set, because a field on a hidden page cannot show the cursor. Any other tab
        // reported by the validation leads to the discount page.
        if (v.Aba == entrega::TAbaConfiguracaoGeral::acGeral) {
            AtivarAba(abGeral);
            edRefresh->SetFocus();
        } else {
            AtivarAba(abDesconto);
        }
        return;
    }
    try {
        entrega::GravarConfiguracaoGeral(FConexao, g);
    } catch (const std::exception& e) {
        Informar(QStringLiteral("Configuração geral"), QStringLiteral("A configuração não foi gravada."),
                 erros::RegistrarErroOperador(e, QStringLiteral("TFConfiguracaoGeralV2.Salvar")));
        // Returning before accept keeps the window and the typed values, so the operator can try
        // again.
        return;
    }
    accept();
}

// Loading waits for the show instead of running in the constructor, so a handler assigned in
// between is already there when the button's visibility is decided.
void TFConfiguracaoGeralV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    Carregar();
}

// Blocks until the window closes. True means that the settings were written, as Salvar accepts
// only then; giving up returns false. The reset handler has to be assigned before the window is
// shown.
bool TFConfiguracaoGeralV2::Executar(bd::Conexao& AConexao, std::function<void(QObject*)> AOnZerarSequencia) {
    TFConfiguracaoGeralV2 f(AConexao);
    f.OnZerarSequencia = std::move(AOnZerarSequencia);
    return mesa_telas::ExibirModalV2(&f) == QDialog::Accepted;
}

// The openers keep a pointer to the connection, so it must outlive them.
void InstalarConfiguracoesDeliveryV2(bd::Conexao& AConexao) {
    bd::Conexao* c = &AConexao;
    entrega::AbridorConfiguracaoGeralV2 = [c] {
        std::function<void(QObject*)> zerar;
        // Tested each time the window opens and not at installation, so a hook set later still
        // brings the reset button up. When it is empty, the handler passed on is empty too and the
        // button stays hidden.
        if (entrega::ZerarSequenciaDiariaV2)
            zerar = [](QObject*) { entrega::TcDeliveryRestV2::ZerarSequenciaDiariaClick(); };
        return TFConfiguracaoGeralV2::Executar(*c, zerar);
    };
    entrega::AbridorAceiteAutomaticoV2 = [c] { return TFAceiteAutomaticoRestV2::Executar(*c); };
}

} // namespace mesalto::entrega_telas
