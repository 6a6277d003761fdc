#pragma once
// The rules of the marketplace menu maintenance screen, without widgets: the
// rows from a live menu or from the stored links, each row's link status,
// colour and price difference, the filter, the counter, what each card shows,
// which actions the store offers, and the one-waiting-action gate of the card
// buttons. The form binds these to its card list.

#include "integracao/cardapio_delivery.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace mesalto::entrega {

// What the screen asks the delivery data about products and links; the
// delivery board data implements it, tests give a fake.
class IDadosManutencaoCardapio {
public:
    virtual ~IDadosManutencaoCardapio() = default;
    struct TProdutoInfo {
        QString Descricao;
        bool Inativo = false;
        double PrecoVenda = 0;
    };
    virtual std::optional<TProdutoInfo> ProdutoInfo(int ACodProduto) = 0;
    // The product a stored link gives an item of the store (0: none).
    virtual int CodProdutoVinculado(int ACodLoja, const QString& AIdExterno) = 0;
    // The price sent at the store's level.
    virtual double PrecoDeEnvio(int ACodProduto, const QString& ANivel, bool AUsarVendaSeZerado,
                                double APrecoVenda) = 0;
    struct TVinculoGravado {
        QString IdItemExterno, NomeItemExterno, CodigoExterno;
        int CodProduto = 0;
    };
    // The stored links of the store, ordered by the item name.
    virtual QList<TVinculoGravado> VinculosDaLoja(int ACodLoja) = 0;
    // Told before a menu is filled: what it will ask about, so it can read it at once.
    virtual void Preparar(int /*ACodLoja*/, const QList<int>& /*ACodigos*/, const QString& /*ANivel*/,
                          bool /*AUsarVendaSeZerado*/) {}
};

// Palette colours the rows and cards use (Windows colour values).
struct TCoresCardapioV2 {
    int Sucesso = 0x004F7D2E;
    int Alerta = 0x00005BB8;
    int Erro = 0x002D2DA3;
    int Texto = 0x00241F1B;
    int TextoMuted = 0x0070645C;
    int Borda = 0x00E5D4C8;
};

enum TAcaoCardapioV2 { acNada, acVincular, acPreco, acPatch };

struct TLinhaCardapioV2 {
    QString item, preco_plataforma, codproduto, produto, preco_cadastro, status;
    int cor = 0;
    bool dif_preco = false;
    QString id_externo, codigo_externo;
};

struct TCardCardapioV2 {
    QString Badge;
    int CorBadge = 0;
    int CorPrecoPlataforma = 0, CorPrecoCadastro = 0;
    QString TextoVincular, TextoPreco;
    bool PrecoVisivel = false;
};

class TManutencaoCardapioRegras {
public:
    TManutencaoCardapioRegras(IDadosManutencaoCardapio& dados, TCoresCardapioV2 cores = {})
        : m_dados(dados), m_cores(cores) {}

    // The selected store (code 0: none) and what its adapters offer.
    void DefinirLoja(int ACodLoja, const QString& APlataforma, const QString& ANivelPreco, bool AUsarVendaSeZerado,
                     bool APodePreco, bool APodePatch);
    bool BaixarVisivel() const;
    bool PublicarVisivel() const { return m_podePreco; }
    bool PodePatch() const { return m_podePatch; }
    QString Ajuda() const;

    void PreencherDoCardapio(const integracao::TCardapioDelivery& ACardapio);
    void PreencherDosVinculos();
    void Limpar() { m_linhas.clear(); }
    // Link columns of a row for product C and the platform price.
    void PreencherVinculo(TLinhaCardapioV2& ALinha, int C, double APrecoPlataforma) const;

    // Situation index (0 all .. 4) and search text.
    void DefinirFiltro(int AIndiceSituacao, const QString& ABusca);
    bool Passa(const TLinhaCardapioV2& l) const;
    QList<const TLinhaCardapioV2*> Visiveis() const;
    QString Contador() const;
    const QList<TLinhaCardapioV2>& Linhas() const { return m_linhas; }
    TLinhaCardapioV2* Linha(const QString& AIdExterno);

    TCardCardapioV2 Card(const TLinhaCardapioV2& l) const;

    // A card click: records the action unless one is waiting (true: the
    // caller queues the run). Tomar gives the waiting action and clears it.
    bool SolicitarAcao(TAcaoCardapioV2 AAcao);
    bool SolicitarAcaoPreco() { return SolicitarAcao(m_podePatch ? acPatch : acPreco); }
    TAcaoCardapioV2 TomarAcao();
    TAcaoCardapioV2 AcaoPendente() const { return m_acao; }

    // The platform price read back from a row's text (pt_BR, 0 when unreadable).
    static double PrecoDoTexto(const QString& ATexto);
    static QString FormatarPreco(double v);
    // The notice of a failed download: none when silent.
    static std::optional<QString> AvisoFalhaDownload(const QString& AMensagem, bool ASilencioso);

private:
    IDadosManutencaoCardapio& m_dados;
    TCoresCardapioV2 m_cores;
    int m_codLoja = 0;
    QString m_plataforma, m_nivel;
    bool m_usarVenda = false, m_podePreco = false, m_podePatch = false;
    QList<TLinhaCardapioV2> m_linhas;
    QString m_filtroStatus, m_filtroBusca;
    TAcaoCardapioV2 m_acao = acNada;
};

} // namespace mesalto::entrega
