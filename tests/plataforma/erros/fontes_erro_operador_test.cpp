// An exception's what() carries the server's, libpq's or a library's text:
// in the sources it may only go to a log, into an exception the operator
// never reads whole (a library's type, or an operator sentence's original),
// or through the routine that turns it into the operator's sentence. And a
// sentence in our language is thrown only as a sentence of the system
// (erros::ErroOperador or a type built on it), or the operator never reads it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Strings, characters and comments out, so only code decides where a statement starts.
QString soCodigo(QString s) {
    static const QRegularExpression textos(QStringLiteral(R"("(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])')"));
    static const QRegularExpression comentarios(QStringLiteral(R"(//[^\n]*)"));
    s.replace(textos, QStringLiteral("\"\""));
    s.replace(comentarios, QString());
    s.replace(QStringLiteral("{}"), QStringLiteral("()"));
    return s;
}

// The statement around `pos`, on one line, without a leading `if (...)`.
QString comando(const QString& s, qsizetype pos) {
    qsizetype ini = 0;
    for (const QChar c : {QLatin1Char(';'), QLatin1Char('{'), QLatin1Char('}')})
        ini = std::max(ini, s.lastIndexOf(c, pos) + 1);
    const qsizetype fim = s.indexOf(QLatin1Char(';'), pos);
    QString c = s.mid(ini, fim < 0 ? -1 : fim - ini).simplified();
    static const QRegularExpression se(QStringLiteral(R"(^if\s*\((?:[^()]|\([^()]*\))*\)\s*)"));
    return c.remove(se);
}

struct Permitido {
    const char* arquivo;
    const char* inicio; // how the statement starts
    const char* motivo;
};

// Where the raw text is kept on purpose; the operator never reads it there.
const Permitido permitidos[] = {
    {"entrega/impressao_importada.cpp", "motivo =", "the print record of the imported order, for support"},
    {"nuvem/dashboard_sync.cpp", "erro =", "the dashboard worker's log"},
    {"nuvem/atualizacao_banco.cpp", "r.erro =", "the update log; start-up shows only the version"},
    {"nuvem/verificar_atualizacao.cpp", "r.erro =", "the update log"},
    {"integracao/anotaai_pedidos.cpp", "p->StatusExterno =", "the platform's status kept with the order"},
    {"impressao/impressores.cpp", "erro =", "the print log and the item's failure mark"},
    {"shell/inicio.cpp", "completo =", "the error log; the operator reads the routine's sentence"},
    {"shell/gravacao_configuracao.cpp", "const QString erro =", "the error log; the operator reads the routine's sentence"},
    {"pagamento_telas/ligacao_pagamento.cpp", "erro =", "rethrown on the calling thread"},
    {"apps/demonstracao/main.cpp", "return erro(", "a command-line tool's standard error"},
    {"plataforma/dados/consulta.cpp", "return ErroDados::DeFora(", "a library's text the dataset carries, for the log"},
    {"comandor/servidor_impressao.cpp", "erro =", "the print server's log"},
    {"pagamento/conta/pagamento_rest_v2.cpp", "return QString::fromUtf8(", "the log's text"},
    {"cadastro/configuracao.cpp", "return QString::fromUtf8(", "the log's text (GravarLogErro)"},
    {"cadastro/funcoes.cpp", "return QString::fromUtf8(", "the log's text (GravarLogErro)"},
    {"pagamento/nfce/qvnfe.cpp", "const QString msg =", "read for the SEFAZ codes, then rethrown"},
    {"plataforma/relatorio/relatorio.cpp", "throw ErroRelatorio(", "the library's words are the error's original"},
};

// The types whose text the operator reads whole.
const QRegularExpression& tipoDoOperador() {
    static const QRegularExpression t(QStringLiteral(
        R"(^throw\s+(?:\w+::)*(ErroOperadorComo|ErroOperador|ErroEstoque|ErroBairro|ErroCrm|ErroCadastroCliente|ErroRelatorioRest|)"
        R"(ErroRelatorioUsuario|ErroExpressao|ErroRelatorio|RelatorioCancelado|ErroConversaoFiltro|ErroComunicacao|)"
        R"(ErroAssinatura|ErroEsquema|ErroGravacaoArquivo|ErroIntegracao|ErroTransporteIntegracao|ErroSegredo|)"
        R"(ErroEmail)\b)"));
    return t;
}

// A log call (that shows nothing: with exibir 1 the exception itself goes to
// GravarLogErro, which shows the routine's sentence) or a rethrow into a
// type the operator does not read whole (what() as an original is kept for
// the log only).
bool soLogOuExcecao(const QString& c) {
    static const QRegularExpression registro(QStringLiteral(
        R"(^(?:\w+(?:::|\.|->))*(GravarLog|GravarLogErro|gravarBloco|qWarning|qCritical|qDebug|log|registrar|registrarErro|)"
        R"(registrarLog|RegistrarFalhaDashboard|RegistrarErroDePintura|Registro|GravadorErroOperador|RegistrarOriginal)\s*\()"));
    static const QRegularExpression exibe(QStringLiteral(R"(\.what\(\)\)\s*,\s*1\b)"));
    static const QRegularExpression original(QStringLiteral(R"(ComOriginal\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\))"));
    if (c.startsWith(QLatin1String("throw"))) {
        QString semOriginal = c;
        semOriginal.remove(original);
        return !tipoDoOperador().match(c).hasMatch() || !semOriginal.contains(QLatin1String(".what()"));
    }
    return registro.match(c).hasMatch() && !exibe.match(c).hasMatch();
}

TEST(FontesDoPrograma, OTextoDeUmaExcecaoSoChegaAoOperadorPelaRotina) {
    static const QRegularExpression what(QStringLiteral(R"(\.what\(\))"));
    const QDir raiz(QStringLiteral(MESALTO_FONTES));
    QStringList achados;
    int vistos = 0;
    QDirIterator it(raiz.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString rel = raiz.relativeFilePath(caminho);
        // the routine itself
        if (rel.startsWith(QLatin1String("plataforma/erros/")) || rel == QLatin1String("shell/erro_operador.cpp"))
            continue;
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString s = soCodigo(QString::fromUtf8(f.readAll()));
        for (auto m = what.globalMatch(s); m.hasNext();) {
            const QString c = comando(s, m.next().capturedStart());
            ++vistos;
            if (soLogOuExcecao(c))
                continue;
            bool ok = false;
            for (const auto& p : permitidos)
                ok = ok || (rel == QLatin1String(p.arquivo) && c.startsWith(QLatin1String(p.inicio)));
            if (!ok)
                achados << rel + QStringLiteral(": ") + c.left(160);
        }
    }
    EXPECT_GT(vistos, 50);
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
}

// The rule itself: a dialog with what() is caught, a log or a rethrow is not.
TEST(FontesDoPrograma, ARegraDistingueTelaDeLog) {
    const QString s = soCodigo(QStringLiteral(
        "try { x(); } catch (const std::exception& e) {\n"
        "    // a comment; with { braces\n"
        "    shell::GravarLogErro(QStringLiteral(\"M\"), {}, QStringLiteral(\"a;b{\"), QString::fromUtf8(e.what()), 0);\n"
        "    if (Registro) Registro(QStringLiteral(\"R\"), QString::fromUtf8(e.what()));\n"
        "    throw std::runtime_error(e.what());\n"
        "    throw erros::ErroOperador(\"Falhou.\").ComOriginal(QString::fromUtf8(e.what()));\n"
        "    throw erros::ErroOperador(\"Falhou: {m}\", {{\"m\", QString::fromUtf8(e.what())}});\n"
        "    p.Mensagem(QStringLiteral(\"Falhou: \") + QString::fromUtf8(e.what()));\n"
        "    shell::GravarLogErro(QStringLiteral(\"M\"), {}, QStringLiteral(\"F\"),\n"
        "                         QString::fromUtf8(e.what()), 1);\n"
        "}"));
    QList<bool> permitidos;
    static const QRegularExpression what(QStringLiteral(R"(\.what\(\))"));
    for (auto m = what.globalMatch(s); m.hasNext();)
        permitidos << soLogOuExcecao(comando(s, m.next().capturedStart()));
    EXPECT_EQ(permitidos, (QList<bool>{true, true, true, true, false, false, false}));
}

// Every sentence in our language a throw carries is thrown as a sentence of
// the system: a library's type (std::runtime_error and the like) would hide
// it from the operator. A sentence added with `throw std::runtime_error(...)`
// fails here, naming where; throw erros::ErroOperador
// (plataforma/nucleo/frase_operador.h) instead.
TEST(FontesDoPrograma, FraseEmPortuguesSoELancadaComoFraseDoSistema) {
    const QRegularExpression portugues(
        QStringLiteral("[áàâãéêíóôõúç]|\\b(não|de|do|da|dos|das|um|uma|para|com|em|na|ao|que|por|sem|foi|"
                       "está|é|ou|este|esta|seu|sua|já)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lancamento(QStringLiteral(
        R"(\bthrow\s+std::(runtime_error|invalid_argument|logic_error|out_of_range|overflow_error|domain_error|)"
        R"(range_error|length_error)\s*\()"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    const QDir raiz(QStringLiteral(MESALTO_FONTES));
    QStringList achados;
    int doSistema = 0;
    QDirIterator it(raiz.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString s = QString::fromUtf8(f.readAll());
        doSistema += int(s.count(QLatin1String("erros::ErroOperador(")));
        for (auto m = lancamento.globalMatch(s); m.hasNext();) {
            const auto achado = m.next();
            const qsizetype fim = s.indexOf(QLatin1Char(';'), achado.capturedEnd());
            const QString comando = s.mid(achado.capturedStart(), fim - achado.capturedStart());
            for (auto l = literal.globalMatch(comando); l.hasNext();)
                if (portugues.match(l.next().captured(1)).hasMatch()) {
                    achados << QStringLiteral("%1:%2: %3")
                                   .arg(raiz.relativeFilePath(caminho))
                                   .arg(s.left(achado.capturedStart()).count(QLatin1Char('\n')) + 1)
                                   .arg(comando.simplified().left(140));
                    break;
                }
        }
    }
    EXPECT_GT(doSistema, 150);
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
}

// A sentence of the system is written in the source: one made of nothing but
// a value ("{motivo}") would let any text through as ours. The few that hand
// on a whole sentence our own routines put together say why here.
TEST(FontesDoPrograma, UmValorSozinhoNaoViraFraseDoSistema) {
    struct Repasse {
        const char* arquivo;
        const char* motivo;
    };
    static const Repasse repasses[] = {
        {"domain/venda/geracao.cpp", "the list of the fiscal check's own refusals"},
        {"pagamento_telas/ligacao_pagamento.cpp", "what the receipt's printing tells is its own sentence"},
    };
    static const QRegularExpression soValor(QStringLiteral(
        R"re(\b(?:ErroOperador|ErroOperadorComo<[^>]*>|Frase)\s*\(\s*"(?:\{\w+\}|\s)*")re"));
    const QDir raiz(QStringLiteral(MESALTO_FONTES));
    QStringList achados;
    QDirIterator it(raiz.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString rel = raiz.relativeFilePath(caminho);
        if (rel.startsWith(QLatin1String("plataforma/nucleo/frase_operador")))
            continue;
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString s = QString::fromUtf8(f.readAll());
        bool ok = false;
        for (const auto& r : repasses)
            ok = ok || rel == QLatin1String(r.arquivo);
        for (auto m = soValor.globalMatch(s); m.hasNext();) {
            const auto achado = m.next();
            if (!ok)
                achados << QStringLiteral("%1:%2: %3")
                               .arg(rel)
                               .arg(s.left(achado.capturedStart()).count(QLatin1Char('\n')) + 1)
                               .arg(achado.captured().simplified());
        }
    }
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
    // the rule itself
    EXPECT_TRUE(soValor.match(QStringLiteral("throw erros::ErroOperador(\n  \"{motivo}\", {{\"motivo\", m}});")).hasMatch());
    EXPECT_TRUE(soValor.match(QStringLiteral("return erros::Frase(\"{a} {b}\", {})")).hasMatch());
    EXPECT_FALSE(soValor.match(QStringLiteral("throw erros::ErroOperador(\"Produto sem estoque: {produto}\", {})")).hasMatch());
}

} // namespace
