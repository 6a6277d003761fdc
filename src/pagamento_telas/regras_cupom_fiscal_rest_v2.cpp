/*
 * Works out who a fiscal receipt names and runs the flow that issues it. Carregar reads the till
 * caption and the consumer from the database; when it finds no valid document, the operator's
 * typed document and name take their place. PodeEmitir decides whether that input may go on, and
 * Escolha packs the result for the emission. EmitirCupomV2 is the outer flow: it finds the till,
 * covers the application, opens the consumer screen and then the emission screen, reaching both
 * screens through hooks.
 */
#include "pagamento_telas/regras_cupom_fiscal_rest_v2.h"

#include "pagamento_telas/regras_pagamento_rest_v2.h"
#include "plataforma/nucleo/documentos.h"
#include "shell/log.h"

namespace mesalto::pagamento_telas {

namespace {

const char* const SqlCaixa =
    "select coalesce(left(c.numerocaixa, 10), '') as numerocaixa, coalesce(left(trim(m.serie), 5), '') as serie "
    "from caixa c left join modeloserie m on m.codmodeloserie = c.codmodeloserie where c.codcaixa = :codcaixa";

// Carregar reads both consumer queries by position, so this one and the delivery one must keep the
// same five columns in the same order. A blank name on the order falls back to the customer's
// registered name.
const char* const SqlConsumidorMesa =
    "select coalesce(c.codcliente, 0) as codcliente, coalesce(left(c.razaosocialnome, 60), '') as clientenome, "
    "coalesce(left(c.cnpjcpf, 20), '') as clientecpf, coalesce(left(p.cnpjcpf, 20), '') as pedidocpf, "
    "coalesce(left(coalesce(nullif(trim(p.nomecliente2), ''), c.razaosocialnome), 60), '') as pedidonome "
    "from pedido p left join cliente c on c.codcliente = p.codcliente where p.codpedido = :codigo";

const char* const SqlConsumidorEntrega =
    "select coalesce(c.codcliente, 0) as codcliente, coalesce(left(c.razaosocialnome, 60), '') as clientenome, "
    "coalesce(left(c.cnpjcpf, 20), '') as clientecpf, '' as pedidocpf, "
    "coalesce(left(coalesce(nullif(trim(e.nomecliente), ''), c.razaosocialnome), 60), '') as pedidonome "
    "from entrega e left join cliente c on c.codcliente = e.codcliente where e.codentrega = :codigo";

bool documentoValido(const QString& d) {
    // Punctuation is dropped before the length test, so formatted and bare documents are treated
    // alike. Only 11 or 14 characters go on to the check itself.
    const QString l = LimparDocumento(d);
    return (l.size() == 11 || l.size() == 14) && CPFCNPJValido(l);
}

} // namespace

// Labels without validating: whatever is not 14 characters long is written as a CPF, so callers
// should have checked the document first.
QString RotuloDocumento(const QString& ADocumento) {
    const QString l = LimparDocumento(ADocumento);
    return l.size() == 14 ? QStringLiteral("CNPJ ") + FormatarCNPJ(l) : QStringLiteral("CPF ") + FormatarCPF(l);
}

TRegrasCupomFiscalRestV2::TRegrasCupomFiscalRestV2(bd::Conexao& AConexao, TOrigemCupomV2 AOrigem, int ACodigo,
                                                   int ACodCaixa)
    : FConexao(AConexao), FOrigem(AOrigem), FCodigo(ACodigo), FCodCaixa(ACodCaixa) {}

void TRegrasCupomFiscalRestV2::Carregar() {
    const auto caixa = FConexao.executar(QString::fromUtf8(SqlCaixa), {{QStringLiteral("codcaixa"), FCodCaixa}});
    if (caixa.linhas() > 0) {
        FTextoCaixa = QStringLiteral("caixa ") + caixa.valor(0, 0).toString();
        const QString serie = caixa.valor(0, 1).toString();
        if (!serie.isEmpty())
            FTextoCaixa += QString::fromUtf8(" · série ") + serie;
    } else {
        // With no till row the caption falls back to the code itself, so code 7 gives "caixa 7".
        FTextoCaixa = QStringLiteral("caixa ") + QString::number(FCodCaixa);
    }

    // These defaults come before the query because a missing order returns early and must leave
    // "sem CPF", not the consumer of an earlier load.
    FDefinido = false;
    FConsumidor = QStringLiteral("sem CPF");
    FNomeConsumidor.clear();
    FTextoConsumidor.clear();
    FSeloConsumidor.clear();
    FNomeInicial.clear();
    FDocumento.clear();
    FNome.clear();
    const auto r = FConexao.executar(
        QString::fromUtf8(FOrigem == TOrigemCupomV2::ocMesa ? SqlConsumidorMesa : SqlConsumidorEntrega),
        {{QStringLiteral("codigo"), FCodigo}});
    if (r.linhas() == 0)
        return;
    const int cliente = r.valor(0, 0).toInt();
    const QString clienteNome = r.valor(0, 1).toString().trimmed(), clienteCpf = r.valor(0, 2).toString(),
                  pedidoCpf = r.valor(0, 3).toString(), pedidoNome = r.valor(0, 4).toString().trimmed();
    // A linked customer with a valid document comes first. The order's own document counts only
    // when no customer is linked, so a customer whose document is invalid leads to the typed
    // entry, not to the order's document.
    if (cliente > 0 && documentoValido(clienteCpf)) {
        FDefinido = true;
        FConsumidor = RotuloDocumento(clienteCpf);
        FNomeConsumidor = clienteNome;
        FTextoConsumidor = clienteNome + QString::fromUtf8(" · ") + FormatarCPFCNPJ(LimparDocumento(clienteCpf));
        FSeloConsumidor = QStringLiteral("CLIENTE DA CONTA");
    } else if (cliente == 0 && documentoValido(pedidoCpf)) {
        FDefinido = true;
        FConsumidor = RotuloDocumento(pedidoCpf);
        FNomeConsumidor = pedidoNome;
        FTextoConsumidor = (pedidoNome.isEmpty() ? QString() : pedidoNome + QString::fromUtf8(" · ")) +
                           FormatarCPFCNPJ(LimparDocumento(pedidoCpf));
        FSeloConsumidor = QStringLiteral("INFORMADO NO APP");
    } else {
        FNomeInicial = pedidoNome.left(45);
        // Copied into the name as well, so Escolha has it even if the operator never touches the
        // edit. The cut at 45 is the same one Escolha applies.
        FNome = FNomeInicial;
    }
}

void TRegrasCupomFiscalRestV2::DefinirDocumento(const QString& ATexto) {
    FDocumento = ATexto;
    const QString l = LimparDocumento(ATexto);
    // A length that can still grow into a document is not an error: 5 or 12 characters show no
    // badge, while 15 can no longer become valid and set the error.
    if (l.size() != 11 && l.size() != 14) {
        FSelo = TSeloCpfV2::scNenhum;
        FErro = l.size() > 14;
    } else if (CPFCNPJValido(l)) {
        FSelo = TSeloCpfV2::scValido;
        FErro = false;
    } else {
        FSelo = TSeloCpfV2::scInvalido;
        FErro = true;
    }
}

QString TRegrasCupomFiscalRestV2::TextoSelo() const {
    switch (FSelo) {
    case TSeloCpfV2::scValido: return QString::fromUtf8("VÁLIDO");
    case TSeloCpfV2::scInvalido: return QString::fromUtf8("INVÁLIDO");
    default: return {};
    }
}

QString TRegrasCupomFiscalRestV2::SairDocumento() {
    if (documentoValido(FDocumento))
        FDocumento = FormatarCPFCNPJ(LimparDocumento(FDocumento));
    // Run after the formatting, so badge and error are worked out from the text that is kept. An
    // invalid document stays as typed.
    DefinirDocumento(FDocumento);
    return FDocumento;
}

bool TRegrasCupomFiscalRestV2::PodeEmitir(QString& AAviso) const {
    const QString l = LimparDocumento(FDocumento);
    // An empty document passes, since the receipt can go out without one, and so does a consumer
    // that Carregar already defined.
    if (FDefinido || l.isEmpty() || documentoValido(l))
        return true;
    QString texto = ValidarCPFCNPJ(l);
    if (texto.isEmpty())
        texto = QString::fromUtf8("CPF/CNPJ inválido");
    if (!texto.endsWith(QLatin1Char('.')))
        texto += QLatin1Char('.');
    AAviso = texto + QStringLiteral(" Corrija ou apague o campo para emitir sem CPF.");
    return false;
}

TEscolhaCupomV2 TRegrasCupomFiscalRestV2::Escolha() const {
    TEscolhaCupomV2 e;
    e.Consumidor = FConsumidor;
    e.NomeConsumidor = FNomeConsumidor;
    e.Caixa = FTextoCaixa;
    // The typed document replaces the "sem CPF" caption. For a consumer Carregar defined, CnpjCpf
    // and Nome stay empty and only the captions are filled. Nothing is validated here, so
    // PodeEmitir has to be asked first.
    const QString l = LimparDocumento(FDocumento);
    if (!FDefinido && !l.isEmpty()) {
        e.CnpjCpf = FormatarCPFCNPJ(l);
        e.Nome = FNome.trimmed().left(45);
        e.Consumidor = RotuloDocumento(l);
        e.NomeConsumidor = e.Nome;
    }
    return e;
}

bool TemCaixaNFCe(bd::Conexao& AConexao) { return CodCaixaNFCe(AConexao) > 0; }

TResultadoCupomV2 EmitirCupomV2(bd::Conexao& AConexao, TOrigemCupomV2 AOrigem, int ACodigo, const QString& APill,
                                const QString& ASituacao, double AValor, bool AAviso) {
    const int caixa = CodCaixaNFCe(AConexao);
    if (caixa <= 0) {
        if (AAviso)
            mesa::InformarV2(QStringLiteral("Cupom fiscal"), QString::fromUtf8("O cupom não foi emitido."),
                             QString::fromUtf8("Caixa para gerar o cupom não configurado: defina o Caixa NFC-e na "
                                               "configuração do restaurante."));
        return TResultadoCupomV2::rcNaoEmitido;
    }
    if (CobrirCupomV2)
        CobrirCupomV2();
    // The destructor uncovers the application on each way out below, including an exception thrown
    // by a screen.
    struct Descobrir {
        ~Descobrir() {
            if (DescobrirCupomV2)
                DescobrirCupomV2();
        }
    } descobrir;
    TEscolhaCupomV2 escolha;
    // A hook that is not installed counts as a refusal by the operator: nothing is issued.
    if (!AbridorCupomFiscalV2 || !AbridorCupomFiscalV2(AOrigem, ACodigo, caixa, APill, ASituacao, AValor, escolha)) {
        shell::MarcarLogDesempenho(QStringLiteral("cupom: tela aberta e recusada (tempo do operador)"));
        return TResultadoCupomV2::rcNaoEmitido;
    }
    shell::MarcarLogDesempenho(QStringLiteral("cupom: tela do cupom ate o Emitir (tempo do operador)"));
    const auto r = AbridorEmissaoCupomV2 ? AbridorEmissaoCupomV2(AOrigem, ACodigo, caixa, APill, AValor, escolha)
                                         : TResultadoCupomV2::rcNaoEmitido;
    shell::MarcarLogDesempenho(QStringLiteral("cupom: emissao + caixa de status (tempo do operador no fim)"));
    return r;
}

} // namespace mesalto::pagamento_telas
