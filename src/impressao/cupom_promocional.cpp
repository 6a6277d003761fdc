// Promotional coupons.
#include "impressao/consultas_papeis.h"
#include "impressao/guia_entrega.h"
#include "impressao/papeis.h"

#include <QFileInfo>
#include <QImage>

namespace mesalto::impressao {

// Hook filled in by the user interface; the last argument carries the default in and the typed
// text out.
TGancho<bool(const QString&, const QString&, QString&)> DialogoObterCampo{"impressao::DialogoObterCampo"};

// Anything but a whole number counts as 1: " 3 " gives 3, while "abc" and "2,5" give 1. Zero and
// negative numbers pass through.
int QuantidadeCupons(const QString& digitado) {
    bool ok = false;
    const int n = digitado.trimmed().toInt(&ok);
    return ok ? n : 1;
}

PapelPronto MontarCupomPromocional(TDMImpressoesRestV3& dm, int codPedido) {
    PapelPronto p;
    const bd::Resultado r =
        dm.conexao().executar(sql_papeis::QCupomPromocional, {{"codpedido", codPedido}});
    // `dados` owns the set the report points to, so the two must stay together in the returned
    // PapelPronto.
    p.dados.push_back(conjuntoDe(r));
    p.relatorio = dm.Modelo(QStringLiteral("frxCupomPromocional"));
    p.relatorio.registrarConjunto(QStringLiteral("CupomPromocional"), p.dados.back().get());
    p.copias = 1;
    return p;
}

void TImpressoresRestV3::CupomPromocional(int codPedido) {
    CriaDM();
    QString valor = QStringLiteral("1");
    // With no dialog installed the call ends as if the operator had cancelled.
    if (!DialogoObterCampo || !DialogoObterCampo(QStringLiteral("Digite um valor"),
                                                 QStringLiteral("Quantidade de Cupons"), valor)) {
        avisar(QStringLiteral("Operação Cancelada !"));
        return;
    }
    ImprimirCupomPromocional(codPedido, QuantidadeCupons(valor));
}

void TImpressoresRestV3::ImprimirCupomPromocional(int codPedido, int quantidade) {
    TDMImpressoesRestV3& dm = CriaDM();
    PapelPronto p = MontarCupomPromocional(dm, codPedido);

    // Coupons go where the fichas go, with the fichas' logo.
    QString fila = GetImpressorafichaindividual();
    // With no ficha printer set, the counter guide's printer is used.
    if (fila.isEmpty())
        fila = dm.config().guiabalcao;
    const bd::Resultado r =
        dm.conexao().executar(QStringLiteral("SELECT btrim(coalesce(logoficha, '')) FROM "
                                             "configuracao ORDER BY codconfiguracao LIMIT 1"));
    const QString logo = r.linhas() ? r.valor(0, 0).toString() : QString();
    // When the file is missing, the picture of the model stays.
    if (!logo.isEmpty() && QFileInfo(logo).isFile())
        p.relatorio.objeto(QStringLiteral("Picture1")).imagem = QImage(logo);
    if (!DestinoValido(fila, QStringLiteral("Ficha")))
        return;

    // Sends one job per coupon, reusing the report; a quantity of zero or less prints nothing.
    for (int i = 0; i < quantidade; ++i)
        ImprimirPapel(p.relatorio, dm.config().visualizar, fila, 1, m_opcoes.esperaTrabalhoMs,
                      QStringLiteral("o cupom promocional do pedido %1").arg(codPedido));
}

} // namespace mesalto::impressao
