// Record routines on PostgreSQL with a small test-only register.

#include "cadastro/configuracao.h"
#include "cadastro/filtros.h"
#include "cadastro/funcoes.h"
#include "cadastro/historico.h"
#include "plataforma/dados/campo.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "shell/mensagens.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro;
using dados::EstadoConjunto;

namespace {

class Cadastro : public teste::TesteComBanco {
protected:
    // Statements separated by ";\n".
    void executar(const QString& sql)
    {
        for (const QString& s : sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            conn().executar(s);
    }
    void SetUp() override
    {
        TesteComBanco::SetUp();
        executar(QStringLiteral(
            "create table t_cad (cod serial primary key, nome varchar(40) not null check (nome <> 'proibido'), "
            "grupo integer, obs text, foto bytea, senha varchar(30), nascimento date);\n"
            "create table t_filho (codfilho serial primary key, cod integer references t_cad (cod));\n"
            "insert into funcionario (codfuncionario, nome) values (5, 'Carla');\n"
            "insert into t_cad (nome, grupo) values ('Centro', 1), ('Norte', 2);"));
        DefinirFuncionarioLogado([] { return FuncionarioCadastro{5, QStringLiteral("Carla")}; });
        m_escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        shell::definirExibicaoAviso([this](const QString& m) { avisos << m; });
        tab = std::make_unique<ConsultaCadastro>(conn());
        tab->SetSQL(QStringLiteral("select cod, nome, grupo, obs, foto, senha, nascimento from t_cad where cod = :cod"));
    }
    void TearDown() override
    {
        tab.reset();
        m_escopo.reset();
        shell::definirExibicaoAviso({});
        DefinirFuncionarioLogado({});
        TesteComBanco::TearDown();
    }
    void abrir(int cod)
    {
        tab->Close();
        tab->ParamByName(QStringLiteral("cod"), cod);
        tab->Open();
        tab->FieldByName(QStringLiteral("cod")).SetDisplayLabel(QStringLiteral("Código"));
        tab->FieldByName(QStringLiteral("nome")).SetDisplayLabel(QStringLiteral("Nome"));
    }
    int novo(const QString& nome)
    {
        abrir(0);
        tab->Append();
        tab->FieldByName(QStringLiteral("nome")).SetValue(nome);
        return int(tab->FieldByName(QStringLiteral("cod")).AsInteger());
    }
    int historicos() { return conn().executar(QStringLiteral("select count(*) from historicoregistro")).valor(0, 0).toInt(); }
    QString ultimoHistorico()
    {
        const auto r = conn().executar(QStringLiteral(
            "select informacoes from historicoregistro order by codhistoricoregistro desc limit 1"));
        return r.linhas() ? r.valor(0, 0).toString() : QString();
    }
    ControleCadastro controleNome(const QString& texto)
    {
        ControleCadastro c;
        c.Campo = &tab->FieldByName(QStringLiteral("nome"));
        c.Texto = texto;
        c.VerificaDuplicado = true;
        c.Focar = [this] { ++focos; };
        return c;
    }

    shell::TDialogosGravados dialogos;
    QStringList avisos;
    std::unique_ptr<ConsultaCadastro> tab;
    DeclaracaoCadastro decl{QStringLiteral("Teste"), QStringLiteral("t_cad"), QStringLiteral("cod"),
                            {QStringLiteral("senha")}};
    int focos = 0;

private:
    std::unique_ptr<shell::EscopoDialogos> m_escopo;
};

} // namespace

TEST_F(Cadastro, MandatoryCheckFailsSilentlyInBrowseAndNamesTheMissingControl)
{
    abrir(1);
    ControleCadastro c = controleNome(QString());
    c.Obrigatorio = true;
    c.Titulo = QStringLiteral("Nome");
    EXPECT_FALSE(VerificaCamposObrigatorios(tab.get(), {c}));
    EXPECT_TRUE(dialogos.Mensagens.isEmpty());
    tab->Edit();
    EXPECT_FALSE(VerificaCamposObrigatorios(tab.get(), {c}));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Nome Não Informado"));
    EXPECT_EQ(focos, 1);
    // A lookup with a key but no text is missing; without a label the generic message.
    ControleCadastro lookup;
    lookup.Tipo = ControleCadastro::Classe::Lookup;
    lookup.Obrigatorio = true;
    EXPECT_FALSE(VerificaCamposObrigatorios(nullptr, {lookup}));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Verifique Os Campos Em Negrito!"));
    lookup.Texto = QStringLiteral("Centro");
    EXPECT_TRUE(VerificaCamposObrigatorios(nullptr, {lookup}));
}

TEST_F(Cadastro, DuplicateCheckIsBoundCaseBlindAndSkipsTheRecordItself)
{
    conn().executar(QStringLiteral("insert into t_cad (nome, grupo) values ('D''Ávila', 1), ('x''); drop table t_cad; --', 3)"));
    struct Caso {
        const char* valor;
        bool livre;
    } casos[] = {{"CENTRO", false}, {"d'ávila", false}, {"Sul", true}, {"x'); drop table t_cad; --", false},
                 {"centr_", true}, {"%", true}};
    for (const Caso& c : casos) {
        novo(QString::fromUtf8(c.valor));
        EXPECT_EQ(VerificaRegistroExistente(conn(), QStringLiteral("t_cad"), QStringLiteral("cod"), {}, *tab,
                                            {controleNome(QString::fromUtf8(c.valor))}),
                  c.livre)
            << c.valor;
        tab->Cancel();
    }
    EXPECT_EQ(dialogos.Textos().first(), QStringLiteral("Nome CENTRO já Informado no Código 1"));

    // The record itself is not a duplicate; another value of the extra field is not either.
    abrir(1);
    tab->Edit();
    EXPECT_TRUE(VerificaRegistroExistente(conn(), QStringLiteral("t_cad"), QStringLiteral("cod"), {}, *tab,
                                          {controleNome(QStringLiteral("Centro"))}));
    novo(QStringLiteral("Centro"));
    tab->FieldByName(QStringLiteral("grupo")).SetValue(9);
    EXPECT_TRUE(VerificaRegistroExistente(conn(), QStringLiteral("t_cad"), QStringLiteral("cod"),
                                          QStringLiteral("grupo"), *tab, {controleNome(QStringLiteral("Centro"))}));
    tab->FieldByName(QStringLiteral("grupo")).SetValue(1);
    EXPECT_FALSE(VerificaRegistroExistente(conn(), QStringLiteral("t_cad"), QStringLiteral("cod"),
                                           QStringLiteral("grupo"), *tab, {controleNome(QStringLiteral("Centro"))}));
    // A table that does not exist counts as a duplicate and is logged.
    EXPECT_FALSE(VerificaRegistroExistente(conn(), QStringLiteral("nao_existe"), QStringLiteral("cod"), {}, *tab,
                                           {controleNome(QStringLiteral("Outro"))}));
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from t_cad")).valor(0, 0).toInt(), 4);
}

TEST_F(Cadastro, HistoryTextLineByLineForInsertChangeAndDelete)
{
    RelogioFixo relogio(QDateTime(QDate(2026, 3, 5), QTime(14, 5, 9)));
    novo(QStringLiteral("Sul"));
    const int cod = int(tab->FieldByName(QStringLiteral("cod")).AsInteger());
    tab->FieldByName(QStringLiteral("obs")).SetValue(QStringLiteral("linha 1\nlinha 2"));
    tab->FieldByName(QStringLiteral("foto")).SetValue(QByteArray("\x89PNG", 4));
    tab->FieldByName(QStringLiteral("senha")).SetValue(QStringLiteral("s3cr3t"));
    tab->FieldByName(QStringLiteral("nascimento")).SetValue(QDate(2001, 2, 3));
    ASSERT_TRUE(Gravar(nullptr, decl, *tab, false));
    const QString ins = ultimoHistorico();
    const QStringList l = ins.split(QStringLiteral("\r\n"));
    EXPECT_EQ(l[0], QStringLiteral("Nome Funcionario.......: Carla"));
    EXPECT_EQ(l[1], QStringLiteral("Data / Hora Alteração..: 05/03/2026 14:05:09"));
    EXPECT_EQ(l[2], QStringLiteral("Modulo.................: Teste"));
    EXPECT_EQ(l[3], QStringLiteral("Tabela Banco...........: t_cad"));
    EXPECT_EQ(l[4], QStringLiteral("Codigo.................: ") + QString::number(cod));
    EXPECT_EQ(l[5], QStringLiteral("sequência..............: 0"));
    EXPECT_EQ(l[6], QString());
    EXPECT_EQ(l[7], QStringLiteral("********** Registro Inserido **********"));
    EXPECT_EQ(l[8], QStringLiteral("Campo..: Código"));
    EXPECT_TRUE(ins.contains(QStringLiteral("Campo..: obs\r\n.......: linha 1\nlinha 2\r\n")));
    EXPECT_TRUE(ins.contains(QStringLiteral("Campo..: senha\r\n.......: (alterado)\r\n")));
    EXPECT_TRUE(ins.contains(QStringLiteral(".......: 03/02/2001\r\n")));
    EXPECT_FALSE(ins.contains(QStringLiteral("foto")));
    EXPECT_FALSE(ins.contains(QStringLiteral("s3cr3t")));
    EXPECT_TRUE(ins.endsWith(QStringLiteral("-----------------------------\r\n")));

    // An unchanged change writes nothing; a change lists only what changed.
    const int antes = historicos();
    abrir(cod);
    tab->Edit();
    ASSERT_TRUE(Gravar(nullptr, decl, *tab, false));
    EXPECT_EQ(historicos(), antes);
    abrir(cod);
    tab->Edit();
    tab->FieldByName(QStringLiteral("grupo")).SetValue(7);
    ASSERT_TRUE(Gravar(nullptr, decl, *tab, false));
    EXPECT_EQ(historicos(), antes + 1);
    EXPECT_TRUE(ultimoHistorico().endsWith(
        QStringLiteral("---------- Informações Alteradas ----------\r\n\r\nCampo......: grupo\r\n-Anterior..: \r\n"
                       "-Novo......: 7\r\n-----------------------------\r\n")));
    const auto tipo = conn().executar(QStringLiteral(
        "select tipoalteracao, codfuncionario, codregistro from historicoregistro order by codhistoricoregistro"));
    EXPECT_EQ(tipo.valor(0, 0).toString(), QStringLiteral("Inserção"));
    EXPECT_EQ(tipo.valor(1, 0).toString(), QStringLiteral("Alteração"));
    EXPECT_EQ(tipo.valor(1, 1).toInt(), 5);

    abrir(cod);
    ASSERT_TRUE(ExcluirRegistro(decl, *tab));
    EXPECT_TRUE(ultimoHistorico().contains(QStringLiteral("********** REGISTRO EXCLUÍDO **********\r\nCampo..: Código")));
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from t_cad where cod = :c"), {{QStringLiteral("c"), cod}})
                  .valor(0, 0)
                  .toInt(),
              0);
}

TEST_F(Cadastro, RefusedSaveOrDeleteLeavesNoHistoryAndTheRecordInEdit)
{
    novo(QStringLiteral("proibido"));
    EXPECT_FALSE(Gravar(nullptr, decl, *tab, true));
    EXPECT_EQ(historicos(), 0);
    EXPECT_EQ(tab->State(), EstadoConjunto::Edicao);
    EXPECT_TRUE(tab->RegistroNovo());
    // Mended and saved again: recorded as the insert it is.
    tab->FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("Leste"));
    bool fechou = false;
    EXPECT_TRUE(Gravar(nullptr, decl, *tab, true, [&] { fechou = true; }));
    EXPECT_TRUE(fechou);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação realizada com sucesso!"));
    EXPECT_EQ(conn().executar(QStringLiteral("select tipoalteracao from historicoregistro")).valor(0, 0).toString(),
              QStringLiteral("Inserção"));

    // Text longer than its column: refused, nothing half written.
    abrir(1);
    tab->Edit();
    EXPECT_THROW(tab->FieldByName(QStringLiteral("nome")).SetValue(QString(41, QLatin1Char('x'))), dados::ErroDados);
    EXPECT_EQ(tab->State(), EstadoConjunto::Edicao);
    EXPECT_TRUE(Gravar(nullptr, decl, *tab, false)); // nothing changed: no row
    EXPECT_EQ(historicos(), 1);

    conn().executar(QStringLiteral("insert into t_filho (cod) values (2)"));
    abrir(2);
    EXPECT_FALSE(ExcluirRegistro(decl, *tab));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Não Foi Possível Excluir O Registro Selecionado!"));
    EXPECT_EQ(historicos(), 1);
    EXPECT_EQ(tab->RecordCount(), 1);
}

TEST_F(Cadastro, CancelledInsertGivesItsKeyBackOnlyWhileNoOtherTerminalDrewOne)
{
    const int primeira = novo(QStringLiteral("Sul"));
    Cancelar(decl, *tab);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação Cancelada Com Sucesso!"));
    EXPECT_EQ(novo(QStringLiteral("Sul")), primeira);

    // Another terminal draws between: no reset, and both saves succeed.
    auto outra = banco().novaConexao();
    ConsultaCadastro tab2(*outra);
    tab2.SetSQL(tab->SQL());
    tab2.ParamByName(QStringLiteral("cod"), 0);
    tab2.Open();
    tab2.Append();
    tab2.FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("Oeste"));
    Cancelar(decl, *tab);
    tab->Cancel();
    const int terceira = novo(QStringLiteral("Sul"));
    EXPECT_GT(terceira, int(tab2.FieldByName(QStringLiteral("cod")).AsInteger()));
    EXPECT_TRUE(Gravar(nullptr, decl, *tab, false));
    EXPECT_TRUE(Gravar(nullptr, decl, tab2, false));

    // A deleted key never comes back.
    abrir(terceira);
    ASSERT_TRUE(ExcluirRegistro(decl, *tab));
    EXPECT_GT(novo(QStringLiteral("Nova")), terceira);

    // A table without a serial key: a Portuguese message, nothing reset.
    conn().executar(QStringLiteral("create table t_sem (cod integer primary key)"));
    EXPECT_FALSE(AtualizaSequencia(conn(), QStringLiteral("t_sem"), QStringLiteral("cod"), 1));
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_TRUE(avisos.last().contains(QStringLiteral("não tem chave sequencial")));
}

namespace {
class GradeFalsa : public IGradeConfiguravel {
public:
    QString nome = QStringLiteral("DGLista");
    QString layout = QStringLiteral("codigo;80;1|nome;200;1");
    int fonte = 8;
    bool negrito = false;
    int limpezas = 0;
    dados::ConjuntoDados* ds = nullptr;
    QString Nome() const override { return nome; }
    QString LayoutAtual() const override { return layout; }
    bool AplicarLayout(const QString& t) override
    {
        if (!t.contains(QLatin1Char(';')))
            return false;
        layout = t;
        return true;
    }
    int TamanhoFonte() const override { return fonte; }
    void SetTamanhoFonte(int p) override { fonte = p; }
    bool Negrito() const override { return negrito; }
    void SetNegrito(bool n) override { negrito = n; }
    dados::ConjuntoDados* Dados() const override { return ds; }
    void LimparTitulos() override { ++limpezas; }
};
} // namespace

TEST_F(Cadastro, LayoutRoundTripPerEmployeeAndForm)
{
    dados::Consulta lista(conn());
    lista.SetSQL(QStringLiteral("select cod, nome from t_cad"));
    lista.Open();
    GradeFalsa g;
    g.ds = &lista;
    int ultima = 3;
    // First opening: nothing stored, nothing changes.
    CarregaConfiguracaoFormulario(conn(), 5, QStringLiteral("FListaTeste"), {&g}, ultima);
    EXPECT_EQ(ultima, 3);
    // Closing creates the rows.
    lista.SetIndexFieldNames(QStringLiteral("nome"));
    g.layout = QStringLiteral("nome;120;1|codigo;40;0");
    g.fonte = 11;
    g.negrito = true;
    SalvaConfiguracaoFormulario(conn(), 5, QStringLiteral("FListaTeste"), {&g}, 7);
    SalvaConfiguracaoFormulario(conn(), 5, QStringLiteral("FListaTeste"), {&g}, 7);
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from configuracaoformulariolistas")).valor(0, 0).toInt(), 1);

    GradeFalsa outra;
    dados::Consulta lista2(conn());
    lista2.SetSQL(lista.SQL());
    lista2.Open();
    outra.ds = &lista2;
    ultima = 0;
    CarregaConfiguracaoFormulario(conn(), 5, QStringLiteral("FListaTeste"), {&outra}, ultima);
    EXPECT_EQ(ultima, 7);
    EXPECT_EQ(outra.layout, QStringLiteral("nome;120;1|codigo;40;0"));
    EXPECT_EQ(outra.fonte, 11);
    EXPECT_TRUE(outra.negrito);
    EXPECT_EQ(lista2.IndexFieldNames(), QStringLiteral("nome"));

    // "nome DESC" names no field: columns and font come back, the order does not.
    conn().executar(QStringLiteral("update configuracaoformulariolistas set ordenacao = 'nome DESC', lista = 'estragado'"));
    GradeFalsa terceira;
    dados::Consulta lista3(conn());
    lista3.SetSQL(lista.SQL());
    lista3.Open();
    terceira.ds = &lista3;
    CarregaConfiguracaoFormulario(conn(), 5, QStringLiteral("FListaTeste"), {&terceira}, ultima);
    EXPECT_EQ(lista3.IndexFieldNames(), QString());
    EXPECT_EQ(terceira.layout, QStringLiteral("codigo;80;1|nome;200;1")); // damaged text ignored
    EXPECT_EQ(terceira.fonte, 11);
}

TEST_F(Cadastro, SavedOrderingsSortAndPositionTheList)
{
    executar(QStringLiteral(
        "insert into t_cad (nome, grupo) values ('Centro', 3);\n"
        "insert into ordenacao (codordenacao, modulo, nomeordenacao, posicionainiciolista) values "
        "(1, 'Teste', 'Por nome', true), (2, 'Teste', 'Vazia', true), (3, 'Teste', 'Fim', false);\n"
        "insert into ordenacaocampo (codordenacao, campo, decrescente, posicao) values "
        "(1, 'codigo', false, 2), (1, 'nome', true, 1), (3, 'grupo', false, 1);"));
    dados::Consulta lista(conn());
    lista.SetSQL(QStringLiteral("select cod as codigo, nome, grupo from t_cad"));
    lista.Open();
    GradeFalsa g;
    g.ds = &lista;
    int ultima = 0;
    EXPECT_FALSE(AplicarOrdenacao(conn(), 0, true, g, ultima));
    EXPECT_EQ(g.limpezas, 0);
    EXPECT_FALSE(AplicarOrdenacao(conn(), 2, true, g, ultima));
    EXPECT_EQ(ultima, 0);
    EXPECT_TRUE(AplicarOrdenacao(conn(), 1, true, g, ultima));
    EXPECT_EQ(lista.IndexFieldNames(), QStringLiteral(" nome DESC , codigo"));
    EXPECT_EQ(lista.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Norte"));
    EXPECT_EQ(ultima, 1);

    dados::Consulta ordenacoes(conn());
    ultima = 3;
    EXPECT_EQ(CarregarOrdenacao(conn(), QStringLiteral("Teste"), ordenacoes, g, ultima), 3);
    EXPECT_EQ(ordenacoes.RecordCount(), 3);
    EXPECT_EQ(lista.RecNo(), 3); // last row
    EXPECT_EQ(lista.FieldByName(QStringLiteral("grupo")).AsInteger(), 3);
    ultima = 0;
    EXPECT_EQ(CarregarOrdenacao(conn(), QStringLiteral("Teste"), ordenacoes, g, ultima), 0);
}

TEST_F(Cadastro, TypedFiltersAreBoundConditionsAndClearingRestoresTheQuery)
{
    conn().executar(QStringLiteral("insert into t_cad (nome, grupo, nascimento) values "
                                   "('O''Brien', 3, '2026-03-05'), ('x''); drop table t_cad; --', 4, null)"));
    dados::Consulta pesquisa(conn());
    const QString sql = QStringLiteral("select cod, nome, grupo, nascimento from t_cad");
    pesquisa.SetSQL(sql);
    pesquisa.Open();
    FiltrosAplicados f;
    f.Adicionar(pesquisa, ConfirmarFiltro(TipoDialogoFiltro::Inteiro, QStringLiteral("grupo"), QStringLiteral("Grupo"),
                                          {QStringLiteral("Maior ou Igual"), QStringLiteral("002"), {}, false}));
    EXPECT_EQ(pesquisa.RecordCount(), 3);
    f.Adicionar(pesquisa, ConfirmarFiltro(TipoDialogoFiltro::Texto, QStringLiteral("nome"), QStringLiteral("Nome"),
                                          {QStringLiteral("Igual"), QStringLiteral("o'brien"), {}, false}));
    EXPECT_EQ(pesquisa.RecordCount(), 1);
    // A value without operator: neither condition nor description.
    f.Adicionar(pesquisa, ConfirmarFiltro(TipoDialogoFiltro::Texto, QStringLiteral("nome"), QStringLiteral("Nome"),
                                          {QString(), QStringLiteral("zzz"), {}, false}));
    EXPECT_EQ(pesquisa.RecordCount(), 1);
    EXPECT_EQ(f.Memo(), QStringLiteral("Grupo Maior ou Igual 002\n | Nome Igual o'brien\n"));
    EXPECT_EQ(f.Quantidade(), 2);
    f.Limpar(pesquisa);
    f.Adicionar(pesquisa, ConfirmarFiltro(TipoDialogoFiltro::Data, QStringLiteral("nascimento"), QStringLiteral("Data"),
                                          {QStringLiteral("Igual"), {}, QDate(2026, 3, 5), false}));
    EXPECT_EQ(pesquisa.RecordCount(), 1);
    f.Adicionar(pesquisa, ConfirmarFiltro(TipoDialogoFiltro::Texto, QStringLiteral("nome"), QStringLiteral("Nome"),
                                          {QStringLiteral("Contém"), QStringLiteral("drop table"), {}, false}));
    EXPECT_EQ(pesquisa.RecordCount(), 0);
    f.Limpar(pesquisa);
    EXPECT_EQ(pesquisa.SQL(), sql);
    EXPECT_EQ(pesquisa.RecordCount(), 4);
    EXPECT_TRUE(f.Memo().isEmpty());
}

TEST_F(Cadastro, HistoryQueryTakesWholeDaysAndMarksDeletedRecords)
{
    executar(QStringLiteral(
        "insert into funcionario (codfuncionario, nome) values (6, null);\n"
        "insert into historicoregistro (codfuncionario, datahora, modulo, codregistro, tipoalteracao) values "
        "(5, '2026-03-01 00:00:00', 'Teste', 1, 'Inserção'),"
        "(5, '2026-03-31 23:59:59.5', 'Teste', 99, 'Exclusão'),"
        "(6, '2026-03-10 10:00:00', 'Teste', 2, 'Alteração'),"
        "(5, '2026-04-01 00:00:00', 'Teste', 1, 'Alteração'),"
        "(5, '2026-03-10 10:00:00', 'Outro', 1, 'Alteração');"));
    dados::Consulta h(conn());
    h.SetSQL(SqlHistorico(QStringLiteral("t_cad"), QStringLiteral("cod"), QStringLiteral("nome")));
    const PeriodoHistorico p = PeriodoDoHistorico(QDate(2026, 3, 1), QDate(2026, 3, 31));
    h.ParamByName(QStringLiteral("d1"), p.D1);
    h.ParamByName(QStringLiteral("d2"), p.D2);
    h.ParamByName(QStringLiteral("modulo"), QStringLiteral("Teste"));
    h.ParamByName(QStringLiteral("tipofuncionario"), QStringLiteral("Todos"));
    h.ParamByName(QStringLiteral("codfuncionario"), 5);
    h.ParamByName(QStringLiteral("tiporegistro"), QStringLiteral("Todos"));
    h.ParamByName(QStringLiteral("codigo"), 0);
    h.Open();
    ASSERT_EQ(h.RecordCount(), 3);
    EXPECT_EQ(h.FieldByName(QStringLiteral("datahora")).AsString(), QStringLiteral("01/03/2026 00:00:00"));
    h.Last();
    EXPECT_EQ(h.FieldByName(QStringLiteral("descricao")).AsString(), QStringLiteral("Excluído"));
    h.Close();
    h.ParamByName(QStringLiteral("tipofuncionario"), QStringLiteral("Logado"));
    h.ParamByName(QStringLiteral("tiporegistro"), QStringLiteral("Selecionado"));
    h.ParamByName(QStringLiteral("codigo"), 1);
    h.Open();
    EXPECT_EQ(h.RecordCount(), 1);
    EXPECT_EQ(h.FieldByName(QStringLiteral("descricao")).AsString(), QStringLiteral("Centro"));
    const PeriodoHistorico mes = MesDoHistorico(QDate(2026, 2, 14));
    EXPECT_EQ(mes.D2.date(), QDate(2026, 2, 28));
}
