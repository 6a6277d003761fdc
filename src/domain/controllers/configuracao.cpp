/*
 * Reads and writes the settings rows of configuracao and configuracao2, mostly one column per
 * call, through the internos helpers. Getters are stamped out by macros over um and leniente, or
 * call protegido; these differ in how they treat an empty table or an error. Most setters pass one
 * column term to gravar, which pairs it with the condition from todasAsLinhas; the export stamp
 * instead targets a single row by its code. The logo and the take-away switches are read with
 * plain SQL. Both controllers hold nothing but a connection reference, so the connection must
 * outlive them and calls need no particular order.
 */
#include "domain/controllers/configuracao.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/internos/termos_bd.h"
#include "plataforma/nucleo/relogio.h"

#include <stdexcept>

namespace mesalto::domain {

using orm::TCampoValor;
using orm::TCVWhere;

namespace {

// Every row: the settings tables hold one row, and the setters write them all.
std::vector<TCampoValor> todasAsLinhas() {
    // The condition is codconfiguracao >= 0: a row numbered 0 is included, and the setters rely on
    // no row having a negative or NULL code.
    return {TCampoValor::NewInteger(QStringLiteral("codconfiguracao"), 0, TCVWhere::twMaiorIgual)};
}

} // namespace

// --- configuracao ----------------------------------------------------------

template <class V>
V TController_Configuracao::um(const char* prop, V TConfiguracao::*membro) {
    // Only the named property is requested, so prop and membro must mean the same one; another
    // member of this entity would not hold the stored value. The pointer is dereferenced unchecked
    // because primeiraLinha throws on an empty table instead of returning nothing.
    auto e = internos::primeiraLinha<TConfiguracao>(m_c, QString(), {}, {QString::fromLatin1(prop)});
    return (*e).*membro;
}

// coluna is the lower-case database column, not the property name that um takes:
// "contingenciaforcada" here, "ContingenciaForcada" there. In the first list twIgual marks an
// assignment, in the second list the terms are conditions.
void TController_Configuracao::gravar(const char* coluna, bool valor) {
    internos::atualizarPorTermos<TConfiguracao>(
        m_c, {TCampoValor::NewBoolean(QString::fromLatin1(coluna), valor, TCVWhere::twIgual)}, todasAsLinhas());
}

// Prop supplies both the text and the member pointer, so the two cannot drift apart and a misspelt
// property fails to compile. um deduces its type from the member, not from Tipo: declaring int for
// a double member would compile and drop the fraction.
#define QV_CFG(Tipo, Metodo, Prop) \
    Tipo TController_Configuracao::Metodo() { return um(#Prop, &TConfiguracao::Prop); }

// Each getter here costs its own query, so code that needs several columns at once is better
// served by one partial entity, as GetConfigDanfeNfce does.
QV_CFG(bool, EmContingenciaForcada, ContingenciaForcada)
QV_CFG(bool, ReduzirIcmsBasePisCofins, ReduzirIcmsBasePisCofins)
QV_CFG(bool, BaixaEstoqueRestaurante, UtilizarBaixaEstoqueRestaurante)
QV_CFG(bool, BaixaComposicao, UtilizaBaixaAutomaticaComposicao)
QV_CFG(bool, EstoqueNegativo, EstoqueNegativo)
QV_CFG(bool, ProdBaixarDireto, ProdBaixarDireto)
QV_CFG(bool, CalculaComissao, Calculacomissao)
QV_CFG(double, ComissaoPedido, ComissaoPedido)
QV_CFG(bool, PdvVisualizarImpressoes, PdvVisualizarImpressoes)
QV_CFG(bool, VenderReceitaProduto, VenderReceitaProduto)
QV_CFG(bool, ImprimirGuiaCancelamento, ImprimirGuiaCancelamento)
QV_CFG(bool, PermitirLancarItensMesaConta, PermitirLancarItensMesaConta)
QV_CFG(bool, MesaFuncionario, MesaFuncionario)
QV_CFG(bool, GravarObsPedidoComandaMobile, GravarObsPedidoComandaMobile)
QV_CFG(bool, ImprimeGuiaTransfMesa, ImprimeGuiaTransfMesa)
QV_CFG(bool, TefIp, TefIp)
QV_CFG(bool, PdvRecargaCelular, PdvRecargaCelular)
QV_CFG(QString, CodigoFreteAutomatico, CodigoFreteAutomatico)
QV_CFG(double, Taxaentrega, Taxaentrega)
QV_CFG(bool, Fechamentoautomaticobalcao, Fechamentoautomaticobalcao)
QV_CFG(QString, InformacoesAdicionais, InformacoesAdicionais)
QV_CFG(QString, InformacoesFisco, InformacoesFisco)
QV_CFG(bool, ProdutoAgrupadoTablet, ProdutoAgrupadoTablet)
QV_CFG(bool, UtilizarLocalizacaoRestaurante, Utilizarlocalizacaorestaurante)
QV_CFG(bool, SequenciaUnificada, SequenciaUnificada)
QV_CFG(bool, ZerarSequenciaDiaria, ZerarSequenciaDiaria)
#undef QV_CFG

void TController_Configuracao::SetContingenciaForcada(bool aValue) { gravar("contingenciaforcada", aValue); }

// The caller gets a partly filled entity: a layout column needed later must be added to this list,
// or its member will not carry the stored value. The names are plain text that the compiler does
// not check, so they must keep the exact spelling of the mapped properties, odd as some look.
std::unique_ptr<TConfiguracao> TController_Configuracao::GetConfigDanfeNfce() {
    return internos::primeiro<TConfiguracao>(
        m_c, QString(), {},
        {QStringLiteral("PdvExibirDescontoAcrescimoItem"), QStringLiteral("PdvImprimiEmUmaLinha"),
         QStringLiteral("PdvVisualizarImpressoes"), QStringLiteral("Rel_largura"), QStringLiteral("Rel_margemtopo"),
         QStringLiteral("Rel_margemfundo"), QStringLiteral("Rel_margemesquerda"), QStringLiteral("Rel_margemdireita"),
         QStringLiteral("Rel_DanfCasasDecimais"), QStringLiteral("Rel_LarguraLogo"), QStringLiteral("Rel_AlgutaLogo")});
}

// Latin-1 maps each byte to one character with the same number, so byte 0xFF becomes U+00FF and
// toLatin1 gives the original image back. Decoding as UTF-8 would corrupt the bytes that form no
// valid sequence.
QString TController_Configuracao::GetLogoDataString() {
    const auto r = m_c.executar(QStringLiteral("select pdvlogodanfe from configuracao"));
    if (r.linhas() == 0)
        return {};
    const QByteArray b = r.valor(0, 0).toByteArray();
    return b.isEmpty() ? QString() : QString::fromLatin1(b);
}

// Unlike GetConfigDanfeNfce this goes through ler, which returns a list, so the empty table has to
// be handled here.
std::unique_ptr<TConfiguracao> TController_Configuracao::getConfigLocalizaProduto() {
    auto l = internos::ler<TConfiguracao>(
        m_c, QString(), {},
        {QStringLiteral("ExibirCodAlternativoA"), QStringLiteral("ExibirCodAlternativoB"),
         QStringLiteral("ExibirCodAlternativoC"), QStringLiteral("PerquisarPorReferencia"),
         QStringLiteral("TrocarCaractereEspecialCodigobarra")});
    // The emptiness test must come first, since front() on an empty vector is undefined. The first
    // entity is moved out of the local list; the others are destroyed with it.
    return l.empty() ? std::make_unique<TConfiguracao>() : std::move(l.front());
}

// gravar takes a single column, so the two assignments are passed directly. ZerarSequenciaDiaria
// reads back only the first of them, and its answer holds for the counter sequence too only while
// both are written together.
void TController_Configuracao::setZerarSequenciaDiaria(bool Zerar) {
    internos::atualizarPorTermos<TConfiguracao>(
        m_c,
        {TCampoValor::NewBoolean(QStringLiteral("zerarsequenciadiaria"), Zerar, TCVWhere::twIgual),
         TCampoValor::NewBoolean(QStringLiteral("zerarsequenciadiariabalcao"), Zerar, TCVWhere::twIgual)},
        todasAsLinhas());
}

// --- configuracao2 ---------------------------------------------------------

template <class V>
V TController_Configuracao2::um(const char* prop, V TConfiguracao2::*membro) {
    auto e = internos::primeiraLinha<TConfiguracao2>(m_c, QString(), {}, {QString::fromLatin1(prop)});
    return (*e).*membro;
}

// Relies on primeiro handing back a blank entity when there is no row, which is why the pointer is
// not checked: CashbackValidade then gives 0. Database errors are not caught here and still reach
// the caller.
template <class V>
V TController_Configuracao2::leniente(const char* prop, V TConfiguracao2::*membro) {
    auto e = internos::primeiro<TConfiguracao2>(m_c, QString(), {}, {QString::fromLatin1(prop)});
    return (*e).*membro;
}

// Builds on the strict um, so an empty table also arrives here as an exception and becomes false.
// The caller cannot tell a switch that is off from a read that failed.
template <class V>
bool TController_Configuracao2::protegido(const char* prop, V TConfiguracao2::*membro) {
    try {
        return um(prop, membro);
    } catch (...) {
        return false;
    }
}

// Takes a finished term, so boolean, integer and text setters can share it. The column name inside
// the term is the caller's responsibility; SetIntegracao checks its own before coming here.
void TController_Configuracao2::gravar(const TCampoValor& set) {
    internos::atualizarPorTermos<TConfiguracao2>(m_c, {set}, todasAsLinhas());
}

#define QV_CFG2(Tipo, Metodo, Prop) \
    Tipo TController_Configuracao2::Metodo() { return um(#Prop, &TConfiguracao2::Prop); }
#define QV_CFG2_LENIENTE(Tipo, Metodo, Prop) \
    Tipo TController_Configuracao2::Metodo() { return leniente(#Prop, &TConfiguracao2::Prop); }
// Coluna must be a string literal, because QStringLiteral builds its text at compile time; a
// variable would not compile.
#define QV_CFG2_BOOL_SET(Metodo, Coluna) \
    void TController_Configuracao2::Metodo(bool v) \
    { gravar(TCampoValor::NewBoolean(QStringLiteral(Coluna), v, TCVWhere::twIgual)); }

// Prop follows the entity's own spelling, which varies in case (App_Codcaixa, app_pastaimagens),
// while Metodo is the name callers use. Choosing QV_CFG2 or QV_CFG2_LENIENTE decides whether an
// empty table throws or gives the default.
QV_CFG2(int, AppCodCaixa, App_Codcaixa)
QV_CFG2(QString, CaminhoCopiaXmlNfce, CaminhoCopiaXmlNfce)
QV_CFG2(QString, IdentificacaoAcrescimo, IdentificacaoAcrescimo)
QV_CFG2(bool, PdvQrCodeTefNaTela, PdvQrCodeTefNaTela)
QV_CFG2(QString, Tef_Codigoloja, Tef_Codigoloja)
QV_CFG2(QString, Tef_Ip, Tef_Ip)
QV_CFG2(bool, ConferenciaPdv, ConferenciaPdv)
QV_CFG2(bool, NaoImprimirComprovanteTef, NaoImprimirComprovanteTef)
QV_CFG2(bool, PdvConfirmaImpressaoTef, PdvConfirmaImpressaoTef)
QV_CFG2(bool, PerguntarImprimirComprovanteTef, PerguntarImprimirComprovanteTef)
QV_CFG2(QString, GuiaProducaoPdv, GuiaProducaoPdv)
QV_CFG2(bool, PdvGuiaRetirada, PdvGuiaRetirada)
QV_CFG2(int, PdvTamanhoFonteProdutoCupom, PdvTamanhoFonteProdutoCupom)
QV_CFG2(int, Getintegracao_online, Integracao_Online)
QV_CFG2(int, GetIntegracao_Credito, Integracao_Credito)
QV_CFG2(int, GetIntegracao_Debito, Integracao_Debito)
QV_CFG2(int, GetCodCaixaIntegracao, Codcaixaintegracao)
QV_CFG2(bool, GetIntegracaoEtapaEmRota, Integracao_Etapa_Em_Rota)
QV_CFG2(bool, GetIntegracaoEtapaPronto, Integracao_Etapa_Pronto)
QV_CFG2(bool, GetIntegracaoEtapaFinalizado, Integracao_Etapa_Finalizado)
QV_CFG2(bool, GetIntegracaoSolicitarEntregador, Integracao_Solicitar_Entregador)
QV_CFG2(int, GetIntegracaoPainelRefreshSeg, Integracao_Painel_Refresh_Seg)
QV_CFG2(bool, GetIntegracaoPainelOcultarBalcao, Integracao_Painel_Ocultar_Balcao)
QV_CFG2(bool, GetIntegracaoDescontoComoPagamento, Integracao_Desconto_Como_Pagamento)
QV_CFG2(int, GetIntegracaoCodFormaDesconto, Integracao_CodForma_Desconto)
QV_CFG2(bool, GetIntegracaoImpressaoLocalIntegrador, Integracao_Impressao_Local_Integrador)
QV_CFG2(bool, GetIntegracaoImpressaoLocalPainel, Integracao_Impressao_Local_Painel)
QV_CFG2(bool, App_InformarTelefoneClienteAberturaMesa, App_InformarTelefoneClienteAberturaMesa)
QV_CFG2(QString, App_PastaImagens, app_pastaimagens)
QV_CFG2(bool, NaoImportarAcrescimoEntrega, NaoImportarAcrescimoEntrega)
QV_CFG2(QString, Entrega_Impressora_Promissoria, entrega_impressora_promissoria)
QV_CFG2(bool, AtivaRegrasReforma, AtivaRegrasReforma)
QV_CFG2(bool, App_restaurante_nomeaberturamesa, App_Restaurante_NomeAberturaMesa)
QV_CFG2_LENIENTE(int, CashbackValidade, CashbackValidade)
QV_CFG2_LENIENTE(bool, cashback_mesa, Cashback_Mesa)
QV_CFG2_LENIENTE(bool, cashback_entrega, Cashback_Entrega)
QV_CFG2_LENIENTE(bool, cashback_balcao, Cashback_Balcao)
QV_CFG2_LENIENTE(bool, cashback_pdv, Cashback_Pdv)
QV_CFG2_LENIENTE(bool, cashback_pedido, Cashback_Pedido)
QV_CFG2_LENIENTE(double, CashbackPorcentagemMaxima, CashbackPorcentagemMaxima)
QV_CFG2_LENIENTE(bool, Rest_QuebrarLinhaObsItens, Rest_QuebrarLinhaObsItens)
QV_CFG2_BOOL_SET(SetIntegracaoEtapaEmRota, "integracao_etapa_em_rota")
QV_CFG2_BOOL_SET(SetIntegracaoEtapaPronto, "integracao_etapa_pronto")
QV_CFG2_BOOL_SET(SetIntegracaoEtapaFinalizado, "integracao_etapa_finalizado")
QV_CFG2_BOOL_SET(SetIntegracaoSolicitarEntregador, "integracao_solicitar_entregador")
QV_CFG2_BOOL_SET(SetIntegracaoPainelOcultarBalcao, "integracao_painel_ocultar_balcao")
QV_CFG2_BOOL_SET(SetIntegracaoDescontoComoPagamento, "integracao_desconto_como_pagamento")
#undef QV_CFG2
#undef QV_CFG2_LENIENTE
#undef QV_CFG2_BOOL_SET

bool TController_Configuracao2::Pdv_Alerta_Tela_Cheia() {
    // The name and the member are written out by hand here, so nothing ties them together at
    // compile time. If a wrong name made the read throw, protegido would turn that into a constant
    // false.
    return protegido("Pdv_Alerta_Tela_Cheia", &TConfiguracao2::Pdv_Alerta_Tela_Cheia);
}

bool TController_Configuracao2::TefSmartpos() { return protegido("tefsmartpos", &TConfiguracao2::tefsmartpos); }

// One read fills the whole entity, a snapshot that later setter calls do not update. Its
// CodConfiguracao is what AtualizaUltimaExportacaoApi uses to find the row again.
std::unique_ptr<TConfiguracao2> TController_Configuracao2::GetConfig2() {
    return internos::primeiro<TConfiguracao2>(m_c, QString());
}

// Config2 must carry the CodConfiguracao of a stored row, as one loaded by GetConfig2 does. The
// clock is read once, so the entity and the row receive the same instant. The result says only
// that nothing was thrown, not that a row matched.
bool TController_Configuracao2::AtualizaUltimaExportacaoApi(TConfiguracao2& Config2) {
    Config2.UltimaExportacaoImportacaoApi = Relogio::agora();
    internos::atualizarPorTermos<TConfiguracao2>(
        m_c,
        {TCampoValor::NewDateTime(QStringLiteral("ultimaexportacaoimportacaoapi"),
                                  Config2.UltimaExportacaoImportacaoApi, TCVWhere::twIgual)},
        {TCampoValor::NewInteger(QStringLiteral("codconfiguracao"), Config2.CodConfiguracao, TCVWhere::twIgual)});
    return true;
}

void TController_Configuracao2::setTef_Codigoloja(const QString& aValue) {
    gravar(TCampoValor::NewString(QStringLiteral("tef_codigoloja"), aValue, TCVWhere::twIgual));
}

void TController_Configuracao2::setTef_Ip(const QString& aValue) {
    gravar(TCampoValor::NewString(QStringLiteral("tef_ip"), aValue, TCVWhere::twIgual));
}

void TController_Configuracao2::SetCodCaixaIntegracao(int ACodCaixa) {
    gravar(TCampoValor::NewInteger(QStringLiteral("codcaixaintegracao"), ACodCaixa, TCVWhere::twIgual));
}

// The number is passed on unchecked, 0 and negatives included, so the range is up to the caller.
void TController_Configuracao2::SetIntegracaoPainelRefreshSeg(int ASegundos) {
    gravar(TCampoValor::NewInteger(QStringLiteral("integracao_painel_refresh_seg"), ASegundos, TCVWhere::twIgual));
}

// The caller's text is only looked up in the entity's metadata; the query is built from the
// property name found there. Any integer property can be read this way, a wider set than the ten
// columns SetIntegracao accepts.
int TController_Configuracao2::GetIntegracaoPorCampo(const QString& ACampo) {
    const QString nome = ACampo.trimmed();
    if (nome.isEmpty())
        return 0;
    const auto* p = TConfiguracao2::qv_metadados().PropriedadePorNome(nome);
    if (!p || p->Tipo != orm::TipoValor::Integer) {
        // The row is still read, so an empty table fails here as for any name.
        internos::primeiraLinha<TConfiguracao2>(m_c, QString(), {}, {QStringLiteral("CodConfiguracao")});
        return 0;
    }
    // Ref<int> is valid because the type was checked above; reading a text or boolean property
    // through it would not be.
    auto e = internos::primeiraLinha<TConfiguracao2>(m_c, QString(), {}, {p->Nome});
    return p->Ref<int>(*e);
}

// A column name cannot be sent as a bound parameter, so it has to match this fixed list before it
// goes into a term. " Integracao_Pix " becomes "integracao_pix" and passes;
// "integracao_etapa_pronto" is refused although the column exists. A new payment kind needs its
// column added here.
void TController_Configuracao2::SetIntegracao(const QString& ACampo, int ACodFormaPagamento) {
    static const QStringList colunas = {
        QStringLiteral("integracao_online"),      QStringLiteral("integracao_credito"),
        QStringLiteral("integracao_debito"),      QStringLiteral("integracao_dinheiro"),
        QStringLiteral("integracao_refeicao"),    QStringLiteral("integracao_alimentacao"),
        QStringLiteral("integracao_giftcard"),    QStringLiteral("integracao_carteiradigital"),
        QStringLiteral("integracao_pix"),         QStringLiteral("integracao_outros")};
    const QString nome = ACampo.trimmed().toLower();
    if (!colunas.contains(nome))
        throw erros::ErroOperadorComo<std::invalid_argument>("Coluna de integração desconhecida: {coluna}", {{"coluna", ACampo}});
    gravar(TCampoValor::NewInteger(nome, ACodFormaPagamento, TCVWhere::twIgual));
}

// One call changes one of the two columns and leaves the other as it was;
// GetIntegracaoImpressaoLocalIntegrador and GetIntegracaoImpressaoLocalPainel read them back.
void TController_Configuracao2::SetIntegracaoImpressaoLocal(bool AOrigemIntegrador, bool ALocal) {
    gravar(TCampoValor::NewBoolean(AOrigemIntegrador ? QStringLiteral("integracao_impressao_local_integrador")
                                                     : QStringLiteral("integracao_impressao_local_painel"),
                                   ALocal, TCVWhere::twIgual));
}

// Both outputs are emptied before the read, so a database error that leaves this method does not
// leave old times in the caller's variables.
void TController_Configuracao2::Rest_SemComissao(QString& AInicio, QString& AFim) {
    AInicio.clear();
    AFim.clear();
    auto e = internos::primeiro<TConfiguracao2>(
        m_c, QString(), {}, {QStringLiteral("Rest_sem_comissao_inicio"), QStringLiteral("Rest_sem_comissao_fim")});
    AInicio = e->Rest_sem_comissao_inicio;
    AFim = e->Rest_sem_comissao_fim;
}

// The model is set to 1 first and replaced only after the row has been read, so an error or an
// empty table leaves 1. It is filled even when the answer is false: switches off and on with model
// 3 give false and AModelo 3. A NULL model reads as 0, not 1.
bool TController_Configuracao2::Rest_RetiradaMesaNoApp(int& AModelo) {
    AModelo = 1;
    try {
        const auto r = m_c.executar(QStringLiteral(
            "select rest_senha_retirada_mesa, rest_retirada_mesa_app, rest_modelo_guia_retirada "
            "from configuracao2 order by codconfiguracao limit 1"));
        if (r.linhas() == 0)
            return false;
        bool resultado = false;
        if (r.valor(0, 0).toBool())
            resultado = r.valor(0, 1).toBool();
        AModelo = r.valor(0, 2).toInt();
        return resultado;
    } catch (...) {
        return false;
    }
}

} // namespace mesalto::domain
