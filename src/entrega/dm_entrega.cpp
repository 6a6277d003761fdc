/*
 * Keeps one current order, m_codEntrega, and the datasets the order entry and list screens show
 * around it. CriarEntrega and AlterarEntrega choose that order through CarregarEntrega;
 * AbrirEntregaNova then opens its items, customer and product list before showing a screen.
 * Screens, dialogs and the dashboard are reached through the functions in Portas, which may be
 * unset. EmAlteracao separates an existing order being changed from a new one, and this decides
 * what happens when the legacy screen closes. Totals are recomputed in SQL from the stored items,
 * so items and fee must be written before the totals are refreshed.
 */
#include "entrega/dm_entrega.h"

#include "domain/controllers/cliente.h"
#include "domain/internos/acesso.h"
#include "entrega/controller_entrega.h"
#include "entrega/fechamento_entrega.h"
#include "mesa/dialogos_legado.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/funcoes_uteis.h"

namespace mesalto::entrega {

// The Gancho hooks are tried first by the Avisar and Perguntar functions; the Janela ones are the
// fallback, and the direct route for MensagemEntrega and ConfirmarEntrega. With neither set, a
// notice is dropped and a question is answered with false.
TGanchoAvisoEntrega GanchoAvisoEntrega;
TGanchoPerguntaEntrega GanchoPerguntaEntrega;
TGanchoAvisoEntrega GanchoAvisoFeitoEntrega;
TGanchoAvisoEntrega JanelaAvisoEntrega;
TGanchoPerguntaEntrega JanelaPerguntaEntrega;

void AvisarEntrega(const QString& Texto) {
    if (GanchoAvisoEntrega)
        GanchoAvisoEntrega(Texto);
    else
        MensagemEntrega(Texto);
}

// The success hook is used only when the ordinary notice hook is set as well. If just one of the
// two is present, the text takes the path of a normal notice.
void AvisarEntregaFeito(const QString& Texto) {
    if (GanchoAvisoFeitoEntrega && GanchoAvisoEntrega)
        GanchoAvisoFeitoEntrega(Texto);
    else
        AvisarEntrega(Texto);
}

bool PerguntarEntrega(const QString& Texto) {
    if (GanchoPerguntaEntrega)
        return GanchoPerguntaEntrega(Texto);
    return ConfirmarEntrega(Texto);
}

void MensagemEntrega(const QString& Texto) {
    if (JanelaAvisoEntrega)
        JanelaAvisoEntrega(Texto);
}

// Without a window the answer is no, so an operation that needs confirmation, such as
// AlterarEntrega, stops instead of going ahead unasked.
bool ConfirmarEntrega(const QString& Texto) { return JanelaPerguntaEntrega ? JanelaPerguntaEntrega(Texto) : false; }

namespace {

// Rows with a sequenciaacrescimo above 0 are add-ons and stay out, so the grid shows one line per
// main item, in the order of sequencia.
const char* const SqlListaProdutoEntrega = R"(
select pe.codproduto, p.codalternativoa, p.descricao, pe.valorunitario, pe.sequencia, pe.codentrega,
       pe.observacoes, pe.quantidade, pe.valortotal
  from produtoentrega pe
  join produto p on p.codproduto = pe.codproduto
 where pe.codentrega = :codentrega and coalesce(pe.sequenciaacrescimo, 0) = 0
 order by pe.sequencia)";

const char* const SqlClienteEntrega = "select codcliente, razaosocialnome from cliente where codcliente = :codcliente";

const char* const SqlListaProduto = R"(
select p.codproduto, p.codalternativoa, p.descricao, coalesce(p.preco, 0) + coalesce(cast(:valor as numeric), 0) as preco,
       p.unidademedida, p.ofereceracrescimo,
       case when coalesce(p.precorevenda, 0) > 0 then p.precorevenda else p.preco end as precorevenda
  from produto p
  join grupo g on g.codgrupo = p.codgrupo
 where p.inativo = false and coalesce(p.tipo, '') <> 'Acréscimo' and p.exibirtablet = true
   and not case when :tipo = 'ENTREGA' then coalesce(g.naoexibirentrega, false)
                else coalesce(g.naoexibirbalcao, false) end
 order by p.descricao)";

// The customer is an inner join: an order whose customer row is gone is not listed.
const char* const SqlListaEntrega = R"(
select e.codentrega, e.sequenciadiariaentrega, e.sequenciadiariabalcao,
       case when coalesce(cfg.sequenciadiaria, false)
                 and coalesce(case when e.tipo = 'ENTREGA' then e.sequenciadiariaentrega
                                   else e.sequenciadiariabalcao end, 0) > 0
            then case when e.tipo = 'ENTREGA' then e.sequenciadiariaentrega else e.sequenciadiariabalcao end
            else e.codentrega end as codigo,
       e.tipo, e.codcliente, c.razaosocialnome, e.totalprodutos, e.taxatotalgeral, e.status,
       cast(e.datahorasolicitacao as date) as data, cast(e.datahorasolicitacao as time(0)) as hora,
       cast(:agora as time(0)) - cast(e.datahorasolicitacao as time(0)) as tempo_permanecido,
       f.nome as "ENTREGADOR"
  from entrega e
  join cliente c on c.codcliente = e.codcliente
  left join funcionario f on f.codfuncionario = e.codfuncionarioentrega
  left join (select sequenciadiaria from configuracao order by codconfiguracao limit 1) cfg on true
 where (:tipo = 'TODOS' or e.tipo = :tipo) and (:status = 'TODOS' or e.status = :status)
   and e.datahorasolicitacao between :d1 and :d2
 order by e.status, e.datahorasolicitacao)";

// Text that DataValida refuses, such as a date left unfilled, falls back to today by the program's
// clock.
QDate dataOuHoje(const QString& texto) {
    if (shell::DataValida(texto))
        return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return Relogio::hoje();
}

// "hh:mm" of a typed time, with the seconds of the bound.
QTime horaDe(const QString& texto, int segundos, QTime padrao) {
    if (!shell::HoraInformada(texto))
        return padrao;
    // Only the first five characters count: "18:30:45" is read as 18:30, and the seconds come from
    // the argument, 1 for a start and 59 for an end. Text that does not parse gives the default.
    const QTime t = QTime::fromString(texto.trimmed().left(5), QStringLiteral("hh:mm"));
    return t.isValid() ? QTime(t.hour(), t.minute(), segundos) : padrao;
}

} // namespace

// Only the SQL is set here; nothing is read. Each dataset stays closed until the method that binds
// its parameters opens it.
TDMEntrega::TDMEntrega(bd::Conexao& c)
    : TabProdutoEntrega(c), QListaProdutoEntrega(c), QClienteEntrega(c), QListaProduto(c), QListaEntrega(c), m_c(c) {
    TabProdutoEntrega.SetSQL(QStringLiteral("select * from produtoentrega where sequencia = :sequencia"));
    QListaProdutoEntrega.SetSQL(QString::fromUtf8(SqlListaProdutoEntrega));
    QClienteEntrega.SetSQL(QString::fromUtf8(SqlClienteEntrega));
    QListaProduto.SetSQL(QString::fromUtf8(SqlListaProduto));
    QListaEntrega.SetSQL(QString::fromUtf8(SqlListaEntrega));
}

// Reads a single column of the current order straight from the database on each call, so it sees
// changes just written. With no current order or no row it gives an invalid QVariant, which
// callers turn into 0 or an empty text.
QVariant TDMEntrega::Campo(const QString& Coluna) {
    if (m_codEntrega <= 0)
        return {};
    // The column name comes from this module's own callers, never from input.
    const auto r = m_c.executar(QStringLiteral("select %1 from entrega where codentrega = :e").arg(Coluna),
                                {{QStringLiteral("e"), m_codEntrega}});
    return r.linhas() ? r.valor(0, 0) : QVariant();
}

// The customer code is read again from the order row, so calling this after an update of
// codcliente is enough to refresh the dataset.
void TDMEntrega::CarregarClienteEntrega() {
    QClienteEntrega.Close();
    QClienteEntrega.ParamByName(QStringLiteral("codcliente"), Campo(QStringLiteral("codcliente")).toInt());
    QClienteEntrega.Open();
}

// Creates the order in one transaction and only then makes it the current one. If any step throws,
// the exception leaves before the state below is touched, so the previous current order, Tipo and
// EmAlteracao stay as they were.
int TDMEntrega::CriarEntrega(int CodCliente, const QString& ATipo, bool Ficha) {
    const bool ehEntrega = ATipo == QLatin1String("ENTREGA");
    int cod = 0;
    {
        bd::Transacao t(m_c);
        // Numbered under the delivery controller's advisory lock; the code comes
        // from the sequence, which is never moved back.
        auto e = TController_Entrega(m_c).Nova(CodCliente, ATipo);
        e->Status = QStringLiteral("Aberta");
        // Ficha applies to counter orders only; for 'ENTREGA' the argument is ignored.
        e->Ficha = ehEntrega ? false : Ficha;
        // A counter order carries no delivery fee, while a delivery keeps the one Nova left on it.
        if (!ehEntrega)
            e->Taxaentrega = 0;
        e->Taxatotalgeral = 0;
        e->DescontoEntrega = 0;
        e->AcrescimoEntrega = 0;
        e->Totalprodutos = 0;
        e->Troco = 0;
        domain::internos::inserirOuAtualizar(m_c, *e);
        cod = e->Codentrega;
        // Runs before the commit, so an exception here also keeps the order from being confirmed.
        if (Portas.AtualizarCaixaEntrega)
            Portas.AtualizarCaixaEntrega(cod);
        t.confirmar();
    }
    EmAlteracao = false;
    Tipo = ATipo;
    CarregarEntrega(cod);
    return cod;
}

void TDMEntrega::GravarTotaisEntrega(bd::Conexao& c, int CodEntrega) {
    // Add-on rows are folded into their main item; cancelled items charge nothing.
    c.executar(QStringLiteral("update entrega e set totalprodutos = s.total, "
                              "taxatotalgeral = s.total + coalesce(e.taxaentrega, 0) + coalesce(e.acrescimoentrega, 0) "
                              "- coalesce(e.descontoentrega, 0) "
                              "from (select greatest(coalesce(sum(valortotal), 0), 0) as total from produtoentrega "
                              "where codentrega = :e and coalesce(sequenciaacrescimo, 0) = 0 "
                              "and not coalesce(cancelado, false)) s where e.codentrega = :e"),
               {{QStringLiteral("e"), CodEntrega}});
}

// Does nothing without a current order. A failure is logged and shown as a notice but not passed
// on, so the caller cannot tell from this call that the totals are stale.
void TDMEntrega::AtualizarTotaisEntrega() {
    if (m_codEntrega <= 0)
        return;
    try {
        GravarTotaisEntrega(m_c, m_codEntrega);
    } catch (const bd::ErroBD& ex) {
        AvisarEntrega(erros::RegistrarErroOperador(ex, QStringLiteral("TDMEntrega.AtualizarTotaisEntrega")) +
                      QStringLiteral(" Erro ao atualizar os valores da entrega. ErroBD"));
    } catch (const std::exception& ex) {
        AvisarEntrega(erros::RegistrarErroOperador(ex, QStringLiteral("TDMEntrega.AtualizarTotaisEntrega")) +
                      QStringLiteral(" Erro ao atualizar os valores da entrega. Exception"));
    }
}

// Only raises the two restart flags, on every row of configuracao; the daily counters themselves
// are not changed here.
void TDMEntrega::ZerarSequenciaDiaria() {
    try {
        m_c.executar(QStringLiteral("update configuracao set zerarsequenciadiaria = true, zerarsequenciadiariabalcao = true"));
        AvisarEntrega(QStringLiteral("Operação realizada com sucesso."));
    } catch (const std::exception& ex) {
        AvisarEntrega(QStringLiteral("ErroBD Operação Não Pode Ser Realizada, ERRO : ") +
                      erros::RegistrarErroOperador(ex, QStringLiteral("TDMEntrega.ZerarSequenciaDiaria")));
    }
}

int TDMEntrega::CodigoConsumidorFinal() {
    return domain::TController_Cliente(m_c).ConsumidorFinal();
}

void TDMEntrega::ListarEntregas(const QString& ATipo, const QString& Status, const QString& DataInicial,
                                const QString& DataFinal, const QString& HoraInicial, const QString& HoraFinal) {
    // Typed bounds: an order stamped on second 00 of the start minute stays out, as before.
    const QDateTime d1(dataOuHoje(DataInicial), horaDe(HoraInicial, 1, QTime(0, 0, 1)));
    const QDateTime d2(dataOuHoje(DataFinal), horaDe(HoraFinal, 59, QTime(23, 59, 59)));
    QListaEntrega.Close();
    QListaEntrega.ParamByName(QStringLiteral("tipo"), ATipo);
    QListaEntrega.ParamByName(QStringLiteral("status"), Status);
    QListaEntrega.ParamByName(QStringLiteral("d1"), d1);
    QListaEntrega.ParamByName(QStringLiteral("d2"), d2);
    // The elapsed time column is computed from this value, so it follows the program's clock and
    // not the database server's.
    QListaEntrega.ParamByName(QStringLiteral("agora"), Relogio::agora().time());
    QListaEntrega.Open();
}

// Repeats the last listing with the filters ListarEntregas bound. Only the clock is bound again,
// so the elapsed times advance, and the cursor is then sent back to the current order.
void TDMEntrega::RelocalizarLista() {
    if (!QListaEntrega.Active())
        return;
    QListaEntrega.ParamByName(QStringLiteral("agora"), Relogio::agora().time());
    QListaEntrega.Close();
    QListaEntrega.Open();
    QListaEntrega.Locate(QStringLiteral("codentrega"), m_codEntrega);
}

void TDMEntrega::AlterarEntrega(int CodEntrega, bool TelaNova) {
    if (CodEntrega <= 0) {
        MensagemEntrega(QStringLiteral("Nenhum registro selecionado"));
        return;
    }
    // Loaded before the checks because Status refers to the current order. When the change is
    // refused or declined, CodEntrega therefore remains the current order.
    CarregarEntrega(CodEntrega);
    const QString s = Status();
    if (s == QLatin1String("Cancelada") || s == QLatin1String("Fechada")) {
        MensagemEntrega(QStringLiteral("Impossível alterar este Pedido."));
        return;
    }
    if (!ConfirmarEntrega(QStringLiteral("Deseja alterar este Pedido?")))
        return;
    // Must be set before AbrirEntregaNova, which copies it to decide whether the order may be
    // discarded when the legacy screen closes.
    EmAlteracao = true;
    CarregarEntrega(CodEntrega);
    AbrirEntregaNova(TelaNova);
}

void TDMEntrega::AtualizarListaProdutosEntrega() {
    try {
        QListaProdutoEntrega.Close();
        QListaProdutoEntrega.ParamByName(QStringLiteral("codentrega"), m_codEntrega);
        QListaProdutoEntrega.Open();
        // Leaves the cursor on the item with the highest sequencia, which is the last one in the
        // list.
        QListaProdutoEntrega.Last();
    } catch (const std::exception& ex) {
        AvisarEntrega(QStringLiteral("Exception Erro ao atualizar lista de produto da entrega. ") +
                      erros::RegistrarErroOperador(ex, QStringLiteral("TDMEntrega.AtualizarListaProdutosEntrega")));
    }
}

void TDMEntrega::CarregarProdutoEntrega(int Sequencia) {
    TabProdutoEntrega.Close();
    // Zero and negative values all bind 0, so a call without a valid item still reopens the
    // dataset and drops the row it held before.
    TabProdutoEntrega.ParamByName(QStringLiteral("sequencia"), Sequencia > 0 ? Sequencia : 0);
    TabProdutoEntrega.Open();
}

// The surcharge comes from the first configuration row and counts only while its flag is on; a
// missing row or a null gives zero. It travels as text into Currency, not through a double, so the
// cents are not rounded on the way.
void TDMEntrega::CarregarProdutosLancamento() {
    const auto r = m_c.executar(QStringLiteral(
        "select case when coalesce(acrescimoprodutoentrega, false) then coalesce(valoracrescimoprodutoentrega, 0) "
        "else 0 end from configuracao order by codconfiguracao limit 1"));
    QListaProduto.Close();
    QListaProduto.ParamByName(QStringLiteral("valor"),
                              QVariant::fromValue(r.linhas() && !r.ehNulo(0, 0) ? Currency::deTexto(r.texto(0, 0))
                                                                                : Currency()));
    // Taken from the stored order, so the product list matches the order being edited even if the
    // Tipo member says something else.
    QListaProduto.ParamByName(QStringLiteral("tipo"), Campo(QStringLiteral("tipo")).toString());
    QListaProduto.Open();
}

// The datasets are opened first because the screens show them. The new screen takes over from
// there; the legacy one is followed by a clean-up step once its call returns.
void TDMEntrega::AbrirEntregaNova(bool TelaNova) {
    AtualizarListaProdutosEntrega();
    CarregarClienteEntrega();
    CarregarProdutosLancamento();
    if (TelaNova) {
        if (Portas.Telas.EntregaNova)
            Portas.Telas.EntregaNova();
        return;
    }
    // Copied before the screen runs, since what is done there may change the current order or the
    // flag. The clean-up must refer to the order that was opened.
    const bool alterando = EmAlteracao;
    const int cod = m_codEntrega;
    if (Portas.Telas.EntregaLegada)
        Portas.Telas.EntregaLegada(Campo(QStringLiteral("tipo")).toString());
    // Only a newly created order is handed over here; an existing one opened for alteration is
    // never discarded for being left without items.
    if (!alterando)
        CancelarEntregaSemItens(*this, cod);
}

// Gives true only when a screen confirmed. The V2 screen receives the order code and its answer is
// passed on as it is, whereas the legacy screen just returns an employee code and the change is
// made here.
bool TDMEntrega::InformarEntregador(int CodEntrega, bool TelaV2) {
    if (CodEntrega <= 0)
        return false;
    if (TelaV2)
        return Portas.Telas.EntregadorV2 && Portas.Telas.EntregadorV2(CodEntrega);
    int funcionario = 0;
    if (!Portas.Telas.EntregadorLegado || !Portas.Telas.EntregadorLegado(funcionario))
        return false;
    TController_Entrega ctl(m_c);
    // A confirmed answer with code 0 means nobody was chosen and clears the courier, which differs
    // from a cancelled screen, where the method has already returned false.
    if (funcionario <= 0)
        ctl.RemoverEntregador(CodEntrega);
    else
        ctl.DefinirEntregador(CodEntrega, funcionario);
    return true;
}

// A cancelled search gives 0 and changes nothing. The name is trimmed, cut to 100 characters and
// stored as null when blank. The delivery fee stays as it was; recalculating it for the new
// customer is the work of AplicarTaxaDoBairroEntrega.
void TDMEntrega::TrocarClienteEntrega() {
    const int cod = Portas.Dialogos ? Portas.Dialogos->LocalizarClienteRest() : 0;
    if (cod <= 0 || m_codEntrega <= 0)
        return;
    // The name shown and printed goes with the customer, as on the V2 entry.
    m_c.executar(QStringLiteral("update entrega set codcliente = :c, nomecliente = (select "
                                "left(nullif(trim(razaosocialnome), ''), 100) from cliente where codcliente = :c) "
                                "where codentrega = :e"),
                 {{QStringLiteral("c"), cod}, {QStringLiteral("e"), m_codEntrega}});
    CarregarClienteEntrega();
}

void TDMEntrega::AbrirListaEntrega(bool Balcao, bool NovaLista) {
    if (Portas.Telas.ListaEntrega)
        Portas.Telas.ListaEntrega(Balcao, NovaLista);
}

void TDMEntrega::AbrirTeleEntrega() {
    // Ends any alteration in progress, so the next order opened is treated as new unless
    // AlterarEntrega sets the flag again.
    EmAlteracao = false;
    if (Portas.Telas.TeleEntrega)
        Portas.Telas.TeleEntrega();
}

void TDMEntrega::AbrirMenuAtendimento() {
    if (Portas.Telas.MenuAtendimento)
        Portas.Telas.MenuAtendimento();
}

void TDMEntrega::AbrirVisualizaEntregas(int CodCliente) {
    if (CodCliente <= 0) {
        MensagemEntrega(QStringLiteral("Selecione um cliente para continuar"));
        return;
    }
    EmAlteracao = false;
    if (Portas.Telas.VisualizaEntregas)
        Portas.Telas.VisualizaEntregas(CodCliente);
}

void TDMEntrega::AbrirVisualizarEntregasCliente() {
    if (Portas.Telas.VisualizarEntregasCliente)
        Portas.Telas.VisualizarEntregasCliente();
    // Items and totals are read again after the screen returns, because the order may have been
    // changed while it was open.
    AtualizarListaProdutosEntrega();
    AtualizarTotaisEntrega();
}

int TDMEntrega::AbrirPesquisaProdutoEntrega() {
    return Portas.Telas.PesquisaProduto ? Portas.Telas.PesquisaProduto() : 0;
}

// True means the snapshot was staged inside the caller's open transaction and still has to be
// announced: the caller commits, then calls DashboardConfirmado. False means nothing is left to
// announce, either because it was done at once or because there was no hook, no order or a
// failure.
bool TDMEntrega::Notificar(int CodEntrega, const QString& Operacao) {
    if (!Portas.Dashboard || CodEntrega <= 0)
        return false;
    try {
        // Depth 0 means no transaction is open, so there is no later commit to wait for.
        if (Conexao().profundidadeTransacao() == 0) {
            Portas.Dashboard(CodEntrega, Operacao);
            return false; // staged and announced already
        }
        // a savepoint inside the operation's transaction: the staged snapshot
        // commits with the change, and its failure spoils nothing
        bd::Transacao ponto(Conexao());
        Portas.Dashboard(CodEntrega, Operacao);
        ponto.confirmar();
        return true;
    } catch (...) {
        // the queue never stops an order
        return false;
    }
}

void TDMEntrega::DashboardConfirmado() {
    if (!Portas.DashboardConfirmado)
        return;
    try {
        // By this point the order's change is already committed, so a failed announcement is
        // swallowed and not reported as a failed operation.
        Portas.DashboardConfirmado();
    } catch (...) {
    }
}

// Stores the fee that applies to the customer of the current order and refreshes the totals. Taxa
// is cleared first, so a false result never leaves the caller with a fee from an earlier call.
bool AplicarTaxaDoBairroEntrega(TDMEntrega* DM, TTaxaDoBairro& Taxa) {
    Taxa = {};
    if (!DM || DM->CodEntrega() <= 0)
        return false;
    auto& c = DM->Conexao();
    const auto r = c.executar(QStringLiteral("select tipo, coalesce(codcliente, 0) from entrega where codentrega = :e"),
                              {{QStringLiteral("e"), DM->CodEntrega()}});
    // Counter orders have no delivery fee, and an order that came from an integration keeps the
    // fee it arrived with.
    if (!r.linhas() || r.valor(0, 0).toString().compare(QLatin1String("ENTREGA"), Qt::CaseInsensitive) != 0 ||
        EntregaDeIntegracao(c, DM->CodEntrega()))
        return false;
    Taxa = TaxaDoCliente(c, r.valor(0, 1).toInt());
    // The fee and the totals are written in one transaction, and in this order, because the totals
    // statement adds the stored taxaentrega. With products of 50.00 and the fee going from 5.00 to
    // 8.00, the total moves from 55.00 to 58.00; computed first, it would stay at 55.00.
    bd::Transacao t(c);
    c.executar(QStringLiteral("update entrega set taxaentrega = :t where codentrega = :e"),
               {{QStringLiteral("t"), QVariant::fromValue(Taxa.Taxa)}, {QStringLiteral("e"), DM->CodEntrega()}});
    DM->AtualizarTotaisEntrega();
    t.confirmar();
    return true;
}

} // namespace mesalto::entrega
