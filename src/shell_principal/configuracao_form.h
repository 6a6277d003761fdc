#pragma once
// "Configuração": the restaurant-wide settings rows by tab, the number of
// tables, the board colour and the workstation's companion flags. Nothing is
// written before "Gravar ", which saves everything in one go.

#include "plataforma/bd/conexao.h"
#include "shell/principal_servicos.h"

#include <QDialog>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QLabel;
class QTabWidget;
class QTableWidget;

namespace mesalto::dados {
class ConjuntoDados;
}

namespace mesalto::shell {

class TPainelConfRest;

class TFConfiguracao : public QDialog {
    Q_OBJECT
public:
    TFConfiguracao(bd::Conexao& c, TServicosPrincipal& servicos, QWidget* parent = nullptr);

    // The control of a column ("configuracao.tipomesa"), nullptr when the
    // database does not have it. A control bound to a config key is the child
    // named "config.<chave>.<nome>[.<identificador>]".
    QWidget* Controle(const QString& tabelaColuna) const;
    QTabWidget* Abas() const { return m_abas; }
    QLineEdit* EdtQtdMesa() const { return m_qtdMesas; }
    QComboBox* CorGrid() const { return m_cor; }
    QCheckBox* FlagImpressoes() const;
    TPainelConfRest* PainelConfRest() const { return m_confRest; }
    QPushButton* BtnGravar() const { return m_gravar; }
    // "Gravar ": true when saved (the form then closes).
    bool Gravar();

    // The picture file the operator picks for the bill image and the label
    // logo ("" when cancelled); a file dialog unless a test replaces it.
    std::function<QString(QWidget* dono)> EscolherImagem;

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Campo {
        QString Tabela, Coluna;
        unsigned Tipo = 0;
        QWidget* Controle = nullptr;
        QVariant Original;
        QVariant Inicial{};  // what the control showed at first
        QString Recusa{};    // a secret this workstation cannot read: why (the control is locked)
        QString Linha{};     // the row's key, which a secret is bound to
    };
    QWidget* pagina(const QString& caminho);
    QVariant valorDe(const Campo& c) const;
    void carregar();
    void carregarChaves();  // controls bound to the config table
    void carregarListas();  // accounts, payment methods, tills, printers
    void criarControle(Campo& f, const QString& legenda, QFormLayout* form);
    void criarImagem(Campo& f, const QString& legenda, QFormLayout* form);
    void procurarImagem(const QString& coluna);
    void limparImagem(const QString& coluna);
    void criarGradesFuncionario();
    void carregarGradesFuncionario();

    bd::Conexao& m_c;
    TServicosPrincipal& m_s;
    QTabWidget* m_abas;
    std::map<QString, QWidget*> m_paginas;
    std::vector<Campo> m_campos;
    QLineEdit* m_qtdMesas = nullptr;
    int m_qtdMesasAoMostrar = 0;
    QComboBox* m_cor = nullptr;
    QString m_corOriginal;
    TPainelConfRest* m_confRest = nullptr;
    QPushButton* m_gravar = nullptr;
    QPushButton* m_zerarSequencia = nullptr;
    bool m_telaCheiaAoMostrar = false;
    std::map<QString, dados::ConjuntoDados*> m_listas;
    QTableWidget* m_redirecionamentos = nullptr;  // id in the first column's data
    QTableWidget* m_impressorasConta = nullptr;  // by kind, owned by the form
};

} // namespace mesalto::shell
