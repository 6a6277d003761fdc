/*
 * Checks that an entity's declaration becomes metadata with the right order, types, names and
 * roles, and that a property found there reaches the member of a real object. The helper prop
 * looks a property up by its declared name, and the tests then question it with a flag that is
 * true for PostgreSQL and false for MySQL. The closing tests cover the shared text cache, an alias
 * declared without a column, and building the lists from several threads at once.
 */
#include "entidades_teste.h"
#include "orm/fragmentos.h"

#include <gtest/gtest.h>
#include <thread>

using namespace mesalto::orm;
using namespace mesalto::orm::teste;

namespace {
// nome must be a declared property, since the result is dereferenced. It is printed on failure
// because many tests come through here and the log must tell which lookup failed.
const TqvPropriedade& prop(const TqvMetadados& m, const char* nome) {
    const TqvPropriedade* p = m.PropriedadePorNome(QString::fromLatin1(nome));
    EXPECT_NE(p, nullptr) << nome;
    return *p;
}
} // namespace

TEST(Metadados, a_tabela_de_declaracao_gera_propriedades_em_ordem_com_tipos) {
    const auto& m = TProdutoVenda::qv_metadados();
    // Adding a property to TProdutoVenda changes this count, and the expected select lists with
    // it.
    ASSERT_EQ(m.Propriedades.size(), 18u);
    QStringList nomes;
    for (const auto& p : m.Propriedades)
        nomes << p.Nome;
    EXPECT_EQ(nomes.first(), "Sequencia");
    EXPECT_EQ(nomes.last(), "FUNTTEL_vBC");
    EXPECT_EQ(m.NomeClasse, "TProdutoVenda");
    EXPECT_EQ(prop(m, "Imei").NomeTipo, "Nullable<string>");
    EXPECT_EQ(prop(m, "FUST_vBc").NomeTipo, "Nullable<Double>");
    EXPECT_EQ(prop(m, "DataVenda").Tipo, TipoValor::Date);

    // An entity without a table still has full metadata, including object, list and blob members.
    const auto& pedido = TPedidoMsg::qv_metadados();
    EXPECT_EQ(prop(pedido, "Cliente").Tipo, TipoValor::Objeto);
    EXPECT_EQ(prop(pedido, "Itens").Tipo, TipoValor::Lista);
    EXPECT_EQ(prop(pedido, "Foto").Tipo, TipoValor::Blob);
    EXPECT_FALSE(pedido.TemTabela);
}

TEST(Metadados, getters_e_setters_da_metadata_alcancam_o_membro) {
    TProdutoVenda pv;
    const auto& p = prop(TProdutoVenda::qv_metadados(), "Quantidade");
    // Ref gives a reference to the member itself, so a write through it shows in the object, and a
    // later write to the object is seen through the same property.
    p.Ref<double>(pv) = 2.5;
    EXPECT_EQ(pv.Quantidade, 2.5);
    pv.Quantidade = 3;
    // The cast makes the call use the form of Ref that accepts a const entity.
    EXPECT_EQ(p.Ref<double>(static_cast<const TqvEntidade&>(pv)), 3.0);
}

TEST(Metadados, entidade_derivada_traz_as_propriedades_da_base_primeiro) {
    const auto& m = TClienteVip::qv_metadados();
    // Base properties come first and the table name is inherited, so lists built for the derived
    // entity begin with the base columns.
    EXPECT_EQ(m.Propriedades.front().Nome, "Codcliente");
    EXPECT_EQ(m.Propriedades.back().Nome, "Nivel");
    EXPECT_EQ(m.TabelaNamePg, "Cliente");
    TClienteVip vip;
    prop(m, "Nome").Ref<QString>(vip) = "Ana";
    prop(m, "Nivel").Ref<int>(vip) = 3;
    EXPECT_EQ(vip.Nome, "Ana");
    EXPECT_EQ(vip.Nivel, 3);
    // The addresses are compared: asking the object and asking the class must lead to one and the
    // same metadata, not to equal copies.
    EXPECT_EQ(&vip.metadados(), &m);
}

TEST(Metadados, mascara_numerica_e_formas_de_FormatField) {
    // The first number counts all digits and the second those after the point: 10 and 4 give 6
    // zeros, the point and 4 zeros. With no decimals the point stays.
    EXPECT_EQ(declaracao::FormatField(10, 4).GetNumericMask(), "000000.0000");
    EXPECT_EQ(declaracao::FormatField(3, 0).GetNumericMask(), "000.");
    // Given three numbers, the first becomes MinSize and the last MaxSize.
    declaracao::FormatField faixa{2, 5, 9};
    EXPECT_EQ(faixa.MinSize, 2);
    EXPECT_EQ(faixa.MaxSize, 9);
    EXPECT_EQ(declaracao::FormatField("99.999").Mask, "99.999");
}

TEST(Metadados, leitores_de_nome_nos_dois_dialetos) {
    const auto& c = TCliente::qv_metadados();
    const auto& uf = prop(c, "Uf");
    EXPECT_EQ(uf.GetAliasTabelaPg(), "e");
    EXPECT_EQ(uf.GetAliasTabelaMy(), "c");
    // The first flag chooses the dialect and the second whether the table alias is put in front.
    EXPECT_EQ(uf.GetNomeCampoTabela(false, true), "c.uf");
    EXPECT_EQ(uf.GetNomeCampoTabela(true, false), "uf");

    // An empty MySQL alias takes the PostgreSQL one; the column name does not.
    const auto& pv = TProdutoVenda::qv_metadados();
    EXPECT_EQ(prop(pv, "Quantidade").GetAliasTabelaMy(), "pv");
    EXPECT_EQ(prop(pv, "Quantidade").GetNomeCampoMy(), "");

    const auto& cfop = prop(pv, "CFOP");
    // The select text names the real column and adds the alias, while the result name is the alias
    // alone, which is the name to use when reading the row.
    EXPECT_EQ(cfop.GetCampoSelect(true), "cf.codigo as cfop");
    EXPECT_EQ(cfop.GetNomeResultado(true), "cfop");
    EXPECT_EQ(prop(pv, "FUNTTEL_vBC").GetCampoSelect(true), "pv.funttel_vbc");
    EXPECT_EQ(prop(pv, "TipoProduto").GetCampoSelect(true), "tipoproduto");

    const auto& obs = prop(c, "Observacao");
    // The column reader keeps the capital letter of the property, while the select text is
    // lowered.
    EXPECT_EQ(obs.GetNomeCampoPg(), "Observacao");
    EXPECT_EQ(obs.GetCampoSelect(true), "observacao");
    EXPECT_EQ(obs.GetAliasTabelaPg(), "");
}

TEST(Metadados, chave_json_segue_jsonname_alias_coluna_ou_nome) {
    const auto& c = TCliente::qv_metadados();
    // The four cases cover the sources of the JSON key: an explicit JSON name, the column, the
    // property's own name with its capitals, and the alias, which wins over the column codigo.
    EXPECT_EQ(prop(c, "Ultimacompra").GetNomeJson(), "ultimaCompra");
    EXPECT_EQ(prop(c, "CreatedAt").GetNomeJson(), "createdat");
    EXPECT_EQ(prop(c, "Observacao").GetNomeJson(), "Observacao");
    EXPECT_EQ(prop(TProdutoVenda::qv_metadados(), "CFOP").GetNomeJson(), "cfop");
}

TEST(Metadados, papeis_de_cada_propriedade_por_dialeto) {
    const auto& c = TCliente::qv_metadados();
    const auto& cod = prop(c, "Codcliente");
    EXPECT_TRUE(cod.IsCampoChave(true));
    EXPECT_FALSE(cod.IsCampoUpdate(true));
    // The second argument asks to leave out the generated key, so the same property counts for an
    // insert with false and not with true.
    EXPECT_TRUE(cod.IsCampoInsert(true, false));
    EXPECT_FALSE(cod.IsCampoInsert(true, true));
    const auto& empresa = prop(c, "Empresa");
    EXPECT_FALSE(empresa.IsCampoSelect(true));
    EXPECT_TRUE(empresa.IsCampoSelect(false));
    // Descricao is read from the joined product table, so it can be selected but is neither
    // inserted nor updated.
    const auto& desc = prop(TProdutoVenda::qv_metadados(), "Descricao");
    EXPECT_TRUE(desc.IsCampoSelect(true));
    EXPECT_FALSE(desc.IsCampoInsert(true, false));
    EXPECT_FALSE(desc.IsCampoUpdate(true));
    EXPECT_EQ(prop(TProdutoVenda::qv_metadados(), "Cst").GetTamanho(), 3);
    EXPECT_EQ(prop(TProdutoVenda::qv_metadados(), "Valorunitario").GetPrecisao(), 2);
    // A field without a declared size reports 0, which stands for no size and not for an empty
    // field.
    EXPECT_EQ(prop(TProdutoVenda::qv_metadados(), "Quantidade").GetTamanho(), 0);
    EXPECT_TRUE(prop(c, "Senhaweb").IsSecreto());
}

TEST(Metadados, tipos_registro_respondem_aos_testes_de_data) {
    const auto& c = TCliente::qv_metadados();
    // Ultimacompra answers yes to both tests, so code that must tell dates from date-times cannot
    // rely on IsTipoDate alone.
    EXPECT_TRUE(prop(c, "Ultimacompra").IsTipoDate());
    EXPECT_TRUE(prop(c, "Ultimacompra").IsTipoDateTime());
    EXPECT_FALSE(prop(c, "CreatedAt").IsTipoDateTime()); // not a record type
    EXPECT_TRUE(prop(TPedidoMsg::qv_metadados(), "Foto").IsBlob());
}

TEST(Metadados, localizar_propriedade_por_alias_ou_coluna_sem_caixa) {
    const auto& pv = TProdutoVenda::qv_metadados();
    EXPECT_EQ(pv.LocalizarPropriedade("CODPRODUTO")->Nome, "Codproduto");
    // These are two properties: cfop is the alias of a joined column, and codcfop is the column in
    // the item table itself.
    EXPECT_EQ(pv.LocalizarPropriedade("cfop")->Nome, "CFOP");
    EXPECT_EQ(pv.LocalizarPropriedade("codcfop")->Nome, "Codcfop");
    EXPECT_EQ(pv.LocalizarPropriedade("codigo"), nullptr); // found by alias only
    EXPECT_EQ(TCliente::qv_metadados().LocalizarPropriedade("createdat")->Nome, "CreatedAt");
    EXPECT_EQ(TCliente::qv_metadados().LocalizarPropriedade("OBSERVACAO")->Nome, "Observacao");
}

TEST(Metadados, cache_de_textos_guarda_e_substitui) {
    QString v = "x";
    // A miss also empties the output, so the old "x" cannot be mistaken for a cached text.
    EXPECT_FALSE(TCacheMetaRTTI::Obter("teste|chave-inexistente", v));
    EXPECT_TRUE(v.isEmpty());
    // The cache is reached through static calls and its entries outlast this test. The teste| keys
    // keep these texts apart from the real lists, and the second store replaces the first.
    TCacheMetaRTTI::Guardar("teste|k", "a");
    TCacheMetaRTTI::Guardar("teste|k", "b");
    ASSERT_TRUE(TCacheMetaRTTI::Obter("teste|k", v));
    EXPECT_EQ(v, "b");
}

TEST(Metadados, alias_campo_sem_campo_nao_tem_efeito) {
// The entity macro expands this list, so it must be defined before the struct and can be dropped
// after it.
#define TSEMCAMPO_TESTE(P) P(QString, Rotulo, AliasCampo("outro"))
    struct TSemCampo : public TqvEntidade {
        QV_ENTIDADE(TSemCampo, TSEMCAMPO_TESTE)
    };
#undef TSEMCAMPO_TESTE
    const auto& p = TSemCampo::qv_metadados().Propriedades.at(0);
    // With no column to rename, the alias is ignored: select text and JSON key both come from the
    // property name, the first in lower case.
    EXPECT_EQ(p.GetAliasCampo(), "");
    EXPECT_EQ(p.GetCampoSelect(true), "rotulo");
    EXPECT_EQ(p.GetNomeJson(), "Rotulo");
    EXPECT_EQ(TSemCampo::qv_metadados().LocalizarPropriedade("rotulo"), &p);
}

TEST(Metadados, metadados_e_listas_lidos_por_varias_threads) {
    // Each thread builds the cached lists; all must see the same texts.
    std::vector<QString> resultados(8);
    // Each thread writes only its own slot of a vector sized beforehand, so the results need no
    // lock. Even numbers use PostgreSQL and odd ones MySQL, which puts both dialects in the cache
    // at the same time.
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([i, &resultados] {
            QString campos, chave;
            TqvRTTI<TClienteVip> rtti(i % 2 == 0);
            for (int n = 0; n < 200; ++n) {
                // The strings must be emptied in each round, because a list call on existing text
                // appends to it and the result would grow 200 times.
                campos.clear();
                chave.clear();
                rtti.FieldsSelect(campos).FieldsChave(chave);
            }
            resultados[i] = campos + "|" + chave;
        });
    // The results may be read only after all threads have ended.
    for (auto& t : threads)
        t.join();
    // Threads 2, 4 and 6 are compared with thread 0, and 3, 5 and 7 with thread 1, the first of
    // each dialect.
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(resultados[i], resultados[i % 2]);
    EXPECT_TRUE(resultados[0].endsWith("|c.codcliente "));
    EXPECT_TRUE(resultados[0].contains("c.nivel"));
}
