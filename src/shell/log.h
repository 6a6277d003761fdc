#pragma once
// The error log and the performance log.
//
// Error log: pastaPrograma()/<executable name without extension>.log, appended,
// UTF-8. One block per call:
//   ---------------------------------------------------------------------- (70)
//   Data / Hora : 16/12/2026 14:05:09
//   Modulo      : <module>          (only when not blank)
//   Tabela      : <table>           (only when not blank)
//   Função      : <routine>         (only when not blank)
//   Foto        : <screenshot path> (only when asked for and saved)
//   Erro        : <message>         (always)
//   ----------------------------------------------------------------------
// A log of 20971520 bytes or more is moved to "<log>.1" (replacing it) before
// the next block. Each block is written with one append, so blocks of several
// threads (or processes) never interleave. Screenshots go to the folder LOG as
// "<module>_<dd-mm-yyyy_hh-nn-ss>.bmp", taken only on the GUI thread of a
// display that can be captured.
//
// Performance log: LOG/desempenho.txt, written only when [parametros]
// logdesempenho of "arquivo.ini" is exactly "1" (read once per process).

#include <QString>
#include <exception>
#include <functional>

namespace mesalto::shell {

inline constexpr qint64 TamanhoMaximoLog = 20971520;

// Path of the error log.
QString caminhoLogErro();
// pastaPrograma() + "/LOG".
QString pastaLog();

// Appends one block. `exibir` 1 shows the operator, after the file is closed
// (exibirAviso), the generic sentence: a text passed here may be anyone's (to
// show a sentence of the system, pass the exception; other values never show
// anything). Never
// throws: a log that cannot be opened or written (a full disk) gets the block
// on the standard error instead, and the first such failure says so there.
void GravarLogErro(const QString& modulo, const QString& tabela, const QString& funcao,
                   const QString& mensagem, int exibir = 0, bool foto = false) noexcept;
// The same for a caught exception: logs its full text and, with `exibir` 1,
// shows the operator's sentence for it (TextoErroOperador).
void GravarLogErro(const QString& modulo, const QString& tabela, const QString& funcao,
                   const std::exception& e, int exibir = 0, bool foto = false) noexcept;
// GravarLogErro with empty module and table.
void GravarLog(const QString& funcao, const QString& mensagem, bool foto = false) noexcept;
void GravarLog(const QString& funcao, const QString& mensagem, int exibir, bool foto) noexcept;
void GravarLog(const QString& funcao, const std::exception& e, int exibir, bool foto) noexcept;

// Who takes the screenshot; returns the saved path or empty. The default grabs
// the virtual screen when a display is there. Tests replace it.
void definirCapturaTela(std::function<QString(const QString& caminho)> capturar);

// Performance log.
bool LogDesempenhoAtivo();
void IniciarLogDesempenho(const QString& titulo);
void MarcarLogDesempenho(const QString& texto);
void FinalizarLogDesempenho();
// Forgets the cached switch and any open run (tests).
void reiniciarLogDesempenho();

// Brackets a timed stretch: Iniciar in the constructor, Finalizar in the destructor.
class TrechoDesempenho {
public:
    explicit TrechoDesempenho(const QString& titulo) { IniciarLogDesempenho(titulo); }
    ~TrechoDesempenho() { FinalizarLogDesempenho(); }
    TrechoDesempenho(const TrechoDesempenho&) = delete;
    TrechoDesempenho& operator=(const TrechoDesempenho&) = delete;
};

} // namespace mesalto::shell
