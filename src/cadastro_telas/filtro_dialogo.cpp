#include "cadastro_telas/filtro_dialogo.h"

#include "cadastro_telas/botao_p.h"

#include "cadastro/suporte_remoto.h"
#include "plataforma/nucleo/relogio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace mesalto::cadastro {

TFFiltroPadrao::TFFiltroPadrao(TipoDialogoFiltro tipo, const QString& coluna, const QString& caption, QWidget* pai)
    : QDialog(pai), m_tipo(tipo), m_coluna(coluna), m_caption(caption)
{
    const DescricaoDialogoFiltro d = DescreverDialogo(tipo);
    setWindowTitle(d.Titulo);
    setWindowFlags(Qt::Tool);
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    setFixedSize(d.Largura, 103 + 56);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto* rotuloOperador = new QLabel(QStringLiteral("Operador "), this);
    rotuloOperador->setObjectName(QStringLiteral("Label1"));
    rotuloOperador->setGeometry(8, 8, 120, 16);
    cbOperador = new QComboBox(this);
    cbOperador->setObjectName(QStringLiteral("cbOperador"));
    cbOperador->addItems(d.Operadores);
    cbOperador->setCurrentIndex(-1); // no operator chosen when the dialog opens
    cbOperador->setGeometry(8, 26, 130, 24);

    const int xValor = 146;
    const int largura = d.Largura - xValor - 8;
    lbCampo = new QLabel(caption, this);
    lbCampo->setObjectName(QStringLiteral("lbCampo"));
    lbCampo->setGeometry(xValor, 8, largura, 16);
    switch (tipo) {
    case TipoDialogoFiltro::Booleano:
        rotuloOperador->hide();
        cbOperador->hide();
        lbCampo->hide();
        chCampo = new QCheckBox(caption, this);
        chCampo->setObjectName(QStringLiteral("chCampo"));
        chCampo->setGeometry(8, 26, d.Largura - 16, 24);
        break;
    case TipoDialogoFiltro::Data:
        dtData = new QDateEdit(Relogio::hoje(), this);
        dtData->setObjectName(QStringLiteral("dtData"));
        dtData->setCalendarPopup(true);
        dtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        dtData->setGeometry(xValor, 26, largura, 24);
        break;
    default:
        edtCampo = new QLineEdit(this);
        edtCampo->setObjectName(QStringLiteral("edtCampo"));
        edtCampo->setGeometry(xValor, 26, largura, 24);
        if (tipo == TipoDialogoFiltro::Inteiro)
            edtCampo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCampo));
        else if (tipo == TipoDialogoFiltro::Decimal)
            edtCampo->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*(,[0-9]*)?")), edtCampo));
        break;
    }
    const int yBarra = 103 + 4;
    BtnConfirmar = interno::BotaoCadastro(this, QStringLiteral("BtnConfirmar"), QStringLiteral("Confirmar"), QStringLiteral("F9"), 8, yBarra);
    BtnCancelar = interno::BotaoCadastro(this, QStringLiteral("BtnCancelar"), QStringLiteral("Cancelar"), QStringLiteral("F10"), 65, yBarra);
    BtnSuporte = interno::BotaoCadastro(this, QStringLiteral("BtnSuporte"), QStringLiteral("Suporte"), QStringLiteral("F7"), 122, yBarra);
    connect(BtnConfirmar, &QToolButton::clicked, this, &TFFiltroPadrao::BtnConfirmarClick);
    connect(BtnCancelar, &QToolButton::clicked, this, &TFFiltroPadrao::BtnCancelarClick);
    connect(BtnSuporte, &QToolButton::clicked, this, [] { AbrirSuporteRemoto(); });
    if (tipo != TipoDialogoFiltro::Booleano)
        cbOperador->setFocus();
}

void TFFiltroPadrao::BtnConfirmarClick()
{
    EntradaFiltro e;
    e.Operador = cbOperador->currentIndex() >= 0 ? cbOperador->currentText() : QString();
    if (edtCampo)
        e.Valor = edtCampo->text();
    if (dtData)
        e.Data = dtData->date();
    if (chCampo)
        e.Marcado = chCampo->isChecked();
    m_retorno = ConfirmarFiltro(m_tipo, m_coluna, m_caption, e);
    accept();
}

void TFFiltroPadrao::BtnCancelarClick()
{
    m_retorno = {};
    reject();
}

void TFFiltroPadrao::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F9: BtnConfirmarClick(); return;
    case Qt::Key_F10: BtnCancelarClick(); return;
    case Qt::Key_F7: AbrirSuporteRemoto(); return;
    default: QDialog::keyPressEvent(e);
    }
}

std::unique_ptr<TFFiltroPadrao> CriarFiltroTipado(TipoDialogoFiltro tipo, const QString& coluna, const QString& caption,
                                                  QWidget* pai)
{
    switch (tipo) {
    case TipoDialogoFiltro::Texto:
        return std::make_unique<TFFiltroString>(coluna, caption, pai);
    case TipoDialogoFiltro::Inteiro:
        return std::make_unique<TFFiltroInteger>(coluna, caption, pai);
    case TipoDialogoFiltro::Decimal:
        return std::make_unique<TFFiltroDouble>(coluna, caption, pai);
    case TipoDialogoFiltro::Data:
        return std::make_unique<TFFiltroDate>(coluna, caption, pai);
    case TipoDialogoFiltro::Booleano:
        return std::make_unique<TFFiltroBoolean>(coluna, caption, pai);
    case TipoDialogoFiltro::Nenhum:
        break;
    }
    return nullptr;
}

bool AdicionarFiltro(const QString& campo, const QString& caption, const QString& classe, dados::Consulta& consulta,
                     FiltrosAplicados& filtros, QWidget* pai)
{
    const auto d = CriarFiltroTipado(DialogoParaClasse(classe), campo, caption, pai);
    if (!d)
        return false;
    d->exec();
    const int antes = filtros.Quantidade();
    filtros.Adicionar(consulta, d->Retorno());
    return filtros.Quantidade() > antes;
}

} // namespace mesalto::cadastro
