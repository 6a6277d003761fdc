// The test relay of tests/suporte/proxy_banco.h as a program, for the scripts
// that put it in front of the database of the real programs: it forwards TCP
// connections on 127.0.0.1 to the server's socket folder and port, prints
// "porta N" once it listens, then obeys one command per line on its standard
// input: "travar" (holds every byte, answers nothing: a hung server),
// "soltar" (sends what it held and forwards again), "sair".
#include "suporte/proxy_banco.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s PASTA_DO_SOCKET PORTA\n", argv[0]);
        return 2;
    }
    mesalto::bd::ParametrosConexao destino;
    destino.host = QString::fromLocal8Bit(argv[1]);
    destino.porta = std::stoi(argv[2]);
    mesalto::teste::ProxyBanco rele(destino);
    std::printf("porta %d\n", rele.porta());
    std::fflush(stdout);
    std::string linha;
    while (std::getline(std::cin, linha)) {
        if (linha == "travar")
            rele.travar();
        else if (linha == "soltar")
            rele.soltar();
        else if (linha == "sair")
            break;
        std::printf("%s\n", linha.c_str());
        std::fflush(stdout);
    }
    return 0;
}
