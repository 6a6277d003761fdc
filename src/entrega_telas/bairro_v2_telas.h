/*
 * Declares a list dialog and the editor it opens, both working on a connection owned by the
 * caller. The list passes a code through AbrirEditor, gets back the saved code or 0, and reloads
 * on that row. Both expose their widgets and last notice through accessors, so they can be driven
 * without the modal loop.
 */
#pragma once
// "Bairros e taxa de entrega": the registered neighbourhoods with their fee,
// how many customers live in each and how they write it; and the editor
// "Bairro" that refuses a second neighbourhood with the same key.

#include "entrega/bairro_regras.h"
#include "mesa_telas/dialogos_v2.h"
#include "plataforma/dados/conjunto.h"

#include <functional>

class QLabel;

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::controles {
class TDBGridCv2;
class TEditC;
class TBotaoFocoC;
}

namespace mesalto::entrega_telas {

// Edits one neighbourhood, or a new one when the code is 0 or less. Data is loaded on first show,
// and Gravar depends on it.
class TFCadastroBairroRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFCadastroBairroRestV2(bd::Conexao& AConexao, int ACodBairro, QWidget* APai = nullptr);
    // The code saved, 0 when cancelled.
    static int Executar(bd::Conexao& AConexao, int ACodBairro);

    int CodGravado() const { return FCodGravado; }
    controles::TEditC* Nome() const { return FNome; }
    controles::TEditC* Taxa() const { return FTaxa; }
    QLabel* Qtd() const { return FQtd; }
    const entrega::TInfoClientesBairro& Info() const { return FInfo; }
    QLabel* Grafias() const { return FGrafias; }
    QString UltimoAvisoDado() const { return FUltimoAviso; }
    bool Gravar();
    // Empty by default; Gravar then reports a failed write through the standard dialog.
    std::function<void(const QString&, const QString&, const QString&)> OnErro;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void AtualizarInfoClientes();
    void aviso(const QString& ATexto);
    // Held by reference, so the connection must outlive the dialog.
    bd::Conexao& FConexao;
    int FCodBairro, FCodGravado = 0;
    bool FCarregado = false;
    // Snapshot from the first show, used for the duplicate check.
    QVector<entrega::TBairroCadastrado> FCadastrados;
    QHash<QString, entrega::TBairroDosClientes> FDosClientes;
    controles::TEditC *FNome, *FTaxa;
    QLabel *FQtd, *FQtdTexto, *FGrafias;
    QString FUltimoAviso;
    entrega::TInfoClientesBairro FInfo;
};

// Keeps the loaded lines twice: FLista for totals and the default fee, FBairros for the grid,
// cursor and search.
class TFListaBairroRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    explicit TFListaBairroRestV2(bd::Conexao& AConexao, QWidget* APai = nullptr);
    static void Executar(bd::Conexao& AConexao);

    dados::ConjuntoDados& Bairros() { return FBairros; }
    controles::TDBGridCv2* Grade() const { return FGrade; }
    controles::TEditC* Busca() const { return FBusca; }
    controles::TBotaoFocoC* Botao(const QString& ATexto) const;
    QLabel* TaxaPadrao() const { return FTaxaPadrao; }
    QString UltimoAvisoDado() const { return FUltimoAviso; }
    // Below 1 keeps the current row; otherwise the cursor goes to that code if it is found.
    void Carregar(int ACodBairro = 0);
    void Novo();
    void Alterar();
    void Excluir();
    void ReajustarTaxa();
    void Sugestoes();

    // Dialogs, replaceable in tests.
    std::function<int(int ACodBairro)> AbrirEditor;
    // Returns how many were registered; left empty, it counts as 0.
    std::function<int()> AbrirSugestoes;
    std::function<bool(const QString& ATitulo, const QString& APergunta, const QString& ADetalhe)> Confirmar;
    // AValor comes in as the current fee and goes out as the new one; false cancels.
    std::function<bool(const QString& ATitulo, const QString& APergunta, double& AValor)> PedirTaxa;
    std::function<void(const QString&, const QString&, const QString&)> Informar;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Filtrar();
    void Pintar();
    int CodAtual() const;
    void aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom);
    bd::Conexao& FConexao;
    entrega::TListaBairrosV2 FLista;
    // FBuscaChave is the normalised search text that the dataset filter reads on every row.
    QString FBuscaChave, FUltimoAviso;
    dados::ConjuntoDados FBairros;
    controles::TDBGridCv2* FGrade;
    controles::TEditC* FBusca;
    QLabel* FTaxaPadrao;
    // Indexed by position, in the order the constructor creates them.
    QVector<controles::TBotaoFocoC*> FBotoes;
};

// The neighbourhood list behind the board's menu entry "bairros".
void InstalarListaBairroV2(bd::Conexao& AConexao);

} // namespace mesalto::entrega_telas
