#pragma once
// "Selecionar cliente": finds a customer by telephone, name or address, with
// the delivery history; "Cadastrar cliente" registers or alters one, with
// the registered neighbourhoods as suggestions.

#include "entrega/busca_clientes_v2.h"
#include "entrega/cliente_v2_regras.h"
#include "mesa_telas/dialogos_v2.h"
#include "plataforma/dados/conjunto.h"

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::controles {
class TDBGridCv2;
class TDataC;
class TEditC;
}

namespace mesalto::entrega_telas {

class TFCadastrarClienteRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFCadastrarClienteRestV2(bd::Conexao& AConexao, const QString& ATelefone, const QString& ANome, int ACodAlterar,
                             QWidget* APai = nullptr);
    // The code saved, 0 when cancelled.
    static int Executar(bd::Conexao& AConexao, const QString& ATelefone, const QString& ANome, int ACodAlterar);

    int CodCliente() const { return FCodCliente; }
    QString UltimoAvisoDado() const { return FUltimoAviso; }
    controles::TEditC* Campo(const QString& ARotulo) const;
    dados::ConjuntoDados& Bairros() { return FBairros; }
    void Gravar();
    // Test seam: the save error dialog (title, text, detail).
    std::function<void(const QString&, const QString&, const QString&)> OnErro;
    // Test seam: the offer of a customer already registered (title, text,
    // detail) -> true to use that one; unset, the V2 confirmation dialog.
    std::function<bool(const QString&, const QString&, const QString&)> OnParecido;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom);
    bd::Conexao& FConexao;
    int FCodCliente = 0, FCodAlterar;
    QString FTelefone, FNome, FBuscaBairro, FUltimoAviso;
    bool FEscolhendoBairro = false, FCarregado = false;
    QString FBairroLido; // the neighbourhood of the customer being edited, as stored
    QString FParecidoAvisado; // name and phones whose look-alike was already offered
    QVector<entrega::TBairroCadastrado> FCadastrados;
    dados::ConjuntoDados FBairros;
    QVector<controles::TEditC*> FCampos;
    controles::TDataC* FNascimento;
};

class TFSelecionarClienteRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFSelecionarClienteRestV2(bd::Conexao& AConexao, const QString& ABusca, QWidget* APai = nullptr);
    // The chosen codcliente, 0 when the operator gives up.
    static int Executar(bd::Conexao& AConexao, const QString& ABusca);

    int CodCliente() const { return FCodCliente; }
    QString UltimoAvisoDado() const { return FUltimoAviso; }
    controles::TEditC* Busca() const { return FBusca; }
    controles::TDBGridCv2* Grade() const { return FGrade; }
    // The footer's touch buttons of F6 and Esc.
    controles::TBotaoFocoC* BotaoAlterar() const { return FAlterar; }
    controles::TBotaoFocoC* BotaoDesistir() const { return FDesistir; }
    dados::ConjuntoDados& Clientes() { return FClientes; }
    // Searches the field's text now and waits for the answer (the screen
    // keeps painting meanwhile). Typing searches by itself, off the
    // screen's thread, once the operator pauses.
    void Pesquisar();
    // A search was asked (typed or shown) and its answer has not landed.
    bool Buscando() const { return FPesquisa->Pendente(); }
    entrega::TBuscaClientesV2& Pesquisa() { return *FPesquisa; }
    void Escolher();
    void Novo();
    // Enter in the search.
    void EnterNaBusca();
    void Alterar();
    // The entry form (telefone, nome, code to alter) -> code saved; defaults
    // to TFCadastrarClienteRestV2::Executar.
    std::function<int(const QString&, const QString&, int)> AbrirCadastro;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom);
    void mostrar(const QString& ATexto, const QVector<entrega::TClienteEncontradoV2>& ALista, const QString& AErro);
    // What Enter, the arrow and the choice act on is the list of the text
    // typed: a search still owed lands first.
    void aguardarBusca();
    bd::Conexao& FConexao;
    std::unique_ptr<entrega::TBuscaClientesV2> FPesquisa;
    int FCodCliente = 0;
    QString FBuscaInicial, FUltimoAviso;
    dados::ConjuntoDados FClientes;
    controles::TEditC* FBusca;
    controles::TDBGridCv2* FGrade;
    controles::TBotaoFocoC* FAlterar = nullptr;
    controles::TBotaoFocoC* FDesistir = nullptr;
};

// Installs the picker into the payment screen's and the delivery entry's
// openers.
void InstalarSelecionarClienteV2(bd::Conexao& AConexao);

} // namespace mesalto::entrega_telas
