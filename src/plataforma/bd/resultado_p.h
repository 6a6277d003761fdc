#pragma once
// Internal: what a Resultado holds.

#include "plataforma/bd/resultado.h"

#include <vector>

struct pg_result;

namespace mesalto::bd {

struct Resultado::Dados {
    pg_result* res = nullptr;
    std::vector<ColunaResultado> colunas;
    Dados() = default;
    Dados(const Dados&) = delete;
    Dados& operator=(const Dados&) = delete;
    ~Dados();
};

} // namespace mesalto::bd
