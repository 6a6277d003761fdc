#pragma once
// Reform rules from the tables rt_cst, rt_cclasstrib and rt_aliquota, behind
// the process-wide cache TCacheRT.

#include "pagamento/motorfiscal/interfaces.h"

#include <QDate>
#include <QHash>
#include <mutex>
#include <optional>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::motorfiscal {

// Every rule read, kept until the program ends (a rule not found too), with
// hit and miss counters. Keys compare exactly. Each operation takes the lock;
// a lookup and the store after a miss are two separate steps.
class TCacheRT {
public:
    TCacheRT() = default;
    TCacheRT(const TCacheRT&) = delete;
    TCacheRT& operator=(const TCacheRT&) = delete;

    bool TentarCST(const QString& AChave, TRegraCST& ARegra);
    void GuardarCST(const QString& AChave, const TRegraCST& ARegra);
    bool TentarClassTrib(const QString& AChave, TRegraClassTrib& ARegra);
    void GuardarClassTrib(const QString& AChave, const TRegraClassTrib& ARegra);
    bool TentarAliquotas(const QString& AChave, TAliquotasRT& AAliquotas);
    void GuardarAliquotas(const QString& AChave, const TAliquotasRT& AAliquotas);

    // "yyyymmdd|UF|Mun" from the date part of AData; UF and Mun untrimmed.
    static QString ChaveAliquotas(const QDateTime& AData, const QString& AUF, const QString& AMun);

    // Entries of the three dictionaries together.
    qint64 TotalItens() const;
    qint64 Acertos() const;
    qint64 Faltas() const;

private:
    mutable std::mutex FLock;
    QHash<QString, TRegraCST> FCst;
    QHash<QString, TRegraClassTrib> FClassTrib;
    QHash<QString, TAliquotasRT> FAliquota;
    qint64 FAcertos = 0;
    qint64 FFaltas = 0;
};

// The single cache of the process.
TCacheRT& CacheRT();

// Row of rt_cst.
struct TRT_CST {
    int id = 0;
    QString cst;
    QString descricaocst;
    bool indibscbs = false, indredbc = false, indredaliq = false, indtransfcred = false,
         inddif = false, indajustecompet = false, indibscbsmono = false, indcredpresibszfm = false;
    QDate publicacao, iniciovigencia, fimvigencia;
};

// Row of rt_cclasstrib (the columns the engine reads).
struct TRT_CClasstrib {
    int id = 0;
    QString cst;
    QString cclasstrib;
    QString descricaoclasstrib;
    double predibs = 0, predcbs = 0;
    bool indtribregular = false, indcredpresoper = false, indestornocred = false,
         monofasiasujeitaretencao = false, monofasiaretidaant = false, monofasiapadrao = false,
         indpercentualdiferencabiocombustivel = false;
    QDate publicacao, iniciovigencia, fimvigencia;
    QString tipoaliquota;
    std::optional<int> anexo;
};

// The four rates of an rt_aliquota row.
struct TRT_Aliquota {
    Currency pcbs, pibsuf, pibsmun, pis;
};

class TController_RT_CST {
public:
    // First row whose cst equals the text as given; a blank row when none.
    static TRT_CST Get(bd::Conexao& AConn, const QString& cst);
};

class TController_RT_CClasstrib {
public:
    // First row whose cclasstrib equals the text as given; a blank row when none.
    static TRT_CClasstrib Get(bd::Conexao& AConn, const QString& cclasstrib);
    // indtribregular of the first such row; false when none.
    static bool ExigeTribRegular(bd::Conexao& AConn, const QString& cclasstrib);
};

class TController_RT_Aliquota {
public:
    // The row in force on the date (by day) for the state and municipality:
    // a municipality row first, then a state row, then a national one; among
    // equals the latest start. Nothing when no row applies.
    static std::optional<TRT_Aliquota> ObterVigente(bd::Conexao& AConn, const QDateTime& AData,
                                                    const QString& auf, const QString& AMun);
};

// The engine's rule provider over the database, through the cache. A code
// without a row and a date without a rate are cached like found rules; a
// database error propagates and caches nothing.
class TProvedorRegrasRT_ORM final : public IProvedorRegrasRT {
public:
    // Rates used when rt_aliquota has none for the date and place (2026 test phase).
    static TAliquotasRT AliquotasEmbutidas();

    explicit TProvedorRegrasRT_ORM(bd::Conexao& AConn, TCacheRT& ACache = CacheRT());

    TRegraCST ObterCST(const QString& ACst) override;
    TRegraClassTrib ObterClassTrib(const QString& ACClassTrib) override;
    TAliquotasRT ObterAliquotasVigentes(const QDateTime& AData, const QString& AUFDest,
                                        const QString& ACodMunDest) override;

private:
    bd::Conexao& m_conn;
    TCacheRT& m_cache;
};

} // namespace mesalto::motorfiscal
