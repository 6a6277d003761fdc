/*
 * Decides which questions the open-table dialog asks, then checks the answers one by one and opens
 * the table through TController_Mesa. The settings are read once, at construction, and the seller
 * list must be given through DefinirVendedores before a combo index means anything. Confirmar
 * stops at the first problem, going from table to attendant, people and customer, and writes to
 * the database only after all of them pass.
 */
#include "mesa/abrir_mesa_v2.h"

#include "mesa/controller_mesa.h"
#include "mesa/dm_restaurante_v2.h"
#include "plataforma/erros/erro_operador.h"

namespace mesalto::mesa {

TRegrasAbrirMesaV2::TRegrasAbrirMesaV2(TController_Mesa& AControlador, int ACodVendedorLogado)
    : m(AControlador), FLogado(ACodVendedorLogado) {
    TDMRestauranteV2 dm(m.Conexao());
    FNaoInformar = dm.NaoInformarAtendente();
    FAtendenteVisivel = !FNaoInformar || FLogado <= 0;
    FPessoasVisivel = dm.InformarQtdPessoas();
    FPedirCliente = dm.PedirClienteNaAbertura();
}

void TRegrasAbrirMesaV2::Preparar(const QString& ANomeMesa, bool AMesaFixa) {
    FNomeInicial = ANomeMesa.trimmed();
    // A table can be fixed only if it has a name; with a blank one the operator must still be able
    // to type it.
    FMesaFixa = AMesaFixa && !FNomeInicial.isEmpty();
}

void TRegrasAbrirMesaV2::DefinirVendedores(const QList<int>& ACodigos) { FVendedores = ACodigos; }

// Gives -1 as well when the logged seller is not in the list, since indexOf finds nothing.
int TRegrasAbrirMesaV2::IndiceInicial() const { return FLogado > 0 ? int(FVendedores.indexOf(FLogado)) : -1; }

// The index points into FVendedores, so that list must keep the combo's order. With sellers {7,
// 12}, index 1 gives 12, while -1 or 2 gives 0, which Confirmar refuses. With the panel hidden,
// the constructor's rule guarantees that FLogado is above 0.
int TRegrasAbrirMesaV2::VendedorEscolhido(int AIndiceCombo) const {
    if (!FAtendenteVisivel)
        return FLogado;
    return AIndiceCombo >= 0 && AIndiceCombo < FVendedores.size() ? FVendedores[AIndiceCombo] : 0;
}

bool TRegrasAbrirMesaV2::MostrarLogado(int AIndiceCombo) const {
    return FLogado > 0 && VendedorEscolhido(AIndiceCombo) == FLogado;
}

bool TRegrasAbrirMesaV2::Confirmar(const QString& ANomeDigitado, int AIndiceCombo, double APessoas,
                                   const TPerguntarClienteAbertura& APerguntarCliente, TRecusaAbrirMesa& ARecusa) {
    // Clears what an earlier attempt left, so a refusal never comes with an old text or an old
    // table.
    ARecusa = {};
    FMesaAberta.reset();
    const QString nome = ANomeDigitado.trimmed();
    if (nome.isEmpty() || nome == QLatin1String("0")) {
        ARecusa = {QStringLiteral("Informe a mesa que deseja abrir."), TTomAvisoV2::taAlerta, TCampoAbrirMesa::cfMesa};
        return false;
    }
    int cod = 0;
    // An unknown name may arrive as out_of_range or as a code of 0 or less; both end in the same
    // "não localizada" refusal.
    try {
        cod = m.CodigoMesaPorNome(nome);
    } catch (const std::out_of_range&) {
        cod = 0;
    }
    if (cod <= 0) {
        ARecusa = {QStringLiteral("Mesa \"%1\" não localizada.").arg(nome), TTomAvisoV2::taErro,
                   TCampoAbrirMesa::cfMesa};
        return false;
    }
    const auto mesa = m.CarregarMesa(0, nome);
    if (mesa->Status == QLatin1String("ABERTA")) {
        ARecusa = {QStringLiteral("Mesa %1 já está aberta.").arg(mesa->Nome), TTomAvisoV2::taAlerta,
                   TCampoAbrirMesa::cfMesa};
        return false;
    }
    const int vendedor = VendedorEscolhido(AIndiceCombo);
    if (vendedor <= 0) {
        ARecusa = {QStringLiteral("Informe o atendente."), TTomAvisoV2::taAlerta, TCampoAbrirMesa::cfAtendente};
        return false;
    }
    int pessoas = 1;
    if (FPessoasVisivel) {
        // Rounds to the nearest whole person before testing: 0.4 becomes 0 and is refused, 2.5
        // becomes 3. With the panel hidden the count stays 1.
        pessoas = qRound(APessoas);
        if (pessoas < 1) {
            ARecusa = {QStringLiteral("Informe a quantidade de pessoas."), TTomAvisoV2::taAlerta,
                       TCampoAbrirMesa::cfPessoas};
            return false;
        }
    }
    if (FPedirCliente) {
        // The question works on copies, so cancelling keeps the stored customer and returns with
        // an empty refusal. Accepted data is stored before the opening, so a retry after a failure
        // offers it again.
        QString n = FNomeCliente, t = FTelefoneCliente;
        if (!APerguntarCliente || !APerguntarCliente(mesa->Nome, n, t, QStringLiteral("Abrir mesa ") + nome))
            return false;
        FNomeCliente = n;
        FTelefoneCliente = t;
    }
    const QString titulo = QStringLiteral("Abrir mesa");
    const QString texto = QStringLiteral("A mesa %1 não foi aberta.").arg(nome);
    MostrarAguarde(QStringLiteral("Abrindo a %1…").arg(nome), QStringLiteral("gravando o pedido da mesa"));
    try {
        auto r = m.AbrirMesa(cod, vendedor, pessoas, FNomeCliente, FTelefoneCliente, {});
        // Without a toast callback AcaoMesaOk only judges the result; the notice is shown here,
        // and InformarV2 takes the wait overlay down first.
        if (!AcaoMesaOk(r.get(), nullptr, {}, {})) {
            InformarV2(titulo, texto, r ? r->Mensagem : QString());
            return false;
        }
        FMesaAberta = std::move(r->Mesa);
        // A successful action may come without the table object; it is then loaded by its code.
        if (!FMesaAberta)
            FMesaAberta = m.CarregarMesa(cod);
        return true;
    } catch (const std::exception& e) {
        InformarV2(titulo, texto, erros::RegistrarErroOperador(e, QStringLiteral("TRegrasAbrirMesaV2.Confirmar")));
        return false;
    }
}

} // namespace mesalto::mesa
