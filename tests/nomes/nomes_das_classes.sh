#!/usr/bin/env bash
# Every name below must be found by a whole-word search under src/: the class of
# that name, or the one comment at the code that does its work.
set -u
src="${1:?pasta src}"
nomes=(
  # persistence framework
  TRttiPropertyHelper TqvParPropCampo
  TZLibAlgorithmCompressionBase64 TZLibAlgorithmCompressionCustom TZLibAlgorithmDecompressionBase64
  TZLibAlgorithmDecompressionCustom TZLibAlgorithmType TZLibBase64 TZLibCompressionLevelType
  TZLibMethodsCompressionBase64Deflate TZLibMethodsCompressionBase64GZip TZLibMethodsCompressionBase64
  TZLibMethodsCompressionCustom TZLibMethodsCompression TZLibMethodsDecompressionBase64Deflate
  TZLibMethodsDecompressionBase64GZip TZLibMethodsDecompressionBase64 TZLibMethodsDecompressionCustom
  TZLibMethodsDecompression TZLibModeType TZLibOperationCustom TZLibOperationType TZLibResult
  # shell and control library
  TDMRestaurante TColunasGridCv2 TAcoesColecaoC TTimerReabrirImpressoes TPinturaBufferizada
  TRolagemGuardada TTelaSkiaC TItensMenuC TFiltrosBarraC TAcoesLoteC TLinhasResumoC TStatusColecaoC
  TPontosGraficoC TSeriesGraficoC TCamposFichaC
  # table service, HTTP, data grid
  TItemCarrinho TEscolhaCarrinho TContagem TCIdHTTP TVisitaDaGradeCv2 TEstadoPolegarC TLinkGridCv2
  TSubitensGridCv2 TSubitemGridCv2 TValorOrdenavelGridCv2 TTeclasExtrasC TFatiasProgressoC TMemoInterno
  # dashboard window and database upgrade
  TLargurasDaGrade TCaixaNaLargura TDMAtualizacao TSql TSqlS TAtualizacaoBanco
  # the pieces merged on purpose
  TFPesquisaModulo TDMBanco_Conta TDMListaBancos TDMForma_Pagamento TDMPlano_de_Contas TDMCampos_Ordenacao
  TFHistoricoOrdenacao TFHistoricoPadrao TFFiltroString TFFiltroInteger TFFiltroDouble TFFiltroDate
  TFFiltroBoolean TFFiltroPadrao TFAlterarPrecoItem TFAlterarQuantidadeItem TDMCashback TDMOperador
  TDMTicket TDMReceituario TController_IntegracaoDeliveryCliente TWizardTiposTamanhos
  TConfiguracaoCardapioApp TDashboardSyncThread TDashboardEnfileiramentoThread
  TDashboardEnfileiramentoItem RankingPrepararCard PreencherSugestoes
  # the registers' search windows: the module's one search window under their titles
  TFPesquisaBanco TFPesquisaCentro_de_Custo TFPesquisaCidade TFPesquisaForma_Pagamento
  TFPesquisaLancamento_Padrao TFPesquisaPlano_de_Contas
  # the controls' data links: the one dataset link with each control's callbacks
  TFichaLinkC TLinkGraficoC TLigacaoCards TLinkBotaoC TLinkBuscaC TLinkDoBadgeC TLinkItensChipsC
  TLinkMarcadoChipsC TLinkMasterChipsC TLinkPainelC TLinkPillC TLinkTextoBotaoC
  # routines and queries named where their work is done
  IniciarTransacao ConfirmarTransacao DesfazerTransacao TransacaoIniciadaAqui QPagantes AbrirPagantes
  btImprimirCupomClick btLiberarPDVClick edBuscaClick
)
faltam=()
for n in "${nomes[@]}"; do
  grep -rqw --include='*.h' --include='*.cpp' -- "$n" "$src" || faltam+=("$n")
done
if ((${#faltam[@]})); then
  echo "Nomes sem lugar em src/: ${faltam[*]}" >&2
  exit 1
fi
echo "${#nomes[@]} nomes encontrados"
