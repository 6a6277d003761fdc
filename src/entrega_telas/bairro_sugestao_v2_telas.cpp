/*
 * Lists neighbourhoods found in customer records but not yet registered, and lets the operator
 * register the marked ones or correct a spelling. Carregar fills FTabela for the grid and FNomes
 * for turning marked keys back into names. Cadastrar works on the marked rows and closes the
 * window, while CorrigirGrafia works on the current row, reloads the list and stays open. The
 * search only filters the loaded table and never queries again.
 */
#include "entrega_telas/bairro_sugestao_v2_telas.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/input.h"
#include "controles/grid/coluna.h"
#include "controles/grid/grid.h"
#include "entrega_telas/comum_telas.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

// Sets up the table, grid and callbacks without touching the database; the rows and the default
// fee are read in showEvent.
TFSugestaoBairroRestV2::TFSugestaoBairroRestV2(bd::Conexao& AConexao, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Bairros dos clientes"), QStringLiteral("#2E5C8A"), APai), FConexao(AConexao) {
    resize(800, 620);
    // These fields are filled by position in Carregar, so a new or moved field has to be matched
    // in the AppendRecord call there.
    FTabela.AdicionarCampo(QStringLiteral("chave"), dados::TipoCampo::Texto, 100);
    FTabela.AdicionarCampo(QStringLiteral("nome"), dados::TipoCampo::Texto, 100);
    FTabela.AdicionarCampo(QStringLiteral("grafias"), dados::TipoCampo::Texto, 250);
    FTabela.AdicionarCampo(QStringLiteral("clientes"), dados::TipoCampo::Inteiro32);
    FTabela.Open();
    LayoutCorpo()->addWidget(Rotulo(QStringLiteral("Bairros que os clientes têm e ainda não estão cadastrados"), 16, true,
                                    QStringLiteral("#1B1F24"), Corpo()));
    LayoutCorpo()->addWidget(Rotulo(QStringLiteral("o mesmo bairro escrito de jeitos diferentes aparece uma vez só, pela grafia mais usada"),
                                    12, false, QStringLiteral("#5C6470"), Corpo()));
    FBusca = new controles::TEditC(Corpo());
    FBusca->setTextHint(QStringLiteral("Buscar bairro"));
    FBusca->setMostrarLimpar(true);
    FBusca->setMinimumHeight(40);
    LayoutCorpo()->addWidget(FBusca);
    FGrade = new controles::TDBGridCv2(Corpo());
    FGrade->SetSelecao(controles::seMultipla);
    FGrade->SetDensidade(controles::dnCompacta);
    FGrade->SetZebrada(true);
    FGrade->SetAlturaLinha(44);
    FGrade->SetRealcarSobMouse(true);
    FGrade->SetEstiloCabecalho(controles::ecAcento);
    FGrade->SetPreencherLargura(false);
    FGrade->SetTextoVazio(QStringLiteral("Todos os bairros dos clientes já estão cadastrados"));
    FGrade->SetSubtextoVazio(QStringLiteral("nada a sugerir"));
    // The check column is bound to the key, and ChavesMarcadas later returns these keys, which
    // Cadastrar looks up in FNomes.
    FGrade->Acrescentar(QStringLiteral("chave"), controles::tcMarcado, 40, QStringLiteral(" "));
    auto* nome = FGrade->Acrescentar(QStringLiteral("nome"), controles::tcTexto, 600, QStringLiteral("Bairro"));
    nome->SetNegrito(true);
    nome->SetCampoSubtexto(QStringLiteral("grafias"));
    nome->SetElastica(true);
    auto* cli = FGrade->Acrescentar(QStringLiteral("clientes"), controles::tcTexto, 110, QStringLiteral("Clientes"));
    cli->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    FGrade->SetDataSource(&FTabela);
    // Each change of a mark refreshes the confirm button, whose text and enabled state depend on
    // the number marked.
    FGrade->OnMarcar = [this](controles::TDBGridCv2*, const QString&, bool) { AtualizarBotaoCadastrar(); };
    LayoutCorpo()->addWidget(FGrade, 1);
    FTaxa = new controles::TEditC(Corpo());
    FTaxa->setRotulo(QStringLiteral("Taxa dos marcados"));
    FTaxa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FTaxa->setMinimumHeight(58);
    FTaxa->setFixedWidth(180);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(FTaxa);
    rodape->addWidget(Rotulo(QStringLiteral("Espaço marca; a caixa do cabeçalho marca todos. F2 corrige a grafia da linha em todos "
                                            "os clientes."),
                             12, false, QStringLiteral("#5C6470"), Corpo()),
                      1);
    LayoutCorpo()->addLayout(rodape);
    // The base window's cancel button is reused for the spelling correction, so its cancel role is
    // switched off; Escape is handled in keyPressEvent instead.
    BotaoCancelar()->setTexto(QStringLiteral("Corrigir grafia"));
    BotaoCancelar()->setAtalho(QStringLiteral("F2"));
    BotaoCancelar()->setCancel(false);
    BotaoCancelar()->OnClick = [this] { CorrigirGrafia(); };
    BotaoConfirmar()->OnClick = [this] { Cadastrar(); };
    // An empty search lets every row through. The filter compares against the key column, not the
    // displayed name, which is why the typed text is first converted with ChaveBairro.
    FTabela.DefinirFiltro(QStringLiteral("busca"), [this](const dados::Registro& r) {
        return FBusca_.isEmpty() || r.valor(QStringLiteral("chave")).toString().contains(FBusca_);
    });
    FBusca->OnChange = [this](controles::TEditC* e) {
        FBusca_ = entrega::ChaveBairro(e->Text());
        // Defining the filter again under the same name applies the new search text to the table,
        // and the grid's viewport is then repainted to show it.
        FTabela.DefinirFiltro(QStringLiteral("busca"), [this](const dados::Registro& r) {
            return FBusca_.isEmpty() || r.valor(QStringLiteral("chave")).toString().contains(FBusca_);
        });
        FGrade->viewport()->update();
    };
    FBusca->EditNativo()->installEventFilter(this);
    // The three dialogs are reached through assignable members, so the code that registers and
    // corrects can run with other answers in place of real windows. These are the defaults.
    PerguntarTexto = [](const QString& t, const QString& r, QString& v, int m) { return mesa_telas::PerguntarTexto(t, r, v, m); };
    Confirmar = [](const QString& t, const QString& p, const QString& d) {
        return mesa_telas::TFConfirmarV2::Executar(t, p, QStringLiteral("Corrigir"), d, false, QStringLiteral("Voltar"));
    };
    Informar = [](const QString& t, const QString& m, const QString& d) {
        mesa_telas::TFConfirmarV2::Informar(t, m, d, QStringLiteral("Entendi"));
    };
}

// Keeps the last text in FUltimoAviso besides showing it, with the tone converted to the notice
// control's own type.
void TFSugestaoBairroRestV2::aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom) {
    FUltimoAviso = ATexto;
    Aviso()->Mostrar(ATexto, TomC(ATom));
}

// The query runs before anything is cleared, so a failure leaves the previous rows, names and
// marks in place under an error notice.
void TFSugestaoBairroRestV2::Carregar() {
    try {
        FLinhas = entrega::SugestoesBairro(FConexao);
    } catch (const std::exception& e) {
        aviso(erros::RegistrarErroOperador(e, QStringLiteral("TFSugestaoBairroRestV2.Carregar")),
              mesa::TTomAvisoV2::taErro);
        return;
    }
    FTabela.EmptyDataSet();
    FNomes.clear();
    for (const auto& l : FLinhas) {
        FTabela.AppendRecord({l.Chave, l.Nome, l.Grafias, l.Clientes});
        FNomes.insert(l.Chave, l.Nome);
    }
    FTabela.First();
    // The count comes from the key map, so it ignores the search filter and counts a repeated key
    // once.
    Titulo()->setTextoPill(QStringLiteral("%1 sem cadastro").arg(FNomes.size()));
    Titulo()->setMostrarPill(true);
    // Marks are dropped because the reload may have removed the rows they belonged to; the button
    // then has to be refreshed to match.
    FGrade->DesmarcarTodos();
    AtualizarBotaoCadastrar();
}

void TFSugestaoBairroRestV2::AtualizarBotaoCadastrar() {
    const int n = FGrade->QuantidadeMarcada();
    BotaoConfirmar()->setTexto(entrega::TextoBotaoCadastrarSugestoes(n));
    BotaoConfirmar()->setEnabled(n > 0);
}

void TFSugestaoBairroRestV2::Cadastrar() {
    QStringList nomes;
    // A marked key with no entry in FNomes is skipped, so only names from the latest load are
    // sent.
    for (const QString& k : FGrade->ChavesMarcadas())
        if (FNomes.contains(k))
            nomes << FNomes.value(k);
    if (nomes.isEmpty()) {
        aviso(QStringLiteral("Marque os bairros que vai cadastrar."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    // One fee applies to all marked rows. A blank field skips the parsing and means 0, while text
    // that is not a money value stops here with the focus back on the field. A negative amount is
    // refused separately, so 0 is the lowest fee accepted.
    double taxa = 0;
    if (!FTaxa->Text().trimmed().isEmpty() && !controles::TInputC::ValorMoedaDe(FTaxa->Text(), taxa)) {
        aviso(QStringLiteral("Informe a taxa em reais."), mesa::TTomAvisoV2::taAlerta);
        FTaxa->SetFocus();
        return;
    }
    if (taxa < 0) {
        aviso(QStringLiteral("A taxa não pode ser negativa."), mesa::TTomAvisoV2::taAlerta);
        FTaxa->SetFocus();
        return;
    }
    try {
        // The count is stored only when the call returns. After an exception the operator is told
        // that nothing was registered, and the window stays open with the marks for another try.
        FQtdCadastrada = entrega::CadastrarSugestoesBairro(FConexao, nomes, Currency::deDouble(taxa));
    } catch (const std::exception& e) {
        Informar(QStringLiteral("Bairros"), QStringLiteral("Nenhum bairro foi cadastrado."),
                 erros::RegistrarErroOperador(e, QStringLiteral("TFSugestaoBairroRestV2.Cadastrar")));
        return;
    }
    accept();
}

// Each step can end the correction without a change: no row, the name prompt dismissed, a failed
// read of the register, a refused preparation or an unconfirmed question. The write to the
// customers comes only after all of them.
void TFSugestaoBairroRestV2::CorrigirGrafia() {
    if (FTabela.IsEmpty()) {
        aviso(QStringLiteral("Escolha na lista o bairro escrito errado."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    // The row is copied out before any dialog opens, so the rest of the method no longer depends
    // on the table's current position.
    entrega::TSugestaoBairro linha;
    linha.Chave = FTabela.FieldByName(QStringLiteral("chave")).AsString();
    linha.Nome = FTabela.FieldByName(QStringLiteral("nome")).AsString();
    linha.Clientes = int(FTabela.FieldByName(QStringLiteral("clientes")).AsInteger());
    // Starts as the current name and comes back edited; the length limit is the one for the
    // customer's neighbourhood.
    QString texto = linha.Nome;
    if (!PerguntarTexto(QStringLiteral("Corrigir bairro"), QStringLiteral("Nome certo do bairro"), texto,
                        entrega::TamanhoBairroCliente))
        return;
    QVector<entrega::TBairroCadastrado> cadastrados;
    try {
        cadastrados = entrega::BairrosCadastrados(FConexao);
    } catch (const std::exception& e) {
        aviso(erros::RegistrarErroOperador(e, QStringLiteral("TFSugestaoBairroRestV2.CorrigirGrafia")),
              mesa::TTomAvisoV2::taErro);
        return;
    }
    const auto c = entrega::PrepararCorrecaoBairro(cadastrados, linha, texto);
    // A refusal may come without an error text, in which case the correction ends quietly instead
    // of showing an empty warning.
    if (!c.Prosseguir) {
        if (!c.Erro.isEmpty())
            aviso(c.Erro, mesa::TTomAvisoV2::taAlerta);
        return;
    }
    if (!Confirmar(QStringLiteral("Corrigir bairro"), c.Pergunta, c.Detalhe))
        return;
    int n = 0;
    try {
        // The key, not the displayed name, is passed to tell which customers to change, since one
        // row can gather several spellings.
        n = entrega::CorrigirBairroClientes(FConexao, linha.Chave, c.NovoNome);
    } catch (const std::exception& e) {
        Informar(QStringLiteral("Corrigir bairro"), QStringLiteral("Nenhum cliente foi alterado."),
                 erros::RegistrarErroOperador(e, QStringLiteral("TFSugestaoBairroRestV2.CorrigirGrafia")));
        return;
    }
    // Reloading first takes the correction into the list; the notice follows so that it is the
    // last message shown.
    Carregar();
    aviso(entrega::AvisoCorrecaoBairro(n, c.NovoNome), mesa::TTomAvisoV2::taSucesso);
}

// The default fee is only a convenience: if it cannot be read, the exception is swallowed, the
// field keeps its content and the list still loads.
void TFSugestaoBairroRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    try {
        FTaxa->setText(FormatCurr(QStringLiteral("#,##0.00"), entrega::TaxaEntregaPadrao(FConexao)));
    } catch (const std::exception&) {
    }
    Carregar();
    FBusca->SetFocus();
}

// Enter or Down in the search moves to the grid, and returning true keeps the key from the edit.
// With an empty table the key follows its normal path.
bool TFSugestaoBairroRestV2::eventFilter(QObject* o, QEvent* e) {
    if (o == FBusca->EditNativo() && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) && !FTabela.IsEmpty()) {
            FGrade->setFocus();
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// Escape works in two steps. With "cen" in the search, the first press empties it and returns the
// focus there; the next one finds it empty and closes the window.
void TFSugestaoBairroRestV2::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        e->accept();
        if (!FBusca->Text().isEmpty()) {
            FBusca->setText(QString());
            // Called by hand so that FBusca_ and the filter are renewed in this same step.
            FBusca->OnChange(FBusca);
            FBusca->SetFocus();
        } else {
            reject();
        }
        return;
    case Qt::Key_F2:
        e->accept();
        CorrigirGrafia();
        return;
    default:
        TJanelaDialogoV2::keyPressEvent(e);
    }
}

// The modal result is ignored: the caller gets the count that Cadastrar stores, and spelling
// corrections are not part of it.
int TFSugestaoBairroRestV2::Executar(bd::Conexao& AConexao) {
    TFSugestaoBairroRestV2 f(AConexao);
    mesa_telas::ExibirModalV2(&f);
    return f.QtdCadastrada();
}

} // namespace mesalto::entrega_telas
