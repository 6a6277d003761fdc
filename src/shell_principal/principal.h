#pragma once
// The classic operator screen: the board of tables on the left, the
// consumption of the selected table with its totals on the right, the command
// buttons, three popup menus and the reports menu. Keys reach the commands
// first (F1..F12, Esc, Ctrl+A/M/G, Delete in the item grid).

#include "plataforma/dados/consulta.h"
#include "plataforma/dados/modelo_conjunto.h"
#include "shell/principal_servicos.h"
#include "shell_principal/comandos_principal.h"
#include "shell_principal/quadro_mesas.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTableView;
class QToolButton;

namespace mesalto::shell {

class TLeitorSegundoPlano;

class TFPrincipal : public QWidget, public IHospedeComandos, public IJanelaPrincipal {
    Q_OBJECT
public:
    TFPrincipal(bd::Conexao& c, TServicosPrincipal& servicos, QWidget* parent = nullptr);
    ~TFPrincipal() override;

    // The till shown in the caption (the program's till by default).
    std::function<TCaixaLegenda()> LerCaixa;
    // The closing gate (the companion gate by default); false keeps the window.
    std::function<bool()> PortaoFechamento;
    // Called once the window closed for good (the program ends).
    std::function<void()> AoEncerrar;

    TComandosPrincipal& Comandos() { return m_cmd; }
    dados::Consulta& QListaMesa() { return m_mesas; }
    dados::Consulta& QListaItemPedido() { return m_itens; }
    TQuadroMesas* Quadro() const { return m_quadro; }
    QTableView* GradeItens() const { return m_grade; }
    QLineEdit* EdtLocalizaProduto() const { return m_busca; }
    QListWidget* DblLocalizaProduto() const { return m_lista; }
    QLineEdit* EdtNomeMesa() const { return m_nomeMesa; }
    QGroupBox* GbListaMesa() const { return m_gbMesas; }
    QLabel* LbNumeroMesa() const { return m_lbNumero; }
    QLabel* LbGarcom() const { return m_lbGarcom; }
    QWidget* PainelPessoas() const { return m_painelPessoas; }
    QPushButton* Botao(const QString& nome) const;
    QToolButton* Ferramenta(const QString& nome) const;
    QMenu* MenuMesas() const { return m_menuMesas; }
    QMenu* MenuItens() const { return m_menuItens; }
    QMenu* MenuRelatorios() const { return m_menuRelatorios; }
    QMenuBar* BarraMenu() const { return m_barraMenu; }
    QAction* Acao(const QString& texto) const;
    QTimer* TimerAtualizacao() const { return m_timerLista; }
    // The status line ("Sem conexão com o banco de dados" while the server is away).
    QLabel* BarraStatus() const { return m_barraStatus; }
    QTimer* TimerReabrirImpressoes() const { return m_timerReabrir; }
    // Totals shown under the items.
    QString TextoTotal(int i) const;

    // The show sequence (also run by showEvent the first time).
    void Preparar();
    void AbreListasInicial();
    void ConfiguraTela();
    void verificatipomesa();
    void atualizamesas();
    // The board refresh tick (skipped while the operator types or reads). The
    // board and the chosen table's items are read on a thread of their own
    // and applied when they come back, if the operator still is not typing:
    // the timer never waits on the database.
    void tmAtualizaListaMesaTimer();
    // A refresh reading is out.
    bool AtualizandoQuadro() const;
    // Rows the board and the item list read in the last refresh (statements).
    int ConsultasFeitas() const { return m_consultas; }

    // IHospedeComandos
    TMesaAtual MesaAtual() const override;
    TItemAtual ItemAtual() const override;
    int QuantidadeItensLista() const override;
    void SelecionaMesa(int codmesa, bool posicionaNoEdit) override;
    void SelecionaItem(int codmesa, int sequencia) override;
    void AtualizaMesas() override { atualizamesas(); }
    void AtualizarCaption() override;
    void RecarregarConfiguracao() override;
    void Fechar() override { close(); }
    bool DevolverAoQuadro() override;

    // IJanelaPrincipal
    QWidget* Widget() override { return this; }
    QString TextoBuscaProduto() const override;
    void LimparTextoBusca() override;
    void SelecionarTextoBusca() override;
    void PreencherListaProdutos(const QList<QPair<int, QString>>& produtos) override;
    void MostrarListaProdutos(bool visivel) override;
    void FocarListaProdutos() override;
    void DefinirProdutoDaLista(int codproduto) override;
    void ExecutarRelatorio(TEntradaRelatorio entrada) override { m_cmd.Relatorio(entrada); }
    void ConfigurarCardapio(bool autoAtendimento) override { m_cmd.ConfigurarCardapio(autoAtendimento); }
    void AbrirConfiguracao() override { m_cmd.Executar(TComandoPrincipal::Configuracao); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void montar();
    void montarMenus();
    void lerQuadro();
    // After the tables were read: their order, the table at hand, the board.
    void mesasLidas(int ACodMesa);
    void aplicarColunas();
    void mesaMudou();
    void prepararItens();
    void aposAbrirItens();
    void mesaMudouSemDados();
    bool podeAtualizarAgora() const;
    struct TQuadroLido;
    void aplicarQuadroLido(TQuadroLido& l);
    void lerItensEmSegundoPlano();
    void lancarDaLista(bool voltarAoEdit);
    void localizarPorNome(const QString& texto);
    QPushButton* botao(const QString& nome, const QString& legenda, TComandoPrincipal cmd);

    bd::Conexao& m_c;
    TServicosPrincipal& m_s;
    TComandosPrincipal m_cmd;
    dados::Consulta m_mesas;
    dados::Consulta m_itens;
    dados::ModeloConjunto* m_modeloItens = nullptr;
    QString m_tituloBase;
    bool m_preparado = false;
    bool m_lendo = false;
    bool m_semDados = false;
    int m_consultas = 0;

    QGroupBox* m_gbMesas = nullptr;
    TQuadroMesas* m_quadro = nullptr;
    QLabel* m_lbGarcom = nullptr;
    QLabel* m_garcom = nullptr;
    QLineEdit* m_nomeMesa = nullptr;
    QLabel* m_lbNumero = nullptr;
    QLabel* m_numero = nullptr;
    QWidget* m_painelPessoas = nullptr;
    QLabel* m_pessoas = nullptr;
    QLineEdit* m_busca = nullptr;
    QListWidget* m_lista = nullptr;
    QTableView* m_grade = nullptr;
    QLineEdit* m_totais[3] = {};
    std::map<QString, QPushButton*> m_botoes;
    std::map<QString, QToolButton*> m_ferramentas;
    QMenu* m_menuMesas = nullptr;
    QMenu* m_menuItens = nullptr;
    QMenu* m_menuRelatorios = nullptr;
    QMenuBar* m_barraMenu = nullptr;
    QTimer* m_timerLista = nullptr;
    QTimer* m_timerReabrir = nullptr;
    QLabel* m_barraStatus = nullptr;
    std::unique_ptr<TLeitorSegundoPlano> m_leitor;
};

// Registers the classic window as the main screen the login opens when the
// V2 screen is off, and as the window the V2 screen reaches.
void RegistrarTelaPrincipalClassica(bd::Conexao& c, std::function<int()> codUsuario);

} // namespace mesalto::shell
