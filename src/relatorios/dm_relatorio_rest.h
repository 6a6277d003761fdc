#pragma once
// The restaurant reports' data module: the queries of every report, bound
// with the period, and the templates they fill.

#include "relatorios/consultas_fechamento.h"
#include "relatorios/curva_abc.h"
#include "relatorios/regras_fechamento.h"
#include "relatorios/regras_relatorios.h"
#include "plataforma/bd/parametros.h"
#include "plataforma/bd/resultado.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QObject;

namespace mesalto::bd { class Conexao; class Parametros; }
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
    // The ABC curve of every group as a spreadsheet, at the path the save
    // dialog gives; "" when the operator cancelled (nothing written).
    // ErroRelatorioRest for a bad period or a path that cannot be written.
    QString ExportarCurvaABC(const QString& Inicio, const QString& Fim, bool Periodo, const QString& Tipo);
    // Its two halves: the statement (on a worker thread too) and, on the
    // GUI's thread, the save dialog and the file.
    std::vector<TLinhaCurvaABC> LinhasExportacaoCurvaABC(const QString& Inicio, const QString& Fim, bool Periodo,
                                                         const QString& Tipo);
    QString GravarExportacaoCurvaABC(const std::vector<TLinhaCurvaABC>& linhas);

    // Delivery list of one status ("Aberta", "Fechada", "Encaminhado") and
    // courier (0: all).
    void ImprimirRelEntrega(const QString& Inicio, const QString& Fim, bool Periodo, int CodFuncionario,
                            const QString& Status);
    relatorio::Relatorio MontarRelEntrega(const QString& Inicio, const QString& Fim, bool Periodo,
                                          int CodFuncionario, const QString& Status);
    // Payments of one method; "Selecione uma Forma de Pagamento" for code 0.
    void ImprimirPagamentoDetalhado(const QString& Inicio, const QString& Fim, bool Periodo, int CodFormaPagamento);
    relatorio::Relatorio MontarPagamentoDetalhado(const QString& Inicio, const QString& Fim, bool Periodo,
                                                  int CodFormaPagamento);
    // Table products per waiter (employee 0: all), summed or one per item.
    void ImprimirProdutoMesaPorVendedor(const QString& Inicio, const QString& Fim, bool Periodo, int CodFuncionario,
                                        bool Detalhado);
    relatorio::Relatorio MontarProdutoMesaPorVendedor(const QString& Inicio, const QString& Fim, bool Periodo,
                                                      int CodFuncionario, bool Detalhado);
    // Products per kind of order ("Mesa", "Entrega", "Balcão" ticked).
    struct TOpcoesTipoMovimento {
        bool Mesa = true, Entrega = true, Balcao = true;
        bool SemValores = false;
    };
    void ImprimirProdutoPorTipoMovimento(const QString& Inicio, const QString& Fim, bool Periodo, int CodGrupo,
                                         const TOpcoesTipoMovimento& Opcoes);
    relatorio::Relatorio MontarProdutoPorTipoMovimento(const QString& Inicio, const QString& Fim, bool Periodo,
                                                       int CodGrupo, const TOpcoesTipoMovimento& Opcoes);

    // Ranking of customers by closed deliveries requested in the days typed
    // (dd/mm/yyyy), ordered by OrdemRanking. "Data Invalida!", "Não existe
    // Registros nesse período!".
    void ImprimirRankingEntregas(const QString& DataInicial, const QString& DataFinal, int Ordem);
    relatorio::Relatorio MontarRankingEntregas(const QString& DataInicial, const QString& DataFinal, int Ordem);
    // Profit per product sold in the days typed, ordered by OrdemLucratividade.
    void ImprimirLucratividade(const QString& DataInicial, const QString& DataFinal, int Ordem);
    relatorio::Relatorio MontarLucratividade(const QString& DataInicial, const QString& DataFinal, int Ordem);

    // The monthly customer's statement between two typed texts (a date alone
    // as the end covers its whole day), for the statement form.
    relatorio::Relatorio MontarMensalista(int CodCliente, const QString& Inicio, const QString& Fim);
    void ImprimirMensalista(int CodCliente, const QString& Inicio, const QString& Fim);

    // A lookup list reopened at its first row: "QFuncionario", "QVendedor",
    // "QGrupo", "QListaFP", "QListaCliente".
    dados::Consulta& AbrirLista(const QString& Nome);

    // A dataset of the last run, by the template's name.
    dados::Consulta& Conjunto(const QString& Nome);

    // The preview (replaced in tests).
    std::function<void(relatorio::Relatorio&)> Visualizar;
    // While set, a Montar* run raised to stop ends before its next statement
    // with relatorio::RelatorioCancelado (a screen's run on a worker thread).
    const std::atomic<bool>* Cancelamento = nullptr;
    // Sets Cancelamento and has the module's session watch it too: the
    // statement under way when it is raised is stopped by the server, so the
    // run ends at once and the session is free for the next (nullptr: no more).
    void DefinirCancelamento(const std::atomic<bool>* pedido);
    // The logo of the reports, read on the module's connection.
    QByteArray LogoRelatorio();
    // The preview of a report filled beforehand, with that logo (the GUI's thread).
    void ExibirComLogo(relatorio::Relatorio& r, const QByteArray& logo);
    // The save dialog (title, filter, default suffix): the chosen path, or
    // "" when cancelled. Without one nothing is exported.
    std::function<QString(const QString& Titulo, const QString& Filtro, const QString& Extensao)> EscolherArquivo;

private:
    bd::Conexao& m_c;
    void Exibir(relatorio::Relatorio& r);
    void PararSeCancelado() const;
    dados::Consulta& Consulta(const QString& Nome, const QString& Sql);
    dados::Consulta& Abrir(const QString& Nome, const QString& Sql, const bd::Parametros& p);
    relatorio::Relatorio Modelo(const QString& Nome, const QStringList& Conjuntos, const QString& Inicio,
                                const QString& Fim);
    std::map<QString, std::unique_ptr<dados::Consulta>> m_consultas;
    std::unique_ptr<dados::ConjuntoDados> m_curva;
};

// One statement of a report and its values.
struct TComandoLeitura {
    QString Sql;
    bd::Parametros Parametros;
};
// Runs the statements at once on up to `sessoes` sessions: `c` and others
// opened from its settings for the run (each statement sees what was
// committed when it ran, as when they ran one after another). Inside a
// transaction of `c` they run one after another on it. The results in the
// order of `comandos`; the first fault is thrown once all stopped;
// relatorio::RelatorioCancelado when `cancelar` was raised.
std::vector<bd::Resultado> LerJuntos(bd::Conexao& c, const std::vector<TComandoLeitura>& comandos,
                                     const std::atomic<bool>* cancelar = nullptr, int sessoes = 4);

// The rows of one dataset out of a statement that read several (the columns
// after its marker "#" + name, the rows where the marker is not NULL, in
// order); none without `comLinhas` (its section switched off).
bd::Resultado ParteDaLeitura(const bd::Resultado& r, const QString& conjunto, bool comLinhas = true);

// Moves a dataset made on a worker thread to the program's (GUI) thread.
void NaThreadDoPrograma(QObject& o);

// A template by name: "Report/<nome>.json" of the program folder when there
// is one, else the built-in one.
relatorio::Relatorio CarregarModelo(const QString& nome);

// The module of the run, created on first use on the report connection.
void DefinirConexaoRelatorios(bd::Conexao* c);
// The same on a session the module owns (closed when replaced).
void DefinirConexaoPropriaRelatorios(std::unique_ptr<bd::Conexao> c);
TDMRelatorioRest* CriarDMRelatorioRest();

} // namespace mesalto::relatorios
