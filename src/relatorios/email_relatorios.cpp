/*
 * Adapts the report data module to the interface through which the till's closing e-mail asks for
 * its reports; g_email owns the one adapter, and the e-mail side receives only a plain pointer to
 * it.
 */
#include "relatorios/email_relatorios.h"

#include "pagamento/caixa/email_fechamento.h"
#include "relatorios/dm_relatorio_rest.h"

#include <memory>

namespace mesalto::relatorios {

namespace {

// Written to the second, in the first format LerDataHora tries.
QString Texto(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

class TRelatoriosEmail : public pagamento::caixa::IRelatoriosFechamentoEmail {
public:
    explicit TRelatoriosEmail(bd::Conexao& c) : m_dm(c) {}
    // Every section, no time-of-day rule.
    QString ImprimirFechamento(const QDateTime& Inicio, const QDateTime& Fim) override {
        return m_dm.ImprimirFechamento(Texto(Inicio), Texto(Fim), false, true);
    }
    QString ImprimirCurvaABC(const QString& Ordem, const QDateTime& Inicio, const QDateTime& Fim) override {
        return m_dm.ImprimirCurvaABC(Texto(Inicio), Texto(Fim), false, Ordem, 0, true);
    }

private:
    TDMRelatorioRest m_dm;
};

std::unique_ptr<TRelatoriosEmail> g_email;

} // namespace

void InstalarRelatoriosFechamentoEmail(bd::Conexao& c) {
    // Unregistered first, because the assignment below destroys the previous adapter and the
    // registered pointer would be left dangling.
    pagamento::caixa::DefinirRelatoriosFechamentoEmail(nullptr);
    g_email = std::make_unique<TRelatoriosEmail>(c);
    pagamento::caixa::DefinirRelatoriosFechamentoEmail(g_email.get());
}

} // namespace mesalto::relatorios
