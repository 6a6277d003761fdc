/*
 * Builds the subjects and bodies of the closing e-mails and sends them once a closing report file
 * is ready. InstalarEmailFechamento puts a TEmailFechamento behind the handler that the closing
 * report code calls with the movement and the file path. EnviarEmailFechamento then reads the
 * settings, opens the password, reads the movement's period, sends the operator's report and asks
 * g_relatorios for the other reports of that period. Those need DefinirRelatoriosFechamentoEmail
 * to have been called before; with no provider set, the method ends after the operator's e-mail.
 */
#include "pagamento/caixa/email_fechamento.h"

#include "pagamento/caixa/fechamento_operador.h"

#include <memory>

#include "orm/valores.h"
#include "plataforma/nucleo/relogio.h"
#include "plataforma/seguranca/cofre.h"
#include "shell/email.h"
#include "shell/log.h"

namespace mesalto::pagamento::caixa {

namespace {

// Not owned: whoever sets it keeps the object alive for as long as a close can still send.
IRelatoriosFechamentoEmail* g_relatorios = nullptr;

const QString Credito = QStringLiteral("Mesalto - sistema para restaurantes");
const QString Quebra = QStringLiteral("\r\n");

// The five breaks after fim end its line and leave four blank lines above Credito.
QString corpo(const QString& primeira, const QString& rotuloInicio, const QString& inicio, const QString& rotuloFim,
              const QString& fim) {
    return primeira + Quebra + rotuloInicio + inicio + Quebra + rotuloFim + fim + Quebra.repeated(5) + Credito;
}

// An invalid QDateTime gives an empty text, so the label in the body then has nothing after it.
QString data(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

} // namespace

TTextoEmail TextoEmailOperador(const QString& Operador, const QString& Inicio, const QString& Fim) {
    return {QStringLiteral("Fechamento do Operador ") + Operador + QStringLiteral(" ás ") + Fim,
            corpo(QStringLiteral("Segue Anexo Relatório de Fechamento de Operador"),
                  QStringLiteral("Data / Hora Abertura : "), Inicio, QStringLiteral("Data / Hora Fechamento : "), Fim)};
}

TTextoEmail TextoEmailMovimentoGeral(const QString& Inicio, const QString& Fim) {
    return {QStringLiteral("Movimento Geral até ") + Fim,
            corpo(QStringLiteral("Segue Anexo Relatório de Fechamento"), QStringLiteral("Data / Hora Abertura : "),
                  Inicio, QStringLiteral("Data / Hora Fechamento : "), Fim)};
}

// PorValor picks the word used in both the subject and the body, so the caller has to pair it with
// the file of the same curve.
TTextoEmail TextoEmailCurvaABC(bool PorValor, const QString& Inicio, const QString& Fim) {
    const QString tipo = PorValor ? QStringLiteral("Valor") : QStringLiteral("Quantidade");
    return {QStringLiteral("Curva ABC por ") + tipo + QStringLiteral(" - de ") + Inicio + QStringLiteral(" até ") + Fim,
            corpo(QStringLiteral("Segue Anexo Relatório de Curva ABC por ") + tipo,
                  QStringLiteral("Data / Hora Inicial : "), Inicio, QStringLiteral("Data / Hora Final : "), Fim)};
}

void DefinirRelatoriosFechamentoEmail(IRelatoriosFechamentoEmail* r) { g_relatorios = r; }

void InstalarEmailFechamento(bd::Conexao& c) {
    // The lambda holds the shared_ptr, so the object lives as long as the installed handler does.
    // The object itself keeps a reference to c, which therefore has to outlive the handler.
    auto email = std::make_shared<TEmailFechamento>(c);
    DefinirEnvioEmailFechamento([email](int m, const QString& arquivo) { email->EnviarEmailFechamento(m, arquivo); });
}

void TEmailFechamento::EnviarEmailFechamento(int CodMovimento, const QString& CaminhoArquivo) {
    // Read by position below: 0 is the main switch, 1 to 6 the mail account, 7 to 10 one switch
    // per report, 11 the row's code, needed to open the password. A column put in the middle moves
    // the indexes after it.
    const auto cfg = m_c.executar(QStringLiteral(
        "select coalesce(restenviarfechamentoporemail, false), trim(coalesce(restemailhost, '')), "
        "trim(coalesce(restemailport, '')), trim(coalesce(restemailuser, '')), coalesce(restemailpass, ''), "
        "coalesce(restemailssl, false), trim(coalesce(restemaildestinatario, '')), "
        "coalesce(restenviarreloperador, false), coalesce(restenviarrelfechamento, false), "
        "coalesce(restenviarrelacbpreco, false), coalesce(restenviarrelabcquantidade, false), codconfiguracao "
        "from configuracao2 order by codconfiguracao limit 1"));
    if (!cfg.linhas() || !cfg.valor(0, 0).toBool())
        return;
    const QString host = cfg.valor(0, 1).toString(), porta = cfg.valor(0, 2).toString(),
                  usuario = cfg.valor(0, 3).toString(), destinatario = cfg.valor(0, 6).toString();
    const bool ssl = cfg.valor(0, 5).toBool();
    // The trim only tests for a blank password; the stored text goes to AbrirSegredoDaColuna as it
    // is.
    if (host.isEmpty() || porta.isEmpty() || usuario.isEmpty() || cfg.valor(0, 4).toString().trimmed().isEmpty() ||
        destinatario.isEmpty())
        return;
    // Sealed with the installation's key. A workstation without it sends
    // nothing and the log says why; the close goes on.
    QString senha;
    try {
        senha = orm::AbrirSegredoDaColuna(cfg.valor(0, 4).toString(), QStringLiteral("restemailpass"),
                                          cfg.valor(0, 11).toString());
    } catch (const seguranca::ErroSegredo& e) {
        shell::GravarLog(QStringLiteral("TEmailFechamento.EnviarEmailFechamento"),
                         QStringLiteral("O e-mail do fechamento não foi enviado: ") + QString::fromUtf8(e.what()));
        return;
    }

    const auto mov = m_c.executar(
        QStringLiteral("select m.datainicial, m.datafinal, coalesce(f.nome, '') from movimentoacumulado m "
                       "left join funcionario f on f.codfuncionario = m.codfuncionario "
                       "where m.codmovimentoacumulado = :m"),
        {{QStringLiteral("m"), CodMovimento}});
    if (!mov.linhas())
        return;
    const QDateTime inicio = mov.valor(0, 0).toDateTime();
    // A movement not closed yet has a null datafinal, so its period ends now.
    const QDateTime fim = mov.ehNulo(0, 1) ? Relogio::agora() : mov.valor(0, 1).toDateTime();
    const QString S = data(inicio), E = data(fim);

    // The password is read here, at the send, and goes nowhere else.
    const auto enviar = [&](const TTextoEmail& t, const QString& anexo) {
        try {
            shell::EnviarEmail(host, porta, usuario, senha, ssl, destinatario, t.Assunto, anexo,
                               t.Corpo, false, true);
        } catch (...) {
            // A failed send must not stop the close nor the other reports.
        }
    };
    if (cfg.valor(0, 7).toBool())
        enviar(TextoEmailOperador(mov.valor(0, 2).toString(), S, E), CaminhoArquivo);

    // The period's reports go with every report handed over, a reprint too.
    if (!g_relatorios)
        return;
    // The three files are made before their switches are looked at, so an error raised here leaves
    // the method even when that report was not to be sent. By then the operator's e-mail has
    // already been tried.
    const QString geral = g_relatorios->ImprimirFechamento(inicio, fim);
    const QString porValor = g_relatorios->ImprimirCurvaABC(QStringLiteral("Valor"), inicio, fim);
    const QString porQuantidade = g_relatorios->ImprimirCurvaABC(QStringLiteral("Quantidade"), inicio, fim);
    if (cfg.valor(0, 8).toBool())
        enviar(TextoEmailMovimentoGeral(S, E), geral);
    if (cfg.valor(0, 9).toBool())
        enviar(TextoEmailCurvaABC(true, S, E), porValor);
    if (cfg.valor(0, 10).toBool())
        enviar(TextoEmailCurvaABC(false, S, E), porQuantidade);
}

} // namespace mesalto::pagamento::caixa
