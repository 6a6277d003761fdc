#pragma once
// The restaurant reports' data module: the queries of every report, bound
// with the period, and the templates they fill.

#include "relatorios/consultas_fechamento.h"
#include "relatorios/regras_fechamento.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace mesalto::bd { class Conexao; }
namespace mesalto::dados { class Consulta; class ConjuntoDados; }
namespace mesalto::relatorio { class Relatorio; }

namespace mesalto::relatorios {

class TDMRelatorioRest {
public:
    explicit TDMRelatorioRest(bd::Conexao& c);
    ~TDMRelatorioRest();

    // The closing report over the typed period. Secoes: the dialog's boxes;
    // none (the till's close) prints every section. With Pdf writes
    // "Relatorios/<name>_DD-MM-YYYY_hh-nn-ss.pdf" and returns its path; else
    // shows the preview and returns "". ErroRelatorioRest "Periódo Inválido"
    // for a text that is no date-time, before anything is changed.
    QString ImprimirFechamento(const QString& Inicio, const QString& Fim, bool Periodo, bool Pdf,
                               const TEstadoFechamento* Secoes = nullptr);

    // The report filled for a period, as ImprimirFechamento prints it.
    relatorio::Relatorio MontarFechamento(const QString& Inicio, const QString& Fim, bool Periodo,
                                          const TEstadoFechamento* Secoes = nullptr);
    // The ABC curve, Tipo "Valor" or "Quantidade", CodGrupo 0 for every
    // group; the PDF path with Pdf, else the preview and "".
    QString ImprimirCurvaABC(const QString& Inicio, const QString& Fim, bool Periodo, const QString& Tipo,
                             int CodGrupo, bool Pdf);
    relatorio::Relatorio MontarCurvaABC(const QString& Inicio, const QString& Fim, bool Periodo, const QString& Tipo,
                                        int CodGrupo);
    // A dataset of the last run, by the template's name.
    dados::Consulta& Conjunto(const QString& Nome);

    // The preview (replaced in tests).
    std::function<void(relatorio::Relatorio&)> Visualizar;

private:
    bd::Conexao& m_c;
    void Exibir(relatorio::Relatorio& r);
    std::map<QString, std::unique_ptr<dados::Consulta>> m_consultas;
    std::unique_ptr<dados::ConjuntoDados> m_curva;
};

// The module of the run, created on first use on the report connection.
void DefinirConexaoRelatorios(bd::Conexao* c);
TDMRelatorioRest* CriarDMRelatorioRest();

} // namespace mesalto::relatorios
