/*
 * Declares three modal dialogs, each split in two: a rules class that keeps the state and
 * decisions without touching a widget, and a TJanelaDialogoV2 form that holds one such object as
 * FRegras. The form takes its inputs through Preparar and exposes its rules as a const reference,
 * so outside code can read the state but not change it. The static Executar of each form covers
 * the whole exchange in one call: a bool result, with the operator's answer in the reference
 * parameters.
 */
#pragma once
// The table's customers: the customer of the table (name and telephone), the
// person an item is for, and who pays before the bill. None writes anything:
// each answers the operator's choice.

#include "mesa/dm_restaurante_v2.h"
#include "mesa_telas/dialogos_v2.h"

#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

class QListWidget;

namespace mesalto::bd {
// Forward declarations are enough here because the connection appears only as a pointer or a
// reference; code that calls its methods needs the full header.
class Conexao;
}
namespace mesalto::mesa {
class TDMComumRestV2;
class TDMRestauranteV2;
}

namespace mesalto::mesa_telas {

class TCartaoMesaDlg;

// ---------------------------------------------------------------- table customer

class TRegrasNomeClienteV2 {
public:
    enum class TCampo { Nenhum, Nome, Telefone };
    // Both flags start false, so until this is called neither field counts as required.
    void Preparar(bool ANomeObrigatorio, bool ATelefoneObrigatorio) {
        FNomeObrigatorio = ANomeObrigatorio;
        FTelefoneObrigatorio = ATelefoneObrigatorio;
    }
    bool NomeObrigatorio() const { return FNomeObrigatorio; }
    bool TelefoneObrigatorio() const { return FTelefoneObrigatorio; }
    // The field refused (with its toast), or Nenhum.
    TCampo Recusa(const QString& ANome, const QString& ATelefone, QString& AAviso) const;

private:
    bool FNomeObrigatorio = false, FTelefoneObrigatorio = false;
};

class TFNomeClienteRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    // The connection comes as a pointer here, while the other two forms take a reference. An empty
    // ATeclado leaves the on-screen keyboard to the workstation's setting; a value, true or false,
    // forces it.
    TFNomeClienteRestV2(bd::Conexao* AConexao, std::optional<bool> ATeclado = std::nullopt, QWidget* APai = nullptr);
    // Defined out of line because the unique_ptr members need their module types complete at the
    // point where they are destroyed.
    ~TFNomeClienteRestV2() override;
    void Preparar(const QString& ANomeMesa, const QString& ANome, const QString& ATelefone,
                  const QString& ATextoConfirmar);
    // ANome and ATelefone are non-const: the bool can't carry the text, so it comes back through
    // them.
    static bool Executar(bd::Conexao* AConexao, const QString& ANomeMesa, QString& ANome, QString& ATelefone,
                         const QString& ATextoConfirmar);

    controles::TEditC* Nome() const { return FNome; }
    controles::TEditC* Telefone() const { return FTelefone; }
    TCartaoMesaDlg* CartaoMesa() const { return FCartao; }
    const TRegrasNomeClienteV2& Regras() const { return FRegras; }
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Declared before FDM, hence destroyed after it, since members go in reverse order. Keep this
    // order if FDM holds a pointer to the common module.
    std::unique_ptr<mesa::TDMComumRestV2> FComum;
    std::unique_ptr<mesa::TDMRestauranteV2> FDM;
    std::optional<bool> FTeclado;
    TRegrasNomeClienteV2 FRegras;
    QString FNomeMesa, FNomeTexto, FTelefoneTexto, FTextoConfirmar;
    TCartaoMesaDlg* FCartao;
    controles::TEditC *FNome, *FTelefone;
};

// ---------------------------------------------------------------- customer of an item

class TRegrasClienteItemV2 {
public:
    void Preparar(bool AAlterar, const QString& ANome);
    // After each load of the names (in list order) for the typed text.
    void Carregou(const QString& ADigitado, const QStringList& ANomes);
    // A card marked by the operator (empty: none).
    void Marcar(const QString& ANome);
    // Up (-1) or Down (+1) from the marked card; false when nothing moved.
    bool Mover(int ADelta);

    QString Digitado() const { return FDigitado; }
    QString Marcado() const { return FMarcado; }
    // Looked up by name on each call, not stored. With names Ana, Bia and Caio and "Bia" marked it
    // gives 1; a mark that is not in the list gives -1, so check before using it as a row. Of
    // equal names, the first one's index is returned.
    int IndiceMarcado() const { return FNomes.indexOf(FMarcado); }
    QString Escolhido() const { return FEscolhido; }
    QString NomeInicial() const { return FNomeInicial; }
    QString Selo() const;
    QString TextoBotao() const;
    QString VazioTitulo() const;
    QString VazioDetalhe() const;

private:
    void escolher();
    bool FAlterar = false, FPrimeiraCarga = true;
    QString FNomeInicial, FDigitado, FMarcado, FEscolhido;
    QStringList FNomes;
};

class TFClienteItemRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFClienteItemRestV2(bd::Conexao& AConexao, std::optional<bool> ATeclado = std::nullopt, QWidget* APai = nullptr);
    ~TFClienteItemRestV2() override;
    void Preparar(const QString& ANomeMesa, int ACodPedido, const QString& AItem, double AValor, bool AAlterar,
                  const QString& ANome);
    // ANome is the one output; the other arguments describe the item and the mode and are not
    // changed.
    static bool Executar(bd::Conexao& AConexao, const QString& ANomeMesa, int ACodPedido, const QString& AItem,
                         double AValor, bool AAlterar, QString& ANome);

    const TRegrasClienteItemV2& Regras() const { return FRegras; }
    controles::TEditC* Nome() const { return FNome; }
    QListWidget* Lista() const { return FLista; }
    QLabel* Item() const { return FItem; }
    QLabel* Vazio() const { return FVazio; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Carregar();
    void Pintar();
    std::unique_ptr<mesa::TDMRestauranteV2> FDM;
    std::optional<bool> FTeclado;
    TRegrasClienteItemV2 FRegras;
    QString FNomeMesa, FItemTexto;
    int FCodPedido = 0;
    double FValor = -1;
    bool FCarregando = false;
    QLabel *FItem, *FVazio;
    controles::TEditC* FNome;
    QListWidget* FLista;
};

// ---------------------------------------------------------------- who pays

using mesa::TPaganteV2;

// The choice is a pair of type and name plus the key of the marked line. Type 0 is the starting
// state and means that payment is not by customer.
class TRegrasQuemPagaV2 {
public:
    void Preparar(const QVector<TPaganteV2>& ALinhas);
    // The dialog is needed only with something to receive and a named person.
    bool PrecisaPerguntar() const;
    void Marcar(const QString& AChave);
    bool Mover(int ADelta);
    int Tipo() const { return FTipo; }
    QString Nome() const { return FNome; }
    QString Chave() const { return FChave; }
    QString TextoBotao() const;
    bool PorCliente() const { return FTipo != 0; }
    // Gives a name for type 1 alone. With FTipo 2, say, PorCliente() is true while this is empty,
    // so an empty name does not mean that payment is not by customer: read both.
    QString Cliente() const { return FTipo == 1 ? FNome : QString(); }
    // A reference to the rules' own vector: it must not outlive the object, and a copy is needed
    // to keep the lines across a change.
    const QVector<TPaganteV2>& Linhas() const { return FLinhas; }

private:
    QVector<TPaganteV2> FLinhas;
    int FTipo = 0;
    QString FNome, FChave;
};

class TFQuemPagaRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFQuemPagaRestV2(bd::Conexao& AConexao, QWidget* APai = nullptr);
    ~TFQuemPagaRestV2() override;
    // Reads the payers; false when the dialog is not needed.
    bool Preparar(const QString& ANomeMesa, int ACodPedido);
    static bool Executar(bd::Conexao& AConexao, const QString& ANomeMesa, int ACodPedido, bool& APorCliente,
                         QString& ACliente);

    const TRegrasQuemPagaV2& Regras() const { return FRegras; }
    QListWidget* Lista() const { return FLista; }
    QLabel* Conta() const { return FConta; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Pintar();
    std::unique_ptr<mesa::TDMRestauranteV2> FDM;
    TRegrasQuemPagaV2 FRegras;
    QString FNomeMesa;
    bool FCarregando = false;
    QLabel* FConta;
    QListWidget* FLista;
};

} // namespace mesalto::mesa_telas
