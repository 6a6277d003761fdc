// The issuing object itself: what it tells of the loaded certificate, the
// loading window of the interactive mode and the configuration steps' traps.
#include "pagamento/nfce/nfce_fixture.h"

#include "plataforma/nucleo/frase_operador.h"
#include "shell/log.h"
#include "shell/seleciona_caixa.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;
using nfce::TStatusNFe;

// Drives the issuing object through its certificate accessors, its status changes and its
// construction from a bad setting. A test that changes a setting with configurar builds a new
// object afterwards and checks that one, not the object made before. Status changes go out by two
// ways, the OnProgresso callback and a loading window found through shell::JanelaCarregando(), and
// the second only appears in interactive mode. That window belongs to the shell and not to the
// object, so the tests check that it is gone after every consultation.
class ObjetoNFe : public NFCeTeste {};

TEST_F(ObjetoNFe, certificadoCarregadoDizDocumentoValidadeENumeroDeSerie) {
    auto n = novoNFe();
    EXPECT_EQ(n->Certificado_CnpjCpf(), QStringLiteral("11222333000181"));
    const QDateTime validade = n->Certificado_Date();
    ASSERT_TRUE(validade.isValid());
    EXPECT_GT(validade, QDateTime::currentDateTimeUtc());
    // Valid now and for less than three days more: the fixture's certificate has to be made close
    // to the run, since a fixed one would fail here sooner or later.
    EXPECT_LT(validade, QDateTime::currentDateTimeUtc().addDays(3));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(n->SelecionarCertificado()).hasMatch())
        << n->SelecionarCertificado().toStdString();

    // a wrong password or no certificate: nothing to tell, nothing raised
    configurar(QStringLiteral("senhapfx"), QStringLiteral("errada"));
    auto errada = novoNFe();
    EXPECT_EQ(errada->Certificado_CnpjCpf(), QString());
    EXPECT_FALSE(errada->Certificado_Date().isValid());
    EXPECT_EQ(errada->SelecionarCertificado(), QString());
    // The wrong password is still configured at this point; an empty certificate must end in the
    // same empty answer, not in an error.
    configurar(QStringLiteral("certificadopfx"), QByteArray());
    EXPECT_EQ(novoNFe()->SelecionarCertificado(), QString());
}

TEST_F(ObjetoNFe, modoInterativoMostraACargaComOTextoDoEstadoEFechaNoOcioso) {
    auto n = novoNFe();
    QStringList progresso;
    // The callback stays set for the whole test, but the list is compared only after the first
    // loop, so messages sent in interactive mode are not checked.
    n->OnProgresso = [&](nfce::TEtapaNFCe, const QString& m) { progresso << m; };
    const struct {
        TStatusNFe status;
        const char* texto;
    } casos[] = {
        {TStatusNFe::stNFeStatusServico, "Verificando Status do serviço..."},
        {TStatusNFe::stNFeRecepcao, "Enviando Dados da NFC-e..."},
        {TStatusNFe::stNFeRetRecepcao, "Recebendo Dados da NFC-e..."},
        {TStatusNFe::stNfeConsulta, "Consultando NFC-e..."},
        {TStatusNFe::stNfeCancelamento, "Enviando Cancelamento de NFC-e..."},
        {TStatusNFe::stNfeInutilizacao, "Enviando Pedido de Inutilização..."},
        {TStatusNFe::stNFeRecibo, "Consultando Recibo de Lote..."},
        {TStatusNFe::stNFeEmail, "Enviando Email..."},
        {TStatusNFe::stNFeEvento, "Enviando Evento..."},
        {TStatusNFe::stDownloadNFe, "Realizando Download NFC-e..."},
        {TStatusNFe::stAdmCSCNFCe, "Administrando CSC..."},
    };
    // not interactive: no window, the four progress messages still go out
    for (const auto& c : casos) {
        n->AoMudarStatus(c.status);
        EXPECT_EQ(shell::JanelaCarregando(), nullptr) << c.texto;
    }
    // Eleven status changes leave five entries, in the order of casos, with one text appearing
    // twice. Comparing the whole list also catches a message added for a status that should stay
    // silent, such as the cancellation.
    EXPECT_EQ(progresso, (QStringList{QStringLiteral("Verificando o serviço da SEFAZ"),
                                      QStringLiteral("Enviando a NFC-e para a SEFAZ"),
                                      QStringLiteral("Aguardando o retorno da SEFAZ"),
                                      QStringLiteral("Consultando a NFC-e na SEFAZ"),
                                      QStringLiteral("Aguardando o retorno da SEFAZ")}));

    n->ExibeStatus(true);
    for (const auto& c : casos) {
        n->AoMudarStatus(c.status);
        // ASSERT, because the lines below dereference the window. It stays open from one status to
        // the next, so each change has to replace its text.
        ASSERT_NE(shell::JanelaCarregando(), nullptr) << c.texto;
        EXPECT_TRUE(shell::JanelaCarregando()->isVisible());
        EXPECT_EQ(shell::JanelaCarregando()->Mensagem()->text(), QString::fromUtf8(c.texto));
    }
    // Idle is what closes the window. Interactive mode itself is still on, so the consultation
    // below opens and closes a window of its own.
    n->AoMudarStatus(TStatusNFe::stIdle);
    EXPECT_EQ(shell::JanelaCarregando(), nullptr);

    // a real consultation of the service leaves no window behind
    EXPECT_TRUE(n->StatusServico());
    EXPECT_EQ(shell::JanelaCarregando(), nullptr);
    // created interactive, the same
    nfce::TqvNFe interativo(conn(), *servicos, opcoes, true);
    // Here the constructor's last argument turns the mode on, with no call to ExibeStatus.
    EXPECT_TRUE(interativo.StatusServico());
    EXPECT_EQ(shell::JanelaCarregando(), nullptr);
}

TEST_F(ObjetoNFe, falhaDeConfiguracaoVemComAEtapaENoLogDeErros) {
    configurar(QStringLiteral("webservicestentativas"), QStringLiteral("tres"));
    try {
        novoNFe();
        // FAIL leaves the test at once, so the log below is read only after the expected error was
        // raised.
        FAIL() << "configuração inválida aceita";
    } catch (const erros::ErroOperador& e) {
        // the setting's own sentence for the operator; the stage is in the log
        EXPECT_EQ(e.frase(), QStringLiteral("'tres' não é um número válido para webservicestentativas"));
    }
    QFile log(shell::caminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The whole log is read and searched, as other entries may surround this one; the check for
    // the secret therefore covers everything written to it.
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("qvNFe.ConfiguraWebServices"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("'tres' não é um número válido para webservicestentativas")));
    // the secrets of the row stay out of the log
    EXPECT_FALSE(texto.contains(QStringLiteral("CSC-DE-TESTE-123")));
}
