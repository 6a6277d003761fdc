#pragma once
// Wires the V2 rules to their dialogs: the IDialogosV2 answered by the V2
// dialogs, the print unit's three hooks behind the counted install, and the
// opener of the printer choice dialog (filled by the till's screens).

#include "plataforma/nucleo/gancho.h"
#include "mesa/acoes_v2.h"

#include <QString>
#include <functional>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa_telas {

class TDialogosV2Qt : public mesa::IDialogosV2 {
public:
    // AConexao: where the supervisor prompt reads employees (the program's
    // connection when null).
    explicit TDialogosV2Qt(std::function<bd::Conexao*()> AConexao);
    ~TDialogosV2Qt() override;

    bool Confirmar(const QString& ATitulo, const QString& AMensagem, const QString& ATextoSim, const QString& ADetalhe,
                   bool ADestrutivo, const QString& ATextoNao) override;
    void Informar(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe,
                  const QString& ATextoOk) override;
    void InformarFeito(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe,
                       const QString& ATextoOk) override;
    bool Autorizar(mesa::TCTipoUsuario ATipo, int& ACodFuncionario, QString& ANomeFuncionario) override;
    bool InformarData(const QString& ATitulo, const QString& APergunta, QDate& AData) override;
    bool Pesar(const QString& ADescricao, double& APeso) override;
    bool DigitarPeso(const QString& ADescricao, double& APeso) override;
    void MostrarAguarde(const QString& ATexto, const QString& AAjuda) override;
    void EsconderAguarde() override;
    bool AguardeVisivel() const override;
    QString TextoAguarde() const override;
    QString AjudaAguarde() const override;

private:
    std::function<bd::Conexao*()> FConexao;
};

// The printer choice dialog of the till (guide name; out cancelled -> printer).
inline TGancho<QString(const QString& AGuia, bool& ACancelou)> AbridorEscolherImpressoraV2{"mesa_telas::AbridorEscolherImpressoraV2"};
// Cancelled when no opener is installed.
QString EscolherImpressoraV2(const QString& AGuia, bool& ACancelou);

// Installs the V2 dialogs for the process and ties the counted print-hook
// install to the print unit's hook variables.
void InstalarDialogosV2(std::function<bd::Conexao*()> AConexao);

} // namespace mesalto::mesa_telas
