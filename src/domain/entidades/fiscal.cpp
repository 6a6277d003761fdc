/*
 * Carries a card-payment response from the module's struct to the stored entity and on to a short
 * summary, and gives text helpers for the emitter. FromACBrTEFResp fills a TRespostaTEF, turning
 * the two enums, the person type and the receipt lines into text on the way. ToTransacao reads
 * that entity, not the struct, so it gives useful values only once the entity has been filled or
 * loaded. The emitter methods read Cnpjcpf and Uf and change nothing.
 */
#include "domain/entidades/fiscal.h"

#include "domain/internos/documento.h"

#include <QHash>

namespace mesalto::domain {

// Overwrites its targets even when the response field is blank, so values of an earlier response
// do not linger in a reused object. The copy is written out by hand: a field added to
// RespostaTEFModulo also needs a row in PROPS_TRESPOSTATEF and a line here, or its value is
// silently left behind.
void TRespostaTEF::FromACBrTEFResp(const RespostaTEFModulo& r) {
    Header = r.Header;
    Nsu = r.NSU;
    Rede = r.Rede;
    Datahoratransacaocancelada = r.DataHoraTransacaoCancelada;
    Datahoratransacaocomprovante = r.DataHoraTransacaoComprovante;
    Datahoratransacaohost = r.DataHoraTransacaoHost;
    Datahoratransacaolocal = r.DataHoraTransacaoLocal;
    Bin = r.BIN;
    Valortotal = r.ValorTotal;
    Debito = r.Debito;
    Credito = r.Credito;
    Voucher = r.Voucher;
    Digitado = r.Digitado;
    Estabelecimento = r.Estabelecimento;
    Codigobandeirapadrao = r.CodigoBandeiraPadrao;
    Nsu_tef = r.NSU_TEF;
    Sucesso = r.Sucesso;
    Agencia = r.Agencia;
    Agenciadc = r.AgenciaDC;
    Autenticacao = r.Autenticacao;
    Arqbackup = r.ArqBackup;
    Arqresppendente = r.ArqRespPendente;
    Viaclientereduzida = r.ViaClienteReduzida;
    Banco = r.Banco;
    Cheque = r.Cheque;
    Chequedc = r.ChequeDC;
    Cmc7 = r.CMC7;
    Cnfenviado = r.CNFEnviado;
    Codigoautorizacaotransacao = r.CodigoAutorizacaoTransacao;
    Codigooperadoracelular = r.CodigoOperadoraCelular;
    Conta = r.Conta;
    Contadc = r.ContaDC;
    Datacheque = r.DataCheque;
    Datapredatado = r.DataPreDatado;
    Documentopessoa = r.DocumentoPessoa;
    Finalizacao = r.Finalizacao;
    Moeda = r.Moeda;
    Nomeadministradora = r.NomeAdministradora;
    Nomeoperadoracelular = r.NomeOperadoraCelular;
    Nsutransacaocancelada = r.NSUTransacaoCancelada;
    Numerolotetransacao = r.NumeroLoteTransacao;
    Numerorecargacelular = r.NumeroRecargaCelular;
    Qtdparcelas = r.QtdParcelas;
    Statustransacao = r.StatusTransacao;
    Textoespecialcliente = r.TextoEspecialCliente;
    Textoespecialoperador = r.TextoEspecialOperador;
    Tipotransacao = r.TipoTransacao;
    Trailer = r.Trailer;
    Valororiginal = r.ValorOriginal;
    Valorrecargacelular = r.ValorRecargaCelular;
    Saque = r.Saque;
    Desconto = r.Desconto;
    Taxaservico = r.TaxaServico;
    Documentovinculado = r.DocumentoVinculado;
    Tipoparcelamento = r.TipoParcelamento;
    Datavencimento = r.DataVencimento;
    Instituicao = r.Instituicao;
    Modalidadepagto = r.ModalidadePagto;
    Modalidadepagtodescrita = r.ModalidadePagtoDescrita;
    Modalidadepagtoextenso = r.ModalidadePagtoExtenso;
    Codigoredeautorizada = r.CodigoRedeAutorizada;
    Valorentradacdc = r.ValorEntradaCDC;
    Dataentradacdc = r.DataEntradaCDC;
    Idpagamento = r.IdPagamento;
    Idrespostafiscal = r.IdRespostaFiscal;
    Serialpos = r.SerialPOS;
    Confirmar = r.Confirmar;
    Qrcode = r.QRCode;
    Idcarteiradigital = r.IdCarteiraDigital;
    Nomecarteiradigital = r.NomeCarteiraDigital;
    Codigopsp = r.CodigoPSP;
    // The position of each text must equal the number of its enumerator, because the enum value is
    // used directly as the index: TParceladoPor::Loja is 2 and picks "Loja", and
    // TTipoOperacaoTEF::Avista is 1 and picks "Avista". There is no range check, so r must hold
    // declared enumerators. A new enumerator needs its text at the same position.
    static const char* const parcelado[] = {"Nenhum", "ADM", "Loja"};
    static const char* const operacao[] = {"Outras", "Avista", "Parcelado", "PreDatado"};
    Parceladopor = QString::fromLatin1(parcelado[int(r.ParceladoPor)]);
    Tipooperacao = QString::fromLatin1(operacao[int(r.TipoOperacao)]);
    Codcredenciadora = r.CodCredenciadora;
    Cnpjcredenciadora = r.CNPJCredenciadora;
    Bandeira = r.Bandeira;
    Autorizacao = r.Autorizacao;
    Donocartao = r.DonoCartao;
    Dataexpiracao = r.DataExpiracao;
    Ultimosquatrodigitos = r.UltimosQuatroDigitos;
    // A null QChar turned straight into a QString would give a one-character string holding
    // U+0000, not an empty one, so the unset case is handled apart.
    Tipopessoa = r.TipoPessoa.isNull() ? QString() : QString(r.TipoPessoa);
    // The receipt lines become one string with a line feed between them and none at the end; an
    // empty list gives an empty string.
    Imagemcomprovante1avia = r.ImagemComprovante1aVia.join(QLatin1Char('\n'));
    Imagemcomprovante2avia = r.ImagemComprovante2aVia.join(QLatin1Char('\n'));
    Transacaoaprovada = r.TransacaoAprovada;
}

// Builds a separate object that the caller owns; later changes to this record do not reach it.
std::unique_ptr<TTransacao> TRespostaTEF::ToTransacao() const {
    auto t = std::make_unique<TTransacao>();
    t->Tipo = Modalidadepagto.trimmed();
    // The summary's Bandeira comes from Modalidadepagtodescrita, not from this record's own
    // Bandeira property, which stays unused here.
    t->Bandeira = Modalidadepagtodescrita.trimmed();
    t->Operacao = Modalidadepagtoextenso.trimmed();
    t->Valor = Valortotal;
    // Drops the date and the seconds, so 14:05:59 becomes "14:05"; an invalid date-time gives an
    // empty string.
    t->Hora = Datahoratransacaolocal.toString(QStringLiteral("HH:mm"));
    return t;
}

// Cleans the number afresh on each call and leaves Cnpjcpf as it was loaded.
QString TEmitenteDFe::CnpjCpf_OnlyNumber() const { return internos::limparDocumento(Cnpjcpf); }

QString TEmitenteDFe::UF_Extenso() const {
    // Built on the first call and shared by all later ones. The keys must be upper case, because
    // the lookup converts Uf to upper case first.
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("AC"), QStringLiteral("Acre")},
        {QStringLiteral("AL"), QStringLiteral("Alagoas")},
        {QStringLiteral("AM"), QStringLiteral("Amazonas")},
        {QStringLiteral("AP"), QStringLiteral("Amapá")},
        {QStringLiteral("BA"), QStringLiteral("Bahia")},
        {QStringLiteral("CE"), QStringLiteral("Ceará")},
        {QStringLiteral("DF"), QStringLiteral("Distrito Federal")},
        {QStringLiteral("ES"), QStringLiteral("Espírito Santo")},
        {QStringLiteral("GO"), QStringLiteral("Goiás")},
        {QStringLiteral("MA"), QStringLiteral("Maranhão")},
        {QStringLiteral("MG"), QStringLiteral("Minas Gerais")},
        {QStringLiteral("MS"), QStringLiteral("Mato Grosso do Sul")},
        {QStringLiteral("MT"), QStringLiteral("Mato Grosso")},
        {QStringLiteral("PA"), QStringLiteral("Pará")},
        {QStringLiteral("PB"), QStringLiteral("Paraíba")},
        {QStringLiteral("PE"), QStringLiteral("Pernambuco")},
        {QStringLiteral("PI"), QStringLiteral("Piauí")},
        {QStringLiteral("PR"), QStringLiteral("Paraná")},
        {QStringLiteral("RJ"), QStringLiteral("Rio de Janeiro")},
        {QStringLiteral("RN"), QStringLiteral("Rio Grande do Norte")},
        {QStringLiteral("RO"), QStringLiteral("Rondônia")},
        {QStringLiteral("RR"), QStringLiteral("Roraima")},
        {QStringLiteral("RS"), QStringLiteral("Rio Grande do Sul")},
        {QStringLiteral("SC"), QStringLiteral("Santa Catarina")},
        {QStringLiteral("SE"), QStringLiteral("Sergipe")},
        {QStringLiteral("SP"), QStringLiteral("São Paulo")},
        {QStringLiteral("TO"), QStringLiteral("Tocantins")},
    };
    // Uf is not trimmed: "sp" finds São Paulo, but "SP" with a space around it finds nothing.
    // Using value() avoids adding an entry for a missing key.
    return nomes.value(Uf.toUpper());
}

} // namespace mesalto::domain
