/*
 * Watches the database for new AnotaAI orders, lists them as cards and carries out the actions
 * offered on each card. The monitor keeps the last order code it has seen, and a timer compares
 * that code with a fresh reading. A change either refreshes the open panel or rings the bell.
 * Cards come from one query per column, and their delivery code decides which actions are refused.
 * Executar checks for a refusal first, then calls the integration, then reloads the lists. Screens
 * connect through callbacks, which are tested before use because they may be unset.
 */
#include "integracao_legado/painel_anotaai.h"

#include "domain/controllers/config_chave.h"
#include "plataforma/bd/conexao.h"
#include "shell/dialogos.h"
#include "shell/leitor_segundo_plano.h"
#include "shell/programa.h"

#include <utility>

namespace mesalto::integracao {

// The timer is only configured here; IniciarMonitorAnotaAI starts it, so building the object
// causes no readings. Each tick, 5000 ms apart, takes the background path and not
// AlertaNovoPedido.
TDMAnotaAI::TDMAnotaAI(bd::Conexao& c, QObject* parent) : QObject(parent), m_c(c) {
    tmAlertanovoPedido.setInterval(5000);
    connect(&tmAlertanovoPedido, &QTimer::timeout, this, [this] { AlertaNovoPedidoEmSegundoPlano(); });
}

// Defined here and not in the header because m_leitor is a unique_ptr to a type the header only
// forward-declares, and destroying it needs the complete type.
TDMAnotaAI::~TDMAnotaAI() = default;

void TDMAnotaAI::Tocar() {
    if (!TocarSom)
        return;
    // The empty name ends a loop that may still be running, so a second alert starts the bell
    // again from a stopped state.
    TocarSom(QString());
    TocarSom(shell::pastaPrograma() + QStringLiteral("/Sons/campainha.wav"));
}

void TDMAnotaAI::PararSom() {
    if (TocarSom)
        TocarSom(QString());
}

void TDMAnotaAI::IniciarMonitorAnotaAI() {
    if (!domain::ChavesConfig::AnotaAiAtivo.Ler(m_c))
        return;
    // The starting code is stored before the timer starts. Orders already present ring once here,
    // and the first tick finds the same code and stays silent.
    CodUltimoPedido = TController_AnotaAiPedido(m_c).UltimoCodigo();
    if (CodUltimoPedido > 0)
        Tocar();
    tmAlertanovoPedido.start();
}

void TDMAnotaAI::AlertaNovoPedido() {
    // This tests for a different code, not a higher one, so a last code that goes down, say from
    // 42 to 41, also counts as a change.
    const int cod = TController_AnotaAiPedido(m_c).UltimoCodigo();
    if (cod == CodUltimoPedido)
        return;
    // The setting is read only while the panel is closed, since aplicarUltimo ignores it when the
    // panel is open.
    aplicarUltimo(cod, !PainelAberto && domain::ChavesConfig::AnotaAiAceiteAutomatico.Ler(m_c));
}

// Single place where a reading takes effect, shared by the direct check and the timer's. With 41
// stored, a reading of 42 refreshes the columns if the panel is open, rings if it is closed
// without automatic acceptance, and otherwise just stores 42.
void TDMAnotaAI::aplicarUltimo(int ACodUltimo, bool AAceiteAutomatico) {
    const int anterior = CodUltimoPedido;
    CodUltimoPedido = ACodUltimo;
    // The timer's path delivers every successful reading, changed or not, so the comparison has to
    // be made here as well.
    if (CodUltimoPedido == anterior)
        return;
    if (PainelAberto) {
        if (AtualizarColunasAbertas)
            AtualizarColunasAbertas();
    } else if (!AAceiteAutomatico) {
        Tocar();
    }
}

void TDMAnotaAI::AlertaNovoPedidoEmSegundoPlano() {
    // The reader is created on the first tick and then reused. It gets a function that supplies
    // this connection's parameters.
    if (!m_leitor) {
        bd::Conexao* c = &m_c;
        m_leitor = std::make_unique<shell::TLeitorSegundoPlano>([c] { return c->parametros(); });
    }
    // The first function uses only the connection handed to it, whose name hides nothing of this
    // object, and captures nothing, so the reading touches no members. The second one applies the
    // result, and PainelAberto is looked at then, not when the reading began.
    m_leitor->Ler<std::pair<int, bool>>(
        [](bd::Conexao& c) {
            return std::pair{TController_AnotaAiPedido(c).UltimoCodigo(),
                             domain::ChavesConfig::AnotaAiAceiteAutomatico.Ler(c)};
        },
        [this](std::optional<std::pair<int, bool>>& r, std::exception_ptr) {
            // a failed reading: the next tick tries again, as before
            if (r)
                aplicarUltimo(r->first, r->second);
        });
}

// Searches combine: a blank number or name switches its own condition off. Number "12" binds 12;
// "abc" binds -1 with semnumero false, so it matches only orders numbered -1 and does not fall
// back to the full list.
QList<TCartaoAnotaAI> ListarCartoesAnotaAI(bd::Conexao& c, const QString& check, const QString& numero,
                                          const QString& nome) {
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    const auto r = c.executar(
        QStringLiteral(
            "select a.codanotaaipedido, coalesce(a.id, ''), coalesce(a.tipo, ''), coalesce(a.numeropedido, 0), "
            "coalesce(to_char(a.\"preparationStartDateTime\", 'HH24:MI'), ''), coalesce(to_char(a.time_max, 'HH24:MI'), ''), "
            "coalesce(a.cliente, ''), coalesce(a.valortotal, 0), coalesce(a.telefone, ''), "
            "coalesce(a.descricaopagamento, ''), coalesce(a.endereco, ''), coalesce(a.erroimportacao, ''), "
            "coalesce(a.codentrega, 0), case when e.codentrega is null then '' else 'Cód. ' || e.codentrega || "
            "' - Sequência: ' || coalesce(e.sequenciadiariaentrega::text, '') end "
            "from anotaaipedido a left join entrega e on e.codentrega = a.codentrega "
            "where a._check = :check and (:semnumero or a.numeropedido = :numero) "
            "and (:nome = '' or a.cliente ilike '%' || :nome || '%') order by a.codanotaaipedido desc"),
        {{"check", check},
         {"semnumero", numero.trimmed().isEmpty()},
         {"numero", ok ? n : -1},
         {"nome", nome.trimmed()}});
    QList<TCartaoAnotaAI> l;
    for (int i = 0; i < r.linhas(); ++i) {
        TCartaoAnotaAI x;
        // Columns are read by position, so a change to the select list must be repeated in these
        // indexes. The coalesce calls turn nulls into empty text or 0, and both times arrive
        // already formatted as hours and minutes.
        x.CodAnotaAiPedido = r.valor(i, 0).toInt();
        x.Id = r.valor(i, 1).toString();
        x.Tipo = r.valor(i, 2).toString();
        x.NumeroPedido = r.valor(i, 3).toInt();
        x.HoraPedido = r.valor(i, 4).toString();
        x.HorarioMaximo = r.valor(i, 5).toString();
        x.Cliente = r.valor(i, 6).toString();
        x.ValorTotal = r.valor(i, 7).toDouble();
        x.Telefone = r.valor(i, 8).toString();
        x.DescricaoPagamento = r.valor(i, 9).toString();
        x.Endereco = r.valor(i, 10).toString();
        x.ErroImportacao = r.valor(i, 11).toString();
        x.CodEntrega = r.valor(i, 12).toInt();
        x.EntregaImportada = r.valor(i, 13).toString();
        l << x;
    }
    return l;
}

// A CodEntrega above 0 marks an order as imported. With CodEntrega 0, Pronto and Finalizar are
// refused and Importar passes; with 15 it is the reverse. The remaining actions are never refused
// here.
QString RecusaAcaoCartao(TAcaoCartaoAnotaAI acao, const TCartaoAnotaAI& cartao) {
    switch (acao) {
    case TAcaoCartaoAnotaAI::Pronto:
    case TAcaoCartaoAnotaAI::Finalizar:
        return cartao.CodEntrega > 0 ? QString() : QStringLiteral("Pedido Não Importado");
    case TAcaoCartaoAnotaAI::Importar:
        return cartao.CodEntrega <= 0 ? QString() : QStringLiteral("Pedido Já Importado");
    default:
        return {};
    }
}

QString TextoAlertasCartao(const TCartaoAnotaAI& cartao) {
    return cartao.ErroImportacao.isEmpty() ? QStringLiteral("Pedido Sem Alertas.") : cartao.ErroImportacao;
}

// An unknown column gets no actions. Importar is offered only in column 1, beside Pronto, where an
// order may still lack its delivery.
QList<TAcaoCartaoAnotaAI> AcoesDaColunaAnotaAI(int coluna) {
    using A = TAcaoCartaoAnotaAI;
    switch (coluna) {
    case 0:
        return {A::Aceitar, A::Cancelar, A::Alertas, A::Opcoes};
    case 1:
        return {A::Pronto, A::Importar, A::Cancelar, A::Alertas, A::Opcoes};
    case 2:
        return {A::Finalizar, A::Cancelar, A::Alertas, A::Opcoes};
    default:
        return {};
    }
}

// There is no default case, so a compiler that warns about unhandled enum values can point out a
// newly added action.
QString DicaAcaoCartao(TAcaoCartaoAnotaAI acao) {
    switch (acao) {
    case TAcaoCartaoAnotaAI::Aceitar:
        return QStringLiteral("Aceitar Pedido");
    case TAcaoCartaoAnotaAI::Cancelar:
        return QStringLiteral("Cancelar Pedido");
    case TAcaoCartaoAnotaAI::Alertas:
        return QStringLiteral("Exibir Alertar do Pedido");
    case TAcaoCartaoAnotaAI::Pronto:
        return QStringLiteral("Avançar Pedido");
    case TAcaoCartaoAnotaAI::Finalizar:
        return QStringLiteral("Finalizar Pedido");
    case TAcaoCartaoAnotaAI::Importar:
    case TAcaoCartaoAnotaAI::Opcoes:
        break;
    }
    return {};
}

QString RotuloAcaoCartao(TAcaoCartaoAnotaAI acao) {
    switch (acao) {
    case TAcaoCartaoAnotaAI::Aceitar:
        return QStringLiteral("Aceitar");
    case TAcaoCartaoAnotaAI::Cancelar:
        return QStringLiteral("Cancelar");
    case TAcaoCartaoAnotaAI::Alertas:
        return QStringLiteral("Alertas");
    case TAcaoCartaoAnotaAI::Pronto:
        return QStringLiteral("Pronto");
    case TAcaoCartaoAnotaAI::Importar:
        return QStringLiteral("Importar");
    case TAcaoCartaoAnotaAI::Finalizar:
        return QStringLiteral("Finalizar");
    case TAcaoCartaoAnotaAI::Opcoes:
        return QStringLiteral("Opções");
    }
    return {};
}

// The order of the steps matters: refusal, then the two actions that need no integration call,
// then the calls made inside the loading window.
void TAcoesCartaoAnotaAI::Executar(TAcaoCartaoAnotaAI acao, const TCartaoAnotaAI& cartao) {
    const QString recusa = RecusaAcaoCartao(acao, cartao);
    if (!recusa.isEmpty()) {
        shell::ExibirMensagem(recusa);
        return;
    }
    if (acao == TAcaoCartaoAnotaAI::Alertas) {
        shell::ExibirMensagem(TextoAlertasCartao(cartao), shell::TTipoAlerta::TAPressioneESC);
        return;
    }
    const auto recarregar = [this] {
        if (AbreListasPainel)
            AbreListasPainel();
    };
    if (acao == TAcaoCartaoAnotaAI::Opcoes) {
        if (AbrirOpcoes)
            AbrirOpcoes(cartao.Id);
        recarregar();
        return;
    }
    // Closes the loading window before reloading. Capturing recarregar by reference works because
    // both lambdas live and run within this call.
    const auto fim = [this, &recarregar] {
        if (Carregando)
            Carregando(false);
        recarregar();
    };
    if (Carregando)
        Carregando(true);
    try {
        switch (acao) {
        case TAcaoCartaoAnotaAI::Aceitar:
        // Accepting and importing make the same integration call. They differ in the refusal test:
        // Importar stops when the order already has a delivery, Aceitar does not.
        case TAcaoCartaoAnotaAI::Importar:
            m_i.ImportarPedidoAnotaAI(cartao.Id);
            break;
        case TAcaoCartaoAnotaAI::Cancelar:
            m_i.CancelarPedidoAnotaAI(cartao.Id);
            break;
        case TAcaoCartaoAnotaAI::Pronto:
            m_i.MarcarProntoPedidoAnotaAI(cartao.Id);
            break;
        case TAcaoCartaoAnotaAI::Finalizar:
            m_i.FinalizarPedidoAnotaAI(cartao.Id);
            break;
        default:
            break;
        }
    } catch (...) {
        // The loading window must close on failure too, and the caller still receives the original
        // exception.
        fim();
        throw;
    }
    fim();
}

} // namespace mesalto::integracao
