/*
 * Derives values from AnotaAI messages once their JSON has been read: a local customer, a payment
 * text, a discount total and the next page number. TAnotaAI_Resposta opens the envelope and keeps
 * its content as text in Info. That text is then parsed a second time, as a page by
 * GetRetConsultaPedido or as an order by LerJson.
 */
#include "integracao/anotaai_modelo.h"

#include "domain/entidades/cliente.h"
#include "integracao/json_integracao.h"
#include "plataforma/nucleo/documentos.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/funcoes_uteis.h"

#include <cmath>

namespace mesalto::integracao {

// Both objects exist from the start, so GetClienteLocalizar can dereference them even when LerJson
// rejected the text.
TAnotaAI_Order::TAnotaAI_Order()
    : Customer(std::make_unique<TAnotaAI_Customer>()),
      DeliveryAddress(std::make_unique<TAnotaAI_DeliveryAddress>()) {}

void TAnotaAI_Order::LerJson(const QString& texto) {
    const auto j = json::Ler(texto);
    if (j && j->is_object())
        DeJson(*j);
}

std::unique_ptr<domain::TCliente> TAnotaAI_Order::GetClienteLocalizar() const {
    auto c = std::make_unique<domain::TCliente>();
    c->AnotaAi_Id = Customer->Id;
    c->Razaosocialnome = Customer->Name;
    c->AnotaAi_Phone = Customer->Phone;
    c->Celular = shell::FormatarTelefone(Customer->Phone);
    c->Cnpjcpf = FormatarCPFCNPJ(Customer->TaxPayerIdentificationNumber);
    c->Uf = DeliveryAddress->State;
    c->Nomecidade = DeliveryAddress->City;
    c->Bairro = DeliveryAddress->Neighborhood;
    c->Logradouro = DeliveryAddress->StreetName;
    c->Numero = DeliveryAddress->StreetNumber;
    c->Cep = FormatarCEP(DeliveryAddress->PostalCode);
    c->PontoReferencia = DeliveryAddress->Reference;
    c->Complemento = DeliveryAddress->Complement;
    return c;
}

QString TAnotaAI_Order::getDescricaoPagamento() const {
    QString r;
    // A payment with another code adds no line, so the text can be empty even when Payments is
    // not.
    for (const auto& p : Payments) {
        const QString code = p->Code.toLower();
        if (code == QLatin1String("card"))
            r += QStringLiteral("Cartão: ") + p->CardSelected + QLatin1Char('\n');
        else if (code == QLatin1String("money"))
            r += QStringLiteral("Dinheiro - Troco: ") +
                 (p->ChangeFor > 0 ? FormatarMoeda(p->ChangeFor) : QStringLiteral("Não Precisa")) + QLatin1Char('\n');
        else if (code == QLatin1String("pix"))
            r += QStringLiteral("PIX\n");
    }
    return r;
}

double TAnotaAI_Order::TotalDesconto() const {
    double total = 0;
    for (const auto& d : Discounts)
        total += d->Amount;
    return total;
}

int TAnotaAI_ConsultaPedido::GetNextPage() const {
    // Divides as double so that a partial page counts: 45 orders at 20 a page give 2.25, rounded
    // up to 3. Page 2 then leads to 3, and page 3 to -1. A Limit of zero or less means one page
    // and avoids the division.
    const int paginas = Limit <= 0 ? 1 : int(std::ceil(double(Count) / double(Limit)));
    return CurrentPage < paginas ? CurrentPage + 1 : -1;
}

TAnotaAI_Resposta::TAnotaAI_Resposta(const QString& Mensagem) {
    // Read leniently: a Boolean may come as "true"/"1", "info" as an object.
    const auto j = json::Ler(Mensagem);
    if (!j || !j->is_object())
        return;
    Success = json::Booleano(*j, "success");
    Message = json::Texto(*j, "message");
    Info = json::Texto(*j, "info");
}

std::unique_ptr<TAnotaAI_ConsultaPedido> TAnotaAI_Resposta::GetRetConsultaPedido() const {
    // Kept as received: cleaning it as SQL text broke apostrophes and escapes.
    auto pagina = std::make_unique<TAnotaAI_ConsultaPedido>();
    const auto j = json::Ler(Info);
    if (j && j->is_object()) {
        try {
            pagina->DeJson(*j);
        } catch (const std::exception&) {
            // DeJson may have filled some members before throwing, so the object is replaced and
            // no partial page gets out.
            pagina = std::make_unique<TAnotaAI_ConsultaPedido>();
        }
    }
    return pagina;
}

} // namespace mesalto::integracao
