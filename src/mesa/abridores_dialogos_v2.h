#pragma once
// The V2 board's dialogs that live in their own screens, reached through
// openers the program installs at start-up. The board's dialogs class calls
// them; an opener left unset answers "cancelled" after telling the operator.
// Signatures follow IDialogosMesaV2 one for one.

#include "plataforma/nucleo/gancho.h"
#include "domain/entidades/mesa.h"

#include <QString>
#include <functional>
#include <memory>

namespace mesalto::mesa {

inline TGancho<bool(const QString& ANomeMesa, QString& ANome, QString& ATelefone,
                          const QString& ATextoConfirmar)> AbridorNomeClienteV2{"mesa::AbridorNomeClienteV2"};
inline TGancho<bool(const QString& ATitulo, const QString& AAlvoRotulo, const QString& AAlvo,
                          const QString& AConsequencia, bool APedirMotivo, bool AObrigatorio, QString& AMotivo,
                          const QString& ATextoConfirmar, bool ADestrutiva, const QString& ANomeMesa)> AbridorMotivoCancelamentoV2{"mesa::AbridorMotivoCancelamentoV2"};
inline TGancho<bool(const QString& ANomeMesa, int ACodPedido, bool& APorCliente, QString& ACliente)> AbridorQuemPagaV2{"mesa::AbridorQuemPagaV2"};
inline TGancho<bool(const domain::TMesa& AOrigem, int& ACodDestino)> AbridorTransferirMesaV2{"mesa::AbridorTransferirMesaV2"};
inline TGancho<bool(const QString& APrimeira, int& ACodPrincipal, bool& ADesfez)> AbridorJuntarMesasV2{"mesa::AbridorJuntarMesasV2"};
// ACodPrincipal in: the table on screen (0 none); out: the principal.
inline TGancho<bool(int& ACodPrincipal)> AbridorReceberMesasJuntasV2{"mesa::AbridorReceberMesasJuntasV2"};
inline TGancho<bool(const domain::TMesa& AOrigem, int ACodProdutoPedido, int& ACodDestino)> AbridorTransferirProdutoV2{"mesa::AbridorTransferirProdutoV2"};
// The touch menu with its cart; the number of items launched.
inline TGancho<int(int ACodMesa, int ACodPedido, const QString& ANomeMesa)> AbridorCardapioV2{"mesa::AbridorCardapioV2"};
inline TGancho<bool(const QString& ANomeMesa, int ACodPedido, const QString& AItem, double AValor,
                          bool AAlterar, QString& ANome)> AbridorClienteItemV2{"mesa::AbridorClienteItemV2"};
// The item launching screen of a table; the number of items launched.
inline TGancho<int(int ACodMesa, int ACodPedido, const QString& ANomeMesa)> AbridorLancamentoMesaV2{"mesa::AbridorLancamentoMesaV2"};

// The item choice of the consumption: cancel mode asks the reason. The order
// is the one the board shows; the chosen line's number, sequence and reason.
inline TGancho<bool(const QString& ATitulo, const QString& APill, int ACodPedido, int ANumeroInicial,
                          bool APedirMotivo, int& ANumero, int& ASequencia, QString& AMotivo)> AbridorEscolherItemV2{"mesa::AbridorEscolherItemV2"};
// Makes a destination table ready for the item move (an open table as it is,
// a free one opened, directly or through the open-table dialog), set by the
// board that owns the table operations. Unset: a free table opens directly.
inline TGancho<bool(int ACodMesa, std::unique_ptr<domain::TMesa>& AMesa, bool& AAbertaAgora)> GanchoAbrirMesaDestinoV2{"mesa::GanchoAbrirMesaDestinoV2"};
// The reopen screen of a table's past bills; true with the table reopened.
inline TGancho<bool(int ACodMesa, int& ACodMesaReaberta)> AbridorReabrirMesaV2{"mesa::AbridorReabrirMesaV2"};
// The split dialog of a principal table; true when a join was undone.
inline TGancho<bool(int ACodMesa, const QString& ANomeMesa, int& ASeparadas)> AbridorSepararMesasV2{"mesa::AbridorSepararMesasV2"};

} // namespace mesalto::mesa
