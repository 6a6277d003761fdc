#pragma once
// The closing e-mail: each report a close produces goes to the owner with
// the general closing report and the two ABC curves of the same period, made
// and sent again with every report handed over.
// Sending never stops the close; a failed send is dropped silently.

#include "plataforma/bd/conexao.h"

#include <QDateTime>
#include <QString>

namespace mesalto::pagamento::caixa {

struct TTextoEmail {
    QString Assunto, Corpo;
};

// Inicio and Fim as "DD/MM/YYYY hh:nn".
TTextoEmail TextoEmailOperador(const QString& Operador, const QString& Inicio, const QString& Fim);
TTextoEmail TextoEmailMovimentoGeral(const QString& Inicio, const QString& Fim);
// PorValor: the curve by "Valor", else by "Quantidade".
TTextoEmail TextoEmailCurvaABC(bool PorValor, const QString& Inicio, const QString& Fim);

// The general closing report and the ABC curves of a period as PDF files;
// installed by the reports. Errors reach the close's report printing.
class IRelatoriosFechamentoEmail {
public:
    virtual ~IRelatoriosFechamentoEmail() = default;
    virtual QString ImprimirFechamento(const QDateTime& Inicio, const QDateTime& Fim) = 0;
    // Ordem "Valor" or "Quantidade", all groups.
    virtual QString ImprimirCurvaABC(const QString& Ordem, const QDateTime& Inicio, const QDateTime& Fim) = 0;
};
void DefinirRelatoriosFechamentoEmail(IRelatoriosFechamentoEmail* r);

class TEmailFechamento {
public:
    explicit TEmailFechamento(bd::Conexao& c) : m_c(c) {}
    // The handler of a closing report file. Never raises for a send.
    void EnviarEmailFechamento(int CodMovimento, const QString& CaminhoArquivo);

private:
    bd::Conexao& m_c;
};

// After a successful login: every closing report of a close is e-mailed by
// one handler on `c` until the next login installs a new one.
void InstalarEmailFechamento(bd::Conexao& c);

} // namespace mesalto::pagamento::caixa
