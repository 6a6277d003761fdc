#pragma once
// A size family built around one product: the facade, the candidate products
// marked as its sizes with the size of each, the checks before each step, the
// review lines, and the save and undo (each one transaction).

#include "cardapio/tamanho.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>
#include <vector>

namespace mesalto::cardapio {

struct TCandidatoTamanho {
    bool Marcado = false;
    int CodProduto = 0;
    QString Descricao;
    double Preco = 0;
    int CodTamanho = 0; // 0: none
    QString NomeTamanho;
};

enum class TTipoLinhaResumo { Neutro, Titulo, Novo, Pendente, Mantido, Removido, Separador };
struct TLinhaResumo {
    TTipoLinhaResumo Tipo;
    QString Texto;
};

class SizeFamilyModel {
public:
    explicit SizeFamilyModel(bd::Conexao& c);

    // Reads the product; a size of another family opens its facade (with a
    // message). False, after its message, when the product or facade is missing.
    bool Iniciar(int ACodProduto);

    int CodProduto = 0;
    int FCodGrupoFachada = 0;
    QString FDescricaoFachada;
    double FPrecoFachada = 0;

    TLookupTamanhos& Tamanhos() { return FTamanhos; }
    void RecarregarTamanhos() { FTamanhos.Recarregar(); }
    QString NomeDoTamanho(int cod) const { return FTamanhos.NomeDe(cod); }

    // "(todos os grupos)" (code 0) then every group by name.
    QList<QPair<QString, int>> GruposDoCombo();

    // Reloads the candidates of the group (0: every group); marks stay, sizes
    // not yet saved are read again from the database.
    void CarregarCandidatos(int codGrupo);
    std::vector<TCandidatoTamanho>& Candidatos() { return FCandidatos; }
    int VinculosExistentes() const { return FVinculosExistentes; }

    // The filter on the description (ignoring case); rows listed in order.
    void setFiltro(const QString& f) { FFiltro = f; }
    const QString& Filtro() const { return FFiltro; }
    QList<int> Visiveis() const;
    bool Filtrado() const { return !FFiltro.trimmed().isEmpty(); }

    struct Contagem {
        int Total = 0, Com = 0, Sem = 0;
    };
    // Over every row, the filter ignored.
    Contagem ContaMarcados() const;
    // "code - description" of another marked row holding the size, else empty.
    QString ProdutoMarcadoComTamanho(int codTamanho, int codAtual) const;
    bool DetectarTamanhosDuplicados(QStringList& conflitos) const;
    QString TextoContador() const;

    struct Rodape {
        bool PodeAvancar = false;
        QString Status;
    };
    Rodape RodapeDoPasso(int passo, bool fachadaConfirmada, int gruposOferecidos) const;
    // The refusal message of leaving a step forward; empty when it may.
    QString RecusaAvanco(int passo, bool fachadaConfirmada) const;

    // The size of row `linha` (0 clears); refused with the message when
    // another marked row holds it.
    bool AplicarTamanho(int linha, int codTamanho, bool avisar);
    void MarcarVisiveis(bool marcado);
    // Marks the row of the product (after it was created) with its size.
    bool MarcarProduto(int codProduto, int codTamanho, const QString& nomeTamanho);

    // The stored situation; `opcoesNoBanco` counts the active option groups.
    void LerSituacaoNoBanco(int opcoesNoBanco);
    bool EraFachada() const { return FEraFachada; }
    int VinculadosNoBanco() const { return FVinculadosNoBanco; }
    int OpcoesNoBanco() const { return FOpcoesNoBanco; }
    bool JaConfigurado() const { return FEraFachada || FVinculadosNoBanco > 0 || FOpcoesNoBanco > 0; }
    QString TextoConfigAtual() const;
    QString TextoDesfazerExplica() const;

    QString TamanhosUtilizadosTexto() const;
    QList<TLinhaResumo> GerarResumo(bool substituir, const QStringList& opcoes) const;
    QList<TLinhaResumo> ResumoDesfazer() const;

    // Links, facade mark and `gravarOpcoes` in one transaction. False (with
    // the message, nothing written) when the facade vanished meanwhile.
    // Database errors pass to the caller with nothing written.
    bool Gravar(bool substituir, const std::function<void()>& gravarOpcoes);
    // Unlinks every size, deactivates the option groups (`desativarOpcoes`)
    // and turns the facade back into an ordinary product, in one transaction.
    void Desfazer(const std::function<void()>& desativarOpcoes);

private:
    bd::Conexao& m_c;
    TLookupTamanhos FTamanhos;
    std::vector<TCandidatoTamanho> FCandidatos;
    QString FFiltro;
    int FVinculosExistentes = 0;
    bool FEraFachada = false;
    int FVinculadosNoBanco = 0;
    int FOpcoesNoBanco = 0;
};

} // namespace mesalto::cardapio
