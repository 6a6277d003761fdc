#pragma once
// Photos of products and groups in the shared table `imagem`: the images of
// one owner (list, thumbnails, full image, add, delete, reorder) and the first
// image of many owners at once. The database keeps the owner's count and main
// photo columns itself; see the upgrade step that creates the table.

#include "plataforma/bd/conexao.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace mesalto::cardapio {

// Names an image table and its columns. Built only by Polimorfica, so every
// table and column name is the program's own, never input.
struct TMapaImagensC {
    QString Tabela;
    QString ColunaId;
    QString ColunaFoto;
    QString ColunaPosicao;       // empty: the table keeps no order
    QString ColunaIdentificador; // empty: no label column
    QString ColunaEntidade;      // empty: one kind of owner only
    QString ColunaChave;
    QString Entidade;

    // The map of `imagem` for one owner kind ("produto", "grupo").
    static TMapaImagensC Polimorfica(const QString& AEntidade);
    // "A.entidade = :ent and A.chave = :chave" (no prefix for an empty alias).
    QString FiltroDono(const QString& Apelido) const;
    void LigarParamsDono(bd::Parametros& p, int AChave) const;
    // The first missing piece, empty when the map is usable.
    QString Problema() const;
};

// One owner's images, the store behind the gallery.
class TFonteImagensBancoC {
public:
    struct Foto {
        int id = 0;
        int posicao = 1;
        QString identificador;
        qint64 bytes = 0;
    };
    using Lote = QList<QPair<QString, QByteArray>>; // thumbnail key -> bytes

    TFonteImagensBancoC(bd::Conexao* AConexao, TMapaImagensC AMapa);

    const TMapaImagensC& Mapa() const { return FMapa; }
    int ChaveDono() const { return FChaveDono; }
    void setChaveDono(int v) { FChaveDono = v; }
    // Largest image read or written, in bytes.
    int TetoBytes() const { return FTetoBytes; }
    void setTetoBytes(int v) { FTetoBytes = v; }

    // Connection, a usable map and an owner key above 0.
    bool Pronta() const;

    // The owner's photos, first to last; empty when not ready.
    QList<Foto> Listar() const;
    // Bytes of the asked ids (keys as decimal texts) within the ceiling.
    Lote CarregarLote(const QStringList& Chaves) const;
    // The whole stored image, without ceiling; false when absent.
    bool CarregarOriginal(int AId, QByteArray& Destino) const;
    // Stores a photo at the end of the owner's queue; 0 when nothing was
    // written (not ready, empty, above the ceiling).
    int InserirBytes(const QByteArray& Fonte);
    bool Excluir(int AId);
    void DefinirPosicao(int AId, int APosicao);
    // Positions 1..n in the given order (ids as texts; a non-number keeps its
    // place), in one transaction.
    void Reordenar(const QStringList& Ids);

    QString SqlListar() const;
    QString SqlLote() const;
    QString SqlOriginal() const;
    QString SqlProximaPosicao() const;
    QString SqlInserir() const;
    QString SqlExcluir() const;
    QString SqlPosicao() const;

private:
    bd::Conexao* FConexao;
    TMapaImagensC FMapa;
    int FChaveDono = 0;
    int FTetoBytes = 1048576;
};

// The first photo within the ceiling of many owners, for lists of cards.
class TFonteMiniaturasDonoC {
public:
    TFonteMiniaturasDonoC(bd::Conexao* AConexao, TMapaImagensC AMapa);
    int TetoBytes() const { return FTetoBytes; }
    void setTetoBytes(int v) { FTetoBytes = v; }
    // Owner key (text) -> bytes, one statement for the whole batch.
    TFonteImagensBancoC::Lote CarregarLote(const QStringList& Chaves) const;
    QString SqlLote() const;

private:
    bd::Conexao* FConexao;
    TMapaImagensC FMapa;
    int FTetoBytes = 2097152;
};

// The database never clears an owner's old photo columns; after the operator
// removed the last photo this does. Returns whether a row was cleared.
bool LimparFotoSemImagens(bd::Conexao& AConexao, const QString& AEntidade, int AChave);

} // namespace mesalto::cardapio
