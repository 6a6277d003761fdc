/*
 * Declares the chips card and the small model behind it. Chips typed in by hand live in an owned
 * collection whose items point back to it, and the collection points back to its card, so a change
 * can travel upwards until the card is told. Whatever the source, the chips of the current record
 * end up in one resolved list, from which a single layout is computed; painting, hit testing and
 * the geometry queries share that pair. Both belong to one record at a time, so they must be
 * renewed whenever the element moves to another record.
 */
#pragma once
// Chips card: a card element showing a row (or wrapped block, or column) of
// small rounded chips — the options of an item, the payments of a bill, the
// printers of a product. One element paints every record of a card list, so
// before each paint it resolves the record's chips from one of four sources
// (its own collection, a text field split at a separator, an items dataset
// indexed by a link field, or an event with a 200-key cache), keeps a scroll
// offset per record and lays the chips out again. It never writes data:
// removals, additions and clicks are events the screen handles.

#include "controles/cards/card_base.h"
#include "controles/cards/chips_regras.h"
#include "controles/foundation/ligacao_dados.h"

#include <functional>
#include <memory>
#include <vector>

namespace mesalto::controles {

// Declared ahead because the item stores a pointer to its collection, and the collection one to
// its card, before either class is defined.
class TChipsC;
class TChipsCardC;

// One chip of the card's own collection. It keeps a raw pointer to that collection, so it must not
// outlive it.
class TItemChipC {
public:
    explicit TItemChipC(TChipsC* colecao) : FColecao(colecao) {}

    QString Texto() const { return FTexto; }
    void setTexto(const QString& v);
    QString Chave() const { return FChave; }
    void setChave(const QString& v);
    double Valor() const { return FValor; }
    void setValor(double v);
    TColor Cor() const { return FCor; }
    void setCor(TColor v);
    QString CorTema() const { return FCorTema; }
    void setCorTema(const QString& v);
    bool Habilitado() const { return FHabilitado; }
    void setHabilitado(bool v);
    // A plain field without a setter: storing a pointer here notifies nobody.
    void* Objeto = nullptr;  // the caller's, not owned

    // Copies content between items. The built-in = would also copy FColecao and leave this item
    // reporting to the other item's collection.
    void Assign(const TItemChipC& outro);
    // Hands the chip over as the same value type that TextoFormatado, Marcado and CorDoChip take,
    // so hand-made chips are treated like those from a dataset.
    TChipDadoC Dado() const;

private:
    void Mudou();
    TChipsC* FColecao;
    QString FTexto, FChave, FCorTema;
    double FValor = 0;
    TColor FCor = clDefault;
    bool FHabilitado = true;
};

// Owns its items. The unique_ptr vector makes it non-copyable, hence Assign, and the default null
// owner allows a collection that belongs to no card.
class TChipsC {
public:
    explicit TChipsC(TChipsCardC* dono = nullptr) : FDono(dono) {}
    int Count() const { return int(FItens.size()); }
    // Out of range gives null instead of failing: with 3 items, Items(3) and Items(-1) are both
    // null. The pointer is borrowed; it survives growth of the vector, because only the unique_ptr
    // moves, but not the removal of its item.
    TItemChipC* Items(int i) const { return i >= 0 && i < Count() ? FItens[size_t(i)].get() : nullptr; }
    TItemChipC* Add();
    TItemChipC* Acrescentar(const QString& texto, const QString& chave, TColor cor = clDefault);
    void Carregar(const std::function<void(TChipsC&)>& preencher);
    void CarregarTextos(const QStringList& textos);
    void Delete(int i);
    void Clear();
    int IndexOf(const TItemChipC* item) const;
    void Assign(const TChipsC& outra);
    // Calls nest through a counter, so each one needs its own EndUpdate: two begins and one end
    // leave the counter at 1, still updating.
    void BeginUpdate() { ++FAtualizando; }
    void EndUpdate();
    void Mudou();

private:
    TChipsCardC* FDono;
    std::vector<std::unique_ptr<TItemChipC>> FItens;
    int FAtualizando = 0;
};

// The control base has to come first, since Qt's moc expects the QObject-derived class at the head
// of the list; the wheel interface follows it.
class TChipsCardC : public TControleDeCardC, public IRodaNoCardC {
    Q_OBJECT
public:
    explicit TChipsCardC(QWidget* parent = nullptr);
    ~TChipsCardC() override;

    TChipsC& Chips() { return *FChips; }

    // ---- sources
    mesalto::dados::ConjuntoDados* DataSource() const { return FMaster.Conjunto(); }
    // The dataset of the records themselves. Together with a non-empty CampoTexto it switches the
    // text source on.
    void setDataSource(mesalto::dados::ConjuntoDados* ds);
    mesalto::dados::ConjuntoDados* DataSourceItens() const { return FItensLink.Conjunto(); }
    // The dataset that holds the chips as rows. It counts as a source only while its link is
    // active and CampoVinculo is filled.
    void setDataSourceItens(mesalto::dados::ConjuntoDados* ds);
    mesalto::dados::ConjuntoDados* DataSourceMarcado() const { return FMarcadoLink.Conjunto(); }
    void setDataSourceMarcado(mesalto::dados::ConjuntoDados* ds);
    QString CampoVinculo() const { return FCampoVinculo; }
    void setCampoVinculo(const QString& v);
    QString CampoTexto() const { return FCampoTexto; }
    void setCampoTexto(const QString& v);
    QString CampoCor() const { return FCampoCor; }
    void setCampoCor(const QString& v);
    QString CampoChaves() const { return FCampoChaves; }
    void setCampoChaves(const QString& v);
    QString CampoChave() const { return FCampoChave; }
    void setCampoChave(const QString& v);
    QString CampoMarcado() const { return FCampoMarcado; }
    void setCampoMarcado(const QString& v);
    QString Separador() const { return FSeparador; }
    void setSeparador(const QString& v);  // '' refused

    // ---- look and layout
    bool Quebrar() const { return FQuebrar; }
    void setQuebrar(bool v);
    TOrientacaoChipsC Orientacao() const { return FOrientacao; }
    void setOrientacao(TOrientacaoChipsC v);
    TAlinhamentoChipsC Alinhamento() const { return FAlinhamento; }
    void setAlinhamento(TAlinhamentoChipsC v);
    TFormatoChipC Formato() const { return FFormato; }
    void setFormato(TFormatoChipC v);
    int Decimais() const { return FDecimais; }
    void setDecimais(int v);  // 0..8
    QString Prefixo() const { return FPrefixo; }
    void setPrefixo(const QString& v);
    QString Sufixo() const { return FSufixo; }
    void setSufixo(const QString& v);
    QString TextoVazio() const { return FTextoVazio; }
    void setTextoVazio(const QString& v);
    // Like the other public fields below, this one has no setter, so assigning it does not by
    // itself drop the layout or repaint.
    TColor CorTextoVazio = clDefault;
    bool ItalicoNoVazio = true;
    QString TextoAdicionar() const { return FTextoAdicionar; }
    void setTextoAdicionar(const QString& v);
    TColor CorChip() const { return FCorChip; }
    void setCorChip(TColor c);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int v);  // from −1
    int Espacamento() const { return FEspacamento; }
    void setEspacamento(int v);  // 0..40
    bool MostrarPonto() const { return FMostrarPonto; }
    void setMostrarPonto(bool v);
    bool MostrarRemover() const { return FMostrarRemover; }
    void setMostrarRemover(bool v);
    TMostrarAdicionarC MostrarAdicionar() const { return FMostrarAdicionar; }
    void setMostrarAdicionar(TMostrarAdicionarC v);
    bool AdicionarFixo() const { return FAdicionarFixo; }
    void setAdicionarFixo(bool v);
    bool MostrarTrilho() const { return FMostrarTrilho; }
    void setMostrarTrilho(bool v);
    TExcedenteChipsC Excedente() const { return FExcedente; }
    void setExcedente(TExcedenteChipsC v);
    TEstiloChipsC EstiloChip() const { return FEstiloChip; }
    void setEstiloChip(TEstiloChipsC v);
    int AlturaChip() const { return FAlturaChip; }
    void setAlturaChip(int v);
    int LarguraMinimaChip() const { return FLarguraMinimaChip; }
    void setLarguraMinimaChip(int v);
    // 0 CorFundoChip, 1 CorBordaChip, 2 CorTextoMarcado, 3 CorExcedente,
    // 4 CorFundoExcedente, 5 CorBordaExcedente.
    TColor CorIndexada(int i) const { return i >= 0 && i < 6 ? FCores[i] : clDefault; }
    void setCorIndexada(int i, TColor c);
    bool ExcluirDaColecao = true;
    bool RecarregarAoMudar = true;
    bool ExcedenteAbreLista = false;
    bool RolarComRoda = true;
    bool RolarPorArraste = true;

    // The events start empty, and calling an empty std::function throws, so each must be tested
    // before it is invoked.
    std::function<void(TChipsCardC*, int indice, const QString& chave, const QString& texto)> OnChipClique;
    std::function<void(TChipsCardC*, int indice, const QString& chave, const QString& texto)> OnExcluir;
    std::function<void(TChipsCardC*)> OnAdicionar;
    // Text and colour are passed by reference, so the handler can replace them for display while
    // the key stays fixed.
    std::function<void(TChipsCardC*, int indice, const QString& chave, QString& texto, TColor& cor)> OnPrepararChip;
    std::function<void(TChipsCardC*, int indice, const QString& chave, TChipsC& destino)> OnCarregarChips;
    std::function<void(TChipsCardC*, const QString& chave, int quantos)> OnExcedenteClique;
    // Milliseconds for the wheel's 600 ms window (tests inject their own).
    std::function<quint64()> Relogio;

    // ---- operations
    void Recarregar();
    void Invalidar();
    void Invalidar(const QString& chave);
    // Not const, like the geometry queries below: the answer depends on the current record's chips
    // and on a layout built on demand, so asking may change cached state.
    int Quantidade();
    TChipDadoC ChipDe(int indice);
    QString TextoFormatado(const TChipDadoC& d) const;
    bool Marcado(const TChipDadoC& d) const;
    TColor CorDoChip(const TChipDadoC& d) const;
    int AlturaIdeal();
    int LarguraIdeal();
    int Visiveis();
    int Escondidos();
    QRect RetanguloExcedente();
    QRect RetanguloChip(int indice);
    QRect RetanguloRemover(int indice);
    QRect RetanguloAdicionar();
    QRect RetanguloFaixa();
    bool TextoExcedenteCabe();
    int Alcance();
    bool Rolar(int passos);
    bool RolarPor(int delta);
    int Offset();
    void setOffset(int v);
    void Excluir(int indice);
    void AbrirListaDoExcedente();
    bool RolarPelaRoda(int delta);
    bool RodaNoCard(int indice, const QString& chave, int delta) override;
    // Being const, it cannot directly call AlvoDoPonto or the rectangle queries, which are not.
    bool ConsomeClique(const QPoint& p) const override;
    QString AlvoDoPonto(const QPoint& p);
    QString ChaveResolvida() const { return ChaveCard(); }
    int SobIndice() const { return FSobIndice; }
    // The keys whose chips the event cache holds, and the stored offsets.
    int ChavesEmCache() const { return FCache.Quantidade(); }
    bool ChaveEmCache(const QString& chave) const { return FCache.Contem(chave); }
    int OffsetDe(const QString& chave) const { return FOffsets.Ler(chave); }
    // How many times the items index was built.
    int Indexacoes() const { return FIndexacoes; }

    // Called by the collection after a change.
    void ColecaoMudou();

protected:
    bool PrepararContexto() override;
    // Decided by the overflow mode alone: ecResumir gives gaNoDown, any other mode, such as the
    // default ecRolar, gives gaNoLimiarClique. RolarPorArraste is not consulted, so switching it
    // off leaves the anchor as it was.
    TAncoraGestoC AncoraDoGesto() const override { return FExcedente == ecResumir ? gaNoDown : gaNoLimiarClique; }
    void Pintar(QPainter& p) override;
    void PintarCard(QPainter& p) override;
    void Escalar(int m, int d) override;
    void Click() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString ChaveDoRegistro(int indice, const QString& chaveContexto) const;
    void Resolver(int indice, const QString& chave, bool forcado);
    void ConstruirIndice();
    TChipsDadosC CarregarPeloEvento(int indice, const QString& chave);
    // Asks only that a dataset be assigned, not that it be active, whereas ModoItens does ask for
    // an active link. Both can be true at once, so the order in which they are tested matters.
    bool ModoTexto() const { return DataSource() && !FCampoTexto.isEmpty(); }
    bool ModoItens() const { return FItensLink.Ativa() && !FCampoVinculo.isEmpty(); }
    void GarantirLayout();
    // Takes the strip and chip height as parameters and is const, so an input can be prepared for
    // other sizes without disturbing the stored layout.
    TEntradaLayoutChipsC EntradaDoLayout(const QRect& AFaixa, int AAlturaChip) const;
    int LarguraDoTextoNoChip(int ALarguraChip) const;
    // Only lowers the flag: nothing is recomputed or repainted, and FLayout keeps its old
    // rectangles. Call GarantirLayout before reading them.
    void InvalidarLayout() { FLayoutValido = false; }
    void ResolucaoInvalida();
    void Repintar();
    int AlturaDoChip() const;
    int LarguraDoChip(const TChipDadoC& d) const;
    int LarguraDoExcedente(int n) const;
    int LarguraDoAdicionar() const;
    int ExtensaoDoVazio() const;
    // One letter away from MostrarAdicionar(), which returns the configured mode; this one gives a
    // yes or no.
    bool MostraAdicionar() const;
    QRect Faixa() const;
    void InvalidarNoPai(const QRect& r);
    quint64 Agora() const;
    // Stores a value and tells whether it differed, so a setter can skip needless work. With
    // FEspacamento at 6, passing 6 returns false and passing 8 stores it and returns true. Both
    // arguments must have exactly the same type, or T cannot be deduced.
    template <class T> bool Trocar(T& campo, const T& valor)
    {
        if (campo == valor) return false;
        campo = valor;
        return true;
    }

    std::unique_ptr<TChipsC> FChips;
    TLigacaoDadosC FMaster, FItensLink, FMarcadoLink;
    QPair<bool, int> FAssinaturaMaster{false, -1};
    QString FCampoVinculo, FCampoTexto, FCampoCor, FCampoChaves, FCampoChave, FCampoMarcado;
    QString FSeparador = QStringLiteral("|");
    bool FQuebrar = false;
    TOrientacaoChipsC FOrientacao = coHorizontal;
    TAlinhamentoChipsC FAlinhamento = apPadrao;
    TFormatoChipC FFormato = fcTexto;
    int FDecimais = 2;
    QString FPrefixo, FSufixo, FTextoVazio, FTextoAdicionar;
    TColor FCorChip = clDefault;
    int FRaioCanto = -1;
    int FEspacamento = 6;
    bool FMostrarPonto = true, FMostrarRemover = true, FAdicionarFixo = false, FMostrarTrilho = true;
    TMostrarAdicionarC FMostrarAdicionar = maQuandoVazio;
    TExcedenteChipsC FExcedente = ecRolar;
    TEstiloChipsC FEstiloChip = esChipSuave;
    int FAlturaChip = 0, FLarguraMinimaChip = 0;
    // Every slot is spelled out because a shorter list would zero-fill the rest instead of using
    // clDefault. CorIndexada has the limit 6 written in, so the two must change together.
    TColor FCores[6] = {clDefault, clDefault, clDefault, clDefault, clDefault, clDefault};

    // Chips of one record only; do not hold references into it across a change of record.
    TChipsDadosC FResolvidos;
    TLayoutChipsC FLayout;
    // The layout fits only the chips it was computed from: reusing a 3-chip layout for a record
    // with 10 would leave seven chips without a place.
    bool FLayoutValido = false;
    double FFatorLayout = 0;
    TCacheChipsC FCache;
    // Kept by key and not in a plain member, because one element serves all records: "A" can stay
    // scrolled to 40 while "B" is at 0. Records with equal keys would share an offset.
    TOffsetsChipsC FOffsets;
    int FIndexacoes = 0;
    // All start false, so the items index has to be built before its first use.
    bool FIndiceValido = false, FIndexando = false, FCarregando = false, FContextoForcado = false;

    // Chip indexes start at 0, so -1 can stand for no chip.
    int FSobIndice = -1;
    bool FSobRemover = false, FSobAdicionar = false, FSobExcedente = false;
    QPoint FPontoPressao;
    // The offset at the press, kept with the press point so that a drag can be measured from its
    // start instead of adding up small moves.
    int FOffsetPressao = 0;
    bool FArrastando = false, FGestoProprio = false, FSuprimirClique = false;
    QString FAlvoPressionado;
    // Unsigned, so elapsed time must be now minus this value; the reverse would wrap to a huge
    // number. With 1000 stored, tick 1500 is 500 ms later, inside the 600 ms window, and tick 1700
    // is outside.
    quint64 FTiqueRoda = 0;
};

} // namespace mesalto::controles
