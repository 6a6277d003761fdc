#pragma once
// "Painel Anota AI": three columns of order cards (new, in production,
// ready), each card with its action labels, the searches by number and name,
// and the automatic-import switch. While it is open the new-order alert
// refreshes the first two columns instead of ringing.

#include "integracao_legado/painel_anotaai.h"
#include "plataforma/dados/conjunto.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mesalto::controles { class TListaCardsC; }

namespace mesalto::integracao {

class TFPainelIntetgracaoAnotaAI : public QDialog {
    Q_OBJECT
public:
    // `ligar` wires the integration's delivery hooks (the program's routines).
    TFPainelIntetgracaoAnotaAI(bd::Conexao& c, TDMAnotaAI& dm,
                               const std::function<void(TIntegracaoAnotaAI&)>& ligar = {}, QWidget* parent = nullptr);
    ~TFPainelIntetgracaoAnotaAI() override;

    void AbreListasPainel();
    // By number or by customer name; a blank text clears the filters.
    void FiltraListas(const QString& Filtro, bool PorNumero);
    void LimpaFiltro();
    // Refreshes "Em análise" and "Em produção" (not "Prontos").
    void AtualizarColunasAbertas();

    static constexpr int Colunas = 3;
    controles::TListaCardsC* Lista(int coluna) const { return m_listas[coluna]; }
    dados::ConjuntoDados& Dados(int coluna) { return m_dados[coluna]; }
    TCartaoAnotaAI CartaoDe(int coluna, int indice) const;
    // Where an action's label sits on a card (list content coordinates);
    // empty when the column has no such action.
    QRect RetanguloAcao(int coluna, int indice, TAcaoCartaoAnotaAI acao) const;
    // The hint of the card action under a point of the column's list (its
    // own coordinates); empty off the action buttons.
    QString DicaEm(int coluna, const QPoint& naLista) const;
    // What a click on an action label does.
    void ExecutarAcao(int coluna, int indice, TAcaoCartaoAnotaAI acao);
    QLineEdit* edtNumero() const { return m_numero; }
    QLineEdit* edtNome() const { return m_nome; }
    QCheckBox* chkImportarAutomaticamente() const { return m_automatico; }
    QLabel* Titulo(int coluna) const { return m_titulos[coluna]; }
    QPushButton* Botao(const QString& nome) const;
    TIntegracaoAnotaAI& Integracao() { return *m_integracao; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Carregar(int coluna);
    void Pintar(int coluna, QPainter& p, const QRect& r, int indice);

    bd::Conexao& m_c;
    TDMAnotaAI& m_dm;
    std::unique_ptr<TIntegracaoAnotaAI> m_integracao;
    std::unique_ptr<TAcoesCartaoAnotaAI> m_acoes;
    dados::ConjuntoDados m_dados[Colunas];
    controles::TListaCardsC* m_listas[Colunas] = {};
    QLabel* m_titulos[Colunas] = {};
    QLineEdit *m_numero, *m_nome;
    QCheckBox* m_automatico;
};

// Stops the bell, builds the panel, ticks "Importar Automaticamente" from the
// setting, loads the lists and shows it modally; freed when it closes.
void AbrirPainelAnotaAI(bd::Conexao& c, TDMAnotaAI& dm, const std::function<void(TIntegracaoAnotaAI&)>& ligar = {},
                        QWidget* parent = nullptr);
// The open panel, nullptr when none.
TFPainelIntetgracaoAnotaAI* PainelAnotaAIAberto();

} // namespace mesalto::integracao
