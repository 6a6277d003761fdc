#include "cadastro/pesquisa.h"

#include "cadastro/regras.h"
#include "plataforma/nucleo/texto_busca.h"
#include "shell/dialogos.h"
#include "shell/log.h"

#include <QRegularExpression>

namespace mesalto::cadastro {

namespace {

// Accents count as their plain letter on both sides ("jose" finds "José"),
// case is ignored.
QRegularExpression regexLike(const QString& padrao)
{
    QString re;
    for (QChar ch : SemAcentos(padrao)) {
        if (ch == QLatin1Char('%'))
            re += QStringLiteral(".*");
        else if (ch == QLatin1Char('_'))
            re += QLatin1Char('.');
        else
            re += QRegularExpression::escape(QString(ch));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(re),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

QString literal(const QString& t)
{
    QString s = t;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString termoTexto(const QStringList& campos, const QString& termo)
{
    QStringList partes;
    for (const QString& c : campos)
        partes << c + QStringLiteral(" like") + literal(QLatin1Char('%') + termo + QLatin1Char('%'));
    return partes.join(QStringLiteral(" or "));
}

// Indexes of `nomes` in `ds` (unknown names dropped).
std::vector<int> indices(const dados::ConjuntoDados& ds, const QStringList& nomes)
{
    std::vector<int> r;
    for (const QString& n : nomes) {
        if (const dados::Campo* c = ds.FindField(n))
            r.push_back(c->Index());
    }
    return r;
}

} // namespace

bool CombinaLike(const QString& valor, const QString& padrao)
{
    return regexLike(padrao).match(SemAcentos(valor)).hasMatch();
}

QString TextoFiltroPesquisa(const QStringList& campos, const QString& texto, ModoPesquisa modo)
{
    if (texto.isEmpty() || campos.isEmpty())
        return {};
    if (modo == ModoPesquisa::Simples)
        return termoTexto(campos, texto);
    QStringList grupos;
    for (const QString& t : TermosPesquisaAvancada(texto))
        grupos << QLatin1Char('(') + termoTexto(campos, t) + QLatin1Char(')');
    return grupos.join(QStringLiteral(" and "));
}

QString PesquisaFiltrarLista(dados::ConjuntoDados& ds, const QStringList& colunasVisiveis,
                             const QString& texto, ModoPesquisa modo)
{
    try {
        if (texto.isEmpty()) {
            ds.RemoverFiltro(DonoFiltroPesquisa);
            return {};
        }
        QStringList campos;
        QStringList termos;
        if (modo == ModoPesquisa::Simples) {
            campos = CamposDaOrdenacao(ds.IndexFieldNames());
            if (campos.isEmpty()) {
                shell::ExibirMensagem(QStringLiteral("Selecione uma Coluna a ser Pesquisada!"));
                ds.RemoverFiltro(DonoFiltroPesquisa);
                return {};
            }
            termos << texto;
        } else {
            campos = colunasVisiveis;
            termos = TermosPesquisaAvancada(texto);
        }
        const std::vector<int> idx = indices(ds, campos);
        std::vector<QRegularExpression> padroes;
        for (const QString& t : termos)
            padroes.push_back(regexLike(QLatin1Char('%') + t + QLatin1Char('%')));
        if (padroes.empty() || idx.empty()) {
            ds.RemoverFiltro(DonoFiltroPesquisa);
            return {};
        }
        ds.DefinirFiltro(DonoFiltroPesquisa, [idx, padroes](const dados::Registro& r) {
            for (const QRegularExpression& rx : padroes) {
                bool achou = false;
                for (int i : idx) {
                    const QVariant& v = r.valor(i);
                    if (v.isValid() && rx.match(SemAcentos(r.conjunto().Field(i).textoSimples(v))).hasMatch()) {
                        achou = true;
                        break;
                    }
                }
                if (!achou)
                    return false;
            }
            return true;
        });
        return TextoFiltroPesquisa(campos, texto, modo);
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("UFuncoesFormularioPadrao"), {},
                             QStringLiteral("PesquisaFiltrarLista"), e, 1);
        return {};
    }
}

bool PesquisaPadrao(const QString& campoChave, int codigo, dados::ConjuntoDados& fonte)
{
    try {
        if (codigo <= 0 || !fonte.Active())
            return false;
        if (fonte.Locate(campoChave, codigo))
            return true;
        fonte.Refresh();
        return fonte.Locate(campoChave, codigo);
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("UFuncoesFormularioPadrao"), {}, QStringLiteral("PesquisaPadrao"),
                             e, 1);
        return false;
    }
}

} // namespace mesalto::cadastro
