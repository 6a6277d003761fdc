#include "mesa_telas/senha_adm_rest.h"

#include "shell/dialogos.h"
#include "shell/dm1.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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
    FUsuario = new QLineEdit(painel);
    FUsuario->setPlaceholderText(QStringLiteral("Usuário"));
    FSenha = new QLineEdit(painel);
    FSenha->setPlaceholderText(QStringLiteral("Senha"));
    FSenha->setEchoMode(QLineEdit::Password);
    for (QLineEdit* e : {FUsuario, FSenha}) {
        e->setFont(fb);
        e->setAlignment(Qt::AlignCenter);
    }
    g->addWidget(titulo);
    g->addWidget(FUsuario);
    g->addWidget(FSenha);
    auto* botoes = new QHBoxLayout;
    FGravar = new QPushButton(QStringLiteral("Confirmar"), painel);
    FCancelar = new QPushButton(QStringLiteral("Cancelar"), painel);
    FGravar->setMinimumHeight(40);
    FCancelar->setMinimumHeight(40);
    for (QPushButton* b : {FGravar, FCancelar})
        b->setAutoDefault(false);
    botoes->addWidget(FGravar);
    botoes->addWidget(FCancelar);
    g->addLayout(botoes);
    resize(210, 200);
    connect(FGravar, &QPushButton::clicked, this, &TFSenhaADMRest::Confirmar);
    connect(FCancelar, &QPushButton::clicked, this, [this] {
        Resultado = {};
        reject();
    });
}

void TFSenhaADMRest::showEvent(QShowEvent* e) {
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

mesa::TDadosLiberacaoUsuario PedirLiberacaoUsuario(mesa::TCTipoUsuario ATipo, bd::Conexao* AConexao) {
    bd::Conexao* c = AConexao;
    if (!c && shell::DM1() && shell::DM1()->Conectado())
        c = &shell::DM1()->GetConn();
    if (!c)
        return {};
    TFSenhaADMRest f(*c);
    f.TipoUsuario = ATipo;
    f.exec();
    return f.Resultado.Liberado ? f.Resultado : mesa::TDadosLiberacaoUsuario{};
}

bool SenhaAdministrador(mesa::TCTipoUsuario ATipo, bd::Conexao* AConexao) {
    return PedirLiberacaoUsuario(ATipo, AConexao).Liberado;
}

} // namespace mesalto::mesa_telas
