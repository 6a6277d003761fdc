#include "cadastro_telas/controles_formulario.h"

#include "controles/grid/db_controles.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/conjunto.h"
#include "shell/log.h"

#include <QPointer>
#include <QWidget>

namespace mesalto::cadastro {

namespace {

dados::ConjuntoDados* conjunto(const QObject* o, const char* propriedade)
{
    return qobject_cast<dados::ConjuntoDados*>(o->property(propriedade).value<QObject*>());
}

dados::Campo* campo(const QObject* o, const char* fonte, const char* nome)
{
    dados::ConjuntoDados* ds = conjunto(o, fonte);
    const QString n = o->property(nome).toString();
    return ds && !n.isEmpty() ? ds->FindField(n) : nullptr;
}

QString titulo(const QObject* o)
{
    const QVariant v = o->property("_02Titulo");
    if (QObject* rotulo = v.value<QObject*>())
        return rotulo->property("text").toString();
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

QString texto(const QObject* o)
{
    for (const char* p : {"plainText", "currentText", "text"}) {
        const QVariant v = o->property(p);
        if (v.isValid())
            return v.toString();
    }
    return {};
}

ControleCadastro::Classe classe(const QObject* o)
{
    if (conjunto(o, "ListSource"))
        return ControleCadastro::Classe::Lookup;
    if (o->inherits("QDateTimeEdit"))
        return ControleCadastro::Classe::DataEdit;
    if (o->property("plainText").isValid())
        return ControleCadastro::Classe::Memo;
    if (o->property("currentText").isValid())
        return ControleCadastro::Classe::Combo;
    return ControleCadastro::Classe::Edit;
}

} // namespace

std::vector<ControleCadastro> ControlesDoFormulario(const QObject* formulario)
{
    std::vector<ControleCadastro> r;
    if (!formulario)
        return r;
    for (QObject* o : formulario->findChildren<QObject*>()) {
        const QVariant obrigatorio = o->property("_01Obrigatorio");
        if (!obrigatorio.isValid())
            continue;
        ControleCadastro c;
        c.Tipo = classe(o);
        c.Obrigatorio = obrigatorio.toBool();
        c.Titulo = titulo(o);
        c.VerificaDuplicado = o->property("_04VerificaDuplicado").toBool();
        c.Campo = campo(o, "DataSource", "DataField");
        c.Texto = texto(o);
        if (c.Tipo == ControleCadastro::Classe::Lookup)
            c.CampoLista = campo(o, "ListSource", "KeyField");
        if (auto* w = qobject_cast<QWidget*>(o)) {
            QPointer<QWidget> alvo(w);
            c.Focar = [alvo] {
                if (alvo && alvo->isEnabled() && (!alvo->parentWidget() || alvo->parentWidget()->isEnabled()))
                    alvo->setFocus();
            };
        }
        r.push_back(std::move(c));
    }
    return r;
}

bool VerificaCamposObrigatorios(const dados::ConjuntoDados* tabela, const QObject* formulario)
{
    return VerificaCamposObrigatorios(tabela, ControlesDoFormulario(formulario));
}

bool VerificaRegistroExistente(bd::Conexao& c, const QString& tabela, const QString& campoChave,
                               const QString& campoExtra, const dados::ConjuntoDados& ds, const QObject* formulario)
{
    return VerificaRegistroExistente(c, tabela, campoChave, campoExtra, ds, ControlesDoFormulario(formulario));
}

namespace {
void escreverNoCampo(dados::Campo& f, const QVariant& v)
{
    dados::ConjuntoDados& ds = f.DataSet();
    if (ds.State() == dados::EstadoConjunto::Navegacao)
        ds.Edit();
    f.SetValue(v);
}

void registrarPesquisa(const std::exception& e)
{
    shell::GravarLogErro(QStringLiteral("UFuncoesFormularioPadrao"), {}, QStringLiteral("PesquisaPadrao"),
                         e, 1);
}
} // namespace

void PesquisaPadrao(int codigo, controles::TDBLookupComboBoxC& lookup)
{
    try {
        if (codigo <= 0)
            return;
        if (dados::ConjuntoDados* lista = lookup.ListSource(); lista && lista->Active())
            lista->Refresh();
        if (dados::Campo* f = lookup.Field())
            escreverNoCampo(*f, codigo);
        lookup.SetKeyValue(codigo);
    } catch (const std::exception& e) {
        registrarPesquisa(e);
    }
}

void PesquisaPadrao(const QString& valor, controles::TDBEditC& edit)
{
    try {
        if (dados::Campo* f = edit.Field())
            escreverNoCampo(*f, valor);
    } catch (const std::exception& e) {
        registrarPesquisa(e);
    }
}

} // namespace mesalto::cadastro
