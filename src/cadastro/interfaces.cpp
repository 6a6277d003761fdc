/*
 * Keeps three process-wide service pointers, null until installed; setters replace them without
 * taking ownership, so callers must test for null and an installed object must outlive its use.
 */
#include "cadastro/interfaces.h"

namespace mesalto::cadastro {

namespace {
IRelatoriosLista* g_relatorios = nullptr;
IOrdenacoesSalvas* g_ordenacoes = nullptr;
ISugestao* g_sugestao = nullptr;
} // namespace

IRelatoriosLista* RelatoriosLista() { return g_relatorios; }
void DefinirRelatoriosLista(IRelatoriosLista* s) { g_relatorios = s; }
IOrdenacoesSalvas* OrdenacoesSalvas() { return g_ordenacoes; }
void DefinirOrdenacoesSalvas(IOrdenacoesSalvas* s) { g_ordenacoes = s; }
ISugestao* Sugestao() { return g_sugestao; }
void DefinirSugestao(ISugestao* s) { g_sugestao = s; }

} // namespace mesalto::cadastro
