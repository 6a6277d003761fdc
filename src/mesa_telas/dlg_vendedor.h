#pragma once
// The V2 registration of waiters: the list with search and situation, and
// the form of one waiter (name, user and password, functions, cancelling
// rights, app access and screens, reports, closing report). The stored
// password never reaches the form: an existing waiter saved with the
// password blank keeps the one stored.

#include "mesa_telas/dialogos_v2.h"

#include <QVector>
#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::domain {
class TFuncionario;
}

namespace mesalto::mesa_telas {

// A box of the form and the employee flag it edits.
struct TCaixaVendedorV2 {
    const char* Grupo;
    const char* Nome;
    const char* Texto;
    std::function<bool&(domain::TFuncionario&)> Campo;
    bool PadraoNovo = false;  // on for a new waiter
};
const QVector<TCaixaVendedorV2>& CaixasVendedorV2();

class TRegrasCadastroVendedorV2 {
public:
    enum class TCampo { Nenhum, Nome, Usuario, UsuarioRepetido, Senha };
    // AUsuarioDe: the name of another employee holding exactly that user
    // (empty when none). A blank password is refused only for a new waiter.
    static TCampo Validar(const QString& ANome, const QString& AUsuario, const QString& ASenha, bool ANovo,
                          const std::function<QString(const QString&)>& AUsuarioDe, QString& AAviso);
    // A new waiter's defaults.
    static void PadroesNovo(domain::TFuncionario& AFuncionario);
    // The typed values into the employee. A blank password keeps what is
    // stored; an inactive waiter loses app access; no city takes the issuer's.
    static void Aplicar(domain::TFuncionario& AFuncionario, const QString& ANome, const QString& AUsuario,
                        const QString& ASenha, int AIntervaloHoras, int ACidadeEmitente);
};

// The list's search: trimmed, lower case, without accents.
QString NormalizarBuscaVendedorV2(const QString& ATexto);

struct TLinhaVendedorV2 {
    int CodFuncionario = 0, CodVendedor = 0;
    QString Nome, Usuario, Apoio, Aplicativo, Situacao;
    bool Entregador = false, Administrador = false;
};

class TRegrasListaVendedorV2 {
public:
    enum class TSituacao { Ativos, Inativos, Todos };
    void Carregar(const QVector<TLinhaVendedorV2>& ALinhas) { FLinhas = ALinhas; }
    void DefinirBusca(const QString& ABusca) { FBusca = NormalizarBuscaVendedorV2(ABusca); }
    void DefinirSituacao(TSituacao ASituacao) { FSituacao = ASituacao; }
    QString Busca() const { return FBusca; }
    TSituacao Situacao() const { return FSituacao; }
    bool Passa(const TLinhaVendedorV2& ALinha) const;
    QVector<TLinhaVendedorV2> Visiveis() const;
    QString TextoSituacao(TSituacao ASituacao) const;  // "Ativos 3"
    QString Pill() const;
    QString VazioTitulo(const QString& ABuscaDigitada) const;
    QString VazioDetalhe() const;

private:
    QVector<TLinhaVendedorV2> FLinhas;
    QString FBusca;
    TSituacao FSituacao = TSituacao::Todos;
};

// Every employee with a seller row, inactive ones last.
QVector<TLinhaVendedorV2> LerVendedoresV2(bd::Conexao& AConexao);

class TFCadastroVendedorRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFCadastroVendedorRestV2(bd::Conexao& AConexao, int ACodFuncionario, QWidget* APai = nullptr);
    ~TFCadastroVendedorRestV2() override;
    static int Executar(bd::Conexao& AConexao, int ACodFuncionario);

    controles::TEditC* Nome() const { return FNome; }
    controles::TEditC* Usuario() const { return FUsuario; }
    controles::TEditC* Senha() const { return FSenha; }
    QCheckBox* Caixa(const char* ANome) const;
    QSpinBox* Intervalo() const { return FIntervalo; }
    int CodGravado() const { return FCodGravado; }
    void Gravar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bd::Conexao& FConexao;
    int FCodFuncionario;
    int FCodGravado = 0;
    std::unique_ptr<domain::TFuncionario> FFuncionario;
    controles::TEditC *FNome, *FUsuario, *FSenha;
    QVector<QCheckBox*> FCaixas;
    QSpinBox* FIntervalo;
};

class TFListaVendedorRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFListaVendedorRestV2(bd::Conexao& AConexao, QWidget* APai = nullptr);
    ~TFListaVendedorRestV2() override;
    static void Executar(bd::Conexao& AConexao);

    // The registration form (tests replace it): the code saved, 0 when cancelled.
    std::function<int(int ACodFuncionario)> AbrirCadastro;

    controles::TEditC* Busca() const { return FBusca; }
    QTableWidget* Grade() const { return FGrade; }
    QPushButton* BotaoSituacao(int AIndice) const { return FSituacoes[AIndice]; }
    QLabel* Vazio() const { return FVazio; }
    const TRegrasListaVendedorV2& Regras() const { return FRegras; }
    int CodAtual() const;
    void Carregar(int ACodLocalizar = 0);
    void Alterar();
    void Novo();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Filtrar(int ACodLocalizar);
    bd::Conexao& FConexao;
    TRegrasListaVendedorV2 FRegras;
    controles::TEditC* FBusca;
    QPushButton* FSituacoes[3];
    QTableWidget* FGrade;
    QLabel* FVazio;
};

} // namespace mesalto::mesa_telas
