#pragma once
// The rules of the send-products screen, without widgets: the rows' bands,
// the group list, the filter, the marks (kept across filters, cleared after a
// send), the counter and the send button, what each card shows, the
// confirmation and the texts of the batch summary.

#include "integracao/tipos.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace mesalto::entrega {

struct TProdutoEnvioV2 {
    int codproduto = 0;
    QString rotulo, grupo, preco;
    bool inativo = false, no_cardapio = false, bloqueado = false, eh_fachada = false, tem_adicionais = false;
    int cor = 0;
};

struct TCoresEnvioV2 {
    int Sucesso = 0x004F7D2E;
    int Alerta = 0x00005BB8;
    int Erro = 0x002D2DA3;
    int Borda = 0x00E5D4C8;
    int TextoMuted = 0x0070645C;
};

struct TCardEnvioV2 {
    QString LinhaGrupo;
    int CorGrupo = 0;
    QString Destino;
    int CorDestino = 0;
    bool DestinoNegrito = false;
};

// What the summary dialog receives.
struct TResumoEnvioV2 {
    QString Introducao, CabecalhoFalhas;
    QStringList Sucessos, Falhas;
};

class TEnviarProdutosRegras {
public:
    explicit TEnviarProdutosRegras(TCoresEnvioV2 cores = {}) : m_cores(cores) {}

    // New rows: bands coloured, groups listed, marks and filters cleared.
    void Carregar(QList<TProdutoEnvioV2> ALinhas);
    const QList<TProdutoEnvioV2>& Linhas() const { return m_linhas; }
    // "Todos" followed by the distinct group names, sorted.
    QStringList Grupos() const { return m_grupos; }

    // Search text, group index in Grupos() (0: all) and situation (0 all, 1 active, 2 inactive).
    void DefinirFiltro(const QString& ABusca, int AIndiceGrupo, int ASituacao);
    bool FiltroAtivo() const;
    bool Passa(const TProdutoEnvioV2& p) const;
    QList<const TProdutoEnvioV2*> Visiveis() const;

    bool Marcado(int ACodProduto) const { return m_marcas.value(ACodProduto, false); }
    void Marcar(int ACodProduto, bool AMarcado);
    // Only the rows that pass the filter.
    void MarcarTodos(bool AMarcado);
    QList<int> CodigosMarcados() const;
    int QuantidadeMarcados() const { return int(CodigosMarcados().size()); }
    QString Contador() const;
    QString TextoBotaoEnviar() const;
    bool BotaoEnviarHabilitado() const { return QuantidadeMarcados() > 0; }

    TCardEnvioV2 Card(const TProdutoEnvioV2& p) const;

    // Sends the marked products: a notice for no store or nothing marked,
    // nothing when the confirmation is declined (marks kept), else the batch
    // and its summary, and the marks cleared. True when a batch went out.
    bool Enviar(bool ATemLoja, const QString& APlataforma, const std::function<bool(const QString&)>& AConfirmar,
                const std::function<integracao::TResultadoPublicacaoLote(const QList<int>&)>& APublicar,
                TResumoEnvioV2& AResumo, QString& AAviso);
    static QString MensagemConfirmacao(int N, const QString& APlataforma);
    static TResumoEnvioV2 Resumo(const integracao::TResultadoPublicacaoLote& ALote, int N);

private:
    TCoresEnvioV2 m_cores;
    QList<TProdutoEnvioV2> m_linhas;
    QStringList m_grupos;
    QHash<int, bool> m_marcas;
    QString m_busca, m_grupo;
    int m_situacao = 0;
};

} // namespace mesalto::entrega
