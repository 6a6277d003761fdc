#include "orm/blob.h"
#include "orm/compactacao.h"
#include "orm/erros.h"
#include "orm/funcoes_sql.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "suporte/banco_teste.h"

using namespace mesalto::orm;

TEST(TextoCompacto, ida_e_volta_comeca_com_assinatura_gzip) {
    const QString json = QStringLiteral("{\"nome\":\"Açaí com maçã ☕\",\"valor\":12.5}");
    const QString compacto = CompactarTexto(json);
    EXPECT_FALSE(compacto.contains('\n'));
    const QByteArray bytes = QByteArray::fromBase64(compacto.toLatin1());
    ASSERT_GE(bytes.size(), 3);
    EXPECT_EQ(quint8(bytes[0]), 0x1F);
    EXPECT_EQ(quint8(bytes[1]), 0x8B);
    EXPECT_EQ(quint8(bytes[2]), 0x08);
    EXPECT_EQ(DescompactarTexto(compacto), json);

    // Line breaks every 76 characters are skipped by the decoder.
    QString quebrado;
    for (int i = 0; i < compacto.size(); i += 76)
        quebrado += compacto.mid(i, 76) + "\r\n";
    EXPECT_EQ(DescompactarTexto(quebrado), json);
}

TEST(TextoCompacto, texto_simples_passa_inalterado) {
    for (const QString& t : {QStringLiteral("{\"codigo\":1,\"nome\":\"x\"}"), QStringLiteral("[]"),
                             QString(), QStringLiteral("abc")})
        EXPECT_EQ(DescompactarTexto(t), t);
    // The empty text is one empty gzip member.
    const QString vazio = CompactarTexto(QString());
    EXPECT_FALSE(vazio.isEmpty());
    EXPECT_EQ(ZLibBase64()->Decompress()->GZip()->FromText(vazio)->ToString(), QString());
}

TEST(CadeiaZlib, algoritmos_niveis_e_navegacao) {
    auto op = ZLibBase64();
    auto deflate = op->Compress()
                       ->Deflate()
                       ->CompressionLevel(TZLibCompressionLevelType::None)
                       ->FromText("aaaaaaaa");
    EXPECT_EQ(deflate->Operation(), TZLibOperationType::Compress);
    EXPECT_EQ(deflate->Algorithm(), TZLibAlgorithmType::Deflate);
    EXPECT_EQ(quint8(QByteArray::fromBase64(deflate->Stream())[0]), 0x78); // zlib header
    EXPECT_EQ(op->Decompress()->Deflate()->FromText(deflate->ToString())->ToString(), "aaaaaaaa");

    // The graph stays alive through any interface; End walks back.
    auto metodos = ZLibBase64()->Compress()->GZip();
    auto deVolta = metodos->End()->End()->Decompress()->GZip();
    EXPECT_EQ(deVolta->FromText(metodos->FromText("xyz")->ToString())->ToString(), "xyz");

    auto r = ZLibBase64()->Compress()->GZip()->FromText("abc");
    EXPECT_EQ(r->MD5Input(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(r->MD5Result(), MD5Hex(r->Stream()));
    auto d = ZLibBase64()->Decompress()->GZip()->FromText(r->ToString());
    EXPECT_EQ(d->MD5Result(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(d->MD5Input(), MD5Hex(r->Stream()));
}

TEST(CadeiaZlib, falhas_trazem_modo_operacao_algoritmo_e_dica) {
    const QString zlib = ZLibBase64()->Compress()->Deflate()->FromText("dados")->ToString();
    const QString gzip = ZLibBase64()->Compress()->GZip()->FromText("dados")->ToString();
    try {
        ZLibBase64()->Decompress()->GZip()->FromText(zlib);
        FAIL();
    } catch (const EZLibException& e) {
        EXPECT_EQ(e.Hint(),
                  "Verificar se o valor passado no parâmetro para ser descompactado foi compactado "
                  "utilizando o algoritimo \"GZip\".");
        EXPECT_FALSE(e.EncodingFail());
    }
    try {
        ZLibBase64()->Decompress()->Deflate()->FromText(gzip);
        FAIL();
    } catch (const EZLibException& e) {
        EXPECT_TRUE(e.Hint().contains("\"Deflate\""));
    }
    try {
        ZLibBase64()->Decompress()->GZip()->FromText("QUJDR");
        FAIL();
    } catch (const EZLibException& e) {
        const QStringList linhas = e.ToString().split("\r\n");
        ASSERT_EQ(linhas.size(), 6);
        EXPECT_EQ(linhas[0], "Mode: Base64");
        EXPECT_EQ(linhas[1], "Operation: Decompress");
        EXPECT_EQ(linhas[2], "Algorithm: GZip");
        EXPECT_EQ(linhas[3], "Encoding Fail: True");
        EXPECT_TRUE(linhas[4].startsWith("Message: "));
        EXPECT_EQ(
            linhas[5],
            "Hint: Verificar se o valor passado no parâmetro está codificado para ser decoficado.");
    }
    // Bytes that are not UTF-8.
    const QByteArray latin = QByteArray("\xE7\xE3o");
    QBuffer buf;
    buf.setData(latin);
    buf.open(QIODevice::ReadOnly);
    auto r = ZLibBase64()->Compress()->GZip()->FromStream(buf);
    auto d = ZLibBase64()->Decompress()->GZip()->FromText(r->ToString());
    try {
        d->ToString();
        FAIL();
    } catch (const EZLibException& e) {
        EXPECT_TRUE(e.EncodingFail());
        EXPECT_TRUE(e.Hint().startsWith("Verificar o Encoding.["));
    }
    EXPECT_EQ(d->ToString(QStringConverter::Latin1), QString::fromLatin1(latin));
}

TEST(CadeiaZlib, arquivos) {
    mesalto::teste::PastaTemporaria pasta;
    const QString b64 = pasta.arquivo("a.b64");
    const QString saida = pasta.arquivo("a.txt");
    auto r = ZLibBase64()->Compress()->GZip()->FromTextToFile("conteúdo", b64);
    auto lido = ZLibBase64()->Compress()->GZip()->FromFile(b64);
    EXPECT_EQ(lido->MD5Input(), MD5Hex(r->Stream()));
    ZLibBase64()->Decompress()->GZip()->FromTextToFile(r->ToString(), saida);
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "conteúdo");
    // A file holding the gzip bytes themselves.
    const QString bin = pasta.arquivo("a.gz");
    QFile g(bin);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(QByteArray::fromBase64(r->Stream()));
    g.close();
    EXPECT_EQ(ZLibBase64()->Decompress()->GZip()->FromFile(bin)->ToString(), "conteúdo");
}

TEST(FuncoesSql, escapar_esquerda_e_ultima_posicao) {
    EXPECT_EQ(EscaparTextoSQL("O'Brien\\x"), "O''Brien\\\\x");
    EXPECT_EQ(Esquerda("abcdef", 3), "abc");
    EXPECT_EQ(Esquerda("abcdef", 10), "abcdef");
    EXPECT_EQ(Esquerda("abcdef", 0), "");
    EXPECT_EQ(Esquerda("abcdef", -1), "");
    EXPECT_EQ(UltimaPosicao(" order by ", "select a from t ORDER BY a"), 16);
    EXPECT_EQ(UltimaPosicao(" order by ", "select a from t"), 0);
    EXPECT_EQ(UltimaPosicao("aa", "aaa"), 2);
}

TEST(Blob, base64_com_quebras_de_linha) {
    TBlob b;
    b.SetBytes(QByteArray("abc"));
    EXPECT_EQ(b.ToBytesString(), "YWJj");
    EXPECT_EQ(b.ToSize(), 3);
    TBlob c;
    EXPECT_TRUE(c.ToStringBytes("YWJj"));
    EXPECT_EQ(c.ToBytes(), QByteArray("abc"));
    EXPECT_EQ(c.ToString(), "YWJj");

    TBlob cem;
    cem.SetBytes(QByteArray(100, 'x'));
    const QString t = cem.ToBytesString();
    EXPECT_EQ(t.size(), 138);
    EXPECT_EQ(t.indexOf("\r\n"), 76);
    EXPECT_FALSE(t.endsWith("\r\n"));
    TBlob l57;
    l57.SetBytes(QByteArray(57, 'y'));
    EXPECT_EQ(l57.ToBytesString().size(), 78);
    EXPECT_TRUE(l57.ToBytesString().endsWith("\r\n"));

    TBlob d1, d2;
    d1.ToStringBytes(t);
    d2.ToStringBytes(QString(t).remove("\r\n"));
    EXPECT_EQ(d1.ToBytes(), QByteArray(100, 'x'));
    EXPECT_EQ(d2.ToBytes(), d1.ToBytes());
}

TEST(Blob, assinaturas_de_imagem) {
    auto com = [](QByteArray inicio, int tamanho = 44) {
        inicio.append(QByteArray(tamanho - inicio.size(), '\0'));
        return inicio;
    };
    QByteArray emf = com(QByteArray("\x01\x00\x00\x00", 4));
    emf.replace(40, 4, QByteArray(" EMF"));
    const struct {
        QByteArray bytes;
        ClasseImagem classe;
    } casos[] = {
        {com("\x89PNG\r\n\x1a\n"), ClasseImagem::Png},
        {com("\x89PNG\r\n\x1a\n", 43), ClasseImagem::Nenhuma},
        {com("\xFF\xD8\xFF"), ClasseImagem::Jpeg},
        {com("BM"), ClasseImagem::Bitmap},
        {com("GIF89a"), ClasseImagem::Gif},
        {com(QByteArray("II\x2A\x00", 4)), ClasseImagem::Tiff},
        {com(QByteArray("II\x2B\x00", 4)), ClasseImagem::Nenhuma},
        {com(QByteArray("MM\x00\x2A", 4)), ClasseImagem::Tiff},
        {com(QByteArray("MM\x2A\x00", 4)), ClasseImagem::Nenhuma},
        {com("\xD7\xCD\xC6\x9A"), ClasseImagem::Metafile},
        {emf, ClasseImagem::Metafile},
        {com(QByteArray("\x00\x00\x01\x00", 4)), ClasseImagem::Icone},
        {com("qualquer"), ClasseImagem::Nenhuma},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ClasseDaImagem(c.bytes), c.classe) << c.bytes.left(8).toHex().toStdString();
}

TEST(Blob, imagem_compactada_do_arquivo_e_erros) {
    mesalto::teste::PastaTemporaria pasta;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString png = pasta.arquivo("x.png");
    ASSERT_TRUE(img.save(png, "PNG"));
    TBlob b;
    b.LoadFromFile(png, true);
    QImage lida;
    b.ToPicture(lida, true);
    EXPECT_EQ(lida.size(), QSize(4, 4));
    EXPECT_THROW(b.ToPicture(lida, false), ErroOrm); // zlib bytes are no image
    const QString salvo = pasta.arquivo("y.bin");
    b.SaveToFile(salvo);
    QFile f(salvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(quint8(f.read(1)[0]), 0x78);

    TBlob vazio;
    vazio.ToPicture(lida);
    EXPECT_TRUE(lida.isNull());

    CampoDataset texto{"nome", TipoColuna::String, QVariant("x")};
    try {
        b.SetBlobField(texto);
        FAIL();
    } catch (const ErroOrm& e) {
        EXPECT_EQ(e.mensagem(), "Column [nome] must have blob value");
    }
    CampoDataset bin{"foto", TipoColuna::Binario, QVariant(QByteArray("abc"))};
    b.SetBlobField(bin);
    EXPECT_EQ(b.ToBytes(), QByteArray("abc"));
    EXPECT_EQ(BlobParaBase64(&bin), "YWJj");
    EXPECT_EQ(BlobParaBase64(&texto), "");
    EXPECT_EQ(BlobParaBase64(nullptr), "");
    CampoDataset nulo{"foto", TipoColuna::Binario, QVariant()};
    EXPECT_EQ(BlobParaBase64(&nulo), "");
}
