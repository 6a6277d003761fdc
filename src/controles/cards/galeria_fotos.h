#pragma once
// TGaleriaFotosC: the gallery bound to a dataset of photo records. One tile
// per record with a positive id, thumbnails from an image cache keyed by the
// id, and four events through which the owner stores an added photo, deletes
// one, stores the order and hands back the full-size image. The control never
// writes the database itself; added files are reduced and re-encoded as JPEG
// before the owner sees them.

#include "controles/cards/galeria.h"
#include "plataforma/dados/conjunto.h"

#include <QPointer>

class QIODevice;

namespace mesalto::controles {

class TCacheImagensC;

class TGaleriaFotosC : public TGaleriaBaseC {
    Q_OBJECT
public:
    explicit TGaleriaFotosC(QWidget* parent = nullptr);
    ~TGaleriaFotosC() override;

    // Store the prepared photo; set gravado to the new record's id (> 0).
    std::function<void(TGaleriaFotosC*, const QString& nomeOrigem, QIODevice* conteudo, int& gravado)> OnAdicionarFoto;
    std::function<void(TGaleriaFotosC*, int id, bool& ok)> OnExcluirFoto;
    // Ids as decimal texts, first to last.
    std::function<void(TGaleriaFotosC*, const QStringList& ids)> OnOrdenarFotos;
    // Write the stored image of id into destino.
    std::function<void(TGaleriaFotosC*, int id, QIODevice* destino, bool& ok)> OnCarregarOriginal;
    // The base's OnItensAlterados and OnItemSelecionado under the photos' names.
    std::function<void(TGaleriaBaseC*)>& OnFotosAlteradas() { return OnItensAlterados; }
    std::function<void(TGaleriaBaseC*)>& OnFotoSelecionada() { return OnItemSelecionado; }

    mesalto::dados::ConjuntoDados* DataSource() const { return FDataSource.data(); }
    void setDataSource(mesalto::dados::ConjuntoDados* ds);
    TCacheImagensC* Imagens() const { return FImagens.data(); }
    void setImagens(TCacheImagensC* cache);
    QString CampoId() const { return FCampoId; }
    void setCampoId(const QString& v);
    QString CampoRotulo() const { return FCampoRotulo; }
    void setCampoRotulo(const QString& v);
    int LadoMaximoGravado() const { return FLadoMaximoGravado; }
    void setLadoMaximoGravado(int v);  // clamped to 32..4096
    int QualidadeJpeg() const { return FQualidadeJpeg; }
    void setQualidadeJpeg(int v);  // clamped to 1..100
    int MaximoFotos() const { return FMaximoFotos; }
    void setMaximoFotos(int v);

    int IdSelecionado() const;
    void SelecionarId(int id);
    void InvalidarMiniatura(int id);
    int LadoDaMiniatura() const;

    QString TituloPadrao() const override { return QStringLiteral("Fotos"); }
    QString NomeDosItens(bool plural) const override { return plural ? QStringLiteral("fotos") : QStringLiteral("foto"); }
    QString TextoVazio() const override { return QStringLiteral("Nenhuma foto cadastrada"); }
    QString SubtextoVazio() const override;
    int MaximoItens() const override { return FMaximoFotos; }
    bool PodeAdicionar() const override;
    QString MotivoSemAdicao() const override;

protected:
    void CarregarItens(TListaItensGaleriaC& lista) override;
    const TPngImage* MiniaturaDe(TItemGaleriaC* item) override;
    bool AdicionarArquivo(const QString& nomeArquivo) override;
    bool ExcluirItem(TItemGaleriaC* item) override;
    void GravarOrdem() override;
    bool CarregarOriginal(TItemGaleriaC* item, QImage& destino, QString& erro) override;
    bool CarregarMiniaturas(const QStringList& chaves) override;

private:
    mesalto::dados::ConjuntoDados* DataSetAtivo() const;

    QPointer<mesalto::dados::ConjuntoDados> FDataSource;
    QPointer<TCacheImagensC> FImagens;
    QString FCampoId;
    QString FCampoRotulo;
    int FLadoMaximoGravado = 420;
    int FQualidadeJpeg = 85;
    int FMaximoFotos = 0;
};

} // namespace mesalto::controles
