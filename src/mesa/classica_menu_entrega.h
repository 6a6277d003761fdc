#pragma once
// The general menu's delivery tab: finding a customer by name or telephone
// as the operator types, and what Enter, "N - NOVA" and "C - CLIENTE" do
// with the customer found. The delivery itself is created and opened by the
// delivery routines the caller hands in.

#include <QString>
#include <QVector>
#include <functional>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa {

class IPerguntasClassicas;

struct TClienteEntregaMenu {
    int CodCliente = 0;
    QString Nome, Endereco, Numero, Complemento, Bairro, Telefone, Celular, CnpjCpf, Cep, Observacao;
    int CodCidade = 0;
};
// Every customer by name (NULL texts read as empty).
QVector<TClienteEntregaMenu> ClientesEntrega(bd::Conexao& AConexao);

class TEntregaMenuGeral {
public:
    // The field of the last failed search: "razaosocialnome", "telefone" or empty.
    QString pesquisa;

    // Walks the text: a letter runs the name search (the whole text as a
    // prefix of the name, case-blind), a digit the telephone search (the
    // whole text formatted as a telephone, as a prefix). True when the search
    // of the last character found someone; ALinha is left on the last
    // customer found (unchanged when none).
    bool PesqClienteEntrega(const QVector<TClienteEntregaMenu>& AClientes, const QString& ATexto, int& ALinha);

    // "N - NOVA": a customer without a name cannot start a delivery. ACriar
    // creates the delivery and opens it.
    bool Nova(IPerguntasClassicas& APerguntas, const TClienteEntregaMenu* ACliente,
              const std::function<void(int ACodCliente)>& ACriar);

    // "C - CLIENTE": the search text goes to the field of the last failed search.
    void DadosCadastro(const QString& ATexto, QString& ANome, QString& ATelefone) const;
};

} // namespace mesalto::mesa
