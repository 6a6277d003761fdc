#pragma once
// The classic table screens' small routines: percentage surcharge and
// discount on a line, the number of people, the message box with free
// button captions, cancelling and closing a table with the classic texts,
// telephone formatting and the alternative product code. Also the rules of
// the classic customer, reason and option dialogs. Questions go through
// IPerguntasClassicas (the screens install the real boxes, tests a fake).

#include "domain/entidades/catalogo.h"
#include "mesa/autorizacao.h"
#include "orm/entidade.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa {

class TController_Mesa;
class IDialogosLegadoRest;

enum class TTipoCampoClassico { tcString, tcInteger, tcDouble };

// The cancel reason as stored: "(Nome) motivo" when someone authorised, else
// the reason alone; both trimmed. Table and delivery cancels share it.
QString MotivoComAutorizador(const QString& ANome, const QString& AMotivo);
enum class TTipoDlgMelhorado { Confirmacao, Aviso, Erro, Informacao };

// A product sharing an alternative code.
struct TProdutoAlternativo {
    int CodProduto = 0;
    QString Descricao;
    double Preco = 0;
};

class IPerguntasClassicas {
public:
    virtual ~IPerguntasClassicas() = default;
    // A notice closed with ESC.
    virtual void Mensagem(const QString& Texto) = 0;
    // Yes/no; ANaoPrimeiro puts "Não" first (the focus on no).
    virtual bool SimNao(const QString& Texto, bool ANaoPrimeiro = false) = 0;
    // A typed value; false when cancelled.
    virtual bool ObterCampo(const QString& Titulo, const QString& Rotulo, TTipoCampoClassico Tipo,
                            QString& Texto) = 0;
    virtual TDadosLiberacaoUsuario PedirLiberacaoUsuario(TCTipoUsuario Tipo) = 0;
    virtual bool SenhaAdministrador(TCTipoUsuario Tipo) = 0;
    // The box of DlgMelhorado: the 1-based position of the pressed button,
    // 0 when closed from the title bar.
    virtual int MostrarDlgMelhorado(const QString& Mensagem, TTipoDlgMelhorado Tipo, const QString& Titulo,
                                    const QStringList& Opcoes) = 0;
    // Several products share the alternative code: the chosen one, 0 for none.
    virtual int EscolherCodAlternativo(const QString& Codigo, const QVector<TProdutoAlternativo>& Produtos) = 0;
};

// ---- Telephone, message box.
QString FormatarTelefoneRestaurante(const QString& ATelefone);
// Unknown words give the information box.
TTipoDlgMelhorado TipoDlgMelhorado(const QString& ATipo);
// Button results: 1 Yes, 2 No, 3 OK, 4 Cancel (also the title bar), 5 Abort,
// 6 Retry, 7 Ignore, 8 All, 9 NoToAll, 10 YesToAll.
// std::invalid_argument for an option count outside 1..10.
int DlgMelhorado(IPerguntasClassicas& APerguntas, const QString& AMensagem, const QString& ATipo,
                 const QString& ATitulo, int AQtdOpcoes, const QStringList& AOpcoes);

// ---- Table routines.
class TUtilidadesClassicas {
public:
    TUtilidadesClassicas(TController_Mesa& AControlador, IPerguntasClassicas& APerguntas,
                         IDialogosLegadoRest* ADialogos = nullptr)
        : m(AControlador), p(APerguntas), d(ADialogos) {}

    void AcrescimoPercentualItem(int ASequencia);
    void DescontoPercentualItem(int ASequencia);
    void InformarNumPessoas(int ACodPedido);
    bool CancelarMesaLegado(int ACodMesa, int ACodPedido = 0);
    bool FecharMesaLegado(int ACodMesa, int ACodPedido);
    int SelecionarCodAlternativo(const QString& ACodigo);

private:
    void percentual(int ASequencia, bool ADesconto);

    TController_Mesa& m;
    IPerguntasClassicas& p;
    IDialogosLegadoRest* d;
};

// The products whose alternative code is exactly ACodigo (case matters).
QVector<TProdutoAlternativo> ProdutosCodAlternativo(bd::Conexao& AConexao, const QString& ACodigo);

// ---- Customer lookup with credit.
struct TClienteLimite {
    int CodigoFicha = 0, CodCliente = 0;
    QString RazaoSocialNome, CnpjCpf, Telefone, Observacao;
    bool Bloqueado = false;
    double Limite = 0, Disponivel = 0;
    QString Situacao() const { return Bloqueado ? QStringLiteral("Bloqueado") : QStringLiteral("Ativo"); }
};
// Every customer by name; Disponivel = limit minus the unpaid receivables
// (a negative or missing sum counts as 0).
QVector<TClienteLimite> ConsultarLimiteClientes(bd::Conexao& AConexao);
// The first row whose text begins with ATexto, ignoring case; -1 when none.
template <class T, class F>
int LocalizarPorInicio(const QVector<T>& ALista, const QString& ATexto, F ACampo) {
    for (int i = 0; i < ALista.size(); ++i)
        if (ACampo(ALista[i]).startsWith(ATexto, Qt::CaseInsensitive))
            return i;
    return -1;
}

// ---- Options of a product.
struct TOpcaoMarcavel {
    int CodOpcoesItens = 0, CodGrupoOpcoes = 0;
    QString Descricao;
    bool Marcado = false;
};
struct TGrupoOpcoesProduto {
    int QtdOpcoes = 0, CodGrupoOpcoes = 0;
};
TGrupoOpcoesProduto GrupoOpcoesProduto(bd::Conexao& AConexao, int ACodProduto);
QVector<TOpcaoMarcavel> OpcoesDoGrupo(bd::Conexao& AConexao, int ACodGrupoOpcoes);

class TRegrasOpcoesProduto {
public:
    enum class TConfirmacao { Aceitar, PerguntarContinuar, Recusar };

    explicit TRegrasOpcoesProduto(int AQtdOpcoes) : FQtd(AQtdOpcoes) {}
    QString StrOpcao() const;
    QString Titulo() const;
    // What "Confirmar" does with ATicados rows ticked; ATexto: the question or refusal.
    TConfirmacao Confirmar(int AMarcados, QString& ATexto) const;

private:
    int FQtd;
};
// The ticked rows, in grid order.
orm::ListaEntidades<domain::TOpcoesItens> OpcoesMarcadas(const QVector<TOpcaoMarcavel>& AOpcoes);
QString GetObsOpcoes(const orm::ListaEntidades<domain::TOpcoesItens>* AOpcoes, bool AQuebrarLinha);

// ---- Official cancellation reasons: lines "code=description".
struct TMotivosPlataforma {
    QStringList Codigos, Descricoes;
    static TMotivosPlataforma Ler(const QStringList& AMotivos);
};

// ---- Quick customer registration.
struct TClienteRapido {
    int CodCliente = 0;
    QString RazaoSocialNome, Logradouro, Numero, Complemento, Bairro, Telefone, CnpjCpf, Observacao;
    QDate Nascimento;
    int CodCidade = 0;
};
TClienteRapido CarregarClienteRapido(bd::Conexao& AConexao, int ACodCliente);
// A new customer gets the company's city when none was given.
TClienteRapido NovoClienteRapido(bd::Conexao& AConexao, const QString& ATelefone, const QString& ANome);
// The refusal of the first text longer than its column, as it is stored (in
// upper case), with a sentence naming the field; empty when all fit.
// AColuna: the column of the field at fault.
QString TextoLongoClienteRapido(const TClienteRapido& ACliente, QString* AColuna = nullptr);
// Empty when the customer may be saved, else the message to show: the name
// is required, and no text is longer than its column (nothing is cut).
QString ValidarClienteRapido(const TClienteRapido& ACliente, QString* AColuna = nullptr);
// Empty when saved (ACliente.CodCliente filled; texts in upper case), else the
// refusal of ValidarClienteRapido, nothing written.
QString GravarClienteRapido(bd::Conexao& AConexao, TClienteRapido& ACliente, QString* AColuna = nullptr);

} // namespace mesalto::mesa
