#pragma once
// The seeded sale documents with a data module and a frame on March 2025.
#include "bi/moldura_bi.h"
#include "suporte/banco_teste.h"
#include "suporte/vendas_bi.h"

#include <gtest/gtest.h>
#include <memory>

namespace mesalto::bi {

class FixtureBI : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        teste::SemearVendasBI(conn());
        dm = std::make_unique<TDMBIV2>(conn());
        f = std::make_unique<TMolduraBI>(*dm, pasta.arquivo(QStringLiteral("arquivo.ini")));
        f->FormCreate();
        Periodo(QDate(2025, 3, 1), QDate(2025, 3, 31));
    }
    void Periodo(QDate a, QDate b) {
        f->dtPeriodoMudou(QDateTime(a, QTime(0, 0)), QDateTime(b, QTime(23, 59)));
        f->PrepararPeriodo();
    }
    // The test's own figure: one value from plain SQL.
    double Valor(const QString& sql) { return conn().executar(sql).valor(0, 0).toDouble(); }
    void Sql(const char* s) { teste::ExecutarBI(conn(), QString::fromUtf8(s)); }
    // A query of the module opened anew for the frame's period.
    dados::Consulta& Abrir(const char* nome) {
        dm->Q(QString::fromUtf8(nome)).Close();
        f->AbrirConsulta(QString::fromUtf8(nome));
        return dm->Q(QString::fromUtf8(nome));
    }
    // The `ordem` of every row of an action table, as it shows them.
    static QList<int> Ordens(dados::ConjuntoDados& acoes) {
        QList<int> r;
        for (acoes.First(); !acoes.Eof(); acoes.Next())
            r << acoes.FieldByName(QStringLiteral("ordem")).AsInteger();
        acoes.First();
        return r;
    }
    teste::PastaTemporaria pasta;
    std::unique_ptr<TDMBIV2> dm;
    std::unique_ptr<TMolduraBI> f;
};

} // namespace mesalto::bi
