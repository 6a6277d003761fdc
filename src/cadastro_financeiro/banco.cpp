#include "cadastro_financeiro/banco.h"

#include "plataforma/bd/resultado.h"

namespace mesalto::cadastro_financeiro {

cadastro::DeclaracaoCadastro DeclaracaoBanco() {
    return {QStringLiteral("Banco"), QStringLiteral("banco"), QStringLiteral("codbanco"),
            {QStringLiteral("boleto_clienteid"), QStringLiteral("boleto_clientesecret"), QStringLiteral("boleto_keyuser")}};
}

QStringList ObrigatoriosBanco(bool tipoBoleto) {
    QStringList r{QStringLiteral("Carteira"), QStringLiteral("Variação")};
    if (tipoBoleto)
        r << QStringLiteral("Nome Banco") << QStringLiteral("Num. Banco") << QStringLiteral("Digito Banco")
          << QStringLiteral("Nome Agência") << QStringLiteral("Num. Agência") << QStringLiteral("Digito Agência")
          << QStringLiteral("Número Conta") << QStringLiteral("Digito Conta") << QStringLiteral("Nosso Número")
          << QStringLiteral("Cidade") << QStringLiteral("Sequência Remessa") << QStringLiteral("Convênio");
    return r;
}

QString DuplicadoBanco(bd::Conexao& c, int codbanco, const QString& nomebanco, const QString& agencia) {
    struct Regra { const char* coluna; const char* rotulo; QString valor; };
    for (const Regra& r : {Regra{"nomebanco", "Nome Banco", nomebanco}, Regra{"agencia", "Num. Agência", agencia}}) {
        if (r.valor.trimmed().isEmpty()) continue;
        const auto d = c.executar(QStringLiteral("select codbanco from banco where upper(%1) = upper(:v) and codbanco <> :k "
                                                 "order by codbanco limit 1")
                                      .arg(QLatin1String(r.coluna)),
                                  {{QStringLiteral("v"), r.valor}, {QStringLiteral("k"), codbanco}});
        if (d.linhas() > 0)
            return QStringLiteral("%1 %2 já Informado no Código %3")
                .arg(QString::fromUtf8(r.rotulo), r.valor, d.valor(0, 0).toString());
    }
    return {};
}

QString DuplicadoCidade(bd::Conexao& c, int atual, int codcidade, const QString& nomecidade, int codigomunicipio) {
    const auto porCodigo = c.executar(QStringLiteral("select codcidade from cidade where codcidade = :c and codcidade <> :a"),
                                      {{QStringLiteral("c"), codcidade}, {QStringLiteral("a"), atual}});
    if (porCodigo.linhas() > 0) return QStringLiteral("Código %1 já Informado no Código %1").arg(codcidade);
    const auto porNome = c.executar(QStringLiteral("select codcidade from cidade where upper(nomecidade) = upper(:n) "
                                                   "and codcidade <> :a order by codcidade limit 1"),
                                    {{QStringLiteral("n"), nomecidade}, {QStringLiteral("a"), atual}});
    if (porNome.linhas() > 0)
        return QStringLiteral("Cidade %1 já Informado no Código %2").arg(nomecidade, porNome.valor(0, 0).toString());
    const auto porIbge = c.executar(QStringLiteral("select codcidade from cidade where codigomunicipio = :m "
                                                   "and codcidade <> :a order by codcidade limit 1"),
                                    {{QStringLiteral("m"), codigomunicipio}, {QStringLiteral("a"), atual}});
    if (porIbge.linhas() > 0)
        return QStringLiteral("Código IBGE %1 já Informado no Código %2").arg(codigomunicipio).arg(porIbge.valor(0, 0).toString());
    return {};
}

std::vector<ItemLista> ListaCidade(bd::Conexao& c) {
    const auto r = c.executar(QStringLiteral("select codcidade, cast(coalesce(nomecidade, '') || ' - ' || coalesce(uf, '') "
                                             "as varchar(43)) from cidade order by nomecidade, uf"));
    std::vector<ItemLista> v;
    for (int l = 0; l < r.linhas(); ++l) v.push_back({r.valor(l, 0).toInt(), r.valor(l, 1).toString()});
    return v;
}

} // namespace mesalto::cadastro_financeiro
