#pragma once
// While something relies on one very session of a connection (a
// session-level lock that marks work in progress), a lost connection is not
// restored: a new session would carry on without the lock, while another
// terminal may already have taken the work. Counted: each Prender has its
// Soltar.

namespace mesalto::bd {

class Conexao;

void PrenderSessao(const Conexao& c);
void SoltarSessao(const Conexao& c);
bool SessaoPresa(const Conexao& c);

} // namespace mesalto::bd
