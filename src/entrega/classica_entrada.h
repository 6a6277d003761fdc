#pragma once
// Field handling of the two classic entry forms of a delivery or counter
// order (the keyboard form and the older item-line form) and of the product
// search. The forms only bind these; every change of the order goes through
// the delivery routines of the data module.

#include "entrega/dm_entrega.h"
#include "mesa/entrada_lancamento.h"
#include "plataforma/dados/consulta.h"

#include <QString>

namespace mesalto::mesa {
class IPerguntasClassicas;
}

namespace mesalto::entrega {

// One product of the loaded sale catalogue (QListaProduto).
struct TProdutoCatalogo {
    int CodProduto = 0;
    QString CodAlternativo, Descricao, Unidade;
    Currency Preco, PrecoApp;
    bool Achado() const { return CodProduto > 0; }
};

// Looked up without moving the catalogue's cursor.
TProdutoCatalogo ProdutoDoCatalogo(TDMEntrega& DM, int CodProduto);
// By alternative code, ignoring case.
TProdutoCatalogo ProdutoPorCodAlternativo(TDMEntrega& DM, const QString& Codigo);

// A typed number with a decimal comma or point; false for letters and blanks.
bool LerNumeroDigitado(const QString& Texto, double& Valor);
// Quantity × unit price, rounded half away from zero to cents.
Currency TotalDoItem(double Quantidade, Currency Unitario);

// The keyboard entry form: code, chooser, quantity, observation.
class TRegrasEntregaNova {
public:
    explicit TRegrasEntregaNova(TDMEntrega& DM);

    bool UsaCodAlternativo() const { return FAlternativo; }
    const TProdutoCatalogo& Produto() const { return FProduto; }
    double Quantidade() const { return FQuantidade; }
    Currency ValorUnitario() const { return FUnitario; }
    // Empty while no product is chosen.
    QString TextoTotal() const;
    Currency Total() const { return FTotal; }

    // Each change of the code field.
    void CodigoMudou(const QString& Texto);
    // The chooser got a product (leaving it, or the search): quantity 1.
    void Escolher(int CodProduto);
    // What the code field shows for the chosen product.
    QString TextoCodigo() const;
    void Limpar();
    // Entering the quantity sets it to 1; each change recomputes the total;
    // leaving with 0 or less (or letters) sets 1.
    void EntrarQuantidade();
    void QuantidadeMudou(const QString& Texto);
    void SairQuantidade();
    // Launches the chosen product; false with the message when none is
    // chosen, false without one when the routine refused.
    bool Lancar(const QString& Observacao, QString& Mensagem);
    // "B": the product search; true when a product was chosen.
    bool Buscar();
    bool Fechar();
    bool Sair();

private:
    void recalcular();
    TDMEntrega& FDM;
    bool FAlternativo = false;
    TProdutoCatalogo FProduto;
    double FQuantidade = 0;
    Currency FUnitario, FTotal;
};

// How the older form is laid out for the loaded order.
struct TPreparoEntrega {
    QString Tipo;
    bool Entrega = false;
    bool BuscaCliente = false;
    bool NumeroEntrega = false, NumeroEntregaEditavel = false, NumeroBalcao = false, CodigoPedido = false;
    bool ValoresEditaveis = false;
    bool PrecoAppVisivel = false;
    bool CodAlternativo = false;
    bool Ficha = false;
};
TPreparoEntrega PrepararEntrega(TDMEntrega& DM);

// The older item-line form.
class TRegrasEntrega {
public:
    TRegrasEntrega(TDMEntrega& DM, mesa::IPerguntasClassicas* Perguntas, const mesa::TChavesBalanca& Chaves);

    TPreparoEntrega Preparo;
    bool LinhaHabilitada = false;
    QString Cod, CodAlt, Memo;
    int CodProduto = 0;
    QString Unidade;
    double Qtde = 0;
    Currency Unit, Total;
    bool PrecoApp = false;

    void Inserir();
    void CancelarItem() { LinhaHabilitada = false; }
    // Cód. changed: a scale label, a product code, a barcode; true when found.
    bool CodMudou(const QString& Texto);
    enum class TSaidaCodAlt { FocarDescricao, NaoLocalizado, Localizado };
    TSaidaCodAlt SairCodAlt();
    // Leaving Descrição with its key (0: none).
    void SairDescricao(int CodProdutoEscolhido);
    // Typed values; false with the message for letters.
    bool DefinirQtde(const QString& Texto, QString& Mensagem);
    bool DefinirUnit(const QString& Texto, QString& Mensagem);
    bool DefinirTotal(const QString& Texto, QString& Mensagem);
    // Search button; true when a product was chosen.
    bool Pesquisar();
    void EscolherObservacoes();
    // "Gravar": true when the item was launched.
    bool Gravar(QString& Mensagem);
    void Apagar(int Sequencia);
    // The typed delivery number; false with the message when not whole.
    bool SairNumeroEntrega(const QString& Texto, QString& Mensagem);
    void TrocarCliente();
    bool Fechar();
    bool Cancelar();

private:
    void selecionar(const TProdutoCatalogo& p, double Quantidade, Currency Unitario);
    TDMEntrega& FDM;
    mesa::IPerguntasClassicas* FPerguntas;
    mesa::TChavesBalanca FChaves;
};

// The product search of the entry forms.
class TRegrasPesquisaProdutoEntrega {
public:
    explicit TRegrasPesquisaProdutoEntrega(TDMEntrega& DM);
    // codproduto, codalternativoa, descricao, preco, precorevenda.
    dados::Consulta QPesquisa;
    bool Alternativo() const { return FAlternativo; }
    // Prices, type and alternative codes as the order entry; every product.
    void Abrir();
    void Pesquisar(const QString& Texto);
    // The current row's product; 0 with the message on an empty list.
    int Escolher(QString& Mensagem);

private:
    TDMEntrega& FDM;
    bool FAlternativo = false;
};

} // namespace mesalto::entrega

namespace mesalto::entrega {

// The most the order's own observation takes: its column's size, as the
// entity declares it.
int TamanhoObservacaoEntrega();
// The refusal of an order observation longer than that ("A observação da
// entrega tem 612 letras e cabem 500: abrevie para gravar."); empty when it fits.
QString RecusaObservacaoEntrega(const QString& Texto);
// The order's own observation and delivery fee, typed in the entry forms.
// The observation: false with the refusal above, nothing written (nor cut).
bool GravarObservacoesEntrega(TDMEntrega& DM, const QString& Texto, QString& Mensagem);
// The fee, then the order's totals; false for a text that is not money.
bool GravarTaxaEntrega(TDMEntrega& DM, const QString& Texto, QString& Mensagem);

} // namespace mesalto::entrega
