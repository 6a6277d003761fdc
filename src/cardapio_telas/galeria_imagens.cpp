/*
 * Runs a modal photo gallery for one owner record, identified by an entity name and a key. The
 * gallery widget reaches the image source only through callbacks wired in the constructor, and the
 * tiles take their bytes from a cache member whose batch loader reads that same source. Once the
 * window closes, Abrir calls Concluir, which does the final clean-up and reports whether photos
 * changed. The two cache routines keep a loader and its owner paired; the window depends on that
 * pairing when it is built and destroyed.
 */
#include "cardapio_telas/galeria_imagens.h"
#include "plataforma/nucleo/frase_operador.h"

#include "controles/cards/botao.h"
#include "controles/cards/galeria_fotos.h"
#include "plataforma/dados/consulta.h"
#include "shell/dm_conexao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIODevice>
#include <QLabel>
#include <QVBoxLayout>
#include <stdexcept>

namespace mesalto::cardapio_telas {

namespace {
// The loader's owner is kept on the cache itself: a std::function cannot say
// whose it is.
const char* const kDono = "mesalto_dono_carregador";
} // namespace

void PlugarCache(controles::TCacheImagensC* cache, const void* dono, controles::TCacheImagensC::TCarregarLoteEvent carregar,
                 const QString& uso)
{
    if (!cache)
        return;
    // A cache without the property reads as 0, a null owner. The refusal below also needs a loader
    // to be present, so an owner mark alone never blocks a new source.
    const auto atual = reinterpret_cast<const void*>(cache->property(kDono).value<quintptr>());
    if (cache->OnCarregarLote && atual != dono)
        throw erros::ErroOperador("PlugarCache: o cache \"{objectname}\" ja esta servindo outra fonte de imagens. Use um TCacheImagensC dedicado para cada {uso}.", {{"objectname", cache->objectName()}, {"uso", uso}});
    cache->OnCarregarLote = std::move(carregar);
    // Loader and owner change together. DesplugarCache compares this mark, so a loader stored
    // without it could not be cleared by its own source.
    cache->setProperty(kDono, QVariant::fromValue(reinterpret_cast<quintptr>(dono)));
}

void DesplugarCache(controles::TCacheImagensC* cache, const void* dono)
{
    // Another owner's loader stays in place, so a late call from a former owner cannot switch off
    // the current one.
    if (!cache || reinterpret_cast<const void*>(cache->property(kDono).value<quintptr>()) != dono)
        return;
    cache->OnCarregarLote = nullptr;
    cache->setProperty(kDono, QVariant());
}

TFGaleriaImagens::TFGaleriaImagens(bd::Conexao& conexao, const QString& entidade, int chave, const QString& rotulo,
                                   QWidget* parent)
    : QDialog(parent), FConexao(conexao), FEntidade(entidade)
{
    setWindowTitle(rotulo.trimmed().isEmpty() ? QStringLiteral("Imagens")
                                              : QStringLiteral("Imagens de %1").arg(rotulo.trimmed()));
    resize(800, 560);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    FFonte = std::make_unique<cardapio::TFonteImagensBancoC>(&conexao, cardapio::TMapaImagensC::Polimorfica(entidade));
    FFonte->setTetoBytes(2097152);
    FFonte->setChaveDono(chave);
    FLista = std::make_unique<dados::Consulta>(conexao);

    FCache.setObjectName(QStringLiteral("cacheGaleria"));
    // The cache limit follows the source's ceiling, converted from bytes: 2097152 / 1024 = 2048
    // KB.
    FCache.setTamanhoMaximoKB(FFonte->TetoBytes() / 1024);
    // The loader has to be in place before Recarregar fills the gallery at the end of the
    // constructor. The cache is a new member with no loader yet, so the owner check cannot refuse
    // it here.
    PlugarCache(&FCache, FFonte.get(),
                [this](controles::TCacheImagensC*, const QStringList& chaves, controles::TDestinoImagensC& destino) {
                    for (const auto& [chave, bytes] : FFonte->CarregarLote(chaves))
                        destino.Definir(chave, bytes);
                },
                QStringLiteral("galeria"));

    FGaleria = new controles::TGaleriaFotosC(this);
    FGaleria->setObjectName(QStringLiteral("galFotos"));
    FGaleria->setTitulo(QStringLiteral("Fotos deste cadastro"));
    FGaleria->setMostrarRotulo(false);
    FGaleria->setLadoMaximoGravado(800);
    FGaleria->setImagens(&FCache);
    FGaleria->setCampoId(QStringLiteral("id"));
    FGaleria->setCampoRotulo(QStringLiteral("identificador"));
    FGaleria->OnAdicionarFoto = [this](controles::TGaleriaFotosC*, const QString&, QIODevice* conteudo, int& gravado) {
        // The device may arrive positioned at its end, and readAll starts at the current position,
        // so it is rewound first.
        conteudo->seek(0);
        gravado = FFonte->InserirBytes(conteudo->readAll());
        if (gravado > 0)
            Recarregar();
    };
    FGaleria->OnExcluirFoto = [this](controles::TGaleriaFotosC*, int id, bool& ok) {
        ok = FFonte->Excluir(id);
        if (ok) {
            // Photos are cached under their id as text. The entry goes before the reload, so the
            // deleted photo's bytes are not kept.
            FCache.Invalidar(QString::number(id));
            Recarregar();
        }
    };
    FGaleria->OnOrdenarFotos = [this](controles::TGaleriaFotosC*, const QStringList& ids) {
        FFonte->Reordenar(ids);
        Recarregar();
    };
    FGaleria->OnCarregarOriginal = [this](controles::TGaleriaFotosC*, int id, QIODevice* destino, bool& ok) {
        QByteArray bytes;
        // The order matters: a null target stops the chain before anything is loaded, and writing
        // zero bytes counts as failure. On success the target is rewound so the reader starts at
        // the first byte.
        ok = destino && FFonte->CarregarOriginal(id, bytes) && destino->write(bytes) > 0;
        if (ok)
            destino->seek(0);
    };
    // The flag is only ever raised, so one change is enough for Concluir to report true.
    FGaleria->OnFotosAlteradas() = [this](controles::TGaleriaBaseC*) { FAlterou = true; };

    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("pnlRodape"));
    rodape->setFixedHeight(48);
    FAjuda = new QLabel(QStringLiteral("Arraste fotos para cá. A primeira da fila é a que aparece no PDV e no aplicativo."),
                        rodape);
    FAjuda->setObjectName(QStringLiteral("lblAjuda"));
    FFechar = new controles::TBotaoFocoC(rodape);
    FFechar->setObjectName(QStringLiteral("btnFechar"));
    FFechar->setTexto(QStringLiteral("Fechar"));
    FFechar->setEstilo(controles::ebSecundario);
    FFechar->setCancel(true);
    FFechar->setFixedSize(110, 32);
    FFechar->OnClick = [this] { close(); };
    auto* lr = new QHBoxLayout(rodape);
    lr->setContentsMargins(12, 6, 12, 6);
    lr->addWidget(FAjuda, 1);
    lr->addWidget(FFechar);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(FGaleria, 1);
    l->addWidget(rodape);

    Recarregar();
}

TFGaleriaImagens::~TFGaleriaImagens()
{
    // Members are still alive in the destructor body, so FFonte still matches the owner recorded
    // in the cache.
    DesplugarCache(&FCache, FFonte.get());
}

void TFGaleriaImagens::Recarregar()
{
    // Remember the selected photo so a reorder keeps it selected.
    const int selecionado = FGaleria ? FGaleria->IdSelecionado() : 0;
    FLista->Close();
    // When the source is not ready the query stays closed, and the gallery is still refreshed from
    // it.
    if (FFonte->Pronta()) {
        FLista->SetSQL(FFonte->SqlListar());
        FLista->ParamByName(QStringLiteral("ent"), FFonte->Mapa().Entidade);
        FLista->ParamByName(QStringLiteral("chave"), FFonte->ChaveDono());
        FLista->Open();
    }
    if (FGaleria) {
        FGaleria->setDataSource(FLista.get());
        FGaleria->Recarregar();
        if (selecionado > 0)
            FGaleria->SelecionarId(selecionado);
    }
}

// Call it while the window object still exists, since it reads the key from FFonte. The flag is
// not reset, so a second call repeats the clean-up.
bool TFGaleriaImagens::Concluir()
{
    if (FAlterou)
        cardapio::LimparFotoSemImagens(FConexao, FEntidade, FFonte->ChaveDono());
    return FAlterou;
}

bool TFGaleriaImagens::Abrir(bd::Conexao* conexao, const QString& entidade, int chave, const QString& rotulo)
{
    if (!conexao || entidade.trimmed().isEmpty() || chave <= 0)
        return false;
    // The window lives on the stack and exec() blocks, so Concluir runs after closing but before
    // destruction.
    TFGaleriaImagens janela(*conexao, entidade, chave, rotulo, QApplication::activeWindow());
    janela.exec();
    return janela.Concluir();
}

bool AbrirGaleriaImagens(const QString& entidade, int chave, const QString& rotulo)
{
    if (chave <= 0)
        return false;
    return TFGaleriaImagens::Abrir(shell::ConexaoDMConexao(), entidade, chave, rotulo);
}

bool AbrirGaleriaProduto(int codProduto, const QString& descricao)
{
    // The entity name becomes the "ent" parameter of the list query, so another word here would
    // list another set of photos.
    return AbrirGaleriaImagens(QStringLiteral("produto"), codProduto, descricao);
}

bool AbrirGaleriaGrupo(int codGrupo, const QString& nome)
{
    return AbrirGaleriaImagens(QStringLiteral("grupo"), codGrupo, nome);
}

} // namespace mesalto::cardapio_telas
