/*
 * Backs the order queue: it loads the orders and counters of a period, narrows the list by type,
 * status and search text, and runs the operator's action on the current row. Executar maps an
 * action name to one of the order functions and reloads when that function reports a change.
 * Reopening and releasing test the order, ask the operator, then test it again under the row lock,
 * since another terminal can act while a dialog is open. List and counters share De and Ate, while
 * type, status and search narrow the list alone.
 */
#include "entrega/fila_entrega_v2.h"

#include "entrega/fechamento_entrega.h"
#include "entrega/internos.h"
#include "entrega/lancamento_entrega_v2.h"
#include "entrega/recebimento_entrega.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/classica_utilidades.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

namespace mesalto::entrega {

namespace {

// Status of the sale aliased v: dfe_status wins, situacao stands in when that is null or blank,
// and '' means neither is filled. A query that takes this text must have venda joined as v.
const QString SqlSt = QStringLiteral("coalesce(nullif(trim(v.dfe_status), ''), nullif(trim(v.situacao), ''), '')");

// Branch order matters: a status such as "CONTINGENCIA INUTILIZADA" meets the first LIKE and gives
// CONT_INUT, but would give CONTINGENCIA if the plain CONTING test came earlier. No sale gives '',
// a sale with a blank status gives PENDENTE. GerarCupom and LiberarPedidoParaPdvV2 compare with
// these labels, so a renamed label must change there too. QString::arg does not treat %% as an
// escape, so the replace cuts it to a single wildcard.
QString sqlPdvStatus() {
    return QStringLiteral("case when v.codvenda is null then '' "
                          "when upper(%1) like 'CONTING%%' and upper(%1) like '%%INUT%%' then 'CONT_INUT' "
                          "when upper(%1) like 'INUTILIZ%%' then 'INUTILIZADA' "
                          "when upper(%1) like 'CANCEL%%' then 'CANCELADA' "
                          "when upper(%1) like 'CONTING%%' then 'CONTINGENCIA' "
                          "when upper(%1) like 'TRANSMIT%%' then 'TRANSMITIDA' "
                          "when upper(%1) like 'FECHAD%%' then 'FECHADA' "
                          "when %1 = '' then 'PENDENTE' else upper(%1) end")
        .arg(SqlSt)
        .replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// With the daily sequence off, numero is the order code; with it on, it comes from the delivery
// sequence when unified or when the type is ENTREGA, otherwise from the counter sequence.
// podecupom is '1' for a closed order with no sale, or with a blank-status sale of the configured
// till. minutos rounds down and stops at 0: 125 seconds give 2. The configuration joins take one
// row at most, so they cannot multiply orders. Both fragments go into one arg call, so inserted
// text is not scanned again for markers.
QString sqlFila() {
    return QStringLiteral(R"(
select e.codentrega,
       (case when not coalesce(cfg.sequenciadiaria, false) then e.codentrega
             when coalesce(cfg.sequenciaunificada, false) then coalesce(e.sequenciadiariaentrega, 0)
             when e.tipo = 'ENTREGA' then coalesce(e.sequenciadiariaentrega, 0)
             else coalesce(e.sequenciadiariabalcao, 0) end)::text as numero,
       'cód ' || e.codentrega as codigo,
       coalesce(e.tipo, '') as tipo, coalesce(e.status, '') as status,
       coalesce(nullif(e.etapa, ''), 'NOVO') as etapa,
       case coalesce(nullif(e.etapa, ''), 'NOVO') when 'NOVO' then 'NOVO' when 'EM_PREPARO' then 'EM PREPARO'
            when 'PRONTO' then 'PRONTO' when 'DESPACHADO' then 'EM ROTA' when 'FINALIZADO' then 'FINALIZADO'
            when 'IMPORTADO' then 'IMPORTADO' when 'COM_ALERTA' then 'COM ALERTA' when 'ERRO' then 'ERRO'
            when 'CANCELADO' then 'CANCELADO' else e.etapa end as etapatexto,
       coalesce(nullif(e.nomecliente, ''), c.razaosocialnome, '') as cliente,
       ltrim(coalesce(nullif(c.ultimoendereco, ''), c.logradouro, '')
             || case when coalesce(nullif(c.numeroultimoendereco, ''), c.numero, '') <> ''
                     then ', ' || coalesce(nullif(c.numeroultimoendereco, ''), c.numero) else '' end
             || case when coalesce(nullif(c.bairroultimoendereco, ''), c.bairro, '') <> ''
                     then ' - ' || coalesce(nullif(c.bairroultimoendereco, ''), c.bairro) else '' end
             || case when coalesce(c.tempoultimoendereco, '') <> '' then ' - ~' || c.tempoultimoendereco || ' min' else '' end
             || case when coalesce(e.ficha, false) then ' - ficha' else '' end, ' -') as apoio,
       e.datahorasolicitacao,
       coalesce(f.nome, '') || case when coalesce(e.viagem, 0) > 0 then ' - viagem ' || e.viagem else '' end as entregador,
       coalesce(e.totalprodutos, 0) as totalprodutos, coalesce(e.taxaentrega, 0) as taxaentrega,
       coalesce(e.taxatotalgeral, 0) as total,
       greatest(floor(extract(epoch from (cast(:agora as timestamp) - e.datahorasolicitacao)) / 60), 0)::int as minutos,
       coalesce(e.ficha, false) as ficha,
       %1 as pdvstatus,
       case when v.codvenda is null then ''
            else 'venda ' || v.codvenda || case when trim(coalesce(v.ecf, '')) <> '' then ' - cx ' || trim(v.ecf) else '' end
       end as pdvvenda,
       case when upper(coalesce(e.status, '')) = 'FECHADA'
                 and (v.codvenda is null or (%2 = '' and v.codcaixa = cfg2.app_codcaixa)) then '1' else '0' end as podecupom,
       coalesce(e.codcliente, 0) as codcliente
  from entrega e
  left join cliente c on c.codcliente = e.codcliente
  left join funcionario f on f.codfuncionario = e.codfuncionarioentrega
  left join venda v on v.codvenda = e.codvenda
  left join (select sequenciadiaria, sequenciaunificada from configuracao order by codconfiguracao limit 1) cfg on true
  left join (select app_codcaixa from configuracao2 order by codconfiguracao limit 1) cfg2 on true
 where e.datahorasolicitacao between :de and :ate
   and (:tipo = '' or e.tipo = :tipo)
   and (:status = '' or upper(e.status) = upper(:status))
 order by e.datahorasolicitacao desc, e.codentrega desc)")
        .arg(sqlPdvStatus(), SqlSt);
}

// Returns one row per counter, keyed by prefix: T_ plus the type as stored, S_ plus the status in
// upper case, and TOTAL. Three open and two closed orders give S_ABERTA 3, S_FECHADA 2 and TOTAL
// 5. A type or status without orders in the period has no row, while TOTAL comes back even when it
// is 0.
const QString SqlResumo = QStringLiteral(R"(
with p as (select tipo, status from entrega where datahorasolicitacao between :de and :ate)
select 'T_' || coalesce(tipo, '') as chave, count(*)::int as qtd from p group by 1
union all select 'S_' || upper(coalesce(status, '')), count(*)::int from p group by 1
union all select 'TOTAL', count(*)::int from p)");

// A type other than BALCAO, the empty one included, is labelled as a delivery.
QString numeroDe(const QString& ATipo, const QString& ANumero) {
    return (ATipo.compare(QLatin1String("BALCAO"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Balcão ")
                                                                              : QStringLiteral("Entrega ")) +
           ANumero;
}

// Snapshot of the columns that decide whether an order may be cancelled or reopened. The defaults
// describe an order that was not found; a null code in the table also reads as 0, so "> 0" tests
// for a link.
struct EstadoEntrega {
    bool existe = false;
    QString status, tipo;
    int codintegracao = 0, codvenda = 0;
};

// ATravar adds "for update", which holds the row until the surrounding transaction ends. Pass true
// only inside a bd::Transacao, otherwise the lock does not last until the write it is meant to
// protect.
EstadoEntrega lerEstado(bd::Conexao& c, int ACod, bool ATravar) {
    const auto r = c.executar(QStringLiteral("select coalesce(status, ''), coalesce(tipo, ''), coalesce(codintegracao, 0), "
                                             "coalesce(codvenda, 0) from entrega where codentrega = :e") +
                                  (ATravar ? QStringLiteral(" for update") : QString()),
                              {{QStringLiteral("e"), ACod}});
    // No row gives the default snapshot with existe false and an empty status, which callers must
    // not take for an open order.
    if (!r.linhas())
        return {};
    return {true, r.valor(0, 0).toString(), r.valor(0, 1).toString(), r.valor(0, 2).toInt(), r.valor(0, 3).toInt()};
}

// Status texts are compared without regard to case, so "Fechada" and "FECHADA" are the same state.
// QLatin1String reads b as Latin-1, so keep the literals passed here plain ASCII.
bool igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Accepts both a null pointer and an empty function, so the order functions can run without a
// screen to notify.
void avisar(const mesa::TAvisoV2* AAviso, const QString& ATexto, mesa::TTomAvisoV2 ATom) {
    if (AAviso && *AAviso)
        (*AAviso)(ATexto, ATom);
}

// The print bracket with the overlay: a printer never blocks the screen silently.
template <typename F> void imprimindo(const QString& ATexto, F&& f) {
    mesa::InstalarDialogosImpressaoV2();
    mesa::MostrarAguarde(ATexto, QStringLiteral("aguarde a impressora"));
    // The overlay and the print dialogs must go away on failure as well, or the screen would stay
    // covered; the exception then travels on to the caller.
    try {
        f();
    } catch (...) {
        mesa::EsconderAguarde();
        mesa::RemoverDialogosImpressaoV2();
        throw;
    }
    mesa::EsconderAguarde();
    mesa::RemoverDialogosImpressaoV2();
}

} // namespace

// Brings typed text and customer names to one form, so that " JOÃO " and "joao" both become
// "joao". The search compares correctly only if both sides pass through here.
QString NormalizarBusca(const QString& ATexto) {
    // de and para are read in parallel: the letter at position i of de becomes the one at position
    // i of para. Both have 26 letters; adding to one without the other shifts the mapping or reads
    // past the end.
    static const QString de = QStringLiteral("áàãâäéèêëíìîïóòõôöúùûüçñýÿ");
    static const QString para = QStringLiteral("aaaaaeeeeiiiiooooouuuucnyy");
    // Lower-casing comes first because the table lists lower-case letters only; "Ã" is found there
    // only after becoming "ã".
    QString s = ATexto.trimmed().toLower();
    for (auto& ch : s) {
        const int i = de.indexOf(ch);
        if (i >= 0)
            ch = para[i];
    }
    return s;
}

// Returns true once the operator has confirmed and the entry screen has returned, whether or not
// an item changed, so the caller reloads. False means refused or given up.
bool AlterarPedidoEntregaV2(TDMEntrega& DM, int ACodEntrega) {
    if (ACodEntrega <= 0)
        return false;
    // Status() is read from what this call loads, so the load has to come before the two refusals.
    DM.CarregarEntrega(ACodEntrega);
    const QString s = DM.Status();
    if (igual(s, "Cancelada")) {
        mesa::InformarV2(QStringLiteral("Alterar pedido"), QStringLiteral("Este pedido está cancelado — não dá para alterar."));
        return false;
    }
    if (igual(s, "Fechada")) {
        mesa::InformarV2(QStringLiteral("Alterar pedido"), QStringLiteral("Este pedido está fechado — não dá para alterar."));
        return false;
    }
    auto* d = mesa::DialogosV2();
    if (!d || !d->Confirmar(QStringLiteral("Alterar pedido"), QStringLiteral("Deseja alterar o pedido nº %1?").arg(ACodEntrega),
                            QStringLiteral("Alterar"), QStringLiteral("Os itens voltam a ficar abertos para mudança."),
                            false, QStringLiteral("Cancelar")))
        return false;
    // The flag covers just the time the entry screen is open. It is lowered on the exception path
    // too, otherwise DM would go on treating later orders as being altered.
    DM.EmAlteracao = true;
    try {
        if (AbridorLancamentoEntregaV2)
            AbridorLancamentoEntregaV2(ACodEntrega);
    } catch (...) {
        DM.EmAlteracao = false;
        throw;
    }
    DM.EmAlteracao = false;
    return true;
}

// The steps run from cheap to final: refuse by status, look for money received, authorise, ask the
// reason, then cancel. True means the list is out of date, which includes the case where another
// terminal got there first.
bool CancelarPedidoEntregaV2(TDMEntrega& DM, int ACodEntrega, const mesa::TAvisoV2* AAviso) {
    if (ACodEntrega <= 0)
        return false;
    auto& c = DM.Conexao();
    // CancelarEntregaAbertaV2 further down receives DM and no order code, so the order has to be
    // loaded into DM beforehand.
    DM.CarregarEntrega(ACodEntrega);
    // This read takes no lock, because dialogs follow and a row must not stay locked while the
    // operator thinks. It serves for early refusals; the result of the cancel call decides in the
    // end.
    const EstadoEntrega e = lerEstado(c, ACodEntrega, false);
    if (igual(e.status, "Cancelada")) {
        avisar(AAviso, QStringLiteral("Este pedido já está cancelado."), mesa::TTomAvisoV2::taAlerta);
        return false;
    }
    if (igual(e.status, "Fechada")) {
        mesa::InformarV2(QStringLiteral("Cancelar pedido"), QStringLiteral("Pedido fechado não se cancela."));
        return false;
    }
    // An order that already took money is cancelled only with a supervisor
    // and a reason, and the screen names the money to give back.
    const TDinheiroDoCancelamento recebido = LerDinheiroDoCancelamento(c, ACodEntrega);
    const bool pago = recebido.Devolve();
    QString nome;
    // pago is tested first, so money received demands authorisation even with the setting off. An
    // unpaid order asks for it only when cancelarcomsenha is on. nome receives the authoriser and
    // later joins the reason text.
    if ((pago || internos::ligada(c, "configuracao", "cancelarcomsenha")) &&
        !mesa::PedirAutorizacaoV2(mesa::TCTipoUsuario::TCCancelamentoEntrega, nome))
        return false;
    // Without a reason dialog installed nothing is cancelled, even where the reason would be
    // optional.
    if (!mesa::AbridorMotivoCancelamentoV2)
        return false;
    const QString consequencia =
        QStringLiteral("O pedido sai da fila e o que foi baixado volta para o estoque.") + recebido.Consequencia();
    QString motivo;
    // For a paid order both the reason field and its obligation are switched on regardless of
    // configuration; otherwise the two settings decide separately.
    if (!mesa::AbridorMotivoCancelamentoV2(
            QStringLiteral("Cancelar pedido"), QStringLiteral("Pedido"),
            numeroDe(e.tipo, QString::number(ACodEntrega)), consequencia,
            pago || internos::ligada(c, "configuracao2", "rest_entrega_motivocancelamento"),
            pago || internos::ligada(c, "configuracao2", "rest_entrega_motivocancelamentoobrigatorio"), motivo,
            QStringLiteral("Cancelar pedido"), true, QString()))
        return false;
    // Does not depend on the dialog to enforce the obligation: a reason made of spaces alone also
    // stops the cancellation of a paid order.
    if (pago && motivo.trimmed().isEmpty()) {
        mesa::InformarV2(QStringLiteral("Cancelar pedido"), QStringLiteral("Informe o motivo do cancelamento."));
        return false;
    }
    const QString texto = mesa::MotivoComAutorizador(nome, motivo);
    bool ok = false;
    // What goes back is read again under the order's lock, before its
    // payments are undone: a payment taken meanwhile elsewhere is in it.
    domain::venda::TRecebimentoPedido devolvido;
    // The callback fills devolvido during the cancellation, so the success notice names the
    // amounts read then and not those of recebido, which may have aged while the dialogs were
    // open.
    imprimindo(QStringLiteral("Cancelando o pedido..."), [&] {
        ok = CancelarEntregaAbertaV2(DM, texto, true, [&] { devolvido = LerRecebimentoEntrega(c, ACodEntrega); });
    });
    if (!ok) {
        // The order changed elsewhere, so this still returns true: the caller then reloads and
        // shows the real status. devolvido is not used on this path.
        mesa::InformarV2(QStringLiteral("Cancelar pedido"), QStringLiteral("O pedido não foi cancelado."),
                         QStringLiteral("Ele foi fechado ou cancelado em outro terminal."));
        return true;
    }
    avisar(AAviso, QStringLiteral("Pedido nº %1 cancelado.").arg(ACodEntrega) + TextoDevolucao(devolvido),
           mesa::TTomAvisoV2::taSucesso);
    return true;
}

// Puts a closed order back to "Aberta" at stage PRONTO. Orders linked to an integration or to a
// sale are refused. Returns true only after the commit.
bool ReabrirPedidoEntregaV2(TDMEntrega& DM, int ACodEntrega, const mesa::TAvisoV2* AAviso) {
    if (ACodEntrega <= 0)
        return false;
    auto& c = DM.Conexao();
    // Shared by the read before the password and the one under the lock, so both apply the same
    // rules. It shows the message itself and returns true to refuse. Cancelled is tested first
    // because the next test would otherwise report a cancelled order as already open.
    const auto recusa = [&](const EstadoEntrega& e) -> bool {
        if (igual(e.status, "Cancelada")) {
            mesa::InformarV2(QStringLiteral("Reabrir pedido"), QStringLiteral("Pedido cancelado não se reabre."));
            return true;
        }
        if (!igual(e.status, "Fechada")) {
            avisar(AAviso, QStringLiteral("Este pedido já está aberto."), mesa::TTomAvisoV2::taAlerta);
            return true;
        }
        if (e.codintegracao > 0) {
            mesa::InformarV2(QStringLiteral("Reabrir pedido"), QStringLiteral("Pedido de plataforma não se reabre."),
                             QStringLiteral("A plataforma já recebeu o pedido como finalizado."));
            return true;
        }
        if (e.codvenda > 0) {
            mesa::InformarV2(QStringLiteral("Reabrir pedido"), QStringLiteral("O cupom fiscal já foi emitido."),
                             QStringLiteral("O pedido tem venda (cupom fiscal ou importação no PDV) e não se reabre por aqui."));
            return true;
        }
        return false;
    };
    const EstadoEntrega e = lerEstado(c, ACodEntrega, false);
    if (!e.existe || recusa(e))
        return false;
    if (internos::ligada(c, "configuracao2", "restsenhaadmreabrirmesa") &&
        !mesa::AutorizarV2(mesa::TCTipoUsuario::TCAdministrador))
        return false;
    // Declared outside the block because it is set inside the transaction and needed after it has
    // ended.
    bool preparou = false;
    {
        // The block limits how long the row stays locked: the password prompt is already over and
        // the notices come after it. The refusals inside return before the update, so they write
        // nothing.
        bd::Transacao t(c);
        // Read again under the lock: a sale or a reopening from another terminal meanwhile refuses.
        const EstadoEntrega agora = lerEstado(c, ACodEntrega, true);
        if (!agora.existe || recusa(agora))
            return false;
        // The closing time is cleared together with the status, so an open order does not keep
        // one. The stage clock restarts with the application's time from Relogio.
        c.executar(QStringLiteral("update entrega set status = 'Aberta', datahorafechamento = null, etapa = 'PRONTO', "
                                  "datahoraetapa = :agora where codentrega = :e"),
                   {{QStringLiteral("agora"), Relogio::agora()}, {QStringLiteral("e"), ACodEntrega}});
        // The notification is prepared before the commit, within the same transaction as the
        // status change; the dashboard is told only after the commit, so it never hears of a
        // reopening that did not take effect.
        preparou = DM.Notificar(ACodEntrega, QStringLiteral("ABERTURA"));
        t.confirmar();
    }
    if (preparou)
        DM.DashboardConfirmado();
    avisar(AAviso, QStringLiteral("Pedido nº %1 reaberto: está em Prontos.").arg(ACodEntrega), mesa::TTomAvisoV2::taSucesso);
    return true;
}

// Unlinks the sale from the order so the PDV can import it again, and records who allowed it. A
// sale that is transmitted or in contingency blocks this, since a second import would produce a
// second fiscal sale.
bool LiberarPedidoParaPdvV2(TDMEntrega& DM, int ACodEntrega, const mesa::TAvisoV2* AAviso) {
    if (ACodEntrega <= 0)
        return false;
    auto& c = DM.Conexao();
    // The inner join makes "no sale" come back as no row at all, which is the first case recusa
    // tests.
    const QString sqlVenda = QStringLiteral("select v.codvenda, %1 from entrega e join venda v on v.codvenda = e.codvenda "
                                            "where e.codentrega = :e")
                                 .arg(sqlPdvStatus());
    // Statuses outside these three pass, among them PENDENTE, CANCELADA and INUTILIZADA. CONT_INUT
    // is refused together with the contingency it came from.
    const auto recusa = [&](const bd::Resultado& r) -> bool {
        if (!r.linhas()) {
            mesa::InformarV2(QStringLiteral("Liberar para o PDV"), QStringLiteral("Este pedido não tem venda para liberar."));
            return true;
        }
        const QString st = r.valor(0, 1).toString();
        if (st == QLatin1String("TRANSMITIDA") || st == QLatin1String("CONTINGENCIA") || st == QLatin1String("CONT_INUT")) {
            mesa::InformarV2(QStringLiteral("Liberar para o PDV"), QStringLiteral("A venda tem cupom fiscal emitido."),
                             QStringLiteral("Liberar o pedido abriria uma segunda venda fiscal do mesmo pedido."));
            return true;
        }
        return false;
    };
    const auto antes = c.executar(sqlVenda, {{QStringLiteral("e"), ACodEntrega}});
    if (recusa(antes))
        return false;
    // Reading row 0 is possible because recusa has already turned away an empty result.
    const int codVenda = antes.valor(0, 0).toInt();
    QString nome;
    int codFuncionario = 0;
    auto* d = mesa::DialogosV2();
    if (!d || !d->Autorizar(mesa::TCTipoUsuario::TCAdministrador, codFuncionario, nome))
        return false;
    if (!d->Confirmar(QStringLiteral("Liberar para o PDV"),
                      QStringLiteral("Liberar o pedido nº %1 para importar no PDV?").arg(ACodEntrega),
                      QStringLiteral("Liberar"),
                      QStringLiteral("A venda %1 deixa de estar ligada ao pedido e o PDV poderá importá-lo de novo.").arg(codVenda),
                      true, QStringLiteral("Voltar")))
        return false;
    {
        bd::Transacao t(c);
        // The lock comes before the second read; the other way round, the link could still change
        // between the check and the update.
        internos::travarEntrega(c, ACodEntrega);
        // Must be read before the update: once codvenda is null the join finds nothing, and the
        // log row would lack its sale number.
        const auto agora = c.executar(sqlVenda, {{QStringLiteral("e"), ACodEntrega}});
        if (recusa(agora))
            return false;
        c.executar(QStringLiteral("update entrega set codvenda = null where codentrega = :e"), {{QStringLiteral("e"), ACodEntrega}});
        // The log row shares the transaction with the unlinking, so neither is stored without the
        // other. An authoriser without a code is stored as null instead of 0, and the name is cut
        // to 100 characters.
        c.executar(QStringLiteral("insert into entrega_liberacao_pdv (codentrega, codvenda, codfuncionario, nomefuncionario, "
                                  "datahora) values (:e, :v, :f, :n, :agora)"),
                   {{QStringLiteral("e"), ACodEntrega},
                    {QStringLiteral("v"), agora.valor(0, 0).toInt()},
                    {QStringLiteral("f"), codFuncionario > 0 ? QVariant(codFuncionario) : QVariant()},
                    {QStringLiteral("n"), nome.left(100)},
                    {QStringLiteral("agora"), Relogio::agora()}});
        t.confirmar();
    }
    avisar(AAviso, QStringLiteral("Pedido liberado para importar no PDV de novo."), mesa::TTomAvisoV2::taSucesso);
    return true;
}

TRegrasFilaEntregaV2::TRegrasFilaEntregaV2(TDMEntrega& ADM, mesa::TAvisoV2 AAviso)
    : QFila(ADM.Conexao()), QResumo(ADM.Conexao()), FDM(ADM), FAviso(std::move(AAviso)) {
    // Only the texts are set here; the parameters are bound at each opening, so nothing is queried
    // before Abrir or another reload.
    QFila.SetSQL(sqlFila());
    QResumo.SetSQL(SqlResumo);
}

void TRegrasFilaEntregaV2::aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom) const {
    if (FAviso)
        FAviso(ATexto, ATom);
}

// Starts on today with no status filter. A search text from before is kept, and AbrirFila applies
// it again.
void TRegrasFilaEntregaV2::Abrir(const QString& ATipoInicial) {
    FTipo = ATipoInicial;
    FStatus.clear();
    const QDate hoje = Relogio::hoje();
    De = QDateTime(hoje, QTime(0, 0));
    Ate = QDateTime(hoje, QTime(23, 59));
    Recarregar();
}

void TRegrasFilaEntregaV2::Recarregar() {
    AtualizarContadores();
    AbrirFila();
}

// Binds the period and nothing else, so the counters keep describing the whole period while the
// operator switches type or status.
void TRegrasFilaEntregaV2::AtualizarContadores() {
    QResumo.Close();
    // The bounds are widened to whole minutes, as in AbrirFila: an end of 23:59 becomes
    // 23:59:59.999, so an order placed at 23:59:30 is still inside the inclusive "between". Keep
    // both places equal or the counters will disagree with the list.
    QResumo.ParamByName(QStringLiteral("de"), QDateTime(De.date(), QTime(De.time().hour(), De.time().minute(), 0, 0)));
    QResumo.ParamByName(QStringLiteral("ate"), QDateTime(Ate.date(), QTime(Ate.time().hour(), Ate.time().minute(), 59, 999)));
    QResumo.Open();
    // Cleared first because a type or status that dropped to zero returns no row and would
    // otherwise keep its old count.
    FContadores.clear();
    for (QResumo.First(); !QResumo.Eof(); QResumo.Next())
        FContadores.insert(QResumo.FieldByName(QStringLiteral("chave")).AsString(),
                           int(QResumo.FieldByName(QStringLiteral("qtd")).AsInteger()));
}

void TRegrasFilaEntregaV2::AbrirFila() {
    // Taken before Close, while there is still a current row, so the cursor can return to the same
    // order after the reload.
    const int atual = CodAtual();
    QFila.Close();
    // The search filter comes off before opening so that FTotalFila counts the rows the query
    // returned and not the matches. DefinirBusca puts the filter back, and the cursor is placed
    // last, on the filtered list.
    QFila.RemoverFiltro(QStringLiteral("busca"));
    QFila.ParamByName(QStringLiteral("de"), QDateTime(De.date(), QTime(De.time().hour(), De.time().minute(), 0, 0)));
    QFila.ParamByName(QStringLiteral("ate"), QDateTime(Ate.date(), QTime(Ate.time().hour(), Ate.time().minute(), 59, 999)));
    QFila.ParamByName(QStringLiteral("tipo"), FTipo);
    QFila.ParamByName(QStringLiteral("status"), FStatus);
    QFila.ParamByName(QStringLiteral("agora"), Relogio::agora());
    QFila.Open();
    FTotalFila = QFila.RecordCount();
    DefinirBusca(FBuscaTexto);
    if (atual > 0)
        QFila.Locate(QStringLiteral("codentrega"), atual);
}

// A tag other than 1 or 2 gives an empty type, which the query reads as no restriction. The
// counters are left alone because they do not depend on the type.
void TRegrasFilaEntregaV2::DefinirTipoPorTag(int ATag) {
    FTipo = ATag == 1 ? QStringLiteral("BALCAO") : ATag == 2 ? QStringLiteral("ENTREGA") : QString();
    AbrirFila();
}

// Tags 1 to 3 choose a status and other values lift the restriction, while the chosen type stays
// in force.
void TRegrasFilaEntregaV2::DefinirStatusPorTag(int ATag) {
    FStatus = ATag == 1 ? QStringLiteral("Aberta") : ATag == 2 ? QStringLiteral("Fechada") : ATag == 3 ? QStringLiteral("Cancelada") : QString();
    AbrirFila();
}

// Digits alone search by number, other text by customer name. It filters the rows already loaded
// and runs no query, so typing is cheap. "15" finds an order numbered 15 and also the one whose
// code is 15.
void TRegrasFilaEntregaV2::DefinirBusca(const QString& ATexto) {
    FBuscaTexto = ATexto;
    FBusca = NormalizarBusca(ATexto);
    FBuscaNumero = false;
    if (!FBusca.isEmpty()) {
        // toLongLong also accepts a sign, so "-5" would pass as a number without the digit test. A
        // run of digits too long for 64 bits fails ok and is searched as a name.
        bool digitos = true;
        for (QChar ch : FBusca)
            digitos = digitos && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        bool ok = false;
        const qint64 n = FBusca.toLongLong(&ok);
        FBuscaNumero = digitos && ok;
        FNumeroBuscado = n;
    }
    // With the list still closed the text is only remembered; AbrirFila calls this again once the
    // rows are there.
    if (!QFila.Active())
        return;
    if (FBusca.isEmpty()) {
        QFila.RemoverFiltro(QStringLiteral("busca"));
        return;
    }
    // The filter outlives this call, so it captures copies and stays independent of later changes
    // to the members.
    const QString busca = FBusca;
    const bool numero = FBuscaNumero;
    const qint64 alvo = FNumeroBuscado;
    QFila.DefinirFiltro(QStringLiteral("busca"), [busca, numero, alvo](const dados::Registro& r) {
        if (numero) {
            bool ok = false;
            const qint64 n = r.valor(QStringLiteral("numero")).toString().toLongLong(&ok);
            // A number that does not parse becomes -1, which cannot equal a target made of digits
            // alone.
            return (ok ? n : -1) == alvo || r.valor(QStringLiteral("codentrega")).toLongLong() == alvo;
        }
        return NormalizarBusca(r.valor(QStringLiteral("cliente")).toString()).contains(busca);
    });
}

// With a search on, the title shows matches out of loaded rows, for example "(3 de 40)"; the first
// figure follows the filter and the second does not.
QString TRegrasFilaEntregaV2::Titulo() const {
    if (BuscaAtiva())
        return QStringLiteral("Pedidos   (%1 de %2)").arg(QFila.Active() ? QFila.RecordCount() : 0).arg(FTotalFila);
    return QStringLiteral("Pedidos   (%1)").arg(FTotalFila);
}

QString TRegrasFilaEntregaV2::TextoVazio() const {
    return BuscaAtiva() ? QStringLiteral("Nenhum pedido com \"") + FBuscaTexto.trimmed() + QStringLiteral("\"")
                        : QStringLiteral("Nenhum pedido no período");
}

QString TRegrasFilaEntregaV2::SubtextoVazio() const {
    return BuscaAtiva() ? QStringLiteral("nome do cliente, nº do pedido ou código — Esc limpa")
                        : QStringLiteral("F2 abre um balcão, F4 uma entrega");
}

// Returns 0 for a closed or empty list, and callers treat 0 as no order selected.
int TRegrasFilaEntregaV2::CodAtual() const {
    if (!QFila.Active() || QFila.IsEmpty())
        return 0;
    return int(QFila.FieldByName(QStringLiteral("codentrega")).AsInteger());
}

QString TRegrasFilaEntregaV2::texto(const char* ACampo) const { return QFila.FieldByName(QLatin1String(ACampo)).AsString(); }

// Fills ACod even when it fails, and shows the notice itself, so callers just return.
bool TRegrasFilaEntregaV2::linhaExigida(int& ACod) {
    ACod = CodAtual();
    if (ACod > 0)
        return true;
    aviso(QStringLiteral("Escolha um pedido na lista."), mesa::TTomAvisoV2::taAlerta);
    return false;
}

// Opens the fiscal coupon when the loaded row allows it, otherwise explains the refusal. The
// decision uses podecupom as it stood at the last reload.
bool TRegrasFilaEntregaV2::GerarCupom() {
    int cod = 0;
    if (!linhaExigida(cod))
        return false;
    if (texto("podecupom") == QLatin1String("1")) {
        const QString rotulo = numeroDe(texto("tipo"), texto("numero"));
        return AbridorCupomEntregaV2 &&
               AbridorCupomEntregaV2(cod, rotulo, QFila.FieldByName(QStringLiteral("total")).AsFloat());
    }
    // The order of the tests picks the message. A closed order without a sale never gets here,
    // since its podecupom is '1'. A closed order whose sale has a blank status but belongs to
    // another till is PENDENTE and falls to the last message.
    if (!igual(texto("status"), "FECHADA"))
        mesa::InformarV2(QStringLiteral("Cupom fiscal"), QStringLiteral("Só o pedido fechado gera o cupom fiscal."));
    else if (texto("pdvstatus") != QLatin1String("PENDENTE"))
        mesa::InformarV2(QStringLiteral("Cupom fiscal"), QStringLiteral("Este pedido já tem cupom fiscal."));
    else
        mesa::InformarV2(QStringLiteral("Cupom fiscal"), QStringLiteral("O pedido foi importado no PDV."),
                         QStringLiteral("O cupom sai por lá."));
    return false;
}

// Returns true, after reloading, when the action may have changed the list. Actions that need no
// row are tested first; linhaExigida then sits in the chain as a gate, and the branches after it
// can count on cod. An unknown name ends as false.
bool TRegrasFilaEntregaV2::Executar(const QString& AAcao) {
    bool mudou = false;
    int cod = 0;
    const mesa::TAvisoV2* av = &FAviso;
    if (AAcao == QLatin1String("novobalcao") || AAcao == QLatin1String("ficha") || AAcao == QLatin1String("fichalote") ||
        AAcao == QLatin1String("novaentrega")) {
        // Both ficha actions create a BALCAO order with the ficha mark, and
        // bloqueaemissaofichabalcao stops them before an order exists.
        const bool ficha = AAcao != QLatin1String("novobalcao") && AAcao != QLatin1String("novaentrega");
        if (ficha && internos::ligada(FDM.Conexao(), "configuracao2", "bloqueaemissaofichabalcao")) {
            mesa::InformarV2(QStringLiteral("Ficha"), QStringLiteral("Venda de ficha bloqueada na configuração."));
            return false;
        }
        mudou = NovoPedidoEntregaV2(FDM, AAcao == QLatin1String("novaentrega") ? QStringLiteral("ENTREGA")
                                                                             : QStringLiteral("BALCAO"),
                                    ficha) > 0;
    } else if (AAcao == QLatin1String("fecharlote")) {
        // Authorisation is asked before the batch dialog opens, and a result of 0 orders closed
        // skips the reload.
        mudou = mesa::AutorizarV2(mesa::TCTipoUsuario::TCAdministrador) && AbridorFecharEmLoteV2 &&
                AbridorFecharEmLoteV2() > 0;
    } else if (!linhaExigida(cod)) {
        return false;
    } else if (AAcao == QLatin1String("editar")) {
        mudou = AlterarPedidoEntregaV2(FDM, cod);
    } else if (AAcao == QLatin1String("entregador")) {
        mudou = FDM.InformarEntregador(cod, true);
    } else if (AAcao == QLatin1String("imprimir")) {
        // Reprinting leaves mudou false: it alters nothing in the queue, so the list is not
        // queried again.
        if (igual(texto("status"), "Cancelada")) {
            aviso(QStringLiteral("Pedido cancelado não tem guia para reimprimir."), mesa::TTomAvisoV2::taAlerta);
            return false;
        }
        imprimindo(QStringLiteral("Imprimindo a guia..."), [&] {
            if (FDM.Portas.ImprimirGuiaEntrega)
                FDM.Portas.ImprimirGuiaEntrega(cod);
        });
        aviso(QStringLiteral("Guia enviada para a impressora."), mesa::TTomAvisoV2::taSucesso);
    } else if (AAcao == QLatin1String("producao")) {
        if (igual(texto("status"), "Cancelada")) {
            aviso(QStringLiteral("Pedido cancelado não tem produção para reimprimir."), mesa::TTomAvisoV2::taAlerta);
            return false;
        }
        imprimindo(QStringLiteral("Imprimindo a produção..."), [&] {
            if (FDM.Portas.ImprimirGuiaProducao)
                FDM.Portas.ImprimirGuiaProducao(cod, false, true, false);
        });
        aviso(QStringLiteral("Produção enviada para a impressora."), mesa::TTomAvisoV2::taSucesso);
    } else if (AAcao == QLatin1String("cancelar")) {
        mudou = CancelarPedidoEntregaV2(FDM, cod, av);
    } else if (AAcao == QLatin1String("fechar")) {
        // Uses the print dialogs without the waiting overlay of imprimindo. They are removed on
        // the exception path as well, so they do not stay installed for later actions.
        mesa::InstalarDialogosImpressaoV2();
        try {
            mudou = FecharPedidoEntregaV2(FDM, cod, true);
        } catch (...) {
            mesa::RemoverDialogosImpressaoV2();
            throw;
        }
        mesa::RemoverDialogosImpressaoV2();
    } else if (AAcao == QLatin1String("reabrir")) {
        mudou = ReabrirPedidoEntregaV2(FDM, cod, av);
    } else if (AAcao == QLatin1String("liberarpdv")) {
        mudou = LiberarPedidoParaPdvV2(FDM, cod, av);
    } else if (AAcao == QLatin1String("cupom")) {
        mudou = GerarCupom();
    }
    // Counters and list are refreshed together, since an action can move an order from one status
    // to another.
    if (mudou)
        Recarregar();
    return mudou;
}

} // namespace mesalto::entrega
