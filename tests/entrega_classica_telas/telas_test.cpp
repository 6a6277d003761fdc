// The classic entry forms, the product search, the service menu, the phone
// order screen, the order lists and the history on screen, with a day of
// realistic orders: texts, focus, keys, enabled states and the colours of
// the status rows.
#include "cadastro_telas/telas_teste.h"
#include "controles/grid/db_controles.h"
#include "controles/grid/db_grid.h"
#include "entrega/v2_fixture.h"
#include "entrega_classica_telas/entrada.h"
#include "entrega_classica_telas/instalar.h"
#include "entrega_classica_telas/listas.h"
#include "mesa_classica/perguntas_falsas.h"
#include "mesa_classica_telas/dialogos_classicos.h"
#include "retrato.h"
#include "shell/dialogos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace mesalto;
using namespace mesalto::entrega_classica_telas;

namespace {

// Room the grid's shown columns take side by side.
int LarguraDasColunas(const controles::TDBGridC* g) {
    // Indexes are logical ones, as both isColumnHidden and columnWidth expect; the order on screen
    // does not matter for a sum.
    int w = 0;
    for (int c = 0; c < g->horizontalHeader()->count(); ++c)
        if (!g->isColumnHidden(c))
            w += g->columnWidth(c);
    return w;
}

// Holds what the screens would otherwise ask or open: questions take their answer from m_sim and
// are kept in m_perguntas, and payments are noted in m_pagamentos. A test queues its answers
// before the key that needs them and reads the records afterwards.
class TelasEntregaClassica : public entrega::teste_v2::EntregaV2 {
protected:
    void SetUp() override {
        EntregaV2::SetUp();
        entrega_classica_telas::teste::FonteDosRetratos();
        // Answers are used from the front, one per question. With none left the answer is no, so a
        // question nobody expected cannot confirm anything.
        entrega::JanelaPerguntaEntrega = [this](const QString& t) {
            m_perguntas << t;
            return m_sim.isEmpty() ? false : m_sim.takeFirst();
        };
        // Reports the payment as done, which lets the form that asked for it close, and keeps the
        // order's code for the test.
        m_dm->Portas.AbrirPagamentoLegado = [this](int e) {
            m_pagamentos << e;
            return true;
        };
        // Starts with no screen hooks; each test sets the ones it means to watch.
        m_dm->Portas.Telas = {};
        // Carla and Bruno share the start (18)3222, so that much of a phone does not tell them
        // apart. The last customer has null in all these columns, so the searches run with such a
        // row present.
        conn().executar("insert into cliente (razaosocialnome, telefone, celular, logradouro, numero, bairro, codcidade) values "
                        "('Bruno Dias', '(18)3222-1234', '(18)99711-0000', 'Rua das Flores', '120', 'Centro', 1), "
                        "('Carla Reis', '(18)3222-9999', null, 'Avenida Brasil', '45', 'Vila Nova', 1), "
                        "('Padaria Sol', '(18)3301-4455', '(18)98800-1122', 'Rua XV', '7', 'Centro', 1), "
                        "(null, null, null, null, null, null, null)");
        m_bruno = inteiro("select codcliente from cliente where razaosocialnome = 'Bruno Dias'");
    }
    void TearDown() override {
        entrega::JanelaPerguntaEntrega = nullptr;
        EntregaV2::TearDown();
    }
    // Dates the order today at the given hour and writes the same number in both daily sequences,
    // so it serves delivery and counter alike. The fee is fixed at 5: a total of 42,50 gives 47,50
    // overall.
    int pedido(const char* tipo, const char* st, int cliente, const char* hora, int seq, double total) {
        return inteiro("insert into entrega (tipo, status, codcliente, datahorasolicitacao, sequenciadiariaentrega, "
                       "sequenciadiariabalcao, totalprodutos, taxaentrega, taxatotalgeral) values (:t, :s, :c, "
                       "current_date + cast(:h as time), :q, :q, :v, 5, :g) returning codentrega",
                       {{"t", tipo}, {"s", st}, {"c", cliente}, {"h", hora}, {"q", seq}, {"v", total}, {"g", total + 5}});
    }
    // Creates the order through the data module, which makes it the current one, then loads its
    // items, customer and products. The entry forms are built on that loaded state, so this comes
    // before them.
    int aberto(const char* tipo = "ENTREGA") {
        const int e = m_dm->CriarEntrega(m_cliente, tipo, false);
        m_dm->AtualizarListaProdutosEntrega();
        m_dm->CarregarClienteEntrega();
        m_dm->CarregarProdutosLancamento();
        return e;
    }
    // Any pixel of the row close to the colour.
    static bool linhaTemCor(controles::TDBGridC* g, int linha, QColor cor) {
        // The whole window is grabbed and the row's place mapped into it, so the colours are those
        // actually painted.
        QWidget* janela = g->window();
        const QImage img = janela->grab().toImage();
        const QPoint o = g->viewport()->mapTo(janela, QPoint(0, 0));
        // Cut to the image, so a row partly outside the window is not read beyond its edge.
        const QRect r = QRect(0, g->rowViewportPosition(linha), g->viewport()->width(),
                              g->rowHeight(linha))
                            .translated(o)
                            .intersected(img.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor p = img.pixelColor(x, y);
                // Smoothed letters seldom hold the exact colour, so each channel may differ by up
                // to 39. For pure red (255, 0, 0), a pixel of (230, 30, 30) counts and (255, 90,
                // 90) does not.
                if (std::abs(p.red() - cor.red()) < 40 && std::abs(p.green() - cor.green()) < 40 &&
                    std::abs(p.blue() - cor.blue()) < 40)
                    return true;
            }
        return false;
    }
    static QColor fundo(controles::TDBGridC* g, int linha) {
        QWidget* janela = g->window();
        const QImage img = janela->grab().toImage();
        // Reads one pixel inside the top left corner of the first column on screen, where the
        // background shows and not the text. logicalIndex(0) finds that column even if the columns
        // were moved.
        return img.pixelColor(g->viewport()->mapTo(janela, QPoint(g->columnViewportPosition(g->horizontalHeader()->logicalIndex(0)) + 1, g->rowViewportPosition(linha) + 1)));
    }

    shell::TDialogosGravados m_dlg;
    mesa::teste_classica::PerguntasClassicasFalsas m_classicas;
    // Answers to the coming questions, in order; empty means no.
    QList<bool> m_sim;
    QStringList m_perguntas;
    QList<int> m_pagamentos;
    int m_bruno = 0;
};

TEST_F(TelasEntregaClassica, EntregaNovaTeclado) {
    shell::EscopoDialogos escopo(&m_dlg);
    const int e = aberto();
    item(e, m_lanche, 2, 20);
    // The item was added behind the data module's back, so its list is read again before the form
    // shows it.
    m_dm->AtualizarListaProdutosEntrega();
    TFEntregaNova f(*m_dm);
    f.resize(1000, 640);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Entrega");
    EXPECT_TRUE(f.edCodigo->hasFocus());
    EXPECT_EQ(f.lbCliente->text(), "Ana Lúcia");
    EXPECT_EQ(f.btFechar->text(), "F - Fechar");
    EXPECT_EQ(f.btSair->text(), "ESC - Sair");

    // The product is found while its code is typed, with no Enter, and the total already stands
    // for one unit.
    QTest::keyClicks(f.edCodigo, QString::number(m_batata));
    EXPECT_EQ(f.cbDescricao->currentText(), "Batata");
    EXPECT_EQ(f.edUnit->text(), "4,00");
    EXPECT_EQ(f.edTotal->text(), "4,00");
    f.edQtd->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.edQtd->text(), "1,00") << "entering the quantity sets 1";
    // Emptied so that the field holds just the 3: 3 × 4,00 = 12,00.
    f.edQtd->clear();
    QTest::keyClicks(f.edQtd, "3");
    EXPECT_EQ(f.edTotal->text(), "12,00");
    f.edObs->setFocus();
    QTest::keyClicks(f.edObs, "sem sal f");
    EXPECT_EQ(f.edObs->text(), "SEM SAL F") << "F in the observation is a letter";
    // F elsewhere on this form finishes the order, as the end of the test does; the form still
    // being open shows the letter was not taken as that key.
    EXPECT_TRUE(f.isVisible());
    // Enter in the observation saves the item, clears the line and returns to the code, ready for
    // the next product.
    QTest::keyClick(f.edObs, Qt::Key_Return);
    EXPECT_EQ(itens(e), 2);
    EXPECT_TRUE(f.edCodigo->hasFocus());
    EXPECT_TRUE(f.edObs->text().isEmpty());
    // Two burgers at 20,00 plus three potatoes at 4,00: 40 + 12 = 52.
    EXPECT_EQ(f.lbProdutos->text(), "R$ 52,00");
    entrega_classica_telas::teste::Retratar(&f, "entrega_nova");
    // The observation is stored with its line break: the cell shows its one line whole.
    for (int c = 0; c < f.Grade->Colunas(); ++c)
        if (f.Grade->CampoDaColuna(c) == "observacoes") {
            EXPECT_TRUE(f.Grade->model()->index(1, c).data().toString().startsWith("OBS: SEM SAL F"));
            EXPECT_GE(f.Grade->columnWidth(c), f.Grade->fontMetrics().horizontalAdvance("OBS: SEM SAL F"));
        }

    // The line was cleared by the save, so Enter now has no product to save and is refused.
    QTest::keyClick(f.edObs, Qt::Key_Return);
    EXPECT_EQ(m_dlg.Ultimo(), "Selecione um produto !");
    // E in the grid deletes the selected item after the question.
    m_sim = {true};
    QTest::keyClick(f.Grade, Qt::Key_E);
    EXPECT_EQ(m_perguntas.last(), "Apagar este produto ?");
    EXPECT_EQ(itens(e), 1);
    // The total falls from 52,00 to 40,00, so the item removed is the potatoes just entered and
    // not the burgers.
    EXPECT_EQ(f.lbProdutos->text(), "R$ 40,00");
    // The single yes was used up by the deletion, so this question is answered no.
    QTest::keyClick(f.edCodigo, Qt::Key_Escape);
    EXPECT_EQ(m_perguntas.last(), "Deseja cancelar este pedido?");
    EXPECT_TRUE(f.isVisible()) << "answered no";
    QTest::keyClick(f.edCodigo, Qt::Key_F);
    EXPECT_EQ(m_pagamentos, QList<int>({e}));
    EXPECT_FALSE(f.isVisible()) << "F finished the order";
}

// The order's observation says how much it takes; one longer is refused with
// the sentence when the order is finished (the form stays, the field keeps
// the text and the focus), and once abbreviated it is stored whole.
TEST_F(TelasEntregaClassica, EntregaNovaObservacaoLongaRecusada) {
    shell::EscopoDialogos escopo(&m_dlg);
    const int e = aberto();
    item(e, m_lanche, 1, 20);
    m_dm->AtualizarListaProdutosEntrega();
    TFEntregaNova f(*m_dm);
    f.show();
    QApplication::processEvents();
    QStringList rotulos;
    // The caption is looked for among all the labels, as the test has no member to reach it by.
    for (auto* l : f.findChildren<QLabel*>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains("Observações pedido (até 500)")) << rotulos.join(u'|').toStdString();
    f.mmObsPedido->setFocus();
    f.mmObsPedido->setPlainText(QString(501, 'o'));
    // Leaving the field is what checks the length; the focus is sent back to it.
    f.edCodigo->setFocus();
    EXPECT_EQ(m_dlg.Ultimo(), "A observação da entrega tem 501 letras e cabem 500: abrevie para gravar.");
    EXPECT_TRUE(f.mmObsPedido->hasFocus());
    // click() does not move the focus, so this tries the finish by itself: it has to refuse the
    // long text too, before any payment.
    f.btFechar->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(m_pagamentos.isEmpty());
    // Nothing was stored, not even the first 500 letters.
    EXPECT_EQ(valor("select coalesce(observacoes, '') from entrega where codentrega = :e", {{"e", e}}).toString(), "");
    // Exactly 500 is the largest text accepted, one letter less than the one refused.
    f.mmObsPedido->setPlainText(QString(500, 'o'));
    f.btFechar->click();
    EXPECT_EQ(m_pagamentos, QList<int>({e}));
    EXPECT_EQ(valor("select observacoes from entrega where codentrega = :e", {{"e", e}}).toString(), QString(500, 'o'));
}

TEST_F(TelasEntregaClassica, EntregaLegadaLinhaDeItem) {
    shell::EscopoDialogos escopo(&m_dlg);
    // Both settings are written before the order and the form are created, so they are in force
    // when those read them.
    conn().executar("update configuracao set sequenciadiaria = true");
    conn().executar("update configuracao2 set lancarentregabalcaocompreco2 = true");
    conn().executar("insert into produto (codproduto, descricao, codgrupo, preco, quantidade, tipo, exibirtablet, inativo, "
                    "unidademedida) values (123, 'Queijo minas', 1, 20, 50, 'Produto', true, false, 'KG')");
    const int e = aberto("BALCAO");
    TFEntrega f(*m_dm, &m_classicas, {});
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "BALCAO");
    EXPECT_TRUE(f.btCliente->isVisible()) << "counter orders change their customer";
    EXPECT_TRUE(f.edNumeroBalcao->isVisible());
    EXPECT_FALSE(f.edNumeroEntrega->isVisible());
    EXPECT_FALSE(f.edCodigoPedido->isVisible());
    EXPECT_TRUE(f.ckPrecoApp->isVisible());
    EXPECT_TRUE(f.btInserir->hasFocus());
    // The form opens at rest: Inserir has to be pressed before a code can be typed or an item
    // saved.
    EXPECT_FALSE(f.btGravar->isEnabled());
    EXPECT_FALSE(f.edCod->isEnabled());
    EXPECT_TRUE(f.edUnit->isReadOnly()) << "prices are not typed without the setting";

    f.btInserir->click();
    EXPECT_TRUE(f.edCod->hasFocus());
    EXPECT_FALSE(f.btInserir->isEnabled());
    // The scale label is replaced by the product code it carries, and its weight fills the
    // quantity: 1,500 kg at 20,00 is 30,00.
    QTest::keyClicks(f.edCod, "2000123015000");
    EXPECT_EQ(f.edCod->text(), "123");
    EXPECT_EQ(f.cbDescricao->currentText(), "Queijo minas");
    EXPECT_EQ(f.edQtde->text(), "1,500");
    EXPECT_EQ(f.edTotal->text(), "30,00");
    EXPECT_EQ(f.edUn->text(), "KG");
    f.btGravar->click();
    EXPECT_EQ(itens(e), 1);
    EXPECT_TRUE(f.btInserir->hasFocus());
    EXPECT_EQ(f.edProdutos->text(), "30,00");
    f.btInserir->click();
    // Saving without a code is refused and the item line stays open, which the AlterarItem check
    // below depends on.
    f.edCod->setText("");
    f.btGravar->click();
    EXPECT_EQ(m_dlg.Ultimo(), "selecione pelo menos um item.");
    EXPECT_TRUE(f.edCod->hasFocus());
    entrega_classica_telas::teste::Retratar(&f, "entrega_legada");

    f.AlterarItem();
    EXPECT_EQ(m_dlg.Ultimo(), "Finalize ou cancele a inserção do produto para continuar!");
    // Leaves the insertion, so Inserir is available again and the focus can move on to the fee.
    f.btCancelarItem->click();
    EXPECT_TRUE(f.btInserir->isEnabled());
    f.edTaxa->setFocus();
    // setText puts the letters in without any key being typed; the check happens when the focus
    // leaves the field.
    f.edTaxa->setText("abc");
    f.btInserir->setFocus();
    EXPECT_EQ(m_dlg.Ultimo(), "Taxa inválida. Digite um valor em reais.");
    f.edTaxa->setText("2,50");
    f.btInserir->setFocus();
    // Products of 30,00 plus the corrected fee of 2,50.
    EXPECT_EQ(f.edTotalPedido->text(), "32,50");
    QTest::keyClick(f.btInserir, Qt::Key_F3);
    EXPECT_EQ(m_pagamentos, QList<int>({e}));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(TelasEntregaClassica, PesquisaDeProduto) {
    shell::EscopoDialogos escopo(&m_dlg);
    aberto();
    // With "Batata" from the fixture, "Batata rústica" makes two products that match "bat"; the
    // other three do not.
    for (const char* n : {"Batata rústica", "Coca-Cola 2L", "Suco de laranja", "Água com gás"})
        produto(n, 7.5, 10);
    TFPesquisaProdutoEntrega f(*m_dm);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Pesquisa Produto Entrega");
    EXPECT_EQ(f.edPesquisa->placeholderText(), "DIGITE AQUI PARA PESQUISAR");
    EXPECT_TRUE(f.edPesquisa->hasFocus());
    EXPECT_EQ(f.Grade->ColunasVisiveis(), QStringList({"codproduto", "descricao", "preco", "precorevenda"}))
        << "no alternative code column without the setting";
    QTest::keyClicks(f.edPesquisa, "bat");
    EXPECT_EQ(f.edPesquisa->text(), "BAT");
    EXPECT_EQ(f.Regras().QPesquisa.RecordCount(), 2);
    // The column is found by its field name, so the check does not depend on where it stands.
    int colPreco = -1;
    for (int i = 0; i < f.Grade->Colunas(); ++i)
        if (f.Grade->CampoDaColuna(i) == "preco")
            colPreco = i;
    // Row 0 is the fixture's potato at 4,00, not the new one at 7,50, and it is the product OK
    // returns below.
    EXPECT_EQ(f.Grade->model()->index(0, colPreco).data().toString(), "R$ 4,00");
    entrega_classica_telas::teste::Retratar(&f, "pesquisa_produto");
    QTest::keyClick(f.edPesquisa, Qt::Key_Down);
    EXPECT_TRUE(f.Grade->hasFocus());
    f.btOk->click();
    EXPECT_EQ(f.CodProduto, m_batata);

    // A second window, because the first has already been answered.
    TFPesquisaProdutoEntrega g(*m_dm);
    g.show();
    QApplication::processEvents();
    QTest::keyClicks(g.edPesquisa, "zzz");
    g.btOk->click();
    // With nothing found, the code stays 0, which tells the caller that no product was chosen.
    EXPECT_EQ(g.CodProduto, 0);
    EXPECT_EQ(m_dlg.Ultimo(), QStringLiteral("ATENÇÃO - Produto Não Localizado!"));
}

TEST_F(TelasEntregaClassica, MenuAtendimentoETeleEntrega) {
    QList<QString> aberturas;
    // The hooks write down what would be opened. The flags come out as digits, so "lista 1 0" is
    // the counter list and not the new one.
    m_dm->Portas.Telas.ListaEntrega = [&](bool balcao, bool nova) {
        aberturas << QStringLiteral("lista %1 %2").arg(balcao).arg(nova);
    };
    m_dm->Portas.Telas.TeleEntrega = [&] { aberturas << "tele"; };
    m_dm->Portas.Telas.EntregaLegada = [&](const QString& t) { aberturas << t; };
    {
        TFSelecionaTipoPedido m(*m_dm);
        m.show();
        QApplication::processEvents();
        EXPECT_EQ(m.windowTitle(), "Menu Atendimento");
        EXPECT_EQ(m.btBalcao->text(), "F2 - Balcão");
        entrega_classica_telas::teste::Retratar(&m, "menu_atendimento");
        // F2 is sent to the window and F3 to one of its buttons: the keys have to work wherever
        // the focus is.
        QTest::keyClick(&m, Qt::Key_F2);
        QTest::keyClick(m.btEntrega, Qt::Key_F3);
        EXPECT_EQ(aberturas, QList<QString>({"lista 1 0", "tele"}));
        QTest::keyClick(&m, Qt::Key_Escape);
        EXPECT_FALSE(m.isVisible());
    }
    aberturas.clear();
    TFTeleEntrega f(*m_dm);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Entrega");
    EXPECT_TRUE(f.edPesquisa->hasFocus());
    EXPECT_EQ(f.lbPesquisa->text(), "Telefone");
    QTest::keyClicks(f.edPesquisa, "18a3222");
    EXPECT_EQ(f.edPesquisa->text(), "(18)3222") << "digits only, formatted as typed";
    // The text is rewritten with brackets at each key, so the cursor must be put back at the end:
    // "(18)3222" has 8 characters.
    EXPECT_EQ(f.edPesquisa->cursorPosition(), 8);
    QTest::keyClicks(f.edPesquisa, "1234");
    EXPECT_EQ(f.edPesquisa->text(), "(18)3222-1234");
    // The complete number belongs to Bruno alone, and his data appear without Enter.
    EXPECT_EQ(f.lbNome->text(), "Bruno Dias");
    EXPECT_EQ(f.lbEndereco->text(), "Rua das Flores");
    EXPECT_EQ(f.lbCidade->text(), "Cidade - SP");
    // Takes away one digit and formats the rest again. The partial number still fits Bruno and not
    // Carla, so he remains the customer for F2.
    QTest::keyClick(f.edPesquisa, Qt::Key_Backspace);
    EXPECT_EQ(f.edPesquisa->text(), "(18)3222-123");
    entrega_classica_telas::teste::Retratar(&f, "tele_entrega");
    QTest::keyClick(f.edPesquisa, Qt::Key_F2);
    EXPECT_EQ(aberturas, QList<QString>({"ENTREGA"}));
    // The order has to belong to the customer on screen, not to whoever was used before.
    EXPECT_EQ(valor("select codcliente from entrega where codentrega = :e", {{"e", m_dm->CodEntrega()}}).toInt(), m_bruno);

    f.rgBusca->button(0)->click();
    EXPECT_EQ(f.lbPesquisa->text(), "Nome");
    EXPECT_TRUE(f.rgOrdem->button(1)->isChecked()) << "Nome orders by name";
    QTest::keyClicks(f.edPesquisa, "pad");
    EXPECT_EQ(f.lbNome->text(), "Padaria Sol");
    // F7 empties the search and opens the delivery list; "lista 0 0" is neither counter nor new.
    QTest::keyClick(f.edPesquisa, Qt::Key_F7);
    EXPECT_TRUE(f.edPesquisa->text().isEmpty());
    EXPECT_EQ(aberturas.last(), "lista 0 0");
}

// The phone order's quick registration as the program opens it. Ana's mobile
// is stored as plain digits (the V2 entry writes it so), in "Celular": the
// search in "Telefone" misses her, Enter opens the registration with the
// digits; or "F4 - Cliente Novo" opens it empty and the number typed in
// its field reads formatted once Enter leaves it. Before a second Ana is
// saved she is offered: "Usar este" takes her (nothing written, the list
// on her), "Cadastrar outro" registers the new customer.
TEST_F(TelasEntregaClassica, CadastroRapidoOfereceQuemJaTemONumero) {
    using mesa_classica_telas::TFCadastraClienteRest;
    shell::EscopoDialogos escopo(&m_dlg);
    mesa_classica_telas::TDialogosLegadoQt dialogos([this] { return &conn(); }, m_classicas);
    // The real Qt dialogs replace the port for this test. They are a local object, so the previous
    // pointer is kept and put back at the end.
    auto* const anteriores = std::exchange(m_dm->Portas.Dialogos, &dialogos);
    struct Caso {
        bool enter;             // Enter on the search that missed, else F4 on an empty one
        const char* telefone;   // what the field holds as it is saved
        bool usar;
    };
    const Caso casos[] = {{true, "11999990000", true}, {false, "(11)99999-0000", false}};
    // Counted once for both rounds. The first takes the existing customer and writes nothing, so
    // the second still expects just one more.
    const int antes = inteiro("select count(*) from cliente");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.telefone);
        // The records are emptied at each round, so the counts below refer to one registration.
        m_dlg.Mensagens.clear();
        m_dlg.Respostas = {c.usar};
        m_perguntas.clear();
        m_sim = {false};  // not "Lancar Pedido Agora ?"
        QString preenchido, gravado;
        bool abriu = false;
        // Prepared before the search window is used, because the key that opens the registration
        // does not return until it closes.
        mesalto::teste::AoAbrirModal<TFCadastraClienteRest>(
            [&](TFCadastraClienteRest& cad) {
                QLineEdit* fone = cad.Campo(QStringLiteral("telefone"));
                // Texts are copied out while the window exists and compared after it has closed.
                preenchido = fone->text();
                QTest::keyClicks(cad.Campo(QStringLiteral("razaosocialnome")), QStringLiteral("ana lucia"));
                // In the F4 round the number is typed here and Enter leaves the field, which
                // formats it. In the Enter round the field is never visited, so the digits remain
                // as they came.
                if (!c.enter) {
                    QTest::keyClicks(fone, QStringLiteral("11999990000"));
                    QTest::keyClick(fone, Qt::Key_Return);  // on to the next field
                }
                gravado = fone->text();
                QTest::mouseClick(cad.BtnGravar(), Qt::LeftButton);
                // If saving left the window open, it is rejected so that the key waiting on it can
                // return and the checks can fail.
                if (cad.isVisible())
                    cad.reject();
            },
            &abriu);
        TFTeleEntrega f(*m_dm);
        f.show();
        QApplication::processEvents();
        if (c.enter) {
            QTest::keyClicks(f.edPesquisa, "11999990000");
            QTest::keyClick(f.edPesquisa, Qt::Key_Return);
        } else {
            QTest::keyClick(f.edPesquisa, Qt::Key_F4);
        }
        ASSERT_TRUE(abriu);
        EXPECT_EQ(preenchido, c.enter ? "11999990000" : "");
        EXPECT_EQ(gravado, c.telefone);
        // Stops here if the offer was not made, since the lines below read the first message.
        ASSERT_EQ(m_dlg.Mensagens.size(), 1) << m_dlg.Textos().join(u'|').toStdString();
        EXPECT_EQ(m_dlg.Mensagens[0].Texto, QStringLiteral("Já existe um cliente com este telefone: Ana Lúcia (código %1, "
                                                           "11999990000, Rua A, 10). Usar este cliente?")
                                                .arg(m_cliente));
        EXPECT_EQ(m_dlg.Mensagens[0].Legenda1, "Usar este");
        EXPECT_EQ(m_dlg.Mensagens[0].Legenda2, "Cadastrar outro");
        // The question about an order comes after either answer, for the customer taken as for the
        // one registered.
        EXPECT_EQ(m_perguntas, QStringList({"Lancar Pedido Agora ?"}));
        const int atual = f.Regras().CodAtual();
        if (c.usar) {
            EXPECT_EQ(atual, m_cliente);
            EXPECT_EQ(inteiro("select count(*) from cliente"), antes);
        } else {
            EXPECT_NE(atual, m_cliente);
            // The name is stored in capitals, though typed in small letters, and the phone as the
            // field showed it.
            EXPECT_EQ(valor("select razaosocialnome || ' ' || telefone from cliente where codcliente = :c", {{"c", atual}})
                          .toString(),
                      QStringLiteral("ANA LUCIA ") + c.telefone);
            EXPECT_EQ(inteiro("select count(*) from cliente"), antes + 1);
        }
    }
    // Put back before the local dialogs go out of scope, so the port does not point at a destroyed
    // object.
    m_dm->Portas.Dialogos = anteriores;
}

// The 72-letter avenue typed in the phone order's quick registration, as the
// program opens it: the street field says how much it takes and stops there
// when more is typed; the street is stored whole and the delivery started for
// the new customer carries it whole to the courier's guide.
TEST_F(TelasEntregaClassica, CadastroRapidoGuardaARuaLongaInteiraAteOPedido) {
    using mesa_classica_telas::TFCadastraClienteRest;
    shell::EscopoDialogos escopo(&m_dlg);
    mesa_classica_telas::TDialogosLegadoQt dialogos([this] { return &conn(); }, m_classicas);
    auto* const anteriores = std::exchange(m_dm->Portas.Dialogos, &dialogos);
    QList<QString> aberturas;
    m_dm->Portas.Telas.EntregaLegada = [&](const QString& t) { aberturas << t; };
    const QString rua = QStringLiteral("Avenida Professor Doutor Francisco de Assis Vasconcelos Albuquerque Neto");
    // Guards the premise of the test: the street must really have 72 letters, under the limit of
    // 100.
    ASSERT_EQ(rua.size(), 72);
    QString rotulo, dica, alemDoLimite;
    bool abriu = false;
    mesalto::teste::AoAbrirModal<TFCadastraClienteRest>(
        [&](TFCadastraClienteRest& cad) {
            QLineEdit* campo = cad.Campo(QStringLiteral("logradouro"));
            rotulo = cad.Rotulo(QStringLiteral("logradouro"))->text();
            dica = campo->toolTip();
            QTest::keyClicks(cad.Campo(QStringLiteral("razaosocialnome")), QStringLiteral("rosangela"));
            // Twice the street with a space is 145 characters; the field must keep the first 100.
            QTest::keyClicks(campo, rua + QLatin1Char(' ') + rua);
            alemDoLimite = campo->text();
            // Starts again with the street by itself, which fits and is the one saved.
            campo->clear();
            QTest::keyClicks(campo, rua);
            QTest::mouseClick(cad.BtnGravar(), Qt::LeftButton);
            if (cad.isVisible())
                cad.reject();
        },
        &abriu);
    m_sim = {true};  // "Lancar Pedido Agora ?"
    TFTeleEntrega f(*m_dm);
    f.show();
    QApplication::processEvents();
    QTest::keyClicks(f.edPesquisa, "18996660000");
    QTest::keyClick(f.edPesquisa, Qt::Key_Return);
    ASSERT_TRUE(abriu);
    EXPECT_EQ(rotulo, QStringLiteral("Endereço (até 100)"));
    EXPECT_EQ(dica, QStringLiteral("Até 100 letras"));
    EXPECT_EQ(alemDoLimite, (rua + QLatin1Char(' ') + rua).left(100).toUpper()) << "typing stops at the column";
    // The save went through with no notice, so nothing was refused or shortened with a warning.
    EXPECT_TRUE(m_classicas.mensagens.isEmpty()) << m_classicas.mensagens.join(u'|').toStdString();
    EXPECT_EQ(m_perguntas, QStringList({"Lancar Pedido Agora ?"}));
    ASSERT_EQ(aberturas, QList<QString>({"ENTREGA"}));
    const int entrega = m_dm->CodEntrega();
    const int cliente = inteiro("select codcliente from entrega where codentrega = :e", {{"e", entrega}});
    // The order started from the registration must be for the customer the phone screen now stands
    // on.
    EXPECT_EQ(cliente, f.Regras().CodAtual());
    EXPECT_EQ(valor("select logradouro from cliente where codcliente = :c", {{"c", cliente}}).toString(), rua.toUpper());
    // Reads the customer's text from the database function, with the new order's own customer, to
    // see that the street is not cut there either.
    const QString guia = valor("select clienteentrega(codcliente) from entrega where codentrega = :e", {{"e", entrega}}).toString();
    EXPECT_TRUE(guia.contains(rua.toUpper())) << guia.toStdString();
    m_dm->Portas.Dialogos = anteriores;
}

TEST_F(TelasEntregaClassica, ListaLegadaCoresTeclasEMenu) {
    shell::EscopoDialogos escopo(&m_dlg);
    const int carla = inteiro("select codcliente from cliente where razaosocialnome = 'Carla Reis'");
    // Three counter orders, one in each status, and one delivery that the counter list must leave
    // out.
    const int a = pedido("BALCAO", "Aberta", m_bruno, "11:05", 1, 42.5);
    const int f1 = pedido("BALCAO", "Fechada", carla, "11:20", 2, 18);
    const int c1 = pedido("BALCAO", "Cancelada", m_cliente, "11:40", 3, 27.9);
    pedido("ENTREGA", "Aberta", m_cliente, "12:00", 1, 60);
    QList<QString> abertos;
    m_dm->Portas.Telas.EntregaLegada = [&](const QString& t) { abertos << t; };
    TFListaEntrega f(*m_dm, &m_classicas, true);
    f.resize(1040, 520);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Lista de balcao/entregas");
    EXPECT_TRUE(f.btNovo->isVisible());
    EXPECT_TRUE(f.btFicha->isVisible());
    EXPECT_TRUE(f.edCodigo->hasFocus());
    EXPECT_TRUE(f.rgTipo->button(1)->isChecked()) << "counter mode filters Balcao";
    ASSERT_EQ(f.Regras().Lista().RecordCount(), 3);
    EXPECT_EQ(f.lgAbertas->text(), "Abertas");
    // The legend must use the same colours that the rows are checked for below.
    EXPECT_TRUE(f.lgCanceladas->styleSheet().contains(QColor(Qt::red).name()));
    EXPECT_TRUE(f.lgFechadas->styleSheet().contains(QColor(Qt::blue).name()));
    // Rows in status order: Aberta, Cancelada, Fechada.
    f.Grade->selectRow(0);
    // Lets the selection be painted before the window is grabbed for its colours.
    QApplication::processEvents();
    EXPECT_EQ(fundo(f.Grade, 0), QColor(0xC0, 0xC0, 0xC0)) << "the selected row on silver";
    // The selected row keeps its green text on the silver background, so its status can still be
    // read.
    EXPECT_TRUE(linhaTemCor(f.Grade, 0, QColor(0, 128, 0)));
    EXPECT_TRUE(linhaTemCor(f.Grade, 1, QColor(Qt::red)));
    EXPECT_TRUE(linhaTemCor(f.Grade, 2, QColor(Qt::blue)));
    int colTotal = -1;
    for (int i = 0; i < f.Grade->Colunas(); ++i)
        if (f.Grade->CampoDaColuna(i) == "taxatotalgeral")
            colTotal = i;
    EXPECT_EQ(f.Grade->model()->index(0, colTotal).data().toString(), "R$ 47,50");
    f.edNome->setFocus();
    // "car" takes the list to Carla's order, which is the closed one.
    QTest::keyClicks(f.edNome, "car");
    EXPECT_EQ(f.Regras().CodAtual(), f1);
    EXPECT_EQ(f.Regras().Lista().RecordCount(), 3) << "moves, never filters";
    EXPECT_TRUE(f.lbNome->font().bold());
    f.edCodigo->setFocus();
    // Moving to another search edit empties the one left behind, so two searches never show
    // together.
    EXPECT_TRUE(f.edNome->text().isEmpty());
    QTest::keyClicks(f.edCodigo, QString::number(c1));
    EXPECT_EQ(f.Regras().CodAtual(), c1);
    entrega_classica_telas::teste::Retratar(&f, "lista_entrega_balcao");
    // Ten columns, the money ones in bold, side by side in the list with no sideways scroll.
    f.resize(1024, 520);
    QApplication::processEvents();
    // At 1024 wide the shown columns together must not exceed the visible part of the grid.
    EXPECT_LE(LarguraDasColunas(f.Grade), f.Grade->viewport()->width());
    // Measured in bold because that is how the column is drawn, and bold letters take more room
    // than the grid's plain font.
    EXPECT_GE(f.Grade->columnWidth(colTotal), QFontMetrics([&] {
                                                  QFont n = f.Grade->font();
                                                  n.setBold(true);
                                                  return n;
                                              }()).horizontalAdvance("R$ 47,50"));

    // The list stands on the cancelled order found by code just above, so the guide is refused and
    // nothing is printed.
    f.Regras().GuiaPedido();
    EXPECT_EQ(m_janela.last(), "Impossível reimprimir!");
    EXPECT_TRUE(m_impressos.isEmpty());
    QTest::keyClick(f.edCodigo, Qt::Key_F2);
    EXPECT_EQ(abertos, QList<QString>({"BALCAO"}));
    // Changed with the list already open: F3 has to obey the setting as it is when the key is
    // pressed. The count of openings staying at 1 shows that no sale was started.
    conn().executar("update configuracao2 set bloqueaemissaofichabalcao = true");
    QTest::keyClick(f.edCodigo, Qt::Key_F3);
    EXPECT_EQ(m_janela.last(), "Venda de Ficha Bloqueada!");
    EXPECT_EQ(abertos.size(), 1);
    // Unlike the search edits, this choice does filter: of the three counter orders just the open
    // one remains.
    f.rgStatus->button(3)->click();
    EXPECT_EQ(f.Regras().Lista().RecordCount(), 1) << "Abertas";
    EXPECT_EQ(f.Regras().CodAtual(), a);
    QTest::keyClick(f.edCodigo, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());

    // The same window in delivery mode, where the single delivery order is listed.
    TFListaEntrega d(*m_dm, &m_classicas, false);
    d.show();
    QApplication::processEvents();
    EXPECT_FALSE(d.btNovo->isVisible()) << "delivery mode hides the counter buttons";
    EXPECT_TRUE(d.rgTipo->button(2)->isChecked());
    EXPECT_EQ(d.Regras().Lista().RecordCount(), 1);
    QTest::keyClick(d.edCodigo, Qt::Key_F2);
    EXPECT_EQ(abertos.size(), 2) << "F2 acts with its button hidden";
}

TEST_F(TelasEntregaClassica, ListaNovaLetrasEEnter) {
    conn().executar("update configuracao set sequenciadiaria = true");
    // The three deliveries are numbered 12, 13 and 14 for the day, so typing 12 must lead to this
    // one whatever its own code is.
    const int e12 = pedido("ENTREGA", "Aberta", m_bruno, "19:10", 12, 58);
    pedido("ENTREGA", "Fechada", m_cliente, "19:30", 13, 31);
    pedido("ENTREGA", "Cancelada", m_bruno, "19:45", 14, 22);
    QList<int> alterados;
    // Notes which order is current at the moment the entry form would open.
    m_dm->Portas.Telas.EntregaNova = [&] { alterados << m_dm->CodEntrega(); };
    TFListaEntregaNova f(*m_dm, &m_classicas);
    f.resize(1040, 520);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Lista entrega");
    EXPECT_EQ(f.lbCodigo->text(), "Código Entrega");
    EXPECT_TRUE(f.edCodigo->hasFocus());
    EXPECT_TRUE(f.lbCodigo->styleSheet().contains("lime")) << "the focused edit's caption in lime";
    EXPECT_EQ(f.pnCodigo->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(f.Regras().Lista().RecordCount(), 3);
    QTest::keyClicks(f.edCodigo, "12a");
    EXPECT_EQ(f.edCodigo->text(), "12a") << "letters are typed in the search edits";
    f.edCodigo->setText("12");
    // The yes for the question that Enter asks before the order is opened.
    m_sim = {true};
    QTest::keyClick(f.edCodigo, Qt::Key_Return);
    EXPECT_EQ(alterados, QList<int>({e12}));
    EXPECT_TRUE(f.edCodigo->hasFocus());
    entrega_classica_telas::teste::Retratar(&f, "lista_entrega_nova");

    // With the focus on the grid the caption loses its lime and the letter keys become commands.
    f.Grade->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f.lbCodigo->styleSheet().contains("lime"));
    m_classicas.botao = 1;
    QTest::keyClick(f.Grade, Qt::Key_I);
    EXPECT_EQ(m_classicas.dlgTitulo, "Lista Entrega");
    EXPECT_EQ(m_impressos.size(), 1);
    // A no is queued, yet the refusal comes from the order being open already.
    m_sim = {false};
    QTest::keyClick(f.Grade, Qt::Key_R);
    EXPECT_EQ(m_janela.last(), "Este pedido já está aberto.");
    QTest::keyClick(f.Grade, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(TelasEntregaClassica, HistoricoDoClienteEItens) {
    const int a = pedido("ENTREGA", "Aberta", m_bruno, "20:00", 5, 40);
    const int b = pedido("ENTREGA", "Fechada", m_bruno, "12:00", 2, 25);
    // With the counter order after it, this makes four for Bruno; the history shows the three
    // deliveries and leaves the counter one out.
    pedido("ENTREGA", "Cancelada", m_bruno, "13:00", 3, 12);
    pedido("BALCAO", "Fechada", m_bruno, "14:00", 4, 9);
    item(b, m_lanche, 1, 20);
    item(b, m_bacon, 1, 1.5, 0, 1);
    (void)a;
    TFVisualizaEntregas f(*m_dm, m_bruno);
    f.resize(1040, 420);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Visualizar Entregas");
    EXPECT_TRUE(f.Grade->hasFocus());
    EXPECT_EQ(f.Regras().QEntregas.RecordCount(), 3);
    EXPECT_TRUE(linhaTemCor(f.Grade, 1, QColor(Qt::red)));
    // The columns in their own order, not the query's (which reads the name first).
    const auto titulos = [&] {
        QStringList t;
        auto* h = f.Grade->horizontalHeader();
        // Walks the positions on screen and turns each into its logical column, since the header
        // may show the columns in another order than the model.
        for (int v = 0; v < h->count(); ++v) {
            const int l = h->logicalIndex(v);
            if (!f.Grade->isColumnHidden(l))
                t << f.Grade->model()->headerData(l, Qt::Horizontal).toString();
        }
        return t;
    };
    const QStringList esperado{"Entrega", "Nome", "sequencia", "Data/Hora Pedido", "codcliente", "Total Produtos",
                               "Taxa Entrega", "Total Pedido", "Observações", "Status", "formapagamento", "pgto"};
    EXPECT_EQ(titulos(), esperado);
    // Leaves the closed order, which is the one that was given items and whose list is opened
    // further down.
    f.rgFiltro->button(2)->click();
    EXPECT_EQ(f.Regras().QEntregas.RecordCount(), 1);
    EXPECT_EQ(f.Regras().CodAtual(), b);
    EXPECT_EQ(titulos(), esperado) << "a reload keeps the order";
    // Twelve columns, each as wide as its texts, are wider than the window:
    // the grid scrolls sideways to the last ones, none is cut in its own column.
    mesalto::teste::RegrasDoRetrato rolando;
    // Tells the picture check that this grid is meant to scroll, so columns beyond its edge are
    // not counted as defects.
    rolando.rolam << f.Grade;
    entrega_classica_telas::teste::Retratar(&f, "visualiza_entregas", rolando);
    auto* barra = f.Grade->horizontalScrollBar();
    // The premise of the loop below: without something to scroll, both positions would be 0.
    EXPECT_GT(barra->maximum(), 0);
    // The picture above was taken unscrolled. The middle and the end bring the remaining columns
    // into view to be checked as well.
    for (const int pos : {barra->maximum() / 2, barra->maximum()}) {
        barra->setValue(pos);
        QApplication::processEvents();
        const QStringList defeitos = mesalto::teste::DefeitosDoRetrato(&f, rolando);
        EXPECT_TRUE(defeitos.isEmpty()) << "scrolled to " << pos << ": " << defeitos.join(u'\n').toStdString();
    }
    barra->setValue(0);
    bool viu = false;
    // Waits for the item list that F2 opens, checks its two rows, and closes it with Escape so
    // that the key click can return.
    QTimer::singleShot(0, [&] {
        auto* l = qobject_cast<TFListaProdutoEntrega*>(QApplication::activeModalWidget());
        ASSERT_NE(l, nullptr);
        viu = true;
        EXPECT_EQ(l->windowTitle(), "Lista Produto Entrega");
        EXPECT_EQ(l->Grade->model()->rowCount(), 2);
        entrega_classica_telas::teste::Retratar(l, "lista_produto_entrega");
        QTest::keyClick(l->Grade, Qt::Key_Escape);
    });
    QTest::keyClick(f.Grade, Qt::Key_F2);
    EXPECT_TRUE(viu);
    QTest::keyClick(f.Grade, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    // The form object outlives its closing, so its query can still be read: three orders again
    // instead of the one filtered.
    EXPECT_EQ(f.Regras().QEntregas.RecordCount(), 3) << "the filter goes when the window closes";
}

TEST_F(TelasEntregaClassica, InstalacaoNosGanchosDoNucleo) {
    // Fills the hooks with the real windows, which the rest of the test opens through the data
    // module as the program does.
    InstalarTelasEntregaClassica(*m_dm, &m_classicas);
    auto& t = m_dm->Portas.Telas;
    EXPECT_TRUE(t.EntregaNova && t.EntregaLegada && t.ListaEntrega && t.TeleEntrega && t.MenuAtendimento &&
                t.VisualizaEntregas && t.PesquisaProduto && t.VisualizarEntregasCliente && t.EntregadorV2);
    bool viu = false;
    // The menu blocks its caller, so the Escape that closes it is queued first.
    QTimer::singleShot(0, [&] {
        auto* m = qobject_cast<TFSelecionaTipoPedido*>(QApplication::activeModalWidget());
        ASSERT_NE(m, nullptr);
        viu = true;
        QTest::keyClick(m, Qt::Key_Escape);
    });
    m_dm->AbrirMenuAtendimento();
    EXPECT_TRUE(viu);
    // Reset so that the second window has to prove it opened by itself.
    viu = false;
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<TFPesquisaProdutoEntrega*>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        viu = true;
        // "x-bur" is enough to find the burger, and OK returns its code to the caller of the
        // search.
        QTest::keyClicks(p->edPesquisa, "x-bur");
        p->btOk->click();
    });
    aberto();
    EXPECT_EQ(m_dm->AbrirPesquisaProdutoEntrega(), m_lanche);
    EXPECT_TRUE(viu);
    // t refers to the ports themselves, so this empties the hooks before the fixture is torn down.
    t = {};
}

} // namespace
