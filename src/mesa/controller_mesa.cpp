/*
 * Loads tables with their orders, items and payments, decides whether a seller may enter a table,
 * and opens one with a new order. An opening runs inside a Unidade, which may be nested in
 * another; the outermost one owns the state shared through the controller: the settings copy, the
 * queued notices and the deferred commit step. Notices raised inside a transaction wait in
 * m_avisos until the outermost confirmar hands them to Dashboard just before the commit. A unit
 * left without confirmar drops the notices it added.
 */
#include "mesa/controller_mesa.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/controllers/pessoas.h"
#include "domain/estoque/tipos.h"
#include "mesa/venda_mesa.h"
#include "domain/internos/acesso.h"
#include "mesa/internos/suporte.h"
#include "mesa/internos/unidade.h"
#include "mesa/internos/textos.h"
#include "mesa/travas.h"
#include "plataforma/nucleo/relogio.h"

#include <stdexcept>

namespace mesalto::mesa {

using namespace domain::internos;
using internos::arrayInt;

TController_Mesa::TController_Mesa(bd::Conexao& Conexao, TContextoMesa Contexto)
    : m_c(Conexao), m_ctx(std::move(Contexto)) {
    // Without one of the program's own, the order's cash-book rows follow it
    // through the cash book of the sale routines.
    if (!m_ctx.LivroCaixa)
        m_ctx.LivroCaixa = std::make_shared<domain::venda::TLivroCaixaMesa>(m_c);
}

TController_Mesa::~TController_Mesa() = default;

// ---- Unit of work -----------------------------------------------------------

TController_Mesa::Unidade::Unidade(TController_Mesa& c)
    : m_ctrl(c), m_externa(c.m_c.profundidadeTransacao() == 0), m_avisosInicio(c.m_avisos.size()), m_t(c.m_c) {
    // The depth is read before m_t opens its transaction, so m_externa must stay declared ahead of
    // m_t. The outermost unit discards leftovers of an earlier operation; a nested one keeps them
    // and remembers how many notices were already queued.
    if (m_externa) {
        c.m_cfg.reset();
        c.m_avisos.clear();
        c.m_baixaAoConfirmar = nullptr;
        m_avisosInicio = 0;
    }
}

TController_Mesa::Unidade::~Unidade() {
    if (m_externa)
        m_ctrl.m_baixaAoConfirmar = nullptr;
    if (m_ok)
        return;
    // Only this unit's own notices go: if the outer unit had queued two and this one added three,
    // the first two remain.
    if (m_ctrl.m_avisos.size() > m_avisosInicio)
        m_ctrl.m_avisos.resize(m_avisosInicio);
    // The copy may have been read inside the transaction that is being abandoned, so the next use
    // must read again.
    if (m_externa)
        m_ctrl.m_cfg.reset();
}

void TController_Mesa::Unidade::confirmar() {
    // The snapshots are staged in the operation's own transaction: a program
    // killed right after the commit still has them in the outbox's staging.
    bool preparou = false;
    // A nested unit leaves its notices queued for the outermost. The list is moved out first, so
    // the controller's queue is empty while the callbacks run.
    if (m_externa) {
        auto avisos = std::move(m_ctrl.m_avisos);
        m_ctrl.m_avisos.clear();
        if (m_ctrl.m_ctx.Dashboard)
            for (const auto& a : avisos) {
                // A savepoint each: a failure here never reaches the operation.
                try {
                    bd::Transacao ponto(m_ctrl.m_c);
                    int mesa = a.mesa, pedido = a.pedido;
                    // The half missing from the notice is looked up now, not when it was queued,
                    // so it reflects the end of the operation. A table that no longer has an order
                    // gives 0 and is skipped below.
                    if (a.porMesa)
                        pedido = m_ctrl.CarregarMesa(mesa)->Codpedido;
                    if (a.porPedido)
                        mesa = m_ctrl.CarregarPedido(pedido)->Codmesa;
                    if (mesa > 0 && pedido > 0) {
                        m_ctrl.m_ctx.Dashboard(mesa, pedido, a.operacao);
                        preparou = true;
                    }
                    ponto.confirmar();
                } catch (...) {
                }
            }
    }
    // The deferred step replaces the plain commit and receives m_t, so confirming the transaction
    // is left to it. It is cleared before the call so that an exception cannot leave it set.
    if (m_externa && m_ctrl.m_baixaAoConfirmar) {
        const auto baixa = std::move(m_ctrl.m_baixaAoConfirmar);
        m_ctrl.m_baixaAoConfirmar = nullptr;
        baixa(m_t);
    } else {
        m_t.confirmar();
    }
    // Set only after the commit returned; if that throws, the destructor still treats the unit as
    // failed.
    m_ok = true;
    if (!m_externa)
        return;
    m_ctrl.m_confirmou = true;
    m_ctrl.m_cfg.reset();
    // Called once per operation, however many notices were staged. The data is already committed,
    // so an exception here must not make the operation look failed.
    if (preparou && m_ctrl.m_ctx.DashboardConfirmado) {
        try {
            m_ctrl.m_ctx.DashboardConfirmado();
        } catch (...) {
        }
    }
}

void TController_Mesa::notificar(int CodMesa, int CodPedido, const QString& Operacao) {
    if (m_c.profundidadeTransacao() == 0) {
        // Outside a unit (a helper called on its own): send at once.
        if (m_ctx.Dashboard && CodMesa > 0 && CodPedido > 0) {
            try {
                m_ctx.Dashboard(CodMesa, CodPedido, Operacao);
            } catch (...) {
            }
        }
        return;
    }
    // Inside a transaction the notice only waits, so an operation that is abandoned announces
    // nothing.
    m_avisos.push_back({CodMesa, CodPedido, Operacao, false, false});
}

void TController_Mesa::notificarPorMesa(int CodMesa, const QString& Operacao) {
    if (m_c.profundidadeTransacao() == 0) {
        // The lookup sits inside the try as well: failing to find the order must not disturb the
        // caller. With no transaction open, notificar then sends at once.
        try {
            notificar(CodMesa, CarregarMesa(CodMesa)->Codpedido, Operacao);
        } catch (...) {
        }
        return;
    }
    // The order 0 is filled in by confirmar, which the first flag tells to look it up by table;
    // notificarPorPedido sets the second flag for the opposite case.
    m_avisos.push_back({CodMesa, 0, Operacao, true, false});
}

void TController_Mesa::notificarPorPedido(int CodPedido, const QString& Operacao) {
    if (m_c.profundidadeTransacao() == 0) {
        try {
            notificar(CarregarPedido(CodPedido)->Codmesa, CodPedido, Operacao);
        } catch (...) {
        }
        return;
    }
    m_avisos.push_back({0, CodPedido, Operacao, false, true});
}

void TController_Mesa::registrarErro(const QString& Rotina, const QString& Mensagem) {
    if (!m_ctx.RegistrarErro)
        return;
    try {
        m_ctx.RegistrarErro(Rotina, Mensagem);
    } catch (...) {
    }
}

const TConfiguracaoMesa& TController_Mesa::Configuracao() {
    // Outside a transaction every call reads again; inside one the first reading is reused. The
    // reference returned points into m_cfg, so it must not be kept past the end of the unit.
    if (!m_cfg || m_c.profundidadeTransacao() == 0)
        m_cfg = internos::lerConfiguracao(m_c);
    return *m_cfg;
}

void TController_Mesa::adotarConfiguracao(const bd::Resultado& r, int col) {
    // Takes settings that came along with another query, starting at column col, and saves a
    // separate read. With no row the copy is left alone, and Configuracao reads for itself when
    // needed.
    if (r.linhas() > 0 && m_c.profundidadeTransacao() > 0)
        m_cfg = internos::lerConfiguracao(r, col);
}

void TController_Mesa::travarMesas(QList<int> Codigos) { TravarMesas(m_c, std::move(Codigos)); }

erros::FraseSistema TController_Mesa::textoFalha(const std::exception& e) {
    // The caller turns the exception into a message, so this flag is what remains to tell a
    // conflict from other failures.
    if (internos::conflito(e))
        m_conflito = true;
    return internos::textoErro(e);
}

erros::FraseSistema TController_Mesa::conferirPedidoAberto(int CodPedido, int CodMesa) {
    // The subquery counts the tables still holding the order: a CodMesa of 0 or less accepts any
    // table, while 7 demands table 7.
    const auto r = m_c.executar(
        QStringLiteral("select coalesce(p.fechado, false), coalesce(p.cancelado, false), "
                       "(select count(*) from mesa m where m.codpedido = p.codpedido and (:m <= 0 or m.codmesa = :m)) "
                       "from pedido p where p.codpedido = :p"),
        {{QStringLiteral("p"), CodPedido}, {QStringLiteral("m"), CodMesa}});
    // A missing, closed or cancelled order and one no longer on the table share one refusal; an
    // empty phrase means the order is open.
    if (r.linhas() == 0 || r.valor(0, 0).toBool() || r.valor(0, 1).toBool() || r.valor(0, 2).toInt() == 0)
        return erros::Frase("O pedido desta {tipo} não está mais aberto: atualize a lista e tente de novo.",
                            {{"tipo", m_ctx.TipoMesa}});
    return {};
}

double TController_Mesa::totalPago(int CodPedido) {
    if (CodPedido <= 0)
        return 0;
    // Change is taken off each payment: 100 paid with 30 of change counts 70. Cancelled payments
    // are left out, and an order without payments gives 0.
    return m_c
        .executar(QStringLiteral("select coalesce(sum(coalesce(valorpago, 0) - coalesce(troco, 0)), 0) "
                                 "from pagamentoparcial where codpedido = :p and coalesce(cancelado, false) = false"),
                  {{QStringLiteral("p"), CodPedido}})
        .unicoValor()
        .toDouble();
}

QString TController_Mesa::nomeTabela(const TMesa& m) const { return m_ctx.TipoMesa + QLatin1Char(' ') + m.Nome; }

// ---- Loaders ------------------------------------------------------------------

namespace {
// Names are looked up as whole numbers: "007" becomes "7", and text that is not a number becomes
// "0".
QString nomeNormalizado(const QString& nome) {
    bool ok = false;
    const int n = nome.trimmed().toInt(&ok);
    return QString::number(ok ? n : 0);
}
} // namespace

std::unique_ptr<TMesa> TController_Mesa::CarregarMesa(int CodMesa, const QString& NomeMesa, bool ComPedido,
                                                      bool ComItens, bool ComPagamentos, bool ItensCancelados) {
    std::unique_ptr<TMesa> m;
    // The code wins over the name; with neither, the table with the lowest code is loaded, so a
    // caller passing a code of 0 must check which table came back.
    if (CodMesa > 0)
        m = primeiro<TMesa>(m_c, QStringLiteral("where m.codmesa = :c"), {{QStringLiteral("c"), CodMesa}});
    else if (!NomeMesa.isEmpty())
        m = primeiro<TMesa>(m_c, QStringLiteral("where m.nome = :n"),
                            {{QStringLiteral("n"), nomeNormalizado(NomeMesa)}});
    else
        m = primeiro<TMesa>(m_c, QStringLiteral("order by m.codmesa"));
    // ComItens and ComPagamentos have no effect without ComPedido. Items come without their
    // additions, and payments without the cancelled ones.
    if (ComPedido) {
        m->Pedido = CarregarPedido(m->Codpedido);
        if (ComItens)
            m->Pedido->Produtos = CarregarItensPedido(m->Codpedido, ItensCancelados, false);
        if (ComPagamentos)
            m->Pedido->Pagamentos = CarregarPagamentosParciais(m->Codpedido, false);
    }
    return m;
}

std::unique_ptr<TPedido> TController_Mesa::CarregarPedido(int CodPedido) {
    return primeiro<TPedido>(m_c, QStringLiteral("where p.codpedido = :p"), {{QStringLiteral("p"), CodPedido}});
}

ListaItens TController_Mesa::CarregarItensPedido(int CodPedido, bool IncluirCancelados, bool IncluirAcrescimos) {
    QString onde = QStringLiteral("where pp.codpedido = :p");
    // An addition carries a nonzero sequenciaacrescimo; null counts as an ordinary item.
    if (!IncluirAcrescimos)
        onde += QStringLiteral(" and coalesce(pp.sequenciaacrescimo, 0) = 0");
    if (!IncluirCancelados)
        onde += QStringLiteral(" and pp.situacao = 'Válido'");
    // The sequence settles the order of items inserted at the same moment.
    return ler<TProdutoPedido>(m_c, onde + QStringLiteral(" order by pp.datahorainsercao, pp.sequencia"),
                               {{QStringLiteral("p"), CodPedido}});
}

ListaPagamentos TController_Mesa::CarregarPagamentosParciais(int CodPedido, bool IncluirCancelados) {
    QString onde = QStringLiteral("where p.codpedido = :p");
    if (!IncluirCancelados)
        onde += QStringLiteral(" and coalesce(p.cancelado, false) = false");
    return ler<TPagamentoParcial>(m_c, onde + QStringLiteral(" order by p.codpagamentoparcial"),
                                  {{QStringLiteral("p"), CodPedido}});
}

std::unique_ptr<TProdutoPedido> TController_Mesa::CarregarItem(int Sequencia) {
    return primeiro<TProdutoPedido>(m_c, QStringLiteral("where pp.sequencia = :s"),
                                    {{QStringLiteral("s"), Sequencia}});
}

std::unique_ptr<TMesa> TController_Mesa::MesaDoPedido(int CodPedido) {
    return primeiro<TMesa>(m_c, QStringLiteral("where m.codpedido = :p"), {{QStringLiteral("p"), CodPedido}});
}

QString TController_Mesa::NomeMesa(int CodMesa) {
    const auto r = m_c.executar(QStringLiteral("select nome from mesa where codmesa = :c"),
                                {{QStringLiteral("c"), CodMesa}});
    if (r.linhas() == 0)
        throw erros::ErroOperadorComo<std::out_of_range>("Mesa não encontrada");
    return r.valor(0, 0).toString();
}

int TController_Mesa::CodigoMesaPorNome(const QString& NomeMesa) {
    const auto r = m_c.executar(QStringLiteral("select codmesa from mesa where nome = :n order by codmesa limit 1"),
                                {{QStringLiteral("n"), nomeNormalizado(NomeMesa)}});
    if (r.linhas() == 0)
        throw erros::ErroOperadorComo<std::out_of_range>("Mesa não encontrada");
    return r.valor(0, 0).toInt();
}

QDateTime TController_Mesa::UltimaInsercaoPedido(int CodPedido) {
    return m_c
        .executar(QStringLiteral("select max(datahorainsercao) from produtopedido where codpedido = :p"),
                  {{QStringLiteral("p"), CodPedido}})
        .unicoValor()
        .toDateTime();
}

// ---- Table state helpers -----------------------------------------------------------

void TController_Mesa::LiberarMesa(TMesa& Mesa) {
    // Changes only the object, so the caller must store it. Codpedido has to be 0 because
    // abrirMesa refuses a table that still has an order, whatever its status.
    Mesa.Status = QStringLiteral("LIVRE");
    Mesa.Nomecliente.clear();
    Mesa.Fecharmesa = false;
    Mesa.Codpedido = 0;
    Mesa.TelefoneCliente.clear();
    Mesa.NomeCliente2.clear();
    Mesa.DataUltimoItem.Clear();
}

bool TController_Mesa::UsarNomeCliente2() {
    const auto& k = Configuracao();
    return k.UtilizarLocalizacaoRestaurante && k.App_InformarTelefoneClienteAberturaMesa;
}

bool TController_Mesa::LerHorario(const QString& Texto, int& Minutos) {
    const QString s = Texto.trimmed();
    const int p = s.indexOf(QLatin1Char(':'));
    if (p < 0)
        return false;
    bool ok = false;
    int h = s.left(p).trimmed().toInt(&ok);
    if (!ok)
        h = -1;
    // At most two characters are read after the colon, so "22:30:15" gives 1350. Parts that do not
    // convert become -1 and fail the range test, leaving Minutos untouched.
    int m = s.mid(p + 1, 2).trimmed().toInt(&ok);
    if (!ok)
        m = -1;
    if (h < 0 || h > 23 || m < 0 || m > 59)
        return false;
    Minutos = h * 60 + m;
    return true;
}

bool TController_Mesa::HorarioSemComissao(const QDateTime& Momento, QString& Texto) {
    Texto.clear();
    TConfiguracaoMesa k;
    // If the settings cannot be read, the answer is false and the commission stays as normal.
    try {
        k = Configuracao();
    } catch (...) {
        return false;
    }
    if (!k.CalculaComissao)
        return false;
    int ini = 0, fim = 0;
    if (!LerHorario(k.Rest_SemComissaoInicio, ini) || !LerHorario(k.Rest_SemComissaoFim, fim) || ini == fim)
        return false;
    const int t = Momento.time().hour() * 60 + Momento.time().minute();
    // The start is included and the end is not. From 22:00 to 02:00 (1320 to 120) the period
    // crosses midnight: 23:30 (1410) and 01:00 (60) are inside, 02:00 is outside. Equal times were
    // already turned down above as no period.
    const bool dentro = ini < fim ? (t >= ini && t < fim) : (t >= ini || t < fim);
    if (!dentro)
        return false;
    auto dd = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    Texto = QStringLiteral("Horário sem comissão (%1:%2 às %3:%4)")
                .arg(dd(ini / 60), dd(ini % 60), dd(fim / 60), dd(fim % 60));
    return true;
}

// ---- Entry and opening ---------------------------------------------------------------

std::unique_ptr<TAcaoMesa> TController_Mesa::PodeEntrarMesa(int CodMesa, int CodVendedor) {
    auto r = std::make_unique<TAcaoMesa>();
    r->Mesa = CarregarMesa(CodMesa, {}, true);
    const TMesa& m = *r->Mesa;
    const auto& k = Configuracao();
    // Tested before the seller, so once the bill was requested even an administrator is stopped
    // unless the setting allows more items.
    if (m.Fecharmesa && !k.PermitirLancarItensMesaConta) {
        r->Acao = QString::fromUtf8(TAcaoMesa::AcaoMensagem);
        r->Mensagem = QStringLiteral("Está ") + m_ctx.TipoMesa +
                      QStringLiteral(" já pediu a conta. É preciso liberar no caixa para continuar consumindo.");
        return r;
    }
    const int dono = m.Pedido ? m.Pedido->Codvendedor : 0;
    // The administrator lookup comes last, so it runs only when the setting is on and the order
    // belongs to someone else, such as seller 9 entering an order of seller 4.
    const bool pode = !k.MesaFuncionario || !m.Pedido || dono <= 0 || dono == CodVendedor ||
                      domain::TController_Funcionario(m_c).VendedorAdministrador(CodVendedor);
    if (pode) {
        r->Acao = QString::fromUtf8(m.Status == QLatin1String("LIVRE") ? TAcaoMesa::AcaoSolicitaAbertura
                                                                       : TAcaoMesa::AcaoPodeEntrarMesa);
        return r;
    }
    r->Acao = QString::fromUtf8(TAcaoMesa::AcaoSenhaEntrarMesa);
    r->Mensagem = QStringLiteral("Está ") + m_ctx.TipoMesa + QStringLiteral(" já foi aberta por outro vendedor.");
    return r;
}

std::unique_ptr<TAcaoMesa> TController_Mesa::AbrirMesa(int CodMesa, int CodVendedor, int NumPessoas,
                                                       const QString& NomeCliente, const QString& TelefoneCliente,
                                                       const QString& Localizacao) {
    // Each call of abrirMesa builds its own result, unit and order, so a repeated attempt carries
    // nothing over from the one before.
    return repetir([&] { return abrirMesa(CodMesa, CodVendedor, NumPessoas, NomeCliente, TelefoneCliente, Localizacao); });
}

std::unique_ptr<TAcaoMesa> TController_Mesa::abrirMesa(int CodMesa, int CodVendedor, int NumPessoas,
                                                       const QString& NomeCliente, const QString& TelefoneCliente,
                                                       const QString& Localizacao) {
    auto r = std::make_unique<TAcaoMesa>();
    try {
        Unidade u(*this);
        // The table's lock brings the settings for the opening.
        adotarConfiguracao(m_c.executar(QStringLiteral("select m.codmesa") + internos::colunasConfiguracao() +
                                            QStringLiteral(" from mesa m") + internos::juncaoConfiguracao() +
                                            QStringLiteral(" where m.codmesa = :m for update of m"),
                                        {{QStringLiteral("m"), CodMesa}}),
                           1);
        // Loaded after the row lock above, so that of two sellers opening the same table the
        // second waits and then meets the first one's order in the test below.
        auto mesa = CarregarMesa(CodMesa);
        // The comparison matters for a CodMesa of 0 or less, where CarregarMesa falls back to the
        // first table.
        if (mesa->Codmesa <= 0 || mesa->Codmesa != CodMesa) {
            internos::recusar(*r, m_ctx.TipoMesa + QStringLiteral(" não encontrada!"));
            return r;
        }
        if (mesa->Codpedido > 0) {
            internos::recusar(*r, QStringLiteral("Já existe pedido aberto para esta ") + m_ctx.TipoMesa +
                                      QStringLiteral(", atualize a lista!"));
            return r;
        }
        auto p = std::make_unique<TPedido>();
        // One clock reading serves the opening time, both dates and the commission test, so they
        // cannot fall on different sides of midnight.
        const QDateTime agora = Relogio::agora();
        p->Codmesa = CodMesa;
        p->Numpessoas = NumPessoas;
        p->Codvendedor = CodVendedor;
        p->Datahoraabertura = agora;
        p->Dataemisao = agora.date();
        p->Datasaida = agora.date();
        if (!Localizacao.trimmed().isEmpty())
            p->Localizacao = internos::maiusculas(Localizacao);
        QString semComissao;
        if (HorarioSemComissao(agora, semComissao)) {
            p->Zerarcomissao = true;
            p->MotivoComissaoZerada = semComissao;
        }
        // Must come before the table is changed, because the table stores the order's new code.
        inserir(m_c, *p);

        mesa->Status = QStringLiteral("ABERTA");
        mesa->Fecharmesa = false;
        mesa->Codpedido = p->CodPedido;
        // A location takes Nomecliente and moves the customer to NomeCliente2. Without one,
        // UsarNomeCliente2 decides which of the two fields gets the customer's name, and the other
        // keeps its value.
        if (!Localizacao.trimmed().isEmpty()) {
            mesa->Nomecliente = internos::maiusculas(Localizacao);
            mesa->NomeCliente2 = internos::maiusculas(NomeCliente);
        } else if (UsarNomeCliente2()) {
            mesa->NomeCliente2 = internos::maiusculas(NomeCliente);
        } else {
            mesa->Nomecliente = internos::maiusculas(NomeCliente);
        }
        mesa->TelefoneCliente = TelefoneCliente;
        atualizar(m_c, *mesa);
        // The unit is still open, so this only queues; confirmar sends it.
        notificar(CodMesa, p->CodPedido, QStringLiteral("ABERTURA"));
        u.confirmar();

        // The result is filled only after the commit, so a caller never receives a table whose
        // opening failed.
        mesa->Pedido = std::move(p);
        r->Acao = QString::fromUtf8(TAcaoMesa::AcaoPodeEntrarMesa);
        r->Mensagem.clear();
        r->Mesa = std::move(mesa);
    } catch (const std::exception& e) {
        // The unit has already been destroyed here, its notices dropped, before the message is
        // built.
        r->Mesa.reset();
        internos::recusar(*r, QStringLiteral("Erro ao Abrir ") + m_ctx.TipoMesa + QStringLiteral(" - ") +
                                  textoFalha(e));
    }
    return r;
}

} // namespace mesalto::mesa
