/*
 * Gives the V2 screens one route to operator dialogs, the wait overlay, authorizations, and the
 * drawer, scale and printing hooks. Dialog calls go through a single registered IDialogosV2:
 * without one, messages are dropped and questions answer no. Device work goes through hooks set
 * elsewhere, each tested before it is called. Notices take the wait overlay down before they
 * appear, so code that needs it afterwards must save its state and show it again.
 */
#include "mesa/acoes_v2.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "domain/entidades/mesa.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"

#include <cmath>

namespace mesalto::mesa {

namespace {
// Not owned: whoever registers the object must keep it alive until another one, or nullptr, is
// registered.
IDialogosV2* g_dialogos = nullptr;

struct EstadoGanchos {
    int contador = 0;
    std::function<void()> instalar, limpar;
};
// A static inside the function is built on first use, so it is ready even if called while other
// globals are being initialized.
EstadoGanchos& ganchos() {
    static EstadoGanchos e;
    return e;
}
} // namespace

void DefinirDialogosV2(IDialogosV2* ADialogos) { g_dialogos = ADialogos; }
IDialogosV2* DialogosV2() { return g_dialogos; }

void MostrarAguarde(const QString& ATexto, const QString& AAjuda) {
    if (g_dialogos)
        g_dialogos->MostrarAguarde(ATexto, AAjuda);
}

void EsconderAguarde() {
    if (g_dialogos)
        g_dialogos->EsconderAguarde();
}

// Tells whether the overlay was up, which is the value ReexibirAguarde takes to restore it after a
// dialog.
bool EsconderAguardeSeVisivel() {
    if (!g_dialogos || !g_dialogos->AguardeVisivel())
        return false;
    g_dialogos->EsconderAguarde();
    return true;
}

void ReexibirAguarde(bool AEstavaVisivel, const QString& ATexto, const QString& AAjuda) {
    if (AEstavaVisivel)
        MostrarAguarde(ATexto, AAjuda);
}

void InformarV2(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe) {
    EsconderAguarde();
    if (g_dialogos)
        g_dialogos->Informar(ATitulo, AMensagem, ADetalhe, QStringLiteral("Entendi"));
}

void InformarFeitoV2(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe) {
    EsconderAguarde();
    if (g_dialogos)
        g_dialogos->InformarFeito(ATitulo, AMensagem, ADetalhe, QStringLiteral("Entendi"));
}

// The arguments choose how a failure is told. No callback pointer: nothing is shown and only the
// verdict returns. Empty title: the action's text goes to the toast. Title and message: a notice
// with the action's text as detail. Title alone: the action's text becomes the message itself. A
// null action gets a fixed text.
bool AcaoMesaOk(const domain::TAcaoMesa* AAcao, const TAvisoV2* AAviso, const QString& ATitulo,
                const QString& AMensagem) {
    const bool ok = domain::TAcaoMesa::Sucesso(AAcao);
    if (ok || !AAviso)
        return ok;
    const QString texto = AAcao ? AAcao->Mensagem : QStringLiteral("A operação não retornou resposta.");
    if (ATitulo.isEmpty()) {
        if (*AAviso)
            (*AAviso)(texto, TTomAvisoV2::taErro);
    } else if (!AMensagem.isEmpty()) {
        InformarV2(ATitulo, AMensagem, texto);
    } else {
        InformarV2(ATitulo, texto);
    }
    return false;
}

// Denies when no dialogs are registered. The authorizer's code is discarded; only the name goes
// back to the caller.
bool PedirAutorizacaoV2(TCTipoUsuario ATipo, QString& ANomeAutorizador) {
    ANomeAutorizador.clear();
    if (!g_dialogos)
        return false;
    int cod = 0;
    return g_dialogos->Autorizar(ATipo, cod, ANomeAutorizador);
}

bool AutorizarV2(TCTipoUsuario ATipo) {
    QString nome;
    return PedirAutorizacaoV2(ATipo, nome);
}

TTextosDoPortaoV2 TextosDoPortaoV2(int ATipo) {
    TTextosDoPortaoV2 t;
    // PortaoEncerramentoV2 recognizes an unknown type by its empty Confirmar text and refuses it,
    // so every valid type must set that text.
    if (ATipo < 0 || ATipo > 3)
        return t;
    t.Titulo = QStringLiteral("Encerrar o sistema");
    t.Cancelar = QStringLiteral("Continuar aberto");
    t.Destrutivo = true;
    t.Confirmar = QStringLiteral("Encerrar mesmo assim");
    switch (ATipo) {
    case 0:
        t.Mensagem = QStringLiteral("Há mesas abertas no salão.");
        t.Detalhe = QStringLiteral("Só um administrador pode encerrar o sistema com mesa aberta.");
        t.Confirmar = QStringLiteral("Informar a senha");
        t.Destrutivo = false;
        break;
    case 1:
        t.Mensagem = QStringLiteral("O servidor de impressão vai ser fechado.");
        t.Detalhe = QStringLiteral("Os pedidos deixam de ser impressos na produção.");
        break;
    case 2:
        t.Mensagem = QStringLiteral("A API dos aplicativos vai ser fechada.");
        t.Detalhe = QStringLiteral("Os celulares, os tablets e a máquina de cartão param de funcionar.");
        break;
    case 3:
        t.Mensagem = QStringLiteral("A integração do delivery vai ser fechada.");
        t.Detalhe = QStringLiteral("Os pedidos do site deixam de ser importados.");
        break;
    }
    return t;
}

bool PortaoEncerramentoV2(int ATipo) {
    const TTextosDoPortaoV2 t = TextosDoPortaoV2(ATipo);
    if (t.Confirmar.isEmpty() || !g_dialogos)
        return false;
    if (!g_dialogos->Confirmar(t.Titulo, t.Mensagem, t.Confirmar, t.Detalhe, t.Destrutivo, t.Cancelar))
        return false;
    // Type 0, open tables, needs an administrator's password on top of the confirmation; for types
    // 1 to 3 the confirmation is enough.
    return ATipo == 0 ? AutorizarV2(TCTipoUsuario::TCAdministrador) : true;
}

void TGanchosImpressaoV2::Configurar(std::function<void()> AInstalar, std::function<void()> ALimpar) {
    ganchos().instalar = std::move(AInstalar);
    ganchos().limpar = std::move(ALimpar);
}

// Runs the install callback on every call, not just the first, so that callback must tolerate
// repeats. Two calls to Instalar bring the counter to 2; the first Remover leaves 1 and keeps the
// hooks, the second reaches 0 and clears them.
void TGanchosImpressaoV2::Instalar() {
    ++ganchos().contador;
    if (ganchos().instalar)
        ganchos().instalar();
}

void TGanchosImpressaoV2::Remover() {
    auto& g = ganchos();
    // The counter never goes below zero, so an extra Remover cannot cancel out a later Instalar;
    // it does run the cleaning callback again.
    if (g.contador > 0)
        --g.contador;
    if (g.contador == 0 && g.limpar)
        g.limpar();
}

int TGanchosImpressaoV2::Contador() { return ganchos().contador; }

bool PerguntarImpressaoV2(const QString& AMensagem) {
    return g_dialogos && g_dialogos->Confirmar(QStringLiteral("Impressão"), AMensagem, QStringLiteral("Imprimir"), {},
                                               false, QStringLiteral("Não imprimir"));
}

bool InformarDataFichaV2(QDate& AData) {
    return g_dialogos && g_dialogos->InformarData(QStringLiteral("Data da ficha"),
                                                  QStringLiteral("Em que dia esta ficha vai ser usada?"), AData);
}

// With no hook set, delivery payment is allowed.
bool PagamentoEntregaLiberado() { return GanchoPagamentoEntrega ? GanchoPagamentoEntrega() : true; }

void AbrirGavetaV2(bool APorMao) {
    // An unset hook counts as not configured. Only an operator who asked for the drawer by hand is
    // told; an automatic opening returns silently.
    const bool configurada = GanchoGavetaConfigurada && GanchoGavetaConfigurada();
    if (!configurada) {
        if (APorMao)
            InformarV2(QStringLiteral("Abrir gaveta"), QStringLiteral("A gaveta não está configurada neste computador."),
                       QStringLiteral("Escolha a porta e o modelo em Configuração › Impressões › Geral, no quadro "
                                      "\"Só Neste Computador\", e confira com o botão Testar."));
        return;
    }
    // The overlay is put up, and later removed, only if none was visible. One already shown by the
    // caller keeps its text and stays up.
    const bool mostrou = g_dialogos && !g_dialogos->AguardeVisivel();
    if (mostrou)
        MostrarAguarde(QStringLiteral("Abrindo a gaveta…"), QStringLiteral("enviando o comando à impressora"));
    QString erro;
    bool falhou = false;
    // The error is kept instead of passed on, so a drawer that fails does not interrupt the
    // payment that asked for it.
    try {
        if (GanchoAbrirGaveta)
            GanchoAbrirGaveta();
    } catch (const std::exception& e) {
        falhou = true;
        erro = erros::RegistrarErroOperador(e, QStringLiteral("AbrirGavetaV2"));
    }
    if (mostrou)
        EsconderAguarde();
    if (!falhou)
        return;
    const QString detalhe =
        erro + QStringLiteral("\n\n") +
        (APorMao ? QStringLiteral("Confira se a impressora está ligada e se a porta e o modelo estão certos em "
                                  "Configuração › Impressões › Geral (o botão Testar ajuda a acertar).")
                 : QStringLiteral("O pagamento seguiu normalmente; abra a gaveta com a chave. Confira se a impressora "
                                  "está ligada e a porta em Configuração › Impressões › Geral."));
    // Text and help are read before hiding, because InformarV2 will take down the caller's overlay
    // and they are needed to put it back.
    const QString texto = g_dialogos ? g_dialogos->TextoAguarde() : QString();
    const QString ajuda = g_dialogos ? g_dialogos->AjudaAguarde() : QString();
    const bool visivel = EsconderAguardeSeVisivel();
    // Restores the overlay from its destructor, after the notice closes and also if the notice
    // throws.
    struct Reexibir {
        bool v;
        QString t, a;
        ~Reexibir() { ReexibirAguarde(v, t, a); }
    } reexibir{visivel, texto, ajuda};
    InformarV2(QStringLiteral("Abrir gaveta"), QStringLiteral("A gaveta não abriu."), detalhe);
}

// True means the item may go on, not that it was weighed: APeso is left untouched for units other
// than KG, and also when no scale is integrated and typing was not requested. False means the
// weight was not obtained, and APeso again keeps its value.
bool PesarItemNaBalanca(const QString& AUnidade, const QString& ADescricao, double& APeso,
                        bool ADigitarSemBalanca) {
    if (AUnidade.trimmed().compare(QLatin1String("KG"), Qt::CaseInsensitive) != 0)
        return true;
    if (!GanchoBalancaIntegrada || !GanchoBalancaIntegrada()) {
        if (!ADigitarSemBalanca)
            return true;
        double peso = 0;
        if (!g_dialogos || !g_dialogos->DigitarPeso(ADescricao, peso) || peso <= 0)
            return false;
        APeso = peso;
        return true;
    }
    // Read into a local so that a cancelled weighing does not alter the caller's weight.
    double peso = 0;
    if (!g_dialogos || !g_dialogos->Pesar(ADescricao, peso))
        return false;
    APeso = peso;
    return true;
}

// Returns 0 for unreadable text, for zero or less and for anything above 99999. "1.250 kg" loses
// the suffix, becomes "1,250" and gives 1.25; a text that already has a comma keeps its points as
// typed.
double PesoDigitado(const QString& ATexto) {
    QString t = ATexto.trimmed();
    if (t.endsWith(QLatin1String("kg"), Qt::CaseInsensitive))
        t = t.chopped(2).trimmed();
    // A weight has no thousands: a lone point is the decimal one.
    if (!t.contains(QLatin1Char(',')) && t.count(QLatin1Char('.')) == 1)
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    double v = 0;
    if (!TryStrToFloat(t, v) || !(v > 0) || v > 99999)
        return 0;
    // Rounds to three decimals, whole grams: 1.23456 gives 1.235, and 0.0004 ends as 0, the same
    // value as a refusal.
    return std::round(v * 1000) / 1000;
}

// Prints the production guide directly only when the setting is on; it defaults to off, and an
// order code of 0 or less is ignored.
void ImprimirProducaoSemFila(int ACodPedido) {
    if (ACodPedido <= 0)
        return;
    if (!domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada2(
            QStringLiteral("restimprimirsemenviarproimpressoes"), false))
        return;
    if (GanchoGuiaProducaoMesa)
        GanchoGuiaProducaoMesa(ACodPedido);
}

} // namespace mesalto::mesa
