#pragma once
// Everything the built-to-order sale wizard's screen holds and decides, kept
// apart from the widgets so it is tested without a display: the step rail,
// navigation and its gate, the cards of the current step and what a click,
// a key or a stepper does to the choices, the observation, the kitchen lines,
// the buttons and the keyboard hints. The screen only binds.

#include "montado/wizard_montado_tipos.h"

#include <QStringList>
#include <functional>

namespace mesalto::montado {

// One card of the current step's list.
struct TCartaoWizard {
    QString Chave; // the code as text: the card's key and its photo key
    QString Texto, Apoio, Detalhe;
    int Cod = 0;
    int Vinculo = 0;
    int CodTamanho = 0;
    Currency Preco;
    bool Marcado = false;
    bool Habilitado = true;
};

// One line of the item panel: what goes to the kitchen.
struct TLinhaItemWizard {
    QString Icone, CorIcone, Qtd, Nome, Preco;
};

enum class TListaWizard { Nenhuma, Unica, Varias, Quant, Linhas, Observacao };
enum class TEstadoPassoWizard { Atual, Feito, Pendente };

struct TAtalhoWizard {
    QString Tecla, Rotulo;
};

// Modo switches between a whole item and half-and-half on the flavour step.
enum class TTeclaWizard { Enter, Esc, Espaco, AltEsquerda, AltDireita, Numero, Mais, Menos, Modo, Outra };

// What the screen does after a key.
struct TRespostaTecla {
    bool Consumida = false;
    bool Fechar = false;  // leave (asking first when PerguntarAoSair)
    bool Lancado = false; // the item was launched: close with OK
    QString Mensagem;     // launch refused: a box closed with Esc
    QString Aviso;        // a move refused: an alert toast
    int Foco = -1;        // the card of the current list to focus
};

class WizardSession {
public:
    // Loads a group's products on its first visit (the screen passes the
    // catalogue loader with its connection).
    using TCarregarGrupo = std::function<void(TWizardGrupo&)>;

    void Preparar(const TWizardCatalogo& Catalogo, double Quantidade, const QString& Observacao,
                  const QString& RotuloDestino, bool Touch, const QStringList& ObsCadastradas,
                  TCarregarGrupo CarregarGrupo = {});

    const TWizardCatalogo& Catalogo() const { return m_cat; }
    const TWizardEscolhas& Escolhas() const { return m_esc; }
    const QVector<TPassoWizard>& Passos() const { return m_passos; }
    int IdxPasso() const { return m_idx; }
    bool Confirmou() const { return m_confirmou; }
    // The workstation uses the on-screen keyboard (shown on the note step).
    bool Touch() const { return m_touch; }
    TPassoWizard PassoAtual() const;

    // The rail.
    QString IdentidadePasso(const TPassoWizard& P) const;
    bool Visitado(int Idx) const;
    QString ResumoDoPasso(int Idx) const;
    TEstadoPassoWizard EstadoDoPasso(int Idx) const;
    QString TextoEstadoDoPasso(int Idx) const;
    QString ContagemPassos() const;

    // The header of the current step.
    QString TituloCabecalho() const;
    QString DetalheCabecalho() const;
    QString Ajuda() const;
    QString TextoSelo() const;
    QString CorSelo() const;

    // Navigation: only the size gates moving between steps.
    QString BloqueioAte(int N) const;
    // The toast text when the move is refused (full stop appended), else empty.
    QString IrParaPasso(int Idx);

    // The current step's list and its cards.
    TListaWizard ListaAtual() const;
    bool BarraMeioMeioVisivel() const;
    QVector<TCartaoWizard> Cartoes() const;
    int MaximoStepper() const; // quantity groups
    void AlternarCard(int Indice);
    void DefinirMeioMeio(bool Ligado);
    // False for a whole-only size sold in a chosen flavour.
    bool MeioMeioPermitido() const;
    // The stepper of a quantity card: the value kept after the group's limit.
    double QuantidadeMudou(int CodProduto, double Valor);
    // Plus and minus keys on the focused card of a quantity group.
    double AjustarQuantidade(int CodProduto, int Passo);

    // Observation.
    static QString ObservacaoDoMemo(const QString& Texto);
    void ObservacaoDigitada(const QString& TextoMemo);
    // Toggles a registered observation in the memo's text; the new text.
    QString AlternarObsCadastrada(int Indice, const QString& TextoMemo);
    const QStringList& ObsCadastradas() const { return m_obsCadastradas; }
    bool ObsCadastradaMarcada(int Indice) const;

    // The item panel.
    QVector<TLinhaItemWizard> Linhas() const;
    QString TextoInfo() const;
    QString SubtituloProduto() const;
    QString TextoTotal() const;
    QString SubtituloTotal() const;

    // Buttons.
    bool UltimoPasso() const;
    bool VoltarHabilitado() const { return m_idx > 0; }
    bool AvancarVisivel() const { return !UltimoPasso(); }
    bool AvancarHabilitado() const { return BloqueioAte(m_idx + 1).isEmpty(); }
    QString DicaAvancar() const { return BloqueioAte(m_idx + 1); }
    bool LancarVisivel() const { return UltimoPasso(); }
    QString DicaLancar() const;
    bool LancarHabilitado() const { return DicaLancar().isEmpty(); }
    QString TextoLancar() const;

    // Keyboard hints, in the order shown.
    QVector<TAtalhoWizard> Atalhos() const;

    // The form sees keys first. On the observation step only Esc is taken;
    // elsewhere every key below is consumed. Numero is 1 to 9; CartaoFocado
    // is the focused card of the current list (-1 for none).
    TRespostaTecla Tecla(TTeclaWizard T, int Numero, int CartaoFocado, const QString& TextoMemo);

    // The launch: the first unmet requirement, or empty when launched.
    QString Lancar(const QString& TextoMemo);
    // Leaving asks only when something was chosen (a typed note alone does not count).
    bool PerguntarAoSair() const;

private:
    void ReconstruirPassos();
    void GarantirItensDoPasso();
    const TWizardGrupo* GrupoAtual() const;
    TWizardGrupo* GrupoAtual();

    TWizardCatalogo m_cat;
    TWizardEscolhas m_esc;
    QVector<TPassoWizard> m_passos;
    int m_idx = 0;
    QStringList m_visitados;
    bool m_confirmou = false;
    QString m_rotulo;
    bool m_touch = false;
    QStringList m_obsCadastradas;
    TCarregarGrupo m_carregarGrupo;
};

} // namespace mesalto::montado
