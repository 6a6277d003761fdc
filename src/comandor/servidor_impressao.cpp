#include "comandor/servidor_impressao.h"

#include "comandor/consultas_comandor.h"
#include "impressao/guia_entrega.h"
#include "impressao/guia_producao_entrega.h"
#include "impressao/impressores.h"
#include "nuvem/verificar_atualizacao.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/config_ini.h"
#include "shell/dm_conexao.h"
#include "shell/inicio.h"
#include "shell/log.h"
#include "shell/mensagens.h"

namespace mesalto::comandor {

namespace {

void registrar(const QString& tag, const QString& mensagem) {
    try {
        shell::GravarLog(tag, mensagem);
    } catch (...) {
        // a pass must go on even when the log cannot be written
    }
}

template <typename F> void emArmadilha(const QString& tag, F&& f) {
    try {
        f();
    } catch (const bd::ErroBD& e) {
        registrar(tag, e.mensagem());
    } catch (const std::exception& e) {
        registrar(tag, QString::fromUtf8(e.what()));
    } catch (...) {
        registrar(tag, QStringLiteral("Erro desconhecido."));
    }
}

} // namespace

TServidorImpressao::TServidorImpressao(std::function<bd::Conexao&()> conexao,
                                       impressao::TImpressoresRestV3& unidade, QObject* pai)
    : QObject(pai), m_conexao(std::move(conexao)), m_unidade(unidade),
      m_status(QStringLiteral("Inicializando Servidor De Impressão")) {
    m_timer.setInterval(3000);
    connect(&m_timer, &QTimer::timeout, this, &TServidorImpressao::Tick);
    m_timer.start();
}

TServidorImpressao::~TServidorImpressao() = default;

void TServidorImpressao::definirStatus(const QString& s) {
    m_status = s;
    emit statusMudou(s);
}

bool TServidorImpressao::ConfigurarServidorImpressao() {
    if (!shell::ConectarBancoArquivoIni(QStringLiteral("Comandor")))
        return false;
    nuvem::VerificarAtualizacao(QStringLiteral("Comandor"));
    shell::AtivarDB(0);
    try {
        PrepararPasses();
        return true;
    } catch (const bd::ErroBD& e) {
        shell::GravarLog(QStringLiteral("ConfigurarServidorImpressao"), e.mensagem(), 1, false);
    } catch (const std::exception& e) {
        shell::GravarLog(QStringLiteral("ConfigurarServidorImpressao"), QString::fromUtf8(e.what()),
                         1, false);
    }
    return false;
}

void TServidorImpressao::PrepararPasses() {
    RecarregaConfiguracao();
    con().executar(sql::QAcertaImpressaoEntrega);
    const int tempo = shell::tempoComandaIni();
    // 0 or less would poll without a pause
    m_timer.setInterval(tempo > 0 ? tempo : 3000);
}

void TServidorImpressao::RecarregaConfiguracao() {
    const bd::Resultado c = con().executar(sql::QConfiguracao);
    m_transferencia =
        c.linhas() > 0 && c.valor(0, QStringLiteral("imprimeguiatransfmesa")).toBool();
    const bd::Resultado c2 = con().executar(sql::TabConfiguracao2);
    m_informaDataFicha =
        c2.linhas() > 0 && c2.valor(0, QStringLiteral("informadataficha")).toBool();
}

void TServidorImpressao::Entregas() {
    bd::Conexao& c = con();
    const bd::Resultado lista = c.executar(sql::QListaEntrega);
    for (int l = 0; l < lista.linhas(); ++l) {
        const int cod = lista.valor(l, QStringLiteral("codentrega")).toInt();
        const bool fichaApp = lista.valor(l, QStringLiteral("fichaapp")).toBool();
        emArmadilha(QStringLiteral("ImpressaoV3.Entrega") + QString::number(cod), [&] {
            bd::Transacao t(c);
            const bd::Resultado r = c.executar(sql::QReservaEntrega, {{"codentrega", cod}});
            const QString reservados = r.valor(0, QStringLiteral("reservados")).toString();
            // another program holds part of this delivery: it prints it
            if (reservados.isEmpty() ||
                reservados.count(u',') + 1 < r.valor(0, QStringLiteral("pendentes")).toInt())
                return;
            bool ok = true;
            if (!fichaApp) {
                impressao::ImprimirGuiaEntrega(m_unidade, cod);
                ok = impressao::ImprimirGuiaProducao(m_unidade, cod, false, false, false);
            } else {
                ok = impressao::ImprimirGuiaProducaoFichaApp(m_unidade, cod);
            }
            if (ok)
                c.executar(sql::QAtualizaImpressoesEntrega,
                           {{"codentrega", cod}, {"sequencias", reservados}});
            t.confirmar();
        });
    }
}

void TServidorImpressao::ContaMesa() {
    m_unidade.CriaDM();
    bd::Conexao& c = con();
    const bd::Resultado lista = c.executar(sql::QListaConta, {{"hoje", Relogio::hoje()}});
    for (int l = 0; l < lista.linhas(); ++l) {
        const int codPedido = lista.valor(l, QStringLiteral("codpedido")).toInt();
        const bd::Resultado imp =
            c.executar(sql::QLocalizaImpressoraContaFuncionarioV3,
                       {{"codfuncionario", lista.valor(l, QStringLiteral("codfuncionario"))}});
        const QString impressora =
            imp.linhas() ? imp.valor(0, QStringLiteral("nomeimpressora")).toString() : QString();
        emArmadilha(
            QStringLiteral("ImpressaoV3.FALHA.ContaMesa.Pedido") + QString::number(codPedido), [&] {
                bd::Transacao t(c);
                const QString codigos =
                    c.executar(sql::QReservaSolicitacoes, {{"codpedido", codPedido}})
                        .unicoValor()
                        .toString();
                if (codigos.isEmpty())
                    return;
                // marked whatever the bill says: an order with nothing to bill has no paper to wait
                // for
                m_unidade.GuiaContaMesa(
                    codPedido, lista.valor(l, QStringLiteral("pagamento")).toString(),
                    lista.valor(l, QStringLiteral("nome")).toString(), impressora);
                c.executar(sql::QAtualizaSolicitacaoConta, {{"codigos", codigos}});
                t.confirmar();
            });
    }
}

void TServidorImpressao::TransferenciaMesa() {
    if (!m_transferencia)
        return;
    bd::Conexao& c = con();
    const bd::Resultado lista = c.executar(sql::QListaTransferenciaMesa);
    for (int l = 0; l < lista.linhas(); ++l) {
        const int cod = lista.valor(l, QStringLiteral("codtransf")).toInt();
        emArmadilha(QStringLiteral("ImpressaoV3.Transferencia") + QString::number(cod), [&] {
            bd::Transacao t(c);
            if (c.executar(sql::QReservaTransferencia, {{"codtransf", cod}}).linhas() == 0)
                return;
            if (m_unidade.ImprimirGuiaTransferencia(cod))
                c.executar(sql::QAtualizaImpressaoTransf, {{"codtransf", cod}});
            t.confirmar();
        });
    }
}

void TServidorImpressao::ProducaoMesa() {
    m_unidade.CriaDM();
    bd::Conexao& c = con();
    const bd::Resultado lista = c.executar(sql::QListaImpressaoV3);
    for (int l = 0; l < lista.linhas(); ++l) {
        const int cod = lista.valor(l, QStringLiteral("codpedido")).toInt();
        emArmadilha(QStringLiteral("ImpressaoV3.ProducaoMesa.Pedido") + QString::number(cod), [&] {
            bd::Transacao t(c);
            const bd::Resultado r = c.executar(sql::QReservaPedido, {{"codpedido", cod}});
            const int reservados = r.valor(0, QStringLiteral("reservados")).toInt();
            // all or nothing: the unit prints every pending item of the order
            if (reservados == 0 || reservados < r.valor(0, QStringLiteral("pendentes")).toInt())
                return;
            m_unidade.GuiaProducaoMesa(cod);
            t.confirmar();
        });
    }
}

void TServidorImpressao::Tick() {
    if (!m_esconder) {
        m_esconder = true;
        definirStatus(QStringLiteral("Servidor de Envio Arquivos para Impressoras"));
    }
    m_ultimoTick = Relogio::agora();
    emit tickIniciado(m_ultimoTick);
    m_timer.stop();
    struct Religar {
        QTimer& t;
        ~Religar() { t.start(); }
    } religar{m_timer};
    emArmadilha(QStringLiteral("Timer1.RecarregaConfiguracao"), [&] { RecarregaConfiguracao(); });
    emArmadilha(QStringLiteral("Timer1.Entregas"), [&] { Entregas(); });
    emArmadilha(QStringLiteral("Timer1.ContaMesa"), [&] { ContaMesa(); });
    emArmadilha(QStringLiteral("Timer1.TransferenciaMesa"), [&] { TransferenciaMesa(); });
    emArmadilha(QStringLiteral("Timer1.ProducaoMesa"), [&] { ProducaoMesa(); });
}

} // namespace mesalto::comandor
