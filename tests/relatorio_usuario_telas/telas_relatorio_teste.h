/*
 * Builds a small table with its module and replaces the program-wide hooks for dialogs, notices
 * and the logged employee, so that window tests run unattended. Preparar has to come first, since
 * AbrirLista opens its window on the module made there. What the windows say collects in
 * `dialogos` and `avisos`, while Contar and Linhas ask the database directly what they changed.
 * TearDown releases the module and clears the hooks before the base fixture ends.
 */
#pragma once
// Fixture of the designer and ordering window tests: a neighbourhood
// register on PostgreSQL whose list window calls them, recorded dialogs and
// snapshots under <build>/snapshots/relatorio_usuario.

#include "suporte/retrato_verificado.h"
#include "cadastro_telas/janelas_cadastro.h"
#include "cadastro_telas/telas_teste.h"
#include "controles/grid/db_controles.h"
#include "controles/grid/db_grid.h"
#include "plataforma/bd/resultado.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"
#include "shell/mensagens.h"
#include "suporte/banco_teste.h"

#include <QDir>
#include <gtest/gtest.h>

namespace mesalto::teste {

inline void RetratarRelatorio(QWidget* w, const QString& nome)
{
    ::mesalto::teste::RetratarVerificado(w, QStringLiteral("relatorio_usuario"), nome);
}

// There is no SetUp here: each test calls Preparar itself, because the list's query is its own
// choice.
class TelasComBairros : public TesteComBanco {
protected:
    // `sqlLista`: the list window's query.
    void Preparar(const QString& sqlLista)
    {
        conn().executar(QStringLiteral("create table t_bairro (codbairro serial primary key, nome varchar(60) not null, "
                                       "taxa numeric(10,2) default 0, obs varchar(20) default '')"));
        // Two rows share the fee 7, so an ordering by fee alone leaves a tie between Jardim and
        // Boa Vista.
        conn().executar(QStringLiteral("insert into t_bairro (nome, taxa) values ('Centro', 5), ('Jardim', 7), "
                                       "('Vila', 3), ('Boa Vista', 7)"));
        conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome) values (5, 'Carla')"));
        // The logged employee has the code and name of the row just inserted, so what is stored
        // under code 5 finds its employee.
        cadastro::DefinirFuncionarioLogado([] { return cadastro::FuncionarioCadastro{5, QStringLiteral("Carla")}; });
        escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        // The handler captures this fixture, which is why TearDown must replace it before the
        // fixture is destroyed.
        shell::definirExibicaoAviso([this](const QString& m) { avisos << m; });
        cadastro::DeclaracaoModulo d;
        d.Modulo = QStringLiteral("Bairro");
        d.Tabela = QStringLiteral("t_bairro");
        d.Chave = QStringLiteral("codbairro");
        d.SqlTabela = QStringLiteral("select * from t_bairro where codbairro = :codbairro");
        d.SqlLista = sqlLista;
        d.SqlPesquisa = d.SqlLista;
        d.SqlLookup = QStringLiteral("select codbairro, nome from t_bairro");
        d.Descricao = QStringLiteral("nome");
        bairros = std::make_unique<cadastro::ModuloCadastro>(conn(), d, janelas);
        dados::Consulta& l = bairros->Lista();
        // Labels are set again at each return to Navegacao, so they also hold after the query is
        // reopened. `sqlLista` must return the four columns named below. With `l` as context, the
        // connection ends together with the dataset.
        QObject::connect(&l, &dados::ConjuntoDados::estadoMudou, &l, [&l](dados::EstadoConjunto e) {
            if (e != dados::EstadoConjunto::Navegacao)
                return;
            l.FieldByName(QStringLiteral("codbairro")).SetDisplayLabel(QStringLiteral("Código"));
            l.FieldByName(QStringLiteral("nome")).SetDisplayLabel(QStringLiteral("Nome"));
            l.FieldByName(QStringLiteral("taxa")).SetDisplayLabel(QStringLiteral("Taxa"));
            l.FieldByName(QStringLiteral("obs")).SetDisplayLabel(QStringLiteral("Observação"));
        });
    }
    void TearDown() override
    {
        // The module goes first, while the connection and the dialog recorder it may use still
        // exist.
        bairros.reset();
        escopo.reset();
        shell::definirExibicaoAviso({});
        cadastro::DefinirFuncionarioLogado({});
        TesteComBanco::TearDown();
    }
    // The list window shown, its "obs" column hidden.
    std::unique_ptr<cadastro::TFListaModulo> AbrirLista(const cadastro::TParametroC& parametro = {})
    {
        auto lista = std::make_unique<cadastro::TFListaModulo>(*bairros);
        // The parameter is set before show(), so the window already has it when it appears.
        lista->Parametros[0] = parametro;
        lista->show();
        QApplication::processEvents();
        // The column layout is read, changed and applied as a whole; each column other than "obs"
        // is made visible, even if it was hidden before.
        auto colunas = lista->DGLista->ColunasGrade();
        for (auto& c : colunas)
            c.Visivel = c.Campo != QLatin1String("obs");
        lista->DGLista->AplicarColunasGrade(colunas);
        return lista;
    }
    // Reads the first cell, so the statement must return at least one row, as a count does.
    int Contar(const QString& sql) { return conn().executar(sql).valor(0, 0).toInt(); }
    // Gives one text per row with the columns joined by a bar: code 5 and name Carla become
    // "5|Carla".
    QStringList Linhas(const QString& sql)
    {
        const auto r = conn().executar(sql);
        QStringList l;
        for (int i = 0; i < r.linhas(); ++i) {
            QStringList c;
            for (int j = 0; j < r.colunas(); ++j)
                c << r.valor(i, j).toString();
            l << c.join(u'|');
        }
        return l;
    }

    shell::TDialogosGravados dialogos;
    QStringList avisos;
    cadastro::JanelasCadastro janelas;
    std::unique_ptr<cadastro::ModuloCadastro> bairros;

private:
    // Declared after `dialogos`, to which it points, so it is destroyed before it even if TearDown
    // did not run.
    std::unique_ptr<shell::EscopoDialogos> escopo;
};

} // namespace mesalto::teste
