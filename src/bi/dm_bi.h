#pragma once
// TDMBIV2: the dashboard's queries. Every query is one SQL text of its own;
// Abrir binds, from the period it is given and the module's state, only the
// parameters the text names. Sales queries share one excluded-sales block and
// one effective-sale filter (SqlBI below), and the out-of-sales list reaches
// the server as one integer-array parameter.

#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"

#include <QDate>
#include <QDateTime>
#include <map>
#include <memory>

namespace mesalto::bi {

enum class TColunaNotaDebito { cnAindaNaoSabe, cnNaoTem, cnTem };

class TDMBIV2 {
public:
    explicit TDMBIV2(bd::Conexao& conexao);
    ~TDMBIV2();
    TDMBIV2(const TDMBIV2&) = delete;
    TDMBIV2& operator=(const TDMBIV2&) = delete;

    bd::Conexao& conexao() const { return *m_conexao; }

    // The query of that name ("QPdvResumo"...); ErroDados-free: throws
    // std::out_of_range for a name the module lacks.
    dados::Consulta& Q(const QString& nome) const;
    bool Tem(const QString& nome) const { return m_consultas.count(nome) > 0; }
    QStringList Nomes() const;

    void Abrir(dados::Consulta& q, const QDate& dataInicial, const QDate& dataFinal, const QDate& dataAnterior);
    void DefinirHorario(const QDateTime& inicial, const QDateTime& final_, const QDateTime& anterior,
                        const QDateTime& anteriorFim);
    static bool QuebraPorDia(const QDate& dataInicial, const QDate& dataFinal);
    // Closes every query and forgets the out-of-sales list.
    void FecharTudo();
    // "{}" or "{12,40,...}": sales already counted inside another document.
    QString ListaForaDaVenda();

    bool FPorSetor = false;
    QDate FDataComemorativa;
    QDate FDesdeForaDaVenda;
    QString FForaDaVenda;
    TColunaNotaDebito FNotaDebito = TColunaNotaDebito::cnAindaNaoSabe;
    QDateTime FHoraInicial, FHoraFinal, FHoraAnterior, FHoraAnteriorFim;

private:
    void criar(const QString& nome, const QString& sql);
    bd::Conexao* m_conexao;
    std::map<QString, std::unique_ptr<dados::Consulta>> m_consultas;
};

namespace SqlBI {
// "VENDAS_EXCLUIDAS AS (...)": sales paid, billed or installed with a payment
// method kept out of the dashboard, issued from the month before `inicio`
// (an SQL date expression) up to :D2. Goes after WITH.
QString VendasExcluidas(const QString& inicio);
// The same block over the sales whose issue date passes `janela` (a condition on v.dataemisao).
QString VendasExcluidasNaJanela(const QString& janela);
// The effective-sale condition over a row of a sales view with alias `a`.
QString FiltroEfetivo(const QString& a, bool comExcluidas = true);
// :D2 as a date, and the day that many days before it: the windows that end
// at the period's final date.
inline const QString D2 = QStringLiteral("CAST(:D2 AS DATE)");
QString Antes(int dias);
} // namespace SqlBI

} // namespace mesalto::bi
