#pragma once
// The error every dataset operation throws on bad use or bad input: unknown
// field, invalid value, unparsable filter, a write the database refused. The
// message is a Portuguese sentence for the operator and names the field or
// expression. After it, the dataset is still in a consistent state (an edit
// that failed to post stays in edit with the typed values).

#include <QString>
#include <stdexcept>

namespace mesalto::dados {

class ErroDados : public std::runtime_error {
public:
    explicit ErroDados(const QString& mensagem, const QString& sqlstate = {}, const QString& detalhe = {})
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_sqlstate(sqlstate),
          m_detalhe(detalhe) {}
    // An error from outside the dataset layer (a library's) that a dataset
    // operation carries: no sentence of its own, so the operation's stands
    // for it; its text (what() and detalhe()) is for the error log.
    static ErroDados DeFora(const QString& texto) { return ErroDados(texto, Fora{}); }
    const QString& mensagem() const { return m_mensagem; }
    // The database's full text (server message and statement) behind a
    // refused write, for the error log only; empty otherwise.
    const QString& detalhe() const { return m_detalhe; }
    // SQLSTATE when the database refused the write, empty otherwise.
    const QString& sqlstate() const { return m_sqlstate; }

private:
    struct Fora {};
    ErroDados(const QString& texto, Fora) : std::runtime_error(texto.toStdString()), m_detalhe(texto) {}
    QString m_mensagem;
    QString m_sqlstate;
    QString m_detalhe;
};

} // namespace mesalto::dados
