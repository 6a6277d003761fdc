/*
 * Fills the closing report and the ABC curve from the database and sends them to a PDF or a
 * preview. A run parses the period, loads the template, reads the data, registers the datasets in
 * the report and returns it; the Imprimir methods then add the logo and output it. LerJuntos
 * spreads the closing report's statements over several sessions, and ParteDaLeitura splits a
 * result that serves several datasets. The datasets belong to the module and are refilled by later
 * runs, so a report is good only until the next run of its kind. The functions at the end hold the
 * module and its connection.
 */
#include "relatorios/dm_relatorio_rest.h"

#include "impressao/relatorio_logo.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/bd/parametros.h"
#include "plataforma/bd/resultado.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/relatorio/relatorio.h"
#include "relatorios/comissao.h"
#include "relatorios/curva_abc.h"
#include "shell/programa.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>

// Kept at global scope because Q_INIT_RESOURCE cannot be used inside a namespace.
static void registrarModelosRelatorios() { Q_INIT_RESOURCE(relatorios); }

namespace mesalto::relatorios {

void NaThreadDoPrograma(QObject& o) {
    // made by a run on a worker thread: it lives on with the screens
    auto* app = QCoreApplication::instance();
    // Qt lets an object be pushed to another thread only from the thread it lives in, so a call
    // from elsewhere leaves it where it is.
    if (app && o.thread() != app->thread() && QThread::currentThread() == o.thread())
        o.moveToThread(app->thread());
}

std::vector<bd::Resultado> LerJuntos(bd::Conexao& c, const std::vector<TComandoLeitura>& comandos,
                                     const std::atomic<bool>* cancelar, int sessoes) {
    const auto parar = [cancelar] { return cancelar && cancelar->load(); };
    // One slot per statement, filled in whatever order they finish. Each index is handed out once,
    // so no two threads write the same slot and the slots need no lock.
    std::vector<std::optional<bd::Resultado>> lidos(comandos.size());
    // Inside a transaction only `c` sees what it wrote: one after another on it.
    if (c.profundidadeTransacao() > 0 || sessoes < 2 || comandos.size() < 2) {
        for (size_t i = 0; i < comandos.size(); ++i) {
            if (parar())
                throw relatorio::RelatorioCancelado(QStringLiteral("Relatório cancelado."));
            lidos[i].emplace(c.executar(comandos[i].Sql, comandos[i].Parametros));
        }
    } else {
        std::atomic<size_t> proximo{0};
        std::mutex guarda;
        std::exception_ptr erro;
        const auto falhou = [&] {
            std::lock_guard l(guarda);
            return erro != nullptr;
        };
        // Call it only from a catch block, where current_exception has a value. Later faults are
        // dropped in favour of the first.
        const auto guardarErro = [&] {
            std::lock_guard l(guarda);
            if (!erro)
                erro = std::current_exception();
        };
        const auto ler = [&](bd::Conexao& conexao) {
            // Taking an index and advancing the counter is one atomic step, so no statement is run
            // twice or skipped. After a fault or a stop no new statement is begun, but those under
            // way on other sessions are waited for.
            for (size_t i; (i = proximo++) < comandos.size();) {
                if (parar() || falhou())
                    return;
                // An exception leaving a std::thread function would end the program, and one
                // leaving the calling thread's own pass would skip the joins below.
                try {
                    lidos[i].emplace(conexao.executar(comandos[i].Sql, comandos[i].Parametros));
                } catch (...) {
                    guardarErro();
                    return;
                }
            }
        };
        // Copied before the threads start, so they need not touch `c` while the calling thread is
        // running statements on it.
        const bd::ParametrosConexao parametros = c.parametros();
        std::vector<std::thread> outras;
        // The calling thread works too, hence the two minus ones: 10 statements with 4 sessions
        // start 3 threads, 2 statements start 1.
        const int extras = std::min<int>(sessoes - 1, int(comandos.size()) - 1);
        for (int k = 0; k < extras; ++k)
            outras.emplace_back([&] {
                try {
                    // A session that fails to open fails the whole run, even if the others could
                    // have read everything.
                    bd::Conexao outra(parametros);
                    outra.definirCancelamento(cancelar);
                    ler(outra);
                } catch (...) {
                    guardarErro();
                }
            });
        ler(c);
        // The threads use this function's locals by reference, so they must end before it returns.
        // After the joins `erro` can be read without the lock.
        for (auto& t : outras)
            t.join();
        if (erro)
            std::rethrow_exception(erro);
        // Workers that saw the stop leave slots empty, so this must come before the results are
        // unwrapped below.
        if (parar())
            throw relatorio::RelatorioCancelado(QStringLiteral("Relatório cancelado."));
    }
    std::vector<bd::Resultado> r;
    r.reserve(lidos.size());
    for (auto& l : lidos)
        r.push_back(std::move(*l));
    return r;
}

// With the columns #A, x, y, #B, z, dataset A is cut to x and y and dataset B to z: a part runs
// from its marker to the next column starting with "#", or to the last one. A missing marker
// throws, while a dataset without rows comes back empty.
bd::Resultado ParteDaLeitura(const bd::Resultado& r, const QString& conjunto, bool comLinhas) {
    const QString marca = QLatin1Char('#') + conjunto;
    int coluna = -1;
    for (int c = 0; c < r.colunas() && coluna < 0; ++c)
        if (r.coluna(c).nome == marca)
            coluna = c;
    if (coluna < 0)
        throw relatorio::ErroRelatorio(QStringLiteral("Leitura sem o conjunto %1").arg(conjunto));
    int fim = coluna + 1;
    while (fim < r.colunas() && !r.coluna(fim).nome.startsWith(QLatin1Char('#')))
        ++fim;
    // Without `comLinhas` the list stays empty, but the column range is still passed on.
    std::vector<int> linhas;
    for (int l = 0; comLinhas && l < r.linhas(); ++l)
        if (!r.ehNulo(l, coluna))
            linhas.push_back(l);
    return r.recorte(coluna + 1, fim - coluna - 1, linhas);
}

relatorio::Relatorio CarregarModelo(const QString& nome) {
    // A local static is initialised once, even with several threads calling, so the resources are
    // registered before the first ":/" path is looked up.
    static const bool registrados = (registrarModelosRelatorios(), true);
    (void)registrados;
    QString caminho = shell::arquivoNaPastaPrograma(QStringLiteral("Report/") + nome + QStringLiteral(".json"));
    if (!QFile::exists(caminho))
        caminho = QStringLiteral(":/relatorios/Report/") + nome + QStringLiteral(".json");
    return relatorio::Relatorio::carregar(caminho);
}

TDMRelatorioRest::TDMRelatorioRest(bd::Conexao& c) : m_c(c) {
    for (const auto& q : ConsultasFechamento()) {
        auto consulta = std::make_unique<dados::Consulta>(c);
        consulta->SetSQL(q.Sql);
        m_consultas[q.Conjunto] = std::move(consulta);
    }
    // Kept apart from the closing list because it takes no period and belongs to no section.
    auto emitente = std::make_unique<dados::Consulta>(c);
    emitente->SetSQL(QStringLiteral("select razaosocial, cnpjcpf, inscricaoestadualrg from emitente order by codemitente limit 1"));
    m_consultas[QStringLiteral("Emitente")] = std::move(emitente);
}

TDMRelatorioRest::~TDMRelatorioRest() = default;

// An unknown name throws std::out_of_range. The ABC curve's rows are not found here, as they live
// in m_curva.
dados::Consulta& TDMRelatorioRest::Conjunto(const QString& Nome) { return *m_consultas.at(Nome); }

relatorio::Relatorio TDMRelatorioRest::MontarFechamento(const QString& Inicio, const QString& Fim, bool Periodo,
                                                        const TEstadoFechamento* Secoes) {
    const TPeriodoRelatorio periodo = LerPeriodo(Inicio, Fim, Periodo);
    auto r = CarregarModelo(QStringLiteral("frxFechamentoRestaurante"));
    // A stop raised by now ends the run before the commissions are written.
    PararSeCancelado();
    // the sections read the commissions it writes (committed when it returns)
    AtualizarComissaoCalculada(m_c, periodo);
    const auto marcada = [Secoes](TSecaoFechamento s) { return !Secoes || Secoes->marcada(s); };
    std::map<QString, TSecaoFechamento> secaoDe;
    for (const auto& q : ConsultasFechamento())
        secaoDe.emplace(q.Conjunto, q.Secao);
    // The joint statements first, each bound with the period when one of its
    // datasets is wanted; then the other datasets one by one, the long lists
    // first (the sessions finish together).
    std::vector<TComandoLeitura> comandos;
    std::map<QString, size_t> lidoEm;
    for (const auto& l : LeiturasConjuntasFechamento()) {
        bool alguma = false;
        for (const QString& c : l.Conjuntos)
            alguma = alguma || marcada(secaoDe.at(c));
        // A statement with no wanted dataset is still sent, with cleared parameters, so that each
        // of its datasets can be opened. If only some are wanted, ParteDaLeitura drops the rows of
        // the others later.
        bd::Parametros p;
        if (alguma)
            PreencherParametrosPeriodo(p, l.Sql, periodo);
        else
            LimparParametrosPeriodo(p, l.Sql);
        // Taken before the push, so the size is the index the statement is about to get; all its
        // datasets share it.
        for (const QString& c : l.Conjuntos)
            lidoEm[c] = comandos.size();
        comandos.push_back({l.Sql, std::move(p)});
    }
    // These pointers need ConsultasFechamento to return a reference to a lasting list; with a copy
    // they would dangle.
    std::vector<const TConsultaFechamento*> porPeso;
    for (const auto& q : ConsultasFechamento())
        porPeso.push_back(&q);
    // Stable, so equal weights keep their listed order: 1, 5, 1, 3 becomes 5, 3, 1, 1.
    std::stable_sort(porPeso.begin(), porPeso.end(), [](auto* a, auto* b) { return a->Peso > b->Peso; });
    std::map<QString, size_t> indices;
    for (const TConsultaFechamento* pq : porPeso) {
        const TConsultaFechamento& q = *pq;
        auto& consulta = *m_consultas.at(q.Conjunto);
        consulta.Close();
        bd::Parametros p;
        if (marcada(q.Secao))
            PreencherParametrosPeriodo(p, q.Sql, periodo);
        else
            LimparParametrosPeriodo(p, q.Sql);
        // kept for a Refresh, which runs the dataset's own statement
        for (const auto& [nome, valor] : p.itens())
            consulta.ParamByName(nome, valor);
        // A dataset read jointly sends no statement of its own here; its parameters were needed
        // only for the Refresh. For the others `p` is moved away, so the loop above has to come
        // first.
        if (const auto it = lidoEm.find(q.Conjunto); it != lidoEm.end()) {
            indices[q.Conjunto] = it->second;
        } else {
            indices[q.Conjunto] = comandos.size();
            comandos.push_back({q.Sql, std::move(p)});
        }
    }
    auto resultados = LerJuntos(m_c, comandos, Cancelamento);
    for (const auto& q : ConsultasFechamento()) {
        auto& consulta = *m_consultas.at(q.Conjunto);
        const size_t k = indices.at(q.Conjunto);
        // A joint result is cut and left in place because other datasets share it. A result with a
        // single user can be moved out.
        if (lidoEm.count(q.Conjunto))
            consulta.AbrirCom(ParteDaLeitura(resultados[k], q.Conjunto, marcada(q.Secao)));
        else
            consulta.AbrirCom(std::move(resultados[k]));
        r.registrarConjunto(q.Conjunto, &consulta);
    }
    PararSeCancelado();
    auto& emitente = *m_consultas.at(QStringLiteral("Emitente"));
    emitente.Close();
    emitente.Open();
    r.registrarConjunto(QStringLiteral("Emitente"), &emitente);
    // The texts are printed as typed, not as LerPeriodo understood them.
    r.objeto(QStringLiteral("dtInicial")).definirTexto(QStringLiteral("De: ") + Inicio);
    r.objeto(QStringLiteral("dtFinal")).definirTexto(QString::fromUtf8("Até: ") + Fim);
    return r;
}

QString TDMRelatorioRest::ImprimirFechamento(const QString& Inicio, const QString& Fim, bool Periodo, bool Pdf,
                                             const TEstadoFechamento* Secoes) {
    auto r = MontarFechamento(Inicio, Fim, Periodo, Secoes);
    if (Pdf)
        return impressao::PrepararRelatorio(r, impressao::LogoRelatorio(m_c));
    // The preview gets a reference to this local report, so it must not keep it after returning.
    Exibir(r);
    return {};
}

void TDMRelatorioRest::Exibir(relatorio::Relatorio& r) { ExibirComLogo(r, LogoRelatorio()); }

QByteArray TDMRelatorioRest::LogoRelatorio() {
    PararSeCancelado();
    return impressao::LogoRelatorio(m_c);
}

// The flag is not copied: it must outlive the run, until another pointer or nullptr is set here.
void TDMRelatorioRest::DefinirCancelamento(const std::atomic<bool>* pedido) {
    Cancelamento = pedido;
    m_c.definirCancelamento(pedido);
}

void TDMRelatorioRest::PararSeCancelado() const {
    if (Cancelamento && Cancelamento->load())
        throw relatorio::RelatorioCancelado(QStringLiteral("Relatório cancelado."));
}

void TDMRelatorioRest::ExibirComLogo(relatorio::Relatorio& r, const QByteArray& logo) {
    impressao::AplicarLogoRelatorio(r, logo);
    if (Visualizar)
        Visualizar(r);
    else
        impressao::ConfigurarLogoRelatorio(r, logo, QString());
}

relatorio::Relatorio TDMRelatorioRest::MontarCurvaABC(const QString& Inicio, const QString& Fim, bool Periodo,
                                                      const QString& Tipo, int CodGrupo) {
    const TPeriodoRelatorio periodo = LerPeriodo(Inicio, Fim, Periodo);
    // Any text other than "Quantidade", an empty one included, ranks by value.
    const bool porValor = Tipo != QStringLiteral("Quantidade");
    auto r = CarregarModelo(QStringLiteral("Curva_ABC"));
    PararSeCancelado();
    const auto linhas = CalcularCurvaABC(m_c, periodo, porValor, CodGrupo);
    PararSeCancelado();
    // Replaces the previous curve's dataset, so a report still holding that one must no longer be
    // used.
    m_curva = std::make_unique<dados::ConjuntoDados>();
    NaThreadDoPrograma(*m_curva);
    using dados::TipoCampo;
    // AppendRecord below gives its nine values in the order these fields are added, so the two
    // lists must change together.
    m_curva->AdicionarCampo(QStringLiteral("codproduto"), TipoCampo::Inteiro32);
    m_curva->AdicionarCampo(QStringLiteral("codgrupo"), TipoCampo::Inteiro32);
    m_curva->AdicionarCampo(QStringLiteral("descricao"), TipoCampo::Texto, 120);
    for (const char* n : {"qtd", "valor", "porcqtd", "porcvalor", "acumulado"})
        m_curva->AdicionarCampo(QString::fromLatin1(n), TipoCampo::Flutuante);
    m_curva->AdicionarCampo(QStringLiteral("classe"), TipoCampo::Texto, 1);
    m_curva->Open();
    for (const auto& l : linhas)
        m_curva->AppendRecord({l.CodProduto, l.CodGrupo, l.Descricao, l.Qtd, l.Valor, l.PorcQtd, l.PorcValor,
                               l.Acumulado, l.Classe});
    // Back to the first row after the appends, so that reading does not begin at the end.
    m_curva->First();
    r.registrarConjunto(QStringLiteral("QCurvaABC"), m_curva.get());
    PararSeCancelado();
    auto& emitente = *m_consultas.at(QStringLiteral("Emitente"));
    emitente.Close();
    emitente.Open();
    r.registrarConjunto(QStringLiteral("Emitente"), &emitente);
    r.objeto(QStringLiteral("mTitulo")).definirTexto(porValor ? QStringLiteral("Por Valores")
                                                              : QStringLiteral("Por Quantidade"));
    r.objeto(QStringLiteral("dtInicial")).definirTexto(QStringLiteral("De: ") + Inicio);
    r.objeto(QStringLiteral("dtFinal")).definirTexto(QString::fromUtf8("Até: ") + Fim);
    return r;
}

QString TDMRelatorioRest::ImprimirCurvaABC(const QString& Inicio, const QString& Fim, bool Periodo,
                                           const QString& Tipo, int CodGrupo, bool Pdf) {
    auto r = MontarCurvaABC(Inicio, Fim, Periodo, Tipo, CodGrupo);
    if (Pdf)
        return impressao::PrepararRelatorio(r, impressao::LogoRelatorio(m_c));
    Exibir(r);
    return {};
}

namespace {
std::unique_ptr<bd::Conexao> g_propria; // first: outlives the module made on it
// Not an owner: it points at the caller's connection or at g_propria, and is null when neither is
// set.
bd::Conexao* g_conexao = nullptr;
std::unique_ptr<TDMRelatorioRest> g_dm;
} // namespace

void DefinirConexaoRelatorios(bd::Conexao* c) {
    // The module holds a reference to its connection, so it goes before the connection can be
    // closed.
    g_dm.reset();
    // Passing the owned session itself keeps it open; any other pointer, null included, closes it.
    if (c != g_propria.get())
        g_propria.reset();
    g_conexao = c;
}

void DefinirConexaoPropriaRelatorios(std::unique_ptr<bd::Conexao> c) {
    g_dm.reset();
    g_propria = std::move(c);
    g_conexao = g_propria.get();
}

// Returns null until a connection is set. The pointer is good until the next call that sets a
// connection, which destroys the module; the next use then makes a new one.
TDMRelatorioRest* CriarDMRelatorioRest() {
    if (!g_dm && g_conexao)
        g_dm = std::make_unique<TDMRelatorioRest>(*g_conexao);
    return g_dm.get();
}

} // namespace mesalto::relatorios
