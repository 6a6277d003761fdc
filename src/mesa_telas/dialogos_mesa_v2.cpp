/*
 * Answers the table controller's dialog requests. Most methods first try an opener hook from the
 * mesa namespace and pass its result straight on; without one they fall back to a plain prompt, a
 * default answer or a notice that the screen is unavailable. The prompts go through Texto and
 * Inteiro, filled in by the constructor. A false result means that nothing was chosen or
 * confirmed, so output arguments count only after true.
 */
#include "mesa_telas/dialogos_mesa_v2.h"

#include "mesa/abridores_dialogos_v2.h"
#include "mesa/controller_mesa.h"
#include "mesa_telas/abrir_mesa_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "mesa_telas/selecionar_atendente_v2.h"

namespace mesalto::mesa_telas {

TDialogosMesaV2Qt::TDialogosMesaV2Qt(mesa::TController_Mesa& AControlador, mesa::TDMRestauranteV2& ADM,
                                     mesa::TDMComumRestV2* AComum)
    : m(AControlador), FDM(ADM), FComum(AComum) {
    Texto = [](const QString& t, const QString& r, QString& v, int max) { return PerguntarTexto(t, r, v, max); };
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function.
    Inteiro = [](const QString& t, const QString& r, int& v, int mn, int mx) {
        return mesa_telas::PerguntarInteiro(t, r, v, mn, mx);
    };
}

QString TDialogosMesaV2Qt::TextoIndisponivel(const QString& ATela) {
    return QStringLiteral("%1 não está disponível nesta versão.").arg(ATela);
}

// The result is false in every case, so a caller can return it directly as its own "not done".
bool TDialogosMesaV2Qt::indisponivel(const QString& ATela) {
    mesa::InformarV2(ATela, TextoIndisponivel(ATela));
    return false;
}

std::unique_ptr<domain::TMesa> TDialogosMesaV2Qt::AbrirMesa(const QString& ANomeMesa, bool AMesaFixa) {
    // With no hook installed the logged-in attendant's code is 0.
    const int logado = mesa::GanchoCodVendedorLogado ? mesa::GanchoCodVendedorLogado() : 0;
    return TFAbrirMesaRestV2::Executar(m, FDM, logado, ANomeMesa, AMesaFixa);
}

bool TDialogosMesaV2Qt::SelecionarAtendente(const QString& ATitulo, const QString& ANomeMesa, int ACodAtual,
                                            int& ACod, QString& ANome) {
    return TFSelecionarAtendenteRestV2::Executar(FDM, FComum, ATitulo, ANomeMesa, ACodAtual, ACod, ANome);
}

bool TDialogosMesaV2Qt::NomeCliente(const QString& ANomeMesa, QString& ANome, QString& ATelefone,
                                    const QString& ATextoConfirmar) {
    if (mesa::AbridorNomeClienteV2)
        return mesa::AbridorNomeClienteV2(ANomeMesa, ANome, ATelefone, ATextoConfirmar);
    // The plain prompt asks for the name alone; ATelefone keeps the value the caller passed.
    return Texto(QStringLiteral("Mesa ") + ANomeMesa, QStringLiteral("Nome do cliente"), ANome, 60);
}

bool TDialogosMesaV2Qt::MotivoCancelamento(const QString& ATitulo, const QString& AAlvoRotulo, const QString& AAlvo,
                                           const QString& AConsequencia, bool APedirMotivo, bool AObrigatorio,
                                           QString& AMotivo, const QString& ATextoConfirmar, bool ADestrutiva,
                                           const QString& ANomeMesa) {
    if (mesa::AbridorMotivoCancelamentoV2)
        return mesa::AbridorMotivoCancelamentoV2(ATitulo, AAlvoRotulo, AAlvo, AConsequencia, APedirMotivo,
                                                 AObrigatorio, AMotivo, ATextoConfirmar, ADestrutiva, ANomeMesa);
    // A label "Mesa" with target "12" reads "Mesa 12"; without a label the target stands alone,
    // with no leading space.
    const QString alvo = AAlvoRotulo.isEmpty() ? AAlvo : AAlvoRotulo + QLatin1Char(' ') + AAlvo;
    if (!APedirMotivo) {
        // Cleared before the question, so an old reason does not survive even when the user
        // declines.
        AMotivo.clear();
        auto* d = mesa::DialogosV2();
        // With no dialog service there is nobody to confirm, which counts as a refusal.
        return d && d->Confirmar(ATitulo, alvo, ATextoConfirmar, AConsequencia, ADestrutiva, {});
    }
    // The reason typed; a required one is asked again until given or cancelled.
    QString motivo = AMotivo;
    // Works on a copy, so cancelling leaves AMotivo as it was. Blanks do not satisfy a required
    // reason: "   " trims to empty and the prompt returns, while an optional reason may be left
    // empty.
    while (true) {
        if (!Texto(ATitulo, QStringLiteral("Motivo"), motivo, 200))
            return false;
        if (!AObrigatorio || !motivo.trimmed().isEmpty())
            break;
    }
    AMotivo = motivo.trimmed();
    return true;
}

bool TDialogosMesaV2Qt::PerguntarInteiro(const QString& ATitulo, const QString& ARotulo, int& AValor, int AMinimo,
                                         int AMaximo) {
    return Inteiro(ATitulo, ARotulo, AValor, AMinimo, AMaximo);
}

bool TDialogosMesaV2Qt::QuemPaga(const QString& ANomeMesa, int ACodPedido, bool& APorCliente, QString& ACliente) {
    if (mesa::AbridorQuemPagaV2)
        return mesa::AbridorQuemPagaV2(ANomeMesa, ACodPedido, APorCliente, ACliente);
    // Without the chooser the whole bill is paid.
    APorCliente = false;
    ACliente.clear();
    return true;
}

bool TDialogosMesaV2Qt::Pagamento(int ACodPedido, bool APorCliente, const QString& ACliente) {
    if (mesa::AbridorPagamentoMesaV2)
        return mesa::AbridorPagamentoMesaV2(ACodPedido, APorCliente, ACliente);
    return indisponivel(QStringLiteral("O pagamento"));
}

// Fallback shared by the table and item transfers: turns a typed table name into its code.
// ACodDestino is zeroed first and set only at the end, so it stays 0 on every false return.
bool TDialogosMesaV2Qt::destinoDigitado(const QString& ATitulo, const domain::TMesa& AOrigem, int& ACodDestino) {
    ACodDestino = 0;
    QString nome;
    if (!Texto(ATitulo, QStringLiteral("Mesa de destino"), nome, 20))
        return false;
    nome = nome.trimmed();
    int cod = 0;
    try {
        // An empty name skips the lookup. That case, a lookup that throws and a code of 0 or less
        // all end in the same "não localizada" message.
        cod = nome.isEmpty() ? 0 : m.CodigoMesaPorNome(nome);
    } catch (const std::exception&) {
        cod = 0; // no table of that name
    }
    if (cod <= 0) {
        mesa::InformarV2(ATitulo, QStringLiteral("Mesa \"%1\" não localizada.").arg(nome));
        return false;
    }
    // Codes are compared, not names, so the origin is refused however its name was typed.
    if (cod == AOrigem.Codmesa) {
        mesa::InformarV2(ATitulo, QStringLiteral("Escolha uma mesa diferente da origem."));
        return false;
    }
    ACodDestino = cod;
    return true;
}

bool TDialogosMesaV2Qt::TransferirMesa(const domain::TMesa& AOrigem, int& ACodDestino) {
    if (mesa::AbridorTransferirMesaV2)
        return mesa::AbridorTransferirMesaV2(AOrigem, ACodDestino);
    return destinoDigitado(QStringLiteral("Transferir mesa"), AOrigem, ACodDestino);
}

bool TDialogosMesaV2Qt::JuntarMesas(const QString& APrimeira, int& ACodPrincipal, bool& ADesfez) {
    // Set before the hook is tried, so ADesfez has a defined value on the unavailable path too.
    ADesfez = false;
    if (mesa::AbridorJuntarMesasV2)
        return mesa::AbridorJuntarMesasV2(APrimeira, ACodPrincipal, ADesfez);
    return indisponivel(QStringLiteral("Juntar mesas"));
}

bool TDialogosMesaV2Qt::ReceberMesasJuntas(int& ACodPrincipal) {
    if (mesa::AbridorReceberMesasJuntasV2)
        return mesa::AbridorReceberMesasJuntasV2(ACodPrincipal);
    return indisponivel(QStringLiteral("Receber"));
}

bool TDialogosMesaV2Qt::TransferirProduto(const domain::TMesa& AOrigem, int ACodProdutoPedido, int& ACodDestino) {
    if (mesa::AbridorTransferirProdutoV2)
        return mesa::AbridorTransferirProdutoV2(AOrigem, ACodProdutoPedido, ACodDestino);
    // Only the destination is asked here; the item, already known to the caller, plays no part in
    // the prompt.
    return destinoDigitado(QStringLiteral("Transferir item"), AOrigem, ACodDestino);
}

int TDialogosMesaV2Qt::Cardapio(int ACodMesa, int ACodPedido, const QString& ANomeMesa) {
    if (mesa::AbridorCardapioV2)
        return mesa::AbridorCardapioV2(ACodMesa, ACodPedido, ANomeMesa);
    // The notice's false is dropped because this method returns a number; 0 is the answer when no
    // menu could be opened.
    indisponivel(QStringLiteral("O cardápio"));
    return 0;
}

bool TDialogosMesaV2Qt::ClienteItem(const QString& ANomeMesa, int ACodPedido, const QString& AItem, double AValor,
                                    bool AAlterar, QString& ANome) {
    if (mesa::AbridorClienteItemV2)
        return mesa::AbridorClienteItemV2(ANomeMesa, ACodPedido, AItem, AValor, AAlterar, ANome);
    // The item's text serves as the prompt's title, and the name typed goes straight into ANome.
    return Texto(AItem, QStringLiteral("Cliente do item"), ANome, 100);
}

// Has no opener hook: it goes directly to the attendant dialog over the controller's connection.
int TDialogosMesaV2Qt::GetAtendente(int ACodVendedor, bool APodeCancelar) {
    return TFGetAtendente::Executar(m.Conexao(), ACodVendedor, APodeCancelar);
}

// Three outcomes: nullopt says that no chooser is installed and leaves the output arguments
// untouched, while true or false is the chooser's own answer. Callers must test for a value before
// reading the bool, or a missing chooser looks like a cancelled one.
std::optional<bool> TDialogosMesaV2Qt::EscolherItem(const QString& ATitulo, const QString& ANomeMesa,
                                                    int ACodPedido, int ANumeroInicial, bool APedirMotivo,
                                                    int& ANumero, int& ASequencia, QString& AMotivo) {
    if (!mesa::AbridorEscolherItemV2)
        return std::nullopt;
    return mesa::AbridorEscolherItemV2(ATitulo, ANomeMesa, ACodPedido, ANumeroInicial, APedirMotivo, ANumero,
                                       ASequencia, AMotivo);
}

} // namespace mesalto::mesa_telas
