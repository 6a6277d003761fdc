/*
 * Reads, checks and writes the general settings of the order integration. One table of payment
 * kinds drives both reading and writing: position i in the settings' Formas belongs to kind i of
 * that table, and a payment form of 0 means none. Saving repeats the validation and then writes
 * all values in one transaction.
 */
#include "entrega/configuracao_geral_regras.h"
#include "entrega/bairro_regras.h"

#include "domain/controllers/configuracao.h"
#include "domain/controllers/financeiro_controllers.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::entrega {

// Built once, on the first call, and shared by reference afterwards. A new kind needs only its
// label and its column here, as reading and saving both loop over this list.
const QVector<TTipoPagamentoIntegracao>& TiposPagamentoIntegracao() {
    static const QVector<TTipoPagamentoIntegracao> tipos = {
        {QStringLiteral("DINHEIRO"), QStringLiteral("integracao_dinheiro")},
        {QStringLiteral("CARTÃO DE CRÉDITO"), QStringLiteral("integracao_credito")},
        {QStringLiteral("CARTÃO DE DÉBITO"), QStringLiteral("integracao_debito")},
        {QStringLiteral("PIX"), QStringLiteral("integracao_pix")},
        {QStringLiteral("PAGO NA PLATAFORMA (ONLINE)"), QStringLiteral("integracao_online")},
        {QStringLiteral("VALE-REFEIÇÃO"), QStringLiteral("integracao_refeicao")},
        {QStringLiteral("VALE-ALIMENTAÇÃO"), QStringLiteral("integracao_alimentacao")},
        {QStringLiteral("GIFT CARD"), QStringLiteral("integracao_giftcard")},
        {QStringLiteral("CARTEIRA DIGITAL"), QStringLiteral("integracao_carteiradigital")},
        {QStringLiteral("OUTROS (QUALQUER FORMA NÃO RECONHECIDA)"), QStringLiteral("integracao_outros")},
    };
    return tipos;
}

// The entry for code 0 must stay first: IndiceDaForma falls back to position 0.
QVector<TFormaDaLista> FormasPagamentoIntegracao(bd::Conexao& c) {
    QVector<TFormaDaLista> r{{0, QStringLiteral("(nenhuma)")}};
    domain::TController_FormaPagamento ctl(c);
    for (const auto& f : ctl.Listar())
        r.append({f->Codformapagamento, QStringLiteral("%1 - %2").arg(f->Codformapagamento).arg(f->Descricao)});
    return r;
}

// Returns a position, not a code. A saved form that is no longer listed shows as "(nenhuma)"
// instead of leaving an invalid index.
int IndiceDaForma(const QVector<TFormaDaLista>& Formas, int Codigo) {
    for (int i = 0; i < Formas.size(); ++i)
        if (Formas[i].Codigo == Codigo)
            return i;
    return 0;
}

TConfiguracaoGeralIntegracao LerConfiguracaoGeral(bd::Conexao& c) {
    domain::TController_Configuracao2 ctl(c);
    TConfiguracaoGeralIntegracao g;
    g.SolicitarEntregador = ctl.GetIntegracaoSolicitarEntregador();
    g.OcultarBalcao = ctl.GetIntegracaoPainelOcultarBalcao();
    g.RefreshSeg = ctl.GetIntegracaoPainelRefreshSeg();
    g.EtapaPronto = ctl.GetIntegracaoEtapaPronto();
    g.EtapaEmRota = ctl.GetIntegracaoEtapaEmRota();
    g.EtapaFinalizado = ctl.GetIntegracaoEtapaFinalizado();
    // Appended in table order, the order in which GravarConfiguracaoGeral writes them back.
    for (const auto& t : TiposPagamentoIntegracao())
        g.Formas.append(ctl.GetIntegracaoPorCampo(t.Coluna));
    g.DescontoComoPagamento = ctl.GetIntegracaoDescontoComoPagamento();
    g.CodFormaDesconto = ctl.GetIntegracaoCodFormaDesconto();
    g.ImpressaoLocalIntegrador = ctl.GetIntegracaoImpressaoLocalIntegrador();
    g.ImpressaoLocalPainel = ctl.GetIntegracaoImpressaoLocalPainel();
    return g;
}

// "10s" or an empty text gives 0, which ValidarConfiguracaoGeral refuses as below 3, so no
// separate error is needed.
int RefreshDoTexto(const QString& Texto) {
    bool ok = false;
    const int v = Texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Returns the tab along with the message so that the screen can open it; the first problem found
// wins.
TValidacaoConfiguracaoGeral ValidarConfiguracaoGeral(const TConfiguracaoGeralIntegracao& Cfg) {
    // Both ends are accepted: 3 and 600 pass, 2 and 601 do not.
    if (Cfg.RefreshSeg < 3 || Cfg.RefreshSeg > 600)
        return {TAbaConfiguracaoGeral::acGeral, QStringLiteral("Informe o intervalo de atualização do painel em segundos."),
                QStringLiteral("Entre 3 e 600.")};
    // The form matters only while the discount is treated as a payment; with the option off, 0 is
    // valid.
    if (Cfg.DescontoComoPagamento && Cfg.CodFormaDesconto <= 0)
        return {TAbaConfiguracaoGeral::acDesconto, QStringLiteral("Informe a forma de pagamento do desconto da plataforma."), {}};
    return {};
}

void GravarConfiguracaoGeral(bd::Conexao& c, const TConfiguracaoGeralIntegracao& Cfg) {
    // Comes before the transaction is opened, so refused settings leave nothing to undo.
    const auto v = ValidarConfiguracaoGeral(Cfg);
    if (!v.ok())
        throw ErroBairro(v.Mensagem.toStdString());
    domain::TController_Configuracao2 ctl(c);
    bd::Transacao t(c);
    ctl.SetIntegracaoSolicitarEntregador(Cfg.SolicitarEntregador);
    ctl.SetIntegracaoPainelRefreshSeg(Cfg.RefreshSeg);
    ctl.SetIntegracaoPainelOcultarBalcao(Cfg.OcultarBalcao);
    ctl.SetIntegracaoEtapaPronto(Cfg.EtapaPronto);
    ctl.SetIntegracaoEtapaEmRota(Cfg.EtapaEmRota);
    ctl.SetIntegracaoEtapaFinalizado(Cfg.EtapaFinalizado);
    const auto& tipos = TiposPagamentoIntegracao();
    // value(i) gives 0 past the end of the list, so a shorter Formas stores "none" for the
    // remaining kinds instead of reading out of range.
    for (int i = 0; i < tipos.size(); ++i)
        ctl.SetIntegracao(tipos[i].Coluna, Cfg.Formas.value(i));
    ctl.SetIntegracaoDescontoComoPagamento(Cfg.DescontoComoPagamento);
    c.executar(QStringLiteral("update configuracao2 set integracao_codforma_desconto = :f"), {{"f", Cfg.CodFormaDesconto}});
    // The first argument picks the setting: true for the integrator, false for the board, matching
    // the two getters used when reading.
    ctl.SetIntegracaoImpressaoLocal(true, Cfg.ImpressaoLocalIntegrador);
    ctl.SetIntegracaoImpressaoLocal(false, Cfg.ImpressaoLocalPainel);
    // The single confirmation stands last: an exception in any step above skips it, so the
    // settings are not left half changed.
    t.confirmar();
}

} // namespace mesalto::entrega
