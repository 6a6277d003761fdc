#pragma once
// "arquivo.ini" in the program folder: the workstation's database connection
// and local switches. Every key with its default is listed here once; a missing
// file, section or key reads as the default.

#include "plataforma/bd/conexao.h"

#include <QString>
#include <vector>

namespace mesalto::shell {

// pastaPrograma() + "/arquivo.ini".
QString caminhoArquivoIni();

// Reads one key of "arquivo.ini" (empty when missing). Opens the file for the
// call; callable from any thread.
QString LerArquivoIni(const QString& secao, const QString& chave);
// Writes one key of "arquivo.ini", creating the section and the file when
// missing. Throws std::runtime_error when the system refuses the write.
void GravarArquivoIni(const QString& secao, const QString& chave, const QString& valor);

// One key of the file: its section, name and default.
struct ChaveIni {
    const char* secao;
    const char* chave;
    const char* padrao;
};
// Every key the programs read, in the order of the file's description.
const std::vector<ChaveIni>& chavesArquivoIni();
// The value of a listed key, or its default when missing (throws
// std::invalid_argument for a key that is not listed).
QString lerChaveIni(const QString& secao, const QString& chave);

// Default database password of a workstation without "senha": a setting of the
// file, kept at the value installations were made with.
inline constexpr const char* SenhaBancoPadrao = "K7PRENTAW3XZ";

// The database connection of the workstation ([bd] nome, host; [dadosbanco]
// login, senha, porta, criptografada). When `criptografada` is exactly "SIM"
// the stored senha is unscrambled (desembaralharSenha). A missing, unreadable
// or empty file, or one without the [bd] section, throws std::runtime_error
// saying so and naming the path looked at; so does a missing or blank login
// (naming the file and the key); other keys missing inside take their
// defaults. A porta that is not a whole number throws std::runtime_error
// naming the text. The application name is `aplicacao`. [bd] tempolimitebloqueio
// gives the lock time-out in seconds (10 when missing or not a number, at
// most one hour: a longer wait the server refuses). [bd] tempolimitecomando
// and tempolimitelongo give the statement time limits in seconds (10 and
// 600 when missing, not a number or not above 0; at most one hour);
// tempolimiteocioso the seconds a session may stay idle inside a transaction
// (15 likewise).
bd::ParametrosConexao lerConexaoArquivoIni(const QString& aplicacao = QStringLiteral("Mesalto"));

// The "criptografada" form of the password. This is obfuscation, not
// encryption: the key is in the program, so it only keeps the password from
// being read at a glance. Kept so existing files still connect.
QString embaralharSenha(const QString& senha);
// Reverses embaralharSenha; text that is not in that form is returned as is.
QString desembaralharSenha(const QString& embaralhada);

// Typed readers of the other keys.
bool logDesempenhoLigadoIni();             // [parametros] logdesempenho == "1"
int tempoComandaIni();                     // [comanda] tempo, 3000 when not a number
bool naoTentarAtualizarIni();              // [condicao] naotentaratualizar
int versaoBancoOfflineIni();               // [PDVOFFLINE] VERSAOBANCO, -1 when not a number

} // namespace mesalto::shell
