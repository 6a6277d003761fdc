/*
 * Builds parameterized SQL for an image table described by a column map and runs it over a
 * database connection. TMapaImagensC supplies the names, the owner filter and the matching
 * parameters; the Sql methods assemble text from them, and the public operations bind values and
 * read the rows. TFonteImagensBancoC works on one owner, so setChaveDono must give it a key above
 * 0 before Pronta lets it list or write. TFonteMiniaturasDonoC takes many owner keys per call and
 * returns one image for each owner that has a fitting one.
 */
#include "cardapio/galeria_banco.h"

namespace mesalto::cardapio {

namespace {

QString prefixo(const QString& apelido)
{
    return apelido.isEmpty() ? QString() : apelido + QLatin1Char('.');
}

// Keys of value 1 or more, joined with ",".
QString juntarChaves(const QStringList& chaves)
{
    // Each key is parsed and printed again, so only digits and commas reach the ::int[] cast in
    // the SQL: {" 7", "x", "0", "12"} gives "7,12". An empty result tells the callers to skip the
    // query.
    QStringList validas;
    for (const QString& c : chaves) {
        bool ok = false;
        const int v = c.trimmed().toInt(&ok);
        if (ok && v >= 1)
            validas << QString::number(v);
    }
    return validas.join(QLatin1Char(','));
}

} // namespace

// The values follow the field order of the struct. All eight are strings, so a swapped pair would
// still compile and put a column name in the wrong place. AEntidade is bound later as :ent and
// never becomes part of the SQL text.
TMapaImagensC TMapaImagensC::Polimorfica(const QString& AEntidade)
{
    return {QStringLiteral("imagem"), QStringLiteral("id"), QStringLiteral("foto"), QStringLiteral("posicao"),
            QStringLiteral("identificador"), QStringLiteral("entidade"), QStringLiteral("chave"), AEntidade};
}

// Depends on the same ColunaEntidade test as LigarParamsDono, so :ent is in the text exactly when
// it is bound. Change the two together.
QString TMapaImagensC::FiltroDono(const QString& Apelido) const
{
    const QString p = prefixo(Apelido);
    QString s;
    if (!ColunaEntidade.isEmpty())
        s = p + ColunaEntidade + QStringLiteral(" = :ent and ");
    return s + p + ColunaChave + QStringLiteral(" = :chave");
}

void TMapaImagensC::LigarParamsDono(bd::Parametros& p, int AChave) const
{
    if (!ColunaEntidade.isEmpty())
        p.definir(QStringLiteral("ent"), Entidade);
    p.definir(QStringLiteral("chave"), AChave);
}

// Checks run in a fixed order and stop at the first gap. The position and label columns are
// optional and are not reported; an entity value is demanded only when the map has an entity
// column to compare it with.
QString TMapaImagensC::Problema() const
{
    if (Tabela.trimmed().isEmpty())
        return QStringLiteral("a tabela nao foi informada");
    if (ColunaId.trimmed().isEmpty())
        return QStringLiteral("a coluna do id nao foi informada");
    if (ColunaFoto.trimmed().isEmpty())
        return QStringLiteral("a coluna da foto nao foi informada");
    if (ColunaChave.trimmed().isEmpty())
        return QStringLiteral("a coluna da chave do dono nao foi informada");
    if (!ColunaEntidade.trimmed().isEmpty() && Entidade.trimmed().isEmpty())
        return QStringLiteral("a tabela tem coluna de entidade, mas o valor dela nao foi informado");
    return {};
}

// The connection is kept as a plain pointer, not owned, and may be null; the operations test it
// before use.
TFonteImagensBancoC::TFonteImagensBancoC(bd::Conexao* AConexao, TMapaImagensC AMapa)
    : FConexao(AConexao), FMapa(std::move(AMapa))
{
}

bool TFonteImagensBancoC::Pronta() const
{
    // FChaveDono starts at 0, so a new source is not ready until an owner is set.
    return FConexao && FMapa.Problema().isEmpty() && FChaveDono > 0;
}

// Returns the same four columns whatever the map lacks, because Listar reads them by index: id,
// posicao, identificador, bytes. A constant stands in for a missing column.
QString TFonteImagensBancoC::SqlListar() const
{
    const auto& m = FMapa;
    QString s = QStringLiteral("select i.%1 as id, ").arg(m.ColunaId);
    if (m.ColunaPosicao.isEmpty())
        s += QStringLiteral("1 as posicao, ");
    else
        s += QStringLiteral("coalesce(i.%1, 1) as posicao, ").arg(m.ColunaPosicao);
    if (m.ColunaIdentificador.isEmpty())
        s += QStringLiteral("'' as identificador, ");
    else
        s += QStringLiteral("coalesce(i.%1, '') as identificador, ").arg(m.ColunaIdentificador);
    // octet_length gives the size without fetching the image itself.
    s += QStringLiteral("octet_length(i.%1) as bytes from %2 i where %3 order by ")
             .arg(m.ColunaFoto, m.Tabela, m.FiltroDono(QStringLiteral("i")));
    // A null position sorts as 1 and the id breaks ties, so the order stays the same between
    // calls.
    if (m.ColunaPosicao.isEmpty())
        s += QStringLiteral("i.%1").arg(m.ColunaId);
    else
        s += QStringLiteral("coalesce(i.%1, 1), i.%2").arg(m.ColunaPosicao, m.ColunaId);
    return s;
}

// The range starting at 1 drops null and empty photos as well as those above the ceiling. There is
// no order by, so rows are matched to the request by id, not by place.
QString TFonteImagensBancoC::SqlLote() const
{
    const auto& m = FMapa;
    return QStringLiteral("select i.%1 as id, i.%2 as foto from %3 i where %4 and i.%1 = any(string_to_array(:ids, ',')::int[]) "
                          "and octet_length(i.%2) between 1 and :teto")
        .arg(m.ColunaId, m.ColunaFoto, m.Tabela, m.FiltroDono(QStringLiteral("i")));
}

// The owner filter is added to the id, so an id that belongs to another owner finds no row.
QString TFonteImagensBancoC::SqlOriginal() const
{
    const auto& m = FMapa;
    return QStringLiteral("select i.%1 as foto from %2 i where i.%3 = :id and %4")
        .arg(m.ColunaFoto, m.Tabela, m.ColunaId, m.FiltroDono(QStringLiteral("i")));
}

// Positions 1, 2 and 5 give 6; an owner without photos gives 0 + 1 = 1. Gaps are not reused. Needs
// a position column in the map.
QString TFonteImagensBancoC::SqlProximaPosicao() const
{
    const auto& m = FMapa;
    return QStringLiteral("select coalesce(max(i.%1), 0) + 1 as prox from %2 i where %3")
        .arg(m.ColunaPosicao, m.Tabela, m.FiltroDono(QStringLiteral("i")));
}

// Columns and values grow side by side and must keep the same order. With the map of Polimorfica
// the lists are (entidade, chave, foto, posicao) and (:ent, :chave, :foto, :pos).
QString TFonteImagensBancoC::SqlInserir() const
{
    const auto& m = FMapa;
    QString colunas, valores;
    if (!m.ColunaEntidade.isEmpty()) {
        colunas = m.ColunaEntidade + QStringLiteral(", ");
        valores = QStringLiteral(":ent, ");
    }
    colunas += m.ColunaChave + QStringLiteral(", ") + m.ColunaFoto;
    valores += QStringLiteral(":chave, :foto");
    if (!m.ColunaPosicao.isEmpty()) {
        colunas += QStringLiteral(", ") + m.ColunaPosicao;
        valores += QStringLiteral(", :pos");
    }
    return QStringLiteral("insert into %1 (%2) values (%3) returning %4").arg(m.Tabela, colunas, valores, m.ColunaId);
}

QString TFonteImagensBancoC::SqlExcluir() const
{
    const auto& m = FMapa;
    return QStringLiteral("delete from %1 i where i.%2 = :id and %3").arg(m.Tabela, m.ColunaId, m.FiltroDono(QStringLiteral("i")));
}

// PostgreSQL does not accept a table prefix on the column being set, and this update has no alias,
// so FiltroDono gets an empty one.
QString TFonteImagensBancoC::SqlPosicao() const
{
    const auto& m = FMapa;
    return QStringLiteral("update %1 set %2 = :pos where %3 = :id and %4")
        .arg(m.Tabela, m.ColunaPosicao, m.ColunaId, m.FiltroDono(QString()));
}

QList<TFonteImagensBancoC::Foto> TFonteImagensBancoC::Listar() const
{
    QList<Foto> fotos;
    if (!Pronta())
        return fotos;
    bd::Parametros p;
    FMapa.LigarParamsDono(p, FChaveDono);
    const bd::Resultado r = FConexao->executar(SqlListar(), p);
    for (int i = 0; i < r.linhas(); ++i) {
        Foto f;
        f.id = r.valor(i, 0).toInt();
        if (f.id <= 0)
            continue;
        f.posicao = r.valor(i, 1).toInt();
        f.identificador = r.valor(i, 2).toString();
        f.bytes = r.valor(i, 3).toLongLong();
        fotos << f;
    }
    return fotos;
}

// The result may be shorter than Chaves: invalid keys, other owners' ids and photos outside the
// size range are left out. Callers must look entries up by the id text in each pair.
TFonteImagensBancoC::Lote TFonteImagensBancoC::CarregarLote(const QStringList& Chaves) const
{
    Lote lote;
    if (!Pronta() || Chaves.isEmpty())
        return lote;
    const QString ids = juntarChaves(Chaves);
    if (ids.isEmpty())
        return lote;
    bd::Parametros p;
    FMapa.LigarParamsDono(p, FChaveDono);
    p.definir(QStringLiteral("ids"), ids);
    p.definir(QStringLiteral("teto"), FTetoBytes);
    const bd::Resultado r = FConexao->executar(SqlLote(), p);
    for (int i = 0; i < r.linhas(); ++i)
        lote.append({r.valor(i, 0).toString(), r.valor(i, 1).toByteArray()});
    return lote;
}

bool TFonteImagensBancoC::CarregarOriginal(int AId, QByteArray& Destino) const
{
    // Cleared before any check, so a failed load never leaves the previous image in the caller's
    // buffer.
    Destino.clear();
    if (AId <= 0 || !FConexao || !FMapa.Problema().isEmpty())
        return false;
    bd::Parametros p;
    p.definir(QStringLiteral("id"), AId);
    FMapa.LigarParamsDono(p, FChaveDono);
    const bd::Resultado r = FConexao->executar(SqlOriginal(), p);
    if (r.linhas() == 0)
        return false;
    Destino = r.valor(0, 0).toByteArray();
    // A row that exists but holds no bytes counts as a failure too.
    return !Destino.isEmpty();
}

int TFonteImagensBancoC::InserirBytes(const QByteArray& Fonte)
{
    if (!Pronta() || Fonte.isEmpty() || Fonte.size() > FTetoBytes)
        return 0;
    // Opened before the lock, since a pg_advisory_xact_lock lasts only as long as its transaction.
    bd::Transacao t(*FConexao);
    int pos = 1;
    if (!FMapa.ColunaPosicao.isEmpty()) {
        // Two workstations adding to one owner would otherwise take the same
        // max + 1; the lock holds until the insert is committed.
        bd::Parametros l;
        // The lock is taken on the pair of hashed "imagem.produto" style text and owner key, so
        // adding to one owner does not normally hold up another.
        l.definir(QStringLiteral("tab"), FMapa.Tabela + QLatin1Char('.') + FMapa.Entidade);
        l.definir(QStringLiteral("chave"), FChaveDono);
        FConexao->executar(QStringLiteral("select pg_advisory_xact_lock(hashtext(:tab), :chave)"), l);
        bd::Parametros p;
        FMapa.LigarParamsDono(p, FChaveDono);
        // Must run after the lock is held; read earlier, the maximum could already be outdated.
        pos = FConexao->executar(SqlProximaPosicao(), p).unicoValor().toInt();
    }
    bd::Parametros p;
    FMapa.LigarParamsDono(p, FChaveDono);
    p.definir(QStringLiteral("foto"), Fonte);
    // Bound only when SqlInserir also names :pos.
    if (!FMapa.ColunaPosicao.isEmpty())
        p.definir(QStringLiteral("pos"), pos);
    const bd::Resultado r = FConexao->executar(SqlInserir(), p);
    const int id = r.linhas() ? r.valor(0, 0).toInt() : 0;
    t.confirmar();
    return id;
}

// True only when a row was really deleted. The remaining positions are not closed up: deleting the
// second of 1, 2, 3 leaves 1 and 3.
bool TFonteImagensBancoC::Excluir(int AId)
{
    if (!Pronta() || AId <= 0)
        return false;
    bd::Parametros p;
    p.definir(QStringLiteral("id"), AId);
    FMapa.LigarParamsDono(p, FChaveDono);
    return FConexao->executar(SqlExcluir(), p).linhasAfetadas() > 0;
}

// Opens no transaction of its own, so Reordenar can call it repeatedly inside one.
void TFonteImagensBancoC::DefinirPosicao(int AId, int APosicao)
{
    if (AId <= 0 || FMapa.ColunaPosicao.isEmpty() || !FConexao)
        return;
    bd::Parametros p;
    p.definir(QStringLiteral("pos"), APosicao);
    p.definir(QStringLiteral("id"), AId);
    FMapa.LigarParamsDono(p, FChaveDono);
    FConexao->executar(SqlPosicao(), p);
}

void TFonteImagensBancoC::Reordenar(const QStringList& Ids)
{
    if (!Pronta() || FMapa.ColunaPosicao.isEmpty() || Ids.isEmpty())
        return;
    bd::Transacao t(*FConexao);
    for (int i = 0; i < Ids.size(); ++i) {
        bool ok = false;
        const int id = Ids.at(i).trimmed().toInt(&ok);
        // The position comes from the place in the list, skipped entries included: {"8", "x", "5"}
        // gives photo 8 position 1 and photo 5 position 3.
        if (ok && id > 0)
            DefinirPosicao(id, i + 1);
    }
    t.confirmar();
}

TFonteMiniaturasDonoC::TFonteMiniaturasDonoC(bd::Conexao* AConexao, TMapaImagensC AMapa)
    : FConexao(AConexao), FMapa(std::move(AMapa))
{
}

// distinct on keeps the first row per owner key, so the order by must begin with that key;
// position and id then decide which row wins. The size filter acts before that choice: with a 2 MB
// ceiling, a 3 MB photo at position 1 is passed over for a small one at position 2.
QString TFonteMiniaturasDonoC::SqlLote() const
{
    const auto& m = FMapa;
    QString s = QStringLiteral("select distinct on (i.%1) i.%1 as cod, i.%2 as foto from %3 i where ")
                    .arg(m.ColunaChave, m.ColunaFoto, m.Tabela);
    if (!m.ColunaEntidade.isEmpty())
        s += QStringLiteral("i.%1 = :ent and ").arg(m.ColunaEntidade);
    s += QStringLiteral("i.%1 = any(string_to_array(:cods, ',')::int[]) and octet_length(i.%2) between 1 and :teto order by i.%1, ")
             .arg(m.ColunaChave, m.ColunaFoto);
    if (!m.ColunaPosicao.isEmpty())
        s += QStringLiteral("coalesce(i.%1, 1), ").arg(m.ColunaPosicao);
    return s + QStringLiteral("i.") + m.ColunaId;
}

TFonteImagensBancoC::Lote TFonteMiniaturasDonoC::CarregarLote(const QStringList& Chaves) const
{
    TFonteImagensBancoC::Lote lote;
    if (!FConexao || !FMapa.Problema().isEmpty() || Chaves.isEmpty())
        return lote;
    const QString cods = juntarChaves(Chaves);
    if (cods.isEmpty())
        return lote;
    bd::Parametros p;
    // LigarParamsDono does not fit here, as it would bind a single :chave that this statement does
    // not have.
    if (!FMapa.ColunaEntidade.isEmpty())
        p.definir(QStringLiteral("ent"), FMapa.Entidade);
    p.definir(QStringLiteral("cods"), cods);
    p.definir(QStringLiteral("teto"), FTetoBytes);
    const bd::Resultado r = FConexao->executar(SqlLote(), p);
    for (int i = 0; i < r.linhas(); ++i)
        lote.append({r.valor(i, 0).toString(), r.valor(i, 1).toByteArray()});
    return lote;
}

// The kind is matched after trimming and lowercasing, and an unknown kind returns false without a
// query. The not exists test leaves the row alone while an image remains. The result counts
// matched rows, so it is also true when the columns were already null.
bool LimparFotoSemImagens(bd::Conexao& AConexao, const QString& AEntidade, int AChave)
{
    const QString e = AEntidade.trimmed().toLower();
    QString sql;
    if (e == QLatin1String("produto"))
        sql = QStringLiteral("update produto set fotonobanco = null, nomeimagemapi = null where codproduto = :chave "
                             "and not exists (select 1 from imagem where entidade = 'produto' and chave = :chave)");
    else if (e == QLatin1String("grupo"))
        sql = QStringLiteral("update grupo set foto = null where codgrupo = :chave "
                             "and not exists (select 1 from imagem where entidade = 'grupo' and chave = :chave)");
    else
        return false;
    return AConexao.executar(sql, {{QStringLiteral("chave"), AChave}}).linhasAfetadas() > 0;
}

} // namespace mesalto::cardapio
