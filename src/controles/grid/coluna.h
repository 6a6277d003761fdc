#pragma once
// The typed column of the data grid and everything a column reads from its
// row: texts, numbers, dates, durations, tags, check values, lookup texts,
// chip rules, colours, icons and alignment. Rows are read by index from the
// dataset (no cursor moves); no reader throws: a missing field, a null value
// or an unreadable text reads as no value.

#include "controles/cards/pintor_celula.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"
#include "plataforma/dados/conjunto.h"
#include "controles/grid/regras.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace mesalto::controles {

class TDBGridCv2;

enum TTipoColunaGridCv2 {
    tcTexto, tcValor, tcChip, tcLookup, tcCheck, tcMarcado, tcFoto, tcAcoes,
    tcAvatar, tcData, tcProgresso, tcEtiquetas, tcInterruptor, tcLink, tcIcone, tcDuracao
};
inline constexpr int kQuantosTipos = 16;

// A set of column types, one bit each.
using TTiposColunaGridCv2 = quint32;
constexpr TTiposColunaGridCv2 Tipos(std::initializer_list<TTipoColunaGridCv2> l)
{
    TTiposColunaGridCv2 r = 0;
    for (auto t : l) r |= 1u << t;
    return r;
}
constexpr bool TemTipo(TTiposColunaGridCv2 s, TTipoColunaGridCv2 t) { return (s >> t) & 1u; }
inline constexpr TTiposColunaGridCv2 kTodosOsTipos = (1u << kQuantosTipos) - 1;
inline constexpr TTiposColunaGridCv2 kTiposDeSubitem =
    Tipos({tcTexto, tcValor, tcChip, tcLookup, tcData, tcProgresso, tcEtiquetas, tcDuracao});

enum TUnidadeDuracaoGridCv2 { duMinutos, duSegundos, duHoras };
enum TResumoGridCv2 { rsNenhum, rsSoma, rsContagem, rsMedia, rsMinimo, rsMaximo };
enum TResumoDeGridCv2 { reTodos, reMarcados, reCampoMarcado };

class TColunaGridCv2 {
public:
    // A column of `grid` (may be null for a loose column); `mae` makes it a subitem.
    explicit TColunaGridCv2(TDBGridCv2* grid = nullptr, TColunaGridCv2* mae = nullptr);
    ~TColunaGridCv2();
    TColunaGridCv2(const TColunaGridCv2&) = delete;
    TColunaGridCv2& operator=(const TColunaGridCv2&) = delete;

    // Every value but the remembered width, the lookup cache and the typed-by-field flag.
    void Assign(const TColunaGridCv2& outra);

#define MESALTO_PROP(T, Nome, padrao)                                                              \
public:                                                                                            \
    const T& Nome() const { return F##Nome; }                                                      \
    void Set##Nome(const T& v)                                                                     \
    {                                                                                              \
        if (F##Nome == v) return;                                                                  \
        F##Nome = v;                                                                               \
        Mudou();                                                                                   \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    T F##Nome = padrao;

    // The class library's column values.
    MESALTO_PROP(QString, FieldName, {})
    MESALTO_PROP(bool, Visible, true)
    MESALTO_PROP(bool, ReadOnly, false)
    MESALTO_PROP(TColor, Color, clDefault)
    MESALTO_PROP(bool, Negrito, false)
    MESALTO_PROP(TColor, CorTexto, clDefault)
    MESALTO_PROP(bool, Moeda, false)
    MESALTO_PROP(bool, Milhar, true)
    MESALTO_PROP(TResumoGridCv2, Resumo, rsNenhum)
    MESALTO_PROP(QString, RotuloResumo, {})
    MESALTO_PROP(QString, FormatoResumo, {})
    MESALTO_PROP(TResumoDeGridCv2, ResumoDe, reTodos)
    MESALTO_PROP(QString, CampoResumo, {})
    MESALTO_PROP(TColor, Cor, clDefault)
    MESALTO_PROP(TEstiloBadgeC, Estilo, ebSolido)
    MESALTO_PROP(bool, Editavel, false)
    MESALTO_PROP(QString, ValorMarcado, QStringLiteral("S"))
    MESALTO_PROP(QString, ValorDesmarcado, QStringLiteral("N"))
    MESALTO_PROP(bool, Elastica, false)
    MESALTO_PROP(bool, AcoesSoNaCorrente, false)
    MESALTO_PROP(QString, CampoFoto, {})
    MESALTO_PROP(TIconeC, Icone, icNenhum)
    MESALTO_PROP(QString, CampoIcone, {})
    MESALTO_PROP(QString, CampoCorFundo, {})
    MESALTO_PROP(TUnidadeDuracaoGridCv2, UnidadeDuracao, duMinutos)
    MESALTO_PROP(bool, MostrarNome, false)
    MESALTO_PROP(bool, RelativoAHoje, false)
    MESALTO_PROP(QString, FormatoData, {})
    MESALTO_PROP(bool, CorPorSinal, false)
    MESALTO_PROP(bool, MostrarSinal, false)
    MESALTO_PROP(bool, MostrarValor, true)
    MESALTO_PROP(double, LimiteAlerta, 0.0)
    MESALTO_PROP(bool, OcultarRepetidos, false)
    MESALTO_PROP(bool, ApararZeros, false)
    MESALTO_PROP(bool, Filtravel, true)
#undef MESALTO_PROP

public:
    // Title caption; `TituloDefinido` tells whether one was set (else the field's label shows).
    QString Titulo() const;
    void SetTitulo(const QString& t);
    bool TituloDefinido() const { return FTituloDefinido; }
    int Width() const { return FWidth; }
    void SetWidth(int w);  // negative refused
    // The width code or the user set, before the grid's fill or shrink; each
    // layout starts again from it, so a fill is undone when room runs out.
    int LarguraDefinida() const { return FWidth - FAjusteDoLayout; }
    // Explicit alignments; unset: by type.
    std::optional<Qt::Alignment> Alignment;
    std::optional<Qt::Alignment> AlinhamentoTitulo;
    // The column's own font; unset: the grid's.
    std::optional<QFont> Fonte;

    TTipoColunaGridCv2 Tipo() const { return FTipo; }
    void SetTipo(TTipoColunaGridCv2 t);  // a subitem refuses non-subitem types
    int Linhas() const { return FLinhas; }
    void SetLinhas(int n);  // below 1 refused
    int Casas() const { return FCasas; }
    void SetCasas(int n);  // 0..6
    int Lado() const { return FLado; }
    void SetLado(int n);  // negative refused
    int RaioCanto() const { return FRaioCanto; }
    void SetRaioCanto(int n);  // below −1 refused
    int MaximoDeBotoes() const { return FMaximoDeBotoes; }
    void SetMaximoDeBotoes(int n);  // negative refused
    double Maximo() const { return FMaximo; }
    void SetMaximo(double m);  // ≤ 0 refused
    QString Separador() const { return FSeparador; }
    void SetSeparador(const QString& s);  // empty refused
    // Dataset of the lookup texts (not owned; a deleted dataset is forgotten).
    dados::ConjuntoDados* ListSource() const { return FListSource.data(); }
    void SetListSource(dados::ConjuntoDados* ds);
    QString CampoChave() const { return FCampoChave; }
    void SetCampoChave(const QString& c);
    QString CampoLista() const { return FCampoLista; }
    void SetCampoLista(const QString& c);
    TCacheImagensC* Imagens() const { return FImagens.data(); }
    void SetImagens(TCacheImagensC* c);
    // The subitem's field name; a non-empty name also makes the subitem text.
    QString CampoSubtexto() const;
    void SetCampoSubtexto(const QString& c);

    TRegrasGridCv2& Regras() { return FRegras; }
    const TRegrasGridCv2& Regras() const { return FRegras; }
    TAcoesGridCv2& Acoes() { return FAcoes; }
    const TAcoesGridCv2& Acoes() const { return FAcoes; }
    // The second line (null for a subitem itself).
    TColunaGridCv2* Subitem() const { return FSubitem.get(); }
    TColunaGridCv2* Mae() const { return FMae; }
    bool EhSubitem() const { return FMae != nullptr; }
    bool TemSubitem() const { return FSubitem && !FSubitem->FieldName().isEmpty(); }

    std::function<void(TColunaGridCv2*)> OnClick;
    std::function<void(TColunaGridCv2*)> OnMudou;

    TDBGridCv2* GridCv2() const { return FGrid; }
    int LarguraGuardada() const { return FLarguraGuardada; }
    void GuardarLargura(int w) { FLarguraGuardada = w; }
    bool TipadaPeloCampo() const { return FTipadaPeloCampo; }
    void MarcarTipadaPeloCampo(bool v) { FTipadaPeloCampo = v; }

    // The dataset the column reads: its grid's, else the one given here (loose columns).
    dados::ConjuntoDados* DataSet() const;
    void DefinirConjunto(dados::ConjuntoDados* ds) { FConjunto = ds; }
    dados::Campo* Field() const;

    // ---- type catalogue
    static QString NomeDoTipo(TTipoColunaGridCv2 t);
    static TTiposColunaGridCv2 TiposParaCampo(dados::TipoCampo tipo, bool temCampo);
    TTiposColunaGridCv2 TiposPossiveis() const;
    static QStringList PropriedadesDoTipo(TTipoColunaGridCv2 t);
    static QStringList PropriedadesTipadas();
    static bool PropriedadeVisivel(TTipoColunaGridCv2 t, const QString& nome);
    static bool PropriedadeVisivelNoSubitem(TTipoColunaGridCv2 t, const QString& nome);
    // "total - valor"; the field, else the title, else the type's name.
    QString NomeExibicao() const;
    QString CaminhoDoNome(const QString& nomeDaMae) const;

    // ---- readers of row `linha` (0-based among the dataset's visible rows)
    QString TextoPrincipal(int linha) const;
    QString TextoSecundario(int linha) const;
    bool ValorDe(int linha, double& v) const;
    QString FormatarNumero(double v) const;
    QString TextoDoValor(double v) const;
    bool DataDe(int linha, QDateTime& d) const;
    QString FormatarData(const QDateTime& d) const;
    QString TextoDaData(int linha) const;
    static QString TextoDataRelativa(const QDateTime& d, const QDateTime& agora);
    static QString TextoDaDuracao(double valor, TUnidadeDuracaoGridCv2 unidade);
    QString TextoDaDuracaoDaColuna(double valor) const { return TextoDaDuracao(valor, FUnidadeDuracao); }
    QStringList Etiquetas(int linha) const;
    bool MarcadoNoCampo(int linha) const;
    QString TextoDaLista(const QString& chave);
    const TRegraGridCv2* RegraDoChip(int linha) const;
    QString ProximoValorDoChip(const QString& gravado) const;
    TColor CorDoCampo(int linha, TColor padrao) const;
    TColor CorDoTile(int linha) const;
    TIconeC IconeDoTile(int linha) const;
    int RaioDoTile(int lado) const;
    static TColor CorDeTextoSobre(TColor fundo);
    Qt::Alignment AlinhamentoEfetivo() const;
    Qt::Alignment AlinhamentoDoTitulo() const;
    QString RotuloEfetivo() const;
    TCacheImagensC* CacheEfetivo() const;
    // The rule engine's view of this column.
    TColunaDeRegrasC ParaRegras() const { return {&FRegras, FFieldName, FTipo == tcAcoes}; }
    // How many lookups reached the list dataset (cache misses).
    int ConsultasDaLista() const { return FConsultasDaLista; }

private:
    void Mudou();
    // Stores a changed value and reports it; an unchanged one does nothing.
    template <typename T>
    void Trocar(T& campo, const T& v)
    {
        if (campo == v)
            return;
        campo = v;
        Mudou();
    }
    void LimparCacheDaLista();
    // The grid's fill or shrink: the width shown, the set one kept.
    friend class TDBGridCv2;
    void AjustarNoLayout(int w)
    {
        FAjusteDoLayout = w - LarguraDefinida();
        Trocar(FWidth, w);
    }

    TDBGridCv2* FGrid;
    TColunaGridCv2* FMae;
    QPointer<dados::ConjuntoDados> FConjunto;
    TTipoColunaGridCv2 FTipo = tcTexto;
    std::unique_ptr<TColunaGridCv2> FSubitem;
    QString FTitulo;
    bool FTituloDefinido = false;
    int FWidth = 64;
    int FAjusteDoLayout = 0;   // what the grid's fill added (negative: its shrink took)
    int FLinhas = 1;
    int FLarguraGuardada = 0;
    int FCasas = 2;
    int FLado = 0;
    int FRaioCanto = -1;
    int FMaximoDeBotoes = 0;
    double FMaximo = 100.0;
    QString FSeparador = QStringLiteral(";");
    TRegrasGridCv2 FRegras;
    TAcoesGridCv2 FAcoes;
    QPointer<dados::ConjuntoDados> FListSource;
    QString FCampoChave, FCampoLista;
    QPointer<TCacheImagensC> FImagens;
    QHash<QString, QString> FTextosDaLista;
    const void* FListaDosTextos = nullptr;
    bool FTipadaPeloCampo = false;
    int FConsultasDaLista = 0;
};

} // namespace mesalto::controles
