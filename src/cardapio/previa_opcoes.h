#pragma once
// The item as the ordering app asks for it: one header row per offered
// group and one row per option, with the choices a manager tries out, the
// badges, notices and item total they produce. Choices are never saved; the
// option order changed by dragging is (by the groups editor's save).

#include "cardapio/grupo_opcoes.h"

#include <QHash>

namespace mesalto::cardapio {

class PreviewModel {
public:
    struct Linha {
        int Grupo = -1; // index into the groups
        int Opcao = -1; // -1: the group's header row
    };
    enum class TipoAviso { Nenhum, Alerta, Erro };
    struct Selo {
        bool Visivel = false;
        QString Texto;   // "FALTA %d" or "OK"
        bool Falta = false;
    };

    // `grupos` is the editor's list (catalogue entries and offered groups).
    explicit PreviewModel(std::vector<TGrupoOpcaoC>& grupos) : m_grupos(grupos) {}

    void setPrecoBase(double v) { m_precoBase = v; }
    double PrecoBase() const { return m_precoBase; }
    // Forgets every choice and quantity (another product loaded).
    void LimparEscolhas();
    // Rebuilds the rows from the offered groups, then total and notice.
    void MontarPreview();

    const QList<Linha>& Linhas() const { return m_linhas; }
    bool EhCabecalho(int linha) const;
    static QString Chave(const TGrupoOpcaoC& g, const TItemOpcaoC& o);
    // Chosen options (one/several) or the rounded quantities (a half goes to
    // the even neighbour).
    int Contagem(int grupo) const;
    Selo SeloDe(int linha) const;
    bool Marcado(int linha) const;
    double Quantidade(int linha) const;
    // "+ R$ 2,00" for a paid option above 0, else "grátis".
    QString PrecoTexto(int linha) const;

    // A click on an option of a one/several group; refused over the maximum.
    void Clicar(int linha);
    // A stepper change; returns the quantity kept (lowered to the maximum).
    double MudarQuantidade(int linha, double valor);
    // Dragging an option within its group; true when it moved.
    bool Reordenar(int de, int para);
    // The group starts over with no choice in its new mode.
    void MudouModo(int grupo);

    double Total() const { return m_total; }
    QString TextoTotal() const;
    const QString& Aviso() const { return m_aviso; }
    TipoAviso Tipo() const { return m_tipoAviso; }

private:
    bool valida(int linha) const { return linha >= 0 && linha < m_linhas.size(); }
    void avisoRegra(const TGrupoOpcaoC& g);
    void limparAviso();
    void calcularTotal();

    std::vector<TGrupoOpcaoC>& m_grupos;
    double m_precoBase = 0;
    QList<Linha> m_linhas;
    QHash<QString, bool> m_escolhas;
    QHash<QString, double> m_qtds;
    double m_total = 0;
    QString m_aviso;
    TipoAviso m_tipoAviso = TipoAviso::Nenhum;
};

} // namespace mesalto::cardapio
