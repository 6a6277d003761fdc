/*
 * Keeps the process-wide lists of routine classes and data-source factories, along with small
 * helpers for a pass: queries, the pause after a failed exchange, the house's data and the tally
 * of phone statuses. One mutex guards both lists. Readers copy what they need and call the stored
 * functions after releasing it.
 */
#include "crm/rotinas.h"

#include "crm/hospedeiro.h"
#include "crm/telefone.h"
#include "crm/texto.h"
#include "plataforma/nucleo/relogio.h"

#include <algorithm>
#include <mutex>

namespace mesalto::crm {

namespace {

struct RegistroFonte {
    QString sistema;
    std::function<std::unique_ptr<TFonteCrm>()> criar;
};

std::mutex g_mutex;
std::vector<TRotinaCrmClasse> g_rotinas;
std::vector<RegistroFonte> g_fontes;

} // namespace

std::unique_ptr<dados::Consulta> NovaConsulta(bd::Conexao& conexao, const QString& sql) {
    auto q = std::make_unique<dados::Consulta>(conexao);
    q->SetSQL(sql);
    return q;
}

void TContextoMotorCrm::Pausar(const TRetornoVozzi& r) {
    if (r.TokenRecusado())
        PausaAte = Relogio::agora().addSecs(300);
    else if (r.SemResposta())
        PausaAte = Relogio::agora().addSecs(120);
}

bool TContextoMotorCrm::Pausado() const {
    return PausaAte.isValid() && Relogio::agora() < PausaAte;
}

TCasaCrm TCasaCrm::LerDe(bd::Conexao& conexao) {
    auto q = NovaConsulta(conexao,
                          QStringLiteral("select nomefantasia, razaosocial, telefone from emitente limit 1"));
    q->Open();
    TCasaCrm c;
    // Without a row in emitente, name and area code keep their defaults.
    if (q->Eof())
        return c;
    QString nome = q->FieldByName(QStringLiteral("nomefantasia")).AsString().trimmed();
    if (nome.isEmpty())
        nome = q->FieldByName(QStringLiteral("razaosocial")).AsString().trimmed();
    c.Nome = NomeProprio(nome);
    c.DDD = DDDDoTelefone(q->FieldByName(QStringLiteral("telefone")).AsString());
    return c;
}

// Any text other than the three tested counts as without a mobile, so callers should pass only
// pending statuses.
void TResumoTelefonesCrm::Contar(const QString& status) {
    if (status == QLatin1String("NA_FILA"))
        ++NaFila;
    else if (status == QLatin1String("FIXO"))
        ++Fixo;
    else if (status == QLatin1String("INVALIDO"))
        ++Invalido;
    else
        ++SemCelular;
}

void TRotinasCrm::Registrar(const TRotinaCrmClasse& classe) {
    std::lock_guard l(g_mutex);
    // The C++ type decides, not the code, so registering a class twice has no effect.
    for (const auto& c : g_rotinas)
        if (c.Tipo == classe.Tipo)
            return;
    g_rotinas.push_back(classe);
}

std::vector<TRotinaCrmClasse> TRotinasCrm::Disponiveis() {
    // Copied because Disponivel may reach TFontesCrm::DoSistema, which locks the same mutex;
    // calling it under the lock would lock a std::mutex twice in one thread.
    std::vector<TRotinaCrmClasse> todas;
    {
        std::lock_guard l(g_mutex);
        todas = g_rotinas;
    }
    std::vector<TRotinaCrmClasse> r;
    // A class without an availability function counts as available.
    for (const auto& c : todas)
        if (!c.Disponivel || c.Disponivel())
            r.push_back(c);
    // Stable, so routines of equal priority stay in the order of registration.
    std::stable_sort(r.begin(), r.end(),
                     [](const auto& a, const auto& b) { return a.Prioridade < b.Prioridade; });
    return r;
}

bool TRotinasCrm::Existe(const QString& codigo) {
    for (const auto& c : Disponiveis())
        if (c.Codigo.compare(codigo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Duplicates are kept; Criar takes the first one that fits, so earlier registrations win.
void TFontesCrm::Registrar(const QString& sistema, std::function<std::unique_ptr<TFonteCrm>()> criar) {
    std::lock_guard l(g_mutex);
    g_fontes.push_back({sistema.trimmed().toUpper(), std::move(criar)});
}

std::vector<std::function<std::unique_ptr<TFonteCrm>()>> TFontesCrm::DoSistema() {
    const QString sistema = SistemaHospedeiro();
    std::vector<std::function<std::unique_ptr<TFonteCrm>()>> r;
    std::lock_guard l(g_mutex);
    // An exact comparison: the bound name has to be in upper case and trimmed, as Registrar stores
    // it.
    for (const auto& f : g_fontes)
        if (f.sistema == sistema)
            r.push_back(f.criar);
    return r;
}

} // namespace mesalto::crm
