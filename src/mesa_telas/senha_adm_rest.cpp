/*
 * Asks for a user name and password and reports whether they grant the requested type of user.
 * PedirLiberacaoUsuario finds a connection, sets TipoUsuario, runs the dialog and returns its
 * Resultado; SenhaAdministrador reduces that to yes or no. Confirmar does the check through
 * mesa::VerificarSenhaADMRest, passing it a counter of attempts that all prompts opened this way
 * share with the shell.
 */
#include "mesa_telas/senha_adm_rest.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"

#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/tentativas.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::mesa_telas {

TFSenhaADMRest::TFSenhaADMRest(bd::Conexao& AConexao, mesa::ITentativasSenha* ATentativas, QWidget* APai)
    : QDialog(APai, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FConexao(AConexao),
      FTentativas(ATentativas) {
    setWindowTitle(QStringLiteral("Permissão"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x66, 0x97, 0xD8));
    setPalette(p);
    auto* raiz = new QVBoxLayout(this);
    auto* painel = new QWidget(this);
    painel->setAutoFillBackground(true);
    QPalette pp = painel->palette();
    pp.setColor(QPalette::Window, Qt::white);
    painel->setPalette(pp);
    raiz->addWidget(painel);
    auto* g = new QVBoxLayout(painel);
    auto* titulo = new QLabel(QStringLiteral("Administrador"), painel);
    QFont fb = titulo->font();
    fb.setBold(true);
    titulo->setFont(fb);
    titulo->setAlignment(Qt::AlignCenter);
    auto* usuario = new controles::TEditC(painel);
    usuario->setTextHint(QStringLiteral("Usuário"));
    auto* senha = new controles::TEditC(painel);
    senha->setTextHint(QStringLiteral("Senha"));
    senha->setSenha(true);
    for (controles::TEditC* e : {usuario, senha}) {
        e->Campo()->setFont(fb);
        e->setAlignment(Qt::AlignCenter);
        e->setFixedHeight(std::max(e->AlturaIdeal(), 34));
    }
    // The inner line edits are kept, not their wrappers: focusWidget() returns the widget that
    // really has the focus, and keyPressEvent compares against it.
    FUsuario = usuario->Campo();
    FSenha = senha->Campo();
    g->addWidget(titulo);
    g->addWidget(usuario);
    g->addWidget(senha);
    auto* botoes = new QHBoxLayout;
    FGravar = new controles::TBotaoFocoC(painel);
    FGravar->setTexto(QStringLiteral("Confirmar"));
    FCancelar = new controles::TBotaoFocoC(painel);
    FCancelar->setTexto(QStringLiteral("Cancelar"));
    FCancelar->setEstilo(controles::ebSecundario);
    for (controles::TBotaoFocoC* b : {FGravar, FCancelar})
        b->setMinimumHeight(40);
    botoes->addWidget(FGravar);
    botoes->addWidget(FCancelar);
    g->addLayout(botoes);
    resize(210, 200);
    FGravar->OnClick = [this] { Confirmar(); };
    FCancelar->OnClick = [this] {
        // Cancelling empties the result, since callers judge by Resultado and not by how the
        // dialog closed.
        Resultado = {};
        reject();
    };
}

// The focus buttons follow the window's focus changes: let the focus go
// while the window is still whole.
TFSenhaADMRest::~TFSenhaADMRest() {
    if (QWidget* f = focusWidget())
        f->clearFocus();
}

void TFSenhaADMRest::showEvent(QShowEvent* e) {
    // Runs on every show, so neither a typed password nor an earlier release carries over when the
    // same dialog is shown again.
    FUsuario->clear();
    FSenha->clear();
    Resultado = {};
    QDialog::showEvent(e);
    FUsuario->setFocus();
}

void TFSenhaADMRest::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        Resultado = {};
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on like Tab; on the password it confirms.
        if (focusWidget() == FUsuario)
            FSenha->setFocus();
        else
            Confirmar();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void TFSenhaADMRest::Confirmar() {
    QString mensagem;
    // Resultado is replaced on failure too, and mensagem then holds the text to show. TipoUsuario
    // must have been set by now.
    Resultado = mesa::VerificarSenhaADMRest(FConexao, FUsuario->text(), FSenha->text(), TipoUsuario, mensagem,
                                            FTentativas);
    if (!Resultado.Liberado)
        shell::Dialogos().ExibirMensagem(mensagem, shell::TTipoAlerta::TAPressioneESC, {}, {});
    // One try: the prompt closes whatever the outcome.
    if (Resultado.Liberado)
        accept();
    else
        reject();
}

// Adapts the shell's supervisor counter to the interface the password check expects. Each user
// name first goes through ChaveTentativasSupervisor, so waiting, failure and success for one user
// all refer to the same entry. The adapter keeps no state of its own.
mesa::ITentativasSenha& TentativasSupervisorV2() {
    struct Compartilhadas : mesa::ITentativasSenha {
        int Espera(const QString& u) const override {
            return shell::TentativasSupervisor().Espera(shell::ChaveTentativasSupervisor(u));
        }
        void Falhou(const QString& u) override { shell::TentativasSupervisor().Falhou(shell::ChaveTentativasSupervisor(u)); }
        void Acertou(const QString& u) override {
            shell::TentativasSupervisor().Acertou(shell::ChaveTentativasSupervisor(u));
        }
        QString MensagemEspera(int s) const override { return shell::TControleTentativas::MensagemEspera(s); }
    };
    // Static because the dialog keeps only a pointer to it, which must stay valid while a prompt
    // is open.
    static Compartilhadas t;
    return t;
}

mesa::TDadosLiberacaoUsuario PedirLiberacaoUsuario(mesa::TCTipoUsuario ATipo, bd::Conexao* AConexao) {
    bd::Conexao* c = AConexao;
    // Falls back to the main data module's connection, and only if it is connected. With no
    // connection at all the request ends as not released, without showing a prompt.
    if (!c && shell::DM1() && shell::DM1()->Conectado())
        c = &shell::DM1()->GetConn();
    if (!c)
        return {};
    TFSenhaADMRest f(*c, &TentativasSupervisorV2());
    f.TipoUsuario = ATipo;
    // The return value of exec is not needed: Resultado alone tells whether access was released.
    f.exec();
    // Whatever a failed check left in Resultado is swapped for an empty value, so callers get user
    // data only with a release.
    return f.Resultado.Liberado ? f.Resultado : mesa::TDadosLiberacaoUsuario{};
}

bool SenhaAdministrador(mesa::TCTipoUsuario ATipo, bd::Conexao* AConexao) {
    return PedirLiberacaoUsuario(ATipo, AConexao).Liberado;
}

} // namespace mesalto::mesa_telas
