#pragma once
// How many outermost transactions the calling thread has open now (on any of
// its connections). A screen asks before it shows a dialog: a dialog inside
// a transaction keeps its row locks while the operator reads.

namespace mesalto::bd {

int TransacoesAbertasNaThread();

} // namespace mesalto::bd
