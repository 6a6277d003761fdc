/*
 * Builds the printable cashback ticket from one JSON template shared by the earned and the spent
 * variant. TicketCashbackRelatorio puts the variant's name into the template, loads it as a report
 * and then supplies values for the bracketed names in its texts. The acumulado flag picks the
 * name, the title, the legend and whether the validity line shows; the rest of the layout is
 * common to both. The report is returned by value, filled in but not printed.
 */
#include "relatorio_usuario/cashback.h"

#include "plataforma/nucleo/formatador.h"

namespace mesalto::relatorio_usuario {

namespace {

// The bracketed names must match the definirVariavel calls below, and mValidade is looked up by
// its object name, so a rename has to be made in both places. The amount stands alone in its text
// and takes a mascara, while the two balances share theirs with a label and therefore call
// FormatFloat inside the expression.
const char* const ModeloTicket = R"J({
  "nome": "@nome",
  "papel": { "largura": 0, "margens": [2, 2, 2, 4] },
  "bandas": [
    { "tipo": "faixa", "nome": "MDLogo", "altura": 20, "visivel": false, "objetos": [
      { "nome": "Logo", "tipo": "imagem", "altura": 20, "alinhamento": "centro" } ] },
    { "tipo": "faixa", "nome": "Cabecalho", "altura": 8, "objetos": [
      { "nome": "mEmitente", "texto": "[razaosocial]", "alinhamento": "centro", "fonte": { "negrito": true } },
      { "nome": "mCnpj", "y": 4, "texto": "[cnpjcpf]", "alinhamento": "centro" } ] },
    { "tipo": "faixa", "nome": "Corpo", "altura": 40, "objetos": [
      { "nome": "mTitulo", "texto": "CASHBACK", "alinhamento": "centro", "altura": 6, "fonte": { "tamanho": 12, "negrito": true } },
      { "nome": "mCliente", "y": 7, "texto": "[codcliente]: [cliente]" },
      { "nome": "mLegenda", "y": 12, "texto": "[legenda]", "alinhamento": "centro" },
      { "nome": "mValor", "y": 16, "altura": 6, "texto": "[valor]", "mascara": "R$ #,##0.00", "alinhamento": "centro",
        "fonte": { "tamanho": 14, "negrito": true } },
      { "nome": "mValidade", "y": 23, "texto": "[validade]" },
      { "nome": "mData", "y": 27, "texto": "Data: [dataoperacao]" },
      { "nome": "mSaldo", "y": 31, "texto": "Saldo Total: [FormatFloat('R$ #,##0.00', disponivel_total)]" },
      { "nome": "mSaldoDia", "y": 35, "texto": "Disponivel do Dia: [FormatFloat('R$ #,##0.00', disponivel_dia)]" } ] },
    { "tipo": "faixa", "nome": "Mensagem", "altura": 4, "objetos": [ { "nome": "mMensagem", "texto": "[mensagem]" } ] },
    { "tipo": "rodapePagina", "nome": "PageFooter", "altura": 8, "objetos": [
      { "nome": "mPontilhado", "altura": 3, "quebra": false, "fonte": { "tamanho": 6 },
        "texto": "................................................................................................................................" },
      { "nome": "mCredito", "y": 3, "texto": "Mesalto - sistema para restaurantes", "alinhamento": "centro", "fonte": { "tamanho": 6 } } ] }
  ]
})J";

} // namespace

relatorio::Relatorio TicketCashbackRelatorio(const domain::TicketCashback& t, bool acumulado,
                                             const QString& razaosocial, const QString& cnpjcpf) {
    const QString nome = acumulado ? QStringLiteral("frxAcumulado") : QStringLiteral("frxUtilizado");
    // QByteArray::replace works in place, so it runs on a copy and the constant stays intact for
    // the next ticket. The replacement comes before parsing, so the name must be valid inside a
    // JSON string.
    relatorio::Relatorio r =
        relatorio::Relatorio::deJson(QByteArray(ModeloTicket).replace("@nome", nome.toUtf8()), nome);
    r.definirTitulo(acumulado ? QStringLiteral("Cashback acumulado") : QStringLiteral("Cashback utilizado"));
    r.definirVariavel(QStringLiteral("razaosocial"), razaosocial);
    r.definirVariavel(QStringLiteral("cnpjcpf"), cnpjcpf);
    r.definirVariavel(QStringLiteral("codcliente"), t.codcliente);
    r.definirVariavel(QStringLiteral("cliente"), t.razaosocialnome);
    r.definirVariavel(QStringLiteral("legenda"), acumulado ? QStringLiteral("Acumulado") : QStringLiteral("Utilizado"));
    r.definirVariavel(QStringLiteral("valor"), t.valor);
    r.definirVariavel(QStringLiteral("validade"), t.validade);
    r.definirVariavel(QStringLiteral("dataoperacao"), t.dataoperacao);
    r.definirVariavel(QStringLiteral("disponivel_total"), t.disponivel_total);
    r.definirVariavel(QStringLiteral("disponivel_dia"), t.disponivel_dia);
    r.definirVariavel(QStringLiteral("mensagem"), t.mensagem);
    // The variable is set for both variants; a spent ticket only hides the object that prints it.
    r.objeto(QStringLiteral("mValidade")).visivel = acumulado;
    return r;
}

} // namespace mesalto::relatorio_usuario
