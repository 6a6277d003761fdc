// Order guide, fichas and the payment adjustment of delivery and counter orders.
#include "impressao/guia_entrega.h"

#include "impressao/consultas_entrega.h"
#include "impressao/guias_entrega_p.h"
#include "impressao/impressores.h"
#include "impressao/saida_cups.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/arquivo_ini.h"
#include "shell/log.h"
#include "shell/programa.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>

// Q_INIT_RESOURCE has to be used outside any namespace, hence a global function. The static local
// runs it once, however often the function is called.
void mesaltoRegistrarModelosEntrega() {
    static const bool feito = [] {
        Q_INIT_RESOURCE(guias_entrega);
        return true;
    }();
    (void)feito;
}

namespace mesalto::impressao {

using namespace entrega_p;

// Splits the customer text into label and value rows. "Nome..: Ana" has its colon at 6 and gives
// "Nome..:" and "Ana". "Entregar as 19:30" has it at 14, past the limit of 12, so the whole line
// becomes a value with an empty label. Blank lines give no row.
std::unique_ptr<dados::ConjuntoDados> LinhasCliente(const QString& cliente) {
    auto ds = std::make_unique<dados::ConjuntoDados>();
    ds->AdicionarCampo(QStringLiteral("rotulo"), dados::TipoCampo::Texto, 20);
    ds->AdicionarCampo(QStringLiteral("valor"), dados::TipoCampo::Memo);
    ds->Open();
    static const QRegularExpression quebra(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString& l : cliente.split(quebra, Qt::SkipEmptyParts)) {
        const qsizetype dois = l.indexOf(u':');
        // the labels are short ("Nome..:", "Bairro.:"); a colon further on is the value's
        if (dois > 0 && dois <= 12)
            ds->AppendRecord({l.left(dois + 1).trimmed(), l.mid(dois + 1).trimmed()});
        else
            ds->AppendRecord({QString(), l.trimmed()});
    }
    return ds;
}

namespace entrega_p {

// Registers the templates before anything else; the guide and the fichas both read the settings
// before they ask for a template, and so find them there.
ConfiguracaoEntrega lerConfiguracao(bd::Conexao& c) {
    mesaltoRegistrarModelosEntrega();
    const bd::Resultado r = c.executar(sql_entrega::QConfiguracaoEntrega);
    auto b = [&](const char* n) { return r.valor(0, QString::fromLatin1(n)).toBool(); };
    auto i = [&](const char* n) { return r.valor(0, QString::fromLatin1(n)).toInt(); };
    auto t = [&](const char* n) { return r.valor(0, QString::fromLatin1(n)).toString(); };
    ConfiguracaoEntrega g;
    g.sequenciaDiaria = b("sequenciadiaria");
    g.naoImprimirProducaoEntrega = b("naoimprimirguiaentregaproducao");
    g.naoImprimirProducaoBalcao = b("naoimprimirguiaproducaobalcao");
    g.agrupadaEntrega = b("guia_producao_agrupada_entrega");
    g.agrupadaBalcao = b("guia_producao_agrupada_balcao");
    g.viasEntrega = i("viasentrega");
    g.viasBalcao = i("qtdviasbalcao");
    g.promissoriaEntrega = b("imprimirpromissoriaentrega");
    g.modeloFicha = t("modeloficha");
    g.tempoFicha = i("tempoimpressaoficha");
    g.logoFicha = t("logoficha");
    g.informaDataFicha = b("informadataficha");
    g.perguntaGuiaBalcao = b("imprimirguiabalcao");
    g.perguntaGuiaEntrega = b("rest_confirmaimpressaoentrega");
    g.perguntaProducaoEntrega = b("rest_confirmaimpressaoproducaoentrega");
    g.perguntaProducaoBalcao = b("rest_confirmaimpressaoproducaobalcao");
    g.perguntaFichaProducao = b("rest_ficha_perguntar_producao");
    g.escolheProducaoEntrega = b("selecionar_impressora_producao_entrega");
    g.escolheProducaoBalcao = b("selecionar_impressora_producao_balcao");
    g.escolheGuiaEntrega = b("selecionar_impressora_guia_entrega");
    g.escolheGuiaBalcao = b("selecionar_impressora_guia_balcao");
    return g;
}

bool haTela() { return shell::TemTelaInterativa(); }

// An empty answer with cancelou false means that nobody chose, as when neither hook is set; the
// guide then goes to the configured printer. Only cancelou true stops it.
QString selecionarImpressora(const QString& titulo, bool& cancelou) {
    cancelou = false;
    if (DialogoSelecionarImpressora)
        return DialogoSelecionarImpressora(titulo, cancelou);
    if (DialogoSelecionarImpressoraClassico)
        return DialogoSelecionarImpressoraClassico(titulo, cancelou);
    return {};
}

void registrarLog(const QString& tag, const QString& mensagem) {
    try {
        shell::GravarLog(tag, mensagem);
    } catch (...) {
        // the log must never stop a print
    }
}

// The title is made once per step, so every copy sent through the step carries the same one and
// the record can be found by it.
PapelDoPasso::PapelDoPasso(bd::Conexao& c, RegistroPapel registro, const QString& contexto)
    : m_conexao(c), m_registro(std::move(registro)), m_titulo(papeis::NovoTitulo(contexto)) {}

// Called before each job, but the paper is written down only on the first: a filled m_fila says
// that it is done, and later copies just get the title back. An empty return tells imprimirPapel
// to send nothing.
QString PapelDoPasso::antesDeEnviar(const QString& fila) {
    if (m_fila.isEmpty()) {
        m_tentou = true;
        // a row changed state meanwhile: this run's paper is not to go
        if (!papeis::Anotar(m_conexao, m_registro, 0, fila, m_titulo))
            return {};
        m_fila = fila;
    }
    return m_titulo;
}

void PapelDoPasso::enviado(const QString& fila, int trabalho, bool concluido) {
    // the paper is looked up on the queue it was written down with
    if (fila != m_fila || trabalho <= 0)
        return;
    m_trabalho = trabalho;
    m_concluido = concluido;
}

// To be called once, after the last send. An accepted job gives Impresso or Fora, depending on
// whether CUPS completed it; no attempt at all gives Impresso; attempts without an accepted job
// give Falhou.
TImpressoresRestV3::ResultadoPapel PapelDoPasso::concluir() {
    using Resultado = TImpressoresRestV3::ResultadoPapel;
    if (m_trabalho > 0) {
        papeis::Concluir(m_conexao, m_titulo, m_trabalho, m_concluido);
        // a job CUPS still prints may yet end without printing: not printed before it completed
        return m_concluido ? Resultado::Impresso : Resultado::Fora;
    }
    // No send ever asked for the title, as with a setting of 0 copies. The paper is marked all the
    // same, or the delivery's lines would wait for a guide that never comes.
    if (!m_tentou) {
        papeis::MarcarImpresso(m_conexao, m_registro, 0);
        return Resultado::Impresso;
    }
    // every send refused (a stopped queue) or the rows changed: forgotten, so
    // the next run of the delivery prints it
    papeis::Concluir(m_conexao, m_titulo, 0, false);
    return Resultado::Falhou;
}

// Sends one copy. Errors end in the log and in a false return, never in an exception, so a loop
// over copies goes on after a refused one. Without a step the job title is the context.
bool imprimirPapel(const TImpressoresRestV3& u, const TDMImpressoesRestV3& dm,
                   relatorio::Relatorio& rel, const QString& fila, const QString& contexto,
                   PapelDoPasso* passo) {
    try {
        // a preview nobody can close would hold the program for good
        if (dm.config().visualizar && haTela()) {
            rel.visualizar();
            return true;
        }
        const QByteArray pdf = rel.gerarPdf();
        // The paper is written down once its PDF exists and before CUPS gets it. In the opposite
        // order, a program killed between the two would leave a job that no record knows of.
        const QString titulo = passo ? passo->antesDeEnviar(fila) : contexto;
        if (titulo.isEmpty())
            return false;
        const ResultadoEnvio r = EnviarPdf(fila, pdf, 1, titulo, u.EsperaDoEnvio());
        if (r.ok) {
            if (passo)
                passo->enviado(fila, r.trabalho, r.concluido);
            return true;
        }
        registrarLog(QStringLiteral("ImpressaoV3.FALHA.") + contexto,
                     QStringLiteral("Falha ao imprimir em %1: %2").arg(fila, r.erro));
    } catch (const std::exception& e) {
        registrarLog(
            QStringLiteral("ImpressaoV3.FALHA.") + contexto,
            QStringLiteral("Falha ao imprimir em %1: %2").arg(fila, QString::fromUtf8(e.what())));
    }
    return false;
}

} // namespace entrega_p

// An empty result is valid: ConfiguraFrxFicha then takes the printer of the counter guide.
QString GetImpressorafichaindividual() {
    shell::ArquivoIni ini(shell::arquivoNaPastaPrograma(QStringLiteral("confrest.ini")));
    return ini.ler(QStringLiteral("ficha"), QStringLiteral("impressorafichaindividual")).trimmed();
}

namespace {

// The date prompt of a person at the screen, prefilled with `data`.
bool perguntarData(QDateTime& data) {
    // The layout hands its widgets to the dialog, which lives on the stack, so they go away with
    // it. `data` changes only on OK.
    QDialog d;
    d.setWindowTitle(QStringLiteral("Data da ficha"));
    auto* lay = new QVBoxLayout(&d);
    lay->addWidget(new QLabel(QStringLiteral("Em que dia esta ficha vai ser usada?")));
    auto* edit = new QDateEdit(data.isValid() ? data.date() : Relogio::hoje());
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    lay->addWidget(edit);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    lay->addWidget(botoes);
    if (d.exec() != QDialog::Accepted)
        return false;
    data = QDateTime(edit->date(), QTime(0, 0));
    return true;
}

} // namespace

// The hook is asked first, then the absence of a screen is checked, and only then is the built-in
// dialog opened; without that check an unattended program would wait in exec for an answer. On a
// refusal `data` is cleared, so the prefilled date cannot be taken for an answer.
bool ObterDataFichaComGancho(QDateTime& data) {
    if (DialogoDataFicha) {
        if (DialogoDataFicha(data))
            return true;
        data = QDateTime();
        return false;
    }
    // without a person to answer, the prompt's default (the date it was
    // prefilled with) is the answer
    if (!haTela())
        return data.isValid();
    if (perguntarData(data))
        return true;
    data = QDateTime();
    return false;
}

// Turns the payment kept on the delivery itself into a payment row and, for credit sales, a
// receivable. It can run on every print of the order: a delivery that already has a payment, or
// has no payment form, is left as it is.
void AjustaPagamentoEntrega(TImpressoresRestV3& u, int codEntrega) {
    bd::Conexao& con = u.CriaDM().conexao();
    bd::Transacao t(con);
    const bd::Resultado e =
        con.executar(sql_entrega::QEntregaPagamentoLegado, {{"codentrega", codEntrega}});
    if (e.linhas() == 0)
        return;
    if (con.executar(sql_entrega::QTemPagamentoEntrega, {{"codentrega", codEntrega}})
            .unicoValor()
            .toLongLong() > 0)
        return;
    const int forma = e.valor(0, QStringLiteral("formapagamento")).toInt();
    if (forma <= 0)
        return;
    const bd::Resultado f =
        con.executar(sql_entrega::QFormaPagamento, {{"codformapagamento", forma}});
    // When the payment form is not found, each field reads as a null QVariant. The payment then
    // gets no description, and contasreceber reads as false, so no receivable is made.
    const auto campoForma = [&](const char* n) {
        return f.linhas() ? f.valor(0, QString::fromLatin1(n)) : QVariant();
    };
    const double dinheiro = e.valor(0, QStringLiteral("pagamentoemdinheiro")).toDouble();
    const double total = e.valor(0, QStringLiteral("taxatotalgeral")).toDouble();
    const QDateTime agora = Relogio::agora();
    // The cash handed over wins over the total: with 50.00 in cash for an order of 42.50, 50.00 is
    // stored as paid, beside the change taken from the delivery. Without cash it is the 42.50.
    const int codPagamento = con.executar(sql_entrega::QInserePagamentoParcial,
                                          {{"codentrega", codEntrega},
                                           {"codformapagamento", forma},
                                           {"valorpago", dinheiro > 0 ? dinheiro : total},
                                           {"descformapgto", campoForma("descricao")},
                                           {"troco", e.valor(0, QStringLiteral("troco"))},
                                           {"agora", agora}})
                                 .unicoValor()
                                 .toInt();
    const int codCliente = e.valor(0, QStringLiteral("codcliente")).toInt();
    // A receivable needs a form that goes to receivables, the "À Prazo" treatment and a known
    // customer, all three. Its value is the order total, not the cash amount, and it points to the
    // payment row just inserted, so that insert has to come first.
    if (campoForma("contasreceber").toBool() &&
        campoForma("tipotratamento").toString() == u"À Prazo" && codCliente > 0) {
        // Midnight 30 days ahead plus 24 hours: an order of 1 March falls due at the end of 31
        // March, stored as 1 April 00:00.
        const QDateTime vencimento =
            QDateTime(agora.date().addDays(30), QTime(0, 0)).addSecs(24 * 3600);
        con.executar(sql_entrega::QInsereContaReceber,
                     {{"codplanoconta", campoForma("codplanocontasaidaretaguarda")},
                      {"codcliente", codCliente},
                      {"agora", agora},
                      {"vencimento", vencimento},
                      {"valor", total},
                      {"codpagamentoparcial", codPagamento},
                      {"codentrega", codEntrega},
                      {"documento", e.valor(0, QStringLiteral("tipo")).toString() + u'-' +
                                        QString::number(codEntrega)}});
    }
    // Runs in the same transaction as the inserts, so the payment row and the clearing of the old
    // fields are confirmed together.
    con.executar(sql_entrega::QLimpaPagamentoLegado, {{"codentrega", codEntrega}});
    t.confirmar();
}

// Without a step nothing is written down for the paper, and its outcome reaches the caller only
// through the log.
void ImprimirGuiaEntrega(TImpressoresRestV3& u, int codEntrega) { imprimirGuiaEntrega(u, codEntrega, nullptr); }

void ImprimirFichas(TImpressoresRestV3& u, int codEntrega) { imprimirFichas(u, codEntrega, nullptr); }

namespace entrega_p {

// Prints the guide, or the fichas in its place, then the promissory note and the labels. The
// payment adjustment has to run before the queries, or the guide would be filled from the payments
// as they were before it. The result goes to `passo` when there is one; an early return leaves the
// step without an attempt.
void imprimirGuiaEntrega(TImpressoresRestV3& u, int codEntrega, PapelDoPasso* passo) {
    TDMImpressoesRestV3& dm = u.CriaDM();
    const bool mesalto = u.opcoes().programa == Programa::Mesalto;
    if (!mesalto)
        AjustaPagamentoEntrega(u, codEntrega);
    bd::Conexao& con = dm.conexao();
    const bd::Resultado cab = con.executar(sql_entrega::QGuiaEntrega, {{"codentrega", codEntrega}});
    if (cab.linhas() == 0)
        return;
    const ConfiguracaoEntrega cfg = lerConfiguracao(con);
    const QString tipo = cab.valor(0, QStringLiteral("tipo")).toString();
    const bool entrega = tipo == u"ENTREGA", balcao = tipo == u"BALCAO";
    const bool ficha = cab.valor(0, QStringLiteral("ficha")).toBool();
    const bool fichaApp = cab.valor(0, QStringLiteral("fichaapp")).toBool();

    // A ficha order ends here: it gets neither guide nor labels. If the date is refused, the
    // stored one stays as it is and the fichas still print.
    if (ficha && !fichaApp) {
        if (cfg.informaDataFicha) {
            QDateTime data = Relogio::agora();
            if (ObterDataFichaComGancho(data) && data.isValid())
                con.executar(sql_entrega::QAtualizaDataUtilizacao,
                             {{"data", data.date()}, {"codentrega", codEntrega}});
        }
        imprimirFichas(u, codEntrega, passo);
        return;
    }

    // Orders of a kind other than ENTREGA and BALCAO get one copy.
    const int copias = entrega ? cfg.viasEntrega : balcao ? cfg.viasBalcao : 1;
    // The questions are asked only in Mesalto, and only when there is a copy to print. A "no" ends
    // the whole function, so the promissory note and the labels are left out too.
    if (mesalto) {
        if (balcao && cfg.perguntaGuiaBalcao && copias > 0 &&
            !ConfirmarComGancho(QStringLiteral("Deseja imprimir guia do balcao ?")))
            return;
        if (entrega && cfg.perguntaGuiaEntrega && copias > 0 &&
            !ConfirmarComGancho(QStringLiteral("Deseja imprimir guia da Entrega ?")))
            return;
    }

    const bd::Resultado itens =
        con.executar(sql_entrega::QGuiaItensV2, {{"codentrega", codEntrega}});
    const bd::Resultado pagamentos =
        con.executar(sql_entrega::QGuiaPagamentos, {{"codentrega", codEntrega}});

    QString impressora;
    // Cancelling the choice also ends everything, labels included, whereas an empty choice goes on
    // to the configured printer below.
    if (mesalto && ((entrega && cfg.escolheGuiaEntrega) || (balcao && cfg.escolheGuiaBalcao))) {
        bool cancelou = false;
        impressora = selecionarImpressora(QStringLiteral("GUIA ") + tipo, cancelou);
        if (cancelou)
            return;
    }
    if (impressora.isEmpty())
        impressora = entrega  ? dm.config().guiaentrega
                     : balcao ? dm.config().guiabalcao
                              : QString();

    const QString contexto = QStringLiteral("GuiaEntrega.Entrega") + QString::number(codEntrega);
    // An order with both ficha and fichaapp set gets this far, and `!ficha` keeps the guide and
    // the promissory note from printing; its labels still go.
    if (u.DestinoValido(impressora, contexto) && !ficha) {
        // The report receives bare pointers to these data sets, so they have to live until the
        // last copy is printed.
        auto dsCab = conjuntoDe(cab);
        auto dsItens = conjuntoDe(itens);
        auto dsPag = conjuntoDe(pagamentos);
        relatorio::Relatorio rel = dm.Modelo(QStringLiteral("frxGuiaEntregaV2"));
        rel.registrarConjunto(QStringLiteral("GuiaEntrega"), dsCab.get());
        rel.registrarConjunto(QStringLiteral("GuiaItensV2"), dsItens.get());
        rel.registrarConjunto(QStringLiteral("GuiaPagamentos"), dsPag.get());
        auto dsCliente = LinhasCliente(cab.linhas() > 0 ? cab.valor(0, QStringLiteral("cliente")).toString() : QString());
        rel.registrarConjunto(QStringLiteral("ClienteGuia"), dsCliente.get());
        // Each copy is a job of its own. They share the step: the first writes the paper down and
        // the others reuse its title.
        for (int i = 0; i < copias; ++i)
            imprimirPapel(u, dm, rel, impressora, contexto, passo);
        // Counter orders print the promissory note whatever the setting says; the setting matters
        // for the other kinds.
        if (cfg.promissoriaEntrega || balcao)
            u.ImprimirPromissoria(QStringLiteral("ENTREGA"), codEntrega, impressora);
    }
    // Outside the block above on purpose of its own printer: the labels go to the label printer
    // even when the guide has no usable destination.
    u.ImprimirEtiquetasEntrega(codEntrega);
}

} // namespace entrega_p

namespace {

// Printer and logo of a ficha template; false when the printer is not usable here.
bool ConfiguraFrxFicha(TImpressoresRestV3& u, const TDMImpressoesRestV3& dm,
                       const ConfiguracaoEntrega& cfg, relatorio::Relatorio& rel, QString& fila) {
    // The ficha printer of the ini file comes first, then the counter guide's printer from the
    // register.
    fila = GetImpressorafichaindividual();
    if (fila.isEmpty())
        fila = dm.config().guiabalcao;
    // The template keeps its own picture when the file is missing, cannot be read as an image, or
    // the template has no Picture1.
    if (!cfg.logoFicha.isEmpty() && QFile::exists(cfg.logoFicha)) {
        const QImage logo(cfg.logoFicha);
        if (auto* p = rel.acharObjeto(QStringLiteral("Picture1")); p && !logo.isNull())
            p->imagem = logo;
    }
    if (fila.trimmed().isEmpty()) {
        registrarLog(QStringLiteral("ImpressaoV3.FALHA.Ficha"),
                     QStringLiteral("Destino vazio: nada foi impresso."));
        return false;
    }
    return u.DestinoValido(fila, QStringLiteral("Ficha"));
}

} // namespace

// Prints one ficha per unit of each item, numbered as the model asks. All of them go through the
// same step, so for the delivery's record they are one paper.
void entrega_p::imprimirFichas(TImpressoresRestV3& u, int codEntrega, PapelDoPasso* passo) {
    TDMImpressoesRestV3& dm = u.CriaDM();
    bd::Conexao& con = dm.conexao();
    const ConfiguracaoEntrega cfg = lerConfiguracao(con);
    const bd::Resultado fantasia =
        con.executar(sql_entrega::QCodigoFantasia, {{"codentrega", codEntrega}});
    const bd::Resultado itens =
        con.executar(sql_entrega::QItensFicha, {{"codentrega", codEntrega}});
    auto dsFantasia = conjuntoDe(fantasia);

    QString fila;
    // The first template is loaded before the model is known, because the printer check works on a
    // report. Model 01 goes on to use it; for the others it serves only for this check.
    relatorio::Relatorio mod1 = dm.Modelo(QStringLiteral("frxFicha"));
    if (!ConfiguraFrxFicha(u, dm, cfg, mod1, fila))
        return;
    const QString contexto = QStringLiteral("Ficha");
    const QString modelo = cfg.modeloFicha;
    const QString nomes[] = {QStringLiteral("frxFicha"), QStringLiteral("frxFichaMod2"),
                             QStringLiteral("frxFichaMod3"), QStringLiteral("frxFichaMod4")};
    int indice = -1;
    // The setting has to match exactly: "MODELO 03" gives index 2. Any other text leaves -1, and
    // nothing is printed.
    for (int i = 0; i < 4; ++i)
        if (modelo == QStringLiteral("MODELO 0%1").arg(i + 1))
            indice = i;
    if (indice < 0)
        return;
    relatorio::Relatorio rel = indice == 0 ? std::move(mod1) : dm.Modelo(nomes[indice]);
    if (indice > 0) {
        // every model follows the ficha printer, model 04 included
        QString outra;
        // This call is for the logo of the template in use. Its printer goes into `outra` and is
        // dropped, since `fila` already holds the one that was checked.
        ConfiguraFrxFicha(u, dm, cfg, rel, outra);
    }
    rel.registrarConjunto(QStringLiteral("CodigoFantasia"), dsFantasia.get());

    int contador = 1;
    int ultimoNumero = 0;
    for (int l = 0; l < itens.linhas(); ++l) {
        // The report sees a data set of this one row, so a ficha shows a single item. It is
        // registered again for each item, under the same name.
        auto dsLinha = conjuntoDe(itens, [l](int x) { return x == l; });
        rel.registrarConjunto(QStringLiteral("ItensFicha"), dsLinha.get());
        const double qtd = itens.valor(l, QStringLiteral("quantidade")).toDouble();
        // Decides how many fichas the item gets: 2.5 gives 2, 3.5 gives 4, and 0.4 gives none.
        // qtdTexto keeps the unrounded quantity for the printed text.
        const int n = int(std::nearbyint(qtd)); // halves to even
        const int codigo = itens.valor(l, QStringLiteral("codigo")).toInt();
        const QString qtdTexto = FloatToStr(qtd);
        for (int i = 0; i < n; ++i) {
            switch (indice) {
            case 0:
                // Three units read "1 / 3", "2 / 3" and "3 / 3".
                rel.definirVariavel(QStringLiteral("qtdficha"),
                                    QStringLiteral("%1 / %2").arg(i + 1).arg(qtdTexto));
                // The pause, in seconds, comes before every ficha, the first included. abs keeps a
                // negative setting from turning into a huge unsigned wait.
                if (cfg.tempoFicha != 0)
                    QThread::sleep(unsigned(std::abs(cfg.tempoFicha)));
                break;
            // contador runs on across the items, unlike `i`: an item of 2 units followed by one of
            // 1 unit gets 1, 2 and then 3.
            case 1: {
                const QString t = QStringLiteral("Nº\n%1 / %2").arg(codigo).arg(contador++);
                rel.objeto(QStringLiteral("mNumero")).definirTexto(t);
                rel.objeto(QStringLiteral("mNumero2")).definirTexto(t);
                break;
            }
            // Numbers up to the item's last ficha: codigo 40 with 3 units reads "40 / 42", "41 /
            // 42" and "42 / 42".
            case 2:
                rel.definirVariavel(QStringLiteral("qtdficha"),
                                    QStringLiteral("%1 / %2").arg(codigo + i).arg(codigo + n - 1));
                break;
            // The same running number, but over the quantity: "40 / 3", "41 / 3" and "42 / 3".
            default:
                rel.definirVariavel(QStringLiteral("qtdficha"),
                                    QStringLiteral("%1 / %2").arg(codigo + i).arg(qtdTexto));
                break;
            }
            imprimirPapel(u, dm, rel, fila, contexto, passo);
        }
        // With codigo 40 and 3 units this is 42. After the loop it holds the value of the last
        // row, which is codigo - 1 if that row rounded to no ficha.
        ultimoNumero = codigo + n - 1;
    }
    // the next counter order continues after the last ficha number
    if (indice == 2 && itens.linhas() > 0)
        con.executar(sql_entrega::QAtualizaUltimaSequenciaBalcao, {{"numero", ultimoNumero}});
}

} // namespace mesalto::impressao
