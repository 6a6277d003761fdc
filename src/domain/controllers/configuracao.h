#pragma once
// Typed reads and writes of the single settings rows configuracao and
// configuracao2. Every call reads the database (nothing cached).
//
// Strict getters read the first row the database returns and throw
// std::out_of_range when the table has no row; NULL reads as 0, false or
// empty text. Lenient getters give those defaults on an empty table; guarded
// ones give false on any error. Setters write every row of the table (an
// empty table changes nothing).

#include "domain/entidades/configuracao.h"
#include "orm/termos.h"
#include "plataforma/bd/conexao.h"

#include <memory>

namespace mesalto::domain {

class TController_Configuracao {
public:
    explicit TController_Configuracao(bd::Conexao& c) : m_c(c) {}

    bool EmContingenciaForcada();
    void SetContingenciaForcada(bool aValue);
    bool ReduzirIcmsBasePisCofins();
    bool BaixaEstoqueRestaurante();
    bool BaixaComposicao();
    bool EstoqueNegativo();
    bool ProdBaixarDireto();
    bool CalculaComissao();
    double ComissaoPedido();
    bool PdvVisualizarImpressoes();
    bool VenderReceitaProduto();
    bool ImprimirGuiaCancelamento();
    bool PermitirLancarItensMesaConta();
    bool MesaFuncionario();
    bool GravarObsPedidoComandaMobile();
    bool ImprimeGuiaTransfMesa();
    bool TefIp();
    bool PdvRecargaCelular();
    QString CodigoFreteAutomatico();
    double Taxaentrega();
    bool Fechamentoautomaticobalcao();
    QString InformacoesAdicionais();
    QString InformacoesFisco();
    // Receipt layout columns only; a blank entity when the table is empty.
    std::unique_ptr<TConfiguracao> GetConfigDanfeNfce();
    // The receipt logo bytes (as Latin-1 text); empty when NULL, empty or no row.
    QString GetLogoDataString();
    bool ProdutoAgrupadoTablet();
    // Product search columns only; a blank entity when the table is empty.
    std::unique_ptr<TConfiguracao> getConfigLocalizaProduto();
    bool UtilizarLocalizacaoRestaurante();
    bool SequenciaUnificada();
    bool ZerarSequenciaDiaria();
    // Writes both daily-sequence switches (delivery and counter) in one statement.
    void setZerarSequenciaDiaria(bool Zerar);

private:
    template <class V>
    V um(const char* prop, V TConfiguracao::*membro);
    void gravar(const char* coluna, bool valor);
    bd::Conexao& m_c;
};

class TController_Configuracao2 {
public:
    explicit TController_Configuracao2(bd::Conexao& c) : m_c(c) {}

    // Every mapped column; a blank entity when the table is empty.
    std::unique_ptr<TConfiguracao2> GetConfig2();
    // Stamps now (Relogio) on the entity and on its row only. Returns true.
    bool AtualizaUltimaExportacaoApi(TConfiguracao2& Config2);
    int AppCodCaixa();
    QString CaminhoCopiaXmlNfce();
    QString IdentificacaoAcrescimo();
    bool PdvQrCodeTefNaTela();
    QString Tef_Codigoloja();
    void setTef_Codigoloja(const QString& aValue);
    QString Tef_Ip();
    void setTef_Ip(const QString& aValue);
    bool ConferenciaPdv();
    bool NaoImprimirComprovanteTef();
    bool PdvConfirmaImpressaoTef();
    bool PerguntarImprimirComprovanteTef();
    QString GuiaProducaoPdv();
    bool PdvGuiaRetirada();
    int PdvTamanhoFonteProdutoCupom();
    int Getintegracao_online();
    int GetIntegracao_Credito();
    int GetIntegracao_Debito();
    // 0 without a query for a blank name; 0 for a name that is no integer
    // property; the column's value otherwise (strict on an empty table).
    int GetIntegracaoPorCampo(const QString& ACampo);
    // Writes a payment-form code into one of the payment-kind columns; any
    // other name is refused (std::invalid_argument), never put into SQL.
    void SetIntegracao(const QString& ACampo, int ACodFormaPagamento);
    int GetCodCaixaIntegracao();
    void SetCodCaixaIntegracao(int ACodCaixa);
    bool GetIntegracaoEtapaEmRota();
    void SetIntegracaoEtapaEmRota(bool AExibir);
    bool GetIntegracaoEtapaPronto();
    void SetIntegracaoEtapaPronto(bool AExibir);
    bool GetIntegracaoEtapaFinalizado();
    void SetIntegracaoEtapaFinalizado(bool AExibir);
    bool GetIntegracaoSolicitarEntregador();
    void SetIntegracaoSolicitarEntregador(bool ASolicitar);
    int GetIntegracaoPainelRefreshSeg();
    void SetIntegracaoPainelRefreshSeg(int ASegundos);
    bool GetIntegracaoPainelOcultarBalcao();
    void SetIntegracaoPainelOcultarBalcao(bool AOcultar);
    bool GetIntegracaoDescontoComoPagamento();
    void SetIntegracaoDescontoComoPagamento(bool AAtivo);
    int GetIntegracaoCodFormaDesconto();
    bool GetIntegracaoImpressaoLocalIntegrador();
    bool GetIntegracaoImpressaoLocalPainel();
    void SetIntegracaoImpressaoLocal(bool AOrigemIntegrador, bool ALocal);
    bool App_InformarTelefoneClienteAberturaMesa();
    QString App_PastaImagens();
    // Lenient.
    int CashbackValidade();
    bool cashback_mesa();
    bool cashback_entrega();
    bool cashback_balcao();
    bool cashback_pdv();
    bool cashback_pedido();
    double CashbackPorcentagemMaxima();
    bool NaoImportarAcrescimoEntrega();
    bool Rest_QuebrarLinhaObsItens();
    QString Entrega_Impressora_Promissoria();
    // Guarded.
    bool Pdv_Alerta_Tela_Cheia();
    bool AtivaRegrasReforma();
    bool TefSmartpos();
    bool App_restaurante_nomeaberturamesa();
    // Empty texts on an empty table.
    void Rest_SemComissao(QString& AInicio, QString& AFim);
    // Take-away through the app (only with the take-away password switch on);
    // AModelo gets the guide model (1 when no row; false on any error).
    bool Rest_RetiradaMesaNoApp(int& AModelo);

private:
    template <class V>
    V um(const char* prop, V TConfiguracao2::*membro);
    template <class V>
    V leniente(const char* prop, V TConfiguracao2::*membro);
    template <class V>
    bool protegido(const char* prop, V TConfiguracao2::*membro);
    void gravar(const orm::TCampoValor& set);
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
