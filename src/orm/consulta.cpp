#include "orm/consulta.h"

#include "plataforma/bd/erro.h"

#include <QDateTime>

namespace mesalto::orm {

using bd::ErroBD;
using bd::TipoErroBD;

QString CampoConsulta::nome() const { return m_q->coluna(m_i).nome; }
unsigned CampoConsulta::tipoOid() const { return m_q->coluna(m_i).tipoOid; }
bool CampoConsulta::ehNulo() const { return m_q->ehNulo(m_i); }
QVariant CampoConsulta::valor() const { return m_q->valor(m_i); }
QString CampoConsulta::asString() const { return m_q->texto(m_i); }
qint64 CampoConsulta::asInteger() const {
    const QVariant v = valor();
    return v.isNull() ? 0 : v.toLongLong();
}
double CampoConsulta::asFloat() const {
    const QVariant v = valor();
    return v.isNull() ? 0.0 : v.toDouble();
}
bool CampoConsulta::asBoolean() const {
    const QVariant v = valor();
    return !v.isNull() && v.toBool();
}
QDateTime CampoConsulta::asDateTime() const {
    const QVariant v = valor();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

Consulta::Consulta(bd::Conexao* conexao, const QString& sql, bool preparada)
    : m_conexao(conexao), m_sql(sql), m_preparada(preparada) {}

Consulta::~Consulta() = default;

void Consulta::definirConexao(bd::Conexao* c) {
    fechar();
    m_conexao = c;
}

void Consulta::definirSql(const QString& sql) {
    fechar();
    m_sql = sql;
}

void Consulta::definirParametro(const QString& nome, const QVariant& valor) {
    m_usaParamsP = false;
    m_params.definir(nome, valor);
}

void Consulta::definirParametrosP(QVariantList valores) {
    m_params.limpar();
    m_paramsP = std::move(valores);
    m_usaParamsP = true;
}

void Consulta::limparParametros() {
    m_params.limpar();
    m_paramsP.clear();
    m_usaParamsP = false;
}

void Consulta::executarInterno(bool guardar) {
    if (!m_conexao)
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Consulta sem conexão"), {}, m_sql);
    if (m_sql.trimmed().isEmpty())
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Consulta sem texto SQL"));
    bd::Resultado r = m_usaParamsP
                          ? m_conexao->executarPosicional(marcadoresParaPosicional(m_sql), m_paramsP)
                          : m_conexao->executar(m_sql, m_params);
    m_afetadas = r.linhasAfetadas();
    if (guardar) {
        m_res.emplace(std::move(r));
        m_estado = Estado::Navegacao;
        m_linha = 0;
    }
}

void Consulta::abrir() {
    fechar();
    executarInterno(true);
}

void Consulta::executar() { executarInterno(false); }

void Consulta::fechar() {
    m_res.reset();
    m_estado = Estado::Inativa;
    m_linha = 0;
    m_editadas.clear();
    m_inseridas = 0;
    m_pendentes.clear();
    m_buffer.clear();
    m_bufferAlterado.clear();
}

int Consulta::totalRegistros() const { return m_res ? m_res->linhas() + m_inseridas : 0; }
bool Consulta::fim() const { return m_linha >= totalRegistros(); }
void Consulta::primeiro() { m_linha = 0; }
void Consulta::proximo() {
    if (m_linha < totalRegistros())
        ++m_linha;
}

int Consulta::totalCampos() const { return m_res ? m_res->colunas() : 0; }
int Consulta::indiceCampo(const QString& nome) const { return m_res ? m_res->indiceColuna(nome) : -1; }

const bd::ColunaResultado& Consulta::coluna(int i) const {
    exigirAberta("coluna");
    return m_res->coluna(i);
}

std::optional<CampoConsulta> Consulta::campo(const QString& nome) const {
    const int i = indiceCampo(nome);
    if (i < 0)
        return std::nullopt;
    return CampoConsulta(this, i);
}

const std::vector<QVariant>* Consulta::linhaEditada(int linha) const {
    if (m_estado == Estado::Edicao || m_estado == Estado::Insercao) {
        if (linha == m_linha)
            return &m_buffer;
    }
    if (m_editadas.empty())
        return nullptr;
    auto it = m_editadas.find(linha);
    return it == m_editadas.end() ? nullptr : &it->second;
}

bool Consulta::ehNulo(int coluna) const {
    exigirAberta("ehNulo");
    if (const auto* e = linhaEditada(m_linha))
        return e->at(size_t(coluna)).isNull();
    if (m_linha >= m_res->linhas())
        return true;
    return m_res->ehNulo(m_linha, coluna);
}

QVariant Consulta::valor(int coluna) const {
    exigirAberta("valor");
    if (const auto* e = linhaEditada(m_linha))
        return e->at(size_t(coluna));
    if (m_linha >= m_res->linhas())
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Consulta sem registro corrente"), {}, m_sql);
    return m_res->valor(m_linha, coluna);
}

QString Consulta::texto(int coluna) const {
    exigirAberta("texto");
    if (const auto* e = linhaEditada(m_linha)) {
        const QVariant& v = e->at(size_t(coluna));
        return v.isNull() ? QString() : v.toString();
    }
    if (m_linha >= m_res->linhas())
        return {};
    return m_res->texto(m_linha, coluna);
}

const bd::Resultado* Consulta::resultadoDoRegistro() const {
    if (!m_res || m_linha >= m_res->linhas() || linhaEditada(m_linha))
        return nullptr;
    return &*m_res;
}

void Consulta::exigirAberta(const char* operacao) const {
    if (!m_res)
        throw ErroBD(TipoErroBD::Uso,
                     QStringLiteral("Consulta fechada (%1)").arg(QLatin1String(operacao)), {}, m_sql);
}

void Consulta::definirTabelaAtualizacao(const QString& tabela, const QStringList& colunasChave) {
    m_tabela = tabela;
    m_chaves = colunasChave;
}

void Consulta::editar() {
    exigirAberta("editar");
    if (m_estado == Estado::Edicao || m_estado == Estado::Insercao)
        return;
    if (fim())
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Não há registro para editar"), {}, m_sql);
    const int n = totalCampos();
    m_buffer.assign(size_t(n), QVariant());
    for (int c = 0; c < n; ++c)
        m_buffer[size_t(c)] = valor(c);
    m_bufferAlterado.assign(size_t(n), false);
    m_estado = Estado::Edicao;
}

void Consulta::anexar() {
    exigirAberta("anexar");
    if (m_estado == Estado::Edicao || m_estado == Estado::Insercao)
        cancelar();
    const int n = totalCampos();
    m_buffer.assign(size_t(n), QVariant());
    m_bufferAlterado.assign(size_t(n), false);
    m_linha = totalRegistros();
    m_estado = Estado::Insercao;
}

void Consulta::definirValor(int coluna, const QVariant& v) {
    if (m_estado != Estado::Edicao && m_estado != Estado::Insercao)
        throw ErroBD(TipoErroBD::Uso,
                     QStringLiteral("O registro não está em edição nem em inclusão"), {}, m_sql);
    if (coluna < 0 || coluna >= int(m_buffer.size()))
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Coluna %1 inexistente").arg(coluna), {}, m_sql);
    m_buffer[size_t(coluna)] = v;
    m_bufferAlterado[size_t(coluna)] = true;
}

void Consulta::definirValor(const QString& nome, const QVariant& v) {
    const int c = indiceCampo(nome);
    if (c < 0)
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Campo \"%1\" não encontrado").arg(nome), {}, m_sql);
    definirValor(c, v);
}

void Consulta::gravar() {
    if (m_estado != Estado::Edicao && m_estado != Estado::Insercao)
        return;
    const bool insercao = m_estado == Estado::Insercao;
    // A record edited twice keeps one pending change with its first key.
    Pendente* p = nullptr;
    for (auto& x : m_pendentes)
        if (x.linha == m_linha)
            p = &x;
    if (!p) {
        Pendente novo;
        novo.insercao = insercao;
        novo.linha = m_linha;
        novo.alterados.assign(m_buffer.size(), false);
        if (!insercao) {
            for (const QString& k : m_chaves) {
                const int c = indiceCampo(k);
                novo.chaveOriginal.push_back(c >= 0 ? valor(c) : QVariant());
            }
        }
        m_pendentes.push_back(std::move(novo));
        p = &m_pendentes.back();
    }
    for (size_t c = 0; c < m_buffer.size(); ++c)
        if (m_bufferAlterado[c])
            p->alterados[c] = true;
    m_editadas[m_linha] = m_buffer;
    if (insercao)
        ++m_inseridas;
    m_estado = Estado::Navegacao;
    m_buffer.clear();
    m_bufferAlterado.clear();
}

void Consulta::cancelar() {
    if (m_estado == Estado::Insercao)
        m_linha = totalRegistros() > 0 ? totalRegistros() - 1 : 0;
    if (m_estado == Estado::Edicao || m_estado == Estado::Insercao)
        m_estado = Estado::Navegacao;
    m_buffer.clear();
    m_bufferAlterado.clear();
}

bool Consulta::atualizacoesPendentes() const {
    return !m_pendentes.empty() || m_estado == Estado::Edicao || m_estado == Estado::Insercao;
}

void Consulta::cancelarAtualizacoes() {
    cancelar();
    m_pendentes.clear();
    m_editadas.clear();
    m_inseridas = 0;
    if (m_linha > totalRegistros())
        m_linha = totalRegistros();
}

void Consulta::aplicarAtualizacoes() {
    gravar();
    if (m_pendentes.empty())
        return;
    if (m_tabela.isEmpty())
        throw ErroBD(TipoErroBD::Uso,
                     QStringLiteral("Tabela de atualização não definida para gravar a consulta"), {},
                     m_sql);
    bd::Transacao t(*m_conexao);
    for (Pendente& p : m_pendentes) {
        std::vector<QVariant>& vals = m_editadas[p.linha];
        QStringList cols;
        QVariantList valores;
        for (size_t c = 0; c < p.alterados.size(); ++c) {
            if (!p.alterados[c])
                continue;
            cols << m_res->coluna(int(c)).nome;
            valores << vals[c];
        }
        QString sql;
        if (p.insercao) {
            QStringList marcas;
            for (int i = 0; i < cols.size(); ++i)
                marcas << QStringLiteral("$%1").arg(i + 1);
            sql = cols.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING *").arg(m_tabela)
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *")
                            .arg(m_tabela, cols.join(QStringLiteral(", ")),
                                 marcas.join(QStringLiteral(", ")));
        } else {
            if (cols.isEmpty())
                continue;
            if (m_chaves.isEmpty())
                throw ErroBD(TipoErroBD::Uso,
                             QStringLiteral("Tabela %1 sem colunas-chave: edição recusada").arg(m_tabela),
                             {}, m_sql);
            QStringList sets, conds;
            for (int i = 0; i < cols.size(); ++i)
                sets << QStringLiteral("%1 = $%2").arg(cols[i]).arg(i + 1);
            for (int k = 0; k < m_chaves.size(); ++k) {
                conds << QStringLiteral("%1 = $%2").arg(m_chaves[k]).arg(valores.size() + 1);
                valores << p.chaveOriginal.at(size_t(k));
            }
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(m_tabela, sets.join(QStringLiteral(", ")), conds.join(QStringLiteral(" and ")));
        }
        bd::Resultado r = m_conexao->executarPosicional(sql, valores);
        if (p.insercao && r.linhas() == 1) {
            // The stored row (defaults, serials, triggers) back into the record.
            for (int c = 0; c < r.colunas(); ++c) {
                const int destino = indiceCampo(r.coluna(c).nome);
                if (destino >= 0)
                    vals[size_t(destino)] = r.valor(0, c);
            }
        }
    }
    t.confirmar();
    m_pendentes.clear();
}

QString marcadoresParaPosicional(const QString& sql) {
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype fim = qMin(j + 1, n);
            out += QStringView(sql).mid(i, fim - i);
            i = fim;
            continue;
        }
        if (c == QLatin1Char(':') && i + 3 < n && sql[i + 1] == QLatin1Char('p') &&
            sql[i + 2] == QLatin1Char('_') && sql[i + 3].isDigit() &&
            (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
            qsizetype j = i + 3;
            qlonglong num = 0;
            while (j < n && sql[j].isDigit()) {
                num = num * 10 + sql[j].digitValue();
                ++j;
            }
            if (j == n || !(sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_'))) {
                out += QLatin1Char('$');
                out += QString::number(num + 1);
                i = j;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace mesalto::orm
