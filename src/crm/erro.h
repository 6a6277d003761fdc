#pragma once
// The error the module raises to its callers (screens, the host's login): a
// Portuguese sentence for the operator.

#include <QString>
#include <stdexcept>

namespace mesalto::crm {

class ErroCrm : public std::runtime_error {
public:
    explicit ErroCrm(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

} // namespace mesalto::crm
