#include "integracao/zapeta_cardapio.h"
#include "integracao/falha_plataforma.h"

#include "integracao/cardapio_delivery.h"
#include "integracao/ifood_auth.h"
#include "integracao/json_integracao.h"
#include "integracao/loja.h"
#include "integracao/produto_publicacao.h"
#include "integracao/request.h"
#include "integracao/vinculos.h"
#include "plataforma/erros/erro_operador.h"

#include <QCryptographicHash>

namespace mesalto::integracao {

namespace {

const QString Produtos = QStringLiteral("/api/integracoes/v1/produtos");

// General format, at most 15 significant digits: 10 -> 10, 12.5 -> 12.5.
Json numero(double v) {
    const QString s = QString::number(v, 'g', 15);
    bool ok = false;
    const qlonglong i = s.toLongLong(&ok);
    if (ok)
        return Json(qint64(i));
    return Json(s.toDouble());
}

bool branco(const QString& s) { return s.trimmed().isEmpty(); }

Json categoria(const TCategoriaPublicacaoDelivery& c, bool completo) {
    Json j = Json::object();
    j["nome"] = json::Str(c.Nome);
    if (!branco(c.CodigoExterno))
        j["codigo_externo"] = json::Str(c.CodigoExterno);
    if (!completo)
        return j;
    if (!branco(c.Descricao))
        j["descricao"] = json::Str(c.Descricao);
    j["ativo"] = c.Ativo;
    j["bloqueada"] = c.Bloqueada;
    if (!branco(c.DiasSemana))
        j["dias_semana"] = json::Str(c.DiasSemana);
    if (c.TemSetor()) {
        Json s = Json::object();
        s["nome"] = json::Str(c.Setor()->Nome);
        if (!branco(c.Setor()->CodigoExterno))
            s["codigo_externo"] = json::Str(c.Setor()->CodigoExterno);
        j["setor"] = s;
    }
    return j;
}

Json produtoJson(const TProdutoPublicacaoDelivery& p, bool completo, bool comImagem) {
    Json j = Json::object();
    j["codigo_externo"] = std::to_string(p.CodProduto);
    j["nome"] = json::Str(p.Nome);
    j["ordem"] = p.Ordem;
    j["preco"] = numero(p.Preco);
    if (p.TemPromocional && p.PrecoPromocional > 0)
        j["preco_promocional"] = numero(p.PrecoPromocional);
    j["categoria"] = categoria(p.Categoria(), completo);
    if (p.EmitirTamanhos()) {
        Json t = Json::object();
        t["codigo_externo"] = std::to_string(p.CodProduto);
        t["nome"] = json::Str(p.NomeGrupoTamanho.trimmed().isEmpty() ? p.Nome : p.NomeGrupoTamanho.trimmed());
        Json ops = Json::array();
        for (const auto& s : p.Tamanhos) {
            Json o = Json::object();
            o["codigo_externo"] = std::to_string(s->CodigoExterno);
            o["nome"] = json::Str(s->Nome);
            o["ordem"] = s->Ordem;
            o["preco_adicional"] = numero(s->Preco);
            o["usa_preco_base"] = false;
            o["permite_meio_a_meio"] = s->MaxSabores > 1;
            if (s->MaxSabores > 1) {
                o["maximo_sabores"] = s->MaxSabores;
                o["modo_preco_meio_a_meio"] =
                    s->ModoPrecoMeioMeio.trimmed().compare(QLatin1String("MEDIA"), Qt::CaseInsensitive) == 0
                        ? "average"
                        : "highest";
            }
            ops.push_back(std::move(o));
        }
        t["opcoes"] = std::move(ops);
        j["tipo_tamanho"] = std::move(t);
    }
    if (!completo)
        return j;
    if (!branco(p.Descricao))
        j["descricao"] = json::Str(p.Descricao);
    j["ativo"] = p.Ativo;
    j["permite_venda"] = p.PermiteVenda;
    j["bloqueia_delivery"] = p.BloqueiaDelivery;
    j["estoque"] = numero(p.Estoque < 0 ? 0.0 : p.Estoque);
    if (!branco(p.Unidade))
        j["unidade"] = json::Str(p.Unidade);
    if (p.QtdMinima >= 0.001)
        j["quantidade_minima"] = numero(p.QtdMinima);
    if (p.QtdMaxima >= 0)
        j["quantidade_maxima"] = numero(p.QtdMaxima);
    if (p.Incremento >= 0.001)
        j["incremento"] = numero(p.Incremento);
    if (!branco(p.Observacao))
        j["observacao"] = json::Str(p.Observacao);
    if (!branco(p.DiasSemana))
        j["dias_semana"] = json::Str(p.DiasSemana);
    if (!branco(p.CodigosBarras))
        j["codigos_barras"] = json::Str(p.CodigosBarras);
    if (comImagem && p.TemImagem && !branco(p.ImagemBase64))
        j["imagem"] = json::Str(p.ImagemBase64);
    if (p.EmitirAdicionais()) {
        Json grupos = Json::array();
        for (const auto& g : p.GruposAdicionais) {
            Json jg = Json::object();
            jg["codigo_externo"] = json::Str(g->CodigoExterno);
            jg["nome"] = json::Str(g->Nome);
            jg["obrigatorio"] = g->Obrigatorio;
            jg["limite"] = g->Limite;
            jg["ordem"] = g->Ordem;
            if (!branco(g->ModoSelecao))
                jg["modo_selecao"] = json::Str(g->ModoSelecao);
            Json ops = Json::array();
            for (const auto& o : g->Opcoes) {
                Json jo = Json::object();
                jo["codigo_externo"] = std::to_string(o->CodigoExterno);
                jo["nome"] = json::Str(o->Nome);
                jo["preco"] = numero(o->Preco);
                if (!branco(o->Medida))
                    jo["medida"] = json::Str(o->Medida.trimmed().left(10));
                ops.push_back(std::move(jo));
            }
            jg["opcoes"] = std::move(ops);
            grupos.push_back(std::move(jg));
        }
        j["adicionais"] = std::move(grupos);
    }
    return j;
}

// A refusal in an envelope: our sentence (the platform's words are never the
// operator's).
QString mensagemEnvelope(const Json& j) {
    QString m = json::Texto(j, "mensagem");
    if (branco(m))
        m = json::Texto(j, "message");
    return TextoRecusaPlataforma(m);
}

TItemCardapioDelivery* novoItem(const Json& o) {
    auto* item = new TItemCardapioDelivery();
    item->IdExterno = json::Texto(o, "produto_id");
    item->CodigoExterno = json::Texto(o, "codigo_externo");
    item->CodProduto = CodProdutoDeTexto(item->CodigoExterno);
    item->Descricao = json::Texto(o, "nome");
    item->Preco = json::Numero(o, "preco");
    const Json* status = json::Objeto(o, "status");
    item->Disponivel = status ? json::Booleano(*status, "ativo") : true;
    item->IsAdicional = false;
    return item;
}

QString md5(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
}

} // namespace

std::shared_ptr<iqvRequest> TIntegracaoV2ZapetaCardapioAdapter::criar(const QString& caminho) {
    auto req = CriarRequestLoja(m_loja, caminho, TempoLimiteIntegracaoMs());
    QString token = m_loja->ApiKey.trimmed();
    if (token.isEmpty())
        token = m_loja->AccessToken.trimmed();
    if (token.isEmpty())
        throw ErroIntegracao(QStringLiteral("Token Zapeta nao configurado."));
    req->GetRequestBase().TokenBearer(token);
    return req;
}

QString TIntegracaoV2ZapetaCardapioAdapter::mascarar(const QString& texto) const {
    return MascararSegredos(texto, m_loja);
}

QByteArray TIntegracaoV2ZapetaCardapioAdapter::CorpoProduto(const TProdutoPublicacaoDelivery& AProduto,
                                                           bool ACompleto) {
    return json::Escrever(produtoJson(AProduto, ACompleto, true));
}

void TIntegracaoV2ZapetaCardapioAdapter::ImpressaoDigital(const TProdutoPublicacaoDelivery* AProduto,
                                                         QString& AHashDados, QString& AHashImagem) {
    AHashDados.clear();
    AHashImagem.clear();
    if (!AProduto)
        return;
    AHashDados = md5(json::Escrever(produtoJson(*AProduto, true, false)));
    if (AProduto->TemImagem && !branco(AProduto->ImagemBase64))
        AHashImagem = md5(AProduto->ImagemBase64.toUtf8());
}

std::shared_ptr<TCardapioDelivery> TIntegracaoV2ZapetaCardapioAdapter::ConsultarCardapio() {
    auto cardapio = std::make_shared<TCardapioDelivery>();
    qint64 cursor = 0;
    int paginas = 0;
    for (;;) {
        auto req = criar(Produtos);
        req->AddQuery(QStringLiteral("limit"), QStringLiteral("200"));
        req->AddQuery(QStringLiteral("since_id"), QString::number(cursor));
        const TRetorno ret = req->Get();
        if (!RespostaSucesso(&ret))
            throw ErroIntegracao(QStringLiteral("Falha ao consultar produtos Zapeta: ") +
                                 mascarar(TextoFalhaHttp(ret)));
        const auto corpo = json::Ler(ret.Mensagem);
        if (!corpo || !corpo->is_object())
            return cardapio;
        const Json* dados = json::Objeto(*corpo, "dados");
        if (!dados)
            return cardapio;
        if (const Json* lista = json::Lista(*dados, "produtos"))
            for (const Json& o : *lista) {
                if (!o.is_object())
                    continue;
                QString nomeCat;
                if (const Json* c = json::Objeto(o, "categoria"))
                    nomeCat = json::Texto(*c, "nome");
                if (branco(nomeCat))
                    nomeCat = QStringLiteral("Sem categoria");
                TCategoriaCardapioDelivery* cat = nullptr;
                for (const auto& c : cardapio->Categorias)
                    if (c->Descricao.compare(nomeCat, Qt::CaseInsensitive) == 0) {
                        cat = c.get();
                        break;
                    }
                if (!cat) {
                    cardapio->Categorias.push_back(std::make_unique<TCategoriaCardapioDelivery>());
                    cat = cardapio->Categorias.back().get();
                    cat->Descricao = nomeCat;
                }
                cat->Itens.emplace_back(novoItem(o));
            }
        const Json* meta = json::Objeto(*dados, "meta");
        if (!meta)
            return cardapio;
        ++paginas;
        const qint64 proximo = json::Inteiro64(*meta, "next_since_id");
        if (!json::Booleano(*meta, "has_more") || proximo <= cursor || paginas >= MaximoPaginas)
            return cardapio;
        cursor = proximo;
    }
}

std::shared_ptr<TItemCardapioDelivery> TIntegracaoV2ZapetaCardapioAdapter::ConsultarProduto(
    const QString& ACodigoExterno) {
    if (branco(ACodigoExterno))
        return nullptr;
    auto req = criar(Produtos);
    req->AddQuery(QStringLiteral("codigo_externo"), ACodigoExterno);
    req->AddQuery(QStringLiteral("limit"), QStringLiteral("1"));
    const TRetorno ret = req->Get();
    if (!RespostaSucesso(&ret))
        throw ErroIntegracao(QStringLiteral("Falha ao consultar produto Zapeta: ") + mascarar(TextoFalhaHttp(ret)));
    const auto corpo = json::Ler(ret.Mensagem);
    if (!corpo)
        return nullptr;
    const Json* dados = json::Objeto(*corpo, "dados");
    const Json* lista = dados ? json::Lista(*dados, "produtos") : nullptr;
    if (!lista || lista->empty() || !(*lista)[0].is_object())
        return nullptr;
    return std::shared_ptr<TItemCardapioDelivery>(novoItem((*lista)[0]));
}

TResultadoIntegracao TIntegracaoV2ZapetaCardapioAdapter::enviarProduto(const TProdutoPublicacaoDelivery* p,
                                                                      bool completo) {
    const QString pre = completo ? QStringLiteral("Publicacao Zapeta: ") : QStringLiteral("Preco Zapeta: ");
    if (!p)
        return TResultadoIntegracao::Falha(pre + QStringLiteral("produto nulo."));
    if (p->CodProduto <= 0)
        return TResultadoIntegracao::Falha(pre + QStringLiteral("codproduto invalido."));
    if (branco(p->Nome))
        return TResultadoIntegracao::Falha(pre + QStringLiteral("nome do produto obrigatorio."));
    if (branco(p->Categoria().Nome))
        return TResultadoIntegracao::Falha(pre + QStringLiteral("categoria (nome) obrigatoria."));
    const QString ctx =
        completo ? QStringLiteral("Publicacao de produto Zapeta") : QStringLiteral("Atualizacao de preco Zapeta");
    try {
        Json corpo = Json::object();
        corpo["produtos"] = Json::array({produtoJson(*p, completo, true)});
        auto req = criar(Produtos);
        req->AddBody(json::EscreverTexto(corpo));
        const TRetorno ret = req->Post();
        if (!RespostaSucesso(&ret))
            return TResultadoIntegracao::Falha(ctx + QStringLiteral(": ") +
                                               mascarar(TextoFalhaHttp(ret)));
        const auto j = json::Ler(ret.Mensagem);
        if (!j || !j->is_object())
            return TResultadoIntegracao::Ok(ctx + QStringLiteral(" enviado."));
        if (!json::Booleano(*j, "sucesso")) {
            QString m = mensagemEnvelope(*j);
            if (branco(m))
                m = QStringLiteral("API retornou sucesso=false.");
            return TResultadoIntegracao::Falha(ctx + QStringLiteral(": ") + mascarar(m));
        }
        const Json* dados = json::Objeto(*j, "dados");
        const Json* resumo = dados ? json::Objeto(*dados, "resumo") : nullptr;
        if (resumo && json::Numero(*resumo, "falhas") > 0) {
            // what the platform wrote of the product is not the operator's
            return TResultadoIntegracao::Falha(ctx + QStringLiteral(": A plataforma reportou falha no produto."));
        }
        const QString m = json::Texto(*j, "mensagem");
        return TResultadoIntegracao::Ok(branco(m) ? ctx + QStringLiteral(" enviado.") : mascarar(m));
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(ctx + QStringLiteral(": ") + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(ctx + QStringLiteral(": ") +
                                           mascarar(erros::RegistrarErroOperador(
                                               e, QStringLiteral("TIntegracaoV2ZapetaCardapioAdapter.enviarProduto"))));
    }
}

TResultadoIntegracao TIntegracaoV2ZapetaCardapioAdapter::PublicarProduto(const TProdutoPublicacaoDelivery& AProduto) {
    return enviarProduto(&AProduto, true);
}

TResultadoIntegracao TIntegracaoV2ZapetaCardapioAdapter::AtualizarPreco(const TProdutoPublicacaoDelivery& AProduto) {
    return enviarProduto(&AProduto, false);
}

TResultadoPublicacaoLote TIntegracaoV2ZapetaCardapioAdapter::PublicarProdutos(
    const std::vector<const TProdutoPublicacaoDelivery*>& AProdutos) {
    TResultadoPublicacaoLote r;
    for (size_t ini = 0; ini < AProdutos.size(); ini += TamanhoBloco) {
        const size_t fim = std::min(AProdutos.size(), ini + TamanhoBloco);
        Json lista = Json::array();
        QStringList codigos;
        for (size_t i = ini; i < fim; ++i) {
            if (!AProdutos[i])
                continue;
            lista.push_back(produtoJson(*AProdutos[i], true, true));
            codigos << QString::number(AProdutos[i]->CodProduto);
        }
        const int n = int(codigos.size());
        if (n == 0)
            continue;
        auto falhaBloco = [&](const QString& m) {
            r.Falhas += n;
            r.CodigosComFalha << codigos;
            r.Erros << QStringLiteral("Bloco de %1 produto(s): ").arg(n) + mascarar(m);
        };
        Json corpo = Json::object();
        corpo["produtos"] = std::move(lista);
        const QString texto = json::EscreverTexto(corpo);
        try {
            auto req = criar(Produtos);
            req->AddBody(texto);
            const TRetorno ret = req->Post();
            if (!RespostaSucesso(&ret)) {
                falhaBloco(TextoFalhaHttp(ret));
                continue;
            }
            const auto j = json::Ler(ret.Mensagem);
            if (!j || !j->is_object()) {
                r.Atualizados += n;
                continue;
            }
            const Json* dados = json::Objeto(*j, "dados");
            const Json* resumo = dados ? json::Objeto(*dados, "resumo") : nullptr;
            if (resumo) {
                r.Criados += int(json::Numero(*resumo, "criados"));
                r.Atualizados += int(json::Numero(*resumo, "atualizados"));
                r.Falhas += int(json::Numero(*resumo, "falhas"));
            } else if (!json::Booleano(*j, "sucesso")) {
                falhaBloco(mensagemEnvelope(*j));
                continue;
            }
            if (const Json* prods = dados ? json::Lista(*dados, "produtos") : nullptr)
                for (const Json& o : *prods)
                    if (o.is_object() && json::Texto(o, "status").compare(QLatin1String("erro"), Qt::CaseInsensitive) == 0) {
                        r.Erros << json::Texto(o, "codigo_externo") +
                                       QStringLiteral(": A plataforma reportou falha no produto.");
                        r.CodigosComFalha << json::Texto(o, "codigo_externo");
                    }
        } catch (const ErroIntegracao& e) {
            falhaBloco(e.mensagem());
        } catch (const std::exception& e) {
            falhaBloco(
                erros::RegistrarErroOperador(e, QStringLiteral("TIntegracaoV2ZapetaCardapioAdapter.PublicarProdutos")));
        }
    }
    return r;
}

TResultadoIntegracao TIntegracaoV2ZapetaCardapioAdapter::enviarCodigo(const QString& caminho, const char* chaveId,
                                                                     const QString& id, int codigo,
                                                                     bool formaPagamento) {
    const QString ctx = formaPagamento ? QStringLiteral("Correcao de forma de pagamento Zapeta")
                                       : QStringLiteral("Correcao de produto Zapeta");
    bool ok = false;
    const qint64 idNum = id.trimmed().toLongLong(&ok);
    if (!ok || idNum <= 0)
        return TResultadoIntegracao::Falha(ctx + (formaPagamento ? QStringLiteral(": forma_pagamento_id invalido.")
                                                                 : QStringLiteral(": produto_id invalido.")));
    if (codigo <= 0)
        return TResultadoIntegracao::Falha(ctx + (formaPagamento ? QStringLiteral(": codformapagamento invalido.")
                                                                 : QStringLiteral(": codproduto invalido.")));
    try {
        Json corpo = Json::object();
        corpo[chaveId] = idNum;
        corpo["codigo_externo"] = std::to_string(codigo);
        auto req = criar(caminho);
        req->AddBody(json::EscreverTexto(corpo));
        const TRetorno ret = req->Post();
        if (!RespostaSucesso(&ret))
            return TResultadoIntegracao::Falha(ctx + QStringLiteral(": ") +
                                               mascarar(TextoFalhaHttp(ret)));
        const auto j = branco(ret.Mensagem) ? std::nullopt : json::Ler(ret.Mensagem);
        if (!j || !j->is_object())
            return TResultadoIntegracao::Ok(ctx + QStringLiteral(" atualizado."));
        const QString m = mensagemEnvelope(*j);
        if (json::Booleano(*j, "sucesso")) {
            const QString mm = json::Texto(*j, "mensagem");
            return TResultadoIntegracao::Ok(branco(mm) ? ctx + QStringLiteral(" atualizado.") : mascarar(mm));
        }
        return TResultadoIntegracao::Falha(ctx + QStringLiteral(": ") + m);
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(ctx + QStringLiteral(": ") + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(ctx + QStringLiteral(": ") +
                                           mascarar(erros::RegistrarErroOperador(
                                               e, QStringLiteral("TIntegracaoV2ZapetaCardapioAdapter.enviarCodigo"))));
    }
}

TResultadoIntegracao TIntegracaoV2ZapetaCardapioAdapter::AtualizarCodigoProduto(const QString& AIdItemExterno,
                                                                               int ACodProduto) {
    return enviarCodigo(Produtos + QStringLiteral("/codigo-externo"), "produto_id", AIdItemExterno, ACodProduto, false);
}

TResultadoIntegracao TIntegracaoV2ZapetaCardapioAdapter::AtualizarCodigoFormaPagamento(const QString& AFormaPagamentoId,
                                                                                      int ACodFormaPagamento) {
    return enviarCodigo(QStringLiteral("/api/integracoes/v1/formas-pagamento/codigo-externo"), "forma_pagamento_id",
                        AFormaPagamentoId, ACodFormaPagamento, true);
}

} // namespace mesalto::integracao
