// The V2 board's dialogs, cards, action bar and menus, and the launch from
// its search box, on the dining-room fixture.
#include "controles/cards/lista_suspensa.h"
#include "controles/cards/barra_status.h"
#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/controller_mesa.h"
#include "mesa/dialogos_falsos.h"
#include "mesa/dialogos_mesa_falsos.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/funcoes_mesa_v2.h"
#include "mesa/salao_v2_fixture.h"
#include "mesa_telas/abrir_mesa_v2.h"
#include "mesa_telas/barra_acoes_v2.h"
#include "mesa_telas/cards_mesa_v2.h"
#include "mesa_telas/dialogos_mesa_v2.h"
#include "mesa_telas/mapa_mesas_v2.h"
#include "mesa_telas/registro_comandos_v2.h"
#include "mesa_telas/dlg_lancamento_mesa.h"
#include "mesa_telas/dlg_cardapio.h"
#include "mesa_telas/principal_rest_v2.h"
#include "mesa_telas/selecionar_atendente_v2.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"
#include "retrato.h"
#include "shell/dialogos.h"
#include "shell/monitor_conexao.h"
#include "shell/log.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/dica_teste.h"
#include "suporte/log_desempenho_teste.h"
#include "suporte/proxy_banco.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>

namespace mesalto::mesa_telas {
namespace {

class QuadroV2 : public mesa::teste_salao::SalaoTeste {
protected:
    void SetUp() override {
        SalaoTeste::SetUp();
        teste::FonteDosRetratos();
    }
    QString texto(const QString& sql) { return conn().executar(sql).unicoValor().toString(); }
    mesa::teste_v2::DialogosFalsos v2;
};

TEST_F(QuadroV2, DialogosDaMesaUsamOsAbridoresOuOSubstitutoMaisSimples) {
    auto ctrl = mesa::CriarControllerMesa(conn());
    mesa::TDMRestauranteV2 dm(conn());
    TDialogosMesaV2Qt d(*ctrl, dm);
    QStringList digitados;
    QStringList respostas;
    d.Texto = [&](const QString& t, const QString& r, QString& v, int) {
        digitados << t + QLatin1Char('|') + r;
        if (respostas.isEmpty())
            return false;
        v = respostas.takeFirst();
        return true;
    };

    // An installed opener answers.
    int chamadas = 0;
    mesa::AbridorJuntarMesasV2 = [&](const QString& p, int& cod, bool& desfez) {
        ++chamadas;
        EXPECT_EQ(p, QStringLiteral("3"));
        cod = 3;
        desfez = true;
        return true;
    };
    int principal = 0;
    bool desfez = false;
    EXPECT_TRUE(d.JuntarMesas(QStringLiteral("3"), principal, desfez));
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(principal, 3);
    mesa::AbridorJuntarMesasV2 = nullptr;

    // The item choice: the installed picker with the order on screen; none: no answer.
    int numero = 0, seq = 0;
    QString motivo;
    EXPECT_FALSE(d.EscolherItem(QStringLiteral("Cancelar item"), QStringLiteral("3"), 30, 0, true, numero, seq, motivo));
    mesa::AbridorEscolherItemV2 = [&](const QString&, const QString& pill, int pedido, int, bool, int& n, int& s,
                                      QString& m) {
        n = pedido;
        s = 106;
        m = pill;
        return true;
    };
    EXPECT_EQ(d.EscolherItem(QStringLiteral("Cancelar item"), QStringLiteral("3"), 30, 0, true, numero, seq, motivo),
              std::optional<bool>(true));
    mesa::AbridorEscolherItemV2 = nullptr;
    EXPECT_EQ(QStringLiteral("%1|%2|%3").arg(numero).arg(seq).arg(motivo), QStringLiteral("30|106|3"));

    // No opener and no plain stand-in: the operator is told, nothing happens.
    EXPECT_FALSE(d.JuntarMesas(QStringLiteral("3"), principal, desfez));
    EXPECT_FALSE(d.ReceberMesasJuntas(principal));
    EXPECT_EQ(d.Cardapio(3, 30, QStringLiteral("3")), 0);
    EXPECT_TRUE(v2.log.contains(QStringLiteral("informar|Juntar mesas|Juntar mesas não está disponível nesta versão.||Entendi|aguarde=0")))
        << v2.log.join('\n').toStdString();

    // Transfers fall back to a typed destination: "007" is table 7; a
    // name that is no table, or the origin itself, is refused.
    const auto origem = ctrl->CarregarMesa(3);
    int destino = 0;
    respostas = {QStringLiteral("007")};
    EXPECT_TRUE(d.TransferirMesa(*origem, destino));
    EXPECT_EQ(destino, 7);
    respostas = {QStringLiteral("x'; drop table mesa; --")};
    EXPECT_FALSE(d.TransferirMesa(*origem, destino));
    EXPECT_EQ(destino, 0);
    EXPECT_TRUE(v2.log.last().contains(QStringLiteral("não localizada.")));
    respostas = {QStringLiteral("3")};
    EXPECT_FALSE(d.TransferirProduto(*origem, 1, destino));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from mesa")).toInt(), 6);

    // A required reason is asked again until one is typed; without a reason
    // the V2 question is asked.
    respostas = {QStringLiteral("   "), QStringLiteral(" quebrou ")};
    digitados.clear();
    motivo.clear();
    EXPECT_TRUE(d.MotivoCancelamento(QStringLiteral("Cancelar item"), QStringLiteral("Item"), QStringLiteral("Coca"), {},
                                     true, true, motivo, QStringLiteral("Cancelar"), true, QStringLiteral("3")));
    EXPECT_EQ(motivo, QStringLiteral("quebrou"));
    EXPECT_EQ(digitados.size(), 2);
    v2.respostas = {true};
    EXPECT_TRUE(d.MotivoCancelamento(QStringLiteral("Cancelar mesa"), QStringLiteral("Mesa"), QStringLiteral("3"),
                                     QStringLiteral("Os itens voltam ao estoque."), false, false, motivo,
                                     QStringLiteral("Cancelar mesa"), true, QStringLiteral("3")));
    EXPECT_TRUE(motivo.isEmpty());
    EXPECT_TRUE(v2.log.last().startsWith(QStringLiteral("confirmar|Cancelar mesa|Mesa 3|Cancelar mesa|Os itens")));

    // Who pays: without the chooser the whole bill.
    bool porCliente = true;
    QString cliente = QStringLiteral("x");
    EXPECT_TRUE(d.QuemPaga(QStringLiteral("3"), 30, porCliente, cliente));
    EXPECT_FALSE(porCliente);
    EXPECT_TRUE(cliente.isEmpty());
}

TEST_F(QuadroV2, AbrirMesaRecusaFicaAbertaEAbreAMesaDigitada) {
    auto ctrl = mesa::CriarControllerMesa(conn());
    mesa::TDMRestauranteV2 dm(conn());
    TFAbrirMesaRestV2 f(*ctrl, dm, 0);
    f.Preparar({}, false);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.PainelAtendente()->isVisible());
    EXPECT_FALSE(f.PainelPessoas()->isVisible());
    EXPECT_FALSE(f.Teclado()->isVisible());
    ASSERT_EQ(f.Atendente()->Itens().size(), 2); // ANA and DORA: the others are inactive
    EXPECT_EQ(f.Atendente()->Indice(), -1);
    // the attendants are chosen by their avatars, the empty text asks for one
    EXPECT_TRUE(f.Atendente()->MostrarAvatar());
    EXPECT_EQ(f.Atendente()->TextoVazio(), QStringLiteral("selecione o atendente"));

    struct Caso {
        QString Digitado;
        int Atendente;
        QString Aviso;
    };
    const Caso casos[] = {
        {QStringLiteral(" 0 "), 0, QStringLiteral("Informe a mesa que deseja abrir.")},
        {QStringLiteral(""), 0, QStringLiteral("Informe a mesa que deseja abrir.")},
        {QStringLiteral("mesa%'"), 0, QStringLiteral("Mesa \"mesa%'\" não localizada.")},
        {QStringLiteral("07"), 0, QStringLiteral("Mesa 7 já está aberta.")},
        {QStringLiteral("001"), -1, QStringLiteral("Informe o atendente.")},
    };
    for (const Caso& c : casos) {
        f.CampoMesa()->setText(c.Digitado);
        f.Atendente()->setIndice(c.Atendente);
        f.Confirmar();
        EXPECT_EQ(f.UltimoAviso(), c.Aviso) << c.Digitado.toStdString();
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_FALSE(f.Regras().MesaFixa());
    }
    EXPECT_EQ(texto(QStringLiteral("select status from mesa where codmesa = 1")), QStringLiteral("LIVRE"));

    // "001" is table 1: the pill and the button follow the typed table.
    f.CampoMesa()->setText(QString());
    QTest::keyClicks(f.CampoMesa()->Campo(), QStringLiteral("1"));
    QApplication::processEvents();
    f.Atendente()->setIndice(1);
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Abrir mesa 1"));
    EXPECT_EQ(f.Titulo()->TextoPill(), QStringLiteral("Mesa 1 · livre"));
    teste::Retratar(&f, QStringLiteral("abrir_mesa_v2"));
    f.CampoMesa()->setText(QStringLiteral("001"));
    f.Confirmar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    auto aberta = f.TomarMesa();
    ASSERT_TRUE(aberta);
    EXPECT_EQ(aberta->Codmesa, 1);
    EXPECT_EQ(texto(QStringLiteral("select status from mesa where codmesa = 1")), QStringLiteral("ABERTA"));
    EXPECT_EQ(texto(QStringLiteral("select p.codvendedor from mesa m join pedido p on p.codpedido = m.codpedido "
                                   "where m.codmesa = 1")),
              QStringLiteral("4"));
}

TEST_F(QuadroV2, AbrirMesaComClienteCanceladoNaoAbreNada) {
    definir(QStringLiteral("configuracao2"), QStringLiteral("app_restaurante_nomeaberturamesa"), true);
    definir(QStringLiteral("configuracao"), QStringLiteral("informaqtdpessoasmesa"), true);
    auto ctrl = mesa::CriarControllerMesa(conn());
    mesa::TDMRestauranteV2 dm(conn());
    TFAbrirMesaRestV2 f(*ctrl, dm, 1);
    int perguntas = 0;
    f.PerguntarCliente = [&](const QString& mesa, QString& nome, QString&, const QString& confirmar) {
        ++perguntas;
        EXPECT_EQ(mesa, QStringLiteral("1"));
        EXPECT_EQ(confirmar, QStringLiteral("Abrir mesa 1"));
        nome = QStringLiteral("Carla");
        return perguntas > 1;
    };
    f.Preparar(QStringLiteral(" 1 "), true);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.PainelPessoas()->isVisible());
    // The logged seller starts chosen and the label says so.
    EXPECT_EQ(f.Atendente()->Valor(), QStringLiteral("ANA"));
    EXPECT_TRUE(f.DetalheAtendente()->isVisible());
    f.Pessoas()->setValue(4);
    f.Confirmar();
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(texto(QStringLiteral("select status from mesa where codmesa = 1")), QStringLiteral("LIVRE"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from pedido where codmesa = 1")).toInt(), 0);
    f.Confirmar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(texto(QStringLiteral("select p.numpessoas || ' ' || m.nomecliente from mesa m "
                                   "join pedido p on p.codpedido = m.codpedido where m.codmesa = 1")),
              QStringLiteral("4 CARLA"));
}

TEST_F(QuadroV2, EscolhaDoAtendenteSegueAMarcaEABusca) {
    mesa::TDMComumRestV2 comum(conn());
    mesa::TDMRestauranteV2 dm(conn(), &comum);
    TFSelecionarAtendenteRestV2 f(dm, &comum);
    f.Preparar(QStringLiteral("Atendente do lançamento"), QStringLiteral("3"), 0);
    f.resize(460, 520);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Atendente do lançamento"));
    ASSERT_EQ(f.Lista()->Quantidade(), 2);
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Trocar atendente"));
    // Attendants with tables first; one without shows it in grey.
    dm.QAtendentes.Last();
    EXPECT_EQ(dm.QAtendentes.FieldByName(QStringLiteral("subtexto")).AsString(), QStringLiteral("1 mesa aberta agora"));
    f.Escolher(4);
    EXPECT_TRUE(f.BotaoConfirmar()->isEnabled());
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Trocar para DORA"));
    teste::Retratar(&f, QStringLiteral("selecionar_atendente_v2"));
    // A search that hides the choice clears it.
    f.Busca()->setText(QStringLiteral("an"));
    f.Recarregar();
    EXPECT_EQ(f.Lista()->Quantidade(), 1);
    EXPECT_EQ(f.Regras().Escolhido(), 0);
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    f.BotaoConfirmar()->Click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    // A search that finds nobody says so, and how to see everyone again.
    f.Busca()->setText(QStringLiteral("zzz"));
    f.Recarregar();
    ASSERT_EQ(f.Lista()->Quantidade(), 0);
    QStringList pintados;
    for (const auto& t : ::mesalto::teste::TextosPintados(&f))
        pintados << t.texto;
    EXPECT_TRUE(pintados.contains(QStringLiteral("Nenhum atendente encontrado"))) << pintados.join('|').toStdString();
    EXPECT_TRUE(pintados.contains(QStringLiteral("Limpe a busca para ver todos"))) << pintados.join('|').toStdString();
    EXPECT_FALSE(pintados.contains(QStringLiteral("Nenhum item")));
    teste::Retratar(&f, QStringLiteral("selecionar_atendente_v2_vazio"));
}

// The launch's picker starts on the attendant in charge, ticked: one Enter
// confirms it, also after a search that keeps it; Enter never unticks it.
TEST_F(QuadroV2, AtendenteAtualVemMarcadoEEnterConfirma) {
    mesa::TDMComumRestV2 comum(conn());
    mesa::TDMRestauranteV2 dm(conn(), &comum);
    for (const QString& busca : {QString(), QStringLiteral("do")}) {
        TFSelecionarAtendenteRestV2 f(dm, &comum);
        f.Preparar(QStringLiteral("Atendente do lançamento"), QStringLiteral("3"), 4);
        f.show();
        QApplication::processEvents();
        if (!busca.isEmpty()) {
            f.Busca()->setText(busca);
            f.Recarregar();
        }
        EXPECT_EQ(f.Regras().Escolhido(), 4) << busca.toStdString();
        EXPECT_EQ(f.Lista()->ChavesMarcadas(), QStringList{QStringLiteral("4")});
        EXPECT_TRUE(f.BotaoConfirmar()->isEnabled());
        f.Lista()->setFocus();
        QTest::keyClick(f.Lista(), Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Accepted) << busca.toStdString();
        EXPECT_EQ(f.Regras().Escolhido(), 4);
    }
}

TEST_F(QuadroV2, AtendenteAntigoSoSaiComEscolhaValida) {
    shell::TDialogosGravados msgs;
    shell::EscopoDialogos escopo(&msgs);
    TFGetAtendente f(conn());
    f.PodeCancelar = false;
    f.codvendedor = 2; // inactive
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.BotaoCancelar()->isVisible());
    EXPECT_EQ(f.Vendedor()->currentIndex(), 0);
    EXPECT_TRUE(f.Vendedor()->currentText().isEmpty());
    f.Confirmar();
    EXPECT_EQ(msgs.Ultimo(), QStringLiteral("Informe o Atendente."));
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    f.Vendedor()->setCurrentIndex(f.Vendedor()->findText(QStringLiteral("DORA")));
    f.Confirmar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.codvendedor, 4);
}

TEST_F(QuadroV2, AtendimentoEntregaAbandonadaFicaOsOutrosFecham) {
    QStringList aberturas;
    AbridorFilaEntregaBalcaoV2 = [&](const QString& tipo) { aberturas << QStringLiteral("fila:") + tipo; };
    int codigo = 0;
    AbridorNovaEntregaV2 = [&] {
        aberturas << QStringLiteral("entrega");
        return codigo;
    };
    {
        TFAtendimentoRestV2 f;
        f.show();
        QApplication::processEvents();
        EXPECT_TRUE(f.BotaoBalcao()->hasFocus());
        EXPECT_EQ(f.BotaoBalcao()->Atalho(), QStringLiteral("F2"));
        teste::Retratar(&f, QStringLiteral("atendimento_v2"));
        QTest::keyClick(&f, Qt::Key_F3);
        EXPECT_TRUE(f.isVisible());
        EXPECT_NE(f.result(), QDialog::Accepted);
        codigo = 41;
        QTest::keyClick(&f, Qt::Key_F3);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    {
        TFAtendimentoRestV2 f;
        f.show();
        QTest::keyClick(&f, Qt::Key_F2);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    {
        TFAtendimentoRestV2 f;
        f.show();
        QTest::keyClick(&f, Qt::Key_F4);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    {
        TFAtendimentoRestV2 f;
        f.show();
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    AbridorFilaEntregaBalcaoV2 = nullptr;
    AbridorNovaEntregaV2 = nullptr;
    EXPECT_EQ(aberturas.join(QLatin1Char(' ')), QStringLiteral("entrega entrega fila:BALCAO fila:"));
}

// A delivery page as the delivery screens would register it.
struct DeliveryFalso : IPaginaDeliveryV2 {
    explicit DeliveryFalso(QWidget* pai, QStringList& l) : pagina(new QWidget(pai)), log(l) {}
    QWidget* Widget() override { return pagina; }
    void AtualizarAbaDelivery(bool f, bool a) override { log << QStringLiteral("atualizar|%1|%2").arg(f).arg(a); }
    void VerificarPedidosNovos() override { log << QStringLiteral("novos"); }
    void VerificarCanceladosPlataforma() override { log << QStringLiteral("cancelados"); }
    bool ArrastandoCartao() override { return false; }
    void PararCampainha() override { log << QStringLiteral("campainha"); }
    int RefreshSeg() override { return 30; }
    void NovoBalcao() override { log << QStringLiteral("balcao"); }
    void NovaEntrega() override { log << QStringLiteral("entrega"); }
    QWidget* pagina;
    QStringList& log;
};

TEST_F(QuadroV2, AbaDeliverySoQuandoRegistradaEComSeuIntervalo) {
    mesa::TDMRestauranteV2 dm(conn());
    {
        TFPrincipalRestV2 w(dm);
        EXPECT_FALSE(w.BotaoAbaDelivery()->isVisibleTo(&w));
        EXPECT_FALSE(w.ExecutarTecla(Qt::Key_F12));
    }
    QStringList log;
    FabricaPaginaDeliveryV2 = [&](QWidget* pai) { return std::make_unique<DeliveryFalso>(pai, log); };
    qint64 agora = 0;
    TFPrincipalRestV2 w(dm, [&] { return agora; });
    FabricaPaginaDeliveryV2 = nullptr;
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.BotaoAbaDelivery()->isVisible());
    EXPECT_TRUE(log.contains(QStringLiteral("novos"))); // the first show takes the baseline
    EXPECT_TRUE(w.ExecutarTecla(Qt::Key_F12));
    EXPECT_TRUE(w.Frame().AbaDelivery());
    EXPECT_EQ(w.Topo()->TextoPill(), QStringLiteral("delivery"));
    EXPECT_EQ(w.Frame().Temporizadores().Intervalo(mesa::TTiqueV2::Quadro), 30000);
    EXPECT_TRUE(log.contains(QStringLiteral("campainha")));
    // F2 and F3 are the page's new orders; the table keys stay off; Ctrl+F12 does not switch.
    EXPECT_TRUE(w.ExecutarTecla(Qt::Key_F2));
    EXPECT_TRUE(w.ExecutarTecla(Qt::Key_F3));
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{QStringLiteral("balcao"), QStringLiteral("entrega")}));
    EXPECT_FALSE(w.ExecutarTecla(Qt::Key_F4));
    EXPECT_FALSE(w.ExecutarTecla(Qt::Key_F12, Qt::ControlModifier));
    EXPECT_TRUE(w.Frame().AbaDelivery());
    w.ExecutarTecla(Qt::Key_F12);
    EXPECT_FALSE(w.Frame().AbaDelivery());
    EXPECT_EQ(w.Frame().Temporizadores().Intervalo(mesa::TTiqueV2::Quadro), 15000);
}

TEST_F(QuadroV2, PaginaDeTrasNaoDitaOTamanhoMinimoDoQuadro) {
    mesa::TDMRestauranteV2 dm(conn());
    QStringList log;
    QWidget* pagina = nullptr;
    FabricaPaginaDeliveryV2 = [&](QWidget* pai) {
        auto p = std::make_unique<DeliveryFalso>(pai, log);
        // Tall by its content, as a laid-out page is (not by a fixed least size).
        auto* col = new QVBoxLayout(p->pagina);
        auto* alto = new QWidget(p->pagina);
        alto->setMinimumHeight(900);
        col->addWidget(alto);
        pagina = p->pagina;
        return p;
    };
    TFPrincipalRestV2 w(dm);
    FabricaPaginaDeliveryV2 = nullptr;
    w.show();
    QApplication::processEvents();
    ASSERT_TRUE(pagina);
    const int soMesas = w.minimumSizeHint().height();
    EXPECT_LE(soMesas, 768);
    // In front, the page's least height is the board's; behind again, it is not.
    w.ExecutarTecla(Qt::Key_F12);
    QApplication::processEvents();
    ASSERT_TRUE(w.Frame().AbaDelivery());
    EXPECT_GT(w.minimumSizeHint().height(), 900);
    w.ExecutarTecla(Qt::Key_F12);
    QApplication::processEvents();
    ASSERT_FALSE(w.Frame().AbaDelivery());
    EXPECT_EQ(w.minimumSizeHint().height(), soMesas);
}

TEST(CardsMesaV2, TempoSemPedirEMenus) {
    const QDateTime agora(QDate(2026, 12, 18), QTime(21, 0));
    const TLimitesSemPedirV2 l{20, 40};
    struct Caso {
        int Minutos, Estado;
    };
    for (const Caso c : {Caso{19, 0}, Caso{20, 1}, Caso{39, 1}, Caso{40, 2}, Caso{600, 2}})
        EXPECT_EQ(EstadoSemPedir(agora.addSecs(-60 * c.Minutos), agora, l), c.Estado) << c.Minutos;
    EXPECT_EQ(EstadoSemPedir(QDateTime(), agora, l), 0);

    const auto chaves = [](const QVector<TEntradaMenuV2>& e) {
        QStringList k;
        for (const auto& x : e)
            k << (x.Separador() ? QStringLiteral("-") : x.Chave);
        return k.join(QLatin1Char(' '));
    };
    EXPECT_EQ(chaves(EntradasMenuMesa(false)),
              QStringLiteral("garcom cliente liberar cupom - transferir juntar - cancelar"));
    EXPECT_EQ(chaves(EntradasMenuMesa(true)),
              QStringLiteral("garcom cliente liberar cupom - transferir juntar desfazerjuncao - cancelar"));
    EXPECT_EQ(chaves(EntradasMenuItem(false, false)),
              QStringLiteral("quantidade reimprimir reimprimirtudo transferir - cancelar"));
    EXPECT_EQ(chaves(EntradasMenuItem(true, true)),
              QStringLiteral("quantidade preco reimprimir reimprimirtudo transferir cliente - cancelar"));
    EXPECT_TRUE(EntradasMenuMesa(false).last().Destrutiva);
}

// The board with its actions bound to recording dialogs.
class QuadroComAcoes : public QuadroV2 {
protected:
    // Table 1 (free) opened with F2, attendant 4 for what is launched on it.
    // A large pizza half mozzarella, half four cheeses, with a catupiry edge,
    // on table 7's order (its note, when given).
    void pizzaMeioAMeioNaMesa7(const QString& AObservacao) {
        conn().executar(QStringLiteral(
            "insert into produto (codproduto, descricao, unidademedida, preco, codgrupo, tipo) values "
            "(60, 'Pizza grande', 'UN', 65, 1, ''), (61, 'Mussarela', 'UN', 62, 1, ''), "
            "(62, 'Quatro queijos', 'UN', 72, 1, ''), (63, 'Borda de catupiry', 'UN', 9, 1, 'Acréscimo')"));
        conn().executar(QStringLiteral(
                            "insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario, "
                            "totalproduto, valortotal, situacao, impressao, codvendedor, seq_principal_adicional, "
                            "sequenciaacrescimo, datahorainsercao, codprodutopedido, observacoes) values "
                            "(801, 70, 60, 1, 72, 72, 72, 'Válido', '1', 4, 0, 0, '2026-12-18 21:40', 3, :o), "
                            "(802, 70, 61, 0.5, 0, 0, 0, 'Válido', '1', 4, 801, 0, '2026-12-18 21:40', 4, null), "
                            "(803, 70, 62, 0.5, 0, 0, 0, 'Válido', '1', 4, 801, 0, '2026-12-18 21:40', 5, null), "
                            "(804, 70, 63, 1, 9, 9, 9, 'Válido', '1', 4, 0, 801, '2026-12-18 21:40', 6, null)"),
                        {{QStringLiteral("o"), AObservacao.isEmpty() ? QVariant() : QVariant(AObservacao)}});
    }
    bool abrirMesaLivre() {
        escolherMesa(1);
        dialogos->abrirCod = 1;
        dialogos->atendente = 4;
        w->ExecutarTecla(Qt::Key_F2);
        QApplication::processEvents();
        return w->Mapa()->MesaNaTelaAberta();
    }
    void SetUp() override {
        QuadroV2::SetUp();
        ctrl = mesa::CriarControllerMesa(conn());
        comum = std::make_unique<mesa::TDMComumRestV2>(conn());
        dm = std::make_unique<mesa::TDMRestauranteV2>(conn(), comum.get());
        dialogos = std::make_unique<mesa::teste_mesa::DialogosMesaFalsos>(log, *ctrl);
        funcoes = std::make_unique<mesa::TFuncoesMesaV2>(*ctrl, *dialogos);
        w = std::make_unique<TFPrincipalRestV2>(*dm);
        w->LigarAcoes(*ctrl, *funcoes, *dialogos, *comum);
        w->resize(1280, 800);
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        w.reset();
        funcoes.reset();
        dialogos.reset();
        dm.reset();
        comum.reset();
        ctrl.reset();
        QuadroV2::TearDown();
    }
    void escolherMesa(int cod) {
        ASSERT_TRUE(dm->QMesas.Locate(QStringLiteral("codmesa"), cod));
        w->Mapa()->MostrarMesaSelecionada(true);
        QApplication::processEvents();
    }
    QStringList log;
    std::unique_ptr<mesa::TController_Mesa> ctrl;
    std::unique_ptr<mesa::TDMComumRestV2> comum;
    std::unique_ptr<mesa::TDMRestauranteV2> dm;
    std::unique_ptr<mesa::teste_mesa::DialogosMesaFalsos> dialogos;
    std::unique_ptr<mesa::TFuncoesMesaV2> funcoes;
    std::unique_ptr<TFPrincipalRestV2> w;
};

TEST_F(QuadroComAcoes, BarraDeAcoesFichaECartoes) {
    auto* barra = w->BarraAcoes();
    QStringList textos;
    for (const auto& b : BotoesDaBarraV2())
        textos << b.Texto + QLatin1Char('/') + b.Atalho;
    EXPECT_EQ(textos.join(QLatin1Char(' ')),
              QStringLiteral("Abrir mesa/F2 Juntar/F5 Transferir mesa/F4 Transferir item/F6 Conta/F8 Receber/F1 "
                             "Caixa/ Balcão/ Ficha/ Atendimento/F10 Cancelar item/F11"));
    // "Ficha" is off by default; showing it moves the buttons after it by its step.
    auto* ficha = barra->Botao(QStringLiteral("btBalcaoFicha"));
    auto* atendimento = barra->Botao(QStringLiteral("btAtendimento"));
    EXPECT_FALSE(ficha->isVisible());
    const int antes = atendimento->x();
    w->MostrarBalcaoFicha(true);
    QApplication::processEvents();
    EXPECT_TRUE(ficha->isVisible());
    const int passo = ficha->x() - barra->Botao(QStringLiteral("btBalcao"))->x();
    EXPECT_EQ(atendimento->x(), antes + passo);
    w->MostrarBalcaoFicha(true);
    QApplication::processEvents();
    EXPECT_EQ(atendimento->x(), antes + passo);
    definir(QStringLiteral("configuracao2"), QStringLiteral("rest_botao_ficha_principal"), false);
    definir(QStringLiteral("configuracao2"), QStringLiteral("app_minutosdestacarmesaultimopedido"), 15);
    w->AplicarConfiguracaoNaTela();
    QApplication::processEvents();
    EXPECT_EQ(atendimento->x(), antes);
    EXPECT_EQ(w->Mapa()->LimitesSemPedir().Alerta, 15);
    EXPECT_EQ(w->Mapa()->LimitesSemPedir().Erro, 30);

    // A free table on screen: the launch controls and "Cancelar item" are off.
    escolherMesa(1);
    EXPECT_FALSE(w->Mapa()->BuscaProduto()->isEnabled());
    EXPECT_FALSE(barra->Botao(QStringLiteral("btCancelarItem"))->isEnabled());
    EXPECT_TRUE(w->ExecutarTecla(Qt::Key_F11));
    EXPECT_EQ(w->UltimoAviso(), QStringLiteral("Esta mesa não tem itens para cancelar."));

    // The cards: an open table with its total, a bill asked, a free table.
    dm->QMesas.Locate(QStringLiteral("codmesa"), 3);
    auto t = TextosCardMesa(dm->QMesas, QDateTime::currentDateTime(), {20, 40});
    EXPECT_EQ(t.Numero, QStringLiteral("3"));
    EXPECT_EQ(t.Status, QStringLiteral("ABERTA"));
    EXPECT_EQ(t.Total, FormatarMoeda(50.0));
    EXPECT_EQ(t.Pessoas, QStringLiteral("2"));
    EXPECT_TRUE(t.Opcoes);
    dm->QMesas.Locate(QStringLiteral("codmesa"), 4);
    t = TextosCardMesa(dm->QMesas, QDateTime::currentDateTime(), {20, 40});
    EXPECT_EQ(t.Status, QStringLiteral("PEDIU CONTA"));
    dm->QMesas.Locate(QStringLiteral("codmesa"), 1);
    t = TextosCardMesa(dm->QMesas, QDateTime::currentDateTime(), {20, 40});
    EXPECT_TRUE(t.Livre);
    EXPECT_FALSE(t.Opcoes);
    EXPECT_TRUE(t.Total.isEmpty());

    // A locked table (bill asked): the search box says so and F9 refuses.
    escolherMesa(4);
    EXPECT_FALSE(w->Mapa()->BuscaProduto()->isEnabled());
    w->ExecutarTecla(Qt::Key_F9);
    EXPECT_TRUE(v2.log.last().contains(QStringLiteral("Esta mesa pediu a conta — não aceita mais lançamento.")));

    // Table menu: "Desfazer junção" only with a join; the item menu hides the
    // price change while its setting is off.
    escolherMesa(3);
    EXPECT_EQ(w->Topo()->TextoPill(), QStringLiteral("mesa 3"));
    EXPECT_TRUE(w->Mapa()->BuscaProduto()->isEnabled());
    QStringList menus;
    w->EscolherNoMenu = [&](const QVector<TEntradaMenuV2>& e, const QPoint&) {
        for (const auto& x : e)
            if (!x.Separador())
                menus << x.Chave;
        return QString();
    };
    w->Mapa()->OpcoesDaMesa(QPoint());
    EXPECT_FALSE(menus.contains(QStringLiteral("desfazerjuncao")));
    EXPECT_TRUE(menus.contains(QStringLiteral("garcom")));
    menus.clear();
    w->Mapa()->OpcoesDoItem(QPoint());
    EXPECT_FALSE(menus.contains(QStringLiteral("preco")));
    teste::Retratar(w.get(), QStringLiteral("quadro_v2"));
}

// The ellipsis painted on an open table's card names its menu; a free table has none.
TEST_F(QuadroComAcoes, ReticenciasDaMesaAbertaTemDica) {
    auto* l = w->Mapa()->ListaMesas();
    auto dica = [&](const char* chave) {
        const int i = l->IndiceDeChave(QString::fromLatin1(chave));
        EXPECT_GE(i, 0) << chave;
        l->GarantirVisivel(i);
        QApplication::processEvents();
        return ::mesalto::teste::DicaEm(l, l->TelaDe(RetanguloOpcoesMesa(l->RetanguloDe(i))).center());
    };
    EXPECT_EQ(dica("3"), QStringLiteral("Opções da mesa"));
    EXPECT_EQ(dica("1"), QString());
    // Elsewhere on the open card: no hint.
    const int i = l->IndiceDeChave(QStringLiteral("3"));
    EXPECT_EQ(::mesalto::teste::DicaEm(l, l->TelaDe(l->RetanguloDe(i)).bottomLeft() + QPoint(8, -8)), QString());
}

// A 1024 x 768 terminal and a full HD one: the whole board inside the window,
// "Ficha" shown, every text whole (the shared snapshot check).
TEST_F(QuadroComAcoes, CabeNoTerminalDe1024EEmFullHd) {
    w->MostrarBalcaoFicha(true);
    for (const QSize tela : {QSize(1024, 768), QSize(1920, 1080)}) {
        w->resize(tela);
        QApplication::processEvents();
        escolherMesa(3);
        EXPECT_EQ(w->size(), tela);
        EXPECT_LE(w->minimumSizeHint().width(), 1024);
        EXPECT_TRUE(::mesalto::teste::ForaDaJanela(w.get()).isEmpty()) << ::mesalto::teste::ForaDaJanela(w.get()).join(QLatin1Char('|')).toStdString();
        for (const char* nome : {"btCancelarItem", "btBalcaoFicha", "btAbrir"}) {
            auto* b = w->BarraAcoes()->Botao(QLatin1String(nome));
            ASSERT_TRUE(b);
            const QRect r(b->mapTo(w.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(w->rect().contains(r)) << nome;
        }
        teste::Retratar(w.get(), QStringLiteral("quadro_v2_%1x%2").arg(tela.width()).arg(tela.height()));
    }
}

// An item's kitchen note longer than the card's tracking line, with add-on
// chips and without, on the terminal: the line wraps into the card's free
// room and the note reads whole.
TEST_F(QuadroComAcoes, ObservacaoDoItemInteiraNoCard) {
    // 101 carries add-on chips; 106 none (and came from another table).
    struct Caso {
        int sequencia;
        const char* obs;
    } casos[] = {{101, "OBS: sem cebola, ponto da carne mal passado"},
                 {106, "OBS: bem passado, com pão sem gergelim e molho à parte"}};
    for (const auto& c : casos)
        conn().executar(QStringLiteral("update produtopedido set observacoes = :o where codpedido = 30 and sequencia = :s"),
                        {{QStringLiteral("o"), QString::fromUtf8(c.obs)}, {QStringLiteral("s"), c.sequencia}});
    w->resize(1024, 768);
    QApplication::processEvents();
    escolherMesa(3);
    // The shared check fails on a note drawn elided or cut.
    teste::Retratar(w.get(), QStringLiteral("quadro_v2_observacao_longa"));
}

// A half-and-half on the 1024 terminal: the consumption card shows both
// flavours and the edge, as they are stored and printed; a line with more
// add-ons than two lines hold says how many it leaves out.
TEST_F(QuadroComAcoes, MeioAMeioMostraOsDoisSaboresEABorda) {
    pizzaMeioAMeioNaMesa7({});
    w->resize(1024, 768);
    QApplication::processEvents();
    escolherMesa(7);
    auto* itens = w->findChild<controles::TListaCardsC*>(QStringLiteral("lstItens"));
    ASSERT_TRUE(itens);
    QStringList chips;
    for (const auto& t : ::mesalto::teste::TextosPintados(w.get()))
        if (t.autor == itens && t.texto.startsWith(QStringLiteral("+ ")))
            chips << t.texto;
    for (const char* c : {"+ 0,5x Mussarela", "+ 0,5x Quatro queijos", "+ Borda de catupiry"})
        EXPECT_TRUE(chips.contains(QString::fromUtf8(c))) << c << " not on the card: " << chips.join(" | ").toStdString();
    teste::Retratar(w.get(), QStringLiteral("quadro_v2_meio_a_meio"));

    // The layout on its own: one line when it fits, two when not, and the count of what two cannot hold.
    const QRect card(0, 0, 300, 104);
    const QFont base(QStringLiteral("DejaVu Sans"));
    const auto uma = DisporChipsItem(base, card, {QStringLiteral("Bacon")});
    ASSERT_EQ(uma.Caixas.size(), 1);
    const auto duas = DisporChipsItem(base, card,
                                      {QStringLiteral("0,5x Mussarela"), QStringLiteral("0,5x Quatro queijos"),
                                       QStringLiteral("Borda de catupiry")});
    ASSERT_EQ(duas.Textos.size(), 3);
    EXPECT_GT(duas.Caixas.last().top(), duas.Caixas.first().top()) << "a second line";
    for (const QRect& c : duas.Caixas)
        EXPECT_TRUE(RetanguloChipsItem(card).contains(c)) << c.x() << "," << c.y();
    EXPECT_LT(duas.Fim, card.bottom() - 24) << "above the state badge";
    QStringList muitos;
    for (int i = 0; i < 12; ++i)
        muitos << QStringLiteral("Adicional %1").arg(i);
    const auto cheio = DisporChipsItem(base, card, muitos);
    ASSERT_FALSE(cheio.Textos.isEmpty());
    const int mostrados = int(cheio.Textos.size()) - 1;
    EXPECT_EQ(cheio.Textos.last(), QStringLiteral("+%1").arg(12 - mostrados));
}

// A pizza with its flavours and a kitchen note among enough lines for the
// list to scroll: the narrower cards beside the scroll bar still show the note.
TEST_F(QuadroComAcoes, ObservacaoDaPizzaFicaComBarraDeRolagem) {
    pizzaMeioAMeioNaMesa7(QStringLiteral("OBS: sem cebola, bem assada e cortada em oito pedaços"));
    conn().executar(QStringLiteral(
        "insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario, totalproduto, "
        "valortotal, situacao, impressao, codvendedor, seq_principal_adicional, sequenciaacrescimo, "
        "datahorainsercao, codprodutopedido) select 810 + i, 70, 4, 1, 5, 5, 5, 'Válido', '1', 4, 0, 0, "
        "'2026-12-18 21:45', 10 + i from generate_series(1, 8) i"));
    w->resize(1024, 768);
    QApplication::processEvents();
    escolherMesa(7);
    auto* itens = w->findChild<controles::TListaCardsC*>(QStringLiteral("lstItens"));
    ASSERT_TRUE(itens);
    ASSERT_GT(itens->Quantidade(), 6);
    itens->RolarParaOInicio();
    QApplication::processEvents();
    QString pintados;
    bool nota = false;
    for (const auto& t : ::mesalto::teste::TextosPintados(w.get()))
        if (t.autor == itens) {
            pintados += t.texto + QStringLiteral(" | ");
            nota = nota || t.texto.contains(QStringLiteral("sem cebola"));
        }
    EXPECT_TRUE(nota) << pintados.toStdString();
    // The flavours stay on their one line, in a smaller type, to leave the note its two.
    for (const char* c : {"+ 0,5x Mussarela", "+ 0,5x Quatro queijos", "+ Borda de catupiry"})
        EXPECT_TRUE(pintados.contains(QString::fromUtf8(c))) << c << ": " << pintados.toStdString();
    teste::Retratar(w.get(), QStringLiteral("quadro_v2_pizza_observacao_rolagem"));
}

// The toolbar's menus come from the command registry, the board reloads after
// the commands that change it, and "Reabrir mesa" starts from the table on screen.
TEST_F(QuadroComAcoes, MenusDoRegistroRecarregamEReabremAMesaNaTela) {
    auto& r = RegistroComandosV2();
    QStringList feitos;
    r.GarantirTelaClassica = [&] { feitos << QStringLiteral("classica"); };
    r.AutorizarAdministrador = [] { return true; };
    r.Registrar(QStringLiteral("curvaabc"), [&] { feitos << QStringLiteral("curvaabc"); });
    r.Registrar(QStringLiteral("config"), [&] {
        feitos << QStringLiteral("config");
        conn().executar(QStringLiteral("update mesa set nome = 'VARANDA' where codmesa = 1"));
    }, true, true);
    QVector<QStringList> menus;
    QString resposta = QStringLiteral("curvaabc");
    w->EscolherNoMenu = [&](const QVector<TEntradaMenuV2>& e, const QPoint&) {
        QStringList k;
        for (const auto& x : e)
            k << (x.Separador() ? QStringLiteral("-") : x.Chave);
        menus << k;
        return resposta;
    };
    auto* relatorios = w->Topo()->findChild<controles::TBotaoC*>(QStringLiteral("btRelatorios"));
    ASSERT_TRUE(relatorios);
    relatorios->OnClick();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0], QStringList{QStringLiteral("curvaabc")});  // only what is registered
    EXPECT_EQ(feitos, (QStringList{QStringLiteral("classica"), QStringLiteral("curvaabc")}));

    // "Configuração" under its button; the board reloads once it closes.
    escolherMesa(3);
    resposta = QStringLiteral("config");
    w->Topo()->findChild<controles::TBotaoC*>(QStringLiteral("btConfig"))->OnClick();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_TRUE(menus[1].contains(QStringLiteral("reabrir")));
    EXPECT_TRUE(menus[1].contains(QStringLiteral("config")));
    ASSERT_TRUE(dm->QMesas.Locate(QStringLiteral("codmesa"), 1));
    EXPECT_EQ(dm->QMesas.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("VARANDA"));

    // "Reabrir mesa": the table on screen goes in, the reopened one comes on screen.
    escolherMesa(3);
    int pedida = -1;
    mesa::AbridorReabrirMesaV2 = [&](int cod, int& reaberta) {
        pedida = cod;
        reaberta = 2;
        return true;
    };
    EXPECT_TRUE(r.AcaoMenu(TMenuV2::Configuracao, QStringLiteral("reabrir")));
    mesa::AbridorReabrirMesaV2 = nullptr;
    EXPECT_EQ(pedida, 3);
    EXPECT_EQ(w->Mapa()->CodMesaNaTela(), 2);

    // F10 runs the registered "atendimento": the till check comes first.
    EXPECT_TRUE(r.Registrado(QStringLiteral("atendimento")));
    int verificado = 0;
    mesa::GanchoVerificarOperadorAberto = [&] { return ++verificado < 0; };
    EXPECT_TRUE(w->ExecutarTecla(Qt::Key_F10));
    mesa::GanchoVerificarOperadorAberto = nullptr;
    EXPECT_EQ(verificado, 1);

    // Enter in the table search with tables on the map focuses the map.
    w->activateWindow();
    w->Mapa()->BuscaMesa()->setFocus();
    QTest::keyClick(w->Mapa()->BuscaMesa(), Qt::Key_Return);
    EXPECT_TRUE(w->Mapa()->ListaMesas()->hasFocus() || w->Mapa()->ListaMesas()->isAncestorOf(QApplication::focusWidget()));

    r.Remover(QStringLiteral("curvaabc"));
    r.Remover(QStringLiteral("config"));
    r.GarantirTelaClassica = {};
    r.AutorizarAdministrador = {};
    w.reset();
    EXPECT_FALSE(r.Registrado(QStringLiteral("reabrir")));
    EXPECT_FALSE(r.Registrado(QStringLiteral("atendimento")));
    EXPECT_FALSE(r.RecarregarTela);
}

// The dialogs' questions go to the board's table operations, the table menu
// splits through the split routine, and the launching screen filters the
// board's own consumption while it is open.
TEST_F(QuadroComAcoes, GanchosDosDialogosEFiltroDoLancamento) {
    ASSERT_TRUE(mesa::GanchoAbrirMesaDestinoV2);
    ASSERT_TRUE(GanchoPerguntasCarrinhoV2.Atendente);
    ASSERT_TRUE(GanchoPerguntasCarrinhoV2.Cliente);
    // A free destination opens through the board's open-table dialog.
    dialogos->abrirCod = 1;
    std::unique_ptr<domain::TMesa> destino;
    bool agora = false;
    EXPECT_TRUE(mesa::GanchoAbrirMesaDestinoV2(1, destino, agora));
    ASSERT_TRUE(destino);
    EXPECT_EQ(destino->Codmesa, 1);
    EXPECT_EQ(texto(QStringLiteral("select status from mesa where codmesa = 1")), QStringLiteral("ABERTA"));
    int vendedor = 0;
    EXPECT_TRUE(GanchoPerguntasCarrinhoV2.Atendente(3, vendedor));

    // "Desfazer junção" goes through the split routine, which checks the joins.
    escolherMesa(3);
    w->Acoes()->AcaoMenuMesa(QStringLiteral("desfazerjuncao"));
    EXPECT_TRUE(w->UltimoAviso().startsWith(QStringLiteral("Nenhuma junção para desfazer"))) << w->UltimoAviso().toStdString();

    // The launching screen on the board's data module: its batch filter while open, gone after.
    ASSERT_TRUE(mesa::AbridorLancamentoMesaV2);
    ASSERT_GT(dm->QItens.RecordCount(), 0);
    bool filtrado = false;
    int linhas = -1;
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [&, t] {
        if (auto* f = qobject_cast<TFLancamentoMesaRestV2*>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            filtrado = dm->QItens.TemFiltro(QStringLiteral("LancamentoMesaV2"));
            linhas = dm->QItens.RecordCount();
            QTest::keyClick(f, Qt::Key_Escape);
        }
    });
    t->start();
    mesa::AbridorLancamentoMesaV2(3, dm->CodPedido(), QStringLiteral("3"));
    EXPECT_TRUE(filtrado);
    EXPECT_EQ(linhas, 0);
    EXPECT_FALSE(dm->QItens.TemFiltro(QStringLiteral("LancamentoMesaV2")));
    w.reset();
    EXPECT_FALSE(mesa::GanchoAbrirMesaDestinoV2);
    EXPECT_FALSE(GanchoPerguntasCarrinhoV2.Atendente);
}

TEST_F(QuadroComAcoes, IrParaMesaEscondidaPeloFiltroEJuntarComOuSemMesa) {
    auto* m = w->Mapa();
    QTest::mouseClick(m->BotaoFiltro(mesa::TFiltroMesasV2::fmLivres), Qt::LeftButton);
    m->BuscaMesa()->setText(QStringLiteral("2"));
    QApplication::processEvents();
    ASSERT_EQ(m->ListaMesas()->Quantidade(), 1);
    w->IrParaMesa(3);
    QApplication::processEvents();
    EXPECT_EQ(m->CodMesaNaTela(), 3);
    EXPECT_TRUE(m->BuscaMesa()->text().isEmpty());
    EXPECT_TRUE(m->BotaoFiltro(mesa::TFiltroMesasV2::fmTodas)->isChecked());
    EXPECT_EQ(m->ListaMesas()->Quantidade(), 6);
    EXPECT_EQ(dm->QMesas.FieldByName(QStringLiteral("codmesa")).AsInteger(), 3);

    // F5 starts the join empty; the table menu's entry starts it with the table on screen.
    dialogos->atendente = 0;
    w->ExecutarTecla(Qt::Key_F5);
    EXPECT_EQ(m->CodMesaNaTela(), 1); // the principal the join answered goes on screen
    escolherMesa(3);
    w->Acoes()->AcaoMenuMesa(QStringLiteral("juntar"));
    QStringList juntas;
    for (const QString& l : log)
        if (l.startsWith(QStringLiteral("juntar|")))
            juntas << l;
    EXPECT_EQ(juntas, (QStringList{QStringLiteral("juntar|"), QStringLiteral("juntar|3")}));
}

TEST_F(QuadroComAcoes, ItemComComplementosNaoMudaEItemCanceladoGuardaQuemAutorizou) {
    escolherMesa(3);
    // The built item (sequence 101) has components: no change dialog.
    ASSERT_TRUE(dm->QItens.Locate(QStringLiteral("sequencia"), 101));
    int alteracoes = 0;
    w->Acoes()->AlterarItem = [&](int, bool, const QString&, bool) { return ++alteracoes > 0; };
    w->Acoes()->AcaoMenuItem(QStringLiteral("quantidade"));
    EXPECT_EQ(alteracoes, 0);
    EXPECT_TRUE(v2.log.last().startsWith(
        QStringLiteral("informar|Alterar item|Item com complementos não pode ser alterado: apague e lance de novo.")));

    // Cancelling with the supervisor setting on stores "(Nome) motivo".
    definir(QStringLiteral("configuracao"), QStringLiteral("restcancelaritemcomsenha"), true);
    ASSERT_TRUE(dm->QItens.Locate(QStringLiteral("sequencia"), 106));
    mesa::AbridorEscolherItemV2 = [this](const QString& t, const QString& pill, int pedido, int inicial, bool pedir,
                                         int& item, int& seq, QString& motivo) {
        EXPECT_EQ(t, QStringLiteral("Cancelar item"));
        EXPECT_EQ(pill, QStringLiteral("3"));
        EXPECT_EQ(pedido, dm->CodPedido());
        EXPECT_EQ(inicial, 6);
        EXPECT_TRUE(pedir);
        item = 6;
        seq = 106;
        motivo = QStringLiteral("cliente desistiu");
        return true;
    };
    v2.respostas = {true};
    w->Acoes()->AcaoMenuItem(QStringLiteral("cancelar"));
    mesa::AbridorEscolherItemV2 = nullptr;
    EXPECT_EQ(texto(QStringLiteral("select situacao || '|' || motivocancelamento from produtopedido "
                                   "where sequencia = 106")),
              QStringLiteral("Cancelado|(CHEFE) cliente desistiu"));
    EXPECT_EQ(w->UltimoAviso(), QStringLiteral("Item cancelado."));
    EXPECT_FALSE(v2.visivel);
}

TEST_F(QuadroComAcoes, AbrirMesaELancarPelaBuscaComAtendente) {
    escolherMesa(1);
    dialogos->abrirCod = 1;
    dialogos->atendente = 4;
    w->ExecutarTecla(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(w->Mapa()->CodMesaNaTela(), 1);
    EXPECT_TRUE(w->Mapa()->MesaNaTelaAberta());
    EXPECT_TRUE(w->Mapa()->BuscaProduto()->isEnabled());
    EXPECT_FALSE(v2.visivel);

    // "3*1" Enter: three Burgers; the consumption shows the new line.
    auto* campo = w->Mapa()->BuscaProduto()->Campo();
    campo->setFocus();
    QTest::keyClicks(campo, QStringLiteral("3*1"));
    QTest::keyClick(campo, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(texto(QStringLiteral("select string_agg(pp.codproduto || 'x' || pp.quantidade::int || ':' || "
                                   "coalesce(pp.impressao, 'null'), ',') from produtopedido pp join mesa m "
                                   "on m.codpedido = pp.codpedido where m.codmesa = 1")),
              QStringLiteral("1x3:null"));
    EXPECT_EQ(w->UltimoAviso(), QStringLiteral("Lançado."));
    EXPECT_TRUE(w->Mapa()->BuscaProduto()->Text().isEmpty());
    EXPECT_EQ(w->Mapa()->ListaItens()->Quantidade(), 1);
    EXPECT_EQ(w->Mapa()->PainelConsumo()->InfoValor(), QStringLiteral("Imprimir produção pendente (F7)"));

    // A term nobody sells and a product sold plain whose price is 0 by value.
    w->Acoes()->LancarDigitado(QStringLiteral("zz%'x"));
    EXPECT_EQ(w->UltimoAviso(), QStringLiteral("Nenhum produto encontrado para \"zz%'x\"."));

    // Suggestions: digits only when a code matches exactly, text from two letters.
    struct Sugestao {
        QString Texto;
        bool Mostra;
    };
    for (const Sugestao& c : {Sugestao{QStringLiteral("7"), true}, Sugestao{QStringLiteral("3*99"), false},
                              Sugestao{QStringLiteral("c"), false}, Sugestao{QStringLiteral("co"), true},
                              Sugestao{QStringLiteral(" "), false}})
        EXPECT_EQ(w->Acoes()->SugerirProdutos(c.Texto), c.Mostra) << c.Texto.toStdString();

    // The decision tree of Enter: a label of an unknown product stops there; a
    // number that is neither label nor product; a product without price by value.
    conn().executar(QStringLiteral("insert into produto (codproduto, descricao, unidademedida, preco, codgrupo, "
                                   "exibirtablet, inativo) values (14, 'Cortesia', 'UN', 0, 1, true, false)"));
    v2.log.clear();
    EXPECT_EQ(w->Acoes()->LancarDigitado(QStringLiteral("2005555012507")), 0);
    EXPECT_EQ(v2.log.join('\n'), QStringLiteral("informar|Etiqueta de balança|O item não foi lançado.|"
                                                "O produto 5555 da etiqueta não foi encontrado.|Entendi|aguarde=0"));
    EXPECT_EQ(w->Acoes()->LancarDigitado(QStringLiteral("1234567890123")), 0);
    EXPECT_EQ(w->UltimoAviso(), QStringLiteral("Nenhum produto encontrado para \"1234567890123\"."));
    v2.log.clear();
    EXPECT_EQ(w->Acoes()->LancarDigitado(QStringLiteral("10/14")), 0);
    EXPECT_TRUE(v2.log.join('\n').contains(QStringLiteral("\"Cortesia\" está sem preço")));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from produtopedido pp join mesa m on m.codpedido = "
                                   "pp.codpedido where m.codmesa = 1")).toInt(), 1);

    // F7 sends the pending production: the line goes to "0".
    w->ExecutarTecla(Qt::Key_F7);
    EXPECT_EQ(texto(QStringLiteral("select string_agg(coalesce(pp.impressao, 'null'), ',') from produtopedido pp "
                                   "join mesa m on m.codpedido = pp.codpedido where m.codmesa = 1")),
              QStringLiteral("0"));
    EXPECT_EQ(w->UltimoAviso(), QStringLiteral("Produção pendente enviada."));
}

// "Receber" (F1) starts from the table chosen on the board.
TEST_F(QuadroComAcoes, ReceberComecaPelaMesaEscolhida) {
    escolherMesa(3);
    EXPECT_TRUE(w->ExecutarTecla(Qt::Key_F1));
    EXPECT_EQ(dialogos->recebeuNaTela, 3);
}

// A pizza typed by its code whose wizard is left ("Descartar e sair"):
// nothing is launched and the launch field is empty for the next code.
TEST_F(QuadroComAcoes, MontadoDescartadoLimpaOCampoDeLancamento) {
    struct Wizard : mesa::IWizardMontadoMesa {
        int chamadas = 0;
        bool Exige(bool f, bool a) override { return f || a; }
        mesa::TWizardMontadoResultado Configurar(const mesa::TParametrosMontadoMesa&,
                                                 domain::venda::TItemEstruturadoConfig&) override {
            ++chamadas;
            return mesa::TWizardMontadoResultado::wrCancelado;
        }
    } wizard;
    auto* antes = mesa::WizardMontadoMesa();
    mesa::DefinirWizardMontadoMesa(&wizard);
    conn().executar(QStringLiteral("update produto set eh_fachada = true where codproduto = 12"));
    ASSERT_TRUE(abrirMesaLivre());
    auto* campo = w->Mapa()->BuscaProduto()->Campo();
    campo->setFocus();
    QTest::keyClicks(campo, QStringLiteral("12"));
    QTest::keyClick(campo, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    mesa::DefinirWizardMontadoMesa(antes);
    EXPECT_EQ(wizard.chamadas, 1);
    EXPECT_TRUE(w->Mapa()->BuscaProduto()->Text().isEmpty());
    EXPECT_EQ(texto(QStringLiteral("select count(*) from produtopedido pp join mesa m on m.codpedido = "
                                   "pp.codpedido where m.codmesa = 1")).toInt(), 0);
    // A plain product refused on the way (no attendant chosen) keeps what was typed.
    dialogos->atendente = -1;
    QTest::keyClicks(campo, QStringLiteral("2*1"));
    QTest::keyClick(campo, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(w->Mapa()->BuscaProduto()->Text(), QStringLiteral("2*1"));
}

// On the terminal, the suggestions of the next search leave the item just
// launched in sight: they open above the launch field, over the table's
// header, not over the consumption list.
TEST_F(QuadroComAcoes, SugestoesNaoCobremOItemLancado) {
    w->resize(1024, 768);
    QApplication::processEvents();
    ASSERT_TRUE(abrirMesaLivre());
    auto* campo = w->Mapa()->BuscaProduto()->Campo();
    auto* l = w->Mapa()->ListaItens();
    const auto visivel = [l](int i) {
        const QRect r = l->RetanguloDe(i).translated(0, -l->PosicaoRolagem()).intersected(l->rect());
        return QRect(l->mapToGlobal(r.topLeft()), r.size());
    };
    // The first item of a new table sits right under the field; the second under it.
    for (const char* codigo : {"4", "1"}) {
        SCOPED_TRACE(codigo);
        campo->setFocus();
        QTest::keyClicks(campo, QString::fromLatin1(codigo));
        QTest::keyClick(campo, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(w->UltimoAviso(), QStringLiteral("Lançado."));
        EXPECT_FALSE(controles::ListaSuspensaAberta()) << "the launch closes the suggestions";
        ASSERT_GT(l->Quantidade(), 0);
        const QRect lancado = visivel(l->Quantidade() - 1);
        ASSERT_FALSE(lancado.isEmpty()) << "the new line is in sight";
        for (const char* termo : {"co", "bu"}) {
            campo->clear();
            QTest::keyClicks(campo, QString::fromLatin1(termo));
            QApplication::processEvents();
            ASSERT_TRUE(controles::ListaSuspensaAberta()) << termo;
            const QRect lista = controles::ListaSuspensa()->geometry();
            EXPECT_FALSE(lista.intersects(lancado)) << termo;
            EXPECT_FALSE(lista.intersects(QRect(campo->mapToGlobal(QPoint(0, 0)), campo->size()))) << "the field stays free";
            ::mesalto::teste::RegrasDoRetrato regras;
            regras.conferirTamanho = false;
            ::mesalto::teste::RetratarVerificado(controles::ListaSuspensa(), QStringLiteral("mesa_telas"),
                                                 QStringLiteral("quadro_v2_sugestoes_%1_%2").arg(QString::fromLatin1(codigo),
                                                                                                QString::fromLatin1(termo)),
                                                 regras);
        }
        teste::Retratar(w.get(), QStringLiteral("quadro_v2_lancado_%1").arg(QString::fromLatin1(codigo)));
        campo->clear();
        controles::FecharListaSuspensa();
    }
}

// The board's connection killed by the server and no new session admitted:
// the refresh fails, the map keeps the last good board marked stale with the
// time it was read (its figures the last known, never zeros), nothing
// launches on it, and a command on the former selection says what to do
// instead of acting; once the server admits sessions again a refresh brings
// the current board back.
TEST_F(QuadroComAcoes, MapaSemConexaoFicaComOUltimoQuadroMarcadoENaoAgeSobreEle) {
    escolherMesa(3);
    ASSERT_EQ(w->CodMesaNaTela(), 3);
    ASSERT_GT(w->Mapa()->ListaMesas()->Quantidade(), 0);
    ASSERT_GT(dm->QItens.RecordCount(), 0);
    // Another session, on the server's own database (the board's can then refuse sessions).
    bd::ParametrosConexao p = banco().parametros();
    const QString base = p.banco;
    p.banco = QStringLiteral("postgres");
    auto outra = std::make_unique<bd::Conexao>(p);
    const int pid = conn().executar(QStringLiteral("select pg_backend_pid()::int")).unicoValor().toInt();
    outra->executar(QStringLiteral("alter database \"%1\" allow_connections false").arg(base));
    struct Reabrir {
        bd::Conexao& c;
        QString base;
        ~Reabrir() { c.executar(QStringLiteral("alter database \"%1\" allow_connections true").arg(base)); }
    } reabrir{*outra, base};
    outra->executar(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));

    auto& paginas = static_cast<mesa::IPaginasPrincipalV2&>(*w);
    const int mesas = w->Mapa()->ListaMesas()->Quantidade();
    const QString todas = w->Mapa()->BotaoFiltro(mesa::TFiltroMesasV2::fmTodas)->text();
    EXPECT_ANY_THROW(paginas.RecarregarMapa(false));
    QApplication::processEvents();
    EXPECT_TRUE(w->Mapa()->SemDados());
    EXPECT_TRUE(w->Mapa()->Desatualizado());
    EXPECT_TRUE(w->Mapa()->RotuloDesatualizado()->isVisible());
    EXPECT_TRUE(w->Mapa()->RotuloDesatualizado()->text().startsWith(QStringLiteral("Mapa de mesas das ")))
        << w->Mapa()->RotuloDesatualizado()->text().toStdString();
    EXPECT_TRUE(w->Mapa()->RotuloDesatualizado()->text().contains(QStringLiteral("desatualizado: sem conexão")));
    // The last good board, its figures as last read.
    EXPECT_EQ(w->Mapa()->ListaMesas()->Quantidade(), mesas);
    EXPECT_EQ(w->Mapa()->BotaoFiltro(mesa::TFiltroMesasV2::fmTodas)->text(), todas);
    EXPECT_NE(todas, QStringLiteral("Todas  0"));
    EXPECT_EQ(w->CodMesaNaTela(), 3);
    EXPECT_FALSE(w->Mapa()->BuscaProduto()->isEnabled());
    teste::Retratar(w.get(), QStringLiteral("quadro_v2_sem_conexao"));

    // Keys and buttons of the table commands answer with what to do.
    const QString esperado = TMapaMesasV2::TextoComandoSemDados();
    const int lancamentosAntes = log.size();
    for (int tecla : {Qt::Key_F8, Qt::Key_F11, Qt::Key_F4, Qt::Key_F9, Qt::Key_F7}) {
        w->ExecutarTecla(tecla);
        EXPECT_EQ(w->UltimoAviso(), esperado) << tecla;
    }
    EXPECT_EQ(log.size(), lancamentosAntes) << log.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(esperado.contains(QStringLiteral("clique em Atualizar")));

    // The server admits sessions again: the refresh brings the board back.
    outra->executar(QStringLiteral("alter database \"%1\" allow_connections true").arg(base));
    for (int i = 0; i < 3 && w->Mapa()->SemDados(); ++i) {
        try {
            paginas.RecarregarMapa(true);
        } catch (const std::exception&) {
        }
    }
    EXPECT_FALSE(w->Mapa()->SemDados());
    EXPECT_FALSE(w->Mapa()->RotuloDesatualizado()->isVisible());
    EXPECT_GT(w->Mapa()->ListaMesas()->Quantidade(), 0);
    EXPECT_NE(w->Mapa()->ListaMesas()->TextoVazio(), QStringLiteral("Sem conexão com o banco de dados"));
}

// The periodic look at the board runs on a worker with its own connection: a
// lock held on the tables keeps the worker waiting while the GUI thread goes
// on (a timer of its own keeps ticking) and the change shows when the lock
// goes; with the server gone the board keeps its last good rows marked stale
// ("sem conexão") and the GUI thread never waited for it, nor for a command's
// reload.
TEST_F(QuadroComAcoes, LeituraPeriodicaNoTrabalhadorNaoPrendeATela) {
    auto* mapa = w->Mapa();
    mapa->LerQuadroEmSegundoPlano();
    escolherMesa(3);
    ASSERT_NE(mapa->Leitor(), nullptr);
    auto& paginas = static_cast<mesa::IPaginasPrincipalV2&>(*w);
    bd::ParametrosConexao p = banco().parametros();
    const QString base = p.banco;
    auto segura = banco().novaConexao();
    p.banco = QStringLiteral("postgres");
    bd::Conexao servidor(p);
    struct Reabrir {
        bd::Conexao& c;
        QString base;
        ~Reabrir() { c.executar(QStringLiteral("alter database \"%1\" allow_connections true").arg(base)); }
    } reabrir{servidor, base};

    int tiques = 0;
    QTimer relogio;
    relogio.setInterval(20);
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++tiques; });
    relogio.start();

    conn().executar(QStringLiteral("update mesa set nome = 'VARANDA' where codmesa = 1"));
    segura->executar(QStringLiteral("begin"));
    segura->executar(QStringLiteral("lock table mesa in access exclusive mode"));
    QElapsedTimer decorrido;
    decorrido.start();
    paginas.RecarregarMapa(false);
    EXPECT_LT(decorrido.elapsed(), 1000);
    EXPECT_TRUE(mapa->Leitor()->Lendo());
    // A second tick while the first reading is out sends nothing more.
    paginas.RecarregarMapa(false);
    QTest::qWait(400);
    EXPECT_GE(tiques, 5);
    EXPECT_TRUE(mapa->Leitor()->Lendo());
    ASSERT_TRUE(dm->QMesas.Locate(QStringLiteral("codmesa"), 1));
    EXPECT_NE(dm->QMesas.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("VARANDA"));
    segura->executar(QStringLiteral("rollback"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo(); }, 5000));
    ASSERT_TRUE(dm->QMesas.Locate(QStringLiteral("codmesa"), 1));
    EXPECT_EQ(dm->QMesas.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("VARANDA"));
    EXPECT_FALSE(mapa->SemDados());
    // An unchanged board: the answer moves only the times on.
    const int semMudanca = mapa->TiquesSemMudanca();
    paginas.RecarregarMapa(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo(); }, 5000));
    EXPECT_EQ(mapa->TiquesSemMudanca(), semMudanca + 1);

    // The server drops every session of the board's database and admits none.
    segura.reset();
    servidor.executar(QStringLiteral("alter database \"%1\" allow_connections false").arg(base));
    servidor.executar(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                     "where datname = '%1' and pid <> pg_backend_pid()").arg(base));
    decorrido.restart();
    paginas.RecarregarMapa(false);
    EXPECT_LT(decorrido.elapsed(), 1000);
    const int mesas = mapa->ListaMesas()->Quantidade();
    const int naTela = w->CodMesaNaTela(); // the test's Locate moved the cursor: whichever it shows
    ASSERT_GT(naTela, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mapa->SemDados(); }, 15000));
    EXPECT_TRUE(mapa->SemConexao());
    EXPECT_TRUE(mapa->Desatualizado());
    EXPECT_EQ(mapa->ListaMesas()->Quantidade(), mesas);
    EXPECT_TRUE(mapa->RotuloDesatualizado()->isVisible());
    EXPECT_EQ(w->Barra()->ItemDaChave(QStringLiteral("servidor"))->Texto(),
              QStringLiteral("Sem conexão com o banco de dados"));
    EXPECT_EQ(w->UltimoAviso(), QStringLiteral("Não foi possível atualizar o mapa de mesas."));
    EXPECT_EQ(w->CodMesaNaTela(), naTela);

    // A command's reload meanwhile never waits either, and says why in Portuguese.
    decorrido.restart();
    paginas.RecarregarMapa(true);
    EXPECT_LT(decorrido.elapsed(), 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo(); }, 15000));
    EXPECT_TRUE(mapa->SemConexao());
    EXPECT_NE(mapa->BotaoFiltro(mesa::TFiltroMesasV2::fmTodas)->text(), QStringLiteral("Todas  0"));
    const QStringList aviso = w->UltimoAviso().split(QLatin1Char('\n'));
    ASSERT_EQ(aviso.size(), 2) << w->UltimoAviso().toStdString();
    EXPECT_EQ(aviso[0], QStringLiteral("Não foi possível atualizar o mapa de mesas."));
    EXPECT_FALSE(aviso[1].isEmpty());
    EXPECT_FALSE(erros::TemTextoTecnico(aviso[1])) << aviso[1].toStdString();
    w->ExecutarTecla(Qt::Key_F8);
    EXPECT_EQ(w->UltimoAviso(), TMapaMesasV2::TextoComandoSemDados());

    // Sessions admitted again: the next looks bring the tables back (the
    // board's own connection comes back at its first statement after).
    servidor.executar(QStringLiteral("alter database \"%1\" allow_connections true").arg(base));
    for (int i = 0; i < 3 && mapa->SemDados(); ++i) {
        paginas.RecarregarMapa(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo(); }, 15000));
    }
    EXPECT_FALSE(mapa->SemDados());
    EXPECT_GT(mapa->ListaMesas()->Quantidade(), 0);
}

// The server hangs under the board (a relay that keeps every connection and
// answers nothing): the look that met the hang fails within the layer's
// limits, and the map keeps the last good board on screen, marked stale, its
// figures as they were (never "Todas 0" nor "R$ 0,00" while tables are open).
// Meanwhile another terminal closes a table. When the server answers again
// the first look reads the board again: the mark goes and every figure is the
// database's.
TEST_F(QuadroComAcoes, TravamentoDoServidorMantemOUltimoQuadroEOPrimeiroOlharDepoisLeDeNovo) {
    mesalto::teste::ProxyBanco rele(banco().parametros());
    bd::Conexao viaRele(rele.parametros());
    auto ctrl2 = mesa::CriarControllerMesa(viaRele);
    mesa::TDMComumRestV2 comum2(viaRele);
    mesa::TDMRestauranteV2 dm2(viaRele, &comum2);
    mesa::teste_mesa::DialogosMesaFalsos dialogos2(log, *ctrl2);
    mesa::TFuncoesMesaV2 funcoes2(*ctrl2, dialogos2);
    TFPrincipalRestV2 quadro(dm2);
    quadro.LigarAcoes(*ctrl2, funcoes2, dialogos2, comum2);
    quadro.resize(1280, 800);
    quadro.show();
    QApplication::processEvents();
    auto* mapa = quadro.Mapa();
    mapa->LerQuadroEmSegundoPlano();
    auto& paginas = static_cast<mesa::IPaginasPrincipalV2&>(quadro);
    const auto ler = [&](bool forcado) {
        paginas.RecarregarMapa(forcado);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo(); }, 20000));
    };
    // The figures the board shows, and those the database holds now.
    const auto figuras = [&] {
        QStringList f;
        for (auto filtro : {mesa::TFiltroMesasV2::fmTodas, mesa::TFiltroMesasV2::fmOcupadas,
                            mesa::TFiltroMesasV2::fmConta, mesa::TFiltroMesasV2::fmLivres})
            f << mapa->BotaoFiltro(filtro)->text();
        return f << mapa->PainelMesas()->InfoValor() << QString::number(mapa->ListaMesas()->Quantidade());
    };
    const auto doBanco = [&] {
        const auto r = conn().executar(QStringLiteral(
            "select count(*), count(*) filter (where m.status = 'ABERTA'), "
            "count(*) filter (where m.status = 'ABERTA' and coalesce(m.fecharmesa, false)), "
            "count(*) filter (where coalesce(m.status, '') <> 'ABERTA'), "
            "coalesce(sum(coalesce(p.valortotalnf, 0)) filter (where m.status = 'ABERTA'), 0) "
            "from mesa m left join pedido p on p.codpedido = m.codpedido"));
        return QStringList{QStringLiteral("Todas  %1").arg(r.valor(0, 0).toInt()),
                           QStringLiteral("Ocupadas  %1").arg(r.valor(0, 1).toInt()),
                           QStringLiteral("Conta  %1").arg(r.valor(0, 2).toInt()),
                           QStringLiteral("Livres  %1").arg(r.valor(0, 3).toInt()),
                           FormatarMoeda(r.valor(0, 4).toDouble()), QString::number(r.valor(0, 0).toInt())};
    };
    // An open table on screen, its launch field on (the table freed below is another).
    const int naTela = conn().executar(QStringLiteral("select max(codmesa) from mesa where status = 'ABERTA'"))
                           .unicoValor()
                           .toInt();
    quadro.IrParaMesa(naTela);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo(); }, 20000));
    ASSERT_EQ(mapa->CodMesaNaTela(), naTela);
    EXPECT_TRUE(mapa->BuscaProduto()->isEnabled());
    quadro.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&quadro));
    mapa->BuscaProduto()->SetFocus();
    ASSERT_TRUE(mapa->BuscaProduto()->Focused());
    ler(true);
    ASSERT_FALSE(mapa->SemDados());
    const QStringList antes = figuras();
    ASSERT_EQ(antes, doBanco());
    ASSERT_NE(antes[1], QStringLiteral("Ocupadas  0"));

    rele.travar();
    ler(false);
    EXPECT_TRUE(mapa->SemDados());
    EXPECT_TRUE(mapa->Desatualizado());
    EXPECT_TRUE(mapa->RotuloDesatualizado()->isVisible());
    EXPECT_EQ(figuras(), antes) << figuras().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(mapa->BuscaProduto()->isEnabled()) << "nothing launches on a stale board";
    teste::Retratar(&quadro, QStringLiteral("quadro_v2_travado"));
    // Another terminal frees an open table meanwhile.
    const int livrada = conn().executar(QStringLiteral("select min(codmesa) from mesa where status = 'ABERTA'"))
                            .unicoValor()
                            .toInt();
    ASSERT_NE(livrada, naTela);
    conn().executar(QStringLiteral("update mesa set status = 'LIVRE', codpedido = null where codmesa = :m"),
                    {{QStringLiteral("m"), livrada}});
    // Still hung: the next look fails too, the board stays as it was.
    ler(false);
    EXPECT_TRUE(mapa->Desatualizado());
    EXPECT_EQ(figuras(), antes);

    // The server answers again: the first look after reads the board again.
    rele.soltar();
    ler(false);
    EXPECT_FALSE(mapa->SemDados());
    EXPECT_FALSE(mapa->RotuloDesatualizado()->isVisible());
    EXPECT_EQ(figuras(), doBanco()) << figuras().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(figuras(), antes);
    EXPECT_EQ(mapa->CodMesaNaTela(), naTela);
    EXPECT_TRUE(mapa->BuscaProduto()->isEnabled()) << "the launch field opens again with the board";
    EXPECT_TRUE(mapa->BuscaProduto()->Focused()) << "the keyboard comes back to the launch field";
    teste::Retratar(&quadro, QStringLiteral("quadro_v2_depois_do_travamento"));
}

// A search that matches no table, typed while the server hangs: the board
// stays the last good one marked stale, its figures as they were; when the
// server answers again the first look reads the board again and every figure
// is the database's, the empty map naming the search ("Nenhuma mesa com …"),
// never "Todas 0", "R$ 0,00" nor "Nenhuma mesa cadastrada". The same search
// on a board that never failed counts the whole hall too.
TEST_F(QuadroComAcoes, BuscaSemMesaDuranteOTravamentoNaoZeraAsFiguras) {
    mesalto::teste::ProxyBanco rele(banco().parametros());
    bd::Conexao viaRele(rele.parametros());
    auto ctrl2 = mesa::CriarControllerMesa(viaRele);
    mesa::TDMComumRestV2 comum2(viaRele);
    mesa::TDMRestauranteV2 dm2(viaRele, &comum2);
    mesa::teste_mesa::DialogosMesaFalsos dialogos2(log, *ctrl2);
    mesa::TFuncoesMesaV2 funcoes2(*ctrl2, dialogos2);
    TFPrincipalRestV2 quadro(dm2);
    quadro.LigarAcoes(*ctrl2, funcoes2, dialogos2, comum2);
    quadro.resize(1280, 800);
    quadro.show();
    QApplication::processEvents();
    auto* mapa = quadro.Mapa();
    mapa->LerQuadroEmSegundoPlano();
    auto& paginas = static_cast<mesa::IPaginasPrincipalV2&>(quadro);
    const auto ler = [&](bool forcado) {
        paginas.RecarregarMapa(forcado);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo(); }, 20000));
    };
    const auto figuras = [&] {
        QStringList f;
        for (auto filtro : {mesa::TFiltroMesasV2::fmTodas, mesa::TFiltroMesasV2::fmOcupadas,
                            mesa::TFiltroMesasV2::fmConta, mesa::TFiltroMesasV2::fmLivres})
            f << mapa->BotaoFiltro(filtro)->text();
        return f << mapa->PainelMesas()->InfoValor();
    };
    const auto doBanco = [&] {
        const auto r = conn().executar(QStringLiteral(
            "select count(*), count(*) filter (where m.status = 'ABERTA'), "
            "count(*) filter (where m.status = 'ABERTA' and coalesce(m.fecharmesa, false)), "
            "count(*) filter (where coalesce(m.status, '') <> 'ABERTA'), "
            "coalesce(sum(coalesce(p.valortotalnf, 0)) filter (where m.status = 'ABERTA'), 0) "
            "from mesa m left join pedido p on p.codpedido = m.codpedido"));
        return QStringList{QStringLiteral("Todas  %1").arg(r.valor(0, 0).toInt()),
                           QStringLiteral("Ocupadas  %1").arg(r.valor(0, 1).toInt()),
                           QStringLiteral("Conta  %1").arg(r.valor(0, 2).toInt()),
                           QStringLiteral("Livres  %1").arg(r.valor(0, 3).toInt()),
                           FormatarMoeda(r.valor(0, 4).toDouble())};
    };
    const QString vazio = QStringLiteral("Nenhuma mesa com \"zzq\"");
    ler(true);
    ASSERT_FALSE(mapa->SemDados());
    const QStringList antes = figuras();
    ASSERT_EQ(antes, doBanco());
    ASSERT_NE(antes[1], QStringLiteral("Ocupadas  0"));

    // On a board that never failed: the map empties, the figures stay the hall's.
    QTest::keyClicks(mapa->BuscaMesa(), QStringLiteral("zzq"));
    QApplication::processEvents();
    EXPECT_EQ(mapa->ListaMesas()->Quantidade(), 0);
    EXPECT_EQ(mapa->ListaMesas()->TextoVazio(), vazio);
    EXPECT_EQ(figuras(), antes);
    conn().executar(QStringLiteral("update mesa set nome = nome || ' ' where codmesa = (select min(codmesa) from mesa)"));
    ler(false);
    EXPECT_EQ(figuras(), doBanco()) << figuras().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mapa->ListaMesas()->TextoVazio(), vazio);
    mapa->BuscaMesa()->clear();
    QApplication::processEvents();
    ler(true);

    rele.travar();
    ler(false);
    ASSERT_TRUE(mapa->Desatualizado());
    QTest::keyClicks(mapa->BuscaMesa(), QStringLiteral("zzq"));
    QApplication::processEvents();
    EXPECT_EQ(mapa->ListaMesas()->Quantidade(), 0);
    EXPECT_EQ(mapa->ListaMesas()->TextoVazio(), vazio);
    // another terminal frees an open table meanwhile
    conn().executar(QStringLiteral("update mesa set status = 'LIVRE', codpedido = null where codmesa = "
                                   "(select min(codmesa) from mesa where status = 'ABERTA')"));
    ler(false);
    EXPECT_TRUE(mapa->Desatualizado());
    EXPECT_TRUE(mapa->RotuloDesatualizado()->isVisible());
    EXPECT_EQ(figuras(), antes) << figuras().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mapa->ListaMesas()->TextoVazio(), vazio);
    teste::Retratar(&quadro, QStringLiteral("quadro_v2_travado_busca_sem_mesa"));

    rele.soltar();
    ler(false);
    EXPECT_FALSE(mapa->SemDados());
    EXPECT_FALSE(mapa->RotuloDesatualizado()->isVisible());
    EXPECT_EQ(figuras(), doBanco()) << figuras().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(figuras(), antes);
    EXPECT_EQ(mapa->ListaMesas()->Quantidade(), 0);
    EXPECT_EQ(mapa->ListaMesas()->TextoVazio(), vazio);
    EXPECT_EQ(mapa->BuscaMesa()->text(), QStringLiteral("zzq"));
    // the search cleared: every table again
    mapa->BuscaMesa()->clear();
    QApplication::processEvents();
    EXPECT_EQ(mapa->ListaMesas()->Quantidade(),
              conn().executar(QStringLiteral("select count(*) from mesa")).unicoValor().toInt());
}

// What the worker read is applied as it is: a change another terminal made
// (a table renamed, a line of the table on screen) shows after a periodic
// look with no statement on the screen's own connection; a look with nothing
// changed reads no consumption; a table chosen on the map gets its lines from
// the worker too, none of the former table's shown meanwhile.
TEST_F(QuadroComAcoes, LeituraPeriodicaAplicaOQueOTrabalhadorLeu) {
    auto* mapa = w->Mapa();
    mapa->LerQuadroEmSegundoPlano();
    auto& paginas = static_cast<mesa::IPaginasPrincipalV2&>(*w);
    escolherMesa(3);
    ASSERT_EQ(w->CodMesaNaTela(), 3);
    // A former test's lost server is behind us (the bar shows nothing else meanwhile).
    shell::TMonitorConexao::Instancia().Verificar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell::TMonitorConexao::Instancia().SemConexao(); }, 10000));
    ASSERT_FALSE(shell::TMonitorConexao::Instancia().SemConexao());
    // The status bar's till, read on the connection the hooks are given.
    std::atomic<int> caixasLidos{0};
    std::atomic<bool> naConexaoDaTela{false};
    bd::Conexao* daTela = &conn();
    struct TDesfaz {
        ~TDesfaz() {
            mesa::GanchoCaixaBarra = nullptr;
            mesa::GanchoAberturaCaixa = nullptr;
        }
    } desfaz;
    mesa::GanchoCaixaBarra = [&](bd::Conexao& c) -> std::optional<mesa::TCaixaDaBarraV2> {
        naConexaoDaTela = naConexaoDaTela || &c == daTela;
        ++caixasLidos;
        mesa::TCaixaDaBarraV2 b;
        b.Ativo = b.Aberto = true;
        b.Numero = c.executar(QStringLiteral("select '7'")).unicoValor().toString();
        return b;
    };
    mesa::GanchoAberturaCaixa = [&](bd::Conexao& c) {
        naConexaoDaTela = naConexaoDaTela || &c == daTela;
        return c.executar(QStringLiteral("select 'BETO'")).unicoValor().toString();
    };
    auto outra = banco().novaConexao();
    outra->executar(QStringLiteral("update mesa set nome = 'VARANDA' where codmesa = 1"));
    outra->executar(QStringLiteral("update produtopedido set observacoes = 'OBS: sem gelo' where codpedido = 30 "
                                   "and sequencia = 101"));
    outra->executar(QStringLiteral("update mesa set dataultimoitem = now() where codmesa = 3"));
    const int cargas = mapa->CargasDoConsumo();
    const qint64 comandos = conn().contadorComandos();
    paginas.RecarregarMapa(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo(); }, 5000));
    EXPECT_EQ(conn().contadorComandos(), comandos);
    EXPECT_EQ(mapa->CargasDoConsumo(), cargas + 1);
    EXPECT_EQ(w->CodMesaNaTela(), 3);
    ASSERT_TRUE(dm->QItens.Locate(QStringLiteral("sequencia"), 101));
    EXPECT_EQ(dm->QItens.FieldByName(QStringLiteral("observacoes")).AsString(), QStringLiteral("OBS: sem gelo"));
    // Read in place: moving the cursor would choose the table.
    const auto nome = [&](int cod) {
        auto& q = dm->QMesas;
        for (int i = 0; i < q.RecordCount(); ++i)
            if (q.ValorNaLinha(i, q.FieldByName(QStringLiteral("codmesa")).Index()).toInt() == cod)
                return q.ValorNaLinha(i, q.FieldByName(QStringLiteral("nome")).Index()).toString();
        return QString();
    };
    EXPECT_EQ(nome(1), QStringLiteral("VARANDA"));
    // The board changed: the bar's till came with it.
    EXPECT_EQ(caixasLidos, 1);
    EXPECT_EQ(w->Barra()->ItemDaChave(QStringLiteral("caixaaberto"))->Texto(), QStringLiteral("Caixa 7"));
    EXPECT_EQ(w->Barra()->ItemDaChave(QStringLiteral("abertura"))->Valor(), QStringLiteral("BETO"));

    // Nothing changed: only the times move on, no consumption nor till read.
    const int semMudanca = mapa->TiquesSemMudanca();
    paginas.RecarregarMapa(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo(); }, 5000));
    EXPECT_EQ(mapa->TiquesSemMudanca(), semMudanca + 1);
    EXPECT_EQ(mapa->CargasDoConsumo(), cargas + 1);
    EXPECT_EQ(caixasLidos, 1);
    EXPECT_EQ(conn().contadorComandos(), comandos);

    // The bar asked again (the till screen closed): read by the worker too.
    paginas.AtualizarBarraStatus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo(); }, 5000));
    EXPECT_EQ(caixasLidos, 2);
    EXPECT_EQ(conn().contadorComandos(), comandos);
    EXPECT_FALSE(naConexaoDaTela);

    // A card chosen: its order known at once, its lines when the worker
    // answers (held back by a lock meanwhile).
    outra->executar(QStringLiteral("begin"));
    outra->executar(QStringLiteral("lock table vendedor in access exclusive mode"));
    ASSERT_TRUE(dm->QMesas.Locate(QStringLiteral("codmesa"), 7));
    QApplication::processEvents();
    EXPECT_EQ(w->CodMesaNaTela(), 7);
    EXPECT_EQ(w->CodPedidoNaTela(), 70);
    EXPECT_FALSE(w->TemConsumo()) << "the former table's lines are not shown under this one";
    EXPECT_TRUE(mapa->Leitor()->Lendo());
    outra->executar(QStringLiteral("rollback"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo(); }, 5000));
    EXPECT_EQ(conn().contadorComandos(), comandos);
    ASSERT_TRUE(w->TemConsumo());
    EXPECT_EQ(dm->QItens.RecordCount(), 2);
    EXPECT_EQ(mapa->PainelConsumo()->Info(), QStringLiteral("2 itens"));
}

// A command's reload while a lock holds the board's tables: the command
// returns to the event loop at once (a timer of the screen keeps ticking), a
// second reload asked meanwhile waits as one, and the board shows what the
// command wrote when the lock goes; a table the search hid comes into view.
TEST_F(QuadroComAcoes, RecargaForcadaComBloqueioNaoPrendeATela) {
    auto* mapa = w->Mapa();
    mapa->LerQuadroEmSegundoPlano();
    auto& paginas = static_cast<mesa::IPaginasPrincipalV2&>(*w);
    escolherMesa(3);
    ASSERT_TRUE(dm->QItens.Locate(QStringLiteral("sequencia"), 101));
    int tiques = 0;
    QTimer relogio;
    relogio.setInterval(20);
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++tiques; });
    relogio.start();

    // The board reads the waiters; the item's customer is written without them.
    auto segura = banco().novaConexao();
    segura->executar(QStringLiteral("begin"));
    segura->executar(QStringLiteral("lock table vendedor in access exclusive mode"));
    QElapsedTimer decorrido;
    decorrido.start();
    w->Acoes()->AcaoMenuItem(QStringLiteral("cliente"));
    EXPECT_LT(decorrido.elapsed(), 1000);
    EXPECT_TRUE(log.join(QLatin1Char('|')).contains(QStringLiteral("clienteitem|3|")));
    EXPECT_TRUE(mapa->Leitor()->Lendo());
    paginas.RecarregarMapa(true);
    paginas.RecarregarMapa(false);
    EXPECT_TRUE(mapa->RecargaPendente());
    tiques = 0;
    QTest::qWait(300);
    EXPECT_GE(tiques, 5);
    EXPECT_TRUE(mapa->Leitor()->Lendo());
    ASSERT_TRUE(dm->QItens.Locate(QStringLiteral("sequencia"), 101));
    EXPECT_NE(dm->QItens.FieldByName(QStringLiteral("cliente")).AsString(), QStringLiteral("RITA"));
    segura->executar(QStringLiteral("rollback"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo() && !mapa->RecargaPendente(); }, 5000));
    EXPECT_FALSE(mapa->SemDados());
    EXPECT_EQ(w->CodMesaNaTela(), 3);
    ASSERT_TRUE(dm->QItens.Locate(QStringLiteral("sequencia"), 101));
    EXPECT_EQ(dm->QItens.FieldByName(QStringLiteral("cliente")).AsString(), QStringLiteral("RITA"));

    // Going to a table the search hides, after a command, with the lock again.
    mapa->BuscaMesa()->setText(QStringLiteral("Zeca"));
    QApplication::processEvents();
    ASSERT_EQ(mapa->ListaMesas()->IndiceDeChave(QStringLiteral("4")), -1);
    segura->executar(QStringLiteral("begin"));
    segura->executar(QStringLiteral("lock table vendedor in access exclusive mode"));
    conn().executar(QStringLiteral("update mesa set nomecliente = 'Lia' where codmesa = 4"));
    decorrido.restart();
    w->IrParaMesa(4);
    EXPECT_LT(decorrido.elapsed(), 1000);
    QTest::qWait(100);
    EXPECT_TRUE(mapa->Leitor()->Lendo());
    segura->executar(QStringLiteral("rollback"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mapa->Leitor()->Lendo(); }, 5000));
    EXPECT_EQ(w->CodMesaNaTela(), 4);
    EXPECT_EQ(mapa->BuscaMesa()->text(), QString());
    EXPECT_GE(mapa->ListaMesas()->IndiceDeChave(QStringLiteral("4")), 0);
    EXPECT_EQ(dm->QMesas.FieldByName(QStringLiteral("codmesa")).AsInteger(), 4);
    EXPECT_EQ(dm->QMesas.FieldByName(QStringLiteral("nomecliente")).AsString(), QStringLiteral("Lia"));
    EXPECT_EQ(w->CodPedidoNaTela(), 40);
    EXPECT_TRUE(dm->QItens.Active());
}

// Closing the screen while the worker waits on a lock: the reading is
// cancelled, the window goes without waiting for the lock, and the worker's
// session is closed with it.
TEST_F(QuadroComAcoes, FecharATelaComLeituraPresaFechaASessaoDoTrabalhador) {
    auto sessoes = [this] {
        return conn().executar(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database()"))
            .unicoValor()
            .toInt();
    };
    const int antes = sessoes();
    w->Mapa()->LerQuadroEmSegundoPlano();
    auto segura = banco().novaConexao();
    segura->executar(QStringLiteral("begin"));
    segura->executar(QStringLiteral("lock table vendedor in access exclusive mode"));
    static_cast<mesa::IPaginasPrincipalV2&>(*w).RecarregarMapa(false);
    // the worker's reading waits on the lock (this database's: other tests run beside)
    const auto esperando = [&] {
        return segura
                   ->executar(QStringLiteral(
                       "select count(*) from pg_locks where not granted and relation = 'vendedor'::regclass"
                       " and database = (select oid from pg_database where datname = current_database())"))
                   .unicoValor()
                   .toInt() >= 1;
    };
    ASSERT_TRUE(QTest::qWaitFor(esperando, 5000));
    QElapsedTimer decorrido;
    decorrido.start();
    w.reset();
    EXPECT_LT(decorrido.elapsed(), 5000) << "the lock time-out is 10 s";
    segura->executar(QStringLiteral("rollback"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sessoes() == antes + 1; }, 5000));
}

// A map with no table to show says why: nothing matches the search, nothing
// in the chosen filter, or no table registered at all.
TEST_F(QuadroComAcoes, MapaVazioDizPorQue) {
    auto* lista = w->Mapa()->ListaMesas();
    EXPECT_GT(lista->Quantidade(), 0);
    w->Mapa()->BuscaMesa()->setText(QStringLiteral("zzz"));
    QApplication::processEvents();
    EXPECT_EQ(lista->Quantidade(), 0);
    EXPECT_EQ(lista->TextoVazio(), QStringLiteral("Nenhuma mesa com \"zzz\""));
    EXPECT_EQ(lista->SubtextoVazio(), QStringLiteral("Busque pelo número da mesa ou pelo nome do cliente"));
    teste::Retratar(w.get(), QStringLiteral("quadro_v2_busca_vazia"));
    w->Mapa()->BuscaMesa()->clear();
    // Every table taken: the "Livres" filter is empty.
    conn().executar(QStringLiteral("update mesa set status = 'ABERTA'"));
    w->Mapa()->RecarregarMapa(true);
    auto* livres = w->findChild<QPushButton*>(QStringLiteral("btFiltroLivres"));
    ASSERT_TRUE(livres);
    livres->click();
    QApplication::processEvents();
    EXPECT_EQ(lista->Quantidade(), 0);
    EXPECT_EQ(lista->TextoVazio(), QStringLiteral("Nenhuma mesa livre"));
    w->findChild<QPushButton*>(QStringLiteral("btFiltroTodas"))->click();
    conn().executar(QStringLiteral("update mesa set codpedido = null"));
    conn().executar(QStringLiteral("delete from mesa"));
    w->Mapa()->RecarregarMapa(true);
    QApplication::processEvents();
    EXPECT_EQ(lista->TextoVazio(), QStringLiteral("Nenhuma mesa cadastrada"));
}

// With the performance log on, opening a table and moving an item write their
// entries with their steps.
TEST_F(QuadroComAcoes, AbrirMesaETransferirItemNoLogDeDesempenho) {
    ::mesalto::teste::LogDesempenhoLigado logDesempenho;

    ASSERT_TRUE(abrirMesaLivre());
    escolherMesa(3);
    const int item = texto(QStringLiteral("select min(pp.codprodutopedido) from produtopedido pp join mesa m "
                                          "on m.codpedido = pp.codpedido where m.codmesa = 3")).toInt();
    ASSERT_GT(item, 0);
    dialogos->transferirPara = 1;
    w->Acoes()->TransferirItemDaMesa(item);
    EXPECT_EQ(w->Mapa()->CodMesaNaTela(), 1) << "the destination goes on screen";

    QFile f(logDesempenho.caminhoLog());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("Abrir mesa (V2)  ---- TOTAL"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Transferir item (V2)  ---- TOTAL"))) << log.toStdString();
    // Each entry's steps in their order.
    const QStringList passos = {QStringLiteral("dialogo + gravacao da abertura"),
                                QStringLiteral("recarregou o mapa e o consumo"), QStringLiteral("rolou ate a mesa aberta"),
                                QStringLiteral("dialogo + abertura do destino + gravacao"),
                                QStringLiteral("recarregou o mapa e foi para o destino")};
    int de = 0;
    for (const QString& p : passos) {
        const int i = log.indexOf(QStringLiteral(" ms  ") + p + QLatin1Char('\n'), de);
        EXPECT_GE(i, 0) << p.toStdString() << "\n" << log.toStdString();
        de = std::max(de, i);
    }
}

// The board shows table 3; another terminal cancels its order. F7's send,
// as the program wires it, releases nothing of the order and says why
// instead of "Produção pendente enviada.".
TEST_F(QuadroComAcoes, ProducaoPendenteDePedidoQueNaoEstaMaisAberto) {
    escolherMesa(3);
    conn().executar(QStringLiteral("update pedido set fechado = true, cancelado = true where codpedido = 30"));
    w->Mapa()->ImprimirProducaoPendente();
    EXPECT_EQ(w->UltimoAviso(), QStringLiteral("O pedido desta mesa não está mais aberto: nada foi para a produção."));
    EXPECT_EQ(texto(QStringLiteral("select coalesce(impressao, 'NULL') from produtopedido where sequencia = 106")),
              QStringLiteral("NULL"));
}

} // namespace
} // namespace mesalto::mesa_telas

// A table card's total reads whole: smaller beside the state badge, or on
// the free line above it; a bill of R$ 13.580,24 must not read "…80,24".
TEST(CardMesaV2, TotalCabeInteiro) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    f.setBold(true);
    struct Caso { const char* texto; int largura; bool encolhe; };
    for (const Caso& c : {Caso{"R$ 80,00", 80, false}, Caso{"R$ 13.580,24", 80, true}, Caso{"R$ 1.234.567,89", 150, false}, Caso{"R$ 1.234.567,89", 100, true}}) {
        const QString texto = QString::fromUtf8(c.texto);
        const QFont cabe = mesalto::mesa_telas::FonteQueCabe(f, texto, c.largura, 9);
        EXPECT_LE(QFontMetrics(cabe).horizontalAdvance(texto), c.largura) << c.texto;
        EXPECT_EQ(cabe.pixelSize() < 14, c.encolhe) << c.texto;
        EXPECT_TRUE(cabe.bold());
    }
    // never below the floor, even when nothing fits
    EXPECT_EQ(mesalto::mesa_telas::FonteQueCabe(f, QStringLiteral("R$ 999.999.999,99"), 10, 9).pixelSize(), 9);
}

// A table card is as tall as its waiter's name needs: one or two lines fit
// the design height, a longer name adds its lines, and a total that went
// above the state badge takes a line of its own.
TEST(CardMesaV2, AlturaPeloNomeDoGarcom) {
    using mesalto::mesa_telas::AlturaCardMesa;
    using mesalto::mesa_telas::kAlturaCardMesa;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    QFont f12 = f;
    f12.setPixelSize(12);
    const int linha = QFontMetrics(f12).height();
    // The waiter's room on a design card: 31 px, 7 under a total above the badge.
    const auto altura = [&](int linhas, bool acima) {
        return kAlturaCardMesa + std::max(0, linhas * linha - (acima ? 7 : 31));
    };
    const QString curto = QStringLiteral("ANA"), duas = QStringLiteral("MARIA APARECIDA GUIMARÃES"),
                  longo = QString::fromUtf8("MARIA APARECIDA GUIMARÃES WANDERLEY NUNES");
    struct Caso { QString garcom, status, total; int altura; };
    for (const Caso& c : {Caso{curto, "ABERTA", "R$ 50,00", kAlturaCardMesa},
                          Caso{QString(), "LIVRE", QString(), kAlturaCardMesa},
                          Caso{duas, "ABERTA", "R$ 50,00", kAlturaCardMesa},
                          Caso{longo, "ABERTA", "R$ 50,00", altura(3, false)},
                          Caso{curto, "PEDIU CONTA", "R$ 13.580,24", altura(1, true)},
                          Caso{longo, "PEDIU CONTA", "R$ 13.580,24", altura(3, true)}}) {
        SCOPED_TRACE((c.garcom + QLatin1Char('|') + c.total).toStdString());
        EXPECT_EQ(AlturaCardMesa(f, 176, c.garcom, c.status, c.total), c.altura);
    }
    EXPECT_GT(altura(3, false), kAlturaCardMesa);
    EXPECT_GT(altura(1, true), kAlturaCardMesa);
    // A narrower card never needs less.
    EXPECT_GE(AlturaCardMesa(f, 150, longo, QStringLiteral("ABERTA"), QStringLiteral("R$ 50,00")),
              AlturaCardMesa(f, 176, longo, QStringLiteral("ABERTA"), QStringLiteral("R$ 50,00")));
}

