/*
 * Building the struct prepares a whole room: the program folder moves to a temporary one, the two
 * queues are created on the listeners' ports, and the database is seeded with printers and
 * products before the rows that pair them. The destructor clears the program folder. papeis() adds
 * up the jobs both listeners hold, so a benchmark can count papers without a query.
 */
#pragma once
// A dining room for Comandor's benchmarks: a database of its own, a kitchen
// and a bar (two CUPS queues printing to listeners of this process), `produtos`
// products split between them, a waiter and `mesas` open tables.
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/cups_teste.h"

#include <QString>
#include <memory>

namespace mesalto::bench {

struct SalaoComDuasImpressoras {
    teste::PastaTemporaria pasta;
    teste::BancoTeste banco;
    teste::ImpressoraDeRede redeCozinha, redeBar;
    // Declared after the listeners, so the queues are destroyed before the ports they print to.
    std::unique_ptr<teste::FilaCups> cozinha, bar;

    SalaoComDuasImpressoras(const char* prefixo, int produtos, int mesas) {
        shell::definirPastaPrograma(pasta.caminho());
        const QString p = QString::fromLatin1(prefixo);
        cozinha = std::make_unique<teste::FilaCups>(teste::nomeFilaUnico(p + QStringLiteral("COZ")), redeCozinha.porta());
        bar = std::make_unique<teste::FilaCups>(teste::nomeFilaUnico(p + QStringLiteral("BAR")), redeBar.porta());
        bd::Conexao& c = banco.conexao();
        c.executar("INSERT INTO configuracao (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO configuracao2 (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO impressora (id, nome, impressora) VALUES (1, 'COZINHA', :c), (2, 'BAR', :b)",
                   {{"c", cozinha->nome()}, {"b", bar->nome()}});
        c.executar("INSERT INTO produto (codproduto, descricao, tipo) SELECT g, 'PRODUTO ' || g, 'Produto'"
                   " FROM generate_series(1, :n) g",
                   {{"n", produtos}});
        // 1 + g % 2 alternates the printers: product 7 goes to printer 2 (BAR), product 8 to
        // printer 1 (COZINHA).
        c.executar("INSERT INTO impressora_produto (impressora_id, codproduto) SELECT 1 + g % 2, g"
                   " FROM generate_series(1, :n) g",
                   {{"n", produtos}});
        c.executar("INSERT INTO vendedor (codvendedor, nome) VALUES (1, 'GARCOM')");
        c.executar("INSERT INTO mesa (codmesa, nome, status) SELECT g, g::text, 'ABERTA'"
                   " FROM generate_series(1, :n) g",
                   {{"n", mesas}});
    }
    // Runs before the members are destroyed, so the program folder stops pointing at pasta while
    // pasta still exists.
    ~SalaoComDuasImpressoras() { shell::definirPastaPrograma(QString()); }
    SalaoComDuasImpressoras(const SalaoComDuasImpressoras&) = delete;
    SalaoComDuasImpressoras& operator=(const SalaoComDuasImpressoras&) = delete;

    int papeis() const { return int(redeCozinha.trabalhos().size() + redeBar.trabalhos().size()); }
};

} // namespace mesalto::bench
