#pragma once
// The printed receipt (internal): the receipt settings, the templates (a file
// of the same name in the program's "Report" folder wins over the built-in
// one) and the report filled from a stored XML.

#include "pagamento/nfce/leitura_xml.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/relatorio/relatorio.h"

#include <QByteArray>
#include <QImage>
#include <memory>
#include <vector>

namespace mesalto::nfce {

// A data file shipped inside the program (":/nfce/<nome>"); a file of the same
// name in the program folder replaces it without a new build. Throws
// std::runtime_error when neither can be read.
QByteArray recursoSubstituivel(const QString& nome);

} // namespace mesalto::nfce

namespace mesalto::nfce::recibo {

// configuracao's receipt columns and configuracao2's item font size.
struct ConfigDanfe {
    bool exibirDescontoAcrescimoItem = false;
    bool imprimirEmUmaLinha = false;
    int largura = 0;             // mm; 0: 80
    int margemTopo = 0, margemFundo = 0, margemEsquerda = 0, margemDireita = 0;
    int casasDecimais = 0;       // quantity decimals: 2, 3 or 4 (else 3)
    int larguraLogo = 0, alturaLogo = 0;
    int tamanhoFonteProduto = 0; // points; 0 keeps the template's
    QImage logo;
};

ConfigDanfe lerConfig(bd::Conexao& c);

// Margins as the paper receipt prints them: bottom at most 100 mm, sides at
// most 20 mm, none below 0.
void limitarMargens(ConfigDanfe& c);

// The template text: "<Report folder>/<nome>.json" when that file exists,
// else the built-in one.
QByteArray textoModelo(const QString& nome);

enum class Layout { Pos, Normal };

// A filled report; owns the datasets the report reads.
struct Recibo {
    std::vector<std::unique_ptr<dados::ConjuntoDados>> conjuntos;
    relatorio::Relatorio relatorio;
};

// The receipt of an NFC-e (or NF-e) document with the template `modelo`.
// `papel` applies the paper margins of the settings; the template reports
// (PDF) use margins 0.
std::unique_ptr<Recibo> montarDocumento(const QString& modelo, const NoXml& doc, const ConfigDanfe& cfg,
                                        bool papel);
// The cancellation event: the document's identity, the event answer (any of
// retEvento / procEventoNFe / retConsSitNFe, may be null) and the reason.
struct DadosEvento {
    QString chave, nProt, cStat, xMotivo, xJust;
    QDateTime dhEvento;
    QString xNome, cnpj, nNF, serie;
};
std::unique_ptr<Recibo> montarEvento(const DadosEvento& e, const ConfigDanfe& cfg, bool papel);
// The voiding of a number range (ProcInutNFe).
std::unique_ptr<Recibo> montarInutilizacao(const NoXml& proc, const QString& xNome, const ConfigDanfe& cfg,
                                           bool papel);

// "1234 5678 ..." groups of four.
QString chaveFormatada(const QString& chave);
// QR code modules as a black-and-white picture with a quiet zone.
QImage imagemQRCode(const QString& texto);

} // namespace mesalto::nfce::recibo
