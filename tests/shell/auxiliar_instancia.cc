// Started by the single-instance tests: takes the lock named by argv[1],
// prints "pronto <count>" and waits to be ended. With "ignorar" as argv[2] it
// ignores SIGTERM, like a program that does not answer.

#include "shell/instancia_unica.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[2], "ignorar") == 0)
        std::signal(SIGTERM, SIG_IGN);
    const int n = mesalto::shell::TInstanciaUnica::Garantir(QString::fromLocal8Bit(argc > 1 ? argv[1] : ""));
    std::printf("pronto %d\n", n);
    std::fflush(stdout);
    for (int i = 0; i < 600; ++i)
        ::usleep(100 * 1000);
    return 0;
}
