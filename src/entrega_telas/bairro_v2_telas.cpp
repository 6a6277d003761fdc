/*
 * Drives two modal dialogs over one connection: a searchable list of neighbourhoods with their
 * fees, and an editor for one of them. The list copies the database rows into an in-memory dataset
 * that feeds the grid, and the search filters only that copy. Commands act on the dataset's
 * current row, write through the entrega functions and then call Carregar, which reloads, filters,
 * puts the cursor back and repaints. The editor hands back the saved code, or 0, and the list uses
 * it to land on the saved row. Child dialogs are reached through function members that the list's
 * constructor fills.
 */
#include "entrega_telas/bairro_v2_telas.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/input.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/coluna.h"
#include "controles/grid/grid.h"
#include "entrega_telas/bairro_sugestao_v2_telas.h"
#include "entrega_telas/comum_telas.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "mesa_telas/registro_comandos_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

namespace {
// Two decimals with grouped thousands. showEvent uses it to fill the fee field, whose text Gravar
// later parses back with ValorMoedaDe.
QString Dinheiro(Currency v) { return FormatCurr(QStringLiteral("#,##0.00"), v); }
// Brings the four-argument dialog down to the three-argument shape that OnErro and Informar share,
// so it can stand in for either.
void InformarV2(const QString& t, const QString& m, const QString& d) {
    mesa_telas::TFConfirmarV2::Informar(t, m, d, QStringLiteral("Entendi"));
}
} // namespace

// ---------------------------------------------------------------- editor

TFCadastroBairroRestV2::TFCadastroBairroRestV2(bd::Conexao& AConexao, int ACodBairro, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Bairro"), QStringLiteral("#2E5C8A"), APai), FConexao(AConexao),
      FCodBairro(ACodBairro) {
    resize(520, 340);
    FNome = new controles::TEditC(Corpo());
    FNome->setRotulo(QStringLiteral("Nome do bairro"));
    FNome->setTextHint(QStringLiteral("como os clientes escrevem"));
    FNome->setMaxLength(100);
    FNome->setMinimumHeight(58);
    FTaxa = new controles::TEditC(Corpo());
    FTaxa->setRotulo(QStringLiteral("Taxa de entrega"));
    FTaxa->setMinimumHeight(58);
    FTaxa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* linha = new QHBoxLayout;
    linha->addWidget(FNome, 3);
    linha->addWidget(FTaxa, 1);
    LayoutCorpo()->addLayout(linha);
    auto* info = new QHBoxLayout;
    FQtd = Rotulo(QString(), 14, false, QStringLiteral("#1B1F24"), Corpo());
    // In rich text mode any markup in the label is interpreted, so AtualizarInfoClientes has to
    // escape both parts before joining them.
    FQtd->setTextFormat(Qt::RichText); // its figures in bold, escaped
    FQtdTexto = Rotulo(QString(), 14, false, QStringLiteral("#5C6470"), Corpo());
    FQtdTexto->hide();
    info->addWidget(FQtd, 1);
    LayoutCorpo()->addLayout(info);
    FGrafias = Rotulo(QString(), 12, false, QStringLiteral("#5C6470"), Corpo());
    FGrafias->setWordWrap(true);
    FGrafias->setMinimumHeight(40);
    LayoutCorpo()->addWidget(FGrafias);
    LayoutCorpo()->addStretch(1);
    BotaoCancelar()->setTexto(QStringLiteral("Cancelar"));
    BotaoCancelar()->setAtalho(QStringLiteral("ESC"));
    BotaoConfirmar()->setTexto(QStringLiteral("Gravar bairro"));
    // The dialog closes only when Gravar returns true; a refused or failed save leaves it open
    // with what was typed.
    BotaoConfirmar()->OnClick = [this] {
        if (Gravar())
            accept();
    };
    // Each change of the name recomputes the customer figures and removes a seal left by an
    // earlier refused save.
    FNome->OnChange = [this](controles::TEditC*) { AtualizarInfoClientes(); };
}

// Keeps the text as well as showing it, so UltimoAvisoDado can report the last notice.
void TFCadastroBairroRestV2::aviso(const QString& ATexto) {
    FUltimoAviso = ATexto;
    Aviso()->Mostrar(ATexto, controles::TTomAvisoC::taAlerta);
}

// Loads the data on the first show rather than in the constructor. Gravar validates against
// FCadastrados, which is empty until this has run.
void TFCadastroBairroRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    if (FCarregado)
        return;
    // Set before the queries, so showing the dialog again neither overwrites typed values nor
    // repeats a load that failed.
    FCarregado = true;
    try {
        FCadastrados = entrega::BairrosCadastrados(FConexao);
        FDosClientes = entrega::BairrosDosClientesPorChave(FConexao);
        // A code of 0 or less means a new neighbourhood: the name stays blank and the fee starts
        // at the configured default.
        if (FCodBairro <= 0) {
            FTaxa->setText(Dinheiro(entrega::TaxaEntregaPadrao(FConexao)));
            Titulo()->setTitulo(QStringLiteral("Novo bairro"));
            Titulo()->setMostrarPill(false);
        } else {
            // The coalesce turns a null name into an empty text and a null fee into 0, so the
            // fields need no null handling.
            const auto r = FConexao.executar(
                QStringLiteral("select coalesce(nome, ''), coalesce(taxa, 0) from bairro where codbairro = :c"),
                {{"c", FCodBairro}});
            // If the code no longer has a row, both fields stay empty.
            if (r.linhas()) {
                FNome->setText(entrega::NormalizarEspacosBairro(r.valor(0, 0).toString()));
                FTaxa->setText(Dinheiro(Currency::deDouble(r.valor(0, 1).toDouble())));
            }
            Titulo()->setTitulo(QStringLiteral("Bairro"));
            Titulo()->setTextoPill(FNome->Text());
            Titulo()->setMostrarPill(true);
        }
    } catch (const std::exception& ex) {
        aviso(erros::RegistrarErroOperador(ex, QStringLiteral("TFCadastroBairroRestV2.showEvent")));
    }
    // Outside the try, so the labels are set even when loading failed; the lookup then works on
    // whatever FDosClientes holds.
    AtualizarInfoClientes();
    FNome->SetFocus();
}

// Looks the typed name up in the map loaded by showEvent, so typing costs no database query. The
// result is kept in FInfo for callers and spread over the labels.
void TFCadastroBairroRestV2::AtualizarInfoClientes() {
    // The seal belongs to the name last refused; once the text changes it would accuse a name that
    // has not been checked.
    FNome->setTextoSelo(QString());
    const auto i = entrega::InfoClientesBairro(FDosClientes, FNome->Text());
    FInfo = i;
    // The figure goes in bold before its text, both escaped because the label renders HTML. With
    // no figure the label is emptied, which avoids a stray pair of bold tags.
    FQtd->setText(i.Qtd.isEmpty() ? QString() : QStringLiteral("<b>%1</b> %2").arg(i.Qtd.toHtmlEscaped(), i.QtdTexto.toHtmlEscaped()));
    FQtdTexto->setText(i.QtdTexto);
    FGrafias->setText(i.Grafias);
}

// Parses the fee, validates name and fee together, then writes. Each refusal returns false and
// puts the focus on the field to correct; only a completed write sets FCodGravado and returns
// true.
bool TFCadastroBairroRestV2::Gravar() {
    double taxa = 0;
    // A blank fee is accepted and counts as 0, because the parse is skipped and taxa keeps its
    // initial value. Text that cannot be read as money stops here, before validation.
    if (!FTaxa->Text().trimmed().isEmpty() && !controles::TInputC::ValorMoedaDe(FTaxa->Text(), taxa)) {
        aviso(QStringLiteral("Informe a taxa em reais."));
        FTaxa->SetFocus();
        return false;
    }
    const Currency t = Currency::deDouble(taxa);
    // FCodBairro goes along with the list so that the check can tell the record being edited from
    // the others. The list is the one read by showEvent, not a fresh query.
    const auto v = entrega::ValidarBairro(FCadastrados, FCodBairro, FNome->Text(), t);
    if (!v.ok()) {
        // The seal of a plain edit: the "absent" one only shows with a lookup dataset.
        if (v.JaExiste) {
            FNome->setCorSelo(controles::Paleta.Erro);
            FNome->setTextoSelo(QStringLiteral("JÁ EXISTE"));
        }
        aviso(v.Mensagem);
        (v.Campo == entrega::TCampoBairro::cbTaxa ? FTaxa : FNome)->SetFocus();
        return false;
    }
    try {
        // The returned code is what the list needs to find the row, above all for a new
        // neighbourhood, which had no code until now.
        FCodGravado = entrega::GravarBairroV2(FConexao, FCodBairro, FNome->Text(), t);
    } catch (const std::exception& ex) {
        // The operator error is registered first and its message becomes the detail text. OnErro
        // takes the place of the standard dialog when it is set.
        const QString msg = erros::RegistrarErroOperador(ex, QStringLiteral("TFCadastroBairroRestV2.Gravar"));
        (OnErro ? OnErro : InformarV2)(QStringLiteral("Bairro"), QStringLiteral("O bairro não foi gravado."), msg);
        return false;
    }
    return true;
}

void TFCadastroBairroRestV2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        // Clears the code so that CodGravado agrees with the cancelled result.
        FCodGravado = 0;
        reject();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

int TFCadastroBairroRestV2::Executar(bd::Conexao& AConexao, int ACodBairro) {
    TFCadastroBairroRestV2 f(AConexao, ACodBairro);
    // CodGravado is read only after acceptance, so every other way of closing the dialog gives 0.
    return mesa_telas::ExibirModalV2(&f) == QDialog::Accepted ? f.CodGravado() : 0;
}

// ---------------------------------------------------------------- list

TFListaBairroRestV2::TFListaBairroRestV2(bd::Conexao& AConexao, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Bairros e taxa de entrega"), QStringLiteral("#2E5C8A"), APai), FConexao(AConexao) {
    resize(1024, 700);
    // The order of these fields is a contract: Carregar appends its values by position as code,
    // name, fee, customers, spellings. A field added or moved here must be moved there too.
    FBairros.AdicionarCampo(QStringLiteral("codbairro"), dados::TipoCampo::Inteiro32);
    FBairros.AdicionarCampo(QStringLiteral("nome"), dados::TipoCampo::Texto, 100);
    FBairros.AdicionarCampo(QStringLiteral("taxa"), dados::TipoCampo::Flutuante);
    FBairros.AdicionarCampo(QStringLiteral("clientes"), dados::TipoCampo::Inteiro32);
    FBairros.AdicionarCampo(QStringLiteral("grafias"), dados::TipoCampo::Texto, 250);
    FBairros.Open();

    auto* topo = new QHBoxLayout;
    topo->addWidget(Rotulo(QStringLiteral("Bairro sem cadastro usa a taxa padrão"), 14, false, QStringLiteral("#1B1F24"), Corpo()));
    FTaxaPadrao = Rotulo(QString(), 14, true, QStringLiteral("#1B1F24"), Corpo());
    topo->addWidget(FTaxaPadrao);
    topo->addStretch(1);
    LayoutCorpo()->addLayout(topo);
    LayoutCorpo()->addWidget(Rotulo(QStringLiteral("é a da configuração; o cliente de um bairro desta lista leva a taxa do bairro"),
                                    12, false, QStringLiteral("#5C6470"), Corpo()));
    FBusca = new controles::TEditC(Corpo());
    FBusca->setTextHint(QStringLiteral("Buscar bairro"));
    FBusca->setMostrarLimpar(true);
    FBusca->setMinimumHeight(40);
    LayoutCorpo()->addWidget(FBusca);

    FGrade = new controles::TDBGridCv2(Corpo());
    FGrade->SetDensidade(controles::dnCompacta);
    FGrade->SetZebrada(true);
    FGrade->SetAlturaLinha(44);
    FGrade->SetSelecao(controles::seUnica);
    FGrade->SetRealcarSobMouse(true);
    FGrade->SetEstiloCabecalho(controles::ecAcento);
    FGrade->SetPreencherLargura(true);
    auto* nome = FGrade->Acrescentar(QStringLiteral("nome"), controles::tcTexto, 440, QStringLiteral("Bairro"));
    nome->SetNegrito(true);
    // The spellings used by customers appear as a second line under the name. The search reads
    // them too, so a match on a spelling is visible in the row.
    nome->SetCampoSubtexto(QStringLiteral("grafias"));
    nome->SetElastica(true);
    auto* taxa = FGrade->Acrescentar(QStringLiteral("taxa"), controles::tcValor, 160, QStringLiteral("Taxa de entrega"));
    taxa->SetMoeda(true);
    taxa->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    auto* cli = FGrade->Acrescentar(QStringLiteral("clientes"), controles::tcTexto, 110, QStringLiteral("Clientes"));
    cli->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The action column is bound to the code field and has no title; its actions are told apart by
    // name. "editar" and "excluir" must stay equal to the strings compared in OnAcao.
    auto* acoes = FGrade->Acrescentar(QStringLiteral("codbairro"), controles::tcAcoes, 90, QString());
    acoes->SetTitulo(QString());
    acoes->Acoes().Acrescentar(controles::icLapis, QStringLiteral("editar"), QStringLiteral("Alterar o bairro (Enter)"),
                               {}, controles::ebSutil);
    acoes->Acoes().Acrescentar(controles::icLixeira, QStringLiteral("excluir"),
                               QStringLiteral("Excluir o bairro (Del)"), {}, controles::ebSutil);
    FGrade->SetDataSource(&FBairros);
    FGrade->OnAcao = [this](controles::TDBGridCv2*, controles::TColunaGridCv2*, controles::TAcaoGridCv2* a) {
        if (a->Nome == QLatin1String("editar"))
            Alterar();
        else if (a->Nome == QLatin1String("excluir"))
            Excluir();
    };
    FGrade->OnDblClick = [this](controles::TDBGridCv2*) { Alterar(); };
    // Enter and Delete pressed in the grid are taken by eventFilter before the grid handles them
    // itself.
    FGrade->installEventFilter(this);
    LayoutCorpo()->addWidget(FGrade, 1);

    auto* barra = new QHBoxLayout;
    // The position in this table is the index into FBotoes used by the click handlers below and by
    // Pintar. Inserting an entry in the middle would rewire the buttons after it.
    const std::pair<const char*, const char*> botoes[] = {{"Novo bairro", "F2"}, {"Alterar", "Enter"}, {"Excluir", "Del"},
                                                          {"Sugestões", "F6"},   {"Atualizar", "F5"}, {"Reajustar taxa", "F7"}};
    for (const auto& [texto, tecla] : botoes) {
        auto* b = new controles::TBotaoFocoC(Corpo());
        // The captions contain accented letters and are decoded as UTF-8; the key names are plain
        // ASCII.
        b->setTexto(QString::fromUtf8(texto));
        b->setAtalho(QString::fromLatin1(tecla));
        b->setEstilo(QString::fromUtf8(texto) == QStringLiteral("Excluir") ? controles::ebPerigo : controles::ebSecundario);
        b->setMinimumHeight(44);
        barra->addWidget(b);
        FBotoes << b;
    }
    LayoutCorpo()->addLayout(barra);
    FBotoes[0]->OnClick = [this] { Novo(); };
    FBotoes[1]->OnClick = [this] { Alterar(); };
    FBotoes[2]->OnClick = [this] { Excluir(); };
    FBotoes[3]->OnClick = [this] { Sugestoes(); };
    FBotoes[4]->OnClick = [this] { Carregar(); };
    FBotoes[5]->OnClick = [this] { ReajustarTaxa(); };
    BotaoCancelar()->hide();
    BotaoConfirmar()->hide();

    // The lambda reads FBuscaChave each time it runs, not when it is installed. It rebuilds only
    // the two columns that the search rule needs.
    FBairros.DefinirFiltro(QStringLiteral("busca"), [this](const dados::Registro& r) {
        entrega::TLinhaBairroV2 l;
        l.Nome = r.valor(QStringLiteral("nome")).toString();
        l.Grafias = r.valor(QStringLiteral("grafias")).toString();
        return entrega::BairroPassaNaBusca(l, FBuscaChave);
    });
    FBusca->OnChange = [this](controles::TEditC*) { Filtrar(); };
    // The filter goes on the inner native editor, the object that eventFilter compares against.
    FBusca->EditNativo()->installEventFilter(this);

    AbrirEditor = [this](int cod) { return TFCadastroBairroRestV2::Executar(FConexao, cod); };
    AbrirSugestoes = [this] { return TFSugestaoBairroRestV2::Executar(FConexao); };
    // The confirm button is worded for deletion, the only command that asks through this function.
    Confirmar = [](const QString& t, const QString& p, const QString& d) {
        return mesa_telas::TFConfirmarV2::Executar(t, p, QStringLiteral("Excluir"), d, true, QStringLiteral("Voltar"));
    };
    PedirTaxa = [](const QString& t, const QString& p, double& v) { return controles::TInputC::Moeda(t, p, v, 0, 0); };
    Informar = InformarV2;
}

// Matches by prefix because Pintar appends a count: "Sugestões" still finds the button when it
// reads "Sugestões (3)". The first match wins, and null is returned when there is none.
controles::TBotaoFocoC* TFListaBairroRestV2::Botao(const QString& ATexto) const {
    for (auto* b : FBotoes)
        if (b->Texto().startsWith(ATexto))
            return b;
    return nullptr;
}

void TFListaBairroRestV2::aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom) {
    FUltimoAviso = ATexto;
    Aviso()->Mostrar(ATexto, TomC(ATom));
}

// Code of the current row, or 0 when the dataset is empty; the commands treat 0 as nothing chosen.
int TFListaBairroRestV2::CodAtual() const {
    return FBairros.IsEmpty() ? 0 : int(FBairros.FieldByName(QStringLiteral("codbairro")).AsInteger());
}

// Reloads from the database and puts the cursor on ACodBairro. A value below 1 means stay on the
// current row, whose code must be taken before the dataset is emptied.
void TFListaBairroRestV2::Carregar(int ACodBairro) {
    if (ACodBairro < 1)
        ACodBairro = CodAtual();
    try {
        // If this throws, FLista and the dataset are still untouched, so the old rows stay on
        // screen under the error notice.
        FLista = entrega::CarregarListaBairros(FConexao);
    } catch (const std::exception& e) {
        aviso(erros::RegistrarErroOperador(e, QStringLiteral("TFListaBairroRestV2.Carregar")),
              mesa::TTomAvisoV2::taErro);
        return;
    }
    FTaxaPadrao->setText(entrega::TextoTaxaBairro(FLista.TaxaPadrao));
    FBairros.EmptyDataSet();
    for (const auto& l : FLista.Linhas)
        FBairros.AppendRecord({l.CodBairro, l.Nome, l.Taxa.paraDouble(), l.Clientes, l.Grafias});
    // Reads the search box again, so a reload keeps the search the user had typed.
    Filtrar();
    // Falls back to the first row when there is no code to seek or Locate cannot find it, as after
    // a deletion.
    if (ACodBairro < 1 || !FBairros.Locate(QStringLiteral("codbairro"), ACodBairro))
        FBairros.First();
    Pintar();
}

// Recomputes the key before the filter is defined again, since the filter compares against that
// member. ChaveBairro turns the typed text into the same kind of key that the matching rule
// expects. The messages for an empty grid depend on the typed text as well.
void TFListaBairroRestV2::Filtrar() {
    FBuscaChave = entrega::ChaveBairro(FBusca->Text());
    FBairros.DefinirFiltro(QStringLiteral("busca"), [this](const dados::Registro& r) {
        entrega::TLinhaBairroV2 l;
        l.Nome = r.valor(QStringLiteral("nome")).toString();
        l.Grafias = r.valor(QStringLiteral("grafias")).toString();
        return entrega::BairroPassaNaBusca(l, FBuscaChave);
    });
    const auto vazio = entrega::TextoListaBairroVazia(FBusca->Text());
    FGrade->SetTextoVazio(vazio.value(0));
    FGrade->SetSubtextoVazio(vazio.value(1));
    Pintar();
}

// Refreshes what depends on both sources: the title counts every loaded line in FLista, whatever
// the search, while the buttons that need a row follow the dataset.
void TFListaBairroRestV2::Pintar() {
    Titulo()->setTextoPill(QStringLiteral("%1 bairros").arg(FLista.Linhas.size()));
    Titulo()->setMostrarPill(true);
    FBotoes[3]->setTexto(FLista.QtdSugestoes > 0 ? QStringLiteral("Sugestões (%1)").arg(FLista.QtdSugestoes)
                                                 : QStringLiteral("Sugestões"));
    const bool linha = !FBairros.IsEmpty();
    FBotoes[1]->setEnabled(linha);
    FBotoes[2]->setEnabled(linha);
    FBotoes[5]->setEnabled(linha);
    FGrade->viewport()->update();
}

// Passes 0 to ask the editor for a blank record. A returned 0 means cancelled, and then nothing is
// reloaded.
void TFListaBairroRestV2::Novo() {
    const int cod = AbrirEditor ? AbrirEditor(0) : 0;
    if (cod > 0) {
        Carregar(cod);
        aviso(QStringLiteral("Bairro cadastrado."), mesa::TTomAvisoV2::taSucesso);
    }
}

void TFListaBairroRestV2::Alterar() {
    const int atual = CodAtual();
    if (atual <= 0) {
        aviso(QStringLiteral("Escolha um bairro na lista."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    const int cod = AbrirEditor ? AbrirEditor(atual) : 0;
    if (cod > 0) {
        Carregar(cod);
        aviso(QStringLiteral("Bairro gravado."), mesa::TTomAvisoV2::taSucesso);
    }
}

void TFListaBairroRestV2::Excluir() {
    const int cod = CodAtual();
    if (cod <= 0) {
        aviso(QStringLiteral("Escolha um bairro na lista."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    // Name and customer count are taken from the row for the question, which also mentions the
    // default fee those customers would fall back to.
    const QString nome = FBairros.FieldByName(QStringLiteral("nome")).AsString();
    const int clientes = int(FBairros.FieldByName(QStringLiteral("clientes")).AsInteger());
    if (!Confirmar(QStringLiteral("Excluir bairro"), QStringLiteral("Excluir o bairro ") + nome + QStringLiteral("?"),
                   entrega::DetalheExclusaoBairro(clientes, FLista.TaxaPadrao)))
        return;
    try {
        entrega::ExcluirBairro(FConexao, cod);
    } catch (const std::exception& e) {
        Informar(QStringLiteral("Excluir bairro"), QStringLiteral("O bairro não foi excluído."),
                 erros::RegistrarErroOperador(e, QStringLiteral("TFListaBairroRestV2.Excluir")));
        return;
    }
    // The dataset still holds the deleted row, so the next one can be read from it. With codes 3,
    // 5 and 8, deleting 5 moves to 8 and Carregar(8) selects it. Deleting 8 leaves the cursor
    // where it was, proximo becomes 0, and Carregar(-1) looks for the vanished 8 and ends on the
    // first row.
    FBairros.Next();
    const int proximo = CodAtual() == cod ? 0 : CodAtual();
    Carregar(proximo > 0 ? proximo : -1);
    aviso(QStringLiteral("Bairro excluído."), mesa::TTomAvisoV2::taSucesso);
}

// Changes one fee value everywhere it is used, not just in the selected row. The row only supplies
// the old value: if it charges 5.00, the neighbourhoods charging 5.00 move to the new fee.
void TFListaBairroRestV2::ReajustarTaxa() {
    const int cod = CodAtual();
    if (cod <= 0) {
        aviso(QStringLiteral("Escolha na lista um bairro com a taxa que vai mudar."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    const Currency de = Currency::deDouble(FBairros.FieldByName(QStringLiteral("taxa")).AsFloat());
    // Counts over FLista rather than the dataset, so rows hidden by the search are included in the
    // number the user is asked about.
    const int n = entrega::QtdBairrosComTaxa(FLista.Linhas, de);
    // The prompt opens with the current fee and writes the answer back into v.
    double v = de.paraDouble();
    if (!PedirTaxa(QStringLiteral("Reajustar taxa"), entrega::PerguntaReajusteTaxa(n, de), v))
        return;
    const Currency para = Currency::deDouble(v);
    // Entering the same fee again ends quietly, with no write and no notice.
    if (!entrega::TaxaMudou(de, para))
        return;
    int r = 0;
    try {
        r = entrega::ReajustarTaxaBairros(FConexao, de, para);
    } catch (const std::exception& e) {
        Informar(QStringLiteral("Reajustar taxa"), QStringLiteral("A taxa não foi alterada."),
                 erros::RegistrarErroOperador(e, QStringLiteral("TFListaBairroRestV2.ReajustarTaxa")));
        return;
    }
    Carregar(cod);
    aviso(entrega::AvisoReajusteTaxa(r, de, para), mesa::TTomAvisoV2::taSucesso);
}

void TFListaBairroRestV2::Sugestoes() {
    const int k = AbrirSugestoes ? AbrirSugestoes() : 0;
    // Reloads even when nothing was registered, because that dialog can also correct how customers
    // write a neighbourhood, which changes the counts and spellings here.
    Carregar();
    if (k == 1)
        aviso(QStringLiteral("1 bairro cadastrado."), mesa::TTomAvisoV2::taSucesso);
    else if (k > 1)
        aviso(QStringLiteral("%1 bairros cadastrados.").arg(k), mesa::TTomAvisoV2::taSucesso);
}

// Unlike the editor, the list loads again every time it is shown.
void TFListaBairroRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    Carregar();
    FBusca->SetFocus();
}

bool TFListaBairroRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Enter or Down in the search box moves to the grid, but only when there is a row to land
        // on. Otherwise the key follows its normal course.
        if (o == FBusca->EditNativo() && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) &&
            !FBairros.IsEmpty()) {
            FGrade->setFocus();
            return true;
        }
        if (o == FGrade) {
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                Alterar();
                // Returning true consumes the key, so the grid does not act on it as well.
                return true;
            }
            if (k == Qt::Key_Delete) {
                Excluir();
                return true;
            }
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

void TFListaBairroRestV2::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        e->accept();
        // Escape works in two steps: with text in the search box it clears the search and keeps
        // the dialog open, and only with an empty box does it close.
        if (!FBusca->Text().isEmpty()) {
            FBusca->setText(QString());
            // Called directly so that the rows are refiltered without relying on setText to fire
            // OnChange.
            Filtrar();
            FBusca->SetFocus();
        } else {
            reject();
        }
        return;
    case Qt::Key_F2: e->accept(); Novo(); return;
    case Qt::Key_F5: e->accept(); Carregar(); return;
    case Qt::Key_F6: e->accept(); Sugestoes(); return;
    case Qt::Key_F7: e->accept(); ReajustarTaxa(); return;
    default: TJanelaDialogoV2::keyPressEvent(e);
    }
}

void TFListaBairroRestV2::Executar(bd::Conexao& AConexao) {
    TFListaBairroRestV2 f(AConexao);
    mesa_telas::ExibirModalV2(&f);
}

// The stored command captures a pointer to the connection, which therefore has to outlive the
// registration. A new dialog is built each time the command runs.
void InstalarListaBairroV2(bd::Conexao& AConexao) {
    bd::Conexao* c = &AConexao;
    mesa_telas::RegistroComandosV2().Registrar(QStringLiteral("bairros"), [c] { TFListaBairroRestV2::Executar(*c); }, true);
}

} // namespace mesalto::entrega_telas
