/*
 * Declares the fiscal entities through property-list macros that QV_ENTIDADE receives together
 * with the table and, for the emitter, the joins. A row gives the C++ type, the property, its Pg
 * and My columns and its marks. The card-payment path runs from the plain struct RespostaTEFModulo
 * through TRespostaTEF, which is the stored form, to TTransacao, which has no table. TNFce and
 * TXmlVenda both refer to a sale through Codvenda. A list has to be defined before the class that
 * names it, since the preprocessor expands it at that point.
 */
#pragma once
// Fiscal-document records: model/series, the NFC-e row and XML of a sale, the
// emitter, the NFC-e settings and the card-payment (TEF) response.

#include "orm/entidade.h"

#include <QStringList>
#include <memory>

namespace mesalto::domain {

using orm::NBoolean;
using orm::NDate;
using orm::NDateTime;
using orm::NDouble;
using orm::NInteger;
using orm::NString;

// Modelo and Serie are text, so "001" and "1" are different values and leading zeros survive,
// whereas Numeroinicionf is a number and would lose them. Codmodeloserie is the key and has no
// mark that declares it as generated.
#define PROPS_TMODELOSERIE(P) \
    P(int, Codmodeloserie, Campo("codmodeloserie", ""), PKPg) \
    P(QString, Modelo, Campo("modelo", ""), FormatField(2, 0)) \
    P(QString, Serie, Campo("serie", ""), FormatField(3, 0)) \
    P(int, Numeroinicionf, Campo("numeroinicionf", ""))

// Status and Xmotivo each have a twin, Statusanterior and Xmotivoanterior, with the same
// FormatField, so a size changed in one belongs in the other as well. Nothing here moves the
// present value into its twin; code that sets a new status has to do so first if the old one is to
// be kept. The Cont_ rows other than Cont_dhcont hold text, not numeric codes. Codvenda is a
// reference and not part of the key, so the list itself does not limit a sale to one row.
#define PROPS_TNFCE(P) \
    P(int, Codnfce, Campo("codnfce", ""), PKPg, AutoIncPG) \
    P(int, Codvenda, Campo("codvenda", ""), FKPg) \
    P(QString, Nprot, Campo("nprot", ""), FormatField(20, 0)) \
    P(QString, Recibo, Campo("recibo", ""), FormatField(20, 0)) \
    P(QString, Chnfe, Campo("chnfe", ""), FormatField(44, 0)) \
    P(QString, Status, Campo("status", ""), FormatField(20, 0)) \
    P(QString, Cstat, Campo("cstat", ""), FormatField(5, 0)) \
    P(QString, Xmotivo, Campo("xmotivo", ""), FormatField(255, 0)) \
    P(QDateTime, Dhrecibo, Campo("dhrecibo", "")) \
    P(QDateTime, Dthoraretransmissao, Campo("dthoraretransmissao", "")) \
    P(QDate, Datanfce, Campo("datanfce", "")) \
    P(QString, Statusanterior, Campo("statusanterior", ""), FormatField(20, 0)) \
    P(bool, Naoconfirmada, Campo("naoconfirmada", "")) \
    P(QString, Xmotivoanterior, Campo("xmotivoanterior", ""), FormatField(255, 0)) \
    P(QDateTime, Cont_dhcont, Campo("cont_dhcont", "")) \
    P(QString, Cont_xjust, Campo("cont_xjust", ""), FormatField(50, 0)) \
    P(QString, Cont_iddest, Campo("cont_iddest", ""), FormatField(15, 0)) \
    P(QString, Cont_tpemis, Campo("cont_tpemis", ""), FormatField(15, 0)) \
    P(QString, Cont_finnfe, Campo("cont_finnfe", ""), FormatField(13, 0)) \
    P(QString, Cont_indfinal, Campo("cont_indfinal", ""), FormatField(20, 0)) \
    P(QString, Cont_indpres, Campo("cont_indpres", ""), FormatField(12, 0))

// ToTransacao in TRespostaTEF fills these five properties. Hora is text in the form HH:mm without
// a date, so it cannot order transactions of different days.
#define PROPS_TTRANSACAO(P) \
    P(QString, Tipo, Campo("tipo", "")) \
    P(QString, Bandeira, Campo("bandeira", "")) \
    P(QString, Operacao, Campo("operacao", "")) \
    P(double, Valor, Campo("valor", "")) \
    P(QString, Hora, Campo("hora", ""))

// The key differs by side: Codrespostatef on Pg, Id with Empresa_id on My, and each is ignored on
// the other side. Several types differ from those of RespostaTEFModulo: Parceladopor and
// Tipooperacao hold the enumerator's name as text, Tipopessoa is a string and not a QChar, and
// each receipt copy is one string with line feeds and not a list. Dataexpiracao is text, unlike
// the QDate of Datavencimento, so it cannot be compared as a date without parsing. E2E has no
// counterpart in the struct and has to be set by other code.
#define PROPS_TRESPOSTATEF(P) \
    P(int, Id, Campo("id", "id"), PKMy, AutoIncMy, IgnorePg) \
    P(int, Empresa_id, Campo("empresa_id", "empresa_id"), PKMy, IgnorePg) \
    P(int, Codrespostatef, Campo("codrespostatef", "codrespostatef"), PKPg, IgnoreMy) \
    P(QString, Header, Campo("header", "header")) \
    P(QString, Nsu, Campo("nsu", "nsu")) \
    P(QString, Rede, Campo("rede", "rede")) \
    P(QDateTime, Datahoratransacaocancelada, Campo("datahoratransacaocancelada", "datahoratransacaocancelada")) \
    P(QDateTime, Datahoratransacaocomprovante, Campo("datahoratransacaocomprovante", "datahoratransacaocomprovante")) \
    P(QDateTime, Datahoratransacaohost, Campo("datahoratransacaohost", "datahoratransacaohost")) \
    P(QDateTime, Datahoratransacaolocal, Campo("datahoratransacaolocal", "datahoratransacaolocal")) \
    P(QString, Bin, Campo("bin", "bin")) \
    P(double, Valortotal, Campo("valortotal", "valortotal")) \
    P(bool, Debito, Campo("debito", "debito")) \
    P(bool, Credito, Campo("credito", "credito")) \
    P(bool, Voucher, Campo("voucher", "voucher")) \
    P(bool, Digitado, Campo("digitado", "digitado")) \
    P(QString, Parceladopor, Campo("parceladopor", "parceladopor")) \
    P(QString, Tipooperacao, Campo("tipooperacao", "tipooperacao")) \
    P(QString, Codcredenciadora, Campo("codcredenciadora", "codcredenciadora")) \
    P(QString, Cnpjcredenciadora, Campo("cnpjcredenciadora", "cnpjcredenciadora")) \
    P(QString, Bandeira, Campo("bandeira", "bandeira")) \
    P(QString, Autorizacao, Campo("autorizacao", "autorizacao")) \
    P(QString, Donocartao, Campo("donocartao", "donocartao")) \
    P(QString, Dataexpiracao, Campo("dataexpiracao", "dataexpiracao")) \
    P(QString, Ultimosquatrodigitos, Campo("ultimosquatrodigitos", "ultimosquatrodigitos")) \
    P(QString, Estabelecimento, Campo("estabelecimento", "estabelecimento")) \
    P(QString, Codigobandeirapadrao, Campo("codigobandeirapadrao", "codigobandeirapadrao")) \
    P(QString, Nsu_tef, Campo("nsu_tef", "nsu_tef")) \
    P(bool, Sucesso, Campo("sucesso", "sucesso")) \
    P(QString, Agencia, Campo("agencia", "agencia")) \
    P(QString, Agenciadc, Campo("agenciadc", "agenciadc")) \
    P(QString, Autenticacao, Campo("autenticacao", "autenticacao")) \
    P(QString, Arqbackup, Campo("arqbackup", "arqbackup")) \
    P(QString, Arqresppendente, Campo("arqresppendente", "arqresppendente")) \
    P(bool, Viaclientereduzida, Campo("viaclientereduzida", "viaclientereduzida")) \
    P(QString, Banco, Campo("banco", "banco")) \
    P(QString, Cheque, Campo("cheque", "cheque")) \
    P(QString, Chequedc, Campo("chequedc", "chequedc")) \
    P(QString, Cmc7, Campo("cmc7", "cmc7")) \
    P(bool, Cnfenviado, Campo("cnfenviado", "cnfenviado")) \
    P(QString, Codigoautorizacaotransacao, Campo("codigoautorizacaotransacao", "codigoautorizacaotransacao")) \
    P(QString, Codigooperadoracelular, Campo("codigooperadoracelular", "codigooperadoracelular")) \
    P(QString, Conta, Campo("conta", "conta")) \
    P(QString, Contadc, Campo("contadc", "contadc")) \
    P(QDate, Datacheque, Campo("datacheque", "datacheque")) \
    P(QDate, Datapredatado, Campo("datapredatado", "datapredatado")) \
    P(QString, Documentopessoa, Campo("documentopessoa", "documentopessoa")) \
    P(QString, Finalizacao, Campo("finalizacao", "finalizacao")) \
    P(int, Moeda, Campo("moeda", "moeda")) \
    P(QString, Nomeadministradora, Campo("nomeadministradora", "nomeadministradora")) \
    P(QString, Nomeoperadoracelular, Campo("nomeoperadoracelular", "nomeoperadoracelular")) \
    P(QString, Nsutransacaocancelada, Campo("nsutransacaocancelada", "nsutransacaocancelada")) \
    P(int, Numerolotetransacao, Campo("numerolotetransacao", "numerolotetransacao")) \
    P(QString, Numerorecargacelular, Campo("numerorecargacelular", "numerorecargacelular")) \
    P(int, Qtdparcelas, Campo("qtdparcelas", "qtdparcelas")) \
    P(QString, Statustransacao, Campo("statustransacao", "statustransacao")) \
    P(QString, Textoespecialcliente, Campo("textoespecialcliente", "textoespecialcliente")) \
    P(QString, Textoespecialoperador, Campo("textoespecialoperador", "textoespecialoperador")) \
    P(QString, Tipopessoa, Campo("tipopessoa", "tipopessoa")) \
    P(int, Tipotransacao, Campo("tipotransacao", "tipotransacao")) \
    P(QString, Trailer, Campo("trailer", "trailer")) \
    P(double, Valororiginal, Campo("valororiginal", "valororiginal")) \
    P(double, Valorrecargacelular, Campo("valorrecargacelular", "valorrecargacelular")) \
    P(double, Saque, Campo("saque", "saque")) \
    P(double, Desconto, Campo("desconto", "desconto")) \
    P(double, Taxaservico, Campo("taxaservico", "taxaservico")) \
    P(QString, Documentovinculado, Campo("documentovinculado", "documentovinculado")) \
    P(int, Tipoparcelamento, Campo("tipoparcelamento", "tipoparcelamento")) \
    P(QString, Imagemcomprovante1avia, Campo("imagemcomprovante1avia", "imagemcomprovante1avia")) \
    P(QString, Imagemcomprovante2avia, Campo("imagemcomprovante2avia", "imagemcomprovante2avia")) \
    P(QDate, Datavencimento, Campo("datavencimento", "datavencimento")) \
    P(QString, Instituicao, Campo("instituicao", "instituicao")) \
    P(QString, Modalidadepagto, Campo("modalidadepagto", "modalidadepagto")) \
    P(QString, Modalidadepagtodescrita, Campo("modalidadepagtodescrita", "modalidadepagtodescrita")) \
    P(QString, Modalidadepagtoextenso, Campo("modalidadepagtoextenso", "modalidadepagtoextenso")) \
    P(QString, Codigoredeautorizada, Campo("codigoredeautorizada", "codigoredeautorizada")) \
    P(double, Valorentradacdc, Campo("valorentradacdc", "valorentradacdc")) \
    P(QDate, Dataentradacdc, Campo("dataentradacdc", "dataentradacdc")) \
    P(int, Idpagamento, Campo("idpagamento", "idpagamento")) \
    P(int, Idrespostafiscal, Campo("idrespostafiscal", "idrespostafiscal")) \
    P(QString, Serialpos, Campo("serialpos", "serialpos")) \
    P(bool, Confirmar, Campo("confirmar", "confirmar")) \
    P(QString, Qrcode, Campo("qrcode", "qrcode")) \
    P(QString, Idcarteiradigital, Campo("idcarteiradigital", "idcarteiradigital")) \
    P(QString, Nomecarteiradigital, Campo("nomecarteiradigital", "nomecarteiradigital")) \
    P(QString, Codigopsp, Campo("codigopsp", "codigopsp")) \
    P(bool, Transacaoaprovada, Campo("transacaoaprovada", "transacaoaprovada")) \
    P(QString, E2E, Campo("e2e", "e2e"))

// The two sides often name a column differently: Razaosocial is razaosocial on Pg and nome on My.
// Where Campo has four names, the last two are the aliases for Pg and My, so Cep is read from e on
// Pg but from c on My. The alias c itself stands for cidade on Pg and config_notas on My, as the
// class's joins show. The accountant's generic columns cnpj and cpf get their own result names
// through AliasCampo. Regime needs the alias t, which only the My joins define, hence IgnorePg.
#define PROPS_TEMITENTEDFE(P) \
    P(int, Empresa_id, Campo("empresa_id", "id", "e"), PKMy, IgnorePg) \
    P(QString, Razaosocial, Campo("razaosocial", "nome", "e")) \
    P(QString, Nomefantasia, Campo("nomefantasia", "nome_fantasia", "e")) \
    P(QString, Cep, Campo("cep", "cep", "e", "c"), CampoJoinMy) \
    P(QString, Logradouro, Campo("logradouro", "logradouro", "e", "c"), CampoJoinMy) \
    P(QString, Numero, Campo("numero", "numero", "e", "c"), CampoJoinMy) \
    P(QString, Complemento, Campo("complemento", "complemento", "e", "c"), CampoJoinMy) \
    P(QString, Bairro, Campo("bairro", "bairro", "e", "c"), CampoJoinMy) \
    P(QString, Telefone, Campo("telefone", "telefone", "e"), CampoJoinMy) \
    P(QString, Cnpjcpf, Campo("cnpjcpf", "cnpj", "e")) \
    P(QString, Inscricaoestadualrg, Campo("inscricaoestadualrg", "ie", "e", "c"), CampoJoinMy) \
    P(QString, Inscricaomunicipal, Campo("inscricaomunicipal", "inscricao_municipal", "e", "c"), CampoJoinMy) \
    P(QString, Cnaeprimario, Campo("cnaeprimario", "cnaeprimario", "e"), IgnoreMy) \
    P(QString, Nomecidade, Campo("nomecidade", "municipio", "c")) \
    P(QString, Uf, Campo("uf", "UF", "c")) \
    P(int, Codigomunicipio, Campo("codigomunicipio", "codMun", "c")) \
    P(int, Crt, Campo("crt", "crt"), IgnoreMy) \
    P(QString, Contador_BaixarXml, Campo("baixarxml", "baixarxml", "cont"), AliasCampo("contador_baixarxml"), IgnoreMy, CampoJoinPg) \
    P(QString, Contador_Cnpj, Campo("cnpj", "cnpj", "cont"), AliasCampo("contador_cnpj"), IgnoreMy, CampoJoinPg) \
    P(QString, Contador_Cpf, Campo("cpf", "cpf", "cont"), AliasCampo("contador_cpf"), IgnoreMy, CampoJoinPg) \
    P(int, CodUltimoModelo, Campo("codultimomodelo", "codultimomodelo", "e"), FKPg, IgnoreMy) \
    P(QString, Regime, Campo("regime", "regime", "t"), IgnorePg) \
    P(QString, Email, Campo("email", "email", "e"))

// A new password or token needs both Secreto and Cifrado in its row; without them it would be
// treated as an ordinary setting. CertificadoPfx has PfxPg and Secreto but not Cifrado, so reading
// the property does not give the opened file. Certificadosenha, Senhacertificado and Senhapfx are
// three separate properties and are easily confused. Webservicesaguardar, Webservicestentativas,
// Webservicesintervalo and Emailport are text, so code that calculates with them must convert them
// and deal with blank or non-numeric content. Qtdemcontigencia and Temposaidacontigencia are
// spelled like their columns and must stay so.
#define PROPS_TCONFIGURACAONFCE(P) \
    P(int, Codconfiguracao, Campo("codconfiguracao", ""), PKPg) \
    P(QString, Certificadocaminho, Campo("certificadocaminho", ""), FormatField(250, 0)) \
    P(QString, Certificadosenha, Campo("certificadosenha", ""), Secreto, Cifrado) \
    P(QString, Certificadonumerodeserie, Campo("certificadonumerodeserie", ""), FormatField(250, 0)) \
    P(QString, Certificadotipoemissao, Campo("certificadotipoemissao", ""), FormatField(250, 0)) \
    P(bool, Geralatualizarxml, Campo("geralatualizarxml", "")) \
    P(bool, Geralexibirerroschemas, Campo("geralexibirerroschemas", "")) \
    P(QString, Geralformatoalerta, Campo("geralformatoalerta", ""), FormatField(250, 0)) \
    P(QString, Geralformaaemissao, Campo("geralformaaemissao", ""), FormatField(250, 0)) \
    P(int, Geralmodelodf, Campo("geralmodelodf", "")) \
    P(int, Geralversaodf, Campo("geralversaodf", "")) \
    P(QString, Geralidtoken, Campo("geralidtoken", ""), FormatField(250, 0)) \
    P(QString, Geraltoken, Campo("geraltoken", ""), Secreto, Cifrado) \
    P(bool, Geralsalvar, Campo("geralsalvar", "")) \
    P(bool, Geralretiraracentos, Campo("geralretiraracentos", "")) \
    P(QString, Geralpathsalvar, Campo("geralpathsalvar", ""), FormatField(250, 0)) \
    P(QString, Geralpathschemas, Campo("geralpathschemas", ""), FormatField(250, 0)) \
    P(QString, Webservicesuf, Campo("webservicesuf", ""), FormatField(250, 0)) \
    P(QString, Webservicesambiente, Campo("webservicesambiente", ""), FormatField(250, 0)) \
    P(bool, Webservicesvisualizar, Campo("webservicesvisualizar", "")) \
    P(bool, Webservicessalvarsoap, Campo("webservicessalvarsoap", "")) \
    P(bool, Webservicesajustaraut, Campo("webservicesajustaraut", "")) \
    P(QString, Webservicesaguardar, Campo("webservicesaguardar", ""), FormatField(250, 0)) \
    P(QString, Webservicestentativas, Campo("webservicestentativas", ""), FormatField(250, 0)) \
    P(QString, Webservicesintervalo, Campo("webservicesintervalo", ""), FormatField(250, 0)) \
    P(bool, Arquivossalvar, Campo("arquivossalvar", "")) \
    P(bool, Arquivospastamensal, Campo("arquivospastamensal", "")) \
    P(bool, Arquivosaddliteral, Campo("arquivosaddliteral", "")) \
    P(bool, Arquivosemissaopathnfe, Campo("arquivosemissaopathnfe", "")) \
    P(bool, Arquivossalvarpathevento, Campo("arquivossalvarpathevento", "")) \
    P(bool, Arquivossepararporcnpj, Campo("arquivossepararporcnpj", "")) \
    P(bool, Arquivosepararpormodelo, Campo("arquivosepararpormodelo", "")) \
    P(QString, Arquivospathnfe, Campo("arquivospathnfe", ""), FormatField(250, 0)) \
    P(QString, Arquivospathcan, Campo("arquivospathcan", ""), FormatField(250, 0)) \
    P(QString, Arquivospathinul, Campo("arquivospathinul", ""), FormatField(250, 0)) \
    P(QString, Arquivospathdpec, Campo("arquivospathdpec", ""), FormatField(250, 0)) \
    P(QString, Arquivospathcce, Campo("arquivospathcce", ""), FormatField(250, 0)) \
    P(QString, Arquivospathevento, Campo("arquivospathevento", ""), FormatField(250, 0)) \
    P(QString, Emailhost, Campo("emailhost", ""), FormatField(250, 0)) \
    P(QString, Emailport, Campo("emailport", ""), FormatField(250, 0)) \
    P(QString, Emailuser, Campo("emailuser", ""), FormatField(250, 0)) \
    P(QString, Emailpass, Campo("emailpass", ""), Secreto, Cifrado) \
    P(QString, Emailassunto, Campo("emailassunto", ""), FormatField(250, 0)) \
    P(bool, Emailssl, Campo("emailssl", "")) \
    P(QString, Emailmsg, Campo("emailmsg", ""), FormatField(250, 0)) \
    P(QString, Danftipo, Campo("danftipo", "")) \
    P(QString, Danflogomarca, Campo("danflogomarca", ""), FormatField(250, 0)) \
    P(bool, Exibirimpressao, Campo("exibirimpressao", "")) \
    P(QString, Impressorapadrao, Campo("impressorapadrao", ""), FormatField(250, 0)) \
    P(bool, Exibirtipodanf, Campo("exibirtipodanf", "")) \
    P(QString, Senhacertificado, Campo("senhacertificado", ""), Secreto, Cifrado) \
    P(int, Qtdemcontigencia, Campo("qtdemcontigencia", "")) \
    P(int, Temposaidacontigencia, Campo("temposaidacontigencia", "")) \
    P(bool, Naoentraremcontingencia, Campo("naoentraremcontingencia", "")) \
    P(int, Viascontingencia, Campo("viascontingencia", "")) \
    P(bool, Exibirmsgalertaexcecao, Campo("exibirmsgalertaexcecao", "")) \
    P(bool, Naoatualizarnotascontingencia, Campo("naoatualizarnotascontingencia", "")) \
    P(QString, Motivopadraocancelamento, Campo("motivopadraocancelamento", "")) \
    P(QString, Justificativavendasempagamento, Campo("justificativavendasempagamento", ""), FormatField(100, 0)) \
    P(bool, Inutilizarvendaorigemquenaopodesertransmitida, Campo("inutilizarvendaorigemquenaopodesertransmitida", "")) \
    P(QString, Justificativainutilizarvendaorigemquenaopodesertransmitida, Campo("justificativainutilizarvendaorigemquenaopodesertransmitida", "")) \
    P(QString, Senhapfx, Campo("senhapfx", ""), Secreto, Cifrado) \
    P(QString, CertificadoPfx, Campo("certificadopfx", ""), PfxPg, Secreto) \
    P(QString, TokenApiWhatsApp, Campo("tokenapiwhatsapp", ""), Secreto, Cifrado)

// Holds the XML text together with the status values that belong to it. ArquivoXml has no
// FormatField, unlike Cstat, Status and Xmotivo. Codvenda is a reference and not the key, so the
// list allows several XML rows for one sale, and code that wants a particular one has to choose
// among them.
#define PROPS_TXMLVENDA(P) \
    P(int, Codxmlvenda, Campo("codxmlvenda", ""), PKPg) \
    P(int, Codvenda, Campo("codvenda", ""), FKPg) \
    P(int, Venda_Id, Campo("venda_id", ""), FKMy, IgnorePg) \
    P(QDateTime, Data, Campo("data", "")) \
    P(QString, Cstat, Campo("cstat", ""), FormatField(5, 0)) \
    P(QString, Status, Campo("status", ""), FormatField(20, 0)) \
    P(QString, Xmotivo, Campo("xmotivo", ""), FormatField(255, 0)) \
    P(bool, Valido, Campo("valido", "")) \
    P(QString, Ambiente, Campo("ambiente", ""), FormatField(20, 0)) \
    P(QString, ArquivoXml, Campo("arquivoxml", ""))


// A plain record with a Pg table only.
class TModeloSerie : public orm::TqvEntidade {
    QV_ENTIDADE(TModeloSerie, PROPS_TMODELOSERIE, Tabela("modeloserie ", "", "ms"))
};

// A plain record. It does not hold the XML, which is kept in TXmlVenda; Codvenda is the value the
// two have in common.
class TNFce : public orm::TqvEntidade {
    QV_ENTIDADE(TNFce, PROPS_TNFCE, Tabela("nfce", "", "n"))
};

// Summary of one card transaction for display; never stored.
class TTransacao : public orm::TqvEntidade {
    // No Tabela is passed, unlike in the other entities here, so the object has properties but no
    // table to be loaded from or saved to.
    QV_ENTIDADE(TTransacao, PROPS_TTRANSACAO)
};

// Who splits the instalments, and the operation kind, of a card response.
enum class TParceladoPor { Nenhum = 0, ADM = 1, Loja = 2 };
// The numbers of this enum and of TParceladoPor are written out because FromACBrTEFResp uses them
// as positions in its text tables. Changing the order, or adding a value without its text, would
// store a wrong word or read past the end of the table.
enum class TTipoOperacaoTEF { Outras = 0, Avista = 1, Parcelado = 2, PreDatado = 3 };

// The card-payment response as the TEF module hands it over (our own type in
// place of the TEF component's response).
struct RespostaTEFModulo {
    // Text members start as null strings, so an untouched field is copied into the entity as empty
    // text.
    QString Header, NSU, Rede;
    // These start as invalid date-times. An unset DataHoraTransacaoLocal therefore leads to an
    // empty Hora in the summary made by ToTransacao.
    QDateTime DataHoraTransacaoCancelada, DataHoraTransacaoComprovante, DataHoraTransacaoHost,
        DataHoraTransacaoLocal;
    QString BIN;
    // Numbers and flags need an explicit initial value, since plain C++ types would otherwise hold
    // indeterminate content; Qt's own types initialise themselves.
    double ValorTotal = 0;
    bool Debito = false, Credito = false, Voucher = false, Digitado = false;
    QString Estabelecimento, CodigoBandeiraPadrao, NSU_TEF;
    // Starts false, so a response that was never filled in does not count as a success. It is a
    // separate flag from TransacaoAprovada, and both are copied as they come, without a check that
    // they agree.
    bool Sucesso = false;
    QString Agencia, AgenciaDC, Autenticacao, ArqBackup, ArqRespPendente;
    bool ViaClienteReduzida = false;
    QString Banco, Cheque, ChequeDC, CMC7;
    bool CNFEnviado = false;
    QString CodigoAutorizacaoTransacao, CodigoOperadoraCelular, Conta, ContaDC;
    // Default-constructed dates are invalid, which is how a response without a cheque or due date
    // is told apart from one with a real date.
    QDate DataCheque, DataPreDatado;
    QString DocumentoPessoa, Finalizacao;
    int Moeda = 0;
    QString NomeAdministradora, NomeOperadoraCelular, NSUTransacaoCancelada;
    int NumeroLoteTransacao = 0;
    QString NumeroRecargaCelular;
    int QtdParcelas = 0;
    QString StatusTransacao, TextoEspecialCliente, TextoEspecialOperador;
    int TipoTransacao = 0;
    QString Trailer;
    // The amounts are copied one by one and never added up or compared, so ValorTotal has to
    // arrive already complete.
    double ValorOriginal = 0, ValorRecargaCelular = 0, Saque = 0, Desconto = 0, TaxaServico = 0;
    QString DocumentoVinculado;
    int TipoParcelamento = 0;
    QDate DataVencimento;
    // The three ModalidadePagto texts end up in the summary as Tipo, Bandeira and Operacao, in the
    // order plain, Descrita, Extenso.
    QString Instituicao, ModalidadePagto, ModalidadePagtoDescrita, ModalidadePagtoExtenso, CodigoRedeAutorizada;
    double ValorEntradaCDC = 0;
    QDate DataEntradaCDC;
    int IdPagamento = 0, IdRespostaFiscal = 0;
    QString SerialPOS;
    bool Confirmar = false;
    QString QRCode, IdCarteiraDigital, NomeCarteiraDigital, CodigoPSP;
    // The defaults are the zero enumerators, so a response that sets neither field is stored as
    // "Nenhum" and "Outras", not as empty text.
    TParceladoPor ParceladoPor = TParceladoPor::Nenhum;
    TTipoOperacaoTEF TipoOperacao = TTipoOperacaoTEF::Outras;
    // The NFC-e card block.
    QString CodCredenciadora, CNPJCredenciadora, Bandeira, Autorizacao, DonoCartao, DataExpiracao,
        UltimosQuatroDigitos;
    // The null character means that no person type was given; FromACBrTEFResp turns it into an
    // empty string.
    QChar TipoPessoa;
    // One list entry is one receipt line. An entry that already contains a line feed can no longer
    // be told apart from two entries once the copy has joined the list.
    QStringList ImagemComprovante1aVia, ImagemComprovante2aVia;
    bool TransacaoAprovada = false;
};

// Table and alias are the same on both sides, and so are the column names; the sides differ in
// their keys.
class TRespostaTEF : public orm::TqvEntidade {
    QV_ENTIDADE(TRespostaTEF, PROPS_TRESPOSTATEF, Tabela("respostatef", "respostatef", "r"))
public:
    // Copies the module's response; Id, Empresa_id, Codrespostatef and E2E are kept.
    void FromACBrTEFResp(const RespostaTEFModulo& r);
    // Makes the display summary from this record's present values and leaves the record unchanged.
    // The result is never null, even for a blank record, which gives empty texts. The three
    // payment texts are trimmed in the summary only, so the record keeps its own spacing.
    std::unique_ptr<TTransacao> ToTransacao() const;
};

class TEmitenteDFe : public orm::TqvEntidade {
    // On the Pg side, cidade and vcrtemitente are inner joins, so an emitter without a match in
    // either is not returned. The left join on true keeps the emitter when there is no contador
    // row and pairs it with each one that exists, so a single result row depends on contador
    // having at most one row. On the My side both joins are left joins, so a company without
    // config_notas or tributacaos rows still appears, with no values for the joined columns.
    QV_ENTIDADE(TEmitenteDFe, PROPS_TEMITENTEDFE, Tabela("emitente", "empresas", "e"),
                RelacionamentoPg(" inner join cidade c on c.codcidade=e.codcidade   inner join vcrtemitente cr on "
                                 "cr.codemitente = e.codemitente  left join contador cont on true "),
                RelacionamentoMy(" left join config_notas c on c.empresa_id = e.id left join tributacaos t on "
                                 "t.empresa_id = e.id"))
public:
    // Returns a cleaned copy made by internos::limparDocumento. Use it where the bare number is
    // wanted, since Cnpjcpf itself may still carry punctuation.
    QString CnpjCpf_OnlyNumber() const;
    // The state's name for Uf (any case); empty for an unknown code.
    QString UF_Extenso() const;
};

// NFC-e settings. Passwords, tokens and the certificate file are secret: they
// never leave the database through JSON or logs, and are stored sealed with
// the installation's key (the texts through the Cifrado mark; the
// certificate file's property carries its stored form, which
// TController_ConfiguracaoNfce::Buscar opens).
class TConfiguracaoNfce : public orm::TqvEntidade {
    // The settings have a Pg table only, and Codconfiguracao identifies the row.
    QV_ENTIDADE(TConfiguracaoNfce, PROPS_TCONFIGURACAONFCE, Tabela("configuracaonfce", "", "c"))
};

// Beyond its property list it offers a way to duplicate a record and a way to reset one in place.
class TXmlVenda : public orm::TqvEntidade {
    QV_ENTIDADE(TXmlVenda, PROPS_TXMLVENDA, Tabela("xmlvenda", "", "x"))
public:
    // The copy is a separate object owned by the caller. It duplicates the key Codxmlvenda along
    // with everything else, so a caller who wants a new row has to change the key first. Being
    // inline, it needs the entity to remain copyable; a member that cannot be copied would stop it
    // from compiling.
    std::unique_ptr<TXmlVenda> Copia() const { return std::make_unique<TXmlVenda>(*this); }
    // Assigns a freshly constructed object, so properties added later are reset too without a
    // change here. The key and Codvenda are cleared along with the XML, so a caller who still
    // needs them must save them beforehand. The object stays at the same address, and pointers to
    // it remain valid.
    void LimparDados() { *this = TXmlVenda(); }
};

} // namespace mesalto::domain
