/*
 * Turns integer lists into array text for binding and reads integer columns back, hands entity
 * batches to the domain insert, upper-cases text and reads the settings. The settings read is
 * split in three: a select list, the joins that supply its aliases c and c2, and a reader that
 * picks columns by position. The order of the select list and the offsets in the reader therefore
 * have to change together.
 */
#include "mesa/internos/suporte.h"

#include "domain/internos/acesso.h"
#include "orm/valores_sql.h"

#include <QStringList>

namespace mesalto::mesa::internos {

using orm::TipoValor;
using orm::TqvPropriedade;

// An empty list gives {}, so a test with = any on it matches no row and one with <> all holds for
// every row.
QString arrayInt(const QList<int>& valores) {
    QStringList l;
    l.reserve(valores.size());
    for (int v : valores)
        l << QString::number(v);
    return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
}

QList<int> inteiros(const bd::Resultado& r, int coluna) {
    QList<int> l;
    for (int i = 0; i < r.linhas(); ++i)
        l << r.valor(i, coluna).toInt();
    return l;
}

void inserirLote(bd::Conexao& c, const std::vector<orm::TqvEntidade*>& itens) {
    domain::internos::inserirVarios(c, itens);
}

// The coalesce calls cover both a null setting and a missing settings row, so the reader gets
// false, 0 or an empty text. Inserting a column in the middle shifts the offsets of those after
// it.
QString colunasConfiguracao() {
    return QStringLiteral(
        ", coalesce(c.calculacomissao, false), coalesce(c.comissaopedido, 0), "
        "coalesce(c.permitirlancaritensmesaconta, false), coalesce(c.mesafuncionario, false), "
        "coalesce(c.utilizarlocalizacaorestaurante, false), coalesce(c.imprimirguiacancelamento, false), "
        "coalesce(c.imprimeguiatransfmesa, false), coalesce(c.gravarobspedidocomandamobile, false), "
        "coalesce(c2.app_informartelefoneclienteaberturamesa, false), coalesce(c2.rest_sem_comissao_inicio, ''), "
        "coalesce(c2.rest_sem_comissao_fim, ''), coalesce(c2.identificacaoacrescimo, ''), "
        "coalesce(c2.rest_quebrarlinhaobsitens, false), coalesce(c2.app_codcaixa, 0), "
        "coalesce(c.utilizarbaixaestoquerestaurante, false)");
}

// Each lateral yields at most one row, so the rows of the host statement are not multiplied, and
// the left join keeps them when a settings table is empty.
QString juncaoConfiguracao() {
    return QStringLiteral(
        " left join lateral (select calculacomissao, comissaopedido, permitirlancaritensmesaconta, mesafuncionario, "
        "utilizarlocalizacaorestaurante, imprimirguiacancelamento, imprimeguiatransfmesa, "
        "gravarobspedidocomandamobile, utilizarbaixaestoquerestaurante, estoquenegativo "
        "from configuracao order by codconfiguracao limit 1) c on true "
        "left join lateral (select app_informartelefoneclienteaberturamesa, rest_sem_comissao_inicio, "
        "rest_sem_comissao_fim, identificacaoacrescimo, rest_quebrarlinhaobsitens, app_codcaixa "
        "from configuracao2 order by codconfiguracao limit 1) c2 on true");
}

TConfiguracaoMesa lerConfiguracao(bd::Conexao& c) {
    // Column 0 is the literal 1 that the leading comma of the column list needs before it, so the
    // settings start at column 1.
    return lerConfiguracao(c.executar(QStringLiteral("select 1") + colunasConfiguracao() +
                                      QStringLiteral(" from (select 1) x") + juncaoConfiguracao()),
                           1);
}

TConfiguracaoMesa lerConfiguracao(const bd::Resultado& r, int col) {
    TConfiguracaoMesa k;
    k.CalculaComissao = r.valor(0, col + 0).toBool();
    k.ComissaoPedido = r.valor(0, col + 1).toDouble();
    k.PermitirLancarItensMesaConta = r.valor(0, col + 2).toBool();
    k.MesaFuncionario = r.valor(0, col + 3).toBool();
    k.UtilizarLocalizacaoRestaurante = r.valor(0, col + 4).toBool();
    k.ImprimirGuiaCancelamento = r.valor(0, col + 5).toBool();
    k.ImprimeGuiaTransfMesa = r.valor(0, col + 6).toBool();
    k.GravarObsPedidoComandaMobile = r.valor(0, col + 7).toBool();
    k.App_InformarTelefoneClienteAberturaMesa = r.valor(0, col + 8).toBool();
    k.Rest_SemComissaoInicio = r.valor(0, col + 9).toString();
    k.Rest_SemComissaoFim = r.valor(0, col + 10).toString();
    k.IdentificacaoAcrescimo = r.valor(0, col + 11).toString();
    k.Rest_QuebrarLinhaObsItens = r.valor(0, col + 12).toBool();
    k.AppCodCaixa = r.valor(0, col + 13).toInt();
    k.BaixaEstoqueRestaurante = r.valor(0, col + 14).toBool();
    return k;
}

QString maiusculas(const QString& s) { return s.toUpper(); }

QString maiusculasAscii(const QString& s) {
    QString r = s;
    for (QChar& ch : r)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 32);
    return r;
}

} // namespace mesalto::mesa::internos
