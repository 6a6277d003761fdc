// The module pattern on PostgreSQL, with recording windows.

#include "cadastro/modulo.h"
#include "plataforma/dados/campo.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro;
using dados::EstadoConjunto;

namespace {

class JanelasGravadas : public IJanelasCadastro {
public:
    std::function<void(ModuloCadastro&)> aoMostrar;
    QStringList chamadas;
    int codigoPesquisa = 0;
    bool obrigatorioVazio = false;

    void MostrarCadastro(ModuloCadastro& m, dados::ConjuntoDados*) override
    {
        chamadas << QStringLiteral("cadastro");
        if (aoMostrar)
            aoMostrar(m);
    }
    int MostrarPesquisa(ModuloCadastro&) override
    {
        chamadas << QStringLiteral("pesquisa");
        return codigoPesquisa;
    }
    void MostrarHistorico(ModuloCadastro&, int codigo) override
    {
        chamadas << QStringLiteral("historico %1").arg(codigo);
    }
    void FecharCadastro(ModuloCadastro&) override { chamadas << QStringLiteral("fechar"); }
    std::vector<ControleCadastro> ControlesCadastro(ModuloCadastro& m) override
    {
        ControleCadastro c;
        c.Campo = &m.Tabela().FieldByName(QStringLiteral("nome"));
        c.Texto = obrigatorioVazio ? QString() : c.Campo->AsString();
        c.Obrigatorio = true;
        c.Titulo = QStringLiteral("Nome");
        c.VerificaDuplicado = true;
        return {c};
    }
};

class Modulo : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("create table t_bairro (codbairro serial primary key, nome varchar(60))"));
        conn().executar(QStringLiteral("insert into t_bairro (nome) values ('Centro'), ('Jardim'), ('Vila')"));
        conn().executar(QStringLiteral("create table t_cliente (codcliente serial primary key, codbairro integer)"));
        conn().executar(QStringLiteral("insert into t_cliente (codbairro) values (null)"));
        escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        DeclaracaoModulo d;
        d.Modulo = QStringLiteral("Bairro");
        d.Tabela = QStringLiteral("t_bairro");
        d.Chave = QStringLiteral("codbairro");
        d.SqlTabela = QStringLiteral("select codbairro, nome from t_bairro where codbairro = :codbairro");
        d.SqlLista = QStringLiteral("select codbairro, nome from t_bairro order by codbairro");
        d.SqlPesquisa = d.SqlLista;
        d.SqlLookup = QStringLiteral("select codbairro, nome from t_bairro");
        d.Descricao = QStringLiteral("nome");
        modulo = std::make_unique<ModuloCadastro>(conn(), d, janelas);
    }
    void TearDown() override
    {
        modulo.reset();
        escopo.reset();
        TesteComBanco::TearDown();
    }
    shell::TDialogosGravados dialogos;
    JanelasGravadas janelas;
    std::unique_ptr<ModuloCadastro> modulo;
    std::unique_ptr<shell::EscopoDialogos> escopo;
};

} // namespace

TEST_F(Modulo, EmptyListsGiveTheirMessagesAndOpenNothing)
{
    dados::Consulta vazia(conn());
    vazia.SetSQL(QStringLiteral("select codbairro, nome from t_bairro where false"));
    vazia.Open();
    modulo->Alterar(&vazia);
    EXPECT_FALSE(modulo->Excluir(&vazia));
    EXPECT_EQ(dialogos.Textos(), (QStringList{QStringLiteral("Não Existe Informação A Ser Alterada!"),
                                              QStringLiteral("Não Existe Informação A Ser Excluída!")}));
    EXPECT_TRUE(janelas.chamadas.isEmpty());
}

TEST_F(Modulo, NewAndChangeSaveThroughTheChecks)
{
    dados::Consulta& lista = modulo->Lista();
    lista.Open();
    janelas.aoMostrar = [&](ModuloCadastro& m) {
        EXPECT_EQ(m.Tabela().State(), EstadoConjunto::Insercao);
        EXPECT_EQ(m.Tabela().FieldByName(QStringLiteral("codbairro")).AsInteger(), 4); // drawn before the save
        m.Tabela().FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("centro"));
        EXPECT_FALSE(m.Gravar(true, &lista)); // duplicate, case aside
        m.Tabela().FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("Bela Vista"));
        EXPECT_TRUE(m.Gravar(true, &lista));
    };
    modulo->Novo(&lista);
    EXPECT_EQ(janelas.chamadas, (QStringList{QStringLiteral("cadastro"), QStringLiteral("fechar")}));
    EXPECT_EQ(lista.RecordCount(), 4);
    EXPECT_EQ(lista.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Bela Vista"));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação realizada com sucesso!"));

    // Saving before a navigation: silent, the window stays; a missing field stops it.
    lista.First();
    dialogos.Mensagens.clear();
    janelas.chamadas.clear();
    janelas.aoMostrar = [&](ModuloCadastro& m) {
        m.Tabela().FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("Centro Histórico"));
        EXPECT_TRUE(m.Gravar(false, &lista));
        EXPECT_TRUE(dialogos.Mensagens.isEmpty());
        m.Tabela().Edit();
        janelas.obrigatorioVazio = true;
        EXPECT_FALSE(m.Gravar(false, &lista));
        EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Nome Não Informado"));
    };
    modulo->Alterar(&lista);
    EXPECT_EQ(janelas.chamadas, QStringList{QStringLiteral("cadastro")});
    EXPECT_EQ(conn().executar(QStringLiteral("select nome from t_bairro where codbairro = 1")).valor(0, 0).toString(),
              QStringLiteral("Centro Histórico"));
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from historicoregistro where modulo = 'Bairro'"))
                  .valor(0, 0)
                  .toInt(),
              2);

    // Cancel of a new row: the key comes back for the next one.
    janelas.obrigatorioVazio = false;
    janelas.aoMostrar = [](ModuloCadastro& m) { m.Cancelar(); };
    modulo->Novo(&lista);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação Cancelada Com Sucesso!"));
    janelas.aoMostrar = [](ModuloCadastro& m) {
        EXPECT_EQ(m.Tabela().FieldByName(QStringLiteral("codbairro")).AsInteger(), 5);
    };
    modulo->Novo(&lista);
}

TEST_F(Modulo, DeleteAsksAndLeavesTheListOnThePreviousRow)
{
    dados::Consulta& lista = modulo->Lista();
    lista.Open();
    lista.SetRecNo(2);
    dialogos.Respostas << false;
    EXPECT_FALSE(modulo->Excluir(&lista));
    EXPECT_EQ(lista.RecordCount(), 3);
    dialogos.Respostas << true;
    EXPECT_TRUE(modulo->Excluir(&lista));
    EXPECT_EQ(lista.RecordCount(), 2);
    EXPECT_EQ(lista.FieldByName(QStringLiteral("codbairro")).AsInteger(), 1);
    EXPECT_EQ(dialogos.Mensagens.first().Tipo, shell::TTipoAlerta::TASimNao);
    modulo->ChamaHistorico(&lista);
    EXPECT_EQ(janelas.chamadas.last(), QStringLiteral("historico 1"));
}

TEST_F(Modulo, SearchWritesTheChosenCodeUnlessTheFieldIsReadOnly)
{
    dados::Consulta cliente(conn());
    cliente.SetSQL(QStringLiteral("select codcliente, codbairro from t_cliente"));
    cliente.Open();
    dados::Campo& campo = cliente.FieldByName(QStringLiteral("codbairro"));
    janelas.codigoPesquisa = 0;
    EXPECT_EQ(modulo->PesquisaLookup(&campo), 0);
    EXPECT_EQ(cliente.State(), EstadoConjunto::Navegacao);
    janelas.codigoPesquisa = 2;
    EXPECT_TRUE(modulo->ListaLookup(&campo));
    EXPECT_EQ(modulo->Lookup().FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Centro"));
    EXPECT_EQ(modulo->PesquisaLookup(&campo), 2);
    EXPECT_EQ(cliente.State(), EstadoConjunto::Edicao);
    EXPECT_EQ(campo.AsInteger(), 2);
    cliente.Cancel();
    campo.SetReadOnly(true);
    janelas.chamadas.clear();
    EXPECT_FALSE(modulo->ListaLookup(&campo));
    EXPECT_EQ(modulo->PesquisaLookup(&campo), 0);
    EXPECT_TRUE(janelas.chamadas.isEmpty());
}
