#include "integracao/ipedido.h"

#include "plataforma/nucleo/relogio.h"

namespace mesalto::integracao {

namespace {

const Json Nulo;

const Json& Sub(const Json& o, const char* chave) {
    const Json* m = json::Objeto(o, chave);
    return m ? *m : Nulo;
}

QDateTime Data(const Json& o, const char* chave) { return DataISO8601(json::Texto(o, chave)); }

double Obrigatorio(const Json& total, const char* chave) {
    const Json* m = json::Membro(total, chave);
    if (!m || m->is_null())
        throw ErroIntegracao(QStringLiteral("Pedido iFood sem o valor \"total\".\"%1\".").arg(QLatin1String(chave)));
    return json::NumeroDe(*m);
}

QString Metodo(const QString& enviado) {
    const QString m = enviado.trimmed().toUpper();
    static const QList<QPair<QString, QString>> tabela = {
        {QStringLiteral("CASH"), QStringLiteral("DINHEIRO")},
        {QStringLiteral("CREDIT"), QStringLiteral("CREDITO")},
        {QStringLiteral("DEBIT"), QStringLiteral("DEBITO")},
        {QStringLiteral("MEAL_VOUCHER"), QStringLiteral("VALE REFEICAO")},
        {QStringLiteral("FOOD_VOUCHER"), QStringLiteral("VALE ALIMENTACAO")},
        {QStringLiteral("GIFT_CARD"), QStringLiteral("GIFT CARD")},
        {QStringLiteral("DIGITAL_WALLET"), QStringLiteral("CARTEIRA DIGITAL")},
        {QStringLiteral("PIX"), QStringLiteral("PIX")},
        {QStringLiteral("OTHER"), QStringLiteral("OUTROS")},
    };
    for (const auto& [de, para] : tabela)
        if (m == de)
            return para;
    return m;
}

} // namespace

QDateTime DataISO8601(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QDateTime();
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid())
        return Relogio::agora();
    return d.toLocalTime();
}

TiCliente::TiCliente(const Json& v)
    : ID(json::Texto(v, "id")), Nome(json::Texto(v, "name")), Documento(json::Texto(v, "documentNumber")),
      Codigo(json::Texto(Sub(v, "phone"), "localizer")), N0800(json::Texto(Sub(v, "phone"), "number")),
      QtdPedidos(static_cast<qint32>(json::Inteiro64(v, "ordersCountOnMerchant"))) {}

TiEntrega::TiEntrega(const Json& v) : DataHora(Data(v, "deliveryDateTime")), Observacao(json::Texto(v, "observations")) {
    const Json& e = Sub(v, "deliveryAddress");
    Logradouro = json::Texto(e, "streetName");
    Numero = json::Texto(e, "streetNumber");
    Bairro = json::Texto(e, "neighborhood");
    Complemento = json::Texto(e, "complement");
    Referencia = json::Texto(e, "reference");
    CEP = json::Texto(e, "postalCode");
    Cidade = json::Texto(e, "city");
    UF = json::Texto(e, "state");
}

TiOpcao::TiOpcao(const Json& v)
    : ID(json::Texto(v, "id")), Nome(json::Texto(v, "name")), Codigo(json::Texto(v, "externalCode")),
      Unidade(json::Texto(v, "unit")), Quantidade(json::Numero(v, "quantity")), Preco(json::Numero(v, "unitPrice")),
      Adicional(json::Numero(v, "addition")), Total(json::Numero(v, "price")) {}

TiItem::TiItem(const Json& v)
    : Id(json::Texto(v, "id")), Nome(json::Texto(v, "name")), Codigo(json::Texto(v, "externalCode")),
      Unidade(json::Texto(v, "unit")), Observacoes(json::Texto(v, "observations")),
      Quantidade(json::Numero(v, "quantity")), Unitario(json::Numero(v, "unitPrice")),
      Acrescimo(json::Numero(v, "addition")), Preco(json::Numero(v, "price")),
      TotalOpcoes(json::Numero(v, "optionsPrice")), PrecoTotal(json::Numero(v, "totalPrice")) {
    if (const Json* a = json::Lista(v, "options"))
        for (const auto& o : *a)
            Opcoes.append(TiOpcao(o));
}

TiPagamento::TiPagamento(const Json& v)
    : Valor(json::Numero(v, "value")), Metodo(integracao::Metodo(json::Texto(v, "method"))),
      Bandeira(json::Texto(Sub(v, "card"), "brand")) {
    if (const Json* cash = json::Objeto(v, "cash")) {
        Troco = json::Numero(*cash, "changeFor");
        if (Troco > 0)
            Troco -= Valor;
    }
    const QString tipo = json::Texto(Sub(v, "card"), "type").trimmed();
    if (!tipo.isEmpty())
        Tipo = tipo == QLatin1String("ONLINE") ? TTipoPagamento::TOnline : TTipoPagamento::TOffline;
    else
        Tipo = json::Booleano(v, "prepaid") ? TTipoPagamento::TOnline : TTipoPagamento::TOffline;
}

TiPagamentos::TiPagamentos(const Json& p)
    : PrePago(json::Numero(p, "prepaid")), Pendente(json::Numero(p, "pending")) {
    if (const Json* a = json::Lista(p, "methods"))
        for (const auto& m : *a) {
            Metodos.append(TiPagamento(m));
            TotalTroco += Metodos.last().Troco;
        }
}

TiCupom::TiCupom(const Json& v)
    : Tipo(json::Texto(v, "name").toUpper() == QLatin1String("IFOOD") ? QStringLiteral("IFOOD")
                                                                       : QStringLiteral("Loja")),
      Valor(json::Numero(v, "value")) {}

TiPedido::TiPedido(const QString& strJson) {
    const auto lido = json::Ler(strJson);
    if (!lido)
        return;
    const Json& j = *lido;
    if (!j.is_object())
        throw ErroIntegracao(QStringLiteral("Pedido iFood invalido: o texto nao e um objeto JSON."));
    Id = json::Texto(j, "id");
    DisplayId = json::Texto(j, "displayId");
    OrderType = json::Texto(j, "orderType").trimmed().toUpper() == QLatin1String("DELIVERY") ? TTipoPedido::TifEntrega
                                                                                               : TTipoPedido::TifBalcao;
    OrderTiming = json::Texto(j, "orderTiming").trimmed().toUpper() == QLatin1String("IMMEDIATE")
                      ? TTipoMomento::TImediato
                      : TTipoMomento::TAgendado;
    CreatedAt = Data(j, "createdAt");
    PreparationStart = Data(j, "preparationStartDateTime");
    ExtraInfo = json::Texto(j, "extraInfo");
    if (const Json* t = json::Objeto(j, "total")) {
        SubTotal = Obrigatorio(*t, "subTotal");
        TaxaEntrega = Obrigatorio(*t, "deliveryFee");
        Acrescimo = Obrigatorio(*t, "additionalFees");
        Desconto = Obrigatorio(*t, "benefits");
        TotalPedido = Obrigatorio(*t, "orderAmount");
    }
    Retirada_DataHora = Data(Sub(j, "takeout"), "takeoutDateTime");
    Retirada_Observacao = json::Texto(Sub(j, "takeout"), "observations");
    DTInicioEntrega = Data(Sub(j, "schedule"), "deliveryDateTimeStart");
    DTFimEntrega = Data(Sub(j, "schedule"), "deliveryDateTimeEnd");
    if (const Json* c = json::Objeto(j, "customer"))
        Cliente = std::make_unique<TiCliente>(*c);
    if (const Json* e = json::Objeto(j, "delivery"))
        Entrega = std::make_unique<TiEntrega>(*e);
    if (const Json* a = json::Lista(j, "items")) {
        Produtos = std::make_unique<TiItens>();
        for (const auto& i : *a)
            Produtos->append(TiItem(i));
    }
    if (const Json* p = json::Objeto(j, "payments"))
        Pagamentos = std::make_unique<TiPagamentos>(*p);
    // Only the first benefit carries the sponsorship parts.
    if (const Json* b = json::Lista(j, "benefits"); b && !b->empty())
        if (const Json* s = json::Lista((*b)[0], "sponsorshipValues"))
            for (const auto& v : *s)
                if (json::Numero(v, "value") > 0)
                    Cupons.append(TiCupom(v));
}

TiMensagem::TiMensagem(const Json& v) : Titulo(json::Texto(v, "title")), SubTitulo(json::Texto(v, "subtitle")) {}

TiStatusLoja::TiStatusLoja(const Json& v) {
    if (!v.is_array())
        throw ErroIntegracao(QStringLiteral("Status da loja iFood invalido: o texto nao e uma lista JSON."));
    if (v.empty())
        throw ErroIntegracao(QStringLiteral("Status da loja iFood vazio."));
    const Json& p = v[0];
    Status = json::Texto(p, "state");
    Titulo = json::Texto(Sub(p, "message"), "title");
    SubTitulo = json::Texto(Sub(p, "message"), "subtitle");
    if (const Json* a = json::Lista(p, "validations"))
        for (const auto& m : *a)
            Mensagens.append(TiMensagem(Sub(m, "message")));
}

TiStatusLoja TiStatusLoja::New(const QString& texto) {
    const auto lido = json::Ler(texto);
    if (!lido)
        return TiStatusLoja();
    return TiStatusLoja(*lido);
}

} // namespace mesalto::integracao
