#pragma once
// An option group a product offers (one produtogrupoadicionais row) and its
// options, the products of the group. Shared by the groups editor and the
// app preview.

#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace mesalto::cardapio {

struct TItemOpcaoC {
    int CodProduto = 0;
    QString Descricao;
    double Preco = 0;
    int Posicao = 0;
    int PosicaoOriginal = 0;
};

struct TGrupoOpcaoC {
    int CodGrupo = 0;
    QString Nome;
    int CodRegistro = 0;
    bool Oferece = false;
    bool Catalogo = false;
    int Id = 0;
    QString Modo = QStringLiteral("UNICO");
    int Minimo = 0;
    int Maximo = 1;
    bool Obrigatorio = false;
    int Posicao = 0;
    int CodTamanhoAplicavel = 0;
    QString Tipo = QStringLiteral("Pago");
    QString Obs;
    std::vector<TItemOpcaoC> Itens;

    // Obs when not blank, else the group's name.
    QString TituloNoApp() const;
    // 1 for a required group without a minimum.
    int MinimoEfetivo() const;
    // False only for "Grátis" (any case, with or without the accent).
    bool Paga() const;
    QString RegraTexto() const;
};

} // namespace mesalto::cardapio
