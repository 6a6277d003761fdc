/*
 * Maps application settings to three classes, two with one typed field per column and one with a
 * text value found by key. Each class body is just a QV_ENTIDADE line, which receives the field
 * list from the macro above and the table names for the Pg and My schemas. The split into classes
 * follows the Pg tables; on My the first two classes read the same table, config_empresas, so they
 * share a row there. IgnorePg and IgnoreMy on an entry tell which schema lacks the column, and a
 * field without either tag needs its column in both.
 */
#pragma once
// The settings rows: configuracao and configuracao2 (one row each) and the
// keyed settings table config.

#include "orm/entidade.h"

namespace mesalto::domain {

using orm::NBoolean;
using orm::NDate;
using orm::NDateTime;
using orm::NDouble;
using orm::NInteger;
using orm::NString;

// Each schema has its own key: Empresa_id on My and CodConfiguracao on Pg, where AutoIncPG marks
// it as generated. Many entries carry IgnoreMy, and their fields still exist in C++ when the row
// comes from My. Taxaentrega, for instance, is then a double that no column has filled, so a 0
// there does not mean that a fee of zero was configured; Perguntaenviaproducao has no such tag and
// is a stored value on both sides. Before using a setting in code that runs on both schemas, look
// at its tags. Before removing IgnoreMy, the column has to exist in config_empresas.
#define PROPS_TCONFIGURACAO(P) \
    P(int, Empresa_id, Campo("empresa_id", "empresa_id"), PKMy, IgnorePg) \
    P(int, CodConfiguracao, Campo("codconfiguracao", "codconfiguracao"), PKPg, AutoIncPG, IgnoreMy) \
    P(bool, Cancelamentotablet, Campo("cancelamentotablet", "cancelamentotablet"), IgnoreMy) \
    P(bool, Calculacomissao, Campo("calculacomissao", "calculacomissao"), IgnoreMy) \
    P(bool, Utilizarlocalizacaorestaurante, Campo("utilizarlocalizacaorestaurante", "utilizarlocalizacaorestaurante"), IgnoreMy) \
    P(bool, Localizacaoobrigatoria, Campo("localizacaoobrigatoria", "localizacaoobrigatoria"), IgnoreMy) \
    P(int, Limitelocalizacao, Campo("limitelocalizacao", "limitelocalizacao"), IgnoreMy) \
    P(bool, Utilizarentregatablet, Campo("utilizarentregatablet", "utilizarentregatablet"), IgnoreMy) \
    P(bool, Perguntaenviaproducao, Campo("perguntaenviaproducao", "perguntaenviaproducao")) \
    P(bool, Permitegarcomalterarmesa, Campo("permitegarcomalterarmesa", "permitegarcomalterarmesa"), IgnoreMy) \
    P(double, Taxaentrega, Campo("taxaentrega", "taxaentrega"), IgnoreMy) \
    P(bool, Tipomesa, Campo("tipomesa", "tipomesa"), IgnoreMy) \
    P(bool, Informaqtdpessoasmesa, Campo("informaqtdpessoasmesa", "informaqtdpessoasmesa"), IgnoreMy) \
    P(bool, Fechamentoautomaticobalcao, Campo("fechamentoautomaticobalcao", "fechamentoautomaticobalcao"), IgnoreMy) \
    P(bool, Utilizarmultiplosprecospedidovenda, Campo("utilizarmultiplosprecospedidovenda", "utilizarmultiplosprecospedidovenda")) \
    P(bool, Alteracaoprecobalcao, Campo("alteracaoprecobalcao", "alteracaoprecobalcao")) \
    P(bool, Exibirestoquedispositivo, Campo("exibirestoquedispositivo", "exibirestoquedispositivo")) \
    P(bool, Clienteporvendedor, Campo("clienteporvendedor", "clienteporvendedor")) \
    P(bool, Alterarprecoprodutodispositivo, Campo("alterarprecoprodutodispositivo", "alterarprecoprodutodispositivo")) \
    P(bool, Utilizarvalormaxdescontoporvendedorapppedido, Campo("utilizarvalormaxdescontoporvendedorapppedido", "utilizarvalormaxdescontoporvendedorapppedido")) \
    P(bool, Ultilizarestoquenegativodispositovos, Campo("ultilizarestoquenegativodispositovos", "ultilizarestoquenegativodispositovos")) \
    P(bool, AbreMesaRapida, Campo("abremesarapida", "abremesarapida"), IgnoreMy) \
    P(bool, RestCancelarMesaComSenha, Campo("restcancelarmesacomsenha", "restcancelarmesacomsenha"), IgnoreMy) \
    P(bool, MotivoCancelamentoObrigatorio, Campo("motivocancelamentoobrigatorio", "motivocancelamentoobrigatorio")) \
    P(bool, ContingenciaForcada, Campo("contingenciaforcada", "contingenciaforcada"), IgnoreMy) \
    P(bool, UtilizarBaixaEstoqueRestaurante, Campo("utilizarbaixaestoquerestaurante", "utilizarbaixaestoquerestaurante"), IgnoreMy) \
    P(bool, UtilizaBaixaAutomaticaComposicao, Campo("utilizabaixaautomaticacomposicao", "utilizabaixaautomaticacomposicao"), IgnoreMy) \
    P(bool, EstoqueNegativo, Campo("estoquenegativo", "estoquenegativo"), IgnoreMy) \
    P(bool, ProdBaixarDireto, Campo("prodbaixardireto", "prodbaixardireto"), IgnoreMy) \
    P(bool, PdvVisualizarImpressoes, Campo("pdvvisualizarimpressoes", "pdvvisualizarimpressoes"), IgnoreMy) \
    P(bool, PdvExibirDescontoAcrescimoItem, Campo("pdvexibirdescontoacrescimoitem", "pdvexibirdescontoacrescimoitem"), IgnoreMy) \
    P(bool, PdvImprimiEmUmaLinha, Campo("pdvimprimiemumalinha", "pdvimprimiemumalinha"), IgnoreMy) \
    P(bool, ReduzirIcmsBasePisCofins, Campo("reduziricmsbasepiscofins", "reduziricmsbasepiscofins"), IgnoreMy) \
    P(int, Rel_DanfCasasDecimais, Campo("rel_danfcasasdecimais", "rel_danfcasasdecimais"), IgnoreMy) \
    P(bool, VenderReceitaProduto, Campo("venderreceitaproduto", "venderreceitaproduto"), IgnoreMy) \
    P(double, ComissaoPedido, Campo("comissaopedido", "comissaopedido"), IgnoreMy) \
    P(bool, ImprimirGuiaCancelamento, Campo("imprimirguiacancelamento", "imprimirguiacancelamento"), IgnoreMy) \
    P(bool, PermitirLancarItensMesaConta, Campo("permitirlancaritensmesaconta", "permitirlancaritensmesaconta"), IgnoreMy) \
    P(bool, MesaFuncionario, Campo("mesafuncionario", "mesafuncionario"), IgnoreMy) \
    P(bool, GravarObsPedidoComandaMobile, Campo("gravarobspedidocomandamobile", "gravarobspedidocomandamobile"), IgnoreMy) \
    P(bool, ImprimeGuiaTransfMesa, Campo("imprimeguiatransfmesa", "imprimeguiatransfmesa"), IgnoreMy) \
    P(bool, TefIp, Campo("tefip", "tefip"), IgnoreMy) \
    P(bool, PdvRecargaCelular, Campo("pdvrecargacelular", "pdvrecargacelular"), IgnoreMy) \
    P(QString, CodigoFreteAutomatico, Campo("codigofreteautomatico", "codigofreteautomatico"), IgnoreMy) \
    P(QString, InformacoesAdicionais, Campo("informacoesadicionais", "informacoesadicionais"), IgnoreMy) \
    P(QString, InformacoesFisco, Campo("informacoesfisco", "informacoesfisco"), IgnoreMy) \
    P(bool, ProdutoAgrupadoTablet, Campo("produtoagrupadotablet", "produtoagrupadotablet"), IgnoreMy) \
    P(bool, ExibirCodAlternativoA, Campo("exibircodalternativoa", "exibircodalternativoa"), IgnoreMy) \
    P(bool, ExibirCodAlternativoB, Campo("exibircodalternativob", "exibircodalternativob"), IgnoreMy) \
    P(bool, ExibirCodAlternativoC, Campo("exibircodalternativoc", "exibircodalternativoc"), IgnoreMy) \
    P(bool, PerquisarPorReferencia, Campo("perquisarporreferencia", "perquisarporreferencia"), IgnoreMy) \
    P(bool, TrocarCaractereEspecialCodigobarra, Campo("trocarcaractereespecialcodigobarra", "trocarcaractereespecialcodigobarra"), IgnoreMy) \
    P(bool, InsereLivroCaixaPedidoBalcao, Campo("inserelivrocaixapedidobalcao", "inserelivrocaixapedidobalcao"), IgnoreMy) \
    P(bool, BaixarPedidoImportadoLc, Campo("baixarpedidoimportadolc", "baixarpedidoimportadolc"), IgnoreMy) \
    P(int, Rel_largura, Campo("rel_largura", "rel_largura"), IgnoreMy) \
    P(int, Rel_margemtopo, Campo("rel_margemtopo", "rel_margemtopo"), IgnoreMy) \
    P(int, Rel_margemfundo, Campo("rel_margemfundo", "rel_margemfundo"), IgnoreMy) \
    P(int, Rel_margemesquerda, Campo("rel_margemesquerda", "rel_margemesquerda"), IgnoreMy) \
    P(int, Rel_margemdireita, Campo("rel_margemdireita", "rel_margemdireita"), IgnoreMy) \
    P(int, Rel_LarguraLogo, Campo("rel_larguralogo", "rel_larguralogo"), IgnoreMy) \
    P(int, Rel_AlgutaLogo, Campo("rel_algutalogo", "rel_algutalogo"), IgnoreMy) \
    P(bool, SequenciaUnificada, Campo("sequenciaunificada", "sequenciaunificada"), IgnoreMy) \
    P(bool, ZerarSequenciaDiaria, Campo("zerarsequenciadiaria", "zerarsequenciadiaria"), IgnoreMy) \
    P(bool, Zerarsequenciadiariabalcao, Campo("zerarsequenciadiariabalcao", "zerarsequenciadiariabalcao"), IgnoreMy) \
    P(bool, UtilizarCampo1, Campo("utilizarcampo1", "utilizarcampo1")) \
    P(bool, UtilizarCampo2, Campo("utilizarcampo2", "utilizarcampo2")) \
    P(QString, NomeCampo1, Campo("nomecampo1", "nomecampo1")) \
    P(QString, NomeCampo2, Campo("nomecampo2", "nomecampo2")) \
    P(bool, PdvUtilizaDescontoCodBarras, Campo("pdvutilizadescontocodbarras", "pdvutilizadescontocodbarras")) \
    P(bool, pdvcodbarrabalancapreco, Campo("pdvcodbarrabalancapreco", "pdvcodbarrabalancapreco")) \
    P(bool, pdvcodbarrabalancaseisdigitospreco, Campo("pdvcodbarrabalancaseisdigitospreco", "pdvcodbarrabalancaseisdigitospreco"))

// CodConfiguracao has PKPg without AutoIncPG, unlike in the list above, so its number is not
// declared as generated. Five fields, the four App_ps_ ones and
// app_codformapagamento_destaquedesconto_addprodutopedido, are NInteger where other codes such as
// App_Codcaixa are plain int, and a plain int has no state for a missing value apart from some
// number. Mp_Token and ApiKeyDashboard carry Secreto; keep that when editing them.
// App_Logo_Relatorio is a QString tagged FotoBytea, so treat it as picture data and not as display
// text. app_terminal_img_aguardando_pdv and app_terminal_img_aguardadno_pdv are two separate
// columns, and setting one leaves the other unchanged.
#define PROPS_TCONFIGURACAO2(P) \
    P(int, CodConfiguracao, Campo("codconfiguracao", "codconfiguracao"), PKPg, IgnoreMy) \
    P(int, Empresa_id, Campo("empresa_id", "empresa_id"), PKMy, IgnorePg) \
    P(bool, Informarnomeaoabrirmesa, Campo("informarnomeaoabrirmesa", "informarnomeaoabrirmesa"), IgnoreMy) \
    P(bool, Restaurantealteratotalmobile, Campo("restaurantealteratotalmobile", "restaurantealteratotalmobile"), IgnoreMy) \
    P(bool, Rest_supsang_motivo_obrigatorio, Campo("rest_supsang_motivo_obrigatorio", "rest_supsang_motivo_obrigatorio"), IgnoreMy) \
    P(bool, Permitirgarcomjuntarmesa, Campo("permitirgarcomjuntarmesa", "permitirgarcomjuntarmesa"), IgnoreMy) \
    P(bool, Appprodutocomfoto, Campo("appprodutocomfoto", "appprodutocomfoto")) \
    P(bool, Localizacaoficha, Campo("localizacaoficha", "localizacaoficha")) \
    P(bool, FicaSomenteQtdPositiva, Campo("ficasomenteqtdpositiva", "ficasomenteqtdpositiva")) \
    P(bool, App_naosaidamesaaosalvaritens, Campo("app_naosaidamesaaosalvaritens", "app_naosaidamesaaosalvaritens"), IgnoreMy) \
    P(int, Casasdecimaisquantidadeapp, Campo("casasdecimaisquantidadeapp", "casasdecimaisquantidadeapp")) \
    P(bool, AppPedidoExibeOutroseSt, Campo("apppedidoexibeoutrosest", "apppedidoexibeoutrosest")) \
    P(bool, AppUsaPedidoContagem, Campo("appusapedidocontagem", "appusapedidocontagem")) \
    P(bool, AppExibirEnviarParaSt, Campo("appexibirenviarparast", "appexibirenviarparast")) \
    P(bool, AppColetorUsaLeitorManual, Campo("appcoletorusaleitormanual", "appcoletorusaleitormanual")) \
    P(bool, AppColetorNaoDigitarQuantidadeAoLerCodigo, Campo("appcoletornaodigitarquantidadeaolercodigo", "appcoletornaodigitarquantidadeaolercodigo")) \
    P(QString, App_Logo_Relatorio, Campo("app_logo_relatorio", "app_logo_relatorio"), IgnoreMy, FotoBytea) \
    P(bool, AppAlternativoPesquisaNumerica, Campo("appalternativopesquisanumerica", "appalternativopesquisanumerica")) \
    P(int, SegundosExportarImportarApi, Campo("segundosexportarimportarapi", "segundosexportarimportarapi"), IgnoreMy) \
    P(QDateTime, UltimaExportacaoImportacaoApi, Campo("ultimaexportacaoimportacaoapi", "ultimaexportacaoimportacaoapi"), IgnoreMy) \
    P(bool, App_Pedido_Nao_Valida_Preco_Alterado, Campo("app_pedido_nao_valida_preco_alterado", "app_pedido_nao_valida_preco_alterado")) \
    P(bool, App_Pedido_Excluir_Ao_Cancelar, Campo("app_pedido_excluir_ao_cancelar", "app_pedido_excluir_ao_cancelar")) \
    P(bool, App_Pedido_Permite_Excluir_Nao_Exportado, Campo("app_pedido_permite_excluir_nao_exportado", "app_pedido_permite_excluir_nao_exportado")) \
    P(bool, App_Pedido_Permite_Liberar_Para_Importar_Novamente, Campo("app_pedido_permite_liberar_para_importar_novamente", "app_pedido_permite_liberar_para_importar_novamente")) \
    P(bool, App_Pedido_Exibir_Marca, Campo("app_pedido_exibir_marca", "app_pedido_exibir_marca")) \
    P(bool, App_Pedido_Produto_Com_Foto, Campo("app_pedido_produto_com_foto", "app_pedido_produto_com_foto")) \
    P(int, App_CodModeloserie_Nfe, Campo("app_codmodeloserie_nfe", "app_codmodeloserie_nfe")) \
    P(int, App_Codcaixa, Campo("app_codcaixa", "app_codcaixa")) \
    P(int, Codcaixaintegracao, Campo("codcaixaintegracao", "codcaixaintegracao"), IgnoreMy) \
    P(bool, Integracao_Etapa_Em_Rota, Campo("integracao_etapa_em_rota", "integracao_etapa_em_rota"), IgnoreMy) \
    P(bool, Integracao_Etapa_Pronto, Campo("integracao_etapa_pronto", "integracao_etapa_pronto"), IgnoreMy) \
    P(bool, Integracao_Etapa_Finalizado, Campo("integracao_etapa_finalizado", "integracao_etapa_finalizado"), IgnoreMy) \
    P(bool, Integracao_Solicitar_Entregador, Campo("integracao_solicitar_entregador", "integracao_solicitar_entregador"), IgnoreMy) \
    P(int, Integracao_Painel_Refresh_Seg, Campo("integracao_painel_refresh_seg", "integracao_painel_refresh_seg"), IgnoreMy) \
    P(bool, Integracao_Painel_Ocultar_Balcao, Campo("integracao_painel_ocultar_balcao", "integracao_painel_ocultar_balcao"), IgnoreMy) \
    P(bool, Integracao_Desconto_Como_Pagamento, Campo("integracao_desconto_como_pagamento", "integracao_desconto_como_pagamento"), IgnoreMy) \
    P(int, Integracao_CodForma_Desconto, Campo("integracao_codforma_desconto", "integracao_codforma_desconto"), IgnoreMy) \
    P(bool, Integracao_Impressao_Local_Integrador, Campo("integracao_impressao_local_integrador", "integracao_impressao_local_integrador"), IgnoreMy) \
    P(bool, Integracao_Impressao_Local_Painel, Campo("integracao_impressao_local_painel", "integracao_impressao_local_painel"), IgnoreMy) \
    P(int, App_Codcliente_Padrao, Campo("app_codcliente_padrao", "app_codcliente_padrao")) \
    P(bool, App_Pedido_Exporta_Fiscal, Campo("app_pedido_exporta_fiscal", "app_pedido_exporta_fiscal")) \
    P(bool, App_Pedido_Exibir_Preco, Campo("app_pedido_exibir_preco", "app_pedido_exibir_preco")) \
    P(bool, App_Pedido_Exibir_Preco_Revenda, Campo("app_pedido_exibir_preco_revenda", "app_pedido_exibir_preco_revenda")) \
    P(bool, App_Pedido_Exibir_Preco_Pmc, Campo("app_pedido_exibir_preco_pmc", "app_pedido_exibir_preco_pmc")) \
    P(bool, AppExibirApenasMesapesquisada, Campo("appexibirapenasmesapesquisada", "appexibirapenasmesapesquisada"), IgnoreMy) \
    P(bool, App_Habilita_Cancelar_Mesa, Campo("app_habilita_cancelar_mesa", "app_habilita_cancelar_mesa"), IgnoreMy) \
    P(bool, BaixarEstoquePedidoVenda, Campo("baixarestoquepedidovenda", "baixarestoquepedidovenda"), IgnoreMy) \
    P(QString, CaminhoCopiaXmlNfce, Campo("caminhocopiaxmlnfce", "caminhocopiaxmlnfce"), IgnoreMy) \
    P(QString, PdvEmailEnviaraoFinalizarVenda, Campo("pdv_email_enviarao_finalizarvenda", "pdv_email_enviarao_finalizarvenda"), IgnoreMy) \
    P(QString, IdentificacaoAcrescimo, Campo("identificacaoacrescimo", "identificacaoacrescimo"), IgnoreMy) \
    P(bool, ExibirAlertaPromocaoPorQuantidade, Campo("exibiralertapromocaoporquantidade", "exibiralertapromocaoporquantidade"), IgnoreMy) \
    P(bool, PdvQrCodeTefNaTela, Campo("pdvqrcodetefnatela", "pdvqrcodetefnatela"), IgnoreMy) \
    P(QString, Tef_Codigoloja, Campo("tef_codigoloja", "tef_codigoloja")) \
    P(QString, Tef_Ip, Campo("tef_ip", "tef_ip")) \
    P(QString, Mp_Token, Campo("mp_token", "mp_token"), IgnoreMy, Secreto) \
    P(QString, Mp_User_Id, Campo("mp_user_id", "mp_user_id"), IgnoreMy) \
    P(QString, Mp_External_Id, Campo("mp_external_id", "mp_external_id"), IgnoreMy) \
    P(QString, Mp_Loja, Campo("mp_loja", "mp_loja"), IgnoreMy) \
    P(bool, ConferenciaPdv, Campo("conferenciapdv", "conferenciapdv"), IgnoreMy) \
    P(bool, NaoImprimirComprovanteTef, Campo("naoimprimircomprovantetef", "naoimprimircomprovantetef"), IgnoreMy) \
    P(bool, PdvConfirmaImpressaoTef, Campo("pdvconfirmaimpressaotef", "pdvconfirmaimpressaotef"), IgnoreMy) \
    P(bool, PerguntarImprimirComprovanteTef, Campo("perguntarimprimircomprovantetef", "perguntarimprimircomprovantetef"), IgnoreMy) \
    P(QString, GuiaProducaoPdv, Campo("guiaproducaopdv", "guiaproducaopdv"), IgnoreMy) \
    P(bool, PdvGuiaRetirada, Campo("pdvguiaretirada", "pdvguiaretirada"), IgnoreMy) \
    P(bool, App_Pedido_Formapagamento_Inicio, Campo("app_pedido_formapagamento_inicio", "app_pedido_formapagamento_inicio")) \
    P(bool, App_Restaurante_NomeAberturaMesa, Campo("app_restaurante_nomeaberturamesa", "app_restaurante_nomeaberturamesa"), IgnoreMy) \
    P(int, PdvTamanhoFonteProdutoCupom, Campo("pdvtamanhofonteprodutocupom", "pdvtamanhofonteprodutocupom"), IgnoreMy) \
    P(bool, App_Pedido_ExibirCodAlternativo_Rel, Campo("app_pedido_exibircodalternativo_rel", "app_pedido_exibircodalternativo_rel")) \
    P(bool, App_Pedido_Exibir_Bonificacao_Item, Campo("app_pedido_exibir_bonificacao_item", "app_pedido_exibir_bonificacao_item")) \
    P(bool, FecharSempreComoPedido, Campo("fecharsemprecomopedido", "fecharsemprecomopedido"), IgnoreMy) \
    P(int, Integracao_Online, Campo("integracao_online", "integracao_online"), IgnoreMy) \
    P(int, Integracao_Credito, Campo("integracao_credito", "integracao_credito"), IgnoreMy) \
    P(int, Integracao_Debito, Campo("integracao_debito", "integracao_debito"), IgnoreMy) \
    P(int, Integracao_Dinheiro, Campo("integracao_dinheiro", "integracao_dinheiro"), IgnoreMy) \
    P(int, Integracao_Refeicao, Campo("integracao_refeicao", "integracao_refeicao"), IgnoreMy) \
    P(int, Integracao_Alimentacao, Campo("integracao_alimentacao", "integracao_alimentacao"), IgnoreMy) \
    P(int, Integracao_Giftcard, Campo("integracao_giftcard", "integracao_giftcard"), IgnoreMy) \
    P(int, Integracao_Carteiradigital, Campo("integracao_carteiradigital", "integracao_carteiradigital"), IgnoreMy) \
    P(int, Integracao_Pix, Campo("integracao_pix", "integracao_pix"), IgnoreMy) \
    P(int, Integracao_Outros, Campo("integracao_outros", "integracao_outros"), IgnoreMy) \
    P(double, App_ValorMinimoPedido, Campo("app_valorminimopedido", "app_valorminimopedido")) \
    P(bool, App_ExportarPedidoAutomaticamente, Campo("app_exportarpedidoautomaticamente", "app_exportarpedidoautomaticamente")) \
    P(int, App_MinutosDestacarMesaUltimoPedido, Campo("app_minutosdestacarmesaultimopedido", "app_minutosdestacarmesaultimopedido"), IgnoreMy) \
    P(bool, App_InformarTelefoneClienteAberturaMesa, Campo("app_informartelefoneclienteaberturamesa", "app_informartelefoneclienteaberturamesa"), IgnoreMy) \
    P(bool, App_PerguntarEtiquetaFundoPreto, Campo("app_perguntaretiquetafundopreto", "app_perguntaretiquetafundopreto"), IgnoreMy) \
    P(QString, app_pastaimagens, Campo("app_pastaimagens", "app_pastaimagens"), IgnoreMy) \
    P(QString, app_terminal_img_aguardando_pdv, Campo("app_terminal_img_aguardando_pdv", "app_terminal_img_aguardando_pdv"), IgnoreMy) \
    P(QString, app_terminal_img_aguardando_pos, Campo("app_terminal_img_aguardando_pos", "app_terminal_img_aguardando_pos"), IgnoreMy) \
    P(QString, app_terminal_img_pagamento_iniciado, Campo("app_terminal_img_pagamento_iniciado", "app_terminal_img_pagamento_iniciado"), IgnoreMy) \
    P(QString, app_cardapiodigital_img_carrossel, Campo("app_cardapiodigital_img_carrossel", "app_cardapiodigital_img_carrossel"), IgnoreMy) \
    P(bool, app_cardapiodigital_obrigarnomecliente, Campo("app_cardapiodigital_obrigarnomecliente", "app_cardapiodigital_obrigarnomecliente"), IgnoreMy) \
    P(int, app_cardapiodigital_segundosretornoidle, Campo("app_cardapiodigital_segundosretornoidle", "app_cardapiodigital_segundosretornoidle"), IgnoreMy) \
    P(int, app_cardapiodigital_minutosinatividade, Campo("app_cardapiodigital_minutosinatividade", "app_cardapiodigital_minutosinatividade"), IgnoreMy) \
    P(QString, app_autoatendimento_scan_img_carrossel, Campo("app_autoatendimento_scan_img_carrossel", "app_autoatendimento_scan_img_carrossel")) \
    P(QString, app_autoatendimento_touch_img_carrossel, Campo("app_autoatendimento_touch_img_carrossel", "app_autoatendimento_touch_img_carrossel")) \
    P(QString, app_autoatendimento_comanda_img_carrossel, Campo("app_autoatendimento_comanda_img_carrossel", "app_autoatendimento_comanda_img_carrossel")) \
    P(int, app_autoatendimento_minutos_inatividade, Campo("app_autoatendimento_minutos_inatividade", "app_autoatendimento_minutos_inatividade")) \
    P(int, app_autoatendimento_segundos_retorno_idle, Campo("app_autoatendimento_segundos_retorno_idle", "app_autoatendimento_segundos_retorno_idle")) \
    P(bool, aa_solicitar_cpf_iniciovenda, Campo("aa_solicitar_cpf_iniciovenda", "aa_solicitar_cpf_iniciovenda"), IgnoreMy) \
    P(bool, aa_solicitar_telefone_iniciovenda, Campo("aa_solicitar_telefone_iniciovenda", "aa_solicitar_telefone_iniciovenda"), IgnoreMy) \
    P(bool, aa_tirar_foto_iniciovenda, Campo("aa_tirar_foto_iniciovenda", "aa_tirar_foto_iniciovenda"), IgnoreMy) \
    P(int, aa_segundos_foto_iniciovenda, Campo("aa_segundos_foto_iniciovenda", "aa_segundos_foto_iniciovenda"), IgnoreMy) \
    P(QString, aa_audiopersonalizado_iniciar, Campo("aa_audiopersonalizado_iniciar", "aa_audiopersonalizado_iniciar"), IgnoreMy) \
    P(bool, capturavideo_habilitado, Campo("capturavideo_habilitado", "capturavideo_habilitado"), IgnoreMy) \
    P(QString, app_terminal_img_aguardadno_pdv, Campo("app_terminal_img_aguardadno_pdv", "app_terminal_img_aguardadno_pdv"), IgnoreMy) \
    P(int, CashbackValidade, Campo("cashbackvalidade", "cashbackvalidade"), IgnoreMy) \
    P(bool, Cashback_Mesa, Campo("cashback_mesa", "cashback_mesa"), IgnoreMy) \
    P(bool, Cashback_Entrega, Campo("cashback_entrega", "cashback_entrega"), IgnoreMy) \
    P(bool, Cashback_Balcao, Campo("cashback_balcao", "cashback_balcao"), IgnoreMy) \
    P(bool, Cashback_Pdv, Campo("cashback_pdv", "cashback_pdv"), IgnoreMy) \
    P(bool, Cashback_Pedido, Campo("cashback_pedido", "cashback_pedido"), IgnoreMy) \
    P(double, CashbackPorcentagemMaxima, Campo("cashbackporcentagemmaxima", "cashbackporcentagemmaxima"), IgnoreMy) \
    P(bool, App_Usa_Acrescimofp_Pedido, Campo("app_usa_acrescimofp_pedido", "app_usa_acrescimofp_pedido")) \
    P(bool, NaoImportarAcrescimoEntrega, Campo("naoimportaracrescimoentrega", "naoimportaracrescimoentrega"), IgnoreMy) \
    P(bool, App_Pedido_NaoExibirCodigo_Rel, Campo("app_pedido_naoexibircodigo_rel", "app_pedido_naoexibircodigo_rel")) \
    P(bool, Rest_QuebrarLinhaObsItens, Campo("rest_quebrarlinhaobsitens", "rest_quebrarlinhaobsitens"), IgnoreMy) \
    P(bool, App_Ficha_IniciaSelecionadoPrimeiroGrupo, Campo("app_ficha_iniciaselecionadoprimeirogrupo", "app_ficha_iniciaselecionadoprimeirogrupo")) \
    P(NInteger, App_ps_Dinheiro, Campo("app_ps_dinheiro", "app_ps_dinheiro"), IgnoreMy) \
    P(NInteger, App_ps_Credito, Campo("app_ps_credito", "app_ps_credito"), IgnoreMy) \
    P(NInteger, App_ps_Debito, Campo("app_ps_debito", "app_ps_debito"), IgnoreMy) \
    P(NInteger, App_ps_Pix, Campo("app_ps_pix", "app_ps_pix"), IgnoreMy) \
    P(bool, app_pedido_sincronizaprodutoiniciopedido, Campo("app_pedido_sincronizaprodutoiniciopedido", "app_pedido_sincronizaprodutoiniciopedido")) \
    P(bool, app_pedido_validaquantidade, Campo("app_pedido_validaquantidade", "app_pedido_validaquantidade")) \
    P(bool, app_pedido_validaquantidade_antesdeexportarpedido, Campo("app_pedido_validaquantidade_antesdeexportarpedido", "app_pedido_validaquantidade_antesdeexportarpedido")) \
    P(int, App_Horas_Validade_Ficha, Campo("app_horas_validade_ficha", "app_horas_validade_ficha")) \
    P(bool, App_Imprimir_QrCode_Fichar, Campo("app_imprimir_qrcode_fichar", "app_imprimir_qrcode_fichar")) \
    P(bool, App_Imprimir_QrCode_Ingresso, Campo("app_imprimir_qrcode_ingresso", "app_imprimir_qrcode_ingresso")) \
    P(bool, App_PedidoVenda_ExibeObsItem_pdf, Campo("app_pedidovenda_exibeobsitem_pdf", "app_pedidovenda_exibeobsitem_pdf")) \
    P(QString, entrega_impressora_promissoria, Campo("entrega_impressora_promissoria", "entrega_impressora_promissoria"), IgnoreMy) \
    P(bool, Pdv_Alerta_Tela_Cheia, Campo("pdv_alerta_tela_cheia", "pdv_alerta_tela_cheia"), IgnoreMy) \
    P(bool, AtivaRegrasReforma, Campo("ativaregrasreforma", "ativaregrasreforma"), IgnoreMy) \
    P(bool, App_Pdv_IniciarGrupoAberto, Campo("app_pdv_iniciargrupoaberto", "app_pdv_iniciargrupoaberto"), IgnoreMy) \
    P(bool, App_Pdv_ImportarComanda, Campo("app_pdv_importarcomanda", "app_pdv_importarcomanda"), IgnoreMy) \
    P(bool, app_pedido_exibirparcelas_abertas_iniciopedido, Campo("app_pedido_exibirparcelas_abertas_iniciopedido", "app_pedido_exibirparcelas_abertas_iniciopedido")) \
    P(int, app_pedido_diasbloquear_parcelasvencidas, Campo("app_pedido_diasbloquear_parcelasvencidas", "app_pedido_diasbloquear_parcelasvencidas")) \
    P(NInteger, app_codformapagamento_destaquedesconto_addprodutopedido, Campo("app_codformapagamento_destaquedesconto_addprodutopedido", "app_codformapagamento_destaquedesconto_addprodutopedido")) \
    P(bool, app_pedido_usar_debito_credito, Campo("app_pedido_usar_debito_credito", "app_pedido_usar_debito_credito")) \
    P(bool, app_ingresso_solicitaobs, Campo("app_ingresso_solicitaobs", "app_ingresso_solicitaobs")) \
    P(bool, app_ingresso_filtrardata_ficha, Campo("app_ingresso_filtrardata_ficha", "app_ingresso_filtrardata_ficha")) \
    P(bool, app_ingresso_vender_umaunidade, Campo("app_ingresso_vender_umaunidade", "app_ingresso_vender_umaunidade")) \
    P(int, app_solicita_troca_bobina_apos_cm, Campo("app_solicita_troca_bobina_apos_cm", "app_solicita_troca_bobina_apos_cm")) \
    P(bool, app_senhaadm_erroimpressao, Campo("app_senhaadm_erroimpressao", "app_senhaadm_erroimpressao")) \
    P(QString, ApiKeyDashboard, Campo("apikeydashboard", "apikeydashboard"), Secreto) \
    P(QString, App_Msitef_Logico, Campo("app_msitef_logico", "app_msitef_logico")) \
    P(QString, App_Msitef_Cnpj_Lojista, Campo("app_msitef_cnpj_lojista", "app_msitef_cnpj_lojista")) \
    P(bool, tefsmartpos, Campo("tefsmartpos", "tefsmartpos"), IgnoreMy) \
    P(bool, app_fotoproduto_ficha_ingresso, Campo("app_fotoproduto_ficha_ingresso", "app_fotoproduto_ficha_ingresso")) \
    P(bool, app_ficha_ingresso_descontoacrescimo_formapagamento, Campo("app_ficha_ingresso_descontoacrescimo_formapagamento", "app_ficha_ingresso_descontoacrescimo_formapagamento")) \
    P(bool, app_pagamento_preencher_valor_restante, Campo("app_pagamento_preencher_valor_restante", "app_pagamento_preencher_valor_restante")) \
    P(bool, pdvcodbalancaelgindt, Campo("pdvcodbalancaelgindt", "pdvcodbalancaelgindt")) \
    P(bool, pdvcodbalancaelgindtcodigo5, Campo("pdvcodbalancaelgindtcodigo5", "pdvcodbalancaelgindtcodigo5")) \
    P(bool, app_inserir_item_direto, Campo("app_inserir_item_direto", "app_inserir_item_direto")) \
    P(bool, app_pagamento_direto, Campo("app_pagamento_direto", "app_pagamento_direto")) \
    P(bool, app_ficha_obsproduto, Campo("app_ficha_obsproduto", "app_ficha_obsproduto")) \
    P(bool, app_ficha_imprimir_producao, Campo("app_ficha_imprimir_producao", "app_ficha_imprimir_producao")) \
    P(bool, app_fechamento_exibir_recebimentos, Campo("app_fechamento_exibir_recebimentos", "app_fechamento_exibir_recebimentos")) \
    P(bool, app_fechamento_exibir_transacoes, Campo("app_fechamento_exibir_transacoes", "app_fechamento_exibir_transacoes")) \
    P(bool, app_fechamento_exibir_transacoes_canceladas, Campo("app_fechamento_exibir_transacoes_canceladas", "app_fechamento_exibir_transacoes_canceladas")) \
    P(bool, app_fechamento_exibir_totais_ficha, Campo("app_fechamento_exibir_totais_ficha", "app_fechamento_exibir_totais_ficha")) \
    P(bool, app_fechamento_exibir_totais_ingresso, Campo("app_fechamento_exibir_totais_ingresso", "app_fechamento_exibir_totais_ingresso")) \
    P(bool, app_fechamento_exibir_totais_mesa, Campo("app_fechamento_exibir_totais_mesa", "app_fechamento_exibir_totais_mesa")) \
    P(bool, app_fechamento_exibir_totais_pdv, Campo("app_fechamento_exibir_totais_pdv", "app_fechamento_exibir_totais_pdv")) \
    P(bool, app_fechamento_exibir_totais_pedido, Campo("app_fechamento_exibir_totais_pedido", "app_fechamento_exibir_totais_pedido")) \
    P(bool, app_fechamento_exibir_pagamento_avulso, Campo("app_fechamento_exibir_pagamento_avulso", "app_fechamento_exibir_pagamento_avulso")) \
    P(bool, app_fechamento_exibir_produtos, Campo("app_fechamento_exibir_produtos", "app_fechamento_exibir_produtos")) \
    P(bool, app_mesa_conta_naoexibir_obsitem, Campo("app_mesa_conta_naoexibir_obsitem", "app_mesa_conta_naoexibir_obsitem"), IgnoreMy) \
    P(bool, app_mesa_pagamento_solicitarpagando, Campo("app_mesa_pagamento_solicitarpagando", "app_mesa_pagamento_solicitarpagando"), IgnoreMy) \
    P(bool, Importaritempossuieentrada, Campo("importaritempossuieentrada", "importaritempossuieentrada"), IgnoreMy) \
    P(bool, Atualizartotalpagamentoportotalprodutos, Campo("atualizartotalpagamentoportotalprodutos", "atualizartotalpagamentoportotalprodutos"), IgnoreMy) \
    P(double, restaurante_valor_maximo_desconto, Campo("restaurante_valor_maximo_desconto", "restaurante_valor_maximo_desconto"), IgnoreMy) \
    P(bool, UtilizarTotalPorCliente, Campo("utilizartotalporcliente", "utilizartotalporcliente"), IgnoreMy) \
    P(QString, Rest_sem_comissao_inicio, Campo("rest_sem_comissao_inicio", "rest_sem_comissao_inicio"), FormatField(5, 0), IgnoreMy) \
    P(QString, Rest_sem_comissao_fim, Campo("rest_sem_comissao_fim", "rest_sem_comissao_fim"), FormatField(5, 0), IgnoreMy)

// On Pg the key is the number in Codconfig. On My it combines Id, Empresa_id, Chave, Nome and
// Identificador, so the same three texts can occur once for each company, and two rows that differ
// just in Identificador are two settings. As Id is part of that key, the key alone does not stop
// the three texts from being repeated within a company. Conteudo is text whatever the setting
// means, so the reader has to convert numbers and flags and decide what empty or malformed text
// stands for. Macros ignore namespaces, so this name must be unique among all headers included
// together.
#define PROPS_TCONFIG(P) \
    P(int, Id, Campo("id", "id", "c"), PKMy, AutoIncMy, IgnorePg) \
    P(int, Empresa_id, Campo("empresa_id", "empresa_id", "c"), PKMy, IgnorePg) \
    P(int, Codconfig, Campo("codconfig", "codconfig", "c"), PKPg, IgnoreMy) \
    P(QString, Chave, Campo("chave", "chave", "c"), FormatField(255, 0), PKMy) \
    P(QString, Nome, Campo("nome", "nome", "c"), FormatField(255, 0), PKMy) \
    P(QString, Identificador, Campo("identificador", "identificador", "c"), FormatField(255, 0), PKMy) \
    P(QString, Conteudo, Campo("conteudo", "conteudo", "c")) \
    P(QDateTime, Created_at, Campo("created_at", "created_at", "c")) \
    P(QDateTime, Updated_at, Campo("updated_at", "updated_at", "c"))


// Has a table of its own on Pg but shares config_empresas with TConfiguracao2 on My, where both
// classes describe the same company row through different columns, with Empresa_id as the one they
// have in common. For Empresa_id 3, Perguntaenviaproducao is read through this class and
// Localizacaoficha through TConfiguracao2, both from one row. On My, then, a row exists for both
// classes or for neither, and deleting it through one also removes the settings of the other. On
// Pg the two rows come and go separately.
class TConfiguracao : public orm::TqvEntidade {
    // There is no join here, so every field comes from the named table and the Campo entries can
    // do without an alias. If a join is added, any column name that occurs in both tables, such as
    // empresa_id, needs its alias in Campo, or the database rejects the query as ambiguous. The
    // column names are plain strings that the compiler does not check. Spellings such as
    // rel_algutalogo and perquisarporreferencia are part of the mapping, so changing one means
    // renaming the column in the database as well.
    QV_ENTIDADE(TConfiguracao, PROPS_TCONFIGURACAO, Tabela("configuracao", "config_empresas", "c"))
};

// Continues the settings of TConfiguracao, but nothing in the two declarations ties the objects
// together: a caller that needs both must load both and make sure they belong to the same company.
// Related options can sit on either side of the split. pdvcodbarrabalancapreco is in TConfiguracao
// and pdvcodbalancaelgindt is here, so code that looks at both needs both rows. A new field goes
// to the class whose Pg table has the column; on My the choice does not change the table, but the
// same column should not be mapped in both classes, or two objects could hold different values for
// it.
class TConfiguracao2 : public orm::TqvEntidade {
    // The list is expanded at this point, so the types in it are looked up here: NInteger without
    // the orm prefix compiles because of the using declaration at the top of the namespace. Column
    // names cannot be worked out from field names, since PdvEmailEnviaraoFinalizarVenda maps to
    // pdv_email_enviarao_finalizarvenda, so take them from Campo when writing SQL by hand.
    QV_ENTIDADE(TConfiguracao2, PROPS_TCONFIGURACAO2, Tabela("configuracao2", "config_empresas", ""))
};

// One keyed setting: the row whose chave, nome and identificador equal the key.
class TConfig : public orm::TqvEntidade {
    // The alias c given here is repeated in each Campo of the list, so the two have to change
    // together. The table is config on Pg and configs on My, while the columns chave, nome,
    // identificador and conteudo keep the same names on both, so a condition on those columns can
    // be written once for the two schemas. A condition on the numeric key cannot: that is
    // codconfig on Pg and id on My, held in separate fields.
    QV_ENTIDADE(TConfig, PROPS_TCONFIG, Tabela("config", "configs", "c"))
};

} // namespace mesalto::domain
