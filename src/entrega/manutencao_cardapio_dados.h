#pragma once
// The menu maintenance screen's product and link data on PostgreSQL. Before
// a menu is filled it reads, in a fixed number of statements, the products
// the menu names, every stored link of the store with its product, and the
// prices at the store's level; later questions are answered from memory.

#include "entrega/manutencao_cardapio_regras.h"

#include <QHash>

namespace mesalto::bd { class Conexao; }

namespace mesalto::entrega {

class TDadosManutencaoCardapioSql final : public IDadosManutencaoCardapio {
public:
    explicit TDadosManutencaoCardapioSql(bd::Conexao& c) : m_c(c) {}
    std::optional<TProdutoInfo> ProdutoInfo(int ACodProduto) override;
    int CodProdutoVinculado(int ACodLoja, const QString& AIdExterno) override;
    double PrecoDeEnvio(int ACodProduto, const QString& ANivel, bool AUsarVendaSeZerado, double APrecoVenda) override;
    QList<TVinculoGravado> VinculosDaLoja(int ACodLoja) override;
    void Preparar(int ACodLoja, const QList<int>& ACodigos, const QString& ANivel, bool AUsarVendaSeZerado) override;

private:
    void lerProdutos(const QList<int>& codigos);

    bd::Conexao& m_c;
    bool m_preparado = false;
    int m_loja = 0;
    QHash<int, std::optional<TProdutoInfo>> m_produtos;
    QHash<QString, int> m_vinculos;
    QHash<int, double> m_precos;
    QString m_nivel;
    bool m_usarVenda = false;
};

} // namespace mesalto::entrega
