/*
 * Turns entities into JSON and back by walking the property table of their metadata, so entity
 * classes need no serialisation code of their own. Writing starts at ParaJson, which asks
 * valorJson for each value and recurses into nested objects and lists; ToJSON, ToGzip and
 * SaveToFile build on it. Reading runs the other way: LoadFromFile and ParseGzip obtain text,
 * Parse makes a JSON tree of it and DeJson stores the members. The only state shared between
 * entities, apart from metadata, is the program folder, which is guarded by a mutex.
 */
#include "orm/entidade.h"

#include <nlohmann/json.hpp>

#include "orm/datas.h"
#include "orm/erros.h"
#include "orm/funcoes_sql.h"
#include "orm/valores.h"
#include "plataforma/nucleo/relogio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStringDecoder>

namespace mesalto::orm {

namespace {

using Json = nlohmann::ordered_json;

// Hold travaPasta while using the returned reference. Empty means that no folder was set.
QString& pastaPrograma() {
    static QString pasta;
    return pasta;
}

QMutex& travaPasta() {
    static QMutex m;
    return m;
}

// toStdString yields UTF-8, the encoding the JSON library needs: dump throws on text that is not
// valid UTF-8.
Json texto(const QString& s) {
    return Json(s.toStdString());
}

// The time is written only from one second after midnight on, and milliseconds are dropped. So 10
// May 2024 00:00:00.500 gives "2024-05-10", and 00:00:01 gives "2024-05-10 00:00:01".
Json dataJson(const QDateTime& dt) {
    if (DataZero(dt))
        return Json(nullptr);
    QString s = dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (dt.time().msecsSinceStartOfDay() >= 1000)
        s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    return texto(s);
}

// The system's day zero carries a time-only value.
QDateTime comDiaZero(const QTime& t) {
    // A time of 14:30 thus becomes "1899-12-30 14:30:00", while midnight lands exactly on the date
    // 0 and dataJson writes null.
    return t.isValid() ? QDateTime(QDate(1899, 12, 30), t) : QDateTime();
}

Json variantJson(const QVariant& v) {
    if (VariantNulo(v))
        return Json(nullptr);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Json(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return Json(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Json(v.toDouble());
    case QMetaType::QDateTime:
        return dataJson(v.toDateTime());
    case QMetaType::QDate:
        return dataJson(v.toDate().startOfDay());
    case QMetaType::QTime:
        return dataJson(comDiaZero(v.toTime()));
    case QMetaType::QByteArray:
        return texto(QString::fromLatin1(v.toByteArray().toBase64()));
    default:
        // Currency is a registered type whose id is known only at run time, so it cannot be a case
        // label. Types not handled above go out as their text.
        if (v.userType() == qMetaTypeId<Currency>())
            return Json(v.value<Currency>().paraDouble());
        return texto(v.toString());
    }
}

// Endereco gives an untyped address, so each cast relies on Tipo matching the member's real C++
// type. A new TipoValor needs its own case here, or its values are written as null.
Json valorJson(const TqvPropriedade& p, const TqvEntidade& e) {
    const void* end = p.Endereco(e);
    switch (p.Tipo) {
    case TipoValor::Integer:
        return Json(*static_cast<const int*>(end));
    case TipoValor::Int64:
        return Json(*static_cast<const qint64*>(end));
    case TipoValor::Boolean:
        return Json(*static_cast<const bool*>(end));
    case TipoValor::Double:
        return Json(*static_cast<const double*>(end));
    case TipoValor::Currency:
        return Json(static_cast<const Currency*>(end)->paraDouble());
    case TipoValor::DateTime:
        return dataJson(*static_cast<const QDateTime*>(end));
    case TipoValor::Date:
        return dataJson(static_cast<const QDate*>(end)->startOfDay());
    case TipoValor::Time:
        return dataJson(comDiaZero(*static_cast<const QTime*>(end)));
    case TipoValor::String:
        return texto(*static_cast<const QString*>(end));
    case TipoValor::Variant:
        return variantJson(*static_cast<const QVariant*>(end));
    case TipoValor::Bytes:
        return texto(QString::fromLatin1(static_cast<const QByteArray*>(end)->toBase64()));
    case TipoValor::Blob:
        return texto(static_cast<const TBlob*>(end)->ToString());
    case TipoValor::Nullable:
        return variantJson(NullableParaVariant(p, e));
    case TipoValor::Objeto: {
        // obter takes a non-const pointer because DeJson also uses it to modify the child; here
        // the child is only read.
        const TqvEntidade* filho = p.Aninhado()->obter(const_cast<void*>(end));
        return filho ? filho->ParaJson() : Json(nullptr);
    }
    case TipoValor::Lista: {
        Json arr = Json::array();
        const auto* a = p.Aninhado();
        for (std::size_t i = 0, n = a->tamanho(end); i < n; ++i) {
            const TqvEntidade* item = a->item(end, i);
            // A null item keeps its position as a JSON null. DeJson skips such items, so a list of
            // three with one null loads back as two.
            arr.push_back(item ? item->ParaJson() : Json(nullptr));
        }
        return arr;
    }
    }
    return Json(nullptr);
}

QVariant jsonVariant(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return QVariant();
    case Json::value_t::boolean:
        return j.get<bool>();
    case Json::value_t::number_integer:
        return qint64(j.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return qint64(j.get<std::uint64_t>());
    case Json::value_t::number_float:
        return j.get<double>();
    case Json::value_t::string:
        return QString::fromStdString(j.get<std::string>());
    default:
        return QString::fromStdString(j.dump());
    }
}

// The name becomes part of a path, so separators are refused, and ".." is refused anywhere in it:
// "a..b" fails too.
void validarNome(const QString& nome) {
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome.contains(QLatin1String("..")))
        throw ErroOrm(
            QStringLiteral("Nome de arquivo inválido: \"%1\". Informe só o nome, sem pasta.")
                .arg(nome));
}

} // namespace

const TqvMetadados& TqvEntidade::qv_metadados() {
    static const TqvMetadados m = [] {
        TqvMetadados r;
        r.NomeClasse = QStringLiteral("TqvEntidade");
        r.NomeQualificado = QString::fromLatin1(typeid(TqvEntidade).name());
        r.Criar = [] { return std::make_unique<TqvEntidade>(); };
        return r;
    }();
    return m;
}

const TqvMetadados& TqvEntidade::metadados() const {
    return qv_metadados();
}

// metadados is virtual, so a call through a base reference writes the properties of the real type.
// The bare base has none and gives "{}".
nlohmann::ordered_json TqvEntidade::ParaJson() const {
    Json obj = Json::object();
    for (const auto& p : metadados().Propriedades) {
        if (p.IsSecreto())
            continue;
        // The ordered object keeps insertion order. If two properties share a key, the later value
        // replaces the earlier one in the first one's position.
        obj[(p.ChaveJson.isEmpty() ? p.GetNomeJson() : p.ChaveJson).toStdString()] =
            valorJson(p, *this);
    }
    return obj;
}

QString TqvEntidade::ToJSON() const {
    return QString::fromStdString(ParaJson().dump());
}

// Only members present in the JSON are touched; other properties keep their values. Members are
// stored one by one, so if one throws, those before it stay changed.
void TqvEntidade::DeJson(const nlohmann::ordered_json& objeto) {
    if (!objeto.is_object())
        throw ErroOrm(QStringLiteral("JSON inválido: era esperado um objeto."));
    const TqvMetadados& meta = metadados();
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        const TqvPropriedade* p = meta.LocalizarPropriedade(QString::fromStdString(it.key()));
        if (!p)
            continue;
        const Json& v = it.value();
        void* end = p->Endereco(*this);
        if (p->Tipo == TipoValor::Objeto) {
            if (v.is_null()) {
                p->Aninhado()->limpar(end);
            } else if (v.is_object()) {
                // An existing child is updated in place, so its properties absent from the JSON
                // survive. A new child is created only when there is none.
                TqvEntidade* filho = p->Aninhado()->obter(end);
                if (!filho)
                    filho = p->Aninhado()->criar(end);
                filho->DeJson(v);
            }
            continue;
        }
        if (p->Tipo == TipoValor::Lista) {
            if (v.is_array()) {
                // An array replaces the list instead of adding to it. Anything else, null
                // included, leaves the list as it was.
                p->Aninhado()->limpar(end);
                for (const auto& item : v)
                    if (item.is_object())
                        p->Aninhado()->criar(end)->DeJson(item);
            }
            continue;
        }
        if (v.is_object() || v.is_array())
            continue;
        SetValorDoVariant(*p, jsonVariant(v), *this);
    }
}

void TqvEntidade::Parse(const QString& psJSON) {
    Json j;
    try {
        // The whole text is parsed before DeJson runs, so malformed JSON leaves the entity
        // untouched. DeJson stays outside the try because its errors already carry their final
        // message.
        j = Json::parse(psJSON.toStdString());
    } catch (const nlohmann::json::exception& e) {
        throw ErroOrm(QStringLiteral("JSON inválido: %1").arg(QString::fromUtf8(e.what())));
    }
    DeJson(j);
}

QString TqvEntidade::ToGzip() const {
    return CompactarTexto(ToJSON());
}

void TqvEntidade::ParseGzip(const QString& vGzip) {
    const QString texto = DescompactarTexto(vGzip);
    // Without this test, blank text would reach Parse and throw as malformed JSON.
    if (texto.trimmed().isEmpty())
        return;
    Parse(texto);
}

void TqvEntidade::DefinirPastaPrograma(const QString& pasta) {
    QMutexLocker l(&travaPasta());
    pastaPrograma() = pasta;
}

QString TqvEntidade::PastaPrograma() {
    // The result is copied while the lock is held, so a concurrent DefinirPastaPrograma cannot
    // change it midway. Setting an empty folder brings back the executable's folder.
    QMutexLocker l(&travaPasta());
    if (!pastaPrograma().isEmpty())
        return pastaPrograma();
    return QCoreApplication::applicationDirPath();
}

QString TqvEntidade::SaveToFile(const QString& Nome) const {
    validarNome(Nome);
    // For "pedido" on 10 May 2024 at 14:05 this gives "pedido_10_05_2024-14_05.json". A second
    // save under that name within the same minute overwrites the first. The arg call applies to
    // the suffix alone, so a "%1" inside Nome stays as it is.
    const QString arquivo =
        Nome + QStringLiteral("_%1.json")
                   .arg(Relogio::agora().toString(QStringLiteral("dd_MM_yyyy-HH_mm")));
    const QString caminho = QDir(PastaPrograma()).filePath(arquivo);
    QFile f(caminho);
    const QByteArray dados = ToJSON().toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size())
        throw ErroOrm(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                          .arg(arquivo, f.errorString()));
    return arquivo;
}

// The path is used as given, not looked up in PastaPrograma, so the bare name SaveToFile returns
// must be joined to that folder first.
void TqvEntidade::LoadFromFile(const QString& aFileName) {
    QFile f(aFileName);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroOrm(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                          .arg(aFileName, f.errorString()));
    const QByteArray dados = f.readAll();
    QString texto;
    if (auto enc = QStringConverter::encodingForData(dados)) {
        QStringDecoder dec(*enc);
        texto = dec.decode(dados);
    } else {
        // Stateless makes a sequence cut off at the end count as an error instead of waiting for
        // more data. The assignment below performs the decoding, so hasError must come after it. A
        // lone byte E9, "é" in Latin-1, fails as UTF-8 and takes the fallback.
        QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        texto = dec.decode(dados);
        if (dec.hasError())
            texto = QString::fromLatin1(dados);
    }
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    Parse(texto);
}

} // namespace mesalto::orm
