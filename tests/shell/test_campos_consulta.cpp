#include "plataforma/dados/consulta.h"
#include "shell/copia_consulta.h"
#include "shell/dm1.h"
#include "shell/documentos.h"
#include "shell/funcoes_uteis.h"
#include "shell/mensagens.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

// One customer-like row in memory, in browse state.
class CamposCadastro : public ::testing::Test {
protected:
    void SetUp() override {
        ds.AdicionarCampo("telefone", dados::TipoCampo::Texto, 20);
        ds.AdicionarCampo("cnpjcpf", dados::TipoCampo::Texto, 18);
        ds.Open();
        ds.AppendRecord({QVariant(), QVariant()});
        definirExibicaoAviso([this](const QString& m) { avisos << m; });
    }
    void TearDown() override { definirExibicaoAviso({}); }
    dados::Campo& telefone() { return ds.FieldByName("telefone"); }
    dados::Campo& documento() { return ds.FieldByName("cnpjcpf"); }
    void editar(dados::Campo& c, const QString& texto) {
        ds.Edit();
        c.SetAsString(texto);
    }

    dados::ConjuntoDados ds;
    QStringList avisos;
};

} // namespace

TEST_F(CamposCadastro, TelefoneMascaradoSoEmEdicaoPorTabela) {
    struct Caso {
        const char* digitado;
        const char* cadastro; // FormatarCampoTelefoneCadastro
        const char* simples;  // FormatarCampoTelefone
    } casos[] = {
        {"32221234", "(  )3222-1234", "(  )3222-1234"},
        {"99999-1234", "(  )99999-1234", "(  )99999-1234"},
        {"48 3222.1234", "(48)3222-1234", "(48)3222-1234"},
        {"(48)99999/1234", "(48)99999-1234", "(48)99999-1234"},
        {"554899991234", "554899991234", ""}, // 12 digits: the registration mask keeps it
        {"3222123", "3222123", ""},
    };
    for (const auto& c : casos) {
        editar(telefone(), c.digitado);
        FormatarCampoTelefoneCadastro(telefone());
        EXPECT_EQ(telefone().AsString(), QString::fromLatin1(c.cadastro)) << c.digitado;
        telefone().SetAsString(c.digitado);
        FormatarCampoTelefone(telefone());
        EXPECT_EQ(telefone().AsString(), QString::fromLatin1(c.simples)) << c.digitado;
        ds.Post();
    }
}

TEST_F(CamposCadastro, TelefoneEmNavegacaoOuVazioFicaComoEsta) {
    editar(telefone(), "32221234");
    ds.Post();
    FormatarCampoTelefoneCadastro(telefone());
    FormatarCampoTelefone(telefone());
    EXPECT_EQ(telefone().AsString(), "32221234");
    EXPECT_FALSE(ds.Modified());

    ds.Edit();
    telefone().Clear();
    FormatarCampoTelefone(telefone());
    FormatarCampoTelefoneCadastro(telefone());
    EXPECT_TRUE(telefone().IsNull()); // not turned into ''
}

TEST_F(CamposCadastro, DocumentoValidoFormatadoNoCampoEmEdicao) {
    editar(documento(), "52998224725");
    EXPECT_TRUE(ValidarCampoCPFCNPJ(documento()));
    EXPECT_EQ(documento().AsString(), "529.982.247-25");
    documento().SetAsString("12abc34501de35");
    EXPECT_TRUE(ValidarCampoCPFCNPJ(documento()));
    EXPECT_EQ(documento().AsString(), "12.ABC.345/01DE-35");
    ds.Post();
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(CamposCadastro, DocumentoInvalidoMostraOErroENaoMudaOCampo) {
    editar(documento(), "52998224724");
    EXPECT_FALSE(ValidarCampoCPFCNPJ(documento()));
    EXPECT_EQ(documento().AsString(), "52998224724");
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0], ValidarCPFCNPJ("52998224724"));

    documento().SetAsString("");
    EXPECT_FALSE(ValidarCampoCPFCNPJ(documento())); // an empty document is invalid
    EXPECT_EQ(avisos.size(), 2);
}

TEST_F(CamposCadastro, DocumentoValidoEmNavegacaoNaoEhReescrito) {
    editar(documento(), "11222333000181");
    ds.Post();
    EXPECT_TRUE(ValidarCampoCPFCNPJ(documento()));
    EXPECT_EQ(documento().AsString(), "11222333000181");
    EXPECT_EQ(ds.State(), dados::EstadoConjunto::Navegacao);
}

TEST(CopiaDeConsulta, RemoverWherePorTabela) {
    struct Caso {
        const char* sql;
        const char* esperado;
    } casos[] = {
        {"select * from t where id = :id", "select * from t"},
        {"select * from t where id = :id order by id", "select * from t order by id"},
        {"select *\nfrom t\nWHERE a = 1\n  and b = 2\nORDER BY a\nlimit 3",
         "select *\nfrom t\nORDER BY a\nlimit 3"},
        {"select a, count(*) from t where a > 0 group by a having count(*) > 1",
         "select a, count(*) from t group by a having count(*) > 1"},
        {"select * from t", "select * from t"},
        // conditions inside parentheses, quotes and comments stay
        {"select * from (select * from u where x = 1) s where s.y = 2",
         "select * from (select * from u where x = 1) s"},
        {"select 'where' as w, \"where\" from t where a = 'order by' order by 1",
         "select 'where' as w, \"where\" from t order by 1"},
        {"select * from t -- where a = 1\nwhere b = 2", "select * from t -- where a = 1"},
        {"select * from t /* where */ where b = $$x where$$ for update",
         "select * from t /* where */ for update"},
        {"select a from t where a = 1 union all select a from u where a = 2",
         "select a from t union all select a from u"},
        {"select * from pedido where codpedido = :p;", "select * from pedido;"},
        {"select * from t where order_id = 1 order by 1", "select * from t order by 1"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RemoverWhereSQL(QString::fromUtf8(c.sql)), QString::fromUtf8(c.esperado))
            << c.sql;
}

namespace {

class CopiaDeConsultaBanco : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar("create table copia_t (id serial primary key, nome varchar(30) not null, "
                        "situacao varchar(10) default 'Válido')");
        conn().executar("insert into copia_t (nome) values ('um'), ('dois'), ('três')");
    }
};

} // namespace

TEST_F(CopiaDeConsultaBanco, CopiaFechadaNaOutraConexaoComCacheEPadroes) {
    dados::Consulta origem(conn());
    origem.SetSQL("select id, nome, situacao from copia_t where id = :id order by id");
    origem.ParamByName("id", 1);
    origem.Open();
    auto outra = banco().novaConexao();

    auto copia = CopiarQuery(origem, *outra, true);
    ASSERT_TRUE(copia);
    EXPECT_FALSE(copia->Active());
    EXPECT_TRUE(copia->CachedUpdates());
    EXPECT_EQ(&copia->conexao(), outra.get());
    EXPECT_EQ(copia->SQL(), "select id, nome, situacao from copia_t order by id");
    EXPECT_TRUE(copia->ParamNames().isEmpty());

    copia->Open();
    EXPECT_EQ(copia->RecordCount(), 3);
    copia->Append();
    EXPECT_GT(copia->FieldByName("id").AsInteger(), 3);             // the sequence, read at once
    EXPECT_EQ(copia->FieldByName("situacao").AsString(), "Válido"); // the column default
    copia->FieldByName("nome").SetAsString("quatro");
    copia->Post();
    EXPECT_EQ(conn().executar("select count(*) from copia_t").valor(0, 0).toInt(), 3); // cached
    copia->ApplyUpdates();
    EXPECT_EQ(conn().executar("select count(*) from copia_t").valor(0, 0).toInt(), 4);

    // the origin is untouched
    EXPECT_TRUE(origem.Active());
    EXPECT_EQ(origem.RecordCount(), 1);
    EXPECT_EQ(origem.SQL(), "select id, nome, situacao from copia_t where id = :id order by id");

    LiberarQuery(copia);
    EXPECT_FALSE(copia);
    EXPECT_EQ(outra->executar("select count(*) from copia_t").valor(0, 0).toInt(),
              4);        // still usable
    LiberarQuery(copia); // nothing to free
}

TEST_F(CopiaDeConsultaBanco, CopiaComWhereEsperaOsParametrosDoChamador) {
    dados::Consulta origem(conn());
    origem.SetSQL("select id, nome from copia_t where nome = :nome");
    origem.ParamByName("nome", "dois");
    auto copia = CopiarQuery(origem, conn(), false);
    EXPECT_EQ(copia->SQL(), origem.SQL());
    EXPECT_EQ(copia->ParamNames(), QStringList{"nome"});
    EXPECT_FALSE(copia->ParamValue("nome").isValid()); // values are not copied
    copia->ParamByName("nome", "três");
    copia->Open();
    ASSERT_EQ(copia->RecordCount(), 1);
    EXPECT_EQ(copia->FieldByName("nome").AsString(), "três");
    LiberarQuery(copia);
}

TEST_F(CopiaDeConsultaBanco, LiberarNaoApagaAVersaoDoPrograma) {
    TDM1 dm1;
    dm1.VersaoApp = "2.5.1";
    dados::Consulta origem(conn());
    origem.SetSQL("select * from copia_t");
    auto copia = CopiarQuery(origem, conn(), true);
    LiberarQuery(copia);
    EXPECT_EQ(dm1.VersaoApp, "2.5.1");
}
