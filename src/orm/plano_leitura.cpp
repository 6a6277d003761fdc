#include "orm/plano_leitura.h"

#include "orm/nullable.h"
#include "plataforma/bd/resultado.h"

#include <climits>

namespace mesalto::orm {

namespace {

using Leitor = PlanoLeitura::Leitor;

constexpr unsigned OidBool = 16, OidInt8 = 20, OidInt2 = 21, OidInt4 = 23, OidOid = 26, OidFloat4 = 700,
                   OidFloat8 = 701, OidNumeric = 1700, OidDate = 1082, OidTime = 1083, OidTimestamp = 1114;

// The direct readers give what valor() gives; each one below is paired only
// with the property types whose SetValorDoCampo conversion it repeats.
Leitor escolher(const TqvPropriedade& p, const FlagsCampo& f, unsigned oid) {
    const bool inteiro = oid == OidInt2 || oid == OidInt4 || oid == OidInt8 || oid == OidOid;
    const bool real = oid == OidFloat4 || oid == OidFloat8 || oid == OidNumeric;
    const bool texto = bd::tipoQtDoOid(oid) == QMetaType::QString;
    auto se = [](bool cabe, Leitor l) { return cabe ? l : Leitor::Geral; };
    if (f.nullable) {
        switch (p.TipoInterno) {
        case TipoValor::Integer: return se(inteiro, Leitor::NInteiro);
        case TipoValor::Int64: return se(inteiro, Leitor::NInt64);
        case TipoValor::Double: return se(real, Leitor::NReal);
        case TipoValor::Currency: return se(real, Leitor::NMoeda);
        case TipoValor::Boolean: return se(oid == OidBool, Leitor::NBooleano);
        case TipoValor::DateTime: return se(oid == OidTimestamp, Leitor::NDataHora);
        case TipoValor::Date: return se(oid == OidDate, Leitor::NData);
        case TipoValor::Time: return se(oid == OidTime, Leitor::NHora);
        default: return se(texto, Leitor::NTexto); // the other inner types are read as text
        }
    }
    if (f.fotoBytea || f.pfx || f.cifrado)
        return Leitor::Geral;
    switch (p.Tipo) {
    case TipoValor::Integer: return se(inteiro, Leitor::Inteiro);
    case TipoValor::Int64: return se(inteiro, Leitor::Int64);
    case TipoValor::Double: return se(real, Leitor::Real);
    case TipoValor::Currency: return se(real, Leitor::Moeda);
    case TipoValor::Boolean: return se(oid == OidBool, Leitor::Booleano);
    case TipoValor::String: return se(texto, Leitor::Texto);
    case TipoValor::DateTime: return se(oid == OidTimestamp, Leitor::DataHora);
    case TipoValor::Date: return se(oid == OidDate, Leitor::Data);
    case TipoValor::Time: return se(oid == OidTime, Leitor::Hora);
    default: return Leitor::Geral;
    }
}

// Dates and times reach Date and Time properties through a date-time, as the
// general way takes them.
QDate dataPelaDataHora(const QDate& d) {
    const QDateTime dt = d.startOfDay();
    return dt.isValid() ? dt.date() : QDate();
}

QTime horaPelaDataHora(const QTime& t) {
    const QDateTime dt(QDate(1899, 12, 30), t);
    return dt.isValid() ? dt.time() : QTime();
}

template <class T> T& ref(const TqvPropriedade& p, TqvEntidade& e) {
    return *static_cast<T*>(p.Endereco(e));
}

} // namespace

// One Coluna per mapped column (TqvParPropCampo).
PlanoLeitura::PlanoLeitura(const TqvMetadados& m, bool Pg, const Consulta& q) {
    m_colunas.reserve(m.Propriedades.size());
    for (const auto& p : m.Propriedades) {
        const int c = consulta::indice(q, p.GetNomeResultado(Pg));
        if (c < 0)
            continue;
        const bd::ColunaResultado& col = consulta::coluna(q, c);
        const FlagsCampo flags = FlagsCampo::De(p, Pg);
        Coluna par{&p, c, col.tipoOid, escolher(p, flags, col.tipoOid), flags, {}};
        par.campo.nome = col.nome;
        par.campo.tipo = tipoColunaDoOid(col.tipoOid);
        m_colunas.push_back(std::move(par));
    }
}

void PlanoLeitura::preencher(const Consulta& q, TqvEntidade& e) {
    const int linha = q.LinhaDoResultado();
    const bd::Resultado* r = linha >= 0 ? q.Resultado() : nullptr;
    for (auto& c : m_colunas)
        if (!r || c.leitor == Leitor::Geral || !direto(*r, linha, c, e))
            geral(q, r, linha, c, e);
    AbrirSegredosDaEntidade(e);
}

// False leaves the cell to the general way (text in an unusual form, a
// value the general way rejects).
bool PlanoLeitura::direto(const bd::Resultado& r, int linha, const Coluna& c, TqvEntidade& e) {
    const TqvPropriedade& p = *c.prop;
    const int k = c.indice;
    qint64 n;
    double d;
    bool b;
    QDate data;
    QTime hora;
    switch (c.leitor) {
    case Leitor::Geral:
        return false;
    case Leitor::Texto:
        ref<QString>(p, e) = r.ehNulo(linha, k) ? QString() : QString::fromUtf8(r.bruto(linha, k));
        return true;
    case Leitor::NTexto:
        if (r.ehNulo(linha, k))
            ref<NString>(p, e).Clear();
        else
            ref<NString>(p, e) = NString(QString::fromUtf8(r.bruto(linha, k)));
        return true;
    case Leitor::Inteiro:
        if (r.lerInteiro(linha, k, n)) {
            ref<int>(p, e) = (n < INT_MIN || n > INT_MAX) ? 0 : int(n);
            return true;
        }
        break;
    case Leitor::Int64:
        if (r.lerInteiro(linha, k, n)) {
            ref<qint64>(p, e) = n;
            return true;
        }
        break;
    case Leitor::Real:
        if (r.lerReal(linha, k, d)) {
            ref<double>(p, e) = d;
            return true;
        }
        break;
    case Leitor::Moeda:
        if (r.lerReal(linha, k, d)) {
            ref<Currency>(p, e) = Currency::deDouble(d);
            return true;
        }
        break;
    case Leitor::Booleano:
        if (r.lerBooleano(linha, k, b)) {
            ref<bool>(p, e) = b;
            return true;
        }
        break;
    case Leitor::DataHora:
        if (QDateTime dt; r.lerDataHora(linha, k, dt)) {
            ref<QDateTime>(p, e) = std::move(dt);
            return true;
        }
        break;
    case Leitor::Data:
        if (r.lerData(linha, k, data)) {
            ref<QDate>(p, e) = dataPelaDataHora(data);
            return true;
        }
        break;
    case Leitor::Hora:
        if (r.lerHora(linha, k, hora)) {
            ref<QTime>(p, e) = horaPelaDataHora(hora);
            return true;
        }
        break;
    case Leitor::NInteiro:
        if (r.lerInteiro(linha, k, n)) {
            if (n < INT_MIN || n > INT_MAX)
                return false; // the general way refuses it
            ref<NInteger>(p, e) = NInteger(int(n));
            return true;
        }
        break;
    case Leitor::NInt64:
        if (r.lerInteiro(linha, k, n)) {
            ref<NInt64>(p, e) = NInt64(n);
            return true;
        }
        break;
    case Leitor::NReal:
        if (r.lerReal(linha, k, d)) {
            ref<NDouble>(p, e) = NDouble(d);
            return true;
        }
        break;
    case Leitor::NMoeda:
        if (r.lerReal(linha, k, d)) {
            ref<NCurrency>(p, e) = NCurrency(Currency::deDouble(d));
            return true;
        }
        break;
    case Leitor::NBooleano:
        if (r.lerBooleano(linha, k, b)) {
            ref<NBoolean>(p, e) = NBoolean(b);
            return true;
        }
        break;
    case Leitor::NDataHora:
        if (QDateTime dt; r.lerDataHora(linha, k, dt)) {
            ref<NDateTime>(p, e) = NDateTime(dt);
            return true;
        }
        break;
    case Leitor::NData:
        if (r.lerData(linha, k, data)) {
            ref<NDate>(p, e) = NDate(dataPelaDataHora(data));
            return true;
        }
        break;
    case Leitor::NHora:
        if (r.lerHora(linha, k, hora)) {
            ref<NTime>(p, e) = NTime(horaPelaDataHora(hora));
            return true;
        }
        break;
    }
    if (!r.ehNulo(linha, k))
        return false;
    // NULL: the general way's rule for the property type.
    switch (c.leitor) {
    case Leitor::Booleano: ref<bool>(p, e) = false; break;
    case Leitor::NInteiro: ref<NInteger>(p, e).Clear(); break;
    case Leitor::NInt64: ref<NInt64>(p, e).Clear(); break;
    case Leitor::NReal: ref<NDouble>(p, e).Clear(); break;
    case Leitor::NMoeda: ref<NCurrency>(p, e).Clear(); break;
    case Leitor::NBooleano: ref<NBoolean>(p, e).Clear(); break;
    case Leitor::NDataHora: ref<NDateTime>(p, e).Clear(); break;
    case Leitor::NData: ref<NDate>(p, e).Clear(); break;
    case Leitor::NHora: ref<NTime>(p, e).Clear(); break;
    default: break; // the other types keep their value
    }
    return true;
}

void PlanoLeitura::geral(const Consulta& q, const bd::Resultado* r, int linha, Coluna& c, TqvEntidade& e) {
    QVariant v;
    // Date and time cells parsed straight from their text when they can be.
    if (r) {
        QDate data;
        QTime hora;
        QDateTime dt;
        if (c.oid == OidDate && r->lerData(linha, c.indice, data))
            v = data;
        else if (c.oid == OidTime && r->lerHora(linha, c.indice, hora))
            v = hora;
        else if (c.oid == OidTimestamp && r->lerDataHora(linha, c.indice, dt))
            v = dt;
    }
    c.campo.valor = v.isValid() ? std::move(v) : consulta::valor(q, c.indice);
    SetValorDoCampo(c.flags, c.campo, *c.prop, e);
}

} // namespace mesalto::orm
