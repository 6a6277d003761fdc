#pragma once
// Employees, sellers and devices. GetDao gives a new data access object of
// the controller's table on its connection.

#include "domain/entidades/pessoas.h"
#include "orm/dao.h"
#include "plataforma/bd/conexao.h"

#include <memory>

namespace mesalto::domain {

class TController_Funcionario {
public:
    explicit TController_Funcionario(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TFuncionario>> GetDao();

    // administrador of the employee whose seller has that code; false when none.
    bool VendedorAdministrador(int CodVendedor);
    // The employee with its seller columns, or a new empty one.
    std::unique_ptr<TFuncionario> Buscar(int CodFuncionario);
    QString Nome(int CodFuncionario);
    // Another employee already has exactly that user name (case counts).
    bool UsuarioEmUso(int CodFuncionario, const QString& Usuario);
    // Upper-cases the name, stores the employee and then its seller row, in one
    // transaction. A Senha that is not yet a hash is stored hashed.
    TFuncionario& Salvar(TFuncionario& Funcionario);
    // Checks a password against the employee's stored one. A stored clear
    // text that matches is replaced by its hash. False for a missing employee.
    bool ConferirSenha(int CodFuncionario, const QString& Senha);

private:
    bd::Conexao& m_c;
};

class TController_Dispositivos {
public:
    explicit TController_Dispositivos(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TDispositivos>> GetDao();
    // IMEI of the receiving terminal of the till; "" when none.
    QString TerminalRecebimento(int CodCaixa);
    // IMEI of the device when active; "" for a code of 0 or less or none.
    QString ImeiAtivo(int CodDispositivos);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
