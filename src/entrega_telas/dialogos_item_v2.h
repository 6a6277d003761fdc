/*
 * Declares three dialogs on TJanelaDialogoV2, each holding its rules object by value, so the
 * choices made live exactly as long as the window. Callers enter through the static Executar,
 * which takes the result variable as a mutable reference and returns a bool. The other public
 * accessors hand out the live rules and controls rather than copies, so what they return is valid
 * only while the dialog exists.
 */
#pragma once
// The three item dialogs of the V2 screens: options of an item's group,
// surcharges with quantities, and the kitchen note. Each binds its rules
// class (src/entrega/dialogos_item_v2.h) and writes nothing.

#include "entrega/dialogos_item_v2.h"
#include "mesa_telas/dialogos_v2.h"

#include <memory>

class QLabel;
class QGridLayout;

namespace mesalto::controles {
class TCacheImagensC;
class TFotoCardC;
class TListaCardsC;
class TQuantidadeC;
}
namespace mesalto::mesa {
class TDMComumRestV2;
}
namespace mesalto::mesa_telas {
class TCachesComumRestV2;
}

namespace mesalto::entrega_telas {

class TFOpcoesItemRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFOpcoesItemRestV2(bd::Conexao& AConexao, const QString& ANomeProduto, int ACodGrupo, int AQuantidade,
                       QWidget* APai = nullptr);
    static bool Executar(bd::Conexao& AConexao, const QString& ANomeProduto, int ACodGrupo, int AQuantidade,
                         QVector<mesa::TOpcaoItemRestV2>& AOpcoes);

    entrega::TRegrasOpcoesItemV2& Regras() { return FRegras; }
    controles::TListaCardsC* Lista() const { return FLista; }
    QLabel* Cabecalho() const { return FCabecalho; }
    QLabel* Grupo() const { return FGrupo; }
    QLabel* Contador() const { return FContador; }
    QString UltimoAvisoDado() const { return FUltimoAviso; }
    void Alternar(int ALinha);

private:
    void Pintar();
    void Avisar(const QString& ATexto);
    entrega::TRegrasOpcoesItemV2 FRegras;
    // Unlike FPreparando, the widget pointers have no default here, so nothing may read them
    // before the constructor assigns them.
    controles::TListaCardsC* FLista;
    QLabel *FCabecalho, *FGrupo, *FContador, *FVazio;
    QString FUltimoAviso;
    bool FPreparando = false;
};

class TFAcrescimoEntregaRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFAcrescimoEntregaRestV2(bd::Conexao& AConexao, const QString& ANomeProduto, QWidget* APai = nullptr);
    // Has to be defined where TDMComumRestV2 and TCachesComumRestV2 are complete types: the
    // unique_ptr members delete them, and an inline or implicit destructor would not compile for
    // includers that see just the forward declarations.
    ~TFAcrescimoEntregaRestV2() override;
    static bool Executar(bd::Conexao& AConexao, const QString& ANomeProduto,
                         QVector<entrega::TAcrescimoEscolhidoRest>& AEscolhidos);

    entrega::TRegrasAcrescimoEntregaV2& Regras() { return FRegras; }
    // The stepper of a row (in list order).
    controles::TQuantidadeC* Quantidade(int ALinha) const { return FQuantidades.value(ALinha); }
    // The photo of a row's card (keyed by its product code).
    controles::TFotoCardC* Foto(int ALinha) const { return FFotosCards.value(ALinha); }
    // Only declared, because reaching into TCachesComumRestV2 needs its full definition and this
    // header has just its name.
    controles::TCacheImagensC* CacheFotos() const;
    void DefinirQuantidade(int ALinha, double AValor);
    QLabel* Selo() const { return FSelo; }
    bool ListaVazia() const { return FRegras.Lista().isEmpty(); }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Pintar();
    entrega::TRegrasAcrescimoEntregaV2 FRegras;
    // Members are destroyed in reverse order, so FFotos goes before FComum; swapping these two
    // lines would reverse that.
    std::unique_ptr<mesa::TDMComumRestV2> FComum;
    std::unique_ptr<mesa_telas::TCachesComumRestV2> FFotos;
    // Indexed by row, like FFotosCards. The accessors read both with value(), which gives nullptr
    // for a row out of range, so callers must test the result. The vectors hold plain pointers and
    // delete nothing.
    QVector<controles::TQuantidadeC*> FQuantidades;
    QVector<controles::TFotoCardC*> FFotosCards;
    QLabel* FSelo;
};

class TFObservacaoItemRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFObservacaoItemRestV2(bd::Conexao& AConexao, const QString& ANomeProduto, const QString& ATexto, int AMaximo,
                           int ACodProduto, QWidget* APai = nullptr);
    // ATexto is mutable here but const in the constructor, so the caller's text can be changed
    // through this call and not by building the dialog.
    static bool Executar(bd::Conexao& AConexao, const QString& ANomeProduto, QString& ATexto, int AMaximo,
                         int ACodProduto);

    entrega::TRegrasObservacaoItemV2& Regras() { return FRegras; }
    controles::TListaCardsC* Lista() const { return FLista; }
    controles::TEditC* Livre() const { return FLivre; }
    QLabel* Selo() const { return FSelo; }
    QWidget* PainelCadastro() const { return FPainel; }
    QWidget* Teclado() const { return FTeclado; }
    void Alternar(int ALinha);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Pintar();
    entrega::TRegrasObservacaoItemV2 FRegras;
    controles::TListaCardsC* FLista;
    controles::TEditC* FLivre;
    QLabel* FSelo;
    QWidget* FPainel;
    QWidget* FTeclado;
    bool FPreparando = false;
};

} // namespace mesalto::entrega_telas
