#include "crm/motor.h"

#include "crm/fila.h"
#include "crm/hospedeiro.h"
#include "plataforma/nucleo/relogio.h"

#include <pthread.h>

namespace mesalto::crm {

TConexaoMotorCrm TConexaoMotorCrm::DaConexao(const bd::Conexao& conexao) {
    return {conexao.parametros()};
}

TTrabalhoMotorCrm::TTrabalhoMotorCrm(std::function<TConexaoMotorCrm()> conexao, std::function<bool()> parar)
    : m_fonteConexao(std::move(conexao)), m_parar(std::move(parar)) {
    for (const TRotinaCrmClasse& c : TRotinasCrm::Disponiveis())
        m_rotinas.push_back(c.Criar());
}

TTrabalhoMotorCrm::~TTrabalhoMotorCrm() { Desconectar(); }

void TTrabalhoMotorCrm::Passo() {
    m_espera = 30000;
    try {
        Rodada();
    } catch (...) {
        // the connection is rebuilt at the next pass, two minutes later
        Desconectar();
        m_espera = 120000;
    }
}

void TTrabalhoMotorCrm::Rodada() {
    if (m_contexto.Pausado())
        return;
    Conectar();
    if (!FilaInstalada(*m_conexao)) {
        m_contexto.PausaAte = Relogio::agora().addSecs(1800);
        return;
    }
    m_contexto.ConfigVozzi = TConfigVozzi::LerDe(*m_conexao);
    if (!m_contexto.ConfigVozzi.Completa())
        return;
    if (!m_conexao->tentarBloquearConsultivo(ChaveBloqueio))
        return;
    try {
        Trabalhar();
    } catch (...) {
        try {
            m_conexao->liberarConsultivo(ChaveBloqueio);
        } catch (...) {
        }
        throw;
    }
    m_conexao->liberarConsultivo(ChaveBloqueio);
}

void TTrabalhoMotorCrm::Conectar() {
    if (m_conexao)
        return;
    bd::ParametrosConexao p = m_fonteConexao().Parametros;
    m_conexao = std::make_unique<bd::Conexao>(p);
}

void TTrabalhoMotorCrm::Desconectar() {
    m_contexto.Conexao = nullptr;
    try {
        m_conexao.reset();
    } catch (...) {
        m_espera = 120000;
    }
}

void TTrabalhoMotorCrm::Trabalhar() {
    m_contexto.Conexao = m_conexao.get();
    m_contexto.Casa = TCasaCrm::LerDe(*m_conexao);
    for (auto& r : m_rotinas)
        r->LerConfiguracao(*m_conexao);
    RecuperarEnviando(*m_conexao);
    for (auto& r : m_rotinas)
        r->Montar(m_contexto);
    TVozzi vozzi(m_contexto.ConfigVozzi);
    m_contexto.Vozzi = &vozzi;
    struct Limpar {
        TContextoMotorCrm& c;
        ~Limpar() { c.Vozzi = nullptr; }
    } limpar{m_contexto};
    if (PodeEnviarAgora())
        EnviarUma();
    LerRespostasPendentes();
}

bool TTrabalhoMotorCrm::PodeEnviarAgora() {
    const TConfigVozzi& cfg = m_contexto.ConfigVozzi;
    if (m_contexto.Pausado() || !cfg.DentroDoHorario(Relogio::agora()) ||
        EnviadasHoje(*m_conexao, {}) >= cfg.MaximoPorDia)
        return false;
    const int s = SegundosDesdeUltimoEnvio(*m_conexao);
    if (s >= cfg.IntervaloSegundos)
        return true;
    m_espera = (cfg.IntervaloSegundos - s) * 1000;
    return false;
}

void TTrabalhoMotorCrm::EnviarUma() {
    for (auto& r : m_rotinas) {
        if (!r->Ligada() || !r->PodeEnviarHoje(m_contexto))
            continue;
        TEnvioCrm envio;
        TMensagemVozzi mensagem;
        switch (r->Proxima(m_contexto, envio, mensagem)) {
        case TVezRotinaCrm::vrNenhuma:
            continue;
        case TVezRotinaCrm::vrDescartada:
            m_espera = 1000;
            return;
        case TVezRotinaCrm::vrMandar:
            envio.Texto = mensagem.Texto;
            if (ReservarEnvio(*m_conexao, envio))
                EnviarReservada(envio, mensagem);
            return;
        }
    }
}

void TTrabalhoMotorCrm::EnviarReservada(TEnvioCrm& envio, const TMensagemVozzi& mensagem) {
    const TRetornoVozzi r = m_contexto.Vozzi->Enviar(mensagem);
    if (r.Ok) {
        MarcarEnviada(*m_conexao, envio.Id);
    } else {
        MarcarFalha(*m_conexao, envio, r);
        m_contexto.Pausar(r);
    }
    m_espera = m_contexto.ConfigVozzi.IntervaloSegundos * 1000;
}

void TTrabalhoMotorCrm::LerRespostasPendentes() {
    for (TLeituraCrm& l : LeiturasPendentes(*m_conexao)) {
        if (m_contexto.Pausado() || (m_parar && m_parar()))
            return;
        LerUma(l);
    }
}

void TTrabalhoMotorCrm::LerUma(TLeituraCrm& leitura) {
    std::vector<TRespostaVozzi> respostas;
    const TRetornoVozzi r = m_contexto.Vozzi->LerRespostas(leitura.Telefone, leitura.EnviadaEm, respostas);
    if (r.TokenRecusado() || r.SemResposta()) {
        m_contexto.Pausar(r);
        return;
    }
    leitura.Ticket = r.Ticket;
    if (RegistrarLeitura(*m_conexao, leitura, respostas))
        return;
    if (TRotinaCrm* rotina = RotinaPorCodigo(leitura.Rotina))
        rotina->DepoisDeLer(m_contexto, leitura, respostas);
}

TRotinaCrm* TTrabalhoMotorCrm::RotinaPorCodigo(const QString& codigo) const {
    for (const auto& r : m_rotinas)
        if (r->Codigo().compare(codigo, Qt::CaseInsensitive) == 0)
            return r.get();
    return nullptr;
}

TMotorCrmThread::TMotorCrmThread(DuracaoEspera duracao) : m_duracao(std::move(duracao)) {}

TMotorCrmThread::~TMotorCrmThread() { Finalizar(); }

void TMotorCrmThread::Iniciar(const bd::Conexao& conexao) {
    std::lock_guard l(m_mutex);
    m_conexao = TConexaoMotorCrm::DaConexao(conexao);
    if (m_thread)
        return;
    m_sinal = false;
    m_terminar = false;
    m_thread = std::make_unique<std::thread>([this] { Executar(); });
}

void TMotorCrmThread::Finalizar() {
    std::unique_ptr<std::thread> t;
    {
        std::lock_guard l(m_mutex);
        t = std::move(m_thread);
        if (!t)
            return;
        m_terminar = true;
        m_evento.notify_all();
    }
    t->join();
}

void TMotorCrmThread::Sinalizar() {
    std::lock_guard l(m_mutex);
    if (!m_thread)
        return;
    m_sinal = true;
    m_evento.notify_all();
}

bool TMotorCrmThread::Rodando() const {
    std::lock_guard l(m_mutex);
    return m_thread != nullptr;
}

void TMotorCrmThread::DefinirDuracaoEspera(DuracaoEspera duracao) {
    std::lock_guard l(m_mutex);
    m_duracao = std::move(duracao);
}

TConexaoMotorCrm TMotorCrmThread::ConexaoAtual() const {
    std::lock_guard l(m_mutex);
    return m_conexao;
}

void TMotorCrmThread::Esperar(int ms) {
    std::unique_lock l(m_mutex);
    const std::chrono::milliseconds duracao = m_duracao ? m_duracao(ms) : std::chrono::milliseconds(ms);
    m_evento.wait_for(l, duracao, [this] { return m_sinal || m_terminar; });
    m_sinal = false; // the event resets itself
}

void TMotorCrmThread::Executar() {
    pthread_setname_np(pthread_self(), "CRM");
    auto terminar = [this] {
        std::lock_guard l(m_mutex);
        return m_terminar;
    };
    try {
        TTrabalhoMotorCrm trabalho([this] { return ConexaoAtual(); }, terminar);
        while (!terminar()) {
            Esperar(trabalho.Espera());
            if (terminar())
                break;
            trabalho.Passo();
        }
    } catch (...) {
        // the thread never raises into the program
    }
}

TMotorCrmThread& TMotorCrm::Instancia() {
    static TMotorCrmThread motor;
    return motor;
}

void TMotorCrm::Iniciar() { Instancia().Iniciar(ConexaoHospedeiro()); }
void TMotorCrm::Finalizar() { Instancia().Finalizar(); }
void TMotorCrm::Sinalizar() { Instancia().Sinalizar(); }
bool TMotorCrm::Rodando() { return Instancia().Rodando(); }
void TMotorCrm::DefinirDuracaoEspera(TMotorCrmThread::DuracaoEspera duracao) {
    Instancia().DefinirDuracaoEspera(std::move(duracao));
}

} // namespace mesalto::crm
