/*
 * Cancels one item of a table's order or moves it to another table, showing refusals to the
 * operator and reporting them through the return value. A typed number is resolved to a pointer
 * into the caller's item list, and that pointer is what the cancel and the move receive, so the
 * list has to outlive the call. The table controller does the work and answers with an action
 * object, which the helpers here turn into a verdict and a text.
 */
#include "mesa/classica_item_mesa.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"

namespace mesalto::mesa {

namespace {

domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }

// A null answer counts as a message, so callers can go straight to textoDe, which supplies a text
// for that case.
bool ehMensagem(const std::unique_ptr<domain::TAcaoMesa>& r) {
    return !r || r->Acao == QLatin1String(domain::TAcaoMesa::AcaoMensagem);
}

QString textoDe(const std::unique_ptr<domain::TAcaoMesa>& r) {
    return r ? r->Mensagem : QString::fromUtf8(domain::TAcaoMesa::MensagemSemResposta);
}

} // namespace

// The pointer stays owned by AItens. " 12 " looks for item 12, while "", "12a" and "0" give
// nullptr.
const domain::TProdutoPedido* ItemPorNumero(const ListaItens& AItens, const QString& ATexto) {
    bool ok = false;
    const int n = ATexto.trimmed().toInt(&ok);
    if (!ok || n == 0)
        return nullptr;
    for (const auto& i : AItens)
        if (i && i->Codprodutopedido == n)
            return i.get();
    return nullptr;
}

bool TApagaItemClassico::Confirmar(const domain::TMesa& AMesa, const domain::TProdutoPedido* AItem,
                                   const QString& AFuncionario, const QString& AMotivo, TFoco& AFoco) {
    AFoco = Numero;
    if (!AItem) {
        p.Mensagem(QStringLiteral("Por favor, indique o produto que deseja cancelar"));
        return false;
    }
    // A reason of blanks only counts as missing. With the setting off, an empty reason goes
    // through.
    if (cfg().Ligada(QStringLiteral("motivocancelamentoobrigatorio"), false) && AMotivo.trimmed().isEmpty()) {
        p.Mensagem(QStringLiteral("Motivo cancelamento é de preenchimento obrigatório!"));
        AFoco = Motivo;
        return false;
    }
    AFoco = Nenhum;
    m.AtualizarTotaisPedido(AMesa.Codpedido);
    // The controller gets the item's sequence, not the number the operator typed to find it.
    auto r = m.CancelaItem(AMesa.Codmesa, AMesa.Codpedido, AItem->Sequencia, MotivoComAutorizador(AFuncionario, AMotivo));
    if (ehMensagem(r)) {
        p.Mensagem(textoDe(r));
        return false;
    }
    return true;
}

QVector<TMesaDestinoClassica> MesasDestino(bd::Conexao& AConexao, int ACodMesaOrigem) {
    // Rows are read by position below, so the column order must match TMesaDestinoClassica. A
    // table without an order gets 0 as its order number.
    const auto r = AConexao.executar(
        QStringLiteral("select codmesa, coalesce(codpedido, 0), (rpad(nome, 6, ' ') || ' - ' || status)::varchar(30) "
                       "from mesa where codmesa <> :codmesa order by codmesa"),
        {{QStringLiteral("codmesa"), ACodMesaOrigem}});
    QVector<TMesaDestinoClassica> l;
    l.reserve(r.linhas());
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toInt(), r.valor(i, 2).toString()});
    return l;
}

std::unique_ptr<domain::TMesa> TTransfProdutoClassico::Gravar(const domain::TMesa& AOrigem,
                                                              const domain::TProdutoPedido* AItem, int ACodDestino,
                                                              int ACodVendedorLogado, bool& ASemItem) {
    ASemItem = !AItem;
    if (!AItem) {
        p.Mensagem(QStringLiteral("Por favor, indique o produto que deseja transferir"));
        return nullptr;
    }
    if (ACodDestino <= 0) {
        p.Mensagem(QStringLiteral("Selecione uma mesa."));
        return nullptr;
    }
    auto destino = m.CarregarMesa(ACodDestino);
    // The loaded table must be the one asked for, otherwise the item could land elsewhere.
    if (!destino || destino->Codmesa != ACodDestino) {
        p.Mensagem(QStringLiteral("Selecione uma mesa."));
        return nullptr;
    }
    // Remembers that this call opened the table, so a destination already in use is not handed to
    // the undo callback below.
    bool abriu = false;
    if (destino->Status == QLatin1String("LIVRE")) {
        if (!p.SimNao(QStringLiteral("A ") + m.TipoMesa() + QStringLiteral(" selecionada está livre. ") +
                      QStringLiteral("Deseja abri-la para continuar a transferência do produto?")))
            return nullptr;
        auto a = m.AbrirMesa(ACodDestino, ACodVendedorLogado, 1, {}, {}, {});
        if (ehMensagem(a)) {
            p.Mensagem(textoDe(a));
            return nullptr;
        }
        // The table has to be taken again after opening: the earlier copy was read while it was
        // free, and the undo below needs the current order number.
        destino = a->Mesa ? std::move(a->Mesa) : m.CarregarMesa(ACodDestino);
        abriu = true;
    }
    std::unique_ptr<domain::TAcaoMesa> r;
    QString erro;
    // An exception is turned into text instead of leaving the function, so it reaches the same
    // undo and message as a refused move.
    try {
        r = m.TransferirItem(AOrigem.Codmesa, destino->Codmesa, AItem->Sequencia);
    } catch (const std::exception& e) {
        erro = erros::RegistrarErroOperador(e, QStringLiteral("TTransfProdutoClassico.Gravar"));
    }
    // Success needs both no exception and this exact action. The destination is then read again so
    // the caller sees it as it stands after the move.
    if (erro.isEmpty() && r && r->Acao == QLatin1String(domain::TAcaoMesa::AcaoTransferenciaItemOk)) {
        TController_Mesa::DestruirAcaoMesa(r);
        return m.CarregarMesa(destino->Codmesa);
    }
    // A destination opened only for this move does not stay open and empty.
    if (abriu && d) {
        try {
            d(destino->Codmesa, destino->Codpedido);
        } catch (const std::exception&) {
            // the table stays open with an empty order; the board shows it
        }
    }
    // The text is taken from the answer before the answer is destroyed, so these two steps cannot
    // be swapped.
    p.Mensagem(erro.isEmpty() ? textoDe(r) : erro);
    TController_Mesa::DestruirAcaoMesa(r);
    return nullptr;
}

} // namespace mesalto::mesa
