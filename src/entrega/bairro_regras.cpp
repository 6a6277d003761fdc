/*
 * Turns neighbourhood records and customers' address spellings into the rows, sentences and
 * refusals the screens show, and writes neighbourhoods back. Names are compared through
 * ChaveBairro, so a registered row and a customer's spelling meet when their keys are equal.
 * Loading joins registered rows with customer groups on that key, and suggestions are the groups
 * left without a match. GravarBairroV2 opens a transaction, takes the lock, validates against
 * freshly read rows, and then writes. Refusals in the write paths are thrown as ErroBairro, while
 * ValidarBairro and PrepararCorrecaoBairro return theirs as data.
 */
#include "entrega/bairro_regras.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/formatador.h"

#include <QSet>
#include <cmath>

namespace mesalto::entrega {

namespace {
// Serialises the key check and the insert of one neighbourhood.
constexpr qint64 ChaveBloqueioBairro = 0x4d42414952524f; // "MBAIRRO"

// Fees count as equal when less than half a cent apart, so double noise does not split a group:
// 5.00 and 5.004 match, 5.00 and 5.01 do not. The UPDATE in ReajustarTaxaBairros uses the same
// 0.005; change both together, or the count shown and the rows changed will disagree.
bool TaxaIgual(Currency a, Currency b) { return std::abs((a - b).paraDouble()) < 0.005; }
QString Dinheiro(Currency v) { return FormatCurr(QStringLiteral("#,##0.00"), v); }
} // namespace

QString TextoTaxaBairro(Currency Taxa) { return QStringLiteral("R$ ") + Dinheiro(Taxa); }

// Indexed by key for constant-time lookup. If two entries carried the same key, the later one
// would replace the earlier.
QHash<QString, TBairroDosClientes> BairrosDosClientesPorChave(bd::Conexao& c) {
    QHash<QString, TBairroDosClientes> r;
    for (const auto& b : BairrosDosClientes(c))
        r.insert(b.Chave, b);
    return r;
}

// Joins registered neighbourhoods with customer groups by key. With A and B registered and
// customers under B and C, A keeps 0 customers and the default sentence, B gets its count and
// spellings, and C adds 1 to QtdSugestoes.
TListaBairrosV2 CarregarListaBairros(bd::Conexao& c) {
    TListaBairrosV2 l;
    l.TaxaPadrao = TaxaEntregaPadrao(c);
    const auto cadastrados = BairrosCadastrados(c);
    const auto dosClientes = BairrosDosClientesPorChave(c);
    QSet<QString> chaves;
    for (const auto& b : cadastrados) {
        chaves.insert(b.Chave);
        TLinhaBairroV2 linha{b.CodBairro, b.Nome, b.Taxa, 0, QStringLiteral("nenhum cliente com este bairro ainda")};
        const auto it = dosClientes.constFind(b.Chave);
        if (it != dosClientes.constEnd()) {
            linha.Clientes = it->Clientes;
            linha.Grafias = QStringLiteral("escrito nos clientes: ") + it->Grafias;
        }
        l.Linhas.append(linha);
    }
    // Walks the customers' side for keys that no registered row has. This is the same test
    // SugestoesBairro applies, so the count announced here agrees with the list it builds.
    for (auto it = dosClientes.cbegin(); it != dosClientes.cend(); ++it)
        if (!chaves.contains(it.key()))
            ++l.QtdSugestoes;
    return l;
}

// Both the name and the spellings are reduced to keys before the comparison, because Busca is a
// key already; raw text would not match it. An empty Busca lets the row through.
bool BairroPassaNaBusca(const TLinhaBairroV2& Linha, const QString& Busca) {
    if (Busca.isEmpty())
        return true;
    return ChaveBairro(Linha.Nome).contains(Busca) || ChaveBairro(Linha.Grafias).contains(Busca);
}

// The test is on the key, not the raw text: a search whose key is empty filters nothing, so the
// empty grid then means that nothing is registered.
QStringList TextoListaBairroVazia(const QString& TextoBusca) {
    if (!ChaveBairro(TextoBusca).isEmpty())
        return {QStringLiteral("Nenhum bairro com \"%1\"").arg(TextoBusca.trimmed()), QStringLiteral("Esc limpa a busca")};
    return {QStringLiteral("Nenhum bairro cadastrado"),
            QStringLiteral("toda entrega usa a taxa padrão — F6 traz os bairros dos clientes")};
}

int QtdBairrosComTaxa(const QVector<TLinhaBairroV2>& Linhas, Currency Taxa) {
    int n = 0;
    for (const auto& l : Linhas)
        n += TaxaIgual(l.Taxa, Taxa) ? 1 : 0;
    return n;
}

QString PerguntaReajusteTaxa(int Qtd, Currency Taxa) {
    if (Qtd == 1)
        return QStringLiteral("Nova taxa do bairro de R$ ") + Dinheiro(Taxa);
    return QStringLiteral("Nova taxa dos %1 bairros de R$ %2").arg(Qtd).arg(Dinheiro(Taxa));
}

bool TaxaMudou(Currency De, Currency Para) { return !TaxaIgual(De, Para); }

// An unchanged fee returns 0 before the negative check and before any SQL. Rows with a null fee
// count as 0, so moving from 0 to 5 also gives a fee to those that never had one.
int ReajustarTaxaBairros(bd::Conexao& c, Currency De, Currency Para) {
    if (!TaxaMudou(De, Para))
        return 0;
    if (Para < Currency())
        throw ErroBairro("A taxa não pode ser negativa.");
    const auto r = c.executar(QStringLiteral("update bairro set taxa = :para where abs(coalesce(taxa, 0) - :de) < 0.005"),
                              {{"para", Para.paraDouble()}, {"de", De.paraDouble()}});
    return int(r.linhasAfetadas());
}

// The count goes in first, and the two amounts in a single arg call. The singular has its own
// sentence because the verb changes too.
QString AvisoReajusteTaxa(int Qtd, Currency De, Currency Para) {
    if (Qtd == 1)
        return QStringLiteral("1 bairro passou de R$ %1 para R$ %2.").arg(Dinheiro(De), Dinheiro(Para));
    return QStringLiteral("%1 bairros passaram de R$ %2 para R$ %3.").arg(Qtd).arg(Dinheiro(De), Dinheiro(Para));
}

QString DetalheExclusaoBairro(int Clientes, Currency TaxaPadrao) {
    if (Clientes <= 0)
        return QStringLiteral("Nenhum cliente tem este bairro no cadastro.");
    if (Clientes == 1)
        return QStringLiteral("O cliente dele passa a pagar a taxa padrão (R$ %1).").arg(Dinheiro(TaxaPadrao));
    return QStringLiteral("Os %1 clientes dele passam a pagar a taxa padrão (R$ %2).").arg(Clientes).arg(Dinheiro(TaxaPadrao));
}

// Deleting a code that is already gone affects no row and raises no error; the number of rows is
// not reported.
void ExcluirBairro(bd::Conexao& c, int CodBairro) {
    c.executar(QStringLiteral("delete from bairro where codbairro = :c"), {{"c", CodBairro}});
}

// Answers in three shapes. A name with an empty key gives just the hint, placed in Grafias; a key
// without customers fills Qtd and QtdTexto; a match fills all three. The caller can bind the three
// texts without testing which case it got.
TInfoClientesBairro InfoClientesBairro(const QHash<QString, TBairroDosClientes>& DosClientes, const QString& Nome) {
    const QString chave = ChaveBairro(Nome);
    if (chave.isEmpty())
        return {{}, {}, QStringLiteral("Digite o nome: a tela mostra quantos clientes moram no bairro.")};
    const auto it = DosClientes.constFind(chave);
    if (it == DosClientes.constEnd() || it->Clientes <= 0)
        return {QStringLiteral("Nenhum cliente"), QStringLiteral("tem este bairro no cadastro ainda"), {}};
    TInfoClientesBairro i;
    if (it->Clientes == 1) {
        i.Qtd = QStringLiteral("1 cliente");
        i.QtdTexto = QStringLiteral("mora neste bairro");
    } else {
        i.Qtd = FormatFloat(QStringLiteral("#,##0"), it->Clientes) + QStringLiteral(" clientes");
        i.QtdTexto = QStringLiteral("moram neste bairro");
    }
    i.Grafias = QStringLiteral("escrito nos clientes como ") + it->Grafias + QStringLiteral(" — todos levam esta taxa");
    return i;
}

// The row being edited is skipped by its code, so saving it under its own name is no duplicate.
// The pointer leads into Cadastrados and is good only while that vector lives unchanged.
const TBairroCadastrado* NomeJaCadastrado(const QVector<TBairroCadastrado>& Cadastrados, int CodBairro,
                                           const QString& Nome) {
    const QString chave = ChaveBairro(Nome);
    for (const auto& b : Cadastrados)
        if (b.Chave == chave && b.CodBairro != CodBairro)
            return &b;
    return nullptr;
}

// The first failure wins, in the order empty name, length, duplicate, negative fee, and Campo
// tells the screen which field to focus. Length is measured after the spaces are normalised, as
// the name will be stored: 100 characters pass and 101 are refused. A fee of 0 is accepted.
TValidacaoBairro ValidarBairro(const QVector<TBairroCadastrado>& Cadastrados, int CodBairro, const QString& Nome,
                               Currency Taxa) {
    TValidacaoBairro v;
    if (ChaveBairro(Nome).isEmpty()) {
        v.Campo = TCampoBairro::cbNome;
        v.Mensagem = QStringLiteral("Informe o nome do bairro.");
    } else if (NormalizarEspacosBairro(Nome).size() > 100) {
        v.Campo = TCampoBairro::cbNome;
        v.Mensagem = QStringLiteral("O nome do bairro tem no máximo 100 letras.");
    } else if (const auto* b = NomeJaCadastrado(Cadastrados, CodBairro, Nome)) {
        v.Campo = TCampoBairro::cbNome;
        v.JaExiste = true;
        v.Mensagem = QStringLiteral("Já existe o bairro ") + b->Nome + QStringLiteral(". Escolha outro nome.");
    } else if (Taxa < Currency()) {
        v.Campo = TCampoBairro::cbTaxa;
        v.Mensagem = QStringLiteral("A taxa não pode ser negativa.");
    }
    return v;
}

// The lock must come before the read. Read first, and two terminals could both see the name free
// and both insert it. The lock belongs to the transaction, so the caller has to keep that
// transaction open until its own write is done.
void ConferirBairroTravado(bd::Conexao& c, int CodBairro, const QString& Nome, Currency Taxa) {
    c.bloquearConsultivoTransacao(ChaveBloqueioBairro);
    // Read again under the lock: another terminal may have registered it.
    const auto v = ValidarBairro(BairrosCadastrados(c), CodBairro, Nome, Taxa);
    if (!v.ok())
        throw ErroBairro(v.Mensagem.toStdString());
}

// Returns the code of the saved row: the one given on an update, the one the database generated on
// an insert. Every refusal throws before confirmar is reached.
int GravarBairroV2(bd::Conexao& c, int CodBairro, const QString& Nome, Currency Taxa) {
    bd::Transacao t(c);
    ConferirBairroTravado(c, CodBairro, Nome, Taxa);
    const QString nome = NormalizarEspacosBairro(Nome);
    int cod = CodBairro;
    if (CodBairro > 0) {
        const auto r = c.executar(QStringLiteral("update bairro set nome = :n, taxa = :t where codbairro = :c"),
                                  {{"n", nome}, {"t", Taxa.paraDouble()}, {"c", CodBairro}});
        // No row affected means the neighbourhood was deleted while it was being edited. Without
        // this test the save would look successful and store nothing.
        if (r.linhasAfetadas() == 0)
            throw ErroBairro("O bairro não existe mais.");
    } else {
        cod = c.executar(QStringLiteral("insert into bairro (nome, taxa) values (:n, :t) returning codbairro"),
                         {{"n", nome}, {"t", Taxa.paraDouble()}})
                  .unicoValor()
                  .toInt();
    }
    t.confirmar();
    return cod;
}

QVector<TSugestaoBairro> SugestoesBairro(bd::Conexao& c) {
    QSet<QString> cadastradas;
    for (const auto& b : BairrosCadastrados(c))
        cadastradas.insert(b.Chave);
    QVector<TSugestaoBairro> r;
    for (const auto& b : BairrosDosClientes(c))
        if (!cadastradas.contains(b.Chave))
            r.append({b.Chave, b.Nome, QStringLiteral("escrito como: ") + b.Grafias, b.Clientes});
    return r;
}

QString TextoBotaoCadastrarSugestoes(int Marcados) {
    if (Marcados <= 0)
        return QStringLiteral("Cadastrar");
    if (Marcados == 1)
        return QStringLiteral("Cadastrar 1 bairro");
    return QStringLiteral("Cadastrar %1 bairros").arg(Marcados);
}

// Both refusals come before the transaction opens. One fee goes to all the names, and confirmar
// runs after the last insert, so an insert that throws leaves none of them confirmed.
int CadastrarSugestoesBairro(bd::Conexao& c, const QStringList& Nomes, Currency Taxa) {
    if (Nomes.isEmpty())
        throw ErroBairro("Marque os bairros que vai cadastrar.");
    if (Taxa < Currency())
        throw ErroBairro("A taxa não pode ser negativa.");
    bd::Transacao t(c);
    int n = 0;
    for (const auto& nome : Nomes) {
        c.executar(QStringLiteral("insert into bairro (nome, taxa) values (:n, :t)"),
                   {{"n", NormalizarEspacosBairro(nome)}, {"t", Taxa.paraDouble()}});
        ++n;
    }
    t.confirmar();
    return n;
}

// Prepares the question without writing anything. The typed text is cut to the customer column's
// size and normalised. A blank result sets Erro, and the very same name returns with Prosseguir
// false and no Erro. A name differing just in accents or case is still a change and goes on.
TCorrecaoBairro PrepararCorrecaoBairro(const QVector<TBairroCadastrado>& Cadastrados, const TSugestaoBairro& Linha,
                                       const QString& Digitado) {
    TCorrecaoBairro r;
    QString novo = NormalizarEspacosBairro(Digitado.left(TamanhoBairroCliente));
    if (novo.isEmpty()) {
        r.Erro = QStringLiteral("Escreva o nome certo do bairro.");
        return r;
    }
    if (novo == Linha.Nome)
        return r;
    QString fim;
    const QString chave = ChaveBairro(novo);
    for (const auto& b : Cadastrados)
        if (b.Chave == chave) {
            // When the key is already registered, the registered spelling replaces what was typed,
            // so customers end up written like the neighbourhood itself. It is cut again because a
            // registered name may have 100 characters and the customer's column holds 60.
            novo = b.Nome.left(TamanhoBairroCliente);
            fim = QStringLiteral(" Ele já está cadastrado, com taxa de R$ ") + Dinheiro(b.Taxa) + QStringLiteral(".");
            break;
        }
    r.Prosseguir = true;
    r.NovoNome = novo;
    // Both names go in one arg call, which replaces the markers in a single pass; a name that
    // itself contained "%2" would be left as it is.
    r.Pergunta = QStringLiteral("Trocar \"%1\" por \"%2\"?").arg(Linha.Nome, novo);
    r.Detalhe = (Linha.Clientes == 1 ? QStringLiteral("1 cliente passa a ter o bairro %1.").arg(novo)
                                     : QStringLiteral("%1 clientes passam a ter o bairro %2.").arg(Linha.Clientes).arg(novo)) +
                fim;
    return r;
}

int CorrigirBairroClientes(bd::Conexao& c, const QString& Chave, const QString& NovoNome) {
    return UnificarGrafiaBairro(c, Chave, NovoNome);
}

QString AvisoCorrecaoBairro(int Qtd, const QString& NovoNome) {
    if (Qtd == 1)
        return QStringLiteral("1 cliente corrigido para %1.").arg(NovoNome);
    return QStringLiteral("%1 clientes corrigidos para %2.").arg(Qtd).arg(NovoNome);
}

} // namespace mesalto::entrega
