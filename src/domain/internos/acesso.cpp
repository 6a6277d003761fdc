#include "domain/internos/acesso.h"

#include "orm/mapeamento.h"

#include <stdexcept>

namespace mesalto::domain::internos {

namespace generico = orm::acesso_generico;
using orm::TipoValor;
using orm::TqvPropriedade;

namespace {

const TqvPropriedade& chave(const orm::TqvMetadados& m) {
    for (const auto& p : m.Propriedades)
        if (p.IsCampoChave(true))
            return p;
    throw std::logic_error(("entidade sem chave: " + m.NomeClasse).toStdString());
}

bool chaveNova(const TqvPropriedade& pk, const orm::TqvEntidade& e) {
    return pk.Tipo == TipoValor::Integer && pk.Ref<int>(e) == 0;
}

void executar(bd::Conexao& c, const generico::Comando& cmd) {
    if (!cmd.sql.isEmpty())
        generico::Executar(c, cmd.sql, cmd.params);
}

} // namespace

QString selectDe(const orm::TqvMetadados& m, const QStringList& colunas) {
    return generico::Select(m, colunas);
}

void preencher(orm::TqvEntidade& e, const bd::Resultado& r, int linha) {
    generico::MapaResultado(e.metadados(), r).Preencher(linha, e);
}

void inserir(bd::Conexao& c, orm::TqvEntidade& e) {
    const auto& m = e.metadados();
    chave(m);
    const bool gerada = generico::GerarPKPg(c, m, e);
    try {
        executar(c, generico::InsertItem(m, e));
    } catch (...) {
        // A key left in the entity would turn the caller's next
        // inserirOuAtualizar into an update of a row that does not exist.
        if (gerada)
            orm::mapeamento::SetPKPg(m, e, 0);
        throw;
    }
}

void atualizar(bd::Conexao& c, const orm::TqvEntidade& e) {
    executar(c, generico::Update(e.metadados(), e));
}

void inserirOuAtualizar(bd::Conexao& c, orm::TqvEntidade& e) {
    if (chaveNova(chave(e.metadados()), e))
        inserir(c, e);
    else
        atualizar(c, e);
}

void excluir(bd::Conexao& c, const orm::TqvEntidade& e) {
    executar(c, generico::DeleteItem(e.metadados(), e));
}

} // namespace mesalto::domain::internos
