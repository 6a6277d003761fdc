#include "entrega/impressao_importada.h"

#include "domain/controllers/configuracao.h"
#include "domain/controllers/integracao_delivery.h"
#include "impressao/entrega_pendente.h"
#include "impressao/guia_producao_entrega.h"
#include "impressao/impressores.h"
#include "impressao/registro_papeis.h"
#include "plataforma/bd/erro.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

namespace mesalto::entrega {

namespace {

// A claim outlives a print that waits for its queue, never a dead program for long.
constexpr int PrazoReservaMs = 120000;

bool habilitada(bd::Conexao& c, TOrigemImpressaoDelivery Origem) {
    try {
        domain::TController_Configuracao2 cfg(c);
        return Origem == TOrigemImpressaoDelivery::oidPainel ? cfg.GetIntegracaoImpressaoLocalPainel()
                                                              : cfg.GetIntegracaoImpressaoLocalIntegrador();
    } catch (...) {
        return false;
    }
}

void registrar(bd::Conexao& c, int CodLoja, int CodPedido, const QString& Plataforma, bool Sucesso,
               const QString& Mensagem) {
    try {
        domain::TController_IntegracaoDeliveryLog(c).Registrar(CodLoja, CodPedido, Plataforma,
                                                               QStringLiteral("IMPRESSAO"),
                                                               Sucesso ? QStringLiteral("SUCESSO") : QStringLiteral("ERRO"),
                                                               Mensagem, QString());
    } catch (...) {
        // the log never stops a print
    }
}

QString dono() {
    return QStringLiteral("%1:%2:%3")
        .arg(QSysInfo::machineHostName())
        .arg(QCoreApplication::applicationPid())
        .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
}

// Prints the pending items of the delivery; false with the reason when a
// production printer has not printed them. Nothing pending (printed
// meanwhile) is done.
bool imprimir(impressao::TImpressoresRestV3& u, bd::Conexao& c, int CodEntrega, QString& Motivo) {
    // the papers before the rows, as Comandor reads them: rows it marks
    // meanwhile are not read as pending
    const impressao::EntregaPendente pendente = impressao::LerEntregaPendente(c, CodEntrega);
    if (pendente.vazia())
        return true;
    const auto e = c.executar(QStringLiteral("select coalesce(fichaapp, false) from entrega where codentrega = :e"),
                              {{QStringLiteral("e"), CodEntrega}});
    bool ok = false;
    if (e.linhas() && e.valor(0, 0).toBool()) {
        ok = impressao::ImprimirGuiaProducaoFichaApp(u, CodEntrega);
    } else {
        // Both papers go through Comandor's records: a retry after a production
        // failure does not print the order guide again, and nothing a printer
        // printed for Comandor (not marked yet) prints twice.
        const bool guia = impressao::ImprimirGuiaEntregaUmaVez(u, c, pendente);
        ok = impressao::ImprimirGuiaProducaoDaFila(u, CodEntrega);
        // the order guide its queue refused prints from the queue too
        if (ok && !guia) {
            Motivo = QStringLiteral("a guia do pedido nao pode ser impressa (a fila recusou o trabalho)");
            return false;
        }
    }
    if (!ok) {
        Motivo = QStringLiteral("a guia de producao nao pode ser impressa (destino invalido ou impressora nao encontrada)");
        return false;
    }
    c.executar(QStringLiteral("update produtoentrega set impressao = '1' where codentrega = :e and impressao is null "
                              "and sequencia = any (string_to_array(cast(:s as text), ',')::int[])"),
               {{QStringLiteral("e"), CodEntrega}, {QStringLiteral("s"), pendente.sequencias()}});
    return true;
}

void executar(impressao::TImpressoresRestV3& u, int CodLoja, const QString& Plataforma, int CodPedido,
              int CodEntrega, TOrigemImpressaoDelivery Origem) {
    bd::Conexao& c = u.CriaDM().conexao();
    if (!habilitada(c, Origem))
        return;
    const QString origem = TextoOrigemImpressao(Origem);
    const QString quem = dono();
    bool ok = false;
    QString motivo;
    try {
        if (!impressao::reservas::Tomar(c, QStringLiteral("produtoentrega"), CodEntrega, quem, PrazoReservaMs))
            return; // Comandor is printing it right now
        try {
            ok = imprimir(u, c, CodEntrega, motivo);
        } catch (const bd::ErroBD& ex) {
            motivo = QStringLiteral("ErroBD: ") + ex.mensagem();
        } catch (const std::exception& ex) {
            motivo = QStringLiteral("Exception: ") + QString::fromUtf8(ex.what());
        }
        impressao::reservas::Liberar(c, QStringLiteral("produtoentrega"), CodEntrega, quem);
    } catch (const std::exception& ex) {
        // Claim or release failed: the claim runs out by itself.
        if (motivo.isEmpty())
            motivo = QStringLiteral("Exception: ") + QString::fromUtf8(ex.what());
    }
    if (ok)
        registrar(c, CodLoja, CodPedido, Plataforma, true,
                  QStringLiteral("Impressao local (%1): entrega %2 impressa por este programa.").arg(origem).arg(CodEntrega));
    else
        registrar(c, CodLoja, CodPedido, Plataforma, false,
                  QStringLiteral("Impressao local (%1) falhou na entrega %2: %3. Entrega devolvida para a fila do Comandor.")
                      .arg(origem)
                      .arg(CodEntrega)
                      .arg(motivo));
}

} // namespace

QString TextoOrigemImpressao(TOrigemImpressaoDelivery Origem) {
    return Origem == TOrigemImpressaoDelivery::oidPainel ? QStringLiteral("painel") : QStringLiteral("integrador");
}

void ImprimirEntregaImportada(impressao::TImpressoresRestV3& Unidade, const integracao::TIntegracaoDeliveryLoja* Loja,
                              int CodPedido, int CodEntrega, TOrigemImpressaoDelivery Origem) {
    const int loja = Loja ? Loja->CodIntegracaoDeliveryLoja : 0;
    const QString plataforma = Loja ? Loja->Plataforma : QString();
    if (CodEntrega <= 0)
        return;
    auto trabalho = [&] { executar(Unidade, loja, plataforma, CodPedido, CodEntrega, Origem); };
    auto* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        QMetaObject::invokeMethod(app, trabalho, Qt::BlockingQueuedConnection);
    else
        trabalho();
}

} // namespace mesalto::entrega
