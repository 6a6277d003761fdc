/*
 * Builds database errors that carry two texts: a full one for the log, and one operator sentence
 * that what() returns from a cached string. The sentence depends on the type, the SQLSTATE and two
 * flags, so each setter that changes a flag rebuilds the cache. A separate process-wide hook
 * receives errors passed to registrarErroBD, and tipoDoSqlstate maps a server code to the type
 * that selects the sentence.
 */
#include "plataforma/bd/erro.h"

#include <atomic>

namespace mesalto::bd {

namespace {
// Empty parts are left out with their labels: "x" with state 23505 and no statement gives "x
// [SQLSTATE 23505]".
std::string juntarTexto(const QString& mensagem, const QString& sqlstate, const QString& comando) {
    QString t = mensagem;
    if (!sqlstate.isEmpty())
        t += QStringLiteral(" [SQLSTATE ") + sqlstate + QLatin1Char(']');
    if (!comando.isEmpty())
        t += QStringLiteral("\nComando: ") + comando;
    return t.toStdString();
}
} // namespace

// Initialization order matters here. The base class reads the three strings before they are moved
// into the members, and m_operador is declared last, so paraOperador() sees the finished members
// and both flags still false.
ErroBD::ErroBD(TipoErroBD tipo, QString mensagem, QString sqlstate, QString comando)
    : std::runtime_error(juntarTexto(mensagem, sqlstate, comando)), m_tipo(tipo),
      m_mensagem(std::move(mensagem)), m_sqlstate(std::move(sqlstate)),
      m_comando(std::move(comando)), m_operador(paraOperador().toStdString()) {}

QString ErroBD::textoCompleto() const {
    return QString::fromStdString(juntarTexto(m_mensagem, m_sqlstate, m_comando));
}

// The cached sentence must be rebuilt after the flag changes, or what() would go on returning the
// old one. The rebuild can invalidate a pointer obtained earlier from what().
void ErroBD::definirResultadoIncerto() {
    m_incerto = true;
    m_operador = paraOperador().toStdString();
}

void ErroBD::definirSemResposta() {
    m_semResposta = true;
    m_operador = paraOperador().toStdString();
}

void ErroBD::definirCausaPelaFrase(const QString& frase) {
    if (m_tipo != TipoErroBD::Conexao || frase.isEmpty())
        return;
    // The two probes get their sentences from paraOperador() itself, so the comparison keeps
    // working when the wording changes. They have no SQLSTATE, which keeps the 25P03 sentence from
    // taking precedence over their flags.
    ErroBD semResposta(m_tipo, {});
    semResposta.definirSemResposta();
    ErroBD incerto(m_tipo, {});
    incerto.definirResultadoIncerto();
    // The match is exact; any other sentence leaves the flags as they were.
    if (frase == incerto.paraOperador())
        definirResultadoIncerto();
    else if (frase == semResposta.paraOperador())
        definirSemResposta();
}

// Works on a copy, so this error keeps its own statement.
ErroBD ErroBD::comComando(const QString& comando) const {
    ErroBD e(m_tipo, m_mensagem, m_sqlstate, comando);
    e.m_incerto = m_incerto;
    e.m_semResposta = m_semResposta;
    // The constructor computed the sentence with both flags false, so the copied flags need the
    // matching sentence copied too.
    e.m_operador = m_operador;
    return e;
}

namespace {
// Atomic because errors may be reported on one thread while another installs or removes the
// function.
std::atomic<RegistroErroBD> g_registro{nullptr};
} // namespace

void definirRegistroErroBD(RegistroErroBD f) { g_registro.store(f); }

void registrarErroBD(const ErroBD& e) noexcept {
    // Loaded once into a local: the pointer tested is the pointer called, even if the hook is
    // removed in between.
    if (RegistroErroBD f = g_registro.load()) {
        // An exception leaving this noexcept function would end the program, so a failure in the
        // hook is dropped.
        try {
            f(e);
        } catch (...) {
        }
    }
}

TipoErroBD ErroBD::tipoDoSqlstate(const QString& s) {
    if (s.isEmpty())
        return TipoErroBD::Outro;
    // Exact codes come before class prefixes. 23505 would otherwise match the "23" test below and
    // become ViolacaoRestricao.
    if (s == QLatin1String("23505"))
        return TipoErroBD::ViolacaoUnica;
    if (s == QLatin1String("40001") || s == QLatin1String("40P01"))
        return TipoErroBD::Serializacao;
    if (s == QLatin1String("55P03"))
        return TipoErroBD::RegistroOcupado;
    if (s == QLatin1String("57014"))
        return TipoErroBD::TempoEsgotado;
    if (s == QLatin1String("3D000"))
        return TipoErroBD::BancoInexistente;
    if (s.startsWith(QLatin1String("28")))
        return TipoErroBD::Autenticacao;
    // The prefix is "57P", not "57", so 57P01 counts as a lost connection while 57014 stays a
    // timeout. 25P03 is matched alone because other class 25 codes do not mean the session ended.
    if (s.startsWith(QLatin1String("08")) || s.startsWith(QLatin1String("57P")) || s == QLatin1String("25P03"))
        return TipoErroBD::Conexao;
    if (s.startsWith(QLatin1String("23")))
        return TipoErroBD::ViolacaoRestricao;
    if (s.startsWith(QLatin1String("42")))
        return TipoErroBD::Sintaxe;
    if (s.startsWith(QLatin1String("22")))
        return TipoErroBD::Dados;
    return TipoErroBD::Outro;
}

QString ErroBD::paraOperador() const {
    switch (m_tipo) {
    case TipoErroBD::Conexao:
        // The order sets precedence: a 25P03 transaction is known to be undone, so it wins over
        // the uncertain flag, which in turn wins over the no-answer flag. An uncertain commit must
        // not be described as not completed.
        if (transacaoParada())
            return QString::fromUtf8(MensagemTransacaoParada);
        if (m_incerto)
            return QStringLiteral("A conexão com o banco de dados caiu ao gravar: confira se a operação "
                                  "foi concluída antes de repeti-la.");
        if (m_semResposta)
            return QString::fromUtf8(MensagemSemResposta);
        return QString::fromUtf8(MensagemSemConexao) +
               QStringLiteral(": a operação não foi concluída. Tente de novo quando a conexão voltar.");
    case TipoErroBD::Autenticacao:
        return QStringLiteral("O banco de dados recusou o usuário ou a senha do arquivo.ini.");
    case TipoErroBD::BancoInexistente:
        return QStringLiteral("O banco de dados indicado no arquivo.ini não existe.");
    case TipoErroBD::ViolacaoUnica:
        return QStringLiteral("Já existe um registro com estes dados.");
    case TipoErroBD::ViolacaoRestricao:
        return QStringLiteral("O banco de dados recusou um valor: confira os dados informados.");
    case TipoErroBD::Dados:
        return QStringLiteral("O banco de dados recusou um valor fora do formato ou do limite.");
    case TipoErroBD::Serializacao:
        return QStringLiteral("Outro terminal alterou os mesmos dados. Tente de novo.");
    case TipoErroBD::RegistroOcupado:
        return QString::fromUtf8(MensagemRegistroOcupado);
    case TipoErroBD::TempoEsgotado:
        return QString::fromUtf8(MensagemTempoEsgotado);
    case TipoErroBD::Uso:
        // the program's own sentence (a refused use of the layer), never the server's
        if (!m_mensagem.isEmpty())
            return m_mensagem;
        // Without a message, a Uso error goes on to the checks after the switch.
        break;
    default:
        break;
    }
    // RAISE EXCEPTION of the system's own triggers and functions: their text is the sentence
    if (m_sqlstate == QLatin1String("P0001") && !m_mensagem.isEmpty())
        return m_mensagem;
    // the server's disk is full (53100): the write did not go through
    if (m_sqlstate == QLatin1String("53100"))
        return QString::fromUtf8(MensagemDiscoCheio);
    return QStringLiteral("O banco de dados não concluiu a operação. O erro foi registrado no log.");
}

} // namespace mesalto::bd
