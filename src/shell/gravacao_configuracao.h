#pragma once
// Saving the settings form: the name-at-opening / location conflict blocks
// everything; both settings rows, the keyed settings and the missing tables
// go in one transaction; "confrest.ini" is written after the commit. Success
// is announced only when every step went through; a failure names its step
// and leaves the database as it was.

#include "plataforma/bd/conexao.h"

#include <QString>
#include <functional>

namespace mesalto::shell {

struct TEntradaGravacaoConfiguracao {
    bool UtilizarLocalizacao = false;      // utilizarlocalizacaorestaurante
    bool InformarNomeAoAbrirMesa = false;  // informarnomeaoabrirmesa
    QString QuantidadeMesas;               // as typed
    int QuantidadeMesasAoMostrar = 0;
    bool TelaCheiaAoMostrar = false;
    bool TelaCheia = false;
};

struct TPassosGravacaoConfiguracao {
    std::function<void(bd::Conexao&)> GravarLinhas;   // configuracao and configuracao2
    std::function<void(bd::Conexao&)> GravarChaves;   // the config table
    std::function<void(bd::Conexao&, int)> CriarMesas; // table service
    std::function<void()> GravarIni;                  // "confrest.ini"
    std::function<void()> AposGravar;                 // re-reads (login INI, cached settings)
};

enum class TResultadoGravacao { Gravado, Recusado, Falhou };

QString TextoConflitoNomeLocalizacao();
// Runs the save and shows its messages.
TResultadoGravacao GravarConfiguracao(bd::Conexao& c, const TEntradaGravacaoConfiguracao& e,
                                      const TPassosGravacaoConfiguracao& passos);

} // namespace mesalto::shell
