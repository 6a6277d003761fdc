/*
 * Turns an entity's declaration table into a TqvMetadados and answers the name and role questions
 * the SQL, JSON and mapping code asks of each property. ConstruirMetadados applies the class's own
 * declarations, fills the gaps from the base, appends the new properties and finally computes the
 * look-up keys. The readers work from the stored declarations on each call. A separate cache,
 * shared by all threads under one lock, keeps derived texts by key.
 */
#include "orm/metadados.h"

#include "orm/entidade.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace mesalto::orm {

namespace declaracao {

// The clamps keep a negative count from reaching QString: size 2 with precision 4 gives ".0000".
QString FormatField::GetNumericMask() const {
    return QString(qMax(0, MaxSize - Precision), QLatin1Char('0')) + QLatin1Char('.') +
           QString(qMax(0, Precision), QLatin1Char('0'));
}

} // namespace declaracao

namespace detalhe {

void preencherTipo(TqvPropriedade& p, TipoValor tipo, TipoValor interno, const char* nome) {
    p.Tipo = tipo;
    p.TipoInterno = interno;
    // The wrapped name keeps the inner one inside it, as in "Nullable<TDateTime>", because the
    // IsTipo tests search NomeTipo for that inner name.
    if (tipo == TipoValor::Nullable)
        p.NomeTipo = QStringLiteral("Nullable<%1>").arg(QString::fromLatin1(nome));
    else
        p.NomeTipo = QString::fromLatin1(nome);
}

} // namespace detalhe

// The property readers (TRttiPropertyHelper) are TqvPropriedade's members.
bool TqvPropriedade::IsCampoInsert(bool Pg, bool IgnoreAutoInc) const {
    // Key columns do enter an insert, unlike an update. An auto-increment column is left out only
    // when the caller asks for it.
    if (IsIgnore(Pg) || IsCampoJoin(Pg))
        return false;
    return !(IgnoreAutoInc && IsAutoInc(Pg));
}

bool TqvPropriedade::IsCampoUpdate(bool Pg) const {
    // The key identifies the row to change, so it stays out of the SET list.
    return !IsPK(Pg) && !IsIgnore(Pg) && !IsCampoJoin(Pg);
}

bool TqvPropriedade::IsCampoChave(bool Pg) const {
    return !IsIgnore(Pg) && !IsCampoJoin(Pg) && IsPK(Pg);
}

QString TqvPropriedade::GetNomeCampoPg() const {
    // Without a Campo declaration the property name is used with its case kept.
    return TemCampo ? NamePg.toLower() : Nome;
}

QString TqvPropriedade::GetNomeCampoMy() const {
    // A Campo declared without a MySQL name gives an empty text here; neither the property name
    // nor the PostgreSQL column steps in.
    return TemCampo ? NameMy.toLower() : Nome;
}

QString TqvPropriedade::GetAliasTabelaPg() const {
    return TemCampo ? AliasPg.toLower() : QString();
}

QString TqvPropriedade::GetAliasTabelaMy() const {
    return TemCampo ? AliasMy.toLower() : QString();
}

QString TqvPropriedade::GetAliasCampo() const {
    // AliasCampo has effect only beside a Campo; alone it is ignored.
    return (TemCampo && TemAliasCampo) ? Alias.toLower() : QString();
}

QString TqvPropriedade::GetCampoSelect(bool Pg) const {
    // With table alias "pv", column "CodProduto" and field alias "Codigo", the result is
    // "pv.codproduto as codigo"; without the field alias it is "pv.codproduto".
    const QString coluna = GetNomeCampo(Pg);
    const QString alias = GetAliasTabela(Pg);
    QString expr = alias.isEmpty() ? coluna : alias + QLatin1Char('.') + coluna;
    const QString aliasCampo = GetAliasCampo();
    if (!aliasCampo.isEmpty())
        expr += QLatin1String(" as ") + aliasCampo;
    return expr.toLower();
}

QString TqvPropriedade::GetNomeCampoTabela(bool Pg, bool ComAlias) const {
    const QString coluna = GetNomeCampo(Pg);
    const QString alias = GetAliasTabela(Pg);
    if (ComAlias && !alias.isEmpty())
        return (alias + QLatin1Char('.') + coluna).toLower();
    return coluna.toLower();
}

// Databases name a result column without its table prefix, so "pv.codproduto" comes back as
// "codproduto". That is why no table alias is added.
QString TqvPropriedade::GetNomeResultado(bool Pg) const {
    const QString a = GetAliasCampo();
    return (a.isEmpty() ? GetNomeCampo(Pg) : a).toLower();
}

QString TqvPropriedade::GetNomeJson() const {
    if (!TemCampo)
        return Nome;
    // JsonName is the one declared name that keeps its case: "codProduto" stays so, while the
    // alias and column fallbacks are lower-cased.
    const QString json = JsonName.trimmed();
    if (!json.isEmpty())
        return json;
    const QString a = GetAliasCampo();
    if (!a.isEmpty())
        return a;
    return GetNomeCampoPg();
}

// Doesn't depend on the dialect, so the same look-up name finds the property on either database.
QString TqvPropriedade::GetNomeLocalizar() const {
    const QString a = GetAliasCampo();
    return a.isEmpty() ? GetNomeCampoPg() : a;
}

namespace {

QString u8(const char* t) {
    return QString::fromUtf8(t ? t : "");
}

// The flags make the first declaration of each kind win; a repeat is ignored, not merged.
void aplicar(TqvMetadados& m, const ItemClasse& item) {
    if (const auto* t = std::get_if<declaracao::Tabela>(&item)) {
        if (m.TemTabela)
            return;
        m.TemTabela = true;
        m.TabelaNamePg = u8(t->NamePg);
        m.TabelaNameMy = u8(t->NameMy);
        m.TabelaAlias = u8(t->Alias);
    } else if (const auto* r = std::get_if<declaracao::RelacionamentoPg>(&item)) {
        if (m.TemRelacionamentoPg)
            return;
        m.TemRelacionamentoPg = true;
        m.JoinPg = u8(r->Join);
    } else if (const auto* r = std::get_if<declaracao::RelacionamentoMy>(&item)) {
        if (m.TemRelacionamentoMy)
            return;
        m.TemRelacionamentoMy = true;
        m.JoinMy = u8(r->Join);
    }
}

// Campo, AliasCampo and FormatField count once, the first time, while marks add up. Unused slots
// of the row hold std::monostate, which matches no branch and changes nothing.
void aplicar(TqvPropriedade& p, const ItemDeclaracao& item) {
    if (const auto* c = std::get_if<declaracao::Campo>(&item)) {
        if (p.TemCampo)
            return;
        p.TemCampo = true;
        p.NamePg = u8(c->NamePg);
        p.NameMy = u8(c->NameMy);
        p.AliasPg = u8(c->AliasPg);
        p.AliasMy = u8(c->AliasMy);
        p.JsonName = u8(c->JsonName);
    } else if (const auto* a = std::get_if<declaracao::AliasCampo>(&item)) {
        if (p.TemAliasCampo)
            return;
        p.TemAliasCampo = true;
        p.Alias = u8(a->Alias);
    } else if (const auto* f = std::get_if<declaracao::FormatField>(&item)) {
        if (p.TemFormatField)
            return;
        p.TemFormatField = true;
        p.Formato = *f;
    } else if (const auto* marca = std::get_if<declaracao::Marca>(&item)) {
        p.Marcas |= std::uint32_t(*marca);
    }
}

} // namespace

TqvMetadados ConstruirMetadados(const char* nomeClasse, const char* nomeQualificado,
                                std::unique_ptr<TqvEntidade> (*criar)(), const ItemClasse* classe,
                                std::size_t nClasse, const DescritorPropriedade* propriedades,
                                const TqvMetadados* base) {
    TqvMetadados m;
    m.NomeClasse = u8(nomeClasse);
    m.NomeQualificado = QString::fromLatin1(nomeQualificado);
    m.Criar = criar;
    for (std::size_t i = 0; i < nClasse; ++i)
        aplicar(m, classe[i]);
    // The class's own items are already in place, so the base only fills what the class didn't
    // declare. The table names and alias are inherited together, never mixed between the two.
    if (base) {
        // Base properties come first and keep their indexes. The copies still reach their members
        // in a derived entity, because the address function casts to the base type.
        m.Propriedades = base->Propriedades;
        if (!m.TemTabela && base->TemTabela) {
            m.TemTabela = true;
            m.TabelaNamePg = base->TabelaNamePg;
            m.TabelaNameMy = base->TabelaNameMy;
            m.TabelaAlias = base->TabelaAlias;
        }
        if (!m.TemRelacionamentoPg && base->TemRelacionamentoPg) {
            m.TemRelacionamentoPg = true;
            m.JoinPg = base->JoinPg;
        }
        if (!m.TemRelacionamentoMy && base->TemRelacionamentoMy) {
            m.TemRelacionamentoMy = true;
            m.JoinMy = base->JoinMy;
        }
    }
    for (const DescritorPropriedade* d = propriedades; d && d->nome; ++d) {
        TqvPropriedade p;
        p.Nome = u8(d->nome);
        p.m_endereco = d->endereco;
        d->tipar(p);
        for (const auto& item : d->decls)
            aplicar(p, item);
        // Taken before the push, so it equals the position in the vector: after 3 base properties,
        // the first new one gets 3.
        p.Indice = int(m.Propriedades.size());
        m.Propriedades.push_back(std::move(p));
    }
    // The keys need the complete declarations, so they're computed last. When two properties share
    // a look-up name the first stays in the index, as in LocalizarPropriedade; a derived property
    // therefore doesn't replace a base one of the same name.
    for (auto& p : m.Propriedades) {
        p.ChaveJson = p.GetNomeJson();
        p.ChaveLocalizar = p.GetNomeLocalizar().toLower();
        if (!m.IndiceLocalizar.contains(p.ChaveLocalizar))
            m.IndiceLocalizar.insert(p.ChaveLocalizar, p.Indice);
    }
    return m;
}

// The pointer returned refers into Propriedades, so it is valid only while this metadata lives and
// the vector isn't changed.
const TqvPropriedade* TqvMetadados::LocalizarPropriedade(const QString& nome) const {
    const QString procurado = nome.toLower();
    for (const auto& p : Propriedades)
        if (p.GetNomeLocalizar().compare(procurado, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Searches by the declared property name, not by column or alias; CopyObject pairs the properties
// of two types this way.
const TqvPropriedade* TqvMetadados::PropriedadePorNome(const QString& nome) const {
    for (const auto& p : Propriedades)
        if (p.Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

namespace {
struct Cache {
    QMutex trava;
    QHash<QString, QString> textos;
};
// Never destroyed: threads may still read metadata while the program ends.
Cache& cache() {
    // The language runs this initialization once even when several threads arrive together.
    static Cache* c = new Cache;
    return *c;
}
} // namespace

bool TCacheMetaRTTI::Obter(const QString& AChave, QString& AValor) {
    Cache& c = cache();
    QMutexLocker trava(&c.trava);
    auto it = c.textos.constFind(AChave);
    if (it == c.textos.constEnd()) {
        // A miss also empties the output, so no earlier text is left in it.
        AValor.clear();
        return false;
    }
    AValor = it.value();
    return true;
}

void TCacheMetaRTTI::Guardar(const QString& AChave, const QString& AValor) {
    Cache& c = cache();
    QMutexLocker trava(&c.trava);
    // Replaces any text under the same key. Obter and Guardar lock separately, so two threads may
    // both miss and both store; the text for a key should thus depend on the key alone.
    c.textos.insert(AChave, AValor);
}

} // namespace mesalto::orm
