#include "pagamento/caixa/reimprimir_operador.h"

#include "controles/grid/data.h"
#include "controles/grid/db_grid.h"
#include "controles/grid/enter_tab.h"
#include "pagamento/caixa/operacoes_caixa.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "shell/tamanho_dedo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::pagamento::caixa {

TReimpressaoOperador::TReimpressaoOperador(bd::Conexao& c, TFechamentoOperador& Fechamento)
    : m_c(c), m_fechamento(Fechamento) {
    using T = dados::TipoCampo;
    m_movimentos.AdicionarCampo(QStringLiteral("codmovimentoacumulado"), T::Inteiro32);
    m_movimentos.AdicionarCampo(QStringLiteral("numerocaixa"), T::Texto, 4).SetDisplayLabel(QStringLiteral("Caixa"));
    for (const auto& [campo, rotulo] : {std::pair{"datainicial", "Início"}, std::pair{"datafinal", "Fim"}}) {
        auto& f = m_movimentos.AdicionarCampo(QString::fromLatin1(campo), T::DataHora);
        f.SetDisplayLabel(QString::fromUtf8(rotulo));
        f.SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    }
    m_movimentos.AdicionarCampo(QStringLiteral("nome"), T::Texto, 100).SetDisplayLabel(QStringLiteral("Operador"));
    m_movimentos.Open();
}

void TReimpressaoOperador::Iniciar() {
    m_data = Relogio::agora().date();
    carregar();
}

bool TReimpressaoOperador::DefinirData(const QString& Texto) {
    const QDate d = QDate::fromString(Texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return false;
    m_data = d;
    carregar();
    return true;
}

void TReimpressaoOperador::carregar() {
    m_movimentos.EmptyDataSet();
    TCaixaRestaurante caixa(m_c);
    for (const auto& m : TOperacoesCaixa(m_c, caixa).MovimentosDoDia(m_data))
        m_movimentos.AppendRecord({m.CodMovimento, m.NumeroCaixa, m.Inicio, m.Fim.isValid() ? QVariant(m.Fim) : QVariant(),
                                   m.Operador});
    m_movimentos.First();
}

bool TReimpressaoOperador::Confirmar(int CodMovimento) {
    if (CodMovimento <= 0) {
        shell::ExibirMensagem(QStringLiteral("Selecione Um Movimento Para ser Impresso."));
        return false;
    }
    m_fechamento.ImprimirFechamentoOperador(CodMovimento, false);
    return true;
}

TFReimprimirOperador::TFReimprimirOperador(bd::Conexao& c, TFechamentoOperador& Fechamento, QWidget* pai)
    : QDialog(pai), m_regras(c, Fechamento) {
    setWindowTitle(QStringLiteral("Reimprimir Operador"));
    resize(560, 360);
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Data"), this);
    m_data = new controles::TDataC(this);
    m_data->setObjectName(QStringLiteral("edtData"));
    m_data->setMinimumSize(130, 26);
    rotulo->setBuddy(m_data);
    topo->addWidget(rotulo);
    topo->addWidget(m_data);
    topo->addStretch();
    l->addLayout(topo);
    m_grade = new controles::TDBGridC(this);
    m_grade->setObjectName(QStringLiteral("grdMovimentos"));
    m_grade->SetDataSource(&m_regras.Movimentos());
    m_grade->RestaurarPadrao();
    l->addWidget(m_grade, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    m_confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_confirmar->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    botoes->addWidget(m_confirmar);
    botoes->addWidget(cancelar);
    l->addLayout(botoes);

    (new controles::TEnterTabC(this))->SetEnterAsTab(true);
    m_data->OnValorMudou = [this](QObject*) {
        if (m_data->Valida())
            m_regras.DefinirData(m_data->Valor().date().toString(QStringLiteral("dd/MM/yyyy")));
    };
    connect(m_confirmar, &QPushButton::clicked, this, [this] {
        auto& ds = m_regras.Movimentos();
        const int m = ds.IsEmpty() ? 0 : ds.FieldByName(QStringLiteral("codmovimentoacumulado")).AsInteger();
        m_regras.Confirmar(m);
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFReimprimirOperador::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // a finger's buttons and rows on a touch workstation
    for (QPushButton* b : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        shell::BotoesNoTamanhoDoDedo(b);
    m_regras.Iniciar();
    m_data->setValor(QDateTime(m_regras.Data(), QTime(0, 0)));
    m_grade->resizeColumnsToContents();
    shell::LinhasNoTamanhoDoDedo(m_grade);
    m_data->setFocus();
    m_data->SelectAll();
}

void AbrirReimpressaoFechamento(bd::Conexao& c, TFechamentoOperador& Fechamento, QWidget* pai) {
    auto* f = new TFReimprimirOperador(c, Fechamento, pai);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->exec();
}

} // namespace mesalto::pagamento::caixa
