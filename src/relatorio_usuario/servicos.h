#pragma once
// What the register windows reach through their report button and the
// "Imprimir" of a search: the module's user reports printed over the list's
// own query, and the grid print. The dialogs are hooks so that tests and
// other front ends can answer them; the defaults show this module's dialogs
// and the print preview.
#include "cadastro/interfaces.h"
#include "relatorio_usuario/impressao.h"
#include <functional>

class QWidget;

namespace mesalto::relatorio_usuario {

class TServicosRelatorio : public cadastro::IRelatoriosLista {
public:
    // `janela`: parent of the dialogs; none: the active window at the time of the call.
    explicit TServicosRelatorio(bd::Conexao& c, QWidget* janela = nullptr);

    // The report to print among the module's (0: none). Default: a pick list.
    std::function<int(const std::vector<DadosRelatorio>&)> EscolherRelatorio;
    // The filter values; false when cancelled. Default: "Filtro Relatório".
    std::function<bool(std::vector<FiltroPedido>&)> PedirFiltros;
    // 0 portrait, 1 landscape, -1 cancelled. Default: "Orientação de Impressão".
    std::function<int()> EscolherOrientacao;
    // What happens to a built report. Default: the print preview.
    std::function<void(const relatorio::Relatorio&)> Saida;
    // The company name printed on top (none by default).
    std::function<QString()> RazaoSocial;
    // The report designer's list window over the module's reports; when
    // set, the report button opens it (even with no report yet) instead of
    // the pick list.
    std::function<void(const QString& modulo, const ConsultaLista& lista, const cadastro::GradeImpressao& grade)>
        AbrirListaRelatorio;

    // Installs `s` (nullptr: none) as the register windows' service.
    static void Instalar(TServicosRelatorio* s);

    // The list's grid must be a query: its SQL and parameter values as it ran.
    void ChamaListaRelatorio(const QString& modulo, const cadastro::GradeImpressao& grade) override;
    void ImprimirGrade(const QString& modulo, const cadastro::GradeImpressao& grade, const QString& pesquisa,
                       const QString& filtros) override;

private:
    void erro(const QString& mensagem) const;
    QWidget* pai() const;
    bd::Conexao& m_c;
    QWidget* m_pai;
};

// Installs, for the program's lifetime, the services over `c`.
TServicosRelatorio& InstalarServicosRelatorio(bd::Conexao& c);

} // namespace mesalto::relatorio_usuario
