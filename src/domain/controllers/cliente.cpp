/*
 * Finds, creates, updates and deletes customers, and resolves the city and issuer data they depend
 * on. An address is stored with a city code from ObterCodCidade, which falls back to the issuer's
 * city, so an unmatched city needs an issuer row. InserirSeNaoExiste and ConsumidorFinal take the
 * same advisory lock before they look, which keeps two terminals from inserting the same customer.
 * Column sizes come from TamanhoColunaCliente: typed text that is too long gets a refusal message,
 * while text from elsewhere is cut.
 */
#include "domain/controllers/cliente.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/internos/acesso.h"
#include "domain/internos/documento.h"

#include <stdexcept>

namespace mesalto::domain {

using namespace internos;

namespace {
// Serves both as the search key and as the name of the inserted row. With another text here,
// ConsumidorFinal would no longer find the existing customer and would insert a second one.
const QString NomeConsumidorFinal = QStringLiteral("Consumidor Final");
// Serialises find-or-insert of customers between terminals.
constexpr qint64 ChaveClienteNovo = 0x434c49454e544500LL;
} // namespace

int TController_Emitente::CodCidade(int) {
    // Asks for just these two properties, so the rest of the entity must not be relied on.
    auto l = ler<TEmitente>(m_c, QStringLiteral("limit 1"), {}, {QStringLiteral("CodEmitente"), QStringLiteral("CodCidade")});
    if (l.empty())
        throw erros::ErroOperadorComo<std::out_of_range>("Emitente não cadastrado (ou sem cidade)");
    return l.front()->CodCidade;
}

QString TController_Emitente::CnpjCpf() {
    auto l = ler<TEmitente>(m_c, QStringLiteral("limit 1"), {}, {QStringLiteral("CodEmitente"), QStringLiteral("Cnpjcpf")});
    if (l.empty())
        throw erros::ErroOperadorComo<std::out_of_range>("Emitente não cadastrado (ou sem cidade)");
    return l.front()->Cnpjcpf;
}

int TamanhoColunaCliente(const QString& Coluna) {
    // The entity's metadata has no such property, so the size is written here and has to follow
    // the table's column.
    if (Coluna.compare(QLatin1String("observacao"), Qt::CaseInsensitive) == 0)
        return 500;
    // An unknown column gives a null pointer and so 0, which both functions below take as "no
    // limit".
    const orm::TqvPropriedade* p = TCliente::qv_metadados().LocalizarPropriedade(Coluna);
    return p ? p->GetTamanho() : 0;
}

// Works on the length in UTF-16 units, the same measure CabeNaColunaCliente cuts by. "O nome" with
// 12 letters and a limit of 10 gives "O nome tem 12 letras e cabem 10: abrevie para gravar.";
// exactly 10 gives an empty text.
QString TextoNaoCabe(const QString& OCampo, const QString& Texto, int Limite) {
    const int n = int(Texto.size());
    if (Limite <= 0 || n <= Limite)
        return {};
    return QStringLiteral("%1 tem %2 letras e cabem %3: abrevie para gravar.").arg(OCampo).arg(n).arg(Limite);
}

QString CabeNaColunaCliente(const QString& Texto, const QString& Coluna) {
    const int n = TamanhoColunaCliente(Coluna);
    return n > 0 ? Texto.left(n) : Texto;
}

namespace {
QString cabe(const QString& Texto, const char* Coluna) { return CabeNaColunaCliente(Texto, QLatin1String(Coluna)); }
} // namespace

int TController_Cidade::ObterCodCidade(const QString& Uf, const QString& NomeCidade) {
    const QString nome = NomeCidade.trimmed();
    const QString uf = Uf.trimmed();
    // A blank name would turn the pattern into '%%', which matches any city name, so the search is
    // skipped.
    if (!nome.isEmpty()) {
        QString sql = QStringLiteral("select codcidade from cidade where remove_acento(nomecidade) ilike "
                                     "remove_acento('%' || :nome || '%')");
        bd::Parametros p{{QStringLiteral("nome"), nome}};
        // The state narrows the search only when given, and its parameter is defined only together
        // with its placeholder.
        if (!uf.isEmpty()) {
            sql += QStringLiteral(" and remove_acento(uf) ilike remove_acento('%' || :uf || '%')");
            p.definir(QStringLiteral("uf"), uf);
        }
        const auto r = m_c.executar(sql + QStringLiteral(" limit 1"), p);
        if (r.linhas() > 0 && r.valor(0, 0).toInt() > 0)
            return r.valor(0, 0).toInt();
    }
    // Reached for a blank name, no match or a city code of 0. Throws std::out_of_range when there
    // is no issuer row.
    return TController_Emitente(m_c).CodCidade(0);
}

std::unique_ptr<TCliente> TController_Cliente::Buscar(int CodCliente) {
    return primeiro<TCliente>(m_c, QStringLiteral("where c.codcliente = :c"), {{QStringLiteral("c"), CodCliente}});
}

// The column is compared for equality, so the document must first get the mask it is stored with.
// The entity returned is partial: saving it would work from fields that were never read.
std::unique_ptr<TCliente> TController_Cliente::BuscarPorCnpjCpf(const QString& Documento) {
    return primeiro<TCliente>(m_c, QStringLiteral("where c.cnpjcpf = :d"),
                              {{QStringLiteral("d"), formatarCpfCnpj(Documento)}},
                              {QStringLiteral("Codcliente"), QStringLiteral("Uf")});
}

QString TController_Cliente::Email(int CodCliente) {
    if (CodCliente == 0)
        return {};
    const auto r = m_c.executar(QStringLiteral("select email from cliente where codcliente = :c limit 1"),
                                {{QStringLiteral("c"), CodCliente}});
    return r.linhas() ? r.valor(0, 0).toString() : QString();
}

void TController_Cliente::GravarEmail(int CodCliente, const QString& Email) {
    m_c.executar(QStringLiteral("update cliente set email = :e where codcliente = :c"),
                 {{QStringLiteral("e"), cabe(Email, "email")}, {QStringLiteral("c"), CodCliente}});
}

void TController_Cliente::Salvar(TCliente& Cliente) { inserirOuAtualizar(m_c, Cliente); }

// Resolves the city before writing, so a failure there leaves the row untouched. Without a city
// name in e, the customer gets the issuer's city. Name, document and e-mail are not changed.
void TController_Cliente::AtualizarEndereco(int CodCliente, const TCliente& e) {
    const int cidade = TController_Cidade(m_c).ObterCodCidade(e.Uf, e.Nomecidade);
    m_c.executar(QStringLiteral("update cliente set bairro = :bairro, logradouro = :logradouro, numero = :numero, "
                                "cep = :cep, pontoreferencia = :ref, complemento = :complemento, codcidade = :cidade "
                                "where codcliente = :c"),
                 {{QStringLiteral("bairro"), cabe(e.Bairro, "bairro")},
                  {QStringLiteral("logradouro"), cabe(e.Logradouro, "logradouro")},
                  {QStringLiteral("numero"), cabe(e.Numero, "numero")},
                  {QStringLiteral("cep"), cabe(e.Cep, "cep")},
                  {QStringLiteral("ref"), cabe(e.PontoReferencia, "pontoreferencia")},
                  {QStringLiteral("complemento"), cabe(e.Complemento, "complemento")},
                  {QStringLiteral("cidade"), cidade},
                  {QStringLiteral("c"), CodCliente}});
}

int TController_Cliente::InserirSeNaoExiste(std::unique_ptr<TCliente> c) {
    bd::Transacao t(m_c);
    // Must come before the look-up: otherwise two terminals could both find nothing and both
    // insert.
    m_c.bloquearConsultivoTransacao(ChaveClienteNovo);
    bd::Resultado r;
    // An outside id decides alone when present; name, street and number are not tried after it
    // misses. In the other branch the values are cut to column size before comparing, as a stored
    // value can't be longer than its column.
    if (!c->AnotaAi_Id.trimmed().isEmpty())
        r = m_c.executar(QStringLiteral("select codcliente from cliente where anotaai_id = :id limit 1"),
                         {{QStringLiteral("id"), c->AnotaAi_Id}});
    else
        r = m_c.executar(QStringLiteral("select codcliente from cliente where razaosocialnome = :n and "
                                        "logradouro = :l and numero = :num limit 1"),
                         {{QStringLiteral("n"), cabe(c->Razaosocialnome, "razaosocialnome")},
                          {QStringLiteral("l"), cabe(c->Logradouro, "logradouro")},
                          {QStringLiteral("num"), cabe(c->Numero, "numero")}});
    int cod = 0;
    if (r.linhas() > 0 && r.valor(0, 0).toInt() > 0) {
        cod = r.valor(0, 0).toInt();
        // Uses the same connection, so the address update belongs to this transaction. Only the
        // address is refreshed for a customer already on file.
        AtualizarEndereco(cod, *c);
    } else {
        // Clears whatever code the object came with, so the insert is for a new customer. The code
        // read back from the object afterwards is the new one.
        c->Codcliente = 0;
        c->Codcidade = TController_Cidade(m_c).ObterCodCidade(c->Uf, c->Nomecidade);
        inserir(m_c, *c);
        cod = c->Codcliente;
    }
    t.confirmar();
    return cod;
}

int TController_Cliente::ConsumidorFinal() {
    // The try covers the commit too, so a failure there is reported with the same sentence. The
    // transaction object is gone before the handler runs.
    try {
        bd::Transacao t(m_c);
        m_c.bloquearConsultivoTransacao(ChaveClienteNovo);
        const auto r = m_c.executar(QStringLiteral("select codcliente from cliente where razaosocialnome = :n limit 1"),
                                    {{QStringLiteral("n"), NomeConsumidorFinal}});
        int cod = r.linhas() ? r.valor(0, 0).toInt() : 0;
        if (cod <= 0) {
            TCliente novo;
            novo.Razaosocialnome = NomeConsumidorFinal;
            // Fails when there is no issuer row, and that message then becomes the {motivo} of the
            // error below.
            novo.Codcidade = TController_Emitente(m_c).CodCidade(0);
            inserir(m_c, novo);
            cod = novo.Codcliente;
        }
        t.confirmar();
        return cod;
    } catch (const std::exception& e) {
        // the cause's sentence of the system; the original stays in the log
        throw erros::ErroOperador("Erro ao Obter Consumidor Final - {motivo}",
                                  {{"motivo", erros::TextoErroOperador(e)}});
    }
}

bool TController_Cliente::ClienteIdentificavel(int CodCliente, bool EnderecoObrigatorio) {
    // An unknown code gives an empty customer, whose blank name makes the answer false further
    // down.
    auto c = primeiro<TCliente>(m_c, QStringLiteral("where c.codcliente = :c"), {{QStringLiteral("c"), CodCliente}},
                                {QStringLiteral("Cnpjcpf"), QStringLiteral("Razaosocialnome"), QStringLiteral("Logradouro"),
                                 QStringLiteral("Numero"), QStringLiteral("Bairro"), QStringLiteral("CodigoMunicipio"),
                                 QStringLiteral("Cep")});
    // The issuer can't be named as its own customer. Both documents go through limparDocumento, so
    // they are compared in one form.
    if (limparDocumento(c->Cnpjcpf) == limparDocumento(TController_Emitente(m_c).CnpjCpf()))
        return false;
    bool ok = cpfCnpjValido(c->Cnpjcpf) && !c->Razaosocialnome.trimmed().isEmpty();
    // The address counts only when required, and then all its parts must be there. A cep of
    // "12345-678" leaves 8 digits and passes.
    if (ok && EnderecoObrigatorio)
        ok = !c->Logradouro.trimmed().isEmpty() && !c->Numero.trimmed().isEmpty() && !c->Bairro.trimmed().isEmpty() &&
             c->CodigoMunicipio > 0 && somenteNumeros(c->Cep).trimmed().size() == 8;
    return ok;
}

std::shared_ptr<orm::iqvDAO<TEmitente>> TController_Emitente::GetDao() {
    return orm::TqvDAO<TEmitente>::New(m_c, true);
}

std::shared_ptr<orm::iqvDAO<TCidade>> TController_Cidade::GetDao() {
    return orm::TqvDAO<TCidade>::New(m_c, true);
}

std::shared_ptr<orm::iqvDAO<TCliente>> TController_Cliente::GetDao() {
    return orm::TqvDAO<TCliente>::New(m_c, true);
}

bool TController_Cliente::Excluir(int CodCliente, QString& Recusa) {
    Recusa.clear();
    bd::Transacao t(m_c);
    // Locks the row until the transaction ends, so two terminals deleting the same customer take
    // turns.
    const auto r = m_c.executar(QStringLiteral("select codcliente from cliente where codcliente = :c for update"),
                                {{QStringLiteral("c"), CodCliente}});
    if (!r.linhas()) {
        // A customer already gone counts as deleted: true, with Recusa empty.
        t.confirmar();
        return true;
    }
    // A new table that refers to customers by code must be added here, or its rows would not stop
    // the deletion.
    const auto uso = m_c.executar(
        QStringLiteral("select exists(select 1 from entrega where codcliente = :c) "
                       "or exists(select 1 from pedido where codcliente = :c) "
                       "or exists(select 1 from venda where codcliente = :c) "
                       "or exists(select 1 from contasareceber where codcliente = :c)"),
        {{QStringLiteral("c"), CodCliente}});
    if (uso.unicoValor().toBool()) {
        Recusa = QStringLiteral("Impossível Deletar Esse Cliente, Pois Existe Movimentação Para Ele!");
        // Leaves without confirming; nothing has been written at this point.
        return false;
    }
    m_c.executar(QStringLiteral("delete from cliente where codcliente = :c"), {{QStringLiteral("c"), CodCliente}});
    t.confirmar();
    return true;
}

} // namespace mesalto::domain
