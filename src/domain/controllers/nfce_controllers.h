#pragma once
// The NFC-e units: the settings row (configuracaonfce), the issuing company,
// the receipt status row of a sale (nfce), its stored XML (xmlvenda) and the
// LC 224 benefit test. Each controller works on the connection it is given;
// database errors propagate unless noted.

#include "plataforma/bd/conexao.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

namespace mesalto::orm {
template <class T>
class iqvDAO;
}

namespace mesalto::domain {

class TConfiguracaoNfce;
class TEmitenteDFe;
class TNFce;
class TXmlVenda;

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

class TController_ConfiguracaoNfce {
public:
    explicit TController_ConfiguracaoNfce(bd::Conexao& c) : m_c(c) {}
    // The data access object of configuracaonfce on this connection.
    std::shared_ptr<orm::iqvDAO<TConfiguracaoNfce>> AbrirDaoConfiguracaoNfce();
    // The first settings row, or an empty one.
    ConfiguracaoNfce Buscar();

private:
    bd::Conexao& m_c;
};

class TController_EmitenteDFe {
public:
    explicit TController_EmitenteDFe(bd::Conexao& c) : m_c(c) {}
    // The data access object of the emitter (emitente with its city and regime).
    std::shared_ptr<orm::iqvDAO<TEmitenteDFe>> AbrirDaoEmitenteDFe();
    // The first emitter with its city, tax regime and first accountant. The
    // company filter does not apply to this single-company system.
    EmitenteDFe Buscar(int EmpresaId = 0);
    // The issuer's tax regime code (CRT: 1 Simples Nacional, 2 Simples with
    // excess, 3 normal regime, 4 MEI) from vcrtemitente; 0 when there is no
    // issuer. The argument is ignored.
    int CrtEmitente(int EmpresaId = 0);

private:
    bd::Conexao& m_c;
};

// Where a sale's NFC-e stands for a terminal that did not make the sale.
enum class TSituacaoEmissaoNFCe { seLivre, seEmitida, seEmOutroTerminal };

class TController_NFce {
public:
    explicit TController_NFce(bd::Conexao& c) : m_c(c) {}
    // The data access object of nfce.
    std::shared_ptr<orm::iqvDAO<TNFce>> AbrirDaoNFce();
    // The sale's first nfce row (by codnfce: the row Salvar updates), or an
    // empty row carrying the sale code.
    NFce BuscarNFcePorVenda(int CodVenda);
    QString ChaveNFceVenda(int CodVenda);
    // Status text of that same row; empty when it has none.
    QString StatusNFceVenda(int CodVenda);
    // Insert when new (codnfce 0), update otherwise.
    void Salvar(NFce& n);
    // The sale's receipt is authorised or in contingency, or a terminal is
    // issuing it now (nfce_envio): the sale must keep the consumer it carries.
    bool NFCeEmitidaOuEmEmissao(int CodVenda);
    // Issued (authorised or in contingency), being issued by another
    // connection (its lock held), or free to be issued here.
    TSituacaoEmissaoNFCe SituacaoEmissao(int CodVenda);

private:
    bd::Conexao& m_c;
};

class TController_XmlVenda {
public:
    explicit TController_XmlVenda(bd::Conexao& c) : m_c(c) {}
    // The data access object of xmlvenda.
    std::shared_ptr<orm::iqvDAO<TXmlVenda>> AbrirDaoXmlVenda();
    // The newest row of the sale, or an empty one carrying the sale code.
    XmlVenda BuscarPorVenda(int CodVenda);
    QByteArray XmlDaVenda(int CodVenda);
    // Inserts a row and copies it to the configured folder; answers its key.
    int Gravar(int CodVenda, const QByteArray& Xml, const QString& CStat, const QString& Status,
               const QString& XMotivo);
    void Salvar(XmlVenda& x);
    void InvalidarUltimo(int CodVenda);
    void AtualizarValido(int CodXmlVenda, bool Valido);
    void Excluir(int CodXmlVenda);
    void ExcluirOutros(int CodVenda, int CodXmlVenda);
    // Writes "<folder>/<codvenda>.xml" for authorised, cancelled and voided
    // receipts when configuracao2.caminhocopiaxmlnfce names an existing folder
    // ("<codvenda>-procEventoNFe.xml" for a cancellation event). Never throws.
    void CopiarParaPasta(const XmlVenda& x);

private:
    bd::Conexao& m_c;
};

class TController_BeneficioLC224 {
public:
    explicit TController_BeneficioLC224(bd::Conexao& c) : m_c(c) {}
    // True when an item's product carries an LC 224 benefit; false on error.
    bool VendaTemBeneficio(int CodVenda);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
