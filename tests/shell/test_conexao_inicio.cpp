#include "shell/config_ini.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/inicio.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

void escreverArquivoIni(const bd::ParametrosConexao& p) {
    GravarArquivoIni("bd", "host", p.host);
    GravarArquivoIni("bd", "nome", p.banco);
    GravarArquivoIni("dadosbanco", "login", p.usuario);
    GravarArquivoIni("dadosbanco", "senha", p.senha);
    GravarArquivoIni("dadosbanco", "porta", QString::number(p.porta));
}

// Answers "Tentar de novo" and, on the first question, repairs the file the
// way an operator fixing the server would.
class DialogosQueConsertam : public TDialogosGravados {
public:
    std::function<void()> Consertar;
    bool ExibirMensagem(const QString& m, TTipoAlerta t, const QString& l1, const QString& l2) override {
        TDialogosGravados::ExibirMensagem(m, t, l1, l2);
        if (Consertar) {
            Consertar();
            Consertar = {};
        }
        return true;
    }
};

class ConexaoInicio : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        definirPastaPrograma(pasta.caminho());
        ruim = banco().parametros();
        ruim.host = "127.0.0.1";
        ruim.porta = 1;  // nothing listens there
        ruim.banco = "banco_da_loja";
        escreverArquivoIni(ruim);
    }
    void TearDown() override {
        definirPastaPrograma({});
        TesteComBanco::TearDown();
    }
    teste::PastaTemporaria pasta;
    bd::ParametrosConexao ruim;
    TDM1 dm1;
};

} // namespace

TEST_F(ConexaoInicio, ServidorForaPerguntaTentarDeNovoOuSairNomeandoServidorEBanco) {
    TDialogosGravados fake;
    EscopoDialogos escopo(&fake);
    fake.Respostas = {true, false};  // "Tentar de novo", then "Sair"
    EXPECT_FALSE(ConectarBancoComRetentativa("Mesalto"));
    ASSERT_EQ(fake.Mensagens.size(), 2);
    for (const auto& m : fake.Mensagens) {
        EXPECT_EQ(m.Tipo, TTipoAlerta::TAPersonalizado);
        EXPECT_EQ(m.Legenda1, "Tentar de novo");
        EXPECT_EQ(m.Legenda2, "Sair");
        EXPECT_TRUE(m.Texto.contains("127.0.0.1")) << m.Texto.toStdString();
        EXPECT_TRUE(m.Texto.contains("banco_da_loja"));
        EXPECT_TRUE(m.Texto.contains("Motivo: ") && !m.Texto.endsWith("Motivo: "));
    }
    EXPECT_FALSE(dm1.Conectado());
}

TEST_F(ConexaoInicio, TentarDeNovoDepoisDoConsertoConecta) {
    DialogosQueConsertam fake;
    EscopoDialogos escopo(&fake);
    fake.Consertar = [this] { escreverArquivoIni(banco().parametros()); };
    EXPECT_TRUE(ConectarBancoComRetentativa("Mesalto"));
    EXPECT_EQ(fake.Mensagens.size(), 1);
    EXPECT_TRUE(dm1.Conectado());
}

TEST_F(ConexaoInicio, SemArquivoIniDizOndeProcurou) {
    QFile::remove(caminhoArquivoIni());
    TDialogosGravados fake;
    EscopoDialogos escopo(&fake);
    EXPECT_FALSE(ConectarBancoComRetentativa("Mesalto"));
    ASSERT_EQ(fake.Mensagens.size(), 1);
    EXPECT_TRUE(fake.Ultimo().contains("arquivo.ini"));
    EXPECT_TRUE(fake.Ultimo().contains("(não informado)"));
}
