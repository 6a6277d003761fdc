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

} // namespace mesalto::shell
