#pragma once
// Rules of the neighbourhood screens: the list with its customers and
// spellings, the editor, the group fee change and the suggestions taken from
// the customers' addresses. Widgets only bind these.

#include "entrega/taxa_bairro.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::entrega {

// A refusal the operator must read (the screens show what() as it is).
// A neighbourhood's refusal: a sentence of the system.
class ErroBairro : public erros::ErroOperador {
public:
    explicit ErroBairro(const std::string& m) : erros::ErroOperador(FraseDoSistema{QString::fromStdString(m)}) {}
    explicit ErroBairro(const char* m) : ErroBairro(std::string(m)) {}
};

// "R$ 1.234,50"
QString TextoTaxaBairro(Currency Taxa);

struct TLinhaBairroV2 {
    int CodBairro = 0;
    QString Nome;
    Currency Taxa;
    int Clientes = 0;
    QString Grafias; // "escrito nos clientes: ..." or "nenhum cliente com este bairro ainda"
};

struct TListaBairrosV2 {
    Currency TaxaPadrao;
    QVector<TLinhaBairroV2> Linhas; // registered, by name then code
    int QtdSugestoes = 0;           // customers' keys no neighbourhood has
};

TListaBairrosV2 CarregarListaBairros(bd::Conexao& c);
// Busca is already a key (ChaveBairro of the search text).
bool BairroPassaNaBusca(const TLinhaBairroV2& Linha, const QString& Busca);
// The two lines the empty grid shows.
QStringList TextoListaBairroVazia(const QString& TextoBusca);

// Neighbourhoods whose fee differs from Taxa by less than 0.005.
int QtdBairrosComTaxa(const QVector<TLinhaBairroV2>& Linhas, Currency Taxa);
QString PerguntaReajusteTaxa(int Qtd, Currency Taxa);
bool TaxaMudou(Currency De, Currency Para);
// One UPDATE of every row whose coalesce(taxa, 0) is De (within 0.005); the
// rows changed, 0 without touching the table when Para is De.
int ReajustarTaxaBairros(bd::Conexao& c, Currency De, Currency Para);
QString AvisoReajusteTaxa(int Qtd, Currency De, Currency Para);

QString DetalheExclusaoBairro(int Clientes, Currency TaxaPadrao);
void ExcluirBairro(bd::Conexao& c, int CodBairro);

// Editor.
struct TInfoClientesBairro {
    QString Qtd, QtdTexto, Grafias;
};
TInfoClientesBairro InfoClientesBairro(const QHash<QString, TBairroDosClientes>& DosClientes, const QString& Nome);
QHash<QString, TBairroDosClientes> BairrosDosClientesPorChave(bd::Conexao& c);

enum class TCampoBairro { cbNenhum, cbNome, cbTaxa };
struct TValidacaoBairro {
    TCampoBairro Campo = TCampoBairro::cbNenhum;
    QString Mensagem;
    bool JaExiste = false; // the name's seal "JÁ EXISTE"
    bool ok() const { return Campo == TCampoBairro::cbNenhum; }
};
// The registered neighbourhood with the key of Nome and another code; null
// when none.
const TBairroCadastrado* NomeJaCadastrado(const QVector<TBairroCadastrado>& Cadastrados, int CodBairro,
                                           const QString& Nome);
TValidacaoBairro ValidarBairro(const QVector<TBairroCadastrado>& Cadastrados, int CodBairro, const QString& Nome,
                               Currency Taxa);
// Inserts (CodBairro 0) or updates; the key is checked again under an
// advisory lock so that two terminals cannot register one neighbourhood
// twice. ErroBairro on a refusal.
int GravarBairroV2(bd::Conexao& c, int CodBairro, const QString& Nome, Currency Taxa);
// Inside the caller's transaction: takes the neighbourhood lock and checks
// the name again against what is registered now. ErroBairro on a refusal.
void ConferirBairroTravado(bd::Conexao& c, int CodBairro, const QString& Nome, Currency Taxa);

// Suggestions.
struct TSugestaoBairro {
    QString Chave, Nome, Grafias; // Grafias "escrito como: ..."
    int Clientes = 0;
};
QVector<TSugestaoBairro> SugestoesBairro(bd::Conexao& c);
QString TextoBotaoCadastrarSugestoes(int Marcados);
// Inserts every name with the fee in one transaction; all or nothing.
int CadastrarSugestoesBairro(bd::Conexao& c, const QStringList& Nomes, Currency Taxa);

// The size of cliente.bairro (a test holds it to the entity's declaration).
constexpr int TamanhoBairroCliente = 60;
struct TCorrecaoBairro {
    bool Prosseguir = false; // false: stop (Erro says why, empty: nothing to do)
    QString Erro;
    QString NovoNome, Pergunta, Detalhe;
};
TCorrecaoBairro PrepararCorrecaoBairro(const QVector<TBairroCadastrado>& Cadastrados, const TSugestaoBairro& Linha,
                                       const QString& Digitado);
int CorrigirBairroClientes(bd::Conexao& c, const QString& Chave, const QString& NovoNome);
QString AvisoCorrecaoBairro(int Qtd, const QString& NovoNome);

} // namespace mesalto::entrega
