/*
 * Renders report templates filled from query results as PDFs and sends them to CUPS queues,
 * recording what failed. CriaDM picks the connection and reads the settings into the data module;
 * templates come from that module, and ImprimirEm and ImprimirRegistrado pass them to one private
 * routine that checks the queue, renders, sends and classifies the outcome. An open batch changes
 * two things for that path: the settings are read once, and a paper does not wait for its job.
 * Database errors while writing history or reading pickup and round numbers are logged, so the
 * print can go on.
 */
#include "impressao/impressores.h"
#include "plataforma/nucleo/frase_operador.h"

#include "impressao/consultas.h"
#include "impressao/saida_cups.h"
#include "plataforma/dados/conjunto.h"
#include "shell/arquivo_ini.h"
#include "shell/log.h"
#include "shell/programa.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <map>
#include <set>

// The built-in templates live in a static library: their resource must be
// registered by a call, or the linker drops it.
static void registrarModelosEmbutidos() { Q_INIT_RESOURCE(impressao); }

namespace mesalto::impressao {

TGancho<bool(const QString&)> DialogoConfirmarImpressao{
    "impressao::DialogoConfirmarImpressao", "set while a V2 screen prints; unset: the classic questions"};
TGancho<bool(QDateTime&)> DialogoDataFicha{
    "impressao::DialogoDataFicha", "set while a V2 screen prints; unset: the classic questions"};
TGancho<QString(const QString&, bool&)> DialogoSelecionarImpressora{
    "impressao::DialogoSelecionarImpressora", "set while a V2 screen prints; unset: the classic questions"};
TGancho<QString(const QString&, bool&)> DialogoSelecionarImpressoraClassico{"impressao::DialogoSelecionarImpressoraClassico"};

// Must run on the GUI thread when it can reach the message box, since Qt widgets work only there.
// The hook is tried first, even where no display exists.
bool ConfirmarComGancho(const QString& pergunta) {
    if (DialogoConfirmarImpressao)
        return DialogoConfirmarImpressao(pergunta);
    // Tested before the box is built: a modal box nobody can see would block the program for good.
    if (!shell::TemTelaInterativa())
        return true;
    return QMessageBox::question(nullptr, QCoreApplication::applicationName(), pergunta,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

namespace {

const QString TagFalha = QStringLiteral("ImpressaoV3.FALHA.");

// The three readers below take the first row only and turn an empty result into a neutral value
// (empty text, 0, false), so their callers need no check for missing rows.
QString texto(const bd::Resultado& r, const char* col) {
    return r.linhas() ? r.valor(0, QString::fromLatin1(col)).toString() : QString();
}
int inteiro(const bd::Resultado& r, const char* col) {
    return r.linhas() ? r.valor(0, QString::fromLatin1(col)).toInt() : 0;
}
bool booleano(const bd::Resultado& r, const char* col) {
    return r.linhas() ? r.valor(0, QString::fromLatin1(col)).toBool() : false;
}

// Only table and delivery items keep a print history: a paper of another
// queue (a transfer) has none, and its key is no order or delivery.
enum class Historico { Nenhum, Mesa, Entrega };
// Gives the history a paper belongs to from its item table, ignoring case. An unknown table gives
// Nenhum, which makes both history methods return without touching the database.
Historico historicoDe(const QString& tabelaItem) {
    if (tabelaItem.compare(QLatin1String("produtopedido"), Qt::CaseInsensitive) == 0) return Historico::Mesa;
    if (tabelaItem.compare(QLatin1String("produtoentrega"), Qt::CaseInsensitive) == 0) return Historico::Entrega;
    return Historico::Nenhum;
}

// Joins the numbers with commas for a single query parameter: {3, 7} becomes "3,7".
QString listaInteiros(const QList<int>& v) {
    QStringList s;
    for (int i : v) s << QString::number(i);
    return s.join(u',');
}

} // namespace

// ------------------------------------------------------------ data module

TDMImpressoesRestV3::TDMImpressoesRestV3(bd::Conexao& conexao, const OpcoesImpressao& opcoes)
    : m_conexao(conexao), m_opcoes(opcoes) {
    // A function-local static runs its initializer once per process, even when units on different
    // threads build their modules together. The comma expression calls the registration and then
    // yields true to have something to store.
    static const bool registrado = (registrarModelosEmbutidos(), true);
    (void)registrado;
}

// Fills a local copy and assigns it only at the end, so a query that throws leaves the previous
// settings whole. With no row, the destinations come out empty and the ids and the pickup model 0.
void TDMImpressoesRestV3::ReabrirConfiguracao() {
    const bd::Resultado r = m_conexao.executarPreparado(sql::QConfiguracaoV3);
    ConfiguracaoImpressao c;
    c.guiabalcao = texto(r, "impressora_guiabalcao");
    c.guiaentrega = texto(r, "impressora_guiaentrega");
    c.conferencia = texto(r, "impressora_conferencia");
    c.etiquetaentrega = texto(r, "impressora_etiquetaentrega");
    c.promissoria = texto(r, "impressora_promissoria");
    c.retirada = texto(r, "impressora_retirada");
    c.guiabalcaoId = inteiro(r, "impressora_guiabalcao_id");
    c.guiaentregaId = inteiro(r, "impressora_guiaentrega_id");
    c.conferenciaId = inteiro(r, "impressora_conferencia_id");
    c.etiquetaentregaId = inteiro(r, "impressora_etiquetaentrega_id");
    c.promissoriaId = inteiro(r, "impressora_promissoria_id");
    c.retiradaId = inteiro(r, "impressora_retirada_id");
    // a thread of papers shows no preview: nobody could close it there
    c.visualizar = booleano(r, "visualizarimpressaorestaurante") && !m_opcoes.semPrevia;
    c.agrupadaMesa = booleano(r, "guia_producao_agrupada_mesa");
    c.senhaRetiradaMesa = booleano(r, "rest_senha_retirada_mesa");
    c.senhaRetiradaBalcao = booleano(r, "rest_senha_retirada_balcao");
    c.modeloGuiaRetirada = inteiro(r, "rest_modelo_guia_retirada");
    c.imagemConta = texto(r, "rest_imagemconta").trimmed();
    c.contaSemObs = booleano(r, "app_mesa_conta_naoexibir_obsitem");
    c.contaAgrupada = booleano(r, "produtoagrupadotablet");
    c.contaAoInvesDaPromissoria = booleano(r, "restguiacontaaoinvezdapromissoria");
    // The width never goes below 40: an unset value reads as 0 and gives 40, while 58 stays 58.
    c.larguraPapel = std::max(40, inteiro(r, "rest_largura_papel"));
    m_config = c;
}

// Uses the width of the last settings read, so ReabrirConfiguracao has to run first; before that
// the default of 80 applies. The report is returned by value, so a caller may hide bands without
// touching the next paper.
relatorio::Relatorio TDMImpressoesRestV3::Modelo(const QString& nome) const {
    const QString pasta = m_opcoes.pastaRelatorios.isEmpty() ? shell::arquivoNaPastaPrograma(QStringLiteral("Report"))
                                                             : m_opcoes.pastaRelatorios;
    QString caminho = pasta + u'/' + nome + QStringLiteral(".json");
    // A file in the folder wins over the built-in template of the same name; the fallback is
    // decided for each template, so a folder may hold just some of them.
    if (!QFile::exists(caminho)) caminho = QStringLiteral(":/impressao/Report/") + nome + QStringLiteral(".json");
    relatorio::Relatorio r = relatorio::Relatorio::carregar(caminho);
    r.definirLarguraPapel(m_config.larguraPapel);
    return r;
}

// The filter gets the row's index in the result, not in the new dataset: accepting rows 0 and 2 of
// three gives a dataset of two records. The caller owns the dataset and must keep it alive while a
// report registered with its raw pointer still prints.
std::unique_ptr<dados::ConjuntoDados> conjuntoDe(const bd::Resultado& r, const std::function<bool(int)>& filtro) {
    auto ds = std::make_unique<dados::ConjuntoDados>();
    // The fields are declared before Open and take their types from the column types of the
    // result, so a result without rows still gives a dataset with its columns.
    for (int c = 0; c < r.colunas(); ++c)
        ds->AdicionarCampo(r.coluna(c).nome, dados::tipoCampoDoOid(r.coluna(c).tipoOid));
    ds->Open();
    for (int l = 0; l < r.linhas(); ++l) {
        if (filtro && !filtro(l)) continue;
        QVariantList v;
        // A database null becomes an invalid QVariant, which keeps it distinct from 0 or empty
        // text.
        for (int c = 0; c < r.colunas(); ++c) v << (r.ehNulo(l, c) ? QVariant() : r.valor(l, c));
        ds->AppendRecord(v);
    }
    // Appending moves the cursor, so it goes back to the first record for the reader.
    ds->First();
    return ds;
}

// ------------------------------------------------------------ the unit

TImpressoresRestV3::TImpressoresRestV3(std::function<bd::Conexao&()> conexao, OpcoesImpressao opcoes)
    : m_fonte(std::move(conexao)), m_opcoes(std::move(opcoes)) {}

TImpressoresRestV3::~TImpressoresRestV3() = default;

// Call it at the start of a document: outside a batch each call reads the settings again. The
// reference it returns stays valid until a later call finds another connection object and replaces
// the module.
TDMImpressoesRestV3& TImpressoresRestV3::CriaDM() {
    bd::Conexao& c = m_fonte();
    // Connections are compared by address, since the module holds a reference to the one it was
    // built with.
    if (!m_dm || &m_dm->conexao() != &c) {
        m_dm = std::make_unique<TDMImpressoesRestV3>(c, m_opcoes);
        // A new module starts with default settings, so even in the middle of a batch they must be
        // read again.
        m_configDoLote = false;
    }
    // the orders of one pass print by the settings as the pass read them
    if (!m_lote || !m_configDoLote) {
        m_dm->ReabrirConfiguracao();
        // Set after the read, so a read that throws is tried again by the next document of the
        // batch. Outside a batch it stays false.
        m_configDoLote = m_lote.has_value();
    }
    return *m_dm;
}

// Reuses the module as it is, without a new read of the settings or a check of the connection, so
// the steps of one document see the same settings. It creates the module only when there is none
// yet.
TDMImpressoesRestV3& TImpressoresRestV3::dmAtual() {
    return m_dm ? *m_dm : CriaDM();
}

void TImpressoresRestV3::log(const QString& tag, const QString& mensagem) {
    try {
        shell::GravarLog(tag, mensagem);
    } catch (...) {
        // the log must never stop a print
    }
}

void TImpressoresRestV3::avisar(const QString& t) {
    if (m_opcoes.avisar) m_opcoes.avisar(t);
    else log(QStringLiteral("ImpressaoV3.Aviso"), t);
}

// An empty destination is refused silently, as a paper that was not configured; a named queue this
// workstation lacks is refused with a log line.
bool TImpressoresRestV3::DestinoValido(const QString& destino, const QString& contexto) {
    if (destino.trimmed().isEmpty()) return false;
    if (ImpressoraInstalada(destino)) return true;
    log(TagFalha + contexto, QStringLiteral("Impressora nao encontrada nesta estacao: ") + destino);
    return false;
}

// Needs a document: code 0 does nothing. A database error is only logged, so it cannot stop the
// papers that follow.
void TImpressoresRestV3::LimparHistoricoDaRodada(const QString& tabelaItem, int codDoc) {
    const Historico h = historicoDe(tabelaItem);
    if (h == Historico::Nenhum || codDoc == 0) return;
    try {
        const bool mesa = h == Historico::Mesa;
        m_fonte().executar(mesa ? sql::QLimpaHistoricoMesaV3 : sql::QLimpaHistoricoEntregaV3, {{"coddoc", codDoc}});
    } catch (const std::exception& e) {
        log(TagFalha + QStringLiteral("Historico"), QString::fromUtf8(e.what()));
    }
}

// Adds the reason to the history of the items a paper carried. It swallows its own database
// errors, because it runs while a print failure is being handled and must not replace that result
// with an exception.
void TImpressoresRestV3::RegistrarFalhaNoItem(const QString& tabelaItem, int codDoc, int impressoraId,
                                              const QString& motivo, const QList<int>& itens) {
    const Historico h = historicoDe(tabelaItem);
    if (h == Historico::Nenhum || codDoc == 0) return;
    try {
        const bool mesa = h == Historico::Mesa;
        // with the items named, only they get the line
        const int id = itens.isEmpty() ? impressoraId : -1;
        m_fonte().executar(mesa ? sql::QHistoricoMesaV3 : sql::QHistoricoEntregaV3,
                           {{"coddoc", codDoc}, {"impressora_id", id}, {"motivo", motivo},
                            {"sequencias", itens.isEmpty() ? QVariant() : QVariant(listaInteiros(itens))}});
    } catch (const std::exception& e) {
        log(TagFalha + QStringLiteral("Historico"), QString::fromUtf8(e.what()));
    }
}

// True means the paper went out, not that it was printed: a job CUPS still holds also counts.
// Nothing is written down for it, so a caller that must settle the paper later needs
// ImprimirRegistrado.
bool TImpressoresRestV3::ImprimirEm(relatorio::Relatorio& rel, const QString& impressora, const QString& contexto,
                                    const QString& tabelaItem, int codDoc, int impressoraId, const QList<int>& itens) {
    return imprimir(rel, impressora, contexto, tabelaItem, codDoc, impressoraId, itens, nullptr) !=
           ResultadoPapel::Falhou;
}

// Takes the item table and the document from the record itself, so the failure history and the
// written record speak of the same paper.
TImpressoresRestV3::ResultadoPapel TImpressoresRestV3::ImprimirRegistrado(relatorio::Relatorio& rel,
                                                                          const QString& impressora,
                                                                          const QString& contexto, int impressoraId,
                                                                          const RegistroPapel& registro,
                                                                          const QList<int>& itens) {
    return imprimir(rel, impressora, contexto, registro.tabela, registro.documento, impressoraId, itens, &registro);
}

// The order of steps matters: check the queue, render, write the paper down, send, then conclude
// the record. Refusals and errors are turned into Falhou with a log line and a history line,
// except a paper whose rows changed, which returns Falhou without either.
TImpressoresRestV3::ResultadoPapel TImpressoresRestV3::imprimir(relatorio::Relatorio& rel, const QString& impressora,
                                                                const QString& contexto, const QString& tabelaItem,
                                                                int codDoc, int impressoraId, const QList<int>& itens,
                                                                const RegistroPapel* registro) {
    const QString tag = TagFalha + contexto;
    if (impressora.trimmed().isEmpty()) {
        log(tag, QStringLiteral("Destino vazio: nada foi impresso."));
        RegistrarFalhaNoItem(tabelaItem, codDoc, impressoraId,
                             QStringLiteral("NAO IMPRESSO - impressora sem destino configurado."), itens);
        return ResultadoPapel::Falhou;
    }
    if (!ImpressoraInstalada(impressora)) {
        log(tag, QStringLiteral("Impressora nao encontrada nesta estacao: ") + impressora);
        RegistrarFalhaNoItem(tabelaItem, codDoc, impressoraId,
                             QStringLiteral("NAO IMPRESSO - a impressora \"%1\" não existe nesta estação.").arg(impressora),
                             itens);
        return ResultadoPapel::Falhou;
    }
    QString erro;
    // written down before the job leaves, so that a program that dies while
    // CUPS prints never makes the next pass print it again
    const QString titulo = registro ? papeis::NovoTitulo(contexto) : contexto;
    try {
        // Without a display a preview would hold an unattended program for good.
        if (dmAtual().config().visualizar && shell::TemTelaInterativa()) {
            rel.visualizar();
            // A preview stands for the print: the paper is recorded as printed although no job
            // goes to CUPS.
            if (registro) papeis::MarcarImpresso(m_fonte(), *registro, impressoraId);
            return ResultadoPapel::Impresso;
        }
        // Rendered before the paper is written down, so a template that fails leaves no record of
        // a paper that never existed.
        const QByteArray pdf = rel.gerarPdf();
        // a row of the paper changed state meanwhile (cancelled, joined, marked
        // by another program): this paper is not to go; a later pass reads it again
        if (registro && !papeis::Anotar(m_fonte(), *registro, impressoraId, impressora, titulo))
            return ResultadoPapel::Falhou;
        // Inside a batch this is -1 whatever the options say; otherwise it is the configured wait,
        // 20000 ms by default.
        const int espera = EsperaDoEnvio();
        const ResultadoEnvio r = EnviarPdf(impressora, pdf, 1, titulo, espera);
        // Concluded on failure too, with job 0, so the record does not keep looking like a paper
        // on its way. A job accepted but unfinished is stored with its number and false, which
        // lets a later pass ask CUPS about it.
        if (registro) papeis::Concluir(m_fonte(), titulo, r.ok ? r.trabalho : 0, r.concluido);
        if (r.ok) {
            if (r.concluido) return ResultadoPapel::Impresso;
            // With a batch the job is kept for whoever closes it. Without one, the log line is
            // written only when a wait was asked for and ran out; with a negative wait an
            // unfinished job is the normal case.
            if (m_lote)
                m_lote->append({impressora, r.trabalho});
            else if (espera >= 0)
                log(tag, QStringLiteral("A impressora %1 ainda imprime o trabalho %2: ele nao sera enviado de novo.")
                             .arg(impressora)
                             .arg(r.trabalho));
            return ResultadoPapel::Fora;
        }
        erro = r.erro;
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    // Reached both by a send that reported an error and by an exception, with the text of either
    // in erro.
    log(tag, QStringLiteral("Falha ao imprimir em %1: %2").arg(impressora, erro));
    RegistrarFalhaNoItem(tabelaItem, codDoc, impressoraId, QStringLiteral("NAO IMPRESSO em %1 - %2").arg(impressora, erro),
                         itens);
    return ResultadoPapel::Falhou;
}

// Starting again over an open batch drops the jobs it held, so close that one with EncerrarLote
// first. Clearing the flag makes the first document read fresh settings.
void TImpressoresRestV3::IniciarLote() {
    m_lote.emplace();
    m_configDoLote = false;
}

// Without an open batch it gives an empty list, so it can be called on any exit path.
QList<TrabalhoCups> TImpressoresRestV3::EncerrarLote() {
    QList<TrabalhoCups> r = m_lote ? std::move(*m_lote) : QList<TrabalhoCups>();
    // Needed after the move: an optional whose content was moved out still has a value, and the
    // batch would count as open.
    m_lote.reset();
    m_configDoLote = false;
    return r;
}

// Unlike the number readers below, it catches nothing: a database error reaches the caller.
void TImpressoresRestV3::MarcarFilhoPendenteV3(int codPedido) {
    m_fonte().executarPreparado(sql::QAtualizaFilhoPendenteV3, {{"codpedido", codPedido}});
}

// The outputs are cleared before the query, so an error or an empty result leaves 0, 0 and false
// instead of the caller's old values. The caller sees no difference between the two; only the log
// tells.
void TImpressoresRestV3::LerSequenciaDaRodadaV3(int codPedido, int& rodada, int& cancelada, bool& nova) {
    rodada = 0;
    cancelada = 0;
    nova = false;
    try {
        const bd::Resultado r = m_fonte().executar(sql::QSequenciaProducaoV3, {{"codpedido", codPedido}});
        rodada = inteiro(r, "numero");
        cancelada = inteiro(r, "cancelada");
        nova = booleano(r, "novo");
    } catch (const std::exception& e) {
        log(TagFalha + QStringLiteral("SequenciaProducao.Pedido") + QString::number(codPedido), QString::fromUtf8(e.what()));
    }
}

// Clears its outputs and logs its errors as the reader above does. The choice to generate a number
// is passed on to the query, so the decision and the number come from one statement.
void TImpressoresRestV3::LerSenhaBalcaoV3(int codEntrega, bool gerar, int& senha, bool& nova) {
    senha = 0;
    nova = false;
    try {
        const bd::Resultado r = m_fonte().executar(sql::QSenhaBalcaoV3, {{"codentrega", codEntrega}, {"gerar", gerar}});
        senha = inteiro(r, "numero");
        nova = booleano(r, "novo");
    } catch (const std::exception& e) {
        log(TagFalha + QStringLiteral("SenhaBalcao.Entrega") + QString::number(codEntrega), QString::fromUtf8(e.what()));
    }
}

// Prints nothing when the pickup printer is unset or absent, or when the query finds no row. It
// reports no result: a failed send is logged and put in the history by the print routine, and
// query or template errors are logged here.
void TImpressoresRestV3::GuiaRetiradaV3(const QString& consulta, const QString& contexto, const QString& tabelaItem,
                                        int codDoc, int numero) {
    TDMImpressoesRestV3& dm = dmAtual();
    const QString destino = dm.config().retirada;
    if (!DestinoValido(destino, contexto)) return;
    try {
        const bool mesa = tabelaItem.compare(QLatin1String("produtopedido"), Qt::CaseInsensitive) == 0;
        const bd::Resultado r = dm.conexao().executar(
            consulta, {{mesa ? "codpedido" : "codentrega", codDoc}, {"numero", numero}});
        if (r.linhas() == 0) return;
        // Declared before the report and held until the end of the block, because the report keeps
        // only the raw pointer and reads the rows while it renders.
        auto ds = conjuntoDe(r);
        relatorio::Relatorio rel = dm.Modelo(QStringLiteral("frxRetiradaV3"));
        rel.registrarConjunto(QStringLiteral("RetiradaV3"), ds.get());
        // Model 2 shows the item header and the item rows; every other value, 0 included, hides
        // both together.
        const bool itens = dm.config().modeloGuiaRetirada == 2;
        rel.banda(QStringLiteral("HeaderRetiradaV3")).visivel = itens;
        rel.banda(QStringLiteral("MasterRetiradaV3")).visivel = itens;
        ImprimirEm(rel, destino, contexto, tabelaItem, codDoc, dm.config().retiradaId);
    } catch (const std::exception& e) {
        log(TagFalha + contexto, QString::fromUtf8(e.what()));
    }
}

namespace {
TImpressoresRestV3* g_instancia = nullptr;
}

// Throws a logic error before the start and after the end, instead of handing out a null
// reference.
TImpressoresRestV3& ImpressoresRestV3() {
    if (!g_instancia) throw erros::ErroOperadorComo<std::logic_error>("ImpressoresRestV3 usado antes de IniciarImpressoesRestV3");
    return *g_instancia;
}

// A second start replaces the instance, so references obtained earlier become invalid: fetch the
// unit again after it.
void IniciarImpressoesRestV3(std::function<bd::Conexao&()> conexao, OpcoesImpressao opcoes) {
    delete g_instancia;
    g_instancia = new TImpressoresRestV3(std::move(conexao), std::move(opcoes));
}

// May be called twice or without a start, as deleting null does nothing. The pointer is cleared so
// that a late use throws instead of reaching a destroyed unit.
void EncerrarImpressoesRestV3() {
    delete g_instancia;
    g_instancia = nullptr;
}

} // namespace mesalto::impressao
