/*
 * Turns the records of a dataset into gallery tiles and hands changes to callbacks set by the
 * owner. A setter that changes the source, the cache or a field name schedules a refresh;
 * CarregarItens then walks the records and stores each id as text, which is both the item's
 * identity and its key in the thumbnail cache. Adding and deleting invalidate that key once the
 * owner reports success, so an outdated picture is not shown under the same id.
 */
#include "controles/cards/galeria_fotos.h"

#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/imagem.h"
#include "controles/foundation/visitante_dataset.h"
#include "plataforma/dados/campo.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace mesalto::controles {

TGaleriaFotosC::TGaleriaFotosC(QWidget* parent) : TGaleriaBaseC(parent) { AtualizarBotoes(); }

// Encerrar runs while the fields and overrides of this class still exist; once the base destructor
// starts, virtual calls no longer reach them.
TGaleriaFotosC::~TGaleriaFotosC() { Encerrar(); }

void TGaleriaFotosC::setDataSource(mesalto::dados::ConjuntoDados* ds)
{
    if (FDataSource == ds) return;
    FDataSource = ds;
    AtualizarBotoes();
    AgendarAtualizacao();
}

void TGaleriaFotosC::setImagens(TCacheImagensC* cache)
{
    if (FImagens == cache) return;
    FImagens = cache;
    AgendarAtualizacao();
}

void TGaleriaFotosC::setCampoId(const QString& v)
{
    if (FCampoId == v) return;
    FCampoId = v;
    AgendarAtualizacao();
}

void TGaleriaFotosC::setCampoRotulo(const QString& v)
{
    if (FCampoRotulo == v) return;
    FCampoRotulo = v;
    AgendarAtualizacao();
}

// No refresh is scheduled here or for the quality: both values are read when AdicionarArquivo
// prepares the next file, and photos already stored keep their size.
void TGaleriaFotosC::setLadoMaximoGravado(int v) { FLadoMaximoGravado = std::clamp(v, 32, 4096); }
void TGaleriaFotosC::setQualidadeJpeg(int v) { FQualidadeJpeg = std::clamp(v, 1, 100); }

void TGaleriaFotosC::setMaximoFotos(int v)
{
    if (FMaximoFotos == v) return;
    FMaximoFotos = v;
    // The base reads the limit through MaximoItens, so the buttons are refreshed while the loaded
    // items stay as they are.
    AtualizarBotoes();
}

int TGaleriaFotosC::IdSelecionado() const
{
    bool ok = false;
    const int id = IdentidadeSelecionada().toInt(&ok);
    // An empty or non-numeric identity gives 0, which cannot be a real photo because CarregarItens
    // skips ids below 1.
    return ok ? id : 0;
}

void TGaleriaFotosC::SelecionarId(int id)
{
    if (id > 0) SelecionarIdentidade(QString::number(id));
    else SelecionarIndice(-1);
}

void TGaleriaFotosC::InvalidarMiniatura(int id)
{
    if (FImagens && id > 0) FImagens->Invalidar(QString::number(id));
}

int TGaleriaFotosC::LadoDaMiniatura() const
{
    EscopoFatorCorrente escopo(this, FatorJanelaDe(this));
    using mesalto::controles::Escalar;
    // MiniaturaDe and CarregarMiniaturas both use this side, so the size prepared is the size
    // asked for. With a scale of 1, a ThumbSize of 100 gives 132, 40 is raised to 96 and 300 is
    // cut to 256.
    return std::clamp(ThumbSize() + Escalar(32), Escalar(96), Escalar(256));
}

mesalto::dados::ConjuntoDados* TGaleriaFotosC::DataSetAtivo() const
{
    // A destroyed dataset clears the QPointer and so counts as inactive, just like a closed one.
    return FDataSource && FDataSource->Active() ? FDataSource.data() : nullptr;
}

QString TGaleriaFotosC::SubtextoVazio() const
{
    if (SomenteLeitura()) return QStringLiteral("Somente leitura");
    if (PodeAdicionar()) return QStringLiteral("Arraste arquivos aqui ou clique em Adicionar");
    return MotivoSemAdicao();
}

bool TGaleriaFotosC::PodeAdicionar() const { return OnAdicionarFoto && DataSetAtivo(); }

QString TGaleriaFotosC::MotivoSemAdicao() const
{
    if (PodeAdicionar()) return {};
    if (OnAdicionarFoto) return QStringLiteral("Selecione o registro antes de adicionar fotos.");
    return QStringLiteral("Esta galeria não está ligada a nenhuma tabela (OnAdicionarFoto não foi definido).");
}

void TGaleriaFotosC::CarregarItens(TListaItensGaleriaC& lista)
{
    auto* ds = DataSetAtivo();
    const QString campoId = FCampoId.trimmed();
    // Checked before First, so a missing field leaves both the list and the record position
    // untouched.
    if (!ds || campoId.isEmpty() || !ds->FindField(campoId)) return;
    VisitaDeDados visita = VisitarDadosSemTranca(ds, true, true);
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const mesalto::dados::Campo* campo = ds->FindField(campoId);
        if (!campo || campo->IsNull()) continue;
        const qint64 id = campo->AsInteger();
        // Ids below 1 are left out because IdSelecionado uses 0 for no selection and ExcluirItem
        // and CarregarOriginal refuse them.
        if (id <= 0) continue;
        TItemGaleriaC* item = lista.Adicionar();
        item->Identidade = QString::number(id);
        item->ChaveMiniatura = item->Identidade;
        item->Rotulo = TextoDoCampo(ds, FCampoRotulo, false);
        item->Tag = id;
        item->Hint = item->Rotulo + QStringLiteral(" (duplo clique para ver o original)");
        item->Estado = eiPendente;
    }
}

const TPngImage* TGaleriaFotosC::MiniaturaDe(TItemGaleriaC* item)
{
    if (!item || !FImagens || item->ChaveMiniatura.isEmpty()) return nullptr;
    return FImagens->ImagemDe(item->ChaveMiniatura, LadoDaMiniatura());
}

bool TGaleriaFotosC::CarregarMiniaturas(const QStringList& chaves)
{
    if (!FImagens || chaves.isEmpty()) return false;
    return FImagens->Garantir(chaves, LadoDaMiniatura());
}

bool TGaleriaFotosC::AdicionarArquivo(const QString& nomeArquivo)
{
    if (!OnAdicionarFoto) return false;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    if (!CarregarArquivoReduzido(nomeArquivo, &stream, FLadoMaximoGravado, FQualidadeJpeg)) {
        if (Perguntador().Avisar)
            Perguntador().Avisar(this, QStringLiteral("Não foi possível preparar a imagem:\r\n") + nomeArquivo +
                                           QStringLiteral("\r\n\r\nO arquivo pode estar corrompido ou não ser uma imagem."));
        return false;
    }
    // Writing left the position at the end; without the rewind the owner would read an empty
    // stream.
    stream.seek(0);
    // Starts at 0, so a callback that never sets an id counts as a failed insert.
    int gravado = 0;
    OnAdicionarFoto(this, nomeArquivo, &stream, gravado);
    if (gravado <= 0) return false;
    InvalidarMiniatura(gravado);
    return true;
}

bool TGaleriaFotosC::ExcluirItem(TItemGaleriaC* item)
{
    const int id = item ? int(item->Tag) : 0;
    if (id <= 0 || !OnExcluirFoto) return false;
    // Without a confirmation callback nothing is deleted, since nobody could have agreed to it.
    if (!Perguntador().ConfirmarSimNao ||
        !Perguntador().ConfirmarSimNao(this, QStringLiteral("Excluir esta foto?\r\n") + item->Rotulo +
                                                   QStringLiteral("\r\n\r\nEsta ação não pode ser desfeita.")))
        return false;
    bool ok = false;
    OnExcluirFoto(this, id, ok);
    if (!ok) return false;
    InvalidarMiniatura(id);
    return true;
}

void TGaleriaFotosC::GravarOrdem()
{
    // The owner gets the whole list in its current order, not the single move: tiles shown as 7,
    // 3, 9 arrive as "7", "3", "9".
    if (!OnOrdenarFotos) return;
    QStringList ids;
    for (int i = 0; i < Itens().Quantidade(); ++i) ids << Itens().Item(i)->Identidade;
    OnOrdenarFotos(this, ids);
}

bool TGaleriaFotosC::CarregarOriginal(TItemGaleriaC* item, QImage& destino, QString& erro)
{
    // Cleared first, so a missing item or an id below 1 returns false with an empty message, while
    // the later failures fill one in.
    erro.clear();
    const int id = item ? int(item->Tag) : 0;
    if (id <= 0) return false;
    if (!OnCarregarOriginal) {
        erro = QStringLiteral("Esta galeria não sabe carregar a imagem original (OnCarregarOriginal não foi definido).");
        return false;
    }
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    bool ok = false;
    OnCarregarOriginal(this, id, &stream, ok);
    // An owner that reports success but writes nothing is treated as a failed load.
    if (!ok || stream.size() == 0) {
        erro = QStringLiteral("A imagem não pôde ser carregada do banco.");
        return false;
    }
    stream.seek(0);
    QImage imagem;
    bool grandeDemais = false;
    if (!DecodificarImagem(&stream, imagem, grandeDemais)) {
        QString motivo;
        if (grandeDemais) {
            motivo = QStringLiteral("a imagem passa de %1 pixels").arg(LimitePixelsImagem);
        } else {
            // Qt's words are not the operator's
            motivo = QStringLiteral("o arquivo não é uma imagem que o programa saiba ler");
        }
        erro = QStringLiteral("Não foi possível abrir a imagem: ") + motivo;
        return false;
    }
    // Assigned only after decoding has succeeded, so the caller's image is unchanged on failure.
    destino = imagem;
    return true;
}

} // namespace mesalto::controles
