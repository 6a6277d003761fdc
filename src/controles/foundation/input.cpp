/*
 * Builds one modal dialog around a single line edit and uses it to ask for a text, a money value
 * or a whole number. Each class function creates the dialog on the stack, calls its Preparar
 * method, runs exec and writes the result back only after acceptance. Typing, showing and
 * confirming all pass through AtualizarValidacao, which asks Validar for a message and hands it to
 * the footer. The line edit comes from a registered creator when there is one, so registration has
 * to come before the dialog is built.
 */
#include "controles/foundation/input.h"

#include "controles/foundation/pecas_dialogo.h"
#include "controles/foundation/painel.h"
#include "controles/foundation/rodape_assistente.h"

#include "plataforma/nucleo/formatador.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace mesalto::controles {

namespace {
// The static is created on the first call, so a registration made during static initialisation of
// another unit finds it ready.
TCriarCampoTextoC& CriadorDoCampo() {
    static TCriarCampoTextoC criar;
    return criar;
}
} // namespace

bool TCampoTextoC::Real() const {
    return Moldura != Edit;
}

void RegistrarCampoDeTexto(TCriarCampoTextoC criar) {
    CriadorDoCampo() = std::move(criar);
}

TCampoTextoC CriarCampoDeTexto(QWidget* parent) {
    // An unset std::function tests false. A creator that returns only one of the two pointers is
    // also passed over.
    if (const TCriarCampoTextoC& criar = CriadorDoCampo()) {
        TCampoTextoC c = criar(parent);
        if (c.Moldura && c.Edit)
            return c;
    }
    auto* e = new QLineEdit(parent);
    // Frame and edit are the same widget here, which is what Real tests, and the empty function
    // makes MostrarErro use a style sheet.
    return {e, e, {}};
}

TInputC::TInputC(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Entrada"));
    setModal(true);
    resize(422, 176);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ParaQColor(Paleta.SuperficieArea));
    setPalette(pal);

    pnJanela = new TPainelC(this);
    pnJanela->setObjectName(QStringLiteral("pnJanela"));
    pnJanela->setRaioCanto(0);
    pnJanela->setCorBorda(TColor(0x00B4A08F));
    pnJanela->setColor(Paleta.SuperficieArea);
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(pnJanela);

    tbTopo = CriarBarraDeDialogo(pnJanela);
    tbTopo->Widget()->setObjectName(QStringLiteral("tbTopo"));
    tbTopo->setTitulo(QStringLiteral("Entrada"));
    tbTopo->setIcone(icLapis);
    tbTopo->setAoFechar([this] { reject(); });

    pnCorpo = new QWidget(pnJanela);
    pnCorpo->setObjectName(QStringLiteral("pnCorpo"));
    lbRotulo = new QLabel(QStringLiteral("Valor:"), pnCorpo);
    const TCampoTextoC campo = CriarCampoDeTexto(pnCorpo);
    FErroCampo = campo.DefinirErro;
    edValor = campo.Edit;
    edMoldura = campo.Moldura;
    edValor->setObjectName(QStringLiteral("edValor"));
    edMoldura->setMinimumHeight(campo.Real() ? 40 : 34);
    auto* corpo = new QVBoxLayout(pnCorpo);
    corpo->setContentsMargins(18, 8, 18, 8);
    corpo->setSpacing(2);
    corpo->addWidget(lbRotulo);
    corpo->addWidget(edMoldura);
    corpo->addStretch();

    ftrRodape = new TWizardFooterC(pnJanela);
    ftrRodape->setObjectName(QStringLiteral("ftrRodape"));
    ftrRodape->setTotalPassos(1);
    ftrRodape->setTextoConcluir(QStringLiteral("Confirmar"));
    ftrRodape->setCorAcento(Paleta.Sucesso);
    ftrRodape->setCorCancelar(Paleta.Texto);
    ftrRodape->OnConcluir = [this](QObject*) { Confirmar(); };
    ftrRodape->OnCancelar = [this](QObject*) { reject(); };

    auto* janela = new QVBoxLayout(pnJanela);
    janela->setContentsMargins(1, 1, 1, 1);
    janela->setSpacing(0);
    janela->addWidget(tbTopo->Widget());
    janela->addWidget(pnCorpo, 1);
    janela->addWidget(ftrRodape);

    // textEdited fires for typing and not for setText, so filling the field in a Preparar method
    // does not mark it as touched.
    connect(edValor, &QLineEdit::textEdited, this, [this] {
        FTocado = true;
        AtualizarValidacao();
    });
}

void TInputC::Titular(const QString& titulo, const QString& rotulo) {
    setWindowTitle(titulo);
    tbTopo->setTitulo(titulo);
    lbRotulo->setText(rotulo);
}

void TInputC::PrepararTexto(const QString& titulo, const QString& rotulo, const QString& valor, int tamanhoMaximo,
                            bool obrigatorio) {
    Titular(titulo, rotulo);
    edValor->setText(valor);
    FObrigatorio = obrigatorio;
    // A value already longer than the limit is cut by setMaxLength; a limit of 0 or less leaves
    // the default of the edit.
    if (tamanhoMaximo > 0)
        edValor->setMaxLength(tamanhoMaximo);
}

void TInputC::PrepararMoeda(const QString& titulo, const QString& rotulo, double valor, double minimo,
                            double maximo) {
    Titular(titulo, rotulo);
    FMoeda = true;
    FMinimoMoeda = minimo;
    FMaximoMoeda = maximo;
    // Zero shows an empty field. FObrigatorio keeps its default of true, so the operator has to
    // type something before confirming.
    edValor->setText(valor != 0 ? FormatarMoeda(valor) : QString());
}

void TInputC::PrepararNumero(const QString& titulo, const QString& rotulo, int valor, int minimo, int maximo) {
    Titular(titulo, rotulo);
    // Digits only, so no sign can be typed; the pattern also accepts the empty text. The edit owns
    // the validator.
    edValor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edValor));
    FNumerico = true;
    FMinimo = minimo;
    FMaximo = maximo;
    edValor->setText(valor != 0 ? QString::number(valor) : QString());
}

bool TInputC::Texto(const QString& titulo, const QString& rotulo, QString& valor, int tamanhoMaximo,
                    bool obrigatorio) {
    TInputC d(QApplication::activeWindow());
    d.PrepararTexto(titulo, rotulo, valor, tamanhoMaximo, obrigatorio);
    if (d.exec() != QDialog::Accepted)
        return false;
    valor = d.edValor->text().trimmed();
    return true;
}

bool TInputC::Moeda(const QString& titulo, const QString& rotulo, double& valor, double minimo, double maximo) {
    TInputC d(QApplication::activeWindow());
    d.PrepararMoeda(titulo, rotulo, valor, minimo, maximo);
    if (d.exec() != QDialog::Accepted)
        return false;
    double v = 0;
    if (ValorMoedaDe(d.edValor->text().trimmed(), v))
        valor = v;
    return true;
}

bool TInputC::Numero(const QString& titulo, const QString& rotulo, int& valor, int minimo, int maximo) {
    TInputC d(QApplication::activeWindow());
    d.PrepararNumero(titulo, rotulo, valor, minimo, maximo);
    if (d.exec() != QDialog::Accepted)
        return false;
    bool ok = false;
    const int v = d.edValor->text().trimmed().toInt(&ok);
    if (ok)
        valor = v;
    return true;
}

bool TInputC::ValorMoedaDe(const QString& s, double& v) {
    // v is 0 on every failure, so callers look at the result before using it.
    v = 0;
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    // Currency signs, spaces and letters are dropped. The minus counts only before the first kept
    // character, so "R$ -5" gives -5 and "5-3" gives 53.
    QString mantido;
    for (QChar c : t) {
        if (c.isDigit() || c == u',' || c == u'.')
            mantido += c;
        else if (c == u'-' && mantido.isEmpty())
            mantido += c;
    }
    if (mantido.isEmpty() || mantido == QLatin1String("-"))
        return false;
    // Separators before the last are dropped, and the last becomes a comma: 1.234,56 has it at
    // index 5 and gives 1234,56. A lone separator is decimal as well, so 1.234 reads as a little
    // over one.
    const int sep = std::max(int(mantido.lastIndexOf(u',')), int(mantido.lastIndexOf(u'.')));
    QString normal;
    for (int i = 0; i < mantido.size(); ++i) {
        const QChar c = mantido.at(i);
        if (c == u',' || c == u'.') {
            if (i == sep)
                normal += u',';
        } else {
            normal += c;
        }
    }
    // The system's number format is pt_BR whatever the process locale says.
    if (!TryStrToFloat(normal, v)) {
        v = 0;
        return false;
    }
    return true;
}

QString TInputC::Validar() const {
    const QString t = edValor->text().trimmed();
    // An empty text is settled here, so an optional field skips the type and limit checks.
    if (t.isEmpty())
        return FObrigatorio ? QStringLiteral("Informe um valor.") : QString();
    if (FMoeda) {
        double v = 0;
        if (!ValorMoedaDe(t, v))
            return QStringLiteral("Informe um valor em reais.");
        if (v < FMinimoMoeda)
            return QStringLiteral("O menor valor aceito e %1.").arg(FormatarMoeda(FMinimoMoeda));
        // With minimum 10 and maximum 0 there is no upper limit; with 10 and 50, 50 passes and
        // 50.01 does not.
        if (FMinimoMoeda < FMaximoMoeda && v > FMaximoMoeda)
            return QStringLiteral("O maior valor aceito e %1.").arg(FormatarMoeda(FMaximoMoeda));
        return {};
    }
    if (FNumerico) {
        bool ok = false;
        const int v = t.toInt(&ok);
        // toInt also fails for digits beyond the range of int.
        if (!ok)
            return QStringLiteral("Informe apenas números.");
        if (v < FMinimo)
            return QStringLiteral("O menor valor aceito é %1.").arg(FMinimo);
        if (FMaximo > 0 && v > FMaximo)
            return QStringLiteral("O maior valor aceito é %1.").arg(FMaximo);
    }
    return {};
}

void TInputC::MostrarErro(bool erro) {
    FErro = erro;
    // A registered field shows the error through its own function; the plain edit gets a thicker
    // border in the error colour.
    if (FErroCampo) {
        FErroCampo(erro);
        return;
    }
    const QString cor = ParaQColor(erro ? Paleta.Erro : Paleta.Borda).name();
    edValor->setStyleSheet(QStringLiteral("QLineEdit { border: %1px solid %2; border-radius: 8px; padding: 0 8px; }")
                               .arg(erro ? 2 : 1)
                               .arg(cor));
}

void TInputC::AtualizarValidacao() {
    const QString msg = Validar();
    ftrRodape->setPodeAvancar(msg.isEmpty());
    ftrRodape->setStatus(msg);
    MostrarErro(FTocado && !msg.isEmpty());
}

void TInputC::Confirmar() {
    // Set before validating, so a refused confirm also marks a field nobody typed in. Validating
    // again covers text that was set without textEdited.
    FTocado = true;
    AtualizarValidacao();
    if (ftrRodape->PodeAvancar())
        accept();
    else if (edValor->isVisible() && edValor->isEnabled())
        edValor->setFocus();
}

void TInputC::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The Preparar methods fill the field without emitting textEdited, so the footer gets its
    // first state here. Selecting the text lets the first key replace it.
    AtualizarValidacao();
    edValor->setFocus();
    edValor->selectAll();
}

void TInputC::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        reject();
        return;
    }
    // Enter is the footer's; the dialog's own default-button handling is not wanted.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace mesalto::controles
