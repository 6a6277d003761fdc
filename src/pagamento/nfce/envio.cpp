// The receipt delivered by e-mail and through the messaging service.
#include "pagamento/nfce/qvnfe.h"

#include "domain/controllers/cliente.h"
#include "domain/controllers/config_chave.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/fiscal/chave.h"
#include "plataforma/http/http.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/dialogos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace mesalto::nfce {

namespace {

// The service's public address when the setting is empty.
const char* const EnderecoVozzi = "https://api.vozzi.com.br";

// Fills the markers of the subject and body in the caller's copy of the text, ignoring case, so
// "NFC-e [N]" becomes "NFC-e 123" for sale number 123. The escaping matters: unescaped, "[n]"
// would be a character class and replace each letter n. Replacements run one after another over
// the whole text. The result must have a row, which enviarEmail checks first.
QString trocarMarcadores(QString texto, const bd::Resultado& v, const QString& chave) {
    const auto trocar = [&](const char* marca, const QString& valor) {
        texto.replace(QRegularExpression(QRegularExpression::escape(QLatin1String(marca)),
                                         QRegularExpression::CaseInsensitiveOption),
                      valor);
    };
    trocar("[n]", v.valor(0, "numeronf").toString());
    trocar("[vt]", QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), v.valor(0, "valortotalnf").toDouble()));
    trocar("[ca]", chave);
    trocar("[h]", v.valor(0, "horasaida").toString());
    trocar("[d]", v.valor(0, "datasaida").toDate().toString(QStringLiteral("dd/MM/yyyy")));
    return texto;
}

} // namespace

// Checks the settings and leaves the sending to enviarEmail. The outcome is always returned as
// text and is shown only when m_exibeStatus is on. The password is tested without trimming, since
// spaces can belong to it.
QString TqvNFe::EnviarEmail(int CodVenda, const QString& aEmail) {
    // a missing configuration is answered, never shown
    if (m_config.emailhost.trimmed().isEmpty() || m_config.emailport.trimmed().isEmpty() ||
        m_config.emailuser.trimmed().isEmpty() || m_config.emailpass.isEmpty())
        return QStringLiteral("E-Mail Não Configurado");
    const QString r = enviarEmail(CodVenda, aEmail);
    if (m_exibeStatus && !r.trimmed().isEmpty()) exibir(r);
    return r;
}

// Finds the address, builds the message with the PDF and sends it. Standard exceptions are
// recorded and turned into the returned text, so the caller has to read the text to know how it
// went. An empty return means the user gave up at the address prompt.
QString TqvNFe::enviarEmail(int CodVenda, const QString& aEmail) {
    Ocioso ocioso{*this};
    QString resultado;
    try {
        const NFce n = TController_NFce(m_c).BuscarNFcePorVenda(CodVenda);
        const auto v = m_c.executar(QStringLiteral("SELECT numeronf, valortotalnf, horasaida, datasaida, codcliente "
                                                   "FROM venda WHERE codvenda = :cv"),
                                    {{"cv", CodVenda}});
        const QString chave = n.chnfe.trimmed();
        // Besides requiring the access key, this guarantees the sale row that the reads of v below
        // rely on.
        if (chave.isEmpty() || !v.linhas())
            return QStringLiteral("Não e Possível Enviar E-mail, NFC-e sem Chave de Acesso");
        QString endereco = aEmail.trimmed();
        if (endereco.isEmpty()) {
            // With no address given, an unattended run stops here instead of opening a prompt. An
            // interactive one asks, offering the customer's registered address.
            if (!interativo()) return QStringLiteral("E-mail não informado");
            const int codCliente = v.valor(0, "codcliente").toInt();
            domain::TController_Cliente clientes(m_c);
            const QString cadastrado = clientes.Email(codCliente).trimmed();
            endereco = cadastrado;
            if (!perguntar(QStringLiteral("E-Mail De Destino"), QStringLiteral("E-Mail"), endereco, 0)) return {};
            endereco = endereco.trimmed();
            // the customer's column holds 40 characters: a longer address is used for this
            // sending only, never stored cut
            if (codCliente > 0 && !endereco.isEmpty() && endereco != cadastrado && endereco.size() <= 40 &&
                shell::ExibirMensagem(QStringLiteral("Deseja salvar o e-mail no cadastro do cliente?"),
                                      shell::TTipoAlerta::TASimNao))
                clientes.GravarEmail(codCliente, endereco);
            // Tested after the prompt, because the user may confirm a blank field.
            if (endereco.isEmpty()) return QStringLiteral("E-mail não informado");
        }

        http::ConfigSmtp smtp;
        smtp.host = m_config.emailhost.trimmed();
        bool ok = false;
        smtp.porta = m_config.emailport.trimmed().toInt(&ok);
        if (!ok) return QStringLiteral("Porta do servidor de e-mail inválida: ") + m_config.emailport;
        smtp.usuario = m_config.emailuser.trimmed();
        smtp.senha = m_config.emailpass;
        smtp.ssl = m_config.emailssl;
        smtp.caBundle = m_opcoes.caBundleServicos;

        http::MensagemEmail m;
        // Some servers take a login that is not an address; the emitter's own e-mail is then the
        // sender.
        m.remetente = smtp.usuario.contains(QLatin1Char('@')) ? smtp.usuario : m_emitente.email.trimmed();
        m.nomeRemetente = m_emitente.razaosocial;
        m.destinatarios << endereco;
        m.assunto = trocarMarcadores(m_config.emailassunto, v, chave);
        m.texto = trocarMarcadores(m_config.emailmsg, v, chave);
        http::AnexoEmail pdf;
        pdf.nome = fiscal::chaveParaArquivo(chave) + QStringLiteral("-nfe.pdf");
        // The PDF is rendered before the connection is made. If that throws, no message goes out,
        // unlike in EnviarWhatsapp, where the text is sent without the attachment.
        pdf.conteudo = getPDFCupomNormal(CodVenda);
        pdf.tipo = "application/pdf";
        m.anexos.push_back(std::move(pdf));
        AoMudarStatus(TStatusNFe::stNFeEmail);
        const http::ResultadoEmail r = http::enviarEmail(smtp, m);
        resultado = r.ok ? QStringLiteral("Email Enviado Com Sucesso!") : r.erro;
    } catch (const std::exception& e) {
        resultado = erros::RegistrarErroOperador(e, QStringLiteral("TqvNFe.enviarEmail"));
    }
    return resultado;
}

// Takes the configured address, or the default when it is blank, and strips all trailing slashes
// so that the path is not joined with a double one.
QString TqvNFe::UrlEnvioWhatsapp() {
    QString base = domain::TController_Config(m_c)
                       .LerConfig(0, QStringLiteral("vozzi"), QStringLiteral("url"), QString())
                       .trimmed();
    if (base.isEmpty()) base = QString::fromLatin1(EnderecoVozzi);
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + QStringLiteral("/api/messages/send");
}

// Sends the sale number as text, with the PDF attached when it could be produced. Every outcome,
// including a standard exception, comes back as text, and "Enviado" is the only one that means
// success.
QString TqvNFe::EnviarWhatsapp(int CodVenda, const QString& WhatsApp) {
    try {
        const QString token = m_config.tokenapiwhatsapp.trimmed();
        if (token.isEmpty()) return QStringLiteral("Token Não Configurado");
        const QString numero = fiscal::somenteDigitos(WhatsApp);
        if (numero.isEmpty()) return QStringLiteral("Informe um número de WhatsApp para o envio.");
        const auto v = m_c.executar(QStringLiteral("SELECT numeronf FROM venda WHERE codvenda = :cv"),
                                    {{"cv", CodVenda}});
        const QString nNF = v.linhas() ? v.valor(0, 0).toString() : QString();

        http::Requisicao req;
        req.metodo = "POST";
        req.url = UrlEnvioWhatsapp();
        // the bearer token never travels in clear
        if (!req.url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            return QStringLiteral("O endereço do serviço de mensagens precisa usar HTTPS: ") + req.url;
        req.cabecalhos.append({"Authorization", "Bearer " + token.toUtf8()});
        req.caBundle = m_opcoes.caBundleServicos;
        // The country code 55 is put in front of whatever digits were given, so the number must
        // come with its area code but without the 55.
        req.formulario.push_back({"number", "55" + numero.toUtf8(), {}, {}});
        req.formulario.push_back({"body", ("NFC-e: " + nNF).toUtf8(), {}, {}});
        // the message goes even when the receipt could not be rendered
        QTemporaryDir pasta;
        // An empty name means there is nothing to attach. The temporary folder is declared outside
        // the inner block because the file must still exist when the request runs; the folder is
        // removed when it goes out of scope.
        QString arquivo;
        try {
            const QByteArray pdf = getPDFCupomNormal(CodVenda);
            const QString chave = TController_NFce(m_c).ChaveNFceVenda(CodVenda).trimmed();
            // The key becomes the file name only if it is valid; otherwise a fixed name is used.
            arquivo = pasta.filePath((fiscal::chaveValida(chave) ? chave : QStringLiteral("nfce")) + "-nfe.pdf");
            QFile f(arquivo);
            // A write that falls short clears the name, so a truncated PDF is not attached.
            if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) arquivo.clear();
        } catch (const bd::ErroBD&) {
            // Database errors are passed on to the outer handler and cancel the sending. Other
            // failures in rendering only drop the attachment.
            throw;
        } catch (const std::exception&) {
            arquivo.clear();
        }
        if (!arquivo.isEmpty() && QFile::exists(arquivo))
            req.formulario.push_back({"medias", {}, arquivo, "application/pdf"});
        const http::Resposta r = http::executar(req);
        // A request that never completed returns the transport error. One that was answered counts
        // as sent with status 200 alone; any other status returns its own text.
        if (!r.transportou()) return r.erro;
        return r.status == 200 ? QStringLiteral("Enviado") : r.textoStatus;
    } catch (const std::exception& e) {
        return erros::RegistrarErroOperador(e, QStringLiteral("TqvNFe.EnviarWhatsapp"));
    }
}

} // namespace mesalto::nfce
