#pragma once
// The NFC-e settings row, the emitter, the receipt status row of a sale and
// its stored XML (tables configuracaonfce, emitente, nfce, xmlvenda).
// Database errors propagate unless noted.

#include "plataforma/bd/conexao.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace mesalto::nfce {

// configuracaonfce, the columns the NFC-e object reads. The secrets (PFX, its
// passwords, CSC, e-mail password, messaging token) live only here and are
// never logged.
struct ConfiguracaoNfce {
    int codconfiguracao = 0;
    QByteArray certificadopfx;
    QString senhapfx, senhacertificado, certificadonumerodeserie;
    QString geralidtoken, geraltoken;
    bool geralexibirerroschemas = false, geralretiraracentos = false;
    QString geralpathsalvar;
    QString webservicesambiente;
    QString webservicesaguardar, webservicestentativas, webservicesintervalo;
    bool arquivospastamensal = false, arquivossepararporcnpj = false;
    QString arquivospathnfe, arquivospathinul;
    QString emailhost, emailport, emailuser, emailpass, emailassunto, emailmsg;
    bool emailssl = false;
    int qtdemcontigencia = 0, temposaidacontigencia = 0;
    bool naoentraremcontingencia = false;
    QString tokenapiwhatsapp;

    int tpAmb() const; // 2 when the environment is exactly "Homologação"
};

struct EmitenteDFe {
    int codemitente = 0;
    QString razaosocial, nomefantasia, cep, logradouro, numero, complemento, bairro, telefone,
        cnpjcpf, inscricaoestadualrg, inscricaomunicipal, cnaeprimario, nomecidade, uf;
    int codigomunicipio = 0, crt = 0;
    QString contador_baixarxml, contador_cnpj, contador_cpf;
    QString email;
};

struct NFce {
    int codnfce = 0;          // 0: not stored yet
    int codvenda = 0;
    QString nprot, recibo, chnfe, status, cstat, xmotivo, xmotivoanterior;
    QDateTime dhrecibo, cont_dhcont;
    QString cont_xjust, cont_iddest, cont_tpemis, cont_finnfe, cont_indfinal, cont_indpres;
};

struct XmlVenda {
    int codxmlvenda = 0;
    int codvenda = 0;
    QByteArray arquivoxml;
    QDateTime data;
    QString cstat, status, xmotivo, ambiente;
    bool valido = false;
};

class Armazenamento {
public:
    explicit Armazenamento(bd::Conexao& c) : m_c(c) {}
    bd::Conexao& conexao() { return m_c; }

    // The first settings row, or an empty one.
    ConfiguracaoNfce configuracao();
    // The first emitter with its city, tax regime and first accountant.
    EmitenteDFe emitente();
    // The issuer's tax regime code (domain TController_EmitenteDFe); 0 without an issuer.
    int crtEmitente();

    // The sale's first nfce row (the one salvar updates), or an empty row
    // carrying the sale code.
    NFce buscarNFcePorVenda(int codvenda);
    QString chaveNFceVenda(int codvenda);
    // Status of that same row (domain TController_NFce); empty when none.
    QString statusNFceVenda(int codvenda);
    void salvar(NFce& n);

    XmlVenda xmlBuscarPorVenda(int codvenda);
    QByteArray xmlDaVenda(int codvenda);
    // Inserts a row and copies it to the configured folder.
    int xmlGravar(int codvenda, const QByteArray& xml, const QString& cstat,
                  const QString& status, const QString& xmotivo);
    void xmlSalvar(XmlVenda& x);
    void xmlInvalidarUltimo(int codvenda);
    void xmlAtualizarValido(int codxmlvenda, bool valido);
    void xmlExcluir(int codxmlvenda);
    void xmlExcluirOutros(int codvenda, int codxmlvenda);
    // Writes "<folder>/<codvenda>.xml" for authorised, cancelled and voided
    // receipts when configuracao2.caminhocopiaxmlnfce names an existing folder
    // ("<codvenda>-procEventoNFe.xml" for a cancellation event). Never throws.
    void copiarParaPasta(const XmlVenda& x);

    // True when an item's product carries an LC 224 benefit; false on error.
    bool vendaTemBeneficio(int codvenda);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::nfce
