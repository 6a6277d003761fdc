#pragma once
// The one interface through which rules ask the operator something: messages
// and yes/no questions, the administrator's password. The program installs
// the Qt dialogs (TDialogosQt); tests install the recording fake
// (TDialogosGravados). Without either, nothing is shown: messages go to the
// standard error and every question is answered "no".
//
// UI thread only for the Qt dialogs: called from another thread, a message is
// written to the standard error and the answer is "no".

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace mesalto::shell {

enum class TTipoAlerta { TAConfirmaCancela, TASimNao, TAPressioneESC, TANaoSim, TAPersonalizado };

// What the alert shows for a kind: its two captions (empty when it has no
// buttons), which one takes the focus, whether a click on the text closes it
// and the bottom line.
struct TAparenciaAlerta {
    bool Botoes = false;
    QString Legenda1, Legenda2;
    bool FocoNoSegundo = false;
    bool CliqueFecha = false;
    QString Rodape;
};
TAparenciaAlerta AparenciaAlerta(TTipoAlerta tipo, const QString& legenda1, const QString& legenda2,
                                 bool tecladoNaTela);

// Client size of the alert for the measured size of the trimmed text, and its
// top-left corner centred on a screen.
struct TTamanhoAlerta {
    int Largura = 0, Altura = 0;
};
TTamanhoAlerta TamanhoAlerta(int larguraTexto, int alturaTexto);
void PosicaoAlerta(int larguraTela, int alturaTela, int largura, int altura, int& esquerda, int& topo);

// One employee offered by the administrator prompt.
struct TFuncionarioAdm {
    int Codigo = 0;
    QString Nome;
};
struct TPedidoAdministrador {
    QString Titulo;  // "Administrador" or "Usuário"
    QList<TFuncionarioAdm> Funcionarios;
};
// What the operator gave: the chosen employee (0 when none) and the password.
struct TRespostaAdministrador {
    bool Confirmado = false;
    int Codigo = 0;
    QString Senha;
};

class IDialogosShell {
public:
    virtual ~IDialogosShell() = default;
    // True only when the first button was pressed; kind TAPressioneESC is
    // always false.
    virtual bool ExibirMensagem(const QString& mensagem, TTipoAlerta tipo, const QString& legenda1,
                                const QString& legenda2) = 0;
    virtual TRespostaAdministrador PedirAdministrador(const TPedidoAdministrador& pedido) = 0;
};

// The installed dialogs (never null: a silent set without any).
IDialogosShell& Dialogos();
// Installs `d` (not owned; nullptr restores the silent set); returns the previous one.
IDialogosShell* DefinirDialogos(IDialogosShell* d);

bool ExibirMensagem(const QString& mensagem, TTipoAlerta tipo = TTipoAlerta::TAPressioneESC,
                    const QString& legenda1 = {}, const QString& legenda2 = {});

// The workstation uses the on-screen keyboard. Table service installs its
// reader of the "confrest.ini" key; without one the answer is false.
void DefinirTecladoNaTela(std::function<bool()> leitor);
bool UsaTecladoNaTela();

// The recording fake: every call is kept, answers come from queues (empty
// queue: "no" / cancelled).
class TDialogosGravados : public IDialogosShell {
public:
    struct Mensagem {
        QString Texto;
        TTipoAlerta Tipo;
        QString Legenda1, Legenda2;
    };
    QList<Mensagem> Mensagens;
    QList<bool> Respostas;
    QList<TPedidoAdministrador> PedidosAdm;
    QList<TRespostaAdministrador> RespostasAdm;

    bool ExibirMensagem(const QString& mensagem, TTipoAlerta tipo, const QString& legenda1,
                        const QString& legenda2) override;
    TRespostaAdministrador PedirAdministrador(const TPedidoAdministrador& pedido) override;

    // The texts shown, in order.
    QStringList Textos() const;
    QString Ultimo() const { return Mensagens.isEmpty() ? QString() : Mensagens.last().Texto; }
};

// Installs a fake for the life of the object and restores the previous set.
class EscopoDialogos {
public:
    explicit EscopoDialogos(IDialogosShell* d) : m_anterior(DefinirDialogos(d)) {}
    ~EscopoDialogos() { DefinirDialogos(m_anterior); }
    EscopoDialogos(const EscopoDialogos&) = delete;
    EscopoDialogos& operator=(const EscopoDialogos&) = delete;

private:
    IDialogosShell* m_anterior;
};

} // namespace mesalto::shell
