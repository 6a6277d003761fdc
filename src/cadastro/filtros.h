#pragma once
// Typed filters of the search window: a dialog fitted to the column's field
// class asks an operator and a value and yields a bound condition of the
// query (Consulta::AdicionarCondicao), never SQL text, plus a readable line
// for the "Filtros Aplicados" memo. The report editor's TEditFiltroC gives the
// same kind of condition.

#include "plataforma/dados/consulta.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace mesalto::cadastro {

enum class TipoDialogoFiltro { Nenhum, Texto, Inteiro, Decimal, Data, Booleano };

// "TStringField" text, "TIntegerField" integer, "TFloatField" decimal,
// "TDateField" date, "TBooleanField" check box; any other class: none.
TipoDialogoFiltro DialogoParaClasse(const QString& classeCampo);

// Window caption, width and the operators each dialog offers, in order.
struct DescricaoDialogoFiltro {
    QString Titulo;
    int Largura = 0;
    QStringList Operadores;
};
DescricaoDialogoFiltro DescreverDialogo(TipoDialogoFiltro tipo);
// Operators of the base dialog.
QStringList OperadoresPadrao();

// What the operator typed in a dialog.
struct EntradaFiltro {
    QString Operador;       // empty: none chosen
    QString Valor;          // text, integer and decimal dialogs
    QDate Data;             // date dialog (invalid: not a date)
    bool Marcado = false;   // check dialog
};

// Result of confirming a dialog: the condition (none when nothing applies)
// and the memo line (empty when nothing is described).
struct ResultadoFiltro {
    std::optional<dados::CondicaoExtra> Condicao;
    QString Descricao;
};

// Confirm of a typed dialog for column `coluna` captioned `caption`. A
// value without an operator gives neither condition nor description (a
// line for a filter not applied would mislead the memo and the print).
ResultadoFiltro ConfirmarFiltro(TipoDialogoFiltro tipo, const QString& coluna, const QString& caption,
                                const EntradaFiltro& entrada);

// The memo text after appending `descricao` ("a\n | b" style).
QString AcrescentarDescricao(const QString& memo, const QString& descricao);

// Reads a number typed in pt_BR or with a point ("3,5", "3.5", "007").
// nullopt when it is not one; `inteiro` refuses any fraction or separator.
std::optional<QVariant> LerNumeroFiltro(const QString& texto, bool inteiro);

// The filters in force on a search window: added one by one, cleared
// together. The query's SQL is never edited, so clearing (or closing the
// window) leaves it exactly as it was.
class FiltrosAplicados {
public:
    // Adds `r`'s condition to `consulta` (and reopens it) and its line to the
    // memo; a result without condition changes nothing but the memo.
    void Adicionar(dados::Consulta& consulta, const ResultadoFiltro& r);
    void Limpar(dados::Consulta& consulta);
    const QString& Memo() const { return m_memo; }
    int Quantidade() const { return m_quantidade; }

private:
    QString m_memo;
    int m_quantidade = 0;
};

// TEditFiltroC: the value kind of a report filter field.
enum class TTipoValor { TNenhum, TInteiro, TFloat };

class ErroConversaoFiltro : public erros::ErroOperador {
public:
    explicit ErroConversaoFiltro(const std::string& m)
        : erros::ErroOperador(FraseDoSistema{QString::fromStdString(m)}) {}
};

class TEditFiltroC {
public:
    QString Campo;
    QString Filtro;   // operator name
    TTipoValor TipoValor = TTipoValor::TNenhum;
    QString Texto;

    // The bound condition for the report's query; nullopt when a number kind
    // has no text or the operator is unknown. ErroConversaoFiltro ("'x' não é
    // um número válido") when the text is not a number of its kind.
    std::optional<dados::CondicaoExtra> FormulaWhare() const;
    // Key filter: TInteiro digits and backspace; TFloat also ","; TNenhum all.
    bool AceitaTecla(QChar tecla) const;
};

} // namespace mesalto::cadastro
