/*
 * Holds the records that the loader, the rules and the session share. Choices point at flavours,
 * extras and options by code but at the size by its position, so they make sense only beside the
 * catalogue they were made on. The small methods carry the defaults for labels and limits, so that
 * the rules and the session agree on them.
 */
#pragma once
// What a built-to-order product offers (the catalogue) and what the operator
// chose (the choices). Plain data: the loader fills the catalogue, the wizard
// edits the choices.

#include "plataforma/nucleo/currency.h"

#include <QString>
#include <QVector>

namespace mesalto::montado {

enum TWizardMontadoHost { whMesa, whEntrega, whPDV, whOutro };
// One item that a new pick replaces, several items once each, or a count for each item.
enum TModoSelecaoWizard { msUnico, msMultiplo, msQuantidade };
enum TComportamentoPrecoWizard { cpSubitemPago, cpIncorporado, cpNeutro };
enum TWizardMontadoResultado { wrConfigurado, wrCancelado, wrSemEstrutura };
// The numeric value goes into the identity the session keeps for visited steps.
enum TTipoPassoWizard { tpTamanho, tpSabores, tpGrupo, tpOpcoes, tpObservacao, tpConferir };

// A size is a product of its own: its code becomes the main product of the assembled item.
struct TWizardTamanho {
    int CodProduto = 0;
    QString Descricao;
    Currency Preco;
    int CodTamanho = 0;
    QString NomeTamanho;
    int MaxSabores = 0;
    // "MEDIA" averages the flavour prices.
    QString ModoPrecoMeioMeio;
    QString Rotulo() const;
};

struct TWizardSabor {
    int CodProduto = 0;
    QString Descricao;
    Currency Preco;
    int CodTamanho = 0;
};

struct TWizardItemAdicional {
    int CodProduto = 0;
    QString Nome;
    Currency Preco;
};

struct TWizardGrupo {
    // Links the choices to this group; the same product may sit in two groups with separate
    // quantities.
    int CodProdutoGrupoAdicionais = 0;
    QString NomeGrupo;
    QString Obs;
    QString Tipo;
    int QuantidadeMinima = 0;
    int QuantidadeMaxima = 0;
    bool Obrigatorio = false;
    // Zero or less means every size.
    int CodTamanhoAplicavel = 0;
    TModoSelecaoWizard ModoSelecao = msUnico;
    TComportamentoPrecoWizard Comportamento = cpSubitemPago;
    QVector<TWizardItemAdicional> Itens;
    // Tells a group not read yet from one read and found empty; validation treats the two
    // differently.
    bool ItensCarregados = false;

    QString Titulo() const;
    int MinimoEfetivo() const;
    int MaximoEfetivo() const;
    bool Cobra() const;
};

struct TWizardOpcao {
    int CodOpcoesItens = 0;
    int CodGrupoOpcoes = 0;
    QString Descricao;
};

struct TWizardCatalogo {
    int CodProduto = 0;
    QString Descricao;
    // The price used while no size is chosen.
    Currency Preco;
    int CodGrupo = 0;
    bool EhFachada = false;
    bool OferecerObs = false;
    // Zero leaves the options step out, even with options registered.
    int QtdOpcoes = 0;
    int CodGrupoOpcoes = 0;
    QString TituloOpcoes = QStringLiteral("Opções");
    QVector<TWizardTamanho> Tamanhos;
    QVector<TWizardSabor> Sabores;
    QVector<TWizardGrupo> Grupos;
    QVector<TWizardOpcao> Opcoes;

    int OpcoesExigidas() const;
};

struct TWizardEscolhaAdicional {
    int CodProduto = 0;
    int CodProdutoGrupoAdicionais = 0;
    double Quantidade = 0;
};

struct TWizardEscolhas {
    int IdxTamanho = -1;
    bool MeioMeio = false;
    // Product codes. When the size is itself a flavour, its own code is not meant to be here.
    QVector<int> Sabores;
    QVector<TWizardEscolhaAdicional> Adicionais;
    QVector<int> Opcoes;
    QString Observacao;
    double Quantidade = 1;

    void Limpar();
    double QuantidadeDoItem(int ACodGrupo, int ACodProduto) const;
    bool TemSabor(int ACodProduto) const { return Sabores.contains(ACodProduto); }
    bool TemOpcao(int ACodOpcoesItens) const { return Opcoes.contains(ACodOpcoesItens); }
    void DefinirQuantidadeDoItem(int ACodGrupo, int ACodProduto, double AQuantidade);
    void LimparGrupo(const TWizardGrupo& AGrupo);
    // Neither checks limits: the form does.
    void AlternarSabor(int ACodProduto);
    void AlternarOpcao(int ACodOpcoesItens);
};

struct TPassoWizard {
    TTipoPassoWizard Tipo = tpConferir;
    QString Titulo;
    // Position in the catalogue's Grupos, or -1 for a step that is not a group.
    int IdxGrupo = -1;
};

TModoSelecaoWizard ModoSelecaoDeTexto(const QString& texto);
TComportamentoPrecoWizard ComportamentoPrecoDeTexto(const QString& texto);

// Trimmed and upper-cased on the letters a to z only, so an accented "média"
// stays apart from "MEDIA".
QString ChaveAscii(const QString& texto);

} // namespace mesalto::montado
