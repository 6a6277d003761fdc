#pragma once
// Rules of the three item dialogs of the V2 screens: the options picker (a
// given number of options of a group), the surcharge picker (surcharge
// products with quantities) and the kitchen-note editor (registered
// observations plus free text). None writes to the database; the screens
// bind these classes and the callers store what they return.

#include "entrega/dm_entrega.h"
#include "mesa/lancamento_v2.h"
#include "plataforma/dados/consulta.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace mesalto::entrega {

// Colours of the counters (Windows values).
inline constexpr int CorContagemCompleta = 5209390;
inline constexpr int CorContagemMuda = 10720394;

class TRegrasOpcoesItemV2 {
public:
    // A quantity of 0 or less asks one option.
    TRegrasOpcoesItemV2(const QString& ANomeProduto, int ACodGrupo, int AQuantidade);

    int Quantidade() const { return FQuantidade; }
    int CodGrupo() const { return FCodGrupo; }
    const QString& NomeProduto() const { return FNomeProduto; }
    QString Cabecalho() const;
    // The options of the group (code, description, in list order).
    void DefinirOpcoes(const QVector<QPair<int, QString>>& AOpcoes) { FOpcoes = AOpcoes; }
    const QVector<QPair<int, QString>>& Opcoes() const { return FOpcoes; }

    bool Marcado(int ACod) const { return FMarcados.contains(ACod); }
    // Ticks or unticks; at the limit nothing is added and AAviso gets the notice.
    void Alternar(int ACod, QString& AAviso);
    const QVector<int>& Marcados() const { return FMarcados; }

    QString Contador() const;
    int CorContador() const;
    QString TextoConfirmar() const;
    // Enter on the list: the focused option is ticked when the count is not
    // reached; true when the count is then reached (or the group has no
    // options), so Enter never skips an option the item asks for. Else
    // AAviso says what is missing.
    bool EnterNaLista(int AIndiceFoco, QString& AAviso);
    // One record per marked option, in marking order.
    QVector<mesa::TOpcaoItemRestV2> Resultado() const;

private:
    QString FNomeProduto;
    int FCodGrupo, FQuantidade;
    QVector<QPair<int, QString>> FOpcoes;
    QVector<int> FMarcados;
};

// One surcharge product on offer.
struct TAcrescimoOfertadoV2 {
    int CodProduto = 0;
    QString Descricao;
    Currency Preco;
    QString PrecoTexto;
};

class TRegrasAcrescimoEntregaV2 {
public:
    explicit TRegrasAcrescimoEntregaV2(const QString& ANomeProduto) : FNomeProduto(ANomeProduto) {}
    // Every product of type "Acréscimo" or "Produto Baixar", by description.
    static QVector<TAcrescimoOfertadoV2> Carregar(bd::Conexao& AConexao);

    void DefinirLista(const QVector<TAcrescimoOfertadoV2>& ALista) { FLista = ALista; }
    const QVector<TAcrescimoOfertadoV2>& Lista() const { return FLista; }
    const QString& NomeProduto() const { return FNomeProduto; }

    // 0 or less removes the product from the choice.
    void DefinirQuantidade(int ACodProduto, double AQuantidade);
    double QuantidadeDe(int ACodProduto) const { return FQtdPorCodigo.value(ACodProduto, 0); }
    // In list order.
    QVector<TAcrescimoEscolhidoRest> Escolhidos() const;
    QString Selo() const;
    QString TextoConfirmar() const;

private:
    QString FNomeProduto;
    QVector<TAcrescimoOfertadoV2> FLista;
    QMap<int, double> FQtdPorCodigo;
};

class TRegrasObservacaoItemV2 {
public:
    // AMaximo: the free text's length limit (none when 0 or less).
    TRegrasObservacaoItemV2(const QString& ANomeProduto, int AMaximo) : FNomeProduto(ANomeProduto), FMaximo(AMaximo) {}
    // The product's registered observations (trimmed, blank ones left out, by code).
    static QStringList Registradas(bd::Conexao& AConexao, int ACodProduto);

    // Splits the given note at every comma: parts equal to a registered
    // observation (ignoring case) mark it once; the rest goes to the free text.
    void Dividir(const QStringList& ARegistradas, const QString& ATexto);
    const QStringList& RegistradasLista() const { return FRegistradas; }
    const QString& TextoLivre() const { return FLivre; }
    void DefinirTextoLivre(const QString& ATexto);
    int Maximo() const { return FMaximo; }

    bool Marcada(int AIndice) const { return FMarcadas.contains(AIndice); }
    void Alternar(int AIndice);
    QString Selo() const;
    int CorSelo() const { return FMarcadas.isEmpty() ? CorContagemMuda : CorContagemCompleta; }
    // Marked ones in marking order, then the free text, joined with ", ".
    QString Compor() const;

private:
    QString FNomeProduto;
    int FMaximo;
    QStringList FRegistradas;
    QVector<int> FMarcadas;
    QString FLivre;
};

} // namespace mesalto::entrega
