#include "shell/principal_regras.h"

#include <gtest/gtest.h>

using namespace mesalto::shell;

TEST(PrincipalRegras, Legenda) {
    const QString base = TituloBasePrincipal("Vianor Comanda", "3");
    EXPECT_EQ(base, "Vianor Comanda Versão: 3");
    struct Caso {
        TCaixaLegenda caixa;
        const char* esperado;
    };
    const Caso casos[] = {
        {{false, "7", true, "ANA"}, "Vianor Comanda Versão: 3  |  Usuário: BETO  |  Caixa:  (FECHADO)  |  Servidor: srv"},
        {{true, "7", false, "ANA"}, "Vianor Comanda Versão: 3  |  Usuário: BETO  |  Caixa: 7 (FECHADO)  |  Servidor: srv"},
        {{true, "7", true, "ANA"},
         "Vianor Comanda Versão: 3  |  Usuário: BETO  |  Caixa: 7 (ABERTO)  |  Abertura: ANA  |  Servidor: srv"},
        {{true, "7", true, ""}, "Vianor Comanda Versão: 3  |  Usuário: BETO  |  Caixa: 7 (ABERTO)  |  Servidor: srv"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LegendaPrincipal(base, "BETO", c.caixa, "srv").toStdString(), c.esperado);

    const auto comanda = TextosTipoMesa(false);
    EXPECT_EQ(comanda.Palavra, "Comanda");
    EXPECT_EQ(comanda.RotuloNumero, "Nº. Comanda:");
    EXPECT_EQ(comanda.LegendaQuadro, " Comandas ");
    EXPECT_FALSE(comanda.MostrarPessoas);
    EXPECT_TRUE(TextosTipoMesa(true).MostrarPessoas);
    EXPECT_EQ(TextosTipoMesa(true).LegendaQuadro, " Mesas ");
}

TEST(PrincipalRegras, EstadoDoPainel) {
    const QDateTime agora(QDate(2026, 12, 18), QTime(20, 0, 0));
    using E = TEstadoPainelMesa;
    struct Caso {
        const char* status;
        bool conta;
        QDateTime ultimo;
        int minutos;
        E esperado;
    };
    const Caso casos[] = {
        {"LIVRE", false, {}, 10, E::Livre},
        {"LIVRE", true, agora.addSecs(-3600), 10, E::Livre},
        {"ABERTA", true, agora.addSecs(-3600), 10, E::ContaPedida},  // the bill wins over idleness
        {"ABERTA", false, agora.addSecs(-600), 10, E::Aberta},       // exactly N minutes: not yet
        {"ABERTA", false, agora.addSecs(-659), 10, E::Aberta},       // still 10 whole minutes
        {"ABERTA", false, agora.addSecs(-660), 10, E::AbertaSemPedir},
        {"ABERTA", false, agora.addSecs(-36000), 0, E::Aberta},      // setting 0: never
        {"ABERTA", false, agora.addSecs(-36000), -5, E::Aberta},
        {"ABERTA", false, {}, 10, E::Aberta},                        // no item yet
        {"FECHADA", false, {}, 10, E::Outro},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.status) + " " + std::to_string(c.minutos));
        EXPECT_EQ(EstadoPainelMesa(c.status, c.conta, c.ultimo, agora, c.minutos), c.esperado);
    }
    EXPECT_EQ(AparenciaPainel(E::ContaPedida)->Marcador, QColor(73, 133, 206));
    EXPECT_EQ(AparenciaPainel(E::ContaPedida)->Texto, QColor(255, 109, 47));
    EXPECT_EQ(AparenciaPainel(E::AbertaSemPedir)->Imagem, TImagemPainel::SemPedir);
    EXPECT_EQ(AparenciaPainel(E::AbertaSemPedir)->Texto, QColor(Qt::blue));
    EXPECT_EQ(AparenciaPainel(E::Livre)->Texto, QColor(0, 128, 0));
    EXPECT_EQ(AparenciaPainel(E::Aberta)->Marcador, QColor(Qt::red));
    EXPECT_FALSE(AparenciaPainel(E::Outro));
}

TEST(PrincipalRegras, CoresDosItensERecarga) {
    EXPECT_EQ(CorFundoItem("Cancelado", 3, ""), QColor(255, 0, 0));
    EXPECT_EQ(CorFundoItem("Cancelado", 3, "S"), QColor(255, 0, 0));
    EXPECT_EQ(CorFundoItem("Válido", 3, ""), QColor(255, 0, 128));  // held, never released
    EXPECT_FALSE(CorFundoItem("Válido", 3, "N"));
    EXPECT_FALSE(CorFundoItem("Válido", 0, ""));

    EXPECT_TRUE(PodeAtualizarQuadro({}));
    EXPECT_FALSE(PodeAtualizarQuadro({false, false, false, false, false}));
    EXPECT_FALSE(PodeAtualizarQuadro({true, true, false, false, false}));
    EXPECT_FALSE(PodeAtualizarQuadro({true, false, true, false, false}));
    EXPECT_FALSE(PodeAtualizarQuadro({true, false, false, true, false}));
    EXPECT_FALSE(PodeAtualizarQuadro({true, false, false, false, true}));
}

TEST(PrincipalRegras, CoresPorNomeELegendas) {
    const QColor padrao(102, 151, 216);
    EXPECT_EQ(CorDoNome("clRed", padrao), QColor(255, 0, 0));
    EXPECT_EQ(CorDoNome("clmoneygreen", padrao), QColor(192, 220, 192));
    EXPECT_EQ(CorDoNome("$00D89766", Qt::black), padrao);
    EXPECT_EQ(CorDoNome("14194534", Qt::black), padrao);
    for (const char* ruim : {"", "  ", "azul", "clSemCor", "$FF000000", "-16777201", "12x"})
        EXPECT_EQ(CorDoNome(ruim, padrao), padrao) << ruim;
    for (QColor c : {QColor(Qt::white), QColor(1, 2, 3), padrao})
        EXPECT_EQ(CorDoNome(NomeDaCor(c), Qt::black), c);
    EXPECT_EQ(NomeDaCor(QColor(Qt::white)), "clWhite");

    EXPECT_EQ(LegendaBotao("", "F2 - Abrir"), "F2 - Abrir");
    EXPECT_EQ(LegendaBotao("  ", "F2 - Abrir"), "F2 - Abrir");
    EXPECT_EQ(LegendaBotao("F2 - Nova", "F2 - Abrir"), "F2 - Nova");
}

TEST(PrincipalRegras, Teclas) {
    using C = TComandoPrincipal;
    const std::pair<int, C> simples[] = {
        {Qt::Key_F1, C::PesquisaPreco},   {Qt::Key_F2, C::AbrirMesa},      {Qt::Key_F3, C::SelecionarMesa},
        {Qt::Key_F4, C::TransferirGeral}, {Qt::Key_F5, C::JuntarMesas},    {Qt::Key_F6, C::TransferirProduto},
        {Qt::Key_F7, C::EnviarProducao},  {Qt::Key_F8, C::Conta},          {Qt::Key_F9, C::LancarProduto},
        {Qt::Key_F10, C::Atendimento},    {Qt::Key_F11, C::CancelarItem},  {Qt::Key_F12, C::Configuracao},
        {Qt::Key_Escape, C::Sair},        {Qt::Key_A, C::Nenhum},
    };
    for (const auto& [tecla, cmd] : simples)
        EXPECT_EQ(ComandoDaTecla(tecla, Qt::NoModifier, false), cmd) << tecla;
    EXPECT_EQ(ComandoDaTecla(Qt::Key_A, Qt::ControlModifier, false), C::AtualizarQuadro);
    EXPECT_EQ(ComandoDaTecla(Qt::Key_M, Qt::ControlModifier, false), C::MenuGeral);
    EXPECT_EQ(ComandoDaTecla(Qt::Key_G, Qt::ControlModifier, false), C::AlertaMesaAberta);
    EXPECT_EQ(ComandoDaTecla(Qt::Key_Delete, Qt::NoModifier, true), C::CancelarItem);
    EXPECT_EQ(ComandoDaTecla(Qt::Key_Delete, Qt::NoModifier, false), C::Nenhum);

    for (QChar c : QString("!aZ~0/#")) EXPECT_TRUE(CaractereVaiParaBusca(c)) << int(c.unicode());
    for (QChar c : QString(" ,.?\\\x7f\n")) EXPECT_FALSE(CaractereVaiParaBusca(c)) << int(c.unicode());
    EXPECT_FALSE(CaractereVaiParaBusca(QChar(0xE7)));  // "ç" is not in the range
}

TEST(PrincipalRegras, PermissoesDosRelatorios) {
    using R = TEntradaRelatorio;
    using T = TCTipoUsuario;
    const std::pair<R, std::optional<T>> comSenha[] = {
        {R::Fechamento, T::TCRel_Fechamento},          {R::PagamentoDetalhado, T::TCRel_Fechamento},
        {R::Entregas, T::TCRel_Entrega},               {R::RankingEntregas, T::TCRel_Entrega},
        {R::CurvaABC, T::TCRel_CurvaAbc},              {R::Mensalista, T::TCRel_Mensalista},
        {R::LucratividadeGeral, T::TCRel_Produtos},    {R::PorTipoMovimento, T::TCRel_Produtos},
        {R::MesaPorVendedor, T::TCRel_Produtos},       {R::AjusteFormaPagamento, T::TCRel_AjusteFormaPagamento},
        {R::FechamentoPOS, std::nullopt},              {R::ConsultarTicket, std::nullopt},
        {R::TicketGeral, std::nullopt},
    };
    for (const auto& [entrada, tipo] : comSenha) {
        SCOPED_TRACE(int(entrada));
        EXPECT_EQ(PermissaoRelatorio(entrada, true), tipo);
        // Without the setting only the payment-form adjustment still asks.
        EXPECT_EQ(PermissaoRelatorio(entrada, false),
                  entrada == R::AjusteFormaPagamento ? tipo : std::optional<T>{});
    }
}

TEST(PrincipalRegras, RecusasDosComandos) {
    EXPECT_EQ(RecusaLancamento("LIVRE", false, false, "Mesa"), "Mesa não esta aberta.");
    EXPECT_EQ(RecusaLancamento("ABERTA", true, false, "Comanda"),
              "Comanda está bloqueada para lançamento. Por favor, libere-a para continuar.");
    EXPECT_EQ(RecusaLancamento("ABERTA", true, true, "Mesa"), "");
    EXPECT_EQ(RecusaLancamento("ABERTA", false, false, "Mesa"), "");

    EXPECT_EQ(RecusaTransferirItem("LIVRE", 3, "Comanda"), "Comanda está Livre!");
    EXPECT_EQ(RecusaTransferirItem("ABERTA", 0, "Mesa"), "Esta Mesa não possui produtos para serem transferidos!");
    EXPECT_EQ(RecusaTransferirItem("ABERTA", 1, "Mesa"), "");
    EXPECT_EQ(RecusaCancelarItem("LIVRE", 3, "Mesa"), "Mesa está Livre!");
    EXPECT_EQ(RecusaCancelarItem("ABERTA", 0, "Comanda"), "Esta Comanda não possui produtos para serem cancelados!");
    EXPECT_EQ(RecusaCancelarItem("ABERTA", 2, "Mesa"), "");
}
