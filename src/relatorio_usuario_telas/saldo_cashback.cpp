/*
 * Shows one customer's cashback in a read-only dialog over two queries, one for the sums and one
 * for the accumulations. The constructor only sets the SQL text and builds the widgets; showEvent
 * calls FormShow, which binds the customer and opens both queries. The grid's draw handler reads
 * the list query row by row while painting, so colours follow the loaded data.
 * InstalarSaldoCashback hands the payment screen a callback that leads here.
 */
#include "relatorio_usuario_telas/saldo_cashback.h"

#include "pagamento_telas/regras_pagamento_rest_v2.h"

#include "cadastro_telas/ligacoes_campos.h"
#include "controles/grid/db_grid.h"
#include "domain/venda/cashback_ticket.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/log.h"

#include <QGroupBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace mesalto::relatorio_usuario {

namespace {

// Nenhuma gives an invalid QColor, which the draw handler takes as "leave this cell as the grid
// painted it".
QColor corDe(domain::CorCashback c)
{
    switch (c) {
    case domain::CorCashback::Expirado: return QColor(Qt::red);
    case domain::CorCashback::ParcialmenteUtilizado: return QColor(255, 128, 64);
    case domain::CorCashback::Utilizado: return QColor(Qt::green);
    case domain::CorCashback::Nenhuma: break;
    }
    return {};
}

} // namespace

TFSaldoCashbackCliente::TFSaldoCashbackCliente(bd::Conexao& c, int codCliente, QWidget* pai)
    : QDialog(pai), CodCliente(codCliente), m_saldo(std::make_unique<dados::Consulta>(c)),
      m_lista(std::make_unique<dados::Consulta>(c))
{
    setObjectName(QStringLiteral("FSaldoCashbackCliente"));
    setWindowTitle(QStringLiteral("Saldo Cashback Cliente"));
    setWindowFlags(Qt::Tool);
    setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    resize(640, 460);
    // The left join keeps the customer's row when the view has no balance for it, so the name
    // still shows. The coalesce is needed because concatenating NULL would make the whole
    // description NULL.
    m_saldo->SetSQL(QStringLiteral(
        "select cl.codcliente, cl.razaosocialnome, cl.codcliente || ' - ' || coalesce(cl.razaosocialnome, '') as descricaocliente, "
        "s.acumulado, s.utilizado, s.disponivel_total, s.disponivel_dia from cliente cl "
        "left join vcashback_saldo s on s.codcliente = cl.codcliente where cl.codcliente = :codcliente"));
    // The id settles the order of accumulations with the same date, newest first.
    m_lista->SetSQL(QStringLiteral("select id, origem, data, valor_original, valor, data_validade from cashback_acumulado "
                                   "where codcliente = :codcliente order by data desc, id desc"));
    cadastro::Rotular(*m_lista, {{QStringLiteral("origem"), QStringLiteral("Origem")},
                                 {QStringLiteral("data"), QStringLiteral("Data")},
                                 {QStringLiteral("valor_original"), QStringLiteral("Valor")},
                                 {QStringLiteral("valor"), QStringLiteral("Saldo Restante")},
                                 {QStringLiteral("data_validade"), QStringLiteral("Validade")}});

    lbCliente = new QLabel(this);
    lbCliente->setObjectName(QStringLiteral("lbCliente"));
    lbCliente->setGeometry(12, 8, 616, 24);
    QFont f = lbCliente->font();
    f.setPointSize(12);
    f.setBold(true);
    lbCliente->setFont(f);
    // Builds a caption with its read-only field below and returns the field. Fields are 146 wide
    // and placed 156 apart (12, 168, 324, 480), which leaves a gap of 10.
    auto soma = [this](const QString& titulo, int x) {
        auto* l = new QLabel(titulo, this);
        l->setGeometry(x, 38, 150, 16);
        auto* e = new QLineEdit(this);
        e->setGeometry(x, 54, 146, 24);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    edAcumulado = soma(QStringLiteral("Acumulado"), 12);
    edUtilizado = soma(QStringLiteral("Utilizado"), 168);
    edDisponivelTotal = soma(QStringLiteral("Disponível Total"), 324);
    edDisponivelDia = soma(QStringLiteral("Disponível do Dia"), 480);

    dgListaAcumulado = new controles::TDBGridC(this);
    dgListaAcumulado->setObjectName(QStringLiteral("dgListaAcumulado"));
    dgListaAcumulado->setGeometry(12, 88, 616, 320);
    dgListaAcumulado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgListaAcumulado->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgListaAcumulado->SetDataSource(m_lista.get());
    // The row's colour under the cell's own text.
    dgListaAcumulado->_OnDrawColumnCell = [this](QPainter& p, const QRect& r, controles::TColunaDBGridC* col, bool) {
        // The row comes from the middle of the cell's rectangle, not from the dataset's current
        // record. rowAt gives -1 where there is no row, hence the range check before any value is
        // read.
        const int linha = dgListaAcumulado->rowAt(r.center().y());
        if (!col || linha < 0 || linha >= m_lista->RecordCount())
            return;
        // The state is worked out at each painting from the expiry date, the original value, what
        // is left of it and today's date.
        const QColor cor = corDe(domain::CorAcumuladoCashback(
            m_lista->FieldByName(QStringLiteral("data_validade")).ValorNaLinha(linha).toDate(),
            m_lista->FieldByName(QStringLiteral("valor_original")).ValorNaLinha(linha).toDouble(),
            m_lista->FieldByName(QStringLiteral("valor")).ValorNaLinha(linha).toDouble(), Relogio::hoje()));
        if (!cor.isValid())
            return;
        // The fill covers the whole cell, so it has to come before the text is drawn again; the
        // other way round the text would vanish.
        p.fillRect(r, cor);
        const dados::Campo& campo = m_lista->FieldByName(col->FieldName);
        const QVariant v = campo.ValorNaLinha(linha);
        // The prefix matches both valor and valor_original, which are then written as currency and
        // aligned right. Another field whose name starts with valor would be treated as money too.
        const bool numero = campo.FieldName().startsWith(u"valor");
        const QString texto = numero ? FormatarMoeda(v.toDouble()) : campo.TextoNaLinha(linha);
        p.setPen(Qt::black);
        p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft), texto);
    };

    // A 14 by 14 label with a radius of 7 comes out as a disc. The colour goes into the style
    // sheet as hexadecimal text: 255, 128, 64 becomes #ff8040.
    auto legenda = [this](const QColor& cor, const QString& texto, int x) {
        auto* bola = new QLabel(this);
        bola->setGeometry(x, 420, 14, 14);
        bola->setStyleSheet(QStringLiteral("background:%1; border-radius:7px;").arg(cor.name()));
        auto* l = new QLabel(texto, this);
        l->setGeometry(x + 18, 418, 170, 18);
    };
    // These three colours repeat the ones in corDe by hand, so a change in one place needs the
    // same change in the other.
    legenda(QColor(Qt::red), QStringLiteral("Expirado"), 12);
    legenda(QColor(255, 128, 64), QStringLiteral("Parcialmente Utilizado"), 110);
    legenda(QColor(Qt::green), QStringLiteral("Utilizado"), 300);
    auto* esc = new QLabel(QStringLiteral("ESC - Sair"), this);
    esc->setGeometry(540, 418, 90, 18);
    esc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Defined here because the header only forward-declares Consulta, and unique_ptr needs the
// complete type to destroy it.
TFSaldoCashbackCliente::~TFSaldoCashbackCliente() = default;

void TFSaldoCashbackCliente::FormShow()
{
    try {
        // Closing first lets the window be shown again: each query is bound to the present
        // CodCliente, a public member, and read anew.
        for (dados::Consulta* q : {m_saldo.get(), m_lista.get()}) {
            q->Close();
            q->ParamByName(QStringLiteral("codcliente"), CodCliente);
            q->Open();
        }
        // False only when the cliente table has no such customer; the name and the four sums are
        // then left blank.
        const bool tem = !m_saldo->IsEmpty();
        lbCliente->setText(tem ? m_saldo->FieldByName(QStringLiteral("descricaocliente")).AsString() : QString());
        const std::pair<QLineEdit*, const char*> somas[] = {{edAcumulado, "acumulado"},
                                                            {edUtilizado, "utilizado"},
                                                            {edDisponivelTotal, "disponivel_total"},
                                                            {edDisponivelDia, "disponivel_dia"}};
        // A customer without accumulations shows empty sums.
        for (const auto& [e, campo] : somas) {
            // A NULL sum leaves the field empty, while a stored zero is formatted as money, so "no
            // balance row" and "balance of zero" look different.
            const dados::Campo& f = m_saldo->FieldByName(QString::fromLatin1(campo));
            e->setText(tem && !f.IsNull() ? FormatarMoeda(f.AsFloat()) : QString());
        }
        for (const char* v : {"valor", "valor_original"})
            m_lista->FieldByName(QString::fromLatin1(v)).SetCurrency(true);
        // Visivel is set for every column, so this also shows again a column hidden earlier; only
        // id stays out.
        auto colunas = dgListaAcumulado->ColunasGrade();
        for (auto& c : colunas)
            c.Visivel = c.Campo != QLatin1String("id");
        dgListaAcumulado->AplicarColunasGrade(colunas);
        dgListaAcumulado->resizeColumnsToContents();
    } catch (const std::exception& e) {
        // The failure is logged and goes no further: the window stays open with whatever was
        // filled before it.
        shell::GravarLogErro(QStringLiteral("Cashback"), QStringLiteral("cashback_acumulado"), QStringLiteral("FormShow"),
                             e, 1);
    }
}

void TFSaldoCashbackCliente::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // skipping them avoids running the queries again.
    if (!e->spontaneous())
        FormShow();
}

void TFSaldoCashbackCliente::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ExibirSaldoCliente(bd::Conexao& c, int codcliente, QWidget* pai)
{
    // The dialog lives on the stack and exec blocks until it closes, so its queries end with this
    // call.
    TFSaldoCashbackCliente f(c, codcliente, pai);
    f.exec();
}

void InstalarSaldoCashback(bd::Conexao& c)
{
    // The connection is captured by reference and must outlive the callback. The parent is looked
    // up at each call, so the dialog sits over the window active then; with none active it has no
    // parent.
    pagamento_telas::AbridorSaldoCashbackV2 = [&c](int codcliente) {
        ExibirSaldoCliente(c, codcliente, QApplication::activeWindow());
    };
}

} // namespace mesalto::relatorio_usuario
