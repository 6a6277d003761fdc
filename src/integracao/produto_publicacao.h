#pragma once
// One local product made ready for publication on a marketplace: category
// and sector, size options (a family of sizes), add-on groups with options,
// limits, photo, and the warnings about the parts left out. Plain objects
// that live for one operation; the product owns the whole tree.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace mesalto::integracao {

class TSetorPublicacaoDelivery {
public:
    QString CodigoExterno;
    QString Nome;
};

class TCategoriaPublicacaoDelivery {
public:
    QString CodigoExterno;
    QString Nome;
    QString Descricao;
    bool Ativo = true;
    bool Bloqueada = false;
    QString DiasSemana;

    // Null until GarantirSetor.
    const TSetorPublicacaoDelivery* Setor() const { return m_setor.get(); }
    TSetorPublicacaoDelivery& GarantirSetor();
    // A sector exists and its name is not blank.
    bool TemSetor() const;

private:
    std::unique_ptr<TSetorPublicacaoDelivery> m_setor;
};

// One size of a family of sizes; each size is a local product (its SKU).
class TOpcaoTamanhoPublicacaoDelivery {
public:
    int CodigoExterno = 0;
    QString Nome;
    double Preco = 0;
    // Above 1 the size allows half-and-half.
    int MaxSabores = 0;
    // "MEDIA" or "MAIOR".
    QString ModoPrecoMeioMeio;
    int Ordem = 0;
};

class TOpcaoAdicionalPublicacaoDelivery {
public:
    int CodigoExterno = 0;
    QString Nome;
    double Preco = 0;
    QString Medida;
    QString ImagemBase64;
    bool TemImagem = false;
};

class TGrupoAdicionalPublicacaoDelivery {
public:
    QString CodigoExterno;
    QString Nome;
    bool Obrigatorio = false;
    // Free options: price 0, no price level applied.
    bool Gratis = false;
    // -1: no limit.
    int Limite = -1;
    int Ordem = 0;
    QString ModoSelecao;
    std::vector<std::unique_ptr<TOpcaoAdicionalPublicacaoDelivery>> Opcoes;
};

class TProdutoPublicacaoDelivery {
public:
    int CodProduto = 0;
    QString Nome;
    QString Descricao;
    double Preco = 0;
    double PrecoPromocional = 0;
    bool TemPromocional = false;
    bool Ativo = true;
    bool PermiteVenda = true;
    double Estoque = 0;
    QString Unidade;
    double QtdMinima = 1;
    // 0: no maximum.
    double QtdMaxima = 0;
    double Incremento = 1;
    QString Observacao;
    QString DiasSemana;
    QString CodigosBarras;
    QString ImagemBase64;
    bool TemImagem = false;
    std::vector<std::unique_ptr<TOpcaoTamanhoPublicacaoDelivery>> Tamanhos;
    QString NomeGrupoTamanho;
    std::vector<std::unique_ptr<TGrupoAdicionalPublicacaoDelivery>> GruposAdicionais;
    bool ConsultouTamanhos = false;
    bool ConsultouAdicionais = false;
    bool EhFachada = false;
    // The database held sizes but every one was left out.
    bool TamanhosFiltrados = false;
    int Ordem = 0;
    bool BloqueiaDelivery = false;

    TCategoriaPublicacaoDelivery& Categoria() { return m_categoria; }
    const TCategoriaPublicacaoDelivery& Categoria() const { return m_categoria; }
    // One line per part left out, in the order found.
    QStringList& Avisos() { return m_avisos; }
    const QStringList& Avisos() const { return m_avisos; }

    bool TemTamanhos() const { return !Tamanhos.empty(); }
    bool TemAdicionais() const { return !GruposAdicionais.empty(); }
    // Adapters send a size section only when this holds.
    bool EmitirTamanhos() const { return ConsultouTamanhos && EhFachada && !TamanhosFiltrados; }
    // Adapters send an add-on section (possibly empty) only when this holds.
    bool EmitirAdicionais() const { return ConsultouAdicionais; }

private:
    TCategoriaPublicacaoDelivery m_categoria;
    QStringList m_avisos;
};

} // namespace mesalto::integracao
