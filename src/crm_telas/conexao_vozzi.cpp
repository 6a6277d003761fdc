/*
 * Runs the modal window where the service settings are loaded, checked against the service, tried
 * out with a real message and saved. The fields are the working copy: the check, the test, the
 * reply reads and the save each take a fresh snapshot through LerTela, so they act on what is
 * typed, not on what is stored. The check and the test send run on the GUI thread behind a wait
 * notice, while the reply reads go to the thread pool and come back through the application's
 * event queue. A timer drives those reads, FSondagem decides when one is due, and a shared
 * cancellation flag outlives the window for reads still under way.
 */
#include "crm_telas/conexao_vozzi.h"

#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/interruptor.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/data.h"
#include "controles/grid/rotulo.h"
#include "controles/grid/valor.h"
#include "crm/hospedeiro.h"
#include "crm/rotinas.h"
#include "crm/telefone.h"
#include "crm/texto.h"
#include "crm_telas/suporte_crm.h"
#include "crm_telas/visao_crm.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/relogio.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace mesalto::crm_telas {

using namespace controles;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
const QString kTitulo = U("Conexão com o Vozzi");
// Rounds to the nearest whole number, halves away from zero: 19.6 becomes 20 and 2.5 becomes 3. A
// plain cast would cut 19.6 to 19.
int Arredondar(double v) { return int(std::lround(v)); }
// Any day but the zero date: midnight on it would read as empty.
QDateTime Hora(const QTime& t) { return QDateTime(QDate(2000, 1, 1), t); }
} // namespace

QString ArquivoRespostaBrutaVozzi() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("vozzi-teste-resposta.json"));
}

// An empty return is the only failure signal; erro is written just in that case, so callers must
// test the path and not the text.
QString GravarRespostaBrutaVozzi(const QString& corpo, QString& erro) {
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (pasta.isEmpty() || !QDir().mkpath(pasta)) {
        erro = U("a pasta de dados do usuário não pôde ser criada");
        return {};
    }
    // The customer's text stays the user's: the folder and the file are the owner's only.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString caminho = ArquivoRespostaBrutaVozzi();
    // Qt's words are not the operator's: the cause in ours.
    QSaveFile f(caminho);
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failure on
    // the way leaves the reply saved by an earlier test as it was.
    if (!f.open(QIODevice::WriteOnly)) {
        erro = U("o arquivo não pôde ser criado na pasta de dados do usuário");
        return {};
    }
    // Set before the first byte is written, so the text does not sit in a file with wider
    // permissions even for a moment.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The sizes compared are UTF-8 bytes, not characters: "é" is one character but two bytes. On a
    // short write commit() is not reached and the temporary file is dropped.
    if (f.write(corpo.toUtf8()) != corpo.toUtf8().size() || !f.commit()) {
        erro = U("a gravação não foi concluída (o disco pode estar cheio)");
        return {};
    }
    // Repeated on the final name, since the earlier call acted on the temporary file.
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return caminho;
}

// Builds the controls and connects the handlers; no setting is read until showEvent. FLeitura is a
// shared_ptr because a pool job may still need the flag after the window is destroyed.
TFCrmConexaoVozzi::TFCrmConexaoVozzi(QWidget* pai)
    : TJanelaCrm(kTitulo, icAtendimento, U("Gravar conexão"), 920, 640, pai),
      FLeitura(std::make_shared<TLeituraVozzi>()) {
    setObjectName(QStringLiteral("FCrmConexaoVozzi"));
    Pill(U("NÃO CONFIGURADO"), TTomCrm::Muted);
    auto* grade = new QHBoxLayout(Corpo());
    grade->setContentsMargins(12, 10, 12, 6);
    grade->setSpacing(10);

    pnConexao = Secao(U("CONEXÃO"), Corpo());
    pnConexao->setObjectName(QStringLiteral("pnConexao"));
    auto* lc = new QGridLayout(pnConexao);
    lc->setContentsMargins(0, 0, 0, 0);
    edUrl = NovoEdit(pnConexao, "edUrl", U("Endereço da API"));
    edUrl->setIcone(icNuvem);
    edToken = NovoEdit(pnConexao, "edToken", QStringLiteral("Token da API"));
    edToken->setIcone(icCadeado);
    edToken->setSenha(true);
    edEmpresa = NovoEdit(pnConexao, "edEmpresa", QStringLiteral("Empresa no Vozzi"));
    // Digits only, and empty is accepted so the field can be cleared. The value stays text all the
    // way to the config row, so leading zeros are kept.
    edEmpresa->Campo()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edEmpresa));
    auto* lbAtendente = NovaAjuda(pnConexao, "lbAtendente", QStringLiteral("Atendente que envia"));
    lbAtendente->setMinimumHeight(20);
    cbAtendente = new TComboC(pnConexao);
    cbAtendente->setObjectName(QStringLiteral("cbAtendente"));
    cbAtendente->setTextoVazio(QStringLiteral("Confira a conexão para listar"));
    cbAtendente->setIcone(icPessoa);
    cbAtendente->setMinimumHeight(36);
    btTestar = new TBotaoFocoC(pnConexao);
    btTestar->setObjectName(QStringLiteral("btTestar"));
    btTestar->setTexto(U("Testar conexão"));
    btTestar->setAtalho(QStringLiteral("F5"));
    btTestar->Glifo()->setIcone(icAtualizar);
    btTestar->setToolTip(U("Conferir a conexão com o Vozzi (F5)"));
    btTestar->setEstilo(ebSecundario);
    btTestar->setMinimumHeight(38);
    lbConexao = new TRotuloC(pnConexao);
    lbConexao->setObjectName(QStringLiteral("lbConexao"));
    lbConexao->SetQuebrarLinha(true);
    lbConexao->setMinimumHeight(36);
    edTeste = NovoEdit(pnConexao, "edTeste", QStringLiteral("Enviar um teste para"));
    edTeste->setTextHint(QStringLiteral("seu celular com DDD"));
    edTeste->setIcone(icTelefone);
    btEnviarTeste = new TBotaoFocoC(pnConexao);
    btEnviarTeste->setObjectName(QStringLiteral("btEnviarTeste"));
    btEnviarTeste->setTexto(QStringLiteral("Enviar teste"));
    btEnviarTeste->Glifo()->setIcone(icAvancar);
    btEnviarTeste->setEstilo(ebSecundario);
    btEnviarTeste->setMinimumHeight(38);
    lbTeste = new TRotuloC(pnConexao);
    lbTeste->setObjectName(QStringLiteral("lbTeste"));
    lbTeste->SetQuebrarLinha(true);
    lbTeste->setMinimumHeight(36);
    lbAjudaToken = NovaAjuda(pnConexao, "lbAjudaToken",
                             U("O token é o mesmo que já manda a NFC-e pelo WhatsApp: trocar aqui troca lá."));
    lc->addWidget(edUrl, 0, 0, 1, 2);
    lc->addWidget(edToken, 1, 0);
    lc->addWidget(edEmpresa, 1, 1);
    lc->addWidget(lbAjudaToken, 2, 0, 1, 2);
    lc->addWidget(lbAtendente, 3, 0, 1, 2);
    lc->addWidget(cbAtendente, 4, 0);
    lc->addWidget(btTestar, 4, 1);
    lc->addWidget(lbConexao, 5, 0, 1, 2);
    lc->addWidget(edTeste, 6, 0);
    lc->addWidget(btEnviarTeste, 6, 1);
    lc->addWidget(lbTeste, 7, 0, 1, 2);
    // The empty last row takes the spare height, which keeps the controls together at the top;
    // pnLimites does the same with its row 7.
    lc->setRowStretch(8, 1);

    pnLimites = Secao(U("LIMITES DE ENVIO"), Corpo());
    pnLimites->setObjectName(QStringLiteral("pnLimites"));
    auto* ll = new QGridLayout(pnLimites);
    ll->setContentsMargins(0, 0, 0, 0);
    edHoraInicio = NovaHora(pnLimites, "edHoraInicio", QStringLiteral("Enviar a partir de"));
    edHoraFim = NovaHora(pnLimites, "edHoraFim", U("Até"));
    swDomingo = NovoInterruptor(pnLimites, "swDomingo", QStringLiteral("Enviar aos domingos"));
    // Starts empty; MostrarDomingo fills it on load, or hides it when there is nothing to say.
    lbAjudaDomingo = NovaAjuda(pnLimites, "lbAjudaDomingo", QString());
    swAssinar = NovoInterruptor(pnLimites, "swAssinar", QStringLiteral("Assinar com o nome do atendente"));
    edIntervalo = NovoValor(pnLimites, "edIntervalo", QStringLiteral("Entre uma e outra"), QStringLiteral("segundos"));
    edMaximo = NovoValor(pnLimites, "edMaximo", U("No máximo"), QStringLiteral("por dia"));
    ll->addWidget(edHoraInicio, 0, 0);
    ll->addWidget(edHoraFim, 0, 1);
    ll->addWidget(swDomingo, 1, 0, 1, 2);
    ll->addWidget(lbAjudaDomingo, 2, 0, 1, 2);
    ll->addWidget(swAssinar, 3, 0, 1, 2);
    ll->addWidget(edIntervalo, 4, 0);
    ll->addWidget(edMaximo, 4, 1);
    ll->addWidget(NovaAjuda(pnLimites, "lbAjudaHorario",
                            U("Fora do horário, a mensagem espera na fila e sai no próximo horário permitido. O "
                              "intervalo protege o número contra bloqueio do WhatsApp.")),
                  5, 0, 1, 2);
    ll->addWidget(NovaAjuda(pnLimites, "lbAjudaParar",
                            U("Quem responde PARAR (ou “não quero receber”) sai da lista na hora, em todas as "
                              "rotinas.")),
                  6, 0, 1, 2);
    ll->setRowStretch(7, 1);
    grade->addWidget(pnConexao, 1);
    grade->addWidget(pnLimites, 1);

    // The orders per weekday of the host, when it offers them.
    if (auto fonte = crm::TFontesCrm::Criar<crm::TFonteGeralCrm>())
        FSqlPedidosDia = fonte->PedidosPorDiaDaSemana();

    // Five seconds between ticks, so a three-minute wait is about 36 of them. A tick does not
    // always start a read.
    tmResposta.setInterval(5000);
    connect(&tmResposta, &QTimer::timeout, this, [this] { TickResposta(); });
    // Only these three fields make an earlier check stale; changing the attendant or the limits
    // leaves its result on screen.
    for (TEditC* e : {edUrl, edToken, edEmpresa})
        e->OnChange = [this](TEditC*) { CampoDeConexaoMudou(); };
    btTestar->OnClick = [this] { TestarConexao(true); };
    btEnviarTeste->OnClick = [this] { EnviarTeste(); };
    btGravar->OnClick = [this] { Gravar(); };
}

// Does not wait for a read under way: the job holds its own reference to FLeitura, sees the flag
// when it reports back, and drops its result.
TFCrmConexaoVozzi::~TFCrmConexaoVozzi() {
    tmResposta.stop();
    FLeitura->Cancelar();
}

bool TFCrmConexaoVozzi::Executar() {
    TFCrmConexaoVozzi f(QApplication::activeWindow());
    return MostrarModalCrm(&f) == QDialog::Accepted;
}

void TFCrmConexaoVozzi::Pill(const QString& texto, TTomCrm tom) {
    tbTopo->setTextoPill(texto);
    tbTopo->setCorPill(ui::Cor(tom));
}

void TFCrmConexaoVozzi::Rotulo(TRotuloC* r, const QString& texto, TTomCrm tom) {
    r->SetTexto(texto);
    r->SetCorTexto(ui::Cor(tom));
}

// Qt can send a show event again, for example after the window was hidden, so FCarregado keeps a
// second one from overwriting what has been typed. It is set before the load, so a failed load is
// not tried again either.
void TFCrmConexaoVozzi::showEvent(QShowEvent* e) {
    TJanelaCrm::showEvent(e);
    if (FCarregado)
        return;
    FCarregado = true;
    try {
        Carregar();
    } catch (const std::exception& e) {
        // A workstation without the installation's key cannot read the
        // token: it says why and closes, nothing written.
        InformarFalhaCrm(kTitulo, U("A conexão não foi lida."),
                         erros::RegistrarErroOperador(e, QStringLiteral("TFCrmConexaoVozzi.Carregar")));
        // Queued rather than called directly, so that the window closes after this show event has
        // finished.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // With complete settings the useful next step is the test, so focus goes there and the check
    // runs by itself; otherwise focus goes to the field still to be filled.
    if (FConfig.Completa()) {
        edTeste->SetFocus();
        // With the window on screen, and without the failure dialog.
        QTimer::singleShot(0, this, [this] { TestarConexao(false); });
    } else {
        FocoInicial();
    }
}

// Goes to the first blank field in the order address, token, company. With the default address and
// no token it picks edToken; with all three filled it ends on edEmpresa.
void TFCrmConexaoVozzi::FocoInicial() {
    TEditC* alvo = edUrl->Text().trimmed().isEmpty()     ? edUrl
                   : edToken->Text().trimmed().isEmpty() ? edToken
                                                         : edEmpresa;
    alvo->SetFocus();
}

void TFCrmConexaoVozzi::Carregar() {
    // The setText calls below can fire OnChange; while this is true CampoDeConexaoMudou ignores
    // them, so loading is not taken for an edit.
    FCarregando = true;
    FConfig = crm::TConfigVozzi::Ler();
    const crm::TCasaCrm casa = crm::TCasaCrm::LerDe(crm::ConexaoHospedeiro());
    // The house's name goes into the test message and its DDD is handed to NormalizarCelular along
    // with the number typed for the test.
    FNomeCasa = casa.Nome;
    FDDDPadrao = casa.DDD;
    edUrl->setText(FConfig.Url);
    edToken->setText(FConfig.Token);
    edEmpresa->setText(FConfig.Empresa);
    cbAtendente->setItens({});
    cbAtendente->setIndice(-1);
    // The saved attendant is listed from the stored id and name alone, without asking the service;
    // a successful check replaces it with the real list.
    if (FConfig.Atendente > 0) {
        cbAtendente->AcrescentarComCodigo(FConfig.NomeAtendente, FConfig.Atendente);
        cbAtendente->SelecionarPorCodigo(FConfig.Atendente);
    }
    edHoraInicio->setValor(Hora(FConfig.HoraInicio));
    edHoraFim->setValor(Hora(FConfig.HoraFim));
    swDomingo->SetLigado(FConfig.EnviarDomingo);
    swAssinar->SetLigado(FConfig.Assinar);
    edIntervalo->SetValor(FConfig.IntervaloSegundos);
    edMaximo->SetValor(FConfig.MaximoPorDia);
    MostrarDomingo();
    lbConexao->SetTexto(QString());
    lbTeste->SetTexto(QString());
    Pill(FConfig.Completa() ? U("NÃO CONFERIDO") : U("NÃO CONFIGURADO"), TTomCrm::Muted);
    FCarregando = false;
}

// This help is optional: with no query from the host, or with one that fails, the window opens all
// the same. The query must return the columns "dia" and "pedidos".
void TFCrmConexaoVozzi::MostrarDomingo() {
    std::vector<std::pair<int, int>> linhas;
    if (!FSqlPedidosDia.isEmpty()) {
        try {
            auto q = crm::NovaConsulta(crm::ConexaoHospedeiro(), FSqlPedidosDia);
            q->Open();
            for (q->First(); !q->Eof(); q->Next())
                linhas.push_back({int(q->FieldByName(QStringLiteral("dia")).AsInteger()),
                                  int(q->FieldByName(QStringLiteral("pedidos")).AsInteger())});
        } catch (const std::exception&) {
            // Rows read before the failure are dropped too, so the text is not worked out from
            // part of the week.
            linhas.clear();
        }
    }
    const QString t = TextoDomingo(linhas);
    lbAjudaDomingo->SetTexto(t);
    lbAjudaDomingo->setVisible(!t.isEmpty());
}

// Does no validation and may return incomplete settings; callers use Completa or
// ValidarConexaoVozzi first where it matters.
crm::TConfigVozzi TFCrmConexaoVozzi::LerTela() const {
    crm::TConfigVozzi c = FConfig;
    c.Url = edUrl->Text().trimmed();
    c.Token = edToken->Text().trimmed();
    c.Empresa = edEmpresa->Text().trimmed();
    c.Atendente = cbAtendente->CodigoSelecionado(0);
    // Without a chosen id the name is cleared, so that id 0 is not saved beside the name of an
    // earlier attendant.
    c.NomeAtendente = c.Atendente > 0 ? cbAtendente->Valor() : QString();
    // An emptied time field reads as midnight.
    c.HoraInicio = edHoraInicio->Valor().isValid() ? edHoraInicio->Valor().time() : QTime(0, 0);
    c.HoraFim = edHoraFim->Valor().isValid() ? edHoraFim->Valor().time() : QTime(0, 0);
    c.EnviarDomingo = swDomingo->Ligado();
    c.Assinar = swAssinar->Ligado();
    c.IntervaloSegundos = Arredondar(edIntervalo->Valor());
    c.MaximoPorDia = Arredondar(edMaximo->Valor());
    return c;
}

// The last check spoke for the old values, so its pill, token badge and text are all withdrawn
// together. The attendant list stays, and so does a watch for a test reply.
void TFCrmConexaoVozzi::CampoDeConexaoMudou() {
    if (FCarregando)
        return;
    Pill(U("NÃO CONFERIDO"), TTomCrm::Muted);
    edToken->setTextoSelo(QString());
    edToken->setIconeSelo(icNenhum);
    lbConexao->SetTexto(QString());
}

// Blocks the GUI thread until the service answers. On success it rebuilds the attendant list and
// keeps the choice where AtendenteASelecionar allows it; on failure the list is left alone.
void TFCrmConexaoVozzi::TestarConexao(bool comDialogo) {
    const crm::TConfigVozzi c = LerTela();
    if (!c.Completa()) {
        Avisar(aviso, QStringLiteral("Preencha o token e a empresa do Vozzi."), TTomAvisoC::taAlerta);
        FocoInicial();
        return;
    }
    MostrarAguardeCrm(U("Conferindo a conexão com o Vozzi…"), QStringLiteral("pedindo a lista de atendentes"));
    std::vector<crm::TAtendenteVozzi> atendentes;
    crm::TRetornoVozzi r;
    {
        // The inner block destroys the client before the screen is updated; only r and the list go
        // on.
        crm::TVozzi vozzi(c);
        r = vozzi.TestarConexao(atendentes);
    }
    if (r.Ok) {
        // Must be read before setItens empties the combo. A choice on screen wins over the saved
        // one: with 7 saved and 9 selected, 9 is remembered.
        const int lembrado = cbAtendente->Indice() >= 0 ? cbAtendente->CodigoSelecionado(0) : FConfig.Atendente;
        cbAtendente->setItens({});
        for (const auto& a : atendentes)
            cbAtendente->AcrescentarComCodigo(a.Nome, a.Id);
        // A result of 0 or less means no attendant fits, and the combo is left without a
        // selection.
        const int escolher = AtendenteASelecionar(lembrado, atendentes);
        if (escolher > 0)
            cbAtendente->SelecionarPorCodigo(escolher);
        else
            cbAtendente->setIndice(-1);
        Pill(QStringLiteral("CONECTADO"), TTomCrm::Sucesso);
        edToken->setTextoSelo(U("VÁLIDO"));
        edToken->setIconeSelo(icCheck);
        edToken->setCorSelo(Paleta.Sucesso);
        Rotulo(lbConexao, TextoConectado(int(atendentes.size())), TTomCrm::Sucesso);
    } else {
        Pill(U("SEM CONEXÃO"), TTomCrm::Erro);
        Rotulo(lbConexao, r.Mensagem, TTomCrm::Erro);
        // The badge blames the token only when the service refused it. After another failure, such
        // as no network, nothing is known about the token and the badge is cleared.
        if (r.TokenRecusado()) {
            edToken->setTextoSelo(QStringLiteral("RECUSADO"));
            edToken->setIconeSelo(icX);
            edToken->setCorSelo(Paleta.Erro);
        } else {
            edToken->setTextoSelo(QString());
            edToken->setIconeSelo(icNenhum);
        }
    }
    // repaint() draws at once instead of waiting for the event loop, so the new state is already
    // visible when the wait notice goes.
    repaint();
    EsconderAguardeCrm();
    // Comes after the wait notice is hidden, so the dialog does not open underneath it. The check
    // made on opening passes false and reports only through the pill and the label.
    if (!r.Ok && comDialogo)
        InformarFalhaCrm(kTitulo, r.Mensagem, r.Detalhe);
}

// Sends a real message and, only if that works, starts the watch for the reply. Incomplete
// settings or a number that is not a mobile stop it before a watch already running is touched.
void TFCrmConexaoVozzi::EnviarTeste() {
    const crm::TConfigVozzi c = LerTela();
    if (!c.Completa()) {
        Avisar(aviso, QStringLiteral("Preencha o token e a empresa do Vozzi antes do teste."), TTomAvisoC::taAlerta);
        FocoInicial();
        return;
    }
    const crm::TTelefoneClassificado t = crm::NormalizarCelular(edTeste->Text(), FDDDPadrao);
    if (t.Tipo != crm::TTipoTelefoneCrm::tfCelular) {
        AvisarCampo(aviso, QStringLiteral("Informe um celular com DDD para receber o teste."), edTeste);
        return;
    }
    // A new test stops the watch of the last one.
    tmResposta.stop();
    FSondagem.Parar();
    MostrarAguardeCrm(U("Enviando a mensagem de teste…"), QStringLiteral("pelo Vozzi"));
    crm::TRetornoVozzi r;
    {
        crm::TVozzi vozzi(c);
        r = vozzi.Enviar(MensagemTesteVozzi(t.Numero, FNomeCasa));
    }
    if (!r.Ok) {
        Rotulo(lbTeste, U("Não enviado: ") + r.Mensagem, TTomCrm::Erro);
        EsconderAguardeCrm();
        InformarFalhaCrm(QStringLiteral("Teste do Vozzi"), r.Mensagem, r.Detalhe);
        return;
    }
    // Kept apart from edTeste, which may be edited during the wait: the reads must look for the
    // number that received the message.
    FNumeroTeste = t.Numero;
    // Must precede the timer's start. This moment is both the time shown in the label and the
    // lower limit given to LerRespostas.
    FSondagem.Iniciar(Relogio::agora());
    Rotulo(lbTeste,
           U("Enviado para %1 às %2 · toque um botão no celular.")
               .arg(crm::FormatarCelular(FNumeroTeste), crm::HoraCurta(FSondagem.EnviadoEm())),
           TTomCrm::Muted);
    tmResposta.start();
    EsconderAguardeCrm();
}

// The timer keeps going after Nada and after Ler; only Esgotou stops it here, and RespostaLida
// stops it once a read settles the matter.
void TFCrmConexaoVozzi::TickResposta() {
    switch (FSondagem.Tick(Relogio::agora())) {
    case TSondagemRespostaCrm::Nada:
        return;
    case TSondagemRespostaCrm::Esgotou:
        tmResposta.stop();
        Rotulo(lbTeste, U("Sem resposta em 3 minutos · confira o WhatsApp do celular do teste."), TTomCrm::Alerta);
        return;
    case TSondagemRespostaCrm::Ler:
        break;
    }
    // Counts reads started, not ticks; LeiturasIniciadas() exposes it.
    ++FLeiturasIniciadas;
    // Everything the job needs is copied here on the GUI thread, because widgets must not be read
    // from a pool thread. The settings are taken anew for each read, so an edit made during the
    // wait applies from the next one.
    const crm::TConfigVozzi config = LerTela();
    const QString numero = FNumeroTeste;
    const QDateTime desde = FSondagem.EnviadoEm();
    const std::shared_ptr<ILeituraVozzi> leitura = FLeitura;
    const QPointer<TFCrmConexaoVozzi> form(this);
    // The job captures copies and never this; form is only carried along here and is tested and
    // used back on the GUI thread.
    QThreadPool::globalInstance()->start([config, numero, desde, leitura, form] {
        std::vector<crm::TRespostaVozzi> respostas;
        crm::TRetornoVozzi r;
        {
            crm::TVozzi vozzi(config);
            r = vozzi.LerRespostas(numero, desde, respostas);
        }
        // Queued to qApp and not to the form, since the form may be gone by now while the
        // application object still lives on the GUI thread.
        QMetaObject::invokeMethod(
            qApp,
            [r, respostas, leitura, form] {
                // The window may have closed meanwhile: then nothing is touched.
                if (leitura->Cancelada() || !form)
                    return;
                form->RespostaLida(r, respostas);
            },
            Qt::QueuedConnection);
    });
}

// Runs on the GUI thread with the result of one read, which either ends the watch (failure or
// reply) or leaves it waiting. Terminou() is called first so that FSondagem is told of the end
// even when the timer has already stopped; the result is then dropped.
void TFCrmConexaoVozzi::RespostaLida(const crm::TRetornoVozzi& r, const std::vector<crm::TRespostaVozzi>& respostas) {
    if (!FSondagem.Terminou() || !tmResposta.isActive())
        return;
    // One failed read ends the watch without another attempt. The text says that the message did
    // go out, so the failure is not mistaken for a failed send.
    if (!r.Ok) {
        tmResposta.stop();
        FSondagem.Parar();
        SalvarCorpo(r.Corpo);
        Rotulo(lbTeste, U("A mensagem saiu, mas a resposta não foi lida: ") + r.Mensagem, TTomCrm::Erro);
        return;
    }
    // No reply yet is not an error: the timer stays active and a later tick may read again.
    if (respostas.empty())
        return;
    tmResposta.stop();
    FSondagem.Parar();
    SalvarCorpo(r.Corpo);
    // Only the last item is shown: for "Sim" followed by "Não" in the list the label quotes "Não".
    // The empty case has returned above, so back() is valid.
    const crm::TRespostaVozzi& ultima = respostas.back();
    Rotulo(lbTeste, U("Resposta lida às %1: “%2”.").arg(crm::HoraCurta(ultima.RecebidaEm), ultima.Texto),
           TTomCrm::Sucesso);
    Avisar(aviso, U("O Vozzi devolveu a resposta: o CRM consegue ler o que o cliente responde."),
           TTomAvisoC::taSucesso);
}

// Without a body no file is touched, so the one from an earlier test remains. A failed write only
// warns and does not change the outcome of the test.
void TFCrmConexaoVozzi::SalvarCorpo(const QString& corpo) {
    if (corpo.isEmpty())
        return;
    QString erro;
    if (GravarRespostaBrutaVozzi(corpo, erro).isEmpty())
        Avisar(aviso, U("A resposta foi lida, mas o arquivo da conferência não foi gravado: ") + erro,
               TTomAvisoC::taAlerta);
}

// Validates the snapshot and saves that same snapshot, so what is written is exactly what was
// checked.
void TFCrmConexaoVozzi::Gravar() {
    const crm::TConfigVozzi c = LerTela();
    auto falha = ValidarConexaoVozzi(c);
    // A time that is no hour comes before the rules that compare the hours.
    auto hora = ConferirHora(edHoraInicio);
    // The end time is checked only when the start time passes, so at most one of them is reported.
    if (!hora)
        hora = ConferirHora(edHoraFim);
    // LerTela turns an unreadable time into 00:00, and a rule comparing hours could then complain
    // about a value nobody typed. So a bad time replaces a failure on edHoraFim, for instance, but
    // one on edUrl or edEmpresa stays.
    if (hora && (!falha || (falha->Campo != QLatin1String("edUrl") && falha->Campo != QLatin1String("edEmpresa"))))
        falha = hora;
    // The lambda holds c by reference, so the write has to run before GravarValidado returns.
    GravarValidado(falha, [&c] { c.Gravar(); }, kTitulo, U("A conexão não foi gravada."));
}

// Returning true marks the key as handled. F5 does the same as btTestar, failure dialog included;
// other keys keep the base window's behaviour.
bool TFCrmConexaoVozzi::Tecla(int tecla) {
    if (tecla == Qt::Key_F5) {
        TestarConexao(true);
        return true;
    }
    return TJanelaCrm::Tecla(tecla);
}

} // namespace mesalto::crm_telas
