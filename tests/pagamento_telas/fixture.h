/*
 * Builds the database and the recorders with which tests drive the payment screen's rules without
 * a real window. SetUp seeds the Pix form, points the configuration singleton at the test
 * connection and gives the rules callbacks, most of which append a '|' separated line to log.
 * abrirTela loads an account into pg and constructs the rules over it, so it has to run before
 * tecla. Tests then send keys and look for the resulting lines, with logTem searching the dialogs'
 * own log as well.
 */
#pragma once
// The bill fixture of the payment rules plus what the payment screen adds:
// a fifth form (Pix), the recording V2 dialogs and the screen's own actions
// recorded as lines.

#include "mesa/dialogos_falsos.h"
#include "pagamento/conta/fixture.h"
#include "pagamento_telas/regras_pagamento_rest_v2.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"

#include <deque>

namespace mesalto::pagamento_telas::teste {

using pagamento::teste_conta::R;
// Has to equal the codformapagamento that SetUp inserts.
constexpr int Pix = 6;

class TelaPagamentoTeste : public pagamento::teste_conta::ContaTeste {
protected:
    void SetUp() override {
        ContaTeste::SetUp();
        conn().executar(QStringLiteral(
            "insert into formapagamento (codformapagamento, descricao, tipotratamento, permitetroco, abrirgaveta, "
            "nomepagamentonfce, exibirpdv, contasreceber, vendacomimpedimento, utilizarcashback) values "
            "(6, 'Pix', 'À Vista', false, false, 'PIX', true, false, false, false)"));
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(&conn());
        // The singleton outlives a test, so its settings are reread from this connection.
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
        consumo = std::make_unique<mesa::TDMRestauranteV2>(conn());
        acoes.ConfirmarMotivo = [this](const TPedidoMotivoV2& p, QString& motivo) {
            log << QStringLiteral("motivo|%1|%2|%3|%4").arg(p.Titulo, p.Alvo, p.Consequencia, p.TextoConfirmar);
            motivo = QStringLiteral("cliente reclamou");
            return dialogos.proxima();
        };
        acoes.Aviso = [this](const QString& t, mesa::TTomAvisoV2) { log << QStringLiteral("aviso|") + t; };
        acoes.Fechar = [this](bool ok) { log << QStringLiteral("fechar|%1").arg(ok ? "ok" : "cancelar"); };
        acoes.CaixaNFCe = [this] { return caixaNFCe; };
        acoes.EmitirCupom = [this](const TCupomV2& c) {
            log << QStringLiteral("cupom|%1|%2|%3").arg(c.Origem).arg(c.CodPedido).arg(c.Texto);
        };
    }
    void TearDown() override {
        // tela was built over *pg and the raw consumo pointer, so it goes first.
        tela.reset();
        consumo.reset();
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(nullptr);
        ContaTeste::TearDown();
    }
    // Opens the screen's rules on an account.
    TRegrasPagamentoRestV2& abrirTela(TTipoPagamentoRestV2 tipo, int codigo) {
        pg->CarregarContaV2(tipo, codigo);
        tela = std::make_unique<TRegrasPagamentoRestV2>(*pg, consumo.get(), acoes);
        tela->Mostrar();
        return *tela;
    }
    bool tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { return tela->Tecla(k, m); }
    bool logTem(const QString& inicio) const {
        // Joining the logs loses their relative order, so this tells whether a line exists, not
        // when.
        for (const auto& l : log + dialogos.log)
            if (l.startsWith(inicio))
                return true;
        return false;
    }

    mesa::teste_v2::DialogosFalsos dialogos;
    TAcoesPagamentoRestV2 acoes;
    std::unique_ptr<mesa::TDMRestauranteV2> consumo;
    std::unique_ptr<TRegrasPagamentoRestV2> tela;
    QStringList log;
    // Read when the callback runs, so a test may change it after SetUp.
    int caixaNFCe = 0;
};

} // namespace mesalto::pagamento_telas::teste
