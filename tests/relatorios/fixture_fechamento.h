/*
 * Seeds the rows a closing report needs and gives derived tests short ways to run SQL and read
 * results back. SetUp fills the tables through conn(); a test then builds a TDMRelatorioRest, and
 * Soma and Coluna walk its datasets by name.
 */
#pragma once
// The closing report's tests start from: two payment methods (cash "À Vista"
// and a card shown in detail), a restaurant till and another, the issuer.

#include "relatorios/dm_relatorio_rest.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"
#include "suporte/banco_teste.h"

namespace mesalto::relatorios {

using teste::TesteComBanco;

class FechamentoRestaurante : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Left empty: a test that needs the fixed card factor inserts its own row.
        conn().executar(QStringLiteral("delete from configuracao"));
        conn().executar(QStringLiteral("delete from formapagamento"));
        // Codes 1 and 2 are taken here, so derived fixtures number theirs from 3. The card's fee
        // of 5 makes 100 paid count as 95.
        conn().executar(QStringLiteral(
            "insert into formapagamento (codformapagamento, descricao, tipotratamento, cartao, taxaadm, "
            "exibirdetalhamentorestaurante) values (1, 'DINHEIRO', :v, false, 0, false), "
            "(2, 'CREDITO', 'Cartao', true, 5, true)"),
                        {{QStringLiteral("v"), QString::fromUtf8("À Vista")}});
        conn().executar(QStringLiteral("insert into caixa (codcaixa, numerocaixa, restaurante) values (1, 1, true), "
                                       "(2, 2, false)"));
        conn().executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Cantina Bella', "
                                       "'12.345.678/0001-90')"));
    }
    // Rewinds first, so earlier reads don't matter, but leaves the dataset at its end. No rows
    // gives 0.
    double Soma(TDMRelatorioRest& dm, const QString& conjunto, const QString& campo) {
        auto& q = dm.Conjunto(conjunto);
        double s = 0;
        for (q.First(); !q.Eof(); q.Next())
            s += q.FieldByName(campo).AsFloat();
        return s;
    }
    QStringList Coluna(TDMRelatorioRest& dm, const QString& conjunto, const QString& campo) {
        auto& q = dm.Conjunto(conjunto);
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << q.FieldByName(campo).AsString();
        return l;
    }
    // Splits at every semicolon, even one inside a quoted value, so no literal may contain one.
    void Executar(const QString& comandos) {
        for (const QString& c : comandos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            conn().executar(c);
    }
    // Takes only the first column of the first row.
    double Valor(const QString& sql) { return conn().executar(sql).valor(0, 0).toDouble(); }
};

} // namespace mesalto::relatorios
