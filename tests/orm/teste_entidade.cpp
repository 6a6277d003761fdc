#include "entidades_teste.h"
#include "orm/erros.h"
#include "orm/funcoes_sql.h"
#include "orm/valores.h"
#include "plataforma/nucleo/relogio.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "suporte/banco_teste.h"

using namespace mesalto;
using namespace mesalto::orm;
using namespace mesalto::orm::teste;

namespace {
const TqvPropriedade& prop(const TqvMetadados& m, const char* nome) {
    return *m.PropriedadePorNome(QString::fromLatin1(nome));
}
} // namespace

TEST(EntidadeJson, chaves_na_ordem_declarada_datas_e_nulos) {
    TCliente c;
    c.Codcliente = 7;
    c.Nome = "Zé";
    c.CreatedAt = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    c.Ativo = true;
    c.Limite = Currency::deBruto(15000);
    c.Senhaweb = "segredo";
    c.Observacao = "ok";
    EXPECT_EQ(c.ToJSON(),
              "{\"codcliente\":7,\"empresa_id\":0,\"nome\":\"Zé\",\"uf\":\"\",\"codcidade\":null,"
              "\"createdat\":\"2024-03-05 10:20:30\",\"ultimaCompra\":null,\"ativo\":true,"
              "\"limitecredito\":1.5,\"Observacao\":\"ok\"}");
    EXPECT_FALSE(c.ToJSON().contains("segredo"));

    TProdutoVenda pv;
    pv.DataVenda = QDate(2024, 3, 5);
    pv.FUST_vBc = 0.0;
    const auto j = pv.ParaJson();
    EXPECT_EQ(j["datavenda"], "2024-03-05");
    EXPECT_EQ(j["fust_vbc"], 0.0);
    EXPECT_TRUE(j["imei"].is_null());
    EXPECT_EQ(j["cfop"], 0);
    EXPECT_EQ(j.begin().key(), "sequencia");
    TProdutoVenda semData;
    EXPECT_TRUE(semData.ParaJson()["datavenda"].is_null());

    TCliente meiaNoite;
    meiaNoite.Ultimacompra = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    EXPECT_EQ(meiaNoite.ParaJson()["ultimaCompra"], "2024-03-05");
    NInteger zero = 0;
    meiaNoite.Codcidade = zero;
    EXPECT_EQ(meiaNoite.ParaJson()["codcidade"], 0);
}

TEST(EntidadeJson, leitura_sem_caixa_e_ida_e_volta) {
    TCliente c;
    c.Nome = "antes";
    c.Parse("{\"CREATEDAT\":\"2024-03-05T10:20:30\",\"codcliente\":\"12\",\"ultimacompra\":\"05/03/"
            "2024\","
            "\"desconhecido\":1,\"ativo\":true,\"limitecredito\":2.25,\"codcidade\":null,"
            "\"OBSERVACAO\":\"x\"}");
    EXPECT_EQ(c.CreatedAt, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    EXPECT_EQ(c.Codcliente, 12);
    EXPECT_EQ(c.Ultimacompra.Value(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(c.Nome, "antes");
    EXPECT_TRUE(c.Ativo);
    EXPECT_EQ(c.Limite, Currency::deBruto(22500));
    EXPECT_FALSE(c.Codcidade.HasValue());
    EXPECT_EQ(c.Observacao, "x");

    TCliente d;
    d.Parse(c.ToJSON());
    EXPECT_EQ(d.ToJSON(), c.ToJSON());
}

TEST(EntidadeJson, objeto_aninhado_lista_blob_e_hora) {
    TPedidoMsg p;
    p.Id = 9000000000LL;
    p.Hora = QTime(10, 5);
    p.Foto.SetBytes("abc");
    p.Cliente = std::make_unique<TCliente>();
    p.Cliente->Nome = "Ana";
    p.Itens.push_back(std::make_unique<TItemMsg>());
    p.Itens.back()->Nome = "pizza";
    p.Itens.back()->Valor = 39.9;
    p.Pago = false;
    p.Troco = Currency::deBruto(50000);
    const QString json = p.ToJSON();
    EXPECT_TRUE(json.startsWith(
        "{\"Id\":9000000000,\"Hora\":\"1899-12-30 10:05:00\",\"Foto\":\"YWJj\",\"Extra\":null,"
        "\"Cliente\":{\"codcliente\":0"));
    EXPECT_TRUE(json.contains(
        "\"Itens\":[{\"Nome\":\"pizza\",\"Valor\":39.9}],\"Pago\":false,\"Troco\":5.0,"
        "\"Entrega\":null}"));

    TPedidoMsg q;
    q.Parse(json);
    EXPECT_EQ(q.Id, 9000000000LL);
    EXPECT_EQ(q.Hora, QTime(10, 5));
    EXPECT_EQ(q.Foto.ToBytes(), QByteArray("abc"));
    ASSERT_TRUE(q.Cliente);
    EXPECT_EQ(q.Cliente->Nome, "Ana");
    ASSERT_EQ(q.Itens.size(), 1u);
    EXPECT_EQ(q.Itens[0]->Valor, 39.9);
    EXPECT_TRUE(q.Pago.HasValue());
    EXPECT_FALSE(q.Pago.Value());
    EXPECT_EQ(q.ToJSON(), json);
}

TEST(EntidadeJson, erros_de_leitura) {
    TCliente c;
    EXPECT_THROW(c.Parse("{nao e json"), ErroOrm);
    try {
        c.Parse("{\"limitecredito\":\"abc\"}");
        FAIL();
    } catch (const ErroOrm& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Erro no SetValue() da propriedade [Limite]\r\n"))
            << e.what();
    }
}

TEST(EntidadeGzip, compacto_e_json_simples) {
    TCliente c;
    c.Nome = "Maçã";
    c.Codcliente = 3;
    const QString gz = c.ToGzip();
    EXPECT_EQ(DescompactarTexto(gz), c.ToJSON());
    TCliente d;
    d.ParseGzip(gz);
    EXPECT_EQ(d.Nome, "Maçã");
    TCliente e;
    e.ParseGzip("{\"nome\":\"direto\"}");
    EXPECT_EQ(e.Nome, "direto");
    e.ParseGzip("   ");
    e.ParseGzip(QString());
    EXPECT_EQ(e.Nome, "direto");
}

TEST(EntidadeArquivo, grava_com_data_no_nome_e_le_de_volta) {
    mesalto::teste::PastaTemporaria pasta;
    TqvEntidade::DefinirPastaPrograma(pasta.caminho());
    RelogioFixo relogio(QDateTime(QDate(2025, 2, 3), QTime(14, 5, 10)));
    TCliente c;
    c.Nome = "um";
    EXPECT_EQ(c.SaveToFile("pedido"), "pedido_03_02_2025-14_05.json");
    c.Nome = "dois";
    EXPECT_EQ(c.SaveToFile("pedido"), "pedido_03_02_2025-14_05.json");
    TCliente d;
    d.LoadFromFile(pasta.arquivo("pedido_03_02_2025-14_05.json"));
    EXPECT_EQ(d.Nome, "dois");
    for (const char* ruim : {"../fora", "a/b", "a\\b", ""})
        EXPECT_THROW(c.SaveToFile(ruim), ErroOrm) << ruim;
    EXPECT_EQ(QDir(pasta.caminho()).entryList(QDir::Files).size(), 1);

    // A legacy single-byte file and a file with a byte-order mark.
    QFile latin(pasta.arquivo("latin.json"));
    ASSERT_TRUE(latin.open(QIODevice::WriteOnly));
    latin.write("{\"nome\":\"Jo\xE3o\"}");
    latin.close();
    d.LoadFromFile(latin.fileName());
    EXPECT_EQ(d.Nome, QString::fromUtf8("João"));
    QFile bom(pasta.arquivo("bom.json"));
    ASSERT_TRUE(bom.open(QIODevice::WriteOnly));
    bom.write("\xEF\xBB\xBF{\"nome\":\"Ju\xC3\xA3\"}");
    bom.close();
    d.LoadFromFile(bom.fileName());
    EXPECT_EQ(d.Nome, QString::fromUtf8("Juã"));
    EXPECT_THROW(d.LoadFromFile(pasta.arquivo("naoexiste.json")), ErroOrm);
    TqvEntidade::DefinirPastaPrograma(QString());
}

TEST(Valores, texto_de_data_por_posicoes) {
    const struct {
        const char* texto;
        QDateTime esperado;
    } casos[] = {
        {"2024-03-05T10:20:30", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))},
        {"2024-03-05 10:20:30.123-03:00", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"05/03/2024 08:09:10", QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10))},
        {"05/03/2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2024-02-30", QDateTime()},
        {"abc", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LerTextoData(c.texto), c.esperado) << c.texto;
}

TEST(Valores, propriedade_lida_da_coluna) {
    const auto& m = TProdutoVenda::qv_metadados();
    const auto& c = TCliente::qv_metadados();
    TProdutoVenda pv;
    TCliente cli;
    auto col = [](TipoColuna t, QVariant v) { return CampoDataset{"c", t, v}; };

    // Booleans from text: only the listed false texts read false.
    const struct {
        const char* texto;
        bool esperado;
    } booleanos[] = {{"S", true},      {"N", false},     {"NAO", false}, {"f", false},
                     {"false", false}, {"FALSE", false}, {"0", false},   {"", false},
                     {"t", true},      {"1", true},      {"x", true}};
    for (const auto& b : booleanos) {
        SetValorDoCampo(true, col(TipoColuna::String, QString(b.texto)), prop(c, "Ativo"), cli);
        EXPECT_EQ(cli.Ativo, b.esperado) << b.texto;
    }
    SetValorDoCampo(true, col(TipoColuna::Boolean, QVariant(true)), prop(c, "Ativo"), cli);
    EXPECT_TRUE(cli.Ativo);
    SetValorDoCampo(true, col(TipoColuna::Boolean, QVariant()), prop(c, "Ativo"), cli);
    EXPECT_FALSE(cli.Ativo);

    pv.Codproduto = 5;
    SetValorDoCampo(true, col(TipoColuna::String, QString("   ")), prop(m, "Codproduto"), pv);
    EXPECT_EQ(pv.Codproduto, 5);
    SetValorDoCampo(true, col(TipoColuna::String, QString("12a")), prop(m, "Codproduto"), pv);
    EXPECT_EQ(pv.Codproduto, 0);
    SetValorDoCampo(true, col(TipoColuna::Inteiro, QVariant(qint64(44))), prop(m, "Codproduto"),
                    pv);
    EXPECT_EQ(pv.Codproduto, 44);
    SetValorDoCampo(true, col(TipoColuna::Inteiro, QVariant()), prop(m, "Codproduto"), pv);
    EXPECT_EQ(pv.Codproduto, 44);

    SetValorDoCampo(true, col(TipoColuna::String, QString("2024-03-05T10:20:30")),
                    prop(c, "Ultimacompra"), cli);
    EXPECT_EQ(cli.Ultimacompra.Value(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    SetValorDoCampo(true, col(TipoColuna::String, QString("abc")), prop(c, "Ultimacompra"), cli);
    EXPECT_TRUE(cli.Ultimacompra.HasValue());
    EXPECT_FALSE(cli.Ultimacompra.Value().isValid());
    SetValorDoCampo(true, col(TipoColuna::DateTime, QDateTime(QDate(2023, 1, 2), QTime(3, 4))),
                    prop(c, "Ultimacompra"), cli);
    EXPECT_EQ(cli.Ultimacompra.Value(), QDateTime(QDate(2023, 1, 2), QTime(3, 4)));

    SetValorDoCampo(true, col(TipoColuna::Float, QVariant()), prop(m, "FUST_vBc"), pv);
    EXPECT_FALSE(pv.FUST_vBc.HasValue());
    pv.FUST_vBc = 0.0;
    EXPECT_TRUE(NullableVazio(prop(m, "FUST_vBc"), pv));
    EXPECT_TRUE(IsNuloOuVazio(prop(m, "FUST_vBc"), pv));
    EXPECT_FALSE(NullableVazio(prop(m, "Quantidade"), pv));

    SetValorDoCampo(true, col(TipoColuna::Float, QVariant(2.5)), prop(m, "Quantidade"), pv);
    EXPECT_EQ(pv.Quantidade, 2.5);
    SetValorDoCampo(true, col(TipoColuna::String, QString("3.75")), prop(m, "Quantidade"), pv);
    EXPECT_EQ(pv.Quantidade, 3.75);
    SetValorDoCampo(true, col(TipoColuna::Float, QVariant(1.2345)), prop(c, "Limite"), cli);
    EXPECT_EQ(cli.Limite, Currency::deBruto(12345));

    SetValorDoCampo(true, col(TipoColuna::String, QVariant()), prop(m, "Cst"), pv);
    EXPECT_EQ(pv.Cst, "");
    SetValorDoCampo(true, col(TipoColuna::Date, QDate(2024, 1, 2)), prop(m, "DataVenda"), pv);
    EXPECT_EQ(pv.DataVenda, QDate(2024, 1, 2));
}

TEST(Valores, colunas_de_imagem_e_certificado) {
#define TFOTO_TESTE(P)                                                                             \
    P(QString, Foto, Campo("foto", "foto"), FotoBytea)                                             \
    P(QString, Certificado, Campo("certificado", "certificado"), PfxPg, Secreto)
    struct TFoto : public TqvEntidade {
        QV_ENTIDADE(TFoto, TFOTO_TESTE, Tabela("foto", "foto", "f"))
    };
    TFoto f;
    const auto& m = TFoto::qv_metadados();
    f.Foto = "antes";
    SetValorDoCampo(true, CampoDataset{"foto", TipoColuna::Binario, QByteArray("abc")},
                    prop(m, "Foto"), f);
    EXPECT_EQ(f.Foto, "YWJj");
    SetValorDoCampo(true, CampoDataset{"foto", TipoColuna::Binario, QVariant()}, prop(m, "Foto"),
                    f);
    EXPECT_EQ(f.Foto, "");
    f.Foto = "antes";
    SetValorDoCampo(true, CampoDataset{"foto", TipoColuna::String, QString("x")}, prop(m, "Foto"),
                    f);
    EXPECT_EQ(f.Foto, "");
    SetValorDoCampo(true,
                    CampoDataset{"certificado", TipoColuna::Binario, QByteArray("\x30\x82\xFF", 3)},
                    prop(m, "Certificado"), f);
    EXPECT_EQ(f.Certificado, QString::fromLatin1("\x30\x82\xFF", 3));
    EXPECT_FALSE(f.ToJSON().contains("certificado"));
#undef TFOTO_TESTE
}

TEST(Valores, propriedade_lida_de_variant) {
    const auto& m = TProdutoVenda::qv_metadados();
    TProdutoVenda pv;
    pv.Quantidade = 9;
    SetValorDoVariant(prop(m, "Quantidade"), QVariant(QString()), pv);
    EXPECT_EQ(pv.Quantidade, 0);
    try {
        SetValorDoVariant(prop(m, "Quantidade"), QVariant(QString("abc")), pv);
        FAIL();
    } catch (const ErroOrm& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Erro no SetValue() da propriedade [Quantidade]\r\n"));
    }
    pv.Codproduto = 4;
    SetValorDoVariant(prop(m, "Codproduto"), QVariant(), pv);
    EXPECT_EQ(pv.Codproduto, 4);
    SetValorDoVariant(prop(m, "DataVenda"), QVariant(QString("05/03/2024")), pv);
    EXPECT_EQ(pv.DataVenda, QDate(2024, 3, 5));
    SetValorDoVariant(prop(m, "Imei"), QVariant(123), pv);
    EXPECT_EQ(pv.Imei.Value(), "123");
    SetValorDoVariant(prop(m, "Imei"), QVariant(), pv);
    EXPECT_FALSE(pv.Imei.HasValue());
    EXPECT_FALSE(ObterValor(prop(m, "Imei"), &pv).isValid());
    EXPECT_EQ(ObterValor(prop(m, "Codproduto"), &pv), QVariant(4));
    EXPECT_FALSE(ObterValor(prop(m, "Codproduto"), nullptr).isValid());
}
