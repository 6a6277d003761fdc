/*
 * Maps tills and operator shifts to tables through property lists. Each P entry gives the C++
 * type, the member and its column names, followed by marks for keys and for the database side that
 * skips it; QV_ENTIDADE receives the list together with the table. A new column is added in the
 * list, not in the class body.
 */
#pragma once
// Tills (with their NFC-e contingency state) and operator shifts.

#include "orm/entidade.h"

namespace mesalto::domain {

using orm::NBoolean;
using orm::NDate;
using orm::NDateTime;
using orm::NDouble;
using orm::NInteger;
using orm::NString;

// Members and columns alike are spelled "contigencia", so handwritten SQL must use that spelling.
// Codvenda is text here while the sale controllers take the code as int, so passing it between
// them needs a conversion.
#define PROPS_TCAIXA(P) \
    P(int, Codcaixa, Campo("codcaixa", "")) \
    P(bool, EmContigencia, Campo("emcontigencia", "")) \
    P(QDateTime, DataHoraEntradaContigencia, Campo("datahoraentradacontigencia", "")) \
    P(int, QtdEmContigencia, Campo("qtdemcontigencia", "")) \
    P(bool, AtualizarContigencia, Campo("atualizarcontigencia", "")) \
    P(int, Codmodeloserie, Campo("codmodeloserie", ""), FKPg) \
    P(QString, Codvenda, Campo("codvenda", ""), FormatField(15, 0)) \
    P(QString, Status, Campo("status", ""), FormatField(50, 0)) \
    P(QString, Numerocaixa, Campo("numerocaixa", ""), FormatField(4, 0)) \
    P(int, Codmovimentoacumulado, Campo("codmovimentoacumulado", ""), FKPg) \
    P(int, CodFuncionarioAberturaDia, Campo("codfuncionarioaberturadia", ""), FKPg) \
    P(bool, PdvComandaTouch, Campo("pdvcomandatouch", "")) \
    P(QString, PortaPinPad, Campo("portapinpad", "")) \
    P(int, SequenciaDiaria, Campo("sequenciadiaria", "")) \
    P(bool, Mp_Ativo, Campo("mp_ativo", "")) \
    P(QString, Mp_Caixa, Campo("mp_caixa", "")) \
    P(QString, Mp_Qrcode, Campo("mp_qrcode", "")) \
    P(bool, AutoAtendimento, Campo("autoatendimento", "")) \
    P(bool, OperadorAberto, Campo("operadoraberto", "")) \
    P(QDateTime, DataDiaAberto, Campo("datadiaaberto", "")) \
    P(bool, ControlaCaixa, Campo("controlacaixa", "")) \
    P(bool, Restaurante, Campo("restaurante", ""))

// The two sides differ in names and keys: Codfuncionario is codfuncionario on one and usuario_id
// on the other. The Pg key is the shift code alone, while the My key also includes empresa_id.
// Codcaixa is ignored on the My side, so the till of a shift is not available from there.
#define PROPS_TMOVIMENTOACUMULADO(P) \
    P(int, Empresa_id, Campo("empresa_id", "empresa_id", "m"), PKMy, IgnorePg) \
    P(int, Codmovimentoacumulado, Campo("codmovimentoacumulado", "id", "m"), PKPg, PKMy, AutoIncMy) \
    P(int, Codcaixa, Campo("codcaixa", "codcaixa", "m"), IgnoreMy) \
    P(int, Codfuncionario, Campo("codfuncionario", "usuario_id", "m"), FKPg, FKMy) \
    P(QDateTime, Datainicial, Campo("datainicial", "data_registro", "m")) \
    P(QDateTime, Datafinal, Campo("datafinal", "datafinal", "m")) \
    P(QString, Imei, Campo("imei", "imei", "m"), FormatField(200, 0)) \
    P(int, Codapp, Campo("codapp", "codapp", "m")) \
    P(QString, Uuid, Campo("uuid", "uuid", "m"), FormatField(36, 0)) \
    P(QDateTime, Created_at, Campo("created_at", "created_at", "m"), IgnorePg) \
    P(QDateTime, Updated_at, Campo("updated_at", "updated_at", "m"), IgnorePg) \
    P(int, Status, Campo("status", "status", "m"), IgnorePg) \
    P(QString, Nome, Campo("nome", "nome", "f"), FormatField(41, 0), CampoJoinPg, CampoJoinMy)


// One till. No key is declared: every write names the till by codcaixa.
class TCaixa : public orm::TqvEntidade {
    QV_ENTIDADE(TCaixa, PROPS_TCAIXA, Tabela("Caixa", "", ""))
};

class TMovimentoAcumulado : public orm::TqvEntidade {
    // The aliases m and f must match those in the property list, where Nome is taken from f. Both
    // joins are inner, so a shift without its operator row drops out of a joined read.
    QV_ENTIDADE(TMovimentoAcumulado, PROPS_TMOVIMENTOACUMULADO, Tabela("movimentoacumulado", "abertura_caixas", "m"),
                RelacionamentoPg(" inner join funcionario f on f.codfuncionario = m.codfuncionario  "),
                RelacionamentoMy(" inner join usuarios f on f.id = m.usuario_id "))
};

} // namespace mesalto::domain
