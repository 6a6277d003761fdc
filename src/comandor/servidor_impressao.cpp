#include "comandor/servidor_impressao.h"

#include "comandor/consultas_comandor.h"
#include "impressao/entrega_pendente.h"
#include "impressao/guia_producao_entrega.h"
#include "impressao/impressores.h"
#include "impressao/registro_papeis.h"
#include "nuvem/verificar_atualizacao.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/config_ini.h"
#include "shell/dm_conexao.h"
#include "shell/inicio.h"
#include "shell/log.h"
#include "shell/mensagens.h"
#include "shell/segredos.h"

#include <QCoreApplication>
#include <QStringList>
#include <QSysInfo>
#include <QUuid>

namespace mesalto::comandor {

namespace {

// A pass's papers wait on no printer: each is left at CUPS once CUPS took it,
// so one printer's slow or stuck jobs never hold another printer's papers;
// later passes settle them. Opened once, also by a pass inside another.
class SemEsperar {
public:
    explicit SemEsperar(impressao::TImpressoresRestV3& u) : m_u(u), m_abriu(!u.LoteAberto()) {
        if (m_abriu)
            m_u.IniciarLote();
    }
    ~SemEsperar() {
        if (m_abriu)
            m_u.EncerrarLote();
    }

private:
    impressao::TImpressoresRestV3& m_u;
    bool m_abriu;
};

void registrar(const QString& tag, const QString& mensagem) {
    try {
        shell::GravarLog(tag, mensagem);
    } catch (...) {
        // a pass must go on even when the log cannot be written
    }
}

const QString StatusPassando = QStringLiteral("Servidor de Envio Arquivos para Impressoras");

} // namespace

TServidorImpressao::TServidorImpressao(std::function<bd::Conexao&()> conexao,
                                       impressao::TImpressoresRestV3& unidade, QObject* pai)
    : QObject(pai), m_conexao(std::move(conexao)), m_unidade(unidade),
      m_status(QStringLiteral("Inicializando Servidor De Impressão")),
      m_dono(QStringLiteral("%1:%2:%3")
                 .arg(QSysInfo::machineHostName())
                 .arg(QCoreApplication::applicationPid())
                 .arg(QUuid::createUuid().toString(QUuid::Id128).left(8))) {
    m_timer.setInterval(3000);
    connect(&m_timer, &QTimer::timeout, this, &TServidorImpressao::Tick);
    m_timer.start();
}

TServidorImpressao::~TServidorImpressao() = default;

void TServidorImpressao::definirStatus(const QString& s) {
    m_status = s;
    emit statusMudou(s);
}

template <typename F> void TServidorImpressao::armadilha(const QString& tag, F&& f) {
    try {
        f();
    } catch (const bd::ErroBD& e) {
        registrar(tag, e.mensagem());
        if (e.tipo() == bd::TipoErroBD::Conexao)
            perdeuConexao(e.mensagem());
    } catch (const std::exception& e) {
        registrar(tag, QString::fromUtf8(e.what()));
    } catch (...) {
        registrar(tag, QStringLiteral("Erro desconhecido."));
    }
}

template <typename F> void TServidorImpressao::comReserva(const QString& tabela, int documento, F&& f) {
    bd::Conexao& c = con();
    if (!impressao::reservas::Tomar(c, tabela, documento, m_dono, m_prazoReservaMs))
        return; // another program prints it
    struct Liberar {
        bd::Conexao& c;
        const QString& tabela;
        int documento;
        const QString& dono;
        ~Liberar() {
            try {
                impressao::reservas::Liberar(c, tabela, documento, dono);
            } catch (...) {
                // the claim runs out by itself
            }
        }
    } liberar{c, tabela, documento, m_dono};
    f();
}

void TServidorImpressao::contarPerdidos(const QList<impressao::papeis::PapelPerdido>& perdidos) {
    for (const impressao::papeis::PapelPerdido& p : perdidos) {
        QString texto;
        try {
            texto = impressao::papeis::AvisoPapelPerdido(con(), p);
        } catch (const std::exception&) {
            texto = QStringLiteral("A impressora %1 não imprimiu um papel. O papel volta para a fila e sai assim que "
                                   "ela voltar.")
                        .arg(p.impressora);
        }
        const QString quando = Relogio::agora().toString(QStringLiteral("hh:mm:ss"));
        m_avisos.prepend(quando + QStringLiteral(" ") + texto);
        while (m_avisos.size() > MaximoAvisos)
            m_avisos.removeLast();
        emit papelPerdido(texto);
    }
}

void TServidorImpressao::perdeuConexao(const QString& erro) {
    if (!m_conectado)
        return;
    m_conectado = false;
    m_espera.conseguiu(); // the first attempt at once
    registrar(QStringLiteral("Comandor.Conexao"),
              QStringLiteral("Conexão com o banco de dados perdida: ") + erro);
    definirStatus(QStringLiteral("Sem conexão com o banco de dados: nada está sendo impresso. "
                                 "Reconectando..."));
}

bool TServidorImpressao::reconectar() {
    if (!m_espera.podeTentar())
        return false;
    QString erro;
    bool ok = false;
    try {
        if (m_configurado) {
            con().reconectar();
            PrepararPasses();
            ok = true;
        } else {
            ok = ConfigurarServidorImpressao();
            if (!ok)
                erro = QStringLiteral("a conexão do arquivo.ini falhou (veja o log).");
        }
    } catch (const bd::ErroBD& e) {
        erro = e.mensagem();
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    if (ok) {
        m_conectado = true;
        m_espera.conseguiu();
        registrar(QStringLiteral("Comandor.Conexao"),
                  QStringLiteral("Conexão com o banco de dados restabelecida."));
        definirStatus(StatusPassando);
        return true;
    }
    m_espera.falhou();
    registrar(QStringLiteral("Comandor.Conexao"),
              QStringLiteral("Sem conexão com o banco de dados; nova tentativa em %1 s: %2")
                  .arg(m_espera.esperaMs() / 1000)
                  .arg(erro));
    definirStatus(QStringLiteral("Sem conexão com o banco de dados: nada está sendo impresso. "
                                 "Nova tentativa em %1 s.")
                      .arg(m_espera.esperaMs() / 1000));
    return false;
}

bool TServidorImpressao::ConfigurarServidorImpressao() {
    m_conectado = false;
    definirStatus(QStringLiteral("Sem conexão com o banco de dados: nada está sendo impresso. "
                                 "Conectando..."));
    if (!shell::ConectarBancoArquivoIni(QStringLiteral("Comandor")))
        return false;
    // The same arquivo.ini may hold the secrets' key: private, or the log says why not.
    shell::ProtegerArquivoDaChave();
    try {
        nuvem::VerificarAtualizacao(QStringLiteral("Comandor"));
        shell::AtivarDB(0);
        PrepararPasses();
        m_conectado = true;
        m_espera.conseguiu();
        definirStatus(m_esconder ? StatusPassando
                                 : QStringLiteral("Inicializando Servidor De Impressão"));
        return true;
    } catch (const std::exception& e) {
        shell::GravarLog(QStringLiteral("ConfigurarServidorImpressao"), e,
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
    m_configurado = true;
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
    const SemEsperar semEsperar(m_unidade);
    bd::Conexao& c = con();
    const bd::Resultado lista = c.executar(sql::QListaEntrega);
    for (int l = 0; l < lista.linhas() && m_conectado; ++l) {
        const int cod = lista.valor(l, QStringLiteral("codentrega")).toInt();
        const bool fichaApp = lista.valor(l, QStringLiteral("fichaapp")).toBool();
        armadilha(QStringLiteral("ImpressaoV3.Entrega") + QString::number(cod), [&] {
            comReserva(QStringLiteral("produtoentrega"), cod, [&] {
                // the papers before the rows: rows a program that held an
                // expired claim marks meanwhile are not read as pending
                const impressao::EntregaPendente pendente = impressao::LerEntregaPendente(c, cod);
                if (pendente.vazia())
                    return;
                bool ok = true;
                if (!fichaApp) {
                    // the order guide goes out once per run of the delivery,
                    // not again while a production printer is down; the rows
                    // wait until CUPS completed it (one its queue refused, or
                    // CUPS ended without printing, prints on a later pass)
                    const bool guia = impressao::ImprimirGuiaEntregaUmaVez(m_unidade, c, pendente);
                    ok = impressao::ImprimirGuiaProducao(m_unidade, cod, false, false, false) && guia;
                } else {
                    ok = impressao::ImprimirGuiaProducaoFichaApp(m_unidade, cod);
                }
                if (ok)
                    c.executar(sql::QAtualizaImpressoesEntrega,
                               {{"codentrega", cod}, {"sequencias", pendente.sequencias()}});
            });
        });
    }
}

void TServidorImpressao::CancelamentosEntrega() {
    const SemEsperar semEsperar(m_unidade);
    bd::Conexao& c = con();
    const bd::Resultado lista = c.executar(sql::QListaCancelamentoEntrega);
    for (int l = 0; l < lista.linhas() && m_conectado; ++l) {
        const int canc = lista.valor(l, QStringLiteral("codcancelamento")).toInt();
        const int cod = lista.valor(l, QStringLiteral("codentrega")).toInt();
        armadilha(QStringLiteral("ImpressaoV3.Cancelamento.Entrega") + QString::number(cod), [&] {
            comReserva(QStringLiteral("cancelamentoentrega"), cod,
                       [&] { impressao::ImprimirCancelamentoEntrega(m_unidade, canc); });
        });
    }
}

void TServidorImpressao::ContaMesa() {
    const SemEsperar semEsperar(m_unidade);
    m_unidade.CriaDM();
    bd::Conexao& c = con();
    const bd::Resultado lista = c.executar(sql::QListaConta, {{"hoje", Relogio::hoje()}});
    for (int l = 0; l < lista.linhas() && m_conectado; ++l) {
        const int codPedido = lista.valor(l, QStringLiteral("codpedido")).toInt();
        const bd::Resultado imp =
            c.executar(sql::QLocalizaImpressoraContaFuncionarioV3,
                       {{"codfuncionario", lista.valor(l, QStringLiteral("codfuncionario"))}});
        const QString impressora =
            imp.linhas() ? imp.valor(0, QStringLiteral("nomeimpressora")).toString() : QString();
        armadilha(
            QStringLiteral("ImpressaoV3.FALHA.ContaMesa.Pedido") + QString::number(codPedido), [&] {
                comReserva(QStringLiteral("solicitacaoconta"), codPedido, [&] {
                    // the bill's papers before the requests, as the other passes read theirs
                    const impressao::papeis::Pendentes pendentes = impressao::papeis::LerPendentes(
                        c, QStringLiteral("solicitacaoconta"), codPedido, sql::QSolicitacoesPendentes,
                        {{"codpedido", codPedido}});
                    impressao::RegistroPapel conta{QStringLiteral("solicitacaoconta"), codPedido,
                                                   QStringLiteral("CONTA"), {}};
                    QStringList codigos;
                    for (int i = 0; i < pendentes.linhas.linhas(); ++i) {
                        conta.itens.push_back({pendentes.linhas.valor(i, 0).toInt(), QStringLiteral("0")});
                        codigos << pendentes.linhas.valor(i, 0).toString();
                    }
                    if (codigos.isEmpty())
                        return;
                    using Resultado = impressao::TImpressoresRestV3::ResultadoPapel;
                    Resultado r = Resultado::Impresso;
                    if (!impressao::papeis::Fora(pendentes.feitos, conta, 0))
                        // an order with nothing to bill has no paper to wait for: marked too
                        r = m_unidade.GuiaContaMesaRegistrada(
                            codPedido, lista.valor(l, QStringLiteral("pagamento")).toString(),
                            lista.valor(l, QStringLiteral("nome")).toString(), impressora, conta);
                    else if (!impressao::papeis::Impresso(pendentes.feitos, conta, 0))
                        return; // still at CUPS: a later pass marks it
                    if (r == Resultado::Impresso)
                        c.executar(sql::QAtualizaSolicitacaoConta,
                                   {{"codpedido", codPedido}, {"codigos", codigos.join(u',')}});
                });
            });
    }
}

void TServidorImpressao::TransferenciaMesa() {
    if (!m_transferencia)
        return;
    const SemEsperar semEsperar(m_unidade);
    bd::Conexao& c = con();
    const bd::Resultado lista = c.executar(sql::QListaTransferenciaMesa);
    for (int l = 0; l < lista.linhas() && m_conectado; ++l) {
        const int cod = lista.valor(l, QStringLiteral("codtransf")).toInt();
        armadilha(QStringLiteral("ImpressaoV3.Transferencia") + QString::number(cod), [&] {
            comReserva(QStringLiteral("transfmesaimpressao"), cod, [&] {
                if (c.executar(sql::QTransferenciaPendente, {{"codtransf", cod}}).linhas() == 0)
                    return;
                // printed once every printer of the order printed it; one
                // that missed it gets it on a later pass, the others not again
                if (m_unidade.ImprimirGuiaTransferencia(cod))
                    c.executar(sql::QAtualizaImpressaoTransf, {{"codtransf", cod}});
            });
        });
    }
}

void TServidorImpressao::ProducaoMesa() {
    // Every order's papers go to CUPS without waiting for any job: an order
    // whose papers CUPS still prints is settled by a later pass from what
    // they became. The papers are written down before they leave, so a
    // program killed in between prints nothing twice.
    const SemEsperar semEsperar(m_unidade);
    m_unidade.CriaDM();
    bd::Conexao& c = con();
    // The orders whose papers the last passes left at CUPS, settled together
    // under their claims: a few statements for all of them, and an order
    // CUPS completed leaves the list below. One another program claimed
    // meanwhile is left to it.
    if (const QList<int> naCups = m_unidade.PedidosComPapelNaCups(); !naCups.isEmpty())
        armadilha(QStringLiteral("ImpressaoV3.ProducaoMesa.Acerto"), [&] {
            const QString tabela = QStringLiteral("produtopedido");
            const QList<int> tomados = impressao::reservas::TomarVarios(c, tabela, naCups, m_dono, m_prazoReservaMs);
            struct Liberar {
                bd::Conexao& c;
                const QString& tabela;
                const QList<int>& documentos;
                const QString& dono;
                ~Liberar() {
                    try {
                        impressao::reservas::LiberarVarios(c, tabela, documentos, dono);
                    } catch (...) {
                        // the claims run out by themselves
                    }
                }
            } liberar{c, tabela, tomados, m_dono};
            m_unidade.AcertarProducaoNaCupsV3(tomados);
        });
    if (!m_conectado)
        return;
    const bd::Resultado lista = c.executar(sql::QListaImpressaoV3);
    for (int l = 0; l < lista.linhas() && m_conectado; ++l) {
        const int cod = lista.valor(l, QStringLiteral("codpedido")).toInt();
        armadilha(QStringLiteral("ImpressaoV3.ProducaoMesa.Pedido") + QString::number(cod), [&] {
            comReserva(QStringLiteral("produtopedido"), cod, [&] { m_unidade.GuiaProducaoMesa(cod); });
        });
    }
}

void TServidorImpressao::Tick() {
    if (!m_esconder) {
        m_esconder = true;
        if (m_conectado)
            definirStatus(StatusPassando);
    }
    m_ultimoTick = Relogio::agora();
    emit tickIniciado(m_ultimoTick);
    m_timer.stop();
    struct Religar {
        QTimer& t;
        ~Religar() { t.start(); }
    } religar{m_timer};
    if (!m_conectado && !reconectar())
        return;
    impressao::papeis::ColetorPerdidos perdidos;
    struct Contar {
        TServidorImpressao& s;
        impressao::papeis::ColetorPerdidos& p;
        ~Contar() {
            try {
                s.contarPerdidos(p.retirar());
            } catch (...) {
                // the error log has every loss already
            }
        }
    } contar{*this, perdidos};
    const SemEsperar semEsperar(m_unidade);
    const std::pair<const char*, void (TServidorImpressao::*)()> passos[] = {
        {"RecarregaConfiguracao", &TServidorImpressao::RecarregaConfiguracao},
        {"Entregas", &TServidorImpressao::Entregas},
        {"CancelamentosEntrega", &TServidorImpressao::CancelamentosEntrega},
        {"ContaMesa", &TServidorImpressao::ContaMesa},
        {"TransferenciaMesa", &TServidorImpressao::TransferenciaMesa},
        {"ProducaoMesa", &TServidorImpressao::ProducaoMesa}};
    for (const auto& [nome, passo] : passos) {
        // a lost database is reported once; the next ticks reconnect
        if (!m_conectado)
            break;
        armadilha(QStringLiteral("Timer1.") + QLatin1String(nome), [&] { (this->*passo)(); });
    }
}

} // namespace mesalto::comandor
