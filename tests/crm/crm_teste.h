#pragma once
// Fixture of the customer-relationship tests: a fresh database bound as the
// restaurant host, the restaurant's sources and routines registered, the
// Vozzi client trusting the test CA with short time-outs, and small writers
// for the rows the routines read.

#include "crm/fila.h"
#include "crm/hospedeiro.h"
#include "crm/motor.h"
#include "crm/restaurante.h"
#include "crm/texto.h"
#include "plataforma/http/servidor_https_teste.h"
#include "suporte/banco_teste.h"

#include <QDateTime>
#include <QThread>

namespace mesalto::teste {

class TesteCrm : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        crm::RegistrarRestaurante();
        crm::LigarHospedeiro(&conn(), QStringLiteral(" restaurante "), [] { return QStringLiteral("Operador Teste"); },
                             nullptr);
        crm::DefinirOpcoesRedeVozzi({cadeiaTeste().ca, 2000, 2000});
        sql("insert into emitente (razaosocial, nomefantasia, telefone) values ('CANTINA LTDA', 'CANTINA "
            "DA NONA', '(47) 3333-4444')");
    }
    void TearDown() override {
        crm::TMotorCrm::Finalizar();
        crm::TMotorCrm::DefinirDuracaoEspera({});
        crm::DesligarHospedeiro();
        TesteComBanco::TearDown();
    }

    bd::Resultado sql(const QString& texto, const bd::Parametros& p = {}) { return conn().executar(texto, p); }
    QVariant valor(const QString& texto, const bd::Parametros& p = {}) { return sql(texto, p).unicoValor(); }

    // The NFC-e settings row holding the token, and the Vozzi settings rows.
    void configurarVozzi(const QString& url, const QString& token = QStringLiteral("token-teste"),
                         const QString& empresa = QStringLiteral("12")) {
        sql("insert into configuracaonfce (codconfiguracao, tokenapiwhatsapp) values (1, :t) on conflict "
            "(codconfiguracao) do update set tokenapiwhatsapp = excluded.tokenapiwhatsapp",
            {{"t", token}});
        config("vozzi", "url", "", url);
        config("vozzi", "empresa", "", empresa);
        // a window that holds every moment but the day's last minute
        config("vozzi", "hora_inicio", "", "00:00");
        config("vozzi", "hora_fim", "", "23:59");
    }
    void config(const QString& chave, const QString& nome, const QString& id, const QString& conteudo) {
        sql("delete from config where chave = :c and nome = :n and identificador = :i",
            {{"c", chave}, {"n", nome}, {"i", id}});
        sql("insert into config (chave, nome, identificador, conteudo) values (:c, :n, :i, :v)",
            {{"c", chave}, {"n", nome}, {"i", id}, {"v", conteudo}});
    }

    int cliente(const QString& nome, const QString& celular, const QString& fax = {},
                const QString& telefone = {}) {
        return valor("insert into cliente (razaosocialnome, celular, fax, telefone) values (:n, :c, :f, :t) "
                     "returning codcliente",
                     {{"n", nome}, {"c", celular}, {"f", fax}, {"t", telefone}})
            .toInt();
    }
    // A closed delivery (or counter order) requested at `quando`, closed 40 minutes later.
    int entrega(int codcliente, const QDateTime& quando, const QString& tipo = QStringLiteral("ENTREGA"),
                const QString& status = QStringLiteral("Fechada"), double total = 50, int codintegracao = 0) {
        return valor("insert into entrega (codcliente, datahorasolicitacao, datahorafechamento, status, tipo, "
                     "totalprodutos, taxatotalgeral, codintegracao, sequenciadiariaentrega, "
                     "sequenciadiariabalcao) values (:c, :q, :f, :s, :t, :v, :taxa, :i, 7, 8) returning "
                     "codentrega",
                     {{"c", codcliente},
                      {"q", quando},
                      {"f", quando.addSecs(40 * 60)},
                      {"s", status},
                      {"t", tipo},
                      {"v", total},
                      {"taxa", total + 5},
                      {"i", codintegracao}})
            .toInt();
    }
    // A closed table order opened at `aberto`, closed at `fechado`.
    int pedidoMesa(const QVariant& codcliente, const QString& telefone, const QDateTime& aberto,
                   const QDateTime& fechado, const QString& nome = QStringLiteral("Mesa Cliente")) {
        return valor("insert into pedido (codcliente, codmesa, telefonecliente, nomemesacliente, "
                     "datahoraabertura, datahorafechamento, valortotalgeral) values (:c, 5, :t, :n, :a, :f, 80) "
                     "returning codpedido",
                     {{"c", codcliente}, {"t", telefone}, {"n", nome}, {"a", aberto}, {"f", fechado}})
            .toInt();
    }
    // A queued row as a routine leaves it.
    int linha(const QString& rotina, int codcliente, const QString& referencia, const QString& status,
              const QString& telefone, const QString& agendar = QStringLiteral("now() - interval '1 minute'")) {
        return valor(QStringLiteral("insert into crm_envio (rotina, codcliente, referencia, status, telefone, "
                                    "pedidos, ultimo_pedido, agendar_para) values (:r, :c, :ref, :s, :t, 2, "
                                    "current_date - 31, ") +
                         agendar + QStringLiteral(") returning codcrmenvio"),
                     {{"r", rotina}, {"c", codcliente}, {"ref", referencia}, {"s", status}, {"t", telefone}})
            .toInt();
    }
    QString status(int id) {
        return valor("select status from crm_envio where codcrmenvio = :id", {{"id", id}}).toString();
    }
    // Moves a row's timestamps back, past what the update trigger stamps.
    void envelhecer(int id, const QString& coluna, const QString& intervalo) {
        sql("alter table crm_envio disable trigger tg_atualizar_timestamp_crm_envio");
        sql(QStringLiteral("update crm_envio set %1 = now() - interval '%2' where codcrmenvio = :id")
                .arg(coluna, intervalo),
            {{"id", id}});
        sql("alter table crm_envio enable trigger tg_atualizar_timestamp_crm_envio");
    }
};

// Waits until the condition holds or the time runs out.
template <class F> bool aguardar(F condicao, int ms = 15000) {
    for (int t = 0; t < ms; t += 20) {
        if (condicao())
            return true;
        QThread::msleep(20);
    }
    return condicao();
}

// The day's last minute is outside the test send window: wait it out.
inline void foraDoUltimoMinuto() {
    while (QTime::currentTime() >= QTime(23, 58, 50))
        QThread::msleep(500);
}

} // namespace mesalto::teste
