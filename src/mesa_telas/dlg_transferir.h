#pragma once
// Moving consumption between tables: the whole order of an open table to a
// free one typed by name, and one launched item (with what hangs on it) to a
// table picked from a grid, opening a free destination first. Both perform
// the move through the table controller.

#include "mesa_telas/dialogos_v2.h"

#include <functional>
#include <memory>
#include <optional>

class QListWidget;
class QPushButton;

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::domain {
class TMesa;
class TProdutoPedido;
}
namespace mesalto::mesa {
class TController_Mesa;
class TDMComumRestV2;
class TDMRestauranteV2;
}
namespace mesalto::controles {
class TTecladoNumericoC;
class TFotoCardC;
class TCacheImagensC;
class TBadgeC;
}

namespace mesalto::mesa_telas {

class TCartaoMesaDlg;

// A table opened only to receive something goes back to free when nothing
// reached it: under the table's lock, and only while its order is still the
// one opened and has no rows at all.
bool DesfazerAberturaVaziaV2(bd::Conexao& AConexao, int ACodMesa, int ACodPedido);

// ---------------------------------------------------------------- whole table

class TRegrasTransferirMesaV2 {
public:
    enum class TRecusa { Nenhuma, SemOrigem, SemDestino, MesmaMesa, NaoLocalizada };
    // ACodigoPorNome is asked only once the names pass.
    static TRecusa Validar(const QString& AOrigem, const QString& ADestino,
                           const std::function<int(const QString&)>& ACodigoPorNome, QString& AAviso);
};

class TFTransferirMesaRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFTransferirMesaRestV2(bd::Conexao& AConexao, std::optional<bool> ATeclado = std::nullopt,
                           QWidget* APai = nullptr);
    ~TFTransferirMesaRestV2() override;
    void Preparar(const QString& ANomeOrigem) { FNomeOrigem = ANomeOrigem; }
    static bool Executar(bd::Conexao& AConexao, const domain::TMesa* AOrigem, int& ACodDestino);

    controles::TEditC* Destino() const { return FDestino; }
    TCartaoMesaDlg* CartaoOrigem() const { return FCartao; }
    QWidget* Teclado() const;
    bool Transferiu() const { return FTransferiu; }
    int CodDestino() const { return FCodDestino; }
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AtualizarSelo();
    bd::Conexao& FConexao;
    std::unique_ptr<mesa::TDMComumRestV2> FComum;
    std::unique_ptr<mesa::TDMRestauranteV2> FDM;
    std::optional<bool> FTeclado;
    QString FNomeOrigem;
    bool FTransferiu = false;
    int FCodDestino = 0;
    TCartaoMesaDlg* FCartao;
    controles::TEditC* FDestino;
    controles::TTecladoNumericoC* FTecladoNum;
};

// ---------------------------------------------------------------- one item

class TFTransferirProdutoRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFTransferirProdutoRestV2(bd::Conexao& AConexao, std::optional<bool> ATeclado = std::nullopt,
                              QWidget* APai = nullptr);
    ~TFTransferirProdutoRestV2() override;
    // The source must carry its order and items; it stays the caller's.
    void Preparar(const domain::TMesa* AMesaOrigem, int ACodProdutoPedido);
    static bool Executar(bd::Conexao& AConexao, const domain::TMesa* AMesaOrigem, int ACodProdutoPedido,
                         int& ACodDestino);

    controles::TEditC* Busca() const { return FBusca; }
    // The keypad that types the destination, shown on a touch workstation.
    QWidget* Teclado() const;
    QListWidget* Grade() const { return FGrade; }
    QPushButton* BotaoFiltro(int AFiltro) const { return FFiltros[AFiltro]; }
    QLabel* ItemDescricao() const { return FItemDescricao; }
    QLabel* ItemLinha() const { return FItemLinha; }
    controles::TFotoCardC* Foto() const { return FFoto; }
    controles::TCacheImagensC* CacheFotos() const { return FCacheFotos; }
    // The state badge of a destination tile.
    controles::TBadgeC* EstadoDoDestino(int ALinha) const;
    int Filtro() const { return FFiltro; }
    int CodDestino() const { return FCodDestino; }
    bool Transferiu() const { return FTransferiu; }
    const domain::TProdutoPedido* Item() const { return FItem; }
    void Filtrar(int AFiltro);
    void Escolher(int ALinha);
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Recarregar();
    // The tile of the typed table: the one named so, else the only one left.
    int LinhaDigitada() const;
    bd::Conexao& FConexao;
    std::unique_ptr<mesa::TDMComumRestV2> FComum;
    std::unique_ptr<mesa::TDMRestauranteV2> FDM;
    std::optional<bool> FTeclado;
    const domain::TMesa* FMesaOrigem = nullptr;
    const domain::TProdutoPedido* FItem = nullptr;
    int FCodMesaOrigem = 0, FCodProdutoPedido = 0, FCodDestino = 0, FFiltro = 0;
    bool FTransferiu = false, FCarregando = false;
    QLabel *FItemDescricao, *FItemLinha, *FItemValor;
    controles::TFotoCardC* FFoto;
    controles::TCacheImagensC* FCacheFotos;
    controles::TEditC* FBusca;
    QPushButton* FFiltros[3];
    QListWidget* FGrade;
    QLabel* FVazio;
    controles::TTecladoNumericoC* FTecladoNum;
};

} // namespace mesalto::mesa_telas
