/*
 * Carries out what the operator asks of the V2 table screen, from the action bar, the two menus
 * and the product search. Actions take the current table or line from FTela, collect what they
 * need through dialogs, hand the change to the controller m or to f, and then have FTela reload
 * the map or go to the resulting table. Menu builders and menu handlers are tied together only by
 * key strings. Launching also shares FComum.QProdutos: a search leaves its rows there, and the
 * launch reads whichever row is current, so a search must come before a launch.
 */
#include "mesa_telas/acoes_mesa_v2.h"
#include "plataforma/erros/erro_operador.h"

#include "domain/entidades/mesa.h"
#include "mesa/busca_lancamento_v2.h"
#include "mesa/classica_utilidades.h"
#include "mesa/controller_mesa.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/entrada_lancamento.h"
#include "mesa/funcoes_mesa_v2.h"
#include "mesa/lancamento_v2.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa_telas/dlg_juntar.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "shell/log.h"

namespace mesalto::mesa_telas {

using mesa::TTomAvisoV2;

namespace {

// Hides the overlay on every way out of the block.
struct Aguarde {
    // Needs a named local: an unnamed temporary would die at the end of its own statement and take
    // the overlay down before the work began.
    Aguarde(const QString& t, const QString& a) { mesa::MostrarAguarde(t, a); }
    ~Aguarde() { mesa::EsconderAguardeSeVisivel(); }
};

// The overlay an operation left up goes when the block ends.
struct EsconderNoFim {
    ~EsconderNoFim() { mesa::EsconderAguardeSeVisivel(); }
};

const QString EscolhaItem = QStringLiteral("Escolha um item no consumo.");
const QString SelecioneMesa = QStringLiteral("Selecione uma mesa no mapa.");

} // namespace

// The last string of each entry is the key that AcaoMenuMesa compares. Rename one on a single side
// and the entry still shows but does nothing, because that handler ignores keys it doesn't know.
// The empty entries stand between groups and set no key.
QVector<TEntradaMenuV2> EntradasMenuMesa(bool ATemJuncao) {
    using namespace controles;
    QVector<TEntradaMenuV2> r{
        {QStringLiteral("Alterar garçom"), icGarcom, QStringLiteral("garcom")},
        {QStringLiteral("Nome do cliente"), icCliente, QStringLiteral("cliente")},
        {QStringLiteral("Liberar para lançamento"), icCadeadoAberto, QStringLiteral("liberar")},
        {QStringLiteral("Imprimir cupom"), icImpressora, QStringLiteral("cupom")},
        {},
        {QStringLiteral("Transferir (F4)"), icTransferir, QStringLiteral("transferir")},
        {QStringLiteral("Juntar com outra (F5)"), icJuntar, QStringLiteral("juntar")},
    };
    // Offered only for a joined table, so the menu has ten entries with a junction and nine
    // without, counting the two empty ones.
    if (ATemJuncao)
        r.append({QStringLiteral("Desfazer junção"), icRestaurar, QStringLiteral("desfazerjuncao")});
    r.append(TEntradaMenuV2{});
    r.append({QStringLiteral("Cancelar mesa"), icX, QStringLiteral("cancelar"), true});
    return r;
}

// Keys here belong to AcaoMenuItem. "transferir", "cliente" and "cancelar" also exist in the table
// menu, where they act on the whole table, so a key must go to the handler of the menu it came
// from.
QVector<TEntradaMenuV2> EntradasMenuItem(bool APreco, bool ACliente) {
    using namespace controles;
    QVector<TEntradaMenuV2> r{{QStringLiteral("Alterar quantidade"), icLapis, QStringLiteral("quantidade")}};
    if (APreco)
        r.append({QStringLiteral("Alterar preço unitário"), icLapis, QStringLiteral("preco")});
    r.append({QStringLiteral("Reimprimir este item"), icImpressora, QStringLiteral("reimprimir")});
    r.append({QStringLiteral("Reimprimir todos os itens"), icImpressora, QStringLiteral("reimprimirtudo")});
    r.append({QStringLiteral("Transferir para outra mesa (F6)"), icTransferir, QStringLiteral("transferir")});
    if (ACliente)
        r.append({QStringLiteral("Cliente do item"), icCliente, QStringLiteral("cliente")});
    r.append(TEntradaMenuV2{});
    r.append({QStringLiteral("Cancelar item"), icX, QStringLiteral("cancelar"), true});
    return r;
}

// Fields are filled by position: object name, caption, shortcut text, icon name, two colours,
// hint, then two flags. An empty {} holds the place of a missing shortcut or hint; without it, the
// flags of "btJuntar" would slide into the hint's place. The shortcuts are only text here and are
// repeated in the menu captions (F4, F5, F6), so a changed key has to be changed in both.
QList<TBotaoAcaoV2> BotoesDaBarraV2() {
    return {
        {QStringLiteral("btAbrir"), QStringLiteral("Abrir mesa"), QStringLiteral("F2"), QStringLiteral("icAdicionar"),
         QStringLiteral("#D6F6E0"), QStringLiteral("#2E7D4F")},
        {QStringLiteral("btJuntar"), QStringLiteral("Juntar"), QStringLiteral("F5"), QStringLiteral("icJuntar"),
         QStringLiteral("#C6DEFF"), QStringLiteral("#1565C0"), {}, false, true},
        {QStringLiteral("btTransfGeral"), QStringLiteral("Transferir mesa"), QStringLiteral("F4"),
         QStringLiteral("icTransferir"), QStringLiteral("#E3DAF8"), QStringLiteral("#5E35B1")},
        {QStringLiteral("btTransfProduto"), QStringLiteral("Transferir item"), QStringLiteral("F6"),
         QStringLiteral("icTransferirItem"), QStringLiteral("#CBEBE6"), QStringLiteral("#00796B")},
        {QStringLiteral("btConta"), QStringLiteral("Conta"), QStringLiteral("F8"), QStringLiteral("icRecibo"),
         QStringLiteral("#FFE0B2"), QStringLiteral("#EF6C00"), {}, false, true},
        {QStringLiteral("btReceber"), QStringLiteral("Receber"), QStringLiteral("F1"), QStringLiteral("icCartao"),
         QStringLiteral("#D6F6E0"), QStringLiteral("#2E7D4F"),
         QStringLiteral("Lê uma ou várias comandas e vai direto ao pagamento")},
        {QStringLiteral("btCaixa"), QStringLiteral("Caixa"), {}, QStringLiteral("icDinheiro"), QStringLiteral("#FFECC7"),
         QStringLiteral("#B06E00"), {}, false, true},
        {QStringLiteral("btBalcao"), QStringLiteral("Balcão"), {}, QStringLiteral("icSacola"), QStringLiteral("#D6F6E0"),
         QStringLiteral("#2E7D4F")},
        {QStringLiteral("btBalcaoFicha"), QStringLiteral("Ficha"), {}, QStringLiteral("icRecibo"),
         QStringLiteral("#E3DAF8"), QStringLiteral("#5E35B1")},
        {QStringLiteral("btAtendimento"), QStringLiteral("Atendimento"), QStringLiteral("F10"),
         QStringLiteral("icAtendimento"), QStringLiteral("#CDDBF2"), QStringLiteral("#2C5DA8"), {}, false, true},
        {QStringLiteral("btCancelarItem"), QStringLiteral("Cancelar item"), QStringLiteral("F11"), QStringLiteral("icX"),
         QStringLiteral("#FFDDD5"), QStringLiteral("#F32D2D"), {}, true},
    };
}

TAcoesMesaV2::TAcoesMesaV2(mesa::TController_Mesa& AControlador, mesa::TFuncoesMesaV2& AFuncoes,
                           mesa::IDialogosMesaV2& ADialogos, mesa::TDMRestauranteV2& ADM, mesa::TDMComumRestV2& AComum,
                           ITelaMesaV2& ATela, mesa::TAvisoV2 AAviso)
    : m(AControlador), f(AFuncoes), d(ADialogos), FDM(ADM), FComum(AComum), FTela(ATela),
      FAviso(std::move(AAviso)) {
    // FBusca receives the address of FAviso and callbacks that capture this. The object must
    // therefore stay at one address for as long as FBusca lives, and FAviso has to be set first,
    // which the initialiser list does.
    FBusca = std::make_unique<mesa::TBuscaLancamentoV2>(m, f, &FAviso, [this] {
        FTela.LimparBuscaProduto();
        FTela.RecarregarMapa(true);
    });
    // Gives a name only for the table now on screen. With table 12 shown, asking for 15 returns an
    // empty string, and the test for a positive code keeps 0 from matching when no table is
    // selected.
    FBusca->NomeNaTela = [this](int ACodMesa) {
        return ACodMesa > 0 && ACodMesa == FTela.CodMesaNaTela() ? FTela.NomeMesaNaTela() : QString();
    };
}

// Defaulted here, where TBuscaLancamentoV2 is a complete type, as destroying the owned FBusca
// requires.
TAcoesMesaV2::~TAcoesMesaV2() = default;

// The message is dropped silently when no callback was given, so nothing the operator must answer
// can go through here; those cases use InformarV2 or a dialog.
void TAcoesMesaV2::avisar(const QString& ATexto, TTomAvisoV2 ATom) {
    if (FAviso)
        FAviso(ATexto, ATom);
}

// ---------------------------------------------------------------- action bar

void TAcoesMesaV2::AbrirMesa() {
    shell::TrechoDesempenho trecho(QStringLiteral("Abrir mesa (V2)"));
    int cod = 0;
    // cod is filled by the call and is used only after it returns true. On false the overlay may
    // still be up, so it is hidden before leaving.
    if (!f.AbrirMesaV2(FTela.CodMesaNaTela(), &FAviso, cod)) {
        mesa::EsconderAguardeSeVisivel();
        return;
    }
    shell::MarcarLogDesempenho(QStringLiteral("dialogo + gravacao da abertura"));
    {
        // The inner block ends before the search box takes focus, so the overlay stays up while
        // the map moves to the new table and is gone by the time the operator can type.
        EsconderNoFim fim;
        // The opened table goes on screen even when the search or filter hid it.
        FTela.IrParaMesaAberta(cod);
    }
    FTela.FocarBuscaProduto();
}

void TAcoesMesaV2::TransferirMesa() {
    int destino = 0;
    // destino is captured by reference because it is still 0 when the lambda is built; a copy
    // would send the screen to table 0. The lambda refers to a local, so it may only run before
    // this method returns.
    f.TransferirMesaV2(FTela.CodMesaNaTela(), &FAviso, destino, [this, &destino] { FTela.IrParaMesa(destino); });
}

void TAcoesMesaV2::Juntar(int ACodMesa) {
    int principal = 0;
    // Works like TransferirMesa: the callback reads principal when it runs, not when it is
    // created.
    f.JuntarMesasV2(ACodMesa, &FAviso, principal, [this, &principal] { FTela.IrParaMesa(principal); });
}

void TAcoesMesaV2::Receber() {
    // The table chosen on the board is the first tab read, when open.
    int principal = FTela.CodMesaNaTela();
    // Unlike the transfer, principal goes in already holding the table on the board, and the
    // callback goes to whatever table it holds by then.
    f.ReceberMesasJuntas(&FAviso, principal, [this, &principal] { FTela.IrParaMesa(principal); });
}

void TAcoesMesaV2::Conta() {
    // The map is reloaded through the callback, so this method adds only the notice, and only when
    // the call reports success.
    if (f.FecharContaERecarregar(FTela.CodMesaNaTela(), &FAviso, [this] { FTela.RecarregarMapa(true); }))
        avisar(QStringLiteral("Mesa fechada."), TTomAvisoV2::taNormal);
}

void TAcoesMesaV2::CancelarItem() {
    // The checks run from general to specific: no table, table locked by the bill request, table
    // without items. Only then does the item picker open, with 0 as the initial code because the
    // bar button names no particular line.
    if (FTela.CodMesaNaTela() <= 0) {
        avisar(SelecioneMesa, TTomAvisoV2::taAlerta);
        return;
    }
    if (FTela.MesaNaTelaTravada()) {
        mesa::InformarV2(QStringLiteral("Cancelar item"),
                         QStringLiteral("Esta mesa pediu a conta — não dá para cancelar item."));
        return;
    }
    if (FTela.TemConsumo())
        CancelarItemDaMesa(0);
    else
        avisar(QStringLiteral("Esta mesa não tem itens para cancelar."), TTomAvisoV2::taAlerta);
}

void TAcoesMesaV2::CancelarItemDaMesa(int ACodProdutoPedido) {
    QString autorizador;
    // The password is asked only when the setting demands it, and before the item is chosen, so an
    // operator who gets no authorisation never reaches the picker.
    if (FDM.CancelarItemComSenha() &&
        !mesa::PedirAutorizacaoV2(mesa::TCTipoUsuario::TCCancelamentoProduto, autorizador))
        return;
    // escolherItem fills both numbers, but the cancellation below goes by seq, the line's sequence
    // within the order, and not by the code in item.
    int item = 0, seq = 0;
    QString motivo;
    if (!escolherItem(QStringLiteral("Cancelar item"), ACodProdutoPedido, true, item, seq, motivo))
        return;
    // Whoever authorised the cancellation is recorded inside the reason text; autorizador was left
    // untouched if no password was required.
    motivo = mesa::MotivoComAutorizador(autorizador, motivo);
    // Raised only after the dialogs are done, so it can't cover them. It lives to the end of the
    // method and thus spans both the cancellation and the reload, and the early returns below take
    // it down too.
    Aguarde fim(QStringLiteral("Cancelando o item…"), QStringLiteral("atualizando a ") + FTela.NomeMesaNaTela());
    std::unique_ptr<domain::TAcaoMesa> r;
    try {
        r = m.CancelaItem(FTela.CodMesaNaTela(), FDM.CodPedido(), seq, motivo);
    } catch (const std::exception& e) {
        mesa::InformarV2(QStringLiteral("Cancelar item"), QStringLiteral("O item não foi cancelado."),
                         erros::TextoErroOperador(e));
        return;
    }
    // Failure can arrive in two ways: as an exception, handled above, or as a returned action that
    // AcaoMesaOk rejects. Neither reloads the map or announces success.
    if (!mesa::AcaoMesaOk(r.get(), &FAviso, QStringLiteral("Cancelar item"), QStringLiteral("O item não foi cancelado.")))
        return;
    FTela.RecarregarMapa(true);
    avisar(QStringLiteral("Item cancelado."), TTomAvisoV2::taNormal);
}

bool TAcoesMesaV2::escolherItem(const QString& ATitulo, int ACodInicial, bool APedirMotivo, int& AItem, int& ASeq,
                                QString& AMotivo) {
    // The condition tests whether the picker gave an answer at all, not whether that answer was
    // yes. An answer of false means the operator gave up and is returned as it is; only a missing
    // answer falls through to the line under the cursor.
    if (const auto r = d.EscolherItem(ATitulo, FTela.NomeMesaNaTela(), FTela.CodPedidoNaTela(), ACodInicial,
                                      APedirMotivo, AItem, ASeq, AMotivo))
        return *r;
    // Without the picker: the line under the cursor, and the reason typed.
    const TItemNaTelaV2 it = FTela.ItemCorrente();
    // ACodInicial plays no part in this fallback: the current line decides, and it must exist and
    // not be cancelled already.
    if (!it.Existe || it.Cancelado) {
        avisar(EscolhaItem, TTomAvisoV2::taAlerta);
        return false;
    }
    AItem = it.CodProdutoPedido;
    ASeq = it.Sequencia;
    AMotivo.clear();
    if (!APedirMotivo)
        return true;
    // AItem and ASeq are already set at this point, so they may hold a line even when the operator
    // leaves the reason dialog and false is returned. Callers must use the outputs only after
    // true.
    return d.MotivoCancelamento(ATitulo, QStringLiteral("Item"),
                                mesa::TextoQuantidadeDescricao(it.Quantidade, it.Descricao), {}, true,
                                FDM.MotivoCancelamentoObrigatorio(), AMotivo, ATitulo, true, FTela.NomeMesaNaTela());
}

void TAcoesMesaV2::TransferirItemDaMesa(int ACodProdutoPedido) {
    if (FTela.CodMesaNaTela() <= 0) {
        avisar(SelecioneMesa, TTomAvisoV2::taAlerta);
        return;
    }
    if (!FTela.TemConsumo()) {
        avisar(QStringLiteral("Esta mesa não tem itens para transferir."), TTomAvisoV2::taAlerta);
        return;
    }
    // A positive code means the line is already chosen; 0 means ask for it, which happens in the
    // else branch.
    int item = ACodProdutoPedido;
    if (item > 0) {
        // The state is read from the line under the cursor and not looked up by the code received,
        // so a caller passing a code must pass that of the current line, as AcaoMenuItem does.
        if (FTela.ItemCorrente().Situacao == QLatin1String("Cancelado")) {
            avisar(QStringLiteral("Item cancelado não pode ser transferido."), TTomAvisoV2::taAlerta);
            return;
        }
    } else {
        int seq = 0;
        QString motivo;
        // No reason is asked for a transfer, so motivo only completes the argument list.
        if (!escolherItem(QStringLiteral("Qual item transferir?"), 0, false, item, seq, motivo))
            return;
    }
    shell::TrechoDesempenho trecho(QStringLiteral("Transferir item (V2)"));
    int destino = 0;
    if (f.TransferirItemV2(FTela.CodMesaNaTela(), item, &FAviso, destino)) {
        shell::MarcarLogDesempenho(QStringLiteral("dialogo + abertura do destino + gravacao"));
        FTela.IrParaMesa(destino);
        shell::MarcarLogDesempenho(QStringLiteral("recarregou o mapa e foi para o destino"));
    }
}

// ASequencia must be the sequence of the line under the cursor: the texts, value and current
// customer shown in the dialog come from ItemCorrente, while the change is written to ASequencia.
void TAcoesMesaV2::DefinirClienteDoItem(int ASequencia) {
    if (ASequencia <= 0) {
        avisar(EscolhaItem, TTomAvisoV2::taAlerta);
        return;
    }
    const TItemNaTelaV2 it = FTela.ItemCorrente();
    if (it.Cancelado) {
        avisar(QStringLiteral("Item cancelado não muda de cliente."), TTomAvisoV2::taAlerta);
        return;
    }
    // Works both ways: the dialog starts from the customer already on the item and leaves the new
    // one in the same variable.
    QString nome = it.Cliente;
    if (!d.ClienteItem(FTela.NomeMesaNaTela(), FDM.CodPedido(),
                       mesa::TextoQuantidadeDescricao(it.Quantidade, it.Descricao), it.ValorTotal, true, nome))
        return;
    // Reached only when the dialog was accepted. The name is normalised before it is stored, so
    // don't write the typed text directly.
    m.DefinirReferenciaItem(ASequencia, mesa::NormalizarReferencia(nome));
    Aguarde fim(QStringLiteral("Atualizando a ") + FTela.NomeMesaNaTela() + QStringLiteral("…"),
                QStringLiteral("lendo o consumo alterado"));
    FTela.RecarregarMapa(true);
}

void TAcoesMesaV2::ReabrirMesa() {
    int cod = 0;
    // Three things must hold before the screen moves: an opener is installed, it reports success,
    // and it returned a positive table code.
    if (mesa::AbridorReabrirMesaV2 && mesa::AbridorReabrirMesaV2(FTela.CodMesaNaTela(), cod) && cod > 0)
        FTela.IrParaMesa(cod);
}

// ---------------------------------------------------------------- menus

bool TAcoesMesaV2::MesaTemJuncao() { return f.MesaTemJuncao(FTela.CodMesaNaTela()); }

// The junction is checked on each call, so the undo entry follows the table's state at the time
// the menu is built.
QVector<TEntradaMenuV2> TAcoesMesaV2::MenuMesa() { return EntradasMenuMesa(MesaTemJuncao()); }

QVector<TEntradaMenuV2> TAcoesMesaV2::MenuItem() {
    // The price entry depends on the permission to change unit prices, and the customer entry on
    // totals being kept per customer.
    return EntradasMenuItem(FDM.PermitirAlterarValorUnitario(), mesa::TotalPorCliente());
}

// The steps that return a result reload the map only on success, so giving up a dialog leaves the
// screen as it was. Undoing a junction reloads through its callback instead, and printing the
// coupon reloads nothing.
void TAcoesMesaV2::AcaoMenuMesa(const QString& k) {
    const int cod = FTela.CodMesaNaTela();
    if (k == QLatin1String("transferir"))
        TransferirMesa();
    else if (k == QLatin1String("juntar"))
        Juntar(cod);
    else if (k == QLatin1String("desfazerjuncao")) {
        SepararMesasV2(FDM.Conexao(), cod, &FAviso, [this] { FTela.RecarregarMapa(true); });
    } else if (k == QLatin1String("garcom")) {
        if (f.AlterarAtendenteMesaV2(cod, &FAviso))
            FTela.RecarregarMapa(true);
    } else if (k == QLatin1String("cliente")) {
        if (f.InformarClienteMesaV2(cod, &FAviso))
            FTela.RecarregarMapa(true);
    } else if (k == QLatin1String("liberar")) {
        if (f.LiberarLancamentoMesaV2(cod, &FAviso))
            FTela.RecarregarMapa(true);
    } else if (k == QLatin1String("cupom"))
        f.ImprimirCupomPromocionalMesa(cod, &FAviso);
    else if (k == QLatin1String("cancelar")) {
        if (f.CancelarMesaV2(cod, &FAviso))
            FTela.RecarregarMapa(true);
    }
}

void TAcoesMesaV2::AcaoMenuItem(const QString& k) {
    const TItemNaTelaV2 it = FTela.ItemCorrente();
    // Sequence 0 stands for "no line", so the branches below need to test just one number.
    const int seq = it.Existe ? it.Sequencia : 0;
    if (k == QLatin1String("transferir"))
        TransferirItemDaMesa(it.CodProdutoPedido);
    else if (k == QLatin1String("cliente"))
        DefinirClienteDoItem(seq);
    else if (k == QLatin1String("quantidade") || k == QLatin1String("preco")) {
        if (seq <= 0) {
            avisar(EscolhaItem, TTomAvisoV2::taAlerta);
            return;
        }
        // Lines with sub-items are refused for both quantity and price; the operator has to delete
        // and launch them again.
        if (it.QtdSubitens > 0) {
            mesa::InformarV2(QStringLiteral("Alterar item"),
                             QStringLiteral("Item com complementos não pode ser alterado: apague e lance de novo."));
            return;
        }
        const bool preco = k == QLatin1String("preco");
        // Unit and divisibility matter only for a quantity. For an item sold in "KG" that can be
        // split, "quantidade" passes (seq, false, "KG", true), while "preco" passes (seq, true,
        // empty, false). Nothing happens if the AlterarItem hook isn't installed.
        if (AlterarItem && AlterarItem(seq, preco, preco ? QString() : it.Unidade, preco ? false : it.Fracionavel)) {
            Aguarde fim(QStringLiteral("Atualizando a ") + FTela.NomeMesaNaTela() + QStringLiteral("…"),
                        QStringLiteral("lendo o consumo alterado"));
            FTela.RecarregarMapa(true);
        }
    } else if (k == QLatin1String("reimprimir")) {
        if (seq <= 0) {
            avisar(EscolhaItem, TTomAvisoV2::taAlerta);
            return;
        }
        {
            // The block closes before the notice, so the overlay is gone when the message appears.
            Aguarde fim(QStringLiteral("Reimprimindo o item…"), QStringLiteral("enviando para a produção"));
            m.ReimprimirItemPedido(seq);
            // Reprinting takes two calls: the controller's, for the single line, and this one,
            // which takes the code of the whole order.
            mesa::ImprimirProducaoSemFila(FDM.CodPedido());
            FTela.RecarregarMapa(true);
        }
        avisar(QStringLiteral("Produção reimpressa."), TTomAvisoV2::taNormal);
    } else if (k == QLatin1String("reimprimirtudo")) {
        {
            Aguarde fim(QStringLiteral("Reimprimindo a produção…"),
                        QStringLiteral("todos os itens da ") + FTela.NomeMesaNaTela());
            // Acts on the whole order, so no line needs to be selected and seq isn't tested.
            m.ReimprimirItensPedido(FDM.CodPedido());
            mesa::ImprimirProducaoSemFila(FDM.CodPedido());
            FTela.RecarregarMapa(true);
        }
        avisar(QStringLiteral("Produção da mesa reimpressa."), TTomAvisoV2::taNormal);
    } else if (k == QLatin1String("cancelar")) {
        if (seq > 0)
            CancelarItemDaMesa(it.CodProdutoPedido);
        else
            avisar(EscolhaItem, TTomAvisoV2::taAlerta);
    } else if (!k.isEmpty() && IrParaTelaClassica) {
        // Any other key goes to the classic screen when that hook is installed, so a menu entry
        // added without a branch here ends up there. The empty key is left out.
        IrParaTelaClassica();
    }
}

// ---------------------------------------------------------------- launching

bool TAcoesMesaV2::PodeLancarNaMesa() {
    // The lock is tested before the open state, so a table that is open but has asked for its bill
    // is refused. Of the four outcomes, only an open, unlocked table returns true, and each
    // refusal tells the operator why.
    if (FTela.CodMesaNaTela() > 0 && FTela.MesaNaTelaTravada()) {
        mesa::InformarV2(QStringLiteral("Lançar item"),
                         QStringLiteral("Esta mesa pediu a conta — não aceita mais lançamento."));
        return false;
    }
    if (FTela.CodMesaNaTela() > 0) {
        if (FTela.MesaNaTelaAberta())
            return true;
        mesa::InformarV2(QStringLiteral("Lançar item"), QStringLiteral("Esta mesa está LIVRE."),
                         QStringLiteral("Abra a mesa antes de lançar itens."));
        return false;
    }
    avisar(QStringLiteral("Selecione uma mesa no mapa antes de lançar itens."), TTomAvisoV2::taAlerta);
    return false;
}

bool TAcoesMesaV2::SugerirProdutos(const QString& ATexto) {
    const auto e = mesa::InterpretarQuantidadeDigitada(ATexto);
    // A term made only of digits is searched at any length, and suggestions are shown only if a
    // row came back. Other text needs two characters and returns true even with no match: "7" is
    // searched, "c" is not, "co" is.
    if (!e.Termo.isEmpty() && mesa::SoDigitos(e.Termo)) {
        FComum.AbrirProdutos(0, e.Termo, true);
        return !FComum.QProdutos.IsEmpty();
    }
    if (e.Termo.size() > 1) {
        FComum.AbrirProdutos(0, e.Termo, false);
        return true;
    }
    return false;
}

int TAcoesMesaV2::lancarProdutoCorrente(const QString& ATexto) {
    auto& q = FComum.QProdutos;
    // The caller must have left the cursor on the wanted row; a closed query, an empty one or one
    // past its end launches nothing and returns 0.
    if (!q.Active() || q.IsEmpty() || q.Eof())
        return 0;
    const auto campo = [&q](const char* c) -> dados::Campo& { return q.FieldByName(QLatin1String(c)); };
    // The row is copied into p, so the launch works from these values and not from the query's
    // position.
    mesa::TProdutoBuscaV2 p;
    p.Codigo = int(campo("codproduto").AsInteger());
    p.Descricao = campo("descricao").AsString();
    p.Unidade = campo("unidademedida").AsString();
    p.Preco = campo("preco").AsFloat();
    p.CodGrupoOpcoes = int(campo("codgrupoopcoes").AsInteger());
    p.QtdOpcoes = int(campo("qtdopcoes").AsInteger());
    // Either flag is enough to treat the product as one that has to be assembled.
    p.Montado = campo("eh_fachada").AsBoolean() || campo("tem_adicionais").AsBoolean();
    p.Fracionavel = campo("fracionavel").AsBoolean();
    CobrirTelaRestV2();
    int n = 0;
    try {
        // The quantity is parsed again from the typed text, while the product comes from the row.
        n = FBusca->LancarProdutoSugerido(FTela.CodMesaNaTela(), mesa::InterpretarQuantidadeDigitada(ATexto), p);
    } catch (...) {
        // The screen was covered by hand, with no guard object, so it has to be uncovered here as
        // well before the exception goes on; otherwise it would stay covered.
        DescobrirTelaRestV2();
        throw;
    }
    DescobrirTelaRestV2();
    // The pizza given up in its wizard leaves nothing typed to launch again.
    if (FBusca->DesistiuDoMontado())
        FTela.LimparBuscaProduto();
    FTela.FocarBuscaProduto();
    return n;
}

int TAcoesMesaV2::LancarSugestao(const QString& ATexto) {
    if (!PodeLancarNaMesa())
        return 0;
    FTela.MostrarSugestoes(false);
    // Launches the row the operator picked, without searching again: a new search would replace
    // the rows and lose that choice.
    return lancarProdutoCorrente(ATexto);
}

int TAcoesMesaV2::LancarDigitado(const QString& ATexto) {
    const auto e = mesa::InterpretarQuantidadeDigitada(ATexto);
    // The blank term is tested first, so confirming an empty box shows no message about the table.
    if (e.Termo.isEmpty() || !PodeLancarNaMesa())
        return 0;
    FTela.MostrarSugestoes(false);
    // Three attempts follow, in this order: the lookup SugerirProdutos uses for digits, whose
    // first row is launched at once; the scale label; and the text search, which only shows a
    // list.
    FComum.AbrirProdutos(0, e.Termo, true);
    if (!FComum.QProdutos.IsEmpty()) {
        FComum.QProdutos.First();
        return lancarProdutoCorrente(ATexto);
    }
    CobrirTelaRestV2();
    bool etiqueta = false;
    try {
        // Tried only after the direct lookup found nothing, so a product matching the typed term
        // wins over a label reading.
        etiqueta = FBusca->LancarEtiquetaBalanca(FTela.CodMesaNaTela(), e.Termo);
    } catch (...) {
        DescobrirTelaRestV2();
        throw;
    }
    DescobrirTelaRestV2();
    // A recognised label ends the search here, whatever the number of items launched.
    if (etiqueta)
        return FBusca->UltimosLancados();
    FComum.AbrirProdutos(0, e.Termo, false);
    if (!FComum.QProdutos.IsEmpty())
        FTela.MostrarSugestoes(true);
    else
        avisar(QStringLiteral("Nenhum produto encontrado para \"%1\".").arg(e.Termo), TTomAvisoV2::taAlerta);
    // Zero means nothing was launched, even when a list of suggestions is now open for the
    // operator to choose from.
    return 0;
}

void TAcoesMesaV2::LancarNaMesa() {
    if (!PodeLancarNaMesa())
        return;
    if (mesa::AbridorLancamentoMesaV2)
        mesa::AbridorLancamentoMesaV2(FTela.CodMesaNaTela(), FDM.CodPedido(), FTela.NomeMesaNaTela());
    else
        mesa::InformarV2(QStringLiteral("Lançar item"),
                         QStringLiteral("A tela de lançamento não está disponível nesta versão."));
    // The opener's result isn't used, so the map is reloaded every time, even after the message
    // that the screen is unavailable.
    FTela.RecarregarMapa(true);
    FTela.FocarBuscaProduto();
}

void TAcoesMesaV2::Cardapio() {
    if (!PodeLancarNaMesa())
        return;
    int n = 0;
    if (mesa::AbridorCardapioV2)
        n = mesa::AbridorCardapioV2(FTela.CodMesaNaTela(), FDM.CodPedido(), FTela.NomeMesaNaTela());
    else
        mesa::InformarV2(QStringLiteral("Cardápio"), QStringLiteral("O cardápio não está disponível nesta versão."));
    // The menu does report how many items it launched, so with 0 the reload is skipped. The
    // overlay is hidden in both cases.
    if (n > 0)
        FTela.RecarregarMapa(true);
    mesa::EsconderAguardeSeVisivel();
}

} // namespace mesalto::mesa_telas
