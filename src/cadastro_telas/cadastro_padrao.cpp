#include "cadastro_telas/cadastro_padrao.h"

#include "cadastro_telas/botao_p.h"
#include "cadastro_telas/telas_p.h"

#include "cadastro/suporte_remoto.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/log.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace mesalto::cadastro {

namespace {

void registrarErro(const QString& rotina, const std::exception& e)
{
    shell::GravarLogErro(QStringLiteral("FCadastroPadrao"), {}, rotina, e, 1);
}

// Title bar without a close button, the upper panel for the subclass's
// fields and the 56 px bottom bar.
void montarJanela(QDialog* j, const QString& nome, const QString& titulo, int largura, int altura, QWidget*& superior,
                  QWidget*& inferior)
{
    j->setObjectName(nome);
    j->setWindowTitle(titulo);
    j->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    j->setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    j->resize(largura, altura);
    auto* layout = new QVBoxLayout(j);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    superior = new QWidget(j);
    superior->setObjectName(QStringLiteral("PainelSuperior"));
    inferior = new QWidget(j);
    inferior->setObjectName(QStringLiteral("PainelInferior"));
    inferior->setFixedHeight(56);
    layout->addWidget(superior, 1);
    layout->addWidget(inferior);
}

} // namespace

TFCadastroPadrao::TFCadastroPadrao(QWidget* pai) : QDialog(pai)
{
    montarJanela(this, QStringLiteral("FCadastroPadrao"), QStringLiteral("Cadastro Padrão"), 413, 408, PainelSuperior, PainelInferior);
    BtnConfirmar = interno::BotaoCadastro(PainelInferior, QStringLiteral("BtnConfirmar"), QStringLiteral("Confirmar"), QStringLiteral("F9"), 8, 4);
    BtnCancelar = interno::BotaoCadastro(PainelInferior, QStringLiteral("BtnCancelar"), QStringLiteral("Cancelar"), QStringLiteral("F10"), 65, 4);
    BtnSair = interno::BotaoCadastro(PainelInferior, QStringLiteral("BtnSair"), QStringLiteral("Sair"), QString(), 65, 4);
    BtnSair->hide();
    BtnSuporte = interno::BotaoCadastro(PainelInferior, QStringLiteral("BtnSuporte"), QStringLiteral("Suporte"), QStringLiteral("F7"), 122, 4);
    BtnPrimeiro = interno::BotaoCadastro(PainelInferior, QStringLiteral("BtnPrimeiro"), QStringLiteral("Primeiro"), QString(), 179, 4);
    BtnAnterior = interno::BotaoCadastro(PainelInferior, QStringLiteral("BtnAnterior"), QStringLiteral("Anterior"), QString(), 236, 4);
    BtnProximo = interno::BotaoCadastro(PainelInferior, QStringLiteral("BtnProximo"), QStringLiteral("Próximo"), QString(), 293, 4);
    BtnUltimo = interno::BotaoCadastro(PainelInferior, QStringLiteral("BtnUltimo"), QStringLiteral("Último"), QString(), 350, 4);
    connect(BtnConfirmar, &QToolButton::clicked, this, [this] { BtnConfirmarClick(); });
    connect(BtnCancelar, &QToolButton::clicked, this, [this] { BtnCancelarClick(); });
    connect(BtnSair, &QToolButton::clicked, this, [this] { BtnSairClick(); });
    connect(BtnSuporte, &QToolButton::clicked, this, [this] { BtnSuporteClick(); });
    connect(BtnPrimeiro, &QToolButton::clicked, this, [this] { BtnPrimeiroClick(); });
    connect(BtnAnterior, &QToolButton::clicked, this, [this] { BtnAnteriorClick(); });
    connect(BtnProximo, &QToolButton::clicked, this, [this] { BtnProximoClick(); });
    connect(BtnUltimo, &QToolButton::clicked, this, [this] { BtnUltimoClick(); });
    // Enter moves to the next control; on a button it clicks it.
    qApp->installEventFilter(this);
}

void TFCadastroPadrao::SetTabela(dados::ConjuntoDados* tabela)
{
    disconnect(m_ligacao);
    m_tabela = tabela;
    if (m_tabela)
        m_ligacao = connect(m_tabela, &dados::ConjuntoDados::estadoMudou, this, [this] { DSTabelaStateChange(); });
    DSTabelaStateChange();
}

void TFCadastroPadrao::aplicar(const EstadoBotoesCadastro& b, bool navegacao)
{
    if (!navegacao) {
        if (BtnCancelar->isVisibleTo(this) != b.CancelarVisivel)
            BtnCancelar->setVisible(b.CancelarVisivel);
        if (BtnSair->isVisibleTo(this) != b.SairVisivel)
            BtnSair->setVisible(b.SairVisivel);
        if (BtnConfirmar->isEnabled() != b.ConfirmarHabilitado)
            BtnConfirmar->setEnabled(b.ConfirmarHabilitado);
    }
    BtnPrimeiro->setEnabled(b.Primeiro);
    BtnAnterior->setEnabled(b.Anterior);
    BtnProximo->setEnabled(b.Proximo);
    BtnUltimo->setEnabled(b.Ultimo);
}

void TFCadastroPadrao::DSTabelaStateChange()
{
    try {
        const auto estado = m_tabela ? m_tabela->State() : dados::EstadoConjunto::Inativo;
        aplicar(BotoesCadastro(estado, ListaChamada), false);
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("DSTabelaStateChange"), e);
    }
}

void TFCadastroPadrao::HabilitaBotoesNavegacao(bool mostrar)
{
    for (QToolButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo})
        b->setVisible(mostrar);
}

void TFCadastroPadrao::NavegacaoHabilitar()
{
    try {
        EstadoBotoesCadastro b;
        cadastro::NavegacaoHabilitar(ListaChamada, b);
        aplicar(b, true);
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("NavegacaoHabilitar"), e);
    }
}

void TFCadastroPadrao::NavegacaoDesabilitar()
{
    aplicar(EstadoBotoesCadastro{}, true);
}

void TFCadastroPadrao::navegar(int direcao)
{
    static const char* rotinas[] = {"NavegacaoPrimeiro", "NavegacaoAnterior", "NavegacaoProximo", "NavegacaoUltimo"};
    try {
        if (!m_tabela || m_tabela->State() != dados::EstadoConjunto::Navegacao || !ListaChamada)
            return;
        switch (direcao) {
        case 0: ListaChamada->First(); break;
        case 1: ListaChamada->Prior(); break;
        case 2: ListaChamada->Next(); break;
        default: ListaChamada->Last(); break;
        }
        // The edit query follows the list's current record (PreencheParametro).
        if (auto* q = qobject_cast<dados::Consulta*>(m_tabela)) {
            try {
                q->Close();
                for (const QString& p : q->ParamNames()) {
                    if (const dados::Campo* f = ListaChamada->FindField(p))
                        q->ParamByName(p, f->Value());
                }
                q->Open();
            } catch (const std::exception& e) {
                shell::GravarLogErro(QStringLiteral("UFuncoesFormularioPadrao"), {}, QStringLiteral("PreencheParametro"),
                                     e, 1);
            }
        }
        NavegacaoHabilitar();
    } catch (const std::exception& e) {
        registrarErro(QString::fromLatin1(rotinas[direcao]), e);
    }
}

void TFCadastroPadrao::NavegacaoPrimeiro() { navegar(0); }
void TFCadastroPadrao::NavegacaoAnterior() { navegar(1); }
void TFCadastroPadrao::NavegacaoProximo() { navegar(2); }
void TFCadastroPadrao::NavegacaoUltimo() { navegar(3); }

void TFCadastroPadrao::TirarFoco() { interno::TirarFoco(this); }

void TFCadastroPadrao::FormShow()
{
    try {
        DSTabelaStateChange();
        interno::FocarPrimeiro(this, PainelSuperior);
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("FormShow"), e);
    }
}

void TFCadastroPadrao::BtnConfirmarClick() { TirarFoco(); }
void TFCadastroPadrao::BtnCancelarClick() { TirarFoco(); }
void TFCadastroPadrao::BtnSairClick()
{
    TirarFoco();
    Fechar();
}
void TFCadastroPadrao::BtnSuporteClick()
{
    TirarFoco();
    AbrirSuporteRemoto();
}
void TFCadastroPadrao::BtnPrimeiroClick() { TirarFoco(); NavegacaoPrimeiro(); }
void TFCadastroPadrao::BtnAnteriorClick() { TirarFoco(); NavegacaoAnterior(); }
void TFCadastroPadrao::BtnProximoClick() { TirarFoco(); NavegacaoProximo(); }
void TFCadastroPadrao::BtnUltimoClick() { TirarFoco(); NavegacaoUltimo(); }

void TFCadastroPadrao::Fechar()
{
    m_fechando = true;
    done(QDialog::Accepted);
    close();
    m_fechando = false;
}

void TFCadastroPadrao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFCadastroPadrao::keyPressEvent(QKeyEvent* e)
{
    try {
        if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) {
            e->accept();
            return;
        }
        // F9 works on a disabled confirm button too; only visibility counts.
        if (e->key() == Qt::Key_F9 && BtnConfirmar->isVisibleTo(this)) {
            BtnConfirmarClick();
            return;
        }
        if (e->key() == Qt::Key_F10 && BtnCancelar->isVisibleTo(this)) {
            BtnCancelarClick();
            return;
        }
        if (e->key() == Qt::Key_F7 && BtnSuporte->isVisibleTo(this)) {
            BtnSuporteClick();
            return;
        }
    } catch (const std::exception& ex) {
        registrarErro(QStringLiteral("FormKeyDown"), ex);
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFCadastroPadrao::eventFilter(QObject* o, QEvent* e)
{
    return interno::EnterComoTab(this, o, e) || QDialog::eventFilter(o, e);
}

void TFCadastroPadrao::closeEvent(QCloseEvent* e)
{
    if (m_fechando)
        QDialog::closeEvent(e);
    else
        e->ignore();
}

// ---- TFCadastroBasicoPadrao

TFCadastroBasicoPadrao::TFCadastroBasicoPadrao(QWidget* pai) : QDialog(pai)
{
    montarJanela(this, QStringLiteral("FCadastroBasicoPadrao"), QStringLiteral("Cadastro Básico Padrão"), 366, 230, PainelSuperior, PainelInferior);
    BtnConfirmar = interno::BotaoCadastro(PainelInferior, QStringLiteral("BtnConfirmar"), QStringLiteral("Confirmar"), QStringLiteral("F9"), 8, 4);
    BtnCancelar = interno::BotaoCadastro(PainelInferior, QStringLiteral("BtnCancelar"), QStringLiteral("Cancelar"), QStringLiteral("F10"), 65, 4);
    BtnSuporte = interno::BotaoCadastro(PainelInferior, QStringLiteral("BtnSuporte"), QStringLiteral("Suporte"), QStringLiteral("F7"), 122, 4);
    connect(BtnConfirmar, &QToolButton::clicked, this, [this] { BtnConfirmarClick(); });
    connect(BtnCancelar, &QToolButton::clicked, this, [this] { BtnCancelarClick(); });
    connect(BtnSuporte, &QToolButton::clicked, this, [this] { BtnSuporteClick(); });
    qApp->installEventFilter(this);
}

void TFCadastroBasicoPadrao::TirarFoco() { interno::TirarFoco(this); }
void TFCadastroBasicoPadrao::FormShow() { interno::FocarPrimeiro(this, PainelSuperior); }
void TFCadastroBasicoPadrao::BtnConfirmarClick() { TirarFoco(); }
void TFCadastroBasicoPadrao::BtnCancelarClick() { TirarFoco(); }
void TFCadastroBasicoPadrao::BtnSuporteClick()
{
    TirarFoco();
    AbrirSuporteRemoto();
}

void TFCadastroBasicoPadrao::Fechar()
{
    m_fechando = true;
    done(QDialog::Accepted);
    close();
    m_fechando = false;
}

void TFCadastroBasicoPadrao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFCadastroBasicoPadrao::keyPressEvent(QKeyEvent* e)
{
    // The child form's keys work whatever the subclass shows.
    switch (e->key()) {
    case Qt::Key_F4:
        if (e->modifiers() & Qt::AltModifier)
            return;
        break;
    case Qt::Key_F9: BtnConfirmarClick(); return;
    case Qt::Key_F10: BtnCancelarClick(); return;
    case Qt::Key_F7: BtnSuporteClick(); return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

bool TFCadastroBasicoPadrao::eventFilter(QObject* o, QEvent* e)
{
    return interno::EnterComoTab(this, o, e) || QDialog::eventFilter(o, e);
}

void TFCadastroBasicoPadrao::closeEvent(QCloseEvent* e)
{
    if (m_fechando)
        QDialog::closeEvent(e);
    else
        e->ignore();
}

} // namespace mesalto::cadastro
