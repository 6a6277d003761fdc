/*
 * Checks rules that live partly in the database and partly in the controllers, always against real
 * tables. Some tests change rows with plain SQL and look at what the database did to them by
 * itself; others seed rows, call a controller and check both its answer and what was stored. Tests
 * that depend on the issuer's city must first call emitenteEmCuritiba, because that city is the
 * fallback answer. The CFOP test also opens two connections of its own, to let two transactions
 * meet.
 */
#include "domain/controllers/catalogo.h"
#include "domain/controllers/cliente.h"
#include "domain/controllers/integracao_delivery.h"
#include "domain/controllers/itens.h"
#include "domain/controllers/pessoas.h"
#include "domain/entidades/mesa.h"
#include "domain/internos/acesso.h"
#include "plataforma/seguranca/senha.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

class RegrasBanco : public teste::TesteComBanco {
protected:
    // Meant for queries that give one row and one column.
    QVariant valor(const QString& sql) { return conn().executar(sql).unicoValor(); }
    void exec(const char* sql) { conn().executar(QString::fromUtf8(sql)); }
    // The issuer sits in city 7, so an answer of 7 means the fallback or a match on Curitiba, and
    // 8 can only come from matching São Paulo. The issuer's CNPJ is used again to check that it is
    // not accepted as its own customer.
    void emitenteEmCuritiba() {
        exec("insert into cidade (codigomunicipio, codcidade, nomecidade, uf) values (4106902, 7, 'Curitiba', 'PR')");
        exec("insert into cidade (codigomunicipio, codcidade, nomecidade, uf) values (3550308, 8, 'São Paulo', 'SP')");
        exec("insert into emitente (razaosocial, cnpjcpf, codcidade) values ('Casa', '11.222.333/0001-81', 7)");
    }
};

} // namespace

TEST_F(RegrasBanco, MesaLivrePerdeOsDadosDoPedido) {
    exec("insert into mesa (codmesa, nome, status) values (1, '1', 'LIVRE')");
    // The fields are filled while the table is open, so the next update, which touches status
    // alone, is what must clear them.
    exec("update mesa set status = 'ABERTA', codpedido = 9, fecharmesa = true, nomecliente = 'Ana', "
         "telefonecliente = '41 9999', nomecliente2 = 'Bia', dataultimoitem = now()");
    exec("update mesa set status = 'LIVRE'");
    const auto r = conn().executar(QStringLiteral(
        "select codpedido is null, dataultimoitem is null, fecharmesa, nomecliente, telefonecliente, nomecliente2 from mesa"));
    EXPECT_TRUE(r.valor(0, 0).toBool());
    EXPECT_TRUE(r.valor(0, 1).toBool());
    EXPECT_FALSE(r.valor(0, 2).toBool());
    // The comparison treats NULL and an empty text alike, so either counts as cleared.
    for (int c = 3; c < 6; ++c)
        EXPECT_EQ(r.valor(0, c).toString(), QString()) << c;
}

TEST_F(RegrasBanco, ItensNumeradosPorPedidoEMesaCarimbaUltimoItem) {
    exec("insert into mesa (codmesa, nome, status, codpedido) values (1, '1', 'ABERTA', 10)");
    // Three rows in one statement: orders 10, 11 and 10 get numbers 1, 1 and 2. Numbering is per
    // order and must also count rows added earlier in the same statement.
    exec("insert into produtopedido (codpedido, codproduto) values (10, 1), (11, 1), (10, 2)");
    exec("insert into produtopedido (codpedido, codproduto, sequenciaacrescimo) values (10, 3, 1)"); // add-on row
    exec("insert into produtopedido (codpedido, codproduto) values (10, 4)");
    const auto r = conn().executar(QStringLiteral(
        "select codpedido, codprodutopedido from produtopedido order by sequencia"));
    // Pairs of order and item number in insertion order. The add-on row gets no number and uses
    // none up, so the item after it is 3 and not 4.
    const int esperado[][2] = {{10, 1}, {11, 1}, {10, 2}, {10, 0}, {10, 3}};
    ASSERT_EQ(r.linhas(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.valor(i, 0).toInt(), esperado[i][0]) << i;
        EXPECT_EQ(r.valor(i, 1).toInt(), esperado[i][1]) << i; // NULL reads as 0 on the add-on row
    }
    // Checks that the stamp has no fraction of a second. It also proves that there is a stamp:
    // with NULL the comparison gives NULL, which reads as false.
    EXPECT_TRUE(valor(QStringLiteral("select dataultimoitem = date_trunc('second', dataultimoitem) from mesa")).toBool());
}

TEST_F(RegrasBanco, VisoesDaMesaPendenciaETotalPago) {
    exec("insert into grupo (codgrupo) values (1)");
    exec("insert into produto (codproduto, codgrupo) values (1, 1)");
    exec("insert into pedido (codpedido) values (5)");
    exec("insert into mesa (codmesa, nome, status, codpedido) values (1, '1', 'ABERTA', 5)");
    // The value in impressao is what keeps this item from counting as pending production.
    exec("insert into produtopedido (codpedido, codproduto, situacao, impressao) values (5, 1, 'Válido', '1')");
    // The total paid is net of change: (50 - 20) + (10 - 0) = 40. The cancelled 99 in the next
    // statement must not be added.
    exec("insert into pagamentoparcial (codpedido, valorpago, troco) values (5, 50, 20), (5, 10, 0)");
    exec("insert into pagamentoparcial (codpedido, valorpago, troco, cancelado) values (5, 99, 0, true)");
    auto m = internos::primeiro<TMesa>(conn(), QStringLiteral("where m.codmesa = 1"));
    EXPECT_FALSE(m->ProducaoPendente);
    EXPECT_DOUBLE_EQ(m->TotalPago, 40.0);
    // The same kind of item without impressao is enough to make the whole table pending.
    exec("insert into produtopedido (codpedido, codproduto, situacao) values (5, 1, 'Válido')");
    // The entity is a copy taken at read time, so it has to be read again to see the new item.
    m = internos::primeiro<TMesa>(conn(), QStringLiteral("where m.codmesa = 1"));
    EXPECT_TRUE(m->ProducaoPendente);
}

TEST_F(RegrasBanco, ObterCodCfopCriaUmaVezMesmoComDuasChamadasAoMesmoTempo) {
    exec("insert into cfop (codigo) values (5102)");
    TController_CFOP cfop(conn());
    // Spaces around the number are ignored, and an existing CFOP is returned rather than added
    // again.
    const int existente = cfop.ObterCodCfop(QStringLiteral(" 5102 "));
    EXPECT_EQ(existente, valor(QStringLiteral("select codcfop from cfop where codigo = 5102")).toInt());
    EXPECT_THROW(cfop.ObterCodCfop(QStringLiteral("abc")), std::invalid_argument);

    // Two terminals, one missing number: the first holds its transaction open
    // after inserting, the second must wait and find that row.
    auto c1 = banco().novaConexao();
    // Each side needs its own connection, since a transaction belongs to one connection and the
    // second call runs on another thread.
    auto c2 = banco().novaConexao();
    int r1 = 0, r2 = 0;
    {
        bd::Transacao t1(*c1);
        r1 = TController_CFOP(*c1).ObterCodCfop(QStringLiteral("5405"));
        std::thread outro([&] { r2 = TController_CFOP(*c2).ObterCodCfop(QStringLiteral("5405")); });
        // Gives the second thread time to reach the database while t1 is still open. The
        // equalities checked below hold even if it gets there late.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The commit has to come before the join. The other thread may be waiting for this
        // transaction, so joining first would leave both waiting forever.
        t1.confirmar();
        outro.join();
    }
    EXPECT_GT(r1, 0);
    // r2 is written by the other thread and may be read only because join has already returned.
    EXPECT_EQ(r1, r2);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from cfop where codigo = 5405")).toInt(), 1);
    EXPECT_EQ(TController_CFOP(conn()).ObterCodCfop(QStringLiteral("5405")), r1);
}

TEST_F(RegrasBanco, ClienteInseridoUmaVezEEnderecoAtualizadoNoMesmo) {
    emitenteEmCuritiba();
    // A bystander with another marketplace id. Its street is checked at the end to show that the
    // address update reached only the matching customer.
    exec("insert into cliente (razaosocialnome, anotaai_id, codcidade, logradouro) values ('Outro', 'zz', 7, 'Rua Z')");
    TController_Cliente cli(conn());
    // InserirSeNaoExiste takes ownership of the customer, so every call needs a fresh object.
    auto novo = [] {
        auto c = std::make_unique<TCliente>();
        c->Razaosocialnome = QStringLiteral("Maria");
        c->AnotaAi_Id = QStringLiteral("abc-1");
        c->Logradouro = QStringLiteral("Rua A");
        c->Numero = QStringLiteral("10");
        c->Uf = QStringLiteral("sp");
        c->Nomecidade = QStringLiteral("sao paulo");
        return c;
    };
    const int cod = cli.InserirSeNaoExiste(novo());
    EXPECT_GT(cod, 0);
    EXPECT_EQ(cli.Buscar(cod)->Codcidade, 8); // accent and case ignored
    auto mudou = novo();
    mudou->Logradouro = QStringLiteral("Rua B");
    mudou->Nomecidade = QStringLiteral("Cidade Nenhuma"); // unknown: the issuer's city
    // The same marketplace id finds the customer, so the code stays the same and the address is
    // updated in place.
    EXPECT_EQ(cli.InserirSeNaoExiste(std::move(mudou)), cod);
    const auto lido = cli.Buscar(cod);
    EXPECT_EQ(lido->Logradouro, QStringLiteral("Rua B"));
    EXPECT_EQ(lido->Codcidade, 7);
    EXPECT_EQ(valor(QStringLiteral("select logradouro from cliente where anotaai_id = 'zz'")).toString(), QStringLiteral("Rua Z"));
    // The bystander and Maria: three calls so far would have left more rows if any had inserted
    // twice.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from cliente")).toInt(), 2);
    // without a marketplace id: name, street and number
    auto semId = novo();
    semId->AnotaAi_Id.clear();
    // Must be Rua B, the street now stored. With the id cleared, the match rests on Maria, Rua B
    // and 10 together.
    semId->Logradouro = QStringLiteral("Rua B");
    EXPECT_EQ(cli.InserirSeNaoExiste(std::move(semId)), cod);
}

TEST_F(RegrasBanco, CidadeComNomeEmBrancoCaiNaCidadeDoEmitente) {
    emitenteEmCuritiba();
    TController_Cidade cid(conn());
    // A blank name goes to the issuer's city and must not be searched for, as a blank fragment
    // could match any city.
    EXPECT_EQ(cid.ObterCodCidade(QString(), QStringLiteral("  ")), 7);
    // Part of the name is enough: "Paulo" finds São Paulo.
    EXPECT_EQ(cid.ObterCodCidade(QStringLiteral("SP"), QStringLiteral("Paulo")), 8);
    EXPECT_EQ(cid.ObterCodCidade(QString(), QStringLiteral("curitiba")), 7);
    EXPECT_EQ(cid.ObterCodCidade(QStringLiteral("SP"), QStringLiteral("Curitiba")), 7); // no match: issuer's
}

TEST_F(RegrasBanco, ConsumidorFinalCriadoUmaVezEIdentificacaoFiscal) {
    TController_Cliente cli(conn());
    // Has to run before the issuer is inserted. Only the start of the message is checked; the
    // cause after it may vary.
    try {
        cli.ConsumidorFinal();
        FAIL() << "sem emitente deveria falhar";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Erro ao Obter Consumidor Final - ")));
    }
    emitenteEmCuritiba();
    // The first call creates the final consumer in the issuer's city and the second must find that
    // same row.
    const int cf = cli.ConsumidorFinal();
    EXPECT_EQ(cli.ConsumidorFinal(), cf);
    EXPECT_EQ(cli.Buscar(cf)->Codcidade, 7);

    // Three customers with full addresses, each made for one case: 50 is complete, 51 carries the
    // issuer's own CNPJ, and 52 has a CEP of only 7 digits.
    exec("insert into cliente (codcliente, razaosocialnome, cnpjcpf, logradouro, numero, bairro, cep, codcidade) "
         "values (50, 'João', '529.982.247-25', 'Rua A', '1', 'Centro', '80000-000', 7)");
    exec("insert into cliente (codcliente, razaosocialnome, cnpjcpf, logradouro, numero, bairro, cep, codcidade) "
         "values (51, 'Casa', '11.222.333/0001-81', 'Rua A', '1', 'Centro', '80000-000', 7)");
    exec("insert into cliente (codcliente, razaosocialnome, cnpjcpf, logradouro, numero, bairro, cep, codcidade) "
         "values (52, 'Zé', '529.982.247-25', 'Rua A', '1', 'Centro', '8000-000', 7)");
    EXPECT_TRUE(cli.ClienteIdentificavel(50, true));
    EXPECT_FALSE(cli.ClienteIdentificavel(51, false)); // the issuer itself
    // The second argument decides whether the CEP counts: customer 52 passes with false and fails
    // with true.
    EXPECT_TRUE(cli.ClienteIdentificavel(52, false));
    EXPECT_FALSE(cli.ClienteIdentificavel(52, true));  // 7-digit CEP
    // The search is given digits only and finds the formatted CPF. Customers 50 and 52 share it,
    // and 50 is the one expected.
    EXPECT_EQ(cli.BuscarPorCnpjCpf(QStringLiteral("52998224725"))->Codcliente, 50);
    EXPECT_EQ(cli.Email(0), QString());
}

TEST_F(RegrasBanco, ProdutoFachadaEVariacoes) {
    exec("insert into grupo (codgrupo) values (1)");
    exec("insert into produto (codproduto, codgrupo, descricao, eh_fachada) values (1, 1, 'Pizza', true)");
    exec("insert into produto (codproduto, codgrupo, descricao, codproduto_fachada, codtamanho) values "
         "(2, 1, 'Pizza G', 1, 3), (3, 1, 'Pizza P', 1, 1)");
    // An inactive variation: the list leaves it out but the count includes it, hence 2 listed and
    // 3 counted.
    exec("insert into produto (codproduto, codgrupo, descricao, codproduto_fachada, codtamanho, inativo) values "
         "(4, 1, 'Pizza M', 1, 2, true)");
    exec("insert into produto (codproduto, descricao) values (5, 'Sem grupo')");
    TController_Produto p(conn());
    // A code that is not a number, or is 0, answers false instead of throwing.
    EXPECT_FALSE(p.Existe(QStringLiteral("abc")));
    EXPECT_FALSE(p.Existe(QStringLiteral("0")));
    EXPECT_TRUE(p.Existe(QStringLiteral("2")));
    EXPECT_EQ(p.Buscar(5)->Codproduto, 0); // no grupo row: not read
    const auto vars = p.ListarVariacoesFachada(1);
    ASSERT_EQ(vars.size(), 2u);
    // Product 3 comes first by size, codtamanho 1 against 3, although both its code and its
    // description sort after those of product 2.
    EXPECT_EQ(vars[0]->Codproduto, 3);
    EXPECT_EQ(p.ContarVariacoesFachada(1), 3);
    EXPECT_EQ(p.ContarVariacoesFachada(0), 0);
    // Zeros mean no facade and no size, and are stored as NULL.
    p.VincularFachada(5, 0, 0);
    EXPECT_TRUE(valor(QStringLiteral("select codproduto_fachada is null and codtamanho is null from produto where codproduto = 5")).toBool());
    p.DesvincularVariacoesFachada(1);
    // The count includes inactive variations, so 0 shows that product 4 was unlinked as well.
    EXPECT_EQ(p.ContarVariacoesFachada(1), 0);
}

TEST_F(RegrasBanco, FuncionarioSalvoComNomeMaiusculoSenhaHashEVendedor) {
    TController_Funcionario f(conn());
    TFuncionario novo;
    novo.Nome = QStringLiteral("joão");
    novo.Usuario = QStringLiteral("joao");
    novo.Senha = QStringLiteral("1234");
    // One call does several things: it gives the new employee a code, stores the name in upper
    // case, hashes the password and creates the matching vendedor row.
    f.Salvar(novo);
    EXPECT_GT(novo.Codfuncionario, 0);
    EXPECT_EQ(valor(QStringLiteral("select nome from funcionario")).toString(), QStringLiteral("JOÃO"));
    EXPECT_EQ(valor(QStringLiteral("select nome || '/' || codfuncionario from vendedor")).toString(),
              QStringLiteral("JOÃO/") + QString::number(novo.Codfuncionario));
    EXPECT_TRUE(seguranca::ehHashSenha(valor(QStringLiteral("select senha from funcionario")).toString()));
    EXPECT_TRUE(f.ConferirSenha(novo.Codfuncionario, QStringLiteral("1234")));
    EXPECT_FALSE(f.ConferirSenha(novo.Codfuncionario, QStringLiteral("4321")));
    // The employee's own code is left out of the search, so keeping one's login is not a clash.
    // Code 0 excludes nobody, which suits a new employee, and upper and lower case count as
    // different logins.
    EXPECT_FALSE(f.UsuarioEmUso(novo.Codfuncionario, QStringLiteral("joao")));
    EXPECT_TRUE(f.UsuarioEmUso(0, QStringLiteral("joao")));
    EXPECT_FALSE(f.UsuarioEmUso(0, QStringLiteral("JOAO")));

    // an old clear-text row verifies once and is stored hashed
    exec("insert into funcionario (codfuncionario, nome, senha) values (90, 'VELHO', 'abc')");
    EXPECT_TRUE(f.ConferirSenha(90, QStringLiteral("abc")));
    EXPECT_TRUE(seguranca::ehHashSenha(valor(QStringLiteral("select senha from funcionario where codfuncionario = 90")).toString()));
    // The row now holds a hash, so this second check takes the other path and must still accept
    // the same password.
    EXPECT_TRUE(f.ConferirSenha(90, QStringLiteral("abc")));
}

TEST_F(RegrasBanco, TerminalRecebimentoCaiNoTerminalAtivoDoCaixa) {
    TController_Dispositivos d(conn());
    // With no devices at all the answer is an empty text.
    EXPECT_EQ(d.TerminalRecebimento(3), QString());
    // Till 3 has an ordinary device, 2, and an active receiving terminal, 3. Terminal 1 is
    // inactive and belongs to no till.
    exec("insert into dispositivos (coddispositivos, imei, ativo, modalidadeapp, codcaixa) values "
         "(1, 'TR-INATIVO', false, 'Terminal Recebimento', null), (2, 'PDV', true, 'PDV', 3), "
         "(3, 'TR-CAIXA', true, 'Terminal Recebimento', 3)");
    // Links the till's device to terminal 1. While that one is inactive, the answer falls back to
    // the till's own active terminal.
    exec("update dispositivos set coddispositivotr = 1 where coddispositivos = 2");
    EXPECT_EQ(d.TerminalRecebimento(3), QStringLiteral("TR-CAIXA"));
    exec("update dispositivos set ativo = true where coddispositivos = 1");
    // Once active, the linked terminal wins over the till's own.
    EXPECT_EQ(d.TerminalRecebimento(3), QStringLiteral("TR-INATIVO"));
}

TEST_F(RegrasBanco, LogDeIntegracaoETicketNaoValidado) {
    // The two zero codes must reach the log as NULL, and the creation time is filled without being
    // passed.
    TController_IntegracaoDeliveryLog(conn()).Registrar(0, 0, QStringLiteral("IFOOD"), QStringLiteral("PLC"),
                                                        QStringLiteral("OK"), QStringLiteral("m"), QStringLiteral("d"));
    EXPECT_TRUE(valor(QStringLiteral("select codintegracaodeliveryloja is null and codintegracaodeliverypedido is null "
                                     "and criado_em is not null from integracaodeliverylog")).toBool());
    TIntegracaoDeliveryPedido p;
    // Saved exactly as constructed: the initial status is stored, while the channel nobody set
    // ends up as NULL.
    internos::inserir(conn(), p);
    EXPECT_TRUE(valor(QStringLiteral("select status_v2 = 'NOVO' and canal is null from integracaodeliverypedido")).toBool());
    // A ticket that does not exist comes back as an object with code 0, so the result can be read
    // without a null check.
    EXPECT_EQ(TController_TicketValidacao(conn()).Buscar(3, 77)->Codticketvalidacao, 0);
    // There is no item 123. The call passes as long as it does not throw.
    TController_ProdutoEntrega(conn()).LiberarImpressao(123);
}
