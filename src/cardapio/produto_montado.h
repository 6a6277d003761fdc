#pragma once
// A built-to-order product: the option group the ordering app asks before
// the item goes to the cart, its options (no price: a choice becomes the
// item's observation) and how many may be marked. Only the chosen group is
// written, with the product's link, in one transaction.

#include "cardapio/familia_tamanhos.h"
#include "orm/entidade.h"
#include "plataforma/bd/conexao.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <vector>

namespace mesalto::cardapio {

#define TGRUPOOPCOES_PROPRIEDADES(P)                                                                   \
    P(int,       Codgrupoopcoes,   Campo("codgrupoopcoes", "id"), PKPg, PKMy, AutoIncPG, AutoIncMy)    \
    P(int,       Empresa_id,       Campo("empresa_id", "empresa_id"), IgnorePg)                        \
    P(QString,   Descricao,        Campo("descricao", "descricao"), FormatField(255, 0))               \
    P(QString,   Observacao,       Campo("observacao", "observacao"), FormatField(255, 0))             \
    P(bool,      Exibirassistente, Campo("exibirassistente", "exibirassistente"))                      \
    P(QDateTime, Created_at,       Campo("created_at", "created_at"))                                  \
    P(QDateTime, Updated_at,       Campo("updated_at", "updated_at"))

// An option group of built-to-order products.
class TGrupoOpcoes : public orm::TqvEntidade {
    QV_ENTIDADE(TGrupoOpcoes, TGRUPOOPCOES_PROPRIEDADES, Tabela("grupoopcoes", "grupoopcoes", "go"))
};

struct TItemMontadoC {
    int CodItem = 0;
    QString Descricao;
    int Posicao = 0;
    bool Excluido = false;
};

struct TGrupoMontadoC {
    int CodGrupo = 0;
    QString Descricao;
    QString Observacao;
    bool ExibirAssistente = true;
    bool Alterado = false;
    bool ItensCarregados = false;
    std::vector<TItemMontadoC> Itens;
    int TotalVivos() const;
};

class BuiltToOrderModel {
public:
    explicit BuiltToOrderModel(bd::Conexao& c);

    // Reads the product ("Produto não encontrado." and false when missing) and every option group.
    bool Carregar(int codProduto);
    int CodProduto() const { return FCodProduto; }
    const QString& DescricaoProduto() const { return FDescricaoProduto; }
    double PrecoProduto() const { return FPrecoProduto; }
    int CodGrupoOriginal() const { return FCodGrupoOriginal; }
    int QtdOriginal() const { return FQtdOriginal; }

    std::vector<TGrupoMontadoC>& Grupos() { return FGrupos; }
    int IndiceSel() const { return FIndiceSel; }
    TGrupoMontadoC* Selecionado() { return FIndiceSel >= 0 && FIndiceSel < int(FGrupos.size()) ? &FGrupos[size_t(FIndiceSel)] : nullptr; }
    const TGrupoMontadoC* Selecionado() const
    {
        return FIndiceSel >= 0 && FIndiceSel < int(FGrupos.size()) ? &FGrupos[size_t(FIndiceSel)] : nullptr;
    }
    // The combo's texts: a new group without name is "(grupo novo)".
    QStringList NomesDoCombo() const;

    void Escolher(int indice);
    void NovoGrupo();
    // Stops using the group here: a new one is dropped, a saved one stays stored.
    void TirarGrupo();
    void MudarNome(const QString& t);
    void MudarPergunta(const QString& t);
    void MudarAtivo(bool ativo);
    // Empty when added; else the refusal message (nothing added for a blank text).
    QString AdicionarItem(const QString& texto);
    // The option at `indice` of Itens: unsaved ones go, saved ones are marked.
    bool RemoverItem(int indice);
    void RenomearItem(int indice, const QString& texto);
    void MoverItem(int deIndice, int paraIndice);
    // Indexes into Itens of the live options, in order.
    QList<int> ItensVivos() const;

    int QtdOpcoes() const { return FQtdOpcoes; }
    void setQtdOpcoes(int v) { FQtdOpcoes = v; }
    void GarantirLimite();
    // "até 1".."até 10", the limit when above 10, "digitar..."; and the chosen item (-1).
    QStringList ItensLimite() const;
    int IndiceLimite() const;

    QString Validar() const;
    QString TextoGrupoPreview() const;
    struct Rodape {
        bool PodeAvancar = true;
        QString Status;
    };
    Rodape RodapeDoPasso(int passo, int adicionais) const;
    QString RotuloOpcoesDoCard() const;
    QString TituloPainelItens() const;
    QList<TLinhaResumo> Resumo() const;

    // Writes the group, its options, the product's link and `gravarAdicionais`
    // in one transaction; false after a refusal (shown). Errors pass to the caller.
    bool Gravar(const std::function<void()>& gravarAdicionais);

private:
    void carregarItens(TGrupoMontadoC& g);
    void renumerar(TGrupoMontadoC& g);

    bd::Conexao& m_c;
    int FCodProduto = 0;
    QString FDescricaoProduto;
    double FPrecoProduto = 0;
    int FCodGrupoOriginal = 0;
    int FQtdOriginal = 0;
    int FQtdOpcoes = 0;
    std::vector<TGrupoMontadoC> FGrupos;
    int FIndiceSel = -1;
};

} // namespace mesalto::cardapio
