#pragma once
// The open-table dialog's rules: which panels it shows, the attendant chosen,
// and the confirmation, which opens the table itself. Each refusal leaves the
// dialog open with a toast and the field to focus. The widget only binds.

#include "domain/entidades/mesa.h"
#include "mesa/acoes_v2.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace mesalto::mesa {

class TController_Mesa;

enum class TCampoAbrirMesa { cfNenhum, cfMesa, cfAtendente, cfPessoas };

struct TRecusaAbrirMesa {
    QString Texto;  // empty: no toast (cancelled question, failure told in a notice)
    TTomAvisoV2 Tom = TTomAvisoV2::taAlerta;
    TCampoAbrirMesa Foco = TCampoAbrirMesa::cfNenhum;
};

// The customer dialog: name and telephone in/out; false when cancelled.
using TPerguntarClienteAbertura =
    std::function<bool(const QString& ANomeMesa, QString& ANome, QString& ATelefone, const QString& ATextoConfirmar)>;

class TRegrasAbrirMesaV2 {
public:
    // ACodVendedorLogado: the logged user's seller code (0 when no seller).
    TRegrasAbrirMesaV2(TController_Mesa& AControlador, int ACodVendedorLogado);

    void Preparar(const QString& ANomeMesa, bool AMesaFixa);
    const QString& NomeInicial() const { return FNomeInicial; }
    bool MesaFixa() const { return FMesaFixa; }

    // With "naoinformaratendentemesa" on the logged seller is used; a logged
    // user who is no seller still gets the panel, or nobody could open a table.
    bool AtendenteVisivel() const { return FAtendenteVisivel; }
    bool PessoasVisivel() const { return FPessoasVisivel; }
    bool PedirCliente() const { return FPedirCliente; }

    // The attendants in the combo's order; the item to select (-1 none).
    void DefinirVendedores(const QList<int>& ACodigos);
    int IndiceInicial() const;
    int VendedorEscolhido(int AIndiceCombo) const;
    bool MostrarLogado(int AIndiceCombo) const;

    // Opens the table: true with Mesa() set (the wait overlay stays up for the
    // caller); false with the refusal.
    bool Confirmar(const QString& ANomeDigitado, int AIndiceCombo, double APessoas,
                   const TPerguntarClienteAbertura& APerguntarCliente, TRecusaAbrirMesa& ARecusa);
    std::unique_ptr<domain::TMesa> TomarMesa() { return std::move(FMesaAberta); }
    const QString& NomeCliente() const { return FNomeCliente; }
    const QString& TelefoneCliente() const { return FTelefoneCliente; }

private:
    TController_Mesa& m;
    int FLogado;
    QString FNomeInicial;
    bool FMesaFixa = false;
    bool FAtendenteVisivel = true, FPessoasVisivel = false, FPedirCliente = false, FNaoInformar = false;
    QList<int> FVendedores;
    QString FNomeCliente, FTelefoneCliente;
    std::unique_ptr<domain::TMesa> FMesaAberta;
};

} // namespace mesalto::mesa
