/*
 * Runs the lists behind phone orders, the order lists and a customer's delivery history, each as a
 * query result that is searched, sorted and filtered in memory. An action takes the code of the
 * current row, hands it to the data module, a controller or a shared routine, and in many cases
 * queries again and looks for the same code, because a new query loses the position. A current
 * code of 0 stands for no row. The order-list rules own no query: they work on the data module's
 * QListaEntrega, while the other two classes hold their own queries.
 */
#include "entrega/classica_listas.h"

#include "crm/telefone.h"
#include "domain/controllers/cliente.h"
#include "entrega/controller_entrega.h"
#include "entrega/fechamento_entrega.h"
#include "entrega/fila_entrega_v2.h"
#include "entrega/internos.h"
#include "mesa/classica_utilidades.h"
#include "mesa/dialogos_legado.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "plataforma/nucleo/texto_busca.h"

namespace mesalto::entrega {

namespace {

// The first visible row (from 0) whose field satisfies `aceita`; -1 when none.
template <class F>
int primeiraLinha(const dados::ConjuntoDados& q, const QString& campo, F aceita) {
    // A closed list counts as one without a match, so the searches may be called before the first
    // query.
    if (!q.Active())
        return -1;
    // The field's index is looked up once, and values are then read by row number, so the scan
    // leaves the current row alone.
    const int i = q.FieldByName(campo).Index();
    for (int l = 0; l < q.RecordCount(); ++l)
        if (aceita(q.ValorNaLinha(l, i).toString()))
            return l;
    return -1;
}

// Moves the cursor only on a match. Rows are counted from 0 in the scan and from 1 by SetRecNo, so
// a match at l = 0 becomes record 1.
template <class F>
bool irParaPrimeira(dados::ConjuntoDados& q, const QString& campo, F aceita) {
    const int l = primeiraLinha(q, campo, aceita);
    if (l < 0)
        return false;
    q.SetRecNo(l + 1);
    return true;
}

// Names and streets: without accents and case ("jose" finds "José").
bool irParaInicio(dados::ConjuntoDados& q, const QString& campo, const QString& texto) {
    // The typed text is normalised once, each row's value as it is compared; both sides must go
    // through ChaveBusca or accents would never match.
    const QString chave = ChaveBusca(texto);
    return irParaPrimeira(q, campo, [&](const QString& v) { return ChaveBusca(v).startsWith(chave); });
}

// Keeps ASCII digits only: "(11) 98765-4321" gives "11987654321", and a text without digits gives
// an empty string.
QString somenteDigitos(const QString& t) {
    QString r;
    for (const QChar c : t)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

// A name the query does not return is skipped. Called again after a query is opened, so the
// currency display also holds for the fresh result.
void moedas(dados::ConjuntoDados& q, std::initializer_list<const char*> campos) {
    for (const char* n : campos)
        if (auto* f = q.FindField(QLatin1String(n)))
            f->SetCurrency(true);
}

} // namespace

// ---------------------------------------------------------------- phone orders

TRegrasTeleEntrega::TRegrasTeleEntrega(TDMEntrega& DM) : QListaClientes(DM.Conexao()), FDM(DM) {
    // The left join keeps customers without a city, and a null inativo counts as active. The alias
    // endereco is the name Buscar looks for, so it must stay in step with it.
    QListaClientes.SetSQL(QStringLiteral(
        "select c.codcliente, c.razaosocialnome, c.logradouro as endereco, c.numero, c.complemento, c.bairro, c.telefone, "
        "c.celular, c.cnpjcpf, c.cep, c.codcidade, c.observacao, ci.nomecidade, ci.uf "
        "from cliente c left join cidade ci on ci.codcidade = c.codcidade "
        "where not coalesce(c.inativo, false) order by c.codcliente"));
}

// The order of steps matters: DefinirOrdem sorts only an open list, and First comes last so that
// the cursor stands on the first row of the sorted list.
void TRegrasTeleEntrega::Abrir() {
    FDM.EmAlteracao = false;
    FModo = TBuscaClienteTele::Telefone;
    QListaClientes.Close();
    QListaClientes.Open();
    DefinirOrdem(TOrdemClienteTele::Telefone);
    QListaClientes.First();
}

// Drops the digits of the last phone search, since ClienteNovo would otherwise offer them as the
// number of a new customer. Only the name and phone modes bring a sort order along; street and
// mobile searches keep the current one.
void TRegrasTeleEntrega::DefinirModo(TBuscaClienteTele Modo) {
    FModo = Modo;
    FFormatado.clear();
    FDigitado.clear();
    if (Modo == TBuscaClienteTele::Nome)
        DefinirOrdem(TOrdemClienteTele::Nome);
    else if (Modo == TBuscaClienteTele::Telefone)
        DefinirOrdem(TOrdemClienteTele::Telefone);
}

// The choice is stored even while the list is closed. It also decides which of several matching
// rows Buscar stops at, because the scan follows the sorted order.
void TRegrasTeleEntrega::DefinirOrdem(TOrdemClienteTele Ordem) {
    FOrdem = Ordem;
    if (!QListaClientes.Active())
        return;
    switch (Ordem) {
    case TOrdemClienteTele::Codigo:
        QListaClientes.SetIndexFieldNames(QStringLiteral("codcliente"));
        break;
    case TOrdemClienteTele::Nome:
        QListaClientes.SetIndexFieldNames(QStringLiteral("razaosocialnome"));
        break;
    case TOrdemClienteTele::Telefone:
        QListaClientes.SetIndexFieldNames(QStringLiteral("telefone"));
        break;
    }
}

QString TRegrasTeleEntrega::Rotulo() const {
    switch (FModo) {
    case TBuscaClienteTele::Nome:
        return QStringLiteral("Nome");
    case TBuscaClienteTele::Endereco:
        return QStringLiteral("Endereço");
    case TBuscaClienteTele::Telefone:
        return QStringLiteral("Telefone");
    case TBuscaClienteTele::Celular:
        return QStringLiteral("Celular");
    }
    // Reached only with a value outside the four modes; the switch has no default.
    return {};
}

// QChar(8) is the backspace. Only the Telefone mode restricts keys; in Celular mode punctuation
// may be typed, and Buscar strips it.
bool TRegrasTeleEntrega::AceitaTecla(QChar Tecla) const {
    return FModo != TBuscaClienteTele::Telefone || Tecla.isDigit() || Tecla == QChar(8);
}

bool TRegrasTeleEntrega::Buscar(const QString& Texto) {
    switch (FModo) {
    case TBuscaClienteTele::Nome:
        return irParaInicio(QListaClientes, QStringLiteral("razaosocialnome"), Texto);
    case TBuscaClienteTele::Endereco:
        return irParaInicio(QListaClientes, QStringLiteral("endereco"), Texto);
    case TBuscaClienteTele::Telefone:
    case TBuscaClienteTele::Celular:
        // Digits and formatted text are stored before the search, so they remain available when no
        // row matches: ClienteNovo uses the digits to fill in the phone.
        FDigitado = somenteDigitos(Texto);
        FFormatado = mesa::FormatarTelefoneRestaurante(FDigitado);
        // Every string starts with an empty one, so without this test a text without digits would
        // match the first row.
        if (FDigitado.isEmpty())
            return false;
        // Digits with digits: a phone stored as "11987654321", "(11)98765-4321",
        // "(11) 98765-4321" or "+55 11 98765-4321" is the same number.
        return irParaPrimeira(QListaClientes,
                              FModo == TBuscaClienteTele::Telefone ? QStringLiteral("telefone") : QStringLiteral("celular"),
                              [&, nacional = crm::DigitosNacionais(FDigitado)](const QString& v) {
                                  // "+55 11 ..." and "011 ..." are the same number too
                                  return somenteDigitos(v).startsWith(FDigitado) ||
                                         (!nacional.isEmpty() && crm::DigitosNacionais(v).startsWith(nacional));
                              });
    }
    return false;
}

// Buscar has already moved the cursor when it returns true, which is why NovaEntrega needs no
// customer code.
void TRegrasTeleEntrega::Enter(const QString& Texto) {
    if (Buscar(Texto))
        NovaEntrega();
    else
        ClienteNovo(Texto);
}

// Gives 0 for a closed or empty list, the value the other methods test before they act.
int TRegrasTeleEntrega::CodAtual() const {
    if (!QListaClientes.Active() || QListaClientes.IsEmpty())
        return 0;
    return int(QListaClientes.FieldByName(QStringLiteral("codcliente")).AsInteger());
}

// Without a current customer it offers the registration instead. ClienteNovo may come back here,
// but only with the new customer as current row, so the two calls do not loop.
void TRegrasTeleEntrega::NovaEntrega() {
    if (CodAtual() <= 0) {
        if (ConfirmarEntrega(QStringLiteral("Deseja cadastrar um novo cliente?")))
            ClienteNovo(QString());
        return;
    }
    // The order must be created first: AbrirEntregaNova is given no order code and works with what
    // the data module has loaded.
    FDM.CriarEntrega(CodAtual(), QStringLiteral("ENTREGA"), false);
    FDM.AbrirEntregaNova(false);
}

void TRegrasTeleEntrega::ClienteNovo(const QString& Texto) {
    auto* d = FDM.Portas.Dialogos;
    if (!d)
        return;
    // Only one of the two is filled in. In phone mode the digits of the last search win over the
    // text; in street and mobile mode the form opens with both empty.
    QString telefone, nome;
    if (FModo == TBuscaClienteTele::Telefone)
        telefone = FDigitado.isEmpty() ? somenteDigitos(Texto) : FDigitado;
    else if (FModo == TBuscaClienteTele::Nome)
        nome = Texto.trimmed();
    const int cod = d->CadastrarClienteRapidoComDados(telefone, nome);
    // A code of 0 or less means that no customer was registered, so the list stays as it is.
    if (cod <= 0)
        return;
    reler(cod);
    // When reler does not find the new code it stands on the first row, another customer.
    // Comparing the codes keeps the order from being opened for that one.
    if (CodAtual() == cod && ConfirmarEntrega(QStringLiteral("Lancar Pedido Agora ?")))
        NovaEntrega();
}

// Runs the query again to pick up changed records, then restores the sort before looking for the
// customer. If the code is no longer listed, for example because the customer is now inactive, the
// first row becomes current.
void TRegrasTeleEntrega::reler(int CodCliente) {
    QListaClientes.Close();
    QListaClientes.Open();
    DefinirOrdem(FOrdem);
    if (!QListaClientes.Locate(QStringLiteral("codcliente"), CodCliente))
        QListaClientes.First();
}

void TRegrasTeleEntrega::EntregaCliente() { FDM.AbrirVisualizaEntregas(CodAtual()); }

void TRegrasTeleEntrega::AlterarCliente() {
    auto* d = FDM.Portas.Dialogos;
    if (!d || CodAtual() <= 0)
        return;
    const int cod = d->CadastrarClienteRapido(CodAtual());
    // Without a returned code the present one is used; it is read as the argument, before reler
    // closes the list.
    reler(cod > 0 ? cod : CodAtual());
}

void TRegrasTeleEntrega::TodasEntregas() {
    QListaClientes.RemoverFiltro(QStringLiteral("busca"));
    FDM.AbrirListaEntrega(false, false);
}

void TRegrasTeleEntrega::DeletarCliente() {
    const int cod = CodAtual();
    if (cod <= 0)
        return;
    if (!ConfirmarEntrega(QStringLiteral("Deseja deletar o cliente?")))
        return;
    // The row number is taken before the deletion, since the code can no longer be looked up
    // afterwards.
    const int linha = QListaClientes.RecNo();
    QString recusa;
    try {
        if (!domain::TController_Cliente(FDM.Conexao()).Excluir(cod, recusa)) {
            // A refusal on the first row leaves the cursor there, as there is no row before it.
            if (linha > 1)
                QListaClientes.SetRecNo(linha - 1);
            MensagemEntrega(recusa);
            return;
        }
    } catch (const std::exception& e) {
        // An exception, unlike a refusal, does not move the cursor; the operator sees the text
        // returned by RegistrarErroOperador after the prefix.
        MensagemEntrega(QStringLiteral("Não foi possível deletar o cliente: ") +
                        erros::RegistrarErroOperador(e, QStringLiteral("TRegrasTeleEntrega.DeletarCliente")));
        return;
    }
    QListaClientes.Close();
    QListaClientes.Open();
    DefinirOrdem(FOrdem);
    // The following row takes over the deleted row's number. Deleting row 4 of 10 leaves the
    // cursor on the former row 5; deleting row 10 gives min(10, 9) = 9, the new last row.
    if (!QListaClientes.IsEmpty())
        QListaClientes.SetRecNo(std::min(linha, QListaClientes.RecordCount()));
}

// ---------------------------------------------------------------- order lists

QString StatusDaOpcao(int Opcao) {
    switch (Opcao) {
    case 1:
        return QStringLiteral("Cancelada");
    case 2:
        return QStringLiteral("Fechada");
    case 3:
        return QStringLiteral("Aberta");
    // Option 0 and any unknown number select every status.
    default:
        return QStringLiteral("TODOS");
    }
}

QString TipoDaOpcao(int Opcao) {
    switch (Opcao) {
    case 1:
        return QStringLiteral("BALCAO");
    case 2:
        return QStringLiteral("ENTREGA");
    // As with the status, 0 and unknown numbers mean no restriction.
    default:
        return QStringLiteral("TODOS");
    }
}

TRegrasListaEntrega::TRegrasListaEntrega(TDMEntrega& DM, mesa::IPerguntasClassicas* Perguntas, bool Nova)
    : FDM(DM), FPerguntas(Perguntas), FNova(Nova) {}

// Only sets the search fields, with today as both first and last day; the list changes when
// Pesquisar runs.
void TRegrasListaEntrega::Abrir(bool ABalcao) {
    FBalcao = ABalcao;
    Tipo = ABalcao ? QStringLiteral("BALCAO") : QStringLiteral("ENTREGA");
    Status = QStringLiteral("TODOS");
    DataInicial = DataFinal = Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
    HoraInicial.clear();
    HoraFinal.clear();
}

void TRegrasListaEntrega::AbrirNova() {
    Tipo = QStringLiteral("ENTREGA");
    Status = QStringLiteral("TODOS");
    DataInicial.clear();
    DataFinal.clear();
    HoraInicial.clear();
    HoraFinal.clear();
}

// With FNova set, the type is fixed to ENTREGA and the hours are sent empty, whatever the public
// fields hold; status and dates count in both lists. The cursor ends on the first row, so callers
// that want to keep their place go through relocalizar.
void TRegrasListaEntrega::Pesquisar() {
    FDM.ListarEntregas(FNova ? QStringLiteral("ENTREGA") : Tipo, Status, DataInicial, DataFinal,
                       FNova ? QString() : HoraInicial, FNova ? QString() : HoraFinal);
    moedas(Lista(), {"totalprodutos", "taxatotalgeral"});
    Lista().First();
}

// A prefix search: "12" stops at "120" if that row comes before "12".
bool TRegrasListaEntrega::LocalizarCodigo(const QString& Texto) {
    return irParaInicio(Lista(), QStringLiteral("codigo"), Texto.trimmed());
}

bool TRegrasListaEntrega::LocalizarNome(const QString& Texto) {
    return irParaInicio(Lista(), QStringLiteral("razaosocialnome"), Texto);
}

// Compares the whole value, so "12" does not open order "120". Blank text returns false without a
// message. The result true says that a row was found, not that the order was changed.
bool TRegrasListaEntrega::alterarPor(const QString& Campo, const QString& Texto) {
    const QString t = Texto.trimmed();
    if (t.isEmpty())
        return false;
    const int l = primeiraLinha(Lista(), Campo,
                                [&](const QString& v) { return v.trimmed().compare(t, Qt::CaseInsensitive) == 0; });
    if (l < 0) {
        MensagemEntrega(QStringLiteral("Entrega não encontrada."));
        return false;
    }
    // Alterar works on the current row, so the cursor must move first.
    Lista().SetRecNo(l + 1);
    Alterar();
    return true;
}

bool TRegrasListaEntrega::AlterarPorCodigo(const QString& Texto) { return alterarPor(QStringLiteral("codigo"), Texto); }
bool TRegrasListaEntrega::AlterarPorNome(const QString& Texto) {
    return alterarPor(QStringLiteral("razaosocialnome"), Texto);
}

int TRegrasListaEntrega::CodAtual() {
    auto& q = Lista();
    if (!q.Active() || q.IsEmpty())
        return 0;
    return int(q.FieldByName(QStringLiteral("codentrega")).AsInteger());
}

// Queries again with the present search fields, so an order that no longer fits them, such as one
// of another type, is not in the new list.
void TRegrasListaEntrega::relocalizar(int Cod) {
    Pesquisar();
    if (Cod > 0)
        Lista().Locate(QStringLiteral("codentrega"), Cod);
}

void TRegrasListaEntrega::Novo() {
    FDM.CriarEntrega(FDM.CodigoConsumidorFinal(), QStringLiteral("BALCAO"), false);
    // Read before the screen opens, so the list returns to this order whatever the data module has
    // loaded afterwards.
    const int cod = FDM.CodEntrega();
    FDM.AbrirEntregaNova(false);
    relocalizar(cod);
}

// The switch is tested before CriarEntrega, so a blocked sale leaves no order behind. Otherwise
// this differs from Novo only in the last argument of CriarEntrega.
void TRegrasListaEntrega::Ficha() {
    if (internos::ligada(FDM.Conexao(), "configuracao2", "bloqueaemissaofichabalcao")) {
        MensagemEntrega(QStringLiteral("Venda de Ficha Bloqueada!"));
        return;
    }
    FDM.CriarEntrega(FDM.CodigoConsumidorFinal(), QStringLiteral("BALCAO"), true);
    const int cod = FDM.CodEntrega();
    FDM.AbrirEntregaNova(false);
    relocalizar(cod);
}

void TRegrasListaEntrega::Fechar() { FecharPedidoEntregaLegado(FDM, CodAtual(), true); }
void TRegrasListaEntrega::Reabrir() { ReabrirEntrega(FDM, CodAtual()); }
void TRegrasListaEntrega::Cancelar() { CancelarEntrega(FDM, CodAtual(), true); }

void TRegrasListaEntrega::Alterar() {
    // Kept in a variable because the new query in relocalizar replaces the current row.
    const int cod = CodAtual();
    FDM.AlterarEntrega(cod, FNova);
    relocalizar(cod);
}

// Shared gate of the two reprints: it needs a selected order that is not cancelled. Cod is written
// before the tests, so it is meaningful only when the result is true.
bool TRegrasListaEntrega::exigirReimpressao(const QString& TextoCancelada, int& Cod) {
    Cod = CodAtual();
    if (Cod <= 0) {
        MensagemEntrega(QStringLiteral("Nenhum registro selecionado"));
        return false;
    }
    if (Lista().FieldByName(QStringLiteral("status")).AsString() == QLatin1String("Cancelada")) {
        MensagemEntrega(TextoCancelada);
        return false;
    }
    FDM.EmAlteracao = false;
    return true;
}

void TRegrasListaEntrega::GuiaPedido() {
    int cod = 0;
    // The gate runs first, so its messages appear even when no print routine is set.
    if (exigirReimpressao(QStringLiteral("Impossível reimprimir!"), cod) && FDM.Portas.ImprimirGuiaEntrega)
        FDM.Portas.ImprimirGuiaEntrega(cod);
}

void TRegrasListaEntrega::ProdutosProducao() {
    int cod = 0;
    if (exigirReimpressao(QStringLiteral("Impossível reimprimir estes produtos."), cod) && FDM.Portas.ImprimirGuiaProducao)
        FDM.Portas.ImprimirGuiaProducao(cod, false, true, false);
}

void TRegrasListaEntrega::Reimprimir() {
    const int cod = CodAtual();
    if (!FPerguntas || cod <= 0)
        return;
    const int r = mesa::DlgMelhorado(*FPerguntas, QStringLiteral("Escolha a guia para impressão !"),
                                     QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Lista Entrega"), 2,
                                     {QStringLiteral("Entrega "), QStringLiteral("Produção")});
    // Answer 1 is the order guide and 2 the production guide, in the order of the captions above;
    // any other answer prints nothing.
    if (r == 1 && FDM.Portas.ImprimirGuiaEntrega)
        FDM.Portas.ImprimirGuiaEntrega(cod);
    else if (r == 2 && FDM.Portas.ImprimirGuiaProducao)
        FDM.Portas.ImprimirGuiaProducao(cod, false, true, false);
}

void TRegrasListaEntrega::InformarEntregador() {
    const int cod = CodAtual();
    // The list is queried again only when the data module reports true.
    if (FDM.InformarEntregador(cod, false))
        relocalizar(cod);
}

void TRegrasListaEntrega::RemoverEntregador() {
    const int cod = CodAtual();
    if (cod <= 0)
        return;
    TController_Entrega(FDM.Conexao()).RemoverEntregador(cod);
    relocalizar(cod);
    MensagemEntrega(QStringLiteral("Entregador Removido Dessa Entrega!"));
}

void TRegrasListaEntrega::Liberar() {
    const int cod = CodAtual();
    if (cod <= 0)
        return;
    if (LiberarPedidoParaPdvV2(FDM, cod, nullptr))
        MensagemEntrega(QStringLiteral("Entrega Liberada P/ Importar no PDV Novamente!"));
}

// ---------------------------------------------------------------- history

TRegrasVisualizaEntregas::TRegrasVisualizaEntregas(TDMEntrega& DM, int CodCliente)
    : QEntregas(DM.Conexao()), QProdutos(DM.Conexao()), FDM(DM), FCodCliente(CodCliente) {
    // There is no order by here: reler sorts the rows in memory after each opening.
    QEntregas.SetSQL(QStringLiteral("select cl.razaosocialnome, e.* from entrega e inner join cliente cl on "
                                    "cl.codcliente = e.codcliente where e.codcliente = :codcliente and e.tipo = 'ENTREGA'"));
    // The left join keeps an item whose product record is gone, with an empty description.
    QProdutos.SetSQL(QStringLiteral(
        "select pe.codentrega, p.descricao, pe.codproduto, pe.quantidade, pe.valorunitario, pe.valortotal, pe.observacoes, "
        "pe.impressao, pe.sequencia, pe.cancelado from produtoentrega pe left join produto p on p.codproduto = pe.codproduto "
        "where pe.codentrega = :codentrega order by pe.codproduto, pe.sequencia"));
}

void TRegrasVisualizaEntregas::Abrir() {
    FDM.EmAlteracao = false;
    reler();
    QEntregas.First();
}

void TRegrasVisualizaEntregas::reler() {
    // The code is read before Close, while there is still a row to read it from; on the first
    // opening it is 0 and nothing is looked up.
    const int cod = QEntregas.Active() && !QEntregas.IsEmpty() ? CodAtual() : 0;
    QEntregas.Close();
    QEntregas.ParamByName(QStringLiteral("codcliente"), FCodCliente);
    QEntregas.Open();
    moedas(QEntregas, {"totalprodutos", "taxaentrega", "taxatotalgeral"});
    // In this notation nn stands for the minutes, as mm is already the month.
    QEntregas.FieldByName(QStringLiteral("datahorasolicitacao")).SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    QEntregas.SetIndexFieldNames(QStringLiteral("status;datahorasolicitacao"));
    // The filter is put back before the lookup. With "Aberta" chosen, an order just cancelled is
    // therefore no longer among the visible rows.
    Filtrar(FFiltro);
    if (cod > 0)
        QEntregas.Locate(QStringLiteral("codentrega"), cod);
}

// The status is remembered so that reler can apply it again after each query. The comparison is
// exact, letter case included.
void TRegrasVisualizaEntregas::Filtrar(const QString& Status) {
    FFiltro = Status;
    if (Status.isEmpty()) {
        QEntregas.RemoverFiltro(QStringLiteral("status"));
        return;
    }
    // Status is captured by value because the filter stays in use after this call, when the
    // reference would no longer be valid.
    QEntregas.DefinirFiltro(QStringLiteral("status"),
                            [Status](const dados::Registro& r) { return r.valor(QStringLiteral("status")).toString() == Status; });
}

// Clears the remembered status as well; removing the filter alone would let the next reler bring
// it back.
void TRegrasVisualizaEntregas::Fechou() {
    FFiltro.clear();
    QEntregas.RemoverFiltro(QStringLiteral("status"));
}

int TRegrasVisualizaEntregas::CodAtual() const {
    if (!QEntregas.Active() || QEntregas.IsEmpty())
        return 0;
    return int(QEntregas.FieldByName(QStringLiteral("codentrega")).AsInteger());
}

void TRegrasVisualizaEntregas::Cancelar() {
    CancelarEntrega(FDM, CodAtual(), true);
    reler();
}

void TRegrasVisualizaEntregas::Alterar() {
    FDM.AlterarEntrega(CodAtual(), false);
    reler();
}

void TRegrasVisualizaEntregas::Reabrir() {
    ReabrirEntrega(FDM, CodAtual());
    reler();
}

// The parameter is bound between Close and Open, so the rows are those of the order passed in,
// which need not be the current one.
void TRegrasVisualizaEntregas::AbrirProdutos(int CodEntrega) {
    QProdutos.Close();
    QProdutos.ParamByName(QStringLiteral("codentrega"), CodEntrega);
    QProdutos.Open();
    moedas(QProdutos, {"valorunitario", "valortotal"});
    QProdutos.First();
}

} // namespace mesalto::entrega
