#include "apps/mesalto/atendimento/servicos_classicos.h"
#include "plataforma/erros/erro_operador.h"

#include "entrega/dm_entrega.h"
#include "entrega/lancamento_entrega_v2.h"
#include "entrega_telas/fila_entrega_v2.h"
#include "impressao/impressores.h"
#include "mesa/acoes_v2.h"
#include "mesa/classica_utilidades.h"
#include "mesa/contexto_programa.h"
#include "mesa/controller_mesa.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/lancamento_v2.h"
#include "mesa_classica_telas/instalar_classica.h"
#include "mesa_telas/abrir_mesa_v2.h"
#include "pagamento/caixa/caixa_restaurante.h"
#include "pagamento/conta/pagamento_legado.h"
#include "shell/bloqueio.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/login/login_form.h"
#include "shell/principal_servicos.h"

#include <QLineEdit>

namespace mesalto::programa {

namespace {

QWidget* paiDasTelas() {
    auto* j = shell::JanelaPrincipal();
    return j ? j->Widget() : nullptr;
}

// An error of a routine reaches the operator as its own sentence.
template <class F>
void protegido(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        shell::ExibirMensagem(erros::TextoErroOperador(e));
    }
}

} // namespace

void InstalarServicosClassicos(bd::Conexao& c, entrega::TDMEntrega& dmEntrega) {
    auto& s = shell::ServicosPrincipal();
    // F10: the service modes of the delivery module (the till check is the login's).
    s.AbrirMenuAtendimento = [&dmEntrega] { protegido([&] { dmEntrega.AbrirMenuAtendimento(); }); };
    // "Balcão": a classic counter order for the final consumer.
    s.Balcao = [&dmEntrega] {
        protegido([&] {
            dmEntrega.CriarEntrega(dmEntrega.CodigoConsumidorFinal(), QStringLiteral("BALCAO"), false);
            dmEntrega.AbrirEntregaNova(false);
        });
    };
    s.LiberarMesaLancamento = [&c](int codmesa) {
        protegido([&] { mesa::CriarControllerMesa(c)->LiberarMesaLancamento(codmesa); });
    };
    s.ImprimirCupom = [](int codpedido) { protegido([&] { impressao::ImpressoresRestV3().CupomPromocional(codpedido); }); };
    s.CancelarMesa = [&c](int codmesa, int codpedido) {
        protegido([&] {
            auto ctrl = mesa::CriarControllerMesa(c);
            mesa_classica_telas::TPerguntasClassicasQt perguntas;
            mesa::TUtilidadesClassicas(*ctrl, perguntas, mesa::DialogosLegadoRest()).CancelarMesaLegado(codmesa, codpedido);
        });
    };
    // A paid item keeps its quantity and price.
    s.ItemTemPagamento = [&c](int sequencia) { return pagamento::TPagamentoLegado(c).ItemTemPagamento(sequencia); };
    // Never raises: a drawer that does not open is told to the operator.
    s.AbrirGaveta = [] { mesa::AbrirGavetaV2(true); };

    // The V2 screens' counter, ficha and delivery openers on the same module.
    mesa_telas::AbridorNovoBalcaoV2 = [&dmEntrega](bool ficha) {
        return entrega::NovoPedidoEntregaV2(dmEntrega, QStringLiteral("BALCAO"), ficha);
    };
    mesa_telas::AbridorFilaEntregaBalcaoV2 = [&dmEntrega](const QString& tipo) {
        entrega_telas::TFListaEntregaBalcaoRestV2::Executar(dmEntrega, tipo);
    };
    mesa_telas::AbridorNovaEntregaV2 = [&dmEntrega] {
        return entrega::NovoPedidoEntregaV2(dmEntrega, QStringLiteral("ENTREGA"), false);
    };
    // The V2 status bar's user: the login's.
    mesa::GanchoUsuarioLogado = [] { return shell::UsuarioLogadoBarraStatus(); };
    // Its "Abertura:": who opened the till.
    mesa::GanchoAberturaCaixa = [](bd::Conexao& c) { return shell::NomeAbriuCaixaBarraStatus(c); };
}

void InstalarServicosDoLogin(bd::Conexao& c, shell::TFLogin& login) {
    auto& s = shell::ServicosPrincipal();
    auto* caixa = &login.Regras().Caixa();
    // F10 and the V2 service modes: only with the operator's till open (it tells why not).
    s.VerificarOperadorAberto = [caixa] {
        bool aberto = false;
        protegido([&] { aberto = caixa->VerificarOperadorAberto(); });
        return aberto;
    };
    // The screen lock opens again only for the logged employee.
    s.BloqueioTela = [&c, &login] {
        shell::TFBloqueio f(c, login.Regras().Sessao().CodFuncionario, paiDasTelas());
        f.exec();
        f.Edit1()->clear();
        f.Edit2()->clear();
    };
}

} // namespace mesalto::programa
