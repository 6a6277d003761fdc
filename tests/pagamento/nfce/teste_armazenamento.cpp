// The NFC-e units: the sale's status row, its XML rows, the copy folder and
// the parts of the document that come from the emitter's data.
#include "pagamento/nfce/nfce_fixture.h"

#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/disco_cheio.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;

// Checks what is stored around a sale's receipt, against the fixture's database. The status row
// and the XML rows are written and read back through controllers that nf() and xmlVenda() build
// anew on the shared connection, so whatever one call sees of another has gone through the
// database. Copies are read straight from the folder on disk. The parts that depend on the
// accountant's row and on a product's benefit code are looked for in the text CriarXML returns.
class Armazenamento : public NFCeTeste {
protected:
    domain::TController_NFce nf() { return domain::TController_NFce(conn()); }
    domain::TController_XmlVenda xmlVenda() { return domain::TController_XmlVenda(conn()); }
};

TEST_F(Armazenamento, linhaDeStatusNovaSoExisteDepoisDeSalva) {
    nfce::NFce n = nf().BuscarNFcePorVenda(venda);
    EXPECT_EQ(n.codnfce, 0);
    EXPECT_EQ(n.codvenda, venda);
    EXPECT_EQ(contar("SELECT count(*) FROM nfce WHERE codvenda = :v", {{"v", venda}}), 0);
    n.status = QStringLiteral("Contingência");
    nf().Salvar(n);
    // Salvar fills in codnfce on n itself. With that number set, the second save updates the same
    // row, so two saves still count as one row.
    EXPECT_GT(n.codnfce, 0);
    n.status = QStringLiteral("Transmitida");
    nf().Salvar(n);
    EXPECT_EQ(contar("SELECT count(*) FROM nfce WHERE codvenda = :v", {{"v", venda}}), 1);
    EXPECT_EQ(nf().StatusNFceVenda(venda), "Transmitida");
    EXPECT_EQ(nf().StatusNFceVenda(venda + 1000), "");
}

TEST_F(Armazenamento, duasGravacoesDeixamDuasLinhasEAMaisNovaVale) {
    {
        RelogioFixo r(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        xmlVenda().Gravar(venda, "<primeiro/>", "100", "Transmitida", "Autorizado");
    }
    {
        // The clock stands five minutes later than for the first row, so here the date alone
        // decides which row is the newest.
        RelogioFixo r(QDateTime(QDate(2026, 3, 10), QTime(12, 5)));
        xmlVenda().Gravar(venda, "<segundo/>", "135", "Cancelada", "Evento registrado");
    }
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}), 2);
    EXPECT_EQ(xmlVenda().XmlDaVenda(venda), "<segundo/>");
    EXPECT_EQ(xmlVenda().BuscarPorVenda(venda).status, "Cancelada");
    // within the same instant the later row still wins
    {
        RelogioFixo r(QDateTime(QDate(2026, 3, 10), QTime(12, 5)));
        xmlVenda().Gravar(venda, "<terceiro/>", "100", "Transmitida", "Autorizado");
    }
    EXPECT_EQ(xmlVenda().XmlDaVenda(venda), "<terceiro/>");
    xmlVenda().InvalidarUltimo(venda);
    // The newest row is still the one found after it is invalidated; the search does not fall back
    // to the older rows that remain valid.
    EXPECT_FALSE(xmlVenda().BuscarPorVenda(venda).valido);
    EXPECT_EQ(xmlVenda().XmlDaVenda(venda + 1000), QByteArray());
}

TEST_F(Armazenamento, copiaNaPastaSoDeNotaAutorizadaCanceladaOuInutilizada) {
    PastaTemporaria pasta;
    const QString arquivo = pasta.arquivo(QString::number(venda) + ".xml");
    // Returns empty bytes both for a missing file and for an empty one. That is enough to compare
    // contents, but the last check of this test has to tell the two apart and asks QFile::exists
    // instead.
    auto lerCopia = [&] {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // no folder set, or one that does not exist: nothing written, nothing raised
    xmlVenda().Gravar(venda, "<sem-pasta/>", "100", "Transmitida", "");
    conn().executar(QStringLiteral("UPDATE configuracao2 SET caminhocopiaxmlnfce = :p"),
                    {{"p", pasta.arquivo("nao-existe")}});
    EXPECT_NO_THROW(xmlVenda().Gravar(venda, "<pasta-inexistente/>", "100", "Transmitida", ""));
    EXPECT_TRUE(QDir(pasta.caminho()).entryList(QDir::Files).isEmpty());

    conn().executar(QStringLiteral("UPDATE configuracao2 SET caminhocopiaxmlnfce = :p"), {{"p", pasta.caminho()}});
    struct Caso { const char* status; bool copia; };
    for (const Caso& c : {Caso{"Contingência", false}, Caso{"", false}, Caso{"Transmitida", true},
                          Caso{"Inutilizada", true}, Caso{"Cancelada", true}}) {
        SCOPED_TRACE(c.status);
        // All cases write to the same file name, so a copy left by one case would be read as the
        // result of the next.
        QFile::remove(arquivo);
        const QByteArray xml = "<nota status=\"" + QByteArray(c.status) + "\"/>";
        xmlVenda().Gravar(venda, xml, "", QString::fromUtf8(c.status), "");
        EXPECT_EQ(lerCopia(), c.copia ? xml : QByteArray());
    }
    // an empty XML writes nothing
    QFile::remove(arquivo);
    xmlVenda().Gravar(venda, QByteArray(), "100", "Transmitida", "");
    EXPECT_FALSE(QFile::exists(arquivo));
}

// The copy on a full disk: the earlier copy stays whole (never an empty or
// cut file), the database keeps the document, the failure goes to the log.
TEST_F(Armazenamento, copiaNumDiscoCheioMantemACopiaAnterior) {
    teste::DiscoCheio disco;
    if (!disco.montado())
        GTEST_SKIP() << "sem permissão para montar um tmpfs aqui";
    conn().executar(QStringLiteral("UPDATE configuracao2 SET caminhocopiaxmlnfce = :p"), {{"p", disco.caminho()}});
    const QString arquivo = disco.arquivo(QString::number(venda) + ".xml");
    xmlVenda().Gravar(venda, "<nfeProc versao=\"4.00\"/>", "100", "Transmitida", "");
    ASSERT_TRUE(QFile::exists(arquivo));
    QStringList log;
    const std::function<void(const QString&, const QString&)> anterior = erros::GravadorErroOperador;
    erros::GravadorErroOperador = [&](const QString& rotina, const QString& texto) { log << rotina + ": " + texto; };
    ASSERT_TRUE(disco.encher());
    // 65,555 bytes (65,536 of filling plus 19 of tags), far more than the first copy, so that it
    // cannot slip into space already held by the old file.
    const QByteArray grande = "<nfeProc>" + QByteArray(64 * 1024, 'x') + "</nfeProc>";
    EXPECT_NO_THROW(xmlVenda().Gravar(venda, grande, "101", "Cancelada", ""));
    erros::GravadorErroOperador = anterior;
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<nfeProc versao=\"4.00\"/>");
    // Database and folder now differ on purpose: the row holds the cancelled document, the file
    // still the authorised one.
    EXPECT_EQ(xmlVenda().XmlDaVenda(venda), grande);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("o disco está cheio"))) << log[0].toStdString();
}

TEST_F(Armazenamento, contadorAutorizadoEAvisoDoBeneficioNoDocumento) {
    struct Caso {
        const char* baixar;
        const char* cpf;
        const char* cnpj;
        std::vector<const char*> autorizados;
    };
    // The first column chooses which of the two numbers may be authorised, and punctuation is
    // stripped: 529.982.247-25 becomes 52998224725. In the fourth case both are asked for, but the
    // check digits of both are wrong (12 and 00), so neither is written.
    const Caso casos[] = {
        {"Ambos", "529.982.247-25", "11.444.777/0001-61", {"<CPF>52998224725</CPF>", "<CNPJ>11444777000161</CNPJ>"}},
        {"CPF", "529.982.247-25", "11.444.777/0001-61", {"<CPF>52998224725</CPF>"}},
        {"CNPJ", "529.982.247-25", "11.444.777/0001-61", {"<CNPJ>11444777000161</CNPJ>"}},
        {"Ambos", "111.111.111-12", "11.444.777/0001-00", {}},
        {"Nenhum", "529.982.247-25", "11.444.777/0001-61", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.baixar) + " " + c.cpf);
        conn().executar(QStringLiteral("DELETE FROM contador"));
        conn().executar(QStringLiteral("INSERT INTO contador (baixarxml, cpf, cnpj) VALUES (:b, :cpf, :cnpj)"),
                        {{"b", c.baixar}, {"cpf", c.cpf}, {"cnpj", c.cnpj}});
        const QString xml = QString::fromUtf8(novoNFe()->CriarXML(venda));
        // Looks only between the first and the last autXML tag, because a CPF or CNPJ elsewhere in
        // the document, such as the emitter's, must not satisfy the check. With no such tag both
        // positions are -1 and the slice is empty.
        const QString aut = xml.mid(xml.indexOf("<autXML>"), xml.lastIndexOf("</autXML>") - xml.indexOf("<autXML>"));
        EXPECT_EQ(xml.count("<autXML>"), int(c.autorizados.size())) << aut.toStdString();
        for (const char* e : c.autorizados) EXPECT_TRUE(aut.contains(QString::fromLatin1(e))) << e;
    }
    // the LC 224 note only when a product of the sale carries the benefit
    EXPECT_FALSE(domain::TController_BeneficioLC224(conn()).VendaTemBeneficio(venda));
    EXPECT_FALSE(QString::fromUtf8(novoNFe()->CriarXML(venda)).contains("<infAdFisco>"));
    // The code is set on the product, not on the sale item, and after the sale was recorded: the
    // benefit is looked up when the document is built.
    conn().executar(QStringLiteral("UPDATE produto SET codbeneficiolc224 = 1 WHERE codproduto = 20"));
    EXPECT_TRUE(domain::TController_BeneficioLC224(conn()).VendaTemBeneficio(venda));
    EXPECT_TRUE(QString::fromUtf8(novoNFe()->CriarXML(venda))
                    .contains("<infAdFisco>Operacao sujeita a reducao linear de beneficios da LC 224/2025</infAdFisco>"));
    // Sale number 0 is a plain "no", not an error.
    EXPECT_FALSE(domain::TController_BeneficioLC224(conn()).VendaTemBeneficio(0));
}
