#pragma once
// The modal photo gallery of one product or group, and the routines the
// screens open it with. True from them means the photos changed: the caller
// invalidates the owner's key in its image cache and repaints.

#include "cardapio/galeria_banco.h"
#include "controles/foundation/cache_imagens.h"

#include <QDialog>
#include <memory>

class QLabel;

namespace mesalto::dados {
class Consulta;
}

namespace mesalto::controles {
class TGaleriaFotosC;
class TBotaoFocoC;
} // namespace mesalto::controles

namespace mesalto::cardapio_telas {

// Makes `dono` the batch loader of `cache`. A cache already serving another
// owner is refused with the wiring error naming `uso` ("galeria", "tela");
// the same owner again is fine. A null cache does nothing.
void PlugarCache(controles::TCacheImagensC* cache, const void* dono, controles::TCacheImagensC::TCarregarLoteEvent carregar,
                 const QString& uso);
// Clears the loader when it is `dono`'s.
void DesplugarCache(controles::TCacheImagensC* cache, const void* dono);

class TFGaleriaImagens : public QDialog {
    Q_OBJECT
public:
    TFGaleriaImagens(bd::Conexao& conexao, const QString& entidade, int chave, const QString& rotulo,
                     QWidget* parent = nullptr);
    ~TFGaleriaImagens() override;

    // Shows the owner's gallery modally; false without a connection, with a
    // blank entity or a key of 0 or less, or when nothing changed.
    static bool Abrir(bd::Conexao* conexao, const QString& entidade, int chave, const QString& rotulo);

    // Reloads the list and the tiles from the database.
    void Recarregar();
    // After the window closed: clears the owner's old photo columns when its
    // last photo was removed; returns whether the photos changed.
    bool Concluir();
    bool Alterou() const { return FAlterou; }

    cardapio::TFonteImagensBancoC& Fonte() { return *FFonte; }
    controles::TGaleriaFotosC* galFotos() const { return FGaleria; }
    controles::TCacheImagensC& cacheGaleria() { return FCache; }
    QLabel* lblAjuda() const { return FAjuda; }

private:
    bd::Conexao& FConexao;
    QString FEntidade;
    std::unique_ptr<cardapio::TFonteImagensBancoC> FFonte;
    std::unique_ptr<dados::Consulta> FLista;
    controles::TCacheImagensC FCache;
    controles::TGaleriaFotosC* FGaleria = nullptr;
    controles::TBotaoFocoC* FFechar = nullptr;
    QLabel* FAjuda = nullptr;
    bool FAlterou = false;
};

// False for a key of 0 or less; else the gallery on the program's connection.
bool AbrirGaleriaImagens(const QString& entidade, int chave, const QString& rotulo);
bool AbrirGaleriaProduto(int codProduto, const QString& descricao);
bool AbrirGaleriaGrupo(int codGrupo, const QString& nome);

} // namespace mesalto::cardapio_telas
