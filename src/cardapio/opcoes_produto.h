#pragma once
// Which option groups a product offers when it is sold: the catalogue of
// groups, the offered configurations (one produtogrupoadicionais row each),
// their editing and saving, and the app preview built from them.

#include "cardapio/grupo_opcoes.h"
#include "cardapio/previa_opcoes.h"
#include "cardapio/tamanho.h"

#include <QStringList>

namespace mesalto::cardapio {

class OptionGroupsModel {
public:
    explicit OptionGroupsModel(bd::Conexao& c);

    // Loads the product (or, for the product already loaded, only takes the
    // new base price and sizes, keeping unsaved edits and preview choices).
    void Carregar(int ACodProduto, double APrecoBase);
    // Writes every offered or saved group and the changed option positions
    // in one transaction; a failure leaves nothing written and the model as
    // it was. Returns true.
    bool Gravar();

    std::vector<TGrupoOpcaoC>& Grupos() { return FGrupos; }
    PreviewModel& Previa() { return FPrevia; }
    // Index in Grupos() of the n-th offered group; -1 when absent.
    int IndiceOferecido(int card) const;
    TGrupoOpcaoC* Oferecido(int card);
    int TotalOferecidos() const;
    // Catalogue entries as (code, name) in display order.
    QList<QPair<int, QString>> Catalogo() const;

    int ContarAtivosNoBanco(int ACodProduto);
    // Deactivates every active row of the product; returns how many.
    int DesativarTodos(int ACodProduto);
    // produto.tem_adicionais follows the product's active groups (true while it
    // has one); Gravar and DesativarTodos keep it.
    void AtualizarTemAdicionais(int ACodProduto);
    // One line per offered group.
    QStringList DescreverConfiguracao() const;

    // Group list editing; each renumbers the offered groups 1..n.
    bool Adicionar(int codGrupo);
    // The card to focus afterwards (-1 when none is left).
    int Remover(int card);
    // The moved group's new card, or -1 when it cannot move.
    int Subir(int card);
    int Descer(int card);
    void ReordenarCards(int de, int para);

    // Card editors: mode index 0 "UNICO", 1 "MULTIPLO", 2 "QUANTIDADE".
    void MudarModo(int card, int indice);
    // Values below the lowest (1 for the limit, 0 for the minimum) change nothing.
    void MudarLimite(int card, int valor);
    void MudarMinimo(int card, int valor);
    void MudarObrigatorio(int card, bool obrigatorio);
    void MudarPago(int card, bool pago);
    void MudarTamanho(int card, int indiceTamanho);
    void MudarObs(int card, const QString& texto);

    // "até 1".."até 10" (or "mín 0".."mín 10"), the group's own value when
    // outside that range, then "digitar...".
    static QStringList ListaValores(const QString& prefixo, int menor, int valor);
    // The number an item stands for; the lowest - 1 for a text that is none.
    static int ValorDoItem(const QString& item, const QString& prefixo, int menor);

    bool TemFamiliaTamanhos() const { return FTemFamiliaTamanhos; }
    void setTemFamiliaForcado(bool v) { FTemFamiliaForcado = v; }
    const QStringList& TamNomes() const { return FTamNomes; }
    const QList<int>& TamCods() const { return FTamCods; }
    int CodProduto() const { return FCodProduto; }

private:
    TGrupoOpcaoC copiaOferecida(const TGrupoOpcaoC& catalogo);
    void carregarTamanhos();
    void renumerar();
    void ordenarPorPosicao();

    bd::Conexao& m_c;
    int FCodProduto = 0;
    double FPrecoBase = 0;
    std::vector<TGrupoOpcaoC> FGrupos;
    PreviewModel FPrevia{FGrupos};
    int FProximoId = 0;
    bool FCarregado = false;
    bool FTemFamiliaForcado = false;
    bool FTemFamiliaTamanhos = false;
    TLookupTamanhos FTamanhos;
    QStringList FTamNomes;
    QList<int> FTamCods;
};

} // namespace mesalto::cardapio
