#pragma once
// The classic table service as the program installs it: the Qt answers of
// the classic questions, the customer, reason and option dialogs, and the
// classic window's typed-code launching, bill and item commands.

#include "mesa/classica_funcoes.h"
#include "plataforma/dados/conjunto.h"

#include <QDialog>
#include <functional>

class QKeyEvent;

namespace mesalto::controles {
class TDBGridC;
}

namespace mesalto::mesa_classica_telas {

// The message boxes, prompts and permission dialogs of the shell.
class TPerguntasClassicasQt : public mesa::IPerguntasClassicas {
public:
    void Mensagem(const QString& Texto) override;
    bool SimNao(const QString& Texto, bool ANaoPrimeiro) override;
    bool ObterCampo(const QString& Titulo, const QString& Rotulo, mesa::TTipoCampoClassico Tipo,
                    QString& Texto) override;
    mesa::TDadosLiberacaoUsuario PedirLiberacaoUsuario(mesa::TCTipoUsuario Tipo) override;
    bool SenhaAdministrador(mesa::TCTipoUsuario Tipo) override;
    int MostrarDlgMelhorado(const QString& Mensagem, mesa::TTipoDlgMelhorado Tipo, const QString& Titulo,
                            const QStringList& Opcoes) override;
    int EscolherCodAlternativo(const QString& Codigo, const QVector<mesa::TProdutoAlternativo>& Produtos) override;
};

// The products sharing an alternative code, with their prices: Enter takes
// the current row, Esc gives up (0), whichever control has the focus.
class TFSelecionaCodAlternativo : public QDialog {
    Q_OBJECT
public:
    TFSelecionaCodAlternativo(const QString& ACodigo, const QVector<mesa::TProdutoAlternativo>& AProdutos,
                              QWidget* parent = nullptr);
    ~TFSelecionaCodAlternativo() override;
    // The code of the row chosen; 0 after Esc or with no row.
    int Escolhido() const;
    controles::TDBGridC* Lista() const { return m_lista; }
    dados::ConjuntoDados& Dados() { return m_ds; }

protected:
    bool eventFilter(QObject* AObjeto, QEvent* AEvento) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Escolher();
    void Desistir();
    dados::ConjuntoDados m_ds;
    controles::TDBGridC* m_lista;
    int m_codproduto = 0;
};

// The window's edit and list after a decision and a launch.
class IJanelaBusca {
public:
    virtual ~IJanelaBusca() = default;
    virtual void PreencherLista(const QVector<mesa::TProdutoLocalizado>& ALista) = 0;
    virtual void MostrarLista(bool AVisivel) = 0;
    virtual void FocarLista() = 0;
    virtual void Reselecionar(int ACodMesa, bool AFocarEdit) = 0;
    virtual void LimparEdit() = 0;
    virtual void SelecionarTexto() = 0;
};
// Applies what LancarCodigoDigitado decided (AResultado 255: nothing launched).
void AplicarDecisaoCodigo(IJanelaBusca& AJanela, int ACodMesa, const mesa::TDecisaoCodigo& ADecisao,
                          quint8 AResultado);

// The bill through the program's print unit: a printer failure comes back as
// its message, never as "nothing to print".
bool ImprimirContaMesa(int ACodPedido, QString& AErro);

// The delivery routines the general menu's delivery tab opens: a new
// delivery for a customer on the newer entry form, and the newer list.
void InstalarEntregaNoMenuGeral(std::function<void(int codcliente)> ANovaEntrega, std::function<void()> AListaEntregas);

// Installs the dialogs and the classic window's entries left empty.
void InstalarMesaClassica(std::function<bd::Conexao*()> AConexao);

} // namespace mesalto::mesa_classica_telas
