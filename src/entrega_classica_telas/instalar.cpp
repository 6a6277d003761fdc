/*
 * Fills the delivery module's ports with lambdas that open the classic Qt screens, so the rules
 * reach the screens through function objects. Two ports, the customer dialogs and the cancel
 * permission, are set just when still empty; the screen openers are overwritten on each call. The
 * lambdas keep raw pointers to the module, its connection or the question object, which must
 * therefore outlive them.
 */
#include "entrega_classica_telas/instalar.h"

#include "entrega/dm_entrega.h"
#include "entrega_classica_telas/dialogos.h"
#include "entrega_classica_telas/entrada.h"
#include "entrega_classica_telas/entregador.h"
#include "entrega_classica_telas/listas.h"
#include "mesa/lancamento_v2.h"
#include "mesa_classica_telas/instalar_classica.h"

namespace mesalto::entrega_classica_telas {

void InstalarTelasEntregaClassica(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas) {
    // Static because the lambdas below keep its address after this function returns; a local
    // object would dangle.
    static mesa_classica_telas::TPerguntasClassicasQt perguntasQt;
    mesa::IPerguntasClassicas* perguntas = APerguntas ? APerguntas : &perguntasQt;
    bd::Conexao* c = &ADM.Conexao();
    auto* dm = &ADM;
    // The customer search and quick registration of the classic table screens.
    if (!ADM.Portas.Dialogos)
        ADM.Portas.Dialogos = mesa::DialogosLegadoRest();
    // Cancelling with "cancelarcomsenha": the classic supervisor login.
    if (!ADM.Portas.LiberarCancelamento)
        ADM.Portas.LiberarCancelamento = [perguntas] {
            const auto l = perguntas->PedirLiberacaoUsuario(mesa::TCTipoUsuario::TCCancelamentoEntrega);
            return entrega::TLiberacaoEntrega{l.Liberado, l.NomeFuncionario};
        };
    ADM.Portas.Telas.EntregadorV2 = [c](int cod) { return TFEntregadorRestV2::Executar(*c, cod); };
    ADM.Portas.Telas.EntregadorLegado = [c](int& cod) { return TFInformarEntregador::Executar(*c, cod); };
    ADM.Portas.Telas.Acrescimos = [c](QVector<entrega::TAcrescimoEscolhidoRest>& e) {
        return TFAcrescimoEntrega::Executar(*c, e);
    };
    ADM.Portas.Telas.Observacoes = [](const QStringList& o, QStringList& m) { return TFObsProdEntrega::Executar(o, m); };
    ADM.Portas.Telas.AlterarItem = [](double& q, QString& o) { return TFAlteracaoProdEntrega::Executar(q, o); };
    ADM.Portas.Telas.VisualizarEntregasCliente = [dm] {
        TFVisualizarEntregasCliente::Executar(dm->Conexao(), dm->CodEntrega());
    };
    ADM.Portas.Telas.EntregaNova = [dm] { TFEntregaNova::Executar(*dm); };
    // The string argument is dropped: the form opens from the module and the questions alone.
    ADM.Portas.Telas.EntregaLegada = [dm, perguntas](const QString&) { TFEntrega::Executar(*dm, perguntas); };
    ADM.Portas.Telas.PesquisaProduto = [dm] { return TFPesquisaProdutoEntrega::Executar(*dm); };
    ADM.Portas.Telas.MenuAtendimento = [dm] { TFSelecionaTipoPedido::Executar(*dm); };
    ADM.Portas.Telas.TeleEntrega = [dm] { TFTeleEntrega::Executar(*dm); };
    // nova wins over balcao: the newer list takes no counter flag, so balcao counts just when nova
    // is false.
    ADM.Portas.Telas.ListaEntrega = [dm, perguntas](bool balcao, bool nova) {
        if (nova)
            TFListaEntregaNova::Executar(*dm, perguntas);
        else
            TFListaEntrega::Executar(*dm, perguntas, balcao);
    };
    ADM.Portas.Telas.VisualizaEntregas = [dm](int cliente) { TFVisualizaEntregas::Executar(*dm, cliente); };
}

} // namespace mesalto::entrega_classica_telas
