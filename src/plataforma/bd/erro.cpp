#include "plataforma/bd/erro.h"

namespace mesalto::bd {

namespace {
std::string textoCompleto(const QString& mensagem, const QString& sqlstate, const QString& comando) {
    QString t = mensagem;
    if (!sqlstate.isEmpty())
        t += QStringLiteral(" [SQLSTATE ") + sqlstate + QLatin1Char(']');
    if (!comando.isEmpty())
        t += QStringLiteral("\nComando: ") + comando;
    return t.toStdString();
}
} // namespace

ErroBD::ErroBD(TipoErroBD tipo, QString mensagem, QString sqlstate, QString comando)
    : std::runtime_error(textoCompleto(mensagem, sqlstate, comando)), m_tipo(tipo),
      m_mensagem(std::move(mensagem)), m_sqlstate(std::move(sqlstate)),
      m_comando(std::move(comando)) {}

TipoErroBD ErroBD::tipoDoSqlstate(const QString& s) {
    if (s.isEmpty())
        return TipoErroBD::Outro;
    if (s == QLatin1String("23505"))
        return TipoErroBD::ViolacaoUnica;
    if (s == QLatin1String("40001") || s == QLatin1String("40P01"))
        return TipoErroBD::Serializacao;
    if (s == QLatin1String("3D000"))
        return TipoErroBD::BancoInexistente;
    if (s.startsWith(QLatin1String("28")))
        return TipoErroBD::Autenticacao;
    if (s.startsWith(QLatin1String("08")) || s.startsWith(QLatin1String("57P")))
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
        return QStringLiteral("Não foi possível falar com o banco de dados: ") + m_mensagem;
    case TipoErroBD::Autenticacao:
        return QStringLiteral("O banco de dados recusou o usuário ou a senha: ") + m_mensagem;
    case TipoErroBD::BancoInexistente:
        return QStringLiteral("O banco de dados não existe: ") + m_mensagem;
    case TipoErroBD::ViolacaoUnica:
        return QStringLiteral("Já existe um registro com estes dados: ") + m_mensagem;
    case TipoErroBD::ViolacaoRestricao:
        return QStringLiteral("Os dados não respeitam uma regra do banco: ") + m_mensagem;
    case TipoErroBD::Serializacao:
        return QStringLiteral("Outro terminal alterou os mesmos dados; tente novamente: ") +
               m_mensagem;
    default:
        return QStringLiteral("Erro no banco de dados: ") + m_mensagem;
    }
}

} // namespace mesalto::bd
