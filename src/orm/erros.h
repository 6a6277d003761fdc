#pragma once
// Errors raised by the persistence layer. The message is the text the
// operator (or the log) sees, already in its final form.

#include <QString>
#include <stdexcept>

namespace mesalto::orm {

class ErroOrm : public std::runtime_error {
public:
    explicit ErroOrm(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A value that has no conversion to the wanted type ("Invalid class typecast").
class ErroConversao : public ErroOrm {
public:
    using ErroOrm::ErroOrm;
};

} // namespace mesalto::orm
