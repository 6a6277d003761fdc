#pragma once
// The settings the classic main window and its commands read, from the
// configuracao and configuracao2 rows and the AnotaAI key. NULL (or a
// missing row) reads as the default.

#include "plataforma/bd/conexao.h"

#include <QString>
#include <array>

namespace mesalto::shell {

struct TConfigPrincipal {
    bool TipoMesa = true;
    bool MesaAbertaPrimeiro = false;
    int TamCodProdutoPedido = 0, TamCodProduto = 0, TamDescricao = 0, TamQuantidade = 0, TamValorUnitario = 0,
        TamValorTotal = 0, TamVendedor = 0, TamHora = 0;
    bool ExibirCodAlternativo = false;
    // nomebotao1, 2, 3, 4, 7, 8, 9: F2, F3, F4, F5, F8, F10, F11.
    std::array<QString, 7> NomesBotoes;
    QString CorGridMesa;
    int LinhaGrid = 0, ColunaGrid = 0;
    bool TelaCheia = false;
    int TamanhoFonteMesa = 0, TamanhoFonteStatusMesa = 0, TamanhoFonteItens = 0;
    bool OcultarNomeGarcomTopo = false;
    int TempoAtualizacao = 0;
    int MinutosDestacarMesa = 0;
    bool AlterarValorUnitario = false;
    bool IntegracaoIfood = false;
    bool AnotaAiAtivo = false;
    bool SenhaRelatorio = false;
    bool CancelarItemComSenha = false;
    bool PermitirLancarItensMesaConta = false;
    bool AbrirMesaComUsuarioLogado = false;
    bool DesabilitarGavetaPrincipal = false;
    bool ExibirAlertaMesaAberta = false;
    bool BotaoBalcao = false;         // rest_btn_balcao_no_principal
    bool BotaoSelecionarNome = false; // rest_btn_pesquisa_nome_cliente_no_principal
};

TConfigPrincipal LerConfigPrincipal(bd::Conexao& c);

} // namespace mesalto::shell
