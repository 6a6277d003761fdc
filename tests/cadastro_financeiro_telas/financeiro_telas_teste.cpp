// The finance registers' windows on PostgreSQL: accounts with their combo
// mappings and the bank balances recomputed on save, cost centres from
// their search window, standard entries with their accounts' descriptions.

#include "suporte/retrato_verificado.h"
#include "cadastro_financeiro_telas/financeiro_telas.h"

#include "cadastro_telas/telas_teste.h"
#include "controles/grid/db_controles.h"
#include "plataforma/bd/resultado.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"
#include "shell/mensagens.h"
#include "shell/principal_servicos.h"
#include "suporte/banco_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro;
using namespace mesalto::cadastro_financeiro;
using teste::AoAbrirModal;

namespace {

// Drives the finance windows as an operator would, with keys, clicks and combo choices, and then
// reads the database to see what was stored. A test arms a callback with AoAbrirModal, makes the
// call that opens the window, and the callback works inside the modal loop until it closes the
// window. The fixture shares one connection, one set of registers and one recorder of dialog
// messages, so a refused save is observed through the last message recorded. This helper stores
// each window's picture under a common folder name.
void retratar(QWidget* w, const QString& nome)
{
    mesalto::teste::RetratarVerificado(w, QStringLiteral("cadastro_financeiro"), nome);
}

class FinanceiroTelas : public teste::TesteComBanco {
protected:
    // The base set-up comes first because the insert and the registers both use conn(). The
    // logged-in employee has the same code 5 as the inserted row, so records that refer to the
    // user find a matching one.
    void SetUp() override
    {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome) values (5, 'Carla')"));
        DefinirFuncionarioLogado([] { return FuncionarioCadastro{5, QStringLiteral("Carla")}; });
        escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        shell::definirExibicaoAviso([this](const QString& m) { avisos << m; });
        registros = std::make_unique<TCadastrosFinanceiros>(conn());
    }
    // Undone before the base tear-down, while the connection that the registers were built on is
    // still there. The notice handler captured `this`, so it must be cleared or it would outlive
    // the fixture it writes to.
    void TearDown() override
    {
        registros.reset();
        escopo.reset();
        shell::definirExibicaoAviso({});
        DefinirFuncionarioLogado({});
        TesteComBanco::TearDown();
    }
    // Reads the first column of the first row, so the query should produce a single value. Several
    // columns are checked at once by joining them in SQL.
    std::string valor(const QString& sql) { return conn().executar(sql).valor(0, 0).toString().toStdString(); }
    // The operator picks the row of key `k` in a lookup combo.
    static void escolher(controles::TDBLookupComboBoxC* c, int k)
    {
        c->SetKeyValue(k);
        // Qt emits activated when the user picks an item, not when code changes the selection, so
        // the signal is sent by hand to run whatever the window does on a choice.
        emit c->activated(c->currentIndex());
    }
    template <class T>
    T* controle(QWidget& f, const QString& campo)
    {
        // The static_cast holds just for windows derived from TFCadastroFinanceiro. The
        // dynamic_cast gives null when the field's control is of another type, and callers use the
        // result directly, so T must match the control that the window creates for that field.
        return dynamic_cast<T*>(static_cast<TFCadastroFinanceiro&>(f).Controle(campo));
    }

    shell::TDialogosGravados dialogos;
    QStringList avisos;
    std::unique_ptr<TCadastrosFinanceiros> registros;

private:
    // Holds a pointer to `dialogos`. It is declared after it, so it is destroyed before it even if
    // TearDown did not reset it.
    std::unique_ptr<shell::EscopoDialogos> escopo;
};

} // namespace

TEST_F(FinanceiroTelas, AccountsMapTypeAndNatureAndSavingRecomputesBankBalances)
{
    conn().executar(QStringLiteral("insert into banco (codbanco, nomebanco) values (1, 'Banco A'), (2, 'Banco B')"));
    // The stored balances 99 and 55 agree with no movement on purpose: they must be replaced when
    // an account is saved.
    conn().executar(QStringLiteral("insert into contabanco (codconta, codbanco, numeroconta, saldinicial, saldatual) values "
                                   "(10, 1, '111', 0, 99), (11, 2, '222', 0, 55)"));
    conn().executar(QStringLiteral("insert into planoconta (codplanoconta, descicao, tipo, codbanco, codcontabanco) values "
                                   "(1, 'Vendas', 'E', 1, 10), (2, 'Fornecedores', 'S', 1, 10)"));
    // Rows inserted with explicit keys do not advance the sequence. Setting it to 2 makes the
    // account created through the window number 3, the key looked up after the save.
    conn().executar(QStringLiteral("select setval('planoconta_codplanoconta_seq', 2)"));
    // Account 1 is incoming and account 2 outgoing, both on bank account 10, so its balance should
    // come to 100 - 30 = 70.
    conn().executar(QStringLiteral("insert into livrocaixa (codplanoconta, valor) values (1, 100), (2, 30)"));
    conn().executar(QStringLiteral("insert into centrocusto (descricao) values ('Cozinha')"));

    // A new account: the kind empty until chosen, then stored by its first letter.
    bool aberto = false;
    // Armed before Novo, since that call does not return until the modal window closes. `aberto`
    // records that the callback ran; without it a window that failed to open would skip all the
    // checks inside unnoticed.
    AoAbrirModal<TFCadastroPlano_de_Contas>(
        [&](TFCadastroPlano_de_Contas& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro Plano de Contas"));
            EXPECT_EQ(f.cbTipo->currentIndex(), -1);
            EXPECT_TRUE(controle<QCheckBox>(f, QStringLiteral("abrirgavetaaolancarnolivrocaixa"))->isChecked());
            EXPECT_FALSE(controle<QCheckBox>(f, QStringLiteral("inativo"))->isChecked());
            QTest::keyClicks(controle<controles::TDBEditC>(f, QStringLiteral("descicao")), QStringLiteral("Aluguel"));
            // Saving without a kind is refused and the window stays open, so the same callback
            // goes on to fill in what is missing.
            QTest::keyClick(&f, Qt::Key_F9);
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Tipo Não Informado"));
            // Index 1 is "Saída", stored as "S". The selection and the signal are separate steps
            // because setCurrentIndex does not emit activated.
            f.cbTipo->setCurrentIndex(1);
            emit f.cbTipo->activated(1);
            // Looked up by text so the test does not depend on the item's position. The choice
            // must also put the nature's code, 6, in edNat.
            const int outras = f.cbNatureza->findText(QStringLiteral("Outras"));
            f.cbNatureza->setCurrentIndex(outras);
            emit f.cbNatureza->textActivated(QStringLiteral("Outras"));
            EXPECT_EQ(f.edNat->text(), QStringLiteral("6"));
            // Choosing bank B narrows the bank accounts to its own.
            auto* banco = controle<controles::TDBLookupComboBoxC>(f, QStringLiteral("codbanco"));
            escolher(banco, 2);
            // Bank 2 owns account 11 and bank 1 owns account 10, so one of the two bank accounts
            // remains. The next choice, 11, has to be made after the bank for it to be in the
            // list.
            EXPECT_EQ(registros->ListaBanco_Conta().RecordCount(), 1);
            escolher(controle<controles::TDBLookupComboBoxC>(f, QStringLiteral("codcontabanco")), 11);
            controle<QCheckBox>(f, QStringLiteral("tipodinheiro"))->setChecked(true);
            retratar(&f, QStringLiteral("plano_contas_cadastro"));
            QTest::keyClick(&f, Qt::Key_F9);
        },
        &aberto);
    // Passes no parent window. By the time this returns, the callback has already saved and the
    // window has closed.
    registros->Plano_de_Contas().Novo(nullptr);
    ASSERT_TRUE(aberto);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação realizada com sucesso!"));
    // concat_ws leaves nulls out together with their separator, so a column that was not stored
    // would shorten the string and fail the comparison. The final "t" is PostgreSQL's text for
    // true.
    EXPECT_EQ(valor(QStringLiteral("select concat_ws('|', tipo, naturezaconta, cod_nat_cc, codbanco, "
                                   "codcontabanco, tipodinheiro) from planoconta where codplanoconta = 3")),
              "S|Outras|6|2|11|t");
    // Every bank account's balance follows the cash book, the untouched one too.
    EXPECT_DOUBLE_EQ(conn().executar(QStringLiteral("select saldatual from contabanco where codconta = 10")).valor(0, 0).toDouble(),
                     70);
    // Account 11 has just been linked to the new chart account, but no cash book row refers to
    // that one, so the old 55 becomes 0.
    EXPECT_DOUBLE_EQ(conn().executar(QStringLiteral("select saldatual from contabanco where codconta = 11")).valor(0, 0).toDouble(),
                     0);

    // From the search window: an outgoing account shows "Saída"; a case-only duplicate is refused.
    aberto = false;
    AoAbrirModal<TFPesquisaModulo>([&](TFPesquisaModulo& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisa Plano de Contas"));
        // Places the cursor on 'Fornecedores', the row that the edit button opens further down.
        p.Pesquisa()->Locate(QStringLiteral("codplanoconta"), 2);
        retratar(&p, QStringLiteral("plano_contas_pesquisa"));
        // Armed from inside the search window's callback, because the second modal opens on top of
        // the first. It must be in place before BtnAlterar is clicked.
        AoAbrirModal<TFCadastroPlano_de_Contas>(
            [&](TFCadastroPlano_de_Contas& f) {
                EXPECT_EQ(f.cbTipo->currentText(), QStringLiteral("Saída"));
                auto* d = controle<controles::TDBEditC>(f, QStringLiteral("descicao"));
                // The field already holds "Fornecedores"; selecting it makes the typed text
                // replace it instead of being added to it.
                d->selectAll();
                QTest::keyClicks(d, QStringLiteral("VENDAS"));
                QTest::keyClick(&f, Qt::Key_F9);
                // "VENDAS" differs from account 1's "Vendas" in case alone, and the message names
                // the code of the account that already has it.
                EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Descrição VENDAS já Informado no Código 1"));
                // The refused save left the record in edit state, so F10 abandons the change and
                // lets control return to the search window.
                QTest::keyClick(&f, Qt::Key_F10);
            },
            &aberto);
        QTest::mouseClick(p.BtnAlterar, Qt::LeftButton);
        QTest::keyClick(&p, Qt::Key_Escape);
    });
    // Blocks until the callback's Escape closes the search window, so the checks below see the
    // final state.
    registros->PesquisaPlano_de_Contas();
    EXPECT_TRUE(aberto);
    // The description is unchanged in the table, so neither the refused save nor the cancel wrote
    // anything.
    EXPECT_EQ(valor(QStringLiteral("select descicao from planoconta where codplanoconta = 2")), "Fornecedores");
}

TEST_F(FinanceiroTelas, CostCentresAndStandardEntriesFromTheirSearchWindows)
{
    conn().executar(QStringLiteral("insert into planoconta (codplanoconta, descicao, tipo) values "
                                   "(1, 'Caixa', 'A'), (2, 'Vendas', 'E')"));
    // Inserted without a key, so the sequence gives it code 1 and the centre created through the
    // window gets 2.
    conn().executar(QStringLiteral("insert into centrocusto (descricao) values ('Cozinha')"));

    bool aberto = false;
    AoAbrirModal<TFPesquisaModulo>([&](TFPesquisaModulo& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisa Centro de Custo"));
        // F1 in the search window opens this form for a new record, so it is armed before that key
        // is sent.
        AoAbrirModal<TFCadastroCentro_de_Custo>(
            [&](TFCadastroCentro_de_Custo& f) {
                EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro Centro de Custo"));
                // A new centre opens with today's date already filled in, shown as day, month and
                // year.
                EXPECT_EQ(controle<controles::TDBDateEditC>(f, QStringLiteral("datacadastro"))->text(),
                          QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
                auto* d = controle<controles::TDBEditC>(f, QStringLiteral("descricao"));
                // Lower case against the stored 'Cozinha': the comparison ignores case here as
                // well, and the text in the message is what was typed, not what is stored.
                QTest::keyClicks(d, QStringLiteral("cozinha"));
                QTest::keyClick(&f, Qt::Key_F9);
                EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Descrição cozinha já Informado no Código 1"));
                d->selectAll();
                QTest::keyClicks(d, QStringLiteral("Bar"));
                retratar(&f, QStringLiteral("centro_custo_cadastro"));
                QTest::keyClick(&f, Qt::Key_F9);
            },
            &aberto);
        QTest::keyClick(&p, Qt::Key_F1);
        // The search window shows the new centre beside 'Cozinha' as soon as the edit window
        // closes, with no action from the operator.
        EXPECT_EQ(p.Pesquisa()->RecordCount(), 2);
        retratar(&p, QStringLiteral("centro_custo_pesquisa"));
        QTest::keyClick(&p, Qt::Key_Escape);
    });
    registros->PesquisaCentro_de_Custo();
    ASSERT_TRUE(aberto);
    // The refused "cozinha" left no row behind; the accepted save is the one that produced code 2.
    EXPECT_EQ(valor(QStringLiteral("select descricao from centrocusto where codcentrocusto = 2")), "Bar");

    // Two standard entries may share a description; both accounts are required.
    conn().executar(QStringLiteral("insert into lancamentopadrao (descricao, codplanocontadebito, codplanocontacredito) "
                                   "values ('Sangria', 1, 2)"));
    aberto = false;
    AoAbrirModal<TFCadastroLancamento_Padrao>(
        [&](TFCadastroLancamento_Padrao& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro Lançamento Padrão"));
            QTest::keyClicks(controle<controles::TDBEditC>(f, QStringLiteral("descricao")), QStringLiteral("Sangria"));
            escolher(controle<controles::TDBLookupComboBoxC>(f, QStringLiteral("codplanocontadebito")), 2);
            // The debit account is chosen and the credit one is not, so the message must name the
            // credit side. The repeated description "Sangria" draws no complaint.
            QTest::keyClick(&f, Qt::Key_F9);
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Conta Crédito Não Informado")) << dialogos.Ultimo().toStdString();
            auto* credito = controle<controles::TDBLookupComboBoxC>(f, QStringLiteral("codplanocontacredito"));
            // Two accounts in the chart and two items in the box: there is no blank row here.
            EXPECT_EQ(credito->count(), 2);
            escolher(credito, 1);
            retratar(&f, QStringLiteral("lancamento_padrao_cadastro"));
            QTest::keyClick(&f, Qt::Key_F9);
        },
        &aberto);
    // Opened directly from the register, not from a search window; the search comes afterwards to
    // read the result.
    registros->Lancamento_Padrao().Novo(nullptr);
    ASSERT_TRUE(aberto);
    AoAbrirModal<TFPesquisaModulo>([&](TFPesquisaModulo& p) {
        EXPECT_EQ(p.Pesquisa()->RecordCount(), 2);
        // The new entry is the last row. Its accounts are the reverse of the first entry's, debit
        // 2 and credit 1, so a description taken from the wrong row or the wrong side would show
        // up.
        p.Pesquisa()->Last();
        EXPECT_EQ(p.Pesquisa()->FieldByName(QStringLiteral("contacredito")).AsString(), QStringLiteral("Caixa"));
        EXPECT_EQ(p.Pesquisa()->FieldByName(QStringLiteral("contadebito")).AsString(), QStringLiteral("Vendas"));
        retratar(&p, QStringLiteral("lancamento_padrao_pesquisa"));
        QTest::keyClick(&p, Qt::Key_Escape);
    });
    registros->PesquisaLancamento_Padrao();
}

// Covers two registers. A bank needs more fields once boleto is ticked, its agency number must be
// unique and its secret must stay out of the history; a city has a key typed by the operator and
// refuses one that is taken.
TEST_F(FinanceiroTelas, BanksRequireBoletoControlsOnlyWithBoletoAndKeepCredentialsOutOfHistory)
{
    // Both cities are in the same state and their codes are used twice: 1 for the bank's city box,
    // 2 as the duplicate that the city form must refuse.
    conn().executar(QStringLiteral("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values "
                                   "(1, 'Recife', 'PE', 2611606), (2, 'Olinda', 'PE', 2609600)"));
    conn().executar(QStringLiteral("insert into banco (nomebanco, agencia, carteira, variacaomodalidade) values "
                                   "('Banco Azul', '0001', '1', '1')"));
    bool aberto = false;
    AoAbrirModal<TFCadastroBanco>(
        [&](TFCadastroBanco& f) {
            const QStringList sempre{QStringLiteral("Carteira"), QStringLiteral("Código"), QStringLiteral("Variação")};
            // Compared as an ordered list, so a change in the order of the required names fails
            // here too.
            EXPECT_EQ(f.Obrigatorios(), sempre);
            // The click is aimed near the left edge, because QTest clicks the centre of a widget
            // by default and in a wide check box that can fall beyond the box and its label.
            QTest::mouseClick(f.ckTipoBoleto, Qt::LeftButton, {}, QPoint(6, 10));
            // Ticking takes the required fields from 3 to 15, and unticking must bring back the
            // same three, or a bank without boleto could not be saved.
            EXPECT_EQ(f.Obrigatorios().size(), 15);
            EXPECT_TRUE(f.Obrigatorios().contains(QStringLiteral("Cidade")));
            QTest::mouseClick(f.ckTipoBoleto, Qt::LeftButton, {}, QPoint(6, 10));
            EXPECT_EQ(f.Obrigatorios(), sempre);
            auto* nome = controle<controles::TDBEditC>(f, QStringLiteral("nomebanco"));
            QTest::keyClicks(nome, QStringLiteral("Banco Verde"));
            QTest::keyClick(&f, Qt::Key_F9);
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Carteira Não Informado"));
            QTest::keyClicks(controle<controles::TDBEditC>(f, QStringLiteral("carteira")), QStringLiteral("109"));
            QTest::keyClicks(controle<controles::TDBEditC>(f, QStringLiteral("variacaomodalidade")), QStringLiteral("19"));
            // The agency number is another bank's.
            auto* agencia = controle<controles::TDBEditC>(f, QStringLiteral("agencia"));
            QTest::keyClicks(agencia, QStringLiteral("0001"));
            QTest::keyClick(&f, Qt::Key_F9);
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Num. Agência 0001 já Informado no Código 1"));
            // The refused number is still in the field, so it is selected for "0002" to replace
            // it.
            agencia->selectAll();
            QTest::keyClicks(agencia, QStringLiteral("0002"));
            auto* telefone = controle<controles::TDBEditC>(f, QStringLiteral("telefone"));
            telefone->setFocus();
            QTest::keyClicks(telefone, QStringLiteral("8133334444"));
            // QLineEdit emits this on Enter or on losing focus, not while typing. Sent by hand, it
            // triggers the formatting that turns the ten digits 8133334444 into (81)3333-4444.
            emit telefone->editingFinished();
            EXPECT_EQ(telefone->text(), QStringLiteral("(81)3333-4444"));
            auto* segredo = controle<controles::TDBEditC>(f, QStringLiteral("boleto_clientesecret"));
            // Password echo changes what is drawn, not what the field holds, so the typed text
            // still reaches the column checked after the save.
            EXPECT_EQ(segredo->echoMode(), QLineEdit::Password);
            QTest::keyClicks(segredo, QStringLiteral("s3cr3t"));
            escolher(controle<controles::TDBLookupComboBoxC>(f, QStringLiteral("codcidade")), 1);
            // The closed box shows the name together with the state, which tells apart cities of
            // the same name.
            EXPECT_EQ(controle<controles::TDBLookupComboBoxC>(f, QStringLiteral("codcidade"))->currentText(),
                      QStringLiteral("Recife - PE"));
            retratar(&f, QStringLiteral("banco_cadastro"));
            QTest::keyClick(&f, Qt::Key_F9);
        },
        &aberto);
    registros->Banco().Novo(nullptr);
    ASSERT_TRUE(aberto);
    // The secret is compared in the bank's own row first, so its absence from the history below is
    // not explained by its never having been saved.
    EXPECT_EQ(valor(QStringLiteral("select concat_ws('|', nomebanco, agencia, telefone, codcidade, boleto_clientesecret) "
                                   "from banco where codbanco = 2")),
              "Banco Verde|0002|(81)3333-4444|1|s3cr3t");
    // Joins the information from each history row of this module into one string, so the search
    // covers them together. The secret must not appear in it.
    const std::string historico = valor(QStringLiteral("select string_agg(informacoes, ' ') from historicoregistro "
                                                       "where modulo = 'Banco'"));
    EXPECT_EQ(historico.find("s3cr3t"), std::string::npos) << historico;

    // Cities: the typed key, the name in any state and the IBGE code are each once.
    aberto = false;
    AoAbrirModal<TFCadastroCidade>(
        [&](TFCadastroCidade& f) {
            auto* cod = controle<controles::TDBEditC>(f, QStringLiteral("codcidade"));
            // Here the key is the operator's to type, so the field is enabled, and it is selected
            // before typing to replace whatever it opens with.
            EXPECT_TRUE(cod->isEnabled());
            cod->selectAll();
            QTest::keyClicks(cod, QStringLiteral("2"));
            QTest::keyClicks(controle<controles::TDBEditC>(f, QStringLiteral("nomecidade")), QStringLiteral("Paulista"));
            auto* uf = controle<controles::TDBComboBoxC>(f, QStringLiteral("uf"));
            uf->setCurrentIndex(uf->findText(QStringLiteral("PE")));
            // The state box listens for a choice made by the user, so the signal follows the
            // change of index.
            emit uf->textActivated(QStringLiteral("PE"));
            QTest::keyClicks(controle<controles::TDBEditC>(f, QStringLiteral("codigomunicipio")), QStringLiteral("2610707"));
            QTest::keyClick(&f, Qt::Key_F9);
            // Key 2 belongs to Olinda. Because the duplicated field is the key itself, the same
            // number appears twice in the message.
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Código 2 já Informado no Código 2"));
            cod->selectAll();
            QTest::keyClicks(cod, QStringLiteral("30"));
            auto* nome = controle<controles::TDBEditC>(f, QStringLiteral("nomecidade"));
            nome->selectAll();
            // With key 30 now free, the name is the next clash: "OLINDA" matches the stored
            // 'Olinda' despite the case.
            QTest::keyClicks(nome, QStringLiteral("OLINDA"));
            QTest::keyClick(&f, Qt::Key_F9);
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Cidade OLINDA já Informado no Código 2"));
            nome->selectAll();
            QTest::keyClicks(nome, QStringLiteral("Paulista"));
            retratar(&f, QStringLiteral("cidade_cadastro"));
            QTest::keyClick(&f, Qt::Key_F9);
        },
        &aberto);
    registros->Cidade().Novo(nullptr);
    ASSERT_TRUE(aberto);
    // Looked up by 30, the key typed in the form, which shows that it was stored as given and not
    // replaced by a generated one.
    EXPECT_EQ(valor(QStringLiteral("select concat_ws('|', nomecidade, uf, codigomunicipio) from cidade where codcidade = 30")),
              "Paulista|PE|2610707");
}

// Follows a payment method from its defaults through a refused save to the stored row, and then
// opens an older card method to see its mode filled in from the TEF columns without being written.
TEST_F(FinanceiroTelas, PaymentMethodsStartWithTheirDefaultsDeriveAModeAndKeepCardAndChequeApart)
{
    conn().executar(QStringLiteral("insert into planoconta (codplanoconta, descicao, tipo) values (1, 'Caixa', 'A')"));
    bool aberto = false;
    AoAbrirModal<TFCadastroForma_Pagamento>(
        [&](TFCadastroForma_Pagamento& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro Forma de Pagamento"));
            EXPECT_EQ(controle<controles::TDBComboBoxC>(f, QStringLiteral("modo"))->currentText(), QStringLiteral("Nenhum"));
            EXPECT_EQ(controle<controles::TDBComboBoxC>(f, QStringLiteral("tipopreco"))->currentText(), QStringLiteral("Preço"));
            // These six start ticked. The name is streamed into the failure message, since the
            // loop would otherwise not say which one was wrong.
            for (const char* marcado : {"ecf", "permitetroco", "abrirgaveta", "exibirpdv", "exibirnoapp", "enviarquitacaolivrocaixa"})
                EXPECT_TRUE(controle<QCheckBox>(f, QString::fromLatin1(marcado))->isChecked()) << marcado;
            EXPECT_FALSE(f.ckCartao->isChecked());
            QStringList tratamento;
            // Gathers the text of each checked button in the group. Comparing the whole list
            // proves that "À Vista" is checked and that no other button is.
            for (auto* rb : controle<QWidget>(f, QStringLiteral("tipotratamento"))->findChildren<QRadioButton*>())
                if (rb->isChecked())
                    tratamento << rb->text();
            EXPECT_EQ(tratamento, QStringList{QStringLiteral("À Vista")});
            QTest::keyClicks(controle<controles::TDBEditC>(f, QStringLiteral("descricao")), QStringLiteral("Cartao Loja"));
            QTest::keyClick(&f, Qt::Key_F9);
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Descrição NF-e / NFC-e Não Informado"));
            auto* nfce = controle<controles::TDBComboBoxC>(f, QStringLiteral("nomepagamentonfce"));
            // Index 2 is "Cartão de Crédito", as the stored row shows later. The signal carries
            // the text that the box now displays.
            nfce->setCurrentIndex(2);
            emit nfce->textActivated(nfce->currentText());
            // The three account fields all take account 1, the single row in the chart.
            for (const char* conta : {"codplanodecontascaixa", "codplanocontasaidaretaguarda", "codplanocontaentradaretaguarda"})
                escolher(controle<controles::TDBLookupComboBoxC>(f, QString::fromLatin1(conta)), 1);
            // "Cartão" and "Cheque" never stay checked together.
            QTest::mouseClick(f.ckCheque, Qt::LeftButton, {}, QPoint(6, 10));
            // With Cheque and ContasPagar ticked, Cartão is disabled. Both are unticked again
            // before Cartão is clicked, since Qt does not deliver clicks to a disabled widget and
            // the box would stay unchecked.
            QTest::mouseClick(f.ckContasPagar, Qt::LeftButton, {}, QPoint(6, 10));
            EXPECT_FALSE(f.ckCartao->isEnabled());
            QTest::mouseClick(f.ckCheque, Qt::LeftButton, {}, QPoint(6, 10));
            QTest::mouseClick(f.ckContasPagar, Qt::LeftButton, {}, QPoint(6, 10));
            EXPECT_TRUE(f.ckCartao->isEnabled());
            QTest::mouseClick(f.ckCartao, Qt::LeftButton, {}, QPoint(6, 10));
            // The block works in the other direction too: with Cartão ticked, Cheque is both
            // unchecked and disabled.
            EXPECT_FALSE(f.ckCheque->isChecked());
            EXPECT_FALSE(f.ckCheque->isEnabled());
            // A receivable clears "sale without a customer" on save.
            QTest::mouseClick(f.ckVendaSemCadastro, Qt::LeftButton, {}, QPoint(6, 10));
            // Both boxes are ticked at this point, and the stored row shows which one gave way:
            // contasreceber is "t" and vendasemcadastro "f".
            QTest::mouseClick(f.ckContasReceber, Qt::LeftButton, {}, QPoint(6, 10));
            f.cbTipoMovimentacao->setCurrentIndex(2);
            retratar(&f, QStringLiteral("forma_pagamento_cadastro"));
            QTest::keyClick(&f, Qt::Key_F9);
        },
        &aberto);
    registros->Forma_Pagamento().Novo(nullptr);
    ASSERT_TRUE(aberto);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação realizada com sucesso!"));
    // There is no where clause because this is the sole row in the table so far; the TEF method is
    // inserted afterwards. The mode stays "Nenhum", the value the form opened with.
    EXPECT_EQ(valor(QStringLiteral("select concat_ws('|', nomepagamentonfce, modo, tipotratamento, cartao, cheque, "
                                   "contasreceber, vendasemcadastro, provisoriapermanente, codplanodecontascaixa) "
                                   "from formapagamento")),
              "Cartão de Crédito|Nenhum|À Vista|t|f|t|f|PERMANENTE|1");

    // An older card method opens with a mode from its card settings; cancelling keeps none.
    conn().executar(QStringLiteral("insert into formapagamento (descricao, nomepagamentonfce, tef, tef_tipo, "
                                   "tef_tipo_parcelamento, parcelas, modo, codplanodecontascaixa, "
                                   "codplanocontasaidaretaguarda, codplanocontaentradaretaguarda) values "
                                   "('TEF Loja', 'Cartão de Crédito', true, 'crédito', 'Parcelado Estabelecimento', 6, '', 1, 1, 1)"));
    aberto = false;
    AoAbrirModal<TFPesquisaModulo>([&](TFPesquisaModulo& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisa Forma de Pagamento"));
        // The TEF method was inserted second and sits on the last row, the one that BtnAlterar
        // opens.
        p.Pesquisa()->Last();
        AoAbrirModal<TFCadastroForma_Pagamento>(
            [&](TFCadastroForma_Pagamento& f) {
                // The row's mode is empty and the form derives it: tef_tipo 'crédito' gives
                // "Credito", 'Parcelado Estabelecimento' gives "ParceladoLoja", and parcelas 6
                // becomes the maximum number of instalments.
                EXPECT_EQ(controle<controles::TDBComboBoxC>(f, QStringLiteral("modo"))->currentText(), QStringLiteral("Credito"));
                EXPECT_EQ(controle<controles::TDBComboBoxC>(f, QStringLiteral("modalidade_credito_padrao"))->currentText(),
                          QStringLiteral("ParceladoLoja"));
                EXPECT_EQ(controle<controles::TDBEditC>(f, QStringLiteral("parcelas_maximas"))->text(), QStringLiteral("6"));
                // F10 and not F9, because saving would write the derived values to the row.
                QTest::keyClick(&f, Qt::Key_F10);
            },
            &aberto);
        QTest::mouseClick(p.BtnAlterar, Qt::LeftButton);
        // The register grid keeps its columns' widths and scrolls sideways through
        // its fifteen: "Gerar Contas a Receber" and the rest are reached by its bar.
        mesalto::teste::RegrasDoRetrato rolando;
        rolando.rolam << p.DGLista;
        mesalto::teste::RetratarVerificado(&p, QStringLiteral("cadastro_financeiro"),
                                           QStringLiteral("forma_pagamento_pesquisa"), rolando);
        QTest::keyClick(&p, Qt::Key_Escape);
    });
    // Leaving with Escape chooses nothing, and the search returns 0 for that.
    EXPECT_EQ(registros->PesquisaForma_Pagamento(), 0);
    EXPECT_TRUE(aberto);
    // The mode is still the empty string and the maximum still 0. A null mode would have been left
    // out by concat_ws and given "0" without the bar.
    EXPECT_EQ(valor(QStringLiteral("select concat_ws('|', modo, parcelas_maximas) from formapagamento "
                                   "where descricao = 'TEF Loja'")),
              "|0");
}

// The settings form's account boxes search the chart through the shell's services.
TEST_F(FinanceiroTelas, TheInstalledAccountSearchHandsBackOnlyAnAccountOfTheAskedKind)
{
    conn().executar(QStringLiteral("insert into planoconta (codplanoconta, descicao, tipo) values "
                                   "(1, 'Vendas', 'E'), (2, 'Fornecedores', 'S')"));
    InstalarCadastrosFinanceiros();
    // Taken by reference, so it names the shell's shared entry itself. That is why setting it to
    // null at the end of the test removes the installed search.
    auto& pesquisa = shell::ServicosPrincipal().PesquisaPlanoContas;
    ASSERT_TRUE(pesquisa);
    // Arms the search window, chooses account `k` with F9 and returns the code that the service
    // hands back. `entrada` asks for an incoming account when true and an outgoing one when false.
    const auto escolherConta = [&](int k, bool entrada) {
        bool aberta = false;
        AoAbrirModal<TFPesquisaModulo>(
            [&](TFPesquisaModulo& p) {
                EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisa Plano de Contas"));
                p.Pesquisa()->Locate(QStringLiteral("codplanoconta"), k);
                QTest::keyClick(&p, Qt::Key_F9);
            },
            &aberta);
        // Returns after F9 has closed the window. `aberta` is checked here so that a result cannot
        // be accepted when the window never opened.
        const int r = pesquisa(conn(), entrada);
        EXPECT_TRUE(aberta);
        return r;
    };
    EXPECT_EQ(escolherConta(2, false), 2);
    EXPECT_EQ(escolherConta(1, true), 1);
    // Counted after the two accepted choices, so the refusal can be shown to add exactly one
    // message.
    const auto antes = dialogos.Mensagens.size();
    // Account 2 is outgoing and an incoming one is asked for, so the choice is refused and the
    // result is 0, the same as when nothing is chosen.
    EXPECT_EQ(escolherConta(2, true), 0);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Selecione Uma Conta de Entrada!"));
    EXPECT_EQ(dialogos.Mensagens.size(), antes + 1);
    // Esc chooses nothing and says nothing.
    AoAbrirModal<TFPesquisaModulo>([](TFPesquisaModulo& p) { QTest::keyClick(&p, Qt::Key_Escape); });
    EXPECT_EQ(pesquisa(conn(), false), 0);
    // The count has not moved since the refusal, so Escape was silent.
    EXPECT_EQ(dialogos.Mensagens.size(), antes + 1);
    // The services are shared beyond this fixture, so the entry is emptied to keep the installed
    // search from staying in place for later tests.
    pesquisa = nullptr;
}
