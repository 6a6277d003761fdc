#pragma once
// Mesalto's start-up after the single-instance guard, in three steps that
// main() runs in this order (the tests of the assembled program run them
// the same way): before the database, after it connected, and on the login
// window before it shows.

namespace mesalto::shell {
class TDM1;
class TFLogin;
} // namespace mesalto::shell

namespace mesalto::programa {

// The application's names and version, the message display, the CRM
// registration and the shared controls.
void PrepararPrograma();

// The main data module (created by the caller) connects to the database of
// "arquivo.ini" (the operator may retry), which is brought up to date; the
// second connection follows it. False when the operator gave up.
bool ConectarPrograma();

// Table service, payment, delivery, reports and the services every screen
// reaches, on the main data module's connection (dm1 outlives them).
void InstalarPrograma(shell::TDM1& dm1);

// The till of the login, the V2 board's commands, the printer dialogs and
// both main screens (the classic one and the V2 board).
void InstalarTelasDoLogin(shell::TDM1& dm1, shell::TFLogin& login);

} // namespace mesalto::programa
