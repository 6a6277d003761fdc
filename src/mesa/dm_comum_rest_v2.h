#pragma once
// Read-only queries the V2 screens of table service, delivery and payment
// share: the touch menu's groups and products, product and group photos, the
// header of a source table, the line being changed, the options of an option
// group and a product's registered remarks. Colours are VCL integers.

#include "plataforma/dados/consulta.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace mesalto::mesa {

// Receives one picture of a batch: the key (a code as text) and its bytes.
using TDestinoFotoV2 = std::function<void(const QString& AChave, const QByteArray& ABytes)>;

// What a failed photo batch means for the later ones of a screen: no more
// photos from this data module (the default), or nothing (the batch is
// dropped and the next one is asked again).
enum class TFalhaFotosV2 { ffDesistir, ffIgnorar };

class TDMComumRestV2 {
public:
    // Pictures above this size are never read.
    static constexpr int TetoFotoBytes = 1048576;

    explicit TDMComumRestV2(bd::Conexao& AConexao);

    dados::Consulta QGrupos, QProdutos, QFotoProduto, QFotoGrupo, QMesaOrigem, QItemAlterar, QOpcoesItem,
        QObsCadastradas;

    void AbrirGrupos();
    // Menu products of a group (0: every group) matching the search: by
    // code, alternative code or a whole barcode element, and (not exact) by
    // description ignoring case and accents.
    void AbrirProdutos(int ACodGrupo, const QString& ABusca, bool AExato);
    void CarregarMesaOrigem(const QString& ANome);
    void CarregarItemAlterar(int ASequencia);
    // Keys that are codes >= 1 are read in one query; a failure is silent.
    // With ffDesistir, after a failed photo query no photo is asked of the
    // database again; with ffIgnorar every batch is asked.
    void CarregarFotosDeProdutos(const QStringList& AChaves, const TDestinoFotoV2& ADestino,
                                 TFalhaFotosV2 AFalha = TFalhaFotosV2::ffDesistir);
    void CarregarFotosDeGrupos(const QStringList& AChaves, const TDestinoFotoV2& ADestino);
    void AbrirOpcoesItem(int ACodGrupo);
    // False (and closed) for a code below 1; else whether a remark exists.
    bool AbrirObsCadastradas(int ACodProduto);

    bool FotosIndisponiveis() const { return FFotosIndisponiveis; }

private:
    void carregarFotos(dados::Consulta& q, const QStringList& AChaves, const TDestinoFotoV2& ADestino,
                       TFalhaFotosV2 AFalha);

    bool FFotosIndisponiveis = false;
};

} // namespace mesalto::mesa
