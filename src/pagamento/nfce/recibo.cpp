/*
 * Builds the printed receipts of an NFC-e: the sale document, the cancellation event and the
 * voided number range. Each of the three montar functions loads a JSON template through carregar,
 * creates its datasets with novoConjunto, fills them from the XML or from DadosEvento and returns
 * a Recibo that owns both report and datasets. Templates are looked up on disk first and then
 * among the embedded resources, and the paper settings are written into the JSON before the report
 * is parsed from it. The settings come from lerConfig. For a sale document they also move, hide or
 * resize template objects once the data is in place.
 */
#include "pagamento/nfce/recibo_p.h"
#include "plataforma/nucleo/frase_operador.h"

#include "plataforma/fiscal/qrcode.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/programa.h"

#include <QFile>
#include <QPainter>
#include <nlohmann/json.hpp>

// Stays at global scope because Q_INIT_RESOURCE does not work inside a namespace; the functions
// below call this wrapper instead.
static void registrarModelosNFCe() { Q_INIT_RESOURCE(nfce); }

namespace mesalto::nfce {

// The resource is registered on each call before the lookup, so the embedded path can be found
// even if nothing else has touched it yet. Repeating the registration is harmless.
QByteArray recursoSubstituivel(const QString& nome) {
    registrarModelosNFCe();
    QFile local(shell::arquivoNaPastaPrograma(nome));
    // A file that exists but cannot be opened falls through to the embedded copy. One that opens
    // wins even when it is empty, and the caller then gets empty bytes.
    if (local.exists() && local.open(QIODevice::ReadOnly)) return local.readAll();
    QFile embutido(QStringLiteral(":/nfce/") + nome);
    if (!embutido.open(QIODevice::ReadOnly))
        throw erros::ErroOperador("Arquivo de dados não encontrado: {arquivo}", {{"arquivo", nome}});
    return embutido.readAll();
}

} // namespace mesalto::nfce

namespace mesalto::nfce::recibo {

using dados::ConjuntoDados;
using dados::TipoCampo;

// Reads the row with the lowest codconfiguracao from each of the two tables. A table without rows
// is no error: the struct's defaults stay, which later mean 80 mm of width and the template's own
// item font.
ConfigDanfe lerConfig(bd::Conexao& c) {
    ConfigDanfe cfg;
    const auto r = c.executar(QStringLiteral(
        "SELECT pdvexibirdescontoacrescimoitem, pdvimprimiemumalinha, rel_largura, rel_margemtopo, rel_margemfundo, "
        "rel_margemesquerda, rel_margemdireita, rel_danfcasasdecimais, rel_larguralogo, rel_algutalogo, pdvlogodanfe "
        "FROM configuracao ORDER BY codconfiguracao LIMIT 1"));
    if (r.linhas()) {
        // Values are read by position, so the indexes 0 to 10 must follow the column order of the
        // SELECT; a new column belongs at its end.
        cfg.exibirDescontoAcrescimoItem = r.valor(0, 0).toBool();
        cfg.imprimirEmUmaLinha = r.valor(0, 1).toBool();
        cfg.largura = r.valor(0, 2).toInt();
        cfg.margemTopo = r.valor(0, 3).toInt();
        cfg.margemFundo = r.valor(0, 4).toInt();
        cfg.margemEsquerda = r.valor(0, 5).toInt();
        cfg.margemDireita = r.valor(0, 6).toInt();
        cfg.casasDecimais = r.valor(0, 7).toInt();
        cfg.larguraLogo = r.valor(0, 8).toInt();
        cfg.alturaLogo = r.valor(0, 9).toInt();
        const QByteArray logo = r.valor(0, 10).toByteArray();
        // Bytes that are not a readable picture leave the logo null, which montarDocumento treats
        // just like having no logo.
        if (!logo.isEmpty()) cfg.logo.loadFromData(logo);
    }
    const auto r2 = c.executar(QStringLiteral(
        "SELECT pdvtamanhofonteprodutocupom FROM configuracao2 ORDER BY codconfiguracao LIMIT 1"));
    if (r2.linhas()) cfg.tamanhoFonteProduto = r2.valor(0, 0).toInt();
    return cfg;
}

// Changes the struct in place, so carregar hands it a copy. A bottom of 150 becomes 100 and a left
// of -3 becomes 0.
void limitarMargens(ConfigDanfe& c) {
    // The top margin has only a lower bound, unlike the other three.
    c.margemTopo = std::max(0, c.margemTopo);
    c.margemFundo = std::clamp(c.margemFundo, 0, 100);
    c.margemEsquerda = std::clamp(c.margemEsquerda, 0, 20);
    c.margemDireita = std::clamp(c.margemDireita, 0, 20);
}

// Turns the lookup failure into ErroRelatorio, so callers that print see one error type for a
// missing and for an invalid template. The name comes without folder or extension.
QByteArray textoModelo(const QString& nome) {
    try {
        return recursoSubstituivel(QStringLiteral("Report/") + nome + QStringLiteral(".json"));
    } catch (const std::runtime_error&) {
        throw relatorio::ErroRelatorio(QStringLiteral("Modelo de impressão não encontrado: ") + nome);
    }
}

// The separator goes before each group but the first, so there is no space at either end. A key of
// 44 digits gives 11 groups; a length that is not a multiple of 4 leaves a shorter last group, and
// an empty key gives an empty text.
QString chaveFormatada(const QString& chave) {
    QString r;
    for (qsizetype i = 0; i < chave.size(); i += 4) r += (i ? QStringLiteral(" ") : QString()) + chave.mid(i, 4);
    return r;
}

// Each module becomes a square of 6 pixels, with 4 white modules on every side. A code of 25
// modules gives (25 + 8) * 6 = 198 pixels per side. Text that yields no matrix returns a null
// image.
QImage imagemQRCode(const QString& texto) {
    const auto m = fiscal::matrizQRCode(texto);
    if (m.empty()) return {};
    const int n = int(m.size()), borda = 4, px = 6;
    QImage img((n + 2 * borda) * px, (n + 2 * borda) * px, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill has to come before the drawing; it also
    // makes the white border, since only dark modules are painted below.
    img.fill(Qt::white);
    QPainter p(&img);
    // The matrix is indexed row first and is taken to be square: n is the number of rows and
    // serves for the columns too.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (m[size_t(y)][size_t(x)]) p.fillRect((x + borda) * px, (y + borda) * px, px, px, Qt::black);
    return img;
}

namespace {

// The narrowest description (mm) an item printed on one line keeps.
constexpr double MinimoDescricaoUmaLinha = 15;

// Template with the paper's margins when printing on paper, 0 for the
// template reports.
relatorio::Relatorio carregar(const QString& nome, const ConfigDanfe& cfg, bool papel) {
    // Parsing runs with exceptions off, so bad JSON comes back as a discarded value and is
    // reported with the template's name. The ordered type keeps the template's keys in their
    // original order when it is dumped again.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(textoModelo(nome).toStdString(), nullptr, false);
    if (j.is_discarded()) throw relatorio::ErroRelatorio(QStringLiteral("Modelo de impressão inválido: ") + nome);
    // DANFeRetrato keeps the margins written in its own template, whatever the settings or papel
    // say.
    if (nome != QLatin1String("DANFeRetrato")) {
        // The limits are applied to a copy because the caller's settings are const and are still
        // needed unchanged.
        ConfigDanfe m = cfg;
        limitarMargens(m);
        // The order in the array is left, top, right, bottom, which differs from the field order
        // in ConfigDanfe.
        j["papel"]["margens"] = papel ? nlohmann::ordered_json::array({m.margemEsquerda, m.margemTopo, m.margemDireita,
                                                                        m.margemFundo})
                                      : nlohmann::ordered_json::array({0, 0, 0, 0});
    }
    // The report is built from the changed JSON, so any edit to j has to happen before this line.
    relatorio::Relatorio r = relatorio::Relatorio::deJson(QByteArray::fromStdString(j.dump()), nome);
    // laid out to the page the roll really gets (whole points): with zero
    // margins the last column ends on the paper, not a tenth of a mm past it
    r.definirLarguraPapel(relatorio::LarguraDaPagina(cfg.largura > 0 ? cfg.largura : 80));
    return r;
}

// Creates an open, empty dataset, registers it with the report under the name the template uses
// and hands its ownership to rec. The returned reference stays valid when further datasets are
// added, because the vector moves only the pointers and not the datasets.
ConjuntoDados& novoConjunto(Recibo& rec, const QString& nome, const QStringList& campos) {
    auto ds = std::make_unique<ConjuntoDados>();
    for (const QString& c : campos) {
        // the money fields keep the layout's names, all beginning with "v"
        const bool num = c.startsWith(QLatin1Char('v'));
        // The type follows from the first letter alone: vprod is a number and qtde is text. A new
        // text field whose name begins with "v" would become a number.
        ds->AdicionarCampo(c, num ? TipoCampo::Flutuante : TipoCampo::Texto, 500);
    }
    ds->Open();
    ConjuntoDados& r = *ds;
    rec.relatorio.registrarConjunto(nome, ds.get());
    rec.conjuntos.push_back(std::move(ds));
    return r;
}

// Prints the clock time as the document states it, without converting it to the local zone:
// 14:20:00-03:00 prints as 14:20:00. Text that is not an ISO date is returned unchanged, so an
// empty one stays empty.
QString dataHora(const QString& iso) {
    const QDateTime dt = QDateTime::fromString(iso, Qt::ISODate);
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : iso;
}

// The length alone decides the mask: 11 characters as a CPF, 123.456.789-01, and 14 as a CNPJ,
// 12.345.678/0001-90. Anything else is returned as it came, including a number that is already
// formatted.
QString documento(const QString& d) {
    if (d.size() == 11)
        return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9);
    if (d.size() == 14)
        return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12);
    return d;
}

// A description in the XML wins over the table, even for a known code. Without one the code is
// looked up as text, so "01" matches and "1" gives "Outros".
QString formaPagamento(const QString& tPag, const QString& xPag) {
    static const std::pair<const char*, const char*> formas[] = {
        {"01", "Dinheiro"}, {"02", "Cheque"}, {"03", "Cartão de Crédito"}, {"04", "Cartão de Débito"},
        {"05", "Crédito Loja"}, {"10", "Vale Alimentação"}, {"11", "Vale Refeição"}, {"12", "Vale Presente"},
        {"13", "Vale Combustível"}, {"15", "Boleto Bancário"}, {"16", "Depósito Bancário"},
        {"17", "Pagamento Instantâneo (PIX)"}, {"18", "Transferência bancária"}, {"19", "Programa de fidelidade"},
        {"90", "Sem pagamento"}};
    if (!xPag.trimmed().isEmpty()) return xPag.trimmed();
    for (const auto& [c, d] : formas)
        if (tPag == QLatin1String(c)) return QString::fromUtf8(d);
    return QStringLiteral("Outros");
}

// The number of zeros after the point sets the decimals. The default setting of 0 falls into the
// first test and so gives the mask ",0.000".
QString quantidade(double q, int casas) {
    if (casas != 2 && casas != 4) casas = 3;
    return FormatFloat(QStringLiteral(",0.") + QString(casas, QLatin1Char('0')), q);
}

} // namespace

std::unique_ptr<Recibo> montarDocumento(const QString& modelo, const NoXml& doc, const ConfigDanfe& cfg,
                                        bool papel) {
    // This is the one element the receipt cannot do without. Other missing parts print as empty
    // text or zero.
    const NoXml* inf = doc.achar(QStringLiteral("infNFe"));
    if (!inf) throw relatorio::ErroRelatorio(QStringLiteral("O XML armazenado não contém uma NFC-e"));
    auto rec = std::make_unique<Recibo>();
    rec->relatorio = carregar(modelo, cfg, papel);
    relatorio::Relatorio& r = rec->relatorio;

    const NoXml* ide = inf->achar(QStringLiteral("ide"));
    const NoXml* emi = inf->achar(QStringLiteral("emit"));
    const NoXml* dest = inf->achar(QStringLiteral("dest"));
    const NoXml* tot = inf->achar(QStringLiteral("ICMSTot"));
    const NoXml* prot = doc.achar(QStringLiteral("infProt"));
    // The Id attribute is the key with "NFe" in front, so the first 3 characters are dropped.
    const QString chave = inf->atributo(QStringLiteral("Id")).mid(3);
    // An empty node stands in for a missing ide, emit or ICMSTot, so the reads below need no null
    // checks. It must live as long as those pointers. dest and prot stay null, because their
    // absence changes what is printed.
    const NoXml vazio;
    if (!ide) ide = &vazio;
    if (!emi) emi = &vazio;
    if (!tot) tot = &vazio;

    // Gives, for example, "Rua A, 10 Sala 2 - Centro - Cidade/SP"; without a complement, "Sala 2"
    // and its space drop out.
    QString endereco;
    if (const NoXml* e = emi->achar(QStringLiteral("enderEmit"))) {
        endereco = e->texto_(QStringLiteral("xLgr")) + ", " + e->texto_(QStringLiteral("nro"));
        if (!e->texto_(QStringLiteral("xCpl")).isEmpty()) endereco += " " + e->texto_(QStringLiteral("xCpl"));
        endereco += " - " + e->texto_(QStringLiteral("xBairro")) + " - " + e->texto_(QStringLiteral("xMun")) + "/" +
                    e->texto_(QStringLiteral("UF"));
    }
    // Both notices can apply at once: a contingency document issued in the test environment prints
    // four lines.
    QStringList avisos;
    if (ide->texto_(QStringLiteral("tpAmb")) == QLatin1String("2"))
        avisos << QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO") << QStringLiteral("SEM VALOR FISCAL");
    if (ide->texto_(QStringLiteral("tpEmis")) == QLatin1String("9"))
        avisos << QStringLiteral("EMITIDA EM CONTINGÊNCIA") << QStringLiteral("Pendente de autorização");
    QString consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    if (dest) {
        // The CNPJ is read only when there is no CPF. A dest with neither keeps the unidentified
        // text, and its name is not printed.
        QString d = dest->texto_(QStringLiteral("CPF"));
        const bool cpf = !d.isEmpty();
        if (!cpf) d = dest->texto_(QStringLiteral("CNPJ"));
        if (!d.isEmpty()) {
            consumidor = QStringLiteral("CONSUMIDOR %1: %2").arg(cpf ? "CPF" : "CNPJ", documento(d));
            if (!dest->texto_(QStringLiteral("xNome")).isEmpty()) consumidor += " - " + dest->texto_(QStringLiteral("xNome"));
        }
    }
    QString protocolo;
    // A document not yet authorised has no protocol number, and the field then stays empty instead
    // of printing labels without values.
    if (prot && !prot->texto_(QStringLiteral("nProt")).isEmpty())
        protocolo = QStringLiteral("Protocolo de autorização: %1\nData de autorização: %2")
                        .arg(prot->texto_(QStringLiteral("nProt")), dataHora(prot->texto_(QStringLiteral("dhRecbto"))));
    const auto dets = inf->filhosChamados(QStringLiteral("det"));
    const double vTotTrib = tot->numero(QStringLiteral("vTotTrib"));
    // The QR code text is looked for inside infNFe first and then in the whole document, since the
    // standard layout puts it beside infNFe and not within it.
    const QString qrTexto = inf->achar(QStringLiteral("qrCode")) ? inf->texto_(QStringLiteral("qrCode"))
                                                                 : doc.texto_(QStringLiteral("qrCode"));

    ConjuntoDados& n = novoConjunto(
        *rec, QStringLiteral("NFCe"),
        {"xnome", "xfant", "cnpj", "ie", "endereco", "aviso", "natop", "nnf", "serie", "dhemi", "chave",
         "chaveformatada", "urlchave", "consumidor", "protocolo", "tributos", "infcpl", "qtditens", "vbc", "vicms",
         "vprod", "vdesc", "voutro", "vfrete", "vseg", "vnf", "vtroco"});
    // Values are matched to fields by position, so a field added to the list above needs its value
    // at the same place here. Number and series are padded with zeros: 123 becomes 000000123 and 1
    // becomes 001. Longer values are not cut.
    n.AppendRecord({emi->texto_(QStringLiteral("xNome")), emi->texto_(QStringLiteral("xFant")),
                    documento(emi->texto_(QStringLiteral("CNPJ"))), emi->texto_(QStringLiteral("IE")), endereco,
                    avisos.join('\n'), ide->texto_(QStringLiteral("natOp")),
                    ide->texto_(QStringLiteral("nNF")).rightJustified(9, QLatin1Char('0')),
                    ide->texto_(QStringLiteral("serie")).rightJustified(3, QLatin1Char('0')),
                    dataHora(ide->texto_(QStringLiteral("dhEmi"))), chave, chaveFormatada(chave),
                    doc.texto_(QStringLiteral("urlChave")), consumidor, protocolo,
                    vTotTrib > 0 ? QStringLiteral("Tributos Totais Incidentes (Lei Federal 12.741/2012): R$ ") +
                                       FormatFloat(QStringLiteral("#,##0.00"), vTotTrib)
                                 : QString(),
                    inf->texto_(QStringLiteral("infCpl")), QString::number(dets.size()),
                    tot->numero(QStringLiteral("vBC")), tot->numero(QStringLiteral("vICMS")),
                    tot->numero(QStringLiteral("vProd")), tot->numero(QStringLiteral("vDesc")),
                    tot->numero(QStringLiteral("vOutro")), tot->numero(QStringLiteral("vFrete")),
                    tot->numero(QStringLiteral("vSeg")), tot->numero(QStringLiteral("vNF")),
                    inf->numero(QStringLiteral("vTroco"))});
    n.First();

    ConjuntoDados& itens = novoConjunto(*rec, QStringLiteral("Itens"),
                                        {"nitem", "cprod", "xprod", "ncm", "cfop", "qtde", "ucom", "vuncom", "vprod",
                                         "descacresc"});
    for (const NoXml* det : dets) {
        const NoXml* p = det->achar(QStringLiteral("prod"));
        if (!p) continue;
        // One item can carry both texts, joined by two spaces. They are built in any case, and the
        // setting decides below whether the field gets them.
        QStringList da;
        if (p->numero(QStringLiteral("vDesc")) > 0)
            da << "Desconto R$ " + FormatFloat(QStringLiteral("#,##0.00"), p->numero(QStringLiteral("vDesc")));
        if (p->numero(QStringLiteral("vOutro")) > 0)
            da << QStringLiteral("Acréscimo R$ ") + FormatFloat(QStringLiteral("#,##0.00"), p->numero(QStringLiteral("vOutro")));
        itens.AppendRecord({det->atributo(QStringLiteral("nItem")), p->texto_(QStringLiteral("cProd")),
                            p->texto_(QStringLiteral("xProd")), p->texto_(QStringLiteral("NCM")),
                            p->texto_(QStringLiteral("CFOP")), quantidade(p->numero(QStringLiteral("qCom")), cfg.casasDecimais),
                            p->texto_(QStringLiteral("uCom")), p->numero(QStringLiteral("vUnCom")),
                            p->numero(QStringLiteral("vProd")), cfg.exibirDescontoAcrescimoItem ? da.join("  ") : QString()});
    }
    itens.First();

    ConjuntoDados& pags = novoConjunto(*rec, QStringLiteral("Pagamentos"), {"forma", "vpag"});
    // Without a pag group the dataset stays registered but has no records.
    if (const NoXml* pag = inf->achar(QStringLiteral("pag")))
        for (const NoXml* dp : pag->filhosChamados(QStringLiteral("detPag")))
            pags.AppendRecord({formaPagamento(dp->texto_(QStringLiteral("tPag")), dp->texto_(QStringLiteral("xPag"))),
                               dp->numero(QStringLiteral("vPag"))});
    pags.First();

    // settings that change the layout
    if (auto* logo = r.acharObjeto(QStringLiteral("imgLogo"))) {
        // With a logo, only sizes above 0 replace those of the template.
        if (!cfg.logo.isNull()) {
            logo->imagem = cfg.logo;
            logo->visivel = true;
            if (cfg.alturaLogo > 0) logo->altura = cfg.alturaLogo;
            if (cfg.larguraLogo > 0) logo->largura = cfg.larguraLogo;
        } else if (auto* b = r.acharBanda(QStringLiteral("BandaEmitente"))) {
            // Without a logo, the gap is closed by moving up what starts at or below its bottom
            // edge. For a logo at y 0 with height 20, an object at y 21 moves to 0. Objects beside
            // the logo stay where they are.
            for (auto& o : b->objetos)
                if (o.y >= logo->y + logo->altura) o.y -= logo->altura + 1;
        }
    }
    if (auto* b = r.acharBanda(QStringLiteral("BandaItens"))) {
        for (auto& o : b->objetos) {
            // The font size applies to every object whose name begins with MemoItem, so new item
            // objects in a template follow the setting through their name.
            if (o.nome.startsWith(QLatin1String("MemoItem")) && cfg.tamanhoFonteProduto > 0)
                o.fonte.tamanho = cfg.tamanhoFonteProduto;
            if (o.nome == QLatin1String("MemoItemDescAcresc")) o.visivel = cfg.exibirDescontoAcrescimoItem;
        }
        // code and description share the line with the values, in the room
        // left of the quantity column (counted from the right edge); a paper
        // too narrow for a readable description there keeps two lines
        const relatorio::ObjetoRelatorio* qtde = r.acharObjeto(QStringLiteral("MemoItemQtde"));
        // A negative x counts from the right edge: with a usable width of 72 and x at -40 the
        // quantity starts at 32, which leaves enough room for one line. Without a quantity object,
        // 30 is assumed.
        const double inicioQtde = qtde ? (qtde->x < 0 ? r.larguraUtil() + qtde->x : qtde->x) : 30;
        if (cfg.imprimirEmUmaLinha && modelo != QLatin1String("DANFeRetrato") && inicioQtde >= MinimoDescricaoUmaLinha) {
            for (auto& o : b->objetos) {
                if (o.nome == QLatin1String("MemoItemDescricao")) {
                    // The description gets all the room up to the quantity. Wrapping and
                    // stretching are switched off, because a second row of text would not fit in
                    // the one-line band.
                    o.largura = inicioQtde;
                    o.esticar = false;
                    o.quebra = false;
                }
                // The remaining item objects move to the top of the band. The description is left
                // out and keeps the y of its template.
                if (o.nome.startsWith(QLatin1String("MemoItem")) && o.nome != QLatin1String("MemoItemDescAcresc") &&
                    o.nome != QLatin1String("MemoItemDescricao"))
                    o.y = 0;
                if (o.nome == QLatin1String("MemoItemDescAcresc")) o.y = 3.5;
            }
            b->altura = 3.5;
        }
    }
    // The picture comes from the text stored in the XML, so the receipt shows the same code as the
    // document. A text without a matrix leaves the object with a null image.
    if (auto* qr = r.acharObjeto(QStringLiteral("imgQRCode"))) qr->imagem = imagemQRCode(qrTexto);
    return rec;
}

// Takes its data ready from DadosEvento and reads no XML. The title is fixed to the cancellation,
// and an invalid event time prints as empty.
std::unique_ptr<Recibo> montarEvento(const DadosEvento& e, const ConfigDanfe& cfg, bool papel) {
    auto rec = std::make_unique<Recibo>();
    rec->relatorio = carregar(QStringLiteral("EventosNFCe"), cfg, papel);
    ConjuntoDados& ds = novoConjunto(*rec, QStringLiteral("Evento"),
                                     {"xnome", "cnpj", "descricao", "nnf", "serie", "chaveformatada", "nprot",
                                      "dhevento", "cstat", "xmotivo", "xjust"});
    ds.AppendRecord({e.xNome, documento(e.cnpj), QStringLiteral("CANCELAMENTO DA NFC-e"), e.nNF, e.serie,
                     chaveFormatada(e.chave), e.nProt,
                     e.dhEvento.isValid() ? e.dhEvento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(),
                     e.cStat, e.xMotivo, e.xJust});
    ds.First();
    return rec;
}

std::unique_ptr<Recibo> montarInutilizacao(const NoXml& proc, const QString& xNome, const ConfigDanfe& cfg,
                                           bool papel) {
    // Request and answer each have an element named infInut. This one is the request's, with the
    // range and the reason; the answer's is looked up under retInutNFe further down.
    const NoXml* ped = proc.achar(QStringLiteral("infInut"));
    const NoXml* ret = proc.achar(QStringLiteral("retInutNFe"));
    if (!ped || !ret) throw relatorio::ErroRelatorio(QStringLiteral("O XML armazenado não é de uma inutilização"));
    const NoXml* infRet = ret->achar(QStringLiteral("infInut"));
    auto rec = std::make_unique<Recibo>();
    rec->relatorio = carregar(QStringLiteral("INUTILIZACAONFCE"), cfg, papel);
    ConjuntoDados& ds = novoConjunto(*rec, QStringLiteral("Inutilizacao"),
                                     {"xnome", "cnpj", "ano", "modelo", "serie", "nnfini", "nnffin", "nprot",
                                      "dhrecbto", "cstat", "xmotivo", "xjust"});
    // Issuer, year, series, range and reason come from the request; protocol, date and status come
    // from the answer. The values follow the order of the field list.
    ds.AppendRecord({xNome, documento(ped->texto_(QStringLiteral("CNPJ"))), ped->texto_(QStringLiteral("ano")),
                     ped->texto_(QStringLiteral("mod")), ped->texto_(QStringLiteral("serie")),
                     ped->texto_(QStringLiteral("nNFIni")), ped->texto_(QStringLiteral("nNFFin")),
                     infRet->texto_(QStringLiteral("nProt")), dataHora(infRet->texto_(QStringLiteral("dhRecbto"))),
                     infRet->texto_(QStringLiteral("cStat")), infRet->texto_(QStringLiteral("xMotivo")),
                     ped->texto_(QStringLiteral("xJust"))});
    ds.First();
    return rec;
}

} // namespace mesalto::nfce::recibo
