#pragma once
// TPageResult<T>: one page of a filtered list with its paging figures.
// TAtualizacaoApp<T>: the change envelope of an incremental synchronisation
// (entities changed since a stamp, by pages of 300, with record and page
// counts and the newest change stamp). Both serialise as entities (JSON,
// compact text, file).

#include "orm/entidade.h"
#include "orm/erros.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <memory>

namespace mesalto::orm {

template <class T>
class TPageResult : public TqvEntidade {
#define QV_TPAGERESULT_PROPRIEDADES(P)                     \
    P(int, Limit, Campo("limit"))                          \
    P(int, Offset, Campo("offset"))                        \
    P(int, TotalItems, Campo("total_items"))               \
    P(ListaEntidades<T>, Items, Campo("items"))            \
    P(bool, HasNextPage, Campo("has_next_page"))
    QV_ENTIDADE(TPageResult<T>, QV_TPAGERESULT_PROPRIEDADES)
#undef QV_TPAGERESULT_PROPRIEDADES
public:
    // Takes the list; the list held before goes with its entities.
    void SetItems(ListaEntidades<T> itens) { Items = std::move(itens); }
};

template <class T>
class TAtualizacaoApp : public TqvEntidade {
#define QV_TATUALIZACAOAPP_PROPRIEDADES(P)                 \
    P(QDateTime, DataInicio, Campo("dataInicio"))          \
    P(int, Pagina, Campo("pagina"))                        \
    P(ListaEntidades<T>, Dados, Campo("dados"))            \
    P(int, Empresa_id, Campo("empresa_id"))                \
    P(int, QtdPagina, Campo("qtdpagina"))                  \
    P(int, QtdRegistros, Campo("qtdregistros"))            \
    P(QDateTime, MaxDate, Campo("maxdate"))
    QV_ENTIDADE(TAtualizacaoApp<T>, QV_TATUALIZACAOAPP_PROPRIEDADES)
#undef QV_TATUALIZACAOAPP_PROPRIEDADES
public:
    // The envelope from the request parameter "atualizacao" (JSON text);
    // Empresa_id is then set to _Empresa_id whatever the JSON said. A missing
    // parameter or a text that is not a JSON object throws ErroOrm.
    static std::unique_ptr<TAtualizacaoApp> Parse(const QMap<QString, QString>& Params, int _Empresa_id) {
        const auto it = Params.constFind(QStringLiteral("atualizacao"));
        if (it == Params.constEnd() || !it->trimmed().startsWith(QLatin1Char('{')))
            throw ErroOrm(QStringLiteral("Requisição sem o parâmetro \"atualizacao\" com um objeto JSON"));
        auto att = std::make_unique<TAtualizacaoApp>();
        att->TqvEntidade::Parse(*it);
        att->Empresa_id = _Empresa_id;
        return att;
    }
};

} // namespace mesalto::orm
