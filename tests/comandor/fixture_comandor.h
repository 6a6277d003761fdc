#pragma once
// A restaurant with four printers on real CUPS queues (kitchen, bar, order
// guides, bills), one open table and one waiter, and Comandor's print server
// running its passes in-process on the test database.
#include "comandor/servidor_impressao.h"
#include "impressao/impressores.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/cups_teste.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace mesalto::teste {

class ComandorTeste : public TesteComBanco {
protected:
    void SetUp() override;
    void TearDown() override;

    // One tick of the server (the timer stays off between ticks in tests).
    void tick();
    // Ticks until `pronto` holds (false after `ms`).
    bool tickAte(const std::function<bool()>& pronto, int ms = 10000);
    // Text of each job a listener received.
    static QStringList textos(const ImpressoraDeRede& r);

    // A table order item; `pai` is a legacy add-on's parent.
    void itemMesa(int seq, int codpedido, int prod, double qtd, const char* estado,
                  const char* obs = "", int pai = 0);
    QString estadoMesa(int seq);
    // A delivery/counter order with the customer 50.
    void entrega(int cod, const char* tipo, bool ficha = false, bool fichaApp = false);
    void itemEntrega(int seq, int codentrega, int prod, double qtd, const char* obs = "",
                     int componenteDe = 0, const char* estado = nullptr);
    QString estadoEntrega(int seq);
    int inteiro(const QString& sql, const bd::Parametros& p = {});
    // Links product `prod` to one more printer.
    void ligar(int prod, int impressoraId);

    // While it lives, marking a row of `tabela` printed fails: the program
    // that printed it dies before its marking lands.
    class MarcacaoFalha {
    public:
        MarcacaoFalha(bd::Conexao& c, const QString& tabela);
        ~MarcacaoFalha();

    private:
        bd::Conexao& m_c;
        QString m_tabela;
    };

    // The real Comandor program in its own folder (its own workstation),
    // without a display, on the database `p`, ticking every `tempoMs`.
    std::unique_ptr<QProcess> iniciarComandor(PastaTemporaria& estacao, const bd::ParametrosConexao& p,
                                              int tempoMs = 300);
    static void encerrar(QProcess& programa);

    PastaTemporaria pasta;
    ImpressoraDeRede redeCozinha, redeBar, redeGuia, redeConta;
    std::unique_ptr<FilaCups> cozinha, bar, guia, conta;
    int idCozinha = 0, idBar = 0, idGuia = 0, idConta = 0;
    std::unique_ptr<impressao::TImpressoresRestV3> unidade;
    std::unique_ptr<comandor::TServidorImpressao> servidor;
};

} // namespace mesalto::teste
