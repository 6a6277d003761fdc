/*
 * Builds the world that V2 delivery tests run in: rows seeded through SQL, a TDMEntrega on the
 * test connection, and ports that answer from members of the fixture. SetUp goes from
 * configuration to products to data module to ports, because the later steps use the codes and the
 * connection from the earlier ones. The production wiring is applied first and selected ports are
 * then replaced by lambdas, so a test drives real rules while prints and dashboard events end up
 * in string lists. Tests steer outcomes through shared members such as m_pagou, m_wizard and
 * m_dialogos, then read the lists or query the database.
 */
#pragma once
// A restaurant for the V2 delivery rules: settings, a till, a customer in a
// registered neighbourhood, a burger with options and surcharges, a pizza
// facade for the wizard, stock kept, the real classic and V2 payment ports
// wired, prints and dashboard events recorded, and the V2 dialogs answered
// by a recording fake.
#include "entrega/avisos_dialogos_v2.h"
#include "entrega/dm_entrega.h"
#include "entrega/ligacao/ligacao_entrega.h"
#include "mesa/dialogos_falsos.h"
#include "mesa/dm_comum_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

namespace mesalto::entrega::teste_v2 {

using namespace mesalto::teste;

// The wizard of built-to-order items: facades need it; a configured launch
// inserts the pizza (main row 45,00) with two flavour components.
class WizardV2Falso : public IWizardEntrega {
public:
    // Borrowed from the fixture and set in its SetUp; Configurar uses it without a null check when
    // it has to insert.
    bd::Conexao* c = nullptr;
    // Chosen by the test before launching. With a value other than wrConfigurado, Configurar
    // returns it and writes no row.
    TWizardMontadoResultado Resultado = TWizardMontadoResultado::wrConfigurado;
    int Sabor = 0;
    // Raised before the result is looked at, so cancelled and structureless launches count too.
    int Chamadas = 0;
    bool Exige(bool EhFachada, bool) override { return EhFachada; }
    TWizardMontadoResultado Configurar(int e, int p, double, const QString&, QVector<int>& seqs) override {
        ++Chamadas;
        if (Resultado != TWizardMontadoResultado::wrConfigurado)
            return Resultado;
        // The main row goes in first because its generated sequencia is what the component rows
        // point to through seq_principal_adicional.
        const int principal = c->executar("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, "
                                          "valortotal, impressao, seq_principal_adicional, sequenciaacrescimo, cancelado) "
                                          "values (:e, :p, 1, 45, 45, '1', 0, 0, false) returning sequencia",
                                          {{"e", e}, {"p", p}})
                                  .unicoValor()
                                  .toInt();
        seqs << principal;
        // Two halves at price zero: the pizza's 45,00 stays in the main row, and the order gains
        // three rows per launch. seqs receives the main sequence first, then the components.
        for (int i = 0; i < 2; ++i)
            seqs << c->executar("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
                                "impressao, seq_principal_adicional, sequenciaacrescimo, codprodutogrupoadicionais, cancelado) "
                                "values (:e, :p, 0.5, 0, 0, '1', :s, 0, 7, false) returning sequencia",
                                {{"e", e}, {"p", Sabor}, {"s", principal}})
                        .unicoValor()
                        .toInt();
        return Resultado;
    }
};

class EntregaV2 : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        auto& c = conn();
        c.executar("delete from configuracao");
        // The default fee is 5 and the neighbourhood's is 8, so a test can tell from the amount
        // which one was applied.
        c.executar("insert into configuracao (taxaentrega, utilizarbaixaestoquerestaurante, estoquenegativo, "
                   "sequenciadiaria) values (5, true, false, false)");
        c.executar("delete from configuracao2");
        c.executar("insert into configuracao2 (codconfiguracao, identificacaoacrescimo, app_codcaixa) values (1, 'ACRESC:', 9)");
        c.executar("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values (1, 'Cidade', 'SP', 3550308)");
        c.executar("insert into emitente (codcidade) values (1)");
        c.executar("insert into grupo (codgrupo, nomegrupo, exibirgrupotablet) values (1, 'Geral', true)");
        c.executar("insert into caixa (codcaixa, numerocaixa, restaurante, codmovimentoacumulado) values (1, 1, true, 70)");
        c.executar("insert into bairro (nome, taxa) values ('Jardim América', 8)");
        // The neighbourhood is typed in lower case, without the accent and with two spaces, while
        // the registered one is 'Jardim América'. Finding the fee of 8 therefore proves that the
        // match ignores those differences.
        m_cliente = inteiro("insert into cliente (razaosocialnome, celular, logradouro, numero, bairro) "
                            "values ('Ana Lúcia', '11999990000', 'Rua A', '10', 'jardim  america') returning codcliente");
        m_dinheiro = inteiro("insert into formapagamento (descricao, restlivrocaixa, codplanodecontascaixa) "
                             "values ('Dinheiro', true, 5) returning codformapagamento");
        c.executar("insert into grupoopcoes (codgrupoopcoes, descricao) values (3, 'Ponto')");
        c.executar("insert into opcoesitens (codgrupoopcoes, descricao, posicao) values (3, 'Mal passado', 1), (3, 'Ao ponto', 2)");
        m_lanche = produto("X-Burger", 20, 10);
        // Only the burger belongs to an option group, so launching other products asks for no
        // options.
        c.executar("update produto set codgrupoopcoes = 3, codalternativoa = '777' where codproduto = :p", {{"p", m_lanche}});
        m_batata = produto("Batata", 4, 10);
        // Differs in tipo: this is the product used as a surcharge, at 1,50 each.
        m_bacon = produto("Bacon", 1.5, 10, "Acréscimo");
        m_sabor = produto("Calabresa", 0, 10);
        m_pizza = produto("Pizza", 45, 10);
        c.executar("update produto set eh_fachada = true where codproduto = :p", {{"p", m_pizza}});
        // Price zero, for the case where an amount cannot be turned into a quantity.
        m_semPreco = produto("Brinde", 0, 10);

        m_dm = std::make_unique<TDMEntrega>(c);
        ligacao::TOpcoesLigacaoEntrega opcoes;
        opcoes.Pagamento.Conta.CodCaixa = 1;
        opcoes.Impressao = [] { return nullptr; };
        opcoes.Dashboard = false;
        // Must come before the assignments below: they replace ports on the same Portas object,
        // and wiring afterwards could put the real ones back.
        ligacao::LigarPortasEntrega(*m_dm, opcoes);
        auto& p = m_dm->Portas;
        m_wizard.c = &c;
        m_wizard.Sabor = m_sabor;
        p.Wizard = &m_wizard;
        // m_pagou is read when the port is called, so a test may flip it between two attempts to
        // close.
        p.AbrirPagamentoV2 = [this](int) { return m_pagou; };
        p.ImprimirGuiaEntrega = [this](int e) { m_impressos << QStringLiteral("guia %1").arg(e); };
        // Kitchen tickets and their cancellations share this port; the recorded word tells them
        // apart, as in "producao 12" or "cancelamento 12".
        p.ImprimirGuiaProducao = [this](int e, bool cancelamento, bool, bool) {
            m_impressos << QStringLiteral("%1 %2").arg(cancelamento ? "cancelamento" : "producao").arg(e);
            return true;
        };
        p.ConfirmarImpressao = [](const QString&) { return true; };
        p.Dashboard = [this](int e, const QString& op) { m_eventos << QStringLiteral("%1 %2").arg(op).arg(e); };
        m_comum = std::make_unique<mesa::TDMComumRestV2>(c);
        JanelaAvisoEntrega = [this](const QString& t) { m_janela << t; };
    }
    void TearDown() override {
        // Empties the dialog notices registered during the test, so that none is left for the next
        // one.
        while (AvisosDialogosRegistrados() > 0)
            RemoverAvisoDialogos(nullptr);
        // The window hook is global and its lambda holds this fixture's address, so it is cleared
        // before the fixture goes away.
        JanelaAvisoEntrega = nullptr;
        // Both modules were built on the test connection and are released before the base class
        // tears the database part down.
        m_comum.reset();
        m_dm.reset();
        TesteComBanco::TearDown();
    }
    // Also used for "insert ... returning", where the single value is the generated code. A null
    // reads as 0.
    int inteiro(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor().toInt(); }
    QVariant valor(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor(); }
    // Products start with surcharges switched off; a test that wants the question turns
    // ofereceracrescimo on itself.
    int produto(const char* nome, double preco, double estoque, const char* tipo = "Produto") {
        return inteiro("insert into produto (descricao, codgrupo, preco, quantidade, tipo, ofereceracrescimo, exibirtablet, "
                       "inativo, unidademedida) values (:d, 1, :p, :q, :t, false, true, false, 'UN') returning codproduto",
                       {{"d", nome}, {"p", preco}, {"q", estoque}, {"t", tipo}});
    }
    double estoque(int prod) { return valor("select quantidade from produto where codproduto = :p", {{"p", prod}}).toDouble(); }
    QString status(int e) { return valor("select status from entrega where codentrega = :e", {{"e", e}}).toString(); }
    int itens(int e) { return inteiro("select count(*) from produtoentrega where codentrega = :e", {{"e", e}}); }
    // Writes the row directly, past the entry rules: stock and order totals are not touched from
    // here. Set pai for a component of a built item, or acrescimo for a surcharge; both hold the
    // sequencia of the main row.
    int item(int e, int prod, double qtd, double unit, int pai = 0, int acrescimo = 0, bool cancelado = false) {
        return inteiro("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, impressao, "
                       "seq_principal_adicional, sequenciaacrescimo, cancelado) values (:e, :p, :q, :u, :t, '1', :c, :a, :x) "
                       "returning sequencia",
                       {{"e", e}, {"p", prod}, {"q", qtd}, {"u", unit}, {"t", qtd * unit}, {"c", pai}, {"a", acrescimo}, {"x", cancelado}});
    }
    void pagar(int e, double valor) {
        conn().executar("insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, descformapgto, cancelado) "
                        "values (:e, :f, :v, 0, 'Dinheiro', false)",
                        {{"e", e}, {"f", m_dinheiro}, {"v", valor}});
    }
    // Stores each notice as the tone's number, a bar and the text, for example "1|Informe o
    // produto.", so one string comparison checks both.
    mesa::TAvisoV2 gravarAvisos() {
        return [this](const QString& t, mesa::TTomAvisoV2 tom) { m_avisos << QStringLiteral("%1|%2").arg(int(tom)).arg(t); };
    }

    std::unique_ptr<TDMEntrega> m_dm;
    std::unique_ptr<mesa::TDMComumRestV2> m_comum;
    mesa::teste_v2::DialogosFalsos m_dialogos;
    WizardV2Falso m_wizard;
    // What the payment port answers: true means the customer paid, false that the screen was left.
    bool m_pagou = true;
    int m_cliente = 0, m_lanche = 0, m_batata = 0, m_bacon = 0, m_sabor = 0, m_pizza = 0, m_semPreco = 0, m_dinheiro = 0;
    QStringList m_avisos, m_janela, m_impressos, m_eventos;
};

} // namespace mesalto::entrega::teste_v2
