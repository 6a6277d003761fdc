#pragma once
// What the ordering apps show: groups and products on and off for one
// audience, their order, each product's group and its production printers.
// Sizes of a family are not listed: the app reaches them through their facade,
// whose printer links they use.
// Everything is edited on working copies and written by Salvar in one
// transaction, only the columns the operator changed.

#include "impressao/vinculos_impressora.h"
#include "plataforma/bd/conexao.h"

#include <QList>
#include <QByteArray>
#include <QPair>
#include <QStringList>
#include <vector>

namespace mesalto::cardapio {

enum class TPublicoCardapioC { pcApp = 0, pcAutoatendimento = 1 };

struct TGrupoCardapio {
    int CodGrupo = 0;
    QString Nome;
    bool ExibirOp = false, ExibirCli = false;
    int Pos = 0;
    int Prods = 0, VisOp = 0, VisCli = 0;
    bool OOp = false, OCli = false;
    bool MudPos = false;
};

struct TProdutoCardapio {
    int CodProduto = 0;
    int CodGrupo = 0;
    QString Descricao;
    double Preco = 0;
    bool ExibirOp = false, ExibirCli = false;
    int Pos = 0;
    int CodFachada = 0;
    QString NomeFachada;
    bool EhFachada = false, Montado = false, Adicionais = false;
    bool OOp = false, OCli = false;
    int OGrupo = 0;
    bool MudPos = false;
};

class MenuConfigModel {
public:
    MenuConfigModel(bd::Conexao& c, TPublicoCardapioC publico);

    TPublicoCardapioC Publico() const { return FPublico; }
    bool EhAutoatendimento() const { return FPublico == TPublicoCardapioC::pcAutoatendimento; }

    // Products, groups (with their counts) and printers from the database;
    // keeps the current group and product when they still exist.
    void Carregar();
    std::vector<TGrupoCardapio>& Grupos() { return FGrupos; }
    std::vector<TProdutoCardapio>& Produtos() { return FProdutos; }
    impressao::TVinculosImpressora& Vinculos() { return FVinculos; }
    const impressao::TVinculosImpressora& Vinculos() const { return FVinculos; }
    const std::vector<TProdutoCardapio>& Produtos() const { return FProdutos; }
    const QStringList& NomesGrupo() const { return FNomesGrupo; }
    const QList<int>& CodsGrupo() const { return FCodsGrupo; }
    // "(grupo N)" for a code not loaded.
    QString NomeDoGrupo(int cod) const;

    TGrupoCardapio* Grupo(int cod);
    TProdutoCardapio* Produto(int cod);
    int CodGrupoAtual() const { return FCodGrupoAtual; }
    int CodProdutoAtual() const { return FCodProdutoAtual; }
    // Makes the group current; its first shown product becomes current.
    void SelecionarGrupo(int cod);
    void SelecionarProduto(int cod) { FCodProdutoAtual = cod; }

    // The searches; the current group stays when it still passes, else the
    // first shown group becomes current (none when nothing passes).
    void AplicarBusca(const QString& buscaGrupo, const QString& buscaProduto);
    // Indexes into Grupos() / Produtos() in list order, the searches applied.
    // Without a current group every product is listed.
    QList<int> GruposMostrados() const;
    QList<int> ProdutosMostrados() const;

    bool Aparece(const TGrupoCardapio& g) const { return EhAutoatendimento() ? g.ExibirCli : g.ExibirOp; }
    bool Aparece(const TProdutoCardapio& p) const { return EhAutoatendimento() ? p.ExibirCli : p.ExibirOp; }
    bool GrupoAtualAparece() const;
    void DefinirGrupoAparece(bool v);
    void DefinirProdutoAparece(bool v);
    void RecalcularContadores();

    bool GrupoPendente(const TGrupoCardapio& g) const;
    bool ProdutoPendente(const TProdutoCardapio& p) const;
    QPair<int, int> ContarPendentes() const;
    int TotalPendentes() const;
    QString TextoRodape() const;
    QString SubtextoGrupo(const TGrupoCardapio& g) const;
    static QString TipoProduto(const TProdutoCardapio& p);
    static QString DicaTipoProduto(const TProdutoCardapio& p);

    // Drag of a shown card from one place to another; the shown records
    // get places 1..n and count as moved. False when nothing moved.
    bool ReordenarGrupos(int de, int para);
    bool ReordenarProdutos(int de, int para);
    int ProximaPosicaoNoGrupo(int codGrupo) const;
    // Moves the current product to the end of another group.
    bool MoverProdutoParaGrupo(int novoCod);

    // Reads the printer register again (a printer registered meanwhile); links stay.
    void RecarregarCadastroImpressoras();
    // Active printers not yet linked to the product, in register order.
    QList<impressao::TImpressoraC> ImpressorasParaAdicionar(int codProduto) const;
    // The chosen printers on every shown product; true when one changed.
    bool AplicarImpressorasNoGrupo(const QList<int>& ids);

    // Group (or product) photos of the asked keys, one statement; keys that
    // are no code of 1 or more, and photos above 1 MB, give nothing.
    QList<QPair<QString, QByteArray>> Fotos(bool grupos, const QStringList& chaves) const;

    // The refusal of the per-product menu while changes are pending; empty when it may open.
    QString RecusaMenuProduto() const;

    // Writes the pending groups, products and printer links in one
    // transaction and reloads; on failure nothing is written and every
    // pending change stays. Shows its own messages.
    bool Salvar();
    // Reloads what is stored (asks first when changes are pending).
    bool Descartar(bool perguntar = true);
    bool Salvou() const { return FSalvou; }
    void setSalvou() { FSalvou = true; }

private:
    void carregarProdutos();
    void carregarGrupos();
    void carregarImpressoras();
    bool reordenar(bool grupos, int de, int para);

    bd::Conexao& m_c;
    TPublicoCardapioC FPublico;
    std::vector<TGrupoCardapio> FGrupos;     // by Pos
    std::vector<TProdutoCardapio> FProdutos; // by CodGrupo, Pos
    impressao::TVinculosImpressora FVinculos;
    QStringList FNomesGrupo;
    QList<int> FCodsGrupo;
    int FCodGrupoAtual = 0;
    int FCodProdutoAtual = 0;
    QString FBuscaGrupo, FBuscaProduto;
    bool FSalvou = false;
};

} // namespace mesalto::cardapio
