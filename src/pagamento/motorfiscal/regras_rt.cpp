/*
 * Answers the calculators' questions about reform rules and rates from database tables, through a
 * cache. A provider lookup tries TCacheRT first; on a miss a controller class runs the query and
 * turns the first row into a record, which the provider copies into the rule type and stores. "Not
 * found" is stored as well, as an empty rule for a code and as the built-in rates for a place. The
 * cache locks within each method but not across lookup and store, so threads that miss together
 * may both query. A database error leaves before the store, so it is not cached.
 */
#include "pagamento/motorfiscal/regras_rt.h"

#include "plataforma/bd/conexao.h"

namespace mesalto::motorfiscal {

namespace {

// Empty, never NULL: '' in these columns means "every state/municipality".
QString texto(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

// A NULL column reads as false, since a null QVariant converts to false.
bool lerBool(const bd::Resultado& r, int linha, const char* coluna) {
    return r.valor(linha, QLatin1String(coluna)).toBool();
}

QString lerTexto(const bd::Resultado& r, int linha, const char* coluna) {
    return r.valor(linha, QLatin1String(coluna)).toString();
}

// A NULL column gives an invalid QDate, so a missing date can be told from a real one.
QDate lerData(const bd::Resultado& r, int linha, const char* coluna) {
    return r.valor(linha, QLatin1String(coluna)).toDate();
}

// Exact decimal digits of a numeric column; NULL reads as 0.
Currency lerMoeda(const bd::Resultado& r, int linha, const char* coluna) {
    const int c = r.indiceColuna(QLatin1String(coluna));
    if (r.ehNulo(linha, c))
        return {};
    // Goes through the text and not through a double, which cannot hold 0.1 exactly.
    return Currency::deTexto(r.texto(linha, c));
}

} // namespace

// Copies the rule out while the lock is held, so later inserts cannot disturb the caller's copy.
// FAcertos and FFaltas are shared by the three lookups and change under the same lock.
bool TCacheRT::TentarCST(const QString& AChave, TRegraCST& ARegra) {
    std::lock_guard lock(FLock);
    auto it = FCst.constFind(AChave);
    if (it == FCst.constEnd()) {
        ++FFaltas;
        return false;
    }
    ARegra = *it;
    ++FAcertos;
    return true;
}

// Storing a key again replaces its rule, so two threads that both missed leave one entry.
void TCacheRT::GuardarCST(const QString& AChave, const TRegraCST& ARegra) {
    std::lock_guard lock(FLock);
    FCst.insert(AChave, ARegra);
}

bool TCacheRT::TentarClassTrib(const QString& AChave, TRegraClassTrib& ARegra) {
    std::lock_guard lock(FLock);
    auto it = FClassTrib.constFind(AChave);
    if (it == FClassTrib.constEnd()) {
        ++FFaltas;
        return false;
    }
    ARegra = *it;
    ++FAcertos;
    return true;
}

void TCacheRT::GuardarClassTrib(const QString& AChave, const TRegraClassTrib& ARegra) {
    std::lock_guard lock(FLock);
    FClassTrib.insert(AChave, ARegra);
}

// On a miss AAliquotas must stay untouched: ObterAliquotasVigentes passes the built-in rates in
// and returns them if the table has no row either.
bool TCacheRT::TentarAliquotas(const QString& AChave, TAliquotasRT& AAliquotas) {
    std::lock_guard lock(FLock);
    auto it = FAliquota.constFind(AChave);
    if (it == FAliquota.constEnd()) {
        ++FFaltas;
        return false;
    }
    AAliquotas = *it;
    ++FAcertos;
    return true;
}

void TCacheRT::GuardarAliquotas(const QString& AChave, const TAliquotasRT& AAliquotas) {
    std::lock_guard lock(FLock);
    FAliquota.insert(AChave, AAliquotas);
}

// The hour is dropped: 08:00 and 22:00 on one day share a key, which fits because the query
// compares days too. The bars keep state and municipality apart; with no municipality the key ends
// in "SP|".
QString TCacheRT::ChaveAliquotas(const QDateTime& AData, const QString& AUF, const QString& AMun) {
    return AData.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('|') + AUF +
           QLatin1Char('|') + AMun;
}

// Counts the three maps under one lock, so the sum belongs to one moment. Entries that record "no
// rule" count too.
qint64 TCacheRT::TotalItens() const {
    std::lock_guard lock(FLock);
    return FCst.size() + FClassTrib.size() + FAliquota.size();
}

// Acertos and Faltas lock separately, so another thread's lookup can fall between the two calls.
// Empty codes count in neither, as the provider returns before it asks the cache.
qint64 TCacheRT::Acertos() const {
    std::lock_guard lock(FLock);
    return FAcertos;
}

qint64 TCacheRT::Faltas() const {
    std::lock_guard lock(FLock);
    return FFaltas;
}

// One cache for the whole process, built at the first call; C++ runs that initialisation once even
// when threads race to it.
TCacheRT& CacheRT() {
    static TCacheRT cache;
    return cache;
}

// If several rows have the code, the one with the lowest id wins: the query sorts by id and only
// row 0 is read. Without a row the record comes back default-built.
TRT_CST TController_RT_CST::Get(bd::Conexao& AConn, const QString& cst) {
    const bd::Resultado r = AConn.executar(
        QStringLiteral("select id, cst, descricaocst, indibscbs, indredbc, indredaliq, "
                       "indtransfcred, inddif, indajustecompet, indibscbsmono, indcredpresibszfm, "
                       "publicacao, iniciovigencia, fimvigencia "
                       "from rt_cst where cst = :cst order by id"),
        {{QStringLiteral("cst"), texto(cst)}});
    TRT_CST e;
    if (r.linhas() == 0)
        return e;
    e.id = r.valor(0, QStringLiteral("id")).toInt();
    e.cst = lerTexto(r, 0, "cst");
    e.descricaocst = lerTexto(r, 0, "descricaocst");
    e.indibscbs = lerBool(r, 0, "indibscbs");
    e.indredbc = lerBool(r, 0, "indredbc");
    e.indredaliq = lerBool(r, 0, "indredaliq");
    e.indtransfcred = lerBool(r, 0, "indtransfcred");
    e.inddif = lerBool(r, 0, "inddif");
    e.indajustecompet = lerBool(r, 0, "indajustecompet");
    e.indibscbsmono = lerBool(r, 0, "indibscbsmono");
    e.indcredpresibszfm = lerBool(r, 0, "indcredpresibszfm");
    e.publicacao = lerData(r, 0, "publicacao");
    e.iniciovigencia = lerData(r, 0, "iniciovigencia");
    e.fimvigencia = lerData(r, 0, "fimvigencia");
    return e;
}

TRT_CClasstrib TController_RT_CClasstrib::Get(bd::Conexao& AConn, const QString& cclasstrib) {
    const bd::Resultado r = AConn.executar(
        QStringLiteral("select id, cst, cclasstrib, descricaoclasstrib, predibs, predcbs, "
                       "indtribregular, indcredpresoper, indestornocred, "
                       "monofasiasujeitaretencao, monofasiaretidaant, monofasiapadrao, "
                       "indpercentualdiferencabiocombustivel, publicacao, iniciovigencia, "
                       "fimvigencia, tipoaliquota, anexo "
                       "from rt_cclasstrib where cclasstrib = :cclasstrib order by id"),
        {{QStringLiteral("cclasstrib"), texto(cclasstrib)}});
    TRT_CClasstrib e;
    if (r.linhas() == 0)
        return e;
    e.id = r.valor(0, QStringLiteral("id")).toInt();
    e.cst = lerTexto(r, 0, "cst");
    e.cclasstrib = lerTexto(r, 0, "cclasstrib");
    e.descricaoclasstrib = lerTexto(r, 0, "descricaoclasstrib");
    e.predibs = r.valor(0, QStringLiteral("predibs")).toDouble();
    e.predcbs = r.valor(0, QStringLiteral("predcbs")).toDouble();
    e.indtribregular = lerBool(r, 0, "indtribregular");
    e.indcredpresoper = lerBool(r, 0, "indcredpresoper");
    e.indestornocred = lerBool(r, 0, "indestornocred");
    e.monofasiasujeitaretencao = lerBool(r, 0, "monofasiasujeitaretencao");
    e.monofasiaretidaant = lerBool(r, 0, "monofasiaretidaant");
    e.monofasiapadrao = lerBool(r, 0, "monofasiapadrao");
    e.indpercentualdiferencabiocombustivel = lerBool(r, 0, "indpercentualdiferencabiocombustivel");
    e.publicacao = lerData(r, 0, "publicacao");
    e.iniciovigencia = lerData(r, 0, "iniciovigencia");
    e.fimvigencia = lerData(r, 0, "fimvigencia");
    e.tipoaliquota = lerTexto(r, 0, "tipoaliquota");
    // toInt would turn NULL into 0, so e.anexo is assigned only when the column has a value.
    const QVariant anexo = r.valor(0, QStringLiteral("anexo"));
    if (!anexo.isNull())
        e.anexo = anexo.toInt();
    return e;
}

// Reads the table without going through the cache and takes the same lowest-id row as Get. An
// unknown code gives false; the row count is tested first so that no cell is read from an empty
// result.
bool TController_RT_CClasstrib::ExigeTribRegular(bd::Conexao& AConn, const QString& cclasstrib) {
    const bd::Resultado r = AConn.executar(
        QStringLiteral("select indtribregular from rt_cclasstrib where cclasstrib = :cclasstrib "
                       "order by id limit 1"),
        {{QStringLiteral("cclasstrib"), texto(cclasstrib)}});
    return r.linhas() > 0 && r.valor(0, 0).toBool();
}

// Takes the one row that fits the place most closely: municipality first, then state, then
// general, with the latest dtinivig deciding only among equals. For SP and 3550308, a row for that
// municipality beats an SP row that started later, and an SP row beats one with both columns
// empty. Both ends of the period are inclusive, and a NULL dtfimvig leaves it open.
std::optional<TRT_Aliquota> TController_RT_Aliquota::ObterVigente(bd::Conexao& AConn,
                                                                  const QDateTime& AData,
                                                                  const QString& auf,
                                                                  const QString& AMun) {
    // Bound as a date: the cache keys by day, so a row ending on that day must
    // count for every hour of it.
    const bd::Resultado r = AConn.executar(
        QStringLiteral("select pcbs, pibsuf, pibsmun, pis from rt_aliquota "
                       "where dtinivig <= :data1 and (dtfimvig is null or dtfimvig >= :data2) "
                       "and (uf = '' or uf = :uf) "
                       "and (codmunicipio = '' or codmunicipio = :mun) "
                       "order by (codmunicipio <> '') desc, (uf <> '') desc, dtinivig desc "
                       "limit 1"),
        {{QStringLiteral("data1"), AData.date()},
         {QStringLiteral("data2"), AData.date()},
         {QStringLiteral("uf"), texto(auf)},
         {QStringLiteral("mun"), texto(AMun)}});
    if (r.linhas() == 0)
        return std::nullopt;
    TRT_Aliquota a;
    a.pcbs = lerMoeda(r, 0, "pcbs");
    a.pibsuf = lerMoeda(r, 0, "pibsuf");
    a.pibsmun = lerMoeda(r, 0, "pibsmun");
    a.pis = lerMoeda(r, 0, "pis");
    return a;
}

// Fallback for when rt_aliquota has no matching row; the numbers are given as text so that they
// stay exact decimals.
TAliquotasRT TProvedorRegrasRT_ORM::AliquotasEmbutidas() {
    TAliquotasRT a;
    a.PCBS = Currency::deTexto(QStringLiteral("0.9"));
    a.PIBSUF = Currency::deTexto(QStringLiteral("0.1"));
    return a;
}

// The cache is the caller's: providers given the same one, such as CacheRT(), share its entries.
TProvedorRegrasRT_ORM::TProvedorRegrasRT_ORM(bd::Conexao& AConn, TCacheRT& ACache)
    : m_conn(AConn), m_cache(ACache) {}

// The trimmed code is the key for cache and table alike, so " 000 " and "000" share an entry. An
// empty code returns before either is asked, with ACst as given.
TRegraCST TProvedorRegrasRT_ORM::ObterCST(const QString& ACst) {
    TRegraCST regra;
    regra.Cst = ACst;
    const QString chave = ACst.trimmed();
    if (chave.isEmpty())
        return regra;
    if (m_cache.TentarCST(chave, regra))
        return regra;
    // Queried by the key itself: a padded code must not cache "no rule" under
    // the key of a code that has one.
    const TRT_CST e = TController_RT_CST::Get(m_conn, chave);
    // Replaces the ACst set above with the table's code, so a code without a row ends with an
    // empty Cst.
    regra.Cst = e.cst;
    regra.IndIBSCBS = e.indibscbs;
    regra.IndRedBC = e.indredbc;
    regra.IndRedAliq = e.indredaliq;
    regra.IndTransfCred = e.indtransfcred;
    regra.IndDif = e.inddif;
    regra.IndAjusteCompet = e.indajustecompet;
    regra.IndIBSCBSMono = e.indibscbsmono;
    regra.IndCredPresIBSZFM = e.indcredpresibszfm;
    m_cache.GuardarCST(chave, regra);
    return regra;
}

// Follows the same steps as ObterCST, with its own map in the cache.
TRegraClassTrib TProvedorRegrasRT_ORM::ObterClassTrib(const QString& ACClassTrib) {
    TRegraClassTrib regra;
    regra.CClassTrib = ACClassTrib;
    const QString chave = ACClassTrib.trimmed();
    if (chave.isEmpty())
        return regra;
    if (m_cache.TentarClassTrib(chave, regra))
        return regra;
    const TRT_CClasstrib e = TController_RT_CClasstrib::Get(m_conn, chave);
    regra.CClassTrib = e.cclasstrib;
    regra.Cst = e.cst;
    // The reductions arrive as double and become Currency before the rule is stored, so a cache
    // hit needs no conversion.
    regra.PRedIBS = Currency::deDouble(e.predibs);
    regra.PRedCBS = Currency::deDouble(e.predcbs);
    regra.IndTribRegular = e.indtribregular;
    regra.IndCredPresOper = e.indcredpresoper;
    regra.IndEstornoCred = e.indestornocred;
    regra.MonofasiaPadrao = e.monofasiapadrao;
    regra.MonofasiaRetidaAnt = e.monofasiaretidaant;
    regra.MonofasiaSujeitaRetencao = e.monofasiasujeitaretencao;
    regra.IndPercentualDiferencaBioCombustivel = e.indpercentualdiferencabiocombustivel;
    regra.TipoAliquota = e.tipoaliquota;
    m_cache.GuardarClassTrib(chave, regra);
    return regra;
}

TAliquotasRT TProvedorRegrasRT_ORM::ObterAliquotasVigentes(const QDateTime& AData,
                                                           const QString& AUFDest,
                                                           const QString& ACodMunDest) {
    // The built-in rates go in first, so they remain if neither the cache nor the table has an
    // answer.
    TAliquotasRT a = AliquotasEmbutidas();
    const QString chave = TCacheRT::ChaveAliquotas(AData, AUFDest, ACodMunDest);
    if (m_cache.TentarAliquotas(chave, a))
        return a;
    if (const auto linha =
            TController_RT_Aliquota::ObterVigente(m_conn, AData, AUFDest, ACodMunDest)) {
        // A row replaces the four rates together. With pcbs 0.9 and pibsuf NULL, lerMoeda reads
        // the NULL as 0 and PIBSUF becomes 0, not the built-in 0.1.
        a.PCBS = linha->pcbs;
        a.PIBSUF = linha->pibsuf;
        a.PIBSMun = linha->pibsmun;
        a.PIS = linha->pis;
    }
    m_cache.GuardarAliquotas(chave, a);
    return a;
}

} // namespace mesalto::motorfiscal
