#include "mesa/internos/suporte.h"

#include "orm/valores_sql.h"

#include <QStringList>

namespace mesalto::mesa::internos {

using orm::TipoValor;
using orm::TqvPropriedade;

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

namespace {

const TqvPropriedade* chave(const orm::TqvMetadados& m) {
    for (const auto& p : m.Propriedades)
        if (p.IsCampoChave(true))
            return &p;
    throw std::logic_error(("entidade sem chave: " + m.NomeClasse).toStdString());
}

// Rows per INSERT: keeps the bound values well under PostgreSQL's 65535.
constexpr int LinhasPorLote = 500;

} // namespace

void inserirLote(bd::Conexao& c, const std::vector<orm::TqvEntidade*>& itens) {
    if (itens.empty())
        return;
    const auto& m = itens.front()->metadados();
    const TqvPropriedade* pk = chave(m);
    const QString tabela = m.TabelaNamePg.trimmed().toLower();
    const QString colChave = pk->GetNomeCampoTabela(true, false);

    int semChave = 0;
    for (auto* e : itens)
        if (pk->Ref<int>(*e) == 0)
            ++semChave;
    if (semChave > 0) {
        const auto r = c.executar(QStringLiteral("select nextval(pg_get_serial_sequence(:t, :k)) "
                                                 "from generate_series(1, :n)"),
                                  {{QStringLiteral("t"), tabela}, {QStringLiteral("k"), colChave},
                                   {QStringLiteral("n"), semChave}});
        int i = 0;
        for (auto* e : itens)
            if (pk->Ref<int>(*e) == 0)
                pk->Ref<int>(*e) = r.valor(i++, 0).toInt();
    }

    auto props = orm::valores_sql::PropriedadesInsert(m, true, true);
    if (std::find(props.begin(), props.end(), pk) == props.end())
        props.insert(props.begin(), pk);
    QStringList cols;
    for (const auto* p : props)
        cols << p->GetNomeCampoTabela(true, false);

    for (size_t ini = 0; ini < itens.size(); ini += LinhasPorLote) {
        const size_t fim = std::min(itens.size(), ini + LinhasPorLote);
        QStringList linhas;
        bd::Parametros par;
        for (size_t i = ini; i < fim; ++i) {
            QStringList vals;
            for (const auto* p : props) {
                const QString nome = QStringLiteral("p%1").arg(par.itens().size());
                par.definir(nome, orm::valores_sql::ValorParaVariant(*p, *itens[i], true));
                vals << QLatin1Char(':') + nome;
            }
            linhas << QLatin1Char('(') + vals.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        c.executar(QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
                       QStringLiteral(") values ") + linhas.join(QStringLiteral(", ")),
                   par);
    }
}

TConfiguracaoMesa lerConfiguracao(bd::Conexao& c) {
    const auto r = c.executar(QStringLiteral(
        "select coalesce(c.calculacomissao, false), coalesce(c.comissaopedido, 0), "
        "coalesce(c.permitirlancaritensmesaconta, false), coalesce(c.mesafuncionario, false), "
        "coalesce(c.utilizarlocalizacaorestaurante, false), coalesce(c.imprimirguiacancelamento, false), "
        "coalesce(c.imprimeguiatransfmesa, false), coalesce(c.gravarobspedidocomandamobile, false), "
        "coalesce(c2.app_informartelefoneclienteaberturamesa, false), coalesce(c2.rest_sem_comissao_inicio, ''), "
        "coalesce(c2.rest_sem_comissao_fim, ''), coalesce(c2.identificacaoacrescimo, ''), "
        "coalesce(c2.rest_quebrarlinhaobsitens, false), coalesce(c2.app_codcaixa, 0) "
        "from (select 1) x "
        "left join lateral (select * from configuracao order by codconfiguracao limit 1) c on true "
        "left join lateral (select * from configuracao2 order by codconfiguracao limit 1) c2 on true"));
    TConfiguracaoMesa k;
    k.CalculaComissao = r.valor(0, 0).toBool();
    k.ComissaoPedido = r.valor(0, 1).toDouble();
    k.PermitirLancarItensMesaConta = r.valor(0, 2).toBool();
    k.MesaFuncionario = r.valor(0, 3).toBool();
    k.UtilizarLocalizacaoRestaurante = r.valor(0, 4).toBool();
    k.ImprimirGuiaCancelamento = r.valor(0, 5).toBool();
    k.ImprimeGuiaTransfMesa = r.valor(0, 6).toBool();
    k.GravarObsPedidoComandaMobile = r.valor(0, 7).toBool();
    k.App_InformarTelefoneClienteAberturaMesa = r.valor(0, 8).toBool();
    k.Rest_SemComissaoInicio = r.valor(0, 9).toString();
    k.Rest_SemComissaoFim = r.valor(0, 10).toString();
    k.IdentificacaoAcrescimo = r.valor(0, 11).toString();
    k.Rest_QuebrarLinhaObsItens = r.valor(0, 12).toBool();
    k.AppCodCaixa = r.valor(0, 13).toInt();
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
