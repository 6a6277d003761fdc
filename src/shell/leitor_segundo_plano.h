#pragma once
// Readings a timer of the screens asks for, off the GUI thread: each runs on
// the process's one thread for them, with a connection of its own (made from
// the parameters given, as the program's connection's, and restored there
// after it was lost), and what it read comes back to the GUI thread by a
// queued call, where it is applied without a statement. A hung server or a
// held lock then keeps that thread, never the screen. The readers of the
// screens share the thread and its connection (one more session per
// workstation, not one per timer); their readings run in the order asked.
//
// One reading at a time per reader: Ler answers false while this reader's
// last reading is out, so a timer's tick that finds it still out skips. A
// reader that goes first drops the answer of its reading still out.

#include "plataforma/bd/conexao.h"

#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace mesalto::shell {

class TLeitorSegundoPlano : public QObject {
    Q_OBJECT
public:
    // `parametros` is asked on the GUI thread at each reading (a connection
    // made again with others follows them).
    explicit TLeitorSegundoPlano(std::function<bd::ParametrosConexao()> parametros, QObject* pai = nullptr);
    ~TLeitorSegundoPlano() override;

    // Runs `leitura` on the readings' thread; `aoTerminar` gets its value,
    // or nothing and what failed, on the GUI thread. False (nothing sent)
    // while this reader's last reading is out.
    template <class T>
    bool Ler(std::function<T(bd::Conexao&)> leitura,
             std::function<void(std::optional<T>& valor, std::exception_ptr falha)> aoTerminar) {
        auto valor = std::make_shared<std::optional<T>>();
        return lerCru([leitura = std::move(leitura), valor](bd::Conexao& c) { *valor = leitura(c); },
                      [valor, aoTerminar = std::move(aoTerminar)](std::exception_ptr falha) {
                          aoTerminar(*valor, falha);
                      });
    }
    bool Lendo() const { return m_lendo; }
    // Readings sent so far (for tests).
    int Leituras() const { return m_leituras; }

private:
    bool lerCru(std::function<void(bd::Conexao&)> trabalho, std::function<void(std::exception_ptr)> fim);
    std::function<bd::ParametrosConexao()> m_parametros;
    bool m_lendo = false;
    int m_leituras = 0;
};

} // namespace mesalto::shell
