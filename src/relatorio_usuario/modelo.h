#pragma once
// The user list reports of a module: the report row, its columns (taken from
// the list window's grid, plus calculated ones), the filters asked at print
// time and its sort keys. TDMRelatorio holds the designer's operations;
// columns are written as each is changed, the report row when confirmed.

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <vector>

namespace mesalto::relatorio_usuario {

// A refused operation; the message is for the operator.
class ErroRelatorioUsuario : public erros::ErroOperador {
public:
    explicit ErroRelatorioUsuario(const QString& m) : erros::ErroOperador(FraseDoSistema{m}) {}
    QString mensagem() const { return frase(); }
};

struct DadosRelatorio {
    int codrelatorio = 0;
    QString nomerelatorio;
    QString modulo;
    QString orientacao = QStringLiteral("Retrato");
    int numerorelatorio = 0; // above 0: built in, read only
    int tamanhofonte = 10;
    bool zebrado = true;
};

struct CampoRelatorio {
    int codrelatoriocampo = 0;
    int codrelatorio = 0;
    QString campo, caption;
    int posicao = 0;
    bool visivel = false;
    double largura = 0; // 1/96 inch
    bool totalizar = false;
    QString tipocampo;
    QString alinhamento = QStringLiteral("Esquerda");
    QString formula{};
    QString formato = QStringLiteral("Nenhuma");
};

struct FiltroRelatorio {
    int codrelatoriofiltro = 0;
    int codrelatorio = 0;
    QString filtro, campo, caption, valorpadrao, tipocampo;
};

struct OrdenacaoRelatorio {
    int codrelatorioordenacao = 0;
    int codrelatorio = 0;
    QString campo, caption;
    bool decrescente = false;
    int posicao = 0;
};

// A column of the list window's grid, as a new report takes it.
struct ColunaGrade {
    QString campo, titulo, tipocampo; // tipocampo: "TStringField", ...
    bool visivel = true;
    double largura = 64;  // pixels
    bool moeda = false;   // floating-point field shown as currency
};

// Swaps row `codigo` of `tabela` with its neighbour one place up (passo -1)
// or down (+1) among the rows of the same `pai`, as listed (posicao, then
// key). The first up and the last down do nothing; both updates commit
// together; beside a gap only the moved row changes. Names are the program's.
void MoverPosicao(bd::Conexao& c, const QString& tabela, const QString& chave, const QString& pai, int codigo,
                  int passo);

// The formats of a column and the operators a filter offers per kind.
const QStringList& FormatosRelatorio();
QStringList OperadoresFiltro(const QString& tipocampo);

class TDMRelatorio {
public:
    explicit TDMRelatorio(bd::Conexao& c);
    bd::Conexao& conexao() const { return m_c; }

    std::vector<DadosRelatorio> ListaRelatorio(const QString& modulo) const;
    std::optional<DadosRelatorio> Relatorio(int cod) const;
    // All columns by posicao (ties by key); only visible ones with `visiveis`.
    std::vector<CampoRelatorio> Campos(int cod, bool visiveis = false) const;
    std::vector<FiltroRelatorio> Filtros(int cod) const;
    std::vector<OrdenacaoRelatorio> Ordenacoes(int cod) const;

    // A new report: draws its key and writes the grid's columns under it at
    // once; the report row waits for RelatorioGravar.
    int RelatorioNovo(const QString& modulo, const std::vector<ColunaGrade>& grade);
    // Replaces the report's columns (calculated ones too) by the grid's.
    void CarregarCamposRelatorio(int cod, const std::vector<ColunaGrade>& grade);
    // Inserts (novo) or updates the report row with its history. Refuses an
    // empty name and a built-in report.
    void RelatorioGravar(const DadosRelatorio& r, bool novo);
    // A cancelled new report leaves no row behind and gives its key back.
    void RelatorioCancelar(int cod, bool novo);
    // Refuses a built-in report (the message); else nothing.
    void VerificarAlteravel(int cod) const;
    // The report, its children and history in one transaction.
    void RelatorioExcluir(int cod);

    void SobeCampo(int codcampo);
    void DesceCampo(int codcampo);
    void MarcarTodos(int cod);
    void DesmarcarTodos(int cod);
    void ExcluirNaoMarcados(int cod);
    void AlterarCampo(const CampoRelatorio& c); // visible, caption, width, alignment, format, total

    // Calculated column: new (key 0) or changed. The caption must be unique
    // in the report without regard to case.
    int CampoCalculadoGravar(CampoRelatorio c);
    void CampoExcluir(int codcampo);

    // The filter's column must be a filterable column of the report and the
    // operator one its kind offers; caption and kind are copied.
    int FiltroGravar(FiltroRelatorio f);
    void FiltroExcluir(int codfiltro);

    // Only visible, sortable columns; a new ordering goes last.
    int OrdenacaoRelatorioGravar(OrdenacaoRelatorio o);
    void OrdenacaoRelatorioExcluir(int cod);
    void SobeOrdenacao(int codordenacao);
    void DesceOrdenacao(int codordenacao);

private:
    void mover(const QString& tabela, const QString& chave, int codigo, int passo);
    void atualizaSequencia(const QString& tabela, const QString& chave, qint64 sorteada);
    bd::Conexao& m_c;
};

} // namespace mesalto::relatorio_usuario
