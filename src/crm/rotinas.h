#pragma once
// The routine and data-source model. A routine (TRotinaCrm) is one kind of
// campaign; it registers its class in TRotinasCrm. A data source (TFonteCrm)
// gives a routine the SQL of one host system; each host registers its own
// implementations in TFontesCrm under its system name, and a routine is
// available only when the bound host registered a source for it.
// Registration happens at program start, before any thread; afterwards both
// registries are only read.

#include "crm/tipos.h"
#include "crm/vozzi.h"
#include "plataforma/dados/consulta.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace mesalto::crm {

// A new query on the connection with the SQL text; every statement of the
// module runs through one.
std::unique_ptr<dados::Consulta> NovaConsulta(bd::Conexao& conexao, const QString& sql);

// What the engine hands to every routine call during a pass.
class TContextoMotorCrm {
public:
    bd::Conexao* Conexao = nullptr; // the engine's own connection, during a pass
    TConfigVozzi ConfigVozzi;
    TCasaCrm Casa;
    TVozzi* Vozzi = nullptr;        // the pass's client, after the queues are built
    QDateTime PausaAte;             // invalid: no pause

    // 300 s after a refused token, 120 s after no answer; else unchanged.
    void Pausar(const TRetornoVozzi& r);
    bool Pausado() const;
};

class TRotinaCrm {
public:
    virtual ~TRotinaCrm() = default;
    // Upper case, stored in crm_envio.rotina; compared ignoring case.
    virtual QString Codigo() const = 0;
    // Lower values are asked first.
    virtual int Prioridade() const = 0;
    // Reads the routine's settings; once per pass, before anything else.
    virtual void LerConfiguracao(bd::Conexao& conexao) = 0;
    virtual bool Ligada() const = 0;
    // Builds or refreshes the routine's queue; the routine decides whether it is due.
    virtual void Montar(TContextoMotorCrm& contexto) = 0;
    // The routine's own daily limit.
    virtual bool PodeEnviarHoje(TContextoMotorCrm&) { return true; }
    // Fills the row and the message of its next due row (both cleared first).
    virtual TVezRotinaCrm Proxima(TContextoMotorCrm& contexto, TEnvioCrm& envio,
                                  TMensagemVozzi& mensagem) = 0;
    // The replies (oldest first) read for one of its rows, unless a stop request.
    virtual void DepoisDeLer(TContextoMotorCrm&, const TLeituraCrm&,
                             const std::vector<TRespostaVozzi>&) {}
};

// A routine class: what the registry knows without an instance.
struct TRotinaCrmClasse {
    std::type_index Tipo = typeid(void);
    QString Codigo;
    int Prioridade = 0;
    std::function<bool()> Disponivel;
    std::function<std::unique_ptr<TRotinaCrm>()> Criar;
};

class TRotinasCrm {
public:
    // T provides static CodigoClasse(), PrioridadeClasse() and DisponivelClasse().
    template <class T> static void Registrar() {
        Registrar(TRotinaCrmClasse{typeid(T), T::CodigoClasse(), T::PrioridadeClasse(),
                                   [] { return T::DisponivelClasse(); },
                                   [] { return std::unique_ptr<TRotinaCrm>(new T()); }});
    }
    // Adds the class unless it is already there.
    static void Registrar(const TRotinaCrmClasse& classe);
    // The available classes, by ascending priority.
    static std::vector<TRotinaCrmClasse> Disponiveis();
    // An available routine has this code (ignoring case).
    static bool Existe(const QString& codigo);
};

class TFonteCrm {
public:
    virtual ~TFonteCrm() = default;
};

// The source every host offers: closed orders per weekday (dia 0 = Sunday .. 6,
// pedidos), used by the messaging connection form.
class TFonteGeralCrm : public TFonteCrm {
public:
    virtual QString PedidosPorDiaDaSemana() const = 0;
};

class TFontesCrm {
public:
    // Appends a source class under the trimmed, upper-cased system name.
    template <class T> static void Registrar(const QString& sistema) {
        Registrar(sistema, [] { return std::unique_ptr<TFonteCrm>(new T()); });
    }
    static void Registrar(const QString& sistema, std::function<std::unique_ptr<TFonteCrm>()> criar);

    // A new instance of the first class registered under the bound system
    // name that derives from TBase; null when none.
    template <class TBase> static std::unique_ptr<TBase> Criar() {
        for (const auto& criar : DoSistema()) {
            std::unique_ptr<TFonteCrm> f = criar();
            if (auto* b = dynamic_cast<TBase*>(f.get())) {
                f.release();
                return std::unique_ptr<TBase>(b);
            }
        }
        return nullptr;
    }
    template <class TBase> static bool Tem() { return Criar<TBase>() != nullptr; }

private:
    // The factories registered under the bound system name, in order.
    static std::vector<std::function<std::unique_ptr<TFonteCrm>()>> DoSistema();
};

} // namespace mesalto::crm
