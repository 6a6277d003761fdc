#pragma once
// The classic entry's item dialogs as plain rules: add-ons with quantities
// kept in memory, ticked observations, and the typed quantity of an altered
// item. The search of both lists moves to the first row that begins with the
// typed text, ignoring case; it filters nothing.

#include "entrega/dm_entrega.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::entrega {

class TRegrasAcrescimoEntrega {
public:
    struct Linha {
        int CodProduto = 0;
        QString Descricao;
        Currency Preco;
        double Qtd = 0;
    };
    // Every product of type "Acréscimo" or "Produto Baixar", active or not.
    void Carregar(bd::Conexao& c);
    const QVector<Linha>& Linhas() const { return FLinhas; }
    void Mais(int Indice);
    // Never below 0.
    void Menos(int Indice);
    // The first row whose description begins with the text (-1: none).
    int Localizar(const QString& Texto) const;
    // The rows with a quantity above 0.
    QVector<TAcrescimoEscolhidoRest> Escolhas() const;

private:
    QVector<Linha> FLinhas;
};

class TRegrasObservacaoEntrega {
public:
    void Carregar(const QStringList& Observacoes);
    int Quantidade() const { return int(FTextos.size()); }
    const QString& Texto(int i) const { return FTextos[i]; }
    bool Marcada(int i) const { return FMarcadas[i]; }
    void Marcar(int i, bool Valor);
    int Localizar(const QString& Texto) const;
    // The ticked texts in list order.
    QStringList Marcadas() const;

private:
    QStringList FTextos;
    QVector<bool> FMarcadas;
};

// The typed quantity of the alteration dialog: a number above 0 with a comma
// or a point; false with the message otherwise.
bool LerQuantidadeAlteracao(const QString& Texto, double& Quantidade, QString& Mensagem);

} // namespace mesalto::entrega
