#pragma once
// Launching from the board's search box: the decisions after the operator
// picked a product or typed a scale label, in the question order of the
// board (options, attendant, weight, customer), the launch, and the messages
// of its result. The screen covers itself while these run and reloads its
// board through the callback. Plain rules over the launching rules.

#include "mesa/acoes_v2.h"
#include "mesa/entrada_lancamento.h"
#include "mesa/lancamento_v2.h"

#include <QString>
#include <QVector>
#include <functional>

namespace mesalto::mesa {

class TController_Mesa;
class TFuncoesMesaV2;

// The options picker of an item (installed by the delivery screens).
class IOpcoesItemV2 {
public:
    virtual ~IOpcoesItemV2() = default;
    virtual bool Escolher(const QString& ADescricao, int ACodGrupo, int AQtdOpcoes,
                          QVector<TOpcaoItemRestV2>& AOpcoes) = 0;
};
void DefinirOpcoesItemV2(IOpcoesItemV2* AOpcoes);

// A product row of the search's suggestions.
struct TProdutoBuscaV2 {
    int Codigo = 0;
    QString Descricao, Unidade;
    double Preco = 0;
    int CodGrupoOpcoes = 0, QtdOpcoes = 0;
    bool Montado = false, Fracionavel = false;
};

class TBuscaLancamentoV2 {
public:
    TBuscaLancamentoV2(TController_Mesa& AControlador, TFuncoesMesaV2& AFuncoes, const TAvisoV2* AAviso,
                       std::function<void()> ARecarregar)
        : m(AControlador), f(AFuncoes), FAviso(AAviso), FRecarregar(std::move(ARecarregar)) {}

    // A picked product on the table on screen; the number of lines launched.
    int LancarProdutoSugerido(int ACodMesa, const TEntradaLancamentoV2& AEntrada, const TProdutoBuscaV2& AProduto);
    // False when the term is no valid scale label (the caller searches it).
    bool LancarEtiquetaBalanca(int ACodMesa, const QString& ATermo);
    bool EscolherOpcoesDoItem(const QString& ADescricao, int ACodGrupo, int AQtdOpcoes,
                              QVector<TOpcaoItemRestV2>& AOpcoes);
    void InformarResultadoLancamento(quint8 AResultado);
    int UltimosLancados() const { return FLancados; }
    // The last launch ended in the built-to-order wizard left without an item
    // ("Descartar e sair"): the code typed has nothing more to launch.
    bool DesistiuDoMontado() const { return FDesistiuDoMontado; }
    // The name of a table as the screen already shows it (empty: read it)
    // for the wait overlay.
    std::function<QString(int ACodMesa)> NomeNaTela;

private:
    void aguardeLancando(int ACodMesa);
    // Counts the lines this launch inserted (never another terminal's) and reloads.
    void AposLancamento(const TLancamentoRest& ALancamento);

    TController_Mesa& m;
    TFuncoesMesaV2& f;
    const TAvisoV2* FAviso;
    std::function<void()> FRecarregar;
    int FLancados = 0;
    bool FDesistiuDoMontado = false;
};

} // namespace mesalto::mesa
