#include "plataforma/relatorio/relatorio.h"

#include "plataforma/dados/conjunto.h"
#include "plataforma/relatorio/codigos.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QStyle>
#include <QScreen>
#include <QToolBar>
#include <QAction>
#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace mesalto::relatorio {

using json = nlohmann::ordered_json;

struct Relatorio::Dados {
    QString nome, origem, titulo;
    double largura = 0, altura = 0; // template paper, mm
    double margens[4] = {2, 2, 2, 4}; // left, top, right, bottom
    double estreito = 0; // the widest paper laid out narrow, mm
    FonteObjeto fonte{QStringLiteral("DejaVu Sans"), 8, false, false};
    std::vector<std::shared_ptr<BandaRelatorio>> bandas;
    double larguraPadrao = 80;
    std::vector<std::pair<QString, dados::ConjuntoDados*>> conjuntos;
    std::map<QString, QVariant> variaveis; // lower-case names
};

void ObjetoRelatorio::definirTexto(const QString& t) {
    texto = t;
    m_analisado.reset();
}

namespace {

QString qs(const json& j, const char* chave, const QString& padrao = {}) {
    auto it = j.find(chave);
    if (it == j.end() || it->is_null()) return padrao;
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}
double qd(const json& j, const char* chave, double padrao = 0) {
    auto it = j.find(chave);
    return (it != j.end() && it->is_number()) ? it->get<double>() : padrao;
}
bool qb(const json& j, const char* chave, bool padrao) {
    auto it = j.find(chave);
    return (it != j.end() && it->is_boolean()) ? it->get<bool>() : padrao;
}

TipoObjeto tipoObjeto(const QString& t, const QString& origem) {
    if (t.isEmpty() || t == u"texto") return TipoObjeto::Texto;
    if (t == u"imagem") return TipoObjeto::Imagem;
    if (t == u"qrcode") return TipoObjeto::QRCode;
    if (t == u"codigobarras") return TipoObjeto::CodigoBarras;
    if (t == u"linha") return TipoObjeto::Linha;
    if (t == u"retangulo") return TipoObjeto::Retangulo;
    throw ErroRelatorio(QStringLiteral("Relatório %1: tipo de objeto desconhecido \"%2\"").arg(origem, t));
}

TipoBanda tipoBanda(const QString& t, const QString& origem) {
    static const std::map<QString, TipoBanda> tipos{
        {QStringLiteral("titulo"), TipoBanda::Titulo},
        {QStringLiteral("cabecalhoPagina"), TipoBanda::CabecalhoPagina},
        {QStringLiteral("faixa"), TipoBanda::Faixa},
        {QStringLiteral("mestre"), TipoBanda::Mestre},
        {QStringLiteral("resumo"), TipoBanda::Resumo},
        {QStringLiteral("rodapePagina"), TipoBanda::RodapePagina}};
    auto it = tipos.find(t);
    if (it == tipos.end())
        throw ErroRelatorio(QStringLiteral("Relatório %1: tipo de banda desconhecido \"%2\"").arg(origem, t));
    return it->second;
}

Qt::Alignment alinhamentoDe(const QString& al, Qt::Alignment padrao) {
    if (al == u"centro") return Qt::AlignHCenter;
    if (al == u"direita") return Qt::AlignRight;
    if (al == u"esquerda") return Qt::AlignLeft;
    return padrao;
}

void lerFonte(const json& j, FonteObjeto& f) {
    auto it = j.find("fonte");
    if (it == j.end() || !it->is_object()) return;
    f.familia = qs(*it, "familia", f.familia);
    f.tamanho = qd(*it, "tamanho", f.tamanho);
    f.negrito = qb(*it, "negrito", f.negrito);
    f.italico = qb(*it, "italico", f.italico);
}

ObjetoRelatorio lerObjeto(const json& j, const QString& origem) {
    ObjetoRelatorio o;
    o.nome = qs(j, "nome");
    o.tipo = tipoObjeto(qs(j, "tipo"), origem);
    o.x = qd(j, "x");
    o.y = qd(j, "y");
    o.largura = qd(j, "largura");
    o.altura = qd(j, "altura", o.tipo == TipoObjeto::Linha ? 0 : 4);
    o.texto = qs(j, "texto");
    o.mascara = qs(j, "mascara");
    lerFonte(j, o.fonte);
    o.alinhamento = alinhamentoDe(qs(j, "alinhamento"), o.alinhamento);
    if (j.contains("cor")) o.cor = QColor(qs(j, "cor"));
    if (j.contains("fundo")) o.fundo = QColor(qs(j, "fundo"));
    o.esticar = qb(j, "esticar", true);
    o.quebra = qb(j, "quebra", true);
    o.reticencias = qb(j, "reticencias", true);
    o.alturaDaBanda = qb(j, "alturaDaBanda", false);
    o.recuoPrimeiraLinha = qd(j, "recuoPrimeiraLinha");
    o.recuoPrimeiraLinhaDireita = qd(j, "recuoPrimeiraLinhaDireita");
    o.recolhe = qb(j, "recolhe", false);
    o.tamanhoMinimo = qd(j, "tamanhoMinimo");
    o.visivel = qb(j, "visivel", true);
    o.espessura = qd(j, "espessura", 0.3);
    o.arquivo = qs(j, "arquivo");
    o.campo = qs(j, "campo");
    if (auto b = j.find("bordas"); b != j.end()) {
        auto lado = [&](const QString& t) {
            if (t == u"todas") o.bordas = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
            else if (t == u"esquerda") o.bordas |= Qt::LeftEdge;
            else if (t == u"topo") o.bordas |= Qt::TopEdge;
            else if (t == u"direita") o.bordas |= Qt::RightEdge;
            else if (t == u"base") o.bordas |= Qt::BottomEdge;
            else throw ErroRelatorio(QStringLiteral("Relatório %1: borda desconhecida \"%2\"").arg(origem, t));
        };
        if (b->is_string()) lado(QString::fromStdString(b->get<std::string>()));
        else if (b->is_array())
            for (const auto& l : *b) lado(QString::fromStdString(l.get<std::string>()));
    }
    auto lerGeometria = [&](const json& ej, GeometriaEstreita& g) {
        auto num = [&](const char* chave) -> std::optional<double> {
            auto it = ej.find(chave);
            if (it == ej.end() || !it->is_number()) return std::nullopt;
            return it->get<double>();
        };
        g.x = num("x");
        g.y = num("y");
        g.largura = num("largura");
        g.altura = num("altura");
        g.recuoPrimeiraLinha = num("recuoPrimeiraLinha");
        if (ej.contains("alinhamento")) g.alinhamento = alinhamentoDe(qs(ej, "alinhamento"), o.alinhamento);
    };
    if (auto ej = j.find("estreito"); ej != j.end() && ej->is_object()) lerGeometria(*ej, o.estreito);
    if (auto sj = j.find("semImagem"); sj != j.end() && sj->is_object()) {
        o.semImagemDe = qs(*sj, "imagem");
        lerGeometria(*sj, o.semImagem);
    }
    if (auto dj = j.find("destaque"); dj != j.end() && dj->is_object()) {
        o.destaqueCondicao = qs(*dj, "condicao");
        o.destaqueFundo = QColor(qs(*dj, "fundo", QStringLiteral("#e4e4e4")));
        Expressao::analisar(o.destaqueCondicao);
    }
    return o;
}

std::shared_ptr<BandaRelatorio> lerBanda(const json& j, TipoBanda tipo, const QString& origem) {
    auto b = std::make_shared<BandaRelatorio>();
    b->tipo = tipo;
    b->nome = qs(j, "nome");
    b->altura = qd(j, "altura");
    b->visivel = qb(j, "visivel", true);
    b->repetir = qb(j, "repetir", false);
    if (auto e = j.find("estreito"); e != j.end() && e->is_object())
        if (auto a = e->find("altura"); a != e->end() && a->is_number()) b->alturaEstreita = a->get<double>();
    b->conjunto = qs(j, "conjunto");
    b->campoMestre = qs(j, "campoMestre");
    b->campoDetalhe = qs(j, "campoDetalhe");
    if (auto it = j.find("objetos"); it != j.end())
        for (const auto& o : *it) b->objetos.push_back(lerObjeto(o, origem));
    if (tipo == TipoBanda::Mestre) {
        if (b->conjunto.isEmpty())
            throw ErroRelatorio(QStringLiteral("Relatório %1: banda mestre %2 sem conjunto").arg(origem, b->nome));
        if (auto it = j.find("cabecalho"); it != j.end()) b->cabecalho = lerBanda(*it, TipoBanda::CabecalhoMestre, origem);
        if (auto it = j.find("rodape"); it != j.end()) b->rodape = lerBanda(*it, TipoBanda::RodapeMestre, origem);
        if (auto it = j.find("grupos"); it != j.end())
            for (const auto& g : *it) {
                GrupoRelatorio gr;
                gr.condicao = qs(g, "condicao");
                Expressao::analisar(gr.condicao); // fault at load time, not at print time
                if (auto c = g.find("cabecalho"); c != g.end()) gr.cabecalho = lerBanda(*c, TipoBanda::CabecalhoGrupo, origem);
                if (auto c = g.find("rodape"); c != g.end()) gr.rodape = lerBanda(*c, TipoBanda::RodapeGrupo, origem);
                b->grupos.push_back(std::move(gr));
            }
        if (auto it = j.find("detalhes"); it != j.end())
            for (const auto& dj : *it) b->detalhes.push_back(lerBanda(dj, TipoBanda::Detalhe, origem));
    }
    return b;
}

template <typename F>
void percorrerBandas(const std::vector<std::shared_ptr<BandaRelatorio>>& bandas, F&& f) {
    std::function<void(BandaRelatorio*)> visitar = [&](BandaRelatorio* b) {
        if (!b) return;
        f(*b);
        visitar(b->cabecalho.get());
        visitar(b->rodape.get());
        for (auto& g : b->grupos) { visitar(g.cabecalho.get()); visitar(g.rodape.get()); }
        for (auto& d : b->detalhes) visitar(d.get());
    };
    for (auto& b : bandas) visitar(b.get());
}

} // namespace

Relatorio::Relatorio() : d(std::make_unique<Dados>()) {}
Relatorio::~Relatorio() = default;
Relatorio::Relatorio(Relatorio&&) noexcept = default;
Relatorio& Relatorio::operator=(Relatorio&&) noexcept = default;

Relatorio Relatorio::carregar(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroRelatorio(QStringLiteral("Relatório não encontrado: %1").arg(caminho));
    return deJson(f.readAll(), caminho);
}

Relatorio Relatorio::deJson(const QByteArray& texto, const QString& origem) {
    Relatorio r;
    json j;
    try {
        j = json::parse(texto.constData(), texto.constData() + texto.size());
    } catch (const std::exception& e) {
        throw ErroRelatorio(QStringLiteral("Relatório %1 ilegível.").arg(origem), QString::fromUtf8(e.what()));
    }
    try {
        r.d->origem = origem;
        r.d->nome = qs(j, "nome", QFileInfo(origem).baseName());
        r.d->titulo = qs(j, "titulo");
        if (auto p = j.find("papel"); p != j.end()) {
            r.d->largura = qd(*p, "largura");
            r.d->altura = qd(*p, "altura");
            r.d->estreito = qd(*p, "estreito");
            if (auto m = p->find("margens"); m != p->end() && m->is_array() && m->size() == 4)
                for (int i = 0; i < 4; ++i) r.d->margens[i] = (*m)[size_t(i)].get<double>();
        }
        lerFonte(j, r.d->fonte);
        if (auto b = j.find("bandas"); b != j.end())
            for (const auto& bj : *b) r.d->bandas.push_back(lerBanda(bj, tipoBanda(qs(bj, "tipo"), origem), origem));
        // texts parse now, so a broken template fails when loaded
        percorrerBandas(r.d->bandas, [](BandaRelatorio& b) {
            for (auto& o : b.objetos) TextoComExpressoes t(o.texto);
        });
    } catch (const ErroExpressao& e) {
        throw ErroRelatorio(QStringLiteral("Relatório %1: %2").arg(origem, QString::fromUtf8(e.what())));
    } catch (const json::exception& e) {
        throw ErroRelatorio(QStringLiteral("Relatório %1 inválido.").arg(origem), QString::fromUtf8(e.what()));
    }
    return r;
}

const QString& Relatorio::nome() const { return d->nome; }
QString Relatorio::titulo() const { return d->titulo.trimmed().isEmpty() ? d->nome : d->titulo; }
void Relatorio::definirTitulo(const QString& t) { d->titulo = t; }
void Relatorio::definirLarguraPapel(double mm) { d->larguraPadrao = mm; }
double Relatorio::larguraPapel() const { return d->largura > 0 ? d->largura : d->larguraPadrao; }
double Relatorio::larguraUtil() const { return larguraPapel() - d->margens[0] - d->margens[2]; }

void Relatorio::registrarConjunto(const QString& nome, dados::ConjuntoDados* ds) {
    for (auto& c : d->conjuntos)
        if (c.first.compare(nome, Qt::CaseInsensitive) == 0) { c.second = ds; return; }
    d->conjuntos.emplace_back(nome, ds);
}

void Relatorio::definirVariavel(const QString& nome, const QVariant& valor) { d->variaveis[nome.toLower()] = valor; }
void Relatorio::limparVariaveis() { d->variaveis.clear(); }

ObjetoRelatorio* Relatorio::acharObjeto(const QString& nome) {
    ObjetoRelatorio* achado = nullptr;
    percorrerBandas(d->bandas, [&](BandaRelatorio& b) {
        for (auto& o : b.objetos)
            if (!achado && o.nome.compare(nome, Qt::CaseInsensitive) == 0) achado = &o;
    });
    return achado;
}

ObjetoRelatorio& Relatorio::objeto(const QString& nome) {
    if (auto* o = acharObjeto(nome)) return *o;
    throw ErroRelatorio(QStringLiteral("Objeto %1 não existe no relatório %2").arg(nome, d->nome));
}

BandaRelatorio* Relatorio::acharBanda(const QString& nome) {
    BandaRelatorio* achada = nullptr;
    percorrerBandas(d->bandas, [&](BandaRelatorio& b) {
        if (!achada && b.nome.compare(nome, Qt::CaseInsensitive) == 0) achada = &b;
    });
    return achada;
}

BandaRelatorio& Relatorio::banda(const QString& nome) {
    if (auto* b = acharBanda(nome)) return *b;
    throw ErroRelatorio(QStringLiteral("Banda %1 não existe no relatório %2").arg(nome, d->nome));
}

// ---------------------------------------------------------------- layout

namespace {

QFont fonteNoDispositivo(const FonteObjeto& f) {
    QFont q(f.familia);
    q.setPointSizeF(f.tamanho);
    q.setBold(f.negrito);
    q.setItalic(f.italico);
    return q;
}

// A figure shrinks to fit its box down to this size (points), or to this
// share of its own size when that is larger.
constexpr double TamanhoMinimoFigura = 5.0;
constexpr double FracaoMinimaFigura = 0.7;

// The blanks that belong to a figure become no-break spaces (same width), so
// the line breaker keeps "R$ 12,00", "01/03/2026 14:30", "45 %" and a phone
// with its area code, "(11) 98765-4321", on one line; so does the blank
// before a colon ("TOTAL :"), which never opens a line alone.
QString unirFiguras(const QString& t) {
    static const QRegularExpression dentro(QStringLiteral(
        R"re(\bR\$( )(?=[-(]?\d)|\b\d{1,2}/\d{1,2}/\d{2,4}( )(?=\d{1,2}:\d{2}\b)|\d( )(?=%|kg\b)|(?<=\S)( )(?=[:;!?](?:\s|$))|(?<![^\s])\(\d{2,3}\)( )(?=\d))re"));
    QString r = t;
    for (auto it = dentro.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        for (int g = 1; g <= 5; ++g)
            if (m.capturedStart(g) >= 0) r[m.capturedStart(g)] = QChar::Nbsp;
    }
    return r;
}

// The width a text's lines are fitted to: its box less the gaps its
// neighbours ask for.
double larguraUtil(const ElementoPronto& e) {
    return std::max(0.5, e.largura - e.recuoEsquerda - e.recuoDireita);
}
// The width of its first line, which may start further in.
double larguraPrimeiraLinha(const ElementoPronto& e) {
    return std::max(0.5, larguraUtil(e) - e.recuoPrimeiraLinha - e.recuoPrimeiraLinhaDireita);
}

// A figure of a text: money, a quantity, a percentage, a date or a time,
// a phone or a document number (digits and their separators), with the
// blanks unirFiguras joined.
struct Figura { int ini = 0, tam = 0; };

std::vector<Figura> figurasDe(const QString& unido) {
    static const QRegularExpression figura(QStringLiteral(
        R"re((?<![^\s])[(\-+]?(?:R\$\x{00A0}?)?[-+]?\d[\d.,:/\-]*(?:\x{00A0}?(?:%|kg))?\)?(?:\x{00A0}[\d.,:/\-]*\d(?:\x{00A0}?%)?)*(?![^\s]))re"));
    std::vector<Figura> r;
    for (auto it = figura.globalMatch(unido); it.hasNext();) {
        const auto m = it.next();
        r.push_back({int(m.capturedStart()), int(m.capturedLength())});
    }
    return r;
}

} // namespace


struct Preparador {
    const Relatorio::Dados& d;
    QPaintDevice& dev;
    double k;          // device pixels per mm
    double largura;    // printable width, mm
    double limite;     // bottom of the printable area of a page, mm (infinite on a roll)
    std::vector<PaginaPronta> paginas;
    double y = 0;
    mutable std::vector<dados::ConjuntoDados*> contexto; // innermost last
    mutable std::vector<int> linhas;                      // row number per master, innermost last
    int totalPaginas = 0;
    // rows the footer being laid out closes
    struct Faixa { dados::ConjuntoDados* ds = nullptr; int ini = 0, fim = -1; QString banda; };
    Faixa faixa;
    std::vector<Faixa> mestresEmitidos;
    PercorrerLinhas percorrer;
    const BandaRelatorio* cabecalhoPagina = nullptr;
    const BandaRelatorio* rodapePagina = nullptr;
    bool temTitulo = false;
    bool cabecalhoPendente = false;
    std::vector<const BandaRelatorio*> cabecalhosQueRepetem; // of the masters whose rows are running
    bool estreito = false; // a narrow paper: objects take their narrow places
    // progress: master rows laid out of all of them
    const AndamentoPreparo* andamento = nullptr;
    int linhasFeitas = 0, linhasTotal = 0;

    // What a long report repeats per row is worked out once per object: its
    // font's measures, its line height, the lines of a text it already
    // showed, and its parsed conditions.
    struct LinhasGuardadas {
        double largura, altura, recuo, recuoDireita;
        bool crescer;
        QStringList linhas;
        double alturaLinha, tamanho; // a figure may have made the text smaller
        double excedente;
    };
    struct MedidaObjeto {
        std::unique_ptr<QFontMetricsF> fm;
        double alturaLinha = -1; // the line breaker's at the object's own size, once it ran
        double avancos[256];
        QHash<QString, LinhasGuardadas> guardadas;
        MedidaObjeto() { std::fill(std::begin(avancos), std::end(avancos), -1.0); }
    };
    mutable std::unordered_map<const ObjetoRelatorio*, MedidaObjeto> medidas;
    mutable std::unordered_map<const void*, Expressao> condicoes;

    Preparador(const Relatorio::Dados& dd, QPaintDevice& dv, double larguraPapel)
        : d(dd), dev(dv), k(dv.logicalDpiX() / 25.4),
          largura(larguraPapel - dd.margens[0] - dd.margens[2]),
          limite(dd.altura > 0 ? dd.altura - dd.margens[3] : std::numeric_limits<double>::infinity()),
          estreito(dd.estreito > 0 && larguraPapel <= dd.estreito + 0.01) {
        percorrer = [this](const QString& banda, const std::function<void()>& corpo) { percorrerFaixa(banda, corpo); };
    }

    void percorrerFaixa(const QString& banda, const std::function<void()>& corpo) const {
        Faixa f = faixa;
        if (!banda.isEmpty() && banda.compare(f.banda, Qt::CaseInsensitive) != 0) {
            f = {};
            for (const auto& m : mestresEmitidos)
                if (m.banda.compare(banda, Qt::CaseInsensitive) == 0) f = m;
            if (!f.ds)
                throw ErroExpressao(QStringLiteral("Soma sobre a banda %1, que não foi impressa").arg(banda));
        } else if (!f.ds && !mestresEmitidos.empty()) {
            f = mestresEmitidos.back();
        }
        if (!f.ds || !f.ds->Active()) return;
        const int atual = f.ds->RecNo();
        contexto.push_back(f.ds);
        linhas.push_back(0);
        try {
            for (int i = f.ini; i <= f.fim; ++i) {
                f.ds->SetRecNo(i + 1);
                linhas.back() = i + 1;
                corpo();
            }
        } catch (...) {
            contexto.pop_back();
            linhas.pop_back();
            f.ds->SetRecNo(atual);
            throw;
        }
        contexto.pop_back();
        linhas.pop_back();
        f.ds->SetRecNo(atual);
    }

    dados::ConjuntoDados* conjunto(const QString& nome) const {
        for (const auto& c : d.conjuntos)
            if (c.first.compare(nome, Qt::CaseInsensitive) == 0) return c.second;
        return nullptr;
    }

    // FindField of a dataset by name, once per name: a long report asks it
    // for every object of every row (the fields stay while laying out).
    mutable std::unordered_map<const dados::ConjuntoDados*, QHash<QString, dados::Campo*>> camposPorNome;
    dados::Campo* campo(const dados::ConjuntoDados* ds, const QString& nome) const {
        auto& doConjunto = camposPorNome[ds];
        auto it = doConjunto.constFind(nome);
        if (it == doConjunto.constEnd()) it = doConjunto.insert(nome, ds->FindField(nome));
        return it.value();
    }
    // The variable of a name, keyed as written.
    mutable QHash<QString, const QVariant*> variavelPorNome;
    const QVariant* variavel(const QString& nome) const {
        auto it = variavelPorNome.constFind(nome);
        if (it == variavelPorNome.constEnd()) {
            auto v = d.variaveis.find(nome.toLower());
            it = variavelPorNome.insert(nome, v == d.variaveis.end() ? nullptr : &v->second);
        }
        return it.value();
    }

    QVariant resolver(const QString& nome, bool& achou) const {
        achou = true;
        const int ponto = nome.indexOf(u'.');
        if (ponto > 0) {
            if (auto* ds = conjunto(nome.left(ponto)); ds && ds->Active())
                if (auto* c = campo(ds, nome.mid(ponto + 1))) return c->Value();
        } else {
            if (const QVariant* v = variavel(nome)) return *v;
            for (auto it = contexto.rbegin(); it != contexto.rend(); ++it)
                if ((*it)->Active())
                    if (auto* c = campo(*it, nome)) return c->Value();
            for (const auto& c : d.conjuntos)
                if (c.second && c.second->Active())
                    if (auto* f = campo(c.second, nome)) return f->Value();
            if (nome.compare(QLatin1String("Pagina"), Qt::CaseInsensitive) == 0) return qlonglong(paginas.size());
            if (nome.compare(QLatin1String("TotalPaginas"), Qt::CaseInsensitive) == 0)
                return qlonglong(totalPaginas > 0 ? totalPaginas : int(paginas.size()));
            if (nome.compare(QLatin1String("Linha"), Qt::CaseInsensitive) == 0)
                return qlonglong(linhas.empty() ? 0 : linhas.back());
        }
        achou = false;
        return {};
    }

    Resolvedor resolvedor() const {
        return [this](const QString& n, bool& a) { return resolver(n, a); };
    }

    QString avaliarTexto(const ObjetoRelatorio& o) const {
        if (!o.m_analisado || o.m_textoAnalisado != o.texto) {
            o.m_analisado = std::make_shared<TextoComExpressoes>(o.texto);
            o.m_textoAnalisado = o.texto;
        }
        return o.m_analisado->avaliar(resolvedor(), o.mascara);
    }

    QImage imagemDe(const ObjetoRelatorio& o) const {
        if (!o.imagem.isNull()) return o.imagem;
        QImage img;
        if (!o.campo.isEmpty()) {
            const QVariant v = Expressao::analisar(o.campo).avaliar(resolvedor());
            if (v.typeId() == QMetaType::QByteArray) img.loadFromData(v.toByteArray());
            else if (!v.toString().trimmed().isEmpty()) img.load(v.toString().trimmed());
        } else if (!o.arquivo.isEmpty()) {
            img.load(o.arquivo);
        }
        return img;
    }

    const Expressao& condicao(const void* dono, const QString& texto) const {
        auto it = condicoes.find(dono);
        if (it == condicoes.end()) it = condicoes.emplace(dono, Expressao::analisar(texto)).first;
        return it->second;
    }

    // A one-line text of plain Latin letters whose glyphs, added up, take
    // well under the box's width: it fits whatever the kerning, so it is its
    // own line and needs no breaking.
    bool cabeSemQuebrar(const ObjetoRelatorio& o, MedidaObjeto& m, const ElementoPronto& e) const {
        if (e.texto.isEmpty()) return false;
        if (!m.fm) m.fm = std::make_unique<QFontMetricsF>(fonteNoDispositivo(e.fonte), &dev);
        double soma = 0;
        for (const QChar c : e.texto) {
            const char16_t u = c.unicode();
            if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u >= 0x100) return false;
            if (m.avancos[u] < 0) m.avancos[u] = m.fm->horizontalAdvance(c);
            soma += m.avancos[u];
        }
        return soma <= 0.9 * std::max(1.0, larguraPrimeiraLinha(e) * k);
    }

    // The lines of a text element: those the line breaker gave this object
    // for the same text and box, or the text itself when it plainly fits,
    // else the line breaker's (quebrar).
    void linhasDoTexto(const ObjetoRelatorio& o, ElementoPronto& e, bool crescer) const {
        MedidaObjeto& m = medidas[&o];
        if (m.alturaLinha >= 0) {
            // a text that plainly fits is its own line, as the line breaker
            // would give it (nothing to shrink, nothing to cut): tested
            // first, it spares the lookup of texts seen once (dates, codes)
            if (cabeSemQuebrar(o, m, e)) {
                QString t = e.texto;
                while (t.endsWith(u' ')) t.chop(1);
                e.linhas = QStringList{t};
                e.alturaLinha = m.alturaLinha;
                return;
            }
            const auto it = m.guardadas.constFind(e.texto);
            if (it != m.guardadas.constEnd() && it->largura == larguraUtil(e) && it->altura == e.altura
                && it->recuo == e.recuoPrimeiraLinha && it->recuoDireita == e.recuoPrimeiraLinhaDireita
                && it->crescer == crescer) {
                e.linhas = it->linhas;
                e.alturaLinha = it->alturaLinha;
                e.fonte.tamanho = it->tamanho;
                e.larguraExcedente = it->excedente;
                return;
            }
        }
        const double tamanho = e.fonte.tamanho;
        quebrar(o, e, crescer);
        if (e.fonte.tamanho == tamanho) m.alturaLinha = e.alturaLinha;
        if (m.guardadas.size() > 100000) m.guardadas.clear();
        m.guardadas.insert(e.texto, {larguraUtil(e), e.altura, e.recuoPrimeiraLinha, e.recuoPrimeiraLinhaDireita, crescer,
                                     e.linhas, e.alturaLinha, e.fonte.tamanho, e.larguraExcedente});
    }

    void avancar() {
        ++linhasFeitas;
        if (andamento && *andamento && (linhasFeitas & 127) == 0 && !(*andamento)(linhasFeitas, linhasTotal))
            throw RelatorioCancelado(QStringLiteral("Relatório %1 cancelado.").arg(d.nome));
    }

    // A text object's lines in its box. Words wrap at blanks; only a word
    // wider than the whole box breaks, between two letters where it reaches
    // the edge. A figure (money, quantity, percentage, date) never breaks:
    // when one is wider than the box the whole text takes a smaller size,
    // down to a floor, and past the floor the figure keeps its line whole.
    // Every line is measured whole, as it is painted, so a line the breaker
    // made fits and is never cut again. A box that cannot grow keeps the
    // lines that fit whole in its height (at least one), the last of them
    // the rest of the text on one line, cut at the edge before a figure that
    // does not fit and ended in "…".
    void quebrar(const ObjetoRelatorio& o, ElementoPronto& e, bool crescer) const {
        const double w = std::max(1.0, larguraUtil(e) * k);
        // the first line may start further in
        const double w1 = std::max(1.0, larguraPrimeiraLinha(e) * k);
        e.linhas.clear();
        e.larguraExcedente = 0;
        QFont f = fonteNoDispositivo(e.fonte);
        if (e.texto.isEmpty()) {
            e.alturaLinha = QFontMetricsF(f, &dev).lineSpacing() / k;
            return;
        }
        const QStringList paragrafos = e.texto.split(u'\n');
        // each paragraph as laid out: the blanks inside a figure's unit
        // ("R$ 12,00", a date and its time, "45 %") do not break
        std::vector<QString> unidos;
        std::vector<std::vector<Figura>> figuras;
        for (const QString& par : paragrafos) {
            unidos.push_back(unirFiguras(par));
            figuras.push_back(figurasDe(unidos.back()));
        }
        // the width the figures ask for: each figure's own, and on a line
        // that does not wrap the text up to the end of a figure its edge cuts
        auto maisLarga = [&](const QFontMetricsF& fm) {
            double m = 0;
            for (size_t i = 0; i < unidos.size(); ++i)
                for (const Figura& fg : figuras[i]) {
                    m = std::max(m, fm.horizontalAdvance(unidos[i].mid(fg.ini, fg.tam)));
                    if (!o.quebra) {
                        const double ate = fm.horizontalAdvance(unidos[i].left(fg.ini + fg.tam));
                        if (fm.horizontalAdvance(unidos[i].left(fg.ini)) < w && ate > w) m = std::max(m, ate);
                    }
                }
            return m;
        };
        const double tamanho = e.fonte.tamanho;
        const double piso =
            std::min(tamanho, std::max({TamanhoMinimoFigura, tamanho * FracaoMinimaFigura, o.tamanhoMinimo}));
        double t = tamanho;
        while (t > piso && maisLarga(QFontMetricsF(f, &dev)) > w) {
            t = std::max(piso, t - 0.25);
            f.setPointSizeF(t);
        }
        e.fonte.tamanho = t;
        const QFontMetricsF fm(f, &dev);
        e.alturaLinha = fm.lineSpacing() / k;
        auto largo = [&](const QString& s) { return fm.horizontalAdvance(s); };

        // a line: where it starts in its paragraph, and its text
        struct Pedaco { int paragrafo, ini; QString texto; };
        std::vector<Pedaco> pedacos;
        for (int i = 0; i < paragrafos.size(); ++i) {
            const QString& par = paragrafos[i];
            if (!o.quebra || par.isEmpty()) { pedacos.push_back({i, 0, par}); continue; }
            for (const auto& [ini, fim] :
                 quebrarParagrafo(par, unidos[size_t(i)], figuras[size_t(i)], largo, w, i == 0 ? w1 : w))
                pedacos.push_back({i, ini, par.mid(ini, fim - ini)});
        }
        auto larguraDa = [&](size_t linha) { return linha == 0 ? w1 : w; };
        size_t cabem = pedacos.size();
        if (!crescer) {
            const double folga = 0.3; // the slack the grown height also carries
            cabem = std::max<size_t>(1, size_t(std::floor((e.altura + folga + 0.01) / e.alturaLinha)));
            cabem = std::min(cabem, pedacos.size());
        }
        const bool marcar = o.reticencias;
        // the breaker's lines fit; a line that does not wrap is cut
        for (size_t i = 0; i + 1 < cabem; ++i)
            e.linhas << (o.quebra ? semBrancosNoFim(pedacos[i].texto)
                                  : cortar(pedacos[i].texto, fm, larguraDa(i), marcar));
        // a figure past the smallest size keeps its line whole, wider than
        // the box: how wide, so its neighbours can keep off it
        const bool excede = t <= piso && maisLarga(fm) > w;
        auto medirExcedente = [&] {
            if (!excede) return;
            double maior = 0;
            for (const QString& l : std::as_const(e.linhas)) maior = std::max(maior, largo(l));
            if (maior > w + 0.01 * k) e.larguraExcedente = maior / k;
        };
        if (cabem == pedacos.size()) {
            const Pedaco& ultimo = pedacos.back();
            e.linhas << (o.quebra ? semBrancosNoFim(ultimo.texto)
                                  : cortar(ultimo.texto, fm, larguraDa(pedacos.size() - 1), marcar));
            medirExcedente();
            return;
        }
        // the rest of the text on the last line the box holds
        const Pedaco& de = pedacos[cabem - 1];
        QString resto = paragrafos[de.paragrafo].mid(de.ini);
        for (int p = de.paragrafo + 1; p < paragrafos.size(); ++p) {
            if (!resto.endsWith(u' ')) resto += u' ';
            resto += paragrafos[p];
        }
        e.linhas << cortar(resto, fm, larguraDa(cabem - 1), marcar);
        medirExcedente();
    }

    static QString semBrancosNoFim(QString t) {
        while (t.endsWith(u' ') || t.endsWith(u'\t')) t.chop(1);
        return t;
    }

    // The places between two letters of a text (a letter and its accents
    // stay together), its end included.
    static std::vector<int> entreLetras(const QString& t, int ini = 0, int fim = -1) {
        if (fim < 0) fim = int(t.size());
        std::vector<int> r;
        QTextBoundaryFinder bf(QTextBoundaryFinder::Grapheme, t);
        bf.setPosition(ini);
        for (qsizetype p = bf.toNextBoundary(); p >= 0 && p <= fim; p = bf.toNextBoundary()) r.push_back(int(p));
        if (r.empty() || r.back() != fim) r.push_back(fim);
        return r;
    }

    // A paragraph's lines, each [start, end) of the paragraph, as wide as `w`
    // at most when measured whole (the first one `w1`): broken at blanks; a
    // word wider than the whole line breaks between two letters; a figure
    // stays whole on a line of its own when it is wider. The blanks where a
    // line breaks go; the paragraph's leading blanks (an indent) stay. A
    // first line narrower than the others that holds no word stays empty.
    template <typename Largo>
    static std::vector<std::pair<int, int>> quebrarParagrafo(const QString& par, const QString& unido,
                                                             const std::vector<Figura>& figs, const Largo& largo,
                                                             double wResto, double w1) {
        auto branco = [&](int i) { return unido[i] == u' ' || unido[i] == u'\t'; };
        auto emFigura = [&](int ini, int fim) {
            for (const Figura& fg : figs)
                if (fg.ini < fim && ini < fg.ini + fg.tam) return true;
            return false;
        };
        const int n = int(unido.size());
        std::vector<std::pair<int, int>> linhas;
        int pos = 0;
        while (pos < n) {
            const double w = linhas.empty() ? w1 : wResto;
            const int inicio = pos;
            int fim = inicio; // end of the last word that fits
            int i = inicio;
            int palavraIni = -1, palavraFim = -1; // the first word that did not fit
            while (i < n) {
                int j = i;
                while (j < n && branco(j)) ++j;
                if (j == n) break; // only blanks left
                int q = j;
                while (q < n && !branco(q)) ++q;
                if (largo(par.mid(inicio, q - inicio)) <= w) {
                    fim = q;
                    i = q;
                    continue;
                }
                palavraIni = j;
                palavraFim = q;
                break;
            }
            if (fim > inicio) {
                linhas.emplace_back(inicio, fim);
                pos = fim;
            } else if (palavraIni >= 0 && linhas.empty() && w1 < wResto
                       && largo(par.mid(inicio, palavraFim - inicio)) <= wResto) {
                linhas.emplace_back(inicio, inicio); // the word goes under, where the line is whole
                continue;
            } else if (palavraIni < 0) {
                break; // blanks to the end
            } else if (emFigura(palavraIni, palavraFim)) {
                // a figure past the floor keeps its line whole
                linhas.emplace_back(inicio, palavraFim);
                pos = palavraFim;
            } else {
                // a word wider than the line: the most letters that fit,
                // after a separator of its parts when one is there (an
                // address breaks after "/" or "."), one letter at least
                int corte = -1, separador = -1;
                const std::vector<int> cortes = entreLetras(par, palavraIni, palavraFim);
                for (size_t k = 0; k < cortes.size(); ++k) {
                    const int p = cortes[k];
                    if (largo(par.mid(inicio, p - inicio)) > w) break;
                    corte = p;
                    if (k >= 3 && p < palavraFim && QStringView(u"/.-_?&=,;|").contains(par[p - 1])) separador = p;
                }
                if (separador > 0) corte = separador;
                if (corte < 0) corte = cortes.front();
                linhas.emplace_back(inicio, corte);
                pos = corte;
                continue; // the word goes on at the start of the next line
            }
            while (pos < n && branco(pos)) ++pos;
        }
        if (linhas.empty()) linhas.emplace_back(0, 0);
        return linhas;
    }

    // One line of text cut to `w` at the edge: never a piece of a figure (cut
    // before it, or a figure that opens the line kept whole), and with
    // `marcar` ended in "…" so a cut name does not pass for a whole one.
    static QString cortar(QString t, const QFontMetricsF& fm, double w, bool marcar) {
        t = semBrancosNoFim(t);
        if (fm.horizontalAdvance(t) <= w) return t;
        static const QString reticencias(QChar(0x2026));
        const double alvo = marcar ? w - fm.horizontalAdvance(reticencias) : w;
        const std::vector<int> cortes = entreLetras(t);
        int ini = 0; // the longest prefix that fits
        {
            int a = 0, b = int(cortes.size()) - 1;
            while (a <= b) {
                const int meio = (a + b) / 2;
                if (fm.horizontalAdvance(t.left(cortes[size_t(meio)])) <= alvo) { ini = cortes[size_t(meio)]; a = meio + 1; }
                else b = meio - 1;
            }
        }
        const QString u = unirFiguras(t);
        for (const Figura& fg : figurasDe(u))
            if (fg.ini < ini && ini < fg.ini + fg.tam) {
                if (u.left(fg.ini).trimmed().isEmpty()) return t.left(fg.ini + fg.tam);
                ini = fg.ini;
                break;
            }
        QString r = semBrancosNoFim(t.left(ini));
        return marcar ? r + reticencias : r;
    }

    // Where an object sits in its band on this paper: the narrow place on a
    // narrow paper (or on a row that takes the narrow form), the edges
    // counted from the right resolved, and never past the band's right edge.
    struct Geometria {
        double x = 0, y = 0, largura = 0, altura = 0, recuoPrimeiraLinha = 0, recuoPrimeiraLinhaDireita = 0;
        Qt::Alignment alinhamento = Qt::AlignLeft;
    };
    // A picture of the band that has nothing to show (no picture from code,
    // no file that exists, no field).
    static bool imagemAusente(const BandaRelatorio& b, const QString& nome) {
        for (const auto& p : b.objetos)
            if (p.tipo == TipoObjeto::Imagem && p.nome.compare(nome, Qt::CaseInsensitive) == 0)
                return p.imagem.isNull() && p.campo.isEmpty() && (p.arquivo.isEmpty() || !QFileInfo::exists(p.arquivo));
        return false;
    }
    Geometria geometriaDe(const ObjetoRelatorio& o, const BandaRelatorio& b, bool naEstreita) const {
        Geometria g{o.x, o.y, o.largura, o.altura, o.recuoPrimeiraLinha, o.recuoPrimeiraLinhaDireita, o.alinhamento};
        auto aplicar = [&g](const GeometriaEstreita& n) {
            if (n.x) g.x = *n.x;
            if (n.y) g.y = *n.y;
            if (n.largura) g.largura = *n.largura;
            if (n.altura) g.altura = *n.altura;
            if (n.recuoPrimeiraLinha) g.recuoPrimeiraLinha = *n.recuoPrimeiraLinha;
            if (n.alinhamento) g.alinhamento = *n.alinhamento;
        };
        if (naEstreita)
            aplicar(o.estreito);
        if (!o.semImagemDe.isEmpty() && imagemAusente(b, o.semImagemDe))
            aplicar(o.semImagem);
        if (g.x < 0) g.x = std::max(0.0, largura + g.x);
        g.x = std::min(g.x, largura);
        if (g.largura > 0) {
            g.largura = std::min(g.largura, largura - g.x);
        } else if (g.largura < 0) {
            g.largura = std::max(0.0, largura + g.largura - g.x);
        } else {
            g.largura = std::max(0.0, largura - g.x);
        }
        g.recuoPrimeiraLinha = std::clamp(g.recuoPrimeiraLinha, 0.0, std::max(0.0, g.largura - 0.5));
        g.recuoPrimeiraLinhaDireita =
            std::clamp(g.recuoPrimeiraLinhaDireita, 0.0, std::max(0.0, g.largura - 0.5 - g.recuoPrimeiraLinha));
        return g;
    }
    double alturaDe(const BandaRelatorio& b, bool naEstreita) const {
        return naEstreita && b.alturaEstreita ? *b.alturaEstreita : b.altura;
    }

    // A band's visible objects from the top with their places, and the texts
    // side by side on a line (left one first): the same for every row of a
    // layout (code changes objects before preparing, never during it).
    struct Disposicao {
        std::vector<const ObjetoRelatorio*> objetos;
        std::vector<Geometria> lugares;
        std::vector<std::pair<size_t, size_t>> vizinhos;
        bool temFormaEstreita = false; // some object or the band has a narrow place
    };
    mutable std::unordered_map<const BandaRelatorio*, Disposicao> disposicoes[2];
    const Disposicao& disposicaoDe(const BandaRelatorio& b, bool naEstreita) const {
        auto& cache = disposicoes[naEstreita ? 1 : 0];
        auto it = cache.find(&b);
        if (it != cache.end()) return it->second;
        Disposicao dp;
        dp.temFormaEstreita = b.alturaEstreita.has_value();
        std::vector<std::pair<const ObjetoRelatorio*, Geometria>> objs;
        for (const auto& o : b.objetos)
            if (o.visivel) {
                objs.emplace_back(&o, geometriaDe(o, b, naEstreita));
                const GeometriaEstreita& n = o.estreito;
                if (n.x || n.y || n.largura || n.altura || n.recuoPrimeiraLinha || n.alinhamento)
                    dp.temFormaEstreita = true;
            }
        std::stable_sort(objs.begin(), objs.end(), [](const auto& a, const auto& c) { return a.second.y < c.second.y; });
        for (const auto& [o, g] : objs) {
            dp.objetos.push_back(o);
            dp.lugares.push_back(g);
        }
        // boxes closer than the gap count as side by side: the gap is kept
        const double tolerancia = FolgaEntreTextos;
        for (size_t a = 0; a < objs.size(); ++a)
            for (size_t c = 0; c < objs.size(); ++c) {
                if (a == c || objs[a].first->tipo != TipoObjeto::Texto || objs[c].first->tipo != TipoObjeto::Texto) continue;
                const Geometria& ga = dp.lugares[a];
                const Geometria& gc = dp.lugares[c];
                if (!naLinha(ga.y, ga.altura, gc.y, gc.altura)) continue;
                const double direitaA = ga.x + ga.largura;
                if (gc.x > ga.x + 0.01 && gc.x < direitaA + tolerancia - 0.001 && gc.x + gc.largura > direitaA + 0.01)
                    dp.vizinhos.emplace_back(a, c);
            }
        return cache.emplace(&b, std::move(dp)).first->second;
    }
    const std::vector<const ObjetoRelatorio*>& objetosDe(const BandaRelatorio& b) const {
        return disposicaoDe(b, estreito).objetos;
    }
    // Two boxes, by their top and height, share a line.
    static bool naLinha(double ya, double ha, double yc, double hc) {
        const double topo = std::max(ya, yc);
        const double base = std::min(ya + std::max(ha, 0.5), yc + std::max(hc, 0.5));
        return base - topo >= 0.3;
    }

    struct Medido {
        ElementoPronto e;
        double y = 0, altura = 0, crescimento = 0; // the place in the band as laid out before growing
    };

    // Pictures that may fold away and have none give up their room: the
    // objects under one move up to where it started, or, when texts stand
    // beside it, to just under them (a name beside a logo that is not there).
    static void recolherImagens(std::vector<Medido>& med, double& altura) {
        auto vazia = [](const Medido& m) {
            return m.e.objeto->tipo == TipoObjeto::Imagem && m.e.objeto->recolhe && m.e.imagem.isNull();
        };
        std::vector<std::pair<double, double>> livres; // [top, bottom) of the band left empty
        for (const Medido& im : med) {
            if (!vazia(im)) continue;
            const double topo = im.y, base = im.y + im.altura;
            double proximo = std::max(base, altura);
            double ocupadoAte = topo; // the bottom of what stands beside it
            for (const Medido& o : med) {
                if (&o == &im || vazia(o)) continue;
                if (o.y >= base - 0.01) proximo = std::min(proximo, o.y);
                else if (o.y + std::max(o.altura, 0.01) > topo + 0.01)
                    ocupadoAte = std::max(ocupadoAte, o.y + std::max(o.altura, 0.01));
            }
            if (ocupadoAte < base - 0.01 && proximo > ocupadoAte) livres.emplace_back(ocupadoAte, proximo);
        }
        if (livres.empty()) return;
        std::sort(livres.begin(), livres.end());
        std::vector<std::pair<double, double>> juntos;
        for (const auto& l : livres)
            if (!juntos.empty() && l.first <= juntos.back().second + 0.01) juntos.back().second = std::max(juntos.back().second, l.second);
            else juntos.push_back(l);
        auto subir = [&](double y) {
            double d = 0;
            for (const auto& [topo, base] : juntos)
                if (y >= base - 0.01) d += base - topo;
                else if (y > topo) d += y - topo;
            return d;
        };
        for (Medido& m : med) {
            if (vazia(m)) {
                m.y -= subir(m.y);
                m.altura = 0;
                m.e.altura = 0;
            } else {
                m.y -= subir(m.y);
            }
        }
        altura = std::max(0.0, altura - subir(altura));
    }

    // Where a text's lines paint across the band (mm), each set in its box
    // as it is aligned.
    std::pair<double, double> extensao(const ElementoPronto& e) const {
        const QFontMetricsF fm(fonteNoDispositivo(e.fonte), &dev);
        double ini = std::numeric_limits<double>::infinity(), fim = -ini;
        for (int i = 0; i < e.linhas.size(); ++i) {
            const double w = fm.horizontalAdvance(e.linhas[i]) / k;
            if (w <= 0) continue;
            const double esquerda = e.x + e.recuoEsquerda + (i == 0 ? e.recuoPrimeiraLinha : 0);
            const double direita = e.x + e.largura - e.recuoDireita - (i == 0 ? e.recuoPrimeiraLinhaDireita : 0);
            double x = esquerda;
            if (e.alinhamento & Qt::AlignRight) x = direita - w;
            else if (e.alinhamento & Qt::AlignHCenter) x = (esquerda + direita - w) / 2;
            ini = std::min(ini, x);
            fim = std::max(fim, x + w);
        }
        return {ini, fim};
    }

    // A figure that at the smallest size still runs past its box keeps off
    // the texts beside it: when it would come within the gap of one, the one
    // on the right goes down under the other, and what was under the line
    // goes down with it.
    void afastarExcedentes(std::vector<Medido>& med) const {
        bool algum = false;
        for (const Medido& m : med) algum = algum || m.e.larguraExcedente > 0;
        if (!algum) return;
        auto texto = [](const Medido& m) {
            return m.e.objeto->tipo == TipoObjeto::Texto && !m.e.linhas.isEmpty() && !m.e.texto.trimmed().isEmpty();
        };
        for (int passada = 0; passada < 8; ++passada) {
            bool moveu = false;
            for (size_t a = 0; a < med.size() && !moveu; ++a) {
                if (!texto(med[a])) continue;
                for (size_t c = 0; c < med.size() && !moveu; ++c) {
                    if (a == c || !texto(med[c])) continue;
                    if (med[a].e.larguraExcedente <= 0 && med[c].e.larguraExcedente <= 0) continue;
                    if (!naLinha(med[a].y, med[a].altura, med[c].y, med[c].altura)) continue;
                    const auto ea = extensao(med[a].e), ec = extensao(med[c].e);
                    // `a` the left one
                    if (ea.first > ec.first + 0.001 || (std::abs(ea.first - ec.first) <= 0.001 && a > c)) continue;
                    if (ec.first - ea.second >= FolgaEntreTextos - 0.01) continue;
                    // `c` goes under `a`, and what lay under its line under it
                    const double base = med[c].y + std::max(med[c].altura, 0.5);
                    const double novo = med[a].y + std::max(med[a].altura, 0.5);
                    const double desce = novo - med[c].y;
                    if (desce <= 0) continue;
                    for (Medido& m : med)
                        if (&m != &med[c] && m.y >= base - 0.01) m.y += desce;
                    med[c].y = novo;
                    moveu = true;
                }
            }
            if (!moveu) break;
            std::stable_sort(med.begin(), med.end(), [](const Medido& x, const Medido& z) { return x.y < z.y; });
        }
    }

    // Lays out one band at the current row; returns its elements (y relative
    // to the band) and its height. On a paper that is not narrow a row that
    // its narrow form makes shorter takes that form.
    std::vector<ElementoPronto> montar(const BandaRelatorio& b, double& altura) const {
        std::vector<ElementoPronto> r = montar(b, altura, estreito);
        if (!estreito && d.estreito > 0 && altura > alturaDe(b, false) + 0.01 && disposicaoDe(b, false).temFormaEstreita) {
            double h = 0;
            std::vector<ElementoPronto> n = montar(b, h, true);
            if (h < altura - 0.01) {
                altura = h;
                return n;
            }
        }
        return r;
    }

    std::vector<ElementoPronto> montar(const BandaRelatorio& b, double& altura, bool naEstreita) const {
        const Disposicao& dp = disposicaoDe(b, naEstreita);
        std::vector<Medido> med(dp.objetos.size());
        altura = alturaDe(b, naEstreita);
        for (size_t i = 0; i < dp.objetos.size(); ++i) {
            const ObjetoRelatorio* o = dp.objetos[i];
            const Geometria& g = dp.lugares[i];
            Medido& m = med[i];
            m.y = g.y;
            m.altura = g.altura;
            m.e.objeto = o;
            m.e.x = g.x;
            m.e.largura = g.largura;
            m.e.altura = g.altura;
            m.e.alinhamento = g.alinhamento;
            m.e.recuoPrimeiraLinha = g.recuoPrimeiraLinha;
            m.e.recuoPrimeiraLinhaDireita = g.recuoPrimeiraLinhaDireita;
            m.e.fonte = o->fonte;
            if (m.e.fonte.familia.isEmpty()) m.e.fonte.familia = d.fonte.familia;
            if (m.e.fonte.tamanho <= 0) m.e.fonte.tamanho = d.fonte.tamanho;
            if (o->tipo == TipoObjeto::Texto || o->tipo == TipoObjeto::QRCode || o->tipo == TipoObjeto::CodigoBarras)
                m.e.texto = avaliarTexto(*o);
            if (o->tipo == TipoObjeto::Imagem) m.e.imagem = imagemDe(*o);
            m.e.fundo = o->fundo;
            if (!o->destaqueCondicao.isEmpty()
                && valorVerdadeiro(condicao(o, o->destaqueCondicao).avaliar(resolvedor())))
                m.e.fundo = o->destaqueFundo;
        }
        // texts side by side keep the gap: the one whose free side faces the
        // other gives up what the gap asks, or, when both are set against the
        // line between them, the right one starts that much further in
        for (const auto& [a, c] : dp.vizinhos) {
            ElementoPronto& ea = med[a].e;
            ElementoPronto& ec = med[c].e;
            if (ea.texto.isEmpty() || ec.texto.isEmpty()) continue;
            const double direitaA = ea.x + ea.largura;
            const double limite = std::min(direitaA, ec.x);
            if (!(ea.alinhamento & Qt::AlignRight)) {
                ea.recuoDireita = std::max(ea.recuoDireita, direitaA - ec.x + FolgaEntreTextos);
            } else {
                ea.recuoDireita = std::max(ea.recuoDireita, direitaA - limite);
                ec.recuoEsquerda = std::max(ec.recuoEsquerda, limite - ec.x + FolgaEntreTextos);
            }
        }
        for (Medido& m : med) {
            const ObjetoRelatorio* o = m.e.objeto;
            if (o->tipo != TipoObjeto::Texto) continue;
            const double sobra = m.e.largura - 0.5;
            if (m.e.recuoEsquerda + m.e.recuoDireita > sobra) {
                const double f = std::max(0.0, sobra) / (m.e.recuoEsquerda + m.e.recuoDireita);
                m.e.recuoEsquerda *= f;
                m.e.recuoDireita *= f;
            }
            if (m.e.texto.contains(u'\r'))
                m.e.texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            for (QChar quebra : {QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
                m.e.texto.replace(quebra, u'\n');
            linhasDoTexto(*o, m.e, o->esticar);
            if (o->esticar && !m.e.linhas.isEmpty()) {
                const double h = double(m.e.linhas.size()) * m.e.alturaLinha + 0.3;
                if (h > m.altura) m.crescimento = h - m.altura;
                m.e.altura = std::max(m.altura, h);
            }
        }
        recolherImagens(med, altura);
        afastarExcedentes(med);
        for (size_t i = 0; i < med.size(); ++i) {
            Medido& m = med[i];
            // objects below a grown one move down with it
            double desloc = 0;
            for (size_t j = 0; j < i; ++j) {
                const Medido& ant = med[j];
                if (ant.y + ant.altura <= m.y + 0.01)
                    desloc = std::max(desloc, (ant.e.y - ant.y) + ant.crescimento);
            }
            m.e.y = m.y + desloc;
            altura = std::max(altura, m.e.y + m.e.altura);
        }
        std::vector<ElementoPronto> r;
        r.reserve(med.size());
        for (auto& m : med) {
            if (m.e.objeto->alturaDaBanda) m.e.altura = std::max(m.e.altura, altura - m.e.y);
            r.push_back(std::move(m.e));
        }
        return r;
    }

    PaginaPronta& pagina() {
        if (paginas.empty()) novaPagina(false);
        return paginas.back();
    }

    void colocar(std::vector<ElementoPronto>&& els, double altura) {
        PaginaPronta& p = pagina();
        for (auto& e : els) {
            e.y += y;
            p.elementos.push_back(std::move(e));
        }
        y += altura;
    }

    double alturaRodape() const {
        if (!rodapePagina || !rodapePagina->visivel) return 0;
        double h = 0;
        montar(*rodapePagina, h);
        return h;
    }

    void fecharPagina() {
        if (!rodapePagina || !rodapePagina->visivel || paginas.empty()) return;
        double h = 0;
        auto els = montar(*rodapePagina, h);
        if (std::isfinite(limite)) y = limite - h;
        colocar(std::move(els), h);
    }

    void novaPagina(bool fechar) {
        if (fechar) fecharPagina();
        paginas.emplace_back();
        y = d.margens[1];
        // the first page's header waits for the title bands
        cabecalhoPendente = paginas.size() == 1 && temTitulo;
        if (!cabecalhoPendente) emitirCabecalho();
    }

    void emitirCabecalho() {
        cabecalhoPendente = false;
        if (!cabecalhoPagina || !cabecalhoPagina->visivel) return;
        double h = 0;
        auto els = montar(*cabecalhoPagina, h);
        colocar(std::move(els), h);
    }

    void emitir(const BandaRelatorio* b) {
        if (!b || !b->visivel) return;
        pagina();
        if (cabecalhoPendente && b->tipo != TipoBanda::Titulo) emitirCabecalho();
        double h = 0;
        auto els = montar(*b, h);
        if (soImagensVazias(els)) return;
        if (std::isfinite(limite) && y + h > limite - alturaRodape() && y > d.margens[1] + 0.01) {
            novaPagina(true);
            // the captions of the lists whose rows go on here
            for (const BandaRelatorio* c : cabecalhosQueRepetem)
                if (c != b && c->visivel) {
                    double hc = 0;
                    auto cab = montar(*c, hc);
                    colocar(std::move(cab), hc);
                }
            els = montar(*b, h);
        }
        colocar(std::move(els), h);
    }

    // A band kept for a picture (the logo) that has none takes no room: no
    // blank above the title of a paper printed without its logo.
    static bool soImagensVazias(const std::vector<ElementoPronto>& els) {
        if (els.empty()) return false;
        for (const ElementoPronto& e : els)
            if (e.objeto->tipo != TipoObjeto::Imagem || !e.imagem.isNull()) return false;
        return true;
    }

    QVariant valorGrupo(const GrupoRelatorio& g) const { return condicao(&g, g.condicao).avaliar(resolvedor()); }

    void emitirMestre(const BandaRelatorio& b) {
        if (!b.visivel) return;
        dados::ConjuntoDados* ds = conjunto(b.conjunto);
        if (!ds)
            throw ErroRelatorio(QStringLiteral("Relatório %1: conjunto %2 não registrado").arg(d.nome, b.conjunto));
        if (!ds->Active() || ds->IsEmpty()) return;
        contexto.push_back(ds);
        linhas.push_back(0);
        emitir(b.cabecalho.get());
        const bool repete = b.cabecalho && b.cabecalho->repetir;
        if (repete) cabecalhosQueRepetem.push_back(b.cabecalho.get());
        const int n = ds->RecordCount();
        // a roll is one page: room for the rows' elements at once, growing
        // by at least half again (reserving just enough for each band would
        // move every element laid out so far once per band)
        if (!std::isfinite(limite)) {
            auto& els = pagina().elementos;
            const size_t preciso = els.size() + size_t(n) * objetosDe(b).size();
            if (preciso > els.capacity())
                els.reserve(std::max(preciso, els.capacity() + els.capacity() / 2));
        }
        std::vector<QVariant> anteriores(b.grupos.size());
        std::vector<int> inicioGrupo(b.grupos.size(), 0);
        for (int i = 0; i < n; ++i) {
            avancar();
            ds->SetRecNo(i + 1);
            linhas.back() = i + 1;
            // header of every group from the first one that changed
            size_t mudou = b.grupos.size();
            for (size_t g = 0; g < b.grupos.size(); ++g) {
                const QVariant v = valorGrupo(b.grupos[g]);
                if (i == 0 || textoDoValor(v) != textoDoValor(anteriores[g])) { mudou = std::min(mudou, g); }
                anteriores[g] = v;
            }
            for (size_t g = mudou; g < b.grupos.size(); ++g) {
                inicioGrupo[g] = i;
                emitir(b.grupos[g].cabecalho.get());
            }
            emitir(&b);
            for (const auto& det : b.detalhes) emitirDetalhe(*det, *ds);
            // footers of the groups that change on the next row (or at the end)
            size_t fecha = b.grupos.size();
            if (i + 1 < n) {
                ds->SetRecNo(i + 2);
                for (size_t g = 0; g < b.grupos.size(); ++g)
                    if (textoDoValor(valorGrupo(b.grupos[g])) != textoDoValor(anteriores[g])) { fecha = g; break; }
                ds->SetRecNo(i + 1);
            } else {
                fecha = 0;
            }
            for (size_t g = b.grupos.size(); g-- > fecha;) {
                const Faixa antes = faixa;
                faixa = {ds, inicioGrupo[g], i, b.nome};
                emitir(b.grupos[g].rodape.get());
                faixa = antes;
            }
        }
        if (repete) cabecalhosQueRepetem.pop_back();
        const Faixa todas{ds, 0, n - 1, b.nome};
        mestresEmitidos.push_back(todas);
        const Faixa antes = faixa;
        faixa = todas;
        emitir(b.rodape.get());
        faixa = antes;
        linhas.pop_back();
        contexto.pop_back();
    }

    void emitirDetalhe(const BandaRelatorio& b, dados::ConjuntoDados& mestre) {
        if (!b.visivel) return;
        dados::ConjuntoDados* ds = conjunto(b.conjunto);
        if (!ds || !ds->Active()) return;
        QVariant chave;
        if (!b.campoMestre.isEmpty())
            if (auto* c = mestre.FindField(b.campoMestre)) chave = c->Value();
        contexto.push_back(ds);
        for (int i = 0; i < ds->RecordCount(); ++i) {
            ds->SetRecNo(i + 1);
            if (!b.campoDetalhe.isEmpty()) {
                auto* c = ds->FindField(b.campoDetalhe);
                if (!c || textoDoValor(c->Value()) != textoDoValor(chave)) continue;
            }
            emitir(&b);
        }
        contexto.pop_back();
    }

    void executar() {
        EscopoAgregado escopo(percorrer);
        for (const auto& b : d.bandas) {
            if (b->tipo == TipoBanda::CabecalhoPagina) cabecalhoPagina = b.get();
            if (b->tipo == TipoBanda::RodapePagina) rodapePagina = b.get();
            if (b->tipo == TipoBanda::Titulo && b->visivel) temTitulo = true;
        }
        novaPagina(false);
        for (const auto& b : d.bandas) {
            switch (b->tipo) {
            case TipoBanda::Mestre: emitirMestre(*b); break;
            case TipoBanda::CabecalhoPagina:
            case TipoBanda::RodapePagina: break;
            default: emitir(b.get()); break;
            }
        }
        if (cabecalhoPendente) emitirCabecalho();
        fecharPagina();
    }
};

namespace {

bool usaTotalPaginas(const std::vector<std::shared_ptr<BandaRelatorio>>& bandas) {
    bool usa = false;
    percorrerBandas(bandas, [&](BandaRelatorio& b) {
        for (const auto& o : b.objetos)
            if (o.texto.contains(QLatin1String("TotalPaginas"), Qt::CaseInsensitive)) usa = true;
    });
    return usa;
}

} // namespace

RelatorioPronto Relatorio::preparar(QPaintDevice& medidor) const { return preparar(medidor, AndamentoPreparo()); }

RelatorioPronto Relatorio::preparar(QPaintDevice& medidor, const AndamentoPreparo& andamento) const {
    const bool duasVezes = usaTotalPaginas(d->bandas);
    int linhas = 0;
    for (const auto& b : d->bandas)
        if (b->tipo == TipoBanda::Mestre && b->visivel)
            for (const auto& c : d->conjuntos)
                if (c.second && c.second->Active() && c.first.compare(b->conjunto, Qt::CaseInsensitive) == 0)
                    linhas += c.second->RecordCount();
    auto p = std::make_unique<Preparador>(*d, medidor, larguraPapel());
    p->andamento = &andamento;
    p->linhasTotal = duasVezes ? 2 * linhas : linhas;
    try {
        p->executar();
        // the page count is known only once laid out: lay out again with it
        if (duasVezes) {
            const int total = int(p->paginas.size());
            const int feitas = p->linhasFeitas;
            p = std::make_unique<Preparador>(*d, medidor, larguraPapel());
            p->andamento = &andamento;
            p->linhasTotal = 2 * linhas;
            p->linhasFeitas = feitas;
            p->totalPaginas = total;
            p->executar();
        }
        if (andamento && !andamento(p->linhasTotal, p->linhasTotal))
            throw RelatorioCancelado(QStringLiteral("Relatório %1 cancelado.").arg(d->nome));
    } catch (const ErroExpressao& e) {
        throw ErroRelatorio(QStringLiteral("Relatório %1: %2").arg(d->nome, QString::fromUtf8(e.what())));
    }
    RelatorioPronto r;
    r.paginas = std::move(p->paginas);
    r.margemEsquerda = d->margens[0];
    const double altura = d->altura > 0 ? d->altura : std::max(10.0, p->y + d->margens[3]);
    r.tamanho = QSizeF(larguraPapel(), altura);
    return r;
}

void Relatorio::pintar(QPainter& p, const PaginaPronta& pagina, double margemEsquerda) {
    const double k = p.device()->logicalDpiX() / 25.4;
    for (const ElementoPronto& e : pagina.elementos) {
        const ObjetoRelatorio& o = *e.objeto;
        const QRectF r((margemEsquerda + e.x) * k, e.y * k, e.largura * k, e.altura * k);
        if (e.fundo.isValid() && e.fundo.alpha() > 0 && o.tipo != TipoObjeto::Linha) p.fillRect(r, e.fundo);
        switch (o.tipo) {
        case TipoObjeto::Texto: {
            p.setFont(fonteNoDispositivo(e.fonte));
            p.setPen(o.cor);
            // the lines were fitted to the box when laid out: painted one by
            // one, never clipped, so no line shows half
            const int flags = int(e.alinhamento) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
            const double esquerda = r.left() + e.recuoEsquerda * k;
            const double largura = std::max(0.0, r.width() - (e.recuoEsquerda + e.recuoDireita) * k);
            for (int i = 0; i < e.linhas.size(); ++i) {
                const double recuo = i == 0 ? std::min(e.recuoPrimeiraLinha * k, largura) : 0;
                const double fim = i == 0 ? std::min(e.recuoPrimeiraLinhaDireita * k, largura - recuo) : 0;
                p.drawText(QRectF(esquerda + recuo, r.top() + i * e.alturaLinha * k, largura - recuo - fim,
                                  e.alturaLinha * k),
                           flags, e.linhas[i]);
            }
            if (o.bordas) {
                QPen pen(o.cor);
                pen.setWidthF(std::max(1.0, o.espessura * k));
                p.setPen(pen);
                if (o.bordas & Qt::TopEdge) p.drawLine(r.topLeft(), r.topRight());
                if (o.bordas & Qt::BottomEdge) p.drawLine(r.bottomLeft(), r.bottomRight());
                if (o.bordas & Qt::LeftEdge) p.drawLine(r.topLeft(), r.bottomLeft());
                if (o.bordas & Qt::RightEdge) p.drawLine(r.topRight(), r.bottomRight());
            }
            break;
        }
        case TipoObjeto::Linha: {
            QPen pen(o.cor);
            pen.setWidthF(std::max(1.0, o.espessura * k));
            p.setPen(pen);
            p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
            break;
        }
        case TipoObjeto::Retangulo: {
            QPen pen(o.cor);
            pen.setWidthF(std::max(1.0, o.espessura * k));
            p.setPen(pen);
            p.setBrush(e.fundo.isValid() ? QBrush(e.fundo) : QBrush(Qt::NoBrush));
            p.drawRect(r);
            break;
        }
        case TipoObjeto::Imagem:
            if (!e.imagem.isNull()) {
                const QSizeF s = QSizeF(e.imagem.size()).scaled(r.size(), Qt::KeepAspectRatio);
                QRectF alvo(r.topLeft(), s);
                if (e.alinhamento & Qt::AlignHCenter) alvo.moveLeft(r.left() + (r.width() - s.width()) / 2);
                else if (e.alinhamento & Qt::AlignRight) alvo.moveLeft(r.right() - s.width());
                p.drawImage(alvo, e.imagem);
            }
            break;
        case TipoObjeto::QRCode:
            desenharQRCode(p, r, e.texto);
            break;
        case TipoObjeto::CodigoBarras:
            desenharCodigo128(p, r, e.texto);
            break;
        }
    }
}

namespace {

bool pintarTudo(QPainter& p, QPagedPaintDevice& dev, const RelatorioPronto& pronto) {
    for (size_t i = 0; i < pronto.paginas.size(); ++i) {
        if (i > 0 && !dev.newPage()) return false;
        Relatorio::pintar(p, pronto.paginas[i], pronto.margemEsquerda);
    }
    return true;
}

bool imprimirPronto(QPrinter& impressora, const RelatorioPronto& pronto) {
    impressora.setPageSize(QPageSize(pronto.tamanho, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    impressora.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&impressora)) return false;
    const bool ok = pintarTudo(p, impressora, pronto);
    return p.end() && ok;
}

} // namespace

bool Relatorio::imprimir(QPrinter& impressora) const {
    impressora.setFullPage(true);
    return imprimirPronto(impressora, preparar(impressora));
}

QImage Relatorio::medidorDe(int dpi) {
    QImage m(10, 10, QImage::Format_RGB32);
    const int pontosPorMetro = qRound(dpi / 0.0254);
    m.setDotsPerMeterX(pontosPorMetro);
    m.setDotsPerMeterY(pontosPorMetro);
    return m;
}

int Relatorio::resolucaoPreview() {
    QPrinter impressora(QPrinter::HighResolution);
    return impressora.resolution();
}

namespace {

void escreverPdf(const Relatorio& r, QPdfWriter& w) {
    w.setResolution(300);
    w.setCreator(QStringLiteral("Mesalto"));
    w.setTitle(r.titulo());
    RelatorioPronto pronto = r.preparar(w);
    w.setPageSize(QPageSize(pronto.tamanho, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    w.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&w)) throw ErroRelatorio(QStringLiteral("Não foi possível gerar o PDF do relatório %1").arg(r.nome()));
    pintarTudo(p, w, pronto);
    p.end();
}

} // namespace

void Relatorio::exportarPdf(const QString& caminho) const {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroRelatorio(QStringLiteral("Não foi possível gravar %1.").arg(caminho), f.errorString());
    QPdfWriter w(&f);
    escreverPdf(*this, w);
}

QByteArray Relatorio::gerarPdf() const {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    {
        QPdfWriter w(&buf);
        escreverPdf(*this, w);
    }
    return bytes;
}

double LarguraDaPagina(double mm) {
    // the device rounds the size to the nearest point: never above the layout
    return std::floor(mm * 72.0 / 25.4 + 1e-9) * 25.4 / 72.0;
}

void PrepararVisualizacao(QPrintPreviewDialog& dlg) {
    // On a narrow screen the toolbar's last buttons go behind its overflow
    // arrow, and the last is "Print": it comes first instead.
    if (auto* barra = dlg.findChild<QToolBar*>()) {
        const QString imprimir = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        QAction* alvo = nullptr;
        QAction* ultima = nullptr;
        for (QAction* a : barra->actions()) {
            if (a->isSeparator())
                continue;
            ultima = a;
            if (QString(a->text()).remove(QLatin1Char('&')) == imprimir)
                alvo = a;
        }
        if (!alvo)
            alvo = ultima;
        const auto acoes = barra->actions();
        if (alvo && !acoes.isEmpty() && acoes.first() != alvo) {
            barra->removeAction(alvo);
            barra->insertAction(barra->actions().value(0), alvo);
            barra->insertSeparator(barra->actions().value(1));
        }
        // Without a window manager the preview has no title bar to close it
        // by: "Fechar" beside "Print", for a touch terminal without Esc.
        if (!barra->findChild<QAction*>(QStringLiteral("acFecharVisualizacao"))) {
            auto* fechar = new QAction(dlg.style()->standardIcon(QStyle::SP_DialogCloseButton),
                                       QStringLiteral("Fechar"), barra);
            fechar->setObjectName(QStringLiteral("acFecharVisualizacao"));
            QObject::connect(fechar, &QAction::triggered, &dlg, &QDialog::reject);
            barra->insertAction(barra->actions().value(1), fechar);
        }
    }
    // Never larger than the screen it opens on.
    if (QScreen* tela = dlg.screen()) {
        const QRect area = tela->availableGeometry();
        dlg.resize(dlg.sizeHint().boundedTo(area.size()).expandedTo(QSize(std::min(area.width(), 800), std::min(area.height(), 600))));
    }
}

bool Relatorio::visualizar(const RelatorioPronto& pronto, QWidget* pai, const QString& fila) const {
    QPrinter impressora(QPrinter::HighResolution);
    // A name no queue has would turn the preview's printer into a PDF file.
    if (!fila.isEmpty() && QPrinterInfo::availablePrinterNames().contains(fila))
        impressora.setPrinterName(fila);
    impressora.setFullPage(true);
    QPrintPreviewDialog dlg(&impressora, pai);
    dlg.setWindowTitle(titulo());
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&pronto](QPrinter* pr) { imprimirPronto(*pr, pronto); });
    PrepararVisualizacao(dlg);
    dlg.exec();
    return true;
}

bool Relatorio::visualizar(QWidget* pai) const {
    QPrinter impressora(QPrinter::HighResolution);
    QPrintPreviewDialog dlg(&impressora, pai);
    dlg.setWindowTitle(titulo());
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [this](QPrinter* pr) { imprimir(*pr); });
    PrepararVisualizacao(dlg);
    dlg.exec();
    return true;
}

} // namespace mesalto::relatorio
