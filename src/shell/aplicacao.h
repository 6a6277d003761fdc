#pragma once
// The programs' QApplication: no exception leaves an event handler, a slot or
// a timer. One that reaches the event loop is logged with its full text, the
// operator reads the Portuguese sentence (a lost connection only on the status
// bars) and the program goes on.

#include <QApplication>

namespace mesalto::shell {

class TAplicacao : public QApplication {
public:
    TAplicacao(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

    // What the guard does with the exception being handled (call it inside a
    // catch): logs it; shows the operator's sentence, except for a lost
    // connection met by a timer (`doOperador` false), which the status bars say.
    static void TratarExcecaoEscapada(const char* onde, bool doOperador) noexcept;
};

// Runs a slot's work so that no exception unwinds through Qt's own frames
// (which would leave a widget's input state half-changed): what escapes goes
// to TAplicacao::TratarExcecaoEscapada.
template <typename F> void Protegido(const char* onde, F&& f, bool doOperador = true) noexcept {
    try {
        f();
    } catch (...) {
        TAplicacao::TratarExcecaoEscapada(onde, doOperador);
    }
}

} // namespace mesalto::shell
