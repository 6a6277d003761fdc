#pragma once
// Rules of the integration general settings: what the board shows, which
// local payment form each platform payment kind becomes, the platform
// discount and who prints imported orders.

#include <QString>
#include <QVector>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::entrega {

struct TTipoPagamentoIntegracao {
    QString Rotulo, Coluna;
};
// The ten kinds, in screen order.
const QVector<TTipoPagamentoIntegracao>& TiposPagamentoIntegracao();

struct TFormaDaLista {
    int Codigo = 0;
    QString Texto; // "(nenhuma)" or "%d - %s"
};
// "(nenhuma)" for 0, then every payment form by description.
QVector<TFormaDaLista> FormasPagamentoIntegracao(bd::Conexao& c);
// The entry of the code; 0 ("(nenhuma)") when the list has none.
int IndiceDaForma(const QVector<TFormaDaLista>& Formas, int Codigo);

struct TConfiguracaoGeralIntegracao {
    bool SolicitarEntregador = false, OcultarBalcao = false;
    int RefreshSeg = 10;
    bool EtapaPronto = true, EtapaEmRota = true, EtapaFinalizado = true;
    QVector<int> Formas; // one per TiposPagamentoIntegracao(), 0 = none
    bool DescontoComoPagamento = false;
    int CodFormaDesconto = 0;
    bool ImpressaoLocalIntegrador = false, ImpressaoLocalPainel = false;
};
TConfiguracaoGeralIntegracao LerConfiguracaoGeral(bd::Conexao& c);

// The trimmed text as an integer (0 when not a number).
int RefreshDoTexto(const QString& Texto);
enum class TAbaConfiguracaoGeral { acNenhuma, acGeral, acDesconto };
struct TValidacaoConfiguracaoGeral {
    TAbaConfiguracaoGeral Aba = TAbaConfiguracaoGeral::acNenhuma;
    QString Mensagem, Detalhe;
    bool ok() const { return Aba == TAbaConfiguracaoGeral::acNenhuma; }
};
TValidacaoConfiguracaoGeral ValidarConfiguracaoGeral(const TConfiguracaoGeralIntegracao& Cfg);
// Validated first; everything in one transaction.
void GravarConfiguracaoGeral(bd::Conexao& c, const TConfiguracaoGeralIntegracao& Cfg);

} // namespace mesalto::entrega
