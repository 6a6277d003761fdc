/*
 * Drives cancellation, voiding and consultation of one sale's NFC-e against the fake authority,
 * then reads the database, the recorded service calls and the last request sent to see what each
 * answer changed. A test usually authorises the sale first, sets the code and reason the fake will
 * give, and runs the operation on a newly built issuing object. An accepted event must move the
 * receipt's status and undo the sale, while a refused one must leave both as they were. The
 * current sale, the fake and the list of service calls are shared state, so that list is emptied
 * before the step whose effects are checked. Interactive tests install their prompt handler before
 * the call, because the prompt opens and is answered inside it.
 */
#include "pagamento/nfce/nfce_fixture.h"
#include "pagamento/nfce/prompt_teste.h"

#include "plataforma/fiscal/chave.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/alerta.h"
#include "shell/dialogos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;

class Eventos : public NFCeTeste {
protected:
    // Reads the column for whatever sale is in venda at the time of the call, so a loop that puts
    // a new sale in venda needs no other change.
    QString nfce(const char* coluna) {
        return valor(QStringLiteral("SELECT %1 FROM nfce WHERE codvenda = :v").arg(QLatin1String(coluna)),
                     {{"v", venda}});
    }
    // Takes the newest stored document of the sale; codxmlvenda decides between rows that carry
    // the same data value.
    QString ultimoXml(const char* coluna) {
        return valor(QStringLiteral("SELECT %1 FROM xmlvenda WHERE codvenda = :v ORDER BY data DESC, codxmlvenda DESC "
                                    "LIMIT 1").arg(QLatin1String(coluna)),
                     {{"v", venda}});
    }
    // Brings the sale to an authorised receipt and then forgets the service calls made on the way,
    // so that later checks on chamadas see only what the event under test caused.
    void autorizar() {
        int v = venda;
        ASSERT_TRUE(novoNFe()->Transmitir(v, false));
        servicos->chamadas.clear();
    }
    // The calls that undo a sale, written as the service double records them: for sale 7 the first
    // is "voltarEstoque 7". The text is built from the current venda, so call it after venda is
    // set. Tests look for each entry by presence, so their order is not checked.
    const QStringList desfazer() const {
        return {QStringLiteral("voltarEstoque %1").arg(venda), QStringLiteral("desvincularVenda %1").arg(venda),
                QStringLiteral("cancelarPagamentos %1").arg(venda)};
    }
};

// Follows one accepted cancellation through every place it must reach: the receipt, the sale with
// its reason, the authority's own record, the event sent, the stored document and the undoing
// calls.
TEST_F(Eventos, cancelamentoAceitoCom135DesfazAVenda) {
    autorizar();
    const QString chave = nfce("chnfe");
    EXPECT_EQ(novoNFe()->CancelarVenda(venda, QStringLiteral("Cliente desistiu da compra")), "");
    EXPECT_EQ(nfce("status"), "Cancelada");
    EXPECT_EQ(nfce("cstat"), "135");
    EXPECT_EQ(valor("SELECT dfe_status FROM venda WHERE codvenda = :v", {{"v", venda}}), "Cancelada");
    EXPECT_EQ(valor("SELECT justificativacancelamento FROM venda WHERE codvenda = :v", {{"v", venda}}),
              "Cliente desistiu da compra");
    // The fake's own record moves to 101, which shows that the event reached it and that the local
    // rows were not changed alone.
    EXPECT_EQ(sefaz->situacao(chave), 101);
    const QByteArray evento = sefaz->ultimaMensagem("NFeRecepcaoEvento4");
    EXPECT_TRUE(evento.contains("<tpEvento>110111</tpEvento>"));
    EXPECT_TRUE(evento.contains("<xJust>Cliente desistiu da compra</xJust>"));
    // The event has to cite the protocol that authorised this key, so the expected value comes
    // from the fake and not from the local row.
    EXPECT_TRUE(evento.contains(("<nProt>" + sefaz->protocolo(chave) + "</nProt>").toLatin1()));
    EXPECT_EQ(ultimoXml("status"), "Cancelada");
    for (const QString& c : desfazer()) EXPECT_TRUE(servicos->chamadas.contains(c)) << c.toStdString();
}

TEST_F(Eventos, cancelamentoRecusadoNaoMexeNaVenda) {
    // Nothing has been issued yet, so there is no key to cancel. This refusal comes back as the
    // returned text, whereas the authority's refusals below arrive as exceptions.
    EXPECT_EQ(novoNFe()->CancelarVenda(venda, QStringLiteral("Cliente desistiu da compra")),
              "Impossível Cancelar NFC-e Sem Chave de Acesso!");
    autorizar();
    // A reason of spaces alone counts as missing, even though the string is not empty.
    EXPECT_EQ(novoNFe()->CancelarVenda(venda, QStringLiteral("  ")), "Motivo do Cancelamento não Informado!");
    sefaz->codigoEvento = 501;
    sefaz->motivoEvento = QStringLiteral("Rejeicao: Prazo de cancelamento superior ao previsto na Legislacao");
    // the operator's way: justification typed in the prompt, the refusal shown
    // in the system's alert as a screen shows a caught error
    shell::TDialogosQt reais;
    // Real dialogs are needed here because the alert is later looked up among the application's
    // windows. They are declared before the scope that refers to them, so they outlive it.
    shell::EscopoDialogos escopo(&reais);
    AoAbrirPrompt([](shell::TFObterCampo& p) {
        p.Edit1()->setText(QStringLiteral("Cliente desistiu da compra"));
        p.BtnConfirmar()->click();
    });
    QString naJanela;
    try {
        auto nfe = novoNFe();
        nfe->ExibeStatus(true);
        nfe->CancelarVenda(venda, QString());
        ADD_FAILURE() << "a recusa da autoridade deveria chegar ao chamador";
    } catch (const std::exception& e) {
        // The timer must be running before ExibirMensagem is called, since the alert is found,
        // read and closed while that call is in progress. It looks every 10 ms until a visible
        // alert turns up.
        auto* t = new QTimer;
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [t, &naJanela] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* a = qobject_cast<shell::TFAlerta*>(w); a && a->isVisible()) {
                    t->stop();
                    // deleteLater is used because this code runs from the timer's own signal,
                    // where deleting it directly would destroy the sender in the middle of its
                    // call.
                    t->deleteLater();
                    naJanela = a->Texto()->text();
                    // The text is copied before Escape goes to the alert, so it does not depend on
                    // the window surviving the key.
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(a, &esc);
                    return;
                }
        });
        t->start();
        shell::ExibirMensagem(erros::TextoErroOperador(e));
    }
    EXPECT_EQ(naJanela, QString::fromUtf8("Ocorreu o seguinte erro ao cancelar a nota fiscal eletrônica:\r\nCódigo:501\r\n"
                                          "Motivo: Rejeicao: Prazo de cancelamento superior ao previsto na Legislacao"));
    EXPECT_EQ(nfce("status"), "Transmitida");
    // The list was emptied by autorizar, so an empty list here means the refused event returned no
    // stock and cancelled no payments.
    EXPECT_TRUE(servicos->chamadas.isEmpty());
    // the whole lot refused: its status and the authority's reason
    sefaz->codigoLoteEvento = 215;
    sefaz->motivoLoteEvento = QStringLiteral("Rejeicao: Falha no schema XML");
    try {
        novoNFe()->CancelarVenda(venda, QStringLiteral("Cliente desistiu da compra"));
        ADD_FAILURE() << "a recusa do lote deveria chegar ao chamador";
    } catch (const std::exception& e) {
        // A refusal of the lot gives a different text from a refusal of the event: it lists lot,
        // environment and organ before the status and reason.
        EXPECT_EQ(erros::TextoErroOperador(e),
                  QString::fromUtf8("Ocorreram erros ao tentar efetuar o cancelamento:\r\nLote: 1\r\nAmbiente: "
                                    "Homologação\r\nOrgao: 35\r\n\r\nStatus: 215\r\nMotivo: Rejeicao: Falha no schema XML"));
    }
    EXPECT_EQ(nfce("status"), "Transmitida");
    EXPECT_TRUE(servicos->chamadas.isEmpty());
    // A sale number well past the current one gets the same answer as a sale without a key.
    EXPECT_EQ(novoNFe()->CancelarVenda(venda + 99, QStringLiteral("Cliente desistiu da compra")),
              "Impossível Cancelar NFC-e Sem Chave de Acesso!");
}

TEST_F(Eventos, inutilizacaoDoNumeroDaVenda) {
    // In each case, protocolo tells the fake whether to answer with a protocol, aplica says
    // whether the sale must end up voided, and a null nprot accepts any protocol that is not
    // empty.
    struct Caso { int codigo; const char* motivo; bool protocolo; bool aplica; const char* nprot; };
    // Code 563 is a rejection that still counts as voided, because the number was voided before.
    // Its answer carries no protocol, so 123456789 has to be taken from the text of the reason.
    // Code 241 means the number was used, and changes nothing.
    const Caso casos[] = {
        {102, "Inutilizacao de numero homologado", true, true, nullptr},
        {563, "Rejeicao: Ja existe pedido de inutilizacao com a mesma faixa (nProt: 123456789)", false, true,
         "123456789"},
        {241, "Rejeicao: Um numero da faixa ja foi utilizado", false, false, nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        // Each case gets its own sale and an empty call list, so a sale voided by one case cannot
        // satisfy the checks of the next.
        venda = inserirVenda();
        servicos->chamadas.clear();
        sefaz->codigoInutilizacao = caso.codigo;
        sefaz->motivoInutilizacao = QString::fromLatin1(caso.motivo);
        sefaz->inutilizacaoComProtocolo = caso.protocolo;
        auto nfe = novoNFe();
        EXPECT_EQ(nfe->InutilizaVenda(venda, QStringLiteral("Numeracao pulada por falha")), caso.aplica);
        const QByteArray pedido = sefaz->ultimaMensagem("NFeInutilizacao4");
        EXPECT_TRUE(pedido.contains(("<nNFIni>" + QString::number(numeroDaVenda(venda)) + "</nNFIni>").toLatin1()));
        // On a refusal the receipt keeps an empty status, nothing is undone, and the authority's
        // code leads the message; the checks for a voided sale are then skipped.
        if (!caso.aplica) {
            EXPECT_EQ(nfce("status"), "");
            EXPECT_TRUE(servicos->chamadas.isEmpty());
            EXPECT_TRUE(nfe->UltimaMensagem().startsWith("241 - "));
            continue;
        }
        EXPECT_EQ(nfce("status"), "Inutilizada");
        EXPECT_EQ(nfce("cstat"), QString::number(caso.codigo));
        if (caso.nprot) EXPECT_EQ(nfce("nprot"), caso.nprot);
        else EXPECT_FALSE(nfce("nprot").isEmpty());
        EXPECT_EQ(valor("SELECT dfe_status FROM venda WHERE codvenda = :v", {{"v", venda}}), "Inutilizada");
        EXPECT_EQ(ultimoXml("status"), "Inutilizada");
        for (const QString& c : desfazer()) EXPECT_TRUE(servicos->chamadas.contains(c)) << c.toStdString();
    }
}

// A transmitted receipt is refused locally: the count of zero requests proves that the authority
// was never asked.
TEST_F(Eventos, inutilizacaoRecusadaParaNotaTransmitida) {
    autorizar();
    auto nfe = novoNFe();
    EXPECT_FALSE(nfe->InutilizaVenda(venda, QStringLiteral("Numeracao pulada por falha")));
    EXPECT_EQ(nfe->UltimaMensagem(), "Impossível Inutilizar NFC-e Transmitida");
    EXPECT_EQ(sefaz->pedidos("NFeInutilizacao4"), 0);
}

// Voiding a range belongs to no sale: the protocol and reason come back through the last two
// arguments, and no nfce row is created.
TEST_F(Eventos, inutilizacaoDeFaixa) {
    QString protocolo, motivo;
    EXPECT_TRUE(novoNFe()->InutilizarFaixa(1, 10, 20, QStringLiteral("Faixa pulada na numeracao"), protocolo, motivo));
    EXPECT_FALSE(protocolo.isEmpty());
    EXPECT_EQ(motivo, "Inutilizacao de numero homologado");
    EXPECT_TRUE(sefaz->ultimaMensagem("NFeInutilizacao4").contains("<nNFFin>20</nNFFin>"));
    EXPECT_EQ(contar("SELECT count(*) FROM nfce"), 0);
}

// Discarding is a purely local step: the voiding and event requests add up to zero, yet the sale
// is undone just as after an accepted cancellation.
TEST_F(Eventos, contingenciaDescartadaLocalmente) {
    EXPECT_TRUE(novoNFe()->InutilizaContingencia(venda, QStringLiteral("Nota offline nunca transmitida")));
    EXPECT_EQ(nfce("status"), "Contingência Inut.");
    EXPECT_EQ(sefaz->pedidos("NFeInutilizacao4") + sefaz->pedidos("NFeRecepcaoEvento4"), 0);
    for (const QString& c : desfazer()) EXPECT_TRUE(servicos->chamadas.contains(c)) << c.toStdString();
}

TEST_F(Eventos, consultaDeChaveDesconhecidaNaoMudaNada) {
    autorizar();
    const QString chave = nfce("chnfe");
    sefaz->registrar(chave, 0, QString());
    // the fake forgets it: the authority answers 217
    sefaz = std::make_unique<AutoridadeFalsa>();
    // The addresses are set again after the fake is replaced and before the issuing object is
    // built, so that the consultation reaches the new one.
    apontarEnderecos("SP");
    auto nfe = novoNFe();
    // An unknown key makes the consultation fail with 217 in the message only; the receipt keeps
    // the status and the code 100 from its authorisation.
    EXPECT_FALSE(nfe->Consultar(venda, false));
    EXPECT_TRUE(nfe->UltimaMensagem().startsWith("217 - "));
    EXPECT_EQ(nfce("status"), "Transmitida");
    EXPECT_EQ(nfce("cstat"), "100");
}

TEST_F(Eventos, consultaTrazDeVoltaNotaCanceladaQueAAutoridadeAutorizou) {
    autorizar();
    const QString chave = nfce("chnfe");
    // Only the local row is changed, so the database says cancelled while the fake still holds the
    // key as authorised. The consultation must settle the difference in the authority's favour.
    conn().executar("UPDATE nfce SET status = 'Cancelada', cstat = '135' WHERE codvenda = :v", {{"v", venda}});
    EXPECT_TRUE(novoNFe()->Consultar(venda, true));
    EXPECT_EQ(nfce("status"), "Transmitida");
    EXPECT_EQ(nfce("cstat"), "100");
    EXPECT_EQ(nfce("nprot"), sefaz->protocolo(chave));
    // Coming back from cancelled means the goods are sold after all, so the stock has to be taken
    // down again.
    EXPECT_TRUE(servicos->chamadas.contains(QStringLiteral("baixarEstoqueNovamente %1").arg(venda)));
    EXPECT_EQ(ultimoXml("valido"), "false");
    // and a cancellation found by consultation undoes the sale
    sefaz->registrar(chave, 101, sefaz->protocolo(chave));
    // Emptied between the two consultations, so the undoing calls checked below can only come from
    // the second.
    servicos->chamadas.clear();
    EXPECT_TRUE(novoNFe()->Consultar(venda, false));
    EXPECT_EQ(nfce("status"), "Cancelada");
    for (const QString& c : desfazer()) EXPECT_TRUE(servicos->chamadas.contains(c)) << c.toStdString();
}

// Interactive: the justification comes from the operator's prompt (15
// characters at least) and is what the event carries and the sale keeps; the
// authority's answer reaches the operator. Cancelling the prompt sends nothing.
TEST_F(Eventos, cancelamentoInterativoPedeAJustificativa) {
    autorizar();
    const QString chave = nfce("chnfe");
    // Messages are recorded here for the whole test, so the positions 0 and 1 checked further down
    // rely on the cancelled prompt having added none.
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);

    QString titulo, rotulo, oferecido;
    AoAbrirPrompt([&](shell::TFObterCampo& p) {
        titulo = p.windowTitle();
        rotulo = p.lbTitulo()->text();
        oferecido = p.Edit1()->text();
        p.Edit1()->setText(QStringLiteral("  "));
        p.BtnCancelar()->click();
    });
    auto nfe = novoNFe();
    nfe->ExibeStatus(true);
    // With ExibeStatus on, the reason passed in is only offered as the prompt's initial text.
    // Cancelling returns an empty string, just as success does, so the status, the absence of an
    // event and the absence of messages are what tell the two apart.
    EXPECT_EQ(nfe->CancelarVenda(venda, QStringLiteral("Mesa fechada por engano")), QString());
    EXPECT_EQ(titulo, QStringLiteral("Cancelamento NFC-e"));
    EXPECT_EQ(rotulo, QStringLiteral(" Justificativa:"));
    EXPECT_EQ(oferecido, QStringLiteral("Mesa fechada por engano"));
    EXPECT_EQ(nfce("status"), "Transmitida");
    EXPECT_TRUE(sefaz->ultimaMensagem("NFeRecepcaoEvento4").isEmpty());
    EXPECT_TRUE(dialogos.Mensagens.isEmpty());

    AoAbrirPrompt([&](shell::TFObterCampo& p) {
        p.Edit1()->setText(QStringLiteral("curta demais!!"));  // 14 characters: the prompt stays
        p.BtnConfirmar()->click();
        // The first click must leave the prompt open; only then can the same prompt take the
        // longer text and be confirmed again.
        ASSERT_TRUE(p.isVisible());
        p.Edit1()->setText(QStringLiteral("Cliente trocou o pedido inteiro"));
        p.BtnConfirmar()->click();
    });
    // ExibeStatus is set on each new object, because the setting made on the previous one does not
    // carry over to it.
    nfe = novoNFe();
    nfe->ExibeStatus(true);
    EXPECT_EQ(nfe->CancelarVenda(venda, QString()), QString());
    EXPECT_EQ(nfce("status"), "Cancelada");
    EXPECT_TRUE(sefaz->ultimaMensagem("NFeRecepcaoEvento4").contains("<xJust>Cliente trocou o pedido inteiro</xJust>"));
    EXPECT_EQ(valor("SELECT justificativacancelamento FROM venda WHERE codvenda = :v", {{"v", venda}}),
              "Cliente trocou o pedido inteiro");
    // Two messages in order: the minimum length warning from the first click, then the authority's
    // answer, which must match UltimaMensagem.
    ASSERT_EQ(dialogos.Mensagens.size(), 2);
    EXPECT_EQ(dialogos.Mensagens[0].Texto, QString::fromUtf8("O Tamanho Mínimo para este campo e: 15"));
    EXPECT_TRUE(dialogos.Mensagens[1].Texto.startsWith(QStringLiteral("135 - "))) << dialogos.Ultimo().toStdString();
    EXPECT_EQ(dialogos.Mensagens[1].Tipo, shell::TTipoAlerta::TAPressioneESC);
    EXPECT_EQ(nfe->UltimaMensagem(), dialogos.Mensagens[1].Texto);

    // A refusal is shown as well as answered.
    nfe = novoNFe();
    nfe->ExibeStatus(true);
    // The sale is already cancelled by now, so this attempt is turned down, and the text must be
    // both returned and shown.
    EXPECT_EQ(nfe->CancelarVenda(venda, QStringLiteral("Cliente desistiu da compra")),
              QString::fromUtf8("Impossível Cancelar NFC-e Não Transmitida!"));
    EXPECT_EQ(dialogos.Ultimo(), QString::fromUtf8("Impossível Cancelar NFC-e Não Transmitida!"));
}

// Voiding with ExibirRetorno and no justification asks for one, offering the
// sale's stored reason; without ExibirRetorno nothing is asked.
TEST_F(Eventos, inutilizacaoComRetornoPedeAJustificativa) {
    conn().executar(QStringLiteral("UPDATE venda SET justificativacancelamento = 'Queda de energia no caixa' "
                                   "WHERE codvenda = :v"),
                    {{"v", venda}});
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    // Without the third argument an empty reason simply fails, even though the sale has one
    // stored.
    EXPECT_FALSE(novoNFe()->InutilizaVenda(venda, QString()));
    EXPECT_NE(nfce("status"), "Inutilizada");

    QString oferecido;
    AoAbrirPrompt([&](shell::TFObterCampo& p) {
        oferecido = p.Edit1()->text();
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Inutilizar NFC-e"));
        p.BtnCancelar()->click();
    });
    // The third argument opens the prompt with the stored reason in it; cancelling answers false
    // and leaves the receipt unvoided.
    EXPECT_FALSE(novoNFe()->InutilizaVenda(venda, QString(), true));
    EXPECT_EQ(oferecido, QStringLiteral("Queda de energia no caixa"));
    EXPECT_NE(nfce("status"), "Inutilizada");

    AoAbrirPrompt([&](shell::TFObterCampo& p) {
        p.Edit1()->setText(QStringLiteral("Sistema caiu antes do envio"));
        p.BtnConfirmar()->click();
    });
    auto nfe = novoNFe();
    nfe->ExibeStatus(true);
    EXPECT_TRUE(nfe->InutilizaVenda(venda, QString(), true));
    EXPECT_EQ(nfce("status"), "Inutilizada");
    // The typed reason replaces the one stored at the start of the test.
    EXPECT_EQ(valor("SELECT justificativacancelamento FROM venda WHERE codvenda = :v", {{"v", venda}}),
              "Sistema caiu antes do envio");
    EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("102 - "))) << dialogos.Ultimo().toStdString();
}
