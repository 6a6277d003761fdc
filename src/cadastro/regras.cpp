#include "cadastro/regras.h"

#include "plataforma/dados/campo.h"

#include <QRegularExpression>

namespace mesalto::cadastro {

using dados::ConjuntoDados;
using dados::EstadoConjunto;

void NavegacaoHabilitar(const ConjuntoDados* lista, EstadoBotoesCadastro& b)
{
    if (!lista || !lista->Active()) {
        b.Primeiro = b.Anterior = b.Proximo = b.Ultimo = false;
        return;
    }
    const int n = lista->RecNo();
    const int total = lista->RecordCount();
    b.Primeiro = b.Anterior = n > 1;
    b.Proximo = b.Ultimo = n > 0 && n < total;
}

EstadoBotoesCadastro BotoesCadastro(EstadoConjunto estado, const ConjuntoDados* lista)
{
    EstadoBotoesCadastro b;
    const bool editando = estado == EstadoConjunto::Edicao || estado == EstadoConjunto::Insercao;
    b.CancelarVisivel = editando;
    b.SairVisivel = !editando;
    b.ConfirmarHabilitado = editando;
    if (estado != EstadoConjunto::Insercao)
        NavegacaoHabilitar(lista, b);
    return b;
}

QStringList CamposDaOrdenacao(const QString& textoOrdenacao)
{
    QString t = textoOrdenacao;
    static const QRegularExpression direcao(QStringLiteral("\\s(DESC|ASC)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    t.replace(direcao, QString());
    t.remove(QLatin1Char(' '));
    QStringList saida;
    for (const QString& p : t.split(QRegularExpression(QStringLiteral("[,;]")))) {
        if (!p.isEmpty())
            saida << p;
    }
    return saida;
}

QString TextoStatusOrdenacao(const ConjuntoDados& ds, int codigoUltimaOrdenacao, const QString& atual)
{
    if (codigoUltimaOrdenacao > 0)
        return atual;
    const QStringList campos = CamposDaOrdenacao(ds.IndexFieldNames());
    if (campos.isEmpty())
        return atual;
    // The whole remainder names one field (a title click sorts by one column).
    const QString nome = campos.join(QLatin1Char(','));
    const dados::Campo* c = ds.FindField(nome);
    return QStringLiteral("Ordenação :  ") + (c ? c->DisplayLabel() : nome);
}

QString TextoStatusOrdenacaoPaginada(const ConjuntoDados& ds, const QString& campoOrdenacao,
                                     int codigoUltimaOrdenacao, const QString& atual)
{
    if (codigoUltimaOrdenacao > 0)
        return atual;
    static const QRegularExpression comDirecao(QStringLiteral("\\s(ASC|DESC)\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (!comDirecao.match(campoOrdenacao).hasMatch())
        return atual;
    const QStringList campos = CamposDaOrdenacao(campoOrdenacao);
    if (campos.size() != 1)
        return atual;
    const QString& origem = campos.first();
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const dados::Campo& c = ds.Field(i);
        const QString o = c.Origin().isEmpty() ? c.FieldName() : c.Origin();
        if (o.compare(origem, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Ordenação :  ") + c.DisplayLabel();
    }
    return QStringLiteral("Ordenação :  ") + origem;
}

QString TextoStatusRegistros(const ConjuntoDados& ds)
{
    return QStringLiteral("Registros : ") + QString::number(ds.RecordCount());
}

QString RotuloPesquisaSimples(const ConjuntoDados& ds)
{
    QStringList rotulos;
    for (const QString& nome : CamposDaOrdenacao(ds.IndexFieldNames())) {
        if (const dados::Campo* c = ds.FindField(nome))
            rotulos << c->DisplayLabel();
    }
    return rotulos.join(QStringLiteral(", "));
}

QString TextoOrdenacaoSalva(const std::vector<CampoOrdenacao>& campos)
{
    QString t;
    for (size_t i = 0; i < campos.size(); ++i) {
        t += QLatin1Char(' ') + campos[i].Campo;
        if (campos[i].Decrescente)
            t += QStringLiteral(" DESC");
        if (i + 1 < campos.size())
            t += QStringLiteral(" ,");
    }
    return t;
}

QStringList TermosPesquisaAvancada(const QString& texto)
{
    QStringList termos;
    QString atual;
    QString anterior;
    bool temAnterior = false;
    auto fechar = [&] {
        if (!atual.isEmpty() && !(temAnterior && atual == anterior)) {
            termos << atual;
            anterior = atual;
            temAnterior = true;
        }
        atual.clear();
    };
    bool entreBarras = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar ch = texto[i];
        if (entreBarras) {
            if (ch == QLatin1Char('|')) {
                if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('|')) {
                    atual += ch;
                    ++i;
                } else {
                    entreBarras = false;
                    fechar();
                }
            } else {
                atual += ch;
            }
            continue;
        }
        if (ch == QLatin1Char('|')) {
            fechar();
            entreBarras = true;
        } else if (ch == QLatin1Char('*') || ch.isSpace() || ch.category() == QChar::Other_Control) {
            fechar();
        } else {
            atual += ch;
        }
    }
    fechar();
    return termos;
}

} // namespace mesalto::cadastro

namespace mesalto::cadastro {

std::vector<ItemEditarLista> ItensEditarLista(const std::vector<ColunaGrade>& colunas)
{
    std::vector<ItemEditarLista> itens;
    for (const ColunaGrade& c : colunas) {
        if (c.Titulo != c.Campo)
            itens.push_back({c.Titulo, c.Visivel});
    }
    return itens;
}

void AplicarEditarLista(std::vector<ColunaGrade>& colunas, const std::vector<ItemEditarLista>& itens)
{
    for (const ItemEditarLista& i : itens) {
        for (ColunaGrade& c : colunas) {
            if (c.Titulo == i.Titulo)
                c.Visivel = i.Marcado;
        }
    }
}

std::vector<ColunaGrade> ColunasPadrao(const dados::ConjuntoDados& ds)
{
    std::vector<ColunaGrade> r;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const dados::Campo& f = ds.Field(i);
        r.push_back({f.FieldName(), f.DisplayLabel(), f.DisplayLabel() != f.FieldName() && f.Visible()});
    }
    return r;
}

int LerTamanhoFonte(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok && v > 0 ? v : 0;
}

} // namespace mesalto::cadastro
