/*
 * Builds a TConfigPrincipal from the first row of configuracao, the first row of configuracao2 and
 * one key read through ChavesConfig. Each row is wrapped in a small reader that turns an absent
 * row, an absent column or a NULL into a default, so the assignments need no checks of their own.
 * Nothing is kept here between calls: a caller that wants current values calls LerConfigPrincipal
 * again.
 */
#include "shell_principal/config_principal.h"

#include "domain/controllers/config_chave.h"

namespace mesalto::shell {

namespace {
struct Linha {
    bd::Resultado r;
    // An absent column is an ordinary case: "select *" returns whatever the table has, and an
    // index below zero leads to the default instead of an error.
    bool tem(const char* col) const { return r.linhas() > 0 && r.indiceColuna(QLatin1String(col)) >= 0; }
    bool logico(const char* col, bool padrao = false) const {
        if (!tem(col))
            return padrao;
        const QVariant v = r.valor(0, QLatin1String(col));
        return v.isNull() ? padrao : v.toBool();
    }
    int inteiro(const char* col) const {
        if (!tem(col))
            return 0;
        const QVariant v = r.valor(0, QLatin1String(col));
        return v.isNull() ? 0 : v.toInt();
    }
    QString texto(const char* col) const { return tem(col) ? r.valor(0, QLatin1String(col)).toString() : QString(); }
};
} // namespace

TConfigPrincipal LerConfigPrincipal(bd::Conexao& c) {
    const Linha a{c.executar(QStringLiteral("select * from configuracao order by codconfiguracao limit 1"))};
    const Linha b{c.executar(QStringLiteral("select * from configuracao2 order by codconfiguracao limit 1"))};
    TConfigPrincipal s;
    // The one flag read with a default of true, matching the initial value in the struct. A NULL
    // here gives true, while a NULL telacheiarestaurante gives false.
    s.TipoMesa = a.logico("tipomesa", true);
    s.MesaAbertaPrimeiro = a.logico("mesaabertaprimeiro");
    s.TamCodProdutoPedido = a.inteiro("tamcodprodutopedido");
    s.TamCodProduto = a.inteiro("tamcodproduto");
    s.TamDescricao = a.inteiro("tamdescricao");
    s.TamQuantidade = a.inteiro("tamquantidade");
    s.TamValorUnitario = a.inteiro("tamvalorunitario");
    s.TamValorTotal = a.inteiro("tamvalortotal");
    s.TamVendedor = b.inteiro("tamvendedor");
    s.TamHora = b.inteiro("tamhora");
    s.ExibirCodAlternativo = a.logico("exibircodalternativoa");
    const char* botoes[] = {"nomebotao1", "nomebotao2", "nomebotao3", "nomebotao4",
                            "nomebotao7", "nomebotao8", "nomebotao9"};
    // The slots do not follow the column numbers: slot 4 holds nomebotao7, because 5 and 6 are
    // skipped. The bound is the size of NomesBotoes, so botoes must have at least as many names.
    for (size_t i = 0; i < s.NomesBotoes.size(); ++i)
        s.NomesBotoes[i] = a.texto(botoes[i]);
    s.CorGridMesa = a.texto("corgridmesa");
    s.LinhaGrid = a.inteiro("linhagrid");
    s.ColunaGrid = a.inteiro("colunagrid");
    s.TelaCheia = a.logico("telacheiarestaurante");
    s.TamanhoFonteMesa = a.inteiro("tamanhofontemesa");
    s.TamanhoFonteStatusMesa = a.inteiro("tamanhofontestatusmesa");
    s.TamanhoFonteItens = a.inteiro("tamanhofonteitens");
    s.OcultarNomeGarcomTopo = b.logico("ocultarnomegarcomtopo");
    s.TempoAtualizacao = b.inteiro("tempoatualizacao");
    s.MinutosDestacarMesa = b.inteiro("app_minutosdestacarmesaultimopedido");
    s.AlterarValorUnitario = b.logico("restalterarvalorunitario");
    s.IntegracaoIfood = b.logico("integracaoifood");
    s.AnotaAiAtivo = domain::ChavesConfig::AnotaAiAtivo.Ler(c);
    s.SenhaRelatorio = a.logico("restsolicitasenaemitirrelatorio");
    s.CancelarItemComSenha = a.logico("restcancelaritemcomsenha");
    s.PermitirLancarItensMesaConta = a.logico("permitirlancaritensmesaconta");
    s.AbrirMesaComUsuarioLogado = b.logico("abrirmesacomusuariologado");
    s.DesabilitarGavetaPrincipal = b.logico("desabilitarabrirgavetabotaoprincipal");
    s.ExibirAlertaMesaAberta = a.logico("exibiralertamesaaberta");
    s.BotaoBalcao = b.logico("rest_btn_balcao_no_principal");
    s.BotaoSelecionarNome = b.logico("rest_btn_pesquisa_nome_cliente_no_principal");
    return s;
}

} // namespace mesalto::shell
