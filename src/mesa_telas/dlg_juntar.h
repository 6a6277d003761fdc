#pragma once
// Joining tables into a principal one (and the "receive" mode that reads
// tabs one after the other and settles them together), and undoing the joins
// a principal received. Both act through the table controller.

#include "mesa/aviso_v2.h"
#include "mesa/acoes_v2.h"
#include "mesa/controller_mesa.h"
#include "mesa_telas/dialogos_v2.h"

#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

#include "plataforma/dados/conjunto.h"

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::mesa {
class TDMComumRestV2;
class TDMRestauranteV2;
}
namespace mesalto::controles {
class TBadgeC;
class TBotaoC;
class TListaCardsC;
class TRotuloC;
class TTecladoNumericoC;
}

namespace mesalto::mesa_telas {

class TCartaoMesaDlg;

class TRegrasJuntarMesasV2 {
public:
    enum class TAdicao { Ignorada, Recusada, JaPrincipal, Repetida, Acrescentada };
    enum class TConfirmacao { Vazia, Falta, ReceberUma, Juntar };
    // The controller's check of a table by name: its code and name, or the refusal text.
    using TValidar = std::function<bool(const QString& ANome, int& ACod, QString& ANomeMesa, QString& AErro)>;

    void Preparar(bool AReceber, const QString& ATipo);
    TAdicao Acrescentar(const QString& ANome, const TValidar& AValidar, QString& AAviso);
    void Tirar(int ACod);
    void TirarPrincipal();

    bool Receber() const { return FReceber; }
    QString Tipo() const { return FTipo; }
    const QList<int>& Mesas() const { return FMesas; }
    int Principal() const { return FMesas.isEmpty() ? 0 : FMesas.first(); }
    QString NomePrincipal() const { return FNomes.value(Principal()); }
    QString Nome(int ACod) const { return FNomes.value(ACod); }
    // Every entry after the principal, "7,3".
    QString CodsFila() const;
    bool PodeConfirmar() const { return FReceber ? !FMesas.isEmpty() : FMesas.size() >= 2; }
    TConfirmacao Confirmacao(QString& AAviso) const;

    QString TituloJanela() const;
    QString RotuloEntrada() const;
    QString DetalheSemPrincipal() const;
    QString RotuloTotal() const;
    // Receive mode's confirm text (normal mode follows the queue's text).
    QString TextoConfirmarReceber() const;

private:
    bool FReceber = false;
    QString FTipo = QStringLiteral("mesa");
    QList<int> FMesas;
    QHash<int, QString> FNomes;
};

class TFJuntarMesasRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFJuntarMesasRestV2(bd::Conexao& AConexao, std::optional<bool> ATeclado = std::nullopt, QWidget* APai = nullptr);
    ~TFJuntarMesasRestV2() override;
    void Preparar(const QString& APrimeira, bool AReceber);
    static bool Executar(bd::Conexao& AConexao, const QString& APrimeira, int& ACodPrincipal, bool& ADesfez);
    // The table on the board (0 none) is the first tab read when it is open.
    static bool Receber(bd::Conexao& AConexao, int ACodMesaNaTela, int& ACodPrincipal);
    bool Acrescentar(const QString& ANome);

    const TRegrasJuntarMesasV2& Regras() const { return FRegras; }
    controles::TEditC* Entrada() const { return FEntrada; }
    TCartaoMesaDlg* CartaoPrincipal() const { return FCartao; }
    // The tables entering the principal, one card each with "Tirar da lista".
    controles::TListaCardsC* Fila() const { return FFila; }
    controles::TBotaoC* BotaoTirarDaFila() const { return FTirarDaFila; }
    QLabel* Total() const { return FTotal; }
    QLabel* TotalResumo() const { return FTotalResumo; }
    QLabel* TotalRotulo() const { return FTotalRotulo; }
    controles::TBotaoFocoC* BotaoDesfazer() const { return FDesfazer; }
    QWidget* BotaoTirarPrincipal() const { return FTirarPrincipal; }
    bool Confirmou() const { return FConfirmou; }
    bool Desfez() const { return FDesfez; }
    void TirarPrincipal();
    void Tirar(int ACod);
    void Confirmar();
    void Desfazer();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Atualizar();
    void VoltarParaEntrada();
    void MontarModeloFila();
    void PrepararCardFila(int AIndice);
    bd::Conexao& FConexao;
    std::unique_ptr<mesa::TDMComumRestV2> FComum;
    std::unique_ptr<mesa::TDMRestauranteV2> FDM;
    std::unique_ptr<mesa::TController_Mesa> FControlador;
    std::optional<bool> FTeclado;
    TRegrasJuntarMesasV2 FRegras;
    QString FPrimeira;
    bool FConfirmou = false, FDesfez = false;
    int FCodJuncoesVisto = -1;
    TCartaoMesaDlg* FCartao;
    QWidget* FTirarPrincipal;
    controles::TEditC* FEntrada;
    controles::TListaCardsC* FFila;
    controles::TRotuloC *FFilaNome, *FFilaCliente, *FFilaTotal;
    controles::TBotaoC* FTirarDaFila;
    QLabel *FTotalRotulo, *FTotal, *FTotalResumo;
    controles::TBotaoFocoC* FDesfazer;
    controles::TTecladoNumericoC* FTecladoNum;
};

// ---------------------------------------------------------------- split

struct TLinhaJuntadaV2 {
    int Id = 0;
    QString Nome, Itens, Detalhe;
    double Total = 0;
    bool Livre = false;
};

class TRegrasSepararMesasV2 {
public:
    void Carregar(const QVector<mesa::TJuncaoResumo>& AJuncoes);
    // Only a free origin can take its consumption back.
    bool Marcar(int ALinha, bool AMarcada);
    bool Marcada(int ALinha) const { return FMarcas.value(ALinha); }
    QList<int> IdsMarcados() const;
    const QVector<TLinhaJuntadaV2>& Linhas() const { return FLinhas; }
    int QtdMarcadas() const;
    double TotalMarcado() const;
    QString TextoTotal() const;
    QString TextoResumo(const QString& ANomeMesa) const;
    QString TextoBotao() const;
    // The split of the marked joins; false when something failed (AErro).
    struct TResultado {
        int Separadas = 0;
        QString Erro;
    };
    static TResultado Separar(const QList<int>& AIds, const std::function<std::unique_ptr<domain::TAcaoMesa>(int)>& ADesfazer);
    static QString MensagemFalha(int ASeparadasAntes);

private:
    QVector<TLinhaJuntadaV2> FLinhas;
    QVector<bool> FMarcas;
};

class TFSepararMesasRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFSepararMesasRestV2(bd::Conexao& AConexao, QWidget* APai = nullptr);
    ~TFSepararMesasRestV2() override;
    void Preparar(int ACodMesa, const QString& ANomeMesa) {
        FCodMesa = ACodMesa;
        FNomeMesa = ANomeMesa;
    }
    static bool Executar(bd::Conexao& AConexao, int ACodMesa, const QString& ANomeMesa, int& ASeparadas);

    const TRegrasSepararMesasV2& Regras() const { return FRegras; }
    // One card per join (vtJuntadas); only free origins can be marked.
    controles::TListaCardsC* Lista() const { return FLista; }
    const dados::ConjuntoDados& Juntadas() const { return FJuntadas; }
    TCartaoMesaDlg* CartaoPrincipal() const { return FCartao; }
    QLabel* Total() const { return FTotal; }
    QLabel* Resumo() const { return FResumo; }
    int Separadas() const { return FSeparadas; }
    void Marcar(int ALinha, bool AMarcada);
    void Separar();
    void Carregar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Pintar();
    void MontarModelo();
    void lstJuntadasPrepararCard(int AIndice);
    void lstJuntadasSelecaoMudou();
    bd::Conexao& FConexao;
    std::unique_ptr<mesa::TDMComumRestV2> FComum;
    std::unique_ptr<mesa::TController_Mesa> FControlador;
    TRegrasSepararMesasV2 FRegras;
    int FCodMesa = 0, FSeparadas = 0;
    QString FNomeMesa;
    bool FCarregando = false;
    dados::ConjuntoDados FJuntadas;  // vtJuntadas
    TCartaoMesaDlg* FCartao;
    controles::TListaCardsC* FLista;
    controles::TRotuloC *FJNome, *FJItens, *FJDetalhe, *FJTotal;
    controles::TBadgeC* FJAberta;
    QLabel *FTotal, *FResumo;
};

// The split routine of the board: the table must be open and hold a join
// that can be undone; on success the board reloads and a toast says how many.
bool SepararMesasV2(bd::Conexao& AConexao, int ACodMesa, const mesa::TAvisoV2* AAviso,
                    const std::function<void()>& ARecarregar);

} // namespace mesalto::mesa_telas
