/*
 * Checks what was typed in the table dialogs, turns names into table codes and passes the change
 * to the table controller. Code 0 stands for "no such table" throughout, and a controller reply is
 * read first for a message, then for its success action. Only the join keeps state between calls:
 * DefinirPrincipal has to succeed before Adicionar and Confirmar do anything, and Confirmar also
 * needs a listed table.
 */
#include "mesa/classica_dialogos_mesa.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/formatador.h"

namespace mesalto::mesa {

namespace {

domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }

// A missing reply counts as a message, so once this returns false the caller can read r without a
// null check. textoDe supplies the text for that case.
bool ehMensagem(const std::unique_ptr<domain::TAcaoMesa>& r) {
    return !r || r->Acao == QLatin1String(domain::TAcaoMesa::AcaoMensagem);
}

QString textoDe(const std::unique_ptr<domain::TAcaoMesa>& r) {
    return r ? r->Mensagem : QString::fromUtf8(domain::TAcaoMesa::MensagemSemResposta);
}

// 0 when no table has that name.
int codigoPorNome(TController_Mesa& m, const QString& ANome) {
    if (ANome.trimmed().isEmpty())
        return 0;
    // The lookup reports an unknown name by throwing out_of_range; it becomes 0 here so that
    // callers test a single value. Other exceptions pass through.
    try {
        return m.CodigoMesaPorNome(ANome.trimmed());
    } catch (const std::out_of_range&) {
        return 0;
    }
}

} // namespace

TSelecaoMesaClassica SelecionarMesaClassica(TController_Mesa& m, IPerguntasClassicas& p, const QString& ATexto) {
    TSelecaoMesaClassica s;
    const QString t = ATexto.trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        p.Mensagem(QStringLiteral("Mesa / Comanda não informada!"));
        return s;
    }
    // "007" is the table named 7.
    bool ok = false;
    // Only whole numbers above zero are looked up, and in their plain form: "12A" does not convert
    // and "00" gives 0, so both end as not found.
    const int numero = t.toInt(&ok);
    const int cod = ok && numero > 0 ? codigoPorNome(m, QString::number(numero)) : 0;
    if (cod <= 0) {
        p.Mensagem(QStringLiteral("Mesa / Comanda não localizada"));
        return s;
    }
    const auto mesa = m.CarregarMesa(cod);
    // The code is set before the question, so it is filled in for SolicitaAbertura and for
    // Cancelada too; only a Recusada result leaves it 0.
    s.CodMesa = cod;
    if (mesa && mesa->Status == QLatin1String("ABERTA")) {
        s.Resultado = TSelecaoMesaClassica::PodeEntrar;
        return s;
    }
    s.Resultado = p.SimNao(QStringLiteral("Essa Mesa / Comanda não está aberta, deseja abri-la?"))
                      ? TSelecaoMesaClassica::SolicitaAbertura
                      : TSelecaoMesaClassica::Cancelada;
    return s;
}

// ---------------------------------------------------------------- opening

bool TAberturaMesaClassica::InformarAtendente() const {
    // The setting is a negative one, hence the inversion: the attendant is asked for while it is
    // off.
    return !cfg().Ligada2(QStringLiteral("naoinformaratendentemesa"), false);
}

bool TAberturaMesaClassica::InformarPessoas() const {
    return cfg().Ligada(QStringLiteral("informaqtdpessoasmesa"), false);
}

// Runs when the name field is left and again inside Confirmar, so the table's state is read anew
// just before opening. The name is looked up as typed, without the number conversion of
// SelecionarMesaClassica.
int TAberturaMesaClassica::ConferirNome(const QString& ANome) {
    const QString n = ANome.trimmed();
    if (n.isEmpty() || n == QLatin1String("0")) {
        p.Mensagem(QStringLiteral("Informe a ") + m.TipoMesa() + QStringLiteral(" que deseja abrir!"));
        return 0;
    }
    const int cod = codigoPorNome(m, n);
    if (cod <= 0) {
        p.Mensagem(m.TipoMesa() + QStringLiteral(" Não Localizada"));
        return 0;
    }
    const auto mesa = m.CarregarMesa(cod);
    if (mesa && mesa->Status == QLatin1String("ABERTA")) {
        p.Mensagem(m.TipoMesa() + QStringLiteral(" já Esta Aberta!"));
        return 0;
    }
    return cod;
}

std::unique_ptr<domain::TMesa> TAberturaMesaClassica::Confirmar(const QString& ANome, int ACodAtendente,
                                                                const QString& APessoas, int ACodVendedorLogado,
                                                                TFoco& AFoco) {
    // Set before the check because ConferirNome only returns 0: any refusal there leaves the focus
    // on the name.
    AFoco = Nome;
    const int cod = ConferirNome(ANome);
    if (cod <= 0)
        return nullptr;
    // With the prompt off the logged-in seller takes the table, and the check below does not apply
    // to that code.
    const int atendente = InformarAtendente() ? ACodAtendente : ACodVendedorLogado;
    if (InformarAtendente() && atendente <= 0) {
        p.Mensagem(QStringLiteral("Informe um Atendente"));
        AFoco = Atendente;
        return nullptr;
    }
    // Stays 1 when the number of people is not asked. When it is, "abc", "0" and "-2" are all
    // refused and the focus goes to that field.
    int pessoas = 1;
    if (InformarPessoas()) {
        bool ok = false;
        pessoas = APessoas.trimmed().toInt(&ok);
        if (!ok || pessoas <= 0) {
            p.Mensagem(QStringLiteral("Informe a quantidade de pessoas na mesa!"));
            AFoco = Pessoas;
            return nullptr;
        }
    }
    // Has to be cleared before the call: a null result with Nenhum tells the dialog that the
    // controller refused, not a field.
    AFoco = Nenhum;
    auto r = m.AbrirMesa(cod, atendente, pessoas, {}, {}, {});
    if (ehMensagem(r)) {
        p.Mensagem(textoDe(r));
        return nullptr;
    }
    return r->Mesa ? std::move(r->Mesa) : m.CarregarMesa(cod);
}

// ---------------------------------------------------------------- whole table

std::unique_ptr<domain::TMesa> TransferirMesaClassica(TController_Mesa& m, IPerguntasClassicas& p,
                                                      const QString& AOrigem, const QString& ADestino) {
    // The origin is tested first, so its message wins when both names are wrong. Its code is not
    // kept, since the transfer works by name; the destination code serves to reload the table at
    // the end.
    if (codigoPorNome(m, AOrigem) <= 0) {
        p.Mensagem(QStringLiteral("Mesa / Comanda Origem não localizada"));
        return nullptr;
    }
    const int destino = codigoPorNome(m, ADestino);
    if (destino <= 0) {
        p.Mensagem(QStringLiteral("Mesa / Comanda Destino não localizada"));
        return nullptr;
    }
    auto r = m.TransferirMesa(AOrigem.trimmed(), ADestino.trimmed(), 0);
    // Shown for success and refusal alike; the action tested next decides which it was.
    p.Mensagem(textoDe(r));
    if (ehMensagem(r) || r->Acao != QLatin1String(domain::TAcaoMesa::AcaoTransferenciaOk))
        return nullptr;
    return r->Mesa ? std::move(r->Mesa) : m.CarregarMesa(destino);
}

// ---------------------------------------------------------------- join

bool TJuntarMesaClassica::DefinirPrincipal(const QString& ANome) {
    const int cod = codigoPorNome(m, ANome);
    if (cod <= 0) {
        p.Mensagem(m.TipoMesa() + QStringLiteral(" Inexistente!"));
        return false;
    }
    auto mesa = m.CarregarMesa(cod);
    if (!mesa || mesa->Status == QLatin1String("LIVRE")) {
        p.Mensagem(m.TipoMesa() + QStringLiteral(" Não Está Aberta!"));
        return false;
    }
    // Reached only after both checks, so a refused name keeps the former principal and its list.
    // An accepted one empties the list and the undo flag, which belonged to the former principal.
    FPrincipal = std::move(mesa);
    FLista.clear();
    FDesfez = false;
    return true;
}

bool TJuntarMesaClassica::Adicionar(const QString& ANome) {
    if (!FPrincipal)
        return false;
    auto r = m.ValidarMesaJuncaoPorNome(ANome);
    if (ehMensagem(r)) {
        p.Mensagem(textoDe(r));
        return false;
    }
    // The null test must come first, as the code comparison reads the table. Comparing codes
    // catches the principal however its name was typed.
    if (!r->Mesa || r->Mesa->Codmesa == FPrincipal->Codmesa) {
        p.Mensagem(m.TipoMesa() + QStringLiteral(" Já Informada na Principal!"));
        return false;
    }
    if (r->Acao != QLatin1String(domain::TAcaoMesa::AcaoGetMesaJuntarOk))
        return false;
    // A repeated table is not added again but still returns true, so the dialog treats it as
    // accepted.
    if (!FLista.contains(r->Mesa->Codmesa))
        FLista << r->Mesa->Codmesa;
    return true;
}

void TJuntarMesaClassica::Remover(int ACodMesa) { FLista.removeAll(ACodMesa); }

QVector<TJuntarMesaClassica::TLinha> TJuntarMesaClassica::Linhas() {
    QVector<TLinha> l;
    if (FLista.isEmpty())
        return l;
    QStringList codigos;
    for (int c : FLista)
        codigos << QString::number(c);
    // Codes 3 and 12 are bound as the single text "{3,12}", which the cast turns into an array.
    // They are integers, so they need no quoting. A table without an order shows order 0.
    const auto r = m.Conexao().executar(
        QStringLiteral("select codmesa, coalesce(codpedido, 0), nome from mesa where codmesa = any(cast(:l as int[])) "
                       "order by codmesa"),
        {{QStringLiteral("l"), QLatin1Char('{') + codigos.join(QLatin1Char(',')) + QLatin1Char('}')}});
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toInt(), r.valor(i, 2).toString()});
    return l;
}

bool TJuntarMesaClassica::Confirmar() {
    if (!FPrincipal || FLista.isEmpty())
        return false;
    ListaMesas absorvidas;
    // The list holds only codes, so the tables to absorb are loaded at this point, while the
    // principal is the object kept since DefinirPrincipal.
    for (int c : FLista)
        absorvidas.push_back(m.CarregarMesa(c));
    auto r = m.JuntarMesas(*FPrincipal, absorvidas);
    p.Mensagem(textoDe(r));
    return !ehMensagem(r) && r->Acao == QLatin1String(domain::TAcaoMesa::AcaoMesaJuntarOk);
}

QVector<TJuntarMesaClassica::TEntradaDesfazer> TJuntarMesaClassica::Juncoes() {
    QVector<TEntradaDesfazer> l;
    if (!FPrincipal)
        return l;
    QVector<TJuncaoResumo> j;
    m.ListarJuncoes(j, FPrincipal->Codmesa);
    for (const auto& x : j) {
        TEntradaDesfazer e;
        e.Id = x.Id;
        // A join can be undone only while its origin table is free; the text then ends with the
        // total that goes back, otherwise with " - ocupada".
        e.Habilitada = x.Livre;
        e.Texto = m.TipoMesa() + QLatin1Char(' ') + x.NomeOrigem +
                  (x.Livre ? QStringLiteral(" - volta ") + FormatFloat(QStringLiteral("R$ ,0.00"), x.Total)
                           : QStringLiteral(" - ocupada"));
        l.push_back(e);
    }
    return l;
}

bool TJuntarMesaClassica::TemJuncoes() { return !Juncoes().isEmpty(); }

bool TJuntarMesaClassica::Desfazer(int AId) {
    auto r = m.DesfazerJuncao(AId);
    p.Mensagem(textoDe(r));
    const bool ok = !ehMensagem(r) && r->Acao == QLatin1String(domain::TAcaoMesa::AcaoDesfazerJuncaoOk);
    // Set on success and not cleared by a later failure, so Desfez tells whether any join was
    // undone since the last Reiniciar or DefinirPrincipal.
    if (ok)
        FDesfez = true;
    TController_Mesa::DestruirAcaoMesa(r);
    return ok;
}

// ---------------------------------------------------------------- by customer name

QVector<TMesaPorNome> MesasAbertasComNome(bd::Conexao& AConexao) {
    // The comparison with '' also drops null names, and the table code gives a fixed order to
    // tables of customers with the same name.
    const auto r = AConexao.executar(QStringLiteral(
        "select codmesa, (nomecliente || ' - ' || nome)::varchar(110) from mesa where status = 'ABERTA' and "
        "nomecliente <> '' order by nomecliente, codmesa"));
    QVector<TMesaPorNome> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toString()});
    return l;
}

} // namespace mesalto::mesa
