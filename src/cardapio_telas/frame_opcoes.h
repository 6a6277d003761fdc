#pragma once
// "O que este produto oferece": the option groups a product offers, edited on
// cards beside the item as the ordering app shows it ("Como fica no app").
// The rules are OptionGroupsModel's and PreviewModel's; this frame binds them.

#include "cardapio/galeria_banco.h"
#include "cardapio/opcoes_produto.h"
#include "controles/foundation/cache_imagens.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace mesalto::controles {
class TPanelTituloC;
class TComboC;
class TBotaoC;
class TListaCardsC;
class TEditC;
class TChipC;
} // namespace mesalto::controles

namespace mesalto::cardapio_telas {

class TFrameOpcoesProduto : public QWidget {
    Q_OBJECT
public:
    explicit TFrameOpcoesProduto(bd::Conexao& c, QWidget* parent = nullptr);
    ~TFrameOpcoesProduto() override;

    cardapio::OptionGroupsModel& Modelo() { return *FModelo; }

    void Carregar(int ACodProduto, double APrecoBase);
    // One transaction; errors pass to the host.
    bool Gravar();
    int TotalOferecidos() const { return FModelo->TotalOferecidos(); }
    int ContarAtivosNoBanco(int ACodProduto) { return FModelo->ContarAtivosNoBanco(ACodProduto); }
    int DesativarTodos(int ACodProduto) { return FModelo->DesativarTodos(ACodProduto); }
    QStringList DescreverConfiguracao() const { return FModelo->DescreverConfiguracao(); }
    void setTemFamiliaForcado(bool v) { FModelo->setTemFamiliaForcado(v); }

    // The host's cache serves the preview's photos through this frame's loader.
    void UsarCacheImagens(controles::TCacheImagensC* cache);
    controles::TCacheImagensC* CacheDeFotos() { return FCacheHospedeiro ? FCacheHospedeiro.data() : &cacheFotosOpc; }

    // Replaceable in tests: the number dialog and the gallery.
    std::function<bool(const QString& titulo, int& valor, int minimo)> PedirNumero;
    std::function<bool(int codProduto, const QString& descricao)> AbrirGaleria;

    // Rebuilds the preview cards, marks, total and notice.
    void MontarPreview();
    void PreencherListaGrupos();
    // The focused group card (-1 when none).
    int CardAtual() const;

    void btnAdicionarGrupoClick();
    void btnRemoverGrupoClick();
    void btnSubirClick();
    void btnDescerClick();
    void lstGruposReordenar(int de, int para);
    void lstPreviewReordenar(int de, int para);
    void lstPreviewCardClick(int linha);
    void qtdOpcMudou(int linha, double valor);
    void fotoOpcClick(int linha);
    // The chosen item of a limit combo ("até" or "mín"), "digitar..." asking for the number.
    void cbCardLimiteMudou(int indice);
    void cbCardMinMudou(int indice);
    void cbCardModoMudou(int indice);
    void cbCardTamMudou(int indice);
    void chipCardObrigMudou(int indice);
    void chipCardPagoMudou(int indice);
    void edCardObsChange(const QString& texto);

    // Where the stepper's minus and plus sit on a preview card (content coordinates).
    QRect RetanguloMenos(int linha) const;
    QRect RetanguloMais(int linha) const;
    QRect RetanguloFoto(int linha) const;

    controles::TPanelTituloC* pnGrupos = nullptr;
    controles::TComboC* cbNovoGrupo = nullptr;
    controles::TBotaoC *btnAdicionarGrupo = nullptr, *btnRemoverGrupo = nullptr, *btnSubir = nullptr,
                       *btnDescer = nullptr;
    controles::TListaCardsC* lstGrupos = nullptr;
    QLabel* lblCardNome = nullptr;
    QLabel* lblCardOpcoes = nullptr;
    controles::TEditC* edCardObs = nullptr;
    controles::TComboC *cbCardModo = nullptr, *cbCardMin = nullptr, *cbCardLimite = nullptr, *cbCardTam = nullptr;
    controles::TChipC *chipCardObrig = nullptr, *chipCardPago = nullptr;
    controles::TPanelTituloC* pnPreview = nullptr;
    controles::TListaCardsC* lstPreview = nullptr;
    QLabel* lblTotalPreview = nullptr;
    QLabel* lblAvisoPreview = nullptr;

private:
    void prepararCardGrupo(int indice);
    void desenharPreview(QPainter& p, const QRect& r, int linha);
    void atualizarRodapePreview();
    void aposEdicao();
    void focarCard(int card);
    void carregarFotos(const QStringList& chaves, controles::TDestinoImagensC& destino);
    int escolherValor(controles::TComboC* combo, const QString& prefixo, int menor, const QString& titulo);

    bd::Conexao& m_c;
    std::unique_ptr<cardapio::OptionGroupsModel> FModelo;
    controles::TCacheImagensC cacheFotosOpc;
    QPointer<controles::TCacheImagensC> FCacheHospedeiro;
    std::unique_ptr<cardapio::TFonteMiniaturasDonoC> FFotos;
    bool FPreparando = false;
};

} // namespace mesalto::cardapio_telas
