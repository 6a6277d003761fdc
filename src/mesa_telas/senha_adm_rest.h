#pragma once
// The classic supervisor prompt: one try, then it closes; a refusal is told in
// a message box of the shell. Failures count with the other supervisor
// prompts' and slow the next tries down. Reached through PedirLiberacaoUsuario and
// SenhaAdministrador by the classic screens.

#include "mesa/autorizacao.h"

#include <QDialog>

class QLineEdit;

namespace mesalto::controles {
class TBotaoFocoC;
}

namespace mesalto::mesa_telas {

class TFSenhaADMRest : public QDialog {
    Q_OBJECT
public:
    TFSenhaADMRest(bd::Conexao& AConexao, mesa::ITentativasSenha* ATentativas = nullptr, QWidget* APai = nullptr);
    ~TFSenhaADMRest() override;

    mesa::TCTipoUsuario TipoUsuario = mesa::TCTipoUsuario::TcGeral;
    mesa::TDadosLiberacaoUsuario Resultado;

    QLineEdit* Usuario() const { return FUsuario; }
    QLineEdit* Senha() const { return FSenha; }
    controles::TBotaoFocoC* Gravar() const { return FGravar; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Confirmar();
    bd::Conexao& FConexao;
    mesa::ITentativasSenha* FTentativas;
    QLineEdit *FUsuario, *FSenha;
    controles::TBotaoFocoC *FGravar, *FCancelar;
};

// The supervisor prompts' shared failure counter, as the table-service
// prompts take it.
mesa::ITentativasSenha& TentativasSupervisorV2();

// The prompt for the kind on the given connection (the program's when null);
// the result belongs to the caller: not granted is false, 0 and empty.
mesa::TDadosLiberacaoUsuario PedirLiberacaoUsuario(mesa::TCTipoUsuario ATipo, bd::Conexao* AConexao = nullptr);
bool SenhaAdministrador(mesa::TCTipoUsuario ATipo, bd::Conexao* AConexao = nullptr);

} // namespace mesalto::mesa_telas
