/*
 * Loads and stores the database rows behind a sale's NFC-e, with SQL run on the connection that
 * each controller holds by reference. An empty result is turned into default values, so a lookup
 * of a whole row answers an object whose key is 0 instead of failing. That zero key then picks the
 * path in Salvar: it inserts and writes the new key back into the object, while a positive key
 * updates the row. Storing an XML goes row first and folder copy second, because the copy is
 * optional and swallows its own errors. The benefit test also swallows errors and answers false.
 */
#include "domain/controllers/nfce_controllers.h"

#include "domain/entidades/fiscal.h"
#include "orm/dao.h"
#include "orm/valores.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/gravacao_segura.h"
#include "plataforma/nucleo/relogio.h"
#include "plataforma/seguranca/cofre.h"

#include <QDir>
#include <QFile>

namespace mesalto::domain {

// The DAO works on m_c, a reference the controller does not own, so the connection must outlive
// the controller.
std::shared_ptr<orm::iqvDAO<TConfiguracaoNfce>> TController_ConfiguracaoNfce::AbrirDaoConfiguracaoNfce() {
    return orm::TqvDAO<TConfiguracaoNfce>::New(m_c, true);
}

std::shared_ptr<orm::iqvDAO<TEmitenteDFe>> TController_EmitenteDFe::AbrirDaoEmitenteDFe() {
    return orm::TqvDAO<TEmitenteDFe>::New(m_c, true);
}

std::shared_ptr<orm::iqvDAO<TNFce>> TController_NFce::AbrirDaoNFce() { return orm::TqvDAO<TNFce>::New(m_c, true); }

std::shared_ptr<orm::iqvDAO<TXmlVenda>> TController_XmlVenda::AbrirDaoXmlVenda() {
    return orm::TqvDAO<TXmlVenda>::New(m_c, true);
}


namespace {

// These three readers look only at row 0 and answer the type's empty value when the query found
// nothing. Callers can therefore read a column without testing linhas() first.
QString t(const bd::Resultado& r, const char* c) {
    return r.linhas() ? r.valor(0, QString::fromLatin1(c)).toString() : QString();
}
int i(const bd::Resultado& r, const char* c) {
    return r.linhas() ? r.valor(0, QString::fromLatin1(c)).toInt() : 0;
}
bool b(const bd::Resultado& r, const char* c) {
    return r.linhas() ? r.valor(0, QString::fromLatin1(c)).toBool() : false;
}
// An unset date becomes a null that still carries the QDateTime type, so the column is written as
// NULL and not as some invalid date value.
QVariant nuloSeInvalido(const QDateTime& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDateTime>());
}

// Maps the first row of an xmlvenda query. With no row the struct keeps its defaults, and
// codxmlvenda = 0 is the mark that BuscarPorVenda tests. The query must select the whole row,
// since the columns are looked up by name.
XmlVenda lerXml(const bd::Resultado& r) {
    XmlVenda x;
    if (!r.linhas()) return x;
    x.codxmlvenda = i(r, "codxmlvenda");
    x.codvenda = i(r, "codvenda");
    x.arquivoxml = r.valor(0, "arquivoxml").toByteArray();
    x.data = r.valor(0, "data").toDateTime();
    x.cstat = t(r, "cstat");
    x.status = t(r, "status");
    x.xmotivo = t(r, "xmotivo");
    x.ambiente = t(r, "ambiente");
    x.valido = b(r, "valido");
    return x;
}

} // namespace

// The comparison is exact, accents and case included. "Homologação" gives 2; "homologação",
// "Homologacao" or the empty text of a missing settings row all give 1.
int ConfiguracaoNfce::tpAmb() const {
    return webservicesambiente == QStringLiteral("Homologação") ? 2 : 1;
}

ConfiguracaoNfce TController_ConfiguracaoNfce::Buscar() {
    // Ordering by the key makes the choice stable: if the table holds more than one row, the one
    // with the lowest codconfiguracao is used each time.
    const auto r = m_c.executar(QStringLiteral("SELECT * FROM configuracaonfce ORDER BY codconfiguracao LIMIT 1"));
    ConfiguracaoNfce c;
    if (!r.linhas()) return c;
    // The key has to be read before the secrets, because its decimal text is part of what opens
    // each of them. A sealed value copied to another row or column is opened with a different
    // column and row pair from the one it was sealed for.
    c.codconfiguracao = i(r, "codconfiguracao");
    // The secrets are sealed with the installation's key (shell/segredos.h);
    // a workstation without it stops here with the operator's sentence.
    // Each bound to this row.
    const QString linha = QString::number(c.codconfiguracao);
    // Opens one text secret. The column name serves twice, to fetch the value and to name the
    // column the value is bound to, so renaming a column in the table also affects values already
    // sealed.
    const auto segredo = [&r, &linha](const char* coluna) {
        return orm::AbrirSegredoDaColuna(t(r, coluna), QString::fromLatin1(coluna), linha);
    };
    // The certificate column can hold two forms. A sealed value is text, which is opened and then
    // turned back into the binary PFX; anything else is taken as the PFX bytes themselves. Running
    // raw bytes through the text path would damage them, hence the test first.
    const QByteArray pfx = r.valor(0, "certificadopfx").toByteArray();
    c.certificadopfx = seguranca::EhSegredoCifrado(QString::fromLatin1(pfx))
                           ? seguranca::BinarioDoTexto(orm::AbrirSegredoDaColuna(
                                 QString::fromLatin1(pfx), QStringLiteral("certificadopfx"), linha))
                           : pfx;
    c.senhapfx = segredo("senhapfx");
    c.senhacertificado = segredo("senhacertificado");
    c.certificadonumerodeserie = t(r, "certificadonumerodeserie");
    c.geralidtoken = t(r, "geralidtoken");
    c.geraltoken = segredo("geraltoken");
    c.geralexibirerroschemas = b(r, "geralexibirerroschemas");
    c.geralretiraracentos = b(r, "geralretiraracentos");
    c.geralpathsalvar = t(r, "geralpathsalvar");
    c.webservicesambiente = t(r, "webservicesambiente");
    c.webservicesaguardar = t(r, "webservicesaguardar");
    c.webservicestentativas = t(r, "webservicestentativas");
    c.webservicesintervalo = t(r, "webservicesintervalo");
    c.arquivospastamensal = b(r, "arquivospastamensal");
    c.arquivossepararporcnpj = b(r, "arquivossepararporcnpj");
    c.arquivospathnfe = t(r, "arquivospathnfe");
    c.arquivospathinul = t(r, "arquivospathinul");
    c.emailhost = t(r, "emailhost");
    c.emailport = t(r, "emailport");
    c.emailuser = t(r, "emailuser");
    c.emailpass = segredo("emailpass");
    c.emailassunto = t(r, "emailassunto");
    c.emailmsg = t(r, "emailmsg");
    c.emailssl = b(r, "emailssl");
    c.qtdemcontigencia = i(r, "qtdemcontigencia");
    c.temposaidacontigencia = i(r, "temposaidacontigencia");
    c.naoentraremcontingencia = b(r, "naoentraremcontingencia");
    c.tokenapiwhatsapp = segredo("tokenapiwhatsapp");
    return c;
}

// The LEFT JOINs keep the issuer even when its city, tax regime or an accountant is missing; those
// fields then stay empty or 0. The accountant has no link to the issuer in this query: the lateral
// subquery picks the one with the lowest codcontador and joins it with ON true. Its columns get
// the contador_ prefix so that its cnpj is not confused with columns of emitente.
EmitenteDFe TController_EmitenteDFe::Buscar(int) {
    const auto r = m_c.executar(QStringLiteral(
        "SELECT e.*, c.nomecidade, c.uf, c.codigomunicipio, v.crt, "
        "       ct.baixarxml AS contador_baixarxml, ct.cnpj AS contador_cnpj, ct.cpf AS contador_cpf "
        "  FROM emitente e "
        "  LEFT JOIN cidade c ON c.codcidade = e.codcidade "
        "  LEFT JOIN vcrtemitente v ON v.codemitente = e.codemitente "
        "  LEFT JOIN LATERAL (SELECT * FROM contador ORDER BY codcontador LIMIT 1) ct ON true "
        " ORDER BY e.codemitente LIMIT 1"));
    EmitenteDFe e;
    if (!r.linhas()) return e;
    e.codemitente = i(r, "codemitente");
    e.razaosocial = t(r, "razaosocial");
    e.nomefantasia = t(r, "nomefantasia");
    e.cep = t(r, "cep");
    e.logradouro = t(r, "logradouro");
    e.numero = t(r, "numero");
    e.complemento = t(r, "complemento");
    e.bairro = t(r, "bairro");
    e.telefone = t(r, "telefone");
    e.cnpjcpf = t(r, "cnpjcpf");
    e.inscricaoestadualrg = t(r, "inscricaoestadualrg");
    e.inscricaomunicipal = t(r, "inscricaomunicipal");
    e.cnaeprimario = t(r, "cnaeprimario");
    e.nomecidade = t(r, "nomecidade");
    e.uf = t(r, "uf");
    e.codigomunicipio = i(r, "codigomunicipio");
    e.crt = i(r, "crt");
    e.contador_baixarxml = t(r, "contador_baixarxml");
    e.contador_cnpj = t(r, "contador_cnpj");
    e.contador_cpf = t(r, "contador_cpf");
    e.email = t(r, "email");
    return e;
}

int TController_EmitenteDFe::CrtEmitente(int) {
    // Asks only for the regime, without the joins that Buscar needs. The value is read by position
    // because the query selects a single column.
    const auto r =
        m_c.executar(QStringLiteral("select crt from vcrtemitente order by codemitente limit 1"));
    return r.linhas() ? r.valor(0, 0).toInt() : 0;
}

NFce TController_NFce::BuscarNFcePorVenda(int codvenda) {
    const auto r = m_c.executar(
        QStringLiteral("SELECT * FROM nfce WHERE codvenda = :cv ORDER BY codnfce LIMIT 1"),
        {{"cv", codvenda}});
    NFce n;
    // Set before the empty return, so that an object for a sale without a row can be filled in and
    // passed straight to Salvar, which inserts it under the right sale.
    n.codvenda = codvenda;
    if (!r.linhas()) return n;
    n.codnfce = i(r, "codnfce");
    n.nprot = t(r, "nprot");
    n.recibo = t(r, "recibo");
    n.chnfe = t(r, "chnfe");
    n.status = t(r, "status");
    n.cstat = t(r, "cstat");
    n.xmotivo = t(r, "xmotivo");
    n.xmotivoanterior = t(r, "xmotivoanterior");
    n.dhrecibo = r.valor(0, "dhrecibo").toDateTime();
    n.cont_dhcont = r.valor(0, "cont_dhcont").toDateTime();
    n.cont_xjust = t(r, "cont_xjust");
    n.cont_iddest = t(r, "cont_iddest");
    n.cont_tpemis = t(r, "cont_tpemis");
    n.cont_finnfe = t(r, "cont_finnfe");
    n.cont_indfinal = t(r, "cont_indfinal");
    n.cont_indpres = t(r, "cont_indpres");
    return n;
}

QString TController_NFce::ChaveNFceVenda(int codvenda) {
    // Goes through the full row lookup, so it reads the same row as the other methods; a sale
    // without a row gives an empty key.
    return BuscarNFcePorVenda(codvenda).chnfe;
}

QString TController_NFce::StatusNFceVenda(int codvenda) {
    // The filter and order match BuscarNFcePorVenda. They must stay the same, or the status shown
    // could come from a different row than the one being updated.
    const auto r = m_c.executar(
        QStringLiteral("select status from nfce where codvenda = :c order by codnfce limit 1"),
        {{QStringLiteral("c"), codvenda}});
    return r.linhas() ? r.valor(0, 0).toString() : QString();
}

// Unlike the lookups above, this looks at every nfce row of the sale, not just the first. A row in
// nfce_envio is enough by itself, whatever the status says. The trim lets a status stored with
// padding still match. The query always yields one row, so unicoValor has a value to read even for
// an unknown sale.
bool TController_NFce::NFCeEmitidaOuEmEmissao(int CodVenda) {
    return m_c
        .executar(QStringLiteral("select exists (select 1 from nfce_envio where codvenda = :c) or exists (select 1 "
                                 "from nfce where codvenda = :c and trim(status) in ('Transmitida', 'Contingência'))"),
                  {{QStringLiteral("c"), CodVenda}})
        .unicoValor()
        .toBool();
}

void TController_NFce::Salvar(NFce& n) {
    // One parameter set serves both statements; the INSERT simply does not name :codnfce. Text is
    // cut to a fixed length before binding, so a 300-character xmotivo is stored as its first 255
    // and does not make the statement fail on length. The cuts apply to the bound values only, and
    // the object keeps its full text. The last five cont_ fields are bound as they are.
    const bd::Parametros p{{"codvenda", n.codvenda},
                           {"nprot", n.nprot.left(20)},
                           {"recibo", n.recibo.left(20)},
                           {"chnfe", n.chnfe.left(44)},
                           {"status", n.status.left(20)},
                           {"cstat", n.cstat.left(5)},
                           {"xmotivo", n.xmotivo.left(255)},
                           {"xmotivoanterior", n.xmotivoanterior.left(255)},
                           {"dhrecibo", nuloSeInvalido(n.dhrecibo)},
                           {"cont_dhcont", nuloSeInvalido(n.cont_dhcont)},
                           {"cont_xjust", n.cont_xjust.left(50)},
                           {"cont_iddest", n.cont_iddest},
                           {"cont_tpemis", n.cont_tpemis},
                           {"cont_finnfe", n.cont_finnfe},
                           {"cont_indfinal", n.cont_indfinal},
                           {"cont_indpres", n.cont_indpres},
                           {"codnfce", n.codnfce}};
    if (n.codnfce <= 0) {
        // The generated key goes back into the caller's object. Without it a second Salvar of the
        // same object would insert another row instead of updating this one.
        n.codnfce = m_c.executar(QStringLiteral(
            "INSERT INTO nfce (codvenda, nprot, recibo, chnfe, status, cstat, xmotivo, xmotivoanterior, "
            "dhrecibo, cont_dhcont, cont_xjust, cont_iddest, cont_tpemis, cont_finnfe, cont_indfinal, "
            "cont_indpres) VALUES (:codvenda, :nprot, :recibo, :chnfe, :status, :cstat, :xmotivo, "
            ":xmotivoanterior, :dhrecibo, :cont_dhcont, :cont_xjust, :cont_iddest, :cont_tpemis, "
            ":cont_finnfe, :cont_indfinal, :cont_indpres) RETURNING codnfce"), p)
                        .unicoValor().toInt();
    } else {
        // Writes every column, including those the caller left empty, so the object should come
        // from BuscarNFcePorVenda and be changed from there. A partly filled object would wipe the
        // stored protocol or key.
        m_c.executar(QStringLiteral(
            "UPDATE nfce SET codvenda = :codvenda, nprot = :nprot, recibo = :recibo, chnfe = :chnfe, "
            "status = :status, cstat = :cstat, xmotivo = :xmotivo, xmotivoanterior = :xmotivoanterior, "
            "dhrecibo = :dhrecibo, cont_dhcont = :cont_dhcont, cont_xjust = :cont_xjust, "
            "cont_iddest = :cont_iddest, cont_tpemis = :cont_tpemis, cont_finnfe = :cont_finnfe, "
            "cont_indfinal = :cont_indfinal, cont_indpres = :cont_indpres WHERE codnfce = :codnfce"), p);
    }
}

XmlVenda TController_XmlVenda::BuscarPorVenda(int codvenda) {
    // NULLS LAST is needed because PostgreSQL puts nulls first in a descending order, and an
    // undated row would otherwise win. The key breaks ties: with row 7 undated and rows 5 and 6
    // sharing one date, row 6 is the answer.
    XmlVenda x = lerXml(m_c.executar(
        QStringLiteral("SELECT * FROM xmlvenda WHERE codvenda = :cv "
                       "ORDER BY data DESC NULLS LAST, codxmlvenda DESC LIMIT 1"),
        {{"cv", codvenda}}));
    // Only a missing row leaves the key at 0; the sale code is then filled in so the object can be
    // completed and saved.
    if (!x.codxmlvenda) x.codvenda = codvenda;
    return x;
}

QByteArray TController_XmlVenda::XmlDaVenda(int codvenda) {
    // Fetches just the XML bytes. The order must stay equal to the one in BuscarPorVenda so that
    // both speak of the same row.
    const auto r = m_c.executar(
        QStringLiteral("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :cv "
                       "ORDER BY data DESC NULLS LAST, codxmlvenda DESC LIMIT 1"),
        {{"cv", codvenda}});
    return r.linhas() ? r.valor(0, 0).toByteArray() : QByteArray();
}

int TController_XmlVenda::Gravar(int codvenda, const QByteArray& xml, const QString& cstat,
                             const QString& status, const QString& xmotivo) {
    // Starting from a fresh object means codxmlvenda is 0 and Salvar always inserts, so earlier
    // XMLs of the sale stay as history. The row begins with valido false and an empty ambiente;
    // AtualizarValido can mark it valid later with the returned key.
    XmlVenda x;
    x.codvenda = codvenda;
    x.arquivoxml = xml;
    x.cstat = cstat;
    x.status = status;
    x.xmotivo = xmotivo;
    x.data = Relogio::agora();
    // Salvar comes first. If it throws, no file is written for a row that does not exist, and the
    // key returned below is the one it puts into x.
    Salvar(x);
    CopiarParaPasta(x);
    return x.codxmlvenda;
}

void TController_XmlVenda::Salvar(XmlVenda& x) {
    // A missing date is stored as the current time, which also lets the row take its place as the
    // newest. Only the bound value is replaced; x.data itself stays invalid for the caller. The
    // :cod parameter is used by the UPDATE alone.
    const bd::Parametros p{{"codvenda", x.codvenda},       {"arquivoxml", x.arquivoxml},
                           {"data", x.data.isValid() ? x.data : Relogio::agora()},
                           {"cstat", x.cstat.left(5)},     {"status", x.status.left(20)},
                           {"xmotivo", x.xmotivo.left(255)}, {"valido", x.valido},
                           {"ambiente", x.ambiente.left(20)}, {"cod", x.codxmlvenda}};
    if (x.codxmlvenda <= 0) {
        x.codxmlvenda = m_c.executar(QStringLiteral(
            "INSERT INTO xmlvenda (codvenda, arquivoxml, data, cstat, status, xmotivo, valido, ambiente) "
            "VALUES (:codvenda, :arquivoxml, :data, :cstat, :status, :xmotivo, :valido, :ambiente) "
            "RETURNING codxmlvenda"), p).unicoValor().toInt();
    } else {
        m_c.executar(QStringLiteral(
            "UPDATE xmlvenda SET codvenda = :codvenda, arquivoxml = :arquivoxml, data = :data, "
            "cstat = :cstat, status = :status, xmotivo = :xmotivo, valido = :valido, "
            "ambiente = :ambiente WHERE codxmlvenda = :cod"), p);
    }
}

void TController_XmlVenda::InvalidarUltimo(int codvenda) {
    // Touches just the newest row of the sale; older ones keep their flag. When the sale has no
    // XML the key is 0 and nothing is updated.
    const XmlVenda x = BuscarPorVenda(codvenda);
    if (x.codxmlvenda) AtualizarValido(x.codxmlvenda, false);
}

void TController_XmlVenda::AtualizarValido(int cod, bool valido) {
    m_c.executar(QStringLiteral("UPDATE xmlvenda SET valido = :v WHERE codxmlvenda = :c"),
                 {{"v", valido}, {"c", cod}});
}

void TController_XmlVenda::Excluir(int cod) {
    m_c.executar(QStringLiteral("DELETE FROM xmlvenda WHERE codxmlvenda = :c"), {{"c", cod}});
}

// Keeps one row of the sale and deletes the others. If cod is not a row of this sale, nothing is
// spared and the sale loses all its XMLs, so pass a key that Gravar or BuscarPorVenda gave for it.
void TController_XmlVenda::ExcluirOutros(int codvenda, int cod) {
    m_c.executar(QStringLiteral("DELETE FROM xmlvenda WHERE codvenda = :v AND codxmlvenda <> :c"),
                 {{"v", codvenda}, {"c", cod}});
}

void TController_XmlVenda::CopiarParaPasta(const XmlVenda& x) {
    try {
        if (x.arquivoxml.isEmpty()) return;
        const auto r = m_c.executar(
            QStringLiteral("SELECT caminhocopiaxmlnfce FROM configuracao2 LIMIT 1"));
        const QString pasta = r.linhas() ? r.valor(0, 0).toString().trimmed() : QString();
        // The folder is never created here. A blank setting or a path that does not exist on this
        // machine just means no copy.
        if (pasta.isEmpty() || !QDir(pasta).exists()) return;
        // Only these three final states are copied; a receipt in contingency is left out until it
        // is saved again with one of them.
        if (x.status != QStringLiteral("Transmitida") && x.status != QStringLiteral("Cancelada") &&
            x.status != QStringLiteral("Inutilizada"))
            return;
        // an event's record goes beside the document's copy, never over it
        const bool evento = x.arquivoxml.contains("<procEventoNFe");
        // Whole or not at all: a full disk keeps the earlier copy; the
        // database holds the XML, so the failure only goes to the log.
        GravarArquivoSeguro(QDir(pasta).filePath(QString::number(x.codvenda) +
                                                 (evento ? QStringLiteral("-procEventoNFe.xml") : QStringLiteral(".xml"))),
                            x.arquivoxml, 0644);
    } catch (const std::exception& e) {
        // The log hook may not be installed, so it is tested before the call. Nothing is rethrown:
        // Gravar has already stored the row and must still return its key.
        if (erros::GravadorErroOperador)
            erros::GravadorErroOperador(QStringLiteral("TController_XmlVenda.CopiarParaPasta"), QString::fromUtf8(e.what()));
    } catch (...) {
    }
}

bool TController_BeneficioLC224::VendaTemBeneficio(int codvenda) {
    if (codvenda <= 0) return false;
    try {
        // One item with a benefit code is enough, so LIMIT 1 stops at the first match. The caller
        // cannot tell a failed query from a sale without benefit, as both answer false.
        return m_c.executar(QStringLiteral(
                                "SELECT 1 FROM produtovenda pv JOIN produto p ON p.codproduto = pv.codproduto "
                                "WHERE pv.codvenda = :cv AND p.codbeneficiolc224 IS NOT NULL LIMIT 1"),
                            {{"cv", codvenda}})
                   .linhas() > 0;
    } catch (...) {
        return false;
    }
}

} // namespace mesalto::domain
