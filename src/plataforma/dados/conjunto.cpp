/*
 * Keeps a dataset's rows in memory and gives them a cursor, editing, filters, sorting and search.
 * m_linhas owns the loaded rows; m_visao holds plain pointers to those that pass the filters, in
 * sort order, and m_pos indexes m_visao, so a change to rows, filters or order must be followed by
 * reconstruir (or acrescentarNaVisao for one appended row). Edit and Append fill m_buffer,
 * SetValue writes there, and Post moves it into a row, either through gravarLinha at once or, with
 * cached updates, left marked until ApplyUpdates. Moving the cursor, locating or refiltering posts
 * an open edit first through CheckBrowseMode, so those calls can fail with a Post error.
 */
#include "plataforma/dados/conjunto.h"

#include "plataforma/dados/comparacao.h"
#include "plataforma/dados/expressao_filtro.h"

#include <QRegularExpression>
#include <algorithm>

namespace mesalto::dados {

namespace {
// valorCorrente returns a reference, so the NULL it gives without a current record needs an object
// that outlives the call.
const QVariant kNulo;

// Splits at ';' or ',' and drops blank parts: "Nome; Data,," gives "Nome" and "Data". Blank input
// gives an empty list, which indicesCampos refuses but lerOrdem takes as no order.
QStringList dividirNomes(const QString& campos) {
    QStringList r;
    for (QString p : campos.split(QRegularExpression(QStringLiteral("[;,]")))) {
        p = p.trimmed();
        if (!p.isEmpty())
            r << p;
    }
    return r;
}
} // namespace

// Looks the field up by name on each call and throws ErroDados for an unknown one, so a predicate
// with a misspelt field fails when it meets its first row.
const QVariant& Registro::valor(const QString& campo) const {
    return m_v[m_ds.FieldByName(campo).Index()];
}

ConjuntoDados::ConjuntoDados(QObject* pai) : QObject(pai) {}
ConjuntoDados::~ConjuntoDados() = default;

// ---------------------------------------------------------------- fields

Campo& ConjuntoDados::novoCampo(const QString& nome, TipoCampo tipo, int tamanho) {
    if (FindField(nome))
        throw ErroDados(QStringLiteral("Campo '%1' definido duas vezes.").arg(nome));
    // The index given to the field is its place in m_campos, and the same number addresses its
    // value in every row and in m_buffer; fields must therefore not be reordered. Plain new is
    // used because Campo's constructor is private and open to this class only as a friend, which
    // std::make_unique is not.
    m_campos.push_back(std::unique_ptr<Campo>(new Campo(this, int(m_campos.size()), nome, tipo, tamanho)));
    return *m_campos.back();
}

Campo& ConjuntoDados::AdicionarCampo(const QString& nome, TipoCampo tipo, int tamanho) {
    if (Active())
        throw ErroDados(QStringLiteral("Não é possível definir o campo '%1' com o conjunto de dados aberto.").arg(nome));
    return novoCampo(nome, tipo, tamanho);
}

void ConjuntoDados::LimparCampos() {
    if (Active())
        throw ErroDados(QStringLiteral("Não é possível remover campos com o conjunto de dados aberto."));
    m_campos.clear();
    // The sort order holds field indices, which mean nothing once the fields are gone.
    // m_ordemTexto stays, so Open can resolve the names again.
    m_ordem.clear();
}

Campo* ConjuntoDados::FindField(const QString& nome) const {
    for (auto& c : m_campos)
        if (c->FieldName().compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

Campo& ConjuntoDados::FieldByName(const QString& nome) const {
    if (Campo* c = FindField(nome))
        return *c;
    QString onde = objectName().isEmpty() ? QString() : QStringLiteral(" em '%1'").arg(objectName());
    throw ErroDados(QStringLiteral("Campo '%1' não encontrado%2.").arg(nome, onde));
}

QStringList ConjuntoDados::FieldNames() const {
    QStringList r;
    for (auto& c : m_campos)
        r << c->FieldName();
    return r;
}

// Keeps the order of the names, since linhaCombina pairs the first field with the first value, and
// so on. An unknown name throws in FieldByName.
std::vector<int> ConjuntoDados::indicesCampos(const QString& campos) const {
    std::vector<int> r;
    for (const QString& n : dividirNomes(campos))
        r.push_back(FieldByName(n).Index());
    if (r.empty())
        throw ErroDados(QStringLiteral("Nenhum campo informado para a busca."));
    return r;
}

// ---------------------------------------------------------------- life

void ConjuntoDados::exigirAtivo() const {
    // Reached after a reading that failed (the connection dropped): the
    // operator is told what to do, not how the data is kept.
    if (!Active())
        throw ErroDados(QStringLiteral("Os dados desta tela não estão carregados (a última leitura falhou). "
                                       "Atualize a tela e tente de novo."));
}

// The new state is stored before the signal goes out, so a slot that asks for values already sees
// it. Callers must therefore have m_buffer ready before entering Edicao or Insercao.
void ConjuntoDados::definirEstado(EstadoConjunto e) {
    if (m_estado == e)
        return;
    m_estado = e;
    emit estadoMudou(e);
}

// Loads the rows and puts the cursor on the first visible one. The state changes only after
// carregar returns and fields are known to exist, so a failed load leaves the dataset closed.
// m_proximoId is not restarted here, which keeps bookmarks from an earlier load from matching new
// rows.
void ConjuntoDados::Open() {
    if (Active())
        return;
    m_linhas.clear();
    m_excluidas.clear();
    m_visao.clear();
    carregar();
    if (m_campos.empty() && !m_abreSemCampos)
        throw ErroDados(QStringLiteral("O conjunto de dados não tem campos."));
    // fields may have been recreated: read the sort order again
    try {
        m_ordem = lerOrdem(m_ordemTexto);
    } catch (const ErroDados&) {
        // A sort field that no longer exists doesn't stop the opening: the rows stay in load
        // order, and the text is kept for the next Open.
        m_ordem.clear();
    }
    m_buffer.clear();
    m_modificado = false;
    // Set directly instead of through definirEstado, so that estadoMudou is emitted only after the
    // view and cursor are in place. For the same reason reconstruir is told not to notify.
    m_estado = EstadoConjunto::Navegacao;
    reconstruir(0, false);
    m_pos = m_visao.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visao.empty();
    emit estadoMudou(m_estado);
    avisarDados();
}

// Discards an open edit and any pending cached changes without writing them; a caller who wants
// them must Post or ApplyUpdates first.
void ConjuntoDados::Close() {
    if (!Active())
        return;
    m_linhas.clear();
    m_excluidas.clear();
    m_visao.clear();
    m_posicaoDe.clear();
    m_posicoesValidas = true;
    m_buffer.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    definirEstado(EstadoConjunto::Inativo);
    avisarDados();
}

// Key values in field order, read from the stored row and not from m_buffer: while a key field is
// being edited this still gives the value before the edit. Empty without a current row.
QVariantList ConjuntoDados::valoresChaveCorrente() const {
    QVariantList r;
    if (m_pos < 0)
        return r;
    for (auto& c : m_campos)
        if (c->InKey())
            r << pronta(*m_visao[m_pos]).valores[c->Index()];
    return r;
}

// Filters and sorts the rows already in memory again, after posting an open edit, and keeps the
// cursor on the same row if it is still visible.
void ConjuntoDados::Refresh() {
    exigirAtivo();
    CheckBrowseMode();
    reconstruir(GetBookmark());
}

// Drops the rows from memory without calling gravarLinha or recording them in m_excluidas, so
// nothing is deleted at the source. Pending deletions are forgotten too.
void ConjuntoDados::EmptyDataSet() {
    exigirAtivo();
    Cancel();
    m_linhas.clear();
    m_excluidas.clear();
    reconstruir(0);
}

void ConjuntoDados::adicionarLinhaCarregada(QVector<QVariant> valores) {
    auto l = std::make_unique<Linha>();
    l->id = m_proximoId++;
    // Every loaded row must have one value per field, because other code indexes valores without
    // checking. A short list is padded with NULL and a long one is cut.
    valores.resize(int(m_campos.size()));
    l->originais = valores;
    l->valores = std::move(valores);
    m_linhas.push_back(std::move(l));
}

// Stores only the position in the result; valores stays empty until pronta reads it, so rows
// nobody looks at cost no conversion.
void ConjuntoDados::adicionarLinhaAdiada(int linhaResultado) {
    auto l = std::make_unique<Linha>();
    l->id = m_proximoId++;
    l->linhaResultado = linhaResultado;
    m_linhas.push_back(std::move(l));
}

// Must be called before touching valores or originais of a row that may be deferred. An empty
// valores together with linhaResultado >= 0 marks a row not read yet; it is read once, and later
// calls return at the size test. The const_cast lets const readers fill the row on demand, so even
// a read may change it.
ConjuntoDados::Linha& ConjuntoDados::pronta(const Linha& l) const {
    Linha& m = const_cast<Linha&>(l);
    if (m.linhaResultado >= 0 && m.valores.size() < int(m_campos.size())) {
        QVector<QVariant> v(int(m_campos.size()));
        lerLinha(m.linhaResultado, v);
        m.originais = v;
        m.valores = std::move(v);
    }
    return m;
}

// Gives a result position only when the row still equals what was loaded; -1 tells the caller to
// use the row's own values instead. An open edit or insert also gives -1.
int ConjuntoDados::linhaResultadoCorrente() const {
    if (m_estado != EstadoConjunto::Navegacao || m_pos < 0)
        return -1;
    const Linha* l = m_visao[m_pos];
    return l->status == StatusLinha::Inalterada ? l->linhaResultado : -1;
}

// Fills fields by position: values beyond the last field are ignored, and fields without a value
// keep their defaults. Append stays outside the try because it may first post an earlier record;
// if that fails, the earlier edit must remain open and not be cancelled here.
void ConjuntoDados::AppendRecord(const QVariantList& valores) {
    Append();
    try {
        for (int i = 0; i < valores.size() && i < FieldCount(); ++i)
            Field(i).SetValue(valores[i]);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

// ---------------------------------------------------------------- view

bool ConjuntoDados::aceita(const Linha& l, const QString& ignorado) const {
    if (m_filtros.empty())
        return true; // without reading the row's values
    Registro r(*this, pronta(l).valores);
    for (auto& [dono, p] : m_filtros) {
        if (!ignorado.isEmpty() && dono.compare(ignorado, Qt::CaseInsensitive) == 0)
            continue;
        if (!p(r))
            return false;
    }
    return true;
}

// Strict "comes before" for the sort algorithms, so equal rows must give false in both directions.
// The first field that differs decides: for "Cidade;Valor DESC", two rows of the same city are
// ordered by the larger Valor. NULL comes first in ascending order and last in descending.
bool ConjuntoDados::menor(const Linha* a, const Linha* b) const {
    for (auto [campo, desc] : m_ordem) {
        int c = interno::comparar(m_campos[campo]->DataType(), pronta(*a).valores[campo], pronta(*b).valores[campo]);
        if (c != 0)
            return desc ? c > 0 : c < 0;
    }
    return false;
}

// Builds the view from scratch and finds the cursor again by row id, since indices shift. With
// `manter` 0, or a row now hidden, the old index is kept within range: deleting index 2 of 5
// leaves the cursor on the row that followed, and deleting index 4 moves it to 3. The stable sort
// keeps equal rows in the order of m_linhas.
void ConjuntoDados::reconstruir(Marcador manter, bool avisar) {
    int antigo = m_pos;
    m_visao.clear();
    for (auto& l : m_linhas)
        if (aceita(*l))
            m_visao.push_back(l.get());
    if (!m_ordem.empty())
        std::stable_sort(m_visao.begin(), m_visao.end(),
                         [this](const Linha* a, const Linha* b) { return menor(a, b); });
    m_posicoesValidas = false;
    const auto& pos = posicoes();
    auto it = manter ? pos.find(manter) : pos.end();
    if (it != pos.end())
        m_pos = it->second;
    else
        m_pos = m_visao.empty() ? -1 : std::clamp(antigo, 0, int(m_visao.size()) - 1);
    m_eof = m_visao.empty();
    m_bof = m_visao.empty();
    if (avisar)
        avisarDados();
}

// The row just posted at the end of the rows, placed in the view as
// reconstruir would place it (after its equals, being the last loaded), without
// going over the other rows: bulk appends stay linear.
void ConjuntoDados::acrescentarNaVisao(Linha& l) {
    // The binary search relies on m_visao already being sorted by the current m_ordem, which every
    // change of order ensures by rebuilding.
    const int antigo = m_pos;
    if (aceita(l)) {
        auto onde = m_ordem.empty() ? m_visao.end()
                                    : std::upper_bound(m_visao.begin(), m_visao.end(), &l,
                                                       [this](const Linha* a, const Linha* b) { return menor(a, b); });
        // Position and end test are taken before the insert, which invalidates `onde`.
        const int i = int(onde - m_visao.begin());
        const bool noFim = onde == m_visao.end();
        m_visao.insert(onde, &l);
        if (noFim && m_posicoesValidas)
            m_posicaoDe[l.id] = i;
        else
            m_posicoesValidas = false; // the rows after it moved: index again when asked
        m_pos = i;
    } else {
        m_pos = m_visao.empty() ? -1 : std::clamp(antigo, 0, int(m_visao.size()) - 1);
    }
    m_eof = m_visao.empty();
    m_bof = m_visao.empty();
    avisarDados();
}

// Index from row id to view position, rebuilt only when marked invalid. Whoever changes m_visao
// must clear m_posicoesValidas or update the map, or bookmarks lead to wrong rows.
const std::unordered_map<Marcador, int>& ConjuntoDados::posicoes() const {
    if (!m_posicoesValidas) {
        m_posicaoDe.clear();
        for (int i = 0; i < int(m_visao.size()); ++i)
            m_posicaoDe[m_visao[i]->id] = i;
        m_posicoesValidas = true;
    }
    return m_posicaoDe;
}

// While controls are disabled, notices collapse into a single flag, so a loop over a thousand rows
// ends in one refresh. Views must reread the data on these signals instead of counting them.
void ConjuntoDados::avisarDados() {
    if (m_desligados > 0) {
        m_avisoPendente = true;
        return;
    }
    emit dadosMudaram();
    emit cursorMoveu();
}

void ConjuntoDados::avisarCursor() {
    if (m_desligados > 0) {
        m_avisoPendente = true;
        return;
    }
    emit cursorMoveu();
}

// Calls nest: only the one that brings the counter to zero sends the notice, and an extra call is
// ignored. Both signals go out even if only the cursor had moved, since the flag does not tell
// them apart.
void ConjuntoDados::EnableControls() {
    if (m_desligados == 0)
        return;
    if (--m_desligados == 0 && m_avisoPendente) {
        m_avisoPendente = false;
        emit dadosMudaram();
        emit cursorMoveu();
    }
}

// ---------------------------------------------------------------- cursor

void ConjuntoDados::SetRecNo(int n) {
    exigirAtivo();
    CheckBrowseMode();
    if (m_visao.empty())
        return;
    m_pos = std::clamp(n, 1, RecordCount()) - 1;
    m_eof = m_bof = false;
    avisarCursor();
}

void ConjuntoDados::First() {
    exigirAtivo();
    CheckBrowseMode();
    m_pos = m_visao.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visao.empty();
    avisarCursor();
}

void ConjuntoDados::Last() {
    exigirAtivo();
    CheckBrowseMode();
    m_pos = int(m_visao.size()) - 1;
    m_eof = true;
    m_bof = m_visao.empty();
    avisarCursor();
}

void ConjuntoDados::Next() { MoveBy(1); }
void ConjuntoDados::Prior() { MoveBy(-1); }

int ConjuntoDados::MoveBy(int n) {
    exigirAtivo();
    // Comes before m_pos is read, because posting may move the edited row or hide it.
    CheckBrowseMode();
    if (m_visao.empty()) {
        m_eof = m_bof = true;
        return 0;
    }
    int alvo = std::clamp(m_pos + n, 0, RecordCount() - 1);
    int movidos = alvo - m_pos;
    // Eof is set when the move falls short, not on reaching the last row. With 10 rows and m_pos
    // 8, MoveBy(5) stops at 9, returns 1 and sets Eof; MoveBy(1) would reach 9 with Eof still
    // false. So a loop of Next until Eof visits the last row too.
    m_eof = n > 0 && movidos < n;
    m_bof = n < 0 && movidos > n;
    m_pos = alvo;
    if (movidos != 0)
        avisarCursor();
    return movidos;
}

QVariant ConjuntoDados::ValorNaLinha(int linha, int campo) const {
    if (linha < 0 || linha >= RecordCount() || campo < 0 || campo >= FieldCount())
        return {};
    // The row being edited shows what was typed so far. A record being inserted has no row in the
    // view yet, so then all rows show their stored values.
    if (linha == m_pos && (m_estado == EstadoConjunto::Edicao))
        return m_buffer[campo];
    return pronta(*m_visao[linha]).valores[campo];
}

Marcador ConjuntoDados::MarcadorNaLinha(int linha) const {
    return linha >= 0 && linha < RecordCount() ? m_visao[linha]->id : 0;
}

// The reference points into m_buffer or a row and holds only until the next edit, Post or reload.
const QVariant& ConjuntoDados::valorCorrente(int campo) const {
    if (m_estado == EstadoConjunto::Edicao || m_estado == EstadoConjunto::Insercao)
        return m_buffer[campo];
    if (m_pos < 0)
        return kNulo;
    return pronta(*m_visao[m_pos]).valores[campo];
}

// Reads originais, so after several cached Posts it still gives the value from before the first of
// them, until ApplyUpdates confirms the row.
QVariant ConjuntoDados::valorOriginalCorrente(int campo) const {
    if (m_estado == EstadoConjunto::Insercao || m_pos < 0)
        return {};
    const Linha* l = m_visao[m_pos];
    // With cached updates the old value is the one loaded from the database.
    return l->status == StatusLinha::Inserida ? QVariant() : pronta(*l).originais[campo];
}

// ---------------------------------------------------------------- bookmarks

Marcador ConjuntoDados::GetBookmark() const { return m_pos >= 0 ? m_visao[m_pos]->id : 0; }

bool ConjuntoDados::BookmarkValid(Marcador m) const {
    return m && posicoes().count(m) > 0;
}

// Returns false and leaves the cursor in place when the row is gone or hidden by a filter. Even
// then an open edit has been posted. The positions are asked for after that Post, which may have
// rebuilt them.
bool ConjuntoDados::GotoBookmark(Marcador m) {
    exigirAtivo();
    CheckBrowseMode();
    const auto& pos = posicoes();
    auto it = pos.find(m);
    if (!m || it == pos.end())
        return false;
    m_pos = it->second;
    m_eof = m_bof = false;
    avisarCursor();
    return true;
}

// ---------------------------------------------------------------- search

bool ConjuntoDados::linhaCombina(const Linha& l, const std::vector<int>& campos,
                                 const QVariantList& valores, int opcoes) const {
    for (size_t i = 0; i < campos.size(); ++i) {
        const Campo& c = *m_campos[campos[i]];
        const QVariant& v = pronta(l).valores[campos[i]];
        QVariant procurado = i < size_t(valores.size()) ? valores[int(i)] : QVariant();
        // A NULL searched value matches only a NULL field, and so does a missing one: two fields
        // with a single value require the second field to be NULL.
        if (!procurado.isValid() || procurado.isNull()) {
            if (v.isValid())
                return false;
            continue;
        }
        if (!v.isValid())
            return false;
        bool ehTexto = c.DataType() == TipoCampo::Texto || c.DataType() == TipoCampo::Memo;
        // Text is compared as it is, without the collation used for sorting. Partial search also
        // treats other types as text: an integer 1234 is found by 12.
        if (ehTexto || (opcoes & LocChaveParcial)) {
            QString a = ehTexto ? v.toString() : c.textoSimples(v);
            QString b = procurado.toString();
            Qt::CaseSensitivity cs = (opcoes & LocSemCaixa) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            bool ok = (opcoes & LocChaveParcial) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
            if (!ok)
                return false;
            continue;
        }
        // The searched value takes the field's type first, so the text "05/03/2024" finds a date.
        // One that cannot be converted matches no row instead of raising an error.
        QVariant conv;
        if (!converterValor(c.DataType(), procurado, conv))
            return false;
        if (interno::comparar(c.DataType(), v, conv) != 0)
            return false;
    }
    return true;
}

// Scans the visible rows from the first, wherever the cursor is, and stops at the first match.
// Without one the cursor stays, though an open edit has been posted.
bool ConjuntoDados::Locate(const QString& campos, const QVariant& valores, int opcoes) {
    exigirAtivo();
    CheckBrowseMode();
    std::vector<int> idx = indicesCampos(campos);
    QVariantList vals = valores.typeId() == QMetaType::QVariantList ? valores.toList() : QVariantList{valores};
    for (int i = 0; i < RecordCount(); ++i) {
        if (linhaCombina(*m_visao[i], idx, vals, opcoes)) {
            m_pos = i;
            m_eof = m_bof = false;
            avisarCursor();
            return true;
        }
    }
    return false;
}

// Doesn't move the cursor or post, so an open edit is not seen: stored values are compared, whole
// and case-sensitive. One result field gives its value, several give a list; an invalid QVariant
// may mean no match or a NULL in the row found.
QVariant ConjuntoDados::Lookup(const QString& campos, const QVariant& valores,
                               const QString& resultado) const {
    exigirAtivo();
    std::vector<int> idx = indicesCampos(campos);
    std::vector<int> res = indicesCampos(resultado);
    QVariantList vals = valores.typeId() == QMetaType::QVariantList ? valores.toList() : QVariantList{valores};
    for (const Linha* l : m_visao) {
        if (!linhaCombina(*l, idx, vals, 0))
            continue;
        if (res.size() == 1)
            return pronta(*l).valores[res[0]];
        QVariantList r;
        for (int c : res)
            r << pronta(*l).valores[c];
        return r;
    }
    return {};
}

// ---------------------------------------------------------------- editing

void ConjuntoDados::Edit() {
    exigirAtivo();
    if (m_estado == EstadoConjunto::Edicao || m_estado == EstadoConjunto::Insercao)
        return;
    if (m_pos < 0)
        throw ErroDados(QStringLiteral("Não há registro para editar."));
    // The edit works on a copy; the row itself is unchanged until Post, which is what lets Cancel
    // just drop the buffer.
    m_buffer = pronta(*m_visao[m_pos]).valores;
    m_modificado = false;
    definirEstado(EstadoConjunto::Edicao);
}

// A default that does not convert to the field's type is skipped and the field starts NULL.
void ConjuntoDados::preencherPadroes(QVector<QVariant>& valores) {
    for (auto& c : m_campos) {
        QVariant v;
        if (c->DefaultValue().isValid() && converterValor(c->DataType(), c->DefaultValue(), v))
            valores[c->Index()] = v;
    }
}

// m_pos stays on the previous row during the insert, so Cancel returns there. The defaults are not
// marked in m_atribuidos; values set by a novoRegistro handler are, since they go through SetValue
// with the state already Insercao.
void ConjuntoDados::Append() {
    exigirAtivo();
    CheckBrowseMode();
    QVector<QVariant> buffer(FieldCount());
    preencherPadroes(buffer);
    m_buffer = std::move(buffer);
    m_atribuidos = QVector<bool>(FieldCount(), false);
    m_modificado = false;
    definirEstado(EstadoConjunto::Insercao);
    emit novoRegistro();
}

// All checks come before the buffer changes, so a refused value leaves the previous one. NULL
// passes here even for required fields, which are checked at Post. The length limit applies to
// Texto, not Memo.
void ConjuntoDados::definirValorCorrente(Campo& c, const QVariant& v) {
    if (m_estado != EstadoConjunto::Edicao && m_estado != EstadoConjunto::Insercao)
        throw ErroDados(QStringLiteral("O conjunto de dados não está em edição (campo '%1').")
                            .arg(c.DisplayLabel()));
    if (c.ReadOnly())
        throw ErroDados(QStringLiteral("O campo '%1' não pode ser alterado.").arg(c.DisplayLabel()));
    QVariant conv;
    if (!converterValor(c.DataType(), v, conv))
        throw ErroDados(QStringLiteral("'%1' não é um valor válido para o campo '%2'.")
                            .arg(v.toString(), c.DisplayLabel()));
    if ((c.DataType() == TipoCampo::Texto) && c.Size() > 0 && conv.toString().size() > c.Size())
        throw ErroDados(QStringLiteral("O campo '%1' aceita no máximo %2 caracteres.")
                            .arg(c.DisplayLabel())
                            .arg(c.Size()));
    m_buffer[c.Index()] = conv;
    if (m_estado == EstadoConjunto::Insercao && c.Index() < m_atribuidos.size())
        m_atribuidos[c.Index()] = true;
    m_modificado = true;
    emit campoMudou(&c);
}

// Does nothing outside an edit. An exception from the required check or from gravarLinha leaves
// the state and m_buffer as they were, so the user can correct the value and post again.
void ConjuntoDados::Post() {
    if (m_estado != EstadoConjunto::Edicao && m_estado != EstadoConjunto::Insercao)
        return;
    for (auto& c : m_campos)
        if (c->Required() && !m_buffer[c->Index()].isValid())
            throw ErroDados(QStringLiteral("O campo '%1' é obrigatório.").arg(c->DisplayLabel()));

    if (m_estado == EstadoConjunto::Insercao) {
        auto l = std::make_unique<Linha>();
        l->valores = m_buffer;
        l->atribuidos = m_atribuidos;
        l->originais = QVector<QVariant>(FieldCount());
        if (m_cache) {
            l->status = StatusLinha::Inserida;
        } else {
            gravarLinha(Operacao::Inserir, *l);
            l->originais = l->valores;
        }
        // The id is given only after a successful write, and always grows; CancelUpdates relies on
        // that to restore the load order.
        l->id = m_proximoId++;
        m_linhas.push_back(std::move(l));
        m_buffer.clear();
        m_modificado = false;
        definirEstado(EstadoConjunto::Navegacao);
        acrescentarNaVisao(*m_linhas.back());
        return;
    }

    Linha& atual = pronta(*m_visao[m_pos]);
    // The row stops mirroring its result row for good. Without this, linhaResultadoCorrente would
    // point to the old values once ApplyUpdates marks the row Inalterada again.
    atual.linhaResultado = -1;
    if (m_cache) {
        // A row not yet written keeps its status, and fields changed now join those assigned at
        // insertion: if only Nome was set then and Valor is changed here, both count as assigned.
        if (atual.status == StatusLinha::Inserida) {
            atual.atribuidos.resize(FieldCount());
            for (int i = 0; i < FieldCount(); ++i)
                if (m_buffer[i] != atual.valores[i])
                    atual.atribuidos[i] = true;
        }
        atual.valores = m_buffer;
        if (atual.status == StatusLinha::Inalterada && atual.valores != atual.originais)
            atual.status = StatusLinha::Modificada;
    } else {
        // Writing from a copy keeps the stored row intact if gravarLinha throws. The row then
        // takes the copy's values and not m_buffer, so anything gravarLinha changes in the copy is
        // kept.
        Linha copia = atual;
        copia.valores = m_buffer;
        gravarLinha(Operacao::Alterar, copia);
        atual.valores = copia.valores;
        atual.originais = copia.valores;
    }
    m_buffer.clear();
    m_modificado = false;
    definirEstado(EstadoConjunto::Navegacao);
    // A changed value may move the row or hide it; otherwise only that row changed.
    // Without filters or order nothing can move: no need to rebuild the view.
    bool mesmaVisao = m_filtros.empty() && m_ordem.empty();
    if (!mesmaVisao) {
        // Comparing pointers is enough: rows keep their address through a rebuild, so equal
        // vectors mean that no row moved, appeared or vanished, and linhaMudou can replace a full
        // refresh.
        std::vector<Linha*> antes = m_visao;
        reconstruir(atual.id, false);
        mesmaVisao = m_visao == antes;
    } else {
        m_eof = m_bof = false; // as a rebuild leaves them
    }
    if (mesmaVisao) {
        if (m_desligados > 0)
            m_avisoPendente = true;
        else
            emit linhaMudou(m_pos);
    } else {
        avisarDados();
    }
}

void ConjuntoDados::Cancel() {
    if (m_estado != EstadoConjunto::Edicao && m_estado != EstadoConjunto::Insercao)
        return;
    bool eraEdicao = m_estado == EstadoConjunto::Edicao;
    m_buffer.clear();
    m_modificado = false;
    definirEstado(EstadoConjunto::Navegacao);
    // A cancelled insert changed no visible row, so only a cancelled edit asks for its row to be
    // redrawn.
    if (eraEdicao && m_pos >= 0) {
        if (m_desligados > 0)
            m_avisoPendente = true;
        else
            emit linhaMudou(m_pos);
    }
}

void ConjuntoDados::CheckBrowseMode() {
    if (m_estado == EstadoConjunto::Edicao || m_estado == EstadoConjunto::Insercao)
        Post();
}

// During an insert this only abandons the new record; during an edit the typed values are dropped
// before the row is deleted.
void ConjuntoDados::Delete() {
    exigirAtivo();
    if (m_estado == EstadoConjunto::Insercao) {
        Cancel();
        return;
    }
    if (m_estado == EstadoConjunto::Edicao)
        Cancel();
    if (m_pos < 0)
        throw ErroDados(QStringLiteral("Não há registro para excluir."));
    Linha* alvo = &pronta(*m_visao[m_pos]);
    if (!m_cache) {
        Linha copia = *alvo;
        // Runs before the row leaves m_linhas, so a failed write keeps it in the dataset.
        gravarLinha(Operacao::Excluir, copia);
    } else if (alvo->status != StatusLinha::Inserida) {
        // Keeps a copy with the loaded values, used by gravarPendentes and by CancelUpdates to
        // bring the row back. A row inserted and deleted before ApplyUpdates leaves no trace, as
        // it was never written.
        Linha excluida = *alvo;
        excluida.valores = excluida.originais;
        m_excluidas.push_back(std::move(excluida));
    }
    auto it = std::find_if(m_linhas.begin(), m_linhas.end(),
                           [alvo](const auto& p) { return p.get() == alvo; });
    m_linhas.erase(it);
    reconstruir(0);
}

void ConjuntoDados::SetCachedUpdates(bool c) {
    if (c == m_cache)
        return;
    if (!c && UpdatesPending())
        throw ErroDados(QStringLiteral("Há alterações pendentes: aplique ou cancele antes de desligar o cache."));
    m_cache = c;
}

// Counts posted changes only; a record still being edited is not included until Post.
bool ConjuntoDados::UpdatesPending() const {
    if (!m_excluidas.empty())
        return true;
    for (auto& l : m_linhas)
        if (l->status != StatusLinha::Inalterada)
            return true;
    return false;
}

void ConjuntoDados::confirmarPendentes() {
    m_excluidas.clear();
    for (auto& l : m_linhas) {
        l->status = StatusLinha::Inalterada;
        l->originais = l->valores;
    }
}

void ConjuntoDados::ApplyUpdates() {
    exigirAtivo();
    CheckBrowseMode();
    std::vector<Linha*> alteradas;
    for (auto& l : m_linhas)
        if (l->status != StatusLinha::Inalterada)
            alteradas.push_back(l.get());
    if (alteradas.empty() && m_excluidas.empty())
        return;
    // If this throws, the statuses and m_excluidas are untouched and the same changes can be
    // applied again.
    gravarPendentes(alteradas, m_excluidas);
    confirmarPendentes();
    reconstruir(GetBookmark());
}

void ConjuntoDados::CancelUpdates() {
    exigirAtivo();
    Cancel();
    // Read while m_visao still points to living rows. If the current row was an insert about to be
    // dropped, reconstruir falls back to the nearest valid index.
    Marcador atual = GetBookmark();
    std::vector<std::unique_ptr<Linha>> mantidas;
    for (auto& l : m_linhas) {
        if (l->status == StatusLinha::Inserida)
            continue;
        l->valores = l->originais;
        l->status = StatusLinha::Inalterada;
        mantidas.push_back(std::move(l));
    }
    for (auto& e : m_excluidas) {
        // The restored row keeps its old id, so bookmarks taken before the deletion work again.
        auto l = std::make_unique<Linha>(std::move(e));
        l->status = StatusLinha::Inalterada;
        mantidas.push_back(std::move(l));
    }
    // put restored rows back in load order
    std::sort(mantidas.begin(), mantidas.end(), [](auto& a, auto& b) { return a->id < b->id; });
    m_linhas = std::move(mantidas);
    m_excluidas.clear();
    reconstruir(atual);
}

// ---------------------------------------------------------------- filters

void ConjuntoDados::DefinirFiltro(const QString& dono, Predicado p) {
    CheckBrowseMode();
    auto it = std::find_if(m_filtros.begin(), m_filtros.end(), [&](auto& f) {
        return f.first.compare(dono, Qt::CaseInsensitive) == 0;
    });
    if (!p) {
        if (it != m_filtros.end())
            m_filtros.erase(it);
    } else if (it != m_filtros.end()) {
        it->second = std::move(p);
    } else {
        m_filtros.emplace_back(dono, std::move(p));
    }
    if (Active())
        reconstruir(GetBookmark());
}

void ConjuntoDados::DefinirFiltroExpressao(const QString& dono, const QString& expressao,
                                           bool semCaixa) {
    if (expressao.trimmed().isEmpty()) {
        RemoverFiltro(dono);
        return;
    }
    // The expression is read before DefinirFiltro runs, so if reading it throws, the owner's
    // previous filter stays.
    DefinirFiltro(dono, lerExpressaoFiltro(*this, expressao, semCaixa));
}

void ConjuntoDados::RemoverFiltro(const QString& dono) { DefinirFiltro(dono, Predicado()); }

bool ConjuntoDados::TemFiltro(const QString& dono) const {
    return std::any_of(m_filtros.begin(), m_filtros.end(), [&](auto& f) {
        return f.first.compare(dono, Qt::CaseInsensitive) == 0;
    });
}

QStringList ConjuntoDados::DonosDosFiltros() const {
    QStringList r;
    for (auto& f : m_filtros)
        r << f.first;
    return r;
}

// For predicates that depend on values outside the dataset: the view does not notice when those
// change, so whoever changes them must call this.
void ConjuntoDados::Refiltrar() {
    if (!Active())
        return;
    CheckBrowseMode();
    reconstruir(GetBookmark());
}

// Visits rows in sort order, including those hidden only by the filter of `donoIgnorado`; a row
// that another filter rejects is still left out. `f` must not add, delete or reload rows, because
// the list holds plain pointers. Values typed but not posted are not seen.
void ConjuntoDados::PercorrerExceto(const QString& donoIgnorado,
                                    const std::function<void(const Registro&)>& f) const {
    std::vector<const Linha*> linhas;
    for (auto& l : m_linhas)
        if (aceita(*l, donoIgnorado))
            linhas.push_back(l.get());
    if (!m_ordem.empty())
        std::stable_sort(linhas.begin(), linhas.end(),
                         [this](const Linha* a, const Linha* b) { return menor(a, b); });
    for (const Linha* l : linhas)
        f(Registro(*this, pronta(*l).valores));
}

// ---------------------------------------------------------------- sort

std::vector<std::pair<int, bool>> ConjuntoDados::lerOrdem(const QString& texto) const {
    std::vector<std::pair<int, bool>> r;
    for (const QString& parte : dividirNomes(texto)) {
        QStringList p = parte.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool desc = false;
        if (p.size() == 2 && p[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            desc = true;
        else if (p.size() == 2 && p[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0)
            desc = false;
        else if (p.size() != 1)
            throw ErroDados(QStringLiteral("Ordenação inválida: \"%1\".").arg(texto));
        Campo* c = FindField(p[0]);
        if (!c)
            throw ErroDados(QStringLiteral("Campo de ordenação '%1' não encontrado.").arg(p[0]));
        r.emplace_back(c->Index(), desc);
    }
    return r;
}

void ConjuntoDados::SetIndexFieldNames(const QString& texto) {
    // Resolved before anything else changes, so an invalid text leaves the open edit and the
    // current order as they were. The fields must already be defined, even if the dataset is
    // closed.
    auto ordem = lerOrdem(texto);
    CheckBrowseMode();
    m_ordem = std::move(ordem);
    m_ordemTexto = texto;
    if (Active())
        reconstruir(GetBookmark());
}

} // namespace mesalto::dados
