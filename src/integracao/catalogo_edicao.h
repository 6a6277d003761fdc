#pragma once
// One marketplace catalogue item as the catalogue-editing adapter writes it:
// the item with price and photo, its option groups and their options. Plain
// objects, nothing stored; the item owns the whole tree and every identifier
// is a text the adapter chooses.

#include <QString>
#include <memory>
#include <vector>

namespace mesalto::integracao {

class TImagemCatalogoDelivery {
public:
    // JPEG or PNG file in Base64, as a rule without a data-URI prefix.
    QString Base64;
    QString NomeArquivo;
    // The path the platform gave the uploaded photo; empty until uploaded.
    QString PathRemoto;

    bool TemImagem() const { return !Base64.trimmed().isEmpty(); }
    bool PrecisaEnviar() const { return TemImagem() && PathRemoto.isEmpty(); }
};

class TOpcaoCatalogoDelivery {
public:
    QString IdExterno;
    QString IdProdutoExterno;
    QString CodigoExterno;
    QString Nome;
    QString Descricao;
    // Added to the item price.
    double Preco = 0;
    bool Disponivel = true;
    int Ordem = 0;

    TImagemCatalogoDelivery& Imagem() { return m_imagem; }
    const TImagemCatalogoDelivery& Imagem() const { return m_imagem; }

private:
    TImagemCatalogoDelivery m_imagem;
};

class TGrupoOpcoesCatalogoDelivery {
public:
    QString IdExterno;
    QString CodigoExterno;
    QString Nome;
    int Minimo = 0;
    int Maximo = 1;
    bool Disponivel = true;
    int Ordem = 0;

    const std::vector<std::unique_ptr<TOpcaoCatalogoDelivery>>& Opcoes() const { return m_opcoes; }
    // Appended with Ordem = its position counted from 1.
    TOpcaoCatalogoDelivery& NovaOpcao();

private:
    std::vector<std::unique_ptr<TOpcaoCatalogoDelivery>> m_opcoes;
};

class TItemCatalogoDelivery {
public:
    QString IdExterno;
    QString IdProdutoExterno;
    // The local product code as decimal text.
    QString CodigoExterno;
    QString Nome;
    QString Descricao;
    double Preco = 0;
    // The former price shown struck through; 0: none.
    double PrecoDe = 0;
    bool Disponivel = true;
    int Ordem = 0;
    QString IdCategoriaExterna;
    // Finds or creates the category when IdCategoriaExterna is empty.
    QString NomeCategoria;

    TImagemCatalogoDelivery& Imagem() { return m_imagem; }
    const TImagemCatalogoDelivery& Imagem() const { return m_imagem; }
    const std::vector<std::unique_ptr<TGrupoOpcoesCatalogoDelivery>>& Grupos() const { return m_grupos; }
    // Appended with Ordem = its position counted from 1.
    TGrupoOpcoesCatalogoDelivery& NovoGrupo();

private:
    TImagemCatalogoDelivery m_imagem;
    std::vector<std::unique_ptr<TGrupoOpcoesCatalogoDelivery>> m_grupos;
};

} // namespace mesalto::integracao
