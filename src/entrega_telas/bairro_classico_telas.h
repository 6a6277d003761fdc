#pragma once
// The classic neighbourhood register: the search list that opens new and
// existing neighbourhoods, the edit window, and the search other screens use
// to write a neighbourhood into a field.

#include "cadastro_telas/cadastro_padrao.h"
#include "cadastro_telas/pesquisa_padrao.h"
#include "entrega/bairro_classico.h"

#include <memory>

namespace mesalto::controles {
class TDBEditC;
}

namespace mesalto::entrega_telas {

class TCadastroBairro;

class TFCadastroBairro : public cadastro::TFCadastroPadrao {
    Q_OBJECT
public:
    TFCadastroBairro(entrega::TDMBairro& dm, QWidget* pai = nullptr);

    controles::TDBEditC* DBEditCodigo = nullptr;
    controles::TDBEditC* DBEditNome = nullptr;
    controles::TDBEditC* DBEditTaxa = nullptr;

    void Confirmar() { BtnConfirmarClick(); }
    void Cancelar() { BtnCancelarClick(); }

protected:
    void FormShow() override;
    void BtnConfirmarClick() override;
    void BtnCancelarClick() override;
    void BtnPrimeiroClick() override;
    void BtnAnteriorClick() override;
    void BtnProximoClick() override;
    void BtnUltimoClick() override;

private:
    bool gravar(bool fechar);
    entrega::TDMBairro& m_dm;
};

class TFPesquisaBairro : public cadastro::TFPesquisaPadrao {
    Q_OBJECT
public:
    TFPesquisaBairro(TCadastroBairro& r, QWidget* pai = nullptr);
    void Novo() { BtnNovoClick(); }
    void Alterar() { BtnAlterarClick(); }

protected:
    void BtnNovoClick() override;
    void BtnAlterarClick() override;

private:
    TCadastroBairro& m_r;
};

// The register's routines; each logs its errors under "Bairro" and shows them.
class TCadastroBairro {
public:
    explicit TCadastroBairro(bd::Conexao& c, QWidget* pai = nullptr);
    ~TCadastroBairro();

    entrega::TDMBairro& CriarDMBairro();
    void BairroNovo(dados::ConjuntoDados* lista);
    void BairroAlterar(dados::ConjuntoDados* lista);
    void ChamaCadastroBairro(dados::ConjuntoDados* lista);
    // The search for `edit`: nothing when its field is read-only; otherwise
    // the chosen row's `campo` is written into the field. True when written.
    bool PesquisaBairro(controles::TDBEditC& edit, const QString& campo);

private:
    void registrar(const QString& operacao, const std::exception& e);
    bd::Conexao& m_c;
    QWidget* m_pai;
    std::unique_ptr<entrega::TDMBairro> m_dm;
};

// The search on the program's connection, its data module kept for the
// program's life.
bool PesquisaBairro(controles::TDBEditC& edit, const QString& campo);

} // namespace mesalto::entrega_telas
