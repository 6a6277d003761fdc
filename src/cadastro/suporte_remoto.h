#pragma once
// The "Suporte" button: fetches the remote-support tool when it is missing
// and starts it. The download address, the file name and the tool's SHA-256
// are settings ([suporte] host, arquivo, sha256 of "arquivo.ini"; cabundle
// names a CA file, empty: the system store), empty by
// default: nothing is fetched or started until they are configured. The
// download goes over HTTPS with the certificate checked, is saved
// atomically, and the file is started (by absolute path) only when its hash
// matches; any other case gives a Portuguese message and a log line. The
// download runs on a worker behind a window with "Cancelar"; a cancelled one
// saves and starts nothing.

#include <QString>
#include <functional>

namespace mesalto::cadastro {

struct ConfiguracaoSuporteRemoto {
    QString Url;      // https address of the tool
    QString Arquivo;  // file name inside Pasta
    QString Sha256;   // expected hash, hexadecimal
    QString Pasta;    // program folder
    QString CaBundle; // CA file; empty: the system store
};

// From "arquivo.ini" ([suporte] host, caminho, arquivo, sha256, cabundle) and the program folder.
ConfiguracaoSuporteRemoto LerConfiguracaoSuporte();

enum class ResultadoSuporte { Iniciado, NaoConfigurado, FalhaDownload, HashDiferente, FalhaInicio, Cancelado };

// Ends running copies of the tool (our user, our folder), fetches it when
// missing and starts it. `iniciar` starts a program by absolute path
// (default: a detached process); tests replace it.
ResultadoSuporte AbrirSuporteRemoto(const ConfiguracaoSuporteRemoto& c,
                                    const std::function<bool(const QString&)>& iniciar = {});
// With the settings of LerConfiguracaoSuporte.
ResultadoSuporte AbrirSuporteRemoto();

} // namespace mesalto::cadastro
