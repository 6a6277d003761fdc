#pragma once
// A settings or data file replaced whole or not at all. The new content goes
// to a temporary file beside the old one, is written, flushed and synced, its
// size read back from the file system, and only then renamed over the old
// name (the folder synced after). A full disk, a read-only or missing folder,
// a short write or a failed sync leaves the old file as it was, removes the
// temporary file and throws ErroGravacaoArquivo with a Portuguese sentence
// that names the file and the cause; no step reports success it did not make.

#include "plataforma/nucleo/frase_operador.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>

namespace mesalto {

// Its text is a sentence of the system naming the file and the cause.
class ErroGravacaoArquivo : public erros::ErroOperador {
public:
    ErroGravacaoArquivo(const QString& caminho, int erro, const QString& frase);
    const QString& caminho() const { return m_caminho; }
    // errno of the step that failed (0: a size that did not match).
    int erro() const { return m_erro; }

private:
    QString m_caminho;
    int m_erro = 0;
};

// Permissions of a settings file or a log: its owner reads and writes it,
// nobody else (it may hold a password or statements).
inline constexpr unsigned PermissoesPrivadas = 0600;

// Writes `bytes` as the whole new content of `caminho` (see above). The file
// gets `permissoes` (a new file and a replaced one alike).
void GravarArquivoSeguro(const QString& caminho, const QByteArray& bytes, unsigned permissoes = PermissoesPrivadas);

// A folder for logs and screenshots: created when missing, readable by its
// owner only. False when it cannot be made.
bool CriarPastaPrivada(const QString& pasta);
// Opens `caminho` for appending (a log), creating it owner-only; an existing
// file readable by others is made owner-only. -1 with errno set on failure;
// the caller closes the descriptor.
int AbrirParaAcrescentar(const QString& caminho);

// The Portuguese cause of an errno from writing a file ("o disco está cheio").
QString CausaFalhaGravacao(int erro);

// Leaves an existing file readable and writable by its owner only (nothing
// when it already is, or is missing). 0, or the errno of the refusal.
int RestringirAoDono(const QString& caminho);

// The steps of GravarArquivoSeguro (and RestringirAoDono's Permissoes), for
// tests that make one of them fail.
enum class EtapaGravacao { Criar, Escrever, Sincronizar, Tamanho, Fechar, Renomear, Permissoes };
// Called before each step; a non-zero return is taken as that step's errno
// (at Tamanho: the size read back does not match). Empty (the default): no
// step is made to fail. Tests only.
void DefinirFalhaGravacaoParaTestes(std::function<int(EtapaGravacao, const QString& caminho)> falha);

} // namespace mesalto
