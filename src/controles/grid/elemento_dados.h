#pragma once
// TElementoDadosC: a card element bound to one dataset through the library's
// dataset link. It owns a theme font, reads its bound field from the dataset's
// current record (inside a card list's replica paint that is the card's own
// record), hides itself when CampoVisivel reads false, and calls
// DadosDoCardMudaram only when its data signature, the dataset's active state
// or the record number changed.

#include "controles/cards/card_base.h"
#include "controles/foundation/ligacao_dados.h"
#include "controles/foundation/paleta.h"

namespace mesalto::controles {

class TElementoDadosC : public TControleDeCardC, protected TLigacaoDadosC {
    Q_OBJECT
public:
    explicit TElementoDadosC(QWidget* parent = nullptr);
    ~TElementoDadosC() override;

    mesalto::dados::ConjuntoDados* DataSource() const { return Conjunto(); }
    void setDataSource(mesalto::dados::ConjuntoDados* ds);
    mesalto::dados::ConjuntoDados* DataSetAtivo() const { return TLigacaoDadosC::DataSet(); }
    QString CampoTexto() const { return FCampoTexto; }
    void setCampoTexto(const QString& nome);
    QString CampoVisivel() const { return FCampoVisivel; }
    void setCampoVisivel(const QString& nome);

    // The bound field of the current record; nullptr when none.
    mesalto::dados::Campo* Field() const;
    bool CampoLigado() const { return Field() != nullptr; }
    bool CampoNulo() const;
    QString TextoDoCampoLigado() const;
    // The text of any field of the current record; empty when missing or NULL.
    QString TextoDe(const QString& nome) const;

    TFonteTemaC& Fonte() { return FFonte; }
    const TFonteTemaC& Fonte() const { return FFonte; }
    // Sets the theme font without marking it touched.
    void AplicarFontePadrao(int tamanho, bool negrito, TColor cor);
    // A font change from code or the user: marks it touched.
    void DefinirFonte(const QFont& f);

    // Compares the signature with the last one and reacts when it changed.
    void VerificarDados();

protected:
    // By default the bound field's text.
    virtual QString AssinaturaDados() const { return TextoDoCampoLigado(); }
    // The default repaints and reflows followers.
    virtual void DadosDoCardMudaram();
    virtual void FonteMudou();
    bool EstaVisivel() const override;
    void Escalar(int m, int d) override;

    void AtivoMudou() override { VerificarDados(); }
    void DadosMudaram() override { VerificarDados(); }
    void Rolou() override { VerificarDados(); }
    void RegistroMudou(int) override { VerificarDados(); }

    TFonteTemaC FFonte;

private:
    QString FCampoTexto, FCampoVisivel;
    QString FUltimaAssinatura;
    bool FUltimoAtivo = false;
    int FUltimoRecNo = -1;
    bool FAssinou = false;
};

} // namespace mesalto::controles
