#pragma once
// The first-generation iFood panel ("Painel Integração"): the platform's
// orders of a day onwards, the order as text, the store status and the
// buttons that accept, dispatch or ready, and cancel through TDMIntegracao.
// While it is open the data module refreshes it after every change.

#include "plataforma/dados/conjunto.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace mesalto::bd { class Conexao; }
namespace mesalto::controles { class TDBGridC; }

namespace mesalto::integracao {

class TDMIntegracao;

class TFPainelIntegracao : public QDialog {
    Q_OBJECT
public:
    TFPainelIntegracao(bd::Conexao& c, TDMIntegracao& dm, QWidget* parent = nullptr);
    ~TFPainelIntegracao() override;

    // Reloads the orders placed from 00:00:01 of the date box; empties the
    // search and stops the bell.
    void AtualizarListaIntegracao();
    void AtualizarStatusLojaPainel();
    void ExibirPedidoIntegracao();

    QLineEdit* edtPesquisa() const { return m_pesquisa; }
    QDateEdit* edtDataInicial() const { return m_data; }
    QLabel* lbStatus() const { return m_status; }
    QLabel* lbMotivo() const { return m_motivo; }
    QPlainTextEdit* MPedido() const { return m_memo; }
    controles::TDBGridC* Grade() const { return m_grade; }
    dados::ConjuntoDados& Lista() { return m_lista; }
    QPushButton* Botao(const QString& nome) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void LinhaMudou();
    void Pesquisar(const QString& texto);
    // Runs a button's action; an error is shown and the panel stays open.
    void Acao(const std::function<void(int codpolling)>& f);
    int CodPollingAtual() const;
    QString ValorAtual(const QString& campo) const;

    bd::Conexao& m_c;
    TDMIntegracao& m_dm;
    dados::ConjuntoDados m_lista;
    QLineEdit* m_pesquisa;
    QDateEdit* m_data;
    QLabel *m_status, *m_motivo;
    controles::TDBGridC* m_grade;
    QPlainTextEdit* m_memo;
    QPushButton *m_aceitar, *m_atualizar, *m_sair, *m_despachar, *m_cancelar;
};

// One panel at a time: empties the search, sets the date to today, loads the
// list, stops the bell and shows it modally; released when it closes.
void AbrirPainelIntegracao(bd::Conexao& c, TDMIntegracao& dm, QWidget* parent = nullptr);
// The open panel, nullptr when none.
TFPainelIntegracao* PainelIntegracaoAberto();

} // namespace mesalto::integracao
