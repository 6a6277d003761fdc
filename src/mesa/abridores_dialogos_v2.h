#pragma once
// The V2 board's dialogs that live in their own screens, reached through
// openers the program installs at start-up. The board's dialogs class calls
// them; an opener left unset answers "cancelled" after telling the operator.
// Signatures follow IDialogosMesaV2 one for one.

#include "domain/entidades/mesa.h"

#include <QString>
#include <functional>
#include <memory>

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

// The item choice of the consumption: cancel mode asks the reason. The order
// is the one the board shows; the chosen line's number, sequence and reason.
inline std::function<bool(const QString& ATitulo, const QString& APill, int ACodPedido, int ANumeroInicial,
                          bool APedirMotivo, int& ANumero, int& ASequencia, QString& AMotivo)>
    AbridorEscolherItemV2;
// Makes a destination table ready for the item move (an open table as it is,
// a free one opened, directly or through the open-table dialog), set by the
// board that owns the table operations. Unset: a free table opens directly.
inline std::function<bool(int ACodMesa, std::unique_ptr<domain::TMesa>& AMesa, bool& AAbertaAgora)>
    GanchoAbrirMesaDestinoV2;
// The reopen screen of a table's past bills; true with the table reopened.
inline std::function<bool(int ACodMesa, int& ACodMesaReaberta)> AbridorReabrirMesaV2;
// The split dialog of a principal table; true when a join was undone.
inline std::function<bool(int ACodMesa, const QString& ANomeMesa, int& ASeparadas)> AbridorSepararMesasV2;

} // namespace mesalto::mesa
