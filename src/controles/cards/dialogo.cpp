#include "controles/cards/dialogo.h"

#include "controles/cards/botao.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/painel.h"
#include "controles/foundation/rodape_assistente.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>

namespace mesalto::controles {

TDialogoC::TDialogoC(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Diálogo"));
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ParaQColor(Paleta.SuperficieArea));
    setPalette(pal);
    setAutoFillBackground(true);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    FJanela = new TPainelC(this);
    FJanela->setObjectName(QStringLiteral("pnJanela"));
    FJanela->setCorBorda(0x00B4A08F);
    FJanela->setRaioCanto(0);
    raiz->addWidget(FJanela);

    // The panels' own contents margins (border, padding) are the only insets.
    auto* coluna = new QVBoxLayout(FJanela);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    FTopo = new TToolbarC(FJanela);
    FTopo->setObjectName(QStringLiteral("tbTopo"));
    FTopo->setFixedHeight(40);
    FTopo->setTitulo(QStringLiteral("Diálogo"));
    FTopo->setMostrarPill(false);
    FTopo->setArrastaJanela(true);
    FFecharTopo = new TBotaoC(FTopo);
    FFecharTopo->setObjectName(QStringLiteral("btFecharTopo"));
    FFecharTopo->resize(34, 30);
    FFecharTopo->Glifo()->setIcone(icX);
    FFecharTopo->setEstilo(ebSutilSobreAcento);
    FFecharTopo->setToolTip(QStringLiteral("Fechar (Esc)"));
    FFecharTopo->OnClick = [this] { FecharPeloTopo(); };
    coluna->addWidget(FTopo);

    FConteudo = new TPainelC(FJanela);
    FConteudo->setObjectName(QStringLiteral("pnConteudo"));
    FConteudo->setLarguraBorda(0);
    FConteudo->setRaioCanto(0);
    FConteudo->setColor(Paleta.SuperficieArea);
    FConteudo->setPadding(QMargins(14, 12, 14, 12));
    auto* conteudo = new QVBoxLayout(FConteudo);
    conteudo->setContentsMargins(0, 0, 0, 0);
    conteudo->setSpacing(0);
    coluna->addWidget(FConteudo, 1);

    FRodape = new TWizardFooterC(FJanela);
    FRodape->setObjectName(QStringLiteral("ftrRodape"));
    FRodape->setFixedHeight(56);
    FRodape->setTotalPassos(1);
    FRodape->setPasso(0);
    FRodape->setTextoConcluir(QStringLiteral("Confirmar"));
    FRodape->setCorAcento(Paleta.Sucesso);
    FRodape->setCorCancelar(Paleta.Texto);
    FRodape->OnConcluir = [this](QObject*) { Confirmar(); };
    FRodape->OnCancelar = [this](QObject*) { Cancelar(); };
    coluna->addWidget(FRodape);

    resize(480, 320);
    if (FatorGlobal() != 1.0) {
        const int m = qRound(FatorGlobal() * 1000);
        for (auto* c : findChildren<TControleJanelaC*>()) c->ChangeScale(m, 1000, false);
        for (auto* c : findChildren<TControleGraficoC*>()) c->ChangeScale(m, 1000, false);
        resize(MulDiv(width(), m, 1000), MulDiv(height(), m, 1000));
    }
}

TDialogoC::~TDialogoC()
{
    for (const TAdotadoC& a : FAdotados) {
        // Skipped when the control or its old parent went away meanwhile.
        if (!a.Ctrl || !a.Pai) continue;
        if (FConteudo->layout()) FConteudo->layout()->removeWidget(a.Ctrl);
        a.Ctrl->setParent(a.Pai);
        a.Ctrl->setGeometry(a.Area);
        if (auto* caixa = qobject_cast<QBoxLayout*>(a.Pai->layout()); caixa && a.IndiceNoLayout >= 0)
            caixa->insertWidget(std::min(a.IndiceNoLayout, caixa->count()), a.Ctrl);
        a.Ctrl->setVisible(a.Visivel);
    }
    FAdotados.clear();
}

TDialogoC* TDialogoC::Novo(const QString& titulo, const QString& subtitulo)
{
    auto* d = new TDialogoC(QApplication::activeWindow());
    d->setTitulo(titulo);
    d->setSubtitulo(subtitulo);
    return d;
}

QString TDialogoC::Titulo() const { return FTopo->Titulo(); }

void TDialogoC::setTitulo(const QString& v)
{
    FTopo->setTitulo(v);
    setWindowTitle(v);
}

QString TDialogoC::Subtitulo() const { return FTopo->TextoPill(); }

void TDialogoC::setSubtitulo(const QString& v)
{
    FTopo->setTextoPill(v);
    FTopo->setMostrarPill(!v.isEmpty());
}

QString TDialogoC::TextoConfirmar() const { return FRodape->TextoConcluir(); }
void TDialogoC::setTextoConfirmar(const QString& v) { FRodape->setTextoConcluir(v); }
QString TDialogoC::TextoCancelar() const { return FRodape->TextoCancelar(); }
void TDialogoC::setTextoCancelar(const QString& v) { FRodape->setTextoCancelar(v); }
bool TDialogoC::MostrarCancelar() const { return FRodape->MostrarCancelar(); }
void TDialogoC::setMostrarCancelar(bool v) { FRodape->setMostrarCancelar(v); }
QString TDialogoC::Status() const { return FRodape->Status(); }
bool TDialogoC::PodeConfirmar() const { return FRodape->PodeAvancar(); }

bool TDialogoC::Executar() { return exec() == QDialog::Accepted; }

void TDialogoC::Validar()
{
    QString mensagem;
    if (OnValidar) OnValidar(this, mensagem);
    FRodape->setPodeAvancar(mensagem.isEmpty());
    FRodape->setStatus(mensagem);
}

void TDialogoC::Confirmar()
{
    Validar();
    if (!PodeConfirmar()) return;  // stays open showing the message
    if (OnConfirmar) OnConfirmar(this);
    done(QDialog::Accepted);
}

void TDialogoC::Cancelar()
{
    if (OnCancelar) OnCancelar(this);
    done(QDialog::Rejected);
}

void TDialogoC::FecharPeloTopo() { done(QDialog::Rejected); }

void TDialogoC::Adotar(QWidget* controle, bool preencher)
{
    if (!controle) return;
    TAdotadoC a;
    a.Ctrl = controle;
    a.Pai = controle->parentWidget();
    a.Area = controle->geometry();
    a.Visivel = !controle->isHidden();
    if (a.Pai && a.Pai->layout()) a.IndiceNoLayout = a.Pai->layout()->indexOf(controle);
    FAdotados.append(a);
    controle->setParent(FConteudo);
    if (preencher) {
        FConteudo->layout()->addWidget(controle);
    } else {
        controle->move(a.Area.topLeft());
    }
    controle->show();
}

void TDialogoC::DimensionarConteudo(int largura, int altura)
{
    layout()->activate();
    FJanela->layout()->activate();
    resize(largura + width() - FConteudo->width(), altura + height() - FConteudo->height());
    layout()->activate();
    FJanela->layout()->activate();
}

void TDialogoC::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Validar();
}

void TDialogoC::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Only a plain Esc, and only while cancelling is offered.
        if (e->modifiers() == Qt::NoModifier && MostrarCancelar()) Cancelar();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace mesalto::controles
