#pragma once
// The year of sales that the dashboard's benchmarks share (60,000 sales,
// 300,000 items, 5,000 customers, 2,000 products), built once per program.
#include "plataforma/bd/conexao.h"

namespace mesalto::bench_bi {

bd::Conexao& Ano();

} // namespace mesalto::bench_bi
