#pragma once
// The program update: asks the update API whether a newer version of the
// running program is published and starts the product family's updater
// ("VianorAtualizacao", in the program folder), downloading and unpacking its
// package first when it is missing, doubled or outdated.
//
// Downloaded code never runs unchecked: a package is unpacked only when its
// SHA-256 equals the configured value, and an updater (downloaded or already
// there) starts only when its own SHA-256 equals its configured value; an
// empty setting starts nothing and says so in the error log. The API address
// must be https://; the password is read when needed and never logged.
//
// Everything here runs on the GUI thread except TemAtualizacao and
// ConsultarVersao, which may run on a worker so the login does not freeze.
// No routine raises.

#include "nuvem/arquivo_info.h"

#include <QString>
#include <memory>

namespace mesalto::nuvem {

// Settings of the update API, from "arquivo.ini" section [atualizacao]:
// url, usuario (default "quorvel"), senha, sha256pacote, sha256atualizador,
// cabundle.
struct ConfiguracaoAtualizacao {
    QString endereco;           // base address, https://, ends with "/"
    QString usuario;
    QString senha;
    QString sha256Pacote;       // hex SHA-256 the updater package must have
    QString sha256Atualizador;  // hex SHA-256 the updater executable must have
    QString caBundle;
    int tempoMs = 15000;
};
ConfiguracaoAtualizacao ConfiguracaoAtualizacaoAtual();
// Tests point the routines at their own settings; null goes back to the file.
void DefinirConfiguracaoAtualizacao(const ConfiguracaoAtualizacao* cfg);

inline const QString NomeAtualizador = QStringLiteral("VianorAtualizacao");
// Fixed name of the downloaded package in the program folder.
inline const QString NomePacoteAtualizador = QStringLiteral("VianorAtualizacao_pacote.zip");

// The running program's version ("" when 0) and "Description : version".
QString VersaoDoExecutavel();
QString DescricaoDaVersao();

// The published record of a program, or null (empty name, no answer, not
// 200, empty or bad body, or an address that is not https://).
std::unique_ptr<TPrograma> ConsultarVersao(const QString& nomePrograma);
// Whether a version of the running program above its own is published.
bool TemAtualizacao();
// Makes sure the updater is present and current, and starts it.
void ExecutarAtualizador();
// Starts the download of the updater package (from the published address
// when `endereco` is empty); true when a download started.
bool BaixarAtualizador(const QString& endereco = {});
// The package arrived: set the current updater aside, unpack, start.
void ConcluirDownloadAtualizador(const QString& arquivo);
// Unpacks a zip into the program folder through a staging folder; false
// (nothing extracted, the file left) when the hash differs, the file is no
// zip or an entry would leave the folder.
bool ExtrairPacote(const QString& arquivo);
// Moves the file to "<name>_<ProductName>_<Versao>" (then "_1" ... "_999"
// appended); the new name, or "" when it could not.
QString RenomearParaBackup(const QString& arquivo);
// Moves a set-aside copy back under its original name when that is free.
void RestaurarBackup(const QString& backup);
// Lowercase hex SHA-256 of a file; empty when it cannot be read.
QString Sha256DoArquivo(const QString& arquivo);

// The login's check: TemAtualizacao and, when it answered true, the
// updater's version query on a worker; what ExecutarAtualizador does with
// the answers (download or start) on the GUI thread, which never waits on
// the network. Needs a QCoreApplication.
void VerificarAtualizacaoDoPrograma();

// Test support: forget the run's state (downloads started, flags).
void ReiniciarEstadoAtualizacao();
// Test support: the updater's download is running.
bool BaixandoAtualizador();

} // namespace mesalto::nuvem
