#pragma once
// Ticking the printers of a product or group, and registering a new
// printer from there. The links themselves are TVinculosImpressora's.

#include "impressao/vinculos_impressora.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::impressao {

// "Nome (o que o cliente vê)" and the installed queue of a new printer.
class TFNovaImpressora : public QDialog {
    Q_OBJECT
public:
    // Filas: the installed queues; Padrao: the default one (preselected).
    TFNovaImpressora(bd::Conexao& c, const QStringList& Filas, const QString& Padrao, QWidget* APai = nullptr);
    // The new printer's id, 0 when cancelled.
    static int Executar(bd::Conexao& c, QWidget* APai = nullptr);

    QLineEdit* Nome() const { return edNome; }
    QComboBox* Windows() const { return cbWindows; }
    QLabel* Erro() const { return lblErro; }
    QPushButton* BotaoCadastrar() const { return btnCadastrar; }
    int IdNovo() const { return FIdNovo; }
    void Cadastrar();

private:
    void erro(const QString& t);
    bd::Conexao& m_c;
    QLineEdit* edNome;
    QComboBox* cbWindows;
    QLabel* lblErro;
    QPushButton *btnCadastrar, *btnCancelar;
    int FIdNovo = 0;
    bool FBloqueada = false;
};

class TFEscolherImpressoras : public QDialog {
    Q_OBJECT
public:
    TFEscolherImpressoras(TVinculosImpressora& Vinculos, const QString& NomeAlvo, std::function<void()> AoRecarregar,
                          const QList<int>& Marcados, QWidget* APai = nullptr);
    // True on "Confirmar", Ids the ticked ids in ticking order.
    static bool Executar(TVinculosImpressora& Vinculos, const QString& NomeAlvo, std::function<void()> AoRecarregar,
                         const QList<int>& Marcados, QList<int>& Ids);

    // "+ Nova impressora..." (default: TFNovaImpressora on the connection set).
    std::function<int()> NovaImpressora;
    void Recarregar();
    void AcrescentarNova();
    const QList<int>& Marcados() const { return FMarcados; }

    QListWidget* Lista() const { return lstImpressoras; }
    QLabel* Vazio() const { return lblVazio; }
    QPushButton* BotaoNova() const { return btnNova; }
    QPushButton* BotaoConfirmar() const { return btnConfirmar; }

private:
    TVinculosImpressora& FVinculos;
    QList<int> FMarcados;
    std::function<void()> FAoRecarregar;
    QString FNomeAlvo;
    QListWidget* lstImpressoras;
    QLabel* lblVazio;
    QPushButton *btnNova, *btnCancelar, *btnConfirmar;
};

// The connection TFEscolherImpressoras registers new printers on.
void DefinirConexaoImpressoras(std::function<bd::Conexao*()> AConexao);

} // namespace mesalto::impressao
