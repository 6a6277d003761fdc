#pragma once
// The V2 board's dialogs that live in their own screens, reached through
// openers the program installs at start-up. The board's dialogs class calls
// them; an opener left unset answers "cancelled" after telling the operator.
// Signatures follow IDialogosMesaV2 one for one.

#include "domain/entidades/mesa.h"

#include <QString>
#include <functional>

namespace mesalto::mesa {

inline std::function<bool(const QString& ANomeMesa, QString& ANome, QString& ATelefone,
                          const QString& ATextoConfirmar)>
    AbridorNomeClienteV2;
inline std::function<bool(const QString& ATitulo, const QString& AAlvoRotulo, const QString& AAlvo,
                          const QString& AConsequencia, bool APedirMotivo, bool AObrigatorio, QString& AMotivo,
                          const QString& ATextoConfirmar, bool ADestrutiva, const QString& ANomeMesa)>
    AbridorMotivoCancelamentoV2;
inline std::function<bool(const QString& ANomeMesa, int ACodPedido, bool& APorCliente, QString& ACliente)>
    AbridorQuemPagaV2;
inline std::function<bool(const domain::TMesa& AOrigem, int& ACodDestino)> AbridorTransferirMesaV2;
inline std::function<bool(const QString& APrimeira, int& ACodPrincipal, bool& ADesfez)> AbridorJuntarMesasV2;
inline std::function<bool(int& ACodPrincipal)> AbridorReceberMesasJuntasV2;
inline std::function<bool(const domain::TMesa& AOrigem, int ACodProdutoPedido, int& ACodDestino)>
    AbridorTransferirProdutoV2;
// The touch menu with its cart; the number of items launched.
inline std::function<int(int ACodMesa, int ACodPedido, const QString& ANomeMesa)> AbridorCardapioV2;
inline std::function<bool(const QString& ANomeMesa, int ACodPedido, const QString& AItem, double AValor,
                          bool AAlterar, QString& ANome)>
    AbridorClienteItemV2;
// The item launching screen of a table; the number of items launched.
inline std::function<int(int ACodMesa, int ACodPedido, const QString& ANomeMesa)> AbridorLancamentoMesaV2;

} // namespace mesalto::mesa
