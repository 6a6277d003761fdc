/*
 * Answers the V2 rules' questions by forwarding each one to a modal dialog or to the shared wait
 * overlay, and ties those answers to the process-wide hooks. InstalarDialogosV2 is the entry
 * point: it keeps one dialog object alive in a static, registers it with the rules, then fills the
 * scale, production-guide and print hooks. Results come back as a bool plus out parameters, so a
 * caller reads those only after true.
 */
#include "mesa_telas/dialogos_reais.h"
#include "mesa_telas/funcoes_rest_v2.h"

#include "impressao/impressores.h"
#include "balanca/balanca.h"
#include "mesa_telas/dialogos_v2.h"
#include "mesa_telas/peso_balanca_v2.h"
#include "mesa_telas/peso_digitado_v2.h"
#include "mesa_telas/senha_adm_rest.h"
#include "shell/dm1.h"
#include "shell/tentativas.h"

namespace mesalto::mesa_telas {

TDialogosV2Qt::TDialogosV2Qt(std::function<bd::Conexao*()> AConexao) : FConexao(std::move(AConexao)) {}

TDialogosV2Qt::~TDialogosV2Qt() = default;

bool TDialogosV2Qt::Confirmar(const QString& ATitulo, const QString& AMensagem, const QString& ATextoSim,
                              const QString& ADetalhe, bool ADestrutivo, const QString& ATextoNao) {
    return TFConfirmarV2::Executar(ATitulo, AMensagem, ATextoSim, ADetalhe, ADestrutivo, ATextoNao);
}

void TDialogosV2Qt::Informar(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe,
                             const QString& ATextoOk) {
    TFConfirmarV2::Informar(ATitulo, AMensagem, ADetalhe, ATextoOk);
}

void TDialogosV2Qt::InformarFeito(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe,
                                  const QString& ATextoOk) {
    TFConfirmarV2::Informar(ATitulo, AMensagem, ADetalhe, ATextoOk, true);
}

bool TDialogosV2Qt::Autorizar(mesa::TCTipoUsuario ATipo, int& ACodFuncionario, QString& ANomeFuncionario) {
    // The supplied function has first say on the connection; the program's own is used only when
    // that function is empty or returns null, and only while it is connected.
    bd::Conexao* c = FConexao ? FConexao() : nullptr;
    if (!c && shell::DM1() && shell::DM1()->Conectado())
        c = &shell::DM1()->GetConn();
    // Without a database there is no one to check a password against, so the request is refused
    // and both out parameters keep the caller's values.
    if (!c)
        return false;
    return TFSenhaAdmRestV2::Executar(*c, &TentativasSupervisorV2(), ATipo, ACodFuncionario, ANomeFuncionario);
}

bool TDialogosV2Qt::InformarData(const QString& ATitulo, const QString& APergunta, QDate& AData) {
    return TFInformarDataRestV2::Executar(ATitulo, APergunta, AData);
}

bool TDialogosV2Qt::Pesar(const QString& ADescricao, double& APeso) {
    return TFPesoBalancaRestV2::Executar(ADescricao, APeso);
}

bool TDialogosV2Qt::DigitarPeso(const QString& ADescricao, double& APeso) {
    return TFPesoDigitadoRestV2::Executar(ADescricao, APeso);
}

void TDialogosV2Qt::MostrarAguarde(const QString& ATexto, const QString& AAjuda) { TFAguardeV2::Mostrar(ATexto, AAjuda); }
void TDialogosV2Qt::EsconderAguarde() { TFAguardeV2::Esconder(); }
bool TDialogosV2Qt::AguardeVisivel() const { return TFAguardeV2::EstaVisivel(); }
QString TDialogosV2Qt::TextoAguarde() const { return TFAguardeV2::TextoAtual(); }
QString TDialogosV2Qt::AjudaAguarde() const { return TFAguardeV2::AjudaAtual(); }

QString EscolherImpressoraV2(const QString& AGuia, bool& ACancelou) {
    // Set before the opener runs, so with none installed the caller gets an empty name together
    // with a cancellation.
    ACancelou = true;
    return AbridorEscolherImpressoraV2 ? AbridorEscolherImpressoraV2(AGuia, ACancelou) : QString();
}

void InstalarDialogosV2(std::function<bd::Conexao*()> AConexao) {
    static std::unique_ptr<TDialogosV2Qt> dialogos;
    // The static owns the object because the rules receive a bare pointer to it; a second install
    // replaces both the object and the pointer.
    dialogos = std::make_unique<TDialogosV2Qt>(std::move(AConexao));
    mesa::DefinirDialogosV2(dialogos.get());
    InstalarTecladoNaTelaV2();
    mesa::GanchoBalancaIntegrada = [] { return balanca::BalancaRest().Integrada(); };
    mesa::GanchoGuiaProducaoMesa = [](int codpedido) { impressao::ImpressoresRestV3().GuiaProducaoMesa(codpedido); };
    // The first function fills the print unit's three hooks and the second empties the same three;
    // a hook added to one belongs in the other too.
    mesa::TGanchosImpressaoV2::Configurar(
        [] {
            impressao::DialogoConfirmarImpressao = [](const QString& p) { return mesa::PerguntarImpressaoV2(p); };
            impressao::DialogoDataFicha = [](QDateTime& d) {
                QDate data = d.date();
                if (!mesa::InformarDataFichaV2(data))
                    return false;
                // Only the day changes: 24/12 at 18:30 answered with 26/12 becomes 26/12 at 18:30.
                // A refusal returns earlier and leaves d as it was.
                d = QDateTime(data, d.time());
                return true;
            };
            impressao::DialogoSelecionarImpressora = [](const QString& guia, bool& cancelou) {
                return EscolherImpressoraV2(guia, cancelou);
            };
        },
        [] {
            impressao::DialogoConfirmarImpressao = nullptr;
            impressao::DialogoDataFicha = nullptr;
            impressao::DialogoSelecionarImpressora = nullptr;
        });
}

} // namespace mesalto::mesa_telas
