/*
 * Puts products on a table's open order and answers with a result code that
 * MensagemResultadoLancamento turns into text. A launch with nothing left to ask goes through the
 * controller's checked launch, with lambdas that judge the table and build the row. Other launches
 * load table and product first and go on to GravarItemLancado, which may prompt, while products
 * claimed by the wizard end in GravarItemMontado with its own transaction. FLancados is shared by
 * these routes: it is cleared at the start and then holds the sequences of the latest launch. The
 * wizard, legacy dialogs and notifier are registered globally, and a launch goes on without those
 * that are unset.
 */
#include "mesa/lancamento_v2.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "domain/estoque/estoque.h"
#include "mesa/controller_mesa.h"
#include "mesa/dialogos_legado.h"
#include "mesa/internos/suporte.h"
#include "mesa/producao_v2.h"
#include "mesa/travas.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"

#include <QRegularExpression>

namespace mesalto::mesa {

namespace {

// Neither pointer is deleted here, so a registered object must outlive its use or be replaced by
// null. With a null wizard, products that would need it are launched as ordinary rows.
IWizardMontadoMesa* g_wizard = nullptr;
IDialogosLegadoRest* g_legado = nullptr;
TNotificadorPedido g_notificador;

domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }

const QString Valido = QStringLiteral("Válido");

// Holds a caller's line in a one-line list for the controller, and hands it
// back on every path: the list never owns it.
class ListaEmprestada {
public:
    explicit ListaEmprestada(domain::TProdutoPedido& item) { lista.emplace_back(&item); }
    ~ListaEmprestada() {
        // Releasing drops the pointer without deleting the row, which can be a local variable of
        // the caller, as in LancarProdutoNaMesa.
        for (auto& p : lista)
            (void)p.release();
    }
    ListaItens lista;
};

} // namespace

void DefinirWizardMontadoMesa(IWizardMontadoMesa* AWizard) { g_wizard = AWizard; }
IWizardMontadoMesa* WizardMontadoMesa() { return g_wizard; }
void DefinirDialogosLegadoRest(IDialogosLegadoRest* ADialogos) { g_legado = ADialogos; }
IDialogosLegadoRest* DialogosLegadoRest() { return g_legado; }
void DefinirNotificadorPedido(TNotificadorPedido ANotificador) { g_notificador = std::move(ANotificador); }

bool TotalPorCliente() { return cfg().Ligada2(QStringLiteral("utilizartotalporcliente"), false); }
// The setting is worded negatively, so switching it on turns the question off. The same holds for
// PerguntarAtendenteLancamento.
bool PerguntarAtendenteMesa() { return !cfg().Ligada2(QStringLiteral("naoinformaratendentemesa"), false); }
bool PerguntarAtendenteLancamento() {
    return !cfg().Ligada2(QStringLiteral("naoinformaratendentelancarproduto"), false);
}

// Passes -1 as the price, which makes montarItem take the product's own, and lets the automatic
// printing setting decide whether the row goes to production.
quint8 TLancamentoRest::LancarProdutoRest(int ACodMesa, double AQtd, int ACodProduto, const QString& AObs,
                                          int ACodVendedor, bool AConverterKU, IPerguntasLancamentoRest* APerguntas,
                                          bool AOpcoesInformadas, const QVector<TOpcaoItemRestV2>& AOpcoes,
                                          const QString& AReferencia) {
    return LancarProdutoNaMesa(ACodMesa, AQtd, ACodProduto, AObs, ACodVendedor, AConverterKU, APerguntas,
                               AOpcoesInformadas, AOpcoes, -1,
                               cfg().Ligada(QStringLiteral("impressaoautomaticabalcao"), false), AReferencia);
}

// With no one to ask and the options declared as informed, this takes the checked launch first. A
// price of zero or more replaces the product's, a negative one falls back to it, and the quantity
// is never converted from KU.
quint8 TLancamentoRest::LancarProdutoComPreco(int ACodMesa, double AQtd, double APreco, int ACodProduto,
                                              const QString& AObs, int ACodVendedor, bool AEnviarProducao,
                                              const QVector<TOpcaoItemRestV2>& AOpcoes, const QString& AReferencia) {
    return LancarProdutoNaMesa(ACodMesa, AQtd, ACodProduto, AObs, ACodVendedor, false, nullptr, true, AOpcoes,
                               APreco, AEnviarProducao, AReferencia);
}

namespace {

// What a launch on a table needs to build its row.
struct TPedidoDeLancamento {
    double Qtd = 0;
    bool ConverterKU = false;
    // A negative value means no price was given. Zero is a real price, so it can't serve as the
    // mark.
    double Preco = -1;
    QString Obs, Referencia;
    bool OpcoesInformadas = false;
    // Borrowed from the caller's argument, so this struct must not outlive the launch call.
    const QVector<TOpcaoItemRestV2>* Opcoes = nullptr;
};

// Returns rlLancado when the table may take items. The closed test comes before the status test,
// so a table that fails both is reported as closed.
quint8 conferirMesa(const domain::TMesa& AMesa, int ACodMesa) {
    if (AMesa.Codmesa != ACodMesa || ACodMesa <= 0)
        return rlFalha;
    // A closed table still passes this test when the setting allows items after the bill.
    if (AMesa.Fecharmesa && !cfg().Ligada(QStringLiteral("permitirlancaritensmesaconta"), false))
        return rlMesaFechada;
    if (AMesa.Status == QLatin1String("LIVRE"))
        return rlMesaNaoAberta;
    return rlLancado;
}

// The row of the product on the table's order; true when its price may be zero (rodízio).
bool montarItem(const domain::TMesa& mesa, const domain::TProduto& produto, const TPedidoDeLancamento& p,
                domain::TProdutoPedido& item) {
    double qtd = p.Qtd;
    // For products sold by KU the quantity is scaled and the unit price is not: 0.25 becomes 250,
    // and the line total is then 250 times the price.
    if (p.ConverterKU && internos::maiusculas(produto.Unidademedida).trimmed() == QLatin1String("KU"))
        qtd = p.Qtd * 1000;
    const double preco = p.Preco >= 0 ? p.Preco : produto.Preco;

    item.Codproduto = produto.Codproduto;
    item.Codpedido = mesa.Codpedido;
    item.Quantidade = qtd;
    item.Valorunitario = preco;
    // The table's attendant is the default; the launch replaces it later when an attendant is
    // given or chosen.
    item.Codvendedor = mesa.CodVendedor;
    item.Totalproduto = TotalDaLinhaMesaV2(qtd, preco);
    item.Valortotal = item.Totalproduto;
    item.Observacoes = p.Obs;
    item.Referencia = NormalizarReferencia(p.Referencia);
    // Options are copied here when the caller has already settled them. Otherwise the row starts
    // without any, and GravarItemLancado may open the dialog that chooses them.
    if (p.OpcoesInformadas && p.Opcoes) {
        for (const auto& o : *p.Opcoes) {
            auto op = std::make_unique<domain::TOpcoesItens>();
            op->Codopcoesitens = o.Cod;
            op->Codgrupoopcoes = o.CodGrupo;
            op->Descricao = o.Descricao;
            item.Opcoes.push_back(std::move(op));
        }
    }
    // Both the table and the product must be rodízio. This runs last because it overrides even a
    // price the caller gave; the quantity stays as it was.
    if (mesa.QtdRodizio > 0 && produto.Rodizio) {
        item.Valorunitario = 0;
        item.Totalproduto = 0;
        item.Valortotal = 0;
        return true;
    }
    return false;
}

// Montar's answer for a product the built-to-order wizard configures: the
// launch leaves its locks and takes the way that asks.
constexpr int PeloAssistente = 255;

} // namespace

// Tries the checked launch when there is no one to ask and the options are settled, and otherwise,
// or when that launch meets a wizard product, reads table and product and hands the row to
// GravarItemLancado.
quint8 TLancamentoRest::LancarProdutoNaMesa(int ACodMesa, double AQtd, int ACodProduto, const QString& AObs,
                                            int ACodVendedor, bool AConverterKU, IPerguntasLancamentoRest* APerguntas,
                                            bool AOpcoesInformadas, const QVector<TOpcaoItemRestV2>& AOpcoes,
                                            double APreco, bool AEnviarProducao, const QString& AReferencia) {
    // Cleared before the first check, so a refused launch doesn't leave the sequences of the
    // previous one behind.
    FLancados.clear();
    if (ACodMesa <= 0)
        return rlFalha;
    // The values are matched to the fields by position, so reordering the struct's fields means
    // reordering this list.
    TPedidoDeLancamento pedido{AQtd, AConverterKU, APreco, AObs, AReferencia, AOpcoesInformadas, &AOpcoes};
    if (!APerguntas && AOpcoesInformadas) {
        // Nothing to ask between the checks and the insert: they run on the launch's locked rows.
        TLancamentoConferido l;
        l.CodProduto = ACodProduto;
        l.LiberarLancado = AEnviarProducao;
        // Neither lambda looks at stock; the launch is given the code that stands for a shortage
        // instead.
        l.SemEstoque = rlSemEstoque;
        l.ConferirMesa = [ACodMesa](const domain::TMesa& mesa) -> int { return conferirMesa(mesa, ACodMesa); };
        // Captures by reference, which holds because the launch runs within this block, while
        // pedido and the arguments are alive.
        l.Montar = [&](const domain::TMesa& mesa, const domain::TProduto* produto, domain::TProdutoPedido& item) -> int {
            if (!produto || produto->Codproduto <= 0)
                return rlProdutoNaoEncontrado;
            const bool precoZero = montarItem(mesa, *produto, pedido, item);
            // Written as a negation so that NaN is refused along with zero and negative
            // quantities.
            if (!(item.Quantidade > 0))
                return rlQuantidadeInvalida;
            // Asked before the zero price test, so a wizard product with no price of its own isn't
            // refused for it.
            if (g_wizard && g_wizard->Exige(produto->Eh_fachada, produto->tem_adicionais))
                return PeloAssistente;
            if (!cfg().Ligada(QStringLiteral("permitirvalorzeradoproduto"), false) && item.Valorunitario == 0 &&
                !precoZero)
                return rlPrecoZerado;
            if (ACodVendedor > 0)
                item.Codvendedor = ACodVendedor;
            item.Situacao = Valido;
            item.Observacoes = ObservacaoSemOpcoes(item.Observacoes, OpcoesDoItem(item));
            return rlLancado;
        };
        std::unique_ptr<domain::TProdutoPedido> item;
        domain::TMesa mesa;
        const int r = m.LancarProdutoConferido(ACodMesa, l, item, mesa);
        // A wizard product leaves this block and continues below, where table and product are read
        // again and the wizard gets to ask. Any other code is final.
        if (r != PeloAssistente) {
            if (r != rlLancado)
                return quint8(r);
            if (item && item->Sequencia > 0)
                FLancados << item->Sequencia;
            ImprimirProducaoImediata(mesa.Codpedido);
            return rlLancado;
        }
    }
    const auto mesa = m.CarregarMesa(ACodMesa);
    if (!mesa)
        return rlFalha;
    // Relies on rlLancado being zero: any non-zero code ends the launch here.
    if (const quint8 r = conferirMesa(*mesa, ACodMesa))
        return r;
    const auto produto = m.DadosProdutoLancamento(ACodProduto);
    if (!produto || produto->Codproduto <= 0)
        return rlProdutoNaoEncontrado;
    domain::TProdutoPedido item;
    const bool precoZero = montarItem(*mesa, *produto, pedido, item);
    // Handing over the product already read spares GravarItemLancado a second query.
    return GravarItemLancado(*mesa, item, AEnviarProducao, precoZero, ACodVendedor, APerguntas, AOpcoesInformadas,
                             produto.get());
}

// Runs the checks first, then the prompts, then the insert. AItem is changed along the way: note,
// options, attendant and status are written into the caller's row.
quint8 TLancamentoRest::GravarItemLancado(const domain::TMesa& AMesa, domain::TProdutoPedido& AItem,
                                          bool AEnviarProducao, bool APrecoZeroPermitido, int ACodVendedor,
                                          IPerguntasLancamentoRest* APerguntas, bool AOpcoesInformadas,
                                          const domain::TProduto* AProduto) {
    FLancados.clear();
    if (!(AItem.Quantidade > 0))
        return rlQuantidadeInvalida;
    std::unique_ptr<domain::TProduto> lido;
    // A product passed in is reused when its code matches the row's. Otherwise it is read afresh,
    // and lido keeps it alive until the method returns.
    if (!AProduto || AProduto->Codproduto != AItem.Codproduto) {
        lido = m.DadosProdutoLancamento(AItem.Codproduto);
        AProduto = lido.get();
    }
    const domain::TProduto* produto = AProduto;
    if (!produto || produto->Codproduto <= 0)
        return rlProdutoNaoEncontrado;
    // A configured product has already been written by GravarItemMontado, so nothing more is
    // inserted here. A result that is neither configured nor cancelled falls through, and the
    // product is launched as an ordinary row.
    if (g_wizard && g_wizard->Exige(produto->Eh_fachada, produto->tem_adicionais)) {
        const auto r = LancarItemMontado(AMesa, AItem, AEnviarProducao, ACodVendedor, APerguntas);
        if (r == TWizardMontadoResultado::wrConfigurado)
            return rlLancado;
        if (r == TWizardMontadoResultado::wrCancelado)
            return rlCancelado;
    }
    if (!cfg().Ligada(QStringLiteral("permitirvalorzeradoproduto"), false) && AItem.Valorunitario == 0 &&
        !APrecoZeroPermitido)
        return rlPrecoZerado;
    // Placed ahead of the prompts, so a shortage ends the launch before anyone is asked for a
    // note, options or additions.
    if (!domain::CriarEstoque(m.Conexao())->Saida()->VerificarQuantidade(domain::tmPedido, AItem.Codproduto,
                                                                        AItem.Quantidade))
        return rlSemEstoque;

    if (produto->OferecerObs && AItem.Observacoes.trimmed().isEmpty() && APerguntas) {
        QString obs;
        if (APerguntas->Observacao(AItem.Codproduto, obs))
            AItem.Observacoes = obs;
    }
    // True means the launch may go on, which includes having nothing to choose: options already
    // informed, a product without an option group, or no dialogs registered. False comes from the
    // dialog and cancels the launch.
    auto opcoes = [&] {
        if (AOpcoesInformadas || !(produto->QtdOpcoes > 0 && produto->CodGrupoOpcoes > 0) || !g_legado)
            return true;
        return g_legado->EscolherOpcoesDoItem(*produto, AItem);
    };
    auto acrescimos = [&] {
        if (produto->OferecerAcrescimo && APerguntas)
            APerguntas->Acrescimos(AItem);
    };
    // The setting changes just the order of the two prompts. In both orders a refusal in the
    // options dialog returns before anything is inserted, while additions have no way to cancel.
    if (cfg().Ligada2(QStringLiteral("rest_opcoesantesdeacrescimo"), false)) {
        if (!opcoes())
            return rlCancelado;
        acrescimos();
    } else {
        acrescimos();
        if (!opcoes())
            return rlCancelado;
    }
    // An attendant given by the caller wins, then the answer to the question; failing both, the
    // row keeps the one it came with.
    if (ACodVendedor > 0)
        AItem.Codvendedor = ACodVendedor;
    else if (PerguntarAtendenteMesa() && APerguntas)
        AItem.Codvendedor = APerguntas->Atendente(AItem.Codvendedor);
    AItem.Situacao = Valido;
    // Has to follow the options dialog, since the options chosen there are the ones to strip from
    // the note.
    AItem.Observacoes = ObservacaoSemOpcoes(AItem.Observacoes, OpcoesDoItem(AItem));

    bool ok = false;
    {
        ListaEmprestada l(AItem);
        ok = m.LancarItensMesa(AMesa.Codmesa, AMesa.Codpedido, l.lista, AEnviarProducao, false, 0, AMesa.Nomecliente,
                               true);
    }
    // The list pointed at AItem itself, not at a copy, so a sequence set on the row during the
    // launch can be read here.
    if (ok && AItem.Sequencia > 0)
        FLancados << AItem.Sequencia;
    ImprimirProducaoImediata(AMesa.Codpedido);
    return ok ? rlLancado : rlFalha;
}

// Needs a registered wizard, as g_wizard is used without a test; GravarItemLancado makes that test
// before calling.
TWizardMontadoResultado TLancamentoRest::LancarItemMontado(const domain::TMesa& AMesa,
                                                           const domain::TProdutoPedido& AItem, bool AEnviarProducao,
                                                           int ACodVendedor, IPerguntasLancamentoRest* APerguntas) {
    TParametrosMontadoMesa p;
    p.CodProduto = AItem.Codproduto;
    p.Quantidade = AItem.Quantidade;
    p.Observacao = AItem.Observacoes;
    // The hook may be unset, in which case touch mode is off.
    p.Toque = GanchoTecladoNaTela && GanchoTecladoNaTela();
    domain::venda::TItemEstruturadoConfig config;
    const auto r = g_wizard->Configurar(p, config);
    if (r != TWizardMontadoResultado::wrConfigurado)
        return r;
    // Set after the wizard has run, so the row's reference replaces whatever customer text the
    // configuration held.
    config.Cliente = NormalizarReferencia(AItem.Referencia);
    // A failed write is reported as a cancellation, so GravarItemLancado answers rlCancelado and
    // doesn't go on to insert an ordinary row.
    if (!GravarItemMontado(AMesa, config, AEnviarProducao, ACodVendedor, APerguntas))
        return TWizardMontadoResultado::wrCancelado;
    return TWizardMontadoResultado::wrConfigurado;
}

bool TLancamentoRest::GravarItemMontado(const domain::TMesa& AMesa,
                                        const domain::venda::TItemEstruturadoConfig& AConfig, bool AEnviarProducao,
                                        int ACodVendedor, IPerguntasLancamentoRest* APerguntas) {
    FLancados.clear();
    // The attendant is settled before the transaction opens, so no table or order stays locked
    // while someone answers the question.
    int vendedor = AMesa.CodVendedor;
    if (ACodVendedor > 0)
        vendedor = ACodVendedor;
    else if (PerguntarAtendenteMesa() && APerguntas)
        vendedor = APerguntas->Atendente(AMesa.CodVendedor);

    bd::Conexao& c = m.Conexao();
    QVector<int> seqs;
    {
        // Table, then order, as every launch: a close racing this one either
        // lands first (nothing is inserted) or waits for it.
        bd::Transacao t(c);
        TravarMesaEPedido(c, AMesa.Codpedido);
        // Read after the locks are taken, so the state can't change before the insert. The order
        // must still be the table's current one, the table open, and the order neither closed nor
        // cancelled; a null flag counts as false.
        const bool aberto =
            c.executar(QStringLiteral("select 1 from pedido p join mesa m on m.codpedido = p.codpedido "
                                      "where p.codpedido = :p and m.codmesa = :m and m.status = 'ABERTA' "
                                      "and coalesce(p.fechado, false) = false and coalesce(p.cancelado, false) = false"),
                      {{QStringLiteral("p"), AMesa.Codpedido}, {QStringLiteral("m"), AMesa.Codmesa}})
                .linhas() > 0;
        if (!aberto)
            return false;
        seqs = domain::venda::TController_InsercaoItens(c).InserirItemEstruturadoPedido(AMesa.Codpedido, vendedor, {},
                                                                                        0, {}, AConfig);
        if (seqs.isEmpty())
            return false;
        // Totals and the dispatch to production belong to the same transaction as the insert, so a
        // failure in either keeps the rows from being committed.
        m.AtualizarTotaisPedido(AMesa.Codpedido);
        if (AEnviarProducao)
            m.EnviarItensProducao(AMesa.Codpedido, QList<int>(seqs.begin(), seqs.end()), true, false);
        t.confirmar();
    }
    // Filled after the commit, so the list never names rows that were not kept. Printing also
    // waits until the transaction has ended.
    FLancados = QList<int>(seqs.begin(), seqs.end());
    ImprimirProducaoImediata(AMesa.Codpedido);
    return true;
}

// No one is asked anything on this route: the attendant is the one given or, when that is zero or
// less, the table's. A table without an order is refused before the insert is tried.
bool TLancamentoRest::LancarItemMontadoComEnvio(int ACodMesa, const domain::venda::TItemEstruturadoConfig& AConfig,
                                                int ACodVendedor, bool AEnviarProducao) {
    FLancados.clear();
    const auto mesa = m.CarregarMesa(ACodMesa);
    if (!mesa || ACodMesa <= 0 || mesa->Codmesa != ACodMesa || mesa->Codpedido <= 0)
        return false;
    return GravarItemMontado(*mesa, AConfig, AEnviarProducao, ACodVendedor, nullptr);
}

bool TLancamentoRest::LancarItemMontadoNaMesa(int ACodMesa, const domain::venda::TItemEstruturadoConfig& AConfig,
                                              int ACodVendedor) {
    return LancarItemMontadoComEnvio(ACodMesa, AConfig, ACodVendedor,
                                     cfg().Ligada(QStringLiteral("impressaoautomaticabalcao"), false));
}

// Also moves the rows that hang from the given ones. With sequence 7, rows of the same order with
// 7 in seq_principal_adicional or sequenciaacrescimo change attendant too. Without a valid order,
// attendant or sequence, nothing is updated or notified.
void TLancamentoRest::AtualizarAtendenteItens(int ACodPedido, const QList<int>& ASequencias, int ACodVendedor) {
    if (ACodPedido <= 0 || ACodVendedor <= 0 || ASequencias.isEmpty())
        return;
    m.Conexao().executar(QStringLiteral("update produtopedido set codvendedor = :codvendedor "
                                        "where codpedido = :codpedido and (sequencia = any(cast(:seqs as int[])) "
                                        "or seq_principal_adicional = any(cast(:seqs as int[])) "
                                        "or sequenciaacrescimo = any(cast(:seqs as int[])))"),
                         {{QStringLiteral("codvendedor"), ACodVendedor},
                          {QStringLiteral("codpedido"), ACodPedido},
                          {QStringLiteral("seqs"), internos::arrayInt(ASequencias)}});
    if (g_notificador) {
        try {
            g_notificador(ACodPedido, QStringLiteral("ATUALIZACAO"));
        } catch (...) {
            // the dashboard queue never stops a launch
        }
    }
}

QString MensagemResultadoLancamento(quint8 AResultado, const QString& ATipoMesa) {
    switch (AResultado) {
    case rlMesaFechada:
        return QStringLiteral("Essa %1 está fechada — faça o pagamento para liberá-la.").arg(ATipoMesa);
    case rlMesaNaoAberta:
        return QStringLiteral("Abra a %1 antes de adicionar itens.").arg(ATipoMesa);
    case rlProdutoNaoEncontrado:
        return QStringLiteral("Produto não encontrado.");
    case rlQuantidadeInvalida:
        return QStringLiteral("Quantidade inválida.");
    case rlPrecoZerado:
        return QStringLiteral("Este produto está com preço zerado.");
    case rlSemEstoque:
        return QStringLiteral("Estoque insuficiente para este produto.");
    case rlFalha:
        return QStringLiteral("Não foi possível lançar o item.");
    // Success and cancellation end up here as well, so an empty text means there is nothing to
    // show.
    default:
        return {};
    }
}

// Trimming comes before the cut, so leading blanks don't use up the 100 characters.
QString NormalizarReferencia(const QString& ATexto) { return internos::maiusculas(ATexto.trimmed()).left(100); }

// The format drops needless decimals: 2.0 of " Pizza " gives "2 × Pizza".
QString TextoQuantidadeDescricao(double AQtd, const QString& ADescricao) {
    return FormatFloat(QStringLiteral("0.###"), AQtd) + QStringLiteral(" × ") + ADescricao.trimmed();
}

QStringList OpcoesDoItem(const domain::TProdutoPedido& AItem) {
    QStringList r;
    for (const auto& o : AItem.Opcoes)
        r << o->Descricao;
    return r;
}

// Removes the parts of a note that repeat an option, ignoring case. The note "Sem gelo, bacon, bem
// passado" with the option "Bacon" becomes "Sem gelo, bem passado". A part must equal the whole
// option, so "bacon extra" would stay.
QString ObservacaoSemOpcoes(const QString& AObs, const QStringList& AOpcoes) {
    const QString obs = AObs.trimmed();
    // With no options the note keeps its line breaks. Past this point it is rebuilt, and the
    // breaks between parts become commas.
    if (obs.isEmpty() || AOpcoes.isEmpty())
        return obs;
    QStringList opcoes;
    for (const auto& o : AOpcoes)
        if (!o.trimmed().isEmpty())
            opcoes << o.trimmed();
    QStringList mantidas;
    static const QRegularExpression separadores(QStringLiteral("[,\r\n]"));
    for (const QString& parte : obs.split(separadores)) {
        const QString p = parte.trimmed();
        // Neighbouring separators, such as a carriage return and line feed pair, leave empty parts
        // behind, which are dropped here.
        if (p.isEmpty())
            continue;
        const bool repete = std::any_of(opcoes.begin(), opcoes.end(), [&](const QString& o) {
            return o.compare(p, Qt::CaseInsensitive) == 0;
        });
        if (!repete)
            mantidas << p;
    }
    return mantidas.join(QStringLiteral(", "));
}

// ABNT rounding sends an exact half cent to the even neighbour: 0.5 at 0.25 is 0.125 and becomes
// 0.12. montarItem uses this rule for the rows it builds.
double TotalDaLinhaMesaV2(double AQuantidade, double AUnitario) {
    return TotalDaLinha(AQuantidade, Currency::deDouble(AUnitario), TRegraCentavos::ABNT).paraDouble();
}

// Differs from TotalDaLinhaMesaV2 in ties, which move away from zero: the same 0.125 becomes 0.13.
// Mixing the two on one order can make totals differ by a cent.
double TotalDaLinhaMesaClassica(double AQuantidade, double AUnitario) {
    return TotalDaLinha(AQuantidade, Currency::deDouble(AUnitario), TRegraCentavos::AfastandoZero).paraDouble();
}

} // namespace mesalto::mesa
