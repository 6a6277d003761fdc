#pragma once
// A till movement's readings (its few thousand payments among the years of
// them) planned without parallel workers: over tables that large the planner
// starts workers even for those, and on a busy server starting them costs
// more than the reading itself, so the close would grow with history. Held
// for the close and its reports; nested holders share the first one's
// setting and the last one gives back what the session had.

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::pagamento::caixa {

class LeituraSerial {
public:
    explicit LeituraSerial(bd::Conexao& c);
    ~LeituraSerial();
    LeituraSerial(const LeituraSerial&) = delete;
    LeituraSerial& operator=(const LeituraSerial&) = delete;

private:
    bd::Conexao& m_c;
    bool m_primeira = false;
};

} // namespace mesalto::pagamento::caixa
