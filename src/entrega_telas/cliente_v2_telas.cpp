/*
 * Finds a customer while the operator types, and registers or alters one, handing the code back to
 * the payment and delivery screens. The picker searches through FPesquisa, whose results arrive in
 * a callback that refills an in-memory list; choosing and altering first wait for a search still
 * pending. Nobody found, or F4, opens the entry form with the searched text filled in, and a code
 * returned from it closes the picker too. Both dialogs keep their answer in FCodCliente, which
 * Executar returns only after acceptance, and 0 otherwise.
 */
#include "entrega_telas/cliente_v2_telas.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/grid/coluna.h"
#include "controles/grid/data.h"
#include "controles/grid/grid.h"
#include "entrega/bairro_regras.h"
#include "entrega/lancamento_entrega_v2.h"
#include "entrega_telas/comum_telas.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "mesa_telas/toque_campo.h"
#include "pagamento_telas/regras_pagamento_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/texto_busca.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

namespace {
// One index runs through the whole entry form: these captions, the constants below, CampoDoIndice,
// the grid positions and the value arrays in showEvent and Gravar share the same order. A field
// inserted in one of them alone would put values under the wrong caption.
const char* const RotulosCliente[] = {"Nome do cliente", "Endereço", "Número", "Complemento", "Bairro",
                                      "Telefone", "Celular", "CPF / CNPJ", "Observação"};
enum { cNome, cEndereco, cNumero, cComplemento, cBairro, cTelefone, cCelular, cDocumento, cObservacao };
using entrega::TCampoClienteV2;
// There is no range check; callers stay between 0 and cObservacao.
TCampoClienteV2 CampoDoIndice(int i) {
    static const TCampoClienteV2 campos[] = {TCampoClienteV2::ccNome,        TCampoClienteV2::ccEndereco,
                                             TCampoClienteV2::ccNumero,      TCampoClienteV2::ccComplemento,
                                             TCampoClienteV2::ccBairro,      TCampoClienteV2::ccTelefone,
                                             TCampoClienteV2::ccCelular,     TCampoClienteV2::ccDocumento,
                                             TCampoClienteV2::ccObservacao};
    return campos[i];
}
// Turns the field named by a failed validation into the control that gets the focus. A field with
// no control here falls back to the name.
int IndiceDoCampo(TCampoClienteV2 c) {
    for (int i = 0; i <= cObservacao; ++i)
        if (CampoDoIndice(i) == c)
            return i;
    return cNome;
}
} // namespace

// ---------------------------------------------------------------- entry form

TFCadastrarClienteRestV2::TFCadastrarClienteRestV2(bd::Conexao& AConexao, const QString& ATelefone, const QString& ANome,
                                                   int ACodAlterar, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Cadastrar cliente"), QStringLiteral("#2E5C8A"), APai), FConexao(AConexao),
      FCodAlterar(ACodAlterar), FTelefone(ATelefone), FNome(ANome) {
    resize(720, 560);
    // The suggestions live in memory: the name that is picked, the key that typing is compared
    // with and the fee as display text.
    FBairros.AdicionarCampo(QStringLiteral("nome"), dados::TipoCampo::Texto, 100);
    FBairros.AdicionarCampo(QStringLiteral("chave"), dados::TipoCampo::Texto, 100);
    FBairros.AdicionarCampo(QStringLiteral("taxatexto"), dados::TipoCampo::Texto, 20);
    FBairros.Open();
    try {
        FCadastrados = entrega::BairrosCadastrados(FConexao);
        for (const auto& b : FCadastrados)
            FBairros.AppendRecord({b.Nome, b.Chave, entrega::TextoTaxaBairro(b.Taxa)});
    } catch (const std::exception&) {
        // Without the list the form works without suggestions.
        FCadastrados.clear();
        // The code below tests for a closed set and then leaves the suggestions off. Emptying
        // FCadastrados as well keeps the two in step when the failure comes halfway through the
        // loop.
        FBairros.Close();
    }
    // The filter reads FBuscaBairro when it runs. An empty search lets every row through, and a
    // typed key may match anywhere in the stored one, not just at its start.
    FBairros.DefinirFiltro(QStringLiteral("busca"), [this](const dados::Registro& r) {
        return FBuscaBairro.isEmpty() || r.valor(QStringLiteral("chave")).toString().contains(FBuscaBairro);
    });

    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(12);
    grade->setVerticalSpacing(8);
    // Row, column and column span by field index. Cell (4, 0) is absent because the birth date
    // goes there, beside the document at {4, 1, 1}.
    const int posicoes[][3] = {{0, 0, 2}, {1, 0, 1}, {1, 1, 1}, {2, 0, 1}, {2, 1, 1}, {3, 0, 1}, {3, 1, 1}, {4, 1, 1}, {5, 0, 2}};
    for (int i = 0; i < 9; ++i) {
        auto* e = new controles::TEditC(Corpo());
        e->setRotulo(QString::fromUtf8(RotulosCliente[i]));
        e->setMinimumHeight(58);
        grade->addWidget(e, posicoes[i][0], posicoes[i][1], 1, posicoes[i][2]);
        FCampos << e;
    }
    // Each field stops at its column's size, and its counter ("41 / 100")
    // shows how much is left: nothing typed is cut on its way.
    for (int i = 0; i < FCampos.size(); ++i) {
        if (i == cBairro)
            continue;
        FCampos[i]->setMaxLength(entrega::LimiteCampoClienteV2(CampoDoIndice(i)));
        FCampos[i]->setMostrarContador(true);
    }
    // Longer than the column: a registered name typed in full still matches
    // (the registered spelling is what is stored).
    FCampos[cBairro]->setMaxLength(100);
    FNascimento = new controles::TDataC(Corpo());
    FNascimento->setRotulo(QStringLiteral("Nascimento"));
    FNascimento->setMinimumHeight(58);
    grade->addWidget(FNascimento, 4, 0);
    LayoutCorpo()->addLayout(grade);
    LayoutCorpo()->addStretch(1);

    auto* bairro = FCampos[cBairro];
    if (FBairros.Active()) {
        bairro->setDataSourceSugestoes(&FBairros);
        bairro->setCamposSugestoes(QStringLiteral("nome;taxatexto"));
        bairro->setCampoChaveSugestoes(QStringLiteral("nome"));
    }
    // Reacts only to typing: text set by code comes without focus or with FEscolhendoBairro
    // raised. Otherwise loading a customer could open the suggestions by itself.
    bairro->OnChange = [this](controles::TEditC* e) {
        if (FEscolhendoBairro || !FBairros.Active() || !e->Focused())
            return;
        // Set before the filter is defined again, since the filter compares against it. Typed text
        // goes through ChaveBairro because the rows are matched by key, not by displayed name.
        FBuscaBairro = entrega::ChaveBairro(e->Text());
        FBairros.DefinirFiltro(QStringLiteral("busca"), [this](const dados::Registro& r) {
            return FBuscaBairro.isEmpty() || r.valor(QStringLiteral("chave")).toString().contains(FBuscaBairro);
        });
        if (FBuscaBairro.isEmpty())
            e->EsconderSugestoes();
        else
            e->MostrarSugestoes();
    };
    bairro->OnEscolherSugestao = [this](controles::TEditC* e, const QString& chave) {
        // The field still has the focus here, so the flag is what stops a change raised by setText
        // from opening the suggestions again right after one was picked.
        FEscolhendoBairro = true;
        e->setText(chave);
        FEscolhendoBairro = false;
        e->EsconderSugestoes();
        if (FCampos[cTelefone]->isEnabled())
            FCampos[cTelefone]->SetFocus();
    };

    BotaoCancelar()->setTexto(QStringLiteral("Cancelar"));
    BotaoCancelar()->setAtalho(QStringLiteral("Esc"));
    BotaoConfirmar()->setTexto(QStringLiteral("Gravar"));
    BotaoConfirmar()->setAtalho(QStringLiteral("F3"));
    BotaoConfirmar()->OnClick = [this] { Gravar(); };
    // By touch every field is typed on the on-screen keyboard, the numbers
    // on the keypad.
    for (int i = 0; i < FCampos.size(); ++i) {
        // Just these two get the integer keypad. "Número" and "CPF / CNPJ" stay on the text
        // keyboard, which also takes letters and punctuation.
        const bool numero = i == cTelefone || i == cCelular;
        const QString rotulo = QString::fromUtf8(RotulosCliente[i]);
        mesa_telas::DigitarAoTocar(FCampos[i], {rotulo, rotulo,
                                                numero ? mesa_telas::TTipoToqueV2::Inteiro : mesa_telas::TTipoToqueV2::Texto,
                                                0, {}});
    }
}

// The caption must match exactly, accents included. Without a match the result is nullptr, so
// callers need to test it.
controles::TEditC* TFCadastrarClienteRestV2::Campo(const QString& ARotulo) const {
    for (int i = 0; i < FCampos.size(); ++i)
        if (QString::fromUtf8(RotulosCliente[i]) == ARotulo)
            return FCampos[i];
    return nullptr;
}

void TFCadastrarClienteRestV2::aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom) {
    FUltimoAviso = ATexto;
    Aviso()->Mostrar(ATexto, TomC(ATom));
}

void TFCadastrarClienteRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    // Loading happens on the first show alone; repeating it would overwrite what the operator has
    // typed since.
    if (FCarregado)
        return;
    FCarregado = true;
    if (FCodAlterar > 0) {
        Titulo()->setTitulo(QStringLiteral("Alterar cliente"));
        BotaoConfirmar()->setTexto(QStringLiteral("Gravar alterações"));
        std::optional<entrega::TClienteV2> k;
        // An exception and a customer that does not exist both leave k empty and end in the same
        // notice.
        try {
            k = entrega::LerClienteV2(FConexao, FCodAlterar);
        } catch (const std::exception&) {
        }
        if (!k) {
            aviso(QStringLiteral("Cliente não encontrado."), mesa::TTomAvisoV2::taErro);
        } else {
            const QString v[] = {k->Nome, k->Logradouro, k->Numero, k->Complemento, k->Bairro,
                                 k->Telefone, k->Celular, k->CnpjCpf, k->Observacao};
            // Keeps the suggestions closed while the texts are filled in. FBairroLido remembers
            // the neighbourhood as it was read, so that Gravar can tell whether the operator
            // changed it.
            FEscolhendoBairro = true;
            FBairroLido = k->Bairro;
            for (int i = 0; i < 9; ++i)
                FCampos[i]->setText(v[i]);
            FEscolhendoBairro = false;
            // The control takes a date with a time, so midnight is added here and Gravar takes
            // only the date back.
            if (k->Nascimento.isValid())
                FNascimento->setValor(QDateTime(k->Nascimento, QTime(0, 0)));
        }
        FCampos[cNome]->SetFocus();
    } else {
        // Focus goes to the first thing missing. A search by name, say "Maria", arrives with the
        // name filled in and starts at the address; a search by telephone has no name and starts
        // there.
        FCampos[cNome]->setText(FNome);
        // The number searched for goes to the field it is: a mobile to "Celular".
        FCampos[entrega::EhNumeroCelular(FTelefone) ? cCelular : cTelefone]->setText(FTelefone);
        (FNome.trimmed().isEmpty() ? FCampos[cNome] : FCampos[cEndereco])->SetFocus();
    }
}

// Validates, offers a similar customer and only then writes, so nothing reaches the database
// before the operator has answered.
void TFCadastrarClienteRestV2::Gravar() {
    entrega::TClienteV2 k;
    k.CodCliente = FCodAlterar > 0 ? FCodAlterar : 0;
    // Pointers in caption order let one loop copy the controls into the record.
    QString* v[] = {&k.Nome, &k.Logradouro, &k.Numero, &k.Complemento, &k.Bairro,
                    &k.Telefone, &k.Celular, &k.CnpjCpf, &k.Observacao};
    for (int i = 0; i < 9; ++i)
        *v[i] = FCampos[i]->Text();
    // A blank or invalid date leaves k.Nascimento as TClienteV2 starts it.
    if (!FNascimento->Vazio() && FNascimento->Valor().isValid())
        k.Nascimento = FNascimento->Valor().date();
    // The neighbourhood is checked only after the general rules pass, so one problem is reported
    // at a time. Both sides of its comparison are trimmed: changing "Centro" to "Centro " counts
    // as no change and skips that check.
    auto val = entrega::ValidarClienteV2(k);
    // A new neighbourhood is picked from the registered ones (the fee comes
    // from there); an old customer's own stays as it was until changed.
    if (val.ok() && (FCodAlterar <= 0 || k.Bairro.trimmed() != FBairroLido.trimmed()))
        val = entrega::ValidarBairroClienteV2(FCadastrados, k.Bairro);
    if (!val.ok()) {
        aviso(val.Mensagem, mesa::TTomAvisoV2::taAlerta);
        FCampos[IndiceDoCampo(val.Campo)]->SetFocus();
        return;
    }
    try {
        // A new customer whose name or telephone another already has: that
        // one is offered first; going back and saving again registers anyway.
        const QString assinatura = ChaveBusca(k.Nome.trimmed()) + u'|' + k.Telefone.trimmed() + u'|' + k.Celular.trimmed();
        // The signature remembers which values the operator has already been warned about. Saving
        // again with the same name and numbers goes on to the write, while changing one of them
        // repeats the search. With all three blank it still holds its two separators.
        if (FCodAlterar <= 0 && assinatura != FParecidoAvisado) {
            const auto parecidos = entrega::ClientesParecidos(FConexao, k.Nome, k.Telefone, k.Celular);
            if (!parecidos.isEmpty()) {
                // Only the first match is offered, even when several were found.
                const auto& p = parecidos.front();
                const QString texto = entrega::TextoClienteParecido(p);
                // OnParecido, when set, answers in place of the confirmation dialog; true means
                // that the existing customer is used.
                auto perguntar = OnParecido ? OnParecido : [](const QString& t, const QString& m, const QString& d) {
                    return mesa_telas::TFConfirmarV2::Executar(t, m, QStringLiteral("Usar este cliente"), d, false,
                                                                QStringLiteral("Voltar ao cadastro"));
                };
                if (perguntar(QStringLiteral("Cliente já cadastrado"), texto,
                              QStringLiteral("Usar este cliente leva o pedido para o cadastro que já existe."))) {
                    // Nothing typed is saved on this path: the dialog is accepted with the
                    // existing customer's code.
                    FCodCliente = p.CodCliente;
                    accept();
                    return;
                }
                FParecidoAvisado = assinatura;
                aviso(texto + QStringLiteral(" Gravar de novo cadastra outro cliente."), mesa::TTomAvisoV2::taAlerta);
                return;
            }
        }
        FCodCliente = entrega::GravarClienteV2(FConexao, k, FCadastrados);
    } catch (const std::exception& e) {
        // The exception came before FCodCliente was assigned, so it keeps its value. The return
        // below leaves the window open with the fields as typed, and the operator can save again.
        const QString msg = erros::RegistrarErroOperador(e, QStringLiteral("TFCadastrarClienteRestV2.Gravar"));
        if (OnErro)
            OnErro(QStringLiteral("Cliente"), QStringLiteral("O cliente não foi gravado."), msg);
        else
            mesa_telas::TFConfirmarV2::Informar(QStringLiteral("Cliente"), QStringLiteral("O cliente não foi gravado."), msg,
                                                QStringLiteral("Entendi"));
        return;
    }
    accept();
}

// F3 saves from wherever the focus is, provided the focused control lets the key through. Esc
// zeroes the code before rejecting, so FCodCliente names no customer after giving up.
void TFCadastrarClienteRestV2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F3) {
        e->accept();
        Gravar();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        FCodCliente = 0;
        reject();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

// The code may belong to a new customer, an altered one or an existing one accepted instead of
// registering; callers get no sign of which.
int TFCadastrarClienteRestV2::Executar(bd::Conexao& AConexao, const QString& ATelefone, const QString& ANome,
                                       int ACodAlterar) {
    TFCadastrarClienteRestV2 f(AConexao, ATelefone, ANome, ACodAlterar);
    return mesa_telas::ExibirModalV2(&f) == QDialog::Accepted ? f.CodCliente() : 0;
}

// ---------------------------------------------------------------- picker

TFSelecionarClienteRestV2::TFSelecionarClienteRestV2(bd::Conexao& AConexao, const QString& ABusca, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Selecionar cliente"), QStringLiteral("#2E5C8A"), APai), FConexao(AConexao),
      FPesquisa(std::make_unique<entrega::TBuscaClientesV2>(AConexao.parametros())), FBuscaInicial(ABusca) {
    // The search object is built from the connection's parameters, while the connection itself is
    // kept for the entry form.
    resize(1000, 640);
    // mostrar appends its rows by position, so a column added or moved here needs its value at the
    // same place there.
    FClientes.AdicionarCampo(QStringLiteral("codcliente"), dados::TipoCampo::Inteiro32);
    FClientes.AdicionarCampo(QStringLiteral("nome"), dados::TipoCampo::Texto, 80);
    FClientes.AdicionarCampo(QStringLiteral("endereco"), dados::TipoCampo::Texto, 140);
    FClientes.AdicionarCampo(QStringLiteral("apoio"), dados::TipoCampo::Texto, 160);
    FClientes.AdicionarCampo(QStringLiteral("telefone"), dados::TipoCampo::Texto, 20);
    FClientes.AdicionarCampo(QStringLiteral("celular"), dados::TipoCampo::Texto, 20);
    FClientes.AdicionarCampo(QStringLiteral("historico"), dados::TipoCampo::Texto, 30);
    FClientes.Open();

    LayoutCorpo()->addWidget(Rotulo(QStringLiteral("Enter num número que não existe abre o cadastro, já preenchido"), 12,
                                    false, QStringLiteral("#5C6470"), Corpo()));
    FBusca = new controles::TEditC(Corpo());
    FBusca->setRotulo(QStringLiteral("Telefone, celular, nome ou endereço"));
    FBusca->setTextHint(QStringLiteral("digite para procurar"));
    FBusca->setMinimumHeight(58);
    LayoutCorpo()->addWidget(FBusca);

    FGrade = new controles::TDBGridCv2(Corpo());
    FGrade->SetDensidade(controles::dnCompacta);
    FGrade->SetZebrada(true);
    FGrade->SetTextoVazio(QStringLiteral("Digite para procurar"));
    FGrade->SetSubtextoVazio(QStringLiteral("telefone, celular, nome ou endereço"));
    auto* cod = FGrade->Acrescentar(QStringLiteral("codcliente"), controles::tcTexto, 70, QStringLiteral("Código"));
    cod->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    FGrade->Acrescentar(QStringLiteral("nome"), controles::tcTexto, 220, QStringLiteral("Nome"));
    auto* end = FGrade->Acrescentar(QStringLiteral("endereco"), controles::tcTexto, 300, QStringLiteral("Endereço"));
    // apoio has no column of its own: it appears as the subtext of the address.
    end->SetCampoSubtexto(QStringLiteral("apoio"));
    end->SetElastica(true);
    FGrade->Acrescentar(QStringLiteral("telefone"), controles::tcTexto, 120, QStringLiteral("Telefone"));
    FGrade->Acrescentar(QStringLiteral("celular"), controles::tcTexto, 120, QStringLiteral("Celular"));
    FGrade->Acrescentar(QStringLiteral("historico"), controles::tcTexto, 120, QStringLiteral("Pedidos"));
    FGrade->SetDataSource(&FClientes);
    FGrade->OnDblClick = [this](controles::TDBGridCv2*) { Escolher(); };
    FGrade->installEventFilter(this);
    LayoutCorpo()->addWidget(FGrade, 1);

    // The base dialog's cancel button is reused for "Cliente novo". setCancel(false) goes with
    // that change of role, and leaving the picker is done by "Desistir" or Esc.
    BotaoCancelar()->setTexto(QStringLiteral("Cliente novo"));
    BotaoCancelar()->setAtalho(QStringLiteral("F4"));
    BotaoCancelar()->setCancel(false);
    BotaoCancelar()->OnClick = [this] { Novo(); };
    BotaoConfirmar()->setTexto(QStringLiteral("Escolher"));
    BotaoConfirmar()->setAtalho(QStringLiteral("Enter"));
    BotaoConfirmar()->OnClick = [this] { Escolher(); };
    // What F6 and Esc do, also by touch: "Desistir" first, "Alterar cadastro"
    // beside "Cliente novo".
    if (auto* rodape = qobject_cast<QHBoxLayout*>(BotaoCancelar()->parentWidget()->layout())) {
        // When the footer has no horizontal layout this block is skipped and the two extra buttons
        // do not exist; F6 and Esc still work through keyPressEvent.
        const auto botao = [this](const QString& texto, const QString& atalho) {
            auto* b = new controles::TBotaoFocoC(BotaoCancelar()->parentWidget());
            b->setTexto(texto);
            b->setAtalho(atalho);
            b->setEstilo(controles::ebSecundario);
            b->setMinimumHeight(40);
            b->setFixedWidth(BotaoCancelar()->width());
            return b;
        };
        FDesistir = botao(QStringLiteral("Desistir"), QStringLiteral("Esc"));
        FDesistir->setObjectName(QStringLiteral("btDesistir"));
        FDesistir->OnClick = [this] {
            FCodCliente = 0;
            reject();
        };
        FAlterar = botao(QStringLiteral("Alterar cadastro"), QStringLiteral("F6"));
        FAlterar->setObjectName(QStringLiteral("btAlterar"));
        // Takes more than the shared width when the caption needs it, so the text is not cut.
        FAlterar->setFixedWidth(std::max(BotaoCancelar()->width(), FAlterar->sizeHint().width()));
        FAlterar->OnClick = [this] { Alterar(); };
        rodape->insertWidget(0, FDesistir);
        // The position is looked up after "Desistir" went in at 0 and pushed the others along: a
        // button that stood at 1 is now at 2, and this one goes in at 3.
        rodape->insertWidget(rodape->indexOf(BotaoCancelar()) + 1, FAlterar);
    }
    // Results come back through this callback, and mostrar is where the rows of FClientes are
    // replaced.
    FPesquisa->AoConcluir = [this](const QString& texto, const QVector<entrega::TClienteEncontradoV2>& lista,
                                   const QString& erro) { mostrar(texto, lista, erro); };
    FBusca->OnChange = [this](controles::TEditC* e) { FPesquisa->Digitado(e->Text()); };
    // Keys are delivered to the native edit inside the control, so the filter goes on that object
    // and eventFilter compares against the same one.
    FBusca->EditNativo()->installEventFilter(this);
    // By touch the search is typed on the on-screen keyboard and searched at
    // once: nobody found opens the registration, filled in; whoever is found
    // stays on the list for a tap on "Escolher".
    mesa_telas::DigitarAoTocar(FBusca, {QStringLiteral("Procurar cliente"), QStringLiteral("Telefone, celular, nome ou endereço"),
                                        mesa_telas::TTipoToqueV2::Texto, 0, [this] {
                                            Pesquisar();
                                            if (FClientes.IsEmpty())
                                                Novo();
                                            else
                                                FGrade->setFocus();
                                        }});
    // Novo and Alterar reach the entry form through this callback, so it can be replaced. They
    // treat an empty one like a cancelled registration.
    AbrirCadastro = [this](const QString& fone, const QString& nome, int cod) {
        return TFCadastrarClienteRestV2::Executar(FConexao, fone, nome, cod);
    };
}

void TFSelecionarClienteRestV2::aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom) {
    FUltimoAviso = ATexto;
    Aviso()->Mostrar(ATexto, TomC(ATom));
}

// Searches the current text and waits for the end, for callers that read the list on their next
// line, such as the touch handler and Alterar.
void TFSelecionarClienteRestV2::Pesquisar() {
    FPesquisa->BuscarAgora(FBusca->Text());
    FPesquisa->Aguardar();
}

// Without the wait, a key pressed right after typing would act on the rows of the earlier text:
// with "Ana" typed and the list still answering "An", the current row could be the wrong customer.
void TFSelecionarClienteRestV2::aguardarBusca() {
    if (FPesquisa->Pendente())
        FPesquisa->Aguardar();
}

// An error does not stop the refill. The rows of the earlier search are removed in any case, so a
// customer from that search cannot be chosen by mistake under the new text.
void TFSelecionarClienteRestV2::mostrar(const QString& texto, const QVector<entrega::TClienteEncontradoV2>& lista,
                                        const QString& erro) {
    if (!erro.isEmpty())
        aviso(erro, mesa::TTomAvisoV2::taErro);
    FClientes.EmptyDataSet();
    for (const auto& k : lista)
        FClientes.AppendRecord({k.CodCliente, k.Nome, k.Endereco, k.Apoio, k.Telefone, k.Celular, k.Historico});
    // Leaves the cursor on the first row, so Escolher has a current record even if the operator
    // never moves through the list.
    FClientes.First();
    FGrade->SetTextoVazio(entrega::TextoListaClienteVazia(texto));
    FGrade->viewport()->update();
}

// Takes the row under the cursor. With an empty list the same button or key becomes a
// registration, as Enter does in the search box.
void TFSelecionarClienteRestV2::Escolher() {
    aguardarBusca();
    if (FClientes.IsEmpty()) {
        Novo();
        return;
    }
    FCodCliente = FClientes.FieldByName(QStringLiteral("codcliente")).AsInteger();
    accept();
}

// Nobody found opens the registration; one customer found is the one
// chosen ("Escolher" answers Enter); several, the keys go to the list.
void TFSelecionarClienteRestV2::EnterNaBusca() {
    // Does not wait for the search itself; eventFilter has done so before calling, and the count
    // is only right after that.
    if (FClientes.IsEmpty())
        Novo();
    else if (FClientes.RecordCount() == 1)
        Escolher();
    else
        FGrade->setFocus();
}

void TFSelecionarClienteRestV2::Novo() {
    // A telephone typed with its punctuation goes in as its digits, never as
    // the name of a second customer.
    const QString t = FBusca->Text().trimmed();
    // The text fills either the telephone or the name, not both. When TelefoneDaBusca returns
    // nothing, the whole text is taken as the name.
    const QString fone = entrega::TelefoneDaBusca(t);
    const int cod = AbrirCadastro ? AbrirCadastro(fone, fone.isEmpty() ? t : QString(), 0) : 0;
    // A customer registered there, or a similar one accepted there, finishes the picker too.
    // Cancelling returns 0 and leaves the picker open with its list.
    if (cod > 0) {
        FCodCliente = cod;
        accept();
    }
}

void TFSelecionarClienteRestV2::Alterar() {
    aguardarBusca();
    if (FClientes.IsEmpty()) {
        aviso(QStringLiteral("Escolha um cliente na lista."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    // Read before the search is repeated, because the refill puts the cursor back on the first
    // row; Locate then returns it to the altered customer.
    const int cod = FClientes.FieldByName(QStringLiteral("codcliente")).AsInteger();
    if (AbrirCadastro && AbrirCadastro(QString(), QString(), cod) > 0) {
        Pesquisar();
        FClientes.Locate(QStringLiteral("codcliente"), cod);
    }
}

void TFSelecionarClienteRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    // The initial text is used once and made null, so showing the picker again keeps what is in
    // the box. The null test separates "no text given" from an empty text.
    if (!FBuscaInicial.isNull()) {
        FBusca->setText(FBuscaInicial);
        FBuscaInicial = QString();
    }
    // the text given is searched without the typing pause
    FPesquisa->BuscarAgora(FBusca->Text());
    FBusca->SetFocus();
}

// Handles Enter and Down before the focused control sees them. The wait comes first because the
// branches after it decide by what is in the list.
bool TFSelecionarClienteRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (o == FBusca->EditNativo()) {
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down)
                aguardarBusca();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                EnterNaBusca();
                return true;
            }
            // Down moves into the list only when there are rows; on an empty list the key is not
            // consumed and the focus stays in the search box.
            if (k == Qt::Key_Down && !FClientes.IsEmpty()) {
                FGrade->setFocus();
                return true;
            }
        } else if (o == FGrade && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            Escolher();
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// F4 and F6 do the same as their footer buttons. Esc zeroes the code before rejecting, like
// "Desistir".
void TFSelecionarClienteRestV2::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F4:
        e->accept();
        Novo();
        return;
    case Qt::Key_F6:
        e->accept();
        Alterar();
        return;
    case Qt::Key_Escape:
        e->accept();
        FCodCliente = 0;
        reject();
        return;
    default:
        TJanelaDialogoV2::keyPressEvent(e);
    }
}

int TFSelecionarClienteRestV2::Executar(bd::Conexao& AConexao, const QString& ABusca) {
    TFSelecionarClienteRestV2 f(AConexao, ABusca);
    return mesa_telas::ExibirModalV2(&f) == QDialog::Accepted ? f.CodCliente() : 0;
}

void InstalarSelecionarClienteV2(bd::Conexao& AConexao) {
    // The openers are stored and run later, so the connection behind this pointer must outlive
    // them. The payment opener passes a null text and starts with a blank box, while the delivery
    // one passes the search it is given.
    bd::Conexao* c = &AConexao;
    pagamento_telas::AbridorSelecionarClienteV2 = [c] { return TFSelecionarClienteRestV2::Executar(*c, QString()); };
    entrega::AbridorSelecionarClienteEntregaV2 = [c](const QString& busca) {
        return TFSelecionarClienteRestV2::Executar(*c, busca);
    };
}

} // namespace mesalto::entrega_telas
