// Delivery labels.
#include "impressao/etiquetas.h"

#include "impressao/consultas_papeis.h"
#include "impressao/saida_cups.h"

#include <QImage>

namespace mesalto::impressao {

// For "Modelo 2 - Uma por item" the mark is found at 0, so depois is 7; the separator is found at
// 8, and the text between them is "2". The separator is searched from depois on, so a " - " ahead
// of the mark does not count.
int NumeroModeloEtiqueta(const QString& modelo) {
    static const QString marca = QStringLiteral("Modelo ");
    static const QString separador = QStringLiteral(" - ");
    const qsizetype ini = modelo.indexOf(marca);
    if (ini < 0)
        return -1;
    const qsizetype depois = ini + marca.size();
    const qsizetype fim = modelo.indexOf(separador, depois);
    if (fim < 0)
        return -1;
    QString digitos;
    // Characters other than 0 to 9 are dropped, not refused: "Modelo n2 - x" gives 2. With no
    // digit left, or too many for an int, toInt fails and the result is -1.
    for (const QChar c : modelo.mid(depois, fim - depois))
        if (c >= u'0' && c <= u'9')
            digitos += c;
    bool ok = false;
    const int n = digitos.toInt(&ok);
    return ok ? n : -1;
}

void TDMEtiquetaRest::ReabrirConfiguracao(bd::Conexao& conexao) {
    const bd::Resultado r = conexao.executar(sql_papeis::QConfiguracaoEtiqueta);
    modeloEtiqueta = r.valor(0, "modeloetiquetaentrega").toString();
    logo = r.valor(0, "logoetiquetarest").toByteArray();
    visualizar = r.valor(0, "visualizarimpressaorestaurante").toBool();
    razaoSocial = r.valor(0, "razaosocial").toString();
    nomeFantasia = r.valor(0, "nomefantasia").toString();
}

PapelPronto TDMEtiquetaRest::Montar(TDMImpressoesRestV3& dm, int codEntrega, int modelo) const {
    PapelPronto p;
    if (modelo != 1 && modelo != 2)
        return p;
    const bd::Resultado r =
        dm.conexao().executar(modelo == 1 ? sql_papeis::QEntregaMod_01 : sql_papeis::QEntregaMod_02,
                              {{"codentrega", codEntrega}});
    if (r.linhas() == 0)
        return p;
    // The paper owns the data set and the report gets only a bare pointer to it, so the two have
    // to stay together until the printing is done.
    p.dados.push_back(conjuntoDe(r));
    p.relatorio = dm.Modelo(modelo == 1 ? QStringLiteral("frxEntregaMod01")
                                        : QStringLiteral("frxEntregaMod02"));
    p.relatorio.registrarConjunto(QStringLiteral("Etiqueta"), p.dados.back().get());
    p.relatorio.definirVariavel(QStringLiteral("razaosocial"), razaoSocial);
    if (!logo.isEmpty())
        p.relatorio.objeto(QStringLiteral("PictureLogo")).imagem = QImage::fromData(logo);
    // Model 1 prints the same page qtdimprimir times, read from the first row: 5 there means five
    // equal labels.
    p.copias = modelo == 1 ? r.valor(0, "qtdimprimir").toInt() : 1;
    return p;
}

void TImpressoresRestV3::ImprimirEtiquetasEntrega(int codEntrega) {
    TDMImpressoesRestV3& dm = CriaDM();
    if (!m_dmEtiqueta)
        m_dmEtiqueta = std::make_shared<TDMEtiquetaRest>();
    // The module is kept between calls, but its settings are read again for each delivery. This
    // has to come before Montar, which uses the logo and the razaoSocial read here.
    m_dmEtiqueta->ReabrirConfiguracao(dm.conexao());

    // Only the register's label printer counts; a workstation without it
    // simply prints no labels.
    const QString destino = dm.config().etiquetaentrega;
    if (!ImpressoraInstalada(destino))
        return;

    PapelPronto p =
        m_dmEtiqueta->Montar(dm, codEntrega, NumeroModeloEtiqueta(m_dmEtiqueta->modeloEtiqueta));
    if (p.copias <= 0)
        return;
    // A failure is logged and goes no further, so the caller's work on the order is not undone by
    // its labels.
    try {
        ImprimirPapel(p.relatorio, m_dmEtiqueta->visualizar && !m_opcoes.semPrevia, destino, p.copias,
                      EsperaDoEnvio(),
                      QStringLiteral("as etiquetas da entrega %1").arg(codEntrega));
    } catch (const std::exception& e) {
        log(QStringLiteral("ImpressaoV3.FALHA.Etiqueta.Entrega") + QString::number(codEntrega),
            QString::fromUtf8(e.what()));
    }
}

} // namespace mesalto::impressao
